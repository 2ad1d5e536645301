/*
 * Lists the delivery notes of DDTVEN under several filters, with a count and totals, and deletes a
 * note along with its lines and its effect on stock. Filter controls feed member strings, the
 * strings become SQL conditions, and CaricaLista runs them joined to the site and supplier names
 * to fill the rows. The code in m_strTipo decides whether m_strIDScelto is the id of a site, a
 * client or a supplier, so the two must change together and the name combo must be refilled after
 * the type. Rows also store note fields in zero-width columns, which RigaDaEditor updates from the
 * editor.
 */
#include "DlgArchivioDdtVendite.h"

#include "DlgDdtVendita.h"
#include "documents/StockRecomputeSet.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "forms/EditorBase.h"
#include "purchases/CellaRipetuta.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

constexpr UINT_PTR kTimerPrimo = 1;

} // namespace

DlgArchivioDdtVendite::DlgArchivioDdtVendite(QWidget* pParent) : ArchivioDocumenti(pParent)
{
    m_strHelpTopic = QStringLiteral("HIDD_DLG_DDTVENDITE.htm");
    // A new note and a copy both go after the last row.
    m_postoNuovo = m_postoCopia = PostoRiga::Coda;
    // Both dates start as null, so no date is set until CaricaFiltri has run.
    m_dtDal.SetStatus(COleDateTime::null);
    m_dtAl.SetStatus(COleDateTime::null);
    CreaIntestazione();
    CreaBottoni();

    QGridLayout* f = AddGroup(RootLayout(), 1260, QStringLiteral("Filtri"));
    AddControl(f, 0, 0, 1300, CtrlKind::Static, QStringLiteral("Tipo:"));
    m_cbTipo = Place(f, 0, 1, new QS_ComboBox, IDC_TIPO);
    // Column 0 holds the code "0" to "5" and is squeezed to 1 pixel, so the user sees the
    // description while itemText still returns the code that DoDataExchange stores in m_strTipo.
    m_cbTipo->SetColumnCount(2);
    m_cbTipo->SetColumnWidth(0, 1);
    m_cbTipo->SetColumnWidth(1, 60);
    m_cbTipo->setMinimumWidth(300);
    AddControl(f, 0, 2, IDC_ETICHETTA_NOME, CtrlKind::Static, QStringLiteral("Cantiere:"));
    m_cbNome = Place(f, 0, 3, new QS_ComboBox, IDC_NOME);
    // The opposite layout to the type combo: the name is in column 0 and the record id in column
    // 1. Code that needs the id must therefore call GetItemText(i, 1), not itemText.
    m_cbNome->SetColumnCount(2);
    m_cbNome->SetColumnWidth(0, 280);
    m_cbNome->SetColumnWidth(1, 30);
    m_cbNome->setMinimumWidth(300);
    AddControl(f, 1, 0, 1301, CtrlKind::Static, QStringLiteral("Data:"));
    CreaComboData(f, 1, 1);
    auto* date = new QHBoxLayout;
    f->addLayout(date, 1, 2, 1, 2);
    CreaDateFiltro(date);
    date->addSpacing(16);
    AddControl(date, 1302, CtrlKind::Static, QStringLiteral("Nome Articolo:"));
    Place(date, new QS_Edit, IDC_FILTRO_ARTICOLO)->setMinimumWidth(200);
    date->addStretch();
    f->setColumnStretch(4, 1);

    auto* nomi = NewRow();
    AddControl(nomi, 1303, CtrlKind::Static, QStringLiteral("Da Cantiere:"));
    Place(nomi, new QS_Edit, IDC_FILTRO_DA)->setFixedWidth(200);
    AddControl(nomi, 1304, CtrlKind::Static, QStringLiteral("A Cantiere:"));
    Place(nomi, new QS_Edit, IDC_FILTRO_A)->setFixedWidth(200);
    nomi->addStretch();

    Place(RootLayout(), CreaLista(), IDC_LISTA, QString(), 1);

    auto* piede = NewRow();
    AddControl(piede, 1305, CtrlKind::Static, QStringLiteral("N°:"));
    LarghezzaConteggio(Place(piede, new QS_Edit, IDC_NUMERO));
    piede->addStretch();
    // Each tuple is the edit's id, its label's id and the label text. The three edits are made
    // read-only in OnInitDialog and receive their text through AggiornaTotali.
    for (auto [id, idE, testo] : {std::tuple{IDC_TOT_IMPONIBILE, 1306, "Tot. Imponibile:"},
                                  std::tuple{IDC_TOT_IVA, 1307, "Tot. IVA:"}, std::tuple{IDC_TOT_TOTALE, 1308, "Totale:"}}) {
        AddControl(piede, idE, CtrlKind::Static, QString::fromUtf8(testo));
        auto* e = Place(piede, new QS_Edit, id);
        e->setMaximumWidth(130);
        e->setAlignment(Qt::AlignRight);
    }
    CreaFondo();

    SetTabOrder({IDC_TIPO, IDC_NOME, IDC_DATA, IDC_DAL, IDC_AL, IDC_FILTRO_ARTICOLO, IDC_FILTRO_DA, IDC_FILTRO_A,
                 IDC_LISTA, IDC_NUOVO, IDC_DUPLICA, IDC_MODIFICA, IDC_ELIMINA, ID_HELP, IDCANCEL});

    // Typing in a text filter starts a timer instead of querying on every keystroke. TimerArticolo
    // is handled in this class's OnTimer, the other two are passed on to the base. The combos skip
    // the timers and act at once.
    ImpostaTimerFiltri({TimerDa, TimerA, TimerArticolo});
    MapCommand(IDC_FILTRO_DA, EN_CHANGE, [this] { AvviaTimerFiltro(TimerDa); });
    MapCommand(IDC_FILTRO_A, EN_CHANGE, [this] { AvviaTimerFiltro(TimerA); });
    MapCommand(IDC_FILTRO_ARTICOLO, EN_CHANGE, [this] { AvviaTimerFiltro(TimerArticolo); });
    MapCommand(IDC_TIPO, CBN_SELCHANGE, [this] { OnCbnSelchangeTipo(); });
    MapCommand(IDC_NOME, CBN_SELCHANGE, [this] { OnCbnSelchangeNome(); });
    resize(1280, 760);
}

