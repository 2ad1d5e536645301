/*
 * Lists the purchase delivery notes with filters for supplier, site, invoiced state, date, article
 * and number, and keeps the footer totals in step. The combo handlers copy the choice into the
 * members and call Rinnova, which reads everything again through RiempiLista, saves the filters
 * and updates the totals. CaricaLista first tries to narrow the rows already listed when a single
 * text filter has changed; for this it compares the filters with m_strArticoloListato and
 * m_strNumeroListato, which must describe what the list holds. Deleting a note removes its lines
 * and header and updates the stock in one transaction.
 */
#include "DlgArchivioDdtAcquisti.h"

#include "DlgDdtAcquisto.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "CellaRipetuta.h"
#include "forms/ComboCodici.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

// Empty and "0" both mean that no supplier or site is chosen.
bool Identita(const QString& s)
{
    return StrToInt(s) > 0;
}

} // namespace

DlgArchivioDdtAcquisti::DlgArchivioDdtAcquisti(QWidget* pParent) : ArchivioDocumenti(pParent)
{
    m_strHelpTopic = QStringLiteral("HIDD_DLG_DDTACQUISTI.htm");
    // A new note and a copy both go after the last row.
    m_postoNuovo = m_postoCopia = PostoRiga::Coda;
    SetWindowText(QStringLiteral("Archivio DDT Acquisti"));
    CreaIntestazione();
    CreaBottoni();

    auto* gruppo = new QGroupBox(QStringLiteral("Filtri"));
    RootLayout()->addWidget(gruppo);
    auto* gf = new QGridLayout(gruppo);
    gf->addWidget(new QLabel(QStringLiteral("Fornitore:")), 0, 0);
    m_cbFornitore = Place(gf, 0, 1, new QS_ComboBox, IDC_FORNITORE);
    gf->addWidget(new QLabel(QStringLiteral("Cantiere:")), 0, 2);
    m_cbCantiere = Place(gf, 0, 3, new QS_ComboBox, IDC_CANTIERE);
    for (QS_ComboBox* c : {m_cbFornitore, m_cbCantiere})
        c->setMinimumWidth(300);
    gf->addWidget(new QLabel(QStringLiteral("Tipo:")), 1, 0);
    m_cbFatturati = Place(gf, 1, 1, new QS_ComboBox, IDC_FATTURATI);
    gf->addWidget(new QLabel(QStringLiteral("Data:")), 1, 2);
    auto* date = new QHBoxLayout;
    gf->addLayout(date, 1, 3);
    CreaComboData(date, 150);
    CreaDateFiltro(date);
    date->addStretch();
    gf->addWidget(new QLabel(QStringLiteral("Nome articollo:")), 2, 0);
    Place(gf, 2, 1, new QS_Edit, IDC_FILTRO_ARTICOLO);
    gf->addWidget(new QLabel(QStringLiteral("Nr. DDT:")), 2, 2);
    Place(gf, 2, 3, new QS_Edit, IDC_FILTRO_NUMERO)->setMaximumWidth(160);
    gf->setColumnStretch(1, 1);
    gf->setColumnStretch(3, 1);

    Place(RootLayout(), CreaLista(), IDC_LISTA, QString(), 1);

    QHBoxLayout* piede = NewRow();
    LarghezzaConteggio(Place(piede, new QS_Edit, IDC_NUMERO));
    piede->addStretch();
    // All the pairs have the same type, int and const char*, as a braced list in a range-for
    // requires.
    for (auto [id, etichetta] : {std::pair{int(IDC_TOT_IMPONIBILE), "Tot. Imponibile:"}, std::pair{int(IDC_TOT_IVA), "Tot. IVA:"},
                                 std::pair{int(IDC_TOTALE), "Totale:"}}) {
        piede->addWidget(new QLabel(QString::fromUtf8(etichetta)));
        auto* e = Place(piede, new QS_Edit, id);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(120);
    }
    // These boxes show figures taken from the list by AggiornaTotali, so the user cannot type in
    // them.
    ImpostaSolaLettura({IDC_NUMERO, IDC_TOT_IMPONIBILE, IDC_TOT_IVA, IDC_TOTALE});
    CreaFondo();

    // The buttons are created before the filters, but the keyboard reaches them after the filters
    // and the list.
    SetTabOrder({IDC_FORNITORE, IDC_CANTIERE, IDC_FATTURATI, IDC_DATA, IDC_DAL, IDC_AL, IDC_FILTRO_ARTICOLO,
                 IDC_FILTRO_NUMERO, IDC_LISTA, IDC_NUOVO, IDC_DUPLICA, IDC_MODIFICA, IDC_ELIMINA, ID_HELP, IDCANCEL});

    MapCommand(IDC_FORNITORE, CBN_SELCHANGE, [this] { OnCbnSelchangeFornitore(); });
    MapCommand(IDC_CANTIERE, CBN_SELCHANGE, [this] { OnCbnSelchangeCantiere(); });
    MapCommand(IDC_FATTURATI, CBN_SELCHANGE, [this] { OnCbnSelchangeFatturati(); });
    // The article filter gets a delay of 1000 against 10 for the number: narrowing by article
    // makes a database lookup for a listed row, while narrowing by number compares cells already
    // in the list.
    MapCommand(IDC_FILTRO_ARTICOLO, EN_CHANGE, [this] { AvviaTimerFiltro(kTimerArticolo, 1000); });
    MapCommand(IDC_FILTRO_NUMERO, EN_CHANGE, [this] { AvviaTimerFiltro(kTimerNumero, 10); });
    ImpostaTimerFiltri({kTimerArticolo, kTimerNumero});
    resize(1250, 760);
}

