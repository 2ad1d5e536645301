/*
 * Lists the rows of CERTIF that pass a commissioner filter and a date filter, and opens DlgCertif
 * on them. The filters in force are m_strCommittente, m_strFiltroData and the two dates, which
 * DoDataExchange moves to and from the controls. OnInitDialog sets up the columns and the combos
 * before it reads the saved filters and shows them. A new choice is read into the members,
 * CaricaLista rebuilds the query from them, and SalvaFiltri stores them in FIL_CER1 to FIL_CER4
 * for the next opening.
 */
#include "DlgArchivioCertificati.h"

#include "DlgCertif.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

constexpr UINT_PTR kTimerPrimo = 1;

// Used by the fill and by RigaDaEditor, so a row read from the query and a row coming back from
// the editor write the same columns. ColId is not here: CaricaLista writes the identity itself
// when it adds the row.
const ArchivioBase::CampoColonna kCampi[] = {{DlgArchivioCertificati::ColNr, "NR"},
                                             {DlgArchivioCertificati::ColCommittente, "NOMECOM"},
                                             {DlgArchivioCertificati::ColData, "DATA"}};

} // namespace

DlgArchivioCertificati::DlgArchivioCertificati(QWidget* pParent) : ArchivioBase(pParent)
{
    m_strHelpTopic = QStringLiteral("HIDD_DLG_CERTIFICATI.htm");
    m_bEscChiude = true;
    // Today on both sides until CaricaFiltri replaces them with the saved dates.
    m_dtDal = m_dtAl = COleDateTime::GetCurrentTime();
    CreaIntestazione();

    QHBoxLayout* bottoni = NewRow();
    Place(bottoni, new QS_Button, IDC_NUOVO, QStringLiteral("&Nuovo"));
    Place(bottoni, new QS_Button, IDC_DUPLICA, QStringLiteral("&Duplica"));
    Place(bottoni, new QS_Button, IDC_MODIFICA, QStringLiteral("&Modifica"));
    Place(bottoni, new QS_Button, IDC_ELIMINA, QStringLiteral("&Elimina"));
    bottoni->addStretch();
    Place(bottoni, new QS_Button, ID_HELP, QStringLiteral("Aiuto"));
    Place(bottoni, new QS_Button, IDCANCEL, QStringLiteral("Chiudi"));

    QHBoxLayout* filtri = NewRow();
    auto* gruppo = new QGroupBox(QStringLiteral("Filtro"));
    filtri->addWidget(gruppo);
    auto* gf = new QHBoxLayout(gruppo);
    gf->addWidget(new QLabel(QStringLiteral("Comisionato Da:")));
    m_cbCommittente = Place(gf, new QS_ComboBox, IDC_COMMITTENTE);
    m_cbCommittente->setMinimumWidth(320);
    gf->addSpacing(16);
    gf->addWidget(new QLabel(QStringLiteral("Data:")));
    m_cbData = Place(gf, new QS_ComboBox, IDC_DATA);
    // The first column carries the code that m_strFiltroData is compared with, at width 1, and the
    // second the wording the clerk reads.
    m_cbData->SetColumnCount(2);
    m_cbData->SetColumnWidth(0, 1);
    m_cbData->SetColumnWidth(1, 60);
    m_cbData->setMinimumWidth(170);
    gf->addSpacing(16);
    CreaDateFiltro(gf, m_dtcDal, m_dtcAl);
    filtri->addStretch();

    Place(RootLayout(), CreaLista(), IDC_LISTA, QString(), 1);
    QHBoxLayout* piede = NewRow();
    CreaConteggioTaglio(piede);
    piede->addStretch();
    m_strFondo = QStringLiteral("Fatturazione && Magazzino");
    auto* fondo = static_cast<QLabel*>(AddControl(RootLayout(), IDC_FONDO, CtrlKind::Static, m_strFondo));
    fondo->setAlignment(Qt::AlignCenter);

    SetTabOrder({IDC_COMMITTENTE, IDC_DATA, IDC_DAL, IDC_AL, IDC_LISTA, IDC_NUOVO, IDC_DUPLICA, IDC_MODIFICA,
                 IDC_ELIMINA, ID_HELP, IDCANCEL});

    MapCommand(IDC_COMMITTENTE, CBN_SELCHANGE, [this] { OnCbnSelchangeCommittente(); });
    MapCommand(IDC_DATA, CBN_SELCHANGE, [this] { OnCbnSelchangeData(); });
    MapMessage(WM_QS_DATECHANGE, [this](WPARAM w, LPARAM l) { return OnDateChange(w, l); });
    resize(1150, 720);
}

