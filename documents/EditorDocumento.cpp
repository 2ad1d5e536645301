/*
 * Runs the editing window that several kinds of document share: a header with client, site, number
 * and totals above a grid of article and service lines. The options in m_v are set at construction
 * and decide texts, columns, guards and which outside windows can be opened. The grid is the
 * working copy of the lines. A cell edit begins in OnListEditBegin, which keeps the old value, and
 * ends in OnListEditEnd, which checks it, looks up the item and recalculates. SommaRigheImpl
 * rebuilds the shared rate table, so it must run before the totals are read from it. Removed
 * stored lines wait in m_aRigheEliminate for the save.
 */
#include "EditorDocumento.h"

#include "QS_Func/GetColorByIndex.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_EditNum.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Stampa.h"
#include "app/ContiMagazzino.h"
#include "app/ConteggiDocumento.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/Utility.h"
#include "app/NumberText.h"
#include "app/NumeroCasella.h"
#include "app/RegoleFatturazione.h"
#include "forms/DlgModifica.h"
#include "platform/shell/Citazione.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/Casella.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateTime>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Qt leaves the roles from Qt::UserRole upwards to the application. The command entries of the
// client list (new client, choose client) carry no value under this role, which is how
// IndiceCliente tells them from real clients.
constexpr int kRuoloId = Qt::UserRole + 0x60; // identity of a client list item

// First entry of the supplier and category lists. It is an ordinary text to the list, so
// OnListEditBegin must turn it into an empty filter before building a query; otherwise the query
// would look for a supplier with this name.
const QString kNoFiltro = QStringLiteral("*** NO FILTRO ***");

// Row mark of a line whose rate the full rate table refused: the rate column always shows a
// number, so the line keeps the mark until a rate is committed again.
constexpr quintptr kSenzaAliquota = 1;
// The rates a document's VAT table holds.
constexpr int kMaxAliquote = 5;

// The two-decimal text form in which amounts go into the cells. Later sums read these texts back,
// so they add figures already at the cent.
QString Cent(double x)
{
    return FormatPlain(x, 2);
}

// Used where a figure is compared rather than shown, so that the comparison agrees with what the
// clerk sees: 10.004 counts as 10.00.
double ArrotondaCent(double x)
{
    return RoundDouble(x, 2);
}

} // namespace

// These captions work as commands: the handlers recognise a choice by comparing its text with the
// same string that was put in the list. A variant that changes one must do so before the editor is
// built, because the constructor copies them.
void VarianteDocumento::VociSpeciali()
{
    strSelArticolo = QStringLiteral(" ***** Seleziona Articolo *****");
    strSelServizio = QStringLiteral(" ***** Seleziona Servizio *****");
    strNuovoCantiere = QStringLiteral(" ***** Nuovo Cantiere *****");
    strNuovoCliente = QStringLiteral(" ***** Nuovo Cliente *****");
}

// The parameter is moved into m_v, so the body has to read m_v and not the emptied parameter.
EditorDocumento::EditorDocumento(VarianteDocumento variante, QWidget* pParent)
    : EditorBase(pParent), m_v(std::move(variante))
{
    m_strHelpTopic = m_v.strHelp;
    m_strSelArticolo = m_v.strSelArticolo;
    m_strSelServizio = m_v.strSelServizio;
    m_strNuovoCantiere = m_v.strNuovoCantiere;
    m_strNuovoCliente = m_v.strNuovoCliente;
    // The number of slots is fixed here and caps how many stored lines can be removed between two
    // saves. A slot is free while its nIDRiga is negative; OnBnClickedEliminaRiga fills them from
    // the front.
    m_aRigheEliminate.resize(size_t(m_v.nRigheEliminate));
    m_bInvioPremeOk = !m_v.bTastiEstesi;

    // The routes are registered whatever the variant; the options are tested when the event
    // arrives. A variant that leaves out a control simply gets no events from it.
    MapMessage(WM_QS_LISTEDITBEGIN, [this](WPARAM w, LPARAM l) { return OnListEditBegin(w, l); });
    MapMessage(WM_QS_LISTEDITEND, [this](WPARAM w, LPARAM l) { return OnListEditEnd(w, l); });
    MapCommand(IDC_DOC_CLIENTE, CBN_SELCHANGE, [this] { OnCbnSelchangeCliente(); });
    MapCommand(IDC_DOC_CANTIERE, CBN_SELCHANGE, [this] { OnCbnSelchangeCantiere(); });
    MapCommand(IDC_DOC_TIPO, CBN_SELCHANGE, [this] { OnCbnSelchangeTipo(); });
    MapCommand(IDC_DOC_FORNITORE, CBN_SELCHANGE, [this] { OnCbnSelchangeFornitore(); });
    MapCommand(IDC_DOC_CATEGORIA, CBN_SELCHANGE, [this] { OnCbnSelchangeCategoria(); });
    MapCommand(IDC_DOC_NUMERO, EN_SETFOCUS, [this] { OnNumeroFocus(); });
    MapNotify(IDC_DOC_UTILE, NM_QS_LABELCLICK, [this](NMHDR*, LRESULT*) { OnStnClickedUtile(); });
    MapClicked(IDC_DOC_SU, [this] { OnBnClickedSu(); });
    MapClicked(IDC_DOC_ELIMINA_RIGA, [this] { OnBnClickedEliminaRiga(); });
    MapClicked(IDC_DOC_GIU, [this] { OnBnClickedGiu(); });
    MapClicked(IDC_DOC_MODIFICA, [this] { OnBnClickedModificaRiga(); });
    MapClicked(IDC_DOC_MODIFICA_DESCR, [this] { OnBnClickedModificaDescrizione(); });
    MapNotify(IDC_DOC_GRIGLIA, NM_DBLCLK, [this](NMHDR*, LRESULT* pResult) {
        if (m_v.bDoppioClick) OnBnClickedModificaRiga();
        *pResult = 0;
    });
    // The value 1 of nClickDestro opens the description of the current line; with other values a
    // right click does nothing here.
    MapNotify(IDC_DOC_GRIGLIA, NM_RCLICK, [this](NMHDR*, LRESULT* pResult) {
        if (m_v.nClickDestro == 1) OnBnClickedModificaDescrizione();
        *pResult = 0;
    });
    MapClicked(IDC_DOC_STAMPA, [this] { OnBnClickedStampa(); });
    MapClicked(IDC_DOC_ANTEPRIMA, [this] { OnBnClickedAnteprima(); });
    MapClicked(IDC_DOC_EMAIL, [this] { OnBnClickedEmail(); });
}

EditorDocumento::~EditorDocumento() = default;

// Answers a column name in three steps: the identity, then the header members listed by
// CampiTestata, then the base editor. A name handled in an earlier step never reaches the later
// ones.
QString EditorDocumento::Campo(const QString& strColonna)
{
    // A saved document holds its identity in m_strIDCarica; a new one only in m_strID.
    if (strColonna == QLatin1String("ID")) return m_strIDCarica.isEmpty() ? m_strID : m_strIDCarica;
    if (std::optional<QString> testo = TestoCampo(CampiTestata(), strColonna)) return *testo;
    return EditorBase::Campo(strColonna);
}

// Pairs each column with the address of its member, so a reader gets the member's value at the
// moment of reading. The result must not outlive the editor, and typed text counts only after
// UpdateData(TRUE) has moved it into the members.
std::vector<ColonnaRecord> EditorDocumento::CampiTestata()
{
    // The client's and the site's names are listed with the document but kept with them.
    return {{QStringLiteral("CLIENTE"), &m_strCliente}, {QStringLiteral("CANTIERE"), &m_strCantiere},
            {QStringLiteral("COD"), &m_strCodice},      {QStringLiteral("IMPONIBILE"), &m_strImponibile},
            {QStringLiteral("SCONTOU"), &m_strScontoU}, {QStringLiteral("IVA"), &m_strIva},
            {QStringLiteral("TOTALE"), &m_strTotale},   {QStringLiteral("NOTE"), &m_strNote},
            {QStringLiteral("IDCL"), &m_strIDCliente},  {QStringLiteral("IDCANT"), &m_strIDCantiere},
            {QStringLiteral("SPESE"), &m_strSpese},     {QStringLiteral("IVASUP"), &m_strIvaSup}};
}

// The print engine is made at the first request and kept for later ones. The editor owns it;
// callers get a reference and must not delete it. The cast picks the MessageTarget side of this
// window as the engine's parent.
QS_Stampa& EditorDocumento::Motore()
{
    if (!m_pStampa) {
        m_pStampa = std::make_unique<QS_Stampa>();
        m_pStampa->SetParentWindow(static_cast<MessageTarget*>(this));
    }
    return *m_pStampa;
}

// ---- Building the window -----------------------------------------------------------------------

QS_ListCtrl* EditorDocumento::CreaGriglia(QGridLayout* g, int r, int c, int rowSpan, int colSpan)
{
    // The rest of the class uses m_pGriglia without testing it, so the grid has to be created
    // before the columns are set up or a line is read.
    m_pGriglia = Place(g, r, c, new QS_ListCtrl, IDC_DOC_GRIGLIA, QString(), rowSpan, colSpan);
    m_pGriglia->setMinimumHeight(260);
    // The lines take the window's spare height.
    RootLayout()->setStretchFactor(g, 1);
    return m_pGriglia;
}

// The three lists are created empty here. RiempiDopoApertura fills them later, so that reading
// suppliers and categories does not hold up the opening of the window.
void EditorDocumento::CreaFiltri(QGridLayout* g, int r, int c, int rowSpan, int colSpan)
{
    QGridLayout* f = AddGroup(g, r, c, IDC_DOC_FILTRI, QStringLiteral("Filtri"), rowSpan, colSpan);
    AddControl(f, 0, 0, IDC_DOC_LBL_TIPO, CtrlKind::Static, QStringLiteral("Tipo:"));
    Place(f, 0, 1, new QS_ComboBox, IDC_DOC_TIPO);
    AddControl(f, 1, 0, IDC_DOC_LBL_FORNITORE, CtrlKind::Static, QStringLiteral("Fornitore:"));
    Place(f, 1, 1, new QS_ComboBox, IDC_DOC_FORNITORE);
    AddControl(f, 2, 0, IDC_DOC_LBL_CATEGORIA, CtrlKind::Static, QStringLiteral("Categoria:"));
    Place(f, 2, 1, new QS_ComboBox, IDC_DOC_CATEGORIA);
    f->setColumnStretch(1, 1);
}

// Takes two rows of the layout, r for the client and r + 1 for the site. An idPicker of 0 leaves
// out the "..." button beside the client list.
void EditorDocumento::CreaClienteCantiere(QGridLayout* g, int r, int idPicker, int nLargCantiere)
{
    AddControl(g, r, 0, IDC_DOC_LBL_CLIENTE, CtrlKind::Static, QStringLiteral("Cliente:"));
    auto* riga = new QHBoxLayout;
    g->addLayout(riga, r, 1, 1, 3);
    m_cbCliente = Place(riga, new QS_ComboBox, IDC_DOC_CLIENTE, QString(), 1);
    if (idPicker) Place(riga, new QS_Button, idPicker, QStringLiteral("..."))->setFixedWidth(32);
    AddControl(g, r + 1, 0, IDC_DOC_LBL_CANTIERE, CtrlKind::Static, QStringLiteral("Cantiere:"));
    m_cbCantiere = Place(g, r + 1, 1, new QS_ComboBox, IDC_DOC_CANTIERE, QString(), 1, 3);
    // The second column holds the site's ID. CaricaCantieri writes it and OnCbnSelchangeCantiere
    // reads it back, so two sites with the same name stay distinct. Dropping the column would lose
    // the link from the chosen entry to its record.
    m_cbCantiere->SetColumnCount(2);
    m_cbCantiere->SetColumnWidth(0, nLargCantiere);
    m_cbCantiere->SetColumnWidth(1, 30);
}

void EditorDocumento::CreaBarraBottoni(QBoxLayout* riga, std::initializer_list<std::pair<int, int>> bottoni)
{
    for (const auto& [id, icona] : bottoni) {
        auto* b = Place(riga, new QS_Button, id);
        b->setFixedSize(48, 48);
        b->setFocusPolicy(Qt::TabFocus); // a click leaves a cell being typed to the command
        ImpostaBottone(b, 0, icona);
    }
}

