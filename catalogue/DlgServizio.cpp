/*
 * Edits one row of SERVIZI, together with its category, supplier, photos and documents.
 * OnInitDialog either prepares a new service, blank or copied from a template, or loads the row
 * named by m_strID; an id of "0" then marks a service not yet saved. The string members are the
 * working copy: DoDataExchange ties them to the boxes, DBCaricaServizio fills them and
 * ColonneRecord ties them to the columns for saving. Handlers that change a member first read the
 * boxes with UpdateData(TRUE) and finish with ScriviControlli, so that text typed meanwhile is not
 * lost. At OK, Controlla judges the values, PreparaSalvataggio tidies the name and DBUltimoID
 * takes over the id of a new row.
 */
#include "DlgServizio.h"

#include "ContatoreBarcode.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_EditNum.h"
#include "QS_Func/QS_Label.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "app/Utility.h"
#include "forms/DlgCategoria.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

using enum DlgServizio::Id;

namespace {
// Characters admitted in the price, discount and VAT boxes. Comma and point are both in the set,
// so either can be typed as the decimal sign.
const char* const kCifre = "01234567890,-.2";
}

// Builds the form in two columns, data on the left and photos on the right, then fixes the tab
// order and connects the handlers. No record is read here: that waits for OnInitDialog, when the
// caller has set m_strID or m_strCodice.
DlgServizio::DlgServizio(QWidget* pParent)
    : EditorCatalogo(CartelleFoto::Servizi(), CartelleFoto::kFiltroFotoServizio, pParent)
{
    SetWindowText(QStringLiteral("Servizio"));
    m_strHelpTopic = QStringLiteral("HIDD_DLG_SERVIZIO.htm");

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
    // Returns the common QLineEdit base. The casts to QS_Edit further down hold because both
    // classes created here can be used as a QS_Edit; another class put in here must keep that
    // true.
    auto edit = [&](int r, int c, int id, bool bNum, int span = 1) {
        QLineEdit* e = bNum ? new QS_EditNum : new QS_Edit;
        Place(g, r, c, e, id, QString(), 1, span);
        if (bNum) e->setAlignment(Qt::AlignRight);
        return e;
    };
    etichetta(0, 0, IDC_COD_CAPTION, "Cod:");
    AddControl(g, 0, 1, IDC_COD, CtrlKind::Edit)->setEnabled(false);
    // The code first, as Tab and the opening take the boxes in reading order; the drawn barcode
    // after it.
    etichetta(0, 2, IDC_CODICE_CAPTION, "Codice: ");
    edit(0, 3, IDC_CODICE, false);
    etichetta(1, 0, IDC_BARCODE_CAPTION, "Barcode: ");
    edit(1, 1, IDC_BARCODE, false);
    etichetta(1, 2, IDC_FORNITORE_CAPTION, "Fornitore:");
    m_cbFornitore = Place(g, 1, 3, new QS_ComboBox, IDC_FORNITORE);
    etichetta(2, 0, IDC_NOME_CAPTION, "Nome Servizio: ");
    edit(2, 1, IDC_NOME, false, 3);
    etichetta(3, 0, IDC_CATEGORIA_CAPTION, "Categoria:");
    auto* cat = new QHBoxLayout;
    g->addLayout(cat, 3, 1, 1, 3);
    m_cbCategoria = Place(cat, new QS_ComboBox, IDC_CATEGORIA, QString(), 1);
    Place(cat, new QS_Button, IDC_CATEGORIA_NUOVA, QStringLiteral("&Nuova"));
    Place(cat, new QS_Button, IDC_CATEGORIA_MODIFICA, QStringLiteral("&Mod."));
    Place(cat, new QS_Button, IDC_CATEGORIA_CANCELLA, QStringLiteral("&Canc"));
    etichetta(4, 0, IDC_PREZZO_CAPTION, "Prezzo Vendità(listino): ");
    auto* prezzo = static_cast<QS_Edit*>(edit(4, 1, IDC_PREZZO, true));
    prezzo->SetAllowedChars(kCifre);
    prezzo->SetTipo(TipoNumero::Prezzo);
    etichetta(4, 2, IDC_SCONTO_CAPTION, "Sconto Max %:");
    auto* sconto = static_cast<QS_Edit*>(edit(4, 3, IDC_SCONTO, true));
    sconto->SetAllowedChars(kCifre);
    // Typed or reopened, the discount shows one form: at the cent, as the money boxes.
    sconto->SetDecimali(2);
    sconto->SetTipo(TipoNumero::Percentuale);
    etichetta(5, 0, IDC_COSTO_CAPTION, "Costo: ");
    static_cast<QS_Edit*>(edit(5, 1, IDC_COSTO, true))->SetTipo(TipoNumero::Prezzo);
    etichetta(5, 2, IDC_IVA_CAPTION, "IVA %:");
    auto* iva = static_cast<QS_Edit*>(edit(5, 3, IDC_IVA, true));
    iva->SetAllowedChars(kCifre);
    // A rate shows its own decimals, none when whole ("22", "10,5"), however the box was left.
    iva->SetDecimali(-2);
    iva->SetTipo(TipoNumero::Percentuale);
    etichetta(6, 0, IDC_MISURA_CAPTION, "Unita Misura");
    Place(g, 6, 1, new QS_ComboBox, IDC_MISURA);
    AddControl(g, 6, 3, IDC_VISIBILE, CtrlKind::CheckBox, QStringLiteral("Visibile:"))
        ->setLayoutDirection(Qt::RightToLeft);
    auto* link = new QHBoxLayout;
    g->addLayout(link, 7, 0, 1, 4);
    auto* lbl = Place(link, new QS_Label, IDC_LINK_APRI, QStringLiteral("LINK: "));
    lbl->setFixedWidth(60);
    lbl->setAlignment(Qt::AlignCenter);
    Place(link, new QS_Edit, IDC_LINK, QString(), 1);
    QGridLayout* descr =
        AddGroup(sinistra, IDC_DESCRIZIONE_GRUPPO, QStringLiteral("Descrizione dettagliata:"));
    AddControl(descr, 0, 0, IDC_NOTE, CtrlKind::MultiEdit)->setMinimumHeight(120);
    QGridLayout* doc = AddGroup(sinistra, IDC_DOCUMENTI_GRUPPO, QStringLiteral("Documenti"));
    Place(doc, 0, 0, new QS_Button, IDC_DOCUMENTO_NUOVO, QStringLiteral("&Aggiungi"));
    Place(doc, 0, 1, new QS_Button, IDC_GESTIONE_DOCUMENTI, QStringLiteral("&Gestione"));
    AddControl(doc, 0, 2, IDC_DOCUMENTI_CAPTION, CtrlKind::Static, QStringLiteral("Tot. Documenti "));
    // Kept in a member because AggiornaDocumenti rewrites this label on its own, without a full
    // exchange of the form.
    m_lblDocumenti = Place(doc, 0, 3, new QS_Label, IDC_DOCUMENTI);
    doc->setColumnStretch(3, 1);

    auto* destra = new QVBoxLayout;
    corpo->addLayout(destra, 2);
    QGridLayout* foto = AddGroup(destra, IDC_FOTO_GRUPPO, QStringLiteral("Foto"));
    CreaFoto(foto, 0);
    destra->addStretch();

    QHBoxLayout* piede = NewRow();
    Place(piede, new QS_Button, ID_HELP, QStringLiteral("Aiuto"));
    piede->addStretch();
    Place(piede, new QS_Button, IDOK, QStringLiteral("OK"));
    Place(piede, new QS_Button, IDCANCEL, QStringLiteral("Annulla"));

    // The order is given explicitly since it differs from the order of creation in nested layouts.
    // IDC_COD is left out because it is disabled.
    SetTabOrder({IDC_CODICE,
                 IDC_BARCODE,
                 IDC_FORNITORE,
                 IDC_NOME,
                 IDC_CATEGORIA,
                 IDC_CATEGORIA_NUOVA,
                 IDC_CATEGORIA_MODIFICA,
                 IDC_CATEGORIA_CANCELLA,
                 IDC_PREZZO,
                 IDC_SCONTO,
                 IDC_COSTO,
                 IDC_IVA,
                 IDC_MISURA,
                 IDC_VISIBILE,
                 IDC_LINK,
                 IDC_NOTE,
                 IDC_DOCUMENTO_NUOVO,
                 IDC_GESTIONE_DOCUMENTI,
                 IDC_AGGIUNGI,
                 IDC_AGGIUNGI_FOTO,
                 IDC_GESTIONE_FOTO,
                 IDOK,
                 IDCANCEL,
                 ID_HELP});
    SorvegliaBarcode(IDC_BARCODE);
    MapCommand(IDC_CATEGORIA, CBN_SELCHANGE, [this] { OnSelchangeCategoria(); });
    MapCommand(IDC_FORNITORE, CBN_SELCHANGE, [this] { OnSelchangeFornitore(); });
    MapClicked(IDC_CATEGORIA_NUOVA, [this] { OnBnClickedNuovaCategoria(); });
    MapClicked(IDC_CATEGORIA_MODIFICA, [this] { OnBnClickedModificaCategoria(); });
    MapClicked(IDC_CATEGORIA_CANCELLA, [this] { OnBnClickedCancellaCategoria(); });
    // Documents are added through the same routine as photos, told apart by the argument 1. The
    // total is refreshed afterwards, whether or not something was added.
    MapClicked(IDC_DOCUMENTO_NUOVO, [this] {
        OnBnClickedFotoNew(1);
        AggiornaDocumenti();
    });
    MapClicked(IDC_GESTIONE_DOCUMENTI, [this] { OnBnClickedGestioneDocumenti(); });
    resize(1080, 600);
}

