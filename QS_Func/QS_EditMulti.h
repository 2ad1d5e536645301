// Multi-line form of QS_Edit (notes, descriptions, mail texts): the same backgrounds by state,
// Enter makes a new line, Tab moves to the next control.
#pragma once

#include "QS_EditColori.h"
#include "platform/shell/WinTypes.h"

#include <QColor>
#include <QPlainTextEdit>

class QS_EditMulti : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit QS_EditMulti(QWidget* parent = nullptr);

    // TRUE: read-only on the pale pink background; FALSE: editable on white.
    void SetReadOnly(BOOL b);
    void SetBkColor(COLORREF cr);

    // The colour the background is painted in right now.
    QColor CurrentBkColor() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateBackground();

    QS_EditColori m_colori;
};
