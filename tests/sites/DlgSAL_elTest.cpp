// The progress row editor driven headless: the amounts, the percentage range, the service
// choice, the service a typed description creates, failures that keep the editor open, the
// hours calculator and the update of an existing row.
#include "SitiTest.h"

#include "sites/DlgCalcolatriceOre.h"
#include "sites/DlgSAL_el.h"
#include "support/BoxPrendeFuoco.h"

#include "app/NumberText.h"

#include <QLineEdit>
#include <QTest>
#include <QTime>
#include <QTimeEdit>

namespace {

// Opens the row editor without showing it. An empty id opens a new row; otherwise the same id goes
// to m_strID (the row the save updates) and m_strIDCarica (the row the values are read from). A
// copy needs the two to differ, so the copy tests below build DlgSAL_el themselves.
struct Riga
{
    DlgSAL_el dlg;
    explicit Riga(const QString& idCant, const QString& id = QString())
    {
        dlg.m_strTitolo = id.isEmpty() ? QStringLiteral("Nuovo Servizio") : QStringLiteral("Modifica EL -> x");
        dlg.m_strIDCantiere = idCant;
        dlg.m_strID = id;
        dlg.m_strIDCarica = id;
        // The fields above have to be set first: InitDialog reads them to build the caption and to
        // load the row.
        dlg.InitDialog();
    }
};

} // namespace

TEST_F(SitiTest, RigaSalImportiEPercentuale)
{
    const QString idCant = cantiere(QStringLiteral("Villa"));
    Riga r(idCant);
    EXPECT_EQ(r.dlg.windowTitle(), QStringLiteral("SAL - Nuovo Servizio"));
    // Filling the boxes of a new row does not count as a change; the first figure written below
    // does.
    EXPECT_FALSE(r.dlg.Modificato());
    Scrivi(r.dlg, 1023, QStringLiteral("10"));
    Scrivi(r.dlg, 1119, QStringLiteral("3"));
    Scrivi(r.dlg, 1024, QStringLiteral("10"));
    Scrivi(r.dlg, 1110, QStringLiteral("50"));
    // 10 x 3 = 30,00, less the 10 % discount = 27,00; 50 % of that is 13,50.
    EXPECT_EQ(Testo(r.dlg, 1120), QStringLiteral("27,00"));
    EXPECT_EQ(Testo(r.dlg, 1122), QStringLiteral("13,50"));
    EXPECT_TRUE(r.dlg.Modificato());
    EXPECT_TRUE(desk->boxTexts().isEmpty());

    // Out of range: the box, then the percentage held before (50 % of 27,00).
    Scrivi(r.dlg, 1110, QStringLiteral("120"));
    // The box's own message, naming it and its bounds.
    EXPECT_EQ(desk->boxTexts(),
              QStringList{QStringLiteral("ATTENZIONE! \n120 in \"Avanzamento\" è fuori dai limiti: da 0 a 100.")});
    // The mask keeps the icon bits and drops the button flags, so the check holds whatever buttons
    // the box offers.
    EXPECT_EQ(desk->boxTypes().value(0) & MB_ICONMASK, UINT(MB_ICONWARNING));
    EXPECT_EQ(Testo(r.dlg, 1110), QStringLiteral("50"));
    EXPECT_EQ(Testo(r.dlg, 1122), QStringLiteral("13,50"));
    Scrivi(r.dlg, 1110, QStringLiteral("-5"));
    // The list of boxes is not cleared in between, so the second refusal brings the count to 2.
    EXPECT_EQ(desk->boxTexts().size(), 2);
    EXPECT_EQ(Testo(r.dlg, 1110), QStringLiteral("50"));
    EXPECT_EQ(Testo(r.dlg, 1122), QStringLiteral("13,50"));

    // Decimal hours become the quantity and the amounts follow.
    desk->onModal<DlgCalcolatriceOre>([](DlgCalcolatriceOre& c) {
        // 8:00-12:00 is 4 hours and 13:30-17:00 is 3 and a half, 7.50 in all. Calcola must come
        // before OK: without it the calculator ends with an empty figure. The handler is
        // registered before OnBnClickedCalc, which opens the calculator.
        c.GetDlgItemAs<QTimeEdit>(1012)->setTime(QTime(8, 0));
        c.GetDlgItemAs<QTimeEdit>(1013)->setTime(QTime(12, 0));
        c.GetDlgItemAs<QTimeEdit>(1014)->setTime(QTime(13, 30));
        c.GetDlgItemAs<QTimeEdit>(1015)->setTime(QTime(17, 0));
        c.OnBnClickedCalcola();
        c.OnCommand(IDOK, BN_CLICKED);
        return IDOK;
    });
    r.dlg.OnBnClickedCalc();
    // The quantity keeps the calculator's decimal point while the amounts use a comma, so both
    // forms have to be read as numbers: 7.50 x 10 = 75,00, less 10 % = 67,50.
    EXPECT_EQ(Testo(r.dlg, 1119), QStringLiteral("7.50"));
    EXPECT_EQ(Testo(r.dlg, 1120), QStringLiteral("67,50"));
}

