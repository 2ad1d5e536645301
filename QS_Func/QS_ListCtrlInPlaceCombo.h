// The drop-down list that QS_ListCtrl opens over a cell with the choices its dialog gives.
// Choosing, closing the drop-down, Enter, Tab or an arrow key ends the edit; Escape ends it with
// the text it started from. What is typed is searched as in every list (platform/ui/
// RicercaLista.h): a column typed into (codes, names) takes the entry its beginning finds.
#pragma once

#include "platform/shell/WinTypes.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RicercaLista.h"

#include <QComboBox>
#include <QPointer>
#include <QRect>
#include <QStringList>

class QS_ListCtrl;

class QS_ListInPlaceCombo : public QComboBox, public PreTranslateTarget
{
    Q_OBJECT

public:
    QS_ListInPlaceCombo(QS_ListCtrl* list, int nItem, int nSubItem, const QStringList& choices, bool bSorted,
                        const QString& restoreText);

    // Selects the first choice that begins with the text, ignoring case; -1 when none does
    // (an empty text begins none).
    int SelectString(const QString& prefix);
    // What the choice gives the list: a "name|identity" choice whole, any other its text.
    QString Scelta() const;
    // Sends the end-of-edit record to the list (once) and closes the box.
    void EndEdit();
    // The list goes away: close without reporting.
    void Detach();
    // Its edit has ended (the box may still be on its way out): a key for it is for the cell
    // after it.
    bool Finito() const { return m_bEnded; }

    // Typing into a column typed into: the text typed heads the list, chosen, and the choices it
    // does not begin are hidden (special entries, which begin with a blank, stay). The typing
    // goes on at its end.
    void ImpostaDigitato(const QString& digitato);
    // Selects the typed text whole (Ctrl+A does the same): the next character typed replaces
    // it, Backspace or Delete clears it. Nothing when nothing is typed.
    void SelezionaDigitato();
    bool DigitatoSelezionato() const { return m_bSelezionato; }
    // A key typed into the box or its drop-down while it takes typed text: true when taken.
    bool DigitaTasto(QKeyEvent* event);

    void hidePopup() override;
    // Enter, Escape, Left and Right end the edit before the dialog sees them.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nItem = -1;
    int m_nSubItem = -1;
    BOOL m_bCancelled = FALSE;
    QString m_strRestore;
    QStringList m_listChoices;
    // The box with its drop-down part, as the list placed it.
    QRect m_rcBox;
    // Set by the list for a column typed into, whose typed text is searched (SetColumnComboNomi).
    bool m_bNomi = false;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // The typed text selected is drawn so.
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Ends the edit (on the key `tasto`, which the grid goes on from; 0: no key) and gives the
    // focus back to the list.
    void EndAndReturnFocus(int tasto = 0);
    // The typed text, with the place where the next key types (Home and End move it);
    // `bDigitato` when a key changed it (not the dialog giving it back).
    void CambiaDigitato(const QString& digitato, int nCursore, bool bDigitato = true);
    // Takes the choice as Enter does, and ends the edit on the key `tasto`.
    void Prendi(int tasto);
    bool RigaNascosta(int nRiga) const;
    // The entry the typed text finds, highlighted, the others that do not begin with it hidden;
    // a text that finds nothing keeps the last entry found, and says so.
    void CercaNome(bool bDigitato);
    // The entry found highlighted in the open list (the typed text when none).
    void Evidenzia();
    // What the column takes when the edit ends on the typed text (see SetColumnComboNomi).
    void Risolvi();
    // A list that takes no typed text: the entry typing finds is the choice.
    bool CercaVoce(QKeyEvent* event);
    // Tab takes the choice as Enter does.
    bool event(QEvent* event) override;

    QPointer<QS_ListCtrl> m_pList;
    bool m_bEnded = false;
    // The drop-down closed on a choice and the edit's end is queued behind it.
    bool m_bFineInSospeso = false;
    QString m_strDigitato;
    int m_nCursore = 0;
    bool m_bRigaDigitata = false; // the typed text is the first item
    bool m_bNavigato = false;     // a choice reached with the arrow keys since the last key typed
    bool m_bSelezionato = false;  // the typed text is selected whole
    int m_nTrovata = -1;          // the entry the typed text found last
    QString m_strTrovato;         // and the text that found it
    ui::RicercaDigitata m_ricerca; // a list that takes no typed text: its search
};
