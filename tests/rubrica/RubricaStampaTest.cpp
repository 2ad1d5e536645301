// The printed address book on a recording device (600 dpi; a character is half its font's height
// wide): the row texts and their length limits, the table and the compact layouts, page breaks
// with their letterhead, header, index and footer, the printer dialog and the preview.
#include "RubricaFixture.h"

#include "QS_Func/QS_Stampa.h"
#include "app/MainApp.h"
#include "platform/print/RecordingDevice.h"
#include "support/Inoltro.h"
#include "support/PdfLetto.h"
#include "platform/shell/Settings.h"
#include "support/ScriptedDesktop.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using Kind = RecordingDevice::Kind;
using Op = RecordingDevice::Op;

const QString kDitta = QStringLiteral("Edil Impianti Rossi s.r.l.");

Contatto Completo(const QString& id, const QString& nome)
{
    return {.id = id,
            .nome = nome,
            .piva = "01234567890",
            .cfiscale = "RSSMRA70A01F205X",
            .address = "Via Roma 1",
            .cap = "06012",
            .citta = QStringLiteral("Città"),
            .prov = "PG",
            .telefono = "075/1",
            .fax = "075/3",
            .mobile = "333/4",
            .email = "a@rossi.it",
            .skype = "rossi",
            .web = "www.rossi.it",
            .note = "nota",
            .telUff = "075/2"};
}

class RubricaStampa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shell::Settings::setFileForTests(m_settings.path() + QStringLiteral("/settings.ini"));
        theApp.m_strNome = kDitta;
        theApp.m_strSPub = QStringLiteral("Impianti elettrici e idraulici");
    }
    void TearDown() override
    {
        shell::Settings::setFileForTests(QString());
        theApp.m_strNome.clear();
        theApp.m_strSPub.clear();
    }

    // Prints the list; the device's record stays in `dev`.
    int Stampa(QS_ListCtrl& lista, Rubrica::Archivio archivio, bool bMiniatura, BOOL bAnteprima = FALSE)
    {
        QS_Stampa stampa;
        stampa.SetPrintDevice(std::make_unique<Inoltro>(dev));
        Rubrica rubrica(lista, archivio);
        rubrica.m_bStampaMiniatura = bMiniatura;
        const int nRet = rubrica.Stampa(stampa, bAnteprima);
        anteprimaDopo = stampa.m_bAnteprima;
        return nRet;
    }

    QStringList Testi(int page = 0) const
    {
        QStringList out;
        for (const Op& op : dev.texts())
            if (page == 0 || op.page == page) out << op.text;
        return out;
    }

    QTemporaryDir m_settings;
    testenv::ProgramFolder folder{false};
    ScriptedDesktop desk;
    RecordingDevice dev{600, QSize(4800, 6800)};
    BYTE anteprimaDopo = 0;
};

} // namespace