// Each length check directly follows the exchange of its own field, since a DDV check refers to
// the control exchanged last. The category and supplier ids have no box: m_strIDCat and m_strIDFor
// change only through loading and the selection handlers, so code that sets a name here must see
// to its id as well.
void DlgServizio::DoDataExchange(CDataExchange* pDX)
{
    EditorCatalogo::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_COD, m_strID);
    DDX_Text(pDX, IDC_CODICE, m_strCodice);
    DDV_MaxChars(pDX, m_strCodice, kCaratteriCodice);
    DDX_Text(pDX, IDC_NOME, m_strNome);
    DDX_Text(pDX, IDC_PREZZO, m_strPrezzo);
    DDX_Text(pDX, IDC_SCONTO, m_strSconto);
    DDX_Text(pDX, IDC_IVA, m_strIva);
    DDX_Text(pDX, IDC_BARCODE, m_strBarcode);
    DDV_MaxChars(pDX, m_strBarcode, kCaratteriBarcode);
    DDX_CBString(pDX, IDC_MISURA, m_strMisura);
    DDX_CBString(pDX, IDC_CATEGORIA, m_strCategoria);
    DDX_CBString(pDX, IDC_FORNITORE, m_strFornitore);
    DDX_Text(pDX, IDC_NOTE, m_strNote);
    DDX_Text(pDX, IDC_LINK, m_strLink);
    DDX_Check(pDX, IDC_VISIBILE, m_bVisibile);
    DDX_Text(pDX, IDC_COSTO, m_strCosto);
    DDX_Text(pDX, IDC_DOCUMENTI, m_strDocumenti);
}

