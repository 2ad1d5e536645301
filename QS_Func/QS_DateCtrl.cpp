#include "QS_DateCtrl.h"

#include "app/DataDigitata.h"

#include "GetColorByIndex.h"
#include "platform/dao/Dao.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/Casella.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PoliticaCasella.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

const QString kMask = QStringLiteral("__ /__ /__");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
// The stop of a date box: the length of its date, what is typed or pasted beyond it is refused.
const int kStopData = int(kDateFormat.size());

// A key that only modifies the next one.
bool EModificatore(int k)
{
    switch (k) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

// Counts a user action for as long as it runs, so that only the user's changes are reported.
struct UserInput
{
    explicit UserInput(int& n) : m_n(n) { ++m_n; }
    ~UserInput() { --m_n; }
    int& m_n;
};

} // namespace

QS_DateCtrl::QS_DateCtrl(QWidget* parent)
    : QDateEdit(COleDateTime::GetCurrentTime().toQDateTime().date(), parent), m_crText(QColorFromRef(RGB(0, 0, 255)))
{
    setCalendarPopup(true);
    setDisplayFormat(kDateFormat);
    // The arrows, the wheel and the calendar stay within the years a date is stored in.
    setDateRange(QDate(kPrimoAnnoData, 1, 1), QDate(kUltimoAnnoData, 12, 31));
    // The mask lies over the date text while the field is empty; the date underneath stays.
    m_pMask = new QLabel(kMask, lineEdit());
    m_pMask->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pMask->setAutoFillBackground(true);
    lineEdit()->installEventFilter(this);
    ui::PoliticaCasella(this);
    connect(this, &QDateEdit::dateChanged, this, &QS_DateCtrl::OnDateChanged);
    UpdateFormat();
    UpdateBackground();
}

void QS_DateCtrl::InitControl()
{
    UpdateFormat();
    m_bInit = true;
    m_nFocus = 0;
    UpdateBackground();
}

void QS_DateCtrl::PreparaCalendario()
{
    // Made when the user may open it (the field entered or pressed), not with every window
    // that shows a date: building a month view costs a window's opening several milliseconds.
    if (m_pCalendario) return;
    m_pCalendario = calendarWidget();
    if (!m_pCalendario) return;
    // The drop-down calendar: blue title band, pale blue month area.
    QPalette p = m_pCalendario->palette();
    p.setColor(QPalette::Highlight, QColorFromRef(RGB(0, 0, 255)));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Base, QColorFromRef(RGB(176, 236, 240)));
    p.setColor(QPalette::AlternateBase, QColorFromRef(RGB(176, 236, 240)));
    m_pCalendario->setPalette(p);
    // Month and day names in Italian, weeks from Monday, whatever the desktop's language.
    m_pCalendario->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    m_pCalendario->window()->installEventFilter(this);
    // A date typed while the calendar is open is read as the box reads it: the calendar's own
    // editing would make a day it cannot show into its first day (14/09/1752).
    m_pCalendario->setDateEditEnabled(false);
    m_pVistaCalendario = m_pCalendario->findChild<QAbstractItemView*>();
    if (m_pVistaCalendario) m_pVistaCalendario->installEventFilter(this);
}

bool QS_DateCtrl::DigitaCarattere(const QString& t)
{
    if (t.size() != 1 || !(t.at(0).isDigit() || QStringLiteral("/.-").contains(t.at(0)))) return false;
    if (!m_bDigitando) {
        m_bDigitando = true;
        m_strDigitato.clear();
    }
    if (m_strDigitato.size() < kStopData)
        m_strDigitato += t;
    else
        DigitatoOltreLoStop(this, kStopData, t);
    MostraDigitato();
    return true;
}

bool QS_DateCtrl::DigitatoNelCalendario(QKeyEvent* event)
{
    const QString t = event->text();
    const int k = event->key();
    const bool bComando = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (EModificatore(k) || bComando || isReadOnly()) return false;
    if (DigitaCarattere(t)) return true;
    if (!m_bDigitando) return false;
    switch (k) {
    case Qt::Key_Backspace:
        m_strDigitato.chop(1);
        MostraDigitato();
        return true;
    case Qt::Key_Delete:
        m_strDigitato.clear();
        MostraDigitato();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The typed date, not the day the calendar shows: the calendar closes without a pick.
        UserInput u(m_nUserInput);
        m_bCalendarVisible = false;
        m_pCalendario->window()->hide();
        setFocus(Qt::PopupFocusReason);
        ConcludiDigitazione();
        return true;
    }
    case Qt::Key_Escape:
        // Nothing typed is taken; the calendar closes as usual.
        m_bDigitando = false;
        m_strDigitato.clear();
        MostraData();
        return false;
    default:
        if (!t.isEmpty() && t.at(0).isPrint()) {
            QApplication::beep(); // a letter is no part of a date
            return true;
        }
        return false;
    }
}

