#include "DlgArchivioFornitori.h"

#include "app/NumberText.h"

#include "DlgArchivioClienti.h"
#include "DlgFornitore.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Mail.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/Utility.h"
#include "platform/shell/Desktop.h"
#include "purchases/DlgArchivioDdtAcquisti.h"
#include "purchases/DlgArchivioFattureAcqSer.h"
#include "purchases/DlgArchivioFattureAcquisto.h"

#include <QBoxLayout>
#include <QCursor>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

constexpr int kMaxRighe = 10000;
constexpr UINT_PTR kTimerNome = 2;

} // namespace

DlgArchivioFornitori::DlgArchivioFornitori(QWidget* pParent) : ArchivioBase(pParent)
{
    SetWindowText(QStringLiteral("Zelmor - Fatturazione & Magazzino"));
    m_strHelpTopic = QStringLiteral("HIDD_DLG_FORNITORI.htm");
    m_bEscChiude = true;
    ImpostaTimerFiltri({kTimerNome});

    QVBoxLayout* root = RootLayout();
    root->setSpacing(4);
    m_lblTitolo = Place(root, new QS_Label, 1001);
    m_lblTitolo->setMinimumHeight(40);
    m_lblTitolo->setAlignment(Qt::AlignCenter);
    Place(root, new QS_Label, 1004)->setFixedHeight(6);

    QHBoxLayout* filtri = NewRow();
    auto* gruppo = new QGroupBox(QStringLiteral("Filtro"));
    filtri->addWidget(gruppo);
    auto* gf = new QHBoxLayout(gruppo);
    AddControl(gf, 1101, CtrlKind::Static, QStringLiteral("Nome:"));
    AddControl(gf, 1189, CtrlKind::Edit)->setMinimumWidth(220);
    AddControl(gf, 1102, CtrlKind::Static, QStringLiteral("Categoria"));
    m_cbCategoria = Place(gf, new QS_ComboBox, 1064);
    m_cbCategoria->setMinimumWidth(200);
    AddControl(gf, 1190, CtrlKind::Edit)->setVisible(false);
    filtri->addSpacing(20);
    AddControl(filtri, 1204, CtrlKind::CheckBox, QStringLiteral("Stampa PIVA/CF"));
    AddControl(filtri, 1205, CtrlKind::CheckBox, QStringLiteral("Stampa Miniatura"));
    filtri->addStretch();

    QHBoxLayout* centro = NewRow();
    Place(centro, CreaLista(), 1015, QString(), 1);
    auto* panel = new QGroupBox;
    panel->setFixedWidth(380);
    centro->addWidget(panel);
    auto* g = new QGridLayout(panel);
    g->setVerticalSpacing(3);
    Place(g, 0, 0, new QS_Label, 1029, QStringLiteral("Via"));
    AddControl(g, 0, 1, 1019, CtrlKind::Edit, {}, 1, 3);
    AddControl(g, 1, 0, 1111, CtrlKind::Static, QStringLiteral("C.A.P.:"));
    AddControl(g, 1, 1, 1020, CtrlKind::Edit);
    AddControl(g, 1, 2, 1112, CtrlKind::Static, QStringLiteral("Prov."));
    AddControl(g, 1, 3, 1022, CtrlKind::Edit);
    AddControl(g, 2, 0, 1113, CtrlKind::Static, QStringLiteral("Città:"));
    AddControl(g, 2, 1, 1021, CtrlKind::Edit, {}, 1, 3);
    AddControl(g, 3, 0, 1114, CtrlKind::Static, QStringLiteral("P.Iva:"));
    AddControl(g, 3, 1, 1023, CtrlKind::Edit);
    AddControl(g, 3, 2, 1115, CtrlKind::Static, QStringLiteral("C/Fiscale:"));
    AddControl(g, 3, 3, 1050, CtrlKind::Edit);
    Place(g, 4, 0, new QS_Label, 1035, QStringLiteral("Telefono"));
    AddControl(g, 4, 1, 1024, CtrlKind::Edit, {}, 1, 3);
    Place(g, 5, 0, new QS_Label, 1060, QStringLiteral("Telefono2"));
    AddControl(g, 5, 1, 1059, CtrlKind::Edit, {}, 1, 3);
    Place(g, 6, 0, new QS_Label, 1036, QStringLiteral("Cellulare"));
    AddControl(g, 6, 1, 1025, CtrlKind::Edit, {}, 1, 2);
    Place(g, 6, 3, new QS_Label, 1046, QStringLiteral("SMS"));
    Place(g, 7, 0, new QS_Label, 1037, QStringLiteral("Fax"));
    AddControl(g, 7, 1, 1026, CtrlKind::Edit, {}, 1, 3);
    Place(g, 8, 0, new QS_Label, 1038, QStringLiteral("E-Mail"));
    AddControl(g, 8, 1, 1027, CtrlKind::Edit, {}, 1, 3);
    Place(g, 9, 0, new QS_Label, 1055, QStringLiteral("Skype"));
    AddControl(g, 9, 1, 1054, CtrlKind::Edit, {}, 1, 3);
    Place(g, 10, 0, new QS_Label, 1057, QStringLiteral("Web"));
    AddControl(g, 10, 1, 1056, CtrlKind::Edit, {}, 1, 3);
    AddControl(g, 11, 0, 1041, CtrlKind::Static, QStringLiteral("Note:"))->setMaximumHeight(24);
    AddControl(g, 11, 1, 1032, CtrlKind::MultiEdit, {}, 1, 3)->setMinimumHeight(60);
    auto* acquisti = new QHBoxLayout;
    g->addLayout(acquisti, 12, 0, 1, 4);
    Place(acquisti, new QS_Button, 1214, QStringLiteral("Fatture"));
    Place(acquisti, new QS_Button, 1216, QStringLiteral("Fatture ser"));
    Place(acquisti, new QS_Button, 1215, QStringLiteral("DDT Acq."));
    Place(acquisti, new QS_Button, 1045, QStringLiteral("Pagamenti"))->setVisible(false);
    g->setRowStretch(11, 1);

    QHBoxLayout* totali = NewRow();
    auto* n = static_cast<QLineEdit*>(AddControl(totali, 1065, CtrlKind::Edit));
    n->setFixedWidth(70);
    n->setAlignment(Qt::AlignRight);
    const std::pair<int, const char*> somme[] = {
        {1052, "Totale fatture:"}, {1049, "Fatture pagate:"}, {1051, "Fatture NON pagate:"}};
    int nEtichetta = 1120;
    for (const auto& [id, t] : somme) {
        AddControl(totali, nEtichetta++, CtrlKind::Static, QString::fromUtf8(t));
        auto* e = static_cast<QLineEdit*>(AddControl(totali, id, CtrlKind::Edit));
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(120);
    }
    totali->addStretch();

    QHBoxLayout* bottoni = NewRow();
    Place(bottoni, new QS_Button, 1042, QStringLiteral("&Nuovo"));
    Place(bottoni, new QS_Button, 1058, QStringLiteral("&Duplica"));
    Place(bottoni, new QS_Button, 1043, QStringLiteral("&Modifica"));
    Place(bottoni, new QS_Button, 1044, QStringLiteral("&Elimina"));
    bottoni->addStretch();
    Place(bottoni, new QS_Button, 1092, QStringLiteral("Esporta"));
    Place(bottoni, new QS_Button, 57679, QStringLiteral("Stampa"));
    Place(bottoni, new QS_Button, 57680, QStringLiteral("Anteprima"));
    Place(bottoni, new QS_Button, ID_HELP, QStringLiteral("Aiuto"));
    Place(bottoni, new QS_Button, IDOK, QStringLiteral("OK"));
    Place(bottoni, new QS_Button, IDCANCEL, QStringLiteral("Chiudi"));
    auto* fondo = static_cast<QLabel*>(
        AddControl(root, 1002, CtrlKind::Static, QStringLiteral("Fatturazione && Magazzino")));
    fondo->setAlignment(Qt::AlignCenter);
    m_strFondo = QStringLiteral("Fatturazione && Magazzino");

    SetTabOrder({1189, 1064, 1204, 1205, 1015, 1042, 1058, 1043, 1044, 1214, 1216, 1215, 1092, 57679, 57680,
                 ID_HELP, IDOK, IDCANCEL});

    MapCommand(1189, EN_CHANGE, [this] { AvviaTimerFiltro(kTimerNome); });
    MapCommand(1064, CBN_SELCHANGE, [this] { OnCbnSelchangeCategoria(); });
    MapClicked(1204, [this] { OnOpzioneStampa(); });
    MapClicked(1205, [this] { OnOpzioneStampa(); });
    MapClicked(1214, [this] { ApriAcquisti(1214); });
    MapClicked(1216, [this] { ApriAcquisti(1216); });
    MapClicked(1215, [this] { ApriAcquisti(1215); });
    MapNotify(1038, NM_QS_LABELCLICK, [this](NMHDR*, LRESULT* r) {
        OnLabelClick(1038);
        *r = 0;
    });
    resize(1200, 740);
}

