#include "DlgCliente.h"

#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_Label.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/Utility.h"
#include "catalogue/DlgCategoria.h"
#include "platform/shell/Desktop.h"

#include "QS_Func/QS_Button.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QUrl>

#include <algorithm>

namespace {

QString Testo(const QString& s)
{
    return PrepareStrToDb(s, 0);
}

} // namespace

DlgCliente::DlgCliente(QWidget* pParent) : EditorBase(pParent)
{
    SetWindowText(QStringLiteral("Cliente"));
    m_strHelpTopic = QStringLiteral("HIDD_DLG_CLIENTE.htm");

    QVBoxLayout* root = RootLayout();
    m_lblTitolo = Place(root, new QS_Label, 1197);
    m_lblTitolo->setMinimumHeight(8);

    QHBoxLayout* top = NewRow();
    AddControl(top, 1299, CtrlKind::Static, QStringLiteral("Cod:"));
    auto* cod = static_cast<QLineEdit*>(AddControl(top, 1017, CtrlKind::Edit));
    cod->setEnabled(false);
    cod->setMaximumWidth(90);
    top->addStretch();
    Place(top, new QS_Button, 57671, QStringLiteral("Mappa"));
    Place(top, new QS_Button, 57672, QStringLiteral("Verifica"));
    Place(top, new QS_Button, 57673, QStringLiteral("TomTom"));

    QGridLayout* g = NewGrid();
    g->setColumnStretch(1, 3);
    g->setColumnStretch(3, 2);
    g->setHorizontalSpacing(10);
    int nId = 1300;
    auto label = [&](int r, int c, const QString& t) {
        return AddControl(g, r, c, nId++, CtrlKind::Static, t);
    };
    auto edit = [&](int r, int c, int id, int span = 1) {
        return AddControl(g, r, c, id, CtrlKind::Edit, {}, 1, span);
    };

    label(0, 0, QStringLiteral("Rag. Sociale:"));
    edit(0, 1, 1018, 3);

    label(1, 0, QStringLiteral("Categoria:"));
    QHBoxLayout* cat = new QHBoxLayout;
    g->addLayout(cat, 1, 1, 1, 3);
    m_cbCategoria = Place(cat, new QS_ComboBox, 1064, QString(), 1);
    Place(cat, new QS_Button, 1068, QStringLiteral("N&uova"));
    Place(cat, new QS_Button, 1189, QStringLiteral("M&od."));
    Place(cat, new QS_Button, 1190, QStringLiteral("C&anc"));

    label(2, 0, QStringLiteral("Indirizzo:"));
    edit(2, 1, 1019, 3);
    label(3, 0, QStringLiteral("Città:"));
    m_cbCitta = Place(g, 3, 1, new QS_ComboBox, 1104);
    m_cbCitta->setEditable(true);
    m_cbCitta->setInsertPolicy(QComboBox::NoInsert);
    label(3, 2, QStringLiteral("Prov.:"));
    edit(3, 3, 1022);
    label(4, 0, QStringLiteral("C.A.P.: "));
    edit(4, 1, 1020);
    label(4, 2, QStringLiteral("Regione: "));
    edit(4, 3, 1056);
    label(5, 0, QStringLiteral("Latitudine,Long:"));
    edit(5, 1, 1069);
    label(6, 0, QStringLiteral("Telefono1: "));
    edit(6, 1, 1024);
    label(6, 2, QStringLiteral("Tel.2: "));
    edit(6, 3, 1132);
    label(7, 0, QStringLiteral("Cell.: "));
    edit(7, 1, 1025);
    label(7, 2, QStringLiteral("Fax: "));
    edit(7, 3, 1026);
    label(8, 0, QStringLiteral("E-Mail: "));
    edit(8, 1, 1027);
    label(8, 2, QStringLiteral("WEB: "));
    edit(8, 3, 1046);
    label(9, 0, QStringLiteral("P.Iva: "));
    edit(9, 1, 1023);
    label(9, 2, QStringLiteral("C/F:"));
    edit(9, 3, 1043);
    label(10, 0, QStringLiteral("Tipo pagamento: "));
    QHBoxLayout* pag = new QHBoxLayout;
    g->addLayout(pag, 10, 1);
    m_cbPagamento = Place(pag, new QS_ComboBox, 1049, QString(), 1);
    // The payment-type buttons have no action in this editor: they stay hidden.
    for (auto [id, t] : std::initializer_list<std::pair<int, const char*>>{
             {1067, "&Nuovo"}, {1188, "&Mod."}, {1187, "&Canc"}})
        Place(pag, new QS_Button, id, QString::fromUtf8(t))->setVisible(false);
    label(10, 2, QStringLiteral("Skype: "));
    edit(10, 3, 1028);
    label(11, 0, QStringLiteral("Avere Iniziale: "));
    edit(11, 1, 1053)->setMaximumWidth(160);

    // Bank fields: in the form, never shown; their values go back as loaded.
    int r = 12;
    for (auto [id, t] : std::initializer_list<std::pair<int, const char*>>{{1031, "Banca Nome: "},
                                                                           {1048, "ABI: "},
                                                                           {1051, "CAB: "},
                                                                           {1059, "CIN: "},
                                                                           {1061, "Conto Nr.: "},
                                                                           {1063, "IBAN: "}}) {
        label(r, 0, QString::fromUtf8(t))->setVisible(false);
        edit(r, 1, id)->setVisible(false);
        ++r;
    }
    static_cast<QLabel*>(label(r, 0, QStringLiteral("Note: ")))->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* note = static_cast<QPlainTextEdit*>(AddControl(g, r, 1, 1032, CtrlKind::MultiEdit, {}, 1, 3));
    note->setMinimumHeight(90);

    QHBoxLayout* bottom = NewRow();
    Place(bottom, new QS_Button, ID_HELP, QStringLiteral("Aiuto"));
    bottom->addStretch();
    Place(bottom, new QS_Button, IDOK, QStringLiteral("OK"));
    Place(bottom, new QS_Button, IDCANCEL, QStringLiteral("Annulla"));
    auto* footer = static_cast<QLabel*>(
        AddControl(root, 1002, CtrlKind::Static, QStringLiteral("Fatturazione && Magazzino")));
    footer->setAlignment(Qt::AlignCenter);
    AddControl(root, 1003, CtrlKind::Static)->setVisible(false);

    SetTabOrder({1018, 1064, 1068, 1189, 1190, 1019, 1104, 1022, 1020, 1056, 1069, 1024,     1132,
                 1025, 1026, 1027, 1046, 1023, 1043, 1049, 1028, 1053, 1032, IDOK, IDCANCEL, ID_HELP});

    // Every field the user can change marks the record changed; latitude and longitude too.
    TracciaModifiche({1018, 1019, 1022, 1020, 1056, 1069, 1024, 1132, 1025, 1026, 1027, 1046,
                      1023, 1043, 1028, 1053, 1032, 1031, 1048, 1051, 1059, 1061, 1064, 1049});
    MapCommand(1104, CBN_SELCHANGE, [this] { OnCbnSelchangeCitta(); });
    MapCommand(1104, CBN_EDITCHANGE, [this] { SegnaModificato(); });
    MapCommand(1027, EN_KILLFOCUS, [this] { OnEnKillfocusEmail(); });
    MapClicked(1068, [this] { OnBnClickedCategoriaNuova(); });
    MapClicked(1189, [this] { OnBnClickedCategoriaModifica(); });
    MapClicked(1190, [this] { OnBnClickedCategoriaCancella(); });
    MapClicked(57673, [this] { OnBnClickedTomTom(); });
    resize(760, 640);
}

