/*
 * Splits a full path into key and value name, then reads and writes that value through
 * shell::Settings. Read and Write both address the store by StorePath, and both do nothing there
 * when the value name is empty. m_strValue holds the last text read or assigned.
 */
#include "QS_RegString.h"

#include "platform/shell/Settings.h"

namespace {

QString trimBackslashes(QString s, bool left, bool right)
{
    while (left && s.startsWith(QLatin1Char('\\')))
        s.remove(0, 1);
    while (right && s.endsWith(QLatin1Char('\\')))
        s.chop(1);
    return s;
}

} // namespace

QS_RegString::QS_RegString() = default;

QS_RegString::QS_RegString(const QString& strPath, const QString& strDefault, bool bForce, HKEY hkRoot)
    : m_hkRoot(hkRoot), m_strDefault(strDefault), m_bForce(bForce)
{
    // A trailing '\' after the value name does not hide the name.
    const QString path = trimBackslashes(strPath, true, true);
    // "\Software\App\Name\" is trimmed to "Software\App\Name" and cut at 12 into "Software\App"
    // and "Name". Without a backslash the cut is -1: the key is empty and the whole text is the
    // name.
    const int cut = path.lastIndexOf(QLatin1Char('\\'));
    m_strKey = trimBackslashes(path.left(qMax(cut, 0)), false, true);
    m_strValueName = trimBackslashes(path.mid(cut + 1), true, true);
    Read();
}

QS_RegString::operator QString()
{
    if (!m_bRead || m_bForce) return Read();
    return m_strValue;
}

QS_RegString& QS_RegString::operator=(const QString& str)
{
    if (str != m_strValue || m_bForce) {
        m_strValue = str;
        Write();
    }
    return *this;
}

QString QS_RegString::StorePath() const
{
    // The store is the current user's branch; other roots keep their own branch inside it.
    QString root;
    if (m_hkRoot == HKEY_LOCAL_MACHINE)
        root = QStringLiteral("HKEY_LOCAL_MACHINE\\");
    else if (m_hkRoot == HKEY_CLASSES_ROOT)
        root = QStringLiteral("HKEY_CLASSES_ROOT\\");
    else if (m_hkRoot == HKEY_USERS)
        root = QStringLiteral("HKEY_USERS\\");
    return root + m_strKey + QLatin1Char('\\') + m_strValueName;
}

QString QS_RegString::Read()
{
    if (m_strValueName.isEmpty()) return m_strDefault;
    const std::optional<QString> value = shell::Settings::value(StorePath());
    // The default is returned but not kept: m_bRead stays false, so the next conversion looks in
    // the store again.
    if (!value) return m_strDefault;
    m_strValue = *value;
    m_bRead = true;
    return m_strValue;
}

void QS_RegString::Write()
{
    if (m_strValueName.isEmpty()) return;
    // A failed write leaves the new text in m_strValue; only the flag tells that a write
    // succeeded.
    if (shell::Settings::setValue(StorePath(), m_strValue)) m_bWritten = true;
}
