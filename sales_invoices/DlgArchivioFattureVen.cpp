/*
 * Shows the stored sales invoices with what each still has to bring in, and runs the commands that
 * open, copy and delete them. OnInitDialog prepares columns, combos and saved filters, then leaves
 * the first fill to a timer, so OnTimer is where the list first gets its rows. Text filters come
 * back through that same handler, while the combos refresh from their own. The list itself holds
 * the working data: identities and dates sit in columns of zero width and are read back from
 * there. The fill and the return from an editor share one routine for amount due and colour.
 */
#include "DlgArchivioFattureVen.h"

#include "DlgFatturaVen.h"
#include "documents/StockRecomputeSet.h"
#include "QS_Func/GetColorByIndex.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_ListFill.h"
#include "app/DbUtil.h"
#include "app/Incassi.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "forms/EditorBase.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr int kRosso = 10;      // RED: payments below the total
constexpr int kVerdeScuro = 15; // DARKGREEN: paid, or nothing to pay

// Pairs a list column with a field name. The fill uses the pairs on the recordset and RigaDaEditor
// uses the same ones on the editor, so a name added here has to exist both in the statement of
// RiempiLista and among the editor's fields.
const ArchivioBase::CampoColonna kCampi[] = {{DlgArchivioFattureVen::ColData, "DATA"},
                                             {DlgArchivioFattureVen::ColNumero, "COD"},
                                             {DlgArchivioFattureVen::ColImponibile, "IMPONIBILE"},
                                             {DlgArchivioFattureVen::ColSconto, "SCONTOU"},
                                             {DlgArchivioFattureVen::ColIva, "IVA"},
                                             {DlgArchivioFattureVen::ColTotale, "TOTALE"},
                                             {DlgArchivioFattureVen::ColNote, "NOTE"},
                                             {DlgArchivioFattureVen::ColIDCliente, "IDCL"},
                                             {DlgArchivioFattureVen::ColIDCantiere, "IDCANT"},
                                             {DlgArchivioFattureVen::ColDataScadenza, "DATASC"},
                                             {DlgArchivioFattureVen::ColDataPagamento, "DATAPG"}};

// What the client and site name look-ups answer for a record that is not there.
const QString kClienteAssente = QStringLiteral("Non presente nel DB");
const QString kCantiereAssente = QStringLiteral("Non presente");

// Thrown in EseguiElimina to leave before Commit when a stock step fails. A type of its own keeps
// that case apart from CDaoException, which gets a warning box in its handler.
struct MagazzinoNonAggiornato
{
};

} // namespace

