/*
 * Shows the stock of one site as a list of articles, with filters, running totals, price updates,
 * printing and spreadsheet export. Opening the window fills the filter boxes and starts a short
 * timer; its tick reads the rows through CaricaMagazzino, which the filter handlers call again
 * after each accepted choice. Figures flow from the stock table, or from a chosen year's
 * movements, into the list's cells, and print, export and the recomputed totals read those cells
 * back. Prices and initial quantities are also kept outside the list by article ID, because a cell
 * shows a price only to the cent. The site's ID and names must be set before the window opens,
 * since the queries depend on them.
 */
#include "DlgMagazzino.h"

#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_ListFill.h"
#include "QS_Func/QS_Stampa.h"
#include "QS_Func/QS_XlsSheet.h"
#include "app/ContiMagazzino.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "app/NumeroCasella.h"
#include "app/RegoleFatturazione.h"
#include "app/Utility.h"
#include "forms/Aperture.h"
#include "forms/EditorBase.h"
#include "platform/shell/Desktop.h"
#include "sites/MagazzinoLetture.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QSet>
#include <QUrl>

#include <cmath>
#include <cstdio>
#include <vector>

// The first entry of each filter box. CaricaMagazzino turns it into an empty string before
// building its query, so from there on an empty filter means that no condition is added.
const QString DlgMagazzino::NO_FILTRO = QStringLiteral("*** NO FILTRO ***");

namespace {

constexpr UINT_PTR kTimerLista = 1;

// The fields are separated by a bar and match the four table columns set in StampaMagazzino. The
// same text heads the first page and, through OnPrintPage, the later ones, so a column added here
// must be added to the widths, alignments, kinds and rows there.
const char* const kIntestazioneStampa = "Codice|Nome Articolo|Giacenza|Tot";

// One stock row as read, before the window decides whether and how it shows it.
struct RigaStock
{
    QString strIdArt, strMisura, strCod, strBarcode, strNome;
    // The quantities are those stored in the table. In the year-end view dCarico, dScarico and
    // dGiace are replaced by the year's figures when the row is shown, while dIniz is used as it
    // stands.
    double dIniz = 0, dCarico = 0, dScarico = 0, dGiace = 0, dPrezzoAcq = 0, dScoAcq = 0;
};

// A stored quantity: empty or not a number counts as 0.
double Quantita(const CDaoRecordset& rs, const char* campo)
{
    return NumeroLetto(rs.GetFieldValue(QString::fromLatin1(campo)));
}

double NumeroCella(const QString& s)
{
    // A cell whose text is not a number weighs 0 in the sums instead of stopping them.
    return IsNumber(s) ? StrToDouble(s) : 0;
}

double Cella(const QS_ListCtrl* l, int nItem, int nCol)
{
    return NumeroCella(l->GetItemText(nItem, nCol));
}

// What a cell written with FormatMoney(x) reads back as: its text is x rounded to the cent.
double CellaImporto(double x)
{
    return RoundDouble(x, 2);
}

// A quantity as its cell shows it: every decimal it has, at least two ("12,00", "0,125").
QString TestoQuantita(double x)
{
    return FormatSixDecimals(x, 2, true);
}

} // namespace

// Builds the controls and ties each command to its handler. The three filter boxes and the list
// are kept as members because the data exchange and the fills reach them directly; the other
// controls are found by their ID.
DlgMagazzino::DlgMagazzino(QWidget* pParent) : CDialog(pParent)
{
    m_strHelpTopic = QStringLiteral("HIDD_DLG_MAGAZZINO.htm");
    QVBoxLayout* root = RootLayout();
    root->setSpacing(4);

    auto* filtro = new QGroupBox(QStringLiteral("Filtro"));
    root->addWidget(filtro);
    auto* gf = new QHBoxLayout(filtro);
    AddControl(gf, 1201, CtrlKind::Static, QStringLiteral("Fornitore"));
    m_cbFornitore = Place(gf, new QS_ComboBox, IDC_FORNITORE);
    m_cbFornitore->setMinimumWidth(220);
    AddControl(gf, 1202, CtrlKind::Static, QStringLiteral("Categoria"));
    m_cbCategoria = Place(gf, new QS_ComboBox, IDC_CATEGORIA);
    m_cbCategoria->setMinimumWidth(220);
    AddControl(gf, 1203, CtrlKind::Static, QStringLiteral("Fine anno"));
    m_cbAnno = Place(gf, new QS_ComboBox, IDC_ANNO);
    m_cbAnno->setMinimumWidth(150);
    gf->addSpacing(16);
    AddControl(gf, IDC_SOLO_PRESENTI, CtrlKind::CheckBox, QStringLiteral("Solo se presente nel magazzino"));
    gf->addStretch();

    m_pLista = new QS_ListCtrl;
    Place(root, m_pLista, IDC_LISTA, QString(), 1);

    QGridLayout* totali = NewGrid();
    // Places a caption in column c and its figure in column c + 1, which is why the calls below
    // step by two columns. The fields are read-only because their text comes from ScriviTotali,
    // and an empty caption leaves the label out.
    auto numero = [&](int r, int c, int nID, const QString& caption) {
        if (!caption.isEmpty()) {
            auto* l = static_cast<QLabel*>(AddControl(totali, r, c, 0, CtrlKind::Static, caption));
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        auto* e = static_cast<QLineEdit*>(AddControl(totali, r, c + 1, nID, CtrlKind::Edit));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(150);
    };
    numero(0, 0, IDC_NUMERO, QStringLiteral("Articoli:"));
    numero(0, 2, IDC_COSTO_OGGI, QStringLiteral("Costo Totale Oggi:"));
    numero(0, 4, IDC_COSTO_DOC, QStringLiteral("Costo Totale da Doc:"));
    numero(1, 2, IDC_VALORE_OGGI, QStringLiteral("Valore oggi giacenza:"));
    numero(1, 4, IDC_VALORE_MEDIO, QStringLiteral("Valore medio giacenza:"));
    // The last figure lies in column 5 (4 + 1), so the empty column 6 takes the spare width and
    // the totals stay together on the left.
    totali->setColumnStretch(6, 1);

    // The buttons lie on the coloured band.
    auto* banda = Place(root, new QS_Label, IDC_BANDA);
    banda->setFixedHeight(64);
    auto* bottoni = new QHBoxLayout(banda);
    bottoni->setContentsMargins(6, 4, 6, 4);
    Place(bottoni, new QS_Button, IDC_AGGIORNA_PREZZI, QStringLiteral("Aggiorna Prezzo Articoli da DDT"));
    Place(bottoni, new QS_Button, IDC_ESPORTA, QStringLiteral("Esporta"));
    Place(bottoni, new QS_Button, IDC_DDT_ACQ, QStringLiteral("DDT Acq."));
    Place(bottoni, new QS_Button, IDC_DDT_VEN, QStringLiteral("DDT Ven."));
    Place(bottoni, new QS_Button, IDC_FATT_VEN, QStringLiteral("Fatt. Ven."));
    bottoni->addStretch();
    Place(bottoni, new QS_Button, IDC_STAMPA, QStringLiteral("Stampa"));
    Place(bottoni, new QS_Button, IDC_ANTEPRIMA, QStringLiteral("Anteprima"));
    Place(bottoni, new QS_Button, ID_HELP, QStringLiteral("Aiuto"));
    Place(bottoni, new QS_Button, IDCANCEL, QStringLiteral("Chiudi"));
    auto* piede = Place(root, new QS_Label, IDC_PIEDE, QStringLiteral("Fatturazione && Magazzino"));
    piede->setAlignment(Qt::AlignCenter);

    SetTabOrder({IDC_FORNITORE, IDC_CATEGORIA, IDC_ANNO, IDC_SOLO_PRESENTI, IDC_LISTA, IDC_AGGIORNA_PREZZI,
                 IDC_ESPORTA, IDC_DDT_ACQ, IDC_DDT_VEN, IDC_FATT_VEN, IDC_STAMPA, IDC_ANTEPRIMA, ID_HELP,
                 IDCANCEL});
    resize(1240, 720);

    MapCommand(IDC_FORNITORE, CBN_SELCHANGE, [this] { OnCbnSelchangeFornitore(); });
    MapCommand(IDC_CATEGORIA, CBN_SELCHANGE, [this] { OnCbnSelchangeCategoria(); });
    MapCommand(IDC_ANNO, CBN_SELCHANGE, [this] { OnCbnSelchangeAnno(); });
    MapClicked(IDC_SOLO_PRESENTI, [this] { OnBnClickedSoloPresenti(); });
    MapClicked(IDC_AGGIORNA_PREZZI, [this] { OnBnClickedAggiornaPrezzi(); });
    MapClicked(IDC_ESPORTA, [this] { EsportaXls(); });
    MapClicked(IDC_DDT_ACQ, [this] { OnBnClickedDdtAcq(); });
    MapClicked(IDC_DDT_VEN, [this] { OnBnClickedDdtVen(); });
    MapClicked(IDC_FATT_VEN, [this] { OnBnClickedFattVen(); });
    MapClicked(IDC_STAMPA, [this] { StampaMagazzino(FALSE); });
    MapClicked(IDC_ANTEPRIMA, [this] { StampaMagazzino(TRUE); });
    MapMessage(WM_QS_LISTEDITEND, [this](WPARAM w, LPARAM l) { return OnListEditEnd(w, l); });
    // The print engine reports the start and the end of a page with this message. OnPrintPage
    // answers it only while StampaMagazzino is running.
    MapMessage(WM_QS_PRINTPAGE, [this](WPARAM w, LPARAM l) { return OnPrintPage(w, l); });
}

DlgMagazzino::~DlgMagazzino() = default;

// UpdateData(TRUE) reads the controls into the members and UpdateData(FALSE) writes them back, all
// of them in either case. A handler must therefore read the window before changing a filter member
// and writing it, or a choice just made in another control would be overwritten by its old value.
void DlgMagazzino::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Filtro(pDX, m_cbFornitore, m_strFornitore);
    DDX_Filtro(pDX, m_cbCategoria, m_strCategoria);
    DDX_Filtro(pDX, m_cbAnno, m_strAnno);
    DDX_Check(pDX, IDC_SOLO_PRESENTI, m_bSoloPresenti);
    DDX_Text(pDX, IDC_NUMERO, m_strNumero);
    DDX_Text(pDX, IDC_COSTO_OGGI, m_strCostoOggi);
    DDX_Text(pDX, IDC_COSTO_DOC, m_strCostoDoc);
    DDX_Text(pDX, IDC_VALORE_OGGI, m_strValoreOggi);
    DDX_Text(pDX, IDC_VALORE_MEDIO, m_strValoreMedio);
}