DlgArchivioDdtAcquisti::~DlgArchivioDdtAcquisti() = default;

BOOL DlgArchivioDdtAcquisti::OnInitDialog()
{
    ArchivioBase::OnInitDialog();
    // The guard lives until the method returns, so it spans the filling of the combos and the
    // controls below.
    ScritturaControlli guard(*this);
    m_strTitolo = QStringLiteral("Archivio DDT Acquisti");
    ImpostaTitolo();
    ImpostaBottoniDocumenti();

    // The order must match the Col constants and the first thirteen fields of the SELECT in
    // RiempiLista, where field c is written into column c. Columns of width 0 still hold values
    // the code reads, such as the note's identity and the link to its invoice.
    ImpostaColonne({{"Codice", LVCFMT_LEFT, 0},
                    {"Fornitore", LVCFMT_LEFT, 375},
                    {"Data", LVCFMT_CENTER, 100},
                    {"Numero", LVCFMT_RIGHT, 100},
                    {"Fattura", LVCFMT_RIGHT, 100},
                    {"Imponibile", LVCFMT_RIGHT, 100, 2},
                    {"Sconto", LVCFMT_RIGHT, 50, -1},
                    {"IVA", LVCFMT_RIGHT, 80, 2},
                    {"Totale", LVCFMT_RIGHT, 100, 2},
                    {"NOTE", LVCFMT_RIGHT, 0},
                    {"SPESE", LVCFMT_RIGHT, 0, 2},
                    {"IDFOR", LVCFMT_RIGHT, 0},
                    {"IDFATTURA", LVCFMT_RIGHT, 0}});

    CaricaFornitori();
    CaricaCantieri();
    // Each pair is the text shown, then the code. CodiceCombo hands the code back, and RiempiLista
    // compares it with "1" and "2".
    ImpostaComboCodici(m_cbFatturati, {{"  *** NO FILTRO ***", "0"}, {"DDT Fatturati", "1"}, {"DDT NON Fatturati", "2"}});
    // These defaults remain in force when a preset site skips CaricaFiltri.
    m_strFiltroFatturati = m_strFiltroData = QStringLiteral("0");
    // Saved filters for supplier, article, number or date could hide notes of the preset site, so
    // none of them is read when the opener gave one.
    if (m_strIDCantiere.isEmpty()) CaricaFiltri();
    ScriviControlli();
    AbilitaDate();
    // No fill is called in this method; it starts kTimerPrimo instead, and a return of 0 means the
    // timer could not be started.
    if (SetTimer(kTimerPrimo, 10) == 0) AfxMessageBox(QStringLiteral("Errore nel settare il timer"));
    ImpostaFontLista();
    ImpostaTooltip(this, {{IDCANCEL, QStringLiteral("Esce senza salvare. \n(Esc)")},
                          {ID_HELP, QStringLiteral("Apre la guida all’applicazione.\n(F1)")},
                          {IDC_NUMERO, QStringLiteral("Numero di DDT Acquisto nella lista soprastante")},
                          {IDC_TOT_IMPONIBILE, QStringLiteral("Totale imponibile")},
                          {IDC_TOT_IVA, QStringLiteral("Totale IVA")},
                          {IDC_TOTALE, QStringLiteral("Totale dei DDT Acquisto")},
                          {IDC_FILTRO_ARTICOLO,
                           QStringLiteral("Nome articolo \nFiltra tutti i DDT in base al Nome Articolo. \nQuindi vedremo "
                                          "elencati solo i DDT acquisto al interno dei quali abbiamo acquistato un articolo "
                                          "che al interno del suo nome contiene le lettere presenti in questa casella.")},
                          {IDC_FILTRO_NUMERO,
                           QStringLiteral("Numero DDT \n Filtra tutti i DDT in base al Numero DDT \n Es.: 52 >> A/5264, 652, …")}});
    return TRUE;
}

