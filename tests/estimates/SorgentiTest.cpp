// Lines from a site, from the progress statement picker and from a converted estimate, and the
// source links that keep the next fill from billing them again.
#include "sales_invoices/FatturaFixture.h"

#include "estimates/DlgPreventivo.h"
#include "sites/DlgSAL.h"

#include <QAbstractButton>

namespace {

class Sorgenti : public FatturaTest
{
protected:
    void SetUp() override
    {
        FatturaTest::SetUp();
        idCl = cliente(QStringLiteral("Rossi"));
        sito = cantiere(QStringLiteral("Villa"), idCl);
        ser = servizio(QStringLiteral("S1"), QStringLiteral("Posa"));
        art = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
    }
    // A new invoice opened from the site's progress statement.
    void ApriDaSAL(DlgFatturaVen& d)
    {
        d.m_bDaSAL = 1;
        d.m_strIDCantiere = sito;
        d.m_strCantiere = QStringLiteral("Villa");
        d.m_strIDCliente = idCl;
        d.m_strCliente = QStringLiteral("Rossi");
        Apri(d);
    }
    QString idCl, sito, ser, art;
};

TEST_F(Sorgenti, RiempimentoDalCantiereSottraeIlGiaFatturato)
{
    const QString a = rigaSAL(sito, ser, 10, 40); // 4 done, 3 billed: 1
    const QString b = rigaSAL(sito, ser, 10, 30); // 3 done, 3 billed: nothing
    rigaSAL(sito, ser, 10, 0);                    // not started
    fatturato("IDSALEL", a, 3);
    fatturato("IDSALEL", b, 3);
    const QString prev = preventivo(idCl, sito);
    const QString e1 = rigaPreventivo(prev, sito, 1, art, 5); // 5 billed
    const QString e2 = rigaPreventivo(prev, sito, 1, art, 5); // 6 billed by hand edits
    const QString e3 = rigaPreventivo(prev, sito, 1, art, 3, QStringLiteral("Terzo"));
    rigaPreventivo(prev, QStringLiteral("0"), 1, art, 9); // an unconfirmed estimate's line
    fatturato("IDPREVEL", e1, 5);
    fatturato("IDPREVEL", e2, 6);
    fatturato("IDPREVEL", e3, 0.333);

    DlgFatturaVen d;
    ApriDaSAL(d);
    ASSERT_EQ(Linee(d), 2);
    // Progress rows first, then the estimate's article lines.
    EXPECT_EQ(T(d, 0, COL_QTA), QStringLiteral("1,0")); // 1,000 as the grid shows it
    EXPECT_EQ(T(d, 0, COL_TIPO), QStringLiteral("2"));
    EXPECT_EQ(T(d, 0, DlgFatturaVen::COL_IDSALEL), a);
    EXPECT_EQ(T(d, 0, COL_IMPORTO), QStringLiteral("50,00"));
    EXPECT_EQ(T(d, 0, COL_TOTALE), QStringLiteral("55,00"));
    EXPECT_EQ(T(d, 1, COL_NOME), QStringLiteral("Terzo"));
    EXPECT_EQ(T(d, 1, COL_QTA), QStringLiteral("2,667"));
    EXPECT_EQ(T(d, 1, COL_TIPO), QStringLiteral("1"));
    EXPECT_EQ(T(d, 1, COL_CODICE), QStringLiteral("A1"));
    EXPECT_EQ(T(d, 1, DlgFatturaVen::COL_IDPREVEL), e3);
    EXPECT_EQ(Colori(d, 0), std::make_pair(GetColorByIndex(27), GetColorByIndex(23)));
    EXPECT_EQ(Colori(d, 1), std::make_pair(GetColorByIndex(26), GetColorByIndex(23)));
    EXPECT_FALSE(d.Modificato());

    // Saved with their links, the lines are billed: the next fill of the site finds nothing.
    ASSERT_EQ(d.SalvaDocumento(), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT IDSALEL FROM FATTUREVEL WHERE ID=") + T(d, 0, COL_ID)), a);
    EXPECT_EQ(text(QStringLiteral("SELECT QUANTITA FROM FATTUREVEL WHERE ID=") + T(d, 1, COL_ID)),
              QStringLiteral("2.667"));
    DlgFatturaVen d2;
    ApriDaSAL(d2);
    EXPECT_EQ(Linee(d2), 0);
}

TEST_F(Sorgenti, RigheDelCantiereNellOrdineInCuiSonoStateFatte)
{
    // The dearer row was made first: it comes first, whatever the site's index walks.
    const QString primo = rigaSAL(sito, ser, 1, 100, 80);
    const QString secondo = rigaSAL(sito, ser, 1, 100, 50);
    const QString prev = preventivo(idCl, sito);
    const QString e1 = rigaPreventivo(prev, sito, 1, art, 1, QStringLiteral("Primo"), 90);
    const QString e2 = rigaPreventivo(prev, sito, 1, art, 1, QStringLiteral("Secondo"), 10);
    DlgFatturaVen d;
    ApriDaSAL(d);
    ASSERT_EQ(Linee(d), 4);
    EXPECT_EQ(T(d, 0, DlgFatturaVen::COL_IDSALEL), primo);
    EXPECT_EQ(T(d, 1, DlgFatturaVen::COL_IDSALEL), secondo);
    EXPECT_EQ(T(d, 2, DlgFatturaVen::COL_IDPREVEL), e1);
    EXPECT_EQ(T(d, 3, DlgFatturaVen::COL_IDPREVEL), e2);
}

TEST_F(Sorgenti, BottoneSALSenzaCantiereAnnullatoEConCoppieLibere)
{
    DlgFatturaVen d;
    Apri(d);
    d.OnBnClickedSal();
    ASSERT_EQ(desk->boxTexts(),
              QStringList{QStringLiteral("Selezionare prima un cantiere nella lista accanto a sinistra.")});
    EXPECT_EQ(desk->modals.size(), 0u);

    const QString s = rigaSAL(sito, ser, 10, 40);
    const QString prev = preventivo(idCl, sito);
    const QString e = rigaPreventivo(prev, sito, 1, art, 5, QStringLiteral("Scatola"));
    d.m_strIDCantiere = sito;
    // Cancelled: nothing changes.
    desk->onModal<DlgSAL>([](DlgSAL&) { return IDCANCEL; }, true);
    d.OnBnClickedSal();
    EXPECT_EQ(Linee(d), 0);
    EXPECT_FALSE(d.Modificato());

    desk->onModal<DlgSAL>(
        [&](DlgSAL& sal) {
            EXPECT_EQ(sal.m_nSeleziona, 1);
            EXPECT_EQ(sal.m_strIDCantiere, sito);
            sal.m_aSelezione.assign(120, {-1, -1});
            sal.m_aSelezione[0] = {s.toInt(), 2};
            sal.m_aSelezione[1] = {-1, -1};         // a row without identity
            sal.m_aSelezione[110] = {e.toInt(), 1}; // past the first 100 pairs
            sal.m_nSelezionati = 111;
            return IDOK;
        },
        true);
    d.OnBnClickedSal();
    ASSERT_EQ(Linee(d), 2);
    // What is done of the row (10 at 40 %), linked to its source, above the blank entry row.
    EXPECT_EQ(StrToDouble(T(d, 0, COL_QTA)), 4);
    EXPECT_EQ(T(d, 0, DlgFatturaVen::COL_IDSALEL), s);
    EXPECT_EQ(T(d, 1, COL_NOME), QStringLiteral("Scatola"));
    EXPECT_EQ(T(d, 1, DlgFatturaVen::COL_IDPREVEL), e);
    EXPECT_TRUE(T(d, 2, COL_NOME).isEmpty());
    EXPECT_EQ(Colori(d, 0).first, GetColorByIndex(27));
    EXPECT_EQ(Colori(d, 1).first, GetColorByIndex(26));
    EXPECT_TRUE(d.Modificato());

    // Billed through the picker, the rows are not billed again by the next site fill.
    ScegliCliente(d, QStringLiteral("Rossi"));
    ASSERT_EQ(d.SalvaDocumento(), 0);
    DlgFatturaVen d2;
    d2.m_bDaSAL = 1;
    d2.m_strIDCantiere = sito;
    d2.m_strIDCliente = idCl;
    Apri(d2);
    EXPECT_EQ(Linee(d2), 0);
}

TEST_F(Sorgenti, ConversioneDaPreventivo)
{
    const QString prev = preventivo(idCl, QStringLiteral("0"));
    const QString ea = rigaPreventivo(prev, QStringLiteral("0"), 1, art, 2, QString());
    const QString es = rigaPreventivo(prev, QStringLiteral("0"), 2, ser, 3, QString(), 100, 10);
    exec(QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART, QGIACE) VALUES (1, %1, 7)").arg(art));
    // The progress row that a confirmed estimate wrote for its service line.
    const QString salRiga = rigaSAL(sito, ser, 3, 100, 100, es);

    DlgFatturaVen d;
    d.m_strIDPreventivo = prev;
    d.m_strIDCliente = idCl;
    d.m_strCliente = QStringLiteral("Rossi");
    d.m_strTitolo = QStringLiteral(" conversione da preventivo -> P1");
    Apri(d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("FatturaVendita -  conversione da preventivo -> P1"));
    ASSERT_EQ(Linee(d), 2);
    // Empty names take the article's or the service's; the lines are new (" "), linked to their sources.
    EXPECT_EQ(T(d, 0, COL_NOME), QStringLiteral("Cavo"));
    EXPECT_EQ(T(d, 1, COL_NOME), QStringLiteral("Posa"));
    EXPECT_EQ(T(d, 0, COL_ID), QStringLiteral(" "));
    EXPECT_EQ(T(d, 0, DlgFatturaVen::COL_IDPREVEL), ea);
    EXPECT_EQ(T(d, 1, DlgFatturaVen::COL_IDSALEL), salRiga);
    EXPECT_EQ(StrToDouble(T(d, 0, COL_DISPO)), 7); // the stock of site 1 without a site
    EXPECT_EQ(d.m_strIDCantiere, QStringLiteral("0"));
    EXPECT_EQ(T(d, 1, COL_CODICE), QStringLiteral("S1"));

    ASSERT_EQ(d.SalvaDocumento(), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) AS N FROM FATTUREVEL WHERE IDFATTV=") + d.m_strIDCarica),
              QStringLiteral("2"));
    // The converted lines count as billed for the site's next fill.
    exec(QStringLiteral("UPDATE PREVENTIVIEL SET IDCANT=%1 WHERE ID=%2").arg(sito, ea));
    DlgFatturaVen d2;
    d2.m_bDaSAL = 1;
    d2.m_strIDCantiere = sito;
    d2.m_strIDCliente = idCl;
    Apri(d2);
    EXPECT_EQ(Linee(d2), 0);
}

TEST_F(Sorgenti, FatturaDalPreventivoDaCapoAFondo)
{
    DlgPreventivo p;
    Apri(p);
    ScegliCliente(p, QStringLiteral("Rossi"));
    Riga(p, 0, QStringLiteral("A1"));
    Cella(p, 0, COL_QTA, QStringLiteral("4"));
    ASSERT_EQ(p.SalvaDocumento(), 0);
    const QString rigaPrev = text(QStringLiteral("SELECT ID FROM PREVENTIVIEL WHERE IDPREV=") + p.m_strID);
    desk->onModal<DlgFatturaVen>([](DlgFatturaVen& f) {
        f.OnCommand(IDOK, BN_CLICKED);
        return IDCANCEL;
    });
    p.OnCommand(DlgPreventivo::IDC_FATTURA, BN_CLICKED);
    const QString idFatt = ultimo("FATTUREV");
    ASSERT_FALSE(idFatt.isEmpty());
    EXPECT_EQ(desk->boxTexts().filter(QStringLiteral("inserita corretamente")).size(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT IDPREVEL FROM FATTUREVEL WHERE IDFATTV=") + idFatt), rigaPrev);
    EXPECT_EQ(text(QStringLiteral("SELECT QUANTITA FROM FATTUREVEL WHERE IDFATTV=") + idFatt),
              QStringLiteral("4"));
    // Confirmed on the site later, the estimate has nothing left to bill.
    exec(QStringLiteral("UPDATE PREVENTIVIEL SET IDCANT=%1 WHERE ID=%2").arg(sito, rigaPrev));
    DlgFatturaVen d;
    ApriDaSAL(d);
    EXPECT_EQ(Linee(d), 0);
}

TEST_F(Sorgenti, ServizioConvertitoPrimaDellaConfermaNonSiFatturaDueVolte)
{
    // An estimate of the site with 3 hours of a service, saved unconfirmed and converted.
    DlgPreventivo p;
    Apri(p);
    ScegliCliente(p, QStringLiteral("Rossi"));
    Scegli(p, IDC_DOC_CANTIERE, Voce(p, IDC_DOC_CANTIERE, QStringLiteral("Villa")));
    Scegli(p, IDC_DOC_TIPO, 1); // services
    Riga(p, 0, QStringLiteral("S1"));
    Cella(p, 0, COL_QTA, QStringLiteral("3"));
    ASSERT_EQ(p.SalvaDocumento(), 0);
    ASSERT_EQ(text(QStringLiteral("SELECT Count(*) AS N FROM SAL")), QStringLiteral("0"));
    desk->onModal<DlgFatturaVen>([](DlgFatturaVen& f) {
        f.OnCommand(IDOK, BN_CLICKED);
        return IDOK;
    });
    p.OnCommand(DlgPreventivo::IDC_FATTURA, BN_CLICKED);
    ASSERT_EQ(text(QStringLiteral("SELECT QUANTITA FROM FATTUREVEL WHERE TIPO=2")), QStringLiteral("3"));

    // Confirmed afterwards: the service's progress row appears, done in full.
    p.GetDlgItemAs<QAbstractButton>(DlgPreventivo::IDC_CONFERMATO)->click();
    ASSERT_EQ(p.SalvaDocumento(), 0);
    ASSERT_EQ(text(QStringLiteral("SELECT Count(*) AS N FROM SAL WHERE IDCANTIERE=") + sito), QStringLiteral("1"));
    exec(QStringLiteral("UPDATE SAL SET SAL=100"));

    // The site's next invoice offers nothing: the hours were billed by the conversion.
    DlgFatturaVen d;
    ApriDaSAL(d);
    EXPECT_EQ(Linee(d), 0);
    // Reopened and saved again, the converted invoice keeps its link to the estimate line.
    DlgFatturaVen f;
    f.m_strID = f.m_strIDCarica = ultimo("FATTUREV");
    Apri(f);
    f.OnCommand(IDOK, BN_CLICKED);
    DlgFatturaVen d2;
    ApriDaSAL(d2);
    EXPECT_EQ(Linee(d2), 0);
}

} // namespace
