/*
 * Runs the editor window of commission invoices, whose header is stored in FATTUREVP and whose
 * lines are in FATTUREVPEL, on top of the shared EditorDocumento. The description and the
 * constructor set up the grid and the boxes, the opening then proposes a new invoice or loads one,
 * and the totals are worked out again from the grid. Header values live in string members that the
 * data exchange moves to and from the boxes, and the SQL builders turn those strings and the grid
 * cells into statements. m_strID names the invoice being edited, while m_strIDCarica names the one
 * whose lines are read or written.
 */
#include "DlgFatturaVenProv.h"

#include "app/DbUtil.h"
#include "app/Incassi.h"
#include "app/MainApp.h"

#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_EditMulti.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Stampa.h"
#include "app/NumberText.h"
#include "app/RegoleFatturazione.h"
#include "platform/dao/Dao.h"
#include "sites/FinestreAnagrafiche.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

namespace {
// The invoice number takes digits only; the amount boxes also accept comma, point and minus sign.
const char* const kCifreNumero = "01234567890";
const char* const kCifreImporto = "01234567890,-.2";

// The window keeps its dates as the list and the print show them, "dd/mm/yy" (a two-digit year
// 00-69 is 20yy, 70-99 19yy, as the save reads it); a date box shows and reads them whole.
QDate DataDaTesto(const QString& testo)
{
    const QStringList parti = testo.trimmed().split(QLatin1Char('/'));
    // Text without exactly three parts, an empty string included, gives a null date, which
    // DDX_DataTesto shows as an unset box.
    if (parti.size() != 3) return QDate();
    bool okG = false, okM = false, okA = false;
    const int g = parti.at(0).toInt(&okG), m = parti.at(1).toInt(&okM);
    int a = parti.at(2).toInt(&okA);
    if (!okG || !okM || !okA) return QDate();
    // "05/03/24" becomes 5 March 2024 and "05/03/98" becomes 1998, while a year written in full,
    // such as 2024, passes unchanged.
    if (a >= 0 && a < 70)
        a += 2000;
    else if (a >= 70 && a < 100)
        a += 1900;
    // QDate checks the calendar itself: "31/02/24" gives an invalid date and is treated like a
    // missing one.
    return QDate(a, m, g);
}

// Works in both directions, as the DDX functions do: on saving it turns the box into text,
// otherwise it turns the text into a date. The flag m_bDataImpostata carries "no date", which the
// date control's own value cannot express, so an unset box comes back as an empty string.
void DDX_DataTesto(CDataExchange* pDX, int nIDC, QString& testo)
{
    auto* d = pDX->m_pDlgWnd->GetDlgItemAs<QS_DateCtrl>(nIDC);
    if (!d) return;
    if (pDX->m_bSaveAndValidate) {
        testo = d->m_bDataImpostata ? d->date().toString(QStringLiteral("dd/MM/yy")) : QString();
        return;
    }
    const QDate data = DataDaTesto(testo);
    d->m_bDataImpostata = data.isValid() ? 1 : 0;
    // An invalid date leaves the control's previous value in place; the flag set to 0 just above
    // is what marks the box as unset.
    if (data.isValid()) d->setDate(data);
    d->UpdateFormat();
}
} // namespace

