// The document editor that every line-based document shares (the estimate, the sales and
// commission invoices, the sales and purchase delivery notes, the service purchase invoice and the
// credit note): a header with number, date, client and site, a grid of article and service lines
// edited in place with catalogue lookups, a price guard and the stock at the site, a blank entry
// row at the end, the VAT-rate table and the totals. What differs between the documents is one VarianteDocumento, given by each class;
// each class keeps its own controls, layout, data exchange and totals.
#pragma once

#include "QS_Func/TipoColonna.h"
#include "app/ConteggiDocumento.h"
#include "app/Quantita.h"
#include "app/RegoleFatturazione.h"
#include "documents/FinestreDocumento.h"
#include "documents/StockRecomputeSet.h"
#include "forms/EditorBase.h"
#include "forms/StampaDocumento.h"
#include "platform/dao/Dao.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class QComboBox;
class QGridLayout;
class QBoxLayout;
class QS_ComboBox;
class QS_Label;
class QS_ListCtrl;
class QS_Stampa;

// The grid columns every document shares; the columns after Descrizione differ.
enum ColonnaRiga
{
    COL_ID = 0,
    COL_BARCODE = 1,
    COL_CODICE = 2,
    COL_NOME = 3,
    COL_UM = 4,
    COL_QTA = 5,
    COL_PREZZO = 6,
    COL_SCONTO = 7,
    COL_IMPORTO = 8,
    COL_IVA = 9,
    COL_TOTALE = 10,
    COL_DISPO = 11,
    COL_IDARTSER = 12,
    COL_COSTO = 13, // purchase price (estimate) or net cost (invoices)
    COL_TIPO = 14,  // 1 article, 2 service (sales invoice also 3 and 4, the lump lines)
    COL_DESCRIZIONE = 15,
};

// Control ids of the shared part of every document editor: a block of their own that no window
// takes for its controls. A window places the shared controls under these names, and its own
// controls under ids outside the block: a control holding one of these ids gets the shared
// editor's handlers and is read by it as the shared control.
enum IdDocumento
{
    IDC_DOC_PRIMO = 4000,
    IDC_DOC_ID = IDC_DOC_PRIMO,
    IDC_DOC_NUMERO = 4001,
    IDC_DOC_DATA = 4002,
    IDC_DOC_CLIENTE = 4003,
    IDC_DOC_CANTIERE = 4004,
    IDC_DOC_GRIGLIA = 4005,
    IDC_DOC_TIPO = 4006,
    IDC_DOC_FORNITORE = 4007,
    IDC_DOC_CATEGORIA = 4008,
    IDC_DOC_LBL_FORNITORE = 4009,
    IDC_DOC_LBL_CATEGORIA = 4010,
    IDC_DOC_NOTE = 4011,
    IDC_DOC_SCONTOU = 4012,
    IDC_DOC_SPESE = 4013,
    IDC_DOC_IVASUP = 4014,
    IDC_DOC_IMPONIBILE = 4015,
    IDC_DOC_IVA = 4016,
    IDC_DOC_TOTALE = 4017,
    IDC_DOC_UTILE = 4018,
    IDC_DOC_SU = 4019,
    IDC_DOC_ELIMINA_RIGA = 4020,
    IDC_DOC_GIU = 4021,
    IDC_DOC_MODIFICA = 4022,
    IDC_DOC_MODIFICA_DESCR = 4023,
    IDC_DOC_EMAIL = 4024,
    IDC_DOC_ANTEPRIMA = 4025,
    IDC_DOC_STAMPA = 4026,
    IDC_DOC_LBL_TIPO = 4027,
    IDC_DOC_LBL_CLIENTE = 4028,
    IDC_DOC_LBL_CANTIERE = 4029,
    IDC_DOC_FILTRI = 4030,
    IDC_DOC_ULTIMO = 4099,
};

