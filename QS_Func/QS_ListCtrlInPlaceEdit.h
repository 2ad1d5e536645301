// The edit box that QS_ListCtrl opens over a cell: an optional set of allowed characters,
// the arrow keys and Enter end the edit, Escape ends it with the text it started from.
#pragma once

#include "platform/shell/WinTypes.h"
#include "platform/ui/Messages.h"

#include <QLineEdit>
#include <QPointer>

class QS_ListCtrl;

class QS_ListInPlaceEdit : public QLineEdit, public PreTranslateTarget
{
    Q_OBJECT

public:
    QS_ListInPlaceEdit(QS_ListCtrl* list, int nItem, int nSubItem, const QString& allowedChars,
                       const QString& restoreText);

    // Sends the end-of-edit record to the list (once) and closes the box.
    void EndEdit();
    // The list goes away: close without reporting.
    void Detach();
    // Its edit has ended (the box may still be on its way out).
    bool Finito() const { return m_bEnded; }

    // Arrows, Enter, Tab and Escape end the edit before the dialog sees them.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A key typed on the grid that opened the box: typed into it, over the text selected.
    void Digitato(QKeyEvent* event) { keyPressEvent(event); }

    int m_nItem = -1;
    int m_nSubItem = -1;
    BOOL m_bCancelled = FALSE;
    QString m_strRestore;
    QString m_strAllowed;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The warning sound of a refused character.
    virtual void MessageBeep(UINT type);

private:
    // Ends the edit on a key: Escape keeps the old text; the focus goes back to the list.
    bool HandleKey(int qtKey);

    QPointer<QS_ListCtrl> m_pList;
    bool m_bEnded = false;
    // The cell holds a figure.
    bool m_bCifra = false;
};
