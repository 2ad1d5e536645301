/*
 * Fills a list of FATTUREVP invoices from one joined read and keeps its rows in step with the
 * editor without reading them again. The constructor builds the controls, then OnInitDialog
 * defines the columns before RiempiLista writes to them by index. The table kCampi pairs columns
 * with database fields and serves both directions, the fill and RigaDaEditor, so the two cannot
 * drift apart. Deleting removes the invoice and its FATTUREVPEL lines in one transaction.
 */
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

// The invoice's own fields, read by the fill and copied back from the editor.
const ArchivioBase::CampoColonna kCampi[] = {{DlgArchivioFattureVenProv::ColData, "DATA"},
                                             {DlgArchivioFattureVenProv::ColNumero, "COD"},
                                             {DlgArchivioFattureVenProv::ColImponibile, "IMPONIBILE"},
                                             {DlgArchivioFattureVenProv::ColSconto, "SCONTOU"},
                                             {DlgArchivioFattureVenProv::ColIva, "IVA"},
                                             {DlgArchivioFattureVenProv::ColTotale, "TOTALE"},
                                             {DlgArchivioFattureVenProv::ColNote, "NOTE"},
                                             {DlgArchivioFattureVenProv::ColIDCliente, "IDCL"},
                                             {DlgArchivioFattureVenProv::ColIDCantiere, "IDCANT"},
                                             {DlgArchivioFattureVenProv::ColDataScadenza, "DATASC"},
                                             {DlgArchivioFattureVenProv::ColDataPagamento, "DATAPG"}};

} // namespace

// Builds the controls and their handlers but reads nothing from the database. The list has no
// columns yet at this point, so the fill has to wait for OnInitDialog.
DlgArchivioFattureVenProv::DlgArchivioFattureVenProv(QWidget* pParent) : ArchivioDocumenti(pParent)
{
    m_strHelpTopic = QStringLiteral("HIDD_DLG_FATTUREVEN_PROV.htm");
    // New rows and copies go in at m_nRighe and nothing is refilled.
    m_postoCopia = PostoRiga::Contatore;
    CreaIntestazione();
    // "Stampa" is shown with no command: what it should print is not settled.
    CreaBottoni(QStringLiteral("Chiudi"), true, {{IDC_STAMPA, "Stampa"}}, false);

    Place(RootLayout(), CreaLista(), IDC_LISTA, QString(), 1);
    QHBoxLayout* piede = NewRow();
    CreaConteggioTaglio(piede);
    piede->addStretch();
    CreaFondo();

    SetTabOrder(
        {IDC_LISTA, IDC_NUOVO, IDC_DUPLICA, IDC_MODIFICA, IDC_ELIMINA, IDC_STAMPA, ID_HELP, IDCANCEL});

    MapClicked(IDC_STAMPA, [] {});
    resize(1250, 720);
}

DlgArchivioFattureVenProv::~DlgArchivioFattureVenProv() = default;