TEST(RubricaTesto, RowTextsKeepTheContactLinesThatFitTheLimit)
{
    const QString n93(93, QLatin1Char('n')), n94(94, QLatin1Char('n'));
    const QString n43(43, QLatin1Char('m')), n44(44, QLatin1Char('m'));
    struct Caso
    {
        const char* nome;
        Rubrica::Archivio archivio;
        Contatto riga;
        bool bPIvaCF;
        bool bMiniatura;
        QString atteso;
    };
    const Caso casi[] = {
        {"every contact, client", Rubrica::Clienti, Completo("12", "Rossi"), false, false,
         QStringLiteral("0|12|Rossi|Via Roma 1 - 06012 - Città (PG)  \n"
                        "Tel: 075/1 Tel1: 075/2 Fax: 075/3 Cell: 333/4\nMail: a@rossi.it Skype: rossi")},
        {"every contact, supplier", Rubrica::Fornitori, Completo("12", "Rossi"), false, false,
         QStringLiteral("0|12|Rossi|Via Roma 1 - 06012 - Città (PG)  \n"
                        "Tel: 075/1 Tel1: 075/2 Fax: 075/3 Cell: 333/4\nMail: a@rossi.it Skype: rossi")},
        {"no phones: an empty line; a mail line of 10 characters left out",
         Rubrica::Clienti,
         {.id = "5", .nome = "Neri", .address = "Via Po 2", .email = "a@bc"},
         false,
         false,
         QStringLiteral("0|5|Neri|Via Po 2 \n")},
        {"only some contacts",
         Rubrica::Clienti,
         {.id = "5", .nome = "Neri", .citta = "Roma", .fax = "06/9", .skype = "neri.l"},
         false,
         false,
         QStringLiteral("0|5|Neri|Roma \n Fax: 06/9\n Skype: neri.l")},
        // Each part of the address left empty in turn: only the filled ones and their own separators.
        {"no postcode", Rubrica::Clienti, {.id = "5", .nome = "Neri", .address = "Via Po 2", .citta = "Cesena"}, false,
         false, QStringLiteral("0|5|Neri|Via Po 2 - Cesena \n")},
        {"only a town and its province", Rubrica::Clienti, {.id = "5", .nome = "Neri", .citta = "Cesena", .prov = "FC"},
         false, false, QStringLiteral("0|5|Neri|Cesena (FC)  \n")},
        {"only a postcode", Rubrica::Clienti, {.id = "5", .nome = "Neri", .cap = "47521"}, false, false,
         QStringLiteral("0|5|Neri|47521 \n")},
        {"only a province", Rubrica::Clienti, {.id = "5", .nome = "Neri", .prov = "FC"}, false, false,
         QStringLiteral("0|5|Neri|(FC)  \n")},
        {"VAT number and tax code instead of mail", Rubrica::Clienti, Completo("12", "Rossi"), true, false,
         QStringLiteral(
             "0|12|Rossi|Via Roma 1 - 06012 - Città (PG)  \n"
             "Tel: 075/1 Tel1: 075/2 Fax: 075/3 Cell: 333/4\nPIVA 01234567890    CF RSSMRA70A01F205X")},
        {"no VAT number nor tax code: no third line",
         Rubrica::Clienti,
         {.id = "5", .nome = "Neri Luca", .telefono = "06/1", .email = "neri@posta.it"},
         true,
         false,
         QStringLiteral("0|5|Neri Luca| \nTel: 06/1")},
        {"ten characters or fewer: the phones follow directly",
         Rubrica::Clienti,
         {.id = "1", .nome = "Al", .telefono = "12"},
         false,
         false,
         QStringLiteral("0|1|Al| Tel: 12")},
        {"99 characters: contacts added",
         Rubrica::Clienti,
         {.id = "1", .nome = n93, .telefono = "12"},
         false,
         false,
         QStringLiteral("0|1|%1| \nTel: 12").arg(n93)},
        {"100 characters: the contacts still on their own lines",
         Rubrica::Clienti,
         {.id = "1", .nome = n94, .telefono = "12", .email = "lungo@posta.it"},
         false,
         false,
         QStringLiteral("0|1|%1| \nTel: 12\nMail: lungo@posta.it").arg(n94)},
        {"compact, 49 characters: contacts added",
         Rubrica::Clienti,
         {.id = "1", .nome = n43, .telefono = "12"},
         false,
         true,
         QStringLiteral("0|1|%1| \nTel: 12").arg(n43)},
        {"compact, 50 characters: contacts added",
         Rubrica::Clienti,
         {.id = "1", .nome = n44, .telefono = "12"},
         false,
         true,
         QStringLiteral("0|1|%1| \nTel: 12").arg(n44)},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        auto lista = ListaArchivio(caso.archivio, {caso.riga});
        Rubrica rubrica(*lista, caso.archivio);
        rubrica.m_bStampaPIvaCF = caso.bPIvaCF;
        rubrica.m_bStampaMiniatura = caso.bMiniatura;
        EXPECT_EQ(rubrica.TestoRiga(0).join(QLatin1Char('|')), caso.atteso);
    }
}

