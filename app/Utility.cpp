/*
 * Small independent helpers: checks on typed text, month lengths, work on files and folders, and
 * address text. The folder functions share allEntries, so they agree on which entries exist,
 * hidden ones included. CountFiles tells a missing folder (-1) from one without files (0), and the
 * copy and delete functions rely on that difference. The deletions treat a link to a folder as an
 * entry to remove, not as a folder to enter.
 */
#include "Utility.h"

#include "platform/shell/Desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// Entries of a folder that a search for all names would list (dot entries left out). An empty
// name is no folder: it must never fall back to the current one.
QFileInfoList allEntries(const QString& strFolder)
{
    if (strFolder.isEmpty()) return {};
    QDir dir(strFolder);
    // Hidden and System add entries the search would otherwise pass over; DeleteFolderTree needs
    // them, since rmdir removes only an empty folder.
    return dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDir::Name);
}

bool isFolder(const QFileInfo& fi)
{
    // isDir follows links, so without the second test DeleteFolderTree would descend into a linked
    // folder and delete its contents.
    return fi.isDir() && !fi.isSymLink();
}

// A plain file as the counting sees it: a file (or a link to one), not a folder.
bool isPlainFile(const QFileInfo& fi)
{
    return fi.isFile();
}

bool matchesExt(const QFileInfo& fi, const QString& strExt)
{
    // The dot is added here: strExt is "pdf", not ".pdf". An empty one matches every entry.
    return strExt.isEmpty() || fi.fileName().endsWith(QLatin1Char('.') + strExt, Qt::CaseInsensitive);
}

// Replaces the destination only once the whole copy is written.
bool copyReplacing(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) return false;
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty())
        if (out.write(chunk) != chunk.size()) return false;
    // An empty read means either the end of the file or an error; only this test tells them apart.
    // Leaving without commit keeps the old destination.
    if (in.error() != QFileDevice::NoError) return false;
    return out.commit();
}

} // namespace

bool IsValidEmail(const QString& str)
{
    const int at = str.indexOf(QLatin1Char('@'));
    return at >= 0 && str.indexOf(QLatin1Char('.'), at + 1) >= 0;
}

bool IsValidPhone(const QString& str)
{
    bool slash = false;
    for (const QChar c : str) {
        if (c == QLatin1Char('/'))
            slash = true;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // At least one slash is required, so digits alone and an empty text are both refused.
    return slash;
}

int GetDaysInMonth(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid) return 0;
    const int month = date.GetMonth();
    const int year = date.GetYear();
    switch (month) {
    case 2:
        // Century years are leap only when divisible by 400: 2000 has 29 days, 1900 has 28.
        return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    default:
        return 0;
    }
}

QString GetFolderOfPath(const QString& strPath)
{
    // Either separator may come last: "C:\dati\a.txt" gives "C:/dati/", and a bare "a.txt" gives
    // an empty text.
    const int cut = qMax(strPath.lastIndexOf(QLatin1Char('/')), strPath.lastIndexOf(QLatin1Char('\\')));
    if (cut < 0) return QString();
    QString folder = strPath.left(cut);
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder + QLatin1Char('/');
}

void CreateFolderPath(const QString& strPath)
{
    if (strPath.isEmpty()) return;
    QString path = strPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QDir().mkpath(path);
}

int CountFiles(const QString& strFolder, const QString& strExt)
{
    const QFileInfo folder(strFolder);
    if (!folder.isDir()) return -1;
    // found counts matching folders too, files only plain files. With "pdf", a lone subfolder
    // "old.pdf" gives 0, while no match at all gives -1.
    int found = 0;
    int files = 0;
    for (const QFileInfo& fi : allEntries(strFolder)) {
        if (!matchesExt(fi, strExt)) continue;
        ++found;
        if (isPlainFile(fi)) ++files;
    }
    // The search for all names finds the dot entries of any existing folder.
    if (!strExt.isEmpty() && found == 0) return -1;
    return files;
}

int CopyAllFiles(const QString& strSource, const QString& strDest)
{
    // The destination is prepared before the source is checked, so it may be created even when -1
    // is returned.
    if (CountFiles(strDest, QString()) < 0) CreateFolderPath(strDest);
    if (!QFileInfo(strSource).isDir()) return -1;
    int count = 0;
    for (const QFileInfo& fi : allEntries(strSource)) {
        // Subfolders are skipped: the copy covers one level.
        if (!isPlainFile(fi)) continue;
        if (!copyReplacing(fi.filePath(), strDest + QLatin1Char('/') + fi.fileName()))
            AfxMessageBox(QStringLiteral("ATTENZIONE! \nErrore imprevisto nella copia del file \"%1\".")
                              .arg(fi.fileName()),
                          MB_OK);
        ++count;
    }
    return count;
}

int DeleteAllFiles(const QString& strFolder)
{
    const int n = CountFiles(strFolder, QString());
    // 0 and -1 pass through, so the caller can still tell an absent folder from one with no files.
    if (n < 1) return n;
    int deleted = 0;
    for (const QFileInfo& fi : allEntries(strFolder)) {
        if (isFolder(fi)) continue;
        // A link goes, never what it points at.
        if (QFile::remove(fi.filePath())) ++deleted;
    }
    return deleted;
}

void DeleteFolderTree(const QString& strFolder)
{
    // Empties the folder but leaves the folder itself. An empty path lists nothing, so the current
    // folder is never touched.
    for (const QFileInfo& fi : allEntries(strFolder)) {
        if (isFolder(fi)) {
            // The subfolder must be emptied first, or rmdir would fail.
            DeleteFolderTree(fi.filePath());
            QDir().rmdir(fi.filePath());
        } else {
            QFile::remove(fi.filePath());
        }
    }
}

bool FileExists(const QString& strPath)
{
    if (strPath.isEmpty()) return false;
    const QFileInfo fi(strPath);
    const QString name = fi.fileName();
    // Without wildcards the path is looked up directly. exists() follows links, so isSymLink is
    // what reports a link whose target is gone.
    if (!name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?')))
        return fi.exists() || fi.isSymLink();
    const QString folder = GetFolderOfPath(strPath);
    const QString dirPath = folder.isEmpty() ? QStringLiteral(".") : folder;
    if (!QFileInfo(dirPath).isDir()) return false;
    // The expression is anchored to the whole name: "*.txt" does not match "a.txt.bak".
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(name),
                                QRegularExpression::CaseInsensitiveOption);
    // The search also meets the folder's own dot entries.
    if (re.match(QStringLiteral(".")).hasMatch()) return true;
    for (const QFileInfo& entry : allEntries(dirPath))
        if (re.match(entry.fileName()).hasMatch()) return true;
    return false;
}

QString UnisciIndirizzo(const QStringList& parti, const QString& sep)
{
    // Blank parts are dropped before joining, so no separator is doubled: "Via Roma 1", "" and
    // "Verona" with ", " give "Via Roma 1, Verona".
    QStringList piene;
    for (const QString& p : parti)
        if (!p.trimmed().isEmpty()) piene << p.trimmed();
    return piene.join(sep);
}

QString Provincia(const QString& prov)
{
    // " VR " gives "(VR)"; a blank text gives no empty brackets.
    return prov.trimmed().isEmpty() ? QString() : QLatin1Char('(') + prov.trimmed() + QLatin1Char(')');
}