DlgArchivioDdtVendite::~DlgArchivioDdtVendite() = default;

// The order matters: the type combo is filled first, CaricaFiltri then sets m_strTipo, RiempiNomi
// needs that type to pick its query, and ScriviControlli can select the saved entries only when
// both combos hold their items.
BOOL DlgArchivioDdtVendite::OnInitDialog()
{
    ArchivioBase::OnInitDialog();
    ScritturaControlli guard(*this);
    m_strTitolo = QStringLiteral("Archivio DDT Vendite");
    ImpostaTitolo();
    ImpostaBottoniDocumenti();
    ImpostaSolaLettura({IDC_NUMERO, IDC_TOT_IMPONIBILE, IDC_TOT_IVA, IDC_TOT_TOTALE});

    QS_ListCtrl* l = Lista();
    // The order must match the Col constants, and from DATA on it must also match the SELECT in
    // CaricaLista, which finds a field by its distance from ColData. Zero-width columns are hidden
    // from the user but hold values the code reads or writes, such as the note id in the first
    // one.
    ImpostaColonne({{"Codice", LVCFMT_LEFT, 0},
                    {"Da Cantiere", LVCFMT_LEFT, 200},
                    {"A Cantiere", LVCFMT_LEFT, 200},
                    {"Data", LVCFMT_CENTER, 75},
                    {"Codice", LVCFMT_RIGHT, 75},
                    {"Fattura", LVCFMT_RIGHT, 75},
                    {"Imponibile", LVCFMT_RIGHT, 100, 2},
                    {"Sc.", LVCFMT_RIGHT, 50, -1},
                    {"IVA", LVCFMT_RIGHT, 100, 2},
                    {"Totale", LVCFMT_RIGHT, 100, 2},
                    {"TIPOD", LVCFMT_RIGHT, 0},
                    {"TRASPORTO", LVCFMT_RIGHT, 0},
                    {"ASPETTO", LVCFMT_RIGHT, 0},
                    {"CAUSALE", LVCFMT_RIGHT, 0},
                    {"PORTO", LVCFMT_RIGHT, 0},
                    {"NCOLLI", LVCFMT_RIGHT, 0},
                    {"PESO", LVCFMT_RIGHT, 0, -1},
                    {"DATAT", LVCFMT_RIGHT, 0},
                    {"NOTE", LVCFMT_RIGHT, 0},
                    {"IDCANTDA", LVCFMT_RIGHT, 0},
                    {"IDCANTA", LVCFMT_RIGHT, 0},
                    {"SPESE", LVCFMT_RIGHT, 0, -1},
                    {"DESTINA", LVCFMT_LEFT, 0}});

    RiempiComboCodice(m_cbTipo, {{"0", "  *** NO FILTRO ***", RGB(45, 147, 29)},
                                 {"1", "Cantiere partenza merce(DDT Vendita)"},
                                 {"2", "Cantiere arrivo merce(DDT Vendita)"},
                                 {"3", "Clienti partenza merce(DDT Vendita)"},
                                 {"4", "Clienti arrivo merce(DDT Vendita)"},
                                 {"5", "Fornitori arrivo merce(DDT Reso/Guasto))"}});
    CaricaFiltri();
    RiempiNomi();
    ScriviControlli();
    Abilita();
    // The rows are not read in this method: the timer fires about 10 ms later and goes through
    // OnTimer to the base. SetTimer returns 0 on failure, hence the message.
    if (SetTimer(kTimerPrimo, 10) == 0) AfxMessageBox(QStringLiteral("Errore nel settare il timer"));
    ImpostaFontLista();
    l->SortItems(ColId, TRUE);
    ImpostaTooltip(this, {{IDCANCEL, QStringLiteral("Esce senza salvare. \n(Esc)")},
                          {ID_HELP, QStringLiteral("Apre la guida all’applicazione.\n(F1)")},
                          {IDC_FILTRO_ARTICOLO,
                           QStringLiteral("Nome articolo \nFiltra tutti i DDT in base al Nome Articolo. \nQuindi vedremo "
                                          "elencati solo i DDT al interno dei quali abbiamo venduto un articolo che al "
                                          "interno del suo nome contiene le lettere presenti in questa casella.")}});
    return TRUE;
}