// An idEtichetta of 0 leaves out the caption, but the box still goes into column c + 1, so boxes
// with and without a caption stay aligned.
QWidget* EditorDocumento::CreaImporto(QGridLayout* g, int r, int c, int id, int idEtichetta,
                                      const QString& etichetta, bool bSolaLettura)
{
    if (idEtichetta)
        static_cast<QLabel*>(AddControl(g, r, c, idEtichetta, CtrlKind::Static, etichetta))
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* e = Place(g, r, c + 1, new QS_EditNum, id);
    e->setAlignment(Qt::AlignRight);
    // A read-only box returns before it gets a number kind, because the kind governs how typed
    // figures are shown and nothing is typed here.
    if (bSolaLettura) {
        e->SetReadOnly(TRUE);
        return e;
    }
    // An amount typed is shown at the cent, by its kind.
    e->SetTipo(TipoNumero::Importo);
    return e;
}

QWidget* EditorDocumento::CreaAliquota(QGridLayout* g, int r, int c, int id, int idEtichetta, const QString& etichetta)
{
    if (idEtichetta)
        static_cast<QLabel*>(AddControl(g, r, c, idEtichetta, CtrlKind::Static, etichetta))
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* e = Place(g, r, c + 1, new QS_EditNum, id);
    e->setAlignment(Qt::AlignRight);
    // A rate keeps the decimals typed.
    e->SetTipo(TipoNumero::Percentuale);
    return e;
}

QWidget* EditorDocumento::CreaIvaUlteriore(QGridLayout* g, int r, int c, int idEtichetta)
{
    // The window proposes the rate at the cent: what the clerk types is shown in the same form.
    auto* e = static_cast<QS_EditNum*>(
        CreaAliquota(g, r, c, IDC_DOC_IVASUP, idEtichetta, QStringLiteral("IVA Ulteriore % :")));
    e->SetDecimali(2);
    return e;
}

// Variants that show no profit do not call this, which is why ImpostaUtile and MostraUtile test
// m_lblUtile before using it.
QS_Label* EditorDocumento::CreaUtile(QGridLayout* g, int r, int c, int colSpan)
{
    m_lblUtile = Place(g, r, c, new QS_Label, IDC_DOC_UTILE, QStringLiteral("Utile"), 1, colSpan);
    m_lblUtile->setAlignment(Qt::AlignCenter);
    return m_lblUtile;
}

// Recalculates while the clerk types in the box. The recalculation may itself write boxes, and
// each write raises the same change event; the InScrittura test stops that loop. IsInitialized
// keeps out the events raised while the window is still being built. The members are read first
// because the totals are worked out from them.
void EditorDocumento::MappaRicalcolo(int id)
{
    MapCommand(UINT(id), EN_CHANGE, [this] {
        if (IsInitialized() && !InScrittura()) {
            UpdateData(TRUE);
            Ricalcola();
        }
    });
}

// Brings the members up to date as soon as the control is clicked, so that code which reads them
// later does not see the state before the click.
void EditorDocumento::MappaClick(int id)
{
    MapClicked(UINT(id), [this] { UpdateData(TRUE); });
}

// ---- Set-up ------------------------------------------------------------------------------------

void EditorDocumento::ImpostaGriglia()
{
    QS_ListCtrl* l = m_pGriglia;
    // Several rows can be selected only where the variant deletes the selection.
    // OnBnClickedEliminaRiga tests the same option, so the two must stay in step: with single
    // selection it works on the current row instead.
    l->ModifyStyle(0, m_v.bEliminaSelezionate ? LVS_EDITLABELS : LVS_EDITLABELS | LVS_SINGLESEL);
    // A column's position in m_v.colonne becomes its index in the grid, and the COL_ constants are
    // used as those indexes. A variant must therefore list its columns in the order of the
    // constants.
    for (size_t i = 0; i < m_v.colonne.size(); ++i) {
        const ColonnaGriglia& c = m_v.colonne[i];
        l->InsertColumn(int(i), QString::fromUtf8(c.strTitolo), c.nAllinea, c.nLarghezza, -1);
    }
    l->SetGridLines(TRUE);
    for (size_t i = 0; i < m_v.colonne.size(); ++i) {
        const ColonnaGriglia& c = m_v.colonne[i];
        if (c.nFormato) l->SetColumnFormat(int(i), c.nFormato);
        if (c.bSolaLettura) l->SetColumnReadOnly(int(i), true);
        if (c.tipo != TipoColonna::Testo) l->SetColumnTipo(int(i), c.tipo);
    }
    // A barcode, a code and a name are found by their beginning, as in every list.
    // A filled line's code, barcode or name typed over chooses its entry again.
    for (int c : {COL_BARCODE, COL_CODICE, COL_NOME}) {
        l->SetColumnCombo(c, true);
        l->SetColumnComboNomi(c, true);
        l->SetColumnRiscriviPiena(c, true);
    }
    // Decides whether a name already filled in can be edited. The COL_NOME case of OnListEditEnd
    // follows the same option: where it is off, a text there is treated as a choice from the list.
    if (m_v.bNomeModificabile) l->SetColumnEditWhenFilled(COL_NOME, true);
    // A new line is typed from its code (from its name where the code is not typed); a scanner
    // reads barcode after barcode.
    l->SetColumnInizioRiga(COL_CODICE);
    l->SetColumnInizioRigaAnche(COL_BARCODE, true);
}

// The label starts with the word and not the figure, so the profit is not on view when the window
// opens. SetLink makes the text clickable, and the click reaches OnStnClickedUtile.
void EditorDocumento::ImpostaUtile()
{
    if (!m_lblUtile) return;
    m_lblUtile->SetText(QStringLiteral("Utile"))
        .SetFontSize(15)
        .SetTextColor(RGB(255, 0, 0))
        .SetBkColor(RGB(0, 0, 255))
        .SetFontBold(TRUE)
        .SetLink(0, TRUE);
    m_lblUtile->setCursor(Qt::PointingHandCursor);
}

bool EditorDocumento::CaricaClienti()
{
    m_cbCliente->clear();
    // Both command entries depend on strSelCliente: a variant without that caption gets neither,
    // even if it has a caption for a new client. OnCbnSelchangeCliente makes the same test before
    // treating a text as a command.
    for (const QString& s : {m_strNuovoCliente, m_v.strSelCliente})
        if (!s.isEmpty() && !m_v.strSelCliente.isEmpty()) m_cbCliente->addItem(s);
    QStringList nomi, ids;
    const int n = DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT ID, NOME FROM CLIENTI"), [&](CDaoRecordset& rs) {
        const QString nome = DbField(rs, QStringLiteral("NOME"));
        // Skips the row before either list grows, so that nomi and ids stay parallel: the same
        // index must give a name and its own identity.
        if (nome == QLatin1String("NULL")) return;
        nomi << nome;
        ids << DbField(rs, QStringLiteral("ID"));
    });
    // The names go in sorted, so each ends up at a position unlike its place in nomi. posti[k] is
    // the list position of nomi[k]: with names Rossi, Bianchi and IDs 7, 9, the ID 7 is put on
    // whichever row Rossi took.
    const std::vector<int> posti = AggiungiOrdinati(m_cbCliente, nomi);
    for (size_t k = 0; k < posti.size(); ++k)
        m_cbCliente->setItemData(posti[k], ids.at(int(k)), kRuoloId);
    m_cbCliente->setCurrentIndex(-1);
    // A negative count means the database read failed and gives false. A table without clients
    // gives 0 and counts as success.
    return n >= 0;
}

// Proposes the number that follows the last document. Last means the highest ID, not the highest
// number: if the newest row was given number 12 by hand, the proposal continues from 12 even if an
// older row has 40. On an annual basis only the rows dated in nAnno are considered, so numbering
// starts again each year.
bool EditorDocumento::ProponiNumero(int nAnno)
{
    const PropostaNumero& p = m_v.proposta;
    const bool bAnnuale = p.nBase == PropostaNumero::Annuale;
    // An annual series needs a year to filter on; 0 or less stands for the current one.
    if (bAnnuale && nAnno <= 0) nAnno = COleDateTime::GetCurrentTime().GetYear();
    const QString colonna = bAnnuale ? p.strColonna : QStringLiteral("ID");
    QString sql = QStringLiteral("SELECT TOP 1 ") + colonna + QStringLiteral(" FROM ") + m_v.strTabella + QStringLiteral(" ");
    if (bAnnuale) sql += QStringLiteral(" WHERE YEAR([DATA])=") + QString::number(nAnno);
    sql += QStringLiteral(" ORDER BY ID DESC");
    QString cod;
    const int n = DbReadFirst(theApp.m_pDB, sql, [&](CDaoRecordset& rs) { cod = DbField(rs, colonna); });
    // A failed read leaves the number and the remembered proposal as they were. No row found is
    // not a failure: n > 0 is then false and ProssimoNumero is told that there is no previous
    // document.
    if (n < 0) return false;
    m_strCodice = ProssimoNumero(n > 0, cod, p.strPrimo, p.szFormato);
    // The proposal is kept apart from m_strCodice, which follows what is typed, so the two can
    // still be compared later. The year beside it is 0 when the series is not annual.
    m_strCodiceProposto = m_strCodice;
    // A press into the number selects it: a number typed replaces the one proposed.
    SegnaProposto(GetDlgItem(IDC_DOC_NUMERO), m_strCodice);
    m_nAnnoProposto = bAnnuale ? nAnno : 0;
    return true;
}

// Runs the lookup when the editor was given a client by name or by numeric ID; with neither there
// is nothing to look for and no message should appear. If both are given, the ID decides.
void EditorDocumento::CercaClientePreimpostato()
{
    if (m_strCliente.isEmpty() && !IsDigits(m_strIDCliente)) return;
    DBGetDatiCliente(m_strIDCliente);
}

void EditorDocumento::ConcludiApertura()
{
    QFont f(QStringLiteral("System"));
    f.setPointSize(10);
    m_pGriglia->setFont(f);
    m_pGriglia->SelectItem(0, FALSE);
    // Sorting acts on the rows present in the grid, so the lines have to be loaded before this
    // method is called.
    m_pGriglia->SortItems(m_v.nColOrdina, TRUE);
    ImpostaCornice();
    InitToolTips();
    SetWindowText(m_v.strDidascalia + m_strTitolo);
}

void EditorDocumento::InitToolTips() {}

// Fills the lists that the variant leaves until after the opening. The guard marks the whole
// filling as the program's own writing, so that handlers which test InScrittura do not take it for
// the clerk's input.
void EditorDocumento::RiempiDopoApertura()
{
    if (!m_v.bFiltriAlTimer) return;
    ScritturaControlli guard(*this);
    // Returns false when the read failed, though the names read up to then are still added.
    auto riempi = [](QComboBox* cb, const QString& sql) {
        cb->clear();
        cb->addItem(kNoFiltro);
        QStringList nomi;
        const bool ok =
            DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) { nomi << DbField(rs, QStringLiteral("NOME")); }) >= 0;
        AggiungiOrdinati(cb, nomi);
        return ok;
    };
    // A failed read ends the method, so the lists after it stay unfilled: if the categories cannot
    // be read, the suppliers, sites and kinds are not loaded either.
    if (!riempi(GetDlgItemAs<QComboBox>(IDC_DOC_CATEGORIA), QStringLiteral("SELECT NOME FROM CATEGOR"))) return;
    if (!riempi(GetDlgItemAs<QComboBox>(IDC_DOC_FORNITORE), QStringLiteral("SELECT NOME FROM FORNITORI"))) return;
    if (m_v.bCantieriAlTimer) CaricaCantieri();
    auto* tipo = GetDlgItemAs<QS_ComboBox>(IDC_DOC_TIPO);
    tipo->clear();
    tipo->addItem(QStringLiteral("Articoli"));
    tipo->addItem(QStringLiteral("Servizi"));
    if (m_v.bTipoColorato) {
        tipo->SetItemBold(0, TRUE);
        tipo->SetItemTextColor(0, GetColorByIndex(COLOR_ARTICOLO));
        tipo->SetItemBold(1, TRUE);
        tipo->SetItemTextColor(1, GetColorByIndex(COLOR_SERVIZIO));
    }
    tipo->setCurrentIndex(0);
    UpdateData(FALSE);
    // Has to follow UpdateData(FALSE), which writes the raw text of the member into the box and
    // would undo the formatting.
    if (m_v.bRiformattaSconto)
        if (auto* e = GetDlgItemAs<QS_Edit>(IDC_DOC_SCONTOU)) e->FormatNumberText();
}

// ---- Keys --------------------------------------------------------------------------------------

