/*
 * Builds the service-invoice archive window and keeps its list, totals and saved filters in step
 * with the member strings that hold the filters. Control text reaches those members through
 * DoDataExchange; CaricaLista then turns them into one SQL statement and writes the rows, and
 * AggiornaTotali computes the footer from the listed cells. The filters are read from and saved to
 * the same seven FIL_FAS fields, so the two methods must change together. The remaining overrides
 * supply the shared archive code with the editor, its title, the row texts and the delete
 * statements for this kind of invoice.
 */
#include "DlgArchivioFattureAcqSer.h"

#include "DlgFatturaAcqSer.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_EditNum.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_ListFill.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>


// CreaFinestra must come before the footer code, which fills the m_pPiede grid. It is called from
// this constructor's body rather than a base constructor, so a virtual call made inside it reaches
// this class's overrides.
DlgArchivioFattureAcqSer::DlgArchivioFattureAcqSer(QWidget* pParent)
    : ArchivioFattureAcquisti(QStringLiteral("FATTACQS"), pParent)
{
    m_strHelpTopic = QStringLiteral("HIDD_DLG_FATTURE_ACQ_SER.htm");
    CreaFinestra();
    // Column 0 stays empty and takes the spare width, which pushes the totals to the right. The
    // loop fills the cells after it: label 1050 in column 1, its box in 2, label 1101 in 3, its
    // box in 4.
    m_pPiede->setColumnStretch(0, 1);
    int c = 1;
    for (auto [id, et] : {std::pair{int(IDC_NUMERO_RIGHE), std::pair{1050, "Nr. Fatture:"}},
                          std::pair{int(IDC_IMPONIBILE), std::pair{1101, "Tot. Imponibile:"}}}) {
        static_cast<QLabel*>(AddControl(m_pPiede, 0, c++, et.first, CtrlKind::Static, QString::fromUtf8(et.second)))
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* e = Place(m_pPiede, 0, c++, new QS_EditNum, id);
        e->setAlignment(Qt::AlignRight);
        e->SetReadOnly(TRUE);
        e->setMaximumWidth(130);
    }
    LarghezzaConteggio(GetDlgItem(IDC_NUMERO_RIGHE));
    SetTabOrder({IDC_FORNITORE, IDC_PAGATE, IDC_DATA, IDC_DAL, IDC_AL, IDC_FILTRO_FORNITORE, IDC_FILTRO_CANTIERE,
                 IDC_LISTA, IDC_NUOVO, IDC_DUPLICA, IDC_MODIFICA, IDC_ELIMINA, ID_HELP, IDCANCEL});
    // No timer: the list follows each keystroke.
    MapCommand(IDC_FILTRO_FORNITORE, EN_CHANGE, [this] { OnFiltroTesto(); });
    MapCommand(IDC_FILTRO_CANTIERE, EN_CHANGE, [this] { OnFiltroTesto(); });
    resize(1280, 760);
}

DlgArchivioFattureAcqSer::~DlgArchivioFattureAcqSer() = default;

void DlgArchivioFattureAcqSer::AggiungiFiltri(QHBoxLayout* riga)
{
    // The name filters, under the list columns they search.
    AddControl(riga, 1191, CtrlKind::Static, QStringLiteral("Cerca Fornitore:"));
    Place(riga, new QS_Edit, IDC_FILTRO_FORNITORE)->setFixedWidth(220);
    riga->addSpacing(16);
    AddControl(riga, 1192, CtrlKind::Static, QStringLiteral("Cerca Cantiere:"));
    Place(riga, new QS_Edit, IDC_FILTRO_CANTIERE)->setFixedWidth(260);
    riga->addStretch();
}

BOOL DlgArchivioFattureAcqSer::OnInitDialog()
{
    ArchivioBase::OnInitDialog();
    // The guard lives until the function returns, so it spans the column setup, ApriArchivio and
    // the tooltips.
    ScritturaControlli guard(*this);
    m_strTitolo = QStringLiteral("Archivio Fatture Acquisto Servizi");
    QS_ListCtrl* l = Lista();
    // The order must match the Colonna enum, through which the cells are read and written. The id
    // column has width 0: the user doesn't see it, but its text stays available to code.
    ImpostaColonne({{"Codice", LVCFMT_LEFT, 0},
                    {"Fornitore", LVCFMT_LEFT, 300},
                    {"Cantiere", LVCFMT_LEFT, 350},
                    {"Data", LVCFMT_CENTER, 110},
                    {"Numero", LVCFMT_RIGHT, 110},
                    {"Imponibile", LVCFMT_RIGHT, 130}});
    l->SetColumnFormat(ColImponibile, 2);
    ApriArchivio();
    ImpostaTooltip(this, {{IDCANCEL, QStringLiteral("Esce senza salvare. \n(Esc)")},
                          {ID_HELP, QStringLiteral("Apre la guida all’applicazione.\n(F1)")},
                          {IDC_NUMERO_RIGHE, QStringLiteral("Numero di Fatture Acquisto Servizi nella lista soprastante")},
                          {IDC_IMPONIBILE, QStringLiteral("Totale imponibile")}});
    return TRUE;
}

