/*
 * Shows one site's progress statement: progress rows and estimate lines share one list, advances
 * and invoices another, with the site's discount and figures around them. The constructor builds
 * the form and wires the handlers; OnInitDialog loads the payments and starts a timer, and OnTimer
 * then loads the statement rows, the costs and the totals. The button handlers work on a list's
 * current row, let an editor or the database make the change, bring the grid up to date and
 * recalculate the totals before the profit. What kind a row is comes from its cells: the closing
 * date column holds an estimate's id for an estimate line, and the payments' ID column holds a
 * negative mark for an invoice. Box texts and members are exchanged as a whole, so typed text has
 * to be read before the boxes are written again.
 */
#include "DlgSAL.h"

#include "DlgSAL_el.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_EditNum.h"
#include "QS_Func/QS_ImageSt.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_ScrollHelper.h"
#include "QS_Func/QS_Stampa.h"
#include "app/DbUtil.h"
#include "app/Incassi.h"
#include "app/EspressioniSAL.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "app/NumeroCasella.h"
#include "app/Utility.h"
#include "catalogue/CartelleFoto.h"
#include "forms/Aperture.h"
#include "forms/ArchivioBase.h"
#include "forms/DlgMesage.h"
#include "forms/EditorBase.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCursor>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace {

// Identifies the one-shot timer that OnInitDialog starts and OnTimer stops before it loads the
// statement.
constexpr UINT_PTR kTimerCarica = 1;
// The shortest length of m_aSelezione, whose unused pairs stay {-1, -1}. With 3 selected rows OnOK
// still makes 100 pairs and fills 3; with 150 it makes 150.
constexpr int kSelezioniMinime = 100;
const QString kDidascalia = QStringLiteral("Zelmor - SAL");

struct ColonnaLista
{
    // UTF-8 text: CreaColonne decodes it with fromUtf8, which headings such as "Q.tà%" need.
    const char* titolo;
    int nLarghezza;
    int nAllinea;
    int nFormato; // -2: text
};

// The entries stand in the order of the column enum, because CaricaSAL inserts its texts by
// position; a column added here needs its place in both row lists there. Columns of width 0 are
// hidden but still used: the ID, the note, the service or article id and the closing date are read
// back by the handlers.
const ColonnaLista kColonneSAL[DlgSAL::NumColonneSAL] = {
    {"ID", 0, LVCFMT_RIGHT, -2},          {"Data", 70, LVCFMT_RIGHT, -2},
    {"Codice", 100, LVCFMT_LEFT, -2},     {"Descrizione", 300, LVCFMT_LEFT, -2},
    {"Q.tà%", 60, LVCFMT_RIGHT, -1},      {"Prezzo", 0, LVCFMT_RIGHT, 2},
    {"Sconto%", 0, LVCFMT_RIGHT, 0},      {"Totale", 80, LVCFMT_RIGHT, 2},
    {"SAL%", 50, LVCFMT_RIGHT, -2},        {"Saldo SAL", 80, LVCFMT_RIGHT, 2},
    {"Note", 0, LVCFMT_RIGHT, -2},        {"IDServizio", 0, LVCFMT_RIGHT, -2},
    {"Data Chiusura", 0, LVCFMT_RIGHT, -2}, {"Costo", 80, LVCFMT_RIGHT, 20},
    {"Ordinamento", 50, LVCFMT_RIGHT, -2}};

// Same rule of order as above, for CaricaPagamenti. "Rif." holds the reference of a payment but
// the invoice's id on an invoice row, and the hidden ID holds -1 or -2 there.
const ColonnaLista kColonnePag[DlgSAL::NumColonnePag] = {
    {"ID", 0, LVCFMT_RIGHT, -2},         {"Descrizione", 370, LVCFMT_LEFT, -2},
    {"Data", 70, LVCFMT_RIGHT, -2},      {"Importo", 100, LVCFMT_RIGHT, 2},
    {"Rif.", 150, LVCFMT_RIGHT, -2},     {"IVA", 100, LVCFMT_RIGHT, -2},
    {"Pag Fattura", 100, LVCFMT_RIGHT, -2}};

// The figure edits in their boxes: id and caption.
struct Figura
{
    // The id of the box; its caption gets this number plus 2000 in CreaModulo, so ids 2000 apart
    // must stay free.
    int nID;
    const char* caption;
};

// A progress row's percentage as the list shows it, a whole number; an estimate's article row
// has none, so its cell stays empty (the column is a text column for that).
QString PercentualeSal(const QString& s)
{
    return QString::number(StrToInt(s));
}

// The list's 10-point "System" font.
void FontLista(QS_ListCtrl* l)
{
    QFont font(QStringLiteral("System"));
    font.setPointSize(10);
    l->setFont(font);
}

// The site's identity as the statements take it; false after the warning box (no valid site).
bool SitoInSql(const QString& strID, QString& strSql)
{
    try {
        // When SqlId throws, the assignment does not happen and strSql keeps what the caller put
        // in it, so callers must stop on false.
        strSql = SqlId(strID);
        return true;
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
        return false;
    }
}

} // namespace

// The statement's "today" is the archives' one: the program's clock, so that a test that sets
// it sets it for every window at once.
void DlgSAL::ImpostaOggi(const QDate& data)
{
    ArchivioBase::ImpostaOggi(data);
}

QDate DlgSAL::Oggi()
{
    return ArchivioBase::Oggi();
}

// The selection starts with unused pairs, so a caller that reads it without an OK finds {-1, -1}.
// CreaModulo has to run before the scroll helper is attached and before a handler can fire, since
// it creates the lists and labels that the handlers use through members.
DlgSAL::DlgSAL(QWidget* pParent)
    : CDialog(pParent), m_aSelezione(kSelezioniMinime, {-1, -1}), m_pScroll(std::make_unique<QS_ScrollHelper>()),
      m_pStampa(std::make_unique<QS_Stampa>())
{
    SetWindowText(QStringLiteral("SAL"));
    m_strHelpTopic = QStringLiteral("HIDD_DLG_SAL.htm");
    CreaModulo();
    m_pScroll->AttachWnd(this);
    m_pScroll->SetDisplaySize(0, 708);
    // The dialog is the print engine's message target; the page message it answers is mapped to
    // OnStampaPagina below.
    m_pStampa->SetParentWindow(static_cast<MessageTarget*>(this));

    MapClicked(IDC_NUOVO, &DlgSAL::OnBnClickedNuovo);
    MapClicked(IDC_MODIFICA, &DlgSAL::OnBnClickedModifica);
    MapClicked(IDC_DUPLICA, &DlgSAL::OnBnClickedDuplica);
    MapClicked(IDC_ELIMINA, &DlgSAL::OnBnClickedElimina);
    MapClicked(IDC_PREVENTIVO, &DlgSAL::OnBnClickedPreventivo);
    MapClicked(IDC_SU, &DlgSAL::OnBnClickedSu);
    MapClicked(IDC_GIU, &DlgSAL::OnBnClickedGiu);
    MapClicked(IDC_PAG_NUOVO, &DlgSAL::OnBnClickedPagNuovo);
    MapClicked(IDC_PAG_DUPLICA, &DlgSAL::OnBnClickedPagDuplica);
    MapClicked(IDC_PAG_MODIFICA, &DlgSAL::OnBnClickedPagModifica);
    MapClicked(IDC_PAG_ELIMINA, &DlgSAL::OnBnClickedPagElimina);
    MapClicked(IDC_NUOVA_FATTURA, &DlgSAL::OnBnClickedNuovaFattura);
    MapClicked(IDC_STAMPA, &DlgSAL::OnBnClickedStampa);
    MapClicked(IDC_ANTEPRIMA, &DlgSAL::OnBnClickedAnteprima);
    MapClicked(IDC_MAIL, &DlgSAL::OnBnClickedMail);
    MapClicked(IDC_STAMPA_R, &DlgSAL::OnBnClickedStampaR);
    // The member must take the new tick before it is used: it decides whether the box for the
    // materials not purchased is enabled, and CalcolaUtile runs on the updated options.
    MapClicked(IDC_UTILE_MAG, [this] {
        UpdateData(TRUE);
        GetDlgItem(IDC_COSTI_NA)->setEnabled(m_bUtileConCostiMagazzino != 0);
        CalcolaUtile();
    });
    MapClicked(IDC_COSTI_NA, [this] {
        UpdateData(TRUE);
        CalcolaUtile();
    });
    // Nothing is recalculated here: the option concerns the printout, and OnOK stores it with the
    // site.
    MapClicked(IDC_STAMPA_DETT, [this] { UpdateData(TRUE); });
    // Leaving the box reads the discount at once, so the profit follows it. It also protects the
    // typed text: a click on a list row ends in MostraFoto, which writes the boxes again from the
    // members.
    MapCommand(IDC_SCONTOU, EN_KILLFOCUS, [this] {
        UpdateData(TRUE);
        CalcolaUtile();
    });
    MapMessage(WM_QS_PRINTPAGE, &DlgSAL::OnStampaPagina);

    // An index outside the rows is accepted as the current one: MostraFoto then empties the note
    // and the date and shows the placeholder picture.
    MapNotify(IDC_LISTA_SAL, NM_CLICK, [this](NMHDR* h, LRESULT* r) {
        m_pListaSAL->m_nCurItem = reinterpret_cast<NMITEMACTIVATE*>(h)->iItem;
        m_pListaSAL->viewport()->update();
        MostraFoto(m_pListaSAL->m_nCurItem);
        *r = 0;
    });
    // A key that moves the highlight: the photo of the row it reached, as after a click.
    MapNotify(IDC_LISTA_SAL, LVN_ITEMCHANGED, [this](NMHDR*, LRESULT* r) {
        MostraFoto(m_pListaSAL->m_nCurItem);
        *r = 0;
    });
    // The result is set before the handler is called, because the handler runs a modal editor and
    // comes back only when that is closed.
    MapNotify(IDC_LISTA_SAL, NM_DBLCLK, [this](NMHDR*, LRESULT* r) {
        *r = 0;
        OnBnClickedModifica();
    });
    MapNotify(IDC_LISTA_PAG, NM_CLICK, [this](NMHDR* h, LRESULT* r) {
        m_pListaPag->m_nCurItem = reinterpret_cast<NMITEMACTIVATE*>(h)->iItem;
        m_pListaPag->viewport()->update();
        *r = 0;
    });
    MapNotify(IDC_LISTA_PAG, NM_DBLCLK, [this](NMHDR*, LRESULT* r) {
        *r = 0;
        OnBnClickedPagModifica();
    });
}

