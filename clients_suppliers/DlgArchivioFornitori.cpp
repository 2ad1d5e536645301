/*
 * Lists the suppliers with what was invoiced, paid and still owed on their purchases, filters them
 * by name and category, and leads from the current one to its purchase invoices and delivery
 * notes. The constructor builds and wires the controls; OnInitDialog adds the columns, then the
 * categories, then the saved filters, and starts a timer. CaricaLista copies each listed record
 * into a row, largely into zero-width columns, and the detail panel and the footer sums are then
 * read from those cells, not from the database. AggiornaTotali therefore has to follow
 * CaricaLista. Members reach the controls through ScriviControlli, so a method that changes them
 * ends with it or leaves it to its caller.
 */
#include "DlgArchivioFornitori.h"

#include "app/NumberText.h"

#include "DlgFornitore.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_ListFill.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/Utility.h"
#include "forms/Aperture.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QCursor>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using enum DlgArchivioFornitori::Id;

namespace {

// A limit on listed rows, not on records read: the name filter is tested first, so a supplier it
// rejects does not use up a place.
constexpr int kMaxRighe = 10000;
// Must differ from 1, the id OnInitDialog gives to its own timer.
constexpr UINT_PTR kTimerNome = 2;

} // namespace

// Record fields of the list's columns, for the fill and the editor copy.
const ArchivioBase::CampoColonna kCampi[] = {
    {DlgArchivioFornitori::ColNome, "NOME"},         {DlgArchivioFornitori::ColPIva, "PIVA"},
    {DlgArchivioFornitori::ColCFiscale, "CFISCALE"}, {DlgArchivioFornitori::ColAddress, "ADDRESS"},
    {DlgArchivioFornitori::ColCap, "CAP"},           {DlgArchivioFornitori::ColCitta, "CITTA"},
    {DlgArchivioFornitori::ColProv, "PROV"},         {DlgArchivioFornitori::ColTelefono, "TELEFONO"},
    {DlgArchivioFornitori::ColFax, "FAX"},           {DlgArchivioFornitori::ColMobile, "MOBILE"},
    {DlgArchivioFornitori::ColEmail, "EMAIL"},       {DlgArchivioFornitori::ColSkype, "SKYPE"},
    {DlgArchivioFornitori::ColWeb, "WEB"},           {DlgArchivioFornitori::ColPagamento, "PAGAMENTO"},
    {DlgArchivioFornitori::ColBanca, "BANCA"},       {DlgArchivioFornitori::ColAbi, "ABI"},
    {DlgArchivioFornitori::ColCab, "CAB"},           {DlgArchivioFornitori::ColNote, "NOTE"},
    {DlgArchivioFornitori::ColAvere, "AVERE", true},       {DlgArchivioFornitori::ColRegione, "REGIONE"},
    {DlgArchivioFornitori::ColConto, "CONTO"},       {DlgArchivioFornitori::ColCin, "CIN"},
    {DlgArchivioFornitori::ColTelUff, "TELUFF"},     {DlgArchivioFornitori::ColIban, "IBAN"}};

