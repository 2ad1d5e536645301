/*
 * Runs the editor of one delivery note, whose goods leave a departure site for another site or,
 * for returns and repairs, for a supplier. The constructor lays out boxes and handlers,
 * OnInitDialog reads a note or prepares a new one or a copy, and RiempiDopoApertura fills the
 * filter, destination and reason lists. Values pass between boxes and members through
 * DoDataExchange, so a handler reads the boxes first and writes them back last. The departure,
 * reason and destination identities are the shared state that steers the destination list, the
 * addresses and the article picker. Saving goes through ControllaSiti.
 */
#include "DlgDdtVendita.h"

#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_EditMulti.h"
#include "QS_Func/QS_EditNum.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Stampa.h"
#include "QS_Func/GetColorByIndex.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "app/RegoleFatturazione.h"
#include "forms/StampaDocumento.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/Casella.h"
#include "sites/DlgCantiere.h"
#include "sites/FinestreAnagrafiche.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Shown for a supplier that cannot be found as well: the address lookups share this one text.
const QString kAttenzioneCantiere = QStringLiteral("ATTENZIONE! \n Impossibile trovare un cantiere con questo nome");
// The position is the meaning: place plus one is the reason's identity in m_strIDTipo, so
// "Vendita" is "1" and "Riparazione" is "4". Reordering the names would break TestoTipo,
// OnCbnSelchangeTipoDdt and the fixed "3" and "4" tested elsewhere.
const QStringList kTipi = {QStringLiteral("Vendita"), QStringLiteral("Visione"), QStringLiteral("Resa"),
                           QStringLiteral("Riparazione")};

// A reason whose destination is a supplier (return, repair).
bool VersoFornitore(const QString& strIDTipo)
{
    // The comparison is on text, so an empty reason, one not chosen yet, counts as a site reason.
    return strIDTipo == QLatin1String("3") || strIDTipo == QLatin1String("4");
}

// Tells whether a text can be the identity of a stored row. "12" passes; "0" fails on its value
// and "-1" on its sign. Digits too long for 64 bits convert to 0 and are refused too.
bool IdValido(const QString& s)
{
    return IsDigits(s) && s.toLongLong() > 0;
}

} // namespace

// Describes this kind of note to the shared editor. It is called while the base class is being
// constructed, before this class's own members exist, so it must not depend on them.
VarianteDocumento DlgDdtVendita::Descrizione()
{
    VarianteDocumento v;
    v.finestre = FinestreAnagrafiche();
    v.strClasse = QStringLiteral("DlgDdtVendita");
    v.totali.regola = kTotaliDdtVendita;
    v.strDidascalia = QStringLiteral("DDTVendita - ");
    v.strHelp = QStringLiteral("HIDD_DLG_DDTVENDITA.htm");
    v.strTabella = QStringLiteral("DDTVEN");
    // An entry's place in this list is the column number by which cells are read and written
    // through the COL_ constants, so a column cannot be inserted or moved here without changing
    // those too. Columns of width 0 still carry data the code needs, such as the article identity
    // and the purchase price.
    v.colonne = {
        {"Cod", 0, LVCFMT_LEFT, 0, true},           {"Barcode", 10, LVCFMT_LEFT, 0, false},
        {"Codice", 75, LVCFMT_LEFT, 0, false},      {"Nome", 300, LVCFMT_LEFT, 0, false},
        {"U.M.", 45, LVCFMT_CENTER, 0, false},      {"Q.tà", 45, LVCFMT_RIGHT, -1, false, TipoColonna::Quantita},
        {"Prezzo", 80, LVCFMT_RIGHT, 2, false},     {"Sc %", 55, LVCFMT_CENTER, 20, false},
        {"Importo", 80, LVCFMT_RIGHT, 2, true},     {"IVA", 50, LVCFMT_CENTER, -1, false},
        {"Totale", 0, LVCFMT_RIGHT, 2, true},       {"Dispo", 50, LVCFMT_CENTER, -1, true},
        {"ID Articolo", 0, LVCFMT_CENTER, 0, true}, {"Pr. Acq.", 0, LVCFMT_CENTER, 0, true},
        {"Tipo", 0, LVCFMT_CENTER, 0, true},        {"Descrizione", 200, LVCFMT_LEFT, 0, false},
        {"Sc. Acq.", 0, LVCFMT_CENTER, 0, true},    {"Ordinamento", 50, LVCFMT_RIGHT, 0, true},
    };
    v.nColScontoAcq = COL_SCONTO_ACQ;
    v.nColOrdina = COL_ORDINAMENTO;
    v.nColOrdinamento = COL_ORDINAMENTO;
    v.bNomeModificabile = false;
    v.bColoriRiga = false;
    v.nRigheEliminate = 30;
    v.bModificaRiga = false;
    v.bDoppioClick = false;
    v.strTitoloDescrizione = QStringLiteral("Archivio Preventivi -> Modifica Descrizione -> %1/%2");
    v.strTabellaRighe = QStringLiteral("DDTVENEL");
    // The note has no VAT table: every rate of the lines counts.
    v.totali.bTabellaIva = false;
    v.VociSpeciali();
    // The destination list depends on the reason and the departure, so CaricaDestinazioni of this
    // class fills it.
    v.bCantieriAlTimer = false;
    v.bTipoColorato = false;
    // The site editor's caption tells the path that led to it: from this window, not an estimate.
    v.strTitoloNuovoCantiere = QStringLiteral("Archivio DDT Vendite-> DDT Vendita -> Nuovo Cantiere");
    return v;
}

