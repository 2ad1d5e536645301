// What the client and supplier archives share: the detail panel of a company (address, tax
// numbers, contacts with their telephone, SMS, Skype, e-mail and web links, notes), the print
// options saved with the filters, the row of buttons, the e-mail to the shown record and the
// copy of the editor's fields into a list row. Each archive keeps its own routines and gives its
// columns, queries, filters and differences.
#pragma once

#include "Rubrica.h"
#include "forms/ArchivioBase.h"

class QGridLayout;
class QHBoxLayout;

class ArchivioAnagrafiche : public ArchivioBase
{
public:
    // Control ids.
    enum Id : int
    {
        IDC_PIEDE = 1002,
        IDC_ADDRESS = 1019,
        IDC_CAP = 1020,
        IDC_CITTA = 1021,
        IDC_PROV = 1022,
        IDC_PIVA = 1023,
        IDC_TELEFONO = 1024,
        IDC_MOBILE = 1025,
        IDC_FAX = 1026,
        IDC_EMAIL = 1027,
        IDC_MAPPA = 1029, // the street's caption: the route-map link
        IDC_NOTE = 1032,
        IDC_LINK_TELEFONO = 1035,
        IDC_LINK_MOBILE = 1036,
        IDC_LINK_FAX = 1037,
        IDC_LINK_EMAIL = 1038,
        IDC_NOTE_CAPTION = 1041,
        IDC_LINK_SMS = 1046,
        IDC_CFISCALE = 1050,
        IDC_SKYPE = 1054,
        IDC_LINK_SKYPE = 1055,
        IDC_WEB = 1056,
        IDC_LINK_WEB = 1057,
        IDC_TELUFF = 1059,
        IDC_LINK_TELUFF = 1060,
        IDC_ESPORTA = 1092,
        IDC_INDIRIZZO_CAPTION = 1110,
        IDC_CAP_CAPTION = 1111,
        IDC_PROV_CAPTION = 1112,
        IDC_CITTA_CAPTION = 1113,
        IDC_PIVA_CAPTION = 1114,
        IDC_CFISCALE_CAPTION = 1115,
        IDC_CONTROLLO_STAMPA = 1116,
        IDC_STAMPA_PIVA_CF = 1204,
        IDC_STAMPA_MINIATURA = 1205,
        IDC_STAMPA = 57679,
        IDC_ANTEPRIMA = 57680,
    };

    // `nRigheMail`: line feeds between the e-mail's opening and closing texts.
    ArchivioAnagrafiche(int nRigheMail, Rubrica::Archivio archivio, QWidget* pParent);

    int m_bStampaPIvaCF = 0;
    int m_bStampaMiniatura = 0;

    // The route-map link from the company's address to a record's town, street and postcode.
    static QString LinkMappa(const QString& strCitta, const QString& strAddress, const QString& strCap);

protected:
    // The panel beside the list; its grid.
    QGridLayout* CreaPannello(QHBoxLayout* pRiga, int nLarghezza);
    // Address, postcode and province, town, tax numbers from row `r`: the next free row. The
    // street's caption is the route-map label IDC_MAPPA, or (hidden) a plain caption's companion.
    int AggiungiIndirizzo(QGridLayout* g, int r, bool bViaVisibile);
    // Telephones, mobile and SMS, fax, e-mail, Skype, web and notes from row `r`.
    int AggiungiContatti(QGridLayout* g, int r, const QString& strTelefono1);
    // New, copy, modify, delete; export, print, preview, help, OK, close; the footer bands.
    void CreaBottoni();
    // The string-table tooltips of OK, close, help, print and preview.
    void TooltipCornice();
    // The panel's edits and the print options.
    void DDX_Pannello(CDataExchange* pDX);
    // Telephone, SMS, Skype, e-mail and web links from the panel's values.
    void ImpostaLinkContatti();
    // The panel's values and the picker result emptied: no row is current.
    void SvuotaPannello();

    // Detail panel (read-only edits).
    QString m_strAddress, m_strCap, m_strCitta, m_strProv, m_strPIva, m_strCFiscale, m_strTelefono,
        m_strTelUff, m_strFax, m_strMobile, m_strEmail, m_strSkype, m_strWeb, m_strNote;

private:
    void OnOpzioneStampa();
    // The address book of the listed rows: printed, previewed or exported as CSV.
    void OnBnClickedStampa(BOOL bAnteprima);
    void OnBnClickedEsporta();
    void OnClickEmail();

    int m_nRigheMail;
    Rubrica::Archivio m_archivio;
};
