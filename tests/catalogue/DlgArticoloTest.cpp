// The article editor driven headless: prices and mark-ups, the supplier code with its link and
// duplicate checks, the supplier remembered for the next article, categories (prefix, rename,
// refusal of one in use, next free identity), the barcode drawn at opening, keys and help.
#include "CatalogoFixture.h"

#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_Label.h"
#include "app/MainApp.h"
#include "catalogue/DlgArticolo.h"
#include "clients_suppliers/DlgFornitore.h"
#include "forms/DlgCategoria.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// An article editor opened as the archive opens it.
struct Editor
{
    DlgArticolo dlg;
    explicit Editor(const QString& id = QString(), const QString& idCarica = QString())
    {
        dlg.m_strTitolo = id.isEmpty() ? QStringLiteral("Nuovo") : QStringLiteral("Modifica -> x");
        dlg.m_strID = id;
        dlg.m_strIDCarica = idCarica.isEmpty() ? id : idCarica;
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

TEST_F(CatalogoTest, PrezziDaAcquistoScontoERicarichi)
{
    Editor e;
    // Purchase 10, discount 10, mark-up 1 of 20: net 9, PREZZO1 11 (no decimals typed).
    Scrivi(e.dlg, 1023, QStringLiteral("10"));
    Scrivi(e.dlg, 1024, QStringLiteral("10"));
    Scrivi(e.dlg, 1026, QStringLiteral("20"));
    EXPECT_EQ(Testo(e.dlg, 1025), QStringLiteral("11"));
    EXPECT_EQ(Testo(e.dlg, 1029), QStringLiteral("9"));
    // Typed with two decimals the prices show two.
    Scrivi(e.dlg, 1023, QStringLiteral("10,00"));
    EXPECT_EQ(Testo(e.dlg, 1025), QStringLiteral("10,80"));
    EXPECT_EQ(Testo(e.dlg, 1029), QStringLiteral("9,00"));
    // A price typed gives its mark-up back.
    Scrivi(e.dlg, 1025, QStringLiteral("12"));
    EXPECT_EQ(Testo(e.dlg, 1026), QStringLiteral("33,33"));
    // No net cost: the mark-up stays as it was.
    Scrivi(e.dlg, 1024, QStringLiteral("100"));
    Scrivi(e.dlg, 1027, QStringLiteral("15"));
    EXPECT_EQ(Testo(e.dlg, 1028), QStringLiteral("25,00"));
    Scrivi(e.dlg, 1023, QStringLiteral("0"));
    Scrivi(e.dlg, 1024, QStringLiteral("0"));
    Scrivi(e.dlg, 1031, QStringLiteral("7"));
    EXPECT_EQ(Testo(e.dlg, 1033), QStringLiteral("50,00"));
    EXPECT_TRUE(desk->boxes.empty());
    EXPECT_TRUE(e.dlg.Modificato());
}

TEST_F(CatalogoTest, CodiceFornitoreLinkEDoppioni)
{
    const QString idFor = fornitore(QStringLiteral("ELETTROFORNITURE"), QStringLiteral("https://www.ef.it/art/"));
    const QString altro = articolo(QStringLiteral("X1"), QStringLiteral("Cavo"));
    exec(QStringLiteral("UPDATE ARTICOLI SET CODICEF = 'F-77' WHERE ID = %1").arg(altro));
    // Another article without a supplier code.
    articolo(QStringLiteral("X2"), QStringLiteral("Tubo"));

    {
        Editor e;
        Scegli(e.dlg, 1062, QStringLiteral("ELETTROFORNITURE"));
        EXPECT_EQ(e.dlg.m_strIdFor, idFor);
        Scrivi(e.dlg, 1056, QStringLiteral("F-77"));
        EXPECT_EQ(Testo(e.dlg, 1068), QStringLiteral("F-77"));
        EXPECT_EQ(Testo(e.dlg, 1082), QStringLiteral("https://www.ef.it/art/F-77"));
        EXPECT_EQ(e.dlg.GetDlgItemAs<QS_Label>(1081)->GetLinkTarget(), QStringLiteral("https://www.ef.it/art/F-77"));
        // Leaving the field: the duplicate box.
        e.dlg.OnCommand(1056, EN_KILLFOCUS);
        ASSERT_EQ(desk->boxes.size(), 1u);
        EXPECT_TRUE(desk->boxes[0].text.startsWith(QStringLiteral("ATTENZIONE doppione!!!\nArticolo gia presente")));
        // OK on a new article asks; No keeps it open with nothing saved.
        Scrivi(e.dlg, 1070, QStringLiteral("Cavo nuovo"));
        desk->answerBox(QStringLiteral("Sei sicuro di volerlo inserire"), IDNO, true);
        e.dlg.OnBnClickedOk();
        EXPECT_FALSE(e.dlg.IsEnded());
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ARTICOLI")), QStringLiteral("2"));
        // Yes saves, and the supplier is remembered for the next new article.
        desk->answerBox(QStringLiteral("Sei sicuro di volerlo inserire"), IDYES, true);
        e.dlg.OnBnClickedOk();
        EXPECT_EQ(e.dlg.GetResult(), IDOK);
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ARTICOLI WHERE CODICEF = 'F-77'")), QStringLiteral("2"));
    }
    {
        desk->boxes.clear();
        Editor e;
        EXPECT_EQ(e.dlg.m_strFornitore, QStringLiteral("ELETTROFORNITURE"));
        EXPECT_EQ(e.dlg.m_strIdFor, idFor);
        EXPECT_EQ(Testo(e.dlg, 1082), QStringLiteral("https://www.ef.it/art/"));
        // An empty supplier code doubles nothing: no box, no question.
        Scrivi(e.dlg, 1070, QStringLiteral("Senza codice"));
        e.dlg.OnCommand(1056, EN_KILLFOCUS);
        e.dlg.OnBnClickedOk();
        EXPECT_EQ(e.dlg.GetResult(), IDOK);
        EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    }
    // Saving an existing article with a doubled code asks nothing.
    desk->boxes.clear();
    Editor e(altro);
    Scrivi(e.dlg, 1070, QStringLiteral("Cavo rinominato"));
    e.dlg.OnBnClickedOk();
    EXPECT_EQ(e.dlg.GetResult(), IDOK);
    EXPECT_TRUE(desk->boxes.empty());
    EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM ARTICOLI WHERE ID = %1").arg(altro)), QStringLiteral("Cavo rinominato"));
}

TEST_F(CatalogoTest, PrefissiDiCategoriaNeiDueEditor)
{
    exec(QStringLiteral("INSERT INTO CATSERVIZI (NOME, ABREV) VALUES ('Elettrico', 'EL')"));
    exec(QStringLiteral("INSERT INTO CATSERVIZI (NOME, ABREV) VALUES ('Televisione', 'TV')"));
    exec(QStringLiteral("INSERT INTO CATEGOR (ID, NOME, ABREV) VALUES (9, 'Idrico', 'ID')"));
    struct Caso
    {
        const char* scelte[2];
        const char* nome;
        const char* codice; // services only
    };
    const Caso articoli[] = {
        {{"Materiale elettrico", nullptr}, "EL Cavo", nullptr},
        {{"Materiale elettrico", "Materiale elettrico"}, "EL Cavo", nullptr},
        {{"Materiale elettrico", "Idrico"}, "ID EL Cavo", nullptr},
    };
    for (const Caso& c : articoli) {
        SCOPED_TRACE(c.nome);
        Editor e;
        Scrivi(e.dlg, 1070, QStringLiteral("Cavo"));
        for (const char* s : c.scelte)
            if (s) Scegli(e.dlg, 1061, QString::fromUtf8(s));
        EXPECT_EQ(Testo(e.dlg, 1070), QString::fromUtf8(c.nome));
        e.dlg.EndDialog(IDCANCEL);
    }
}

TEST_F(CatalogoTest, CategorieArticoliRinominaUsoNuovaIdentita)
{
    const QString usato = articolo(QStringLiteral("A1"), QStringLiteral("EL Cavo"), {}, 0,
                                   QStringLiteral("Materiale elettrico"), 1);
    QStringList testi;
    RispondiMessaggi(*desk, testi, IDOK);
    // A rename follows into every article's CATEGORIA.
    {
        Editor e(usato);
        desk->onModal<DlgCategoria>([](DlgCategoria& d) {
            Scrivi(d, 1074, QStringLiteral("Elettrico"));
            d.OnBnClickedOk();
            return IDOK;
        }, true);
        e.dlg.GetDlgItemAs<QAbstractButton>(1188)->click();
        EXPECT_EQ(e.dlg.m_nCategorieModificate, 1);
        EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM CATEGOR WHERE ID = 1")), QStringLiteral("Elettrico"));
        EXPECT_EQ(text(QStringLiteral("SELECT CATEGORIA FROM ARTICOLI WHERE ID = %1").arg(usato)),
                  QStringLiteral("Elettrico"));
        // A category in use is refused with the count, nothing deleted.
        e.dlg.GetDlgItemAs<QAbstractButton>(1187)->click();
        ASSERT_EQ(testi.size(), 1);
        EXPECT_TRUE(testi[0].contains(QStringLiteral("1 articolo"))) << qPrintable(testi[0]);
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM CATEGOR WHERE ID = 1")), QStringLiteral("1"));
    }
    // A new category takes the next free identity, even after a gap or a shown proposal in use.
    exec(QStringLiteral("DELETE FROM CATEGOR WHERE ID = 2"));
    {
        Editor e;
        QString proposta;
        desk->onModal<DlgCategoria>([&](DlgCategoria& d) {
            proposta = d.m_strID;
            Scrivi(d, 1074, QStringLiteral("Nuova"));
            Scrivi(d, 1076, QStringLiteral("NU"));
            d.OnBnClickedOk();
            return IDOK;
        }, true);
        Scrivi(e.dlg, 1070, QStringLiteral("Tubo"));
        e.dlg.GetDlgItemAs<QAbstractButton>(1067)->click();
        EXPECT_EQ(proposta, QStringLiteral("4"));
        EXPECT_EQ(text(QStringLiteral("SELECT ID FROM CATEGOR WHERE NOME = 'Nuova'")), QStringLiteral("5"));
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM CATEGOR WHERE ID = 4")), QStringLiteral("1"));
        EXPECT_EQ(e.dlg.m_strIdCat, QStringLiteral("5"));
        EXPECT_EQ(Testo(e.dlg, 1070), QStringLiteral("NU Tubo"));
        EXPECT_EQ(e.dlg.m_nCategorieModificate, 3);
        // Deleting the unused one clears the editor's category identity too.
        e.dlg.GetDlgItemAs<QAbstractButton>(1187)->click();
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM CATEGOR WHERE ID = 5")), QStringLiteral("0"));
        EXPECT_EQ(e.dlg.m_strIdCat, QStringLiteral("0"));
        EXPECT_TRUE(e.dlg.m_strCategoria.isEmpty());
    }
    // An empty table starts at 1.
    exec(QStringLiteral("DELETE FROM CATEGOR"));
    Editor e;
    desk->onModal<DlgCategoria>([](DlgCategoria& d) {
        Scrivi(d, 1074, QStringLiteral("Prima"));
        d.OnBnClickedOk();
        return IDOK;
    }, true);
    e.dlg.GetDlgItemAs<QAbstractButton>(1067)->click();
    EXPECT_EQ(text(QStringLiteral("SELECT ID FROM CATEGOR WHERE NOME = 'Prima'")), QStringLiteral("1"));
}

TEST_F(CatalogoTest, BarcodeEstrattoAllApertura)
{
    exec(QStringLiteral("UPDATE _BARCODEGEN SET CODICE = '100'"));
    ContatoreBarcode::ImpostaGeneratore({}); // the real generator: a step of 1 to 7
    {
        Editor e;
        const int b = e.dlg.m_strBarcode.toInt();
        EXPECT_GE(b, 101);
        EXPECT_LE(b, 107);
        EXPECT_EQ(text(QStringLiteral("SELECT CODICE FROM _BARCODEGEN")), e.dlg.m_strBarcode);
        // A new article starts at the first rate of the firm's VAT table.
        EXPECT_EQ(Testo(e.dlg, DlgArticolo::IDC_IVA), QStringLiteral("22"));
    }
    // Steps of 0 read as 7.
    exec(QStringLiteral("UPDATE _BARCODEGEN SET CODICE = '100'"));
    ContatoreBarcode::ImpostaGeneratore([](unsigned) { return 14u; });
    for (int i = 0; i < 3; ++i) {
        Editor e;
        e.dlg.GetDlgItemAs<QAbstractButton>(IDCANCEL)->click();
        EXPECT_EQ(e.dlg.GetResult(), IDCANCEL);
    }
    EXPECT_EQ(text(QStringLiteral("SELECT CODICE FROM _BARCODEGEN")), QStringLiteral("121"));
    // A copy takes the barcode drawn for it, not its template's.
    const QString modello = articolo(QStringLiteral("M1"), QStringLiteral("Modello"));
    Editor copia(QString(), modello);
    EXPECT_EQ(copia.dlg.m_strBarcode, QStringLiteral("128"));
    EXPECT_TRUE(copia.dlg.m_strCod.isEmpty());
    EXPECT_EQ(copia.dlg.m_strNome, QStringLiteral("Modello"));
    EXPECT_EQ(text(QStringLiteral("SELECT CODICE FROM _BARCODEGEN")), QStringLiteral("128"));
    // An existing article draws nothing.
    Editor esistente(modello);
    EXPECT_EQ(text(QStringLiteral("SELECT CODICE FROM _BARCODEGEN")), QStringLiteral("128"));
}

TEST_F(CatalogoTest, ChiusuraNuovoFornitoreEAiutoSuiCampi)
{
    const QString id = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
    // Opened and closed unchanged: no question.
    {
        Editor e(id);
        EXPECT_FALSE(e.dlg.Modificato());
        Premi(e.dlg, 1070, WM_KEYDOWN, VK_ESCAPE);
        EXPECT_EQ(e.dlg.GetResult(), IDCANCEL);
    }
    // Enter on the focused Cancel after a change asks; "stay" keeps the editor open.
    {
        Editor e(id);
        Digita(e.dlg, 1038, QStringLiteral("3"));
        int domande = 0;
        RispondiChiusura(*desk, domande, 2);
        Premi(e.dlg, IDCANCEL, WM_KEYDOWN, VK_RETURN);
        EXPECT_EQ(domande, 1);
        EXPECT_FALSE(e.dlg.IsEnded());
        e.dlg.EndDialog(IDCANCEL);
    }
    // "&Nuovo F." adds a supplier through the supplier editor and chooses it.
    {
        Editor e(id);
        desk->onModal<DlgFornitore>([](DlgFornitore& f) {
            EXPECT_EQ(f.m_strTitolo, QStringLiteral("Archivio Articoli -> Articolo -> Nuovo Fornitore"));
            Scrivi(f, 1018, QStringLiteral("NUOVO GROSSISTA"));
            Scrivi(f, 1023, QStringLiteral("0"));
            f.OnBnClickedOk();
            return IDOK;
        }, true);
        e.dlg.GetDlgItemAs<QAbstractButton>(57672)->click();
        EXPECT_EQ(e.dlg.m_strFornitore, QStringLiteral("NUOVO GROSSISTA"));
        EXPECT_EQ(e.dlg.m_strIdFor, text(QStringLiteral("SELECT ID FROM FORNITORI WHERE NOME = 'NUOVO GROSSISTA'")));
        e.dlg.EndDialog(IDCANCEL);
    }
    // F1 over the supplier code: the text pop-up at the field; elsewhere the help topic.
    Editor e(id);
    e.dlg.show();
    e.dlg.GetDlgItem(1056)->setFocus();
    QApplication::processEvents();
    e.dlg.WindowProc(WM_HELP, 0, 0);
    QLabel* popup = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("HelpTextPopup") && w->isVisible()) popup = qobject_cast<QLabel*>(w);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->text().startsWith(QStringLiteral("Inserire qui il codice del articolo")));
    EXPECT_TRUE(popup->font().bold());
    EXPECT_EQ(popup->font().pointSize(), 12);
    EXPECT_EQ(popup->pos(), e.dlg.GetDlgItem(1056)->mapToGlobal(QPoint(0, 0)));
    EXPECT_TRUE(desk->helpTopics.isEmpty());
    popup->close();
    e.dlg.GetDlgItem(1038)->setFocus();
    QApplication::processEvents();
    e.dlg.WindowProc(WM_HELP, 0, 0);
    EXPECT_EQ(desk->helpTopics, QStringList{QStringLiteral("HIDD_DLG_ARTICOLO.htm")});
    e.dlg.EndDialog(IDCANCEL);
}