DlgArchivioFornitori::~DlgArchivioFornitori() = default;

void DlgArchivioFornitori::DoDataExchange(CDataExchange* pDX)
{
    ArchivioBase::DoDataExchange(pDX);
    DDX_Text(pDX, 1189, m_strFiltroNome);
    if (!pDX->m_bSaveAndValidate) {
        // An empty filter selects the first item, the no-filter entry.
        const int i = m_strFiltroCategoria.isEmpty() ? 0 : m_cbCategoria->findText(m_strFiltroCategoria);
        m_cbCategoria->setCurrentIndex(i);
    } else if (m_cbCategoria->currentIndex() >= 0) {
        m_strFiltroCategoria = m_cbCategoria->itemText(m_cbCategoria->currentIndex());
    }
    DDX_Check(pDX, 1204, m_bStampaPIvaCF);
    DDX_Check(pDX, 1205, m_bStampaMiniatura);
    DDX_Text(pDX, 1019, m_strAddress);
    DDX_Text(pDX, 1020, m_strCap);
    DDX_Text(pDX, 1021, m_strCitta);
    DDX_Text(pDX, 1022, m_strProv);
    DDX_Text(pDX, 1023, m_strPIva);
    DDX_Text(pDX, 1050, m_strCFiscale);
    DDX_Text(pDX, 1024, m_strTelefono);
    DDX_Text(pDX, 1059, m_strTelUff);
    DDX_Text(pDX, 1026, m_strFax);
    DDX_Text(pDX, 1025, m_strMobile);
    DDX_Text(pDX, 1027, m_strEmail);
    DDX_Text(pDX, 1054, m_strSkype);
    DDX_Text(pDX, 1056, m_strWeb);
    DDX_Text(pDX, 1032, m_strNote);
    DDX_Text(pDX, 1065, m_strNumero);
    DDX_Text(pDX, 1052, m_strTotFatture);
    DDX_Text(pDX, 1049, m_strTotPagate);
    DDX_Text(pDX, 1051, m_strTotNonPagate);
    DDX_Text(pDX, 1002, m_strFondo);
}

