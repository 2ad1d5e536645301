/*
 * Builds and serves the part that the company archives have in common: the detail panel, the
 * button row, the print options and the contact and map links. The constructor only sets the title
 * and registers handlers; a derived constructor then calls the helpers that place the controls.
 * The panel's strings are the shared state: the derived class fills them from a list row,
 * ImpostaLinkContatti turns them into links and DDX_Pannello moves them to and from the controls.
 * Printing and exporting work on the list itself, with the archive kind given at construction.
 */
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

using enum ArchivioAnagrafiche::Id;

// Handlers are tied to control ids, not to widgets, because this runs before the derived
// constructor has created any control. Both print options share one handler, since either change
// saves the whole set of filters.
ArchivioAnagrafiche::ArchivioAnagrafiche(int nRigheMail, Rubrica::Archivio archivio, QWidget* pParent)
    : ArchivioBase(pParent), m_nRigheMail(nRigheMail), m_archivio(archivio)
{
    SetWindowText(QStringLiteral("Zelmor - Fatturazione & Magazzino"));
    MapClicked(IDC_STAMPA_PIVA_CF, [this] { OnOpzioneStampa(); });
    MapClicked(IDC_STAMPA_MINIATURA, [this] { OnOpzioneStampa(); });
    MapClicked(IDC_STAMPA, [this] { OnBnClickedStampa(FALSE); });
    MapClicked(IDC_ANTEPRIMA, [this] { OnBnClickedStampa(TRUE); });
    MapClicked(IDC_ESPORTA, [this] { OnBnClickedEsporta(); });
    MapNotify(IDC_LINK_EMAIL, NM_QS_LABELCLICK, [this](NMHDR*, LRESULT* r) {
        OnClickEmail();
        *r = 0;
    });
}

