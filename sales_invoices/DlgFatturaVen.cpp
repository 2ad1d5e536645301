/*
 * Edits a sales invoice: it describes the variant to the shared document editor, builds the
 * window, loads or proposes the data, reckons the totals and supplies the SQL for saving. Values
 * live in members as text, and UpdateData carries them to and from the controls, so members set in
 * code must be written out before a calculation reads the controls back. OnInitDialog opens a
 * stored invoice, a new one, a copy, or one drawn from an estimate or a site. In the grid, TIPO
 * tells articles (1), services (2) and the lump lines of a split invoice (above 2) apart.
 */
#include "DlgFatturaVen.h"

#include "QS_Func/GetColorByIndex.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_EditMulti.h"
#include "QS_Func/QS_EditNum.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Stampa.h"
#include "app/ConteggiDocumento.h"
#include "app/DbUtil.h"
#include "platform/shell/Citazione.h"
#include "app/Incassi.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "app/RegoleFatturazione.h"
#include "clients_suppliers/DlgCliente.h"
#include "platform/shell/Desktop.h"
#include "sites/FinestreAnagrafiche.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

namespace {
// The characters the boxes accept. The invoice number takes digits alone, so a number such as 12/A
// cannot be typed; the amounts also take a comma, a point and a minus sign.
const char* const kCifreNumero = "01234567890";
const char* const kCifreImporto = "01234567890,-.2";
} // namespace

// Gathers what sets the sales invoice apart from the other documents of the base editor: tables,
// totals rule, columns and texts. It is called to build the argument of the base constructor,
// before the object exists, so it must not depend on the state of a window.
VarianteDocumento DlgFatturaVen::Descrizione()
{
    VarianteDocumento v;
    v.finestre = FinestreAnagrafiche();
    v.strClasse = QStringLiteral("DlgFatturaVen");
    v.totali.regola = kTotaliFatturaVendita;
    v.bTotaleNonNegativo = true;
    v.strDidascalia = QStringLiteral("FatturaVendita - ");
    v.strHelp = QStringLiteral("HIDD_DLG_FATTURAVEN.htm");
    v.strTabella = QStringLiteral("FATTUREV");
    v.nLarghezzaTip = 500;
    // The position in this list is the column's index in the grid, which the COL_ constants and
    // the two sort settings below refer to. A column inserted in the middle shifts the ones after
    // it, and those references must move with it.
    v.colonne = {
        {"ID", 0, LVCFMT_LEFT, 0, true},            {"Barcode", 50, LVCFMT_LEFT, 0, false},
        {"Codice", 80, LVCFMT_LEFT, 0, false},      {"Nome", 300, LVCFMT_LEFT, 0, false},
        {"U.M.", 45, LVCFMT_CENTER, 0, false},      {"Q.tà", 45, LVCFMT_RIGHT, -1, false, TipoColonna::Quantita},
        {"Prezzo", 80, LVCFMT_RIGHT, 2, false},     {"Sc %", 40, LVCFMT_CENTER, 20, false},
        {"Importo", 80, LVCFMT_RIGHT, 2, true},     {"IVA", 50, LVCFMT_CENTER, -1, false},
        {"Totale", 0, LVCFMT_RIGHT, 2, true},       {"Dispo", 50, LVCFMT_RIGHT, -1, true},
        {"ARTICOLI.ID", 0, LVCFMT_CENTER, 0, true}, {"Costo", 0, LVCFMT_CENTER, 0, true},
        {"TIPO", 0, LVCFMT_CENTER, 0, true},        {"Descrizione", 120, LVCFMT_LEFT, 0, false},
        {"Ordinamento", 50, LVCFMT_RIGHT, 0, true}, {"IDSALEL", 10, LVCFMT_RIGHT, 0, false},
        {"IDPREVEL", 10, LVCFMT_RIGHT, 0, false},
    };
    // Counting from 0 with "ID", index 16 is "Ordinamento": "Descrizione" is 15 and "IDSALEL" is
    // 17. CaricaDocumento writes each line's ordering value in this same column through
    // nColOrdinamento.
    v.nColOrdina = 16;
    v.nColOrdinamento = 16;
    v.strTitoloDescrizione = QStringLiteral("Archivio FATTUREV -> Modifica Descrizione -> %1/%2");
    v.bDescrizioneRigaVuota = false;
    v.strTabellaRighe = QStringLiteral("FATTUREVEL");
    v.bMagazzinoRighe = true;
    v.bCostoNetto = true;
    v.bRigheForfait = true;
    v.bMinimoServizioScontato = false;
    v.nRigheEliminate = 100;
    v.bEliminaSelezionate = true;
    v.strSelArticolo = QStringLiteral(" ***** Seleziona Articolo ***** ");
    v.strSelServizio = QStringLiteral(" ***** Seleziona Servizio ***** ");
    v.strNuovoCantiere = QStringLiteral(" ***** Nuovo Cantiere ***** ");
    v.strNuovoCliente = QStringLiteral(" ***** Nuovo Cliente *****");
    v.strSelCliente = QStringLiteral(" ***** Seleziona Cliente ***** ");
    v.strNoCantiere = QStringLiteral(" *** No Cantiere *** ");
    v.bCantieriAlTimer = false;
    v.strTitoloSelCliente = QStringLiteral("Fattura Vendita -> Seleziona Cliente");
    v.strTitoloNuovoCantiere = QStringLiteral("Archivio FATTUREV-> FatturaV -> Nuovo Cantiere");
    return v;
}

