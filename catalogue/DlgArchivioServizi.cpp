/*
 * Shows the services of SERVIZI in a filtered list with a panel for the current row, on top of the
 * shared archive window of ArchivioCatalogo. Supplier and category narrow the SQL text, while code
 * and name are compared row by row as the records are read. A list row keeps all the columns, the
 * unseen ones included, and the panel and the editor hand-over read from it. The category filter
 * lives as a name and as an identity: DBGetIdCategoria has to turn the first into the second
 * before CaricaLista runs. SalvaFiltri stores the filters and CaricaFiltri reads them back.
 */
#include "DlgArchivioServizi.h"

#include "DlgServizio.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "app/Utility.h"
#include "platform/shell/Desktop.h"

#include <QCursor>
#include <QGridLayout>

using enum DlgArchivioServizi::Id;

namespace {

// Numbers 2 and 3 stay clear of timer 1, which OnInitDialog starts: setting a timer under a number
// already in use would replace it.
constexpr UINT_PTR kTimerCodice = 2;
constexpr UINT_PTR kTimerNome = 3;

// The order is that of the Colonna enum: CaricaLista puts field kCampiLista[c] in column c, so
// PREZZO at index 3 must match ColPrezzo = 3. A new column goes in both places at the same
// position, with NumColonne and the widths of OnInitDialog brought up to date.
const char* const kCampiLista[DlgArchivioServizi::NumColonne] = {
    "ID", "COD", "NOME", "PREZZO", "IVA", "SCONTO", "BARCODE", "MISURA", "IDCAT", "CHECKIVA", "NOTE", "LINK",
    "VISIBILE", "COSTO"};

// The columns that an accepted editor writes back into the row through RigaDaRecord. ID, CHECKIVA
// and VISIBILE are left out: the last two are set by hand in RigaDaEditor, and the identity
// depends on bConId.
const ArchivioBase::CampoColonna kCampiEditor[] = {
    {DlgArchivioServizi::ColCod, "COD"},       {DlgArchivioServizi::ColNome, "NOME"},
    {DlgArchivioServizi::ColPrezzo, "PREZZO"}, {DlgArchivioServizi::ColIva, "IVA"},
    {DlgArchivioServizi::ColSconto, "SCONTO"}, {DlgArchivioServizi::ColBarcode, "BARCODE"},
    {DlgArchivioServizi::ColMisura, "MISURA"}, {DlgArchivioServizi::ColIdCat, "IDCAT"},
    {DlgArchivioServizi::ColNote, "NOTE"},     {DlgArchivioServizi::ColLink, "LINK"},
    {DlgArchivioServizi::ColCosto, "COSTO"}};

ArchivioCatalogo::Tipo TipoServizi()
{
    return {QStringLiteral("Archivio Servizi"),
            QStringLiteral("Seleziona Servizio"),
            QStringLiteral("Nr.|Codice|Nome Servizio|Prezzo \u20AC"),
            DlgArchivioServizi::ColPrezzo,
            false,
            QStringLiteral("Immagini (%d)"),
            IDC_FILTRO_FORNITORE,
            CartelleFoto::Servizi()};
}

} // namespace

DlgArchivioServizi::DlgArchivioServizi(QWidget* pParent) : ArchivioCatalogo(TipoServizi(), pParent)
{
    m_strHelpTopic = QStringLiteral("HIDD_DLG_SERVIZI.htm");
    ImpostaTimerFiltri({kTimerCodice, kTimerNome});
    // The form is built from this constructor and not from a base one: while a base constructor
    // runs, a virtual call does not reach the overrides of this class, and RighePannello here
    // creates the documents label.
    CreaModulo();
    MapCommand(IDC_FILTRO_CODICE, EN_CHANGE, [this] { AvviaTimerFiltro(kTimerCodice); });
    MapCommand(IDC_FILTRO_NOME, EN_CHANGE, [this] { AvviaTimerFiltro(kTimerNome); });
    MapCommand(IDC_FILTRO_FORNITORE, CBN_SELCHANGE, [this] { OnCbnSelchangeFornitore(); });
    MapCommand(IDC_FILTRO_CATEGORIA, CBN_SELCHANGE, [this] { OnCbnSelchangeCategoria(); });
}

DlgArchivioServizi::~DlgArchivioServizi() = default;

