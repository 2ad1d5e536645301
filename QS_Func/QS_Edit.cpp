#include "QS_Edit.h"

#include "GetColorByIndex.h"
#include "app/NumberText.h"
#include "app/NumeroCasella.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/KeyFilter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace {

constexpr QChar kBackspace = QChar(0x08);
constexpr UINT kTab = 0x09;
constexpr UINT kReturn = 0x0D;
constexpr UINT kPaste = 0x16;
constexpr UINT kEscape = 0x1B;
constexpr UINT kSelectAll = 0x01;

// A refusal is on screen: the focus it moves raises no other refusal.
bool g_bRifiuto = false;

} // namespace

bool TastoDecimaleTastierino(const QKeyEvent* event)
{
    return (event->modifiers() & Qt::KeypadModifier) &&
           (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma) &&
           !event->text().isEmpty();
}

bool ControllaCaselleNumeri(QWidget* pFinestra)
{
    if (!pFinestra) return true;
    for (QS_Edit* e : pFinestra->findChildren<QS_Edit*>()) {
        if (!e->IsNumberBox() || e->isReadOnly() || !e->isEnabled() || !e->isVisibleTo(pFinestra)) continue;
        if (e->NumberText(nullptr) || e->text().trimmed().isEmpty()) continue;
        g_bRifiuto = true;
        AfxMessageBox(e->MessaggioRifiuto(), MB_OK | MB_ICONWARNING);
        e->setFocus(Qt::OtherFocusReason);
        e->selectAll();
        g_bRifiuto = false;
        return false;
    }
    return true;
}

QS_Edit::QS_Edit(QWidget* parent) : QLineEdit(parent), m_crText(QColorFromRef(RGB(0, 0, 255)))
{
    // Typed characters reach PreTranslateMessage through the application's key filter.
    KeyFilter::ensureInstalled();
    UpdateBackground();
    // A figure the program writes into a box of money (a stored discount) is shown at the cent.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (m_nDecimali >= 0 && m_nMode == ModeNumber && !hasFocus() && !m_bDigitazione) FormatNumberText();
    });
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
    // Read as typed ("1.250" is a thousand and more), so that the shown form keeps the value.
    QString db;
    if (!TypedNumberToDb(t, &db)) return TRUE;
    t = FormatNumber(db, m_nDecimali);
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

QString QS_Edit::MessaggioRifiuto() const
{
    // A whole-number box shows a whole number as its example, whatever was typed ("1e5", "2,5").
    if (m_bIntero) return MessaggioNonIntero(text(), NomeCasella(this));
    return MessaggioNonNumero(text(), NomeCasella(this));
}

bool QS_Edit::NumberText(QString* pText) const
{
    if (!IsNumberBox()) return false;
    if (m_bIntero) {
        if (LeggiInteroCasella(text(), pText)) return true;
        if (pText) *pText = text();
        return false;
    }
    if (LeggiNumeroCasella(text(), pText)) {
        // Money is kept at the cent it is shown at, also while the box is still being typed in.
        QString db;
        if (pText && m_nDecimali >= 0 && TypedNumberToDb(text(), &db) && !db.isEmpty())
            *pText = FormatNumber(db, m_nDecimali);
        return true;
    }
    // Not a number (yet): the box refuses it when left or saved; meanwhile the figures computed
    // as it is typed read it without the double-comma warning at every key.
    if (pText) {
        *pText = text();
        const qsizetype prima = pText->indexOf(QLatin1Char(','));
        for (qsizetype i = pText->size() - 1; i > prima && prima >= 0; --i)
            if (pText->at(i) == QLatin1Char(',')) pText->remove(i, 1);
    }
    return false;
}

bool QS_Edit::IsRefused(QChar ch) const
{
    // A number box takes every character: a figure holding one its set leaves out ("1e5", "3,2"
    // where only digits are let in) is refused whole, naming the box, when it is left or saved,
    // never changed silently into another figure.
    if (IsNumberBox()) return false;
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
    // Entered by a mouse press, a number box selects its whole figure as Tab does, so that what
    // is typed replaces it instead of running into it; a later press places the caret.
    m_bPressioneSeleziona = event->reason() == Qt::MouseFocusReason && IsNumberBox() && !isReadOnly();
    if (m_bPressioneSeleziona) selectAll();
    // Put our own look at the coming focus loss ahead of the dialog's, so that the dialog's
    // kill-focus handler already reads the reformatted number.
    installEventFilter(this);
    UpdateBackground();
    update();
}

