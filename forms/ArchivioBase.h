// The archive list window every table list shares: a report list whose hidden columns carry
// the whole record, filters restored from and saved to the ULTIMO row, text filters applied one
// second after the last keystroke, Nuovo/Duplica/Modifica/Elimina through the record's editor
// (with the usage guard and the confirmation), the selection mode of the pickers and the keys.
// Each archive keeps its own routines (CaricaLista, SalvaFiltri, AggiornaTotali,
// MostraDettaglio, RigaDaEditor, EditorDaRiga) and gives its columns, queries and filters.
#pragma once

#include "platform/ui/Dialog.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class QS_ListFill;
class CDaoDatabase;
class CDaoRecordset;
class COleDateTime;
class CDaoTransaction;
class EditorBase;
class QComboBox;
class QS_ComboBox;
class QS_DateCtrl;
class QS_Label;
class QS_ListCtrl;

class ArchivioBase : public CDialog
{
public:
    // Ids of the controls every archive has.
    enum : int {
        IDC_TITOLO = 1001,
        IDC_BANDA = 1004,
        IDC_LISTA = 1015,
        IDC_NUOVO = 1042,
        IDC_MODIFICA = 1043,
        IDC_ELIMINA = 1044,
        IDC_DUPLICA = 1058,
        // The date filter and the band under the list, in the archives that have them.
        IDC_FONDO = 1002,
        IDC_DATA = 1065,
        IDC_ETICHETTA_DAL = 1077,
        IDC_ETICHETTA_AL = 1078,
        IDC_AL = 1168,
        IDC_DAL = 1178,
        // The count of a capped archive whose footer counts nothing else (CreaConteggioTaglio).
        IDC_CONTEGGIO_TAGLIO = 1049,
    };

    explicit ArchivioBase(QWidget* pParent = nullptr);
    ~ArchivioBase() override;

    // The first item of every filter combo and the value that means no filter.
    static const QString NO_FILTRO;
    // Most rows a document archive lists.
    static constexpr int kMaxRighe = 10000;

    // The commands that open the record's editor.
    enum class Comando { Nuovo, Duplica, Modifica };

    QString m_strTitolo;  // title band text
    int m_nSeleziona = 0; // 1: the window is a picker
    QString m_strSelNome; // picker result: name of the row last shown
    QString m_strSelID;   // picker result: identity of the row last shown

    QS_ListCtrl* Lista() const { return m_pLista; }

    // Document archives (estimates, invoices, delivery notes): rows added by the last fill less
    // the rows deleted since. Where a new document's or a copy's row goes: see PostoRiga.
    int m_nRighe = 0;

    // Nuovo, Duplica, Modifica, Elimina on the current row.
    void OnBnClickedNuovo();
    void OnBnClickedDuplica();
    void OnBnClickedModifica();
    void OnBnClickedElimina();

    // A text filter: empty passes; else its text anywhere inside the value, case, accents and
    // apostrophes aside, as Like compares ("societa" finds "Società").
    static bool FiltroTestoPassa(const QString& strFiltro, const QString& strValore);
    // The same filter in a list's statement, on the text field `strCampo` (a Null one passes
    // no filter): the statement leaves out what FiltroTestoPassa would, so a capped read ends at
    // the cap and its count is the statement's. Empty when the filter passes every row.
    static QString CondizioneTesto(const QString& strFiltro, const QString& strCampo);
    // The same on the name a left join brings, as NomeUnito reads it: the joined identity
    // `strCampoId`, its name `strCampoNome`, `strAssente` shown when the record is gone.
    static QString CondizioneNome(const QString& strFiltro, const QString& strCampoId,
                                  const QString& strCampoNome, const QString& strAssente);

    // The day "today" is for the date filters: the program's clock. Tests set it to a fixed day
    // (an invalid date gives the clock back to the system).
    static QDate Oggi();
    static void ImpostaOggi(const QDate& d);

