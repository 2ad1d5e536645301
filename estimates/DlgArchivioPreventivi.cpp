#include "DlgArchivioPreventivi.h"

#include "DlgPreventivo.h"
#include "QS_Func/GetColorByIndex.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

QDate g_oggi;

QDate Oggi()
{
    return g_oggi.isValid() ? g_oggi : QDate::currentDate();
}

QDate DataDi(const COleDateTime& dt)
{
    return QDate(dt.GetYear(), dt.GetMonth(), dt.GetDay());
}

// A combo's item for a member's text: the first that begins with it; an empty text, the first.
void SelezionaInizio(QS_ComboBox* cb, const QString& testo)
{
    int n = cb->count() > 0 ? 0 : -1;
    if (!testo.isEmpty()) {
        n = -1;
        for (int i = 0; i < cb->count() && n < 0; ++i)
            if (cb->itemText(i).startsWith(testo, Qt::CaseInsensitive)) n = i;
    }
    cb->setCurrentIndex(n);
}

} // namespace

void DlgArchivioPreventivi::ImpostaOggi(const QDate& d)
{
    g_oggi = d;
}

DlgArchivioPreventivi::DlgArchivioPreventivi(QWidget* pParent) : ArchivioBase(pParent)
{
    m_strHelpTopic = QStringLiteral("HIDD_DLG_PREVENTIVI.htm");
    m_bEscChiude = true;
    m_bArchivioDocumenti = true;
    m_dtDal = m_dtAl = COleDateTime::GetCurrentTime();
    SetWindowText(QStringLiteral("Archivio Preventivi"));
    CreaIntestazione();

    QHBoxLayout* bottoni = NewRow();
    Place(bottoni, new QS_Button, IDC_NUOVO, QStringLiteral("&Nuovo"));
    Place(bottoni, new QS_Button, IDC_DUPLICA, QStringLiteral("&Duplica"));
    Place(bottoni, new QS_Button, IDC_MODIFICA, QStringLiteral("&Modifica"));
    Place(bottoni, new QS_Button, IDC_ELIMINA, QStringLiteral("&Elimina"));
    bottoni->addStretch();
    Place(bottoni, new QS_Button, ID_HELP, QStringLiteral("Aiuto"));
    Place(bottoni, new QS_Button, IDCANCEL, QStringLiteral("Chiudi"));

    auto* gruppo = new QGroupBox(QStringLiteral("Filtri"));
    RootLayout()->addWidget(gruppo);
    auto* gf = new QHBoxLayout(gruppo);
    Place(gf, new QS_Button, IDC_ELIMINA_FILTRI, QStringLiteral("&X"))->setMaximumWidth(32);
    gf->addWidget(new QLabel(QStringLiteral("Cliente:")));
    m_cbCliente = Place(gf, new QS_ComboBox, IDC_CLIENTE);
    m_cbCliente->setMinimumWidth(300);
    gf->addSpacing(12);
    gf->addWidget(new QLabel(QStringLiteral("Tipo:")));
    m_cbConfermati = Place(gf, new QS_ComboBox, IDC_CONFERMATI);
    m_cbConfermati->setMinimumWidth(190);
    gf->addSpacing(12);
    gf->addWidget(new QLabel(QStringLiteral("Data:")));
    m_cbData = Place(gf, new QS_ComboBox, IDC_DATA);
    m_cbData->setMinimumWidth(190);
    gf->addSpacing(12);
    AddControl(gf, IDC_ETICHETTA_DAL, CtrlKind::Static, QStringLiteral("Dal:"));
    m_dtcDal = Place(gf, new QS_DateCtrl, IDC_DAL);
    AddControl(gf, IDC_ETICHETTA_AL, CtrlKind::Static, QStringLiteral("All:"));
    m_dtcAl = Place(gf, new QS_DateCtrl, IDC_AL);
    for (QS_DateCtrl* d : {m_dtcDal, m_dtcAl})
        d->setMinimumWidth(120);
    gf->addStretch();

    // The text filters stand over the columns they narrow.
    QHBoxLayout* testi = NewRow();
    auto* fc = Place(testi, new QS_Edit, IDC_FILTRO_CLIENTE);
    fc->setPlaceholderText(QStringLiteral("Cliente"));
    fc->setFixedWidth(300);
    auto* fn = Place(testi, new QS_Edit, IDC_FILTRO_NOME);
    fn->setPlaceholderText(QStringLiteral("Nome preventivo"));
    fn->setFixedWidth(165);
    testi->addStretch();

    Place(RootLayout(), CreaLista(), IDC_LISTA, QString(), 1);

    QHBoxLayout* piede = NewRow();
    Place(piede, new QS_Edit, IDC_NUMERO)->setMaximumWidth(80);
    piede->addStretch();
    for (auto [id, etichetta] : {std::pair{int(IDC_TOT_IMPONIBILE), "Tot. Imponibile:"}, std::pair{int(IDC_TOT_IVA), "Tot. IVA:"},
                                 std::pair{int(IDC_TOTALE), "Totale:"}}) {
        piede->addWidget(new QLabel(QString::fromUtf8(etichetta)));
        auto* e = Place(piede, new QS_Edit, id);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(120);
    }
    ImpostaSolaLettura({IDC_NUMERO, IDC_TOT_IMPONIBILE, IDC_TOT_IVA, IDC_TOTALE});
    m_strFondo = QStringLiteral("Fatturazione && Magazzino");
    auto* fondo = static_cast<QLabel*>(AddControl(RootLayout(), IDC_FONDO, CtrlKind::Static, m_strFondo));
    fondo->setAlignment(Qt::AlignCenter);

    SetTabOrder({IDC_ELIMINA_FILTRI, IDC_CLIENTE, IDC_CONFERMATI, IDC_DATA, IDC_DAL, IDC_AL, IDC_FILTRO_CLIENTE,
                 IDC_FILTRO_NOME, IDC_LISTA, IDC_NUOVO, IDC_DUPLICA, IDC_MODIFICA, IDC_ELIMINA, ID_HELP, IDCANCEL});

    MapClicked(IDC_ELIMINA_FILTRI, [this] { OnBnClickedEliminaFiltri(); });
    MapCommand(IDC_CLIENTE, CBN_SELCHANGE, [this] { OnCbnSelchangeCliente(); });
    MapCommand(IDC_CONFERMATI, CBN_SELCHANGE, [this] { OnCbnSelchangeConfermati(); });
    MapCommand(IDC_DATA, CBN_SELCHANGE, [this] { OnCbnSelchangeData(); });
    MapCommand(IDC_FILTRO_NOME, EN_CHANGE, [this] { AvviaTimerFiltro(kTimerNome); });
    MapCommand(IDC_FILTRO_CLIENTE, EN_CHANGE, [this] { AvviaTimerFiltro(kTimerCliente); });
    MapMessage(WM_QS_DATECHANGE, [this](WPARAM w, LPARAM l) { return OnDateChange(w, l); });
    ImpostaTimerFiltri({kTimerNome, kTimerCliente});
    resize(1250, 760);
}

