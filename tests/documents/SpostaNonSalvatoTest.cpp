// Moving a line in a document never saved: Ctrl+Up and "&Su"/"&Giu" reorder the grid only
// (nothing stored, no number taken, no stock moved, the close asks), and the save keeps the order.
#include "DocumentoFixture.h"

#include "QS_Func/QS_ListCtrl.h"

#include <QApplication>

namespace {

class SpostaNonSalvato : public DocumentoTest, public ::testing::WithParamInterface<TipoDocumento>
{
protected:
    static QStringList Nomi(const EditorDocumento& d)
    {
        QStringList l;
        for (int r = 0; r < d.Griglia()->GetItemCount(); ++r)
            l << T(d, r, COL_NOME);
        return l;
    }
    // A click on the row's amount (a cell that opens no editor) makes it current.
    static void Clicca(EditorDocumento& d, int r)
    {
        QS_ListCtrl* l = d.Griglia();
        const QRect rc = l->visualRect(l->model()->index(r, COL_IMPORTO));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
        QApplication::processEvents();
        ASSERT_EQ(l->m_nCurItem, r);
    }
    QString conta(const char* tabella) const
    {
        return text(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabella)));
    }
};

} // namespace

TEST_P(SpostaNonSalvato, SoloLaGrigliaPoiSalvatoNellOrdine)
{
    cliente(QStringLiteral("Rossi"));
    articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
    articolo(QStringLiteral("A2"), QStringLiteral("Tubo"));
    articolo(QStringLiteral("A3"), QStringLiteral("Vite"));
    auto d = NuovoEditor(GetParam().kind);
    Apri(*d);
    ScegliCliente(*d, QStringLiteral("Rossi"));
    Riga(*d, 0, QStringLiteral("A1"));
    Riga(*d, 1, QStringLiteral("A2"));
    Riga(*d, 2, QStringLiteral("A3"));
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));

    Clicca(*d, 2);
    QTest::keyClick(d->Griglia(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Nomi(*d), (QStringList{"Cavo", "Vite", "Tubo", ""}));
    EXPECT_EQ(d->Griglia()->m_nCurItem, 1);
    // Nothing stored, no number taken, nothing unloaded; the close would ask.
    EXPECT_EQ(conta(GetParam().testata), QStringLiteral("0"));
    EXPECT_EQ(conta(GetParam().righe), QStringLiteral("0"));
    EXPECT_EQ(conta("MAGAZZINIC WHERE QSCARICO <> 0"), QStringLiteral("0"));
    EXPECT_TRUE(d->m_strIDCarica.isEmpty());
    EXPECT_TRUE(d->Modificato());

    // The buttons the same; the blank entry row never moves, nor does a line below it.
    Clicca(*d, 0);
    d->OnCommand(IDC_DOC_GIU, BN_CLICKED);
    EXPECT_EQ(Nomi(*d), (QStringList{"Vite", "Cavo", "Tubo", ""}));
    Clicca(*d, 2);
    d->OnCommand(IDC_DOC_GIU, BN_CLICKED);
    Clicca(*d, 3);
    d->OnCommand(IDC_DOC_SU, BN_CLICKED);
    EXPECT_EQ(Nomi(*d), (QStringList{"Vite", "Cavo", "Tubo", ""}));
    EXPECT_EQ(conta(GetParam().testata), QStringLiteral("0"));

    // F10 stores the lines in the order shown; reopened, they come back in it.
    QTest::keyClick(d->Griglia(), Qt::Key_F10);
    ASSERT_EQ(d->GetResult(), IDOK);
    const QString id = d->m_strIDCarica;
    ASSERT_FALSE(id.isEmpty());
    d.reset();
    auto e = NuovoEditor(GetParam().kind);
    e->m_strID = e->m_strIDCarica = id;
    Apri(*e);
    EXPECT_EQ(Nomi(*e), (QStringList{"Vite", "Cavo", "Tubo", ""}));
}

INSTANTIATE_TEST_SUITE_P(Editori, SpostaNonSalvato, ::testing::Values(kTipiDocumento[0], kTipiDocumento[1]),
                         [](const auto& i) { return std::string(1, i.param.kind); });
