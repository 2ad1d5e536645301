#include "TestEnv.h"

#include "platform/shell/ProgramFolder.h"

#include <QDir>
#include <QFile>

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
    for (const char* sub : {"config", "Imm/Articoli", "Imm/Servizi", "Imm/Cantieri", "Doc/Cantieri", "Doc/Servizi", "Pdf"})
        root.mkpath(QString::fromLatin1(sub));
    if (withDatabase)
        QFile::copy(templateDatabase(), databasePath());
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    shell::setProgramFolderForTests(m_dir->path());
}

ProgramFolder::~ProgramFolder()
{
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