BOOL EditorDocumento::PreTranslateMessage(MSG* pMsg)
{
    // These keys are caught before the focused control sees them, and TRUE ends their handling.
    // Without it, Ctrl with an arrow would also move the selection in the grid while the line is
    // being moved.
    if (m_v.bTastiEstesi) {
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        if (pMsg->message == WM_KEYDOWN && ctrl && pMsg->wParam == WPARAM(VK_UP)) {
            OnBnClickedSu();
            return TRUE;
        }
        if (pMsg->message == WM_KEYDOWN && ctrl && pMsg->wParam == WPARAM(VK_DOWN)) {
            OnBnClickedGiu();
            return TRUE;
        }
        // Print Screen is taken on its release because Windows sends no key-down message for it.
        // The cell being typed is concluded first; if that does not succeed, nothing is printed
        // and the key is still consumed.
        if (pMsg->message == WM_KEYUP && pMsg->wParam == WPARAM(VK_SNAPSHOT)) {
            // Desktops often keep Print Screen for their own screenshot; the keys act when it arrives.
            if (!ConcludiCelle()) return TRUE;
            // The combination of both keys must be tested first, since either single test below
            // would also accept it.
            if (ctrl && shift) {
                // Names the printer for this one call. It is cleared straight afterwards so that
                // the next print started from the button is not sent to the default printer
                // without asking.
                m_strStampanteTasto = QStringLiteral("default");
                OnBnClickedStampa();
                m_strStampanteTasto.clear();
            } else if (ctrl) {
                OnBnClickedEmail();
            } else if (shift) {
                OnBnClickedStampa();
            } else {
                OnBnClickedAnteprima();
            }
            return TRUE;
        }
    }
    return EditorBase::PreTranslateMessage(pMsg);
}

// ---- OK ----------------------------------------------------------------------------------------

int EditorDocumento::RigaSenzaAliquota() const
{
    // Finds the first row that has a numeric amount but no usable rate, and gives its index or -1.
    // A rate is unusable when the cell is no number or the row carries the kSenzaAliquota mark.
    // SommaRigheImpl leaves out rows by the same two tests, so a line missing from the totals is
    // also one that stops the save.
    for (int r = 0; r < m_pGriglia->GetItemCount(); ++r) {
        // A new row that is no line (the entry row) is not saved, so it needs no rate.
        if (m_pGriglia->GetItemText(r, COL_ID).trimmed().isEmpty() && !RigaDaSalvare(r)) continue;
        const QString imp = m_pGriglia->GetItemText(r, COL_IMPORTO);
        if (!imp.isEmpty() && IsNumber(imp) &&
            (m_pGriglia->GetItemUserData(r) == kSenzaAliquota || !IsNumber(m_pGriglia->GetItemText(r, COL_IVA))))
            return r;
    }
    return -1;
}

// False stops the save. The opening error comes first: with lines missing from the grid, a check
// of the rows would mean nothing and a save would replace the full document with a partial one.
bool EditorDocumento::Controlla()
{
    if (m_bErroreApertura) {
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n Il documento non è stato aperto per intero a causa di un "
                                     "errore del database: non viene salvato per non sovrascriverlo."));
        return false;
    }
    const int r = RigaSenzaAliquota();
    if (r >= 0) {
        // Rows count from 0 in the grid and from 1 for the clerk, hence r + 1.
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n La riga %1 (%2) non ha l'aliquota IVA: inserirla prima di salvare.")
                          .arg(r + 1)
                          .arg(TestoCitato(m_pGriglia->GetItemText(r, COL_NOME))));
        m_pGriglia->setFocus();
        return false;
    }
    return true;
}

// Passes on the result of SalvaDocumento, in which 0 means stored; SalvaERicarica relies on the
// same convention.
int EditorDocumento::SalvaRecord()
{
    return SalvaDocumento();
}

// ---- Client and site ---------------------------------------------------------------------------

int EditorDocumento::IndiceCliente(const QString& strID) const
{
    // The command entries have no identity, so their data reads as an empty text. Without this
    // test an empty ID would match the first of them and select a command as if it were a client.
    if (strID.isEmpty()) return -1;
    for (int i = 0; i < m_cbCliente->count(); ++i)
        if (m_cbCliente->itemData(i, kRuoloId).toString() == strID) return i;
    return -1;
}

// A client not yet in the list, such as one just created, is inserted at its sorted place together
// with its ID. The selection is made under the guard because it is the program's choice, not the
// clerk's.
void EditorDocumento::ScegliClienteInLista(const QString& strNome, const QString& strID)
{
    int i = IndiceCliente(strID);
    if (i < 0) {
        i = AggiungiOrdinato(m_cbCliente, strNome);
        m_cbCliente->setItemData(i, strID, kRuoloId);
    }
    ScritturaControlli guard(*this);
    m_cbCliente->setCurrentIndex(i);
}

// Reading takes just the name; the identity is set by the selection handlers. Writing looks for
// the identity first: with two clients named Rossi, IDs 4 and 9, an m_strIDCliente of 9 selects
// the second. If the entry's text differs from the member, the search goes by name.
void EditorDocumento::DDX_Cliente(CDataExchange* pDX)
{
    if (pDX->m_bSaveAndValidate) {
        m_strCliente = m_cbCliente->currentText();
        return;
    }
    const int i = IndiceCliente(m_strIDCliente);
    if (i >= 0 && m_cbCliente->itemText(i) == m_strCliente)
        m_cbCliente->setCurrentIndex(i);
    else
        DDX_CBString(pDX, IDC_DOC_CLIENTE, m_strCliente);
}

void EditorDocumento::DDX_Cantiere(CDataExchange* pDX)
{
    if (pDX->m_bSaveAndValidate) {
        // Until the site list is built (just after opening) the preset site stays.
        if (m_cbCantiere->count() > 0) m_strCantiere = m_cbCantiere->currentText();
        return;
    }
    // The ID is compared together with the name, so the right one of two sites with the same name
    // is selected. A site without an ID falls through to the search by name below.
    for (int i = 0; i < m_cbCantiere->count(); ++i)
        if (!m_strIDCantiere.isEmpty() && m_cbCantiere->GetItemText(i, 1) == m_strIDCantiere &&
            m_cbCantiere->itemText(i) == m_strCantiere) {
            m_cbCantiere->setCurrentIndex(i);
            return;
        }
    DDX_CBString(pDX, IDC_DOC_CANTIERE, m_strCantiere);
}

void EditorDocumento::OnCbnSelchangeCliente()
{
    // Kept before UpdateData(TRUE), which overwrites the name with the entry just clicked. If that
    // entry is a command and the clerk gives up its window, these values are the only record of
    // the client the document had.
    const QString strPrima = m_strCliente, strIDPrima = m_strIDCliente;
    UpdateData(TRUE);
    const int i = m_cbCliente->currentIndex();
    m_strCliente = i >= 0 ? m_cbCliente->itemText(i) : QString();
    // No client made or chosen: the list shows the client it had, which the document keeps.
    const auto rimetti = [&] {
        m_strCliente = strPrima;
        m_strIDCliente = strIDPrima;
        ScriviControlli();
    };
    QString strID;
    if (!m_v.strSelCliente.isEmpty() && m_strCliente == m_strNuovoCliente) {
        if (!CreaNuovoCliente()) return rimetti();
        strID = m_strIDCliente;
    } else if (!m_v.strSelCliente.isEmpty() && m_strCliente == m_v.strSelCliente) {
        if (!SelezionaCliente()) return rimetti();
        strID = m_strIDCliente;
    } else {
        // The item's own identity: two clients of one name stay apart.
        strID = i >= 0 ? m_cbCliente->itemData(i, kRuoloId).toString() : QString();
    }
    DopoSceltaCliente(strID);
}

// The order matters: DBGetDatiCliente settles m_strIDCliente, CaricaCantieri uses it to list that
// client's sites, and the boxes are written last, when both are known. An empty strID makes the
// lookup go by name. The option at the end paints the client box light yellow.
void EditorDocumento::DopoSceltaCliente(const QString& strID)
{
    DBGetDatiCliente(strID);
    CaricaCantieri();
    UpdateData(FALSE);
    if (m_v.bClienteRosso && !m_strCliente.isEmpty()) m_cbCliente->SetBkColor(RGB(255, 255, 150));
}

void EditorDocumento::OnBnClickedSelezionaCliente()
{
    // What is typed in the document stays when the choice writes the boxes back.
    UpdateData(TRUE);
    if (SelezionaCliente()) DopoSceltaCliente(m_strIDCliente);
}

// Looks the client up by ID when strIDScelto is made of digits, otherwise by m_strCliente, taking
// the first row with that name. The members change only when a row is read: after a failed or
// empty lookup they keep their previous values.
void EditorDocumento::DBGetDatiCliente(const QString& strIDScelto)
{
    QString sql = QStringLiteral("SELECT ID, ADDRESS, CAP, CITTA, PROV, TELEFONO, PIVA, CFISCALE, FAX  FROM CLIENTI ");
    if (IsDigits(strIDScelto))
        sql += QStringLiteral("WHERE ID = ") + SqlId(strIDScelto);
    else
        sql += QStringLiteral("WHERE NOME = ") + PrepareStrToDb(m_strCliente, 0);
    const int n = DbReadFirst(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
        auto f = [&](const char* c) { return DbField(rs, QString::fromLatin1(c)); };
        m_strIDCliente = f("ID");
        m_strClienteIndirizzo = f("ADDRESS");
        // Two layouts of the same address. The first puts the postal code before the dash and the
        // town with its province after it; the second joins the three with dashes, for example
        // "Roma - 00100 - RM".
        if (m_v.bCittaCapProv)
            m_strClienteCitta = UnisciIndirizzo(
                {f("CAP"), UnisciIndirizzo({f("CITTA"), Provincia(f("PROV"))}, QStringLiteral(" "))}, QStringLiteral(" - "));
        else
            m_strClienteCitta = UnisciIndirizzo({f("CITTA"), f("CAP"), f("PROV")}, QStringLiteral(" - "));
        m_strClientePIva = f("PIVA");
        m_strClienteCFiscale = f("CFISCALE");
        m_strClienteTelefono = f("TELEFONO");
        m_strClienteFax = f("FAX");
    });
    // The message is for a lookup that ran and found nothing; a database error gives a negative
    // count and does not bring it up.
    if (n == 0)
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n Impossibile trovare un cliente con questo nome"), MB_OK);
}

// Rebuilds the site list for the current client and selects the document's site if it is there.
// Returns 1, or 0 when the database read failed. The special entries go in before the sites, so
// the positions returned for the sites already take them into account.
int EditorDocumento::CaricaCantieri()
{
    ScritturaControlli guard(*this);
    m_cbCantiere->clear();
    int sel = -1;
    if (m_v.bCantiereVuoto) AggiungiOrdinato(m_cbCantiere, QString());
    if (!m_v.strNoCantiere.isEmpty() && m_strIDCantiere != QLatin1String("0"))
        AggiungiOrdinato(m_cbCantiere, m_v.strNoCantiere);
    AggiungiOrdinato(m_cbCantiere, m_strNuovoCantiere);
    QString sql = QStringLiteral("SELECT ID, NOME FROM CANTIERI ");
    // Without a numeric client ID there is no condition, and the sites of all clients are listed.
    if (IsDigits(m_strIDCliente)) sql += QStringLiteral("WHERE IDCL = ") + SqlId(m_strIDCliente);
    QStringList nomi, ids;
    const int n = DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
        nomi << DbField(rs, QStringLiteral("NOME"));
        ids << DbField(rs, QStringLiteral("ID"));
    });
    const std::vector<int> posti = AggiungiOrdinati(m_cbCantiere, nomi);
    for (size_t k = 0; k < posti.size(); ++k) {
        m_cbCantiere->SetItemText(posti[k], 1, ids.at(int(k)));
        // The site is matched by ID and not by name. If the new client does not have it, sel stays
        // -1 and the list shows no choice, while m_strIDCantiere itself is left alone here.
        if (ids.at(int(k)) == m_strIDCantiere) sel = posti[k];
    }
    if (n < 0) return 0;
    m_cbCantiere->setCurrentIndex(sel);
    return 1;
}

