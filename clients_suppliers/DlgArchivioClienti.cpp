/*
 * Shows the clients in a filtered list with their balances, a detail panel for the current row and
 * totals below. The constructor places the controls and ties the handlers; OnInitDialog prepares
 * the columns, loads the saved filters and leaves the first fill to a timer. CaricaLista reads the
 * clients, then their balances, which ScriviConti turns into cells. The list is the working store:
 * MostraDettaglio fills the panel from its hidden columns and AggiornaTotali sums its cells, so
 * the cells have to be written before either is called.
 */
#include "DlgArchivioClienti.h"

#include "DlgCliente.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/DbUtil.h"
#include "app/Incassi.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "forms/Aperture.h"
#include "platform/shell/Desktop.h"

#include "QS_Func/QS_Button.h"

#include <QBoxLayout>
#include <QCursor>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QUrl>

#include <initializer_list>
#include <optional>

using enum DlgArchivioClienti::Id;

namespace {

// Rows listed at most. CaricaLista keeps reading past it, to count in m_nRigheEscluse the matching
// clients left out.
constexpr int kMaxRighe = 10000;
// Timer 1 is taken by the first fill in OnInitDialog, so the filter timers start at 2. Each edit
// has its own id.
constexpr UINT_PTR kTimerPIva = 2;
constexpr UINT_PTR kTimerNome = 3;

// Shared by the client's name and the street caption, which both carry the route link.
const QString kTipMappa = QStringLiteral(
    "Traccia il percorso sulla mappa fino alla destinazione \nNecessario un collegamento a internet.");
const QString kTipTelefono = QStringLiteral(
    "Chiama al telefono il Cliente selezionato \nNecessario aver instalato il programma Skype.");
// This text and the two below are the fixed part of a tooltip: MostraDettaglio appends the
// client's count to a fresh copy, so counts do not pile up.
const QString kTipPreventivi =
    QStringLiteral("Apre l'archivio Preventivi per il cliente selezionato nella lista sottostante.");
const QString kTipCantieri =
    QStringLiteral("Apre l'archivio Cantieri per il cliente selezionato nella lista sottostante.");
const QString kTipFatture =
    QStringLiteral("Apre l'archivio Fatture per il cliente selezionato nella lista sottostante.");

// An amount as the list shows it (FormatMoney): most clients owe nothing, and a zero needs no
// formatting.
QString Importo(double x)
{
    // Negative zero compares equal to 0 as well, so it too gives the text without a sign.
    return x == 0 ? QStringLiteral("0,00") : FormatMoney(x);
}

// An amount as the list shows it (FormatMoney) is not zero (rounding noise is).
bool NonZero(const QString& s)
{
    // A small negative can keep its sign when rounded, so both spellings of zero are tested.
    // Comparing the text rather than the number keeps a row unmarked when its cell reads zero.
    return s != QLatin1String("0,00") && s != QLatin1String("-0,00");
}

} // namespace

// Record fields of the list's columns, for the fill and the editor copy.
const ArchivioBase::CampoColonna kCampi[] = {
    {DlgArchivioClienti::ColNome, "NOME"},         {DlgArchivioClienti::ColPIva, "PIVA"},
    {DlgArchivioClienti::ColCFiscale, "CFISCALE"}, {DlgArchivioClienti::ColAddress, "ADDRESS"},
    {DlgArchivioClienti::ColCap, "CAP"},           {DlgArchivioClienti::ColCitta, "CITTA"},
    {DlgArchivioClienti::ColProv, "PROV"},         {DlgArchivioClienti::ColTelefono, "TELEFONO"},
    {DlgArchivioClienti::ColFax, "FAX"},           {DlgArchivioClienti::ColMobile, "MOBILE"},
    {DlgArchivioClienti::ColEmail, "EMAIL"},       {DlgArchivioClienti::ColSkype, "SKYPE"},
    {DlgArchivioClienti::ColWeb, "WEB"},           {DlgArchivioClienti::ColPagamento, "PAGAMENTO"},
    {DlgArchivioClienti::ColBanca, "BANCA"},       {DlgArchivioClienti::ColAbi, "ABI"},
    {DlgArchivioClienti::ColCab, "CAB"},           {DlgArchivioClienti::ColNote, "NOTE"},
    {DlgArchivioClienti::ColAvere, "AVERE", true},       {DlgArchivioClienti::ColRegione, "REGIONE"},
    {DlgArchivioClienti::ColConto, "CONTO"},       {DlgArchivioClienti::ColCin, "CIN"},
    {DlgArchivioClienti::ColTelUff, "TELUFF"}};

