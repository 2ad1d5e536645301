// The article and service archives driven headless: text filters after the timer, supplier and
// category filters and what they save, the delete guard, photos on Duplica and Elimina, the
// selection mode, the panel, the printed list and the Print Screen combinations.
#include "CatalogoFixture.h"

#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_ImageSt.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Stampa.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "catalogue/CartelleFoto.h"
#include "catalogue/DlgArchivioArticoli.h"
#include "catalogue/DlgArchivioServizi.h"
#include "catalogue/DlgArticolo.h"
#include "catalogue/DlgServizio.h"
#include "platform/print/RecordingDevice.h"
#include "support/Inoltro.h"

#include <QTest>

namespace {

// Opens an archive dialog without showing it and drives it as a user would. D needs Lista,
// MostraDettaglio and m_nSeleziona, which both archives provide. The dialog lives as long as this
// object, so a test closes and reopens an archive by ending one block and starting another.
template <class D> struct Archivio
{
    D dlg;
    explicit Archivio(int nSeleziona = 0)
    {
        // The mode is set before InitDialog so that the dialog opens in it. Timer 1 is then fired
        // by hand, since no event loop runs here; the tests read the list straight after
        // construction.
        dlg.m_nSeleziona = nSeleziona;
        dlg.InitDialog();
        EXPECT_TRUE(dlg.FireTimer(1));
    }
    QS_ListCtrl* lista() { return dlg.Lista(); }
    // Returns the column's texts sorted, so that a comparison depends on which rows are there and
    // not on the order the list shows them in.
    QStringList colonna(int c)
    {
        QStringList out;
        for (int r = 0; r < lista()->GetItemCount(); ++r)
            out << lista()->GetItemText(r, c);
        out.sort();
        return out;
    }
    // Picks a combo entry by its text; an empty text means the entry at index 0, which is the
    // no-filter one. An entry that isn't found fails the test but leaves only this helper, with
    // the filter unchanged.
    void scegli(int id, const QString& voce)
    {
        // The template keyword is needed because the type of dlg depends on D.
        auto* c = dlg.template GetDlgItemAs<QComboBox>(id);
        const int i = voce.isEmpty() ? 0 : c->findText(voce);
        ASSERT_GE(i, 0) << qPrintable(voce);
        c->setCurrentIndex(i);
        // Qt emits activated only for a choice made by the user, and setCurrentIndex alone does
        // not, so the signal is sent by hand.
        emit c->activated(i);
    }
    // Finds a row by the identity in column 0, or gives -1. Tests look rows up again before each
    // use because a refill may move them.
    int riga(const QString& id)
    {
        for (int r = 0; r < lista()->GetItemCount(); ++r)
            if (lista()->GetItemText(r, 0) == id) return r;
        return -1;
    }
    // Does the work of a click without a mouse event: it sets the current row and fills the panel.
    // Both are needed so that the row a button acts on and the one shown in the panel agree.
    void clicca(int r)
    {
        lista()->m_nCurItem = r;
        dlg.MostraDettaglio(r);
    }
};

using AA = DlgArchivioArticoli;
using AS = DlgArchivioServizi;

} // namespace

