/*
 * Edits a purchase invoice for services, with its header in FATTACQS and its lines in FATTACQSEL,
 * on top of the shared document editor. The description and the constructor set up the grid, the
 * controls and the message handlers; the opening code then fills the supplier and site lists and
 * starts a new invoice, a stored one or a copy. m_strID names the stored invoice and m_strIDCarica
 * the one to load from, and the line statements also link their rows through m_strIDCarica. The
 * fields and the controls are kept in step by UpdateData, so the handlers read the controls first,
 * change the fields and then write them back. The Sql methods build statement text and do not run
 * it.
 */
#include "DlgFatturaAcqSer.h"

#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_EditMulti.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Stampa.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "app/ConteggiDocumento.h"
#include "platform/shell/Citazione.h"
#include "platform/shell/Desktop.h"
#include "sites/FinestreAnagrafiche.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

// Its result is passed to the base constructor, so it runs before the window has any usable member
// and can depend on none of them.
VarianteDocumento DlgFatturaAcqSer::Descrizione()
{
    VarianteDocumento v;
    v.finestre = FinestreAnagrafiche();
    v.strClasse = QStringLiteral("DlgFatturaAcqSer");
    v.strDidascalia = QStringLiteral("FatturaAcquistoServizi - ");
    v.strHelp = QStringLiteral("HIDD_DLG_FATTURA_ACQ_SER.htm");
    v.strTabella = QStringLiteral("FATTACQS");
    // The extra discount and expenses by each rate's share: the VAT never hangs on the lines' order.
    v.totali.regola = kTotaliFatturaAcqServizi;
    v.totali.bTabellaIva = false;
    v.bTastiEstesi = false;
    // The position in this list is the column number used by the rest of the code, counted from 0:
    // the line identity is column 0 and "Sc. Acq." is column 16, which the loader addresses by
    // number. Columns of width 0 are not decoration: the line identity, the service identity and
    // the description live there and are read back when the line statements are built. Moving or
    // dropping an entry shifts the data.
    v.colonne = {
        {"Cod", 0, LVCFMT_LEFT, 0, true},          {"Barcode", 10, LVCFMT_LEFT, 0, false},
        {"Codice", 100, LVCFMT_LEFT, 0, false},    {"Nome", 535, LVCFMT_LEFT, 0, false},
        {"U.M.", 45, LVCFMT_CENTER, 0, false},     {"Q.tà", 45, LVCFMT_RIGHT, -1, false, TipoColonna::Quantita},
        {"Prezzo", 80, LVCFMT_RIGHT, 2, false},    {"Sc %", 40, LVCFMT_CENTER, 20, false},
        {"Importo", 80, LVCFMT_RIGHT, 2, true},    {"IVA", 50, LVCFMT_CENTER, -1, false},
        {"Totale", 0, LVCFMT_RIGHT, 2, true},      {"Dispo", 0, LVCFMT_CENTER, 0, true},
        {"ID Art/Ser", 0, LVCFMT_CENTER, 0, true}, {"Pr. Acq.", 0, LVCFMT_CENTER, 0, true},
        {"Tipo", 0, LVCFMT_CENTER, 0, true},       {"Descrizione", 0, LVCFMT_CENTER, 0, true},
        {"Sc. Acq.", 0, LVCFMT_CENTER, 0, true},   {"---", 0, LVCFMT_CENTER, 0, true},
    };
    v.nColOrdina = 0;
    // The same two table names are written out again in the statements below, so a rename has to
    // be made in both places.
    v.strTabellaRighe = QStringLiteral("FATTACQSEL");
    // A supplier's price is what it invoiced: the firm's own sale list sets no floor here.
    v.bGuardiaPrezzo = false;
    v.bModificaRiga = false;
    v.bDoppioClick = false;
    v.nRigheEliminate = 30;
    v.VociSpeciali();
    v.bCantieriAlTimer = false;
    // The window shows no filter boxes.
    v.bFiltriAlTimer = false;
    v.strTitoloSelServizio = QStringLiteral("Archivio Fatt. Acq. Servizi-> Fattura Acq. Servizi -> Seleziona Servizio");
    return v;
}

