/*
 * Keeps a multi-line box's background in step with its state: focus, enabled and read-only changes
 * each let Qt update the widget first, then UpdateBackground asks m_colori for the colour and puts
 * it in the palette.
 */
#include "QS_EditMulti.h"

QS_EditMulti::QS_EditMulti(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    UpdateBackground();
}

void QS_EditMulti::SetReadOnly(BOOL b)
{
    if (!b) m_colori.crNormal = QColorFromRef(RGB(255, 255, 255));
    setReadOnly(b != FALSE);
    UpdateBackground();
}

void QS_EditMulti::SetBkColor(COLORREF cr)
{
    m_colori.crNormal = QColorFromRef(cr);
    UpdateBackground();
}

QColor QS_EditMulti::CurrentBkColor() const
{
    return m_colori.Corrente(this, isReadOnly());
}

void QS_EditMulti::UpdateBackground()
{
    QS_EditColori::Applica(this, CurrentBkColor(), false);
    viewport()->update();
}

void QS_EditMulti::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    UpdateBackground();
}

void QS_EditMulti::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    UpdateBackground();
}

void QS_EditMulti::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    // Setting the palette raises a change event too; answering only these two types keeps
    // UpdateBackground from calling itself.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ReadOnlyChange) UpdateBackground();
}