// Three ways in, told apart by what the caller has set. An empty m_strID with an empty m_strCodice
// opens a blank service; an empty m_strID with m_strCodice filled opens a copy of the service
// whose id is in m_strCodice; a filled m_strID opens that stored service.
BOOL DlgServizio::OnInitDialog()
{
    EditorCatalogo::OnInitDialog();
    ScritturaControlli guard(*this);
    ApriModuloCatalogo({IDC_CATEGORIA_NUOVA, IDC_CATEGORIA_MODIFICA, IDC_CATEGORIA_CANCELLA, IDC_AGGIUNGI,
                        IDC_AGGIUNGI_FOTO, IDC_GESTIONE_FOTO, IDC_DOCUMENTO_NUOVO, IDC_GESTIONE_DOCUMENTI},
                       GetDlgItemAs<QS_Label>(IDC_LINK_APRI));
    // Both lists are filled before the final ScriviControlli, because filling ends by clearing the
    // selection and would wipe a name already shown.
    CaricaFornitori();
    CaricaCategorie();
    auto* misura = GetDlgItemAs<QS_ComboBox>(IDC_MISURA);
    misura->clear();
    misura->addItems({QStringLiteral("ORE"), QStringLiteral("PZ"), QStringLiteral("MQ"), QStringLiteral("MC"),
                      QStringLiteral("ML")});

    if (m_strID.isEmpty()) {
        // A new service gets its barcode before anything else, copies included. A negative result
        // ends the opening here, with no defaults set and no template loaded.
        if (ContatoreBarcode::Estrai(m_strBarcode) < 0) return FALSE;
        // Must be decided before DBCaricaServizio runs, which replaces m_strCodice with the
        // template's own COD.
        const bool bCopia = !m_strCodice.isEmpty();
        if (!bCopia) {
            m_strPrezzo = FormatMoney(0);
            m_strSconto = QStringLiteral("0");
            m_strIva = QString::number(kPrimaAliquotaIva);
            m_strMisura = QStringLiteral("PZ");
            m_bVisibile = 1;
        } else {
            // The code carries the template's identity: its fields, but the barcode drawn for
            // the copy, since the document editors find a service by its barcode.
            const QString strEstratto = m_strBarcode;
            DBCaricaServizio(m_strCodice);
            m_strBarcode = strEstratto;
        }
        // The proposed code is the highest row id plus one, padded to at least three digits: last
        // id 40 gives "041", an empty table "001", last id 1234 gives "1235". It also replaces the
        // code a copy has just loaded from its template.
        const int nUltimo = DBGetLastCodServizio();
        m_strCodice = QString::asprintf("%03u", unsigned(qMax(0, nUltimo) + 1));
        // From here on "0" means not saved yet. Controlla tests for it to look for a duplicate
        // code, and DBUltimoID replaces it once the row exists.
        m_strID = QStringLiteral("0");
        NuovoRecord(bCopia);
    } else if (m_strNome.isEmpty()) {
        // Reached only when the caller left the name empty. A caller that has already filled the
        // members keeps its values, and the row is not read again.
        DBCaricaServizio(m_strID);
    }
    // Only a stored service records the barcode it came with. For a new one the id is already "0",
    // so the freshly drawn barcode is not taken for a loaded one.
    if (m_strID != QLatin1String("0")) m_strBarcodeCaricato = m_strBarcode;
    CaricaFoto();
    AggiornaDocumenti();
    m_lblDocumenti->SetFontSize(15)
        .SetTextColor(RGB(0, 255, 0))
        .SetBkColor(RGB(0, 0, 255))
        .SetFontBold(TRUE);
    // Comes after the record, the defaults and the document total are all in the members, so one
    // pass shows them together.
    ScriviControlli();
    SetWindowText(QStringLiteral("Servizio - ") + m_strTitolo);
    return TRUE;
}

