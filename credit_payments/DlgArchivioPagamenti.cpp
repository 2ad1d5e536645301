/*
 * Lists payments and narrows them by kind, payer, invoice and date. The kind decides which payers
 * RiempiNomi offers and whether m_strIDCliente holds a client, a site or a supplier; RiempiFatture
 * then offers invoices by kind and, for clients and sites, by payer. The handlers of kind and
 * payer therefore read the controls, drop the choices that no longer hold, refill the dependent
 * combos, write the controls and only then run RiempiLista and SalvaFiltri. RiempiLista puts kind,
 * invoice and date in the query but tests the payer row by row. With m_bPreset set, the saved
 * filters are neither read nor written.
 */
#include "DlgArchivioPagamenti.h"

#include "DlgPagamento.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_Label.h"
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

#include <set>

namespace {

constexpr UINT_PTR kTimerPrimo = 1;
constexpr COLORREF kVerde = RGB(45, 147, 29);
// What the payer's name look-ups answer for a site or invoice that is not there.
const QString kPaganteAssente = QStringLiteral("Non presente");
// The payment's date and amount, as the fill reads them.
const ArchivioBase::CampoColonna kCampiLista[] = {{DlgArchivioPagamenti::ColData, "DATA"},
                                                  {DlgArchivioPagamenti::ColImporto, "IMPORTO"}};

bool NessunFiltro(const QString& s)
{
    // The lack of a choice comes in three forms: nothing set, the "0" in the second column of a
    // no-filter entry, or the text of that entry.
    return s.isEmpty() || s == QLatin1String("0") || s == ArchivioBase::NO_FILTRO;
}

} // namespace

DlgArchivioPagamenti::DlgArchivioPagamenti(QWidget* pParent) : ArchivioDocumenti(pParent)
{
    m_strHelpTopic = QStringLiteral("HIDD_DLG_PAGAMENTI.htm");
    m_bF10Ok = false;
    // A new payment goes after the last row.
    m_postoNuovo = PostoRiga::Coda;
    SetWindowText(QStringLiteral("Zelmor - Fatturazione & Magazzino"));
    CreaIntestazione();
    CreaBottoni(QStringLiteral("Chiudi"), false);

    QHBoxLayout* filtri = NewRow();
    auto* gruppo = new QGroupBox(QStringLiteral("Filtro"));
    filtri->addWidget(gruppo, 1);
    auto* gf = new QHBoxLayout(gruppo);
    gf->addWidget(new QLabel(QStringLiteral("Tipo:")));
    m_cbTipo = Place(gf, new QS_ComboBox, IDC_TIPO);
    m_cbTipo->setMinimumWidth(210);
    // The two labels have ids of their own because AggiornaEtichetta rewrites this one and
    // AbilitaFiltri enables or disables both together with their combos.
    AddControl(gf, IDC_LBL_NOME, CtrlKind::Static, QStringLiteral("Cliente:"));
    m_cbNome = Place(gf, new QS_ComboBox, IDC_NOME);
    m_cbNome->setMinimumWidth(260);
    AddControl(gf, IDC_LBL_FATTURA, CtrlKind::Static, QStringLiteral("Fattura:"));
    m_cbFattura = Place(gf, new QS_ComboBox, IDC_FATTURA);
    m_cbFattura->setMinimumWidth(150);
    gf->addWidget(new QLabel(QStringLiteral("Data:")));
    CreaComboData(gf, 160);
    CreaDateFiltro(gf);

    Place(RootLayout(), CreaLista(), IDC_LISTA, QString(), 1);

    QHBoxLayout* piede = NewRow();
    piede->addWidget(new QLabel(QStringLiteral("Numero:")));
    LarghezzaConteggio(Place(piede, new QS_Edit, IDC_NUMRIGHE));
    piede->addStretch();
    piede->addWidget(new QLabel(QStringLiteral("Importo Totale:")));
    CasellaTotale(Place(piede, new QS_Edit, IDC_IMPORTOTOTALE), 140);
    CreaFondo();

    SetTabOrder({IDC_TIPO, IDC_NOME, IDC_FATTURA, IDC_DATA, IDC_DAL, IDC_AL, IDC_LISTA, IDC_NUOVO, IDC_MODIFICA,
                 IDC_ELIMINA, ID_HELP, IDCANCEL});

    MapCommand(IDC_TIPO, CBN_SELCHANGE, [this] { OnCbnSelchangeTipo(); });
    MapCommand(IDC_NOME, CBN_SELCHANGE, [this] { OnCbnSelchangeNome(); });
    MapCommand(IDC_FATTURA, CBN_SELCHANGE, [this] { OnCbnSelchangeFattura(); });
    MapClicked(IDC_DUPLICA, [] {});
    MapClicked(ID_HELP, [] {});
    resize(1200, 720);
}

DlgArchivioPagamenti::~DlgArchivioPagamenti() = default;

