/*
 * Draws a push button by hand and keeps the state that decides its look. The setters store
 * colours, font, icons and flags and, for the most part, ask for a repaint; paintEvent then draws
 * background, border, icon and caption from those fields. The pressed look and the hover flag are
 * consulted by each drawing step, so colours, edges and icon change together. Hover begins in
 * enterEvent and ends in cancelHover, which several events call. Clicks reach onClicked, which
 * toggles the tick in check-box mode and otherwise opens the link if one is set.
 */
#include "QS_Button.h"

#include "platform/shell/Desktop.h"
#include "platform/ui/AppIcons.h"
#include "platform/ui/FontFace.h"
#include "platform/ui/PoliticaCasella.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>

namespace {

QColor toQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The classic 3D colours of a raised button.
const QColor kHighlight(255, 255, 255);
const QColor kLight(227, 227, 227);
const QColor kShadow(160, 160, 160);
const QColor kDarkShadow(105, 105, 105);

// Size icons are shown at: the standard icon size of the desktop, 32 pixels.
constexpr int kIconSize = 32;

QPixmap recolour(const QPixmap& in, bool grey)
{
    // Non-premultiplied 32-bit pixels let each one be read as a QRgb and its colour changed
    // without touching alpha. The work is done on a copy, so the caller's pixmap stays as it was.
    QImage img = in.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = line[x];
            // The mask leaves alpha out of the test, so fully transparent pixels stored as zero
            // are skipped as well.
            if ((c & 0x00FFFFFF) == 0) continue; // black stays black
            if (grey) {
                // Weighted brightness: pure red (255, 0, 0) gives 76.245, rounded to 76 for all
                // three channels.
                const int l = qBound(0, qRound(0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c)), 255);
                line[x] = qRgba(l, l, l, qAlpha(c));
            } else {
                // Three quarters in whole numbers, rounded down: 255 becomes 191 and 200 becomes
                // 150.
                line[x] = qRgba(qRed(c) * 3 / 4, qGreen(c) * 3 / 4, qBlue(c) * 3 / 4, qAlpha(c));
            }
        }
    }
    return QPixmap::fromImage(img);
}

} // namespace

QS_Button::QS_Button(QWidget* parent) : QPushButton(parent)
{
    init();
}

QS_Button::QS_Button(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    init();
}

QS_Button::~QS_Button() = default;

void QS_Button::init()
{
    // No repaint is needed while the button is still being constructed.
    SetDefaultColors(FALSE);
    m_font = MakeCellHeightFont(QStringLiteral("Arial"), 24, 700);
    setAttribute(Qt::WA_Hover, false);
    // Qt runs directly connected slots in the order of connection, so this one comes before those
    // a window connects later: they already find the new state in IsTicked.
    connect(this, &QAbstractButton::clicked, this, &QS_Button::onClicked);
}

// Writes all six entries, so colours from SetStateColor, ShadeStateColor or preset 1 are replaced;
// font and alignment stay. Custom colours must therefore be set after this call.
void QS_Button::SetDefaultColors(BOOL bRepaint)
{
    m_crColors[BTNST_COLOR_BK_IN] = RGB(255, 255, 0);
    m_crColors[BTNST_COLOR_FG_IN] = RGB(255, 0, 0);
    m_crColors[BTNST_COLOR_BK_OUT] = RGB(176, 236, 240);
    m_crColors[BTNST_COLOR_FG_OUT] = RGB(0, 0, 255);
    m_crColors[BTNST_COLOR_BK_FOCUS] = RGB(0, 138, 206);
    m_crColors[BTNST_COLOR_FG_FOCUS] = RGB(102, 255, 255);
    if (bRepaint) update();
}

// Values other than 1 change the font alone: colours and alignment set earlier, by preset 1 for
// instance, remain.
void QS_Button::SetStylePreset(int nStyle)
{
    if (nStyle == 1) {
        SetFontFace(QStringLiteral("Arial"), 12);
        m_crColors[BTNST_COLOR_FG_OUT] = RGB(255, 255, 255);
        m_crColors[BTNST_COLOR_BK_OUT] = RGB(0, 191, 255);
        m_byAlign = ST_ALIGN_VERT;
        update();
    } else {
        SetFontFace(QStringLiteral("Arial"), 10);
    }
}

