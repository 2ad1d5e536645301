// The settings store: what the program keeps per user between runs, laid out like a registry
// under one root ("Software/<company>/<application>/<section>/<entry>" for the program's own
// profile values, any full key path for the values of other programs). An INI file under the
// user's config folder, through QSettings. A missing value is told apart from an empty one.
#pragma once

#include <QString>

#include <optional>

namespace shell {

class Settings
{
public:
    // The program's profile values (section + entry), as the framework's profile functions.
    static QString getProfileString(const QString& section, const QString& entry,
                                    const QString& defaultValue = QString());
    static bool writeProfileString(const QString& section, const QString& entry, const QString& value);
    static int getProfileInt(const QString& section, const QString& entry, int defaultValue);
    static bool writeProfileInt(const QString& section, const QString& entry, int value);
    // The stored text, or nothing when the entry is missing (an empty text is a value).
    static std::optional<QString> profileValue(const QString& section, const QString& entry);
    static bool removeProfileValue(const QString& section, const QString& entry);

    // A value that must not be readable in the file: kept scrambled and the file made
    // private to the user. Not cryptography: it keeps the text out of plain sight.
    static std::optional<QString> profileSecret(const QString& section, const QString& entry);
    static bool writeProfileSecret(const QString& section, const QString& entry, const QString& value);

    // Any value by its full key path with '\' or '/' between levels
    // ("Software\PDFCreator\Program\UseAutosave").
    static std::optional<QString> value(const QString& keyPath);
    static bool setValue(const QString& keyPath, const QString& value);
    static bool remove(const QString& keyPath);

    // The fixed company key and application name under "Software".
    static QString companyName();
    static QString applicationName();
    // Key path of the program's own profile values: "Software/<company>/<application>".
    static QString programKey();
    // The file in force.
    static QString fileName();

    // Test seam: keeps the store in this file instead (an empty path restores the real one).
    static void setFileForTests(const QString& path);
};

} // namespace shell