// Creates and wires the controls only. Columns, combo items and filter values wait for
// OnInitDialog, so nothing here may count on them.
DlgArchivioFattureVen::DlgArchivioFattureVen(QWidget* pParent) : ArchivioDocumenti(pParent)
{
    m_strHelpTopic = QStringLiteral("HIDD_DLG_FATTUREVEN.htm");
    // New rows and copies go in at m_nRighe; the footer adds up the listed rows after every command.
    m_postoCopia = PostoRiga::Contatore;
    CreaIntestazione();
    CreaBottoni();

    QHBoxLayout* filtri = NewRow();
    auto* gruppo = new QGroupBox(QStringLiteral("Filtro"));
    filtri->addWidget(gruppo);
    auto* gf = new QHBoxLayout(gruppo);
    gf->addWidget(new QLabel(QStringLiteral("Cliente:")));
    m_cbCliente = Place(gf, new QS_ComboBox, IDC_CLIENTE);
    m_cbCliente->setMinimumWidth(300);
    // Beside the client box, with no command (kept as the window always had it).
    Place(gf, new QS_Button, IDC_X, QStringLiteral("&X"))->setFixedWidth(30);
    gf->addSpacing(12);
    gf->addWidget(new QLabel(QStringLiteral("Tipo:")));
    m_cbPagate = Place(gf, new QS_ComboBox, IDC_PAGATE);
    m_cbPagate->setMinimumWidth(190);
    gf->addSpacing(12);
    gf->addWidget(new QLabel(QStringLiteral("Data:")));
    CreaComboData(gf, 170);
    gf->addSpacing(12);
    CreaDateFiltro(gf);
    filtri->addStretch();

    // The text filters stand above the columns they narrow.
    QHBoxLayout* testi = NewRow();
    // Unlabelled above their columns: a grey hint says what each one filters.
    auto* filtroCliente = Place(testi, new QS_Edit, IDC_FILTRO_CLIENTE);
    filtroCliente->setFixedWidth(170);
    filtroCliente->setPlaceholderText(QStringLiteral("Cliente..."));
    auto* filtroCantiere = Place(testi, new QS_Edit, IDC_FILTRO_CANTIERE);
    filtroCantiere->setFixedWidth(250);
    filtroCantiere->setPlaceholderText(QStringLiteral("Cantiere..."));
    testi->addSpacing(24);
    testi->addWidget(new QLabel(QStringLiteral("Nome Articolo:")));
    Place(testi, new QS_Edit, IDC_FILTRO_ARTICOLO)->setFixedWidth(250);
    testi->addStretch();

    Place(RootLayout(), CreaLista(), IDC_LISTA, QString(), 1);

    QHBoxLayout* piede = NewRow();
    LarghezzaConteggio(Place(piede, new QS_Edit, IDC_NUMERO_FATTURE));
    piede->addStretch();
    piede->addWidget(new QLabel(QStringLiteral("Tot. Imponibile:")));
    Place(piede, new QS_Edit, IDC_TOT_IMPONIBILE)->setFixedWidth(120);
    piede->addWidget(new QLabel(QStringLiteral("Tot. IVA:")));
    Place(piede, new QS_Edit, IDC_TOT_IVA)->setFixedWidth(110);
    piede->addWidget(new QLabel(QStringLiteral("Totale:")));
    Place(piede, new QS_Edit, IDC_TOT_FATTURE)->setFixedWidth(120);
    // The boxes are read-only because their texts are results: AggiornaTotali computes them into
    // the members and DoDataExchange writes them out.
    for (int id : {IDC_NUMERO_FATTURE, IDC_TOT_IMPONIBILE, IDC_TOT_IVA, IDC_TOT_FATTURE}) {
        auto* e = GetDlgItemAs<QS_Edit>(id);
        e->SetReadOnly(TRUE);
        e->setAlignment(Qt::AlignRight);
    }

    CreaFondo();

    SetTabOrder({IDC_CLIENTE, IDC_X, IDC_PAGATE, IDC_DATA, IDC_DAL, IDC_AL, IDC_FILTRO_CLIENTE,
                 IDC_FILTRO_CANTIERE, IDC_FILTRO_ARTICOLO, IDC_LISTA, IDC_NUOVO, IDC_DUPLICA, IDC_MODIFICA,
                 IDC_ELIMINA, ID_HELP, IDCANCEL});

    MapClicked(IDC_X, [] {});
    // Typing does not read the database at once. Each text box starts a timer of its own, and
    // OnTimer handles all three when they fire.
    MapCommand(IDC_FILTRO_CLIENTE, EN_CHANGE, [this] { AvviaTimerFiltro(TimerCliente); });
    MapCommand(IDC_FILTRO_CANTIERE, EN_CHANGE, [this] { AvviaTimerFiltro(TimerCantiere); });
    MapCommand(IDC_FILTRO_ARTICOLO, EN_CHANGE, [this] { AvviaTimerFiltro(TimerArticolo); });
    MapCommand(IDC_CLIENTE, CBN_SELCHANGE, [this] { OnCbnSelchangeCliente(); });
    MapCommand(IDC_PAGATE, CBN_SELCHANGE, [this] { OnCbnSelchangePagate(); });
    ImpostaTimerFiltri({TimerCliente, TimerCantiere, TimerArticolo});
    resize(1280, 760);
}

DlgArchivioFattureVen::~DlgArchivioFattureVen() = default;