DlgFatturaAcqSer::DlgFatturaAcqSer(QWidget* pParent)
    : EditorDocumento(Descrizione(), pParent)
{
    m_dtData = COleDateTime::GetCurrentTime();
    // Due date and payment date start null, meaning not entered, while the document date starts as
    // today.
    m_dtDataScadenza.SetStatus(COleDateTime::null);
    m_dtDataPagamento.SetStatus(COleDateTime::null);
    // Every line is a service.
    m_nTipoFiltro = 2;
    SetWindowText(QStringLiteral("Fattura Acquito Servizi"));

    // Top: identity, number and dates, supplier and site; the frame buttons on the right.
    QHBoxLayout* alto = NewRow();
    auto* testa = new QGridLayout;
    alto->addLayout(testa, 3);
    AddControl(testa, 0, 0, IDC_DOC_ID, CtrlKind::Edit)->setEnabled(false);
    GetDlgItem(IDC_DOC_ID)->setMaximumWidth(70);
    static_cast<QLabel*>(AddControl(testa, 0, 1, 1085, CtrlKind::Static, QStringLiteral("Numero:")))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Place(testa, 0, 2, new QS_Edit, IDC_DOC_NUMERO)->setMinimumWidth(140);
    AddControl(testa, 0, 3, 1029, CtrlKind::Static, QStringLiteral("Data:"));
    Place(testa, 0, 4, new QS_DateCtrl, IDC_DOC_DATA)->setMinimumWidth(120);
    AddControl(testa, 0, 5, 1030, CtrlKind::Static, QStringLiteral("Data Scadenza Pag.:"));
    Place(testa, 0, 6, new QS_DateCtrl, IDC_DATA_SCADENZA)->setMinimumWidth(120);
    static_cast<QLabel*>(AddControl(testa, 1, 1, 1073, CtrlKind::Static, QStringLiteral("Fornitore:")))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Takes one row and three columns, 2 to 4, so that the payment date keeps columns 5 and 6
    // under the due date. The site box below spans the same columns.
    m_cbFornitore = Place(testa, 1, 2, new QS_ComboBox, IDC_DOC_FORNITORE, QString(), 1, 3);
    AddControl(testa, 1, 5, 1031, CtrlKind::Static, QStringLiteral("Data Pag.:"));
    Place(testa, 1, 6, new QS_DateCtrl, IDC_DATA_PAGAMENTO)->setMinimumWidth(120);
    static_cast<QLabel*>(AddControl(testa, 2, 1, 1089, CtrlKind::Static, QStringLiteral("Cantiere:")))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cbCantiere = Place(testa, 2, 2, new QS_ComboBox, IDC_DOC_CANTIERE, QString(), 1, 3);
    // Column 7 holds no control: it takes the spare width and keeps the fields together on the
    // left.
    testa->setColumnStretch(7, 1);
    for (QS_ComboBox* cb : {m_cbFornitore, m_cbCantiere}) {
        // Column 0 shows the name and column 1 carries the identity. The handlers and the
        // selection code read the identity from column 1, so the second column has to stay even
        // though it is narrow.
        cb->SetColumnCount(2);
        cb->SetColumnWidth(0, 280);
        cb->SetColumnWidth(1, 30);
        cb->setMinimumWidth(340);
    }

    auto* destra = new QVBoxLayout;
    alto->addLayout(destra, 1);
    auto* bottoni = new QHBoxLayout;
    destra->addLayout(bottoni);
    bottoni->addStretch();
    CreaBarraBottoni(bottoni, {{ID_HELP, 174}, {IDOK, 160}, {IDCANCEL, 132}});
    destra->addStretch();

    // The lines.
    QHBoxLayout* comandi = NewRow();
    Place(comandi, new QS_Button, IDC_DOC_ELIMINA_RIGA, QStringLiteral("&Elimina riga"));
    comandi->addStretch();
    auto* centro = NewGrid();
    CreaGriglia(centro, 0, 0);

    // Bottom: notes, extra discount and totals; the hidden costs box and profit label.
    QHBoxLayout* basso = NewRow();
    auto* note = new QGridLayout;
    basso->addLayout(note, 3);
    AddControl(note, 0, 0, 1041, CtrlKind::Static, QStringLiteral("Note:"));
    Place(note, 0, 1, new QS_EditMulti, IDC_DOC_NOTE)->setMaximumHeight(70);
    auto* totali = new QGridLayout;
    basso->addLayout(totali, 4);
    CreaImporto(totali, 0, 0, IDC_DOC_SCONTOU, 1092, QStringLiteral("Sconto ulteriore:"));
    CreaImporto(totali, 0, 2, IDC_DOC_IMPONIBILE, 1094, QStringLiteral("Imponibile:"), true);
    CreaImporto(totali, 0, 4, IDC_DOC_IVA, 1053, QStringLiteral("IVA:"), true);
    CreaImporto(totali, 0, 6, IDC_DOC_TOTALE, 1098, QStringLiteral("Totale:"), true);
    CreaImporto(totali, 1, 0, IDC_DOC_SPESE, IDC_LBL_SPESE, QStringLiteral("Sp Trasporto/varie:"));
    // The box is hidden and not left out, because the data exchange passes m_strSpese through it
    // and both header statements store that field.
    GetDlgItem(IDC_DOC_SPESE)->hide();
    GetDlgItem(IDC_LBL_SPESE)->hide();
    CreaUtile(totali, 1, 2, 2)->hide();
    QHBoxLayout* piede = NewRow();
    AddControl(piede, 1002, CtrlKind::Static, QStringLiteral("Fatturazione && Magazzino"));
    piede->addStretch();

    SetTabOrder({IDC_DOC_NUMERO, IDC_DOC_DATA, IDC_DOC_FORNITORE, IDC_DOC_CANTIERE, IDC_DOC_ELIMINA_RIGA, IDC_DOC_GRIGLIA,
                 IDC_DOC_NOTE, IDC_DOC_SCONTOU, IDOK, IDCANCEL});

    MappaRicalcolo(IDC_DOC_SCONTOU);
    MapCommand(IDC_DOC_FORNITORE, CBN_SELCHANGE, [this] { OnCbnSelchangeFornitoreFattura(); });
    MapCommand(IDC_DOC_CANTIERE, CBN_SELCHANGE, [this] { OnCbnSelchangeCantiereFattura(); });
    // A date change is read back and shown; it alone does not ask at closing.
    MapMessage(WM_QS_DATECHANGE, [this](WPARAM, LPARAM) {
        UpdateData(TRUE);
        UpdateData(FALSE);
        return LRESULT(0);
    });
    MapMessage(WM_QS_PRINTPAGE, [this](WPARAM w, LPARAM l) { return OnPrintPage(w, l); });
    // The barcodes offered are the services' (the shared list offers the articles').
    MapMessage(WM_QS_LISTEDITBEGIN, [this](WPARAM w, LPARAM l) -> LRESULT {
        // For this message w is the column being edited and l points to the list of suggestions to
        // fill. Another column, or a null list, goes to the shared handler.
        auto* pLista = reinterpret_cast<QStringList*>(l);
        if (int(w) != COL_BARCODE || !pLista) return OnListEditBegin(w, l);
        // Keeps the text the cell holds as editing begins, before the user can change it.
        m_strValoreCella = m_pGriglia->GetItemText(m_pGriglia->m_nCurItem, COL_BARCODE);
        pLista->clear();
        const int n = DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT BARCODE FROM SERVIZI"), [&](CDaoRecordset& rs) {
            const QString b = DbField(rs, QStringLiteral("BARCODE"));
            // A missing barcode arrives as the text NULL or as an empty string, and neither is
            // worth offering.
            if (b != QLatin1String("NULL") && !b.isEmpty()) *pLista << b;
        });
        // A database error returns 0 before the selection entry is added. Otherwise that entry
        // closes the list, so the list has something to choose even when no service has a barcode.
        if (n < 0) return 0;
        *pLista << m_strSelServizio;
        return 1;
    });
    resize(1280, 760);
}

