/*
 * Edits a credit note against a sales invoice: the clerk picks a client, one of that client's
 * invoices, and the invoice lines to give back with their quantities. Opening fills the grid from
 * a stored note (CaricaRighe, CaricaTestata) or from the lines still open on an invoice
 * (CaricaRigheFattura), and RigaDaFattura writes the cells in both cases. Client, invoice and cell
 * changes go through their own handlers, which finish by recomputing the totals. ControllaValori
 * checks the note before it is saved, and the Sql methods give the statements. Much of the code
 * leans on three members: m_strIDFattura, m_bImportoSuddiviso (which line kinds count) and
 * m_strIDCarica (the stored note, left out of what is already credited).
 */
#include "DlgNotaAccredito.h"

#include "documents/SalvataggioDocumento.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_EditNum.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Stampa.h"
#include "app/ConteggiDocumento.h"
#include "app/DbUtil.h"
#include "app/Incassi.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "app/Quantita.h"
#include "clients_suppliers/DlgArchivioFornitori.h"
#include "platform/shell/Citazione.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSet>
#include <QLabel>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

// Settings that make the shared document editor a credit note, with its head in NOTEACCR and its
// lines in NOTEACCREL. The order of the columns is a contract: the rest of the code reaches cells
// through constants such as ColIdElFatt and ColQta, so an entry added or moved here must keep
// those positions true.
VarianteDocumento VarianteNota()
{
    VarianteDocumento v;
    v.strClasse = QStringLiteral("DlgNotaAccredito");
    v.totali.regola = kTotaliNotaAccredito;
    v.strDidascalia = QStringLiteral("NotaAccredito - ");
    v.strHelp = QStringLiteral("HIDD_DLG_FATTURAACQUISTO.htm");
    v.strTabella = QStringLiteral("NOTEACCR");
    v.bTastiEstesi = false;
    // Columns in the shared editor's places; the hidden ones carry the invoice line.
    v.colonne = {{"ID EL", 0, LVCFMT_LEFT, 0, true},
                 {"", 0, LVCFMT_LEFT, 0, true},
                 {"Codice", 0, LVCFMT_LEFT, 0, true},
                 {"Nome", 380, LVCFMT_LEFT, 0, false},
                 {"U.M.", 80, LVCFMT_CENTER, 0, true},
                 {"Quantità", 100, LVCFMT_LEFT, -1, false, TipoColonna::Quantita},
                 {"Prezzo", 80, LVCFMT_RIGHT, 2, true},
                 {"Sc %", 40, LVCFMT_CENTER, 0, true},
                 {"Importo", 80, LVCFMT_RIGHT, 2, true},
                 {"IVA", 50, LVCFMT_CENTER, -1, true},
                 {"ID EL FATT", 0, LVCFMT_RIGHT, 0, true},
                 {"Totale", 0, LVCFMT_RIGHT, 2, true},
                 {"IDARTSER", 0, LVCFMT_RIGHT, 0, true},
                 {"", 0, LVCFMT_RIGHT, 0, true},
                 {"TIPO", 0, LVCFMT_RIGHT, 0, true},
                 {"NOTE", 0, LVCFMT_LEFT, 0, false}};
    v.bNomeModificabile = false;
    v.bColoriRiga = false;
    v.bModificaRiga = false;
    v.bDoppioClick = false;
    v.strTabellaRighe = QStringLiteral("NOTEACCREL");
    return v;
}

// Reads a field as text, with a null column as an empty string. DbField gives the word NULL for
// it, which would otherwise land in the grid cells and in the id comparisons.
QString Testo(CDaoRecordset& rs, const char* campo)
{
    const QString s = DbField(rs, QString::fromLatin1(campo), 2);
    return s == QLatin1String("NULL") ? QString() : s;
}

QString CodiceArtSer(const QString& strTipo, const QString& strIDArtSer)
{
    // A line without its article or service (0 or none) has no code.
    if (StrToInt(strIDArtSer) <= 0) return QString();
    if (strTipo == QLatin1String("1")) return theApp.DBGetArticoloCod(strIDArtSer);
    if (strTipo == QLatin1String("2")) return theApp.DBGetServizioCod(strIDArtSer);
    return QString();
}

// The credited amount: quantity × (price − price × discount / 100).
QString Importo(double Q, double P, double SC)
{
    // With quantity 3, price 100 and discount 10 this is 3 × (100 − 10) = 270. Each line is
    // rounded to the cent here, so sums built from these texts add rounded amounts, both in the
    // grid and in AvviaPropostaSconto.
    return FormatPlain(Q * (P - P * SC / 100.0), 2);
}

} // namespace

DlgNotaAccredito::DlgNotaAccredito(QWidget* pParent) : EditorDocumento(VarianteNota(), pParent)
{
    // The note starts dated today and with its payment date unset.
    m_dtData = COleDateTime::GetCurrentTime();
    m_dtDataPagamento.SetStatus(COleDateTime::null);
    CreaModulo();
    MapMessage(WM_QS_LISTEDITBEGIN, [this](WPARAM w, LPARAM l) { return OnListEditBeginNota(w, l); });
    MapMessage(WM_QS_LISTEDITEND, [this](WPARAM w, LPARAM l) { return OnListEditEndNota(w, l); });
    MapMessage(WM_QS_PRINTPAGE, [this](WPARAM w, LPARAM l) { return OnPrintPage(w, l); });
    // The message comes from both date boxes, and wParam tells which one. Only the document date
    // can move the note to another year's numbering, and a date written by the program itself must
    // not trigger a new number.
    MapMessage(WM_QS_DATECHANGE, [this](WPARAM w, LPARAM) {
        if (int(w) != IDC_DOC_DATA) return LRESULT(0);
        if (IsInitialized() && !InScrittura()) NumeroDellAnnoNuovo();
        return LRESULT(0);
    });
    MapCommand(IDC_DOC_CLIENTE, CBN_SELCHANGE, [this] { OnCbnSelchangeClienteNota(); });
    MapCommand(IDC_FATTURA, CBN_SELCHANGE, [this] { OnCbnSelchangeFattura(); });
    MapClicked(IDC_FORNITORI, [this] { OnBnClickedFornitori(); });
    MapClicked(IDC_ELIMINA_RIGA, [this] { OnBnClickedEliminaRigaNota(); });
    MapClicked(IDC_DOC_EMAIL, [this] { OnBnClickedEmail(); });
    // ProponiSconto writes this same box, and its ScritturaControlli guard keeps that write out of
    // this branch. Without the InScrittura test the first automatic proposal would count as typed
    // and end all later ones.
    MapCommand(IDC_DOC_SCONTOU, EN_CHANGE, [this] {
        if (IsInitialized() && !InScrittura()) {
            // A discount the user types replaces the proposal.
            m_bScontoProposto = false;
            UpdateData(TRUE);
            Ricalcola();
        }
    });
    MappaRicalcolo(IDC_DOC_SPESE);
    // A rate typed counts in the totals at once, as the other header boxes do.
    MappaRicalcolo(IDC_DOC_IVASUP);
    // The notes affect no total, so their member is brought up to date when the box loses the
    // focus and not at each key.
    MapCommand(IDC_DOC_NOTE, EN_KILLFOCUS, [this] { UpdateData(TRUE); });
}

DlgNotaAccredito::~DlgNotaAccredito() = default;

