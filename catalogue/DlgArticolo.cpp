/*
 * Edits one article of ARTICOLI: the constructor builds the form and connects its events, and
 * OnInitDialog prepares a new, copied or stored record. The table kCampi ties columns to members
 * and serves both the load and the list of columns handed over for saving. Handlers read the boxes
 * with UpdateData(TRUE), work on the members and write them back with ScriviControlli; a guard
 * keeps those writes from counting as typing. Prices hang on the net cost: a change of cost or
 * mark-up sets prices, a typed price sets its mark-up. Controlla and PreparaSalvataggio check and
 * tidy the record for the save.
 */
#include "DlgArticolo.h"

#include "ContatoreBarcode.h"
#include "DlgCalcolaScM.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_EditNum.h"
#include "QS_Func/QS_Label.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "app/Utility.h"
#include "clients_suppliers/DlgFornitore.h"
#include "forms/DlgCategoria.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <tuple>

using enum DlgArticolo::Id;

namespace {

// A column of ARTICOLI: its member, its kind in the statements (0 text, 1 number) and the
// precision of its load.
struct CampoArticolo
{
    // The name as the SQL statements need it, brackets included where present; NomeCampo takes
    // them off for reading the field.
    const char* colonna;
    // A pointer to member, so that one table can both fill the member on loading and give out its
    // address in ColonneRecord.
    QString DlgArticolo::*membro;
    int nTipo;
    int nPrecisione;
};

// A row added here is loaded by DBCaricaArticolo and listed by ColonneRecord with no other change.
// VISIBILE is missing because its member is a flag and not a text: both methods treat it apart.
// Supplier, category and group take two columns each, an identity and a name, which must change
// together.
const CampoArticolo kCampi[] = {
    {"COD", &DlgArticolo::m_strCod, 0, 2},
    {"NOME", &DlgArticolo::m_strNome, 0, 2},
    {"PREZZOACQ", &DlgArticolo::m_strPrezzoAcq, 1, 2},
    {"IVA", &DlgArticolo::m_strIva, 1, -2},
    {"PREZZO1", &DlgArticolo::m_strPrezzo1, 1, 2},
    {"FORNITORE", &DlgArticolo::m_strFornitore, 0, 2},
    {"CARICO", &DlgArticolo::m_strCarico, 1, -2},
    {"SCORTA", &DlgArticolo::m_strScorta, 1, -2},
    {"PREZZO2", &DlgArticolo::m_strPrezzo2, 1, 2},
    {"PREZZO3", &DlgArticolo::m_strPrezzo3, 1, 2},
    {"BARCODE", &DlgArticolo::m_strBarcode, 0, 2},
    {"MISURA", &DlgArticolo::m_strMisura, 0, 2},
    {"RICARICO", &DlgArticolo::m_strRicarico, 1, 2},
    {"IMBALLO", &DlgArticolo::m_strImballo, 1, -2},
    {"PESO", &DlgArticolo::m_strPeso, 1, -2},
    {"RICARING", &DlgArticolo::m_strRicarIng, 1, 2},
    {"IDFOR", &DlgArticolo::m_strIdFor, 1, 2},
    {"UBICAZIONE", &DlgArticolo::m_strUbicazione, 1, 2},
    {"IDCAT", &DlgArticolo::m_strIdCat, 1, 0},
    {"CATEGORIA", &DlgArticolo::m_strCategoria, 0, 2},
    {"SCOACQ", &DlgArticolo::m_strScoAcq, 1, 2},
    {"RICARTRE", &DlgArticolo::m_strRicarTre, 1, 2},
    {"[NOTE]", &DlgArticolo::m_strNote, 0, 2},
    {"REPARTO", &DlgArticolo::m_strReparto, 1, -2},
    {"CODICEF", &DlgArticolo::m_strCodiceF, 0, 2},
    {"IMMAGINE", &DlgArticolo::m_strImmagine, 0, 2},
    {"LINK", &DlgArticolo::m_strLink, 0, 2},
    {"IDGRUPPO", &DlgArticolo::m_strIdGruppo, 1, 2},
    {"NGRUPPO", &DlgArticolo::m_strNGruppo, 0, 2},
};

const char* const kCifre = "01234567890,-.2";
const char* const kInteri = "01234567890-";

// x with exactly `nDecimali` decimals, the Italian way ("11" for none, "10,80" for two), rounded
// as every amount is.
QString Formatta(double x, int nDecimali)
{
    return FormatNumber(FormatPlain(x, nDecimali), nDecimali);
}

QString NomeCampo(const char* colonna)
{
    // The brackets belong to the statement's syntax and not to the field's name: "[NOTE]" is read
    // from the recordset as "NOTE".
    return QString::fromLatin1(colonna).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
}

} // namespace