// Keeps a filter box and its string in step. On reading, a box with nothing selected gives an
// empty string, which the selection handlers take as nothing to do.
void DlgMagazzino::DDX_Filtro(CDataExchange* pDX, QS_ComboBox* pCombo, QString& strFiltro)
{
    if (pDX->m_bSaveAndValidate) {
        strFiltro = pCombo->currentIndex() >= 0 ? pCombo->itemText(pCombo->currentIndex()) : QString();
    } else {
        // An empty filter selects entry 0, the no-filter line. Any other name is searched without
        // regard to case, and one that is not in the box gives -1, so nothing is selected.
        const int i = strFiltro.isEmpty() || strFiltro == NO_FILTRO ? 0 : pCombo->findText(strFiltro, Qt::MatchFixedString);
        // A box not yet filled has no entry 0 to select, hence -1.
        pCombo->setCurrentIndex(pCombo->count() > 0 ? i : -1);
    }
}

// Prepares the columns, the filter boxes and the tooltips, but reads no stock rows: these come
// with the timer's first tick. The filter queries already need m_strIDCantiere here.
BOOL DlgMagazzino::OnInitDialog()
{
    ScritturaControlli guard(*this);
    ImpostaBottone(GetDlgItem(IDC_AGGIORNA_PREZZI), 1, 0);
    ImpostaBottone(GetDlgItem(IDC_ANTEPRIMA), 0, 241);
    ImpostaBottone(GetDlgItem(ID_HELP), 1, 174);
    ImpostaBottone(GetDlgItem(IDCANCEL), 1, 132);
    ImpostaBottone(GetDlgItem(IDC_STAMPA), 1, 134);
    ImpostaBottone(GetDlgItem(IDC_DDT_ACQ), 1, 175);
    ImpostaBottone(GetDlgItem(IDC_DDT_VEN), 1, 140);
    ImpostaBottone(GetDlgItem(IDC_FATT_VEN), 1, 140);
    ImpostaBottone(GetDlgItem(IDC_ESPORTA), 1, 252);
    GetDlgItemAs<QS_Label>(IDC_BANDA)->SetBkColor(RGB(176, 236, 240));

    QS_ListCtrl* l = m_pLista;
    // Quantities show every decimal they have, at least two ("12,00", "0,125"); the initial
    // quantity is typed as every quantity cell is.
    struct Col
    {
        const char* titolo;
        int nAllinea;
        int nLarghezza;
        int nFormato; // -2 none
    };
    // The entries stand in the order of the column numbers, since the loop below uses its index
    // for both. ID and BARCODE have width 0: they are not seen, but every row carries its article
    // ID, by which edits, prices and updates find the article.
    static const Col colonne[NumColonne] = {
        {"ID", LVCFMT_RIGHT, 0, -2},           {"BARCODE", LVCFMT_RIGHT, 0, -2},
        {"Codice", LVCFMT_LEFT, 100, -2},      {"Nome Articolo", LVCFMT_LEFT, 380, -2},
        {"U.M.", LVCFMT_CENTER, 45, -2},       {"Q-t\u00E0 Iniz.", LVCFMT_RIGHT, 70, 20},
        {"Q-t\u00E0 +", LVCFMT_RIGHT, 50, 20}, {"Q-t\u00E0 -", LVCFMT_RIGHT, 50, 20},
        {"Giacenza", LVCFMT_RIGHT, 70, 20},    {"Prezzo Oggi", LVCFMT_RIGHT, 75, 2},
        {"Valore", LVCFMT_RIGHT, 75, 2},       {"Prezzo MC", LVCFMT_RIGHT, 75, 4}};
    for (int c = 0; c < NumColonne; ++c) {
        l->InsertColumn(c, QString::fromUtf8(colonne[c].titolo), colonne[c].nAllinea, colonne[c].nLarghezza, -1);
        if (colonne[c].nFormato != -2) l->SetColumnFormat(c, colonne[c].nFormato);
        // Only the initial quantity is typed in place; the unit is stored nowhere, so it is not
        // offered for typing either.
        if (c != ColIniziale) l->SetColumnReadOnly(c, true);
    }
    l->SetColumnTipo(ColIniziale, TipoColonna::Quantita);
    l->SetGridLines(TRUE);
    l->SetFullRowSelect(TRUE);
    l->ModifyStyle(0, LVS_EDITLABELS);
    // Every character typed reaches the cell: a figure with a letter is refused whole when the
    // cell closes, never stored as the digits left after the letter.

    CaricaCategorie();
    CaricaFornitori();
    CaricaAnni();
    // The fill starts from OnTimer, once this method has returned. A result of 0 means that no
    // timer was set, so the list would stay empty until a filter is chosen, and the user is told.
    if (SetTimer(kTimerLista, 10) == 0) AfxMessageBox(QStringLiteral("Errore nel settare il timer"));

    ImpostaTooltip(this,
                   {{IDCANCEL, QStringLiteral("Esce senza salvare. \n(Esc)")},
                    {ID_HELP, QStringLiteral("Apre la guida all\u2019applicazione.\n(F1)")},
                    {IDC_STAMPA, QStringLiteral("Stampa con scelta (Stamp + Shift)\nStampa predefinita (Stamp + Shift + Ctrl)")},
                    {IDC_ANTEPRIMA, QStringLiteral("Anteprima di Stampa \n(Stamp)")},
                    {IDC_VALORE_OGGI, QStringLiteral("Somma di tutti i materiali presenti nel magazzino \nUsando il "
                                                     "prezzo oggi (lista articoli)\nSenza IVA")},
                    {IDC_COSTO_OGGI, QStringLiteral("L'importo dei matteriali entrati nel Cantiere senza considerare "
                                                    "le uscite\nUsando il prezzo oggi (lista articoli)\nSenza IVA")},
                    {IDC_COSTO_DOC, QStringLiteral("L'importo dei matteriali entrati nel Cantiere senza considerare le "
                                                   "uscite\nDDTAcantiere + FattureAcquisto + ArticoliIniziali.\nSenza IVA")},
                    {IDC_VALORE_MEDIO, QStringLiteral("Somma di tutti i materiali presenti nel magazzino \nUsando il "
                                                      "prezzo medio di carico(DDT)\nSenza IVA")},
                    {IDC_NUMERO, QStringLiteral("Numero di Articoli nella lista soprastante")}});
    SetWindowText(QStringLiteral("Magazzino - ") + m_strTitolo);
    CDialog::OnInitDialog();
    return TRUE;
}

