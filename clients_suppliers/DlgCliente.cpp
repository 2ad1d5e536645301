/*
 * Builds the editor for one client and supplies the client-specific parts of the shared
 * EditorAnagrafica: the form rows, the record columns, the category lookups and the address check.
 * CampiRecord ties database columns to member strings, and DoDataExchange moves those strings to
 * and from the controls. The members therefore sit between record and screen, and code that
 * changes them must call ScriviControlli for the change to show. The category is held by name and
 * translated to and from its id, while the payment type is handled as a plain name.
 */
#include "DlgCliente.h"

#include "IndirizzoWeb.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "forms/DlgCategoria.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

using enum DlgCliente::Id;

namespace {

// CLIENTIEF is the single category flag of clients, which is why LeggiOpzioniCategoria fills only
// m_bOpzione1.
const EditorAnagrafica::Tipo kCliente = {
    QStringLiteral("CLIENTI"), QStringLiteral("CATCLI"),  {QStringLiteral("CLIENTIEF")}, 1,
    QStringLiteral("cliente"), QStringLiteral("clienti"), QStringLiteral("Cliente")};

} // namespace

DlgCliente::DlgCliente(QWidget* pParent) : EditorAnagrafica(kCliente, pParent)
{
    m_strHelpTopic = QStringLiteral("HIDD_DLG_CLIENTE.htm");

    QHBoxLayout* top = nullptr;
    // CreaModulo also sets top, so the TomTom button can be placed only after this call. The rows
    // added here start at 5.
    QGridLayout* g = CreaModulo(top);
    Place(top, new QS_Button, IDC_TOMTOM, QStringLiteral("TomTom"));

    Etichetta(g, 5, 0, QStringLiteral("Latitudine,Long:"));
    Casella(g, 5, 1, IDC_LATLONG);
    Etichetta(g, 6, 0, QStringLiteral("Telefono1: "));
    Casella(g, 6, 1, IDC_TELEFONO);
    Etichetta(g, 6, 2, QStringLiteral("Tel.2: "));
    Casella(g, 6, 3, IDC_TELUFF);
    Etichetta(g, 7, 0, QStringLiteral("Cell.: "));
    Casella(g, 7, 1, IDC_MOBILE);
    Etichetta(g, 7, 2, QStringLiteral("Fax: "));
    Casella(g, 7, 3, IDC_FAX);
    Etichetta(g, 8, 0, QStringLiteral("E-Mail: "));
    Casella(g, 8, 1, IDC_EMAIL);
    Etichetta(g, 8, 2, QStringLiteral("WEB: "));
    Casella(g, 8, 3, IDC_WEB);
    Etichetta(g, 9, 0, QStringLiteral("P.Iva: "));
    Casella(g, 9, 1, IDC_PIVA);
    Etichetta(g, 9, 2, QStringLiteral("C/F:"));
    Casella(g, 9, 3, IDC_CFISCALE);
    Etichetta(g, 10, 0, QStringLiteral("Tipo pagamento: "));
    auto* pag = new QHBoxLayout;
    g->addLayout(pag, 10, 1);
    // One column holding names: the text of the chosen item is itself the value kept in
    // m_strPagamento.
    m_cbPagamento = Place(pag, new QS_ComboBox, IDC_PAGAMENTO, QString(), 1);
    // The payment-type buttons have no action in this editor: they stay hidden.
    for (auto [id, t] : std::initializer_list<std::pair<int, const char*>>{{IDC_PAGAMENTO_NUOVO, "&Nuovo"},
                                                                           {IDC_PAGAMENTO_MODIFICA, "&Mod."},
                                                                           {IDC_PAGAMENTO_CANCELLA, "&Canc"}})
        Place(pag, new QS_Button, id, QString::fromUtf8(t))->setVisible(false);
    Etichetta(g, 10, 2, QStringLiteral("Skype: "));
    Casella(g, 10, 3, IDC_SKYPE);
    Etichetta(g, 11, 0, QStringLiteral("Avere Iniziale: "));
    Casella(g, 11, 1, IDC_AVERE)->setMaximumWidth(160);

    // Bank fields: in the form, never shown; their values go back as loaded.
    int r = 12;
    for (auto [id, t] : std::initializer_list<std::pair<int, const char*>>{{IDC_BANCA, "Banca Nome: "},
                                                                           {IDC_ABI, "ABI: "},
                                                                           {IDC_CAB, "CAB: "},
                                                                           {IDC_CIN, "CIN: "},
                                                                           {IDC_CONTO, "Conto Nr.: "},
                                                                           {IDC_IBAN, "IBAN: "}}) {
        Etichetta(g, r, 0, QString::fromUtf8(t))->setVisible(false);
        Casella(g, r, 1, id)->setVisible(false);
        // Six bank fields take rows 12 to 17, so r is 18 for the notes below.
        ++r;
    }
    // setAlignment belongs to QLabel, and the cast is unchecked: Etichetta must really have
    // created a QLabel.
    static_cast<QLabel*>(Etichetta(g, r, 0, QStringLiteral("Note: ")))
        ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AddControl(g, r, 1, IDC_NOTE, CtrlKind::MultiEdit, {}, 1, 3)->setMinimumHeight(90);
    CreaPiede();

    // Follows the grid left to right, then down. The hidden bank fields and payment buttons are
    // left out; a new input needs its own entry here.
    SetTabOrder({IDC_NOME,
                 IDC_CATEGORIA,
                 IDC_CATEGORIA_NUOVA,
                 IDC_CATEGORIA_MODIFICA,
                 IDC_CATEGORIA_CANCELLA,
                 IDC_ADDRESS,
                 IDC_CITTA,
                 IDC_PROV,
                 IDC_CAP,
                 IDC_REGIONE,
                 IDC_LATLONG,
                 IDC_TELEFONO,
                 IDC_TELUFF,
                 IDC_MOBILE,
                 IDC_FAX,
                 IDC_EMAIL,
                 IDC_WEB,
                 IDC_PIVA,
                 IDC_CFISCALE,
                 IDC_PAGAMENTO,
                 IDC_SKYPE,
                 IDC_AVERE,
                 IDC_NOTE,
                 IDOK,
                 IDCANCEL,
                 ID_HELP});

    MapClicked(IDC_TOMTOM, [this] { OnBnClickedTomTom(); });
    resize(760, 640);
}

