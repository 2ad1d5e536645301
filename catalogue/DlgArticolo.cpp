#include "DlgArticolo.h"

#include "ContatoreBarcode.h"
#include "DlgCalcolaScM.h"
#include "DlgCategoria.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_EditNum.h"
#include "QS_Func/QS_Label.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "clients_suppliers/DlgFornitore.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <tuple>

namespace {

// A column of ARTICOLI: its member, its kind in the statements (0 text, 1 number) and the
// precision of its load.
struct CampoArticolo
{
    const char* colonna;
    QString DlgArticolo::*membro;
    int nTipo;
    int nPrecisione;
};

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

// x with exactly `nDecimali` decimals, the Italian way ("11" for none, "10,80" for two).
QString Formatta(double x, int nDecimali)
{
    return FormatNumber(QString::asprintf("%.*f", nDecimali, x), nDecimali);
}

QString NomeCampo(const char* colonna)
{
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
    auto edit = [&](QGridLayout* gg, int r, int c, int id, bool bNum, const char* filtro, int span = 1) {
        QLineEdit* e = bNum ? new QS_EditNum : new QS_Edit;
        Place(gg, r, c, e, id, QString(), 1, span);
        if (filtro) static_cast<QS_Edit*>(e)->SetAllowedChars(filtro);
        if (bNum) e->setAlignment(Qt::AlignRight);
        return e;
    };
    etichetta(0, 0, 1301, "Cod:");
    AddControl(g, 0, 1, 1017, CtrlKind::Edit)->setEnabled(false);
    etichetta(0, 2, 1302, "Barcode");
    edit(g, 0, 3, 1059, false, nullptr);
    etichetta(1, 0, 1303, "Codice");
    edit(g, 1, 1, 1068, false, nullptr);
    etichetta(1, 2, 1304, "Codice Artic. del Fornitore");
    edit(g, 1, 3, 1056, false, nullptr);
    etichetta(2, 0, 1305, "Nome Art");
    edit(g, 2, 1, 1070, false, nullptr, 3);
    etichetta(3, 0, 1306, "Fornitore:");
    auto* forn = new QHBoxLayout;
    g->addLayout(forn, 3, 1, 1, 3);
    m_cbFornitore = Place(forn, new QS_ComboBox, 1062, QString(), 1);
    Place(forn, new QS_Button, 57672, QStringLiteral("&Nuovo F."));
    etichetta(4, 0, 1307, "Categoria:");
    auto* cat = new QHBoxLayout;
    g->addLayout(cat, 4, 1, 1, 3);
    m_cbCategoria = Place(cat, new QS_ComboBox, 1061, QString(), 1);
    Place(cat, new QS_Button, 1067, QStringLiteral("N&uova"));
    Place(cat, new QS_Button, 1188, QStringLiteral("&Mod."));
    Place(cat, new QS_Button, 1187, QStringLiteral("&Canc"));
    etichetta(5, 0, 1308, "Gruppo:");
    m_cbGruppo = Place(g, 5, 1, new QS_ComboBox, 1075);
    m_cbGruppo->setEditable(true);
    m_cbGruppo->setInsertPolicy(QComboBox::NoInsert);
    etichetta(5, 2, 1309, "Unita Misura");
    m_cbMisura = Place(g, 5, 3, new QS_ComboBox, 1063);
    m_cbMisura->setEditable(true);
    m_cbMisura->setInsertPolicy(QComboBox::NoInsert);
    etichetta(6, 0, 1310, "IVA %");
    edit(g, 6, 1, 1034, true, kCifre);
    AddControl(g, 6, 3, 1107, CtrlKind::CheckBox, QStringLiteral("Visibile:"))
        ->setLayoutDirection(Qt::RightToLeft);

    // Purchase list and the three sale lists side by side.
    auto* listini = new QHBoxLayout;
    sinistra->addLayout(listini);
    QGridLayout* acq = AddGroup(listini, 1401, QStringLiteral("Listino Base Acquisto"));
    AddControl(acq, 0, 0, 1311, CtrlKind::Static, QStringLiteral("Prezzo"));
    edit(acq, 0, 1, 1023, true, kCifre);
    AddControl(acq, 1, 0, 1312, CtrlKind::Static, QStringLiteral("Sconto %"));
    edit(acq, 1, 1, 1024, true, kCifre);
    Place(acq, 1, 2, new QS_Button, 1079, QStringLiteral("CA&LC"));
    AddControl(acq, 2, 0, 1313, CtrlKind::Static, QStringLiteral("Costo:"));
    edit(acq, 2, 1, 1029, true, nullptr);
    AddControl(acq, 3, 0, 1314, CtrlKind::Static, QStringLiteral("Costo + IVA:"));
    edit(acq, 3, 1, 1041, true, nullptr);
    const int vendita[3][2] = {{1026, 1025}, {1028, 1027}, {1033, 1031}};
    for (int i = 0; i < 3; ++i) {
        QGridLayout* v = AddGroup(listini, 1402 + i, QStringLiteral("Listino Vendita %1").arg(i + 1));
        AddControl(v, 0, 0, 1320 + 2 * i, CtrlKind::Static, QStringLiteral("Ricarico %"));
        edit(v, 0, 1, vendita[i][0], true, kCifre);
        AddControl(v, 1, 0, 1321 + 2 * i, CtrlKind::Static, QStringLiteral("Prezzo"));
        edit(v, 1, 1, vendita[i][1], true, kCifre);
    }

    QGridLayout* varie = AddGroup(sinistra, 1405, QStringLiteral("Varie"));
    const std::tuple<int, int, const char*, const char*> campiVarie[] = {
        {1330, 1036, "Carico Iniziale", kInteri}, {1331, 1035, "Scorta Minima", kInteri},
        {1332, 1037, "Q.ta x Collo", kCifre},     {1333, 1038, "Peso Kg", kInteri},
        {1334, 1039, "Scaffale", kInteri},        {1335, 1040, "Reparto", "01234567890"}};
    int k = 0;
    for (const auto& [idEt, id, t, filtro] : campiVarie) {
        AddControl(varie, k / 3, (k % 3) * 2, idEt, CtrlKind::Static, QString::fromUtf8(t));
        edit(varie, k / 3, (k % 3) * 2 + 1, id, false, filtro);
        ++k;
    }

    auto* link = new QHBoxLayout;
    sinistra->addLayout(link);
    m_lblLink = Place(link, new QS_Label, 1081, QStringLiteral("LINK"));
    m_lblLink->setFixedWidth(60);
    m_lblLink->setAlignment(Qt::AlignCenter);
    Place(link, new QS_Edit, 1082, QString(), 1);
    QGridLayout* descr = AddGroup(sinistra, 1406, QStringLiteral("Descrizione dettagliata:"));
    AddControl(descr, 0, 0, 1032, CtrlKind::MultiEdit)->setMinimumHeight(70);

    auto* destra = new QVBoxLayout;
    corpo->addLayout(destra, 2);
    QGridLayout* foto = AddGroup(destra, 1407, QStringLiteral("Foto"));
    const int r = CreaFoto(foto, 0);
    Place(foto, r, 0, new QS_Edit, 1042, QString(), 1, 2);
    destra->addStretch();

    QHBoxLayout* piede = NewRow();
    Place(piede, new QS_Button, ID_HELP, QStringLiteral("Aiuto"));
    piede->addStretch();
    Place(piede, new QS_Button, IDOK, QStringLiteral("OK"));
    Place(piede, new QS_Button, IDCANCEL, QStringLiteral("Annulla"));

    SetTabOrder({1068, 1056, 1059, 1070, 1062, 57672, 1061, 1067, 1188, 1187, 1075, 1063, 1034, 1107,
                 1023, 1024, 1079, 1026, 1025, 1028, 1027, 1033, 1031, 1036, 1035, 1037, 1038, 1039,
                 1040, 1082, 1032, 1100, 1103, 1101, 1042, IDOK, IDCANCEL, ID_HELP});

    TracciaModifiche({1070, 1068, 1059, 1032, 1038, 1037, 1035, 1036, 1039, 1040, 1042, 1107, 1063});
    MapCommand(1023, EN_CHANGE, [this] { OnCambioBase(); });
    MapCommand(1024, EN_CHANGE, [this] { OnCambioBase(); });
    MapCommand(1034, EN_CHANGE, [this] { OnCambioBase(); });
    for (int id : {1026, 1028, 1033})
        MapCommand(UINT(id), EN_CHANGE, [this, id] { OnCambioRicarico(id); });
    for (int id : {1025, 1027, 1031})
        MapCommand(UINT(id), EN_CHANGE, [this, id] { OnCambioPrezzo(id); });
    MapCommand(1056, EN_CHANGE, [this] { OnCambioCodiceF(); });
    MapCommand(1056, EN_KILLFOCUS, [this] { OnKillFocusCodiceF(); });
    MapCommand(1082, EN_CHANGE, [this] { OnCambioLink(); });
    MapCommand(1062, CBN_SELCHANGE, [this] { OnSelchangeFornitore(); });
    MapCommand(1061, CBN_SELCHANGE, [this] { OnSelchangeCategoria(); });
    MapCommand(1075, CBN_SELCHANGE, [this] { OnSelchangeGruppo(); });
    MapCommand(1075, CBN_EDITCHANGE, [this] { SegnaModificato(); });
    MapClicked(57672, [this] { OnBnClickedNuovoFornitore(); });
    MapClicked(1067, [this] { OnBnClickedNuovaCategoria(); });
    MapClicked(1188, [this] { OnBnClickedModificaCategoria(); });
    MapClicked(1187, [this] { OnBnClickedCancellaCategoria(); });
    MapClicked(1079, [this] { OnBnClickedCalcola(); });
    resize(1180, 720);
}

void DlgArticolo::DoDataExchange(CDataExchange* pDX)
{
    EditorCatalogo::DoDataExchange(pDX);
    DDX_Text(pDX, 1017, m_strID);
    DDX_Text(pDX, 1068, m_strCod);
    DDX_Text(pDX, 1070, m_strNome);
    DDX_Text(pDX, 1023, m_strPrezzoAcq);
    DDX_Text(pDX, 1034, m_strIva);
    DDX_Text(pDX, 1025, m_strPrezzo1);
    DDX_CBString(pDX, 1062, m_strFornitore);
    DDX_Text(pDX, 1036, m_strCarico);
    DDX_Text(pDX, 1035, m_strScorta);
    DDX_Text(pDX, 1027, m_strPrezzo2);
    DDX_Text(pDX, 1031, m_strPrezzo3);
    DDX_Text(pDX, 1059, m_strBarcode);
    DDX_CBString(pDX, 1063, m_strMisura);
    DDX_Text(pDX, 1026, m_strRicarico);
    DDX_Text(pDX, 1037, m_strImballo);
    DDX_Text(pDX, 1038, m_strPeso);
    DDX_Text(pDX, 1028, m_strRicarIng);
    DDX_Text(pDX, 1039, m_strUbicazione);
    DDX_CBString(pDX, 1061, m_strCategoria);
    DDX_Text(pDX, 1024, m_strScoAcq);
    DDX_Text(pDX, 1033, m_strRicarTre);
    DDX_Text(pDX, 1032, m_strNote);
    DDX_Text(pDX, 1040, m_strReparto);
    DDX_Text(pDX, 1056, m_strCodiceF);
    DDX_Text(pDX, 1042, m_strImmagine);
    DDX_Text(pDX, 1082, m_strLink);
    DDX_CBString(pDX, 1075, m_strNGruppo);
    DDX_Check(pDX, 1107, m_bVisibile);
    DDX_Text(pDX, 1029, m_strCosto);
    DDX_Text(pDX, 1041, m_strCostoIva);
}

// ---- Opening ----

BOOL DlgArticolo::OnInitDialog()
{
    EditorCatalogo::OnInitDialog();
    ScritturaControlli guard(*this);
    ApriModuloCatalogo({57672, 1067, 1188, 1187, 1079, 1100, 1103, 1101}, m_lblLink);

    CaricaCategorie();
    CaricaFornitori();
    m_cbGruppo->clear();
    DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT NOME FROM GRUPPI"),
                 [&](CDaoRecordset& rs) { m_cbGruppo->addItem(DbField(rs, QStringLiteral("NOME"))); });
    m_cbMisura->clear();
    m_cbMisura->addItems({QStringLiteral("PZ"), QStringLiteral("KG"), QStringLiteral("MQ"), QStringLiteral("MC"),
                          QStringLiteral("ML"), QStringLiteral("GR"), QStringLiteral("LT"), QStringLiteral("ORE")});

