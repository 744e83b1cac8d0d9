#include "core/rosterdb/table/DbfWriter.h"

#include "core/rosterdb/table/CodePage.h"
#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfFormat.h"
#include "core/rosterdb/table/DbfTable.h"
#include "core/rosterdb/table/FieldCodec.h"
#include "core/rosterdb/table/FileSync.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTime>

#include <cstring>

namespace {

// The texts of this file, in the translations' context DbfWriter.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(DbfWriter)
};

bool validName(const QString &name)
{
    if (name.isEmpty() || name.size() > dbf::kFieldNameMaxLength)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        const bool digit = c >= u'0' && c <= u'9';
        if (!(letter || (i > 0 && (digit || c == u'_'))))
            return false;
    }
    return true;
}

// Fixed widths by type; 0 for the types whose width the column gives.
int fixedLength(char type)
{
    switch (type) {
    case 'I':
        return dbf::kIntegerSize;
    case 'B':
        return dbf::kDoubleSize;
    case 'Y':
        return dbf::kCurrencySize;
    case 'T':
        return dbf::kDateTimeSize;
    case 'D':
        return dbf::kDateFieldSize;
    case 'L':
        return dbf::kLogicalSize;
    default:
        return 0;
    }
}

// "YYYY-MM-DD HH:MM:SS" as VFP's Julian day and milliseconds.
bool encodeDateTime(const QString &text, char *out)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return false;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return false;
    dbf::writeU32(out, static_cast<std::uint32_t>(date.toJulianDay()));
    dbf::writeU32(out + 4, static_cast<std::uint32_t>(time.msecsSinceStartOfDay()));
    return true;
}

bool validDate(const QString &text)
{
    if (text.size() != 8)
        return false;
    for (const QChar c : text) {
        if (!c.isDigit() || c.unicode() > 0x7F)
            return false;
    }
    return QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
}

} // namespace

