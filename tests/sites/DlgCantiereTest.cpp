// The site editor driven headless: a preset client, a change of client in the name and in the
// confirmed estimates, the dates, the town choice, photos past the ninth and the folder "0".
#include "SitiTest.h"

#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_ImageSt.h"
#include "sites/DlgCantiere.h"
#include "support/IncollaInOgniCasella.h"
#include "support/TastieraItaliana.h"

#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <sqlite3.h>

namespace {

struct Editor
{
    DlgCantiere dlg;
    explicit Editor(const QString& id = QString(), const QString& cliente = QString(),
                    const QString& idCliente = QString())
    {
        dlg.m_strTitolo = id.isEmpty() ? QStringLiteral("Nuovo") : QStringLiteral("Modifica -> x");
        dlg.m_strID = id;
        dlg.m_strCliente = cliente;
        dlg.m_strIDCliente = idCliente;
        dlg.InitDialog();
    }
};

} // namespace

TEST_F(SitiTest, CantiereClientePreimpostato)
{
    cliente(QStringLiteral("Alfa"));
    const QString idCl = cliente(QStringLiteral("Rossi Mario"));
    exec(QStringLiteral("UPDATE CLIENTI SET PROV = 'MI', REGIONE = 'Lombardia' WHERE ID = ") + idCl);
    Editor e(QString(), QStringLiteral("Rossi Mario"), idCl);
    EXPECT_EQ(e.dlg.windowTitle(), QStringLiteral("Cantiere - Nuovo"));
    EXPECT_EQ(Testo(e.dlg, 1070), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(Testo(e.dlg, 1019), QStringLiteral("Via Roma 1"));
    EXPECT_EQ(Testo(e.dlg, 1020), QStringLiteral("20100"));
    EXPECT_EQ(Testo(e.dlg, 1022), QStringLiteral("MI"));
    EXPECT_EQ(Testo(e.dlg, 1056), QStringLiteral("Lombardia"));
    EXPECT_EQ(e.dlg.GetDlgItemAs<QComboBox>(1084)->currentText(), QStringLiteral("Milano"));
    EXPECT_EQ(e.dlg.m_strIDCliente, idCl);
    EXPECT_EQ(e.dlg.GetFocus(), e.dlg.GetDlgItem(1070));
    EXPECT_EQ(e.dlg.GetDlgItemAs<QLineEdit>(1070)->cursorPosition(), 11);

    Scrivi(e.dlg, 1070, QStringLiteral("Rossi Mario - Villa"));
    e.dlg.OnBnClickedOk();
    ASSERT_EQ(e.dlg.GetResult(), IDOK);
    const QString id = e.dlg.m_strID;
    EXPECT_EQ(text(QStringLiteral("SELECT IDCL FROM CANTIERI WHERE ID = ") + id), idCl);
    EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM CANTIERI WHERE ID = ") + id), QStringLiteral("Rossi Mario - Villa"));
    // No closing date: NULL; the opening date is today.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM CANTIERI WHERE DATAB IS NULL AND ID = ") + id),
              QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM CANTIERI WHERE DATAA = #%1# AND ID = ")
                       .arg(testenv::oggi().toString(QStringLiteral("yyyy/MM/dd"))) +
                   id),
              QStringLiteral("1"));
}

TEST_F(SitiTest, CantiereNuovoClienteNelNome)
{
    const QString idRossi = cliente(QStringLiteral("Rossi"));
    const QString idBianchi = cliente(QStringLiteral("Bianchi"));
    exec(QStringLiteral("UPDATE CLIENTI SET ADDRESS = 'Via Verdi 3', CITTA = 'Asti' WHERE ID = ") + idBianchi);
    const QString id = cantiere(QStringLiteral("Rossi - Villa al mare"), idRossi);
    Editor e(id);
    EXPECT_EQ(e.dlg.GetDlgItemAs<QComboBox>(1085)->currentText(), QStringLiteral("Rossi"));
    EXPECT_FALSE(e.dlg.Modificato());
    ScegliVoce(e.dlg, 1085, QStringLiteral("Bianchi"));
    EXPECT_EQ(Testo(e.dlg, 1070), QStringLiteral("Bianchi - Villa al mare"));
    EXPECT_EQ(Testo(e.dlg, 1019), QStringLiteral("Via Verdi 3"));
    EXPECT_EQ(e.dlg.m_strIDCliente, idBianchi);
    EXPECT_TRUE(e.dlg.Modificato());
    // No estimate: no question.
    e.dlg.OnBnClickedOk();
    ASSERT_EQ(e.dlg.GetResult(), IDOK);
    EXPECT_TRUE(desk->boxTexts().isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT IDCL FROM CANTIERI WHERE ID = ") + id), idBianchi);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM CANTIERI WHERE DATAA = #2009/03/01# AND ID = ") + id),
              QStringLiteral("1"));
}

