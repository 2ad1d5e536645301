// A line's cost is its quantity times its unit cost, rounded once at the cent, and every figure
// that shows it reads that one figure: the sales invoice's "Utile", the progress statement's
// cost and profit boxes, the site's stock in the statement and in the stock window.
#include "FatturaFixture.h"

#include "QS_Func/QS_Label.h"
#include "app/MainApp.h"
#include "sites/DlgMagazzino.h"
#include "sites/DlgSAL.h"
#include "support/TastieraItaliana.h"

#include <QTest>

namespace {

class CostoRiga : public FatturaTest
{
protected:
    void SetUp() override
    {
        FatturaTest::SetUp();
        idCl = cliente(QStringLiteral("Rossi"));
        sito = cantiere(QStringLiteral("Villa Rosa"), idCl);
        // Invoice 0003's goods: valves at 6,35 less 5 % (6,0325), fittings at 6,52; and the
        // fitter's hours at 29,50 of cost.
        valvola = articolo(QStringLiteral("VALV34"), QStringLiteral("Valvola a sfera 3/4"), 15, 0);
        raccordo = articolo(QStringLiteral("RACC-T"), QStringLiteral("Raccordo a T"), 13, 0);
        exec({QStringLiteral("UPDATE ARTICOLI SET PREZZOACQ = 6.35, SCOACQ = 5 WHERE ID = ") + valvola,
              QStringLiteral("UPDATE ARTICOLI SET PREZZOACQ = 6.52, SCOACQ = 0 WHERE ID = ") + raccordo});
        posa = servizio(QStringLiteral("POSA"), QStringLiteral("Posa impianto idraulico"), 43.75, 0);
        exec(QStringLiteral("UPDATE SERVIZI SET COSTO = 29.5 WHERE ID = ") + posa);
    }

    // The statement and the stock window of the site, opened as its archive opens them.
    void ApriSAL(DlgSAL& s)
    {
        s.m_strIDCantiere = sito;
        s.m_strDataInizio = QStringLiteral("10/01/26");
        s.InitDialog();
        s.show();
        ASSERT_TRUE(s.FireTimer(1));
    }
    void ApriMagazzino(DlgMagazzino& m)
    {
        m.m_strIDCantiere = sito;
        m.m_strCantiere = QStringLiteral("Villa Rosa");
        m.InitDialog();
        m.show();
        ASSERT_TRUE(m.FireTimer(1));
    }

    QString idCl, sito, valvola, raccordo, posa;
};

QString Testo(CDialog& d, int id)
{
    return d.GetDlgItemText(id);
}

// What the profit label shows once clicked.
QString UtileMostrato(CDialog& d, int id)
{
    auto* l = d.GetDlgItemAs<QS_Label>(id);
    if (!l) return QStringLiteral("(nessuna etichetta)");
    QTest::mouseClick(l, Qt::LeftButton);
    QApplication::processEvents();
    return l->text();
}

} // namespace

