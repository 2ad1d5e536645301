/*
 * Edits one purchase delivery note: number, date, supplier, a grid of article lines and the
 * totals. It builds on EditorDocumento, giving it a description of tables and columns and
 * supplying the SQL, the checks, the totals and the stock pairs to recompute. A cell edit passes
 * through OnListEditBegin, which remembers the old value and offers choices, and OnListEditEnd,
 * which resolves the site or article, works out the line amount and refreshes the totals. Each new
 * article line takes the last site used, so a site must be known first. m_strIDCarica ties the
 * window to its stored note: the line SQL and the checks against a purchase invoice depend on it.
 */
#include "DlgDdtAcquisto.h"

#include "TotaliFatturaAcquisto.h"

#include "documents/SalvataggioDocumento.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_EditMulti.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "app/RegoleFatturazione.h"
#include "catalogue/DlgArticolo.h"
#include "clients_suppliers/DlgArchivioFornitori.h"
#include "platform/shell/Citazione.h"
#include "platform/shell/Desktop.h"
#include "sites/DlgArchivioCantieri.h"
#include "sites/DlgCantiere.h"
#include "sites/FinestreAnagrafiche.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

// An identity read from a cell or member: the whole number above 0, else empty.
QString Id(const QString& s)
{
    // " 42 " and "0042" both become "42", while "0", "NULL", a negative number and one too long to
    // convert all become empty. Callers can therefore test for a missing identity with isEmpty
    // alone, and put the result into SQL as a plain number.
    const QString t = s.trimmed();
    return IsDigits(t) && t.toLongLong() > 0 ? QString::number(t.toLongLong()) : QString();
}

// What a choice list of the grid takes from a field: "NULL" is no choice.
void Aggiungi(QStringList* l, const QString& v)
{
    if (v != QLatin1String("NULL")) *l << v;
}

} // namespace

VarianteDocumento DlgDdtAcquisto::Descrizione()
{
    // Runs while the base class is still being constructed, so it must not use any member of the
    // window.
    VarianteDocumento v;
    v.finestre = FinestreAnagrafiche();
    v.strClasse = QStringLiteral("DlgDdtAcquisto");
    v.strDidascalia = QStringLiteral("DDTAcquisto - ");
    v.strHelp = QStringLiteral("HIDD_DLG_DDTACQUISTO.htm");
    v.strTabella = QStringLiteral("DDTACQ");
    v.proposta.nBase = PropostaNumero::UltimaIdentita;
    v.proposta.szFormato = "%d";
    v.totali.bDecimaliPrezzo = true;
    v.totali.regola = kTotaliDdtAcquisto;
    v.totali.bTabellaIva = false;
    v.bTastiEstesi = false;
    // The window has no filter boxes to fill.
    v.bFiltriAlTimer = false;
    // The order is that of the table's fields: CaricaDocumento copies field n into column n, and
    // SqlInsertRiga names the same fields after the identity. Moving a column here without the
    // table and the C_ constants would put values under the wrong heading. The columns of zero
    // width hold identities and stored values that the user does not see but the code reads back.
    v.colonne = {
        {"Cod", 0, LVCFMT_LEFT, 0, true},
        {"Cantiere", 150, LVCFMT_LEFT, 0, false},
        {"Codice", 100, LVCFMT_LEFT, 0, false},
        {"Nome", 300, LVCFMT_LEFT, 0, false},
        {"U.M.", 45, LVCFMT_CENTER, 0, false},
        {"Q.tà", 75, LVCFMT_RIGHT, -1, false, TipoColonna::Quantita},
        {"Prezzo", 100, LVCFMT_RIGHT, 20, false},
        {"Sc %", 60, LVCFMT_CENTER, 20, false},
        {"Importo", 110, LVCFMT_RIGHT, 20, true},
        {"IVA", 50, LVCFMT_CENTER, -1, false},
        {"GRP", 0, LVCFMT_CENTER, 0, true},
        {"IDDDT", 0, LVCFMT_RIGHT, 0, true},
        {"IDCANTIERE(IDCANT)", 0, LVCFMT_RIGHT, 0, true},
        {"IDART(IDART)", 0, LVCFMT_RIGHT, 0, true},
        {"QUANTITAR", 0, LVCFMT_RIGHT, 0, true},
        {"IDGRUPPO", 0, LVCFMT_RIGHT, 0, true},
        {"SPESE", 0, LVCFMT_RIGHT, 0, true},
    };
    v.nColOrdina = C_ID;
    v.bNomeModificabile = false;
    v.bColoriRiga = false;
    v.nRigheEliminate = 30;
    v.strTabellaRighe = QStringLiteral("DDTACQEL");
    v.strColonnaTestata = QStringLiteral("IDDDT");
    v.bCantieriAlTimer = false;
    v.bTipoColorato = false;
    return v;
}

