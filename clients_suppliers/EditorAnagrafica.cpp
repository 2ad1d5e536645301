/*
 * Runs the steps a client editor and a supplier editor have in common, with the differences coming
 * from m_tipo and the virtual methods. The members are the state everything shares: a handler
 * first pulls the boxes into them with UpdateData(TRUE), changes them, then writes them back with
 * ScriviControlli. Loading and saving both go through the column table of ColonneRecord, so a
 * field listed there is read and written alike. ApriModulo fills the payment and category lists
 * before the record; the long town list follows later, through RiempiDopoApertura.
 */
#include "EditorAnagrafica.h"

#include "IndirizzoWeb.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_EditNum.h"
#include "QS_Func/QS_Label.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/Utility.h"
#include "forms/Comuni.h"
#include "platform/ui/ListaScrivibile.h"
#include "forms/DlgCategoria.h"
#include "platform/shell/ContaMessaggi.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/Casella.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>


using enum EditorAnagrafica::Id;

// Handlers are bound by control id before a derived constructor can build the form. m_cbCitta and
// the other control pointers are still null in this body, so it must not use them.
EditorAnagrafica::EditorAnagrafica(const Tipo& tipo, QWidget* pParent) : EditorBase(pParent), m_tipo(tipo)
{
    SetWindowText(m_tipo.strTitolo);
    MapCommand(IDC_CITTA, CBN_SELCHANGE, [this] { OnCbnSelchangeCitta(); });
    MapCommand(IDC_EMAIL, EN_KILLFOCUS, [this] { OnEnKillfocusEmail(); });
    MapClicked(IDC_MAPPA, [this] { OnBnClickedMappa(); });
    MapClicked(IDC_VERIFICA, [this] { OnBnClickedVerifica(); });
    MapClicked(IDC_CATEGORIA_NUOVA, [this] { OnBnClickedCategoriaNuova(); });
    MapClicked(IDC_CATEGORIA_MODIFICA, [this] { OnBnClickedCategoriaModifica(); });
    MapClicked(IDC_CATEGORIA_CANCELLA, [this] { OnBnClickedCategoriaCancella(); });
}

// ---- Web buttons ----

void EditorAnagrafica::OnBnClickedMappa()
{
    // Pulls the boxes into the members first, so the address is built from what is on screen and
    // not from the record as loaded.
    UpdateData(TRUE);
    m_strUrlVerifica = IndirizzoWeb::UrlVerifica(m_strCap, m_strAddress, m_strCitta);
    MostraMappa();
}

void EditorAnagrafica::OnBnClickedVerifica()
{
    // The check reads the page itself: the desktop browser is not needed for it.
    UpdateData(TRUE);
    m_strUrlVerifica = IndirizzoWeb::UrlVerifica(m_strCap, m_strAddress, m_strCitta);
    VerificaIndirizzo();
}

// ---- Form ----

QWidget* EditorAnagrafica::Etichetta(QGridLayout* g, int r, int c, const QString& strTesto)
{
    // Captions take consecutive ids from IDC_CAPTIONS in the order they are made: the seven of
    // CreaModulo get 1300 to 1306 when it runs first, and the editor's own go on from 1307. A
    // caption inserted earlier shifts the ids of those after it.
    return AddControl(g, r, c, m_nEtichetta++, CtrlKind::Static, strTesto);
}

QWidget* EditorAnagrafica::Casella(QGridLayout* g, int r, int c, int nID, int nSpan)
{
    // The opening balance is an amount: read as the office types it ("1.000" is a thousand), and
    // bounded as every amount box.
    if (nID == IDC_AVERE) {
        auto* e = Place(g, r, c, new QS_EditNum, nID, QString(), 1, nSpan);
        e->SetTipo(TipoNumero::Importo);
        return e;
    }
    return AddControl(g, r, c, nID, CtrlKind::Edit, {}, 1, nSpan);
}

