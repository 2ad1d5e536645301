#include "DlgArchivioFattureVenProv.h"

#include "DlgFatturaVenProv.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "forms/EditorBase.h"
#include "platform/dao/Dao.h"

#include <QBoxLayout>
#include <QLabel>

#include <algorithm>

namespace {

const QString kTitoloEditor = QStringLiteral("Archivio FATTURE VENDITA PPROVIGIONALI -> FATTURA VENDITA -> ");

} // namespace

DlgArchivioFattureVenProv::DlgArchivioFattureVenProv(QWidget* pParent) : ArchivioBase(pParent)
{
    m_strHelpTopic = QStringLiteral("HIDD_DLG_FATTUREVEN_PROV.htm");
    m_bEscChiude = true;
    m_bArchivioDocumenti = true;
    CreaIntestazione();

    QHBoxLayout* bottoni = NewRow();
    Place(bottoni, new QS_Button, IDC_NUOVO, QStringLiteral("Nuovo"));
    Place(bottoni, new QS_Button, IDC_DUPLICA, QStringLiteral("Duplica"));
    Place(bottoni, new QS_Button, IDC_MODIFICA, QStringLiteral("Modifica"));
    Place(bottoni, new QS_Button, IDC_ELIMINA, QStringLiteral("Elimina"));
    // Shown, with no command: what it should print is not settled.
    Place(bottoni, new QS_Button, IDC_STAMPA, QStringLiteral("Stampa"));
    bottoni->addStretch();
    Place(bottoni, new QS_Button, ID_HELP, QStringLiteral("Aiuto"));
    Place(bottoni, new QS_Button, IDCANCEL, QStringLiteral("Chiudi"));

    Place(RootLayout(), CreaLista(), IDC_LISTA, QString(), 1);
    m_strFondo = QStringLiteral("Fatturazione && Magazzino");
    auto* fondo = static_cast<QLabel*>(AddControl(RootLayout(), IDC_FONDO, CtrlKind::Static, m_strFondo));
    fondo->setAlignment(Qt::AlignCenter);

    SetTabOrder(
        {IDC_LISTA, IDC_NUOVO, IDC_DUPLICA, IDC_MODIFICA, IDC_ELIMINA, IDC_STAMPA, ID_HELP, IDCANCEL});

    // The commands are this window's own: new rows go in at m_nRighe and nothing is refilled.
    MapClicked(IDC_NUOVO, [this] { OnBnClickedNuovo(); });
    MapClicked(IDC_DUPLICA, [this] { OnBnClickedDuplica(); });
    MapClicked(IDC_MODIFICA, [this] { OnBnClickedModifica(); });
    MapClicked(IDC_ELIMINA, [this] { OnBnClickedElimina(); });
    MapNotify(IDC_LISTA, NM_DBLCLK, [this](NMHDR*, LRESULT* r) {
        *r = 0;
        OnBnClickedModifica();
    });
    MapClicked(IDC_STAMPA, [] {});
    resize(1250, 720);
}

DlgArchivioFattureVenProv::~DlgArchivioFattureVenProv() = default;

BOOL DlgArchivioFattureVenProv::OnInitDialog()
{
    ArchivioBase::OnInitDialog();
    ScritturaControlli guard(*this);
    m_strTitolo = QStringLiteral("Archivio Fatture Vendita Provigionali");
    ImpostaTitolo();
    ImpostaBottoni({{IDC_NUOVO, 1, 217},
                    {IDC_DUPLICA, 1, 222},
                    {IDC_MODIFICA, 1, 221},
                    {IDC_ELIMINA, 1, 223},
                    {ID_HELP, 1, 174},
                    {IDCANCEL, 1, 132}});
    GetDlgItemAs<QS_Button>(IDC_STAMPA)->SetStylePreset(1);

    QS_ListCtrl* l = Lista();
    ImpostaColonne({{"ID", LVCFMT_LEFT, 0},
                    {"Cliente", LVCFMT_LEFT, 170},
                    {"Cantiere", LVCFMT_LEFT, 0},
                    {"Data", LVCFMT_CENTER, 100},
                    {"Numero", LVCFMT_RIGHT, 100},
                    {"Imponibile", LVCFMT_RIGHT, 100},
                    {"Sconto", LVCFMT_RIGHT, 50},
                    {"IVA", LVCFMT_RIGHT, 70},
                    {"Totale", LVCFMT_RIGHT, 100},
                    {"NOTE", LVCFMT_RIGHT, 250},
                    {"IDCL", LVCFMT_RIGHT, 0},
                    {"IDCANT", LVCFMT_RIGHT, 0},
                    {"DATASC", LVCFMT_RIGHT, 0},
                    {"DATAPG", LVCFMT_RIGHT, 0}});
    for (int c = ColImponibile; c <= ColTotale; ++c)
        l->SetColumnFormat(c, 2);

    RiempiLista();
    ScriviControlli();
    ImpostaFontLista();
    if (l->GetItemCount() > 0) {
        l->SelectItem(0, FALSE);
        l->m_nCurItem = 0;
    }
    l->SortItems(ColId, TRUE);
    ImpostaTooltip(this, {{IDCANCEL, QStringLiteral("Esce senza salvare. \n(Esc)")},
                          {ID_HELP, QStringLiteral("Apre la guida all’applicazione.\n(F1)")}});
    return TRUE;
}

