// A figure column is never cut: it widens to its widest figure, whatever writes it (a fill, a
// typed cell, a later width or font); a text column keeps its width, a hidden column stays
// hidden. A quantity column takes a typed figure to its last decimal and refuses, with the cell's
// message, one it cannot keep whole.
#include "ListTestSupport.h"
#include "QS_Func/QS_ListCtrlInPlaceEdit.h"
#include "support/CelleTagliate.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

enum Colonna
{
    ColCodice,
    ColQta,     // a quantity, format -1
    ColDispo,   // figures without a format
    ColImporto, // two decimals
    ColNascosta,
};

class ListCifre : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list = dlg.list;
        list->ModifyStyle(0, LVS_EDITLABELS);
        list->InsertColumn(ColCodice, "Codice", LVCFMT_LEFT, 60);
        list->InsertColumn(ColQta, "Q.tà", LVCFMT_RIGHT, 30);
        list->InsertColumn(ColDispo, "Dispo", LVCFMT_CENTER, 30);
        list->InsertColumn(ColImporto, "Importo", LVCFMT_RIGHT, 30);
        list->InsertColumn(ColNascosta, "Costo", LVCFMT_RIGHT, 0);
        list->SetColumnFormat(ColQta, -1);
        list->SetColumnFormat(ColImporto, 2);
        list->SetColumnFormat(ColNascosta, 2);
        list->SetColumnTipo(ColQta, TipoColonna::Quantita);
        list->SetColumnTipo(ColDispo, TipoColonna::Cifra);
        list->AddItem(0, ColCodice, "EL-CAVO-FG16OR16-3G2,5");
        list->AddItem(0, ColQta, "1500");
        list->AddItem(0, ColDispo, "100,00");
        list->AddItem(0, ColImporto, "1574073,95");
        list->AddItem(0, ColNascosta, "123456789");
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }
    // The cell clicked open, the text typed over it and Enter.
    void Digita(int r, int c, const QString& testo)
    {
        list->m_nCurItem = r;
        ASSERT_TRUE(list->EditCell(r, c));
        auto* e = qobject_cast<QS_ListInPlaceEdit*>(list->GetInPlaceEditor());
        ASSERT_NE(e, nullptr);
        QTest::keyClicks(e, testo);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
    }
    ScriptedDesktop boxes;
    ListDialog dlg;
    QS_ListCtrl* list = nullptr;
};

} // namespace

TEST_F(ListCifre, OgniCifraInteraIlTestoTieneLaSuaLarghezza)
{
    EXPECT_EQ(list->GetItemText(0, ColQta), QStringLiteral("1.500,0"));
    EXPECT_EQ(CelleTagliate(*list, {ColQta, ColDispo, ColImporto}), QStringList());
    // A text column keeps its width, a hidden one stays hidden.
    EXPECT_EQ(list->GetColumnWidth(ColCodice), 60);
    EXPECT_EQ(list->GetColumnWidth(ColNascosta), 0);

    // A wider figure typed, a width set smaller afterwards, a larger font: still whole.
    Digita(0, ColQta, QStringLiteral("123456,78"));
    EXPECT_EQ(list->GetItemText(0, ColQta), QStringLiteral("123.456,78"));
    list->SetColumnWidth(ColImporto, 20);
    QFont f = list->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    list->setFont(f);
    list->AddItem(1, ColCodice, "B");
    list->AddItem(1, ColDispo, "-1.234,567");
    EXPECT_EQ(CelleTagliate(*list, {ColQta, ColDispo, ColImporto}), QStringList());
    EXPECT_TRUE(boxes.boxTexts().isEmpty()) << qPrintable(boxes.boxTexts().join(QLatin1Char('|')));
}

TEST_F(ListCifre, QuantitaDigitataTenutaORifiutataIntera)
{
    struct Caso
    {
        const char* digitato;
        const char* cella; // afterwards
        const char* box;   // "" for none
    };
    const Caso casi[] = {
        {"12345,67", "12.345,67", ""},
        {"0,125", "0,125", ""},
        {"0,1255", "0,125", "ATTENZIONE! \n0,1255 in \"Q.tà\" ha più di 3 decimali: una quantità si scrive con 3 "
                            "decimali al massimo (come 1.234,567).\nLa cella resta com'era."},
        {"1.500", "1.500,0", ""},
        {"1000000", "1.500,0", "ATTENZIONE! \n1000000 in \"Q.tà\" è fuori dai limiti: da -999.999 a 999.999.\n"
                               "La cella resta com'era."},
        {"tre", "1.500,0", "ATTENZIONE! \n\"tre\" in \"Q.tà\" non è un numero: scriverlo come 1.234,56.\n"
                           "La cella resta com'era."},
        {"-2,5", "-2,5", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        boxes.boxes.clear();
        dlg.messages.clear();
        Digita(0, ColQta, QString::fromUtf8(c.digitato));
        EXPECT_EQ(list->GetItemText(0, ColQta), QString::fromUtf8(c.cella));
        if (*c.box)
            EXPECT_EQ(boxes.boxTexts(), QStringList{QString::fromUtf8(c.box)});
        else
            EXPECT_TRUE(boxes.boxTexts().isEmpty()) << qPrintable(boxes.boxTexts().join(QLatin1Char('|')));
        // The window hears the edit end with what the cell now holds, as after Esc when refused.
        int fine = 0;
        for (const ListMessage& m : dlg.messages)
            if (m.message == WM_QS_LISTEDITEND) {
                ++fine;
                EXPECT_EQ(m.cellText, QString::fromUtf8(c.cella));
            }
        EXPECT_EQ(fine, 1);
    }
}