// What a control holding a shared id must be: the class it derives from (QObject::inherits).
struct ControlloCondiviso
{
    int id;
    const char* szClasse;
};
// Every shared id with its control's class.
inline constexpr ControlloCondiviso kControlliCondivisi[] = {
    {IDC_DOC_ID, "QLineEdit"},
    {IDC_DOC_NUMERO, "QLineEdit"},
    {IDC_DOC_DATA, "QS_DateCtrl"},
    {IDC_DOC_CLIENTE, "QS_ComboBox"},
    {IDC_DOC_CANTIERE, "QS_ComboBox"},
    {IDC_DOC_GRIGLIA, "QS_ListCtrl"},
    {IDC_DOC_TIPO, "QComboBox"},
    {IDC_DOC_FORNITORE, "QComboBox"},
    {IDC_DOC_CATEGORIA, "QComboBox"},
    {IDC_DOC_LBL_FORNITORE, "QLabel"},
    {IDC_DOC_LBL_CATEGORIA, "QLabel"},
    {IDC_DOC_NOTE, "QWidget"},
    {IDC_DOC_SCONTOU, "QLineEdit"},
    {IDC_DOC_SPESE, "QLineEdit"},
    {IDC_DOC_IVASUP, "QLineEdit"},
    {IDC_DOC_IMPONIBILE, "QLineEdit"},
    {IDC_DOC_IVA, "QLineEdit"},
    {IDC_DOC_TOTALE, "QLineEdit"},
    {IDC_DOC_UTILE, "QS_Label"},
    {IDC_DOC_SU, "QAbstractButton"},
    {IDC_DOC_ELIMINA_RIGA, "QAbstractButton"},
    {IDC_DOC_GIU, "QAbstractButton"},
    {IDC_DOC_MODIFICA, "QAbstractButton"},
    {IDC_DOC_MODIFICA_DESCR, "QAbstractButton"},
    {IDC_DOC_EMAIL, "QAbstractButton"},
    {IDC_DOC_ANTEPRIMA, "QAbstractButton"},
    {IDC_DOC_STAMPA, "QAbstractButton"},
    {IDC_DOC_LBL_TIPO, "QLabel"},
    {IDC_DOC_LBL_CLIENTE, "QLabel"},
    {IDC_DOC_LBL_CANTIERE, "QLabel"},
    {IDC_DOC_FILTRI, "QGroupBox"},
};

// The largest price a line takes: the amount of the largest quantity (kQuantitaMassima) at the
// largest price stays below 10^13, which keeps it exact at the cent (15 digits).
constexpr double kPrezzoMassimo = 9999999.99;
// A discount (and a VAT rate) is a percentage.
constexpr double kPercentualeMassima = 100;

// One column of the line grid as declared at set-up.
struct ColonnaGriglia
{
    const char* strTitolo;
    int nLarghezza;
    int nAllinea;     // LVCFMT_*
    int nFormato;     // 0 none, -1 own decimals, 2 two decimals, 20 own decimals with at least two
    bool bSolaLettura;
    TipoColonna tipo = TipoColonna::Testo; // a quantity, or figures in a column without a format
};

// How a new document's number is proposed.
struct PropostaNumero
{
    enum Base
    {
        Annuale,        // the newest number of the current year (column strColonna) plus one
        UltimaIdentita, // the header table's newest identity plus one
    };
    Base nBase = Annuale;
    QString strColonna = QStringLiteral("COD"); // the number column of a yearly number
    QString strPrimo = QStringLiteral("0001");  // with nothing to count from
    const char* szFormato = "%04u";             // the next number
};

// How a document turns its lines into amounts and totals.
struct PoliticaTotali
{
    // A line's amount is written with the price's own decimals (else at the cent).
    bool bDecimaliPrezzo = false;
    // How the extra discount and the expenses go into the totals.
    RegolaTotali regola = kTotaliPreventivo;
    // The VAT table holds at most five rates and a line of a sixth is refused (the sales
    // documents); without it every rate of the lines counts.
    bool bTabellaIva = true;
};