// Member and label are both set. The label is part of DoDataExchange, so if only the label
// changed, the next write of the members to the form would bring the old total back.
void DlgServizio::AggiornaDocumenti()
{
    m_strDocumenti = m_cartelle.TestoDocumenti(m_strID);
    if (m_lblDocumenti) m_lblDocumenti->SetText(m_strDocumenti);
}

// Fills the members from the row with this id and then looks up the names behind its two foreign
// keys. m_strID is left alone, which lets a copy load its template without taking over the
// template's identity. When no row is read, the members keep what they had.
void DlgServizio::DBCaricaServizio(const QString& strID)
{
    // Local copies stay empty unless a row was read, so the lookups below never run on ids left in
    // the members from before.
    QString strIDFor, strIDCat;
    DbReadFirst(theApp.m_pDB,
                QStringLiteral("SELECT COD, NOME, PREZZO, IVA, SCONTO, BARCODE, MISURA, IDCAT, CHECKIVA, NOTE, LINK, "
                               "VISIBILE, COSTO, IDFOR ") +
                    QStringLiteral("FROM SERVIZI ") + QStringLiteral("WHERE ID=") + SqlId(strID),
                [&](CDaoRecordset& rs) {
                    // Ids are asked for with 0 instead of the default 2, as wherever this code
                    // reads an id that goes back into a query or a number.
                    auto f = [&](const char* c, int p = 2) { return DbField(rs, QString::fromLatin1(c), p); };
                    m_strCodice = f("COD");
                    m_strNome = f("NOME");
                    m_strPrezzo = f("PREZZO");
                    m_strIva = f("IVA");
                    m_strSconto = f("SCONTO");
                    m_strBarcode = f("BARCODE");
                    m_strMisura = f("MISURA");
                    m_strIDCat = f("IDCAT", 0);
                    m_strNote = f("NOTE");
                    m_strLink = f("LINK");
                    m_bVisibile = VariantToBool(rs.GetFieldValue(QStringLiteral("VISIBILE"))) ? 1 : 0;
                    m_strCosto = f("COSTO");
                    m_strIDFor = f("IDFOR", 0);
                    strIDFor = m_strIDFor;
                    strIDCat = m_strIDCat;
                });
    if (!strIDFor.isEmpty()) m_strFornitore = theApp.DBGetFornitoreNome(SqlId(strIDFor));
    if (!strIDCat.isEmpty()) m_strCategoria = theApp.DBGetCatServiziNome(SqlId(strIDCat));
}