void DlgNotaAccredito::CreaModulo()
{
    QHBoxLayout* testa = NewRow();
    auto* id = Place(testa, new QS_Edit, IDC_DOC_ID);
    id->setFixedWidth(60);
    id->setEnabled(false);
    testa->addStretch();
    CreaBarraBottoni(testa, {{IDC_DOC_EMAIL, 153}, {IDC_DOC_ANTEPRIMA, 241}, {IDC_DOC_STAMPA, 134}, {ID_HELP, 174},
                             {IDOK, 160}, {IDCANCEL, 132}});
    AddControl(RootLayout(), IDC_CONTROLLO_STAMPA, CtrlKind::Static, QStringLiteral("ControlloStampa"))->setVisible(false);

    QGridLayout* g = NewGrid();
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // Labels take ids from 2000 upwards in the order they are built, and the header and footer
    // grids share the counter. A label inserted in the middle shifts the ids of those after it.
    int nEtichetta = 2000;
    auto etichetta = [&](int r, int c, const QString& t) {
        static_cast<QLabel*>(AddControl(g, r, c, nEtichetta++, CtrlKind::Static, t))
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    etichetta(0, 0, QStringLiteral("Numero:"));
    Place(g, 0, 1, new QS_Edit, IDC_DOC_NUMERO)->setMaximumWidth(140);
    etichetta(0, 2, QStringLiteral("Data:"));
    Place(g, 0, 3, new QS_DateCtrl, IDC_DOC_DATA)->setMaximumWidth(160);
    etichetta(1, 0, QStringLiteral("Cliente:"));
    auto* riga = new QHBoxLayout;
    g->addLayout(riga, 1, 1);
    m_cbClienteNota = Place(riga, new QS_ComboBox, IDC_DOC_CLIENTE, QString(), 1);
    Place(riga, new QS_Button, IDC_FORNITORI, QStringLiteral("..."))->setFixedWidth(32);
    etichetta(1, 2, QStringLiteral("Data Pagamento:"));
    Place(g, 1, 3, new QS_DateCtrl, IDC_DATA_PAGAMENTO)->setMaximumWidth(160);
    etichetta(2, 0, QStringLiteral("Fattura N°:"));
    m_cbFattura = Place(g, 2, 1, new QS_ComboBox, IDC_FATTURA);

    QGridLayout* lg = NewGrid();
    CreaGriglia(lg, 0, 0, 1, 2);
    auto* elimina = Place(lg, 1, 0, new QS_Button, IDC_ELIMINA_RIGA, QStringLiteral("&Elimina riga"));
    elimina->setMaximumWidth(140);

    QGridLayout* piede = NewGrid();
    piede->setColumnStretch(1, 1);
    static_cast<QLabel*>(AddControl(piede, 0, 0, nEtichetta++, CtrlKind::Static, QStringLiteral("Note:")))
        ->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* note = AddControl(piede, 0, 1, IDC_DOC_NOTE, CtrlKind::MultiEdit, QString(), 3, 1);
    note->setMaximumHeight(90);
    CreaImporto(piede, 0, 2, IDC_DOC_SPESE, nEtichetta++, QStringLiteral("Sp Trasporto/varie:"));
    CreaImporto(piede, 1, 2, IDC_DOC_SCONTOU, nEtichetta++, QStringLiteral("Sconto ulteriore:"));
    CreaIvaUlteriore(piede, 2, 2, nEtichetta++);
    CreaImporto(piede, 0, 4, IDC_DOC_IMPONIBILE, nEtichetta++, QStringLiteral("Imponibile:"), true);
    CreaImporto(piede, 1, 4, IDC_DOC_IVA, nEtichetta++, QStringLiteral("IVA:"), true);
    CreaImporto(piede, 2, 4, IDC_DOC_TOTALE, nEtichetta++, QStringLiteral("Totale:"), true);

    SetTabOrder({IDC_DOC_NUMERO, IDC_DOC_DATA, IDC_DOC_CLIENTE, IDC_FORNITORI, IDC_DATA_PAGAMENTO, IDC_FATTURA,
                 IDC_DOC_GRIGLIA, IDC_ELIMINA_RIGA, IDC_DOC_NOTE, IDC_DOC_SPESE, IDC_DOC_SCONTOU, IDC_DOC_IVASUP, IDOK,
                 IDCANCEL, ID_HELP, IDC_DOC_STAMPA, IDC_DOC_ANTEPRIMA, IDC_DOC_EMAIL});
    resize(1100, 700);
}

void DlgNotaAccredito::InitToolTips()
{
    ::ImpostaTooltip(this, {{IDC_DOC_STAMPA, QStringLiteral("Stampa con scelta (Stamp + Shift)\nStampa predefinita "
                                                            "(Stamp + Shift + Ctrl)")},
                            {IDC_DOC_ANTEPRIMA, QStringLiteral("Anteprima di Stampa \n(Stamp)")},
                            {IDC_DOC_EMAIL, QStringLiteral("Invia la Nota Accredito via Mail")}});
}

// ---- Data exchange ----

void DlgNotaAccredito::DoDataExchange(CDataExchange* pDX)
{
    EditorDocumento::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DOC_ID, m_strID);
    DDX_Text(pDX, IDC_DOC_NUMERO, m_strCodice);
    DDX_Data(pDX, IDC_DOC_DATA, m_dtData);
    DDX_Data(pDX, IDC_DATA_PAGAMENTO, m_dtDataPagamento);
    DDX_Text(pDX, IDC_DOC_NOTE, m_strNote);
    DDX_Text(pDX, IDC_DOC_SPESE, m_strSpese);
    DDX_Text(pDX, IDC_DOC_SCONTOU, m_strScontoU);
    DDX_Text(pDX, IDC_DOC_IVASUP, m_strIvaSup);
    DDX_Text(pDX, IDC_DOC_IMPONIBILE, m_strImponibile);
    DDX_Text(pDX, IDC_DOC_IVA, m_strIva);
    DDX_Text(pDX, IDC_DOC_TOTALE, m_strTotale);
    // Reading the form takes only the names from the two boxes, and only when an entry is
    // selected. The ids are left alone on purpose: the selection handlers compare the old id with
    // the chosen one to see whether anything changed.
    if (pDX->m_bSaveAndValidate) {
        if (m_cbClienteNota->currentIndex() >= 0) m_strCliente = m_cbClienteNota->currentText();
        if (m_cbFattura->currentIndex() >= 0) m_strFattura = m_cbFattura->currentText();
    } else {
        // Writing the form selects the client by id first, so that of two namesakes the right one
        // shows. The name is tried only when no entry has the id, and with no match at all the box
        // is left unselected.
        int nCliente = -1;
        for (int i = 0; i < m_cbClienteNota->count() && nCliente < 0; ++i)
            if (!m_strIDCliente.isEmpty() && m_cbClienteNota->GetItemText(i, 1) == m_strIDCliente) nCliente = i;
        if (nCliente < 0 && !m_strCliente.isEmpty()) nCliente = m_cbClienteNota->findText(m_strCliente);
        m_cbClienteNota->setCurrentIndex(nCliente);
        // The invoice is found in the same way, by id and then by the start of its number.
        // CaricaFatture must have filled the box for the current client before this runs, or there
        // is nothing to match.
        int nFatt = -1;
        for (int i = 0; i < m_cbFattura->count() && nFatt < 0; ++i)
            if (!m_strIDFattura.isEmpty() && m_cbFattura->GetItemText(i, 1) == m_strIDFattura) nFatt = i;
        for (int i = 0; i < m_cbFattura->count() && nFatt < 0; ++i)
            if (!m_strFattura.isEmpty() && m_cbFattura->itemText(i).startsWith(m_strFattura)) nFatt = i;
        m_cbFattura->setCurrentIndex(nFatt);
    }
}

// ---- Opening ----

