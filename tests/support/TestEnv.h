// Shared fixtures: a fresh program folder with its own copy of the shipped database.
#pragma once

#include <QDate>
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
// a copy of the template database; the program folder points at it while it lives. Unless a
// test already keeps the settings in a file of its own, the settings store is a file in the
// folder too, so no test writes to the user's real settings.
class ProgramFolder
{
public:
    explicit ProgramFolder(bool withDatabase = true);
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;
    QString path() const; // with a trailing '/'
    QString databasePath() const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_settings; // set when the settings file is ours
};

// Makes a file or folder (with `recursive`, everything below it too) one that this process cannot
// change, or changeable again: the immutable mark for root, who writes through any mode, the
// mode's write bits for anyone else. False when it cannot be done here (a file system without
// the mark, no chattr).
bool setReadOnly(const QString& path, bool readOnly, bool recursive = false);
// Whether setReadOnly works in the temporary folder.
bool canSetReadOnly();

// Today as the program reads it: its own clock, which a test may set. An expectation built on
// the system's date instead fails on the day the two differ.
QDate oggi();

} // namespace testenv
