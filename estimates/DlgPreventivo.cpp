/*
 * Builds the estimate editor window and supplies the parts of a document editor that belong to
 * estimates: layout, header fields, SQL for header and lines, loading and totals. The variant
 * description goes to the base editor first, and opening then takes one of four paths: an existing
 * estimate, a copy, a blank one, or a new one with a preset client. Data moves between members and
 * controls through DoDataExchange, while the lines live in the grid, where both totals and row SQL
 * read them. Failures while opening are collected in m_bErroreApertura. For confirmed estimates,
 * saving also compares the discounts with the one stored on the site.
 */
#include "DlgPreventivo.h"

#include "documents/SalvataggioDocumento.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_EditMulti.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Stampa.h"
#include "QS_Func/GetColorByIndex.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "app/RegoleFatturazione.h"
#include "platform/shell/Desktop.h"
#include "sites/FinestreAnagrafiche.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

#include <utility>

// The constructor calls this to build the argument of the base class, so it runs before the base
// and the members exist. It must work on the local v alone and never read a member.
VarianteDocumento DlgPreventivo::Descrizione()
{
    VarianteDocumento v;
    v.finestre = FinestreAnagrafiche();
    v.strClasse = QStringLiteral("DlgPreventivo");
    v.totali.regola = kTotaliPreventivo;
    v.strDidascalia = QStringLiteral("Preventivo - ");
    v.strHelp = QStringLiteral("HIDD_DLG_PREVENTIVO.htm");
    v.strTabella = QStringLiteral("PREVENTIVI");
    v.nLarghezzaTip = 800;
    // Positions in this list are the column indexes used by the COL_ constants and by the two
    // index settings that follow. Counting from 0, "Cod" is 0, "Sc. Acq." is 16 and "Ordinamento"
    // is 17, so a column inserted before them shifts both numbers and every later COL_ index.
    v.colonne = {
        {"Cod", 0, LVCFMT_LEFT, 0, true},          {"Barcode", 10, LVCFMT_LEFT, 0, false},
        {"Codice", 75, LVCFMT_LEFT, 0, false},     {"Nome", 300, LVCFMT_LEFT, 0, false},
        {"U.M.", 45, LVCFMT_CENTER, 0, false},     {"Q.tà", 45, LVCFMT_RIGHT, -1, false, TipoColonna::Quantita},
        {"Prezzo", 80, LVCFMT_RIGHT, 2, false},    {"Sc %", 40, LVCFMT_CENTER, 20, false},
        {"Importo", 80, LVCFMT_RIGHT, 2, true},    {"IVA", 50, LVCFMT_CENTER, -1, false},
        {"Totale", 0, LVCFMT_RIGHT, 2, true},      {"Dispo", 50, LVCFMT_CENTER, 0, true, TipoColonna::Cifra},
        {"ID Art/Ser", 0, LVCFMT_CENTER, 0, true}, {"Pr. Acq.", 0, LVCFMT_CENTER, 0, true},
        {"Tipo", 0, LVCFMT_CENTER, 0, true},       {"Descrizione", 160, LVCFMT_CENTER, 0, false},
        {"Sc. Acq.", 0, LVCFMT_CENTER, 0, true},   {"Ordinamento", 50, LVCFMT_RIGHT, 0, true},
    };
    // Column 16 carries the purchase discount of the line: CaricaDocumento fills it and
    // CalcolaTotali reads it through this setting, not through a COL_ constant.
    v.nColScontoAcq = 16;
    v.nColOrdina = 17;
    v.nColOrdinamento = 17;
    v.nClickDestro = 1;
    v.strTitoloDescrizione = QStringLiteral("Archivio Preventivi -> Modifica Descrizione -> %1/%2");
    v.strTabellaRighe = QStringLiteral("PREVENTIVIEL");
    v.bSoloCodice = true;
    v.bMinimoServizioScontato = true;
    v.nRigheEliminate = 30;
    v.VociSpeciali();
    v.bCantiereVuoto = true;
    v.bClienteRosso = true;
    v.bCantieriAlTimer = true;
    v.bRiformattaSconto = true;
    v.strTitoloSelCliente = QStringLiteral("Preventivo -> Seleziona Cliente");
    v.strTitoloNuovoCantiere = QStringLiteral("Archivio Preventivi-> Preventivo -> Nuovo Cantiere");
    return v;
}

