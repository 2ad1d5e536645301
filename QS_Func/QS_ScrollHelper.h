// Scrolls a dialog whose content is taller (or wider) than its window with the window's own
// scroll bars and the mouse wheel. A plain object held by the dialog: the dialog attaches it,
// sets the content size, and forwards its resize and wheel events (OnSize, OnMouseWheel);
// the bars it puts on the window's edges call OnVScroll/OnHScroll themselves.
// The content moves by shifting the area the window's layout fills (the whole content), so
// every control keeps its place in the layout; the helper follows the window's resizes itself.
#pragma once

#include "platform/shell/WinTypes.h"

#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QScrollBar>
#include <QSize>

#include <memory>

class QScrollBar;
class QWidget;

// Scroll codes.
constexpr UINT SB_LINEUP = 0;
constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_PAGERIGHT = 3;
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_ENDSCROLL = 8;

class QS_ScrollHelper
{
public:
    QS_ScrollHelper();
    ~QS_ScrollHelper();
    QS_ScrollHelper(const QS_ScrollHelper&) = delete;
    QS_ScrollHelper& operator=(const QS_ScrollHelper&) = delete;

    void AttachWnd(QWidget* pWnd);
    void DetachWnd();

    // Size of the whole content in pixels (0: the axis does not scroll).
    void SetDisplaySize(int cx, int cy);
    const QSize& GetDisplaySize() const { return m_sizeDisplay; }
    const QSize& GetPageSize() const { return m_page; }
    const QPoint& GetScrollPos() const { return m_scrollPos; }

    void OnSize(UINT nType, int cx, int cy);
    // One scroll step; nPos is not used (the tracking position is read from the bar).
    void OnVScroll(UINT nSBCode, UINT nPos = 0, QScrollBar* pScrollBar = nullptr);
    void OnHScroll(UINT nSBCode, UINT nPos = 0, QScrollBar* pScrollBar = nullptr);
    // zDelta in 1/120 notches, negative downwards. FALSE when nothing can scroll.
    BOOL OnMouseWheel(UINT nFlags, short zDelta, QPoint pt);
    void ScrollToOrigin(bool bHorz, bool bVert);

    // The window's bars (tests look at them).
    QScrollBar* VerticalBar() const { return m_vBar; }
    QScrollBar* HorizontalBar() const { return m_hBar; }

private:
    void UpdateScrollInfo();
    QSize ClientSize() const;
    void updateAxis(int client, int display, int& page, int& pos);
    void step(bool vertical, UINT nSBCode);
    void applyOffset();
    void syncBars();

    class Watcher;
    std::unique_ptr<Watcher> m_watcher;
    QPointer<QWidget> m_pWnd;
    QPointer<QScrollBar> m_vBar;
    QPointer<QScrollBar> m_hBar;
    QSize m_page{0, 0};
    QSize m_sizeDisplay{0, 0};
    QPoint m_scrollPos{0, 0};
    QMargins m_baseMargins;
    bool m_bSyncing = false;
};