int DlgArchivioServizi::RighePannello(QGridLayout* g, int r, PuntoPannello punto)
{
    // The panel offers several insertion points; just the one after the photo gets a row here. The
    // return value is the next free row, so an unused point hands r back unchanged and leaves no
    // gap.
    if (punto != DopoFoto) return r;
    m_lblDocumenti =
        Place(g, r, 0, new QS_Label, IDC_DOCUMENTI_LINK, QStringLiteral("Visualizza Documenti"), 1, 2);
    m_lblDocumenti->setAlignment(Qt::AlignCenter);
    return r + 1;
}

void DlgArchivioServizi::DoDataExchange(CDataExchange* pDX)
{
    ArchivioCatalogo::DoDataExchange(pDX);
    DDX_Catalogo(pDX);
    DDX_ComboFiltro(pDX, m_cbFornitore, m_strFornitore);
}

BOOL DlgArchivioServizi::OnInitDialog()
{
    ArchivioBase::OnInitDialog();
    ScritturaControlli guard(*this);
    CreateFolderPath(m_tipo.cartelle.RadiceFoto());
    CreateFolderPath(m_tipo.cartelle.RadiceDocumenti());
    ImpostaModulo({IDC_CATEGORIA, IDC_NOTE, IDC_PREZZO_IVA}, {{IDC_NUOVO, 1, 203},
                                                              {IDC_DUPLICA, 1, 202},
                                                              {IDC_MODIFICA, 1, 208},
                                                              {IDC_ELIMINA, 1, 209},
                                                              {IDC_STAMPA, 1, 134},
                                                              {IDC_ANTEPRIMA, 0, 241},
                                                              {ID_HELP, 0, 174},
                                                              {IDCANCEL, 0, 132},
                                                              {IDOK, 0, 160}});
    static const QCursor mano(Qt::PointingHandCursor);
    for (int id : std::initializer_list<int>{IDC_CATEGORIA_LINK, IDC_FOTO_LINK, IDC_DOCUMENTI_LINK}) {
        auto* l = GetDlgItemAs<QS_Label>(id);
        l->SetBkColor(RGB(176, 236, 240)).SetFontBold(TRUE);
        if (id != IDC_CATEGORIA_LINK) l->SetLinkCursor(&mano);
    }
    // Code, name and price are the visible columns. The others have width 0 but still carry data:
    // MostraDettaglio reads the identity, VAT rate, category and note from them, so they cannot be
    // dropped as unused.
    const int larghezze[NumColonne] = {0, 100, 580, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QS_ListCtrl* l = Lista();
    for (int c = 0; c < NumColonne; ++c) {
        const QString titolo = c == ColCod    ? QStringLiteral("Codice")
                               : c == ColNome ? QStringLiteral("Nome Servizio")
                               : c == ColPrezzo ? QStringLiteral("Prezzo")
                                                : QString::fromLatin1(kCampiLista[c]);
        l->InsertColumn(c, titolo, c == ColCod || c == ColNome ? LVCFMT_LEFT : LVCFMT_RIGHT, larghezze[c], -1);
        l->SetColumnReadOnly(c, true);
    }
    l->SetGridLines(TRUE);
    Lista()->SetColumnFormat(ColPrezzo, 2);
    Lista()->SetColumnFormat(ColIva, 0);
    Lista()->SetColumnFormat(ColSconto, 0);
    Lista()->SetColumnFormat(ColIdCat, 0);
    Lista()->SetColumnFormat(ColCosto, 2);

    // The combos are filled before CaricaFiltri sets the filter members, and ScriviControlli comes
    // last, so that the texts are written into boxes that already have their entries. The rows
    // themselves are not loaded in this method.
    CaricaCategorie();
    m_cbFornitore->SetColumnCount(2);
    m_cbFornitore->SetColumnWidth(0, 280);
    m_cbFornitore->SetColumnWidth(1, 30);
    CaricaFornitori();
    CaricaFiltri();
    ScriviControlli();
    MostraDettaglio(-1);
    if (SetTimer(1, 10) == 0) AfxMessageBox(QStringLiteral("Errore nel settare il timer"));
    return TRUE;
}

// ---- Filters ----

void DlgArchivioServizi::CaricaFornitori()
{
    // The inner join leaves out a supplier without services. The name goes in the combo's column 0
    // and the identity in column 1, where OnCbnSelchangeFornitore picks it up.
    RiempiComboCodici(m_cbFornitore,
                      QStringLiteral("SELECT DISTINCTROW FORNITORI.NOME, FORNITORI.ID ") +
                          QStringLiteral("FROM FORNITORI INNER JOIN SERVIZI ON FORNITORI.ID = SERVIZI.IDFOR "),
                      QStringLiteral("NOME"), QStringLiteral("ID"));
}

// Offers the categories that have at least one service and, with a supplier filter set, at least
// one service of that supplier. The "no filter" text and the identity "0" are first brought to the
// empty string, the single form of "no filter" that the tests below look for.
void DlgArchivioServizi::CaricaCategorie()
{
    if (IsNoFiltro(m_strFiltroCategoria)) m_strFiltroCategoria.clear();
    if (m_strIDFornitore == QLatin1String("0")) m_strIDFornitore.clear();
    QString sql = QStringLiteral("SELECT DISTINCTROW CATSERVIZI.NOME ") +
                  QStringLiteral("FROM CATSERVIZI INNER JOIN SERVIZI ON CATSERVIZI.ID = SERVIZI.IDCAT ");
    if (!m_strIDFornitore.isEmpty()) sql += QStringLiteral("WHERE IDFOR = ") + PrepareStrToDb(m_strIDFornitore, 1);
    RiempiComboFiltro(m_cbCategoria, sql, QStringLiteral("NOME"));
}

void DlgArchivioServizi::DBGetIdCategoria()
{
    QString strID;
    const int n = DbReadFirst(theApp.m_pDB,
                              QStringLiteral("SELECT ID, NOME, ABREV FROM CATSERVIZI ") +
                                  QStringLiteral("WHERE NOME = ") + PrepareStrToDb(m_strFiltroCategoria, 0),
                              [&](CDaoRecordset& rs) { strID = DbField(rs, QStringLiteral("ID"), 0); });
    // On a negative result, or when no category has this name, m_strIDCategoria keeps its former
    // value; a row found without a usable identity sets it to "0".
    if (n < 0) return;
    if (n == 0) {
        AfxMessageBox(QStringLiteral("controlare in nome categoria"));
        return;
    }
    m_strIDCategoria = strID;
    if (strID == QLatin1String("NULL") || strID.isEmpty()) {
        m_strIDCategoria = QStringLiteral("0");
        AfxMessageBox(QStringLiteral("Controlare il codice Categoria nel database "));
    }
}

QString DlgArchivioServizi::DBGetNomeCategoria(const QString& strID)
{
    QString nome;
    DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT NOME FROM CATSERVIZI ") + QStringLiteral("WHERE ID = ") + SqlId(strID),
                [&](CDaoRecordset& rs) { nome = DbField(rs, QStringLiteral("NOME")); });
    return nome;
}