// Creates the widgets and connects them, without reading suppliers or saved filters. A new button
// or filter needs its control here, its place in the tab order and its mapping at the end.
DlgArchivioFornitori::DlgArchivioFornitori(QWidget* pParent)
    : ArchivioAnagrafiche(13, Rubrica::Fornitori, pParent)
{
    m_strHelpTopic = QStringLiteral("HIDD_DLG_FORNITORI.htm");
    m_bEscChiude = true;
    ImpostaTimerFiltri({kTimerNome});
    CreaIntestazione();

    QHBoxLayout* filtri = NewRow();
    auto* gruppo = new QGroupBox(QStringLiteral("Filtro"));
    filtri->addWidget(gruppo);
    auto* gf = new QHBoxLayout(gruppo);
    AddControl(gf, IDC_FILTRO_NOME_CAPTION, CtrlKind::Static, QStringLiteral("Nome:"));
    AddControl(gf, IDC_FILTRO_NOME, CtrlKind::Edit)->setMinimumWidth(220);
    AddControl(gf, IDC_FILTRO_CATEGORIA_CAPTION, CtrlKind::Static, QStringLiteral("Categoria"));
    m_cbCategoria = Place(gf, new QS_ComboBox, IDC_FILTRO_CATEGORIA);
    m_cbCategoria->setMinimumWidth(200);
    AddControl(gf, IDC_FILTRO_NASCOSTO, CtrlKind::Edit)->setVisible(false);
    filtri->addSpacing(20);
    AddControl(filtri, IDC_STAMPA_PIVA_CF, CtrlKind::CheckBox, QStringLiteral("Stampa PIVA/CF"));
    AddControl(filtri, IDC_STAMPA_MINIATURA, CtrlKind::CheckBox, QStringLiteral("Stampa Miniatura"));
    filtri->addStretch();

    QHBoxLayout* centro = NewRow();
    Place(centro, CreaLista(), IDC_LISTA, QString(), 1);
    QGridLayout* g = CreaPannello(centro, 380);
    // Each helper returns the next free grid row, so the address, the contacts and the purchase
    // buttons stack without fixed row numbers.
    int r = AggiungiIndirizzo(g, 0, true);
    r = AggiungiContatti(g, r, QStringLiteral("Telefono"));
    auto* acquisti = new QHBoxLayout;
    g->addLayout(acquisti, r, 0, 1, 4);
    Place(acquisti, new QS_Button, IDC_FATTURE, QStringLiteral("Fatture"));
    Place(acquisti, new QS_Button, IDC_FATTURE_SERVIZI, QStringLiteral("Fatture ser"));
    Place(acquisti, new QS_Button, IDC_DDT, QStringLiteral("DDT Acq."));
    Place(acquisti, new QS_Button, IDC_PAGAMENTI, QStringLiteral("Pagamenti"))->setVisible(false);

    QHBoxLayout* totali = NewRow();
    auto* n = static_cast<QLineEdit*>(AddControl(totali, IDC_NUMERO, CtrlKind::Edit));
    LarghezzaConteggio(n);
    n->setAlignment(Qt::AlignRight);
    const std::pair<int, const char*> somme[] = {{IDC_TOT_FATTURE, "Totale fatture:"},
                                                 {IDC_TOT_PAGATE, "Fatture pagate:"},
                                                 {IDC_TOT_NON_PAGATE, "Fatture NON pagate:"}};
    // The caption ids run on from IDC_TOTALI_CAPTION: the three sums take that id, the next and
    // the one after. A fourth sum would take the following number, which must then be free.
    int nEtichetta = IDC_TOTALI_CAPTION;
    for (const auto& [id, t] : somme) {
        AddControl(totali, nEtichetta++, CtrlKind::Static, QString::fromUtf8(t));
        auto* e = static_cast<QLineEdit*>(AddControl(totali, id, CtrlKind::Edit));
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(120);
    }
    totali->addStretch();
    CreaBottoni();
    // The doubled ampersand displays as a single one. This text stands in the footer only until
    // MostraDettaglio puts the current supplier's name there or empties it.
    m_strFondo = QStringLiteral("Fatturazione && Magazzino");

    SetTabOrder({IDC_FILTRO_NOME, IDC_FILTRO_CATEGORIA, IDC_STAMPA_PIVA_CF, IDC_STAMPA_MINIATURA, IDC_LISTA,
                 IDC_NUOVO, IDC_DUPLICA, IDC_MODIFICA, IDC_ELIMINA, IDC_FATTURE, IDC_FATTURE_SERVIZI, IDC_DDT,
                 IDC_ESPORTA, IDC_STAMPA, IDC_ANTEPRIMA, ID_HELP, IDOK, IDCANCEL});

    // Typing starts a timer instead of refilling at once, because a fill reads the supplier table
    // again from the start. A category choice is a single event and refills directly.
    MapCommand(IDC_FILTRO_NOME, EN_CHANGE, [this] { AvviaTimerFiltro(kTimerNome); });
    MapCommand(IDC_FILTRO_CATEGORIA, CBN_SELCHANGE, [this] { OnCbnSelchangeCategoria(); });
    MapClicked(IDC_FATTURE, [this] { ApriAcquisti(IDC_FATTURE); });
    MapClicked(IDC_FATTURE_SERVIZI, [this] { ApriAcquisti(IDC_FATTURE_SERVIZI); });
    MapClicked(IDC_DDT, [this] { ApriAcquisti(IDC_DDT); });
    resize(1200, 740);
}