// Start and destination are lists of values joined by plus signs; the start takes one value more,
// m_strNumero. Empty fields leave their separators in place, so a link is built even for a record
// without an address.
QString ArchivioAnagrafiche::LinkMappa(const QString& strCitta, const QString& strAddress,
                                       const QString& strCap)
{
    // Record and company fields are percent-encoded: none of them can change the address.
    auto enc = [](const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
    // The SitoMappe key can replace the site, but the path and parameters stay fixed, so another
    // site has to accept the same query.
    const QString sito = theApp.GetProfileString(QStringLiteral("Config"), QStringLiteral("SitoMappe"),
                                                 QStringLiteral("https://maps.google.it"));
    // One arg call with all seven strings substitutes them in a single pass. Encoded text is full
    // of percent signs: a comma becomes "%2C", and chained arg calls would take its "%2" for a
    // placeholder.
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
    // Giving the panel to the constructor installs the grid as its layout, so widgets placed in
    // the grid become children of the panel and are deleted with it.
    auto* g = new QGridLayout(panel);
    g->setVerticalSpacing(3);
    return g;
}

// Fills four rows of a grid four columns wide. Called with r = 1 it uses rows 1 to 4 and returns
// 5, where AggiungiContatti can go on.
int ArchivioAnagrafiche::AggiungiIndirizzo(QGridLayout* g, int r, bool bViaVisibile)
{
    if (bViaVisibile) {
        Place(g, r, 0, new QS_Label, IDC_MAPPA, QStringLiteral("Via"));
    } else {
        // The map label is created even when it is not shown, because code that sets its link or
        // enables it looks it up by IDC_MAPPA. The plain caption takes the same cell.
        Place(g, r, 0, new QS_Label, IDC_MAPPA, QStringLiteral("Via:"))->setVisible(false);
        AddControl(g, r, 0, IDC_INDIRIZZO_CAPTION, CtrlKind::Static, QStringLiteral("Indirizzo"));
    }
    AddControl(g, r, 1, IDC_ADDRESS, CtrlKind::Edit, {}, 1, 3);
    AddControl(g, r + 1, 0, IDC_CAP_CAPTION, CtrlKind::Static, QStringLiteral("C.A.P.:"));
    AddControl(g, r + 1, 1, IDC_CAP, CtrlKind::Edit);
    AddControl(g, r + 1, 2, IDC_PROV_CAPTION, CtrlKind::Static, QStringLiteral("Prov."));
    AddControl(g, r + 1, 3, IDC_PROV, CtrlKind::Edit);
    AddControl(g, r + 2, 0, IDC_CITTA_CAPTION, CtrlKind::Static, QStringLiteral("Città:"));
    AddControl(g, r + 2, 1, IDC_CITTA, CtrlKind::Edit, {}, 1, 3);
    AddControl(g, r + 3, 0, IDC_PIVA_CAPTION, CtrlKind::Static, QStringLiteral("P.Iva:"));
    AddControl(g, r + 3, 1, IDC_PIVA, CtrlKind::Edit);
    AddControl(g, r + 3, 2, IDC_CFISCALE_CAPTION, CtrlKind::Static, QStringLiteral("C/Fiscale:"));
    AddControl(g, r + 3, 3, IDC_CFISCALE, CtrlKind::Edit);
    return r + 4;
}

// Uses eight rows and returns the one after them: from r = 5 the notes land on row 12 and the
// result is 13.
int ArchivioAnagrafiche::AggiungiContatti(QGridLayout* g, int r, const QString& strTelefono1)
{
    Place(g, r, 0, new QS_Label, IDC_LINK_TELEFONO, strTelefono1);
    AddControl(g, r, 1, IDC_TELEFONO, CtrlKind::Edit, {}, 1, 3);
    Place(g, r + 1, 0, new QS_Label, IDC_LINK_TELUFF, QStringLiteral("Telefono2"));
    AddControl(g, r + 1, 1, IDC_TELUFF, CtrlKind::Edit, {}, 1, 3);
    Place(g, r + 2, 0, new QS_Label, IDC_LINK_MOBILE, QStringLiteral("Cellulare"));
    AddControl(g, r + 2, 1, IDC_MOBILE, CtrlKind::Edit, {}, 1, 2);
    // The SMS label shares the row of the mobile number, whose edit therefore spans two columns
    // instead of three.
    Place(g, r + 2, 3, new QS_Label, IDC_LINK_SMS, QStringLiteral("SMS"));
    Place(g, r + 3, 0, new QS_Label, IDC_LINK_FAX, QStringLiteral("Fax"));
    AddControl(g, r + 3, 1, IDC_FAX, CtrlKind::Edit, {}, 1, 3);
    Place(g, r + 4, 0, new QS_Label, IDC_LINK_EMAIL, QStringLiteral("E-Mail"));
    AddControl(g, r + 4, 1, IDC_EMAIL, CtrlKind::Edit, {}, 1, 3);
    Place(g, r + 5, 0, new QS_Label, IDC_LINK_SKYPE, QStringLiteral("Skype"));
    AddControl(g, r + 5, 1, IDC_SKYPE, CtrlKind::Edit, {}, 1, 3);
    Place(g, r + 6, 0, new QS_Label, IDC_LINK_WEB, QStringLiteral("Web"));
    AddControl(g, r + 6, 1, IDC_WEB, CtrlKind::Edit, {}, 1, 3);
    g->setAlignment(AddControl(g, r + 7, 0, IDC_NOTE_CAPTION, CtrlKind::Static, QStringLiteral("Note:")),
                    Qt::AlignLeft | Qt::AlignTop);
    AddControl(g, r + 7, 1, IDC_NOTE, CtrlKind::MultiEdit, {}, 1, 3)->setMinimumHeight(60);
    // Of the rows placed here only the notes stretch, so spare height goes to them.
    g->setRowStretch(r + 7, 1);
    return r + 8;
}

// Adds to the end of the window's layout, so the derived constructor calls it after its own rows.
void ArchivioAnagrafiche::CreaBottoni()
{
    QHBoxLayout* bottoni = NewRow();
    Place(bottoni, new QS_Button, IDC_NUOVO, QStringLiteral("&Nuovo"));
    Place(bottoni, new QS_Button, IDC_DUPLICA, QStringLiteral("&Duplica"));
    Place(bottoni, new QS_Button, IDC_MODIFICA, QStringLiteral("&Modifica"));
    Place(bottoni, new QS_Button, IDC_ELIMINA, QStringLiteral("&Elimina"));
    bottoni->addStretch();
    Place(bottoni, new QS_Button, IDC_ESPORTA, QStringLiteral("Esporta"));
    Place(bottoni, new QS_Button, IDC_STAMPA, QStringLiteral("Stampa"));
    Place(bottoni, new QS_Button, IDC_ANTEPRIMA, QStringLiteral("Anteprima"));
    Place(bottoni, new QS_Button, ID_HELP, QStringLiteral("Aiuto"));
    Place(bottoni, new QS_Button, IDOK, QStringLiteral("OK"));
    Place(bottoni, new QS_Button, IDCANCEL, QStringLiteral("Chiudi"));
    // The cast is unchecked and relies on CtrlKind::Static producing a QLabel.
    auto* footer = static_cast<QLabel*>(
        AddControl(RootLayout(), IDC_PIEDE, CtrlKind::Static, QStringLiteral("Fatturazione && Magazzino")));
    footer->setAlignment(Qt::AlignCenter);
    AddControl(RootLayout(), IDC_CONTROLLO_STAMPA, CtrlKind::Static, QStringLiteral("ControlloStampa"))
        ->setVisible(false);
}

void ArchivioAnagrafiche::TooltipCornice()
{
    ImpostaTooltip(this, {{IDOK, QStringLiteral("Conferma la selezione.\n(F10)")},
                          {IDCANCEL, QStringLiteral("Chiude la finestra.")},
                          {ID_HELP, QStringLiteral("Apre la guida all’applicazione.\n(F1)")},
                          {IDC_STAMPA, QStringLiteral("Stampa la rubrica.")},
                          {IDC_ANTEPRIMA, QStringLiteral("Anteprima di stampa della rubrica.")}});
}

// Runs in both directions, as pDX says. The two print check boxes are exchanged here but placed by
// the derived class.
void ArchivioAnagrafiche::DDX_Pannello(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_STAMPA_PIVA_CF, m_bStampaPIvaCF);
    DDX_Check(pDX, IDC_STAMPA_MINIATURA, m_bStampaMiniatura);
    DDX_Text(pDX, IDC_ADDRESS, m_strAddress);
    DDX_Text(pDX, IDC_CAP, m_strCap);
    DDX_Text(pDX, IDC_CITTA, m_strCitta);
    DDX_Text(pDX, IDC_PROV, m_strProv);
    DDX_Text(pDX, IDC_PIVA, m_strPIva);
    DDX_Text(pDX, IDC_CFISCALE, m_strCFiscale);
    DDX_Text(pDX, IDC_TELEFONO, m_strTelefono);
    DDX_Text(pDX, IDC_TELUFF, m_strTelUff);
    DDX_Text(pDX, IDC_FAX, m_strFax);
    DDX_Text(pDX, IDC_MOBILE, m_strMobile);
    DDX_Text(pDX, IDC_EMAIL, m_strEmail);
    DDX_Text(pDX, IDC_SKYPE, m_strSkype);
    DDX_Text(pDX, IDC_WEB, m_strWeb);
    DDX_Text(pDX, IDC_NOTE, m_strNote);
}

