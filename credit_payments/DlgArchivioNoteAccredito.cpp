/*
 * Builds and runs the window that lists credit notes, restores and saves its filters, and adds up
 * the listed amounts. Opening loads the saved filters, fills the client combo and then writes the
 * controls; a later filter choice goes through UpdateData, CaricaLista and SalvaFiltri in that
 * order. CaricaLista turns the filter members into one capped query, and its last step,
 * CalcolaTotali, sums the cells of the list rather than the database. The client filter lives in
 * two members, the identity that selects and the name that is shown, which must change together.
 */
#include "DlgArchivioNoteAccredito.h"

#include "DlgNotaAccredito.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/DbUtil.h"
#include "app/Incassi.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>

#include <utility>

namespace {

constexpr UINT_PTR kTimerPrimo = 1;
constexpr COLORREF kVerde = RGB(45, 147, 29);

// The note's own fields and its invoice's number, as the fill reads them.
const ArchivioBase::CampoColonna kCampiLista[] = {{DlgArchivioNoteAccredito::ColData, "NDATA"},
                                                  {DlgArchivioNoteAccredito::ColFattura, "FCOD"},
                                                  {DlgArchivioNoteAccredito::ColImponibile, "NIMP"},
                                                  {DlgArchivioNoteAccredito::ColSconto, "NSC"},
                                                  {DlgArchivioNoteAccredito::ColIva, "NIVA"},
                                                  {DlgArchivioNoteAccredito::ColTotale, "NTOT"}};

// A field that reads as no text: null, or a text of blanks; a number never does (identities are
// numbers or null, so no text is made for them).
bool Vuoto(const COleVariant& v)
{
    // The types that settle the answer come first, so a number is not turned into text. What
    // remains is converted and counts as empty when the conversion leaves nothing. An identity of
    // 0 is therefore not empty.
    switch (v.vt) {
    case VT_NULL:
    case VT_EMPTY:
        return true;
    case VT_I2:
    case VT_I4:
    case VT_R8:
        return false;
    default:
        return VariantToStr(v, 2).isEmpty();
    }
}

} // namespace

DlgArchivioNoteAccredito::DlgArchivioNoteAccredito(QWidget* pParent) : ArchivioDocumenti(pParent)
{
    m_strHelpTopic = QStringLiteral("HIDD_DLG_FATTUREACQUISTO.htm");
    m_bF10Ok = false;
    // A new note goes after the last row; the footer adds up the listed rows after every command.
    m_postoNuovo = PostoRiga::Coda;
    SetWindowText(QStringLiteral("Zelmor - Fatturazione & Magazzino"));
    CreaIntestazione();
    CreaBottoni(QStringLiteral("Esci"), false, {{IDC_STAMPA, "Stampa"}});

    QHBoxLayout* filtri = NewRow();
    auto* gruppo = new QGroupBox(QStringLiteral("Filtro"));
    filtri->addWidget(gruppo, 1);
    auto* gf = new QHBoxLayout(gruppo);
    gf->addWidget(new QLabel(QStringLiteral("Cliente:")));
    m_cbCliente = Place(gf, new QS_ComboBox, IDC_CLIENTE);
    m_cbCliente->setMinimumWidth(300);
    gf->addWidget(new QLabel(QStringLiteral("Tipo:")));
    m_cbTipo = Place(gf, new QS_ComboBox, IDC_TIPO);
    m_cbTipo->setMinimumWidth(160);
    gf->addWidget(new QLabel(QStringLiteral("Data:")));
    CreaComboData(gf, 160);
    CreaDateFiltro(gf);

    Place(RootLayout(), CreaLista(), IDC_LISTA, QString(), 1);

    QHBoxLayout* piede = NewRow();
    CreaConteggioTaglio(piede);
    piede->addStretch();
    // The texts differ in length, but each pair deduces a const char*, so the braced list has one
    // element type. The boxes are read-only because CalcolaTotali rewrites them from the list.
    for (const auto& [id, testo] : {std::pair{int(IDC_IMPONIBILE), "Imponibile:"}, std::pair{int(IDC_IVA), "IVA:"},
                                    std::pair{int(IDC_TOTALE), "Totale:"}}) {
        piede->addWidget(new QLabel(QString::fromLatin1(testo)));
        auto* e = Place(piede, new QS_Edit, id);
        e->setFixedWidth(130);
        e->setAlignment(Qt::AlignRight);
        e->SetReadOnly(TRUE);
    }
    CreaFondo();

    SetTabOrder({IDC_CLIENTE, IDC_TIPO, IDC_DATA, IDC_DAL, IDC_AL, IDC_LISTA, IDC_NUOVO, IDC_MODIFICA, IDC_ELIMINA,
                 IDC_STAMPA, ID_HELP, IDCANCEL});

    MapCommand(IDC_CLIENTE, CBN_SELCHANGE, [this] { OnCbnSelchangeCliente(); });
    MapCommand(IDC_TIPO, CBN_SELCHANGE, [this] { OnCbnSelchangeTipo(); });
    MapClicked(IDC_DUPLICA, [] {});
    MapClicked(IDC_STAMPA, [] {});
    MapClicked(ID_HELP, [] {});
    resize(1150, 720);
}