void DlgArchivioFattureAcqSer::DoDataExchange(CDataExchange* pDX)
{
    ArchivioFattureAcquisti::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FILTRO_FORNITORE, m_strFiltroNomeFornitore);
    DDX_Text(pDX, IDC_FILTRO_CANTIERE, m_strFiltroNomeCantiere);
    DDX_Text(pDX, IDC_NUMERO_RIGHE, m_strNumeroRighe);
    DDX_Text(pDX, IDC_IMPONIBILE, m_strImponibile);
}

void DlgArchivioFattureAcqSer::OnFiltroTesto()
{
    // A change that arrives before the dialog is initialized, or while InScrittura holds, must not
    // start a refill. UpdateData(TRUE) has to precede Rinnova because the fill takes its
    // conditions from the members, not from the boxes.
    if (!IsInitialized() || InScrittura()) return;
    UpdateData(TRUE);
    Rinnova();
}

void DlgArchivioFattureAcqSer::CaricaFiltriSalvati()
{
    // Each field the lambda reads must also be named in this list. A preset supplier spares only
    // FIL_FAS3: the name texts, the paid state and the date filter still come from the saved
    // values.
    LeggiUltimo(QStringLiteral("FIL_FAS1, FIL_FAS2, FIL_FAS3, FIL_FAS4, FIL_FAS5, FIL_FAS6, FIL_FAS7"),
                [this](CDaoRecordset& rs) {
                    m_strFiltroNomeFornitore = DbField(rs, QStringLiteral("FIL_FAS1"));
                    m_strFiltroNomeCantiere = DbField(rs, QStringLiteral("FIL_FAS2"));
                    // A preset supplier wins over the saved one.
                    if (m_strIDFornitore.isEmpty()) {
                        m_strIDFornitore = DbField(rs, QStringLiteral("FIL_FAS3"));
                        // Only the id is saved, so the name is looked up again; an id that isn't
                        // made of digits skips the lookup and gives NO_FILTRO.
                        m_strFornitore =
                            IsDigits(m_strIDFornitore) ? theApp.DBGetFornitoreNome(SqlId(m_strIDFornitore)) : NO_FILTRO;
                    }
                    m_strFiltroPagate = DbField(rs, QStringLiteral("FIL_FAS4"));
                    LeggiFiltroData(rs, "FIL_FAS5", "FIL_FAS6", "FIL_FAS7");
                });
}

// The supplier id is written whether it was chosen here or preset by the opener, so a preset one
// replaces the id remembered before.
int DlgArchivioFattureAcqSer::SalvaFiltri()
{
    return SalvaUltimo({{QStringLiteral("FIL_FAS1"), PrepareStrToDb(m_strFiltroNomeFornitore, 0)},
                        {QStringLiteral("FIL_FAS2"), PrepareStrToDb(m_strFiltroNomeCantiere, 0)},
                        {QStringLiteral("FIL_FAS3"), PrepareStrToDb(m_strIDFornitore, 0)},
                        {QStringLiteral("FIL_FAS4"), PrepareStrToDb(m_strFiltroPagate, 0)}},
                       "FIL_FAS5", "FIL_FAS6", "FIL_FAS7");
}

