/*
 * Edits a purchase invoice that has no lines of its own: it gathers delivery notes of one
 * supplier, and a note belongs to it through DDTACQ.IDFATTURA. The left grid holds the notes, with
 * hidden cells for their identities, and the right one shows the lines of the selected note. A
 * note enters by its number or through the note editor, then the totals are summed again from the
 * database and written to the boxes. Typed values must therefore be read with UpdateData(TRUE)
 * before CalcolaTotali runs. Claims and releases of notes reach the database at the save, in one
 * transaction with the header.
 */
#include "DlgFatturaAcquisto.h"

#include "TotaliFatturaAcquisto.h"

#include "DlgDdtAcquisto.h"
#include "documents/SalvataggioDocumento.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_EditMulti.h"
#include "QS_Func/QS_EditNum.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "clients_suppliers/DlgArchivioFornitori.h"
#include "documents/EditorDocumento.h"
#include "platform/dao/ExecuteOnRecord.h"
#include "platform/shell/Citazione.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace {

using SalvataggioDocumento::Esegui;
using SalvataggioDocumento::EseguiSulRecord;
using ErroreSalvataggio = SalvataggioDocumento::Errore;
using SalvataggioDocumento::NuovaIdentita;

const QString kSelezionaFornitore = QStringLiteral("Selezionare prima un fornitore!");

} // namespace

// Builds the controls and wires their events. Grid columns, the supplier list and the invoice
// itself wait for OnInitDialog, because they depend on the identities the caller sets on the
// object after construction.
DlgFatturaAcquisto::DlgFatturaAcquisto(QWidget* pParent) : EditorBase(pParent)
{
    // -1 marks a free slot. OnBnClickedEliminaDdt fills the first free one and the save stops at
    // the first it meets, so the slots in use must stay together at the front.
    m_aRigheEliminate.fill(-1);
    m_strHelpTopic = QStringLiteral("HIDD_DLG_FATTURAACQUISTO.htm");
    m_bInvioPremeOk = true;
    m_dtData = COleDateTime::GetCurrentTime();
    // A due date or a payment date may be missing, so both start as null and not as today, unlike
    // the invoice date.
    m_dtScadenza.SetStatus(COleDateTime::null);
    m_dtPagamento.SetStatus(COleDateTime::null);
    SetWindowText(QStringLiteral("FatturaAcquisto"));

    QHBoxLayout* alto = NewRow();
    auto* testa = new QGridLayout;
    alto->addLayout(testa, 3);
    auto destra = [](QWidget* w) { static_cast<QLabel*>(w)->setAlignment(Qt::AlignRight | Qt::AlignVCenter); };
    AddControl(testa, 0, 0, IDC_ID, CtrlKind::Edit)->setEnabled(false);
    GetDlgItem(IDC_ID)->setMaximumWidth(70);
    destra(AddControl(testa, 0, 1, 1085, CtrlKind::Static, QStringLiteral("Numero:")));
    Place(testa, 0, 2, new QS_Edit, IDC_NUMERO)->setMinimumWidth(140);
    destra(AddControl(testa, 0, 3, 1029, CtrlKind::Static, QStringLiteral("Data:")));
    Place(testa, 0, 4, new QS_DateCtrl, IDC_DATA)->setMinimumWidth(120);
    destra(AddControl(testa, 1, 1, 1073, CtrlKind::Static, QStringLiteral("Fornitore:")));
    auto* riga = new QHBoxLayout;
    testa->addLayout(riga, 1, 2, 1, 3);
    m_cbFornitore = Place(riga, new QS_ComboBox, IDC_FORNITORE, QString(), 1);
    m_cbFornitore->setMinimumWidth(320);
    Place(riga, new QS_Button, IDC_SCELTA_FORNITORE, QStringLiteral("..."))->setFixedWidth(32);
    destra(AddControl(testa, 0, 5, 1030, CtrlKind::Static, QStringLiteral("Data Scadenza Pagamento:")));
    Place(testa, 0, 6, new QS_DateCtrl, IDC_SCADENZA)->setMinimumWidth(120);
    destra(AddControl(testa, 1, 5, 1031, CtrlKind::Static, QStringLiteral("Data Pagamento:")));
    Place(testa, 1, 6, new QS_DateCtrl, IDC_PAGAMENTO)->setMinimumWidth(120);
    destra(AddControl(testa, 2, 5, 1091, CtrlKind::Static, QStringLiteral("Rif. pag.:")));
    Place(testa, 2, 6, new QS_Edit, IDC_RIFPAG);
    testa->setColumnStretch(7, 1);

    auto* bottoni = new QVBoxLayout;
    alto->addLayout(bottoni, 1);
    auto* cornice = new QHBoxLayout;
    bottoni->addLayout(cornice);
    cornice->addStretch();
    for (int id : {int(ID_HELP), int(IDOK), int(IDCANCEL)})
        Place(cornice, new QS_Button, id)->setFixedSize(48, 48);
    bottoni->addStretch();

    QHBoxLayout* comandi = NewRow();
    Place(comandi, new QS_Button, IDC_ELIMINA_DDT, QStringLiteral("&Elimina DDT"));
    Place(comandi, new QS_Button, IDC_NUOVO_DDT, QStringLiteral("&Nuovo DDT"));
    Place(comandi, new QS_Button, IDC_MODIFICA_DDT, QStringLiteral("&Modifica DDT"));
    comandi->addStretch();

    auto* centro = NewGrid();
    m_pGriglia = Place(centro, 0, 0, new QS_ListCtrl, IDC_GRIGLIA);
    m_pRighe = Place(centro, 0, 1, new QS_ListCtrl, IDC_RIGHE);
    centro->setColumnStretch(0, 1);
    centro->setColumnStretch(1, 1);
    m_pGriglia->setMinimumHeight(300);
    RootLayout()->setStretchFactor(centro, 1);

    QHBoxLayout* basso = NewRow();
    auto* note = new QGridLayout;
    basso->addLayout(note, 3);
    AddControl(note, 0, 0, 1041, CtrlKind::Static, QStringLiteral("Note:"));
    Place(note, 0, 1, new QS_EditMulti, IDC_NOTE)->setMaximumHeight(70);
    auto* totali = new QGridLayout;
    basso->addLayout(totali, 3);
    // Puts a label in grid column c and its amount box in c + 1, which is why the calls below step
    // by two: 0, 2, 4, 6. It returns the box so that the caller can set its number type or make it
    // read-only.
    auto importo = [&](int c, int id, int idEt, const QString& et) {
        destra(AddControl(totali, 0, c, idEt, CtrlKind::Static, et));
        auto* e = Place(totali, 0, c + 1, new QS_EditNum, id);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    // Kept hidden; an amount, as every extra discount box.
    importo(0, IDC_SCONTOU, IDC_LBL_SCONTOU, QStringLiteral("Sconto ulteriore:"))->SetTipo(TipoNumero::Importo);
    // Hiding the box does not take the discount out of the reckoning: DoDataExchange still carries
    // the value, so an amount loaded from SCONTOU keeps entering the totals and is stored again.
    GetDlgItem(IDC_SCONTOU)->hide();
    GetDlgItem(IDC_LBL_SCONTOU)->hide();
    importo(2, IDC_IMPONIBILE, 1094, QStringLiteral("Imponibile:"))->SetReadOnly(TRUE);
    importo(4, IDC_IVA, 1053, QStringLiteral("IVA:"))->SetReadOnly(TRUE);
    importo(6, IDC_TOTALE, 1098, QStringLiteral("Totale:"))->SetReadOnly(TRUE);

    SetTabOrder({IDC_NUMERO, IDC_DATA, IDC_FORNITORE, IDC_SCELTA_FORNITORE, IDC_SCADENZA, IDC_PAGAMENTO, IDC_RIFPAG,
                 IDC_ELIMINA_DDT, IDC_NUOVO_DDT, IDC_MODIFICA_DDT, IDC_GRIGLIA, IDC_RIGHE, IDC_NOTE, IDOK, IDCANCEL});

    // The discount changes the totals at once, but not while the window is being set up or the
    // code itself is writing the boxes: reading them back at that moment could replace members
    // with half-written values.
    MapCommand(IDC_SCONTOU, EN_CHANGE, [this] {
        if (!IsInitialized() || InScrittura()) return;
        UpdateData(TRUE);
        CalcolaTotali();
    });
    MapCommand(IDC_FORNITORE, CBN_SELCHANGE, [this] { OnCbnSelchangeFornitore(); });
    MapClicked(IDC_SCELTA_FORNITORE, [this] { OnBnClickedSceltaFornitore(); });
    MapClicked(IDC_ELIMINA_DDT, [this] { OnBnClickedEliminaDdt(); });
    MapClicked(IDC_NUOVO_DDT, [this] { OnBnClickedNuovoDdt(); });
    MapClicked(IDC_MODIFICA_DDT, [this] { OnBnClickedModificaDdt(); });
    // The grid reports both ends of a cell edit: the first message asks for the choices to offer,
    // the second delivers the text to check and turn into a note.
    MapMessage(WM_QS_LISTEDITBEGIN, [this](WPARAM w, LPARAM l) { return OnListEditBegin(w, l); });
    MapMessage(WM_QS_LISTEDITEND, [this](WPARAM w, LPARAM l) { return OnListEditEnd(w, l); });
    MapMessage(WM_QS_DATECHANGE, [this](WPARAM, LPARAM) {
        UpdateData(TRUE);
        return LRESULT(0);
    });
    // Both a click and a change of the selected item refresh the lines, and both take the row from
    // m_nCurItem and not from the notification. Showing the same note twice does no harm, since
    // its lines are cleared and read again.
    MapNotify(IDC_GRIGLIA, NM_CLICK, [this](NMHDR*, LRESULT* pResult) {
        MostraRigheDDT(m_pGriglia->m_nCurItem);
        *pResult = 0;
    });
    MapNotify(IDC_GRIGLIA, LVN_ITEMCHANGED, [this](NMHDR*, LRESULT* pResult) {
        MostraRigheDDT(m_pGriglia->m_nCurItem);
        *pResult = 0;
    });
    resize(1280, 760);
}

DlgFatturaAcquisto::~DlgFatturaAcquisto() = default;

void DlgFatturaAcquisto::DoDataExchange(CDataExchange* pDX)
{
    EditorBase::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ID, m_strID);
    DDX_Text(pDX, IDC_NUMERO, m_strCodice);
    DDX_Data(pDX, IDC_DATA, m_dtData);
    DDX_Data(pDX, IDC_SCADENZA, m_dtScadenza);
    DDX_Data(pDX, IDC_PAGAMENTO, m_dtPagamento);
    // The exchange moves the supplier's name alone. The matching m_strIDFornitore is changed by
    // CambiaFornitore, so code that reads the boxes has to keep the old name aside when the new
    // one is not accepted yet.
    if (pDX->m_bSaveAndValidate)
        m_strFornitore = m_cbFornitore->currentText();
    else
        MostraFornitore();
    DDX_Text(pDX, IDC_RIFPAG, m_strRifPag);
    DDX_Text(pDX, IDC_NOTE, m_strNote);
    DDX_Text(pDX, IDC_SCONTOU, m_strScontoU);
    DDX_Text(pDX, IDC_IMPONIBILE, m_strImponibile);
    DDX_Text(pDX, IDC_IVA, m_strIva);
    DDX_Text(pDX, IDC_TOTALE, m_strTotale);
}