DlgArticolo::DlgArticolo(QWidget* pParent)
    : EditorCatalogo(CartelleFoto::Articoli(), CartelleFoto::kFiltroFotoArticolo, pParent)
{
    SetWindowText(QStringLiteral("Articolo"));
    m_strHelpTopic = QStringLiteral("HIDD_DLG_ARTICOLO.htm");

    QHBoxLayout* corpo = NewRow();
    auto* sinistra = new QVBoxLayout;
    corpo->addLayout(sinistra, 3);
    auto* g = new QGridLayout;
    sinistra->addLayout(g);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    auto etichetta = [&](int r, int c, int id, const char* t) {
        AddControl(g, r, c, id, CtrlKind::Static, QString::fromUtf8(t));
    };
    // Makes a box, numeric or plain, and places it. A null filtro leaves the characters
    // unrestricted. The casts to QS_Edit, here and at the calls, need both box classes to derive
    // from it.
    auto edit = [&](QGridLayout* gg, int r, int c, int id, bool bNum, const char* filtro, int span = 1) {
        QLineEdit* e = bNum ? new QS_EditNum : new QS_Edit;
        Place(gg, r, c, e, id, QString(), 1, span);
        if (filtro) static_cast<QS_Edit*>(e)->SetAllowedChars(filtro);
        if (bNum) e->setAlignment(Qt::AlignRight);
        return e;
    };
    etichetta(0, 0, IDC_COD_CAPTION, "Cod:");
    // Shows the record's identity, m_strID, which the user does not type; the firm's own code is
    // in IDC_CODICE.
    AddControl(g, 0, 1, IDC_COD, CtrlKind::Edit)->setEnabled(false);
    // The code first, as Tab and the opening take the boxes in reading order; the drawn barcode
    // after it.
    etichetta(0, 2, IDC_CODICE_CAPTION, "Codice");
    edit(g, 0, 3, IDC_CODICE, false, nullptr);
    etichetta(1, 0, IDC_BARCODE_CAPTION, "Barcode");
    edit(g, 1, 1, IDC_BARCODE, false, nullptr);
    etichetta(1, 2, IDC_CODICEF_CAPTION, "Codice Artic. del Fornitore");
    edit(g, 1, 3, IDC_CODICEF, false, nullptr);
    etichetta(2, 0, IDC_NOME_CAPTION, "Nome Art");
    edit(g, 2, 1, IDC_NOME, false, nullptr, 3);
    etichetta(3, 0, IDC_FORNITORE_CAPTION, "Fornitore:");
    auto* forn = new QHBoxLayout;
    g->addLayout(forn, 3, 1, 1, 3);
    m_cbFornitore = Place(forn, new QS_ComboBox, IDC_FORNITORE, QString(), 1);
    Place(forn, new QS_Button, IDC_FORNITORE_NUOVO, QStringLiteral("&Nuovo F."));
    etichetta(4, 0, IDC_CATEGORIA_CAPTION, "Categoria:");
    auto* cat = new QHBoxLayout;
    g->addLayout(cat, 4, 1, 1, 3);
    m_cbCategoria = Place(cat, new QS_ComboBox, IDC_CATEGORIA, QString(), 1);
    Place(cat, new QS_Button, IDC_CATEGORIA_NUOVA, QStringLiteral("N&uova"));
    Place(cat, new QS_Button, IDC_CATEGORIA_MODIFICA, QStringLiteral("&Mod."));
    Place(cat, new QS_Button, IDC_CATEGORIA_CANCELLA, QStringLiteral("&Canc"));
    etichetta(5, 0, IDC_GRUPPO_CAPTION, "Gruppo:");
    m_cbGruppo = Place(g, 5, 1, new QS_ComboBox, IDC_GRUPPO);
    // The group can be typed as well as chosen; NoInsert keeps a typed text from becoming an entry
    // of the list. The unit of measure works the same way.
    m_cbGruppo->setEditable(true);
    m_cbGruppo->setInsertPolicy(QComboBox::NoInsert);
    etichetta(5, 2, IDC_MISURA_CAPTION, "Unita Misura");
    m_cbMisura = Place(g, 5, 3, new QS_ComboBox, IDC_MISURA);
    m_cbMisura->setEditable(true);
    m_cbMisura->setInsertPolicy(QComboBox::NoInsert);
    etichetta(6, 0, IDC_IVA_CAPTION, "IVA %");
    // A rate shows its own decimals, none when whole ("22", "10,5"), however the box was left.
    auto* iva = static_cast<QS_Edit*>(edit(g, 6, 1, IDC_IVA, true, kCifre));
    iva->SetDecimali(-2);
    iva->SetTipo(TipoNumero::Percentuale);
    AddControl(g, 6, 3, IDC_VISIBILE, CtrlKind::CheckBox, QStringLiteral("Visibile:"))
        ->setLayoutDirection(Qt::RightToLeft);

    // Purchase list and the three sale lists side by side.
    auto* listini = new QHBoxLayout;
    sinistra->addLayout(listini);
    QGridLayout* acq = AddGroup(listini, IDC_ACQUISTO_GRUPPO, QStringLiteral("Listino Base Acquisto"));
    AddControl(acq, 0, 0, IDC_PREZZO_ACQ_CAPTION, CtrlKind::Static, QStringLiteral("Prezzo"));
    static_cast<QS_Edit*>(edit(acq, 0, 1, IDC_PREZZO_ACQ, true, kCifre))->SetTipo(TipoNumero::Prezzo);
    AddControl(acq, 1, 0, IDC_SCONTO_ACQ_CAPTION, CtrlKind::Static, QStringLiteral("Sconto %"));
    // Discounts and mark-ups in one form, typed or reopened: at the cent, as the money boxes.
    auto* sconto = static_cast<QS_Edit*>(edit(acq, 1, 1, IDC_SCONTO_ACQ, true, kCifre));
    sconto->SetDecimali(2);
    sconto->SetTipo(TipoNumero::Percentuale);
    Place(acq, 1, 2, new QS_Button, IDC_CALCOLA, QStringLiteral("CA&LC"));
    AddControl(acq, 2, 0, IDC_COSTO_CAPTION, CtrlKind::Static, QStringLiteral("Costo:"));
    // No character filter is needed for the two cost boxes: OnInitDialog makes them read-only and
    // CalcolaPrezzi supplies their values.
    static_cast<QS_Edit*>(edit(acq, 2, 1, IDC_COSTO, true, nullptr))->SetTipo(TipoNumero::Prezzo);
    AddControl(acq, 3, 0, IDC_COSTO_IVA_CAPTION, CtrlKind::Static, QStringLiteral("Costo + IVA:"));
    static_cast<QS_Edit*>(edit(acq, 3, 1, IDC_COSTO_IVA, true, nullptr))->SetTipo(TipoNumero::Prezzo);
    // The mark-up box and the price box of each sale list; the row index also numbers the group's
    // title.
    const int vendita[3][2] = {
        {IDC_RICARICO1, IDC_PREZZO1}, {IDC_RICARICO2, IDC_PREZZO2}, {IDC_RICARICO3, IDC_PREZZO3}};
    for (int i = 0; i < 3; ++i) {
        // The ids are worked out from a base: the groups take three consecutive ones, the captions
        // every second one, so for i = 2 they are IDC_VENDITA_GRUPPO + 2 and IDC_RICARICO_CAPTION
        // + 4. The enum has to keep these values free.
        QGridLayout* v =
            AddGroup(listini, IDC_VENDITA_GRUPPO + i, QStringLiteral("Listino Vendita %1").arg(i + 1));
        AddControl(v, 0, 0, IDC_RICARICO_CAPTION + 2 * i, CtrlKind::Static, QStringLiteral("Ricarico %"));
        auto* ricarico = static_cast<QS_Edit*>(edit(v, 0, 1, vendita[i][0], true, kCifre));
        ricarico->SetDecimali(2);
        ricarico->SetTipo(TipoNumero::Ricarico);
        AddControl(v, 1, 0, IDC_PREZZO_CAPTION + 2 * i, CtrlKind::Static, QStringLiteral("Prezzo"));
        // A list price may lie below the cost (the mark-up then shows below zero), never below 0.
        static_cast<QS_Edit*>(edit(v, 1, 1, vendita[i][1], true, kCifre))->SetTipo(TipoNumero::Prezzo);
    }

    QGridLayout* varie = AddGroup(sinistra, IDC_VARIE_GRUPPO, QStringLiteral("Varie"));
    // The stock's quantities take the quantity rule, as every quantity cell does.
    const std::tuple<int, int, const char*, const char*, TipoNumero> campiVarie[] = {
        {IDC_CARICO_CAPTION, IDC_CARICO, "Carico Iniziale", kInteri, TipoNumero::Quantita},
        {IDC_SCORTA_CAPTION, IDC_SCORTA, "Scorta Minima", kInteri, TipoNumero::Quantita},
        {IDC_IMBALLO_CAPTION, IDC_IMBALLO, "Q.ta x Collo", kCifre, TipoNumero::Quantita},
        {IDC_PESO_CAPTION, IDC_PESO, "Peso Kg", kInteri, TipoNumero::Numero},
        {IDC_UBICAZIONE_CAPTION, IDC_UBICAZIONE, "Scaffale", kInteri, TipoNumero::Numero},
        {IDC_REPARTO_CAPTION, IDC_REPARTO, "Reparto", "01234567890", TipoNumero::Numero}};
    // Three fields to a row, each taking a caption column and a box column: k = 4 lands in row 1,
    // with its caption in column 2 and its box in column 3.
    int k = 0;
    for (const auto& [idEt, id, t, filtro, tipo] : campiVarie) {
        AddControl(varie, k / 3, (k % 3) * 2, idEt, CtrlKind::Static, QString::fromUtf8(t));
        // Counts and weights: read as typed numbers ("1.000" is a thousand), shown as written.
        static_cast<QS_Edit*>(edit(varie, k / 3, (k % 3) * 2 + 1, id, false, filtro))->SetTipo(tipo);
        ++k;
    }

    auto* link = new QHBoxLayout;
    sinistra->addLayout(link);
    m_lblLink = Place(link, new QS_Label, IDC_LINK_APRI, QStringLiteral("LINK"));
    m_lblLink->setFixedWidth(60);
    m_lblLink->setAlignment(Qt::AlignCenter);
    Place(link, new QS_Edit, IDC_LINK, QString(), 1);
    QGridLayout* descr =
        AddGroup(sinistra, IDC_DESCRIZIONE_GRUPPO, QStringLiteral("Descrizione dettagliata:"));
    AddControl(descr, 0, 0, IDC_NOTE, CtrlKind::MultiEdit)->setMinimumHeight(70);

    auto* destra = new QVBoxLayout;
    corpo->addLayout(destra, 2);
    QGridLayout* foto = AddGroup(destra, IDC_FOTO_GRUPPO, QStringLiteral("Foto"));
    // CreaFoto gives back the first free row under the photo controls, where the image's box goes.
    const int r = CreaFoto(foto, 0);
    Place(foto, r, 0, new QS_Edit, IDC_IMMAGINE, QString(), 1, 2);
    destra->addStretch();

    QHBoxLayout* piede = NewRow();
    Place(piede, new QS_Button, ID_HELP, QStringLiteral("Aiuto"));
    piede->addStretch();
    Place(piede, new QS_Button, IDOK, QStringLiteral("OK"));
    Place(piede, new QS_Button, IDCANCEL, QStringLiteral("Annulla"));

    // The order is given outright because it differs from that of creation: the supplier's code
    // comes before the barcode here. The identity and the two cost boxes are not listed, as
    // nothing is typed in them.
    SetTabOrder({IDC_CODICE,
                 IDC_CODICEF,
                 IDC_BARCODE,
                 IDC_NOME,
                 IDC_FORNITORE,
                 IDC_FORNITORE_NUOVO,
                 IDC_CATEGORIA,
                 IDC_CATEGORIA_NUOVA,
                 IDC_CATEGORIA_MODIFICA,
                 IDC_CATEGORIA_CANCELLA,
                 IDC_GRUPPO,
                 IDC_MISURA,
                 IDC_IVA,
                 IDC_VISIBILE,
                 IDC_PREZZO_ACQ,
                 IDC_SCONTO_ACQ,
                 IDC_CALCOLA,
                 IDC_RICARICO1,
                 IDC_PREZZO1,
                 IDC_RICARICO2,
                 IDC_PREZZO2,
                 IDC_RICARICO3,
                 IDC_PREZZO3,
                 IDC_CARICO,
                 IDC_SCORTA,
                 IDC_IMBALLO,
                 IDC_PESO,
                 IDC_UBICAZIONE,
                 IDC_REPARTO,
                 IDC_LINK,
                 IDC_NOTE,
                 IDC_AGGIUNGI,
                 IDC_AGGIUNGI_FOTO,
                 IDC_GESTIONE_FOTO,
                 IDC_IMMAGINE,
                 IDOK,
                 IDCANCEL,
                 ID_HELP});

    SorvegliaBarcode(IDC_BARCODE);
    // Purchase price, discount and VAT rate share one handler, since a change in any of them calls
    // for the whole calculation again.
    MapCommand(IDC_PREZZO_ACQ, EN_CHANGE, [this] { OnCambioBase(); });
    MapCommand(IDC_SCONTO_ACQ, EN_CHANGE, [this] { OnCambioBase(); });
    MapCommand(IDC_IVA, EN_CHANGE, [this] { OnCambioBase(); });
    // The id is captured by value: the loop variable is gone by the time the event arrives.
    for (int id : {IDC_RICARICO1, IDC_RICARICO2, IDC_RICARICO3})
        MapCommand(UINT(id), EN_CHANGE, [this, id] { OnCambioRicarico(id); });
    for (int id : {IDC_PREZZO1, IDC_PREZZO2, IDC_PREZZO3})
        MapCommand(UINT(id), EN_CHANGE, [this, id] { OnCambioPrezzo(id); });
    // Qt marks a line edit as modified when the user types and clears the mark on setText, so a
    // proposal written by the program does not count as a typed code.
    MapCommand(IDC_CODICE, EN_CHANGE, [this] {
        // A code typed by the firm is its own: the supplier's code proposes no other.
        if (GetDlgItemAs<QLineEdit>(IDC_CODICE)->isModified()) m_strCodProposto.clear();
    });
    MapCommand(IDC_CODICEF, EN_CHANGE, [this] { OnCambioCodiceF(); });
    MapCommand(IDC_CODICEF, EN_KILLFOCUS, [this] { OnKillFocusCodiceF(); });
    MapCommand(IDC_LINK, EN_CHANGE, [this] { OnCambioLink(); });
    MapCommand(IDC_FORNITORE, CBN_SELCHANGE, [this] { OnSelchangeFornitore(); });
    MapCommand(IDC_CATEGORIA, CBN_SELCHANGE, [this] { OnSelchangeCategoria(); });
    MapCommand(IDC_GRUPPO, CBN_SELCHANGE, [this] { OnSelchangeGruppo(); });
    MapClicked(IDC_FORNITORE_NUOVO, [this] { OnBnClickedNuovoFornitore(); });
    MapClicked(IDC_CATEGORIA_NUOVA, [this] { OnBnClickedNuovaCategoria(); });
    MapClicked(IDC_CATEGORIA_MODIFICA, [this] { OnBnClickedModificaCategoria(); });
    MapClicked(IDC_CATEGORIA_CANCELLA, [this] { OnBnClickedCancellaCategoria(); });
    MapClicked(IDC_CALCOLA, [this] { OnBnClickedCalcola(); });
    resize(1180, 720);
}