void DlgMagazzino::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTimerLista) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // Stopped before the fill, so that the timer fires once. A fill that opens a message box lets
    // messages run, and a timer still alive would start a second fill inside the first.
    KillTimer(nIDEvent);
    UpdateData(TRUE);
    // The fill ends by computing the totals and writing them into the window.
    CaricaMagazzino();
    m_pLista->SelectItem(0, TRUE);
    m_pLista->Resort();
}

BOOL DlgMagazzino::PreTranslateMessage(MSG* pMsg)
{
    if (IsTasto(pMsg, VK_RETURN)) {
        // Enter on the close button closes; elsewhere it moves to the next field.
        QWidget* f = GetFocus();
        if (f && f == GetDlgItem(IDCANCEL)) {
            OnCancel();
            return TRUE;
        }
        // While a cell is being edited Enter goes the normal way, to the editor, instead of moving
        // the focus to the next field.
        if (f == m_pLista && m_pLista->GetInPlaceEditor()) return CDialog::PreTranslateMessage(pMsg);
        return InvioAlCampoSuccessivo(this, pMsg);
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// ---- Filter lists ----

void DlgMagazzino::RiempiFiltro(QS_ComboBox* pCombo, const QStringList& voci)
{
    // Rebuilds a box from nothing, so it can be called again whenever its content depends on
    // another filter. The no-filter line goes in first and keeps index 0, on which DDX_Filtro
    // relies.
    pCombo->clear();
    pCombo->addItem(NO_FILTRO);
    // Each name once, the first spelling met kept, as a search of the list before each would.
    QSet<QString> visti{NO_FILTRO.toCaseFolded()};
    QStringList nomi;
    for (const QString& v : voci) {
        // The text NULL stands for a missing name and is not offered as a choice.
        if (v == QLatin1String("NULL")) continue;
        // Names that differ only in case share one key: "Viti" and then "VITI" leave only "Viti".
        // The set starts with the no-filter text, so a stored name equal to it cannot appear as a
        // second entry.
        const QString chiave = v.toCaseFolded();
        if (visti.contains(chiave)) continue;
        visti.insert(chiave);
        nomi << v;
    }
    AggiungiOrdinati(pCombo, nomi);
    // Nothing is selected after a refill. The filter in force comes back into view with the next
    // UpdateData(FALSE), which the handlers call after refilling.
    pCombo->setCurrentIndex(-1);
}

// Offers the suppliers that have at least one article among the site's stock rows, so a choice
// always refers to this warehouse. Without a site no query runs and the box holds only the
// no-filter line.
void DlgMagazzino::CaricaFornitori()
{
    QStringList voci;
    if (!m_strIDCantiere.isEmpty())
        DbForEachRow(theApp.m_pDB,
                     QStringLiteral("SELECT DISTINCTROW FORNITORI.NOME ") +
                         QStringLiteral("FROM (FORNITORI INNER JOIN ARTICOLI ON FORNITORI.ID = ARTICOLI.IDFOR) "
                                        "INNER JOIN MAGAZZINIC ON ARTICOLI.ID = MAGAZZINIC.IDART ") +
                         QStringLiteral("WHERE MAGAZZINIC.IDCANT=") + SqlId(m_strIDCantiere),
                     [&](CDaoRecordset& rs) { voci << DbField(rs, QStringLiteral("NOME")); });
    RiempiFiltro(m_cbFornitore, voci);
}

// Offers the categories of the site's articles, narrowed to the chosen supplier if there is one.
// It must therefore run again after the supplier changes, with m_strFornitore already up to date.
void DlgMagazzino::CaricaCategorie()
{
    if (m_strFornitore == NO_FILTRO) m_strFornitore.clear();
    QStringList voci;
    if (!m_strIDCantiere.isEmpty()) {
        QString sql = QStringLiteral("SELECT DISTINCTROW CATEGOR.NOME ") +
                      QStringLiteral("FROM CATEGOR INNER JOIN (ARTICOLI INNER JOIN MAGAZZINIC ON ARTICOLI.ID = "
                                     "MAGAZZINIC.IDART) ON CATEGOR.ID = ARTICOLI.IDCAT ") +
                      QStringLiteral("WHERE MAGAZZINIC.IDCANT=") + SqlId(m_strIDCantiere);
        if (!m_strFornitore.isEmpty()) sql += QStringLiteral(" AND FORNITORE = ") + PrepareStrToDb(m_strFornitore, 0);
        DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) { voci << DbField(rs, QStringLiteral("NOME")); });
    }
    RiempiFiltro(m_cbCategoria, voci);
}