// Creates the controls and connects their handlers. Data and lists are loaded later, by
// OnInitDialog, so handlers that calculate test IsInitialized before they act.
DlgFatturaVen::DlgFatturaVen(QWidget* pParent) : EditorDocumento(Descrizione(), pParent)
{
    // A new invoice starts with today as its date and its due date. The payment date starts as
    // null, which stands for an invoice not yet paid.
    m_dtData = m_dtDataScadenza = COleDateTime::GetCurrentTime();
    m_dtDataPagamento.SetStatus(COleDateTime::null);
    m_strSelCliente = m_v.strSelCliente;
    m_strNoCantiere = m_v.strNoCantiere;
    SetWindowText(QStringLiteral("FatturaVendita"));

    QHBoxLayout* alto = NewRow();
    auto* testa = new QGridLayout;
    alto->addLayout(testa, 3);
    testa->setColumnStretch(1, 2);
    testa->setColumnStretch(3, 2);
    AddControl(testa, 0, 0, 1242, CtrlKind::Static, QStringLiteral("Numero:"));
    auto* numero = new QHBoxLayout;
    testa->addLayout(numero, 0, 1, 1, 3);
    Place(numero, new QS_Edit, IDC_DOC_NUMERO)->setMaximumWidth(90);
    AddControl(numero, 1243, CtrlKind::Static, QStringLiteral("Data:"));
    Place(numero, new QS_DateCtrl, IDC_DOC_DATA)->setMinimumWidth(120);
    AddControl(numero, 1244, CtrlKind::Static, QStringLiteral("ID:"));
    // The identity is shown but cannot be typed, since the UPDATE in SqlAgiornaTestata finds its
    // record by it.
    AddControl(numero, IDC_DOC_ID, CtrlKind::Edit)->setEnabled(false);
    GetDlgItem(IDC_DOC_ID)->setMaximumWidth(70);
    AddControl(numero, IDC_CONFERMATO, CtrlKind::CheckBox, QStringLiteral("Confermato"))->hide();
    numero->addStretch();
    CreaClienteCantiere(testa, 1, 0, 220);
    // The client editor's button beside the client list.
    auto* cliente = qobject_cast<QHBoxLayout*>(testa->itemAtPosition(1, 1)->layout());
    // The button goes into the row layout that CreaClienteCantiere has just put in cell (1, 1) of
    // the grid. The cast relies on that layout, so this line has to come after that call.
    Place(cliente, new QS_Button, IDC_MODIFICA_CLIENTE, QStringLiteral("M."))->setFixedWidth(32);
    AddControl(testa, 3, 0, 1246, CtrlKind::Static, QStringLiteral("Pagamento:"));
    auto* pag = new QHBoxLayout;
    testa->addLayout(pag, 3, 1, 1, 3);
    Place(pag, new QS_ComboBox, IDC_PAGAMENTO, QString(), 1);
    Place(pag, new QS_Button, IDC_PAGAMENTO_NASCOSTO)->hide();
    Place(pag, new QS_Button, IDC_NUOVO_PAGAMENTO, QStringLiteral("&Nuovo"));
    Place(pag, new QS_Button, IDC_GESTIONE_PAGAMENTI, QStringLiteral("G. pag."));
    auto* date = new QHBoxLayout;
    testa->addLayout(date, 4, 1, 1, 3);
    AddControl(date, 1253, CtrlKind::Static, QStringLiteral("Data Scadenza Pagamento:"));
    Place(date, new QS_DateCtrl, IDC_DATA_SCADENZA)->setMinimumWidth(120);
    AddControl(date, 1254, CtrlKind::Static, QStringLiteral("Data Pagamento:"));
    Place(date, new QS_DateCtrl, IDC_DATA_PAGAMENTO)->setMinimumWidth(120);
    date->addStretch();
    auto* opzioni = new QHBoxLayout;
    testa->addLayout(opzioni, 5, 1, 1, 3);
    AddControl(opzioni, IDC_STAMPA_DESCR, CtrlKind::CheckBox, QStringLiteral("Stampa &Dettagliata"));
    AddControl(opzioni, IDC_SOLO_PREZZO, CtrlKind::CheckBox, QStringLiteral("Solo &prezzo totale"));
    AddControl(opzioni, IDC_IMPORTO_SUDDIVISO, CtrlKind::CheckBox, QStringLiteral("Importo suddiviso"));
    opzioni->addStretch();
    Place(opzioni, new QS_Button, IDC_SAL, QStringLiteral("SAL"));

    auto* destra = new QVBoxLayout;
    alto->addLayout(destra, 2);
    auto* bottoni = new QHBoxLayout;
    destra->addLayout(bottoni);
    bottoni->addStretch();
    CreaBarraBottoni(bottoni, {{IDC_NOTA_ACCREDITO, 140}, {IDC_DOC_EMAIL, 153}, {IDC_DOC_ANTEPRIMA, 241},
                               {IDC_DOC_STAMPA, 134}, {ID_HELP, 174}, {IDOK, 160}, {IDCANCEL, 132}});
    auto* filtri = new QGridLayout;
    destra->addLayout(filtri);
    CreaFiltri(filtri, 0, 0);

    auto* centro = NewGrid();
    CreaGriglia(centro, 0, 0);
    QHBoxLayout* righe = NewRow();
    Place(righe, new QS_Button, IDC_DOC_ELIMINA_RIGA, QStringLiteral("&Elimina righe"));
    Place(righe, new QS_Button, IDC_DOC_MODIFICA, QStringLiteral("Modifica"));
    Place(righe, new QS_Button, IDC_DOC_MODIFICA_DESCR, QStringLiteral("&Modifica Descrizione"));
    Place(righe, new QS_Button, IDC_DOC_SU, QStringLiteral("&Su"));
    Place(righe, new QS_Button, IDC_DOC_GIU, QStringLiteral("&Giu"));
    righe->addStretch();

    QHBoxLayout* basso = NewRow();
    auto* note = new QGridLayout;
    basso->addLayout(note, 2);
    note->setRowStretch(1, 1);
    AddControl(note, 0, 0, 1247, CtrlKind::Static, QStringLiteral("Note:"));
    AddControl(note, 0, 1, IDC_NOTE_IVA, CtrlKind::CheckBox, QStringLiteral("Note IVA"));
    Place(note, 1, 0, new QS_EditMulti, IDC_DOC_NOTE, QString(), 1, 2)->setMaximumHeight(110);
    auto* totali = new QGridLayout;
    basso->addLayout(totali, 3);
    CreaImporto(totali, 0, 0, IDC_DOC_SCONTOU, 1248, QStringLiteral("Sconto ulteriore:"));
    CreaImporto(totali, 1, 0, IDC_DOC_SPESE, 1093, QStringLiteral("Sp Trasporto/varie:"));
    CreaIvaUlteriore(totali, 2, 0, 1249);
    CreaImporto(totali, 3, 0, IDC_MATERIALE, 1255, QStringLiteral("Matteriale:"), true);
    CreaImporto(totali, 0, 2, IDC_DOC_IMPONIBILE, 1250, QStringLiteral("Imponibile:"), true);
    CreaImporto(totali, 1, 2, IDC_DOC_IVA, 1251, QStringLiteral("IVA:"), true);
    CreaImporto(totali, 2, 2, IDC_DOC_TOTALE, 1252, QStringLiteral("Totale:"), true);
    CreaImporto(totali, 3, 2, IDC_MANODOPERA, 1256, QStringLiteral("Manodopera:"), true);
    AddControl(totali, 0, 4, 1257, CtrlKind::Static, QStringLiteral("Al netto R.A.:"));
    auto* ra = new QHBoxLayout;
    totali->addLayout(ra, 0, 5);
    auto* ritenuta = Place(ra, new QS_EditNum, IDC_RITACC);
    ritenuta->setMaximumWidth(50);
    ritenuta->SetTipo(TipoNumero::Percentuale);
    AddControl(ra, 1258, CtrlKind::Static, QStringLiteral("%"));
    CreaImporto(totali, 1, 4, IDC_IMPORTO_RA, 1259, QStringLiteral("sulla manodopera:"), true);
    CreaImporto(totali, 2, 4, IDC_NETTO, 1261, QStringLiteral("Netto a pagare:"), true);
    CreaUtile(totali, 3, 4, 2)->setMinimumHeight(30);

    SetTabOrder({IDC_DOC_NUMERO, IDC_DOC_DATA, IDC_DOC_CLIENTE, IDC_MODIFICA_CLIENTE, IDC_DOC_CANTIERE, IDC_PAGAMENTO,
                 IDC_NUOVO_PAGAMENTO, IDC_GESTIONE_PAGAMENTI, IDC_DATA_SCADENZA, IDC_DATA_PAGAMENTO, IDC_STAMPA_DESCR,
                 IDC_SOLO_PREZZO, IDC_IMPORTO_SUDDIVISO, IDC_SAL, IDC_DOC_TIPO, IDC_DOC_FORNITORE, IDC_DOC_CATEGORIA,
                 IDC_DOC_GRIGLIA, IDC_DOC_ELIMINA_RIGA, IDC_DOC_MODIFICA, IDC_DOC_MODIFICA_DESCR, IDC_DOC_SU, IDC_DOC_GIU,
                 IDC_DOC_NOTE, IDC_NOTE_IVA, IDC_DOC_SCONTOU, IDC_DOC_SPESE, IDC_DOC_IVASUP, IDC_RITACC, IDOK,
                 IDCANCEL});

    // Discount, expenses and their VAT rate enter into the totals, so a change in one of these
    // boxes calls for the full calculation.
    for (int id : std::initializer_list<int>{IDC_DOC_SCONTOU, IDC_DOC_SPESE, IDC_DOC_IVASUP})
        MappaRicalcolo(id);
    // The withholding percentage leaves taxable amount, VAT and total as they are, so
    // CalcolaRitenuta alone is enough. The two tests keep the handler quiet while the window is
    // opening and while the program itself is writing the box, when other members may not be on
    // screen yet.
    MapCommand(IDC_RITACC, EN_CHANGE, [this] {
        if (IsInitialized() && !InScrittura()) CalcolaRitenuta();
    });
    MappaClick(IDC_STAMPA_DESCR);
    MappaClick(IDC_SOLO_PREZZO);
    MappaClick(IDC_NOTE_IVA);
    MapCommand(IDC_PAGAMENTO, CBN_SELCHANGE, [this] {
        if (IsInitialized() && !InScrittura()) OnCbnSelchangeTipoPagamento();
    });
    MapClicked(IDC_SAL, [this] { OnBnClickedSal(); });
    // A payment starts from "Nuovo" or "G. pag." only: leaving the empty payment date moves on,
    // as from every box.
    MapClicked(IDC_NUOVO_PAGAMENTO, [this] { OnBnClickedNuovoPagamento(); });
    MapClicked(IDC_GESTIONE_PAGAMENTI, [this] { OnBnClickedGestionePagamenti(); });
    MapClicked(IDC_IMPORTO_SUDDIVISO, [this] { OnBnClickedImportoSuddiviso(); });
    MapClicked(IDC_NOTA_ACCREDITO, [this] { OnBnClickedNotaAccredito(); });
    MapClicked(IDC_MODIFICA_CLIENTE, [this] { OnBnClickedModificaCliente(); });
    // The steps depend on their order. The first UpdateData brings the new date into m_dtData,
    // CalcolaScadenza works from it, and the second UpdateData shows the due date. The number for
    // the new year is looked at last, once the controls agree with the members. The other two date
    // boxes pass through the two exchanges and nothing more.
    MapMessage(WM_QS_DATECHANGE, [this](WPARAM w, LPARAM) {
        UpdateData(TRUE);
        // The due date follows the invoice date as it follows the payment type.
        if (int(w) == IDC_DOC_DATA && IsInitialized() && !InScrittura()) CalcolaScadenza(FALSE);
        UpdateData(FALSE);
        if (int(w) == IDC_DOC_DATA && IsInitialized() && !InScrittura()) NumeroDellAnnoNuovo();
        return LRESULT(0);
    });
    // The print engine reports its pages to this window.
    MapMessage(WM_QS_PRINTPAGE, [this](WPARAM w, LPARAM l) { return OnStampaPagina(w, l); });
    resize(1280, 800);
}