// Reads the four stored filters. A supplier identity already set before the opening wins over the
// stored one, and its name is then left alone too. Just the identity is stored, so the name is
// looked up again.
void DlgArchivioServizi::CaricaFiltri()
{
    LeggiUltimo(QStringLiteral("FIL_SER1, FIL_SER2, FIL_SER3, FIL_SER4"), [this](CDaoRecordset& rs) {
        m_strFiltroCodice = DbField(rs, QStringLiteral("FIL_SER1"));
        m_strFiltroNome = DbField(rs, QStringLiteral("FIL_SER2"));
        if (m_strIDFornitore.isEmpty()) {
            m_strIDFornitore = DbField(rs, QStringLiteral("FIL_SER3"));
            m_strFornitore = m_strIDFornitore.isEmpty() ? NO_FILTRO : theApp.DBGetFornitoreNome(SqlId(m_strIDFornitore));
        }
        m_strFiltroCategoria = DbField(rs, QStringLiteral("FIL_SER4"));
    });
    // The store holds the category's name, while CaricaLista filters by its identity: this lookup
    // supplies it.
    if (!m_strFiltroCategoria.isEmpty() && !IsNoFiltro(m_strFiltroCategoria)) DBGetIdCategoria();
}

int DlgArchivioServizi::SalvaFiltri()
{
    return ScriviUltimo({{QStringLiteral("FIL_SER1"), PrepareStrToDb(m_strFiltroCodice, 0)},
                         {QStringLiteral("FIL_SER2"), PrepareStrToDb(m_strFiltroNome, 0)},
                         {QStringLiteral("FIL_SER3"), PrepareStrToDb(m_strIDFornitore, 0)},
                         {QStringLiteral("FIL_SER4"), PrepareStrToDb(m_strFiltroCategoria, 0)}});
}