// The order matters. The client and payment combos get their items before ScriviControlli, since
// DoDataExchange selects an item by its text and can find only what is already there; the filters
// are loaded before it too, so that the controls show them.
BOOL DlgArchivioFattureVen::OnInitDialog()
{
    ArchivioBase::OnInitDialog();
    ScritturaControlli guard(*this);
    m_strTitolo = QStringLiteral("Archivio Fatture Vendita");
    ImpostaTitolo();
    ImpostaBottoniDocumenti();

    QS_ListCtrl* l = Lista();
    // The order must agree with the Col constants, which are used as column indexes throughout the
    // class. A width of 0 hides a column but its cells still count: FiltraArticolo finds each
    // row's invoice through the hidden ID.
    ImpostaColonne({{"ID", LVCFMT_LEFT, 0},
                    {"Cliente", LVCFMT_LEFT, 170},
                    {"Cantiere", LVCFMT_LEFT, 250},
                    {"Data", LVCFMT_CENTER, 100},
                    {"Numero", LVCFMT_RIGHT, 100},
                    {"Imponibile", LVCFMT_RIGHT, 100},
                    {"Sconto", LVCFMT_RIGHT, 50},
                    {"IVA", LVCFMT_RIGHT, 70},
                    {"Totale", LVCFMT_RIGHT, 100},
                    {"NOTE", LVCFMT_RIGHT, 0},
                    {"IDCL", LVCFMT_RIGHT, 0},
                    {"IDCANT", LVCFMT_RIGHT, 0},
                    {"DATASC", LVCFMT_RIGHT, 0},
                    {"DATAPG", LVCFMT_RIGHT, 0},
                    {"Da Incassare", LVCFMT_RIGHT, 100}});
    // This loop relies on the taxable amount, discount, VAT and total being neighbouring columns.
    // The amount due stands after the hidden ones, so it needs its own call.
    for (int c = ColImponibile; c <= ColTotale; ++c)
        l->SetColumnFormat(c, 2);
    l->SetColumnFormat(ColDaIncassare, 2);

    // Clients that have invoices, each with its identity in the second column.
    RiempiComboClienti(m_cbCliente, QStringLiteral("FATTUREV ON CLIENTI.ID = FATTUREV.IDCL "), 300);

    // The codes are what RiempiLista compares the filter with: "1" asks for invoices that have a
    // payment date, "2" for those without one, and other values add no condition.
    RiempiComboCodice(m_cbPagate, {{"0", "  *** NO FILTRO ***", RGB(45, 147, 29)},
                                   {"1", "Fatture pagate", GetColorByIndex(8)},
                                   {"2", "Fatture  NON pagate", GetColorByIndex(kRosso)}});
    CaricaFiltri();
    AbilitaDate();
    ScriviControlli();
    // The first fill runs from the message loop about 10 ms later, once this method has returned.
    // Without the timer the window would open with an empty list, hence the message if it cannot
    // be set.
    if (SetTimer(TimerPrimo, 10) == 0) AfxMessageBox(QStringLiteral("Errore nel settare il timer"));
    ImpostaFontLista();
    // There are no rows to order yet. OnTimer calls Resort after filling or pruning the list.
    l->SortItems(ColId, TRUE);

    ImpostaTooltip(
        this,
        {{IDCANCEL, QStringLiteral("Esce senza salvare. \n(Esc)")},
         {ID_HELP, QStringLiteral("Apre la guida all’applicazione.\n(F1)")},
         {IDC_NUMERO_FATTURE, QStringLiteral("Numero di Fatture Vendita nella lista soprastante")},
         {IDC_TOT_IMPONIBILE, QStringLiteral("Totale imponibile")},
         {IDC_TOT_IVA, QStringLiteral("Totale IVA")},
         {IDC_TOT_FATTURE, QStringLiteral("Totale delle Fatture Vendita")},
         {IDC_FILTRO_ARTICOLO,
          QStringLiteral("Nome articolo \nFiltra tutte le Fatture in base al Nome Articolo. \nQuindi vedremo "
                         "elencate solo le Fatture al interno delle quali abbiamo venduto un articolo che "
                         "al interno del suo nome contiene le lettere presenti in questa casella.")}});
    return TRUE;
}

// When saving, it reads the controls and returns early; the rest of the body only writes. The
// client's identity is not exchanged here: the box gives just the name, and OnCbnSelchangeCliente
// takes the identity from the selected item.
void DlgArchivioFattureVen::DoDataExchange(CDataExchange* pDX)
{
    ArchivioBase::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FILTRO_CLIENTE, m_strFiltroCliente);
    DDX_Text(pDX, IDC_FILTRO_CANTIERE, m_strFiltroCantiere);
    DDX_Text(pDX, IDC_FILTRO_ARTICOLO, m_strFiltroArticolo);
    DDX_Text(pDX, IDC_NUMERO_FATTURE, m_strNumeroFatture);
    DDX_Text(pDX, IDC_TOT_IMPONIBILE, m_strTotImponibile);
    DDX_Text(pDX, IDC_TOT_IVA, m_strTotIva);
    DDX_Text(pDX, IDC_TOT_FATTURE, m_strTotFatture);
    DDX_Text(pDX, IDC_FONDO, m_strFondo);
    if (pDX->m_bSaveAndValidate) {
        m_strCliente = m_cbCliente->currentText();
        // With nothing selected the member keeps its earlier value. Reading the text at index -1
        // would give an empty string and silently drop the filter.
        if (m_cbPagate->currentIndex() >= 0)
            m_strFiltroPagate = m_cbPagate->itemText(m_cbPagate->currentIndex());
        if (m_cbData->currentIndex() >= 0) m_strFiltroData = m_cbData->itemText(m_cbData->currentIndex());
        LeggiDateFiltro(m_dtcDal, m_dtcAl, m_dtDal, m_dtAl);
        return;
    }
    // An empty member selects the first item, "  *** NO FILTRO ***"; a text, the first item
    // that begins with it.
    if (m_strCliente.isEmpty())
        m_cbCliente->setCurrentIndex(m_cbCliente->count() > 0 ? 0 : -1);
    else
        DDX_CBString(pDX, IDC_CLIENTE, m_strCliente);
    // Both combos are set by prefix. A saved "2" stops at the first item whose text begins with
    // "2"; an empty code, or one that matches nothing, leaves n at 0 and so selects the first
    // item. A combo without items gets -1.
    for (auto [cb, codice] :
         {std::pair{m_cbPagate, &m_strFiltroPagate}, std::pair{m_cbData, &m_strFiltroData}}) {
        int n = 0;
        for (int i = 0; i < cb->count(); ++i)
            if (!codice->isEmpty() && cb->itemText(i).startsWith(*codice)) {
                n = i;
                break;
            }
        cb->setCurrentIndex(cb->count() > 0 ? n : -1);
    }
    ScriviDateFiltro(m_dtcDal, m_dtcAl, m_dtDal, m_dtAl);
}