TEST_F(CatalogoTest, ArticoliFiltriFornitoreCategoriaTesto)
{
    const QString f1 = fornitore(QStringLiteral("ALFA"));
    const QString f2 = fornitore(QStringLiteral("BETA"));
    // Two suppliers and two categories overlap on purpose: BETA has an article in each category,
    // so filtering by BETA, by category or by both gives three different results.
    articolo(QStringLiteral("EL-01"), QStringLiteral("Cavo rosso"), "ALFA", f1.toInt(), "Materiale elettrico", 1);
    articolo(QStringLiteral("EL-02"), QStringLiteral("Cavo nero"), "BETA", f2.toInt(), "Materiale elettrico", 1);
    articolo(QStringLiteral("ID-01"), QStringLiteral("Tubo"), "BETA", f2.toInt(), "Materiale idraulico", 2);
    {
        Archivio<AA> a;
        EXPECT_EQ(a.lista()->GetItemCount(), 3);
        // The panel already shows the first row, though nothing has been clicked.
        EXPECT_EQ(a.dlg.GetDlgItemText(1002), a.lista()->GetItemText(0, AA::ColCod));
        // A code filter in lower case, anywhere in the code, after the timer.
        Scrivi(a.dlg, 1017, QStringLiteral("el-"));
        // Typing alone leaves the list as it was; the filter takes effect when timer 2 fires.
        EXPECT_EQ(a.lista()->GetItemCount(), 3);
        ASSERT_TRUE(a.dlg.FireTimer(2));
        EXPECT_EQ(a.colonna(AA::ColCod), (QStringList{"EL-01", "EL-02"}));
        // The filter is saved as typed, in lower case, although it matches codes in upper case.
        EXPECT_EQ(text(QStringLiteral("SELECT FIL_ART1 FROM ULTIMO WHERE ID = 1")), QStringLiteral("el-"));
        Scrivi(a.dlg, 1017, QString());
        Scrivi(a.dlg, 1103, QStringLiteral("CAVO N"));
        // The name box has a timer of its own, number 3. "CAVO N" finds "Cavo nero" whatever the
        // case and leaves out "Cavo rosso".
        ASSERT_TRUE(a.dlg.FireTimer(3));
        EXPECT_EQ(a.colonna(AA::ColCod), QStringList{"EL-02"});
        Scrivi(a.dlg, 1103, QString());
        ASSERT_TRUE(a.dlg.FireTimer(3));
        // A category, then a supplier: the supplier drops the category and narrows its combo.
        a.scegli(1061, QStringLiteral("Materiale elettrico"));
        EXPECT_EQ(a.colonna(AA::ColCod), (QStringList{"EL-01", "EL-02"}));
        a.scegli(1062, QStringLiteral("BETA"));
        // The two rows belong to different categories, so the electrical filter chosen just before
        // is no longer in force.
        EXPECT_EQ(a.colonna(AA::ColCod), (QStringList{"EL-02", "ID-01"}));
        EXPECT_EQ(a.dlg.GetDlgItemText(1061), ArchivioBase::NO_FILTRO);
        auto* cat = a.dlg.GetDlgItemAs<QComboBox>(1061);
        // The no-filter entry plus the two categories in which BETA has articles.
        EXPECT_EQ(cat->count(), 3);
        a.scegli(1061, QStringLiteral("Materiale idraulico"));
        // A category chosen after the supplier narrows the result and keeps the supplier, so the
        // order of the two choices matters.
        EXPECT_EQ(a.colonna(AA::ColCod), QStringList{"ID-01"});
        // Articles save the supplier's name here, whereas the service archive saves its identity.
        EXPECT_EQ(text(QStringLiteral("SELECT FIL_ART3 FROM ULTIMO WHERE ID = 1")), QStringLiteral("BETA"));
        EXPECT_EQ(text(QStringLiteral("SELECT FIL_ART4 FROM ULTIMO WHERE ID = 1")), QStringLiteral("Materiale idraulico"));
    }
    {
        // Restored at the next opening; the no-filter entry is saved as an empty text.
        Archivio<AA> a;
        // The first dialog is gone, so both filters can only come from the saved row: BETA and
        // Materiale idraulico leave ID-01.
        EXPECT_EQ(a.colonna(AA::ColCod), QStringList{"ID-01"});
        a.scegli(1061, QString());
        // Dropping the category keeps the supplier, so both BETA articles return.
        EXPECT_EQ(a.colonna(AA::ColCod), (QStringList{"EL-02", "ID-01"}));
        EXPECT_EQ(text(QStringLiteral("SELECT FIL_ART4 FROM ULTIMO WHERE ID = 1")), QString());
        a.scegli(1062, QString());
        EXPECT_EQ(a.lista()->GetItemCount(), 3);
        EXPECT_EQ(text(QStringLiteral("SELECT FIL_ART3 FROM ULTIMO WHERE ID = 1")), QString());
    }
    // No step may have raised a message box; if one did, its text is printed with the failure.
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
}

