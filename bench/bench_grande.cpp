// A firm's database after some years (bench::LargeDatabase: 10,000 clients, sites and articles;
// 145,000 documents, at least 10,000 of every kind, with 1.7 million lines, made once by the
// shared maker; a tenth of every kind with ZELMOR_BENCH_DOCUMENTI=10000): what the office waits
// for, each beside a
// limit written with plain Qt and SQLite doing the same work in the same run, medians of five.
//   - the warehouse's stock window, from the click to the painted list (goal < 1 s and < 150 MB;
//     within twice the limit with ZELMOR_BENCH_DOCUMENTI=10000; its memory the process's peak
//     while it opens, counted from what the process held before), and the choice
//     of a year in it, from the item picked to the year-end list painted (goal < 300 ms); both
//     again on a warehouse of 10,000 articles, 375,000 purchase lines and about a million lines
//     sent out, added to the scratch copy ("magazzino grande", its year < 500 ms and within 1.2x of
//     its limit, the peak memory after the choice < 150 MB); their limit is a minimal table model
//     over the same rows' texts, a year's end read by the window's own statements one after
//     another on one connection;
//   - each document editor (estimate, sales and commission invoice, sales and purchase delivery
//     note, purchase invoice gathering 67 notes of 1,005 lines, service purchase invoice, credit
//     note) on its 1,000-line document: from the click to the painted window, and the save by a
//     click on OK (goal < 300 ms each);
//   - the stock recompute of one (site, article) pair of the warehouse, in a transaction as the
//     program always runs it (goal < 5 ms and within twice the limit);
//   - deleting a purchase delivery note or a sales invoice with its stock (goal < 100 ms);
//   - "Aggiorna prezzi" of the stock window on the warehouse's 1,000 articles, from the click
//     (the question answered) to the list filled again (goal < 300 ms).
// The summary table at the end gives project, limit, ratio and goal.
#include "BenchSupport.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/MainApp.h"
#include "credit_payments/DlgNotaAccredito.h"
#include "estimates/DlgPreventivo.h"
#include "documents/EditorDocumento.h"
#include "forms/DlgMesage.h"
#include "platform/shell/Desktop.h"
#include "purchases/DlgDdtAcquisto.h"
#include "purchases/DlgFatturaAcqSer.h"
#include "purchases/DlgArchivioDdtAcquisti.h"
#include "purchases/DlgFatturaAcquisto.h"
#include "sales_delivery/DlgDdtVendita.h"
#include "sales_invoices/DlgArchivioFattureVen.h"
#include "sales_invoices/DlgFatturaVen.h"
#include "sales_invoices/DlgFatturaVenProv.h"
#include "sites/DlgMagazzino.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QRandomGenerator>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace bench::grande;

// The purchase invoice kGrande of the large database gathers this many notes (1,005 lines).
constexpr int kNoteFatturaGrande = 67;

void Registra(benchmark::State& state, const std::string& nome, double s)
{
    state.SetIterationTime(s);
    bench::Record(nome, s);
}

sqlite3* H()
{
    return theApp.m_pDB->handle();
}

// ---- Plain Qt and SQLite ----

// A statement run once, every column of every row handed to `riga` as text.
template <typename Fn> void Righe(const char* sql, std::initializer_list<int> params, Fn&& riga)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(H(), sql, -1, &st, nullptr);
    int n = 1;
    for (int p : params)
        sqlite3_bind_int(st, n++, p);
    QStringList r;
    while (sqlite3_step(st) == SQLITE_ROW) {
        r.clear();
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
        riga(r);
    }
    sqlite3_finalize(st);
}

// The first column of the first row of `sql` as a number (0 without rows).
long long Conta(const char* sql, std::initializer_list<int> params)
{
    long long n = 0;
    Righe(sql, params, [&](const QStringList& r) { n = r.first().toLongLong(); });
    return n;
}

void Riempi(QComboBox& cb, const char* sql, std::initializer_list<int> params = {})
{
    // As a list of thousands of names is set up: its width is not measured on every name.
    cb.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cb.setMinimumContentsLength(30);
    QStringList nomi;
    Righe(sql, params, [&](const QStringList& r) { nomi << r.first(); });
    cb.addItems(nomi);
}

void Mostra(QWidget& w)
{
    w.resize(1280, 800);
    w.show();
    w.repaint();
    QApplication::processEvents();
}

// Statements prepared once for the run, as a plain program keeps them; finalised before the
// database closes.
std::map<std::string, sqlite3_stmt*> g_preparati;

