// Small shared helpers of the windows: validators of typed contacts, days of a month, and the
// folders beside the program (creating paths, counting, copying and deleting files).
// Paths use '/'; a folder is given without its trailing '/' unless said otherwise.
#pragma once

#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>

// The first rate of the firm's VAT table: what a new article, service or progress row starts with.
constexpr int kPrimaAliquotaIva = 22;

// The filled parts of an address (trimmed) joined by sep: an empty part leaves neither itself
// nor its separator behind. A province given to Provincia comes back as "(FC)", none as "".
QString UnisciIndirizzo(const QStringList& parti, const QString& sep);
QString Provincia(const QString& prov);

// An '@' and, somewhere after it, a '.'.
bool IsValidEmail(const QString& str);
// Digits and '/' only, with at least one '/' (prefix/number). Blanks are removed by the caller.
bool IsValidPhone(const QString& str);
// 28 to 31; 0 when the value holds no valid date.
int GetDaysInMonth(const COleDateTime& date);

// The folder part of the path with its trailing '/' ("" for a bare name or an empty path).
QString GetFolderOfPath(const QString& strPath);
// Creates every missing level of the path ('/' or '\' between levels); reports nothing.
void CreateFolderPath(const QString& strPath);
// Plain files in the folder (all, or those named "*.<ext>"; case is ignored as on the original
// platform): -1 when the search finds nothing at all (no folder, or no name with the extension).
int CountFiles(const QString& strFolder, const QString& strExt);
// Copies every plain file of the source into the destination (created when missing), replacing
// files of the same name. The number of files tried, or -1 when the source is missing.
int CopyAllFiles(const QString& strSource, const QString& strDest);
// Deletes every file directly in the folder (subfolders stay). The number deleted, or the
// CountFiles result when there is nothing to delete.
int DeleteAllFiles(const QString& strFolder);
// Deletes everything below the folder, depth first; the folder itself stays. Symbolic links
// found inside are removed as links, never followed.
void DeleteFolderTree(const QString& strFolder);
// True when the path (its last part may hold '*' and '?') names an existing entry.
bool FileExists(const QString& strPath);
