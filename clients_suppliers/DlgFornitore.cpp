#include "DlgFornitore.h"

#include "DlgTipoPag.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_Label.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/Utility.h"
#include "catalogue/DlgCategoria.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

QString Testo(const QString& s)
{
    return PrepareStrToDb(s, 0);
}

} // namespace

DlgFornitore::DlgFornitore(QWidget* pParent) : EditorBase(pParent)
{
    SetWindowText(QStringLiteral("Fornitore"));
    m_strHelpTopic = QStringLiteral("HIDD_DLG_FORNITORE.htm");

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
    auto* cat = new QHBoxLayout;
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
    label(5, 0, QStringLiteral("Telefono1: "));
    edit(5, 1, 1024);
    label(5, 2, QStringLiteral("Tel.2: "));
    edit(5, 3, 1132);
    label(6, 0, QStringLiteral("Cell.: "));
    edit(6, 1, 1025);
    label(6, 2, QStringLiteral("Fax: "));
    edit(6, 3, 1026);
    label(7, 0, QStringLiteral("WEB: "));
    edit(7, 1, 1046);
    label(7, 2, QStringLiteral("E-Mail: "));
    edit(7, 3, 1027);
    label(8, 0, QStringLiteral("P.Iva: "));
    edit(8, 1, 1023);
    label(8, 2, QStringLiteral("C/F:"));
    edit(8, 3, 1043);
    label(9, 0, QStringLiteral("Tipo pagamento: "));
    auto* pag = new QHBoxLayout;
    g->addLayout(pag, 9, 1, 1, 3);
    m_cbPagamento = Place(pag, new QS_ComboBox, 1049, QString(), 1);
    Place(pag, new QS_Button, 1191, QStringLiteral("&Nuovo"));
    // "&Mod." and "&Canc" have no action: they stay hidden.
    Place(pag, new QS_Button, 1192, QStringLiteral("&Mod."))->setVisible(false);
    Place(pag, new QS_Button, 1193, QStringLiteral("&Canc"))->setVisible(false);
    label(10, 0, QStringLiteral("Banca Nome: "));
    edit(10, 1, 1031);
    label(10, 2, QStringLiteral("IBAN: "));
    edit(10, 3, 1063);
    label(11, 0, QStringLiteral("CIN: "));
    edit(11, 1, 1059);
    label(11, 2, QStringLiteral("ABI: "));
    edit(11, 3, 1048);
    label(12, 0, QStringLiteral("CAB: "));
    edit(12, 1, 1051);
    label(12, 2, QStringLiteral("Conto Nr.: "));
    edit(12, 3, 1061);
    label(13, 0, QStringLiteral("Skype: "));
    edit(13, 1, 1028);
    label(13, 2, QStringLiteral("Avere Iniziale: "));
    edit(13, 3, 1053);
    static_cast<QLabel*>(label(14, 0, QStringLiteral("Note: ")))->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AddControl(g, 14, 1, 1032, CtrlKind::MultiEdit, {}, 1, 3)->setMinimumHeight(90);

    QHBoxLayout* bottom = NewRow();
    Place(bottom, new QS_Button, ID_HELP, QStringLiteral("Aiuto"));
    bottom->addStretch();
    Place(bottom, new QS_Button, IDOK, QStringLiteral("OK"));
    Place(bottom, new QS_Button, IDCANCEL, QStringLiteral("Annulla"));
    auto* footer = static_cast<QLabel*>(
        AddControl(root, 1002, CtrlKind::Static, QStringLiteral("Fatturazione && Magazzino")));
    footer->setAlignment(Qt::AlignCenter);

    SetTabOrder({1018, 1064, 1068, 1189, 1190, 1019, 1104, 1022, 1020,     1056,   1024,
                 1132, 1025, 1026, 1046, 1027, 1023, 1043, 1049, 1191,     1031,   1063,
                 1059, 1048, 1051, 1061, 1028, 1053, 1032, IDOK, IDCANCEL, ID_HELP});

    TracciaModifiche({1018, 1019, 1022, 1020, 1056, 1024, 1132, 1025, 1026, 1046, 1027, 1023,
                      1043, 1031, 1063, 1059, 1048, 1051, 1061, 1028, 1053, 1032, 1064, 1049});
    MapCommand(1104, CBN_SELCHANGE, [this] { OnCbnSelchangeCitta(); });
    MapCommand(1104, CBN_EDITCHANGE, [this] { SegnaModificato(); });
    MapCommand(1027, EN_KILLFOCUS, [this] { OnEnKillfocusEmail(); });
    MapClicked(1191, [this] { OnBnClickedNuovoTipoPag(); });
    MapClicked(1068, [this] { OnBnClickedCategoriaNuova(); });
    MapClicked(1189, [this] { OnBnClickedCategoriaModifica(); });
    MapClicked(1190, [this] { OnBnClickedCategoriaCancella(); });
    resize(760, 680);
}

