// The site stock window driven headless: the list and its filters, the year-end view, the initial
// quantity typed in place, the price update, the archive buttons, the print and the spreadsheet.
#include "SitiTest.h"

#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_ListCtrlInPlaceEdit.h"
#include "QS_Func/QS_Stampa.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "platform/print/RecordingDevice.h"
#include "sites/DlgMagazzino.h"
#include "support/TabellaDiProva.h"
#include "support/TastieraItaliana.h"
#include "support/CelleTagliate.h"
#include "support/Inoltro.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <tuple>

namespace {

using DM = DlgMagazzino;

struct Magazzino
{
    DM dlg;
    explicit Magazzino(const QString& idCant, const QString& nome = QStringLiteral("Villa Rossi"))
    {
        dlg.m_strIDCantiere = idCant;
        dlg.m_strCantiere = nome;
        dlg.m_strIndirizzo = QStringLiteral(" Via Po 2 >> Torino");
        dlg.InitDialog();
        dlg.show(); // the in-place editor lives on the shown list
        EXPECT_TRUE(dlg.FireTimer(1));
    }
    QS_ListCtrl* l() { return dlg.Lista(); }
    int riga(const QString& cod)
    {
        for (int r = 0; r < l()->GetItemCount(); ++r)
            if (l()->GetItemText(r, DM::ColCod) == cod) return r;
        return -1;
    }
    QStringList codici()
    {
        QStringList out;
        for (int r = 0; r < l()->GetItemCount(); ++r)
            out << l()->GetItemText(r, DM::ColCod);
        out.sort();
        return out;
    }
    QString cella(const QString& cod, int c) { return l()->GetItemText(riga(cod), c); }
    QString totale(int id) { return dlg.GetDlgItemText(id); }
    // The initial quantity typed key by key into the row's cell, ended with Enter.
    void batti(const QString& cod, const QString& testo)
    {
        const int r = riga(cod);
        ASSERT_GE(r, 0);
        dlg.activateWindow();
        l()->m_nCurItem = r;
        ASSERT_TRUE(l()->EditCell(r, DM::ColIniziale));
        auto* e = dynamic_cast<QS_ListInPlaceEdit*>(l()->GetInPlaceEditor());
        ASSERT_TRUE(e);
        QTest::keyClicks(e, testo);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
    }
    void scegli(int id, const QString& voce) { ScegliVoce(dlg, id, voce); }
    // The initial quantity typed into a row's cell, as the in-place editor ends.
    void digita(const QString& cod, const QString& testo)
    {
        const int r = riga(cod);
        ASSERT_GE(r, 0);
        ASSERT_TRUE(l()->EditCell(r, DM::ColIniziale));
        auto* e = dynamic_cast<QS_ListInPlaceEdit*>(l()->GetInPlaceEditor());
        ASSERT_TRUE(e);
        e->setText(testo);
        e->EndEdit();
    }
};

class MagazzinoTest : public SitiTest
{
protected:
    // An article with identity `id` (0: the next one), purchase price and discount.
    static QString art(const QString& cod, const QString& nome, double prezzo, double sconto = 0,
                       const QString& fornitore = QString(), const QString& categoria = QString(), int idCat = 0,
                       int id = 0)
    {
        exec(QStringLiteral("INSERT INTO ARTICOLI (%1COD, NOME, FORNITORE, IDFOR, CATEGORIA, IDCAT, PREZZOACQ, SCOACQ, "
                            "MISURA) VALUES (%2'%3', '%4', '%5', %6, '%7', %8, %9, %10, 'pz')")
                 .arg(id ? QStringLiteral("ID, ") : QString(), id ? QString::number(id) + QStringLiteral(", ") : QString(),
                      cod, nome, fornitore, fornitore.isEmpty() ? QStringLiteral("0") : text(QStringLiteral(
                                                                      "SELECT ID FROM FORNITORI WHERE NOME='%1'")
                                                                                          .arg(fornitore)),
                      categoria)
                 .arg(idCat)
                 .arg(prezzo)
                 .arg(sconto));
        return text(QStringLiteral("SELECT TOP 1 ID FROM ARTICOLI ORDER BY ID DESC"));
    }
    static void stock(const QString& idCant, const QString& idArt, double iniz, double carico, double scarico,
                      double giace)
    {
        exec(QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QCARICO, QSCARICO, QGIACE) VALUES "
                            "(%1, %2, %3, %4, %5, %6)")
                 .arg(idCant, idArt)
                 .arg(iniz)
                 .arg(carico)
                 .arg(scarico)
                 .arg(giace));
    }
    // A purchase delivery note of one line to the site.
    static void ddtAcq(const QString& data, const QString& idCant, const QString& idArt, double q, double prezzo,
                       double sconto = 0)
    {
        exec(QStringLiteral("INSERT INTO DDTACQ (COD, DATA) VALUES ('A', #%1#)").arg(data));
        const QString idDdt = text(QStringLiteral("SELECT TOP 1 ID FROM DDTACQ ORDER BY ID DESC"));
        exec(QStringLiteral("INSERT INTO DDTACQEL (IDDDT, IDCANTIERE, IDART, QUANTITA, PREZZO, SCONTO, IMPORTO) "
                            "VALUES (%1, %2, %3, %4, %5, %6, %7)")
                 .arg(idDdt, idCant, idArt)
                 .arg(q)
                 .arg(prezzo)
                 .arg(sconto)
                 .arg(q * (prezzo - prezzo * sconto / 100)));
    }
    // A sales delivery note of one line taking q pieces out of the site.
    static void ddtVen(const QString& data, const QString& idCant, const QString& idArt, double q)
    {
        exec(QStringLiteral("INSERT INTO DDTVEN (COD, DATA, IDCANTDA, IDTIPO) VALUES ('V', #%1#, %2, 1)").arg(data, idCant));
        exec(QStringLiteral("INSERT INTO DDTVENEL (IDDDTV, IDART, QUANTITA, IDCANTDA) VALUES (%1, %2, %3, %4)")
                 .arg(text(QStringLiteral("SELECT TOP 1 ID FROM DDTVEN ORDER BY ID DESC")), idArt)
                 .arg(q)
                 .arg(idCant));
    }
    static double num(const QString& sql) { return cell(sql).toDouble(); }

    // A site whose one article came by two purchase notes, one each side of a year's end.
    static QString sitoConDueNote()
    {
        const QString idCant = cantiere(QStringLiteral("Villa Rossi"));
        const QString a = art(QStringLiteral("A1"), QStringLiteral("Cavo"), 2);
        stock(idCant, a, 0, 10, 0, 10);
        ddtAcq(QStringLiteral("2008/12/31"), idCant, a, 4, 2);
        ddtAcq(QStringLiteral("2009/01/10"), idCant, a, 6, 3, 10);
        return idCant;
    }
    // The statements reading the purchase lines while `fai` runs, each once.
    static QStringList lettureRigheAcquisto(const std::function<void()>& fai)
    {
        return letture(QStringLiteral("DDTACQEL"), fai);
    }
    // The statements naming `tabella` while `fai` runs, each once.
    static QStringList letture(const QString& tabella, const std::function<void()>& fai)
    {
        // Every connection's statements: the window's reads may run at once on connections of
        // their own, which start traced too.
        struct Traccia
        {
            QString tabella;
            QStringList lette;
            std::mutex m;
        };
        static Traccia* s_t = nullptr;
        Traccia t{tabella, {}, {}};
        s_t = &t;
        const auto traccia = [](unsigned, void* ctx, void*, void* x) {
            auto* t = static_cast<Traccia*>(ctx);
            const QString sql = QString::fromUtf8(static_cast<const char*>(x));
            const std::lock_guard<std::mutex> lock(t->m);
            if (sql.contains(t->tabella, Qt::CaseInsensitive)) t->lette.append(sql);
            return 0;
        };
        using Traccia_t = int (*)(unsigned, void*, void*, void*);
        static Traccia_t s_traccia = traccia;
        const auto nuova = [](sqlite3* db, const char**, const sqlite3_api_routines*) {
            sqlite3_trace_v2(db, SQLITE_TRACE_STMT, s_traccia, s_t);
            return SQLITE_OK;
        };
        using Avvio = void (*)();
        static const Avvio s_nuova = reinterpret_cast<Avvio>(+nuova);
        sqlite3_auto_extension(s_nuova);
        sqlite3_trace_v2(theApp.m_pDB->handle(), SQLITE_TRACE_STMT, traccia, &t);
        fai();
        sqlite3_trace_v2(theApp.m_pDB->handle(), 0, nullptr, nullptr);
        sqlite3_cancel_auto_extension(s_nuova);
        s_t = nullptr;
        t.lette.removeDuplicates();
        return t.lette;
    }
    // The steps of the plan of `q`, one a line.
    static QString piano(const QString& q)
    {
        sqlite3_stmt* st = nullptr;
        QStringList passi;
        if (sqlite3_prepare_v2(theApp.m_pDB->handle(), ("EXPLAIN QUERY PLAN " + q).toUtf8().constData(), -1, &st,
                               nullptr) != SQLITE_OK)
            return QStringLiteral("<not prepared>");
        while (sqlite3_step(st) == SQLITE_ROW)
            passi << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
        return passi.join(QLatin1Char('\n'));
    }
};