BOOL DlgArchivioFattureVen::PreTranslateMessage(MSG* pMsg)
{
    // Enter opens the current invoice only while the list has the focus. Elsewhere, as in a filter
    // box, the key goes on to the base class.
    if (IsTasto(pMsg, VK_RETURN) && Lista()->hasFocus()) {
        OnBnClickedModifica();
        return TRUE;
    }
    // A Print Screen key press, and the key goes on (nothing here answers it).
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_F12)) SendPrintScreenKeyDown();
    return ArchivioBase::PreTranslateMessage(pMsg);
}

// ---- Filters ----

void DlgArchivioFattureVen::CaricaFiltri()
{
    // Each filter is tested by itself. A window opened for one client therefore still takes the
    // saved site and article texts, and may list fewer invoices than that client has.
    LeggiUltimo(QStringLiteral("FIL_FV1, FIL_FV2, FIL_FV3, FIL_FV4, FIL_FV5, FIL_FV6, FIL_FV7, FIL_FV8"),
                [this](CDaoRecordset& rs) {
                    // What an opener preset wins over what was saved.
                    if (m_strFiltroCliente.isEmpty())
                        m_strFiltroCliente = DbField(rs, QStringLiteral("FIL_FV1"));
                    if (m_strFiltroCantiere.isEmpty())
                        m_strFiltroCantiere = DbField(rs, QStringLiteral("FIL_FV2"));
                    if (m_strFiltroArticolo.isEmpty())
                        m_strFiltroArticolo = DbField(rs, QStringLiteral("FIL_FV8"));
                    // The identity decides and the name follows. Only the identity is stored, so
                    // the name is looked up afresh and a renamed client appears under its present
                    // name. An identity preset by an opener keeps the name that came with it.
                    if (m_strIDCliente.isEmpty()) {
                        m_strIDCliente = DbField(rs, QStringLiteral("FIL_FV3"));
                        m_strCliente =
                            m_strIDCliente.isEmpty() ? NO_FILTRO : theApp.DBGetClienteNome(m_strIDCliente);
                    }
                    // No test guards the payment state or the dates, so the saved values apply
                    // even to a window opened with presets. With "2" saved, an archive opened for
                    // one client starts with its unpaid invoices alone.
                    m_strFiltroPagate = DbField(rs, QStringLiteral("FIL_FV4"));
                    LeggiFiltroData(rs, "FIL_FV5", "FIL_FV6", "FIL_FV7");
                });
}

// The counterpart of CaricaFiltri, column for column: a filter added to one has to be added to the
// other under the same name. The client goes in as its identity, without the name.
int DlgArchivioFattureVen::SalvaFiltri()
{
    return SalvaUltimo({{QStringLiteral("FIL_FV1"), PrepareStrToDb(m_strFiltroCliente, 0)},
                        {QStringLiteral("FIL_FV2"), PrepareStrToDb(m_strFiltroCantiere, 0)},
                        {QStringLiteral("FIL_FV8"), PrepareStrToDb(m_strFiltroArticolo, 0)},
                        {QStringLiteral("FIL_FV3"), PrepareStrToDb(m_strIDCliente, 0)},
                        {QStringLiteral("FIL_FV4"), PrepareStrToDb(m_strFiltroPagate, 0)}},
                       "FIL_FV5", "FIL_FV6", "FIL_FV7", QStringLiteral("%d/%m/%Y"));
}

void DlgArchivioFattureVen::OnCbnSelchangeCliente()
{
    UpdateData(TRUE);
    const int i = m_cbCliente->currentIndex();
    // The second column of the combo holds the client's identity; the visible name would not do as
    // a key. With no item selected the identity becomes empty, which lists all clients.
    m_strIDCliente = i >= 0 ? m_cbCliente->GetItemText(i, 1) : QString();
    // "0" is turned into the empty form, the one CaricaFiltri translates to NO_FILTRO. RiempiLista
    // would add no client condition for either, since it asks for a number above 0.
    if (m_strIDCliente == QLatin1String("0")) m_strIDCliente.clear();
    ScriviControlli();
    Rinnova();
}

void DlgArchivioFattureVen::OnCbnSelchangePagate()
{
    // Kept before UpdateData overwrites it, so that choosing the same item again does not cost a
    // new read of the list.
    const QString strPrima = m_strFiltroPagate;
    UpdateData(TRUE);
    ScriviControlli();
    if (m_strFiltroPagate != strPrima) Rinnova();
}