int DlgFornitore::IndicePagamento(const QString& strId) const
{
    for (int i = 0; i < m_cbPagamento->count(); ++i)
        if (m_cbPagamento->itemText(i) == strId) return i;
    return -1;
}

void DlgFornitore::DoDataExchange(CDataExchange* pDX)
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
    DDX_Text(pDX, 1024, m_strTelefono);
    DDV_MaxChars(pDX, m_strTelefono, 20);
    DDX_Text(pDX, 1132, m_strTelUff);
    DDX_Text(pDX, 1025, m_strMobile);
    DDV_MaxChars(pDX, m_strMobile, 20);
    DDX_Text(pDX, 1026, m_strFax);
    DDV_MaxChars(pDX, m_strFax, 20);
    DDX_Text(pDX, 1046, m_strWeb);
    DDV_MaxChars(pDX, m_strWeb, 200);
    DDX_Text(pDX, 1027, m_strEmail);
    DDV_MaxChars(pDX, m_strEmail, 100);
    DDX_Text(pDX, 1023, m_strPIva);
    DDV_MaxChars(pDX, m_strPIva, 16);
    DDX_Text(pDX, 1043, m_strCFiscale);
    DDV_MaxChars(pDX, m_strCFiscale, 16);
    // The payment type is matched whole: a stored "1" must not select "10".
    if (pDX->m_bSaveAndValidate) {
        if (m_cbPagamento->currentIndex() >= 0)
            m_strPagamento = m_cbPagamento->itemText(m_cbPagamento->currentIndex());
    } else {
        m_cbPagamento->setCurrentIndex(IndicePagamento(m_strPagamento));
    }
    DDX_Text(pDX, 1031, m_strBanca);
    DDV_MaxChars(pDX, m_strBanca, 50);
    DDX_Text(pDX, 1063, m_strIban);
    DDX_Text(pDX, 1059, m_strCin);
    DDX_Text(pDX, 1048, m_strAbi);
    DDV_MaxChars(pDX, m_strAbi, 5);
    DDX_Text(pDX, 1051, m_strCab);
    DDV_MaxChars(pDX, m_strCab, 5);
    DDX_Text(pDX, 1061, m_strConto);
    DDX_Text(pDX, 1028, m_strSkype);
    DDV_MaxChars(pDX, m_strSkype, 40);
    DDX_Text(pDX, 1053, m_strAvere);
    DDV_MaxChars(pDX, m_strAvere, 20);
    DDX_Text(pDX, 1032, m_strNote);
}

BOOL DlgFornitore::OnInitDialog()
{
    EditorBase::OnInitDialog();
    ImpostaCornice();
    ImpostaBottone(GetDlgItem(57671), 0, 247);
    ImpostaBottone(GetDlgItem(57672), 0, 248);
    m_cbPagamento->SetColumnCount(2);
    m_cbPagamento->SetColumnWidth(0, 1);
    m_cbPagamento->SetColumnWidth(1, 60);
    CaricaTipiPagamento();
    CaricaCategorie();
    ApriRecord();
    AvviaTimerRiempimento();
    ScriviControlli();
    GetDlgItem(57671)->setToolTip(
        QStringLiteral("Visualizza la posizione sulla mappa. \nNecessario un collegamento a internet."));
    GetDlgItem(57672)->setToolTip(
        QStringLiteral("Controlla i dati inseriti in internet.\nNecessario un collegamento a internet."));
    SetWindowText(QStringLiteral("Fornitore - ") + m_strTitolo);
    return TRUE;
}

// ---- Lists ----

void DlgFornitore::CaricaTipiPagamento()
{
    m_cbPagamento->clear();
    m_cbPagamento->addItem(QStringLiteral("0"));
    m_cbPagamento->SetItemText(0, 1, QStringLiteral("Tipo pagamento"));
    m_cbPagamento->SetItemBold(0, TRUE);
    m_cbPagamento->SetItemTextColor(0, RGB(0, 0, 255));
    DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT * FROM TIPOPAG"), [&](CDaoRecordset& rs) {
        const QString id = DbField(rs, QStringLiteral("ID"));
        if (id == QLatin1String("NULL") || id.isEmpty()) return;
        m_cbPagamento->addItem(id);
        m_cbPagamento->SetItemText(m_cbPagamento->count() - 1, 1, DbField(rs, QStringLiteral("NOME")));
    });
    m_cbPagamento->setCurrentIndex(-1);
}

