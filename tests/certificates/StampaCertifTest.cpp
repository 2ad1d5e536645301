// The printed declaration on the recording device: copies and their labels, page heads and
// numbers, the reserved foot, the crossed boxes; the preview as a real PDF.
#include "CertificatiFixture.h"

#include "certificates/DlgCertif.h"
#include "QS_Func/QS_Stampa.h"
#include "support/Inoltro.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

using Kind = RecordingDevice::Kind;

struct Stampa
{
    // A page a little wider than the recorder's default: its letters are wider than real
    // ones, and the protocol number at the head's far right would wrap.
    RecordingDevice rec{600, QSize(5000, 6800)};
    DlgCertif d;
    Stampa()
    {
        d.InitDialog();
        d.m_strNr = QStringLiteral("1");
    }
    void Esegui(const QString& copia)
    {
        d.m_strCopia = copia;
        d.UpdateData(FALSE);
        d.Stampa().SetPrintDevice(std::make_unique<Inoltro>(rec));
        d.OnBnClickedStampa();
    }
    // The texts of page `p` (1-based), in order.
    QStringList Testi(int p) const
    {
        QStringList t;
        for (const auto& op : rec.texts())
            if (op.page == p) t << op.text;
        return t;
    }
};

} // namespace

TEST_F(CertificatiTest, TutteLeCopieCinquePagineConEtichette)
{
    Stampa s;
    s.Esegui(QStringLiteral("***** tutte le copie *****"));
    ASSERT_EQ(s.rec.pages, 5);
    for (int p = 1; p <= 5; ++p) {
        SCOPED_TRACE(p);
        const QStringList t = s.Testi(p);
        ASSERT_GE(t.size(), 6);
        EXPECT_EQ(t[0], QStringLiteral("Prot. N\u00B0      1"));
        EXPECT_EQ(t[1], QStringLiteral("DICHIARAZIONE DI CONFORMITÀ DELL'IMPIANTO ALLA REGOLA DELL'ARTE"));
        EXPECT_EQ(t[2], QStringLiteral("( MODELLO CONFORME AL D.M. 22 GENNAIO 2008, N. 37 )"));
        EXPECT_EQ(t[3], QStringLiteral("__________________________________________    n. 1"));
        EXPECT_EQ(t[t.size() - 3], DlgCertif::EtichettaCopia(p - 1));
        EXPECT_EQ(t[t.size() - 2], QString::number(p));
        EXPECT_TRUE(t.contains(QStringLiteral("altro: _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ ")));
    }
    EXPECT_EQ(DlgCertif::EtichettaCopia(0), QStringLiteral("COPIA PER IL COMMITTENTE"));
    EXPECT_EQ(DlgCertif::EtichettaCopia(4), QStringLiteral("COPIA"));
}

TEST_F(CertificatiTest, UnaCopiaScelta)
{
    Stampa s;
    s.d.m_strTipoI5Txt = QStringLiteral("sostituzione caldaia");
    s.Esegui(QStringLiteral("Copia per la Ditta Installatrice"));
    ASSERT_EQ(s.rec.pages, 1);
    const QStringList t = s.Testi(1);
    EXPECT_EQ(t[t.size() - 3], QStringLiteral("Copia per la Ditta Installatrice"));
    EXPECT_EQ(t[t.size() - 2], QStringLiteral("1"));
    EXPECT_TRUE(t.contains(QStringLiteral("altro: sostituzione caldaia")));
}

TEST_F(CertificatiTest, CaselleBarrateSoloSeSpuntate)
{
    // Dashed diagonals: two per crossed box. The two register boxes never are.
    for (int b : {0, 1}) {
        SCOPED_TRACE(b);
        Stampa s;
        for (int* f : {s.d.m_bTipoI, s.d.m_bAlleg})
            std::fill(f, f + 5, b);
        std::fill(s.d.m_bTipoU, s.d.m_bTipoU + 4, b);
        std::fill(s.d.m_bDichiar, s.d.m_bDichiar + 4, b);
        s.d.m_strCopia = QStringLiteral("Copia");
        s.d.Stampa().SetPrintDevice(std::make_unique<Inoltro>(s.rec));
        // The form's boxes are read at the print: tick them there too.
        s.d.UpdateData(FALSE);
        s.d.OnBnClickedStampa();
        int caselle = 0, diagonali = 0;
        for (const auto& op : s.rec.ops) {
            if (op.kind == Kind::Rectangle) ++caselle;
            if (op.kind == Kind::Line && op.penStyle == PS_DASH) ++diagonali;
        }
        EXPECT_EQ(caselle, 20);
        EXPECT_EQ(diagonali, b ? 36 : 0);
    }
}