DlgArchivioFornitori::~DlgArchivioFornitori() = default;

// Runs in both directions: with m_bSaveAndValidate set the controls are read into the members,
// otherwise the members are written to the controls. The category combo is handled by hand because
// the filter is kept as text, not as an index.
void DlgArchivioFornitori::DoDataExchange(CDataExchange* pDX)
{
    ArchivioAnagrafiche::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FILTRO_NOME, m_strFiltroNome);
    if (!pDX->m_bSaveAndValidate) {
        // An empty filter selects the first item, the no-filter entry.
        const int i = m_strFiltroCategoria.isEmpty() ? 0 : m_cbCategoria->findText(m_strFiltroCategoria);
        // A saved category that is no longer in the combo gives -1: nothing is selected, and the
        // reading branch below then leaves the member as it was instead of taking an empty text.
        m_cbCategoria->setCurrentIndex(i);
    } else if (m_cbCategoria->currentIndex() >= 0) {
        // With the first item chosen this stores the caption of the no-filter entry, not an empty
        // string; CaricaLista does the conversion.
        m_strFiltroCategoria = m_cbCategoria->itemText(m_cbCategoria->currentIndex());
    }
    DDX_Pannello(pDX);
    DDX_Text(pDX, IDC_NUMERO, m_strNumero);
    DDX_Text(pDX, IDC_TOT_FATTURE, m_strTotFatture);
    DDX_Text(pDX, IDC_TOT_PAGATE, m_strTotPagate);
    DDX_Text(pDX, IDC_TOT_NON_PAGATE, m_strTotNonPagate);
    DDX_Text(pDX, IDC_PIEDE, m_strFondo);
}