// Ties the boxes to the members, both ways. The identities of supplier, category and group have no
// box: they change just by loading, by the opening's defaults or through the methods that choose
// or remove an entry, so a new way of changing one of the names must see to its identity as well.
void DlgArticolo::DoDataExchange(CDataExchange* pDX)
{
    EditorCatalogo::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_COD, m_strID);
    DDX_Text(pDX, IDC_CODICE, m_strCod);
    // The length check follows the exchange of its own box, as MFC's rule for DDV calls asks: a
    // failed check is tied to the control exchanged last.
    DDV_MaxChars(pDX, m_strCod, kCaratteriCodice);
    DDX_Text(pDX, IDC_NOME, m_strNome);
    DDX_Text(pDX, IDC_PREZZO_ACQ, m_strPrezzoAcq);
    DDX_Text(pDX, IDC_IVA, m_strIva);
    DDX_Text(pDX, IDC_PREZZO1, m_strPrezzo1);
    DDX_CBString(pDX, IDC_FORNITORE, m_strFornitore);
    DDX_Text(pDX, IDC_CARICO, m_strCarico);
    DDX_Text(pDX, IDC_SCORTA, m_strScorta);
    DDX_Text(pDX, IDC_PREZZO2, m_strPrezzo2);
    DDX_Text(pDX, IDC_PREZZO3, m_strPrezzo3);
    DDX_Text(pDX, IDC_BARCODE, m_strBarcode);
    DDV_MaxChars(pDX, m_strBarcode, kCaratteriBarcode);
    DDX_CBString(pDX, IDC_MISURA, m_strMisura);
    DDX_Text(pDX, IDC_RICARICO1, m_strRicarico);
    DDX_Text(pDX, IDC_IMBALLO, m_strImballo);
    DDX_Text(pDX, IDC_PESO, m_strPeso);
    DDX_Text(pDX, IDC_RICARICO2, m_strRicarIng);
    DDX_Text(pDX, IDC_UBICAZIONE, m_strUbicazione);
    DDX_CBString(pDX, IDC_CATEGORIA, m_strCategoria);
    DDX_Text(pDX, IDC_SCONTO_ACQ, m_strScoAcq);
    DDX_Text(pDX, IDC_RICARICO3, m_strRicarTre);
    DDX_Text(pDX, IDC_NOTE, m_strNote);
    DDX_Text(pDX, IDC_REPARTO, m_strReparto);
    DDX_Text(pDX, IDC_CODICEF, m_strCodiceF);
    DDV_MaxChars(pDX, m_strCodiceF, kCaratteriCodice);
    DDX_Text(pDX, IDC_IMMAGINE, m_strImmagine);
    DDX_Text(pDX, IDC_LINK, m_strLink);
    DDX_CBString(pDX, IDC_GRUPPO, m_strNGruppo);
    DDX_Check(pDX, IDC_VISIBILE, m_bVisibile);
    DDX_Text(pDX, IDC_COSTO, m_strCosto);
    DDX_Text(pDX, IDC_COSTO_IVA, m_strCostoIva);
}