BOOL DlgNotaAccredito::OnInitDialog()
{
    EditorDocumento::OnInitDialog();
    // The guard lasts for the whole opening, so the boxes filled below do not set off the handlers
    // meant for the clerk's own changes.
    ScritturaControlli guard(*this);
    ImpostaGriglia();
    for (int id : {IDC_DOC_IMPONIBILE, IDC_DOC_IVA, IDC_DOC_TOTALE})
        GetDlgItemAs<QS_Edit>(id)->SetReadOnly(TRUE);

    // Only clients with at least one sales invoice, each with its identity: two clients of the
    // same name are two choices.
    m_cbClienteNota->clear();
    m_cbClienteNota->SetColumnCount(1);
    // DISTINCTROW returns a client with five invoices once, yet keeps two different clients of the
    // same name apart. The id goes in column 1 of the box, where DoDataExchange and the selection
    // handler read it. A failed query marks the opening as failed.
    if (DbForEachRow(theApp.m_pDB,
                     QStringLiteral("SELECT DISTINCTROW CLIENTI.ID, NOME FROM CLIENTI INNER JOIN FATTUREV ON CLIENTI.ID = "
                                    "FATTUREV.IDCL"),
                     [&](CDaoRecordset& rs) {
                         const QString nome = DbField(rs, QStringLiteral("NOME"));
                         if (nome == QLatin1String("NULL") || nome.isEmpty()) return;
                         const int i = m_cbClienteNota->count();
                         m_cbClienteNota->addItem(nome);
                         m_cbClienteNota->SetItemText(i, 1, DbField(rs, QStringLiteral("ID")));
                     }) < 0)
        m_bErroreApertura = true;
    // Column 0 shows the invoice number, column 1 carries its id at width 0 and column 2 shows the
    // date. The handlers read the id from column 1, so it must stay there even though it is not
    // seen.
    m_cbFattura->SetColumnCount(3);
    m_cbFattura->SetColumnWidth(0, 40);
    m_cbFattura->SetColumnWidth(1, 0);
    // The date column holds a whole date ("07/03/26") in the list's bold font.
    QFont grassetto = m_cbFattura->font();
    grassetto.setBold(true);
    m_cbFattura->SetColumnWidth(2, std::max(30, QFontMetrics(grassetto).horizontalAdvance(QStringLiteral("00/00/00")) + 6));

    // An empty or "0" id means a new note. It gets a proposed number and then starts either blank,
    // when m_strIDFatturaReso is "0", or filled from that invoice.
    if (m_strID.isEmpty() || m_strID == QLatin1String("0")) {
        if (!ProponiNumero()) m_bErroreApertura = true;
        if (m_strIDFatturaReso == QLatin1String("0")) {
            m_strScontoU = QStringLiteral("0");
            AggiungiRigaVuota();
        } else {
            // Only what the opener left empty is filled in. The order matters: the client id comes
            // from the invoice, and the client's name and the list of invoices come from the
            // client id.
            if (m_strIDFattura.isEmpty()) m_strIDFattura = m_strIDFatturaReso;
            if (m_strIDCliente.isEmpty()) m_strIDCliente = theApp.DBGetFatturaVIdCl(m_strIDFatturaReso);
            if (m_strCliente.isEmpty()) m_strCliente = theApp.DBGetClienteNome(m_strIDCliente);
            // The invoice's own expenses are not given back: a note proposes none.
            m_strSpese = FormatMoney(0);
            // This branch does not set m_bImportoSuddiviso or m_strScontoU. CaricaRigheFattura
            // chooses the line kinds by the first and AvviaPropostaSconto takes the second as the
            // invoice's discount, so both must already describe the invoice.
            CaricaFatture();
            CaricaRigheFattura();
            AggiungiRigaVuota();
            AvviaPropostaSconto();
        }
        // With no stored id, QuantitaAperta counts the quantities of every note, and rows taken
        // out of the grid need no entry among the removed ones.
        m_strIDCarica.clear();
        m_strID.clear();
    } else {
        if (m_strIDCarica.isEmpty()) m_strIDCarica = m_strID;
        CaricaRighe();
        m_pGriglia->m_nCurItem = 0;
    }
    UpdateData(FALSE);
    ConcludiApertura();
    // The totals come after the boxes are written, because a discount still being proposed is
    // worked out here from the rows just loaded.
    CalcolaTotali();
    return TRUE;
}

// Fills a row from a record of the invoice line, for new and stored credit lines alike. The
// quantity is passed in because it differs: the open quantity for a new line, the credited one for
// a stored line. The amount is computed from that quantity. Queries that feed this must select
// every field read here, and the caller sets ColIdElFatt.
void DlgNotaAccredito::RigaDaFattura(int r, CDaoRecordset& rs, const QString& strQuantita)
{
    QS_ListCtrl* l = m_pGriglia;
    const QString strTipo = Testo(rs, "TIPO");
    const QString strIDArtSer = Testo(rs, "IDARTSER");
    l->SetItemText(r, ColCodice, CodiceArtSer(strTipo, strIDArtSer));
    l->SetItemText(r, ColNome, NomeRiga(Testo(rs, "NOME")));
    l->SetItemText(r, ColUm, Testo(rs, "MISURA"));
    l->SetItemText(r, ColQta, strQuantita);
    l->SetItemText(r, ColPrezzo, Testo(rs, "PREZZO"));
    l->SetItemText(r, ColSconto, Testo(rs, "SCONTO"));
    l->SetItemText(r, ColImporto, Importo(StrToDouble(strQuantita), StrToDouble(Testo(rs, "PREZZO")),
                                          StrToDouble(Testo(rs, "SCONTO"))));
    l->SetItemText(r, ColIva, Testo(rs, "IVA"));
    l->SetItemText(r, ColTotale, Testo(rs, "TOTALE"));
    l->SetItemText(r, ColNoteRiga, Testo(rs, "NOTE"));
    l->SetItemText(r, ColIdArtSer, strIDArtSer);
    l->SetItemText(r, ColTipo, strTipo);
}

// Fills the grid with the invoice lines that still have something to credit, each at its open
// quantity. A line of 10 of which other notes credited 4 comes in as 6.
void DlgNotaAccredito::CaricaRigheFattura()
{
    m_pGriglia->DeleteAllItems();
    const QString sql = QStringLiteral("SELECT ID, IDARTSER, TIPO, NOME, MISURA, QUANTITA, PREZZO, SCONTO, IVA, TOTALE, "
                                       "NOTE, IDFATTV ") +
                        QStringLiteral("FROM FATTUREVEL ") + QStringLiteral("WHERE IDFATTV = ") +
                        SqlId(m_strIDFatturaReso) + QStringLiteral(" ORDER BY ID");
    struct Linea
    {
        QString id, tipo;
    };
    if (DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
            // Kinds 3 and 4 are the lump lines. A split invoice is credited through those alone,
            // any other through kinds 1 and 2, and a line of some other kind is left out in both
            // cases.
            const int nTipo = StrToInt(Testo(rs, "TIPO"));
            const bool bForfait = nTipo == 3 || nTipo == 4;
            if (m_bImportoSuddiviso ? !bForfait : (nTipo != 1 && nTipo != 2)) return;
            // A line another note already credited in full has nothing left to credit.
            const QString id = Testo(rs, "ID");
            const double dAperta = QuantitaAperta(id);
            if (dAperta <= 0) return;
            const int r = m_pGriglia->GetItemCount();
            // The first cell, which holds the id of a stored credit line, gets a single space. The
            // checks on that cell trim it, so the row counts as not yet stored.
            m_pGriglia->InsertItem(r, QStringLiteral(" "));
            m_pGriglia->SetItemText(r, ColIdElFatt, id);
            RigaDaFattura(r, rs, FormatPlain(dAperta, 4));
        }) < 0)
        m_bErroreApertura = true;
    m_nRigheCaricate = qMax(0, m_pGriglia->GetItemCount() - 1);
}

QString DlgNotaAccredito::NomeRiga(const QString& strNome)
{
    // A line without a name still has to be seen, chosen and printed.
    return strNome.trimmed().isEmpty() ? QStringLiteral("(riga senza nome)") : strNome;
}