// Sorts out the entries that are not sites before reading an ID: the new-site command, the empty
// entry, which clears the ID, and the no-site entry, which stores "0". Only after that does the
// second column of the chosen entry hold a real identity.
void EditorDocumento::OnCbnSelchangeCantiere()
{
    const QString strPrima = m_strCantiere;
    UpdateData(TRUE);
    if (m_strCantiere == m_strNuovoCantiere) {
        if (!CreaNuovoCantiere()) {
            // No new site: the list shows the site it had, which the document keeps.
            m_strCantiere = strPrima;
            ScriviControlli();
        }
        return;
    }
    if (m_v.bCantiereVuoto && m_strCantiere.isEmpty()) {
        m_strIDCantiere.clear();
        return;
    }
    if (!m_v.strNoCantiere.isEmpty() && m_strCantiere == m_v.strNoCantiere) {
        m_strIDCantiere = QStringLiteral("0");
        return;
    }
    // The ID must be set before the calls that follow, as they all start from it: the client is
    // looked up through the site, and the stock shown on the lines is the stock at that site.
    m_strIDCantiere = m_cbCantiere->GetItemText(m_cbCantiere->currentIndex(), 1);
    DBGetClienteCantiere();
    DopoSceltaCantiere();
    AggiornaDisponibilita();
    UpdateData(FALSE);
}

// Makes the owner of the site the client of the document. Returns -1 on a database error alone; a
// site without a client and a site not found both give 0 and leave the client unchanged. Without a
// numeric site ID there is nothing to ask.
int EditorDocumento::DBGetClienteCantiere()
{
    if (!IsDigits(m_strIDCantiere)) return 0;
    QString strID, strNome;
    const int n = DbReadFirst(theApp.m_pDB,
                              QStringLiteral("SELECT CLIENTI.ID, CLIENTI.NOME FROM CLIENTI, CANTIERI ") +
                                  QStringLiteral("WHERE ((CLIENTI.ID)=[CANTIERI].[IDCL]) AND (CANTIERI.ID)=") +
                                  SqlId(m_strIDCantiere),
                              [&](CDaoRecordset& rs) {
                                  strID = DbField(rs, QStringLiteral("ID"));
                                  strNome = DbField(rs, QStringLiteral("NOME"));
                              });
    if (n < 0) return -1;
    if (n == 0) {
        // A site without a client (the shipped "MAGAZZINO") is still a site: the document keeps its client.
        if (!DbLookupField(theApp.m_pDB, QStringLiteral("SELECT ID FROM CANTIERI WHERE ID=") + SqlId(m_strIDCantiere),
                           QStringLiteral("ID"), QString(), QString())
                 .isEmpty())
            return 0;
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n Impossibile trovare un cantiere con questo nome"), MB_OK);
        return 0;
    }
    // The site's client becomes the document's client, identity and address included.
    m_strCliente = strNome;
    DBGetDatiCliente(strID);
    ScegliClienteInLista(strNome, strID);
    if (m_v.bClienteRosso) m_cbCliente->SetBkColor(RGB(255, 255, 150));
    return 0;
}

// Opens the variant's window for a new site, passing the current client where the variant asks for
// it. With no such window, or if it gives nothing back, the result is false and no member has
// changed, so the caller can put the old site back. A new site joins the list at its sorted place,
// with its ID in the second column.
bool EditorDocumento::CreaNuovoCantiere()
{
    std::optional<FinestreDocumento::Scelta> cantiere;
    if (m_v.finestre.nuovoCantiere)
        cantiere = m_v.bPresetCantiereCliente
                       ? m_v.finestre.nuovoCantiere(m_v.strTitoloNuovoCantiere, m_strCliente, m_strIDCliente)
                       : m_v.finestre.nuovoCantiere(m_v.strTitoloNuovoCantiere, QString(), QString());
    if (!cantiere) return false;
    m_strCantiere = cantiere->strNome;
    m_strIDCantiere = cantiere->strID;
    ScritturaControlli guard(*this);
    const int i = AggiungiOrdinato(m_cbCantiere, m_strCantiere);
    m_cbCantiere->SetItemText(i, 1, m_strIDCantiere);
    m_cbCantiere->setCurrentIndex(i);
    return true;
}

// Returns 1 when a client was chosen and 0 otherwise. All the ways out with 0 come before the
// first assignment, so the caller still finds the previous client in the members. An answer
// without a numeric ID counts as no choice.
int EditorDocumento::SelezionaCliente()
{
    if (!m_v.finestre.scegliCliente) return 0;
    const std::optional<FinestreDocumento::Scelta> cliente = m_v.finestre.scegliCliente(m_v.strTitoloSelCliente);
    if (!cliente) return 0;
    if (!IsDigits(cliente->strID)) return 0;
    m_strCliente = cliente->strNome;
    m_strIDCliente = cliente->strID;
    ScegliClienteInLista(m_strCliente, m_strIDCliente);
    UpdateData(FALSE);
    return 1;
}

// A reminder, not a check: it asks for the client and opens the list, but stops nothing.
// OnListEditEnd calls it last, when the line just typed is already in place.
void EditorDocumento::ControlloCliente()
{
    // Documents without a client list (delivery notes) have no client to ask for.
    if (!m_cbCliente || !m_strCliente.isEmpty()) return;
    AfxMessageBox(QStringLiteral("Selezionare il cliente"), MB_OK);
    m_cbCliente->setFocus();
    m_cbCliente->showPopup();
}

// ---- Cell choices ------------------------------------------------------------------------------

int EditorDocumento::TipoRiga(int nRiga) const
{
    // The row's own kind wins: 1 is an article, 2 a service, and 3 and 4 are the free rows of the
    // variants that have them. A row without a kind, such as the entry row, takes the kind chosen
    // in the filter.
    const QString t = m_pGriglia->GetItemText(nRiga, COL_TIPO);
    return IsDigits(t) ? t.toInt() : m_nTipoFiltro;
}

// Called when a cell opens: wParam is the column and lParam the list of choices to fill, or null
// for a cell without one. Returns 1 when the choices were supplied and 0 when there is no list or
// the database failed. The picker caption goes in last, after the entries read from the database.
LRESULT EditorDocumento::OnListEditBegin(WPARAM wParam, LPARAM lParam)
{
    const int nColonna = int(wParam);
    const int riga = m_pGriglia->m_nCurItem;
    // Stored before the test for a list, so it also covers plain number cells. OnListEditEnd
    // compares the new text with it to see whether anything changed, and puts it back when the new
    // text is refused.
    m_strValoreCella = m_pGriglia->GetItemText(riga, nColonna);
    auto* pLista = reinterpret_cast<QStringList*>(lParam);
    if (!pLista) return 0;
    const int nTipo = TipoRiga(riga);
    pLista->clear();
    // The choices are supplied whenever the list asks: on this desktop the focus may still be
    // on the grid's viewport or already on the in-place list when it does.
    if (m_v.bRigheForfait && nTipo != 1 && nTipo != 2) return 1;
    if (m_strFiltroFornitore == kNoFiltro) m_strFiltroFornitore.clear();
    if (m_strFiltroCategoria == kNoFiltro) m_strFiltroCategoria.clear();
    QString filtro;
    // Supplier and category narrow the articles alone. With supplier Bianchi and no category the
    // condition is FORNITORE = 'Bianchi'; with both, the two are joined by AND; with neither, no
    // WHERE is added.
    if (nTipo == 1) {
        QStringList cond;
        if (!m_strFiltroFornitore.isEmpty()) cond << QStringLiteral("FORNITORE = ") + PrepareStrToDb(m_strFiltroFornitore, 0);
        if (!m_strFiltroCategoria.isEmpty()) cond << QStringLiteral("CATEGORIA = ") + PrepareStrToDb(m_strFiltroCategoria, 0);
        if (!cond.isEmpty()) filtro = QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "));
    }
    // A name is offered with its identity after a bar, such as "Cemento|42", so that two items of
    // one name can be told apart; DividiScelta separates the two again. Codes and barcodes are
    // offered bare.
    auto leggi = [&](const QString& sql, bool bNome) {
        return DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
                   if (bNome)
                       *pLista << DbField(rs, QStringLiteral("NOME")) + QLatin1Char('|') + DbField(rs, QStringLiteral("ID"));
                   else
                       *pLista << DbField(rs, rs.GetFieldName(0));
               }) >= 0;
    };
    switch (nColonna) {
    case COL_BARCODE:
        if (!leggi(QStringLiteral("SELECT BARCODE FROM ARTICOLI") + filtro, false)) return 0;
        *pLista << m_strSelArticolo;
        break;
    case COL_CODICE:
        if (nTipo == 1) {
            if (!leggi(QStringLiteral("SELECT COD FROM ARTICOLI ") + filtro, false)) return 0;
            *pLista << m_strSelArticolo;
        } else if (nTipo == 2) {
            if (!leggi(QStringLiteral("SELECT COD FROM SERVIZI "), false)) return 0;
            *pLista << m_strSelServizio;
        }
        break;
    case COL_NOME:
        if (nTipo == 1) {
            if (!leggi(QStringLiteral("SELECT ID, NOME FROM ARTICOLI") + filtro, true)) return 0;
            *pLista << m_strSelArticolo;
        } else if (nTipo == 2) {
            if (!leggi(QStringLiteral("SELECT ID, NOME FROM SERVIZI"), true)) return 0;
            *pLista << m_strSelServizio;
        }
        break;
    default:
        break;
    }
    return 1;
}

// The chosen kind applies to rows that have none of their own, as TipoRiga reads it; lines already
// filled keep theirs. A text other than the two expected leaves the kind as it was.
void EditorDocumento::OnCbnSelchangeTipo()
{
    UpdateData(TRUE);
    auto* cb = GetDlgItemAs<QComboBox>(IDC_DOC_TIPO);
    const QString t = cb->currentText();
    if (t == QLatin1String("Articoli"))
        m_nTipoFiltro = 1;
    else if (t == QLatin1String("Servizi"))
        m_nTipoFiltro = 2;
    UpdateData(FALSE);
    AbilitaFiltri();
}

// Keeps the text as shown, the no-filter caption included. No line is touched: the filter takes
// effect the next time a cell asks for its choices.
void EditorDocumento::OnCbnSelchangeFornitore()
{
    UpdateData(TRUE);
    m_strFiltroFornitore = GetDlgItemAs<QComboBox>(IDC_DOC_FORNITORE)->currentText();
    UpdateData(FALSE);
}

void EditorDocumento::OnCbnSelchangeCategoria()
{
    UpdateData(TRUE);
    m_strFiltroCategoria = GetDlgItemAs<QComboBox>(IDC_DOC_CATEGORIA)->currentText();
    UpdateData(FALSE);
}

// Suppliers and categories belong to articles, so their filters and the barcode choices are
// switched off for services. The controls are tested for null because a variant may be built
// without the filter box.
int EditorDocumento::AbilitaFiltri()
{
    const bool e = m_nTipoFiltro == 1;
    for (int id : std::initializer_list<int>{IDC_DOC_LBL_FORNITORE, IDC_DOC_LBL_CATEGORIA, IDC_DOC_FORNITORE, IDC_DOC_CATEGORIA})
        if (QWidget* w = GetDlgItem(id)) w->setEnabled(e);
    m_pGriglia->SetColumnCombo(COL_BARCODE, e);
    return 0;
}

// The answer is expected to be the article's ID in digits. OnListEditEnd treats everything else,
// the empty text of a variant without a picker included, as no choice.
QString EditorDocumento::SelezionaArticolo()
{
    return m_v.finestre.scegliArticolo ? m_v.finestre.scegliArticolo(m_v.strTitoloSelArticolo) : QString();
}

QString EditorDocumento::SelezionaServizio()
{
    return m_v.finestre.scegliServizio ? m_v.finestre.scegliServizio(m_v.strTitoloSelServizio) : QString();
}

// ---- Cell commit -------------------------------------------------------------------------------

void EditorDocumento::DividiScelta(const QString& strScelta)
{
    // The identity follows the last bar and is digits only, so a name holding "|" stays whole.
    const int bar = strScelta.lastIndexOf(QLatin1Char('|'));
    // For example "Tubo 1|2 pollici|57" gives the name "Tubo 1|2 pollici" and the ID 57. Clearing
    // the ID in the other branch matters: one left over from an earlier choice would fill the line
    // with the wrong item.
    if (bar >= 0 && IsDigits(strScelta.mid(bar + 1))) {
        m_strSceltaNome = strScelta.left(bar);
        m_strSceltaID = strScelta.mid(bar + 1);
    } else {
        m_strSceltaNome = strScelta;
        m_strSceltaID.clear();
    }
}

void EditorDocumento::LeggiImportiTestata(const CDaoRecordset& rs)
{
    m_strImponibile = DbField(rs, QStringLiteral("IMPONIBILE"));
    m_strScontoU = DbField(rs, QStringLiteral("SCONTOU"));
    m_strIva = DbField(rs, QStringLiteral("IVA"));
    m_strTotale = DbField(rs, QStringLiteral("TOTALE"));
}