void DlgArchivioDdtAcquisti::DoDataExchange(CDataExchange* pDX)
{
    ArchivioBase::DoDataExchange(pDX);
    ScambiaFiltroData(pDX);
    DDX_Text(pDX, IDC_FILTRO_ARTICOLO, m_strFiltroArticolo);
    DDX_Text(pDX, IDC_FILTRO_NUMERO, m_strFiltroNumero);
    DDX_Text(pDX, IDC_NUMERO, m_strNumeroDdt);
    DDX_Text(pDX, IDC_TOT_IMPONIBILE, m_strTotImponibile);
    DDX_Text(pDX, IDC_TOT_IVA, m_strTotIva);
    DDX_Text(pDX, IDC_TOTALE, m_strTotDdt);
    DDX_Text(pDX, IDC_FONDO, m_strFondo);
    if (pDX->m_bSaveAndValidate) {
        // Just the names are taken here. The identities change in the combo handlers, so an
        // exchange caused by another control leaves the supplier and site filters alone.
        m_strFornitore = m_cbFornitore->currentText();
        m_strCantiere = m_cbCantiere->currentText();
        m_strFiltroFatturati = CodiceCombo(m_cbFatturati);
    } else {
        // An identity that is empty or not positive selects the entry with code "0".
        SelezionaCodice(m_cbFornitore, Identita(m_strIDFornitore) ? m_strIDFornitore : QStringLiteral("0"));
        SelezionaCodice(m_cbCantiere, Identita(m_strIDCantiere) ? m_strIDCantiere : QStringLiteral("0"));
        SelezionaCodice(m_cbFatturati, m_strFiltroFatturati.isEmpty() ? QStringLiteral("0") : m_strFiltroFatturati);
    }
}

// ---- Filters ----

void DlgArchivioDdtAcquisti::CaricaFornitori()
{
    // The inner join leaves out suppliers without a delivery note, and DISTINCTROW lists a
    // supplier with many notes once. The aliases must match the field names passed as the last two
    // arguments.
    RiempiComboCodiciInBlocco(m_cbFornitore,
                              QStringLiteral("SELECT DISTINCTROW FORNITORI.ID AS FID, FORNITORI.NOME AS FNOME ") +
                                  QStringLiteral("FROM FORNITORI INNER JOIN DDTACQ ON FORNITORI.ID = DDTACQ.IDFOR "),
                              QStringLiteral("FNOME"), QStringLiteral("FID"));
}