void DlgFornitore::CaricaCategorie()
{
    m_cbCategoria->clear();
    DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT NOME FROM CATFOR"), [&](CDaoRecordset& rs) {
        const QString nome = DbField(rs, QStringLiteral("NOME"));
        if (nome != QLatin1String("NULL")) AggiungiOrdinato(m_cbCategoria, nome);
    });
    m_cbCategoria->setCurrentIndex(-1);
}

void DlgFornitore::RiempiDopoApertura()
{
    if (m_nRiempimenti++ > 0) return;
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

void DlgFornitore::DBCaricaFornitore(const QString& strID)
{
    QString strIdCat;
    DbReadFirst(theApp.m_pDB,
                QStringLiteral("SELECT * FROM FORNITORI ") + QStringLiteral("WHERE ID=") + strID,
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
                    m_strIban = f("IBAN");
                    strIdCat = f("IDCAT");
                });
    if (strIdCat.isEmpty() || strIdCat == QLatin1String("0")) strIdCat = QStringLiteral("1");
    m_strCategoria = theApp.DBGetCatForNome(strIdCat);
}

int DlgFornitore::DBInsertFornitore()
{
    const QString sql =
        QStringLiteral("INSERT INTO FORNITORI (NOME, PIVA, CFISCALE, ADDRESS, CAP, CITTA, ") +
        QStringLiteral(
            "PROV, TELEFONO, FAX, MOBILE, EMAIL, SKYPE, WEB, PAGAMENTO, BANCA, ABI, CAB, [NOTE], AVERE, "
            "REGIONE, CONTO, CIN, TELUFF, IBAN, IDCAT) ") +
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
                    Testo(m_strIban),
                    PrepareStrToDb(theApp.DBGetCatForId(m_strCategoria), 1)}
            .join(QStringLiteral(" ,")) +
        QStringLiteral(" )");
    return DbExecute(theApp.m_pDB, sql);
}

QString DlgFornitore::DBGetLastCodFornitore()
{
    QString strId;
    const int n = DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT TOP 1 ID FROM FORNITORI ORDER BY ID DESC"),
                              [&](CDaoRecordset& rs) { strId = DbField(rs, QStringLiteral("ID"), 0); });
    if (n <= 0 || strId.isEmpty()) {
        if (n == 0) AfxMessageBox(QStringLiteral("Errore nel inserimento Fornitore"));
        return QStringLiteral("-1");
    }
    return QString::number(strId.toLongLong());
}

int DlgFornitore::DBAgiornaFornitore()
{
    const QString sql =
        QStringLiteral("UPDATE FORNITORI SET") + QStringLiteral(" NOME = ") + Testo(m_strNome) +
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
        QStringLiteral(", TELUFF = ") + Testo(m_strTelUff) + QStringLiteral(", IBAN = ") + Testo(m_strIban) +
        QStringLiteral(", IDCAT = ") + PrepareStrToDb(theApp.DBGetCatForId(m_strCategoria), 1) +
        QStringLiteral(" WHERE ID = ") + m_strID;
    return DbExecute(theApp.m_pDB, sql);
}

// ---- Checks ----

bool DlgFornitore::ControllaTelefono(QString& strNumero, const QString& strMessaggio, int nID)
{
    if (strNumero.isEmpty()) return true;
    strNumero.remove(QLatin1Char(' '));
    if (IsValidPhone(strNumero)) return true;
    shell::Desktop::instance().messageBox(strMessaggio, QStringLiteral("OK"), MB_OK);
    GotoDlgCtrl(GetDlgItem(nID));
    return false;
}

bool DlgFornitore::Controlla()
{
    if (m_strNome.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire la ragione sociale del fornitore"));
        GotoDlgCtrl(GetDlgItem(1018));
        return false;
    }
    if (m_strPIva.isEmpty()) {
        AfxMessageBox(
            QStringLiteral("Inserire la Partita IVA del fornitore.\nSe non si conosce inserire 0."));
        GotoDlgCtrl(GetDlgItem(1023));
        return false;
    }
    return ControllaTelefono(m_strTelefono,
                             QStringLiteral("Inserire il numero di telefono nella forma:\n\n NNN/NNNNNNN "),
                             1024) &&
           ControllaTelefono(m_strMobile,
                             QStringLiteral("Inserire il numero di cellulare nella forma:\n\n NNN/NNNNNNN "),
                             1025) &&
           ControllaTelefono(m_strFax,
                             QStringLiteral("Inserire il numero di fax nella forma:\n\n NNN/NNNNNNN "), 1026);
}

// ---- Field handlers ----

