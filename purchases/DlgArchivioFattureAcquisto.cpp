/*
 * Builds the archive window of purchase invoices: a list with one row per invoice, a strip of
 * totals below it, and the texts and SQL for editing or deleting an invoice. CaricaLista turns the
 * filter members into a query and fills the list by position, so the order of the SELECT's fields
 * and the Colonna enum must stay in step. AggiornaTotali then sums the list cells without going
 * back to the database, and DoDataExchange binds the results to the boxes of the strip. An edited
 * row is copied back from the editor by RigaDaEditor, field name by field name.
 */
#include "DlgArchivioFattureAcquisto.h"

#include "DlgFatturaAcquisto.h"
#include "QS_Func/QS_EditNum.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_ListFill.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "platform/shell/Desktop.h"

#include <QGridLayout>
#include <QLabel>

#include <tuple>

DlgArchivioFattureAcquisto::DlgArchivioFattureAcquisto(QWidget* pParent)
    : ArchivioFattureAcquisti(QStringLiteral("FATTUREACQ"), pParent)
{
    m_strHelpTopic = QStringLiteral("HIDD_DLG_FATTUREACQUISTO.htm");
    CreaFinestra();
    // Looked up only after CreaFinestra, since the control must exist before it can be hidden.
    GetDlgItem(IDC_DUPLICA)->hide();
    int c = 0;
    // Column 0 stays empty and takes the spare width, which pushes the four label and box pairs to
    // the right, into columns 1 to 8.
    m_pPiede->setColumnStretch(c++, 1);
    for (auto [id, idEt, et] : {std::tuple{int(IDC_NUMERO_RIGHE), 1050, "Nr. Fatture:"},
                                std::tuple{int(IDC_IMPONIBILE), 1094, "Imponibile:"},
                                std::tuple{int(IDC_IVA), 1053, "IVA:"},
                                std::tuple{int(IDC_TOTALE), 1098, "Totale:"}}) {
        static_cast<QLabel*>(AddControl(m_pPiede, 0, c++, idEt, CtrlKind::Static, QString::fromUtf8(et)))
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* e = Place(m_pPiede, 0, c++, new QS_EditNum, id);
        e->setAlignment(Qt::AlignRight);
        e->SetReadOnly(TRUE);
        e->setMaximumWidth(130);
    }
    LarghezzaConteggio(GetDlgItem(IDC_NUMERO_RIGHE));
    SetTabOrder({IDC_FORNITORE, IDC_PAGATE, IDC_DATA, IDC_DAL, IDC_AL, IDC_LISTA, IDC_NUOVO, IDC_MODIFICA,
                 IDC_ELIMINA, ID_HELP, IDCANCEL});
    resize(1280, 760);
}

DlgArchivioFattureAcquisto::~DlgArchivioFattureAcquisto() = default;

BOOL DlgArchivioFattureAcquisto::OnInitDialog()
{
    ArchivioBase::OnInitDialog();
    ScritturaControlli guard(*this);
    m_strTitolo = QStringLiteral("Archivio Fatture Acquisto");
    QS_ListCtrl* l = Lista();
    ImpostaColonne({{"Codice", LVCFMT_LEFT, 0},
                    {"Fornitore", LVCFMT_LEFT, 370},
                    {"Data", LVCFMT_CENTER, 100},
                    {"Numero", LVCFMT_RIGHT, 100},
                    {"Imponibile", LVCFMT_RIGHT, 100},
                    {"Sconto", LVCFMT_RIGHT, 50},
                    {"IVA", LVCFMT_RIGHT, 80},
                    {"Totale", LVCFMT_RIGHT, 120},
                    {"Note", LVCFMT_LEFT, 0},
                    {"IDFOR", LVCFMT_LEFT, 0},
                    {"DATASC", LVCFMT_CENTER, 0},
                    {"Data Pag.", LVCFMT_CENTER, 80}});
    // Counts on Imponibile, Sconto, Iva and Totale being adjacent in the enum (4 to 7); a column
    // inserted between them would get the number format too.
    for (int c = ColImponibile; c <= ColTotale; ++c)
        l->SetColumnFormat(c, 2);
    ApriArchivio();
    ImpostaTooltip(this, {{IDCANCEL, QStringLiteral("Esce senza salvare. \n(Esc)")},
                          {ID_HELP, QStringLiteral("Apre la guida all’applicazione.\n(F1)")},
                          {IDC_NUMERO_RIGHE, QStringLiteral("Numero di fatture acquisto nella lista soprastante")},
                          {IDC_IMPONIBILE, QStringLiteral("Totale imponibile")},
                          {IDC_IVA, QStringLiteral("Totale IVA")},
                          {IDC_TOTALE, QStringLiteral("Totale delle fatture acquisto")}});
    return TRUE;
}

