// The service editor driven headless: a new service's defaults and code, the duplicate code,
// the trimmed name, the change flag of the price, category prefixes on name and code, copies.
#include "CatalogoFixture.h"

#include "catalogue/DlgServizio.h"

#include <QAbstractButton>
#include <QComboBox>

namespace {

struct Editor
{
    DlgServizio dlg;
    explicit Editor(const QString& id = QString(), const QString& modello = QString())
    {
        dlg.m_strTitolo = QStringLiteral("Nuovo");
        dlg.m_strID = id;
        dlg.m_strCodice = modello;
        dlg.InitDialog();
    }
};

void Scegli(CDialog& d, int id, const QString& voce)
{
    auto* c = d.GetDlgItemAs<QComboBox>(id);
    const int i = c->findText(voce);
    ASSERT_GE(i, 0) << qPrintable(voce);
    c->setCurrentIndex(i);
    emit c->activated(i);
}

} // namespace

TEST_F(CatalogoTest, NuovoServizioValoriIniziali)
{
    Editor e;
    EXPECT_EQ(Testo(e.dlg, 1068), QStringLiteral("001"));
    EXPECT_EQ(Testo(e.dlg, 1023), QStringLiteral("0,00")); // written as every other price
    EXPECT_EQ(Testo(e.dlg, 1024), QStringLiteral("0,00")); // the discount at the cent, as typed or reopened
    EXPECT_EQ(Testo(e.dlg, 1034), QStringLiteral("22")); // the first rate of the firm's VAT table
    EXPECT_EQ(e.dlg.m_strMisura, QStringLiteral("PZ"));
    EXPECT_EQ(Testo(e.dlg, 1063), QStringLiteral("PZ"));
    EXPECT_EQ(e.dlg.m_bVisibile, 1);
    EXPECT_EQ(Testo(e.dlg, 1017), QStringLiteral("0"));
    EXPECT_EQ(Testo(e.dlg, 1106), QStringLiteral("  File (0)"));
    EXPECT_FALSE(e.dlg.Modificato());
    EXPECT_EQ(e.dlg.windowTitle(), QStringLiteral("Servizio - Nuovo"));
    // Leading blanks go at the save; no supplier is IDFOR 0.
    Scrivi(e.dlg, 1070, QStringLiteral("  Posa cavi"));
    e.dlg.OnBnClickedOk();
    ASSERT_EQ(e.dlg.GetResult(), IDOK);
    EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM SERVIZI WHERE ID = %1").arg(e.dlg.m_strID)),
              QStringLiteral("Posa cavi"));
    EXPECT_EQ(text(QStringLiteral("SELECT IDFOR FROM SERVIZI WHERE ID = %1").arg(e.dlg.m_strID)), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT IVA FROM SERVIZI WHERE ID = %1").arg(e.dlg.m_strID)), QStringLiteral("22"));
}

TEST_F(CatalogoTest, CodiceServizioDoppioRifiutato)
{
    servizio(QStringLiteral("002"), QStringLiteral("Scavo"));
    Editor e;
    EXPECT_EQ(Testo(e.dlg, 1068), QStringLiteral("002"));
    Scrivi(e.dlg, 1070, QStringLiteral("Altro scavo"));
    e.dlg.OnBnClickedOk();
    EXPECT_FALSE(e.dlg.IsEnded());
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("ATTENZIONE doppione!!!\nCodice Servizio gia presente:\n\n")});
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM SERVIZI")), QStringLiteral("1"));
    // An empty price is refused with its box; nothing saved.
    Scrivi(e.dlg, 1068, QStringLiteral("003"));
    Scrivi(e.dlg, 1023, QString());
    e.dlg.OnBnClickedOk();
    EXPECT_FALSE(e.dlg.IsEnded());
    EXPECT_TRUE(desk->boxTexts().last().startsWith(QStringLiteral("Inserire il prezzo servizio")));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM SERVIZI")), QStringLiteral("1"));
}

TEST_F(CatalogoTest, EscDopoCambioPrezzoChiede)
{
    const QString id = servizio(QStringLiteral("001"), QStringLiteral("Posa"));
    int domande = 0;
    RispondiChiusura(*desk, domande, 7);
    for (int campo : {1023, 1024, 1029}) {
        SCOPED_TRACE(campo);
        Editor e(id);
        Premi(e.dlg, 1070, WM_KEYDOWN, VK_ESCAPE);
        EXPECT_EQ(e.dlg.GetResult(), IDCANCEL); // unchanged: closes at once
        Editor m(id);
        Digita(m.dlg, campo, QStringLiteral("75"));
        domande = 0;
        Premi(m.dlg, campo, WM_KEYDOWN, VK_ESCAPE);
        EXPECT_EQ(domande, 1);
        EXPECT_EQ(m.dlg.GetResult(), IDCANCEL);
    }
}