BOOL DlgArchivioPagamenti::OnInitDialog()
{
    ArchivioBase::OnInitDialog();
    // Declared before the first fill, so that it is in force for the whole set-up and ends with
    // the method.
    ScritturaControlli guard(*this);
    m_strTitolo = QStringLiteral("Archivio Pagamenti");
    ImpostaTitolo();
    ImpostaBottoniDocumenti();

    QS_ListCtrl* l = Lista();
    // Three columns have width 0: they keep in the row, out of sight, the payment's ID and its two
    // links.
    ImpostaColonne({{"ID", LVCFMT_RIGHT, 0},
                    {"Cliente", LVCFMT_LEFT, 300},
                    {"Descrizione", LVCFMT_LEFT, 200},
                    {"Data", LVCFMT_RIGHT, 70},
                    {"Rif.", LVCFMT_LEFT, 200},
                    {"Importo", LVCFMT_RIGHT, 100},
                    {"Tipo", LVCFMT_RIGHT, 50},
                    {"IDCol", LVCFMT_RIGHT, 0},
                    {"IDFatt", LVCFMT_RIGHT, 0}});
    l->SetColumnFormat(ColImporto, 2);

    // In both combos column 0 is the text shown for the choice and column 1 the identity the
    // filters work with. The invoice combo gives its identity no width and adds the date in column
    // 2.
    m_cbNome->SetColumnCount(2);
    m_cbNome->SetColumnWidth(0, 280);
    m_cbNome->SetColumnWidth(1, 30);
    m_cbFattura->SetColumnCount(3);
    m_cbFattura->SetColumnWidth(0, 45);
    m_cbFattura->SetColumnWidth(1, 0);
    m_cbFattura->SetColumnWidth(2, 30);

    // The saved kind must be in place before the label, the enabling and the two combo fills,
    // which all depend on it. A preset window keeps the values its opener gave.
    if (!m_bPreset) CaricaFiltri();
    AggiornaEtichetta();
    AbilitaFiltri();
    // These codes are not the values of PAGAMENTI.TIPO. With no invoice chosen, code 1 covers TIPO
    // 1 and 2, code 2 takes TIPO 1, code 3 takes TIPO 2 and code 4 takes TIPO 3. So "2" means
    // sites in this filter but sales invoices in the table.
    RiempiComboCodice(m_cbTipo, {{"0", "  *** NO FILTRO ***", kVerde},
                                 {"1", "Pagamenti da Clienti"},
                                 {"2", "Pagamenti da Cantieri"},
                                 {"3", "Pagamenti da Fatture Vendita"},
                                 {"4", "Pagamenti a Fornitori"}});
    RiempiNomi();
    RiempiFatture();
    if (SetTimer(kTimerPrimo, 10) == 0) AfxMessageBox(QStringLiteral("Errore nel settare il timer"));
    // Follows the fills, because DoDataExchange can only select entries that are already in the
    // combos.
    ScriviControlli();
    ImpostaFontLista();
    l->SelectItem(0, FALSE);
    l->SortItems(ColId, TRUE);
    ImpostaTooltip(this, {{IDCANCEL, QStringLiteral("Esce senza salvare. \n(Esc)")},
                          {ID_HELP, QStringLiteral("Apre la guida all’applicazione.\n(F1)")}});
    return TRUE;
}

void DlgArchivioPagamenti::DoDataExchange(CDataExchange* pDX)
{
    ArchivioBase::DoDataExchange(pDX);
    ScambiaFiltroData(pDX);
    DDX_Text(pDX, IDC_NUMRIGHE, m_strNumRighe);
    DDX_Text(pDX, IDC_IMPORTOTOTALE, m_strImportoTotale);
    DDX_Text(pDX, IDC_FONDO, m_strFondo);
    if (pDX->m_bSaveAndValidate) {
        // An empty combo has index -1 and does not touch its member, so with no kind chosen the
        // payer and invoice names stay as they were.
        if (m_cbTipo->currentIndex() >= 0) m_strFiltroTipo = m_cbTipo->itemText(m_cbTipo->currentIndex());
        if (m_cbNome->currentIndex() >= 0) m_strCliente = m_cbNome->currentText();
        if (m_cbFattura->currentIndex() >= 0) m_strFattura = m_cbFattura->currentText();
        return;
    }
    auto trova = [](QS_ComboBox* cb, int col, const QString& v) {
        for (int i = 0; i < cb->count(); ++i)
            if (cb->GetItemText(i, col) == v) return i;
        return -1;
    };
    m_cbTipo->setCurrentIndex(trova(m_cbTipo, 0, m_strFiltroTipo.isEmpty() ? QStringLiteral("0") : m_strFiltroTipo));
    // The identity is tried first, then the name, which serves a filter held as a name. When
    // neither is found the index stays -1: the combo shows no selection, rather than the no-filter
    // entry beside a list that is filtered.
    int nNome = NessunFiltro(m_strIDCliente) ? 0 : trova(m_cbNome, 1, m_strIDCliente);
    if (nNome < 0 && !m_strCliente.isEmpty()) nNome = m_cbNome->findText(m_strCliente);
    m_cbNome->setCurrentIndex(m_cbNome->count() > 0 ? nNome : -1);
    int nFatt = NessunFiltro(m_strIDFattura) ? 0 : trova(m_cbFattura, 1, m_strIDFattura);
    if (nFatt < 0 && !m_strFattura.isEmpty()) nFatt = m_cbFattura->findText(m_strFattura);
    m_cbFattura->setCurrentIndex(m_cbFattura->count() > 0 ? nFatt : -1);
}