TEST_F(RubricaStampa, TableLayoutPrintsTitleHeaderAndRowsInListOrderFromZero)
{
    struct Caso
    {
        Rubrica::Archivio archivio;
        QString titolo;
        QString colonnaNome;
    };
    const Caso casi[] = {{Rubrica::Clienti, "Rubrica Clienti", "Nome Cliente"},
                         {Rubrica::Fornitori, "Rubrica Fornitori", "Nome Fornitore"}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.titolo.toStdString());
        dev.ops.clear();
        dev.pages = 0;
        auto lista = ListaArchivio(caso.archivio, {Completo("12", "Rossi"), Completo("7", "Bianchi")});
        ASSERT_EQ(Stampa(*lista, caso.archivio, false), 0);

        EXPECT_EQ(dev.pages, 1);
        const Op* titolo = dev.findText(caso.titolo);
        ASSERT_NE(titolo, nullptr);
        EXPECT_EQ(titolo->font.height, -267); // 32 points
        EXPECT_EQ(titolo->font.weight, FW_BOLD);
        bool bPunteggiata = false;
        for (const Op& op : dev.ops)
            bPunteggiata |= op.kind == Kind::Line && op.penStyle == PS_DOT;
        EXPECT_TRUE(bPunteggiata);

        const QStringList testi = Testi();
        EXPECT_TRUE(testi.contains(kDitta)); // the letterhead
        for (const QString& cella :
             {QStringLiteral("Nr."), QStringLiteral("Cod"), caso.colonnaNome, QStringLiteral("Contatti")})
            EXPECT_EQ(testi.count(cella), 1) << cella.toStdString();
        EXPECT_TRUE(testi.contains(QStringLiteral(" < Pag 1 >"))); // the footer

        // Rows in list order, numbered from 0, the contact lines one under the other.
        const Op* rossi = dev.findText(QStringLiteral("Rossi"));
        const Op* bianchi = dev.findText(QStringLiteral("Bianchi"));
        ASSERT_TRUE(rossi && bianchi);
        EXPECT_LT(rossi->rect.top(), bianchi->rect.top());
        EXPECT_EQ(dev.findText(QStringLiteral("0"))->rect.top(), rossi->rect.top());
        EXPECT_EQ(dev.findText(QStringLiteral("1"))->rect.top(), bianchi->rect.top());
        const Op* indirizzo = dev.findText(QStringLiteral("Via Roma 1 - 06012 - Città (PG)  "));
        const Op* telefoni = dev.findText(QStringLiteral("Tel: 075/1 Tel1: 075/2 Fax: 075/3 Cell: 333/4"));
        const Op* mail = dev.findText(QStringLiteral("Mail: a@rossi.it Skype: rossi"));
        ASSERT_TRUE(indirizzo && telefoni && mail);
        EXPECT_EQ(indirizzo->rect.top(), rossi->rect.top());
        EXPECT_EQ(telefoni->rect.top(), indirizzo->rect.top() + 67);
        EXPECT_EQ(mail->rect.top(), telefoni->rect.top() + 67);
        for (const QString& t : testi)
            EXPECT_FALSE(t.startsWith(QStringLiteral("col"))) << t.toStdString(); // only the mapped columns
    }
}

TEST_F(RubricaStampa, AnEmptyListPrintsLetterheadTitleAndHeaderOnly)
{
    auto lista = ListaArchivio(Rubrica::Clienti, {});
    ASSERT_EQ(Stampa(*lista, Rubrica::Clienti, false), 0);
    EXPECT_EQ(dev.pages, 1);
    const QStringList testi = Testi();
    EXPECT_TRUE(testi.contains(kDitta));
    EXPECT_TRUE(testi.contains(QStringLiteral("Rubrica Clienti")));
    EXPECT_TRUE(testi.contains(QStringLiteral("Nome Cliente")));
    EXPECT_FALSE(testi.contains(QStringLiteral("0")));
}

TEST_F(RubricaStampa, LongListsRepeatLetterheadHeaderAndFooterOnEveryPageAndPrintEachRowOnce)
{
    QList<Contatto> righe;
    for (int i = 0; i < 60; ++i)
        righe << Completo(QStringLiteral("c%1").arg(i), QStringLiteral("Cliente %1").arg(i));
    auto lista = ListaArchivio(Rubrica::Clienti, righe);
    ASSERT_EQ(Stampa(*lista, Rubrica::Clienti, false), 0);

    ASSERT_GE(dev.pages, 2);
    for (int p = 1; p <= dev.pages; ++p) {
        SCOPED_TRACE(p);
        const QStringList testi = Testi(p);
        EXPECT_EQ(testi.count(kDitta), 1);
        EXPECT_EQ(testi.count(QStringLiteral("Nome Cliente")), 1);
        EXPECT_EQ(testi.count(QStringLiteral(" < Pag %1 >").arg(p)), 1);
    }
    EXPECT_EQ(Testi().count(QStringLiteral("Rubrica Clienti")), 1);
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(Testi().count(QString::number(i)), 1) << i;
}