// What one kind of document changes in the shared editor.
struct VarianteDocumento
{
    // Window
    QString strClasse;     // named in the internal-error message of the minimum price
    QString strDidascalia; // caption before m_strTitolo
    QString strHelp;
    QString strTabella;    // header table: the yearly number
    PropostaNumero proposta;
    PoliticaTotali totali;
    int nLarghezzaTip = 500;
    bool bTastiEstesi = true; // F10, Ctrl+Up/Down and the Print Screen keys

    // Grid
    std::vector<ColonnaGriglia> colonne;
    int nColScontoAcq = -1;  // purchase discount column (estimate)
    int nColOrdina = 0;      // the column the grid is sorted by at opening
    bool bNomeModificabile = true; // a filled Nome is edited as text (rename, long name)
    bool bCostoNetto = false;      // COL_COSTO gets the net purchase cost (its decimals kept)
    bool bColoriRiga = true;       // looked-up rows coloured and counted; the blank row coloured
    bool bSoloCodice = false;      // "Solo codice" mode of the Codice column
    bool bRigheForfait = false;    // lump lines (kinds 3 and 4): no lookup, no guard
    bool bMinimoServizioScontato = true; // a service's minimum: its price less its maximum discount
    bool bGuardiaPrezzo = true;    // price and discount kept at or above the catalogue's minimum
    int nRigheEliminate = 30;
    bool bEliminaSelezionate = false; // the removal acts on every selected row (else the current one)
    bool bEliminaRigaVuota = false;   // the removal takes any row, the blank entry row too
    int nColOrdinamento = -1;      // the ORDINAM column (-1: the document keeps no order)
    bool bModificaRiga = true;     // "Modifica" opens the line's article or service
    int nClickDestro = 0;          // right click on the grid: 0 nothing, 1 the description editor
    bool bDoppioClick = true;      // double click on the grid: "Modifica"
    QString strTitoloDescrizione;  // the description editor's heading, with code and name
    bool bDescrizioneRigaVuota = true; // the description editor opens on an empty row too

    // Saving
    QString strTabellaRighe;       // the line table
    bool bMagazzinoRighe = false;  // article lines unload the document's site (invoices)
    QString strColonnaTestata;     // the line table's column naming the document (stock of the lines as stored)

    // The windows of the other archives the editor opens (pickers, line editors, a new site).
    FinestreDocumento finestre;

    // Special entries
    QString strSelArticolo;
    QString strSelServizio;
    QString strNuovoCantiere;
    QString strNuovoCliente;
    QString strSelCliente; // offered in the client list when not empty
    QString strNoCantiere; // offered in the site list when not empty
    bool bCantiereVuoto = false;   // an empty site entry clears the site
    bool bTotaleNonNegativo = false; // an invoice: a total below zero is refused (money given back is a credit note)
    bool bCittaCapProv = false;    // town line "CAP - CITTA (PROV)" instead of "CITTA - CAP - PROV"
    bool bClienteRosso = false;    // a new document shows the client list red until a client is chosen
    bool bCantieriAlTimer = true;  // the site list is built by the fill timer (else at set-up)
    bool bFiltriAlTimer = true;    // the fill timer fills the filter boxes (else the window has none)
    bool bTipoColorato = true;     // "Articoli" and "Servizi" bold in their colours
    bool bRiformattaSconto = false;
    bool bPresetCantiereCliente = true; // a new site gets the document's client
    QString strTitoloSelCliente;
    QString strTitoloNuovoCantiere;
    QString strTitoloSelArticolo;
    QString strTitoloSelServizio;

    // The four special entries most documents offer (" ***** Seleziona Articolo *****" and the others).
    void VociSpeciali();
};

// The box of a code typed into a line that fills nothing: no item has it (nTrovati 0: "Codice
// "<codice>" non trovato <tra>."), or `nTrovati` items of the kind (`plurale`) have it. `cosa`
// names what was typed, in lower case ("codice", "barcode", "nome").
void MessaggioCodice(const QString& codice, int nTrovati, const QString& tra, const QString& plurale,
                     const QString& cosa = QStringLiteral("codice"));