// Creates controls and handlers; the saved filters and the clients are not read until OnInitDialog
// or later. The base receives 12 as the line feeds between the two e-mail texts, and the client
// kind for printing and export.
DlgArchivioClienti::DlgArchivioClienti(QWidget* pParent) : ArchivioAnagrafiche(12, Rubrica::Clienti, pParent)
{
    m_strHelpTopic = QStringLiteral("HIDD_DLG_CLIENTI.htm");
    ImpostaTimerFiltri({kTimerPIva, kTimerNome});
    CreaIntestazione();

    // Filters.
    QHBoxLayout* filtri = NewRow();
    AddControl(filtri, IDC_FILTRO_PIVA_CAPTION, CtrlKind::Static, QStringLiteral("P.IVA:"));
    AddControl(filtri, IDC_FILTRO_PIVA, CtrlKind::Edit)->setMaximumWidth(150);
    AddControl(filtri, IDC_FILTRO_NOME_CAPTION, CtrlKind::Static, QStringLiteral("Nome:"));
    AddControl(filtri, IDC_FILTRO_NOME, CtrlKind::Edit)->setMinimumWidth(220);
    AddControl(filtri, IDC_FILTRO_CATEGORIA_CAPTION, CtrlKind::Static, QStringLiteral("Categoria:"));
    // Left without entries here; CaricaCategorie fills it later, so DoDataExchange has to cope
    // with an empty combo.
    m_cbCategoria = Place(filtri, new QS_ComboBox, IDC_FILTRO_CATEGORIA);
    m_cbCategoria->setMinimumWidth(200);
    Place(filtri, new QS_Button, IDC_CANCELLA_FILTRI, QStringLiteral("&X"))->setMaximumWidth(40);
    filtri->addSpacing(20);
    AddControl(filtri, IDC_STAMPA_PIVA_CF, CtrlKind::CheckBox, QStringLiteral("Stampa PIVA/CF"));
    AddControl(filtri, IDC_STAMPA_MINIATURA, CtrlKind::CheckBox, QStringLiteral("Stampa Miniatura"));
    filtri->addStretch();

    // The list and the detail panel.
    QHBoxLayout* centro = NewRow();
    Place(centro, CreaLista(), IDC_LISTA, QString(), 1);
    QGridLayout* g = CreaPannello(centro, 340);
    m_lblNome = Place(g, 0, 0, new QS_Label, IDC_NOME, QString(), 1, 4);
    m_lblNome->setWordWrap(true);
    m_lblNome->setMinimumHeight(36);
    // The row counter runs through the helpers: the address takes rows 1 to 4 and returns 5, the
    // contacts take rows 5 to 12 and return 13. The hidden edits stand on row 13 and the grid of
    // buttons on row 14.
    int r = AggiungiIndirizzo(g, 1, false);
    r = AggiungiContatti(g, r, QStringLiteral("Telefono1"));
    // Payment and bank are not shown, but DoDataExchange exchanges them, so their controls have to
    // exist.
    AddControl(g, r, 1, IDC_PAGAMENTO, CtrlKind::Edit)->setVisible(false);
    AddControl(g, r, 2, IDC_BANCA, CtrlKind::Edit)->setVisible(false);
    auto* collegati = new QGridLayout;
    g->addLayout(collegati, r + 1, 0, 1, 4);
    Place(collegati, 0, 0, new QS_Button, IDC_CANTIERI, QStringLiteral("Cantieri"));
    Place(collegati, 0, 1, new QS_Button, IDC_PREVENTIVI, QStringLiteral("Preventivi"));
    Place(collegati, 0, 2, new QS_Button, IDC_FATTURE, QStringLiteral("Fatture"));
    Place(collegati, 1, 0, new QS_Button, IDC_NOTE_ACC, QStringLiteral("Note Acc."));
    Place(collegati, 1, 1, new QS_Button, IDC_CERTIF, QStringLiteral("Certif."));
    Place(collegati, 1, 2, new QS_Button, IDC_PAGAMENTI, QStringLiteral("Pagamenti"));

    // Footer: count and totals.
    QHBoxLayout* totali = NewRow();
    AddControl(totali, IDC_TOTALI_CAPTION, CtrlKind::Static, QStringLiteral("Totali:"));
    // Each pair is a caption id and an edit id. The first pair differs: the count has no caption,
    // so its edit id stands first and the 0 is not used as an id.
    const std::pair<int, int> boxes[] = {{IDC_NUMERO, 0},
                                         {IDC_TOT_FATTURATO_CAPTION, IDC_TOT_FATTURATO},
                                         {IDC_TOT_CANTIERI_CAPTION, IDC_TOT_CANTIERI},
                                         {IDC_TOT_INCASSATI_CAPTION, IDC_TOT_INCASSATI},
                                         {IDC_TOT_FATTURENP_CAPTION, IDC_TOT_FATTURENP},
                                         {IDC_TOT_CANTIERINP_CAPTION, IDC_TOT_CANTIERINP}};
    const char* const captions[] = {
        "", "Tot. Fatture:", "Tot. Commesse:", "Tot. Incassi:", "Fatture NonPagate:", "Cantieri NonPagati:"};
    // The index runs over boxes and captions together, so a new total needs an entry in both
    // arrays and a higher bound here.
    for (int i = 0; i < 6; ++i) {
        const int id = i == 0 ? boxes[i].first : boxes[i].second;
        if (i > 0)
            AddControl(totali, boxes[i].first, CtrlKind::Static, QString::fromUtf8(captions[i]))
                ->setVisible(false);
        // Unchecked cast: it holds as long as CtrlKind::Edit produces a QLineEdit.
        auto* e = static_cast<QLineEdit*>(AddControl(totali, id, CtrlKind::Edit));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        if (i == 0)
            LarghezzaConteggio(e);
        else
            e->setFixedWidth(120);
    }
    totali->addStretch();
    CreaBottoni();

    // Comes after CreaBottoni because it lists buttons created there. The order goes from the
    // filters to the list, the record buttons, the client's other archives, then output and
    // closing.
    SetTabOrder({IDC_FILTRO_PIVA,
                 IDC_FILTRO_NOME,
                 IDC_FILTRO_CATEGORIA,
                 IDC_CANCELLA_FILTRI,
                 IDC_STAMPA_PIVA_CF,
                 IDC_STAMPA_MINIATURA,
                 IDC_LISTA,
                 IDC_NUOVO,
                 IDC_DUPLICA,
                 IDC_MODIFICA,
                 IDC_ELIMINA,
                 IDC_CANTIERI,
                 IDC_PREVENTIVI,
                 IDC_FATTURE,
                 IDC_NOTE_ACC,
                 IDC_CERTIF,
                 IDC_PAGAMENTI,
                 IDC_ESPORTA,
                 IDC_STAMPA,
                 IDC_ANTEPRIMA,
                 ID_HELP,
                 IDOK,
                 IDCANCEL});

    // Typing starts a timer instead of refilling at each key; a choice in the combo is a single
    // event and is handled at once.
    MapCommand(IDC_FILTRO_PIVA, EN_CHANGE, [this] { AvviaTimerFiltro(kTimerPIva); });
    MapCommand(IDC_FILTRO_NOME, EN_CHANGE, [this] { AvviaTimerFiltro(kTimerNome); });
    MapCommand(IDC_FILTRO_CATEGORIA, CBN_SELCHANGE, [this] { OnCbnSelchangeCategoria(); });
    MapClicked(IDC_CANCELLA_FILTRI, [this] { CancellaFiltri(); });
    MapClicked(IDC_CANTIERI, [this] { OnBnClickedCantieri(); });
    MapClicked(IDC_PREVENTIVI, [this] { OnBnClickedPreventivi(); });
    MapClicked(IDC_FATTURE, [this] { OnBnClickedFatture(); });
    MapClicked(IDC_NOTE_ACC, [this] { OnBnClickedNoteAcc(); });
    MapClicked(IDC_CERTIF, [this] { OnBnClickedCertif(); });
    MapClicked(IDC_PAGAMENTI, [this] { OnBnClickedPagamenti(); });
    resize(1260, 760);
}

