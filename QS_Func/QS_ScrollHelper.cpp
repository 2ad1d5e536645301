/*
 * Keeps a scroll position for both axes of a window and moves the window's child widgets to match.
 * UpdateScrollInfo derives m_page and m_scrollPos from the window and content sizes; a page of 0
 * marks an axis that does not scroll, and the other methods test for it. Scroll codes, bar moves
 * and wheel turns all end in step, which changes the position. After a change syncBars copies the
 * state to the bars and applyOffset lays out the content and shifts it. The content size may be
 * set before or after attaching.
 */
#include "QS_ScrollHelper.h"

#include <QApplication>
#include <QLayout>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <cstdlib>

namespace {
// Pixels moved by one line step, also given to the bars as their single step.
constexpr int kLineStep = 60;
} // namespace

// Follows the window: a resize updates the bars, and after each layout pass (which lays the
// controls out in the visible area) the content is shifted to the scroll position again.
class QS_ScrollHelper::Watcher : public QObject
{
public:
    explicit Watcher(QS_ScrollHelper* helper) : m_helper(helper) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Applying the offset changes margins and layout, which can send this window further
        // events; the flag stops them from re-entering. Returning false lets the window handle the
        // event as well.
        if (m_busy) return false;
        m_busy = true;
        if (e->type() == QEvent::Resize)
            m_helper->UpdateScrollInfo();
        else if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show)
            m_helper->applyOffset();
        m_busy = false;
        return false;
    }

private:
    QS_ScrollHelper* m_helper;
    bool m_busy = false;
};

QS_ScrollHelper::QS_ScrollHelper() = default;

QS_ScrollHelper::~QS_ScrollHelper()
{
    DetachWnd();
}

void QS_ScrollHelper::AttachWnd(QWidget* pWnd)
{
    DetachWnd();
    m_pWnd = pWnd;
    if (!pWnd) return;
    // Taken before applyOffset adds room for a bar, since later margins are computed from these
    // and DetachWnd puts them back.
    m_baseMargins = pWnd->contentsMargins();
    m_watcher = std::make_unique<Watcher>(this);
    pWnd->installEventFilter(m_watcher.get());
    m_vBar = new QScrollBar(Qt::Vertical, pWnd);
    m_hBar = new QScrollBar(Qt::Horizontal, pWnd);
    for (QScrollBar* bar : {m_vBar.data(), m_hBar.data()}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setSingleStep(kLineStep);
        bar->hide();
        const bool vertical = bar == m_vBar;
        // Any move of the bar (arrows, page clicks, dragging) is a thumb track to its position.
        QObject::connect(bar, &QScrollBar::valueChanged, bar, [this, vertical] {
            // syncBars sets range and value itself, which also emits valueChanged; without this
            // test those changes would come back as user scrolling.
            if (!m_bSyncing) step(vertical, SB_THUMBTRACK);
        });
    }
    UpdateScrollInfo();
}

void QS_ScrollHelper::DetachWnd()
{
    // The pointer is null once the window is destroyed; its child bars went with it, so there is
    // nothing to undo. Otherwise the filter is removed while the watcher still exists.
    if (m_pWnd) {
        m_pWnd->removeEventFilter(m_watcher.get());
        m_pWnd->setContentsMargins(m_baseMargins);
        delete m_vBar.data();
        delete m_hBar.data();
    }
    m_pWnd = nullptr;
    m_watcher.reset();
}

void QS_ScrollHelper::SetDisplaySize(int cx, int cy)
{
    m_sizeDisplay = QSize(cx, cy);
    if (m_pWnd) UpdateScrollInfo();
}

void QS_ScrollHelper::OnSize(UINT, int, int)
{
    // The arguments are ignored; the size is read from the window.
    UpdateScrollInfo();
}

QSize QS_ScrollHelper::ClientSize() const
{
    // The bars lie inside the window, so the whole window is the client whether or not they show.
    return m_pWnd ? m_pWnd->size() : QSize();
}

// Works on one axis, changing page and pos in place. Content that fits the window resets both to
// 0, which turns scrolling off for that axis.
void QS_ScrollHelper::updateAxis(int client, int display, int& page, int& pos)
{
    if (client < display) {
        // Scales the position with the window: page 400, position 100 and a new client of 200 give
        // 50. It needs the old page, so it comes before the assignment below; a page of 0 would
        // divide by zero. The 64-bit product avoids overflow.
        if (page > 0 && pos > 0) pos = int(qint64(pos) * client / page);
        page = client;
        pos = std::min(pos, display - client - 1);
    } else {
        page = 0;
        pos = 0;
    }
}

void QS_ScrollHelper::UpdateScrollInfo()
{
    if (!m_pWnd) return;
    const QSize c = ClientSize();
    updateAxis(c.width(), m_sizeDisplay.width(), m_page.rwidth(), m_scrollPos.rx());
    updateAxis(c.height(), m_sizeDisplay.height(), m_page.rheight(), m_scrollPos.ry());
    syncBars();
    applyOffset();
}

void QS_ScrollHelper::OnVScroll(UINT nSBCode, UINT, QScrollBar*)
{
    step(true, nSBCode);
}

void QS_ScrollHelper::OnHScroll(UINT nSBCode, UINT, QScrollBar*)
{
    step(false, nSBCode);
}