    // The date filter of the archives ("1" Ultimo mese, "2" Ultimo anno, "3" Dal - al ...) as a
    // criterion on `strColonna`; empty for no filter or a range missing a date. The first day of
    // the month or year is included, and a range's last day whole, whatever time a date carries.
    static QString CriterioData(const QString& strColonna, const QString& strCodice, const QDate& dal,
                                const QDate& al, const QDate& oggi);

    // The date filter's range pickers ("3" Dal - al ...).
    // The pickers into the dates: a picker left empty gives a null date.
    static void LeggiDateFiltro(const QS_DateCtrl* pDal, const QS_DateCtrl* pAl, COleDateTime& dtDal,
                                COleDateTime& dtAl);
    // The dates into the pickers: a date that is not valid leaves its picker empty.
    static void ScriviDateFiltro(QS_DateCtrl* pDal, QS_DateCtrl* pAl, const COleDateTime& dtDal,
                                 const COleDateTime& dtAl);
    // The day a range bound stands for: its date when valid, else the day its picker shows.
    static QDate GiornoFiltro(const COleDateTime& dt, const QS_DateCtrl* pCtrl);
    // The date combo moved from strPrima to strOra: true when the list is to be filled anew (the
    // range once its last day is set, any other choice when it differs from before).
    static bool DataDaRiempire(const QString& strPrima, const QString& strOra, const COleDateTime& dtAl);

    // An item of a fixed filter combo: its code, its caption and its colour (0: the list's own).
    struct VoceCodice
    {
        const char* codice;
        const char* testo;
        COLORREF colore = 0;
    };
    // A fixed filter combo: the code is the item's own text (a 1-pixel column), the caption
    // stands beside it; every item bold, in its colour when it has one.
    static void RiempiComboCodice(QS_ComboBox* pCombo, std::initializer_list<VoceCodice> voci);
    // The date filter's combo: "0" no filter (green), "1" Ultimo mese, "2" Ultimo anno, "3" Dal - al ...
    static void RiempiComboData(QS_ComboBox* pCombo);
    // The range's labels and pickers ("Dal:", "All:") into a row.
    void CreaDateFiltro(QBoxLayout* riga, QS_DateCtrl*& pDal, QS_DateCtrl*& pAl);

