// The printed credit note on the recording device: VAT rows by rate, the extra discount in the
// first totals row, "(continua...)" on every page but the last, every line printed; the e-mail
// with its real PDF.
#include "CreditiFixture.h"

#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Stampa.h"
#include "app/NumberText.h"
#include "credit_payments/DlgNotaAccredito.h"
#include "support/CelleStampate.h"
#include "support/Inoltro.h"
#include "support/PdfLetto.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using N = DlgNotaAccredito;

namespace {

struct Stampa
{
    RecordingDevice rec;
    DlgNotaAccredito d;
    Stampa() { d.InitDialog(); }
    // A hand-entered line naming an invoice line (the print uses what the grid shows).
    void Riga(const QString& nome, const QString& q, const QString& prezzo, const QString& iva)
    {
        QS_ListCtrl* l = d.Griglia();
        const int r = l->GetItemCount() - 1; // before the blank entry row
        l->InsertItem(r, QStringLiteral(" "));
        l->SetItemText(r, N::ColIdElFatt, QString::number(r + 1));
        l->SetItemText(r, N::ColNome, nome);
        l->SetItemText(r, N::ColQta, q);
        l->SetItemText(r, N::ColPrezzo, prezzo);
        l->SetItemText(r, N::ColImporto, QString::number(StrToDouble(q) * StrToDouble(prezzo), 'f', 2));
        l->SetItemText(r, N::ColIva, iva);
    }
    void Esegui()
    {
        d.CalcolaTotali();
        d.Motore().SetPrintDevice(std::make_unique<Inoltro>(rec));
        d.OnBnClickedStampa();
    }
    QStringList Testi(int p = 0) const
    {
        QStringList t;
        for (const auto& op : rec.texts())
            if (p == 0 || op.page == p) t << op.text;
        return t;
    }
};

} // namespace