// The order of the setup matters: columns first, then the suppliers, then the stored invoice or
// the proposal for a new one, then the boxes, and last the blank rows, which so come after the
// loaded notes.
BOOL DlgFatturaAcquisto::OnInitDialog()
{
    EditorBase::OnInitDialog();
    ScritturaControlli guard(*this);
    for (int id : {int(IDC_SCADENZA), int(IDC_PAGAMENTO), int(IDC_DATA)})
        if (auto* d = GetDlgItemAs<QS_DateCtrl>(id)) {
            d->m_bDataImpostata = id == IDC_DATA ? 1 : 0;
            d->InitControl();
        }
    ImpostaCornice();
    // The order of these columns is the one RiempiRigaDaDDT writes. Those of width 0 are hidden
    // but in use: the first holds the invoice's identity for a note already claimed in the
    // database, the last the note's identity, on which removal, totals and saving work.
    const struct
    {
        const char* titolo;
        int allinea, larghezza;
    } note[] = {{"Codice Fattura", LVCFMT_LEFT, 0},   {"Codice DDT Acquisto", LVCFMT_LEFT, 150},
                {"Data DDT", LVCFMT_LEFT, 100},       {"Totale DDT", LVCFMT_RIGHT, 100},
                {"Imponibile DDT", LVCFMT_RIGHT, 0},  {"Sconto Ulteriore", LVCFMT_RIGHT, 0},
                {"IVA DDT", LVCFMT_RIGHT, 0},         {"IDDDT", LVCFMT_RIGHT, 0}};
    m_pGriglia->ModifyStyle(0, LVS_EDITLABELS | LVS_SINGLESEL);
    // The note's number is the one cell that can be edited. The others are copied from the note,
    // and typing over them would show amounts that the totals, read from the database, do not
    // follow.
    for (int c = 0; c < 8; ++c) {
        m_pGriglia->InsertColumn(c, QString::fromUtf8(note[c].titolo), note[c].allinea, note[c].larghezza, -1);
        if (c != COL_COD) m_pGriglia->SetColumnReadOnly(c, true);
    }
    m_pGriglia->SetColumnFormat(COL_TOTALE, 2);
    m_pGriglia->SetColumnCombo(COL_COD, true);
    // A note's number is found by its beginning, as a name.
    m_pGriglia->SetColumnComboNomi(COL_COD, true);
    m_pGriglia->SetGridLines(TRUE);
    const struct
    {
        const char* titolo;
        int allinea, larghezza;
    } righe[] = {{"Cod Articolo", LVCFMT_LEFT, 120},
                 {"Descrizione", LVCFMT_LEFT, 300},
                 {"Q-tà", LVCFMT_CENTER, 60},
                 {"Importo", LVCFMT_RIGHT, 80}};
    // The lines belong to the note and are shown for reading: they are changed in the note editor,
    // which OnBnClickedModificaDdt opens.
    for (int c = 0; c < 4; ++c) {
        m_pRighe->InsertColumn(c, QString::fromUtf8(righe[c].titolo), righe[c].allinea, righe[c].larghezza, -1);
        m_pRighe->SetColumnReadOnly(c, true);
    }
    // A note's quantity as its own grid shows it (2,25 stays 2,25).
    m_pRighe->SetColumnFormat(2, -1);
    m_pRighe->SetColumnFormat(3, 2);
    m_pRighe->SetGridLines(TRUE);
    for (int id : {int(IDC_IMPONIBILE), int(IDC_IVA), int(IDC_TOTALE)})
        GetDlgItemAs<QS_EditNum>(id)->SetReadOnly(TRUE);

    if (!DlgDdtAcquisto::CaricaFornitoriArticoli(m_cbFornitore)) return TRUE;
    m_cbFornitore->setCurrentIndex(-1);
    // An empty m_strID means a new invoice. If the highest stored identity is 41, the boxes show
    // 42 both as identity and as number. It is a proposal: the real identity is the one the insert
    // gives in SalvaDocumento.
    if (m_strID.isEmpty()) {
        QString ultimo;
        const int k = DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT TOP 1 ID FROM FATTUREACQ ORDER BY ID DESC"),
                                  [&](CDaoRecordset& rs) { ultimo = DbField(rs, QStringLiteral("ID"), 0); });
        if (k < 0) return TRUE;
        // The proposal shows the next identity, also as the number until a note gives one.
        if (k == 0)
            m_strID = QStringLiteral("1");
        else if (IsDigits(ultimo))
            m_strID = QString::number(ultimo.toLongLong() + 1);
        m_strCodice = m_strID;
        m_strScontoU = QStringLiteral("0");
    } else {
        // The header is read by m_strID and the notes by m_strIDCarica, so whoever opens a stored
        // invoice has to set both. The first note is made current by hand because its lines are
        // wanted before the user selects a row.
        CaricaDocumento();
        m_pGriglia->m_nCurItem = 0;
        MostraRigheDDT(0);
    }
    ScriviControlli();
    // Blank rows are where further notes are chosen, so notes and blank rows can be mixed. Code
    // that walks the grid must test each row with RigaConDDT and go on past a blank one.
    for (int i = 0; i < m_nRigheVuote; ++i)
        AggiungiRigaVuota();
    QFont f(QStringLiteral("System"));
    f.setPointSize(10);
    m_pGriglia->setFont(f);
    m_pRighe->setFont(f);
    m_pGriglia->SelectItem(0, FALSE);
    m_pGriglia->m_nCurItem = 0;
    m_pGriglia->SortItems(COL_FATTURA, TRUE);
    ImpostaTooltip(this, {{IDC_ELIMINA_DDT, QStringLiteral("Elimina il DDT dalla Fattura.")},
                          {IDC_NUOVO_DDT, QStringLiteral("Creia un nuovo DDT nell' archivio DDT Acquisti.")},
                          {IDC_MODIFICA_DDT, QStringLiteral("Modifica il DDT selezionato nella lista sottostante.\n"
                                                            "Modifica anche nell'archivio DDT Acquisti.")},
                          {IDC_RIFPAG, QStringLiteral("Inserire un riferimento pagamento(assegno, bonifico).")}});
    SetWindowText(QStringLiteral("FatturaAcquisto - ") + m_strTitolo);
    return TRUE;
}

