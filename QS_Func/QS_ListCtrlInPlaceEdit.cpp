#include "QS_ListCtrlInPlaceEdit.h"

#include "QS_Edit.h"
#include "QS_ListCtrl.h"
#include "platform/ui/Casella.h"
#include "platform/ui/Dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

QS_ListInPlaceEdit::QS_ListInPlaceEdit(QS_ListCtrl* list, int nItem, int nSubItem,
                                       const QString& allowedChars, const QString& restoreText)
    : QLineEdit(list->viewport()), m_nItem(nItem), m_nSubItem(nSubItem), m_strRestore(restoreText),
      m_strAllowed(allowedChars), m_pList(list)
{
    SetDlgCtrlID(this, 0);
    // The list's client area is painted in its own colour; the box keeps the desktop's.
    setPalette(QApplication::palette(this));
    setFrame(true);
    // A column with a number format holds a figure (quantity, price, discount, rate).
    m_bCifra = list->GetColumnFormat(nSubItem) >= -1;
    // A cell's box is a text box as any other: named by its column, with its stop.
    if (list->model()) setAccessibleName(list->model()->headerData(nSubItem, Qt::Horizontal).toString().trimmed());
    StopDellaCasella(this);
}

void QS_ListInPlaceEdit::EndEdit()
{
    if (m_bEnded) return;
    m_bEnded = true;
    if (m_pList) m_pList->EndLabelEditFrom(this, m_nItem, m_nSubItem, m_bCancelled ? m_strRestore : GetWindowText(this)); // a cell left as it was, whole
    // The focus goes back to the grid before the box hides: hidden, the box would pass it on to
    // the window's next box.
    if (hasFocus() && m_pList) m_pList->setFocus(Qt::OtherFocusReason);
    hide();
    deleteLater();
}

void QS_ListInPlaceEdit::Detach()
{
    m_bEnded = true;
    m_pList = nullptr;
}

bool QS_ListInPlaceEdit::HandleKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        break;
    default:
        return false;
    }
    QPointer<QS_ListCtrl> list = m_pList;
    if (qtKey == Qt::Key_Escape)
        m_bCancelled = TRUE;
    else if (list && !m_bEnded)
        list->FineSulTasto(qtKey); // the grid goes on to the next cell, which the next key opens
    EndEdit();
    if (list) list->setFocus(Qt::OtherFocusReason);
    return true;
}

BOOL QS_ListInPlaceEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || !hasFocus()) return FALSE;
    switch (int(pMsg->wParam)) {
    case VK_LEFT:
        return HandleKey(Qt::Key_Left);
    case VK_RIGHT:
        return HandleKey(Qt::Key_Right);
    case VK_UP:
        return HandleKey(Qt::Key_Up);
    case VK_DOWN:
        return HandleKey(Qt::Key_Down);
    case VK_RETURN:
        return HandleKey(Qt::Key_Return);
    case VK_TAB:
        // Tab goes on to the grid's next cell, not to the window's next box.
        if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return FALSE;
        return HandleKey(GetKeyState(VK_SHIFT) < 0 ? Qt::Key_Backtab : Qt::Key_Tab);
    case VK_ESCAPE:
        return HandleKey(Qt::Key_Escape);
    default:
        return FALSE;
    }
}

void QS_ListInPlaceEdit::keyPressEvent(QKeyEvent* event)
{
    if (HandleKey(event->key())) return;
    // The keypad's decimal key types the decimal comma in a figure ("." is a thousands point).
    if (m_bCifra && TastoDecimaleTastierino(event)) {
        if (m_strAllowed.isEmpty() || m_strAllowed.contains(QLatin1Char(',')))
            insert(QStringLiteral(","));
        else
            MessageBeep(MB_ICONWARNING);
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool bControl = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!m_strAllowed.isEmpty() && !bControl && !typed.isEmpty() && typed.at(0).isPrint()) {
        for (const QChar c : typed) {
            if (!m_strAllowed.contains(c)) {
                MessageBeep(MB_ICONWARNING);
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

void QS_ListInPlaceEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The double click that opened a figure selects the whole of it, as the single click does:
    // a word of it (the decimals) would be replaced by what is typed next.
    if (m_bCifra && event->button() == Qt::LeftButton) {
        selectAll();
        event->accept();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

void QS_ListInPlaceEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu or another popup of the box itself does not end the edit, nor does a message
    // that takes the window's activation for a while (what a paste left out): the focus comes
    // back to the cell once it is answered, and one paste gives one message.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) EndEdit();
}

void QS_ListInPlaceEdit::MessageBeep(UINT)
{
    QApplication::beep();
}
