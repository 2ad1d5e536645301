/*
 * Gives tests a program folder of their own and a way to make files unwritable. A ProgramFolder
 * builds a temporary tree, copies the build's template database into it and points the shell layer
 * there, moving the settings file too if it is still the user's. The shell layer holds that
 * redirection, not the object, so the destructor has to reset it. setReadOnly chooses its means by
 * the effective user, and canSetReadOnly tries it on a scratch folder so that a test can find out
 * beforehand.
 */
#include "TestEnv.h"

#include "platform/dao/Dao.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/shell/Settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <unistd.h>

namespace testenv {

QString sourceDir()
{
    return qEnvironmentVariable("ZELMOR_SOURCE_DIR", QStringLiteral(ZELMOR_DEFAULT_SOURCE_DIR));
}

QString buildDir()
{
    return qEnvironmentVariable("ZELMOR_BUILD_DIR", QStringLiteral(ZELMOR_DEFAULT_BUILD_DIR));
}

QString templateDatabase()
{
    return buildDir() + QStringLiteral("/program/config/ZelmorQuadrella.dat");
}

ProgramFolder::ProgramFolder(bool withDatabase) : m_dir(std::make_unique<QTemporaryDir>())
{
    QDir root(m_dir->path());
    for (const char* sub :
         {"config", "Imm/Articoli", "Imm/Servizi", "Imm/Cantieri", "Doc/Cantieri", "Doc/Servizi", "Pdf"})
        root.mkpath(QString::fromLatin1(sub));
    if (withDatabase) QFile::copy(templateDatabase(), databasePath());
    // QFile::copy carries the source's permissions over, so a read-only template would give a
    // database that no test could write to.
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    shell::setProgramFolderForTests(m_dir->path());

    // The real store's file, as the settings store opens it when no test file is set.
    const QString real = QSettings(QSettings::IniFormat, QSettings::UserScope, shell::Settings::companyName(),
                                   shell::Settings::applicationName())
                             .fileName();
    // A test that set its own settings file keeps it: m_settings then stays null, and the
    // destructor leaves that file in force.
    if (shell::Settings::fileName() == real) {
        m_settings = std::make_unique<QTemporaryDir>();
        shell::Settings::setFileForTests(m_settings->path() + QStringLiteral("/settings.ini"));
    }
}

ProgramFolder::~ProgramFolder()
{
    // This body runs before the members are destroyed, so both paths are reset before the
    // temporary folders are deleted.
    if (m_settings) shell::Settings::setFileForTests(QString());
    shell::setProgramFolderForTests(QString());
}

QString ProgramFolder::path() const
{
    return m_dir->path() + QLatin1Char('/');
}

QString ProgramFolder::databasePath() const
{
    return path() + QStringLiteral("config/ZelmorQuadrella.dat");
}

bool setReadOnly(const QString& path, bool readOnly, bool recursive)
{
    if (geteuid() == 0) {
        QStringList args;
        if (recursive) args << QStringLiteral("-R");
        args << (readOnly ? QStringLiteral("+i") : QStringLiteral("-i")) << path;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("chattr"), args);
        // waitForFinished is also false when chattr could not be started, so a missing tool counts
        // as failure.
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QStringList paths{path};
    if (recursive) {
        // AllEntries alone leaves out dot files, hence Hidden.
        QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << it.next();
    }
    bool ok = true;
    for (const QString& p : paths) {
        QFile::Permissions perm = QFile::permissions(p);
        perm = readOnly ? perm & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther)
                        : perm | QFile::WriteOwner | QFile::WriteUser;
        // The call stands left of && so that the remaining paths are still changed after one has
        // failed.
        ok = QFile::setPermissions(p, perm) && ok;
    }
    return ok;
}

bool canSetReadOnly()
{
    QTemporaryDir dir;
    const QString probe = dir.path() + QStringLiteral("/prova");
    if (!setReadOnly(dir.path(), true)) return false;
    QFile f(probe);
    const bool bloccata = !f.open(QIODevice::WriteOnly);
    // Writing is allowed again before QTemporaryDir goes out of scope, or it could not remove its
    // folder.
    setReadOnly(dir.path(), false);
    return bloccata;
}

QDate oggi()
{
    return COleDateTime::GetCurrentTime().toQDateTime().date();
}

} // namespace testenv