void DlgCliente::DoDataExchange(CDataExchange* pDX)
{
    // The shared exchange runs first, then the fields that only this form handles.
    EditorAnagrafica::DoDataExchange(pDX);
    DDX_Anagrafica(pDX, 100);
    DDX_Text(pDX, IDC_LATLONG, m_strLatLong);
    DDX_CBString(pDX, IDC_PAGAMENTO, m_strPagamento);
    // By the MFC convention a check applies to the control exchanged just before it, so this stays
    // right after the payment combo. When saving, 40 characters pass and 41 are refused.
    DDV_MaxChars(pDX, m_strPagamento, 40);
}

BOOL DlgCliente::OnInitDialog()
{
    ApriModulo();
    // FALSE tells the framework that focus is already set. Returning TRUE here would let it move
    // focus to its default control and undo the caller's request.
    if (m_nFocus == 1 || m_nFocus == 2) {
        GotoDlgCtrl(GetDlgItem(m_nFocus == 1 ? IDC_ADDRESS : IDC_EMAIL));
        return FALSE;
    }
    GotoDlgCtrl(GetDlgItem(IDC_NOME));
    return TRUE;
}

std::vector<QPair<QString, QString*>> DlgCliente::CampiRecord()
{
    auto campi = CampiComuni();
    // No member is bound to IDCAT, because the editor holds the category's name; ImpostaCategoria
    // and IdCategoria convert between the two.
    campi.push_back({QStringLiteral("IDCAT"), nullptr});
    campi.push_back({QStringLiteral("LATLONG"), &m_strLatLong});
    return campi;
}

void DlgCliente::CaricaTipiPagamento()
{
    m_cbPagamento->clear();
    QStringList nomi;
    DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT * FROM TIPOPAG"),
                 [&](CDaoRecordset& rs) { nomi << DbField(rs, QStringLiteral("NOME")); });
    AggiungiOrdinati(m_cbPagamento, nomi);
    // Qt selects the first item added to an empty combo. Clearing that keeps a client without a
    // payment type from appearing to have one.
    m_cbPagamento->setCurrentIndex(-1);
}

void DlgCliente::ImpostaCategoria(const QString& strIdCat)
{
    // A client without a category shows none and keeps none when saved.
    if (strIdCat.isEmpty() || strIdCat == QLatin1String("0")) {
        m_strCategoria.clear();
    } else {
        m_strCategoria = theApp.DBGetCatCliNome(strIdCat);
        // The lookup's answer "0" counts as no name, so the box stays empty instead of showing a
        // zero.
        if (m_strCategoria == QLatin1String("0")) m_strCategoria.clear();
    }
}

QString DlgCliente::IdCategoria(const QString& strNome)
{
    return theApp.DBGetCatCliId(strNome);
}

void DlgCliente::LeggiOpzioniCategoria(const QString& strId, DlgCategoria& dlg)
{
    // Starts as false, so the option is off unless the lookup sets it.
    bool bEf = false;
    theApp.DBGetCatCliClientiEf(strId, &bEf);
    dlg.m_bOpzione1 = bEf ? 1 : 0;
}

// ---- Navigator ----

void DlgCliente::OnBnClickedTomTom()
{
    // Brings typed but unsaved text into the members, so navigation uses the address now on
    // screen.
    UpdateData(TRUE);
    // The values are matched by position and are all strings: swapping two would still compile.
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
    // The check works on a copy. If it returns false, the address members and the controls stay as
    // they were.
    IndirizzoWeb::Indirizzo ind{m_strCap, m_strAddress, m_strCitta, m_strLatLong};
    if (!IndirizzoWeb::VerificaIndirizzo(IndirizzoWeb::Cliente, m_strUrlVerifica, ind)) return;
    m_strCap = ind.strCap;
    m_strAddress = ind.strVia;
    m_strCitta = ind.strCitta;
    m_strLatLong = ind.strLatLong;
    // Without this the boxes would keep the old text, and the next UpdateData(TRUE) would
    // overwrite the corrections.
    ScriviControlli();
    // Accepted corrections are changes like typed ones: closing asks before dropping them.
}