void QS_DateCtrl::UpdateFormat()
{
    m_pMask->setVisible(m_bDataImpostata == 0);
    PlaceMask();
    update();
}

QString QS_DateCtrl::DisplayedText() const
{
    return m_bDataImpostata ? lineEdit()->text() : kMask;
}

QColor QS_DateCtrl::CurrentBkColor() const
{
    return m_colori.Corrente(this, isReadOnly());
}

void QS_DateCtrl::UpdateBackground()
{
    QS_EditColori::Applica(this, CurrentBkColor(), true);
    if (m_pCalendario) m_pCalendario->setPalette(m_pCalendario->palette()); // keep the calendar's own colours
}

void QS_DateCtrl::PlaceMask()
{
    // Same place and font as the date text of the line edit.
    QLineEdit* le = lineEdit();
    const QMargins m = le->textMargins();
    m_pMask->setFont(le->font());
    m_pMask->setGeometry(le->rect().adjusted(2 + m.left(), 0, -m.right(), 0));
    m_pMask->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void QS_DateCtrl::DateSetByUser()
{
    m_bCambioRiferito = true;
    m_bDataImpostata = 1;
    UpdateFormat();
    SendMessage(parentWidget(), WM_QS_DATECHANGE, WPARAM(GetDlgCtrlID(this)), 0);
}

void QS_DateCtrl::OnDateChanged()
{
    if (m_pCalendario && m_bInit) m_bCalendarVisible = m_pCalendario->window()->isVisible();
    // A pick in the open calendar is reported when the calendar closes.
    if (m_nUserInput > 0 && !m_bCalendarVisible) DateSetByUser();
}

void QS_DateCtrl::OnCalendarShown()
{
    m_bCalendarVisible = true;
}

void QS_DateCtrl::OnCalendarClosed()
{
    if (m_bCalendarVisible) {
        m_bCalendarVisible = false;
        // A day picked with the mouse after some digits were typed: the pick counts.
        if (m_bDigitando) {
            m_bDigitando = false;
            m_strDigitato.clear();
            MostraData();
        }
        DateSetByUser();
    }
}

bool QS_DateCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
            PlaceMask();
        else if (event->type() == QEvent::PaletteChange)
            m_pMask->setPalette(lineEdit()->palette());
        else if (event->type() == QEvent::MouseButtonPress && m_bDigitando)
            return true; // the caret stays at the end of the date being typed
        else if (event->type() == QEvent::MouseButtonRelease &&
                 static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                 QApplication::clipboard()->supportsSelection()) {
            // The X selection pasted by the middle button is a pasted date as any other.
            Incolla(QApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
    } else if (m_pVistaCalendario && watched == m_pVistaCalendario) {
        if (event->type() == QEvent::KeyPress && DigitatoNelCalendario(static_cast<QKeyEvent*>(event))) return true;
    } else if (m_pCalendario && watched == m_pCalendario->window()) {
        if (event->type() == QEvent::Show)
            OnCalendarShown();
        else if (event->type() == QEvent::Hide)
            OnCalendarClosed();
    }
    return QDateEdit::eventFilter(watched, event);
}

void QS_DateCtrl::keyPressEvent(QKeyEvent* event)
{
    UserInput u(m_nUserInput);
    const QString t = event->text();
    const bool bComando = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int k = event->key();
    // Shift, AltGr and the other modifiers alone type nothing: "/" is Shift+7 on an Italian
    // keyboard, and the date being typed goes on.
    if (EModificatore(k)) {
        if (m_bDigitando) {
            event->accept();
            return;
        }
        QDateEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        Incolla(QApplication::clipboard()->text());
        return;
    }
    // The picker's own editing goes part by part ("/" jumps, a click picks the part): a typed
    // date is taken whole instead.
    if (!bComando && !isReadOnly() && DigitaCarattere(t)) {
        event->accept();
        // A whole year that makes no day (31/02/2026), or a year the archive cannot keep, is
        // refused at once.
        if (DataDigitataCompleta(m_strDigitato)) {
            const EsitoDataDigitata e = LeggiDataDigitata(m_strDigitato);
            if (e == EsitoDataDigitata::Inesistente || e == EsitoDataDigitata::FuoriAnni) ConcludiDigitazione();
        }
        return;
    }
    if (!bComando && !isReadOnly() && (k == Qt::Key_Backspace || k == Qt::Key_Delete)) {
        if (!m_bDigitando) {
            // Deleting starts the date over.
            m_bDigitando = true;
            m_strDigitato.clear();
        } else if (k == Qt::Key_Backspace) {
            m_strDigitato.chop(1);
        } else {
            m_strDigitato.clear();
        }
        MostraDigitato();
        event->accept();
        return;
    }
    if (m_bDigitando) {
        if (!t.isEmpty() && t.at(0).isPrint() && !bComando) {
            QApplication::beep(); // a letter is no part of a date
            event->accept();
            return;
        }
        ConcludiDigitazione();
    }
    QDateEdit::keyPressEvent(event);
}

void QS_DateCtrl::mousePressEvent(QMouseEvent* event)
{
    // The calendar button or the arrows while a date is typed: the typed date first.
    ConcludiDigitazione();
    PreparaCalendario();
    QDateEdit::mousePressEvent(event);
}

bool QS_DateCtrl::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

void QS_DateCtrl::MostraDigitato()
{
    m_pMask->setVisible(false);
    QLineEdit* le = lineEdit();
    const QSignalBlocker b(le); // the picker must not read the half-typed text part by part
    le->setText(m_strDigitato);
    le->setCursorPosition(int(m_strDigitato.size()));
}

void QS_DateCtrl::MostraData()
{
    QLineEdit* le = lineEdit();
    {
        const QSignalBlocker b(le);
        le->setText(textFromDateTime(dateTime()));
    }
    UpdateFormat();
}

bool QS_DateCtrl::ConcludiDigitazione()
{
    if (!m_bDigitando) return true;
    m_bDigitando = false;
    const QString digitato = m_strDigitato;
    m_strDigitato.clear();
    QDate d;
    QString mostrata;
    // The day alone, or day and month, take the rest from the date the box shows (an empty
    // box shows none).
    switch (LeggiDataDigitata(digitato, &d, &mostrata, m_bDataImpostata ? date() : QDate())) {
    case EsitoDataDigitata::Vuota:
        MostraData();
        break;
    case EsitoDataDigitata::Valida: {
        UserInput u(m_nUserInput);
        if (d != date()) {
            setDate(d); // reported as the user's change
        } else if (!m_bDataImpostata) {
            DateSetByUser(); // the date underneath, typed into the empty field
        }
        MostraData();
        break;
    }
    case EsitoDataDigitata::Inesistente:
        RifiutaDigitato(QStringLiteral("La data %1 non esiste.\nResta la data di prima.").arg(mostrata));
        return false;
    case EsitoDataDigitata::FuoriAnni:
        RifiutaDigitato(QStringLiteral("La data %1 non si può registrare: l'anno va dal %2 al %3.\n"
                                       "Resta la data di prima.")
                            .arg(mostrata)
                            .arg(kPrimoAnnoData)
                            .arg(kUltimoAnnoData));
        return false;
    case EsitoDataDigitata::Illeggibile:
        RifiutaDigitato(QStringLiteral("La data \"%1\" non si legge: scriverla come 05/03/2025 o 05/03/25.\n"
                                       "Resta la data di prima.")
                            .arg(TestoCitato(digitato)));
        return false;
    }
    return true;
}

void QS_DateCtrl::Incolla(const QString& incollato)
{
    if (isReadOnly() || !isEnabled()) return;
    // A pasted date is read as a typed one: the picker's own paste would drop a text that is
    // not in its exact form ("5/3/2026") without a word.
    const QString testo = incollato.trimmed();
    if (testo.isEmpty()) return;
    UserInput u(m_nUserInput);
    // What was being typed gives way to the paste.
    m_bDigitando = false;
    m_strDigitato.clear();
    if (testo.size() > kStopData) {
        RifiutaDigitato(QStringLiteral("ATTENZIONE! \n\"%1\" contiene una data di al massimo %2 caratteri: il testo "
                                       "incollato ne ha %3 (\"%4\").\nResta la data di prima.")
                            .arg(NomeCasella(this))
                            .arg(kStopData)
                            .arg(QLocale(QLocale::Italian).toString(testo.size()), TestoCitato(testo)));
        return;
    }
    m_bDigitando = true;
    m_strDigitato = testo;
    ConcludiDigitazione();
}

void QS_DateCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    // The line's own menu, its "Incolla" reading the date as the keys do.
    QPointer<QMenu> menu = lineEdit()->createStandardContextMenu();
    if (!menu) return;
    for (QAction* a : menu->actions()) {
        // Named by Qt, or shown with the paste keys after its text.
        if (a->objectName() != QLatin1String("edit-paste") &&
            !a->text().endsWith(QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
            continue;
        a->disconnect();
        a->setEnabled(!isReadOnly() && !QApplication::clipboard()->text().trimmed().isEmpty());
        connect(a, &QAction::triggered, this, [this] { Incolla(QApplication::clipboard()->text()); });
    }
    menu->exec(event->globalPos());
    delete menu;
    event->accept();
}

void QS_DateCtrl::RifiutaDigitato(const QString& messaggio)
{
    MostraData();
    if (hasFocus()) lineEdit()->selectAll();
    AfxMessageBox(messaggio, MB_ICONEXCLAMATION);
}

void QS_DateCtrl::wheelEvent(QWheelEvent* event)
{
    ConcludiDigitazione();
    UserInput u(m_nUserInput);
    QDateEdit::wheelEvent(event);
}

void QS_DateCtrl::focusInEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::PopupFocusReason) m_bCambioRiferito = false;
    ++m_nFocus;
    PreparaCalendario(); // the keyboard can open it from here on
    QDateEdit::focusInEvent(event);
    UpdateBackground();
}