// Pairs each column with the member that holds its value. The last number is 0 for text columns
// and 1 for numeric ones, ids included. The pointers lead into this dialog, so the list must not
// outlive it. A column added here also needs its read in DBCaricaServizio, or its member would
// reach the save without the stored value.
std::vector<ColonnaRecord> DlgServizio::ColonneRecord()
{
    return {{QStringLiteral("COD"), &m_strCodice, 0},
            {QStringLiteral("NOME"), &m_strNome, 0},
            {QStringLiteral("PREZZO"), &m_strPrezzo, 1},
            {QStringLiteral("IVA"), &m_strIva, 1},
            {QStringLiteral("SCONTO"), &m_strSconto, 1},
            {QStringLiteral("BARCODE"), &m_strBarcode, 0},
            {QStringLiteral("MISURA"), &m_strMisura, 0},
            {QStringLiteral("IDCAT"), &m_strIDCat, 1},
            {QStringLiteral("[NOTE]"), &m_strNote, 0},
            {QStringLiteral("LINK"), &m_strLink, 0},
            {QStringLiteral("VISIBILE"),
             nullptr,
             0,
             [this] { return BoolToStr(m_bVisibile); },
             {},
             [this] { return BoolToStr(m_bVisibile); }},
            {QStringLiteral("COSTO"), &m_strCosto, 1},
            {QStringLiteral("IDFOR"), &m_strIDFor, 1}};
}

// Despite the name this yields the highest ID, not a COD. An empty table or a failed read leaves
// 0, so the caller's plus one still gives a usable number.
int DlgServizio::DBGetLastCodServizio()
{
    int n = 0;
    DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT TOP 1 ID FROM SERVIZI ORDER BY ID DESC"),
                [&](CDaoRecordset& rs) { n = DbField(rs, QStringLiteral("ID"), 0).toInt(); });
    return n;
}

// The row's content is of no interest, hence the empty callback; the answer is the result of
// DbReadFirst. Controlla reads it as negative for a failed query, 0 for a free code and positive
// for a code in use.
int DlgServizio::DBExistCodServizio()
{
    return DbReadFirst(theApp.m_pDB,
                       QStringLiteral("SELECT COD FROM SERVIZI ") + QStringLiteral(" WHERE COD = ") +
                           PrepareStrToDb(m_strCodice, 0),
                       [](CDaoRecordset&) {});
}

// Only the names are kept in the list. The id is looked up by name when a supplier is chosen, in
// OnSelchangeFornitore.
void DlgServizio::CaricaFornitori()
{
    m_cbFornitore->clear();
    QStringList nomi;
    DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT ID, NOME FROM FORNITORI"),
                 [&](CDaoRecordset& rs) { nomi << DbField(rs, QStringLiteral("NOME")); });
    AggiungiOrdinati(m_cbFornitore, nomi);
    // Leaves no supplier selected, so a service without one does not appear to have the first of
    // the list.
    m_cbFornitore->setCurrentIndex(-1);
}

void DlgServizio::CaricaCategorie()
{
    m_cbCategoria->clear();
    QStringList nomi;
    DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT NOME FROM CATSERVIZI"), [&](CDaoRecordset& rs) {
        const QString nome = DbField(rs, QStringLiteral("NOME"));
        ++m_nContaCategorie;
        // A category whose name reads as the text "NULL" is not offered for choice.
        if (nome != QLatin1String("NULL")) nomi << nome;
    });
    AggiungiOrdinati(m_cbCategoria, nomi);
    m_cbCategoria->setCurrentIndex(-1);
}

// ---- Choices ----

