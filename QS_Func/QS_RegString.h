// One text bound to one settings value given by its full path: the key path, a backslash and
// the value name, as "Software\PDFCreator\Program\UseAutosave". Read when built (a default
// stands in when it is missing), read again on demand, written back when a different text is
// assigned.
#pragma once

#include <QString>

#include <cstdint>

#ifndef HKEY_CURRENT_USER
using HKEY = std::uintptr_t;
#define HKEY_CLASSES_ROOT (HKEY(0x80000000u))
#define HKEY_CURRENT_USER (HKEY(0x80000001u))
#define HKEY_LOCAL_MACHINE (HKEY(0x80000002u))
#define HKEY_USERS (HKEY(0x80000003u))
#endif

class QS_RegString
{
public:
    QS_RegString();
    QS_RegString(const QString& strPath, const QString& strDefault, bool bForce = false,
                 HKEY hkRoot = HKEY_CURRENT_USER);

    // The value: read when not read yet, or every time with force.
    operator QString();
    // Writes the text when it differs from the value held, or every time with force.
    QS_RegString& operator=(const QString& str);

    QString GetKeyPath() const { return m_strKey; }
    QString GetValueName() const { return m_strValueName; }
    bool IsRead() const { return m_bRead; }
    bool IsWritten() const { return m_bWritten; }

private:
    QString Read();
    void Write();
    QString StorePath() const;

    HKEY m_hkRoot = HKEY_CURRENT_USER;
    HKEY m_hkOpen = 0;
    QString m_strValueName;
    QString m_strKey;
    QString m_strValue;
    QString m_strDefault;
    bool m_bWritten = false;
    bool m_bRead = false;
    bool m_bForce = false;
};