// Moves the filters between controls and members. When saving, the type is taken only if an entry
// is selected, so an empty selection keeps the previous m_strTipo; the chosen name is not read
// here but in OnCbnSelchangeNome. When loading, both combos are positioned by searching for the
// stored code and id, so they must already be filled.
void DlgArchivioDdtVendite::DoDataExchange(CDataExchange* pDX)
{
    ArchivioBase::DoDataExchange(pDX);
    ScambiaFiltroData(pDX);
    DDX_Text(pDX, IDC_FILTRO_DA, m_strFiltroCantiere);
    DDX_Text(pDX, IDC_FILTRO_A, m_strFiltroDestinazione);
    DDX_Text(pDX, IDC_FILTRO_ARTICOLO, m_strFiltroArticolo);
    DDX_Text(pDX, IDC_NUMERO, m_strNumero);
    DDX_Text(pDX, IDC_TOT_IMPONIBILE, m_strTotImponibile);
    DDX_Text(pDX, IDC_TOT_IVA, m_strTotIva);
    DDX_Text(pDX, IDC_TOT_TOTALE, m_strTotTotale);
    if (pDX->m_bSaveAndValidate) {
        if (m_cbTipo->currentIndex() >= 0) m_strTipo = m_cbTipo->itemText(m_cbTipo->currentIndex());
        return;
    }
    // Leaves n at -1 when no item has the key, which clears the selection instead of showing a
    // wrong entry. If a key occurred twice, the last match would win.
    auto scegli = [](QComboBox* cb, const QString& chiave) {
        int n = -1;
        for (int i = 0; i < cb->count(); ++i)
            if (cb->itemText(i) == chiave) n = i;
        cb->setCurrentIndex(n);
    };
    scegli(m_cbTipo, m_strTipo.isEmpty() ? QStringLiteral("0") : m_strTipo);
    // Entry 0 is the "no filter" item, so the search starts at 1 and falls back to 0 when no id
    // matches. An empty combo, as RiempiNomi leaves it for type 0, gives -1.
    int nNome = m_cbNome->count() > 0 ? 0 : -1;
    for (int i = 1; i < m_cbNome->count(); ++i)
        if (!m_strIDScelto.isEmpty() && m_cbNome->GetItemText(i, 1) == m_strIDScelto) nNome = i;
    m_cbNome->setCurrentIndex(nNome);
}

// ---- Filters -----------------------------------------------------------------------------------

void DlgArchivioDdtVendite::CaricaFiltri()
{
    // Restores the saved filters. The field numbers do not follow the order of the controls: 1 is
    // the departure name, 2 the destination, 3 the chosen id, 4 the type, 5 to 7 the date filter
    // and 8 the article. SalvaFiltri must use the same mapping.
    LeggiUltimo(QStringLiteral("FIL_DDTV1, FIL_DDTV2, FIL_DDTV3, FIL_DDTV4, FIL_DDTV5, FIL_DDTV6, FIL_DDTV7, FIL_DDTV8"),
                [this](CDaoRecordset& rs) {
                    // The opener's presets win over the saved filters.
                    if (m_strFiltroCantiere.isEmpty()) m_strFiltroCantiere = DbField(rs, QStringLiteral("FIL_DDTV1"));
                    if (m_strFiltroArticolo.isEmpty()) m_strFiltroArticolo = DbField(rs, QStringLiteral("FIL_DDTV8"));
                    // From here on the saved values are taken without a test, so destination,
                    // type, chosen id and dates still apply when the opener has preset a site or
                    // an article.
                    m_strFiltroDestinazione = DbField(rs, QStringLiteral("FIL_DDTV2"));
                    m_strIDScelto = DbField(rs, QStringLiteral("FIL_DDTV3"), 0);
                    m_strTipo = DbField(rs, QStringLiteral("FIL_DDTV4"), 0);
                    LeggiFiltroData(rs, "FIL_DDTV5", "FIL_DDTV6", "FIL_DDTV7");
                });
    // Gives OnTimer its starting point: the next article text is compared with this one to decide
    // between narrowing the list and reading it again.
    m_strFiltroArticoloPrima = m_strFiltroArticolo;
}