// Creates every control in code, then fixes the tab order and connects the handlers. The control
// IDs used here are the ones DoDataExchange binds, so a control added to or removed from the
// layout needs the matching change there.
DlgPreventivo::DlgPreventivo(QWidget* pParent)
    : EditorDocumento(Descrizione(), pParent)
{
    MapMessage(WM_QS_PRINTPAGE, [this](WPARAM w, LPARAM l) { return OnStampaPagina(w, l); });
    MapClicked(IDC_FAX, [this] { OnBnClickedFax(); });
    MapClicked(IDC_FATTURA, [this] { OnBnClickedFattura(); });
    MapClicked(IDC_ARROTONDA, [this] { OnBnClickedArrotonda(); });
    MapClicked(IDC_CARICA_DDT, [this] { OnBnClickedCaricaDaDdt(); });
    // A new or copied estimate keeps this date. Only opening an existing one replaces it, in
    // CaricaTestata.
    m_dtData = COleDateTime::GetCurrentTime();
    SetWindowText(QStringLiteral("Preventivo"));

    // Top: the header on the left, the filters and the button row on the right.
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
    AddControl(numero, IDC_DOC_ID, CtrlKind::Edit)->setEnabled(false);
    GetDlgItem(IDC_DOC_ID)->setMaximumWidth(70);
    AddControl(numero, IDC_CONFERMATO, CtrlKind::CheckBox, QStringLiteral("&Confermato"));
    numero->addStretch();
    // Client and site take the grid rows from 1 up to the name at row 3, so that call must not
    // grow beyond two rows without moving what follows.
    CreaClienteCantiere(testa, 1, IDC_SEL_CLIENTE, 260);
    AddControl(testa, 3, 0, 1245, CtrlKind::Static, QStringLiteral("Nome P.:"));
    Place(testa, 3, 1, new QS_Edit, IDC_NOME);
    AddControl(testa, 3, 2, 1246, CtrlKind::Static, QStringLiteral("Pagamento:"));
    Place(testa, 3, 3, new QS_Edit, IDC_PAGAMENTO);
    auto* opzioni = new QHBoxLayout;
    testa->addLayout(opzioni, 4, 1, 1, 3);
    AddControl(opzioni, IDC_STAMPA_DESCR, CtrlKind::CheckBox, QStringLiteral("&Stampa con Descrizione"));
    AddControl(opzioni, IDC_SOLO_PREZZO, CtrlKind::CheckBox, QStringLiteral("Solo &prezzo totale"));
    AddControl(opzioni, IDC_SOLO_CODICE, CtrlKind::CheckBox, QStringLiteral("Solo &codice"));
    opzioni->addStretch();
    Place(opzioni, new QS_Button, IDC_CARICA_DDT, QStringLiteral("C&arica da DDT"));

    auto* destra = new QVBoxLayout;
    alto->addLayout(destra, 2);
    auto* bottoni = new QHBoxLayout;
    destra->addLayout(bottoni);
    bottoni->addStretch();
    CreaBarraBottoni(bottoni, {{IDC_FATTURA, 140}, {IDC_FAX, 246}, {IDC_DOC_EMAIL, 153}, {IDC_DOC_ANTEPRIMA, 241},
                               {IDC_DOC_STAMPA, 134}, {ID_HELP, 174}, {IDOK, 160}, {IDCANCEL, 132}});
    // The fax button is hidden but still created, so its click mapping and its tooltip have a
    // control to refer to.
    GetDlgItem(IDC_FAX)->hide();
    auto* filtri = new QGridLayout;
    destra->addLayout(filtri);
    CreaFiltri(filtri, 0, 0);

    // The lines and their operations.
    auto* centro = NewGrid();
    CreaGriglia(centro, 0, 0);
    QHBoxLayout* righe = NewRow();
    Place(righe, new QS_Button, IDC_DOC_ELIMINA_RIGA, QStringLiteral("&Elimina riga"));
    Place(righe, new QS_Button, IDC_DOC_MODIFICA, QStringLiteral("Modifica"));
    Place(righe, new QS_Button, IDC_DOC_MODIFICA_DESCR, QStringLiteral("&Modifica Descrizione"));
    Place(righe, new QS_Button, IDC_DOC_SU, QStringLiteral("&Su"));
    Place(righe, new QS_Button, IDC_DOC_GIU, QStringLiteral("&Giu"));
    righe->addStretch();

    // Bottom: notes on the left, totals on the right.
    QHBoxLayout* basso = NewRow();
    auto* note = new QGridLayout;
    basso->addLayout(note, 3);
    note->setRowStretch(1, 1);
    AddControl(note, 0, 0, 1247, CtrlKind::Static, QStringLiteral("Note:"));
    Place(note, 1, 0, new QS_EditMulti, IDC_DOC_NOTE)->setMaximumHeight(110);
    auto* totali = new QGridLayout;
    basso->addLayout(totali, 2);
    CreaImporto(totali, 0, 0, IDC_DOC_SCONTOU, 1248, QStringLiteral("Sconto ulteriore:"));
    CreaIvaUlteriore(totali, 1, 0, 1249);
    CreaImporto(totali, 2, 0, IDC_DOC_SPESE, IDC_LBL_SPESE, QStringLiteral("Sp Trasporto/varie:"));
    // The expenses box stays out of sight together with its label, yet DoDataExchange still
    // exchanges m_strSpese with it. Neither header statement stores that value.
    GetDlgItem(IDC_DOC_SPESE)->hide();
    GetDlgItem(IDC_LBL_SPESE)->hide();
    CreaImporto(totali, 0, 2, IDC_DOC_IMPONIBILE, 1250, QStringLiteral("Imponibile:"), true);
    CreaImporto(totali, 1, 2, IDC_DOC_IVA, 1251, QStringLiteral("IVA:"), true);
    CreaImporto(totali, 2, 2, IDC_DOC_TOTALE, 1252, QStringLiteral("Totale:"), true);
    CreaUtile(totali, 3, 0, 2)->setMinimumHeight(30);
    Place(totali, 3, 3, new QS_Button, IDC_ARROTONDA, QStringLiteral("Arrot."));
    QHBoxLayout* piede = NewRow();
    AddControl(piede, 1002, CtrlKind::Static, QStringLiteral("Fatturazione && Magazzino"));
    piede->addStretch();

    // Focus order follows data entry, from number and client through the options and lines to the
    // discount and the closing buttons. The disabled ID and the hidden fax and expenses controls
    // are not in the list.
    SetTabOrder({IDC_DOC_NUMERO, IDC_DOC_DATA, IDC_CONFERMATO, IDC_DOC_CLIENTE, IDC_SEL_CLIENTE, IDC_DOC_CANTIERE,
                 IDC_NOME, IDC_PAGAMENTO, IDC_STAMPA_DESCR, IDC_SOLO_PREZZO, IDC_SOLO_CODICE, IDC_CARICA_DDT,
                 IDC_DOC_TIPO, IDC_DOC_FORNITORE, IDC_DOC_CATEGORIA, IDC_DOC_GRIGLIA, IDC_DOC_ELIMINA_RIGA, IDC_DOC_MODIFICA,
                 IDC_DOC_MODIFICA_DESCR, IDC_DOC_SU, IDC_DOC_GIU, IDC_DOC_NOTE, IDC_DOC_SCONTOU, IDC_DOC_IVASUP,
                 IDC_ARROTONDA, IDOK, IDCANCEL});

    MappaRicalcolo(IDC_DOC_SCONTOU);
    MappaRicalcolo(IDC_DOC_IVASUP);
    MappaClick(IDC_SOLO_PREZZO);
    MappaClick(IDC_STAMPA_DESCR);
    MappaClick(IDC_SOLO_CODICE);
    MapClicked(IDC_CONFERMATO, [this] { OnBnClickedConfermato(); });
    MapClicked(IDC_SEL_CLIENTE, [this] { OnBnClickedSelezionaCliente(); });
    // A date change is read into the members and written straight back, so every bound control
    // shows the value as the member holds it.
    MapMessage(WM_QS_DATECHANGE, [this](WPARAM, LPARAM) {
        UpdateData(TRUE);
        UpdateData(FALSE);
        return LRESULT(0);
    });
    resize(1280, 800);
}