// Captions go in columns 0 and 2, boxes in 1 and 3; a box with a span of 3 runs from column 1 to
// the right edge. Rows 0 to 4 are used here, so the caller adds its own from row 5 of the returned
// grid. pRigaAlta is an output: it receives the upper row, where the caller can add further
// buttons.
QGridLayout* EditorAnagrafica::CreaModulo(QHBoxLayout*& pRigaAlta)
{
    QVBoxLayout* root = RootLayout();
    m_lblTitolo = Place(root, new QS_Label, IDC_TITOLO);
    m_lblTitolo->setMinimumHeight(8);

    pRigaAlta = NewRow();
    AddControl(pRigaAlta, IDC_COD_CAPTION, CtrlKind::Static, QStringLiteral("Cod:"));
    // The cast is unchecked: it relies on CtrlKind::Edit producing a QLineEdit.
    auto* cod = static_cast<QLineEdit*>(AddControl(pRigaAlta, IDC_COD, CtrlKind::Edit));
    cod->setEnabled(false);
    cod->setMaximumWidth(90);
    pRigaAlta->addStretch();
    Place(pRigaAlta, new QS_Button, IDC_MAPPA, QStringLiteral("Mappa"));
    Place(pRigaAlta, new QS_Button, IDC_VERIFICA, QStringLiteral("Verifica"));

    QGridLayout* g = NewGrid();
    g->setColumnStretch(1, 3);
    g->setColumnStretch(3, 2);
    g->setHorizontalSpacing(10);
    Etichetta(g, 0, 0, QStringLiteral("Rag. Sociale:"));
    Casella(g, 0, 1, IDC_NOME, 3);
    Etichetta(g, 1, 0, QStringLiteral("Categoria:"));
    // A nested row lets the combo and its three buttons share one grid cell; only the combo has a
    // stretch, so it takes the spare width.
    auto* cat = new QHBoxLayout;
    g->addLayout(cat, 1, 1, 1, 3);
    m_cbCategoria = Place(cat, new QS_ComboBox, IDC_CATEGORIA, QString(), 1);
    Place(cat, new QS_Button, IDC_CATEGORIA_NUOVA, QStringLiteral("N&uova"));
    Place(cat, new QS_Button, IDC_CATEGORIA_MODIFICA, QStringLiteral("M&od."));
    Place(cat, new QS_Button, IDC_CATEGORIA_CANCELLA, QStringLiteral("C&anc"));
    Etichetta(g, 2, 0, QStringLiteral("Indirizzo:"));
    Casella(g, 2, 1, IDC_ADDRESS, 3);
    Etichetta(g, 3, 0, QStringLiteral("Città:"));
    m_cbCitta = Place(g, 3, 1, new QS_ComboBox, IDC_CITTA);
    // Editable, so a town the list does not hold can be typed; NoInsert keeps Qt from adding that
    // text to the list on Enter.
    m_cbCitta->setEditable(true);
    m_cbCitta->setInsertPolicy(QComboBox::NoInsert);
    Etichetta(g, 3, 2, QStringLiteral("Prov.:"));
    Casella(g, 3, 3, IDC_PROV);
    Etichetta(g, 4, 0, QStringLiteral("C.A.P.: "));
    Casella(g, 4, 1, IDC_CAP);
    Etichetta(g, 4, 2, QStringLiteral("Regione: "));
    Casella(g, 4, 3, IDC_REGIONE);
    return g;
}

void EditorAnagrafica::CreaPiede()
{
    QHBoxLayout* bottom = NewRow();
    Place(bottom, new QS_Button, ID_HELP, QStringLiteral("Aiuto"));
    bottom->addStretch();
    Place(bottom, new QS_Button, IDOK, QStringLiteral("OK"));
    Place(bottom, new QS_Button, IDCANCEL, QStringLiteral("Annulla"));
    auto* footer = static_cast<QLabel*>(
        AddControl(RootLayout(), IDC_PIEDE, CtrlKind::Static, QStringLiteral("Fatturazione && Magazzino")));
    footer->setAlignment(Qt::AlignCenter);
    AddControl(RootLayout(), IDC_PIEDE_NASCOSTO, CtrlKind::Static)->setVisible(false);
}