// Builds the texts offered in the name cell, each paired with the id of its invoice line. The
// pairs let OnListEditEndNota turn the chosen text back into one exact line, so no two texts may
// be equal.
std::vector<std::pair<QString, QString>> DlgNotaAccredito::SceltaRigheFattura() const
{
    // The lines the grid does not hold yet, by identity.
    QStringList presenti;
    // The row being edited is among these too, so its own line is not offered again. Leaving its
    // name as it was is handled apart, by the comparison with m_strValoreCella.
    for (int i = 0; i < m_pGriglia->GetItemCount(); ++i)
        presenti << m_pGriglia->GetItemText(i, ColIdElFatt).trimmed();
    std::vector<std::pair<QString, QString>> scelta;
    QSet<QString> usati;
    DbForEachRow(theApp.m_pDB,
                 QStringLiteral("SELECT ID, NOME, TIPO FROM FATTUREVEL ") + QStringLiteral("WHERE IDFATTV=") +
                     SqlId(m_strIDFattura) + QStringLiteral(" ORDER BY FATTUREVEL.ID"),
                 [&](CDaoRecordset& rs) {
                     const QString id = Testo(rs, "ID");
                     if (id.isEmpty() || presenti.contains(id)) return;
                     // Only what the invoice bills by: its lump lines while it is split, else its
                     // article and service lines.
                     const int nTipo = StrToInt(Testo(rs, "TIPO"));
                     if (m_bImportoSuddiviso ? (nTipo != 3 && nTipo != 4) : (nTipo != 1 && nTipo != 2)) return;
                     // A line credited in full by other notes is not offered.
                     if (QuantitaAperta(id) <= 0) return;
                     // Each line once, under a text of its own: a second line of the same name
                     // is told apart by its place.
                     const QString nome = NomeRiga(Testo(rs, "NOME"));
                     // Two lines named "Posa" are offered as "Posa" and "Posa (2)". The loop goes
                     // on until the text is free, so a line whose real name is "Posa (2)" cannot
                     // clash with a numbered one.
                     QString testo = nome;
                     for (int n = 2; usati.contains(testo); ++n)
                         testo = QStringLiteral("%1 (%2)").arg(nome).arg(n);
                     usati.insert(testo);
                     scelta.emplace_back(testo, id);
                 });
    return scelta;
}

// What can still be credited on an invoice line: its invoiced quantity less what the notes credit.
// The stored quantities of the note being edited are left out, so the result is the most its row
// may hold, not what may be added to it. With 10 invoiced, 3 and 2 on other notes and 4 on this
// one, the result is 5.
double DlgNotaAccredito::QuantitaAperta(const QString& strIDElFatt) const
{
    const double dFatturata = StrToDouble(theApp.DBGetFatturaVElQuantita(strIDElFatt, 0));
    double dAccreditata = 0;
    QString sql = QStringLiteral("SELECT QUANTITA FROM NOTEACCREL WHERE IDELFATT = ") + SqlId(strIDElFatt);
    if (!m_strIDCarica.isEmpty()) sql += QStringLiteral(" AND IDNOTAACC <> ") + SqlId(m_strIDCarica);
    DbSumRows(theApp.m_pDB, sql, QStringLiteral("QUANTITA"), dAccreditata);
    // Rounding to four places removes the residue of binary fractions. In doubles 0.1 + 0.2 is not
    // exactly 0.3, and the difference would make a fully credited line look slightly open or
    // overdrawn.
    return RoundDouble(dFatturata - dAccreditata, 4);
}

void DlgNotaAccredito::CaricaFatture()
{
    m_cbFattura->clear();
    QString sql = QStringLiteral("SELECT ID,COD,DATA FROM FATTUREV ");
    // With no client chosen the box lists the invoices of every client.
    if (!m_strIDCliente.isEmpty()) sql += QStringLiteral("WHERE IDCL = ") + SqlId(m_strIDCliente);
    sql += QStringLiteral(" ORDER BY ID");
    DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
        const QString id = DbField(rs, QStringLiteral("ID"));
        if (id == QLatin1String("NULL") || id.isEmpty()) return;
        const int i = m_cbFattura->count();
        m_cbFattura->addItem(DbField(rs, QStringLiteral("COD")));
        m_cbFattura->SetItemText(i, 1, id);
        m_cbFattura->SetItemText(i, 2, DbField(rs, QStringLiteral("DATA")));
        m_cbFattura->SetItemBold(i, TRUE);
    });
    // The list is left with nothing selected. The selection comes back at the next
    // UpdateData(FALSE), which looks for m_strIDFattura.
    m_cbFattura->setCurrentIndex(-1);
}

// ---- Client and invoice ----