TEST_F(RubricaStampa, TheFooterStaysOnThePageWithALongAdvertisingText)
{
    for (const int nLunghezza : {30, 200}) {
        SCOPED_TRACE(nLunghezza);
        dev.ops.clear();
        theApp.m_strSPub = QStringLiteral("Impianti elettrici e idraulici, ").repeated(7).left(nLunghezza);
        auto lista = ListaArchivio(Rubrica::Clienti, {Completo("12", "Rossi")});
        ASSERT_EQ(Stampa(*lista, Rubrica::Clienti, false), 0);
        const Op* pagina = dev.findText(QStringLiteral(" < Pag 1 >"));
        ASSERT_NE(pagina, nullptr);
        EXPECT_LE(pagina->rect.bottom(), 6800);
        EXPECT_TRUE(desk.boxes.empty());
    }
}

TEST_F(RubricaStampa, CompactLayoutPrintsEntriesWithAPageIndexAndTheCreditLine)
{
    QList<Contatto> righe{Completo("1", "Bo")};
    for (const char* nome : {"Rossi Mario", "Verdi Anna", "Neri Luca", "Gialli Pia", "Blu Ugo", "Rosa Eva"})
        righe << Completo("2", QString::fromUtf8(nome));
    // A long name and address keep the phones and the mail, on lines of their own.
    Contatto lungo = Completo("9", "Lunghi");
    lungo.address = QString(40, QLatin1Char('v'));
    lungo.cap.clear();
    lungo.citta.clear();
    lungo.prov.clear();
    lungo.telefono = "051/1";
    righe << lungo;
    dev = RecordingDevice(600, QSize(4800, 1500));
    auto lista = ListaArchivio(Rubrica::Clienti, righe);
    ASSERT_EQ(Stampa(*lista, Rubrica::Clienti, true), 0);

    ASSERT_GE(dev.pages, 3);
    const QStringList testi = Testi();
    EXPECT_FALSE(testi.contains(QStringLiteral("Rubrica Clienti")));
    EXPECT_FALSE(testi.contains(QStringLiteral("Nr.")));
    EXPECT_FALSE(testi.contains(kDitta));
    EXPECT_FALSE(testi.filter(QStringLiteral("< Pag")).size());
    EXPECT_EQ(testi.filter(QStringLiteral("Stampato con")).size(), dev.pages);
    EXPECT_EQ(testi.filter(QStringLiteral("051/1")).size(), 1);
    EXPECT_TRUE(testi.contains(QString(40, QLatin1Char('v'))));

    // Names in bold 10 points at 10/114 inch, contact lines longer than 5 characters at 20/114.
    QList<Op> nomi, indici;
    for (const Op& op : dev.texts()) {
        if (op.font.height == -83 && op.font.weight == FW_BOLD && op.rect.left() == 53 + 53) nomi << op;
        if (op.font.height == -83 && op.font.weight == FW_BOLD && op.rect.right() + 1 == 4800 - 53)
            indici << op;
    }
    ASSERT_EQ(nomi.size(), righe.size());
    for (int i = 0; i < righe.size(); ++i)
        EXPECT_EQ(nomi[i].text, righe[i].nome);
    // An entry starts on a new page when its lines do not fit: no name ends a page alone.
    QList<Op> tutti = dev.texts();
    tutti.removeIf([](const Op& op) { return op.text.startsWith(QStringLiteral("Stampato con")); });
    for (int i = 0; i < tutti.size(); ++i)
        if (tutti[i].rect.left() == 53 + 53 && tutti[i].font.weight == FW_BOLD) {
            ASSERT_LT(i + 1, tutti.size());
            EXPECT_EQ(tutti[i + 1].page, tutti[i].page) << tutti[i].text.toStdString();
        }
    EXPECT_EQ(testi.count(QStringLiteral("Via Roma 1 - 06012 - Città (PG) ")), righe.size() - 1);
    EXPECT_EQ(dev.findText(QStringLiteral("Via Roma 1 - 06012 - Città (PG) "))->rect.left(), 53 + 105);

    // The index: the first three letters of the entry that opens (or goes on at) the page top;
    // "Bo" opens page 1 and gives none.
    for (const Op& indice : indici) {
        ASSERT_GE(indice.page, 2);
        QStringList candidati;
        for (const Op& nome : nomi)
            if (nome.page == indice.page || nome.page == indice.page - 1) candidati << nome.text.left(3);
        EXPECT_TRUE(candidati.contains(indice.text)) << indice.text.toStdString();
    }
    EXPECT_EQ(indici.size(), dev.pages - 1);
}