void DlgArchivioFattureVen::OnTimer(UINT_PTR nIDEvent)
{
    // The test claims the whole range from TimerPrimo to TimerArticolo, so the identifiers of the
    // filter timers must lie inside it and no unrelated timer may be given a number in between.
    if (nIDEvent < TimerPrimo || nIDEvent > TimerArticolo) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // A timer goes on firing until it is killed, and one fill for each start is enough.
    KillTimer(nIDEvent);
    // Copies of the texts as last read, taken before UpdateData replaces them with what the boxes
    // hold now. The test below needs both to tell what changed.
    const QString strArticolo = m_strFiltroArticolo, strCliente = m_strFiltroCliente,
                  strCantiere = m_strFiltroCantiere;
    UpdateData(TRUE);
    // A longer article text only narrows what is listed: the rows are pruned, not read again.
    // Any other text that changed meanwhile needs the whole fill, and so does a list the cap cut
    // (invoices left out may now fit).
    const bool bSoloRestringe = m_nRigheEscluse == 0 && m_strFiltroArticolo != strArticolo &&
                                m_strFiltroArticolo.contains(strArticolo) &&
                                m_strFiltroCliente == strCliente && m_strFiltroCantiere == strCantiere;
    // Going from "tubo" to "tubo 20" keeps the old text inside the new one, so pruning is enough.
    // Going back to "tub" does not, and the list is read again. The first timer always fills,
    // because there is nothing to prune yet.
    if (nIDEvent != TimerPrimo && bSoloRestringe)
        FiltraArticolo();
    else
        RiempiLista();
    // Skipped on the first fill, so that merely opening the window with an opener's presets does
    // not replace the stored filters.
    if (nIDEvent != TimerPrimo) SalvaFiltri();
    ScriviControlli();
    AggiornaTotali();
    QS_ListCtrl* l = Lista();
    // Sorting comes before selecting, so that item 0 is the row that ends up on top. The list's
    // current item is set along with the selection, to -1 when no rows are left.
    l->Resort();
    l->DeselectAll();
    if (l->GetItemCount() > 0) l->SelectItem(0, FALSE);
    l->m_nCurItem = l->GetItemCount() > 0 ? 0 : -1;
}

// ---- Fill ----