BOOL DlgArchivioFornitori::OnInitDialog()
{
    ArchivioBase::OnInitDialog();

    for (int id : {1019, 1020, 1021, 1022, 1023, 1050, 1024, 1025, 1026, 1027, 1054, 1056, 1052, 1049, 1051})
        if (auto* e = qobject_cast<QLineEdit*>(GetDlgItem(id))) e->setReadOnly(true);
    if (auto* e = qobject_cast<QPlainTextEdit*>(GetDlgItem(1032))) e->setReadOnly(true);

    m_lblTitolo->SetFontSize(20)
        .SetTextColor(RGB(255, 255, 0))
        .SetBkColor(RGB(0, 85, 230), RGB(126, 158, 229), TRUE)
        .SetFontName(QStringLiteral("Cooper Black"))
        .SetFontBold(TRUE)
        .SetText(m_strTitolo);
    GetDlgItemAs<QS_Label>(1004)->SetBkColor(RGB(176, 236, 240));
    static const QCursor mano(Qt::PointingHandCursor);
    for (int id : {1029, 1035, 1060, 1036, 1046, 1037, 1038, 1055, 1057})
        if (auto* l = GetDlgItemAs<QS_Label>(id)) l->SetLinkCursor(&mano).SetFontBold(TRUE);

    const std::pair<int, std::pair<int, int>> stili[] = {
        {1042, {1, 141}},  {1058, {1, 181}},  {1043, {1, 178}},    {1044, {1, 180}},     {1092, {1, 253}},
        {57679, {1, 134}}, {57680, {0, 241}}, {ID_HELP, {1, 174}}, {IDCANCEL, {1, 132}}, {IDOK, {0, 160}},
        {1214, {1, 175}},  {1215, {1, 175}},  {1216, {1, 175}}};
    for (const auto& [id, s] : stili)
        ImpostaBottone(GetDlgItem(id), s.first, s.second);

    QS_ListCtrl* l = Lista();
    static const std::pair<const char*, int> colonne[] = {{"Cod", 60},         {"Ragione Sociale", 340},
                                                          {"Tot. Fatt.", 110}, {"Fatt. Pagate", 110},
                                                          {"Fatt. NP", 110},   {"PIVA", 0},
                                                          {"CFISCALE", 0},     {"ADDRESS", 0},
                                                          {"CAP", 0},          {"CITTA", 0},
                                                          {"PROV", 0},         {"TELEFONO", 0},
                                                          {"FAX", 0},          {"MOBILE", 0},
                                                          {"EMAIL", 0},        {"SKYPE", 0},
                                                          {"WEB", 0},          {"PAGAMENTO", 0},
                                                          {"BANCA", 0},        {"ABI", 0},
                                                          {"CAB", 0},          {"NOTE", 0},
                                                          {"AVERE", 0},        {"REGIONE", 0},
                                                          {"CONTO", 0},        {"CIN", 0},
                                                          {"TELUFF", 0},       {"IBAN", 0}};
    for (int c = 0; c < 28; ++c) {
        l->InsertColumn(c, QString::fromUtf8(colonne[c].first), c == ColNome ? LVCFMT_LEFT : LVCFMT_RIGHT,
                        colonne[c].second, -1);
        l->SetColumnReadOnly(c, true);
    }
    for (int c = ColTotale; c <= ColNonPagate; ++c)
        l->SetColumnFormat(c, 2);
    l->SetGridLines(TRUE);

    CaricaCategorie();
    CaricaFiltri();
    ScriviControlli();
    if (SetTimer(1, 10) == 0) AfxMessageBox(QStringLiteral("Errore nel settare il timer"));
    ScriviControlli();
    QFont font(QStringLiteral("System"));
    font.setPointSize(10);
    l->setFont(font);

    const std::pair<int, QString> tips[] = {
        {IDOK, QStringLiteral("Conferma la selezione.\n(F10)")},
        {IDCANCEL, QStringLiteral("Chiude la finestra.")},
        {ID_HELP, QStringLiteral("Apre la guida all’applicazione.\n(F1)")},
        {57679, QStringLiteral("Stampa la rubrica.")},
        {57680, QStringLiteral("Anteprima di stampa della rubrica.")},
        {1065, QStringLiteral("Numero di Fornitori nella lista soprastante")},
        {1052, QStringLiteral("Totale Fatture")},
        {1049, QStringLiteral("Totale fatture pagate")},
        {1051, QStringLiteral("Totale fatture NON pagate")},
        {1214, QStringLiteral("Fatture articoli per il fornitore selezionato nella lista sottostante.")},
        {1216, QStringLiteral("Fatture servizi per il fornitore selezionato nella lista sottostante.")},
        {1215,
         QStringLiteral("DDT acquisto articoli per il fornitore selezionato nella lista sottostante.")}};
    for (const auto& [id, t] : tips)
        if (QWidget* w = GetDlgItem(id)) w->setToolTip(t);
    ApplicaModoSelezione();
    return TRUE;
}