void DlgMagazzino::CaricaAnni()
{
    QStringList voci;
    // The years of the site's purchase notes, once the site has stock rows: the notes' dates are
    // read alone, not once for every stock row of the site.
    if (!m_strIDCantiere.isEmpty() &&
        DbReadRow(theApp.m_pDB, QStringLiteral("SELECT TOP 1 IDART FROM MAGAZZINIC WHERE IDCANT=") + SqlId(m_strIDCantiere),
                  {QStringLiteral("IDART")})
                .status == DbRow::Found)
        // The site's notes gathered once, instead of looking up the note of every line.
        DbForEachRow(theApp.m_pDB,
                     QStringLiteral("SELECT DISTINCT DDTACQ.DATA FROM DDTACQ WHERE DDTACQ.ID IN ") +
                         QStringLiteral("(SELECT DDTACQEL.IDDDT FROM DDTACQEL WHERE DDTACQEL.IDCANTIERE=") +
                         SqlId(m_strIDCantiere) + QStringLiteral(")"),
                     [&](CDaoRecordset& rs) {
                         const COleDateTime d = VariantToDate(rs.GetFieldValue(QStringLiteral("DATA")));
                         // A note without a valid date gives no year. Several notes of one year
                         // add the same text several times, and RiempiFiltro reduces them to one
                         // entry.
                         if (d.GetStatus() == COleDateTime::valid) voci << d.Format(QStringLiteral("%Y"));
                     });
    RiempiFiltro(m_cbAnno, voci);
}

// ---- Fill ----

bool DlgMagazzino::VistaFineAnno() const
{
    // True for a text such as "2023", false for an empty filter and for the no-filter line, which
    // is not a number. Fill, averages and document cost all ask here or use its result, so they
    // agree on the view shown.
    return !m_strAnno.isEmpty() && IsNumber(m_strAnno);
}

// Rebuilds the whole list from the database with the current filters, then writes the totals. The
// filter members must already be read from the window. Besides reading, it deletes stock rows
// whose quantities are all zero.
void DlgMagazzino::CaricaMagazzino()
{
    for (QString* f : {&m_strFornitore, &m_strCategoria, &m_strAnno})
        if (*f == NO_FILTRO) f->clear();
    QS_ListCtrl* l = m_pLista;
    l->DeleteAllItems();
    // What belongs to the old rows is dropped with them. The average prices are not cleared here,
    // because they cover the whole site rather than the filtered rows; whether they still serve is
    // decided below from the year.
    m_nRighe = 0;
    m_iniziali.clear();
    m_prezzi.clear();
    m_importoAcquistiAnno.reset();
    // Without a site the list stays empty, but the totals are still rewritten, so no figure of an
    // earlier fill is left in the window.
    if (m_strIDCantiere.isEmpty()) {
        CalcolaTotali();
        return;
    }
    const QString strSito = SqlId(m_strIDCantiere);

    QString sql = QStringLiteral("SELECT IDART, QINIZ, QCARICO, QSCARICO, QGIACE, QSCORTA, MISURA, ARTICOLI.COD, "
                                 "ARTICOLI.BARCODE, ARTICOLI.NOME, ARTICOLI.PREZZOACQ, ARTICOLI.SCOACQ ") +
                  QStringLiteral("FROM MAGAZZINIC, ARTICOLI ") +
                  QStringLiteral("WHERE ((ARTICOLI.ID)=[MAGAZZINIC].[IDART]) AND MAGAZZINIC.IDCANT = ") + strSito;
    if (!m_strFornitore.isEmpty()) sql += QStringLiteral(" AND FORNITORE = ") + PrepareStrToDb(m_strFornitore, 0);
    if (!m_strCategoria.isEmpty()) sql += QStringLiteral(" AND CATEGORIA = ") + PrepareStrToDb(m_strCategoria, 0);

    // Read first, then deleted and computed: nothing writes the table under the open read.
    std::vector<RigaStock> righe;
    DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
        RigaStock r;
        r.strIdArt = DbField(rs, QStringLiteral("IDART"));
        r.dIniz = Quantita(rs, "QINIZ");
        r.dCarico = Quantita(rs, "QCARICO");
        r.dScarico = Quantita(rs, "QSCARICO");
        r.dGiace = Quantita(rs, "QGIACE");
        r.strMisura = DbField(rs, QStringLiteral("MISURA"));
        r.strCod = DbField(rs, QStringLiteral("COD"));
        r.strBarcode = DbField(rs, QStringLiteral("BARCODE"));
        r.strNome = DbField(rs, QStringLiteral("NOME"));
        r.dPrezzoAcq = Quantita(rs, "PREZZOACQ");
        r.dScoAcq = Quantita(rs, "SCOACQ");
        righe.push_back(r);
    });

    m_iniziali.reserve(qsizetype(righe.size()));
    m_prezzi.reserve(qsizetype(righe.size()));
    const bool bFineAnno = VistaFineAnno();
    const QString strAnnoMedi = bFineAnno ? m_strAnno : QString();
    // The averages are read again only when there are none or when they belong to another year.
    // Changing the supplier or the category reuses them, while going from "2022" to "2023", or
    // back to no year, replaces them.
    const bool bNuoviMedi = !m_prezziMedi || m_strAnnoPrezziMedi != strAnnoMedi;
    // The year-end view's loads and unloads of every article by grouped reads; the purchase lines
    // they read give the year's average prices too.
    QHash<QString, MovimentiArticolo> movimenti;
    double dImportoAcquisti = 0;
    QHash<QString, QString> mediAnno;
    const bool bMovimenti = bFineAnno && MovimentiFineAnno(theApp.m_pDB, strSito, m_strAnno, movimenti, dImportoAcquisti,
                                                           bNuoviMedi ? &mediAnno : nullptr);
    // Kept for ScriviTotali, which hands it to the document cost of the same year. After a failed
    // read it stays unset, so a partial sum is not passed on.
    if (bMovimenti) m_importoAcquistiAnno = dImportoAcquisti;
    if (bNuoviMedi) {
        m_prezziMedi = bMovimenti ? std::move(mediAnno) : PrezziMediCarico(strAnnoMedi);
        m_strAnnoPrezziMedi = strAnnoMedi;
    }
    const QHash<QString, QString>& prezziMedi = *m_prezziMedi;
    // The totals are added up with the rows, from the figures their cells show, as CalcolaTotali
    // adds them from the cells.
    SommeMagazzino somme;
    l->setUpdatesEnabled(false);
    {
        // The rows reach the list's view in one insertion.
        const QS_ListFill riempimento(l);
        for (const RigaStock& r : righe) {
            // The test looks at the four stored quantities, not at the year's. A row with 5 loaded
            // and 5 unloaded has nothing on hand but is kept, because its movements are not zero;
            // only a row with all four at 0 is deleted from the table and left out.
            if (r.dIniz == 0 && r.dCarico == 0 && r.dScarico == 0 && r.dGiace == 0) {
                theApp.DBDeleteMagazzino(strSito, r.strIdArt);
                continue;
            }
            double dCarico = r.dCarico, dScarico = r.dScarico, dGiace = r.dGiace;
            // The year-end view takes the stored initial quantity and the loads and unloads found
            // for the chosen year: 10 initial, 4 in and 6 out give 8 on hand. The stored on-hand
            // figure is not used, since it is the current one.
            if (bFineAnno) {
                // A failed read shows -1, as a failed sum always has.
                const MovimentiArticolo m = movimenti.value(r.strIdArt);
                dCarico = bMovimenti ? m.dCarico : -1;
                dScarico = bMovimenti ? m.dScarico : -1;
                dGiace = r.dIniz + dCarico - dScarico;
                // Sums of decimals seldom end at an exact zero: 0.1 + 0.2 - 0.3 leaves about
                // 5.6e-17. Anything under the tolerance counts as no stock, and the row is left
                // out of this view without being deleted from the table.
                if (std::abs(dGiace) < 1e-9) continue;
            }
            // Present in the stock shown: at the chosen year's end in the year-end view.
            if (m_bSoloPresenti && dGiace < 1) continue;
            // The price keeps all its decimals for the amounts; the cell shows it to the cent.
            const double dPrezzo = PrezzoNetto(r.dPrezzoAcq, r.dScoAcq);
            // Computed from the full price, not from the one shown: a net price of 1.234 appears
            // as 1.23, and over 1000 pieces the difference would be 4.
            const double dValore = CostoRiga(dPrezzo, 0, dGiace);
            // An article with no average price shows "0" and adds nothing to the average value.
            const QString& strMedio = prezziMedi.value(r.strIdArt, QStringLiteral("0"));
            // Each quantity's text is made once: the cell shows it and the totals read it back.
            const QString strIniz = TestoQuantita(r.dIniz), strCarico = TestoQuantita(dCarico),
                          strGiace = TestoQuantita(dGiace);
            // Read once, before the first cell is added, so that all the AddItem calls below fill
            // the same new row at the end of the list.
            const int n = l->GetItemCount();
            l->AddItem(n, ColId, r.strIdArt);
            l->AddItem(n, ColBarcode, r.strBarcode);
            l->AddItem(n, ColCod, r.strCod);
            l->AddItem(n, ColNome, r.strNome);
            l->AddItem(n, ColMisura, r.strMisura);
            l->AddItem(n, ColIniziale, strIniz);
            l->AddItem(n, ColCarico, strCarico);
            l->AddItem(n, ColScarico, TestoQuantita(dScarico));
            l->AddItem(n, ColGiacenza, strGiace);
            l->AddItem(n, ColPrezzo, FormatMoney(dPrezzo));
            l->AddItem(n, ColValore, FormatMoney(dValore));
            l->AddItem(n, ColPrezzoMedio, strMedio);
            // Both tables are keyed by article ID and not by row number, because sorting the list
            // moves the rows. The initial quantity is what a refused edit puts back; the price
            // keeps the decimals that its cell loses.
            m_iniziali.insert(r.strIdArt, r.dIniz);
            m_prezzi.insert(r.strIdArt, dPrezzo);
            ++m_nRighe;
            // Adds the rounded amount, so the total equals the sum of the figures on screen: three
            // rows of 0.333 show 0.33 each and add up to 0.99, not 1.00.
            somme.dValore += CellaImporto(dValore);
            // The cost counts what came in and ignores what went out: 10 initial and 5 loaded at
            // 2.00 give 30.00, even if 12 have since been unloaded.
            somme.dCosto += CostoRiga(dPrezzo, 0, NumeroCella(strIniz) + NumeroCella(strCarico));
            somme.dMedio += CostoRiga(NumeroCella(strMedio), 0, NumeroCella(strGiace));
        }
    }
    // The block above has ended, and riempimento with it, before the list is painted again.
    l->setUpdatesEnabled(true);
    ScriviTotali(somme);
}