// Builds the window and its handlers without reading the database; the data come later, in
// OnInitDialog and RiempiDopoApertura. The order of the NewRow and NewGrid calls is the order of
// the bands from top to bottom.
DlgDdtVendita::DlgDdtVendita(QWidget* pParent) : EditorDocumento(Descrizione(), pParent)
{
    m_dtData = COleDateTime::GetCurrentTime();
    // The transport date may stay unknown, so it starts as null, while the note's own date starts
    // as the current moment.
    m_dtDataTrasporto.SetStatus(COleDateTime::null);
    SetWindowText(QStringLiteral("DDT Vendita"));

    // Top: the header on the left, the buttons and the filters on the right.
    QHBoxLayout* alto = NewRow();
    auto* testa = new QGridLayout;
    alto->addLayout(testa, 3);
    testa->setColumnStretch(1, 1);
    AddControl(testa, 0, 0, 1300, CtrlKind::Static, QStringLiteral("Numero:"));
    auto* numero = new QHBoxLayout;
    testa->addLayout(numero, 0, 1);
    Place(numero, new QS_Edit, IDC_DOC_NUMERO)->setMaximumWidth(90);
    AddControl(numero, 1301, CtrlKind::Static, QStringLiteral("Data:"));
    Place(numero, new QS_DateCtrl, IDC_DOC_DATA)->setMinimumWidth(120);
    AddControl(numero, 1302, CtrlKind::Static, QStringLiteral("ID:"));
    AddControl(numero, IDC_DOC_ID, CtrlKind::Edit)->setEnabled(false);
    GetDlgItem(IDC_DOC_ID)->setMaximumWidth(70);
    // The box is hidden but must exist: DoDataExchange carries m_strID through it in both
    // directions. An identity given to the member has to be written to the box before the next
    // read, or the old text comes back.
    GetDlgItem(IDC_DOC_ID)->hide();
    GetDlgItem(1302)->hide();
    AddControl(numero, IDC_CONFERMATO, CtrlKind::CheckBox, QStringLiteral("Confermato"))->hide();
    numero->addStretch();
    AddControl(testa, 1, 0, IDC_LBL_DA_CANTIERE, CtrlKind::Static, QStringLiteral("Da Cantiere:"));
    auto* da = Place(testa, 1, 1, new QS_ComboBox, IDC_DA_CANTIERE);
    // Column 0 holds the site's name and column 1 its identity. The code selects and reads back
    // sites by column 1, so both columns are needed even though the user chooses by name.
    da->SetColumnCount(2);
    da->SetColumnWidth(0, 280);
    da->SetColumnWidth(1, 30);
    AddControl(testa, 2, 0, 1303, CtrlKind::Static, QStringLiteral("Causale:"));
    // This box stays empty until RiempiDopoApertura adds the reasons; until then an exchange finds
    // no current entry and leaves m_strTipoDdt alone.
    Place(testa, 2, 1, new QS_ComboBox, IDC_CAUSALE_TIPO);
    AddControl(testa, 3, 0, IDC_LBL_A_CANTIERE, CtrlKind::Static, QStringLiteral("A Cantiere:"));
    // The shared site list: here the destination site, or the supplier of a repair or a return.
    m_cbCantiere = Place(testa, 3, 1, new QS_ComboBox, IDC_DOC_CANTIERE);
    // Same layout as the departure box, name then identity, whether the entries are sites or
    // suppliers.
    m_cbCantiere->SetColumnCount(2);
    m_cbCantiere->SetColumnWidth(0, 280);
    m_cbCantiere->SetColumnWidth(1, 30);
    AddControl(testa, 4, 0, 1304, CtrlKind::Static, QStringLiteral("Destinatario:"));
    Place(testa, 4, 1, new QS_Edit, IDC_DESTINATARIO);
    auto* opzioni = new QHBoxLayout;
    testa->addLayout(opzioni, 5, 1);
    AddControl(opzioni, IDC_STAMPA_DESCR, CtrlKind::CheckBox, QStringLiteral("Stampa con Descrizione"));
    AddControl(opzioni, IDC_SOLO_PREZZO, CtrlKind::CheckBox, QStringLiteral("Solo &prezzo totale"));
    opzioni->addStretch();

    auto* destra = new QVBoxLayout;
    alto->addLayout(destra, 2);
    auto* bottoni = new QHBoxLayout;
    destra->addLayout(bottoni);
    Place(bottoni, new QS_Label, 1004);
    bottoni->addStretch();
    CreaBarraBottoni(bottoni, {{IDC_DOC_EMAIL, 153}, {IDC_DOC_ANTEPRIMA, 241}, {IDC_DOC_STAMPA, 134},
                               {ID_HELP, 174}, {IDOK, 160}, {IDCANCEL, 132}});
    QGridLayout* f = AddGroup(destra, 1260, QStringLiteral("Filtri"));
    AddControl(f, 0, 0, IDC_DOC_LBL_FORNITORE, CtrlKind::Static, QStringLiteral("Fornitore:"));
    Place(f, 0, 1, new QS_ComboBox, IDC_DOC_FORNITORE);
    AddControl(f, 1, 0, IDC_DOC_LBL_CATEGORIA, CtrlKind::Static, QStringLiteral("Categoria:"));
    Place(f, 1, 1, new QS_ComboBox, IDC_DOC_CATEGORIA);
    AddControl(f, 2, 0, IDC_SOLO_DA_CANTIERE, CtrlKind::CheckBox, QStringLiteral("Solo da cantiere"));
    AddControl(f, 2, 1, IDC_SOLO_PRESENTI, CtrlKind::CheckBox, QStringLiteral("Solo se presente nel magazzino"));
    f->setColumnStretch(1, 1);
    destra->addStretch();

    // The lines and their operations.
    auto* centro = NewGrid();
    CreaGriglia(centro, 0, 0);
    QHBoxLayout* righe = NewRow();
    Place(righe, new QS_Button, IDC_DOC_ELIMINA_RIGA, QStringLiteral("&Elimina riga"));
    Place(righe, new QS_Button, IDC_DOC_MODIFICA, QStringLiteral("Modifica riga"))->hide();
    Place(righe, new QS_Button, IDC_DOC_MODIFICA_DESCR, QStringLiteral("&Modifica Descrizione"));
    Place(righe, new QS_Button, IDC_DOC_SU, QStringLiteral("&Su"));
    Place(righe, new QS_Button, IDC_DOC_GIU, QStringLiteral("&Giu"));
    righe->addStretch();

    // Bottom: shipping data and notes on the left, totals on the right.
    QHBoxLayout* basso = NewRow();
    QGridLayout* sped = AddGroup(basso, 1261, QStringLiteral("Dati spedizione"));
    AddControl(sped, 0, 0, 1305, CtrlKind::Static, QStringLiteral("Destinazione Merce:"));
    Place(sped, 1, 0, new QS_EditMulti, IDC_DESTINAZIONE, QString(), 4, 1)->setMaximumHeight(110);
    AddControl(sped, 0, 1, 1306, CtrlKind::Static, QStringLiteral("Tras. a mezzo:"));
    Place(sped, 0, 2, new QS_Edit, IDC_TRASPORTO);
    AddControl(sped, 1, 1, 1307, CtrlKind::Static, QStringLiteral("Aspetto:"));
    Place(sped, 1, 2, new QS_Edit, IDC_ASPETTO);
    AddControl(sped, 2, 1, 1308, CtrlKind::Static, QStringLiteral("Causale:"));
    Place(sped, 2, 2, new QS_Edit, IDC_CAUSALE);
    AddControl(sped, 3, 1, 1309, CtrlKind::Static, QStringLiteral("Porto:"));
    Place(sped, 3, 2, new QS_Edit, IDC_PORTO);
    AddControl(sped, 0, 3, 1310, CtrlKind::Static, QStringLiteral("Colli:"));
    // Parcels are counted; the weight is a figure: both read as every other box reads one.
    Place(sped, 0, 4, new QS_Edit, IDC_COLLI)->SetTipo(TipoNumero::Intero);
    AddControl(sped, 1, 3, 1311, CtrlKind::Static, QStringLiteral("Peso(Kg):"));
    Place(sped, 1, 4, new QS_Edit, IDC_PESO)->SetTipo(TipoNumero::Numero);
    AddControl(sped, 2, 3, 1312, CtrlKind::Static, QStringLiteral("Data Trasporto:"));
    Place(sped, 2, 4, new QS_DateCtrl, IDC_DATA_TRASPORTO)->setMinimumWidth(120);
    AddControl(sped, 4, 1, 1313, CtrlKind::Static, QStringLiteral("Note:"));
    Place(sped, 4, 2, new QS_EditMulti, IDC_DOC_NOTE, QString(), 1, 3)->setMaximumHeight(60);
    sped->setColumnStretch(0, 2);
    sped->setColumnStretch(2, 1);
    auto* totali = new QGridLayout;
    basso->addLayout(totali);
    CreaImporto(totali, 0, 0, IDC_DOC_SPESE, 1314, QStringLiteral("Sp Trasporto/varie:"));
    CreaImporto(totali, 1, 0, IDC_DOC_SCONTOU, 1315, QStringLiteral("Sconto ulteriore:"));
    CreaIvaUlteriore(totali, 2, 0, 1316);
    CreaImporto(totali, 0, 2, IDC_DOC_IMPONIBILE, 1317, QStringLiteral("Imponibile:"), true);
    CreaImporto(totali, 1, 2, IDC_DOC_IVA, 1318, QStringLiteral("IVA:"), true);
    CreaImporto(totali, 2, 2, IDC_DOC_TOTALE, 1319, QStringLiteral("Totale:"), true);
    CreaUtile(totali, 3, 0, 4)->setMinimumHeight(30);
    QHBoxLayout* piede = NewRow();
    AddControl(piede, 1002, CtrlKind::Static, QStringLiteral("Fatturazione && Magazzino"));
    piede->addStretch();
    AddControl(piede, IDC_CONTROLLO_STAMPA, CtrlKind::Static, QStringLiteral("ControlloStampa"))->hide();

    // The hidden controls and the three computed totals are left out of the tab sequence.
    SetTabOrder({IDC_DOC_NUMERO, IDC_DOC_DATA, IDC_DA_CANTIERE, IDC_CAUSALE_TIPO, IDC_DOC_CANTIERE, IDC_DESTINATARIO,
                 IDC_STAMPA_DESCR, IDC_SOLO_PREZZO, IDC_DOC_FORNITORE, IDC_DOC_CATEGORIA, IDC_SOLO_DA_CANTIERE,
                 IDC_SOLO_PRESENTI, IDC_DOC_GRIGLIA, IDC_DOC_ELIMINA_RIGA, IDC_DOC_MODIFICA_DESCR, IDC_DOC_SU,
                 IDC_DOC_GIU, IDC_DESTINAZIONE, IDC_TRASPORTO, IDC_ASPETTO, IDC_CAUSALE, IDC_PORTO, IDC_COLLI,
                 IDC_PESO, IDC_DATA_TRASPORTO, IDC_DOC_NOTE, IDC_DOC_SPESE, IDC_DOC_SCONTOU, IDC_DOC_IVASUP, IDOK,
                 IDCANCEL});

    // Handlers of this note in place of the shared client and site ones.
    MapMessage(WM_QS_LISTEDITBEGIN, [this](WPARAM w, LPARAM l) { return OnListEditBeginDdt(w, l); });
    MapCommand(IDC_DA_CANTIERE, CBN_SELCHANGE, [this] { OnCbnSelchangeDaCantiere(); });
    MapCommand(IDC_CAUSALE_TIPO, CBN_SELCHANGE, [this] { OnCbnSelchangeTipoDdt(); });
    MapCommand(IDC_DOC_CANTIERE, CBN_SELCHANGE, [this] { OnCbnSelchangeACantiere(); });
    // Entering the number box does nothing in this window.
    MapCommand(IDC_DOC_NUMERO, EN_SETFOCUS, [] {});
    for (int id : std::initializer_list<int>{IDC_DOC_NUMERO, IDC_DOC_NOTE, IDC_DOC_SPESE, IDC_DESTINAZIONE, IDC_TRASPORTO,
                                             IDC_ASPETTO, IDC_CAUSALE, IDC_PORTO, IDC_COLLI, IDC_PESO, IDC_DOC_SCONTOU,
                                             IDC_DOC_IVASUP, IDC_DOC_IMPONIBILE, IDC_DOC_IVA, IDC_DOC_TOTALE})
        MappaRicalcolo(id);
    // The stock filter has a meaning only together with the site filter, because the quantity it
    // tests is in the site stock table, which the article query joins only then. A tick left in
    // the disabled box is harmless: OnListEditBeginDdt looks at it inside the site filter's
    // branch.
    MapClicked(IDC_SOLO_DA_CANTIERE, [this] {
        UpdateData(TRUE);
        GetDlgItem(IDC_SOLO_PRESENTI)->setEnabled(m_bSoloDaCantiere != 0);
    });
    MappaClick(IDC_SOLO_PRESENTI);
    MappaClick(IDC_STAMPA_DESCR);
    MappaClick(IDC_SOLO_PREZZO);
    // A changed date is taken into the members at once, together with whatever else the boxes
    // hold.
    MapMessage(WM_QS_DATECHANGE, [this](WPARAM, LPARAM) {
        UpdateData(TRUE);
        return LRESULT(0);
    });
    MapMessage(WM_QS_PRINTPAGE, [this](WPARAM w, LPARAM l) { return OnPrintPage(w, l); });
    resize(1280, 800);
}

