// Progress rows billed at most once, at their own rate: the "SAL" picker adds only what is done
// and no invoice bills yet, the save refuses a row billed beyond what is done, the invoice made
// from the statement proposes the discount the statement shows, and a row written by a confirmed
// estimate bills at the estimate line's VAT rate.
#include "sales_invoices/FatturaFixture.h"

#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_Stampa.h"
#include "estimates/DlgPreventivo.h"
#include "platform/print/RecordingDevice.h"
#include "sites/DlgSAL.h"
#include "support/Inoltro.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

namespace {

class SALFatturato : public FatturaTest
{
protected:
    void SetUp() override
    {
        FatturaTest::SetUp();
        COleDateTime::SetClockForTests(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
        rossi = cliente(QStringLiteral("Rossi"));
        // The service is at 22 % in the catalogue; the works are a private renovation at 10 %.
        posa = servizio(QStringLiteral("S1"), QStringLiteral("Posa"), 30, 0);
        exec(QStringLiteral("UPDATE SERVIZI SET IVA = 22 WHERE ID = %1").arg(posa));
    }
    void TearDown() override
    {
        COleDateTime::SetClockForTests(QDateTime());
        FatturaTest::TearDown();
    }
    // A site with one progress row of 16 h at 30,00 and its own rate of 10 %, done `perc` %.
    QString RigaDiPosa(const QString& sito, double perc)
    {
        const QString id = rigaSAL(sito, posa, 16, perc, 30);
        exec(QStringLiteral("UPDATE SAL SET IVA = 10 WHERE ID = %1").arg(id));
        return id;
    }
    // An earlier invoice, number `cod`, billing `qta` h of progress row `sal`.
    void Fatturata(const QString& sito, const QString& cod, const QString& sal, double qta)
    {
        exec(QStringLiteral("INSERT INTO FATTUREV (COD, DATA, IDCL, IDCANT) VALUES ('%1', #2026/03/01#, %2, %3)")
                 .arg(cod, rossi, sito));
        exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, QUANTITA, PREZZO, IVA, IDSALEL) "
                            "VALUES (%1, %2, 2, 'Posa', %3, 30, 10, %4)")
                 .arg(ultimo("FATTUREV"), posa)
                 .arg(qta)
                 .arg(sal));
    }
    // "SAL" pressed on the invoice: in the statement the first row of those identities is
    // clicked, the others with Ctrl held, then OK.
    void ScegliNelSAL(DlgFatturaVen& d, const QStringList& righe)
    {
        desk->onModal<DlgSAL>(
            [&](DlgSAL& sal) {
                EXPECT_TRUE(sal.FireTimer(1));
                QS_ListCtrl* l = sal.ListaSAL();
                Qt::KeyboardModifiers tasti = Qt::NoModifier;
                for (const QString& id : righe) {
                    for (int r = 0; r < l->GetItemCount(); ++r)
                        if (l->GetItemText(r, DlgSAL::ColId) == id && !l->GetItemText(r, DlgSAL::ColSal).isEmpty())
                            QTest::mouseClick(l->viewport(), Qt::LeftButton, tasti,
                                              l->visualRect(l->model()->index(r, DlgSAL::ColDescrizione)).center());
                    tasti = Qt::ControlModifier;
                }
                QTest::mouseClick(qobject_cast<QAbstractButton*>(sal.GetDlgItem(IDOK)), Qt::LeftButton);
                return IDCANCEL;
            },
            true);
        QTest::mouseClick(qobject_cast<QAbstractButton*>(d.GetDlgItem(DlgFatturaVen::IDC_SAL)), Qt::LeftButton);
    }
    QString rossi, posa;
};

} // namespace