TEST_F(CatalogoTest, ServiziFornitoreTieneLaCategoria)
{
    const QString f1 = fornitore(QStringLiteral("POSATORI"));
    const QString f2 = fornitore(QStringLiteral("NOLEGGI"));
    // NOLEGGI has one service in each category and Manodopera has one from each supplier, so only
    // both filters together single out 003.
    servizio(QStringLiteral("001"), QStringLiteral("Posa"), f1.toInt(), 1);
    servizio(QStringLiteral("002"), QStringLiteral("Gru"), f2.toInt(), 2);
    servizio(QStringLiteral("003"), QStringLiteral("Operaio"), f2.toInt(), 1);
    {
        Archivio<AS> a;
        EXPECT_EQ(a.lista()->GetItemCount(), 3);
        a.scegli(1061, QStringLiteral("Manodopera"));
        EXPECT_EQ(a.colonna(AS::ColCod), (QStringList{"001", "003"}));
        a.scegli(1064, QStringLiteral("NOLEGGI"));
        // Unlike in the article archive, choosing a supplier leaves the category in force: without
        // it 002 would be listed too.
        EXPECT_EQ(a.colonna(AS::ColCod), QStringList{"003"});
        EXPECT_EQ(a.dlg.GetDlgItemText(1061), QStringLiteral("Manodopera"));
        // The saved supplier is the identity, compared here with the one that fornitore returned;
        // the category is saved by name.
        EXPECT_EQ(text(QStringLiteral("SELECT FIL_SER3 FROM ULTIMO WHERE ID = 1")), f2);
        EXPECT_EQ(text(QStringLiteral("SELECT FIL_SER4 FROM ULTIMO WHERE ID = 1")), QStringLiteral("Manodopera"));
        // The panel: category by identity, price with VAT, no photos and no documents.
        EXPECT_EQ(a.dlg.GetDlgItemText(1093), QStringLiteral("Manodopera"));
        EXPECT_EQ(a.dlg.GetDlgItemText(1105), QStringLiteral("61,00"));
        EXPECT_EQ(a.dlg.GetDlgItemText(1100), QStringLiteral("NoFoto"));
        EXPECT_EQ(a.dlg.GetDlgItemText(1102), QStringLiteral("NoDocumenti"));
    }
    {
        // Both restored at the first fill; the no-filter supplier drops both.
        Archivio<AS> a;
        EXPECT_EQ(a.colonna(AS::ColCod), QStringList{"003"});
        EXPECT_EQ(a.dlg.GetDlgItemText(1064), QStringLiteral("NOLEGGI"));
        // One choice clears two filters. If the category had stayed, 002 would be missing from the
        // three rows, and the saved category would not be empty.
        a.scegli(1064, QString());
        EXPECT_EQ(a.lista()->GetItemCount(), 3);
        EXPECT_EQ(text(QStringLiteral("SELECT FIL_SER3 FROM ULTIMO WHERE ID = 1")), QString());
        EXPECT_EQ(text(QStringLiteral("SELECT FIL_SER4 FROM ULTIMO WHERE ID = 1")), QString());
    }
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
}

