/*
 * Lists the building sites under a set of filters, with a panel for the current row, and opens
 * their editor and related windows. A combo change that calls for a reload goes through
 * RicaricaDaFiltro: CaricaLista refills the list, the filters are saved, and AggiornaTotali sums
 * the cells. CaricaLista reads sites and clients in one statement, then has Importi work out the
 * amounts of the rows it keeps. The panel, the totals and the other windows take their data from
 * the cells, hidden columns included, so a row must be written before they are refreshed.
 */
#include "DlgArchivioCantieri.h"

#include "DlgCantiere.h"
#include "DlgMagazzino.h"
#include "DlgSAL.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_ImageSt.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_ListFill.h"
#include "QS_Func/QS_ScrollHelper.h"
#include "app/DbUtil.h"
#include "app/Incassi.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "app/Utility.h"
#include "clients_suppliers/ArchivioAnagrafiche.h"
#include "forms/Aperture.h"
#include "forms/EditorBase.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QCursor>
#include <QGridLayout>
#include <QHash>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// These two identities must stay apart from 1, the timer OnInitDialog starts: a shared number
// would replace that timer instead of adding one.
constexpr UINT_PTR kTimerNome = 2;
constexpr UINT_PTR kTimerCliente = 3;
constexpr COLORREF kVerde = RGB(45, 147, 29);

// The columns a record fills, as the table names them.
const ArchivioBase::CampoColonna kCampi[] = {
    {DlgArchivioCantieri::ColId, "ID"},           {DlgArchivioCantieri::ColNome, "NOME"},
    {DlgArchivioCantieri::ColIndirizzo, "INDIRIZZO"}, {DlgArchivioCantieri::ColCap, "CAP"},
    {DlgArchivioCantieri::ColCitta, "CITTA"},     {DlgArchivioCantieri::ColProv, "PROV"},
    {DlgArchivioCantieri::ColInizio, "DATAA"},    {DlgArchivioCantieri::ColFine, "DATAB"},
    {DlgArchivioCantieri::ColIdCliente, "IDCL"},  {DlgArchivioCantieri::ColImmagini, "IMMAGINI"},
    {DlgArchivioCantieri::ColNote, "NOTE"},       {DlgArchivioCantieri::ColRegione, "REGIONE"}};

// Holders that keep a site from being deleted: what they are called and how many name it.
struct Titolare
{
    // Read with fromLatin1 and shown to the user in the refusal, so plain Latin-1 text only.
    const char* etichetta;
    // Must return its count under the name N. The marker may stand more than once: arg replaces
    // each occurrence of %1 with the same identity.
    const char* sql; // %1: the site's identity
};
// DocumentiCheUsano runs these counts in this order, which is also the order of the refusal text.
// A table that comes to refer to sites needs an entry here, or its rows will not hold a deletion
// back.
const Titolare kTitolari[] = {
    {"Righe SAL", "SELECT Count(*) AS N FROM SAL WHERE IDCANTIERE = %1"},
    {"Preventivi", "SELECT Count(*) AS N FROM PREVENTIVI WHERE IDCANT = %1"},
    {"Righe di preventivo", "SELECT Count(*) AS N FROM PREVENTIVIEL WHERE IDCANT = %1"},
    {"Fatture di vendita", "SELECT Count(*) AS N FROM FATTUREV WHERE IDCANT = %1"},
    {"Righe di fatture di vendita", "SELECT Count(*) AS N FROM FATTUREVEL WHERE IDCANT = %1"},
    {"Fatture provvigioni", "SELECT Count(*) AS N FROM FATTUREVP WHERE IDCANT = %1"},
    {"Righe di fatture provvigioni", "SELECT Count(*) AS N FROM FATTUREVPEL WHERE IDCANT = %1"},
    // Return and repair notes keep a supplier where a site would be.
    {"DDT di vendita",
     "SELECT Count(*) AS N FROM DDTVEN WHERE IDCANTDA = %1 OR (IDCANTA = %1 AND (IDTIPO Is Null OR IDTIPO<3))"},
    {"Righe di DDT di vendita",
     "SELECT Count(*) AS N FROM DDTVENEL LEFT JOIN DDTVEN ON DDTVEN.ID = DDTVENEL.IDDDTV "
     "WHERE DDTVENEL.IDCANTDA = %1 OR (DDTVENEL.IDCANTA = %1 AND (DDTVEN.IDTIPO Is Null OR DDTVEN.IDTIPO<3))"},
    {"Righe di DDT di acquisto", "SELECT Count(*) AS N FROM DDTACQEL WHERE IDCANTIERE = %1"},
    {"Fatture di acquisto servizi", "SELECT Count(*) AS N FROM FATTACQS WHERE IDCANT = %1"},
    {"Righe di fatture di acquisto servizi", "SELECT Count(*) AS N FROM FATTACQSEL WHERE IDCANT = %1"},
    {"Pagamenti del cantiere", "SELECT Count(*) AS N FROM PAGAMENTI WHERE TIPO=1 AND IDCOL = %1"},
};

// Rows listed before the grouped sums pay for themselves.
constexpr int kRigheSommeInBlocco = 50;

// A null or invalid date gives empty text, which is how SalvaFiltri passes on a date limit that is
// not set.
QString DataRiga(const COleDateTime& dt)
{
    return dt.GetStatus() == COleDateTime::valid ? dt.Format(QStringLiteral("%d/%m/%y")) : QString();
}

// Text that is no number counts as zero. The totals rely on it: a row whose sums failed holds an
// error message in its amount cells and must add nothing.
double Numero(const QString& s)
{
    return !s.isEmpty() && IsNumber(s) ? StrToDouble(s) : 0;
}

// An amount as the list shows it (FormatMoney): most sites have nothing to collect, and a zero
// needs no formatting.
QString Importo(double x)
{
    return x == 0 ? QStringLiteral("0,00") : FormatMoney(x);
}

} // namespace

// Builds the controls and ties the commands, but reads no saved filter: that waits for
// OnInitDialog, so a caller can set m_strFiltroCliente between construction and DoModal. Both
// dates start null and both type codes at "0", which means no filter.
DlgArchivioCantieri::DlgArchivioCantieri(QWidget* pParent)
    : ArchivioBase(pParent),
      m_cartelle(QStringLiteral("Imm/Cantieri/"), QStringLiteral("Doc/Cantieri/")),
      m_pScrollHelper(std::make_unique<QS_ScrollHelper>())
{
    m_strHelpTopic = QStringLiteral("HIDD_DLG_CANTIERI.htm");
    m_strTitolo = QStringLiteral("Archivio Cantieri");
    m_bEscChiude = true;
    m_strTipo = QStringLiteral("0");
    m_strTipoData = QStringLiteral("0");
    m_dtDal.SetStatus(COleDateTime::null);
    m_dtAl.SetStatus(COleDateTime::null);
    ImpostaTimerFiltri({kTimerNome, kTimerCliente});
    CreaModulo();

    MapCommand(IDC_FILTRO_NOME, EN_CHANGE, [this] { AvviaTimerFiltro(kTimerNome); });
    MapCommand(IDC_FILTRO_CLIENTE, EN_CHANGE, [this] { AvviaTimerFiltro(kTimerCliente); });
    MapCommand(IDC_CANTIERE, CBN_SELCHANGE, [this] { OnCbnSelchangeCantiere(); });
    MapCommand(IDC_TIPO, CBN_SELCHANGE, [this] { OnCbnSelchangeTipo(); });
    MapCommand(IDC_TIPO_DATA, CBN_SELCHANGE, [this] { OnCbnSelchangeTipoData(); });
    MapMessage(WM_QS_DATECHANGE, [this](WPARAM w, LPARAM l) { return OnDateChange(w, l); });
    MapClicked(IDC_MAGAZZINO, [this] { OnBnClickedMagazzino(); });
    MapClicked(IDC_SAL, [this] { OnBnClickedSAL(); });
    MapClicked(IDC_DDT_ACQ, [this] { OnBnClickedDdtAcq(); });
    // A double click picks the row in selection mode and opens its progress statement otherwise.
    MapNotify(IDC_LISTA, NM_DBLCLK, [this](NMHDR* h, LRESULT* r) {
        *r = 0;
        // The index is negative when the double click falls outside the rows; the current row then
        // stays the one acted on.
        const int nItem = reinterpret_cast<NMITEMACTIVATE*>(h)->iItem;
        if (nItem >= 0) {
            // Set before OnOK or OnBnClickedSAL runs, so that they work on the row clicked and not
            // on the one current before.
            Lista()->m_nCurItem = nItem;
            MostraDettaglio(nItem);
        }
        if (m_nSeleziona > 0)
            OnOK();
        else
            OnBnClickedSAL();
    });
}