TEST_F(SALFatturato, IlSALAggiungeSoloIlFattoNonAncoraFatturato)
{
    const struct
    {
        const char* caso;
        double perc, giaFatturate;
        int volte;             // how many times the row is picked on the same invoice
        double aggiunte;       // hours on the new invoice
        const char* rifiuto;   // part of the refusal, empty when none
    } casi[] = {
        // 16 h at 50 % = 8 h done: 8 h at 30,00 and 10 %; picked again, nothing is left of it.
        {"meta", 50, 0, 1, 8, ""},
        {"due volte", 50, 0, 2, 8, "\"Posa 16 (SAL 50 %)\": fatto 8, già fatturato 8.\n\tQuesta fattura: 8;"},
        // 75 % = 12 h done, 8 h billed by 0001: 4 h.
        {"tre quarti", 75, 8, 1, 4, ""},
        // Billed in full by 0001: refused, naming it.
        {"fatturata", 100, 16, 1, 0,
         "\"Posa 16 (SAL 100 %)\": fatto 16, già fatturato 16.\n\tFattura N\u00B0 0001 - Del: 01/03/26;"},
        // Nothing done yet: nothing to bill.
        {"non iniziata", 0, 0, 1, 0, "\"Posa 16 (SAL 0 %)\": fatto 0, già fatturato 0."},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // Each case in a year of its own invoices.
        exec({QStringLiteral("DELETE FROM FATTUREVEL"), QStringLiteral("DELETE FROM FATTUREV")});
        const QString sito = cantiere(QString::fromUtf8(c.caso), rossi);
        const QString sal = RigaDiPosa(sito, c.perc);
        if (c.giaFatturate > 0) Fatturata(sito, QStringLiteral("0001"), sal, c.giaFatturate);
        desk->boxes.clear();
        DlgFatturaVen d;
        Apri(d);
        ScegliCliente(d, QStringLiteral("Rossi"));
        d.m_strIDCantiere = sito;
        for (int i = 0; i < c.volte; ++i)
            ScegliNelSAL(d, {sal});
        const QStringList box = desk->boxTexts().filter(QStringLiteral("Non resta nulla da fatturare"));
        if (*c.rifiuto) {
            ASSERT_EQ(box.size(), 1);
            EXPECT_TRUE(box.first().contains(QString::fromUtf8(c.rifiuto))) << qPrintable(box.first());
        } else {
            EXPECT_TRUE(box.isEmpty()) << qPrintable(box.join('|'));
        }
        if (c.aggiunte == 0) {
            EXPECT_EQ(Linee(d), 0);
            continue;
        }
        ASSERT_EQ(Linee(d), 1);
        EXPECT_EQ(T(d, 0, DlgFatturaVen::COL_IDSALEL), sal);
        // Hours × 30,00 at the row's own 10 %.
        const double imponibile = c.aggiunte * 30;
        EXPECT_EQ(d.GetDlgItemText(IDC_DOC_IMPONIBILE), FormatMoney(imponibile));
        EXPECT_EQ(d.GetDlgItemText(IDC_DOC_TOTALE), FormatMoney(imponibile * 1.1));
        d.OnBnClickedOk();
        ASSERT_TRUE(d.IsEnded()) << qPrintable(desk->boxTexts().join('|'));
        EXPECT_EQ(text(QStringLiteral("SELECT QUANTITA & '|' & IVA FROM FATTUREVEL WHERE IDFATTV = ") + d.m_strIDCarica),
                  QStringLiteral("%1.0|10.0").arg(c.aggiunte));
        // Everything done is billed now: the site's next invoice offers nothing.
        DlgFatturaVen dopo;
        dopo.m_bDaSAL = 1;
        dopo.m_strIDCantiere = sito;
        dopo.m_strIDCliente = rossi;
        Apri(dopo);
        EXPECT_EQ(Linee(dopo), 0);
    }
}

