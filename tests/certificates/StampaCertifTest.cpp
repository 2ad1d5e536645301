// The printed declaration on the recording device: copies and their labels, page heads and
// numbers, the reserved foot, the crossed boxes; the preview as a real PDF.
#include "CertificatiFixture.h"

#include "QS_Func/QS_Stampa.h"
#include "certificates/DlgCertif.h"
#include "support/Inoltro.h"
#include "support/PdfLetto.h"
#include "support/StampaLunga.h"
#include "support/TempoDiCalcolo.h"
#include "support/TestoLungo.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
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

namespace {

QString Esegui(const QString& programma, const QStringList& argomenti)
{
    QProcess p;
    p.start(programma, argomenti);
    if (!p.waitForFinished(30000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A printed line of a page: its words left to right (text, left and right edge, points).
struct RigaPdf
{
    struct Parola
    {
        QString testo;
        double x0, x1;
    };
    double y = 0;
    QList<Parola> parole;
    double xMax() const { return parole.isEmpty() ? 0 : parole.last().x1; }
    double primaLarghezza() const { return parole.isEmpty() ? 0 : parole.first().x1 - parole.first().x0; }
    QString testo() const
    {
        QStringList t;
        for (const Parola& p : parole)
            t << p.testo;
        return t.join(QLatin1Char(' '));
    }
};

// The lines of each page of the PDF, top to bottom, from pdftotext's word boxes.
QList<QList<RigaPdf>> RighePdf(const QString& pdf)
{
    const QString box = Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QList<QList<RigaPdf>> pagine;
    const QRegularExpression parola(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    for (auto it = parola.globalMatch(box); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            pagine.append(QList<RigaPdf>());
            continue;
        }
        // The engine's credit line runs up the left edge, outside the body.
        if (pagine.isEmpty() || m.captured(1).toDouble() < 25) continue;
        const double y = m.captured(2).toDouble();
        QList<RigaPdf>& righe = pagine.last();
        auto r = std::find_if(righe.begin(), righe.end(), [&](const RigaPdf& l) { return std::abs(l.y - y) < 1.0; });
        if (r == righe.end()) {
            righe.append(RigaPdf{y, {}});
            r = righe.end() - 1;
        }
        QString t = m.captured(4);
        t.replace(QStringLiteral("&apos;"), QStringLiteral("'")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        r->parole.append({t, m.captured(1).toDouble(), m.captured(3).toDouble()});
    }
    for (QList<RigaPdf>& righe : pagine) {
        std::sort(righe.begin(), righe.end(), [](const RigaPdf& a, const RigaPdf& b) { return a.y < b.y; });
        for (RigaPdf& r : righe)
            std::sort(r.parole.begin(), r.parole.end(),
                      [](const RigaPdf::Parola& a, const RigaPdf::Parola& b) { return a.x0 < b.x0; });
    }
    return pagine;
}

// The lines of a paragraph, from the one that starts with `inizio` to the one that ends with `fine`.
QList<RigaPdf> Paragrafo(const QList<RigaPdf>& righe, const QString& inizio, const QString& fine)
{
    QList<RigaPdf> out;
    for (const RigaPdf& r : righe) {
        if (out.isEmpty() && !r.testo().startsWith(inizio)) continue;
        out << r;
        if (r.testo().endsWith(fine)) break;
    }
    return out;
}

} // namespace

TEST_F(CertificatiTest, DichiarazioneUsualeSuUnFoglioPerCopiaConRigheAPienaLarghezza)
{
    exec(QStringLiteral("UPDATE INTESTA SET NOMET = 'Mario Bianchi', NOME = 'Bianchi Impianti Elettrici S.n.c.', "
                        "SETTORE = 'impianti elettrici civili e industriali', ADDRESS = 'Via Emilia per Cesena', "
                        "NUMERO = '112', CITTA = 'Forlì', PROV = 'FC', TELUFF = '0543/123456', PIVA = '01234567890', "
                        "ALBOCAM = 'Forlì', ALBOPRO = 'Forlì' WHERE ID = 1"));
    const QString committente =
        QStringLiteral("Condominio Residenza Parco dei Tigli, amministratore Geom. Marco Rossi Bertolini");
    exec(QStringLiteral("INSERT INTO CLIENTI (NOME, ADDRESS, CITTA, PROV) VALUES ('%1', 'Viale dell''Appennino 43', "
                        "'Forlì', 'FC')")
             .arg(committente));
    const QString pdf = prog() + QStringLiteral("Pdf/Anteprima Stampa by Zelmor.pdf");
    // A new declaration, filled as the office fills it, previewed before and after its save.
    QString idSalvato;
    for (int giro = 0; giro < 2; ++giro) {
        SCOPED_TRACE(giro);
        DlgCertif d;
        if (giro == 1) d.m_strID = d.m_strIDCarica = idSalvato;
        d.InitDialog();
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        if (giro == 0) {
            Scegli(d, DlgCertif::IDC_COMMITTENTE, committente);
            auto* descr = d.GetDlgItem(DlgCertif::IDC_DESCRIMP);
            QTest::mouseClick(descr, Qt::LeftButton, {}, descr->rect().center());
            QTest::keyClicks(descr, QStringLiteral("Rifacimento dell'impianto elettrico dell'appartamento al piano "
                                                   "terra con nuovo quadro generale e differenziali"));
            QTest::keyClick(descr, Qt::Key_Return);
            QTest::keyClicks(descr, QStringLiteral("linee prese, punti luce e impianto di terra"));
            for (int id : {int(DlgCertif::IDC_TIPOI1) + 1, int(DlgCertif::IDC_TIPOU1) + 1, int(DlgCertif::IDC_DICHIAR1) + 1,
                           int(DlgCertif::IDC_DICHIAR1) + 2, int(DlgCertif::IDC_DICHIAR4), int(DlgCertif::IDC_ALLEG1) + 1,
                           int(DlgCertif::IDC_ALLEG1) + 2})
                QTest::mouseClick(d.GetDlgItem(id), Qt::LeftButton);
            auto* norma = d.GetDlgItem(DlgCertif::IDC_DICHIAR);
            QTest::mouseClick(norma, Qt::LeftButton, {}, norma->rect().center());
            QTest::keyClicks(norma, QStringLiteral("CEI 64-8"));
            auto* potenza = d.GetDlgItem(DlgCertif::IDC_POTENZAMAX);
            QTest::mouseClick(potenza, Qt::LeftButton, {}, potenza->rect().center());
            QTest::keyClicks(potenza, QStringLiteral("6 kW"));
            auto* avvert = d.GetDlgItem(DlgCertif::IDC_AVVERT);
            QTest::mouseClick(avvert, Qt::LeftButton, {}, avvert->rect().center());
            QTest::keyClicks(avvert, QStringLiteral("Far verificare l'impianto ogni due anni da una ditta abilitata."));
        }
        EXPECT_EQ(d.GetDlgItemText(DlgCertif::IDC_COMMITTENTE), committente);
        d.OnBnClickedAnteprima();
        ASSERT_TRUE(QFile::exists(pdf));
        // Screenshot runs keep the pages to look at (ZELMOR_SHOTS=folder).
        if (const QString dir = qEnvironmentVariable("ZELMOR_SHOTS"); !dir.isEmpty()) {
            QDir().mkpath(dir);
            QFile::remove(dir + QStringLiteral("/dichiarazione_usuale_%1.pdf").arg(giro));
            QFile::copy(pdf, dir + QStringLiteral("/dichiarazione_usuale_%1.pdf").arg(giro));
        }

        // All copies: five sheets, one per copy, each with its receipt signature.
        EXPECT_TRUE(Esegui(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+5\\n"))));
        const QString testo = Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        const QStringList pagine = testo.split(QChar(0x0C), Qt::SkipEmptyParts);
        ASSERT_GE(pagine.size(), 5);
        for (int p = 0; p < 5; ++p) {
            SCOPED_TRACE(p);
            EXPECT_TRUE(pagine[p].contains(QStringLiteral("(firma per ricevuta)")));
            EXPECT_TRUE(pagine[p].contains(QStringLiteral("DICHIARA")));
            EXPECT_TRUE(pagine[p].contains(DlgCertif::EtichettaCopia(p)));
        }
        // The number as it is stored, before and after the save: 1, never 001.
        EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("Prot\\. N\u00B0 +1\\n")))) << qPrintable(testo.left(300));
        EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("n\\. 1\\n"))));
        EXPECT_FALSE(testo.contains(QStringLiteral("001")));

        // Paragraphs filled to the width: the first word of a line never fitted at the end of the
        // line above it (the right edge at 577,7 points, a blank of room).
        const QList<RigaPdf> righe = RighePdf(pdf).value(0);
        const QList<QList<RigaPdf>> paragrafi = {
            Paragrafo(righe, QStringLiteral("Il sottoscritto Mario"), QStringLiteral("01234567890")),
            Paragrafo(righe, QStringLiteral("Commissionato da:"), QStringLiteral("(FC)")),
            Paragrafo(righe, QStringLiteral("sotto la propria"), QStringLiteral("particolare:")),
            Paragrafo(righe, QStringLiteral("Il sottoscritto Condominio"), QStringLiteral("indicati."))};
        for (const QList<RigaPdf>& par : paragrafi) {
            ASSERT_GE(par.size(), 2);
            for (qsizetype i = 0; i + 1 < par.size(); ++i)
                EXPECT_GT(par[i].xMax() + 3 + par[i + 1].primaLarghezza(), 577.7 - 6)
                    << qPrintable(par[i].testo()) << " | " << qPrintable(par[i + 1].parole.first().testo);
        }
        for (const RigaPdf& r : righe)
            for (const char* sola : {"Forlì", "dall'art. 6,", "corredata"})
                EXPECT_NE(r.testo(), QString::fromUtf8(sola));

        if (giro == 0) {
            QTest::mouseClick(d.GetDlgItem(IDOK), Qt::LeftButton);
            ASSERT_EQ(d.GetResult(), IDOK);
            idSalvato = d.m_strID;
            EXPECT_EQ(text(QStringLiteral("SELECT NR FROM CERTIF WHERE ID = %1").arg(idSalvato)), QStringLiteral("1"));
        } else {
            d.EndDialog(IDCANCEL);
        }
    }
}