    if (m_strID.isEmpty() || m_strID == QLatin1String("0")) {
        m_strID = QStringLiteral("0");
        // A database error while drawing the barcode ends the opening here.
        if (ContatoreBarcode::Estrai(m_strBarcode) < 0) return FALSE;
        m_strPrezzoAcq = QStringLiteral("0.00");
        m_strIva = QStringLiteral("20");
        m_strPrezzo1 = m_strPrezzo2 = m_strPrezzo3 = QStringLiteral("0.00");
        m_strCarico = m_strScorta = m_strPeso = m_strUbicazione = m_strScoAcq = QStringLiteral("0");
        m_strMisura = QStringLiteral("pz");
        m_strRicarico = QStringLiteral("20");
        m_strRicarIng = QStringLiteral("25");
        m_strRicarTre = QStringLiteral("50");
        m_strImballo = m_strReparto = m_strIdGruppo = QStringLiteral("1");
        m_strIdCat = QStringLiteral("0");
        m_strNGruppo = QStringLiteral("MERCE");
        m_bVisibile = 1;
        if (m_strFornitore.isEmpty()) {
            m_strFornitore = theApp.GetProfileString(QStringLiteral("MEMODATA"), QStringLiteral("ArticoloFornitore"));
            m_strIdFor = theApp.GetProfileString(QStringLiteral("MEMODATA"), QStringLiteral("ArticoloFornitoreCod"),
                                                 QStringLiteral("0"));
            m_strWebFornitore = theApp.GetProfileString(QStringLiteral("MEMODATA"),
                                                        QStringLiteral("ArticoloFornitoreWeb"), QStringLiteral("www"));
            m_strLink = m_strWebFornitore + m_strCodiceF;
        }
        const bool bCopia = !m_strIDCarica.isEmpty();
        if (bCopia) DBCaricaArticolo(m_strIDCarica);
        m_strIDCarica.clear();
        NuovoRecord(bCopia);
    } else {
        DBCaricaArticolo(m_strID);
    }
    CaricaFoto();
    if (m_strLink.isEmpty()) {
        m_strWebFornitore = theApp.GetProfileString(QStringLiteral("MEMODATA"), QStringLiteral("ArticoloFornitoreWeb"),
                                                    QStringLiteral("www"));
        m_strLink = m_strWebFornitore + m_strCodiceF;
    }
    m_lblLink->SetUrlLink(m_strLink);
    for (int id : {1029, 1041})
        GetDlgItemAs<QLineEdit>(id)->setReadOnly(true);
    CalcolaPrezzi();
    ScriviControlli();
    GetDlgItem(1079)->setToolTip(QStringLiteral("Calcola i sconti multipli \nF12 o Alt + L"));
    SetWindowText(QStringLiteral("Articolo - ") + m_strTitolo);
    return TRUE;
}