    // A list column that carries a field of the record.
    struct CampoColonna
    {
        int nColonna;
        const char* campo;
        // The column shows a figure the list's fill works out from the field (a balance): an
        // editor's copy leaves it to the next fill.
        bool bCalcolata = false;
    };
    // A list column with its own alignment, width and number format (0: text).
    struct ColonnaLista
    {
        const char* titolo;
        int nAllinea;
        int nLarghezza;
        int nFormato = 0;
    };
    struct StileBottone
    {
        int nID;
        int nPreset;
        int nIcona;
    };
    struct Colonna
    {
        const char* titolo;
        int nLarghezza;
    };

protected:
    // ---- Document archives ----
    // Set by a document archive: new and copied rows are inserted at m_nRighe or at the copied
    // row and selected, a delete lowers m_nRighe and selects the row before (or the new first).
    bool m_bArchivioDocumenti = false;
    // Where a document archive puts the row of a new document and of a copy: at the index
    // m_nRighe, which is not raised (a second new row goes in before the first; past the end:
    // appended); at the copied row's index, which moves down; or after the last row, raising
    // m_nRighe.
    enum class PostoRiga { Contatore, RigaCopiata, Coda };
    PostoRiga m_postoNuovo = PostoRiga::Contatore;
    PostoRiga m_postoCopia = PostoRiga::RigaCopiata;
    // After every command the footer is recomputed from the listed rows; an archive whose footer
    // follows only its fills clears this.
    bool m_bPiedeDopoComando = true;
    // The caption an editor opened by a command gets. By default "Nuovo", and "Duplica -> " or
    // "Modifica -> " with NomeRiga; document archives use TitoloDocumento.
    virtual QString TitoloEditor(Comando comando, int nItem) const;
    // "Modifica <<  12/A del 05/03/24 a Rossi >> " (strComando "Modifica" or "Duplica").
    static QString TitoloDocumento(const QString& strComando, const QString& strNumero, const QString& strData,
                                   const QString& strCliente);
    // A refusal shown in an OK box before any delete question (a confirmed document, one tied
    // to a site); empty lets the delete go on to its question.
    virtual QString RifiutoElimina(const QString& strID)
    {
        Q_UNUSED(strID);
        return QString();
    }
    // Whether the delete may go on to its question: by default RifiutoElimina's text, when there is
    // one, in an OK box and false. An archive with a box of its own overrides this.
    virtual bool PuoEliminare(const QString& strID);
    // The cap, one way for every document archive that stops at kMaxRighe rows: what it leaves
    // out is the oldest, and its count says how many there are ("10.000 di 50.004", so that the
    // footer's sums are not read as the whole), from the one read that fills the list: no second
    // statement repeats the filters' search.
    // The list's statement `strSql` ("SELECT <fields> FROM ...", its filters in it) as a fill reads
    // it: when `strTabella` holds more records than the cap lists, ordered newest first
    // (`strData`, then `strId`, both descending: the table's date index walked from its end, no
    // sort of every row); else as it is (nothing can be cut). `bFiltri`: a condition of the
    // statement may leave a record of the table out; without one, the rows the cap leaves out are
    // the table's count, read here, less those listed.
    QString LetturaLimitata(const QString& strSql, const QString& strTabella, const QString& strData,
                            const QString& strId, bool bFiltri);
    // In a fill, before a row is added: true once kMaxRighe rows are listed (the row is then
    // counted in m_nRigheEscluse and left out).
    bool RigaOltreLimite();
    // What a capped read does once the list holds kMaxRighe rows.
    enum class AlLimite
    {
        Conta,  // ends, the rows left counted: the table's count where nothing filters, else by
                // stepping the statement to its end, none of them read
        Filtra, // goes on: the window tests each record itself, RigaOltreLimite counts those that pass
    };
    // The capped read of the list's statement `strSql` (from LetturaLimitata): `riga` for each
    // record, false to end the read, and at the cap what `alLimite` says. Then the listed rows go
    // back in the order the list always shows them (identities ascending, then the list's own
    // sort) when they were read newest first. Answers what DbForEachRow answers (-1 after its
    // warning box); `pTutti`, when the read ended counting, the rows the statement gives, else -1.
    int LeggiLimitata(const QString& strSql, AlLimite alLimite,
                      const std::function<bool(CDaoRecordset&)>& riga, int* pTutti = nullptr);
    // After a fill that listed nothing while a filter stands: the Yes/No question `strTesto`,
    // with the question's icon, the footer and the detail panel already emptied with the list;
    // Yes runs OnBnClickedEliminaFiltri.
    void ChiediEliminaFiltri(const QString& strTesto, bool bFiltroAttivo);
    // Clears every filter and refills ("&X" of the document archives).
    virtual void OnBnClickedEliminaFiltri() {}
    // The list row whose identity (column 0) is strID; -1 when none.
    int RigaDiId(const QString& strID) const;
    // The confirmed delete: by default SqlElimina. 0 done, -1 after the warning box.
    virtual int EseguiElimina(const QString& strID);
    // Statements that stand or fall together (a document's header and its lines): one
    // transaction; 0 done, -1 after the warning box with nothing changed.
    static int EseguiInTransazione(const QStringList& sqls);
    // An editor's run with the text-filter timers held: a refill while the editor is open would
    // move the rows under the command. The stopped timers start again afterwards.
    INT_PTR EseguiEditor(EditorBase& editor);

