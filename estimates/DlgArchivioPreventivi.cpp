/*
 * Shows the estimates as a filtered list with totals, and supplies the shared archive code with
 * the editor, titles and delete rules that belong to estimates. The constructor builds the
 * controls; OnInitDialog then fills the combos, restores the last filters and starts a timer.
 * DoDataExchange moves values between controls and members, and RiempiLista turns the members into
 * an SQL condition, testing the client's name once more on the records read. Titles and the delete
 * question are later taken from the list's cells, so the column indexes tie these steps together.
 */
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

// A combo's item for a member's text: the first that begins with it; an empty text, the first.
void SelezionaInizio(QS_ComboBox* cb, const QString& testo)
{
    int n = cb->count() > 0 ? 0 : -1;
    if (!testo.isEmpty()) {
        // A text that begins no item leaves -1, so the combo shows no choice instead of a wrong
        // one. With several matches the search stops at the first, in the combo's own order.
        n = -1;
        for (int i = 0; i < cb->count() && n < 0; ++i)
            if (cb->itemText(i).startsWith(testo, Qt::CaseInsensitive)) n = i;
    }
    cb->setCurrentIndex(n);
}

// The estimate's own fields, as the fill reads them.
const ArchivioBase::CampoColonna kCampi[] = {{DlgArchivioPreventivi::ColData, "DATA"},
                                             {DlgArchivioPreventivi::ColNumero, "PREVENTIVI.COD"},
                                             {DlgArchivioPreventivi::ColImponibile, "IMPONIBILE"},
                                             {DlgArchivioPreventivi::ColSconto, "SCONTOU"},
                                             {DlgArchivioPreventivi::ColIva, "IVA"},
                                             {DlgArchivioPreventivi::ColTotale, "TOTALE"}};

} // namespace