// Runs as an argument of the base class constructor, before the window's members exist, so it must
// depend on nothing held by the window.
VarianteDocumento DlgFatturaVenProv::Descrizione()
{
    VarianteDocumento v;
    v.finestre = FinestreAnagrafiche();
    v.strClasse = QStringLiteral("DlgFatturaVenProv");
    v.totali.regola = kTotaliFatturaProvvigioni;
    v.bTotaleNonNegativo = true;
    v.strDidascalia = QStringLiteral("FatturaVenditaZorovidoz - ");
    v.strHelp = QStringLiteral("HIDD_DLG_FATTURAVEN_PROV.htm");
    v.strTabella = QStringLiteral("FATTUREVP");
    v.nLarghezzaTip = 500;
    v.bTastiEstesi = false;
    // The order of these 16 columns is tied to the SELECT lists in CaricaDocumento, which fill
    // columns 0 to 15 by field position: moving a column here means moving the field there. The
    // columns of width 0 still carry data that the code needs, such as the line ID, the article
    // ID, the cost and the line type.
    v.colonne = {
        {"Cod", 0, LVCFMT_LEFT, 0, true},           {"Barcode", 0, LVCFMT_LEFT, 0, false},
        {"Codice", 100, LVCFMT_LEFT, 0, false},     {"Nome", 300, LVCFMT_LEFT, 0, false},
        {"U.M.", 45, LVCFMT_CENTER, 0, true},       {"Q.tà", 45, LVCFMT_RIGHT, -1, false, TipoColonna::Quantita},
        {"Prezzo", 80, LVCFMT_RIGHT, 2, false},     {"Sc %", 40, LVCFMT_CENTER, 20, false},
        {"Importo", 80, LVCFMT_RIGHT, 2, true},     {"IVA", 50, LVCFMT_CENTER, -1, false},
        {"Totale", 0, LVCFMT_RIGHT, 2, true},       {"Dispo", 0, LVCFMT_CENTER, 0, false},
        {"ARTICOLI.ID", 0, LVCFMT_CENTER, 0, false}, {"Costo", 0, LVCFMT_CENTER, 0, false},
        {"TIPO", 0, LVCFMT_CENTER, 0, false},       {"NOTE", 225, LVCFMT_CENTER, 0, false},
    };
    v.nColOrdina = 0;
    v.strTabellaRighe = QStringLiteral("FATTUREVPEL");
    v.bEliminaRigaVuota = true;
    v.bModificaRiga = false;
    v.bDoppioClick = false;
    v.strTitoloDescrizione = QStringLiteral("Archivio FATTUREV -> Modifica Descrizione -> %1/%2");
    v.bMagazzinoRighe = true;
    v.bNomeModificabile = false;
    v.bCostoNetto = true;
    v.bColoriRiga = false;
    v.bMinimoServizioScontato = false;
    v.nRigheEliminate = 30;
    v.VociSpeciali();
    v.bCittaCapProv = true;
    v.bCantieriAlTimer = true;
    v.bTipoColorato = false;
    v.bPresetCantiereCliente = false;
    v.strTitoloSelCliente = QStringLiteral("Fattura Vendita Prov -> Seleziona Cliente");
    v.strTitoloNuovoCantiere = QStringLiteral("Archivio FATTUREV-> Fattura Vendita -> Nuovo Cantiere");
    v.strTitoloSelArticolo = QStringLiteral("Archivio FATTUREV-> FatturaVendita -> Seleziona Articolo");
    v.strTitoloSelServizio = QStringLiteral("Archivio FATTUREV-> FATTUREV Provigionali -> Seleziona Servizio");
    return v;
}