DlgArchivioCertificati::~DlgArchivioCertificati() = default;

BOOL DlgArchivioCertificati::OnInitDialog()
{
    ArchivioBase::OnInitDialog();
    ScritturaControlli guard(*this);
    m_strTitolo = QStringLiteral("Archivio Certificazioni Impianti Elettrici/Gas Lege 46/1990");
    ImpostaTitolo();
    ImpostaBottoniDocumenti();

    QS_ListCtrl* l = Lista();
    // Width 0 keeps the identity out of sight, but the column has to stay: the list is sorted on
    // it below.
    l->InsertColumn(ColId, QStringLiteral("Nr"), LVCFMT_LEFT, 0);
    l->InsertColumn(ColNr, QStringLiteral("Codice"), LVCFMT_RIGHT, 50);
    l->InsertColumn(ColCommittente, QStringLiteral("Comisionato Da ..."), LVCFMT_LEFT, 475);
    l->InsertColumn(ColData, QStringLiteral("Data"), LVCFMT_CENTER, 100);
    for (int c = ColId; c <= ColData; ++c)
        l->SetColumnReadOnly(c, true);
    l->SetColumnFormat(ColNr, 0);
    l->SetGridLines(TRUE);
    l->SortItems(ColId, TRUE);
    ImpostaFontLista();

    // The combos need their entries before ScriviControlli can select the saved filters in them,
    // and AbilitaDate needs the date code that CaricaFiltri reads.
    RiempiCommittenti();
    RiempiComboData(m_cbData);

    CaricaFiltri();
    ScriviControlli();
    AbilitaDate();
    // This method does not call CaricaLista: it leaves a 10 ms timer running. SetTimer returns 0
    // when no timer could be made.
    if (SetTimer(kTimerPrimo, 10) == 0) AfxMessageBox(QStringLiteral("Errore nel settare il timer"));
    ImpostaTooltip(this, {{IDCANCEL, QStringLiteral("Esce senza salvare. \n(Esc)")},
                          {ID_HELP, QStringLiteral("Apre la guida all’applicazione.\n(F1)")}});
    return TRUE;
}

void DlgArchivioCertificati::DoDataExchange(CDataExchange* pDX)
{
    ArchivioBase::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate) {
        m_strCommittente = m_cbCommittente->currentText();
        // With no entry selected the code in force is kept and not emptied.
        if (m_cbData->currentIndex() >= 0) m_strFiltroData = m_cbData->itemText(m_cbData->currentIndex());
        LeggiDateFiltro(m_dtcDal, m_dtcAl, m_dtDal, m_dtAl);
    } else {
        // No name selects the no-filter entry; a name, the first entry that begins with it.
        if (m_strCommittente.isEmpty())
            m_cbCommittente->setCurrentIndex(m_cbCommittente->count() > 0 ? 0 : -1);
        else
            DDX_CBString(pDX, IDC_COMMITTENTE, m_strCommittente);
        // A code that matches no entry, such as an empty one, shows the first entry; the member
        // keeps its value until the controls are read again.
        int nData = 0;
        for (int i = 0; i < m_cbData->count(); ++i)
            if (m_cbData->itemText(i) == m_strFiltroData) nData = i;
        m_cbData->setCurrentIndex(m_cbData->count() > 0 ? nData : -1);
        ScriviDateFiltro(m_dtcDal, m_dtcAl, m_dtDal, m_dtAl);
    }
    DDX_Text(pDX, IDC_FONDO, m_strFondo);
}

BOOL DlgArchivioCertificati::PreTranslateMessage(MSG* pMsg)
{
    // A Print Screen key press, and the key goes on.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_F12)) SendPrintScreenKeyDown();
    return ArchivioBase::PreTranslateMessage(pMsg);
}