// ---- Opening ----

BOOL DlgArticolo::OnInitDialog()
{
    EditorCatalogo::OnInitDialog();
    // Lives to the end of the method: the boxes filled below raise change events, and the handlers
    // that test InScrittura ignore them while it stands.
    ScritturaControlli guard(*this);
    ApriModuloCatalogo({IDC_FORNITORE_NUOVO, IDC_CATEGORIA_NUOVA, IDC_CATEGORIA_MODIFICA,
                        IDC_CATEGORIA_CANCELLA, IDC_CALCOLA, IDC_AGGIUNGI, IDC_AGGIUNGI_FOTO,
                        IDC_GESTIONE_FOTO},
                       m_lblLink);

    CaricaCategorie();
    CaricaFornitori();
    m_cbGruppo->clear();
    DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT NOME FROM GRUPPI"),
                 [&](CDaoRecordset& rs) { m_cbGruppo->addItem(DbField(rs, QStringLiteral("NOME"))); });
    m_cbMisura->clear();
    m_cbMisura->addItems({QStringLiteral("PZ"), QStringLiteral("KG"), QStringLiteral("MQ"), QStringLiteral("MC"),
                          QStringLiteral("ML"), QStringLiteral("GR"), QStringLiteral("LT"), QStringLiteral("ORE")});

    // Three openings meet here. An empty or "0" m_strID means a new article; the same with
    // m_strIDCarica set means a copy of that article; any other m_strID loads the stored record.
    if (m_strID.isEmpty() || m_strID == QLatin1String("0")) {
        m_strID = QStringLiteral("0");
        // A database error while drawing the barcode ends the opening here.
        if (ContatoreBarcode::Estrai(m_strBarcode) < 0) return FALSE;
        // The starting values are set before the copy is loaded, so that the copied record
        // overwrites them and they remain for a plain new article.
        m_strPrezzoAcq = FormatMoney(0);
        m_strIva = QString::number(kPrimaAliquotaIva);
        m_strPrezzo1 = m_strPrezzo2 = m_strPrezzo3 = FormatMoney(0);
        m_strCarico = m_strScorta = m_strPeso = m_strUbicazione = m_strScoAcq = QStringLiteral("0");
        m_strMisura = QStringLiteral("pz");
        m_strRicarico = QStringLiteral("20");
        m_strRicarIng = QStringLiteral("25");
        m_strRicarTre = QStringLiteral("50");
        m_strImballo = m_strReparto = m_strIdGruppo = QStringLiteral("1");
        m_strIdCat = QStringLiteral("0");
        m_strNGruppo = QStringLiteral("MERCE");
        m_bVisibile = 1;
        // A supplier set before the opening is kept; otherwise the one of the last saved article
        // is proposed, and the link is made from its web address.
        if (m_strFornitore.isEmpty()) {
            FornitoreRicordato();
            m_strLink = m_strWebFornitore.isEmpty() ? QString() : m_strWebFornitore + m_strCodiceF;
        }
        // The flag is taken before m_strIDCarica is cleared, since NuovoRecord still needs to know
        // about the copy. m_strID stays "0" during the load, which is how DBCaricaArticolo
        // recognises a copy.
        const bool bCopia = !m_strIDCarica.isEmpty();
        if (bCopia) DBCaricaArticolo(m_strIDCarica);
        m_strIDCarica.clear();
        NuovoRecord(bCopia);
    } else {
        DBCaricaArticolo(m_strID);
    }
    CaricaFoto();
    // A new article's link is its proposed supplier's own, or none: the remembered address may be
    // of a supplier of another database.
    if (m_strLink.isEmpty() && m_strID != QLatin1String("0")) {
        // Reached for a stored article without a link: the remembered supplier address is used, or
        // "www" when the settings hold none, followed by the supplier's code.
        m_strWebFornitore = theApp.GetProfileString(QStringLiteral("MEMODATA"), QStringLiteral("ArticoloFornitoreWeb"),
                                                    QStringLiteral("www"));
        m_strLink = m_strWebFornitore + m_strCodiceF;
    }
    m_lblLink->SetUrlLink(m_strLink);
    for (int id : {IDC_COSTO, IDC_COSTO_IVA})
        GetDlgItemAs<QLineEdit>(id)->setReadOnly(true);
    // Comes after the load and the starting values, as it needs purchase price, discount, VAT rate
    // and mark-ups; ScriviControlli then brings the results to the boxes.
    CalcolaPrezzi();
    ScriviControlli();
    GetDlgItem(IDC_CALCOLA)->setToolTip(QStringLiteral("Calcola i sconti multipli \nF12 o Alt + L"));
    SetWindowText(QStringLiteral("Articolo - ") + m_strTitolo);
    return TRUE;
}