DlgArchivioPreventivi::~DlgArchivioPreventivi() = default;

BOOL DlgArchivioPreventivi::OnInitDialog()
{
    ArchivioBase::OnInitDialog();
    ScritturaControlli guard(*this);
    m_strTitolo = QStringLiteral("Archivio Preventivi");
    ImpostaTitolo();
    ImpostaBottoni({{IDC_NUOVO, 1, 217},
                    {IDC_DUPLICA, 1, 222},
                    {IDC_MODIFICA, 1, 221},
                    {IDC_ELIMINA, 1, 223},
                    {ID_HELP, 1, 174},
                    {IDCANCEL, 1, 132}});

    QS_ListCtrl* l = Lista();
    ImpostaColonne({{"ID", LVCFMT_LEFT, 0},
                    {"Cliente", LVCFMT_LEFT, 300},
                    {"Nome preventivo", LVCFMT_LEFT, 165},
                    {"Data", LVCFMT_CENTER, 100},
                    {"Numero", LVCFMT_RIGHT, 100},
                    {"Imponibile", LVCFMT_RIGHT, 100},
                    {"Sconto", LVCFMT_RIGHT, 50},
                    {"IVA", LVCFMT_RIGHT, 60},
                    {"Totale", LVCFMT_RIGHT, 100}});
    for (int k = ColImponibile; k <= ColTotale; ++k)
        l->SetColumnFormat(k, 2);

    m_cbCliente->SetColumnCount(2);
    m_cbCliente->SetColumnWidth(0, 280);
    m_cbCliente->SetColumnWidth(1, 30);
    RiempiComboClienti();
    RiempiComboCodice(m_cbConfermati, {{"0", "  *** NO FILTRO ***", GetColorByIndex(DARKGREEN)},
                                       {"1", "Preventivi confermati", GetColorByIndex(BLUE)},
                                       {"2", "Preventivi NON confermati"}});
    RiempiComboData(m_cbData);
    AbilitaDate(false);
    CaricaFiltri();
    ScriviControlli();
    if (SetTimer(kTimerPrimo, 10) == 0) AfxMessageBox(QStringLiteral("Errore nel settare il timer"));
    ImpostaFontLista();
    l->SortItems(ColId, TRUE);
    ImpostaTooltip(this, {{IDCANCEL, QStringLiteral("Esce senza salvare. \n(Esc)")},
                          {ID_HELP, QStringLiteral("Apre la guida all’applicazione.\n(F1)")},
                          {IDC_NUMERO, QStringLiteral("Numero di preventivi nella lista soprastante")},
                          {IDC_TOT_IMPONIBILE, QStringLiteral("Totale imponibile")},
                          {IDC_TOT_IVA, QStringLiteral("Totale IVA")},
                          {IDC_TOTALE, QStringLiteral("Totale dei preventivi")},
                          {IDC_ELIMINA_FILTRI, QStringLiteral("Elimina filtri")}});
    return TRUE;
}