void DlgArticolo::DBCaricaArticolo(const QString& strID)
{
    const bool bCodice = m_strID != QLatin1String("0") && !m_strID.isEmpty();
    DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT * FROM ARTICOLI ") + QStringLiteral("WHERE ID=") + SqlId(strID),
                [&](CDaoRecordset& rs) {
                    for (const CampoArticolo& c : kCampi) {
                        // A copy starts without a code.
                        if (!bCodice && qstrcmp(c.colonna, "COD") == 0) continue;
                        this->*c.membro = DbField(rs, NomeCampo(c.colonna), c.nPrecisione);
                    }
                    m_bVisibile = VariantToBool(rs.GetFieldValue(QStringLiteral("VISIBILE"))) ? 1 : 0;
                });
}

std::vector<ColonnaRecord> DlgArticolo::ColonneRecord()
{
    std::vector<ColonnaRecord> colonne;
    for (const CampoArticolo& c : kCampi)
        colonne.push_back({QString::fromLatin1(c.colonna), &(this->*c.membro), c.nTipo});
    colonne.push_back({QStringLiteral("VISIBILE"), nullptr, 0, [this] { return BoolToStr(m_bVisibile); }});
    return colonne;
}

void DlgArticolo::CaricaCategorie()
{
    m_cbCategoria->clear();
    DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT NOME FROM CATEGOR"), [&](CDaoRecordset& rs) {
        AggiungiOrdinato(m_cbCategoria, DbField(rs, QStringLiteral("NOME")));
        ++m_nContaCategorie;
    });
    m_cbCategoria->setCurrentIndex(-1);
}

