// The record editor every single-record window shares: the identities its opener hands over
// (new, copy, modify), what the window loaded (the close question compares it with what the
// window holds), the OK sequence (checks, insert with the new identity read back, or update), the
// close question and the keys. A window keeps its own fields, checks and statements and gives them through the
// virtual hooks below.
#pragma once

#include "platform/dao/Dao.h"
#include "platform/ui/Dialog.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QS_ComboBox;
class QS_ListCtrl;

// Style preset and icon of a push button of the program's forms (QS_Button presets).
void ImpostaBottone(QWidget* pButton, int nPreset, int nIcon);
// The frame buttons OK, help and Cancel (ids IDOK, ID_HELP, IDCANCEL): icons and tooltips.
void ImpostaCornice(CDialog* pDlg);
// Tooltips of the dialog's controls by id.
void ImpostaTooltip(CDialog* pDlg, std::initializer_list<std::pair<int, QString>> tips);
// The program-wide question box: TRUE when answered OK.
bool ChiediConferma(const QString& strTesto);
// The program-wide notice (no OK button).
void MostraAvviso(const QString& strTesto);
// The close question of the editors: 1 save and close, 7 close without saving, 2 stay.
int ChiediChiusura(const QString& strTesto);
// A combo box list kept in alphabetical order: the index where `text` goes.
int IndiceOrdinato(const QComboBox* pCombo, const QString& text);
// Adds `text` to a sorted combo box list; returns its index.
int AggiungiOrdinato(QComboBox* pCombo, const QString& text);
// Adds every text where AggiungiOrdinato, called for each in turn, would put it, with one sort and
// one insertion per gap between the items already there, so a list of n names costs n log n.
// Returns each text's final index, in the order of `testi`.
std::vector<int> AggiungiOrdinati(QComboBox* pCombo, const QStringList& testi);
// AggiungiOrdinati, each item carrying in column 1 the text of `colonna1` at its text's place (an
// identity) from the moment it is added, so a long list is not rewritten item by item afterwards.
std::vector<int> AggiungiOrdinati(QS_ComboBox* pCombo, const QStringList& testi, const QStringList& colonna1);
// Enter: the focus moves to the next control unless the focused one takes Enter itself (a
// multi-line edit). TRUE when the key was used.
BOOL InvioAlCampoSuccessivo(CDialog* pDlg, MSG* pMsg);
// TRUE when the key message is the key-down of `vk` (F10 arrives as a system key-down).
bool IsTasto(const MSG* pMsg, int vk);

// One column of an editor's record: the column as the statements name it and the member that
// holds its text. A column with no member is computed: `valoreSql` gives its SQL value at a save
// and `letto` receives its text at a load (a category kept by name, stored by identity), and
// `testo` its text as a list row shows it (Campo). A date column names its date member instead
// (ColonnaData).
struct ColonnaRecord
{
    QString strColonna;             // "NOME", "[NOTE]"
    QString* pMembro = nullptr;
    int nTipo = 0;                  // the member's text into SQL as PrepareStrToDb kind (0 text, 1 number)
    std::function<QString()> valoreSql = {};
    std::function<void(const QString&)> letto = {};
    std::function<QString()> testo = {};
    COleDateTime* pData = nullptr;
};

// A date column kept in a date member: written "%d/%m/%y" as a date or NULL without one, read
// back as the stored date, shown as "dd/mm/yy" ("" without one).
ColonnaRecord ColonnaData(const QString& strColonna, COleDateTime* pData);

class EditorBase : public CDialog
{
public:
    explicit EditorBase(QWidget* pParent = nullptr);

    QString m_strTitolo;   // appended to the caption
    QString m_strID;       // record to edit; "" or "0" new; after an insert the new identity
    QString m_strIDCarica; // record to load (alone: the template of a new record)

    // Whether the window holds other than what it loaded or last saved: a box, a check box, a
    // list's choice or a row of a grid that edits. The close question asks exactly then, and the
    // commands that need the record stored first ask it too.
    bool Modificato() const;
    // The window holds what is stored (after the load, after a save): what Modificato compares
    // with from now on.
    void RecordInVista();