// The cells of a BIFF2 sheet as written: text and number cells by (row, column) with their
// border bits.
struct CellaXls
{
    QByteArray testo;
    int bordi = 0;
    std::optional<double> numero;
};
QMap<QPair<int, int>, CellaXls> LeggiXls(const QString& path, bool* pBenFormato)
{
    QFile f(path);
    QMap<QPair<int, int>, CellaXls> celle;
    *pBenFormato = false;
    if (!f.open(QIODevice::ReadOnly)) return celle;
    const QByteArray b = f.readAll();
    auto u16 = [&](int i) { return int(quint8(b[i])) | (int(quint8(b[i + 1])) << 8); };
    int i = 0;
    bool bEof = false;
    while (i + 4 <= b.size()) {
        const int tipo = u16(i), len = u16(i + 2);
        if (i + 4 + len > b.size()) return celle;
        if (tipo == 0x0004) {
            const int n = quint8(b[i + 4 + 7]);
            if (8 + n != len) return celle;
            celle[qMakePair(u16(i + 4), u16(i + 6))] = {b.mid(i + 4 + 8, n), quint8(b[i + 4 + 6]) & 0x78, std::nullopt};
        }
        if (tipo == 0x0003 && len == 15) {
            double v = 0;
            std::memcpy(&v, b.constData() + i + 4 + 7, 8);
            celle[qMakePair(u16(i + 4), u16(i + 6))] = {QByteArray(), quint8(b[i + 4 + 6]) & 0x78, v};
        }
        if (tipo == 0x000A) bEof = i + 4 + len == b.size();
        i += 4 + len;
    }
    *pBenFormato = bEof && b.startsWith(QByteArray::fromHex("09000400"));
    return celle;
}

} // namespace

TEST_F(MagazzinoTest, ElencoFiltriTotali)
{
    const QString idCant = cantiere(QStringLiteral("Villa Rossi"));
    fornitore(QStringLiteral("ALFA"));
    fornitore(QStringLiteral("BETA"));
    const QString a = art(QStringLiteral("A1"), QStringLiteral("Cavo"), 10, 10, "ALFA", "Materiale elettrico", 1);
    const QString b = art(QStringLiteral("B1"), QStringLiteral("Tubo"), 4, 0, "BETA", "Materiale idraulico", 2);
    const QString c = art(QStringLiteral("C1"), QStringLiteral("Staffa"), 2, 0, "BETA", "Materiale elettrico", 1);
    const QString z = art(QStringLiteral("Z1"), QStringLiteral("Vuoto"), 1);
    const QString h = art(QStringLiteral("H1"), QStringLiteral("Mezzo"), 1);
    stock(idCant, a, 2, 10, 3, 9);
    stock(idCant, b, 0, 5, 0, 5);
    stock(idCant, c, 1, 0, 0, 1);
    stock(idCant, z, 0, 0, 0, 0);
    stock(idCant, h, 0.5, 0, 0, 0.5);
    stock(QStringLiteral("99"), a, 7, 0, 0, 7); // another site's stock
    ddtAcq(QStringLiteral("2009/03/02"), idCant, a, 6, 10, 10);
    ddtAcq(QStringLiteral("2009/03/04"), idCant, a, 4, 12, 0);

    Magazzino m(idCant);
    // The all-zero row leaves the list and the table.
    EXPECT_EQ(m.codici(), (QStringList{"A1", "B1", "C1", "H1"}));
    EXPECT_FALSE(cell(QStringLiteral("SELECT IDART FROM MAGAZZINIC WHERE IDART=%1").arg(z)).isValid());
    EXPECT_EQ(m.cella("A1", DM::ColGiacenza), QStringLiteral("9,00"));
    EXPECT_EQ(m.cella("A1", DM::ColPrezzo), QStringLiteral("9,00"));
    EXPECT_EQ(m.cella("A1", DM::ColValore), QStringLiteral("81,00"));
    // 6 pieces at 10 less 10 % and 4 at 12: 102 for 10 pieces.
    EXPECT_EQ(m.cella("A1", DM::ColPrezzoMedio), QStringLiteral("10,2000"));
    EXPECT_EQ(m.cella("B1", DM::ColPrezzoMedio), QStringLiteral("0,0000"));
    // The four totals and the count.
    EXPECT_EQ(m.dlg.GetDlgItemText(DM::IDC_VALORE_OGGI), QStringLiteral("103,50")); // 81 + 20 + 2 + 0,5
    EXPECT_EQ(m.dlg.GetDlgItemText(DM::IDC_COSTO_OGGI), QStringLiteral("130,50"));  // 9*12 + 4*5 + 2*1 + 0,5
    EXPECT_EQ(m.dlg.GetDlgItemText(DM::IDC_VALORE_MEDIO), QStringLiteral("91,80"));  // 9 * 10,20
    EXPECT_EQ(m.dlg.GetDlgItemText(DM::IDC_COSTO_DOC), theApp.DBGetMagazzinoCostoDoc(idCant, {}, {}));
    EXPECT_EQ(m.dlg.GetDlgItemText(DM::IDC_NUMERO), QStringLiteral("4"));

    // Only what is on hand: 0,5 hidden, 1 shown.
    qobject_cast<QAbstractButton*>(m.dlg.GetDlgItem(DM::IDC_SOLO_PRESENTI))->click();
    EXPECT_EQ(m.codici(), (QStringList{"A1", "B1", "C1"}));
    qobject_cast<QAbstractButton*>(m.dlg.GetDlgItem(DM::IDC_SOLO_PRESENTI))->click();

    // The supplier narrows the list and the categories; the no-filter entry clears both.
    auto* cat = m.dlg.GetDlgItemAs<QComboBox>(DM::IDC_CATEGORIA);
    EXPECT_EQ(cat->count(), 3);
    m.scegli(DM::IDC_FORNITORE, QStringLiteral("BETA"));
    EXPECT_EQ(m.codici(), (QStringList{"B1", "C1"}));
    EXPECT_EQ(cat->count(), 3);
    m.scegli(DM::IDC_CATEGORIA, QStringLiteral("Materiale elettrico"));
    EXPECT_EQ(m.codici(), QStringList{"C1"});
    m.scegli(DM::IDC_FORNITORE, QStringLiteral("ALFA"));
    EXPECT_EQ(cat->count(), 2);
    m.scegli(DM::IDC_FORNITORE, DM::NO_FILTRO);
    EXPECT_EQ(m.codici(), (QStringList{"A1", "B1", "C1", "H1"}));
    EXPECT_EQ(m.dlg.GetDlgItemText(DM::IDC_CATEGORIA), DM::NO_FILTRO);
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
}

// The window's reads of the site's purchase lines (average prices, the notes' cost, the years; the
// year-end view too) take what they need from the site index alone, not from the table's rows.
TEST_F(MagazzinoTest, RigheDiCaricoLetteDallIndice)
{
    const QString idCant = sitoConDueNote();
    const QStringList lette = lettureRigheAcquisto([&] {
        Magazzino m(idCant);
        EXPECT_EQ(m.cella("A1", DM::ColPrezzoMedio), QStringLiteral("2,4200")); // 8 + 16.20 for 10 pieces
        m.scegli(DM::IDC_ANNO, QStringLiteral("2009"));
    });
    // The three reads, whatever else reads the lines.
    for (const char* colonna : {"PREZZO", "IMPORTO", "DATA"})
        EXPECT_TRUE(std::any_of(lette.cbegin(), lette.cend(),
                                [&](const QString& q) { return q.contains(QLatin1String(colonna)); }))
            << colonna;
    for (const QString& q : lette) {
        if (!q.contains(QLatin1String("IDCANTIERE"))) continue;
        const QString p = piano(q);
        EXPECT_NE(p, QStringLiteral("<not prepared>")) << qPrintable(q);
        for (const QString& passo : p.split(QLatin1Char('\n')))
            if (passo.contains(QLatin1String("DDTACQEL"))) {
                EXPECT_TRUE(passo.contains(QLatin1String("USING COVERING INDEX IX_DDTACQEL_IDCANTIERE")))
                    << qPrintable(q) << "\n" << qPrintable(p);
            }
    }
}

// The years the window lists and the notes' cost come from the site's lines in note order: the
// index of the site by note, not the lines of every article of the site one by one.
TEST_F(MagazzinoTest, AnniECostoDelleNoteDallIndicePerNota)
{
    const QString idCant = sitoConDueNote();
    const QStringList lette = lettureRigheAcquisto([&] {
        Magazzino m(idCant);
        EXPECT_EQ(m.dlg.GetDlgItemText(DM::IDC_COSTO_DOC), QStringLiteral("24,20")); // 8 + 16,20
    });
    int lettePerNota = 0;
    for (const QString& q : lette) {
        const bool anni = q.contains(QLatin1String("DISTINCT DDTACQ.DATA"));
        const bool costo = q.contains(QLatin1String("FROM DDTACQ INNER JOIN DDTACQEL"));
        if (!anni && !costo) continue;
        const QString p = piano(q);
        EXPECT_TRUE(p.contains(QLatin1String("COVERING INDEX IX_DDTACQEL_IDCANTIERE_IDDDT"))) << qPrintable(q) << "\n"
                                                                                              << qPrintable(p);
        ++lettePerNota;
    }
    EXPECT_EQ(lettePerNota, 2) << qPrintable(lette.join(QLatin1Char('\n')));
}