void DlgArticolo::CaricaFornitori()
{
    m_cbFornitore->clear();
    DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT ID,NOME FROM FORNITORI"),
                 [&](CDaoRecordset& rs) { AggiungiOrdinato(m_cbFornitore, DbField(rs, QStringLiteral("NOME"))); });
    m_cbFornitore->setCurrentIndex(-1);
}

// ---- Prices ----

double DlgArticolo::CostoNetto() const
{
    const double p = StrToDouble(m_strPrezzoAcq);
    const double s = StrToDouble(m_strScoAcq);
    return p - p * s / 100;
}

void DlgArticolo::CalcolaPrezzi()
{
    m_nDecimali = CountDecimals(m_strPrezzoAcq);
    const double net = CostoNetto();
    auto prezzo = [&](const QString& r) { return Formatta(net + net * StrToDouble(r) / 100, m_nDecimali); };
    m_strPrezzo1 = prezzo(m_strRicarico);
    m_strPrezzo2 = prezzo(m_strRicarIng);
    m_strPrezzo3 = prezzo(m_strRicarTre);
    m_strCosto = Formatta(net, m_nDecimali);
    m_strCostoIva = Formatta(net + net * StrToDouble(m_strIva) / 100, m_nDecimali);
}

QString& DlgArticolo::PrezzoDi(int nIdRicarico)
{
    return nIdRicarico == 1026 ? m_strPrezzo1 : nIdRicarico == 1028 ? m_strPrezzo2 : m_strPrezzo3;
}