void DlgFatturaAcquisto::AggiungiRigaVuota()
{
    // The text is a space on purpose. OnBnClickedModificaDdt tests this first cell untrimmed, so a
    // blank row goes on to the note editor and can receive the new note; the tests that trim it
    // still see a row with no claim.
    m_pGriglia->InsertItem(m_pGriglia->GetItemCount(), QStringLiteral(" "));
}

// What counts is the hidden identity and not the number shown: a number that was typed but not
// accepted leaves the row without a note, and the totals and the save pass over it.
bool DlgFatturaAcquisto::RigaConDDT(int r) const
{
    return !m_pGriglia->GetItemText(r, COL_IDDDT).trimmed().isEmpty();
}

// Finds the row that holds a note, or -1. nEscludi leaves out the row being edited, which would
// otherwise be reported as a duplicate of itself. The cell is trimmed but strIDDDT is not, so it
// must come without spaces.
int DlgFatturaAcquisto::RigaDelDDT(const QString& strIDDDT, int nEscludi) const
{
    for (int r = 0; r < m_pGriglia->GetItemCount(); ++r)
        if (r != nEscludi && m_pGriglia->GetItemText(r, COL_IDDDT).trimmed() == strIDDDT) return r;
    return -1;
}

// strIDFattura tells where the claim stands: the invoice's identity for a note loaded as claimed,
// a space for one chosen in this window. OnBnClickedEliminaDdt reads it to decide whether the save
// has a release to write.
void DlgFatturaAcquisto::RiempiRigaDaDDT(int r, const QString& strIDFattura, const QString& cod, const QString& data,
                                         const QString& totale, const QString& imponibile, const QString& scontou,
                                         const QString& iva, const QString& id)
{
    const QString celle[] = {strIDFattura, cod, data, totale, imponibile, scontou, iva, id};
    for (int c = 0; c < 8; ++c)
        m_pGriglia->SetItemText(r, c, celle[c]);
}

