// Points the settings store at a file of its own for the life of the object.
#pragma once

#include "platform/shell/Settings.h"

#include <QTemporaryDir>

class TempSettings
{
public:
    TempSettings() { shell::Settings::setFileForTests(file()); }
    ~TempSettings() { shell::Settings::setFileForTests(QString()); }
    QString file() const { return m_dir.path() + QStringLiteral("/settings.ini"); }

private:
    QTemporaryDir m_dir;
};