QString& DlgArticolo::RicaricoDi(int nIdPrezzo)
{
    return nIdPrezzo == 1025 ? m_strRicarico : nIdPrezzo == 1027 ? m_strRicarIng : m_strRicarTre;
}

void DlgArticolo::OnCambioBase()
{
    if (InScrittura() || !IsInitialized()) return;
    UpdateData(TRUE);
    CalcolaPrezzi();
    ScriviControlli();
    SegnaModificato();
}

void DlgArticolo::OnCambioRicarico(int nIdRicarico)
{
    if (InScrittura() || !IsInitialized()) return;
    UpdateData(TRUE);
    const QString strRicarico = nIdRicarico == 1026 ? m_strRicarico : nIdRicarico == 1028 ? m_strRicarIng : m_strRicarTre;
    const double net = CostoNetto();
    PrezzoDi(nIdRicarico) = Formatta(net + net * StrToDouble(strRicarico) / 100, m_nDecimali);
    ScriviControlli();
    SegnaModificato();
}

void DlgArticolo::OnCambioPrezzo(int nIdPrezzo)
{
    if (InScrittura() || !IsInitialized()) return;
    UpdateData(TRUE);
    const QString strPrezzo = nIdPrezzo == 1025 ? m_strPrezzo1 : nIdPrezzo == 1027 ? m_strPrezzo2 : m_strPrezzo3;
    const double net = CostoNetto();
    // Without a net cost no mark-up can be worked out: it stays as it was.
    if (net != 0) RicaricoDi(nIdPrezzo) = FormatMoney(StrToDouble(strPrezzo) * 100 / net - 100);
    ScriviControlli();
    SegnaModificato();
}

// ---- Supplier code and link ----

void DlgArticolo::OnCambioCodiceF()
{
    if (InScrittura() || !IsInitialized()) return;
    UpdateData(TRUE);
    if (!m_strWebFornitore.isEmpty()) {
        m_strLink = m_strWebFornitore + m_strCodiceF;
        m_lblLink->SetUrlLink(m_strLink);
    }
    m_strCod = m_strCodiceF;
    ScriviControlli();
    SegnaModificato();
}

void DlgArticolo::OnKillFocusCodiceF()
{
    if (IsEnded()) return;
    UpdateData(TRUE);
    if (DBEsisteCodiceF() > 0) AfxMessageBox(QStringLiteral("ATTENZIONE doppione!!!\nArticolo gia presente:\n\n"));
    ScriviControlli();
}

void DlgArticolo::OnCambioLink()
{
    if (InScrittura() || !IsInitialized()) return;
    UpdateData(TRUE);
    m_lblLink->SetUrlLink(m_strLink);
    SegnaModificato();
}