void QS_Button::SetFontFace(const QString& face, int height)
{
    m_font = MakeCellHeightFont(face, height, 700);
    // sizeHint measures the caption in m_font, so the layout has to ask for the size again. The
    // widget's own font() is not changed.
    updateGeometry();
    update();
}

void QS_Button::SetIcon(int nIconIn, int nIconOut)
{
    // Every window sets the same few icons on its buttons: each is read and drawn once, kept in
    // the application's pixmap cache.
    auto icona = [](int n) {
        QPixmap pm;
        if (n == 0) return pm;
        // The key holds only the icon number, which is enough while every entry is drawn at
        // kIconSize; a second size would have to become part of the key.
        const QString chiave = QStringLiteral("zl-button-icon-%1").arg(n);
        if (!QPixmapCache::find(chiave, &pm)) {
            pm = AppIcon(n).pixmap(kIconSize, kIconSize);
            QPixmapCache::insert(chiave, pm);
        }
        return pm;
    };
    SetIconHandles(icona(nIconIn), icona(nIconOut));
}

int QS_Button::SetIconHandles(const QPixmap& hIn, const QPixmap& hOut)
{
    // Both slots are emptied first, so a null hIn removes the present icons and hOut is ignored,
    // even a valid one.
    m_icon[0] = QPixmap();
    m_icon[1] = QPixmap();
    if (hIn.isNull()) {
        update();
        return 1;
    }
    m_icon[0] = hIn;
    m_icon[1] = hOut;
    updateGeometry();
    update();
    return 0;
}

int QS_Button::SetIconHandles(const QPixmap& hIn, int nSpecialOut)
{
    if (hIn.isNull()) return SetIconHandles(hIn, QPixmap());
    QPixmap out;
    if (nSpecialOut == BTNST_AUTO_GRAY)
        out = recolour(hIn, true);
    else if (nSpecialOut == BTNST_AUTO_DARKER)
        out = recolour(hIn, false);
    // With any other nSpecialOut the second pixmap stays null, and icon 0 is then shown at rest
    // too.
    return SetIconHandles(hIn, out);
}

int QS_Button::SetImageAlignment(BYTE nAlign, BOOL bRepaint)
{
    // BYTE has no negative values, so the upper bound is the only check needed.
    if (nAlign > ST_ALIGN_OVERLAP) return 4;
    m_byAlign = nAlign;
    if (bRepaint) update();
    return 0;
}

int QS_Button::SetPressedOffset(BYTE nStyle, BOOL bRepaint)
{
    switch (nStyle) {
    case 0:
        m_ptPressedOffset = QPoint(1, 1);
        break;
    case 1:
        m_ptPressedOffset = QPoint(0, 2);
        break;
    default:
        return 6;
    }
    if (bRepaint) update();
    return 0;
}

void QS_Button::SetCheckBoxMode(bool bCheckBox)
{
    m_bIsCheckBox = bCheckBox;
}

void QS_Button::SetTicked(BOOL bTicked)
{
    // Any nonzero value is stored as TRUE. The click handler is not involved, so no clicked signal
    // results.
    m_bTicked = bTicked ? TRUE : FALSE;
    update();
}

void QS_Button::SetDefaultButton(bool bDefault)
{
    // Only the black frame in OnDrawBackground depends on this flag; QPushButton's own default
    // property is not touched.
    m_bIsDefault = bDefault;
    update();
}

int QS_Button::SetStateColor(BYTE nIndex, COLORREF crColor, BOOL bRepaint)
{
    if (nIndex >= BTNST_MAX_COLORS) return 3;
    m_crColors[nIndex] = crColor;
    if (bRepaint) update();
    return 0;
}

int QS_Button::GetStateColor(BYTE nIndex, COLORREF* crpColor) const
{
    if (nIndex >= BTNST_MAX_COLORS) return 3;
    // A null pointer is accepted, which turns the call into a plain check of the index.
    if (crpColor) *crpColor = m_crColors[nIndex];
    return 0;
}

int QS_Button::ShadeStateColor(BYTE nIndex, short nShade, BOOL bRepaint)
{
    if (nIndex >= BTNST_MAX_COLORS) return 3;
    if (nShade < -255 || nShade > 255) return 5;
    const COLORREF c = m_crColors[nIndex];
    int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    // The same shift for all three, limited so that none leaves 0..255.
    int shade = nShade;
    // The channel nearest its limit decides, which keeps the differences between channels. For
    // (176, 236, 240) a shade of 50 is cut to 15 and gives (191, 251, 255); -200 is cut to -176
    // and gives (0, 60, 64).
    if (shade > 0)
        shade = std::min({shade, 255 - r, 255 - g, 255 - b});
    else
        shade = std::max({shade, -r, -g, -b});
    m_crColors[nIndex] = RGB(r + shade, g + shade, b + shade);
    if (bRepaint) update();
    return 0;
}