// Defaulted here, where QS_ScrollHelper is a complete type, as the unique_ptr needs in order to
// delete it.
DlgArchivioCantieri::~DlgArchivioCantieri() = default;

// ---- Form ----

void DlgArchivioCantieri::CreaModulo()
{
    CreaIntestazione();

    auto* gruppo = new QGroupBox(QStringLiteral("Filtro"));
    RootLayout()->addWidget(gruppo);
    auto* gf = new QGridLayout(gruppo);
    gf->setVerticalSpacing(3);
    AddControl(gf, 0, 0, 1203, CtrlKind::Static, QStringLiteral("Nome:"));
    AddControl(gf, 0, 1, IDC_FILTRO_NOME, CtrlKind::Edit)->setMinimumWidth(200);
    AddControl(gf, 0, 2, 1204, CtrlKind::Static, QStringLiteral("Cliente:"));
    AddControl(gf, 0, 3, IDC_FILTRO_CLIENTE, CtrlKind::Edit)->setMinimumWidth(200);
    AddControl(gf, 0, 4, 1205, CtrlKind::Static, QStringLiteral("Cantiere:"));
    m_cbCantiere = Place(gf, 0, 5, new QS_ComboBox, IDC_CANTIERE);
    m_cbCantiere->setMinimumWidth(260);
    AddControl(gf, 1, 0, 1206, CtrlKind::Static, QStringLiteral("Tipo:"));
    m_cbTipo = Place(gf, 1, 1, new QS_ComboBox, IDC_TIPO);
    AddControl(gf, 1, 2, 1209, CtrlKind::Static, QStringLiteral("Data:"));
    m_cbTipoData = Place(gf, 1, 3, new QS_ComboBox, IDC_TIPO_DATA);
    auto* date = new QHBoxLayout;
    gf->addLayout(date, 1, 4, 1, 2);
    AddControl(date, IDC_ETICHETTA_DAL, CtrlKind::Static, QStringLiteral("Dal:"));
    m_dcDal = Place(date, new QS_DateCtrl, IDC_DAL);
    AddControl(date, IDC_ETICHETTA_AL, CtrlKind::Static, QStringLiteral("All:"));
    m_dcAl = Place(date, new QS_DateCtrl, IDC_AL);
    date->addStretch();
    // The empty column after the last control takes the spare width, so the filters keep together
    // on the left.
    gf->setColumnStretch(6, 1);

    QHBoxLayout* centro = NewRow();
    // The list has the stretch and the panel beside it a fixed width, so a wider window goes to
    // the list alone.
    Place(centro, CreaLista(), IDC_LISTA, QString(), 1);
    auto* pannello = new QGroupBox;
    pannello->setFixedWidth(280);
    centro->addWidget(pannello);
    auto* g = new QGridLayout(pannello);
    g->setVerticalSpacing(3);
    g->setColumnStretch(1, 1);
    Place(g, 0, 0, new QS_Label, IDC_ETICHETTA_VIA, QStringLiteral("Via"));
    AddControl(g, 0, 1, IDC_VIA, CtrlKind::Edit, QString(), 1, 2);
    Place(g, 1, 0, new QS_Label, 1030, QStringLiteral("C.A.P.:"));
    AddControl(g, 1, 1, IDC_CAP, CtrlKind::Edit, QString(), 1, 2);
    Place(g, 2, 0, new QS_Label, 1033, QStringLiteral("Citt\u00E0:"));
    AddControl(g, 2, 1, IDC_CITTA, CtrlKind::Edit);
    AddControl(g, 2, 2, IDC_PROV, CtrlKind::Edit)->setFixedWidth(40);
    Place(g, 3, 0, new QS_Label, 1076, QStringLiteral("Cliente:"));
    AddControl(g, 3, 1, IDC_CLIENTE, CtrlKind::Edit, QString(), 1, 2);
    Place(g, 4, 0, new QS_Label, 1078, QStringLiteral("Inizio:"));
    AddControl(g, 4, 1, IDC_INIZIO, CtrlKind::Edit, QString(), 1, 2);
    Place(g, 5, 0, new QS_Label, 1080, QStringLiteral("Fine:"));
    AddControl(g, 5, 1, IDC_FINE, CtrlKind::Edit, QString(), 1, 2);
    m_pFoto = Place(g, 6, 0, new QS_ImageSt, IDC_FOTO, QString(), 1, 3);
    m_pFoto->setFixedHeight(190);
    auto* foto = Place(g, 7, 0, new QS_Label, IDC_VISUALIZZA_FOTO, QStringLiteral("Visualizza Foto"), 1, 3);
    foto->setAlignment(Qt::AlignCenter);
    auto* documenti = Place(g, 8, 0, new QS_Label, IDC_DOCUMENTI, QStringLiteral("Visualizza Documenti"), 1, 3);
    documenti->setAlignment(Qt::AlignCenter);
    Place(g, 9, 0, new QS_Label, 1041, QStringLiteral("Note"), 1, 3);
    AddControl(g, 10, 0, IDC_NOTE, CtrlKind::MultiEdit, QString(), 1, 3)->setMinimumHeight(60);
    g->setRowStretch(10, 1);

    QHBoxLayout* piede = NewRow();
    // Builds a read-only, right-aligned box with its caption. A width of 0 asks for the size
    // LarghezzaConteggio gives a row count; the amounts pass a fixed one.
    auto numero = [&](int nID, const QString& caption, int nLarghezza) {
        if (!caption.isEmpty()) AddControl(piede, 0, CtrlKind::Static, caption);
        auto* e = static_cast<QLineEdit*>(AddControl(piede, nID, CtrlKind::Edit));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        if (nLarghezza > 0)
            e->setFixedWidth(nLarghezza);
        else
            LarghezzaConteggio(e);
    };
    numero(IDC_NUMERO, QStringLiteral("Cantieri:"), 0);
    piede->addStretch();
    numero(IDC_LAVORI, QStringLiteral("Lavori eseguiti:"), 120);
    numero(IDC_FINE_LAVORI, QStringLiteral("Fine lavori:"), 120);
    numero(IDC_DA_INCASSARE, QStringLiteral("Da incassare:"), 120);

    QHBoxLayout* bottoni = NewRow();
    Place(bottoni, new QS_Button, IDC_NUOVO, QStringLiteral("&Nuovo"));
    Place(bottoni, new QS_Button, IDC_DUPLICA, QStringLiteral("&Duplica"));
    Place(bottoni, new QS_Button, IDC_MODIFICA, QStringLiteral("&Modifica"));
    Place(bottoni, new QS_Button, IDC_ELIMINA, QStringLiteral("&Elimina"));
    bottoni->addSpacing(16);
    Place(bottoni, new QS_Button, IDC_MAGAZZINO, QStringLiteral("Magazzino"));
    Place(bottoni, new QS_Button, IDC_SAL, QStringLiteral("SAL"));
    Place(bottoni, new QS_Button, IDC_DDT_ACQ, QStringLiteral("DDT Acq."));
    bottoni->addStretch();
    Place(bottoni, new QS_Button, ID_HELP, QStringLiteral("Aiuto"));
    Place(bottoni, new QS_Button, IDOK, QStringLiteral("OK"));
    Place(bottoni, new QS_Button, IDCANCEL, QStringLiteral("Chiudi"));
    auto* fondo = static_cast<QLabel*>(AddControl(RootLayout(), IDC_PIEDE, CtrlKind::Static));
    fondo->setAlignment(Qt::AlignCenter);

    // The panel's boxes are left out: they only show the current row and OnInitDialog makes them
    // read-only.
    SetTabOrder({IDC_FILTRO_NOME, IDC_FILTRO_CLIENTE, IDC_CANTIERE, IDC_TIPO, IDC_TIPO_DATA, IDC_DAL, IDC_AL,
                 IDC_LISTA, IDC_NUOVO, IDC_DUPLICA, IDC_MODIFICA, IDC_ELIMINA, IDC_MAGAZZINO, IDC_SAL, IDC_DDT_ACQ,
                 ID_HELP, IDOK, IDCANCEL});
    resize(1260, 740);
    m_pScrollHelper->AttachWnd(this);
    m_pScrollHelper->SetDisplaySize(0, 708);
}