DlgPreventivo::~DlgPreventivo() = default;

// The direction depends on the UpdateData call: TRUE copies controls into members, FALSE members
// into controls. Code that changes a member must therefore write it out before anything calls
// UpdateData(TRUE), or the old control text overwrites it.
void DlgPreventivo::DoDataExchange(CDataExchange* pDX)
{
    EditorDocumento::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DOC_ID, m_strID);
    DDX_Text(pDX, IDC_DOC_NUMERO, m_strCodice);
    DDX_Data(pDX, IDC_DOC_DATA, m_dtData);
    DDX_Check(pDX, IDC_CONFERMATO, m_bConfermato);
    DDX_Cliente(pDX);
    DDX_Cantiere(pDX);
    DDX_Text(pDX, IDC_NOME, m_strNome);
    DDX_Text(pDX, IDC_PAGAMENTO, m_strPagamento);
    DDX_Check(pDX, IDC_STAMPA_DESCR, m_bStampaDescrizione);
    DDX_Check(pDX, IDC_SOLO_PREZZO, m_bSoloPrezzoTotale);
    // This option lasts only as long as the window: neither header statement writes it and
    // CaricaTestata does not read it.
    DDX_Check(pDX, IDC_SOLO_CODICE, m_bSoloCodice);
    DDX_Text(pDX, IDC_DOC_NOTE, m_strNote);
    DDX_Text(pDX, IDC_DOC_SCONTOU, m_strScontoU);
    DDX_Text(pDX, IDC_DOC_IVASUP, m_strIvaSup);
    DDX_Text(pDX, IDC_DOC_IMPONIBILE, m_strImponibile);
    DDX_Text(pDX, IDC_DOC_IVA, m_strIva);
    DDX_Text(pDX, IDC_DOC_TOTALE, m_strTotale);
    DDX_Text(pDX, IDC_DOC_SPESE, m_strSpese);
}