TEST_F(CatalogoTest, ListeModificabiliNonCompletanoIlTesto)
{
    // "m" typed in "Unita Misura" stays "m" although "MQ" is in the list.
    Editor e;
    e.dlg.show();
    for (int id : {int(DlgArticolo::IDC_MISURA), int(DlgArticolo::IDC_GRUPPO)}) {
        SCOPED_TRACE(id);
        auto* cb = e.dlg.GetDlgItemAs<QComboBox>(id);
        if (cb->count() == 0) cb->addItems({QStringLiteral("MQ"), QStringLiteral("ML")});
        const QString prima = cb->itemText(0).left(1).toLower();
        QLineEdit* le = cb->lineEdit();
        e.dlg.GotoDlgCtrl(le);
        le->selectAll();
        QTest::keyClicks(le, prima);
        EXPECT_EQ(cb->currentText(), prima);
        QTest::keyClicks(le, QStringLiteral("x"));
        EXPECT_EQ(cb->currentText(), prima + QStringLiteral("x"));
    }
    e.dlg.UpdateData(TRUE);
    EXPECT_EQ(e.dlg.m_strMisura, QStringLiteral("px"));
}

TEST_F(CatalogoTest, PrezziArrotondanoIlMezzoCentesimoInSu)
{
    Editor e;
    ASSERT_TRUE(Mostra(e.dlg));
    Digita(e.dlg, DlgArticolo::IDC_NOME, QStringLiteral("Raccordo"));
    Digita(e.dlg, DlgArticolo::IDC_PREZZO_ACQ, QStringLiteral("12,35"));
    Digita(e.dlg, DlgArticolo::IDC_SCONTO_ACQ, QStringLiteral("25"));
    // Net 12,35 - 3,0875 = 9,2625. List 1 at 20 %: 9,2625 x 1,2 = 11,115 -> 11,12; list 2 at 25 %:
    // 11,578125 -> 11,58; list 3 at 50 %: 13,89375 -> 13,89; cost 9,26; with VAT 22 %:
    // 11,30025 -> 11,30.
    EXPECT_EQ(Testo(e.dlg, DlgArticolo::IDC_PREZZO1), QStringLiteral("11,12"));
    EXPECT_EQ(Testo(e.dlg, DlgArticolo::IDC_PREZZO2), QStringLiteral("11,58"));
    EXPECT_EQ(Testo(e.dlg, DlgArticolo::IDC_PREZZO3), QStringLiteral("13,89"));
    EXPECT_EQ(Testo(e.dlg, DlgArticolo::IDC_COSTO), QStringLiteral("9,26"));
    EXPECT_EQ(Testo(e.dlg, DlgArticolo::IDC_COSTO_IVA), QStringLiteral("11,30"));
    // A mark-up typed for list 2: 9,2625 x 1,3 = 12,04125 -> 12,04; at 10 %: 10,18875 -> 10,19.
    Digita(e.dlg, DlgArticolo::IDC_RICARICO2, QStringLiteral("30"));
    EXPECT_EQ(Testo(e.dlg, DlgArticolo::IDC_PREZZO2), QStringLiteral("12,04"));
    Digita(e.dlg, DlgArticolo::IDC_RICARICO3, QStringLiteral("10"));
    EXPECT_EQ(Testo(e.dlg, DlgArticolo::IDC_PREZZO3), QStringLiteral("10,19"));
    QTest::mouseClick(e.dlg.GetDlgItem(IDOK), Qt::LeftButton);
    ASSERT_EQ(e.dlg.GetResult(), IDOK);
    EXPECT_EQ(text(QStringLiteral("SELECT PREZZO1 FROM ARTICOLI WHERE ID = %1").arg(e.dlg.m_strID)),
              QStringLiteral("11.12"));
    EXPECT_EQ(text(QStringLiteral("SELECT PREZZO3 FROM ARTICOLI WHERE ID = %1").arg(e.dlg.m_strID)),
              QStringLiteral("10.19"));
}