// Gives the average price as text for each article ID. The caller passes an empty strAnno outside
// the year-end view. A failed read gives an empty table, and every row then shows "0".
QHash<QString, QString> DlgMagazzino::PrezziMediCarico(const QString& strAnno) const
{
    // One grouped read of the site's purchase lines for the whole list, each line weighing as
    // many pieces as it brought; an article the site never received keeps "0".
    QHash<QString, QString> prezzi;
    if (!PrezziMediCaricoSito(theApp.m_pDB, SqlId(m_strIDCantiere), prezzi, strAnno)) return {};
    return prezzi;
}

// Adds the totals up again from the cells, without reading the rows from the database, after an
// initial quantity has been edited. Its three sums must stay the same as those made in
// CaricaMagazzino, or the totals would change after an edit that changed nothing.
void DlgMagazzino::CalcolaTotali()
{
    const QS_ListCtrl* l = m_pLista;
    SommeMagazzino somme;
    const int n = l->GetItemCount();
    for (int i = 0; i < n; ++i) {
        somme.dValore += Cella(l, i, ColValore);
        // The price comes from PrezzoRiga because the price cell is already rounded to the cent.
        somme.dCosto += CostoRiga(PrezzoRiga(i), 0, Cella(l, i, ColIniziale) + Cella(l, i, ColCarico));
        somme.dMedio += CostoRiga(Cella(l, i, ColPrezzoMedio), 0, Cella(l, i, ColGiacenza));
    }
    ScriviTotali(somme);
}

// The common end of a fill and of an edit. The count is taken from the list, so the rows must be
// in place before the call. The document cost is asked of the database each time, while the other
// amounts come from the sums received.
void DlgMagazzino::ScriviTotali(const SommeMagazzino& somme)
{
    const int n = m_pLista->GetItemCount();
    m_strValoreOggi = FormatMoney(somme.dValore);
    m_strCostoOggi = FormatMoney(somme.dCosto);
    m_strValoreMedio = FormatMoney(somme.dMedio);
    if (m_strIDCantiere.isEmpty())
        m_strCostoDoc = FormatMoney(0);
    else {
        // The year and its purchase amount go together: outside the year-end view the year is
        // empty and no amount is passed, and within it the amount is passed only if the fill
        // managed to read it.
        m_strCostoDoc = theApp.DBGetMagazzinoCostoDoc(
            SqlId(m_strIDCantiere), QString(), VistaFineAnno() ? m_strAnno : QString(),
            VistaFineAnno() && m_importoAcquistiAnno ? &*m_importoAcquistiAnno : nullptr);
        // A refused read ("-1", a money text never) has said why in its box: no figure.
        if (m_strCostoDoc == QLatin1String("-1")) m_strCostoDoc.clear();
    }
    m_strNumero = FormatInt(n);
    // This also writes the three filter boxes and the check box from their members.
    UpdateData(FALSE);
    update();
}