bool QS_Edit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::FocusOut) {
        FormatNumberText();
        RifiutaSeNonNumero(static_cast<QFocusEvent*>(event)->reason());
    }
    return QLineEdit::eventFilter(watched, event);
}

void QS_Edit::RifiutaSeNonNumero(Qt::FocusReason reason)
{
    // Only a move the user made; a button pressed with the mouse runs its own checks (OK refuses
    // the text, Cancel loses nothing and must not be held up).
    if (g_bRifiuto || !IsNumberBox() || isReadOnly() || !isEnabled()) return;
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason &&
        reason != Qt::ShortcutFocusReason)
        return;
    if (reason == Qt::MouseFocusReason && qobject_cast<QAbstractButton*>(QApplication::focusWidget())) return;
    if (text().trimmed().isEmpty() || NumberText(nullptr)) return;
    g_bRifiuto = true;
    QPointer<QS_Edit> self(this);
    AfxMessageBox(MessaggioRifiuto(), MB_OK | MB_ICONWARNING);
    if (self) {
        setFocus(Qt::OtherFocusReason);
        selectAll();
        // The focus loss under way would clear the selection once this returns.
        m_bRiseleziona = true;
    }
    g_bRifiuto = false;
}

void QS_Edit::keyPressEvent(QKeyEvent* event)
{
    // The keypad's decimal key types the decimal comma in a figure, whatever the keyboard's
    // layout makes of it ("." would be read as a thousands point).
    if (IsNumberBox() && !isReadOnly() && TastoDecimaleTastierino(event)) {
        m_bDigitazione = true;
        insert(QStringLiteral(","));
        m_bDigitazione = false;
        event->accept();
        return;
    }
    // A key typed is the user's text, never a figure the program wrote.
    m_bDigitazione = true;
    QLineEdit::keyPressEvent(event);
    m_bDigitazione = false;
}

void QS_Edit::mousePressEvent(QMouseEvent* event)
{
    if (m_bPressioneSeleziona && event->button() == Qt::LeftButton) {
        selectAll();
        event->accept();
        return;
    }
    m_bPressioneSeleziona = false;
    QLineEdit::mousePressEvent(event);
}

void QS_Edit::mouseMoveEvent(QMouseEvent* event)
{
    // The press that selected the figure drags no selection of its own.
    if (m_bPressioneSeleziona) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void QS_Edit::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bPressioneSeleziona) {
        m_bPressioneSeleziona = false;
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void QS_Edit::focusOutEvent(QFocusEvent* event)
{
    m_bPressioneSeleziona = false;
    QLineEdit::focusOutEvent(event);
    // Refused and given the focus back: the figure stays selected, so the correction replaces it.
    if (m_bRiseleziona) {
        m_bRiseleziona = false;
        if (hasFocus()) {
            selectAll();
            return;
        }
    }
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
    // Ctrl+A selects the whole text, whatever the character filter.
    if (ch == kSelectAll && GetKeyState(VK_CONTROL) < 0) {
        selectAll();
        return TRUE;
    }
    // Paste is let through even where the filter would refuse the key.
    if ((ch == '-' && GetKeyState(VK_SHIFT) < 0) || (ch == kPaste && GetKeyState(VK_CONTROL) < 0)) {
        IncollaNellaCasella(this);
        return TRUE;
    }
    if (IsRefused(QChar(char16_t(ch)))) {
        m_chRifiutato = QChar(char16_t(ch));
        MessageBeep(MB_ICONWARNING);
        return TRUE;
    }
    return FALSE;
}

void QS_Edit::MessageBeep(UINT)
{
    QApplication::beep();
    // A character typed and left out is said, naming the box: a number or code never loses a
    // character unseen.
    if (!m_chRifiutato.isPrint()) return;
    QString insieme;
    for (QChar c : m_strAllowed)
        if (!insieme.contains(c)) insieme += c;
    const QString nome = NomeCasella(this);
    AfxMessageBox(m_bAllowed && !m_strAllowed.isEmpty()
                      ? QStringLiteral("ATTENZIONE! \n\"%1\" accetta solo i caratteri %2: \"%3\" non è stato inserito.")
                            .arg(nome, insieme, m_chRifiutato)
                      : QStringLiteral("ATTENZIONE! \n\"%1\" non accetta il carattere \"%2\": non è stato inserito.")
                            .arg(nome, m_chRifiutato),
                  MB_OK | MB_ICONWARNING);
}