// The helper is detached while the window still exists; the unique_ptr members, the helper among
// them, are destroyed after this body.
DlgSAL::~DlgSAL()
{
    m_pScroll->DetachWnd();
}

// ---- Form ----

void DlgSAL::CreaModulo()
{
    // Builds the controls from top to bottom and gives them the ids by which DoDataExchange and
    // OnInitDialog find them. Those used often are also kept as member pointers. Colours, icons,
    // read-only states and list columns are not set here but in OnInitDialog.
    QVBoxLayout* root = RootLayout();
    root->setSpacing(4);
    Place(root, new QS_Label, IDC_BANDA)->setFixedHeight(6);

    QHBoxLayout* alto = NewRow();
    QVBoxLayout* sinistra = new QVBoxLayout;
    alto->addLayout(sinistra, 1);

    // Progress rows and estimate articles.
    QGridLayout* gSal = AddGroup(sinistra, 1200, QStringLiteral("Servizi/Articoli Preventivi"));
    m_pListaSAL = Place(gSal, 0, 0, new QS_ListCtrl, IDC_LISTA_SAL, QString(), 1, 1);
    m_pListaSAL->setMinimumHeight(250);
    QHBoxLayout* bSal = new QHBoxLayout;
    gSal->addLayout(bSal, 1, 0);
    Place(bSal, new QS_Button, IDC_NUOVO, QStringLiteral("&Nuovo"));
    Place(bSal, new QS_Button, IDC_DUPLICA, QStringLiteral("&Duplica"));
    Place(bSal, new QS_Button, IDC_MODIFICA, QStringLiteral("&Modifica"));
    Place(bSal, new QS_Button, IDC_ELIMINA, QStringLiteral("&Elimina"));
    Place(bSal, new QS_Button, IDC_PREVENTIVO, QStringLiteral("&Preventivo"));
    bSal->addStretch();
    Place(bSal, new QS_Button, IDC_SU, QStringLiteral("&Su"));
    Place(bSal, new QS_Button, IDC_GIU, QStringLiteral("&Giu"));
    Place(bSal, new QS_Button, IDC_STAMPA_R, QStringLiteral("Stampa R"));

    // Advances and invoices.
    QGridLayout* gPag = AddGroup(sinistra, 1201, QStringLiteral("Pagamenti/Fatture"));
    m_pListaPag = Place(gPag, 0, 0, new QS_ListCtrl, IDC_LISTA_PAG, QString(), 1, 1);
    m_pListaPag->setMinimumHeight(120);
    QHBoxLayout* bPag = new QHBoxLayout;
    gPag->addLayout(bPag, 1, 0);
    Place(bPag, new QS_Button, IDC_PAG_NUOVO, QStringLiteral("Nuovo"));
    Place(bPag, new QS_Button, IDC_PAG_DUPLICA, QStringLiteral("Duplica"));
    Place(bPag, new QS_Button, IDC_PAG_MODIFICA, QStringLiteral("Modifica"));
    Place(bPag, new QS_Button, IDC_PAG_ELIMINA, QStringLiteral("Elimina"));
    bPag->addStretch();
    Place(bPag, new QS_Button, IDC_NUOVA_FATTURA, QStringLiteral("Nuova &Fattura"));

    // The row shown: photo, link, notes; the site's options.
    QVBoxLayout* destra = new QVBoxLayout;
    alto->addLayout(destra, 0);
    m_pFoto = Place(destra, new QS_ImageSt, IDC_FOTO);
    m_pFoto->setFixedSize(300, 190);
    m_lblFoto = Place(destra, new QS_Label, IDC_LINK_FOTO, QStringLiteral("Visualizza Foto"));
    m_lblFoto->setAlignment(Qt::AlignCenter);
    QGridLayout* gNote = AddGroup(destra, 1202, QStringLiteral("Note"));
    // The cast holds as long as CtrlKind::MultiEdit makes a QPlainTextEdit; a different kind here
    // needs a different cast.
    auto* note = static_cast<QPlainTextEdit*>(AddControl(gNote, 0, 0, IDC_NOTE, CtrlKind::MultiEdit));
    note->setFixedHeight(70);
    QGridLayout* gOpz = NewGrid(destra);
    AddControl(gOpz, 0, 0, 1203, CtrlKind::Static, QStringLiteral("Data apertura Cantiere:"));
    AddControl(gOpz, 0, 1, IDC_DATA_INIZIO, CtrlKind::Edit);
    AddControl(gOpz, 1, 0, 1204, CtrlKind::Static, QStringLiteral("Sconto ulteriore:"));
    // The site's extra discount is money: shown at the cent, bounded as every amount box.
    auto* sconto = Place(gOpz, 1, 1, new QS_EditNum, IDC_SCONTOU);
    sconto->SetTipo(TipoNumero::Importo);
    AddControl(gOpz, 2, 0, IDC_STAMPA_DETT, CtrlKind::CheckBox, QStringLiteral("Stampa Dettagliata"), 1, 2);
    AddControl(gOpz, 3, 0, IDC_UTILE_MAG, CtrlKind::CheckBox, QStringLiteral("Utile con costi magazzino"), 1, 2);
    AddControl(gOpz, 4, 0, IDC_COSTI_NA, CtrlKind::CheckBox, QStringLiteral("Costi Mat. NA"), 1, 2);
    destra->addStretch();

    // The figures.
    QHBoxLayout* figure = NewRow();
    // Builds one group of figures, a caption in column 0 and its box in column 1 on the same grid
    // row. The stretch goes to the row after the last figure, so the boxes stay packed at the top:
    // five figures fill rows 0 to 4 and row 5 takes the spare height.
    const auto gruppo = [&](int nID, const QString& titolo, std::initializer_list<Figura> campi) {
        QGridLayout* g = AddGroup(figure, nID, titolo);
        int r = 0;
        for (const Figura& f : campi) {
            AddControl(g, r, 0, f.nID + 2000, CtrlKind::Static, QString::fromUtf8(f.caption));
            auto* e = Place(g, r, 1, new QS_EditNum, f.nID);
            e->setMinimumWidth(90);
            e->setAlignment(Qt::AlignRight);
            ++r;
        }
        g->setRowStretch(r, 1);
        return g;
    };
    gruppo(1205, QStringLiteral("SAL"),
           {{IDC_TOTALE, "Totale:"},
            {IDC_FATTO, "Fatto:"},
            {IDC_COSTO_MO_OGGI, "Costo mano d'opera oggi:"},
            {IDC_COSTO_MO, "Costo mano d'opera:"},
            {IDC_COSTO_MAT, "Costo matteriale:"}});
    gruppo(1206, QStringLiteral("Costi"),
           {{IDC_COSTO_GIACENZA, "Costo giacenza Mag:"},
            {IDC_MAGAZZINO, "Magazzino totale:"},
            {IDC_DDT_VENDITA, "DDT venditta da mag.:"},
            {IDC_MAT_NA, "Matteriale non acquistato:"},
            {IDC_SERVIZI_FATT, "Servizi Fatturati:"}});
    gruppo(1207, QStringLiteral("Pagamenti"),
           {{IDC_FATTURATO, "Fatturato:"},
            {IDC_FATTURE_IVA, "Fatture+IVA:"},
            {IDC_PAG_FATT, "Pag. Fatt.:"},
            {IDC_PAG_CANT, "Pag. Cant.:"},
            {IDC_TOTALE_PAG, "Totale Pag.:"}});

    QVBoxLayout* utili = new QVBoxLayout;
    figure->addLayout(utili);
    QGridLayout* gUtili = AddGroup(utili, 1208, QStringLiteral("Utili Cantieri"));
    AddControl(gUtili, 0, 0, 1209, CtrlKind::Static, QStringLiteral("Oggi:"));
    m_lblUtileOggi = Place(gUtili, 0, 1, new QS_Label, IDC_UTILE_OGGI);
    AddControl(gUtili, 1, 0, 1210, CtrlKind::Static, QStringLiteral("Fine lavori:"));
    m_lblUtileFine = Place(gUtili, 1, 1, new QS_Label, IDC_UTILE_FINE);
    QGridLayout* gPrendere = AddGroup(utili, 1211, QStringLiteral("Da prendere (SAL oggi)"));
    m_lblDaPrendere = Place(gPrendere, 0, 0, new QS_Label, IDC_DA_PRENDERE_LBL, QString(), 1, 2);
    AddControl(gPrendere, 1, 0, 1212, CtrlKind::Static, QStringLiteral("Cantiere:"));
    Place(gPrendere, 1, 1, new QS_EditNum, IDC_DA_PRENDERE_CANT)->setAlignment(Qt::AlignRight);
    AddControl(gPrendere, 2, 0, 1213, CtrlKind::Static, QStringLiteral("Fatture:"));
    Place(gPrendere, 2, 1, new QS_EditNum, IDC_DA_PRENDERE_FATT)->setAlignment(Qt::AlignRight);
    // Hidden, but it must exist: DoDataExchange exchanges m_strDaPrendere with this id as with the
    // visible boxes.
    Place(gPrendere, 3, 0, new QS_EditNum, IDC_DA_PRENDERE)->setVisible(false);
    for (QS_Label* l : {m_lblUtileOggi, m_lblUtileFine, m_lblDaPrendere}) {
        l->setMinimumWidth(150);
        l->setAlignment(Qt::AlignCenter);
    }

    // Footer: the row's date, the print engine, the buttons.
    QHBoxLayout* basso = NewRow();
    m_lblDataRiga = Place(basso, new QS_Label, IDC_DATA_RIGA);
    m_lblDataRiga->setMinimumWidth(120);
    Place(basso, new QLabel, IDC_STAMPA_CTRL, QStringLiteral("ControlloStampa"))->setVisible(false);
    basso->addStretch();
    Place(basso, new QS_Button, IDC_STAMPA, QStringLiteral("Stampa"));
    Place(basso, new QS_Button, IDC_ANTEPRIMA, QStringLiteral("Anteprima"));
    Place(basso, new QS_Button, IDC_MAIL, QStringLiteral("Mail"));
    Place(basso, new QS_Button, ID_HELP, QStringLiteral("Aiuto"));
    Place(basso, new QS_Button, IDCANCEL, QStringLiteral("Annulla"));
    Place(basso, new QS_Button, IDOK, QStringLiteral("OK"));
    resize(1240, 760);
}