// ---- Filters ----

void DlgArchivioPagamenti::Normalizza()
{
    // Gives the lack of a choice one form for each member: empty for payer, kind and date, "0" for
    // the invoice. RiempiLista relies on it when it compares m_strIDFattura with "0" alone.
    if (NessunFiltro(m_strIDCliente)) m_strIDCliente.clear();
    if (m_strFiltroTipo == QLatin1String("0")) m_strFiltroTipo.clear();
    if (m_strFiltroData == QLatin1String("0")) m_strFiltroData.clear();
    if (m_strIDFattura.isEmpty() || m_strIDFattura == NO_FILTRO) m_strIDFattura = QStringLiteral("0");
}

void DlgArchivioPagamenti::AggiornaEtichetta()
{
    // Kinds 1 and 3, and no kind at all, keep the client label.
    QString s = QStringLiteral("Cliente:");
    if (m_strFiltroTipo == QLatin1String("2")) s = QStringLiteral("Cantiere:");
    if (m_strFiltroTipo == QLatin1String("4")) s = QStringLiteral("Fornitore:");
    SetDlgItemText(IDC_LBL_NOME, s);
}

void DlgArchivioPagamenti::AbilitaFiltri()
{
    AbilitaDate();
    // Without a kind RiempiNomi and RiempiFatture leave their combos empty, so there is nothing to
    // choose in them. The dates do not depend on the kind.
    const bool bTipo = !m_strFiltroTipo.isEmpty() && m_strFiltroTipo != QLatin1String("0");
    for (int id : {IDC_LBL_NOME, IDC_NOME, IDC_LBL_FATTURA, IDC_FATTURA})
        GetDlgItem(id)->setEnabled(bTipo);
}

void DlgArchivioPagamenti::RiempiNomi()
{
    if (NessunFiltro(m_strIDCliente)) m_strIDCliente.clear();
    m_cbNome->clear();
    const QString& k = m_strFiltroTipo;
    if (k.isEmpty() || k == QLatin1String("0")) return;
    m_cbNome->addItem(NO_FILTRO);
    m_cbNome->SetItemText(0, 1, QStringLiteral("0"));
    m_cbNome->SetItemTextColor(0, kVerde);
    m_cbNome->SetItemBold(0, TRUE);
    // The clients behind payments of sales invoices, TIPO 2. Kind 3 runs this query alone; kind 1
    // runs it after the one for clients with advances on their sites.
    const QString strFatture = QStringLiteral("SELECT DISTINCTROW CLIENTI.ID, CLIENTI.NOME ") +
                               QStringLiteral("FROM CLIENTI INNER JOIN (FATTUREV INNER JOIN PAGAMENTI ON FATTUREV.ID = "
                                              "PAGAMENTI.IDCOL) ON CLIENTI.ID = FATTUREV.IDCL ") +
                               QStringLiteral("WHERE PAGAMENTI.TIPO=2");
    // Each query must select the identity first and the name second, because one reader takes the
    // fields of all of them by position.
    QStringList sql;
    if (k == QLatin1String("1"))
        sql << QStringLiteral("SELECT DISTINCTROW CLIENTI.ID, CLIENTI.NOME FROM CLIENTI INNER JOIN (CANTIERI INNER JOIN "
                              "PAGAMENTI ON CANTIERI.ID = PAGAMENTI.IDCOL) ON CLIENTI.ID = CANTIERI.IDCL WHERE "
                              "PAGAMENTI.TIPO=1")
            << strFatture;
    else if (k == QLatin1String("2"))
        sql << QStringLiteral("SELECT DISTINCTROW CANTIERI.ID, CANTIERI.NOME ") +
                   QStringLiteral("FROM CANTIERI INNER JOIN PAGAMENTI ON CANTIERI.ID = PAGAMENTI.IDCOL ") +
                   QStringLiteral("WHERE PAGAMENTI.TIPO=1");
    else if (k == QLatin1String("3"))
        sql << strFatture;
    else if (k == QLatin1String("4"))
        sql << QStringLiteral("SELECT DISTINCTROW FORNITORI.ID, FORNITORI.NOME ") +
                   QStringLiteral("FROM FORNITORI INNER JOIN (FATTUREACQ INNER JOIN PAGAMENTI ON FATTUREACQ.ID = "
                                  "PAGAMENTI.IDCOL) ON FORNITORI.ID = FATTUREACQ.IDFOR ") +
                   QStringLiteral("WHERE PAGAMENTI.TIPO=3");
    // Each payer once, by identity: a name that begins another's ("ROSSI" beside "ROSSI SRL"),
    // or equals it, is another payer.
    std::set<QString> elencati;
    for (const QString& s : sql) {
        const int n = DbForEachRow(theApp.m_pDB, s, [&](CDaoRecordset& rs) {
            const QString id = VariantToStr(rs.GetFieldValue(0), 2);
            const QString nome = VariantToStr(rs.GetFieldValue(1), 2);
            if (id == QLatin1String("NULL") || id.isEmpty()) return;
            // The insertion reports false for an identity already seen. Client 7, with an advance
            // on a site and a payment of an invoice, comes back from both queries of kind 1 and is
            // listed once.
            if (!elencati.insert(id).second) return;
            const int i = m_cbNome->count();
            m_cbNome->addItem(nome);
            m_cbNome->SetItemText(i, 1, id);
            m_cbNome->SetItemBold(i, TRUE);
        });
        // A negative result ends the fill: the entries added so far stay, and the preset name
        // below is not added.
        if (n < 0) return;
    }
    // A preset name without payments of the kind stays shown, so the empty list names it.
    if (!m_strIDCliente.isEmpty() && !m_strCliente.isEmpty()) {
        // The search is by identity, so a namesake already in the list does not pass for the
        // preset payer.
        for (int i = 1; i < m_cbNome->count(); ++i)
            if (m_cbNome->GetItemText(i, 1) == m_strIDCliente) return;
        const int i = m_cbNome->count();
        m_cbNome->addItem(m_strCliente);
        m_cbNome->SetItemText(i, 1, m_strIDCliente);
        m_cbNome->SetItemBold(i, TRUE);
    }
}

