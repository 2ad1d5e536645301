#include "QS_Edit.h"

#include "GetColorByIndex.h"
#include "app/NumberText.h"
#include "platform/ui/KeyFilter.h"

#include <QApplication>
#include <QFocusEvent>

namespace {

constexpr QChar kBackspace = QChar(0x08);
constexpr UINT kTab = 0x09;
constexpr UINT kReturn = 0x0D;
constexpr UINT kPaste = 0x16;
constexpr UINT kEscape = 0x1B;

} // namespace

QS_Edit::QS_Edit(QWidget* parent) : QLineEdit(parent), m_crText(QColorFromRef(RGB(0, 0, 255)))
{
    // Typed characters reach PreTranslateMessage through the application's key filter.
    KeyFilter::ensureInstalled();
    UpdateBackground();
}

void QS_Edit::SetReadOnly(BOOL b)
{
    if (!b) m_colori.crNormal = QColorFromRef(RGB(255, 255, 255));
    setReadOnly(b != FALSE);
    UpdateBackground();
    repaint();
}

void QS_Edit::SetAllowedChars(const char* chars)
{
    m_bAllowed = chars != nullptr;
    m_strAllowed = chars ? QString::fromUtf8(chars) : QString();
}

void QS_Edit::SetForbiddenChars(const char* chars)
{
    m_bForbidden = chars != nullptr;
    m_strForbidden = chars ? QString::fromUtf8(chars) : QString();
}

BOOL QS_Edit::FormatNumberText()
{
    if (m_nMode != ModeNumber) return TRUE;
    QString t = text();
    if (t == m_strLastFormatted) return TRUE;
    t = FormatNumber(t, -1);
    m_strLastFormatted = t;
    setText(t);
    return TRUE;
}

void QS_Edit::SetTextColor(COLORREF cr)
{
    // Kept for callers that ask; the text is drawn in the system colour.
    m_crText = QColorFromRef(cr);
    UpdateBackground();
    repaint();
}

void QS_Edit::SetBkColor(COLORREF cr)
{
    m_colori.crNormal = QColorFromRef(cr);
    UpdateBackground();
    repaint();
}

void QS_Edit::SetToolTipText(const QString& text, BOOL bActivate)
{
    m_strToolTip = text;
    ActivateToolTip(bActivate);
}

void QS_Edit::ActivateToolTip(BOOL bActivate)
{
    m_bToolTipActive = bActivate != FALSE;
    setToolTip(m_bToolTipActive ? m_strToolTip : QString());
}

void QS_Edit::DragAcceptFiles(BOOL bAccept)
{
    setAcceptDrops(bAccept != FALSE);
}

QString QS_Edit::StripText(const QString& text) const
{
    QString out;
    for (QChar ch : text)
        if (!IsRefused(ch)) out += ch;
    return out;
}

bool QS_Edit::IsRefused(QChar ch) const
{
    if (m_bAllowed && !m_strAllowed.isEmpty()) return ch != kBackspace && !m_strAllowed.contains(ch);
    if (m_bForbidden && !m_strForbidden.isEmpty()) return m_strForbidden.contains(ch);
    return false;
}

QColor QS_Edit::CurrentBkColor() const
{
    return m_colori.Corrente(this, isReadOnly());
}

void QS_Edit::UpdateBackground()
{
    QS_EditColori::Applica(this, CurrentBkColor(), true);
}

void QS_Edit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Put our own look at the coming focus loss ahead of the dialog's, so that the dialog's
    // kill-focus handler already reads the reformatted number.
    installEventFilter(this);
    UpdateBackground();
    update();
}

bool QS_Edit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::FocusOut) FormatNumberText();
    return QLineEdit::eventFilter(watched, event);
}

void QS_Edit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    FormatNumberText();
    UpdateBackground();
    update();
}

void QS_Edit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ReadOnlyChange) UpdateBackground();
}

BOOL QS_Edit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_CHAR) return FALSE;
    const UINT ch = UINT(pMsg->wParam);
    // Tab, Esc and Enter belong to the dialog (they move the focus, cancel, press the default
    // button); a single-line box never takes Enter, a box that wants it inserts the line break.
    if (ch == kTab || ch == kEscape || ch == kReturn) return FALSE;
    // Paste is let through even where the filter would refuse the key.
    if ((ch == '-' && GetKeyState(VK_SHIFT) < 0) || (ch == kPaste && GetKeyState(VK_CONTROL) < 0)) {
        paste();
        return TRUE;
    }
    if (IsRefused(QChar(char16_t(ch)))) {
        MessageBeep(MB_ICONWARNING);
        return TRUE;
    }
    return FALSE;
}

void QS_Edit::MessageBeep(UINT)
{
    QApplication::beep();
}
