#include "TestEnv.h"

#include "platform/shell/ProgramFolder.h"
#include "platform/shell/Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>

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
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    shell::setProgramFolderForTests(m_dir->path());

    // The real store's file, as the settings store opens it when no test file is set.
    const QString real = QSettings(QSettings::IniFormat, QSettings::UserScope, shell::Settings::companyName(),
                                   shell::Settings::applicationName())
                             .fileName();
    if (shell::Settings::fileName() == real) {
        m_settings = std::make_unique<QTemporaryDir>();
        shell::Settings::setFileForTests(m_settings->path() + QStringLiteral("/settings.ini"));
    }
}

ProgramFolder::~ProgramFolder()
{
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

} // namespace testenv