DlgArchivioClienti::~DlgArchivioClienti() = default;

// Serves both directions. A read with nothing selected in the combo leaves m_strFiltroCategoria as
// it was, so a saved category missing from the entries survives. A read also replaces the panel
// and total strings with the text on screen, so a member changed in code must be written out with
// ScriviControlli before the next UpdateData(TRUE), or the change is lost.
void DlgArchivioClienti::DoDataExchange(CDataExchange* pDX)
{
    ArchivioAnagrafiche::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FILTRO_PIVA, m_strFiltroPIva);
    DDX_Text(pDX, IDC_FILTRO_NOME, m_strFiltroNome);
    // A saved category that no longer exists selects nothing and stays the filter; no category
    // shows as "  *** NO FILTRO ***", never as an empty box.
    if (!pDX->m_bSaveAndValidate && m_strFiltroCategoria.isEmpty())
        m_cbCategoria->setCurrentIndex(m_cbCategoria->count() > 0 ? 0 : -1);
    else if (!pDX->m_bSaveAndValidate || m_cbCategoria->currentIndex() >= 0)
        DDX_CBString(pDX, IDC_FILTRO_CATEGORIA, m_strFiltroCategoria);
    DDX_Pannello(pDX);
    // These two belong to this window and not to the shared panel, so DDX_Pannello does not cover
    // them.
    DDX_Text(pDX, IDC_PAGAMENTO, m_strPagamento);
    DDX_Text(pDX, IDC_BANCA, m_strBanca);
    // Footer.
    DDX_Text(pDX, IDC_NUMERO, m_strNumero);
    DDX_Text(pDX, IDC_TOT_FATTURATO, m_strTotFatturato);
    DDX_Text(pDX, IDC_TOT_CANTIERI, m_strTotCantieri);
    DDX_Text(pDX, IDC_TOT_INCASSATI, m_strTotIncassati);
    DDX_Text(pDX, IDC_TOT_FATTURENP, m_strTotFattureNP);
    DDX_Text(pDX, IDC_TOT_CANTIERINP, m_strTotCantieriNP);
}

// The order counts: the columns exist before their format is set, and the filters are loaded
// before the category combo has to show one. Most columns have width 0: they hold values such as
// the record fields that MostraDettaglio reads back without a query. The column list must keep the
// order of the Col constants, since cells are addressed by them.
BOOL DlgArchivioClienti::OnInitDialog()
{
    ArchivioBase::OnInitDialog();

    // The panel is read-only.
    ImpostaSolaLettura({IDC_ADDRESS, IDC_CAP, IDC_CITTA, IDC_PROV, IDC_PIVA, IDC_CFISCALE, IDC_TELEFONO,
                        IDC_TELUFF, IDC_MOBILE, IDC_FAX, IDC_EMAIL, IDC_SKYPE, IDC_WEB, IDC_PAGAMENTO,
                        IDC_BANCA, IDC_NOTE});

    // Title band, band, name and contact labels.
    ImpostaTitolo();
    // Static, so that the address passed to the labels stays valid after this method returns.
    static const QCursor mano(Qt::PointingHandCursor);
    m_lblNome->SetText(QStringLiteral("000")).SetFontSize(12);
    for (int id : std::initializer_list<int>{IDC_NOME, IDC_MAPPA, IDC_LINK_TELEFONO, IDC_LINK_TELUFF,
                                             IDC_LINK_MOBILE, IDC_LINK_SMS, IDC_LINK_FAX, IDC_LINK_EMAIL,
                                             IDC_LINK_SKYPE, IDC_LINK_WEB}) {
        if (auto* l = GetDlgItemAs<QS_Label>(id)) l->SetLinkCursor(&mano).SetFontBold(TRUE);
    }

    // Buttons.
    ImpostaBottoni({{IDC_NUOVO, 1, 141},
                    {IDC_DUPLICA, 1, 181},
                    {IDC_MODIFICA, 1, 178},
                    {IDC_ELIMINA, 1, 180},
                    {IDC_PAGAMENTI, 1, 250},
                    {IDC_STAMPA, 1, 134},
                    {IDC_ANTEPRIMA, 0, 241},
                    {ID_HELP, 1, 174},
                    {IDCANCEL, 1, 132},
                    {IDOK, 0, 160},
                    {IDC_CANTIERI, 1, 187},
                    {IDC_PREVENTIVI, 1, 147},
                    {IDC_FATTURE, 1, 140},
                    {IDC_NOTE_ACC, 1, 140},
                    {IDC_CERTIF, 1, 140},
                    {IDC_ESPORTA, 1, 253}});

    // Columns.
    InserisciColonne({{"Cod", 0},           {"PIVA", 80},
                      {"CFISCALE", 0},      {"Ragione Sociale", 250},
                      {"FATTURATO", 100},   {"CANTIERI TOT.", 110},
                      {"INCASSATI", 100},   {"FATTURE NP", 120},
                      {"CANTIERI NP", 120}, {"DA FATTURARE", 0},
                      {"ADDRESS", 0},       {"CAP", 0},
                      {"CITTA", 0},         {"PROV", 0},
                      {"TELEFONO", 0},      {"FAX", 0},
                      {"MOBILE", 0},        {"EMAIL", 0},
                      {"SKYPE", 0},         {"WEB", 0},
                      {"PAGAMENTO", 0},     {"BANCA", 0},
                      {"ABI", 0},           {"CAB", 0},
                      {"NOTE", 0},          {"AVERE", 0},
                      {"REGIONE", 0},       {"CONTO", 0},
                      {"CIN", 0},           {"TELUFF", 0},
                      {"TOTIVA", 0}},
                     ColNome);
    QS_ListCtrl* l = Lista();
    // Relies on the amount columns being consecutive, from ColFatturato to ColDaFatturare.
    for (int c = ColFatturato; c <= ColDaFatturare; ++c)
        l->SetColumnFormat(c, 2);

    // Saved filters, then the category list that shows the saved one.
    CaricaFiltri();
    ScriviControlli();
    CaricaCategorie();
    // This second write is the one that can select the saved category: at the first the combo had
    // no entries yet.
    ScriviControlli();

    // The first fill once the window is on screen.
    if (SetTimer(1, 10) == 0) AfxMessageBox(QStringLiteral("Errore nel settare il timer"));

    // The list's font; the first row current, sorted by the first column.
    ImpostaFontLista();
    // The rows come later, with the timer; this sets the state that the first fill starts from.
    l->m_nCurItem = 0;
    l->SortItems(0, TRUE);

    // Tooltips.
    TooltipCornice();
    ImpostaTooltip(
        this,
        {{IDC_NUOVO, QStringLiteral("Nuovo Cliente")},
         {IDC_DUPLICA, QStringLiteral("Duplica il Cliente selezionato.")},
         {IDC_MODIFICA, QStringLiteral("Modifica il Cliente selezionato.")},
         {IDC_ELIMINA, QStringLiteral("Elimina il Cliente selezionato")},
         {IDC_NOME, kTipMappa},
         {IDC_MAPPA, kTipMappa},
         {IDC_LINK_TELEFONO, kTipTelefono},
         {IDC_LINK_TELUFF, kTipTelefono},
         {IDC_LINK_MOBILE, kTipTelefono},
         {IDC_LINK_EMAIL,
          QStringLiteral("Crea una nuova Mail per il Cliente selezionato\nNecessario un programma di posta "
                         "elettronica.")},
         {IDC_NUMERO, QStringLiteral("Numero di Clienti presenti nella lista soprastante")},
         {IDC_TOT_FATTURATO, QStringLiteral("Totale delle fatture - Totale Note Accredito \n(IVA compresa)")},
         {IDC_TOT_CANTIERI,
          QStringLiteral("Totale commese (cantieri) alla Fine Lavori(FL)\nImponibile senza IVA")},
         {IDC_TOT_INCASSATI, QStringLiteral("Totale pagamenti ricevuti dai Clienti")},
         {IDC_TOT_FATTURENP,
          QStringLiteral("FATTURE Non Pagate - Da incassare x Fatture emesse. \nTotale scoperto(NON pagato) "
                         "già Fatturato.")},
         {IDC_TOT_CANTIERINP,
          QStringLiteral("Cantieri Non Pagati - Da incassare x Cantieri \nQuanto devi incasare in base alla "
                         "Situazione Avvanzamento Lavori(SAL) ad oggi.\nSe sono state emmesse fatture "
                         "controlare la voce Da incas. F.")},
         {IDC_PREVENTIVI, kTipPreventivi},
         {IDC_CANTIERI, kTipCantieri},
         {IDC_FATTURE, kTipFatture},
         {IDC_PIVA, QStringLiteral("Partita IVA")},
         {IDC_CFISCALE, QStringLiteral("Codice Fiscale")},
         {IDC_ADDRESS, QStringLiteral("Indirizzo")},
         {IDC_CITTA, QStringLiteral("Città")},
         {IDC_PROV, QStringLiteral("Provincia")},
         {IDC_CAP, QStringLiteral("Codice di Avviamento Postale \nCAP")},
         {IDC_CANCELLA_FILTRI, QStringLiteral("Elimina filtri")}});

    // OK only when picking; the first row in the panel; the focus on the name filter.
    ApplicaModoSelezione();
    // With the list still empty this takes the branch for a missing row, which empties the panel
    // and the name label and disables the contact links.
    MostraDettaglio(0);
    GotoDlgCtrl(GetDlgItem(IDC_FILTRO_NOME));
    // FALSE tells the framework that the focus has been set here and must not be moved to the
    // first control.
    return FALSE;
}