TEST_F(CreditiTest, StampaRigheIvaPerAliquota)
{
    {
        Stampa s;
        s.Riga(QStringLiteral("Tubo"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("22"));
        s.Esegui();
        const QStringList t = s.Testi();
        EXPECT_EQ(t.filter(QStringLiteral("Imposta")), QStringList{QStringLiteral("Imposta 22%")});
        EXPECT_TRUE(t.contains(QStringLiteral("22,00 €"))) << qPrintable(t.join(QLatin1Char('|')));
    }
    Stampa s;
    s.Riga(QStringLiteral("Tubo"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("22"));
    s.Riga(QStringLiteral("Posa"), QStringLiteral("1"), QStringLiteral("50"), QStringLiteral("10"));
    s.Esegui();
    const QStringList t = s.Testi().filter(QStringLiteral("Imposta"));
    ASSERT_EQ(t.size(), 3) << qPrintable(t.join(QLatin1Char('|')));
    EXPECT_EQ(t[0].trimmed(), QStringLiteral("Imposta"));
    EXPECT_TRUE(t[1].startsWith(QStringLiteral("Imposta al 22% di 100.00€ = 22.00€"))) << qPrintable(t[1]);
    EXPECT_TRUE(t[2].startsWith(QStringLiteral("Imposta al 10% di 50.00€ = 5.00€"))) << qPrintable(t[2]);
}

TEST_F(CreditiTest, StampaScontoUlteriore)
{
    Stampa s;
    s.Riga(QStringLiteral("Tubo"), QStringLiteral("1"), QStringLiteral("145"), QStringLiteral("22"));
    s.d.m_strScontoU = QStringLiteral("10");
    s.d.m_strIvaSup = QStringLiteral("22");
    s.d.UpdateData(FALSE);
    s.Esegui();
    EXPECT_EQ(s.d.m_strImponibile, QStringLiteral("135,00"));
    const QStringList t = s.Testi();
    EXPECT_TRUE(t.contains(QStringLiteral("Imponibile 145,00 € - 10,00 €(Sconto Ulteriore) :")))
        << qPrintable(t.join(QLatin1Char('|')));
    EXPECT_TRUE(t.contains(QStringLiteral(" 135,00 €")));
}

TEST_F(CreditiTest, StampaOgniRigaEContinua)
{
    Stampa s;
    for (int i = 1; i <= 60; ++i)
        s.Riga(QStringLiteral("Riga %1").arg(i), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("22"));
    s.Esegui();
    const int nPagine = s.rec.pages;
    ASSERT_GE(nPagine, 2);
    for (int i = 1; i <= 60; ++i)
        EXPECT_TRUE(s.Testi().contains(QStringLiteral("Riga %1").arg(i))) << i;
    for (int p = 1; p <= nPagine; ++p) {
        SCOPED_TRACE(p);
        const bool bContinua = s.Testi(p).filter(QStringLiteral("(continua...)")).size() == 1;
        EXPECT_EQ(bContinua, p < nPagine);
        EXPECT_EQ(s.Testi(p).filter(QStringLiteral("Intestatario:")).size(), p == 1 ? 1 : 0);
        EXPECT_EQ(s.Testi(p).filter(QStringLiteral("Totale:")).size(), 1);
    }
}

TEST_F(CreditiTest, MailConIlPdf)
{
    const QString fatt = fattura(300);
    exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, TIPO, NOME, MISURA, QUANTITA, PREZZO, SCONTO, IVA) VALUES "
                        "(%1, 2, 'Posa piastrelle', 'mq', 2, 50, 0, 10)")
             .arg(fatt));
    exec(QStringLiteral("INSERT INTO NOTEACCR (COD, DATA, IDFATT) VALUES ('0003', #2025/01/07#, %1)").arg(fatt));
    const QString id = text(QStringLiteral("SELECT ID FROM NOTEACCR"));
    exec(QStringLiteral("INSERT INTO NOTEACCREL (IDELFATT, QUANTITA, IDNOTAACC) VALUES (%1, 2, %2)")
             .arg(text(QStringLiteral("SELECT ID FROM FATTUREVEL")), id));
    DlgNotaAccredito d;
    d.m_strID = d.m_strIDCarica = id;
    d.InitDialog();
    d.OnBnClickedEmail();
    const QString pdf = prog() + QStringLiteral("Pdf/NotaAccredito_0003__07_01_2025.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString testo = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* atteso : {"Nota Accredito N°: 0003", "Rossi Mario", "Posa piastrelle", "Fattura 7 del 05/01/25",
                               "110,00 €"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << qPrintable(testo);
    ASSERT_EQ(desk->mails.size(), 1u);
    EXPECT_EQ(desk->mails[0].to, QStringLiteral("rossi@example.it"));
    EXPECT_TRUE(desk->mails[0].subject.startsWith(QStringLiteral("NotaAccredito ")));
    EXPECT_EQ(desk->mails[0].attachment, pdf);
    EXPECT_TRUE(desk->mails[0].body.contains(QStringLiteral("In allegato troverà la nostra Nota Accredito.")));

    // A PDF that cannot be written sends no mail (and no older file of the same name).
    ASSERT_TRUE(QDir(prog() + QStringLiteral("Pdf")).removeRecursively());
    QFile blocco(prog() + QStringLiteral("Pdf"));
    ASSERT_TRUE(blocco.open(QIODevice::WriteOnly));
    blocco.close();
    d.OnBnClickedEmail();
    EXPECT_EQ(desk->mails.size(), 1u);
    QFile::remove(prog() + QStringLiteral("Pdf"));
}