TEST_F(CatalogoTest, ArticoloUsatoNonSiCancellaFotoSuDuplicaEdElimina)
{
    const QString usato = articolo(QStringLiteral("U1"), QStringLiteral("Usato"));
    const QString libero = articolo(QStringLiteral("L1"), QStringLiteral("Libero"));
    exec(QStringLiteral("INSERT INTO PREVENTIVI (COD, DATA) VALUES ('0012', #2024/05/06#)"));
    // MAX(ID) picks the estimate inserted on the line before, so the article line hangs on it
    // without the test knowing its identity.
    exec(QStringLiteral("INSERT INTO PREVENTIVIEL (IDART, IDPREV, TIPO) VALUES (%1, (SELECT MAX(ID) FROM PREVENTIVI), 1)")
             .arg(usato));
    exec(QStringLiteral("INSERT INTO DDTACQ (COD, DATA) VALUES ('0033', #2024/04/02#)"));
    exec(QStringLiteral("INSERT INTO DDTACQEL (IDART, IDDDT) VALUES (%1, (SELECT MAX(ID) FROM DDTACQ))").arg(usato));
    const CartelleFoto c = CartelleFoto::Articoli();
    // Two photos, so that the counter in the panel and the second slot of the copy both have
    // something to show.
    foto(c.CartellaFoto(libero) + QStringLiteral("000.jpg"));
    foto(c.CartellaFoto(libero) + QStringLiteral("001.jpg"));

    Archivio<AA> a;
    QStringList testi;
    // Answers the message boxes with OK and collects their texts in testi, which has to be cleared
    // before a later step counts its own.
    RispondiMessaggi(*desk, testi, IDOK);
    a.clicca(a.riga(usato));
    a.dlg.OnBnClickedElimina();
    // Just one box, the refusal: the delete question is not asked for an article in use.
    ASSERT_EQ(testi.size(), 1);
    // The message names an estimate and a purchase note, each with its number and its date as day,
    // month and two-digit year: 2024/05/06 becomes 06/05/24.
    EXPECT_EQ(testi[0], QStringLiteral("Impossibile cancellare l'articolo(U1) ultima volta usato in: \n\n"
                                       "\tPreventivo N\u00B0 0012 - Del: 06/05/24;\n"
                                       "\tDDT Acquisto N\u00B0 0033 - Del: 02/04/24;\n"));
    EXPECT_EQ(a.lista()->GetItemCount(), 2);

    // The panel of an article with photos: its first photo and a link to it.
    a.clicca(a.riga(libero));
    EXPECT_EQ(a.dlg.GetDlgItemText(1100), QStringLiteral("Visualizza (2)"));
    // The link target is compared in its cleaned form, while the image keeps the path as the
    // folder helper builds it.
    EXPECT_EQ(a.dlg.GetDlgItemAs<QS_Label>(1100)->GetLinkTarget(), QDir::cleanPath(c.CartellaFoto(libero) + "000.jpg"));
    EXPECT_EQ(a.dlg.GetDlgItemAs<QS_ImageSt>(1089)->GetImagePath(), c.CartellaFoto(libero) + "000.jpg");

    // Duplica copies the photos into "0"; a cancelled copy empties it again.
    QStringList vistiInZero;
    desk->onModal<DlgArticolo>([&](DlgArticolo& d) {
        // Runs while the copy's dialog is open, the only time at which the photos in "0" can be
        // seen, since cancelling removes them.
        vistiInZero = files(c.CartellaFoto(QStringLiteral("0")));
        EXPECT_FALSE(d.Slot()[1]->GetImagePath().isEmpty());
        return IDCANCEL;
    }, true);
    a.dlg.OnBnClickedDuplica();
    EXPECT_EQ(vistiInZero, (QStringList{"000.jpg", "001.jpg"}));
    EXPECT_TRUE(files(c.CartellaFoto(QStringLiteral("0"))).isEmpty());
    // Cancelling leaves the list at two rows: no copy was saved.
    EXPECT_EQ(a.lista()->GetItemCount(), 2);

    // Elimina empties the photo folder.
    a.clicca(a.riga(libero));
    // Without this the earlier refusal would still be counted along with the confirmation.
    testi.clear();
    a.dlg.OnBnClickedElimina();
    ASSERT_EQ(testi.size(), 1);
    EXPECT_EQ(testi[0], QStringLiteral("Sei sicuro di voler cancellare l'articolo:\n\n L1 Libero"));
    // The row that remains is the article in use.
    EXPECT_EQ(a.lista()->GetItemCount(), 1);
    EXPECT_TRUE(files(c.CartellaFoto(libero)).isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ARTICOLI WHERE ID = %1").arg(libero)), QStringLiteral("0"));
}

TEST_F(CatalogoTest, ServizioEliminatoTieneIDocumentiDuplicaSalvata)
{
    const QString id = servizio(QStringLiteral("001"), QStringLiteral("Posa"));
    const CartelleFoto c = CartelleFoto::Servizi();
    foto(c.CartellaFoto(id) + QStringLiteral("000.jpg"));
    // The documents folder is made by hand, with one empty file that must outlive the service.
    QDir().mkpath(c.CartellaDocumenti(id));
    QFile doc(c.CartellaDocumenti(id) + QStringLiteral("scheda.pdf"));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();

    Archivio<AS> a;
    // The panel is read without a click, as the first row is shown on opening. Services label
    // their photos "Immagini", where articles say "Visualizza".
    EXPECT_EQ(a.dlg.GetDlgItemText(1100), QStringLiteral("Immagini (1)"));
    EXPECT_EQ(a.dlg.GetDlgItemText(1102), QStringLiteral("Documenti (1)"));
    EXPECT_EQ(a.dlg.GetDlgItemAs<QS_Label>(1102)->GetLinkTarget(), QDir::cleanPath(c.CartellaDocumenti(id)));
    // A saved copy takes the template's photos into its own folder, not its documents.
    desk->onModal<DlgServizio>([](DlgServizio& d) {
        // Confirms the copy with nothing changed, so the code 002 checked below is the one the
        // dialog proposed by itself.
        d.OnBnClickedOk();
        return IDOK;
    }, true);
    a.dlg.OnBnClickedDuplica();
    ASSERT_EQ(a.lista()->GetItemCount(), 2);
    // The copy's identity is needed to find its folders; with code 002 it stands in the second
    // row, after the original.
    const QString copia = a.lista()->GetItemText(1, AS::ColId);
    EXPECT_EQ(a.lista()->GetItemText(1, AS::ColCod), QStringLiteral("002"));
    EXPECT_EQ(files(c.CartellaFoto(copia)), QStringList{"000.jpg"});
    EXPECT_TRUE(files(c.CartellaDocumenti(copia)).isEmpty());
    // Once the copy is saved, the waiting folder "0" must be empty again, or the next new service
    // could pick up these photos.
    EXPECT_TRUE(files(c.CartellaFoto(QStringLiteral("0"))).isEmpty());

    QStringList testi;
    RispondiMessaggi(*desk, testi, IDOK);
    // Selects the original by identity, because after the copy the current row need not be the
    // original any more.
    a.clicca(a.riga(id));
    a.dlg.OnBnClickedElimina();
    EXPECT_TRUE(files(c.CartellaFoto(id)).isEmpty());
    // Deleting empties the photo folder only; the document is still in place.
    EXPECT_EQ(files(c.CartellaDocumenti(id)), QStringList{"scheda.pdf"});
}

TEST_F(CatalogoTest, SelezioneRestituisceLIdentita)
{
    const QString primo = articolo(QStringLiteral("A1"), QStringLiteral("Primo"));
    articolo(QStringLiteral("A2"), QStringLiteral("Secondo"));
    {
        // The argument 1 opens the archive in selection mode, which changes the title and offers
        // the OK button.
        Archivio<AA> a(1);
        EXPECT_EQ(a.dlg.GetDlgItemText(1001), QStringLiteral("Seleziona Articolo"));
        // The dialog hasn't been shown yet, so isVisible would be false for every control;
        // isVisibleTo asks whether the button would appear along with it.
        EXPECT_TRUE(a.dlg.GetDlgItem(IDOK)->isVisibleTo(&a.dlg));
        // The first row is selected from the start, so confirming at once returns a valid
        // identity.
        EXPECT_EQ(a.dlg.m_strSelID, a.lista()->GetItemText(0, 0));
        // A click below the rows shows no row: the identity is empty.
        a.dlg.show();
        QWidget* vp = a.lista()->viewport();
        // Five pixels above the bottom edge of the viewport, well below the two rows. The dialog
        // is shown first so that the list has its real size.
        QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(30, vp->height() - 5));
        EXPECT_TRUE(a.dlg.m_strSelID.isEmpty());
        EXPECT_EQ(a.dlg.GetDlgItemText(1100), QStringLiteral("NoFoto"));
        a.clicca(a.riga(primo));
        // Windows delivers F10 as a system key, hence WM_SYSKEYDOWN; the key confirms like the OK
        // button.
        Premi(a.dlg, 1015, WM_SYSKEYDOWN, VK_F10);
        EXPECT_EQ(a.dlg.GetResult(), IDOK);
        // The identity stays readable after the dialog has ended, which is how a caller gets the
        // selection.
        EXPECT_EQ(a.dlg.m_strSelID, primo);
    }
    servizio(QStringLiteral("001"), QStringLiteral("Posa"));
    Archivio<AS> s(1);
    EXPECT_EQ(s.dlg.GetDlgItemText(1001), QStringLiteral("Seleziona Servizio"));
    EXPECT_FALSE(s.dlg.m_strSelID.isEmpty());
    // Esc closes the archive.
    s.dlg.show();
    // The key goes to the list and not to the dialog, so this also shows that Esc gets through
    // from the control the user works in.
    QTest::keyClick(s.lista(), Qt::Key_Escape);
    EXPECT_TRUE(s.dlg.IsEnded());
    EXPECT_EQ(s.dlg.GetResult(), IDCANCEL);
}