TEST_F(SitiTest, CantiereClienteCambiatoConPreventiviConfermati)
{
    const QString idRossi = cliente(QStringLiteral("Rossi"));
    cliente(QStringLiteral("Verdi"));
    const QString idVerdi2 = cliente(QStringLiteral("Verdi"));
    const QString id = cantiere(QStringLiteral("Rossi Villa"), idRossi);
    const QString conf = preventivo(id, idRossi, true);
    const QString bozza = preventivo(id, idRossi, false);
    const QString domanda = QStringLiteral("Attenzione! Continuando anche i preventivi confermati per questo cantiere "
                                           "passano in automatico al\n Cliente: Verdi \n\nSei sicuro di voler procedere?");
    {
        // No: nothing written, the editor stays with what was entered.
        desk->answerBox(QStringLiteral("Attenzione! Continuando"), IDNO, true);
        Editor e(id);
        ScegliVoce(e.dlg, 1085, QStringLiteral("Verdi"), 1);
        e.dlg.OnBnClickedOk();
        EXPECT_EQ(desk->boxTexts(), QStringList{domanda});
        EXPECT_FALSE(e.dlg.IsEnded());
        EXPECT_EQ(Testo(e.dlg, 1070), QStringLiteral("Verdi Villa"));
        EXPECT_EQ(text(QStringLiteral("SELECT IDCL FROM CANTIERI WHERE ID = ") + id), idRossi);
        EXPECT_EQ(text(QStringLiteral("SELECT IDCL FROM PREVENTIVI WHERE ID = ") + conf), idRossi);

        // Yes: the confirmed estimate goes to the chosen client (the second of that name).
        desk->answerBox(QStringLiteral("Attenzione! Continuando"), IDYES, true);
        e.dlg.OnBnClickedOk();
        ASSERT_EQ(e.dlg.GetResult(), IDOK);
    }
    EXPECT_EQ(text(QStringLiteral("SELECT IDCL FROM CANTIERI WHERE ID = ") + id), idVerdi2);
    EXPECT_EQ(text(QStringLiteral("SELECT IDCL FROM PREVENTIVI WHERE ID = ") + conf), idVerdi2);
    EXPECT_EQ(text(QStringLiteral("SELECT IDCL FROM PREVENTIVI WHERE ID = ") + bozza), idRossi);
    // Reopened, the list shows the site's own client among the two of that name.
    Editor e(id);
    auto* clienti = e.dlg.GetDlgItemAs<QS_ComboBox>(1085);
    EXPECT_EQ(clienti->GetItemText(clienti->currentIndex(), 1), idVerdi2);
}

TEST_F(SitiTest, CantiereCittaEChiusura)
{
    const QString id = cantiere(QStringLiteral("Villa"));
    Editor e(id);
    ASSERT_TRUE(e.dlg.FireTimer(6));
    auto* citta = e.dlg.GetDlgItemAs<QComboBox>(1084);
    ASSERT_GT(citta->count(), 100);
    EXPECT_EQ(citta->currentText(), QStringLiteral("Torino"));
    EXPECT_FALSE(e.dlg.Modificato());
    ScegliVoce(e.dlg, 1084, QStringLiteral("Asti"));
    EXPECT_EQ(Testo(e.dlg, 1022), QStringLiteral("AT"));
    EXPECT_FALSE(Testo(e.dlg, 1020).isEmpty());
    EXPECT_TRUE(e.dlg.Modificato());
    // Enter on Cancel asks before dropping the change; staying keeps the editor open.
    int domande = 0;
    RispondiChiusura(*desk, domande, 2);
    EXPECT_TRUE(Premi(e.dlg, IDCANCEL, WM_KEYDOWN, VK_RETURN));
    EXPECT_EQ(domande, 1);
    EXPECT_FALSE(e.dlg.IsEnded());
}