// Prepares grid and clients, then picks the opening path from m_strID and m_strIDCarica. A set
// m_strID means an existing estimate; an empty one with m_strIDCarica set means a copy of that
// estimate; with both empty it is a new estimate, with or without a preset client name.
BOOL DlgPreventivo::OnInitDialog()
{
    EditorDocumento::OnInitDialog();
    ScritturaControlli guard(*this);
    AvviaTimerRiempimento();
    if (auto* d = GetDlgItemAs<QS_DateCtrl>(IDC_DOC_DATA)) {
        d->m_bDataImpostata = 1;
        d->InitControl();
    }
    ImpostaGriglia();
    ImpostaUtile();
    // Without the client list the window cannot be used, so opening stops here with the error flag
    // set and ConcludiApertura is not reached. TRUE is still returned because for OnInitDialog it
    // only concerns the initial focus, not success.
    if (!CaricaClienti()) {
        m_bErroreApertura = true;
        return TRUE;
    }
    if (m_strID.isEmpty()) {
        // The number is proposed before a copy is loaded. CaricaTestata leaves m_strCodice alone
        // while m_strID is empty, so the copy keeps this new number instead of taking the
        // source's.
        if (!ProponiNumero()) {
            m_bErroreApertura = true;
            return TRUE;
        }
        m_strScontoU = QStringLiteral("0");
        if (!m_strIDCarica.isEmpty()) {
            // The return value is not needed here: a failed load sets m_bErroreApertura, and the
            // rest of the opening still runs.
            CaricaDocumento(0);
            // The row statements write m_strIDCarica as IDPREV, so the source's ID has to go once
            // its lines are in the grid. If it stayed, lines saved from the copy could be attached
            // to the source estimate.
            m_strIDCarica.clear();
            // CalcolaTotali starts by reading the controls into the members, so the loaded
            // discount and VAT rate must be on screen before the totals run. Otherwise the empty
            // boxes would replace them.
            ScriviControlli();
            Ricalcola();
        } else if (m_strCliente.isEmpty()) {
            // Red marks the client as still to be chosen.
            m_cbCliente->SetBkColor(RGB(255, 0, 0));
        } else {
            CercaClientePreimpostato();
        }
    } else {
        CaricaDocumento(0);
        ScriviControlli();
        Ricalcola();
    }
    ScriviControlli();
    AbilitaClienteCantiere();
    // The empty row for the next entry is added after the stored lines are in place, and the
    // totals are then worked out once more over the final grid.
    AggiungiRigaVuota();
    Ricalcola();
    ConcludiApertura();
    return TRUE;
}

// Does nothing once a client is chosen or while the client box is disabled. Otherwise the check
// runs only when the window is initialized and active; in the remaining cases the focus simply
// moves to the client box.
void DlgPreventivo::OnNumeroFocus()
{
    if (!m_strCliente.isEmpty() || !m_cbCliente->isEnabled()) return;
    // As the supplier's invoice: a number typed before the client is not lost without a word.
    if (IsInitialized() && isActiveWindow())
        ControlloCliente();
    else
        m_cbCliente->setFocus();
}

// Reads the typed discount and VAT rate, computes totals and profit from the grid, then writes the
// results back to the controls. The profit is the taxable total less the purchase cost of the
// lines: with 100.00 taxable and lines costing 65.00 it is 35.00, and it turns negative when the
// cost is higher.
void DlgPreventivo::CalcolaTotali()
{
    UpdateData(TRUE);
    double C = 0;
    // The second argument that SommaRighe passes is ignored; the cost comes from the row's own
    // purchase price, purchase discount and quantity.
    SommaRighe([&](int r, double) {
        C += CostoRiga(StrToDouble(m_pGriglia->GetItemText(r, COL_COSTO)),
                       StrToDouble(m_pGriglia->GetItemText(r, m_v.nColScontoAcq)),
                       StrToDouble(m_pGriglia->GetItemText(r, COL_QTA)));
    });
    const TotaliDocumento t = TotaliDellaTabella();
    m_strImponibile = FormatMoney(t.dImponibile);
    m_strIva = FormatMoney(t.dIva);
    m_strTotale = FormatMoney(t.dTotale);
    m_dUtile = t.dImponibile - C;
    MostraUtile();
    UpdateData(FALSE);
}

// Only sets texts. The key combinations they mention are not bound here, so a changed shortcut has
// to be updated in these strings by hand.
void DlgPreventivo::InitToolTips()
{
    ImpostaTooltip(this,
                   {{IDC_DOC_STAMPA, QStringLiteral("Stampa con scelta (Stamp + Shift)\nStampa predefinita (Stamp + Shift + Ctrl)")},
                    {IDC_DOC_ANTEPRIMA, QStringLiteral("Anteprima di Stampa \n(Stamp)")},
                    {IDC_DOC_SU, QStringLiteral("Sposta la riga selezionata più SU di una posizione.\n(Ctrl + Frecia SU)")},
                    {IDC_DOC_GIU, QStringLiteral("Sposta la riga selezionata più GIU di una posizione.\n(Ctrl + Frecia GIU)")},
                    {IDC_DOC_EMAIL, QStringLiteral("Invia preventivo via Mail")},
                    {IDC_FAX, QStringLiteral("Invia preventivo via Fax\nNecesario aver configurato il servizio in "
                                             "'PaginaIniziale\\Config'.")},
                    {IDC_DOC_IVASUP, QStringLiteral("Valore del IVA % applicata alla spesa di trasporto e ai sconti \nSe si "
                                                    "cancella il valore nella casella viene inserito automaticamente il "
                                                    "primo valore del IVA.")},
                    {IDC_DOC_SCONTOU, QStringLiteral("Sconto sull’imponibile in euro NON %")},
                    {IDC_SOLO_CODICE, QStringLiteral("Permette di modificare solo il codice articolo ma non tutto il resto.")},
                    {IDC_PAGAMENTO, QStringLiteral("Modalità  di pagamento \n   Fine lavori   \n   Meta inizio lavori – Saldo "
                                                   "fine lavori \n   …")},
                    {IDC_FATTURA, QStringLiteral("Crea una fattura vendita in base al preventivo corrente.")},
                    {IDC_DOC_MODIFICA, QStringLiteral("Apre l’articolo/servizio dall’archivio articoli/servizi per la modifica.")},
                    {IDC_ARROTONDA, QStringLiteral("Arrotonda i decimali del totale inserendo un sconto ulteriore.")}});
}