void DlgArchivioCantieri::resizeEvent(QResizeEvent* e)
{
    ArchivioBase::resizeEvent(e);
    // The helper is made in the constructor's initializer list, before CreaModulo sets the first
    // size, so it exists for each resize event.
    m_pScrollHelper->OnSize(0, e->size().width(), e->size().height());
}

void DlgArchivioCantieri::wheelEvent(QWheelEvent* e)
{
    // Qt gives 120 for one notch of a usual wheel, the same unit as the Windows wheel message, so
    // the value passes on unscaled.
    m_pScrollHelper->OnMouseWheel(0, short(e->angleDelta().y()), e->position().toPoint());
}

// Moves the filters, the panel and the foot between members and controls. The site combo and the
// two dates need code of their own for each direction; the rest is symmetric.
void DlgArchivioCantieri::DoDataExchange(CDataExchange* pDX)
{
    ArchivioBase::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FILTRO_NOME, m_strFiltroNome);
    DDX_Text(pDX, IDC_FILTRO_CLIENTE, m_strFiltroCliente);
    DDX_CBString(pDX, IDC_TIPO, m_strTipo);
    DDX_CBString(pDX, IDC_TIPO_DATA, m_strTipoData);
    if (pDX->m_bSaveAndValidate) {
        const int i = m_cbCantiere->currentIndex();
        // Column 1 of the combo holds the identity beside the name. The member never takes the "0"
        // of the no-filter entry from here: it becomes empty, the form the rest of the class tests
        // for.
        const QString id = i >= 0 ? m_cbCantiere->GetItemText(i, 1) : QString();
        m_strFiltroCantiere = id == QLatin1String("0") ? QString() : id;
        LeggiDateFiltro(m_dcDal, m_dcAl, m_dtDal, m_dtAl);
    } else {
        // Index 0 is the no-filter entry and the fallback: a saved site that is no longer in the
        // combo selects it, and the next read from the controls then empties the member.
        int i = 0;
        if (!m_strFiltroCantiere.isEmpty())
            for (int k = 1; k < m_cbCantiere->count(); ++k)
                if (m_cbCantiere->GetItemText(k, 1) == m_strFiltroCantiere) i = k;
        // An empty combo has no entry 0 to select, hence -1.
        m_cbCantiere->setCurrentIndex(m_cbCantiere->count() > 0 ? i : -1);
        ScriviDateFiltro(m_dcDal, m_dcAl, m_dtDal, m_dtAl);
    }
    DDX_Text(pDX, IDC_VIA, m_strVia);
    DDX_Text(pDX, IDC_CAP, m_strCap);
    DDX_Text(pDX, IDC_CITTA, m_strCitta);
    DDX_Text(pDX, IDC_PROV, m_strProv);
    DDX_Text(pDX, IDC_CLIENTE, m_strCliente);
    DDX_Text(pDX, IDC_INIZIO, m_strInizio);
    DDX_Text(pDX, IDC_FINE, m_strFine);
    DDX_Text(pDX, IDC_NOTE, m_strNote);
    DDX_Text(pDX, IDC_PIEDE, m_strFondo);
    DDX_Text(pDX, IDC_NUMERO, m_strNumero);
    DDX_Text(pDX, IDC_LAVORI, m_strLavori);
    DDX_Text(pDX, IDC_FINE_LAVORI, m_strFineLavori);
    DDX_Text(pDX, IDC_DA_INCASSARE, m_strDaIncassare);
}

BOOL DlgArchivioCantieri::OnInitDialog()
{
    ArchivioBase::OnInitDialog();
    ScritturaControlli guard(*this);
    ImpostaSolaLettura({IDC_VIA, IDC_CAP, IDC_CITTA, IDC_PROV, IDC_CLIENTE, IDC_NOTE, IDC_INIZIO, IDC_FINE});
    if (m_nSeleziona > 0) m_strTitolo = QStringLiteral("Seleziona Cantiere");
    ImpostaTitolo();
    ImpostaBottoni({{IDC_NUOVO, 1, 212},
                    {IDC_DUPLICA, 1, 215},
                    {IDC_MODIFICA, 1, 213},
                    {IDC_ELIMINA, 1, 214},
                    {IDC_MAGAZZINO, 1, 193},
                    {IDC_SAL, 1, 192},
                    {IDC_DDT_ACQ, 1, 175},
                    {ID_HELP, 1, 174},
                    {IDCANCEL, 1, 132},
                    {IDOK, 0, 160}});
    // SetLinkCursor is given the address, so the cursor must outlive the labels; a static also
    // serves each later opening of the window.
    static const QCursor mano(Qt::PointingHandCursor);
    for (int id : {int(IDC_ETICHETTA_VIA), 1030, 1033, 1076, 1078, 1080, 1041})
        GetDlgItemAs<QS_Label>(id)->SetFontBold(TRUE);
    for (int id : {IDC_VISUALIZZA_FOTO, IDC_DOCUMENTI})
        GetDlgItemAs<QS_Label>(id)->SetBkColor(RGB(176, 236, 240)).SetFontBold(TRUE).SetLinkCursor(&mano);
    ImpostaTooltip(this, {{IDOK, QStringLiteral("Conferma il salvataggio.\n(F10)")},
                          {IDCANCEL, QStringLiteral("Esce senza salvare. \n(Esc)")},
                          {ID_HELP, QStringLiteral("Apre la guida all\u2019applicazione.\n(F1)")},
                          {IDC_NUMERO, QStringLiteral("Numero di Cantieri nella lista soprastante")},
                          {IDC_LAVORI, QStringLiteral("Valore imponibile dei lavori eseguiti ad oggi")},
                          {IDC_FINE_LAVORI, QStringLiteral("Valore imponibile a fine lavori")},
                          {IDC_DA_INCASSARE, QStringLiteral("Imponibile da incassare in base ai lavori gia eseguiti.")},
                          {IDC_SAL, QStringLiteral("Situazione Avanzamento Lavori ad oggi.")}});
    CreateFolderPath(m_cartelle.RadiceDocumenti());

    // The position in the array is the column number, so the order must follow the column
    // constants. A width of 0 hides a column that still carries data: the panel, the editor and
    // the other windows read the address, the client's identity or the notes from there.
    static const ArchivioBase::Colonna colonne[NumColonne] = {
        {"Cod", 30},         {"Nome Cantiere", 200}, {"Nome Cliente", 150}, {"INDIRIZZO", 0},
        {"CAP", 0},          {"CITTA", 0},           {"PROV", 0},           {"Inizio", 70},
        {"Fine", 0},         {"IDCL", 0},            {"IMMAGINI", 0},       {"NOTE", 0},
        {"REGIONE", 0},      {"Lavori eseguiti", 98}, {"Fine lavori", 85},  {"Da incassare", 90},
        {"Costo", 50},       {"Incass. C", 80},      {"Incass. F", 80}};
    for (int c = 0; c < NumColonne; ++c) {
        // Names, the start date and the hidden columns between it and the amounts go left; the
        // identity and the amounts go right, so that their digits line up.
        const bool bSinistra = c == ColNome || c == ColCliente || c == ColInizio || (c > ColInizio && c < ColLavori);
        Lista()->InsertColumn(c, QString::fromUtf8(colonne[c].titolo), bSinistra ? LVCFMT_LEFT : LVCFMT_RIGHT,
                              colonne[c].nLarghezza, -1);
        Lista()->SetColumnReadOnly(c, true);
    }
    Lista()->SetGridLines(TRUE);
    ImpostaFontLista();

    // The combos are filled before the members are written to the controls, because DoDataExchange
    // finds the filtered site by searching the entries.
    RiempiCombo();
    m_dcDal->InitControl();
    m_dcAl->InitControl();
    // A client set by the caller keeps the saved filters out: otherwise an old name, site or date
    // filter would narrow that client's sites. The saved sort order, read by the same call, is
    // left aside too.
    if (m_strFiltroCliente.isEmpty()) CaricaFiltri();
    ImpostaSortIniziale();
    // Code "3" is the one that enables the two date boxes. The state is set here because the code
    // may come from the saved filters, without a selection change to do it.
    AbilitaDate(m_strTipoData == QLatin1String("3"));
    ScriviControlli();
    ApplicaModoSelezione();
    // Row -1 stands for no row: this method puts none in the list, so the panel starts without a
    // site.
    MostraDettaglio(-1);
    // SetTimer returns 0 when no timer could be made.
    if (SetTimer(1, 1000) == 0) AfxMessageBox(QStringLiteral("Errore nel settare il timer"));
    return TRUE;
}