void QS_Button::SetFlatLook(BOOL bFlat, BOOL bRepaint)
{
    m_bIsFlat = bFlat;
    setAttribute(Qt::WA_Hover, bFlat);
    if (bRepaint) update();
}

void QS_Button::SetFlatBorder(BOOL bDraw, BOOL bRepaint)
{
    m_bDrawBorder = bDraw;
    if (bRepaint) update();
}

void QS_Button::SetFlatFocusRect(BOOL bDraw, BOOL bRepaint)
{
    m_bDrawFlatFocus = bDraw;
    if (bRepaint) update();
}

void QS_Button::SetToolTipText(const QString& text, BOOL bActivate)
{
    // The text is kept in a property of its own, so that ActivateToolTip can take the tip away and
    // bring it back without the caller passing it again.
    setProperty("qsToolTip", text);
    ActivateToolTip(bActivate);
}

void QS_Button::ActivateToolTip(BOOL bActivate)
{
    setToolTip(bActivate ? property("qsToolTip").toString() : QString());
}

void QS_Button::FitToImage()
{
    m_ptMargin = QPoint(0, 0);
    // The size is in device-independent units: a pixmap of 64 pixels with a ratio of 2 makes a
    // button of 32.
    if (!m_icon[0].isNull()) setFixedSize(m_icon[0].deviceIndependentSize().toSize());
}

QColor QS_Button::CurrentBackground() const
{
    // Hover and press win over focus, and focus over rest. CurrentTextColor must test in the same
    // order, or the caption would be drawn in one state's colour on another state's background.
    if (m_bMouseOnButton || pressedLook()) return toQColor(m_crColors[BTNST_COLOR_BK_IN]);
    if (hasFocus()) return toQColor(m_crColors[BTNST_COLOR_BK_FOCUS]);
    return toQColor(m_crColors[BTNST_COLOR_BK_OUT]);
}

QColor QS_Button::CurrentTextColor() const
{
    if (m_bMouseOnButton || pressedLook()) return toQColor(m_crColors[BTNST_COLOR_FG_IN]);
    if (hasFocus()) return toQColor(m_crColors[BTNST_COLOR_FG_FOCUS]);
    return toQColor(m_crColors[BTNST_COLOR_FG_OUT]);
}

bool QS_Button::pressedLook() const
{
    // A ticked check box keeps the pressed look after the mouse is released; outside check-box
    // mode the tick is ignored.
    return m_bIsCheckBox ? (isDown() || m_bTicked) : isDown();
}

// ---------------------------------------------------------------------------------------------
// Drawing

void QS_Button::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect item = rect();
    QRect r = item;
    // The background step may shrink r for its black frame, and the border must follow inside what
    // is left. Icon and caption start from the full rectangle, so they do not shift when focus
    // comes or goes.
    OnDrawBackground(p, r);
    OnDrawBorder(p, r);
    QRect caption = item;
    // The icon goes before the text because DrawTheIcon also cuts the caption's rectangle down to
    // the room left beside or below it.
    if (!m_icon[0].isNull()) DrawTheIcon(p, !text().isEmpty(), item, caption);
    if (!text().isEmpty()) DrawTheText(p, caption);
    const bool focused = hasFocus();
    if (focused && (!m_bIsFlat || m_bDrawFlatFocus)) {
        QPen pen(Qt::black, 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle, hence
        // -4 against 3. On a width of 100 the outline runs from 3 to 96, three pixels free on both
        // sides.
        p.drawRect(item.adjusted(3, 3, -4, -4));
    }
}

void QS_Button::OnDrawBackground(QPainter& p, QRect& r)
{
    if (!m_bIsFlat && (hasFocus() || m_bIsDefault)) {
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        // r belongs to the caller, so this also moves the border inside the frame.
        r.adjust(1, 1, -1, -1);
    }
    p.fillRect(r, CurrentBackground());
}

