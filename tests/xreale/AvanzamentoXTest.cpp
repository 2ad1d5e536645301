// The progress row's "Avanzamento" clicked and typed into through the real X server: a percentage
// past 100 is refused as typed, the figure held before comes back selected, and the correction
// typed replaces it.
#include "XReale.h"

#include "app/NumberText.h"
#include "sites/DlgSAL_el.h"
#include "sites/SitiTest.h"
#include "support/BoxPrendeFuoco.h"

#include <QLineEdit>

using namespace xreale;

TEST_F(SitiTest, AvanzamentoRifiutatoTornaSelezionatoEIlNuovoLoSostituisce)
{
    // Boxes take the focus while they are up, as a real one does.
    BoxPrendonoIlFuoco(true);
    DlgSAL_el dlg;
    dlg.m_strTitolo = QStringLiteral("Nuovo Servizio");
    dlg.m_strIDCantiere = cantiere(QStringLiteral("Villa"));
    dlg.InitDialog();
    ASSERT_TRUE(MostraAttiva(&dlg));
    auto casella = [&](int id) { return dlg.GetDlgItemAs<QLineEdit>(id); };
    // Price 10, quantity 3, progress 40 %.
    for (const auto& [id, testo] : {std::pair{1023, "10"}, std::pair{1119, "3"}, std::pair{1110, "40"}}) {
        xreale::Clic(casella(id));
        xreale::Digita(QString::fromUtf8(testo));
        xreale::Tasto(Qt::Key_Tab);
    }
    QLineEdit* sal = casella(1110);
    const QString prima = sal->text();
    ASSERT_EQ(StrToDouble(prima), 40);
    desk->boxes.clear();
    xreale::Clic(sal);
    xreale::Digita(QStringLiteral("250"));
    // The box's own message, naming it and its bounds.
    EXPECT_EQ(desk->boxTexts(),
              QStringList{QStringLiteral("ATTENZIONE! \n250 in \"Avanzamento\" è fuori dai limiti: da 0 a 100.")});
    EXPECT_TRUE(sal->hasFocus());
    EXPECT_EQ(sal->text(), prima);
    EXPECT_EQ(sal->selectedText(), prima);
    xreale::Digita(QStringLiteral("55"));
    EXPECT_EQ(sal->text(), QStringLiteral("55"));
    xreale::Tasto(Qt::Key_Tab);
    // 10,00 × 3 = 30,00, of which 55 % is 16,50.
    EXPECT_EQ(dlg.GetDlgItemText(1122), QStringLiteral("16,50"));
    EXPECT_EQ(desk->boxes.size(), 1u);
}