TEST_F(CatalogoTest, ListaStampataEPrintScreen)
{
    // The last argument is the third sale price, 33.5 here, chosen to differ from the purchase
    // price so that the two can't be mistaken for each other.
    articolo(QStringLiteral("A1"), QStringLiteral("Primo"), {}, 0, {}, 0, 33.5);
    articolo(QStringLiteral("A2"), QStringLiteral("Secondo"), {}, 0, {}, 0, 7);
    Archivio<AA> a;
    RecordingDevice rec;
    // The printing object takes ownership of the device it is given. Inoltro is handed over in
    // place of rec, so the test can still read what was recorded.
    a.dlg.Stampa().SetPrintDevice(std::make_unique<Inoltro>(rec));
    ASSERT_EQ(a.dlg.StampaLista(FALSE), 0);
    QStringList testi;
    for (const auto& op : rec.texts())
        testi << op.text;
    // Title, headings and row are each searched for after the one before, so the test also checks
    // their order on the page.
    const int titolo = testi.indexOf(QStringLiteral("Archivio Articoli"));
    ASSERT_GE(titolo, 0) << qPrintable(testi.join(QLatin1Char('|')));
    const int nr = testi.indexOf(QStringLiteral("Nr."), titolo);
    ASSERT_GE(nr, 0);
    EXPECT_EQ(testi.mid(nr, 4), (QStringList{"Nr.", "Codice", "Nome Articolo", QStringLiteral("Prezzo \u20AC")}));
    // First row number 0, the third sale price printed (the list shows the purchase price).
    const int riga = testi.indexOf(QStringLiteral("A1"), nr);
    // At least 1, because the row number is read from the text just before the code.
    ASSERT_GE(riga, 1);
    EXPECT_EQ(testi.mid(riga - 1, 4), (QStringList{"0", "A1", "Primo", "33,50"}));
    EXPECT_EQ(a.lista()->GetItemText(0, AA::ColPrezzoAcq), QStringLiteral("10,00"));
    // A '|' in a name stays in the name's cell; the price keeps its column.
    articolo(QStringLiteral("A3"), QStringLiteral("Tubo | raccordo"), {}, 0, {}, 0, 12);
    // A new archive, opened after the insert, so that its list holds the third article.
    Archivio<AA> a3;
    RecordingDevice rec3;
    a3.dlg.Stampa().SetPrintDevice(std::make_unique<Inoltro>(rec3));
    ASSERT_EQ(a3.dlg.StampaLista(FALSE), 0);
    QStringList testi3;
    for (const auto& op : rec3.texts())
        testi3 << op.text;
    const int riga3 = testi3.indexOf(QStringLiteral("A3"));
    ASSERT_GE(riga3, 1) << qPrintable(testi3.join(QLatin1Char('|')));
    // Numbering starts at 0, so the third article prints as 2. A name split at the bar would push
    // the price out of these four texts.
    EXPECT_EQ(testi3.mid(riga3 - 1, 4), (QStringList{"2", "A3", "Tubo | raccordo", "12,00"}));

    // The service list prints its own price.
    servizio(QStringLiteral("001"), QStringLiteral("Posa"), 0, 0, 45);
    Archivio<AS> sa;
    RecordingDevice rs;
    sa.dlg.Stampa().SetPrintDevice(std::make_unique<Inoltro>(rs));
    ASSERT_EQ(sa.dlg.StampaLista(FALSE), 0);
    QStringList ts;
    for (const auto& op : rs.texts())
        ts << op.text;
    EXPECT_TRUE(ts.contains(QStringLiteral("Archivio Servizi")));
    EXPECT_TRUE(ts.contains(QStringLiteral("Nome Servizio")));
    const int r = ts.indexOf(QStringLiteral("001"));
    ASSERT_GE(r, 1);
    // Services are numbered from 0 too, and print the price 45 given when the service was created.
    EXPECT_EQ(ts.mid(r - 1, 4), (QStringList{"0", "001", "Posa", "45,00"}));
}

