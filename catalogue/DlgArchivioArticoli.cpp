/*
 * Fills the article list from ARTICOLI, filters it, shows the chosen row in the detail panel and
 * supplies the texts and SQL that the base classes use to edit and delete. The list carries the
 * whole record, mostly in columns of zero width, so the panel reads most of its data from the row.
 * Filters live in members: a change is read into them, CaricaLista applies them, SalvaFiltri
 * stores them and ScriviControlli shows them again. A large unfiltered archive is read by several
 * threads, and only the calling one touches the list.
 */
#include "DlgArchivioArticoli.h"

#include "DlgArticolo.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_ImageSt.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_ListFill.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "platform/shell/Desktop.h"

#include <QCursor>
#include <QGridLayout>
#include <QLineEdit>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

using enum DlgArchivioArticoli::Id;

namespace {

// Timer 1 is started by OnInitDialog, so the two text filters need numbers of their own.
constexpr UINT_PTR kTimerCodice = 2;
constexpr UINT_PTR kTimerNome = 3;

// Table columns 4 to 45 in the order of ARTICOLI, with the list's format of each (-2 as read,
// -1 number, 0 integer, 2 two decimals, 20 own decimals with at least two).
struct ColonnaArticolo
{
    const char* nome;
    int nFormato;
};
// The position in this table is both the list column and the field index that CaricaLista reads
// from "SELECT *". A change of order here must go with the table, the Col constants and the
// numbers in kCampiEditor; BARCODE, for one, is 13 in both tables.
const ColonnaArticolo kColonne[DlgArchivioArticoli::NumColonne] = {
    {"ID", -2},       {"COD", -2},        {"NOME", -2},     {"PREZZOACQ", 20}, {"IVA", -1},
    {"PREZZO1", 20},  {"FORNITORE", -2},  {"CARICO", -1},   {"SCORTA", -1},    {"VALORE", 2},
    {"SCONTO", 2},    {"PREZZO2", 20},    {"PREZZO3", 20},  {"BARCODE", -2},   {"MISURA", -2},
    {"RICARICO", -1}, {"PROVVIGION", 2},  {"IMBALLO", -1},  {"SCOMAX", 2},     {"PESO", 2},
    {"INGROSSO", -2}, {"CARICHI", 2},     {"SCARICHI", 2},  {"RICARING", 2},   {"ETICHETTE", -2},
    {"IDFOR", -2},    {"CODICEART", -2},  {"UBICAZIONE", -2}, {"PRZBASE1", 2}, {"PRZBASE2", 2},
    {"CHECKIVA1", -2}, {"CHECKIVA2", -2}, {"IDCAT", 0},     {"CATEGORIA", -2}, {"SCOACQ", 2},
    {"PRZBASE3", 2},  {"CHECKIVA3", -2},  {"RICARTRE", 2},  {"NOTE", -2},      {"REPARTO", -1},
    {"CODICEF", -2},  {"IMMAGINE", -2},   {"LINK", -2},     {"IDGRUPPO", -2},  {"NGRUPPO", -2},
    {"VISIBILE", -2}};

// The columns an editor's copy fills (the others travel untouched).
const ArchivioBase::CampoColonna kCampiEditor[] = {
    {1, "COD"},         {2, "NOME"},       {3, "PREZZOACQ"},  {4, "IVA"},       {5, "PREZZO1"},
    {6, "FORNITORE"},   {7, "CARICO"},     {8, "SCORTA"},     {11, "PREZZO2"},  {12, "PREZZO3"},
    {13, "BARCODE"},    {14, "MISURA"},    {15, "RICARICO"},  {17, "IMBALLO"},  {19, "PESO"},
    {23, "RICARING"},   {25, "IDFOR"},     {27, "UBICAZIONE"}, {32, "IDCAT"},   {33, "CATEGORIA"},
    {34, "SCOACQ"},     {37, "RICARTRE"},  {38, "NOTE"},      {39, "REPARTO"},  {40, "CODICEF"},
    {42, "LINK"},       {43, "IDGRUPPO"},  {44, "NGRUPPO"}};

ArchivioCatalogo::Tipo TipoArticoli()
{
    // The values are matched to the fields of Tipo by position, so they must keep the order of its
    // declaration.
    return {QStringLiteral("Archivio Articoli"),
            QStringLiteral("Seleziona Articolo"),
            QStringLiteral("Nr.|Codice|Nome Articolo|Prezzo \u20AC"),
            DlgArchivioArticoli::ColPrezzo3,
            true,
            QStringLiteral("Visualizza (%d)"),
            IDC_FILTRO_FORNITORE,
            CartelleFoto::Articoli()};
}

} // namespace