void DlgCliente::DoDataExchange(CDataExchange* pDX)
{
    EditorBase::DoDataExchange(pDX);
    DDX_Text(pDX, 1017, m_strID);
    DDX_Text(pDX, 1018, m_strNome);
    DDV_MaxChars(pDX, m_strNome, 80);
    DDX_CBString(pDX, 1064, m_strCategoria);
    DDX_Text(pDX, 1019, m_strAddress);
    DDV_MaxChars(pDX, m_strAddress, 100);
    DDX_CBString(pDX, 1104, m_strCitta);
    DDX_Text(pDX, 1022, m_strProv);
    DDV_MaxChars(pDX, m_strProv, 2);
    DDX_Text(pDX, 1020, m_strCap);
    DDV_MaxChars(pDX, m_strCap, 10);
    DDX_Text(pDX, 1056, m_strRegione);
    DDX_Text(pDX, 1069, m_strLatLong);
    DDX_Text(pDX, 1024, m_strTelefono);
    DDV_MaxChars(pDX, m_strTelefono, 20);
    DDX_Text(pDX, 1132, m_strTelUff);
    DDX_Text(pDX, 1025, m_strMobile);
    DDV_MaxChars(pDX, m_strMobile, 20);
    DDX_Text(pDX, 1026, m_strFax);
    DDV_MaxChars(pDX, m_strFax, 20);
    DDX_Text(pDX, 1027, m_strEmail);
    DDV_MaxChars(pDX, m_strEmail, 100);
    DDX_Text(pDX, 1046, m_strWeb);
    DDV_MaxChars(pDX, m_strWeb, 100);
    DDX_Text(pDX, 1023, m_strPIva);
    DDV_MaxChars(pDX, m_strPIva, 16);
    DDX_Text(pDX, 1043, m_strCFiscale);
    DDV_MaxChars(pDX, m_strCFiscale, 16);
    DDX_CBString(pDX, 1049, m_strPagamento);
    DDV_MaxChars(pDX, m_strPagamento, 40);
    DDX_Text(pDX, 1031, m_strBanca);
    DDV_MaxChars(pDX, m_strBanca, 50);
    DDX_Text(pDX, 1048, m_strAbi);
    DDV_MaxChars(pDX, m_strAbi, 5);
    DDX_Text(pDX, 1051, m_strCab);
    DDV_MaxChars(pDX, m_strCab, 5);
    DDX_Text(pDX, 1059, m_strCin);
    DDX_Text(pDX, 1061, m_strConto);
    DDX_Text(pDX, 1028, m_strSkype);
    DDV_MaxChars(pDX, m_strSkype, 40);
    DDX_Text(pDX, 1053, m_strAvere);
    DDV_MaxChars(pDX, m_strAvere, 20);
    DDX_Text(pDX, 1032, m_strNote);
}

