// The address check against a page server on the loopback address, the map page and the
// TomTom link, all through the scripted desktop.
#include "clients_suppliers/IndirizzoWeb.h"
#include "platform/shell/Settings.h"
#include "support/ScriptedDesktop.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Answers every request with one page (or, when silent, never answers) and records the
// request targets. It runs on the test's own thread: a page arrives only while the check keeps
// the event loop turning.
class PageServer
{
public:
    // Port 0 lets the system pick a free port, so test runs side by side do not collide. The
    // member initialisers have already run here, so the connection handler is in place before the
    // server starts to listen.
    PageServer() { m_server.listen(QHostAddress::LocalHost, 0); }

    // The port is read at each call and exists only while the server listens: an address needed
    // after close() must be taken before it.
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    void close() { m_server.close(); }

    // The page stays in force for all later requests, whatever their target, until the next call.
    // A status other than 200 goes out with the reason "Not Found".
    void setPage(const QByteArray& body, int status = 200,
                 const QByteArray& contentType = "text/html; charset=utf-8")
    {
        m_body = body;
        m_status = status;
        m_contentType = contentType;
    }
    void setSilent(bool silent) { m_silent = silent; }

    // Targets as they came on the wire, percent escapes included, so a test can check the encoding
    // itself. A silent server records them too.
    QStringList requests;

private:
    // One signal may stand for several waiting connections, so the loop takes them until none is
    // left.
    void onConnection()
    {
        while (QTcpSocket* sock = m_server.nextPendingConnection()) {
            // Each connection has its own buffer, kept alive by the lambda that captures it,
            // because a request may arrive in several pieces.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(sock, &QTcpSocket::readyRead, sock, [this, sock, buffer] {
                *buffer += sock->readAll();
                // The blank line ends the request headers; until it has come the pieces are only
                // collected. A body is not expected.
                if (!buffer->contains("\r\n\r\n")) return;
                // The second word of the request line: "GET /maps/x HTTP/1.1" gives "/maps/x".
                // value() gives an empty string instead of failing when there is no second word.
                requests << QString::fromLatin1(buffer->split(' ').value(1));
                buffer->clear();
                // The request is already recorded and the socket stays open, so the client sees a
                // server that accepted it and says nothing, not a refused connection.
                if (m_silent) return;
                const QByteArray reason = m_status == 200 ? "OK" : "Not Found";
                sock->write("HTTP/1.1 " + QByteArray::number(m_status) + " " + reason + "\r\nContent-Type: " +
                            m_contentType + "\r\nContent-Length: " + QByteArray::number(m_body.size()) +
                            "\r\nConnection: close\r\n\r\n" + m_body);
                // The socket closes only after the pending bytes are written, so the page is not
                // cut short.
                sock->disconnectFromHost();
            });
            QObject::connect(sock, &QTcpSocket::disconnected, sock, &QObject::deleteLater);
        }
    }

    QTcpServer m_server;
    // Declared after m_server because its initialiser uses it. The members below are not built yet
    // at this point, which does no harm: the handler runs only from the event loop.
    QMetaObject::Connection m_conn =
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { onConnection(); });
    QByteArray m_body;
    int m_status = 200;
    QByteArray m_contentType;
    bool m_silent = false;
};

// A page as the service gives it: the inputs that are not null, among other markup.
QByteArray Pagina(const char* cap, const char* via, const char* cit, const char* lat)
{
    // A null argument leaves the input out of the page altogether, which is not the same as an
    // input with an empty value; the variants treat a missing one differently. Values go in as
    // they are, so the caller writes the entities.
    QByteArray html = "<html><head><title>Verifica</title></head><body><form>\n";
    auto input = [&](const char* name, const char* value) {
        if (value)
            html += QByteArray("<input type=\"text\" name=\"") + name + "\" value=\"" + value + "\">\n";
    };
    input("cap", cap);
    input("via", via);
    input("cit", cit);
    input("lat", lat);
    return html + "<input type=\"submit\" value=\"Cerca\"></form></body></html>";
}

// The start of the question, compared character for character, tabs and spelling included. The
// check appends the differing fields to it, the editor's value on the left and the page's on the
// right.
const QString kDomanda =
    QStringLiteral("Corregere i dati dal programma con queli da internet? \n-programma \t\t\t-internet \n");