DlgArchivioArticoli::DlgArchivioArticoli(QWidget* pParent) : ArchivioCatalogo(TipoArticoli(), pParent)
{
    m_strHelpTopic = QStringLiteral("HIDD_DLG_ARTICOLI.htm");
    ImpostaTimerFiltri({kTimerCodice, kTimerNome});
    // This call belongs in this constructor: during the base constructor a virtual call would not
    // yet reach the RighePannello of this class, and the supplier and stock rows would be missing.
    CreaModulo();
    // Typing in a text filter starts a timer instead of reloading the list on each keystroke; the
    // two combos below act at once.
    MapCommand(IDC_FILTRO_CODICE, EN_CHANGE, [this] { AvviaTimerFiltro(kTimerCodice); });
    MapCommand(IDC_FILTRO_NOME, EN_CHANGE, [this] { AvviaTimerFiltro(kTimerNome); });
    MapCommand(IDC_FILTRO_FORNITORE, CBN_SELCHANGE, [this] { OnCbnSelchangeFornitore(); });
    MapCommand(IDC_FILTRO_CATEGORIA, CBN_SELCHANGE, [this] { OnCbnSelchangeCategoria(); });
}

DlgArchivioArticoli::~DlgArchivioArticoli() = default;

int DlgArchivioArticoli::RighePannello(QGridLayout* g, int r, PuntoPannello punto)
{
    // The supplier row follows the category and the stock row follows the prices. At any other
    // point `r` is returned unchanged, which tells the caller that no grid row was used.
    if (punto == DopoCategoria) {
        Place(g, r, 0, new QS_Label, IDC_FORNITORE_LINK, QStringLiteral("Fornitore:"));
        AddControl(g, r, 1, IDC_FORNITORE, CtrlKind::Edit);
        return r + 1;
    }
    if (punto == DopoPrezzi) {
        AddControl(g, r, 0, IDC_DISPO_CAPTION, CtrlKind::Static, QStringLiteral("Dispo:"));
        // The cast relies on AddControl giving a QLineEdit for CtrlKind::Edit.
        static_cast<QLineEdit*>(AddControl(g, r, 1, IDC_DISPO, CtrlKind::Edit))->setAlignment(Qt::AlignRight);
        return r + 1;
    }
    return r;
}

void DlgArchivioArticoli::DoDataExchange(CDataExchange* pDX)
{
    // The same calls serve both directions; `pDX` decides whether members are read from the
    // controls or written to them.
    ArchivioCatalogo::DoDataExchange(pDX);
    DDX_Catalogo(pDX);
    DDX_ComboFiltro(pDX, m_cbFornitore, m_strFiltroFornitore);
    DDX_Text(pDX, IDC_FORNITORE, m_strFornitorePannello);
    DDX_Text(pDX, IDC_DISPO, m_strDispo);
}

