/*
 * Tests the general helpers for validation, dates and files, the file ones against real temporary
 * folders. Each file test builds its tree in a QTemporaryDir, which deletes it at the end of the
 * scope, then compares both the returned count and what is left on disk. A result of -1 means
 * there was nothing to work on, such as a missing folder or an empty name. Where a copy may raise
 * a message box, a ScriptedDesktop collects its text so that the test can read it.
 */
#include "support/ScriptedDesktop.h"

#include "app/Utility.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates or overwrites a file. A failed ASSERT leaves only this helper: the test is marked as
// failed but runs on. The file closes on return, so its bytes are in place for the next step.
void touch(const QString& path, const QByteArray& data = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(data);
}

// An empty result means either an empty file or one that can't be opened, so compare it with
// non-empty text to prove that the file is there.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Validators, EmailAndPhone)
{
    // What counts is an @ with a dot somewhere after it, so "@." passes, while "a.b@c" fails
    // because its only dot comes first.
    for (const char* yes : {"a@b.it", "@.", "mario.rossi@ditta.it", "x@y.z.w"})
        EXPECT_TRUE(IsValidEmail(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"", "mario.rossi", "mario.rossi@ditta", "a.b@c", "@"})
        EXPECT_FALSE(IsValidEmail(QString::fromLatin1(no))) << no;
    // A slash is required and the digits around it are not, so "/" passes. Without the slash, or
    // with a letter or a plus sign, the number is refused.
    for (const char* yes : {"011/1234567", "/", "333/"})
        EXPECT_TRUE(IsValidPhone(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"", "011 1234567", "0111234567", "011/12a", "+39/011"})
        EXPECT_FALSE(IsValidPhone(QString::fromLatin1(no))) << no;
}

TEST(Dates, DaysInMonth)
{
    // 2000 is divisible by 400 and has a 29 February; 1900 is divisible by 100 but not by 400 and
    // has none.
    const struct
    {
        int y, m, days;
    } cases[] = {{2000, 2, 29},  {2024, 2, 29}, {1900, 2, 28},  {2023, 2, 28}, {2023, 4, 30},
                 {2023, 11, 30}, {2023, 1, 31}, {2023, 12, 31}, {2023, 7, 31}};
    for (const auto& c : cases)
        EXPECT_EQ(GetDaysInMonth(COleDateTime(c.y, c.m, 1, 0, 0, 0)), c.days) << c.y << "/" << c.m;
    // A date whose status is null or invalid has no month to measure and gives 0.
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    EXPECT_EQ(GetDaysInMonth(none), 0);
    COleDateTime bad;
    bad.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(GetDaysInMonth(bad), 0);
}

TEST(Files, FolderOfPathAndCreate)
{
    EXPECT_EQ(GetFolderOfPath(QStringLiteral("/opt/z/Imm/foto.jpg")), QStringLiteral("/opt/z/Imm/"));
    EXPECT_EQ(GetFolderOfPath(QStringLiteral("/opt/z/Imm/")), QStringLiteral("/opt/z/Imm/"));
    // Backslashes come back as slashes, and a bare file name gives an empty folder, not "./".
    EXPECT_EQ(GetFolderOfPath(QStringLiteral("Doc\\a.pdf")), QStringLiteral("Doc/"));
    EXPECT_EQ(GetFolderOfPath(QStringLiteral("foto.jpg")), QString());
    EXPECT_EQ(GetFolderOfPath(QString()), QString());

    QTemporaryDir tmp;
    CreateFolderPath(tmp.path() + QStringLiteral("/a/b\\c/d"));
    EXPECT_TRUE(QDir(tmp.path() + QStringLiteral("/a/b/c/d")).exists());
    CreateFolderPath(tmp.path() + QStringLiteral("/a/b")); // existing levels are passed over
    EXPECT_TRUE(QDir(tmp.path() + QStringLiteral("/a/b/c/d")).exists());
}

