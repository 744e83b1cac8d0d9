#pragma once

#include <QString>

#include <stdexcept>

// The one exception of the table engine. The message is Italian and meant for the
// user: it names the file, and the row, column or statement position where that
// matters, and the cause.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message);

    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};