DlgDdtAcquisto::DlgDdtAcquisto(QWidget* pParent) : EditorDocumento(Descrizione(), pParent)
{
    // A new note starts on today's date. CaricaTestata replaces it when a stored note is opened,
    // but not when one is copied.
    m_dtData = COleDateTime::GetCurrentTime();
    SetWindowText(QStringLiteral("DDT Acquisto"));

    // Top: number, date and supplier on the left, the buttons on the right.
    QHBoxLayout* alto = NewRow();
    auto* testa = new QGridLayout;
    alto->addLayout(testa, 3);
    AddControl(testa, 0, 0, 1242, CtrlKind::Static, QStringLiteral("Numero:"));
    auto* numero = new QHBoxLayout;
    testa->addLayout(numero, 0, 1);
    // The identity is shown but cannot be typed; the number the user edits is the box beside it.
    AddControl(numero, IDC_DOC_ID, CtrlKind::Edit)->setEnabled(false);
    GetDlgItem(IDC_DOC_ID)->setMaximumWidth(60);
    Place(numero, new QS_Edit, IDC_DOC_NUMERO)->setMaximumWidth(140);
    AddControl(numero, 1243, CtrlKind::Static, QStringLiteral("Data:"));
    Place(numero, new QS_DateCtrl, IDC_DOC_DATA)->setMinimumWidth(120);
    numero->addStretch();
    AddControl(testa, 1, 0, 1244, CtrlKind::Static, QStringLiteral("Fornitore:"));
    auto* fornitore = new QHBoxLayout;
    testa->addLayout(fornitore, 1, 1);
    Place(fornitore, new QS_ComboBox, IDC_FORNITORE, QString(), 1)->setMinimumWidth(320);
    Place(fornitore, new QS_Button, IDC_SCELTA_FORNITORE, QStringLiteral("..."))->setFixedWidth(32);
    testa->setColumnStretch(1, 1);

    auto* destra = new QVBoxLayout;
    alto->addLayout(destra, 2);
    auto* bottoni = new QHBoxLayout;
    destra->addLayout(bottoni);
    bottoni->addStretch();
    CreaBarraBottoni(bottoni, {{ID_HELP, 174}, {IDOK, 160}, {IDCANCEL, 132}});
    auto* etichetta = static_cast<QLabel*>(AddControl(destra, IDC_ETICHETTA, CtrlKind::Static, QStringLiteral("DDT Acquisto")));
    etichetta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The lines and their operations.
    QHBoxLayout* righe = NewRow();
    Place(righe, new QS_Button, IDC_DOC_ELIMINA_RIGA, QStringLiteral("Elimina riga"));
    Place(righe, new QS_Button, IDC_MODIFICA_ARTICOLO, QStringLiteral("Modifica"));
    righe->addStretch();
    auto* centro = NewGrid();
    CreaGriglia(centro, 0, 0);

    // Bottom: notes on the left, amounts on the right.
    QHBoxLayout* basso = NewRow();
    auto* note = new QGridLayout;
    basso->addLayout(note, 3);
    AddControl(note, 0, 0, 1247, CtrlKind::Static, QStringLiteral("Note:"));
    Place(note, 1, 0, new QS_EditMulti, IDC_DOC_NOTE)->setMaximumHeight(90);
    auto* totali = new QGridLayout;
    basso->addLayout(totali, 2);
    CreaImporto(totali, 0, 0, IDC_DOC_SCONTOU, 1248, QStringLiteral("Sconto ulteriore:"));
    CreaImporto(totali, 1, 0, IDC_DOC_SPESE, 1249, QStringLiteral("Sp Trasporto/varie:"));
    CreaImporto(totali, 0, 2, IDC_DOC_IMPONIBILE, 1250, QStringLiteral("Imponibile:"), true);
    CreaImporto(totali, 1, 2, IDC_DOC_IVA, 1251, QStringLiteral("IVA:"), true);
    CreaImporto(totali, 2, 2, IDC_DOC_TOTALE, 1252, QStringLiteral("Totale:"), true);
    QHBoxLayout* piede = NewRow();
    AddControl(piede, 1002, CtrlKind::Static, QStringLiteral("Fatturazione && Magazzino"));
    piede->addStretch();

    SetTabOrder({IDC_DOC_NUMERO, IDC_DOC_DATA, IDC_FORNITORE, IDC_SCELTA_FORNITORE, IDC_DOC_ELIMINA_RIGA,
                 IDC_MODIFICA_ARTICOLO, IDC_DOC_GRIGLIA, IDC_DOC_NOTE, IDC_DOC_SCONTOU, IDC_DOC_SPESE, IDOK, IDCANCEL});

    // Only the two amounts the user enters start a recalculation; taxable, VAT and total are
    // results written by CalcolaTotali.
    MappaRicalcolo(IDC_DOC_SCONTOU);
    MappaRicalcolo(IDC_DOC_SPESE);
    // This window's own cell handling, supplier and line buttons.
    MapMessage(WM_QS_LISTEDITBEGIN, [this](WPARAM w, LPARAM l) { return OnListEditBegin(w, l); });
    MapMessage(WM_QS_LISTEDITEND, [this](WPARAM w, LPARAM l) { return OnListEditEnd(w, l); });
    MapCommand(IDC_FORNITORE, CBN_SELCHANGE, [this] { OnCbnSelchangeFornitore(); });
    // A duplicate is the same number from the same supplier, so leaving either box runs the check.
    MapCommand(IDC_FORNITORE, CBN_KILLFOCUS, [this] { ControllaDoppione(); });
    MapCommand(IDC_DOC_NUMERO, EN_KILLFOCUS, [this] { ControllaDoppione(); });
    MapClicked(IDC_SCELTA_FORNITORE, [this] { OnBnClickedSceltaFornitore(); });
    MapClicked(IDC_MODIFICA_ARTICOLO, [this] { OnBnClickedModificaArticolo(); });
    MapNotify(IDC_DOC_GRIGLIA, NM_DBLCLK, [](NMHDR*, LRESULT* pResult) { *pResult = 0; });
    // Brings the new date into m_dtData at once, so a later ScriviControlli does not put the old
    // one back.
    MapMessage(WM_QS_DATECHANGE, [this](WPARAM, LPARAM) {
        UpdateData(TRUE);
        return LRESULT(0);
    });
    resize(1180, 720);
}

// ---- Opening -----------------------------------------------------------------------------------

BOOL DlgDdtAcquisto::OnInitDialog()
{
    EditorDocumento::OnInitDialog();
    ScritturaControlli guard(*this);
    if (auto* d = GetDlgItemAs<QS_DateCtrl>(IDC_DOC_DATA)) {
        d->m_bDataImpostata = 1;
        d->InitControl();
    }
    ImpostaGriglia();
    // The site list keeps its order (newest sites first) and is searched by name; the group
    // column opens nothing.
    m_pGriglia->SetColumnComboNoSort(C_CANTIERE, true);
    m_pGriglia->SetColumnComboNomi(C_CANTIERE, true);
    m_pGriglia->SetColumnCombo(C_GRUPPO, true);
    m_pGriglia->SetColumnReadOnly(C_GRUPPO, true);
    // The site cell is no barcode: Enter there goes on as from any other cell.
    m_pGriglia->SetColumnInizioRigaAnche(C_CANTIERE, false);
    // The box is filled before any supplier is shown in it. A failed read sets m_bErroreApertura
    // and returns early, leaving out the loading, the blank row and ConcludiApertura.
    if (!CaricaFornitori()) {
        m_bErroreApertura = true;
        return TRUE;
    }
    // Three ways to open. With both identities empty the note is new; with only m_strIDCarica set
    // it is a copy of that note under a new number; with m_strID set the stored note itself is
    // opened, and m_strIDCarica must name it too because the lines are read by it.
    if (m_strID.isEmpty()) {
        if (!ProponiNumero()) {
            m_bErroreApertura = true;
            return TRUE;
        }
        m_strScontoU = QStringLiteral("0");
        if (!m_strIDCarica.isEmpty()) {
            if (CaricaDocumento(0) != 0) m_bErroreApertura = true;
            // Once copied, the source must be forgotten: otherwise the duplicate check would be
            // skipped and the invoice check would look at the source note instead of the new one.
            m_strIDCarica.clear();
        }
    } else if (CaricaDocumento(0) != 0) {
        m_bErroreApertura = true;
    }
    // Comes after the loading, which may have changed m_strFornitore. The blank row and InizioRiga
    // follow because InizioRiga looks at the first row's site to choose where typing begins.
    MostraFornitore(m_strFornitore);
    ScriviControlli();
    AggiungiRigaVuota();
    InizioRiga();
    ConcludiApertura();
    return TRUE;
}

bool DlgDdtAcquisto::CaricaFornitori()
{
    return CaricaFornitoriArticoli(GetDlgItemAs<QComboBox>(IDC_FORNITORE));
}

bool DlgDdtAcquisto::CaricaFornitoriArticoli(QComboBox* cb)
{
    cb->clear();
    QStringList nomi;
    // A supplier with no category, null or 0, is treated as one of category 1: it is listed only
    // if category 1 has FORART set. The result is false only when the read fails; finding no
    // supplier is not an error.
    const bool ok = DbForEachRow(theApp.m_pDB,
                                 QStringLiteral("SELECT FORNITORI.NOME ") + QStringLiteral("FROM CATFOR, FORNITORI ") +
                                     QStringLiteral("WHERE CATFOR.FORART=Yes AND (CATFOR.ID = FORNITORI.IDCAT OR (CATFOR.ID = 1 "
                                                    "AND (FORNITORI.IDCAT Is Null OR FORNITORI.IDCAT = 0)))"),
                                 [&](CDaoRecordset& rs) {
                                     const QString nome = DbField(rs, QStringLiteral("NOME"));
                                     // A null field arrives as the text "NULL" and must not become
                                     // an entry of the box.
                                     if (nome != QLatin1String("NULL") && !nome.isEmpty()) nomi << nome;
                                 }) >= 0;
    AggiungiOrdinati(cb, nomi);
    return ok;
}