BOOL DlgCliente::OnInitDialog()
{
    EditorBase::OnInitDialog();
    ImpostaCornice();
    ImpostaBottone(GetDlgItem(57671), 0, 247);
    ImpostaBottone(GetDlgItem(57672), 0, 248);
    // The other buttons of the form in the same small style.
    for (int id : {57673, 1068, 1189, 1190})
        if (auto* b = GetDlgItemAs<QS_Button>(id)) b->SetStylePreset(0);
    CaricaTipiPagamento();
    CaricaCategorie();
    ApriRecord();
    AvviaTimerRiempimento();
    ScriviControlli();
    GetDlgItem(57671)->setToolTip(
        QStringLiteral("Visualizza la posizione sulla mappa. \nNecessario un collegamento a internet."));
    GetDlgItem(57672)->setToolTip(
        QStringLiteral("Controlla i dati inseriti in internet.\nNecessario un collegamento a internet."));
    SetWindowText(QStringLiteral("Cliente - ") + m_strTitolo);
    if (m_nFocus == 1 || m_nFocus == 2) {
        GotoDlgCtrl(GetDlgItem(m_nFocus == 1 ? 1019 : 1027));
        return FALSE;
    }
    GotoDlgCtrl(GetDlgItem(1018));
    return TRUE;
}

// ---- Lists ----