DlgFatturaVenProv::DlgFatturaVenProv(QWidget* pParent) : EditorDocumento(Descrizione(), pParent)
{
    SetWindowText(QStringLiteral("FatturaVenditaZorovidoz"));

    QHBoxLayout* banda = NewRow();
    auto* titolo = Place(banda, new QS_Label, IDC_TITOLO, QStringLiteral("Fattura Vendita Provvigionale"), 1);
    titolo->SetBkColor(RGB(0, 0, 160)).SetTextColor(RGB(255, 255, 255)).SetFontBold(TRUE).SetFontSize(14);
    titolo->setMinimumHeight(48);
    CreaBarraBottoni(banda, {{IDC_DOC_STAMPA, 134}, {ID_HELP, 174}, {IDOK, 160}, {IDCANCEL, 132}});

    QHBoxLayout* alto = NewRow();
    auto* testa = new QGridLayout;
    alto->addLayout(testa, 3);
    testa->setColumnStretch(1, 2);
    testa->setColumnStretch(3, 2);
    AddControl(testa, 0, 0, 1242, CtrlKind::Static, QStringLiteral("Numero:"));
    auto* numero = new QHBoxLayout;
    testa->addLayout(numero, 0, 1, 1, 3);
    Place(numero, new QS_Edit, IDC_DOC_NUMERO)->setMaximumWidth(90);
    AddControl(numero, 1243, CtrlKind::Static, QStringLiteral("Data:"));
    Place(numero, new QS_DateCtrl, IDC_DATA)->setMinimumWidth(120);
    AddControl(numero, 1244, CtrlKind::Static, QStringLiteral("ID:"));
    AddControl(numero, IDC_DOC_ID, CtrlKind::Edit)->setEnabled(false);
    GetDlgItem(IDC_DOC_ID)->setMaximumWidth(70);
    AddControl(numero, IDC_CONFERMATO, CtrlKind::CheckBox, QStringLiteral("Confermato"))->hide();
    numero->addStretch();
    CreaClienteCantiere(testa, 1, IDC_SEL_CLIENTE, 220);
    auto* date = new QHBoxLayout;
    // The dates go on row 3 because the client and site block starts at row 1 and needs the rows
    // between.
    testa->addLayout(date, 3, 1, 1, 3);
    AddControl(date, 1253, CtrlKind::Static, QStringLiteral("Data Scadenza Pagamento:"));
    Place(date, new QS_DateCtrl, IDC_DATA_SCADENZA)->setMinimumWidth(120);
    AddControl(date, 1254, CtrlKind::Static, QStringLiteral("Data Pagamento:"));
    Place(date, new QS_DateCtrl, IDC_DATA_PAGAMENTO)->setMinimumWidth(120);
    AddControl(date, IDC_STAMPA_DESCR, CtrlKind::CheckBox, QStringLiteral("Stampa Dettagliata"));
    date->addStretch();
    auto* filtri = new QGridLayout;
    alto->addLayout(filtri, 2);
    CreaFiltri(filtri, 0, 0);

    auto* centro = NewGrid();
    CreaGriglia(centro, 0, 0);
    QHBoxLayout* righe = NewRow();
    Place(righe, new QS_Button, IDC_DOC_ELIMINA_RIGA, QStringLiteral("&Elimina riga"));
    // The button exists but stays hidden, in keeping with bModificaRiga set to false in the
    // description.
    Place(righe, new QS_Button, IDC_DOC_MODIFICA, QStringLiteral("Modifica riga"))->hide();
    Place(righe, new QS_Button, IDC_DOC_MODIFICA_DESCR, QStringLiteral("&Modifica Descrizione"));
    Place(righe, new QS_Button, IDC_DOC_SU, QStringLiteral("&Su"));
    Place(righe, new QS_Button, IDC_DOC_GIU, QStringLiteral("&Giu"));
    righe->addStretch();

    QHBoxLayout* basso = NewRow();
    auto* note = new QGridLayout;
    basso->addLayout(note, 2);
    note->setRowStretch(1, 1);
    AddControl(note, 0, 0, 1247, CtrlKind::Static, QStringLiteral("Note:"));
    Place(note, 1, 0, new QS_EditMulti, IDC_DOC_NOTE)->setMaximumHeight(110);
    auto* totali = new QGridLayout;
    basso->addLayout(totali, 3);
    CreaImporto(totali, 0, 0, IDC_DOC_SCONTOU, 1248, QStringLiteral("Sconto ulteriore:"));
    // In this window the SPESE box and field hold the Enasarco percentage, not an amount of
    // expenses: CalcolaTotali passes m_strSpese to EnasarcoProvvigioni as a rate.
    CreaAliquota(totali, 1, 0, IDC_DOC_SPESE, 1093, QStringLiteral("Enasarco %:"));
    CreaAliquota(totali, 2, 0, IDC_RITACC, 1257, QStringLiteral("R.A. %:"));
    AddControl(totali, 3, 1, IDC_LBL_META, CtrlKind::Static, QStringLiteral("su 50% imp."));
    // The boxes created with a final true are the results that CalcolaTotali writes; the discount
    // and the two rates are what the user types.
    CreaImporto(totali, 0, 2, IDC_DOC_IMPONIBILE, 1250, QStringLiteral("Imponibile:"), true);
    CreaImporto(totali, 1, 2, IDC_DOC_IVA, 1251, QStringLiteral("IVA:"), true);
    CreaImporto(totali, 2, 2, IDC_DOC_TOTALE, 1252, QStringLiteral("Totale:"), true);
    CreaImporto(totali, 0, 4, IDC_IMPORTO_RA, 1259, QStringLiteral("T. Ritenuta A.:"), true);
    CreaImporto(totali, 1, 4, IDC_IMPORTO_ENASARCO, 1260 + 2, QStringLiteral("T. Enasarco:"), true);
    CreaImporto(totali, 2, 4, IDC_NETTO, 1261, QStringLiteral("Netto a pagare:"), true);
    CreaUtile(totali, 3, 4, 2)->hide();

    SetTabOrder({IDC_DOC_NUMERO, IDC_DATA, IDC_DOC_CLIENTE, IDC_SEL_CLIENTE, IDC_DOC_CANTIERE, IDC_DATA_SCADENZA,
                 IDC_DATA_PAGAMENTO, IDC_STAMPA_DESCR, IDC_DOC_TIPO, IDC_DOC_FORNITORE, IDC_DOC_CATEGORIA,
                 IDC_DOC_GRIGLIA, IDC_DOC_ELIMINA_RIGA, IDC_DOC_MODIFICA_DESCR, IDC_DOC_SU, IDC_DOC_GIU, IDC_DOC_NOTE,
                 IDC_DOC_SCONTOU, IDC_DOC_SPESE, IDC_RITACC, IDOK, IDCANCEL});

    // These three boxes are the typed inputs of the totals that lie outside the grid, so a change
    // in one of them has to bring on a new calculation.
    MappaRicalcolo(IDC_DOC_SCONTOU);
    MappaRicalcolo(IDC_DOC_SPESE);
    MappaRicalcolo(IDC_RITACC);
    MappaClick(IDC_STAMPA_DESCR);
    MapClicked(IDC_SEL_CLIENTE, [this] { OnBnClickedSelezionaCliente(); });
    // The message carries the ID of the date box that changed. Only the invoice date bears on the
    // numbering year; the due and payment dates do not. The other two tests skip changes made
    // while the window is opening or writing its own boxes, which would otherwise renumber an
    // invoice merely being loaded.
    MapMessage(WM_QS_DATECHANGE, [this](WPARAM w, LPARAM) {
        if (int(w) == IDC_DATA && IsInitialized() && !InScrittura()) NumeroDellAnnoNuovo();
        return LRESULT(0);
    });
    // The print engine reports its pages to this window.
    MapMessage(WM_QS_PRINTPAGE, [this](WPARAM w, LPARAM l) { return OnStampaPagina(w, l); });
    resize(1280, 800);
}

