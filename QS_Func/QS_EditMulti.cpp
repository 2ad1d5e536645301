#include "QS_EditMulti.h"

#include "GetColorByIndex.h"

QS_EditMulti::QS_EditMulti(QWidget* parent)
    : QPlainTextEdit(parent), m_crFocus(QColorFromRef(RGB(255, 255, 0))),
      m_crNormal(QColorFromRef(RGB(255, 255, 150))), m_crReadOnly(QColorFromRef(RGB(255, 240, 240)))
{
    setTabChangesFocus(true);
    UpdateBackground();
}

void QS_EditMulti::SetReadOnly(BOOL b)
{
    if (!b) m_crNormal = QColorFromRef(RGB(255, 255, 255));
    setReadOnly(b != FALSE);
    UpdateBackground();
}

void QS_EditMulti::SetBkColor(COLORREF cr)
{
    m_crNormal = QColorFromRef(cr);
    UpdateBackground();
}

QColor QS_EditMulti::CurrentBkColor() const
{
    if (hasFocus() && isEnabled() && !isReadOnly()) return m_crFocus;
    if (isReadOnly()) return m_crReadOnly;
    return m_crNormal;
}

void QS_EditMulti::UpdateBackground()
{
    const QColor c = CurrentBkColor();
    QPalette p = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, c);
    setPalette(p);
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
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ReadOnlyChange) UpdateBackground();
}