TEST(Files, CountFiles)
{
    QTemporaryDir tmp;
    const QString d = tmp.path();
    EXPECT_EQ(CountFiles(d + QStringLiteral("/missing"), QString()), -1);
    EXPECT_EQ(CountFiles(d, QString()), 0);
    // With an extension, finding no match gives -1 even though the folder exists; without one, the
    // same empty folder gives 0.
    EXPECT_EQ(CountFiles(d, QStringLiteral("jpg")), -1);
    touch(d + QStringLiteral("/a.jpg"));
    touch(d + QStringLiteral("/B.JPG"));
    touch(d + QStringLiteral("/c.txt"));
    touch(d + QStringLiteral("/.nascosto"));
    QDir(d).mkdir(QStringLiteral("sub.jpg"));
    touch(d + QStringLiteral("/sub.jpg/dentro.jpg"));
    // The four are a.jpg, B.JPG, c.txt and the hidden file. The folder sub.jpg and the file inside
    // it don't count.
    EXPECT_EQ(CountFiles(d, QString()), 4);
    // Letter case is ignored, so a.jpg and B.JPG match; sub.jpg fits the extension but is a
    // folder.
    EXPECT_EQ(CountFiles(d, QStringLiteral("jpg")), 2);
    EXPECT_EQ(CountFiles(d, QStringLiteral("pdf")), -1);
    EXPECT_EQ(CountFiles(d + QStringLiteral("/sub.jpg"), QStringLiteral("txt")), -1);
}

TEST(Files, CopyAllFiles)
{
    QTemporaryDir tmp;
    const QString src = tmp.path() + QStringLiteral("/src");
    const QString dst = tmp.path() + QStringLiteral("/x/y/dst");
    EXPECT_EQ(CopyAllFiles(src, dst), -1);
    QDir().mkpath(src + QStringLiteral("/sub"));
    touch(src + QStringLiteral("/one.txt"), "new1");
    touch(src + QStringLiteral("/two.jpg"), "new2");
    touch(src + QStringLiteral("/sub/deep.txt"));
    QDir().mkpath(dst);
    touch(dst + QStringLiteral("/one.txt"), "old");
    // QDir::rmdir refuses a folder that holds files, so the old one.txt is still there to be
    // overwritten.
    QDir(tmp.path()).rmdir(dst); // non-empty: stays
    ScriptedDesktop boxes;
    // Only the two top-level files are copied; the subfolder is neither counted nor created at the
    // destination.
    EXPECT_EQ(CopyAllFiles(src, dst), 2);
    EXPECT_EQ(contents(dst + QStringLiteral("/one.txt")), QByteArray("new1"));
    EXPECT_EQ(contents(dst + QStringLiteral("/two.jpg")), QByteArray("new2"));
    EXPECT_FALSE(QFile::exists(dst + QStringLiteral("/sub")));
    EXPECT_TRUE(boxes.boxTexts().isEmpty());

    // A missing nested destination is created.
    const QString fresh = tmp.path() + QStringLiteral("/n1/n2/n3");
    EXPECT_EQ(CopyAllFiles(src, fresh), 2);
    EXPECT_EQ(contents(fresh + QStringLiteral("/two.jpg")), QByteArray("new2"));

    // A copy the system refuses: the box, the old file untouched, the count goes on.
    QDir().mkpath(dst + QStringLiteral("/two.jpg.dir"));
    QFile::remove(dst + QStringLiteral("/two.jpg"));
    // A folder with the file's name blocks the copy whatever rights the user has, which a
    // read-only file would not do for root.
    QDir().mkdir(dst + QStringLiteral("/two.jpg"));
    // Still 2, as the refused file is counted too; the failure shows in the box and not in the
    // result.
    EXPECT_EQ(CopyAllFiles(src, dst), 2);
    EXPECT_EQ(boxes.boxTexts(), QStringList{QStringLiteral(
                                    "ATTENZIONE! \nErrore imprevisto nella copia del file \"two.jpg\".")});
}