void DlgFornitore::OnCbnSelchangeCitta()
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
    if (nRighe == 0) AfxMessageBox(QStringLiteral("controlare in nome dell fornitore"));
    ScriviControlli();
    m_bModificato = 1;
}

void DlgFornitore::OnEnKillfocusEmail()
{
    if (IsEnded()) return;
    UpdateData(TRUE);
    if (!m_strEmail.isEmpty() && !IsValidEmail(m_strEmail)) {
        shell::Desktop::instance().messageBox(
            QStringLiteral("Inserire l'imail nella forma:\n mionome@miodominio.estensionedominio"),
            QStringLiteral("OK"), MB_OK);
        GotoDlgCtrl(GetDlgItem(1027));
    }
}

void DlgFornitore::OnBnClickedNuovoTipoPag()
{
    UpdateData(TRUE);
    DlgTipoPag dlg(this);
    if (dlg.DoModal() != IDOK) return;
    if (DbExecute(theApp.m_pDB, QStringLiteral("INSERT INTO TIPOPAG (NOME) ") + QStringLiteral("VALUES ( ") +
                                    PrepareStrToDb(dlg.m_strNome, 0) + QStringLiteral(")")) != 0)
        return;
    QString strId;
    const int n = DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT TOP 1 ID FROM TIPOPAG ORDER BY ID DESC"),
                              [&](CDaoRecordset& rs) { strId = DbField(rs, QStringLiteral("ID")); });
    if (n == 0) AfxMessageBox(QStringLiteral("Errore nel inserimento Tipo Pagamento"));
    if (n <= 0) return;
    m_strPagamento = strId;
    m_cbPagamento->addItem(strId);
    m_cbPagamento->SetItemText(m_cbPagamento->count() - 1, 1, dlg.m_strNome);
    ScriviControlli();
    m_bModificato = 1;
}

// ---- Categories ----

void DlgFornitore::OnBnClickedCategoriaNuova()
{
    UpdateData(TRUE);
    DlgCategoria dlg(this);
    dlg.m_nTipo = 2;
    if (dlg.DoModal() != IDOK) return;
    const QString sql = QStringLiteral("INSERT INTO CATFOR (NOME, FORART, FORSER) ") +
                        QStringLiteral("VALUES ( ") + PrepareStrToDb(dlg.m_strNome, 0) +
                        QStringLiteral(" ,") + BoolToStr(dlg.m_bOpzione1) + QStringLiteral(" ,") +
                        BoolToStr(dlg.m_bOpzione2) + QStringLiteral(")");
    if (DbExecute(theApp.m_pDB, sql) != 0) return;
    AggiungiOrdinato(m_cbCategoria, dlg.m_strNome);
    m_strCategoria = dlg.m_strNome;
    ScriviControlli();
    m_bModificato = 1;
}

void DlgFornitore::OnBnClickedCategoriaModifica()
{
    UpdateData(TRUE);
    DlgCategoria dlg(this);
    dlg.m_strID = theApp.DBGetCatForId(m_strCategoria);
    dlg.m_strNome = m_strCategoria;
    bool bArt = false, bSer = false;
    theApp.DBGetCatForTipi(dlg.m_strID, bArt, bSer);
    dlg.m_bOpzione1 = bArt ? 1 : 0;
    dlg.m_bOpzione2 = bSer ? 1 : 0;
    dlg.m_nTipo = 2;
    if (dlg.DoModal() != IDOK) return;
    const QString sql = QStringLiteral("UPDATE CATFOR SET") + QStringLiteral(" NOME = ") +
                        PrepareStrToDb(dlg.m_strNome, 0) + QStringLiteral(", FORART = ") +
                        BoolToStr(dlg.m_bOpzione1) + QStringLiteral(", FORSER = ") +
                        BoolToStr(dlg.m_bOpzione2) + QStringLiteral(" WHERE ID = ") + dlg.m_strID;
    if (DbExecute(theApp.m_pDB, sql) != 0) return;
    CaricaCategorie();
    m_strCategoria = dlg.m_strNome;
    ScriviControlli();
    m_bModificato = 1;
}

void DlgFornitore::OnBnClickedCategoriaCancella()
{
    UpdateData(TRUE);
    if (!ChiediConferma(
            QStringLiteral("Sei sicuro di voler cancellare la categoria?:\n\n %1 ").arg(m_strCategoria)))
        return;
    if (DbExecute(theApp.m_pDB, QStringLiteral("DELETE FROM CATFOR WHERE ID = ") +
                                    theApp.DBGetCatForId(m_strCategoria)) != 0)
        return;
    CaricaCategorie();
    m_strCategoria.clear();
    ScriviControlli();
    m_bModificato = 1;
}