sqlite3_stmt* Preparato(const std::string& sql)
{
    sqlite3_stmt*& st = g_preparati[sql];
    if (!st && sqlite3_prepare_v2(H(), sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(H()));
        std::exit(1);
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return st;
}

void ChiudiPreparati()
{
    for (auto& p : g_preparati)
        sqlite3_finalize(p.second);
    g_preparati.clear();
}

// The sums of one (site, article) pair, ?1 the site and ?2 the article: loaded by purchase notes
// and by delivery notes to the site; unloaded by delivery notes from the site and sales invoices.
const char* const kSommaCarico =
    "IFNULL((SELECT Sum(L.QUANTITA) FROM DDTACQ D JOIN DDTACQEL L ON D.ID = L.IDDDT WHERE L.IDCANTIERE=?1 AND "
    "L.IDART=?2), 0) + IFNULL((SELECT Sum(L.QUANTITA) FROM DDTVEN D JOIN DDTVENEL L ON D.ID = L.IDDDTV WHERE "
    "(D.IDTIPO IS NULL OR D.IDTIPO<3) AND L.IDCANTA=?1 AND L.IDART=?2), 0)";
const char* const kSommaScarico =
    "IFNULL((SELECT Sum(L.QUANTITA) FROM DDTVEN D JOIN DDTVENEL L ON D.ID = L.IDDDTV WHERE L.IDCANTDA=?1 AND "
    "L.IDART=?2), 0) + IFNULL((SELECT Sum(L.QUANTITA) FROM FATTUREV F JOIN FATTUREVEL L ON F.ID = L.IDFATTV WHERE "
    "L.TIPO=1 AND L.IDCANT=?1 AND L.IDARTSER=?2), 0)";

enum Movimento
{
    Carico = 1,
    Scarico = 2,
    Entrambi = 3
};

// One stock pair recomputed by one prepared statement: the sums and the update together.
void RicalcolaCoppia(int sito, int art, int movimento = Entrambi)
{
    std::string sql;
    if (movimento == Entrambi)
        sql = std::string("UPDATE MAGAZZINIC SET QCARICO=s.c, QSCARICO=s.s, QGIACE=ROUND(IFNULL(QINIZ,0)+s.c-s.s,6) "
                          "FROM (SELECT ") +
              kSommaCarico + " AS c, " + kSommaScarico + " AS s) AS s WHERE IDCANT=?1 AND IDART=?2";
    else if (movimento == Carico)
        sql = std::string("UPDATE MAGAZZINIC SET QCARICO=s.c, QGIACE=ROUND(IFNULL(QINIZ,0)+s.c-IFNULL(QSCARICO,0),6) "
                          "FROM (SELECT ") +
              kSommaCarico + " AS c) AS s WHERE IDCANT=?1 AND IDART=?2";
    else
        sql = std::string("UPDATE MAGAZZINIC SET QSCARICO=s.s, QGIACE=ROUND(IFNULL(QINIZ,0)+IFNULL(QCARICO,0)-s.s,6) "
                          "FROM (SELECT ") +
              kSommaScarico + " AS s) AS s WHERE IDCANT=?1 AND IDART=?2";
    sqlite3_stmt* st = Preparato(sql);
    sqlite3_bind_int(st, 1, sito);
    sqlite3_bind_int(st, 2, art);
    bool ok = sqlite3_step(st) == SQLITE_DONE;
    if (ok && sqlite3_changes(H()) == 0) {
        // A pair the site never had: its row is made, then computed.
        sqlite3_stmt* nuova = Preparato("INSERT INTO MAGAZZINIC (IDCANT, IDART) VALUES (?1, ?2)");
        sqlite3_bind_int(nuova, 1, sito);
        sqlite3_bind_int(nuova, 2, art);
        ok = sqlite3_step(nuova) == SQLITE_DONE;
        st = Preparato(sql);
        sqlite3_bind_int(st, 1, sito);
        sqlite3_bind_int(st, 2, art);
        ok = ok && sqlite3_step(st) == SQLITE_DONE;
    }
    if (!ok || sqlite3_changes(H()) != 1) {
        std::fprintf(stderr, "pair %d/%d not recomputed: %s\n", sito, art, sqlite3_errmsg(H()));
        std::exit(1);
    }
}

// ---- The site stock window ----

// A warehouse ten times the large database's: its own site, 10,000 articles with a stock row each,
// loaded by 375,000 purchase lines (25,000 notes of 15 lines over six years) and, as a busy store
// sends out its pieces one by one, unloaded by about a million: 754,500 sales-note lines (50,300
// notes to the sites) and 249,825 sales-invoice lines (16,655 invoices); added to this run's
// scratch copy by Prepare.
int g_sitoGrande = 0; // its identity, from its insert
constexpr int kArticoliSitoGrande = 10000, kRigheSitoGrande = 375000;
constexpr int kNoteSitoGrande = kRigheSitoGrande / 15, kNoteVenditaSitoGrande = 50300, kFattureSitoGrande = 16655;
constexpr int kRigheUscitaSitoGrande = (kNoteVenditaSitoGrande + kFattureSitoGrande) * 15;
// The years chosen in the year-end measures: the notes run from 2020 to 2025; the last, the
// year an office closes last and the one with the most lines in, first, then a middle one and
// the first.
constexpr int kAnni[] = {2025, 2022, 2020};

void AggiungiSitoGrande()
{
    QRandomGenerator rnd(44);
    bench::Filler f(H());
    f.Exec("BEGIN");
    f.Exec("INSERT INTO CANTIERI (NOME, IDCL, DATAA) VALUES ('MAGAZZINO CENTRALE', 1, '2020-01-10')");
    g_sitoGrande = int(sqlite3_last_insert_rowid(H()));
    auto data = [](int i) { return QDate(2020, 1, 1).addDays(i % 2190).toString(Qt::ISODate); };
    bench::Filler note(H()), righe(H());
    note.Prepare("INSERT INTO DDTACQ (NFORNITORE, DATA, COD, IMPONIBILE, IVA, TOTALE, IDFOR, IDFATTURA) "
                 "VALUES ('FORNITORE', ?, ?, 100, 22, 122, ?, 0)");
    righe.Prepare("INSERT INTO DDTACQEL (NOMECANT, CODARTD, NOMEART, MISURA, QUANTITA, PREZZO, SCONTO, IMPORTO, IVA, "
                  "IDDDT, IDCANTIERE, IDART, QUANTITAR, IDGRUPPO, SPESE) "
                  "VALUES ('', '', 'ARTICOLO', 'PZ', ?, ?, 5, ?, 22, ?, ?, ?, 0, 0, 0)");
    int riga = 0;
    for (int i = 0; i < kNoteSitoGrande; ++i) {
        note.BindText(1, data(i * 7));
        note.BindText(2, QStringLiteral("C-%1").arg(i + 1));
        sqlite3_bind_int(note.st, 3, 1 + i % bench::grande::kFornitori);
        note.Step();
        const sqlite3_int64 idNota = sqlite3_last_insert_rowid(H());
        for (int r = 0; r < 15; ++r, ++riga) {
            const int q = 1 + int(rnd.bounded(5));
            const double p = 8 + int(rnd.bounded(400)) / 100.0;
            sqlite3_bind_int(righe.st, 1, q);
            sqlite3_bind_double(righe.st, 2, p);
            sqlite3_bind_double(righe.st, 3, q * (p - p * 5 / 100));
            sqlite3_bind_int64(righe.st, 4, idNota);
            sqlite3_bind_int(righe.st, 5, g_sitoGrande);
            sqlite3_bind_int(righe.st, 6, 1 + riga % kArticoliSitoGrande);
            righe.Step();
        }
    }
    note.Prepare("INSERT INTO DDTVEN (DATA, COD, IDTIPO, IDCANTDA, IDCANTA, IMPONIBILE, IVA, TOTALE, IDFATTURA) "
                 "VALUES (?, ?, 1, ?, ?, 100, 22, 122, 0)");
    righe.Prepare("INSERT INTO DDTVENEL (IDART, IDDDTV, QUANTITA, PREZZO, SCONTO, IMPORTO, IVA, TOTALE, IDCANTDA, "
                  "IDCANTA, ORDINAM) VALUES (?, ?, 1, 15, 0, 15, 22, 18.3, ?, ?, ?)");
    for (int i = 0; i < kNoteVenditaSitoGrande; ++i) {
        const int verso = 2 + i % (bench::grande::kCantieri - 1);
        note.BindText(1, data(i * 11));
        note.BindText(2, QStringLiteral("C-%1").arg(i + 1));
        sqlite3_bind_int(note.st, 3, g_sitoGrande);
        sqlite3_bind_int(note.st, 4, verso);
        note.Step();
        const sqlite3_int64 idNota = sqlite3_last_insert_rowid(H());
        for (int r = 0; r < 15; ++r) {
            sqlite3_bind_int(righe.st, 1, 1 + (i * 15 + r) * 7 % kArticoliSitoGrande);
            sqlite3_bind_int64(righe.st, 2, idNota);
            sqlite3_bind_int(righe.st, 3, g_sitoGrande);
            sqlite3_bind_int(righe.st, 4, verso);
            sqlite3_bind_int(righe.st, 5, r + 1);
            righe.Step();
        }
    }
    // Invoices to the sites' clients whose article lines take their pieces from the warehouse.
    note.Prepare("INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE, IDCANT) "
                 "VALUES (?, ?, ?, 100, 22, 122, ?)");
    righe.Prepare("INSERT INTO FATTUREVEL (IDARTSER, IDFATTV, TIPO, NOME, MISURA, QUANTITA, PREZZO, SCONTO, IVA, "
                  "TOTALE, IMPORTO, IDCANT, ORDINAM) VALUES (?, ?, 1, 'ARTICOLO', 'PZ', 1, 15, 0, 22, 18.3, 15, ?, ?)");
    for (int i = 0; i < kFattureSitoGrande; ++i) {
        const int verso = 2 + i % (bench::grande::kCantieri - 1);
        sqlite3_bind_int(note.st, 1, 1 + (verso - 1) % bench::grande::kClienti);
        note.BindText(2, data(i * 13));
        note.BindText(3, QStringLiteral("M-%1").arg(i + 1));
        sqlite3_bind_int(note.st, 4, verso);
        note.Step();
        const sqlite3_int64 idFattura = sqlite3_last_insert_rowid(H());
        for (int r = 0; r < 15; ++r) {
            sqlite3_bind_int(righe.st, 1, 1 + (i * 15 + r) * 11 % kArticoliSitoGrande);
            sqlite3_bind_int64(righe.st, 2, idFattura);
            sqlite3_bind_int(righe.st, 3, g_sitoGrande);
            sqlite3_bind_int(righe.st, 4, r + 1);
            righe.Step();
        }
    }
    // The stock rows as the recomputes leave them; every third article with an initial quantity.
    const QString sito = QString::number(g_sitoGrande);
    f.Exec(QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QCARICO, QSCARICO, QGIACE) SELECT %1, IDART, "
                          "CASE WHEN IDART % 3 = 0 THEN 2 ELSE 0 END, Sum(QUANTITA), 0, 0 FROM DDTACQEL WHERE "
                          "IDCANTIERE = %1 GROUP BY IDART")
               .arg(sito));
    f.Exec(QStringLiteral("UPDATE MAGAZZINIC SET QSCARICO = IFNULL((SELECT Sum(QUANTITA) FROM DDTVENEL WHERE IDCANTDA "
                          "= %1 AND DDTVENEL.IDART = MAGAZZINIC.IDART), 0) + IFNULL((SELECT Sum(QUANTITA) FROM "
                          "FATTUREVEL WHERE TIPO = 1 AND IDCANT = %1 AND FATTUREVEL.IDARTSER = MAGAZZINIC.IDART), 0) "
                          "WHERE IDCANT = %1")
               .arg(sito));
    f.Exec(QStringLiteral("UPDATE MAGAZZINIC SET QGIACE = QINIZ + QCARICO - QSCARICO WHERE IDCANT = %1").arg(sito));
    f.Exec("COMMIT");
    f.Exec("ANALYZE");
    if (Conta("SELECT COUNT(*) FROM MAGAZZINIC WHERE IDCANT=?", {g_sitoGrande}) != kArticoliSitoGrande ||
        Conta("SELECT COUNT(*) FROM DDTACQEL WHERE IDCANTIERE=?", {g_sitoGrande}) != kRigheSitoGrande ||
        Conta("SELECT COUNT(*) FROM DDTVENEL WHERE IDCANTDA=?", {g_sitoGrande}) +
                Conta("SELECT COUNT(*) FROM FATTUREVEL WHERE IDCANT=?", {g_sitoGrande}) !=
            kRigheUscitaSitoGrande) {
        std::fprintf(stderr, "the large warehouse was not made\n");
        std::exit(1);
    }
}