DlgFatturaAcqSer::~DlgFatturaAcqSer() = default;

// Reading takes just the displayed name: the identity is set by the selection handler and by
// loading, not here. Writing goes the other way and looks for the item to select, trying the
// identity first because two suppliers may share a name.
void DlgFatturaAcqSer::DDX_Fornitore(CDataExchange* pDX)
{
    if (pDX->m_bSaveAndValidate) {
        m_strFornitore = m_cbFornitore->currentText();
        return;
    }
    // The item of the identity; without one, the first item beginning with the name.
    int sel = -1;
    if (!m_strIDFornitore.isEmpty())
        for (int i = 0; i < m_cbFornitore->count() && sel < 0; ++i)
            if (m_cbFornitore->GetItemText(i, 1) == m_strIDFornitore) sel = i;
    // The fallback ignores case and stops at the first hit. With the name "alfa" and the items
    // "Beta Alfa", "Alfa Nord", "Alfa Sud", the result is item 1: "Beta Alfa" contains the name
    // but does not begin with it. Without a hit, sel stays -1 and the box shows no selection.
    if (sel < 0 && !m_strFornitore.isEmpty())
        for (int i = 0; i < m_cbFornitore->count() && sel < 0; ++i)
            if (m_cbFornitore->itemText(i).startsWith(m_strFornitore, Qt::CaseInsensitive)) sel = i;
    m_cbFornitore->setCurrentIndex(sel);
}

// One routine serves both directions, chosen by pDX. A field changed in code must be written out
// with UpdateData(FALSE) before the next UpdateData(TRUE), or the old text of the control replaces
// it.
void DlgFatturaAcqSer::DoDataExchange(CDataExchange* pDX)
{
    EditorDocumento::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DOC_ID, m_strID);
    DDX_Text(pDX, IDC_DOC_NUMERO, m_strCodice);
    DDX_Data(pDX, IDC_DOC_DATA, m_dtData);
    DDX_Data(pDX, IDC_DATA_SCADENZA, m_dtDataScadenza);
    DDX_Data(pDX, IDC_DATA_PAGAMENTO, m_dtDataPagamento);
    DDX_Fornitore(pDX);
    DDX_Cantiere(pDX);
    DDX_Text(pDX, IDC_DOC_NOTE, m_strNote);
    DDX_Text(pDX, IDC_DOC_SCONTOU, m_strScontoU);
    DDX_Text(pDX, IDC_DOC_SPESE, m_strSpese);
    DDX_Text(pDX, IDC_DOC_IMPONIBILE, m_strImponibile);
    DDX_Text(pDX, IDC_DOC_IVA, m_strIva);
    DDX_Text(pDX, IDC_DOC_TOTALE, m_strTotale);
}