// ---- Filters ----

void DlgArchivioFornitori::CaricaCategorie()
{
    RiempiComboFiltro(m_cbCategoria, QStringLiteral("SELECT NOME FROM CATFOR"), QStringLiteral("NOME"));
}

void DlgArchivioFornitori::CaricaFiltri()
{
    LeggiUltimo(QStringLiteral("FIL_FOR1, FIL_FOR2, FIL_FOR3, FIL_FOR4"), [this](CDaoRecordset& rs) {
        m_strFiltroNome = DbField(rs, QStringLiteral("FIL_FOR1"));
        m_strFiltroCategoria = DbField(rs, QStringLiteral("FIL_FOR2"));
        m_bStampaPIvaCF = VariantToBool(rs.GetFieldValue(QStringLiteral("FIL_FOR3"))) ? 1 : 0;
        m_bStampaMiniatura = VariantToBool(rs.GetFieldValue(QStringLiteral("FIL_FOR4"))) ? 1 : 0;
    });
}

int DlgArchivioFornitori::SalvaFiltri()
{
    return ScriviUltimo({{QStringLiteral("FIL_FOR1"), PrepareStrToDb(m_strFiltroNome, 0)},
                         {QStringLiteral("FIL_FOR2"), PrepareStrToDb(m_strFiltroCategoria, 0)},
                         {QStringLiteral("FIL_FOR3"), BoolToStr(m_bStampaPIvaCF)},
                         {QStringLiteral("FIL_FOR4"), BoolToStr(m_bStampaMiniatura)}});
}