void DlgCliente::CaricaTipiPagamento()
{
    m_cbPagamento->clear();
    DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT * FROM TIPOPAG"), [&](CDaoRecordset& rs) {
        AggiungiOrdinato(m_cbPagamento, DbField(rs, QStringLiteral("NOME")));
    });
    m_cbPagamento->setCurrentIndex(-1);
}

void DlgCliente::CaricaCategorie()
{
    m_cbCategoria->clear();
    DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT NOME FROM CATCLI"), [&](CDaoRecordset& rs) {
        const QString nome = DbField(rs, QStringLiteral("NOME"));
        if (nome != QLatin1String("NULL")) AggiungiOrdinato(m_cbCategoria, nome);
    });
    m_cbCategoria->setCurrentIndex(-1);
}

void DlgCliente::RiempiDopoApertura()
{
    QStringList comuni;
    const int n =
        DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT COMUNE FROM CITTA"), [&](CDaoRecordset& rs) {
            const QString c = DbField(rs, QStringLiteral("COMUNE"));
            if (c != QLatin1String("NULL")) comuni << c;
        });
    if (n < 0) return;
    std::sort(comuni.begin(), comuni.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    m_cbCitta->clear();
    m_cbCitta->addItems(comuni);
    ScriviControlli();
}

// ---- Load and statements ----

void DlgCliente::DBCaricaCliente(const QString& strID)
{
    if (!m_strNome.isEmpty()) return;
    QString strIdCat;
    DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT * FROM CLIENTI ") + QStringLiteral("WHERE ID=") + strID,
                [&](CDaoRecordset& rs) {
                    auto f = [&](const char* name) { return DbField(rs, QString::fromLatin1(name), 2); };
                    m_strNome = f("NOME");
                    m_strPIva = f("PIVA");
                    m_strCFiscale = f("CFISCALE");
                    m_strAddress = f("ADDRESS");
                    m_strCap = f("CAP");
                    m_strCitta = f("CITTA");
                    m_strProv = f("PROV");
                    m_strTelefono = f("TELEFONO");
                    m_strFax = f("FAX");
                    m_strMobile = f("MOBILE");
                    m_strEmail = f("EMAIL");
                    m_strSkype = f("SKYPE");
                    m_strWeb = f("WEB");
                    m_strPagamento = f("PAGAMENTO");
                    m_strBanca = f("BANCA");
                    m_strAbi = f("ABI");
                    m_strCab = f("CAB");
                    m_strNote = f("NOTE");
                    m_strAvere = f("AVERE");
                    m_strRegione = f("REGIONE");
                    m_strConto = f("CONTO");
                    m_strCin = f("CIN");
                    m_strTelUff = f("TELUFF");
                    strIdCat = f("IDCAT");
                    m_strLatLong = f("LATLONG");
                });
    // A client without a category shows none and keeps none when saved.
    if (strIdCat.isEmpty() || strIdCat == QLatin1String("0")) {
        m_strCategoria.clear();
    } else {
        m_strCategoria = theApp.DBGetCatCliNome(strIdCat);
        if (m_strCategoria == QLatin1String("0")) m_strCategoria.clear();
    }
}

void DlgCliente::PreparaSalvataggio()
{
    int i = 0;
    while (i < m_strNome.size() && m_strNome.at(i).isSpace())
        ++i;
    m_strNome = m_strNome.mid(i);
}