// The order matters. The supplier list is filled before the document is loaded, and the site list
// after it, when the stored site is known; the controls, the empty row and the totals follow. The
// result is TRUE even after a failure, which is reported through m_bErroreApertura instead.
BOOL DlgFatturaAcqSer::OnInitDialog()
{
    EditorDocumento::OnInitDialog();
    // Lives until the method returns, so it covers the control writes of the loading steps below
    // as well.
    ScritturaControlli guard(*this);
    AvviaTimerRiempimento();
    if (auto* d = GetDlgItemAs<QS_DateCtrl>(IDC_DOC_DATA)) {
        // The flag is set before InitControl. The document date starts as set, and the two dates
        // below as not set, matching the null values given by the constructor.
        d->m_bDataImpostata = 1;
        d->InitControl();
    }
    for (int id : {int(IDC_DATA_SCADENZA), int(IDC_DATA_PAGAMENTO)})
        if (auto* d = GetDlgItemAs<QS_DateCtrl>(id)) {
            d->m_bDataImpostata = 0;
            d->InitControl();
        }
    ImpostaGriglia();
    ImpostaUtile();

    m_cbFornitore->clear();
    QStringList nomi, ids;
    const int n = DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT ID,NOME FROM FORNITORI"), [&](CDaoRecordset& rs) {
        const QString id = DbField(rs, QStringLiteral("ID"));
        // Leaves before either list grows, so that nomi and ids stay parallel: entry k of one
        // belongs to entry k of the other.
        if (id == QLatin1String("NULL")) return;
        nomi << DbField(rs, QStringLiteral("NOME"));
        ids << id;
    });
    // The box is in name order and the rows come in database order, so posti[k] tells where name k
    // ended up. If Beta with identity 7 and Alfa with identity 9 are read in that order, posti is
    // {1, 0}, and identity 7 goes to row 1.
    const std::vector<int> posti = AggiungiOrdinati(m_cbFornitore, nomi);
    for (size_t k = 0; k < posti.size(); ++k)
        m_cbFornitore->SetItemText(posti[k], 1, ids.at(int(k)));
    if (n < 0) {
        m_bErroreApertura = true;
        return TRUE;
    }
    // Qt makes the first item added to an empty box the current one. Without this reset a new
    // invoice would seem to have a supplier already chosen.
    m_cbFornitore->setCurrentIndex(-1);

    // An empty m_strID means the invoice is not stored yet. A filled m_strIDCarica then makes it a
    // copy, and an empty one a blank invoice.
    if (m_strID.isEmpty()) {
        // A new invoice keeps its identity empty until it is inserted; a copy loads its template.
        if (!ProponiNumero()) {
            m_bErroreApertura = true;
            return TRUE;
        }
        m_strScontoU = QStringLiteral("0");
        if (!m_strIDCarica.isEmpty()) {
            // The template is loaded while m_strIDCarica still names it. The field is cleared
            // straight after, because the line statements use it as the owning invoice and the new
            // lines must not be attached to the template. The due date comes last, since it needs
            // the supplier just loaded.
            CaricaDocumento(0);
            m_strIDCarica.clear();
            ScadenzaCopia();
        } else {
            // Red marks the supplier as still to be chosen; the selection handler changes the
            // colour once one is picked.
            m_cbFornitore->SetBkColor(RGB(255, 0, 0));
        }
    } else {
        CaricaDocumento(0);
    }
    // Runs after loading because it selects the site whose identity is in m_strIDCantiere. Called
    // earlier, it would find that field empty and select nothing.
    RiempiCantieri();
    ScriviControlli();
    AggiungiRigaVuota();
    Ricalcola();
    ConcludiApertura();
    return TRUE;
}

void DlgFatturaAcqSer::ScadenzaCopia()
{
    // A copy is a new debt: nothing paid yet, due as the supplier's payment type says from the
    // copy's own date; a supplier without a payment type leaves the due date to the user.
    m_dtDataPagamento.SetStatus(COleDateTime::null);
    m_dtDataScadenza.SetStatus(COleDateTime::null);
    // Both dates are already null here, so this exit and the ones below leave the due date empty
    // instead of keeping the template's.
    if (m_dtData.GetStatus() != COleDateTime::valid || !IsDigits(m_strIDFornitore)) return;
    QString strTipo;
    // If the supplier has no row, strTipo stays empty and no due date is worked out.
    DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT PAGAMENTO FROM FORNITORI WHERE ID = ") + SqlId(m_strIDFornitore),
                [&](CDaoRecordset& rs) { strTipo = DbField(rs, QStringLiteral("PAGAMENTO"), 0).trimmed(); });
    if (!IsDigits(strTipo)) return;
    const QString strPagamento = theApp.DBGetTipoPagNome(strTipo);
    if (strPagamento.isEmpty()) return;
    // The calculation starts from the copy's date and takes the name of the payment type, not its
    // identity, which is why the name is looked up first. A name that yields no valid date leaves
    // the due date null; a valid one is stored at midnight.
    const QDate scadenza = DataScadenza(m_dtData.toQDateTime().date(), strPagamento);
    if (scadenza.isValid()) m_dtDataScadenza = COleDateTime(QDateTime(scadenza, QTime(0, 0)));
}