// A store's year sums what its invoices took out, and the price update reads every purchase line
// of each article: both from an index that holds what they read, not line by line from the table.
TEST_F(MagazzinoTest, ScarichiEPrezziLettiDagliIndici)
{
    const QString idCant = sitoConDueNote();
    const QString a = text(QStringLiteral("SELECT ID FROM ARTICOLI WHERE COD='A1'"));
    exec(QStringLiteral("INSERT INTO FATTUREV (COD, DATA) VALUES ('F', #2009/02/01#)"));
    exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, TIPO, IDCANT, IDARTSER, QUANTITA) VALUES (%1, 1, %2, %3, 2)")
             .arg(text(QStringLiteral("SELECT TOP 1 ID FROM FATTUREV ORDER BY ID DESC")), idCant, a));
    exec(QStringLiteral("UPDATE MAGAZZINIC SET QSCARICO = 2, QGIACE = 8"));
    desk->onModal<DlgMesage>([](DlgMesage&) { return IDOK; });
    QStringList acquisti;
    const QStringList fatture = letture(QStringLiteral("FATTUREVEL"), [&] {
        Magazzino m(idCant);
        m.scegli(DM::IDC_ANNO, QStringLiteral("2009"));
        EXPECT_EQ(m.cella("A1", DM::ColScarico), QStringLiteral("2,00"));
        EXPECT_EQ(m.cella("A1", DM::ColGiacenza), QStringLiteral("8,00")); // 4 + 6 - 2
        EXPECT_EQ(theApp.DBGetMagazzinoScarichi(idCant, a, QString(), QString()), 2);
        acquisti = lettureRigheAcquisto([&] {
            qobject_cast<QAbstractButton*>(m.dlg.GetDlgItem(DM::IDC_AGGIORNA_PREZZI))->click();
        });
    });
    // The latest note's price, 3 less 10 %.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT PREZZOACQ FROM ARTICOLI WHERE ID=") + a), 3);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT SCOACQ FROM ARTICOLI WHERE ID=") + a), 10);
    const struct
    {
        const QStringList& lette;
        const char* dove;   // what picks the statements
        const char* tabella;
        const char* indice;
        int quante;         // how many such statements ran at least
    } casi[] = {{fatture, "FATTUREVEL.IDCANT", "FATTUREVEL", "COVERING INDEX IX_FATTUREVEL_IDCANT", 2},
                {acquisti, "DDTACQ.DATA DESC", "DDTACQEL", "COVERING INDEX IX_DDTACQEL_IDART", 1}};
    for (const auto& c : casi) {
        int n = 0;
        for (const QString& q : c.lette) {
            if (!q.contains(QLatin1String(c.dove))) continue;
            ++n;
            const QString p = piano(q);
            for (const QString& passo : p.split(QLatin1Char('\n')))
                if (passo.contains(QLatin1String(c.tabella))) {
                    EXPECT_TRUE(passo.contains(QLatin1String(c.indice))) << qPrintable(q) << "\n" << qPrintable(p);
                }
        }
        EXPECT_GE(n, c.quante) << c.tabella << "\n" << qPrintable(c.lette.join(QLatin1Char('\n')));
    }
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
}

TEST_F(MagazzinoTest, FineAnnoEQuantitaIniziale)
{
    const QString idCant = cantiere(QStringLiteral("Villa Rossi"));
    fornitore(QStringLiteral("ALFA"));
    const QString a = art(QStringLiteral("A1"), QStringLiteral("Cavo"), 2, 0, "ALFA", "Materiale elettrico", 1, 1234);
    const QString b = art(QStringLiteral("B1"), QStringLiteral("Tubo"), 1);
    ASSERT_EQ(a, QStringLiteral("1234"));
    // A: 10 loaded (4 on 31 December 2008, 6 in 2009), 3 unloaded in 2009; B: 2 loaded in 2009 only.
    ddtAcq(QStringLiteral("2008/12/31"), idCant, a, 4, 2);
    ddtAcq(QStringLiteral("2009/01/10"), idCant, a, 6, 2);
    ddtAcq(QStringLiteral("2009/02/10"), idCant, b, 2, 1);
    ddtVen(QStringLiteral("2009/02/01"), idCant, a, 3);
    stock(idCant, a, 0, 10, 3, 7);
    stock(idCant, b, 0, 2, 0, 2);

    Magazzino m(idCant);
    auto* anno = m.dlg.GetDlgItemAs<QComboBox>(DM::IDC_ANNO);
    EXPECT_EQ(anno->count(), 3); // no filter, 2008, 2009

    // The year-end view of 2008: the note of 31 December counts; B's computed 0 is hidden.
    m.scegli(DM::IDC_ANNO, QStringLiteral("2008"));
    EXPECT_EQ(m.codici(), QStringList{"A1"});
    m.scegli(DM::IDC_FORNITORE, QStringLiteral("ALFA"));
    EXPECT_EQ(m.dlg.GetDlgItemText(DM::IDC_ANNO), QStringLiteral("2008"));
    EXPECT_EQ(m.cella("A1", DM::ColCarico), QStringLiteral("4,00"));
    EXPECT_EQ(m.cella("A1", DM::ColScarico), QStringLiteral("0,00"));
    EXPECT_EQ(m.cella("A1", DM::ColGiacenza), QStringLiteral("4,00"));
    // Typed there, the stock written is still today's: 5 + 10 - 3.
    m.digita("A1", QStringLiteral("5"));
    EXPECT_EQ(m.cella("A1", DM::ColGiacenza), QStringLiteral("9,00"));
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT QINIZ FROM MAGAZZINIC WHERE IDART=1234")), 5);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT QGIACE FROM MAGAZZINIC WHERE IDART=1234")), 12);

    // No filter on the year clears all three filters.
    m.scegli(DM::IDC_CATEGORIA, QStringLiteral("Materiale elettrico"));
    m.scegli(DM::IDC_ANNO, DM::NO_FILTRO);
    EXPECT_EQ(m.dlg.GetDlgItemText(DM::IDC_FORNITORE), DM::NO_FILTRO);
    EXPECT_EQ(m.dlg.GetDlgItemText(DM::IDC_CATEGORIA), DM::NO_FILTRO);
    EXPECT_EQ(m.codici(), (QStringList{"A1", "B1"}));

    // The normal view: 5 typed with 10 loaded and 3 unloaded.
    exec(QStringLiteral("UPDATE MAGAZZINIC SET QINIZ=0, QGIACE=7 WHERE IDART=1234"));
    Magazzino n(idCant);
    n.digita("A1", QStringLiteral("5"));
    EXPECT_EQ(n.cella("A1", DM::ColGiacenza), QStringLiteral("12,00"));
    EXPECT_EQ(n.cella("A1", DM::ColValore), QStringLiteral("24,00"));
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT QINIZ FROM MAGAZZINIC WHERE IDART=1234")), 5);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT QGIACE FROM MAGAZZINIC WHERE IDART=1234")), 12);
    EXPECT_EQ(n.dlg.GetDlgItemText(DM::IDC_VALORE_OGGI), QStringLiteral("26,00"));
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));

    // A text that is not a number: a message, nothing written, the cell as it was.
    n.digita("A1", QStringLiteral("5,x"));
    ASSERT_EQ(desk->boxes.size(), 1u);
    EXPECT_TRUE(desk->boxes[0].text.contains(QStringLiteral("non \u00E8 un numero")));
    EXPECT_EQ(n.cella("A1", DM::ColIniziale), QStringLiteral("5,00"));
    EXPECT_EQ(n.cella("A1", DM::ColGiacenza), QStringLiteral("12,00"));
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT QINIZ FROM MAGAZZINIC WHERE IDART=1234")), 5);
}

TEST_F(MagazzinoTest, QuantitaInizialeDigitataComeInUfficio)
{
    // Typed with the keys into the cell's editor and ended with Enter: "1.000" is a thousand; a
    // typo is refused at once, naming the column, with nothing written.
    const QString idCant = cantiere(QStringLiteral("Villa Rossi"));
    const QString a = art(QStringLiteral("A1"), QStringLiteral("Cavo"), 2);
    stock(idCant, a, 0, 10, 3, 7);
    Magazzino m(idCant);
    struct Caso
    {
        const char* digitato;
        double iniz; // stored after it
        const char* cella;
        bool bRifiuto;
    };
    const Caso casi[] = {{"1.000", 1000, "1.000,00", false}, {"12,5,0", 1000, "1.000,00", true},
                         {"1.234,5", 1234.5, "1.234,50", false}, {"1.00.0", 1234.5, "1.234,50", true},
                         {"12.50", 12.5, "12,50", false}};
    m.dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m.dlg));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        desk->boxes.clear();
        const int r = m.riga(QStringLiteral("A1"));
        ASSERT_TRUE(m.l()->EditCell(r, DM::ColIniziale));
        auto* e = dynamic_cast<QS_ListInPlaceEdit*>(m.l()->GetInPlaceEditor());
        ASSERT_TRUE(e);
        QTest::keyClicks(e, QString::fromUtf8(c.digitato));
        QTest::keyClick(e, Qt::Key_Return);
        if (c.bRifiuto) {
            EXPECT_EQ(desk->boxTexts(),
                      QStringList{QStringLiteral("ATTENZIONE! \n\"%1\" in \"Q-t\u00E0 Iniz.\" non \u00E8 un numero: "
                                                 "scriverlo come 1.234,56.\nLa cella resta com'era.")
                                      .arg(QString::fromUtf8(c.digitato))});
        } else {
            EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        }
        EXPECT_EQ(m.cella("A1", DM::ColIniziale), QString::fromUtf8(c.cella));
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT QINIZ FROM MAGAZZINIC WHERE IDART=") + a), c.iniz);
    }
}

