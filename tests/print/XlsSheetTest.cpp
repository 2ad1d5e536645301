/*
 * Checks QS_XlsSheet at two levels. The first tests compare the bytes of the BIFF2 file with
 * records worked out by hand: order, sizes, attribute bits and the cut of long texts. The later
 * ones hand the file to programs that read such sheets and compare the cells that come back, and
 * skip themselves where the program is not installed. Each test fills cells through Cell(row,
 * column), which also makes the grid grow, and then passes Write an open stdio stream. The last
 * test looks only at what Write returns.
 */
#include "QS_Func/QS_XlsSheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The helper does not close the stream it opens, so reading the file back depends on Write having
// flushed everything before it returns. The bytes are copied out before the temporary directory
// goes with its file.
QByteArray WriteToBytes(QS_XlsSheet& sheet)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.xls"));
    sheet.Write(std::fopen(QFile::encodeName(path).constData(), "wb"));
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(XlsSheet, WritesNumbersBeforeTextsInBiff2)
{
    QS_XlsSheet sheet;
    sheet.Cell(0, 0).SetText(QStringLiteral("A"));
    sheet.Cell(1, 0).SetNumber(1.5);
    // Each record is a 2-byte type, a 2-byte payload length and the payload, little-endian. The
    // number's payload is 0x0F = 15 bytes: row 1, column 0, three attribute bytes and the 8-byte
    // double 3FF8000000000000, which is 1.5. The label's is 9: the same 7 bytes, a length byte and
    // "A". The number comes first although its row is the lower one on the sheet.
    const QByteArray expected = QByteArray::fromHex("09 00 04 00 02 00 10 00"
                                                    "42 00 02 00 E4 04" // code page 1252
                                                    "03 00 0F 00 01 00 00 00 00 00 00 00 00 00 00 00 00 F8 3F"
                                                    "04 00 09 00 00 00 00 00 00 00 00 01 41"
                                                    "0A 00 00 00");
    EXPECT_EQ(WriteToBytes(sheet).toHex(' ').toStdString(), expected.toHex(' ').toStdString());

    QS_XlsSheet empty;
    EXPECT_EQ(WriteToBytes(empty), QByteArray::fromHex("090004000200100042000200E4040A000000"));
}

TEST(XlsSheet, GridGrowsOnDemandAndBordersKeepTheOtherBits)
{
    QS_XlsSheet sheet;
    // Held across the two growths below: storage that moved its cells when growing would leave
    // this reference dangling.
    QS_XlsCell& first = sheet.Cell(0, 0);
    QS_XlsCell& cell = sheet.Cell(3, 5);
    sheet.Cell(40, 2).SetText(QStringLiteral("lontano"));
    first.SetText(QStringLiteral("titolo")); // still the same cell after the grid grew
    cell.m_attributes[2] = 0x87;
    // 0x87 has bits 0, 1, 2 and 7 set, none of them a border bit, so 0x87 with 0x60 gives 0xE7 and
    // GetBorders masks it back to 0x60.
    cell.SetBorders(0x60);
    EXPECT_EQ(cell.m_attributes[2], 0xE7);
    EXPECT_EQ(cell.GetBorders(), 0x60);

    // Empty cells are not written, whatever their borders; € is 0x80 in the file's code page.
    sheet.Cell(2, 1).SetText(QStringLiteral("5 €"));
    const QByteArray bytes = WriteToBytes(sheet);
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("0400") + QByteArray::fromHex("0E00") +
                               QByteArray::fromHex("00000000000000") + char(6) + "titolo"));
    EXPECT_TRUE(bytes.contains(QByteArray("5 \x80")));
    // Opening record 8, code page 6, three labels of 8 fixed bytes plus 6, 7 and 3 characters,
    // closing record 4, and a 4-byte header for each label: 70. The bordered but empty cell (3, 5)
    // adds nothing.
    EXPECT_EQ(bytes.size(), 8 + 6 + (8 + 6) + (8 + 7) + (8 + 3) + 4 + 3 * 4);
}

TEST(XlsSheet, LongTextIsCutToTheLabelLength)
{
    QS_XlsSheet sheet;
    sheet.Cell(0, 0).SetText(QString(300, QLatin1Char('x')));
    const QByteArray bytes = WriteToBytes(sheet);
    EXPECT_EQ(bytes.size(), 8 + 6 + 4 + 8 + 255 + 4);
    // The label keeps its length in one byte, so 255 is the longest text. That byte follows the
    // two opening records, the label's header and its 7 fixed bytes; quint8 keeps it from reading
    // as -1 where char is signed.
    EXPECT_EQ(quint8(bytes.at(8 + 6 + 4 + 7)), 255);
}