// In the compact layout an entry never breaks over two pages: the name, street, phones and mail
// of each of 150 entries, some with a long street that wraps, on one page, above the foot.
TEST_F(RubricaStampa, CompactEntriesStayWholeOnOnePage)
{
    QList<Contatto> righe;
    for (int i = 0; i < 150; ++i) {
        Contatto c = Completo(QString::number(i + 1), QStringLiteral("Cliente %1").arg(i, 3, 10, QLatin1Char('0')));
        if (i % 7 == 3) c.address = QStringLiteral("Via delle Acacie %1, scala C, piano terzo, interno 14, ").arg(i).repeated(3);
        righe << c;
    }
    auto lista = ListaArchivio(Rubrica::Clienti, righe);
    ASSERT_EQ(Stampa(*lista, Rubrica::Clienti, true), 0);
    ASSERT_GE(dev.pages, 3);
    // The entries' texts in order, without the page's index and credit line.
    QList<Op> voci;
    for (const Op& op : dev.texts()) {
        if (op.text.startsWith(QStringLiteral("Stampato con"))) continue;
        if (op.rect.right() + 1 == 4800 - 53 && op.font.weight == FW_BOLD) continue;
        voci << op;
    }
    int pagina = 0, nomi = 0;
    for (const Op& op : voci) {
        if (op.text.startsWith(QStringLiteral("Cliente "))) {
            pagina = op.page;
            ++nomi;
        }
        EXPECT_EQ(op.page, pagina) << op.text.toStdString();
        // Above the foot: four lines of the 4-point font (33) from the page's end.
        EXPECT_LE(op.rect.bottom(), 6800 - 4 * 33) << op.text.toStdString();
    }
    EXPECT_EQ(nomi, 150);
}

TEST_F(RubricaStampa, ACancelledPrinterDialogPrintsNothingAndThePreviewNeedsNoDialog)
{
    auto lista = ListaArchivio(Rubrica::Clienti, {Completo("12", "Rossi")});
    {
        QS_Stampa stampa; // no device: the printer dialog is asked, and cancelled
        desk.answerPrinter(false);
        EXPECT_EQ(Rubrica(*lista, Rubrica::Clienti).Stampa(stampa, FALSE), -1);
        EXPECT_EQ(desk.printerDialogs, 1);
    }
    ASSERT_EQ(Stampa(*lista, Rubrica::Clienti, false, TRUE), 0);
    EXPECT_EQ(desk.printerDialogs, 1);
    EXPECT_EQ(dev.pages, 1);
    EXPECT_EQ(anteprimaDopo, 0);
}

// The archives' preview button end to end: a real PDF in the program's Pdf folder, opened.
TEST_F(RubricaStampa, ThePreviewWritesAPdfOfTheAddressBookAndOpensIt)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    auto lista = ListaArchivio(Rubrica::Fornitori, {Completo("12", "Rossi Mario")});
    ASSERT_EQ(StampaRubrica(*lista, Rubrica::Fornitori, TRUE, FALSE, TRUE), 0);

    ASSERT_EQ(desk.paths.size(), 1);
    const QString pdf = desk.paths[0];
    EXPECT_TRUE(pdf.startsWith(folder.path() + QStringLiteral("Pdf/"))) << pdf.toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString testo = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& atteso :
         {QStringLiteral("Rubrica Fornitori"), QStringLiteral("Nome Fornitore"),
          QStringLiteral("Rossi Mario"), QStringLiteral("Città (PG)"), QStringLiteral("PIVA 01234567890")})
        EXPECT_TRUE(testo.contains(atteso)) << atteso.toStdString() << "\n" << testo.toStdString();
}

using pdfletto::Parola;

