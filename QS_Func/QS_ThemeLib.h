// Loader of the desktop theme library that the rich tooltip would draw its background with.
// One global instance lives for the whole run; it looks the library and its six entry points
// up once. This platform has no such library: every entry point stays null and
// IsThemingSupported() is false, so themed drawing falls back to a plain background.
#pragma once

#include <QFunctionPointer>

class QS_ThemeLib
{
public:
    QS_ThemeLib();
    ~QS_ThemeLib();
    QS_ThemeLib(const QS_ThemeLib&) = delete;
    QS_ThemeLib& operator=(const QS_ThemeLib&) = delete;

    bool IsLoaded() const { return m_pOpenThemeData != nullptr; }
    // Loaded and the application themed; decided on the first call.
    bool IsThemingSupported();

    QFunctionPointer m_pOpenThemeData = nullptr;
    QFunctionPointer m_pCloseThemeData = nullptr;
    QFunctionPointer m_pDrawThemeBackground = nullptr;
    QFunctionPointer m_pIsAppThemed = nullptr;
    QFunctionPointer m_pDrawThemeParentBackground = nullptr;
    QFunctionPointer m_pIsThemeBackgroundPartiallyTransparent = nullptr;

private:
    int m_nThemed = -1; // -1 not yet decided
};

// The one instance, constructed before the application and destroyed after it.
extern QS_ThemeLib g_xpStyle;