void QS_ScrollHelper::step(bool vertical, UINT nSBCode)
{
    if (!m_pWnd) return;
    const int page = vertical ? m_page.height() : m_page.width();
    const int display = vertical ? m_sizeDisplay.height() : m_sizeDisplay.width();
    int& pos = vertical ? m_scrollPos.ry() : m_scrollPos.rx();
    if (page == 0) return; // the axis does not scroll
    int delta = 0;
    switch (nSBCode) {
    case SB_LINEUP:
        delta = -kLineStep;
        break;
    case SB_LINEDOWN:
        delta = kLineStep;
        break;
    case SB_PAGEUP:
        delta = -page;
        break;
    case SB_PAGEDOWN:
        delta = page;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        QScrollBar* bar = vertical ? m_vBar : m_hBar;
        // The bar holds the target position, so the difference to the current one becomes the
        // delta and shares the clamping below.
        delta = (bar ? bar->sliderPosition() : pos) - pos;
        break;
    }
    default:
        return;
    }
    // Shortens a move that would pass either end. With content 1000, page 300 and position 680, a
    // line down aims at 740, beyond the limit of 700, so the delta becomes 20.
    const int newPos = pos + delta;
    if (newPos < 0)
        delta = -pos;
    else if (newPos > display - page)
        delta = display - page - pos;
    // Nothing moved, so the costly new layout is left out.
    if (delta == 0) {
        syncBars();
        return;
    }
    pos += delta;
    syncBars();
    applyOffset();
}

BOOL QS_ScrollHelper::OnMouseWheel(UINT, short zDelta, QPoint)
{
    if (!m_pWnd || m_page.height() == 0) return FALSE;
    const int notches = std::abs(int(zDelta)) / 120;
    const int lines = QApplication::wheelScrollLines();
    const bool down = zDelta <= 0;
    if (lines == -1) {
        step(true, down ? SB_PAGEDOWN : SB_PAGEUP);
        return TRUE;
    }
    // One notch at 3 lines gives 1 step of 60 pixels, two notches give 2. A turn of less than 120
    // counts as 0 notches but still scrolls one step.
    int steps = notches * lines / 3;
    if (steps < 2) steps = 1;
    for (int i = 0; i < steps; ++i)
        step(true, down ? SB_LINEDOWN : SB_LINEUP);
    return TRUE;
}

void QS_ScrollHelper::ScrollToOrigin(bool bHorz, bool bVert)
{
    if (!m_pWnd) return;
    if (bHorz && m_page.width() > 0) m_scrollPos.rx() = 0;
    if (bVert && m_page.height() > 0) m_scrollPos.ry() = 0;
    syncBars();
    applyOffset();
}

void QS_ScrollHelper::syncBars()
{
    if (!m_pWnd || !m_vBar || !m_hBar) return;
    m_bSyncing = true;
    const QSize size = m_pWnd->size();
    const int barW = m_pWnd->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_vBar);
    const bool v = m_page.height() > 0;
    const bool h = m_page.width() > 0;
    // The range ends at content minus page, the same upper limit that step uses.
    m_vBar->setRange(0, v ? m_sizeDisplay.height() - m_page.height() : 0);
    m_vBar->setPageStep(std::max(1, m_page.height()));
    m_vBar->setValue(m_scrollPos.y());
    // When both bars show, each stops short by one bar width so that they do not overlap in the
    // corner.
    m_vBar->setGeometry(size.width() - barW, 0, barW, size.height() - (h ? barW : 0));
    m_vBar->setVisible(v);
    m_hBar->setRange(0, h ? m_sizeDisplay.width() - m_page.width() : 0);
    m_hBar->setPageStep(std::max(1, m_page.width()));
    m_hBar->setValue(m_scrollPos.x());
    m_hBar->setGeometry(0, size.height() - barW, size.width() - (v ? barW : 0), barW);
    m_hBar->setVisible(h);
    // Keeps the bars above the controls that scroll beneath them.
    if (v) m_vBar->raise();
    if (h) m_hBar->raise();
    m_bSyncing = false;
}

void QS_ScrollHelper::applyOffset()
{
    if (!m_pWnd) return;
    const int barW = m_pWnd->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const bool v = m_page.height() > 0;
    const bool h = m_page.width() > 0;
    // The bars take their strip of the window.
    QMargins m = m_baseMargins;
    // Only an axis that follows the window needs the margin. A scrolling axis takes its length
    // from m_sizeDisplay below, so with both bars neither margin is added.
    if (v && !h) m.setRight(m.right() + barW);
    if (h && !v) m.setBottom(m.bottom() + barW);
    if (m_pWnd->contentsMargins() != m) m_pWnd->setContentsMargins(m);
    QLayout* l = m_pWnd->layout();
    if (!l) return;
    if (l->sizeConstraint() != QLayout::SetNoConstraint) {
        // The window may be smaller than its content: the layout must not hold it larger.
        l->setSizeConstraint(QLayout::SetNoConstraint);
        m_pWnd->setMinimumSize(0, 0);
    }
    // The layout fills the whole content from the top left of the window; then every child is
    // moved by the scroll position, as the platform's window scroll does.
    QRect r = m_pWnd->contentsRect();
    if (v) r.setHeight(m_sizeDisplay.height() - m_baseMargins.top() - m_baseMargins.bottom());
    if (h) r.setWidth(m_sizeDisplay.width() - m_baseMargins.left() - m_baseMargins.right());
    // Lay out again even when the rectangle is the same: the children may have been moved.
    if (l->geometry() == r) l->setGeometry(r.adjusted(0, 0, 0, 1));
    // The rectangle one pixel taller makes this call a real change, as a layout may skip a
    // geometry it already has.
    l->setGeometry(r);
    // The layout has just put the children at their unscrolled places, so the full position is
    // subtracted each time and shifts do not add up.
    if (m_scrollPos.isNull()) return;
    const QList<QWidget*> children = m_pWnd->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* c : children) {
        // A child at y 500 with scroll position 120 moves to 380. The bars stay at the edges, and
        // child windows are left alone because their position is not relative to this window.
        if (c != m_vBar && c != m_hBar && !c->isWindow()) c->move(c->pos() - m_scrollPos);
    }
}