TEST_F(CertificatiTest, CopiaSuDueFogliNonLasciaSolaLaFirmaDiRicevuta)
{
    // Warnings of 25 lines: the signatures, the warnings and the receipt move on together;
    // of 90 lines: more than a sheet, so the receipt takes the warnings' last lines with it.
    for (const int nRighe : {25, 90}) {
        SCOPED_TRACE(nRighe);
        QStringList righe;
        for (int i = 1; i <= nRighe; ++i)
            righe << QStringLiteral("avvertenza numero %1 per il committente").arg(i);
        DlgCertif d;
        d.InitDialog();
        d.m_strNomeCom = QStringLiteral("Rossi Mario");
        d.m_strAvvert = righe.join(QLatin1Char('\n'));
        d.m_strCopia = QStringLiteral("Copia");
        d.UpdateData(FALSE);
        d.OnBnClickedAnteprima();
        const QString pdf = prog() + QStringLiteral("Pdf/Anteprima Stampa by Zelmor.pdf");
        const QString testo = Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        const QStringList pagine = testo.split(QChar(0x0C), Qt::SkipEmptyParts);
        ASSERT_GE(pagine.size(), 2);
        const QString ultima = pagine.last();
        EXPECT_TRUE(ultima.contains(QStringLiteral("(firma per ricevuta)")));
        EXPECT_TRUE(ultima.contains(QStringLiteral("avvertenza numero %1 per").arg(nRighe)));
        EXPECT_TRUE(ultima.contains(QStringLiteral("avvertenza numero %1 per").arg(nRighe - 1)));
        if (nRighe == 25) {
            EXPECT_TRUE(ultima.contains(QStringLiteral("Il dichiarante")));
            EXPECT_TRUE(ultima.contains(QStringLiteral("avvertenza numero 1 per")));
        }
    }
}