// Shows a stored line with the figures it was saved with, without recalculating them. The discount
// column is passed by name because it is not called the same wherever lines are read from.
void EditorDocumento::ScriviValoriRiga(int r, const QString& strNome, const CDaoRecordset& rs, const char* szSconto)
{
    auto f = [&](const char* campo) { return DbField(rs, QLatin1String(campo)); };
    m_pGriglia->SetItemText(r, COL_NOME, strNome);
    m_pGriglia->SetItemText(r, COL_UM, f("MISURA"));
    m_pGriglia->SetItemText(r, COL_QTA, f("QUANTITA"));
    m_pGriglia->SetItemText(r, COL_PREZZO, f("PREZZO"));
    m_pGriglia->SetItemText(r, COL_SCONTO, f(szSconto));
    m_pGriglia->SetItemText(r, COL_IMPORTO, f("IMPORTOC"));
    m_pGriglia->SetItemText(r, COL_IVA, f("IVA"));
    m_pGriglia->SetItemText(r, COL_TOTALE, f("TOTALE"));
}

// Completes a stored line with what is looked up by its article or service ID: barcode, code and
// cost. Stock is read for articles at the site strSito; services have none, so their availability
// cell is left alone.
void EditorDocumento::ScriviCatalogoRiga(int r, bool bArticolo, const QString& strArtSer, const QString& strSito)
{
    if (bArticolo) {
        m_pGriglia->SetItemText(r, COL_BARCODE, theApp.DBGetArticoloBarcode(strArtSer));
        m_pGriglia->SetItemText(r, COL_CODICE, theApp.DBGetArticoloCod(strArtSer));
        m_pGriglia->SetItemText(r, COL_COSTO, theApp.DBGetArticoloCosto(strArtSer));
        m_pGriglia->SetItemText(r, COL_DISPO, theApp.DBGetMagazzinoQGiace(strSito, strArtSer));
    } else {
        m_pGriglia->SetItemText(r, COL_BARCODE, theApp.DBGetServizioBarcode(strArtSer));
        m_pGriglia->SetItemText(r, COL_CODICE, theApp.DBGetServizioCod(strArtSer));
        m_pGriglia->SetItemText(r, COL_COSTO, theApp.DBGetServizioCosto(strArtSer));
    }
}

void EditorDocumento::AggiornaTotaleRiga(int nRiga)
{
    const QString imp = m_pGriglia->GetItemText(nRiga, COL_IMPORTO);
    if (imp.isEmpty() || !IsNumber(imp)) return;
    const double a = StrToDouble(imp);
    // With an amount of 200.00 and a rate of 22, the total is 200 + 200 * 22 / 100 = 244.00. Rows
    // without a numeric amount have already left, so the entry row never shows a total.
    m_pGriglia->SetItemText(nRiga, COL_TOTALE, Cent(a + a * StrToDouble(m_pGriglia->GetItemText(nRiga, COL_IVA)) / 100.0));
}

// The amount is written at the cent first and the total is worked out from that cell, so the two
// figures on the line agree. For 33.333 at 22 % the cell holds 33.33 and the total is 40.66; from
// the unrounded amount it would be 40.67.
void EditorDocumento::ScriviImporto(int nRiga, double dImporto)
{
    m_pGriglia->SetItemText(nRiga, COL_IMPORTO, Cent(dImporto));
    AggiornaTotaleRiga(nRiga);
}

// Price less discount, times quantity: 10 with a 10 % discount and 3 pieces gives 27. Normally the
// text has two decimals; with bDecimaliPrezzo it has as many as the price, so 1,255 for 2 pieces
// is written with three decimals.
QString EditorDocumento::TestoImporto(const QString& strPrezzo, double SC, double Q) const
{
    const double P = StrToDouble(strPrezzo);
    const double a = (P - P * SC / 100.0) * Q;
    if (!m_v.totali.bDecimaliPrezzo) return Cent(a);
    return FormatDouble(a, CountDecimals(NumberStrToDb(strPrezzo)));
}

// Collects what the totals are worked out from. The rates and taxable amounts are those of the
// last SommaRigheImpl, so the lines must be summed again after a change before this is called.
ImportiDocumento EditorDocumento::ImportiDellaTabella() const
{
    ImportiDocumento d;
    d.aliquote = m_dAliquote;
    d.imponibili = m_dImponibiliIva;
    // A box that is no number counts as 0 (the save refuses it).
    d.dSconto = IsNumber(m_strScontoU) ? StrToDouble(m_strScontoU) : 0;
    d.dSpese = IsNumber(m_strSpese) ? StrToDouble(m_strSpese) : 0;
    d.strAliquota = m_strIvaSup;
    return d;
}

// Works out the totals from the rate table. With bProponi false it changes no member; with true it
// may write the proposed further rate into m_strIvaSup, which the caller then has to show.
TotaliDocumento EditorDocumento::TotaliDellaTabella(bool bProponi)
{
    const TotaliDocumento t = ::CalcolaTotali(ImportiDellaTabella(), m_v.totali.regola);
    // A box holding a figure it refuses gave its member nothing, and keeps the figure as typed
    // until the clerk corrects it: no rate is proposed over it.
    const auto* riga = qobject_cast<const QLineEdit*>(IsInitialized() ? GetDlgItem(IDC_DOC_IVASUP) : nullptr);
    const bool bRifiutata = m_strIvaSup.isEmpty() && riga && !riga->text().trimmed().isEmpty();
    if (bProponi && t.bAliquotaProposta && !bRifiutata) m_strIvaSup = FormatMoney(t.dAliquota);
    return t;
}

// Gives the lowest price allowed for the line's item, or 0 for other kinds, for an item not found
// and after an error. With bMinimoServizioScontato a service's own discount lowers the limit: a
// price of 50 with a 10 % discount gives 45 instead of 50.
double EditorDocumento::DBGetPrezzoMin(int nRiga, int nTipo)
{
    if (nTipo != 1 && nTipo != 2) return 0;
    const QString id = m_pGriglia->GetItemText(nRiga, COL_IDARTSER);
    QString sql;
    // Turning the cell's ID into SQL can throw as well, so it is done inside the try: a bad ID
    // ends in a warning and a minimum of 0 rather than leaving the cell handler through an
    // exception.
    try {
        sql = (nTipo == 2 ? (m_v.bMinimoServizioScontato ? QStringLiteral("SELECT PREZZO, SCONTO FROM SERVIZI ")
                                                         : QStringLiteral("SELECT PREZZO FROM SERVIZI "))
                          : QStringLiteral("SELECT PREZZO1 FROM ARTICOLI ")) +
              QStringLiteral("WHERE ID = ") + SqlId(id);
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
        return 0;
    }
    double m = 0;
    const int n = DbReadFirst(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
        if (nTipo == 1) {
            m = StrToDouble(DbField(rs, QStringLiteral("PREZZO1")));
        } else {
            const double p = StrToDouble(DbField(rs, QStringLiteral("PREZZO")));
            m = m_v.bMinimoServizioScontato ? p - p * StrToDouble(DbField(rs, QStringLiteral("SCONTO"))) / 100.0 : p;
        }
    });
    if (n == 0)
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n Errore interno nel trovare l'articolo/servizio nel ") + m_v.strClasse +
                          QStringLiteral("::DBGetPrezzoMin"),
                      MB_OK);
    return n > 0 ? m : 0;
}

namespace {

// The price as the clerk typed it, for the guard's message: the cell already holds it in the
// database's form ("1.000" as 1000).
QString g_strPrezzoDigitato;

} // namespace

// Checks the price and discount now in the cells against the minimum and corrects the cells, so
// both must be written before the call. A price below the minimum is replaced and the discount set
// to 0; a discount that is too high is lowered and the price stays. The amount is not recalculated
// here: the caller must do it.
EsitoPrezzoMinimo EditorDocumento::GuardiaMinimo(int r, int nTipo)
{
    const double M = DBGetPrezzoMin(r, nTipo);
    const EsitoPrezzoMinimo e = GuardiaPrezzoMinimo(ValoreCella(r, COL_PREZZO), ValoreCella(r, COL_SCONTO), M);
    if (e.nEsito == EsitoPrezzoMinimo::PrezzoSotto) {
        AfxMessageBox(MessaggioPrezzoSotto(g_strPrezzoDigitato.isEmpty() ? m_pGriglia->GetItemText(r, COL_PREZZO)
                                                                         : g_strPrezzoDigitato,
                                           M),
                      MB_OK | MB_ICONWARNING);
        m_pGriglia->SetItemText(r, COL_PREZZO, Cent(e.dPrezzo));
        m_pGriglia->SetItemText(r, COL_SCONTO, QStringLiteral("0"));
    } else if (e.nEsito == EsitoPrezzoMinimo::ScontoSotto) {
        AfxMessageBox(QStringLiteral("ATTENZIONE: sconto non consentito"), MB_OK | MB_ICONWARNING);
        m_pGriglia->SetItemText(r, COL_SCONTO, Cent(e.dSconto));
    }
    return e;
}

// Rereads the stock for the article lines after a change of site. Without a site, whether the ID
// is empty or "0", the stock of site 1 is shown, as it is when CercaRiga fills a line.
void EditorDocumento::AggiornaDisponibilita()
{
    const QString cant = m_strIDCantiere == QLatin1String("0") || m_strIDCantiere.isEmpty() ? QStringLiteral("1") : m_strIDCantiere;
    for (int r = 0; r < m_pGriglia->GetItemCount(); ++r)
        if (m_pGriglia->GetItemText(r, COL_TIPO) == QLatin1String("1"))
            m_pGriglia->SetItemText(r, COL_DISPO, theApp.DBGetMagazzinoQGiace(cant, m_pGriglia->GetItemText(r, COL_IDARTSER)));
}

void EditorDocumento::AggiungiRigaVuota()
{
    const int r = m_pGriglia->GetItemCount();
    // The first cell gets a space and not an empty text, so tests for a blank row have to trim
    // what they read.
    m_pGriglia->InsertItem(r, QStringLiteral(" "));
    if (!m_v.bColoriRiga) return;
    for (int c : {COL_CODICE, COL_NOME}) {
        m_pGriglia->SetCellBkColor(BROWN, r, c);
        m_pGriglia->SetCellTextColor(WHITE, r, c);
    }
    // Reached only by variants with coloured rows; in the others the quantity of a blank row stays
    // empty. RigaVuotaIntatta therefore accepts both an empty quantity and a zero.
    m_pGriglia->SetItemText(r, COL_QTA, QStringLiteral("0"));
}