void DlgArchivioFattureAcquisto::DoDataExchange(CDataExchange* pDX)
{
    ArchivioFattureAcquisti::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NUMERO_RIGHE, m_strNumeroRighe);
    DDX_Text(pDX, IDC_IMPONIBILE, m_strImponibile);
    DDX_Text(pDX, IDC_IVA, m_strIva);
    DDX_Text(pDX, IDC_TOTALE, m_strTotale);
}

void DlgArchivioFattureAcquisto::CaricaFiltriSalvati()
{
    // The field names and their meanings must match those SalvaFiltri writes. Paid state and dates
    // are restored even when the supplier was preset.
    LeggiUltimo(QStringLiteral("FIL_FA1, FIL_FA2, FIL_FA3, FIL_FA4, FIL_FA5"), [this](CDaoRecordset& rs) {
        // A preset supplier wins over the saved one.
        if (m_strIDFornitore.isEmpty()) {
            m_strIDFornitore = DbField(rs, QStringLiteral("FIL_FA1"));
            // A saved value that IsDigits refuses is shown as NO_FILTRO, without looking up a
            // name.
            m_strFornitore = IsDigits(m_strIDFornitore) ? theApp.DBGetFornitoreNome(SqlId(m_strIDFornitore)) : NO_FILTRO;
        }
        m_strFiltroPagate = DbField(rs, QStringLiteral("FIL_FA2"));
        LeggiFiltroData(rs, "FIL_FA3", "FIL_FA4", "FIL_FA5");
    });
}

int DlgArchivioFattureAcquisto::SalvaFiltri()
{
    return SalvaUltimo({{QStringLiteral("FIL_FA1"), PrepareStrToDb(m_strIDFornitore, 0)},
                        {QStringLiteral("FIL_FA2"), PrepareStrToDb(m_strFiltroPagate, 0)}},
                       "FIL_FA3", "FIL_FA4", "FIL_FA5");
}

void DlgArchivioFattureAcquisto::CaricaLista()
{
    // Zero stands for no choice, so both filters are emptied before CriteriFiltri builds the
    // conditions.
    if (m_strIDFornitore == QLatin1String("0")) m_strIDFornitore.clear();
    if (m_strFiltroPagate == QLatin1String("0")) m_strFiltroPagate.clear();
    m_nRighe = 0;
    m_nRigheEscluse = 0;
    QS_ListCtrl* l = Lista();
    l->DeleteAllItems();
    // An invoice whose supplier is missing is listed too, the supplier's cell empty.
    const QString strCriteri = CriteriFiltri();
    // WHERE True keeps the statement valid when there are no criteria and gives any criteria a
    // condition to be joined to. The last argument tells LetturaLimitata whether a filter is set.
    const QString sql = LetturaLimitata(
        QStringLiteral("SELECT FATTUREACQ.ID, FORNITORI.NOME, DATA, FATTUREACQ.COD , IMPONIBILE, SCONTOU, IVA, TOTALE, "
                       "IDFOR, FATTUREACQ.NOTE, DATASC, DATAPG FROM FATTUREACQ LEFT JOIN FORNITORI ON "
                       "FATTUREACQ.IDFOR = FORNITORI.ID WHERE True") +
            strCriteri,
        QStringLiteral("FATTUREACQ"), QStringLiteral("FATTUREACQ.DATA"), QStringLiteral("FATTUREACQ.ID"),
        !strCriteri.isEmpty());
    l->setUpdatesEnabled(false);
    {
        LetturaLista lettura(theApp.m_pDB);
        const QS_ListFill riempimento(l);
        QStringList celle;
        LeggiLimitata(sql, AlLimite::Conta, [&](CDaoRecordset& rs) {
            celle.resize(NumColonne);
            // The field index is also the column index: a field added to the SELECT needs its
            // place in Colonna, and NumColonne follows from there.
            for (int c = 0; c < NumColonne; ++c)
                celle[c] = VariantToStr(rs.GetFieldValue(c), 2);
            l->InsertItemTexts(m_nRighe, celle);
            // Serves both as the position of the next row and as the count of rows loaded.
            ++m_nRighe;
            return true;
        });
    }
    // Painting resumes only after the inner block has ended and both the reading and the filling
    // objects are destroyed.
    l->setUpdatesEnabled(true);
}