void createDbfTable(const QString &filePath, DbfFlavour flavour,
                    const std::vector<DbfColumnDef> &columns,
                    const std::vector<std::vector<DbValue>> &rows, int codePage)
{
    const QString fileName = QFileInfo(filePath).fileName();
    const auto refuse = [&](const QString &cause) {
        throw DbError(Text::tr("Non si può creare il file %1: %2.").arg(fileName, cause));
    };
    const bool vfp = flavour == DbfFlavour::VisualFoxPro;
    const std::optional<std::uint8_t> mark = CodePage::markFor(codePage);
    const std::optional<CodePage> codec = CodePage::forCodePage(codePage);
    if (!mark || !codec)
        refuse(Text::tr("la code page %1 non è gestita").arg(codePage));
    if (columns.empty())
        refuse(Text::tr("una tabella ha almeno una colonna"));

    // Layout of the record.
    std::vector<DbfField> fields;
    int offset = 1;
    int bits = 0;
    for (const DbfColumnDef &c : columns) {
        const QString label = Text::tr("la colonna %1").arg(c.name);
        if (!validName(c.name))
            refuse(
                Text::tr("il nome di colonna «%1» non va: da 1 a 10 lettere, cifre o _ in ASCII, "
                         "e una lettera all'inizio")
                    .arg(c.name));
        for (const DbfField &f : fields) {
            if (f.name.compare(c.name, Qt::CaseInsensitive) == 0)
                refuse(Text::tr("la colonna %1 compare due volte").arg(c.name));
        }
        const QString allowed = vfp ? QStringLiteral("CNFIBYLDT") : QStringLiteral("CNFLD");
        if (!allowed.contains(QLatin1Char(c.type)))
            refuse(Text::tr("%1 ha il tipo %2, che questa tabella non ammette (%3)")
                       .arg(label, QString(QLatin1Char(c.type)), allowed));
        if (c.nullable && !vfp)
            refuse(Text::tr("%1 può essere nulla, ma una tabella dBase III non ha valori nulli")
                       .arg(label));
        DbfField f;
        f.name = c.name.toUpper();
        f.type = c.type;
        f.length = fixedLength(c.type) ? fixedLength(c.type) : c.length;
        f.decimals = c.type == 'N' || c.type == 'F' || c.type == 'B' ? c.decimals : 0;
        f.nullable = c.nullable;
        f.offset = offset;
        if (c.type == 'C' && (f.length < 1 || f.length > dbf::kCharMaxLength))
            refuse(Text::tr("%1 è lunga %2: un campo C va da 1 a 254").arg(label).arg(f.length));
        if ((c.type == 'N' || c.type == 'F') &&
            (f.length < 1 || f.length > dbf::kNumericMaxLength || f.decimals < 0 ||
             (f.decimals > 0 && f.decimals > f.length - 2) || f.decimals > 15))
            refuse(
                Text::tr("%1 ha lunghezza %2 e %3 decimali: un campo numerico va da 1 a 20, con i "
                         "decimali che lasciano posto a una cifra e al punto")
                    .arg(label)
                    .arg(f.length)
                    .arg(f.decimals));
        if (c.type == 'B' && (f.decimals < 0 || f.decimals > 18))
            refuse(Text::tr("%1 ha %2 decimali").arg(label).arg(f.decimals));
        if (c.nullable)
            f.nullBit = bits++;
        offset += f.length;
        fields.push_back(f);
    }
    const int nullFlagsLength = (bits + 7) / 8;
    const int nullFlagsOffset = offset;
    const int recordLength = offset + nullFlagsLength;
    const int descriptors = static_cast<int>(fields.size()) + (nullFlagsLength > 0 ? 1 : 0);
    const int headerLength = dbf::kHeaderFixedSize + dbf::kDescriptorSize * descriptors + 1 +
                             (vfp ? dbf::kBacklinkSize : 0);
    if (recordLength > 0xFFFF || headerLength > 0xFFFF)
        refuse(Text::tr("troppe colonne o colonne troppo larghe per un record"));

    const std::int64_t rowCount = static_cast<std::int64_t>(rows.size());
    QByteArray out(static_cast<qsizetype>(headerLength + rowCount * recordLength + 1), '\0');
    char *h = out.data();
    const QDate today = QDate::currentDate();
    h[dbf::kVersionOffset] = static_cast<char>(vfp ? dbf::kVersionVfp : dbf::kVersionDBase3);
    h[dbf::kHeaderDateOffset] = static_cast<char>(today.year() - 1900);
    h[dbf::kHeaderDateOffset + 1] = static_cast<char>(today.month());
    h[dbf::kHeaderDateOffset + 2] = static_cast<char>(today.day());
    dbf::writeU32(h + dbf::kRecordCountOffset, static_cast<std::uint32_t>(rowCount));
    dbf::writeU16(h + dbf::kHeaderLengthOffset, static_cast<std::uint16_t>(headerLength));
    dbf::writeU16(h + dbf::kRecordLengthOffset, static_cast<std::uint16_t>(recordLength));
    h[dbf::kCodePageOffset] = static_cast<char>(*mark);

    const auto descriptor = [&](int index, const QByteArray &name, char type, int fieldOffset,
                                int length, int decimals, std::uint8_t flags) {
        char *p = h + dbf::kHeaderFixedSize + dbf::kDescriptorSize * index;
        std::memcpy(p, name.constData(), static_cast<std::size_t>(name.size()));
        p[dbf::kFieldTypeOffset] = type;
        if (vfp)
            dbf::writeU32(p + dbf::kFieldOffsetOffset, static_cast<std::uint32_t>(fieldOffset));
        p[dbf::kFieldLengthOffset] = static_cast<char>(length);
        p[dbf::kFieldDecimalsOffset] = static_cast<char>(decimals);
        if (vfp)
            p[dbf::kFieldFlagsOffset] = static_cast<char>(flags);
    };
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const DbfField &f = fields[i];
        descriptor(static_cast<int>(i), f.name.toLatin1(), f.type, f.offset, f.length, f.decimals,
                   f.nullable ? dbf::kFieldNullable : std::uint8_t(0));
    }
    if (nullFlagsLength > 0)
        descriptor(static_cast<int>(fields.size()), QByteArray(dbf::kNullFlagsName),
                   dbf::kNullFlagsType, nullFlagsOffset, nullFlagsLength, 0,
                   dbf::kFieldSystem | dbf::kFieldBinary);
    h[dbf::kHeaderFixedSize + dbf::kDescriptorSize * descriptors] = dbf::kDescriptorTerminator;

    for (std::int64_t r = 0; r < rowCount; ++r) {
        const std::vector<DbValue> &row = rows[static_cast<std::size_t>(r)];
        if (row.size() != fields.size())
            refuse(Text::tr("la riga n. %1 ha %2 valori per %3 colonne")
                       .arg(r + 1)
                       .arg(row.size())
                       .arg(fields.size()));
        char *rec = out.data() + headerLength + r * recordLength;
        rec[0] = dbf::kLiveMark;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const DbfField &f = fields[i];
            const DbValue &v = row[i];
            char *p = rec + f.offset;
            const auto where = [&] {
                return Text::tr("riga n. %1, colonna %2").arg(r + 1).arg(f.name);
            };
            const bool binary = f.type == 'I' || f.type == 'B' || f.type == 'Y' || f.type == 'T';
            if (v.isNull()) {
                // Blanks read as Null in the ASCII types; zeros are the empty binary value.
                std::memset(p, binary ? '\0' : ' ', static_cast<std::size_t>(f.length));
                if (f.nullBit >= 0)
                    rec[nullFlagsOffset + f.nullBit / 8] |= static_cast<char>(1 << (f.nullBit % 8));
            } else if (v.isNumber()) {
                const fieldcodec::EncodeResult res =
                    fieldcodec::encodeNumber(f, vfp, v.toNumber(), p);
                if (res != fieldcodec::EncodeResult::Ok)
                    refuse(QStringLiteral("%1: %2").arg(
                        where(), fieldcodec::describe(res, f, v.toNumber())));
            } else if (f.type == 'C') {
                const std::optional<QByteArray> bytes = codec->encode(v.toText());
                if (!bytes)
                    refuse(Text::tr("%1: il testo «%2» ha caratteri che la code page %3 non ha")
                               .arg(where(), v.toText())
                               .arg(codePage));
                if (bytes->size() > f.length)
                    refuse(Text::tr("%1: il testo «%2» è più lungo dei %3 caratteri della colonna")
                               .arg(where(), v.toText())
                               .arg(f.length));
                std::memset(p, ' ', static_cast<std::size_t>(f.length));
                std::memcpy(p, bytes->constData(), static_cast<std::size_t>(bytes->size()));
            } else {
                bool stored = false;
                if (f.type == 'D' && validDate(v.toText())) {
                    std::memcpy(p, v.toText().toLatin1().constData(), dbf::kDateFieldSize);
                    stored = true;
                } else if (f.type == 'T') {
                    stored = encodeDateTime(v.toText(), p);
                }
                if (!stored)
                    refuse(Text::tr("%1: il testo «%2» non va in una colonna di tipo %3")
                               .arg(where(), v.toText(), fieldcodec::typeLabel(f)));
            }
        }
    }
    out[out.size() - 1] = dbf::kEndOfFile;

    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        refuse(filesync::failureCause(file));
    if (file.write(out) != out.size() || !file.commit())
        refuse(filesync::failureCause(file));
}