// ---- Filters ----

void DlgArchivioClienti::CaricaFiltri()
{
    // The field numbers correspond to those in SalvaFiltri, so a change in one has to be made in
    // the other. An empty category becomes NO_FILTRO, the value that CaricaLista compares with,
    // and the two flags become 0 or 1 for the check boxes.
    LeggiUltimo(QStringLiteral("FIL_CL1, FIL_CL2, FIL_CL3, FIL_CL4, FIL_CL5"), [this](CDaoRecordset& rs) {
        m_strFiltroPIva = DbField(rs, QStringLiteral("FIL_CL1"));
        m_strFiltroNome = DbField(rs, QStringLiteral("FIL_CL2"));
        m_strFiltroCategoria = DbField(rs, QStringLiteral("FIL_CL3"));
        if (m_strFiltroCategoria.isEmpty()) m_strFiltroCategoria = NO_FILTRO;
        m_bStampaPIvaCF = VariantToBool(rs.GetFieldValue(QStringLiteral("FIL_CL4"))) ? 1 : 0;
        m_bStampaMiniatura = VariantToBool(rs.GetFieldValue(QStringLiteral("FIL_CL5"))) ? 1 : 0;
    });
}

int DlgArchivioClienti::SalvaFiltri()
{
    // Saves the members, not the controls, so the controls must have been read first when the user
    // has changed them. The print options go in the same write as the filters.
    return ScriviUltimo({{QStringLiteral("FIL_CL1"), PrepareStrToDb(m_strFiltroPIva, 0)},
                         {QStringLiteral("FIL_CL2"), PrepareStrToDb(m_strFiltroNome, 0)},
                         {QStringLiteral("FIL_CL3"), PrepareStrToDb(m_strFiltroCategoria, 0)},
                         {QStringLiteral("FIL_CL4"), BoolToStr(m_bStampaPIvaCF)},
                         {QStringLiteral("FIL_CL5"), BoolToStr(m_bStampaMiniatura)}});
}

void DlgArchivioClienti::CaricaCategorie()
{
    // The entry's text is also the saved filter value, so a category is known by name here;
    // CaricaLista turns the name into an id.
    RiempiComboFiltro(m_cbCategoria, QStringLiteral("SELECT NOME FROM CATCLI"), QStringLiteral("NOME"));
}

void DlgArchivioClienti::OnCbnSelchangeCategoria()
{
    // The read also picks up the two filter edits, so text typed just before the choice counts in
    // the refill.
    UpdateData(TRUE);
    if (m_cbCategoria->currentIndex() >= 0)
        m_strFiltroCategoria = m_cbCategoria->itemText(m_cbCategoria->currentIndex());
    ScriviControlli();
    if (m_strFiltroCategoria == NO_FILTRO) {
        m_strFiltroCategoria.clear();
        // The combo still shows the chosen entry, so this read puts its text back into the member.
        // It is then not empty, and the refill below runs for this choice too.
        UpdateData(TRUE);
    }
    // Still empty if nothing is selected and no category was set; the list then stays as it is and
    // only the totals are rewritten.
    if (!m_strFiltroCategoria.isEmpty()) {
        CaricaLista();
        SalvaFiltri();
    }
    AggiornaTotali();
}