DlgFatturaVen::~DlgFatturaVen() = default;

void DlgFatturaVen::DoDataExchange(CDataExchange* pDX)
{
    // Runs in both directions: UpdateData(TRUE) fills the members from the controls and
    // UpdateData(FALSE) does the reverse. A field missing from this list would keep its old member
    // value when the user edits the box.
    EditorDocumento::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DOC_ID, m_strID);
    DDX_Text(pDX, IDC_DOC_NUMERO, m_strCodice);
    DDX_Data(pDX, IDC_DOC_DATA, m_dtData);
    DDX_Data(pDX, IDC_DATA_SCADENZA, m_dtDataScadenza);
    DDX_Data(pDX, IDC_DATA_PAGAMENTO, m_dtDataPagamento);
    DDX_Cliente(pDX);
    DDX_Cantiere(pDX);
    // The stored payment type is chosen by its identity: a name that begins another type's name
    // ("Bonifico", "Bonifico 30gg") must not pick the other type.
    auto* cbPag = GetDlgItemAs<QS_ComboBox>(IDC_PAGAMENTO);
    // Stays at -1 when reading from the controls, when the stored identity is not a number or when
    // no entry has it; the exchange then goes by name. For example, with identities 0, 3 and 4 in
    // column 1 of the list and "4" stored, the search stops at index 2 and selects that entry.
    int nPag = -1;
    if (!pDX->m_bSaveAndValidate && cbPag && IsDigits(m_strIDTipoPag))
        for (int i = 0; i < cbPag->count() && nPag < 0; ++i)
            if (cbPag->GetItemText(i, 1) == m_strIDTipoPag) nPag = i;
    if (nPag >= 0)
        cbPag->setCurrentIndex(nPag);
    else
        DDX_CBString(pDX, IDC_PAGAMENTO, m_strPagamento);
    DDX_Check(pDX, IDC_STAMPA_DESCR, m_bStampaDescrizione);
    DDX_Check(pDX, IDC_SOLO_PREZZO, m_bSoloPrezzoTotale);
    DDX_Check(pDX, IDC_IMPORTO_SUDDIVISO, m_bImportoSuddiviso);
    DDX_Check(pDX, IDC_NOTE_IVA, m_bNoteIva);
    DDX_Text(pDX, IDC_DOC_NOTE, m_strNote);
    DDX_Text(pDX, IDC_DOC_SCONTOU, m_strScontoU);
    DDX_Text(pDX, IDC_DOC_SPESE, m_strSpese);
    DDX_Text(pDX, IDC_DOC_IVASUP, m_strIvaSup);
    DDX_Text(pDX, IDC_DOC_IMPONIBILE, m_strImponibile);
    DDX_Text(pDX, IDC_DOC_IVA, m_strIva);
    DDX_Text(pDX, IDC_DOC_TOTALE, m_strTotale);
    DDX_Text(pDX, IDC_MATERIALE, m_strMateriale);
    DDX_Text(pDX, IDC_MANODOPERA, m_strManodopera);
    DDX_Text(pDX, IDC_RITACC, m_strRitAcc);
    DDX_Text(pDX, IDC_IMPORTO_RA, m_strImportoRA);
    DDX_Text(pDX, IDC_NETTO, m_strNetto);
}

// Prepares the controls and lists, then takes one of two ways: an empty m_strID means a new
// invoice, possibly filled from an estimate, a site or a template, and anything else a stored one.
// Both ways end in the same closing steps. When the clients or the proposed number cannot be read,
// it sets m_bErroreApertura and stops there.
BOOL DlgFatturaVen::OnInitDialog()
{
    EditorDocumento::OnInitDialog();
    ScritturaControlli guard(*this);
    AvviaTimerRiempimento();
    for (int id : std::initializer_list<int>{IDC_DOC_DATA, IDC_DATA_SCADENZA, IDC_DATA_PAGAMENTO}) {
        auto* d = GetDlgItemAs<QS_DateCtrl>(id);
        // The payment date is the one box that opens empty. The flag has to be set before
        // InitControl, which prepares the control from it.
        d->m_bDataImpostata = id != IDC_DATA_PAGAMENTO;
        d->InitControl();
    }
    GetDlgItemAs<QS_Edit>(IDC_DOC_NUMERO)->SetAllowedChars(kCifreNumero);
    GetDlgItemAs<QS_Edit>(IDC_DOC_SCONTOU)->SetAllowedChars(kCifreImporto);
    GetDlgItemAs<QS_Edit>(IDC_DOC_SPESE)->SetAllowedChars(kCifreImporto);
    ImpostaGriglia();
    ImpostaUtile();
    if (!CaricaClienti()) {
        m_bErroreApertura = true;
        return TRUE;
    }
    // The list must be filled before the first write of a loaded invoice, because DoDataExchange
    // chooses the payment type by searching the entries.
    CaricaTipiPagamento();
    if (m_strID.isEmpty()) {
        if (!ProponiNumero()) {
            m_bErroreApertura = true;
            return TRUE;
        }
        CercaClientePreimpostato();
        // "0" means that no estimate was given, and the invoice starts with no further discount.
        // With another value the lines come from that estimate.
        if (m_strIDPreventivo == QLatin1String("0")) {
            m_strScontoU = QStringLiteral("0");
        } else {
            // CalcolaTotali begins by reading the controls, so what has been set in the members so
            // far, such as the proposed number and the preset client, is written out first.
            // Without this the calculation would replace it with the empty boxes.
            ScriviControlli();
            CaricaRigheDaPreventivo();
            CalcolaTotali();
        }
        // Opening from the progress of works takes the lines of the site. The discount is proposed
        // after the lines are in and before the totals, so that the totals include it.
        if (m_bDaSAL == 1) {
            ScriviControlli();
            CaricaRigheDaCantiere(m_strIDCantiere);
            ProponiScontoCantiere();
            CalcolaTotali();
        }
        // m_strID is empty here, so an identity in m_strIDCarica is that of a template: the
        // invoice is a copy. Its number and date stay those already proposed.
        if (!m_strIDCarica.isEmpty()) {
            CaricaDocumento(0);
            // m_nRigheNonCopiate is counted by CaricaDocumento while it skips lines, so the
            // message has to wait for the load to finish.
            if (m_nRigheNonCopiate > 0)
                AfxMessageBox(
                    QStringLiteral("Righe non copiate: %1.\nSono legate a righe del SAL o di un preventivo "
                                   "che la fattura d'origine ha già fatturato: fatturarle di nuovo le "
                                   "conterebbe due volte.")
                        .arg(m_nRigheNonCopiate),
                    MB_ICONINFORMATION);
            // A copy left without lines has nothing to bear its template's discount and expenses.
            if (RigheDocumento().isEmpty()) {
                m_strScontoU = QStringLiteral("0");
                m_strSpese = QStringLiteral("0");
            }
            // The template's identity has done its work once the lines are in. Left in place, it
            // would make ControllaValori skip its checks on the client and the lines, and
            // SqlInsertRiga would use it as the invoice of the new lines.
            m_strIDCarica.clear();
            ScriviControlli();
            Ricalcola();
        }
    } else {
        // A stored invoice is loaded into the members, written to the controls and then reckoned
        // again, in this order because Ricalcola starts from what the controls hold.
        CaricaDocumento(0);
        ScriviControlli();
        Ricalcola();
    }
    ScriviControlli();
    CaricaCantieri();
    // The two lines of a split invoice stand for sums of materials and labour and not for
    // catalogue items, so the columns that pick an item by barcode or code are closed.
    if (m_bImportoSuddiviso) {
        m_pGriglia->SetColumnReadOnly(COL_BARCODE, true);
        m_pGriglia->SetColumnReadOnly(COL_CODICE, true);
    }
    AggiornaStatoFattura();
    AggiungiRigaVuota();
    Ricalcola();
    ConcludiApertura();
    // A new invoice with no preset client starts from the client list, as it cannot be saved
    // without one.
    if (m_strIDCliente.isEmpty()) m_cbCliente->setFocus();
    return TRUE;
}

