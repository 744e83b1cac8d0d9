#pragma once

#include <QString>

#include <stdexcept>

// The base of the core's exceptions; each layer throws its own type derived from it.
// The message is Italian and meant for the user: the window that started the
// operation shows message(). what() holds the same text in UTF-8.
class QuadrivioError : public std::runtime_error
{
public:
    explicit QuadrivioError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};