void DlgArchivioCantieri::RiempiCombo()
{
    // Adds a bold entry with its identity in column 1 and returns its index, which the caller
    // needs to colour it.
    auto prima = [](QS_ComboBox* c, const QString& s0, const QString& s1) {
        c->addItem(s0);
        const int i = c->count() - 1;
        c->SetItemText(i, 1, s1);
        c->SetItemBold(i, TRUE);
        return i;
    };
    m_cbCantiere->clear();
    m_cbCantiere->SetColumnCount(2);
    m_cbCantiere->SetColumnWidth(0, 280);
    m_cbCantiere->SetColumnWidth(1, 30);
    m_cbCantiere->SetItemTextColor(prima(m_cbCantiere, NO_FILTRO, QStringLiteral("0")), kVerde);
    std::vector<std::pair<QString, QString>> siti;
    // Read in the order of the name index, so that the combo's own order (which folds every
    // letter's case, not only the unaccented ones) rarely has anything to move.
    DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT ID, NOME FROM CANTIERI ORDER BY NOME, ID"), [&](CDaoRecordset& rs) {
        const QString id = VariantToStr(rs.GetFieldValue(0), 2);
        // A null identity comes back as the text "NULL"; such a record could not be filtered on
        // and is left out.
        if (id != QLatin1String("NULL")) siti.emplace_back(VariantToStr(rs.GetFieldValue(1), 2), id);
    });
    const auto primaPerNome = [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    };
    // The check spares the sort when the database order already fits. The sort is stable, so two
    // sites of the same name keep the identity order of the statement: 4 stays before 9.
    if (!std::is_sorted(siti.begin(), siti.end(), primaPerNome))
        std::stable_sort(siti.begin(), siti.end(), primaPerNome);
    // Every site in one insertion, bold, its identity beside it.
    QStringList nomi, ids;
    // The two lists run in parallel: the identity at place k belongs to the name at place k.
    nomi.reserve(qsizetype(siti.size()));
    ids.reserve(qsizetype(siti.size()));
    for (const auto& s : siti) {
        nomi << s.first;
        ids << s.second;
    }
    // Inserted after the entries already there, so the no-filter entry stays at index 0, where
    // DoDataExchange expects it.
    m_cbCantiere->InsertItems(m_cbCantiere->count(), nomi, 1, ids, TRUE);

    // The codes are those CriteriLista tests: "1" asks for an end date, "2" for none, and "0" adds
    // no criterion.
    RiempiComboCodice(m_cbTipo,
                      {{"0", "  *** NO FILTRO ***", kVerde}, {"1", "Cantiere finito"}, {"2", "Cantiere NON finito"}});
    RiempiComboData(m_cbTipoData);
    for (QS_ComboBox* c : {m_cbTipo, m_cbTipoData})
        c->setMinimumWidth(170);
}

void DlgArchivioCantieri::AbilitaDate(bool bAbilita)
{
    AbilitaControlli({IDC_DAL, IDC_AL, IDC_ETICHETTA_DAL, IDC_ETICHETTA_AL}, bAbilita);
}

void DlgArchivioCantieri::ImpostaSortIniziale()
{
    // The saved order, or the identity ascending when none was saved.
    if (m_bSortLetto && m_nSortColonna >= 0)
        Lista()->SortItems(m_nSortColonna, m_bSortCrescente);
    else
        Lista()->SortItems(ColId, TRUE);
}

// ---- Saved filters ----

void DlgArchivioCantieri::CaricaFiltri()
{
    // The callback fills the members from the saved record. If it does not run, the constructor's
    // defaults stand and m_bSortLetto is not set here, so the list opens in identity order.
    LeggiUltimo(QStringLiteral("FIL_CAN1, FIL_CAN2, FIL_CAN3, FIL_CAN4, FIL_CAN5, FIL_CAN6, FIL_CAN7, FIL_CAN8, FIL_CAN9"),
                [this](CDaoRecordset& rs) {
                    m_strFiltroNome = DbField(rs, QStringLiteral("FIL_CAN1"));
                    m_strFiltroCliente = DbField(rs, QStringLiteral("FIL_CAN2"));
                    m_strFiltroCantiere = DbField(rs, QStringLiteral("FIL_CAN3"));
                    // "0" and empty both mean no site; the class keeps the empty form.
                    if (m_strFiltroCantiere == QLatin1String("0")) m_strFiltroCantiere.clear();
                    m_strTipo = DbField(rs, QStringLiteral("FIL_CAN4"));
                    m_strTipoData = DbField(rs, QStringLiteral("FIL_CAN5"));
                    // An empty code would match no combo entry, so it becomes "0", the no-filter
                    // one.
                    if (m_strTipo.isEmpty()) m_strTipo = QStringLiteral("0");
                    if (m_strTipoData.isEmpty()) m_strTipoData = QStringLiteral("0");
                    m_dtDal = VariantToDate(rs.GetFieldValue(QStringLiteral("FIL_CAN6")));
                    m_dtAl = VariantToDate(rs.GetFieldValue(QStringLiteral("FIL_CAN7")));
                    const QString strCol = DbField(rs, QStringLiteral("FIL_CAN8"));
                    // -1 marks that no column was saved; ImpostaSortIniziale takes it as a reason
                    // to sort by identity.
                    m_nSortColonna = strCol.isEmpty() ? -1 : StrToInt(strCol);
                    m_bSortCrescente = VariantToBool(rs.GetFieldValue(QStringLiteral("FIL_CAN9")));
                    m_bSortLetto = true;
                });
}