TEST_F(SitiTest, RigaSalSceltaServizio)
{
    const QString idCant = cantiere(QStringLiteral("Villa"));
    const QString idSer = servizio(QStringLiteral("0001"), QStringLiteral("Scavo"), 0, 1, 40);
    // Every value set here differs from what an empty row would show, so each check below proves
    // that the choice copied that column.
    exec(QStringLiteral("UPDATE SERVIZI SET SCONTO = 5, MISURA = 'MQ', COSTO = 12, [NOTE] = 'a mano' WHERE ID = ") +
         idSer);
    Riga r(idCant);
    ScegliVoce(r.dlg, 1118, QStringLiteral("Scavo"));
    EXPECT_EQ(r.dlg.m_strIDServizio, idSer);
    EXPECT_EQ(r.dlg.m_strCodiceServizio, QStringLiteral("0001"));
    EXPECT_EQ(Testo(r.dlg, 1060), QStringLiteral("Scavo"));
    EXPECT_EQ(Testo(r.dlg, 1023), QStringLiteral("40,00"));
    EXPECT_EQ(Testo(r.dlg, 1024), QStringLiteral("5,00"));
    EXPECT_EQ(Testo(r.dlg, 1029), QStringLiteral("12,00"));
    EXPECT_EQ(Testo(r.dlg, 1032), QStringLiteral("a mano"));
    EXPECT_EQ(Testo(r.dlg, 1063), QStringLiteral("MQ"));
    EXPECT_EQ(Testo(r.dlg, 1119), QStringLiteral("1"));
    // 1 x 40,00 less the 5 % discount = 38,00: the amount is worked out again after the choice,
    // with no box typed into.
    EXPECT_EQ(Testo(r.dlg, 1120), QStringLiteral("38,00"));
    EXPECT_TRUE(r.dlg.Modificato());

    // The same service again changes nothing.
    Scrivi(r.dlg, 1119, QStringLiteral("4"));
    // Quantity and description are changed by hand first. If choosing the same service loaded it
    // again, these two would go back to the service's own values.
    Scrivi(r.dlg, 1060, QStringLiteral("Scavo a sezione"));
    ScegliVoce(r.dlg, 1118, QStringLiteral("Scavo"));
    EXPECT_EQ(Testo(r.dlg, 1119), QStringLiteral("4"));
    EXPECT_EQ(Testo(r.dlg, 1060), QStringLiteral("Scavo a sezione"));

    // The category filter: an empty category lists nothing, no filter lists all again.
    ScegliVoce(r.dlg, 1061, QStringLiteral("Noli"));
    EXPECT_EQ(r.dlg.GetDlgItemAs<QComboBox>(1118)->count(), 0);
    // The entry is matched by its whole text, the two leading spaces included.
    ScegliVoce(r.dlg, 1061, QStringLiteral("  *** NO FILTRO ***"));
    EXPECT_EQ(r.dlg.GetDlgItemAs<QComboBox>(1118)->count(), 1);
}