// Commits a cell. The switch checks the text by column and either recalculates the line or
// prepares in criterio the condition for a lookup; the common end then opens the picker if asked,
// fills the row through CercaRiga and reminds about the client. A refused text gets its old value
// back.
LRESULT EditorDocumento::OnListEditEnd(WPARAM wParam, LPARAM lParam)
{
    if (int(wParam) != IDC_DOC_GRIGLIA || !lParam) return 0;
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(lParam);
    QS_ListCtrl* l = m_pGriglia;
    const int r = info->item.iItem;
    const int c = info->item.iSubItem;
    // The text as typed. The cell may already hold the same value in the database's form, which is
    // why the calculations below read the cells and the messages use this text.
    QString testo = info->item.pszText;
    const int nTipo = TipoRiga(r);
    // A line always has a quantity and a price: emptying either gives the value back, so that
    // the cells and the amount keep agreeing. An empty discount is no discount.
    if (testo.trimmed().isEmpty() && (c == COL_QTA || c == COL_PREZZO)) {
        l->SetItemText(r, c, m_strValoreCella);
        return 0;
    }
    if (testo.isEmpty() && c != COL_SCONTO) {
        l->SetItemText(r, c, QString());
        UpdateData(TRUE);
        return 0;
    }
    // Free rows (kinds 3 and 4) take code and name as plain text, with no lookup. They have no
    // catalogue price either, so the minimum price is enforced only on articles and services in
    // the variants that have such rows.
    const bool bForfait = m_v.bRigheForfait && (nTipo == 3 || nTipo == 4);
    const bool bGuardia = m_v.bGuardiaPrezzo && (!m_v.bRigheForfait || nTipo == 1 || nTipo == 2);
    // The entry row (or a row whose lookup found nothing) is no line: what is typed into its
    // numbers waits there, with no amount, until an article or service fills it.
    const bool bLinea = RigaDaSalvare(r);
    bool bCerca = false;
    QString criterio;

    switch (c) {
    case COL_BARCODE:
        // A cell left as it was must not start a lookup: CercaRiga would write quantity, price and
        // discount again over what was typed in the line.
        if (testo == m_strValoreCella) return 0;
        if (bForfait) break;
        bCerca = true;
        // The picker entry opens the picker below; a barcode fills the line only when it names
        // one item of the line's kind.
        if (testo == m_strSelArticolo || testo == m_strSelServizio) break;
        {
            const QString id = IdDelCodice(r, c, nTipo, testo);
            // An empty ID means none, several or a failed read. IdDelCodice has already restored
            // the cell and told the clerk what it could, so nothing is left to do.
            if (id.isEmpty()) return 0;
            criterio = QStringLiteral("WHERE ID = ") + id;
        }
        break;
    case COL_CODICE:
        if (testo == m_strValoreCella) return 0;
        if (bForfait) break;
        // In this mode a new code changes only the link of the line: code and item ID are
        // replaced, while name, price and quantity stay as they are.
        if (m_v.bSoloCodice && m_bSoloCodice) {
            l->SetItemText(r, COL_CODICE, testo);
            l->SetItemText(r, COL_IDARTSER, nTipo == 2 ? theApp.DBGetServizioId(testo) : theApp.DBGetArticoloId(testo));
            return 0;
        }
        bCerca = true;
        // The picker entries open the pickers below.
        if (testo == m_strSelArticolo || testo == m_strSelServizio) break;
        {
            const QString id = IdDelCodice(r, c, nTipo, testo);
            if (id.isEmpty()) return 0;
            criterio = QStringLiteral("WHERE ID = ") + id;
        }
        break;
    case COL_NOME: {
        if (bForfait || NomeBloccato()) break;
        bCerca = true;
        DividiScelta(testo);
        testo = m_strSceltaNome;
        // Choosing again the name the line already has changes nothing. It is written back so that
        // the cell shows the bare name, without the identity that followed the bar.
        if (testo == m_strValoreCella) {
            l->SetItemText(r, COL_NOME, testo);
            return 0;
        }
        // A name typed into an empty cell, not chosen from the list, fills the line only when it
        // names one item; an identity chosen before never comes with it.
        if (m_strSceltaID.isEmpty() && testo != m_strSelArticolo && testo != m_strSelServizio &&
            (m_strValoreCella.isEmpty() || m_strValoreCella == QLatin1String(" ") || m_strValoreCella == QLatin1String("0"))) {
            m_strSceltaID = IdDelCodice(r, c, nTipo, testo);
            if (m_strSceltaID.isEmpty()) return 0;
        }
        if (!m_v.bNomeModificabile) {
            // Its filled Nome cells are not edited: a text is always a choice from the list.
            if (m_strSceltaID.isEmpty() && testo != m_strSelArticolo && testo != m_strSelServizio) bCerca = false;
            else if (!m_strSceltaID.isEmpty()) criterio = QStringLiteral("WHERE ID = ") + m_strSceltaID;
            break;
        }
        if (testo.size() > 255) {
            // A name of 300 characters is split into the first 255, which stay as the name, and
            // the other 45, which go in front of the existing description. Nothing is cut unless
            // the clerk agrees and confirms the description; otherwise the commit goes on below.
            const QString A = testo.left(255);
            const QString B = testo.mid(255);
            const int risp = AfxMessageBox(QStringLiteral("Nome articolo più grande di 255 caratteri. \nNome = %1; \nDescrizione = %2\n\n"
                                                          "Per evitare la perdita dati aprire la descrizione?")
                                               .arg(TestoCitato(A), TestoCitato(B)),
                                           MB_YESNO | MB_ICONQUESTION);
            if (risp == IDYES) {
                testo = A;
                l->SetItemText(r, COL_NOME, A);
                DlgModifica dlg;
                dlg.m_strTitolo = QStringLiteral("Modifica Descrizione %1:\n%2").arg(l->GetItemText(r, COL_CODICE), A);
                dlg.m_strTesto = QStringLiteral("%1\r\n%2").arg(B, l->GetItemText(r, COL_DESCRIZIONE));
                if (dlg.DoModal() == IDOK) {
                    l->SetItemText(r, COL_DESCRIZIONE, dlg.m_strTesto);
                    // What is typed in the document stays: read before the boxes are written back.
                    UpdateData(TRUE);
                    // The end of the name now lives in the description, so printing of
                    // descriptions is switched on with it.
                    m_bStampaDescrizione = 1;
                    UpdateData(FALSE);
                    return 0;
                }
            }
        }
        if (!m_strSceltaID.isEmpty()) {
            // On an empty cell a chosen name fills the whole line. A space and "0" count as empty.
            // On a line already filled the choice only renames it: item, price and quantity
            // remain.
            if (m_strValoreCella.isEmpty() || m_strValoreCella == QLatin1String(" ") || m_strValoreCella == QLatin1String("0")) {
                criterio = QStringLiteral("WHERE ID = ") + m_strSceltaID;
            } else {
                l->SetItemText(r, COL_NOME, testo);
                bCerca = false;
            }
        } else {
            if (testo != m_strSelArticolo && testo != m_strSelServizio) {
                l->SetItemText(r, COL_NOME, testo);
                bCerca = false;
            }
        }
        break;
    }
    case COL_UM:
    case COL_DESCRIZIONE:
        break;
    case COL_QTA:
        if (!NumeroCella(r, c, testo, -kQuantitaMassima, kQuantitaMassima)) return 0;
        if (!bLinea) break;
        // The window may refuse the new quantity, for which it gets the value now in the cell. The
        // old one is then restored before the amount is touched, so quantity and amount still
        // agree.
        if (RifiutaRiga(r, ValoreCella(r, COL_QTA))) {
            l->SetItemText(r, c, m_strValoreCella);
            return 0;
        }
        ImportoDaCelle(r);
        Ricalcola();
        break;
    case COL_PREZZO: {
        if (!NumeroCella(r, c, testo, -kPrezzoMassimo, kPrezzoMassimo)) return 0;
        if (!bLinea) break;
        double P = ValoreCella(r, COL_PREZZO);
        // The discount typed before the price counts too: the net price is guarded.
        if (bGuardia) {
            g_strPrezzoDigitato = testo;
            P = GuardiaMinimo(r, nTipo).dPrezzo;
            g_strPrezzoDigitato.clear();
        }
        l->SetItemText(r, COL_PREZZO, Cent(P));
        // Follows the guard, which may have changed both the price and the discount cell; an
        // amount worked out earlier would belong to the refused price.
        ImportoDaCelle(r);
        Ricalcola();
        break;
    }
    case COL_SCONTO: {
        // A discount runs from 0; past 100 % the guard brings it down to what the minimum price allows.
        const double dMax = bGuardia && bLinea ? std::numeric_limits<double>::max() : kPercentualeMassima;
        // An empty discount skips the number check and counts as no discount. Minus signs are
        // refused by the lower limit of 0.
        if (!testo.trimmed().isEmpty() && !NumeroCella(r, c, testo, 0, dMax)) return 0;
        if (!bLinea) break;
        // A price below the minimum (a price of 0 brought in by a lookup) gets the price guard,
        // since no discount can help.
        if (bGuardia) GuardiaMinimo(r, nTipo);
        ImportoDaCelle(r);
        Ricalcola();
        break;
    }
    case COL_IVA:
        if (!NumeroCella(r, c, testo, 0, kPercentualeMassima)) return 0;
        // The rate just typed gives the line another chance. If the mark stayed, the line would be
        // left out of the totals for good. Should the table still have no room for this rate, the
        // next sum marks the line again.
        if (l->GetItemUserData(r) == kSenzaAliquota) {
            l->SetItemUserData(r, 0);
            l->SetCellBkColor(m_v.bColoriRiga ? LIGHTYELLOW : DEF_BACKGROUND, r, COL_IVA);
        }
        AggiornaTotaleRiga(r);
        Ricalcola();
        break;
    default:
        AfxMessageBox(QStringLiteral("Commando non implementato"), MB_OK);
        if (!m_v.bRigheForfait) l->setFocus();
        break;
    }

    // Common end.
    if (testo == m_strValoreCella) return 0;
    // The picker caption was accepted as a text above; here it is replaced by the ID the picker
    // returns. If nothing is chosen, testo becomes empty and the cell is cleared without a lookup.
    if (bCerca) {
        if (nTipo == 1 && testo == m_strSelArticolo) {
            testo = SelezionaArticolo();
            criterio = IsDigits(testo) ? QStringLiteral("WHERE ID = ") + testo : QString();
            if (!IsDigits(testo)) testo.clear();
        } else if (nTipo == 2 && testo == m_strSelServizio) {
            testo = SelezionaServizio();
            criterio = IsDigits(testo) ? QStringLiteral("WHERE ID = ") + testo : QString();
            if (!IsDigits(testo)) testo.clear();
        }
        if (testo.isEmpty()) {
            l->SetItemText(r, c, QString());
            return 0;
        }
        if (criterio.isEmpty()) return 0; // a picker entry of the other kind: nothing to look up
        if (!CercaRiga(r, nTipo, criterio)) return 0;
        QuantitaDopoTab(r, COL_QTA);
    }
    ControlloCliente();
    return 0;
}

// Moves on to the quantity when the item was entered with Tab and that cell can be opened. After
// another closing key the cursor goes where that key takes it, so a run of barcodes is not
// interrupted.
void EditorDocumento::QuantitaDopoTab(int r, int nColQta)
{
    // The name, unit and price came with the article: what is typed next is how many.
    if (m_pGriglia->TastoDiFine() == Qt::Key_Tab && m_pGriglia->CellaSiApre(r, nColQta))
        m_pGriglia->ProssimaCella(r, nColQta);
}

// Accepts the text when it is a number between dMin and dMax, both included. Otherwise it explains
// why, puts the old value back in the cell and returns false, and the caller must stop there. The
// largest double as dMax means no upper limit, and the message then names just the minimum.
bool EditorDocumento::NumeroCella(int r, int c, const QString& testo, double dMin, double dMax, double* pValore)
{
    QString db;
    const QString titolo = size_t(c) < m_v.colonne.size() ? QString::fromUtf8(m_v.colonne[size_t(c)].strTitolo) : QString();
    QString errore;
    if (!TypedNumberToDb(testo, &db)) {
        errore = MessaggioNonNumero(testo, titolo);
    } else {
        const double v = ValoreCifraDigitata(db);
        if (v < dMin || v > dMax) {
            auto limite = [](double x) { return FormatNumber(FormatPlain(x, 2), -2); };
            errore = dMax == std::numeric_limits<double>::max()
                         ? QStringLiteral("ATTENZIONE! \n%1 in \"%2\" è troppo piccolo: il minimo è %3.")
                               .arg(TestoCitato(testo.trimmed()), titolo, limite(dMin))
                         : QStringLiteral("ATTENZIONE! \n%1 in \"%2\" è fuori dai limiti: da %3 a %4.")
                               .arg(TestoCitato(testo.trimmed()), titolo, limite(dMin), limite(dMax));
        }
    }
    if (!errore.isEmpty()) {
        AfxMessageBox(errore + QStringLiteral("\nLa cella resta com'era."),
                      MB_OK | MB_ICONWARNING);
        m_pGriglia->SetItemText(r, c, m_strValoreCella);
        return false;
    }
    // The value handed back is read from the cell, so it is the figure the later calculations will
    // use.
    if (pValore) *pValore = ValoreCella(r, c);
    return true;
}

double EditorDocumento::ValoreCella(int r, int c) const
{
    return StrToDouble(m_pGriglia->GetItemText(r, c));
}

void EditorDocumento::ImportoDaCelle(int r)
{
    const double P = ValoreCella(r, COL_PREZZO);
    // A price of 80 with a 25 % discount is 60 net; for a quantity of 3 the amount is 180.
    // ScriviImporto also brings the total of the line up to date.
    ScriviImporto(r, (P - P * ValoreCella(r, COL_SCONTO) / 100.0) * ValoreCella(r, COL_QTA));
}

bool EditorDocumento::RigaVuotaIntatta(int r) const
{
    // True when nothing has been typed in the row: each cell is blank, or is a quantity of 0. The
    // IsNumber test keeps a text that merely converts to 0 from passing for that zero.
    for (int c = 0; c < m_pGriglia->GetColumnCount(); ++c) {
        const QString t = m_pGriglia->GetItemText(r, c).trimmed();
        if (t.isEmpty() || (c == COL_QTA && StrToDouble(t) == 0 && IsNumber(t))) continue;
        return false;
    }
    return true;
}