TEST_F(CatalogoTest, CelleDellaListaNelFormatoDellaColonna)
{
    const QString id = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
    // Each checked value tests one formatting rule: three decimals, a sum that binary arithmetic
    // makes 0.30000000000000004, a tie at the third decimal, and a single decimal.
    exec(QStringLiteral("UPDATE ARTICOLI SET PREZZOACQ = 12.345, PREZZO1 = 0.1 + 0.2, SCONTO = 7.125, PESO = 1.5, "
                        "RICARICO = 33.3333333, IMBALLO = 1234.5, CARICHI = 0, SCOACQ = 100, RICARTRE = 2.675 "
                        "WHERE ID = %1")
             .arg(id));
    Archivio<AA> a;
    ASSERT_EQ(a.lista()->GetItemCount(), 1);
    // Own decimals with at least two; two decimals; a real sum shown as its value.
    EXPECT_EQ(a.lista()->GetItemText(0, AA::ColPrezzoAcq), QStringLiteral("12,345"));
    EXPECT_EQ(a.lista()->GetItemText(0, AA::ColPrezzo1), QStringLiteral("0,30"));
    // 7.125 is exact in binary, so this is a true tie: it goes up to 7,13, where rounding to even
    // would give 7,12.
    EXPECT_EQ(a.lista()->GetItemText(0, 10), QStringLiteral("7,13")); // SCONTO, two decimals
    EXPECT_EQ(a.lista()->GetItemText(0, 19), QStringLiteral("1,50")); // PESO
}