void DlgDdtAcquisto::MostraFornitore(const QString& strNome)
{
    auto* cb = GetDlgItemAs<QComboBox>(IDC_FORNITORE);
    // Index -1 leaves the box with nothing chosen instead of falling on its first supplier.
    if (strNome.isEmpty()) {
        cb->setCurrentIndex(-1);
        return;
    }
    // The match is on the whole name and ignores case, so a name stored as "EDIL" selects an entry
    // "Edil" and no second entry is added.
    int i = cb->findText(strNome, Qt::MatchFixedString);
    // A supplier the box does not list (no longer an article supplier, or preset) stays the note's.
    if (i < 0) i = AggiungiOrdinato(cb, strNome);
    cb->setCurrentIndex(i);
}

void DlgDdtAcquisto::DoDataExchange(CDataExchange* pDX)
{
    EditorDocumento::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DOC_ID, m_strID);
    DDX_Text(pDX, IDC_DOC_NUMERO, m_strCodice);
    DDX_Data(pDX, IDC_DOC_DATA, m_dtData);
    // Only the name passes through here. The identity in m_strIDFornitore is left alone, so code
    // that changes the supplier has to set both.
    if (pDX->m_bSaveAndValidate)
        m_strFornitore = GetDlgItemAs<QComboBox>(IDC_FORNITORE)->currentText();
    else
        MostraFornitore(m_strFornitore);
    DDX_Text(pDX, IDC_DOC_NOTE, m_strNote);
    DDX_Text(pDX, IDC_DOC_SCONTOU, m_strScontoU);
    DDX_Text(pDX, IDC_DOC_SPESE, m_strSpese);
    DDX_Text(pDX, IDC_DOC_IMPONIBILE, m_strImponibile);
    DDX_Text(pDX, IDC_DOC_IVA, m_strIva);
    DDX_Text(pDX, IDC_DOC_TOTALE, m_strTotale);
}

void DlgDdtAcquisto::InitToolTips()
{
    ImpostaTooltip(this, {{IDC_SCELTA_FORNITORE, QStringLiteral("Sceglie il fornitore dall'archivio fornitori.")},
                          {IDC_MODIFICA_ARTICOLO, QStringLiteral("Apre l’articolo della riga per la modifica.")},
                          {IDC_DOC_SCONTOU, QStringLiteral("Sconto sull’imponibile in euro NON %")}});
}

// ---- Supplier ----------------------------------------------------------------------------------

QString DlgDdtAcquisto::DBGetIdDaNome(const QString& strTabella, const QString& strNome, bool* pTrovato)
{
    QString id;
    // Takes the first row found, so of two records with the same name only one can come back;
    // callers that already hold an identity should use that. strTabella goes into the statement
    // unquoted and must be a table name fixed in the code.
    const int n = DbReadFirst(theApp.m_pDB,
                              QStringLiteral("SELECT ID FROM ") + strTabella + QStringLiteral(" ") +
                                  QStringLiteral(" WHERE NOME = ") + PrepareStrToDb(strNome, 0),
                              [&](CDaoRecordset& rs) { id = DbField(rs, QStringLiteral("ID")); });
    // A failed read (negative) is reported like a name that does not exist, with an empty
    // identity.
    if (pTrovato) *pTrovato = n > 0;
    return n > 0 ? id : QString();
}

QString DlgDdtAcquisto::CambioFornitoreRifiutato(const QString& strIDFornitore) const
{
    // An empty result means the change is allowed. A note not stored yet cannot be in an invoice,
    // so there is nothing to read.
    if (Id(m_strIDCarica).isEmpty()) return QString();
    // The inner join returns a row only when a purchase invoice holds the note, so finding none
    // means the supplier is free to change.
    const DbRow row = DbReadRow(theApp.m_pDB,
                                QStringLiteral("SELECT DDTACQ.IDFOR, FATTUREACQ.COD, FATTUREACQ.DATA FROM DDTACQ INNER JOIN "
                                               "FATTUREACQ ON DDTACQ.IDFATTURA = FATTUREACQ.ID WHERE DDTACQ.ID = ") +
                                    SqlId(m_strIDCarica),
                                {QStringLiteral("IDFOR"), QStringLiteral("COD"), QStringLiteral("DATA")});
    // When the link cannot be read the change is refused, since allowing it might leave the note
    // in another supplier's invoice.
    if (row.status == DbRow::Failed)
        return QStringLiteral("ATTENZIONE! \nNon si è potuto leggere se una fattura d'acquisto raccoglie il DDT: "
                              "il fornitore resta com'era.");
    // Keeping the stored supplier is always accepted. If the note in an invoice has IDFOR 5, then
    // 5 passes, while 8 or an empty identity is refused with the invoice's number and date.
    if (row.status != DbRow::Found || Id(row.values.at(0)) == Id(strIDFornitore)) return QString();
    return QStringLiteral("ATTENZIONE! \nIl DDT è nella fattura d'acquisto N° %1 del %2: il fornitore non si può "
                          "cambiare.\nTogliere prima il DDT dalla fattura.")
        .arg(row.values.at(1).trimmed(), row.values.at(2));
}

void DlgDdtAcquisto::OnCbnSelchangeFornitore()
{
    // Kept before UpdateData, which overwrites the name with the new choice; without them a
    // refusal could not restore the previous supplier.
    const QString strPrima = m_strFornitore, strIDPrima = m_strIDFornitore;
    UpdateData(TRUE);
    bool bTrovato = false;
    const QString id = DBGetIdDaNome(QStringLiteral("FORNITORI"), m_strFornitore, &bTrovato);
    const QString rifiuto = CambioFornitoreRifiutato(bTrovato ? id : m_strIDFornitore);
    if (!rifiuto.isEmpty()) {
        m_strFornitore = strPrima;
        m_strIDFornitore = strIDPrima;
        // The box shows the old supplier again before the message opens, so screen and members
        // already agree while the user reads it.
        ScriviControlli();
        AfxMessageBox(rifiuto, MB_ICONWARNING);
        return;
    }
    if (bTrovato) m_strIDFornitore = id;
    ScriviControlli();
}

void DlgDdtAcquisto::OnBnClickedSceltaFornitore()
{
    DlgArchivioFornitori dlg(this);
    dlg.m_strTitolo = QStringLiteral("DDT Acquisto-> Seleziona Fornitore");
    dlg.m_nSeleziona = 1;
    if (dlg.DoModal() != IDOK || dlg.m_strSelNome.isEmpty()) return;
    // Collects what was typed in the other boxes; without it ScriviControlli below would write
    // older values over them.
    UpdateData(TRUE);
    // The chosen row's identity: two suppliers of one name stay apart.
    const QString id = !Id(dlg.m_strSelID).isEmpty() ? Id(dlg.m_strSelID)
                                                     : DBGetIdDaNome(QStringLiteral("FORNITORI"), dlg.m_strSelNome);
    // Tested before the members change, so a refusal here has nothing to restore, unlike the
    // choice made in the box.
    const QString rifiuto = CambioFornitoreRifiutato(id);
    if (!rifiuto.isEmpty()) {
        AfxMessageBox(rifiuto, MB_ICONWARNING);
        return;
    }
    m_strFornitore = dlg.m_strSelNome;
    m_strIDFornitore = id;
    ScriviControlli();
}