// ---- Saving ------------------------------------------------------------------------------------

QString DlgPreventivo::SqlInsertTestata()
{
    // The order of these fifteen values must match the column list of the INSERT one for one,
    // since nothing else ties them together. The second argument of PrepareStrToDb is 1 for IDs,
    // amounts and rates and 0 for text.
    const QStringList v = {PrepareStrToDb(m_strIDCliente, 1), DataSql(m_dtData), PrepareStrToDb(m_strCodice, 0),
                           PrepareStrToDb(m_strImponibile, 1), PrepareStrToDb(m_strScontoU, 1), PrepareStrToDb(m_strIva, 1),
                           PrepareStrToDb(m_strTotale, 1), PrepareStrToDb(m_strNote, 0),
                           PrepareStrToDb(m_strIDCantiere, 1), BoolToStr(m_bConfermato), BoolToStr(m_bSoloPrezzoTotale),
                           PrepareStrToDb(m_strNome, 0), PrepareStrToDb(m_strIvaSup, 1), PrepareStrToDb(m_strPagamento, 0),
                           BoolToStr(m_bStampaDescrizione)};
    return QStringLiteral("INSERT INTO PREVENTIVI ( IDCL, DATA, COD, IMPONIBILE, SCONTOU, IVA, TOTALE, [NOTE], IDCANT, "
                          "CONF, SPREZZT, NOME, IVASUP, PAGAMENTO, STAMPAD ) ") +
           QStringLiteral("VALUES (") + v.join(QStringLiteral(" ,")) + QStringLiteral(" )");
}

// Rewrites the header row whose ID is m_strID, so that ID must be set. The statement is built in
// pieces so that DATA can be left out; a header column added to the INSERT belongs here too, and
// in CaricaTestata.
QString DlgPreventivo::SqlAgiornaTestata()
{
    QString s = QStringLiteral("UPDATE PREVENTIVI SET ") + QStringLiteral("IDCL = ") + PrepareStrToDb(m_strIDCliente, 1);
    // Without a date the stored one stays.
    if (m_dtData.GetStatus() == COleDateTime::valid) s += QStringLiteral(", DATA = ") + DataSql(m_dtData);
    s += QStringLiteral(", COD = ") + PrepareStrToDb(m_strCodice, 0) + QStringLiteral(", IMPONIBILE = ") +
         PrepareStrToDb(m_strImponibile, 1) + QStringLiteral(", SCONTOU = ") + PrepareStrToDb(m_strScontoU, 1) +
         QStringLiteral(", IVA = ") + PrepareStrToDb(m_strIva, 1) + QStringLiteral(", TOTALE = ") +
         PrepareStrToDb(m_strTotale, 1) + QStringLiteral(", [NOTE] = ") + PrepareStrToDb(m_strNote, 0) +
         QStringLiteral(", [IDCANT] = ") + PrepareStrToDb(m_strIDCantiere, 1) + QStringLiteral(", CONF = ") +
         BoolToStr(m_bConfermato) + QStringLiteral(", SPREZZT = ") + BoolToStr(m_bSoloPrezzoTotale) +
         QStringLiteral(", NOME = ") + PrepareStrToDb(m_strNome, 0) + QStringLiteral(", IVASUP = ") +
         PrepareStrToDb(m_strIvaSup, 1) + QStringLiteral(", PAGAMENTO = ") + PrepareStrToDb(m_strPagamento, 0) +
         QStringLiteral(", STAMPAD = ") + BoolToStr(m_bStampaDescrizione);
    return s + QStringLiteral(" WHERE ID = ") + PrepareStrToDb(m_strID, 1);
}

// Builds the INSERT for grid row r. m_strIDCarica must already hold the ID of the saved header,
// because it becomes IDPREV. The purchase price, the purchase discount and the ORDINAM position
// are not part of the statement.
QString DlgPreventivo::SqlInsertRiga(int r)
{
    return QStringLiteral("INSERT INTO PREVENTIVIEL (IDART, IDPREV, QUANTITA, PREZZO, SCONTO, IVA, TIPO, [NOTE], TOTALE, "
                          "IDCANT, MISURA, NOME, IMPONIBILE ) ") +
           QStringLiteral("VALUES (") + Cella(r, COL_IDARTSER, 1) + QStringLiteral(" ,") +
           PrepareStrToDb(m_strIDCarica, 1) + QStringLiteral(" ,") + Cella(r, COL_QTA, 1) + QStringLiteral(" ,") +
           Cella(r, COL_PREZZO, 1) + QStringLiteral(" ,") + Cella(r, COL_SCONTO, 1) + QStringLiteral(" ,") +
           Cella(r, COL_IVA, 1) + QStringLiteral(" ,") + Cella(r, COL_TIPO, 1) + QStringLiteral(" ,") +
           Cella(r, COL_DESCRIZIONE, 0) + QStringLiteral(" ,") + Cella(r, COL_TOTALE, 1) +
           (m_bConfermato ? QStringLiteral(" ,") + PrepareStrToDb(m_strIDCantiere, 1) : QStringLiteral(" , 0")) +
           QStringLiteral(" ,") + Cella(r, COL_UM, 0) + QStringLiteral(" ,") + Cella(r, COL_NOME, 0) +
           QStringLiteral(" ,") + Cella(r, COL_IMPORTO, 1) + QStringLiteral(" )");
}