// A declaration whose check-box items run over several lines (a 404-character standard, a long
// designer and a long "altro:") prints every word of them, nothing over another text, on the
// one sheet of the copy and the next.
TEST_F(CertificatiTest, VociLungheStampateIntere)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    const QString progettista = QStringLiteral(
        "Studio Tecnico Associato Ing. Giovanni Dall'Olio e Arch. Francesca Montanari Bertoldi, iscritti all'Ordine "
        "degli Ingegneri e degli Architetti della Provincia di Vicenza");
    const QString altro = QStringLiteral(
        "sostituzione del generatore di calore con caldaia a condensazione e adeguamento della canna fumaria "
        "collettiva ramificata del condominio");
    DlgCertif d;
    d.InitDialog();
    d.show();
    const auto scrivi = [&](int id, const QString& testo) {
        QWidget* w = d.GetDlgItem(id);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QTest::keyClicks(w, testo);
    };
    QTest::mouseClick(d.GetDlgItem(DlgCertif::IDC_DICHIAR1), Qt::LeftButton);
    scrivi(DlgCertif::IDC_DICHIAR1TXT, progettista);
    QTest::mouseClick(d.GetDlgItem(int(DlgCertif::IDC_DICHIAR1) + 1), Qt::LeftButton);
    scrivi(DlgCertif::IDC_DICHIAR, pdfletto::lunghi::kNorma);
    scrivi(DlgCertif::IDC_TIPOI5TXT, altro);
    Scegli(d, DlgCertif::IDC_COPIA, QStringLiteral("Copia"));
    d.OnBnClickedAnteprima();
    const QString pdf = prog() + QStringLiteral("Pdf/Anteprima Stampa by Zelmor.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(pdfletto::Difetti(pdf, {QStringLiteral("rispettato il progetto redatto ai sensi dell'Art. 5 da: ") + progettista,
                                      QStringLiteral("seguito la norma tecnica applicabile all'impiego: ") +
                                          pdfletto::lunghi::kNorma,
                                      QStringLiteral("altro: ") + altro}),
              QStringList());
    EXPECT_EQ(pdfletto::Pagine(pdf), 1);
}

