// The drop-down list of an empty cell of a document's line grid, with the wheel and the mouse of
// the X server: the wheel only scrolls, and Enter then chooses nothing; the arrows and a click
// choose.
#include "EditorDocumentoX.h"

#include <QAbstractItemView>
#include <QScrollBar>

using namespace xreale;

namespace {

class TendinaCellaX : public EditorDocumentoX
{
protected:
    void Articoli() override
    {
        // More articles than the list shows at once, so that the wheel has something to scroll.
        for (int i = 1; i <= 40; ++i)
            articolo(QStringLiteral("Z%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Voce %1").arg(i), 10, 0);
    }
    // The empty code cell of row 0 clicked open: its list drops down.
    QS_ListInPlaceCombo* ApriLista()
    {
        ClicCella(d->Griglia(), 0, COL_CODICE);
        auto* cb = qobject_cast<QS_ListInPlaceCombo*>(d->Griglia()->GetInPlaceEditor());
        if (!cb || !cb->view()->isVisible()) return nullptr;
        return cb;
    }
};

} // namespace

TEST_P(TendinaCellaX, LaRotellaScorreSoltanto)
{
    QS_ListInPlaceCombo* cb = ApriLista();
    ASSERT_NE(cb, nullptr);
    QScrollBar* barra = cb->view()->verticalScrollBar();
    ASSERT_EQ(barra->value(), 0);
    // Before, the entry under the pointer became the choice, and Enter filled the line with it.
    Rotella(cb->view()->viewport(), 3);
    EXPECT_GT(barra->value(), 0);
    Tasto(Qt::Key_Return);
    EXPECT_EQ(d->Griglia()->GetInPlaceEditor(), nullptr);
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), QString());
    EXPECT_EQ(T(*d, 0, COL_CODICE).trimmed(), QString());
    EXPECT_EQ(T(*d, 0, COL_NOME), QString());

    // The arrows choose: the entry they highlight fills the line.
    cb = ApriLista();
    ASSERT_NE(cb, nullptr);
    Rotella(cb->view()->viewport(), 2);
    Tasto(Qt::Key_Down);
    Tasto(Qt::Key_Down);
    const QString evidenziato = cb->view()->currentIndex().data().toString();
    ASSERT_TRUE(evidenziato.startsWith(QLatin1Char('Z'))) << qPrintable(evidenziato);
    Tasto(Qt::Key_Return);
    EXPECT_EQ(T(*d, 0, COL_CODICE), evidenziato);
    EXPECT_EQ(T(*d, 0, COL_NOME), QStringLiteral("Voce %1").arg(evidenziato.mid(1).toInt()));

    // A click chooses, after the wheel too: the entry clicked fills the next line.
    ClicCella(d->Griglia(), 1, COL_CODICE);
    cb = qobject_cast<QS_ListInPlaceCombo*>(d->Griglia()->GetInPlaceEditor());
    ASSERT_NE(cb, nullptr);
    ASSERT_TRUE(cb->view()->isVisible());
    Rotella(cb->view()->viewport(), 4);
    QAbstractItemView* v = cb->view();
    const QPoint p(v->viewport()->width() / 2, v->viewport()->height() / 2);
    const QString cliccato = v->indexAt(p).data().toString();
    ASSERT_TRUE(cliccato.startsWith(QLatin1Char('Z'))) << qPrintable(cliccato);
    Clic(v->viewport(), p);
    EXPECT_EQ(T(*d, 1, COL_CODICE), cliccato);
    EXPECT_EQ(T(*d, 1, COL_NOME), QStringLiteral("Voce %1").arg(cliccato.mid(1).toInt()));
}

INSTANTIATE_TEST_SUITE_P(Editori, TendinaCellaX, ::testing::ValuesIn(kTipiDocumento),
                         [](const auto& info) { return std::string(1, info.param.kind); });