// The window's list as a plain program keeps it: its texts, formatted once, in a minimal model.
class ModelloMinimo : public QAbstractTableModel
{
public:
    using Riga = std::array<QString, DlgMagazzino::NumColonne>;
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(m_righe.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : DlgMagazzino::NumColonne; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(m_righe[size_t(i.row())][size_t(i.column())]) : QVariant();
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        static const char* const titoli[] = {"ID",         "BARCODE",    "Codice",      "Nome Articolo",
                                             "U.M.",       "Q-tà Iniz.", "Q-tà +",      "Q-tà -",
                                             "Giacenza",   "Prezzo Oggi", "Valore",     "Prezzo MC"};
        if (role != Qt::DisplayRole || o != Qt::Horizontal) return QVariant();
        return QString::fromUtf8(titoli[s]);
    }
    void Imposta(std::vector<Riga>&& righe)
    {
        beginResetModel();
        m_righe = std::move(righe);
        endResetModel();
    }
    const std::vector<Riga>& Righe() const { return m_righe; }

private:
    std::vector<Riga> m_righe;
};

// The limit of the stock window: its three filter lists, the list read and formatted with the
// average prices, the year's sums in the year-end view, the four totals and the notes' cost, in
// a QTableView over a minimal model, painted. A year's end reads what the window must read, once,
// with the window's own statements one after another on one connection: the purchase lines of the
// year once, for the loads, the average prices and the notes' cost together.
struct MagazzinoNudo
{
    QWidget w;
    QComboBox forn, cat, anni;
    QTableView vista;
    ModelloMinimo modello;
    QString totali;

    MagazzinoNudo()
    {
        auto* l = new QVBoxLayout(&w);
        for (QComboBox* c : {&forn, &cat, &anni})
            l->addWidget(c);
        l->addWidget(&vista);
        vista.setModel(&modello);
    }

    void Apri(int sito)
    {
        Riempi(forn, "SELECT DISTINCT F.NOME FROM FORNITORI F JOIN ARTICOLI A ON F.ID = A.IDFOR JOIN MAGAZZINIC M ON "
                     "A.ID = M.IDART WHERE M.IDCANT=? ORDER BY F.NOME",
               {sito});
        Riempi(anni, "SELECT DISTINCT strftime('%Y', D.DATA) FROM DDTACQ D JOIN DDTACQEL L ON D.ID = L.IDDDT WHERE "
                     "L.IDCANTIERE=? ORDER BY 1",
               {sito});
        Elenca(sito, QString());
        Mostra(w);
    }

    // The list of the site at the end of `anno` (all of it when empty), categories and totals.
    void Elenca(int sito, const QString& anno)
    {
        static const QLocale it(QLocale::Italian);
        // The window's own statements of a year's end, its bound the first day of the next year.
        const std::string prima = anno.isEmpty() ? std::string() : " < '" + std::to_string(anno.toInt() + 1) + "-01-01'";
        // A line's year is its document's, kept on the line and in the site indexes.
        const std::string fino = "ANNO <= " + std::to_string(anno.toInt());
        std::vector<std::array<QString, 5>> stock;
        // 0 ID, 1 BARCODE, 2 COD, 3 NOME, 4 MISURA; the numbers beside.
        std::vector<std::array<double, 5>> numeri;
        {
            sqlite3_stmt* st = Preparato(
                "SELECT IDART, QINIZ, QCARICO, QSCARICO, QGIACE, QSCORTA, MISURA, ARTICOLI.COD, ARTICOLI.BARCODE, "
                "ARTICOLI.NOME, ARTICOLI.PREZZOACQ, ARTICOLI.SCOACQ FROM MAGAZZINIC, ARTICOLI WHERE "
                "((ARTICOLI.ID)=MAGAZZINIC.IDART) AND MAGAZZINIC.IDCANT = ?1");
            sqlite3_bind_int(st, 1, sito);
            const auto testo = [st](int c) {
                return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
            };
            while (sqlite3_step(st) == SQLITE_ROW) {
                stock.push_back({testo(0), testo(8), testo(7), testo(9), testo(6)});
                numeri.push_back({sqlite3_column_double(st, 1), sqlite3_column_double(st, 2),
                                  sqlite3_column_double(st, 3), sqlite3_column_double(st, 4),
                                  sqlite3_column_double(st, 10) - sqlite3_column_double(st, 10) *
                                                                      sqlite3_column_double(st, 11) / 100});
            }
        }
        const auto medio = [](double importo, double quantita, double prezzi, double righe) {
            return std::abs(quantita) < 1e-9 ? prezzi / righe : importo / quantita;
        };
        QHash<QString, QString> medi;
        QHash<QString, double> carichi, scarichi;
        double acquistiAnno = 0;
        if (anno.isEmpty()) {
            Righe("SELECT IDART, Sum(QUANTITA * (PREZZO - PREZZO * SCONTO / 100)), Sum(QUANTITA), "
                  "Sum(PREZZO - PREZZO * SCONTO / 100), Count(*) FROM DDTACQEL WHERE IDCANTIERE=? GROUP BY IDART",
                  {sito}, [&](const QStringList& r) {
                      medi.insert(r[0], it.toString(medio(r[1].toDouble(), r[2].toDouble(), r[3].toDouble(),
                                                          r[4].toDouble()),
                                                    'f', 4));
                  });
        } else {
            const std::string netto = "(IFNULL(PREZZO, 0) - IFNULL(PREZZO, 0) * IFNULL(SCONTO, 0) / 100)";
            sqlite3_stmt* st = Preparato("SELECT IDART AS IDA, Sum(QUANTITA) AS SQ, Sum(IMPORTO) AS SI, Sum(IFNULL("
                                         "QUANTITA, 0) * " + netto + ") AS SIMPORTO, Sum(IFNULL(QUANTITA, 0)) AS "
                                         "SQUANTITA, Sum(" + netto + ") AS SPREZZI, Count(*) AS NRIGHE FROM DDTACQEL "
                                         "WHERE IDCANTIERE=?1 AND " + fino + " GROUP BY IDART");
            sqlite3_bind_int(st, 1, sito);
            while (sqlite3_step(st) == SQLITE_ROW) {
                const QString id = QString::number(sqlite3_column_int64(st, 0));
                carichi[id] += sqlite3_column_double(st, 1);
                acquistiAnno += sqlite3_column_double(st, 2);
                medi.insert(id, it.toString(medio(sqlite3_column_double(st, 3), sqlite3_column_double(st, 4),
                                                  sqlite3_column_double(st, 5), sqlite3_column_double(st, 6)),
                                            'f', 4));
            }
            const auto somma = [&](QHash<QString, double>& in, const std::string& sql) {
                sqlite3_stmt* s = Preparato(sql);
                sqlite3_bind_int(s, 1, sito);
                while (sqlite3_step(s) == SQLITE_ROW)
                    in[QString::number(sqlite3_column_int64(s, 0))] += sqlite3_column_double(s, 1);
            };
            somma(carichi, "SELECT IDART AS IDA, Sum(QUANTITA) AS SQ FROM DDTVENEL WHERE IDCANTA=?1 AND " + fino +
                           " AND IDDDTV NOT IN (SELECT ID FROM DDTVEN WHERE IDTIPO>=3) GROUP BY IDART");
            somma(scarichi, "SELECT DDTVENEL.IDART AS IDA, Sum(DDTVENEL.QUANTITA) AS SQ FROM DDTVENEL WHERE "
                            "DDTVENEL.IDCANTDA=?1 AND DDTVENEL." + fino + " GROUP BY DDTVENEL.IDART");
            somma(scarichi, "SELECT FATTUREVEL.IDARTSER AS IDA, Sum(FATTUREVEL.QUANTITA) AS SQ FROM FATTUREVEL WHERE "
                            "FATTUREVEL.TIPO=1 AND FATTUREVEL.IDCANT=?1 AND FATTUREVEL." + fino +
                            " GROUP BY FATTUREVEL.IDARTSER");
        }
        double valore = 0, costo = 0, valoreMedio = 0;
        std::vector<ModelloMinimo::Riga> righe;
        for (size_t k = 0; k < stock.size(); ++k) {
            const std::array<QString, 5>& r = stock[k];
            const double iniz = numeri[k][0], prezzo = numeri[k][4];
            double carico = numeri[k][1], scarico = numeri[k][2], giace = numeri[k][3];
            if (!anno.isEmpty()) {
                carico = carichi.value(r[0]);
                scarico = scarichi.value(r[0]);
                giace = iniz + carico - scarico;
                if (std::abs(giace) < 1e-9) continue;
            }
            const QString medioTesto = medi.value(r[0], QStringLiteral("0"));
            valore += std::round(giace * prezzo * 100) / 100;
            costo += std::round((iniz + carico) * prezzo * 100) / 100;
            valoreMedio += std::round(giace * it.toDouble(medioTesto) * 100) / 100;
            righe.push_back({r[0], r[1], r[2], r[3], r[4], it.toString(iniz, 'f', 2), it.toString(carico, 'f', 2),
                             it.toString(scarico, 'f', 2), it.toString(giace, 'f', 2), it.toString(prezzo, 'f', 2),
                             it.toString(std::round(giace * prezzo * 100) / 100, 'f', 2), medioTesto});
        }
        modello.Imposta(std::move(righe));
        // The notes' cost up to the year's end: sales notes to the site, purchase lines (a year's
        // end has their sum from its one read), initial stock (each article at the cent).
        double doc = acquistiAnno;
        std::vector<std::string> costi{
            "SELECT Sum(IMPORTO) AS SIMPORTO FROM DDTVEN INNER JOIN DDTVENEL ON DDTVEN.ID = DDTVENEL.IDDDTV WHERE "
            "DDTVENEL.IDCANTA=?1 AND (DDTVEN.IDTIPO IS NULL OR DDTVEN.IDTIPO<3)" +
                (prima.empty() ? std::string() : " AND DDTVEN.DATA" + prima),
            "SELECT Sum(ROUND(QINIZ*(PREZZOACQ-PREZZOACQ*SCOACQ/100),2)) AS SIMPORTO FROM ARTICOLI INNER JOIN "
            "MAGAZZINIC ON ARTICOLI.ID = MAGAZZINIC.IDART WHERE IDCANT=?1"};
        if (anno.isEmpty())
            costi.insert(costi.begin() + 1, "SELECT Sum(DDTACQEL.IMPORTO) AS SIMPORTO FROM DDTACQ INNER JOIN DDTACQEL "
                                            "ON DDTACQ.ID = DDTACQEL.IDDDT WHERE IDCANTIERE=?1");
        for (const std::string& sql : costi) {
            sqlite3_stmt* st = Preparato(sql);
            sqlite3_bind_int(st, 1, sito);
            while (sqlite3_step(st) == SQLITE_ROW)
                doc += sqlite3_column_double(st, 0);
        }
        totali = it.toString(valore, 'f', 2) + it.toString(costo, 'f', 2) + it.toString(valoreMedio, 'f', 2) +
                 it.toString(doc, 'f', 2) + QString::number(modello.rowCount());
        // The categories after the fill, as the window lists them.
        cat.clear();
        Riempi(cat, "SELECT DISTINCT CATEGOR.NOME FROM CATEGOR INNER JOIN (ARTICOLI INNER JOIN MAGAZZINIC ON "
                    "ARTICOLI.ID = MAGAZZINIC.IDART) ON CATEGOR.ID = ARTICOLI.IDCAT WHERE MAGAZZINIC.IDCANT=?",
               {sito});
    }
};