DlgFatturaVenProv::~DlgFatturaVenProv() = default;

void DlgFatturaVenProv::DoDataExchange(CDataExchange* pDX)
{
    EditorDocumento::DoDataExchange(pDX);
    // The ID travels through its disabled box like the other fields, so after m_strID changes in
    // code the boxes must be written before the next UpdateData(TRUE), or the old text comes back.
    // m_strIDCarica has no box here and is not affected.
    DDX_Text(pDX, IDC_DOC_ID, m_strID);
    DDX_Text(pDX, IDC_DOC_NUMERO, m_strCodice);
    DDX_DataTesto(pDX, IDC_DATA, m_strData);
    DDX_DataTesto(pDX, IDC_DATA_SCADENZA, m_strDataScadenza);
    DDX_DataTesto(pDX, IDC_DATA_PAGAMENTO, m_strDataPagamento);
    DDX_Cliente(pDX);
    DDX_Cantiere(pDX);
    DDX_Check(pDX, IDC_STAMPA_DESCR, m_bStampaDescrizione);
    DDX_Text(pDX, IDC_DOC_NOTE, m_strNote);
    DDX_Text(pDX, IDC_DOC_SCONTOU, m_strScontoU);
    DDX_Text(pDX, IDC_DOC_SPESE, m_strSpese);
    DDX_Text(pDX, IDC_DOC_IMPONIBILE, m_strImponibile);
    DDX_Text(pDX, IDC_DOC_IVA, m_strIva);
    DDX_Text(pDX, IDC_DOC_TOTALE, m_strTotale);
    DDX_Text(pDX, IDC_RITACC, m_strRitAcc);
    // The withholding, the Enasarco amount and the net are exchanged only to be shown: the header
    // statements store the two rates, and CalcolaTotali derives these amounts again.
    DDX_Text(pDX, IDC_IMPORTO_RA, m_strImportoRA);
    DDX_Text(pDX, IDC_IMPORTO_ENASARCO, m_strImportoEnasarco);
    DDX_Text(pDX, IDC_NETTO, m_strNetto);
}