bool DlgNotaAccredito::TogliRighe(const QString& strDomanda)
{
    QS_ListCtrl* l = m_pGriglia;
    // Only rows with a name are worth a question. When there are none the method agrees at once
    // and leaves the grid as it is.
    bool bRighe = false;
    for (int r = 0; r < l->GetItemCount() && !bRighe; ++r)
        bRighe = !l->GetItemText(r, ColNome).trimmed().isEmpty();
    if (!bRighe) return true;
    if (AfxMessageBox(strDomanda, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
    // Stored lines go to the removed rows; more than the table holds refuses the change.
    int nLibero = 0;
    // A slot with a negative nIDRiga is free. Slots are taken from the front, so the first free
    // one is followed by free ones and the loop further down can simply count on.
    while (nLibero < int(m_aRigheEliminate.size()) && m_aRigheEliminate[size_t(nLibero)].nIDRiga >= 0)
        ++nLibero;
    QList<int> memorizzate;
    // Only rows already stored in this note have to be remembered for deletion; the others just
    // leave the grid. They are counted before anything changes, so when they do not fit, the grid
    // and the removed rows stay as they were. With 3 slots taken and 2 stored lines, 5 are needed.
    for (int r = 0; r < l->GetItemCount(); ++r)
        if (!m_strIDCarica.isEmpty() && !l->GetItemText(r, ColIdEl).trimmed().isEmpty()) memorizzate << r;
    if (nLibero + memorizzate.size() > int(m_aRigheEliminate.size())) {
        AfxMessageBox(QString::asprintf("Non si possono eliminare più di %d righe. \nSalvare la fattura e riaprirla per "
                                        "eliminare altre righe.",
                                        int(m_aRigheEliminate.size())));
        return false;
    }
    // Rimossa takes the row by its index, so this must come before the grid is emptied.
    for (int r : memorizzate)
        m_aRigheEliminate[size_t(nLibero++)] = Rimossa(r);
    l->DeleteAllItems();
    AggiungiRigaVuota();
    l->m_nCurItem = 0;
    return true;
}

void DlgNotaAccredito::OnCbnSelchangeClienteNota()
{
    // Both values are kept before UpdateData, which overwrites m_strCliente with the name just
    // chosen.
    const QString strPrima = m_strCliente, strIDPrima = m_strIDCliente;
    UpdateData(TRUE);
    const int nScelto = m_cbClienteNota->currentIndex();
    const QString strIDScelto = nScelto >= 0 ? m_cbClienteNota->GetItemText(nScelto, 1) : QString();
    // Choosing the same client again must not ask to remove the rows. The comparison is by id, so
    // moving to a namesake does count as a change.
    if (strIDScelto == strIDPrima) return;
    if (!TogliRighe(QStringLiteral("ATTENZIONE! \nCambiando il cliente le righe della fattura %1 vengono tolte dalla "
                                   "nota.\nContinuare?")
                        .arg(m_strFattura))) {
        // On a refusal only the name needs putting back. The id was never changed, and
        // UpdateData(FALSE) uses it to select the earlier client again.
        m_strCliente = strPrima;
        UpdateData(FALSE);
        return;
    }
    m_strIDCliente = strIDScelto;
    // The invoice belonged to the earlier client. With its id empty, the next choice of an invoice
    // asks no second question. CaricaFatture follows the new client id, so it must come after that
    // is set.
    m_strIDFattura.clear();
    m_strFattura.clear();
    CaricaFatture();
    UpdateData(FALSE);
    CalcolaTotali();
}

void DlgNotaAccredito::OnCbnSelchangeFattura()
{
    const QString strPrima = m_strFattura, strIDPrima = m_strIDFattura;
    UpdateData(TRUE);
    const int i = m_cbFattura->currentIndex();
    const QString strID = i >= 0 ? m_cbFattura->GetItemText(i, 1) : QString();
    if (strID == strIDPrima) return;
    // The first invoice chosen on a note replaces nothing, so there is nothing to confirm. After
    // that the rows belong to the earlier invoice and must go, or the note would credit lines of
    // two invoices.
    if (!strIDPrima.isEmpty() &&
        !TogliRighe(QStringLiteral("ATTENZIONE! \nCambiando la fattura le righe della fattura %1 vengono tolte dalla "
                                   "nota.\nContinuare?")
                        .arg(strPrima))) {
        m_strFattura = strPrima;
        m_strIDFattura = strIDPrima;
        UpdateData(FALSE);
        return;
    }
    m_strIDFattura = strID;
    UpdateData(FALSE);
    if (m_pGriglia->GetItemCount() == 0) AggiungiRigaVuota();
    if (m_pGriglia->m_nCurItem < 0) m_pGriglia->m_nCurItem = 0;
    // From here the note takes over the new invoice's terms. The discount and the split flag must
    // both be set before AvviaPropostaSconto, which reads them to find the amount to share out and
    // the lines to share it over.
    m_strScontoU = theApp.DBGetFatturaVScontoU(m_strIDFattura);
    // What the invoice bills by: its lump lines while it is split.
    m_bImportoSuddiviso = DBGetFatturaVSuddivisa(theApp.m_pDB, m_strIDFattura) ? 1 : 0;
    AvviaPropostaSconto();
    m_strIvaSup = AliquotaUlterioreCaricata(theApp.DBGetFatturaVIvaSup(m_strIDFattura), theApp.DBGetFatturaVScontoU(m_strIDFattura),
                                            theApp.DBGetFatturaVSpese(m_strIDFattura));
    // The invoice's own expenses are not given back: a note proposes none.
    m_strSpese = FormatMoney(0);
    // The detailed-print flag and the invoice's date also follow the chosen invoice, as they do in
    // CaricaTestata.
    m_bStampaDettagliata = theApp.DBGetFatturaVStampaD(m_strIDFattura) ? 1 : 0;
    m_strDataFattura = theApp.DBGetFatturaVData(m_strIDFattura);
    UpdateData(FALSE);
    CalcolaTotali();
}

void DlgNotaAccredito::OnBnClickedFornitori()
{
    DlgArchivioFornitori dlg(this);
    dlg.m_strTitolo = QStringLiteral("Fattura Acquisto-> Seleziona Fornitore");
    if (dlg.DoModal() != IDOK) return;
    // What is typed in the note stays when the boxes are written again.
    UpdateData(TRUE);
    UpdateData(FALSE);
}

// ---- Cells ----

LRESULT DlgNotaAccredito::OnListEditBeginNota(WPARAM wParam, LPARAM lParam)
{
    const int nColonna = int(wParam);
    const int r = m_pGriglia->m_nCurItem;
    // Kept so that the end of the edit can tell whether the name changed and can restore the cell
    // after a refused value.
    m_strValoreCella = m_pGriglia->GetItemText(r, nColonna);
    auto* pLista = reinterpret_cast<QStringList*>(lParam);
    if (!pLista) return 0;
    pLista->clear();
    // Only the name cell of a note with an invoice gets a list of choices. Otherwise the list
    // stays empty.
    if (nColonna != ColNome || m_strIDFattura.isEmpty()) return 1;
    // The pairs are kept, not just the texts shown, because the end of the edit needs the id
    // behind the chosen text.
    m_sceltaRighe = SceltaRigheFattura();
    for (const auto& [testo, id] : m_sceltaRighe)
        *pLista << testo;
    return 1;
}

LRESULT DlgNotaAccredito::OnListEditEndNota(WPARAM wParam, LPARAM lParam)
{
    if (int(wParam) != IDC_DOC_GRIGLIA || !lParam) return 0;
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(lParam);
    QS_ListCtrl* l = m_pGriglia;
    const int r = info->item.iItem;
    const int c = info->item.iSubItem;
    const QString testo = info->item.pszText;
    if (c == ColNome) {
        // An unchanged name must not go through the search below. Its line is already in the grid,
        // so the choice does not offer it and the clerk would be told it does not exist.
        if (testo == m_strValoreCella) {
            l->SetItemText(r, c, m_strValoreCella);
            return 0;
        }
        if (testo.isEmpty()) {
            l->SetItemText(r, c, QString());
            return 0;
        }
        // The line by its identity: the choice names it, whatever its name. A typed name takes
        // a line only when it names one of those offered; anything else is told and corrected
        // where it was typed, never kept as a row the save would drop.
        QString strIDEl;
        int nTrovate = 0;
        // The lines offered, also when the edit did not open through the list's own start.
        if (m_sceltaRighe.empty()) m_sceltaRighe = SceltaRigheFattura();
        for (const auto& [voce, id] : m_sceltaRighe)
            if (voce == testo) strIDEl = id;
        // An exact text wins. Failing that, case is ignored, but only a single match is accepted:
        // with "Posa" and "POSA" on offer, typing "posa" finds two and is refused, while "POSA" is
        // taken.
        if (strIDEl.isEmpty())
            for (const auto& [voce, id] : m_sceltaRighe)
                if (voce.compare(testo, Qt::CaseInsensitive) == 0) {
                    strIDEl = id;
                    ++nTrovate;
                }
        if (strIDEl.isEmpty() || nTrovate > 1) {
            MessaggioCodice(testo, nTrovate, QStringLiteral("tra le righe della fattura da accreditare"),
                            QStringLiteral("righe"), QStringLiteral("nome"));
            // The cell gets its earlier value back first and is then reopened with the typed text,
            // so the row itself never holds a name that matches no line.
            l->SetItemText(r, c, m_strValoreCella);
            l->RiapriCella(r, c, testo);
            return 0;
        }
        // The line is read again by id and written into the row with all that is still open on it
        // as the quantity. The clerk then lowers it for a partial credit.
        DbReadFirst(theApp.m_pDB,
                    QStringLiteral("SELECT ID, IDARTSER, TIPO, NOME, MISURA, QUANTITA, PREZZO, SCONTO, IVA, TOTALE, NOTE ") +
                        QStringLiteral("FROM FATTUREVEL ") + QStringLiteral("WHERE ID = ") + SqlId(strIDEl),
                    [&](CDaoRecordset& rs) {
                        l->SetItemText(r, ColIdElFatt, Testo(rs, "ID"));
                        RigaDaFattura(r, rs, FormatPlain(QuantitaAperta(Testo(rs, "ID")), 4));
                    });
        // Filling the last row adds a new blank one, so there is still a row in which to enter the
        // next line.
        if (r == l->GetItemCount() - 1) AggiungiRigaVuota();
        CalcolaTotali();
        return 0;
    }
    if (c == ColQta) {
        // A credited line always has a quantity: emptying it, or a text that is no number, gives
        // the value back, and nothing changes.
        if (testo.trimmed().isEmpty()) {
            l->SetItemText(r, c, m_strValoreCella);
            return 0;
        }
        double dQuantita = 0;
        // The range allowed here includes negative numbers, since this step only asks for a number
        // of acceptable size. Zero and less are refused below with a message of their own, once
        // the row is known to be a real line.
        if (!NumeroCella(r, c, testo, -kQuantitaMassima, kQuantitaMassima, &dQuantita)) return 0;
        // The entry row is no line: its quantity waits there, with no amount.
        if (!RigaDaSalvare(r)) return 0;
        if (dQuantita <= 0) {
            AfxMessageBox(QStringLiteral("ATTENZIONE: la quantità da accreditare deve essere maggiore di zero."));
            l->SetItemText(r, c, m_strValoreCella);
            return 0;
        }
        const double dAperta = QuantitaAperta(l->GetItemText(r, ColIdElFatt));
        // Too large a quantity is lowered and not refused. With 6 still open, typing 8 gives the
        // message and leaves 6 in the cell, and the amount is computed on 6.
        if (dQuantita > dAperta) {
            AfxMessageBox(QStringLiteral("ATTENZIONE: quantità in fattura %1 \nImpossibile accreditare una quantità "
                                         "maggiore rispetto alla quantità fatturata.")
                              .arg(QuantitaScritta(dAperta)));
            dQuantita = dAperta;
        }
        l->SetItemText(r, c, FormatPlain(dQuantita, 4));
        // The amount of the quantity as the cell shows it.
        l->SetItemText(r, ColImporto, Importo(ValoreCella(r, c), StrToDouble(l->GetItemText(r, ColPrezzo)),
                                              StrToDouble(l->GetItemText(r, ColSconto))));
        CalcolaTotali();
        return 0;
    }
    if (c != ColNoteRiga) AfxMessageBox(QStringLiteral("Commando non implementato nella colona %1").arg(c));
    return 0;
}

void DlgNotaAccredito::OnBnClickedEliminaRigaNota()
{
    QS_ListCtrl* l = m_pGriglia;
    const int r = l->m_nCurItem;
    if (r < 0 || r >= l->GetItemCount()) return;
    // A stored line must first find a free slot among the removed rows. If all are taken the row
    // stays where it is, because without a slot its deletion would not be recorded. The row is
    // also copied before DeleteItem, while its index still points to it.
    if (!m_strIDCarica.isEmpty() && !l->GetItemText(r, ColIdEl).trimmed().isEmpty()) {
        auto libero = std::find_if(m_aRigheEliminate.begin(), m_aRigheEliminate.end(),
                                   [](const RigaEliminata& e) { return e.nIDRiga < 0; });
        if (libero == m_aRigheEliminate.end()) {
            AfxMessageBox(QString::asprintf("Non si possono eliminare più di %d righe. \nSalvare la fattura e riaprirla "
                                            "per eliminare altre righe.",
                                            int(m_aRigheEliminate.size())));
            return;
        }
        *libero = Rimossa(r);
    }
    // The blank entry row stays; what was typed into it goes.
    if (l->GetItemText(r, ColNome).trimmed().isEmpty()) {
        if (RigaVuotaIntatta(r)) return;
        l->DeleteItem(r);
        AggiungiRigaVuota();
        return;
    }
    l->DeleteItem(r);
    // The selection goes to the row that moved up into this place, or to the last one when the end
    // of the grid was removed.
    l->SelectItem(qMin(r, l->GetItemCount() - 1), TRUE);
    CalcolaTotali();
}

// ---- Totals ----

void DlgNotaAccredito::AvviaPropostaSconto()
{
    // Notes down the two figures ProponiSconto works from: the invoice's whole discount and the
    // sum of its creditable lines. On entry m_strScontoU must still hold the invoice's discount,
    // because the first proposal overwrites it with the note's share.
    m_dScontoFattura = StrToDouble(m_strScontoU);
    m_dImportoRigheFattura = 0;
    // The invoice's lines of the kinds a note credits, each amount as the grid computes it.
    const QString tipi = m_bImportoSuddiviso ? QStringLiteral("3, 4") : QStringLiteral("1, 2");
    DbForEachRow(theApp.m_pDB,
                 QStringLiteral("SELECT QUANTITA, PREZZO, SCONTO FROM FATTUREVEL WHERE TIPO IN (") + tipi +
                     QStringLiteral(") AND IDFATTV = ") + SqlId(m_strIDFattura) + QStringLiteral(" ORDER BY ID"),
                 [&](CDaoRecordset& rs) {
                     // The amounts go through Importo, and so are rounded just as the grid rounds
                     // them. A note crediting every line in full then reaches the same sum and is
                     // given the whole discount.
                     m_dImportoRigheFattura += StrToDouble(
                         Importo(StrToDouble(Testo(rs, "QUANTITA")), StrToDouble(Testo(rs, "PREZZO")),
                                 StrToDouble(Testo(rs, "SCONTO"))));
                 });
    // Nothing to share out: the discount stays as it is.
    m_bScontoProposto = m_dScontoFattura > 0;
}

// Gives the note its share of the invoice's discount, in proportion to the lines credited. A
// discount of 50 on lines worth 1000, with 200 credited, proposes 50 × 200 / 1000 = 10. It runs at
// each recalculation until the clerk types a discount. An invoice whose lines sum to zero proposes
// nothing.
void DlgNotaAccredito::ProponiSconto()
{
    double dAccreditato = 0;
    for (int r = 0; r < m_pGriglia->GetItemCount(); ++r)
        if (RigaDaSalvare(r)) dAccreditato += StrToDouble(m_pGriglia->GetItemText(r, ColImporto));
    // The share can exceed the lines when the discount is larger than the invoice's own lines. A
    // discount of 150 on lines of 100, with 30 credited, gives 45 and is cut to 30.
    double s = m_dImportoRigheFattura > 0 ? m_dScontoFattura * dAccreditato / m_dImportoRigheFattura : 0;
    // Never more than what is credited: a credit note is never negative.
    s = RoundDouble(std::clamp(s, 0.0, std::max(dAccreditato, 0.0)), 2);
    m_strScontoU = FormatMoney(s);
    // Marks the write as the program's own. Otherwise the change handler of the discount box would
    // take it for typing and switch the proposal off.
    ScritturaControlli guard(*this);
    if (IsInitialized()) SetDlgItemText(IDC_DOC_SCONTOU, m_strScontoU);
}

void DlgNotaAccredito::CalcolaTotali()
{
    // The proposal comes first because the totals below depend on the discount it sets.
    if (m_bScontoProposto) ProponiSconto();
    SommaRighe([](int, double) {});
    const TotaliDocumento t = TotaliDellaTabella();
    m_strImponibile = FormatMoney(t.dImponibile);
    m_strIva = FormatMoney(t.dIva);
    m_strTotale = FormatMoney(t.dTotale);
    ScritturaControlli guard(*this);
    // Before the window is ready only the members are updated; there are no boxes to write yet.
    if (!IsInitialized()) return;
    SetDlgItemText(IDC_DOC_IMPONIBILE, m_strImponibile);
    SetDlgItemText(IDC_DOC_IVA, m_strIva);
    SetDlgItemText(IDC_DOC_TOTALE, m_strTotale);
    // The rate is written back only when it differs from what the box holds. A rate the box
    // refuses gave its member nothing: it stands until the clerk corrects it. One the clerk is
    // typing ("1" of "10") stays as typed: its form at the cent comes as he leaves the box.
    if (m_strIvaSup.isEmpty() && !GetDlgItemText(IDC_DOC_IVASUP).trimmed().isEmpty()) return;
    QString strMostrato;
    auto* e = GetDlgItemAs<QS_Edit>(IDC_DOC_IVASUP);
    if (e && e->NumberText(&strMostrato) && strMostrato == m_strIvaSup) return;
    SetDlgItemText(IDC_DOC_IVASUP, m_strIvaSup);
}

// ---- Saving ----

bool DlgNotaAccredito::RigaDaSalvare(int r) const
{
    // A credited line is its invoice line, whatever its name cell holds.
    return StrToInt(m_pGriglia->GetItemText(r, ColIdElFatt)) > 0;
}

// Stops at the first problem, tells the clerk and returns false. The order goes from the form of
// the numbers to each line, then to the sign of the total and last to the invoice's limit, so the
// later steps work on values already known to be numbers.
bool DlgNotaAccredito::ControllaValori()
{
    // An empty box is accepted; only text that is not a number is refused.
    const std::pair<const char*, const QString*> importi[] = {
        {"Sp Trasporto/varie", &m_strSpese}, {"Sconto ulteriore", &m_strScontoU}, {"IVA Ulteriore %", &m_strIvaSup}};
    for (const auto& [nome, v] : importi)
        if (!v->trimmed().isEmpty() && !IsNumber(*v)) {
            AfxMessageBox(QStringLiteral("ATTENZIONE! \n\"%1\" non è un numero: %2").arg(QString::fromUtf8(nome), TestoCitato(*v)));
            return false;
        }
    // Every line: a quantity above zero and no more than is still open on its invoice line.
    for (int r = 0; r < m_pGriglia->GetItemCount(); ++r) {
        if (!RigaDaSalvare(r)) continue;
        // An invoice line another program took away has no quantity to weigh: the save says it
        // is gone (Richiami).
        if (DbReadFirst(theApp.m_pDB,
                        QStringLiteral("SELECT ID FROM FATTUREVEL WHERE ID = ") +
                            SqlId(m_pGriglia->GetItemText(r, ColIdElFatt)),
                        [](CDaoRecordset&) {}) == 0)
            continue;
        const QString q = m_pGriglia->GetItemText(r, ColQta);
        const QString nome = TestoCitato(m_pGriglia->GetItemText(r, ColNome));
        // The open quantity is read again now, because another note may have credited the same
        // line since the row was filled. The comparison below leaves a margin of 1e-9, so a
        // quantity equal to what is open is not refused for a binary rounding difference.
        const double dAperta = QuantitaAperta(m_pGriglia->GetItemText(r, ColIdElFatt));
        QString errore;
        if (!IsNumber(q) || StrToDouble(q) <= 0)
            errore = QStringLiteral("ATTENZIONE! \nLa riga %1 (%2) non ha una quantità da accreditare.").arg(r + 1).arg(nome);
        else if (StrToDouble(q) > dAperta + 1e-9)
            errore = QStringLiteral("ATTENZIONE: quantità in fattura %1 \nImpossibile accreditare una quantità "
                                    "maggiore rispetto alla quantità fatturata.")
                         .arg(QuantitaScritta(dAperta)) +
                     QStringLiteral("\n(riga %1: %2)").arg(r + 1).arg(nome);
        if (!errore.isEmpty()) {
            AfxMessageBox(errore);
            m_pGriglia->SelectItem(r, TRUE);
            m_pGriglia->setFocus();
            return false;
        }
    }
    // A credit note gives money back: a discount or expenses larger than the credited lines would
    // make it charge. The message names the box that does it.
    if (StrToDouble(m_strTotale) < 0) {
        // Both boxes may share the blame, so the message is chosen by which of them is not zero.
        // The focus goes to the expenses whenever there are any, and otherwise to the discount.
        const bool bSconto = StrToDouble(m_strScontoU) != 0, bSpese = StrToDouble(m_strSpese) != 0;
        QString strCausa = QStringLiteral("Lo sconto ulteriore supera");
        if (bSpese)
            strCausa = bSconto ? QStringLiteral("Lo sconto ulteriore e le spese (\"Sp Trasporto/varie\") superano")
                               : QStringLiteral("Le spese (\"Sp Trasporto/varie\") superano");
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n%1 l'importo delle righe accreditate: la nota di accredito non "
                                     "pu\u00F2 essere negativa.")
                          .arg(strCausa));
        if (QWidget* w = GetDlgItem(bSpese ? IDC_DOC_SPESE : IDC_DOC_SCONTOU)) w->setFocus();
        return false;
    }
    // Across all its notes an invoice is never credited beyond its total.
    if (StrToInt(m_strIDFattura) > 0) {
        // The line checks alone do not ensure this limit. Leaving VAT aside, an invoice with lines
        // of 100 and a discount of 10 totals 90; crediting every line with the discount cleared
        // would give back 100. The other notes are summed without this one, through m_strIDCarica,
        // so saving a stored note again does not count it twice.
        const double dTotaleFattura = StrToDouble(theApp.DBGetFatturaVTotale(m_strIDFattura));
        const double dAltre = DBGetFatturaVAccreditato(theApp.m_pDB, m_strIDFattura, m_strIDCarica);
        const double dDisponibile = CreditoDisponibile(dTotaleFattura, dAltre);
        if (RoundDouble(StrToDouble(m_strTotale), 2) > dDisponibile) {
            AfxMessageBox(QStringLiteral("ATTENZIONE! \nLa fattura %1 ha un totale di %2 € e le altre note di accredito ne "
                                         "accreditano già %3 €.\nQuesta nota (%4 €) può accreditare al massimo %5 €.")
                              .arg(m_strFattura, FormatMoney(dTotaleFattura), FormatMoney(dAltre),
                                   FormatMoney(StrToDouble(m_strTotale)), FormatMoney(dDisponibile)));
            return false;
        }
    }
    return true;
}