void DlgArchivioDdtAcquisti::CaricaCantieri()
{
    // Thousands of sites: the items go in whole, in one insertion.
    RiempiComboCodiciInBlocco(m_cbCantiere,
                              // Each site once, found through the lines' site index rather than by
                              // going through every purchase line.
                              QStringLiteral("SELECT CANTIERI.ID AS CID, CANTIERI.NOME AS CNOME FROM CANTIERI ") +
                                  QStringLiteral("WHERE EXISTS (SELECT DDTACQEL.ID FROM DDTACQEL WHERE "
                                                 "DDTACQEL.IDCANTIERE = CANTIERI.ID)"),
                              QStringLiteral("CNOME"), QStringLiteral("CID"));
}

void DlgArchivioDdtAcquisti::CaricaFiltri()
{
    // The column numbers must agree with SalvaFiltri: 1 is the article, 2 the number, 3 the
    // supplier, 4 the site, 5 the invoiced state, and 6 to 8 the date filter.
    LeggiUltimo(QStringLiteral("FIL_DDTA1, FIL_DDTA2, FIL_DDTA3, FIL_DDTA4, FIL_DDTA5, FIL_DDTA6, FIL_DDTA7, FIL_DDTA8"),
                [this](CDaoRecordset& rs) {
                    m_strIDCantiere = DbField(rs, QStringLiteral("FIL_DDTA4"));
                    // No saved site: the members stay empty (no filter), the box shows "*** NO FILTRO ***".
                    m_strCantiere = m_strIDCantiere.isEmpty() ? QString() : theApp.DBGetCantiereNome(m_strIDCantiere);
                    // Unlike the supplier, the saved article and number replace what the members
                    // held; an opener's article survives because a preset site keeps this method
                    // from being called.
                    m_strFiltroArticolo = DbField(rs, QStringLiteral("FIL_DDTA1"));
                    m_strFiltroNumero = DbField(rs, QStringLiteral("FIL_DDTA2"));
                    // A supplier preset by the opener wins over the saved one.
                    if (m_strIDFornitore.isEmpty()) {
                        m_strIDFornitore = DbField(rs, QStringLiteral("FIL_DDTA3"));
                        m_strFornitore =
                            m_strIDFornitore.isEmpty() ? QString() : theApp.DBGetFornitoreNome(m_strIDFornitore);
                    }
                    m_strFiltroFatturati = DbField(rs, QStringLiteral("FIL_DDTA5"));
                    LeggiFiltroData(rs, "FIL_DDTA6", "FIL_DDTA7", "FIL_DDTA8");
                });
}

int DlgArchivioDdtAcquisti::SalvaFiltri()
{
    // Supplier and site are saved by identity alone; CaricaFiltri looks their names up again, so a
    // renamed supplier appears under its current name.
    return SalvaUltimo({{QStringLiteral("FIL_DDTA1"), PrepareStrToDb(m_strFiltroArticolo, 0)},
                        {QStringLiteral("FIL_DDTA2"), PrepareStrToDb(m_strFiltroNumero, 0)},
                        {QStringLiteral("FIL_DDTA3"), PrepareStrToDb(m_strIDFornitore, 0)},
                        {QStringLiteral("FIL_DDTA4"), PrepareStrToDb(m_strIDCantiere, 0)},
                        {QStringLiteral("FIL_DDTA5"), PrepareStrToDb(m_strFiltroFatturati, 0)}},
                       "FIL_DDTA6", "FIL_DDTA7", "FIL_DDTA8");
}

void DlgArchivioDdtAcquisti::Rinnova()
{
    // A full read, not CaricaLista: a new supplier, site or state can bring in notes that are not
    // listed, and narrowing can do no more than take rows away. The totals come last because they
    // are made from the new rows.
    RiempiLista();
    SalvaFiltri();
    AggiornaTotali();
}

