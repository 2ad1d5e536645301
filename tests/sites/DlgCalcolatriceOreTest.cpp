// The working-hours calculator: the day's total from two ranges, in hours and minutes and in
// decimal hours.
#include "SitiTest.h"

#include "sites/DlgCalcolatriceOre.h"

#include <QTime>
#include <QTimeEdit>

namespace {

void Orario(CDialog& d, int id, const char* hhmm)
{
    d.GetDlgItemAs<QTimeEdit>(id)->setTime(QTime::fromString(QString::fromLatin1(hhmm), QStringLiteral("HH:mm")));
}

} // namespace

TEST(CalcolatriceOre, TotaleDelleDueFasce)
{
    struct Caso
    {
        const char *da1, *a1, *da2, *a2, *oreMinuti, *decimali;
    };
    const Caso casi[] = {
        {"08:00", "12:00", "13:30", "17:00", "7 ore 30 minuti", "7.50"},
        {"08:15", "12:00", "14:00", "14:00", "3 ore 45 minuti", "3.75"},
        {"08:00", "08:20", "00:00", "00:00", "0 ore 20 minuti", "0.33"},
        // An afternoon ending before its start subtracts.
        {"08:00", "12:00", "14:00", "13:00", "3 ore 0 minuti", "3.00"},
        // More than a day of work is shown in full.
        {"00:00", "13:00", "05:00", "17:00", "25 ore 0 minuti", "25.00"},
    };
    for (const Caso& c : casi) {
        DlgCalcolatriceOre dlg;
        dlg.InitDialog();
        Orario(dlg, 1012, c.da1);
        Orario(dlg, 1013, c.a1);
        Orario(dlg, 1014, c.da2);
        Orario(dlg, 1015, c.a2);
        dlg.OnBnClickedCalcola();
        EXPECT_EQ(dlg.GetDlgItemText(1199), QString::fromLatin1(c.oreMinuti)) << c.da1 << " " << c.a2;
        EXPECT_EQ(dlg.GetDlgItemText(1231), QString::fromLatin1(c.decimali)) << c.da1 << " " << c.a2;
        EXPECT_EQ(dlg.m_strOreDecimali, QString::fromLatin1(c.decimali));
    }
}

TEST(CalcolatriceOre, OkSenzaCalcoloRestaVuoto)
{
    DlgCalcolatriceOre dlg;
    dlg.InitDialog();
    Orario(dlg, 1012, "08:00");
    Orario(dlg, 1013, "12:00");
    dlg.OnCommand(IDOK, BN_CLICKED);
    EXPECT_EQ(dlg.GetResult(), IDOK);
    EXPECT_EQ(dlg.m_strOreDecimali, QString());
}