// ---- Filters ----

void DlgMagazzino::OnCbnSelchangeFornitore()
{
    UpdateData(TRUE);
    // Empty means that the box has no selection, which is not the same as choosing the no-filter
    // line: the list stays as it is.
    if (m_strFornitore.isEmpty()) return;
    // Removing the supplier filter removes the category filter too, and the window is rewritten at
    // once so that both boxes show their first entry during the fill.
    if (m_strFornitore == NO_FILTRO) {
        m_strFornitore.clear();
        m_strCategoria.clear();
        UpdateData(FALSE);
    }
    CaricaMagazzino();
    // The categories depend on the supplier just chosen. The refill leaves the box without a
    // selection, so the UpdateData(FALSE) after it is what shows the current category again.
    CaricaCategorie();
    UpdateData(FALSE);
}

// Works as the supplier handler does, but leaves the supplier in force and refills no box, because
// no other filter list depends on the category.
void DlgMagazzino::OnCbnSelchangeCategoria()
{
    UpdateData(TRUE);
    if (m_strCategoria.isEmpty()) return;
    if (m_strCategoria == NO_FILTRO) {
        m_strCategoria.clear();
        UpdateData(FALSE);
    }
    CaricaMagazzino();
    UpdateData(FALSE);
}

// The no-filter line of this box clears all three filters, not the year alone. Choosing a year
// keeps supplier and category and switches the fill to the year-end view.
void DlgMagazzino::OnCbnSelchangeAnno()
{
    UpdateData(TRUE);
    if (m_strAnno.isEmpty()) return;
    if (m_strAnno == NO_FILTRO) {
        m_strAnno.clear();
        m_strFornitore.clear();
        m_strCategoria.clear();
        UpdateData(FALSE);
    }
    // The fill computes the totals.
    CaricaMagazzino();
    CaricaCategorie();
    UpdateData(FALSE);
}

void DlgMagazzino::OnBnClickedSoloPresenti()
{
    const int bPrima = m_bSoloPresenti;
    UpdateData(TRUE);
    // The rows are read again only if the value has really changed, which spares a full fill.
    if (bPrima == m_bSoloPresenti) return;
    // The fill computes the totals.
    CaricaMagazzino();
}

// ---- Initial quantity ----

void DlgMagazzino::MostraIniziale(int nItem, double dIniziale)
{
    // Updates the cells that depend on the initial quantity: the quantity itself, the stock on
    // hand and its value. It touches neither the database nor m_iniziali nor the totals, so the
    // caller follows it with CalcolaTotali.
    QS_ListCtrl* l = m_pLista;
    l->SetItemText(nItem, ColIniziale, TestoQuantita(dIniziale));
    // Loads and unloads are those of the view on screen, so in the year-end view they are the
    // year's: 12 initial, 5 in and 3 out show 14. The figure stored by ScriviIniziale is worked
    // out separately.
    const double dGiace = dIniziale + Cella(l, nItem, ColCarico) - Cella(l, nItem, ColScarico);
    l->SetItemText(nItem, ColGiacenza, TestoQuantita(dGiace));
    l->SetItemText(nItem, ColValore, FormatMoney(CostoRiga(PrezzoRiga(nItem), 0, dGiace)));
}

// Gives the price with all its decimals, found by the row's article ID. Only an ID absent from
// m_prezzi falls back on the price cell, which is rounded to the cent.
double DlgMagazzino::PrezzoRiga(int nItem) const
{
    const QS_ListCtrl* l = m_pLista;
    return m_prezzi.value(l->GetItemText(nItem, ColId), Cella(l, nItem, ColPrezzo));
}

// Stores a new initial quantity together with the stock on hand that follows from it. Returns true
// only if the update succeeded; on false the caller puts the old figure back in the list.
bool DlgMagazzino::ScriviIniziale(int nItem, double dIniziale)
{
    // The on-hand quantity written is always the current stock: the new initial quantity with
    // the stored loads and unloads (the year-end view shows only one year's).
    const QString strSito = SqlId(m_strIDCantiere);
    const QString strArt = SqlId(m_pLista->GetItemText(nItem, ColId));
    const QString where = QStringLiteral(" WHERE IDCANT = ") + strSito + QStringLiteral(" AND IDART = ") + strArt;
    const DbRow row = DbReadRow(theApp.m_pDB, QStringLiteral("SELECT QCARICO, QSCARICO FROM MAGAZZINIC") + where,
                                {QStringLiteral("QCARICO"), QStringLiteral("QSCARICO")});
    if (row.status == DbRow::Failed) return false;
    if (row.status == DbRow::NotFound) {
        AfxMessageBox(QStringLiteral("L'articolo non \u00E8 pi\u00F9 nel magazzino del cantiere: nulla \u00E8 stato "
                                     "salvato.\nAggiornare la lista."),
                      MB_OK | MB_ICONWARNING);
        return false;
    }
    // With 10 typed and 20 loaded and 5 unloaded in the table, 25 is stored, even if the year-end
    // view shows 8 and 2 for its year and so 16 on hand.
    const double dGiace = dIniziale + StrToDouble(row.values.at(0)) - StrToDouble(row.values.at(1));
    // Both quantities go into one statement, so the table cannot end with the new initial quantity
    // beside the old stock on hand. DbExecute answers 0 when it succeeds.
    return DbExecute(theApp.m_pDB, QStringLiteral("UPDATE MAGAZZINIC SET ") + QStringLiteral("QINIZ = ") +
                                       PrepareStrToDb(FormatDouble(dIniziale, 6), 1) + QStringLiteral(", QGIACE = ") +
                                       PrepareStrToDb(FormatDouble(dGiace, 6), 1) + where) == 0;
}

// Runs when the editor of a cell closes. The typed text is checked, then stored, then shown, and
// each failure brings the row back to the last stored figure.
LRESULT DlgMagazzino::OnListEditEnd(WPARAM wParam, LPARAM lParam)
{
    Q_UNUSED(wParam);
    auto* pInfo = reinterpret_cast<NMLVDISPINFO*>(lParam);
    if (!pInfo || pInfo->item.iSubItem != ColIniziale) return 0;
    const int nItem = pInfo->item.iItem;
    const QString strTesto = pInfo->item.pszText.trimmed();
    const QString strArt = m_pLista->GetItemText(nItem, ColId);
    // Taken from m_iniziali and not from the cell, whose text may already be the one just typed.
    const double dPrima = m_iniziali.value(strArt, 0);
    // Read as the office types it: "1.000" is a thousand.
    QString strDb;
    if (!TypedNumberToDb(strTesto, &strDb)) {
        // The cell is restored before the message opens, so the refused text is not left in the
        // list behind the box.
        MostraIniziale(nItem, dPrima);
        AfxMessageBox(MessaggioNonNumero(strTesto, QStringLiteral("Q-t\u00E0 Iniz.")) +
                          QStringLiteral("\nNulla \u00E8 stato salvato."),
                      MB_OK | MB_ICONWARNING);
        return 0;
    }
    const double dIniziale = StrToDouble(strDb);
    if (ScriviIniziale(nItem, dIniziale)) {
        // Changed only after the database has accepted the figure, so m_iniziali keeps what is
        // stored and a later refused edit goes back to the right value.
        m_iniziali.insert(strArt, dIniziale);
        MostraIniziale(nItem, dIniziale);
    } else {
        MostraIniziale(nItem, dPrima);
    }
    // Needed after both outcomes and after MostraIniziale, because the totals are read from the
    // cells that it has just written.
    CalcolaTotali();
    return 0;
}

