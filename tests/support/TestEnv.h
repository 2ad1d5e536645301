// Shared fixtures: a fresh program folder with its own copy of the shipped database.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testenv {

// Folder of the source tree and of the build tree (set by CTest).
QString sourceDir();
QString buildDir();
// The database the build made from resources/ (shipped rows, no user data).
QString templateDatabase();

// A temporary program folder laid out like the real one (config/, Imm/, Doc/, Pdf/), holding
// a copy of the template database; the program folder points at it while it lives.
class ProgramFolder
{
public:
    explicit ProgramFolder(bool withDatabase = true);
    ~ProgramFolder();
    QString path() const;        // with a trailing '/'
    QString databasePath() const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

} // namespace testenv