int DlgArchivioFattureVen::RiempiLista()
{
    QS_ListCtrl* l = Lista();
    l->DeleteAllItems();
    // m_nRighe is both the count and the index of the next row, so it restarts with the emptied
    // list. m_nRigheEscluse is cleared too, because OnTimer trusts pruning only while it is 0.
    m_nRighe = 0;
    m_nRigheEscluse = 0;

    // One statement gives each invoice with its client's and site's names and the sums of its
    // payments and credit notes, so a fill costs the same whatever the number of invoices listed.
    QString sql =
        QStringLiteral(
            "SELECT FATTUREV.ID, FATTUREV.DATA, FATTUREV.COD , FATTUREV.IMPONIBILE, FATTUREV.SCONTOU, "
            "FATTUREV.IVA, FATTUREV.TOTALE, FATTUREV.NOTE, FATTUREV.IDCL, FATTUREV.IDCANT, "
            "FATTUREV.DATASC, FATTUREV.DATAPG, FATTUREV.RITACC, CLIENTI.ID AS CLIENTEID, CLIENTI.NOME AS CLIENTENOME, "
            "CANTIERI.ID AS CANTIEREID, CANTIERI.NOME AS CANTIERENOME, PAG.SIMPORTO AS PAGATO, "
            "NAC.STOTALE AS ACCREDITATO ") +
        QStringLiteral(
            "FROM (((FATTUREV LEFT JOIN CLIENTI ON FATTUREV.IDCL = CLIENTI.ID) "
            "LEFT JOIN CANTIERI ON FATTUREV.IDCANT = CANTIERI.ID) "
            "LEFT JOIN " ZL_SQL_PAGATO_PER_FATTURA " ON PAG.IDCOL = FATTUREV.ID) "
            "LEFT JOIN " ZL_SQL_ACCREDITATO_PER_FATTURA " ON NAC.IDFATT = FATTUREV.ID ");
    QStringList condizioni;
    if (StrToInt(m_strIDCliente) > 0) condizioni << QStringLiteral("FATTUREV.IDCL=") + SqlId(m_strIDCliente);
    // The payment filter goes by the date DATAPG, while the colour of a row goes by the sums. An
    // invoice that has a payment date but money still due is thus listed under "1" and shown in
    // red.
    if (m_strFiltroPagate == QLatin1String("1"))
        condizioni << QStringLiteral("(FATTUREV.DATAPG Is Not Null)");
    else if (m_strFiltroPagate == QLatin1String("2"))
        condizioni << QStringLiteral("(FATTUREV.DATAPG Is Null)");
    const QString strData = CriterioFiltroData(QStringLiteral("FATTUREV.DATA"));
    if (!strData.isEmpty()) condizioni << strData;
    // The invoices with a line of that name, in the one statement rather than one lookup per invoice.
    if (!m_strFiltroArticolo.isEmpty())
        condizioni << QStringLiteral("FATTUREV.ID IN (SELECT IDFATTV FROM FATTUREVEL WHERE NOME Like ") +
                          PrepareStrToDb(QLatin1Char('*') + m_strFiltroArticolo + QLatin1Char('*'), 0) +
                          QStringLiteral(")");
    // The places in that statement of the fields read by place, row after row.
    enum
    {
        // Places count from 0 in the SELECT list: ID is 0, TOTALE 6, RITACC 12, then CLIENTEID 13
        // and so on to ACCREDITATO 18. A field inserted in the middle of the statement shifts all
        // that follow it, and these must move with them.
        kId = 0,
        kTotale = 6,
        kRitenuta = 12,
        kClienteId,
        kClienteNome,
        kCantiereId,
        kCantiereNome,
        kPagato,
        kAccreditato
    };
    // The names searched by the statement too, so that a capped read ends at the cap.
    for (const QString& c : {CondizioneNome(m_strFiltroCliente, QStringLiteral("CLIENTI.ID"),
                                            QStringLiteral("CLIENTI.NOME"), kClienteAssente),
                             CondizioneNome(m_strFiltroCantiere, QStringLiteral("CANTIERI.ID"),
                                            QStringLiteral("CANTIERI.NOME"), kCantiereAssente)})
        if (!c.isEmpty()) condizioni << c;
    const QString strDove =
        condizioni.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condizioni.join(QStringLiteral(" AND "));
    sql = LetturaLimitata(sql + strDove, QStringLiteral("FATTUREV"), QStringLiteral("FATTUREV.DATA"),
                          QStringLiteral("FATTUREV.ID"), !condizioni.isEmpty());

    l->setUpdatesEnabled(false);
    int nLette = 0;
    {
        LetturaLista lettura(theApp.m_pDB);
        // The rows reach the list's view in one insertion.
        const QS_ListFill riempimento(l);
        nLette = LeggiLimitata(sql, AlLimite::Conta, [&](CDaoRecordset& rs) {
            // The joins are LEFT joins, so an invoice whose client or site record is gone still
            // comes back, with null in the joined fields. The last argument is the text to show
            // for that case.
            const QString strCliente = NomeUnito(rs, kClienteId, kClienteNome, kClienteAssente);
            const QString strCantiere = NomeUnito(rs, kCantiereId, kCantiereNome, kCantiereAssente);
            // A row over the cap is left out of the list, and m_nRighe does not move, so the
            // indexes stay without gaps.
            if (RigaOltreLimite()) return true;
            const int n = m_nRighe;
            const QString strId = VariantToStr(rs.GetFieldValue(kId), 0);
            l->AddItem(n, ColId, strId);
            l->SetItemText(n, ColCliente, strCliente);
            l->SetItemText(n, ColCantiere, strCantiere);
            CampiInRiga(rs, n, kCampi);
            // With a withholding the client owes the net. Each sum as its text reads back.
            ContoFattura conto;
            conto.dTotale = NumeroLetto(rs.GetFieldValue(kTotale));
            if (NumeroLetto(rs.GetFieldValue(kRitenuta)) > 0) {
                // The withholding is the total less what is due: a total of 1000 with 960 due
                // gives 40. These look-ups run just for invoices that carry a withholding; the
                // others have their sums from the joined statement.
                conto.dRitenuta = conto.dTotale - DBGetFatturaVDovuto(theApp.m_pDB, strId);
                conto.dRitenutaAccreditata = DBGetFatturaVRitenutaAccreditata(theApp.m_pDB, strId);
            }
            conto.dAccreditato = NumeroLetto(rs.GetFieldValue(kAccreditato));
            conto.dPagato = NumeroLetto(rs.GetFieldValue(kPagato));
            ColoraPagamenti(conto, n);
            ++m_nRighe;
            return true;
        });
    }
    // Painting resumes after the inner scope has closed, when the fill object is already gone and
    // the rows are in place.
    l->setUpdatesEnabled(true);
    // 0 means that the read failed. A read that finds no invoices still returns 1.
    return nLette < 0 ? 0 : 1;
}

