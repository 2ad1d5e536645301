// The program folder: the folder of the executable, base of every data file
// (config/, Imm/, Doc/, Pdf/, the archiver, the help topics).
#pragma once

#include <QString>

namespace shell {

// Absolute path of the program folder, with a trailing '/'.
QString programFolder();

// Test seam: points the program folder elsewhere (an empty path restores the real one).
void setProgramFolderForTests(const QString& path);

// Application title, the caption of every message box.
QString applicationTitle();

} // namespace shell