TEST_F(SALFatturato, IlSalvataggioRifiutaUnaRigaFatturataOltreIlFatto)
{
    // 16 h at 50 %: 8 h done.
    const QString sito = cantiere(QStringLiteral("Villa"), rossi);
    const QString sal = RigaDiPosa(sito, 50);
    auto daSAL = [&](DlgFatturaVen& d) {
        d.m_bDaSAL = 1;
        d.m_strIDCantiere = sito;
        d.m_strCantiere = QStringLiteral("Villa");
        d.m_strIDCliente = rossi;
        d.m_strCliente = QStringLiteral("Rossi");
        Apri(d);
    };
    auto fatture = [] { return text(QStringLiteral("SELECT COUNT(*) FROM FATTUREV")); };

    // Typed up to 12 h: refused, nothing stored, the window stays.
    {
        DlgFatturaVen d;
        daSAL(d);
        ASSERT_EQ(Linee(d), 1);
        ASSERT_EQ(StrToDouble(T(d, 0, COL_QTA)), 8);
        Digita(d, 0, COL_QTA, QStringLiteral("12"));
        ASSERT_EQ(StrToDouble(T(d, 0, COL_QTA)), 12);
        desk->boxes.clear();
        d.OnBnClickedOk();
        EXPECT_FALSE(d.IsEnded());
        ASSERT_FALSE(desk->boxTexts().isEmpty());
        EXPECT_TRUE(desk->boxTexts().last().contains(
            QStringLiteral("Il documento non è stato salvato, nulla è stato scritto.\nRighe del SAL fatturate oltre il "
                           "lavoro fatto:\n\n\"Posa 16\" (SAL 50 %): fatto 8, fatturato 12.\n")))
            << qPrintable(desk->boxTexts().last());
        EXPECT_EQ(fatture(), QStringLiteral("0"));
    }
    // Two invoices made from the statement at the same time both propose the 8 h; the first
    // saved bills them, the second is refused in its own save.
    DlgFatturaVen a, b;
    daSAL(a);
    daSAL(b);
    ASSERT_EQ(StrToDouble(T(a, 0, COL_QTA)), 8);
    ASSERT_EQ(StrToDouble(T(b, 0, COL_QTA)), 8);
    a.OnBnClickedOk();
    ASSERT_TRUE(a.IsEnded()) << qPrintable(desk->boxTexts().join('|'));
    DigitaNumero(b, QStringLiteral("0002"));
    desk->boxes.clear();
    b.OnBnClickedOk();
    EXPECT_FALSE(b.IsEnded());
    ASSERT_FALSE(desk->boxTexts().isEmpty());
    EXPECT_TRUE(desk->boxTexts().last().contains(QStringLiteral("\"Posa 16\" (SAL 50 %): fatto 8, fatturato 16.\n"
                                                                "\tFattura N\u00B0 0001 - Del: 05/03/26;")))
        << qPrintable(desk->boxTexts().last());
    EXPECT_EQ(fatture(), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT SUM(QUANTITA) FROM FATTUREVEL WHERE IDSALEL = ") + sal),
              QStringLiteral("8"));
    // At 75 % the row has 4 h more to bill: the same invoice, 4 h typed, is saved.
    exec(QStringLiteral("UPDATE SAL SET SAL = 75 WHERE ID = ") + sal);
    Digita(b, 0, COL_QTA, QStringLiteral("4"));
    b.OnBnClickedOk();
    EXPECT_TRUE(b.IsEnded()) << qPrintable(desk->boxTexts().join('|'));
    EXPECT_EQ(text(QStringLiteral("SELECT SUM(QUANTITA) FROM FATTUREVEL WHERE IDSALEL = ") + sal),
              QStringLiteral("12"));
}

TEST_F(SALFatturato, NuovaFatturaProponeLoScontoAppenaDigitatoNelSAL)
{
    // 10 h done at 50,00 = 500,00; the statement's extra discount is typed as 80 and not stored.
    const QString sito = cantiere(QStringLiteral("Villa"), rossi);
    const QString sal = rigaSAL(sito, posa, 10, 100, 50);
    exec(QStringLiteral("UPDATE SAL SET IVA = 22 WHERE ID = ") + sal);
    DlgSAL finestra;
    finestra.m_strIDCantiere = sito;
    finestra.InitDialog();
    finestra.show();
    finestra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    ASSERT_TRUE(finestra.FireTimer(1));
    auto* e = finestra.GetDlgItemAs<QS_Edit>(DlgSAL::IDC_SCONTOU);
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() / 2, e->height() / 2));
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, QStringLiteral("80"));
    QTest::keyClick(e, Qt::Key_Tab);
    QString sconto, imponibile, totale;
    desk->onModal<DlgFatturaVen>([&](DlgFatturaVen& f) {
        f.FireTimer(6);
        sconto = f.GetDlgItemText(IDC_DOC_SCONTOU);
        imponibile = f.GetDlgItemText(IDC_DOC_IMPONIBILE);
        totale = f.GetDlgItemText(IDC_DOC_TOTALE);
        f.OnBnClickedOk();
        return IDOK;
    });
    QTest::mouseClick(qobject_cast<QAbstractButton*>(finestra.GetDlgItem(DlgSAL::IDC_NUOVA_FATTURA)), Qt::LeftButton);
    // 500,00 less 80,00 = 420,00, with 22 % = 512,40.
    EXPECT_EQ(sconto, QStringLiteral("80,00"));
    EXPECT_EQ(imponibile, QStringLiteral("420,00"));
    EXPECT_EQ(totale, QStringLiteral("512,40"));
    EXPECT_EQ(text(QStringLiteral("SELECT SCONTOU & '|' & IMPONIBILE FROM FATTUREV WHERE IDCANT = ") + sito),
              QStringLiteral("80.0|420.0"));
    // The statement agrees: 500,00 done less 80,00 of discount is all billed.
    EXPECT_EQ(finestra.m_strFatturato, QStringLiteral("420,00"));
    EXPECT_EQ(finestra.m_strDaPrendereCantiere, QStringLiteral("0,00"));
}