TEST_F(SitiTest, RigaSalPortaLAliquotaDelServizioScelto)
{
    // The invoices bill a row at its own rate: a new row takes the chosen service's 10 %, a copy
    // keeps the 10 % of the row it copies even when its service is at 22 %.
    const QString idCant = cantiere(QStringLiteral("Villa"));
    const QString idSer = servizio(QStringLiteral("0001"), QStringLiteral("Scavo"), 0, 0, 40);
    exec(QStringLiteral("UPDATE SERVIZI SET IVA = 10 WHERE ID = ") + idSer);
    {
        Riga r(idCant);
        ScegliVoce(r.dlg, 1118, QStringLiteral("Scavo"));
        r.dlg.OnBnClickedOk();
        ASSERT_EQ(r.dlg.GetResult(), IDOK);
        EXPECT_EQ(text(QStringLiteral("SELECT IVA FROM SAL WHERE ID = ") + r.dlg.m_strID), QStringLiteral("10"));
    }
    const QString idPosa = servizio(QStringLiteral("0002"), QStringLiteral("Posa"));
    // The row is written directly so that its rate, 10, can differ from that of its service, which
    // the editor would otherwise have put in.
    exec(QStringLiteral("INSERT INTO SAL (IDSER, IDCANTIERE, DESCRIZIONE, QUANTITA, PREZZO, IVA) VALUES (%1, %2, "
                        "'Posa', 16, 30, 10)")
             .arg(idPosa, idCant));
    // The highest ID is the row just inserted. It has to be read before the copy is saved, since
    // that adds a higher one.
    const QString modello = text(QStringLiteral("SELECT TOP 1 ID FROM SAL ORDER BY ID DESC"));
    DlgSAL_el copia;
    copia.m_strTitolo = QStringLiteral("Duplica EL -> Posa");
    copia.m_strIDCantiere = idCant;
    // Only m_strIDCarica is set: the values come from the model, and with m_strID left alone the
    // save inserts a new row instead of updating the model.
    copia.m_strIDCarica = modello;
    copia.InitDialog();
    copia.OnBnClickedOk();
    ASSERT_EQ(copia.GetResult(), IDOK);
    ASSERT_NE(copia.m_strID, modello);
    EXPECT_EQ(text(QStringLiteral("SELECT IVA FROM SAL WHERE ID = ") + copia.m_strID), QStringLiteral("10"));
}

TEST_F(SitiTest, RigaSalNuovoServizioDallaDescrizione)
{
    const QString idCant = cantiere(QStringLiteral("Villa"));
    // The codes X and Y are not numbers, so the code of the new service cannot come from them: it
    // is built from the highest service ID.
    servizio(QStringLiteral("X"), QStringLiteral("Vecchio"));
    const QString idUltimo = servizio(QStringLiteral("Y"), QStringLiteral("Altro"));
    Riga r(idCant);
    // No service is chosen in the list, so the typed description has no service behind it and OK
    // creates one by that name.
    Scrivi(r.dlg, 1060, QStringLiteral("Posa pavimento"));
    Scrivi(r.dlg, 1023, QStringLiteral("10"));
    Scrivi(r.dlg, 1119, QStringLiteral("3"));
    Scrivi(r.dlg, 1110, QStringLiteral("50"));
    Scrivi(r.dlg, 1029, QStringLiteral("6"));
    r.dlg.OnBnClickedOk();
    ASSERT_EQ(r.dlg.GetResult(), IDOK);
    const QString idSer = text(QStringLiteral("SELECT ID FROM SERVIZI WHERE NOME = 'Posa pavimento'"));
    ASSERT_FALSE(idSer.isEmpty());
    // The last ID plus one, padded with zeros to four digits: after ID 2 the code is 0003.
    EXPECT_EQ(text(QStringLiteral("SELECT COD FROM SERVIZI WHERE ID = ") + idSer),
              QString::asprintf("%.4u", idUltimo.toUInt() + 1));
    // No rate was entered anywhere: the new service gets 22 and the row takes the same.
    EXPECT_EQ(text(QStringLiteral("SELECT IVA FROM SERVIZI WHERE ID = ") + idSer), QStringLiteral("22"));
    EXPECT_EQ(text(QStringLiteral("SELECT IVA FROM SAL WHERE ID = ") + r.dlg.m_strID), QStringLiteral("22"));
    EXPECT_EQ(text(QStringLiteral("SELECT PREZZO FROM SERVIZI WHERE ID = ") + idSer), QStringLiteral("10"));
    EXPECT_EQ(text(QStringLiteral("SELECT COSTO FROM SERVIZI WHERE ID = ") + idSer), QStringLiteral("6"));
    EXPECT_EQ(r.dlg.m_strIDServizio, idSer);
    const QString riga = r.dlg.m_strID;
    EXPECT_EQ(text(QStringLiteral("SELECT IDSER FROM SAL WHERE ID = ") + riga), idSer);
    EXPECT_EQ(text(QStringLiteral("SELECT IDCANTIERE FROM SAL WHERE ID = ") + riga), idCant);
    // 10 x 3 = 30, and 50 % of it is 15. The column gives a plain number, without the two decimals
    // the box shows.
    EXPECT_EQ(text(QStringLiteral("SELECT IMPSAL FROM SAL WHERE ID = ") + riga), QStringLiteral("15"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM SAL WHERE DATAB IS NULL AND DATA IS NOT NULL AND ID = ") +
                   riga),
              QStringLiteral("1"));
    EXPECT_EQ(r.dlg.m_dtDataB.GetStatus(), COleDateTime::null);
}