const QString kCaricamento = QStringLiteral("Errore nell' caricamento pagina da internet. Count = 101");

class IndirizzoWebTest : public ::testing::Test
{
protected:
    // The settings file is redirected first, so that the server's address is written to the
    // temporary one. The server member is already listening by then, which base() needs.
    void SetUp() override
    {
        shell::Settings::setFileForTests(m_settingsDir.path() + QStringLiteral("/settings.ini"));
        setSito(server.base());
    }
    void TearDown() override { shell::Settings::setFileForTests(QString()); }

    static void setSito(const QString& sito)
    {
        shell::Settings::writeProfileString(QStringLiteral("Config"), QStringLiteral("SitoVerificaIndirizzo"),
                                            sito);
    }

    // The editor's values before the check.
    static IndirizzoWeb::Indirizzo Editore()
    {
        // The tables of expected results build on these values: a page that repeats them has
        // nothing to correct.
        return {QStringLiteral("20100"), QStringLiteral("Via Roma 1"), QStringLiteral("Milano"),
                QStringLiteral("45.46,9.19")};
    }

    QTemporaryDir m_settingsDir;
    ScriptedDesktop desk;
    PageServer server;
};

void ExpectIndirizzo(const IndirizzoWeb::Indirizzo& a, const IndirizzoWeb::Indirizzo& b)
{
    EXPECT_EQ(a.strCap, b.strCap);
    EXPECT_EQ(a.strVia, b.strVia);
    EXPECT_EQ(a.strCitta, b.strCitta);
    EXPECT_EQ(a.strLatLong, b.strLatLong);
}

// ---- Page address and map page ----

TEST_F(IndirizzoWebTest, PaginaConValoriCodificati)
{
    // Unescaped, the "&" would end the value, the "#" would cut off the rest of the address and
    // never reach the server. Both therefore have to appear as %26 and %23 in the address and
    // again in the recorded request.
    const QString url = IndirizzoWeb::UrlVerifica(QStringLiteral("20100"), QStringLiteral("Via A&B #3?x=1"),
                                                  QStringLiteral("Milano"));
    EXPECT_EQ(url, server.base() +
                       QStringLiteral("/maps/MostraCodice.asp?Adress=20100%20Via%20A%26B%20%233%3Fx%3D1"
                                      "%20Milano%20IT"));

    // The service receives the street whole, as one value of "Adress".
    server.setPage(Pagina("20100", "Via A&amp;B #3?x=1", "Milano", nullptr));
    // The page's "&amp;" must be decoded before the compare, or the street would count as
    // different. The supplier variant is used because this page has no coordinates, which the
    // client variant reports as an error. False means that nothing was corrected, not that the
    // check failed.
    IndirizzoWeb::Indirizzo ind = Editore();
    ind.strVia = QStringLiteral("Via A&B #3?x=1");
    EXPECT_FALSE(IndirizzoWeb::VerificaIndirizzo(IndirizzoWeb::Fornitore, url, ind));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(
        server.requests[0],
        QStringLiteral("/maps/MostraCodice.asp?Adress=20100%20Via%20A%26B%20%233%3Fx%3D1%20Milano%20IT"));
    EXPECT_EQ(desk.boxTexts(), QStringList{QStringLiteral("Complimenti dati OK!")});
}