// Read back from the PDF with positions: a client whose name holds a '|' keeps the whole name
// in the name column and its address and telephone in the contacts column; a 400-character
// advertising text prints whole at the foot of the page, inside the page.
TEST_F(RubricaStampa, ABarInTheNameAndALongAdvertisingTextPrintWhole)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    QString pub;
    for (int i = 0; pub.size() < 400; ++i)
        pub += QStringLiteral("pub%1 ").arg(i, 3, 10, QLatin1Char('0'));
    theApp.m_strSPub = pub.left(400);
    const QStringList paroleSPub = theApp.m_strSPub.split(QLatin1Char(' '), Qt::SkipEmptyParts);

    Contatto bar = Completo("12", "ROSSI | BIANCHI SNC");
    auto lista = ListaArchivio(Rubrica::Clienti, {bar, Completo("7", "Verdi Anna")});
    ASSERT_EQ(StampaRubrica(*lista, Rubrica::Clienti, FALSE, FALSE, TRUE), 0);
    ASSERT_EQ(desk.paths.size(), 1);
    if (qEnvironmentVariableIsSet("ZELMOR_KEEP_PDF")) QFile::copy(desk.paths[0], qEnvironmentVariable("ZELMOR_KEEP_PDF"));
    double altezza = 0;
    const QList<Parola> parole = pdfletto::Parole(desk.paths[0], &altezza);
    ASSERT_GT(altezza, 0);
    // The word t, at the height y or up to `righe` 8-point lines below it.
    auto trova = [&](const QString& t, double y = -1, int righe = 0) -> const Parola* {
        for (const Parola& w : parole)
            if (w.testo == t && (y < 0 || (w.y0 > y - 1 && w.y0 < y + 1 + 12 * righe))) return &w;
        return nullptr;
    };

    // The contacts column starts where the second client's address starts.
    const Parola* rossi = trova(QStringLiteral("ROSSI"));
    const Parola* verdi = trova(QStringLiteral("Verdi"));
    ASSERT_TRUE(rossi && verdi);
    const Parola* viaVerdi = trova(QStringLiteral("Via"), verdi->y0);
    ASSERT_TRUE(viaVerdi);
    const double xContatti = viaVerdi->x0;
    // The whole name in the name column; it may wrap there, onto the row's next line.
    for (const QString& t : {QStringLiteral("|"), QStringLiteral("BIANCHI"), QStringLiteral("SNC")}) {
        const Parola* w = trova(t, rossi->y0, 1);
        ASSERT_TRUE(w) << t.toStdString();
        EXPECT_LT(w->x1, xContatti) << t.toStdString();
    }
    // Address on the name's line and telephone under it, in the contacts column.
    const Parola* via = trova(QStringLiteral("Via"), rossi->y0);
    ASSERT_TRUE(via);
    EXPECT_EQ(via->x0, xContatti);
    const Parola* telefono = trova(QStringLiteral("075/1"), rossi->y0 + 1, 1);
    ASSERT_TRUE(telefono);
    EXPECT_GT(telefono->x0, xContatti);
    EXPECT_LT(telefono->y0, verdi->y0);

    // Every word of the advertising text once on the page, below the rows, inside the page.
    for (const QString& p : paroleSPub) {
        int n = 0;
        for (const Parola& w : parole)
            if (w.testo == p) {
                ++n;
                EXPECT_GT(w.y0, rossi->y1) << p.toStdString();
                EXPECT_LE(w.y1, altezza) << p.toStdString();
            }
        EXPECT_EQ(n, 1) << p.toStdString();
    }
}

// A firm's name of 45 characters beside a long fiscal line: the letterhead of the address book
// prints both whole, the name never over the fiscal line; a client's name of 66 characters
// prints whole in its column.
TEST_F(RubricaStampa, LetterheadWithALongFirmNameAndALongClientName)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    theApp.m_strNome = pdfletto::lunghi::kDitta;
    theApp.m_strLineaFiscale = pdfletto::lunghi::kLineaFiscale;
    auto lista = ListaArchivio(Rubrica::Clienti, {Completo(QStringLiteral("12"), pdfletto::lunghi::kCliente),
                                                  Completo(QStringLiteral("7"), QStringLiteral("Verdi Anna"))});
    ASSERT_EQ(StampaRubrica(*lista, Rubrica::Clienti, FALSE, FALSE, TRUE), 0);
    theApp.m_strLineaFiscale.clear();
    ASSERT_EQ(desk.paths.size(), 1);
    EXPECT_EQ(pdfletto::Difetti(desk.paths[0], {pdfletto::lunghi::kDitta, pdfletto::lunghi::kLineaFiscale,
                                                pdfletto::lunghi::kCliente, QStringLiteral("Verdi Anna")}),
              QStringList());
    EXPECT_EQ(pdfletto::Pagine(desk.paths[0]), 1);
}