void DlgArchivioServizi::OnCbnSelchangeFornitore()
{
    UpdateData(TRUE);
    const int i = m_cbFornitore->currentIndex();
    // Column 1 holds the identity that CaricaFornitori loaded. Nothing selected gives an empty
    // identity, which counts as no filter.
    m_strIDFornitore = i >= 0 ? m_cbFornitore->GetItemText(i, 1) : QString();
    ScriviControlli();
    if (m_strIDFornitore.isEmpty() || m_strIDFornitore == QLatin1String("0")) {
        // The no-filter entry drops both filters.
        m_strIDFornitore.clear();
        m_strFiltroCategoria.clear();
        ScriviControlli();
    }
    // A supplier keeps the category filter in force.
    CaricaLista();
    SalvaFiltri();
    // The category combo is rebuilt after the change, as its entries depend on the supplier; the
    // ScriviControlli that follows puts the filter's text back in the refilled box.
    CaricaCategorie();
    ScriviControlli();
}

void DlgArchivioServizi::OnCbnSelchangeCategoria()
{
    UpdateData(TRUE);
    // The identity has to be found before CaricaLista, whose statement uses m_strIDCategoria and
    // not the name just chosen.
    if (!m_strFiltroCategoria.isEmpty() && !IsNoFiltro(m_strFiltroCategoria)) DBGetIdCategoria();
    CaricaLista();
    SalvaFiltri();
    ScriviControlli();
}

// ---- Fill ----

void DlgArchivioServizi::CaricaLista()
{
    if (IsNoFiltro(m_strFiltroCategoria)) m_strFiltroCategoria.clear();
    if (m_strIDFornitore == QLatin1String("0")) m_strIDFornitore.clear();
    QS_ListCtrl* l = Lista();
    l->DeleteAllItems();

    QString sql = QStringLiteral("SELECT * FROM SERVIZI ");
    // WHERE appears just when one of the two filters is set, and AND just when both are: supplier
    // alone gives a condition on IDFOR, category alone one on IDCAT, and no filter reads the whole
    // table.
    if (!m_strIDFornitore.isEmpty() || !m_strFiltroCategoria.isEmpty()) {
        sql += QStringLiteral(" WHERE ");
        if (!m_strIDFornitore.isEmpty()) sql += QStringLiteral("IDFOR = ") + PrepareStrToDb(m_strIDFornitore, 1);
        if (!m_strFiltroCategoria.isEmpty())
            sql += (m_strIDFornitore.isEmpty() ? QStringLiteral(" IDCAT = ") : QStringLiteral(" AND IDCAT = ")) +
                   SqlId(m_strIDCategoria);
    }
    l->setUpdatesEnabled(false);
    try {
        CDaoRecordset rs(theApp.m_pDB);
        rs.Open(dbOpenDynaset, sql, 0);
        while (!rs.IsEOF()) {
            const QString strCod = DbField(rs, QStringLiteral("COD"), 2);
            const QString strNome = DbField(rs, QStringLiteral("NOME"), 2);
            // Code and name are tested here, on the text as read, and not in the statement: a
            // record that fails either test is skipped and adds no row.
            if (FiltroTestoPassa(m_strFiltroCodice, strCod) && FiltroTestoPassa(m_strFiltroNome, strNome)) {
                // The count taken before the first AddItem is the index of the new row, and stays
                // the same for all its columns.
                const int n = l->GetItemCount();
                for (int c = 0; c < NumColonne; ++c)
                    l->AddItem(n, c, VariantToStr(rs.GetFieldValue(QString::fromLatin1(kCampiLista[c])), 2));
            }
            rs.MoveNext();
        }
        rs.Close();
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
    }
    // Outside the try block, so that the list is drawn again after a database error too; the rows
    // read up to then stay in it.
    l->setUpdatesEnabled(true);
    l->m_nCurItem = l->GetItemCount() > 0 ? 0 : -1;
    MostraDettaglio(0);
}