void DlgServizio::OnSelchangeCategoria()
{
    // Brings the typed text into the members first. ScriviControlli at the end writes every member
    // back, and without this read it would undo whatever was typed since the last exchange.
    UpdateData(TRUE);
    if (m_cbCategoria->currentIndex() < 0) return;
    // The selected list entry decides, whatever category text the exchange above has read.
    m_strCategoria = m_cbCategoria->itemText(m_cbCategoria->currentIndex());
    QString strAbrev;
    const int n = DbReadFirst(theApp.m_pDB,
                              QStringLiteral("SELECT ID, NOME, ABREV FROM CATSERVIZI ") + QStringLiteral("WHERE NOME = ") +
                                  PrepareStrToDb(m_strCategoria, 0),
                              [&](CDaoRecordset& rs) {
                                  m_strIDCat = DbField(rs, QStringLiteral("ID"), 0);
                                  strAbrev = DbField(rs, QStringLiteral("ABREV"), 2);
                              });
    // A negative result means the query itself failed, which is kept apart from 0, no category of
    // that name. In both cases name and code stay without a prefix.
    if (n < 0) return;
    if (n == 0) {
        AfxMessageBox(QStringLiteral("controlare in nome dell fornitore"));
        return;
    }
    // An id that cannot be used becomes "0", the same value a service gets when its category is
    // deleted.
    if (m_strIDCat == QLatin1String("NULL") || m_strIDCat.isEmpty()) {
        m_strIDCat = QStringLiteral("0");
        AfxMessageBox(QStringLiteral("Controlare la Categoria nel database "));
    }
    // Name and code each take the abbreviation unless they already start with it, as typed.
    m_strNome = ConPrefisso(m_strNome, strAbrev);
    m_strCodice = ConPrefisso(m_strCodice, strAbrev, QString());
    ScriviControlli();
}

void DlgServizio::OnSelchangeFornitore()
{
    UpdateData(TRUE);
    if (m_cbFornitore->currentIndex() < 0) return;
    m_strFornitore = m_cbFornitore->itemText(m_cbFornitore->currentIndex());
    // The id is what gets saved in IDFOR; the name only serves the display. Both are therefore set
    // together here.
    m_strIDFor = theApp.DBGetFornitoreId(m_strFornitore);
    ScriviControlli();
}

void DlgServizio::OnBnClickedNuovaCategoria()
{
    DlgCategoria dlg(this);
    // This number is only for show in the disabled Cod box. The INSERT below does not send it, so
    // the id of the new row comes from the database.
    dlg.m_strID = QString::asprintf("%d", m_nContaCategorie + 1);
    UpdateData(TRUE);
    // Cancel leaves the editor as it was. After OK a failed INSERT also returns, before the list
    // is touched, so the list does not offer a category that was not stored.
    if (dlg.DoModal() != IDOK) return;
    if (DbExecute(theApp.m_pDB, QStringLiteral("INSERT INTO CATSERVIZI ( NOME, ABREV) ") + QStringLiteral("VALUES ( ") +
                                    PrepareStrToDb(dlg.m_strNome, 0) + QStringLiteral(" ,") +
                                    PrepareStrToDb(dlg.m_strAbrev, 0) + QStringLiteral(")")) != 0)
        return;
    ++m_nContaCategorie;
    m_cbCategoria->setCurrentIndex(AggiungiOrdinato(m_cbCategoria, dlg.m_strNome));
    m_strCategoria = dlg.m_strNome;
    ScriviControlli();
    m_nCategorieModificate = 3;
}

// Opens the category dialog on the current category. The UPDATE is not run here: it is handed to
// the dialog through m_fnRinomina, and IDOK is taken to mean that the change is done.
void DlgServizio::OnBnClickedModificaCategoria()
{
    DlgCategoria dlg(this);
    dlg.m_strID = m_strIDCat;
    dlg.m_strNome = m_strCategoria;
    dlg.m_strAbrev = theApp.DBGetCatServiziAbrev(SqlId(m_strIDCat));
    UpdateData(TRUE);
    const QString strIdCat = m_strIDCat;
    // Called later with the dialog itself, so it builds the statement from the name and
    // abbreviation as they are at that moment. The id is captured by value, which ties the UPDATE
    // to the category the dialog was opened for.
    dlg.m_fnRinomina = [strIdCat](const DlgCategoria& d) {
        return QStringList{QStringLiteral("UPDATE CATSERVIZI SET") + QStringLiteral(" NOME = ") +
                           PrepareStrToDb(d.m_strNome, 0) + QStringLiteral(", ABREV = ") + PrepareStrToDb(d.m_strAbrev, 0) +
                           QStringLiteral(" WHERE ID = ") + SqlId(strIdCat)};
    };
    if (dlg.DoModal() != IDOK) return;
    // Read again from the table, since a new name can also change the entry's place in the sorted
    // list. The reload clears the selection, so the name is set and written back afterwards.
    CaricaCategorie();
    m_strCategoria = dlg.m_strNome;
    ScriviControlli();
    m_nCategorieModificate = 1;
}