// Fills the list with the name in column 0 and the identity in column 1. The blank first entry
// carries the identity "0", so choosing it stores 0 as the payment type. Saving and DoDataExchange
// both read column 1, so an entry without an identity there would be lost to them.
void DlgFatturaVen::CaricaTipiPagamento()
{
    auto* cb = GetDlgItemAs<QS_ComboBox>(IDC_PAGAMENTO);
    cb->SetColumnCount(2);
    cb->SetColumnWidth(0, 280);
    cb->SetColumnWidth(1, 30);
    cb->clear();
    cb->addItem(QStringLiteral(" "));
    cb->SetItemText(0, 1, QStringLiteral("0"));
    DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT * FROM TIPOPAG ORDER BY ID"), [&](CDaoRecordset& rs) {
        cb->addItem(DbField(rs, QStringLiteral("NOME")));
        cb->SetItemText(cb->count() - 1, 1, DbField(rs, QStringLiteral("ID"), 0));
    });
}

void DlgFatturaVen::Ricalcola()
{
    // The withholding and the net follow every change of the totals.
    CalcolaTotali();
    // Comes second because it takes the invoice total from the box that CalcolaTotali has just
    // written; the other way round the net would follow the previous total.
    CalcolaRitenuta();
}

void DlgFatturaVen::CalcolaTotali()
{
    // What is typed in the boxes is read first, since the discount, the expenses and their VAT
    // rate take part in the totals. The results go back to the controls at the end.
    UpdateData(TRUE);
    double M = 0, L = 0, C = 0, CM = 0, CL = 0;
    auto errore = [] { AfxMessageBox(QStringLiteral("Errore tipo elemento non riconosciuto "), MB_OK); };
    // Called with a row and its amount. Types 1 and 3 count as materials, 2 and 4 as labour, so
    // lump lines fall in with the articles and services they replace. For example, an article of
    // 100 and a labour lump line of 50 give M = 100 and L = 50. The costs are parted in the same
    // way into CM and CL, while C gathers them together for the margin.
    SommaRighe([&](int r, double a) {
        const int t = StrToInt(m_pGriglia->GetItemText(r, COL_TIPO));
        if (t == 1 || t == 3)
            M += a;
        else if (t == 2 || t == 4)
            L += a;
        else
            errore();
        const double c = CostoRiga(StrToDouble(m_pGriglia->GetItemText(r, COL_COSTO)), 0,
                                   StrToDouble(m_pGriglia->GetItemText(r, COL_QTA)));
        C += c;
        if (t == 1 || t == 3)
            CM += c;
        else if (t == 2 || t == 4)
            CL += c;
        else
            errore();
    });
    // Taxable amount, VAT and total come from the shared totals rule and not from M and L, which
    // are sums of lines shown for information.
    const TotaliDocumento t = TotaliDellaTabella();
    m_strMateriale = FormatMoney(M);
    m_strManodopera = FormatMoney(L);
    m_strCostoMateriale = FormatMoney(CM);
    m_strCostoManodopera = FormatMoney(CL);
    m_strImponibile = FormatMoney(t.dImponibile);
    m_strIva = FormatMoney(t.dIva);
    m_strTotale = FormatMoney(t.dTotale);
    // The margin is what remains of the taxable amount after the cost of the lines and the
    // expenses. With a taxable amount of 1000, costs of 600 and expenses of 50 it is 1000 - (600 +
    // 50) = 350. It can be negative.
    m_dUtile = t.dImponibile - (C + StrToDouble(m_strSpese));
    MostraUtile();
    UpdateData(FALSE);
}

void DlgFatturaVen::CalcolaRitenuta()
{
    // Takes the percentage and the total from the controls, so both must be up to date there
    // before the call.
    UpdateData(TRUE);
    // The withholding falls on the labour as the stored invoice reckons it; without one the
    // client pays the total, and the net says so rather than 0.
    std::vector<RigaLavoro> righe;
    // Passes type, quantity and amount of the grid's rows and leaves it to ManodoperaFattura to
    // choose what counts as labour. Filtering the rows here would put a second copy of that rule
    // beside the shared one.
    for (int r = 0; r < m_pGriglia->GetItemCount(); ++r)
        righe.push_back({StrToInt(m_pGriglia->GetItemText(r, COL_TIPO)), StrToDouble(m_pGriglia->GetItemText(r, COL_QTA)),
                         StrToDouble(m_pGriglia->GetItemText(r, COL_IMPORTO))});
    const double A = RitenutaAcconto(ManodoperaFattura(righe), StrToDouble(m_strRitAcc));
    m_strImportoRA = FormatMoney(A);
    m_strNetto = FormatMoney(ImportoDovuto(StrToDouble(m_strTotale), A));
    UpdateData(FALSE);
}

// Decides whether the invoice may be saved, and answers false after a warning. The checks apply
// while m_strIDCarica is empty, that is to an invoice not yet stored; one that has an identity
// passes without them.
bool DlgFatturaVen::ControllaValori()
{
    if (m_strIDCarica.isEmpty()) {
        // An empty identity, 0 and a negative one are treated alike as no client. When client and
        // lines are both missing, the client comes first: the message and the focus are about it,
        // and the missing lines are reported at the next attempt.
        const bool bSenzaCliente = StrToInt(m_strIDCliente) <= 0;
        if (bSenzaCliente || RigheDocumento().isEmpty()) {
            AfxMessageBox(bSenzaCliente ? QStringLiteral("ATTENZIONE! \n Selezionare il cliente: una fattura senza "
                                                         "cliente non viene salvata.")
                                        : QStringLiteral("ATTENZIONE! \n Inserire almeno una riga: una fattura senza "
                                                         "righe non viene salvata."),
                          MB_OK | MB_ICONWARNING);
            if (bSenzaCliente && m_cbCliente) m_cbCliente->setFocus();
            else m_pGriglia->setFocus();
            return false;
        }
    }
    return true;
}