// The order matters. The payment and category lists come before the record, so that a stored value
// finds its entry when ScriviControlli writes the controls. The town list is not filled here but
// left to the timer. Buttons that only one of the editors has are looked up and skipped when
// absent.
void EditorAnagrafica::ApriModulo()
{
    EditorBase::OnInitDialog();
    ImpostaCornice();
    ImpostaBottone(GetDlgItem(IDC_MAPPA), 0, 247);
    ImpostaBottone(GetDlgItem(IDC_VERIFICA), 0, 248);
    // The other small buttons of the form in the same style.
    for (int id :
         {IDC_TOMTOM, IDC_CATEGORIA_NUOVA, IDC_CATEGORIA_MODIFICA, IDC_CATEGORIA_CANCELLA, IDC_TIPOPAG_NUOVO})
        if (auto* b = GetDlgItemAs<QS_Button>(id)) b->SetStylePreset(0);
    CaricaTipiPagamento();
    CaricaCategorie();
    ApriRecord();
    AvviaTimerRiempimento();
    ScriviControlli();
    GetDlgItem(IDC_MAPPA)->setToolTip(
        QStringLiteral("Visualizza la posizione sulla mappa. \nNecessario un collegamento a internet."));
    GetDlgItem(IDC_VERIFICA)
        ->setToolTip(
            QStringLiteral("Controlla i dati inseriti in internet.\nNecessario un collegamento a internet."));
    // Replaces the constructor's caption, which held the kind word alone: "Cliente" becomes
    // "Cliente - " followed by m_strTitolo.
    SetWindowText(m_tipo.strTitolo + QStringLiteral(" - ") + m_strTitolo);
}

// Works in both directions, as pDX says. Each length check stands right after the exchange of its
// own field, as MFC requires, because a failed check returns to the control exchanged last; keep
// the pairs together when adding a field. The web address limit is a parameter because it belongs
// to the editor that calls.
void EditorAnagrafica::DDX_Anagrafica(CDataExchange* pDX, int nMaxWeb)
{
    DDX_Text(pDX, IDC_COD, m_strID);
    DDX_Text(pDX, IDC_NOME, m_strNome);
    DDV_MaxChars(pDX, m_strNome, 80);
    DDX_CBString(pDX, IDC_CATEGORIA, m_strCategoria);
    DDX_Text(pDX, IDC_ADDRESS, m_strAddress);
    DDV_MaxChars(pDX, m_strAddress, 100);
    DDX_CBString(pDX, IDC_CITTA, m_strCitta);
    DDX_Text(pDX, IDC_PROV, m_strProv);
    DDV_MaxChars(pDX, m_strProv, 2);
    DDX_Text(pDX, IDC_CAP, m_strCap);
    DDV_MaxChars(pDX, m_strCap, 10);
    DDX_Text(pDX, IDC_REGIONE, m_strRegione);
    DDX_Text(pDX, IDC_TELEFONO, m_strTelefono);
    DDV_MaxChars(pDX, m_strTelefono, 20);
    DDX_Text(pDX, IDC_TELUFF, m_strTelUff);
    DDX_Text(pDX, IDC_MOBILE, m_strMobile);
    DDV_MaxChars(pDX, m_strMobile, 20);
    DDX_Text(pDX, IDC_FAX, m_strFax);
    DDV_MaxChars(pDX, m_strFax, 20);
    DDX_Text(pDX, IDC_EMAIL, m_strEmail);
    DDV_MaxChars(pDX, m_strEmail, 100);
    DDX_Text(pDX, IDC_WEB, m_strWeb);
    DDV_MaxChars(pDX, m_strWeb, nMaxWeb);
    DDX_Text(pDX, IDC_PIVA, m_strPIva);
    DDV_MaxChars(pDX, m_strPIva, 16);
    DDX_Text(pDX, IDC_CFISCALE, m_strCFiscale);
    DDV_MaxChars(pDX, m_strCFiscale, 16);
    DDX_Text(pDX, IDC_BANCA, m_strBanca);
    DDV_MaxChars(pDX, m_strBanca, 50);
    DDX_Text(pDX, IDC_ABI, m_strAbi);
    DDV_MaxChars(pDX, m_strAbi, 5);
    DDX_Text(pDX, IDC_CAB, m_strCab);
    DDV_MaxChars(pDX, m_strCab, 5);
    DDX_Text(pDX, IDC_CIN, m_strCin);
    DDX_Text(pDX, IDC_CONTO, m_strConto);
    DDX_Text(pDX, IDC_SKYPE, m_strSkype);
    DDV_MaxChars(pDX, m_strSkype, 40);
    DDX_Text(pDX, IDC_AVERE, m_strAvere);
    DDV_MaxChars(pDX, m_strAvere, 20);
    DDX_Text(pDX, IDC_NOTE, m_strNote);
}

