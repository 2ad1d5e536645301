#include "DlgCliente.h"

#include "IndirizzoWeb.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "catalogue/DlgCategoria.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

const EditorAnagrafica::Tipo kCliente = {
    QStringLiteral("CLIENTI"), QStringLiteral("CATCLI"),  {QStringLiteral("CLIENTIEF")}, 1,
    QStringLiteral("cliente"), QStringLiteral("clienti"), QStringLiteral("Cliente")};

} // namespace

DlgCliente::DlgCliente(QWidget* pParent) : EditorAnagrafica(kCliente, pParent)
{
    m_strHelpTopic = QStringLiteral("HIDD_DLG_CLIENTE.htm");
    m_bEmailSegnaModifica = true;

    QHBoxLayout* top = nullptr;
    QGridLayout* g = CreaModulo(top);
    Place(top, new QS_Button, 57673, QStringLiteral("TomTom"));

    Etichetta(g, 5, 0, QStringLiteral("Latitudine,Long:"));
    Casella(g, 5, 1, 1069);
    Etichetta(g, 6, 0, QStringLiteral("Telefono1: "));
    Casella(g, 6, 1, 1024);
    Etichetta(g, 6, 2, QStringLiteral("Tel.2: "));
    Casella(g, 6, 3, 1132);
    Etichetta(g, 7, 0, QStringLiteral("Cell.: "));
    Casella(g, 7, 1, 1025);
    Etichetta(g, 7, 2, QStringLiteral("Fax: "));
    Casella(g, 7, 3, 1026);
    Etichetta(g, 8, 0, QStringLiteral("E-Mail: "));
    Casella(g, 8, 1, 1027);
    Etichetta(g, 8, 2, QStringLiteral("WEB: "));
    Casella(g, 8, 3, 1046);
    Etichetta(g, 9, 0, QStringLiteral("P.Iva: "));
    Casella(g, 9, 1, 1023);
    Etichetta(g, 9, 2, QStringLiteral("C/F:"));
    Casella(g, 9, 3, 1043);
    Etichetta(g, 10, 0, QStringLiteral("Tipo pagamento: "));
    auto* pag = new QHBoxLayout;
    g->addLayout(pag, 10, 1);
    m_cbPagamento = Place(pag, new QS_ComboBox, 1049, QString(), 1);
    // The payment-type buttons have no action in this editor: they stay hidden.
    for (auto [id, t] : std::initializer_list<std::pair<int, const char*>>{
             {1067, "&Nuovo"}, {1188, "&Mod."}, {1187, "&Canc"}})
        Place(pag, new QS_Button, id, QString::fromUtf8(t))->setVisible(false);
    Etichetta(g, 10, 2, QStringLiteral("Skype: "));
    Casella(g, 10, 3, 1028);
    Etichetta(g, 11, 0, QStringLiteral("Avere Iniziale: "));
    Casella(g, 11, 1, 1053)->setMaximumWidth(160);

    // Bank fields: in the form, never shown; their values go back as loaded.
    int r = 12;
    for (auto [id, t] : std::initializer_list<std::pair<int, const char*>>{{1031, "Banca Nome: "},
                                                                           {1048, "ABI: "},
                                                                           {1051, "CAB: "},
                                                                           {1059, "CIN: "},
                                                                           {1061, "Conto Nr.: "},
                                                                           {1063, "IBAN: "}}) {
        Etichetta(g, r, 0, QString::fromUtf8(t))->setVisible(false);
        Casella(g, r, 1, id)->setVisible(false);
        ++r;
    }
    static_cast<QLabel*>(Etichetta(g, r, 0, QStringLiteral("Note: ")))
        ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AddControl(g, r, 1, 1032, CtrlKind::MultiEdit, {}, 1, 3)->setMinimumHeight(90);
    CreaPiede();

    SetTabOrder({1018, 1064, 1068, 1189, 1190, 1019, 1104, 1022, 1020, 1056, 1069, 1024,     1132,
                 1025, 1026, 1027, 1046, 1023, 1043, 1049, 1028, 1053, 1032, IDOK, IDCANCEL, ID_HELP});

    // Every field the user can change marks the record changed; latitude and longitude too.
    TracciaModifiche({1018, 1019, 1022, 1020, 1056, 1069, 1024, 1132, 1025, 1026, 1027, 1046,
                      1023, 1043, 1028, 1053, 1032, 1031, 1048, 1051, 1059, 1061, 1064, 1049});
    MapClicked(57673, [this] { OnBnClickedTomTom(); });
    resize(760, 640);
}