// An entry of the removed-rows table; free while nIDRiga is -1.
struct RigaEliminata
{
    int nIDRiga = -1;
    int nTipo = -1;
    int nIDArtSer = -1;
    int nIDCantiere = -1; // the line's own site (documents whose lines name one)
};

class EditorDocumento : public EditorBase
{
public:
    EditorDocumento(VarianteDocumento variante, QWidget* pParent);
    ~EditorDocumento() override;

    const VarianteDocumento& Variante() const { return m_v; }
    // The header as a document archive lists it, by column name: "ID" the identity as stored,
    // CLIENTE and CANTIERE the names, then the fields of CampiTestata.
    QString Campo(const QString& strColonna) override;
    // The document's print engine, made at the first print; its pages are reported to this window.
    QS_Stampa& Motore();

    // ---- Header ----
    QString m_strCodice;
    QString m_strCliente, m_strIDCliente;
    QString m_strCantiere, m_strIDCantiere;
    QString m_strClienteIndirizzo, m_strClienteCitta, m_strClientePIva, m_strClienteCFiscale,
        m_strClienteTelefono, m_strClienteFax;
    QString m_strNote, m_strScontoU, m_strIvaSup, m_strSpese;
    QString m_strImponibile, m_strIva, m_strTotale;
    int m_bStampaDescrizione = 0;
    int m_bConfermato = 0;
    int m_bDaSAL = 0;
    int m_bSoloCodice = 0;

    // Special entries of the lists (copied from the variant at construction).
    QString m_strSelArticolo, m_strSelServizio, m_strNuovoCantiere, m_strNuovoCliente;

    // ---- Lines ----
    int m_nTipoFiltro = 1;
    QString m_strFiltroFornitore, m_strFiltroCategoria;
    QString m_strValoreCella, m_strSceltaNome, m_strSceltaID;
    int m_nRighe = 0;
    int m_nRigheMargine = 10;
    std::vector<RigaEliminata> m_aRigheEliminate;

    // ---- Totals ----
    // The rate table of the lines, in the order the grid first shows each rate.
    int m_nAliquote = 0;
    std::vector<double> m_dAliquote;
    std::vector<double> m_dImponibiliIva;
    double m_dUtile = 0.0;
    BYTE m_bUtileVisibile = 0;

    // ---- Client and site ----
    void OnCbnSelchangeCliente();
    // The client chosen (identity strIDScelto; without one, the client named m_strCliente): its
    // identity and address block. A client not found changes nothing.
    void DBGetDatiCliente(const QString& strIDScelto = QString());
    int CaricaCantieri();
    void OnCbnSelchangeCantiere();
    int DBGetClienteCantiere();
    // The site editor for a new site of the document's client: true when one was made, now the
    // list's entry and the document's site.
    bool CreaNuovoCantiere();
    // The client archive as picker; 1 when a client was chosen.
    int SelezionaCliente();
    // The picker button: the picker, then as a choice in the list.
    void OnBnClickedSelezionaCliente();
    // Sales invoice: a new client from the list's special entry; 1 when one was made.
    virtual int CreaNuovoCliente() { return 0; }

    // ---- Cell choices and commit ----
    LRESULT OnListEditBegin(WPARAM wParam, LPARAM lParam);
    LRESULT OnListEditEnd(WPARAM wParam, LPARAM lParam);
    void OnCbnSelchangeTipo();
    void OnCbnSelchangeFornitore();
    void OnCbnSelchangeCategoria();
    int AbilitaFiltri();
    QString SelezionaArticolo();
    QString SelezionaServizio();
    void DividiScelta(const QString& strScelta);
    double DBGetPrezzoMin(int nRiga, int nTipo);
    // The minimum-price guard on row r's net price: the box, and the price or discount it sets.
    EsitoPrezzoMinimo GuardiaMinimo(int r, int nTipo);
    void AggiornaDisponibilita();
    void AggiungiRigaVuota();

