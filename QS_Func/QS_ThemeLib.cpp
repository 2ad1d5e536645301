#include "QS_ThemeLib.h"

QS_ThemeLib g_xpStyle;

// The visual-style library is a Windows component; nothing is loaded here, so every entry point
// stays null and the tooltip draws its plain background.
QS_ThemeLib::QS_ThemeLib() = default;

QS_ThemeLib::~QS_ThemeLib() = default;

bool QS_ThemeLib::IsThemingSupported()
{
    if (m_nThemed < 0) m_nThemed = (IsLoaded() && m_pIsAppThemed) ? 1 : 0;
    return m_nThemed == 1;
}
