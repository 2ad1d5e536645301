// The system's text for the last error, taken when the object is constructed: the error
// messages of the runner window and of the data backup and restore quote it.
#pragma once

#include <QString>

class CLastErrorText
{
public:
    CLastErrorText();  // takes errno now
    explicit CLastErrorText(int code);

    // The stored code; -1 when nothing was stored.
    int GetCode() const { return m_nCode; }

    QString m_pszText;  // the system's text, ending with a line break; empty for code 0

    // The reason in plain Italian, for the office's messages ("il disco è pieno").
    QString Motivo() const;

private:
    int m_nCode = -1;
};