// The values must follow the order of the column names. Code and notes are prepared as text (0),
// amounts and ids as numbers (1). The client is not stored: CaricaTestata finds it again through
// IDFATT.
QString DlgNotaAccredito::SqlInsertTestata()
{
    return QStringLiteral("INSERT INTO NOTEACCR ( COD, DATA, IMPONIBILE, SCONTOU, IVA, TOTALE, [NOTE], IDFATT, DATAPG, "
                          "IVASUP, SPESE) ") +
           QStringLiteral("VALUES (") +
           QStringList{PrepareStrToDb(m_strCodice, 0), DataSql(m_dtData),      PrepareStrToDb(m_strImponibile, 1),
                       PrepareStrToDb(m_strScontoU, 1), PrepareStrToDb(m_strIva, 1), PrepareStrToDb(m_strTotale, 1),
                       PrepareStrToDb(m_strNote, 0),    PrepareStrToDb(m_strIDFattura, 1), DataSql(m_dtDataPagamento),
                       PrepareStrToDb(m_strIvaSup, 1),  PrepareStrToDb(m_strSpese, 1)}
               .join(QStringLiteral(" ,")) +
           QStringLiteral(" )");
}

// Writes the same columns as SqlInsertTestata. A new header field has to be added to both
// statements and to CaricaTestata, or it is lost at the next save or opening.
QString DlgNotaAccredito::SqlAgiornaTestata()
{
    return QStringLiteral("UPDATE NOTEACCR SET ") + QStringLiteral("DATA = ") + DataSql(m_dtData) +
           QStringLiteral(", COD = ") + PrepareStrToDb(m_strCodice, 0) + QStringLiteral(", IMPONIBILE = ") +
           PrepareStrToDb(m_strImponibile, 1) + QStringLiteral(", IVA = ") + PrepareStrToDb(m_strIva, 1) +
           QStringLiteral(", TOTALE = ") + PrepareStrToDb(m_strTotale, 1) + QStringLiteral(", [NOTE] = ") +
           PrepareStrToDb(m_strNote, 0) + QStringLiteral(", IDFATT = ") + PrepareStrToDb(m_strIDFattura, 1) +
           QStringLiteral(", SCONTOU = ") + PrepareStrToDb(m_strScontoU, 1) + QStringLiteral(", DATAPG = ") +
           DataSql(m_dtDataPagamento) + QStringLiteral(", IVASUP = ") + PrepareStrToDb(m_strIvaSup, 1) +
           QStringLiteral(", SPESE = ") + PrepareStrToDb(m_strSpese, 1) + QStringLiteral(" WHERE ID = ") + SqlId(m_strID);
}