void DlgArchivioClienti::CancellaFiltri()
{
    // The old values are kept to tell whether anything was filtering. An empty category and
    // NO_FILTRO both count as none; if the edits were empty too, the message is shown and the list
    // and the saved filters are left alone.
    const QString strPIva = m_strFiltroPIva, strNome = m_strFiltroNome, strCat = m_strFiltroCategoria;
    m_strFiltroPIva.clear();
    m_strFiltroNome.clear();
    m_strFiltroCategoria = NO_FILTRO;
    if (strPIva == m_strFiltroPIva && strNome == m_strFiltroNome &&
        (strCat == NO_FILTRO || strCat.isEmpty())) {
        AfxMessageBox(QStringLiteral("Nessun filtro attivo!"));
        return;
    }
    // Controls first, then the rows; the totals come last because they sum the new cells.
    ScriviControlli();
    CaricaLista();
    SalvaFiltri();
    AggiornaTotali();
}

// ---- Fill ----

void DlgArchivioClienti::PreparaConti(const QStringList& ids)
{
    // The flag carries the outcome: if the batch fails it is false, and CaricaContiCliente asks
    // the database client by client instead.
    m_bContiPronti = theApp.DBGetClientiConti(ids, m_conti);
}

// Replaces every row and writes the balances, but leaves the totals to the caller:
// OnCbnSelchangeCategoria and CancellaFiltri call AggiornaTotali afterwards. A database error
// while reading the clients is reported here and not passed on.
void DlgArchivioClienti::CaricaLista()
{
    if (m_strFiltroCategoria.isEmpty()) m_strFiltroCategoria = NO_FILTRO;
    QS_ListCtrl* l = Lista();
    l->DeleteAllItems();

    // Only the category narrows the query, as an id looked up from its name. The other two filters
    // are tested row by row with FiltroTestoPassa.
    QString sql = QStringLiteral("SELECT * FROM CLIENTI");
    if (m_strFiltroCategoria != NO_FILTRO)
        sql += QStringLiteral(" WHERE ") + QStringLiteral("IDCAT = ") +
               PrepareStrToDb(theApp.DBGetCatCliId(m_strFiltroCategoria), 1);

    // Repainting is off while rows are added and has to come back on before the warning, the
    // return or the question below.
    l->setUpdatesEnabled(false);
    {
        // One read transaction for the whole fill: one lock, one picture of the file.
        const LetturaLista lettura(theApp.m_pDB);
        // The rows first, read as they are listed; then the balances of those rows only, in a
        // few grouped sums instead of a dozen queries per row.
        QStringList ids;
        // The exception is kept rather than reported in the catch, so that the balances can be
        // written and repainting restored before the warning.
        std::optional<CDaoException> errore;
        // Starts from zero at each fill, or the clients left out would add up from one fill to the
        // next.
        m_nRigheEscluse = 0;
        try {
            CDaoRecordset rs(theApp.m_pDB);
            rs.Open(dbOpenDynaset, sql, 0);
            while (!rs.IsEOF()) {
                const QString strPIva = DbField(rs, QStringLiteral("PIVA"), 2);
                const QString strNome = DbField(rs, QStringLiteral("NOME"), 2);
                // Past the cap the rows are only counted, so the footer can say the list is cut.
                if (l->GetItemCount() >= kMaxRighe) {
                    // Counts only clients that pass both filters: with 10000 rows listed and 3
                    // more matches, m_nRigheEscluse ends at 3.
                    if (FiltroTestoPassa(m_strFiltroPIva, strPIva) && FiltroTestoPassa(m_strFiltroNome, strNome))
                        ++m_nRigheEscluse;
                } else if (FiltroTestoPassa(m_strFiltroPIva, strPIva) &&
                           FiltroTestoPassa(m_strFiltroNome, strNome)) {
                    // The row count before the insertion is the index of the new last row.
                    const int n = l->GetItemCount();
                    l->AddItem(n, 0, DbField(rs, QStringLiteral("ID"), 2));
                    // Read back from the cell, so that the id has exactly the text that
                    // CaricaContiCliente later uses as the key in m_conti.
                    ids << l->GetItemText(n, ColId);
                    // Comes after AddItem because the row has to exist; kCampi has no ID entry,
                    // which is why AddItem supplies it.
                    CampiInRiga(rs, n, kCampi);
                }
                // Stands outside the tests, so rejected and excess rows advance the recordset too.
                rs.MoveNext();
            }
        } catch (const CDaoException& e) {
            errore = e; // the rows listed so far still get their balances
        }
        PreparaConti(ids);
        for (int n = 0; n < l->GetItemCount(); ++n)
            CaricaContiCliente(n);
        // The batch is valid for this fill only. With the flag off, a later refresh of one row
        // queries current figures instead of these.
        m_bContiPronti = false;
        m_conti.clear();
        l->setUpdatesEnabled(true);
        // A short or empty list after an error says nothing about the filters, so the question
        // below is skipped.
        if (errore) {
            ShowDbWarning(*errore);
            return;
        }
    }

    // Outside the block lettura has been destroyed, so the read transaction is not held while the
    // user answers. The category is not empty here, since the start of the method replaced an
    // empty one with NO_FILTRO.
    const bool bFiltri =
        !m_strFiltroPIva.isEmpty() || !m_strFiltroNome.isEmpty() || m_strFiltroCategoria != NO_FILTRO;
    ChiediEliminaFiltri(QStringLiteral("Nessun Cliente che soddisfi i filtri \n\n Eliminare i filtri?"), bFiltri);
}

// ---- Balances ----