void QS_Button::OnDrawBorder(QPainter& p, const QRect& r)
{
    if (m_bIsFlat) {
        if (m_bDrawBorder && (pressedLook() || m_bMouseOnButton)) {
            // Pressing swaps the two colours, so the same four lines look sunken instead of
            // raised.
            const bool sunken = pressedLook();
            p.setPen(sunken ? kShadow : kHighlight);
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(sunken ? kHighlight : kShadow);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
        }
        return;
    }
    if (pressedLook()) {
        p.setPen(kShadow);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
    // right() and bottom() are the last pixels inside the rectangle, so these lines need no
    // correction. Two rings are drawn, one within the other; the dark sides come after the light
    // ones and so own the shared bottom-left and top-right corners.
    const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    p.setPen(kHighlight);
    p.drawLine(l, b, l, t);
    p.drawLine(l, t, rt, t);
    p.setPen(kLight);
    p.drawLine(l + 1, b - 1, l + 1, t + 1);
    p.drawLine(l + 1, t + 1, rt - 1, t + 1);
    p.setPen(kDarkShadow);
    p.drawLine(l, b, rt, b);
    p.drawLine(rt, t, rt, b);
    p.setPen(kShadow);
    p.drawLine(l + 1, b - 1, rt - 1, b - 1);
    p.drawLine(rt - 1, t + 1, rt - 1, b - 1);
}

void QS_Button::DrawTheIcon(QPainter& p, bool hasCaption, const QRect& item, QRect& caption)
{
    const bool pressed = pressedLook();
    const QPixmap& pm =
        (pressed || m_bMouseOnButton) ? m_icon[0] : (m_icon[1].isNull() ? m_icon[0] : m_icon[1]);
    const QSize size = pm.deviceIndependentSize().toSize();
    const int w = size.width(), h = size.height();
    QRect img(QPoint(0, 0), size);
    // An icon without a caption is centred, whatever the alignment and margins say.
    if (!hasCaption) {
        img.moveCenter(item.center());
    } else {
        // The first three alignments take the icon's room from the caption. Overlap leaves the
        // caption the whole face, and the text is then drawn over the icon.
        switch (m_byAlign) {
        case ST_ALIGN_HORIZ:
            img.moveTo(item.left() + m_ptMargin.x() + 10, item.top() + (item.height() - h) / 2);
            caption.setLeft(caption.left() + w + m_ptMargin.x());
            break;
        case ST_ALIGN_VERT:
            img.moveTo(item.left() + (item.width() - w) / 2, item.top() + 2);
            caption.setTop(caption.top() + h);
            break;
        case ST_ALIGN_HORIZ_RIGHT:
            // The + 1 turns the last pixel into the outer edge. With a width of 100, a margin of
            // 13 and an icon of 32, the icon covers 55 to 86 and the caption 13 to 54.
            img.moveTo(item.right() + 1 - m_ptMargin.x() - w, item.top() + (item.height() - h) / 2);
            caption.setLeft(item.left() + m_ptMargin.x());
            caption.setRight(item.right() - w - m_ptMargin.x());
            break;
        default:
            img.moveTo(item.left() + m_ptMargin.x() + 10, item.top() + m_ptMargin.y() + 10);
            break;
        }
    }
    // A ticked box keeps the pressed look, so its contents would stay displaced; the shift is for
    // momentary presses. DrawTheText applies the same condition so that icon and caption move
    // together.
    if (pressed && !m_bIsCheckBox) img.translate(m_ptPressedOffset);
    if (!isEnabled()) {
        const QPixmap disabled = style()->generatedIconPixmap(QIcon::Disabled, pm, nullptr);
        p.drawPixmap(img.topLeft(), disabled);
    } else {
        p.drawPixmap(img.topLeft(), pm);
    }
}

void QS_Button::DrawTheText(QPainter& p, const QRect& captionIn)
{
    QRect caption = captionIn;
    if (pressedLook() && !m_bIsCheckBox) caption.translate(m_ptPressedOffset);
    p.setFont(m_font);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    if (!isEnabled()) {
        // The white copy, one pixel down and to the right, must come first: the grey text over it
        // leaves only a light rim, the engraved look.
        p.setPen(kHighlight);
        p.drawText(caption.translated(1, 1), flags, text());
        p.setPen(kShadow);
        p.drawText(caption, flags, text());
        return;
    }
    p.setPen(CurrentTextColor());
    p.drawText(caption, flags, text());
}

// ---------------------------------------------------------------------------------------------
// Messages

bool QS_Button::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::ApplicationPaletteChange:
    case QEvent::ThemeChange:
        // A system colour change: a preset's colours are lost.
        SetDefaultColors(TRUE);
        break;
    case QEvent::WindowDeactivate:
        // The pointer may still be over the button when its window loses activation, so the hover
        // is not left to a leave event.
        cancelHover();
        break;
    default:
        break;
    }
    return QPushButton::event(e);
}