// The order of the steps counts: columns before anything can write cells, categories before
// filters, and the timer only when the filters are loaded and shown. CaricaLista is not called
// from here.
BOOL DlgArchivioFornitori::OnInitDialog()
{
    ArchivioBase::OnInitDialog();

    // The panel and the sums are read-only (the second telephone and the count are not).
    ImpostaSolaLettura({IDC_ADDRESS, IDC_CAP, IDC_CITTA, IDC_PROV, IDC_PIVA, IDC_CFISCALE, IDC_TELEFONO,
                        IDC_MOBILE, IDC_FAX, IDC_EMAIL, IDC_SKYPE, IDC_WEB, IDC_NOTE, IDC_TOT_FATTURE,
                        IDC_TOT_PAGATE, IDC_TOT_NON_PAGATE});
    // No name label; the link labels show the hand and bold text.
    ImpostaTitolo();
    // The labels are given the address of the cursor, so it is static and outlives this call.
    static const QCursor mano(Qt::PointingHandCursor);
    for (int id : {IDC_MAPPA, IDC_LINK_TELEFONO, IDC_LINK_TELUFF, IDC_LINK_MOBILE, IDC_LINK_SMS, IDC_LINK_FAX,
                   IDC_LINK_EMAIL, IDC_LINK_SKYPE, IDC_LINK_WEB})
        if (auto* l = GetDlgItemAs<QS_Label>(id)) l->SetLinkCursor(&mano).SetFontBold(TRUE);

    ImpostaBottoni({{IDC_NUOVO, 1, 141},
                    {IDC_DUPLICA, 1, 181},
                    {IDC_MODIFICA, 1, 178},
                    {IDC_ELIMINA, 1, 180},
                    {IDC_ESPORTA, 1, 253},
                    {IDC_STAMPA, 1, 134},
                    {IDC_ANTEPRIMA, 0, 241},
                    {ID_HELP, 1, 174},
                    {IDCANCEL, 1, 132},
                    {IDOK, 0, 160},
                    {IDC_FATTURE, 1, 175},
                    {IDC_DDT, 1, 175},
                    {IDC_FATTURE_SERVIZI, 1, 175}});

    // Cells are addressed by the Col constants, so this order and the constants must agree. The
    // zero-width columns are not decoration: they hold the record fields that the detail panel
    // reads back. The three money columns must stay adjacent, as AggiornaTotali steps through them
    // by offset.
    InserisciColonne({{"Cod", 60},         {"Ragione Sociale", 340},
                      {"Tot. Fatt.", 110}, {"Fatt. Pagate", 110},
                      {"Fatt. NP", 110},   {"PIVA", 0},
                      {"CFISCALE", 0},     {"ADDRESS", 0},
                      {"CAP", 0},          {"CITTA", 0},
                      {"PROV", 0},         {"TELEFONO", 0},
                      {"FAX", 0},          {"MOBILE", 0},
                      {"EMAIL", 0},        {"SKYPE", 0},
                      {"WEB", 0},          {"PAGAMENTO", 0},
                      {"BANCA", 0},        {"ABI", 0},
                      {"CAB", 0},          {"NOTE", 0},
                      {"AVERE", 0},        {"REGIONE", 0},
                      {"CONTO", 0},        {"CIN", 0},
                      {"TELUFF", 0},       {"IBAN", 0}},
                     ColNome);
    // The money columns are written with two decimals by the archive itself (ContiFornitore):
    // their cells stay empty where there is nothing to show, which the list's format would
    // turn into "0,00".

    // The categories first, then the saved filters that choose among them.
    CaricaCategorie();
    CaricaFiltri();
    ScriviControlli();
    // SetTimer returns 0 when no timer could be made; the user is told and the dialog still opens.
    if (SetTimer(1, 10) == 0) AfxMessageBox(QStringLiteral("Errore nel settare il timer"));
    ImpostaFontLista();

    TooltipCornice();
    ImpostaTooltip(
        this,
        {{IDC_NUMERO, QStringLiteral("Numero di Fornitori nella lista soprastante")},
         {IDC_TOT_FATTURE, QStringLiteral("Totale Fatture")},
         {IDC_TOT_PAGATE, QStringLiteral("Totale fatture pagate")},
         {IDC_TOT_NON_PAGATE, QStringLiteral("Totale fatture NON pagate")},
         {IDC_FATTURE,
          QStringLiteral("Fatture articoli per il fornitore selezionato nella lista sottostante.")},
         {IDC_FATTURE_SERVIZI,
          QStringLiteral("Fatture servizi per il fornitore selezionato nella lista sottostante.")},
         {IDC_DDT,
          QStringLiteral("DDT acquisto articoli per il fornitore selezionato nella lista sottostante.")}});
    ApplicaModoSelezione();
    return TRUE;
}

// ---- Filters ----

void DlgArchivioFornitori::CaricaCategorie()
{
    RiempiComboFiltro(m_cbCategoria, QStringLiteral("SELECT NOME FROM CATFOR"), QStringLiteral("NOME"));
}

// Sets the members only; the caller shows them with ScriviControlli. The four fields and their
// order of meaning (name, category, two print flags) must match SalvaFiltri.
void DlgArchivioFornitori::CaricaFiltri()
{
    LeggiUltimo(QStringLiteral("FIL_FOR1, FIL_FOR2, FIL_FOR3, FIL_FOR4"), [this](CDaoRecordset& rs) {
        m_strFiltroNome = DbField(rs, QStringLiteral("FIL_FOR1"));
        m_strFiltroCategoria = DbField(rs, QStringLiteral("FIL_FOR2"));
        m_bStampaPIvaCF = VariantToBool(rs.GetFieldValue(QStringLiteral("FIL_FOR3"))) ? 1 : 0;
        m_bStampaMiniatura = VariantToBool(rs.GetFieldValue(QStringLiteral("FIL_FOR4"))) ? 1 : 0;
    });
}

// Stores the category as the member holds it, so it should run after CaricaLista, which has by
// then turned the no-filter entry into an empty string.
int DlgArchivioFornitori::SalvaFiltri()
{
    return ScriviUltimo({{QStringLiteral("FIL_FOR1"), PrepareStrToDb(m_strFiltroNome, 0)},
                         {QStringLiteral("FIL_FOR2"), PrepareStrToDb(m_strFiltroCategoria, 0)},
                         {QStringLiteral("FIL_FOR3"), BoolToStr(m_bStampaPIvaCF)},
                         {QStringLiteral("FIL_FOR4"), BoolToStr(m_bStampaMiniatura)}});
}