BOOL DlgArchivioFattureVenProv::PreTranslateMessage(MSG* pMsg)
{
    // No keys of its own: Enter confirms the window like its default button, F10 does nothing.
    return CDialog::PreTranslateMessage(pMsg);
}

// ---- Fill ----

int DlgArchivioFattureVenProv::RiempiLista()
{
    QS_ListCtrl* l = Lista();
    l->DeleteAllItems();
    m_nRighe = 0;
    const QString sql =
        QStringLiteral("SELECT ID, DATA, COD , IMPONIBILE, SCONTOU, IVA, TOTALE, NOTE, IDCL, IDCANT, "
                       "DATASC, DATAPG ") +
        QStringLiteral("FROM FATTUREVP ");
    static const CampoColonna campi[] = {{ColData, "DATA"},
                                         {ColNumero, "COD"},
                                         {ColImponibile, "IMPONIBILE"},
                                         {ColSconto, "SCONTOU"},
                                         {ColIva, "IVA"},
                                         {ColTotale, "TOTALE"},
                                         {ColNote, "NOTE"},
                                         {ColIDCliente, "IDCL"},
                                         {ColIDCantiere, "IDCANT"},
                                         {ColDataScadenza, "DATASC"},
                                         {ColDataPagamento, "DATAPG"}};
    l->setUpdatesEnabled(false);
    int nRisultato = 1;
    {
        LetturaLista lettura(theApp.m_pDB);
        nRisultato =
            DbForEachRow(theApp.m_pDB, sql,
                         [&](CDaoRecordset& rs) {
                             const int n = m_nRighe;
                             l->AddItem(n, ColId, DbField(rs, QStringLiteral("ID")));
                             l->SetItemText(n, ColCliente,
                                            theApp.DBGetClienteNome(DbField(rs, QStringLiteral("IDCL"))));
                             l->SetItemText(n, ColCantiere,
                                            theApp.DBGetCantiereNome(DbField(rs, QStringLiteral("IDCANT"))));
                             CampiInRiga(rs, n, campi);
                             ++m_nRighe;
                         }) < 0
                ? 0
                : 1;
    }
    l->setUpdatesEnabled(true);
    return nRisultato;
}

// ---- Editor ----

std::unique_ptr<EditorBase> DlgArchivioFattureVenProv::CreaEditor()
{
    return std::make_unique<DlgFatturaVenProv>(this);
}

QString DlgArchivioFattureVenProv::NomeRiga(int nItem) const
{
    return Lista()->GetItemText(nItem, ColCliente);
}

void DlgArchivioFattureVenProv::LeggiRiga(int nItem, DlgFatturaVenProv& dlg, bool bCopia)
{
    const QString strID = Lista()->GetItemText(nItem, ColId);
    dlg.m_strIDCarica = strID;
    if (!bCopia) dlg.m_strID = strID;
}

void DlgArchivioFattureVenProv::ScriviRiga(int nItem, DlgFatturaVenProv& dlg, bool bNuova)
{
    QS_ListCtrl* l = Lista();
    if (bNuova) l->InsertItem(std::clamp(nItem, 0, l->GetItemCount()), dlg.m_strIDCarica);
    nItem = std::clamp(nItem, 0, l->GetItemCount() - 1);
    const QString valori[] = {dlg.m_strCliente,      dlg.m_strCantiere,   dlg.m_strData,
                              dlg.m_strCodice,       dlg.m_strImponibile, dlg.m_strScontoU,
                              dlg.m_strIva,          dlg.m_strTotale,     dlg.m_strNote,
                              dlg.m_strIDCliente,    dlg.m_strIDCantiere, dlg.m_strDataScadenza,
                              dlg.m_strDataPagamento};
    for (int c = ColCliente; c <= ColDataPagamento; ++c)
        l->SetItemText(nItem, c, valori[c - ColCliente]);
}