// Updates the stored line whose ID is in COL_ID of grid row r. IDCANT carries the site only while
// the estimate is confirmed, so removing the confirmation and saving sets it back to 0 on the
// line, although the header keeps its site.
QString DlgPreventivo::SqlAgiornaRiga(int r)
{
    return QStringLiteral("UPDATE PREVENTIVIEL SET ") + QStringLiteral("IDART = ") + Cella(r, COL_IDARTSER, 1) +
           QStringLiteral(", IDPREV = ") + PrepareStrToDb(m_strIDCarica, 1) + QStringLiteral(", QUANTITA = ") +
           Cella(r, COL_QTA, 1) + QStringLiteral(", PREZZO = ") + Cella(r, COL_PREZZO, 1) +
           QStringLiteral(", SCONTO = ") + Cella(r, COL_SCONTO, 1) + QStringLiteral(", IVA = ") + Cella(r, COL_IVA, 1) +
           QStringLiteral(", TIPO = ") + Cella(r, COL_TIPO, 1) + QStringLiteral(", [NOTE] = ") +
           Cella(r, COL_DESCRIZIONE, 0) + QStringLiteral(", TOTALE = ") + Cella(r, COL_TOTALE, 1) +
           (m_bConfermato ? QStringLiteral(", IDCANT = ") + PrepareStrToDb(m_strIDCantiere, 1)
                          : QStringLiteral(",IDCANT = 0")) +
           QStringLiteral(", MISURA = ") + Cella(r, COL_UM, 0) + QStringLiteral(", NOME = ") + Cella(r, COL_NOME, 0) +
           QStringLiteral(", IMPONIBILE = ") + Cella(r, COL_IMPORTO, 1) + QStringLiteral(" WHERE ID = ") +
           Cella(r, COL_ID, 1);
}

// Compares the discounts of the site's confirmed estimates with the discount stored on the site
// and asks whether to raise it. Nothing is written here: a Yes only leaves the new value in
// m_strScontoCantiereNuovo for DopoDocumentoScritto. Unconfirmed estimates and those without a
// site, empty or "0", are skipped.
void DlgPreventivo::PrimaDellaScrittura()
{
    // An answer left from an earlier save attempt must not be applied to this one.
    m_strScontoCantiereNuovo.clear();
    if (!m_bConfermato || m_strIDCantiere.isEmpty() || m_strIDCantiere == QLatin1String("0")) return;
    // Example: the site has 50.00, its other confirmed estimates add up to 30.00 and this one
    // gives 40.00. The sum 70.00 exceeds 50.00, so the question appears, and Yes keeps 70.00 as
    // the new site discount.
    const double a = StrToDouble(theApp.DBGetCantiereScontoU(m_strIDCantiere));
    // The site's confirmed estimates as they will be stored: the others, and this one's discount.
    const double b = RoundDouble(
        StrToDouble(theApp.DBGetCantiereScontoPreventivi(m_strIDCantiere, m_strIDCarica)) + StrToDouble(m_strScontoU), 2);
    // The site discount is only ever raised by this path; an equal or lower sum passes without a
    // question. The sum was rounded to two decimals because in binary 0.1 + 0.2 comes out slightly
    // above 0.3 and would ask for no reason.
    if (b <= a) return;
    const QString domanda = QStringLiteral("Attenzione! sconto nei preventivi confermati(%1 €) > sconto cantiere "
                                           "(%2 €). \n\n Aggiornare sconto cantiere?")
                                .arg(FormatMoney(b), FormatMoney(a)); // the Italian form the office reads
    if (AfxMessageBox(domanda, MB_YESNO) == IDYES) m_strScontoCantiereNuovo = FormatPlain(b, 2);
}

// Writes the site discount accepted in PrimaDellaScrittura, if there is one. A failed update is
// thrown as a save error, so the caller learns of it even though the method returns nothing.
void DlgPreventivo::DopoDocumentoScritto()
{
    if (m_strScontoCantiereNuovo.isEmpty()) return;
    // Taking the value and emptying the member in one step means a failed update leaves no pending
    // discount behind.
    const QString strSconto = std::exchange(m_strScontoCantiereNuovo, QString());
    if (!theApp.DBUpdateCantiereScontoU(m_strIDCantiere, strSconto))
        throw SalvataggioDocumento::Errore{QStringLiteral("Sconto del cantiere.")};
}