void DlgFatturaAcqSer::InitToolTips()
{
    ImpostaTooltip(this, {{IDOK, QStringLiteral("Conferma il salvataggio.\n(F10)")},
                          {IDC_DOC_SCONTOU, QStringLiteral("Sconto sull’imponibile in euro NON %")}});
}

// Rebuilds the site list and selects the site in m_strIDCantiere. Returns -1 after a database
// error and 0 otherwise, also when there are no sites.
int DlgFatturaAcqSer::RiempiCantieri()
{
    ScritturaControlli guard(*this);
    m_cbCantiere->clear();
    // The blank entry lets the user take the site off the invoice again.
    m_cbCantiere->addItem(QString());
    int sel = -1;
    QStringList nomi, ids;
    const int n = DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT ID, NOME FROM CANTIERI "), [&](CDaoRecordset& rs) {
        nomi << DbField(rs, QStringLiteral("NOME"));
        ids << DbField(rs, QStringLiteral("ID"));
    });
    const std::vector<int> posti = AggiungiOrdinati(m_cbCantiere, nomi);
    for (size_t k = 0; k < posti.size(); ++k) {
        const QString& id = ids.at(int(k));
        // A site without an identity is still listed, with an empty second column, so choosing it
        // leaves the invoice without a site identity.
        m_cbCantiere->SetItemText(posti[k], 1, id == QLatin1String("NULL") ? QString() : id);
        if (!m_strIDCantiere.isEmpty() && id == m_strIDCantiere) sel = posti[k];
    }
    // With no match the box shows nothing, while m_strIDCantiere and m_strCantiere keep their
    // values. With a match the name is taken from the list, so a renamed site appears under its
    // current name.
    m_cbCantiere->setCurrentIndex(sel);
    if (sel >= 0) m_strCantiere = m_cbCantiere->itemText(sel);
    return n < 0 ? -1 : 0;
}

void DlgFatturaAcqSer::OnCbnSelchangeFornitoreFattura()
{
    // Reads what has been typed in the other controls first; the write at the end would otherwise
    // put their old contents back.
    UpdateData(TRUE);
    const int i = m_cbFornitore->currentIndex();
    // With nothing selected the previous supplier identity is kept, unlike the site handler, which
    // clears its own.
    if (i < 0) return;
    m_strFornitore = m_cbFornitore->GetItemText(i, 0);
    // Has to be set before UpdateData(FALSE), which selects the item by this identity: with the
    // old one, the box would jump back to the previous supplier.
    m_strIDFornitore = m_cbFornitore->GetItemText(i, 1);
    UpdateData(FALSE);
    if (!m_strFornitore.isEmpty()) m_cbFornitore->SetBkColor(RGB(255, 255, 150));
}

void DlgFatturaAcqSer::OnCbnSelchangeCantiereFattura()
{
    UpdateData(TRUE);
    const int i = m_cbCantiere->currentIndex();
    // No selection clears the identity, since an invoice may have no site.
    m_strIDCantiere = i >= 0 ? m_cbCantiere->GetItemText(i, 1) : QString();
    UpdateData(FALSE);
}

// Does nothing once a supplier is known. While the window is still opening or is not the active
// one, the focus moves to the supplier box without a message; otherwise ControlloCliente explains
// why.
void DlgFatturaAcqSer::OnNumeroFocus()
{
    if (!m_strIDFornitore.isEmpty()) return;
    // The number is typed after the supplier. A person who went into the box is told so, instead
    // of finding what was typed gone into the supplier list and the number unchanged.
    if (IsInitialized() && isActiveWindow())
        ControlloCliente();
    else
        m_cbFornitore->setFocus();
}

// Repeats the test on the supplier so that it can be called from elsewhere without asking
// needlessly. The list is opened last, after the message has been closed and the box has the
// focus.
void DlgFatturaAcqSer::ControlloCliente()
{
    if (!m_strIDFornitore.isEmpty()) return;
    AfxMessageBox(QStringLiteral("Selezionare il fornitore"), MB_OK);
    m_cbFornitore->setFocus();
    m_cbFornitore->showPopup();
}

// ---- Totals ------------------------------------------------------------------------------------