void DlgArchivioPreventivi::DoDataExchange(CDataExchange* pDX)
{
    ArchivioBase::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FILTRO_CLIENTE, m_strFiltroCliente);
    DDX_Text(pDX, IDC_FILTRO_NOME, m_strFiltroNome);
    DDX_Text(pDX, IDC_NUMERO, m_strNumeroPreventivi);
    DDX_Text(pDX, IDC_TOT_IMPONIBILE, m_strTotImponibile);
    DDX_Text(pDX, IDC_TOT_IVA, m_strTotIva);
    DDX_Text(pDX, IDC_TOTALE, m_strTotPreventivi);
    DDX_Text(pDX, IDC_FONDO, m_strFondo);
    if (pDX->m_bSaveAndValidate) {
        m_strCliente = m_cbCliente->currentIndex() >= 0 ? m_cbCliente->currentText() : QString();
        m_strFiltroConfermati = m_cbConfermati->currentIndex() >= 0 ? m_cbConfermati->currentText() : QString();
        m_strFiltroData = m_cbData->currentIndex() >= 0 ? m_cbData->currentText() : QString();
        LeggiDateFiltro(m_dtcDal, m_dtcAl, m_dtDal, m_dtAl);
    } else {
        SelezionaInizio(m_cbCliente, m_strCliente);
        SelezionaInizio(m_cbConfermati, m_strFiltroConfermati);
        SelezionaInizio(m_cbData, m_strFiltroData);
        ScriviDateFiltro(m_dtcDal, m_dtcAl, m_dtDal, m_dtAl);
    }
}

// ---- Filters ----