void QS_DateCtrl::focusOutEvent(QFocusEvent* event)
{
    // Leaving takes the date typed (the calendar opening is no leaving).
    const bool bRifiutato = event->reason() != Qt::PopupFocusReason && !ConcludiDigitazione();
    // Leaving may complete a half-typed date.
    {
        UserInput u(m_nUserInput);
        QDateEdit::focusOutEvent(event);
        UpdateBackground();
    }
    // A date refused as the user moved on (Tab, a click on another box): back into the field,
    // its text selected, so that the next date typed lands here and replaces it. A button
    // pressed runs its own checks.
    const Qt::FocusReason r = event->reason();
    if (bRifiutato && isVisible() && isEnabled() &&
        (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason ||
         (r == Qt::MouseFocusReason && !qobject_cast<QAbstractButton*>(QApplication::focusWidget())))) {
        setFocus(Qt::OtherFocusReason);
        lineEdit()->selectAll();
        return;
    }
    // Opening the drop-down calendar, or another window taking the activation (a box, the
    // window closing), is no leaving of the field.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason ||
        m_bCalendarVisible || !isVisible())
        return;
    NMHDR hdr;
    hdr.hwndFrom = this;
    hdr.idFrom = UINT(GetDlgCtrlID(this));
    hdr.code = NM_KILLFOCUS;
    SendMessage(parentWidget(), WM_NOTIFY, WPARAM(hdr.idFrom), LPARAM(&hdr));
}