int DlgArticolo::DBEsisteCodiceF()
{
    // An article without a supplier code doubles nothing.
    if (m_strCodiceF.trimmed().isEmpty()) return 0;
    const QString strID = m_strID.isEmpty() ? QStringLiteral("0") : m_strID;
    return DbReadFirst(theApp.m_pDB,
                       QStringLiteral("SELECT ID, CODICEF FROM ARTICOLI ") + QStringLiteral(" WHERE CODICEF = ") +
                           PrepareStrToDb(m_strCodiceF, 0) + QStringLiteral(" AND ID <> ") + SqlId(strID),
                       [](CDaoRecordset&) {});
}

// ---- Supplier ----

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
    UpdateData(TRUE);
    if (m_cbFornitore->currentIndex() < 0) return;
    ScegliFornitore(m_cbFornitore->itemText(m_cbFornitore->currentIndex()));
    ScriviControlli();
    SegnaModificato();
}

void DlgArticolo::OnBnClickedNuovoFornitore()
{
    UpdateData(TRUE);
    DlgFornitore dlg(this);
    dlg.m_strTitolo = QStringLiteral("Archivio Articoli -> Articolo -> Nuovo Fornitore");
    if (dlg.DoModal() != IDOK) return;
    const int i = AggiungiOrdinato(m_cbFornitore, dlg.m_strNome);
    m_cbFornitore->setCurrentIndex(i);
    ScegliFornitore(dlg.m_strNome);
    ScriviControlli();
    SegnaModificato();
}

// ---- Categories ----

void DlgArticolo::ScegliCategoria(const QString& strNome)
{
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
    SegnaModificato();
}

void DlgArticolo::OnBnClickedNuovaCategoria()
{
    DlgCategoria dlg(this);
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
    ++m_nContaCategorie;
    m_cbCategoria->setCurrentIndex(AggiungiOrdinato(m_cbCategoria, dlg.m_strNome));
    ScegliCategoria(dlg.m_strNome);
    ScriviControlli();
    m_nCategorieModificate = 3;
    SegnaModificato();
}

void DlgArticolo::OnBnClickedModificaCategoria()
{
    DlgCategoria dlg(this);
    dlg.m_strID = m_strIdCat;
    dlg.m_strNome = m_strCategoria;
    dlg.m_strAbrev = theApp.DBGetCategorAbrev(m_strIdCat);
    UpdateData(TRUE);
    if (dlg.DoModal() != IDOK) return;
    const QString strVecchio = m_strCategoria;
    if (DbExecute(theApp.m_pDB, QStringLiteral("UPDATE CATEGOR SET") + QStringLiteral(" NOME = ") +
                                    PrepareStrToDb(dlg.m_strNome, 0) + QStringLiteral(", ABREV = ") +
                                    PrepareStrToDb(dlg.m_strAbrev, 0) + QStringLiteral(" WHERE ID = ") +
                                    SqlId(m_strIdCat)) != 0)
        return;
    // Every article keeps the category's name too.
    DbExecute(theApp.m_pDB, QStringLiteral("UPDATE ARTICOLI SET") + QStringLiteral(" CATEGORIA = ") +
                                PrepareStrToDb(dlg.m_strNome, 0) + QStringLiteral(" WHERE CATEGORIA = ") +
                                PrepareStrToDb(strVecchio, 0));
    CaricaCategorie();
    m_strCategoria = dlg.m_strNome;
    ScriviControlli();
    m_nCategorieModificate = 1;
}

void DlgArticolo::OnBnClickedCancellaCategoria()
{
    UpdateData(TRUE);
    if (!CategoriaLibera(QStringLiteral("ARTICOLI"), m_strIdCat, m_strCategoria, QStringLiteral("articolo"),
                         QStringLiteral("articoli")))
        return;
    if (!ChiediConferma(QStringLiteral("Sei sicuro di voler cancellare la categoria?:\n\n %1 ").arg(m_strCategoria)))
        return;
    if (DbExecute(theApp.m_pDB, QStringLiteral("DELETE FROM CATEGOR WHERE ID = ") + SqlId(m_strIdCat)) != 0)
        return;
    m_nCategorieModificate = 1;
    CaricaCategorie();
    UpdateData(TRUE);
    m_strCategoria.clear();
    // The article no longer points at the category that went.
    m_strIdCat = QStringLiteral("0");
    ScriviControlli();
    SegnaModificato();
}