BOOL DlgArchivioArticoli::OnInitDialog()
{
    ArchivioBase::OnInitDialog();
    ScritturaControlli guard(*this);
    ImpostaModulo({IDC_CATEGORIA, IDC_FORNITORE, IDC_PREZZO_IVA, IDC_NOTE, IDC_DISPO},
                  {{IDC_NUOVO, 1, 201},
                   {IDC_DUPLICA, 1, 204},
                   {IDC_MODIFICA, 1, 205},
                   {IDC_ELIMINA, 1, 206},
                   {IDC_STAMPA, 1, 134},
                   {IDC_ANTEPRIMA, 0, 241},
                   {ID_HELP, 0, 174},
                   {IDCANCEL, 0, 132},
                   {IDOK, 0, 160}});
    // The labels are handed the address of the cursor, so it must outlive them; a local object
    // would be gone when this method returns.
    static const QCursor mano(Qt::PointingHandCursor);
    for (int id : std::initializer_list<int>{IDC_CATEGORIA_LINK, IDC_FORNITORE_LINK, IDC_FOTO_LINK}) {
        auto* l = GetDlgItemAs<QS_Label>(id);
        l->SetBkColor(RGB(176, 236, 240)).SetFontBold(TRUE);
        // The category label gets no hand cursor; MostraDettaglio gives the supplier label its
        // link.
        if (id != IDC_CATEGORIA_LINK) l->SetLinkCursor(&mano);
    }

    QS_ListCtrl* l = Lista();
    // Only columns 1 to 3 have a width. The others stay at 0 and hold the rest of the record for
    // MostraDettaglio, the delete messages and the editor's copy.
    for (int c = 0; c < NumColonne; ++c) {
        const bool bVisibile = c >= 1 && c <= 3;
        const QString titolo = c == 1   ? QStringLiteral("Codice")
                               : c == 2 ? QStringLiteral("Nome Articolo")
                               : c == 3 ? QStringLiteral("Prezzo")
                               : c == 0 ? QStringLiteral("Cod")
                                        : QString::fromLatin1(kColonne[c].nome) + QStringLiteral("\t\t");
        const int larghezza = c == 1 ? 100 : c == 2 ? 600 : c == 3 ? 100 : 0;
        l->InsertColumn(c, titolo, (bVisibile && c != 3) ? LVCFMT_LEFT : LVCFMT_RIGHT, larghezza, -1);
        l->SetColumnReadOnly(c, true);
        // Formats are set before any row arrives, because CaricaLista asks the list for each
        // cell's text in its column's form. Columns marked -2 are left without one.
        if (kColonne[c].nFormato != -2) l->SetColumnFormat(c, kColonne[c].nFormato);
    }
    l->SetGridLines(TRUE);

    CaricaCategorie();
    CaricaFornitori();
    CaricaFiltri();
    // The stored filters were only read into members; this puts them into the controls, after the
    // combos have received their entries.
    ScriviControlli();
    MostraDettaglio(-1);
    // SetTimer returns 0 when no timer could be made.
    if (SetTimer(1, 1000) == 0) AfxMessageBox(QStringLiteral("Errore nel settare il timer"));
    return TRUE;
}

// ---- Filters ----

void DlgArchivioArticoli::CaricaFornitori()
{
    // The inner join leaves out suppliers without articles, which would only filter the list down
    // to nothing.
    RiempiComboFiltro(m_cbFornitore,
                      QStringLiteral("SELECT DISTINCTROW FORNITORI.NOME ") +
                          QStringLiteral("FROM FORNITORI INNER JOIN ARTICOLI ON FORNITORI.ID = ARTICOLI.IDFOR "),
                      QStringLiteral("NOME"));
}

void DlgArchivioArticoli::CaricaCategorie()
{
    // The combo's no-filter entry is turned into an empty string, the form in which the queries
    // recognise that no filter is set.
    if (IsNoFiltro(m_strFiltroCategoria)) m_strFiltroCategoria.clear();
    if (IsNoFiltro(m_strFiltroFornitore)) m_strFiltroFornitore.clear();
    QString sql = QStringLiteral("SELECT DISTINCTROW CATEGOR.NOME ") +
                  QStringLiteral("FROM CATEGOR INNER JOIN ARTICOLI ON CATEGOR.ID = ARTICOLI.IDCAT ");
    // With a supplier chosen, only the categories of that supplier's articles are offered, so this
    // must run again whenever the supplier changes.
    if (!m_strFiltroFornitore.isEmpty())
        sql += QStringLiteral("WHERE FORNITORE = ") + PrepareStrToDb(m_strFiltroFornitore, 0);
    RiempiComboFiltro(m_cbCategoria, sql, QStringLiteral("NOME"));
}

void DlgArchivioArticoli::CaricaFiltri()
{
    // The pairing of the four fields with the members must match the one in SalvaFiltri, or the
    // filters would come back swapped.
    LeggiUltimo(QStringLiteral("FIL_ART1, FIL_ART2, FIL_ART3, FIL_ART4"), [this](CDaoRecordset& rs) {
        m_strFiltroCodice = DbField(rs, QStringLiteral("FIL_ART1"));
        m_strFiltroNome = DbField(rs, QStringLiteral("FIL_ART2"));
        m_strFiltroFornitore = DbField(rs, QStringLiteral("FIL_ART3"));
        m_strFiltroCategoria = DbField(rs, QStringLiteral("FIL_ART4"));
    });
}

int DlgArchivioArticoli::SalvaFiltri()
{
    return ScriviUltimo({{QStringLiteral("FIL_ART1"), PrepareStrToDb(m_strFiltroCodice, 0)},
                         {QStringLiteral("FIL_ART2"), PrepareStrToDb(m_strFiltroNome, 0)},
                         {QStringLiteral("FIL_ART3"), PrepareStrToDb(m_strFiltroFornitore, 0)},
                         {QStringLiteral("FIL_ART4"), PrepareStrToDb(m_strFiltroCategoria, 0)}});
}