void DlgArchivioClienti::CaricaContiCliente(int nItem)
{
    // Fills the balance cells of one row from one of two sources: the batch in m_conti when
    // m_bContiPronti is set, otherwise single queries.
    QS_ListCtrl* l = Lista();
    const QString strID = l->GetItemText(nItem, ColId);
    // The id is the key for both sources, so a row without one cannot be looked up and its cells
    // stay as they are.
    if (strID.isEmpty()) {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE! \nManca il codice del cliente: i conti non si possono mostrare."));
        return;
    }
    if (m_bContiPronti) {
        const auto it = m_conti.constFind(strID);
        // A client absent from the batch gets a default ContiCliente instead of being treated as
        // an error.
        const ContiCliente c = it == m_conti.constEnd() ? ContiCliente{} : *it;
        const QString strW = Importo(c.importoSAL);
        // saldoSAL goes through FormatMoney and back, so that it has the precision of its text,
        // like the amounts that the query path parses with ImportoConto. The text strIva is passed
        // only when bIva is set.
        ScriviConti(nItem, c.bIva ? c.strIva : QString(), c.fatture, c.imponibileCantieri, c.noteAccr, c.pagamenti,
                    c.acconti, c.saldoSAL == 0 ? 0.0 : ImportoConto(FormatMoney(c.saldoSAL)), strW, c.ritenute,
                    c.ritenuteAccreditate);
        return;
    }
    // One lookup for each figure: more calls per client than the batch, but current, which suits
    // the refresh of a single row.
    const QString strV = theApp.DBGetClienteIva(strID);
    const QString strW = theApp.DBGetClienteImportoSAL(strID);
    ScriviConti(nItem, strV, ImportoConto(theApp.DBGetClienteTotaleFatture(strID)),
                ImportoConto(theApp.DBGetClienteImponibileCantieri(strID)),
                ImportoConto(theApp.DBGetClienteTotaleNoteAccr(strID)),
                ImportoConto(theApp.DBGetClientePagamenti(strID)),
                ImportoConto(theApp.DBGetClienteAcconti(strID)),
                ImportoConto(theApp.DBGetClienteSaldoSAL(strID)), strW, DBGetClienteRitenute(theApp.m_pDB, strID),
                DBGetClienteRitenuteAccreditate(theApp.m_pDB, strID));
}

// Both paths of CaricaContiCliente end here. T, N, P, R and RN are the invoices' total, credit
// notes, payments, withholdings and credited withholdings; I, S and A are the sites' taxable
// amount, progress balance and advances. With T = 1000 and N = 100 the invoiced cell gets 900;
// with P = 400 and A = 200 the collected cell gets 600.
void DlgArchivioClienti::ScriviConti(int nItem, const QString& strV, double T, double I, double N, double P,
                                     double A, double S, const QString& strW, double R, double RN)
{
    QS_ListCtrl* l = Lista();
    const double fatturato = T - N;
    // The progress balance left after the advances counts as unpaid only above I. With S = 500, A
    // = 200 and I = 250, g is 300 and the cell shows 50; with I = 300 it shows zero.
    const double g = S - A;
    // Each amount formatted once: the red marks read the texts the cells show. What the invoices
    // still owe: a withholding is not owed by the client, nor given back by a credit note.
    const QString strFattureNP = Importo(DaIncassare(ContoFattura{T, R, N, P, RN}));
    const QString strCantieriNP = Importo(g > I ? g - I : 0);
    l->SetItemText(nItem, ColTotIva, strV);
    l->SetItemText(nItem, ColFatturato, Importo(fatturato));
    l->SetItemText(nItem, ColCantieri, strW);
    l->SetItemText(nItem, ColIncassati, Importo(P + A));
    l->SetItemText(nItem, ColFattureNP, strFattureNP);
    l->SetItemText(nItem, ColCantieriNP, strCantieriNP);
    // The colour of the whole row is set first and the marks on single cells after it, so that the
    // marks have the last word.
    l->SetRowTextColor(15, nItem);
    if (g > I && NonZero(strCantieriNP)) {
        l->SetCellTextColor(10, nItem, ColNome);
        l->SetCellTextColor(10, nItem, ColCantieriNP);
    }
    // Tested apart from the sites: either debt marks the name, and both amounts can be marked
    // together.
    if (NonZero(strFattureNP)) {
        l->SetCellTextColor(10, nItem, ColNome);
        l->SetCellTextColor(10, nItem, ColFattureNP);
    }
}

// Sums the cells rather than the database, so the totals cover the listed rows only: clients
// filtered out or past kMaxRighe are not in them.
void DlgArchivioClienti::AggiornaTotali()
{
    QS_ListCtrl* l = Lista();
    // One slot for each column from ColFatturato on: invoiced, sites, collected, unpaid invoices,
    // unpaid sites. The columns must stay consecutive and in this order, as the strings below are
    // taken by index.
    double tot[5] = {0, 0, 0, 0, 0};
    const int n = l->GetItemCount();
    // Each cell's value as read when it was written; a cell holding no number counts nothing.
    for (int c = 0; c < 5; ++c)
        tot[c] = SommaColonna(ColFatturato + c);
    m_strNumero = TestoNumeroRighe(n);
    m_strTotFatturato = FormatMoney(tot[0]);
    m_strTotCantieri = FormatMoney(tot[1]);
    m_strTotIncassati = FormatMoney(tot[2]);
    m_strTotFattureNP = FormatMoney(tot[3]);
    m_strTotCantieriNP = FormatMoney(tot[4]);
    ScriviControlli();
}

// ---- Detail panel and links ----