DlgDdtVendita::~DlgDdtVendita() = default;

// Turns the reason's identity into its name: "3" gives kTipi.at(2), "Resa". Text outside 1 to 4
// gives an empty string, which DoDataExchange takes as no reason to select.
QString DlgDdtVendita::TestoTipo(const QString& strIDTipo)
{
    const int n = StrToInt(strIDTipo);
    return n >= 1 && n <= 4 ? kTipi.at(n - 1) : QString();
}

// Moves the values both ways between boxes and members. The two site boxes and the reason need
// their own code because a selection carries an identity, and because the site boxes may still be
// waiting for their lists.
void DlgDdtVendita::DoDataExchange(CDataExchange* pDX)
{
    EditorDocumento::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DOC_ID, m_strID);
    DDX_Text(pDX, IDC_DOC_NUMERO, m_strCodice);
    DDX_Data(pDX, IDC_DOC_DATA, m_dtData);
    auto* da = GetDlgItemAs<QS_ComboBox>(IDC_DA_CANTIERE);
    if (pDX->m_bSaveAndValidate) {
        // With no current entry the members keep their values, so reading the window before the
        // list has a selection does not wipe the departure of the note.
        if (da->HaVoceCorrente()) {
            m_strCantiereDa = da->TestoCorrente(0);
            m_strIDCantiereDa = da->TestoCorrente(1);
        }
    } else {
        SelezionaDaCantiere();
    }
    auto* tipo = GetDlgItemAs<QComboBox>(IDC_CAUSALE_TIPO);
    if (pDX->m_bSaveAndValidate) {
        // The name alone is read here. The identity in m_strIDTipo changes in
        // OnCbnSelchangeTipoDdt, which also has to clear a destination that no longer fits.
        if (tipo->currentIndex() >= 0) m_strTipoDdt = tipo->currentText();
    } else if (!m_strTipoDdt.isEmpty()) {
        tipo->setCurrentIndex(tipo->findText(m_strTipoDdt));
    }
    if (pDX->m_bSaveAndValidate) {
        // The destination's identity is not read back with its name: m_strIDCantiereA is set when
        // an entry is chosen, since the new-site entry has no identity to give.
        if (m_cbCantiere->HaVoceCorrente()) m_strCantiereA = m_cbCantiere->TestoCorrente(0);
    } else if (m_cbCantiere->InAttesa()) {
        MostraSitoInAttesa(m_cbCantiere, m_strIDCantiereA);
    } else {
        // The entry is found by identity, so two sites with the same name are not confused; an
        // empty identity gives -1, no selection.
        m_cbCantiere->setCurrentIndex(
            m_strIDCantiereA.isEmpty() ? -1 : m_cbCantiere->FindItemWithColumnText(1, m_strIDCantiereA));
    }
    DDX_Text(pDX, IDC_DESTINATARIO, m_strDestinatario);
    // Both goods-destination members take the box's text; the box shows the block.
    DDX_Text(pDX, IDC_DESTINAZIONE, m_strDestina);
    // The order of the two exchanges counts when writing: the later one is what remains in the
    // box, so m_strDestinM must come second.
    DDX_Text(pDX, IDC_DESTINAZIONE, m_strDestinM);
    DDX_Text(pDX, IDC_TRASPORTO, m_strTrasporto);
    DDX_Text(pDX, IDC_ASPETTO, m_strAspetto);
    DDX_Text(pDX, IDC_CAUSALE, m_strCausale);
    DDX_Text(pDX, IDC_PORTO, m_strPorto);
    DDX_Text(pDX, IDC_COLLI, m_strNColli);
    DDX_Text(pDX, IDC_PESO, m_strPeso);
    DDX_Data(pDX, IDC_DATA_TRASPORTO, m_dtDataTrasporto);
    DDX_Text(pDX, IDC_DOC_NOTE, m_strNote);
    DDX_Text(pDX, IDC_DOC_SPESE, m_strSpese);
    DDX_Text(pDX, IDC_DOC_SCONTOU, m_strScontoU);
    DDX_Text(pDX, IDC_DOC_IVASUP, m_strIvaSup);
    DDX_Text(pDX, IDC_DOC_IMPONIBILE, m_strImponibile);
    DDX_Text(pDX, IDC_DOC_IVA, m_strIva);
    DDX_Text(pDX, IDC_DOC_TOTALE, m_strTotale);
    DDX_Check(pDX, IDC_STAMPA_DESCR, m_bStampaDescrizione);
    DDX_Check(pDX, IDC_SOLO_PREZZO, m_bSoloPrezzoTotale);
    DDX_Check(pDX, IDC_SOLO_DA_CANTIERE, m_bSoloDaCantiere);
    DDX_Check(pDX, IDC_SOLO_PRESENTI, m_bSoloPresenti);
    // The shared lookups show the stock of the departure site.
    m_strIDCantiere = m_strIDCantiereDa;
}

// Place of a site in the departure list, searched in the identity column. An empty identity is
// answered with -1 before the search, which clears the selection when passed on.
int DlgDdtVendita::IndiceDaCantiere(const QString& strID) const
{
    auto* da = GetDlgItemAs<QS_ComboBox>(IDC_DA_CANTIERE);
    return strID.isEmpty() ? -1 : da->FindItemWithColumnText(1, strID);
}

// Shows the departure of the note in either state of the box: as a single provisional entry while
// the list is not made yet, or as a selected row once it is.
void DlgDdtVendita::SelezionaDaCantiere()
{
    auto* da = GetDlgItemAs<QS_ComboBox>(IDC_DA_CANTIERE);
    if (da->InAttesa())
        MostraSitoInAttesa(da, m_strIDCantiereDa);
    else
        da->setCurrentIndex(IndiceDaCantiere(m_strIDCantiereDa));
}