TEST_F(CertificatiTest, CorpoLungoRispettaIlPiedeEMantieneLEtichetta)
{
    QStringList righe;
    for (int i = 0; i < 120; ++i)
        righe << QStringLiteral("riga %1 delle avvertenze").arg(i);
    Stampa s;
    s.d.m_strAvvert = righe.join(QLatin1Char('\n'));
    s.Esegui(QStringLiteral("***** tutte le copie *****"));
    ASSERT_GT(s.rec.pages, 5);
    // Nothing lost: every line of every copy is printed.
    int nUltima = 0;
    for (const auto& op : s.rec.texts())
        if (op.text == QStringLiteral("riga 119 delle avvertenze")) ++nUltima;
    EXPECT_EQ(nUltima, 5);
    // Each page carries its copy's label and its own number; no line reaches into the foot.
    int nCopia = 0;
    for (int p = 1; p <= s.rec.pages; ++p) {
        SCOPED_TRACE(p);
        const QStringList t = s.Testi(p);
        if (t[3].startsWith(QStringLiteral("____"))) nCopia += p > 1;
        EXPECT_EQ(t[t.size() - 3], DlgCertif::EtichettaCopia(nCopia));
        EXPECT_EQ(t[t.size() - 2], QString::number(p));
        for (const auto& op : s.rec.texts()) {
            if (op.page == p && op.rect.top() < s.d.m_nPiede) {
                EXPECT_LE(op.rect.bottom(), s.d.m_nPiede) << qPrintable(op.text);
            }
        }
    }
    EXPECT_EQ(nCopia, 4);
}

TEST_F(CertificatiTest, AnteprimaScriveUnPdfVero)
{
    exec(QStringLiteral("UPDATE INTESTA SET NOMET = 'Mario Bianchi', NOME = 'Bianchi Impianti' WHERE ID = 1"));
    DlgCertif d;
    d.InitDialog();
    d.m_strNomeCom = QStringLiteral("Rossi Mario");
    d.UpdateData(FALSE);
    d.OnBnClickedAnteprima();
    const QString pdf = prog() + QStringLiteral("Pdf/Anteprima Stampa by Zelmor.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(desk->paths.contains(pdf)) << qPrintable(desk->paths.join(QLatin1Char('|')));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString testo = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* atteso : {"DICHIARA", "DECLINA", "COPIA PER IL COMMITTENTE", "Bianchi Impianti", "Rossi Mario",
                               "COPIA PER L'IMPRESA INSTALLATRICE"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso;
    EXPECT_EQ(testo.count(QChar(0x0C)), 5);
}

TEST_F(CertificatiTest, SulFoglioA4ProtocolloInUnaRigaETestoNeiMargini)
{
    // A4 is 595.3 points wide; the printer keeps 4 mm (11.3 pt) and the declaration a right margin
    // of 10/114 inch (6.3 pt): no word may pass 577.7 pt.
    const double kLimiteDestro = 595.3 - 11.3 - 6.3;
    for (const char* nr : {"7", "12", "4567"}) {
        SCOPED_TRACE(nr);
        DlgCertif d;
        d.InitDialog();
        d.show();
        auto* numero = qobject_cast<QLineEdit*>(d.GetDlgItem(DlgCertif::IDC_NUMERO));
        numero->selectAll();
        QTest::keyClicks(numero, QString::fromLatin1(nr));
        QTest::mouseClick(d.GetDlgItem(DlgCertif::IDC_DICHIAR4), Qt::LeftButton);
        Scegli(d, DlgCertif::IDC_COPIA, QStringLiteral("Copia"));
        d.OnBnClickedAnteprima();
        const QString pdf = prog() + QStringLiteral("Pdf/Anteprima Stampa by Zelmor.pdf");

        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString testo = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("Prot\\. N\u00B0 +%1\\n").arg(QLatin1String(nr)))))
            << qPrintable(testo.left(400));
        EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("disposizioni di\\s+legge\\."))))
            << qPrintable(testo.mid(testo.indexOf(QStringLiteral("controllato")), 400));

        // Every word's right edge, from the word boxes.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString box = QString::fromUtf8(p.readAllStandardOutput());
        const QRegularExpression parola(QStringLiteral("xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
        int parole = 0;
        for (auto it = parola.globalMatch(box); it.hasNext();) {
            const auto m = it.next();
            ++parole;
            EXPECT_LE(m.captured(1).toDouble(), kLimiteDestro) << qPrintable(m.captured(2));
        }
        EXPECT_GT(parole, 300);
        // Screenshot runs keep the page to look at (ZELMOR_SHOTS=folder).
        const QString dir = qEnvironmentVariable("ZELMOR_SHOTS");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            QFile::remove(dir + QStringLiteral("/dichiarazione_%1.pdf").arg(QLatin1String(nr)));
            QFile::copy(pdf, dir + QStringLiteral("/dichiarazione_%1.pdf").arg(QLatin1String(nr)));
        }
    }
}