void DlgArchivioFattureVenProv::RigaDaEditor(int nItem, EditorBase& editor, bool bConId)
{
    ScriviRiga(nItem, static_cast<DlgFatturaVenProv&>(editor), bConId);
}

void DlgArchivioFattureVenProv::SelezionaRiga(int nItem)
{
    QS_ListCtrl* l = Lista();
    l->setFocus();
    l->DeselectAll();
    if (nItem >= l->GetItemCount()) nItem = l->GetItemCount() - 1;
    if (nItem >= 0) {
        l->SelectItem(nItem, FALSE);
        l->EnsureVisible(nItem);
    }
    l->m_nCurItem = nItem;
    l->viewport()->update();
}

void DlgArchivioFattureVenProv::AggiungiRiga(DlgFatturaVenProv& dlg)
{
    // m_nRighe is not advanced: a second new invoice goes in at the same index, before the first.
    const int n = std::min(m_nRighe, Lista()->GetItemCount());
    ScriviRiga(n, dlg, true);
    SelezionaRiga(n);
}

void DlgArchivioFattureVenProv::OnBnClickedNuovo()
{
    DlgFatturaVenProv dlg(this);
    dlg.m_strTitolo = kTitoloEditor + QStringLiteral("Nuova");
    if (EseguiEditor(dlg) == IDOK) AggiungiRiga(dlg);
}

void DlgArchivioFattureVenProv::OnBnClickedModifica()
{
    const int nItem = RigaCorrente();
    const QString strID = IdCorrente();
    if (strID.isEmpty()) {
        OnBnClickedNuovo();
        return;
    }
    DlgFatturaVenProv dlg(this);
    dlg.m_strTitolo = kTitoloEditor + QStringLiteral("MODIFICA -> %1").arg(NomeRiga(nItem));
    LeggiRiga(nItem, dlg, false);
    if (EseguiEditor(dlg) == IDOK) ScriviRiga(nItem, dlg, false);
    Lista()->setFocus();
}

void DlgArchivioFattureVenProv::OnBnClickedDuplica()
{
    const int nItem = RigaCorrente();
    if (IdCorrente().isEmpty()) {
        OnBnClickedNuovo();
        return;
    }
    DlgFatturaVenProv dlg(this);
    dlg.m_strTitolo = kTitoloEditor + QStringLiteral("Duplica -> %1").arg(NomeRiga(nItem));
    LeggiRiga(nItem, dlg, true);
    if (EseguiEditor(dlg) == IDOK) AggiungiRiga(dlg);
}

QString DlgArchivioFattureVenProv::TestoConfermaElimina(const QString& strID, const QString& strNome)
{
    Q_UNUSED(strID);
    return QStringLiteral("Sei sicuro di voler cancelare la Fattura VENDITA:\n\n %1 / %2")
        .arg(Lista()->GetItemText(RigaCorrente(), ColNumero), strNome);
}

QString DlgArchivioFattureVenProv::SqlElimina(const QString& strID)
{
    return QStringLiteral("DELETE FROM FATTUREVP WHERE ID = ") + SqlId(strID);
}

void DlgArchivioFattureVenProv::OnBnClickedElimina()
{
    const int nItem = RigaCorrente();
    const QString strID = IdCorrente();
    if (strID.isEmpty()) {
        OnBnClickedNuovo();
        return;
    }
    if (!ChiediConferma(TestoConfermaElimina(strID, NomeRiga(nItem)))) return;
    // The invoice and its lines go together or not at all; no stock follows commission lines.
    if (EseguiInTransazione({SqlElimina(strID),
                             QStringLiteral("DELETE FROM FATTUREVPEL WHERE IDFATTV = ") + SqlId(strID)}) != 0)
        return;
    Lista()->DeleteItem(nItem);
    if (m_nRighe > 0) --m_nRighe;
    SelezionaRiga(std::max(nItem - 1, 0));
}