void DlgArchivioPreventivi::RiempiComboClienti()
{
    m_cbCliente->clear();
    m_cbCliente->addItem(NO_FILTRO);
    m_cbCliente->SetItemText(0, 1, QStringLiteral("0"));
    m_cbCliente->SetItemTextColor(0, RGB(45, 147, 29));
    m_cbCliente->SetItemBold(0, TRUE);
    QList<QPair<QString, QString>> clienti;
    DbForEachRow(theApp.m_pDB,
                 QStringLiteral("SELECT DISTINCTROW CLIENTI.NOME, CLIENTI.ID ") +
                     QStringLiteral("FROM CLIENTI INNER JOIN PREVENTIVI ON CLIENTI.ID = PREVENTIVI.IDCL "),
                 [&](CDaoRecordset& rs) {
                     const QString id = DbField(rs, QStringLiteral("CLIENTI.ID"), 0);
                     if (id != QLatin1String("NULL")) clienti << qMakePair(DbField(rs, QStringLiteral("CLIENTI.NOME")), id);
                 });
    // Sorted as the list keeps its items; the entry that starts with blanks stays first.
    std::sort(clienti.begin(), clienti.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    for (const auto& [nome, id] : clienti) {
        const int i = m_cbCliente->count();
        m_cbCliente->addItem(nome);
        m_cbCliente->SetItemText(i, 1, id);
        m_cbCliente->SetItemBold(i, TRUE);
    }
    m_cbCliente->setCurrentIndex(-1);
}

void DlgArchivioPreventivi::CaricaFiltri()
{
    LeggiUltimo(QStringLiteral("FIL_PR1, FIL_PR2, FIL_PR3, FIL_PR4, FIL_PR5, FIL_PR6, FIL_PR7"), [this](CDaoRecordset& rs) {
        m_strFiltroCliente = DbField(rs, QStringLiteral("FIL_PR1"));
        m_strFiltroNome = DbField(rs, QStringLiteral("FIL_PR2"));
        // A name preset by the opener wins over the saved client.
        if (m_strCliente.isEmpty()) {
            m_strIDCliente = DbField(rs, QStringLiteral("FIL_PR3"));
            m_strCliente = m_strIDCliente.isEmpty() ? NO_FILTRO : theApp.DBGetClienteNome(m_strIDCliente);
        }
        m_strFiltroConfermati = DbField(rs, QStringLiteral("FIL_PR4"));
        m_strFiltroData = DbField(rs, QStringLiteral("FIL_PR5"));
        m_dtDal = VariantToDate(rs.GetFieldValue(QStringLiteral("FIL_PR6")));
        m_dtAl = VariantToDate(rs.GetFieldValue(QStringLiteral("FIL_PR7")));
    });
    if (m_strFiltroData == QLatin1String("3")) AbilitaDate(true);
}

int DlgArchivioPreventivi::SalvaFiltri()
{
    return ScriviUltimo({{QStringLiteral("FIL_PR1"), PrepareStrToDb(m_strFiltroCliente, 0)},
                         {QStringLiteral("FIL_PR2"), PrepareStrToDb(m_strFiltroNome, 0)},
                         {QStringLiteral("FIL_PR3"), PrepareStrToDb(m_strIDCliente, 0)},
                         {QStringLiteral("FIL_PR4"), PrepareStrToDb(m_strFiltroConfermati, 0)},
                         {QStringLiteral("FIL_PR5"), PrepareStrToDb(m_strFiltroData, 0)},
                         {QStringLiteral("FIL_PR6"), DataUltimo(m_dtDal)},
                         {QStringLiteral("FIL_PR7"), DataUltimo(m_dtAl)}});
}

void DlgArchivioPreventivi::AbilitaDate(bool b)
{
    AbilitaControlli({IDC_DAL, IDC_AL, IDC_ETICHETTA_DAL, IDC_ETICHETTA_AL}, b);
}

bool DlgArchivioPreventivi::FiltroAttivo() const
{
    return m_strCliente != NO_FILTRO || m_strFiltroConfermati != QLatin1String("0") ||
           m_strFiltroData != QLatin1String("0") || !m_strFiltroCliente.isEmpty() || !m_strFiltroNome.isEmpty();
}

void DlgArchivioPreventivi::Aggiorna()
{
    RiempiLista();
    SalvaFiltri();
    AggiornaTotali();
}

void DlgArchivioPreventivi::OnCbnSelchangeCliente()
{
    UpdateData(TRUE);
    const int i = m_cbCliente->currentIndex();
    m_strIDCliente = i >= 0 ? m_cbCliente->GetItemText(i, 1) : QString();
    ScriviControlli();
    if (m_strIDCliente == QLatin1String("0") || m_strIDCliente.isEmpty()) {
        m_strCliente.clear();
        m_strIDCliente.clear();
        ScriviControlli();
    }
    Aggiorna();
}

void DlgArchivioPreventivi::OnCbnSelchangeConfermati()
{
    const QString strPrima = m_strFiltroConfermati;
    UpdateData(TRUE);
    ScriviControlli();
    if (m_strFiltroConfermati != strPrima) Aggiorna();
}

void DlgArchivioPreventivi::OnCbnSelchangeData()
{
    const QString strPrima = m_strFiltroData;
    UpdateData(TRUE);
    ScriviControlli();
    AbilitaDate(m_strFiltroData == QLatin1String("3"));
    if (DataDaRiempire(strPrima, m_strFiltroData, m_dtAl)) Aggiorna();
}

LRESULT DlgArchivioPreventivi::OnDateChange(WPARAM, LPARAM)
{
    CambioDateFiltro(m_dtDal, m_dtAl, m_dtcDal, m_dtcAl, [this] {
        RiempiLista();
        ScriviControlli();
        AggiornaTotali();
        SalvaFiltri();
    });
    return 0;
}

void DlgArchivioPreventivi::OnBnClickedEliminaFiltri()
{
    const QString cliente = m_strCliente, conf = m_strFiltroConfermati, data = m_strFiltroData,
                  fCliente = m_strFiltroCliente, fNome = m_strFiltroNome;
    m_strCliente = NO_FILTRO;
    m_strIDCliente.clear();
    m_strFiltroConfermati = m_strFiltroData = QStringLiteral("0");
    m_strFiltroCliente.clear();
    m_strFiltroNome.clear();
    if (cliente == m_strCliente && conf == m_strFiltroConfermati && data == m_strFiltroData &&
        fCliente == m_strFiltroCliente && fNome == m_strFiltroNome) {
        AfxMessageBox(QStringLiteral("Nessun filtro attivo!"), MB_OK);
        return;
    }
    ScriviControlli();
    AbilitaDate(false);
    Aggiorna();
}

// ---- Fill ----

int DlgArchivioPreventivi::RiempiLista()
{
    QS_ListCtrl* l = Lista();
    l->DeleteAllItems();
    m_nRighe = 0;
    m_nRigheEscluse = 0;

    QString sql = QStringLiteral("SELECT PREVENTIVI.ID, CLIENTI.NOME, DATA, PREVENTIVI.COD , IMPONIBILE, SCONTOU, IVA, "
                                 "TOTALE, PREVENTIVI.NOME, CONF ") +
                  QStringLiteral("FROM CLIENTI, PREVENTIVI ") + QStringLiteral("WHERE IDCL=CLIENTI.ID");
    if (StrToInt(m_strIDCliente) > 0) sql += QStringLiteral(" AND PREVENTIVI.IDCL =") + SqlId(m_strIDCliente);
    if (m_strFiltroConfermati == QLatin1String("1"))
        sql += QStringLiteral(" AND (PREVENTIVI.CONF = True)");
    else if (m_strFiltroConfermati == QLatin1String("2"))
        sql += QStringLiteral(" AND (PREVENTIVI.CONF = False)");
    // The first day of the month or year is in, and both ends of a range.
    const QString strData =
        CriterioData(QStringLiteral("PREVENTIVI.DATA"), m_strFiltroData,
                     m_dtDal.GetStatus() == COleDateTime::valid ? DataDi(m_dtDal) : QDate(),
                     m_dtAl.GetStatus() == COleDateTime::valid ? DataDi(m_dtAl) : QDate(), Oggi());
    if (!strData.isEmpty()) sql += QStringLiteral(" AND ") + strData;

    const QString cliente =
        !m_strCliente.isEmpty() && m_strCliente != NO_FILTRO ? m_strCliente.toUpper() : QString();
    const QString fCliente = m_strFiltroCliente.toUpper();
    const QString fNome = m_strFiltroNome.toUpper();

    int n = 0;
    {
        LetturaLista lettura(theApp.m_pDB);
        l->setUpdatesEnabled(false);
        n = DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
            if (RigaOltreLimite()) return;
            const QString nomeCliente = DbField(rs, QStringLiteral("CLIENTI.NOME")).toUpper();
            if (!cliente.isEmpty() && !nomeCliente.contains(cliente)) return;
            if (!fCliente.isEmpty() && !nomeCliente.contains(fCliente)) return;
            const QString nome = DbField(rs, QStringLiteral("PREVENTIVI.NOME"));
            if (!fNome.isEmpty() && !nome.toUpper().contains(fNome)) return;
            const int r = l->InsertItemTexts(m_nRighe, {DbField(rs, QStringLiteral("PREVENTIVI.ID"), 0),
                                                        DbField(rs, QStringLiteral("CLIENTI.NOME")), nome,
                                                        DbField(rs, QStringLiteral("DATA")),
                                                        DbField(rs, QStringLiteral("PREVENTIVI.COD")),
                                                        DbField(rs, QStringLiteral("IMPONIBILE")),
                                                        DbField(rs, QStringLiteral("SCONTOU")),
                                                        DbField(rs, QStringLiteral("IVA")),
                                                        DbField(rs, QStringLiteral("TOTALE"))});
            if (VariantToBool(rs.GetFieldValue(QStringLiteral("CONF")))) l->SetRowTextColor(DARKBLUE, r);
            ++m_nRighe;
        });
        l->setUpdatesEnabled(true);
    }
    if (n < 0) return 0;
    ChiediEliminaFiltri(QStringLiteral("Nessun Preventivo che soddisfi i filtri \n\n Eliminare i filtri?"), FiltroAttivo());
    return 1;
}