// Writes the members, not the controls, so a caller must have run UpdateData(TRUE) for a change to
// be saved. The field names must stay paired with those CaricaFiltri reads. The result of
// ScriviUltimo is handed back, though the callers here do not look at it.
int DlgArchivioCantieri::SalvaFiltri()
{
    // Both dates go through DataRiga, so an unset limit reaches PrepareStrToDb as empty text.
    const QString strDal = PrepareStrToDb(DataRiga(m_dtDal), 2);
    const QString strAl = PrepareStrToDb(DataRiga(m_dtAl), 2);
    return ScriviUltimo({{QStringLiteral("FIL_CAN1"), PrepareStrToDb(m_strFiltroNome, 0)},
                         {QStringLiteral("FIL_CAN2"), PrepareStrToDb(m_strFiltroCliente, 0)},
                         {QStringLiteral("FIL_CAN3"), PrepareStrToDb(m_strFiltroCantiere, 0)},
                         {QStringLiteral("FIL_CAN4"), PrepareStrToDb(m_strTipo, 0)},
                         {QStringLiteral("FIL_CAN5"), PrepareStrToDb(m_strTipoData, 0)},
                         {QStringLiteral("FIL_CAN6"), strDal},
                         {QStringLiteral("FIL_CAN7"), strAl},
                         {QStringLiteral("FIL_CAN8"), QString::number(Lista()->GetSortColumn())},
                         {QStringLiteral("FIL_CAN9"), BoolToStr(Lista()->IsSortAscending())}});
}

// ---- Fill ----

QString DlgArchivioCantieri::CriteriLista() const
{
    // Gives either nothing or a clause with its own leading space, ready to follow a table name.
    // Site 12 with type "2" gives " WHERE ID=12 AND  (DATAB Is Null)". CaricaLista sets it inside
    // the inner SELECT, before the join: there a bare ID can only be the site's, while after the
    // join CLIENTI has one too. The two text filters are not here, as CaricaLista tests them
    // record by record.
    QStringList criteri;
    // Passing through an int, the identity reaches the statement as digits alone; zero or less
    // adds no criterion.
    const int nCantiere = StrToInt(m_strFiltroCantiere);
    if (nCantiere > 0) criteri << QStringLiteral("ID=") + QString::number(nCantiere);
    if (m_strTipo == QLatin1String("1")) criteri << QStringLiteral(" (DATAB Is Not Null)");
    if (m_strTipo == QLatin1String("2")) criteri << QStringLiteral(" (DATAB Is Null)");
    // An unset or invalid limit becomes a null QDate, so that CriterioData is not given a made-up
    // day.
    const auto giorno = [](const COleDateTime& dt) {
        return dt.GetStatus() == COleDateTime::valid ? QDate(dt.GetYear(), dt.GetMonth(), dt.GetDay()) : QDate();
    };
    const QString strData =
        CriterioData(QStringLiteral("DATAA"), m_strTipoData, giorno(m_dtDal), giorno(m_dtAl), Oggi());
    if (!strData.isEmpty()) criteri << strData;
    QString s;
    // The first criterion opens the clause and the others join it, so any of them may be absent.
    for (int i = 0; i < criteri.size(); ++i)
        s += (i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + criteri[i];
    return s;
}

// Works in three stages: read and filter the sites into righe, work out the amounts, insert the
// rows. When a first screen is awaited, its rows go through all three during the read, and
// nInLista tells the later stages where to go on.
void DlgArchivioCantieri::CaricaLista()
{
    QS_ListCtrl* l = Lista();
    l->DeleteAllItems();
    m_nRigheEscluse = 0;
    // Local copies, so that one fill tests each record against the same text whatever happens to
    // the members meanwhile.
    const QString strFiltroNome = m_strFiltroNome;
    const QString strFiltroCliente = m_strFiltroCliente;
    // The grouped sums serve this fill only: an edited row reads its own.
    struct Fine
    {
        DlgArchivioCantieri& a;
        ~Fine()
        {
            // Done in a destructor, so it holds for any way out of the fill. The flag has to drop
            // with the maps: left set, Importi would look a site up in an emptied map and show it
            // without amounts.
            a.m_bSommeInBlocco = false;
            a.m_somme.clear();
            a.m_conRitenuta.clear();
        }
    } fine{*this};
    // The listed rows, and each one's extra discount for its amounts.
    std::vector<QStringList> righe;
    // Parallel to righe: place i holds the discount of row i, so the two must grow together.
    QStringList sconti;
    // The rows already in the list: on opening, the first screen of them, shown while the rest
    // are read.
    size_t nInLista = 0;
    // Copies as many cells as Importi returns. That is six normally and two after a failed read,
    // so the count must come from the list and not be assumed.
    const auto importiRiga = [&](size_t i) {
        QStringList importi;
        Importi(righe[i].at(ColId), sconti.at(qsizetype(i)), importi);
        for (int c = ColLavori; c < ColLavori + importi.size(); ++c)
            righe[i][c] = importi.at(c - ColLavori);
    };
    // 0 turns the early insertion off; the rows then all wait for the end.
    const int nPrimaSchermata = PrimaSchermataAttesa() ? RigheSchermata() : 0;
    {
        LetturaLista lettura(theApp.m_pDB);
        // The client's name comes with its site: one statement, whatever the number of sites.
        const QString sql = QStringLiteral("SELECT CANTIERI.*, CLIENTI.ID AS CLIENTEID, CLIENTI.NOME AS CLIENTENOME "
                                           "FROM (SELECT * FROM CANTIERI") +
                            CriteriLista() +
                            QStringLiteral(") AS CANTIERI LEFT JOIN CLIENTI ON CANTIERI.IDCL = CLIENTI.ID ORDER BY "
                                           "CANTIERI.ID");
        // Each field's place in the statement, found on the first record.
        std::vector<int> posti;
        // -1 means the field is not in the statement.
        int nNome = -1, nSconto = -1, nClienteId = -1, nClienteNome = -1;
        // The records the statement gave: with no criterion, every site.
        int nLetti = 0;
        const QString strAssente = QStringLiteral("Non presente nel DB");
        // Without a text filter every site past the cap is left out: they are counted, not read.
        const bool bSoloConteggio = strFiltroNome.isEmpty() && strFiltroCliente.isEmpty();
        bool bFermata = false;
        DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
            // Positions are looked up by name once, and later records are read by index, which
            // spares a name search for each cell. posti follows the order of kCampi, which the
            // cell loop below depends on.
            if (posti.empty()) {
                QHash<QString, int> nomi;
                for (int i = 0; i < rs.GetFieldCount(); ++i)
                    nomi.insert(rs.GetFieldName(i), i);
                for (const CampoColonna& c : kCampi)
                    posti.push_back(nomi.value(QString::fromLatin1(c.campo), -1));
                nNome = nomi.value(QStringLiteral("NOME"), -1);
                nSconto = nomi.value(QStringLiteral("SCONTOU"), -1);
                nClienteId = nomi.value(QStringLiteral("CLIENTEID"), -1);
                nClienteNome = nomi.value(QStringLiteral("CLIENTENOME"), -1);
            }
            // From here on rows are only counted as left out, not kept.
            const bool bPiena = int(righe.size()) >= kMaxRighe;
            // With no text filter each further record would be left out, so the read ends here
            // (false stops it) and a Count takes its place below.
            if (bPiena && bSoloConteggio) {
                bFermata = true;
                return false;
            }
            ++nLetti;
            const QString strNome = VariantToStr(rs.GetFieldValue(nNome), 2);
            if (!FiltroTestoPassa(strFiltroNome, strNome)) return true;
            // With a name filter alone this record has already passed its only test, so it can be
            // counted without working out the client's name.
            if (bPiena && strFiltroCliente.isEmpty()) {
                ++m_nRigheEscluse;
                return true;
            }
            const QString strCliente = NomeUnito(rs, nClienteId, nClienteNome, strAssente).toUpper();
            if (!FiltroTestoPassa(strFiltroCliente, strCliente)) return true;
            // With a client filter a record counts as left out only after passing both tests,
            // which is why this check stands after them.
            if (bPiena) {
                ++m_nRigheEscluse;
                return true;
            }
            // The row gets its full width at once; the amount cells stay empty until importiRiga
            // fills them.
            QStringList celle;
            celle.resize(NumColonne);
            for (size_t i = 0; i < posti.size(); ++i)
                celle[kCampi[i].nColonna] = VariantToStr(rs.GetFieldValue(posti[i]), 2);
            celle[ColCliente] = strCliente;
            righe.push_back(std::move(celle));
            // A site without an extra discount has none: no need to read it again.
            const QString strSconto = VariantToStr(rs.GetFieldValue(nSconto), 2);
            // Importi takes an empty discount as a request to read it from the database, so a
            // known absence has to be passed as "0".
            sconti << (strSconto.isEmpty() ? QStringLiteral("0") : strSconto);
            // True once at most: nInLista leaves 0 as soon as rows are inserted. When fewer rows
            // than a screen pass the filters it never holds, and the last loop inserts them.
            if (nPrimaSchermata > 0 && nInLista == 0 && int(righe.size()) == nPrimaSchermata) {
                // Their amounts site by site, as a short list reads them.
                QS_ListFill riempimento(l);
                // m_bSommeInBlocco is still false here, which is what makes Importi read these
                // sites one by one. nInLista advances with each row, so the later loops neither
                // recompute nor insert it again.
                for (; nInLista < righe.size(); ++nInLista) {
                    importiRiga(nInLista);
                    l->InsertItemTexts(l->GetItemCount(), righe[nInLista]);
                }
                PrimaSchermata(riempimento);
            }
            return true;
        });
        if (bFermata) {
            const DbRow tutti = DbReadRow(theApp.m_pDB, QStringLiteral("SELECT Count(*) AS N FROM CANTIERI") + CriteriLista(),
                                          {QStringLiteral("N")});
            // The read stopped early, so the count replaces nLetti: with 500 rows kept and 730
            // counted, 230 are left out. If the count fails, nLetti keeps the records read and
            // m_nRigheEscluse stays 0. The max covers a count that comes out below the rows kept,
            // as the two statements run one after the other.
            if (tutti.status == DbRow::Found) {
                nLetti = StrToInt(tutti.values.value(0));
                m_nRigheEscluse = std::max(0, nLetti - int(righe.size()));
            }
        }
        // The amounts of the listed sites only: one by one for a short list, else grouped. A list
        // of at least half of every site asks for every site's, as the grouped read would.
        if (int(righe.size()) >= kRigheSommeInBlocco) {
            // Keys put in the map beforehand limit the sums to those sites; an empty map asks for
            // all. Without criteria nLetti counts every site: of 1000 sites, 400 kept gives 800 <
            // 1000 and sets the keys, 600 gives 1200 and does not. With criteria nLetti is only
            // the matching sites, so the comparison would say nothing and the keys are set
            // regardless.
            if (!CriteriLista().isEmpty() || qsizetype(righe.size()) * 2 < nLetti) {
                m_somme.reserve(qsizetype(righe.size()));
                for (const QStringList& r : righe)
                    m_somme.insert(r.at(ColId), SommeCantiere{});
            }
            // The flag needs both reads: if either fails it stays false and Importi falls back to
            // one site at a time. m_conRitenuta holds the sites with an invoice that has a
            // withholding, so that the others skip the two withholding queries.
            m_bSommeInBlocco = theApp.DBGetCantieriSomme(m_somme) &&
                               DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT DISTINCT IDCANT FROM FATTUREV WHERE RITACC > 0"),
                                            [&](CDaoRecordset& rs) { m_conRitenuta.insert(DbField(rs, QStringLiteral("IDCANT"), 0)); }) >= 0;
        }
        // Starts after the first screen, whose amounts are already in place.
        for (size_t i = nInLista; i < righe.size(); ++i)
            importiRiga(i);
    }
    l->setUpdatesEnabled(false);
    {
        // The rows reach the list's view in one insertion.
        const QS_ListFill riempimento(l);
        for (size_t i = nInLista; i < righe.size(); ++i)
            l->InsertItemTexts(l->GetItemCount(), righe[i]);
    }
    // Painting was held during the insertion and resumes only now, with the list complete.
    l->setUpdatesEnabled(true);
}