TEST_F(SALFatturato, LaRigaDelPreventivoConfermatoFatturaAllAliquotaDelPreventivo)
{
    const QString sito = cantiere(QStringLiteral("Villa"), rossi);
    // A confirmed estimate of the site: 16 h of the service, its rate typed down to 10 %.
    DlgPreventivo p;
    Apri(p);
    ScegliCliente(p, QStringLiteral("Rossi"));
    Scegli(p, IDC_DOC_CANTIERE, Voce(p, IDC_DOC_CANTIERE, QStringLiteral("Villa")));
    p.GetDlgItemAs<QAbstractButton>(DlgPreventivo::IDC_CONFERMATO)->click();
    Scegli(p, IDC_DOC_TIPO, 1); // services
    Riga(p, 0, QStringLiteral("S1"));
    Digita(p, 0, COL_QTA, QStringLiteral("16"));
    Digita(p, 0, COL_IVA, QStringLiteral("10"));
    ASSERT_EQ(StrToDouble(T(p, 0, COL_IVA)), 10);
    ASSERT_EQ(p.SalvaDocumento(), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT IVA & '|' & QUANTITA FROM SAL WHERE IDCANTIERE = ") + sito),
              QStringLiteral("10.0|16.0"));
    // Half done; the invoice from the statement bills the 8 h at 10 %.
    exec(QStringLiteral("UPDATE SAL SET SAL = 50 WHERE IDCANTIERE = ") + sito);
    DlgSAL finestra;
    finestra.m_strIDCantiere = sito;
    finestra.InitDialog();
    finestra.show();
    ASSERT_TRUE(finestra.FireTimer(1));
    RecordingDevice dev;
    desk->onModal<DlgFatturaVen>([&](DlgFatturaVen& f) {
        f.FireTimer(6);
        f.Stampa().SetPrintDevice(std::make_unique<Inoltro>(dev));
        f.Stampa().m_strStampante = QStringLiteral("qualunque");
        EXPECT_EQ(f.StampaFattura(), 0);
        f.OnBnClickedOk();
        return IDOK;
    });
    QTest::mouseClick(qobject_cast<QAbstractButton*>(finestra.GetDlgItem(DlgSAL::IDC_NUOVA_FATTURA)), Qt::LeftButton);
    // 8 h × 30,00 = 240,00; 10 % of it 24,00.
    EXPECT_EQ(text(QStringLiteral("SELECT QUANTITA & '|' & IVA FROM FATTUREVEL")), QStringLiteral("8.0|10.0"));
    EXPECT_EQ(text(QStringLiteral("SELECT IMPONIBILE & '|' & IVA & '|' & TOTALE FROM FATTUREV")),
              QStringLiteral("240.0|24.0|264.0"));
    QStringList stampati;
    for (const RecordingDevice::Op& op : dev.texts())
        stampati << op.text;
    // The printed invoice: the line of 8 h and its one rate, 10 %.
    const QString pagina = stampati.join('|');
    for (const char* t : {"|Posa|ORE|8,0|30,00|0,00|240,00|", "|Imponibile:| 240,00 €|Imposta 10%|24,00 €|Totale:| 264,00 €|"})
        EXPECT_TRUE(pagina.contains(QString::fromUtf8(t))) << t << qPrintable(pagina);
    EXPECT_EQ(finestra.m_strFatturato, QStringLiteral("240,00"));
    EXPECT_EQ(finestra.m_strDaPrendereCantiere, QStringLiteral("0,00"));
}