void DlgArchivioPreventivi::AggiornaTotali()
{
    UpdateData(TRUE);
    QS_ListCtrl* l = Lista();
    double somme[3] = {};
    const int colonne[3] = {ColImponibile, ColIva, ColTotale};
    for (int r = 0; r < l->GetItemCount(); ++r)
        for (int k = 0; k < 3; ++k) {
            const QString s = l->GetItemText(r, colonne[k]);
            if (!s.isEmpty() && IsNumber(s)) somme[k] += StrToDouble(s);
        }
    m_strNumeroPreventivi = FormatInt(l->GetItemCount());
    m_strTotImponibile = FormatMoney(somme[0]);
    m_strTotIva = FormatMoney(somme[1]);
    m_strTotPreventivi = FormatMoney(somme[2]);
    ScriviControlli();
}

// ---- Editor ----

std::unique_ptr<EditorBase> DlgArchivioPreventivi::CreaEditor()
{
    return std::make_unique<DlgPreventivo>(this);
}

QString DlgArchivioPreventivi::NomeRiga(int nItem) const
{
    return Lista()->GetItemText(nItem, ColCliente);
}

QString DlgArchivioPreventivi::TitoloEditor(Comando comando, int nItem) const
{
    if (comando == Comando::Nuovo) return QStringLiteral("Nuovo");
    const QS_ListCtrl* l = Lista();
    return TitoloDocumento(comando == Comando::Duplica ? QStringLiteral("Duplica") : QStringLiteral("Modifica"),
                           l->GetItemText(nItem, ColNumero), l->GetItemText(nItem, ColData),
                           l->GetItemText(nItem, ColCliente));
}

