#include "QS_Edit.h"

#include "GetColorByIndex.h"
#include "app/NumberText.h"
#include "app/NumeroCasella.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/Dialog.h"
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

bool ControllaCaselleNumeri(QWidget* pFinestra, bool bAncheScritte)
{
    if (!pFinestra) return true;
    for (QS_Edit* e : pFinestra->findChildren<QS_Edit*>()) {
        if (e->isReadOnly() || !e->isEnabled() || !e->isVisibleTo(pFinestra)) continue;
        const QString rifiuto = bAncheScritte ? e->RifiutoDelTipo() : e->Rifiuto();
        if (rifiuto.isEmpty()) continue;
        g_bRifiuto = true;
        QPointer<QS_Edit> guardia(e);
        AfxMessageBox(rifiuto, MB_OK | MB_ICONWARNING);
        g_bRifiuto = false;
        if (guardia) {
            e->setFocus(Qt::OtherFocusReason);
            e->SelezionaDopoRifiuto();
        }
        return false;
    }
    return true;
}

QS_Edit::QS_Edit(QWidget* parent) : QLineEdit(parent), m_crText(QColorFromRef(RGB(0, 0, 255)))
{
    // Typed characters reach PreTranslateMessage through the application's key filter.
    KeyFilter::ensureInstalled();
    UpdateBackground();
    // The figure as the window writes it, taken before the box puts it in its own form; any other
    // change forgets it.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& scritto) {
        if (m_bFormattazione) return;
        const auto* dlg = dynamic_cast<const CDialog*>(window());
        m_strCaricata = !m_bToccata && dlg && dlg->InScrittura() ? scritto : QString();
    });
    // A figure the program writes into a box of money (a stored discount) is shown at the cent.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (m_nDecimali >= 0 && m_nMode == ModeNumber && !hasFocus() && !m_bDigitazione) FormatNumberText();
    });
    connect(this, &QLineEdit::textEdited, this, [this] {
        m_bModificata = true;
        m_bToccata = true;
    });
    // What the window writes (and the box's own form of it) is the written figure until the
    // clerk first changes the box; any other change is the clerk's.
    connect(this, &QLineEdit::textChanged, this, [this] {
        const auto* dlg = dynamic_cast<const CDialog*>(window());
        if (m_bFormattazione || (dlg && dlg->InScrittura())) {
            if (!m_bToccata) m_strScritta = text();
        } else {
            m_bToccata = true;
        }
    });
    // The first click into a text the clerk has not changed selects it whole.
    SelezioneAlClic(this);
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
    m_bFormattazione = true;
    setText(t);
    m_bFormattazione = false;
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

QString QS_Edit::Rifiuto() const
{
    return CifraScritta() ? QString() : RifiutoDelTipo();
}

QString QS_Edit::RifiutoDelTipo() const
{
    if (!IsNumberBox()) return QString();
    return RifiutoCasella(m_tipo, text(), NomeCasella(this));
}

bool QS_Edit::CifraScritta() const
{
    return text() == m_strScritta;
}

bool QS_Edit::NumberText(QString* pText) const
{
    if (!IsNumberBox()) return false;
    if (!RifiutoCasella(m_tipo, text(), QString()).isEmpty()) {
        // A stored figure the kind would refuse goes back as it came, at its own decimals (a
        // stored text that is no number, as it is).
        if (CifraScritta()) {
            if (!LeggiNumeroCasella(text(), pText) && pText) *pText = text();
            return true;
        }
        // A refused text counts as nothing: the box refuses it when left or saved.
        if (pText) pText->clear();
        return false;
    }
    if (m_tipo == TipoNumero::Intero) return LeggiInteroCasella(text(), pText);
    // Left untouched (every change so far the window's), the figure goes back as the window wrote
    // it, with all its decimals.
    if (!m_bToccata && !m_strCaricata.isEmpty() && m_strCaricata != text() && LeggiNumeroCasella(m_strCaricata, pText))
        return true;
    LeggiNumeroCasella(text(), pText);
    // Money is kept at the cent it is shown at, also while the box is still being typed in.
    QString db;
    if (pText && m_nDecimali >= 0 && TypedNumberToDb(text(), &db) && !db.isEmpty()) *pText = FormatNumber(db, m_nDecimali);
    return true;
}

void QS_Edit::SelezionaDopoRifiuto()
{
    // What the clerk now types replaces the refused text; a click selects it too.
    m_bModificata = false;
    ::SelezionaDopoRifiuto(this);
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
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        m_bModificata = false;
    // Put our own look at the coming focus loss ahead of the dialog's, so that the dialog's
    // kill-focus handler already reads the reformatted number, and never reads a refused one.
    installEventFilter(this);
    UpdateBackground();
    update();
}

bool QS_Edit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::FocusOut) {
        // Refused: the focus is back here, and the window's own handler of the focus loss does not
        // run on the refused text.
        if (RifiutaUscendo(static_cast<QFocusEvent*>(event)->reason())) return true;
        FormatNumberText();
    }
    return QLineEdit::eventFilter(watched, event);
}

bool QS_Edit::RifiutaUscendo(Qt::FocusReason reason)
{
    // Only a move the user made; a button pressed with the mouse runs its own checks (OK refuses
    // the text, Cancel loses nothing and must not be held up).
    if (g_bRifiuto || !IsNumberBox() || isReadOnly() || !isEnabled()) return false;
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason &&
        reason != Qt::ShortcutFocusReason)
        return false;
    if (reason == Qt::MouseFocusReason && qobject_cast<QAbstractButton*>(QApplication::focusWidget())) return false;
    const QString rifiuto = Rifiuto();
    if (rifiuto.isEmpty()) return false;
    g_bRifiuto = true;
    QPointer<QS_Edit> self(this);
    AfxMessageBox(rifiuto, MB_OK | MB_ICONWARNING);
    g_bRifiuto = false;
    if (!self) return true;
    setFocus(Qt::OtherFocusReason);
    SelezionaDopoRifiuto();
    return true;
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

void QS_Edit::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bDoppioSeleziona) {
        m_bDoppioSeleziona = false;
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void QS_Edit::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click into a figure still unchanged keeps it whole, as its first click selected
    // it: a word of it ("1" of "1.234,56") would let the typed digits join the rest.
    if (event->button() == Qt::LeftButton && IsNumberBox() && !m_bModificata && !isReadOnly()) {
        m_bDoppioSeleziona = true;
        selectAll();
        event->accept();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

void QS_Edit::focusOutEvent(QFocusEvent* event)
{
    m_bDoppioSeleziona = false;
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
