#include "ArchivioFattureAcquisti.h"

#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "forms/EditorBase.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <memory>

namespace {

QDate DataDi(const COleDateTime& dt)
{
    return QDate(dt.GetYear(), dt.GetMonth(), dt.GetDay());
}

} // namespace

ArchivioFattureAcquisti::ArchivioFattureAcquisti(const QString& strTabella, QWidget* pParent)
    : ArchivioBase(pParent), m_strTabella(strTabella)
{
    m_bEscChiude = true;
    m_bArchivioDocumenti = true;
    m_dtDal = m_dtAl = COleDateTime::GetCurrentTime();
    MapCommand(IDC_FORNITORE, CBN_SELCHANGE, [this] { OnCbnSelchangeFornitore(); });
    MapCommand(IDC_PAGATE, CBN_SELCHANGE, [this] { OnCbnSelchangePagate(); });
    MapCommand(IDC_DATA, CBN_SELCHANGE, [this] { OnCbnSelchangeData(); });
    MapMessage(WM_QS_DATECHANGE, [this](WPARAM w, LPARAM l) { return OnDateChange(w, l); });
}

void ArchivioFattureAcquisti::CreaFinestra()
{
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
    auto* gruppo = new QGroupBox(QStringLiteral("Filtri"));
    filtri->addWidget(gruppo, 1);
    auto* gf = new QHBoxLayout(gruppo);
    gf->addWidget(new QLabel(QStringLiteral("Fornitore:")));
    m_cbFornitore = Place(gf, new QS_ComboBox, IDC_FORNITORE);
    m_cbFornitore->SetColumnCount(2);
    m_cbFornitore->SetColumnWidth(0, 280);
    m_cbFornitore->SetColumnWidth(1, 30);
    m_cbFornitore->setMinimumWidth(300);
    gf->addSpacing(12);
    gf->addWidget(new QLabel(QStringLiteral("Tipo:")));
    m_cbPagate = Place(gf, new QS_ComboBox, IDC_PAGATE);
    gf->addSpacing(12);
    gf->addWidget(new QLabel(QStringLiteral("Data:")));
    m_cbData = Place(gf, new QS_ComboBox, IDC_DATA);
    for (QS_ComboBox* cb : {m_cbPagate, m_cbData}) {
        cb->SetColumnCount(2);
        cb->SetColumnWidth(0, 1);
        cb->SetColumnWidth(1, 60);
        cb->setMinimumWidth(170);
    }
    gf->addSpacing(12);
    AddControl(gf, IDC_ETICHETTA_DAL, CtrlKind::Static, QStringLiteral("Dal:"));
    m_dtcDal = Place(gf, new QS_DateCtrl, IDC_DAL);
    AddControl(gf, IDC_ETICHETTA_AL, CtrlKind::Static, QStringLiteral("All:"));
    m_dtcAl = Place(gf, new QS_DateCtrl, IDC_AL);
    for (QS_DateCtrl* d : {m_dtcDal, m_dtcAl})
        d->setMinimumWidth(120);
    gf->addStretch();
    AggiungiFiltri(NewRow());

    Place(RootLayout(), CreaLista(), IDC_LISTA, QString(), 1);
    m_pPiede = NewGrid();
    m_strFondo = QStringLiteral("Fatturazione && Magazzino");
    auto* fondo = static_cast<QLabel*>(AddControl(RootLayout(), IDC_FONDO, CtrlKind::Static, m_strFondo));
    fondo->setAlignment(Qt::AlignCenter);
}

void ArchivioFattureAcquisti::ApriArchivio()
{
    ImpostaTitolo();
    ImpostaBottoni({{IDC_NUOVO, 1, 217},
                    {IDC_DUPLICA, 1, 222},
                    {IDC_MODIFICA, 1, 221},
                    {IDC_ELIMINA, 1, 223},
                    {ID_HELP, 1, 174},
                    {IDCANCEL, 1, 132}});
    RiempiFornitori();
    RiempiComboCodice(m_cbPagate,
                      {{"0", "  *** NO FILTRO ***", RGB(45, 147, 29)}, {"1", "Fatture Pagate"}, {"2", "Fatture NonPagate"}});
    RiempiComboData(m_cbData);
    ScriviControlli();
    CaricaFiltriSalvati();
    ScriviControlli();
    AbilitaDate();
    CaricaLista();
    ScriviControlli();
    AggiornaTotali();
    ImpostaFontLista();
    Lista()->SortItems(0, TRUE);
    Lista()->SelectItem(0, FALSE);
    Lista()->m_nCurItem = Lista()->GetItemCount() > 0 ? 0 : -1;
}

void ArchivioFattureAcquisti::RiempiFornitori()
{
    QS_ComboBox* c = m_cbFornitore;
    c->clear();
    c->addItem(NO_FILTRO);
    c->SetItemText(0, 1, QStringLiteral("0"));
    c->SetItemTextColor(0, RGB(45, 147, 29));
    c->SetItemBold(0, TRUE);
    DbForEachRow(theApp.m_pDB,
                 QStringLiteral("SELECT DISTINCTROW FORNITORI.ID, FORNITORI.NOME ") +
                     QStringLiteral("FROM FORNITORI INNER JOIN %1 ON FORNITORI.ID = %1.IDFOR ").arg(m_strTabella),
                 [&](CDaoRecordset& rs) {
                     const QString id = DbField(rs, QStringLiteral("ID"), 0);
                     if (id == QLatin1String("NULL")) return;
                     const int i = AggiungiOrdinato(c, DbField(rs, QStringLiteral("NOME")));
                     c->SetItemText(i, 1, id);
                     c->SetItemBold(i, TRUE);
                 });
    c->setCurrentIndex(-1);
}