DlgMagazzino* NuovoMagazzino(int sito)
{
    auto* d = new DlgMagazzino;
    d->m_strIDCantiere = QString::number(sito);
    d->m_strCantiere = d->m_strTitolo = sito == kMagazzino ? QStringLiteral("MAGAZZINO") : QStringLiteral("MAGAZZINO CENTRALE");
    return d;
}

// The stock window from the click to the painted list, with the program's memory.
void MisuraMagazzino(benchmark::State& state, int sito, const std::string& nome, int righe)
{
    for (auto _ : state) {
        std::unique_ptr<CDialog> dlg;
        // The peak from the process as it stands, not from the runs before or the set-up.
        bench::ResetPeakResident();
        const double s = bench::TimeOpening([sito] { return NuovoMagazzino(sito); }, 1, dlg);
        Registra(state, nome, s);
        // The program's memory with the window on screen and its peak while it opened.
        bench::Record(nome + " memoria", bench::ResidentMb());
        bench::Record(nome + " memoria picco", bench::PeakResidentMb());
        if (static_cast<DlgMagazzino&>(*dlg).Lista()->GetItemCount() != righe) bench::Fail(state, nome + ": rows missing");
    }
}

void MisuraMagazzinoLimite(benchmark::State& state, int sito, const std::string& nome, int righe)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        MagazzinoNudo m;
        m.Apri(sito);
        Registra(state, nome + " limite", t.nsecsElapsed() / 1e9);
        if (m.modello.rowCount() != righe) bench::Fail(state, nome + " limite: rows missing");
    }
}

// The year chosen in the open window as the user chooses it (the combo's item picked), to the
// year-end list filled and painted; checked against the plain program's list of the same year.
void MisuraAnno(benchmark::State& state, int sito, const std::string& radice)
{
    const QString scelto = QString::number(state.range(0));
    const std::string nome = radice + " " + scelto.toStdString();
    MagazzinoNudo atteso;
    atteso.Elenca(sito, scelto);
    QHash<QString, QString> attese;
    for (const ModelloMinimo::Riga& r : atteso.modello.Righe())
        attese.insert(r[0], QStringList{r[DlgMagazzino::ColCarico], r[DlgMagazzino::ColScarico],
                                        r[DlgMagazzino::ColGiacenza], r[DlgMagazzino::ColValore]}
                                .join(QLatin1Char('|')));
    for (auto _ : state) {
        std::unique_ptr<CDialog> dlg;
        // The peak from the process as it stands: the window opened, then its year chosen.
        bench::ResetPeakResident();
        bench::TimeOpening([sito] { return NuovoMagazzino(sito); }, 1, dlg);
        auto& m = static_cast<DlgMagazzino&>(*dlg);
        auto* anno = m.GetDlgItemAs<QComboBox>(DlgMagazzino::IDC_ANNO);
        const int i = anno->findText(scelto);
        if (i < 0) bench::Fail(state, nome + ": the year is not offered");
        QElapsedTimer t;
        t.start();
        anno->setCurrentIndex(i);
        emit anno->activated(i);
        m.repaint();
        QApplication::processEvents();
        Registra(state, nome, t.nsecsElapsed() / 1e9);
        bench::Record(nome + " memoria", bench::ResidentMb());
        bench::Record(nome + " memoria picco", bench::PeakResidentMb());
        const QS_ListCtrl* l = m.Lista();
        int giuste = 0;
        for (int r = 0; r < l->GetItemCount(); ++r)
            if (attese.value(l->GetItemText(r, DlgMagazzino::ColId)) ==
                QStringList{l->GetItemText(r, DlgMagazzino::ColCarico), l->GetItemText(r, DlgMagazzino::ColScarico),
                            l->GetItemText(r, DlgMagazzino::ColGiacenza), l->GetItemText(r, DlgMagazzino::ColValore)}
                    .join(QLatin1Char('|')))
                ++giuste;
        if (attese.isEmpty() || l->GetItemCount() != attese.size() || giuste != attese.size())
            bench::Fail(state, nome + ": " + std::to_string(giuste) + " of " + std::to_string(attese.size()) +
                                   " year-end rows as expected, " + std::to_string(l->GetItemCount()) + " listed");
    }
}

void MisuraAnnoLimite(benchmark::State& state, int sito, const std::string& radice)
{
    const QString scelto = QString::number(state.range(0));
    const std::string nome = radice + " " + scelto.toStdString();
    for (auto _ : state) {
        MagazzinoNudo m;
        m.Apri(sito);
        const int i = m.anni.findText(scelto);
        QElapsedTimer t;
        t.start();
        m.anni.setCurrentIndex(i);
        m.Elenca(sito, m.anni.itemText(i));
        m.w.repaint();
        QApplication::processEvents();
        Registra(state, nome + " limite", t.nsecsElapsed() / 1e9);
        if (i < 0 || m.modello.rowCount() == 0) bench::Fail(state, nome + " limite: no year-end rows");
    }
}