// Only builds and wires the controls. The combos get their items in OnInitDialog, so nothing here
// may count on a selection.
DlgArchivioPreventivi::DlgArchivioPreventivi(QWidget* pParent) : ArchivioDocumenti(pParent)
{
    m_strHelpTopic = QStringLiteral("HIDD_DLG_PREVENTIVI.htm");
    SetWindowText(QStringLiteral("Archivio Preventivi"));
    CreaIntestazione();
    CreaBottoni();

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
    CreaComboData(gf, 190);
    gf->addSpacing(12);
    CreaDateFiltro(gf);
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
    LarghezzaConteggio(Place(piede, new QS_Edit, IDC_NUMERO));
    piede->addStretch();
    for (auto [id, etichetta] : {std::pair{int(IDC_TOT_IMPONIBILE), "Tot. Imponibile:"}, std::pair{int(IDC_TOT_IVA), "Tot. IVA:"},
                                 std::pair{int(IDC_TOTALE), "Totale:"}}) {
        piede->addWidget(new QLabel(QString::fromUtf8(etichetta)));
        auto* e = Place(piede, new QS_Edit, id);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(120);
    }
    ImpostaSolaLettura({IDC_NUMERO, IDC_TOT_IMPONIBILE, IDC_TOT_IVA, IDC_TOTALE});
    CreaFondo();

    // The order follows the screen from the filters to the list and then the buttons; a control
    // added to the layout needs its place here too.
    SetTabOrder({IDC_ELIMINA_FILTRI, IDC_CLIENTE, IDC_CONFERMATI, IDC_DATA, IDC_DAL, IDC_AL, IDC_FILTRO_CLIENTE,
                 IDC_FILTRO_NOME, IDC_LISTA, IDC_NUOVO, IDC_DUPLICA, IDC_MODIFICA, IDC_ELIMINA, ID_HELP, IDCANCEL});

    MapClicked(IDC_ELIMINA_FILTRI, [this] { OnBnClickedEliminaFiltri(); });
    MapCommand(IDC_CLIENTE, CBN_SELCHANGE, [this] { OnCbnSelchangeCliente(); });
    MapCommand(IDC_CONFERMATI, CBN_SELCHANGE, [this] { OnCbnSelchangeConfermati(); });
    // Typing only starts the timer of the box being edited, while a choice in the client or
    // confirmation combo refreshes from its own handler. Each box has its own timer id, and both
    // ids are handed to ImpostaTimerFiltri below.
    MapCommand(IDC_FILTRO_NOME, EN_CHANGE, [this] { AvviaTimerFiltro(kTimerNome); });
    MapCommand(IDC_FILTRO_CLIENTE, EN_CHANGE, [this] { AvviaTimerFiltro(kTimerCliente); });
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
    ImpostaBottoniDocumenti();

    QS_ListCtrl* l = Lista();
    // The order has to agree with the Col indexes, because the fill, the titles and the editor's
    // return all address cells by them. The identity column has width 0: it is out of sight, but
    // its cells still hold the key of the row.
    ImpostaColonne({{"ID", LVCFMT_LEFT, 0},
                    {"Cliente", LVCFMT_LEFT, 300},
                    {"Nome preventivo", LVCFMT_LEFT, 165},
                    {"Data", LVCFMT_CENTER, 100},
                    {"Numero", LVCFMT_RIGHT, 100},
                    {"Imponibile", LVCFMT_RIGHT, 100},
                    {"Sconto", LVCFMT_RIGHT, 50},
                    {"IVA", LVCFMT_RIGHT, 60},
                    {"Totale", LVCFMT_RIGHT, 100}});
    // Relies on the indexes from ColImponibile to ColTotale being consecutive: a column put
    // between them would take the same format.
    for (int k = ColImponibile; k <= ColTotale; ++k)
        l->SetColumnFormat(k, 2);

    // The combos are filled before the filters are loaded and written to the controls, because
    // SelezionaInizio can select only an item that is already there.
    RiempiComboClienti();
    RiempiComboCodice(m_cbConfermati, {{"0", "  *** NO FILTRO ***", GetColorByIndex(DARKGREEN)},
                                       {"1", "Preventivi confermati", GetColorByIndex(BLUE)},
                                       {"2", "Preventivi NON confermati"}});
    CaricaFiltri();
    AbilitaDate();
    ScriviControlli();
    // This method makes no call to the fill itself; it starts a 10 ms timer. When SetTimer gives 0
    // the user is told, and the dialog still goes on opening.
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

// Works in both directions. On reading, a combo without a selection gives an empty text; on
// writing, that empty text selects the first item, so a read followed by a write can turn "no
// selection" into the first item.
void DlgArchivioPreventivi::DoDataExchange(CDataExchange* pDX)
{
    ArchivioBase::DoDataExchange(pDX);
    ScambiaFiltroData(pDX);
    DDX_Text(pDX, IDC_FILTRO_CLIENTE, m_strFiltroCliente);
    DDX_Text(pDX, IDC_FILTRO_NOME, m_strFiltroNome);
    DDX_Text(pDX, IDC_NUMERO, m_strNumeroPreventivi);
    DDX_Text(pDX, IDC_TOT_IMPONIBILE, m_strTotImponibile);
    DDX_Text(pDX, IDC_TOT_IVA, m_strTotIva);
    DDX_Text(pDX, IDC_TOTALE, m_strTotPreventivi);
    DDX_Text(pDX, IDC_FONDO, m_strFondo);
    if (pDX->m_bSaveAndValidate) {
        m_strCliente = m_cbCliente->currentIndex() >= 0 ? m_cbCliente->currentText() : QString();
        // The text read here is what RiempiLista, FiltroAttivo and the reset compare with the
        // codes "0", "1" and "2".
        m_strFiltroConfermati = m_cbConfermati->currentIndex() >= 0 ? m_cbConfermati->currentText() : QString();
    } else {
        SelezionaInizio(m_cbCliente, m_strCliente);
        SelezionaInizio(m_cbConfermati, m_strFiltroConfermati);
    }
}

// ---- Filters ----

void DlgArchivioPreventivi::RiempiComboClienti()
{
    // The class name is needed in the call: this method hides the base one of the same name, which
    // takes the combo and the join that ties clients to estimates.
    ArchivioDocumenti::RiempiComboClienti(m_cbCliente, QStringLiteral("PREVENTIVI ON CLIENTI.ID = PREVENTIVI.IDCL "));
}

void DlgArchivioPreventivi::CaricaFiltri()
{
    LeggiUltimo(QStringLiteral("FIL_PR1, FIL_PR2, FIL_PR3, FIL_PR4, FIL_PR5, FIL_PR6, FIL_PR7"), [this](CDaoRecordset& rs) {
        m_strFiltroCliente = DbField(rs, QStringLiteral("FIL_PR1"));
        m_strFiltroNome = DbField(rs, QStringLiteral("FIL_PR2"));
        // A name preset by the opener wins over the saved client.
        if (m_strCliente.isEmpty()) {
            m_strIDCliente = DbField(rs, QStringLiteral("FIL_PR3"));
            // The name is looked up again from the saved identity, so a client renamed since then
            // appears under the present name. With a name preset by the opener this branch is
            // skipped and the identity is not loaded, so RiempiLista filters by the name; the
            // other saved filters still apply.
            m_strCliente = m_strIDCliente.isEmpty() ? NO_FILTRO : theApp.DBGetClienteNome(m_strIDCliente);
        }
        m_strFiltroConfermati = DbField(rs, QStringLiteral("FIL_PR4"));
        LeggiFiltroData(rs, "FIL_PR5", "FIL_PR6", "FIL_PR7");
    });
}

// Stores the client's identity and not the name, which CaricaFiltri finds again. The FIL_PR fields
// must keep the same meaning in both methods, the last three being those of the date filter.
int DlgArchivioPreventivi::SalvaFiltri()
{
    return SalvaUltimo({{QStringLiteral("FIL_PR1"), PrepareStrToDb(m_strFiltroCliente, 0)},
                        {QStringLiteral("FIL_PR2"), PrepareStrToDb(m_strFiltroNome, 0)},
                        {QStringLiteral("FIL_PR3"), PrepareStrToDb(m_strIDCliente, 0)},
                        {QStringLiteral("FIL_PR4"), PrepareStrToDb(m_strFiltroConfermati, 0)}},
                       "FIL_PR5", "FIL_PR6", "FIL_PR7");
}

bool DlgArchivioPreventivi::FiltroAttivo() const
{
    // The client is tested by name and not by identity, because a name preset by the opener
    // narrows the list while the identity may be empty.
    return m_strCliente != NO_FILTRO || m_strFiltroConfermati != QLatin1String("0") ||
           m_strFiltroData != QLatin1String("0") || !m_strFiltroCliente.isEmpty() || !m_strFiltroNome.isEmpty();
}

void DlgArchivioPreventivi::OnCbnSelchangeCliente()
{
    // Reads all the controls first, so that the write below gives back what the other boxes hold
    // instead of older values.
    UpdateData(TRUE);
    const int i = m_cbCliente->currentIndex();
    m_strIDCliente = i >= 0 ? m_cbCliente->GetItemText(i, 1) : QString();
    ScriviControlli();
    // An item with identity "0" or none stands for no client. Name and identity are both cleared,
    // and the second write brings the combo back to its first item, as SelezionaInizio does for an
    // empty text.
    if (m_strIDCliente == QLatin1String("0") || m_strIDCliente.isEmpty()) {
        m_strCliente.clear();
        m_strIDCliente.clear();
        ScriviControlli();
    }
    Rinnova();
}

void DlgArchivioPreventivi::OnCbnSelchangeConfermati()
{
    // The old code must be taken before UpdateData overwrites it; picking the same item again then
    // costs no new read of the list.
    const QString strPrima = m_strFiltroConfermati;
    UpdateData(TRUE);
    ScriviControlli();
    if (m_strFiltroConfermati != strPrima) Rinnova();
}

void DlgArchivioPreventivi::OnBnClickedEliminaFiltri()
{
    // The old values are kept to learn whether the reset changes anything: if all five already
    // equal the neutral values, the user gets a message and the list is not read again.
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
    // The date filter has just gone back to "0", so the state of the date boxes is brought in line
    // with it.
    AbilitaDate();
    Rinnova();
}

// ---- Fill ----

int DlgArchivioPreventivi::RiempiLista()
{
    // Returns 0 when the read gives a negative result and 1 otherwise, even with no rows. The rows
    // and both counters are cleared first, since the new rows are numbered from m_nRighe.
    QS_ListCtrl* l = Lista();
    l->DeleteAllItems();
    m_nRighe = 0;
    m_nRigheEscluse = 0;

    // An estimate whose client is missing is listed too, with the client's cell empty.
    QString strDove = QStringLiteral(" WHERE True");
    // The condition starts from "WHERE True" so that each filter can append its own AND whatever
    // the others do. With identity 12 and code "1" two conditions are added; with an empty
    // identity and code "0", neither is.
    if (StrToInt(m_strIDCliente) > 0) strDove += QStringLiteral(" AND PREVENTIVI.IDCL =") + SqlId(m_strIDCliente);
    if (m_strFiltroConfermati == QLatin1String("1"))
        strDove += QStringLiteral(" AND (PREVENTIVI.CONF = True)");
    else if (m_strFiltroConfermati == QLatin1String("2"))
        strDove += QStringLiteral(" AND (PREVENTIVI.CONF = False)");
    // The first day of the month or year is in, and both ends of a range.
    const QString strData = CriterioFiltroData(QStringLiteral("PREVENTIVI.DATA"));
    if (!strData.isEmpty()) strDove += QStringLiteral(" AND ") + strData;
    // The text filters are searched by the statement too, so that a capped read ends at the cap.
    for (const QString& c : {CondizioneTesto(m_strFiltroCliente, QStringLiteral("CLIENTI.NOME")),
                             CondizioneTesto(m_strFiltroNome, QStringLiteral("PREVENTIVI.NOME"))})
        if (!c.isEmpty()) strDove += QStringLiteral(" AND ") + c;
    // The last argument tells whether a filter was added, by comparing with the starting text: the
    // two literals must stay identical, or an unfiltered read would pass for a filtered one.
    const QString sql = LetturaLimitata(
        QStringLiteral("SELECT PREVENTIVI.ID, CLIENTI.NOME, DATA, PREVENTIVI.COD , IMPONIBILE, SCONTOU, IVA, TOTALE, "
                       "PREVENTIVI.NOME, CONF FROM PREVENTIVI LEFT JOIN CLIENTI ON PREVENTIVI.IDCL = CLIENTI.ID") +
            strDove,
        QStringLiteral("PREVENTIVI"), QStringLiteral("PREVENTIVI.DATA"), QStringLiteral("PREVENTIVI.ID"),
        strDove != QLatin1String(" WHERE True"));

    // The name is also compared in memory, without regard to case and anywhere in the text: "casa"
    // keeps "Nuova Casa". This is what filters when the opener gave a name and no identity. An
    // estimate without a client has an empty name and is left out while this filter is on.
    const QString cliente =
        !m_strCliente.isEmpty() && m_strCliente != NO_FILTRO ? m_strCliente.toUpper() : QString();

    int n = 0;
    {
        // The inner block ends the life of lettura before the question about the filters can be
        // asked.
        LetturaLista lettura(theApp.m_pDB);
        l->setUpdatesEnabled(false);
        // The mode depends on whether the callback can reject records by the client's name;
        // without that name the statement alone decides which records qualify.
        n = LeggiLimitata(sql, cliente.isEmpty() ? AlLimite::Conta : AlLimite::Filtra,
                          [&](CDaoRecordset& rs) {
                              // Both joined tables have a NOME field, so each is read with its
                              // table's name in front.
                              const QString strCliente = DbField(rs, QStringLiteral("CLIENTI.NOME"));
                              const QString nomeCliente = strCliente.toUpper();
                              if (!cliente.isEmpty() && !nomeCliente.contains(cliente)) return true;
                              const QString nome = DbField(rs, QStringLiteral("PREVENTIVI.NOME"));
                              // Stands after the name test, so that a record rejected by name is
                              // never put to the limit check.
                              if (RigaOltreLimite()) return true;
                              const int r = m_nRighe;
                              l->AddItem(r, ColId, DbField(rs, QStringLiteral("PREVENTIVI.ID"), 0));
                              l->SetItemText(r, ColCliente, strCliente);
                              l->SetItemText(r, ColNome, nome);
                              CampiInRiga(rs, r, kCampi);
                              // Confirmed estimates stand out in dark blue.
                              if (VariantToBool(rs.GetFieldValue(QStringLiteral("CONF"))))
                                  l->SetRowTextColor(DARKBLUE, r);
                              // Counted only once the row is complete; until then r and m_nRighe
                              // are the same index.
                              ++m_nRighe;
                              return true;
                          });
        l->setUpdatesEnabled(true);
    }
    // A negative result leaves before the question below, so the user is not invited to drop the
    // filters over a read that did not succeed.
    if (n < 0) return 0;
    ChiediEliminaFiltri(QStringLiteral("Nessun Preventivo che soddisfi i filtri \n\n Eliminare i filtri?"), FiltroAttivo());
    return 1;
}

void DlgArchivioPreventivi::AggiornaTotali()
{
    // Pairs each summed column with the member that DoDataExchange shows in the footer. The
    // discount column has no total.
    ScriviPiede(&m_strNumeroPreventivi,
                {{ColImponibile, &m_strTotImponibile}, {ColIva, &m_strTotIva}, {ColTotale, &m_strTotPreventivi}});
}

// ---- Editor ----

std::unique_ptr<EditorBase> DlgArchivioPreventivi::CreaEditor()
{
    // The caller owns the editor. This dialog is given as its parent, so the editor has to be
    // destroyed before the dialog is.
    return std::make_unique<DlgPreventivo>(this);
}

QString DlgArchivioPreventivi::NomeRiga(int nItem) const
{
    // The row goes by its client and not by the estimate's own name; the text is empty when the
    // client is missing.
    return Lista()->GetItemText(nItem, ColCliente);
}

QString DlgArchivioPreventivi::TitoloEditor(Comando comando, int nItem) const
{
    // Returns before nItem is used, so a new estimate needs no valid row.
    if (comando == Comando::Nuovo) return QStringLiteral("Nuovo");
    const QS_ListCtrl* l = Lista();
    return TitoloDocumento(comando == Comando::Duplica ? QStringLiteral("Duplica") : QStringLiteral("Modifica"),
                           l->GetItemText(nItem, ColNumero), l->GetItemText(nItem, ColData),
                           l->GetItemText(nItem, ColCliente));
}

void DlgArchivioPreventivi::RigaDaEditor(int nItem, EditorBase& editor, bool bConId)
{
    // The identity cell is written only on request; otherwise the row keeps the key it has.
    if (bConId) Lista()->SetItemText(nItem, ColId, editor.Campo(QStringLiteral("ID")));
    // These are the editor's field names, not those of the query: the number is "COD" here and
    // "PREVENTIVI.COD" in kCampi. Client and name are listed too, which the fill writes
    // separately.
    const CampoColonna campi[] = {
        {ColCliente, "CLIENTE"},       {ColNome, "NOME"},      {ColData, "DATA"}, {ColNumero, "COD"},
        {ColImponibile, "IMPONIBILE"}, {ColSconto, "SCONTOU"}, {ColIva, "IVA"},   {ColTotale, "TOTALE"}};
    CampiDaEditor(nItem, editor, campi);
    UpdateData(TRUE);
}

QString DlgArchivioPreventivi::RifiutoElimina(const QString& strID)
{
    // The confirmation is checked first, so a confirmed estimate tied to a site gets this message;
    // once the confirmation is removed, the site check below still refuses it. An empty text means
    // no objection.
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
    // The details come from the current row and not from strID, so the row being deleted must be
    // the current one.
    const int r = RigaCorrente();
    // A single arg call with all four texts replaces the markers in one pass, so a "%1" inside a
    // client's name stays as typed. The amount shown is the taxable one, not the total.
    return QStringLiteral("Sei sicuro di voler cancellare il Preventivo:\n\n %1 (%2 Euro) del %3 a %4 ")
        .arg(l->GetItemText(r, ColNumero), l->GetItemText(r, ColImponibile), l->GetItemText(r, ColData), strNome);
}

QString DlgArchivioPreventivi::SqlElimina(const QString& strID)
{
    return QStringLiteral("DELETE FROM PREVENTIVI WHERE ID = ") + SqlId(strID);
}

// The lines refer to the estimate through IDPREV; left behind, they would point to an identity
// that no longer exists.
int DlgArchivioPreventivi::EseguiElimina(const QString& strID)
{
    // The estimate and its lines go together, or neither.
    return EseguiInTransazione(
        {SqlElimina(strID), QStringLiteral("DELETE FROM PREVENTIVIEL ") + QStringLiteral("WHERE IDPREV = ") + SqlId(strID)});
}