TEST(XlsSheet, OpensInASpreadsheetProgram)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice")).isEmpty()
                               ? QStandardPaths::findExecutable(QStringLiteral("soffice"))
                               : QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty()) GTEST_SKIP() << "no spreadsheet program installed";

    QTemporaryDir dir;
    QS_XlsSheet sheet;
    sheet.Cell(0, 0).SetText(QStringLiteral("Magazzino"));
    sheet.Cell(1, 0).SetText(QStringLiteral("Cod"));
    sheet.Cell(1, 1).SetText(QStringLiteral("Descrizione"));
    sheet.Cell(2, 0).SetText(QStringLiteral("A1"));
    sheet.Cell(2, 1).SetText(QStringLiteral("Mattoni pieni"));
    sheet.Cell(2, 2).SetNumber(12.5);
    const QString xls = dir.filePath(QStringLiteral("stock.xls"));
    sheet.Write(std::fopen(QFile::encodeName(xls).constData(), "wb"));

    QProcess p;
    // A profile inside the temporary directory keeps the run apart from the user's own profile and
    // from an instance already open.
    p.start(office,
            {QStringLiteral("--headless"),
             QStringLiteral("-env:UserInstallation=file://") + dir.path() + QStringLiteral("/profile"),
             QStringLiteral("--convert-to"), QStringLiteral("csv"), QStringLiteral("--outdir"), dir.path(),
             xls});
    ASSERT_TRUE(p.waitForFinished(120000));
    QFile csv(dir.filePath(QStringLiteral("stock.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList rows = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(rows.size(), 3);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Magazzino")));
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("Cod,Descrizione")));
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("A1,Mattoni pieni,12.5")));
}

// Read back by a real reader of the format: Debian's python3-xlrd reads BIFF2 (the file's text
// is Windows-1252, which BIFF2 does not record).
TEST(XlsSheet, ReadsBackInAnExcelReader)
{
    // The system's python3 first: the package installs its module there.
    QString python;
    for (const QString& p : {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable(QStringLiteral("python3"))}) {
        if (p.isEmpty() || !QFileInfo(p).isExecutable()) continue;
        QProcess check;
        check.start(p, {QStringLiteral("-c"), QStringLiteral("import xlrd")});
        if (check.waitForFinished(30000) && check.exitCode() == 0) {
            python = p;
            break;
        }
    }
    if (python.isEmpty()) GTEST_SKIP() << "python3-xlrd not installed";

    QTemporaryDir dir;
    QS_XlsSheet sheet;
    sheet.Cell(0, 0).SetText(QStringLiteral("Magazzino"));
    sheet.Cell(1, 0).SetText(QStringLiteral("Cod"));
    sheet.Cell(1, 1).SetText(QStringLiteral("Descrizione"));
    sheet.Cell(2, 0).SetText(QStringLiteral("A1"));
    sheet.Cell(2, 1).SetText(QStringLiteral("Mattoni pieni 5 €"));
    sheet.Cell(2, 2).SetNumber(12.5);
    sheet.Cell(40, 3).SetNumber(-3);
    const QString xls = dir.filePath(QStringLiteral("stock.xls"));
    sheet.Write(std::fopen(QFile::encodeName(xls).constData(), "wb"));

    const QString script = QStringLiteral(
        "import sys, xlrd\n"
        "s = xlrd.open_workbook(sys.argv[1], encoding_override='cp1252').sheet_by_index(0)\n"
        "for r in range(s.nrows):\n"
        "    print('|'.join(repr(s.cell_value(r, c)) for c in range(s.ncols)))\n");
    QProcess p;
    p.start(python, {QStringLiteral("-c"), script, xls});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList rows = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Row 40 is the last one used, so 41 rows come back, and column 3 makes each four cells wide.
    // Blank rows still print their quotes and separators, so SkipEmptyParts drops only the piece
    // after the final newline.
    ASSERT_EQ(rows.size(), 41);
    EXPECT_EQ(rows[0], QStringLiteral("'Magazzino'|''|''|''"));
    EXPECT_EQ(rows[1], QStringLiteral("'Cod'|'Descrizione'|''|''"));
    EXPECT_EQ(rows[2], QStringLiteral("'A1'|'Mattoni pieni 5 €'|12.5|''"));
    EXPECT_EQ(rows[40], QStringLiteral("''|''|''|-3.0"));
}

// A write that does not reach the disk in full says so; a missing file too.
TEST(XlsSheet, AWriteThatFailsIsReported)
{
    QS_XlsSheet sheet;
    sheet.Cell(0, 0).SetText(QStringLiteral("Magazzino"));
    EXPECT_FALSE(sheet.Write(nullptr));
    // Writes to /dev/full fail for lack of space, but a sheet this small fits in the stdio buffer,
    // so the error may appear only at the flush or close, and Write has to check that too.
    FILE* full = std::fopen("/dev/full", "wb");
    if (!full) GTEST_SKIP() << "no /dev/full";
    EXPECT_FALSE(sheet.Write(full));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.xls"));
    EXPECT_TRUE(sheet.Write(std::fopen(QFile::encodeName(path).constData(), "wb")));
}