void DlgArchivioPagamenti::RiempiFatture()
{
    if (NessunFiltro(m_strIDCliente)) m_strIDCliente.clear();
    m_cbFattura->clear();
    const QString& k = m_strFiltroTipo;
    if (k.isEmpty() || k == QLatin1String("0")) return;
    m_cbFattura->addItem(NO_FILTRO);
    m_cbFattura->SetItemText(0, 1, QStringLiteral("0"));
    m_cbFattura->SetItemText(0, 2, QStringLiteral("  FILTRO *** "));
    m_cbFattura->SetItemTextColor(0, kVerde);
    m_cbFattura->SetItemBold(0, TRUE);
    // A filter held as a name is turned into an identity in this local copy only. m_strIDCliente
    // keeps the name, which PagantePassa still compares.
    QString strID = m_strIDCliente;
    if (!strID.isEmpty() && !IsDigits(strID))
        strID = k == QLatin1String("2") ? theApp.DBGetCantiereId(strID) : theApp.DBGetClienteId(strID);
    QString sql;
    if (k == QLatin1String("1") || k == QLatin1String("3")) {
        // TIPO 2 payments link IDCOL to the sales invoice itself, so an invoice is offered here
        // when it has a payment of its own.
        sql = QStringLiteral("SELECT DISTINCTROW FATTUREV.ID, FATTUREV.COD, FATTUREV.DATA ") +
              QStringLiteral("FROM CLIENTI INNER JOIN (FATTUREV INNER JOIN PAGAMENTI ON FATTUREV.ID = PAGAMENTI.IDCOL) "
                             "ON CLIENTI.ID = FATTUREV.IDCL ");
        // The addition binds tighter than the conditional, so the identity is appended to the
        // second text alone; without a payer the criterion ends at TIPO. The site branch below is
        // built the same way.
        sql += strID.isEmpty() ? QStringLiteral("WHERE PAGAMENTI.TIPO=2 ")
                               : QStringLiteral("WHERE PAGAMENTI.TIPO=2 AND CLIENTI.ID=") + SqlId(strID);
    } else if (k == QLatin1String("2")) {
        // For sites the link is indirect: TIPO 1 payments point to the site, and the invoices
        // offered are those whose IDCANT is that site. An invoice can therefore appear here
        // without a payment of its own.
        sql = QStringLiteral("SELECT DISTINCTROW FATTUREV.ID, FATTUREV.COD, FATTUREV.DATA ") +
              QStringLiteral("FROM (CANTIERI INNER JOIN PAGAMENTI ON CANTIERI.ID = PAGAMENTI.IDCOL) INNER JOIN FATTUREV "
                             "ON CANTIERI.ID = FATTUREV.IDCANT ");
        sql += strID.isEmpty() ? QStringLiteral("WHERE PAGAMENTI.TIPO=1 ")
                               : QStringLiteral("WHERE PAGAMENTI.TIPO=1 AND CANTIERI.ID=") + SqlId(strID);
    } else if (k == QLatin1String("4")) {
        sql = QStringLiteral("SELECT DISTINCTROW FATTUREACQ.ID, FATTUREACQ.COD, FATTUREACQ.DATA ") +
              QStringLiteral("FROM (FORNITORI INNER JOIN FATTUREACQ ON FORNITORI.ID = FATTUREACQ.IDFOR) INNER JOIN "
                             "PAGAMENTI ON FATTUREACQ.ID = PAGAMENTI.IDCOL ") +
              QStringLiteral("WHERE PAGAMENTI.TIPO=3");
    } else {
        return;
    }
    DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
        // The queries for sales and purchase invoices return the same three field names, so one
        // reader serves both.
        const QString id = DbField(rs, QStringLiteral("ID"));
        if (id == QLatin1String("NULL") || id.isEmpty()) return;
        const int i = m_cbFattura->count();
        m_cbFattura->addItem(DbField(rs, QStringLiteral("COD")));
        m_cbFattura->SetItemText(i, 1, id);
        m_cbFattura->SetItemText(i, 2, DbField(rs, QStringLiteral("DATA")));
        m_cbFattura->SetItemBold(i, TRUE);
    });
    // The invoice the window was opened for stays shown, payments or not.
    if (!NessunFiltro(m_strIDFattura) && !m_strFattura.isEmpty()) {
        // Entry 0 is the no-filter one, so the search starts at 1. An invoice the query has
        // already listed is not added again.
        for (int i = 1; i < m_cbFattura->count(); ++i)
            if (m_cbFattura->GetItemText(i, 1) == m_strIDFattura) return;
        const int i = m_cbFattura->count();
        m_cbFattura->addItem(m_strFattura);
        m_cbFattura->SetItemText(i, 1, m_strIDFattura);
        m_cbFattura->SetItemBold(i, TRUE);
    }
}