    // ---- The archive's own routines ----
    virtual void CaricaLista() = 0;
    virtual int SalvaFiltri() = 0;
    virtual void AggiornaTotali() = 0;
    virtual void MostraDettaglio(int nItem) = 0;
    virtual void RigaDaEditor(int nItem, EditorBase& editor, bool bConId) = 0;
    // The row's identity (column 0) to the editor: to load, and to save over unless a copy.
    virtual void EditorDaRiga(int nItem, EditorBase& editor, bool bDuplica);
    // A new editor of the archive's record.
    virtual std::unique_ptr<EditorBase> CreaEditor() = 0;
    // Name of a row for the editor captions and the delete question.
    virtual QString NomeRiga(int nItem) const = 0;
    // Lines naming the documents that use the record; empty when it can be deleted.
    virtual QString DocumentiCheUsano(const QString& strID) = 0;
    virtual QString TestoNonCancellabile(const QString& strID, const QString& strUsi) = 0;
    virtual QString TestoConfermaElimina(const QString& strID, const QString& strNome) = 0;
    virtual QString SqlElimina(const QString& strID) = 0;
    // After Modifica confirmed (the client archive refills its categories).
    virtual void DopoModifica(EditorBase& editor) { Q_UNUSED(editor); }
    // After every run of an editor (Nuovo, Duplica, Modifica), whatever it returned, before the
    // list's selection steps (the catalogue refills its category filter from here).
    virtual void DopoEditor(EditorBase& editor, INT_PTR nRisultato)
    {
        Q_UNUSED(editor);
        Q_UNUSED(nRisultato);
    }
    // After a confirmed delete took the row `nItem` (already gone) of `strID` out of the list.
    virtual void DopoElimina(const QString& strID, int nItem)
    {
        Q_UNUSED(strID);
        Q_UNUSED(nItem);
    }
    // The list after Nuovo or Duplica, whether or not a row was added: the last row selected,
    // alone.
    virtual void SelezionaDopoAggiunta(bool bDuplica);
    // The computed cells of a row just added from the editor, as a fill would show them.
    virtual void ContiNuovaRiga(int nItem) { Q_UNUSED(nItem); }
    // After every command: one current row, the footer and the detail panel in step with it
    // (the panel emptied when the list has no row).
    void AllineaDopoComando();

    // ---- Shared steps ----
    // One read transaction around a fill, for as long as the object lives: one lock for all the
    // fill's statements and one picture of the file. None when the database cannot begin one
    // (the fill then reads without). Never held across a message box.
    class LetturaLista
    {
    public:
        explicit LetturaLista(CDaoDatabase* pDB);
        ~LetturaLista();
        LetturaLista(const LetturaLista&) = delete;
        LetturaLista& operator=(const LetturaLista&) = delete;

    private:
        std::unique_ptr<CDaoTransaction> m_pTransazione;
    };