void DlgArchivioArticoli::OnCbnSelchangeFornitore()
{
    UpdateData(TRUE);
    // A supplier always drops the category filter; the no-filter entry drops both.
    if (IsNoFiltro(m_strFiltroFornitore)) m_strFiltroFornitore.clear();
    m_strFiltroCategoria.clear();
    // The first write shows the dropped category before the list loads. The category combo is
    // refilled only afterwards, as its query depends on the new supplier, and the second write
    // sets the controls again after the refill.
    ScriviControlli();
    CaricaLista();
    SalvaFiltri();
    CaricaCategorie();
    ScriviControlli();
}

void DlgArchivioArticoli::OnCbnSelchangeCategoria()
{
    UpdateData(TRUE);
    // CaricaLista has to run before SalvaFiltri: it turns the no-filter entry into an empty
    // string, and that is what gets stored. The supplier filter stays, so the two combine.
    CaricaLista();
    SalvaFiltri();
    ScriviControlli();
}

// ---- Fill ----

namespace {
// Rows a thread of the article archive's fill reads at least.
constexpr qint64 kRighePerParte = 10000;
} // namespace

void DlgArchivioArticoli::CaricaLista()
{
    // Builds the query, splits it when that pays, forms the rows and appends them. Supplier and
    // category are filtered by the database, code and name by `forma` row by row, so a text filter
    // alone still reads the whole table.
    if (IsNoFiltro(m_strFiltroCategoria)) m_strFiltroCategoria.clear();
    if (IsNoFiltro(m_strFiltroFornitore)) m_strFiltroFornitore.clear();
    QS_ListCtrl* l = Lista();
    l->DeleteAllItems();

    QString sql = QStringLiteral("SELECT * FROM ARTICOLI");
    if (!m_strFiltroFornitore.isEmpty() || !m_strFiltroCategoria.isEmpty()) {
        sql += QStringLiteral(" WHERE ");
        if (!m_strFiltroFornitore.isEmpty())
            sql += QStringLiteral("FORNITORE = ") + PrepareStrToDb(m_strFiltroFornitore, 0);
        // The first condition follows WHERE directly and the second needs AND, so the text depends
        // on whether a supplier came before it.
        if (!m_strFiltroCategoria.isEmpty())
            sql += (m_strFiltroFornitore.isEmpty() ? QStringLiteral(" CATEGORIA = ") : QStringLiteral(" AND CATEGORIA = ")) +
                   PrepareStrToDb(m_strFiltroCategoria, 0);
    }

    // A whole price list is read in parts at once, each on a thread of its own, the first here:
    // its rows fill the list while the others are formed, and follow them in the order read.
    int nParti = 1;
    qint64 nDa = 0, nA = 0;
    if (m_strFiltroFornitore.isEmpty() && m_strFiltroCategoria.isEmpty()) {
        const DbRow estremi = DbReadRow(theApp.m_pDB, QStringLiteral("SELECT Min(ID) AS A, Max(ID) AS B FROM ARTICOLI"),
                                        {QStringLiteral("A"), QStringLiteral("B")});
        nDa = estremi.values.value(0).toLongLong();
        // The upper bound is exclusive, so one is added to keep the article with the highest ID.
        nA = estremi.values.value(1).toLongLong() + 1;
        // The span of IDs is measured, not the rows, so gaps make parts smaller. IDs 1 to 25000
        // give a span of 25000, which passes the limit of 20000, and 25000 / 10000 makes 2 parts.
        // One part is kept when the machine reports a single thread, and four is the maximum.
        if (estremi.status == DbRow::Found && nA - nDa >= kRighePerParte * 2)
            nParti = int(std::clamp<qint64>((nA - nDa) / kRighePerParte, 1,
                                            std::clamp(QThread::idealThreadCount(), 1, 4)));
    }
    const auto sqlParte = [&](int k) {
        // Several parts occur only without supplier and category filters, so `sql` has no WHERE
        // yet and one can be added. Neighbouring parts compute their common bound with the same
        // formula: for IDs 1 to 25000 in two parts, the first ends below 12501 and the second
        // starts there, so no article is lost or read twice.
        if (nParti == 1) return sql;
        return sql + QStringLiteral(" WHERE ID >= %1 AND ID < %2")
                         .arg(nDa + (nA - nDa) * k / nParti)
                         .arg(nDa + (nA - nDa) * (k + 1) / nParti);
    };
    // A row's cells in their columns' forms, as AddItem and AddItemReal write them; false when the
    // text filters leave it out. A column repeating a real formats it once.
    using Ripetuti = std::vector<std::pair<double, QString>>;
    // This runs on several threads at once. It may write only to the `celle` and `ripetuti` passed
    // in, which belong to one part, and must do no more than read the list and the filters.
    const auto forma = [&](CDaoRecordset& rs, std::vector<QString>& celle, Ripetuti& ripetuti) {
        const QString strCod = VariantToStr(rs.GetFieldValue(ColCod), 2);
        const QString strNome = VariantToStr(rs.GetFieldValue(ColNome), 2);
        // The filters are tested before the remaining cells are formed, so a rejected row costs
        // little. `celle` is then partly stale, which does no harm because a row that passes
        // overwrites all its entries.
        if (!FiltroTestoPassa(m_strFiltroCodice, strCod) || !FiltroTestoPassa(m_strFiltroNome, strNome)) return false;
        celle[ColId] = l->CellForm(ColId, VariantToStr(rs.GetFieldValue(ColId), 2));
        celle[ColCod] = l->CellForm(ColCod, strCod);
        celle[ColNome] = l->CellForm(ColNome, strNome);
        for (int c = ColPrezzoAcq; c < NumColonne; ++c) {
            const COleVariant v = rs.GetFieldValue(c);
            auto& [x, testo] = ripetuti[size_t(c)];
            // A null text means that nothing is remembered for this column yet. The sign is
            // compared as well because 0.0 and -0.0 are equal as numbers but can be written
            // differently.
            if (v.vt == VT_R8 && !testo.isNull() && x == v.dblVal && std::signbit(x) == std::signbit(v.dblVal)) {
                celle[size_t(c)] = testo;
                continue;
            }
            // When RealForm gives no text, or the value is not a real, the cell takes the ordinary
            // way through CellForm and is not remembered.
            const std::optional<QString> reale = v.vt == VT_R8 ? l->RealForm(c, v.dblVal) : std::nullopt;
            celle[size_t(c)] = reale ? *reale : l->CellForm(c, VariantToStr(v, 2));
            if (reale) ripetuti[size_t(c)] = {v.dblVal, *reale};
        }
        return true;
    };
    // Sized in advance so that the vector never moves while threads fill their own entries. Entry
    // 0 stays empty, because the first part adds its rows straight to the list.
    std::vector<std::vector<QS_ListFormedRow>> formate(static_cast<size_t>(nParti));
    std::vector<DbLettura> letture;
    // Only this first reading may add to the list, since Qt widgets belong to the thread of the
    // interface.
    letture.push_back([&](CDaoDatabase* db) {
        CDaoRecordset rs(db);
        rs.Open(dbOpenDynaset, sqlParte(0), 0);
        l->setUpdatesEnabled(false);
        // The rows reach the list's view in one insertion, closed before a warning shows (the
        // first screen of them first, on opening).
        QS_ListFill riempimento(l);
        std::vector<QString> celle(NumColonne);
        Ripetuti ripetuti(NumColonne);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            if (!forma(rs, celle, ripetuti)) continue;
            l->AddFormedRow(l->GetItemCount(), l->FormRow(celle));
            PrimaSchermata(riempimento);
        }
        rs.Close();
    });
    // `k` is captured by value because the loop changes it before the reading runs. The rest is
    // captured by reference, so the readings must be finished before this method goes on.
    for (int k = 1; k < nParti; ++k)
        letture.push_back([&, k](CDaoDatabase* db) {
            CDaoRecordset rs(db);
            rs.Open(dbOpenDynaset, sqlParte(k), 0);
            std::vector<QString> celle(NumColonne);
            Ripetuti ripetuti(NumColonne);
            for (; !rs.IsEOF(); rs.MoveNext())
                if (forma(rs, celle, ripetuti)) formate[size_t(k)].push_back(QS_ListCtrl::FormRow(celle));
            rs.Close();
        });
    // In one part the program's own connection reads it: no other to open for a short list.
    DbLeggiInsieme(theApp.m_pDB, letture, nParti == 1);
    {
        // The parts are appended by ascending range of IDs, behind the rows of the first part.
        const QS_ListFill riempimento(l);
        for (std::vector<QS_ListFormedRow>& parte : formate)
            for (QS_ListFormedRow& r : parte)
                l->AddFormedRow(l->GetItemCount(), std::move(r));
    }
    l->setUpdatesEnabled(true);
    // An empty list has no current row, marked by -1.
    l->m_nCurItem = l->GetItemCount() > 0 ? 0 : -1;
    MostraDettaglio(0);
}