// A note crediting labour under its invoice's withholding gives back its total less the
// withholding on that labour, and its print says so under the totals as the invoice's does.
// Its notes of three paragraphs and an article code of 35 characters print whole, no word over
// another.
TEST_F(CreditiTest, StampaRitenutaENettoDaRestituire)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    // Labour 80,00 and an article of 6,50, both at 10 %: 86,50 + 8,65 = 95,15. Withholding 4 % of
    // the labour: 3,20; given back 95,15 - 3,20 = 91,95.
    const QString fatt = fattura(95.15);
    exec(QStringLiteral("UPDATE FATTUREV SET RITACC = 4 WHERE ID = ") + fatt);
    exec(QStringLiteral("INSERT INTO ARTICOLI (COD, NOME) VALUES ('%1', 'Cavo in matassa')").arg(pdfletto::lunghi::kCodice));
    const QString art = text(QStringLiteral("SELECT ID FROM ARTICOLI"));
    exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, TIPO, NOME, MISURA, QUANTITA, PREZZO, SCONTO, IVA) VALUES "
                        "(%1, 2, 'Posa canaline', 'ore', 2, 40, 0, 10)")
             .arg(fatt));
    exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, TIPO, IDARTSER, NOME, MISURA, QUANTITA, PREZZO, SCONTO, IVA) "
                        "VALUES (%1, 1, %2, 'Cavo in matassa', 'm', 1, 6.5, 0, 10)")
             .arg(fatt, art));
    exec(QStringLiteral("INSERT INTO NOTEACCR (COD, DATA, IDFATT, NOTE) VALUES ('0004', #2025/01/07#, %1, '%2')")
             .arg(fatt, QString(pdfletto::lunghi::kNote).replace(QLatin1Char('\''), QStringLiteral("''"))));
    const QString id = text(QStringLiteral("SELECT ID FROM NOTEACCR"));
    exec(QStringLiteral("INSERT INTO NOTEACCREL (IDELFATT, QUANTITA, IDNOTAACC) SELECT ID, QUANTITA, %1 FROM FATTUREVEL "
                        "WHERE IDFATTV = %2")
             .arg(id, fatt));
    DlgNotaAccredito d;
    d.m_strID = d.m_strIDCarica = id;
    d.InitDialog();
    d.OnBnClickedEmail();
    const QString pdf = prog() + QStringLiteral("Pdf/NotaAccredito_0004__07_01_2025.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    const QString testo = pdfletto::Testo(pdf);
    for (const char* riga : {"Totale:\\s+95,15 €", "Al netto R.A. 4% sulla manodopera:\\s+3,20€", "Netto a pagare:\\s+91,95€"})
        EXPECT_TRUE(testo.contains(QRegularExpression(QString::fromUtf8(riga)))) << riga << "\n" << qPrintable(testo);
    EXPECT_EQ(pdfletto::Difetti(pdf, {pdfletto::lunghi::kNote, pdfletto::lunghi::kCodice, QStringLiteral("Posa canaline")}),
              QStringList());
    EXPECT_EQ(pdfletto::Pagine(pdf), 1);
}

// A ladder of figures of growing width in every figure column of the credit note and its foot,
// and codes with and without separators: every cell the engine drew, walked by its column's
// kind, holds a figure on one line and a code broken only after a separator; each figure is
// drawn whole as one text.
TEST_F(CreditiTest, OgniCifraInteraSuUnaRigaOgniCodiceSpezzatoDopoUnSeparatore)
{
    const QStringList scala{QStringLiteral("12,75"), QStringLiteral("1.850,00"), QStringLiteral("99.999,99"),
                            QStringLiteral("1.546.020,22")};
    const QStringList codici{QStringLiteral("TERM-RAD600-H600-8EL"), QStringLiteral("TERM-CALD-COND35KW-MET/GPL-CLA-2026"),
                             QStringLiteral("RACCORDO.OTTONE.FF.1/2X3/4"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123")};
    Stampa s;
    for (int i = 0; i < scala.size(); ++i) {
        s.Riga(QStringLiteral("Radiatore"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("22"));
        QS_ListCtrl* l = s.d.Griglia();
        const int r = l->GetItemCount() - 2;
        l->SetItemText(r, N::ColCodice, codici.at(i));
        for (int col : {int(N::ColQta), int(N::ColPrezzo), int(N::ColSconto), int(N::ColImporto)})
            l->SetItemText(r, col, scala.at(i));
    }
    QList<QS_Stampa::DrawnCell> celle;
    s.d.Motore().m_pDrawnCells = &celle;
    s.Esegui();
    s.d.Motore().m_pDrawnCells = nullptr;
    EXPECT_EQ(celle::Difetti(celle), QStringList());
    EXPECT_GE(celle::Quante(celle, QS_Stampa::ColumnKind::Figure), 4 * int(scala.size()) + 2);
    EXPECT_GE(celle::Quante(celle, QS_Stampa::ColumnKind::Code), int(codici.size()));
    const QStringList testi = s.Testi();
    for (const QS_Stampa::DrawnCell& c : celle)
        if (c.kind == QS_Stampa::ColumnKind::Figure && !c.text.trimmed().isEmpty()) {
            EXPECT_TRUE(testi.contains(c.text)) << qPrintable(c.text);
        }
    for (const QString& c : scala)
        EXPECT_GE(testi.count(c), 3) << qPrintable(c); // quantity, price and amount as typed
}