// ---- Record ----

std::vector<QPair<QString, QString*>> EditorAnagrafica::CampiComuni()
{
    // The pointers lead into this object, so the list serves both to read a row into the members
    // and to write them out, and must not outlive the editor. The brackets around NOTE go into the
    // SQL as they are, quoting it as a column name. The category is not here: CampiRecord supplies
    // it as IDCAT with no member.
    return {{QStringLiteral("NOME"), &m_strNome},         {QStringLiteral("PIVA"), &m_strPIva},
            {QStringLiteral("CFISCALE"), &m_strCFiscale}, {QStringLiteral("ADDRESS"), &m_strAddress},
            {QStringLiteral("CAP"), &m_strCap},           {QStringLiteral("CITTA"), &m_strCitta},
            {QStringLiteral("PROV"), &m_strProv},         {QStringLiteral("TELEFONO"), &m_strTelefono},
            {QStringLiteral("FAX"), &m_strFax},           {QStringLiteral("MOBILE"), &m_strMobile},
            {QStringLiteral("EMAIL"), &m_strEmail},       {QStringLiteral("SKYPE"), &m_strSkype},
            {QStringLiteral("WEB"), &m_strWeb},           {QStringLiteral("PAGAMENTO"), &m_strPagamento},
            {QStringLiteral("BANCA"), &m_strBanca},       {QStringLiteral("ABI"), &m_strAbi},
            {QStringLiteral("CAB"), &m_strCab},           {QStringLiteral("[NOTE]"), &m_strNote},
            {QStringLiteral("AVERE"), &m_strAvere},       {QStringLiteral("REGIONE"), &m_strRegione},
            {QStringLiteral("CONTO"), &m_strConto},       {QStringLiteral("CIN"), &m_strCin},
            {QStringLiteral("TELUFF"), &m_strTelUff}};
}


QString EditorAnagrafica::Testo(const QString& s) const
{
    return PrepareStrToDb(s, 0);
}

std::vector<ColonnaRecord> EditorAnagrafica::ColonneRecord()
{
    std::vector<ColonnaRecord> colonne;
    for (const auto& [col, membro] : CampiRecord()) {
        // With no member to point to, the category travels through two lambdas. The first looks up
        // the identity when it is called, so it uses the name m_strCategoria holds at that moment.
        // The second only sets the identity aside; CaricaRecord turns it into a category
        // afterwards.
        if (!membro) // the category: kept by name, stored by identity
            colonne.push_back({col, nullptr, 0,
                               [this] {
                                   // A lookup that failed has had its box, and the save stops on
                                   // it: its error text is no number to refuse a second time.
                                   const int nBox = AfxMessageBoxCount();
                                   const QString id = IdCategoria(m_strCategoria);
                                   // A count that moved during the lookup means a box was shown:
                                   // if it was 4 before and is 5 now, the column gets the plain
                                   // word NULL instead of the returned text.
                                   if (AfxMessageBoxCount() != nBox) return QStringLiteral("NULL");
                                   return PrepareStrToDb(id, 1);
                               },
                               [this](const QString& v) { m_strIdCatLetto = v; }});
        else // the opening credit is an Italian number, everything else text
            colonne.push_back({col, membro, col == QLatin1String("AVERE") ? 1 : 0});
    }
    return colonne;
}