// Removes the listed invoices that have no line matching the article text. It can never add a row,
// so it is right only when the new text narrows the old one; OnTimer checks that before calling
// it.
void DlgArchivioFattureVen::FiltraArticolo()
{
    QS_ListCtrl* l = Lista();
    // Which of the listed invoices have a line of that name: one statement for them all.
    QStringList elencate;
    for (int i = 0; i < l->GetItemCount(); ++i) {
        bool ok = false;
        // Going through a number keeps blank or odd cells out of the statement, and ensures that
        // the list of identities joined into it holds nothing but integers.
        const qlonglong id = l->GetItemText(i, ColId).trimmed().toLongLong(&ok);
        if (ok) elencate << QString::number(id);
    }
    // With no identities the statement would end in an empty IN (), which is not valid SQL.
    if (elencate.isEmpty()) return;
    std::set<qlonglong> conRiga;
    int nLette = 0;
    {
        LetturaLista lettura(theApp.m_pDB);
        nLette = DbForEachRow(
            theApp.m_pDB,
            QStringLiteral("SELECT DISTINCT FATTUREVEL.IDFATTV FROM FATTUREV INNER JOIN FATTUREVEL ON FATTUREV.ID = "
                           "FATTUREVEL.IDFATTV WHERE FATTUREVEL.NOME Like ") +
                PrepareStrToDb(QLatin1Char('*') + m_strFiltroArticolo + QLatin1Char('*'), 0) +
                QStringLiteral(" AND FATTUREV.ID IN (") + elencate.join(QLatin1Char(',')) + QStringLiteral(")"),
            [&](CDaoRecordset& rs) { conRiga.insert(DbField(rs, QStringLiteral("IDFATTV")).toLongLong()); });
    }
    // The warning box named the error: the list stays as it was.
    if (nLette < 0) return;
    l->setUpdatesEnabled(false);
    // Runs from the bottom up because a deletion shifts the rows below it. Going down, removing
    // row 2 would turn row 3 into row 2, and the next step would skip it.
    for (int i = l->GetItemCount() - 1; i >= 0; --i) {
        bool ok = false;
        const qlonglong id = l->GetItemText(i, ColId).trimmed().toLongLong(&ok);
        // A row whose identity could not be read was not part of the question, so its absence from
        // the answer proves nothing and it stays.
        if (ok && !conRiga.count(id)) l->DeleteItem(i);
    }
    l->setUpdatesEnabled(true);
}

// Reads the sums of one invoice afresh, for a row whose payments may have changed since the fill.
// Returns 0 without touching the row when there is no identity, otherwise 1.
int DlgArchivioFattureVen::ColoraRiga(const QString& strID, int nItem)
{
    if (strID.isEmpty()) return 0;
    ColoraPagamenti(DBGetFatturaVConto(theApp.m_pDB, strID), nItem);
    return 1;
}

void DlgArchivioFattureVen::ColoraPagamenti(const ContoFattura& conto, int nItem)
{
    // What the invoice still owes, by the one rule of what is owed, and its colour.
    const double dDaIncassare = DaIncassare(conto);
    Lista()->SetItemText(nItem, ColDaIncassare, FormatMoney(dDaIncassare));
    // Text and colour come from the same figure, so they cannot disagree: 10 still due gives red,
    // while 0 or a negative amount gives dark green.
    Lista()->SetRowTextColor(dDaIncassare > 0 ? kRosso : kVerdeScuro, nItem);
}

void DlgArchivioFattureVen::AggiornaTotali()
{
    ScriviPiede(&m_strNumeroFatture,
                {{ColImponibile, &m_strTotImponibile}, {ColIva, &m_strTotIva}, {ColTotale, &m_strTotFatture}});
}

// ---- Editor ----

std::unique_ptr<EditorBase> DlgArchivioFattureVen::CreaEditor()
{
    return std::make_unique<DlgFatturaVen>(this);
}

QString DlgArchivioFattureVen::NomeRiga(int nItem) const
{
    return Lista()->GetItemText(nItem, ColCliente);
}

QString DlgArchivioFattureVen::TitoloEditor(Comando comando, int nItem) const
{
    switch (comando) {
    case Comando::Nuovo:
        // A new invoice has no row to name, so nItem is not looked at for this command.
        return QStringLiteral("Nuova");
    case Comando::Duplica:
        return QStringLiteral(" Duplica -> %1").arg(NomeRiga(nItem));
    case Comando::Modifica:
        break;
    }
    return QStringLiteral(" MODIFICA -> %1").arg(NomeRiga(nItem));
}

void DlgArchivioFattureVen::EditorDaRiga(int nItem, EditorBase& editor, bool bDuplica)
{
    ArchivioDocumenti::EditorDaRiga(nItem, editor, bDuplica);
    // The cast holds because CreaEditor makes a DlgFatturaVen. If that ever returns another
    // editor, this line has to change with it.
    auto& dlg = static_cast<DlgFatturaVen&>(editor);
    if (bDuplica)
        dlg.m_bDuplica = 1;
    else
        dlg.m_strFiltroArticolo = m_strFiltroArticolo; // the editor marks the lines the filter matches
}

void DlgArchivioFattureVen::RigaDaEditor(int nItem, EditorBase& editor, bool bConId)
{
    if (bConId) Lista()->SetItemText(nItem, ColId, editor.Campo(QStringLiteral("ID")));
    // The client's and the site's names, then the fields the fill reads.
    const CampoColonna nomi[] = {{ColCliente, "CLIENTE"}, {ColCantiere, "CANTIERE"}};
    // These two pairs stay out of kCampi because the fill's statement has no fields called CLIENTE
    // and CANTIERE; there the names come from the joined tables.
    CampiDaEditor(nItem, editor, nomi);
    CampiDaEditor(nItem, editor, kCampi);
}