DlgArchivioNoteAccredito::~DlgArchivioNoteAccredito() = default;

BOOL DlgArchivioNoteAccredito::OnInitDialog()
{
    ArchivioBase::OnInitDialog();
    // Lives until the method returns, so it spans the combo fills and the writing of the controls.
    ScritturaControlli guard(*this);
    m_strTitolo = QStringLiteral("Archivio Note Accredito");
    ImpostaTitolo();
    ImpostaBottoniDocumenti();
    ImpostaBottoni({{IDC_STAMPA, 1, 134}});
    QS_ListCtrl* l = Lista();
    // The columns must stand in the order of Colonna, since cells are written by that index. The
    // first has width 0: it keeps the note's ID in the row without showing it.
    ImpostaColonne({{"Codice", LVCFMT_LEFT, 0},
                    {"Numero", LVCFMT_RIGHT, 100},
                    {"Cliente", LVCFMT_LEFT, 375},
                    {"Data", LVCFMT_CENTER, 100},
                    {"Fattura n°", LVCFMT_LEFT, 100},
                    {"Imponibile", LVCFMT_RIGHT, 100},
                    {"Sconto", LVCFMT_RIGHT, 70},
                    {"IVA", LVCFMT_RIGHT, 80},
                    {"Totale", LVCFMT_RIGHT, 100}});
    // Columns 5 to 8 form one unbroken range; a column inserted among them in Colonna would take
    // this format too.
    for (int c = ColImponibile; c <= ColTotale; ++c)
        l->SetColumnFormat(c, 2);

    // DoDataExchange reads and looks up the code of an entry, not its text, so the combo has to be
    // filled before ScriviControlli selects in it.
    RiempiComboCodice(m_cbTipo, {{"0", "  *** NO FILTRO ***", kVerde}, {"1", "Pagate"}, {"2", "NonPagate"}});
    // The saved client first, so that the client combo is filled once and holds it.
    CaricaFiltri();
    CaricaClienti();
    ScriviControlli();
    AbilitaDate();
    if (SetTimer(kTimerPrimo, 10) == 0) AfxMessageBox(QStringLiteral("Errore nel settare il timer"));
    ImpostaFontLista();
    ImpostaTooltip(this, {{IDCANCEL, QStringLiteral("Esce senza salvare. \n(Esc)")},
                          {ID_HELP, QStringLiteral("Apre la guida all’applicazione.\n(F1)")}});
    return TRUE;
}

void DlgArchivioNoteAccredito::DoDataExchange(CDataExchange* pDX)
{
    ArchivioBase::DoDataExchange(pDX);
    ScambiaFiltroData(pDX);
    DDX_Text(pDX, IDC_IMPONIBILE, m_strImponibile);
    DDX_Text(pDX, IDC_IVA, m_strIva);
    DDX_Text(pDX, IDC_TOTALE, m_strTotale);
    DDX_Text(pDX, IDC_FONDO, m_strFondo);
    if (pDX->m_bSaveAndValidate) {
        // A combo with nothing selected leaves its member as it was. The type combo yields the
        // code, so picking Pagate stores "1"; the client combo yields only the name, and
        // OnCbnSelchangeCliente reads the identity.
        if (m_cbTipo->currentIndex() >= 0) m_strFiltroPagate = m_cbTipo->itemText(m_cbTipo->currentIndex());
        if (m_cbCliente->currentIndex() >= 0) m_strCliente = m_cbCliente->currentText();
        return;
    }
    // An empty code is looked up as "0". A code not found falls back to the first entry, and an
    // empty combo gets no selection.
    auto scegli = [](QS_ComboBox* cb, const QString& v) {
        const int i = cb->findText(v.isEmpty() ? QStringLiteral("0") : v);
        cb->setCurrentIndex(i >= 0 ? i : (cb->count() > 0 ? 0 : -1));
    };
    scegli(m_cbTipo, m_strFiltroPagate);
    // Entry 0 is the no-filter one, so the search begins at 1, and 0 is also the answer when no
    // identity matches.
    int nCliente = 0;
    for (int i = 1; i < m_cbCliente->count(); ++i)
        if (!m_strIDCliente.isEmpty() && m_cbCliente->GetItemText(i, 1) == m_strIDCliente) nCliente = i;
    m_cbCliente->setCurrentIndex(m_cbCliente->count() > 0 ? nCliente : -1);
}