void DlgArchivioFornitori::OnCbnSelchangeCategoria()
{
    UpdateData(TRUE);
    if (m_cbCategoria->currentIndex() >= 0)
        m_strFiltroCategoria = m_cbCategoria->itemText(m_cbCategoria->currentIndex());
    ScriviControlli();
    if (m_strFiltroCategoria.isEmpty()) return;
    CaricaLista();
    SalvaFiltri();
}

void DlgArchivioFornitori::OnOpzioneStampa()
{
    UpdateData(TRUE);
    SalvaFiltri();
}

// ---- Fill ----

void DlgArchivioFornitori::OrdinaDecrescente()
{
    Lista()->SortItems(ColId, FALSE);
}

void DlgArchivioFornitori::CaricaLista()
{
    if (m_strFiltroCategoria.trimmed() == NO_FILTRO.trimmed()) m_strFiltroCategoria.clear();
    QS_ListCtrl* l = Lista();
    l->DeleteAllItems();

    QString sql = QStringLiteral("SELECT * FROM FORNITORI");
    if (!m_strFiltroCategoria.isEmpty())
        sql += QStringLiteral(" WHERE ") + QStringLiteral("IDCAT = ") +
               PrepareStrToDb(theApp.DBGetCatForId(m_strFiltroCategoria), 1);

    static const std::pair<int, const char*> campi[] = {
        {ColNome, "NOME"},         {ColPIva, "PIVA"},
        {ColCFiscale, "CFISCALE"}, {ColAddress, "ADDRESS"},
        {ColCap, "CAP"},           {ColCitta, "CITTA"},
        {ColProv, "PROV"},         {ColTelefono, "TELEFONO"},
        {ColFax, "FAX"},           {ColMobile, "MOBILE"},
        {ColEmail, "EMAIL"},       {ColSkype, "SKYPE"},
        {ColWeb, "WEB"},           {ColPagamento, "PAGAMENTO"},
        {ColBanca, "BANCA"},       {ColAbi, "ABI"},
        {ColCab, "CAB"},           {ColNote, "NOTE"},
        {ColAvere, "AVERE"},       {ColRegione, "REGIONE"},
        {ColConto, "CONTO"},       {ColCin, "CIN"},
        {ColTelUff, "TELUFF"},     {ColIban, "IBAN"}};
    l->setUpdatesEnabled(false);
    try {
        CDaoRecordset rs(theApp.m_pDB);
        rs.Open(dbOpenDynaset, sql, 0);
        while (!rs.IsEOF() && l->GetItemCount() < kMaxRighe) {
            if (FiltroTestoPassa(m_strFiltroNome, DbField(rs, QStringLiteral("NOME"), 2))) {
                const int n = l->GetItemCount();
                const QString strID = DbField(rs, QStringLiteral("ID"), 2);
                l->AddItem(n, ColId, strID);
                const QString strTot = theApp.DBGetFornitoreTotaleAcquisti(strID);
                const QString strPag = theApp.DBGetFornitoreTotalePagato(strID);
                l->AddItem(n, ColTotale, strTot);
                l->AddItem(n, ColPagate, strPag);
                if (!strTot.isEmpty()) {
                    const double d = StrToDouble(strTot) - StrToDouble(strPag);
                    l->AddItem(n, ColNonPagate, d != 0 ? QString::asprintf("%.2f", d) : QString());
                }
                for (const auto& [col, campo] : campi)
                    l->AddItem(n, col, DbField(rs, QString::fromLatin1(campo), 2));
            }
            rs.MoveNext();
        }
        rs.Close();
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
        l->setUpdatesEnabled(true);
        return;
    }
    l->setUpdatesEnabled(true);
    // The newest supplier first, whatever the header last sorted.
    OrdinaDecrescente();
    AggiornaTotali();
}

void DlgArchivioFornitori::AggiornaTotali()
{
    QS_ListCtrl* l = Lista();
    double tot[3] = {0, 0, 0};
    const int n = l->GetItemCount();
    for (int r = 0; r < n; ++r) {
        const QString s = l->GetItemText(r, ColTotale);
        if (s.isEmpty() || !IsNumber(s)) continue;
        for (int c = 0; c < 3; ++c)
            tot[c] += StrToDouble(l->GetItemText(r, ColTotale + c));
    }
    m_strNumero = FormatInt(n);
    m_strTotFatture = FormatMoney(tot[0]);
    m_strTotPagate = FormatMoney(tot[1]);
    m_strTotNonPagate = FormatMoney(tot[2]);
    ScriviControlli();
}

