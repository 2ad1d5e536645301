#include "SALFixture.h"

#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Stampa.h"
#include "platform/print/RecordingDevice.h"
#include "support/Inoltro.h"
#include "support/PdfLetto.h"
#include "support/StampaLunga.h"
#include "support/TempoDiCalcolo.h"
#include "support/TestoLungo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include <QFile>
#include <QFileInfo>

namespace {

// A device whose pages cannot be started: the printer failed.
class DispositivoGuasto : public RecordingDevice
{
public:
    int startPage() override { return 0; }
};

// Texts of the recorded print that contain `parte`, with their page.
QList<QPair<int, QString>> Testi(const RecordingDevice& dev, const QString& parte)
{
    QList<QPair<int, QString>> out;
    for (const RecordingDevice::Op& op : dev.texts())
        if (op.text.contains(parte)) out << qMakePair(op.page, op.text);
    return out;
}

} // namespace

class StampaSALTest : public SALTest
{
protected:
    void TearDown() override
    {
        theApp.m_strNome.clear();
        theApp.m_strSPub.clear();
        SALTest::TearDown();
    }
    // The engine prints onto `dev`, which outlives the document.
    RecordingDevice* registra(DlgSAL& dlg)
    {
        dlg.Stampa().SetPrintDevice(std::make_unique<Inoltro>(dev));
        return &dev;
    }
    RecordingDevice dev;
};

TEST_F(StampaSALTest, OnePageWithSiteBlockAndDiscountTotalLine)
{
    riga(10, 3, 5, 50, QStringLiteral("Posa pavimento"), 0, 0, QStringLiteral("bagno"));
    lineaPreventivo(true);
    exec(QStringLiteral("UPDATE CANTIERI SET SCONTOU = 5 WHERE ID = 12"));
    DlgSAL::ImpostaOggi(QDate(2009, 3, 5));
    DlgSAL dlg;
    apri(dlg);
    RecordingDevice* dev = registra(dlg);
    dlg.Stampa().m_strStampante = QStringLiteral("qualunque");
    ASSERT_EQ(dlg.StampaSAL(), 0);
    DlgSAL::ImpostaOggi(QDate());
    EXPECT_EQ(dev->pages, 1);
    for (const QString& t : {QStringLiteral("Commessa (12):"), QStringLiteral("Villa Bianchi"),
                             QStringLiteral("Rossi Mario"), QStringLiteral("S.A.L. al: (05/03/2009)"),
                             QStringLiteral("Data inizio: 01/03/09 - Data fine: ")})
        EXPECT_FALSE(Testi(*dev, t).isEmpty()) << t.toStdString();
    EXPECT_FALSE(Testi(*dev, QStringLiteral("Posa pavimento")).isEmpty());
    EXPECT_TRUE(Testi(*dev, QStringLiteral(">>")).isEmpty()); // not a detailed print
    EXPECT_TRUE(Testi(*dev, QStringLiteral("(continua...)")).isEmpty());
    EXPECT_FALSE(Testi(*dev, QStringLiteral("Totale SAL(\u20AC)- 5,00(\u20AC)sconto :")).isEmpty());
}

TEST_F(StampaSALTest, LongStatementContinuesOnEveryPageButTheLast)
{
    for (int i = 0; i < 90; ++i)
        riga(10, 1, 0, 50, QStringLiteral("Riga %1").arg(i), i + 1, 0, QStringLiteral("nota %1").arg(i));
    DlgSAL dlg;
    apri(dlg);
    dlg.CheckDlgButton(DlgSAL::IDC_STAMPA_DETT, 1);
    dlg.OnCommand(DlgSAL::IDC_STAMPA_DETT, BN_CLICKED);
    RecordingDevice* dev = registra(dlg);
    dlg.Stampa().m_strStampante = QStringLiteral("qualunque");
    ASSERT_EQ(dlg.StampaSAL(), 0);
    ASSERT_GE(dev->pages, 2);
    const auto continua = Testi(*dev, QStringLiteral("(continua...)"));
    ASSERT_EQ(continua.size(), dev->pages - 1);
    for (int p = 1; p < dev->pages; ++p)
        EXPECT_EQ(continua[p - 1].first, p);
    EXPECT_EQ(Testi(*dev, QStringLiteral("Totale SAL(\u20AC):")).size(), dev->pages);
    // The heading on every page.
    const auto intestazioni = Testi(*dev, QStringLiteral("Nome Servizio/Articolo/Pagamento"));
    EXPECT_EQ(intestazioni.size(), dev->pages);
    EXPECT_FALSE(Testi(*dev, QStringLiteral("Riga 7 >> nota 7")).isEmpty());
}