bool DlgDdtAcquisto::DBEsisteDdt()
{
    // A note without a supplier is looked for under supplier 0, which keeps the SQL complete when
    // the identity is empty.
    const QString idFor = Id(m_strIDFornitore).isEmpty() ? QStringLiteral("0") : Id(m_strIDFornitore);
    return DbReadFirst(theApp.m_pDB,
                       QStringLiteral("SELECT COD, IDFOR FROM DDTACQ ") + QStringLiteral("WHERE (COD = ") +
                           PrepareStrToDb(m_strCodice, 0) + QStringLiteral(" AND IDFOR = ") + idFor + QStringLiteral(")"),
                       [](CDaoRecordset&) {}) > 0;
}

void DlgDdtAcquisto::ControllaDoppione()
{
    // Focus also moves while the window itself writes its controls, opens or closes; asking the
    // question then would answer no action of the user.
    if (InScrittura() || !IsInitialized() || IsEnded()) return;
    UpdateData(TRUE);
    // A stored note is left out because it would find itself. A copy is checked, since opening it
    // clears m_strIDCarica.
    if (m_strFornitore.isEmpty() || !m_strIDCarica.isEmpty() || !DBEsisteDdt()) return;
    // This is a warning, not a ban: Yes leaves the number as typed, and any other answer only
    // takes the user back to the number box.
    if (AfxMessageBox(QStringLiteral("ATTENZIONE doppione!!!\nDDT gia presente:\n\n Sei sicuro di volerlo inserire??? "),
                      MB_YESNO | MB_ICONWARNING) != IDYES)
        GetDlgItem(IDC_DOC_NUMERO)->setFocus();
}

// ---- Cells -------------------------------------------------------------------------------------

LRESULT DlgDdtAcquisto::OnListEditBegin(WPARAM wParam, LPARAM lParam)
{
    const int c = int(wParam);
    const int r = m_pGriglia->m_nCurItem;
    // OnListEditEnd needs this value to see whether the cell changed and to put it back when the
    // entry is refused, so it is taken even when no choice list is asked for.
    m_strValoreCella = m_pGriglia->GetItemText(r, c);
    // The caller passes the list to fill by pointer, or null when it wants none.
    auto* lista = reinterpret_cast<QStringList*>(lParam);
    if (!lista) return 0;
    lista->clear();
    // Puts the first field of each row into the list and tells whether the read worked.
    auto leggi = [&](const QString& sql) {
        return DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
                   Aggiungi(lista, VariantToStr(rs.GetFieldValue(0), 2));
               }) >= 0;
    };
    const QString idFor = Id(m_strIDFornitore).isEmpty() ? QStringLiteral("0") : Id(m_strIDFornitore);
    switch (c) {
    case C_CANTIERE:
        *lista << m_strNuovo << m_strSeleziona;
        // The order set by this query is the one the user sees, because the column was marked as
        // not to be sorted in OnInitDialog.
        leggi(QStringLiteral("SELECT NOME FROM CANTIERI ORDER BY DATAA DESC"));
        break;
    case C_CODICE:
    case C_NOME:
        // Articles are offered by supplier, so without one the list stays empty and the user is
        // told why.
        if (m_strFornitore.isEmpty()) {
            AfxMessageBox(QStringLiteral("Attenzione! \nSelezionare prima un Fornitore"), MB_OK);
            break;
        }
        // Only this supplier's articles are offered. The entry for a new one comes last, and is
        // left out if the read failed.
        if (leggi((c == C_CODICE ? QStringLiteral("SELECT COD FROM ARTICOLI ") : QStringLiteral("SELECT NOME FROM ARTICOLI ")) +
                  QStringLiteral("WHERE IDFOR=") + idFor))
            *lista << m_strNuovo;
        break;
    case C_GRUPPO:
        leggi(QStringLiteral("SELECT NOME FROM GRUPPI"));
        break;
    default:
        break;
    }
    return 1;
}

void DlgDdtAcquisto::ApplicaCantiere(int r, QString testo)
{
    // Stays empty for a typed name, which is looked up further down; the two dialogs give the
    // identity directly, so a shared name causes no doubt there.
    QString id;
    if (testo == m_strNuovo) {
        DlgCantiere dlg(this);
        dlg.m_strTitolo = QStringLiteral("DDTAquisto -> Cantiere -> Nuovo");
        id = dlg.DoModal() == IDOK ? Id(dlg.m_strID) : QString();
        // The name is read back by identity. If the dialog was cancelled both stay empty, and the
        // row then loses its site below.
        testo = id.isEmpty() ? QString() : theApp.DBGetCantiereNome(id);
    } else if (testo == m_strSeleziona) {
        DlgArchivioCantieri dlg(this);
        dlg.m_nSeleziona = 1;
        id = dlg.DoModal() == IDOK ? Id(dlg.m_strSelID) : QString();
        testo = id.isEmpty() ? QString() : theApp.DBGetCantiereNome(id);
    }
    m_pGriglia->SetItemText(r, C_CANTIERE, testo);
    // Name and identity are cleared together, so no row keeps the identity of a site it no longer
    // shows.
    if (testo.isEmpty()) {
        m_pGriglia->SetItemText(r, C_IDCANTIERE, QString());
        return;
    }
    if (id.isEmpty()) {
        bool bTrovato = false;
        id = Id(DBGetIdDaNome(QStringLiteral("CANTIERI"), testo, &bTrovato));
        if (!bTrovato || id.isEmpty()) {
            // Told as any name not found, and typed again where it was: the row keeps its site.
            MessaggioCodice(testo, 0, QStringLiteral("tra i cantieri"), QStringLiteral("cantieri"), QStringLiteral("nome"));
            m_pGriglia->SetItemText(r, C_CANTIERE, m_strValoreCella);
            if (m_strValoreCella.isEmpty()) m_pGriglia->SetItemText(r, C_IDCANTIERE, QString());
            m_pGriglia->RiapriCella(r, C_CANTIERE, testo);
            return;
        }
    }
    // The site becomes the default for the lines that follow. It is set before InizioRiga, which
    // reads it to move the start of typing from the site to the code.
    m_strUltimoCantiere = testo;
    m_strIDUltimoCantiere = id;
    InizioRiga();
    m_pGriglia->SetItemText(r, C_IDCANTIERE, id);
    UpdateData(TRUE);
}

void DlgDdtAcquisto::InizioRiga()
{
    // Until a site is known a line begins from its site (its code is refused before one); then
    // every line takes the last site and begins from its code.
    const bool bSito = !m_strUltimoCantiere.isEmpty() ||
                       (m_pGriglia->GetItemCount() > 0 && !Id(m_pGriglia->GetItemText(0, C_IDCANTIERE)).isEmpty());
    // On a new note there is no last site and the first row is blank, so typing begins at
    // C_CANTIERE; after a site is chosen, or on a stored note whose first line has one, it begins
    // at C_CODICE.
    m_pGriglia->SetColumnInizioRiga(bSito ? C_CODICE : C_CANTIERE);
}