void DlgArchivioFattureAcquisto::AggiornaTotali()
{
    // The grand total is taxable plus VAT, not a sum of the TOTALE cells: rows of 100 + 22 and 50
    // + 11 give 150, 33 and 183.
    double T = 0, I = 0;
    QS_ListCtrl* l = Lista();
    for (int r = 0; r < l->GetItemCount(); ++r) {
        // The values read when the cells were written; a cell not in its column's form by its text.
        double imp = 0, iva = 0;
        if (!l->GetItemValue(r, ColImponibile, imp)) {
            const QString testo = l->GetItemText(r, ColImponibile);
            // A row without a usable taxable amount adds nothing, not even its VAT, though it
            // still counts in the number of invoices below.
            if (testo.isEmpty() || !IsNumber(testo)) continue;
            imp = StrToDouble(testo);
        }
        if (!l->GetItemValue(r, ColIva, iva)) iva = StrToDouble(l->GetItemText(r, ColIva));
        T += imp;
        I += iva;
    }
    m_strNumeroRighe = TestoNumeroRighe(l->GetItemCount());
    m_strImponibile = FormatMoney(T);
    m_strIva = FormatMoney(I);
    m_strTotale = FormatMoney(T + I);
    ScriviControlli();
}

std::unique_ptr<EditorBase> DlgArchivioFattureAcquisto::CreaEditor()
{
    return std::make_unique<DlgFatturaAcquisto>(this);
}

QString DlgArchivioFattureAcquisto::NomeRiga(int nItem) const
{
    // The supplier's name stands for the invoice in titles and messages; it is empty when the
    // supplier is missing.
    return Lista()->GetItemText(nItem, ColFornitore);
}

QString DlgArchivioFattureAcquisto::TitoloEditor(Comando comando, int nItem) const
{
    if (comando == Comando::Nuovo) return QStringLiteral("Nuova");
    return QStringLiteral("MODIFICA -> %1").arg(NomeRiga(nItem));
}

void DlgArchivioFattureAcquisto::RigaDaEditor(int nItem, EditorBase& editor, bool bConId)
{
    // The row is refreshed from the editor's fields instead of being read again. The identity is
    // written only when the caller asks for it.
    if (bConId) Lista()->SetItemText(nItem, ColId, editor.Campo(QStringLiteral("ID")));
    const CampoColonna campi[] = {{ColFornitore, "FORNITORE"},   {ColData, "DATA"},       {ColNumero, "COD"},
                                  {ColImponibile, "IMPONIBILE"}, {ColSconto, "SCONTOU"},  {ColIva, "IVA"},
                                  {ColTotale, "TOTALE"},         {ColIdFor, "IDFOR"},     {ColNote, "NOTE"},
                                  {ColScadenza, "DATASC"},       {ColPagamento, "DATAPG"}};
    CampiDaEditor(nItem, editor, campi);
}

QString DlgArchivioFattureAcquisto::TestoConfermaElimina(const QString& strID, const QString& strNome)
{
    Q_UNUSED(strID);
    // The date comes from the current row, not from strID, so the invoice to delete must be the
    // current one.
    return QStringLiteral("Sei sicuro di voler cancellare la Fattura ACQUISTO:\n\n %1 %2")
        .arg(Lista()->GetItemText(RigaCorrente(), ColData), strNome);
}

QString DlgArchivioFattureAcquisto::RifiutoElimina(const QString& strID)
{
    // Its payments would be left naming nothing.
    const QString strUsi = theApp.DBGetFatturaAcqDocumentiCollegati(strID);
    // An empty result lets the delete go on; any other text is the reason shown for refusing it.
    if (strUsi.isEmpty()) return QString();
    return QStringLiteral("Impossibile cancellare la Fattura ACQUISTO ") +
           Lista()->GetItemText(RigaCorrente(), ColNumero) + QStringLiteral(" collegata a: \n\n") + strUsi;
}

QStringList DlgArchivioFattureAcquisto::SqlEliminaFattura(const QString& strID)
{
    // The statements are only built here, for the caller to run. For invoice 7 the second one sets
    // IDFATTURA to 0 on each note that held 7, and zero is the value that means no invoice.
    const QString id = SqlId(strID);
    // The invoice's delivery notes are free again for another invoice of the supplier.
    return {QStringLiteral("DELETE FROM FATTUREACQ WHERE ID = ") + id,
            QStringLiteral("UPDATE DDTACQ SET") + QStringLiteral(" IDFATTURA = 0") + QStringLiteral(" WHERE IDFATTURA = ") + id};
}