TEST_F(SitiTest, RigaSalErroriLascianoApertoLEditor)
{
    const QString idCant = cantiere(QStringLiteral("Villa"));
    Riga r(idCant);
    // Refusals: a price that is not a number, then an empty description.
    Scrivi(r.dlg, 1023, QString());
    // Price and description are both missing here, yet one box appears: the price is checked first
    // and stops the save.
    r.dlg.OnBnClickedOk();
    Scrivi(r.dlg, 1023, QStringLiteral("10"));
    r.dlg.OnBnClickedOk();
    EXPECT_EQ(desk->boxTexts(), (QStringList{QStringLiteral("Inserire il prezzo servizio nella forma:\n\n 5.63 "),
                                             QStringLiteral("Selezionare il nome del Servizio")}));
    EXPECT_FALSE(r.dlg.IsEnded());

    // A row the database refuses: no service is left behind and none is linked.
    const QString nServizi = text(QStringLiteral("SELECT Count(*) FROM SERVIZI"));
    Scrivi(r.dlg, 1060, QStringLiteral("Posa"));
    Scrivi(r.dlg, 1119, QStringLiteral("tre"));
    r.dlg.OnBnClickedOk();
    EXPECT_FALSE(r.dlg.IsEnded());
    // Both identities stay as they were before the attempt. Had one been kept, the next OK would
    // update a row or link a service that does not exist.
    EXPECT_EQ(r.dlg.m_strID, QStringLiteral("0"));
    EXPECT_EQ(r.dlg.m_strIDServizio, QString());
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM SERVIZI")), nServizi);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM SAL")), QStringLiteral("0"));
    EXPECT_EQ(Testo(r.dlg, 1060), QStringLiteral("Posa"));

    // Mended, it saves.
    Scrivi(r.dlg, 1119, QStringLiteral("3"));
    // The same editor is used again, so this also shows that a failed save leaves it able to
    // insert, and to insert once.
    r.dlg.OnBnClickedOk();
    EXPECT_EQ(r.dlg.GetResult(), IDOK);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM SAL")), QStringLiteral("1"));
}

TEST_F(SitiTest, RigaSalModificaECopia)
{
    const QString idCant = cantiere(QStringLiteral("Villa"));
    const QString idSer = servizio(QStringLiteral("0001"), QStringLiteral("Scavo"));
    const QString riga = rigaSal(idCant, QStringLiteral("Scavo fondazioni"), 10, 3, 5, 50, idSer);
    {
        Riga r(idCant, riga);
        EXPECT_EQ(Testo(r.dlg, 1060), QStringLiteral("Scavo fondazioni"));
        // 10 x 3 = 30,00, less 5 % = 28,50; 50 % of that is 14,25.
        EXPECT_EQ(Testo(r.dlg, 1120), QStringLiteral("28,50"));
        EXPECT_EQ(Testo(r.dlg, 1122), QStringLiteral("14,25"));
        EXPECT_EQ(r.dlg.m_strCodiceServizio, QStringLiteral("0001"));
        EXPECT_EQ(r.dlg.m_dtData.Format(QStringLiteral("%d/%m/%y")), QStringLiteral("05/03/09"));
        EXPECT_FALSE(r.dlg.Modificato());
        Scrivi(r.dlg, 1110, QStringLiteral("100"));
        r.dlg.OnBnClickedOk();
        ASSERT_EQ(r.dlg.GetResult(), IDOK);
        EXPECT_EQ(text(QStringLiteral("SELECT SAL FROM SAL WHERE ID = ") + riga), QStringLiteral("100"));
        // At 100 % the progress amount equals the whole 28.5, and the count below stays 1 because
        // the row was updated, not added.
        EXPECT_EQ(text(QStringLiteral("SELECT IMPSAL FROM SAL WHERE ID = ") + riga), QStringLiteral("28.5"));
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM SAL")), QStringLiteral("1"));
    }
    // A copy: the template's values in a new row, without its dates.
    DlgSAL_el c;
    c.m_strIDCantiere = idCant;
    c.m_strIDCarica = riga;
    c.InitDialog();
    // "0" marks a row not stored yet, although the values were loaded from an existing one.
    EXPECT_EQ(c.m_strID, QStringLiteral("0"));
    EXPECT_EQ(Testo(c, 1060), QStringLiteral("Scavo fondazioni"));
    EXPECT_NE(c.m_dtData.Format(QStringLiteral("%d/%m/%y")), QStringLiteral("05/03/09"));
    c.OnBnClickedOk();
    ASSERT_EQ(c.GetResult(), IDOK);
    EXPECT_NE(c.m_strID, riga);
    // The link to the service goes with the copy, so no second service is created from the
    // description.
    EXPECT_EQ(text(QStringLiteral("SELECT IDSER FROM SAL WHERE ID = ") + c.m_strID), idSer);
}