void DlgArticolo::OnSelchangeGruppo()
{
    UpdateData(TRUE);
    if (m_cbGruppo->currentIndex() < 0) return;
    m_strNGruppo = m_cbGruppo->itemText(m_cbGruppo->currentIndex());
    const int n = DbReadFirst(theApp.m_pDB,
                              QStringLiteral("SELECT ID FROM GRUPPI ") + QStringLiteral(" WHERE NOME = ") +
                                  PrepareStrToDb(m_strNGruppo, 0),
                              [&](CDaoRecordset& rs) { m_strIdGruppo = DbField(rs, QStringLiteral("ID"), 2); });
    if (n == 0) AfxMessageBox(QStringLiteral("controlare in nome dell gruppo"));
    ScriviControlli();
    SegnaModificato();
}

void DlgArticolo::OnBnClickedCalcola()
{
    DlgCalcolaScM dlg(this);
    if (dlg.DoModal() != IDOK) return;
    UpdateData(TRUE);
    m_strScoAcq = FormatMoney(dlg.m_dScontoTotale);
    CalcolaPrezzi();
    ScriviControlli();
    SegnaModificato();
}

// ---- OK sequence ----

bool DlgArticolo::Controlla()
{
    if (m_strID == QLatin1String("0") && DBEsisteCodiceF() > 0 &&
        AfxMessageBox(QStringLiteral("ATTENZIONE doppione!!!\nArticolo gia presente:\n\n Sei sicuro di volerlo "
                                     "inserire??? "),
                      MB_YESNO) != IDYES) {
        GotoDlgCtrl(GetDlgItem(1056));
        return false;
    }
    if (m_strNome.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire il nome del Articolo"));
        GotoDlgCtrl(GetDlgItem(1070));
        return false;
    }
    ScriviControlli();
    if (!IsNumber(m_strIva)) {
        shell::Desktop::instance().messageBox(QStringLiteral("Inserire la percentuale IVA nella forma:\n\n 15.3 "),
                                              QStringLiteral("OK"), MB_OK);
        GotoDlgCtrl(GetDlgItem(1034));
        return false;
    }
    if (!IsNumber(m_strPrezzoAcq)) {
        shell::Desktop::instance().messageBox(
            QStringLiteral("Inserire il prezzo di acquisto nella forma:\n\n 5.635 "), QStringLiteral("OK"), MB_OK);
        GotoDlgCtrl(GetDlgItem(1023));
        return false;
    }
    return true;
}

void DlgArticolo::PreparaSalvataggio()
{
    // The supplier of the last saved article is the next new article's.
    theApp.WriteProfileString(QStringLiteral("MEMODATA"), QStringLiteral("ArticoloFornitore"), m_strFornitore);
    theApp.WriteProfileString(QStringLiteral("MEMODATA"), QStringLiteral("ArticoloFornitoreCod"), m_strIdFor);
    if (!m_strWebFornitore.isEmpty())
        theApp.WriteProfileString(QStringLiteral("MEMODATA"), QStringLiteral("ArticoloFornitoreWeb"), m_strWebFornitore);
    int i = 0;
    while (i < m_strNome.size() && m_strNome.at(i).isSpace())
        ++i;
    m_strNome = m_strNome.mid(i);
}

QString DlgArticolo::DBUltimoID()
{
    const QString strID = DBGetLastCodArticolo();
    if (strID != QLatin1String("-1")) {
        m_strID = strID;
        SpostaFoto();
    }
    return strID;
}

// ---- Keys and help ----

BOOL DlgArticolo::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_F12)) OnBnClickedCalcola();
    return EditorCatalogo::PreTranslateMessage(pMsg);
}

BOOL DlgArticolo::OnHelpInfo()
{
    QWidget* w = GetFocus();
    const int id = w ? GetDlgCtrlID(w) : 0;
    const char* testo = nullptr;
    if (id == 1056)
        testo = "Inserire qui il codice del articolo fornito dal fornitore sull Documento di trasporto(DDT) o altro "
                "documento.";
    else if (id == 1061)
        testo = "Selezionare la categoria di apartenenza del articolo";
    else if (id == 1070)
        testo = "Inserire un nome che descriva l’articolo che stai inserendo";
    if (!testo) return EditorCatalogo::OnHelpInfo();
    ShowHelpTextPopup(w, QString::fromUtf8(testo));
    return TRUE;
}