    // OK sequence: checks, then insert or update; IDOK only after the statement succeeded.
    void OnBnClickedOk();
    // The close question (Cancel button, Esc, close box, Enter on Cancel).
    void OnBnClickedCancel();
    // Ends a cell edit still open in the window's grids (and takes a date still being typed),
    // through the same checks as Enter, before a save, print or mail: false when that commit had
    // to speak (a refused or corrected value), so that the command does not run on what the user
    // has not seen yet.
    bool ConcludiCelle();

protected:
    // ---- What each editor gives ----
    // Checks of the OK sequence in their order; false after the first message (focus moved).
    virtual bool Controlla() { return true; }
    // Loads the record of `strID` into the members.
    virtual void Carica(const QString& strID) { Q_UNUSED(strID); }
    // Statements: 0 done, -1 after the warning box.
    virtual int DBInserisci() { return -1; }
    virtual int DBAggiorna() { return -1; }
    // The identity of the record just inserted, "-1" when none could be read.
    virtual QString DBUltimoID() { return QStringLiteral("-1"); }
    // Fills after the form is on screen (timer 6).
    virtual void RiempiDopoApertura() {}
    // Trims the record's name before a save.
    virtual void PreparaSalvataggio() {}
    // The save of the OK sequence, after the checks: 0 done (the dialog then ends with IDOK),
    // -1 keeps the editor open. The default inserts a new record (its identity read back) or
    // updates the one being edited; an editor whose record is more than one row gives its own.
    virtual int SalvaRecord();
    // The record's table and its columns in the statements' order, for the editors whose record
    // is one row: the load, insert, update and identity read-back below are built from them.
    virtual QString TabellaRecord() const { return QString(); }
    virtual std::vector<ColonnaRecord> ColonneRecord() { return {}; }
    // A row of another table that the saved record claims (a note a purchase invoice lists, the
    // invoice a payment or a credit note is for, the progress row a new invoice line bills): its
    // table, its identity and how the box names it. Each must still be there when the record is
    // written, or the save would store less than the window showed.
    struct Richiamo
    {
        QString strTabella;
        QString strID;
        QString strCosa; // "fattura N° 12"
    };
    virtual std::vector<Richiamo> Richiami() { return {}; }
    // Looks for every row Richiami names, inside the save's transaction: one gone (another program
    // deleted it since it was chosen) throws CDaoException DAOERR_RECORD_DELETED naming it.
    void ControllaRichiami();

public:
    // The text of a column of the edited record ("" for one the editor does not keep): the
    // archive copies an edited record back into its list row through it. An editor answers
    // here too for a field its list shows but its row keeps elsewhere (a client's name).
    virtual QString Campo(const QString& strColonna);

protected:
    // Campo's text of the field named strColonna among `campi` (a member as it is, a date as
    // "dd/mm/yy", a computed field by its `testo`); none when no field has that name. For an
    // editor whose fields are no column table, or which lists more than its table keeps.
    static std::optional<QString> TestoCampo(const std::vector<ColonnaRecord>& campi, const QString& strColonna);

    // ---- Statements from the column table ----
    // The row of `strID` into the members (one read of every column): 1 read, 0 no such row,
    // -1 after the warning box.
    int CaricaDaTabella(const QString& strID);
    // INSERT and UPDATE of every column; 0 done, -1 after the warning box.
    int InserisciInTabella();
    int AggiornaInTabella();
    // The statements themselves, for a save that runs more than one in a transaction.
    QString SqlInserimento();
    QString SqlAggiornamento();
    // TRUE while the column table is read for the UPDATE: a column the update leaves as stored
    // (a date not given) is left out of the table then.
    bool InAggiornamento() const { return m_bInAggiornamento; }
    // The identity of the row the last insert made, "-1" after the box
    // "Errore nel inserimento <strTitolo>" when there is none.
    QString UltimoIDInTabella(const QString& strTitolo);

    // ---- Shared steps ----
    // Loads the record to edit or the template, clears m_strIDCarica of a copy.
    void ApriRecord();
    // The fill timer, 100 ms after opening.
    void AvviaTimerRiempimento();
    // These boxes (or grids) hold what is stored: a command wrote them itself, the rest of the
    // window as it was.
    void CaselleMemorizzate(std::initializer_list<int> ids);
    // The rows of a grid of the window that are the record's, each as one text: every row of a
    // grid that edits (a document gives the rows its save writes); none of a list that only shows.
    virtual QStringList RigheDelRecord(const QS_ListCtrl* pGriglia) const;
    static QString RigaDelRecord(const QS_ListCtrl* pGriglia, int r);
    // Members into controls; the notifications this raises never count as the user's changes.
    void ScriviControlli();
    // Buttons 1, 2 and 57670 of the frame: preset 0 and their icons; tooltips.
    void ImpostaCornice();

    // The base initialisation, with its writing into the controls not counted as a change.
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DopoGestore() override;

    // Enter on the OK button saves (instead of moving on), as the small dialogs want.
    bool m_bInvioPremeOk = false;
    // F10 anywhere saves.
    bool m_bF10Salva = true;
    // Text of the close question.
    QString m_strMessaggioChiusura = QStringLiteral("Attenzione modifiche aportate!");

    static constexpr UINT_PTR kTimerRiempimento = 6;

private:
    // Runs the INSERT (bSulRecord false) or the UPDATE of the record's own row after the rows it
    // claims are found; 0 done, -1 after the warning box with nothing written.
    int ScriviRecord(const QString& sql, bool bSulRecord);
    // What every box and grid of the window holds, by control id.
    QMap<int, QString> Contenuto() const;

    bool m_bInAggiornamento = false;
    QMap<int, QString> m_caricato; // the window as loaded or last saved
    bool m_bCaricato = false;
};
