#include "forms/ArchivioBase.h"

#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "platform/dao/Dao.h"

#include <QDate>
#include <QString>

#include <gtest/gtest.h>

namespace {

COleDateTime Nulla()
{
    COleDateTime dt;
    dt.SetStatus(COleDateTime::null);
    return dt;
}

} // namespace

TEST(ArchivioBaseFiltroData, RefillOnlyWhenTheChoiceCountsAgain)
{
    const COleDateTime al(2025, 3, 15, 0, 0, 0);
    struct Caso
    {
        const char *prima, *ora;
        bool bAl, atteso;
    } casi[] = {
        {"0", "1", false, true},  // another choice
        {"1", "1", true, false},  // the same choice again
        {"1", "3", false, false}, // a range waits for its last day
        {"1", "3", true, true},   // a range with its last day
        {"3", "3", true, true},   // the range chosen again still fills
        {"3", "0", true, true},   // back to no filter
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ArchivioBase::DataDaRiempire(QString::fromLatin1(c.prima), QString::fromLatin1(c.ora),
                                               c.bAl ? al : Nulla()),
                  c.atteso)
            << c.prima << " -> " << c.ora << (c.bAl ? " with" : " without") << " the last day";
}

TEST(ArchivioBaseFiltroData, PickersAndDatesRoundTrip)
{
    QS_DateCtrl dal, al;
    // A valid date shows in its picker; a null one leaves the picker empty.
    ArchivioBase::ScriviDateFiltro(&dal, &al, COleDateTime(2024, 2, 29, 0, 0, 0), Nulla());
    EXPECT_EQ(dal.m_bDataImpostata, 1);
    EXPECT_EQ(dal.date(), QDate(2024, 2, 29));
    EXPECT_EQ(al.m_bDataImpostata, 0);

    COleDateTime dtDal, dtAl(2000, 1, 1, 0, 0, 0);
    ArchivioBase::LeggiDateFiltro(&dal, &al, dtDal, dtAl);
    EXPECT_EQ(dtDal.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(dtDal, COleDateTime(2024, 2, 29, 0, 0, 0));
    EXPECT_EQ(dtAl.GetStatus(), COleDateTime::null);

    // An empty bound stands for the day its picker shows; a set one for its own date.
    EXPECT_EQ(ArchivioBase::GiornoFiltro(dtAl, &al), al.date());
    EXPECT_EQ(ArchivioBase::GiornoFiltro(COleDateTime(2023, 6, 10, 15, 30, 0), &al), QDate(2023, 6, 10));
}

TEST(ArchivioBaseFiltroData, CodeComboRefilledFromScratch)
{
    QS_ComboBox cb;
    cb.addItem(QStringLiteral("vecchia"));
    ArchivioBase::RiempiComboData(&cb);
    ASSERT_EQ(cb.count(), 4);
    EXPECT_EQ(cb.GetColumnCount(), 2);
    EXPECT_EQ(cb.GetColumnWidth(0), 1);
    const char* const attese[4][2] = {
        {"0", "  *** NO FILTRO ***"}, {"1", "Ultimo mese"}, {"2", "Ultimo anno"}, {"3", "Dal - al ..."}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cb.itemText(i), QString::fromLatin1(attese[i][0]));
        EXPECT_EQ(cb.GetItemText(i, 1), QString::fromLatin1(attese[i][1]));
    }
    // A code is found by the item's own text, as the windows restore their filters.
    EXPECT_EQ(cb.findText(QStringLiteral("3")), 3);
}
