// The web buttons of the client, supplier and site editors: the address-check page of the
// outside service (setting SitoVerificaIndirizzo) shown in the desktop browser, or fetched and
// read back for corrections of the editor's postcode, street, town and coordinates; and the
// client's TomTom navigator link. Each editor keeps its own MostraMappa and VerificaIndirizzo,
// which call these with their own values and variant.
#pragma once

#include <QByteArray>
#include <QString>

class IndirizzoWeb
{
public:
    // The three editors differ in what the check requires, compares and replaces.
    enum Variante
    {
        Cliente,   // all four values required and compared, all four replaced on Yes
        Fornitore, // postcode, street, town, each only when the page gave it
        Cantiere   // as Fornitore
    };

    // The editor's values that the check compares and may correct.
    struct Indirizzo
    {
        QString strCap;
        QString strVia; // ADDRESS (clients, suppliers) or INDIRIZZO (sites)
        QString strCitta;
        QString strLatLong; // clients only: "latitude,longitude"
    };

    // What the page gave: the values of its text inputs "cap", "via", "cit" and "lat".
    struct ValoriPagina
    {
        QString strCap;
        QString strVia;
        QString strCitta;
        QString strLat;
    };

    // The client's fields that make up the navigator link.
    struct Navigatore
    {
        QString strLatLong;
        QString strNome;
        QString strAddress;
        QString strCitta;
        QString strProv;
        QString strRegione;
        QString strTelefono;
        QString strMobile;
    };

    // How long the check waits for the page, as the browser's passes did (about 10 s).
    static constexpr int kAttesaMs = 10000;

    // The setting: scheme and host of the address-check service ("Config", empty by default).
    static QString SitoVerificaIndirizzo();
    // The page of the address check for these values (percent-encoded).
    static QString UrlVerifica(const QString& strCap, const QString& strVia, const QString& strCitta);

    // True when an address-check service is set; else says so, and where to set it.
    static bool ServizioConfigurato();
    // The map page: opens `strUrl` in the desktop browser. False when no service is set (said),
    // it is not a web address or no browser could be started (nothing is shown then).
    static bool MostraMappa(const QString& strUrl);

    // The address check: fetches `strUrl`, reads the page's values and compares them with
    // `indirizzo` as the variant wants, ending with the question, "Complimenti dati OK!" or an
    // error message. True when the user accepted the corrections: `indirizzo` then holds them
    // and the editor writes them into its members and controls.
    static bool VerificaIndirizzo(Variante variante, const QString& strUrl, Indirizzo& indirizzo,
                                  int nAttesaMs = kAttesaMs);

    // The fetch: the page as text, or false when it could not be loaded within `nAttesaMs`
    // (also an address that is not http/https, or an answer other than 2xx).
    static bool ScaricaPagina(const QString& strUrl, int nAttesaMs, QString& strPagina);
    // The page's text from its bytes: the charset of the Content-Type, else of the page itself.
    static QString DecodificaPagina(const QByteArray& data, const QString& strContentType);
    // The values of the text inputs named exactly "cap", "via", "cit" and "lat"; the last wins.
    static ValoriPagina LeggiValori(const QString& strPagina);

    // The TomTom link of the client's fields, or an empty text when the coordinates hold no
    // comma. Values percent-encoded, cut to 100 characters but never inside an escape.
    static QString LinkTomTom(const Navigatore& dati);
    // Opens the link through the desktop, as one argument. False when there was none to open.
    static bool ApriTomTom(const Navigatore& dati);
};