int DlgArchivioDdtVendite::SalvaFiltri()
{
    // Text values go through PrepareStrToDb, while the three date fields are passed by name and
    // written by SalvaUltimo. A filter added here needs its counterpart in CaricaFiltri.
    return SalvaUltimo({{QStringLiteral("FIL_DDTV1"), PrepareStrToDb(m_strFiltroCantiere, 0)},
                        {QStringLiteral("FIL_DDTV2"), PrepareStrToDb(m_strFiltroDestinazione, 0)},
                        {QStringLiteral("FIL_DDTV8"), PrepareStrToDb(m_strFiltroArticolo, 0)},
                        {QStringLiteral("FIL_DDTV3"), PrepareStrToDb(m_strIDScelto, 0)},
                        {QStringLiteral("FIL_DDTV4"), PrepareStrToDb(m_strTipo, 0)}},
                       "FIL_DDTV5", "FIL_DDTV6", "FIL_DDTV7");
}

void DlgArchivioDdtVendite::Abilita()
{
    // Empty and "0" both mean no type filter. The name combo is then disabled, since without a
    // type there is no table its ids could refer to.
    const bool bTipo = !m_strTipo.isEmpty() && m_strTipo != QLatin1String("0");
    GetDlgItem(IDC_ETICHETTA_NOME)->setEnabled(bTipo);
    m_cbNome->setEnabled(bTipo);
    // Types 1 and 2 filter by site, 3 and 4 by client, 5 by supplier. Type 0 falls through to the
    // site label, shown disabled.
    const int k = StrToInt(m_strTipo);
    static_cast<QLabel*>(GetDlgItem(IDC_ETICHETTA_NOME))
        ->setText(k == 3 || k == 4 ? QStringLiteral("Cliente:") : k == 5 ? QStringLiteral("Fornitore:") : QStringLiteral("Cantiere:"));
    AbilitaDate();
}

// Refills the name combo with the sites, clients or suppliers that occur in notes of the current
// type. With type 0 or an unknown code it stops after clearing, and that range check is also what
// keeps sql[k - 1] inside its five entries.
void DlgArchivioDdtVendite::RiempiNomi()
{
    ScritturaControlli guard(*this);
    m_cbNome->clear();
    const int k = StrToInt(m_strTipo);
    if (k < 1 || k > 5) return;
    m_cbNome->addItem(NO_FILTRO);
    // The "no filter" item carries the id "0", which OnCbnSelchangeNome turns into an empty
    // m_strIDScelto.
    m_cbNome->SetItemText(0, 1, QStringLiteral("0"));
    m_cbNome->SetItemTextColor(0, RGB(45, 147, 29));
    m_cbNome->SetItemBold(0, TRUE);
    // Entry k - 1 serves type k: odd types up to 3 join on the departure site, the even ones on
    // the destination, and type 5 reads the supplier from the same IDCANTA field. DISTINCTROW
    // keeps a name from appearing once for every note it has.
    static const char* const sql[5] = {
        "SELECT DISTINCTROW CANTIERI.ID, CANTIERI.NOME FROM CANTIERI INNER JOIN DDTVEN ON CANTIERI.ID = DDTVEN.IDCANTDA "
        "WHERE DDTVEN.IDTIPO<3",
        "SELECT DISTINCTROW CANTIERI.ID, CANTIERI.NOME FROM CANTIERI INNER JOIN DDTVEN ON CANTIERI.ID = DDTVEN.IDCANTA "
        "WHERE DDTVEN.IDTIPO<3",
        "SELECT DISTINCTROW CLIENTI.ID, CLIENTI.NOME FROM CLIENTI INNER JOIN (CANTIERI INNER JOIN DDTVEN ON CANTIERI.ID = "
        "DDTVEN.IDCANTDA) ON CLIENTI.ID = CANTIERI.IDCL WHERE DDTVEN.IDTIPO<3",
        "SELECT DISTINCTROW CLIENTI.ID, CLIENTI.NOME FROM CLIENTI INNER JOIN (CANTIERI INNER JOIN DDTVEN ON CANTIERI.ID = "
        "DDTVEN.IDCANTA) ON CLIENTI.ID = CANTIERI.IDCL WHERE DDTVEN.IDTIPO<3",
        "SELECT DISTINCTROW FORNITORI.ID, FORNITORI.NOME FROM FORNITORI INNER JOIN DDTVEN ON FORNITORI.ID = DDTVEN.IDCANTA "
        "WHERE DDTVEN.IDTIPO>2"};
    QStringList nomi, id;
    DbForEachRow(theApp.m_pDB, QString::fromLatin1(sql[k - 1]), [&](CDaoRecordset& rs) {
        const QString strId = VariantToStr(rs.GetFieldValue(0), 0);
        // Skipping the row before either append keeps nomi and id the same length, so one index
        // addresses both lists below.
        if (strId == QLatin1String("NULL") || strId.isEmpty()) return;
        nomi << VariantToStr(rs.GetFieldValue(1), 0);
        id << strId;
    });
    // Sorted once, whatever the number of names.
    const std::vector<int> posti = AggiungiOrdinati(m_cbNome, nomi);
    // The names were inserted in sorted order, so posti[i] tells where the i-th name read has
    // ended up. Using i itself would attach the ids to the wrong names.
    for (int i = 0; i < id.size(); ++i) {
        m_cbNome->SetItemText(posti[size_t(i)], 1, id[i]);
        m_cbNome->SetItemBold(posti[size_t(i)], TRUE);
    }
}