TEST_F(StampaSALTest, RequestFormIsOnePreviewPage)
{
    riga(10, 1, 0, 50);
    DlgSAL dlg;
    apri(dlg);
    RecordingDevice* dev = registra(dlg);
    dlg.OnBnClickedStampaR();
    EXPECT_EQ(dev->pages, 1);
    EXPECT_FALSE(Testi(*dev, QStringLiteral("RICHIESTA INTERVENTO TECNICO")).isEmpty());
    EXPECT_TRUE(Testi(*dev, QStringLiteral("Nome Servizio/Articolo/Pagamento")).isEmpty());
    EXPECT_FALSE(Testi(*dev, QStringLiteral("Totale SAL(\u20AC):")).isEmpty());
    EXPECT_EQ(dlg.Stampa().m_bAnteprima, 0);
}

TEST_F(StampaSALTest, MailAttachesTheDaysPdf)
{
    riga(10, 3, 5, 50);
    theApp.m_strNome = QStringLiteral("Edil Rossi");
    DlgSAL::ImpostaOggi(QDate(2009, 3, 5));
    DlgSAL dlg;
    apri(dlg);
    dlg.OnBnClickedMail();
    DlgSAL::ImpostaOggi(QDate());
    theApp.m_strNome.clear();
    ASSERT_EQ(desk->mails.size(), 1u);
    const shell::MailRequest& m = desk->mails[0];
    EXPECT_EQ(m.to, QStringLiteral("rossi@example.it"));
    EXPECT_EQ(m.subject, QStringLiteral("SAL Edil Rossi"));
    EXPECT_EQ(m.attachment, prog() + QStringLiteral("Pdf/SAL_12__05_03_2009.pdf"));
    EXPECT_TRUE(m.body.contains(QStringLiteral("(SAL) ad oggi 05/03/2009")));
    EXPECT_TRUE(QFileInfo(m.attachment).size() > 0);
}