// ---- Prices and other archives ----

void DlgMagazzino::OnBnClickedAggiornaPrezzi()
{
    if (!ChiediConferma(QStringLiteral("Sei sicuro di voler aggiornare i prezzi degli articoli all\u2019ultimo valore "
                                       "inserito con i \u201CDocumenti di Trasporto\u201D? ")))
        return;
    // Only the articles in the list are updated, so the filters in force decide which prices
    // change.
    const int nArticoli = m_pLista->GetItemCount();
    // A bar from the start wherever the update will pass 300 ms (a warehouse of thousands of
    // articles, or the first update of the day reading the purchase lines from the disk).
    QProgressDialog avanzamento(QStringLiteral("Aggiornamento dei prezzi degli articoli..."), QString(), 0, nArticoli,
                                this);
    // Being modal, the bar keeps the user from filtering or editing the list while the loop reads
    // it by row number; setValue on a modal bar lets waiting events run. The empty button text
    // above means that the update cannot be cancelled halfway.
    avanzamento.setWindowModality(Qt::ApplicationModal);
    avanzamento.setMinimumDuration(300);
    avanzamento.setValue(0);
    QStringList falliti;
    try {
        // Every article in one transaction: one commit instead of one per article. An article whose
        // update fails is listed below; the others are kept.
        CDaoTransaction transazione(theApp.m_pDB);
        for (int i = 0; i < nArticoli; ++i) {
            const QString strArt = m_pLista->GetItemText(i, ColId);
            // An answer of "-1" marks an article that was not updated. Its code and name are noted
            // and the loop goes on, so one refusal does not stop the others.
            if (theApp.DBUpdateArticoloPrezzi(SqlId(strArt)) == QLatin1String("-1"))
                falliti << m_pLista->GetItemText(i, ColCod) + QStringLiteral(" ") + m_pLista->GetItemText(i, ColNome);
            avanzamento.setValue(i + 1);
        }
        // Reached only when the loop has gone through every article. An exception before this
        // point skips it, and the updates of the transaction are not confirmed.
        transazione.Commit();
    } catch (const CDaoException& e) {
        // Nothing was written.
        ShowDbWarning(e);
    }
    if (!falliti.isEmpty())
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n\nPrezzi non aggiornati per %1 articoli:\n\n%2")
                          .arg(falliti.size())
                          .arg(falliti.join(QLatin1Char('\n'))),
                      MB_OK | MB_ICONWARNING);
    // The price cells, the amounts and m_prezzi still hold the old prices, so the list is read
    // again even when some articles failed.
    CaricaMagazzino();
    UpdateData(FALSE);
}

QString DlgMagazzino::ArticoloCorrente() const
{
    // The name in the current row, handed to the document windows opened below together with the
    // site.
    return m_pLista->GetItemText(m_pLista->m_nCurItem, ColNome);
}

void DlgMagazzino::OnBnClickedDdtAcq()
{
    TabellaAperture().ddtAcquistoDelCantiere(this, m_strIDCantiere, m_strCantiere, ArticoloCorrente());
    // Documents may have changed in the window just opened, so the kept averages are dropped, and
    // the next fill reads them again. The rows on screen are not refreshed here. The two sales
    // handlers below do the same.
    m_prezziMedi.reset();
}

void DlgMagazzino::OnBnClickedDdtVen()
{
    TabellaAperture().ddtVenditaDelCantiere(this, m_strIDCantiere, m_strCantiere, ArticoloCorrente());
    m_prezziMedi.reset();
}

void DlgMagazzino::OnBnClickedFattVen()
{
    TabellaAperture().fattureVenditaDelCantiere(this, m_strIDCantiere, m_strCantiere, ArticoloCorrente());
    m_prezziMedi.reset();
}

// ---- Print ----

QS_Stampa& DlgMagazzino::Stampa()
{
    // Created at the first print and then kept, so that StampaMagazzino and the page messages it
    // causes work on the same object with the same fonts and margins.
    if (!m_pStampa) m_pStampa = std::make_unique<QS_Stampa>();
    return *m_pStampa;
}

// Prints or previews the list as it stands on screen, in its order and with its filters. Returns 0
// when the job is complete and -1 when no printer is chosen or the first page cannot start.
int DlgMagazzino::StampaMagazzino(BOOL bAnteprima)
{
    UpdateData(TRUE);
    QS_Stampa& stampa = Stampa();
    stampa.m_bAnteprima = bAnteprima ? 1 : 0;
    stampa.SetParentWindow(static_cast<MessageTarget*>(this));
    m_bInStampa = true;
    // Every way out after this point goes through here, so neither the preview choice nor
    // m_bInStampa outlives the job. With m_bInStampa left on, OnPrintPage would answer messages
    // outside a print.
    const auto fine = [&](int nRet) {
        stampa.m_bAnteprima = 0;
        m_bInStampa = false;
        return nRet;
    };

    const QString strTitolo =
        QStringLiteral("<< Magazzino >> %1 >> %2 >> %3").arg(m_strIDCantiere, m_strCantiere, m_strIndirizzo);
    if (stampa.SelectPrinter(QString(), 1) == -1) return fine(-1);
    stampa.StartPrint();
    stampa.SetMargins(10, 0, 10, 10);
    stampa.SetLineSpacing(5);
    // Set before the first page starts, because OnPrintPage draws the letterhead on that page too.
    stampa.EnablePageCallback();
    if (stampa.StartPage() < 0) {
        // The job has already been started, so it must be closed here; the exit above, before
        // StartPrint, has nothing to close.
        stampa.EndPrint();
        return fine(-1);
    }
    stampa.SetFontFace(stampa.m_nFontTNR12, 1);
    stampa.Print(stampa.m_nFontTNR12, strTitolo, 1, 0);
    stampa.DrawHLine(PS_DOT, 0, 0, 2, RGB(0, 0, 0));
    stampa.NewLines(stampa.m_nFontTNR8, 1);

    // Widths, alignments and kinds are read by position: code, name, stock on hand, amount. They
    // must keep the order of the heading text and of the cells gathered below.
    const int larghezze[4] = {110, 540, 80, 100};
    const int allineamenti[4] = {0, 0, 1, 4};
    using K = QS_Stampa::ColumnKind;
    const K tipi[4] = {K::Code, K::Text, K::Figure, K::Figure};
    stampa.SetTableColumns(4, larghezze, allineamenti, tipi);
    const QS_ListCtrl* l = m_pLista;
    QList<QStringList> righe;
    for (int i = 0; i < l->GetItemCount(); ++i)
        righe << QStringList{l->GetItemText(i, ColCod), l->GetItemText(i, ColNome), l->GetItemText(i, ColGiacenza),
                             l->GetItemText(i, ColValore) + QStringLiteral(" \u20AC")};
    // The rows are all gathered before any is printed, because the figures of the whole table are
    // fitted at once, ahead of the heading that shares the same columns.
    stampa.FitTableFigures(stampa.m_nFontTNR8, righe);
    stampa.SetFontFace(stampa.m_nFontTNR10, 1);
    stampa.AddTableRecord(stampa.m_nFontTNR10, QString::fromLatin1(kIntestazioneStampa), 1, 0);
    stampa.AddTableRecords(stampa.m_nFontTNR8, righe, 2);
    stampa.NewLines(stampa.m_nFontTNR8, 1);
    stampa.SetFontFace(stampa.m_nFontTNR10, 0);
    // The total is the one shown in the window, which is the sum of the rounded amounts printed in
    // the last column, so the sheet adds up.
    stampa.Print(stampa.m_nFontTNR10, QStringLiteral("Totale Magazzino: %1 \u20AC").arg(m_strValoreOggi), 2, 40);
    stampa.EndPage();
    stampa.EndPrint();
    return fine(0);
}