TEST_F(SitiTest, CantiereFoto)
{
    const QString scelta = prog() + QStringLiteral("scelta.jpg");
    foto(scelta, Qt::blue);
    {
        // A new site: photos gather in "0" and go to the new identity at the save.
        foto(prog() + QStringLiteral("Imm/Cantieri/0/000.jpg")); // left over from an abandoned site
        Editor e;
        EXPECT_TRUE(files(prog() + QStringLiteral("Imm/Cantieri/0/")).isEmpty());
        desk->answerOpenFile(scelta);
        e.dlg.OnBnClickedFotoNew();
        EXPECT_EQ(files(prog() + QStringLiteral("Imm/Cantieri/0/")), QStringList{QStringLiteral("000.jpg")});
        Scrivi(e.dlg, 1070, QStringLiteral("Nuovo"));
        e.dlg.OnBnClickedOk();
        ASSERT_EQ(e.dlg.GetResult(), IDOK);
        EXPECT_EQ(files(prog() + QStringLiteral("Imm/Cantieri/") + e.dlg.m_strID + QStringLiteral("/")),
                  QStringList{QStringLiteral("000.jpg")});
        EXPECT_TRUE(files(prog() + QStringLiteral("Imm/Cantieri/0/")).isEmpty());
    }
    // A tenth photo is "009" and is shown in the first box.
    const QString id = cantiere(QStringLiteral("Villa"));
    const QString cartella = prog() + QStringLiteral("Imm/Cantieri/") + id + QStringLiteral("/");
    for (int i = 0; i < 9; ++i)
        foto(cartella + QString::asprintf("%03d.jpg", i));
    Editor e(id);
    EXPECT_EQ(e.dlg.Slot()[8]->GetImagePath(), cartella + QStringLiteral("008.jpg"));
    desk->answerOpenFile(scelta);
    e.dlg.OnBnClickedFotoNew();
    EXPECT_TRUE(files(cartella).contains(QStringLiteral("009.jpg")));
    EXPECT_EQ(e.dlg.Slot()[0]->GetImagePath(), scelta);
    // "Gestione": the folder goes to the desktop's file manager, the box waits.
    e.dlg.OnBnClickedGestioneFoto();
    ASSERT_EQ(desk->processes.size(), 1u);
    EXPECT_EQ(desk->processes[0].program, QStringLiteral("xdg-open"));
    EXPECT_EQ(desk->processes[0].args, QStringList{QDir::cleanPath(cartella)});
    EXPECT_EQ(desk->boxTexts().last(), QStringLiteral("Chiudere la finestra: \n\n Gestione foto"));
    EXPECT_EQ(e.dlg.Slot()[0]->GetImagePath(), cartella + QStringLiteral("000.jpg"));
}

TEST_F(SitiTest, CantiereClientePreimpostatoDigitandoDopoIlNome)
{
    // Opened on screen from a document with its client: the typing goes after the name. Saved by
    // Enter on OK, or by F10 as the OK's tip "(F10)" says (before, F10 did nothing here).
    const QString idCl = cliente(QStringLiteral("Bianchi"));
    for (const bool bF10 : {true, false}) {
        SCOPED_TRACE(bF10);
        desk->onModal<DlgCantiere>(
            [&](DlgCantiere& d) {
                auto* nome = d.GetDlgItemAs<QLineEdit>(DlgCantiere::kNome);
                EXPECT_EQ(QApplication::focusWidget(), nome);
                EXPECT_FALSE(nome->hasSelectedText());
                QTest::keyClicks(nome, QStringLiteral(" - Villa"));
                EXPECT_TRUE(d.GetDlgItem(IDOK)->toolTip().contains(QStringLiteral("(F10)")));
                if (bF10) {
                    QTest::keyClick(nome, Qt::Key_F10);
                    EXPECT_TRUE(d.IsEnded());
                    return IDCANCEL;
                }
                QWidget* ok = d.GetDlgItem(IDOK);
                ok->setFocus();
                QTest::keyClick(ok, Qt::Key_Return);
                return IDCANCEL;
            },
            true);
        DlgCantiere d;
        d.m_strTitolo = QStringLiteral("Archivio FATTUREV-> FatturaV -> Nuovo Cantiere");
        d.m_strCliente = QStringLiteral("Bianchi");
        d.m_strIDCliente = idCl;
        ASSERT_EQ(d.DoModal(), IDOK);
        EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM CANTIERI WHERE ID = ") + d.m_strID),
                  QStringLiteral("Bianchi - Villa"));
        // What an archive copies back into its row.
        EXPECT_EQ(d.Campo(QStringLiteral("NOME")), QStringLiteral("Bianchi - Villa"));
        EXPECT_EQ(d.Campo(QStringLiteral("CLIENTE")), QStringLiteral("Bianchi"));
        EXPECT_EQ(d.Campo(QStringLiteral("IDCL")), idCl);
        EXPECT_EQ(d.Campo(QStringLiteral("DATAA")),
                  testenv::oggi().toString(QStringLiteral("dd/MM/yy")));
        EXPECT_EQ(d.Campo(QStringLiteral("DATAB")), QString());
        EXPECT_EQ(d.Campo(QStringLiteral("CITTA")), QStringLiteral("Milano"));
    }
}