// Invoice 0003: 20 valves, 4 fittings and 40 hours of fitting, 2.102,00 before VAT. Its profit by
// hand: 2.102,00 − (20 × 6,0325 = 120,65 + 4 × 6,52 = 26,08 + 40 × 29,50 = 1.180,00) = 775,27
// (the valves taken at 6,03 gave 120,60 and 775,32). The same once stored and opened again.
TEST_F(CostoRiga, UtileDellaFatturaDigitataERiaperta)
{
    DlgFatturaVen d;
    Apri(d);
    ScegliCliente(d, QStringLiteral("Rossi"));
    QS_ListCtrl* g = d.Griglia();
    DigitaInCella(g, 0, COL_CODICE, QStringLiteral("VALV34"));
    Digita(d, 0, COL_QTA, QStringLiteral("20"));
    DigitaInCella(g, 1, COL_CODICE, QStringLiteral("RACC-T"));
    Digita(d, 1, COL_QTA, QStringLiteral("4"));
    Scegli(d, IDC_DOC_TIPO, Voce(d, IDC_DOC_TIPO, QStringLiteral("Servizi")));
    DigitaInCella(g, 2, COL_CODICE, QStringLiteral("POSA"));
    Digita(d, 2, COL_QTA, QStringLiteral("40"));
    ASSERT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    ASSERT_EQ(Testo(d, IDC_DOC_IMPONIBILE), QStringLiteral("2.102,00"));
    EXPECT_EQ(UtileMostrato(d, IDC_DOC_UTILE), QStringLiteral("775,27"));
    EXPECT_EQ(d.m_strCostoMateriale, QStringLiteral("146,73"));
    EXPECT_EQ(d.m_strCostoManodopera, QStringLiteral("1.180,00"));

    d.OnBnClickedOk();
    ASSERT_EQ(d.GetResult(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    const QString id = ultimo("FATTUREV");
    DlgFatturaVen r;
    r.m_strID = r.m_strIDCarica = id;
    Apri(r);
    ASSERT_EQ(Testo(r, IDC_DOC_IMPONIBILE), QStringLiteral("2.102,00"));
    EXPECT_EQ(UtileMostrato(r, IDC_DOC_UTILE), QStringLiteral("775,27"));
}

// The same goods on the site Villa Rosa, estimated and brought there: every box of its statement
// that counts them reads 20 × 6,0325 + 4 × 6,52 = 146,73, and its profit at the end of the works
// 2.102,00 − (1.180,00 + 146,73) = 775,27 with or without the stock's costs; the stock window's
// values are the same figures.
TEST_F(CostoRiga, OgniCasellaDelCantiereLeggeLaStessaCifra)
{
    const QString prev = preventivo(idCl, sito);
    rigaPreventivo(prev, sito, 1, valvola, 20, QStringLiteral("Valvola a sfera 3/4"), 15);
    rigaPreventivo(prev, sito, 1, raccordo, 4, QStringLiteral("Raccordo a T"), 13);
    const QString sal = rigaSAL(sito, posa, 40, 100, 43.75);
    exec(QStringLiteral("UPDATE SAL SET COSTO = 29.5 WHERE ID = ") + sal);
    {
        SCOPED_TRACE("estimated, not yet bought");
        DlgSAL s;
        ApriSAL(s);
        EXPECT_EQ(Testo(s, DlgSAL::IDC_TOTALE), QStringLiteral("2.102,00"));
        EXPECT_EQ(Testo(s, DlgSAL::IDC_COSTO_MO), QStringLiteral("1.180,00"));
        EXPECT_EQ(Testo(s, DlgSAL::IDC_COSTO_MAT), QStringLiteral("146,73"));
        EXPECT_EQ(Testo(s, DlgSAL::IDC_MAT_NA), QStringLiteral("146,73"));
        EXPECT_EQ(s.GetDlgItemAs<QS_Label>(DlgSAL::IDC_UTILE_FINE)->text(), QStringLiteral("775,27"));
        EXPECT_EQ(s.GetDlgItemAs<QS_Label>(DlgSAL::IDC_UTILE_OGGI)->text(), QStringLiteral("775,27"));
    }

    // A purchase note brings them: its lines' amounts as the note reckons them.
    exec(QStringLiteral("INSERT INTO DDTACQ (COD, DATA) VALUES ('A-7', #2026/01/12#)"));
    const QString ddt = ultimo("DDTACQ");
    for (const auto& [art, riga] : {std::pair{valvola, "20, 6.35, 5, 120.65"}, std::pair{raccordo, "4, 6.52, 0, 26.08"}}) {
        exec(QStringLiteral("INSERT INTO DDTACQEL (IDDDT, IDART, IDCANTIERE, QUANTITA, PREZZO, SCONTO, IMPORTO) "
                            "VALUES (%1, %2, %3, %4)")
                 .arg(ddt, art, sito, QLatin1String(riga)));
        ASSERT_EQ(theApp.DBUpdateMagazzinoQCarico(sito, art), 0);
    }
    {
        SCOPED_TRACE("brought to the site");
        DlgSAL s;
        ApriSAL(s);
        EXPECT_EQ(Testo(s, DlgSAL::IDC_COSTO_MAT), QStringLiteral("146,73"));
        EXPECT_EQ(Testo(s, DlgSAL::IDC_MAGAZZINO), QStringLiteral("146,73"));
        EXPECT_EQ(Testo(s, DlgSAL::IDC_COSTO_GIACENZA), QStringLiteral("146,73"));
        EXPECT_EQ(Testo(s, DlgSAL::IDC_MAT_NA), QStringLiteral("0,00"));
        auto* fine = s.GetDlgItemAs<QS_Label>(DlgSAL::IDC_UTILE_FINE);
        EXPECT_EQ(fine->text(), QStringLiteral("775,27"));
        QTest::mouseClick(s.GetDlgItem(DlgSAL::IDC_UTILE_MAG), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(s.IsDlgButtonChecked(DlgSAL::IDC_UTILE_MAG));
        EXPECT_EQ(fine->text(), QStringLiteral("775,27"));
    }
    {
        SCOPED_TRACE("the stock window");
        DlgMagazzino m;
        ApriMagazzino(m);
        QStringList valori;
        for (int r = 0; r < m.Lista()->GetItemCount(); ++r)
            valori << m.Lista()->GetItemText(r, DlgMagazzino::ColValore);
        valori.sort();
        EXPECT_EQ(valori, (QStringList{QStringLiteral("120,65"), QStringLiteral("26,08")}));
        EXPECT_EQ(Testo(m, DlgMagazzino::IDC_VALORE_OGGI), QStringLiteral("146,73"));
        EXPECT_EQ(Testo(m, DlgMagazzino::IDC_COSTO_OGGI), QStringLiteral("146,73"));
        EXPECT_EQ(Testo(m, DlgMagazzino::IDC_COSTO_DOC), QStringLiteral("146,73"));
    }
}

// Stock whose rows fall between two cents: 3 gaskets at 0,125 are worth 0,375, shown 0,38, twice
// 0,76 where the rows are added as shown; the statement's stock boxes and what is still to buy
// (6 estimated, 3 there: 3 × 0,125 each) read the same 0,76, never the 0,75 of the rows unrounded.
TEST_F(CostoRiga, GiacenzaTraDueCentesimiContataRigaPerRiga)
{
    QStringList guarnizioni;
    const QString prev = preventivo(idCl, sito);
    for (const char* cod : {"GUA-12", "GUA-34"}) {
        guarnizioni << articolo(QLatin1String(cod), QStringLiteral("Guarnizione"), 1, 0);
        exec({QStringLiteral("UPDATE ARTICOLI SET PREZZOACQ = 0.125, SCOACQ = 0 WHERE ID = ") + guarnizioni.last(),
              QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QCARICO, QSCARICO, QGIACE) VALUES "
                             "(%1, %2, 3, 0, 0, 3)")
                  .arg(sito, guarnizioni.last())});
        rigaPreventivo(prev, sito, 1, guarnizioni.last(), 6, QStringLiteral("Guarnizione"), 1);
    }
    DlgMagazzino m;
    ApriMagazzino(m);
    ASSERT_EQ(m.Lista()->GetItemCount(), 2);
    EXPECT_EQ(m.Lista()->GetItemText(0, DlgMagazzino::ColValore), QStringLiteral("0,38"));
    EXPECT_EQ(Testo(m, DlgMagazzino::IDC_VALORE_OGGI), QStringLiteral("0,76"));
    EXPECT_EQ(Testo(m, DlgMagazzino::IDC_COSTO_DOC), QStringLiteral("0,76"));

    DlgSAL s;
    ApriSAL(s);
    EXPECT_EQ(Testo(s, DlgSAL::IDC_COSTO_GIACENZA), QStringLiteral("0,76"));
    EXPECT_EQ(Testo(s, DlgSAL::IDC_MAGAZZINO), QStringLiteral("0,76"));
    EXPECT_EQ(Testo(s, DlgSAL::IDC_MAT_NA), QStringLiteral("0,76"));
    // Each estimate line of 6 at 0,125: 0,75, twice.
    EXPECT_EQ(Testo(s, DlgSAL::IDC_COSTO_MAT), QStringLiteral("1,50"));
}
