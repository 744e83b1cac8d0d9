#include "core/write/FolderKey.h"

#include <QDir>
#include <QFileInfo>

#include <cstdint>

namespace {

constexpr int kMaxReadablePart = 40;

std::uint64_t fnv1a(const QByteArray &bytes)
{
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : bytes)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

} // namespace

QString folderIdentity(const QString &folder)
{
    const QFileInfo info(folder);
    QString path = info.canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(info.absoluteFilePath());
#ifdef Q_OS_WIN
    path = path.toLower();
#endif
    return path;
}

QString folderKey(const QString &folder)
{
    return folderKeyOfIdentity(folderIdentity(folder));
}

QString folderKeyOfIdentity(const QString &identity)
{
    QString readable;
    for (const QChar c : QFileInfo(identity).fileName().left(kMaxReadablePart)) {
        const char16_t u = c.unicode();
        const bool safe = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                          (u >= u'0' && u <= u'9') || u == u'-' || u == u'_' || u == u'.';
        readable.append(safe ? c : QLatin1Char('_'));
    }
    if (readable.isEmpty() || readable.startsWith(QLatin1Char('.')))
        readable.prepend(QStringLiteral("roster"));
    return readable + QLatin1Char('-') +
           QStringLiteral("%1").arg(fnv1a(identity.toUtf8()), 16, 16, QLatin1Char('0'));
}