void DlgDdtAcquisto::ImportoRiga(int r, bool bCent)
{
    // Computes the amount from the cells as they stand, so price, discount and quantity must be
    // written first. An empty discount counts as 0.
    const QString prezzo = m_pGriglia->GetItemText(r, C_PREZZO);
    const QString sc = m_pGriglia->GetItemText(r, C_SCONTO);
    const double SC = sc.isEmpty() ? 0 : StrToDouble(sc);
    const double Q = StrToDouble(m_pGriglia->GetItemText(r, C_QTA));
    if (bCent) {
        const double P = StrToDouble(prezzo);
        // The discount is taken off the unit price before multiplying: price 10, discount 15 and
        // quantity 3 give (10 - 1.5) * 3 = 25.5. OnListEditEnd asks for this two-decimal form when
        // the discount changes; the other calls use TestoImporto.
        m_pGriglia->SetItemText(r, C_IMPORTO, FormatPlain((P - P * SC / 100.0) * Q, 2));
    } else {
        m_pGriglia->SetItemText(r, C_IMPORTO, TestoImporto(prezzo, SC, Q));
    }
}

LRESULT DlgDdtAcquisto::OnListEditEnd(WPARAM wParam, LPARAM lParam)
{
    // Messages from another control, or without cell data, are not for this grid.
    if (int(wParam) != IDC_DOC_GRIGLIA || !lParam) return 0;
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(lParam);
    QS_ListCtrl* l = m_pGriglia;
    const int r = info->item.iItem;
    const int c = info->item.iSubItem;
    QString testo = info->item.pszText;
    bool bCerca = false;
    QString criterio;
    // A note's line always has a quantity and a price: emptying either gives the value back.
    if (testo.trimmed().isEmpty() && (c == C_QTA || c == C_PREZZO)) {
        l->SetItemText(r, c, m_strValoreCella);
        return 0;
    }
    // A row without its site and article is no line: its numbers wait there, with no amount.
    const bool bLinea = RigaDaSalvare(r);

    switch (c) {
    case C_CANTIERE:
        ApplicaCantiere(r, testo);
        break;
    case C_CODICE:
    case C_NOME: {
        // Leaving a code or name unchanged must not fetch the article again, which would overwrite
        // a price or discount edited on the line.
        if (testo == m_strValoreCella) return 0;
        if (testo == m_strNuovo) {
            DlgArticolo dlg(this);
            dlg.m_strTitolo = QStringLiteral("Archivio DDTAquisto -> Articolo -> Nuovo");
            testo.clear();
            // The article just created is read back by identity, taking its code or its name
            // according to the edited column. If the dialog is cancelled testo stays empty, the
            // cell is cleared and the search is not made.
            if (dlg.DoModal() == IDOK && !Id(dlg.m_strID).isEmpty())
                DbReadFirst(theApp.m_pDB,
                            QStringLiteral("SELECT COD, NOME FROM ARTICOLI WHERE ID = ") + Id(dlg.m_strID),
                            [&](CDaoRecordset& rs) {
                                testo = DbField(rs, c == C_CODICE ? QStringLiteral("COD") : QStringLiteral("NOME"));
                            });
            l->SetItemText(r, c, testo);
        }
        if (testo.isEmpty()) {
            l->SetItemText(r, c, QString());
            return 0;
        }
        // On a stored note no site has been chosen in this window yet, so the first row's site is
        // adopted as the last one used.
        if (m_strUltimoCantiere.isEmpty() && l->GetItemCount() > 0) {
            const QString id = Id(l->GetItemText(0, C_IDCANTIERE));
            if (!id.isEmpty()) {
                m_strIDUltimoCantiere = id;
                m_strUltimoCantiere = theApp.DBGetCantiereNome(id);
            }
        }
        // The article would otherwise become a line without a site, which ControllaValori refuses
        // at saving.
        if (m_strUltimoCantiere.isEmpty()) {
            AfxMessageBox(QStringLiteral("Selezionare prima un Cantiere"), MB_OK);
            l->SetItemText(r, c, QString());
            return 1;
        }
        criterio = (c == C_CODICE ? QStringLiteral("WHERE COD = ") : QStringLiteral("WHERE NOME = ")) +
                   PrepareStrToDb(testo, 0);
        {
            // A code or a name fills the line only when it names one article.
            const QString id = IdDelCodice(r, c, 1, testo);
            // No single article was identified, so the row's other cells are left as they were.
            if (id.isEmpty()) return 0;
            criterio = QStringLiteral("WHERE ID = ") + id;
        }
        // Marks that the row has to be filled from the article after the switch; the other columns
        // finish their work inside it.
        bCerca = true;
        break;
    }
    case C_QTA:
    case C_PREZZO:
    case C_SCONTO: {
        // The cell shows the number with its own decimals; the amount follows what it shows.
        // A discount runs from 0 to 100; a quantity or a price may be negative (a return, a credit).
        const double dMax = c == C_QTA ? kQuantitaMassima : c == C_PREZZO ? kPrezzoMassimo : kPercentualeMassima;
        if (!testo.trimmed().isEmpty() && !NumeroCella(r, c, testo, c == C_SCONTO ? 0 : -dMax, dMax)) return 0;
        // Uses the state taken before the switch: numbers typed into a row with no article wait
        // there without an amount and leave the totals alone.
        if (bLinea) {
            ImportoRiga(r, c == C_SCONTO);
            Ricalcola();
        }
        break;
    }
    case C_IVA:
        if (!testo.trimmed().isEmpty() && !NumeroCella(r, c, testo, 0, kPercentualeMassima)) return 0;
        // VAT does not enter the line amount, so only the totals are worked out again.
        Ricalcola();
        break;
    case C_GRUPPO:
        if (!testo.isEmpty()) {
            bool bTrovato = false;
            const QString id = DBGetIdDaNome(QStringLiteral("GRUPPI"), testo, &bTrovato);
            if (bTrovato) m_strIDGruppo = id;
            l->SetItemText(r, C_IDGRUPPO, m_strIDGruppo);
            UpdateData(TRUE);
        }
        break;
    default:
        break;
    }

    // Past this point only a code or name search continues.
    if (l->GetItemText(r, c) == m_strValoreCella && !bCerca) return 0;
    if (!bCerca) return 0;
    // A quantity or discount typed into the entry row before its article stays and counts.
    const QString strQta = bLinea ? QString() : l->GetItemText(r, C_QTA).trimmed();
    const QString strSconto = bLinea ? QString() : l->GetItemText(r, C_SCONTO).trimmed();
    l->SetItemText(r, C_CANTIERE, m_strUltimoCantiere);
    l->SetItemText(r, C_IDCANTIERE, m_strIDUltimoCantiere);
    // Written before CercaArticolo, which computes the amount from this cell. strQta is empty for
    // a row that already was a line, so changing its article starts it again from quantity 1.
    l->SetItemText(r, C_QTA, QStringLiteral("1"));
    if (!CercaArticolo(r, criterio)) return 0;
    // Typed values go back only now because CercaArticolo writes the article's own discount and an
    // amount for quantity 1. With 5 typed beforehand the cell goes 5, 1, 5, and the amount is then
    // computed again for 5. A typed 0 is dropped in favour of 1.
    if (IsNumber(strQta) && StrToDouble(strQta) != 0) l->SetItemText(r, C_QTA, strQta);
    if (IsNumber(strSconto)) l->SetItemText(r, C_SCONTO, strSconto);
    ImportoRiga(r);
    Ricalcola();
    QuantitaDopoTab(r, C_QTA);
    return 1;
}