void EditorAnagrafica::CaricaRecord(const QString& strID)
{
    // A name already present means the members hold a record or typed data, which a second load
    // would overwrite.
    if (!m_strNome.isEmpty()) return;
    // Emptied first, so a load that reads no row does not hand ImpostaCategoria the identity of an
    // earlier record.
    m_strIdCatLetto.clear();
    CaricaDaTabella(strID);
    // Has to follow CaricaDaTabella, whose column callback is what fills m_strIdCatLetto.
    ImpostaCategoria(m_strIdCatLetto);
}

int EditorAnagrafica::InserisciRecord()
{
    return InserisciInTabella();
}

int EditorAnagrafica::AggiornaRecord()
{
    return AggiornaInTabella();
}

QString EditorAnagrafica::UltimoID()
{
    return UltimoIDInTabella(m_tipo.strTitolo);
}

void EditorAnagrafica::PreparaSalvataggio()
{
    // The name without leading blanks.
    int i = 0;
    while (i < m_strNome.size() && m_strNome.at(i).isSpace())
        ++i;
    // With "  ABC" the loop stops at 2 and "ABC" remains; blanks at the end are kept. A name of
    // three blanks gives i = 3 and becomes empty, the case Controlla refuses.
    m_strNome = m_strNome.mid(i);
}

// ---- Lists ----

void EditorAnagrafica::RiempiCategorie(QS_ComboBox* pCombo)
{
    pCombo->clear();
    QStringList nomi;
    DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT NOME FROM %1").arg(m_tipo.strTabellaCategorie),
                 [&](CDaoRecordset& rs) {
                     const QString nome = DbField(rs, QStringLiteral("NOME"));
                     // Rows whose name reads back as the text NULL get no entry.
                     if (nome != QLatin1String("NULL")) nomi << nome;
                 });
    AggiungiOrdinati(pCombo, nomi);
    // Qt selects the first item added to an empty combo. Clearing the selection avoids showing a
    // category the record does not have; the caller then writes m_strCategoria to the control.
    pCombo->setCurrentIndex(-1);
}

void EditorAnagrafica::RiempiDopoApertura()
{
    // Only the first call sees 0 and goes on; later ones return at once. The call is counted
    // before the fill, so a fill that returns false is not tried again.
    if (m_nRiempimenti++ > 0) return;
    if (!Comuni::RiempiElenco(m_cbCitta)) return;
    // Filling an editable combo can change its text, so the members are written to the controls
    // again.
    ScriviControlli();
}

// ---- Checks ----

bool EditorAnagrafica::ControllaTelefono(QString& strNumero, const QString& strMessaggio, int nID)
{
    // An empty number passes: the phone fields are optional.
    if (strNumero.isEmpty()) return true;
    // strNumero is the member itself, so the blanks are gone from what will be saved too: "NNN /
    // NNNNNNN" becomes "NNN/NNNNNNN", the form the message asks for.
    strNumero.remove(QLatin1Char(' '));
    if (IsValidPhone(strNumero)) return true;
    shell::Desktop::instance().messageBox(strMessaggio, QStringLiteral("OK"), MB_OK);
    GotoDlgCtrl(GetDlgItem(nID));
    return false;
}

// Stops at the first failure, with one message and the focus on the box concerned. The name and
// the Partita IVA are mandatory.
bool EditorAnagrafica::Controlla()
{
    if (m_strNome.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire la ragione sociale del %1").arg(m_tipo.strNome));
        GotoDlgCtrl(GetDlgItem(IDC_NOME));
        return false;
    }
    // Only emptiness is tested, so the 0 the message suggests for an unknown number is accepted.
    if (m_strPIva.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire la Partita IVA del %1.\nSe non si conosce inserire 0.")
                          .arg(m_tipo.strNome));
        GotoDlgCtrl(GetDlgItem(IDC_PIVA));
        return false;
    }
    // The && chain ends at the first bad number: the ones after it are neither checked nor
    // stripped of blanks until the next attempt.
    return ControllaTelefono(m_strTelefono,
                             QStringLiteral("Inserire il numero di telefono nella forma:\n\n NNN/NNNNNNN "),
                             IDC_TELEFONO) &&
           ControllaTelefono(m_strMobile,
                             QStringLiteral("Inserire il numero di cellulare nella forma:\n\n NNN/NNNNNNN "),
                             IDC_MOBILE) &&
           ControllaTelefono(
               m_strFax, QStringLiteral("Inserire il numero di fax nella forma:\n\n NNN/NNNNNNN "), IDC_FAX);
}