// Runs once from OnInitDialog, ahead of the first load, since rows are inserted by column
// position. The columns are read-only because changes go through the editors, which also store
// them.
void DlgSAL::CreaColonne()
{
    const auto crea = [](QS_ListCtrl* l, const ColonnaLista* colonne, int n) {
        for (int c = 0; c < n; ++c) {
            l->InsertColumn(c, QString::fromUtf8(colonne[c].titolo), colonne[c].nAllinea, colonne[c].nLarghezza, -1);
            l->SetColumnReadOnly(c, true);
            // The mark -2 is kept away from the list: a text column gets no number format, so
            // dates, codes and the empty SAL% of an estimate line are shown as they are.
            if (colonne[c].nFormato != -2) l->SetColumnFormat(c, colonne[c].nFormato);
        }
        l->SetGridLines(TRUE);
        l->SetFullRowSelect(TRUE);
    };
    crea(m_pListaSAL, kColonneSAL, NumColonneSAL);
    crea(m_pListaPag, kColonnePag, NumColonnePag);
}

// One table serves both directions, calculated figures included. A member changed in code must
// therefore be written out before the next UpdateData(TRUE), or the older text of its box replaces
// it; in the same way, text just typed is lost if the boxes are written before it has been read.
void DlgSAL::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NOTE, m_strNote);
    DDX_Text(pDX, IDC_DATA_INIZIO, m_strDataInizio);
    DDX_Text(pDX, IDC_SCONTOU, m_strScontoU);
    DDX_Check(pDX, IDC_STAMPA_DETT, m_bStampaDettagliata);
    DDX_Check(pDX, IDC_UTILE_MAG, m_bUtileConCostiMagazzino);
    DDX_Check(pDX, IDC_COSTI_NA, m_bCostiMatNA);
    DDX_Text(pDX, IDC_TOTALE, m_strTotale);
    DDX_Text(pDX, IDC_FATTO, m_strFatto);
    DDX_Text(pDX, IDC_COSTO_MO_OGGI, m_strCostoMOOggi);
    DDX_Text(pDX, IDC_COSTO_MO, m_strCostoMO);
    DDX_Text(pDX, IDC_COSTO_MAT, m_strCostoMateriale);
    DDX_Text(pDX, IDC_COSTO_GIACENZA, m_strCostoGiacenza);
    DDX_Text(pDX, IDC_MAGAZZINO, m_strMagazzinoTotale);
    DDX_Text(pDX, IDC_DDT_VENDITA, m_strDDTVendita);
    DDX_Text(pDX, IDC_MAT_NA, m_strMaterialeNA);
    DDX_Text(pDX, IDC_SERVIZI_FATT, m_strServiziFatturati);
    DDX_Text(pDX, IDC_FATTURATO, m_strFatturato);
    DDX_Text(pDX, IDC_FATTURE_IVA, m_strFattureIva);
    DDX_Text(pDX, IDC_PAG_FATT, m_strPagFatture);
    DDX_Text(pDX, IDC_PAG_CANT, m_strPagCantiere);
    DDX_Text(pDX, IDC_TOTALE_PAG, m_strTotalePag);
    DDX_Text(pDX, IDC_DA_PRENDERE_CANT, m_strDaPrendereCantiere);
    DDX_Text(pDX, IDC_DA_PRENDERE_FATT, m_strDaPrendereFatture);
    DDX_Text(pDX, IDC_DA_PRENDERE, m_strDaPrendere);
}

void DlgSAL::ScriviControlli()
{
    // The guard lives until the end of the method and so covers the whole write. Code that fills
    // the boxes should come through here rather than call UpdateData(FALSE) by itself.
    ScritturaControlli guard(*this);
    UpdateData(FALSE);
}