#define MAGAZZINO(Nome, sito, nome, righe)                                                                             \
    void BM_##Nome(benchmark::State& state) { MisuraMagazzino(state, sito, nome, righe); }                             \
    BENCHMARK(BM_##Nome)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);               \
    void BM_##Nome##Limite(benchmark::State& state) { MisuraMagazzinoLimite(state, sito, nome, righe); }               \
    BENCHMARK(BM_##Nome##Limite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);       \
    void BM_##Nome##Anno(benchmark::State& state) { MisuraAnno(state, sito, nome " anno"); }                          \
    BENCHMARK(BM_##Nome##Anno)->Apply(Anni)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5); \
    void BM_##Nome##AnnoLimite(benchmark::State& state) { MisuraAnnoLimite(state, sito, nome " anno"); }              \
    BENCHMARK(BM_##Nome##AnnoLimite)->Apply(Anni)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// Each year of kAnni, one after another.
void Anni(benchmark::internal::Benchmark* b)
{
    for (int anno : kAnni)
        b->Arg(anno);
}


MAGAZZINO(Magazzino, kMagazzino, "magazzino", kArticoliMagazzino)
MAGAZZINO(MagazzinoGrande, g_sitoGrande, "magazzino grande", kArticoliSitoGrande)

// ---- The price update of the stock window ----

// The office's answer to the update's question: yes.
struct RispondeSi : shell::Desktop
{
    int runModal(QDialog& dialog) override
    {
        return dynamic_cast<DlgMesage*>(&dialog) ? IDOK : shell::Desktop::runModal(dialog);
    }
};

const char* const kArticoliMagazzinoSql = "SELECT IDART FROM MAGAZZINIC WHERE IDCANT=1";

// Before each run the warehouse's first list price is set apart (15 is none the update writes);
// after it, no article may keep it.
void PrezziDaAggiornare()
{
    bench::Exec(H(), "UPDATE ARTICOLI SET PREZZO1=15 WHERE ID IN (SELECT IDART FROM MAGAZZINIC WHERE IDCANT=1)");
}
void ControllaPrezzi(benchmark::State& state, const std::string& nome)
{
    const long long n = Conta("SELECT COUNT(*) FROM ARTICOLI WHERE PREZZO1=15 AND ID IN (SELECT IDART FROM MAGAZZINIC "
                              "WHERE IDCANT=1)",
                              {});
    if (n != 0) bench::Fail(state, nome + ": " + std::to_string(n) + " articles not updated");
}

void BM_AggiornaPrezzi(benchmark::State& state)
{
    RispondeSi si;
    shell::Desktop::install(&si);
    for (auto _ : state) {
        PrezziDaAggiornare();
        std::unique_ptr<CDialog> dlg;
        bench::TimeOpening(
            [] {
                auto* d = new DlgMagazzino;
                d->m_strIDCantiere = QString::number(kMagazzino);
                d->m_strCantiere = d->m_strTitolo = QStringLiteral("MAGAZZINO");
                return d;
            },
            1, dlg);
        auto* bottone = dlg->GetDlgItemAs<QAbstractButton>(DlgMagazzino::IDC_AGGIORNA_PREZZI);
        QElapsedTimer t;
        t.start();
        bottone->click();
        QApplication::processEvents();
        Registra(state, "aggiorna prezzi", t.nsecsElapsed() / 1e9);
        ControllaPrezzi(state, "aggiorna prezzi");
    }
    shell::Desktop::install(nullptr);
}
BENCHMARK(BM_AggiornaPrezzi)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The limit: in one transaction, for each article its last purchase line and its markups read
// and its prices written, by statements prepared once; then the list filled again.
void BM_AggiornaPrezziLimite(benchmark::State& state)
{
    for (auto _ : state) {
        PrezziDaAggiornare();
        QElapsedTimer t;
        t.start();
        bench::Exec(H(), "BEGIN");
        QList<int> articoli;
        Righe(kArticoliMagazzinoSql, {}, [&](const QStringList& r) { articoli << r[0].toInt(); });
        for (int art : articoli) {
            sqlite3_stmt* ultima = Preparato("SELECT L.PREZZO, L.SCONTO FROM DDTACQ D JOIN DDTACQEL L ON D.ID = "
                                             "L.IDDDT WHERE L.IDART=? ORDER BY D.DATA DESC LIMIT 1");
            sqlite3_bind_int(ultima, 1, art);
            if (sqlite3_step(ultima) != SQLITE_ROW) continue;
            const double p = sqlite3_column_double(ultima, 0), sc = sqlite3_column_double(ultima, 1);
            sqlite3_reset(ultima);
            sqlite3_stmt* ricarichi = Preparato("SELECT IFNULL(RICARICO,0), IFNULL(RICARING,0), IFNULL(RICARTRE,0) "
                                                "FROM ARTICOLI WHERE ID=?");
            sqlite3_bind_int(ricarichi, 1, art);
            double m[3] = {0, 0, 0};
            if (sqlite3_step(ricarichi) == SQLITE_ROW)
                for (int i = 0; i < 3; ++i)
                    m[i] = sqlite3_column_double(ricarichi, i);
            sqlite3_reset(ricarichi);
            const double c = p - p * sc / 100;
            sqlite3_stmt* scrivi = Preparato("UPDATE ARTICOLI SET PREZZOACQ=?, SCOACQ=?, PREZZO1=ROUND(?,2), "
                                             "PREZZO2=ROUND(?,2), PREZZO3=ROUND(?,2) WHERE ID=?");
            sqlite3_bind_double(scrivi, 1, p);
            sqlite3_bind_double(scrivi, 2, sc);
            for (int i = 0; i < 3; ++i)
                sqlite3_bind_double(scrivi, 3 + i, c + c * m[i] / 100);
            sqlite3_bind_int(scrivi, 6, art);
            if (sqlite3_step(scrivi) != SQLITE_DONE) bench::Fail(state, "aggiorna prezzi limite: an update failed");
        }
        bench::Exec(H(), "COMMIT");
        // The list filled again with the new prices, as the window does.
        MagazzinoNudo lista;
        lista.Apri(kMagazzino);
        Registra(state, "aggiorna prezzi limite", t.nsecsElapsed() / 1e9);
        ControllaPrezzi(state, "aggiorna prezzi limite");
    }
}
BENCHMARK(BM_AggiornaPrezziLimite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// ---- The document editors ----

template <typename D> void Editore(benchmark::State& state, const std::string& nome, int righeAttese,
                                    const char* idRighe)
{
    for (auto _ : state) {
        // From the click to the painted window, as an archive opens the editor on its record.
        std::unique_ptr<CDialog> finestra;
        const double apertura = bench::TimeOpening(
            [] {
                auto* d = new D;
                d->m_strID = d->m_strIDCarica = QString::number(kGrande);
                return d;
            },
            6, finestra);
        auto& dlg = static_cast<D&>(*finestra);
        bench::Record(nome + " apertura", apertura);
        if (dlg.Griglia()->GetItemCount() < righeAttese) bench::Fail(state, nome + ": rows missing");
        // The save as the user makes it: a click on OK, checks and all, until the window closes.
        auto* ok = dlg.template GetDlgItemAs<QAbstractButton>(IDOK);
        QElapsedTimer t;
        t.start();
        ok->click();
        QApplication::processEvents();
        Registra(state, nome + " salvataggio", t.nsecsElapsed() / 1e9);
        if (!dlg.IsEnded() || dlg.GetResult() != IDOK) bench::Fail(state, nome + ": the save failed");
        // The document is still stored whole: its lines (the invoice's notes) after the save.
        int stored = 0;
        Righe(idRighe, {kGrande}, [&](const QStringList&) { ++stored; });
        if (stored < righeAttese)
            bench::Fail(state, nome + ": " + std::to_string(stored) + " lines stored after the save");
    }
}

const char* const kListaClienti = "SELECT NOME FROM CLIENTI ORDER BY NOME";
const char* const kListaCantieri = "SELECT NOME FROM CANTIERI ORDER BY NOME";
const char* const kListaFornitori = "SELECT NOME FROM FORNITORI ORDER BY NOME";
// An estimate's or an invoice's site box lists the sites of the document's client.
const char* const kSitiPreventivo =
    "SELECT C.NOME FROM CANTIERI C JOIN PREVENTIVI D ON C.IDCL = D.IDCL WHERE D.ID=? ORDER BY C.NOME";
const char* const kSitiFattura =
    "SELECT C.NOME FROM CANTIERI C JOIN FATTUREV D ON C.IDCL = D.IDCL WHERE D.ID=? ORDER BY C.NOME";
const char* const kSitiFatturaProv =
    "SELECT C.NOME FROM CANTIERI C JOIN FATTUREVP D ON C.IDCL = D.IDCL WHERE D.ID=? ORDER BY C.NOME";
// The sales note's two site boxes show the note's sites; their lists are read when first opened.
const char* const kSitoPartenza = "SELECT C.NOME FROM CANTIERI C JOIN DDTVEN D ON C.ID = D.IDCANTDA WHERE D.ID=?";
const char* const kSitoArrivo = "SELECT C.NOME FROM CANTIERI C JOIN DDTVEN D ON C.ID = D.IDCANTA WHERE D.ID=?";

struct Documento
{
    const char* nome;
    const char* testa;  // header by identity: client, site
    const char* righe;  // lines by document, joined with their article
    const char* salva;  // one line's update, by line identity
    const char* idRighe;
    const char* stock;  // the (site, article) pairs the save recomputes and how, or nullptr
    // The lists of names the window fills (sorted by the statement), each run with the document's
    // identity.
    std::vector<const char*> liste;
    int righeAttese = kRigheGrande; // rows the window lists at least
};


const Documento kPreventivo{"preventivo", "SELECT IDCL, IDCANT, COD, DATA FROM PREVENTIVI WHERE ID=?",
                            "SELECT L.ID, A.COD, L.NOME, L.MISURA, L.QUANTITA, L.PREZZO, L.SCONTO, L.IVA, L.TOTALE "
                            "FROM PREVENTIVIEL L LEFT JOIN ARTICOLI A ON A.ID = L.IDART WHERE L.IDPREV=? ORDER BY "
                            "L.ORDINAM",
                            "UPDATE PREVENTIVIEL SET QUANTITA=?, PREZZO=?, TOTALE=? WHERE ID=?",
                            "SELECT ID FROM PREVENTIVIEL WHERE IDPREV=?", nullptr, {kListaClienti, kSitiPreventivo}};
const Documento kFattura{"fattura", "SELECT IDCL, IDCANT, COD, DATA FROM FATTUREV WHERE ID=?",
                         "SELECT L.ID, A.COD, L.NOME, L.MISURA, L.QUANTITA, L.PREZZO, L.SCONTO, L.IVA, L.TOTALE FROM "
                         "FATTUREVEL L LEFT JOIN ARTICOLI A ON A.ID = L.IDARTSER WHERE L.IDFATTV=? ORDER BY L.ORDINAM",
                         "UPDATE FATTUREVEL SET QUANTITA=?, PREZZO=?, TOTALE=? WHERE ID=?",
                         "SELECT ID FROM FATTUREVEL WHERE IDFATTV=?",
                         "SELECT DISTINCT IDCANT, IDARTSER, 2 FROM FATTUREVEL WHERE IDFATTV=?1 AND TIPO=1",
                         {kListaClienti, kSitiFattura}};
const Documento kFatturaProv{"fattura provvigioni", "SELECT IDCL, IDCANT, COD, DATA FROM FATTUREVP WHERE ID=?",
                             "SELECT L.ID, A.COD, '', '', L.QUANTITA, L.PREZZO, L.SCONTO, L.IVA, L.TOTALE FROM "
                             "FATTUREVPEL L LEFT JOIN ARTICOLI A ON A.ID = L.IDARTSER WHERE L.IDFATTV=? ORDER BY L.ID",
                             "UPDATE FATTUREVPEL SET QUANTITA=?, PREZZO=?, TOTALE=? WHERE ID=?",
                             "SELECT ID FROM FATTUREVPEL WHERE IDFATTV=?", nullptr, {kListaClienti, kSitiFatturaProv}};
const Documento kDdtVendita{"ddt vendita", "SELECT IDCANTDA, IDCANTA, COD, DATA FROM DDTVEN WHERE ID=?",
                            "SELECT L.ID, A.COD, A.NOME, A.MISURA, L.QUANTITA, L.PREZZO, L.SCONTO, L.IVA, L.TOTALE "
                            "FROM DDTVENEL L LEFT JOIN ARTICOLI A ON A.ID = L.IDART WHERE L.IDDDTV=? ORDER BY "
                            "L.ORDINAM",
                            "UPDATE DDTVENEL SET QUANTITA=?, PREZZO=?, TOTALE=? WHERE ID=?",
                            "SELECT ID FROM DDTVENEL WHERE IDDDTV=?",
                            "SELECT DISTINCT IDCANTDA, IDART, 2 FROM DDTVENEL WHERE IDDDTV=?1 UNION SELECT DISTINCT "
                            "IDCANTA, IDART, 1 FROM DDTVENEL WHERE IDDDTV=?1",
                            {kSitoPartenza, kSitoArrivo, kListaFornitori, "SELECT NOME FROM CATEGOR ORDER BY NOME"}};
const Documento kDdtAcquisto{"ddt acquisto", "SELECT IDFOR, COD, DATA FROM DDTACQ WHERE ID=?",
                             "SELECT L.ID, A.COD, A.NOME, L.MISURA, L.QUANTITA, L.PREZZO, L.SCONTO, L.IMPORTO, L.IVA, "
                             "C.NOME FROM DDTACQEL L LEFT JOIN ARTICOLI A ON A.ID = L.IDART LEFT JOIN CANTIERI C ON "
                             "C.ID = L.IDCANTIERE WHERE L.IDDDT=? ORDER BY L.ID",
                             "UPDATE DDTACQEL SET QUANTITA=?, PREZZO=?, IMPORTO=? WHERE ID=?",
                             "SELECT ID FROM DDTACQEL WHERE IDDDT=?",
                             "SELECT DISTINCT IDCANTIERE, IDART, 1 FROM DDTACQEL WHERE IDDDT=?1",
                             {kListaFornitori, kListaCantieri}};
// The invoice lists its notes and the lines of the first; its save claims every note.
const Documento kFatturaAcquisto{"fattura acquisto", "SELECT IDFOR, COD, DATA FROM FATTUREACQ WHERE ID=?",
                                 "SELECT D.ID, D.COD, D.DATA, D.TOTALE, D.IMPONIBILE, D.SCONTOU, D.IVA, D.IDFATTURA, '' "
                                 "FROM DDTACQ D WHERE D.IDFATTURA=? ORDER BY D.ID",
                                 "UPDATE DDTACQ SET IDFATTURA=1 WHERE ID=?4", "SELECT ID FROM DDTACQ WHERE IDFATTURA=?",
                                 nullptr, {kListaFornitori}, kNoteFatturaGrande};
const Documento kFatturaAcqSer{"fattura acquisto servizi", "SELECT IDFOR, IDCANT, COD, DATA FROM FATTACQS WHERE ID=?",
                               "SELECT L.ID, S.COD, L.NOME, L.MISURA, L.QUANTITA, L.PREZZO, L.SCONTO, L.IVA, L.IDCANT "
                               "FROM FATTACQSEL L LEFT JOIN SERVIZI S ON S.ID = L.IDSER WHERE L.IDFATTAS=? ORDER BY L.ID",
                               "UPDATE FATTACQSEL SET QUANTITA=?, PREZZO=?, IMPORTO=? WHERE ID=?",
                               "SELECT ID FROM FATTACQSEL WHERE IDFATTAS=?", nullptr, {kListaFornitori, kListaCantieri}};
const Documento kNotaAccredito{"nota accredito", "SELECT IDFATT, COD, DATA FROM NOTEACCR WHERE ID=?",
                               "SELECT N.ID, N.QUANTITA, N.IDELFATT, L.NOME, L.MISURA, L.PREZZO, L.SCONTO, L.IVA, "
                               "L.TOTALE FROM NOTEACCREL N JOIN FATTUREVEL L ON N.IDELFATT = L.ID WHERE N.IDNOTAACC=? "
                               "ORDER BY N.ID",
                               "UPDATE NOTEACCREL SET QUANTITA=?1 WHERE ID=?4", "SELECT ID FROM NOTEACCREL WHERE IDNOTAACC=?",
                               nullptr,
                               {"SELECT DISTINCT C.NOME FROM CLIENTI C JOIN FATTUREV F ON C.ID = F.IDCL ORDER BY C.NOME"}};

// The limit of an editor: the client and site lists (sorted once), the header and the lines in a
// table, painted; the save: header and every line in one transaction, the pairs recomputed.
void EditoreLimite(benchmark::State& state, const Documento& d)
{
    const std::string nome = d.nome;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        for (const char* lista : d.liste) {
            auto* cb = new QComboBox(&w);
            l->addWidget(cb);
            Riempi(*cb, lista, {kGrande});
        }
        auto* tab = new QTableWidget(0, 9, &w);
        l->addWidget(tab);
        Righe(d.testa, {kGrande}, [&](const QStringList& r) { benchmark::DoNotOptimize(r); });
        tab->setUpdatesEnabled(false);
        Righe(d.righe, {kGrande}, [&](const QStringList& r) {
            const int n = tab->rowCount();
            tab->insertRow(n);
            for (int c = 0; c < 9; ++c)
                tab->setItem(n, c, new QTableWidgetItem(r[c]));
        });
        tab->setUpdatesEnabled(true);
        Mostra(w);
        bench::Record(nome + " apertura limite", t.nsecsElapsed() / 1e9);

        t.restart();
        bench::Exec(H(), "BEGIN");
        QList<int> ids;
        Righe(d.idRighe, {kGrande}, [&](const QStringList& r) { ids << r[0].toInt(); });
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(H(), d.salva, -1, &st, nullptr);
        int scritte = 0;
        for (int id : ids) {
            sqlite3_bind_double(st, 1, 2);
            sqlite3_bind_double(st, 2, 15);
            sqlite3_bind_double(st, 3, 36.6);
            sqlite3_bind_int(st, 4, id);
            if (sqlite3_step(st) == SQLITE_DONE) scritte += sqlite3_changes(H());
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        if (d.stock) {
            QList<QStringList> coppie;
            Righe(d.stock, {kGrande}, [&](const QStringList& r) { coppie.push_back(r); });
            for (const QStringList& c : coppie)
                RicalcolaCoppia(c[0].toInt(), c[1].toInt(), c[2].toInt());
        }
        bench::Exec(H(), "COMMIT");
        Registra(state, nome + " salvataggio limite", t.nsecsElapsed() / 1e9);
        if (tab->rowCount() < d.righeAttese) bench::Fail(state, nome + " limite: rows missing");
        if (scritte < d.righeAttese)
            bench::Fail(state, nome + " limite: " + std::to_string(scritte) + " lines written by the save");
    }
}

#define EDITORE(Classe, doc)                                                                                           \
    void BM_##Classe(benchmark::State& state) { Editore<Classe>(state, doc.nome, doc.righeAttese, doc.idRighe); }                                  \
    BENCHMARK(BM_##Classe)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);             \
    void BM_##Classe##Limite(benchmark::State& state) { EditoreLimite(state, doc); }                                  \
    BENCHMARK(BM_##Classe##Limite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

EDITORE(DlgPreventivo, kPreventivo)
EDITORE(DlgFatturaVen, kFattura)
EDITORE(DlgFatturaVenProv, kFatturaProv)
EDITORE(DlgDdtVendita, kDdtVendita)
EDITORE(DlgDdtAcquisto, kDdtAcquisto)
EDITORE(DlgFatturaAcquisto, kFatturaAcquisto)
EDITORE(DlgFatturaAcqSer, kFatturaAcqSer)
EDITORE(DlgNotaAccredito, kNotaAccredito)

// ---- Two editors on 100,000 sites ----

// The sales delivery-note editor fills two lists with every site, the estimate editor one: both
// opened on a copy of the database with 90,000 more sites, the first held to 1.5 times the second.
constexpr int kCantieriGrandi = bench::kCantieriGrandi;
QString g_dbPrincipale, g_dbCantieri;

// The run on the copy with 100,000 sites, then back to the run's database.
template <typename Fn> void SuCantieri(benchmark::State& state, const std::string& nome, Fn&& misura)
{
    ChiudiPreparati(); // statements belong to the connection being closed
    bench::UseDatabase(g_dbCantieri);
    int cantieri = 0;
    Righe("SELECT count(*) FROM CANTIERI", {}, [&](const QStringList& r) { cantieri = r[0].toInt(); });
    if (cantieri < kCantieriGrandi) bench::Fail(state, nome + ": " + std::to_string(cantieri) + " sites");
    misura();
    ChiudiPreparati();
    bench::UseDatabase(g_dbPrincipale);
}

template <typename D> void AperturaCantieri(benchmark::State& state, const std::string& nome)
{
    SuCantieri(state, nome, [&] {
        const auto apri = [] {
            auto* d = new D;
            d->m_strID = d->m_strIDCarica = QString::number(kGrande);
            return d;
        };
        std::unique_ptr<CDialog> finestra;
        bench::RecordFirst(nome, bench::TimeOpening(apri, 6, finestra));
        for (auto _ : state) {
            const double s = bench::TimeOpening(apri, 6, finestra);
            Registra(state, nome, s);
            if (static_cast<D&>(*finestra).Griglia()->GetItemCount() < kRigheGrande)
                bench::Fail(state, nome + ": rows missing");
        }
        finestra.reset();
    });
}

// Each editor's limit on the same copy (EditoreLimite under the measure's own name).
void LimiteCantieri(benchmark::State& state, Documento d, const char* nome)
{
    d.nome = nome;
    SuCantieri(state, nome, [&] { EditoreLimite(state, d); });
}

void BM_DdtVendita100kCantieri(benchmark::State& state)
{
    AperturaCantieri<DlgDdtVendita>(state, "ddt vendita, 100.000 cantieri apertura");
}
BENCHMARK(BM_DdtVendita100kCantieri)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

void BM_Preventivo100kCantieri(benchmark::State& state)
{
    AperturaCantieri<DlgPreventivo>(state, "preventivo, 100.000 cantieri apertura");
}
BENCHMARK(BM_Preventivo100kCantieri)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

void BM_DdtVendita100kCantieriLimite(benchmark::State& state)
{
    LimiteCantieri(state, kDdtVendita, "ddt vendita, 100.000 cantieri");
}
BENCHMARK(BM_DdtVendita100kCantieriLimite)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

void BM_Preventivo100kCantieriLimite(benchmark::State& state)
{
    LimiteCantieri(state, kPreventivo, "preventivo, 100.000 cantieri");
}
BENCHMARK(BM_Preventivo100kCantieriLimite)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

// ---- Stock ----

constexpr int kArticoloProva = 42;

// Both sides of the pair recomputed in a transaction of their own, as every save and delete
// recomputes its pairs inside its transaction: one commit each, the program and the limit.
void BM_Ricalcolo(benchmark::State& state)
{
    const QString sito = QString::number(kMagazzino), art = QString::number(kArticoloProva);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        int a = -1, b = -1;
        {
            CDaoTransaction transazione(theApp.m_pDB);
            a = theApp.DBUpdateMagazzinoQCarico(sito, art);
            b = theApp.DBUpdateMagazzinoQScarico(sito, art);
            transazione.Commit();
        }
        Registra(state, "ricalcolo coppia", t.nsecsElapsed() / 1e9);
        if (a != 0 || b != 0) bench::Fail(state, "ricalcolo coppia: the recompute failed");
    }
}
BENCHMARK(BM_Ricalcolo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_RicalcoloLimite(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        bench::Exec(H(), "BEGIN");
        RicalcolaCoppia(kMagazzino, kArticoloProva);
        bench::Exec(H(), "COMMIT");
        Registra(state, "ricalcolo coppia limite", t.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_RicalcoloLimite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

struct Archivio : DlgArchivioDdtAcquisti
{
    using DlgArchivioDdtAcquisti::EseguiElimina;
};

// Notes of 15 lines, two of them loading the warehouse, none claimed by an invoice (the first
// twentieth of the notes is free at either size); a different one at each run, from Prepare.
int g_nota = 0;

// The note `id` and its lines: stored before the timed delete, gone after it.
bool NotaPresente(int id)
{
    return Conta("SELECT COUNT(*) FROM DDTACQ WHERE ID=?", {id}) == 1 &&
           Conta("SELECT COUNT(*) FROM DDTACQEL WHERE IDDDT=?", {id}) > 0;
}
bool NotaSparita(int id)
{
    return Conta("SELECT COUNT(*) FROM DDTACQ WHERE ID=?", {id}) == 0 &&
           Conta("SELECT COUNT(*) FROM DDTACQEL WHERE IDDDT=?", {id}) == 0;
}

void ControllaEliminazione(benchmark::State& state, const std::string& nome, int id, bool (*presente)(int),
                           bool (*sparita)(int), bool prima)
{
    if (prima ? !presente(id) : !sparita(id))
        bench::Fail(state, nome + ": document " + std::to_string(id) +
                               (prima ? " not in the database before the delete" : " still stored after the delete"));
}

void BM_EliminaDdtAcquisto(benchmark::State& state)
{
    Archivio a;
    for (auto _ : state) {
        const int n = ++g_nota;
        const QString id = QString::number(n);
        ControllaEliminazione(state, "elimina ddt acquisto", n, NotaPresente, NotaSparita, true);
        QElapsedTimer t;
        t.start();
        const int r = a.EseguiElimina(id);
        Registra(state, "elimina ddt acquisto", t.nsecsElapsed() / 1e9);
        if (r != 0) bench::Fail(state, "elimina ddt acquisto: the delete failed");
        ControllaEliminazione(state, "elimina ddt acquisto", n, NotaPresente, NotaSparita, false);
    }
}
BENCHMARK(BM_EliminaDdtAcquisto)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_EliminaDdtAcquistoLimite(benchmark::State& state)
{
    for (auto _ : state) {
        const int id = ++g_nota;
        ControllaEliminazione(state, "elimina ddt acquisto limite", id, NotaPresente, NotaSparita, true);
        QElapsedTimer t;
        t.start();
        bench::Exec(H(), "BEGIN");
        QList<QPair<int, int>> coppie;
        Righe("SELECT DISTINCT L.IDCANTIERE, L.IDART FROM DDTACQEL L JOIN MAGAZZINIC M ON M.IDCANT = L.IDCANTIERE "
              "AND M.IDART = L.IDART WHERE L.IDDDT=?",
              {id}, [&](const QStringList& r) { coppie.push_back({r[0].toInt(), r[1].toInt()}); });
        Righe("DELETE FROM DDTACQEL WHERE IDDDT=?", {id}, [](const QStringList&) {});
        Righe("DELETE FROM DDTACQ WHERE ID=?", {id}, [](const QStringList&) {});
        for (const auto& c : coppie)
            RicalcolaCoppia(c.first, c.second, Carico);
        bench::Exec(H(), "COMMIT");
        Registra(state, "elimina ddt acquisto limite", t.nsecsElapsed() / 1e9);
        ControllaEliminazione(state, "elimina ddt acquisto limite", id, NotaPresente, NotaSparita, false);
    }
}
BENCHMARK(BM_EliminaDdtAcquistoLimite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

struct ArchivioFatture : DlgArchivioFattureVen
{
    using DlgArchivioFattureVen::EseguiElimina;
};

// Sales invoices of 15 article lines on one site each (from the middle of the invoices at either
// size); a different one at each run, from Prepare.
int g_fattura = 0;

bool FatturaPresente(int id)
{
    return Conta("SELECT COUNT(*) FROM FATTUREV WHERE ID=?", {id}) == 1 &&
           Conta("SELECT COUNT(*) FROM FATTUREVEL WHERE IDFATTV=?", {id}) > 0;
}
bool FatturaSparita(int id)
{
    return Conta("SELECT COUNT(*) FROM FATTUREV WHERE ID=?", {id}) == 0 &&
           Conta("SELECT COUNT(*) FROM FATTUREVEL WHERE IDFATTV=?", {id}) == 0;
}

void BM_EliminaFattura(benchmark::State& state)
{
    ArchivioFatture a;
    for (auto _ : state) {
        const int n = ++g_fattura;
        const QString id = QString::number(n);
        ControllaEliminazione(state, "elimina fattura", n, FatturaPresente, FatturaSparita, true);
        QElapsedTimer t;
        t.start();
        const int r = a.EseguiElimina(id);
        Registra(state, "elimina fattura", t.nsecsElapsed() / 1e9);
        if (r != 0) bench::Fail(state, "elimina fattura: the delete failed");
        ControllaEliminazione(state, "elimina fattura", n, FatturaPresente, FatturaSparita, false);
    }
}
BENCHMARK(BM_EliminaFattura)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_EliminaFatturaLimite(benchmark::State& state)
{
    for (auto _ : state) {
        const int id = ++g_fattura;
        ControllaEliminazione(state, "elimina fattura limite", id, FatturaPresente, FatturaSparita, true);
        QElapsedTimer t;
        t.start();
        bench::Exec(H(), "BEGIN");
        QList<QPair<int, int>> coppie;
        Righe("SELECT DISTINCT IDCANT, IDARTSER FROM FATTUREVEL WHERE TIPO=1 AND IDFATTV=?", {id},
              [&](const QStringList& r) { coppie.push_back({r[0].toInt(), r[1].toInt()}); });
        Righe("DELETE FROM FATTUREV WHERE ID=?", {id}, [](const QStringList&) {});
        Righe("DELETE FROM FATTUREVEL WHERE IDFATTV=?", {id}, [](const QStringList&) {});
        for (const auto& c : coppie)
            RicalcolaCoppia(c.first, c.second, Scarico);
        bench::Exec(H(), "COMMIT");
        Registra(state, "elimina fattura limite", t.nsecsElapsed() / 1e9);
        ControllaEliminazione(state, "elimina fattura limite", id, FatturaPresente, FatturaSparita, false);
    }
}
BENCHMARK(BM_EliminaFatturaLimite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void Prepare()
{
    g_dbPrincipale = bench::LargeDatabase(bench::ScratchDir().path());
    g_dbCantieri = bench::HundredThousandSites();
    bench::UseDatabase(g_dbPrincipale);
    AggiungiSitoGrande();
    g_nota = bench::LargeDatabaseDocuments() / 20;
    g_fattura = bench::LargeDatabaseDocuments() / 10;
}

void Report()
{
    // At 10,000 documents the stock window is held to twice its limit as well.
    const bool dieciMila = bench::LargeDatabaseDocuments() == 10000;
    bench::PrintFigures({
        {"magazzino", 1.0, dieciMila},
        {"magazzino anno 2025", 0.3, false},
        {"magazzino anno 2022", 0.3, false},
        {"magazzino anno 2020", 0.3, false},
        {"magazzino grande", 1.0, false},
        // The year on a warehouse sending out a million lines, each year: its first choice in the
        // process too, and within 1.2x of reading the same statements one after another.
        {"magazzino grande anno 2025", 0.5, false, true, 1.2},
        {"magazzino grande anno 2022", 0.5, false, true, 1.2},
        {"magazzino grande anno 2020", 0.5, false, true, 1.2},
        {"preventivo apertura", 0.3, false},
        {"preventivo salvataggio", 0.3, false},
        {"fattura apertura", 0.3, false},
        {"fattura salvataggio", 0.3, false},
        {"fattura provvigioni apertura", 0.3, false},
        {"fattura provvigioni salvataggio", 0.3, false},
        {"ddt vendita apertura", 0.3, false},
        {"ddt vendita salvataggio", 0.3, false},
        {"ddt acquisto apertura", 0.3, false},
        {"ddt acquisto salvataggio", 0.3, false},
        {"fattura acquisto apertura", 0.3, false},
        {"fattura acquisto salvataggio", 0.3, false},
        {"fattura acquisto servizi apertura", 0.3, false},
        {"fattura acquisto servizi salvataggio", 0.3, false},
        {"nota accredito apertura", 0.3, false},
        {"nota accredito salvataggio", 0.3, false},
        {"ddt vendita, 100.000 cantieri apertura", 0.3, false},
        {"preventivo, 100.000 cantieri apertura", 0.3, false},
        // The recompute is held to twice its statement on the warehouse of the large database.
        {"ricalcolo coppia", 0.005, !dieciMila},
        {"elimina ddt acquisto", 0.1, false},
        {"elimina fattura", 0.1, false},
        {"aggiorna prezzi", 0.3, false},
    });
    // The sales delivery-note editor against the estimate editor, both on 100,000 sites.
    const std::vector<double>& ddt = bench::Recorded("ddt vendita, 100.000 cantieri apertura");
    const std::vector<double>& prev = bench::Recorded("preventivo, 100.000 cantieri apertura");
    if (!ddt.empty() && !prev.empty()) {
        const double r = bench::Ratio(bench::Median(ddt), bench::Median(prev));
        std::printf("%-40s %11.2f %11.2f %7.2f  within 1.5x of the estimate editor: %s\n",
                    "ddt vendita / preventivo, 100.000 cant.", bench::Median(ddt) * 1e3, bench::Median(prev) * 1e3, r,
                    r <= 1.5 ? "met" : "NOT met");
    }
    std::vector<std::string> nomi{"magazzino", "magazzino grande"};
    for (int anno : kAnni)
        for (const char* radice : {"magazzino anno ", "magazzino grande anno "})
            nomi.push_back(radice + std::to_string(anno));
    for (const std::string& nome : nomi) {
        const std::vector<double>& memoria = bench::Recorded(nome + " memoria");
        if (memoria.empty()) continue;
        const std::vector<double>& picco = bench::Recorded(nome + " memoria picco");
        // The peak while the window opened (and its year was chosen), from the process as it stood.
        std::printf("%-40s %8.0f MB resident (peak %.0f MB)  < 150 MB: %s\n", (nome + " memory").c_str(),
                    *std::max_element(memoria.begin(), memoria.end()), *std::max_element(picco.begin(), picco.end()),
                    *std::max_element(picco.begin(), picco.end()) < 150 ? "met" : "NOT met");
    }
    ChiudiPreparati();
}

} // namespace

int main(int argc, char** argv)
{
    return bench::Run(argc, argv, Prepare, Report);
}