// ---- Detail panel ----

void DlgArchivioFornitori::MostraDettaglio(int nItem)
{
    QS_ListCtrl* l = Lista();
    if (l->GetItemText(nItem, ColId).isEmpty()) return;
    auto col = [&](int c) { return l->GetItemText(nItem, c); };
    auto label = [&](int id) { return GetDlgItemAs<QS_Label>(id); };
    m_strPIva = col(ColPIva);
    m_strCFiscale = col(ColCFiscale);
    m_strAddress = col(ColAddress);
    m_strCap = col(ColCap);
    m_strCitta = col(ColCitta);
    m_strProv = col(ColProv);
    m_strTelefono = col(ColTelefono);
    m_strTelUff = col(ColTelUff);
    m_strFax = col(ColFax);
    m_strMobile = col(ColMobile);
    m_strEmail = col(ColEmail);
    m_strSkype = col(ColSkype);
    m_strWeb = col(ColWeb);
    m_strNote = col(ColNote);

    label(1060)->SetPhoneLink(m_strTelUff, 0);
    label(1035)->SetPhoneLink(m_strTelefono, 0);
    label(1036)->SetPhoneLink(m_strMobile, 0);
    label(1046)->SetPhoneLink(m_strMobile, 3);
    label(1055)->SetPhoneLink(m_strSkype, 1);
    // The click comes back here, so the mail carries the company's subject, texts and attachment.
    label(1038)->SetMailLink(m_strEmail);
    if (label(1038)->GetLinkType() == QS_Label::LinkMail) label(1038)->SetLink(1, TRUE);
    label(1057)->SetUrlLink(m_strWeb);
    label(1029)->SetUrlLink(DlgArchivioClienti::LinkMappa(m_strCitta, m_strAddress, m_strCap));

    m_strFondo = col(ColNome);
    ImpostaSelezione(col(ColNome), col(ColId));
    ScriviControlli();
}

void DlgArchivioFornitori::OnLabelClick(int nID)
{
    if (nID != 1038 || m_strEmail.isEmpty()) return;
    QS_Mail mail;
    mail.m_strTo = m_strEmail;
    mail.m_strSubject = theApp.m_strEmailOggetto;
    mail.m_strBody = theApp.m_strEmailInt + QString(13, QLatin1Char('\n')) + theApp.m_strEmailPie;
    mail.m_strAttachment = theApp.m_strEmailAlega;
    mail.Send(this);
}

void DlgArchivioFornitori::ApriAcquisti(int nID)
{
    // The purchase archives take the supplier once they are built; for now they open as they are.
    if (nID == 1214) {
        DlgArchivioFattureAcquisto dlg(this);
        dlg.DoModal();
    } else if (nID == 1216) {
        DlgArchivioFattureAcqSer dlg(this);
        dlg.DoModal();
    } else {
        DlgArchivioDdtAcquisti dlg(this);
        dlg.DoModal();
    }
    MostraDettaglio(RigaCorrente());
}

// ---- Editor ----

std::unique_ptr<EditorBase> DlgArchivioFornitori::CreaEditor()
{
    return std::make_unique<DlgFornitore>(this);
}

QString DlgArchivioFornitori::NomeRiga(int nItem) const
{
    return Lista()->GetItemText(nItem, ColNome);
}

void DlgArchivioFornitori::EditorDaRiga(int nItem, EditorBase& editor, bool bDuplica)
{
    const QString strID = Lista()->GetItemText(nItem, ColId);
    editor.m_strIDCarica = strID;
    if (!bDuplica) editor.m_strID = strID;
}