void DlgFatturaVen::DopoSceltaCantiere()
{
    // With fewer than two rows the grid holds at most the blank row kept for typing, so the site's
    // lines can be brought in. With more, the user's lines are left alone and the change of site
    // adds nothing to them.
    if (m_pGriglia->GetItemCount() < 2) CaricaRigheDaCantiere(m_strIDCantiere);
}

int DlgFatturaVen::CreaNuovoCliente()
{
    DlgCliente dlg;
    dlg.m_strTitolo = QStringLiteral("Fattura Vendita -> Nuovo Cliente");
    // Cancelling the client editor returns 0 and leaves the invoice's client as it was; 1 means
    // that the new client has been chosen.
    if (dlg.DoModal() != IDOK) return 0;
    m_strCliente = dlg.m_strNome;
    // The new client's own identity, read back by its editor: a namesake stays apart.
    m_strIDCliente = IsDigits(dlg.m_strID) ? dlg.m_strID : theApp.DBGetClienteId(dlg.m_strNome);
    // Name and identity are passed together, so that a new client with the same name as another is
    // the one selected.
    ScegliClienteInLista(m_strCliente, m_strIDCliente);
    UpdateData(FALSE);
    return 1;
}

void DlgFatturaVen::OnBnClickedModificaCliente()
{
    DlgCliente dlg;
    dlg.m_strTitolo = QStringLiteral("Fattura Vendita -> Modifica Cliente");
    dlg.m_strIDCarica = m_strIDCliente;
    dlg.m_strID = m_strIDCliente;
    dlg.m_nFocus = m_bFocusEmail ? 2 : 1;
    if (dlg.DoModal() != IDOK) return;
    // What is typed in the invoice stays when the client's data are written back.
    UpdateData(TRUE);
    // Kept because m_strIDCliente is overwritten just below, while the list entry to look for was
    // filled under the old identity.
    const QString strVecchioID = m_strIDCliente;
    m_strCliente = dlg.m_strNome;
    m_strIDCliente = dlg.m_strID;
    DBGetDatiCliente(m_strIDCliente);
    // A renamed client shows its new name in the list, so the name read back stays the client's.
    const int i = IndiceCliente(strVecchioID);
    // An index below 0 means that the client is not in the list, and an unchanged name leaves
    // nothing to replace. For a client renamed from "Rossi" to "Rossi Srl", the old entry is
    // removed here and ScegliClienteInLista then works with the new name.
    if (i >= 0 && m_cbCliente->itemText(i) != m_strCliente) {
        // Removing an entry can change the selection. The guard marks this as a write by the
        // program, so it is not taken for a choice made by the user.
        ScritturaControlli guard(*this);
        m_cbCliente->removeItem(i);
    }
    ScegliClienteInLista(m_strCliente, m_strIDCliente);
    UpdateData(FALSE);
}

void DlgFatturaVen::InitToolTips()
{
    ImpostaTooltip(
        this,
        {{IDC_DOC_STAMPA, QStringLiteral("Stampa con scelta (Stamp + Shift)\nStampa predefinita (Stamp + Shift + Ctrl)")},
         {IDC_DOC_ANTEPRIMA, QStringLiteral("Anteprima di Stampa \n(Stamp)")},
         {IDC_DOC_SU, QStringLiteral("Sposta la riga selezionata più SU di una posizione.\n(Ctrl + Frecia SU)")},
         {IDC_DOC_GIU, QStringLiteral("Sposta la riga selezionata più GIU di una posizione.\n(Ctrl + Frecia GIU)")},
         {IDC_DOC_EMAIL, QStringLiteral("Invia Fattura via Mail \n(Stamp + Ctrl)")},
         {IDC_DOC_IVASUP, QStringLiteral("Valore del IVA % applicata alla spesa di trasporto e ai sconti \nSe si cancella il "
                                         "valore nella casella viene inserito automaticamente il primo valore del IVA.")},
         {IDC_DOC_SCONTOU, QStringLiteral("Sconto sull’imponibile in euro non in percentuale")},
         {IDC_GESTIONE_PAGAMENTI, QStringLiteral("Gestione pagamenti della fattura.")},
         {IDC_DOC_ELIMINA_RIGA, QStringLiteral("Elimina le righe selezionate.")},
         {IDC_DOC_CLIENTE, QStringLiteral("Seleziona il Cliente dalla lista.")},
         {IDC_MODIFICA_CLIENTE, QStringLiteral("Modifica i dati del Cliente nell Archivio Clienti.")},
         {IDC_DOC_CANTIERE, QStringLiteral("Seleziona il Cantiere dalla lista.")},
         {IDC_DOC_MODIFICA, QStringLiteral("Modifica articolo/servizio selezionato nella lista sottostante.")},
         {IDC_DOC_MODIFICA_DESCR,
          QStringLiteral("Modifica la descrizione del articolo/servizio selezionato nella lista sottostante. \n\nNOTA:\nLa "
                         "descrizione dettagliata viene stampata solo se si spunta la casella Stampa dettagliata \nsotto il "
                         "pulsante Stampa.")},
         {IDC_SAL, QStringLiteral("Inserisci da Situazine Avanzamento Lavori(SAL)\n Seleziona dalla SAL le righe da inserire "
                                  "nella fattura.")},
         {IDC_NUOVO_PAGAMENTO, QStringLiteral("Nuovo pagamento\n per la fattura.")},
         {IDC_STAMPA_DESCR, QStringLiteral("Stampa dettagliata\nStampa accanto al nome anche la descrizione dettagliata dopo i "
                                           "simboli >> \n\n Esempio: NomeArticollo >> DescrizioneDettagliata")},
         {IDC_PAGAMENTO, QStringLiteral("Tipo Pagamento\n Mettodo di pagamento patuito con il Cliente per il pagamento della "
                                        "fattura \n\n Attenzione: \n NomeArticollo >> DescrizioneDettagliata")},
         {IDC_DATA_PAGAMENTO,
          QStringLiteral("Data Pagamento\n Attenzione! La modifica della data da questa casella e temporanea in quanto si va "
                         "sempre a cercare l’ultimo pagamento con qui e stato fato il SALDO della fattura.\n\nPer gestire i "
                         "pagamenti in maniera permanente usare i pulsanti accanto Nuovo e G. Pag.")},
         {IDC_DOC_TIPO, QStringLiteral("Filtro Tipo (Articolo, Servizi)\n Note: I dati vengono filtrati nella casella di "
                                       "selezione Codice, Nome al interno della lista sottostante.")},
         {IDC_DOC_FORNITORE, QStringLiteral("Filtro Fornitore\n Note: I dati vengono filtrati nella casella di selezione "
                                            "Codice, Nome al interno della lista sottostante.")},
         {IDC_DOC_CATEGORIA, QStringLiteral("Filtro Categoria\n Note: I dati vengono filtrati nella casella di selezione "
                                            "Codice, Nome al interno della lista sottostante.")},
         {IDC_DOC_GRIGLIA,
          QStringLiteral("Lista Articoli/Servizi inseriti nella fattura\n Click nei spazzi colorati di marrone per selezionare "
                         "articolo/servizio(filtro tipo).\n Click dopo la selezione articolo/servizio sui valori che si "
                         "intende modificare.")},
         {IDC_DOC_SPESE, QStringLiteral("Spese Trasporto/Varie \n Inserire le spese sostenute per il trasporto della merce o "
                                        "per altri motivi.")},
         {IDC_DOC_UTILE, QStringLiteral("Utile Fattura \n Click sopra per vedere l’utile \n Note:Il Utile viene mascherato "
                                        "onde evitare occhi indiscreti. ")},
         {IDC_DOC_NOTE,
          QStringLiteral("Note sulla Fattura \n Queste note di solito vengono stampate sotto le righe dei Articoli/Servizi.\n "
                         "Se viene spuntata la casella affianco a sinistra le note vengono stampate a pie di pagina \n "
                         "andando a sostituire anche la dicitura della \n fatturazione a IVA = 0.")},
         {IDC_NOTE_IVA, QStringLiteral("Pie di pagina \n Stampare le note nelle pie di pagina invece di stamparli subito dopo "
                                       "gli articoli/servizi \n Attenzione! Se la fattura viene fata con \n l’IVA = 0 le "
                                       "note sostituiscono la dicitura legale.")},
         {IDC_RITACC,
          QStringLiteral("Ritenuta d’acconto in percentuale \nUsato per la fatturazione con ritenuta d’acconto per i liberi "
                         "professionisti.\nNota Se diverso da 0 la fattura viene stampata con ritenuta d’acconto \nRitenuta "
                         "d’acconto si applica solo sulla mano d’opera non sui materiali ")},
         {IDC_IMPORTO_RA, QStringLiteral("Ritenuta d’acconto \n Importo calcolato sulla mano d’opera.")},
         {IDC_NETTO, QStringLiteral("Totale Ritenuta d’acconto")},
         {IDC_IMPORTO_SUDDIVISO, QStringLiteral("Importo suddiviso \n Riduce la fattura a due voci una con \n l’importo di "
                                                "tutti i materiali(Articoli)\n l’altra con l’importo della mano "
                                                "d’opera(Servizi).")},
         {IDC_MATERIALE, QStringLiteral("Importo materiali(Articoli).")},
         {IDC_MANODOPERA, QStringLiteral("Importo mano d’opera(Servizi).")}});
}