// Builds the condition for the type and the chosen name, or an empty string when the type is not 1
// to 5. An id below 1 counts as no choice. For example, type 2 with id 12 asks for IDTIPO < 3 and
// IDCANTA equal to 12, while type 2 alone asks for IDTIPO < 3 and IDCANTA > 0. The field names are
// unqualified, so the text fits only a statement reading DDTVEN alone.
QString DlgArchivioDdtVendite::CriterioTipo() const
{
    const int k = StrToInt(m_strTipo);
    const bool bScelto = StrToInt(m_strIDScelto) >= 1;
    const QString id = bScelto ? SqlId(m_strIDScelto) : QString();
    switch (k) {
    case 1:
        return bScelto ? QStringLiteral(" IDTIPO < 3 AND IDCANTDA=") + id : QStringLiteral(" IDCANTDA > 0 AND IDTIPO < 3");
    case 2:
        return bScelto ? QStringLiteral(" IDTIPO < 3 AND IDCANTA=") + id : QStringLiteral(" IDCANTA > 0 AND IDTIPO < 3");
    case 3:
        // A note stores sites, not clients, so a client is matched through the sites that belong
        // to it (CANTIERI.IDCL).
        return bScelto ? QStringLiteral(" IDTIPO < 3 AND IDCANTDA IN (SELECT ID FROM CANTIERI WHERE IDCL=") + id +
                             QStringLiteral(")")
                       : QStringLiteral(" IDCANTA > 0 AND IDTIPO < 3");
    case 4:
        return bScelto ? QStringLiteral(" IDTIPO < 3 AND IDCANTA IN (SELECT ID FROM CANTIERI WHERE IDCL=") + id +
                             QStringLiteral(")")
                       : QStringLiteral(" IDCANTA > 0 AND IDTIPO < 3");
    case 5:
        // For IDTIPO above 2 the IDCANTA field holds a supplier id, so it is compared directly,
        // with no lookup in CANTIERI.
        return bScelto ? QStringLiteral(" IDTIPO > 2 AND IDCANTA=") + id : QStringLiteral(" IDCANTA > 0 AND IDTIPO > 2");
    default:
        return QString();
    }
}

void DlgArchivioDdtVendite::OnCbnSelchangeTipo()
{
    const QString prima = m_strTipo;
    UpdateData(TRUE);
    // Picking the same type again keeps the chosen name and avoids a new read.
    if (m_strTipo == prima) return;
    // The old id belongs to another list and could match an unrelated record in the new one. It
    // must be cleared before Rinnova, because CriterioTipo reads it.
    m_strIDScelto.clear();
    RiempiNomi();
    Abilita();
    Rinnova();
}

void DlgArchivioDdtVendite::OnCbnSelchangeNome()
{
    UpdateData(TRUE);
    const int i = m_cbNome->currentIndex();
    if (i < 0) return;
    m_strIDScelto = m_cbNome->GetItemText(i, 1);
    // An empty id makes CriterioTipo drop the condition on a single name and keep the one on the
    // type.
    if (m_strIDScelto == QLatin1String("0")) m_strIDScelto.clear();
    m_strNomeScelto = m_cbNome->itemText(i);
    Rinnova();
}

// ---- Fill --------------------------------------------------------------------------------------

void DlgArchivioDdtVendite::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TimerArticolo) {
        ArchivioBase::OnTimer(nIDEvent);
        m_strFiltroArticoloPrima = m_strFiltroArticolo;
        return;
    }
    // A timer keeps firing until it is killed, and one run per pause in typing is enough.
    KillTimer(nIDEvent);
    // The reference text must be the one the present rows were filtered by. Going from "vit" to
    // "vite" narrows the rows in place; going from "vite" to "vit" or to an empty text can bring
    // notes back, so the list is read again.
    const QString prima = m_strFiltroArticoloPrima;
    UpdateData(TRUE);
    // A longer filter that holds the previous one only takes rows away: no new read.
    if (!m_strFiltroArticolo.isEmpty() && m_strFiltroArticolo.toUpper().contains(prima.toUpper()))
        RestringiPerArticolo();
    else
        CaricaLista();
    m_strFiltroArticoloPrima = m_strFiltroArticolo;
    SalvaFiltri();
    ScriviControlli();
    // Both branches change the rows, so the totals, the sort order and the selection are brought
    // up to date here for either one.
    AggiornaTotali();
    Lista()->Resort();
    Lista()->DeselectAll();
    Lista()->SelectItem(0, FALSE);
    // An empty list has no current row, marked by -1.
    Lista()->m_nCurItem = Lista()->GetItemCount() > 0 ? 0 : -1;
}