BOOL DlgFatturaVenProv::OnInitDialog()
{
    EditorDocumento::OnInitDialog();
    ScritturaControlli guard(*this);
    AvviaTimerRiempimento();
    GetDlgItemAs<QS_Edit>(IDC_DOC_NUMERO)->SetAllowedChars(kCifreNumero);
    GetDlgItemAs<QS_Edit>(IDC_DOC_SCONTOU)->SetAllowedChars(kCifreImporto);
    GetDlgItemAs<QS_Edit>(IDC_DOC_SPESE)->SetAllowedChars(kCifreImporto);
    for (int id : std::initializer_list<int>{IDC_DATA, IDC_DATA_SCADENZA, IDC_DATA_PAGAMENTO})
        GetDlgItemAs<QS_DateCtrl>(id)->InitControl();
    ImpostaGriglia();
    ImpostaUtile();
    // A failed read of the clients or of the next number sets the error flag and leaves before
    // ConcludiApertura. A failure inside CaricaDocumento sets the same flag, but the opening then
    // runs on to its end.
    if (!CaricaClienti()) {
        m_bErroreApertura = true;
        return TRUE;
    }
    // An empty m_strID means a new invoice. To open a stored one the caller has to set
    // m_strIDCarica as well, since CaricaDocumento tests it before reading the header and selects
    // the lines by it.
    if (m_strID.isEmpty()) {
        if (!ProponiNumero()) {
            m_bErroreApertura = true;
            return TRUE;
        }
        if (!m_strCodice.isEmpty()) m_strData = COleDateTime::GetCurrentTime().Format(QStringLiteral("%d/%m/%y"));
        m_strScontoU = QStringLiteral("0");
        CercaClientePreimpostato();
        // A new invoice with m_strIDCarica set starts as a copy of that stored invoice. The ID is
        // cleared after loading because SqlInsertRiga writes it as the owner of each line, and the
        // copied lines must not be attached to the source invoice.
        if (!m_strIDCarica.isEmpty()) {
            CaricaDocumento(0);
            m_strIDCarica.clear();
            ScriviControlli();
        }
    } else {
        CaricaDocumento(0);
        ScriviControlli();
    }
    // Needed for a new invoice that copies nothing, since neither loading branch has written its
    // number, date and discount to the boxes.
    ScriviControlli();
    AggiungiRigaVuota();
    // Comes after the lines are loaded and the boxes written, because CalcolaTotali begins by
    // reading the boxes back into the members.
    Ricalcola();
    ConcludiApertura();
    return TRUE;
}

void DlgFatturaVenProv::CalcolaTotali()
{
    // Takes in what the user has just typed; without it the UpdateData(FALSE) at the end would put
    // the old discount and rates back over the new ones.
    UpdateData(TRUE);
    double C = 0;
    SommaRighe([&](int r, double) {
        // The cost column is already net of the purchase discount: CaricaDocumento computes 80 for
        // a purchase price of 100 with a discount of 20, so the discount passed here is 0. Loaded
        // service lines have cost 0.
        C += CostoRiga(StrToDouble(m_pGriglia->GetItemText(r, COL_COSTO)), 0, StrToDouble(m_pGriglia->GetItemText(r, COL_QTA)));
    });
    const TotaliDocumento t = TotaliDellaTabella();
    const double T = t.dImponibile, I = t.dIva;
    m_strImponibile = FormatMoney(T);
    m_strIva = FormatMoney(I);
    m_strTotale = FormatMoney(t.dTotale);
    // The margin is the taxable amount less the cost of the lines; VAT, withholding and Enasarco
    // do not enter into it.
    m_dUtile = T - C;
    MostraUtile();
    // Withholding on half the taxable amount and the Enasarco share; a rate of 0 shows 0,00.
    const double A = RitenutaProvvigioni(T, StrToDouble(m_strRitAcc));
    // On a taxable amount of 1000 with a rate of 20, the withholding is taken on 500 and comes to
    // 100.
    m_strImportoRA = FormatMoney(A);
    const double N = EnasarcoProvvigioni(T, StrToDouble(m_strSpese));
    m_strImportoEnasarco = FormatMoney(N);
    // The net starts from the invoice total, not from the taxable amount, and uses the numeric
    // amounts rather than their formatted text.
    m_strNetto = FormatMoney(NettoProvvigioni(t.dTotale, A, N));
    UpdateData(FALSE);
}

// ---- Saving ------------------------------------------------------------------------------------

QString DlgFatturaVenProv::SqlInsertTestata()
{
    // The values must stay in the order of the column list below, 13 on each side. The second
    // argument of PrepareStrToDb follows the kind of field: 0 for text, 1 for numbers and 2 for
    // dates.
    const QStringList v = {PrepareStrToDb(m_strIDCliente, 1), PrepareStrToDb(m_strData, 2), PrepareStrToDb(m_strCodice, 0),
                           PrepareStrToDb(m_strImponibile, 1), PrepareStrToDb(m_strScontoU, 1), PrepareStrToDb(m_strIva, 1),
                           PrepareStrToDb(m_strTotale, 1), PrepareStrToDb(m_strNote, 0),
                           PrepareStrToDb(m_strIDCantiere, 1), PrepareStrToDb(m_strDataScadenza, 2),
                           PrepareStrToDb(m_strDataPagamento, 2), PrepareStrToDb(m_strSpese, 1),
                           PrepareStrToDb(m_strRitAcc, 1)};
    return QStringLiteral("INSERT INTO FATTUREVP ( IDCL, DATA, COD, IMPONIBILE, SCONTOU, IVA, TOTALE, [NOTE], IDCANT, "
                          "DATASC, DATAPG, SPESE, RITACC) ") +
           QStringLiteral("VALUES (") + v.join(QStringLiteral(" ,")) + QStringLiteral(" )");
}