void ArchivioFattureAcquisti::DoDataExchange(CDataExchange* pDX)
{
    ArchivioBase::DoDataExchange(pDX);
    auto codice = [](QS_ComboBox* cb) { return cb->currentIndex() >= 0 ? cb->itemText(cb->currentIndex()) : QString(); };
    if (pDX->m_bSaveAndValidate) {
        if (m_cbFornitore->currentIndex() >= 0) m_strFornitore = m_cbFornitore->currentText();
        m_strFiltroPagate = codice(m_cbPagate);
        m_strFiltroData = codice(m_cbData);
        LeggiDateFiltro(m_dtcDal, m_dtcAl, m_dtDal, m_dtAl);
    } else {
        // The supplier by identity: none is the no-filter entry; one without invoices shows no entry.
        const QString id = m_strIDFornitore.isEmpty() ? QStringLiteral("0") : m_strIDFornitore;
        int sel = -1;
        for (int i = 0; i < m_cbFornitore->count() && sel < 0; ++i)
            if (m_cbFornitore->GetItemText(i, 1) == id) sel = i;
        m_cbFornitore->setCurrentIndex(sel);
        for (auto [cb, v] : {std::pair{m_cbPagate, &m_strFiltroPagate}, std::pair{m_cbData, &m_strFiltroData}}) {
            const int i = cb->findText(v->isEmpty() ? QStringLiteral("0") : *v);
            cb->setCurrentIndex(i >= 0 ? i : 0);
        }
        ScriviDateFiltro(m_dtcDal, m_dtcAl, m_dtDal, m_dtAl);
    }
    DDX_Text(pDX, IDC_FONDO, m_strFondo);
}

QString ArchivioFattureAcquisti::CriteriFiltri() const
{
    QString s;
    if (StrToInt(m_strIDFornitore) > 0) s += QStringLiteral(" AND FORNITORI.ID =") + SqlId(m_strIDFornitore);
    if (m_strFiltroPagate == QLatin1String("1"))
        s += QStringLiteral(" AND (%1.DATAPG Is Not Null)").arg(m_strTabella);
    else if (m_strFiltroPagate == QLatin1String("2"))
        s += QStringLiteral(" AND (%1.DATAPG Is Null)").arg(m_strTabella);
    const COleDateTime oggi = COleDateTime::GetCurrentTime();
    const QString data =
        CriterioData(m_strTabella + QStringLiteral(".DATA"), m_strFiltroData, GiornoFiltro(m_dtDal, m_dtcDal),
                     GiornoFiltro(m_dtAl, m_dtcAl), DataDi(oggi));
    if (!data.isEmpty()) s += QStringLiteral(" AND ") + data;
    return s;
}

void ArchivioFattureAcquisti::AbilitaDate()
{
    AbilitaControlli({IDC_DAL, IDC_AL, IDC_ETICHETTA_DAL, IDC_ETICHETTA_AL},
                     m_strFiltroData == QLatin1String("3"));
}

void ArchivioFattureAcquisti::Rinnova(bool bSalva)
{
    CaricaLista();
    if (bSalva) SalvaFiltri();
    ScriviControlli();
    AggiornaTotali();
    Lista()->DeselectAll();
    Lista()->SelectItem(0, FALSE);
    Lista()->m_nCurItem = Lista()->GetItemCount() > 0 ? 0 : -1;
}

void ArchivioFattureAcquisti::OnCbnSelchangeFornitore()
{
    UpdateData(TRUE);
    const int i = m_cbFornitore->currentIndex();
    if (i < 0) return;
    const QString id = m_cbFornitore->GetItemText(i, 1);
    if (id.isEmpty()) return;
    m_strIDFornitore = id == QLatin1String("0") ? QString() : id;
    m_strFornitore = m_cbFornitore->itemText(i);
    Rinnova();
}

void ArchivioFattureAcquisti::OnCbnSelchangePagate()
{
    const QString prima = m_strFiltroPagate;
    UpdateData(TRUE);
    if (m_strFiltroPagate != prima) Rinnova();
}

void ArchivioFattureAcquisti::OnCbnSelchangeData()
{
    const QString prima = m_strFiltroData;
    UpdateData(TRUE);
    AbilitaDate();
    const bool bRiempi = DataDaRiempire(prima, m_strFiltroData, m_dtAl);
    if (bRiempi) Rinnova();
}

LRESULT ArchivioFattureAcquisti::OnDateChange(WPARAM, LPARAM)
{
    CambioDateFiltro(m_dtDal, m_dtAl, m_dtcDal, m_dtcAl, [this] { Rinnova(); });
    return 0;
}

int ArchivioFattureAcquisti::EseguiElimina(const QString& strID)
{
    // The header and what hangs on it go together, or nothing goes.
    return EseguiInTransazione(SqlEliminaFattura(strID));
}