bool DlgDdtAcquisto::CercaArticolo(int r, const QString& strCriterio)
{
    QS_ListCtrl* l = m_pGriglia;
    // Copies the first matching article into row r. The result is false only when the read fails;
    // if nothing matches, the row's cells stay as they were and the result is still true.
    const int n = DbReadFirst(
        theApp.m_pDB,
        QStringLiteral("SELECT ID, COD, NOME, PREZZOACQ, MISURA, SCOACQ, IVA, NGRUPPO, IDGRUPPO FROM ARTICOLI ") + strCriterio,
        [&](CDaoRecordset& rs) {
            // A null field becomes an empty cell instead of the word "NULL".
            auto f = [&](const char* nome) {
                const QString v = DbField(rs, QString::fromLatin1(nome));
                return v == QLatin1String("NULL") ? QString() : v;
            };
            l->SetItemText(r, C_CODICE, f("COD"));
            l->SetItemText(r, C_NOME, f("NOME"));
            l->SetItemText(r, C_UM, f("MISURA"));
            const QString sc = f("SCOACQ");
            l->SetItemText(r, C_SCONTO, FormatMoney(StrToDouble(sc)));
            const QString prezzo = f("PREZZOACQ");
            // A price is copied as stored, without reformatting, when PrezzoProposto finds it
            // above 0; otherwise the cell gets a formatted zero, so it is not left empty.
            l->SetItemText(r, C_PREZZO, PrezzoProposto(StrToDouble(prezzo)) > 0 ? prezzo : FormatMoney(0));
            // Must follow discount and price, and uses the quantity already in the row.
            ImportoRiga(r);
            l->SetItemText(r, C_IVA, FormatMoney(StrToDouble(f("IVA"))));
            l->SetItemText(r, C_GRUPPO, f("NGRUPPO"));
            l->SetItemText(r, C_IDART, f("ID"));
            l->SetItemText(r, C_IDGRUPPO, f("IDGRUPPO"));
        });
    if (n < 0) return false;
    // A new line is always followed by a fresh blank row.
    const int u = l->GetItemCount() - 1;
    // Tests the last row, not r. Filling the last of three rows adds a fourth; changing the
    // article of the first row while the last is blank adds none. A row holding only a site still
    // counts as blank.
    if (n > 0 && (u < 0 || !l->GetItemText(u, C_CODICE).trimmed().isEmpty() ||
                  !l->GetItemText(u, C_NOME).trimmed().isEmpty()))
        AggiungiRigaVuota();
    return true;
}

void DlgDdtAcquisto::OnBnClickedModificaArticolo()
{
    const int r = m_pGriglia->m_nCurItem;
    // Needs a current row inside the grid with a value in C_ID; otherwise the user is asked to
    // select one.
    if (r < 0 || r >= m_pGriglia->GetItemCount() || m_pGriglia->GetItemText(r, C_ID).isEmpty()) {
        AfxMessageBox(QStringLiteral("Selezionare l'articolo da modificare!"));
        return;
    }
    DlgArticolo dlg(this);
    dlg.m_strTitolo = QStringLiteral("Archivio DDT Acquisti-> DDT Acquisto-> Modifica Articolo-> %1")
                          .arg(m_pGriglia->GetItemText(r, C_NOME));
    dlg.m_strID = dlg.m_strIDCarica = Id(m_pGriglia->GetItemText(r, C_IDART));
    if (dlg.DoModal() == IDOK && !Id(dlg.m_strID).isEmpty()) {
        // The line keeps its quantity; the article's values and the amount follow the record.
        const QString q = m_pGriglia->GetItemText(r, C_QTA);
        // Price, discount, VAT and the other article values are all replaced by the record's,
        // including any that were changed by hand on this line.
        CercaArticolo(r, QStringLiteral("WHERE ID = ") + Id(dlg.m_strID));
        m_pGriglia->SetItemText(r, C_QTA, q);
        ImportoRiga(r);
        Ricalcola();
    }
    m_pGriglia->setFocus();
}

// ---- Lines and removal -------------------------------------------------------------------------

bool DlgDdtAcquisto::RigaDaSalvare(int r) const
{
    // Every row with its article is a line (the checks before the save refuse one without a site).
    return !Id(m_pGriglia->GetItemText(r, C_IDART)).isEmpty();
}

RigaEliminata DlgDdtAcquisto::Rimossa(int r) const
{
    // Notes the identities while the row is still in the grid; after removal MagazzinoEliminata
    // has only this record to tell which stock pair changed.
    RigaEliminata e;
    e.nIDRiga = StrToInt(m_pGriglia->GetItemText(r, C_ID));
    e.nTipo = 1;
    e.nIDArtSer = StrToInt(m_pGriglia->GetItemText(r, C_IDART));
    e.nIDCantiere = StrToInt(m_pGriglia->GetItemText(r, C_IDCANTIERE));
    return e;
}

// ---- Totals ------------------------------------------------------------------------------------

void DlgDdtAcquisto::CalcolaTotali()
{
    // Reads the boxes first, so that a discount or expense just typed enters the sums and is not
    // overwritten by ScriviControlli at the end.
    UpdateData(TRUE);
    // Nothing has to be done for single lines, hence the empty callback; the results are taken
    // from TotaliDellaTabella.
    SommaRighe([](int, double) {});
    const TotaliDocumento t = TotaliDellaTabella();
    m_strImponibile = FormatMoney(t.dImponibile);
    m_strIva = FormatMoney(t.dIva);
    m_strTotale = FormatMoney(t.dTotale);
    ScriviControlli();
}

// ---- Saving ------------------------------------------------------------------------------------