int DlgCliente::DBInsertCliente()
{
    const QString sql =
        QStringLiteral(
            "INSERT INTO CLIENTI (NOME, PIVA, CFISCALE, ADDRESS, CAP, CITTA, PROV, TELEFONO, FAX, MOBILE, "
            "EMAIL, ") +
        QStringLiteral(
            "SKYPE, WEB, PAGAMENTO, BANCA, ABI, CAB, [NOTE], AVERE, REGIONE, CONTO, CIN, TELUFF, IDCAT, "
            "LATLONG) ") +
        QStringLiteral("VALUES ( ") +
        QStringList{Testo(m_strNome),
                    Testo(m_strPIva),
                    Testo(m_strCFiscale),
                    Testo(m_strAddress),
                    Testo(m_strCap),
                    Testo(m_strCitta),
                    Testo(m_strProv),
                    Testo(m_strTelefono),
                    Testo(m_strFax),
                    Testo(m_strMobile),
                    Testo(m_strEmail),
                    Testo(m_strSkype),
                    Testo(m_strWeb),
                    Testo(m_strPagamento),
                    Testo(m_strBanca),
                    Testo(m_strAbi),
                    Testo(m_strCab),
                    Testo(m_strNote),
                    PrepareStrToDb(m_strAvere, 1),
                    Testo(m_strRegione),
                    Testo(m_strConto),
                    Testo(m_strCin),
                    Testo(m_strTelUff),
                    PrepareStrToDb(theApp.DBGetCatCliId(m_strCategoria), 1),
                    Testo(m_strLatLong)}
            .join(QStringLiteral(" ,")) +
        QStringLiteral(" )");
    return DbExecute(theApp.m_pDB, sql);
}

QString DlgCliente::DBGetLastCodCliente()
{
    QString strId;
    const int n = DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT TOP 1 ID FROM CLIENTI ORDER BY ID DESC"),
                              [&](CDaoRecordset& rs) { strId = DbField(rs, QStringLiteral("ID"), 0); });
    if (n <= 0 || strId.isEmpty()) {
        if (n == 0) AfxMessageBox(QStringLiteral("Errore nel inserimento Cliente"));
        return QStringLiteral("-1");
    }
    return QString::number(strId.toLongLong());
}

int DlgCliente::DBAgiornaCliente()
{
    const QString sql =
        QStringLiteral("UPDATE CLIENTI SET") + QStringLiteral(" NOME = ") + Testo(m_strNome) +
        QStringLiteral(", PIVA = ") + Testo(m_strPIva) + QStringLiteral(", CFISCALE = ") +
        Testo(m_strCFiscale) + QStringLiteral(", ADDRESS = ") + Testo(m_strAddress) +
        QStringLiteral(", CAP = ") + Testo(m_strCap) + QStringLiteral(", CITTA = ") + Testo(m_strCitta) +
        QStringLiteral(", PROV = ") + Testo(m_strProv) + QStringLiteral(", TELEFONO = ") +
        Testo(m_strTelefono) + QStringLiteral(", FAX = ") + Testo(m_strFax) + QStringLiteral(", MOBILE = ") +
        Testo(m_strMobile) + QStringLiteral(", EMAIL = ") + Testo(m_strEmail) + QStringLiteral(", SKYPE = ") +
        Testo(m_strSkype) + QStringLiteral(", WEB = ") + Testo(m_strWeb) + QStringLiteral(", PAGAMENTO =") +
        Testo(m_strPagamento) + QStringLiteral(", BANCA = ") + Testo(m_strBanca) +
        QStringLiteral(", ABI = ") + Testo(m_strAbi) + QStringLiteral(", CAB = ") + Testo(m_strCab) +
        QStringLiteral(", [NOTE] = ") + Testo(m_strNote) + QStringLiteral(", AVERE = ") +
        PrepareStrToDb(m_strAvere, 1) + QStringLiteral(", REGIONE = ") + Testo(m_strRegione) +
        QStringLiteral(", CONTO = ") + Testo(m_strConto) + QStringLiteral(", CIN = ") + Testo(m_strCin) +
        QStringLiteral(", TELUFF = ") + Testo(m_strTelUff) + QStringLiteral(", IDCAT = ") +
        PrepareStrToDb(theApp.DBGetCatCliId(m_strCategoria), 1) + QStringLiteral(", LATLONG = ") +
        Testo(m_strLatLong) + QStringLiteral(" WHERE ID = ") + m_strID;
    return DbExecute(theApp.m_pDB, sql);
}

// ---- Checks ----