// Words two refusals: no match sends the clerk back to the code or the list, while several matches
// can only be settled by choosing the row by name, since the code does not tell them apart.
void MessaggioCodice(const QString& codice, int nTrovati, const QString& tra, const QString& plurale, const QString& cosa)
{
    const QString Cosa = cosa.left(1).toUpper() + cosa.mid(1);
    if (nTrovati == 0)
        AfxMessageBox(QStringLiteral("%3 \"%1\" non trovato %2.\nCorreggere il %4 o sceglierlo dall'elenco.")
                          .arg(TestoCitato(codice), tra, Cosa, cosa),
                      MB_OK | MB_ICONWARNING);
    else
        AfxMessageBox(QStringLiteral("Il %4 \"%1\" è di %2 %3: scegliere la riga dall'elenco dei nomi.")
                          .arg(TestoCitato(codice))
                          .arg(nTrovati)
                          .arg(plurale, cosa),
                      MB_OK | MB_ICONWARNING);
}

// Finds the one item whose code, barcode or name is exactly the typed text and returns its ID.
// Kind 2 searches the services, the other kinds the articles. The match must be unique: a barcode
// shared by two articles fills nothing, because taking the first would put an arbitrary item on
// the line.
QString EditorDocumento::IdDelCodice(int r, int c, int nTipo, const QString& codice)
{
    const bool bServizi = nTipo == 2;
    const QString cosa = c == COL_BARCODE ? QStringLiteral("barcode") : c == COL_NOME ? QStringLiteral("nome") : QStringLiteral("codice");
    const QString campo = c == COL_BARCODE ? QStringLiteral("BARCODE") : c == COL_NOME ? QStringLiteral("NOME") : QStringLiteral("COD");
    QStringList ids;
    const int n = DbForEachRow(theApp.m_pDB,
                               QStringLiteral("SELECT ID FROM ") + (bServizi ? QStringLiteral("SERVIZI") : QStringLiteral("ARTICOLI")) +
                                   QStringLiteral(" WHERE ") + campo + QStringLiteral(" = ") + PrepareStrToDb(codice, 0),
                               [&](CDaoRecordset& rs) { ids << DbField(rs, QStringLiteral("ID"), 0); });
    if (n < 0) {
        m_pGriglia->SetItemText(r, c, m_strValoreCella);
        return QString();
    }
    if (ids.size() == 1 && IsDigits(ids.at(0))) return ids.at(0);
    MessaggioCodice(codice, int(ids.size()), bServizi ? QStringLiteral("tra i servizi") : QStringLiteral("tra gli articoli"),
                    bServizi ? QStringLiteral("servizi") : QStringLiteral("articoli"),
                    cosa);
    // The old value goes back first and the typed text is then offered again in the reopened cell.
    // The clerk can correct it, and the cell still holds its former content if the correction is
    // given up.
    m_pGriglia->SetItemText(r, c, m_strValoreCella);
    m_pGriglia->RiapriCella(r, c, codice);
    return QString();
}

// Fills a row from the article or service that criterio selects. Returns false only on a database
// error; when nothing is found the result is true, but the row gets no item data and no new entry
// row follows.
bool EditorDocumento::CercaRiga(int r, int nTipo, const QString& criterio)
{
    QS_ListCtrl* l = m_pGriglia;
    // Taken before the row is touched, since the next lines overwrite the quantity and the lookup
    // overwrites the price. ApplicaDigitati gets these values once the item's own are in place.
    const DigitatiRiga digitati = DigitatiPrimaDelCodice(r);
    l->SetItemText(r, COL_QTA, QStringLiteral("1"));
    QString sql;
    if (nTipo == 2) {
        // Price and discount of a service are renamed to the article's column names, so the same
        // code below can read both tables. A column added to that common code has to be in both
        // queries.
        sql = QStringLiteral("SELECT ID, COD, NOME, PREZZO AS PREZZO3, MISURA, SCONTO AS SCOACQ, IVA, BARCODE, NOTE FROM SERVIZI ");
        l->SetItemText(r, COL_TIPO, QStringLiteral("2"));
    } else {
        sql = QStringLiteral("SELECT ID, COD, NOME, PREZZOACQ, PREZZO3, MISURA, SCOACQ, IVA, BARCODE, NOTE FROM ARTICOLI ");
        l->SetItemText(r, COL_TIPO, QStringLiteral("1"));
    }
    const int tipo = nTipo == 2 ? 2 : 1;
    const int n = DbReadFirst(theApp.m_pDB, sql + criterio, [&](CDaoRecordset& rs) {
        auto f = [&](const char* c) { return DbField(rs, QString::fromLatin1(c), 2); };
        l->SetItemText(r, COL_CODICE, f("COD"));
        l->SetItemText(r, COL_NOME, f("NOME"));
        l->SetItemText(r, COL_UM, f("MISURA"));
        const double P = PrezzoProposto(StrToDouble(f("PREZZO3")));
        l->SetItemText(r, COL_PREZZO, Cent(P));
        l->SetItemText(r, COL_IVA, FormatPlain(StrToDouble(f("IVA")), 0));
        // The quantity was set to 1 above, so the amount equals the price. This has to come after
        // the rate is written, because the total of the line is worked out from the rate cell.
        ScriviImporto(r, P);
        const QString id = f("ID");
        l->SetItemText(r, COL_IDARTSER, id);
        l->SetItemText(r, COL_BARCODE, f("BARCODE"));
        if (tipo == 1) {
            // The cost keeps its cents and the discount its decimals: the profit counts them.
            const double acq = PrezzoProposto(StrToDouble(f("PREZZOACQ")));
            const double sc = StrToDouble(f("SCOACQ"));
            if (m_v.bCostoNetto) {
                // The net cost with all its decimals, as a stored line's cost reads back.
                l->SetItemText(r, COL_COSTO, FormatSixDecimals(PrezzoNetto(acq, sc), 2, true));
            } else {
                l->SetItemText(r, COL_COSTO, acq > 0 ? f("PREZZOACQ") : Cent(acq));
                if (m_v.nColScontoAcq >= 0) l->SetItemText(r, m_v.nColScontoAcq, f("SCOACQ"));
            }
        } else {
            // A service costs what its card says, as a stored line of it reads back: the profit
            // shown while the line is typed is the one shown when the document is opened again.
            const double costo = PrezzoProposto(StrToDouble(theApp.DBGetServizioCosto(id)));
            l->SetItemText(r, COL_COSTO, FormatSixDecimals(costo, 2, true));
            if (m_v.nColScontoAcq >= 0) l->SetItemText(r, m_v.nColScontoAcq, QStringLiteral("0"));
        }
        l->SetItemText(r, COL_TIPO, QString::number(tipo));
        l->SetItemText(r, COL_DESCRIZIONE, f("NOTE"));
        if (tipo == 1) {
            const QString cant = m_strIDCantiere.isEmpty() || m_strIDCantiere == QLatin1String("0") ? QStringLiteral("1") : m_strIDCantiere;
            l->SetItemText(r, COL_DISPO, theApp.DBGetMagazzinoQGiace(cant, id));
        }
    });
    if (n < 0) return false;
    if (n == 0) return true;
    if (m_v.bColoriRiga) {
        l->SetRowTextColor(tipo == 1 ? COLOR_ARTICOLO : COLOR_SERVIZIO, r);
        l->SetRowBkColor(LIGHTYELLOW, r);
        ++m_nRighe;
    }
    // What was typed before the code was chosen is applied over the item's values, before the
    // totals are worked out and after the row has its kind.
    ApplicaDigitati(r, tipo, digitati);
    AggiungiRigaVuota();
    Ricalcola();
    return true;
}

// ---- Totals ------------------------------------------------------------------------------------

int EditorDocumento::TrovaAliquota(const QString& strAliquota)
{
    // Rates are compared as numbers, so "22" and "22.00" share one entry. Lines at 22, 10 and 22
    // get the indexes 0, 1 and 0. Where the document has a VAT table, a sixth different rate is
    // refused with -1; the rates already in it are still found.
    const double r = StrToDouble(strAliquota);
    for (int i = 0; i < m_nAliquote; ++i)
        if (m_dAliquote[size_t(i)] == r) return i;
    if (m_v.totali.bTabellaIva && m_nAliquote >= kMaxAliquote) return -1;
    // The rates, their taxable amounts and the counter grow together, because one index is used
    // for all three.
    m_dAliquote.push_back(r);
    m_dImponibiliIva.push_back(0);
    return m_nAliquote++;
}

// Rebuilds the rate table from the grid and returns the sum of the line amounts, without VAT.
// Lines of 100 at 22 %, 50 at 10 % and 30 at 22 % give 180, with 130 under 22 and 50 under 10. fn
// is called with ctx for each line that counts, after its amount has been added.
double EditorDocumento::SommaRigheImpl(void (*fn)(void*, int, double), void* ctx)
{
    m_nAliquote = 0;
    m_dAliquote.clear();
    m_dImponibiliIva.clear();
    double T = 0;
    for (int r = 0; r < m_pGriglia->GetItemCount(); ++r) {
        const QString imp = m_pGriglia->GetItemText(r, COL_IMPORTO);
        if (imp.isEmpty() || !IsNumber(imp)) continue;
        // A line without a rate stays out of the totals until it gets one (the save refuses it).
        const QString iva = m_pGriglia->GetItemText(r, COL_IVA);
        if (!IsNumber(iva) || m_pGriglia->GetItemUserData(r) == kSenzaAliquota) continue;
        const double a = StrToDouble(imp);
        const int k = TrovaAliquota(iva);
        if (k < 0) {
            AfxMessageBox(QStringLiteral("Tropi %% sul IVA"), MB_OK);
            // The mark does two things: the save finds the line and refuses it, and the next sums
            // skip it before TrovaAliquota, so the message does not come back at every
            // recalculation.
            m_pGriglia->SetItemUserData(r, kSenzaAliquota);
            m_pGriglia->SetCellBkColor(RED, r, COL_IVA);
            continue;
        }
        T += a;
        m_dImponibiliIva[size_t(k)] += a;
        fn(ctx, r, a);
    }
    return T;
}

// The sum is run with a function that does nothing, just to bring the rate table in line with the
// grid. Passing false keeps the request from changing the further rate in the document.
QList<StampaDocumento::RigaIva> EditorDocumento::RigheIva()
{
    SommaRighe([](int, double) {});
    return StampaDocumento::RigheIva(TotaliDellaTabella(false).righe);
}

void EditorDocumento::MostraUtile()
{
    if (!m_lblUtile) return;
    // Green needs more than 10.00 after rounding to the cent: 10.004 stays red and 10.01 is green.
    // The colour is set even while the figure is hidden behind the word.
    m_lblUtile->SetTextColor(ArrotondaCent(m_dUtile) > 10.0 ? RGB(0, 255, 0) : RGB(255, 0, 0));
    m_lblUtile->SetText(m_bUtileVisibile ? FormatMoney(m_dUtile) : QStringLiteral("Utile"));
}

void EditorDocumento::OnStnClickedUtile()
{
    m_bUtileVisibile = m_bUtileVisibile ? 0 : 1;
    MostraUtile();
}

// ---- Line removal ------------------------------------------------------------------------------