void DlgArchivioFornitori::RigaDaEditor(int nItem, EditorBase& editor, bool bConId)
{
    auto& f = static_cast<DlgFornitore&>(editor);
    QS_ListCtrl* l = Lista();
    if (bConId) l->SetItemText(nItem, ColId, f.m_strID);
    const std::pair<int, const QString*> campi[] = {
        {ColNome, &f.m_strNome},         {ColPIva, &f.m_strPIva},
        {ColCFiscale, &f.m_strCFiscale}, {ColAddress, &f.m_strAddress},
        {ColCap, &f.m_strCap},           {ColCitta, &f.m_strCitta},
        {ColProv, &f.m_strProv},         {ColTelefono, &f.m_strTelefono},
        {ColFax, &f.m_strFax},           {ColMobile, &f.m_strMobile},
        {ColEmail, &f.m_strEmail},       {ColSkype, &f.m_strSkype},
        {ColWeb, &f.m_strWeb},           {ColPagamento, &f.m_strPagamento},
        {ColBanca, &f.m_strBanca},       {ColAbi, &f.m_strAbi},
        {ColCab, &f.m_strCab},           {ColNote, &f.m_strNote},
        {ColRegione, &f.m_strRegione},   {ColConto, &f.m_strConto},
        {ColCin, &f.m_strCin},           {ColTelUff, &f.m_strTelUff},
        {ColIban, &f.m_strIban}};
    for (const auto& [col, val] : campi)
        l->SetItemText(nItem, col, *val);
    if (!bConId) {
        // A modification: the supplier's articles carry its name too.
        DbExecute(theApp.m_pDB, QStringLiteral("UPDATE ARTICOLI SET") + QStringLiteral(" FORNITORE = ") +
                                    PrepareStrToDb(f.m_strNome, 0) + QStringLiteral(" WHERE IDFOR = ") +
                                    PrepareStrToDb(f.m_strID, 1));
    } else {
        // A new row: the newest supplier first, selected and shown.
        OrdinaDecrescente();
        l->DeselectAll();
        l->SelectItem(0, TRUE);
        l->m_nCurItem = 0;
        nItem = 0;
    }
    UpdateData(TRUE);
    MostraDettaglio(nItem);
}

// ---- Delete guard ----

QString DlgArchivioFornitori::DocumentiCheUsano(const QString& strID)
{
    QString s = theApp.DBGetFornitoreLastDDTAcq(strID) + theApp.DBGetFornitoreLastFattAcqS(strID);
    // Purchase invoices for goods, articles and services that name the supplier hold it too.
    DbReadFirst(theApp.m_pDB,
                QStringLiteral("SELECT TOP 1 COD, DATA FROM FATTUREACQ WHERE IDFOR =") + strID +
                    QStringLiteral(" ORDER BY COD DESC"),
                [&](CDaoRecordset& rs) {
                    s += QStringLiteral("\tFattura Acquisto N\u00B0 ") +
                         DbField(rs, QStringLiteral("COD"), 0) + QStringLiteral(" - Del: ") +
                         DbField(rs, QStringLiteral("DATA"), 2) + QStringLiteral(";\n");
                });
    DbReadFirst(theApp.m_pDB,
                QStringLiteral("SELECT TOP 1 ID, NOME FROM ARTICOLI WHERE IDFOR =") + strID +
                    QStringLiteral(" ORDER BY ID DESC"),
                [&](CDaoRecordset& rs) {
                    s += QStringLiteral("\tArticolo N\u00B0 ") + DbField(rs, QStringLiteral("ID"), 0) +
                         QStringLiteral(" - ") + DbField(rs, QStringLiteral("NOME"), 2) +
                         QStringLiteral(";\n");
                });
    DbReadFirst(theApp.m_pDB,
                QStringLiteral("SELECT TOP 1 ID, NOME FROM SERVIZI WHERE IDFOR =") + strID +
                    QStringLiteral(" ORDER BY ID DESC"),
                [&](CDaoRecordset& rs) {
                    s += QStringLiteral("\tServizio N\u00B0 ") + DbField(rs, QStringLiteral("ID"), 0) +
                         QStringLiteral(" - ") + DbField(rs, QStringLiteral("NOME"), 2) +
                         QStringLiteral(";\n");
                });
    return s;
}

QString DlgArchivioFornitori::TestoNonCancellabile(const QString& strID, const QString& strUsi)
{
    return QStringLiteral("Impossibile cancellare il Fornitore(%1) ultima volta usato in: \n\n%2")
        .arg(theApp.DBGetFornitoreNome(strID), strUsi);
}

QString DlgArchivioFornitori::TestoConfermaElimina(const QString& strID, const QString& strNome)
{
    return QStringLiteral("Sei sicuro di voler cancellare il Fornitore:\n\n %1 %2").arg(strID, strNome);
}

QString DlgArchivioFornitori::SqlElimina(const QString& strID)
{
    return QStringLiteral("DELETE FROM FORNITORI WHERE ID = ") + strID;
}