// Removes the rows whose note has no line for the article, with one lookup per listed row. It can
// only take rows away, so OnTimer must have established that the new filter is narrower.
void DlgArchivioDdtVendite::RestringiPerArticolo()
{
    QS_ListCtrl* l = Lista();
    l->setUpdatesEnabled(false);
    // Runs from the last row to the first, because deleting row r shifts the ones after it; going
    // upwards would skip the row that moves into the gap.
    for (int r = l->GetItemCount() - 1; r >= 0; --r)
        if (theApp.DBFindDDTVenEl(l->GetItemText(r, ColId), m_strFiltroArticolo) == 0) l->DeleteItem(r, FALSE);
    l->setUpdatesEnabled(true);
}

// Reads the notes in two layers: an inner SELECT on DDTVEN carries the type, date and article
// conditions, and an outer one adds the names and the conditions on them. Keeping the first group
// inside lets their unqualified ID and IDTIPO stay unambiguous, since the joined tables have an ID
// too.
void DlgArchivioDdtVendite::CaricaLista()
{
    QS_ListCtrl* l = Lista();
    l->DeleteAllItems();
    QString sql = QStringLiteral("SELECT * FROM DDTVEN");
    const QString tipo = CriterioTipo();
    const QString data = CriterioFiltroData(QStringLiteral("DATA"));
    QStringList cond;
    if (!tipo.isEmpty()) cond << tipo;
    if (!data.isEmpty()) cond << data;
    // The notes with a line of that article, in the one statement rather than one lookup per note.
    if (!m_strFiltroArticolo.isEmpty())
        cond << QStringLiteral("ID IN (SELECT DDTVENEL.IDDDTV FROM ARTICOLI INNER JOIN DDTVENEL ON ARTICOLI.ID = "
                               "DDTVENEL.IDART WHERE ARTICOLI.NOME Like ") +
                    PrepareStrToDb(QLatin1Char('*') + m_strFiltroArticolo + QLatin1Char('*'), 0) + QStringLiteral(")");
    if (!cond.isEmpty()) sql += QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "));

    // The names filtered by the statement too, so that a capped read ends at the cap. The
    // destination is a supplier for a return or a repair (kind 3 and 4), else a site.
    QStringList condNomi;
    const QString da = CondizioneNome(m_strFiltroCantiere, QStringLiteral("DA.ID"), QStringLiteral("DA.NOME"),
                                      QStringLiteral("Non presente"));
    if (!da.isEmpty()) condNomi << da;
    const QString aFornitore =
        CondizioneNome(m_strFiltroDestinazione, QStringLiteral("FORNITORI.ID"),
                       QStringLiteral("FORNITORI.NOME"), QStringLiteral("Non presente nel DB"));
    const QString aCantiere = CondizioneNome(m_strFiltroDestinazione, QStringLiteral("A.ID"),
                                             QStringLiteral("A.NOME"), QStringLiteral("Non presente"));
    // One destination text has to search two tables, so the note's kind decides which name is
    // compared, with a null kind treated as a site. The two-argument arg() replaces both markers
    // in one pass, so a "%2" typed by the user is not taken for a marker.
    if (!aFornitore.isEmpty())
        condNomi << QStringLiteral("((D.IDTIPO > 2 AND %1) OR ((D.IDTIPO Is Null OR D.IDTIPO <= 2) AND %2))")
                        .arg(aFornitore, aCantiere);
    const QString doveNomi =
        condNomi.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condNomi.join(QStringLiteral(" AND "));

    // The departure and destination names come with each note: one statement, whatever the
    // number of notes; a note is converted into its row only once it is sure to be listed.
    sql = LetturaLimitata(
        QStringLiteral(
            "SELECT D.ID, D.DATA, D.COD, D.IDFATTURA, D.IMPONIBILE, D.SCONTOU, D.IVA, D.TOTALE, D.TIPOD, "
            "D.TRASPORTO, D.ASPETTO, D.CAUSALE, D.PORTO, D.NCOLLI, D.PESO, D.DATAT, D.NOTE, D.IDCANTDA, "
            "D.IDCANTA, D.SPESE, D.DESTINA, D.IDTIPO, DA.ID AS DAID, DA.NOME AS DANOME, A.ID AS AID, "
            "A.NOME AS ANOME, FORNITORI.ID AS FID, FORNITORI.NOME AS FNOME FROM ((((") +
            sql +
            QStringLiteral(
                ") AS D LEFT JOIN CANTIERI AS DA ON D.IDCANTDA = DA.ID) LEFT JOIN CANTIERI AS A ON "
                "D.IDCANTA = A.ID) LEFT JOIN FORNITORI ON D.IDCANTA = FORNITORI.ID)") +
            doveNomi,
        QStringLiteral("DDTVEN"), QStringLiteral("D.DATA"), QStringLiteral("D.ID"), !cond.isEmpty() || !condNomi.isEmpty());
    // Positions in that statement: the list's columns ColData to ColDestina from 1 on, then the
    // kind and the names.
    enum { kTipo = 21, kDaId, kDaNome, kAId, kANome, kFornitoreId, kFornitoreNome };

    // Reset before the read, or notes left out by an earlier read would still be in the count.
    m_nRigheEscluse = 0;
    l->setUpdatesEnabled(false);
    {
        LetturaLista lettura(theApp.m_pDB);
        // Shared by all rows: every cell from ColId to ColDestina is written again for each listed
        // note, so nothing remains from the previous one.
        QStringList celle;
        CellaRipetuta ripetute[] = {CellaRipetuta(ColSconto), CellaRipetuta(ColPeso),
                                    CellaRipetuta(ColSpese)};
        LeggiLimitata(sql, AlLimite::Conta, [&](CDaoRecordset& rs) {
            const QString da = NomeUnito(rs, kDaId, kDaNome, QStringLiteral("Non presente"));
            // Must use the same limit as the destination condition in the statement; otherwise a
            // note could be found by one name and shown with another.
            const bool bFornitore = StrToInt(VariantToStr(rs.GetFieldValue(kTipo), 0)) > 2;
            const QString a = bFornitore ? NomeUnito(rs, kFornitoreId, kFornitoreNome,
                                                     QStringLiteral("Non presente nel DB"))
                                         : NomeUnito(rs, kAId, kANome, QStringLiteral("Non presente"));
            // At most kMaxRighe notes are listed; the others are counted in the footer.
            if (RigaOltreLimite()) return true;
            celle.resize(ColDestina + 1);
            celle[ColId] = VariantToStr(rs.GetFieldValue(0), 0);
            celle[ColDa] = da;
            celle[ColA] = a;
            // The position is c - ColData + 1. ColData gives 1, which is D.DATA, and two columns
            // further on gives 3, D.IDFATTURA. Inserting a field in the middle of the SELECT
            // without a matching column would shift everything after it.
            for (int c = ColData; c <= ColDestina; ++c)
                if (c != ColSconto && c != ColPeso && c != ColSpese)
                    celle[c] = VariantToStr(rs.GetFieldValue(c - ColData + 1), 2);
            for (CellaRipetuta& r : ripetute)
                celle[r.Colonna()] = r.Testo(rs.GetFieldValue(r.Colonna() - ColData + 1));
            const int n = l->InsertItemTexts(l->GetItemCount(), celle);
            // Tieni needs the index of the inserted row, so it runs after InsertItemTexts, whereas
            // Testo had to supply the cell text before it.
            for (CellaRipetuta& r : ripetute)
                r.Tieni(l, n);
            return true;
        });
    }
    l->setUpdatesEnabled(true);
}