void DlgFatturaAcqSer::CalcolaTotali()
{
    // Brings in the extra discount and expenses as typed before the totals are worked out. The
    // three totals are then overwritten and shown by the closing UpdateData(FALSE).
    UpdateData(TRUE);
    // The callback is empty because there is no cost per line to add up; the call is made for the
    // summing of the lines itself, which must come before the totals are taken.
    SommaRighe([](int, double) {});
    const TotaliDocumento t = TotaliDellaTabella();
    m_strImponibile = FormatMoney(t.dImponibile);
    m_strIva = FormatMoney(t.dIva);
    m_strTotale = FormatMoney(t.dTotale);
    // Service lines carry no cost: the profit is the taxable amount.
    m_dUtile = t.dImponibile;
    MostraUtile();
    UpdateData(FALSE);
}

bool DlgFatturaAcqSer::ControllaValori()
{
    // An empty discount is accepted, so the user may clear the box. Text such as "abc" is refused,
    // quoted in the message, and the focus returns to the box for correction.
    if (m_strScontoU.isEmpty() || IsNumber(m_strScontoU)) return true;
    AfxMessageBox(QStringLiteral("ATTENZIONE! \n Lo sconto ulteriore (%1) non è un numero.").arg(TestoCitato(m_strScontoU)), MB_OK);
    GetDlgItem(IDC_DOC_SCONTOU)->setFocus();
    return false;
}

bool DlgFatturaAcqSer::RigaDaSalvare(int r) const
{
    // Every row holding a service or an amount is a line, whatever its code or name.
    const QString ser = m_pGriglia->GetItemText(r, COL_IDARTSER).trimmed();
    // Any one of the three conditions is enough. A new row with service 5 and amount 0 is saved,
    // while one with no service, no amount and no identity is skipped, as the empty row at the
    // bottom is. A row with a stored identity counts even when emptied, so that its record is
    // brought up to date.
    return (IsDigits(ser) && ser.toLongLong() > 0) || ImportoNonNullo(r) ||
           !m_pGriglia->GetItemText(r, COL_ID).trimmed().isEmpty();
}

// ---- Saving ------------------------------------------------------------------------------------

QString DlgFatturaAcqSer::SqlInsertTestata()
{
    // The values are matched to the column list by position alone, so both must be changed
    // together; two amounts swapped here would be stored in each other's column without an error.
    // The second argument is 0 for text columns and 1 for numbers and identities.
    const QStringList v = {PrepareStrToDb(m_strIDFornitore, 1), PrepareStrToDb(m_strIDCantiere, 1), DataSql(m_dtData),
                           PrepareStrToDb(m_strCodice, 0),      PrepareStrToDb(m_strImponibile, 1),
                           PrepareStrToDb(m_strScontoU, 1),     PrepareStrToDb(m_strIva, 1),
                           PrepareStrToDb(m_strTotale, 1),      PrepareStrToDb(m_strNote, 0),
                           PrepareStrToDb(m_strSpese, 1),       DataSql(m_dtDataScadenza),
                           DataSql(m_dtDataPagamento)};
    return QStringLiteral("INSERT INTO FATTACQS ( IDFOR, IDCANT, DATA, COD, IMPONIBILE, SCONTOU, IVA, TOTALE, [NOTE], "
                          "SPESE, DATASC, DATAPG ) ") +
           QStringLiteral("VALUES (") + v.join(QStringLiteral(" ,")) + QStringLiteral(" )");
}

QString DlgFatturaAcqSer::SqlAgiornaTestata()
{
    QString s = QStringLiteral("UPDATE FATTACQS SET ") + QStringLiteral("IDFOR = ") + PrepareStrToDb(m_strIDFornitore, 1) +
                QStringLiteral(", IDCANT = ") + PrepareStrToDb(m_strIDCantiere, 1);
    // Without a date the stored one stays.
    if (m_dtData.GetStatus() == COleDateTime::valid) s += QStringLiteral(", DATA = ") + DataSql(m_dtData);
    // Due date and payment date are written in any case, unlike the document date, so that
    // clearing them on screen also reaches the stored invoice.
    s += QStringLiteral(", COD = ") + PrepareStrToDb(m_strCodice, 0) + QStringLiteral(", IMPONIBILE = ") +
         PrepareStrToDb(m_strImponibile, 1) + QStringLiteral(", SCONTOU = ") + PrepareStrToDb(m_strScontoU, 1) +
         QStringLiteral(", IVA = ") + PrepareStrToDb(m_strIva, 1) + QStringLiteral(", TOTALE = ") +
         PrepareStrToDb(m_strTotale, 1) + QStringLiteral(", [NOTE] = ") + PrepareStrToDb(m_strNote, 0) +
         QStringLiteral(", SPESE = ") + PrepareStrToDb(m_strSpese, 1) + QStringLiteral(", DATASC = ") +
         DataSql(m_dtDataScadenza) + QStringLiteral(", DATAPG = ") + DataSql(m_dtDataPagamento);
    // Needs the identity of a stored invoice in m_strID; a new invoice goes through the insert
    // instead.
    return s + QStringLiteral(" WHERE ID = ") + PrepareStrToDb(m_strID, 1);
}

