/*
 * Keeps an error code with the system's text for it, and words the code as a short reason for
 * messages. The default constructor reads errno, so it must run before another library call can
 * change it.
 */
#include "CLastErrorText.h"

#include <cerrno>
#include <cstring>

CLastErrorText::CLastErrorText() : CLastErrorText(errno) {}

CLastErrorText::CLastErrorText(int code) : m_nCode(code)
{
    if (code)
        m_pszText = QString::fromLocal8Bit(std::strerror(code)) + QStringLiteral("\r\n");
}

QString CLastErrorText::Motivo() const
{
    switch (m_nCode) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("il disco è pieno");
    case EACCES:
    case EPERM:
        return QStringLiteral("mancano i permessi necessari");
    case EROFS:
        return QStringLiteral("il disco è in sola lettura");
    case ENOENT:
        return QStringLiteral("il file o la cartella non esiste");
    case EIO:
        return QStringLiteral("il disco ha dato un errore di lettura o scrittura");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("il file è in uso");
    // A code without wording of its own, 0 included, shows its number.
    default:
        return QStringLiteral("errore del sistema n. %1").arg(m_nCode);
    }
}