// Prepares the window and loads the payments, but leaves the statement rows and all the totals to
// OnTimer, which runs after this method has returned. The figures written here are therefore still
// the initial ones.
BOOL DlgSAL::OnInitDialog()
{
    {
        // The block ends the guard as soon as the base class has done its first exchange; the rest
        // of the method runs without it.
        ScritturaControlli guard(*this);
        CDialog::OnInitDialog();
    }
    // Both roots end with a slash because MostraFoto appends to them directly: the first gives the
    // placeholder picture, the second the folder of an estimate line's article.
    m_strRadiceCantieri = GetProgramFolder() + QStringLiteral("Imm/Cantieri/");
    m_strRadiceArticoli = GetProgramFolder() + QStringLiteral("Imm/Articoli/");
    m_pFoto->Init();

    // The note is a multi-line edit and the figures are line edits, so both casts are tried and
    // the one that does not fit gives null. The discount box is left out of the list because the
    // user types into it.
    for (int id : {IDC_NOTE, IDC_TOTALE, IDC_FATTO, IDC_COSTO_MO, IDC_TOTALE_PAG, IDC_COSTO_MAT, IDC_DDT_VENDITA,
                   IDC_MAGAZZINO, IDC_COSTO_MO_OGGI, IDC_MAT_NA, IDC_SERVIZI_FATT, IDC_DA_PRENDERE_FATT,
                   IDC_DA_PRENDERE_CANT, IDC_FATTURATO, IDC_FATTURE_IVA, IDC_PAG_FATT, IDC_PAG_CANT}) {
        if (auto* e = qobject_cast<QLineEdit*>(GetDlgItem(id))) e->setReadOnly(true);
        if (auto* e = qobject_cast<QPlainTextEdit*>(GetDlgItem(id))) e->setReadOnly(true);
    }
    if (m_strTitolo.isEmpty()) m_strTitolo = QStringLiteral("Archivio SAL");

    // Static because the label is given the cursor's address; a local one would be gone when this
    // method returns.
    static const QCursor mano(Qt::PointingHandCursor);
    m_lblFoto->SetBkColor(RGB(176, 236, 240)).SetFontBold(TRUE).SetLinkCursor(&mano);
    GetDlgItemAs<QS_Label>(IDC_BANDA)->SetBkColor(RGB(176, 236, 240));
    for (QS_Label* l : {m_lblUtileOggi, m_lblUtileFine, m_lblDaPrendere}) {
        l->SetFontSize(15).SetFontBold(TRUE).SetBkColor(RGB(0, 0, 255));
        // Tall enough for the large figures, which the layout would otherwise clip.
        QFont f = l->font();
        f.setPointSize(15);
        f.setBold(true);
        l->setMinimumHeight(QFontMetrics(f).height() + 4);
    }
    for (auto [nID, nPreset, nIcona] :
         std::initializer_list<std::tuple<int, int, int>>{{IDC_NUOVO, 1, 203},
                                                          {IDC_DUPLICA, 1, 202},
                                                          {IDC_MODIFICA, 1, 208},
                                                          {IDC_ELIMINA, 1, 209},
                                                          {IDC_PREVENTIVO, 1, 217},
                                                          {IDOK, 0, 160},
                                                          {IDCANCEL, 0, 132},
                                                          {ID_HELP, 0, 174},
                                                          {IDC_STAMPA, 1, 134},
                                                          {IDC_ANTEPRIMA, 0, 241},
                                                          {IDC_MAIL, 0, 153}})
        ImpostaBottone(GetDlgItem(nID), nPreset, nIcona);

    CreaColonne();
    // Without a timer the message appears and the statement rows are not loaded at opening, since
    // OnTimer is what calls CaricaSAL then.
    if (SetTimer(kTimerCarica, 10) == 0)
        MessageBox(QStringLiteral("Errore nel settare il timer"), kDidascalia, MB_OK | MB_ICONERROR);
    // The payment rows are listed now, but their totals come with CalcolaTotaliPagamenti in
    // OnTimer.
    CaricaPagamenti();
    FontLista(m_pListaSAL);
    FontLista(m_pListaPag);

    ScriviControlli();
    ImpostaCornice(this);
    ImpostaTooltip(
        this,
        {{IDC_STAMPA, QStringLiteral("Stampa con scelta (Stamp + Shift)\nStampa predefinita (Stamp + Shift + Ctrl)")},
         {IDC_ANTEPRIMA, QStringLiteral("Anteprima di Stampa \n(Stamp)")},
         {IDC_SU, QStringLiteral("Sposta la riga selezionata più SU di una posizione.\n(Ctrl + Frecia SU)")},
         {IDC_GIU, QStringLiteral("Sposta la riga selezionata più GIU di una posizione.\n(Ctrl + Frecia GIU)")},
         {IDC_MAIL, QStringLiteral("Invia SAL via Mail\n(Ctrl + Stamp)")},
         {IDC_COSTO_GIACENZA,
          QStringLiteral("Somma di tutti i materiali presenti nel magazzino \nUsando il prezzo oggi(lista articoli)")},
         {IDC_MAGAZZINO, QStringLiteral("L'importo dei matteriali entrati nel Cantiere senza considerare le "
                                        "uscite\nDDTAcantiere + FattureAcquisto + ArticoliIniziali.")},
         {IDC_DDT_VENDITA, QStringLiteral("L'importo dei ddt vendita dal cantiere.")},
         {IDC_MAT_NA, QStringLiteral("L'importo dei materiali preventivati ma non acquistati dai fornitori(o "
                                     "presenti nel magazzino del cantiere inizialmente).")},
         {IDC_SERVIZI_FATT, QStringLiteral("L'importo dei servizii fatturati per il cantiere.")},
         {IDC_COSTI_NA, QStringLiteral("Considerare o no l'importo dei materiali non acquistati.")}});

    SetWindowText(QStringLiteral("SAL - ") + m_strTitolo);
    // The same rule as in the handler of the warehouse costs tick, applied here to the value the
    // dialog opens with.
    GetDlgItem(IDC_COSTI_NA)->setEnabled(m_bUtileConCostiMagazzino != 0);

    m_nSelezionati = 0;
    // The client is reached through the site, so its id has to be read before its name. A new
    // estimate or a new invoice opened from this window is preset with these four values.
    m_strCantiere = theApp.DBGetCantiereNome(m_strIDCantiere);
    m_strIDCliente = theApp.DBGetClienteIdDaCantiere(m_strIDCantiere);
    m_strCliente = theApp.DBGetClienteNome(m_strIDCliente);
    // Set when the opener wants rows to be chosen: several can then be selected, and OnOK hands
    // them back in m_aSelezione.
    if (m_nSeleziona == 1) m_pListaSAL->m_bSelezioneMultipla = 1;
    return TRUE;
}

// The deferred first load. The rows come before their totals, and the discount and print option
// read by CaricaSAL reach the boxes through ScriviControlli before the profit is calculated.
void DlgSAL::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTimerCarica) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // Stopped before the work starts: a database warning shown during the load runs its own event
    // loop, in which a 10 ms timer would fire again and start a second load.
    KillTimer(kTimerCarica);
    UpdateData(TRUE);
    CaricaSAL();
    CalcolaTotaliSAL();
    CalcolaTotaliPagamenti();
    CaricaCosti();
    ScriviControlli();
    CalcolaUtile();
    // CaricaSAL appends the estimate lines after the progress rows, both by ID; this sort mixes
    // the two kinds by their order number. The first row is selected only afterwards, so that it
    // is the first one in the order shown.
    m_pListaSAL->SortItems(ColOrdinamento, TRUE);
    m_pListaSAL->SelectItem(0, TRUE);
    MostraFoto(m_pListaSAL->m_nCurItem);
}

void DlgSAL::resizeEvent(QResizeEvent* e)
{
    CDialog::resizeEvent(e);
    m_pScroll->OnSize(0, e->size().width(), e->size().height());
}

void DlgSAL::wheelEvent(QWheelEvent* e)
{
    // Qt reports one wheel notch as 120 in angleDelta, the same unit as the Windows wheel message,
    // so the value is passed on unscaled. Accepting the event keeps it from going on to the parent
    // widget.
    m_pScroll->OnMouseWheel(0, short(e->angleDelta().y()), e->position().toPoint());
    e->accept();
}

// ---- Lists ----