// F10 saves the row, as the OK's tip "(F10)" says: before, it did nothing.
TEST_F(SitiTest, RigaSalF10Salva)
{
    const QString idCant = cantiere(QStringLiteral("Villa"));
    servizio(QStringLiteral("0001"), QStringLiteral("Scavo"), 0, 0, 40);
    Riga r(idCant);
    r.dlg.show();
    EXPECT_TRUE(r.dlg.GetDlgItem(IDOK)->toolTip().contains(QStringLiteral("(F10)")));
    ScegliVoce(r.dlg, 1118, QStringLiteral("Scavo"));
    // The key goes to the service list, not to OK: F10 has to work from a box inside the editor.
    QTest::keyClick(r.dlg.GetDlgItem(1118), Qt::Key_F10);
    ASSERT_EQ(r.dlg.GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM SAL WHERE IDCANTIERE = ") + idCant),
              QStringLiteral("1"));
}

TEST_F(SitiTest, AvanzamentoFuoriLimiteDettoUnaVolta)
{
    // "Avanzamento" 250 typed over 50, then Tab: one refusal, and the 50 held before stays, also
    // when the box gives the focus back as a real box does.
    const QString idCant = cantiere(QStringLiteral("Villa"));
    Riga r(idCant);
    r.dlg.show();
    r.dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&r.dlg));
    Scrivi(r.dlg, 1023, QStringLiteral("10"));
    Scrivi(r.dlg, 1119, QStringLiteral("3"));
    Scrivi(r.dlg, 1110, QStringLiteral("50"));
    // Drops whatever the setup may have raised, so the exact list compared below holds the refusal
    // alone.
    desk->boxes.clear();
    BoxPrendonoIlFuoco(true);
    auto* e = r.dlg.GetDlgItemAs<QLineEdit>(1110);
    QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
    ASSERT_TRUE(e->hasFocus());
    // Selects the whole figure so that 250 replaces the 50 instead of being added to it.
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    // 2 and 25 are within 0-100; the last 0 makes 250, and the refusal comes at that key, before
    // Tab is pressed.
    QTest::keyClicks(e, QStringLiteral("250"));
    // The figure held before, selected for the correction.
    EXPECT_EQ(e->selectedText(), e->text());
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(desk->boxTexts(),
              QStringList{QStringLiteral("ATTENZIONE! \n250 in \"Avanzamento\" è fuori dai limiti: da 0 a 100.")});
    // Compared as a number, since the box may show the figure with or without decimals.
    EXPECT_EQ(StrToDouble(Testo(r.dlg, 1110)), 50);
    // 10 x 3 = 30,00 with no discount, and 50 % of it is 15,00: the refused 250 never reached the
    // amount.
    EXPECT_EQ(Testo(r.dlg, 1122), QStringLiteral("15,00"));
    // The discount typed 25 shows the form it is reopened in, at the cent.
    Digita(r.dlg, 1024, QStringLiteral("25"));
    EXPECT_EQ(Testo(r.dlg, 1024), QStringLiteral("25,00"));
}