QString DlgFatturaVenProv::SqlAgiornaTestata()
{
    // Writes the same 13 fields as SqlInsertTestata, so a field added to one has to be added to
    // the other and to the SELECT in CaricaDocumento. The row is found by m_strID, not by
    // m_strIDCarica.
    return QStringLiteral("UPDATE FATTUREVP SET ") + QStringLiteral("IDCL = ") + PrepareStrToDb(m_strIDCliente, 1) +
           QStringLiteral(", DATA = ") + PrepareStrToDb(m_strData, 2) + QStringLiteral(", COD = ") +
           PrepareStrToDb(m_strCodice, 0) + QStringLiteral(", IMPONIBILE = ") + PrepareStrToDb(m_strImponibile, 1) +
           QStringLiteral(", SCONTOU = ") + PrepareStrToDb(m_strScontoU, 1) + QStringLiteral(", IVA = ") +
           PrepareStrToDb(m_strIva, 1) + QStringLiteral(", TOTALE = ") + PrepareStrToDb(m_strTotale, 1) +
           QStringLiteral(", [NOTE] = ") + PrepareStrToDb(m_strNote, 0) + QStringLiteral(", [IDCANT] = ") +
           PrepareStrToDb(m_strIDCantiere, 1) + QStringLiteral(", DATASC = ") + PrepareStrToDb(m_strDataScadenza, 2) +
           QStringLiteral(", DATAPG = ") + PrepareStrToDb(m_strDataPagamento, 2) + QStringLiteral(", SPESE = ") +
           PrepareStrToDb(m_strSpese, 1) + QStringLiteral(", RITACC = ") + PrepareStrToDb(m_strRitAcc, 1) +
           QStringLiteral(" WHERE ID = ") + PrepareStrToDb(m_strID, 1);
}

QString DlgFatturaVenProv::SqlInsertRiga(int r)
{
    // The line is given the invoice's own site only when CantiereEffettivo() returns that same
    // site; otherwise it is stored under site 1. SqlAgiornaRiga applies the same choice, so a line
    // does not change site merely by being saved again.
    const bool bProprio = CantiereEffettivo() == m_strIDCantiere;
    // The owner written in IDFATTV is m_strIDCarica, so it must already hold the ID of the stored
    // header when the lines of a new invoice are inserted.
    return QStringLiteral("INSERT INTO FATTUREVPEL (IDARTSER, IDFATTV, QUANTITA, PREZZO, SCONTO, IVA, TOTALE, TIPO, "
                          "[NOTE], IDCANT ) ") +
           QStringLiteral("VALUES (") + Cella(r, COL_IDARTSER, 1) + QStringLiteral(" ,") +
           PrepareStrToDb(m_strIDCarica, 1) + QStringLiteral(" ,") + Cella(r, COL_QTA, 1) + QStringLiteral(" ,") +
           Cella(r, COL_PREZZO, 1) + QStringLiteral(" ,") + Cella(r, COL_SCONTO, 1) + QStringLiteral(" ,") +
           Cella(r, COL_IVA, 1) + QStringLiteral(" ,") + Cella(r, COL_TOTALE, 1) + QStringLiteral(" ,") +
           Cella(r, COL_TIPO, 1) + QStringLiteral(" ,") + Cella(r, COL_DESCRIZIONE, 0) +
           (bProprio ? QStringLiteral(" ,") + PrepareStrToDb(m_strIDCantiere, 1) : QStringLiteral(" , 1")) +
           QStringLiteral(" )");
}