// ---- Field handlers ----

void EditorAnagrafica::OnCbnSelchangeCitta()
{
    UpdateData(TRUE);
    // An entry of the list, or a town typed that the list does not hold: the boxes the town
    // before it filled are emptied.
    const bool bVoce = m_cbCitta->currentIndex() >= 0;
    // For a list entry the item's own text replaces what the exchange read; a typed town keeps the
    // text of the box.
    if (bVoce) m_strCitta = m_cbCitta->itemText(m_cbCitta->currentIndex());
    // Segui gets the town before this choice and the new one, with the three members that depend
    // on it. A negative result leaves the controls alone, 0 means nothing was filled in, and a
    // positive one marks the C.A.P. as proposed.
    const int n = Comuni::Segui(ui::TestoPrimaDellaScelta(m_cbCitta), m_strCitta, m_strCap, m_strProv, m_strRegione);
    if (n < 0) return;
    // The message is for a list entry only; a typed town that gives 0 passes without it.
    if (n == 0 && bVoce) AfxMessageBox(QStringLiteral("controlare in nome dell ") + m_tipo.strNome);
    ScriviControlli();
    // Filled from the town: a press into the box selects it, so a C.A.P. typed replaces it.
    if (n > 0) SegnaProposto(GetDlgItem(IDC_CAP), m_strCap);
}

void EditorAnagrafica::OnEnKillfocusEmail()
{
    // Focus can also leave the box because the dialog is closing; without this test a half-typed
    // address would raise the message after Cancel.
    if (IsEnded()) return;
    UpdateData(TRUE);
    if (!m_strEmail.isEmpty() && !IsValidEmail(m_strEmail)) {
        shell::Desktop::instance().messageBox(
            QStringLiteral("Inserire l'imail nella forma:\n mionome@miodominio.estensionedominio"),
            QStringLiteral("OK"), MB_OK);
        // Puts the user back in the box; an empty address is accepted, so clearing it is a way
        // out.
        GotoDlgCtrl(GetDlgItem(IDC_EMAIL));
    }
}

// ---- Categories ----

void EditorAnagrafica::OnBnClickedCategoriaNuova()
{
    // ScriviControlli at the end rewrites every control from the members, so anything typed and
    // not yet pulled in would be lost without this.
    UpdateData(TRUE);
    DlgCategoria dlg(this);
    dlg.m_nTipo = m_tipo.nTipoCategoria;
    if (dlg.DoModal() != IDOK) return;
    const int opzioni[] = {dlg.m_bOpzione1, dlg.m_bOpzione2};
    QString valori;
    // Takes one dialog flag for each column in opzioniCategoria. With {"CLIENTIEF"} the loop runs
    // once, the second flag is ignored, and the statement reads INSERT INTO CATCLI (NOME,
    // CLIENTIEF) VALUES ( name ,flag). The list must hold one or two columns: the comma after NOME
    // is fixed and the array has two flags.
    for (int i = 0; i < m_tipo.opzioniCategoria.size(); ++i)
        valori += QStringLiteral(" ,") + BoolToStr(opzioni[i]);
    const QString sql =
        QStringLiteral("INSERT INTO %1 (NOME, %2) ")
            .arg(m_tipo.strTabellaCategorie, m_tipo.opzioniCategoria.join(QStringLiteral(", "))) +
        QStringLiteral("VALUES ( ") + PrepareStrToDb(dlg.m_strNome, 0) + valori + QStringLiteral(")");
    // A result other than 0 means the row was not added, so the list and the chosen category stay
    // as they were.
    if (DbExecute(theApp.m_pDB, sql) != 0) return;
    AggiungiOrdinato(m_cbCategoria, dlg.m_strNome);
    m_strCategoria = dlg.m_strNome;
    ScriviControlli();
    // MatchFixedString ignores case, so the entry is found even if its capitals differ.
    m_cbCategoria->setCurrentIndex(m_cbCategoria->findText(dlg.m_strNome, Qt::MatchFixedString));
}