// Three gates come before anything changes on screen: the category must be free according to
// CategoriaLibera, the user must confirm, and the DELETE must succeed. Stopping at one of them
// leaves list, name and id as they were.
void DlgServizio::OnBnClickedCancellaCategoria()
{
    UpdateData(TRUE);
    if (!CategoriaLibera(QStringLiteral("SERVIZI"), m_strIDCat, m_strCategoria, QStringLiteral("servizio"),
                         QStringLiteral("servizi")))
        return;
    if (!ChiediConferma(QStringLiteral("Sei sicuro di voler cancellare la categoria?:\n\n %1 ").arg(m_strCategoria)))
        return;
    if (DbExecute(theApp.m_pDB, QStringLiteral("DELETE FROM CATSERVIZI WHERE ID = ") + SqlId(m_strIDCat)) != 0) return;
    m_nCategorieModificate = 1;
    CaricaCategorie();
    m_strCategoria.clear();
    // The service no longer points at the category that went.
    m_strIDCat = QStringLiteral("0");
    ScriviControlli();
}

void DlgServizio::OnBnClickedGestioneDocumenti()
{
    // The total is read again on return, because documents may have changed while they were being
    // managed.
    m_cartelle.GestioneDocumenti(m_strID);
    AggiornaDocumenti();
}

// ---- OK sequence ----

bool DlgServizio::Controlla()
{
    // Each refusal puts the focus on the box concerned and returns false at once, so the user
    // meets one problem at a time. A name made only of blanks counts as missing.
    if (m_strNome.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire il nome del Servizio"));
        GotoDlgCtrl(GetDlgItem(IDC_NOME));
        return false;
    }
    if (!BarcodeLibero(QStringLiteral("SERVIZI"), m_strBarcode, QStringLiteral("dal servizio"))) {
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
    if (!IsNumber(m_strPrezzo)) {
        shell::Desktop::instance().messageBox(QStringLiteral("Inserire il prezzo servizio nella forma:\n\n 5.635 "),
                                              QStringLiteral("OK"), MB_OK);
        GotoDlgCtrl(GetDlgItem(IDC_PREZZO));
        return false;
    }
    // The duplicate check is for new services only. A stored service would find its own row under
    // its own code and could never be saved again.
    if (m_strID == QLatin1String("0") || m_strID.isEmpty()) {
        const int n = DBExistCodServizio();
        // If the query fails, it is unknown whether the code is free, so the save is refused
        // rather than risking a duplicate.
        if (n < 0) return false;
        if (n > 0) {
            AfxMessageBox(QStringLiteral("ATTENZIONE doppione!!!\nCodice Servizio gia presente:\n\n"));
            GotoDlgCtrl(GetDlgItem(IDC_CODICE));
            return false;
        }
    }
    return true;
}

// Drops leading white space only: "  Taglio " has two blanks in front, so i stops at 2 and "Taglio
// " remains. The size test ends the loop on a name of nothing but blanks, which becomes empty.
void DlgServizio::PreparaSalvataggio()
{
    int i = 0;
    while (i < m_strNome.size() && m_strNome.at(i).isSpace())
        ++i;
    m_strNome = m_strNome.mid(i);
}

QString DlgServizio::DBUltimoID()
{
    const QString strID = UltimoIDInTabella(QStringLiteral("Servizio"));
    // "-1" means the new id could not be found. m_strID then keeps its value, photos and document
    // total are left alone, and the caller gets the "-1" to act on.
    if (strID != QLatin1String("-1")) {
        // The id has to be in place before the two calls that follow: AggiornaDocumenti asks for
        // the documents of m_strID and would otherwise still count those of "0".
        m_strID = strID;
        SpostaFoto();
        AggiornaDocumenti();
    }
    return strID;
}