TEST_F(StampaSALTest, NoAddressOrFailedPrintComposesNothing)
{
    riga(10, 3, 5, 50);
    DlgSAL::ImpostaOggi(QDate(2009, 3, 5));
    const QString pdf = prog() + QStringLiteral("Pdf/SAL_12__05_03_2009.pdf");
    {
        exec(QStringLiteral("UPDATE CLIENTI SET EMAIL = NULL"));
        DlgSAL dlg;
        apri(dlg);
        dlg.OnBnClickedMail();
        EXPECT_EQ(desk->boxTexts(),
                  QStringList{QStringLiteral("Inserire l'indirizzo mail dell cliente prima di provare l'invio")});
        EXPECT_FALSE(QFileInfo::exists(pdf));
        exec(QStringLiteral("UPDATE CLIENTI SET EMAIL = 'rossi@example.it'"));
    }
    // An older statement of the day lies in the folder; the print fails.
    QFile vecchio(pdf);
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("%PDF vecchio");
    vecchio.close();
    DlgSAL dlg;
    apri(dlg);
    dlg.Stampa().SetPrintDevice(std::make_unique<DispositivoGuasto>());
    dlg.OnBnClickedMail();
    DlgSAL::ImpostaOggi(QDate());
    EXPECT_TRUE(desk->mails.empty());
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// A '|' typed into a row's description is printed as part of it: the row keeps its quantity,
// prices, percentage and totals in their columns, as the same row without the bar does.
TEST_F(StampaSALTest, ABarInADescriptionKeepsTheRowsCells)
{
    riga(10, 3, 0, 50, QStringLiteral("Scavo e reinterro"));
    riga(10, 3, 0, 50, QStringLiteral("Scavo | reinterro"));
    DlgSAL dlg;
    apri(dlg);
    RecordingDevice* dev = registra(dlg);
    dlg.Stampa().m_strStampante = QStringLiteral("qualunque");
    ASSERT_EQ(dlg.StampaSAL(), 0);
    // The texts printed on the line of each description, from the left, the description left out.
    auto rigaDi = [&](const QString& descrizione) {
        const RecordingDevice::Op* d = dev->findText(descrizione);
        QList<QPair<int, QString>> celle;
        if (d)
            for (const RecordingDevice::Op& op : dev->texts())
                if (op.page == d->page && op.rect.top() == d->rect.top() && op.text != descrizione)
                    celle << qMakePair(op.rect.left(), op.text);
        std::sort(celle.begin(), celle.end());
        QStringList out;
        for (const auto& c : celle)
            out << QStringLiteral("%1: %2").arg(c.first).arg(c.second);
        return out;
    };
    const auto senza = rigaDi(QStringLiteral("Scavo e reinterro"));
    const auto con = rigaDi(QStringLiteral("Scavo | reinterro"));
    ASSERT_GE(senza.size(), 5);
    EXPECT_EQ(con, senza);
}

// A statement of 40 rows of about 165 characters, each row needing several lines: a row that
// does not fit at a page's foot moves whole to the next page, and the quantity 12,75 prints
// whole in its column. Every word read back from the mailed PDF, none over another, no notice
// in place of a row's end.
TEST_F(StampaSALTest, RigheLungheInteriSuPiuPagine)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    QStringList descrizioni;
    for (int i = 1; i <= 40; ++i) {
        const QString d = QStringLiteral("Voce%1 fornitura e posa in opera di pavimento in gres porcellanato 60x60 "
                                         "rettificato, colla cementizia C2TE, fughe epossidiche grigio cemento, "
                                         "battiscopa coordinato, zona%1 fine%1")
                              .arg(i, 2, 10, QLatin1Char('0'));
        descrizioni << d;
        riga(4.35, 12.75, 0, 100, d, i);
    }
    DlgSAL dlg;
    apri(dlg);
    DlgSAL::ImpostaOggi(QDate(2009, 3, 5));
    dlg.OnBnClickedMail();
    DlgSAL::ImpostaOggi(QDate());
    const QString pdf = prog() + QStringLiteral("Pdf/SAL_12__05_03_2009.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    if (qEnvironmentVariableIsSet("ZELMOR_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("ZELMOR_KEEP_PDF") + QStringLiteral("SAL righe lunghe.pdf"));
    EXPECT_EQ(pdfletto::Difetti(pdf, descrizioni + QStringList(40, QStringLiteral("12,75"))), QStringList());
    EXPECT_FALSE(pdfletto::Testo(pdf).contains(QStringLiteral("Richiedi")));
    EXPECT_GE(pdfletto::Pagine(pdf), 3);
    EXPECT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(QLatin1Char('\n')));
}