void DlgArchivioFornitori::OnCbnSelchangeCategoria()
{
    // Reads all the controls, so a name still being typed is applied together with the new
    // category.
    UpdateData(TRUE);
    if (m_cbCategoria->currentIndex() >= 0)
        m_strFiltroCategoria = m_cbCategoria->itemText(m_cbCategoria->currentIndex());
    ScriviControlli();
    // An item without text is ignored: the list, the sums and the saved filters stay as they were.
    if (m_strFiltroCategoria.isEmpty()) return;
    // Fill, sum, save, in this order: the sums are taken from the new rows, and saving needs the
    // category as CaricaLista leaves it.
    CaricaLista();
    AggiornaTotali();
    SalvaFiltri();
}

// ---- Fill ----

void DlgArchivioFornitori::OrdinaDecrescente()
{
    // FALSE asks for descending order; the newest supplier comes first because ids grow as
    // suppliers are added.
    Lista()->SortItems(ColId, FALSE);
}

// Refills the list from the table. The category narrows the query itself, while the name is tested
// on each record as it is read. The purchase sums come after the recordset is closed and are
// matched to the rows by id; sorting is left to the end.
void DlgArchivioFornitori::CaricaLista()
{
    // The no-filter entry arrives here as ordinary text and is cleared, otherwise it would be
    // looked up as a category name. Both sides are trimmed so that padding does not spoil the
    // comparison.
    if (m_strFiltroCategoria.trimmed() == NO_FILTRO.trimmed()) m_strFiltroCategoria.clear();
    QS_ListCtrl* l = Lista();
    l->DeleteAllItems();

    QString sql = QStringLiteral("SELECT * FROM FORNITORI");
    if (!m_strFiltroCategoria.isEmpty())
        sql += QStringLiteral(" WHERE ") + QStringLiteral("IDCAT = ") +
               PrepareStrToDb(theApp.DBGetCatForId(m_strFiltroCategoria), 1);

    // Painting is off during the fill. Both ways out below switch it on again, and any new early
    // return has to do the same, or the list stays frozen on screen.
    l->setUpdatesEnabled(false);
    try {
        // One read transaction for the rows and their per-row sums.
        const LetturaLista lettura(theApp.m_pDB);
        // Both guard objects last until the end of the try block, so the sums are written under
        // them too. They are gone before the final sort.
        const QS_ListFill riempimento(l);
        CDaoRecordset rs(theApp.m_pDB);
        rs.Open(dbOpenDynaset, sql, 0);
        m_nRigheEscluse = 0;
        while (!rs.IsEOF()) {
            if (!FiltroTestoPassa(m_strFiltroNome, VariantToStr(rs.GetFieldValueLiteral("NOME"), 2))) {
                // not listed
            } else if (l->GetItemCount() >= kMaxRighe) {
                ++m_nRigheEscluse; // past the cap: counted, so the footer can say the list is cut
            } else {
                // The count before the insertion is the index of the appended row, which
                // CampiInRiga then completes. This holds because nothing sorts the list during the
                // loop.
                const int n = l->GetItemCount();
                l->AddItem(n, ColId, VariantToStr(rs.GetFieldValueLiteral("ID"), 2));
                CampiInRiga(rs, n, kCampi);
            }
            rs.MoveNext();
        }
        rs.Close();
        // Every listed supplier's purchases from a few grouped sums, not four queries a row.
        QHash<QString, QPair<QString, QString>> totali;
        // If the sums cannot be read the suppliers remain listed with empty money cells, and
        // AggiornaTotali passes over them.
        if (theApp.DBGetFornitoriTotali(totali)) {
            for (int n = 0; n < l->GetItemCount(); ++n) {
                // A supplier missing from the sums keeps its three cells empty.
                const auto it = totali.constFind(l->GetItemText(n, ColId));
                if (it != totali.constEnd()) ScriviConti(n, it->first, it->second);
            }
        }
    } catch (const CDaoException& e) {
        // The rows added before the error stay in the list, unsorted; the method returns normally,
        // so the caller goes on to total them.
        ShowDbWarning(e);
        l->setUpdatesEnabled(true);
        return;
    }
    l->setUpdatesEnabled(true);
    // The newest supplier first, whatever the header last sorted.
    OrdinaDecrescente();
    // The footer is written by the caller: the opening's fill writes it once after the list.
}