bool DlgCliente::ControllaTelefono(QString& strNumero, const QString& strMessaggio, int nID)
{
    if (strNumero.isEmpty()) return true;
    strNumero.remove(QLatin1Char(' '));
    if (IsValidPhone(strNumero)) return true;
    shell::Desktop::instance().messageBox(strMessaggio, QStringLiteral("OK"), MB_OK);
    GotoDlgCtrl(GetDlgItem(nID));
    return false;
}

bool DlgCliente::Controlla()
{
    if (m_strNome.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire la ragione sociale del cliente"));
        GotoDlgCtrl(GetDlgItem(1018));
        return false;
    }
    if (m_strPIva.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire la Partita IVA del cliente.\nSe non si conosce inserire 0."));
        GotoDlgCtrl(GetDlgItem(1023));
        return false;
    }
    if (!ControllaTelefono(m_strTelefono,
                           QStringLiteral("Inserire il numero di telefono nella forma:\n\n NNN/NNNNNNN "),
                           1024))
        return false;
    if (!ControllaTelefono(m_strMobile,
                           QStringLiteral("Inserire il numero di cellulare nella forma:\n\n NNN/NNNNNNN "),
                           1025))
        return false;
    if (!ControllaTelefono(m_strFax,
                           QStringLiteral("Inserire il numero di fax nella forma:\n\n NNN/NNNNNNN "), 1026))
        return false;
    return true;
}

// ---- Field handlers ----

void DlgCliente::OnCbnSelchangeCitta()
{
    UpdateData(TRUE);
    if (m_cbCitta->currentIndex() >= 0) m_strCitta = m_cbCitta->itemText(m_cbCitta->currentIndex());
    int nRighe = 0;
    const int n = DbReadFirst(theApp.m_pDB,
                              QStringLiteral("SELECT CAP, PROVS, REGIONE FROM CITTA ") +
                                  QStringLiteral(" WHERE COMUNE = ") + PrepareStrToDb(m_strCitta, 0),
                              [&](CDaoRecordset& rs) {
                                  ++nRighe;
                                  m_strCap = DbField(rs, QStringLiteral("CAP"), 2);
                                  m_strProv = DbField(rs, QStringLiteral("PROVS"), 2);
                                  m_strRegione = DbField(rs, QStringLiteral("REGIONE"), 2);
                              });
    if (n < 0) return;
    if (nRighe == 0) AfxMessageBox(QStringLiteral("controlare in nome dell cliente"));
    ScriviControlli();
    m_bModificato = 1;
}

void DlgCliente::OnEnKillfocusEmail()
{
    if (IsEnded()) return;
    UpdateData(TRUE);
    if (!m_strEmail.isEmpty() && !IsValidEmail(m_strEmail)) {
        shell::Desktop::instance().messageBox(
            QStringLiteral("Inserire l'imail nella forma:\n mionome@miodominio.estensionedominio"),
            QStringLiteral("OK"), MB_OK);
        GotoDlgCtrl(GetDlgItem(1027));
    }
    m_bModificato = 1;
}

// ---- Categories ----

void DlgCliente::OnBnClickedCategoriaNuova()
{
    UpdateData(TRUE);
    DlgCategoria dlg(this);
    dlg.m_nTipo = 1;
    if (dlg.DoModal() != IDOK) return;
    const QString sql = QStringLiteral("INSERT INTO CATCLI (NOME, CLIENTIEF) ") +
                        QStringLiteral("VALUES ( ") + PrepareStrToDb(dlg.m_strNome, 0) +
                        QStringLiteral(" ,") + BoolToStr(dlg.m_bOpzione1) + QStringLiteral(")");
    if (DbExecute(theApp.m_pDB, sql) != 0) return;
    AggiungiOrdinato(m_cbCategoria, dlg.m_strNome);
    m_strCategoria = dlg.m_strNome;
    ScriviControlli();
    m_cbCategoria->setCurrentIndex(m_cbCategoria->findText(dlg.m_strNome, Qt::MatchFixedString));
    m_bModificato = 1;
}

