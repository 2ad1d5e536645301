/*
 * Draws a static text from members holding its colours, brush, angle and blink phase, and turns a
 * click or Enter into a message to the parent or an opened link. The setters write those members,
 * or Qt's own font and frame, and return the label for chaining; paintEvent reads them at the next
 * repaint. The link setters store a target and a kind, which OnClick uses only when m_bNotify is
 * false. Gaining the focus replaces the text colour and brush, so the earlier ones are saved first
 * and put back when it leaves.
 */
#include "QS_Label.h"

#include "GetColorByIndex.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LarghezzaTesto.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QUrl>

namespace {

COLORREF toRef(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

constexpr COLORREF kLinkColor = RGB(0, 0, 255);
constexpr COLORREF kFocusBk = RGB(49, 106, 197);

// Only web pages may be opened from a record's fields.
bool isWebScheme(const QString& scheme)
{
    return scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
           scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

// The scheme the text names, or an empty text when it names none ("www.x.it", "host:8080/a").
QString schemeOf(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(.*)$"),
                                       QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression port(QStringLiteral("^\\d+(/.*)?$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const int sep = text.indexOf(QLatin1String("://"));
    if (sep >= 0) return text.left(sep); // an odd scheme is refused as any other
    const QRegularExpressionMatch m = re.match(text);
    // "host:8080/a" also matches as a scheme "host" followed by "8080/a"; digits up to the end or
    // a slash mark a port, so no scheme is reported. "mailto:x" fails the port test and gives
    // "mailto".
    if (!m.hasMatch() || port.match(m.captured(2)).hasMatch()) return QString();
    return m.captured(1);
}

} // namespace

QS_Label::QS_Label(QWidget* parent) : QS_Label(QString(), parent) {}

QS_Label::QS_Label(const QString& text, QWidget* parent)
    : QLabel(text, parent), m_crText(toRef(palette().color(QPalette::WindowText))),
      m_crBkDefault(RGB(176, 236, 240)), m_crHilite(RGB(255, 255, 255)), m_brush(RGB(176, 236, 240))
{
    // Enter on a focused label reaches PreTranslateMessage through the application's key filter.
    KeyFilter::ensureInstalled();
    // QLabel would otherwise guess the format and measure a text such as "<b>x</b>" as markup,
    // while paintEvent draws its characters as they stand.
    setTextFormat(Qt::PlainText);
}

void QS_Label::Redraw()
{
    update();
}

QS_Label& QS_Label::SetBkColor(COLORREF cr, COLORREF crEnd, BOOL bGradient)
{
    m_crBk = cr;
    m_crBkEnd = crEnd;
    m_bGradient = bGradient != FALSE;
    // A gradient leaves the brush empty: there is no single colour to hide blinking text in, so
    // paintEvent falls back to the palette's button colour.
    if (m_bGradient)
        m_brush.reset();
    else
        m_brush = cr;
    Redraw();
    return *this;
}

QS_Label& QS_Label::SetTextColor(COLORREF cr)
{
    m_crText = cr;
    Redraw();
    return *this;
}

QS_Label& QS_Label::SetText(const QString& text)
{
    ::SetWindowText(this, text);
    Redraw();
    return *this;
}

QS_Label& QS_Label::SetFontBold(BOOL bBold)
{
    // Starts from the current font and changes one property, so chained font setters add up
    // instead of undoing each other.
    QFont f = font();
    f.setWeight(bBold ? QFont::Bold : QFont::Normal);
    return SetFont(f);
}

QS_Label& QS_Label::SetFontName(const QString& face, BYTE)
{
    // The character set has no meaning for Unicode text.
    QFont f = font();
    f.setFamily(face.left(31));
    return SetFont(f);
}

QS_Label& QS_Label::SetFontUnderline(BOOL bSet)
{
    QFont f = font();
    f.setUnderline(bSet != FALSE);
    return SetFont(f);
}

QS_Label& QS_Label::SetFontItalic(BOOL bSet)
{
    QFont f = font();
    f.setItalic(bSet != FALSE);
    return SetFont(f);
}

QS_Label& QS_Label::SetFontSize(int nSize)
{
    QFont f = font();
    // In points, and above zero: Qt rejects other sizes and keeps the old one.
    f.setPointSize(nSize);
    return SetFont(f);
}

QS_Label& QS_Label::SetSunken(BOOL bSet)
{
    setFrameStyle(bSet ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    Redraw();
    return *this;
}

// Shares the one frame style with SetSunken: the later call wins, and FALSE here removes a sunken
// edge as well.
QS_Label& QS_Label::SetBorder(BOOL bSet)
{
    setFrameStyle(bSet ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    Redraw();
    return *this;
}

QS_Label& QS_Label::SetTransparent(BOOL bSet)
{
    m_bTransparent = bSet != FALSE;
    Redraw();
    return *this;
}

QS_Label& QS_Label::FlashText(BOOL bActivate)
{
    m_timer.stop();
    if (bActivate) {
        // Phase false is the hidden half, and each tick of 500 ms flips it, so a full blink takes
        // one second.
        m_bBlinkPhase = false;
        m_timer.start(500, this);
        m_nBlinkMode = 1;
    } else {
        m_nBlinkMode = 0;
    }
    return *this;
}

QS_Label& QS_Label::FlashBackground(BOOL bActivate)
{
    m_timer.stop();
    if (bActivate) {
        m_bBlinkPhase = false;
        m_timer.start(500, this);
        m_nBlinkMode = 2;
    }
    return *this;
}

QS_Label& QS_Label::SetLinkCursor(const QCursor* pCursor)
{
    if (pCursor)
        setCursor(*pCursor);
    else
        unsetCursor();
    return *this;
}

QS_Label& QS_Label::SetText3D(BOOL bSet, int nType)
{
    m_bText3D = bSet != FALSE;
    m_nType3D = nType;
    Redraw();
    return *this;
}

QS_Label& QS_Label::SetRotationAngle(int nAngle, BOOL bRotation)
{
    m_nAngle = nAngle;
    m_bRotation = bRotation != FALSE;
    Redraw();
    return *this;
}

QS_Label& QS_Label::Set3DHiliteColor(COLORREF cr)
{
    m_crHilite = cr;
    Redraw();
    return *this;
}

QS_Label& QS_Label::SetFont(const QFont& font)
{
    setFont(font);
    Redraw();
    return *this;
}

QS_Label& QS_Label::SetLink(int nType, BOOL bNotify)
{
    // Shifts the caller's 0 to 3 onto the enum's 1 to 4, so 2 gives LinkSkypeCall (3). Anything
    // else, such as the -1 of NoLink, gives LinkNone; LinkFile cannot be reached from here.
    m_nLink = nType >= 0 && nType <= 3 ? nType + 1 : LinkNone;
    m_bNotify = bNotify != FALSE;
    m_bNotifyStyle = m_nLink != LinkNone;
    return *this;
}

void QS_Label::NoLink()
{
    // The previous target stays in m_strLink; it is the kind LinkNone that keeps OnClick from
    // opening it.
    SetLink(-1, m_bNotify);
    SetTextColor(RGB(0, 0, 0));
    SetFontUnderline(FALSE);
}

void QS_Label::LinkLook()
{
    SetTextColor(kLinkColor);
    SetFontUnderline(TRUE);
}

QS_Label& QS_Label::SetMailLink(const QString& address)
{
    if (address.size() < 6) {
        NoLink();
        return *this;
    }
    m_strLink = address;
    SetLink(1, FALSE);
    LinkLook();
    return *this;
}

QS_Label& QS_Label::SetUrlLink(const QString& address)
{
    if (address.size() < 4) {
        NoLink();
        return *this;
    }
    int i = 0;
    while (i < address.size() && address.at(i) == QLatin1Char(' '))
        ++i;
    m_strLink = address.mid(i);
    SetLink(0, FALSE);
    LinkLook();
    return *this;
}

QS_Label& QS_Label::SetFileLink(const QString& path)
{
    if (path.isEmpty()) {
        NoLink();
        return *this;
    }
    m_strLink = path;
    // Must come before the next two lines: with -1 it clears the kind and the click flag, which
    // they then set for a file. It also turns notification off, so that a click opens the path.
    SetLink(-1, FALSE);
    m_nLink = LinkFile;
    m_bNotifyStyle = true;
    LinkLook();
    return *this;
}

QS_Label& QS_Label::SetPhoneLink(const QString& number, int nType)
{
    if (nType == 0 || nType == 3) {
        // International Italian form: 02/1234567 becomes +39021234567.
        QString n = number;
        const int slash = n.indexOf(QLatin1Char('/'));
        if (slash >= 0) n.remove(slash, 1);
        m_strLink = QStringLiteral("+39") + n;
    } else {
        m_strLink = number;
    }
    // Measured on the number as given: the "+39" prefix alone would make an empty field three
    // characters long and let it through as a link.
    if (number.size() < 3) {
        NoLink();
        return *this;
    }
    if (nType == 0 || nType == 1)
        SetLink(2, FALSE);
    else if (nType == 3)
        SetLink(3, FALSE);
    else
        m_bNotify = false;
    LinkLook();
    return *this;
}

BOOL QS_Label::PreTranslateMessage(MSG* pMsg)
{
    // Enter does not look at m_bNotifyStyle as the mouse does, so a focused label without a link
    // still notifies its parent while m_bNotify is true, its initial value.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_RETURN) && hasFocus()) {
        OnClick();
        return TRUE;
    }
    return FALSE;
}

void QS_Label::mousePressEvent(QMouseEvent* event)
{
    // A label with no link kind leaves the click to QLabel. SetLink raises the flag for notifying
    // links too, so their clicks reach OnClick.
    if (!m_bNotifyStyle || event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    OnClick();
    QLabel::mousePressEvent(event);
}

void QS_Label::OnClick()
{
    if (m_bNotify) {
        // Lives on the stack: the pointer sent to the parent is good only until this method
        // returns, so a handler must copy what it wants to keep.
        NMHDR hdr;
        hdr.hwndFrom = this;
        hdr.idFrom = UINT(GetDlgCtrlID(this));
        hdr.code = NM_QS_LABELCLICK;
        SendMessage(parentWidget(), WM_NOTIFY, WPARAM(hdr.idFrom), LPARAM(&hdr));
        return;
    }
    switch (m_nLink) {
    case LinkWeb:
        // SetUrlLink checks the length before dropping leading spaces, so a field of five spaces
        // arrives here with an empty target, and the click does nothing.
        if (!m_strLink.isEmpty()) OpenWebLink(m_strLink);
        break;
    case LinkMail: {
        QS_Mail mail;
        mail.m_strTo = m_strLink;
        mail.Send(this);
        break;
    }
    case LinkFile:
        shell::Desktop::instance().openPath(m_strLink);
        break;
    case LinkSkypeCall:
        OpenSkype(QStringLiteral("call"));
        break;
    case LinkSkypeSms:
        OpenSkype(QStringLiteral("sms"));
        break;
    default:
        break;
    }
}

void QS_Label::OpenWebLink(const QString& target)
{
    // A record's field may hold anything: only web pages are opened, never a file or a program.
    QString text = target.trimmed();
    const QString scheme = schemeOf(text);
    if (scheme.isEmpty()) text.prepend(QStringLiteral("http://"));
    const QUrl url(text, QUrl::TolerantMode);
    if (!scheme.isEmpty() && !isWebScheme(scheme)) {
        AfxMessageBox(QStringLiteral("Collegamento non aperto: sono ammessi solo indirizzi web http:// e "
                                     "https://.\n%1")
                          .arg(target),
                      MB_ICONWARNING);
        return;
    }
    if (!url.isValid() || url.host().isEmpty()) {
        AfxMessageBox(QStringLiteral("Indirizzo web non valido:\n%1").arg(target), MB_ICONWARNING);
        return;
    }
    shell::Desktop::instance().openUrl(url.toString(QUrl::FullyEncoded));
}

void QS_Label::OpenSkype(const QString& action)
{
    // Only '+' and digits make a number; anything else in the field is left out.
    QString number;
    for (QChar c : m_strLink)
        if (c == QLatin1Char('+') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) number += c;
    // A field without digits may still leave a lone "+", which is no number either.
    if (number.isEmpty() || number == QLatin1String("+")) {
        AfxMessageBox(QStringLiteral("Numero di telefono non valido:\n%1").arg(m_strLink), MB_ICONWARNING);
        return;
    }
    // The "+" is exempt from encoding, or it would go out as "%2B". A stored "+39021234567" with
    // action "call" gives "skype:+39021234567?call".
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(number, "+"));
    shell::Desktop::instance().openUrl(QStringLiteral("skype:") + encoded + QLatin1Char('?') + action);
}

void QS_Label::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    m_crSavedText = m_crText;
    // m_crBk starts at 0, read here as no background set; the constructor's default colour is then
    // what returns when the focus leaves.
    m_crSavedBk = m_crBk != 0 ? m_crBk : m_crBkDefault;
    m_crText = RGB(255, 255, 255);
    m_bGradient = false;
    m_brush = kFocusBk;
    Redraw();
}

void QS_Label::focusOutEvent(QFocusEvent* event)
{
    QLabel::focusOutEvent(event);
    m_crText = m_crSavedText;
    m_bGradient = false;
    m_brush = m_crSavedBk;
    Redraw();
}

void QS_Label::timerEvent(QTimerEvent* event)
{
    // Only the blink timer flips the phase; timers of the base class are passed on to it.
    if (event->timerId() != m_timer.timerId()) {
        QLabel::timerEvent(event);
        return;
    }
    m_bBlinkPhase = !m_bBlinkPhase;
    Redraw();
}

QSize QS_Label::sizeHint() const
{
    return ui::LarghezzaDelTesto(this, QLabel::sizeHint(), false);
}

QSize QS_Label::minimumSizeHint() const
{
    return ui::LarghezzaDelTesto(this, QLabel::minimumSizeHint(), true);
}

// QLabel's own painting is not called, so background, text and frame are all drawn here, in that
// order.
void QS_Label::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect rc = contentsRect();
    const QString text = this->text();
    const QColor face = palette().color(QPalette::Button);

    if (!m_bTransparent) {
        if (m_bGradient) {
            // Horizontal bands from the start colour towards the end colour, in 1/256 steps.
            const int width = rc.width();
            // At most 100 bands and at least one, which keeps the divisions below from dividing by
            // zero in a label without width.
            const int bands = std::max(1, std::min(100, width));
            const int bandWidth = width / bands;
            const int r0 = GetRValue(m_crBk), g0 = GetGValue(m_crBk), b0 = GetBValue(m_crBk);
            // Scaled by 256 to keep fractions in integers: from 0 to 255 over 100 bands the step
            // is 652, and band 99 gets 652 * 99 / 256 = 252, just short of the end colour.
            const int dr = (GetRValue(m_crBkEnd) - r0) * 256 / bands;
            const int dg = (GetGValue(m_crBkEnd) - g0) * 256 / bands;
            const int db = (GetBValue(m_crBkEnd) - b0) * 256 / bands;
            for (int i = 0; i < bands; ++i) {
                QRect band(rc.left() + i * bandWidth, rc.top(), bandWidth, rc.height());
                // The integer division leaves pixels over: a width of 250 gives 100 bands of 2,
                // and the last one stretches over the remaining 50.
                if (i == bands - 1) band.setRight(rc.right());
                p.fillRect(band, QColor(r0 + dr * i / 256, g0 + dg * i / 256, b0 + db * i / 256));
            }
        } else {
            p.fillRect(rc, m_brush ? QColorFromRef(*m_brush) : face);
        }
    }

    QColor textColor = QColorFromRef(m_crText);
    if (m_nBlinkMode == 1 && !m_bBlinkPhase)
        textColor = m_brush ? QColorFromRef(*m_brush) : face; // hidden in the background
    p.setFont(font());
    p.setPen(textColor);

    if (m_bRotation) {
        p.translate(rc.center());
        // Qt turns clockwise for positive angles, so the minus makes m_nAngle counter-clockwise.
        // The origin is the label's centre, with the text's baseline running through it.
        p.rotate(-m_nAngle);
        const int w = p.fontMetrics().horizontalAdvance(text);
        p.drawText(QPoint(-w / 2, 0), text);
    } else {
        int flags = int(alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask));
        const bool left = !(alignment() & (Qt::AlignHCenter | Qt::AlignRight));
        // Centred and right-aligned texts wrap at the label's width; a left-aligned one does so
        // only when word wrap is on.
        if (!left || wordWrap()) flags |= Qt::TextWordWrap;
        if (text.contains(QLatin1Char('\t'))) flags |= Qt::TextExpandTabs;
        p.drawText(rc, flags, text);
        // The highlight is a second pass over the text, one pixel up and left for type 0, down and
        // right otherwise. Rotated text does not get it.
        if (m_bText3D) {
            p.setPen(QColorFromRef(m_crHilite));
            p.drawText(rc.translated(m_nType3D ? QPoint(1, 1) : QPoint(-1, -1)), flags, text);
        }
    }
    // Undoes the rotation, or the frame would be drawn turned and shifted with the text.
    p.resetTransform();
    drawFrame(&p);
}