void DlgArticolo::DBCaricaArticolo(const QString& strID)
{
    // Looks at the dialog's own identity and not at the strID being read: for a copy strID is the
    // source article, while m_strID is still "0".
    const bool bCodice = m_strID != QLatin1String("0") && !m_strID.isEmpty();
    DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT * FROM ARTICOLI ") + QStringLiteral("WHERE ID=") + SqlId(strID),
                [&](CDaoRecordset& rs) {
                    for (const CampoArticolo& c : kCampi) {
                        // A copy starts without a code and keeps the barcode drawn for it: a
                        // barcode names one article.
                        if (!bCodice && (qstrcmp(c.colonna, "COD") == 0 || qstrcmp(c.colonna, "BARCODE") == 0))
                            continue;
                        // Writes through the member pointer of the table row. When no record has
                        // this identity, the callback does not run and the members keep their
                        // values.
                        this->*c.membro = DbField(rs, NomeCampo(c.colonna), c.nPrecisione);
                    }
                    m_bVisibile = VariantToBool(rs.GetFieldValue(QStringLiteral("VISIBILE"))) ? 1 : 0;
                });
    // The barcode as it stood in the stored article, set aside before the user can change it; a
    // copy sets nothing here, as its barcode is a new one.
    if (bCodice) m_strBarcodeCaricato = m_strBarcode;
}

// Describes the record to the code that writes it. The entries hold the addresses of the members
// and not their texts, so a member changed after the list is made is still seen with its new
// value; the list must not outlive the dialog.
std::vector<ColonnaRecord> DlgArticolo::ColonneRecord()
{
    std::vector<ColonnaRecord> colonne;
    for (const CampoArticolo& c : kCampi)
        colonne.push_back({QString::fromLatin1(c.colonna), &(this->*c.membro), c.nTipo});
    // The flag has no text member to point at, hence the null pointer and the functions that turn
    // m_bVisibile into text when called.
    colonne.push_back({QStringLiteral("VISIBILE"),
                       nullptr,
                       0,
                       [this] { return BoolToStr(m_bVisibile); },
                       {},
                       [this] { return BoolToStr(m_bVisibile); }});
    return colonne;
}

void DlgArticolo::CaricaCategorie()
{
    m_cbCategoria->clear();
    QStringList nomi;
    DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT NOME FROM CATEGOR"), [&](CDaoRecordset& rs) {
        nomi << DbField(rs, QStringLiteral("NOME"));
        ++m_nContaCategorie;
    });
    // The names are gathered first and then inserted in order, as the statement asks for no
    // sorting.
    AggiungiOrdinati(m_cbCategoria, nomi);
    // Leaves nothing selected, so that the first category does not pass for the article's own; the
    // caller restores the choice from m_strCategoria with ScriviControlli.
    m_cbCategoria->setCurrentIndex(-1);
}

void DlgArticolo::CaricaFornitori()
{
    m_cbFornitore->clear();
    QStringList nomi;
    DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT ID,NOME FROM FORNITORI"),
                 [&](CDaoRecordset& rs) { nomi << DbField(rs, QStringLiteral("NOME")); });
    AggiungiOrdinati(m_cbFornitore, nomi);
    // As for the categories: no supplier appears chosen until the members are written to the
    // boxes.
    m_cbFornitore->setCurrentIndex(-1);
}

// ---- Prices ----

double DlgArticolo::CostoNetto() const
{
    // Purchase price less discount, VAT excluded and not rounded, read from the members: 100 with
    // a discount of 15 gives 85. A caller that wants the typed values must call UpdateData(TRUE)
    // first.
    const double p = StrToDouble(m_strPrezzoAcq);
    const double s = StrToDouble(m_strScoAcq);
    return p - p * s / 100;
}

// Works out the three sale prices and the two costs from the net cost. With a price of 100,00, a
// discount of 10 and VAT at 22 the net is 90: mark-ups of 20, 25 and 50 give 108,00, 112,50 and
// 135,00, and the cost with VAT is 109,80. The sale prices are without VAT.
void DlgArticolo::CalcolaPrezzi()
{
    // The purchase price sets the number of decimals for all the results. It is kept in a member
    // because OnCambioRicarico formats its price with it later.
    m_nDecimali = CountDecimals(m_strPrezzoAcq);
    const double net = CostoNetto();
    auto prezzo = [&](const QString& r) { return Formatta(net + net * StrToDouble(r) / 100, m_nDecimali); };
    m_strPrezzo1 = prezzo(m_strRicarico);
    m_strPrezzo2 = prezzo(m_strRicarIng);
    m_strPrezzo3 = prezzo(m_strRicarTre);
    m_strCosto = Formatta(net, m_nDecimali);
    m_strCostoIva = Formatta(net + net * StrToDouble(m_strIva) / 100, m_nDecimali);
}

// Gives the price member that belongs to a mark-up box, as a reference so that the caller can
// assign to it. An id other than the first two means the third list, so just the three mark-up ids
// may be passed.
QString& DlgArticolo::PrezzoDi(int nIdRicarico)
{
    return nIdRicarico == IDC_RICARICO1   ? m_strPrezzo1
           : nIdRicarico == IDC_RICARICO2 ? m_strPrezzo2
                                          : m_strPrezzo3;
}

// The reverse of PrezzoDi: from a price box to the mark-up member of the same list, with the same
// rule on the ids.
QString& DlgArticolo::RicaricoDi(int nIdPrezzo)
{
    return nIdPrezzo == IDC_PREZZO1   ? m_strRicarico
           : nIdPrezzo == IDC_PREZZO2 ? m_strRicarIng
                                      : m_strRicarTre;
}