void DlgArchivioDdtVendite::AggiornaTotali()
{
    // Pairs each amount column with the string that DoDataExchange ties to its footer box. It
    // works on the listed rows, so it has to run after they change.
    ScriviPiede(&m_strNumero, {{ColImponibile, &m_strTotImponibile}, {ColIva, &m_strTotIva}, {ColTotale, &m_strTotTotale}});
}

// ---- Editor ------------------------------------------------------------------------------------

std::unique_ptr<EditorBase> DlgArchivioDdtVendite::CreaEditor()
{
    return std::make_unique<DlgDdtVendita>(this);
}

QString DlgArchivioDdtVendite::NomeRiga(int nItem) const
{
    // The departure site stands for the note's name; TestoConfermaElimina prints it after "Da:".
    return Lista()->GetItemText(nItem, ColDa);
}

void DlgArchivioDdtVendite::EditorDaRiga(int nItem, EditorBase& editor, bool bDuplica)
{
    ArchivioBase::EditorDaRiga(nItem, editor, bDuplica);
    // The cast relies on CreaEditor returning a DlgDdtVendita. The article filter goes along when
    // an existing note is opened, but not to a duplicate.
    if (!bDuplica) static_cast<DlgDdtVendita&>(editor).m_strFiltroArticolo = m_strFiltroArticolo;
}