// A stored quantity shows and prints whole in the statement, its row multiplying out: before,
// 12.345,67 showed and printed as 12.345,7 beside a total of 157.407,29.
TEST_F(StampaSALTest, QuantitaIntereNellaListaENellaStampa)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    struct Caso
    {
        double quantita;
        const char* cella;
        const char* totale; // by hand: quantity x 12,75 at the cent
    };
    const Caso casi[] = {{12345.67, "12.345,67", "157.407,29"},   // 157.407,2925
                         {123456.78, "123.456,78", "1.574.073,95"}, // 1.574.073,945
                         {1500, "1.500,0", "19.125,00"},
                         {0.125, "0,125", "1,59"}, // 1,59375
                         {2.5, "2,5", "31,88"}};   // 31,875
    QStringList ids;
    for (const Caso& c : casi) {
        ids << riga(12.75, 1, 0, 100, QStringLiteral("Scavo"));
        // Every decimal stored (an argument of QString::arg would keep six digits).
        exec(QStringLiteral("UPDATE SAL SET QUANTITA = %1 WHERE ID = %2").arg(QString::number(c.quantita, 'f', 3), ids.last()));
    }
    DlgSAL dlg;
    apri(dlg);
    for (int i = 0; i < int(std::size(casi)); ++i) {
        const int r = rigaDi(dlg, ids.at(i));
        ASSERT_GE(r, 0);
        EXPECT_EQ(dlg.ListaSAL()->GetItemText(r, DlgSAL::ColQuantita), QString::fromUtf8(casi[i].cella));
        EXPECT_EQ(dlg.ListaSAL()->GetItemText(r, DlgSAL::ColTotale), QString::fromUtf8(casi[i].totale));
    }
    DlgSAL::ImpostaOggi(QDate(2009, 3, 5));
    dlg.OnBnClickedMail();
    DlgSAL::ImpostaOggi(QDate());
    const QString pdf = prog() + QStringLiteral("Pdf/SAL_12__05_03_2009.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    // Each row's quantity, price and total on one printed line, nothing over another.
    const QList<pdfletto::Parola> parole = pdfletto::Parole(pdf);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cella);
        const pdfletto::Parola* q = pdfletto::Trova(parole, QString::fromUtf8(c.cella));
        ASSERT_NE(q, nullptr) << qPrintable(pdfletto::Testo(pdf));
        QList<pdfletto::Parola> linea;
        for (const pdfletto::Parola& p : parole)
            if (p.pagina == q->pagina && std::abs(p.y0 - q->y0) < 1 && p.x0 >= q->x0) linea << p;
        std::sort(linea.begin(), linea.end(), [](const auto& a, const auto& b) { return a.x0 < b.x0; });
        QStringList riga;
        for (const pdfletto::Parola& p : linea)
            riga << p.testo;
        EXPECT_GE(riga.size(), 3);
        EXPECT_EQ(riga.mid(0, 3), (QStringList{QString::fromUtf8(c.cella), QStringLiteral("12,75"),
                                               QString::fromUtf8(c.totale)}));
    }
    EXPECT_EQ(pdfletto::Sovrapposte(parole), QStringList());
}