// The row's quantity takes what every quantity cell takes (three decimals, up to 999.999), its
// price and unit cost what a price takes (never below zero): each refused as the box is left, by
// its own message, and the figure typed next stored as typed.
TEST_F(SitiTest, QuantitaPrezzoECostoDellaRigaSecondoIlLoroTipo)
{
    BoxPrendonoIlFuoco(true);
    const QString idCant = cantiere(QStringLiteral("Villa"));
    DlgSAL_el dlg;
    dlg.m_strTitolo = QStringLiteral("Nuovo Servizio");
    dlg.m_strIDCantiere = idCant;
    dlg.InitDialog();
    ASSERT_TRUE(MostraAttiva(&dlg));
    const QString decimali = QStringLiteral("ATTENZIONE! \n%1 in \"Quantita\" ha più di 3 decimali: una quantità si scrive "
                                            "con 3 decimali al massimo (come 1.234,567).");
    const QString limiti = QStringLiteral("ATTENZIONE! \n%1 in \"Quantita\" è fuori dai limiti: da -999.999 a 999.999.");
    const QString sottoZero = QStringLiteral("ATTENZIONE! \n%1 in \"%2\" è troppo piccolo: il minimo è 0.");
    struct Caso
    {
        int id;
        const char* digitato;
        QString rifiuto; // empty: taken
    };
    const Caso casi[] = {
        {DlgSAL_el::kQuantita, "2,5555", decimali.arg(QStringLiteral("2,5555"))},
        {DlgSAL_el::kQuantita, "1.000.000", limiti.arg(QStringLiteral("1.000.000"))},
        {DlgSAL_el::kQuantita, "12,345", QString()},
        {DlgSAL_el::kPrezzo, "-5", sottoZero.arg(QStringLiteral("-5"), QStringLiteral("Prezzo"))},
        {DlgSAL_el::kPrezzo, "10", QString()},
        {DlgSAL_el::kCosto, "-0,5", sottoZero.arg(QStringLiteral("-0,5"), QStringLiteral("Costo unitario"))},
        {DlgSAL_el::kCosto, "4,5", QString()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        auto* e = dlg.GetDlgItemAs<QLineEdit>(c.id);
        desk->boxes.clear();
        xreale::Clic(e);
        xreale::Tasto(Qt::Key_A, Qt::ControlModifier);
        xreale::Digita(QString::fromLatin1(c.digitato));
        xreale::Tasto(Qt::Key_Tab);
        if (c.rifiuto.isEmpty()) {
            EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
            EXPECT_FALSE(e->hasFocus());
        } else {
            EXPECT_EQ(desk->boxTexts(), QStringList{c.rifiuto});
            EXPECT_TRUE(e->hasFocus());
        }
    }
    // The description names no service: the save makes one. Its first visit sends the clerk to
    // the service list; the second click stays.
    auto* descrizione = dlg.GetDlgItemAs<QLineEdit>(DlgSAL_el::kDescrizione);
    for (int i = 0; i < 3 && !descrizione->hasFocus(); ++i)
        xreale::Clic(descrizione);
    ASSERT_TRUE(descrizione->hasFocus());
    xreale::Digita(QStringLiteral("Posa in opera"));
    desk->boxes.clear();
    xreale::Clic(dlg.GetDlgItem(IDOK));
    ASSERT_TRUE(dlg.IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    const QString riga = text(QStringLiteral("SELECT TOP 1 ID FROM SAL ORDER BY ID DESC"));
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT QUANTITA FROM SAL WHERE ID=") + riga).toDouble(), 12.345);
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT PREZZO FROM SAL WHERE ID=") + riga).toDouble(), 10);
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT COSTO FROM SAL WHERE ID=") + riga).toDouble(), 4.5);
}

// A row stored with a quantity of four decimals (older data) reopened: only the percentage typed,
// the quantity saved as it was stored.
TEST_F(SitiTest, QuantitaMemorizzataConQuattroDecimaliTornaComeEra)
{
    const QString idCant = cantiere(QStringLiteral("Villa"));
    const QString riga = rigaSal(idCant, QStringLiteral("Posa in opera"), 2, 12.3456, 0, 100);
    DlgSAL_el dlg;
    dlg.m_strTitolo = QStringLiteral("Modifica EL -> Posa in opera");
    dlg.m_strIDCantiere = idCant;
    dlg.m_strID = dlg.m_strIDCarica = riga;
    dlg.InitDialog();
    ASSERT_TRUE(MostraAttiva(&dlg));
    ASSERT_EQ(dlg.GetDlgItemText(DlgSAL_el::kQuantita), QStringLiteral("12,3456"));
    desk->boxes.clear();
    xreale::Clic(dlg.GetDlgItem(DlgSAL_el::kSal));
    xreale::Tasto(Qt::Key_A, Qt::ControlModifier);
    xreale::Digita(QStringLiteral("50"));
    // Through the quantity with Tab, as a clerk passes it.
    xreale::Tasto(Qt::Key_Tab);
    xreale::Tasto(Qt::Key_Tab);
    xreale::Clic(dlg.GetDlgItem(IDOK));
    ASSERT_TRUE(dlg.IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT QUANTITA FROM SAL WHERE ID=") + riga).toDouble(), 12.3456);
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT SAL FROM SAL WHERE ID=") + riga).toDouble(), 50);
}