// ---- Panel ----

void ArchivioAnagrafiche::ImpostaLinkContatti()
{
    // Works from the member strings, not from the edits, so they must be filled or cleared before
    // the call. The mobile number feeds two labels, with mode 0 for the call and 3 for the SMS.
    auto label = [&](int id) { return GetDlgItemAs<QS_Label>(id); };
    label(IDC_LINK_TELEFONO)->SetPhoneLink(m_strTelefono, 0);
    label(IDC_LINK_TELUFF)->SetPhoneLink(m_strTelUff, 0);
    label(IDC_LINK_MOBILE)->SetPhoneLink(m_strMobile, 0);
    label(IDC_LINK_SMS)->SetPhoneLink(m_strMobile, 3);
    label(IDC_LINK_SKYPE)->SetPhoneLink(m_strSkype, 1);
    // The click comes back here, so the mail carries the company's subject, texts and attachment.
    label(IDC_LINK_EMAIL)->SetMailLink(m_strEmail);
    // GetLinkType reads what SetMailLink has just decided, so the order matters; a label that did
    // not become a mail link is left alone.
    if (label(IDC_LINK_EMAIL)->GetLinkType() == QS_Label::LinkMail) label(IDC_LINK_EMAIL)->SetLink(1, TRUE);
    label(IDC_LINK_WEB)->SetUrlLink(m_strWeb);
}

// Empties the strings and the links but not the edits on screen: the caller still has to write the
// controls, and to clear the fields that the derived class adds to the panel.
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
    // With m_nRigheMail = 12, twelve line feeds separate the opening text from the closing one.
    mail.m_strBody = theApp.m_strEmailInt + QString(m_nRigheMail, QLatin1Char('\n')) + theApp.m_strEmailPie;
    mail.m_strAttachment = theApp.m_strEmailAlega;
    mail.Send(this);
}

// UpdateData reads all exchanged controls, so the filter edits are taken up and saved together
// with the check boxes.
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
    // Works on the rows now listed, so the filters in force decide what is exported.
    EsportaRubrica(*Lista(), m_archivio);
}