void DlgArchivioClienti::MostraDettaglio(int nItem)
{
    // Takes the client from the list cells, so the panel shows what was last loaded or edited;
    // only the three document counts are asked of the database. An empty id is the test for a row
    // that is not there.
    QS_ListCtrl* l = Lista();
    auto label = [&](int id) { return GetDlgItemAs<QS_Label>(id); };
    auto abilita = [&](int id, bool b) {
        if (QWidget* w = GetDlgItem(id)) w->setEnabled(b);
    };
    if (l->GetItemText(nItem, ColId).isEmpty()) {
        // No current row (an empty list, the row just deleted): the panel shows no client, nor a
        // link, a route or a count of one.
        SvuotaPannello();
        // SvuotaPannello knows only the shared fields; these two and the name label belong to this
        // class.
        m_strPagamento.clear();
        m_strBanca.clear();
        m_lblNome->SetText(QString());
        for (int id : std::initializer_list<int>{IDC_MAPPA, IDC_LINK_TELEFONO, IDC_LINK_TELUFF, IDC_LINK_MOBILE,
                                                 IDC_LINK_SMS, IDC_LINK_EMAIL, IDC_LINK_SKYPE, IDC_LINK_WEB,
                                                 IDC_LINK_FAX})
            abilita(id, false);
        label(IDC_MAPPA)->SetUrlLink(QString());
        // The name label is not among the disabled ids, so emptying its link is what keeps it from
        // leading to the last client's route.
        m_lblNome->SetUrlLink(QString());
        // Back to the fixed texts, without the last client's counts.
        GetDlgItem(IDC_PREVENTIVI)->setToolTip(kTipPreventivi);
        GetDlgItem(IDC_CANTIERI)->setToolTip(kTipCantieri);
        GetDlgItem(IDC_FATTURE)->setToolTip(kTipFatture);
        ScriviControlli();
        return;
    }
    auto col = [&](int c) { return l->GetItemText(nItem, c); };

    m_strPIva = col(ColPIva);
    m_strCFiscale = col(ColCFiscale);
    m_strAddress = col(ColAddress);
    m_strCap = col(ColCap);
    m_strCitta = col(ColCitta);
    m_strProv = col(ColProv);
    // A record with a town but no street has this label disabled, though its link is still set
    // below.
    abilita(IDC_MAPPA, !m_strAddress.isEmpty());

    m_strTelefono = col(ColTelefono);
    m_strTelUff = col(ColTelUff);
    m_strMobile = col(ColMobile);
    m_strEmail = col(ColEmail);
    m_strSkype = col(ColSkype);
    m_strWeb = col(ColWeb);
    // Comes after the six strings above, which it reads; the fax is not among them and is handled
    // below.
    ImpostaLinkContatti();
    // The client's labels are enabled only with a value to act on.
    abilita(IDC_LINK_TELEFONO, m_strTelefono.size() > 1);
    // A single character, such as a dash, does not count as a number, hence the test for more than
    // one. E-mail, Skype and web need only be non-empty.
    abilita(IDC_LINK_TELUFF, m_strTelUff.size() > 1);
    abilita(IDC_LINK_MOBILE, m_strMobile.size() > 1);
    // The SMS label has no field of its own and follows the mobile number.
    abilita(IDC_LINK_SMS, m_strMobile.size() > 1);
    abilita(IDC_LINK_EMAIL, !m_strEmail.isEmpty());
    abilita(IDC_LINK_SKYPE, !m_strSkype.isEmpty());
    abilita(IDC_LINK_WEB, !m_strWeb.isEmpty());

    m_strFax = col(ColFax);
    // Slashes are dropped before the length test: "02/123" is shown as "02123". The list cell
    // keeps its slash.
    m_strFax.remove(QLatin1Char('/'));
    abilita(IDC_LINK_FAX, m_strFax.size() > 1);
    // The link is the same for every client: the number is not part of it. The site comes from the
    // SitoFaxWeb key, empty by default.
    label(IDC_LINK_FAX)
        ->SetUrlLink(
            theApp.GetProfileString(QStringLiteral("Config"), QStringLiteral("SitoFaxWeb"), QString()) +
            QStringLiteral("/index.php?module=Fax&func=showPage&section=8"));

    m_strPagamento = col(ColPagamento);
    m_strBanca = col(ColBanca);
    m_strNote = col(ColNote);

    // The selection goes first, because the name label then shows m_strSelNome.
    ImpostaSelezione(col(ColNome), col(ColId));
    m_lblNome->SetText(m_strSelNome);

    // Needs the town, street and postcode read above; one link serves both labels.
    const QString strMappa = LinkMappa(m_strCitta, m_strAddress, m_strCap);
    label(IDC_MAPPA)->SetUrlLink(strMappa);
    m_lblNome->SetUrlLink(strMappa);

    // The counts are queried each time a row is shown, so they follow changes made in a linked
    // archive.
    const QString strID = col(ColId);
    GetDlgItem(IDC_PREVENTIVI)
        ->setToolTip(kTipPreventivi +
                     QStringLiteral("\nTotale preventivi: %1").arg(theApp.DBCountClientePreventivi(strID)));
    GetDlgItem(IDC_CANTIERI)
        ->setToolTip(kTipCantieri +
                     QStringLiteral("\nTotale cantieri: %1").arg(theApp.DBCountClienteCantieri(strID)));
    GetDlgItem(IDC_FATTURE)
        ->setToolTip(kTipFatture +
                     QStringLiteral("\nTotale fatture: %1").arg(theApp.DBCountClienteFatture(strID)));
    ScriviControlli();
}

// ---- Editor ----

std::unique_ptr<EditorBase> DlgArchivioClienti::CreaEditor()
{
    // The unique_ptr hands ownership to the caller, which decides how long the editor lives.
    return std::make_unique<DlgCliente>(this);
}

QString DlgArchivioClienti::NomeRiga(int nItem) const
{
    return Lista()->GetItemText(nItem, ColNome);
}

void DlgArchivioClienti::EditorDaRiga(int nItem, EditorBase& editor, bool bDuplica)
{
    ArchivioBase::EditorDaRiga(nItem, editor, bDuplica);
}

void DlgArchivioClienti::RigaDaEditor(int nItem, EditorBase& editor, bool bConId)
{
    // Uses the same kCampi table as the fill, so an edited row and a loaded row take the same
    // record fields.
    RigaDaRecord(nItem, editor, bConId, kCampi);
}

void DlgArchivioClienti::ContiNuovaRiga(int nItem)
{
    // kCampi holds no balances, so a new row gets them here. CaricaLista leaves m_bContiPronti
    // false after a fill, so they are then queried for this client alone.
    CaricaContiCliente(nItem);
}

// ---- Delete guard ----