void DlgCliente::DoDataExchange(CDataExchange* pDX)
{
    EditorAnagrafica::DoDataExchange(pDX);
    DDX_Anagrafica(pDX, 100);
    DDX_Text(pDX, 1069, m_strLatLong);
    DDX_CBString(pDX, 1049, m_strPagamento);
    DDV_MaxChars(pDX, m_strPagamento, 40);
}

BOOL DlgCliente::OnInitDialog()
{
    ApriModulo();
    if (m_nFocus == 1 || m_nFocus == 2) {
        GotoDlgCtrl(GetDlgItem(m_nFocus == 1 ? 1019 : 1027));
        return FALSE;
    }
    GotoDlgCtrl(GetDlgItem(1018));
    return TRUE;
}

std::vector<QPair<QString, QString*>> DlgCliente::CampiRecord()
{
    auto campi = CampiComuni();
    campi.push_back({QStringLiteral("IDCAT"), nullptr});
    campi.push_back({QStringLiteral("LATLONG"), &m_strLatLong});
    return campi;
}

void DlgCliente::CaricaTipiPagamento()
{
    m_cbPagamento->clear();
    DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT * FROM TIPOPAG"), [&](CDaoRecordset& rs) {
        AggiungiOrdinato(m_cbPagamento, DbField(rs, QStringLiteral("NOME")));
    });
    m_cbPagamento->setCurrentIndex(-1);
}

void DlgCliente::ImpostaCategoria(const QString& strIdCat)
{
    // A client without a category shows none and keeps none when saved.
    if (strIdCat.isEmpty() || strIdCat == QLatin1String("0")) {
        m_strCategoria.clear();
    } else {
        m_strCategoria = theApp.DBGetCatCliNome(strIdCat);
        if (m_strCategoria == QLatin1String("0")) m_strCategoria.clear();
    }
}

QString DlgCliente::IdCategoria(const QString& strNome)
{
    return theApp.DBGetCatCliId(strNome);
}

void DlgCliente::LeggiOpzioniCategoria(const QString& strId, DlgCategoria& dlg)
{
    bool bEf = false;
    theApp.DBGetCatCliClientiEf(strId, &bEf);
    dlg.m_bOpzione1 = bEf ? 1 : 0;
}

// ---- Navigator ----

void DlgCliente::OnBnClickedTomTom()
{
    UpdateData(TRUE);
    IndirizzoWeb::ApriTomTom({m_strLatLong, m_strNome, m_strAddress, m_strCitta, m_strProv, m_strRegione,
                              m_strTelefono, m_strMobile});
}

// ---- Address check ----

bool DlgCliente::MostraMappa()
{
    return IndirizzoWeb::MostraMappa(m_strUrlVerifica);
}

void DlgCliente::VerificaIndirizzo()
{
    IndirizzoWeb::Indirizzo ind{m_strCap, m_strAddress, m_strCitta, m_strLatLong};
    if (!IndirizzoWeb::VerificaIndirizzo(IndirizzoWeb::Cliente, m_strUrlVerifica, ind)) return;
    m_strCap = ind.strCap;
    m_strAddress = ind.strVia;
    m_strCitta = ind.strCitta;
    m_strLatLong = ind.strLatLong;
    ScriviControlli();
    // Accepted corrections are changes like typed ones: closing asks before dropping them.
    SegnaModificato();
}