QString DlgFatturaAcqSer::SqlInsertRiga(int r)
{
    // IDFATTAS comes from m_strIDCarica and not from m_strID, so that field must hold the identity
    // of the invoice being saved by the time this is called. The site is the header's, as the grid
    // has no site of its own per line. Values and columns are matched by position.
    const QStringList v = {Cella(r, COL_IDARTSER, 1), PrepareStrToDb(m_strIDCarica, 1), PrepareStrToDb(m_strIDCantiere, 1),
                           Cella(r, COL_QTA, 1),      Cella(r, COL_PREZZO, 1),           Cella(r, COL_SCONTO, 1),
                           Cella(r, COL_IMPORTO, 1),  Cella(r, COL_IVA, 1),              Cella(r, COL_TOTALE, 1),
                           Cella(r, COL_NOME, 0),     Cella(r, COL_UM, 0),               Cella(r, COL_DESCRIZIONE, 0)};
    return QStringLiteral("INSERT INTO FATTACQSEL (IDSER, IDFATTAS, IDCANT, QUANTITA, PREZZO, SCONTO, IMPORTO, IVA, TOTALE, "
                          "NOME, MISURA, [NOTE] ) ") +
           QStringLiteral("VALUES (") + v.join(QStringLiteral(" ,")) + QStringLiteral(" )");
}

QString DlgFatturaAcqSer::SqlAgiornaRiga(int r)
{
    // Writes the header's site again too, so a changed site reaches the lines already stored. The
    // record is found through the identity in column 0 of the grid, and the hidden description
    // column goes into NOTE.
    return QStringLiteral("UPDATE FATTACQSEL SET ") + QStringLiteral("IDSER = ") + Cella(r, COL_IDARTSER, 1) +
           QStringLiteral(", IDFATTAS = ") + PrepareStrToDb(m_strIDCarica, 1) + QStringLiteral(", IDCANT = ") +
           PrepareStrToDb(m_strIDCantiere, 1) + QStringLiteral(", QUANTITA = ") + Cella(r, COL_QTA, 1) +
           QStringLiteral(", PREZZO = ") + Cella(r, COL_PREZZO, 1) + QStringLiteral(", SCONTO = ") +
           Cella(r, COL_SCONTO, 1) + QStringLiteral(", IMPORTO = ") + Cella(r, COL_IMPORTO, 1) +
           QStringLiteral(", IVA = ") + Cella(r, COL_IVA, 1) + QStringLiteral(", TOTALE = ") + Cella(r, COL_TOTALE, 1) +
           QStringLiteral(", NOME = ") + Cella(r, COL_NOME, 0) + QStringLiteral(", MISURA = ") + Cella(r, COL_UM, 0) +
           QStringLiteral(", [NOTE] = ") + Cella(r, COL_DESCRIZIONE, 0) + QStringLiteral(" WHERE ID = ") +
           SqlId(m_pGriglia->GetItemText(r, COL_ID));
}

// ---- Loading -----------------------------------------------------------------------------------

int DlgFatturaAcqSer::CaricaTestata()
{
    // An existing invoice by its identity, a copy by its template.
    const bool bEsistente = !m_strID.isEmpty();
    // For a copy this is the template's identity, so what is read below belongs to another
    // invoice.
    const QString id = bEsistente ? m_strID : m_strIDCarica;
    const int n = DbReadFirst(
        theApp.m_pDB,
        QStringLiteral("SELECT IDFOR, IDCANT, DATA, COD, IMPONIBILE, SCONTOU, IVA, TOTALE, [NOTE], SPESE, DATASC, DATAPG ") +
            QStringLiteral("FROM FATTACQS ") + QStringLiteral("WHERE ID=") + SqlId(id),
        [&](CDaoRecordset& rs) {
            auto f = [&](const char* c) { return DbField(rs, QString::fromLatin1(c)); };
            m_strIDFornitore = f("IDFOR");
            m_strIDCantiere = f("IDCANT");
            // A copy keeps the date and the number it was given at opening; taking the template's
            // would produce a second invoice with the same number.
            if (bEsistente) {
                m_dtData = VariantToDate(rs.GetFieldValue(QStringLiteral("DATA")));
                m_strCodice = f("COD");
            }
            LeggiImportiTestata(rs);
            m_strNote = f("NOTE");
            m_strSpese = f("SPESE");
            // For a copy these two are still the template's dates; ScadenzaCopia replaces them
            // after loading.
            m_dtDataScadenza = VariantToDate(rs.GetFieldValue(QStringLiteral("DATASC")));
            m_dtDataPagamento = VariantToDate(rs.GetFieldValue(QStringLiteral("DATAPG")));
            // The names are looked up from the identities read above, so these lines must stay
            // after them.
            m_strCantiere = theApp.DBGetCantiereNome(m_strIDCantiere);
            m_strFornitore = theApp.DBGetFornitoreNome(m_strIDFornitore);
        });
    // Only a negative result is an error. A failed read marks the opening as failed and makes
    // CaricaDocumento stop before it touches the grid.
    if (n < 0) m_bErroreApertura = true;
    return n < 0 ? -1 : 0;
}

