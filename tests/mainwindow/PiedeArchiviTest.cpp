// The footer of an archive says what the list shows, also while a question about the list is up.
#include "MainWindowFixture.h"

#include "QS_Func/QS_ListCtrl.h"

#include "clients_suppliers/DlgArchivioClienti.h"

#include <QLineEdit>
#include <QTest>

namespace {

// A desktop that looks at the window behind each box as the box comes up.
class DesktopCheGuarda : public ScriptedDesktop
{
public:
    std::function<void(const QString&)> alBox;
    int messageBox(const QString& text, const QString& caption, UINT type) override
    {
        if (alBox) alBox(text);
        return ScriptedDesktop::messageBox(text, caption, type);
    }
};

} // namespace

TEST_F(MainWindowTest, IlConteggioDeiClientiSegueLaListaVuotaGiaAllaDomanda)
{
    exec(QStringLiteral("INSERT INTO CLIENTI (NOME) VALUES ('Rossi Mario')"));
    desk.reset();
    auto* guarda = new DesktopCheGuarda;
    desk.reset(guarda);
    guarda->setDefaultBoxAnswer(IDNO);
    DlgArchivioClienti a;
    a.InitDialog();
    a.show();
    a.FireTimer(1);
    ASSERT_EQ(a.Lista()->GetItemCount(), 1);
    EXPECT_EQ(a.GetDlgItemText(DlgArchivioClienti::IDC_NUMERO), QStringLiteral("1"));
    // A name nobody has: the list empties and asks whether to clear the filters; behind the
    // question, and after No, the count says 0.
    QStringList visti;
    guarda->alBox = [&](const QString& testo) {
        visti << testo + QStringLiteral(" | righe %1, Totali %2")
                             .arg(a.Lista()->GetItemCount())
                             .arg(a.GetDlgItemText(DlgArchivioClienti::IDC_NUMERO));
    };
    auto* filtro = a.GetDlgItemAs<QLineEdit>(DlgArchivioClienti::IDC_FILTRO_NOME);
    QTest::mouseClick(filtro, Qt::LeftButton, {}, filtro->rect().center());
    QTest::keyClicks(filtro, QStringLiteral("zzz"));
    for (UINT_PTR t = 2; t <= 3; ++t)
        a.FireTimer(t);
    EXPECT_EQ(visti, QStringList{QStringLiteral("Nessun Cliente che soddisfi i filtri \n\n Eliminare i filtri? | righe 0, "
                                                "Totali 0")});
    EXPECT_EQ(a.Lista()->GetItemCount(), 0);
    EXPECT_EQ(a.GetDlgItemText(DlgArchivioClienti::IDC_NUMERO), QStringLiteral("0"));
}
