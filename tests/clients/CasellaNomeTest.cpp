// The client's name box stops at the 80 characters its column keeps, as the office types and
// pastes into it: what does not fit is said, and what is stored is what the box shows.
#include "ClientiFixture.h"

#include "clients_suppliers/DlgCliente.h"
#include "platform/ui/Casella.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace {

struct Cliente
{
    DlgCliente d;
    QLineEdit* nome = nullptr;
    explicit Cliente(const QString& id = QString())
    {
        d.m_strID = id;
        d.InitDialog();
        d.show();
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        nome = d.GetDlgItemAs<QLineEdit>(DlgCliente::IDC_NOME);
        QTest::mouseClick(nome, Qt::LeftButton, {}, QPoint(nome->width() / 2, nome->height() / 2));
        EXPECT_TRUE(nome->hasFocus());
    }
};

// 77 characters, then the town in brackets: 84 in all, the last four past the stop.
const QString kRagione =
    QStringLiteral("Impresa Edile Rossi Mario e Figli di Rossi Giovanni & C. Costruzioni Generali") + QStringLiteral(" (Roma)");

} // namespace

TEST_F(ClientiTest, NomeDigitatoOltreLoStopDettoESalvatoComeMostrato)
{
    ASSERT_EQ(kRagione.size(), 84);
    Cliente c;
    // The towns come once the window is open, before anything is typed.
    ASSERT_TRUE(c.d.FireTimer(6));
    QTest::keyClicks(c.nome, kRagione);
    EXPECT_EQ(c.nome->text(), kRagione.left(80));
    // The characters that did not fit are said in one box once the typing pauses, naming the box:
    // a box at each of them would take the typist's next keys as its answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !desk->boxes.empty(); }));
    QTest::qWait(kPausaDigitazioneMs + 100);
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("ATTENZIONE! \n\"Rag. Sociale\" contiene al massimo 80 "
                                                           "caratteri: 4 caratteri digitati non sono entrati (\"oma)\").")});
    desk->boxes.clear();
    auto* piva = c.d.GetDlgItemAs<QLineEdit>(DlgCliente::IDC_PIVA);
    QTest::mouseClick(piva, Qt::LeftButton, {}, piva->rect().center());
    QTest::keyClick(piva, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(piva, QStringLiteral("0"));
    c.d.OnBnClickedOk();
    ASSERT_TRUE(c.d.IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM CLIENTI WHERE ID = ") + c.d.m_strID), kRagione.left(80));
}

TEST_F(ClientiTest, NomeIncollatoOltreLoStopDiceQuantoResta)
{
    Cliente c;
    QApplication::clipboard()->setText(kRagione);
    QTest::keyClick(c.nome, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(c.nome->text(), kRagione.left(80));
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("ATTENZIONE! \n\"Rag. Sociale\" contiene al massimo 80 "
                                                           "caratteri: 4 caratteri incollati non sono entrati (\"oma)\").")});
    EXPECT_TRUE(c.nome->hasFocus());
}

// A name stored longer than the box (an older database, another program) is shown whole and saved
// as it is while it is left alone; once changed and still too long it is refused, naming the box,
// and the stored name stays whole.
TEST_F(ClientiTest, NomeMemorizzatoPiuLungoDelloStopNonVieneTagliato)
{
    const QString lungo = kRagione + QStringLiteral(" Società Cooperativa a r.l.");
    ASSERT_EQ(lungo.size(), 111);
    const QString id = cliente(lungo);
    {
        Cliente c(id);
        EXPECT_EQ(c.nome->text(), lungo);
        c.d.OnBnClickedOk();
        ASSERT_TRUE(c.d.IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM CLIENTI WHERE ID = ") + id), lungo);
    }
    {
        Cliente c(id);
        QTest::keyClick(c.nome, Qt::Key_End);
        QTest::keyClick(c.nome, Qt::Key_Backspace);
        c.d.OnBnClickedOk();
        EXPECT_FALSE(c.d.IsEnded());
        EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("ATTENZIONE! \n\"Rag. Sociale\" contiene al massimo 80 "
                                                               "caratteri: il testo ne ha 110. Accorciarlo per salvare.")});
        EXPECT_TRUE(c.nome->hasFocus());
        EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM CLIENTI WHERE ID = ") + id), lungo);
    }
}