// ---- Filters ----

void DlgArchivioCertificati::RiempiCommittenti()
{
    RiempiComboFiltro(m_cbCommittente, QStringLiteral("SELECT DISTINCT NOMECOM FROM CERTIF"),
                      QStringLiteral("NOMECOM"));
    // The name filter in force stays shown, and so stays in force at the next fill.
    const QString strCerca = m_strCommittente.isEmpty() ? NO_FILTRO : m_strCommittente;
    int nSel = -1;
    for (int i = 0; i < m_cbCommittente->count() && nSel < 0; ++i)
        if (m_cbCommittente->itemText(i) == strCerca) nSel = i;
    // The names come from the certificates themselves, so one whose last certificate is gone
    // matches no entry and leaves the combo without a selection.
    m_cbCommittente->setCurrentIndex(nSel);
}

void DlgArchivioCertificati::CaricaFiltri()
{
    LeggiUltimo(QStringLiteral("FIL_CER1, FIL_CER2, FIL_CER3, FIL_CER4"), [this](CDaoRecordset& rs) {
        // The opener's name wins over the saved one.
        if (m_strCommittente.isEmpty()) {
            // An empty saved name stands for no filter and is turned into the NO_FILTRO entry,
            // which CaricaLista turns back into an empty name before it builds the query.
            m_strCommittente = DbField(rs, QStringLiteral("FIL_CER1"));
            if (m_strCommittente.isEmpty()) m_strCommittente = NO_FILTRO;
        }
        m_strFiltroData = DbField(rs, QStringLiteral("FIL_CER2"));
        m_dtDal = VariantToDate(rs.GetFieldValue(QStringLiteral("FIL_CER3")));
        m_dtAl = VariantToDate(rs.GetFieldValue(QStringLiteral("FIL_CER4")));
    });
}

int DlgArchivioCertificati::SalvaFiltri()
{
    return ScriviUltimo({{QStringLiteral("FIL_CER1"), PrepareStrToDb(m_strCommittente, 0)},
                         {QStringLiteral("FIL_CER2"), PrepareStrToDb(m_strFiltroData, 0)},
                         {QStringLiteral("FIL_CER3"), DataUltimo(m_dtDal, QStringLiteral("%d/%m/%Y"))},
                         {QStringLiteral("FIL_CER4"), DataUltimo(m_dtAl, QStringLiteral("%d/%m/%Y"))}});
}

void DlgArchivioCertificati::AbilitaDate()
{
    // The other codes do not take their period from the two boxes, so these and their captions are
    // enabled for "3" alone.
    AbilitaControlli({IDC_DAL, IDC_AL, IDC_ETICHETTA_DAL, IDC_ETICHETTA_AL},
                     m_strFiltroData == QLatin1String("3"));
}

void DlgArchivioCertificati::OnCbnSelchangeCommittente()
{
    UpdateData(TRUE);
    const int i = m_cbCommittente->currentIndex();
    if (i < 0) return;
    QString strScelta = m_cbCommittente->itemText(i);
    // An entry "0" counts as no choice, like an empty one: the list is not refilled and the
    // filters are not saved.
    if (strScelta == QLatin1String("0")) strScelta.clear();
    if (strScelta.isEmpty()) return;
    m_strCommittente = strScelta;
    // The fill comes before the save: it clears a chosen NO_FILTRO, so that FIL_CER1 receives the
    // empty name CaricaFiltri expects.
    CaricaLista();
    SalvaFiltri();
}

void DlgArchivioCertificati::OnCbnSelchangeData()
{
    // Taken before UpdateData replaces it: DataDaRiempire weighs the old code against the new one
    // to say whether the list must be filled again.
    const QString strPrima = m_strFiltroData;
    UpdateData(TRUE);
    ScriviControlli();
    AbilitaDate();
    const bool bRiempi = DataDaRiempire(strPrima, m_strFiltroData, m_dtAl);
    if (!bRiempi) return;
    CaricaLista();
    SalvaFiltri();
}