// The order matters here: the columns are defined, the rows are read into them, and selecting and
// sorting follow once there are rows to work on.
BOOL DlgArchivioFattureVenProv::OnInitDialog()
{
    ArchivioBase::OnInitDialog();
    ScritturaControlli guard(*this);
    m_strTitolo = QStringLiteral("Archivio Fatture Vendita Provigionali");
    ImpostaTitolo();
    ImpostaBottoniDocumenti();
    GetDlgItemAs<QS_Button>(IDC_STAMPA)->SetStylePreset(1);

    QS_ListCtrl* l = Lista();
    // The entries follow the order of the enum Colonna, 14 for 14, because cells are written by
    // enum value. Columns of width 0 are hidden but still hold data, such as the identities and
    // the two payment dates. A column added or moved here must be added or moved in the enum too.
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
    // Formats the four adjacent amount columns, 5 to 8. The loop depends on ColImponibile,
    // ColSconto, ColIva and ColTotale staying next to one another in the enum.
    for (int c = ColImponibile; c <= ColTotale; ++c)
        l->SetColumnFormat(c, 2);

    RiempiLista();
    ScriviControlli();
    ImpostaFontLista();
    // An empty archive has no row 0 to select, so the current item is left as it was.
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
    // Starts from an empty list and reads the archive again, so it can be called more than once
    // without doubling rows.
    QS_ListCtrl* l = Lista();
    l->DeleteAllItems();
    // m_nRighe is both the count of rows and the index where the next one goes, so it must return
    // to 0 together with the emptied list.
    m_nRighe = 0;
    m_nRigheEscluse = 0;
    // The client's and the site's names come with each invoice, in the one statement.
    const QString sql = LetturaLimitata(
        QStringLiteral(
            "SELECT FATTUREVP.ID, FATTUREVP.DATA, FATTUREVP.COD , FATTUREVP.IMPONIBILE, "
            "FATTUREVP.SCONTOU, FATTUREVP.IVA, FATTUREVP.TOTALE, FATTUREVP.NOTE, FATTUREVP.IDCL, "
            "FATTUREVP.IDCANT, FATTUREVP.DATASC, FATTUREVP.DATAPG, CLIENTI.ID AS CLIENTEID, "
            "CLIENTI.NOME AS CLIENTENOME, CANTIERI.ID AS CANTIEREID, CANTIERI.NOME AS CANTIERENOME ") +
        QStringLiteral("FROM (FATTUREVP LEFT JOIN CLIENTI ON FATTUREVP.IDCL = CLIENTI.ID) "
                       "LEFT JOIN CANTIERI ON FATTUREVP.IDCANT = CANTIERI.ID"),
        QStringLiteral("FATTUREVP"), QStringLiteral("FATTUREVP.DATA"), QStringLiteral("FATTUREVP.ID"), false);
    // Repainting is held back while the rows come in. It has to be switched on again before
    // returning, after a failed read as well, or the list would stay frozen.
    l->setUpdatesEnabled(false);
    int nRisultato = 1;
    {
        LetturaLista lettura(theApp.m_pDB);
        // The invoices the cap leaves out are counted.
        nRisultato =
            LeggiLimitata(
                sql, AlLimite::Conta,
                [&](CDaoRecordset& rs) {
                    // The index is taken before the row is written and m_nRighe moves on after its
                    // last cell, so the counter covers finished rows.
                    const int n = m_nRighe;
                    l->AddItem(n, ColId, DbField(rs, QStringLiteral("ID")));
                    // The LEFT JOIN keeps an invoice whose IDCL matches no client: CLIENTEID then
                    // comes back null, which tells a missing client from one with an empty name.
                    // The last argument is the text for that case.
                    l->SetItemText(n, ColCliente,
                                   NomeUnito(rs, QStringLiteral("CLIENTEID"), QStringLiteral("CLIENTENOME"),
                                             QStringLiteral("Non presente nel DB")));
                    l->SetItemText(n, ColCantiere,
                                   NomeUnito(rs, QStringLiteral("CANTIEREID"), QStringLiteral("CANTIERENOME"),
                                             QStringLiteral("Non presente")));
                    CampiInRiga(rs, n, kCampi);
                    ++m_nRighe;
                    return true;
                }) < 0
                ? 0
                : 1;
    }
    l->setUpdatesEnabled(true);
    // A negative result from the read has become 0 and zero or more has become 1, so an archive
    // without invoices counts as a complete fill.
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

QString DlgArchivioFattureVenProv::TitoloEditor(Comando comando, int nItem) const
{
    // The new-invoice title ignores nItem, as there is no source row for it. The modify case
    // leaves the switch and takes the last return, which also gives the function a result after
    // the switch.
    switch (comando) {
    case Comando::Nuovo:
        return kTitoloEditor + QStringLiteral("Nuova");
    case Comando::Duplica:
        return kTitoloEditor + QStringLiteral("Duplica -> %1").arg(NomeRiga(nItem));
    case Comando::Modifica:
        break;
    }
    return kTitoloEditor + QStringLiteral("MODIFICA -> %1").arg(NomeRiga(nItem));
}

void DlgArchivioFattureVenProv::RigaDaEditor(int nItem, EditorBase& editor, bool bConId)
{
    // The identity is written when the caller asks for it; otherwise the row keeps the one it has.
    if (bConId) Lista()->SetItemText(nItem, ColId, editor.Campo(QStringLiteral("ID")));
    // The client's and the site's names, then the fields the fill reads.
    const CampoColonna nomi[] = {{ColCliente, "CLIENTE"}, {ColCantiere, "CANTIERE"}};
    // The names cannot sit in kCampi, because the fill gets them from the joined tables under
    // other field names, while the editor offers them as CLIENTE and CANTIERE.
    CampiDaEditor(nItem, editor, nomi);
    CampiDaEditor(nItem, editor, kCampi);
}

QString DlgArchivioFattureVenProv::TestoConfermaElimina(const QString& strID, const QString& strNome)
{
    Q_UNUSED(strID);
    // The invoice number is taken from the current row and not looked up by identity, so the row
    // being deleted must still be the current one when the question is put.
    return QStringLiteral("Sei sicuro di voler cancelare la Fattura VENDITA:\n\n %1 / %2")
        .arg(Lista()->GetItemText(RigaCorrente(), ColNumero), strNome);
}

QString DlgArchivioFattureVenProv::SqlElimina(const QString& strID)
{
    // Covers the invoice's own record; its lines are added by EseguiElimina.
    return QStringLiteral("DELETE FROM FATTUREVP WHERE ID = ") + SqlId(strID);
}

int DlgArchivioFattureVenProv::EseguiElimina(const QString& strID)
{
    // Both statements use the same identity, ID for the invoice and IDFATTV for its lines. If the
    // second fails, the first must not stand, or lines would be left with no invoice.
    return EseguiInTransazione({SqlElimina(strID), QStringLiteral("DELETE FROM FATTUREVPEL WHERE IDFATTV = ") + SqlId(strID)});
}