// ---- Loading -----------------------------------------------------------------------------------

int DlgPreventivo::CaricaTestata()
{
    // An existing estimate is read by its own ID, a copy by the ID of its source. The return value
    // is 0 in every case; a read error shows only in m_bErroreApertura.
    const QString id = m_strID.isEmpty() ? m_strIDCarica : m_strID;
    const int n = DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT * ") + QStringLiteral("FROM PREVENTIVI ") +
                                                QStringLiteral("WHERE ID=") + SqlId(id),
                              [&](CDaoRecordset& rs) {
                                  m_strIDCliente = DbField(rs, QStringLiteral("IDCL"));
                                  m_strIDCantiere = DbField(rs, QStringLiteral("IDCANT"));
                                  m_strImponibile = DbField(rs, QStringLiteral("IMPONIBILE"));
                                  m_strScontoU = DbField(rs, QStringLiteral("SCONTOU"), 3);
                                  m_strIva = DbField(rs, QStringLiteral("IVA"));
                                  m_strTotale = DbField(rs, QStringLiteral("TOTALE"));
                                  m_strNote = DbField(rs, QStringLiteral("NOTE"));
                                  // Number, date and confirmation belong to one estimate only. A
                                  // copy keeps the number and date it was given when opened and
                                  // does not inherit the confirmation.
                                  if (!m_strID.isEmpty()) {
                                      m_strCodice = DbField(rs, QStringLiteral("COD"));
                                      m_dtData = VariantToDate(rs.GetFieldValue(QStringLiteral("DATA")));
                                      m_bConfermato = VariantToBool(rs.GetFieldValue(QStringLiteral("CONF"))) ? 1 : 0;
                                  }
                                  m_bSoloPrezzoTotale = VariantToBool(rs.GetFieldValue(QStringLiteral("SPREZZT"))) ? 1 : 0;
                                  m_strNome = DbField(rs, QStringLiteral("NOME"));
                                  m_strIvaSup = DbField(rs, QStringLiteral("IVASUP"));
                                  m_strPagamento = DbField(rs, QStringLiteral("PAGAMENTO"));
                                  m_bStampaDescrizione = VariantToBool(rs.GetFieldValue(QStringLiteral("STAMPAD"))) ? 1 : 0;
                                  // Both names are looked up from the IDs read above, so these
                                  // lines must follow them. The client name also matters to
                                  // CaricaDocumento, which skips the header once it is filled.
                                  m_strCliente = theApp.DBGetClienteNome(m_strIDCliente);
                                  m_strCantiere = theApp.DBGetCantiereNome(m_strIDCantiere);
                              });
    // A header not read in full must not be written back.
    if (n < 0) m_bErroreApertura = true;
    return 0;
}