// A row outside the grid is treated as a blank one. Selecting a blank row leaves the last note's
// lines on view, unless that note is no longer listed; m_strIDRighe remembers whose lines they
// are.
void DlgFatturaAcquisto::MostraRigheDDT(int nRiga)
{
    const QString id = nRiga >= 0 && nRiga < m_pGriglia->GetItemCount()
                           ? m_pGriglia->GetItemText(nRiga, COL_IDDDT).trimmed()
                           : QString();
    if (id.isEmpty()) {
        // The lines of a note that left the invoice are no longer its lines.
        if (!m_strIDRighe.isEmpty() && RigaDelDDT(m_strIDRighe) < 0) {
            m_pRighe->DeleteAllItems();
            m_strIDRighe.clear();
        }
        return;
    }
    m_pRighe->DeleteAllItems();
    m_strIDRighe = id;
    // The join pairs each line with its article, so a line whose article no longer exists in
    // ARTICOLI does not appear here.
    DbForEachRow(theApp.m_pDB,
                 QStringLiteral("SELECT ARTICOLI.COD, ARTICOLI.NOME, DDTACQEL.QUANTITA, DDTACQEL.IMPORTO ") +
                     QStringLiteral("FROM ARTICOLI, DDTACQEL ") + QStringLiteral("WHERE DDTACQEL.IDDDT=") + SqlId(id) +
                     QStringLiteral(" AND ARTICOLI.ID=[DDTACQEL].[IDART]"),
                 [&](CDaoRecordset& rs) {
                     const int r = m_pRighe->GetItemCount();
                     m_pRighe->AddItem(r, 0, DbField(rs, QStringLiteral("COD")));
                     m_pRighe->AddItem(r, 1, DbField(rs, QStringLiteral("NOME")));
                     m_pRighe->AddItem(r, 2, DbField(rs, QStringLiteral("QUANTITA")));
                     m_pRighe->AddItem(r, 3, DbField(rs, QStringLiteral("IMPORTO")));
                 });
}

// Builds the condition that picks the listed notes. Notes 12 and 15 give IN (0,12,15), and a grid
// without notes gives IN (0): the leading 0 keeps the list from being empty, which SQL does not
// accept.
QString DlgFatturaAcquisto::NoteElencate() const
{
    QStringList id{QStringLiteral("0")};
    for (int r = 0; r < m_pGriglia->GetItemCount(); ++r)
        if (RigaConDDT(r)) id << SqlId(m_pGriglia->GetItemText(r, COL_IDDDT));
    return QStringLiteral("IN (") + id.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Sums from the notes' rows in the database, not from the amounts shown in the grid, so a note
// must be saved before it counts. It ends by writing the boxes, which would undo typed text that
// UpdateData(TRUE) has not read yet.
void DlgFatturaAcquisto::CalcolaTotali()
{
    std::vector<ImponibileIva> righe;
    RigheIvaNote(NoteElencate(), righe);
    TotaliDaRighe(righe);
    ScriviControlli();
}

// Sets the three total members and leaves the boxes alone, so that the save can use it on rows it
// has read and checked itself. A discount that is empty or not a number counts as 0 here;
// Controlla is where the latter is reported.
void DlgFatturaAcquisto::TotaliDaRighe(const std::vector<ImponibileIva>& righe)
{
    // The VAT of every listed note's rows, wherever it stands among the blank rows, reckoned
    // once per rate with the extra discount spread over the rates, as the supplier's invoice.
    const double dSconto = !m_strScontoU.isEmpty() && IsNumber(m_strScontoU) ? StrToDouble(m_strScontoU) : 0;
    const TotaliDocumento t = TotaliFatturaAcquisto(righe, dSconto);
    m_strImponibile = FormatMoney(t.dImponibile);
    m_strIva = FormatMoney(t.dIva);
    m_strTotale = FormatMoney(t.dTotale);
}

// ---- Supplier ----------------------------------------------------------------------------------

void DlgFatturaAcquisto::MostraFornitore()
{
    // Only the supplier itself: a name that merely begins like another must not show that one.
    int i = m_cbFornitore->findText(m_strFornitore, Qt::MatchFixedString);
    // A supplier missing from the list is added in its place, so the box can show it. With no name
    // and no match the index stays -1 and nothing is selected. The comparison ignores case, as
    // MatchFixedString does by default.
    if (i < 0 && !m_strFornitore.isEmpty()) i = AggiungiOrdinato(m_cbFornitore, m_strFornitore);
    m_cbFornitore->setCurrentIndex(i);
}

// Takes a supplier by identity, when the archive gives one, or by name alone, when the choice
// comes from the box. While notes are listed, a different supplier is refused and the members stay
// as they were.
void DlgFatturaAcquisto::CambiaFornitore(const QString& strNome, const QString& strID)
{
    const bool bIdentita = IsDigits(strID);
    bool bNote = false;
    for (int r = 0; r < m_pGriglia->GetItemCount() && !bNote; ++r)
        bNote = RigaConDDT(r);
    // Identities are compared as plain numbers, so 0012 and 12 are the same supplier. Without an
    // identity the names are compared ignoring case. Choosing the current supplier again is thus
    // accepted even with notes listed.
    const bool bAltro = bIdentita ? QString::number(strID.toLongLong()) != m_strIDFornitore
                                  : strNome.compare(m_strFornitore, Qt::CaseInsensitive) != 0;
    if (bNote && bAltro) {
        // The listed notes are the current supplier's: another supplier would claim them.
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n La fattura contiene DDT del fornitore %1: "
                                     "eliminarli dalla fattura prima di cambiare fornitore.")
                          .arg(TestoCitato(m_strFornitore)),
                      MB_OK);
        // m_strFornitore has not been touched yet, so writing the boxes puts the current supplier
        // back in place of the refused one.
        ScriviControlli();
        return;
    }
    m_strFornitore = strNome;
    if (bIdentita) {
        m_strIDFornitore = QString::number(strID.toLongLong());
        ScriviControlli();
        return;
    }
    // The name is all there is to go by, and the first record that bears it is taken. The choice
    // from the archive passes its identity so as not to come through here.
    QString id;
    const int n = DbReadFirst(theApp.m_pDB,
                              QStringLiteral("SELECT ID FROM FORNITORI ") + QStringLiteral("WHERE NOME = ") +
                                  PrepareStrToDb(strNome, 0),
                              [&](CDaoRecordset& rs) { id = DbField(rs, QStringLiteral("ID"), 0); });
    if (n == 0)
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n Impossibile trovare il fornitore: ") + TestoCitato(strNome), MB_ICONWARNING);
    else if (n > 0)
        m_strIDFornitore = id;
    ScriviControlli();
}