void DlgSAL::CaricaSAL()
{
    // Fills the list in two passes, the progress rows and then the type 1 estimate lines, both
    // brought to the same fifteen columns, and finally reads the site's discount and print option.
    // It neither sorts nor selects; the callers do what they need of that.
    QS_ListCtrl* l = m_pListaSAL;
    // Emptied before the identity is checked, so an invalid site leaves an empty list and not the
    // rows of an earlier load.
    l->DeleteAllItems();
    QString strSito;
    if (!SitoInSql(m_strIDCantiere, strSito)) return;
    // The lookups repeat over the rows: each code, date and cost is read once per load.
    QHash<QString, QString> codiciServizi, codiciArticoli, costiArticoli;
    // The lookup runs only for a key not met before, and its result is kept even when empty, so a
    // missing code is not searched again. Forty rows that use three services cost three lookups.
    const auto cached = [](QHash<QString, QString>& cache, const QString& key, auto&& lookup) {
        auto it = cache.constFind(key);
        if (it != cache.constEnd()) return *it;
        const QString v = lookup();
        cache.insert(key, v);
        return v;
    };
    // A row without an order number takes its own ID as its place: ORDINAM 0 with ID 57 gives
    // "57", ORDINAM 12 gives "12". The substitute is only shown; it reaches the database when
    // SpostaRiga exchanges it with a neighbour's number.
    const auto ordinamento = [](const QString& strOrd, const QString& strID) {
        return StrToInt(strOrd) == 0 ? strID : strOrd;
    };

    l->setUpdatesEnabled(false);
    // Turns the repainting on again on all ways out, the early returns and an exception included;
    // otherwise the list would stay frozen after a failed query.
    struct Riattiva
    {
        QS_ListCtrl* l;
        ~Riattiva() { l->setUpdatesEnabled(true); }
    } riattiva{l};

    int n = DbForEachRow(
        theApp.m_pDB,
        QStringLiteral("SELECT ID, DATA, DESCRIZIONE, QUANTITA, PREZZO, SCONTO AS SCONTOS, "
                       ZL_SQL_IMPORTO_RIGA_SAL " AS IMPORTOC, SAL, " ZL_SQL_SALDO_RIGA_SAL " AS SALDOSAL, "
                       "NOTE, IDSER, DATAB, COSTO, ORDINAM FROM SAL WHERE IDCANTIERE = ") +
            strSito + QStringLiteral(" ORDER BY ID"),
        [&](CDaoRecordset& rs) {
            const QString strID = DbField(rs, QStringLiteral("ID"));
            const QString strIDSer = DbField(rs, QStringLiteral("IDSER"));
            QStringList riga;
            riga.reserve(NumColonneSAL);
            // The order of this chain is the column order, fifteen texts from the ID to the order
            // number; a text left out would shift all those after it.
            riga << strID << DbField(rs, QStringLiteral("DATA"))
                 << cached(codiciServizi, strIDSer, [&] { return theApp.DBGetServizioCod(strIDSer); })
                 << DbField(rs, QStringLiteral("DESCRIZIONE")) << DbField(rs, QStringLiteral("QUANTITA"))
                 << DbField(rs, QStringLiteral("PREZZO")) << DbField(rs, QStringLiteral("SCONTOS"))
                 << DbField(rs, QStringLiteral("IMPORTOC")) << PercentualeSal(DbField(rs, QStringLiteral("SAL")))
                 << DbField(rs, QStringLiteral("SALDOSAL")) << DbField(rs, QStringLiteral("NOTE")) << strIDSer
                 << DbField(rs, QStringLiteral("DATAB")) << DbField(rs, QStringLiteral("COSTO"))
                 << ordinamento(DbField(rs, QStringLiteral("ORDINAM")), strID);
            l->InsertItemTexts(l->GetItemCount(), riga);
        });
    // A negative count means that the query failed. The rows already inserted stay, the estimate
    // lines are not read, and the discount and the print option keep their earlier values.
    if (n < 0) return;

    QString strIDPrevUltimo, strDataPrev;
    n = DbForEachRow(
        theApp.m_pDB,
        QStringLiteral("SELECT ID, IDART, IDPREV, QUANTITA, PREZZO, SCONTO, IVA, NOTE, TIPO, "
                       ZL_SQL_IMPORTO_RIGA_SAL " AS IMPORTOC, ORDINAM FROM PREVENTIVIEL WHERE TIPO=1 AND IDCANT=") +
            strSito + QStringLiteral(" ORDER BY ID"),
        [&](CDaoRecordset& rs) {
            const QString strID = DbField(rs, QStringLiteral("ID"));
            const QString strIDArt = DbField(rs, QStringLiteral("IDART"));
            const QString strIDPrev = DbField(rs, QStringLiteral("IDPREV"));
            // Lines of one estimate that follow each other share one date lookup. The null test is
            // needed for the first line: an empty IDPREV would equal the initial strIDPrevUltimo
            // and the date would never be read.
            if (strIDPrev != strIDPrevUltimo || strDataPrev.isNull()) {
                strDataPrev = theApp.DBGetPreventivoData(strIDPrev);
                // Null means "not read yet", so an estimate without a date is turned into an empty
                // text; otherwise its date would be looked up again for each of its lines.
                if (strDataPrev.isNull()) strDataPrev = QStringLiteral("");
                strIDPrevUltimo = strIDPrev;
            }
            const QString strImporto = DbField(rs, QStringLiteral("IMPORTOC"));
            QStringList riga;
            riga.reserve(NumColonneSAL);
            // An estimate line uses the columns in its own way: SAL% is empty, the balance repeats
            // the full amount, the service id is the article's id, the cost is the article's cost,
            // and the closing date holds the estimate's id. RigaPreventivo, MostraFoto and
            // OnBnClickedModifica depend on these places.
            riga << strID << strDataPrev
                 << cached(codiciArticoli, strIDArt, [&] { return theApp.DBGetArticoloCod(strIDArt); })
                 << theApp.DBGetPreventivoElNome(strID) << DbField(rs, QStringLiteral("QUANTITA"))
                 << DbField(rs, QStringLiteral("PREZZO")) << DbField(rs, QStringLiteral("SCONTO")) << strImporto
                 << QString() << strImporto << DbField(rs, QStringLiteral("NOTE")) << strIDArt << strIDPrev
                 << cached(costiArticoli, strIDArt, [&] { return theApp.DBGetArticoloCosto(strIDArt); })
                 << ordinamento(DbField(rs, QStringLiteral("ORDINAM")), strID);
            l->InsertItemTexts(l->GetItemCount(), riga);
        });
    if (n < 0) return;

    DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT SCONTOU, STAMPAD FROM CANTIERI WHERE ID=") + strSito,
                [&](CDaoRecordset& rs) {
                    m_strScontoU = DbField(rs, QStringLiteral("SCONTOU"));
                    m_bStampaDettagliata = VariantToBool(rs.GetFieldValue(QStringLiteral("STAMPAD"))) ? 1 : 0;
                });
}

void DlgSAL::CaricaPagamenti()
{
    // Lists two tables together. A payment keeps its own ID; an invoice gets -1 or -2 in that
    // column and its real ID under "Rif.", which is how the handlers tell them apart and find the
    // invoice again. After a complete load the rows are sorted by description, descending.
    QS_ListCtrl* l = m_pListaPag;
    l->DeleteAllItems();
    QString strSito;
    if (!SitoInSql(m_strIDCantiere, strSito)) return;
    int n = DbForEachRow(
        theApp.m_pDB,
        QStringLiteral("SELECT ID, NOMEAC, DATA, IMPORTO, RIF FROM PAGAMENTI WHERE TIPO=1 AND IDCOL=") + strSito +
            QStringLiteral(" ORDER BY ID"),
        [&](CDaoRecordset& rs) {
            // Five texts only: the VAT and the collected amount, the last two columns, belong to
            // the invoice rows.
            l->InsertItemTexts(l->GetItemCount(),
                               {DbField(rs, QStringLiteral("ID")), DbField(rs, QStringLiteral("NOMEAC")),
                                DbField(rs, QStringLiteral("DATA")), DbField(rs, QStringLiteral("IMPORTO")),
                                DbField(rs, QStringLiteral("RIF"))});
        });
    if (n >= 0) {
        n = DbForEachRow(
            theApp.m_pDB,
            QStringLiteral("SELECT ID, COD, DATA, IMPONIBILE, DATAPG, IVA FROM FATTUREV WHERE IDCANT=") + strSito +
                QStringLiteral(" ORDER BY ID"),
            [&](CDaoRecordset& rs) {
                const QString strID = DbField(rs, QStringLiteral("ID"));
                const QString strPagato = theApp.DBGetFatturaVPagamenti(strID, QStringLiteral("0"));
                // The payment date alone decides between -1 (paid) and -2 (open). The collected
                // sum is shown beside it but has no part in the choice.
                const bool bPagata = !DbField(rs, QStringLiteral("DATAPG")).isEmpty();
                l->InsertItemTexts(
                    l->GetItemCount(),
                    {bPagata ? QStringLiteral("-1") : QStringLiteral("-2"),
                     QStringLiteral("FATTURA (%1) %2")
                         .arg(DbField(rs, QStringLiteral("COD")),
                              QStringLiteral("PAGATO -> ") + FormatNumber(strPagato, 2)),
                     DbField(rs, QStringLiteral("DATA")), DbField(rs, QStringLiteral("IMPONIBILE")), strID,
                     DbField(rs, QStringLiteral("IVA")), strPagato});
            });
    }
    if (n >= 0) l->SortItems(PagDescrizione, FALSE);
    // The credit notes and the withholdings lower what the invoices still have to collect.
    const ContoFattura conto = DBGetCantiereContoFatture(theApp.m_pDB, strSito);
    m_strNoteAccredito = FormatMoney(conto.dAccreditato);
    m_dRitenute = conto.dRitenuta;
    m_dRitenuteAccreditate = conto.dRitenutaAccreditata;
}

bool DlgSAL::RigaPreventivo(int nItem) const
{
    // An estimate line carries its estimate's id here, such as "128", while a progress row has a
    // closing date such as "31/12/24" or nothing. The distinction holds only as long as no plain
    // number is written into this column for a progress row.
    return IsNumber(m_pListaSAL->GetItemText(nItem, ColDataChiusura));
}

QString DlgSAL::CartellaFotoRiga(const QString& strIDRiga) const
{
    // Site 12 and row 57 give "Imm/Cantieri/12/SAL/57/" under the program folder. The closing
    // slash is needed, because MostraFoto appends the file name directly.
    return GetProgramFolder() + QStringLiteral("Imm/Cantieri/") + m_strIDCantiere + QStringLiteral("/SAL/") +
           strIDRiga + QLatin1Char('/');
}