// ---- Panel ----

void DlgArchivioArticoli::MostraDettaglio(int nItem)
{
    QS_ListCtrl* l = Lista();
    auto col = [&](int c) { return l->GetItemText(nItem, c); };
    // Index 2 selects the third price, the one that TipoArticoli also names for the printed list.
    MostraPrezzi({col(ColPrezzo1), col(ColPrezzo2), col(ColPrezzo3)}, 2, col(ColIva));
    m_strCategoriaPannello = col(ColCategoria);
    m_strFornitorePannello = col(ColFornitore);
    m_strNotePannello = col(ColNote);
    m_strSelID = col(ColId);
    m_strDispo.clear();
    // Without an identity there is no article to look up, so the stock box stays blank and no
    // query is made.
    if (!m_strSelID.isEmpty()) m_strDispo = theApp.DBGetMagazzinoQGiace(QStringLiteral("0"), SqlId(m_strSelID));
    GetDlgItemAs<QS_Label>(IDC_FORNITORE_LINK)->SetUrlLink(col(ColLink));
    m_strFondo = col(ColCod);
    MostraFoto(m_strSelID);
    // This comes last because the controls are written from the members filled above.
    ScriviControlli();
}

void DlgArchivioArticoli::CalcolaPrezzoIva()
{
    const QString strPrezzo = m_cbPrezzo->currentText();
    const double p = StrToDouble(strPrezzo);
    const double v = StrToDouble(m_strIvaPannello);
    // The result has at least two decimals, and more when the price has more. A price of 10 at 22
    // gives 12.20; 1.255 at 22 gives 1.5311, written with three decimals as 1.531.
    m_strPrezzoIva = FormatDouble(p + p * v / 100, qMax(2, CountSignificantDecimals(NumberStrToDb(strPrezzo))));
}