// Returns the amounts as texts in the order of the columns from ColLavori on. An empty strScontoU
// has the discount read from the database. On failure it returns false with the error text for the
// first two cells only, so the other four keep what they held.
bool DlgArchivioCantieri::Importi(const QString& strID, const QString& strScontoU, QStringList& importi)
{
    const QString id = SqlId(strID);
    SommeCantiere somme;
    if (m_bSommeInBlocco) {
        // A site absent from the map gets a default SommeCantiere, not an error.
        somme = m_somme.value(id);
    } else if (QString strErrore; !theApp.DBGetCantiereSomme(id, somme, strErrore)) {
        importi = QStringList{strErrore, strErrore};
        return false;
    }
    // Works done and at completion: the progress rows and the confirmed estimates' articles,
    // net of the site's extra discount.
    const double dare = somme.dare;
    // OnBnClickedSAL counts on the empty case, as its window may have changed the discount since
    // the fill.
    const double sconto = StrToDouble(strScontoU.isEmpty() ? theApp.DBGetCantiereScontoU(id) : strScontoU);
    const QString strFatto = Importo(somme.saldo + dare - sconto);
    // The invoices are owed at their net (a withholding is not collected from the client), less
    // what credit notes gave back (their totals less the withholding on the labour they credit).
    const bool bRitenuta = !m_bSommeInBlocco || m_conRitenuta.contains(id);
    // Outside a grouped fill nothing is known about withholdings, so the two queries run for each
    // site; within one, a site not in the set takes 0 for both.
    const double ritenute = bRitenuta ? DBGetCantiereRitenute(theApp.m_pDB, id) : 0;
    const double ritenuteAccreditate = bRitenuta ? DBGetCantiereRitenuteAccreditate(theApp.m_pDB, id) : 0;
    const QString strF =
        Importo(DaIncassare(ContoFattura{somme.totale, ritenute, somme.noteAccr, somme.pagatiF, ritenuteAccreditate}));
    // Read back from the formatted text, as the works done are below, so that the sums use the
    // figures the user sees, with their rounding.
    const double F = StrToDouble(strF);
    // Works done less the payments on account, then less what is already invoiced, gives C, the
    // part still to invoice. With 10000 done, 2000 on account and 5000 invoiced, R is 8000 and C
    // 3000; if the invoices still owe 1220, the amount to collect is 4220.
    const double daIncassare = StrToDouble(strFatto) - somme.acconti;
    const double R = daIncassare == 0 ? 0 : RoundDouble(daIncassare, 2);
    const double I = somme.imponibile;
    // Invoices beyond the works done give 0 and not a negative figure, which would lower what the
    // open invoices still owe.
    const double C = I >= R ? 0 : R - I;
    // This order must match the columns from ColLavori on: works done, at completion, to collect,
    // cost, C and F. The fourth is read here for each site, in a grouped fill too.
    importi = QStringList{strFatto,
                          Importo(somme.importo + dare - sconto),
                          Importo(C + F),
                          theApp.DBGetCantiereResiduo(id),
                          Importo(C),
                          strF};
    return true;
}

// Recomputes the amounts of a row already in the list. The result of Importi is not tested: after
// a failure its message shows in the first two amount cells.
void DlgArchivioCantieri::CalcolaImporti(int nItem, const QString& strID, const QString& strScontoU)
{
    QStringList importi;
    Importi(strID, strScontoU, importi);
    for (int c = ColLavori; c < ColLavori + importi.size(); ++c)
        Lista()->SetItemText(nItem, c, importi.at(c - ColLavori));
}