QString DlgArchivioClienti::DocumentiCheUsano(const QString& strID)
{
    // The latest document of every kind that names the client, with or without lines.
    const auto riga = [](const QString& sql, const QString& strEtichetta, const char* numero, const char* data) {
        // The last two names tell DbUsageLine which columns hold the number and the date, so they
        // have to match those that each query selects.
        return DbUsageLine(theApp.m_pDB, sql, strEtichetta, QLatin1String(numero), QLatin1String(data));
    };
    // Fetched for the certificates at the end, the one search here that goes by name instead of
    // id.
    const QString strNome = theApp.DBGetClienteNome(strID);
    // Collects the text of each kind of document in turn, so a client used in several kinds gets
    // all of them in the message.
    QString s;
    s += riga(QStringLiteral("SELECT TOP 1 COD, DATA FROM PREVENTIVI WHERE IDCL =") + SqlId(strID) +
                  QStringLiteral(" ORDER BY COD DESC"),
              QStringLiteral("\tPreventivo N\u00B0 "), "COD", "DATA");
    s += riga(QStringLiteral("SELECT TOP 1 COD, DATA FROM FATTUREV WHERE IDCL =") + SqlId(strID) +
                  QStringLiteral(" ORDER BY COD DESC"),
              QStringLiteral("\tFattura Vendita N\u00B0 "), "COD", "DATA");
    s += riga(QStringLiteral("SELECT TOP 1 COD, DATA FROM FATTUREVP WHERE IDCL =") + SqlId(strID) +
                  QStringLiteral(" ORDER BY COD DESC"),
              QStringLiteral("\tFattura Vendita Prov. N\u00B0 "), "COD", "DATA");
    // Sites are ranked by DATAA and not by number, and ID stands in the place of the document
    // number.
    s += riga(QStringLiteral("SELECT TOP 1 ID, DATAA FROM CANTIERI WHERE IDCL =") + SqlId(strID) +
                  QStringLiteral(" ORDER BY DATAA DESC"),
              QStringLiteral("\tCantiere N\u00B0 "), "ID", "DATAA");
    // A credit note is reached through its invoice: the join on IDFATT leads to the invoice's
    // IDCL.
    s += riga(QStringLiteral(
                  "SELECT TOP 1 NOTEACCR.COD AS COD, NOTEACCR.DATA AS DATA FROM FATTUREV INNER JOIN NOTEACCR "
                  "ON FATTUREV.ID = NOTEACCR.IDFATT WHERE FATTUREV.IDCL =") +
                  SqlId(strID) + QStringLiteral(" ORDER BY NOTEACCR.COD DESC"),
              QStringLiteral("\tNota Accredito N\u00B0 "), "COD", "DATA");
    // IDCOL points to a different table according to TIPO: an invoice with 2, a site with 1. Each
    // set of ids is therefore paired with its TIPO, or an invoice and a site with the same id
    // would be confused.
    s += riga(
        QStringLiteral("SELECT TOP 1 PAGAMENTI.ID AS ID, PAGAMENTI.DATA AS DATA FROM PAGAMENTI WHERE "
                       "(PAGAMENTI.TIPO=2 AND PAGAMENTI.IDCOL IN (SELECT ID FROM FATTUREV WHERE IDCL =") +
            SqlId(strID) +
            QStringLiteral(
                ")) OR (PAGAMENTI.TIPO=1 AND PAGAMENTI.IDCOL IN (SELECT ID FROM CANTIERI WHERE IDCL "
                "=") +
            SqlId(strID) + QStringLiteral(")) ORDER BY PAGAMENTI.DATA DESC"),
        QStringLiteral("\tPagamento N\u00B0 "), "ID", "DATA");
    // This text stands for a client whose name was not found. Searching the certificates for it
    // would match the words and not a client, so the query is left out.
    if (strNome != QLatin1String("Non presente nel DB"))
        s += riga(QStringLiteral("SELECT TOP 1 NR, DATA FROM CERTIF WHERE NOMECOM = ") +
                      PrepareStrToDb(strNome, 0) + QStringLiteral(" ORDER BY DATA DESC"),
                  QStringLiteral("\tCertificato N\u00B0 "), "NR", "DATA");
    return s;
}

QString DlgArchivioClienti::TestoNonCancellabile(const QString& strID, const QString& strUsi)
{
    // Both values go in with one arg call, so a percent sign followed by a digit in the usage text
    // is not taken for a placeholder.
    return QStringLiteral("Impossibile cancellare il Cliente(%1) ultima volta usato in: \n\n%2")
        .arg(strID, strUsi);
}

QString DlgArchivioClienti::TestoConfermaElimina(const QString& strID, const QString& strNome)
{
    // One arg call again, since a client's name is free text and may itself contain "%1" or "%2".
    return QStringLiteral("Sei sicuro di voler cancellare il Cliente:\n\n %1 %2").arg(strID, strNome);
}

QString DlgArchivioClienti::SqlElimina(const QString& strID)
{
    // Removes the CLIENTI row and nothing else; documents that name the client are looked for by
    // DocumentiCheUsano.
    return QStringLiteral("DELETE FROM CLIENTI WHERE ID = ") + SqlId(strID);
}

// ---- The client's other archives ----

void DlgArchivioClienti::AggiornaRigaCorrente(bool bConti)
{
    // The row is asked for here, after the other archive has returned, rather than passed in by
    // the handlers. The balances come before AggiornaTotali, which sums the cells they fill; the
    // panel is refreshed in both cases for its counts.
    const int n = RigaCorrente();
    if (bConti) CaricaContiCliente(n);
    MostraDettaglio(n);
    if (bConti) AggiornaTotali();
}

void DlgArchivioClienti::OnBnClickedCantieri()
{
    TabellaAperture().cantieriDelCliente(this, IdCorrente(), NomeRiga(RigaCorrente()));
    // Work on the client's sites can change the balances, so true has them and the totals computed
    // again.
    AggiornaRigaCorrente(true);
}

void DlgArchivioClienti::OnBnClickedPreventivi()
{
    TabellaAperture().preventiviDelCliente(this, IdCorrente(), NomeRiga(RigaCorrente()));
    AggiornaRigaCorrente(true);
}

void DlgArchivioClienti::OnBnClickedFatture()
{
    TabellaAperture().fattureDelCliente(this, IdCorrente(), NomeRiga(RigaCorrente()));
    AggiornaRigaCorrente(true);
}

void DlgArchivioClienti::OnBnClickedNoteAcc()
{
    TabellaAperture().noteAccreditoDelCliente(this, IdCorrente(), NomeRiga(RigaCorrente()));
    // Credit notes are subtracted from the invoiced amount and enter what the invoices still owe,
    // so the balances are read again.
    AggiornaRigaCorrente(true);
}

void DlgArchivioClienti::OnBnClickedCertif()
{
    TabellaAperture().certificatiDelCliente(this, IdCorrente(), NomeRiga(RigaCorrente()));
    // No figure in ScriviConti comes from certificates, so false leaves the balances and totals as
    // they are.
    AggiornaRigaCorrente(false);
}

void DlgArchivioClienti::OnBnClickedPagamenti()
{
    TabellaAperture().pagamentiDelCliente(this, IdCorrente(), NomeRiga(RigaCorrente()));
    // Payments enter both the collected amount and what the invoices still owe, so the row and the
    // totals are computed again.
    AggiornaRigaCorrente(true);
}