void DlgArchivioDdtAcquisti::OnCbnSelchangeFornitore()
{
    UpdateData(TRUE);
    m_strIDFornitore = CodiceCombo(m_cbFornitore);
    // An empty identity is saved as no filter, and CaricaFiltri then skips the name lookup for it.
    if (m_strIDFornitore == QLatin1String("0")) m_strIDFornitore.clear();
    Rinnova();
}

void DlgArchivioDdtAcquisti::OnCbnSelchangeCantiere()
{
    // The exchange has to come first: it brings the site's name and the other filters up to date
    // before Rinnova uses and saves them.
    UpdateData(TRUE);
    m_strIDCantiere = CodiceCombo(m_cbCantiere);
    if (m_strIDCantiere == QLatin1String("0")) m_strIDCantiere.clear();
    Rinnova();
}

void DlgArchivioDdtAcquisti::OnCbnSelchangeFatturati()
{
    // The old code is kept for comparison because UpdateData overwrites the member; picking the
    // same entry again causes no new read.
    const QString prima = m_strFiltroFatturati;
    UpdateData(TRUE);
    if (m_strFiltroFatturati != prima) Rinnova();
}

// ---- Fill ----

void DlgArchivioDdtAcquisti::CaricaLista()
{
    // Narrowing is tried when exactly one of the two texts differs from the one the list was
    // filled with. If both changed, or neither did, the method goes straight to a full read, so
    // calling it with unchanged filters reloads the list.
    const bool bArticolo = m_strFiltroArticolo != m_strArticoloListato;
    const bool bNumero = m_strFiltroNumero != m_strNumeroListato;
    bool bRistretta = false;
    if (bArticolo && !bNumero) {
        const QString testo = m_strFiltroArticolo;
        // RestringiLista receives the old text, the new text and the test a row must pass to stay;
        // when it returns false, the full read at the end takes over.
        bRistretta = RestringiLista(m_strArticoloListato, testo, [&](int r) {
            const QString id = Lista()->GetItemText(r, ColId);
            // A row whose identity cell is not made of digits fails the test without a database
            // lookup.
            return IsDigits(id) && theApp.DBFindDDTAcqEl(id, testo) != 0;
        });
    } else if (bNumero && !bArticolo) {
        // Both sides are put in upper case, as in RiempiLista, so narrowing and a full read agree:
        // "a/52" keeps "A/5264".
        const QString testo = m_strFiltroNumero.toUpper();
        bRistretta = RestringiLista(m_strNumeroListato, m_strFiltroNumero,
                                    [&](int r) { return Lista()->GetItemText(r, ColNumero).toUpper().contains(testo); });
    }
    if (bRistretta) {
        // The narrowed list now answers to the new texts, and the next comparison must start from
        // them.
        m_strArticoloListato = m_strFiltroArticolo;
        m_strNumeroListato = m_strFiltroNumero;
        return;
    }
    RiempiLista();
}