void DlgArchivioFattureVen::DopoEditor(EditorBase& editor, INT_PTR nRisultato)
{
    Q_UNUSED(nRisultato);
    // Whatever the editor returned, the invoice's row shows its payments as they stand now.
    const int nRiga = RigaDiId(editor.m_strID);
    // The invoice may not be in the list, in which case the index is negative and there is no row
    // to colour.
    if (nRiga >= 0) ColoraRiga(editor.m_strID, nRiga);
}

QString DlgArchivioFattureVen::TestoConfermaElimina(const QString& strID, const QString& strNome)
{
    // Both values go in through a single arg call, so a client name that contains something like
    // "%1" is not taken for a placeholder.
    return QStringLiteral("Sei sicuro di voler cancellare la Fattura VENDITA:\n\n %1 / %2")
        .arg(Lista()->GetItemText(RigaDiId(strID), ColNumero), strNome);
}

// Covers the invoice's own record. Its lines are deleted by a separate statement in EseguiElimina.
QString DlgArchivioFattureVen::SqlElimina(const QString& strID)
{
    return QStringLiteral("DELETE FROM FATTUREV WHERE ID = ") + SqlId(strID);
}

QString DlgArchivioFattureVen::RifiutoElimina(const QString& strID)
{
    // Its credit notes and payments would be left naming nothing.
    const QString strUsi = theApp.DBGetFatturaVDocumentiCollegati(strID);
    // An empty answer means there is no objection; any other text is the refusal, with the linked
    // documents named in it.
    if (strUsi.isEmpty()) return QString();
    return QStringLiteral("Impossibile cancellare la Fattura VENDITA ") +
           Lista()->GetItemText(RigaDiId(strID), ColNumero) + QStringLiteral(" collegata a: \n\n") + strUsi;
}

// Deletes the invoice with its lines and brings the stock up to date, all or nothing: Commit is
// the last step, and each failure leaves by an exception before reaching it. Returns 0 when done
// and -1 on failure.
int DlgArchivioFattureVen::EseguiElimina(const QString& strID)
{
    try {
        CDaoTransaction transazione(theApp.m_pDB);
        // The (site, article) pairs the invoice's article lines unload, read before they go: only
        // their stock changes.
        QList<QStringList> righe;
        if (!DbReadRows(theApp.m_pDB,
                        QStringLiteral("SELECT DISTINCT IDCANT, IDARTSER FROM FATTUREVEL WHERE TIPO=1 AND IDFATTV = ") +
                            SqlId(strID),
                        {QStringLiteral("IDCANT"), QStringLiteral("IDARTSER")}, righe))
            throw MagazzinoNonAggiornato{};
        StockRecomputeSet coppie;
        for (const QStringList& r : righe)
            coppie.Aggiungi(StockSite(r.at(0)), r.at(1), StockRecomputeSet::Scarico);
        // Both deletions must precede Ricalcola, which works from the documents that remain. Run
        // earlier, it would still count the unloads of this invoice.
        theApp.m_pDB->Execute(SqlElimina(strID));
        theApp.m_pDB->Execute(QStringLiteral("DELETE FROM FATTUREVEL WHERE IDFATTV = ") + SqlId(strID));
        // Their unloads and stock on hand, recomputed from the documents that remain.
        if (!coppie.Ricalcola()) throw MagazzinoNonAggiornato{};
        transazione.Commit();
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
        return -1;
    } catch (const MagazzinoNonAggiornato&) {
        // The stock functions named the error; the invoice stays as it was.
        return -1;
    }
    return 0;
}

bool DlgArchivioFattureVen::PuoEliminare(const QString& strID)
{
    // Only the newest invoice, known by its identity (numbers repeat from year to year).
    const DbRow ultima =
        DbReadRow(theApp.m_pDB, QStringLiteral("SELECT TOP 1 ID FROM FATTUREV ORDER BY ID DESC"),
                  {QStringLiteral("ID")});
    // When the newest invoice cannot be read there is no telling whether this is the one, so the
    // deletion is refused.
    if (ultima.status == DbRow::Failed) return false;
    // Newest means the highest ID, not the latest date. If that is 57, invoice 57 goes on to the
    // check of the base class and 56 gets the message, whatever their dates. The identities are
    // compared as numbers, not as texts.
    if (ultima.status != DbRow::Found || StrToInt(ultima.values.at(0)) != StrToInt(strID)) {
        AfxMessageBox(
            QStringLiteral("E possibile eliminare solo l'ultima fattura. \n\nLe altre prova a modificarle."),
            MB_OK | MB_ICONSTOP);
        return false;
    }
    return ArchivioBase::PuoEliminare(strID);
}
