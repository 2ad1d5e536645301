/*
 * Checks the settings store and the registry-style strings built on it against a temporary INI
 * file. Every test starts by constructing a TempSettings, which points the static store at its own
 * file and lets go of it on destruction, so nothing carries over between tests. The string tests
 * change the same entry both through a QS_RegString and directly through Settings; comparing the
 * two sides shows when the object really reads or writes and when it answers from the text it
 * holds.
 */
#include "TempSettings.h"

#include "QS_Func/QS_RegString.h"
#include "app/MainApp.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(Settings, MissingIsToldApartFromEmpty)
{
    // The store is static, so this has to be constructed before the first read or write.
    TempSettings settings;
    using shell::Settings;
    EXPECT_FALSE(Settings::profileValue(QStringLiteral("Sez"), QStringLiteral("Voce")).has_value());
    // The default stands in for a missing entry only; after the empty write below the same call
    // returns the empty text.
    EXPECT_EQ(
        Settings::getProfileString(QStringLiteral("Sez"), QStringLiteral("Voce"), QStringLiteral("def")),
        QStringLiteral("def"));

    ASSERT_TRUE(Settings::writeProfileString(QStringLiteral("Sez"), QStringLiteral("Voce"), QString()));
    // An assertion that stops the test, because the next line dereferences the optional.
    ASSERT_TRUE(Settings::profileValue(QStringLiteral("Sez"), QStringLiteral("Voce")).has_value());
    EXPECT_EQ(*Settings::profileValue(QStringLiteral("Sez"), QStringLiteral("Voce")), QString());
    EXPECT_EQ(
        Settings::getProfileString(QStringLiteral("Sez"), QStringLiteral("Voce"), QStringLiteral("def")),
        QString());

    // Texts that an INI file treats specially come back as written.
    for (const QString& v : {QStringLiteral("/home/u/Backup, vecchi"), QStringLiteral("@Variant(x)"),
                             QStringLiteral("a=b;c\"d'\\e"), QStringLiteral("  spazi  ")}) {
        // In Qt's INI format a comma separates list items and a leading @ marks a typed value, so
        // text stored without escaping could come back changed.
        ASSERT_TRUE(theApp.WriteProfileString(QStringLiteral("Sez"), QStringLiteral("Testo"), v));
        EXPECT_EQ(theApp.GetProfileString(QStringLiteral("Sez"), QStringLiteral("Testo")), v);
    }

    // The default 7 answers twice, for a missing entry and for the text "x" that is no number; the
    // stored -3 shows that the sign is kept.
    EXPECT_EQ(theApp.GetProfileInt(QStringLiteral("Sez"), QStringLiteral("N"), 7), 7);
    ASSERT_TRUE(theApp.WriteProfileInt(QStringLiteral("Sez"), QStringLiteral("N"), -3));
    EXPECT_EQ(theApp.GetProfileInt(QStringLiteral("Sez"), QStringLiteral("N"), 7), -3);
    theApp.WriteProfileString(QStringLiteral("Sez"), QStringLiteral("N"), QStringLiteral("x"));
    EXPECT_EQ(theApp.GetProfileInt(QStringLiteral("Sez"), QStringLiteral("N"), 7), 7);

    // The program's values live under its own key; other programs' values under theirs.
    EXPECT_EQ(*Settings::value(Settings::programKey() + QStringLiteral("/Sez/Voce")), QString());
    // Removing an entry makes it missing again, which is not the same as writing an empty text.
    Settings::removeProfileValue(QStringLiteral("Sez"), QStringLiteral("Voce"));
    EXPECT_FALSE(Settings::profileValue(QStringLiteral("Sez"), QStringLiteral("Voce")).has_value());
}