void DlgSAL::MostraFoto(int nItem)
{
    // Shows the note, date and photo of a row and accepts an index outside the list, for which it
    // shows empty texts and the placeholder. It ends by writing all the boxes from the members, so
    // a caller that may have unread typed text must call UpdateData(TRUE) first.
    QS_ListCtrl* l = m_pListaSAL;
    const bool bRiga = nItem >= 0 && nItem < l->GetItemCount();
    m_strNote = bRiga ? l->GetItemText(nItem, ColNote) : QString();
    m_lblDataRiga->SetText(bRiga ? l->GetItemText(nItem, ColData) : QString());
    // Stays -1 when there is no row; like a count of zero, this leads to the placeholder picture
    // and an empty link.
    int n = -1;
    QString strCartella;
    if (bRiga) {
        // An estimate line has no photos of its own, so its article's folder is used, found by the
        // id in the service column; a progress row has a folder under its site.
        strCartella = RigaPreventivo(nItem)
                          ? m_strRadiceArticoli + l->GetItemText(nItem, ColIdServizio) + QLatin1Char('/')
                          : CartellaFotoRiga(l->GetItemText(nItem, ColId));
        n = CountFiles(strCartella, QString());
    }
    if (n > 0) {
        const QString strFoto = strCartella + QStringLiteral("000.jpg");
        m_pFoto->SetImage(strFoto);
        m_lblFoto->SetFileLink(strFoto);
        m_lblFoto->SetText(QStringLiteral("Visualizza (%1)").arg(n));
    } else {
        m_pFoto->SetImage(m_strRadiceCantieri + QStringLiteral("NoFoto.jpg"));
        m_lblFoto->SetText(QStringLiteral("NoFoto"));
        m_lblFoto->SetFileLink(QString());
    }
    ScriviControlli();
}

void DlgSAL::ScriviRigaSAL(int nItem, DlgSAL_el& ed)
{
    // Copies what the editor holds into the grid without reading the table again; a negative index
    // appends a row. The order column is not touched, so an edited row keeps its place.
    QS_ListCtrl* l = m_pListaSAL;
    if (nItem < 0) {
        nItem = l->GetItemCount();
        l->AddItem(nItem, ColId, ed.m_strID);
    }
    const QString fmt = QStringLiteral("%d/%m/%y");
    l->SetItemText(nItem, ColData, ed.m_dtData.Format(fmt));
    l->SetItemText(nItem, ColCodice, ed.m_strCodiceServizio);
    l->SetItemText(nItem, ColDescrizione, ed.m_strDescrizione);
    l->SetItemText(nItem, ColQuantita, ed.m_strQuantita);
    l->SetItemText(nItem, ColPrezzo, ed.m_strPrezzo);
    l->SetItemText(nItem, ColSconto, ed.m_strSconto);
    l->SetItemText(nItem, ColTotale, ed.m_strImporto);
    l->SetItemText(nItem, ColSal, PercentualeSal(ed.m_strSal));
    l->SetItemText(nItem, ColSaldoSal, ed.m_strImpSal);
    l->SetItemText(nItem, ColNote, ed.m_strNote);
    l->SetItemText(nItem, ColIdServizio, ed.m_strIDServizio);
    // Written as a date with slashes, such as 05/03/24: RigaPreventivo depends on this cell not
    // being a plain number.
    l->SetItemText(nItem, ColDataChiusura, ed.m_dtDataB.Format(fmt));
    l->SetItemText(nItem, ColCosto, ed.m_strCosto);
    // Has to come before MostraFoto, which writes the boxes from the members and would replace a
    // discount typed but not yet read.
    UpdateData(TRUE);
    MostraFoto(nItem);
}

void DlgSAL::ScriviRigaPagamento(const PagamentoScritto& ed)
{
    // Appends a payment the editor has just stored, without a new load, so the rows already listed
    // keep their positions and the new one is the last.
    QS_ListCtrl* l = m_pListaPag;
    const int n = l->GetItemCount();
    l->AddItem(n, PagId, ed.strID);
    QString strDescrizione = ed.strDescrizione;
    // Both an empty text and "0" mean that the payment belongs to no invoice. For invoice code 15
    // and amount 500,00 the description begins "Fattura(15 -> 500,00 €)". The three values go into
    // one arg call, so a "%1" typed in the description is not replaced.
    if (!ed.strFattura.isEmpty() && ed.strFattura != QLatin1String("0"))
        strDescrizione = QStringLiteral("Fattura(%1 -> %2 \u20AC)%3")
                             .arg(theApp.DBGetFatturaVCod(ed.strFattura), ed.strImporto, ed.strDescrizione);
    l->SetItemText(n, PagDescrizione, strDescrizione);
    l->SetItemText(n, PagData, ed.dtData.Format(QStringLiteral("%d/%m/%y")));
    // The amount also for a payment of an invoice: the sums read it from this column.
    l->SetItemText(n, PagImporto, ed.strImporto);
    l->SetItemText(n, PagRif, ed.strRiferimento);
    UpdateData(TRUE);
}

// ---- Buttons of the SAL list ----

void DlgSAL::OnBnClickedNuovo()
{
    QS_ListCtrl* l = m_pListaSAL;
    // Kept because adding a row may move the current item; the earlier row is deselected by this
    // index before the last one is selected.
    const int nPrima = l->m_nCurItem;
    DlgSAL_el ed(this);
    ed.m_strTitolo = QStringLiteral("Nuovo Servizio");
    ed.m_strIDCantiere = m_strIDCantiere;
    if (ed.DoModal() == IDOK) ScriviRigaSAL(-1, ed);
    CalcolaTotaliSAL();
    CalcolaUtile();
    l->setFocus();
    l->DeselectItem(nPrima);
    l->SelectItem(l->GetItemCount() - 1, TRUE);
    l->EnsureVisible(l->m_nCurItem);
    MostraFoto(l->m_nCurItem);
}

void DlgSAL::OnBnClickedModifica()
{
    QS_ListCtrl* l = m_pListaSAL;
    const int r = l->m_nCurItem;
    // An empty ID means that there is no row to edit, so Enter or a double click in that case
    // starts a new one.
    if (l->GetItemText(r, ColId).isEmpty()) {
        OnBnClickedNuovo();
        return;
    }
    // The two kinds are edited differently. For an estimate line the whole estimate opens, and as
    // several of its lines may change, the list is loaded again; for a progress row only that row
    // is edited and rewritten.
    if (RigaPreventivo(r)) {
        DocumentoDelSAL prev;
        prev.strTitolo = QStringLiteral("SAL -> Preventivo -> Modifica ");
        prev.strID = l->GetItemText(r, ColDataChiusura);
        if (TabellaAperture().preventivoDelSAL(this, prev)) DopoPreventivo();
    } else {
        DlgSAL_el ed(this);
        ed.m_strTitolo = QStringLiteral("Modifica EL -> ") + l->GetItemText(r, ColCodice);
        ed.m_strIDCantiere = m_strIDCantiere;
        // Both ids are set: the row to load and the row to store into. OnBnClickedDuplica sets
        // only the one to load, which makes the result a new row.
        ed.m_strID = ed.m_strIDCarica = l->GetItemText(r, ColId);
        // No photo of the row stays shown while the editor renames or deletes its photos.
        m_pFoto->ClearImage();
        if (ed.DoModal() == IDOK) ScriviRigaSAL(r, ed);
    }
    // Also needed after a cancelled edit, because the picture was cleared before the editor
    // opened.
    MostraFoto(l->m_nCurItem);
    CalcolaTotaliSAL();
    CalcolaUtile();
    l->setFocus();
}

void DlgSAL::DopoPreventivo()
{
    // The estimate's lines are read again, and the figures follow them; the order waits for
    // the next load.
    QS_ListCtrl* l = m_pListaSAL;
    // Taken before CaricaSAL empties the list, so that the selection can go back to the same
    // position.
    const int nCur = l->m_nCurItem;
    CaricaSAL();
    l->DeselectAll();
    l->SelectItem(nCur, TRUE);
    CalcolaTotaliSAL();
    CaricaCosti();
    CalcolaUtile();
}

void DlgSAL::OnBnClickedDuplica()
{
    QS_ListCtrl* l = m_pListaSAL;
    const int r = l->m_nCurItem;
    const QString strID = l->GetItemText(r, ColId);
    if (strID.isEmpty()) {
        OnBnClickedNuovo();
        return;
    }
    // An estimate line is stored with its estimate, so it cannot be copied from here; the message
    // sends the user to the edit button, which opens the estimate.
    if (RigaPreventivo(r)) {
        DlgMesage msg(this);
        msg.m_strMessaggio =
            QStringLiteral("Impossibile duplicare un elemento proveniente dal preventivo.\n Usare il pulsante modifica.");
        msg.DoModal();
    } else {
        // The copy starts with the template's photos in the folder of a row not yet saved.
        const CartelleFoto cartelle(QStringLiteral("Imm/Cantieri/") + m_strIDCantiere + QStringLiteral("/SAL/"));
        cartelle.CopiaInZero(strID);
        DlgSAL_el ed(this);
        ed.m_strTitolo = QStringLiteral("Duplica EL -> ") + l->GetItemText(r, ColCodice);
        ed.m_strIDCantiere = m_strIDCantiere;
        ed.m_strIDCarica = strID;
        // After an OK the new row is appended. After a cancel the copied photos are removed, or
        // the next new row would start with pictures of this one.
        if (ed.DoModal() == IDOK)
            ScriviRigaSAL(-1, ed);
        else
            cartelle.SvuotaZero();
    }
    CalcolaTotaliSAL();
    CalcolaUtile();
    ScriviControlli();
    l->setFocus();
}

