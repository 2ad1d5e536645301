/*
 * Locates the folder of the executable, unless a test has set another, and gives the fixed
 * application title; either folder comes back with a trailing '/', so a relative file name can be
 * appended directly.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace shell {

namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}
} // namespace

QString programFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    QString dir = QCoreApplication::applicationDirPath();
    if (dir.isEmpty()) {
        // Before the application object exists: read the executable's own link.
        dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        dir = QFileInfo(dir).absolutePath();
    }
    return withSlash(QDir::cleanPath(dir));
}

void setProgramFolderForTests(const QString& path)
{
    // A relative path is resolved once, here: "data" set while in /tmp stays "/tmp/data/" whatever
    // the current directory becomes.
    overrideFolder() = path.isEmpty() ? QString() : withSlash(QDir(path).absolutePath());
}

QString applicationTitle()
{
    return QStringLiteral("Zelmor");
}

} // namespace shell