void DlgArticolo::OnCambioBase()
{
    // ScriviControlli changes the very boxes this handler listens to: without the first test the
    // program's own writing would start the calculation again. The second keeps out changes that
    // come before the dialog is set up.
    if (InScrittura() || !IsInitialized()) return;
    UpdateData(TRUE);
    // All three sale prices are made again from their mark-ups. A price typed by hand follows too,
    // through the mark-up that OnCambioPrezzo worked out for it.
    CalcolaPrezzi();
    ScriviControlli();
}

void DlgArticolo::OnCambioRicarico(int nIdRicarico)
{
    if (InScrittura() || !IsInitialized()) return;
    UpdateData(TRUE);
    const QString strRicarico = nIdRicarico == IDC_RICARICO1   ? m_strRicarico
                                : nIdRicarico == IDC_RICARICO2 ? m_strRicarIng
                                                               : m_strRicarTre;
    const double net = CostoNetto();
    // Just the price of the same list changes: a net cost of 80 with a mark-up of 25 gives 100.
    // Costs and the other lists do not depend on this mark-up.
    PrezzoDi(nIdRicarico) = Formatta(net + net * StrToDouble(strRicarico) / 100, m_nDecimali);
    ScriviControlli();
}

void DlgArticolo::OnCambioPrezzo(int nIdPrezzo)
{
    if (InScrittura() || !IsInitialized()) return;
    UpdateData(TRUE);
    const QString strPrezzo = nIdPrezzo == IDC_PREZZO1   ? m_strPrezzo1
                              : nIdPrezzo == IDC_PREZZO2 ? m_strPrezzo2
                                                         : m_strPrezzo3;
    // The inverse of the mark-up formula. With a net cost of 80, a price of 100 gives 100 * 100 /
    // 80 - 100 = 25, and a price of 60 gives -25.
    const double net = CostoNetto();
    // Without a net cost no mark-up can be worked out: it stays as it was.
    if (net != 0) RicaricoDi(nIdPrezzo) = FormatMoney(StrToDouble(strPrezzo) * 100 / net - 100);
    ScriviControlli();
}

// ---- Supplier code and link ----

void DlgArticolo::OnCambioCodiceF()
{
    if (InScrittura() || !IsInitialized()) return;
    UpdateData(TRUE);
    // The link is rebuilt just when the supplier's web address is known; otherwise the link in the
    // box stays as it is.
    if (!m_strWebFornitore.isEmpty()) {
        m_strLink = m_strWebFornitore + m_strCodiceF;
        m_lblLink->SetUrlLink(m_strLink);
    }
    // The supplier's code is proposed as the firm's own only while the firm has none: "Codice"
    // empty or still holding the last proposal (a stored code or a typed one stays).
    if (m_strCod.isEmpty() || m_strCod == m_strCodProposto) {
        // Both members take the same value, so the proposal follows the typing: "A" sets both to
        // "A"; at "A1" the code still equals the last proposal and both become "A1". Once the two
        // differ, the code is left alone.
        m_strCod = m_strCodiceF;
        m_strCodProposto = m_strCodiceF;
    }
    ScriviControlli();
}

void DlgArticolo::OnKillFocusCodiceF()
{
    // Focus also leaves the box when the dialog closes, and no warning should appear then.
    if (IsEnded()) return;
    UpdateData(TRUE);
    // Just a warning, which blocks nothing: for a new article Controlla asks again at OK and lets
    // the user decide.
    if (DBEsisteCodiceF() > 0) AfxMessageBox(QStringLiteral("ATTENZIONE doppione!!!\nArticolo gia presente:\n\n"));
    ScriviControlli();
}

void DlgArticolo::OnCambioLink()
{
    if (InScrittura() || !IsInitialized()) return;
    UpdateData(TRUE);
    m_lblLink->SetUrlLink(m_strLink);
}

int DlgArticolo::DBEsisteCodiceF()
{
    // An article without a supplier code doubles nothing.
    if (m_strCodiceF.trimmed().isEmpty()) return 0;
    // The article's own row is excluded by its identity, or a stored article would double itself.
    // A new one has "0" and is compared with the stored rows as they are.
    const QString strID = m_strID.isEmpty() ? QStringLiteral("0") : m_strID;
    // The result of DbReadFirst is the whole answer, above zero when another article has the code;
    // the row's contents are not needed, hence the empty callback.
    return DbReadFirst(theApp.m_pDB,
                       QStringLiteral("SELECT ID, CODICEF FROM ARTICOLI ") + QStringLiteral(" WHERE CODICEF = ") +
                           PrepareStrToDb(m_strCodiceF, 0) + QStringLiteral(" AND ID <> ") + SqlId(strID),
                       [](CDaoRecordset&) {});
}

// ---- Supplier ----

void DlgArticolo::FornitoreRicordato()
{
    // The supplier of the last saved article, as long as it is a supplier of this database: the
    // settings are the user's, shared by every database, so its identity and its name must both
    // match, and its web address is the one this database gives it.
    const QString strNome = theApp.GetProfileString(QStringLiteral("MEMODATA"), QStringLiteral("ArticoloFornitore"));
    const QString strId =
        theApp.GetProfileString(QStringLiteral("MEMODATA"), QStringLiteral("ArticoloFornitoreCod"), QStringLiteral("0"));
    // The three members are emptied before any test, so that each way out without a match leaves
    // no supplier, with identity "0".
    m_strFornitore.clear();
    m_strIdFor = QStringLiteral("0");
    m_strWebFornitore.clear();
    // A setting without a name, or whose identity is not made of digits alone, ends here before
    // any statement is built from it.
    if (strNome.trimmed().isEmpty() || !IsDigits(strId.trimmed())) return;
    DbReadFirst(theApp.m_pDB,
                QStringLiteral("SELECT NOME, WEB FROM FORNITORI WHERE ID = ") + SqlId(strId) +
                    QStringLiteral(" AND NOME = ") + PrepareStrToDb(strNome, 0),
                [&](CDaoRecordset& rs) {
                    m_strFornitore = DbField(rs, QStringLiteral("NOME"));
                    m_strIdFor = SqlId(strId);
                    m_strWebFornitore = DbField(rs, QStringLiteral("WEB"), 2);
                });
}

// Sets the supplier's name, identity, web address and the link in one go. The link is made with
// m_strCodiceF, so the boxes must have been read before; the caller then shows the result with
// ScriviControlli.
void DlgArticolo::ScegliFornitore(const QString& strNome)
{
    m_strFornitore = strNome;
    int nRighe = 0;
    const int n = DbReadFirst(theApp.m_pDB,
                              QStringLiteral("SELECT ID, NOME, WEB FROM FORNITORI ") + QStringLiteral(" WHERE NOME = ") +
                                  PrepareStrToDb(strNome, 0),
                              [&](CDaoRecordset& rs) {
                                  ++nRighe;
                                  m_strIdFor = DbField(rs, QStringLiteral("ID"), 2);
                                  m_strWebFornitore = DbField(rs, QStringLiteral("WEB"), 2);
                              });
    if (n == 0) AfxMessageBox(QStringLiteral("controlare in nome dell fornitore"));
    m_strLink = m_strWebFornitore + m_strCodiceF;
    m_lblLink->SetUrlLink(m_strLink);
}