TEST_F(CatalogoTest, BarcodeDiUnAltroArticoloRifiutato)
{
    const QString primo = articolo(QStringLiteral("A1"), QStringLiteral("Primo")); // barcode 2000000000001
    Editor e;
    ASSERT_TRUE(Mostra(e.dlg));
    Digita(e.dlg, DlgArticolo::IDC_NOME, QStringLiteral("Secondo"));
    Digita(e.dlg, DlgArticolo::IDC_BARCODE, QStringLiteral("2000000000001"));
    QTest::mouseClick(e.dlg.GetDlgItem(IDOK), Qt::LeftButton);
    EXPECT_FALSE(e.dlg.IsEnded());
    ASSERT_EQ(desk->boxTexts().size(), 1);
    EXPECT_EQ(desk->boxTexts()[0], QStringLiteral("Il barcode 2000000000001 è già usato dall'articolo:\n\n A1 "
                                                  "Primo\n\nInserire un altro barcode."));
    EXPECT_EQ(e.dlg.GetFocus(), e.dlg.GetDlgItem(DlgArticolo::IDC_BARCODE));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ARTICOLI")), QStringLiteral("1"));
    // Another barcode is saved; the first article saves its own again unchanged.
    Digita(e.dlg, DlgArticolo::IDC_BARCODE, QStringLiteral("2000000000002"));
    QTest::mouseClick(e.dlg.GetDlgItem(IDOK), Qt::LeftButton);
    ASSERT_EQ(e.dlg.GetResult(), IDOK);
    EXPECT_EQ(text(QStringLiteral("SELECT BARCODE FROM ARTICOLI WHERE ID = %1").arg(e.dlg.m_strID)),
              QStringLiteral("2000000000002"));
    {
        Editor vecchio(primo);
        vecchio.dlg.OnBnClickedOk();
        EXPECT_EQ(vecchio.dlg.GetResult(), IDOK);
    }
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ARTICOLI WHERE BARCODE = '2000000000001'")), QStringLiteral("1"));
    EXPECT_EQ(desk->boxTexts().size(), 1);
    // Nor may an existing article take another's barcode.
    Editor secondo(e.dlg.m_strID);
    ASSERT_TRUE(Mostra(secondo.dlg));
    Digita(secondo.dlg, DlgArticolo::IDC_BARCODE, QStringLiteral("2000000000001"));
    QTest::mouseClick(secondo.dlg.GetDlgItem(IDOK), Qt::LeftButton);
    EXPECT_FALSE(secondo.dlg.IsEnded());
    EXPECT_EQ(desk->boxTexts().size(), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ARTICOLI WHERE BARCODE = '2000000000001'")), QStringLiteral("1"));
    secondo.dlg.EndDialog(IDCANCEL);
}

TEST_F(CatalogoTest, ScontoERicarichiInUnaSolaForma)
{
    // Typed 25, left: "25,00", the form the money boxes use; reopened the same.
    Editor e;
    ASSERT_TRUE(Mostra(e.dlg));
    Digita(e.dlg, DlgArticolo::IDC_NOME, QStringLiteral("Raccordo"));
    Digita(e.dlg, DlgArticolo::IDC_PREZZO_ACQ, QStringLiteral("10"));
    const int caselle[] = {DlgArticolo::IDC_SCONTO_ACQ, DlgArticolo::IDC_RICARICO1, DlgArticolo::IDC_RICARICO2,
                           DlgArticolo::IDC_RICARICO3};
    for (int id : caselle) {
        Digita(e.dlg, id, QStringLiteral("25"));
        EXPECT_EQ(Testo(e.dlg, id), QStringLiteral("25,00")) << id;
    }
    QTest::mouseClick(e.dlg.GetDlgItem(IDOK), Qt::LeftButton);
    ASSERT_EQ(e.dlg.GetResult(), IDOK);
    Editor r(e.dlg.m_strID);
    for (int id : caselle)
        EXPECT_EQ(Testo(r.dlg, id), QStringLiteral("25,00")) << id;
}

// The supplier's code proposes the firm's "Codice" only while the firm has none of its own: in a
// new article, until the clerk types a code; in a stored article, never over its stored code.
TEST_F(CatalogoTest, CodiceFornitoreProponeIlCodiceSoloFinoAUnCodiceProprio)
{
    struct Caso
    {
        const char* nome;
        const char* memorizzato; // the stored article's code; nullptr: a new article
        const char* codicePrima; // typed into "Codice" before the supplier's code ("" none)
        const char* codiceDopo;  // typed after the first supplier's code ("" none)
        const char* atteso;      // "Codice" at the end, and stored
    };
    const Caso casi[] = {
        {"new: follows the supplier's code", nullptr, "", "", "F-11"},
        {"new: typed before", nullptr, "ART-1", "", "ART-1"},
        {"new: typed after a proposal", nullptr, "", "ART-2", "ART-2"},
        {"stored code kept", "X1", "", "", "X1"},
        {"stored without a code: proposed", "", "", "", "F-11"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("DELETE FROM ARTICOLI"));
        QString id;
        if (c.memorizzato) id = articolo(QString::fromLatin1(c.memorizzato), QStringLiteral("Cavo"));
        Editor e(id);
        if (!id.isEmpty()) {
            EXPECT_EQ(Testo(e.dlg, DlgArticolo::IDC_CODICE), QString::fromLatin1(c.memorizzato));
        }
        if (*c.codicePrima) Digita(e.dlg, DlgArticolo::IDC_CODICE, QString::fromLatin1(c.codicePrima));
        Digita(e.dlg, DlgArticolo::IDC_CODICEF, QStringLiteral("F-10"));
        if (*c.codiceDopo) Digita(e.dlg, DlgArticolo::IDC_CODICE, QString::fromLatin1(c.codiceDopo));
        // The supplier's code corrected: a proposal follows it, a code of the firm's own stays.
        Digita(e.dlg, DlgArticolo::IDC_CODICEF, QStringLiteral("F-11"));
        EXPECT_EQ(Testo(e.dlg, DlgArticolo::IDC_CODICE), QString::fromLatin1(c.atteso));
        if (id.isEmpty()) Digita(e.dlg, DlgArticolo::IDC_NOME, QStringLiteral("Cavo"));
        e.dlg.OnBnClickedOk();
        ASSERT_EQ(e.dlg.GetResult(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_EQ(text(QStringLiteral("SELECT COD FROM ARTICOLI WHERE CODICEF = 'F-11'")), QString::fromLatin1(c.atteso));
    }
}