// Completes each page of the running job: wParam is the page number, and lParam is 1 at the top of
// the page, while other values ask for the footer. Returns 1 when it has drawn and 0 when no print
// of this window is running.
LRESULT DlgMagazzino::OnPrintPage(WPARAM wParam, LPARAM lParam)
{
    if (!m_bInStampa) return 0;
    QS_Stampa& stampa = Stampa();
    if (lParam == 1) {
        stampa.PrintLetterhead();
        // On page 1 the title comes first and StampaMagazzino prints the heading after it. From
        // page 2 on the table simply continues, so the heading is repeated here.
        if (int(wParam) > 1) {
            stampa.SetFontFace(stampa.m_nFontTNR10, 1);
            stampa.AddTableRecord(stampa.m_nFontTNR10, QString::fromLatin1(kIntestazioneStampa), 1, 0);
        }
        return 1;
    }
    // The footer starts two text lines above the bottom margin: with a page height of 290, a
    // margin of 10 and a character height of 4 it begins at 290 - 10 - 8 = 272.
    stampa.SetY(stampa.GetPageSize().height() - stampa.GetMargins().bottom() - 2 * stampa.GetCharSize().height());
    stampa.PrintFooter();
    return 1;
}

// ---- Spreadsheet ----

QString DlgMagazzino::EsportaXls(const QDateTime& ora)
{
    // Writes the rows on screen to a new sheet in the Doc folder under the program's folder and
    // opens it. Returns the path of the finished file, or an empty string if it could not be
    // created or completed.
    UpdateData(TRUE);
    const QString strCartella = GetProgramFolder() + QStringLiteral("Doc/");
    CreateFolderPath(strCartella);
    // The quoted parts of the pattern are copied as they are: at seven minutes past two in the
    // afternoon the name ends in "_Ore14.07.xls". The name stops at the minute, so two exports
    // within the same minute share it and the second replaces the first.
    QString strNome = QStringLiteral("Magazzino") + ora.toString(QStringLiteral("'__'yyyy_MM_dd'_Ore'HH.mm")) +
                      QStringLiteral(".xls");
    strNome.remove(QLatin1Char('*'));
    const QString strPath = strCartella + strNome;
    // Written under a working name beside it, the sheet takes its own name only when complete:
    // a short file (a full disk) must not pass for the whole stock.
    const QString strLavoro = strCartella + QLatin1Char('.') + strNome + QStringLiteral(".tmp");

    FILE* f = std::fopen(QFile::encodeName(strLavoro).constData(), "wb");
    if (!f) {
        AfxMessageBox(QStringLiteral("Attenzione impossibile aprire il file:\n %1 \n\n\nCreare la cartella Doc. "
                                     "\nControllare nella barra delle applicazioni che non sia gi\u00E0 aperto.")
                          .arg(strCartella));
        return QString();
    }

    // The ten headings follow the list's columns from the code onwards; ID and barcode are not
    // exported. A column added to the list after the code shifts the cells below, and these
    // headings must follow.
    static const char* const intestazioni[10] = {"Codice Articolo",
                                                 "Nome Articolo",
                                                 "Unita misura",
                                                 "Quantit\u00E0 iniziale",
                                                 "Quantit\u00E0 caricata",
                                                 "Quantit\u00E0 scaricata",
                                                 "Quantit\u00E0 in magazino da calcolare",
                                                 "Prezzo ad oggi scontato",
                                                 "Importo totale senza IVA",
                                                 "Prezzo medio di carico(- sconto medio)"};
    QS_XlsSheet sheet;
    sheet.Cell(0, 0).SetText(QStringLiteral("Magazzino (%1) %2").arg(m_strIDCantiere, m_strCantiere));
    for (unsigned c = 0; c < 10; ++c) {
        QS_XlsCell& cell = sheet.Cell(1, c);
        cell.SetText(QString::fromUtf8(intestazioni[c]));
        cell.SetBorders(0x60);
    }
    const int n = m_pLista->GetItemCount();
    for (int i = 0; i < n; ++i)
        for (unsigned c = 0; c < 10; ++c) {
            // Quantities and prices as numbers, so that the spreadsheet can add them up; code,
            // name and unit as the text shown.
            const int nCol = int(c) + ColCod;
            const QString strTesto = m_pLista->GetItemText(i, nCol);
            // The column is checked before the text, so a code such as "00123" stays text and
            // keeps its zeros. The cells go two rows down because row 0 holds the title and row 1
            // the headings.
            if (nCol >= ColIniziale && IsNumber(strTesto))
                sheet.Cell(unsigned(i) + 2, c).SetNumber(StrToDouble(strTesto));
            else
                sheet.Cell(unsigned(i) + 2, c).SetText(strTesto);
        }
    // The closing rule: bordered cells with an empty text, so that the writer keeps them.
    for (unsigned c = 0; c < 10; ++c) {
        // The row after the last article, n + 2; with an empty list this is row 2, right under the
        // headings.
        QS_XlsCell& cell = sheet.Cell(unsigned(n) + 2, c);
        cell.SetText(QString());
        cell.SetBorders(0x60);
    }
    bool bOk = sheet.Write(f);
    // Each step runs only if the one before succeeded, so an existing file is removed only once
    // the new one is completely written. It has to be removed first because QFile::rename does not
    // replace an existing file.
    bOk = bOk && (!QFileInfo::exists(strPath) || QFile::remove(strPath)) && QFile::rename(strLavoro, strPath);
    if (!bOk) {
        // The working file is removed after any failure, so no incomplete sheet is left in the
        // folder.
        QFile::remove(strLavoro);
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n\nImpossibile scrivere il magazzino nel file:\n%1").arg(strPath),
                      MB_OK | MB_ICONWARNING);
        return QString();
    }

    // Opened only under its final name, after the rename, so the program that shows the sheet
    // cannot hold the working file and block it.
    shell::Desktop::instance().openUrl(QUrl::fromLocalFile(strPath).toString());
    return strPath;
}