// Sums the texts in the list, so the foot agrees with the rows shown: sites left out past the cap
// are not in it, and a row holding an error message adds 0. Rows of 100,00 and 250,50 give 350,50.
void DlgArchivioCantieri::AggiornaTotali()
{
    const QS_ListCtrl* l = Lista();
    double t[3] = {0, 0, 0};
    const int n = l->GetItemCount();
    for (int i = 0; i < n; ++i) {
        t[0] += Numero(l->GetItemText(i, ColLavori));
        t[1] += Numero(l->GetItemText(i, ColFineLavori));
        t[2] += Numero(l->GetItemText(i, ColDaIncassare));
    }
    m_strNumero = TestoNumeroRighe(n);
    m_strLavori = FormatMoney(t[0]);
    m_strFineLavori = FormatMoney(t[1]);
    m_strDaIncassare = FormatMoney(t[2]);
    ScriviControlli();
}

// ---- Combo and date filters ----

void DlgArchivioCantieri::RicaricaDaFiltro()
{
    // The panel and the picker result keep the row they showed.
    CaricaLista();
    // Saves the members, so the handlers that call this read the controls first.
    SalvaFiltri();
    // Comes after CaricaLista, since the totals are added up from the cells it writes.
    AggiornaTotali();
}

void DlgArchivioCantieri::OnCbnSelchangeCantiere()
{
    // The former site is not compared here, unlike the type below: choosing the same entry again
    // reloads the list.
    UpdateData(TRUE);
    RicaricaDaFiltro();
}

void DlgArchivioCantieri::OnCbnSelchangeTipo()
{
    // Kept before UpdateData overwrites the member, so that choosing the same entry again does not
    // reload.
    const QString strPrima = m_strTipo;
    UpdateData(TRUE);
    if (m_strTipo != strPrima) RicaricaDaFiltro();
}

void DlgArchivioCantieri::OnCbnSelchangeTipoData()
{
    const QString strPrima = m_strTipoData;
    UpdateData(TRUE);
    // Done whether or not the list is refilled, so that the date boxes agree with the chosen code
    // even while the dates are still to be entered.
    AbilitaDate(m_strTipoData == QLatin1String("3"));
    // DataDaRiempire decides from the former code, the new one and the end date whether the list
    // is to be refilled now.
    if (DataDaRiempire(strPrima, m_strTipoData, m_dtAl)) RicaricaDaFiltro();
}

LRESULT DlgArchivioCantieri::OnDateChange(WPARAM wParam, LPARAM lParam)
{
    Q_UNUSED(wParam);
    Q_UNUSED(lParam);
    // The reload is passed as a callback: this handler does not refill the list itself, it leaves
    // that to CambioDateFiltro.
    CambioDateFiltro(m_dtDal, m_dtAl, m_dcDal, m_dcAl, [this] { RicaricaDaFiltro(); });
    return 0;
}

// ---- Panel ----

void DlgArchivioCantieri::MostraDettaglio(int nItem)
{
    // Fills the panel from the row's cells, without reading the site from the database, so it
    // shows whatever the last fill or editor left there. The members are set first and
    // ScriviControlli comes last.
    const QS_ListCtrl* l = Lista();
    auto col = [&](int c) { return l->GetItemText(nItem, c); };
    // Stands before MostraCollegamenti, which is given m_strSelID.
    ImpostaSelezione(QString(), col(ColId));
    m_strVia = col(ColIndirizzo);
    m_strCap = col(ColCap);
    m_strCitta = col(ColCitta);
    m_strProv = col(ColProv);
    m_strCliente = col(ColCliente);
    m_strInizio = col(ColInizio);
    m_strFine = col(ColFine);
    m_strNote = col(ColNote);
    m_strFondo = col(ColNome);
    MostraCollegamenti(m_strSelID, m_strCitta, m_strVia, m_strCap);
    ScriviControlli();
}

void DlgArchivioCantieri::MostraCollegamenti(const QString& strID, const QString& strCitta, const QString& strVia,
                                             const QString& strCap)
{
    auto* via = GetDlgItemAs<QS_Label>(IDC_ETICHETTA_VIA);
    // Without a site the link is empty, so the label does not lead to a map of nowhere.
    via->SetUrlLink(strID.isEmpty() ? QString() : ArchivioAnagrafiche::LinkMappa(strCitta, strVia, strCap));
    // Text and tooltip are set after the link, so the label still reads "Via" whatever SetUrlLink
    // did to them.
    via->SetText(QStringLiteral("Via"));
    via->setToolTip(QString());
    // The "%d" is left in the text for PannelloFoto to deal with; the image, the caption and the
    // link then come from the one result, so they agree with each other.
    const CartelleFoto::Pannello foto = m_cartelle.PannelloFoto(strID, QStringLiteral("Visualizza (%d)"));
    m_pFoto->SetImage(foto.strImmagine);
    auto* lblFoto = GetDlgItemAs<QS_Label>(IDC_VISUALIZZA_FOTO);
    lblFoto->SetText(foto.strTesto);
    lblFoto->SetFileLink(foto.strLink);
    const CartelleFoto::Pannello doc = m_cartelle.PannelloDocumenti(strID);
    auto* lblDoc = GetDlgItemAs<QS_Label>(IDC_DOCUMENTI);
    lblDoc->SetText(doc.strTesto);
    lblDoc->SetFileLink(doc.strLink);
}

// ---- Editor ----

std::unique_ptr<EditorBase> DlgArchivioCantieri::CreaEditor()
{
    // A new editor for each use; the caller owns it.
    return std::make_unique<DlgCantiere>(this);
}

QString DlgArchivioCantieri::NomeRiga(int nItem) const
{
    return Lista()->GetItemText(nItem, ColNome);
}

void DlgArchivioCantieri::EditorDaRiga(int nItem, EditorBase& editor, bool bDuplica)
{
    // The base class prepares the editor first; what follows concerns only the photos.
    ArchivioBase::EditorDaRiga(nItem, editor, bDuplica);
    if (bDuplica) {
        // The copy starts with the template's photos, and with nothing else in "0".
        m_cartelle.CopiaInZero(Lista()->GetItemText(nItem, ColId));
    } else {
        // The panel drops its image before the editor works on the site; MostraDettaglio in
        // DopoEditor loads it again.
        m_pFoto->ClearImage();
        m_pFoto->update();
    }
}

void DlgArchivioCantieri::DopoEditor(EditorBase& editor, INT_PTR nRisultato)
{
    // A copy or new site not saved leaves nothing behind in "0".
    if (nRisultato != IDOK && (editor.m_strID.isEmpty() || editor.m_strID == QLatin1String("0")))
        m_cartelle.SvuotaZero();
    // Runs after a cancelled edit too, because EditorDaRiga had cleared the photo.
    MostraDettaglio(RigaCorrente());
}

void DlgArchivioCantieri::RigaDaEditor(int nItem, EditorBase& editor, bool bConId)
{
    QS_ListCtrl* l = Lista();
    // The identity is written only on request; otherwise the row keeps the one it has.
    if (bConId) l->SetItemText(nItem, ColId, editor.m_strID);
    // The client's name is taken from the editor here, while a fill gets it from the join. The
    // amount columns are not in the table, so this method leaves them as they are.
    const std::pair<int, const char*> campi[] = {
        {ColNome, "NOME"},         {ColCliente, "CLIENTE"}, {ColIndirizzo, "INDIRIZZO"}, {ColCap, "CAP"},
        {ColCitta, "CITTA"},       {ColProv, "PROV"},       {ColInizio, "DATAA"},        {ColFine, "DATAB"},
        {ColIdCliente, "IDCL"},    {ColImmagini, "IMMAGINI"}, {ColNote, "NOTE"},         {ColRegione, "REGIONE"}};
    for (const auto& [nCol, campo] : campi) l->SetItemText(nItem, nCol, editor.Campo(QString::fromLatin1(campo)));
    // Brings the filter controls into their members first: MostraDettaglio ends by writing members
    // back to the controls and would undo a filter text just typed.
    UpdateData(TRUE);
    MostraDettaglio(nItem);
}