// Every listed article's prices written in one commit, with the figures of its last purchase note.
TEST_F(MagazzinoTest, AggiornaPrezziInUnaTransazione)
{
    const QString idCant = cantiere(QStringLiteral("Villa Rossi"));
    const QString a = art(QStringLiteral("A1"), QStringLiteral("Cavo"), 2);
    const QString b = art(QStringLiteral("B1"), QStringLiteral("Tubo"), 1);
    const QString c = art(QStringLiteral("C1"), QStringLiteral("Vite"), 3);
    exec(QStringLiteral("UPDATE ARTICOLI SET RICARICO=50, RICARING=20, RICARTRE=10"));
    for (const QString& id : {a, b, c})
        stock(idCant, id, 1, 0, 0, 1);
    ddtAcq(QStringLiteral("2009/03/02"), idCant, a, 1, 8, 25);
    ddtAcq(QStringLiteral("2009/03/05"), idCant, b, 1, 20, 10);
    // C has no purchase note: its prices stay.

    Magazzino m(idCant);
    desk->onModal<DlgMesage>([](DlgMesage&) { return IDOK; });
    int commit = 0;
    sqlite3_commit_hook(
        theApp.m_pDB->handle(),
        [](void* n) {
            ++*static_cast<int*>(n);
            return 0;
        },
        &commit);
    qobject_cast<QAbstractButton*>(m.dlg.GetDlgItem(DM::IDC_AGGIORNA_PREZZI))->click();
    sqlite3_commit_hook(theApp.m_pDB->handle(), nullptr, nullptr);
    EXPECT_EQ(commit, 1);
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));

    // A: 8 less 25 % costs 6; B: 20 less 10 % costs 18; the three lists 50, 20 and 10 % above.
    const struct
    {
        QString id;
        double acq, sconto, p1, p2, p3;
    } attesi[] = {{a, 8, 25, 9, 7.2, 6.6}, {b, 20, 10, 27, 21.6, 19.8}, {c, 3, 0, 0, 0, 0}};
    for (const auto& e : attesi) {
        const QString w = QStringLiteral(" FROM ARTICOLI WHERE ID=") + e.id;
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT PREZZOACQ") + w), e.acq) << qPrintable(e.id);
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT SCOACQ") + w), e.sconto) << qPrintable(e.id);
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT IFNULL(PREZZO1,0)") + w), e.p1) << qPrintable(e.id);
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT IFNULL(PREZZO2,0)") + w), e.p2) << qPrintable(e.id);
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT IFNULL(PREZZO3,0)") + w), e.p3) << qPrintable(e.id);
    }
}

TEST_F(MagazzinoTest, AggiornaPrezziEArchivi)
{
    const QString idCant = cantiere(QStringLiteral("Villa Rossi"));
    const QString a = art(QStringLiteral("A1"), QStringLiteral("Cavo"), 2);
    const QString b = art(QStringLiteral("B1"), QStringLiteral("Tubo"), 1);
    const QString c = art(QStringLiteral("C1"), QStringLiteral("Altro"), 1);
    stock(idCant, a, 1, 0, 0, 1);
    stock(idCant, b, 1, 0, 0, 1);
    ddtAcq(QStringLiteral("2009/03/02"), idCant, a, 1, 8, 25);
    ddtAcq(QStringLiteral("2009/03/02"), idCant, c, 1, 9, 0); // not listed: not updated

    Magazzino m(idCant);
    QStringList domande;
    desk->onModal<DlgMesage>([&](DlgMesage& d) {
        domande << d.m_strMessaggio;
        return domande.size() == 1 ? IDCANCEL : IDOK;
    });
    qobject_cast<QAbstractButton*>(m.dlg.GetDlgItem(DM::IDC_AGGIORNA_PREZZI))->click();
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT PREZZOACQ FROM ARTICOLI WHERE ID=%1").arg(a)), 2);
    qobject_cast<QAbstractButton*>(m.dlg.GetDlgItem(DM::IDC_AGGIORNA_PREZZI))->click();
    ASSERT_EQ(domande.size(), 2);
    EXPECT_EQ(domande[0], QStringLiteral("Sei sicuro di voler aggiornare i prezzi degli articoli all\u2019ultimo valore "
                                         "inserito con i \u201CDocumenti di Trasporto\u201D? "));
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT PREZZOACQ FROM ARTICOLI WHERE ID=%1").arg(a)), 8);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT PREZZOACQ FROM ARTICOLI WHERE ID=%1").arg(c)), 1);
    EXPECT_EQ(m.cella("A1", DM::ColPrezzo), QStringLiteral("6,00")); // refilled
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));

    // A failed update is reported.
    ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(),
                           "CREATE TRIGGER NOUPD BEFORE UPDATE ON ARTICOLI BEGIN SELECT RAISE(ABORT, 'bloccato'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    qobject_cast<QAbstractButton*>(m.dlg.GetDlgItem(DM::IDC_AGGIORNA_PREZZI))->click();
    ASSERT_FALSE(desk->boxes.empty());
    EXPECT_TRUE(desk->boxes.back().text.contains(QStringLiteral("Prezzi non aggiornati per 1 articoli")))
        << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_TRUE(desk->boxes.back().text.contains(QStringLiteral("A1 Cavo")));

    // The archive buttons, which open windows of folders above through the table: the current
    // row's article, or none.
    QStringList presets;
    TabellaDiProva aperture;
    for (Aperture::PerCantiere* a : {&aperture->ddtAcquistoDelCantiere, &aperture->ddtVenditaDelCantiere,
                                     &aperture->fattureVenditaDelCantiere})
        a->Registra([&](QWidget*, const QString& strIDCantiere, const QString& strCantiere,
                        const QString& strArticolo) { presets << strCantiere + "|" + strIDCantiere + "|" + strArticolo; });
    m.l()->m_nCurItem = m.riga("B1");
    for (int id : {DM::IDC_DDT_ACQ, DM::IDC_DDT_VEN, DM::IDC_FATT_VEN})
        qobject_cast<QAbstractButton*>(m.dlg.GetDlgItem(id))->click();
    m.l()->m_nCurItem = -1;
    for (int id : {DM::IDC_DDT_ACQ, DM::IDC_DDT_VEN, DM::IDC_FATT_VEN})
        qobject_cast<QAbstractButton*>(m.dlg.GetDlgItem(id))->click();
    const QString tubo = "Villa Rossi|" + idCant + "|Tubo", nessuno = "Villa Rossi|" + idCant + "|";
    EXPECT_EQ(presets, (QStringList{tubo, tubo, tubo, nessuno, nessuno, nessuno}));
}

TEST_F(MagazzinoTest, StampaEFoglio)
{
    const QString idCant = cantiere(QStringLiteral("Villa Rossi"));
    const QString a = art(QStringLiteral("A1"), QStringLiteral("Cavo"), 1234.5);
    const QString b = art(QStringLiteral("B1"), QString(300, QLatin1Char('x')), 1);
    stock(idCant, a, 1, 0, 0, 1);
    stock(idCant, b, 2, 0, 0, 2);
    Magazzino m(idCant);

    RecordingDevice rec;
    m.dlg.Stampa().SetPrintDevice(std::make_unique<Inoltro>(rec));
    ASSERT_EQ(m.dlg.StampaMagazzino(FALSE), 0);
    QStringList testi;
    for (const auto& op : rec.texts())
        testi << op.text;
    EXPECT_TRUE(testi.contains(QStringLiteral("<< Magazzino >> %1 >> Villa Rossi >>  Via Po 2 >> Torino").arg(idCant)))
        << qPrintable(testi.join(QLatin1Char('|')));
    const int h = testi.indexOf(QStringLiteral("Codice"));
    ASSERT_GE(h, 0);
    EXPECT_EQ(testi.mid(h, 4), (QStringList{"Codice", "Nome Articolo", "Giacenza", "Tot"}));
    const int r = testi.indexOf(QStringLiteral("A1"), h);
    ASSERT_GE(r, 0);
    EXPECT_EQ(testi.mid(r, 4), (QStringList{"A1", "Cavo", "1,00", QStringLiteral("1.234,50 \u20AC")}));
    EXPECT_TRUE(testi.contains(QStringLiteral("Totale Magazzino: 1.236,50 \u20AC")));

    // The spreadsheet at a fixed clock.
    const QDateTime ora(QDate(2009, 3, 14), QTime(17, 5));
    const QString path = m.dlg.EsportaXls(ora);
    EXPECT_EQ(path, prog() + QStringLiteral("Doc/Magazzino__2009_03_14_Ore17.05.xls"));
    EXPECT_EQ(desk->urls, QStringList{QStringLiteral("file://") + path});
    bool bOk = false;
    auto celle = LeggiXls(path, &bOk);
    auto at = [&](int r, int c) { return celle.value(qMakePair(r, c)); };
    EXPECT_TRUE(bOk);
    EXPECT_EQ(at(0, 0).testo, QStringLiteral("Magazzino (%1) Villa Rossi").arg(idCant).toLatin1());
    EXPECT_EQ(at(1, 0).testo, QByteArray("Codice Articolo"));
    EXPECT_EQ(at(1, 3).testo, QByteArray("Quantit\xE0 iniziale"));
    EXPECT_EQ(at(1, 9).testo, QByteArray("Prezzo medio di carico(- sconto medio)"));
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(at(1, c).bordi, 0x60) << c;
        EXPECT_EQ(at(4, c).bordi, 0x60) << c;
        EXPECT_TRUE(at(4, c).testo.isEmpty());
    }
    const int rA = m.riga("A1") + 2, rB = m.riga("B1") + 2;
    EXPECT_EQ(at(rA, 0).testo, QByteArray("A1"));
    // Quantities and prices are number cells of the value shown.
    EXPECT_EQ(at(rA, 7).numero, 1234.5);
    EXPECT_EQ(at(rA, 3).numero, 1.0);
    EXPECT_EQ(at(rB, 1).testo, QByteArray(255, 'x'));
    EXPECT_EQ(celle.size(), 1 + 10 + 20 + 10);

    // Where LibreOffice is installed it reads the same cells.
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (!office.isEmpty()) {
        QTemporaryDir dir;
        QProcess p;
        p.start(office, {QStringLiteral("--headless"),
                         QStringLiteral("-env:UserInstallation=file://") + dir.path() + QStringLiteral("/profile"),
                         QStringLiteral("--convert-to"), QStringLiteral("csv"), QStringLiteral("--outdir"), dir.path(),
                         path});
        ASSERT_TRUE(p.waitForFinished(120000));
        QFile csv(dir.filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".csv")));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        const QString t = QString::fromLatin1(csv.readAll());
        EXPECT_TRUE(t.contains(QStringLiteral("1234.5")));
        EXPECT_TRUE(t.contains(QStringLiteral("Codice Articolo")));
    }

    // An empty list: title, headings and the border row 2.
    Magazzino vuoto(QStringLiteral("77"));
    const QString pv = vuoto.dlg.EsportaXls(ora.addSecs(60));
    celle = LeggiXls(pv, &bOk);
    EXPECT_TRUE(bOk);
    EXPECT_EQ(celle.size(), 21);
    EXPECT_EQ(at(2, 9).bordi, 0x60);

    // "Doc" that cannot be a folder: the message, nothing opened.
    const int nUrl = desk->urls.size();
    QDir(prog() + QStringLiteral("Doc")).removeRecursively();
    QFile occupato(prog() + QStringLiteral("Doc"));
    ASSERT_TRUE(occupato.open(QIODevice::WriteOnly));
    occupato.close();
    EXPECT_TRUE(vuoto.dlg.EsportaXls(ora.addSecs(120)).isEmpty());
    EXPECT_EQ(desk->urls.size(), nUrl);
    ASSERT_FALSE(desk->boxes.empty());
    EXPECT_TRUE(desk->boxes.back().text.startsWith(QStringLiteral("Attenzione impossibile aprire il file:")));
}