TEST_F(CatalogoTest, SuggerimentiDeiPulsanti)
{
    // Both archives must show the same texts. The spaces before some of the line breaks and the
    // curly apostrophe are part of the comparison.
    const std::pair<int, QString> attesi[] = {
        {IDOK, QStringLiteral("Conferma il salvataggio.\n(F10)")},
        {IDCANCEL, QStringLiteral("Esce senza salvare. \n(Esc)")},
        {ID_HELP, QStringLiteral("Apre la guida all\u2019applicazione.\n(F1)")},
        {57679, QStringLiteral("Stampa con scelta (Stamp + Shift)\nStampa predefinita (Stamp + Shift + Ctrl)")},
        {57680, QStringLiteral("Anteprima di Stampa \n(Stamp)")},
    };
    Archivio<AA> a;
    Archivio<AS> s;
    for (const auto& [id, testo] : attesi) {
        // Adds the control's number to a failure message, as the texts alone don't say which
        // button failed.
        SCOPED_TRACE(id);
        EXPECT_EQ(a.dlg.GetDlgItem(id)->toolTip(), testo);
        EXPECT_EQ(s.dlg.GetDlgItem(id)->toolTip(), testo);
    }
}

TEST_F(CatalogoTest, DuplicaPrendeIlBarcodeEstrattoPerLaCopia)
{
    const QString modello = articolo(QStringLiteral("M1"), QStringLiteral("Modello")); // barcode 2000000000001
    // Sets the counter away from the model's own barcode, so the result shows which of the two
    // numbers the copy was derived from.
    exec(QStringLiteral("UPDATE _BARCODEGEN SET CODICE = '2000000000003'"));
    Archivio<AA> a;
    a.clicca(a.riga(modello));
    QString mostrato;
    desk->onModal<DlgArticolo>([&](DlgArticolo& d) {
        EXPECT_TRUE(Mostra(d));
        // Read before anything is typed, so this is the barcode the dialog itself proposes.
        mostrato = Testo(d, DlgArticolo::IDC_BARCODE);
        // The copy gets a code of its own, by which the query below finds it.
        Digita(d, DlgArticolo::IDC_CODICE, QStringLiteral("M2"));
        QTest::mouseClick(d.GetDlgItem(IDOK), Qt::LeftButton);
        return IDOK;
    }, true);
    a.dlg.OnBnClickedDuplica();
    // The copy's own number: the counter's 2000000000003 plus the step of 3.
    EXPECT_EQ(mostrato, QStringLiteral("2000000000006"));
    EXPECT_EQ(text(QStringLiteral("SELECT BARCODE FROM ARTICOLI WHERE COD = 'M2'")), QStringLiteral("2000000000006"));
    // The model's barcode still belongs to one article only: the copy did not inherit it.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ARTICOLI WHERE BARCODE = '2000000000001'")),
              QStringLiteral("1"));
    // The counter now stands at the number just given out, so the next copy will start from there.
    EXPECT_EQ(text(QStringLiteral("SELECT CODICE FROM _BARCODEGEN")), QStringLiteral("2000000000006"));
    ASSERT_EQ(a.lista()->GetItemCount(), 2);
    EXPECT_EQ(a.lista()->GetItemText(1, 13), QStringLiteral("2000000000006"));
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
}