// ---- Filters ----

void DlgArchivioNoteAccredito::CaricaClienti()
{
    m_cbCliente->clear();
    m_cbCliente->SetColumnCount(2);
    m_cbCliente->SetColumnWidth(0, 280);
    m_cbCliente->SetColumnWidth(1, 30);
    // The items are made whole (name, code, bold) and go in at once.
    QStringList nomi{NO_FILTRO}, ids{QStringLiteral("0")};
    // True when nothing is left to add: no client is chosen, or the query has met the chosen one.
    // The inner joins give just the clients with a credit note on one of their invoices, so a
    // chosen client without notes needs an entry of its own.
    bool bPreimpostato = m_strIDCliente.isEmpty();
    DbForEachRow(theApp.m_pDB,
                 QStringLiteral("SELECT DISTINCTROW CLIENTI.ID, CLIENTI.NOME ") +
                     QStringLiteral("FROM (CLIENTI INNER JOIN FATTUREV ON CLIENTI.ID = FATTUREV.IDCL) INNER JOIN "
                                    "NOTEACCR ON FATTUREV.ID = NOTEACCR.IDFATT "),
                 [&](CDaoRecordset& rs) {
                     QString id = VariantToStr(rs.GetFieldValue(0), 2);
                     // nomi and ids are parallel lists, so a row is skipped before either of them
                     // grows.
                     if (id.isEmpty() || id == QLatin1String("NULL")) return;
                     nomi << VariantToStr(rs.GetFieldValue(1), 2);
                     // The comparison has to come before the move below, after which the content
                     // of id is unspecified.
                     if (id == m_strIDCliente) bPreimpostato = true;
                     ids << std::move(id);
                 });
    // With client 42 chosen and no note of theirs found, 42 goes in as the last entry, under the
    // name from the opener or else the one looked up. Without it DoDataExchange would select the
    // no-filter entry while the list was filtered on 42.
    if (!bPreimpostato && StrToInt(m_strIDCliente) > 0) {
        nomi << (m_strCliente.isEmpty() ? theApp.DBGetClienteNome(m_strIDCliente) : m_strCliente);
        ids << m_strIDCliente;
    }
    m_cbCliente->InsertItems(0, nomi, 1, ids, TRUE);
    m_cbCliente->SetItemTextColor(0, kVerde);
}

void DlgArchivioNoteAccredito::CaricaFiltri()
{
    // Recorded before the read: a client set by the opener wins over the saved one, while the paid
    // state and the date are restored in both cases.
    const bool bPreset = !m_strIDCliente.isEmpty();
    LeggiUltimo(QStringLiteral("FIL_NACC1, FIL_NACC2, FIL_NACC3, FIL_NACC4, FIL_NACC5"), [&](CDaoRecordset& rs) {
        if (!bPreset) m_strIDCliente = DbField(rs, QStringLiteral("FIL_NACC1"));
        m_strFiltroPagate = DbField(rs, QStringLiteral("FIL_NACC2"));
        LeggiFiltroData(rs, "FIL_NACC3", "FIL_NACC4", "FIL_NACC5");
    });
    if (m_strFiltroPagate.isEmpty()) m_strFiltroPagate = QStringLiteral("0");
    if (m_strFiltroData.isEmpty()) m_strFiltroData = QStringLiteral("0");
    // The saved filters hold the client's identity alone, so the name is looked up; a preset
    // client keeps the name its opener gave.
    if (!bPreset && StrToInt(m_strIDCliente) > 0) m_strCliente = theApp.DBGetClienteNome(m_strIDCliente);
}

int DlgArchivioNoteAccredito::SalvaFiltri()
{
    // The field names must match those CaricaFiltri reads. A client preset by the opener is saved
    // like a chosen one.
    return SalvaUltimo({{QStringLiteral("FIL_NACC1"), PrepareStrToDb(m_strIDCliente, 0)},
                        {QStringLiteral("FIL_NACC2"), PrepareStrToDb(m_strFiltroPagate, 0)}},
                       "FIL_NACC3", "FIL_NACC4", "FIL_NACC5");
}