    // ---- Totals ----
    int TrovaAliquota(const QString& strAliquota);
    virtual void CalcolaTotali() = 0;
    // Every recomputation of the amounts: the totals and whatever the document adds to them.
    virtual void Ricalcola() { CalcolaTotali(); }
    void OnStnClickedUtile();

    // ---- Saving and loading ----
    // Writes the whole document (header, lines, removed lines, stock) in one transaction: 0
    // done; -1 after the box, with nothing written and the window's identities as before.
    virtual int SalvaDocumento();
    // Loads m_strIDCarica into the window: 0, or -1 after the box (saving is then refused).
    virtual int CaricaDocumento(int nModo = 0)
    {
        Q_UNUSED(nModo);
        return 0;
    }
    // Whether row r is a document line (the blank entry row and empty rows are not): a row
    // with its article or service, or with an amount other than 0, is one whatever its name.
    // Saved, counted and printed alike.
    virtual bool RigaDaSalvare(int r) const;
    // The document lines in grid order, wherever a sort put the blank entry row.
    QList<int> RigheDocumento() const;
    // The lines, as the close question compares the grid with what was loaded or saved.
    QStringList RigheDelRecord(const QS_ListCtrl* pGriglia) const override;
    // The site the invoice lines are stored on: the invoice's own from 2 upwards, else 1.
    QString CantiereEffettivo() const;

    // ---- Line operations ----
    // Removes the current (or selected) rows; a stored line is remembered for the next save.
    void OnBnClickedEliminaRiga();

    // Moves the current line up or down in the stored order (ORDINAM), written at once.
    virtual void OnBnClickedSu();
    virtual void OnBnClickedGiu();
    // The current line's article or service in its own editor; the line keeps its values.
    void OnBnClickedModificaRiga();
    // The current line's long description in the text editor.
    void OnBnClickedModificaDescrizione();

    // ---- Commands of the other concerns ----
    virtual void OnBnClickedStampa() {}
    virtual void OnBnClickedAnteprima() {}
    virtual void OnBnClickedEmail() {}
    // Print, preview and mail commit a cell still being typed first (ConcludiCelle).
    BOOL OnCommand(UINT nID, UINT nCode) override;

    // A date member as a statement value: NULL without a date.
    static QString DataSql(const COleDateTime& data);

    QS_ListCtrl* Griglia() const { return m_pGriglia; }
    // The grid row whose Importo holds a number but whose rate is missing (-1 for none).
    int RigaSenzaAliquota() const;

protected:
    std::unique_ptr<QS_Stampa> m_pStampa;

    // ---- Building the window ----
    // The line grid in the grid layout, with its columns and edit modes.
    QS_ListCtrl* CreaGriglia(QGridLayout* g, int r, int c, int rowSpan = 1, int colSpan = 1);
    // The group "Filtri" with the type, supplier and category combos.
    void CreaFiltri(QGridLayout* g, int r, int c, int rowSpan = 1, int colSpan = 1);
    // Header: client and site combos (the picker button `idPicker` when not 0).
    void CreaClienteCantiere(QGridLayout* g, int r, int idPicker, int nLargCantiere);
    // The icon buttons of the top-right row: (id, icon) pairs, in order.
    void CreaBarraBottoni(QBoxLayout* riga, std::initializer_list<std::pair<int, int>> bottoni);
    // A labelled box of money (from 0 to the largest amount), shown at the cent; returns the box.
    QWidget* CreaImporto(QGridLayout* g, int r, int c, int id, int idEtichetta, const QString& etichetta,
                         bool bSolaLettura = false);
    // A labelled rate (from 0 to 100), shown with the decimals typed; returns the box.
    QWidget* CreaAliquota(QGridLayout* g, int r, int c, int id, int idEtichetta, const QString& etichetta);
    // "IVA Ulteriore %": a rate shown at two decimals, proposed or typed ("22,00", "10,00").
    QWidget* CreaIvaUlteriore(QGridLayout* g, int r, int c, int idEtichetta);
    // The profit label.
    QS_Label* CreaUtile(QGridLayout* g, int r, int c, int colSpan = 1);
    // A box whose change recomputes the totals.
    void MappaRicalcolo(int id);
    // A check box whose click takes the boxes into the members.
    void MappaClick(int id);