QString DlgFatturaVenProv::SqlAgiornaRiga(int r)
{
    const bool bProprio = CantiereEffettivo() == m_strIDCantiere;
    // The row is matched by the line ID kept in the hidden first column, so the grid may be
    // reordered without an update reaching the wrong line.
    return QStringLiteral("UPDATE FATTUREVPEL SET ") + QStringLiteral("IDARTSER = ") + Cella(r, COL_IDARTSER, 1) +
           QStringLiteral(", IDFATTV = ") + PrepareStrToDb(m_strIDCarica, 1) + QStringLiteral(", QUANTITA = ") +
           Cella(r, COL_QTA, 1) + QStringLiteral(", PREZZO = ") + Cella(r, COL_PREZZO, 1) +
           QStringLiteral(", SCONTO = ") + Cella(r, COL_SCONTO, 1) + QStringLiteral(", IVA = ") + Cella(r, COL_IVA, 1) +
           QStringLiteral(", TIPO = ") + Cella(r, COL_TIPO, 1) + QStringLiteral(", [NOTE] = ") +
           Cella(r, COL_DESCRIZIONE, 0) +
           (bProprio ? QStringLiteral(", [IDCANT] = ") + PrepareStrToDb(m_strIDCantiere, 1)
                     : QStringLiteral(", [IDCANT] = 1")) +
           QStringLiteral(", TOTALE = ") + Cella(r, COL_TOTALE, 1) + QStringLiteral(" WHERE ID = ") + Cella(r, COL_ID, 1);
}

int DlgFatturaVenProv::AnnoNumero() const
{
    // The date box holds "dd/mm/yy" (or a four-digit year): 00-69 are 20xx, 70-99 19xx.
    const QStringList parti = m_strData.trimmed().split(QLatin1Char('/'));
    // Returns 0 when the date is empty, is not in three parts or has a year with anything but
    // digits, so 0 stands for "no year known".
    if (parti.size() != 3 || !IsDigits(parti.at(2))) return 0;
    const int a = parti.at(2).toInt();
    // A year of more than two digits is taken as written: "05/03/2024" gives 2024, as "05/03/24"
    // does through the line below.
    if (parti.at(2).size() > 2) return a;
    return a < 70 ? 2000 + a : 1900 + a;
}

// ---- Loading -----------------------------------------------------------------------------------

