// The main window: the exit question on every way out, the archive buttons, the background
// picture looked up in the current folder.
#include "MainWindowFixture.h"

#include "main/DlgArchivi.h"
#include "main/DlgConfig.h"
#include "forms/DlgMesageConf.h"
#include "platform/shell/ProgramFolder.h"
#include "clients_suppliers/DlgArchivioClienti.h"
#include "clients_suppliers/DlgArchivioFornitori.h"
#include "sites/DlgArchivioCantieri.h"

#include <QAbstractButton>
#include <QTest>

namespace {

// Drives the main window with real Qt keys and clicks while desk stands in for the user: onModal
// scripts the reply of a modal window, desk->modals records what was opened and desk->boxes what
// was reported. The tests read those records together with the window's own end state and result.
// They also depend on the current folder, which SetUp points at the program folder and the last
// test moves.
class DlgArchiviTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        installa(QStringLiteral("zlmrz.i"));
        // The current folder belongs to the whole process, not to one test, so it is set again
        // before each test.
        QDir::setCurrent(prog());
    }
};

} // namespace

TEST_F(DlgArchiviTest, DomandaDUscitaSuOgniVia)
{
    using Via = std::function<void(DlgArchivi&)>;
    // Esc is sent to the button 1016 and not to the window, so the key has to find its way from a
    // child control to the exit question.
    const std::pair<const char*, Via> vie[] = {
        {"Esc", [](DlgArchivi& d) { QTest::keyClick(d.GetDlgItem(1016), Qt::Key_Escape); }},
        {"casella di chiusura", [](DlgArchivi& d) { d.close(); }},
        {"pulsante 2",
         [](DlgArchivi& d) { qobject_cast<QAbstractButton*>(d.GetDlgItem(IDCANCEL))->click(); }},
        {"WM_CLOSE (Alt+F4)", [](DlgArchivi& d) { d.WindowProc(WM_CLOSE, 0, 0); }},
    };
    // Each pair is the question's reply and the result expected from the window: 1 ends it with
    // IDOK, 7 with IDCANCEL. For 2 the window must stay open, and -1 is only the marker that the
    // check on fine below looks for.
    const std::pair<int, int> risposte[] = {{1, IDOK}, {7, IDCANCEL}, {2, -1}};
    for (const auto& [nome, via] : vie) {
        for (const auto& [risposta, fine] : risposte) {
            SCOPED_TRACE(std::string(nome) + " -> " + std::to_string(risposta));
            QString messaggio;
            int tipo = 0;
            // The record belongs to the fixture and outlasts a round; without this the second
            // round would count two questions and stop at the size check.
            desk->modals.clear();
            // A C++17 lambda cannot capture the structured binding risposta by name, hence the
            // copy r. The message and type go out by reference because they are checked after the
            // question has closed.
            desk->onModal<DlgMesageConf>(
                [&, r = risposta](DlgMesageConf& m) {
                    messaggio = m.m_strMessaggio;
                    tipo = m.m_nTipo;
                    return r;
                },
                true);
            DlgArchivi dlg;
            dlg.InitDialog();
            dlg.show();
            via(dlg);
            ASSERT_EQ(desk->modals.size(), 1u); // asked once, not twice
            EXPECT_EQ(desk->modals[0].className, QStringLiteral("DlgMesageConf"));
            EXPECT_EQ(messaggio,
                      QStringLiteral("**********************************\n Sei sicuro di voler uscire dal \n"
                                     "   programma?\n**********************************"));
            EXPECT_EQ(tipo, 1);
            if (fine < 0) {
                EXPECT_FALSE(dlg.IsEnded());
                EXPECT_TRUE(dlg.isVisible());
                EXPECT_FALSE(dlg.m_hBitmap.isNull()); // the picture is still there
            } else {
                EXPECT_TRUE(dlg.IsEnded());
                EXPECT_EQ(dlg.GetResult(), fine);
            }
        }
    }
}