// Shows one site in a box whose list has not been made, reading just that site's name instead of
// the whole table. An identity that is not valid, not found or not allowed leaves the box blank.
void DlgDdtVendita::MostraSitoInAttesa(QS_ComboBox* cb, const QString& strID)
{
    // DoDataExchange comes here at each write while the box waits, so a site already shown costs
    // no further query.
    if (cb->TestoCorrente(1) == strID) return;
    // The destinations never hold the departure.
    QString nome;
    const bool bTrovato = IdValido(strID) && !(cb == m_cbCantiere && strID == m_strIDCantiereDa) &&
                          DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT NOME FROM CANTIERI WHERE ID=") + SqlId(strID),
                                      [&](CDaoRecordset& rs) { nome = VariantToStr(rs.GetFieldValue(0), 2); }) > 0;
    // Name and identity go in together or not at all, so the box cannot show a name while giving
    // back an empty identity.
    cb->MostraInAttesa(bTrovato ? nome : QString(), bTrovato ? strID : QString());
}

// Makes the full departure list when the box is first needed; OnInitDialog registers it with
// RiempiAlBisogno. Names and identities are gathered in step, so the same place in both lists is
// the same site, and are then added in order by name.
void DlgDdtVendita::CaricaPartenze()
{
    ScritturaControlli guard(*this);
    auto* da = GetDlgItemAs<QS_ComboBox>(IDC_DA_CANTIERE);
    QStringList nomi, ids;
    // The fields by their place in the statement: no name looked up per row.
    const int n = DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT ID, NOME FROM CANTIERI"), [&](CDaoRecordset& rs) {
        nomi << VariantToStr(rs.GetFieldValue(1), 2);
        ids << VariantToStr(rs.GetFieldValue(0), 2);
    });
    AggiungiOrdinati(da, nomi, ids);
    // A list read only in part: the note is not saved over.
    if (n < 0) m_bErroreApertura = true;
    // The list has just been replaced, so the departure of the note must be selected again.
    SelezionaDaCantiere();
}

// Prepares the window in one of three ways: a stored note when m_strID is set, a copy when
// m_strIDCarica is set, otherwise a new note. When the sites cannot be read or no number can be
// proposed, it sets m_bErroreApertura and returns early, leaving the remaining steps undone.
BOOL DlgDdtVendita::OnInitDialog()
{
    EditorDocumento::OnInitDialog();
    ScritturaControlli guard(*this);
    AvviaTimerRiempimento();
    if (auto* d = GetDlgItemAs<QS_DateCtrl>(IDC_DOC_DATA)) {
        d->m_bDataImpostata = 1;
        d->InitControl();
    }
    if (auto* d = GetDlgItemAs<QS_DateCtrl>(IDC_DATA_TRASPORTO)) {
        // Matches the constructor, where the transport date is null and the note's date is the
        // current one.
        d->m_bDataImpostata = 0;
        d->InitControl();
    }
    ImpostaGriglia();
    // "Descrizione" is shown right after "Nome"; the cells keep their places in the row.
    QHeaderView* intestazione = m_pGriglia->horizontalHeader();
    // Only the header's visual order changes. With the columns as listed in Descrizione(),
    // "Descrizione" is number 15 and moves to visual place 4, right after "Nome" at 3; "U.M." and
    // the others up to "Tipo" shift one place right, and code still reaches the cells by their old
    // numbers.
    intestazione->moveSection(intestazione->visualIndex(COL_DESCRIZIONE), intestazione->visualIndex(COL_NOME) + 1);
    for (int id : std::initializer_list<int>{IDC_DOC_IMPONIBILE, IDC_DOC_IVA, IDC_DOC_TOTALE, IDC_DESTINATARIO})
        if (auto* e = GetDlgItemAs<QS_Edit>(id)) e->SetReadOnly(TRUE);
    ImpostaUtile();

    // The departure list, every site with its identity, is made when the box is first needed;
    // until then it shows the note's departure. A database that cannot list the sites shows now.
    auto* da = GetDlgItemAs<QS_ComboBox>(IDC_DA_CANTIERE);
    da->clear();
    // A probe: the row itself is ignored. DbReadFirst gives a negative number for a failed read, 0
    // for no row and a positive one for a row, so an empty site table passes here and a broken
    // read does not.
    if (DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT TOP 1 ID, NOME FROM CANTIERI"),
                    [](CDaoRecordset&) {}) < 0) {
        m_bErroreApertura = true;
        return TRUE;
    }
    da->RiempiAlBisogno([this] { CaricaPartenze(); });
    // Used up by the first call of CaricaDestinazioni, which may then put off making the site
    // list; later calls fill it at once.
    m_bSitiInPartenza = true;
    // The steps depend on their order. CaricaIntestatario needs the reason and destination that
    // CaricaDocumento reads. ScriviControlli must come before CalcolaTotali, which starts by
    // reading the boxes and would otherwise replace the loaded members with the boxes' old
    // content. The address reads come last and are skipped without a valid identity, because they
    // would show a warning box during the opening.
    auto caricaNota = [&] {
        CaricaDocumento(0);
        CaricaIntestatario();
        ScriviControlli();
        CalcolaTotali();
        if (IdValido(m_strIDCantiereDa)) DBImpostaDatiMittente();
        if (IdValido(m_strIDCantiereA)) DBImpostaDatiDestinatario();
    };
    if (m_strID.isEmpty()) {
        m_strTrasporto.clear();
        // A copy passes here as well, since its m_strID is empty too: it takes a number of its own
        // before the source note is read.
        if (!ProponiNumero()) {
            m_bErroreApertura = true;
            return TRUE;
        }
        // A proposed number brings the usual shipping data; the first note of the year or an
        // unreadable last number brings none.
        const bool bPrimo =
            DbReadFirst(theApp.m_pDB,
                        QStringLiteral("SELECT TOP 1 ID FROM DDTVEN WHERE YEAR([DATA])=") +
                            COleDateTime::GetCurrentTime().Format(QStringLiteral("%Y")),
                        [](CDaoRecordset&) {}) == 0;
        // bPrimo is true only when the query worked and found no note of this year; a failed query
        // gives a negative result and counts as not being the first.
        if (!m_strCodice.isEmpty() && !bPrimo) {
            m_strTrasporto = QStringLiteral("Mittente");
            m_strAspetto = QStringLiteral("VISTA");
            m_strCausale = QStringLiteral("VENDITA");
            m_strPorto = QStringLiteral("Franco");
            m_strNColli = QStringLiteral("1");
            m_strPeso = FormatMoney(0); // as a stored weight is shown
            m_strDestinM = QStringLiteral("IDEM");
        }
        m_strScontoU = QStringLiteral("0");
        // The note to copy is read after the usual values for a new note have been set.
        if (!m_strIDCarica.isEmpty()) {
            caricaNota();
            // The copy is a new note: its rows are new lines, ordered anew when saved.
            for (int r = 0; r < m_pGriglia->GetItemCount(); ++r) {
                m_pGriglia->SetItemText(r, COL_ID, QStringLiteral(" "));
                m_pGriglia->SetItemText(r, COL_ORDINAMENTO, QString());
            }
            // Cleared once the rows are in, so from here on the window holds an ordinary new note.
            m_strIDCarica.clear();
        }
    } else {
        caricaNota();
    }
    // Needed again after caricaNota: its last two steps change the recipient and goods-destination
    // members after it has written the boxes.
    ScriviControlli();
    // A new note's goods destination is proposed: the first press in the box selects it.
    if (m_strID.isEmpty()) SegnaProposto(GetDlgItem(IDC_DESTINAZIONE), m_strDestinM);
    AggiornaEtichettaDestinazione();
    AggiungiRigaVuota();
    ConcludiApertura();
    // The stock filter follows the site filter from the start, as its click handler keeps it
    // afterwards.
    GetDlgItem(IDC_SOLO_PRESENTI)->setEnabled(m_bSoloDaCantiere != 0);
    return TRUE;
}