void DlgCliente::OnBnClickedCategoriaModifica()
{
    UpdateData(TRUE);
    DlgCategoria dlg(this);
    dlg.m_strID = theApp.DBGetCatCliId(m_strCategoria);
    dlg.m_strNome = m_strCategoria;
    bool bEf = false;
    theApp.DBGetCatCliClientiEf(dlg.m_strID, &bEf);
    dlg.m_bOpzione1 = bEf ? 1 : 0;
    dlg.m_nTipo = 1;
    if (dlg.DoModal() != IDOK) return;
    const QString sql = QStringLiteral("UPDATE CATCLI SET") + QStringLiteral(" NOME = ") +
                        PrepareStrToDb(dlg.m_strNome, 0) + QStringLiteral(", CLIENTIEF = ") +
                        BoolToStr(dlg.m_bOpzione1) + QStringLiteral(" WHERE ID = ") + dlg.m_strID;
    if (DbExecute(theApp.m_pDB, sql) != 0) return;
    CaricaCategorie();
    m_strCategoria = dlg.m_strNome;
    ScriviControlli();
    m_bModificato = 1;
}

void DlgCliente::OnBnClickedCategoriaCancella()
{
    UpdateData(TRUE);
    const QString strIdCat = theApp.DBGetCatCliId(m_strCategoria);
    // Clients still filed under the category would point at nothing: refuse.
    if (strIdCat != QLatin1String("0") && !strIdCat.isEmpty()) {
        QString strUsi = QStringLiteral("0");
        DbReadFirst(theApp.m_pDB,
                    QStringLiteral("SELECT Count(ID) AS NCLI FROM CLIENTI WHERE IDCAT = ") + strIdCat,
                    [&](CDaoRecordset& rs) { strUsi = DbField(rs, QStringLiteral("NCLI"), 0); });
        const int nUsi = strUsi.toInt();
        if (nUsi > 0) {
            MostraAvviso(QStringLiteral("Impossibile cancellare la categoria: %1 \n\nè usata da %2 %3.")
                             .arg(m_strCategoria)
                             .arg(nUsi)
                             .arg(nUsi == 1 ? QStringLiteral("cliente") : QStringLiteral("clienti")));
            return;
        }
    }
    if (!ChiediConferma(
            QStringLiteral("Sei sicuro di voler cancellare la categoria?:\n\n %1 ").arg(m_strCategoria)))
        return;
    if (DbExecute(theApp.m_pDB, QStringLiteral("DELETE FROM CATCLI WHERE ID = ") + strIdCat) != 0) return;
    CaricaCategorie();
    m_strCategoria.clear();
    ScriviControlli();
    m_bModificato = 1;
}

// ---- Navigator ----

void DlgCliente::OnBnClickedTomTom()
{
    UpdateData(TRUE);
    const int nVirgola = m_strLatLong.indexOf(QLatin1Char(','));
    if (nVirgola < 0) return;
    // Record fields go into the link percent-encoded: none of them can add to or change it.
    auto enc = [](const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s.trimmed())); };
    QString strLink = QStringLiteral("tomtomhome:geo:lat=%1&long=%2&name=%3, %4, %5(%6)")
                          .arg(enc(m_strLatLong.left(nVirgola)), enc(m_strLatLong.mid(nVirgola + 1)),
                               enc(m_strNome), enc(m_strAddress), enc(m_strCitta), enc(m_strProv));
    if (m_strRegione.size() > 3) strLink += QStringLiteral(", ") + enc(m_strRegione);
    if (m_strTelefono.size() > 3) strLink += QStringLiteral(", T") + enc(m_strTelefono);
    if (m_strMobile.size() > 3) strLink += QStringLiteral(" C") + enc(m_strMobile);
    // Cut at 100, never inside an escape.
    if (strLink.size() > 100) {
        int n = 100;
        const int pct = strLink.lastIndexOf(QLatin1Char('%'), n - 1);
        if (pct >= 0 && pct > n - 3) n = pct;
        strLink = strLink.left(n);
    }
    shell::Desktop::instance().openUrl(strLink);
}