// Every text of a stored declaration 30,000 characters long, as another program may leave them
// (the commissioner, the place and the owner, the description, "altro", the power, the designer,
// the standard, the optional attachments, the warnings) and the firm's data (technician, sector,
// address, number, town, province, telephone, VAT number, both registers), the firm's name a
// million: one copy is written in seconds with at most one box, every paragraph goes on whole
// over the pages it needs, every page keeps its head and foot, nothing lies over another text.
TEST_F(CertificatiTest, TestiDiOgniLunghezzaInPochiSecondi)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    // Each column's text, made of its name, without the last blank the form does not keep; the
    // firm's name a million characters.
    QMap<QString, QString> v;
    const auto Memorizza = [&](const QString& tabella, const QStringList& colonne, const QString& id) {
        QStringList assegna;
        for (const QString& c : colonne) {
            if (!v.contains(c)) v[c] = Lungo(c.toLower()).trimmed();
            assegna << QStringLiteral("[%1]='%2'").arg(c, v[c]);
        }
        exec(QStringLiteral("UPDATE %1 SET %2 WHERE ID=%3")
                 .arg(tabella, assegna.join(QStringLiteral(", ")), id));
    };
    v[QStringLiteral("NOME")] = Lungo(QStringLiteral("ditta"), 1000000).trimmed();
    Memorizza(QStringLiteral("INTESTA"),
              QString::fromLatin1("NOMET NOME SETTORE ADDRESS NUMERO CITTA PROV TELUFF PIVA ALBOCAM ALBOPRO")
                  .split(QLatin1Char(' ')),
              QStringLiteral("1"));
    const QString id = certif(QStringLiteral("1"), QString(), QDate(2026, 3, 5));
    Memorizza(QStringLiteral("CERTIF"),
              QString::fromLatin1(
                  "NOMECOM INVIA INCOM INPROV INSC INPIANO ININTER DESCRIMP NOMEPROP PROPIND DICHIAR "
                  "ALLEGF AVVERT TIPOI5TXT POTENZAMAX DICHIAR1TXT")
                  .split(QLatin1Char(' ')),
              id);
    const auto c = [&](const char* colonna) { return v.value(QString::fromLatin1(colonna)); };

    DlgCertif d;
    d.m_strID = d.m_strIDCarica = id;
    d.InitDialog();
    d.show();
    Scegli(d, DlgCertif::IDC_COPIA, QStringLiteral("Copia"));
    const QString pdf = prog() + QStringLiteral("Pdf/Anteprima Stampa by Zelmor.pdf");
    const QList<pdfletto::Parola> parole = StampaLunga(
        *desk, pdf, [&] { d.OnBnClickedAnteprima(); }, QStringLiteral("Dichiarazione lunghissima"));
    ASSERT_FALSE(parole.isEmpty());
    // The paragraphs of the model with the stored texts in their places.
    const QStringList paragrafi{
        QStringLiteral(
            "Il sottoscritto %1, titolare o legale rappresentante dell'impresa (ragione sociale) '%2' "
            "operante nel settore %3 con sede in %4 n. %5 nel comune di %6 (%7) - tel. %8, P. iva nr. %9")
            .arg(c("NOMET"), c("NOME"), c("SETTORE"), c("ADDRESS"), c("NUMERO"), c("CITTA"), c("PROV"),
                 c("TELUFF"), c("PIVA")),
        QStringLiteral(
            "Iscritta nel Registro delle Imprese (D.P.R 7/12/1995, n. 581) della Camera C.I.A.A. di ") +
            c("ALBOCAM"),
        QStringLiteral("Iscritta all'albo Provinciale delle Imprese Artigiane (L. 8/8/1985, n. 443) di ") +
            c("ALBOPRO"),
        QStringLiteral("Esecutrice dell'impianto (descrizione schematica): ") + c("DESCRIMP"),
        QStringLiteral("altro: ") + c("TIPOI5TXT"),
        QStringLiteral("Per gli impianti elettrici specificare la potenza massima impegnabile: %1___")
            .arg(c("POTENZAMAX")),
        QStringLiteral(
            "Commissionato da: %1, installato nei locali siti nel comune di %2 (%3), in %4, scala %5, "
            "piano %6, interno %7, di proprietà di %8 - %9")
            .arg(c("NOMECOM"), c("INCOM"), c("INPROV"), c("INVIA"), c("INSC"), c("INPIANO"), c("ININTER"),
                 c("NOMEPROP"), c("PROPIND")),
        QStringLiteral("rispettato il progetto redatto ai sensi dell'Art. 5 da: ") + c("DICHIAR1TXT"),
        QStringLiteral("seguito la norma tecnica applicabile all'impiego: ") + c("DICHIAR"),
        QStringLiteral("Allegati facoltativi: ") + c("ALLEGF"),
        c("AVVERT"),
        QStringLiteral("Il sottoscritto %1 committente dei lavori dichiara di aver ricevuto la copia della "
                       "presente corredata degli allegati indicati.")
            .arg(c("NOMECOM"))};
    for (const QString& p : paragrafi)
        EXPECT_EQ(pdfletto::InBreve(pdfletto::ParoleMancanti(parole, p)), "") << qPrintable(p.left(60));
    // Each page with the protocol at its head and the copy's label at its foot.
    const int pagine = pdfletto::Pagine(pdf);
    EXPECT_GE(pagine, 2);
    QMap<int, QStringList> perPagina;
    for (const pdfletto::Parola& p : parole)
        perPagina[p.pagina] << p.testo;
    for (int n = 1; n <= pagine; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(perPagina[n].contains(QStringLiteral("Prot.")));
        EXPECT_TRUE(perPagina[n].contains(QStringLiteral("Copia")));
    }
}