// Fills the lists the window can open without. A failed read of the categories or suppliers ends
// the filling at that point, so the destinations and the reasons come only after both have been
// read.
void DlgDdtVendita::RiempiDopoApertura()
{
    ScritturaControlli guard(*this);
    // Fills one filter box: the no-filter entry first, then the names in order. OnListEditBeginDdt
    // recognises that first entry by its text and then applies no condition. The result is false
    // when the query failed.
    auto riempi = [&](int id, const QString& sql) {
        auto* cb = GetDlgItemAs<QS_ComboBox>(id);
        cb->clear();
        cb->addItem(m_strNoFiltro);
        QStringList nomi;
        const bool ok =
            DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) { nomi << DbField(rs, QStringLiteral("NOME")); }) >= 0;
        AggiungiOrdinati(cb, nomi);
        return ok;
    };
    if (!riempi(IDC_DOC_CATEGORIA, QStringLiteral("SELECT NOME FROM CATEGOR"))) return;
    // Suppliers are offered only when their category has FORART set.
    if (!riempi(IDC_DOC_FORNITORE, QStringLiteral("SELECT FORNITORI.NOME ") +
                                       QStringLiteral("FROM CATFOR INNER JOIN FORNITORI ON CATFOR.ID = FORNITORI.IDCAT ") +
                                       QStringLiteral("WHERE CATFOR.FORART=Yes")))
        return;
    // On the first filling with a site reason this only arranges for the list to be made later and
    // shows the current destination.
    CaricaDestinazioni();
    auto* tipo = GetDlgItemAs<QComboBox>(IDC_CAUSALE_TIPO);
    tipo->clear();
    // The names must be in the box before the UpdateData(FALSE) below, because the exchange looks
    // for the reason by its text.
    tipo->addItems(kTipi);
    tipo->setCurrentIndex(0);
    // A note that has the reason's identity but not its name gets the name here; with "2" the
    // exchange then selects "Visione" in place of the first entry.
    if (m_strTipoDdt.isEmpty()) m_strTipoDdt = TestoTipo(m_strIDTipo);
    UpdateData(FALSE);
}

void DlgDdtVendita::InitToolTips()
{
    ImpostaTooltip(this,
                   {{IDC_DOC_STAMPA, QStringLiteral("Stampa con scelta (Stamp + Shift)\nStampa predefinita (Stamp + Shift + Ctrl)")},
                    {IDC_DOC_ANTEPRIMA, QStringLiteral("Anteprima di Stampa \n(Stamp)")},
                    {IDC_DOC_SU, QStringLiteral("Sposta la riga selezionata più SU di una posizione.\n(Ctrl + Frecia SU)")},
                    {IDC_DOC_GIU, QStringLiteral("Sposta la riga selezionata più GIU di una posizione.\n(Ctrl + Frecia GIU)")},
                    {IDC_DOC_EMAIL, QStringLiteral("Invia DDT Vendita via Mail")},
                    {IDC_DOC_IVASUP, QStringLiteral("Valore del IVA % applicata alla spesa di trasporto e ai sconti \nSe si "
                                                    "cancella il valore nella casella viene inserito automaticamente il "
                                                    "primo valore del IVA.")},
                    {IDC_DOC_SCONTOU, QStringLiteral("Sconto sull’imponibile in euro NON %")}});
}

// ---- Departure, reason and destination ---------------------------------------------------------

void DlgDdtVendita::OnCbnSelchangeDaCantiere()
{
    // Everything typed in the window is read first, because the UpdateData(FALSE) at the end
    // writes all the members back over the boxes.
    UpdateData(TRUE);
    auto* da = GetDlgItemAs<QS_ComboBox>(IDC_DA_CANTIERE);
    const int i = da->currentIndex();
    if (i < 0) return;
    // The item carries its site: two sites of one name stay apart.
    m_strCantiereDa = da->itemText(i);
    // Read from the identity column of the same entry as the name above, so the pair belongs to
    // one site.
    m_strIDCantiereDa = da->GetItemText(i, 1);
    if (!IdValido(m_strIDCantiereDa)) {
        AfxMessageBox(kAttenzioneCantiere, MB_OK);
        // A value that is not empty but that IdValido refuses, so the later checks treat the
        // departure as missing.
        m_strIDCantiereDa = QStringLiteral("-1");
    }
    m_strIDCantiere = m_strIDCantiereDa;
    // The departure is never its own destination.
    if (m_strIDCantiereA == m_strIDCantiereDa && !VersoFornitore(m_strIDTipo)) {
        m_strIDCantiereA.clear();
        m_strCantiereA.clear();
    }
    // The list depends on the departure in two ways: site destinations leave it out, and for a
    // return only suppliers whose goods reached that site are offered.
    CaricaDestinazioni();
    AggiornaDispo();
    DBImpostaDatiMittente();
    UpdateData(FALSE);
}

// Reads the available quantity of each line again for the present departure site. Rows whose
// amount is not a number, such as the empty row kept for a new article, are passed over.
void DlgDdtVendita::AggiornaDispo()
{
    // A departure of "0" has its stock read from site "1"; other identities are used as they are.
    const QString cant = m_strIDCantiereDa == QLatin1String("0") ? QStringLiteral("1") : m_strIDCantiereDa;
    for (int r = 0; r < m_pGriglia->GetItemCount(); ++r)
        if (IsNumber(m_pGriglia->GetItemText(r, COL_IMPORTO)))
            m_pGriglia->SetItemText(r, COL_DISPO,
                                    theApp.DBGetMagazzinoQGiace(cant, m_pGriglia->GetItemText(r, COL_IDARTSER)));
}

void DlgDdtVendita::OnCbnSelchangeTipoDdt()
{
    UpdateData(TRUE);
    // Kept before m_strIDTipo changes, to see below whether the destination passes from a site to
    // a supplier or back.
    const QString prima = m_strIDTipo;
    auto* tipo = GetDlgItemAs<QComboBox>(IDC_CAUSALE_TIPO);
    m_strTipoDdt = tipo->currentText();
    const int k = kTipi.indexOf(m_strTipoDdt);
    if (k < 0) return;
    // From place to identity, the reverse of TestoTipo: "Resa" is at place 2 and becomes "3".
    m_strIDTipo = QString::number(k + 1);
    // A destination of the other kind (a site where a supplier is wanted) is no destination.
    if (VersoFornitore(prima) != VersoFornitore(m_strIDTipo)) {
        m_strIDCantiereA.clear();
        m_strCantiereA.clear();
        m_strDestinatario.clear();
    }
    // Must follow the clearing above: for a return it copies m_strCantiereA into the supplier
    // filter, and before the clearing that name could still be a site's.
    AggiornaEtichettaDestinazione();
    // The shipping reason follows the choice, replacing what was typed in its box.
    m_strCausale = m_strTipoDdt;
    // Needs the new m_strIDTipo, which decides the table the destinations are read from.
    CaricaDestinazioni();
    UpdateData(FALSE);
}

// Makes the destination's label follow the reason. For a return it also limits the article picker
// to the supplier the goods go back to; for the other reasons the filter is left as it is.
void DlgDdtVendita::AggiornaEtichettaDestinazione()
{
    if (QWidget* w = GetDlgItem(IDC_LBL_A_CANTIERE))
        static_cast<QLabel*>(w)->setText(VersoFornitore(m_strIDTipo) ? QStringLiteral("A Fornitore:")
                                                                      : QStringLiteral("A Cantiere:"));
    if (m_strIDTipo == QLatin1String("3")) m_strFiltroFornitore = m_strCantiereA;
}

// Rebuilds the destination list from the reason and the departure: for a return the suppliers
// whose goods reached the departure site, for a repair the whole supplier table, otherwise the
// sites except the departure. The note's destination is then selected by identity, if it is in the
// list.
void DlgDdtVendita::CaricaDestinazioni()
{
    ScritturaControlli guard(*this);
    m_cbCantiere->clear();
    // Reads the flag and lowers it in one step. It is lowered even when the reason wants
    // suppliers, so just the first call after the opening can put off the site list.
    const bool bDaPartenza = std::exchange(m_bSitiInPartenza, false);
    QString sql;
    if (m_strIDTipo == QLatin1String("3")) {
        // Without a departure there is no site to search deliveries for, so the list stays empty.
        if (!IdValido(m_strIDCantiereDa)) return;
        // One entry a supplier, however many of its lines reached the site.
        sql = QStringLiteral("SELECT DISTINCTROW FORNITORI.ID, FORNITORI.NOME ") +
              QStringLiteral("FROM CANTIERI INNER JOIN ((FORNITORI INNER JOIN DDTACQ ON FORNITORI.ID = DDTACQ.IDFOR) "
                             "INNER JOIN DDTACQEL ON DDTACQ.ID = DDTACQEL.IDDDT) ON CANTIERI.ID = DDTACQEL.IDCANTIERE ") +
              QStringLiteral("WHERE (CANTIERI.ID)=") + SqlId(m_strIDCantiereDa);
    } else if (m_strIDTipo == QLatin1String("4")) {
        sql = QStringLiteral("SELECT ID, NOME FROM FORNITORI ");
    } else {
        if (bDaPartenza) {
            // Made when the box is first needed; until then it shows the note's destination.
            m_cbCantiere->RiempiAlBisogno([this] {
                ScritturaControlli guard(*this);
                AggiungiOrdinato(m_cbCantiere, m_strNuovoCantiere);
                DestinazioniDaPartenza();
            });
            MostraSitoInAttesa(m_cbCantiere, m_strIDCantiereA);
            return;
        }
        // The entry for creating a site is offered with site destinations only; the supplier lists
        // above do not get it.
        AggiungiOrdinato(m_cbCantiere, m_strNuovoCantiere);
        sql = QStringLiteral("SELECT ID, NOME FROM CANTIERI ");
    }
    int sel = -1;
    // Site and supplier identities come from different tables, so the departure must be excluded
    // only when the list holds sites: a supplier may have the same number as the departure.
    const bool bSiti = !VersoFornitore(m_strIDTipo);
    QStringList nomi, ids;
    DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
        const QString id = DbField(rs, QStringLiteral("ID"));
        // The departure never appears among the site destinations (by identity, not by name).
        if (bSiti && id == m_strIDCantiereDa) return;
        nomi << DbField(rs, QStringLiteral("NOME"));
        ids << id;
    });
    // posti tells where each name landed in the box, which differs from the order of reading. With
    // identities 7, 3, 9 placed at 2, 0, 4 and a destination of "3", the match is at k = 1 and the
    // entry to select is 0.
    const std::vector<int> posti = AggiungiOrdinati(m_cbCantiere, nomi, ids);
    for (size_t k = 0; k < posti.size(); ++k)
        if (ids.at(int(k)) == m_strIDCantiereA && sel < 0) sel = posti[k];
    // When the destination is not among the entries, sel is still -1 and the box shows no
    // selection.
    m_cbCantiere->setCurrentIndex(sel);
}