// A '|' in an article's name is printed as part of it: its row keeps the stock and the value.
TEST_F(MagazzinoTest, UnaBarraNelNomeNonSpostaLeCelle)
{
    const QString idCant = cantiere(QStringLiteral("Villa Rossi"));
    stock(idCant, art(QStringLiteral("A1"), QStringLiteral("Cavo | guaina"), 12.5), 2, 0, 0, 2);
    Magazzino m(idCant);
    RecordingDevice rec;
    m.dlg.Stampa().SetPrintDevice(std::make_unique<Inoltro>(rec));
    ASSERT_EQ(m.dlg.StampaMagazzino(FALSE), 0);
    QStringList testi;
    for (const auto& op : rec.texts())
        testi << op.text;
    const int r = testi.indexOf(QStringLiteral("A1"));
    ASSERT_GE(r, 0) << qPrintable(testi.join(QLatin1Char('|')));
    // Stock 2, value 2 x 12,50.
    EXPECT_EQ(testi.mid(r, 4), (QStringList{"A1", "Cavo | guaina", "2,00", QStringLiteral("25,00 \u20AC")}));
}

namespace {

// The system's python3 with Debian's python3-xlrd, a real reader of the format; empty when
// the module is not installed.
QString PythonConXlrd()
{
    for (const QString& p : {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable(QStringLiteral("python3"))}) {
        if (p.isEmpty() || !QFileInfo(p).isExecutable()) continue;
        QProcess check;
        check.start(p, {QStringLiteral("-c"), QStringLiteral("import xlrd")});
        if (check.waitForFinished(30000) && check.exitCode() == 0) return p;
    }
    return QString();
}

} // namespace

// The stock export opened by xlrd as the office's spreadsheet opens it: no code page given by
// the reader, accented headings, figures as numbers that add up; and a full disk is said, not
// left behind as a short sheet.
TEST_F(MagazzinoTest, FoglioLettoDaUnLettoreVeroEDiscoPieno)
{
    const QString python = PythonConXlrd();
    if (python.isEmpty()) GTEST_SKIP() << "python3-xlrd not installed";

    const QString idCant = cantiere(QStringLiteral("Villa Rossi"));
    stock(idCant, art(QStringLiteral("A1"), QStringLiteral("Cavo più lungo"), 1234.5), 2, 0, 0, 2);
    stock(idCant, art(QStringLiteral("B1"), QStringLiteral("Tubo"), 10), 3, 0, 0, 3);
    Magazzino m(idCant);
    const QDateTime ora(QDate(2009, 3, 14), QTime(17, 5));
    const QString path = m.dlg.EsportaXls(ora);
    ASSERT_FALSE(path.isEmpty());

    // Each cell as kind:value, kind 1 text and 2 number as xlrd names them.
    const QString script = QStringLiteral(
        "import sys, xlrd\n"
        "b = xlrd.open_workbook(sys.argv[1])\n"
        "print(b.encoding)\n"
        "s = b.sheet_by_index(0)\n"
        "for r in range(s.nrows):\n"
        "    print('|'.join('%d:%s' % (s.cell_type(r, c), s.cell_value(r, c)) for c in range(s.ncols)))\n"
        "print(sum(s.cell_value(r, 8) for r in range(2, s.nrows - 1)))\n");
    QProcess p;
    p.start(python, {QStringLiteral("-c"), script, path});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList righe = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(righe.size(), 1 + 5 + 1);
    EXPECT_EQ(righe[0], QStringLiteral("cp1252"));
    const QStringList intestazioni = righe[2].split(QLatin1Char('|'));
    ASSERT_EQ(intestazioni.size(), 10);
    EXPECT_EQ(intestazioni[3], QStringLiteral("1:Quantità iniziale"));
    EXPECT_EQ(intestazioni[6], QStringLiteral("1:Quantità in magazino da calcolare"));
    const int rA = m.riga("A1"), rB = m.riga("B1");
    const QStringList a = righe[3 + rA].split(QLatin1Char('|')), b = righe[3 + rB].split(QLatin1Char('|'));
    ASSERT_EQ(a.size(), 10);
    ASSERT_EQ(b.size(), 10);
    EXPECT_EQ(a.mid(0, 2), (QStringList{"1:A1", "1:Cavo più lungo"}));
    // Initial 2, loaded 0, unloaded 0, stock 2, price 1.234,50, value 2 x 1.234,50 = 2.469,00.
    EXPECT_EQ(a.mid(3, 6), (QStringList{"2:2.0", "2:0.0", "2:0.0", "2:2.0", "2:1234.5", "2:2469.0"}));
    EXPECT_TRUE(a[9].startsWith(QStringLiteral("2:")));
    EXPECT_EQ(b.mid(3, 6), (QStringList{"2:3.0", "2:0.0", "2:0.0", "2:3.0", "2:10.0", "2:30.0"}));
    // The values add up in the sheet: 2.469,00 + 30,00.
    EXPECT_EQ(righe.last(), QStringLiteral("2499.0"));

    // A full disk: the message, no sheet under either name, nothing opened.
    desk->boxes.clear();
    const int nUrl = desk->urls.size();
    const QString doc = prog() + QStringLiteral("Doc/");
    const QDateTime dopo = ora.addSecs(60);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), doc + QStringLiteral(".Magazzino__2009_03_14_Ore17.06.xls.tmp")));
    EXPECT_EQ(m.dlg.EsportaXls(dopo), QString());
    ASSERT_EQ(desk->boxes.size(), 1u);
    EXPECT_TRUE(desk->boxes[0].text.contains(QStringLiteral("Magazzino__2009_03_14_Ore17.06.xls")));
    EXPECT_TRUE(desk->boxes[0].type & MB_ICONWARNING);
    EXPECT_EQ(desk->urls.size(), nUrl);
    EXPECT_EQ(QDir(doc).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("Magazzino__2009_03_14_Ore17.05.xls")});
    EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/full")).exists());
}

// "Prezzo MC" weighs each purchase line by its pieces: 100 at 10,00 and 1 at 20,00 less 50 %
// cost 1.010,00 for 101 pieces, 10,0000 each.
TEST_F(MagazzinoTest, PrezzoMedioPesatoSulleQuantita)
{
    const QString idCant = cantiere(QStringLiteral("Villa Rossi"));
    const QString a = art(QStringLiteral("V1"), QStringLiteral("Vite"), 10);
    const QString b = art(QStringLiteral("Z1"), QStringLiteral("Zero pezzi"), 1);
    ddtAcq(QStringLiteral("2009/03/02"), idCant, a, 100, 10);
    ddtAcq(QStringLiteral("2009/03/03"), idCant, a, 1, 20, 50);
    // Lines that brought no pieces weigh nothing: their plain average stands.
    ddtAcq(QStringLiteral("2009/03/03"), idCant, b, 0, 4);
    ddtAcq(QStringLiteral("2009/03/03"), idCant, b, 0, 6);
    stock(idCant, a, 0, 101, 0, 101);
    stock(idCant, b, 1, 0, 0, 1);
    Magazzino m(idCant);
    EXPECT_EQ(m.l()->model()->headerData(DM::ColPrezzoMedio, Qt::Horizontal).toString(), QStringLiteral("Prezzo MC"));
    EXPECT_EQ(m.cella("V1", DM::ColPrezzoMedio), QStringLiteral("10,0000"));
    EXPECT_EQ(m.cella("Z1", DM::ColPrezzoMedio), QStringLiteral("5,0000"));
    EXPECT_EQ(m.totale(DM::IDC_VALORE_MEDIO), QStringLiteral("1.015,00")); // 101 * 10 + 1 * 5
}