// Every text of a stored statement 30,000 characters long, as another program may leave them (the
// site's name and address, its client's name, address and contacts, a progress row's description
// and notes, an estimate line's name and notes, an advance's name, an invoice's number), under a
// firm's name and an advertising text of a million: the detailed preview and the request form are
// written in seconds with at most one box each; every text begins where it should, the rows go on
// whole over the pages, the texts of the page's head end with "…", nothing lies over another text.
TEST_F(StampaSALTest, TestiDiOgniLunghezzaInPochiSecondi)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    theApp.m_strNome = Lungo(QStringLiteral("ditta"), 1000000);
    theApp.m_strSPub = Lungo(QStringLiteral("pubblicita"), 1000000);
    exec(QStringLiteral(
             "UPDATE CANTIERI SET NOME='%1', INDIRIZZO='%2', CAP='%3', CITTA='%4', PROV='%5', STAMPAD=1 "
             "WHERE ID=12")
             .arg(Lungo(QStringLiteral("cantiere")), Lungo(QStringLiteral("strada")),
                  Lungo(QStringLiteral("postale")), Lungo(QStringLiteral("comune")),
                  Lungo(QStringLiteral("sigla"))));
    exec(QStringLiteral(
             "UPDATE CLIENTI SET NOME='%1', ADDRESS='%2', CAP='%3', CITTA='%4', PROV='%5', TELEFONO='%6', "
             "FAX='%7', WEB='%8' WHERE ID=%9")
             .arg(Lungo(QStringLiteral("cliente")), Lungo(QStringLiteral("indirizzo")),
                  Lungo(QStringLiteral("cap")), Lungo(QStringLiteral("citta")), Lungo(QStringLiteral("prov")),
                  Lungo(QStringLiteral("telefono")), Lungo(QStringLiteral("fax")),
                  Lungo(QStringLiteral("web")), m_idCliente));
    const QString descrizione = Lungo(QStringLiteral("descrizione"));
    const QString nota = Lungo(QStringLiteral("nota"));
    riga(10, 3, 0, 50, descrizione, 0, 0, nota);
    const QString articolo = Lungo(QStringLiteral("articolo"));
    const QString notaArticolo = Lungo(QStringLiteral("annotazione"));
    exec(QStringLiteral("UPDATE PREVENTIVIEL SET NOME='%1', [NOTE]='%2' WHERE ID=%3")
             .arg(articolo, notaArticolo, lineaPreventivo(true)));
    const QString acconto = Lungo(QStringLiteral("acconto"));
    anticipo(100, acconto);
    const QString fatturaId = fattura(30, 6.6, false);
    const QString numero = Lungo(QStringLiteral("numero"));
    exec(QStringLiteral("UPDATE FATTUREV SET COD='%1' WHERE ID=%2").arg(numero, fatturaId));

    DlgSAL dlg;
    apri(dlg);
    const QString anteprima = prog() + QStringLiteral("Pdf/Anteprima Stampa by Zelmor.pdf");
    // A preview by `stampa`: at most one box, in seconds; the words of the PDF.
    const auto Anteprima = [&](const std::function<void()>& stampa, const char* nomePdf) {
        return StampaLunga(*desk, anteprima, stampa, QString::fromLatin1(nomePdf));
    };
    // The town lines begin with the postcode.
    const QStringList testa{QStringLiteral("ditta"),   QStringLiteral("cantiere"),
                            QStringLiteral("strada"),  QStringLiteral("postale"),
                            QStringLiteral("cliente"), QStringLiteral("indirizzo"),
                            QStringLiteral("cap")};
    {
        SCOPED_TRACE("statement");
        const QList<pdfletto::Parola> parole =
            Anteprima([&] { dlg.OnBnClickedAnteprima(); }, "SAL lunghissimo");
        EXPECT_EQ(pdfletto::InBreve(
                      pdfletto::IniziMancanti(parole, testa + QStringList{QStringLiteral("pubblicita")})),
                  "");
        EXPECT_EQ(pdfletto::InBreve(
                      pdfletto::SenzaPuntini(parole, testa + QStringList{QStringLiteral("pubblicita")})),
                  "");
        // The invoice's number stands in its row's description.
        for (const QString& intero :
             {descrizione, nota, articolo, notaArticolo, acconto, QStringLiteral("FATTURA (%1)").arg(numero)})
            EXPECT_EQ(pdfletto::InBreve(pdfletto::ParoleMancanti(parole, intero)), "")
                << qPrintable(intero.left(12));
    }
    {
        SCOPED_TRACE("request form");
        const QList<pdfletto::Parola> parole =
            Anteprima([&] { dlg.OnBnClickedStampaR(); }, "Richiesta lunghissima");
        // Address and town are one text here, which the head cuts in the address.
        const QStringList modulo{QStringLiteral("ditta"),     QStringLiteral("cantiere"),
                                 QStringLiteral("strada"),    QStringLiteral("cliente"),
                                 QStringLiteral("indirizzo"), QStringLiteral("telefono")};
        EXPECT_EQ(pdfletto::InBreve(pdfletto::IniziMancanti(parole, modulo)), "");
        EXPECT_EQ(pdfletto::InBreve(pdfletto::SenzaPuntini(parole, modulo)), "");
        EXPECT_NE(pdfletto::Trova(parole, QStringLiteral("RICHIESTA")), nullptr);
    }
}
