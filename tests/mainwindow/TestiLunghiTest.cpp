// Texts of any length that another tool wrote into the stored columns: every archive the main
// window opens still opens, paints and keeps to the screen's width, whatever its rows hold.
#include "MainWindowFixture.h"

#include "QS_Func/QS_ListCtrl.h"

#include "documents/EditorDocumento.h"
#include "estimates/DlgPreventivo.h"
#include "forms/ArchivioBase.h"
#include "main/DlgArchivi.h"
#include "purchases/DlgDdtAcquisto.h"
#include "sales_delivery/DlgDdtVendita.h"
#include "sales_invoices/DlgFatturaVen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QImage>
#include <QLayout>
#include <QScreen>

#include <map>
#include <string>

#include <sqlite3.h>

namespace {

// A code with no blank to wrap at, of the widest letters.
const QString kTestoLungo(30000, QLatin1Char('W'));

// Another program's write: one row in every table, each text column holding the long text
// (the saved filters and the counters left alone, as the program keeps them).
void ScriviTestiLunghi(const QString& file)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &h), SQLITE_OK);
    QStringList tabelle;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%'", -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tabelle << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    const QByteArray lungo = kTestoLungo.toUtf8();
    int nScritte = 0;
    for (const QString& t : tabelle) {
        if (t == QLatin1String("ULTIMO") || t == QLatin1String("_BARCODEGEN") || t == QLatin1String("INTESTA"))
            continue;
        QStringList colonne;
        bool bId = false;
        sqlite3_prepare_v2(h, QStringLiteral("PRAGMA table_info(%1)").arg(t).toUtf8().constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString nome = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            if (QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))).startsWith(QLatin1String("TEXT")))
                colonne << nome;
            bId = bId || nome == QLatin1String("ID");
        }
        sqlite3_finalize(st);
        if (colonne.isEmpty()) continue;
        // A table whose identity the engine does not give takes the next one.
        const QString sql = QStringLiteral("INSERT INTO %1 (%2%3) VALUES (%4%5)")
                                .arg(t, bId ? QStringLiteral("ID,") : QString(), colonne.join(QLatin1Char(',')),
                                     bId ? QStringLiteral("(SELECT IFNULL(MAX(ID), 0) + 1 FROM %1),").arg(t) : QString(),
                                     QStringList(colonne.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        ASSERT_EQ(sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK) << qPrintable(sql);
        for (int i = 1; i <= colonne.size(); ++i)
            sqlite3_bind_text(st, i, lungo.constData(), int(lungo.size()), SQLITE_STATIC);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << qPrintable(t) << " " << sqlite3_errmsg(h);
        sqlite3_finalize(st);
        ++nScritte;
    }
    sqlite3_close(h);
    EXPECT_GT(nScritte, 20);
}

} // namespace

TEST_F(MainWindowTest, OgniArchivioSiApreConTestiLunghiInOgniColonna)
{
    QDir::setCurrent(prog());
    struct Aperto
    {
        int nLarghezza = 0;
        int nMinimo = 0;
        int nRighe = -1;
        int nSchermo = 0;
        bool bDipinto = false;
    };
    // Each archive the main window opens, fitted to the screen as its opening does, then filled.
    const auto apri = [&](std::map<std::string, Aperto>& aperti) {
        desk->onEveryModal([&](QDialog& d) {
            auto* cd = dynamic_cast<CDialog*>(&d);
            if (!cd) return;
            cd->FitToScreen();
            // The first fill and every text filter's, whether or not they ran already.
            for (UINT_PTR t = 1; t <= 20; ++t)
                cd->FireTimer(t);
            QApplication::processEvents();
            Aperto a;
            a.nLarghezza = d.frameGeometry().width();
            a.nSchermo = d.screen()->availableGeometry().width();
            a.nMinimo = d.layout()->minimumSize().width();
            if (auto* archivio = dynamic_cast<ArchivioBase*>(&d)) a.nRighe = archivio->Lista()->GetItemCount();
            a.bDipinto = !d.grab().toImage().isNull();
            aperti[typeid(d).name()] = a;
        });
        DlgArchivi dlg;
        dlg.InitDialog();
        dlg.show();
        int nPulsanti = 0;
        for (int id : DlgArchivi::PulsantiFinestre()) {
            auto* b = qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id));
            if (!b || !b->isVisibleTo(&dlg) || id == DlgArchivi::IDC_CONFIG) continue;
            ++nPulsanti;
            b->click();
        }
        desk->onEveryModal({});
        return nPulsanti;
    };
    // The filter questions of an empty list answered No: the rows stay as read.
    desk->setDefaultBoxAnswer(IDNO);
    std::map<std::string, Aperto> comeSempre, conTestiLunghi;
    apri(comeSempre);
    ScriviTestiLunghi(folder->databasePath());
    const int nPulsanti = apri(conTestiLunghi);
    ASSERT_GE(int(conTestiLunghi.size()), nPulsanti);
    int nConRighe = 0;
    for (const auto& [nome, a] : conTestiLunghi) {
        SCOPED_TRACE(nome);
        // No wider than its screen, and asking no more room than with the texts of every day.
        EXPECT_LE(a.nLarghezza, a.nSchermo);
        ASSERT_TRUE(comeSempre.count(nome));
        EXPECT_LE(a.nMinimo, comeSempre[nome].nMinimo);
        EXPECT_TRUE(a.bDipinto);
        if (a.nRighe > 0) ++nConRighe;
    }
    // The long rows are listed, not left out.
    EXPECT_GE(nConRighe, nPulsanti - 2);
}

TEST_F(MainWindowTest, LoStopDelleNoteNominaLaCasellaSottoLaSuaEtichetta)
{
    // A multi-line box under its caption, pasted past its stop: the message names it.
    struct Caso
    {
        const char* nome;
        std::function<std::unique_ptr<CDialog>()> crea;
        int id;
    };
    const Caso casi[] = {
        {"Destinazione Merce", [] { return std::make_unique<DlgDdtVendita>(); }, DlgDdtVendita::IDC_DESTINAZIONE},
        {"Note", [] { return std::make_unique<DlgFatturaVen>(); }, IDC_DOC_NOTE},
        {"Note", [] { return std::make_unique<DlgPreventivo>(); }, IDC_DOC_NOTE},
        {"Note", [] { return std::make_unique<DlgDdtAcquisto>(); }, IDC_DOC_NOTE},
    };
    QApplication::clipboard()->setText(QString(30010, u'x'));
    for (const Caso& c : casi) {
        std::unique_ptr<CDialog> d = c.crea();
        SCOPED_TRACE(typeid(*d).name());
        d->InitDialog();
        d->show();
        auto* e = d->GetDlgItemAs<QPlainTextEdit>(c.id);
        ASSERT_NE(e, nullptr);
        desk->boxes.clear();
        QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, e->viewport()->rect().center());
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        ASSERT_FALSE(desk->boxes.empty());
        EXPECT_EQ(desk->boxTexts().constLast(),
                  QStringLiteral("ATTENZIONE! \n\"%1\" contiene al massimo 30000 caratteri: 10 caratteri incollati non "
                                 "sono entrati (\"xxxxxxxxxx\").")
                      .arg(QString::fromUtf8(c.nome)));
    }
}