// ---- Panel ----

void DlgArchivioServizi::MostraDettaglio(int nItem)
{
    // Fills the panel from the texts of the list row; a query is made here for the category's
    // name, since the row holds just its identity.
    QS_ListCtrl* l = Lista();
    auto col = [&](int c) { return l->GetItemText(nItem, c); };
    MostraPrezzi({col(ColPrezzo)}, 0, col(ColIva));
    m_strCategoriaPannello = col(ColIdCat).isEmpty() ? QString() : DBGetNomeCategoria(col(ColIdCat));
    m_strNotePannello = col(ColNote);
    m_strSelID = col(ColId);
    m_strFondo = col(ColCod);
    MostraFoto(m_strSelID);
    const CartelleFoto::Pannello d = m_tipo.cartelle.PannelloDocumenti(m_strSelID);
    m_lblDocumenti->SetText(d.strTesto);
    m_lblDocumenti->SetFileLink(d.strLink);
    ScriviControlli();
}

void DlgArchivioServizi::CalcolaPrezzoIva()
{
    // The rate is added to the net price: 50 at 22 % gives 50 + 22 * 50 / 100 = 61.
    const double p = StrToDouble(m_cbPrezzo->currentText());
    const double v = StrToDouble(m_strIvaPannello);
    m_strPrezzoIva = FormatMoney(p + v * p / 100);
}

// ---- Editor ----

std::unique_ptr<EditorBase> DlgArchivioServizi::CreaEditor()
{
    return std::make_unique<DlgServizio>(this);
}

void DlgArchivioServizi::EditorDaRiga(int nItem, EditorBase& editor, bool bDuplica)
{
    // The base call comes first, so that whatever it leaves in m_strIDCarica is cleared
    // afterwards. For a copy, m_strCodice receives the row's identity (ColId), not its code. The
    // cast holds because CreaEditor makes a DlgServizio.
    ArchivioCatalogo::EditorDaRiga(nItem, editor, bDuplica);
    // The service editor loads by m_strID; a copy takes its template from the code field.
    editor.m_strIDCarica.clear();
    if (bDuplica) static_cast<DlgServizio&>(editor).m_strCodice = Lista()->GetItemText(nItem, ColId);
}

void DlgArchivioServizi::RigaDaEditor(int nItem, EditorBase& editor, bool bConId)
{
    Lista()->SetItemText(nItem, ColCheckIva, QStringLiteral("FALSE"));
    Lista()->SetItemText(nItem, ColVisibile, editor.Campo(QStringLiteral("VISIBILE")));
    RigaDaRecord(nItem, editor, bConId, kCampiEditor);
}

// ---- Delete guard ----

QString DlgArchivioServizi::DocumentiCheUsano(const QString& strID)
{
    // The five answers are joined into one text, which TestoNonCancellabile prints below its
    // heading; a new kind of document that can hold services needs its own term here.
    const QString id = SqlId(strID);
    return theApp.DBGetServizioLastPreventivo(id) + theApp.DBGetServizioLastFatturaV(id) +
           theApp.DBGetServizioLastFatturaVProv(id) + theApp.DBGetServizioLastSAL(id) +
           theApp.DBGetServizioLastFattAcqS(id);
}

QString DlgArchivioServizi::TestoNonCancellabile(const QString& strID, const QString& strUsi)
{
    // The code is read from the current row and not looked up by strID, so the row being deleted
    // must be the current one when the text is made. TestoConfermaElimina relies on the same.
    Q_UNUSED(strID);
    return QStringLiteral("Impossibile cancellare il servizio(") + Lista()->GetItemText(RigaCorrente(), ColCod) +
           QStringLiteral(") ultima volta usato in: \n\n") + strUsi;
}

QString DlgArchivioServizi::TestoConfermaElimina(const QString& strID, const QString& strNome)
{
    Q_UNUSED(strID);
    return QStringLiteral("Sei sicuro di voler cancellare il servizio:\n\n ") +
           Lista()->GetItemText(RigaCorrente(), ColCod) + QLatin1Char(' ') + strNome;
}

QString DlgArchivioServizi::SqlElimina(const QString& strID)
{
    return QStringLiteral("DELETE FROM SERVIZI WHERE ID = ") + SqlId(strID);
}