    // ---- Set-up steps ----
    // The steps every document runs at opening, around the class's own (number, load).
    void ImpostaGriglia();
    void ImpostaUtile();
    // Client names into the list (special entries first). False after a database error.
    bool CaricaClienti();
    // The next number as the variant proposes it, into m_strCodice; a yearly number counts in
    // the year nAnno (0: the current year). False after a database error.
    bool ProponiNumero(int nAnno = 0);
    // The date of a new document moved to another year (AnnoNumero): the number proposed for the
    // former year gives way to that year's next number. A number the user typed stays.
    void NumeroDellAnnoNuovo();
    // A preset client (from another document) is looked up, so the print has its address.
    void CercaClientePreimpostato();
    // Grid font, first row, sort, tooltips, caption.
    void ConcludiApertura();
    // The article filters (and the site list where the variant says so), a moment after opening.
    void RiempiDopoApertura() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    bool Controlla() override;
    int SalvaRecord() override;
    // The header fields Campo answers: those every document keeps (number, client and site,
    // amounts, notes); each document adds its own (dates, supplier, ...).
    virtual std::vector<ColonnaRecord> CampiTestata();
    // Tooltips of the document (besides the frame's).
    virtual void InitToolTips();
    // Sales invoice: Nome cells stay as typed while the document is shown as lump lines.
    virtual bool NomeBloccato() const { return false; }
    // Sales invoice: a site chosen into an empty invoice brings its lines.
    virtual void DopoSceltaCantiere() {}
    // The number box got the focus.
    virtual void OnNumeroFocus() {}

    // ---- Statements of each document (the saver runs them) ----
    virtual QString SqlInsertTestata() { return QString(); }
    virtual QString SqlAgiornaTestata() { return QString(); }
    virtual QString SqlInsertRiga(int r)
    {
        Q_UNUSED(r);
        return QString();
    }
    virtual QString SqlAgiornaRiga(int r)
    {
        Q_UNUSED(r);
        return QString();
    }
    // After a stored line was deleted (inside the save's transaction); throws
    // SalvataggioDocumento::Errore to stop the save.
    virtual void DopoRigaEliminata(const RigaEliminata& e) { Q_UNUSED(e); }
    // After a line was written (inside the save's transaction): false stops the save.
    virtual bool DopoRigaScritta(int r)
    {
        Q_UNUSED(r);
        return true;
    }
    // After the header and lines were written (inside the save's transaction): the stored
    // documents that follow this one; a failure throws SalvataggioDocumento::Errore.
    virtual void DopoDocumentoScritto() {}
    // Checks of the cells and boxes before anything is written (a text in a number cell):
    // false after the box naming the value.
    virtual bool ControllaValori() { return true; }
    // Questions whose answers the save writes, asked once the checks passed and before the
    // transaction opens, so that no box waits with the database held.
    virtual void PrimaDellaScrittura() {}
    // Whether stored line r may not leave the grid (dQuantita < 0) or go down to dQuantita
    // (something else depends on it): true after the box saying why.
    virtual bool RifiutaRiga(int r, double dQuantita)
    {
        Q_UNUSED(r);
        Q_UNUSED(dQuantita);
        return false;
    }
    // The header's number boxes: numbers, rates from 0 to 100, the extra discount no larger than
    // the lines; else the refusal naming the box, the focus in it, and false.
    bool ControllaTestata();
    // An invoice's refusal of a total below zero: true after the box naming the total.
    bool TotaleNegativoRifiutato();
    // The year whose numbers the document's number must not repeat (0: numbers may repeat).
    virtual int AnnoNumero() const { return 0; }
    // The document's number is not used by another document of its year: false after the box.
    bool NumeroLibero();
    // The last number proposed and the year it counts in (0: not a yearly number).
    QString m_strCodiceProposto;
    int m_nAnnoProposto = 0;
    // ---- Stock of the save (all inside the save's transaction) ----
    // The pairs of the document's lines as stored, read before any write.
    virtual void MagazzinoMemorizzato(StockRecomputeSet& set);
    // The pairs of line r as written.
    virtual void MagazzinoRiga(int r, StockRecomputeSet& set);
    // The pairs of a removed line.
    virtual void MagazzinoEliminata(const RigaEliminata& e, StockRecomputeSet& set);
    // The removed-rows entry of grid row r.
    virtual RigaEliminata Rimossa(int r) const;
    // The stored order of two lines exchanged in one transaction: false after the box, nothing changed.
    bool ScambiaOrdinam(const QString& strID1, const QString& strOrd1, const QString& strID2, const QString& strOrd2);
    // Writes the stored order of a line at once (documents that keep an order).
    virtual int AggiornaOrdinam(const QString& strIDRiga, const QString& strOrdinam)
    {
        Q_UNUSED(strIDRiga);
        Q_UNUSED(strOrdinam);
        return 0;
    }
    // After the save was committed; bAggiornamento: the document was already stored.
    virtual void DopoSalvataggio(bool bAggiornamento) { Q_UNUSED(bAggiornamento); }
    // The line of row r as the shared print pieces print it.
    StampaDocumento::RigaStampa RigaDaStampare(int r) const;
    // Every document line (RigheDocumento) as printed.
    QList<StampaDocumento::RigaStampa> RigheDaStampare() const;
    // The VAT rows of the document as it stands, by its rule: what the print shows.
    QList<StampaDocumento::RigaIva> RigheIva();
    // Whether row r's amount is a number other than 0.
    bool ImportoNonNullo(int r) const;
    // The line cell as a statement value of that kind (0 text, 1 number).
    QString Cella(int r, int c, int nTipo) const;