TEST(Settings, SecretIsNotStoredInTheClear)
{
    TempSettings settings;
    using shell::Settings;
    ASSERT_TRUE(Settings::writeProfileSecret(QStringLiteral("Database"), QStringLiteral("Password"),
                                             QStringLiteral("segreta99")));
    EXPECT_EQ(Settings::profileSecret(QStringLiteral("Database"), QStringLiteral("Password")),
              QStringLiteral("segreta99"));
    // The raw bytes of the file are searched, since reading through Settings would give the
    // decoded secret.
    QFile f(settings.file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only the first part of the secret is looked for, so a piece of it left readable fails as
    // well.
    EXPECT_FALSE(f.readAll().contains("segreta"));
    // A password typed into the file in the clear is not taken.
    Settings::writeProfileString(QStringLiteral("Database"), QStringLiteral("Password"),
                                 QStringLiteral("chiara"));
    // The entry does exist now; a text that was not written by writeProfileSecret yields no value
    // instead of being returned as it stands.
    EXPECT_FALSE(Settings::profileSecret(QStringLiteral("Database"), QStringLiteral("Password")).has_value());
}

TEST(QS_RegString, SplitsThePath)
{
    TempSettings settings;
    // The last non-empty component is the value name and what precedes it the key. Leading,
    // trailing and doubled backslashes drop out, and a single component leaves the key empty.
    const struct
    {
        const char* path;
        const char* key;
        const char* value;
    } cases[] = {
        {"Software\\PDFCreator\\Program\\UseAutosave", "Software\\PDFCreator\\Program", "UseAutosave"},
        {"\\\\Software\\PDFCreator\\Program\\UseAutosave\\", "Software\\PDFCreator\\Program", "UseAutosave"},
        {"Software\\PDFCreator\\Program\\\\UseAutosave", "Software\\PDFCreator\\Program", "UseAutosave"},
        {"UseAutosave", "", "UseAutosave"},
    };
    for (const auto& c : cases) {
        QS_RegString reg(QString::fromLatin1(c.path), QStringLiteral("qs_error"));
        EXPECT_EQ(reg.GetKeyPath(), QString::fromLatin1(c.key)) << c.path;
        EXPECT_EQ(reg.GetValueName(), QString::fromLatin1(c.value)) << c.path;
    }
}

TEST(QS_RegString, ReadsDefaultsAndWritesOnlyChanges)
{
    TempSettings settings;
    using shell::Settings;
    const QString path = QStringLiteral("Software\\PDFCreator\\Program\\AutosaveDirectory");
    // The same entry as the path above, with the slashes the store uses; the test changes it here
    // behind the objects' backs.
    const QString store = QStringLiteral("Software/PDFCreator/Program/AutosaveDirectory");

    QS_RegString missing(path, QStringLiteral("qs_error"));
    EXPECT_EQ(QString(missing), QStringLiteral("qs_error"));
    // The conversion on the line before made the read; it returned the default, yet the object
    // still reports that nothing was read.
    EXPECT_FALSE(missing.IsRead());
    missing = QString(); // the text held after a failed read: nothing is written
    EXPECT_FALSE(missing.IsWritten());
    EXPECT_FALSE(Settings::value(store).has_value());

    missing = QStringLiteral("/tmp/pdf");
    EXPECT_TRUE(missing.IsWritten());
    EXPECT_EQ(Settings::value(store), QStringLiteral("/tmp/pdf"));
    // Same text again: no write (a change made meanwhile by another program survives).
    Settings::setValue(store, QStringLiteral("altro"));
    // The object still holds "/tmp/pdf" from its own write, so it compares against that and not
    // against "altro" in the store.
    missing = QStringLiteral("/tmp/pdf");
    EXPECT_EQ(Settings::value(store), QStringLiteral("altro"));
    // Read once, then the value held.
    QS_RegString held(path, QStringLiteral("qs_error"));
    EXPECT_EQ(QString(held), QStringLiteral("altro"));
    Settings::setValue(store, QStringLiteral("nuovo"));
    EXPECT_EQ(QString(held), QStringLiteral("altro"));
    // With force: read on every access, written on every assignment.
    QS_RegString forced(path, QStringLiteral("qs_error"), true);
    EXPECT_EQ(QString(forced), QStringLiteral("nuovo"));
    Settings::setValue(store, QStringLiteral("terzo"));
    EXPECT_EQ(QString(forced), QStringLiteral("terzo"));
    Settings::setValue(store, QStringLiteral("quarto"));
    // "terzo" equals the text last read, so without force this assignment would be skipped and
    // "quarto" would stay.
    forced = QStringLiteral("terzo");
    EXPECT_EQ(Settings::value(store), QStringLiteral("terzo"));
    // An empty text is a value, not a missing one.
    Settings::setValue(store, QString());
    QS_RegString empty(path, QStringLiteral("qs_error"));
    // The default would show up here if an empty entry were taken for a missing one.
    EXPECT_EQ(QString(empty), QString());
    EXPECT_TRUE(empty.IsRead());
}

} // namespace