bool DlgDdtAcquisto::ControllaValori()
{
    // Checks stop at the first problem: the message is shown and false is returned, so the user
    // meets one error at a time.
    auto rifiuta = [](const QString& testo) {
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n") + testo + QStringLiteral("\n\nIl DDT non è stato salvato."),
                      MB_ICONWARNING);
        return false;
    };
    // The supplier of a note an invoice gathers, however it came to change.
    const QString rifiuto = CambioFornitoreRifiutato(m_strIDFornitore);
    if (!rifiuto.isEmpty()) {
        // Shown without rifiuta because the text already carries its own warning heading.
        AfxMessageBox(rifiuto + QStringLiteral("\n\nIl DDT non è stato salvato."), MB_ICONWARNING);
        return false;
    }
    const std::pair<int, const char*> caselle[] = {{IDC_DOC_SCONTOU, "Sconto ulteriore:"}, {IDC_DOC_SPESE, "Sp Trasporto/varie:"}};
    for (const auto& [id, nome] : caselle) {
        const QString v = (id == IDC_DOC_SCONTOU ? m_strScontoU : m_strSpese).trimmed();
        // An empty box is accepted; only text that is not a number stops the save, with the focus
        // put on the box at fault.
        if (!v.isEmpty() && !IsNumber(v)) {
            GetDlgItem(id)->setFocus();
            return rifiuta(QStringLiteral("\"%1\" in \"%2\" non è un numero.").arg(TestoCitato(v), QString::fromUtf8(nome)));
        }
    }
    const std::pair<int, const char*> numeri[] = {{C_QTA, "Q.tà"}, {C_PREZZO, "Prezzo"}, {C_SCONTO, "Sc %"}, {C_IVA, "IVA"}};
    for (int r = 0; r < m_pGriglia->GetItemCount(); ++r) {
        // A blank row or one with only a site passes and is not a line; a row with a name, a code
        // or an amount but no article is refused; so is an article without a site. Messages count
        // rows from 1.
        const bool bSito = !Id(m_pGriglia->GetItemText(r, C_IDCANTIERE)).isEmpty();
        const bool bArticolo = !Id(m_pGriglia->GetItemText(r, C_IDART)).isEmpty();
        const QString nome = m_pGriglia->GetItemText(r, C_NOME).trimmed();
        const QString cod = m_pGriglia->GetItemText(r, C_CODICE).trimmed();
        // The row is named in messages by its article name, or by its code when the name is empty.
        const QString chi = TestoCitato(nome.isEmpty() ? cod : nome);
        // A row with only a site is no line; any other text or an amount without an article is not one either.
        if (!bArticolo && (!nome.isEmpty() || !cod.isEmpty() || ImportoNonNullo(r)))
            return rifiuta(QStringLiteral("La riga %1 (%2) non ha un articolo dell'archivio: sceglierlo o eliminare la riga.")
                               .arg(r + 1)
                               .arg(chi));
        if (bArticolo && !bSito)
            return rifiuta(QStringLiteral("La riga %1 (%2) non ha un cantiere: sceglierlo o eliminare la riga.")
                               .arg(r + 1)
                               .arg(chi));
        // Rows that are not lines end here, so the number checks apply only to rows that have an
        // article.
        if (!bArticolo) continue;
        for (const auto& [col, titolo] : numeri) {
            const QString v = m_pGriglia->GetItemText(r, col).trimmed();
            if (!v.isEmpty() && !IsNumber(v))
                return rifiuta(QStringLiteral("Riga %1 (%2): \"%3\" in \"%4\" non è un numero.")
                                   .arg(r + 1)
                                   .arg(chi, TestoCitato(v), QString::fromUtf8(titolo)));
        }
    }
    return true;
}

QString DlgDdtAcquisto::SqlInsertTestata()
{
    // The ten values follow the order of the column list below, and a change to one needs the same
    // change in the other. The second argument of PrepareStrToDb is 0 for text and 1 for numbers.
    const QStringList v = {PrepareStrToDb(m_strFornitore, 0), DataSql(m_dtData),          PrepareStrToDb(m_strCodice, 0),
                           PrepareStrToDb(m_strImponibile, 1), PrepareStrToDb(m_strIva, 1), PrepareStrToDb(m_strTotale, 1),
                           PrepareStrToDb(m_strNote, 0),       PrepareStrToDb(Id(m_strIDFornitore), 1),
                           PrepareStrToDb(m_strScontoU, 1),    PrepareStrToDb(m_strSpese, 1)};
    return QStringLiteral("INSERT INTO DDTACQ (NFORNITORE, DATA, COD, IMPONIBILE, IVA, TOTALE, [NOTE], IDFOR, SCONTOU, SPESE) ") +
           QStringLiteral("VALUES (") + v.join(QStringLiteral(" ,")) + QStringLiteral(" )");
}

QString DlgDdtAcquisto::SqlAgiornaTestata()
{
    QString s = QStringLiteral("UPDATE DDTACQ SET") + QStringLiteral(" NFORNITORE = ") + PrepareStrToDb(m_strFornitore, 0);
    // An invalid date is left out of the statement, so the stored date stays instead of being
    // overwritten.
    if (m_dtData.GetStatus() == COleDateTime::valid) s += QStringLiteral(", DATA = ") + DataSql(m_dtData);
    s += QStringLiteral(", COD = ") + PrepareStrToDb(m_strCodice, 0) + QStringLiteral(", IMPONIBILE = ") +
         PrepareStrToDb(m_strImponibile, 1) + QStringLiteral(", IVA = ") + PrepareStrToDb(m_strIva, 1) +
         QStringLiteral(", TOTALE = ") + PrepareStrToDb(m_strTotale, 1) + QStringLiteral(", [NOTE] = ") +
         PrepareStrToDb(m_strNote, 0) + QStringLiteral(", IDFOR = ") + PrepareStrToDb(Id(m_strIDFornitore), 1) +
         QStringLiteral(", SCONTOU = ") + PrepareStrToDb(m_strScontoU, 1) + QStringLiteral(", SPESE = ") +
         PrepareStrToDb(m_strSpese, 1);
    // The note's own identity comes first; m_strIDCarica is used when m_strID is empty.
    return s + QStringLiteral(" WHERE ID = ") + SqlId(m_strID.isEmpty() ? m_strIDCarica : m_strID);
}

QString DlgDdtAcquisto::SqlInsertRiga(int r)
{
    // The sixteen values follow the order of the column list below. C_QTA appears twice on
    // purpose, for QUANTITA and QUANTITAR: a line stored with 5 has 5 in both, and after a change
    // to 3 the update leaves QUANTITAR at 5. The note's identity must already be in m_strIDCarica,
    // or the line would not belong to it.
    const QStringList v = {V(r, C_CANTIERE, 0), V(r, C_CODICE, 0), V(r, C_NOME, 0),   V(r, C_UM, 0),
                           V(r, C_QTA, 1),      V(r, C_PREZZO, 1), V(r, C_SCONTO, 1), V(r, C_IMPORTO, 1),
                           V(r, C_IVA, 1),      V(r, C_GRUPPO, 0), SqlId(m_strIDCarica), V(r, C_IDCANTIERE, 1),
                           V(r, C_IDART, 1),    V(r, C_QTA, 1),    V(r, C_IDGRUPPO, 1), V(r, C_SPESE, 1)};
    return QStringLiteral("INSERT INTO DDTACQEL (NOMECANT, CODARTD, NOMEART, MISURA, QUANTITA, PREZZO, SCONTO, IMPORTO, IVA, "
                          "NGRUPPO, IDDDT, IDCANTIERE, IDART, QUANTITAR, IDGRUPPO, SPESE) ") +
           QStringLiteral("VALUES (") + v.join(QStringLiteral(" ,")) + QStringLiteral(" )");
}