TEST_F(SitiTest, CantiereEPreventiviInsiemeONiente)
{
    const QString idRossi = cliente(QStringLiteral("Rossi"));
    const QString idVerdi = cliente(QStringLiteral("Verdi"));
    const QString id = cantiere(QStringLiteral("Rossi Villa"), idRossi);
    const QString conf = preventivo(id, idRossi, true);
    desk->answerBox(QStringLiteral("Attenzione! Continuando"), IDYES);
    // The site's own update fails after the estimates were moved: neither stays.
    ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(),
                           "CREATE TRIGGER NO_CANT BEFORE UPDATE ON CANTIERI BEGIN SELECT RAISE(ABORT, 'bloccato'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Editor e(id);
    ScegliVoce(e.dlg, 1085, QStringLiteral("Verdi"));
    e.dlg.OnBnClickedOk();
    EXPECT_FALSE(e.dlg.IsEnded());
    EXPECT_TRUE(desk->boxTexts().last().contains(QStringLiteral("bloccato")));
    EXPECT_EQ(text(QStringLiteral("SELECT IDCL FROM PREVENTIVI WHERE ID = ") + conf), idRossi);
    EXPECT_EQ(text(QStringLiteral("SELECT IDCL FROM CANTIERI WHERE ID = ") + id), idRossi);
    // Once the site can be written, both move together.
    ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(), "DROP TRIGGER NO_CANT", nullptr, nullptr, nullptr), SQLITE_OK);
    e.dlg.OnBnClickedOk();
    ASSERT_EQ(e.dlg.GetResult(), IDOK);
    EXPECT_EQ(text(QStringLiteral("SELECT IDCL FROM PREVENTIVI WHERE ID = ") + conf), idVerdi);
    EXPECT_EQ(text(QStringLiteral("SELECT IDCL FROM CANTIERI WHERE ID = ") + id), idVerdi);
}

// "Data Apertura" typed as an Italian keyboard sends it ("/" is Shift+7), the box entered by a
// press at the centre of the date it shows, and OK pressed with the mouse: the day typed is stored.
TEST_F(SitiTest, CantiereDataAperturaDigitataConShift)
{
    const QString idCl = cliente(QStringLiteral("Rossi Mario"));
    for (const char* digitato : {"10/12/2026", "10/12/26", "10.12.2026"}) {
        SCOPED_TRACE(digitato);
        desk->boxes.clear();
        Editor e(QString(), QStringLiteral("Rossi Mario"), idCl);
        e.dlg.show();
        e.dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&e.dlg));
        PremiAlCentro(e.dlg.GetDlgItem(DlgCantiere::kDataA)->findChild<QLineEdit*>());
        DigitaItaliano(QString::fromLatin1(digitato));
        QTest::mouseClick(e.dlg.GetDlgItem(IDOK), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(e.dlg.GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM CANTIERI WHERE DATAA = #2026/12/10# AND ID = ") + e.dlg.m_strID),
                  QStringLiteral("1"));
    }
}

// A very long text pasted into each text box of the site editor (the name, the notes, ...): no
// box takes more than it shows whole, and what was left out is told, never cut unseen.
TEST_F(SitiTest, CantiereTestoEnormeIncollatoEntraFinoAlloStopEDiceIlResto)
{
    Editor e;
    const QList<int> caselle = IncollaInOgniCasella(e.dlg, *desk, QString(40'000, u'y'));
    EXPECT_TRUE(caselle.contains(DlgCantiere::kNome));
    EXPECT_TRUE(caselle.contains(DlgCantiere::kNote));
}
