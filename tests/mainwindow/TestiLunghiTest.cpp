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
        sqlite3_prepare_v2(h, QStringLiteral("PRAGMA table_info(%1)").arg(t).toUtf8().constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            if (QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))).startsWith(QLatin1String("TEXT")))
                colonne << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        if (colonne.isEmpty()) continue;
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(t, colonne.join(QLatin1Char(',')),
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
    ScriviTestiLunghi(folder->databasePath());
    QDir::setCurrent(prog());
    // The widest window the office opens, and the screen it must keep to with its frame.
    constexpr int kLarghezzaMassima = 1280;
    constexpr int kMinimoMassimo = 1024 - 8;
    struct Aperto
    {
        QString nome;
        int nLarghezza = 0;
        int nMinimo = 0;
        int nRighe = -1;
        bool bDipinto = false;
    };
    std::vector<Aperto> aperti;
    desk->onEveryModal([&](QDialog& d) {
        auto* cd = dynamic_cast<CDialog*>(&d);
        if (!cd) return;
        // The first fill and every text filter's, whether or not they ran already.
        for (UINT_PTR t = 1; t <= 20; ++t)
            cd->FireTimer(t);
        QApplication::processEvents();
        Aperto a;
        a.nome = QString::fromLatin1(typeid(d).name());
        a.nLarghezza = d.width();
        a.nMinimo = d.layout() ? d.layout()->minimumSize().width() : d.minimumSizeHint().width();
        if (auto* archivio = dynamic_cast<ArchivioBase*>(&d)) a.nRighe = archivio->Lista()->GetItemCount();
        a.bDipinto = !d.grab().toImage().isNull();
        aperti.push_back(a);
    });
    // The filter questions of an empty list answered No: the rows stay as read.
    desk->setDefaultBoxAnswer(IDNO);
    DlgArchivi dlg;
    dlg.InitDialog();
    dlg.show();
    int nPulsanti = 0;
    for (int id : DlgArchivi::PulsantiFinestre()) {
        auto* b = qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id));
        ASSERT_NE(b, nullptr) << id;
        if (!b->isVisibleTo(&dlg) || id == DlgArchivi::IDC_CONFIG) continue;
        ++nPulsanti;
        b->click();
    }
    ASSERT_GE(int(aperti.size()), nPulsanti);
    int nConRighe = 0;
    for (const Aperto& a : aperti) {
        SCOPED_TRACE(qPrintable(a.nome));
        EXPECT_LE(a.nLarghezza, kLarghezzaMassima);
        EXPECT_LE(a.nMinimo, kMinimoMassimo);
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