// Makes the site destinations out of the departure list already in memory, without reading and
// sorting the table again. The caller must have put the new-site entry in the destination box
// first, since the two groups of sites are placed around it.
void DlgDdtVendita::DestinazioniDaPartenza()
{
    // The departure list holds the rows of "SELECT ID, NOME FROM CANTIERI" as AggiungiOrdinati
    // ordered them; the destination list is what AggiungiOrdinati makes of the same rows without
    // the departure after the new-site entry: the names before it, then it, then the rest, each
    // part in the same order.
    auto* da = GetDlgItemAs<QS_ComboBox>(IDC_DA_CANTIERE);
    const int nSiti = da->count();
    // Plain row numbers, because partition_point searches a range and the combo's rows are not
    // one.
    std::vector<int> righe(static_cast<size_t>(nSiti));
    for (int i = 0; i < nSiti; ++i)
        righe[size_t(i)] = i;
    // Finds by halving how many sites sort before the new-site entry. It relies on the departure
    // list being ordered without regard to case, as the comparison here is; another order would
    // give a wrong split. With Alfa, Beta and Zeta and an entry that falls after Beta, nPrima is
    // 2.
    const int nPrima = int(std::partition_point(righe.begin(), righe.end(), [&](int i) {
                               return QString::compare(da->itemText(i), m_strNuovoCantiere, Qt::CaseInsensitive) < 0;
                           }) -
                           righe.begin());
    QStringList nomi[2], ids[2];
    int selParte = -1, selPosto = -1;
    for (int i = 0; i < nSiti; ++i) {
        const QString id = da->GetItemText(i, 1);
        // Skipped rows make places in the new list differ from rows of the departure list, so the
        // selection is counted in the parts and not taken from i.
        if (id == m_strIDCantiereDa) continue;
        const int parte = i < nPrima ? 0 : 1;
        if (selParte < 0 && id == m_strIDCantiereA) {
            selParte = parte;
            // Taken before the name is added, so it is the place within its part. Sites Alfa, Beta
            // and Zeta, departure Beta, entry after Beta: the parts are {Alfa} and {Zeta}. For
            // destination Zeta the part is 1 and the place 0, and the final index is 1 + 1 + 0 =
            // 2, after Alfa and the entry.
            selPosto = int(ids[parte].size());
        }
        nomi[parte] << da->itemText(i);
        ids[parte] << id;
    }
    // The last part first, as AggiungiOrdinati fills its gaps.
    m_cbCantiere->InsertItems(m_cbCantiere->count(), nomi[1], 1, ids[1]);
    // Inserting at 0 pushes the new-site entry and the second part down, leaving the first part on
    // top.
    m_cbCantiere->InsertItems(0, nomi[0], 1, ids[0]);
    // The second part starts past the first and the new-site entry.
    m_cbCantiere->setCurrentIndex(selParte < 0 ? -1 : selParte == 0 ? selPosto : int(nomi[0].size()) + 1 + selPosto);
}

// Takes the chosen destination, refreshes its address and recipient data, and for a return narrows
// the article picker to that supplier. The new-site entry is not a destination and is handed to
// CreaNuovoCantiereDestinazione.
void DlgDdtVendita::OnCbnSelchangeACantiere()
{
    UpdateData(TRUE);
    const int i = m_cbCantiere->currentIndex();
    if (i < 0) return;
    if (m_cbCantiere->itemText(i) == m_strNuovoCantiere) {
        CreaNuovoCantiereDestinazione();
        return;
    }
    m_strCantiereA = m_cbCantiere->itemText(i);
    m_strIDCantiereA = m_cbCantiere->GetItemText(i, 1);
    // Raised just around the call, so that DBImpostaDatiDestinatario knows the user picked the
    // destination and asks before replacing a goods destination already there. At the opening the
    // flag is down and no question appears.
    m_bDestinazioneScelta = true;
    DBImpostaDatiDestinatario();
    m_bDestinazioneScelta = false;
    if (m_strIDTipo == QLatin1String("3")) m_strFiltroFornitore = m_strCantiereA;
    UpdateData(FALSE);
}

// Lets the user create a site in its own window and makes it the destination of the note. The new
// site goes into the existing list at its ordered place, so the list is not read again.
void DlgDdtVendita::CreaNuovoCantiereDestinazione()
{
    DlgCantiere dlg;
    dlg.m_strTitolo = m_v.strTitoloNuovoCantiere;
    if (dlg.DoModal() == IDOK && IdValido(dlg.m_strID)) {
        m_strCantiereA = dlg.m_strNome;
        m_strIDCantiereA = dlg.m_strID;
        {
            ScritturaControlli guard(*this);
            // The entry is added by name alone; its identity must follow in column 1 at the
            // returned place, or later selections by identity would not find it.
            const int i = AggiungiOrdinato(m_cbCantiere, m_strCantiereA);
            m_cbCantiere->SetItemText(i, 1, m_strIDCantiereA);
            m_cbCantiere->setCurrentIndex(i);
        }
        if (IdValido(m_strIDCantiereDa)) DBImpostaDatiMittente();
        // The choice flag is down on this path, so an empty goods destination is filled with the
        // new site's address and one already written is kept without a question.
        DBImpostaDatiDestinatario();
        ScriviControlli();
    } else {
        // No new site: the list shows the destination it had.
        ScriviControlli();
    }
}

// Reads the address of the departure site into the sender members; 0 when found, -1 otherwise.
// When no site is found the members keep their previous values.
int DlgDdtVendita::DBImpostaDatiMittente()
{
    QString sql;
    // SqlId raises a CDaoException for an identity it cannot use, and that case gets the same
    // answer as a site that does not exist.
    try {
        sql = QStringLiteral("SELECT INDIRIZZO, CAP, CITTA, PROV ") + QStringLiteral("FROM CANTIERI ") +
              QStringLiteral("WHERE ID=") + SqlId(m_strIDCantiereDa);
    } catch (const CDaoException&) {
        AfxMessageBox(kAttenzioneCantiere, MB_OK);
        return -1;
    }
    const int n = DbReadFirst(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
        m_strIndirizzoDa = DbField(rs, QStringLiteral("INDIRIZZO"));
        m_strCapDa = DbField(rs, QStringLiteral("CAP"));
        m_strCittaDa = DbField(rs, QStringLiteral("CITTA"));
        m_strProvDa = DbField(rs, QStringLiteral("PROV"));
    });
    if (n == 0) AfxMessageBox(kAttenzioneCantiere, MB_OK);
    return n > 0 ? 0 : -1;
}