void DlgArchivioNoteAccredito::Rinnova()
{
    // The list goes first, because CaricaLista normalises the members that are then saved.
    CaricaLista();
    SalvaFiltri();
}

void DlgArchivioNoteAccredito::OnCbnSelchangeCliente()
{
    UpdateData(TRUE);
    const int i = m_cbCliente->currentIndex();
    // UpdateData has read the name and the other filters; the identity comes from column 1 of the
    // same entry, and "0" becomes empty so that no client criterion is made.
    m_strIDCliente = i >= 0 ? m_cbCliente->GetItemText(i, 1) : QString();
    if (m_strIDCliente == QLatin1String("0")) m_strIDCliente.clear();
    Rinnova();
}

void DlgArchivioNoteAccredito::OnCbnSelchangeTipo()
{
    // Kept before UpdateData overwrites it, so that choosing the same entry again neither reads
    // the notes nor saves.
    const QString strPrima = m_strFiltroPagate;
    UpdateData(TRUE);
    if (m_strFiltroPagate == strPrima) return;
    Rinnova();
}

// ---- The list ----

void DlgArchivioNoteAccredito::CaricaLista()
{
    QS_ListCtrl* l = Lista();
    m_nRighe = 0;
    m_nRigheEscluse = 0;
    if (m_strIDCliente == QLatin1String("0")) m_strIDCliente.clear();
    // Cleared for the time of the fill: CalcolaTotali reads the controls again at the end, so with
    // the no-filter entry selected the member is back to "0" before the filters are saved.
    if (m_strFiltroPagate == QLatin1String("0")) m_strFiltroPagate.clear();
    l->DeleteAllItems();
    QStringList criteri;
    if (StrToInt(m_strIDCliente) > 0) criteri << QStringLiteral("FATTUREV.IDCL=") + SqlId(m_strIDCliente);
    // A note counts as paid when DATAPG has a value. One client with state "2" gives two criteria,
    // joined below as WHERE on the client AND on the null DATAPG.
    if (m_strFiltroPagate == QLatin1String("1")) criteri << QStringLiteral(" (NOTEACCR.DATAPG Is Not Null)");
    if (m_strFiltroPagate == QLatin1String("2")) criteri << QStringLiteral("(NOTEACCR.DATAPG Is Null)");
    const QString strData = CriterioFiltroData(QStringLiteral("NOTEACCR.DATA"));
    if (!strData.isEmpty()) criteri << strData;
    QString sql = QStringLiteral("SELECT NOTEACCR.ID AS NID, NOTEACCR.COD AS NCOD, NOTEACCR.DATA AS NDATA, "
                                 "NOTEACCR.IDFATT AS NIDFATT, NOTEACCR.IMPONIBILE AS NIMP, NOTEACCR.SCONTOU AS NSC, "
                                 "NOTEACCR.IVA AS NIVA, NOTEACCR.TOTALE AS NTOT, FATTUREV.IDCL AS NIDCL, "
                                 "FATTUREV.COD AS FCOD, CLIENTI.ID AS CLIENTEID, CLIENTI.NOME AS CLIENTENOME ") +
                  // A note whose invoice is missing is listed too, its client and invoice cells empty;
                  // the client's name comes with the row.
                  QStringLiteral("FROM (NOTEACCR LEFT JOIN FATTUREV ON NOTEACCR.IDFATT = FATTUREV.ID) "
                                 "LEFT JOIN CLIENTI ON FATTUREV.IDCL = CLIENTI.ID ");
    for (int i = 0; i < criteri.size(); ++i)
        sql += (i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + criteri.at(i);
    sql = LetturaLimitata(sql, QStringLiteral("NOTEACCR"), QStringLiteral("NOTEACCR.DATA"), QStringLiteral("NOTEACCR.ID"),
                          !criteri.isEmpty());
    // Repainting is off during the fill. The inner block ends the reading object before painting
    // resumes and the sums are taken.
    l->setUpdatesEnabled(false);
    {
        LetturaLista lettura(theApp.m_pDB);
        // The notes the cap leaves out are counted: the footer's sums are then not read as the whole.
        LeggiLimitata(sql, AlLimite::Conta, [&](CDaoRecordset& rs) {
            const int n = l->GetItemCount();
            // Each field by its literal name, its place found once for the whole fill.
            l->AddItem(n, ColId, VariantToStr(rs.GetFieldValueLiteral("NID"), 2));
            l->SetItemText(n, ColNumero, VariantToStr(rs.GetFieldValueLiteral("NCOD"), 2));
            // The client of the credited invoice, by identity.
            const bool bCliente = !Vuoto(rs.GetFieldValueLiteral("NIDCL"));
            const bool bPresente = bCliente && !Vuoto(rs.GetFieldValueLiteral("CLIENTEID"));
            // A null client identity, from an invoice without a client or no invoice at all,
            // leaves the cell empty. An identity with no row in CLIENTI shows the "Non presente"
            // text, and otherwise the joined name is shown. The left joins make the missing side
            // null, which is what Vuoto detects.
            l->SetItemText(n, ColCliente,
                           !bCliente    ? QString()
                           : bPresente ? VariantToStr(rs.GetFieldValueLiteral("CLIENTENOME"), 2)
                                       : QStringLiteral("Non presente nel DB"));
            CampiInRiga(rs, n, kCampiLista);
            ++m_nRighe;
            return true;
        });
    }
    l->setUpdatesEnabled(true);
    CalcolaTotali();
}

void DlgArchivioNoteAccredito::CalcolaTotali()
{
    // The total is the taxable amount plus the VAT, not the notes' own totals.
    // Each column summed once; the total from the same two sums.
    UpdateData(TRUE);
    // The controls were read just above so that ScriviControlli puts the current filter choices
    // back along with the sums. Sums of 100 and 22 give 122, even if the Totale cells add up to
    // something else.
    const double dImponibile = SommaColonna(ColImponibile), dIva = SommaColonna(ColIva);
    m_strImponibile = FormatMoney(dImponibile);
    m_strIva = FormatMoney(dIva);
    m_strTotale = FormatMoney(dImponibile + dIva);
    ScriviControlli();
}

// ---- Editor ----

std::unique_ptr<EditorBase> DlgArchivioNoteAccredito::CreaEditor()
{
    // The caller owns the editor through the returned pointer; this window is only its parent.
    auto ed = std::make_unique<DlgNotaAccredito>(this);
    return ed;
}

QString DlgArchivioNoteAccredito::NomeRiga(int nItem) const
{
    return Lista()->GetItemText(nItem, ColCliente);
}

void DlgArchivioNoteAccredito::RigaDaEditor(int nItem, EditorBase& editor, bool bConId)
{
    if (bConId) Lista()->SetItemText(nItem, ColId, editor.Campo(QStringLiteral("ID")));
    // These are the editor's field names, not the query aliases of kCampiLista. The ID cell above
    // is written only on request, the cells in this table every time.
    const CampoColonna campi[] = {
        {ColNumero, "COD"},      {ColCliente, "CLIENTE"},       {ColData, "DATA"},
        {ColFattura, "FATTURA"}, {ColImponibile, "IMPONIBILE"}, {ColSconto, "SCONTOU"},
        {ColIva, "IVA"},         {ColTotale, "TOTALE"}};
    CampiDaEditor(nItem, editor, campi);
}

QString DlgArchivioNoteAccredito::TitoloEditor(Comando comando, int nItem) const
{
    // For a new note nItem is not read; for the other commands it must be a listed row. Number 15
    // gives "MODIFICA -> 15".
    if (comando == Comando::Nuovo) return QStringLiteral("Nuova");
    return QStringLiteral("MODIFICA -> %1").arg(Lista()->GetItemText(nItem, ColNumero));
}

QString DlgArchivioNoteAccredito::TestoConfermaElimina(const QString& strID, const QString& strNome)
{
    Q_UNUSED(strID);
    // The number comes from the current row, so the note to delete must still be the current one.
    // The two-argument arg fills both places in one pass, so a %1 inside a name is left as it is.
    return QStringLiteral("Sei sicuro di voler cancellare la Nota Accredito:\n\n %1 %2")
        .arg(Lista()->GetItemText(RigaCorrente(), ColNumero), strNome);
}

QString DlgArchivioNoteAccredito::SqlElimina(const QString& strID)
{
    // Names the note alone; EseguiElimina, which also handles its lines, does not use this text.
    return QStringLiteral("DELETE FROM NOTEACCR WHERE ID = ") + SqlId(strID);
}

int DlgArchivioNoteAccredito::EseguiElimina(const QString& strID)
{
    // The note, its lines and its invoice's paid date in one transaction.
    return DBEliminaNotaAccredito(theApp.m_pDB, strID);
}