int DlgFatturaVenProv::CaricaDocumento(int nModo)
{
    Q_UNUSED(nModo);
    m_nRighe = 0;
    // The header is read only while no client name is set. With a client already chosen, or on a
    // later call, the header members keep their values and only the lines are read again.
    if (m_strCliente.isEmpty() && StrToInt(m_strIDCarica) > 0) {
        // For a copy m_strID is still empty, so the header comes from the invoice named by
        // m_strIDCarica.
        const QString id = m_strID.isEmpty() && !m_strIDCarica.isEmpty() ? m_strIDCarica : m_strID;
        const int n = DbReadFirst(
            theApp.m_pDB,
            QStringLiteral("SELECT DATA, COD , IMPONIBILE, SCONTOU, IVA, TOTALE, NOTE, IDCL, IDCANT, DATASC, DATAPG, SPESE, RITACC ") +
                QStringLiteral("FROM FATTUREVP ") + QStringLiteral("WHERE ID=") + SqlId(id),
            [&](CDaoRecordset& rs) {
                auto f = [&](const char* nome) { return DbField(rs, QLatin1String(nome)); };
                auto data = [&](const char* nome) {
                    return VariantToDate(rs.GetFieldValue(QLatin1String(nome))).Format(QStringLiteral("%d/%m/%y"));
                };
                m_strIDCliente = f("IDCL");
                m_strIDCantiere = f("IDCANT");
                // A copy keeps the number and date that the opening has proposed; only a stored
                // invoice takes its own from the record.
                if (!m_strID.isEmpty()) {
                    m_strCodice = f("COD");
                    m_strData = data("DATA");
                }
                LeggiImportiTestata(rs);
                m_strNote = f("NOTE");
                m_strDataScadenza = data("DATASC");
                m_strDataPagamento = data("DATAPG");
                m_strSpese = f("SPESE");
                m_strRitAcc = f("RITACC");
                m_strCliente = theApp.DBGetClienteNome(m_strIDCliente);
                m_strCantiere = theApp.DBGetCantiereNome(m_strIDCantiere);
            });
        // Leaves before the grid is emptied. The return value is 0 here too, so a caller has to
        // look at m_bErroreApertura to learn of a failed header read.
        if (n < 0) {
            m_bErroreApertura = true;
            return 0;
        }
    }
    m_pGriglia->DeleteAllItems();
    // Amount and total are computed by the query, not read from the stored line total. For price
    // 10, quantity 3, discount 10 and VAT 22, IMPORTOC is 30 - 3 = 27 and TOTALE is 27 + 5,94 =
    // 32,94. TOTALE reuses the alias IMPORTOC defined earlier in the same SELECT.
    const QString inizio = QStringLiteral("SELECT FATTUREVPEL.ID, BARCODE, COD, NOME, MISURA, QUANTITA, FATTUREVPEL.PREZZO, "
                                          "FATTUREVPEL.SCONTO, ") +
                           QStringLiteral("([FATTUREVPEL].[PREZZO]*[QUANTITA])-((([FATTUREVPEL].[PREZZO]*[QUANTITA])*"
                                          "FATTUREVPEL.SCONTO)/100) AS IMPORTOC, [FATTUREVPEL].[IVA], "
                                          "(([IMPORTOC]*[FATTUREVPEL].[IVA])/100)+[IMPORTOC] AS TOTALE, ");
    // An invoice with site 0 shows the stock of site 1.
    const QString cantDispo = m_strIDCantiere == QLatin1String("0") ? QStringLiteral("1") : m_strIDCantiere;
    // The result names repeat (ID twice): the fields are taken by position into columns 0 to 15.
    auto passata = [&](const QString& sql, bool bArticolo) {
        const int n = DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
            // The remaining cells are written to the index that InsertItem returns, which is the
            // row's actual place in the list.
            const int r = m_pGriglia->InsertItem(m_nRighe, VariantToStr(rs.GetFieldValue(0), 2));
            for (int c = 1; c < 16 && c < rs.GetFieldCount(); ++c)
                m_pGriglia->SetItemText(r, c, VariantToStr(rs.GetFieldValue(c), 2));
            // The SELECT lists the article or service ID twice so that the positions match; the
            // first copy falls in the availability column and is replaced here by the stock for
            // articles, or by an empty cell for services.
            m_pGriglia->SetItemText(r, COL_DISPO,
                                    bArticolo ? theApp.DBGetMagazzinoQGiace(cantDispo, m_pGriglia->GetItemText(r, COL_IDARTSER))
                                              : QString());
            ++m_nRighe;
        });
        if (m_nRighe > 0) --m_nRighe;
        return n >= 0;
    };
    const QString idCarica = SqlId(m_strIDCarica);
    // IDARTSER points to ARTICOLI when TIPO is 1 and to SERVIZI when it is 2, so the two kinds
    // need separate queries: the same ID may exist in both tables. If the articles fail to load,
    // the services are not tried.
    const bool ok =
        passata(inizio +
                    QStringLiteral("ARTICOLI.ID, ARTICOLI.ID, PREZZOACQ - ((ARTICOLI.PREZZOACQ*ARTICOLI.SCOACQ)/100) AS COSTO, "
                                   "TIPO, FATTUREVPEL.NOTE ") +
                    QStringLiteral("FROM ARTICOLI, FATTUREVPEL ") +
                    QStringLiteral("WHERE ARTICOLI.ID=IDARTSER AND FATTUREVPEL.TIPO=1 AND IDFATTV= ") + idCarica +
                        QStringLiteral(" ORDER BY FATTUREVPEL.ID"),
                true) &&
        passata(inizio + QStringLiteral("SERVIZI.ID, SERVIZI.ID, 0, TIPO, FATTUREVPEL.NOTE ") +
                    QStringLiteral("FROM SERVIZI, FATTUREVPEL ") +
                    QStringLiteral("WHERE SERVIZI.ID=IDARTSER AND FATTUREVPEL.TIPO=2 AND IDFATTV= ") + idCarica +
                        QStringLiteral(" ORDER BY FATTUREVPEL.ID"),
                false);
    // The grid has already been emptied and may hold only part of the lines, so the failure is
    // flagged as well as returned.
    if (!ok) {
        m_bErroreApertura = true;
        return -1;
    }
    if (!m_strCliente.isEmpty()) DBGetDatiCliente(m_strIDCliente);
    return 0;
}

std::vector<ColonnaRecord> DlgFatturaVenProv::CampiTestata()
{
    // The dates are kept as their boxes show them.
    std::vector<ColonnaRecord> c = EditorDocumento::CampiTestata();
    // Each entry points at a member of this window, so the list follows later changes of the
    // strings and must not outlive the window.
    c.insert(c.end(), {{QStringLiteral("DATA"), &m_strData},
                       {QStringLiteral("DATASC"), &m_strDataScadenza},
                       {QStringLiteral("DATAPG"), &m_strDataPagamento}});
    return c;
}