void QS_Button::changeEvent(QEvent* e)
{
    // Qt sends this event also when a parent is disabled, as isEnabled() takes the parents into
    // account.
    if (e->type() == QEvent::EnabledChange && !isEnabled()) {
        cancelHover();
        // Disabled: the focus goes to the next control in the tab order, whether or not the
        // button had it. Not in a window still being set up: its first focus is the dialog's.
        QWidget* w = window();
        // The focus chain is a ring, so coming back to this button ends the search; if nothing
        // qualifies, no focus is moved here.
        for (QWidget* n = nextInFocusChain(); w->isVisible() && n && n != this; n = n->nextInFocusChain()) {
            // The chain can hold hidden or disabled widgets and ones the Tab key skips, and none
            // of these may receive the focus.
            if (n->window() == w && n->isEnabled() && n->isVisibleTo(w) &&
                (n->focusPolicy() & Qt::TabFocus)) {
                ui::FuocoDalProgramma(n);
                break;
            }
        }
    }
    QPushButton::changeEvent(e);
}

void QS_Button::enterEvent(QEnterEvent* e)
{
    // Hover only exists in the flat look.
    if (m_bIsFlat && (m_bAlwaysTrack || isActiveWindow())) {
        m_bMouseOnButton = TRUE;
        update();
    }
    QPushButton::enterEvent(e);
}

void QS_Button::leaveEvent(QEvent* e)
{
    cancelHover();
    QPushButton::leaveEvent(e);
}

void QS_Button::focusOutEvent(QFocusEvent* e)
{
    // The hover ends even if the pointer has not moved away; the next enter event can start it
    // again.
    cancelHover();
    QPushButton::focusOutEvent(e);
}

void QS_Button::cancelHover()
{
    // Several events end here, often with no hover to cancel, and must not cause a repaint each
    // time.
    if (!m_bMouseOnButton) return;
    m_bMouseOnButton = FALSE;
    if (m_bIsFlat) update();
}

void QS_Button::onClicked()
{
    // A button kept out of click focus (a command that must find a cell still being typed) stays so.
    if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
    // Check-box mode takes precedence: a link set on such a button is not opened.
    if (m_bIsCheckBox) {
        m_bTicked = !m_bTicked;
        update();
    } else if (!m_strLink.isEmpty()) {
        shell::Desktop::instance().openUrl(m_strLink);
    }
}

QSize QS_Button::sizeHint() const
{
    const QFontMetrics fm(m_font);
    // TextShowMnemonic leaves the ampersand of a shortcut out of the width, in keeping with how
    // DrawTheText shows it.
    const QSize textSize = text().isEmpty() ? QSize() : fm.size(Qt::TextShowMnemonic, text());
    const QSize icon = m_icon[0].isNull() ? QSize() : m_icon[0].deviceIndependentSize().toSize();
    QSize s;
    if (icon.isEmpty())
        s = QSize(textSize.width() + 2 * m_ptMargin.x(), textSize.height() + 14);
    else if (textSize.isEmpty())
        s = icon + QSize(14, 14);
    else if (m_byAlign == ST_ALIGN_VERT)
        s = QSize(qMax(icon.width(), textSize.width()) + 16, icon.height() + textSize.height() + 12);
    else
        s = QSize(icon.width() + textSize.width() + 3 * m_ptMargin.x() + 10,
                  qMax(icon.height(), textSize.height()) + 14);
    // An empty QSize() counts as -1 by -1, so a button with neither text nor icon reaches 25 by 13
    // at the default margins and is raised to 30 by 30 here. An icon of 32 alone gives 46 by 46;
    // beside a caption of 80 by 16 it gives 161 by 46, and above it 96 by 60.
    return s.expandedTo(QSize(30, 30));
}

QSize QS_Button::minimumSizeHint() const
{
    // The minimum equals the preferred size, so a layout does not squeeze the button below its
    // caption and icon.
    return sizeHint();
}