// The one-row counterpart of the grouped sums in CaricaLista: it asks the database about a single
// supplier, which suits a row just added but would be slow over a whole list.
void DlgArchivioFornitori::ContiFornitore(int nItem, const QString& strID)
{
    // Two decimals with grouping; a supplier without invoices shows three empty cells and a
    // fully paid one an empty "Fatt. NP".
    const QString strTot = theApp.DBGetFornitoreTotaleAcquisti(strID);
    // The cells are left untouched, not cleared.
    if (strTot.isEmpty()) return;
    ScriviConti(nItem, strTot, theApp.DBGetFornitoreTotalePagato(strID));
}

// Writes the three money cells of a row from the total and the paid sum; the unpaid figure is
// derived. With 500 invoiced and 300 paid the row shows 500,00, 300,00 and 200,00. If more was
// paid than invoiced, the difference is shown with its minus sign.
void DlgArchivioFornitori::ScriviConti(int nItem, const QString& strTot, const QString& strPag)
{
    QS_ListCtrl* l = Lista();
    // Each figure read once from its text.
    const double dTot = StrToDouble(strTot), dPag = StrToDouble(strPag);
    l->SetItemText(nItem, ColTotale, FormatMoney(dTot));
    l->SetItemText(nItem, ColPagate, FormatMoney(dPag));
    const QString strNP = FormatMoney(dTot - dPag);
    // Zero is judged on the rounded text because a difference of doubles is seldom exactly zero:
    // 0.1 + 0.2 - 0.3 leaves about 0.00000000000000006, which formats as 0,00. A tiny negative
    // remainder gives -0,00, hence the second test.
    const bool bZero = strNP == QLatin1String("0,00") || strNP == QLatin1String("-0,00");
    l->SetItemText(nItem, ColNonPagate, bZero ? QString() : strNP);
}

void DlgArchivioFornitori::ContiNuovaRiga(int nItem)
{
    // The id is taken from the row itself, so it must already be in ColId.
    ContiFornitore(nItem, Lista()->GetItemText(nItem, ColId));
}

// Adds up the cells of the listed rows, so the footer follows the filters and leaves out rows past
// the cap. Rows of 500,00 / 300,00 / 200,00 and 200,00 / 200,00 / empty give 700,00, 500,00 and
// 200,00. The amounts summed are those already rounded to two decimals.
void DlgArchivioFornitori::AggiornaTotali()
{
    QS_ListCtrl* l = Lista();
    double tot[3] = {0, 0, 0};
    const int n = l->GetItemCount();
    for (int r = 0; r < n; ++r) {
        const QString s = l->GetItemText(r, ColTotale);
        // A supplier without invoices has no total and is skipped in the sums, though it still
        // counts in the number of suppliers.
        if (s.isEmpty() || !IsNumber(s)) continue;
        // Offsets 0, 1 and 2 from ColTotale are total, paid and unpaid, in the order the columns
        // were inserted. An empty unpaid cell has to convert to zero.
        for (int c = 0; c < 3; ++c)
            tot[c] += StrToDouble(l->GetItemText(r, ColTotale + c));
    }
    m_strNumero = TestoNumeroRighe(n);
    m_strTotFatture = FormatMoney(tot[0]);
    m_strTotPagate = FormatMoney(tot[1]);
    m_strTotNonPagate = FormatMoney(tot[2]);
    ScriviControlli();
}

// ---- Detail panel ----