    // The title band and the band under it.
    void CreaIntestazione();
    // The title band's colours and font, with m_strTitolo; the band's colour.
    void ImpostaTitolo();
    // Style presets and icons of the buttons.
    void ImpostaBottoni(std::initializer_list<StileBottone> stili);
    // The icons of the Nuovo/Duplica/Modifica/Elimina row with help and close (a hidden copy
    // button keeps its place in the list).
    void ImpostaBottoniDocumenti();
    // The list's columns in order (all right-aligned but `nSinistra`), read-only.
    void InserisciColonne(std::initializer_list<Colonna> colonne, int nSinistra);
    // The list's columns in order, read-only, each aligned, sized and formatted as given; grid lines.
    void ImpostaColonne(std::initializer_list<ColonnaLista> colonne);
    // The list's 10-point "System" font.
    void ImpostaFontLista();
    void ImpostaSolaLettura(std::initializer_list<int> ids);
    // The name a left join brought with the row: `strAssente` when the joined identity is empty
    // (no such record), as the name look-ups answer.
    static QString NomeUnito(const CDaoRecordset& rs, const QString& strCampoId, const QString& strCampoNome,
                             const QString& strAssente);
    // The same by the fields' places in the statement (no look-up of their names per row).
    static QString NomeUnito(const CDaoRecordset& rs, int nCampoId, int nCampoNome, const QString& strAssente);
    // The record's fields into the columns of a row.
    void CampiInRiga(const CDaoRecordset& rs, int nItem, std::span<const CampoColonna> campi);
    // After an editor's OK: its identity (a new row) and the fields of its column table into a
    // list row, then the row shown. Columns whose value is computed by the list's own query
    // (sums, balances) wait for the next fill: leave them out of `campi`.
    void RigaDaRecord(int nItem, EditorBase& editor, bool bConId, std::span<const CampoColonna> campi);
    // The editor's fields (Campo) into the columns of a list row, computed columns left out.
    void CampiDaEditor(int nItem, EditorBase& editor, std::span<const CampoColonna> campi);
    // The list: grid lines, several rows selectable, no in-place editing.
    QS_ListCtrl* CreaLista();
    // Reads the first ULTIMO row's columns; 1 read, 0 no row, -1 after the warning box.
    int LeggiUltimo(const QString& strColonne, const std::function<void(CDaoRecordset&)>& fn);
    // A date as the ULTIMO row keeps it, a literal for ScriviUltimo: in `formato`; "" when not valid.
    static QString DataUltimo(const COleDateTime& dt, const QString& formato = QStringLiteral("%d/%m/%y"));
    // "UPDATE ULTIMO SET c1 =v1, c2 =v2 ... WHERE ID = 1;" with literal values; 0 or -1.
    int ScriviUltimo(const QList<QPair<QString, QString>>& valori);
    // A filter combo: "  *** NO FILTRO ***" bold green first, then the field of each row (not
    // "NULL") bold, in alphabetical order; none current. The items go in whole, at once. A database
    // error keeps the items read so far.
    void RiempiComboFiltro(QS_ComboBox* pCombo, const QString& strSql, const QString& strCampo);
    // ---- Filters with codes, footer sums, narrowing ----
    // A two-column filter combo: "  *** NO FILTRO ***" with code "0", then the name field of each
    // row (not "NULL", nor a row whose identity reads "NULL") with its identity as code, sorted;
    // every item bold, the first green. A database error keeps the items added so far. The items
    // are made whole and go in at once (RiempiComboCodiciInBlocco), thousands of names included.
    void RiempiComboCodici(QS_ComboBox* pCombo, const QString& strSql, const QString& strCampoNome,
                           const QString& strCampoId, int nLargNome = 280, int nLargCodice = 30);
    // A fixed two-column combo, items and codes in the order given (the date combos show the
    // code as the item and the text beside it: bCodicePrima).
    void ImpostaComboCodici(QComboBox* pCombo, std::initializer_list<std::pair<const char*, const char*>> voci,
                            bool bCodicePrima = false, int nLarg0 = 280, int nLarg1 = 30);
    // The code (column 1) of a combo's current item; "" for none.
    static QString CodiceCombo(const QComboBox* pCombo);
    // Makes the item of that code current (none when no item has it).
    static void SelezionaCodice(QComboBox* pCombo, const QString& strCodice);
    // The sum of a list column over the listed rows, counting only cells that hold a number.
    double SommaColonna(int nColonna) const;
    // A text filter grew from strPrima to strOra (the new text holds the old one): the listed
    // rows are narrowed in place to those `resta` keeps, with no query, and true is returned.
    // Any other change returns false: the list is to be filled anew.
    bool RestringiLista(const QString& strPrima, const QString& strOra, const std::function<bool(int)>& resta);
    // F10 (with or without Alt) closes the window with IDOK; the archives that do not answer it clear it.
    bool m_bF10Ok = true;

    // ---- The date filter ----
    // A picker changed: the dates are read again and, when they differ from those held, the "al"
    // picker counts as set, `riempi` runs and both pickers are redrawn.
    void CambioDateFiltro(COleDateTime& dtDal, COleDateTime& dtAl, QS_DateCtrl* pDal, QS_DateCtrl* pAl,
                          const std::function<void()>& riempi);
    // Enables or disables the controls of those ids (the range's pickers and their labels).
    void AbilitaControlli(std::initializer_list<int> ids, bool bAbilita);