// ---- Saving ------------------------------------------------------------------------------------

QString DlgFatturaVen::SqlInsertTestata()
{
    // The payment type chosen in the list, else the one loaded.
    auto* cb = GetDlgItemAs<QS_ComboBox>(IDC_PAGAMENTO);
    // This also changes the member, so the type just saved stays the current one. Column 1 holds
    // the identity, and the blank entry gives "0". With no entry selected the index is -1 and the
    // loaded identity is kept.
    if (cb && cb->currentIndex() >= 0) m_strIDTipoPag = cb->GetItemText(cb->currentIndex(), 1);
    // The 18 values follow the order of the 18 fields named in the statement below; a field added
    // to one must be added at the same place in the other. The second argument of PrepareStrToDb
    // is 0 for the two text fields, COD and NOTE, and 1 for the numeric ones.
    const QStringList v = {PrepareStrToDb(m_strIDCliente, 1), DataSql(m_dtData), PrepareStrToDb(m_strCodice, 0),
                           PrepareStrToDb(m_strImponibile, 1), PrepareStrToDb(m_strScontoU, 1), PrepareStrToDb(m_strIva, 1),
                           PrepareStrToDb(m_strTotale, 1), PrepareStrToDb(m_strNote, 0),
                           PrepareStrToDb(m_strIDCantiere, 1), DataSql(m_dtDataScadenza), DataSql(m_dtDataPagamento),
                           PrepareStrToDb(m_strSpese, 1), PrepareStrToDb(m_strRitAcc, 1), PrepareStrToDb(m_strIDTipoPag, 1),
                           PrepareStrToDb(m_strIvaSup, 1), BoolToStr(m_bStampaDescrizione), BoolToStr(m_bNoteIva),
                           BoolToStr(m_bSoloPrezzoTotale)};
    return QStringLiteral("INSERT INTO FATTUREV ( IDCL, DATA, COD, IMPONIBILE, SCONTOU, IVA, TOTALE, [NOTE], IDCANT, "
                          "DATASC, DATAPG, SPESE, RITACC, IDTPAG, IVASUP, STAMPAD, NOTEPIE, SPREZZT) ") +
           QStringLiteral("VALUES (") + v.join(QStringLiteral(" ,")) + QStringLiteral(" )");
}

QString DlgFatturaVen::SqlAgiornaTestata()
{
    auto* cb = GetDlgItemAs<QS_ComboBox>(IDC_PAGAMENTO);
    // Same choice as in SqlInsertTestata: the selected entry if there is one, else the identity
    // loaded with the invoice.
    if (cb && cb->currentIndex() >= 0) m_strIDTipoPag = cb->GetItemText(cb->currentIndex(), 1);
    QString s = QStringLiteral("UPDATE FATTUREV SET ") + QStringLiteral("IDCL = ") + PrepareStrToDb(m_strIDCliente, 1);
    // An empty or invalid invoice date is left out of the statement, so the stored DATA stays. The
    // due date and the payment date are written regardless of their status.
    if (m_dtData.GetStatus() == COleDateTime::valid) s += QStringLiteral(", DATA = ") + DataSql(m_dtData);
    s += QStringLiteral(", COD = ") + PrepareStrToDb(m_strCodice, 0) + QStringLiteral(", IMPONIBILE = ") +
         PrepareStrToDb(m_strImponibile, 1) + QStringLiteral(", SCONTOU = ") + PrepareStrToDb(m_strScontoU, 1) +
         QStringLiteral(", IVA = ") + PrepareStrToDb(m_strIva, 1) + QStringLiteral(", TOTALE = ") +
         PrepareStrToDb(m_strTotale, 1) + QStringLiteral(", [NOTE] = ") + PrepareStrToDb(m_strNote, 0) +
         QStringLiteral(", [IDCANT] = ") + PrepareStrToDb(m_strIDCantiere, 1) + QStringLiteral(", DATASC = ") +
         DataSql(m_dtDataScadenza) + QStringLiteral(", DATAPG = ") + DataSql(m_dtDataPagamento) +
         QStringLiteral(", SPESE = ") + PrepareStrToDb(m_strSpese, 1) + QStringLiteral(", RITACC = ") +
         PrepareStrToDb(m_strRitAcc, 1) + QStringLiteral(", IDTPAG = ") + PrepareStrToDb(m_strIDTipoPag, 1) +
         QStringLiteral(", IVASUP = ") + PrepareStrToDb(m_strIvaSup, 1) + QStringLiteral(", STAMPAD = ") +
         BoolToStr(m_bStampaDescrizione) + QStringLiteral(", NOTEPIE = ") + BoolToStr(m_bNoteIva) +
         QStringLiteral(", SPREZZT = ") + BoolToStr(m_bSoloPrezzoTotale);
    // The header is found by m_strID, while the statements for the lines take the invoice from
    // m_strIDCarica. Both have to name the same invoice when a stored one is saved.
    return s + QStringLiteral(" WHERE ID = ") + PrepareStrToDb(m_strID, 1);
}

QString DlgFatturaVen::SqlInsertRiga(int r)
{
    // When the effective site is the one chosen on the invoice, the line is stored under it;
    // otherwise it goes under site 1, the same site CaricaDocumento uses for availability when the
    // invoice has none. IMPORTO is stored as 0: for articles and services the load works the
    // amount out again from price, quantity and discount.
    const bool bProprio = CantiereEffettivo() == m_strIDCantiere;
    return QStringLiteral("INSERT INTO FATTUREVEL (IDARTSER, IDFATTV, QUANTITA, PREZZO, SCONTO, IMPORTO, IVA, TOTALE, TIPO, "
                          "[NOTE], IDCANT, MISURA, NOME, IDSALEL, IDPREVEL ) ") +
           QStringLiteral("VALUES (") + Cella(r, COL_IDARTSER, 1) + QStringLiteral(" ,") +
           PrepareStrToDb(m_strIDCarica, 1) + QStringLiteral(" ,") + Cella(r, COL_QTA, 1) + QStringLiteral(" ,") +
           Cella(r, COL_PREZZO, 1) + QStringLiteral(" ,") + Cella(r, COL_SCONTO, 1) + QStringLiteral(" ,") +
           PrepareStrToDb(QStringLiteral("0"), 1) + QStringLiteral(" ,") + Cella(r, COL_IVA, 1) + QStringLiteral(" ,") +
           Cella(r, COL_TOTALE, 1) + QStringLiteral(" ,") + Cella(r, COL_TIPO, 1) + QStringLiteral(" ,") +
           Cella(r, COL_DESCRIZIONE, 0) +
           (bProprio ? QStringLiteral(" ,") + PrepareStrToDb(m_strIDCantiere, 1) : QStringLiteral(" , 1")) +
           QStringLiteral(" ,") + Cella(r, COL_UM, 0) + QStringLiteral(" ,") + Cella(r, COL_NOME, 0) +
           QStringLiteral(" ,") + Cella(r, COL_IDSALEL, 1) + QStringLiteral(" ,") + Cella(r, COL_IDPREVEL, 1) +
           QStringLiteral(" )");
}