void DlgArchivioPagamenti::CaricaFiltri()
{
    LeggiUltimo(QStringLiteral("FIL_PAG1, FIL_PAG2, FIL_PAG3, FIL_PAG4, FIL_PAG5, FIL_PAG6"), [this](CDaoRecordset& rs) {
        // Opened for one invoice: that invoice is the filter.
        if (!m_strFattura.isEmpty()) return;
        // Kind and payer are taken from the saved filters only where nothing is set yet. The
        // return above leaves out the saved date as well, so one invoice is not narrowed further
        // by an old date filter.
        if (m_strFiltroTipo.isEmpty()) m_strFiltroTipo = DbField(rs, QStringLiteral("FIL_PAG1"));
        if (m_strIDCliente.isEmpty()) {
            m_strIDCliente = DbField(rs, QStringLiteral("FIL_PAG2"));
            if (!m_strIDCliente.isEmpty()) m_strCliente = theApp.DBGetClienteNome(m_strIDCliente);
        }
        // The invoice is saved by its number, so the identity that RiempiLista puts in the query
        // is looked up again here.
        m_strFattura = DbField(rs, QStringLiteral("FIL_PAG3"));
        if (!m_strFattura.isEmpty()) m_strIDFattura = theApp.DBGetFatturaVId(m_strFattura);
        LeggiFiltroData(rs, "FIL_PAG4", "FIL_PAG5", "FIL_PAG6");
    });
}

int DlgArchivioPagamenti::SalvaFiltri()
{
    // A preset window answers 0 and writes nothing, so the filters left in the ordinary archive
    // are still there the next time it opens.
    if (m_bPreset) return 0;
    return SalvaUltimo({{QStringLiteral("FIL_PAG1"), PrepareStrToDb(m_strFiltroTipo, 0)},
                        {QStringLiteral("FIL_PAG2"), PrepareStrToDb(m_strIDCliente, 0)},
                        {QStringLiteral("FIL_PAG3"), PrepareStrToDb(m_strFattura, 0)}},
                       "FIL_PAG4", "FIL_PAG5", "FIL_PAG6");
}

void DlgArchivioPagamenti::Rinnova()
{
    // RiempiLista normalises the members first, so what is saved has one form: a payer not chosen
    // is empty, a kind not chosen is "0".
    RiempiLista();
    SalvaFiltri();
}

// ---- The list ----

QString DlgArchivioPagamenti::NomePagante(const QString& strTipo, const QString& strIDCol)
{
    // TIPO decides what IDCOL points to: 1 a site, 2 a sales invoice, and either leads to a
    // client. RigaDaEditor needs this look-up because an edited payment comes without the joined
    // names that the fill reads.
    if (strTipo == QLatin1String("1")) return theApp.DBGetCantiereClienteNome(strIDCol);
    if (strTipo == QLatin1String("2")) return theApp.DBGetFatturaVClienteNome(strIDCol);
    return QStringLiteral("*Non presente");
}