TEST(Files, DeleteAllFilesAndTree)
{
    QTemporaryDir tmp;
    const QString d = tmp.path() + QStringLiteral("/Imm");
    const QString outside = tmp.path() + QStringLiteral("/outside");
    QDir().mkpath(d + QStringLiteral("/Articoli/12"));
    QDir().mkpath(outside);
    touch(outside + QStringLiteral("/keep.txt"));
    touch(d + QStringLiteral("/a.jpg"));
    touch(d + QStringLiteral("/.h"));
    touch(d + QStringLiteral("/Articoli/b.jpg"));
    touch(d + QStringLiteral("/Articoli/12/c.jpg"));
    // One link to a folder and one to a file, both leading out of the tree, show whether a
    // deletion follows links.
    QFile::link(outside, d + QStringLiteral("/Articoli/link"));
    QFile::link(outside + QStringLiteral("/keep.txt"), d + QStringLiteral("/filelink"));

    EXPECT_EQ(DeleteAllFiles(tmp.path() + QStringLiteral("/none")), -1);
    // The three are a.jpg, the hidden .h and filelink itself. Files in subfolders stay, and so
    // does the link's target.
    EXPECT_EQ(DeleteAllFiles(d), 3);
    EXPECT_FALSE(QFile::exists(d + QStringLiteral("/a.jpg")));
    EXPECT_TRUE(QFile::exists(d + QStringLiteral("/Articoli/b.jpg")));
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/keep.txt")));

    DeleteFolderTree(d);
    EXPECT_TRUE(QDir(d).exists());
    // The Hidden and System flags make leftovers such as dot files and broken links show up in the
    // listing.
    EXPECT_TRUE(
        QDir(d).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty());
    // The link was removed, not followed.
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/keep.txt")));
}

TEST(Files, EmptyFolderNameNeverMeansTheCurrentFolder)
{
    QTemporaryDir tmp;
    touch(tmp.path() + QStringLiteral("/keep.txt"));
    QDir().mkdir(tmp.path() + QStringLiteral("/sub"));
    const QString before = QDir::currentPath();
    // Qt takes an empty path for the current folder, so the test stands in a folder whose loss
    // would be noticed.
    QDir::setCurrent(tmp.path());
    EXPECT_EQ(CountFiles(QString(), QString()), -1);
    EXPECT_EQ(DeleteAllFiles(QString()), -1);
    DeleteFolderTree(QString());
    EXPECT_EQ(CopyAllFiles(QString(), tmp.path() + QStringLiteral("/sub")), -1);
    // The current folder belongs to the whole process, so it is put back before the temporary
    // folder goes. The checks in between are EXPECTs, which never skip this line.
    QDir::setCurrent(before);
    EXPECT_TRUE(QFile::exists(tmp.path() + QStringLiteral("/keep.txt")));
    EXPECT_TRUE(QDir(tmp.path() + QStringLiteral("/sub")).exists());
}

TEST(Files, FileExists)
{
    QTemporaryDir tmp;
    const QString d = tmp.path();
    touch(d + QStringLiteral("/Fattura 0001.pdf"));
    EXPECT_TRUE(FileExists(d + QStringLiteral("/Fattura 0001.pdf")));
    EXPECT_FALSE(FileExists(d + QStringLiteral("/Fattura 0002.pdf")));
    EXPECT_TRUE(FileExists(d + QStringLiteral("/*.PDF")));
    EXPECT_TRUE(FileExists(d + QStringLiteral("/Fattura ????.pdf")));
    EXPECT_FALSE(FileExists(d + QStringLiteral("/*.xls")));
    // A folder counts as existing too.
    EXPECT_TRUE(FileExists(d));
    EXPECT_FALSE(FileExists(d + QStringLiteral("/nope/*.pdf")));
    EXPECT_FALSE(FileExists(QString()));
}

} // namespace