void DlgSAL::OnBnClickedElimina()
{
    QS_ListCtrl* l = m_pListaSAL;
    // Three outcomes: an estimate line only leaves the view, a progress row billed by an invoice
    // is refused with the list of those invoices, and any other progress row is deleted from the
    // table together with its photos.
    const int r = l->m_nCurItem;
    const QString strID = l->GetItemText(r, ColId);
    if (strID.isEmpty()) {
        OnBnClickedNuovo();
        return;
    }
    DlgMesage msg(this);
    if (RigaPreventivo(r)) {
        msg.m_strMessaggio = QStringLiteral("Sei sicuro di voler cancellare l'elemento r:\n\n %1 %2? \nCancellazione "
                                            "temporanea solo da questa vista?")
                                 .arg(l->GetItemText(r, ColData), l->GetItemText(r, ColCodice));
        if (msg.DoModal() == IDOK) {
            // Nothing is deleted from the estimate: the next CaricaSAL lists the line again.
            l->DeleteItem(r);
            // The following row slides into the deleted index; with -1 a second press of the
            // button does not act on that row by mistake.
            l->m_nCurItem = -1;
        }
    } else if (const QString strFatture = FattureDellaRiga(strID); !strFatture.isEmpty()) {
        // An invoice line bills the row: without it the line would name nothing.
        msg.m_nTipo = 1;
        msg.m_strMessaggio = QStringLiteral("Impossibile cancellare l'elemento:\n\n %1 %2\n\nfatturato in:\n")
                                 .arg(l->GetItemText(r, ColData), l->GetItemText(r, ColCodice)) +
                             strFatture;
        msg.DoModal();
    } else {
        msg.m_strMessaggio = QStringLiteral("Sei sicuro di voler cancellare l'elemento:\n\n %1 %2")
                                 .arg(l->GetItemText(r, ColData), l->GetItemText(r, ColCodice));
        if (msg.DoModal() == IDOK &&
            DbExecute(theApp.m_pDB, QStringLiteral("DELETE FROM SAL WHERE ID = ") + SqlId(strID)) == 0) {
            // A neighbour is shown first, so that the picture on screen is not in the folder about
            // to be deleted. Row 5 shows row 4 and row 0 shows row 1; if row 0 was the last one
            // left, index 1 is outside the list and the placeholder appears. All this waits for
            // the DELETE to succeed, so a refused one keeps row and photos.
            MostraFoto(r <= 0 ? r + 1 : r - 1);
            DeleteAllFiles(CartellaFotoRiga(strID));
            l->DeleteItem(r);
            l->m_nCurItem = -1;
        }
    }
    CalcolaTotaliSAL();
    CalcolaUtile();
    ScriviControlli();
}

QString DlgSAL::FattureDellaRiga(const QString& strID)
{
    // The lines that bill a row: those naming it, and those naming the estimate line it was
    // written for.
    const QString id = SqlId(strID);
    return DbUsageLines(theApp.m_pDB,
                        QStringLiteral("SELECT DISTINCT FATTUREV.ID, FATTUREV.COD AS COD, FATTUREV.DATA AS DATA FROM "
                                       "FATTUREV INNER JOIN FATTUREVEL ON FATTUREV.ID = FATTUREVEL.IDFATTV WHERE "
                                       "FATTUREVEL.IDSALEL = ") +
                            id +
                            QStringLiteral(" OR FATTUREVEL.IDPREVEL IN (SELECT IDPREVEL FROM SAL WHERE IDPREVEL > 0 "
                                           "AND ID = ") +
                            id + QStringLiteral(") ORDER BY FATTUREV.ID"),
                        QStringLiteral("\tFattura N\u00B0 "), QStringLiteral("COD"), QStringLiteral("DATA"));
}

void DlgSAL::OnBnClickedPreventivo()
{
    QString strSito;
    if (!SitoInSql(m_strIDCantiere, strSito)) return;
    // "0" is the answer for "none found"; the second lookup is tried only then. If that gives "0"
    // too, a new estimate is started with the site and client filled in, otherwise the one found
    // is opened by its id.
    QString e = theApp.DBGetCantierePreventivoId(strSito, FALSE);
    if (e == QLatin1String("0")) e = theApp.DBGetCantierePreventivoId(strSito, TRUE);
    DocumentoDelSAL prev;
    if (e == QLatin1String("0")) {
        prev.strTitolo = QStringLiteral("-> Nuovo (SAL) ");
        prev.strCliente = m_strCliente;
        prev.strCantiere = m_strCantiere;
        prev.strIDCliente = m_strIDCliente;
        prev.strIDCantiere = m_strIDCantiere;
    } else {
        prev.strTitolo = QStringLiteral("-> Modifica (SAL)");
        prev.strID = e;
    }
    if (TabellaAperture().preventivoDelSAL(this, prev)) DopoPreventivo();
}

void DlgSAL::OnBnClickedNuovaFattura()
{
    // The invoice proposes the discount the statement shows, also one just typed.
    UpdateData(TRUE);
    // Stops before the invoice editor opens if a number box holds text that is not a number, so
    // that text is not handed on as the discount.
    if (!ControllaCaselleNumeri(this)) return;
    DocumentoDelSAL fatt;
    // An empty box means no discount, and the invoice gets "0" instead of an empty text.
    fatt.strSconto = m_strScontoU.trimmed().isEmpty() ? QStringLiteral("0") : m_strScontoU;
    fatt.strTitolo = QStringLiteral("-> Nuova (SAL) ");
    fatt.strCliente = m_strCliente;
    fatt.strCantiere = m_strCantiere;
    fatt.strIDCliente = m_strIDCliente;
    fatt.strIDCantiere = m_strIDCantiere;
    if (!TabellaAperture().fatturaDelSAL(this, fatt)) return;
    CaricaPagamenti();
    CalcolaTotaliPagamenti();
    CalcolaUtile();
}

void DlgSAL::OnBnClickedSu()
{
    SpostaRiga(true);
}

void DlgSAL::OnBnClickedGiu()
{
    SpostaRiga(false);
}

void DlgSAL::SpostaRiga(bool bSu)
{
    // Moves the current row by exchanging order numbers with its neighbour on screen. With 10, 20,
    // 30, moving the second row up gives it 10 and the first one 20; the third is untouched.
    // Because screen neighbours are exchanged, the same steps hold for an ascending and a
    // descending list.
    QS_ListCtrl* l = m_pListaSAL;
    // Neighbours mean something only while the list is sorted by the order column. Otherwise the
    // sort is offered and nothing is moved, so that the user first sees the order the next press
    // will change.
    if (l->GetSortColumn() != ColOrdinamento) {
        if (MessageBox(QStringLiteral("Ordinare in base alla colona predefinita?"), kDidascalia,
                       MB_YESNO | MB_ICONERROR) == IDYES)
            l->SortItems(ColOrdinamento, TRUE);
        return;
    }
    const int r = l->m_nCurItem;
    const int n = l->GetItemCount();
    if (r < 0 || r >= n) return;
    const int o = bSu ? r - 1 : r + 1;
    // The first row cannot go up nor the last one down, and a neighbour without an order number
    // has nothing to exchange.
    if (o < 0 || o >= n || l->GetItemText(o, ColOrdinamento).isEmpty()) return;

    const QString strR = l->GetItemText(r, ColOrdinamento);
    const QString strO = l->GetItemText(o, ColOrdinamento);
    // Both rows take their new places or neither does, as a document editor's lines: never two
    // rows at one place. The grid follows what was stored.
    try {
        CDaoTransaction transazione(theApp.m_pDB);
        // Each row is paired with the other one's number. The table depends on the kind, so the
        // two updates may go to different tables, which is why one transaction has to enclose
        // them.
        for (const auto& [i, strOrd] : {std::pair{r, strO}, std::pair{o, strR}}) {
            const QString strID = l->GetItemText(i, ColId);
            const int nEsito = RigaPreventivo(i) ? theApp.DBUpdatePreventivoElOrdinam(strID, strOrd)
                                                 : theApp.DBUpdateSALOrdinam(strID, strOrd);
            // Leaves without the Commit, so that an update already made does not stand alone when
            // the other one fails; the grid is not touched either.
            if (nEsito != 0) return;
        }
        transazione.Commit();
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
        return;
    }
    // Written only after the Commit, so the grid shows the exchange only once it is stored.
    l->SetItemText(r, ColOrdinamento, strO);
    l->SetItemText(o, ColOrdinamento, strR);
    // The moved row is known by its identity and kind once the rows are in their new order.
    const QString strID = l->GetItemText(r, ColId);
    const bool bPreventivo = RigaPreventivo(r);
    l->SortItems(ColOrdinamento, l->IsSortAscending());
    for (int i = 0; i < n; ++i) {
        // The ID alone is not enough: progress rows and estimate lines come from two tables and
        // can have the same number, so the kind is compared too.
        if (l->GetItemText(i, ColId) == strID && RigaPreventivo(i) == bPreventivo) {
            l->DeselectAll();
            l->SelectItem(i, FALSE);
            l->EnsureVisible(i);
            break;
        }
    }
}