// ---- Delete ----

QString DlgArchivioCantieri::DocumentiCheUsano(const QString& strID)
{
    // Returns the reasons that hold a deletion back, or empty text when there are none. A check
    // that fails also returns text, so it cannot be mistaken for a site nobody uses.
    const QString id = SqlId(strID);
    auto fallito = [](const QString& cosa) {
        return QStringLiteral("Controllo non riuscito (%1): il cantiere non \u00E8 stato cancellato.\n").arg(cosa);
    };
    QString s;
    // Site 1 keeps the stock of every line that names no site.
    if (id == QLatin1String("1"))
        s += QStringLiteral("\tMagazzino delle righe senza cantiere: non si pu\u00F2 cancellare;\n");
    const DbRow stock = DbReadRow(theApp.m_pDB,
                                  QStringLiteral("SELECT Sum(QGIACE) AS SG, Count(*) AS N FROM MAGAZZINIC WHERE IDCANT = ") +
                                      id + QStringLiteral(" AND (QINIZ<>0 OR QCARICO<>0 OR QSCARICO<>0 OR QGIACE<>0)"),
                                  {QStringLiteral("SG"), QStringLiteral("N")});
    // A Sum and Count without grouping gives one row even when nothing matches, so any other
    // status is a failed read.
    if (stock.status != DbRow::Found) return fallito(QStringLiteral("Magazzino"));
    // The rows are counted apart from the sum because quantities can cancel out: stocks of 5 and
    // -5 sum to 0 but N is 2, and the second message is used. A sum of 12 gives the first.
    if (StrToInt(stock.values.at(1)) > 0) {
        if (Numero(stock.values.at(0)) != 0)
            s += QStringLiteral("Ci sono %1 articoli in giacenza\n").arg(stock.values.at(0));
        else
            s += QStringLiteral("\tRighe di magazzino con quantit\u00E0: %1;\n").arg(stock.values.at(1));
    }
    for (const Titolare& t : kTitolari) {
        const DbRow row = DbReadRow(theApp.m_pDB, QString::fromLatin1(t.sql).arg(id), {QStringLiteral("N")});
        // Stops at the first count that fails, but keeps the uses found so far in the text.
        if (row.status != DbRow::Found) return s + fallito(QString::fromLatin1(t.etichetta));
        // A holder with no rows is passed over, so that the message lists only what has to be
        // dealt with.
        if (StrToInt(row.values.at(0)) > 0)
            s += QStringLiteral("\t%1: %2;\n").arg(QString::fromLatin1(t.etichetta), row.values.at(0));
    }
    return s;
}

QString DlgArchivioCantieri::TestoNonCancellabile(const QString& strID, const QString& strUsi)
{
    Q_UNUSED(strID);
    // Concatenated: a name may hold a '%'.
    return QStringLiteral("Impossibile cancellare il Cantiere(") + NomeRiga(RigaCorrente()) +
           QStringLiteral(") \n\n") + strUsi;
}

QString DlgArchivioCantieri::TestoConfermaElimina(const QString& strID, const QString& strNome)
{
    return QStringLiteral("Sei sicuro di voler cancellare il Cantiere:\n\n ") + strID + QLatin1Char(' ') + strNome;
}

QString DlgArchivioCantieri::SqlElimina(const QString& strID)
{
    // Removes the record of the site alone; its photos go in DopoElimina.
    return QStringLiteral("DELETE FROM CANTIERI WHERE ID = ") + SqlId(strID);
}

void DlgArchivioCantieri::DopoElimina(const QString& strID, int nItem)
{
    m_cartelle.EliminaFoto(strID);
    // Moves the panel to the row above: after row 5 it shows row 4. After row 0 there is none
    // above, so it stays at 0.
    MostraDettaglio(nItem > 0 ? nItem - 1 : 0);
}

// ---- The site's other windows ----

void DlgArchivioCantieri::OnBnClickedMagazzino()
{
    const int n = RigaCorrente();
    const QS_ListCtrl* l = Lista();
    DlgMagazzino dlg(this);
    dlg.m_strIDCantiere = l->GetItemText(n, ColId);
    dlg.m_strCantiere = l->GetItemText(n, ColNome);
    // Both texts go in through one arg call, which replaces the markers in a single pass: a "%2"
    // inside an address is not taken for a marker.
    dlg.m_strIndirizzo =
        QStringLiteral(" %1 >> %2").arg(l->GetItemText(n, ColIndirizzo), l->GetItemText(n, ColCitta));
    dlg.m_strTitolo = QStringLiteral("<<%1>>").arg(l->GetItemText(n, ColNome));
    dlg.DoModal();
}

void DlgArchivioCantieri::OnBnClickedSAL()
{
    const int n = RigaCorrente();
    QS_ListCtrl* l = Lista();
    auto col = [&](int c) { return l->GetItemText(n, c); };
    // Without a current row there is no identity to hand to the statement window.
    if (col(ColId).isEmpty()) {
        AfxMessageBox(QStringLiteral("Selezionare prima un cantiere nella lista sottostante"));
        return;
    }
    DlgSAL dlg(this);
    // The six values go in through one arg call, so a '%' in the site's name cannot shift the ones
    // after it.
    dlg.m_strTitolo = QStringLiteral(" %1 >> Cantiere: %2/%3 -%4 -%5 >> Apertura Cantiere: %6")
                          .arg(COleDateTime::GetCurrentTime().Format(QStringLiteral("%d/%m/%y")), col(ColId),
                               col(ColNome), col(ColIndirizzo), col(ColCitta), col(ColInizio));
    dlg.m_strIDCantiere = col(ColId);
    dlg.m_strDataInizio = col(ColInizio);
    dlg.m_strDataFine = col(ColFine);
    dlg.DoModal();
    // The row as a fill shows it, with whatever the statement changed (its extra discount too).
    CalcolaImporti(n, col(ColId), QString());
    // Follows CalcolaImporti, which got an empty discount and so read it anew; only then do the
    // cells hold the figures to add up.
    AggiornaTotali();
}

void DlgArchivioCantieri::OnBnClickedDdtAcq()
{
    const int n = RigaCorrente();
    // Opened through the shared table of windows, so this code needs no header of the purchase
    // notes; the identity and the name of the site come from the current row.
    TabellaAperture().ddtAcquistoDelCantiere(this, Lista()->GetItemText(n, ColId), Lista()->GetItemText(n, ColNome),
                                             QString());
}

// ---- Closing and keys ----

void DlgArchivioCantieri::OnOK()
{
    // Read before saving, so that a filter text typed a moment ago is saved even if its timer has
    // not fired yet.
    UpdateData(TRUE);
    SalvaFiltri();
    EndDialog(IDOK);
}

void DlgArchivioCantieri::OnCancel()
{
    UpdateData(TRUE);
    // Cancelling gives up the choice, not the filters: they are saved as on OK and only the
    // dialog's result differs.
    SalvaFiltri();
    EndDialog(IDCANCEL);
}

// Handles its own keys before the base class sees them; TRUE means the message is used up and goes
// no further.
BOOL DlgArchivioCantieri::PreTranslateMessage(MSG* pMsg)
{
    if (IsTasto(pMsg, VK_F10)) {
        // F10 ends the window without saving the filters.
        CDialog::OnOK();
        return TRUE;
    }
    if (IsTasto(pMsg, VK_ESCAPE)) {
        // Goes through the override, so Esc saves the filters, unlike F10 above.
        OnCancel();
        return TRUE;
    }
    // F12 stands for the system's Print Screen key, which Linux lets no program press.
    if (IsTasto(pMsg, VK_F12)) return TRUE;
    return ArchivioBase::PreTranslateMessage(pMsg);
}