void DlgArticolo::OnSelchangeFornitore()
{
    // Reads all the boxes first: the ScriviControlli at the end writes every member back, and
    // texts typed meanwhile would otherwise be lost.
    UpdateData(TRUE);
    if (m_cbFornitore->currentIndex() < 0) return;
    ScegliFornitore(m_cbFornitore->itemText(m_cbFornitore->currentIndex()));
    ScriviControlli();
}

void DlgArticolo::OnBnClickedNuovoFornitore()
{
    UpdateData(TRUE);
    DlgFornitore dlg(this);
    dlg.m_strTitolo = QStringLiteral("Archivio Articoli -> Articolo -> Nuovo Fornitore");
    if (dlg.DoModal() != IDOK) return;
    // The new name is inserted at its place in the order, without reading the suppliers again;
    // ScegliFornitore then fetches its identity and web address from the database by name.
    const int i = AggiungiOrdinato(m_cbFornitore, dlg.m_strNome);
    m_cbFornitore->setCurrentIndex(i);
    ScegliFornitore(dlg.m_strNome);
    ScriviControlli();
}

// ---- Categories ----

void DlgArticolo::ScegliCategoria(const QString& strNome)
{
    // Besides the category's name and identity this touches the article's own name, which goes
    // through ConPrefisso with the category's abbreviation. The boxes must be read before the call
    // and written after it.
    m_strCategoria = strNome;
    DbReadFirst(theApp.m_pDB,
                QStringLiteral("SELECT ID, NOME, ABREV FROM CATEGOR ") + QStringLiteral(" WHERE NOME = ") +
                    PrepareStrToDb(strNome, 0),
                [&](CDaoRecordset& rs) {
                    m_strIdCat = DbField(rs, QStringLiteral("ID"), 0);
                    m_strNome = ConPrefisso(m_strNome, DbField(rs, QStringLiteral("ABREV"), 2));
                });
}

void DlgArticolo::OnSelchangeCategoria()
{
    UpdateData(TRUE);
    if (m_cbCategoria->currentIndex() < 0) return;
    ScegliCategoria(m_cbCategoria->itemText(m_cbCategoria->currentIndex()));
    ScriviControlli();
}

void DlgArticolo::OnBnClickedNuovaCategoria()
{
    DlgCategoria dlg(this);
    // A number for the category dialog; the identity stored is not this one but the one the INSERT
    // below works out: 1 for an empty table, 8 when the highest in use is 7.
    dlg.m_strID = QString::asprintf("%d", m_nContaCategorie + 1);
    UpdateData(TRUE);
    if (dlg.DoModal() != IDOK) return;
    // The identity is the next free one, taken in the statement itself: never a second row
    // with an identity already in use.
    if (DbExecute(theApp.m_pDB, QStringLiteral("INSERT INTO CATEGOR (ID, NOME, ABREV) ") +
                                    QStringLiteral("SELECT IIf(Max(ID) Is Null, 1, Max(ID) + 1) ,") +
                                    PrepareStrToDb(dlg.m_strNome, 0) + QStringLiteral(" ,") +
                                    PrepareStrToDb(dlg.m_strAbrev, 0) + QStringLiteral(" FROM CATEGOR")) != 0)
        return;
    // Reached just when the INSERT succeeded: after an error neither the count nor the combo
    // changes.
    ++m_nContaCategorie;
    m_cbCategoria->setCurrentIndex(AggiungiOrdinato(m_cbCategoria, dlg.m_strNome));
    // Reads the new row back by name, as the identity was assigned inside the statement and is not
    // known here.
    ScegliCategoria(dlg.m_strNome);
    ScriviControlli();
    m_nCategorieModificate = 3;
}

void DlgArticolo::OnBnClickedModificaCategoria()
{
    DlgCategoria dlg(this);
    dlg.m_strID = m_strIdCat;
    dlg.m_strNome = m_strCategoria;
    dlg.m_strAbrev = theApp.DBGetCategorAbrev(m_strIdCat);
    UpdateData(TRUE);
    // The old name and the identity are copied into the function below by value, so it still has
    // them whatever happens to the members before it is called.
    const QString strVecchio = m_strCategoria;
    const QString strIdCat = m_strIdCat;
    // The category and the articles that keep its name, together: a category gone renames no
    // article to a name no category has.
    dlg.m_fnRinomina = [strVecchio, strIdCat](const DlgCategoria& d) {
        // The category is found by identity, the articles by the old name: ARTICOLI keeps the
        // category's name in a column of its own, beside IDCAT, and that copy has to follow the
        // new name.
        return QStringList{QStringLiteral("UPDATE CATEGOR SET") + QStringLiteral(" NOME = ") + PrepareStrToDb(d.m_strNome, 0) +
                               QStringLiteral(", ABREV = ") + PrepareStrToDb(d.m_strAbrev, 0) +
                               QStringLiteral(" WHERE ID = ") + SqlId(strIdCat),
                           QStringLiteral("UPDATE ARTICOLI SET") + QStringLiteral(" CATEGORIA = ") +
                               PrepareStrToDb(d.m_strNome, 0) + QStringLiteral(" WHERE CATEGORIA = ") +
                               PrepareStrToDb(strVecchio, 0)};
    };
    if (dlg.DoModal() != IDOK) return;
    // Read again from the database because a renamed category may take another place in the order.
    // The reload leaves nothing selected, so the new name is set afterwards and then written to
    // the box.
    CaricaCategorie();
    m_strCategoria = dlg.m_strNome;
    ScriviControlli();
    m_nCategorieModificate = 1;
}

void DlgArticolo::OnBnClickedCancellaCategoria()
{
    UpdateData(TRUE);
    // Three conditions in turn, each of which leaves everything as it was when it fails: the
    // category is free, the user confirms, and the DELETE succeeds.
    if (!CategoriaLibera(QStringLiteral("ARTICOLI"), m_strIdCat, m_strCategoria, QStringLiteral("articolo"),
                         QStringLiteral("articoli")))
        return;
    if (!ChiediConferma(QStringLiteral("Sei sicuro di voler cancellare la categoria?:\n\n %1 ").arg(m_strCategoria)))
        return;
    if (DbExecute(theApp.m_pDB, QStringLiteral("DELETE FROM CATEGOR WHERE ID = ") + SqlId(m_strIdCat)) != 0)
        return;
    m_nCategorieModificate = 1;
    CaricaCategorie();
    // Picks up the other boxes after the reload; the name is cleared after this reading and not
    // before, or the combo's text could bring it back.
    UpdateData(TRUE);
    m_strCategoria.clear();
    // The article no longer points at the category that went.
    m_strIdCat = QStringLiteral("0");
    ScriviControlli();
}