LRESULT DlgArchivioCertificati::OnDateChange(WPARAM, LPARAM)
{
    // The refill is passed on as a callback, in the same order as in the two combo handlers: fill,
    // then save.
    CambioDateFiltro(m_dtDal, m_dtAl, m_dtcDal, m_dtcAl, [this] {
        CaricaLista();
        SalvaFiltri();
    });
    return 0;
}

// ---- Fill ----

void DlgArchivioCertificati::CaricaLista()
{
    if (m_strCommittente == NO_FILTRO) m_strCommittente.clear();
    QS_ListCtrl* l = Lista();
    l->DeleteAllItems();

    QString sql = QStringLiteral("SELECT ID, NR, NOMECOM, DATA ") + QStringLiteral("FROM CERTIF ");
    // Tells whether WHERE is already written. With a name and a date the query reads WHERE NOMECOM
    // = ... AND the date test; with a date alone the date test takes the WHERE itself.
    bool bWhere = false;
    if (!m_strCommittente.isEmpty()) {
        sql += QStringLiteral(" WHERE NOMECOM =") + PrepareStrToDb(m_strCommittente, 0);
        bWhere = true;
    }
    const QString strData =
        CriterioData(QStringLiteral("DATA"), m_strFiltroData, GiornoFiltro(m_dtDal, m_dtcDal),
                     GiornoFiltro(m_dtAl, m_dtcAl), Oggi());
    if (!strData.isEmpty()) sql += (bWhere ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + strData;
    // The last argument tells the cap whether the query already has a condition.
    sql = LetturaLimitata(sql, QStringLiteral("CERTIF"), QStringLiteral("DATA"), QStringLiteral("ID"),
                          bWhere || !strData.isEmpty());

    // Reset before the read, so the rows left out by an earlier fill are not counted again.
    m_nRigheEscluse = 0;
    // Painting is held back while the rows are added. It must be switched on again at the end, or
    // the list would stay as it was on the screen.
    l->setUpdatesEnabled(false);
    // The declarations the cap leaves out are counted.
    LeggiLimitata(sql, AlLimite::Conta, [&](CDaoRecordset& rs) {
        // The count before the insertion is the index of the new last row. AddItem has to create
        // that row before CampiInRiga can write its other columns.
        const int n = l->GetItemCount();
        l->AddItem(n, ColId, VariantToStr(rs.GetFieldValueLiteral("ID"), 2));
        CampiInRiga(rs, n, kCampi);
        return true;
    });
    l->setUpdatesEnabled(true);
}

// ---- Editor ----

std::unique_ptr<EditorBase> DlgArchivioCertificati::CreaEditor()
{
    return std::make_unique<DlgCertif>(this);
}

QString DlgArchivioCertificati::NomeRiga(int nItem) const
{
    return Lista()->GetItemText(nItem, ColCommittente);
}

void DlgArchivioCertificati::RigaDaEditor(int nItem, EditorBase& editor, bool bConId)
{
    RigaDaRecord(nItem, editor, bConId, kCampi);
}

void DlgArchivioCertificati::DopoEditor(EditorBase& editor, INT_PTR nRisultato)
{
    Q_UNUSED(editor);
    // Without OK no name can have come in or changed; after it the DISTINCT list may differ.
    // RiempiCommittenti selects the filter's name again.
    if (nRisultato == IDOK) RiempiCommittenti();
}

QString DlgArchivioCertificati::TestoConfermaElimina(const QString& strID, const QString& strNome)
{
    Q_UNUSED(strID);
    // The number is read from the current row and not looked up by strID, so the row being deleted
    // must still be the current one.
    return QStringLiteral("Sei sicuro di voler cancellare la Certificazione:\n\n %1 %2")
        .arg(strNome, Lista()->GetItemText(RigaCorrente(), ColNr));
}

QString DlgArchivioCertificati::SqlElimina(const QString& strID)
{
    return QStringLiteral("DELETE FROM CERTIF WHERE ID = ") + SqlId(strID);
}

void DlgArchivioCertificati::DopoElimina(const QString& strID, int nItem)
{
    Q_UNUSED(strID);
    Q_UNUSED(nItem);
    // The certificate may have been the last of its commissioner, whose name then leaves the
    // filter's entries.
    RiempiCommittenti();
}
