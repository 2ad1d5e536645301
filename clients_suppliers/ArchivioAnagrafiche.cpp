#include "ArchivioAnagrafiche.h"

#include "EditorAnagrafica.h"
#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Mail.h"
#include "app/MainApp.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QUrl>

ArchivioAnagrafiche::ArchivioAnagrafiche(int nRigheMail, Rubrica::Archivio archivio, QWidget* pParent)
    : ArchivioBase(pParent), m_nRigheMail(nRigheMail), m_archivio(archivio)
{
    SetWindowText(QStringLiteral("Zelmor - Fatturazione & Magazzino"));
    MapClicked(1204, [this] { OnOpzioneStampa(); });
    MapClicked(1205, [this] { OnOpzioneStampa(); });
    MapClicked(57679, [this] { OnBnClickedStampa(FALSE); });
    MapClicked(57680, [this] { OnBnClickedStampa(TRUE); });
    MapClicked(1092, [this] { OnBnClickedEsporta(); });
    MapNotify(1038, NM_QS_LABELCLICK, [this](NMHDR*, LRESULT* r) {
        OnClickEmail();
        *r = 0;
    });
}

QString ArchivioAnagrafiche::LinkMappa(const QString& strCitta, const QString& strAddress,
                                       const QString& strCap)
{
    // Record and company fields are percent-encoded: none of them can change the address.
    auto enc = [](const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
    const QString sito = theApp.GetProfileString(QStringLiteral("Config"), QStringLiteral("SitoMappe"),
                                                 QStringLiteral("https://maps.google.it"));
    return sito +
           QStringLiteral("/maps?f=d&hl=it&geocode=&time=&date=&ttype=&saddr=%1+%2+%3 %4&daddr=%5+%6+%7")
               .arg(enc(theApp.m_strCitta), enc(theApp.m_strAddress), enc(theApp.m_strNumero),
                    enc(theApp.m_strCap), enc(strCitta), enc(strAddress), enc(strCap));
}

// ---- Form ----

QGridLayout* ArchivioAnagrafiche::CreaPannello(QHBoxLayout* pRiga, int nLarghezza)
{
    auto* panel = new QGroupBox;
    panel->setFixedWidth(nLarghezza);
    pRiga->addWidget(panel);
    auto* g = new QGridLayout(panel);
    g->setVerticalSpacing(3);
    return g;
}

int ArchivioAnagrafiche::AggiungiIndirizzo(QGridLayout* g, int r, bool bViaVisibile)
{
    if (bViaVisibile) {
        Place(g, r, 0, new QS_Label, 1029, QStringLiteral("Via"));
    } else {
        Place(g, r, 0, new QS_Label, 1029, QStringLiteral("Via:"))->setVisible(false);
        AddControl(g, r, 0, 1110, CtrlKind::Static, QStringLiteral("Indirizzo"));
    }
    AddControl(g, r, 1, 1019, CtrlKind::Edit, {}, 1, 3);
    AddControl(g, r + 1, 0, 1111, CtrlKind::Static, QStringLiteral("C.A.P.:"));
    AddControl(g, r + 1, 1, 1020, CtrlKind::Edit);
    AddControl(g, r + 1, 2, 1112, CtrlKind::Static, QStringLiteral("Prov."));
    AddControl(g, r + 1, 3, 1022, CtrlKind::Edit);
    AddControl(g, r + 2, 0, 1113, CtrlKind::Static, QStringLiteral("Città:"));
    AddControl(g, r + 2, 1, 1021, CtrlKind::Edit, {}, 1, 3);
    AddControl(g, r + 3, 0, 1114, CtrlKind::Static, QStringLiteral("P.Iva:"));
    AddControl(g, r + 3, 1, 1023, CtrlKind::Edit);
    AddControl(g, r + 3, 2, 1115, CtrlKind::Static, QStringLiteral("C/Fiscale:"));
    AddControl(g, r + 3, 3, 1050, CtrlKind::Edit);
    return r + 4;
}

int ArchivioAnagrafiche::AggiungiContatti(QGridLayout* g, int r, const QString& strTelefono1)
{
    Place(g, r, 0, new QS_Label, 1035, strTelefono1);
    AddControl(g, r, 1, 1024, CtrlKind::Edit, {}, 1, 3);
    Place(g, r + 1, 0, new QS_Label, 1060, QStringLiteral("Telefono2"));
    AddControl(g, r + 1, 1, 1059, CtrlKind::Edit, {}, 1, 3);
    Place(g, r + 2, 0, new QS_Label, 1036, QStringLiteral("Cellulare"));
    AddControl(g, r + 2, 1, 1025, CtrlKind::Edit, {}, 1, 2);
    Place(g, r + 2, 3, new QS_Label, 1046, QStringLiteral("SMS"));
    Place(g, r + 3, 0, new QS_Label, 1037, QStringLiteral("Fax"));
    AddControl(g, r + 3, 1, 1026, CtrlKind::Edit, {}, 1, 3);
    Place(g, r + 4, 0, new QS_Label, 1038, QStringLiteral("E-Mail"));
    AddControl(g, r + 4, 1, 1027, CtrlKind::Edit, {}, 1, 3);
    Place(g, r + 5, 0, new QS_Label, 1055, QStringLiteral("Skype"));
    AddControl(g, r + 5, 1, 1054, CtrlKind::Edit, {}, 1, 3);
    Place(g, r + 6, 0, new QS_Label, 1057, QStringLiteral("Web"));
    AddControl(g, r + 6, 1, 1056, CtrlKind::Edit, {}, 1, 3);
    g->setAlignment(AddControl(g, r + 7, 0, 1041, CtrlKind::Static, QStringLiteral("Note:")),
                    Qt::AlignLeft | Qt::AlignTop);
    AddControl(g, r + 7, 1, 1032, CtrlKind::MultiEdit, {}, 1, 3)->setMinimumHeight(60);
    g->setRowStretch(r + 7, 1);
    return r + 8;
}

void ArchivioAnagrafiche::CreaBottoni()
{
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
    auto* footer = static_cast<QLabel*>(
        AddControl(RootLayout(), 1002, CtrlKind::Static, QStringLiteral("Fatturazione && Magazzino")));
    footer->setAlignment(Qt::AlignCenter);
    AddControl(RootLayout(), 1116, CtrlKind::Static, QStringLiteral("ControlloStampa"))->setVisible(false);
}

void ArchivioAnagrafiche::TooltipCornice()
{
    ImpostaTooltip(this, {{IDOK, QStringLiteral("Conferma la selezione.\n(F10)")},
                          {IDCANCEL, QStringLiteral("Chiude la finestra.")},
                          {ID_HELP, QStringLiteral("Apre la guida all’applicazione.\n(F1)")},
                          {57679, QStringLiteral("Stampa la rubrica.")},
                          {57680, QStringLiteral("Anteprima di stampa della rubrica.")}});
}

void ArchivioAnagrafiche::DDX_Pannello(CDataExchange* pDX)
{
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
}

// ---- Panel ----

void ArchivioAnagrafiche::ImpostaLinkContatti()
{
    auto label = [&](int id) { return GetDlgItemAs<QS_Label>(id); };
    label(1035)->SetPhoneLink(m_strTelefono, 0);
    label(1060)->SetPhoneLink(m_strTelUff, 0);
    label(1036)->SetPhoneLink(m_strMobile, 0);
    label(1046)->SetPhoneLink(m_strMobile, 3);
    label(1055)->SetPhoneLink(m_strSkype, 1);
    // The click comes back here, so the mail carries the company's subject, texts and attachment.
    label(1038)->SetMailLink(m_strEmail);
    if (label(1038)->GetLinkType() == QS_Label::LinkMail) label(1038)->SetLink(1, TRUE);
    label(1057)->SetUrlLink(m_strWeb);
}

void ArchivioAnagrafiche::SvuotaPannello()
{
    for (QString* s : {&m_strAddress, &m_strCap, &m_strCitta, &m_strProv, &m_strPIva, &m_strCFiscale, &m_strTelefono,
                       &m_strTelUff, &m_strFax, &m_strMobile, &m_strEmail, &m_strSkype, &m_strWeb, &m_strNote})
        s->clear();
    ImpostaLinkContatti();
    ImpostaSelezione(QString(), QString());
}

void ArchivioAnagrafiche::OnClickEmail()
{
    if (m_strEmail.isEmpty()) return;
    QS_Mail mail;
    mail.m_strTo = m_strEmail;
    mail.m_strSubject = theApp.m_strEmailOggetto;
    mail.m_strBody = theApp.m_strEmailInt + QString(m_nRigheMail, QLatin1Char('\n')) + theApp.m_strEmailPie;
    mail.m_strAttachment = theApp.m_strEmailAlega;
    mail.Send(this);
}

void ArchivioAnagrafiche::OnOpzioneStampa()
{
    UpdateData(TRUE);
    SalvaFiltri();
}

void ArchivioAnagrafiche::OnBnClickedStampa(BOOL bAnteprima)
{
    // The options are read at every click of their check boxes.
    StampaRubrica(*Lista(), m_archivio, m_bStampaPIvaCF, m_bStampaMiniatura, bAnteprima);
}

void ArchivioAnagrafiche::OnBnClickedEsporta()
{
    EsportaRubrica(*Lista(), m_archivio);
}