// Reads the destination's address, proposes the goods destination from it and refreshes the
// recipient's tax data. Returns 0 when the destination was read, -1 otherwise, with the members
// then unchanged.
int DlgDdtVendita::DBImpostaDatiDestinatario()
{
    // The reason must be known first: it decides whether the identity belongs to a supplier or to
    // a site.
    if (m_strIDTipo.isEmpty() || m_strIDTipo == QLatin1String("0")) {
        AfxMessageBox(QStringLiteral("ATTENZIONE! \nScegliere prima il tipo del DDT."), MB_OK);
        return -1;
    }
    const bool bFornitore = VersoFornitore(m_strIDTipo);
    // The supplier's ADDRESS is renamed INDIRIZZO in the query, so one reader below serves both
    // tables.
    QString sql = bFornitore ? QStringLiteral("SELECT ADDRESS AS INDIRIZZO, CAP, CITTA, PROV ") + QStringLiteral("FROM FORNITORI ")
                             : QStringLiteral("SELECT INDIRIZZO, CAP, CITTA, PROV ") + QStringLiteral("FROM CANTIERI ");
    try {
        sql += QStringLiteral("WHERE ID=") + SqlId(m_strIDCantiereA);
    } catch (const CDaoException&) {
        AfxMessageBox(kAttenzioneCantiere, MB_OK);
        return -1;
    }
    const int n = DbReadFirst(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
        m_strIndirizzoA = DbField(rs, QStringLiteral("INDIRIZZO"));
        m_strCapA = DbField(rs, QStringLiteral("CAP"));
        m_strCittaA = DbField(rs, QStringLiteral("CITTA"));
        m_strProvA = DbField(rs, QStringLiteral("PROV"));
    });
    if (n == 0) AfxMessageBox(kAttenzioneCantiere, MB_OK);
    if (n <= 0) return -1;
    // An address "Via Roma 1", "20100", "Milano", "MI" becomes "Via Roma 1 - 20100 - Milano(MI)".
    m_strDestinatario = QStringLiteral("%1 - %2 - %3(%4)").arg(m_strIndirizzoA, m_strCapA, m_strCittaA, m_strProvA);
    const QString blocco = QStringLiteral("%1 \r\n%2 \r\n%3")
                               .arg(m_strCantiereA, m_strIndirizzoA,
                                    StampaDocumento::CapCittaProv(m_strCapA, m_strCittaA, m_strProvA));
    // An empty goods destination takes the new address directly. A filled one is replaced only
    // when the user has just picked the destination and agrees; in other cases it stays, since it
    // may have been written by hand.
    if (m_strDestinM.isEmpty()) {
        m_strDestinM = blocco;
    } else if (m_bDestinazioneScelta) {
        if (AfxMessageBox(QStringLiteral("Cambiare la destinazione merce?"), MB_YESNO | MB_ICONQUESTION) == IDYES)
            m_strDestinM = blocco;
    }
    m_strDestina = m_strDestinM;
    // Marked as a proposal only when the box really holds the block built here, not a text that
    // was kept.
    if (m_strDestinM == blocco) SegnaProposto(GetDlgItem(IDC_DESTINAZIONE), blocco);
    // The recipient's VAT number and tax code follow the destination the note has now, however
    // it was chosen (from the list, or a site made from it), as the opening reads them: the
    // first print carries them. The recipient record shares the postcode and province members:
    // the destination's own address stays what is shown and printed.
    {
        // The order in this list is the one used to put the values back below. The recipient's
        // city is not here because CaricaIntestatario keeps it in a member of its own,
        // m_strIntestCitta.
        const QStringList tieni = {m_strDestinatario, m_strDestinM, m_strCapA, m_strProvA};
        CaricaIntestatario();
        m_strDestinatario = tieni.at(0);
        m_strDestinM = tieni.at(1);
        m_strDestina = tieni.at(1);
        m_strCapA = tieni.at(2);
        m_strProvA = tieni.at(3);
    }
    return 0;
}

// Reads who the goods are addressed to, with the tax data: the supplier itself, or for a site the
// client it belongs to through CANTIERI.IDCL. It writes over m_strCapA, m_strProvA and
// m_strDestinatario, so a caller that needs the destination's own values must save them first, as
// DBImpostaDatiDestinatario does.
int DlgDdtVendita::CaricaIntestatario()
{
    QString sql;
    try {
        if (VersoFornitore(m_strIDTipo))
            sql = QStringLiteral("SELECT NOME, ADDRESS, CAP, CITTA, PROV, PIVA, CFISCALE ") + QStringLiteral("FROM FORNITORI ") +
                  QStringLiteral("WHERE ID=") + SqlId(m_strIDCantiereA);
        else
            sql = QStringLiteral("SELECT CLIENTI.NOME, CLIENTI.ADDRESS , CLIENTI.CAP, CLIENTI.CITTA, CLIENTI.PROV, PIVA, "
                                 "CFISCALE FROM CLIENTI, CANTIERI ") +
                  QStringLiteral("WHERE ((CLIENTI.ID)=[CANTIERI].[IDCL]) AND (CANTIERI.ID)=") + SqlId(m_strIDCantiereA);
    } catch (const CDaoException&) {
        // No destination yet: nothing to read.
        return -1;
    }
    // Fields are read by position, so both queries must keep the same seven in the same order:
    // name, address, postcode, city, province, VAT number, tax code.
    const int n = DbReadFirst(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
        auto f = [&](int i) { return VariantToStr(rs.GetFieldValue(i), 2); };
        m_strIntestNome = f(0);
        m_strIntestIndirizzo = f(1);
        m_strCapA = f(2);
        m_strIntestCitta = f(3);
        m_strProvA = f(4);
        m_strIntestPIva = f(5);
        m_strIntestCF = f(6);
    });
    // The joined query finds no row both for a site without a client and for a site that does not
    // exist. This second lookup tells them apart, and only the missing site goes on to the
    // warning. Suppliers need no such test, as their query has no join.
    if (n == 0 && !VersoFornitore(m_strIDTipo) &&
        !DbLookupField(theApp.m_pDB, QStringLiteral("SELECT ID FROM CANTIERI WHERE ID=") + SqlId(m_strIDCantiereA),
                       QStringLiteral("ID"), QString(), QString())
             .isEmpty()) {
        // A site without a client (the shipped "MAGAZZINO") is still a destination: no addressee.
        m_strIntestNome.clear();
        m_strIntestIndirizzo.clear();
        m_strIntestCitta.clear();
        m_strIntestPIva.clear();
        m_strIntestCF.clear();
        return 0;
    }
    if (n == 0) AfxMessageBox(kAttenzioneCantiere, MB_OK);
    if (n <= 0) return -1;
    m_strDestinatario = QStringLiteral("%1 - %2 - %3(%4) >> PIVA: %5 - CF: %6 ")
                            .arg(m_strIntestIndirizzo, m_strCapA, m_strIntestCitta, m_strProvA, m_strIntestPIva,
                                 m_strIntestCF);
    // Proposes a goods destination only where there is none, so the text of the note is not
    // replaced.
    if (m_strDestinM.isEmpty())
        m_strDestinM = QStringLiteral("%1 \r\n%2 \r\n%3")
                           .arg(m_strIntestNome, m_strIntestIndirizzo,
                                StampaDocumento::CapCittaProv(m_strCapA, m_strIntestCitta, m_strProvA));
    return 0;
}

// ---- Lines -------------------------------------------------------------------------------------