// Fills the grid from the stored lines in two passes, articles and then services, and reads the
// header first if no client is known yet. Lines are selected by m_strIDCarica, not m_strID, so it
// must be set for an existing estimate as well as for a copy. Returns 0, or -1 when a pass fails.
int DlgPreventivo::CaricaDocumento(int nModo)
{
    Q_UNUSED(nModo);
    m_nRighe = 0;
    // With a client name already present the header is not read again, so whatever the header
    // members hold survives a reload of the lines.
    if (m_strCliente.isEmpty()) CaricaTestata();
    m_pGriglia->DeleteAllItems();
    // Without a site, stock is asked for under ID 1.
    const QString cantDispo =
        m_strIDCantiere.isEmpty() || m_strIDCantiere == QLatin1String("0") ? QStringLiteral("1") : m_strIDCantiere;
    // Amounts are recomputed from price, quantity, discount and VAT instead of using the stored
    // ones. Price 10, quantity 3, discount 10 and VAT 22 give 30 - 3 = 27 for IMPORTOC and 27 * 22
    // / 100 + 27 = 32.94 for TOTALE. Access SQL lets the second expression use the alias of the
    // first. A Null in any factor makes the results Null.
    const QString importo = QStringLiteral("([PREVENTIVIEL].[PREZZO]*[QUANTITA])-((([PREVENTIVIEL].[PREZZO]*[QUANTITA])*"
                                           "PREVENTIVIEL.SCONTO)/100) AS IMPORTOC, [PREVENTIVIEL].[IVA], "
                                           "(([IMPORTOC]*[PREVENTIVIEL].[IVA])/100)+[IMPORTOC] AS TOTALE, ");
    const QString inizio = QStringLiteral("SELECT PREVENTIVIEL.ID, BARCODE, COD, PREVENTIVIEL.NOME, PREVENTIVIEL.MISURA, "
                                          "QUANTITA, PREVENTIVIEL.PREZZO, PREVENTIVIEL.SCONTO, ");
    // One pass: the line into the grid; bArticolo picks the catalogue and the stock.
    auto passata = [&](const QString& sql, bool bArticolo) {
        const int n = DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
            auto f = [&](const char* nome) { return DbField(rs, QLatin1String(nome)); };
            const QString id = f("PREVENTIVIEL.ID");
            const int r = m_pGriglia->InsertItem(m_nRighe, id);
            const QString art = bArticolo ? f("ARTICOLI.ID") : f("SERVIZI.ID");
            m_pGriglia->SetItemText(r, COL_BARCODE, f("BARCODE"));
            m_pGriglia->SetItemText(r, COL_CODICE, f("COD"));
            m_pGriglia->SetItemText(r, COL_IDARTSER, art);
            QString nome = f("PREVENTIVIEL.NOME");
            // The name saved with the line wins, so a later change in the catalogue does not alter
            // it; the catalogue name only fills a gap.
            if (nome.isEmpty()) nome = bArticolo ? theApp.DBGetArticoloNome(art) : theApp.DBGetServizioNome(art);
            m_pGriglia->SetItemText(r, COL_NOME, nome);
            m_pGriglia->SetItemText(r, COL_UM, f("PREVENTIVIEL.MISURA"));
            m_pGriglia->SetItemText(r, COL_QTA, f("QUANTITA"));
            m_pGriglia->SetItemText(r, COL_PREZZO, f("PREVENTIVIEL.PREZZO"));
            m_pGriglia->SetItemText(r, COL_SCONTO, f("PREVENTIVIEL.SCONTO"));
            m_pGriglia->SetItemText(r, COL_IMPORTO, f("IMPORTOC"));
            m_pGriglia->SetItemText(r, COL_IVA, f("PREVENTIVIEL.IVA"));
            m_pGriglia->SetItemText(r, COL_TOTALE, f("TOTALE"));
            m_pGriglia->SetItemText(r, COL_COSTO, f("COSTO"));
            m_pGriglia->SetItemText(r, COL_TIPO, f("TIPO"));
            m_pGriglia->SetItemText(r, COL_DESCRIZIONE, f("PREVENTIVIEL.NOTE"));
            m_pGriglia->SetItemText(r, m_v.nColScontoAcq, bArticolo ? f("ARTICOLI.SCOACQ") : QStringLiteral("0"));
            const QString ordinam = f("ORDINAM");
            m_pGriglia->SetItemText(r, m_v.nColOrdinamento, StrToInt(ordinam) == 0 ? id : ordinam);
            m_pGriglia->SetRowTextColor(bArticolo ? COLOR_ARTICOLO : COLOR_SERVIZIO, r);
            // Only articles have stock, and each one costs a separate lookup; services leave the
            // cell empty.
            if (bArticolo) m_pGriglia->SetItemText(r, COL_DISPO, theApp.DBGetMagazzinoQGiace(cantDispo, art));
            ++m_nRighe;
        });
        if (m_nRighe > 0) --m_nRighe;
        return n >= 0;
    };
    // TIPO tells the catalogues apart, 1 for articles and 2 for services, because IDART alone
    // could match an ID in either table. The && skips the second pass when the first has failed.
    const bool ok =
        passata(inizio + importo +
                    QStringLiteral("ARTICOLI.ID, PREZZOACQ AS COSTO, TIPO, PREVENTIVIEL.NOTE, ARTICOLI.SCOACQ, ORDINAM ") +
                    QStringLiteral("FROM ARTICOLI, PREVENTIVIEL ") +
                    QStringLiteral("WHERE ARTICOLI.ID=IDART AND PREVENTIVIEL.TIPO=1 AND IDPREV= ") + SqlId(m_strIDCarica),
                true) &&
        passata(inizio + importo + QStringLiteral("SERVIZI.ID, SERVIZI.ID, COSTO, TIPO, PREVENTIVIEL.NOTE, ORDINAM ") +
                    QStringLiteral("FROM SERVIZI, PREVENTIVIEL ") +
                    QStringLiteral("WHERE SERVIZI.ID=IDART AND PREVENTIVIEL.TIPO=2 AND IDPREV= ") + SqlId(m_strIDCarica),
                false);
    if (!ok) {
        // Half a document on screen: saving it would overwrite the stored one.
        m_bErroreApertura = true;
        return -1;
    }
    // The client's details are fetched only when the client ID led to a name.
    if (!m_strCliente.isEmpty()) DBGetDatiCliente(m_strIDCliente);
    return 0;
}

// Stores the position of a single line. The row INSERT and UPDATE leave ORDINAM out, so a changed
// order reaches the database through this call.
int DlgPreventivo::AggiornaOrdinam(const QString& strIDRiga, const QString& strOrdinam)
{
    return theApp.DBUpdatePreventivoElOrdinam(strIDRiga, strOrdinam);
}

// Adds the estimate's date, name and payment terms to the header fields listed by the base. The
// entries hold the addresses of members, so the list must not be used after this editor is
// destroyed.
std::vector<ColonnaRecord> DlgPreventivo::CampiTestata()
{
    std::vector<ColonnaRecord> c = EditorDocumento::CampiTestata();
    c.insert(c.end(), {ColonnaData(QStringLiteral("DATA"), &m_dtData),
                       {QStringLiteral("NOME"), &m_strNome},
                       {QStringLiteral("PAGAMENTO"), &m_strPagamento}});
    return c;
}
