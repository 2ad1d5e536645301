/*
 * Reads and writes per-user text values in an INI file, opening a fresh QSettings for each access.
 * The profile functions put the program's root before section and entry and end in the same three
 * full-path operations; integers and secrets are further layers over the text. The only changeable
 * state held here is the override path, so a new file takes effect at the next call.
 */
#include "Settings.h"

#include <QFile>
#include <QSettings>
#include <QStringList>

#include <memory>

namespace shell {

namespace {

const QString kCompany = QStringLiteral("Zelmor");
const QString kApplication = QStringLiteral("Zelmor");
const QString kSecretPrefix = QStringLiteral("s1:");

QString& overrideFile()
{
    static QString path;
    return path;
}

std::unique_ptr<QSettings> openStore()
{
    if (!overrideFile().isEmpty()) return std::make_unique<QSettings>(overrideFile(), QSettings::IniFormat);
    // With this constructor QSettings also reads its organisation-wide and system-wide fallback
    // files, so an entry removed from the user's file may still have a value.
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, kCompany, kApplication);
}

// Registry-style path ('\' between levels) to the store's key ('/' between levels).
QString storeKey(const QString& keyPath)
{
    // Empty levels are dropped: "\Software\\X\" becomes "Software/X", and a path of separators
    // alone becomes empty, which the callers refuse.
    QStringList parts = QString(keyPath).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    parts.removeAll(QString());
    return parts.join(QLatin1Char('/'));
}

QString profileKey(const QString& section, const QString& entry)
{
    return Settings::programKey() + QLatin1Char('/') + section + QLatin1Char('/') + entry;
}

QString variantText(const QVariant& v)
{
    // A hand-edited value with a comma reads back as a list.
    if (v.metaType().id() == QMetaType::QStringList) return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

// Fixed key stream: keeps a secret out of plain sight in the file, nothing more.
QByteArray scramble(QByteArray data)
{
    static const QByteArray key = QByteArrayLiteral("zlmr\x5a\xa5qs\x13\x37 config");
    // XOR undoes itself, so the same pass scrambles and restores. The position term keeps only its
    // low byte: at i = 9, 279 becomes 23. Changing the key or this formula makes stored secrets
    // unreadable.
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(data[i] ^ key[i % key.size()] ^ char(i * 31));
    return data;
}

} // namespace

std::optional<QString> Settings::value(const QString& keyPath)
{
    const QString key = storeKey(keyPath);
    if (key.isEmpty()) return std::nullopt;
    auto s = openStore();
    if (!s->contains(key)) return std::nullopt;
    return variantText(s->value(key));
}

bool Settings::setValue(const QString& keyPath, const QString& value)
{
    const QString key = storeKey(keyPath);
    if (key.isEmpty()) return false;
    auto s = openStore();
    s->setValue(key, value);
    // Writes the change out now, so that the status below covers the file access too.
    s->sync();
    return s->status() == QSettings::NoError;
}

bool Settings::remove(const QString& keyPath)
{
    const QString key = storeKey(keyPath);
    // QSettings::remove takes an empty key as everything, so it must not get that far. A key with
    // levels below it goes with all of them.
    if (key.isEmpty()) return false;
    auto s = openStore();
    s->remove(key);
    s->sync();
    return s->status() == QSettings::NoError;
}

std::optional<QString> Settings::profileValue(const QString& section, const QString& entry)
{
    return value(profileKey(section, entry));
}

QString Settings::getProfileString(const QString& section, const QString& entry, const QString& defaultValue)
{
    return profileValue(section, entry).value_or(defaultValue);
}

bool Settings::writeProfileString(const QString& section, const QString& entry, const QString& value)
{
    return setValue(profileKey(section, entry), value);
}

int Settings::getProfileInt(const QString& section, const QString& entry, int defaultValue)
{
    const std::optional<QString> text = profileValue(section, entry);
    if (!text) return defaultValue;
    bool ok = false;
    // Blanks around the number are accepted; "12x", an empty text or a number too big for int
    // gives the default.
    const int n = text->trimmed().toInt(&ok);
    return ok ? n : defaultValue;
}

bool Settings::writeProfileInt(const QString& section, const QString& entry, int value)
{
    return writeProfileString(section, entry, QString::number(value));
}

bool Settings::removeProfileValue(const QString& section, const QString& entry)
{
    return remove(profileKey(section, entry));
}

std::optional<QString> Settings::profileSecret(const QString& section, const QString& entry)
{
    const std::optional<QString> stored = profileValue(section, entry);
    if (!stored || !stored->startsWith(kSecretPrefix))
        return std::nullopt; // a value typed into the file in the clear is not taken
    const QByteArray data = QByteArray::fromBase64(stored->mid(kSecretPrefix.size()).toLatin1());
    return QString::fromUtf8(scramble(data));
}

bool Settings::writeProfileSecret(const QString& section, const QString& entry, const QString& value)
{
    // Scrambled bytes need not be valid UTF-8; Base64 turns them into ASCII that survives storage
    // as text.
    const QString stored = kSecretPrefix + QString::fromLatin1(scramble(value.toUtf8()).toBase64());
    if (!writeProfileString(section, entry, stored)) return false;
    // Comes after the write, whose sync has created the file if it was not there.
    QFile::setPermissions(fileName(), QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

QString Settings::companyName()
{
    return kCompany;
}

QString Settings::applicationName()
{
    return kApplication;
}

QString Settings::programKey()
{
    return QStringLiteral("Software/") + kCompany + QLatin1Char('/') + kApplication;
}

QString Settings::fileName()
{
    return openStore()->fileName();
}

void Settings::setFileForTests(const QString& path)
{
    overrideFile() = path;
}

} // namespace shell