void EditorDocumento::OnBnClickedEliminaRiga()
{
    QList<int> righe;
    // Matches the selection style set in ImpostaGriglia: the selected rows in one case, the
    // current row in the other. The current row may be -1 or past the end, so it is checked.
    if (m_v.bEliminaSelezionate) {
        for (int r = m_pGriglia->GetNextSelectedItem(-1); r >= 0; r = m_pGriglia->GetNextSelectedItem(r))
            righe << r;
    } else {
        const int r = m_pGriglia->m_nCurItem;
        if (r >= 0 && r < m_pGriglia->GetItemCount()) righe << r;
    }
    // Only lines leave the grid (the blank entry row stays, except where the document allows it).
    QList<int> linee;
    for (int r : righe) {
        // A line whose article or service has no code is still a line the save would write.
        const bool bLinea = m_v.bEliminaSelezionate ? !m_pGriglia->GetItemText(r, COL_NOME).trimmed().isEmpty()
                                                    : !m_pGriglia->GetItemText(r, COL_CODICE).trimmed().isEmpty() ||
                                                          RigaDaSalvare(r);
        // What was typed into the entry row goes too; a fresh entry row takes its place.
        if (bLinea || m_v.bEliminaRigaVuota || !RigaVuotaIntatta(r)) linee << r;
    }
    if (linee.isEmpty()) return;
    // All the rows are asked about before anything is changed, so one refusal leaves the whole
    // selection in place. The -1 stands where a quantity change passes the new quantity.
    for (int r : linee)
        if (RifiutaRiga(r, -1)) return;
    bool bVuotaTolta = false;
    for (int r : linee)
        if (!RigaDaSalvare(r) && !RigaVuotaIntatta(r)) bVuotaTolta = true;
    // A line stored by this document is deleted at the next save; a template's line or an
    // unsaved one is not this document's to delete.
    auto memorizzata = [&](int r) {
        return !m_strIDCarica.isEmpty() && !m_pGriglia->GetItemText(r, COL_ID).trimmed().isEmpty();
    };
    const int nMax = int(m_aRigheEliminate.size());
    int f = 0;
    // Finds the first free slot. Earlier removals not yet saved occupy the front of the table, so
    // f is also the number of slots in use.
    while (f < nMax && m_aRigheEliminate[size_t(f)].nIDRiga >= 0)
        ++f;
    // Only lines already stored need a slot; an unsaved line just disappears from the grid.
    int nMemorizzate = 0;
    for (int r : linee)
        if (memorizzata(r)) ++nMemorizzate;
    const QString limite = QString::asprintf("Non si possono eliminare più di %d righe. \nSalvare la fattura e riaprirla "
                                             "per eliminare altre righe.",
                                             nMax);
    if (nMemorizzate > 0 && f >= nMax) {
        AfxMessageBox(limite);
        return;
    }
    // With 10 slots, 8 of them used and 5 stored lines chosen, 8 + 5 exceeds 10, so the list is
    // cut to its first 10 - 8 = 2 rows and the others stay in the grid.
    if (f + nMemorizzate > nMax) {
        AfxMessageBox(limite + QString::asprintf(" \nAdesso possono essere eliminate solo le prime: \n%d righe dalle %d "
                                                 "righe selezionate.",
                                                 nMax - f, int(linee.size())));
        linee = linee.mid(0, nMax - f);
    }
    for (int r : linee) {
        if (!memorizzata(r)) continue;
        // The identities are copied while the row still exists; after DeleteItem below there would
        // be nothing left to tell the save what to delete.
        m_aRigheEliminate[size_t(f++)] = Rimossa(r);
    }
    // Rows go from the last to the first, so the positions still to be used stay valid: with rows
    // 2 and 5, deleting 2 first would turn row 5 into row 4.
    for (int i = int(linee.size()) - 1; i >= 0; --i)
        m_pGriglia->DeleteItem(linee.at(i));
    const int n = m_pGriglia->GetItemCount();
    // Puts a fresh entry row in place of the one that was removed, unless the grid already ends
    // with a blank one; two would otherwise pile up.
    if (bVuotaTolta && (n == 0 || !RigaVuotaIntatta(n - 1))) AggiungiRigaVuota();
    Ricalcola();
}

// Keeps the line's ID together with kind and item, because the row is no longer in the grid when
// the save handles the removal.
RigaEliminata EditorDocumento::Rimossa(int r) const
{
    RigaEliminata e;
    e.nIDRiga = StrToInt(m_pGriglia->GetItemText(r, COL_ID));
    e.nTipo = StrToInt(m_pGriglia->GetItemText(r, COL_TIPO));
    e.nIDArtSer = StrToInt(m_pGriglia->GetItemText(r, COL_IDARTSER));
    return e;
}

// ---- Line moves --------------------------------------------------------------------------------

bool EditorDocumento::ChiediOrdinamento()
{
    // Moving lines makes sense only while the grid is sorted by the order column. True means the
    // question was asked, and the caller must stop whatever the answer: after a sort the current
    // row number may point to another line.
    const int col = m_v.nColOrdinamento;
    if (m_pGriglia->GetSortColumn() == col) return false;
    if (AfxMessageBox(QStringLiteral("Ordinare in base alla colona predefinita?"), MB_YESNO | MB_ICONERROR) == IDYES)
        m_pGriglia->SortItems(col, TRUE);
    return true;
}

// Stores the document, loads it again and returns the new position of the line that was current,
// or -1 if a step failed or there is no such line. Callers must use this result in place of their
// old row number.
int EditorDocumento::SalvaERicarica(const QString& strIDRiga)
{
    // Direction and row are read now because the load rebuilds the grid and loses both.
    const BOOL bAscendente = m_pGriglia->IsSortAscending();
    const int r = m_pGriglia->m_nCurItem;
    // A line the save is about to store is known afterwards by its new identity.
    const bool bLinea = r >= 0 && r < m_pGriglia->GetItemCount() && RigaDaSalvare(r);
    if (SalvaDocumento() != 0) return -1;
    // Falls between the save and the load on purpose: the save has given the row its identity, and
    // the load has not yet moved it.
    const QString id = bLinea ? m_pGriglia->GetItemText(r, COL_ID).trimmed() : strIDRiga;
    if (CaricaDocumento(0) != 0) return -1;
    // The load rebuilds the grid without the blank entry row.
    AggiungiRigaVuota();
    Ricalcola();
    RiordinaSu(id, bAscendente);
    return id.isEmpty() ? -1 : m_pGriglia->m_nCurItem;
}

// Sorts by the order column and finds the line again by its ID, since its row number may have
// changed. With an empty or unknown ID nothing is selected and the current row stays -1.
void EditorDocumento::RiordinaSu(const QString& strIDRiga, BOOL bAscendente)
{
    m_pGriglia->SortItems(m_v.nColOrdinamento, bAscendente);
    m_pGriglia->DeselectAll();
    m_pGriglia->m_nCurItem = -1;
    if (strIDRiga.isEmpty()) return;
    for (int i = 0; i < m_pGriglia->GetItemCount(); ++i) {
        if (m_pGriglia->GetItemText(i, COL_ID).trimmed() == strIDRiga) {
            m_pGriglia->SelectItem(i, FALSE);
            m_pGriglia->EnsureVisible(i);
            return;
        }
    }
}

// Moves the current line one place up by exchanging its order value with that of the line above. A
// negative column means the variant has no stored order, and the first row has nowhere to go.
void EditorDocumento::OnBnClickedSu()
{
    const int col = m_v.nColOrdinamento;
    if (col < 0 || ChiediOrdinamento()) return;
    int r = m_pGriglia->m_nCurItem;
    if (r <= 0 || r >= m_pGriglia->GetItemCount()) return;
    // A document not saved yet has no stored rows to update, so the exchange takes place in the
    // grid alone.
    if (m_strIDCarica.isEmpty()) {
        SpostaInGriglia(r, r - 1);
        return;
    }
    // A line without its stored order is saved first so that only this document's lines are
    // rewritten.
    if (m_pGriglia->GetItemText(r - 1, col).isEmpty() || m_pGriglia->GetItemText(r, col).isEmpty()) {
        // The blank entry row has no line to move: the save is all it gets.
        r = SalvaERicarica(m_pGriglia->GetItemText(r, COL_ID).trimmed());
        if (r <= 0) return;
    }
    const QString a = m_pGriglia->GetItemText(r - 1, col);
    const QString b = m_pGriglia->GetItemText(r, col);
    if (a.isEmpty() || b.isEmpty()) return;
    const QString idSopra = m_pGriglia->GetItemText(r - 1, COL_ID).trimmed();
    const QString id = m_pGriglia->GetItemText(r, COL_ID).trimmed();
    // With order 3 above and 4 on the current line, the line above gets 4 and the current one 3.
    // The database comes first: if the update fails, the grid keeps showing the order that is
    // stored.
    if (!ScambiaOrdinam(idSopra, b, id, a)) return;
    m_pGriglia->SetItemText(r - 1, col, b);
    m_pGriglia->SetItemText(r, col, a);
    // The cells have just exchanged their values, and the rows change places only with this sort.
    // It also keeps the moved line selected, so the key can be pressed again.
    RiordinaSu(id, m_pGriglia->IsSortAscending());
}

// The counterpart of OnBnClickedSu, exchanging with the line below. There the value below is
// tested first and an empty one ends the move, so a save is made only for a current line that has
// no order yet.
void EditorDocumento::OnBnClickedGiu()
{
    const int col = m_v.nColOrdinamento;
    if (col < 0 || ChiediOrdinamento()) return;
    int r = m_pGriglia->m_nCurItem;
    if (r < 0 || r + 1 >= m_pGriglia->GetItemCount()) return;
    if (m_strIDCarica.isEmpty()) {
        SpostaInGriglia(r, r + 1);
        return;
    }
    // Nothing moves below the blank entry row or a line not saved yet.
    if (m_pGriglia->GetItemText(r + 1, col).isEmpty()) return;
    if (m_pGriglia->GetItemText(r, col).isEmpty()) {
        r = SalvaERicarica(m_pGriglia->GetItemText(r, COL_ID).trimmed());
        // Checked again because the reload may have put the line in another row, possibly the last
        // one.
        if (r < 0 || r + 1 >= m_pGriglia->GetItemCount()) return;
    }
    const QString s = m_pGriglia->GetItemText(r, col);
    const QString c = m_pGriglia->GetItemText(r + 1, col);
    if (s.isEmpty() || c.isEmpty()) return;
    const QString idSotto = m_pGriglia->GetItemText(r + 1, COL_ID).trimmed();
    const QString id = m_pGriglia->GetItemText(r, COL_ID).trimmed();
    if (!ScambiaOrdinam(idSotto, s, id, c)) return;
    m_pGriglia->SetItemText(r + 1, col, s);
    m_pGriglia->SetItemText(r, col, c);
    RiordinaSu(id, m_pGriglia->IsSortAscending());
}

// The arguments are two pairs of line ID and new order, so the caller crosses the values: each
// line is passed with the order of the other.
bool EditorDocumento::ScambiaOrdinam(const QString& strID1, const QString& strOrd1, const QString& strID2,
                                     const QString& strOrd2)
{
    // Both lines take their new places or neither does: never two lines at one place.
    try {
        // Commit is reached only when both updates succeeded. Leaving early, by the return or by
        // an exception, keeps the first update from staying alone.
        CDaoTransaction transazione(theApp.m_pDB);
        if (AggiornaOrdinam(strID1, strOrd1) != 0 || AggiornaOrdinam(strID2, strOrd2) != 0) return false;
        transazione.Commit();
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
        return false;
    }
    return true;
}

// ---- Line editors ------------------------------------------------------------------------------

void EditorDocumento::OnBnClickedModificaRiga()
{
    // Opens the card of the item behind the line, not the line itself. Kinds other than article
    // and service have no card, and a variant may leave either window out, so both are tested
    // before the call.
    if (!m_v.bModificaRiga) return;
    const int r = m_pGriglia->m_nCurItem;
    if (r < 0 || r >= m_pGriglia->GetItemCount()) return;
    const QString titolo = QStringLiteral("Modifica -> %1").arg(m_pGriglia->GetItemText(r, COL_NOME));
    const QString id = m_pGriglia->GetItemText(r, COL_IDARTSER);
    // What the editor changes reaches the line only at its next lookup.
    switch (TipoRiga(r)) {
    case 1:
        if (m_v.finestre.modificaArticolo) m_v.finestre.modificaArticolo(this, titolo, id);
        break;
    case 2:
        if (m_v.finestre.modificaServizio) m_v.finestre.modificaServizio(this, titolo, id);
        break;
    default:
        break;
    }
}

void EditorDocumento::OnBnClickedModificaDescrizione()
{
    const int r = m_pGriglia->m_nCurItem;
    if (r < 0 || r >= m_pGriglia->GetItemCount()) return;
    const QString codice = m_pGriglia->GetItemText(r, COL_CODICE);
    const QString nome = m_pGriglia->GetItemText(r, COL_NOME);
    // A row without code and name has no item for the text to describe. Variants that allow free
    // text on an empty row switch this test off.
    if (!m_v.bDescrizioneRigaVuota && codice.trimmed().isEmpty() && nome.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("Selezionare prima un articollo o un servizio nella lista sottostante.\n "
                                     "Imposibile modificare la descrizione di una riga vuota."));
        m_pGriglia->setFocus();
        return;
    }
    DlgModifica dlg(this);
    // The title text has two places, for code and name. Passing both in one arg call replaces them
    // in a single pass, so a percent sign followed by a digit inside a code is not taken for the
    // second place.
    dlg.m_strTitolo = m_v.strTitoloDescrizione.arg(codice, nome);
    dlg.m_strTesto = m_pGriglia->GetItemText(r, COL_DESCRIZIONE);
    // Only OK changes the line, and only in the grid; the text is stored with the rest of the
    // document at the next save.
    if (dlg.DoModal() == IDOK) m_pGriglia->SetItemText(r, COL_DESCRIZIONE, dlg.m_strTesto);
}