// 10.000 screws at 0,0437 are worth 437,00: in the row, in both totals, and after the initial
// quantity is typed again.
TEST_F(MagazzinoTest, PezziEconomiciAlPrezzoPieno)
{
    const QString idCant = cantiere(QStringLiteral("Villa Rossi"));
    art(QStringLiteral("VT"), QStringLiteral("Vite 4x40"), 0.0437);
    stock(idCant, text(QStringLiteral("SELECT TOP 1 ID FROM ARTICOLI ORDER BY ID DESC")), 10000, 0, 0, 10000);
    Magazzino m(idCant);
    EXPECT_EQ(m.cella("VT", DM::ColValore), QStringLiteral("437,00"));
    EXPECT_EQ(m.totale(DM::IDC_VALORE_OGGI), QStringLiteral("437,00"));
    EXPECT_EQ(m.totale(DM::IDC_COSTO_OGGI), QStringLiteral("437,00"));
    m.batti("VT", QStringLiteral("10000"));
    EXPECT_EQ(m.cella("VT", DM::ColIniziale), QStringLiteral("10.000,00"));
    EXPECT_EQ(m.cella("VT", DM::ColValore), QStringLiteral("437,00"));
    EXPECT_EQ(m.totale(DM::IDC_VALORE_OGGI), QStringLiteral("437,00"));
    EXPECT_EQ(m.totale(DM::IDC_COSTO_OGGI), QStringLiteral("437,00"));
    // 20.000 typed: twice the value, to the cent.
    m.batti("VT", QStringLiteral("20000"));
    EXPECT_EQ(m.cella("VT", DM::ColValore), QStringLiteral("874,00"));
    EXPECT_EQ(m.totale(DM::IDC_COSTO_OGGI), QStringLiteral("874,00"));
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT QGIACE FROM MAGAZZINIC WHERE IDCANT=%1").arg(idCant)), 20000);
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
}

// At the end of 2008 A held 5 (all gone since) and D held 0,5 (5 today): "Solo se presente nel
// magazzino" keeps A and hides D in that year's view.
TEST_F(MagazzinoTest, SoloPresentiAllaFineDellAnnoScelto)
{
    const QString idCant = cantiere(QStringLiteral("Villa Rossi"));
    const QString a = art(QStringLiteral("A1"), QStringLiteral("Cavo"), 1);
    const QString d = art(QStringLiteral("D1"), QStringLiteral("Tubo"), 1);
    ddtAcq(QStringLiteral("2008/06/01"), idCant, a, 5, 1);
    ddtAcq(QStringLiteral("2008/06/01"), idCant, d, 0.5, 1);
    ddtAcq(QStringLiteral("2009/02/01"), idCant, d, 4.5, 1);
    ddtVen(QStringLiteral("2009/02/01"), idCant, a, 5);
    stock(idCant, a, 0, 5, 5, 0);
    stock(idCant, d, 0, 5, 0, 5);
    Magazzino m(idCant);
    m.scegli(DM::IDC_ANNO, QStringLiteral("2008"));
    EXPECT_EQ(m.codici(), (QStringList{"A1", "D1"}));
    qobject_cast<QAbstractButton*>(m.dlg.GetDlgItem(DM::IDC_SOLO_PRESENTI))->click();
    EXPECT_EQ(m.codici(), QStringList{"A1"});
    EXPECT_EQ(m.cella("A1", DM::ColGiacenza), QStringLiteral("5,00"));
    // Today's view: D is present, A is not.
    m.scegli(DM::IDC_ANNO, DM::NO_FILTRO);
    EXPECT_EQ(m.codici(), QStringList{"D1"});
}

// The year-end view of 2024 from every kind of document, worked by hand; the reads it takes do not
// grow with the articles listed.
TEST_F(MagazzinoTest, FineAnnoDaOgniDocumento)
{
    const QString idCant = cantiere(QStringLiteral("Villa Rossi"));
    const QString altro = cantiere(QStringLiteral("Villa Bianchi"));
    const QString a = art(QStringLiteral("A1"), QStringLiteral("Cavo"), 2, 10);
    const QString b = art(QStringLiteral("B1"), QStringLiteral("Tubo"), 1);
    const QString c = art(QStringLiteral("C1"), QStringLiteral("Staffa"), 4);
    // A: loaded 10 in 2023, 2,5 on 31 December 2024, 3 by a delivery note to the site in 2024 and
    // 7 in 2025; a return note of 100 to the site and another site's 50 never count. Unloaded 4 by
    // a delivery note and 1,5 by an invoice in 2024, 1 by an invoice in 2025.
    ddtAcq(QStringLiteral("2023/05/10"), idCant, a, 10, 2);
    ddtAcq(QStringLiteral("2024/12/31"), idCant, a, 2.5, 2);
    ddtAcq(QStringLiteral("2025/01/01"), idCant, a, 7, 2);
    ddtAcq(QStringLiteral("2024/03/03"), altro, a, 50, 2);
    const auto ddtVerso = [](const QString& data, const QString& idCant, const QString& idArt, double q, int tipo) {
        exec(QStringLiteral("INSERT INTO DDTVEN (COD, DATA, IDCANTA, IDTIPO) VALUES ('V', #%1#, %2, %3)")
                 .arg(data, idCant)
                 .arg(tipo));
        exec(QStringLiteral("INSERT INTO DDTVENEL (IDDDTV, IDART, QUANTITA, IDCANTA) VALUES (%1, %2, %3, %4)")
                 .arg(text(QStringLiteral("SELECT TOP 1 ID FROM DDTVEN ORDER BY ID DESC")), idArt)
                 .arg(q)
                 .arg(idCant));
    };
    ddtVerso(QStringLiteral("2024/03/01"), idCant, a, 3, 1);
    ddtVerso(QStringLiteral("2024/04/01"), idCant, a, 100, 3);
    ddtVen(QStringLiteral("2024/06/01"), idCant, a, 4);
    const auto fattura = [](const QString& data, const QString& idCant, const QString& idArt, double q) {
        exec(QStringLiteral("INSERT INTO FATTUREV (COD, DATA) VALUES ('F', #%1#)").arg(data));
        exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, TIPO, IDCANT, IDARTSER, QUANTITA) VALUES (%1, 1, %2, %3, %4)")
                 .arg(text(QStringLiteral("SELECT TOP 1 ID FROM FATTUREV ORDER BY ID DESC")), idCant, idArt)
                 .arg(q));
    };
    fattura(QStringLiteral("2024/07/01"), idCant, a, 1.5);
    fattura(QStringLiteral("2025/02/01"), idCant, a, 1);
    // B: loaded only in 2025. C: 2 at the start, 0,5 invoiced in 2024.
    ddtAcq(QStringLiteral("2025/03/01"), idCant, b, 5, 1);
    fattura(QStringLiteral("2024/09/09"), idCant, c, 0.5);
    stock(idCant, a, 1, 22.5, 6.5, 17);
    stock(idCant, b, 0, 5, 0, 5);
    stock(idCant, c, 2, 0, 0.5, 1.5);

    // The statements the year choice runs.
    int letture = 0;
    const auto conta = [](unsigned, void* ctx, void*, void*) {
        ++*static_cast<int*>(ctx);
        return 0;
    };
    const auto scegliAnno = [&](Magazzino& m, const QString& anno) {
        letture = 0;
        sqlite3_trace_v2(theApp.m_pDB->handle(), SQLITE_TRACE_STMT, conta, &letture);
        m.scegli(DM::IDC_ANNO, anno);
        sqlite3_trace_v2(theApp.m_pDB->handle(), 0, nullptr, nullptr);
        return letture;
    };

    {
        Magazzino m(idCant);
        const int nLetture = scegliAnno(m, QStringLiteral("2024"));
        // A: 1 + (10 + 2,5 + 3) - (4 + 1,5) = 11 at 2 less 10 %; B holds nothing at the end of 2024.
        EXPECT_EQ(m.codici(), (QStringList{"A1", "C1"}));
        const struct
        {
            const char* cod;
            int col;
            const char* atteso;
        } celle[] = {{"A1", DM::ColIniziale, "1,00"}, {"A1", DM::ColCarico, "15,50"}, {"A1", DM::ColScarico, "5,50"},
                     {"A1", DM::ColGiacenza, "11,00"}, {"A1", DM::ColValore, "19,80"},
                     {"A1", DM::ColPrezzoMedio, "2,0000"}, {"C1", DM::ColCarico, "0,00"},
                     {"C1", DM::ColScarico, "0,50"}, {"C1", DM::ColGiacenza, "1,50"}, {"C1", DM::ColValore, "6,00"},
                     {"C1", DM::ColPrezzoMedio, "0,0000"}};
        for (const auto& k : celle)
            EXPECT_EQ(m.cella(QString::fromLatin1(k.cod), k.col), QString::fromLatin1(k.atteso)) << k.cod << " " << k.col;
        EXPECT_EQ(m.totale(DM::IDC_VALORE_OGGI), QStringLiteral("25,80")); // 19,80 + 6,00
        EXPECT_EQ(m.totale(DM::IDC_COSTO_OGGI), QStringLiteral("37,70")); // 16,5 * 1,80 + 2 * 4
        EXPECT_EQ(m.totale(DM::IDC_VALORE_MEDIO), QStringLiteral("22,00")); // 11 * 2
        // The notes up to 2024 (20 + 5) and the initial stock (1,80 + 8).
        EXPECT_EQ(m.totale(DM::IDC_COSTO_DOC), QStringLiteral("34,80"));
        EXPECT_EQ(m.totale(DM::IDC_NUMERO), QStringLiteral("2"));

        // 2023: A's first note only.
        scegliAnno(m, QStringLiteral("2023"));
        EXPECT_EQ(m.codici(), (QStringList{"A1", "C1"}));
        EXPECT_EQ(m.cella("A1", DM::ColCarico), QStringLiteral("10,00"));
        EXPECT_EQ(m.cella("A1", DM::ColScarico), QStringLiteral("0,00"));
        EXPECT_EQ(m.cella("A1", DM::ColGiacenza), QStringLiteral("11,00"));
        EXPECT_EQ(m.cella("C1", DM::ColScarico), QStringLiteral("0,00"));
        EXPECT_EQ(m.cella("C1", DM::ColGiacenza), QStringLiteral("2,00"));

        // Three more articles moved in 2024: the same reads.
        for (const char* cod : {"D1", "E1", "F1"}) {
            const QString x = art(QString::fromLatin1(cod), QStringLiteral("Vite"), 1);
            ddtAcq(QStringLiteral("2024/05/05"), idCant, x, 1, 1);
            fattura(QStringLiteral("2024/06/06"), idCant, x, 0.25);
            stock(idCant, x, 0, 1, 0.25, 0.75);
        }
        Magazzino n(idCant);
        EXPECT_EQ(scegliAnno(n, QStringLiteral("2024")), nLetture);
        EXPECT_EQ(n.codici(), (QStringList{"A1", "C1", "D1", "E1", "F1"}));
        EXPECT_EQ(n.cella("E1", DM::ColScarico), QStringLiteral("0,25"));
        EXPECT_EQ(n.cella("E1", DM::ColGiacenza), QStringLiteral("0,75"));
    }
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
}