void DlgFatturaAcquisto::OnCbnSelchangeFornitore()
{
    // The other fields as typed, the supplier as it was until the change is accepted.
    const QString prima = m_strFornitore;
    UpdateData(TRUE);
    // CambiaFornitore compares the new name with m_strFornitore. If the old name were not put back
    // first, the two would be equal, the listed notes would not stop the change, and there would
    // be no old name to show again.
    const QString nome = m_strFornitore;
    m_strFornitore = prima;
    CambiaFornitore(nome);
}

void DlgFatturaAcquisto::OnBnClickedSceltaFornitore()
{
    DlgArchivioFornitori dlg;
    dlg.m_strTitolo = QStringLiteral("Fattura Acquisto-> Seleziona Fornitore");
    dlg.m_nSeleziona = 1;
    if (dlg.DoModal() != IDOK || dlg.m_strSelNome.isEmpty()) return;
    const QString prima = m_strFornitore;
    UpdateData(TRUE);
    m_strFornitore = prima;
    {
        ScritturaControlli guard(*this);
        if (m_cbFornitore->findText(dlg.m_strSelNome, Qt::MatchFixedString) < 0)
            AggiungiOrdinato(m_cbFornitore, dlg.m_strSelNome);
    }
    // The chosen row's identity: two suppliers of one name stay apart.
    CambiaFornitore(dlg.m_strSelNome, dlg.m_strSelID);
}

// ---- Notes -------------------------------------------------------------------------------------

LRESULT DlgFatturaAcquisto::OnListEditBegin(WPARAM wParam, LPARAM lParam)
{
    // Here wParam is the column and lParam the list of choices to fill. The text before the edit
    // is kept, because OnListEditEnd needs it to recognise an unchanged cell and to restore the
    // number after a wrong one.
    const int c = int(wParam);
    m_strValoreCella = m_pGriglia->GetItemText(m_pGriglia->m_nCurItem, c);
    auto* pLista = reinterpret_cast<QStringList*>(lParam);
    if (!pLista) return 0;
    pLista->clear();
    if (c != COL_COD) return 1;
    // The supplier's notes that no invoice claims (this one's included).
    QString sql = QStringLiteral("SELECT COD FROM DDTACQ");
    // An IDFATTURA below 1 means that the note is free; the save writes 0 there to release one. A
    // note just removed from a loaded invoice is still claimed until that save, so it is not in
    // this list before then.
    if (IsDigits(m_strIDFornitore))
        sql += QStringLiteral(" WHERE IDFATTURA<1 AND IDFOR=") + SqlId(m_strIDFornitore);
    const int n = DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
        const QString cod = DbField(rs, QStringLiteral("COD"));
        // A note without a number reads as the text NULL. It is left out, since notes are chosen
        // here by number.
        if (cod != QLatin1String("NULL")) *pLista << cod;
    });
    return n < 0 ? 0 : 1;
}

LRESULT DlgFatturaAcquisto::OnListEditEnd(WPARAM wParam, LPARAM lParam)
{
    // Unlike at the start of the edit, wParam is now the control, and the row and column come from
    // the structure in lParam. The result is 1 when a note was put in the row and 0 in the other
    // cases.
    if (int(wParam) != IDC_GRIGLIA || !lParam) return 0;
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(lParam);
    const int r = info->item.iItem;
    const int c = info->item.iSubItem;
    const QString testo = info->item.pszText;
    // Numbers are looked up among one supplier's notes, so without a supplier the typed number
    // cannot be resolved and is cleared.
    if (m_strFornitore.isEmpty() || m_strIDFornitore.isEmpty()) {
        m_pGriglia->SetItemText(r, COL_COD, QString());
        AfxMessageBox(kSelezionaFornitore, MB_OK);
        m_cbFornitore->setFocus();
        return 0;
    }
    if (c != COL_COD || testo.isEmpty()) return 0;
    m_pGriglia->SetItemText(r, COL_COD, testo);
    UpdateData(TRUE);
    // Leaving the cell as it was must not start a search: a loaded note is already claimed, so its
    // own number would not be found among the free ones and would be refused.
    if (testo == m_strValoreCella) return 0;
    // The supplier's free notes of that number, the first one not listed yet.
    QStringList trovato;
    bool bGiaInFattura = false;
    const int n = DbForEachRow(
        theApp.m_pDB,
        QStringLiteral("SELECT ID, COD, DATA, TOTALE, IMPONIBILE, SCONTOU, IVA FROM DDTACQ ") +
            QStringLiteral("WHERE COD = ") + PrepareStrToDb(testo, 0) + QStringLiteral(" AND IDFATTURA<1 AND IDFOR=") +
            SqlId(m_strIDFornitore) + QStringLiteral(" ORDER BY ID"),
        [&](CDaoRecordset& rs) {
            const QString id = DbField(rs, QStringLiteral("ID"), 0);
            // Returning true goes on to the next record, false stops. With two free notes numbered
            // 7, identities 12 and 15, and 12 already listed, the first is skipped and 15 is
            // taken. If both are listed, nothing is found and bGiaInFattura selects the message.
            if (RigaDelDDT(id, r) >= 0) {
                bGiaInFattura = true;
                return true;
            }
            for (const char* f : {"COD", "DATA", "TOTALE", "IMPONIBILE", "SCONTOU", "IVA"})
                trovato << DbField(rs, QString::fromLatin1(f));
            // The identity goes in last, so the positions are 0 number, 1 date, 2 total, 3 taxable
            // amount, 4 discount, 5 VAT, 6 identity. RiempiRigaDaDDT below is called with them by
            // position.
            trovato << id;
            return false;
        });
    if (n < 0) return 0;
    if (trovato.isEmpty()) {
        m_pGriglia->SetItemText(r, COL_COD, QString());
        if (bGiaInFattura) {
            AfxMessageBox(QStringLiteral("ATTENZIONE! \n Il DDT %1 è già nella fattura.").arg(TestoCitato(testo)), MB_OK);
        } else {
            // A number no free note of the supplier has: told, and typed again where it was.
            MessaggioCodice(testo, 0, QStringLiteral("tra i DDT del fornitore non ancora fatturati"), QStringLiteral("DDT"));
            // The cell first gets its earlier number back, so that giving up the edit leaves the
            // row consistent with its note; then it is opened again with the wrong text, ready to
            // be corrected.
            m_pGriglia->SetItemText(r, COL_COD, m_strValoreCella);
            m_pGriglia->RiapriCella(r, COL_COD, testo);
        }
        return 0;
    }
    // The totals write the boxes back: what is typed in the invoice is read first.
    UpdateData(TRUE);
    // A number equal to the identity is still the proposal, so the note's number replaces it. With
    // 42 in both, choosing note 118 makes the invoice number 118; a second note finds 42 and 118
    // different and leaves it. A number typed by the user stays for the same reason.
    if (m_strID == m_strCodice) m_strCodice = trovato.at(0);
    RiempiRigaDaDDT(r, QStringLiteral(" "), trovato.at(0), trovato.at(1), trovato.at(2), trovato.at(3), trovato.at(4),
                    trovato.at(5), trovato.at(6));
    CalcolaTotali();
    MostraRigheDDT(r);
    return 1;
}

