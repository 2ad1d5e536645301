/*
 * Keeps the engine settings in one record shared by the whole process, which the static setters
 * write and the getters read back.
 */
#include "platform/dao/Dao.h"

#include <QHash>

namespace {

struct EngineSettings
{
    QString user = QStringLiteral("admin");
    QString password; // only in memory: never written, logged or shown
    QString systemDb;
    QHash<int, long> options;
};

EngineSettings& settings()
{
    // Built at the first call, so a setter run during static initialisation already finds it
    // ready.
    static EngineSettings s;
    return s;
}

} // namespace

void CDaoWorkspace::SetDefaultUser(const QString& user)
{
    settings().user = user;
}

void CDaoWorkspace::SetDefaultPassword(const QString& password)
{
    settings().password = password;
}

void CDaoWorkspace::SetSystemDB(const QString& path)
{
    settings().systemDb = path;
}

void CDaoWorkspace::SetEngineOption(int option, long value)
{
    settings().options.insert(option, value);
}

QString CDaoWorkspace::GetDefaultUser()
{
    return settings().user;
}

QString CDaoWorkspace::GetSystemDB()
{
    return settings().systemDb;
}

long CDaoWorkspace::GetEngineOption(int option)
{
    // An option set to 0 reads the same as one never set.
    return settings().options.value(option, 0);
}