void EditorAnagrafica::OnBnClickedCategoriaModifica()
{
    UpdateData(TRUE);
    DlgCategoria dlg(this);
    // The combo gives only a name; the identity found here selects the flags to show and later the
    // row to update.
    dlg.m_strID = IdCategoria(m_strCategoria);
    dlg.m_strNome = m_strCategoria;
    LeggiOpzioniCategoria(dlg.m_strID, dlg);
    dlg.m_nTipo = m_tipo.nTipoCategoria;
    // Called with the dialog, so it uses the name and flags as they stand at that moment. For
    // {"CLIENTIEF"} it returns one statement: UPDATE CATCLI SET NOME = name, CLIENTIEF = flag
    // WHERE ID = identity. Capturing this is sound because the dialog is a local that ends before
    // the editor.
    dlg.m_fnRinomina = [this](const DlgCategoria& d) {
        const int opzioni[] = {d.m_bOpzione1, d.m_bOpzione2};
        QString sql = QStringLiteral("UPDATE %1 SET").arg(m_tipo.strTabellaCategorie) + QStringLiteral(" NOME = ") +
                      PrepareStrToDb(d.m_strNome, 0);
        for (int i = 0; i < m_tipo.opzioniCategoria.size(); ++i)
            sql += QStringLiteral(", %1 = ").arg(m_tipo.opzioniCategoria[i]) + BoolToStr(opzioni[i]);
        return QStringList{sql + QStringLiteral(" WHERE ID = ") + SqlId(d.m_strID)};
    };
    if (dlg.DoModal() != IDOK) return;
    // A new name can change the sorted position, so the list is rebuilt. That leaves nothing
    // selected, which is why the name is set and the controls written only afterwards.
    CaricaCategorie();
    m_strCategoria = dlg.m_strNome;
    ScriviControlli();
}

void EditorAnagrafica::OnBnClickedCategoriaCancella()
{
    UpdateData(TRUE);
    // The table is searched by identity because records refer to the category through IDCAT, not
    // by its name.
    const QString strIdCat = IdCategoria(m_strCategoria);
    // Records still filed under the category would point at nothing: refuse.
    if (strIdCat != QLatin1String("0") && !strIdCat.isEmpty()) {
        QString strUsi = QStringLiteral("0");
        DbReadFirst(theApp.m_pDB,
                    QStringLiteral("SELECT Count(ID) AS NUSI FROM %1 WHERE IDCAT = ").arg(m_tipo.strTabella) +
                        SqlId(strIdCat),
                    [&](CDaoRecordset& rs) { strUsi = DbField(rs, QStringLiteral("NUSI"), 0); });
        const int nUsi = strUsi.toInt();
        if (nUsi > 0) {
            // The count picks the noun: "è usata da 1 cliente" but "è usata da 3 clienti".
            MostraAvviso(QStringLiteral("Impossibile cancellare la categoria: %1 \n\nè usata da %2 %3.")
                             .arg(m_strCategoria)
                             .arg(nUsi)
                             .arg(nUsi == 1 ? m_tipo.strNome : m_tipo.strNomePlurale));
            return;
        }
    }
    if (!ChiediConferma(
            QStringLiteral("Sei sicuro di voler cancellare la categoria?:\n\n %1 ").arg(m_strCategoria)))
        return;
    // The category leaves the list and the form only once its row is gone; on an error both stay
    // unchanged.
    if (DbExecute(theApp.m_pDB, QStringLiteral("DELETE FROM %1 WHERE ID = ").arg(m_tipo.strTabellaCategorie) +
                                    SqlId(strIdCat)) != 0)
        return;
    CaricaCategorie();
    // Cleared before the controls are written, or the deleted name would be put back into the form
    // and looked up at the next save.
    m_strCategoria.clear();
    ScriviControlli();
}