// ---- Buttons of the payments list ----

void DlgSAL::OnBnClickedPagNuovo()
{
    QS_ListCtrl* l = m_pListaPag;
    PagamentoDelSAL pag;
    pag.strTitolo = QStringLiteral("Nuovo ");
    pag.strIDCantiere = m_strIDCantiere;
    pag.strDescrizione = QStringLiteral("Pagamento per:");
    if (TabellaAperture().pagamentoDelSAL(this, pag)) CaricaPagamenti();
    CalcolaTotaliPagamenti();
    CalcolaUtile();
    l->setFocus();
    l->DeselectAll();
    l->SelectItem(l->GetItemCount() - 1, TRUE);
}

void DlgSAL::OnBnClickedPagDuplica()
{
    QS_ListCtrl* l = m_pListaPag;
    const int q = l->m_nCurItem;
    const QString strID = l->GetItemText(q, PagId);
    if (strID.isEmpty()) {
        OnBnClickedPagNuovo();
        return;
    }
    // The marks CaricaPagamenti gives to paid and open invoices; such a row has no payment that
    // could be copied.
    if (strID == QLatin1String("-1") || strID == QLatin1String("-2")) {
        DlgMesage msg(this);
        msg.m_strMessaggio = QStringLiteral("Impossibile duplicare una fattura.\n");
        msg.DoModal();
        return;
    }
    PagamentoDelSAL pag;
    pag.strTitolo = QStringLiteral("Duplica -> ") + l->GetItemText(q, PagDescrizione);
    // Only the id to load is given and strID stays empty, unlike in OnBnClickedPagModifica, so the
    // copy does not take the place of its template.
    pag.strIDCarica = strID;
    // The copy is appended instead of loading the list again, so the last row is certain to be the
    // new one and can be selected by position.
    if (const std::optional<PagamentoScritto> copia = TabellaAperture().pagamentoDelSAL(this, pag)) {
        ScriviRigaPagamento(*copia);
        l->DeselectAll();
        l->SelectItem(l->GetItemCount() - 1, TRUE);
    }
    CalcolaTotaliPagamenti();
    CalcolaUtile();
    l->setFocus();
}

void DlgSAL::OnBnClickedPagModifica()
{
    QS_ListCtrl* l = m_pListaPag;
    const int q = l->m_nCurItem;
    const QString strID = l->GetItemText(q, PagId);
    if (strID.isEmpty()) {
        OnBnClickedPagNuovo();
        return;
    }
    const int nID = StrToInt(strID);
    if (nID < -3) return;
    // Zero and the negative marks stand for invoices, positive numbers for payments. A row with
    // "-2" opens the invoice whose id is under "Rif."; a row with "41" opens payment 41.
    if (nID <= 0) {
        DocumentoDelSAL fatt;
        fatt.strTitolo = QStringLiteral("Archivio CANTIERI -> FATTURA VENDITA -> MODIFICA ");
        fatt.strID = l->GetItemText(q, PagRif);
        TabellaAperture().fatturaDelSAL(this, fatt);
        // Read again whatever the editor returned, since the row's text combines the invoice's
        // code, paid mark and collected sum; the selection then goes back to the same position.
        CaricaPagamenti();
        l->DeselectAll();
        l->SelectItem(q, FALSE);
    } else {
        PagamentoDelSAL pag;
        pag.strTitolo = QStringLiteral("Modifica -> ") + l->GetItemText(q, PagDescrizione);
        pag.strID = pag.strIDCarica = strID;
        if (TabellaAperture().pagamentoDelSAL(this, pag)) CaricaPagamenti();
    }
    CalcolaTotaliPagamenti();
    CalcolaUtile();
    l->setFocus();
}

void DlgSAL::OnBnClickedPagElimina()
{
    QS_ListCtrl* l = m_pListaPag;
    const int q = l->m_nCurItem;
    const QString strID = l->GetItemText(q, PagId);
    if (strID.isEmpty()) {
        OnBnClickedPagNuovo();
        return;
    }
    DlgMesage msg(this);
    const QString strCol1 = l->GetItemText(q, PagDescrizione);
    const QString strCol2 = l->GetItemText(q, PagData);
    // An invoice is only taken out of the view and returns with the next CaricaPagamenti. A
    // payment is deleted from its table, and its row goes only if the statement succeeded.
    if (StrToInt(strID) <= 0) {
        msg.m_strMessaggio = QStringLiteral("Sei sicuro di voler cancellare l'elemento:\n\n %1 %2? \nCancellazione "
                                            "temporanea solo da questa vista?")
                                 .arg(strCol1, strCol2);
        if (msg.DoModal() == IDOK) l->DeleteItem(q);
    } else {
        msg.m_strMessaggio = QStringLiteral("Sei sicuro di voler cancellare l'elemento:\n\n %1 %2").arg(strCol1, strCol2);
        if (msg.DoModal() == IDOK &&
            DbExecute(theApp.m_pDB, QStringLiteral("DELETE FROM PAGAMENTI WHERE ID = ") + SqlId(strID)) == 0)
            l->DeleteItem(q);
    }
    CalcolaTotaliPagamenti();
    CalcolaUtile();
}

// ---- OK and keys ----

void DlgSAL::OnOK()
{
    // Checks come first, then the site is stored, then the selection is collected, and the window
    // closes last. A failure at any of the earlier steps returns with the window still open.
    UpdateData(TRUE);
    // A typo in the discount is refused, not stored as some other number.
    if (!ControllaCaselleNumeri(this)) return;
    // The check gives the text of the objection, empty when the amount is acceptable. The focus
    // then goes back to the discount box so that it can be corrected.
    const QString errore = ControllaImporto(QStringLiteral("Sconto ulteriore"), StrToDouble(m_strScontoU));
    if (!errore.isEmpty()) {
        AfxMessageBox(errore + QStringLiteral("\nNulla è stato salvato."), MB_OK | MB_ICONWARNING);
        GotoDlgCtrl(GetDlgItem(IDC_SCONTOU));
        return;
    }
    const QString sql = QStringLiteral("UPDATE CANTIERI SET SCONTOU = ") + PrepareStrToDb(m_strScontoU, 1) +
                        QStringLiteral(", STAMPAD = ") + BoolToStr(m_bStampaDettagliata) +
                        QStringLiteral(" WHERE ID = ") + SqlId(m_strIDCantiere);
    if (DbExecute(theApp.m_pDB, sql) != 0) return;

    // Every selected row gets its pair, in list order, however many were selected.
    QS_ListCtrl* l = m_pListaSAL;
    const int nSelezionati = l->GetSelectedCount();
    // Refilled in full, so no pair of an earlier selection remains: 3 selected rows give 100
    // pairs, the last 97 unused, and 130 give 130.
    m_aSelezione.assign(size_t(std::max(kSelezioniMinime, nSelezionati)), {-1, -1});
    int i = 0;
    for (int nItem = l->GetNextSelectedItem(-1); nItem >= 0 && i < nSelezionati;
         nItem = l->GetNextSelectedItem(nItem), ++i) {
        const QString strID = l->GetItemText(nItem, ColId).trimmed();
        // The loop's step still runs, so a row without an ID leaves its pair at {-1, -1} and is
        // included in m_nSelezionati; the other rows keep their positions.
        if (strID.isEmpty()) continue;
        // The second number tells the table, 1 for an estimate line and 2 for a progress row.
        // Whoever reads the pair needs it, because the same ID can exist in both.
        m_aSelezione[size_t(i)] = {strID.toInt(), RigaPreventivo(nItem) ? 1 : 2};
    }
    m_nSelezionati = i;
    EndDialog(IDOK);
}

BOOL DlgSAL::PreTranslateMessage(MSG* pMsg)
{
    // Keys are taken here before the focused control sees them. Enter opens the editor of the list
    // that has the focus; anywhere else it goes on to the base class.
    if (IsTasto(pMsg, VK_ESCAPE)) {
        OnCancel();
        return TRUE;
    }
    if (IsTasto(pMsg, VK_RETURN)) {
        if (m_pListaSAL->hasFocus()) {
            OnBnClickedModifica();
            return TRUE;
        }
        if (m_pListaPag->hasFocus()) {
            OnBnClickedPagModifica();
            return TRUE;
        }
    }
    // A negative key state means that the key is held down. The pair is consumed here whatever has
    // the focus; passed on, it would also move the highlight in a list.
    if (pMsg->message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 &&
        (pMsg->wParam == WPARAM(VK_UP) || pMsg->wParam == WPARAM(VK_DOWN))) {
        SpostaRiga(pMsg->wParam == WPARAM(VK_UP));
        return TRUE;
    }
    // Windows sends no key-down message for Print Screen, so this shortcut has to wait for the
    // release.
    if (pMsg->message == WM_KEYUP && pMsg->wParam == WPARAM(VK_SNAPSHOT)) {
        TastoStampa();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}