// Takes the current note off the grid and writes nothing to the database. A note that was loaded
// as claimed is put down in m_aRigheEliminate, and the save releases it; one chosen in this window
// simply leaves the grid.
void DlgFatturaAcquisto::OnBnClickedEliminaDdt()
{
    const int r = m_pGriglia->m_nCurItem;
    if (r < 0 || r >= m_pGriglia->GetItemCount() || !RigaConDDT(r)) return;
    if (!m_pGriglia->GetItemText(r, COL_FATTURA).trimmed().isEmpty()) {
        auto libero = std::find(m_aRigheEliminate.begin(), m_aRigheEliminate.end(), -1);
        // With no slot free the removal is refused before the row is deleted. Otherwise the note
        // would vanish from the window but remain claimed after the save.
        if (libero == m_aRigheEliminate.end()) {
            AfxMessageBox(QStringLiteral("Non si possono eliminare più di 30 DDT. \nSalvare la fattura e riaprirla per "
                                         "eliminare altri DDT."));
            return;
        }
        *libero = StrToInt(m_pGriglia->GetItemText(r, COL_IDDDT));
    }
    m_pGriglia->DeleteItem(r);
    UpdateData(TRUE);
    CalcolaTotali();
    // If the current row is now blank or past the end, MostraRigheDDT clears the lines of the note
    // just removed; if another note has taken its place, it shows that one's.
    MostraRigheDDT(m_pGriglia->m_nCurItem);
}

void DlgFatturaAcquisto::OnBnClickedNuovoDdt()
{
    DlgDdtAcquisto dlg;
    dlg.m_strTitolo = QStringLiteral("Archivio FatturaAquisto -> DDT Acquisti -> Nuovo");
    dlg.m_strFornitore = m_strFornitore;
    dlg.m_strIDFornitore = m_strIDFornitore;
    // The new note is offered afterwards in a blank row.
    dlg.DoModal();
}

// What happens depends on the row. With no valid row, or an empty first cell, it just opens a new
// note. A blank row, whose first cell is a space, opens the editor without an identity and takes
// the note it saves. A row with a note edits that note and then refreshes its cells.
void DlgFatturaAcquisto::OnBnClickedModificaDdt()
{
    const int r = m_pGriglia->m_nCurItem;
    if (r < 0 || r >= m_pGriglia->GetItemCount() || m_pGriglia->GetItemText(r, COL_FATTURA).isEmpty()) {
        OnBnClickedNuovoDdt();
        return;
    }
    if (m_strIDFornitore.isEmpty()) {
        AfxMessageBox(kSelezionaFornitore, MB_OK);
        m_cbFornitore->setFocus();
        return;
    }
    DlgDdtAcquisto dlg;
    const QString id = m_pGriglia->GetItemText(r, COL_IDDDT).trimmed();
    dlg.m_strTitolo = QStringLiteral("Modifica -> %1").arg(m_pGriglia->GetItemText(r, COL_COD));
    dlg.m_strID = id;
    dlg.m_strIDCarica = id;
    // A new note from a blank row is the invoice's supplier's.
    dlg.m_strFornitore = m_strFornitore;
    dlg.m_strIDFornitore = m_strIDFornitore;
    if (dlg.DoModal() != IDOK) return;
    // What is typed in the invoice stays when the totals write the boxes back.
    UpdateData(TRUE);
    // m_strIDCarica goes in with the note to edit and comes back with the one saved. From a blank
    // row it goes in empty, so this is how the new note's identity is learnt; text that is not a
    // number means there is no note to take.
    const QString nuovo = dlg.m_strIDCarica.trimmed();
    if (!IsDigits(nuovo)) return;
    // The row takes the note only if it is this supplier's (the note editor may have changed it).
    QString idFor;
    // The supplier is read from the stored note, since that is what a claim would rest on. If the
    // record cannot be read, idFor stays empty and the note is not accepted.
    DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT IDFOR FROM DDTACQ WHERE ID = ") + SqlId(nuovo),
                [&](CDaoRecordset& rs) { idFor = DbField(rs, QStringLiteral("IDFOR"), 0); });
    if (idFor != m_strIDFornitore) {
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n Il DDT non è del fornitore della fattura: non fa parte della fattura."),
                      MB_OK);
        // A listed note that changed supplier leaves the invoice as a removal would.
        if (!id.isEmpty()) {
            // The removal works on the current row, so this row is made current first. Going
            // through the command also puts a claimed note among those to release and sums the
            // totals again.
            m_pGriglia->m_nCurItem = r;
            OnBnClickedEliminaDdt();
        }
        return;
    }
    // The check concerns a blank row. When a listed note is edited, finding it in the grid is
    // expected, because it is the row being refreshed.
    if (id.isEmpty() && RigaDelDDT(nuovo, r) >= 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n Il DDT %1 è già nella fattura.").arg(TestoCitato(dlg.m_strCodice)), MB_OK);
        return;
    }
    // An edited note keeps its first cell, so one already claimed is still released if it is
    // removed later. A note taken by a blank row gets a space, having no claim in the database
    // yet.
    RiempiRigaDaDDT(r, id.isEmpty() ? QStringLiteral(" ") : m_pGriglia->GetItemText(r, COL_FATTURA), dlg.m_strCodice,
                    dlg.m_dtData.Format(QStringLiteral("%d/%m/%y")), dlg.m_strTotale, dlg.m_strImponibile,
                    dlg.m_strScontoU, dlg.m_strIva, nuovo);
    CalcolaTotali();
    MostraRigheDDT(r);
}