void DlgArchivioPreventivi::RigaDaEditor(int nItem, EditorBase& editor, bool bConId)
{
    auto& ed = static_cast<DlgPreventivo&>(editor);
    QS_ListCtrl* l = Lista();
    if (bConId) l->SetItemText(nItem, ColId, ed.m_strIDCarica.isEmpty() ? ed.m_strID : ed.m_strIDCarica);
    l->SetItemText(nItem, ColCliente, ed.m_strCliente);
    l->SetItemText(nItem, ColNome, ed.m_strNome);
    l->SetItemText(nItem, ColData,
                   ed.m_dtData.GetStatus() == COleDateTime::valid ? ed.m_dtData.Format(QStringLiteral("%d/%m/%y")) : QString());
    l->SetItemText(nItem, ColNumero, ed.m_strCodice);
    l->SetItemText(nItem, ColImponibile, ed.m_strImponibile);
    l->SetItemText(nItem, ColSconto, ed.m_strScontoU);
    l->SetItemText(nItem, ColIva, ed.m_strIva);
    l->SetItemText(nItem, ColTotale, ed.m_strTotale);
    UpdateData(TRUE);
}

QString DlgArchivioPreventivi::RifiutoElimina(const QString& strID)
{
    if (theApp.DBGetPreventivoConf(strID))
        return QStringLiteral("Attenzione impossibile cancellare un preventivo confermato. \nPossibili errori nel calcolo "
                              "della Situazione Avanzamento Lavori(SAL) per il cantiere associato.\n\nTogliere la "
                              "conferma e controllare il SAL prima di cancellare.");
    if (StrToInt(theApp.DBGetPreventivoIdCant(strID)) > 0)
        return QStringLiteral("Attenzione impossibile cancellare un preventivo associato ad un Cantiere.");
    return QString();
}

QString DlgArchivioPreventivi::TestoConfermaElimina(const QString& strID, const QString& strNome)
{
    Q_UNUSED(strID);
    const QS_ListCtrl* l = Lista();
    const int r = RigaCorrente();
    return QStringLiteral("Sei sicuro di voler cancellare il Preventivo:\n\n %1 (%2 Euro) del %3 a %4 ")
        .arg(l->GetItemText(r, ColNumero), l->GetItemText(r, ColImponibile), l->GetItemText(r, ColData), strNome);
}

QString DlgArchivioPreventivi::SqlElimina(const QString& strID)
{
    return QStringLiteral("DELETE FROM PREVENTIVI WHERE ID = ") + SqlId(strID);
}

int DlgArchivioPreventivi::EseguiElimina(const QString& strID)
{
    // The estimate and its lines go together, or neither.
    return EseguiInTransazione(
        {SqlElimina(strID), QStringLiteral("DELETE FROM PREVENTIVIEL ") + QStringLiteral("WHERE IDPREV = ") + SqlId(strID)});
}