    // ---- Shared computing ----
    int TipoRiga(int nRiga) const;
    // Importo of a row written at the cent, with its Totale.
    void ScriviImporto(int nRiga, double dImporto);
    // (P - P*SC/100) * Q as the variant writes a line's amount: at the cent, or with the
    // decimals of the price text strPrezzo.
    QString TestoImporto(const QString& strPrezzo, double SC, double Q) const;
    // The totals by the variant's rule of the rate table the last SommaRighe filled, with the
    // extra discount, the expenses and the extra rate the boxes hold; an empty rate box the rule
    // fills shows the rate taken (bProponi).
    TotaliDocumento TotaliDellaTabella(bool bProponi = true);
    // What those totals are made of: the rate table, the boxes' discount, expenses and extra rate.
    ImportiDocumento ImportiDellaTabella() const;
    // The header's stored amounts: IMPONIBILE, SCONTOU, IVA and TOTALE of the record.
    void LeggiImportiTestata(const CDaoRecordset& rs);
    // A stored line's values into row r: strNome, then MISURA, QUANTITA, PREZZO, the discount
    // (column szSconto), IMPORTOC, IVA and TOTALE of the record.
    void ScriviValoriRiga(int r, const QString& strNome, const CDaoRecordset& rs, const char* szSconto = "SCONTO");
    // The catalogue cells of row r: Barcode, Codice and cost of the article (bArticolo) or
    // service strArtSer, and an article's stock at the site strSito.
    void ScriviCatalogoRiga(int r, bool bArticolo, const QString& strArtSer, const QString& strSito);
    // Totale = Importo + Importo × IVA / 100 of the row.
    void AggiornaTotaleRiga(int nRiga);
    // Step over the grid rows: empties the rate table, adds each line with a numeric Importo to
    // it (a sixth rate is refused with its box, and the line marked as without a rate until one
    // is committed again) and calls fn(row, amount)
    // for each line counted. Returns the taxable sum of the lines counted.
    template <class Fn> double SommaRighe(Fn&& fn);
    double SommaRigheImpl(void (*fn)(void*, int, double), void* ctx);
    // Colour and text of the profit label after m_dUtile changed.
    void MostraUtile();
    // The client combo's item of the identity (-1 for none).
    int IndiceCliente(const QString& strID) const;
    void ScegliClienteInLista(const QString& strNome, const QString& strID);
    // After a cell edit: the reminder when the document has no client (supplier) yet.
    virtual void ControlloCliente();
    // What a client choice does after the client is known: data, site list, colour, flag.
    void DopoSceltaCliente(const QString& strID);
    // Exchange of the client and site combos, which keep each item's identity.
    void DDX_Cliente(CDataExchange* pDX);
    void DDX_Cantiere(CDataExchange* pDX);
    // Line moves: the sort question when the grid is sorted otherwise (true: asked).
    bool ChiediOrdinamento();
    // Saves and reloads the document so that every line has its stored order; the row of the
    // line strIDRiga afterwards (-1: the save failed or the line is gone).
    int SalvaERicarica(const QString& strIDRiga);
    // A document not stored yet: row r takes the place of row s in the grid only (the save
    // writes the lines in the order shown). False when nothing moved.
    bool SpostaInGriglia(int r, int s);
    // Sorts on the order column in the direction kept and makes the line strIDRiga current.
    void RiordinaSu(const QString& strIDRiga, BOOL bAscendente);
    // The number committed into cell (r, c), typed as `testo`, as the cell now shows it. A text
    // that is no number, or a number outside dMin..dMax, is refused with a box naming it and the
    // cell gets back the value it had (m_strValoreCella): false, and nothing else changes.
    bool NumeroCella(int r, int c, const QString& testo, double dMin, double dMax, double* pValore = nullptr);
    // The value cell (r, c) shows (0 when empty).
    double ValoreCella(int r, int c) const;
    // Importo (and Totale) of line r from the quantity, price and discount its cells show.
    void ImportoDaCelle(int r);
    // The blank entry row as made, nothing typed into it (its " " identity and "0" quantity).
    bool RigaVuotaIntatta(int r) const;
    // The catalogue lookup of a line; false after a database error.
    bool CercaRiga(int nRiga, int nTipo, const QString& strCriterio);
    // Row r was filled from its article or service by an edit ended with Tab: the quantity
    // (column nColQta) is the cell the next key types into.
    void QuantitaDopoTab(int r, int nColQta);
    // The identity of the one article (nTipo other than 2) or service whose code is `codice`
    // (whose barcode or name, when c is the Barcode or the Nome column).
    // A code that names none, or more than one, fills nothing: the user is told, and the cell
    // (r, c) gets back its text and opens again holding the code to be corrected (empty result).
    QString IdDelCodice(int r, int c, int nTipo, const QString& codice);
    // What was typed into the blank entry row before its article or service: kept through the
    // lookup and counted (the quantity; the discount, held to the minimum price).
    struct DigitatiRiga
    {
        QString strQuantita;
    };
    DigitatiRiga DigitatiPrimaDelCodice(int nRiga) const;
    void ApplicaDigitati(int nRiga, int nTipo, const DigitatiRiga& digitati);

    VarianteDocumento m_v;
    QS_ListCtrl* m_pGriglia = nullptr;
    QS_ComboBox* m_cbCliente = nullptr;
    QS_ComboBox* m_cbCantiere = nullptr;
    QS_Label* m_lblUtile = nullptr;
    // The printer of the Print Screen keys ("default": the default printer without the dialog).
    QString m_strStampanteTasto;
    // The set-up met a database error: what is shown may be incomplete, so nothing is saved.
    bool m_bErroreApertura = false;
};

template <class Fn> double EditorDocumento::SommaRighe(Fn&& fn)
{
    return SommaRigheImpl([](void* c, int r, double a) { (*static_cast<Fn*>(c))(r, a); }, &fn);
}