// ---- Saving and loading ------------------------------------------------------------------------

bool DlgFatturaAcquisto::Controlla()
{
    // An empty discount passes and counts as 0. Other text that is not a number is stopped here,
    // because TotaliDaRighe would take it as 0 without a word.
    if (!m_strScontoU.isEmpty() && !IsNumber(m_strScontoU)) {
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n Lo sconto ulteriore non è un numero."), MB_OK);
        return false;
    }
    return true;
}

// Returns 0 when everything is stored and -1 after a message when it is not. The steps run in
// order: check the notes, sum, write the header, claim the listed notes, release the removed ones,
// commit.
int DlgFatturaAcquisto::SalvaDocumento()
{
    UpdateData(TRUE);
    // m_strIDCarica decides between insert and update. m_strID cannot, since a new invoice already
    // shows its proposed identity there.
    const bool bNuova = m_strIDCarica.isEmpty();
    QString strIDNuovo;
    try {
        // Whatever throws below leaves the block before Commit. Header, claims and releases
        // therefore stand or fall together, which is what the error messages tell the user.
        CDaoTransaction transazione(theApp.m_pDB);
        // The listed notes first: a note gone would take its amounts out of the sums below, and
        // the boxes would show them so.
        ControllaRichiami();
        // The sums are the notes' by today's rule whenever the clerk changed anything: an invoice
        // an earlier version summed otherwise takes them then. Untouched, it stores what it loaded.
        if (bNuova || Modificato()) {
            std::vector<ImponibileIva> righe;
            QString errore;
            // A failed read of the notes' rows stops the save here with its reason. Going on would
            // store totals that leave some notes out.
            if (!RigheIvaNote(NoteElencate(), righe, &errore))
                throw ErroreSalvataggio{QStringLiteral("Totali della fattura.\n") + errore};
            TotaliDaRighe(righe);
            ScriviControlli();
        }
        const QString cosa = QStringLiteral("Intestazione della fattura.");
        if (bNuova) {
            // The values are matched to the columns by position, so a new column must be added at
            // the same place in both lists. PrepareStrToDb takes 0 for text and 1 for numbers.
            const QStringList v = {EditorDocumento::DataSql(m_dtData),
                                   PrepareStrToDb(m_strCodice, 0),
                                   PrepareStrToDb(m_strImponibile, 1),
                                   PrepareStrToDb(m_strScontoU, 1),
                                   PrepareStrToDb(m_strIva, 1),
                                   PrepareStrToDb(m_strTotale, 1),
                                   PrepareStrToDb(m_strNote, 0),
                                   PrepareStrToDb(m_strIDFornitore, 1),
                                   EditorDocumento::DataSql(m_dtScadenza),
                                   EditorDocumento::DataSql(m_dtPagamento),
                                   PrepareStrToDb(m_strRifPag, 0)};
            Esegui(QStringLiteral("INSERT INTO FATTUREACQ ( DATA, COD, IMPONIBILE, SCONTOU, IVA, TOTALE, [NOTE], IDFOR, "
                                  "DATASC, DATAPG, RIFPAG) ") +
                       QStringLiteral("VALUES (") + v.join(QStringLiteral(" ,")) + QStringLiteral(" )"),
                   cosa);
            // The identity is asked for right after the insert, before another statement runs, and
            // is kept in a local variable until the commit has succeeded.
            strIDNuovo = NuovaIdentita(cosa);
        } else {
            EseguiSulRecord(QStringLiteral("UPDATE FATTUREACQ SET ") + QStringLiteral("DATA = ") +
                                EditorDocumento::DataSql(m_dtData) + QStringLiteral(", COD = ") +
                                PrepareStrToDb(m_strCodice, 0) + QStringLiteral(", IMPONIBILE = ") +
                                PrepareStrToDb(m_strImponibile, 1) + QStringLiteral(", IVA = ") +
                                PrepareStrToDb(m_strIva, 1) + QStringLiteral(", TOTALE = ") +
                                PrepareStrToDb(m_strTotale, 1) + QStringLiteral(", [NOTE] = ") +
                                PrepareStrToDb(m_strNote, 0) + QStringLiteral(", IDFOR = ") +
                                PrepareStrToDb(m_strIDFornitore, 1) + QStringLiteral(", SCONTOU = ") +
                                PrepareStrToDb(m_strScontoU, 1) + QStringLiteral(", DATASC = ") +
                                EditorDocumento::DataSql(m_dtScadenza) + QStringLiteral(", DATAPG = ") +
                                EditorDocumento::DataSql(m_dtPagamento) + QStringLiteral(", RIFPAG = ") +
                                PrepareStrToDb(m_strRifPag, 0) + QStringLiteral(" WHERE ID = ") +
                                SqlId(m_strIDCarica),
                            cosa);
        }
        // The claims carry the identity the database gave and not the proposed one. If 42 was
        // proposed but another station stored its invoice as 42 first, this one gets a different
        // identity, and its notes must point to that.
        const QString idFattura = bNuova ? strIDNuovo : SqlId(m_strIDCarica);
        // Every listed note is claimed, wherever it stands among the blank rows. A note another
        // program deleted meanwhile writes nothing: the invoice would lose its amounts unsaid.
        for (int r = 0; r < m_pGriglia->GetItemCount(); ++r) {
            if (!RigaConDDT(r)) continue;
            ExecuteOnRecord(theApp.m_pDB,
                            QStringLiteral("UPDATE DDTACQ SET") + QStringLiteral(" IDFATTURA = ") + idFattura +
                                QStringLiteral(" WHERE ID = ") + SqlId(m_pGriglia->GetItemText(r, COL_IDDDT)),
                            QStringLiteral("DDT N° %1").arg(m_pGriglia->GetItemText(r, COL_COD)));
        }
        if (!bNuova) {
            // A new invoice has no claims in the database to release, so this concerns stored
            // ones. The slots are filled from the front and emptied together, so the first
            // negative one ends the list.
            for (int id : m_aRigheEliminate) {
                if (id < 0) break;
                // A note removed and then chosen again stays claimed.
                if (RigaDelDDT(QString::number(id)) >= 0) continue;
                Esegui(QStringLiteral("UPDATE DDTACQ SET ") + QStringLiteral(" IDFATTURA = 0") +
                           QStringLiteral(" WHERE ID = ") + QString::asprintf("%d", id),
                       QStringLiteral("Svincolo del DDT %1.").arg(id));
            }
        }
        transazione.Commit();
    } catch (const ErroreSalvataggio& e) {
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n La fattura non è stata salvata, nulla è stato scritto.\n") + e.testo,
                      MB_ICONWARNING);
        return -1;
    } catch (const CDaoException& e) {
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n La fattura non è stata salvata, nulla è stato scritto.\n") +
                          e.m_strDescription,
                      MB_ICONWARNING);
        return -1;
    }
    // The members take the identity once the commit is done. After a failure m_strIDCarica stays
    // empty, so another attempt inserts again; after a success the next save updates the same
    // record.
    if (bNuova) {
        m_strIDCarica = strIDNuovo;
        m_strID = strIDNuovo;
    }
    // The releases are written, so the slots are free for further removals. On a failed save this
    // line is not reached, and the pending removals are kept for the next attempt.
    m_aRigheEliminate.fill(-1);
    return 0;
}

