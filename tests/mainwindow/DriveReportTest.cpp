// The drive report: one line per mount from mount information alone.
#include "QS_Func/QS_DiskDrive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Checks the report from the single line up to the whole text. This test feeds DriveReportLine
// made-up mounts and compares complete lines, padding and line end included; the next two use a
// real disk and the real mounts of the machine.
TEST(DriveReport, RigaPerTipoDiMontaggio)
{
    struct Caso
    {
        const char* root;
        const char* fs;
        const char* device;
        const char* riga;
    };
    // The optical disc is recognised although its device node is not expected to exist, while ext4
    // on such a node stays Sconosciuto: there the file system alone does not settle the type.
    const Caso casi[] = {
        {"/mnt/ufficio", "nfs4", "server:/dati", "/mnt/ufficio; TipoDrive: Disco_ReteRemoto; \n"},
        {"/mnt/nas", "cifs", "//nas/condivisa", "/mnt/nas; TipoDrive: Disco_ReteRemoto; \n"},
        {"/media/cd", "iso9660", "/dev/zl-assente", "/media/cd; TipoDrive: CD_ROM;           \n"},
        {"/run", "tmpfs", "tmpfs", "/run; TipoDrive: Disco_Ram;        \n"},
        {"/", "overlay", "overlay", "/; TipoDrive: Sconosciuto;      \n"},
        {"/mnt/x", "ext4", "/dev/zl-assente", "/mnt/x; TipoDrive: Sconosciuto;      \n"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.root);
        EXPECT_EQ(DriveReportLine(QString::fromLatin1(c.root), QString::fromLatin1(c.fs),
                                  QString::fromLatin1(c.device)),
                  QString::fromLatin1(c.riga));
    }
}

TEST(DriveReport, DiscoFissoDellaMacchina)
{
    // A whole, non-removable disk of this machine, if it has one with a device node.
    for (const QString& name :
         QDir(QStringLiteral("/sys/class/block")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString sys = QStringLiteral("/sys/class/block/") + name;
        QFile rem(sys + QStringLiteral("/removable"));
        // The order matters: the file is opened before it is read, and trimmed() drops the line
        // end after the digit. A partition, or a disk whose flag is not 0, is passed over.
        if (name.startsWith(QStringLiteral("loop")) || name.startsWith(QStringLiteral("zram")) ||
            name.startsWith(QStringLiteral("ram")) || name.startsWith(QStringLiteral("sr")) ||
            QFileInfo::exists(sys + QStringLiteral("/partition")) ||
            !QFileInfo::exists(QStringLiteral("/dev/") + name) || !rem.open(QIODevice::ReadOnly) ||
            rem.readAll().trimmed() != "0")
            continue;
        const QString riga =
            DriveReportLine(QStringLiteral("/dati"), QStringLiteral("ext4"), QStringLiteral("/dev/") + name);
        // The bus depends on the machine, so only the text around it is fixed.
        EXPECT_TRUE(riga.startsWith(QStringLiteral("/dati; TipoDrive: Disco_Fisso;      TipoBus: ")))
            << qPrintable(riga);
        EXPECT_TRUE(riga.endsWith(QStringLiteral("; \n"))) << qPrintable(riga);
        // One suitable disk is enough; the skip below is reached only when none was found.
        return;
    }
    GTEST_SKIP() << "no fixed disk with a device node here";
}

TEST(DriveReport, UnaRigaPerMontaggio)
{
    const QString report = GetDriveReport();
    ASSERT_TRUE(report.endsWith(QLatin1Char('\n')));
    for (const QString& riga : report.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        SCOPED_TRACE(qPrintable(riga));
        const int sep = riga.indexOf(QStringLiteral("; TipoDrive: "));
        // A result of -1 means the separator is missing and 0 that the path before it is empty;
        // both are refused before the path is cut out.
        ASSERT_GT(sep, 0);
        EXPECT_TRUE(QFileInfo(riga.left(sep)).isAbsolute());
    }
    EXPECT_TRUE(report.startsWith(QStringLiteral("/")) || report.contains(QStringLiteral("\n/; ")));
}