// Lists the progress rows and estimate lines that the new lines refer to, with a text that names
// them to the user.
std::vector<EditorBase::Richiamo> DlgFatturaVen::Richiami()
{
    // A stored line keeps the row it was billed from as stored: an estimate may drop an article
    // line it billed afterwards, and the invoice must still save.
    std::vector<Richiamo> richiami;
    for (int r = 0; r < m_pGriglia->GetItemCount(); ++r) {
        // A row with an identity is already stored and is passed over, and so is one that is not
        // going to be saved, such as the blank row at the end.
        if (!m_pGriglia->GetItemText(r, COL_ID).trimmed().isEmpty() || !RigaDaSalvare(r)) continue;
        const QString nome = TestoCitato(m_pGriglia->GetItemText(r, COL_NOME));
        const QString sal = m_pGriglia->GetItemText(r, COL_IDSALEL).trimmed();
        const QString prev = m_pGriglia->GetItemText(r, COL_IDPREVEL).trimmed();
        // A link of 0 or an empty one means no source. A line can have both links, as a service
        // converted from an estimate and billed from a progress row does, and it then gives two
        // entries.
        if (StrToInt(sal) > 0) richiami.push_back({QStringLiteral("SAL"), sal, QStringLiteral("riga del SAL \"%1\"").arg(nome)});
        if (StrToInt(prev) > 0)
            richiami.push_back({QStringLiteral("PREVENTIVIEL"), prev, QStringLiteral("riga del preventivo \"%1\"").arg(nome)});
    }
    return richiami;
}

QString DlgFatturaVen::SqlAgiornaRiga(int r)
{
    // Same rule for the site as in SqlInsertRiga; the two must agree, or a line would change site
    // when saved a second time. IMPORTO and ORDINAM are not in this statement, so their stored
    // values stay.
    const bool bProprio = CantiereEffettivo() == m_strIDCantiere;
    return QStringLiteral("UPDATE FATTUREVEL SET ") + QStringLiteral("IDARTSER = ") + Cella(r, COL_IDARTSER, 1) +
           QStringLiteral(", IDFATTV = ") + PrepareStrToDb(m_strIDCarica, 1) + QStringLiteral(", QUANTITA = ") +
           Cella(r, COL_QTA, 1) + QStringLiteral(", PREZZO = ") + Cella(r, COL_PREZZO, 1) +
           QStringLiteral(", SCONTO = ") + Cella(r, COL_SCONTO, 1) + QStringLiteral(", IVA = ") + Cella(r, COL_IVA, 1) +
           QStringLiteral(", TIPO = ") + Cella(r, COL_TIPO, 1) + QStringLiteral(", [NOTE] = ") +
           Cella(r, COL_DESCRIZIONE, 0) +
           (bProprio ? QStringLiteral(", [IDCANT] = ") + PrepareStrToDb(m_strIDCantiere, 1)
                     : QStringLiteral(", [IDCANT] = 1")) +
           QStringLiteral(", MISURA = ") + Cella(r, COL_UM, 0) + QStringLiteral(", NOME = ") + Cella(r, COL_NOME, 0) +
           QStringLiteral(", IDSALEL = ") + Cella(r, COL_IDSALEL, 1) + QStringLiteral(", IDPREVEL = ") +
           Cella(r, COL_IDPREVEL, 1) + QStringLiteral(", TOTALE = ") + Cella(r, COL_TOTALE, 1) +
           QStringLiteral(" WHERE ID = ") + Cella(r, COL_ID, 1);
}

// ---- Loading -----------------------------------------------------------------------------------