// ---- Editor ----

std::unique_ptr<EditorBase> DlgArchivioArticoli::CreaEditor()
{
    return std::make_unique<DlgArticolo>(this);
}

void DlgArchivioArticoli::RigaDaEditor(int nItem, EditorBase& editor, bool bConId)
{
    // VISIBILE is not among kCampiEditor, so it is copied separately before the shared routine
    // writes the listed columns.
    Lista()->SetItemText(nItem, ColVisibile, editor.Campo(QStringLiteral("VISIBILE")));
    RigaDaRecord(nItem, editor, bConId, kCampiEditor);
}

// ---- Delete guard ----

QString DlgArchivioArticoli::DocumentiCheUsano(const QString& strID)
{
    // The texts of the lookups are joined in the order of the calls, and TestoNonCancellabile
    // receives the whole as `strUsi`.
    const QString id = SqlId(strID);
    return theApp.DBGetArticoloLastPreventivo(id) + theApp.DBGetArticoloLastFatturaV(id) +
           theApp.DBGetArticoloLastFatturaVProv(id) + theApp.DBGetArticoloLastDDTVen(id) +
           theApp.DBGetArticoloLastMagazzino(id) + theApp.DBGetArticoloLastDDTAcq(id);
}

QString DlgArchivioArticoli::TestoNonCancellabile(const QString& strID, const QString& strUsi)
{
    // The code comes from the current row and not from `strID`, so the article refused must be the
    // one selected; the same holds for the confirmation text below.
    Q_UNUSED(strID);
    // Concatenated: a code or a usage line may hold a '%'.
    return QStringLiteral("Impossibile cancellare l'articolo(") + Lista()->GetItemText(RigaCorrente(), ColCod) +
           QStringLiteral(") ultima volta usato in: \n\n") + strUsi;
}

QString DlgArchivioArticoli::TestoConfermaElimina(const QString& strID, const QString& strNome)
{
    Q_UNUSED(strID);
    return QStringLiteral("Sei sicuro di voler cancellare l'articolo:\n\n ") +
           Lista()->GetItemText(RigaCorrente(), ColCod) + QLatin1Char(' ') + strNome;
}

QString DlgArchivioArticoli::SqlElimina(const QString& strID)
{
    // The statement goes by the identity alone, not by the code or name shown in the question.
    return QStringLiteral("DELETE FROM ARTICOLI WHERE ID = ") + SqlId(strID);
}