bool DlgArchivioPagamenti::PagantePassa(const CDaoRecordset& rs, const QString& strTipo, const QString& strIDCol,
                                        const QString& strNomePagante, const QString& strNome) const
{
    // A filter saved as a name (older files) still matches by name.
    if (!IsDigits(m_strIDCliente)) return strNomePagante == strNome;
    // From here the filter is an identity. Under kind 2 it is a site and is compared with IDCOL
    // itself; otherwise it is a client and is compared with the one joined to the payment. With
    // client 7, an advance on any of its sites passes through CANTCLID and a payment of one of its
    // invoices through FATTCLID.
    const int nScelto = StrToInt(m_strIDCliente);
    // A site: its own advances, not those of its client's other sites.
    if (m_strFiltroTipo == QLatin1String("2")) return strTipo == QLatin1String("1") && StrToInt(strIDCol) == nScelto;
    // A client: the advances on its sites and the payments of its invoices.
    if (strTipo == QLatin1String("1")) return StrToInt(DbField(rs, QStringLiteral("CANTCLID"))) == nScelto;
    if (strTipo == QLatin1String("2")) return StrToInt(DbField(rs, QStringLiteral("FATTCLID"))) == nScelto;
    return false;
}

void DlgArchivioPagamenti::RiempiLista()
{
    QS_ListCtrl* l = Lista();
    l->DeleteAllItems();
    m_nRighe = 0;
    // Comes before the filters are read: the tests below expect "0", and no other form, when no
    // invoice is chosen.
    Normalizza();
    const QString& k = m_strFiltroTipo;
    const bool bFattura = m_strIDFattura != QLatin1String("0");
    QStringList criteri;
    if (k == QLatin1String("1"))
        criteri << (bFattura ? QStringLiteral(" PAGAMENTI.TIPO=2")
                             : QStringLiteral(" (PAGAMENTI.TIPO=1 OR PAGAMENTI.TIPO=2)"));
    else if (k == QLatin1String("2"))
        criteri << (bFattura ? QStringLiteral(" PAGAMENTI.TIPO = 2") : QStringLiteral(" PAGAMENTI.TIPO = 1"));
    else if (k == QLatin1String("3"))
        criteri << QStringLiteral(" PAGAMENTI.TIPO = 2");
    else if (k == QLatin1String("4"))
        criteri << QStringLiteral(" PAGAMENTI.TIPO = 3");
    // IDCOL alone does not identify an invoice, since under TIPO 1 it is a site. That is why kinds
    // 1 and 2 switch to TIPO 2 alone once an invoice is chosen: invoice 30 must not bring in the
    // advances on site 30.
    if (bFattura) criteri << QStringLiteral(" PAGAMENTI.IDCOL = ") + SqlId(m_strIDFattura);
    // The first day of the month or year counts as inside it.
    const QString strData = CriterioFiltroData(QStringLiteral("PAGAMENTI.DATA"));
    if (!strData.isEmpty()) criteri << strData;
    // The payer's name comes with each payment: the client of the site (an advance) or of the
    // invoice (a collection).
    QString sql =
        QStringLiteral("SELECT PAGAMENTI.ID, PAGAMENTI.NOMEAC, PAGAMENTI.DATA, PAGAMENTI.RIF, PAGAMENTI.IMPORTO, "
                       "PAGAMENTI.TIPO, PAGAMENTI.IDCOL, PAGAMENTI.IDFATT, CLIENTICANT.ID AS CANTCLID, "
                       "CLIENTICANT.NOME AS CANTCLNOME, CLIENTIFATT.ID AS FATTCLID, CLIENTIFATT.NOME AS FATTCLNOME ") +
        QStringLiteral("FROM (((PAGAMENTI LEFT JOIN CANTIERI ON (PAGAMENTI.TIPO = 1 AND CANTIERI.ID = PAGAMENTI.IDCOL)) "
                       "LEFT JOIN CLIENTI AS CLIENTICANT ON CLIENTICANT.ID = CANTIERI.IDCL) "
                       "LEFT JOIN FATTUREV ON (PAGAMENTI.TIPO = 2 AND FATTUREV.ID = PAGAMENTI.IDCOL)) "
                       "LEFT JOIN CLIENTI AS CLIENTIFATT ON CLIENTIFATT.ID = FATTUREV.IDCL ");
    // The first criterion follows WHERE and the others AND. With none the text has no WHERE, which
    // the last argument of LetturaLimitata reports.
    for (int i = 0; i < criteri.size(); ++i)
        sql += (i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + criteri.at(i);
    sql = LetturaLimitata(sql, QStringLiteral("PAGAMENTI"), QStringLiteral("PAGAMENTI.DATA"),
                          QStringLiteral("PAGAMENTI.ID"), !criteri.isEmpty());
    // Back to "0", the code that selects the no-filter entry and is saved. k is a reference to
    // this member and changes with it, so the test on the payer below has to exclude "0" and not
    // just an empty kind.
    if (m_strFiltroTipo.isEmpty()) m_strFiltroTipo = QStringLiteral("0");

    QString strNome;
    bool bNome = false;
    if (!m_strIDCliente.isEmpty() && !bFattura && k != QLatin1String("4") && k != QLatin1String("0")) {
        // Reached only without a chosen invoice, which would already fix the payments through
        // IDCOL.
        bNome = true;
        if (!IsDigits(m_strIDCliente))
            strNome = m_strIDCliente;
        else if (k == QLatin1String("2"))
            strNome = theApp.DBGetCantiereClienteNome(m_strIDCliente);
        else
            strNome = theApp.DBGetClienteNome(m_strIDCliente);
    }

    m_nRigheEscluse = 0;
    l->setUpdatesEnabled(false);
    {
        LetturaLista lettura(theApp.m_pDB);
        int nTutti = -1;
        // The payer is not part of the query, so with bNome the rows have to be filtered as they
        // are read; without it, the rows past the cap need only be counted.
        const int nLette = LeggiLimitata(
            sql, bNome ? AlLimite::Filtra : AlLimite::Conta,
            [&](CDaoRecordset& rs) {
                // Past the cap every payment counts in m_nRighe, its payer's name not matched.
                if (l->GetItemCount() >= kMaxRighe) ++m_nRighe;
                const QString strTipo = DbField(rs, QStringLiteral("TIPO"));
                const QString strIDCol = DbField(rs, QStringLiteral("IDCOL"));
                // The joins carry TIPO in their conditions, so a TIPO 1 payment can only bring the
                // client of a site and a TIPO 2 payment the client of an invoice, even when the
                // two share a number. Being left joins, they keep a payment whose link is gone;
                // kPaganteAssente is passed for that case.
                const QString strNomePagante =
                    strTipo == QLatin1String("1")   ? NomeUnito(rs, QStringLiteral("CANTCLID"),
                                                                QStringLiteral("CANTCLNOME"), kPaganteAssente)
                    : strTipo == QLatin1String("2") ? NomeUnito(rs, QStringLiteral("FATTCLID"),
                                                                QStringLiteral("FATTCLNOME"), kPaganteAssente)
                                                    : QStringLiteral("*Non presente");
                if (bNome && !PagantePassa(rs, strTipo, strIDCol, strNomePagante, strNome)) return true;
                // The payer is tested first, so a payment of another payer does not reach the
                // check against the cap.
                if (RigaOltreLimite()) return true;
                // The count before AddItem is the index of the new row, and the row has to exist
                // before its other cells are set.
                const int n = l->GetItemCount();
                l->AddItem(n, ColId, DbField(rs, QStringLiteral("ID")));
                l->SetItemText(n, ColCliente, strNomePagante);
                l->SetItemText(n, ColDescrizione, DbField(rs, QStringLiteral("NOMEAC")));
                l->SetItemText(n, ColRif, DbField(rs, QStringLiteral("RIF")));
                CampiInRiga(rs, n, kCampiLista);
                l->SetItemText(n, ColTipo, strTipo);
                l->SetItemText(n, ColIdCol, strIDCol);
                l->SetItemText(n, ColIdFatt, DbField(rs, QStringLiteral("IDFATT")));
                // Counts a payment once its row is written; the ones past the cap were counted on
                // entry.
                ++m_nRighe;
                return true;
            },
            &nTutti);
        // nTutti stays -1 unless the read sets it, and then nothing is added. With nTutti 800 and
        // nLette 501 the sum is 800 - 500, so 300 more are counted; qMax keeps a smaller nTutti
        // from lowering the count.
        if (nTutti >= 0) m_nRighe += qMax(0, nTutti - (nLette - 1));
    }
    l->setUpdatesEnabled(true);
    // Puts the normalised filters back in the controls before the footer is worked out from the
    // finished list.
    ScriviControlli();
    CalcolaTotaliLista();
}

void DlgArchivioPagamenti::CalcolaTotaliLista()
{
    ScriviPiede(&m_strNumRighe, {{ColImporto, &m_strImportoTotale}});
}

// ---- Filter choices ----

void DlgArchivioPagamenti::OnCbnSelchangeTipo()
{
    // An empty kind becomes "0" so that it equals what UpdateData reads from the no-filter entry.
    // Choosing the same kind again then leaves payer and invoice alone.
    const QString strPrima = m_strFiltroTipo.isEmpty() ? QStringLiteral("0") : m_strFiltroTipo;
    UpdateData(TRUE);
    if (m_strFiltroTipo == strPrima) return;
    AggiornaEtichetta();
    AbilitaFiltri();
    // An identity means something else under another kind: client 7, if kept, would be read as
    // site 7 after a change from 1 to 2. The names are cleared after UpdateData because it has
    // just copied them from the old combos.
    m_strIDCliente.clear();
    m_strCliente.clear();
    m_strIDFattura = QStringLiteral("0");
    m_strFattura.clear();
    RiempiNomi();
    RiempiFatture();
    ScriviControlli();
    RiempiLista();
    SalvaFiltri();
}

void DlgArchivioPagamenti::OnCbnSelchangeNome()
{
    UpdateData(TRUE);
    const int i = m_cbNome->currentIndex();
    m_strIDCliente = i >= 0 ? m_cbNome->GetItemText(i, 1) : QString();
    // A newly chosen payer drops the invoice, which may belong to another one. Going back to no
    // payer keeps it, and RiempiFatture finds it in the new list or adds it at the end.
    if (!NessunFiltro(m_strIDCliente)) {
        m_strIDFattura = QStringLiteral("0");
        m_strFattura.clear();
    } else {
        m_strIDCliente.clear();
    }
    RiempiFatture();
    ScriviControlli();
    RiempiLista();
    SalvaFiltri();
}


void DlgArchivioPagamenti::OnCbnSelchangeFattura()
{
    UpdateData(TRUE);
    const int i = m_cbFattura->currentIndex();
    m_strIDFattura = i >= 0 ? m_cbFattura->GetItemText(i, 1) : QStringLiteral("0");
    // With the no-filter entry selected, UpdateData has put that entry's text in m_strFattura;
    // left there, it would be saved as an invoice number.
    if (NessunFiltro(m_strIDFattura)) {
        m_strIDFattura = QStringLiteral("0");
        m_strFattura.clear();
    }
    // No combo depends on the invoice, so none is refilled, and RiempiLista writes the controls
    // itself.
    RiempiLista();
    SalvaFiltri();
}


// ---- Editor ----

std::unique_ptr<EditorBase> DlgArchivioPagamenti::CreaEditor()
{
    // A new editor for each call, owned by the caller, with this window as its parent.
    return std::make_unique<DlgPagamento>(this);
}

QString DlgArchivioPagamenti::NomeRiga(int nItem) const
{
    return Lista()->GetItemText(nItem, ColCliente);
}

void DlgArchivioPagamenti::RigaDaEditor(int nItem, EditorBase& editor, bool bConId)
{
    QS_ListCtrl* l = Lista();
    if (bConId) l->SetItemText(nItem, ColId, editor.m_strID);
    // The row shows the payment as stored: its kind and link decide the payer and IDCOL.
    const QString strTipo = editor.Campo(QStringLiteral("TIPO"));
    // Read together with TIPO, because the same number names a site under TIPO 1 and an invoice
    // under TIPO 2; NomePagante needs both.
    const QString strIDCol = editor.Campo(QStringLiteral("IDCOL"));
    l->SetItemText(nItem, ColCliente, strTipo == QLatin1String("3") ? QStringLiteral("*Non presente")
                                                                    : NomePagante(strTipo, strIDCol));
    l->SetItemText(nItem, ColDescrizione, editor.Campo(QStringLiteral("NOMEAC")));
    l->SetItemText(nItem, ColData, editor.Campo(QStringLiteral("DATA")));
    l->SetItemText(nItem, ColRif, editor.Campo(QStringLiteral("RIF")));
    l->SetItemText(nItem, ColImporto, editor.Campo(QStringLiteral("IMPORTO")));
    l->SetItemText(nItem, ColTipo, strTipo);
    // A TIPO 3 payment leaves the link cell as it was.
    if (strTipo != QLatin1String("3")) l->SetItemText(nItem, ColIdCol, strIDCol);
    l->SetItemText(nItem, ColIdFatt, QStringLiteral("0"));
}

QString DlgArchivioPagamenti::TitoloEditor(Comando comando, int nItem) const
{
    // Only the change of a payment has a title of its own; for the other commands the base class
    // decides.
    return comando == Comando::Modifica ? QStringLiteral("MODIFICA") : ArchivioDocumenti::TitoloEditor(comando, nItem);
}

QString DlgArchivioPagamenti::TestoConfermaElimina(const QString& strID, const QString& strNome)
{
    Q_UNUSED(strID);
    const int r = RigaCorrente();
    // Description and reference come from the current row, so it must still be the payment to
    // delete. The three places are filled in one pass, so a % sequence inside a description is not
    // replaced in turn.
    return QStringLiteral("Sei sicuro di voler cancellare il Pagamento:\n\n %1 %2 %3")
        .arg(strNome, Lista()->GetItemText(r, ColDescrizione), Lista()->GetItemText(r, ColRif));
}

QString DlgArchivioPagamenti::SqlElimina(const QString& strID)
{
    // Covers the payment's own row only; EseguiElimina does not go through this text.
    return QStringLiteral("DELETE FROM PAGAMENTI WHERE ID = ") + SqlId(strID);
}

int DlgArchivioPagamenti::EseguiElimina(const QString& strID)
{
    // The invoice's paid date follows its payments in the same transaction.
    return DBEliminaPagamento(theApp.m_pDB, strID);
}