TEST_F(DlgArchiviTest, OgniPulsanteApreIlSuoArchivio)
{
    QString titoloClienti, titoloFornitori;
    // The titles are copied out while the archive window is open and compared only after the loop,
    // when that window may no longer exist.
    desk->onModal<DlgArchivioClienti>([&](DlgArchivioClienti& d) {
        titoloClienti = d.m_strTitolo;
        return IDCANCEL;
    });
    desk->onModal<DlgArchivioFornitori>([&](DlgArchivioFornitori& d) {
        titoloFornitori = d.m_strTitolo;
        return IDCANCEL;
    });
    // An archive the main window opens without a title shows its own in its banner.
    QString bandaCantieri;
    desk->onModal<DlgArchivioCantieri>([&](DlgArchivioCantieri& d) {
        bandaCantieri = d.GetDlgItemText(ArchivioBase::IDC_TITOLO);
        return IDCANCEL;
    });
    // Only three of these fifteen windows have a handler above; for the others the recorded class
    // name is the whole check.
    const std::pair<int, const char*> pulsanti[] = {
        {1016, "DlgArchivioClienti"},
        {1015, "DlgArchivioFornitori"},
        {1014, "DlgArchivioArticoli"},
        {1018, "DlgArchivioServizi"},
        {1017, "DlgArchivioCantieri"},
        {1023, "DlgArchivioPreventivi"},
        {1021, "DlgArchivioFattureVen"},
        {1020, "DlgArchivioDdtVendite"},
        {1029, "DlgArchivioNoteAccredito"},
        {1019, "DlgArchivioPagamenti"},
        {1026, "DlgArchivioDdtAcquisti"},
        {1025, "DlgArchivioFattureAcquisto"},
        {1032, "DlgArchivioFattureAcqSer"},
        {1030, "DlgArchivioCertificati"},
        {1163, "DlgConfig"},
    };
    DlgArchivi dlg;
    dlg.InitDialog();
    dlg.show();
    for (const auto& [id, classe] : pulsanti) {
        SCOPED_TRACE(classe);
        desk->modals.clear();
        // A missing control or one that is no button gives null here, and the fatal check stops
        // the test before the pointer is used.
        auto* b = qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id));
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->isVisible());
        b->click();
        ASSERT_EQ(desk->modals.size(), 1u);
        EXPECT_EQ(desk->modals[0].className, QString::fromLatin1(classe));
        // The same main window serves the whole table, so closing an archive must not end it.
        EXPECT_FALSE(dlg.IsEnded());
    }
    EXPECT_EQ(titoloClienti, QStringLiteral("Archivio Clienti"));
    EXPECT_EQ(titoloFornitori, QStringLiteral("Archivio Fornitori"));
    EXPECT_EQ(bandaCantieri, QStringLiteral("Archivio Cantieri"));

    // The buttons nothing shows stay out of reach.
    for (int id : {1031, 1028, 57672, 57673, 57674, 57675, 57676}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(dlg.GetDlgItem(id)->isVisible());
        // isVisible would also be false if the main window itself were hidden; isVisibleTo leaves
        // the window's own state out of the question.
        EXPECT_FALSE(dlg.GetDlgItem(id)->isVisibleTo(&dlg));
    }
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
}

TEST_F(DlgArchiviTest, SfondoCercatoNellaCartellaCorrente)
{
    {
        DlgArchivi dlg;
        dlg.InitDialog();
        dlg.show();
        EXPECT_EQ(dlg.m_bmInfo, QSize(1100, 760));
        EXPECT_TRUE(desk->boxes.empty());
    }
    // Started from another folder: one box, then the window works without the picture.
    QTemporaryDir altrove;
    QDir::setCurrent(altrove.path());
    DlgArchivi dlg;
    dlg.InitDialog();
    dlg.show();
    EXPECT_TRUE(dlg.m_hBitmap.isNull());
    ASSERT_FALSE(desk->boxes.empty());
    EXPECT_EQ(desk->boxes[0].text, QStringLiteral("Error loading bitmap"));
    EXPECT_EQ(desk->boxes[0].caption, shell::applicationTitle());
    // A later size change tries again and finds it once the folder holds it.
    QDir::setCurrent(prog());
    // Qt sends a resize event only when the size really changes, so both sides shrink by 20 to
    // trigger the second attempt.
    dlg.resize(dlg.width() - 20, dlg.height() - 20);
    EXPECT_FALSE(dlg.m_hBitmap.isNull());
}