int DlgArchivioDdtAcquisti::RiempiLista()
{
    QS_ListCtrl* l = Lista();
    l->DeleteAllItems();
    m_nRighe = 0;
    m_nRigheEscluse = 0;
    // Recorded at every full read, whoever asked for it, so that CaricaLista later compares with
    // the filters really applied.
    m_strArticoloListato = m_strFiltroArticolo;
    m_strNumeroListato = m_strFiltroNumero;
    // UpdateData copies the combo's text as the name, and with no filter chosen that text is the
    // no-filter label; it is cleared so that it does not pass for a real name.
    if (m_strCantiere.trimmed() == m_strNoFiltro.trimmed()) m_strCantiere.clear();
    if (m_strFornitore.trimmed() == m_strNoFiltro.trimmed()) m_strFornitore.clear();

    // The invoice's number comes with the note; a link to an invoice that no longer exists
    // shows no number.
    QString sql = QStringLiteral("SELECT DDTACQ.ID, DDTACQ.NFORNITORE, DDTACQ.DATA, DDTACQ.COD, DDTACQ.CODEFATTURA, "
                                 "DDTACQ.IMPONIBILE, DDTACQ.SCONTOU, DDTACQ.IVA, DDTACQ.TOTALE, DDTACQ.NOTE, DDTACQ.SPESE, "
                                 "DDTACQ.IDFOR, DDTACQ.IDFATTURA, "
                                 "FATTUREACQ.ID AS FID, FATTUREACQ.COD AS FCOD ") +
                  QStringLiteral("FROM DDTACQ LEFT JOIN FATTUREACQ ON DDTACQ.IDFATTURA = FATTUREACQ.ID");
    // The conditions are gathered separately and joined with AND, so no filter needs to know
    // whether another came before it. State "2" alone gives " WHERE (DDTACQ.IDFATTURA = 0)", and
    // no filter at all gives no WHERE.
    QStringList cond;
    // A note is listed once however many of its lines went to the site.
    if (Identita(m_strIDCantiere))
        cond << QStringLiteral("DDTACQ.ID IN (SELECT IDDDT FROM DDTACQEL WHERE IDCANTIERE=") + SqlId(m_strIDCantiere) +
                    QStringLiteral(")");
    if (Identita(m_strIDFornitore)) cond << QStringLiteral("DDTACQ.IDFOR=") + SqlId(m_strIDFornitore);
    // The notes with a line of that article, in the one statement rather than one lookup per note.
    if (!m_strFiltroArticolo.isEmpty())
        cond << QStringLiteral("DDTACQ.ID IN (SELECT IDDDT FROM DDTACQEL WHERE NOMEART Like ") +
                    PrepareStrToDb(QLatin1Char('*') + m_strFiltroArticolo + QLatin1Char('*'), 0) + QStringLiteral(")");
    // Any other code, "0" included, adds no condition. A null IDFATTURA satisfies neither
    // comparison.
    if (m_strFiltroFatturati == QLatin1String("1"))
        cond << QStringLiteral("(DDTACQ.IDFATTURA > 0)");
    else if (m_strFiltroFatturati == QLatin1String("2"))
        cond << QStringLiteral("(DDTACQ.IDFATTURA = 0)");
    // The first day of the month or year is in, and both ends of a range.
    const QString strData = CriterioFiltroData(QStringLiteral("DDTACQ.DATA"));
    if (!strData.isEmpty()) cond << strData;
    if (!cond.isEmpty()) sql += QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "));
    // The last argument is true exactly when a WHERE has already been added to the statement.
    sql = LetturaLimitata(sql, QStringLiteral("DDTACQ"), QStringLiteral("DDTACQ.DATA"), QStringLiteral("DDTACQ.ID"),
                          !cond.isEmpty());

    // The number is not part of the SQL: it is tested on each record as it is read, which is why
    // LeggiLimitata gets Filtra instead of Conta when this text is not empty.
    const QString fNumero = m_strFiltroNumero.toUpper();
    // Discount and expenses each have their own kept cell, made new for every fill.
    CellaRipetuta sconto(ColSconto), spese(ColSpese);
    QStringList orfani;
    int n = 0;
    {
        // The block bounds the life of lettura, so it is destroyed before the updates for the
        // orphaned notes run.
        LetturaLista lettura(theApp.m_pDB);
        // Repainting is off while rows are added and is turned on again after the read.
        l->setUpdatesEnabled(false);
        n = LeggiLimitata(sql, fNumero.isEmpty() ? AlLimite::Conta : AlLimite::Filtra,
                          [&](CDaoRecordset& rs) {
                              // Fields are read by position, so a change to the SELECT must be
                              // followed here: 0 is the identity, 3 the number, 13 and 14 the
                              // identity and number of the joined invoice.
                              const QString id = VariantToStr(rs.GetFieldValue(0), 0);
                              const QString cod = VariantToStr(rs.GetFieldValue(3), 2);
                              // This test precedes RigaOltreLimite, so a note with another number
                              // is passed over before the limit is considered.
                              if (!fNumero.isEmpty() && !cod.toUpper().contains(fNumero)) return true;
                              if (RigaOltreLimite()) return true;
                              QStringList celle;
                              celle.reserve(ColIdFattura + 1);
                              celle << id;
                              // Up to ColIdFattura the column index is also the field index; the
                              // two joined fields after it have no column of their own.
                              for (int c = 1; c <= ColIdFattura; ++c) {
                                  if (c == ColNumero)
                                      celle << cod;
                                  else if (c == ColSconto)
                                      celle << sconto.Testo(rs.GetFieldValue(c));
                                  else if (c == ColSpese)
                                      celle << spese.Testo(rs.GetFieldValue(c));
                                  else
                                      celle << VariantToStr(rs.GetFieldValue(c), 2);
                              }
                              const QString fattura = celle[ColIdFattura].trimmed();
                              if (!fattura.isEmpty() && fattura != QLatin1String("0")) {
                                  // The left join gives null here when the linked invoice does not
                                  // exist. With IDFATTURA 7 and no invoice 7, both cells become
                                  // "0" and the note joins orfani; if invoice 7 exists, its
                                  // current number replaces the one stored in the note.
                                  const QString fid = VariantToStr(rs.GetFieldValue(13), 0);
                                  if (fid.isEmpty()) {
                                      // The invoice is gone: the note is free again.
                                      celle[ColFattura] = QStringLiteral("0");
                                      celle[ColIdFattura] = QStringLiteral("0");
                                      // Just noted here; the database is written after the read
                                      // has ended.
                                      orfani << id;
                                  } else {
                                      celle[ColFattura] = VariantToStr(rs.GetFieldValue(14), 2);
                                  }
                              }
                              const int r = l->InsertItemTexts(m_nRighe, celle);
                              // Tieni reads back the cell just written, so it has to follow the
                              // insertion and come before the next call to Testo. It does nothing
                              // if the row index is negative.
                              sconto.Tieni(l, r);
                              spese.Tieni(l, r);
                              ++m_nRighe;
                              return true;
                          });
        l->setUpdatesEnabled(true);
    }
    // Brings the stored link in line with the "0" already shown in the row, so the next read finds
    // these notes without an invoice.
    for (const QString& id : orfani)
        theApp.DBUpdateDDTAcqIdFattura(id, QStringLiteral("0"));
    // A negative count means the read failed and gives 0; an empty list still counts as success
    // and gives 1.
    return n < 0 ? 0 : 1;
}