TEST_F(CatalogoTest, ArticoloSenzaFornitoreNonSiLegaAUnFornitore)
{
    // The settings remember supplier 1 of another database; this one has no supplier yet.
    theApp.WriteProfileString(QStringLiteral("MEMODATA"), QStringLiteral("ArticoloFornitore"),
                              QStringLiteral("Rossi Forniture"));
    theApp.WriteProfileString(QStringLiteral("MEMODATA"), QStringLiteral("ArticoloFornitoreCod"), QStringLiteral("1"));
    Archivio<AA> a;
    // The same handler serves both the Nuovo and the Duplica below, and the count of 2 after them
    // relies on it.
    desk->onModal<DlgArticolo>([&](DlgArticolo& d) {
        EXPECT_TRUE(Mostra(d));
        // The remembered name is not proposed, because this database has no such supplier.
        EXPECT_EQ(Testo(d, DlgArticolo::IDC_FORNITORE), QString());
        Digita(d, DlgArticolo::IDC_CODICE, QStringLiteral("C1"));
        Digita(d, DlgArticolo::IDC_NOME, QStringLiteral("Cavo"));
        QTest::mouseClick(d.GetDlgItem(IDOK), Qt::LeftButton);
        return IDOK;
    });
    a.dlg.OnBnClickedNuovo();
    ASSERT_EQ(a.lista()->GetItemCount(), 1);
    a.clicca(0);
    a.dlg.OnBnClickedDuplica();
    // The new article and its copy are both stored with an empty supplier name and identity 0,
    // which stands for no supplier.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ARTICOLI WHERE FORNITORE = '' AND IDFOR = 0")),
              QStringLiteral("2"));
    // Saving without a supplier also replaces the remembered identity 1, so it can't be offered to
    // the next article.
    EXPECT_EQ(theApp.GetProfileString(QStringLiteral("MEMODATA"), QStringLiteral("ArticoloFornitoreCod")),
              QStringLiteral("0"));

    // The first supplier made afterwards owns none of them.
    const QString id = fornitore(QStringLiteral("Primo Fornitore"), QStringLiteral("www.primo.it/"));
    // Had the remembered identity been stored with the articles, a new supplier receiving that
    // same number would suddenly own them.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ARTICOLI WHERE IDFOR = %1").arg(id)), QStringLiteral("0"));

    // A remembered identity goes with its name: only both together name a supplier of this
    // database, which then comes with its own web address; the remembered address (of whatever
    // supplier, of whatever database) is never proposed.
    theApp.WriteProfileString(QStringLiteral("MEMODATA"), QStringLiteral("ArticoloFornitoreWeb"),
                              QStringLiteral("www.altro-database.it/"));
    // Four pairs of remembered name and identity: no name, another name, the right name with
    // another identity, and both right. Only the last may link the article.
    struct Caso
    {
        const char* nome;
        // True remembers the identity of the supplier just made; false remembers 99, which is
        // meant to match none.
        bool conId;
        const char* mostrato;
        bool legato;
    } casi[] = {{"", true, "", false},
                {"Primo F.", true, "", false},
                {"Primo Fornitore", false, "", false},
                {"Primo Fornitore", true, "Primo Fornitore", true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        theApp.WriteProfileString(QStringLiteral("MEMODATA"), QStringLiteral("ArticoloFornitore"),
                                  QString::fromUtf8(c.nome));
        theApp.WriteProfileString(QStringLiteral("MEMODATA"), QStringLiteral("ArticoloFornitoreCod"),
                                  c.conId ? id : QStringLiteral("99"));
        // A new dialog for each case, because the remembered supplier is picked up while the
        // dialog is being initialised.
        DlgArticolo d;
        d.m_strTitolo = QStringLiteral("Nuovo");
        d.InitDialog();
        EXPECT_EQ(Testo(d, DlgArticolo::IDC_FORNITORE), QString::fromUtf8(c.mostrato));
        EXPECT_EQ(d.m_strIdFor, c.legato ? id : QStringLiteral("0"));
        // The address shown is the supplier's own from the database; the other one remembered in
        // the settings must not appear in any of the cases.
        EXPECT_EQ(Testo(d, DlgArticolo::IDC_LINK), c.legato ? QStringLiteral("www.primo.it/") : QString());
        // Closes without saving, so no case changes the database for the next one.
        d.EndDialog(IDCANCEL);
    }
}
