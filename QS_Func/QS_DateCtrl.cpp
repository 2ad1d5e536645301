#include "QS_DateCtrl.h"

#include "GetColorByIndex.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/Messages.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

const QString kMask = QStringLiteral("__ /__ /__");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// Counts a user action for as long as it runs, so that only the user's changes are reported.
struct UserInput
{
    explicit UserInput(int& n) : m_n(n) { ++m_n; }
    ~UserInput() { --m_n; }
    int& m_n;
};

} // namespace

QS_DateCtrl::QS_DateCtrl(QWidget* parent)
    : QDateEdit(QDate::currentDate(), parent), m_crText(QColorFromRef(RGB(0, 0, 255)))
{
    setCalendarPopup(true);
    setDisplayFormat(kDateFormat);
    // The mask lies over the date text while the field is empty; the date underneath stays.
    m_pMask = new QLabel(kMask, lineEdit());
    m_pMask->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pMask->setAutoFillBackground(true);
    lineEdit()->installEventFilter(this);
    connect(this, &QDateEdit::dateChanged, this, &QS_DateCtrl::OnDateChanged);
    UpdateFormat();
    UpdateBackground();
}

void QS_DateCtrl::InitControl()
{
    UpdateFormat();
    // The drop-down calendar: blue title band, pale blue month area.
    if (QCalendarWidget* cal = calendarWidget()) {
        QPalette p = cal->palette();
        p.setColor(QPalette::Highlight, QColorFromRef(RGB(0, 0, 255)));
        p.setColor(QPalette::HighlightedText, Qt::white);
        p.setColor(QPalette::Base, QColorFromRef(RGB(176, 236, 240)));
        p.setColor(QPalette::AlternateBase, QColorFromRef(RGB(176, 236, 240)));
        cal->setPalette(p);
        cal->window()->installEventFilter(this);
    }
    m_bInit = true;
    m_nFocus = 0;
    UpdateBackground();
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
    if (QCalendarWidget* cal = calendarWidget())
        cal->setPalette(cal->palette()); // keep the calendar's own colours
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
    if (QCalendarWidget* cal = calendarWidget(); cal && m_bInit)
        m_bCalendarVisible = cal->window()->isVisible();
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
    } else if (calendarWidget() && watched == calendarWidget()->window()) {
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
    if (t.size() == 1 && (t.at(0).isDigit() || QStringLiteral("/.-").contains(t.at(0))))
        m_strDigitato += t;
    else if (!t.isEmpty() || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
             event->key() == Qt::Key_Left || event->key() == Qt::Key_Right || event->key() == Qt::Key_Home ||
             event->key() == Qt::Key_End || event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        m_strDigitato.clear();
    if (RifiutaDataImpossibile()) {
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

bool QS_DateCtrl::RifiutaDataImpossibile()
{
    // The picker itself would take such a day to another one without a word.
    static const QRegularExpression re(QStringLiteral("^(\\d{2})[/.-]?(\\d{2})[/.-]?(\\d{4})$"));
    const QRegularExpressionMatch m = re.match(m_strDigitato);
    if (!m.hasMatch()) return false;
    const int d = m.captured(1).toInt(), mo = m.captured(2).toInt(), y = m.captured(3).toInt();
    if (QDate(y, mo, d).isValid()) return false;
    m_strDigitato.clear();
    const QString digitata = QStringLiteral("%1/%2/%3").arg(m.captured(1), m.captured(2), m.captured(3));
    {
        // Put back as the user found it; the window hears of it when it heard of a change.
        const int utente = m_nUserInput;
        m_nUserInput = 0;
        setDate(m_dtPrima);
        m_nUserInput = utente;
        m_bDataImpostata = m_bImpostataPrima;
        UpdateFormat();
        if (m_bCambioRiferito) SendMessage(parentWidget(), WM_QS_DATECHANGE, WPARAM(GetDlgCtrlID(this)), 0);
        m_bCambioRiferito = false;
    }
    lineEdit()->selectAll();
    AfxMessageBox(QStringLiteral("La data %1 non esiste.\nResta la data di prima.").arg(digitata), MB_ICONEXCLAMATION);
    return true;
}

void QS_DateCtrl::wheelEvent(QWheelEvent* event)
{
    UserInput u(m_nUserInput);
    QDateEdit::wheelEvent(event);
}

void QS_DateCtrl::focusInEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::PopupFocusReason) {
        m_dtPrima = date();
        m_bImpostataPrima = m_bDataImpostata;
        m_bCambioRiferito = false;
        m_strDigitato.clear();
    }
    ++m_nFocus;
    QDateEdit::focusInEvent(event);
    UpdateBackground();
}

void QS_DateCtrl::focusOutEvent(QFocusEvent* event)
{
    // Leaving may complete a half-typed date.
    {
        UserInput u(m_nUserInput);
        QDateEdit::focusOutEvent(event);
        UpdateBackground();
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