void DlgArchivioDdtAcquisti::AggiornaTotali()
{
    // The footer is worked out from the list's columns, so it has to be called again after the
    // rows change.
    ScriviPiede(&m_strNumeroDdt, {{ColImponibile, &m_strTotImponibile}, {ColIva, &m_strTotIva}, {ColTotale, &m_strTotDdt}});
}

// ---- Editor ----

std::unique_ptr<EditorBase> DlgArchivioDdtAcquisti::CreaEditor()
{
    return std::make_unique<DlgDdtAcquisto>(this);
}

QString DlgArchivioDdtAcquisti::NomeRiga(int nItem) const
{
    return Lista()->GetItemText(nItem, ColFornitore);
}

void DlgArchivioDdtAcquisti::EditorDaRiga(int nItem, EditorBase& editor, bool bDuplica)
{
    ArchivioBase::EditorDaRiga(nItem, editor, bDuplica);
    // The cast holds because CreaEditor makes no other kind of editor. The article filter is
    // passed on when a note is opened for editing, not when it is duplicated.
    if (!bDuplica) static_cast<DlgDdtAcquisto&>(editor).m_strFiltroArticolo = m_strFiltroArticolo;
}

void DlgArchivioDdtAcquisti::RigaDaEditor(int nItem, EditorBase& editor, bool bConId)
{
    // The invoice number and its identity are not among the fields copied here, so those two cells
    // keep what they held.
    if (bConId) Lista()->SetItemText(nItem, ColId, editor.Campo(QStringLiteral("ID")));
    const CampoColonna campi[] = {{ColFornitore, "NFORNITORE"}, {ColData, "DATA"},
                                  {ColNumero, "COD"},           {ColImponibile, "IMPONIBILE"},
                                  {ColSconto, "SCONTOU"},       {ColIva, "IVA"},
                                  {ColTotale, "TOTALE"},        {ColNote, "NOTE"},
                                  {ColSpese, "SPESE"},          {ColIdFor, "IDFOR"}};
    CampiDaEditor(nItem, editor, campi);
    UpdateData(TRUE);
}