void DlgArchivioFattureAcqSer::CaricaLista()
{
    // "0" and empty both mean no filter; they are reduced to empty before CriteriFiltri is called.
    if (m_strIDFornitore == QLatin1String("0")) m_strIDFornitore.clear();
    if (m_strFiltroPagate == QLatin1String("0")) m_strFiltroPagate.clear();
    m_nRighe = 0;
    m_nRigheEscluse = 0;
    QS_ListCtrl* l = Lista();
    l->DeleteAllItems();
    // The supplier's and the site's names come with each invoice, in one statement; an invoice
    // whose supplier is missing is listed too, the supplier's cell empty.
    // The names are searched by the statement too, so that a capped read ends at the cap.
    QString strNomi;
    // An empty condition adds nothing, so no stray AND is left behind. With text only in the site
    // box, strNomi is " AND " plus the site condition.
    for (const QString& c : {CondizioneTesto(m_strFiltroNomeFornitore, QStringLiteral("FORNITORI.NOME")),
                             CondizioneNome(m_strFiltroNomeCantiere, QStringLiteral("CANTIERI.ID"),
                                            QStringLiteral("CANTIERI.NOME"), QStringLiteral("Non presente"))})
        if (!c.isEmpty()) strNomi += QStringLiteral(" AND ") + c;
    const QString strCriteri = CriteriFiltri() + strNomi;
    // "WHERE True" lets every condition start with AND, even the first, and must stay last in the
    // literal because strCriteri is appended to it. The last argument tells LetturaLimitata
    // whether any filter is in force.
    const QString sql = LetturaLimitata(
        QStringLiteral(
            "SELECT FATTACQS.ID, FORNITORI.NOME, FATTACQS.DATA, FATTACQS.COD, FATTACQS.IMPONIBILE, "
            "CANTIERI.ID AS CANTIEREID, CANTIERI.NOME AS CANTIERENOME FROM (FATTACQS LEFT JOIN FORNITORI "
            "ON FATTACQS.IDFOR = FORNITORI.ID) LEFT JOIN CANTIERI ON FATTACQS.IDCANT = CANTIERI.ID "
            "WHERE True") +
            strCriteri,
        QStringLiteral("FATTACQS"), QStringLiteral("FATTACQS.DATA"), QStringLiteral("FATTACQS.ID"),
        !strCriteri.isEmpty());
    // These are positions in the SELECT list above, not list columns; reordering the statement
    // means reordering them.
    enum { kId, kFornitore, kData, kNumero, kImponibile, kCantiereId, kCantiere };
    l->setUpdatesEnabled(false);
    {
        // The inner block ends both helpers, riempimento first, before the list's updates are
        // switched on again.
        LetturaLista lettura(theApp.m_pDB);
        const QS_ListFill riempimento(l);
        QStringList celle;
        LeggiLimitata(sql, AlLimite::Conta, [&](CDaoRecordset& rs) {
            auto campo = [&](int n) { return VariantToStr(rs.GetFieldValue(n), 0); };
            const QString nome = campo(kFornitore);
            const QString cantiere = NomeUnito(rs, kCantiereId, kCantiere, QStringLiteral("Non presente"));
            // A row past the limit is not inserted, yet true is returned as for a listed one.
            if (RigaOltreLimite()) return true;
            // The cells go in Colonna order: the date is field 2 of the statement but column 3 of
            // the list. m_nRighe is the insertion index as well as the count, so the third row
            // goes in at 2 and leaves it at 3.
            celle = QStringList{campo(kId), nome, cantiere, campo(kData), campo(kNumero),
                                VariantToStr(rs.GetFieldValue(kImponibile), 2)};
            l->InsertItemTexts(m_nRighe, celle);
            ++m_nRighe;
            return true;
        });
    }
    l->setUpdatesEnabled(true);
}

// Both figures come from the list, not from a second query, so they cover just the rows it holds.
// The strings must be set before ScriviControlli.
void DlgArchivioFattureAcqSer::AggiornaTotali()
{
    // The values read when the cells were written.
    m_strNumeroRighe = TestoNumeroRighe(Lista()->GetItemCount());
    m_strImponibile = FormatMoney(SommaColonna(ColImponibile));
    ScriviControlli();
}

std::unique_ptr<EditorBase> DlgArchivioFattureAcqSer::CreaEditor()
{
    return std::make_unique<DlgFatturaAcqSer>(this);
}

QString DlgArchivioFattureAcqSer::NomeRiga(int nItem) const
{
    return Lista()->GetItemText(nItem, ColFornitore);
}

QString DlgArchivioFattureAcqSer::TitoloEditor(Comando comando, int nItem) const
{
    // Returns before any cell is read, since a new invoice has no row to take a number, date or
    // supplier from.
    if (comando == Comando::Nuovo) return QStringLiteral("Nuova");
    const QS_ListCtrl* l = Lista();
    return TitoloDocumento(comando == Comando::Duplica ? QStringLiteral("Duplica") : QStringLiteral("Modifica"),
                           l->GetItemText(nItem, ColNumero), l->GetItemText(nItem, ColData),
                           l->GetItemText(nItem, ColFornitore));
}

// The id cell is written only when bConId asks for it; the other cells are paired with the
// editor's field names in the table below.
void DlgArchivioFattureAcqSer::RigaDaEditor(int nItem, EditorBase& editor, bool bConId)
{
    if (bConId) Lista()->SetItemText(nItem, ColId, editor.Campo(QStringLiteral("ID")));
    const CampoColonna campi[] = {{ColFornitore, "FORNITORE"},
                                  {ColCantiere, "CANTIERE"},
                                  {ColData, "DATA"},
                                  {ColNumero, "COD"},
                                  {ColImponibile, "IMPONIBILE"}};
    CampiDaEditor(nItem, editor, campi);
}

// Number and date are taken from the current row, not looked up by strID, so the invoice to be
// deleted must be the current one.
QString DlgArchivioFattureAcqSer::TestoConfermaElimina(const QString& strID, const QString& strNome)
{
    Q_UNUSED(strID);
    const int r = RigaCorrente();
    // The three texts go into a single arg call, so a "%1" inside a supplier's name is not taken
    // for a placeholder.
    return QStringLiteral("Sei sicuro di voler cancellare la Fattura Acq. Servizi:\n\n %1 del %2 fata da %3 ")
        .arg(Lista()->GetItemText(r, ColNumero), Lista()->GetItemText(r, ColData), strNome);
}

// The header goes by its own ID and the lines by IDFATTAS, both with the same id. Both statements
// are needed: without the second, lines would remain that belong to no invoice.
QStringList DlgArchivioFattureAcqSer::SqlEliminaFattura(const QString& strID)
{
    const QString id = SqlId(strID);
    return {QStringLiteral("DELETE FROM FATTACQS WHERE ID = ") + id,
            QStringLiteral("DELETE FROM FATTACQSEL ") + QStringLiteral("WHERE IDFATTAS = ") + id};
}