void QS_DateCtrl::changeEvent(QEvent* event)
{
    QDateEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ReadOnlyChange) UpdateBackground();
}

void QS_DateCtrl::showEvent(QShowEvent* event)
{
    if (!m_bInit) InitControl();
    QDateEdit::showEvent(event);
}

void QS_DateCtrl::paintEvent(QPaintEvent* event)
{
    if (!m_bInit) InitControl();
    QDateEdit::paintEvent(event);
}

void QS_DateCtrl::resizeEvent(QResizeEvent* event)
{
    QDateEdit::resizeEvent(event);
    PlaceMask();
}

void DDX_Data(CDataExchange* pDX, int nIDC, COleDateTime& data)
{
    auto* d = pDX->m_pDlgWnd->GetDlgItemAs<QS_DateCtrl>(nIDC);
    if (!d) return;
    if (pDX->m_bSaveAndValidate) {
        if (d->m_bDataImpostata)
            data = COleDateTime(QDateTime(d->date(), QTime(0, 0)));
        else
            data.SetStatus(COleDateTime::null);
        return;
    }
    d->m_bDataImpostata = data.GetStatus() == COleDateTime::valid ? 1 : 0;
    if (d->m_bDataImpostata) d->setDate(data.toQDateTime().date());
    d->UpdateFormat();
}