// Names the records the invoice depends on, with the table, the note's identity and a label to
// show in a message. Blank rows have no identity to check and are skipped.
std::vector<EditorBase::Richiamo> DlgFatturaAcquisto::Richiami()
{
    std::vector<Richiamo> richiami;
    for (int r = 0; r < m_pGriglia->GetItemCount(); ++r)
        if (RigaConDDT(r))
            richiami.push_back({QStringLiteral("DDTACQ"), m_pGriglia->GetItemText(r, COL_IDDDT),
                                QStringLiteral("DDT N° %1").arg(m_pGriglia->GetItemText(r, COL_COD))});
    return richiami;
}

// Reads the header by m_strID. If no record is found the members stay as they are. The supplier's
// identity has to be read before the name, which is looked up from it at the end.
void DlgFatturaAcquisto::CaricaTestata()
{
    DbReadFirst(theApp.m_pDB,
                QStringLiteral("SELECT * ") + QStringLiteral("FROM FATTUREACQ ") + QStringLiteral("WHERE ID=") + SqlId(m_strID),
                [&](CDaoRecordset& rs) {
                    auto f = [&](const char* c) { return DbField(rs, QString::fromLatin1(c)); };
                    m_strIDFornitore = DbField(rs, QStringLiteral("IDFOR"), 0);
                    m_dtData = VariantToDate(rs.GetFieldValue(QStringLiteral("DATA")));
                    m_strCodice = f("COD");
                    m_strImponibile = f("IMPONIBILE");
                    m_strScontoU = f("SCONTOU");
                    m_strIva = f("IVA");
                    m_strTotale = f("TOTALE");
                    m_strNote = f("NOTE");
                    m_dtScadenza = VariantToDate(rs.GetFieldValue(QStringLiteral("DATASC")));
                    m_dtPagamento = VariantToDate(rs.GetFieldValue(QStringLiteral("DATAPG")));
                    m_strRifPag = f("RIFPAG");
                    m_strFornitore = theApp.DBGetFornitoreNome(m_strIDFornitore);
                });
}

void DlgFatturaAcquisto::CaricaDocumento()
{
    // A caller that has already set the supplier is taken to have set the whole header, which is
    // then not read again: to have it read from the database, m_strFornitore must be left empty.
    if (m_strFornitore.isEmpty()) CaricaTestata();
    // A supplier outside the article suppliers' list still shows by name.
    if (!m_strFornitore.isEmpty() && m_cbFornitore->findText(m_strFornitore, Qt::MatchFixedString) < 0)
        AggiungiOrdinato(m_cbFornitore, m_strFornitore);
    DbForEachRow(theApp.m_pDB,
                 QStringLiteral("SELECT COD,DATA,TOTALE, IMPONIBILE, SCONTOU, IVA, ID ") + QStringLiteral("FROM DDTACQ ") +
                     QStringLiteral("WHERE IDFATTURA = ") + SqlId(m_strIDCarica),
                 [&](CDaoRecordset& rs) {
                     const int r = m_pGriglia->GetItemCount();
                     // The first cell gets the invoice's identity, which marks the note as claimed
                     // in the database. Without it OnBnClickedEliminaDdt would drop the row and
                     // the save would not release the note.
                     m_pGriglia->InsertItem(r, m_strIDCarica);
                     auto f = [&](const char* c) { return DbField(rs, QString::fromLatin1(c)); };
                     RiempiRigaDaDDT(r, m_strIDCarica, f("COD"), f("DATA"), f("TOTALE"), f("IMPONIBILE"),
                                     f("SCONTOU"), f("IVA"), DbField(rs, QStringLiteral("ID"), 0));
                 });
}

// Gives the value the window now holds for a column, as text. Names not listed here are passed on
// to EditorBase.
QString DlgFatturaAcquisto::Campo(const QString& strColonna)
{
    // A new invoice shows its proposed identity in m_strID: the stored one is m_strIDCarica.
    if (strColonna == QLatin1String("ID")) return m_strIDCarica;
    // The list holds pointers to the members and is built at each call, so the text reflects their
    // present values. FORNITORE gives the supplier's name, while the record itself stores IDFOR.
    const std::vector<ColonnaRecord> campi = {{QStringLiteral("FORNITORE"), &m_strFornitore},
                                              ColonnaData(QStringLiteral("DATA"), &m_dtData),
                                              {QStringLiteral("COD"), &m_strCodice},
                                              {QStringLiteral("IMPONIBILE"), &m_strImponibile},
                                              {QStringLiteral("SCONTOU"), &m_strScontoU},
                                              {QStringLiteral("IVA"), &m_strIva},
                                              {QStringLiteral("TOTALE"), &m_strTotale},
                                              {QStringLiteral("IDFOR"), &m_strIDFornitore},
                                              {QStringLiteral("NOTE"), &m_strNote},
                                              ColonnaData(QStringLiteral("DATASC"), &m_dtScadenza),
                                              ColonnaData(QStringLiteral("DATAPG"), &m_dtPagamento),
                                              {QStringLiteral("RIFPAG"), &m_strRifPag}};
    if (std::optional<QString> testo = TestoCampo(campi, strColonna)) return *testo;
    return EditorBase::Campo(strColonna);
}