LRESULT DlgDdtVendita::OnListEditBeginDdt(WPARAM wParam, LPARAM lParam)
{
    // Answers the grid when a cell is about to be edited: wParam is the column and lParam the list
    // of choices to fill. Returns 0 when there is no valid departure or the articles cannot be
    // read, otherwise 1.
    const int nColonna = int(wParam);
    // The departure comes first because the stock filter needs its identity.
    if (m_strCantiereDa.isEmpty() || !IdValido(m_strIDCantiereDa)) {
        AfxMessageBox(QStringLiteral("Selezionare prima il cantiere di partenza merce."), MB_OK);
        if (QWidget* w = GetDlgItem(IDC_DA_CANTIERE)) w->setFocus();
        return 0;
    }
    // The cell's text before the edit is kept in a member.
    m_strValoreCella = m_pGriglia->GetItemText(m_pGriglia->m_nCurItem, nColonna);
    auto* pLista = reinterpret_cast<QStringList*>(lParam);
    if (!pLista) return 1;
    pLista->clear();
    // The no-filter entry is the same as an empty filter; both sides are trimmed so that
    // surrounding spaces do not matter.
    const QString fornitore = m_strFiltroFornitore.trimmed() == m_strNoFiltro.trimmed() ? QString() : m_strFiltroFornitore;
    const QString categoria = m_strFiltroCategoria.trimmed() == m_strNoFiltro.trimmed() ? QString() : m_strFiltroCategoria;
    QStringList cond;
    if (m_bSoloDaCantiere) {
        // Ties each stock row to its article and to the departure. Without the first equality, the
        // two tables in the FROM clause would be combined row by row with each other.
        cond << QStringLiteral("(MAGAZZINIC.IDART=ARTICOLI.ID) AND (MAGAZZINIC.IDCANT=") + SqlId(m_strIDCantiereDa) +
                    QStringLiteral(") ");
        // Added to the site condition itself, because QGIACE is tested on the stock table that
        // only this branch brings into the query.
        if (m_bSoloPresenti) cond.last() += QStringLiteral(" AND (QGIACE > 0) ");
    }
    if (!fornitore.isEmpty()) cond << QStringLiteral(" FORNITORE = ") + PrepareStrToDb(fornitore, 0);
    if (!categoria.isEmpty()) cond << QStringLiteral(" CATEGORIA = ") + PrepareStrToDb(categoria, 0);
    // The conditions are joined with AND and get WHERE only when there is at least one; a supplier
    // and a category together give two conditions with a single AND between them.
    const QString criterio = cond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "));
    // Must agree with the conditions above: MAGAZZINIC is named in both places or in neither.
    const QString da = m_bSoloDaCantiere ? QStringLiteral("FROM ARTICOLI, MAGAZZINIC ") : QStringLiteral("FROM ARTICOLI ");
    QString sql;
    bool bNome = false;
    switch (nColonna) {
    case COL_BARCODE:
        sql = QStringLiteral("SELECT BARCODE ") + da;
        break;
    case COL_CODICE:
        sql = QStringLiteral("SELECT COD ") + da;
        break;
    case COL_NOME:
        // The identity is read along with the name because articles may share a name. A choice
        // goes into the list as name, bar, identity, for example "Vite|12".
        sql = QStringLiteral("SELECT ARTICOLI.ID, NOME ") + da;
        bNome = true;
        break;
    default:
        // The other columns are edited freely, with no list of choices.
        return 1;
    }
    const int n = DbForEachRow(theApp.m_pDB, sql + criterio, [&](CDaoRecordset& rs) {
        if (bNome)
            *pLista << VariantToStr(rs.GetFieldValue(1), 2) + QLatin1Char('|') + VariantToStr(rs.GetFieldValue(0), 2);
        else
            *pLista << VariantToStr(rs.GetFieldValue(0), 2);
    });
    // A list read only in part is not offered. After a complete read the special entry
    // m_strSelArticolo closes the list.
    if (n < 0) return 0;
    *pLista << m_strSelArticolo;
    return 1;
}

// Recomputes the totals and the profit from the boxes and the lines. The boxes are read first
// because the extra charges, the further discount and its VAT rate may have just been typed; the
// results are written back at the end.
void DlgDdtVendita::CalcolaTotali()
{
    UpdateData(TRUE);
    double C = 0;
    // Adds up what the lines cost to buy, from purchase price, purchase discount and quantity,
    // separately from the selling totals below.
    SommaRighe([&](int r, double) {
        C += CostoRiga(StrToDouble(m_pGriglia->GetItemText(r, COL_COSTO)),
                       StrToDouble(m_pGriglia->GetItemText(r, COL_SCONTO_ACQ)),
                       StrToDouble(m_pGriglia->GetItemText(r, COL_QTA)));
    });
    const TotaliDocumento t = TotaliDellaTabella();
    m_strImponibile = FormatMoney(t.dImponibile);
    m_strIva = FormatMoney(t.dIva);
    m_strTotale = FormatMoney(t.dTotale);
    // Profit is the taxable amount less the purchase cost, so VAT stays out of it: a taxable
    // amount of 150 with a cost of 100 gives 50.
    m_dUtile = t.dImponibile - C;
    MostraUtile();
    ScriviControlli();
}

// The shared checks come first, and the sites are checked only if those pass, so the user gets no
// second message after a refusal.
bool DlgDdtVendita::Controlla()
{
    return EditorDocumento::Controlla() && ControllaSiti();
}

// Returns -1 before anything is written when the sites or the reason are not in order; the rest of
// the save belongs to the shared editor.
int DlgDdtVendita::SalvaDocumento()
{
    // Every road to a save ("&Su" on a new line too) passes the same checks.
    if (!ControllaSiti()) return -1;
    return EditorDocumento::SalvaDocumento();
}

// Checks departure, then reason, then destination, and stops at the first that fails with a
// message and the focus on its box. The boxes are read first so that the checks see what is on
// screen. The reason must precede the destination, since it tells which table the destination is
// looked up in.
bool DlgDdtVendita::ControllaSiti()
{
    UpdateData(TRUE);
    auto rifiuta = [&](const QString& testo, int id) {
        AfxMessageBox(testo, MB_OK);
        if (QWidget* w = GetDlgItem(id)) w->setFocus();
        return false;
    };
    // The site must still exist, not just have a well-formed identity: the name lookup answers
    // "Non presente" for one that is gone. The supplier lookup below uses a different text, "Non
    // presente nel DB", so the two cannot be exchanged.
    if (!IdValido(m_strIDCantiereDa) || theApp.DBGetCantiereNome(m_strIDCantiereDa) == QLatin1String("Non presente"))
        return rifiuta(QStringLiteral("ATTENZIONE! \n Selezionare il cantiere di partenza merce prima di salvare."),
                       IDC_DA_CANTIERE);
    const int tipo = StrToInt(m_strIDTipo);
    if (tipo < 1 || tipo > 4)
        return rifiuta(QStringLiteral("ATTENZIONE! \n Selezionare la causale prima di salvare."), IDC_CAUSALE_TIPO);
    const bool bFornitore = VersoFornitore(m_strIDTipo);
    // The identity is checked before the lookups. A site must also differ from the departure; a
    // supplier is not compared with it, since equal numbers in two tables mean nothing.
    const bool bTrovata =
        IdValido(m_strIDCantiereA) &&
        (bFornitore ? theApp.DBGetFornitoreNome(m_strIDCantiereA) != QLatin1String("Non presente nel DB")
                    : m_strIDCantiereA != m_strIDCantiereDa &&
                          theApp.DBGetCantiereNome(m_strIDCantiereA) != QLatin1String("Non presente"));
    if (!bTrovata)
        return rifiuta(bFornitore ? QStringLiteral("ATTENZIONE! \n Selezionare il fornitore di destinazione prima di salvare.")
                                  : QStringLiteral("ATTENZIONE! \n Selezionare il cantiere di destinazione prima di salvare."),
                       IDC_DOC_CANTIERE);
    return true;
}

// Adds this note's own header fields to the shared ones. Each entry joins a field name to the
// address of a member, so the list is valid only as long as this window exists.
std::vector<ColonnaRecord> DlgDdtVendita::CampiTestata()
{
    // The names of the sites (or the supplier) the goods leave and reach are kept with them.
    std::vector<ColonnaRecord> c = EditorDocumento::CampiTestata();
    // DESTINA is tied to m_strDestina, while the box shows m_strDestinM. The exchange and
    // DBImpostaDatiDestinatario keep the two equal, and code that changes one must change the
    // other or the saved text will differ from the one shown.
    c.insert(c.end(), {ColonnaData(QStringLiteral("DATA"), &m_dtData),
                       {QStringLiteral("CANTIEREDA"), &m_strCantiereDa},
                       {QStringLiteral("CANTIEREA"), &m_strCantiereA},
                       {QStringLiteral("IDCANTDA"), &m_strIDCantiereDa},
                       {QStringLiteral("IDCANTA"), &m_strIDCantiereA},
                       {QStringLiteral("TRASPORTO"), &m_strTrasporto},
                       {QStringLiteral("ASPETTO"), &m_strAspetto},
                       {QStringLiteral("CAUSALE"), &m_strCausale},
                       {QStringLiteral("PORTO"), &m_strPorto},
                       {QStringLiteral("NCOLLI"), &m_strNColli},
                       {QStringLiteral("PESO"), &m_strPeso},
                       ColonnaData(QStringLiteral("DATAT"), &m_dtDataTrasporto),
                       {QStringLiteral("DESTINA"), &m_strDestina}});
    return c;
}