int DlgFatturaVen::CaricaDocumento(int nModo)
{
    // Loads the header, then the lump lines and, if there are none, the articles followed by the
    // services. It serves a stored invoice and a copy alike: m_strID is empty for a copy, and
    // m_bDuplica decides what is not carried over. The grid is emptied first, so the lines are
    // replaced and not added to.
    Q_UNUSED(nModo);
    m_nRighe = 0;
    m_pGriglia->DeleteAllItems();
    // The header is read while no client is set. A later call, with the client already known,
    // loads the lines again and leaves alone what the user has changed in the header.
    if (m_strCliente.isEmpty() && StrToInt(m_strIDCarica) > 0) {
        // A copy has no identity of its own yet, so its template's is used.
        const QString id = m_strID.isEmpty() && !m_strIDCarica.isEmpty() ? m_strIDCarica : m_strID;
        const int n = DbReadFirst(
            theApp.m_pDB, QStringLiteral("SELECT * ") + QStringLiteral("FROM FATTUREV ") + QStringLiteral("WHERE ID=") + SqlId(id),
            [&](CDaoRecordset& rs) {
                auto f = [&](const char* nome) { return DbField(rs, QLatin1String(nome)); };
                auto b = [&](const char* nome) { return VariantToBool(rs.GetFieldValue(QLatin1String(nome))) ? 1 : 0; };
                m_strIDCliente = f("IDCL");
                m_strIDCantiere = f("IDCANT");
                // A copy keeps the number and the date proposed for it; taking these two from the
                // template would give two invoices the same number.
                if (!m_strID.isEmpty()) {
                    m_strCodice = f("COD");
                    m_dtData = VariantToDate(rs.GetFieldValue(QStringLiteral("DATA")));
                }
                LeggiImportiTestata(rs);
                m_strNote = f("NOTE");
                m_strSpese = f("SPESE");
                m_strRitAcc = f("RITACC");
                // Depends on the discount and the expenses, so it must come after
                // LeggiImportiTestata and the reading of SPESE above.
                m_strIvaSup = AliquotaUlterioreCaricata(f("IVASUP"), m_strScontoU, m_strSpese);
                m_bStampaDescrizione = b("STAMPAD");
                m_bNoteIva = b("NOTEPIE");
                m_strIDTipoPag = f("IDTPAG");
                m_bSoloPrezzoTotale = b("SPREZZT");
                m_strPagamento = theApp.DBGetTipoPagNome(m_strIDTipoPag);
                if (m_bDuplica == 0) {
                    m_dtDataScadenza = VariantToDate(rs.GetFieldValue(QStringLiteral("DATASC")));
                    m_dtDataPagamento = VariantToDate(rs.GetFieldValue(QStringLiteral("DATAPG")));
                } else {
                    // A copy is due after its own date and is not paid yet.
                    m_dtDataPagamento.SetStatus(COleDateTime::null);
                }
                m_strCliente = theApp.DBGetClienteNome(m_strIDCliente);
                m_strCantiere = theApp.DBGetCantiereNome(m_strIDCantiere);
            });
        // A negative result is a failed read and stops the load before the lines. Zero means that
        // no such invoice was found, and the load goes on.
        if (n < 0) {
            m_bErroreApertura = true;
            return 0;
        }
        // Done after the read because the due date follows the payment type, which has just been
        // taken from the template.
        if (n > 0 && m_bDuplica != 0) CalcolaScadenza(TRUE);
    }
    const QString filtro = m_strFiltroArticolo.toUpper();
    auto evidenzia = [&](int r, const QString& nome) {
        // Marks the lines that match the article text the window was opened with. Both sides are
        // in upper case, so "Tubo" is found by "tubo". An empty text is contained in every name,
        // so it is excluded first; otherwise the whole grid would turn yellow.
        if (!filtro.isEmpty() && nome.toUpper().contains(filtro)) m_pGriglia->SetRowBkColor(YELLOW, r);
    };
    // The discounted amount, worked out by the database. At price 10, quantity 3 and discount 10
    // it is 30 - (30 * 10) / 100 = 27. The ordinary lines use the name IMPORTOC again in the same
    // SELECT to reckon their total.
    const QString importo = QStringLiteral("([PREZZO]*[QUANTITA])-((([PREZZO]*[QUANTITA])*SCONTO)/100) AS IMPORTOC, ");
    const QString idCarica = SqlId(m_strIDCarica);
    bool ok = true;
    // Lump lines: an invoice split into materials and labour shows those two only.
    ok = DbForEachRow(theApp.m_pDB,
                      QStringLiteral("SELECT ID, QUANTITA, PREZZO, SCONTO, ") + importo +
                          QStringLiteral("IVA, TIPO, TOTALE, IDFATTV, IDARTSER, NOTE, IDCANT, MISURA, NOME, IMPORTO, ORDINAM ") +
                          QStringLiteral("FROM FATTUREVEL ") +
                          QStringLiteral("WHERE TIPO > 2 AND QUANTITA > 0 AND IDFATTV= ") + idCarica +
                          // "Materiale" was inserted first: row 0, as the split's switching off reads it.
                          QStringLiteral(" ORDER BY ID"),
                      [&](CDaoRecordset& rs) {
                          auto f = [&](const char* nome) { return DbField(rs, QLatin1String(nome)); };
                          const QString id = f("ID");
                          const int r = m_pGriglia->InsertItem(m_nRighe, id);
                          ScriviValoriRiga(r, f("NOME"), rs);
                          // For a lump line the IMPORTO field holds its cost, not its sale amount,
                          // so it goes in the cost column, from which CalcolaTotali takes it for
                          // the margin.
                          m_pGriglia->SetItemText(r, COL_COSTO, f("IMPORTO"));
                          m_pGriglia->SetItemText(r, COL_TIPO, f("TIPO"));
                          m_pGriglia->SetItemText(r, COL_DESCRIZIONE, f("NOTE"));
                          const QString ordinam = f("ORDINAM");
                          m_pGriglia->SetItemText(r, m_v.nColOrdinamento, StrToInt(ordinam) == 0 ? id : ordinam);
                          evidenzia(r, f("NOME"));
                          // Finding one lump line is enough to treat the invoice as split, and the
                          // articles and services are then not read.
                          m_bImportoSuddiviso = 1;
                          ++m_nRighe;
                      }) >= 0;
    if (m_nRighe > 0) --m_nRighe;
    if (ok && m_bImportoSuddiviso) {
        m_bAperturaSuddivisa = true;
        // Shows the split box as ticked now, before a calculation reads the controls back and
        // would find it still clear.
        ScriviControlli();
    } else {
        m_bAperturaSuddivisa = false;
    }
    // Availability is reckoned for a site, and an invoice without one, whether empty or "0", uses
    // site 1.
    const QString cantDispo =
        m_strIDCantiere.isEmpty() || m_strIDCantiere == QLatin1String("0") ? QStringLiteral("1") : m_strIDCantiere;
    // One reading serves both kinds of line; the flag changes the TIPO asked for, the fields, the
    // catalogue for missing names and the colour. It answers false when the read fails, while
    // finding no lines is a success.
    auto passata = [&](bool bArticolo) {
        // TOTALE is recomputed and not read as stored: an amount of 27 with VAT at 22 gives (27 *
        // 22) / 100 + 27 = 32.94. IDSALEL is selected for services alone, so code that handles the
        // row must not ask for it on an article.
        const QString sql =
            QStringLiteral("SELECT ID, IDARTSER, NOME, MISURA, QUANTITA, PREZZO, SCONTO, ") + importo +
            QStringLiteral("IVA, ") +
            QStringLiteral("(([IMPORTOC]*[IVA])/100)+[IMPORTOC] AS TOTALE, TIPO, NOTE, ") +
            (bArticolo ? QStringLiteral("ORDINAM, IDPREVEL ") : QStringLiteral("IDCANT, ORDINAM, IDSALEL, IDPREVEL ")) +
            QStringLiteral("FROM FATTUREVEL ") +
            (bArticolo ? QStringLiteral("WHERE FATTUREVEL.TIPO=1 AND IDFATTV= ") : QStringLiteral("WHERE FATTUREVEL.TIPO=2 AND IDFATTV= ")) +
            idCarica + QStringLiteral(" ORDER BY ID");
        const int n = DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
            auto f = [&](const char* nome) { return DbField(rs, QLatin1String(nome)); };
            // A copy does not bill again the work its template billed from a progress row or
            // an estimate line.
            if (m_bDuplica != 0 &&
                (StrToInt(f("IDPREVEL")) > 0 || (!bArticolo && StrToInt(f("IDSALEL")) > 0))) {
                // Leaves before a row is inserted, so the grid and m_nRighe are untouched and the
                // line is merely counted for the message in OnInitDialog.
                ++m_nRigheNonCopiate;
                return;
            }
            const QString id = f("ID");
            const QString art = f("IDARTSER");
            const int r = m_pGriglia->InsertItem(m_nRighe, id);
            m_pGriglia->SetItemText(r, COL_IDARTSER, art);
            QString nome = f("NOME");
            // The name stored with the line comes first, so an item renamed in the catalogue still
            // appears as it was billed. The catalogue is asked when the line has no name of its
            // own.
            if (nome.isEmpty()) nome = bArticolo ? theApp.DBGetArticoloNome(art) : theApp.DBGetServizioNome(art);
            ScriviValoriRiga(r, nome, rs);
            m_pGriglia->SetItemText(r, COL_TIPO, f("TIPO"));
            m_pGriglia->SetItemText(r, COL_DESCRIZIONE, f("NOTE"));
            // A service keeps both links: its progress row and the estimate line it was converted from.
            m_pGriglia->SetItemText(r, COL_IDPREVEL, f("IDPREVEL"));
            // The article query does not select this field, hence the test.
            if (!bArticolo) m_pGriglia->SetItemText(r, COL_IDSALEL, f("IDSALEL"));
            const QString ordinam = f("ORDINAM");
            m_pGriglia->SetItemText(r, m_v.nColOrdinamento, StrToInt(ordinam) == 0 ? id : ordinam);
            // Adds what the line's record does not hold and the catalogue does, using the site
            // chosen above for availability.
            ScriviCatalogoRiga(r, bArticolo, art, cantDispo);
            m_pGriglia->SetRowTextColor(bArticolo ? COLOR_ARTICOLO : COLOR_SERVIZIO, r);
            evidenzia(r, nome);
            ++m_nRighe;
        });
        if (m_nRighe > 0) --m_nRighe;
        return n >= 0;
    };
    // Articles come before services, and a failure of the first reading skips the second. A split
    // invoice needs neither, since its lump lines already stand for these amounts and showing both
    // would count them twice.
    if (ok && !m_bImportoSuddiviso) ok = passata(true) && passata(false);
    if (!ok) {
        // The grid may hold part of the lines at this point, so the flag marks the opening as
        // failed.
        m_bErroreApertura = true;
        return -1;
    }
    if (!m_strCliente.isEmpty()) DBGetDatiCliente(m_strIDCliente);
    return 0;
}

int DlgFatturaVen::AggiornaOrdinam(const QString& strIDRiga, const QString& strOrdinam)
{
    return theApp.DBUpdateFatturaVElOrdinam(strIDRiga, strOrdinam);
}

std::vector<ColonnaRecord> DlgFatturaVen::CampiTestata()
{
    // Adds the three dates to the fields the base already lists. The entries point at the members
    // themselves, so the list must not outlive the window.
    std::vector<ColonnaRecord> c = EditorDocumento::CampiTestata();
    c.insert(c.end(), {ColonnaData(QStringLiteral("DATA"), &m_dtData),
                       ColonnaData(QStringLiteral("DATASC"), &m_dtDataScadenza),
                       ColonnaData(QStringLiteral("DATAPG"), &m_dtDataPagamento)});
    return c;
}
