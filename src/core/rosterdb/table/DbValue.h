#pragma once

#include <QString>

#include <cstdint>
#include <utility>

// A field value as the engine hands it out: a number, a text or Null.
// Logical fields read as the numbers 1 and 0, dates and times as text; memo fields
// and unset values read as Null.
class DbValue
{
public:
    enum class Type { Null, Number, Text };

    DbValue() = default;
    static DbValue number(double value)
    {
        DbValue v;
        v.m_type = Type::Number;
        v.m_number = value;
        return v;
    }
    static DbValue text(QString value)
    {
        DbValue v;
        v.m_type = Type::Text;
        v.m_text = std::move(value);
        return v;
    }

    Type type() const noexcept { return m_type; }
    bool isNull() const noexcept { return m_type == Type::Null; }
    bool isNumber() const noexcept { return m_type == Type::Number; }
    bool isText() const noexcept { return m_type == Type::Text; }

    // 0 when the value is not a number.
    double toNumber() const noexcept { return m_type == Type::Number ? m_number : 0.0; }
    // Empty when the value is not a text.
    const QString &toText() const noexcept { return m_text; }

    friend bool operator==(const DbValue &a, const DbValue &b)
    {
        return a.m_type == b.m_type && a.m_number == b.m_number && a.m_text == b.m_text;
    }

private:
    Type m_type = Type::Null;
    double m_number = 0.0;
    QString m_text;
};

// A field value whose bytes in the table already spell it, for a reader that prints
// values without decoding them: no DbValue, no QString. The bytes stay valid while the
// table is open and unchanged; the 8 bytes that end where they end can always be read
// (they lie after the table's header), so that a short value can be copied as one word.
struct PlainValue
{
    enum class Kind : std::uint8_t {
        Other,   // read it as a DbValue
        Null,    // the DbValue is Null
        Integer, // a number, its bytes the integer as it prints: decimal digits, the
                 // first not 0 unless alone, a minus only before them, at most 15
        Text,    // a text of ASCII only, one byte per character
    };
    Kind kind = Kind::Other;
    int size = 0;
    const char *bytes = nullptr;
};