// A credit line stores just its invoice line, its quantity and its note; name, price and the rest
// come from the join in CaricaRighe. For a new note m_strID must already hold the id of the
// inserted head.
QString DlgNotaAccredito::SqlInsertRiga(int r)
{
    return QStringLiteral("INSERT INTO NOTEACCREL (IDELFATT, QUANTITA, IDNOTAACC ) ") + QStringLiteral("VALUES (") +
           Cella(r, ColIdElFatt, 1) + QStringLiteral(" ,") + Cella(r, ColQta, 1) + QStringLiteral(" ,") +
           PrepareStrToDb(m_strID, 1) + QStringLiteral(" )");
}

QString DlgNotaAccredito::SqlAgiornaRiga(int r)
{
    return QStringLiteral("UPDATE NOTEACCREL SET") + QStringLiteral(" QUANTITA = ") + Cella(r, ColQta, 1) +
           QStringLiteral(" WHERE ID = ") + SqlId(m_pGriglia->GetItemText(r, ColIdEl).trimmed());
}

// Lists the records this save is about to point to, each with the words that name it for the
// clerk: the invoice, and the invoice lines of rows not stored yet. ControllaValori skips a line
// that has disappeared and counts on this list to report it.
std::vector<EditorBase::Richiamo> DlgNotaAccredito::Richiami()
{
    std::vector<Richiamo> richiami;
    if (StrToInt(m_strIDFattura) > 0)
        richiami.push_back({QStringLiteral("FATTUREV"), m_strIDFattura, QStringLiteral("fattura N° %1").arg(m_strFattura)});
    for (int r = 0; r < m_pGriglia->GetItemCount(); ++r) {
        const QString el = m_pGriglia->GetItemText(r, ColIdElFatt).trimmed();
        if (!m_pGriglia->GetItemText(r, ColIdEl).trimmed().isEmpty() || !RigaDaSalvare(r) || StrToInt(el) <= 0)
            continue;
        richiami.push_back({QStringLiteral("FATTUREVEL"), el,
                            QStringLiteral("riga della fattura \"%1\"").arg(TestoCitato(m_pGriglia->GetItemText(r, ColNome)))});
    }
    return richiami;
}