// The year-end figures follow the documents: a note's or an invoice's date changed, a line moved to
// another note, an invoice's header gone. Each year's loads, unloads and stock of the one article,
// worked by hand, after each change.
TEST_F(MagazzinoTest, FineAnnoSegueDateERighe)
{
    const QString idCant = cantiere(QStringLiteral("Villa Rossi"));
    const QString a = art(QStringLiteral("A1"), QStringLiteral("Cavo"), 2);
    const auto ultimo = [](const char* tabella) {
        return text(QStringLiteral("SELECT TOP 1 ID FROM %1 ORDER BY ID DESC").arg(QLatin1String(tabella)));
    };
    // Loaded 10 in 2023 and 5 on 31 December 2024; 3 sent out on 1 March 2024; 2 brought by a
    // delivery note to the site in 2025 (a return note's 100 in 2024 never counts); 1 invoiced in 2025.
    ddtAcq(QStringLiteral("2023/06/01"), idCant, a, 10, 2);
    ddtAcq(QStringLiteral("2024/12/31"), idCant, a, 5, 2);
    const QString p2 = ultimo("DDTACQ");
    ddtVen(QStringLiteral("2024/03/01"), idCant, a, 3);
    const QString v1 = ultimo("DDTVEN");
    for (const auto& [data, q, tipo] : {std::tuple{"2025/01/15", 2, 1}, std::tuple{"2024/04/01", 100, 3}}) {
        exec(QStringLiteral("INSERT INTO DDTVEN (COD, DATA, IDCANTA, IDTIPO) VALUES ('R', #%1#, %2, %3)")
                 .arg(QLatin1String(data), idCant)
                 .arg(tipo));
        exec(QStringLiteral("INSERT INTO DDTVENEL (IDDDTV, IDART, QUANTITA, IDCANTA) VALUES (%1, %2, %3, %4)")
                 .arg(ultimo("DDTVEN"), a)
                 .arg(q)
                 .arg(idCant));
    }
    exec(QStringLiteral("INSERT INTO FATTUREV (COD, DATA) VALUES ('F', #2025/02/01#)"));
    const QString f1 = ultimo("FATTUREV");
    exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, TIPO, IDCANT, IDARTSER, QUANTITA) VALUES (%1, 1, %2, %3, 1)")
             .arg(f1, idCant, a));
    stock(idCant, a, 0, 17, 4, 13);
    // Another article's notes keep 2024 and 2025 among the years offered.
    const QString b = art(QStringLiteral("B1"), QStringLiteral("Tubo"), 1);
    ddtAcq(QStringLiteral("2024/05/05"), idCant, b, 1, 1);
    ddtAcq(QStringLiteral("2025/05/05"), idCant, b, 1, 1);
    stock(idCant, b, 0, 2, 0, 2);
    // A sales note of 2023 for the line moved to it.
    exec(QStringLiteral("INSERT INTO DDTVEN (COD, DATA, IDCANTDA, IDTIPO) VALUES ('V', #2023/11/11#, %1, 1)").arg(idCant));
    const QString v2 = ultimo("DDTVEN");

    const struct
    {
        const char* cambio; // what changes before the years are read
        const char* attese[3]; // 2023, 2024, 2025: loaded | unloaded | stock at the year's end
    } passi[] = {
        {"", {"10,00|0,00|10,00", "15,00|3,00|12,00", "17,00|4,00|13,00"}},
        // The note of 31 December 2024 dated 2 January 2025: its 5 leave 2024.
        {"UPDATE DDTACQ SET DATA = #2025/01/02# WHERE ID = %P2", {"10,00|0,00|10,00", "10,00|3,00|7,00", "17,00|4,00|13,00"}},
        // The line of 3 moved from the note of March 2024 to one of November 2023.
        {"UPDATE DDTVENEL SET IDDDTV = %V2 WHERE IDDDTV = %V1", {"10,00|3,00|7,00", "10,00|3,00|7,00", "17,00|4,00|13,00"}},
        // The invoice dated back to 1 December 2024.
        {"UPDATE FATTUREV SET DATA = #2024/12/01# WHERE ID = %F1", {"10,00|3,00|7,00", "10,00|4,00|6,00", "17,00|4,00|13,00"}},
        // The invoice's header gone, its line left: it counts in no year.
        {"DELETE FROM FATTUREV WHERE ID = %F1", {"10,00|3,00|7,00", "10,00|3,00|7,00", "17,00|3,00|14,00"}},
    };
    for (const auto& p : passi) {
        SCOPED_TRACE(p.cambio);
        if (*p.cambio)
            exec(QString::fromLatin1(p.cambio)
                     .replace(QStringLiteral("%P2"), p2)
                     .replace(QStringLiteral("%V1"), v1)
                     .replace(QStringLiteral("%V2"), v2)
                     .replace(QStringLiteral("%F1"), f1));
        Magazzino m(idCant);
        for (int k = 0; k < 3; ++k) {
            m.scegli(DM::IDC_ANNO, QString::number(2023 + k));
            EXPECT_EQ(QStringList({m.cella("A1", DM::ColCarico), m.cella("A1", DM::ColScarico),
                                   m.cella("A1", DM::ColGiacenza)})
                          .join(QLatin1Char('|')),
                      QLatin1String(p.attese[k]))
                << 2023 + k;
        }
    }
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
}

// Another copy of the data moved over the program's file while it runs, before the year is chosen
// or while its reads open their connections: the year-end figures are those of the file the
// program opened, with no message.
TEST_F(MagazzinoTest, FineAnnoDalFileApertoDalProgramma)
{
    const QString idCant = cantiere(QStringLiteral("Villa Rossi"));
    const QString a = art(QStringLiteral("A1"), QStringLiteral("Cavo"), 2);
    // 10 loaded and 4 sent out in 2024: 6 left at its end, worth 12,00 at 2.
    ddtAcq(QStringLiteral("2024/02/01"), idCant, a, 10, 2);
    ddtVen(QStringLiteral("2024/06/01"), idCant, a, 4);
    const auto fattura = [&](double q) {
        exec(QStringLiteral("INSERT INTO FATTUREV (COD, DATA) VALUES ('F', #2024/07/01#)"));
        exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, TIPO, IDCANT, IDARTSER, QUANTITA) VALUES (%1, 1, %2, %3, %4)")
                 .arg(text(QStringLiteral("SELECT TOP 1 ID FROM FATTUREV ORDER BY ID DESC")), idCant, a)
                 .arg(q));
    };
    fattura(0); // an invoice line of nothing, which the other copy makes 3
    stock(idCant, a, 0, 10, 4, 6);
    // The other copy: 9 sent out by the note, 3 by the invoice.
    const QString file = folder->databasePath(), originale = file + QStringLiteral(".1"),
                  altra = file + QStringLiteral(".2"), altro = file + QStringLiteral(".altro");
    ASSERT_TRUE(QFile::copy(file, originale));
    ASSERT_TRUE(QFile::copy(file, altra));
    {
        CDaoDatabase copia;
        copia.Open(altra);
        copia.Execute(QStringLiteral("UPDATE DDTVENEL SET QUANTITA = 9"));
        copia.Execute(QStringLiteral("UPDATE FATTUREVEL SET QUANTITA = 3"));
    }

    // Before the choice; after the first connection of the reads' own opened (the first read is the
    // window's connection's).
    const int quando[] = {-1, 1};
    for (const int momento : quando) {
        SCOPED_TRACE(momento);
        // The program runs on its own copy of the data.
        theApp.m_pDB->Close();
        QFile::remove(file);
        QFile::remove(altro);
        ASSERT_TRUE(QFile::copy(originale, file));
        ASSERT_TRUE(QFile::copy(altra, altro));
        theApp.m_pDB->Open(file);
        const auto sostituisci = [&] {
            ASSERT_EQ(::rename(QFile::encodeName(altro).constData(), QFile::encodeName(file).constData()), 0);
        };
        Magazzino m(idCant);
        if (momento < 0) sostituisci();
        SetDbLettureAperteForTests([&](size_t i) {
            if (int(i) == momento) sostituisci();
        });
        m.scegli(DM::IDC_ANNO, QStringLiteral("2024"));
        SetDbLettureAperteForTests({});
        EXPECT_EQ(m.cella("A1", DM::ColCarico), QStringLiteral("10,00"));
        EXPECT_EQ(m.cella("A1", DM::ColScarico), QStringLiteral("4,00"));
        EXPECT_EQ(m.cella("A1", DM::ColGiacenza), QStringLiteral("6,00"));
        EXPECT_EQ(m.cella("A1", DM::ColValore), QStringLiteral("12,00"));
        EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    }
}