QString DlgArchivioDdtAcquisti::RifiutoElimina(const QString& strID)
{
    // A note a purchase invoice claims carries that invoice's amounts: the invoice releases it first.
    QString fid, fcod;
    // The inner join finds nothing when the linked invoice no longer exists, so a leftover link
    // does not block the deletion.
    DbReadFirst(theApp.m_pDB,
                QStringLiteral("SELECT FATTUREACQ.ID AS FID, FATTUREACQ.COD AS FCOD FROM DDTACQ INNER JOIN FATTUREACQ ON "
                               "DDTACQ.IDFATTURA = FATTUREACQ.ID WHERE DDTACQ.IDFATTURA > 0 AND DDTACQ.ID=") +
                    SqlId(strID),
                [&](CDaoRecordset& rs) {
                    fid = DbField(rs, QStringLiteral("FID"));
                    fcod = DbField(rs, QStringLiteral("FCOD"));
                });
    // An empty string means there is no objection to deleting; any other text is the reason for
    // refusing.
    if (fid.isEmpty()) return QString();
    return QStringLiteral("Attenzione impossibile cancellare un DDT compreso nella fattura acquisto N. %1.\n\nToglierlo "
                          "prima dalla fattura.")
        .arg(fcod);
}

QString DlgArchivioDdtAcquisti::TestoConfermaElimina(const QString& strID, const QString& strNome)
{
    // Both values go into one arg call, so a "%2" inside the name is not taken for a placeholder.
    return QStringLiteral("Sei sicuro di voler cancellare il DDT ACQUISTO:\n\n %1 %2").arg(strID, strNome);
}

QString DlgArchivioDdtAcquisti::SqlElimina(const QString& strID)
{
    // Covers the header row alone; EseguiElimina puts the deletion of the lines before it.
    return QStringLiteral("DELETE FROM DDTACQ WHERE ID = ") + SqlId(strID);
}

int DlgArchivioDdtAcquisti::EseguiElimina(const QString& strID)
{
    // Lines, header and the stock of every site stand or fall together.
    try {
        CDaoTransaction t(theApp.m_pDB);
        // Only the stock rows the note's lines load change.
        QList<QStringList> coppie;
        // The pairs have to be read before the deletes, which remove the very lines they are found
        // through.
        if (!theApp.DBGetMagazzinoCoppieDdtAcquisto(strID, coppie)) {
            t.Rollback();
            return -1;
        }
        // Lines go before the header, so no line is left pointing at a deleted note even between
        // the two statements.
        for (const QString& sql : {QStringLiteral("DELETE FROM DDTACQEL WHERE IDDDT = ") + SqlId(strID), SqlElimina(strID)}) {
            CDaoQueryDef qd(theApp.m_pDB);
            qd.Create(QString(), sql);
            // With dbFailOnError a failing statement throws, which skips the commit and ends in
            // the catch below.
            qd.Execute(dbFailOnError);
            qd.Close();
        }
        // Runs after the deletes and inside the same transaction, so the stock is worked out
        // without the removed lines. Success is 0 here, while the call that gathered the pairs
        // returns true for it.
        if (theApp.DBUpdateMagazzinoCarichiCoppie(coppie) != 0) {
            t.Rollback();
            return -1;
        }
        t.Commit();
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
        // Every failure gives -1, but a message is shown here just for database exceptions; the
        // two rollbacks above return without one.
        return -1;
    }
    return 0;
}