    // A text filter's timer, restarted at every keystroke.
    void AvviaTimerFiltro(UINT_PTR nIDEvent, UINT nElapse = 1000);
    // The timer ids whose fill saves the filters (the first fill does not).
    void ImpostaTimerFiltri(std::initializer_list<UINT_PTR> ids);
    // Members into the controls, with no change notification acted on.
    void ScriviControlli();
    // Sets the picker results from a row that the detail panel shows.
    void ImpostaSelezione(const QString& strNome, const QString& strID);
    // The identity (column 0) of the current row; "" when none.
    QString IdCorrente() const;
    int RigaCorrente() const;
    // OK shown only in selection mode.
    void ApplicaModoSelezione();

    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    // A list read while the database was rewritten under it (another file copied over it) would
    // hold rows of two files: it is dropped, and the office told to open the window again.
    void DopoGestore() override;
    bool m_bCambioTrattenuto = false; // a fill held back the box of a file rewritten under it
    bool m_bInLettura = false;        // the list is being filled
    BOOL PreTranslateMessage(MSG* pMsg) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- The first screen ----
    // The first fill shows the window with its first screen of rows as soon as they are read,
    // before the rest: a fill calls PrimaSchermata after each row it adds inside `riempimento`.
    // True, once, when the list holds a screen of rows that the list shows first: they have just
    // been painted. Rows must then come in the order the list shows them: unsorted, or sorted
    // ascending on OrdineLettura.
    bool PrimaSchermata(QS_ListFill& riempimento);
    // Whether the first fill is still to paint its first screen (a fill that reads its rows
    // before adding them reads a screen of them first).
    bool PrimaSchermataAttesa() const { return m_nPrimaSchermata > 0; }
    // The rows of a screen of the list.
    int RigheSchermata() const;
    // The column whose ascending order the fill reads its rows in (-1: none).
    virtual int OrdineLettura() const { return -1; }

    // Rows that passed the filters but were left out by the list's cap (set by the fill).
    int m_nRigheEscluse = 0;
    // The last fill's read came newest first (LetturaLimitata): LeggiLimitata puts it in order.
    bool m_bPiuRecentiPrima = false;
    // The records of that read's table when no condition filters them (LetturaLimitata); else -1.
    int m_nTuttiSenzaFiltri = -1;
    // The footer's row count: "n", or "n di total" when the cap cut the list.
    QString TestoNumeroRighe(int nShown) const;
    // The footer's count box: wide enough to show a cut list's count whole, read-only (the
    // program writes it).
    static void LarghezzaConteggio(QWidget* pCasella);
    // The count of a capped archive whose footer counts nothing else (credit notes, commission
    // invoices, declarations): a count box at the start of `pRiga` that shows only while the cap
    // cuts the list ("10.000 di 10.051"), so that the list and its sums are not read as the whole.
    // Every capped read and every command keep it.
    void CreaConteggioTaglio(QBoxLayout* pRiga);
    // A footer's total box: nLarghezza wide, the figure on the right, read-only as the count.
    static void CasellaTotale(QWidget* pCasella, int nLarghezza);

    // The client archive swallows Esc; an archive that closes on Esc sets this.
    bool m_bEscChiude = false;
    QS_Label* m_lblTitolo = nullptr;

private:
    // Nuovo and Duplica after the editor is set up: its run, the new row on OK, the selection.
    void AggiungiDaEditor(EditorBase& editor, bool bDuplica, int nItemCopiato);
    void OnListClick(NMHDR* pNMHDR, LRESULT* pResult);
    void OnListDblClk(NMHDR* pNMHDR, LRESULT* pResult);

    // The count box of CreaConteggioTaglio after the list changed: the cut list's count, or hidden.
    void AggiornaConteggioTaglio();

    QS_ListCtrl* m_pLista = nullptr;
    QWidget* m_pConteggioTaglio = nullptr;
    std::vector<UINT_PTR> m_timerFiltri;
    int m_nPrimaSchermata = 0; // the rows of the first screen the first fill is still to paint
};