// Copies the edited note back into its row without reading the database again. A column that the
// editor can change must be paired here, or the row keeps its old text until the next CaricaLista.
// The id is written only when bConId asks for it.
void DlgArchivioDdtVendite::RigaDaEditor(int nItem, EditorBase& editor, bool bConId)
{
    if (bConId) Lista()->SetItemText(nItem, ColId, editor.Campo(QStringLiteral("ID")));
    const CampoColonna campi[] = {{ColDa, "CANTIEREDA"},
                                  {ColA, "CANTIEREA"},
                                  {ColData, "DATA"},
                                  {ColCodice, "COD"},
                                  {ColImponibile, "IMPONIBILE"},
                                  {ColSconto, "SCONTOU"},
                                  {ColIva, "IVA"},
                                  {ColTotale, "TOTALE"},
                                  {ColTrasporto, "TRASPORTO"},
                                  {ColAspetto, "ASPETTO"},
                                  {ColCausale, "CAUSALE"},
                                  {ColPorto, "PORTO"},
                                  {ColColli, "NCOLLI"},
                                  {ColPeso, "PESO"},
                                  {ColDataT, "DATAT"},
                                  {ColNote, "NOTE"},
                                  {ColIdDa, "IDCANTDA"},
                                  {ColIdA, "IDCANTA"},
                                  {ColSpese, "SPESE"},
                                  {ColDestina, "DESTINA"}};
    CampiDaEditor(nItem, editor, campi);
}

QString DlgArchivioDdtVendite::TestoConfermaElimina(const QString& strID, const QString& strNome)
{
    Q_UNUSED(strID);
    // Number and destination come from the current row, not from strID, so the note to delete must
    // be the current one when this is called. The arguments are substituted in a single pass, so a
    // "%3" inside a name stays as it is.
    const int r = RigaCorrente();
    return QStringLiteral("Sei sicuro di voler cancellare il DDT VENDITA:\n\n%1\nDa: %2\nA: %3")
        .arg(Lista()->GetItemText(r, ColCodice), strNome, Lista()->GetItemText(r, ColA));
}

QString DlgArchivioDdtVendite::SqlElimina(const QString& strID)
{
    // Covers the note's own row only. Its lines and the stock are dealt with in EseguiElimina,
    // which issues its own statements.
    return QStringLiteral("DELETE FROM DDTVEN WHERE ID = ") + SqlId(strID);
}

// Deletes the note, its lines and their effect on stock as one transaction, returning 0 on success
// and -1 after showing the error. A failure at any step throws a CDaoException and so skips
// Commit, which is why a failed read or recompute is turned into an exception too.
int DlgArchivioDdtVendite::EseguiElimina(const QString& strID)
{
    // The note's stored lines name the sites and articles whose stock follows the delete.
    QString errore;
    try {
        CDaoTransaction transazione(theApp.m_pDB);
        QList<QStringList> righe;
        // Must come before the deletes: afterwards the join finds no lines, and the sites and
        // articles to recompute would be unknown.
        if (!DbReadRows(theApp.m_pDB,
                        QStringLiteral("SELECT DDTVENEL.IDART AS ART, DDTVENEL.IDCANTDA AS DA, DDTVENEL.IDCANTA AS VERSO, "
                                       "DDTVEN.IDTIPO AS TIPO FROM DDTVEN INNER JOIN DDTVENEL ON DDTVEN.ID = DDTVENEL.IDDDTV WHERE DDTVEN.ID=") +
                            SqlId(strID),
                        {QStringLiteral("ART"), QStringLiteral("DA"), QStringLiteral("VERSO"), QStringLiteral("TIPO")},
                        righe))
            throw CDaoException(0, QStringLiteral("Lettura delle righe del DDT."));
        auto esegui = [](const QString& sql) {
            CDaoQueryDef qd(theApp.m_pDB);
            qd.Create(QString(), sql);
            // dbFailOnError makes the engine report rows it cannot delete; without it they could
            // be skipped silently and the transaction would still commit.
            qd.Execute(dbFailOnError);
            qd.Close();
        };
        // Lines go before the note they refer to, so at no point do lines exist without their
        // note.
        esegui(QStringLiteral("DELETE FROM DDTVENEL WHERE IDDDTV = ") + SqlId(strID));
        esegui(QStringLiteral("DELETE FROM DDTVEN WHERE ID = ") + SqlId(strID));
        StockRecomputeSet magazzino;
        for (const QStringList& r : righe) {
            // Fields follow the order requested above: 0 article, 1 departure, 2 destination, 3
            // kind. A line moving article 7 from site 3 to site 9 with kind 1 adds site 3 as
            // Scarico and site 9 as Carico; with kind 3 it adds site 3 alone.
            magazzino.Aggiungi(r.at(1), r.at(0), StockRecomputeSet::Scarico);
            // Returns and repairs went to a supplier: no site to give back to.
            if (StrToInt(r.at(3)) < 3) magazzino.Aggiungi(r.at(2), r.at(0), StockRecomputeSet::Carico);
        }
        // Runs after the deletes and before Commit, so a failed recompute also prevents the
        // deletion from being committed. Its error text ends up in the message below.
        if (!magazzino.Ricalcola(&errore)) throw CDaoException(0, errore);
        transazione.Commit();
    } catch (const CDaoException& e) {
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n Il DDT non è stato eliminato, nulla è stato cambiato.\n") +
                          e.m_strDescription,
                      MB_ICONWARNING);
        return -1;
    }
    return 0;
}