void DlgArchivioFornitori::MostraDettaglio(int nItem)
{
    QS_ListCtrl* l = Lista();
    // The index can be -1, as SelezionaDopoAggiunta passes for an empty list; the test counts on
    // an empty text for a row that does not exist.
    if (l->GetItemText(nItem, ColId).isEmpty()) {
        // No current row (an empty list, the row just deleted): the panel shows no supplier, nor
        // the route to one.
        SvuotaPannello();
        GetDlgItemAs<QS_Label>(IDC_MAPPA)->SetUrlLink(QString());
        m_strFondo.clear();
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
    m_strTelefono = col(ColTelefono);
    m_strTelUff = col(ColTelUff);
    m_strFax = col(ColFax);
    m_strMobile = col(ColMobile);
    m_strEmail = col(ColEmail);
    m_strSkype = col(ColSkype);
    m_strWeb = col(ColWeb);
    m_strNote = col(ColNote);

    // Takes no arguments and works from the panel members, so it must come after they are set, or
    // the links would belong to the supplier shown before.
    ImpostaLinkContatti();
    GetDlgItemAs<QS_Label>(IDC_MAPPA)->SetUrlLink(LinkMappa(m_strCitta, m_strAddress, m_strCap));

    m_strFondo = col(ColNome);
    ImpostaSelezione(col(ColNome), col(ColId));
    ScriviControlli();
}

// Opens one of three purchase archives for the current row. The last branch takes any id other
// than the two invoice buttons, so a further button needs a test of its own before it.
void DlgArchivioFornitori::ApriAcquisti(int nID)
{
    // The current supplier goes to the purchase archive: identity and name.
    const int nItem = RigaCorrente();
    // Without a current row both texts are empty and the archive is opened all the same.
    const QString strID = nItem >= 0 ? Lista()->GetItemText(nItem, ColId) : QString();
    const QString strNome = nItem >= 0 ? Lista()->GetItemText(nItem, ColNome) : QString();
    Aperture& t = TabellaAperture();
    if (nID == IDC_FATTURE)
        t.fattureAcquistoDelFornitore(this, strID, strNome);
    else if (nID == IDC_FATTURE_SERVIZI)
        t.fattureAcqSerDelFornitore(this, strID, strNome);
    else
        t.ddtAcquistoDelFornitore(this, strID, strNome);
    // The current row is asked for again instead of reusing nItem, so the panel shows whichever
    // row is current on return.
    MostraDettaglio(RigaCorrente());
}

// ---- Editor ----

std::unique_ptr<EditorBase> DlgArchivioFornitori::CreaEditor()
{
    // The caller owns the editor. This dialog is handed to it as well, and so has to outlive it.
    return std::make_unique<DlgFornitore>(this);
}

QString DlgArchivioFornitori::NomeRiga(int nItem) const
{
    return Lista()->GetItemText(nItem, ColNome);
}

void DlgArchivioFornitori::EditorDaRiga(int nItem, EditorBase& editor, bool bDuplica)
{
    ArchivioBase::EditorDaRiga(nItem, editor, bDuplica);
}

void DlgArchivioFornitori::RigaDaEditor(int nItem, EditorBase& editor, bool bConId)
{
    // Uses the same field table as the fill, so an edited row and a loaded one hold the same
    // columns. The money columns are not in that table and keep their figures through an edit.
    RigaDaRecord(nItem, editor, bConId, kCampi);
}

// Relies on the descending sort to bring the supplier just added to row 0, which is why sorting
// precedes selecting.
void DlgArchivioFornitori::SelezionaDopoAggiunta(bool)
{
    // The newest supplier first, selected, current and shown.
    QS_ListCtrl* l = Lista();
    l->setFocus();
    OrdinaDecrescente();
    l->DeselectAll();
    l->SelectItem(0, TRUE);
    // Set by hand together with the selection, because the current row is kept apart from the
    // selected ones; -1 stands for no row.
    l->m_nCurItem = l->GetItemCount() > 0 ? 0 : -1;
    MostraDettaglio(l->m_nCurItem);
}

void DlgArchivioFornitori::DopoModifica(EditorBase& editor)
{
    // The supplier's articles carry its name too, after every confirmed modification.
    DbExecute(theApp.m_pDB, QStringLiteral("UPDATE ARTICOLI SET") + QStringLiteral(" FORNITORE = ") +
                                PrepareStrToDb(editor.Campo(QStringLiteral("NOME")), 0) +
                                QStringLiteral(" WHERE IDFOR = ") + SqlId(editor.m_strID));
}

BOOL DlgArchivioFornitori::PreTranslateMessage(MSG* pMsg)
{
    // A Print Screen key press, and the key goes on.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_F12)) SendPrintScreenKeyDown();
    return ArchivioBase::PreTranslateMessage(pMsg);
}

// ---- Delete guard ----

QString DlgArchivioFornitori::DocumentiCheUsano(const QString& strID)
{
    // Builds one line of text for each use found; an empty result means that no use was found.
    // Most checks report only the latest document, but the delivery notes below are all listed.
    QString s = theApp.DBGetFornitoreLastDDTAcq(strID) + theApp.DBGetFornitoreLastFattAcqS(strID);
    // Purchase invoices for goods, and the articles and services that name the supplier, hold it
    // too: deleting it would leave them pointing at nothing.
    s += DbUsageLine(theApp.m_pDB,
                     QStringLiteral("SELECT TOP 1 COD, DATA FROM FATTUREACQ WHERE IDFOR =") + SqlId(strID) +
                         QStringLiteral(" ORDER BY COD DESC"),
                     QStringLiteral("\tFattura Acquisto N\u00B0 "), QStringLiteral("COD"), QStringLiteral("DATA"));
    // Return (3) and repair (4) delivery notes send goods to the supplier: it stands where a
    // site would.
    s += DbUsageLines(theApp.m_pDB,
                      QStringLiteral("SELECT COD, DATA FROM DDTVEN WHERE IDTIPO > 2 AND IDCANTA = ") + SqlId(strID) +
                          QStringLiteral(" ORDER BY ID"),
                      QStringLiteral("\tDDT di Vendita N\u00B0 "), QStringLiteral("COD"), QStringLiteral("DATA"));
    // Articles and services have no date: their line names them instead.
    auto voce = [&](const QString& strTabella, const QString& strEtichetta) {
        // Adds a line for the record with the highest id that names the supplier. Code 15 and name
        // Vite in ARTICOLI give a tab, then "Articolo N° 15 - Vite;" and a line break.
        DbReadFirst(theApp.m_pDB,
                    QStringLiteral("SELECT TOP 1 COD, NOME FROM %1 WHERE IDFOR =").arg(strTabella) + strID +
                        QStringLiteral(" ORDER BY ID DESC"),
                    [&](CDaoRecordset& rs) {
                        s += strEtichetta + DbField(rs, QStringLiteral("COD"), 0) + QStringLiteral(" - ") +
                             DbField(rs, QStringLiteral("NOME"), 2) + QStringLiteral(";\n");
                    });
    };
    voce(QStringLiteral("ARTICOLI"), QStringLiteral("\tArticolo N\u00B0 "));
    voce(QStringLiteral("SERVIZI"), QStringLiteral("\tServizio N\u00B0 "));
    return s;
}

QString DlgArchivioFornitori::TestoNonCancellabile(const QString& strID, const QString& strUsi)
{
    // The two-argument form of arg fills both places in one pass, so a percent sign followed by a
    // digit in the supplier's name is not mistaken for a placeholder, as it could be with chained
    // calls.
    return QStringLiteral("Impossibile cancellare il Fornitore(%1) ultima volta usato in: \n\n%2")
        .arg(theApp.DBGetFornitoreNome(strID), strUsi);
}

QString DlgArchivioFornitori::TestoConfermaElimina(const QString& strID, const QString& strNome)
{
    // Both values go in with a single call here too, since the name is free text.
    return QStringLiteral("Sei sicuro di voler cancellare il Fornitore:\n\n %1 %2").arg(strID, strNome);
}

QString DlgArchivioFornitori::SqlElimina(const QString& strID)
{
    // Only the supplier's own row is named in the statement; purchases, articles and services that
    // refer to it are not touched, which is why DocumentiCheUsano looks for them.
    return QStringLiteral("DELETE FROM FORNITORI WHERE ID = ") + SqlId(strID);
}
