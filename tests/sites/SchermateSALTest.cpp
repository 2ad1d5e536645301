// Pictures of the progress statement window, filled, and its print preview on one page and on
// several pages, for a look by eye; run with ZELMOR_SHOTS=folder.
#include "SALFixture.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace {

// The preview PDF the desktop was asked to open, copied to `dest`.
bool CopiaAnteprima(const ScriptedDesktop& desk, const QString& dest)
{
    // Paths are tried before URLs, and the first PDF found decides the result; later ones are not
    // tried.
    for (const QString& p : desk.paths + desk.urls) {
        const QString f = p.startsWith(QStringLiteral("file://")) ? p.mid(7) : p;
        if (f.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
            // QFile::copy refuses to overwrite, so a picture left by an earlier run has to go
            // first.
            QFile::remove(dest);
            return QFile::copy(f, dest);
        }
    }
    return false;
}

} // namespace

// Fills one site with progress rows, a confirmed estimate line, an advance, a paid invoice and a
// discount, then opens the window twice. The first pass grabs the window and prints the short
// list; the second adds 80 rows and prints again with the detail box ticked. The desktop's record
// is emptied before each print, so each copied PDF belongs to its own pass.
TEST_F(SALTest, SchermateSAL)
{
    const QString dir = qEnvironmentVariable("ZELMOR_SHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "ZELMOR_SHOTS not set";
    QDir().mkpath(dir);
    const char* lavori[] = {"Demolizione tramezze", "Rifacimento impianto elettrico", "Posa piastrelle bagno",
                            "Intonaco pareti soggiorno", "Tinteggiatura", "Sostituzione serramenti"};
    // The values vary so that the columns differ: the discount is 5 on rows 0 and 3 and zero
    // elsewhere, the progress runs 20, 40, 60, 80, 100 and back to 20, and odd rows carry a note.
    for (int i = 0; i < 6; ++i)
        riga(35 + 12.5 * i, 4 + i, i % 3 == 0 ? 5 : 0, 20 * (i % 5) + 20, QString::fromLatin1(lavori[i]), i + 1,
             8 + i, i % 2 ? QStringLiteral("secondo piano") : QString());
    lineaPreventivo(true, 18.4, 25);
    anticipo(500, QStringLiteral("Acconto inizio lavori"));
    fattura(800, 176, true);
    exec(QStringLiteral("UPDATE CANTIERI SET SCONTOU = 25 WHERE ID = 12"));
    QDir().mkpath(prog() + QStringLiteral("Imm/Cantieri/12/SAL"));
    QImage img(640, 480, QImage::Format_RGB32);
    img.fill(QColor(40, 110, 170));
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&img);
        p.setPen(Qt::white);
        p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("Bagno"));
    }
    // The photo folder is named after the row's identity, so the row with the lowest ORDINAM, here
    // 1, is looked up first.
    const QString primo = text(QStringLiteral("SELECT TOP 1 ID FROM SAL ORDER BY ORDINAM"));
    QDir().mkpath(prog() + QStringLiteral("Imm/Cantieri/12/SAL/") + primo);
    img.save(prog() + QStringLiteral("Imm/Cantieri/12/SAL/%1/000.jpg").arg(primo), "JPG");

    DlgSAL::ImpostaOggi(QDate(2009, 3, 5));
    {
        DlgSAL dlg;
        dlg.m_strTitolo = QStringLiteral("SAL -> Villa Bianchi");
        dlg.resize(1280, 800);
        apri(dlg);
        dlg.show();
        dlg.grab().save(dir + QStringLiteral("/sites-sal.png"));
        desk->paths.clear();
        desk->urls.clear();
        dlg.OnBnClickedAnteprima();
        EXPECT_TRUE(CopiaAnteprima(*desk, dir + QStringLiteral("/sites-sal-stampa.pdf")));
        dlg.EndDialog(IDCANCEL);
    }
    // ORDINAM runs from 10 to 89, after the 1 to 6 of the first rows.
    for (int i = 0; i < 80; ++i)
        riga(10 + i, 1 + i % 4, 0, 50, QStringLiteral("Lavorazione %1").arg(i + 1), i + 10, 0,
             QStringLiteral("nota %1").arg(i + 1));
    {
        DlgSAL dlg;
        apri(dlg);
        dlg.CheckDlgButton(DlgSAL::IDC_STAMPA_DETT, 1);
        // The click is also sent as a command, so that the dialog handles the tick as it would a
        // user's.
        dlg.OnCommand(DlgSAL::IDC_STAMPA_DETT, BN_CLICKED);
        desk->paths.clear();
        desk->urls.clear();
        dlg.OnBnClickedAnteprima();
        EXPECT_TRUE(CopiaAnteprima(*desk, dir + QStringLiteral("/sites-sal-stampa-lunga.pdf")));
        dlg.EndDialog(IDCANCEL);
    }
    DlgSAL::ImpostaOggi(QDate());
}