void DlgArticolo::OnSelchangeGruppo()
{
    UpdateData(TRUE);
    if (m_cbGruppo->currentIndex() < 0) return;
    // The name comes from the chosen entry and the identity from GRUPPI, because the article
    // stores both.
    m_strNGruppo = m_cbGruppo->itemText(m_cbGruppo->currentIndex());
    const int n = DbReadFirst(theApp.m_pDB,
                              QStringLiteral("SELECT ID FROM GRUPPI ") + QStringLiteral(" WHERE NOME = ") +
                                  PrepareStrToDb(m_strNGruppo, 0),
                              [&](CDaoRecordset& rs) { m_strIdGruppo = DbField(rs, QStringLiteral("ID"), 2); });
    if (n == 0) AfxMessageBox(QStringLiteral("controlare in nome dell gruppo"));
    ScriviControlli();
}

void DlgArticolo::OnBnClickedCalcola()
{
    DlgCalcolaScM dlg(this);
    if (dlg.DoModal() != IDOK) return;
    // The boxes are read before the new discount is set: read afterwards, the old text of the
    // discount box would overwrite it.
    UpdateData(TRUE);
    m_strScoAcq = FormatMoney(dlg.m_dScontoTotale);
    // Called directly, since the writing done by ScriviControlli does not pass for a change typed
    // by the user and OnCambioBase would not do the work.
    CalcolaPrezzi();
    ScriviControlli();
}

// ---- OK sequence ----

bool DlgArticolo::Controlla()
{
    // The question is asked for a new article alone; a stored one gets just the warning given on
    // leaving the box. Any answer but Yes stops the OK and returns to the supplier's code.
    if (m_strID == QLatin1String("0") && DBEsisteCodiceF() > 0 &&
        AfxMessageBox(QStringLiteral("ATTENZIONE doppione!!!\nArticolo gia presente:\n\n Sei sicuro di volerlo "
                                     "inserire??? "),
                      MB_YESNO) != IDYES) {
        GotoDlgCtrl(GetDlgItem(IDC_CODICEF));
        return false;
    }
    // From here on a failed check shows its message, moves the focus to the box concerned and
    // returns false, so the user meets one problem at a time, in this order.
    if (m_strNome.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire il nome del Articolo"));
        GotoDlgCtrl(GetDlgItem(IDC_NOME));
        return false;
    }
    if (!BarcodeLibero(QStringLiteral("ARTICOLI"), m_strBarcode, QStringLiteral("dall'articolo"))) {
        GotoDlgCtrl(GetDlgItem(IDC_BARCODE));
        return false;
    }
    ScriviControlli();
    if (!IsNumber(m_strIva)) {
        shell::Desktop::instance().messageBox(QStringLiteral("Inserire la percentuale IVA nella forma:\n\n 15.3 "),
                                              QStringLiteral("OK"), MB_OK);
        GotoDlgCtrl(GetDlgItem(IDC_IVA));
        return false;
    }
    if (!IsNumber(m_strPrezzoAcq)) {
        shell::Desktop::instance().messageBox(
            QStringLiteral("Inserire il prezzo di acquisto nella forma:\n\n 5.635 "), QStringLiteral("OK"), MB_OK);
        GotoDlgCtrl(GetDlgItem(IDC_PREZZO_ACQ));
        return false;
    }
    return true;
}

void DlgArticolo::PreparaSalvataggio()
{
    // No supplier shown, none stored: an identity without its name would tie the article to
    // whichever supplier later takes it.
    if (m_strFornitore.isEmpty()) m_strIdFor = QStringLiteral("0");
    // The supplier of the last saved article is the next new article's.
    theApp.WriteProfileString(QStringLiteral("MEMODATA"), QStringLiteral("ArticoloFornitore"), m_strFornitore);
    // Name and identity are stored as a pair because FornitoreRicordato accepts them just when
    // both match one supplier. Saving without a supplier stores an empty name and "0", so the next
    // new article is offered none.
    theApp.WriteProfileString(QStringLiteral("MEMODATA"), QStringLiteral("ArticoloFornitoreCod"), m_strIdFor);
    // A supplier without a web address does not erase the one remembered earlier.
    if (!m_strWebFornitore.isEmpty())
        theApp.WriteProfileString(QStringLiteral("MEMODATA"), QStringLiteral("ArticoloFornitoreWeb"), m_strWebFornitore);
    // Strips the spaces at the start of the name and leaves the others: "  Vite M6 " becomes "Vite
    // M6 ".
    int i = 0;
    while (i < m_strNome.size() && m_strNome.at(i).isSpace())
        ++i;
    m_strNome = m_strNome.mid(i);
}

QString DlgArticolo::DBUltimoID()
{
    const QString strID = DBGetLastCodArticolo();
    // "-1" marks a failed reading: the dialog's identity then stays as it was and the photos are
    // not moved.
    if (strID != QLatin1String("-1")) {
        // The identity is set before SpostaFoto, so that the method finds the article's final
        // identity in place of the "0" of a new one.
        m_strID = strID;
        SpostaFoto();
    }
    return strID;
}

// ---- Keys and help ----

BOOL DlgArticolo::PreTranslateMessage(MSG* pMsg)
{
    // F12 works wherever the focus is in the dialog, like the button it stands for. The message
    // still goes on to the base class afterwards.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_F12)) OnBnClickedCalcola();
    return EditorCatalogo::PreTranslateMessage(pMsg);
}

BOOL DlgArticolo::OnHelpInfo()
{
    QWidget* w = GetFocus();
    // Without a focused control the id is 0, which matches none of the three boxes: no text is
    // chosen and the base class answers, so w is not null where the popup is shown.
    const int id = w ? GetDlgCtrlID(w) : 0;
    const char* testo = nullptr;
    if (id == IDC_CODICEF)
        testo = "Inserire qui il codice del articolo fornito dal fornitore sull Documento di trasporto(DDT) o altro "
                "documento.";
    else if (id == IDC_CATEGORIA)
        testo = "Selezionare la categoria di apartenenza del articolo";
    else if (id == IDC_NOME)
        testo = "Inserire un nome che descriva l’articolo che stai inserendo";
    if (!testo) return EditorCatalogo::OnHelpInfo();
    // The texts are decoded as UTF-8 because one of them holds a typographic apostrophe, which is
    // outside ASCII.
    ShowHelpTextPopup(w, QString::fromUtf8(testo));
    return TRUE;
}