// When a stored note moves from one invoice to another, both change: the earlier one is owed more
// again and the new one less. That is why the id kept at loading is updated along with the current
// one. A failure is thrown, so the save cannot pass it over.
void DlgNotaAccredito::DopoDocumentoScritto()
{
    // What the note gives back is no longer owed: the invoice may now be settled, or no longer.
    for (const QString& f : {m_strIDFatturaMemorizzata, m_strIDFattura})
        if (DBAggiornaFatturaVPagata(theApp.m_pDB, f) != 0)
            throw SalvataggioDocumento::Errore{QStringLiteral("Data di pagamento della fattura.")};
}

// ---- Loading ----

void DlgNotaAccredito::CaricaRighe()
{
    m_pGriglia->DeleteAllItems();
    m_nRigheCaricate = 0;
    // The head is read only when the client's name is still missing. An opener that sets the name
    // must therefore have set the other header members as well.
    if (m_strCliente.isEmpty()) CaricaTestata();
    // Both tables have an ID and a QUANTITA, so the note's own are renamed IDEL and QACC. The
    // credited quantity comes from the note and everything else from the invoice line as it stands
    // now.
    const QString sql =
        QStringLiteral("SELECT NOTEACCREL.ID AS IDEL, NOTEACCREL.QUANTITA AS QACC, IDELFATT, NOME, MISURA, PREZZO, "
                       "SCONTO, IVA, TOTALE, IDARTSER, TIPO, NOTE ") +
        QStringLiteral("FROM NOTEACCREL INNER JOIN FATTUREVEL ON NOTEACCREL.IDELFATT = FATTUREVEL.ID ") +
        QStringLiteral("WHERE (IDNOTAACC)=") + SqlId(m_strIDCarica) + QStringLiteral(" ORDER BY NOTEACCREL.ID");
    if (DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
            const QString id = Testo(rs, "IDEL");
            if (id.isEmpty()) return;
            // The counter doubles as the index of the next row. It moves on only after the check
            // for an id, so a skipped record leaves no gap.
            const int r = m_nRigheCaricate++;
            m_pGriglia->InsertItem(r, id);
            m_pGriglia->SetItemText(r, ColIdElFatt, Testo(rs, "IDELFATT"));
            RigaDaFattura(r, rs, Testo(rs, "QACC"));
        }) < 0)
        m_bErroreApertura = true;
    // The blank entry row after the lines.
    if (m_pGriglia->GetItemCount() == m_nRigheCaricate) AggiungiRigaVuota();
}

void DlgNotaAccredito::CaricaTestata()
{
    bool bTrovata = false;
    if (DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT * ") + QStringLiteral("FROM NOTEACCR ") + QStringLiteral("WHERE ID=") + SqlId(m_strID),
                    [&](CDaoRecordset& rs) {
                        bTrovata = true;
                        // The two ids start equal. The first follows the clerk's choice, while
                        // m_strIDFatturaMemorizzata keeps the stored invoice for
                        // DopoDocumentoScritto.
                        m_strIDFattura = m_strIDFatturaMemorizzata = Testo(rs, "IDFATT");
                        m_dtData = VariantToDate(rs.GetFieldValue(QStringLiteral("DATA")));
                        m_strCodice = Testo(rs, "COD");
                        m_strImponibile = Testo(rs, "IMPONIBILE");
                        m_strScontoU = Testo(rs, "SCONTOU");
                        m_strIva = Testo(rs, "IVA");
                        m_strTotale = Testo(rs, "TOTALE");
                        m_strNote = Testo(rs, "NOTE");
                        m_strSpese = Testo(rs, "SPESE");
                        // Must stay after the discount and the expenses, since both are passed
                        // along with the stored rate.
                        m_strIvaSup = AliquotaUlterioreCaricata(Testo(rs, "IVASUP"), m_strScontoU, m_strSpese);
                        m_dtDataPagamento = VariantToDate(rs.GetFieldValue(QStringLiteral("DATAPG")));
                    }) < 0)
        m_bErroreApertura = true;
    // With no such note the members keep their values, and the lookups below, which all start from
    // its invoice, are skipped.
    if (!bTrovata) return;
    m_bStampaDettagliata = theApp.DBGetFatturaVStampaD(m_strIDFattura) ? 1 : 0;
    // The client is the credited invoice's, by identity: a namesake cannot take its place.
    m_strIDCliente = theApp.DBGetFatturaVIdCl(m_strIDFattura);
    m_strCliente = theApp.DBGetClienteNome(m_strIDCliente);
    // The contacts and the list of invoices are both looked up by m_strIDCliente, so they must
    // come after it is taken from the invoice.
    CaricaContatti();
    CaricaFatture();
    m_bImportoSuddiviso = DBGetFatturaVSuddivisa(theApp.m_pDB, m_strIDFattura) ? 1 : 0;
    m_strFattura = theApp.DBGetFatturaVCod(m_strIDFattura);
    m_strDataFattura = theApp.DBGetFatturaVData(m_strIDFattura);
}

void DlgNotaAccredito::CaricaContatti()
{
    m_strIndirizzo = theApp.DBGetClienteAddress(m_strIDCliente);
    m_strCittaCapProv = theApp.DBGetClienteCittaCapProv(m_strIDCliente);
    m_strPIva = theApp.DBGetClientePIva(m_strIDCliente);
    m_strCFiscale = theApp.DBGetClienteCFiscale(m_strIDCliente);
    m_strTelefono = theApp.DBGetClienteTelefono(m_strIDCliente);
    m_strFax = theApp.DBGetClienteFax(m_strIDCliente);
}

// Adds the note's own columns to those of the shared editor. The entries point at the members
// themselves and do not copy them, so they show the current values and must not outlive this
// window.
std::vector<ColonnaRecord> DlgNotaAccredito::CampiTestata()
{
    // FATTURA: the number of the note's invoice, kept with the invoice.
    std::vector<ColonnaRecord> c = EditorDocumento::CampiTestata();
    c.insert(c.end(), {ColonnaData(QStringLiteral("DATA"), &m_dtData),
                       ColonnaData(QStringLiteral("DATAPG"), &m_dtDataPagamento),
                       {QStringLiteral("IDFATT"), &m_strIDFattura},
                       {QStringLiteral("FATTURA"), &m_strFattura}});
    return c;
}