TEST_F(IndirizzoWebTest, MappaApreLaPaginaNelBrowser)
{
    const QString url = IndirizzoWeb::UrlVerifica(QStringLiteral("20100"), QStringLiteral("Via Roma 1"),
                                                  QStringLiteral("Milano"));
    EXPECT_TRUE(IndirizzoWeb::MostraMappa(url));
    EXPECT_EQ(desk.urls, QStringList{url});

    // No browser: false, and nothing said.
    desk.setLaunchSucceeds(false);
    EXPECT_FALSE(IndirizzoWeb::MostraMappa(url));

    EXPECT_TRUE(desk.boxes.empty());

    // Without the setting there is no web address to open: the map and the check both say
    // that no service is set, and where to set it.
    setSito(QString());
    const QString url0 = IndirizzoWeb::UrlVerifica(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"));
    EXPECT_FALSE(IndirizzoWeb::MostraMappa(url0));
    IndirizzoWeb::Indirizzo ind = Editore();
    EXPECT_FALSE(IndirizzoWeb::VerificaIndirizzo(IndirizzoWeb::Cliente, url0, ind));
    // The desktop also records the launch that failed: one address opened, one refused. The call
    // without a service adds none.
    EXPECT_EQ(desk.urls.size(), 2);
    EXPECT_EQ(server.requests.size(), 0);
    ASSERT_EQ(desk.boxes.size(), 2u);
    for (const auto& box : desk.boxes) {
        EXPECT_TRUE(box.text.startsWith(
            QStringLiteral("Nessun servizio di verifica degli indirizzi è configurato.")));
        EXPECT_TRUE(box.text.contains(QStringLiteral("SitoVerificaIndirizzo")));
        EXPECT_TRUE(box.text.endsWith(shell::Settings::fileName())) << box.text.toStdString();
    }
}

// ---- The check: compare, ask, correct ----

struct CasoVerifica
{
    const char* nome;
    IndirizzoWeb::Variante variante;
    QByteArray pagina;
    int risposta; // to the question
    QString box;  // the one box shown
    bool corretto;
    IndirizzoWeb::Indirizzo dopo;
};

// The client variant needs all four values in the page and otherwise reports that the address was
// not found. The supplier and site variants compare only the values present, so for the supplier a
// page with none of them counts as all right. The compare is case sensitive: "MILANO" against
// "Milano" raises the question.
TEST_F(IndirizzoWebTest, VerificaPerVariante)
{
    using IW = IndirizzoWeb;
    const IW::Indirizzo prima = Editore();
    const QByteArray uguale = Pagina("20100", "Via Roma 1", "Milano", "45.46,9.19");
    const QByteArray diversa = Pagina("20121", "Via Roma 1", "Milano", "45.47,9.18");
    const QByteArray senzaLat = Pagina("20121", "Via Roma 1", "Milano", nullptr);
    const QByteArray senzaCitta = Pagina("20100", "Via Roma 3", nullptr, nullptr);
    // Only the fields that differ are listed, here postcode and coordinates, not street and city.
    // The coordinates line has three tabs and no line break at its end, where the others have four
    // tabs and a break.
    const QString domandaDiversa =
        kDomanda + QStringLiteral("-20100 \t\t\t\t-20121\n-45.46,9.19 \t\t\t-45.47,9.18");
    const QString domandaCap = kDomanda + QStringLiteral("-20100 \t\t\t\t-20121\n");
    const IW::Indirizzo corretto = {QStringLiteral("20121"), QStringLiteral("Via Roma 1"),
                                    QStringLiteral("Milano"), QStringLiteral("45.47,9.18")};
    // A Yes changes only what the page gave: the coordinates it lacks keep the editor's value.
    const IW::Indirizzo capCorretto = {QStringLiteral("20121"), prima.strVia, prima.strCitta,
                                       prima.strLatLong};

    const CasoVerifica casi[] = {
        {"cliente, tutto uguale", IW::Cliente, uguale, IDYES, QStringLiteral("Complimenti dati OK!"), false,
         prima},
        {"cliente, Si", IW::Cliente, diversa, IDYES, domandaDiversa, true, corretto},
        {"cliente, No", IW::Cliente, diversa, IDNO, domandaDiversa, false, prima},
        {"cliente, manca lat", IW::Cliente, senzaLat, IDYES,
         QStringLiteral("Errore nell' trovare l'indirizzo in internet."), false, prima},
        {"cliente, pagina senza valori", IW::Cliente, "<html></html>", IDYES,
         QStringLiteral("Errore nell' trovare l'indirizzo in internet."), false, prima},
        {"fornitore, manca lat", IW::Fornitore, senzaLat, IDYES, domandaCap, true, capCorretto},
        {"fornitore, manca la citta",
         IW::Fornitore,
         senzaCitta,
         IDYES,
         kDomanda + QStringLiteral("-Via Roma 1 \t\t\t\t-Via Roma 3\n"),
         true,
         {prima.strCap, QStringLiteral("Via Roma 3"), QStringLiteral("Milano"), prima.strLatLong}},
        {"fornitore, No", IW::Fornitore, senzaLat, IDNO, domandaCap, false, prima},
        {"fornitore, pagina senza valori", IW::Fornitore, "<html><body>Nessun risultato</body></html>", IDYES,
         QStringLiteral("Complimenti dati OK!"), false, prima},
        {"cantiere, maiuscole diverse",
         IW::Cantiere,
         Pagina(nullptr, nullptr, "MILANO", nullptr),
         IDYES,
         kDomanda + QStringLiteral("-Milano \t\t\t\t-MILANO\n"),
         true,
         {prima.strCap, prima.strVia, QStringLiteral("MILANO"), prima.strLatLong}},
        {"cantiere, tutto uguale", IW::Cantiere, uguale, IDYES, QStringLiteral("Complimenti dati OK!"), false,
         prima},
    };
    for (const CasoVerifica& c : casi) {
        SCOPED_TRACE(c.nome);
        // A desktop for each case, so that the boxes counted below belong to this case alone. The
        // answer is tied to a piece of the question's text and stays unused when another box
        // appears.
        ScriptedDesktop d;
        d.answerBox(QStringLiteral("Corregere"), c.risposta);
        server.setPage(c.pagina);
        IW::Indirizzo ind = prima;
        EXPECT_EQ(IW::VerificaIndirizzo(c.variante, server.base() + QStringLiteral("/maps/x"), ind),
                  c.corretto);
        ExpectIndirizzo(ind, c.dopo);
        // Stops here when the count is wrong, since the next lines read the first box.
        ASSERT_EQ(d.boxes.size(), 1u);
        EXPECT_EQ(d.boxes[0].text, c.box);
        if (c.box.startsWith(kDomanda)) {
            // The mask keeps only the button bits, so an icon or a default button in the type does
            // not matter.
            EXPECT_EQ(d.boxes[0].type & MB_TYPEMASK, MB_YESNO);
        }
    }
}

// ---- Pages that do not come ----

TEST_F(IndirizzoWebTest, PaginaNonCaricata)
{
    struct Caso
    {
        const char* nome;
        // Called only when its case runs, because it also changes the server: the closed port
        // stays closed for the later cases, which do not need it. The order of the table therefore
        // matters.
        std::function<QString()> prepara; // gives the page address
    };
    // An error status counts as a failed load even though a page came with it, and so does an
    // address without a host or with a scheme that is not of the web. All end in the same box and
    // leave the editor's values alone.
    const Caso casi[] = {
        {"404",
         [&] {
             // The body is a readable page, so only the status can make this case fail.
             server.setPage("<html>Not found</html>", 404);
             return server.base() + QStringLiteral("/maps/x");
         }},
        {"porta chiusa",
         [&] {
             // Taken before the close, while the server still has its port.
             const QString url = server.base() + QStringLiteral("/maps/x");
             server.close();
             return url;
         }},
        {"senza sito", [] { return QStringLiteral("/maps/MostraCodice.asp?Adress=1%202%203%20IT"); }},
        {"non web", [] { return QStringLiteral("file:///etc/passwd"); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ScriptedDesktop d;
        IndirizzoWeb::Indirizzo ind = Editore();
        // The limit of 3000 milliseconds keeps a case that hangs from holding up the whole run.
        EXPECT_FALSE(IndirizzoWeb::VerificaIndirizzo(IndirizzoWeb::Cliente, c.prepara(), ind, 3000));
        EXPECT_EQ(d.boxTexts(), QStringList{kCaricamento});
        ExpectIndirizzo(ind, Editore());
    }
}

TEST_F(IndirizzoWebTest, PaginaCheNonArrivaScadeNelTempo)
{
    server.setSilent(true);
    IndirizzoWeb::Indirizzo ind = Editore();
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(IndirizzoWeb::VerificaIndirizzo(IndirizzoWeb::Fornitore,
                                                 server.base() + QStringLiteral("/x"), ind, 300));
    // The lower bound shows that the check really waited, with 50 milliseconds of slack for a
    // coarse timer; the upper one that it obeyed the 300 it was given, with room for a slow
    // machine.
    EXPECT_GE(t.elapsed(), 250);
    EXPECT_LT(t.elapsed(), 5000);
    // One request only: the check does not try again after the time runs out.
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(desk.boxTexts(), QStringList{kCaricamento});
}

// ---- Reading the page ----

TEST(IndirizzoWebPagina, LeggeGliInputDiTesto)
{
    struct Caso
    {
        const char* nome;
        const char* html;
        const char* cap;
        const char* via;
        const char* cit;
        const char* lat;
    };
    // An input without a type counts as text, and types and tag names are matched in any case, but
    // the names of the fields must match exactly. The last input of a name wins even without a
    // value, so in the last case it wipes out the 1 read before. An unknown entity such as &foo;
    // stays as written, and a line break inside a value is dropped.
    const Caso casi[] = {
        {"l'ultimo vince", "<input name=cap value=1><input type=text name=cap value=2>", "2", "", "", ""},
        {"nomi esatti", "<input name=CAP value=1><input name='cap ' value=2><input name=Via value=3>", "", "",
         "", ""},
        {"solo testo",
         "<input type=hidden name=cap value=1><input type=password name=via value=2>"
         "<input type=TEXT name=cit value=3><input name=lat value=4>",
         "", "", "3", "4"},
        {"maiuscole e apici", "<INPUT VALUE='20121' NAME=\"cap\"/><Input\nname=via\tvalue=\"Via Po, 1\" >",
         "20121", "Via Po, 1", "", ""},
        {"entita",
         "<input name=via value=\"Via Sant&#39;Ambrogio &amp; C &#x2F; &foo;\"><input name=cit "
         "value=Citt&agrave;>",
         "", "Via Sant'Ambrogio & C / &foo;", "Citt\u00e0", ""},
        {"commenti, script e textarea",
         "<!-- <input name=cap value=1> --><script>s='<input name=via value=2>'</script>"
         "<textarea><input name=cit value=3></textarea><input name=lat value=\"45,9\">",
         "", "", "", "45,9"},
        {"a capo nel valore", "<input name=via value=\"Via\nRoma\">", "", "ViaRoma", "", ""},
        {"senza valore", "<input name=cap value=1><input name=cap>", "", "", "", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const IndirizzoWeb::ValoriPagina v = IndirizzoWeb::LeggiValori(QString::fromUtf8(c.html));
        EXPECT_EQ(v.strCap, QString::fromUtf8(c.cap));
        EXPECT_EQ(v.strVia, QString::fromUtf8(c.via));
        EXPECT_EQ(v.strCitta, QString::fromUtf8(c.cit));
        EXPECT_EQ(v.strLat, QString::fromUtf8(c.lat));
    }
}

TEST(IndirizzoWebPagina, CodificaDellaPagina)
{
    const QString citta = QStringLiteral("Citt\u00e0");
    // The same letter is the single byte E0 in ISO-8859-1 and the pair C3 A0 in UTF-8, so each
    // line passes only if the declared charset is used, with or without quotes around its name.
    EXPECT_EQ(IndirizzoWeb::DecodificaPagina("Citt\xe0", QStringLiteral("text/html; charset=ISO-8859-1")),
              citta);
    EXPECT_EQ(IndirizzoWeb::DecodificaPagina("Citt\xc3\xa0", QStringLiteral("text/html; charset=\"utf-8\"")),
              citta);
    // The decoded text still contains the meta tag, hence the compare of its end only.
    EXPECT_TRUE(
        IndirizzoWeb::DecodificaPagina("<meta charset=\"windows-1252\">Citt\xe0", QString()).endsWith(citta));
    // Undeclared: UTF-8 when it reads as such, else the Western default.
    EXPECT_EQ(IndirizzoWeb::DecodificaPagina("Citt\xc3\xa0", QStringLiteral("text/html")), citta);
    // E0 opens a sequence of three bytes in UTF-8 and here nothing follows it, so the text cannot
    // be UTF-8 and the fallback applies.
    EXPECT_EQ(IndirizzoWeb::DecodificaPagina("Citt\xe0", QStringLiteral("text/html")), citta);
}

TEST_F(IndirizzoWebTest, PaginaLatin1DalServizio)
{
    // Checks that the charset of the response header gets as far as the compare: read as UTF-8,
    // the city would differ from the editor's and the question would appear instead of the box
    // expected below.
    server.setPage("<input name=cit value=\"Citt\xe0\">", 200, "text/html; charset=iso-8859-1");
    IndirizzoWeb::Indirizzo ind = Editore();
    ind.strCitta = QStringLiteral("Citt\u00e0");
    EXPECT_FALSE(
        IndirizzoWeb::VerificaIndirizzo(IndirizzoWeb::Fornitore, server.base() + QStringLiteral("/x"), ind));
    EXPECT_EQ(desk.boxTexts(), QStringList{QStringLiteral("Complimenti dati OK!")});
}

// ---- Navigator link ----

TEST_F(IndirizzoWebTest, LinkTomTom)
{
    IndirizzoWeb::Navigatore base;
    base.strLatLong = QStringLiteral("45.07,7.68");
    base.strNome = QStringLiteral("Rossi");
    base.strAddress = QStringLiteral("Via Po 1");
    base.strCitta = QStringLiteral("Torino");
    base.strProv = QStringLiteral("TO");
    // These 71 characters begin most of the expected links; the optional fields are added after
    // them, up to 100 in all. The values are escaped, but the commas, spaces and brackets that the
    // link itself puts between them are not.
    const QString inizio =
        QStringLiteral("tomtomhome:geo:lat=45.07&long=7.68&name=Rossi, Via%20Po%201, Torino(TO)");

    struct Caso
    {
        const char* nome;
        std::function<void(IndirizzoWeb::Navigatore&)> cambia;
        QString link;
    };
    // Region, telephone and mobile are left out at three characters and included at four, the
    // numbers with T and C in front. A bracket or "&" inside a value is escaped, so it cannot be
    // taken for the link's own. In the cut at 100, region and telephone bring the 71 characters to
    // 94, which leaves room for " C3331".
    const Caso casi[] = {
        {"senza virgola", [](auto& n) { n.strLatLong = QStringLiteral("45.07 7.68"); }, QString()},
        {"campi corti",
         [](auto& n) {
             n.strRegione = QStringLiteral("Sud");
             n.strTelefono = QStringLiteral("011");
             n.strMobile = QStringLiteral("333");
         },
         inizio},
        {"campi di 4",
         [](auto& n) {
             n.strRegione = QStringLiteral("Nord");
             n.strTelefono = QStringLiteral("0115");
             n.strMobile = QStringLiteral("3331");
         },
         inizio + QStringLiteral(", Nord, T0115 C3331")},
        {"codificati",
         [](auto& n) {
             n.strNome = QStringLiteral("Bar & Co");
             n.strProv = QStringLiteral("TO)&x=1");
         },
         QStringLiteral(
             "tomtomhome:geo:lat=45.07&long=7.68&name=Bar%20%26%20Co, Via%20Po%201, Torino(TO%29%26x%3D1)")},
        // 106 characters: cut to 100 inside the mobile number.
        {"taglio a 100",
         [](auto& n) {
             n.strRegione = QStringLiteral("Piemonte");
             n.strTelefono = QStringLiteral("0115551234");
             n.strMobile = QStringLiteral("3331234567");
         },
         inizio + QStringLiteral(", Piemonte, T0115551234 C3331")},
        // The escape at 98..100 would be cut in two: it goes whole (98 characters).
        {"taglio fuori da un escape",
         [](auto& n) {
             n.strRegione = QStringLiteral("Piemonte");
             n.strTelefono = QStringLiteral("011 555 12 34");
             n.strMobile = QStringLiteral("333 1234567");
         },
         inizio + QStringLiteral(", Piemonte, T011%20555%2012")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A fresh copy for each case, so that the fields one case sets do not reach the next.
        IndirizzoWeb::Navigatore n = base;
        c.cambia(n);
        ScriptedDesktop d;
        EXPECT_EQ(IndirizzoWeb::LinkTomTom(n), c.link);
        // Opening succeeds exactly when there is a link; without a comma in the coordinates there
        // is none, and the desktop must not be called.
        EXPECT_EQ(IndirizzoWeb::ApriTomTom(n), !c.link.isEmpty());
        // Opened once, whole, through the desktop; nothing at all without coordinates.
        EXPECT_EQ(d.urls, c.link.isEmpty() ? QStringList() : QStringList{c.link});
    }
}

} // namespace