// The file copied over the open one in place (another database, its bytes written where the
// program's were): the reads are refused with their box, and the cost from the documents shows no
// figure instead of the "-1" of the refused read.
TEST_F(MagazzinoTest, UnaLetturaRifiutataNonMostraCifreDelCostoDaiDocumenti)
{
    const QString idCant = cantiere(QStringLiteral("Villa Rossi"));
    const QString a = art(QStringLiteral("A1"), QStringLiteral("Cavo"), 2);
    ddtAcq(QStringLiteral("2024/02/01"), idCant, a, 10, 2);
    stock(idCant, a, 0, 10, 0, 10);
    const QString file = folder->databasePath(), altro = file + QStringLiteral(".altro");
    ASSERT_TRUE(QFile::copy(file, altro));
    ASSERT_TRUE(theApp.m_pDB->KeepFileMark()); // as the program's connection does at start

    Magazzino m(idCant);
    EXPECT_EQ(m.totale(DM::IDC_COSTO_DOC), QStringLiteral("20,00"));
    {
        QFile f(altro), g(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(f.readAll());
    }
    m.scegli(DM::IDC_ANNO, QStringLiteral("2024"));
    EXPECT_FALSE(desk->boxes.empty());
    for (const QString& t : desk->boxTexts())
        EXPECT_TRUE(t.contains(QStringLiteral("è stato sostituito mentre il programma era aperto"))) << qPrintable(t);
    EXPECT_EQ(m.totale(DM::IDC_COSTO_DOC), QString());
}

// A purchase note stored from the archive the window opened counts in the averages of the next
// fill.
TEST_F(MagazzinoTest, PrezzoMedioDopoLArchivioDegliAcquisti)
{
    const QString idCant = cantiere(QStringLiteral("Villa Rossi"));
    const QString a = art(QStringLiteral("A1"), QStringLiteral("Cavo"), 2);
    ddtAcq(QStringLiteral("2009/03/02"), idCant, a, 1, 8);
    stock(idCant, a, 0, 1, 0, 1);
    Magazzino m(idCant);
    EXPECT_EQ(m.cella("A1", DM::ColPrezzoMedio), QStringLiteral("8,0000"));
    // A purchase note written while the purchase archive is open.
    TabellaDiProva aperture;
    aperture->ddtAcquistoDelCantiere.Registra([&](QWidget*, const QString&, const QString&, const QString&) {
        ddtAcq(QStringLiteral("2009/04/02"), idCant, a, 3, 12);
        exec(QStringLiteral("UPDATE MAGAZZINIC SET QCARICO=4, QGIACE=4 WHERE IDART=%1").arg(a));
    });
    qobject_cast<QAbstractButton*>(m.dlg.GetDlgItem(DM::IDC_DDT_ACQ))->click();
    m.scegli(DM::IDC_ANNO, QStringLiteral("2009"));
    // 8 + 36 for 4 pieces.
    EXPECT_EQ(m.cella("A1", DM::ColPrezzoMedio), QStringLiteral("11,0000"));
    EXPECT_EQ(m.cella("A1", DM::ColCarico), QStringLiteral("4,00"));
    EXPECT_EQ(m.totale(DM::IDC_VALORE_MEDIO), QStringLiteral("44,00"));
}

// The stock shows every decimal of its quantities (a load of 0,125 showed 0,13), and the initial
// quantity is typed as every quantity cell: kept to its third decimal, a fourth refused.
TEST_F(MagazzinoTest, QuantitaConIDecimaliDigitatiIntere)
{
    const QString idCant = cantiere(QStringLiteral("Villa Rossi"));
    const QString a = art(QStringLiteral("A1"), QStringLiteral("Ghiaia"), 2);
    exec(QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QCARICO, QSCARICO, QGIACE) VALUES (%1, %2, 0, "
                        "123456.78, 0.125, 123456.655)")
             .arg(idCant, a));
    Magazzino m(idCant);
    EXPECT_EQ(m.cella("A1", DM::ColCarico), QStringLiteral("123.456,78"));
    EXPECT_EQ(m.cella("A1", DM::ColScarico), QStringLiteral("0,125"));
    EXPECT_EQ(m.cella("A1", DM::ColGiacenza), QStringLiteral("123.456,655"));
    m.dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m.dlg));
    struct Caso
    {
        const char* digitato;
        double iniz; // stored after it
        const char* cella;
        const char* giacenza; // by hand: initial + 123.456,78 - 0,125
        bool bRifiuto;
    };
    const Caso casi[] = {{"0,125", 0.125, "0,125", "123.456,78", false},
                         {"12345,67", 12345.67, "12.345,67", "135.802,325", false},
                         {"0,1255", 12345.67, "12.345,67", "135.802,325", true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        desk->boxes.clear();
        ASSERT_TRUE(m.l()->EditCell(m.riga(QStringLiteral("A1")), DM::ColIniziale));
        auto* e = dynamic_cast<QS_ListInPlaceEdit*>(m.l()->GetInPlaceEditor());
        ASSERT_TRUE(e);
        QTest::keyClicks(e, QString::fromUtf8(c.digitato));
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(desk->boxTexts().size(), c.bRifiuto ? 1 : 0) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_EQ(m.cella("A1", DM::ColIniziale), QString::fromUtf8(c.cella));
        EXPECT_EQ(m.cella("A1", DM::ColGiacenza), QString::fromUtf8(c.giacenza));
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT QINIZ FROM MAGAZZINIC WHERE IDART=") + a), c.iniz);
    }
    EXPECT_EQ(CelleTagliate(*m.l(), {DM::ColIniziale, DM::ColCarico, DM::ColScarico, DM::ColGiacenza, DM::ColValore}),
              QStringList());
}

TEST_F(MagazzinoTest, QuantitaInizialeConUnaLetteraRifiutataIntera)
{
    // A letter in the figure is not dropped to leave the digits around it: "1e5" was stored as 15.
    const QString idCant = cantiere(QStringLiteral("Villa Rossi"));
    const QString a = art(QStringLiteral("A1"), QStringLiteral("Cavo"), 2);
    stock(idCant, a, 4, 10, 3, 11);
    Magazzino m(idCant);
    m.dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m.dlg));
    for (const char* digitato : {"1e5", "1r50", "tre"}) {
        SCOPED_TRACE(digitato);
        desk->boxes.clear();
        ASSERT_TRUE(m.l()->EditCell(m.riga(QStringLiteral("A1")), DM::ColIniziale));
        auto* e = dynamic_cast<QS_ListInPlaceEdit*>(m.l()->GetInPlaceEditor());
        ASSERT_TRUE(e);
        QTest::keyClicks(e, QString::fromUtf8(digitato));
        EXPECT_EQ(e->text(), QString::fromUtf8(digitato));
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(desk->boxTexts(),
                  QStringList{QStringLiteral("ATTENZIONE! \n\"%1\" in \"Q-t\u00E0 Iniz.\" non \u00E8 un numero: "
                                             "scriverlo come 1.234,56.\nLa cella resta com'era.")
                                  .arg(QString::fromUtf8(digitato))});
        EXPECT_EQ(m.cella("A1", DM::ColIniziale), QStringLiteral("4,00"));
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT QINIZ FROM MAGAZZINIC WHERE IDART=") + a), 4);
    }
}

// The year-end view prices the stock by the purchases up to that year's end: a radiator bought
// again in the next year does not change what it was worth on 31/12.
TEST_F(MagazzinoTest, PrezzoMedioFinoAllaFineDellAnnoScelto)
{
    const QString idCant = cantiere(QStringLiteral("Villa Rossi"));
    const QString a = art(QStringLiteral("R1"), QStringLiteral("Radiatore"), 18.45);
    ddtAcq(QStringLiteral("2025/03/10"), idCant, a, 10, 17.10);
    ddtAcq(QStringLiteral("2026/12/02"), idCant, a, 10, 18.45);
    stock(idCant, a, 0, 20, 0, 20);
    Magazzino m(idCant);
    // (171,00 + 184,50) / 20 = 17,7750.
    EXPECT_EQ(m.cella("R1", DM::ColPrezzoMedio), QStringLiteral("17,7750"));
    EXPECT_EQ(m.totale(DM::IDC_VALORE_MEDIO), QStringLiteral("355,50"));
    m.scegli(DM::IDC_ANNO, QStringLiteral("2025"));
    EXPECT_EQ(m.cella("R1", DM::ColGiacenza), QStringLiteral("10,00"));
    EXPECT_EQ(m.cella("R1", DM::ColPrezzoMedio), QStringLiteral("17,1000"));
    EXPECT_EQ(m.totale(DM::IDC_VALORE_MEDIO), QStringLiteral("171,00")); // 10 * 17,10
    m.scegli(DM::IDC_ANNO, QStringLiteral("2026"));
    EXPECT_EQ(m.cella("R1", DM::ColPrezzoMedio), QStringLiteral("17,7750"));
    EXPECT_EQ(m.totale(DM::IDC_VALORE_MEDIO), QStringLiteral("355,50"));
}

TEST_F(MagazzinoTest, QuantitaInizialeAperteColDoppioClicEColTastierino)
{
    // 12,50 opened by a double click: the whole figure is selected, what is typed replaces it;
    // the keypad's decimal key types the comma ("2.250" on the keypad is 2,25, not 2250).
    const QString idCant = cantiere(QStringLiteral("Villa Rossi"));
    const QString a = art(QStringLiteral("A1"), QStringLiteral("Cavo"), 2);
    stock(idCant, a, 12.5, 0, 0, 12.5);
    Magazzino m(idCant);
    const struct
    {
        bool bTastierino;
        const char* digitato;
        double iniz;
    } casi[] = {{false, "8", 8}, {true, "2.250", 2.25}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato);
        EXPECT_TRUE(DigitaDopoDoppioClic(m.l(), m.riga(QStringLiteral("A1")), DM::ColIniziale,
                                         QString::fromUtf8(c.digitato), c.bTastierino));
        EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT QINIZ FROM MAGAZZINIC WHERE IDART=") + a), c.iniz);
    }
}