int DlgFatturaAcqSer::CaricaDocumento(int nModo)
{
    Q_UNUSED(nModo);
    m_nRighe = 0;
    // The header is read just when no supplier is known yet. Calling this again later reloads the
    // lines and leaves the header fields as the user has them.
    if (m_strIDFornitore.isEmpty() && CaricaTestata() != 0) return -1;
    m_pGriglia->DeleteAllItems();
    // m_strIDCarica takes precedence here, whereas CaricaTestata prefers m_strID. If both are
    // filled they must name the same invoice, or header and lines would come from different ones.
    const QString id = m_strIDCarica.isEmpty() ? m_strID : m_strIDCarica;
    // Amount and total are worked out again from price, quantity, discount and VAT rate instead of
    // being read from the stored columns. Price 10, quantity 3, discount 10 and VAT 22 give 30 - 3
    // = 27 and then 5.94 + 27 = 32.94. The second expression uses the alias IMPORTOC of the first,
    // so the two go together.
    const int n = DbForEachRow(
        theApp.m_pDB,
        QStringLiteral("SELECT ID, NOME, MISURA, QUANTITA, PREZZO, SCONTO, "
                       "([PREZZO]*[QUANTITA])-((([PREZZO]*[QUANTITA])* SCONTO)/100) AS IMPORTOC, ") +
            QStringLiteral("IVA, (([IMPORTOC]*[IVA])/100)+[IMPORTOC] AS TOTALE, IDSER, NOTE ") +
            QStringLiteral("FROM FATTACQSEL ") + QStringLiteral("WHERE IDFATTAS= ") + SqlId(id),
        [&](CDaoRecordset& rs) {
            auto f = [&](const char* c) { return DbField(rs, QString::fromLatin1(c), 2); };
            const int r = m_pGriglia->InsertItem(m_nRighe, f("ID"));
            const QString ser = f("IDSER");
            m_pGriglia->SetItemText(r, COL_IDARTSER, ser);
            QString nome = f("NOME");
            // The name saved with the line wins, so later changes in the service archive do not
            // alter an old invoice; the archive is asked only when the line has none.
            if (nome.isEmpty()) nome = theApp.DBGetServizioNome(ser);
            ScriviValoriRiga(r, nome, rs);
            m_pGriglia->SetItemText(r, COL_DESCRIZIONE, f("NOTE"));
            const QString cod = theApp.DBGetServizioCod(ser);
            // A service whose code is 00000 shows its identity instead: service 42 appears as 42.
            m_pGriglia->SetItemText(r, COL_CODICE, cod == QLatin1String("00000") ? ser : cod);
            // Every line of this document is a service line.
            m_pGriglia->SetItemText(r, COL_TIPO, QStringLiteral("2"));
            m_pGriglia->SetItemText(r, COL_COSTO, QStringLiteral("0"));
            // Column 16 is the purchase discount. With the cost it is set to zero, since a service
            // line has no cost to weigh against its price.
            m_pGriglia->SetItemText(r, 16, QStringLiteral("0"));
            m_pGriglia->SetRowTextColor(COLOR_SERVIZIO, r);
            ++m_nRighe;
        });
    // During the loop m_nRighe is the position of the next row; from here on it is the index of
    // the last one. Three lines leave 2, and one line or none leaves 0.
    if (m_nRighe > 0) --m_nRighe;
    if (n < 0) {
        // Half an invoice on screen: saving it would overwrite the stored one.
        m_bErroreApertura = true;
        return -1;
    }
    return 0;
}

std::vector<ColonnaRecord> DlgFatturaAcqSer::CampiTestata()
{
    // The supplier's name is kept with the supplier.
    std::vector<ColonnaRecord> c = EditorDocumento::CampiTestata();
    // The entries hold the addresses of this window's fields, not copies of their values, so they
    // must not be used after the window is gone. The fields of the base class come first and the
    // invoice's dates and supplier are added after them.
    c.insert(c.end(), {ColonnaData(QStringLiteral("DATA"), &m_dtData),
                       ColonnaData(QStringLiteral("DATASC"), &m_dtDataScadenza),
                       ColonnaData(QStringLiteral("DATAPG"), &m_dtDataPagamento),
                       {QStringLiteral("FORNITORE"), &m_strFornitore},
                       {QStringLiteral("IDFOR"), &m_strIDFornitore}});
    return c;
}