QString DlgDdtAcquisto::SqlAgiornaRiga(int r)
{
    // QUANTITAR keeps the quantity the line had when it was first stored.
    return QStringLiteral("UPDATE DDTACQEL SET") + QStringLiteral(" NOMECANT = ") + V(r, C_CANTIERE, 0) +
           QStringLiteral(", CODARTD = ") + V(r, C_CODICE, 0) + QStringLiteral(", NOMEART = ") + V(r, C_NOME, 0) +
           QStringLiteral(", MISURA = ") + V(r, C_UM, 0) + QStringLiteral(", QUANTITA = ") + V(r, C_QTA, 1) +
           QStringLiteral(", PREZZO = ") + V(r, C_PREZZO, 1) + QStringLiteral(", SCONTO = ") + V(r, C_SCONTO, 1) +
           QStringLiteral(", IMPORTO = ") + V(r, C_IMPORTO, 1) + QStringLiteral(", IVA = ") + V(r, C_IVA, 1) +
           QStringLiteral(", NGRUPPO = ") + V(r, C_GRUPPO, 0) + QStringLiteral(", IDDDT = ") + SqlId(m_strIDCarica) +
           QStringLiteral(", IDCANTIERE = ") + V(r, C_IDCANTIERE, 1) + QStringLiteral(", IDART = ") + V(r, C_IDART, 1) +
           QStringLiteral(", IDGRUPPO = ") + V(r, C_IDGRUPPO, 1) + QStringLiteral(", SPESE = ") + V(r, C_SPESE, 1) +
           QStringLiteral(" WHERE ID = ") + SqlId(m_pGriglia->GetItemText(r, C_ID));
}

void DlgDdtAcquisto::MagazzinoMemorizzato(StockRecomputeSet& set)
{
    // A note not stored yet has no earlier lines whose stock could change.
    if (m_strIDCarica.isEmpty()) return;
    // The pairs as stored: a line moved to another site or article, or removed, leaves its old
    // pair recomputed too, even when the grid no longer tells it.
    CDaoRecordset rs(theApp.m_pDB);
    // Useful only while the old lines are still in the table. If a line of article 9 moves from
    // site 3 to site 4, this query gives the pair 3 and 9, and MagazzinoRiga adds 4 and 9 from the
    // grid.
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT IDCANTIERE, IDART FROM DDTACQEL WHERE IDDDT=") + SqlId(m_strIDCarica));
    for (; !rs.IsEOF(); rs.MoveNext())
        set.Aggiungi(VariantToStr(rs.GetFieldValue(0), 0), VariantToStr(rs.GetFieldValue(1), 0));
    rs.Close();
}

void DlgDdtAcquisto::MagazzinoRiga(int r, StockRecomputeSet& set)
{
    set.Aggiungi(m_pGriglia->GetItemText(r, C_IDCANTIERE), m_pGriglia->GetItemText(r, C_IDART));
}

void DlgDdtAcquisto::MagazzinoEliminata(const RigaEliminata& e, StockRecomputeSet& set)
{
    // Uses the identities Rimossa noted, since the row itself has left the grid.
    set.Aggiungi(QString::number(e.nIDCantiere), QString::number(e.nIDArtSer));
}

void DlgDdtAcquisto::DopoDocumentoScritto()
{
    // A note a purchase invoice gathered is part of that invoice's sums.
    if (m_strIDCarica.isEmpty()) return;
    const DbRow row = DbReadRow(theApp.m_pDB, QStringLiteral("SELECT IDFATTURA FROM DDTACQ WHERE ID = ") + SqlId(m_strIDCarica),
                                {QStringLiteral("IDFATTURA")});
    // Thrown, not ignored, because otherwise the note could be saved while the invoice that holds
    // it kept its old sums.
    if (row.status == DbRow::Failed) throw SalvataggioDocumento::Errore{row.error};
    const QString idFattura = row.status == DbRow::Found ? row.values.first() : QString();
    // Null and 0 both mean that no invoice holds the note; 0 is also what deleting a purchase
    // invoice leaves here.
    if (IsDigits(idFattura) && idFattura.toLongLong() > 0) AggiornaFatturaAcquisto(idFattura);
}

// ---- Loading -----------------------------------------------------------------------------------

int DlgDdtAcquisto::CaricaTestata()
{
    // With m_strID empty the header comes from the note to copy, named by m_strIDCarica.
    const QString id = m_strID.isEmpty() ? m_strIDCarica : m_strID;
    const int n = DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT * FROM DDTACQ ") + QStringLiteral("WHERE ID=") + SqlId(id),
                              [&](CDaoRecordset& rs) {
                                  auto f = [&](const char* c) { return DbField(rs, QString::fromLatin1(c)); };
                                  m_strFornitore = f("NFORNITORE");
                                  // A copy keeps the number and date it already has and takes the
                                  // remaining header values from the source note.
                                  if (!m_strID.isEmpty()) {
                                      m_dtData = VariantToDate(rs.GetFieldValue(QStringLiteral("DATA")));
                                      m_strCodice = f("COD");
                                  }
                                  LeggiImportiTestata(rs);
                                  m_strNote = f("NOTE");
                                  m_strIDFornitore = f("IDFOR");
                                  m_strSpese = f("SPESE");
                              });
    // Only a failed read is an error; if no row is found the members keep their values and 0 is
    // returned.
    return n < 0 ? -1 : 0;
}

int DlgDdtAcquisto::CaricaDocumento(int nModo)
{
    Q_UNUSED(nModo);
    // The header always comes with the lines (a preset supplier is no stored note's).
    if (CaricaTestata() != 0) return -1;
    const QString filtro = m_strFiltroArticolo.toUpper();
    // Cleared only after the header was read, so a failure there leaves the grid untouched.
    m_pGriglia->DeleteAllItems();
    const int n = DbForEachRow(theApp.m_pDB,
                               QStringLiteral("SELECT * FROM DDTACQEL WHERE ") + QStringLiteral("IDDDT = ") +
                                   SqlId(m_strIDCarica) + QStringLiteral(" ORDER BY ID"),
                               [&](CDaoRecordset& rs) {
                                   const int r = m_pGriglia->GetItemCount();
                                   m_pGriglia->InsertItem(r, VariantToStr(rs.GetFieldValue(0), 2));
                                   // Cells are filled by position from SELECT *, starting after
                                   // the identity placed by InsertItem. The loop ends at the
                                   // shorter of grid and record, so a table with more fields than
                                   // the grid has columns does no harm, but a changed field order
                                   // would.
                                   for (int c = 1; c < C_NUMERO && c < rs.GetFieldCount(); ++c)
                                       m_pGriglia->SetItemText(r, c, VariantToStr(rs.GetFieldValue(c), 2));
                                   // The article filter hides nothing: lines whose name contains
                                   // the text, ignoring case, get a background colour, and the
                                   // rest are loaded as usual.
                                   if (!filtro.isEmpty() && m_pGriglia->GetItemText(r, C_NOME).toUpper().contains(filtro)) {
                                       m_pGriglia->SetRowBkColor(12, r);
                                       m_pGriglia->DeselectItem(r);
                                   }
                               });
    return n < 0 ? -1 : 0;
}

std::vector<ColonnaRecord> DlgDdtAcquisto::CampiTestata()
{
    // Extends the base's list with the date and the supplier's name and identity. The entries
    // point to members of this window, so the list must not be used after the window is gone.
    std::vector<ColonnaRecord> c = EditorDocumento::CampiTestata();
    c.insert(c.end(), {ColonnaData(QStringLiteral("DATA"), &m_dtData),
                       {QStringLiteral("NFORNITORE"), &m_strFornitore},
                       {QStringLiteral("IDFOR"), &m_strIDFornitore}});
    return c;
}