TEST_F(CatalogoTest, PrefissiCategoriaServizioENomeECodice)
{
    exec(QStringLiteral("INSERT INTO CATSERVIZI (NOME, ABREV) VALUES ('Elettrico', 'EL')"));
    exec(QStringLiteral("INSERT INTO CATSERVIZI (NOME, ABREV) VALUES ('Televisione', 'TV')"));
    struct Caso
    {
        std::vector<const char*> scelte;
        const char* nome;
        const char* codice;
    };
    const Caso casi[] = {
        {{"Elettrico"}, "EL Posa cavi", "EL005"},
        {{"Elettrico", "Elettrico"}, "EL Posa cavi", "EL005"},
        {{"Elettrico", "Televisione"}, "TV EL Posa cavi", "TVEL005"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Editor e;
        Scrivi(e.dlg, 1070, QStringLiteral("Posa cavi"));
        Scrivi(e.dlg, 1068, QStringLiteral("005"));
        for (const char* s : c.scelte)
            Scegli(e.dlg, 1061, QString::fromUtf8(s));
        EXPECT_EQ(Testo(e.dlg, 1070), QString::fromUtf8(c.nome));
        EXPECT_EQ(Testo(e.dlg, 1068), QString::fromUtf8(c.codice));
        e.dlg.EndDialog(IDCANCEL);
    }
    // A category in use by a service is refused.
    servizio(QStringLiteral("009"), QStringLiteral("Noleggio"), 0, 2);
    Editor e;
    Scegli(e.dlg, 1061, QStringLiteral("Noli"));
    QStringList testi;
    RispondiMessaggi(*desk, testi, IDOK);
    e.dlg.GetDlgItemAs<QAbstractButton>(1073)->click();
    ASSERT_EQ(testi.size(), 1);
    EXPECT_TRUE(testi[0].contains(QStringLiteral("1 servizio")));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM CATSERVIZI WHERE ID = 2")), QStringLiteral("1"));
    e.dlg.EndDialog(IDCANCEL);
}

TEST_F(CatalogoTest, CopiaDiServizio)
{
    const QString forn = fornitore(QStringLiteral("POSATORI SRL"));
    const QString modello = servizio(QStringLiteral("007"), QStringLiteral("Posa"), forn.toInt(), 1, 45.5);
    exec(QStringLiteral("UPDATE _BARCODEGEN SET CODICE = '500'"));
    Editor e(QString(), modello);
    // The copy takes the number drawn for it (the counter's 500 plus the step of 3), never the
    // template's 2000000000002: a barcode names one service.
    EXPECT_EQ(e.dlg.m_strBarcode, QStringLiteral("503"));
    EXPECT_EQ(text(QStringLiteral("SELECT CODICE FROM _BARCODEGEN")), QStringLiteral("503"));
    EXPECT_EQ(Testo(e.dlg, 1068), QStringLiteral("002")); // the newest identity plus one
    EXPECT_EQ(e.dlg.m_strFornitore, QStringLiteral("POSATORI SRL"));
    EXPECT_EQ(e.dlg.m_strCategoria, QStringLiteral("Manodopera"));
    e.dlg.OnBnClickedOk();
    ASSERT_EQ(e.dlg.GetResult(), IDOK);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM SERVIZI WHERE NOME = 'Posa'")), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("SELECT COD FROM SERVIZI WHERE ID = %1").arg(modello)), QStringLiteral("007"));
    EXPECT_EQ(text(QStringLiteral("SELECT IDFOR FROM SERVIZI WHERE ID = %1").arg(e.dlg.m_strID)), forn);
    EXPECT_EQ(text(QStringLiteral("SELECT BARCODE FROM SERVIZI WHERE ID = %1").arg(e.dlg.m_strID)),
              QStringLiteral("503"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM SERVIZI WHERE BARCODE = '2000000000002'")), QStringLiteral("1"));
}

TEST_F(CatalogoTest, CategoriaNonRipeteIlPrefissoGiaDigitato)
{
    // "Manodopera" is MO: a code or a name that already starts with it stays as typed.
    const struct
    {
        const char* codice;
        const char* nome;
        const char* codiceSalvato;
        const char* nomeSalvato;
    } casi[] = {
        {"MO-IDR", "Idraulica", "MO-IDR", "MO Idraulica"},
        {"MO-ELE", "MO Elettricista", "MO-ELE", "MO Elettricista"},
        {"GAS", "MO Gasista", "MOGAS", "MO Gasista"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.codice + std::string(" ") + c.nome);
        Editor e;
        ASSERT_TRUE(Mostra(e.dlg));
        Digita(e.dlg, DlgServizio::IDC_CODICE, QString::fromUtf8(c.codice));
        Digita(e.dlg, DlgServizio::IDC_NOME, QString::fromUtf8(c.nome));
        // From the name Tab reaches the category list, where the office types its first letters
        // and Tab.
        ASSERT_EQ(e.dlg.GetFocus(), e.dlg.GetDlgItem(DlgServizio::IDC_CATEGORIA));
        QTest::keyClicks(e.dlg.GetDlgItem(DlgServizio::IDC_CATEGORIA), QStringLiteral("Man"));
        QTest::keyClick(e.dlg.GetDlgItem(DlgServizio::IDC_CATEGORIA), Qt::Key_Tab);
        EXPECT_EQ(Testo(e.dlg, DlgServizio::IDC_CATEGORIA), QStringLiteral("Manodopera"));
        EXPECT_EQ(Testo(e.dlg, DlgServizio::IDC_CODICE), QString::fromUtf8(c.codiceSalvato));
        EXPECT_EQ(Testo(e.dlg, DlgServizio::IDC_NOME), QString::fromUtf8(c.nomeSalvato));
        QTest::mouseClick(e.dlg.GetDlgItem(IDOK), Qt::LeftButton);
        ASSERT_EQ(e.dlg.GetResult(), IDOK);
        EXPECT_EQ(text(QStringLiteral("SELECT COD FROM SERVIZI WHERE ID = %1").arg(e.dlg.m_strID)),
                  QString::fromUtf8(c.codiceSalvato));
        EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM SERVIZI WHERE ID = %1").arg(e.dlg.m_strID)),
                  QString::fromUtf8(c.nomeSalvato));
        EXPECT_EQ(text(QStringLiteral("SELECT IDCAT FROM SERVIZI WHERE ID = %1").arg(e.dlg.m_strID)),
                  QStringLiteral("1"));
    }
}

// A barcode typed by hand on a new service or on a copy that another service already has is
// refused as the article editor refuses it: the document editors find a service by its barcode.
TEST_F(CatalogoTest, BarcodeDiUnAltroServizioRifiutato)
{
    const QString posa = servizio(QStringLiteral("001"), QStringLiteral("Posa")); // barcode 2000000000002
    for (const QString& modello : {QString(), posa}) {
        SCOPED_TRACE(modello.isEmpty() ? "nuovo" : "copia");
        desk->boxes.clear();
        Editor e(QString(), modello);
        ASSERT_TRUE(Mostra(e.dlg));
        Digita(e.dlg, DlgServizio::IDC_NOME, QStringLiteral("Scavo"));
        Digita(e.dlg, DlgServizio::IDC_BARCODE, QStringLiteral("2000000000002"));
        QTest::mouseClick(e.dlg.GetDlgItem(IDOK), Qt::LeftButton);
        EXPECT_FALSE(e.dlg.IsEnded());
        EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Il barcode 2000000000002 è già usato dal servizio:\n\n "
                                                               "001 Posa\n\nInserire un altro barcode.")});
        EXPECT_EQ(e.dlg.GetFocus(), e.dlg.GetDlgItem(DlgServizio::IDC_BARCODE));
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM SERVIZI")), QStringLiteral("1"));
    }
    // Two services that already share a barcode are still saved as they are.
    const QString doppio = servizio(QStringLiteral("002"), QStringLiteral("Posa bis"));
    Editor e(doppio);
    e.dlg.OnBnClickedOk();
    EXPECT_EQ(e.dlg.GetResult(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
}

TEST_F(CatalogoTest, ScontoDelServizioInUnaSolaForma)
{
    // Typed 25, left: "25,00", the form the money boxes use; reopened the same.
    Editor e;
    ASSERT_TRUE(Mostra(e.dlg));
    Digita(e.dlg, DlgServizio::IDC_NOME, QStringLiteral("Posa"));
    Digita(e.dlg, DlgServizio::IDC_SCONTO, QStringLiteral("25"));
    EXPECT_EQ(Testo(e.dlg, DlgServizio::IDC_SCONTO), QStringLiteral("25,00"));
    QTest::mouseClick(e.dlg.GetDlgItem(IDOK), Qt::LeftButton);
    ASSERT_EQ(e.dlg.GetResult(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    Editor r(e.dlg.m_strID);
    EXPECT_EQ(Testo(r.dlg, DlgServizio::IDC_SCONTO), QStringLiteral("25,00"));
}
