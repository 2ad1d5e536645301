// The article and service archives on the database of a firm after some years (bench::
// LargeDatabase: 10,000 articles of 200 suppliers in 20 categories, 1,000 services; the stock
// rows of its documents behind the article panel's "Dispo:"): from the click to the painted
// window, beside its minimal model (bench::TimeBareArchive: every row, no cap, as the archives
// have none; the window's shown columns in their forms, the first row checked to read the same;
// the combos; the panel's look-up of the first row), medians of five; and the peak memory of one
// opening in a fresh process. The saved filters are cleared, so that each window lists its whole
// table, as the office meets it most. Goals: < 1 s and < 150 MB at the large size; within twice
// the limit at the small one (ZELMOR_BENCH_DOCUMENTI=10000). At the large size the article
// archive is measured again at 100,000 articles (90,000 more written into a second scratch copy
// of the database): goals < 1 s and < 150 MB, and, opened first in a fresh process, its first
// screen of rows painted < 300 ms and the whole list, count and footer < 700 ms.
#include "MisuraArchivio.h"
#include "QS_Func/QS_ListCtrl.h"
#include "catalogue/DlgArchivioArticoli.h"
#include "catalogue/DlgArchivioServizi.h"

namespace {

int Righe(CDialog& d)
{
    return static_cast<ArchivioBase&>(d).Lista()->GetItemCount();
}

// ---- The article archive at 100,000 articles ----

constexpr int kArticoliGrandi = 100000;

// The window's list formats, column by column (ARTICOLI's order), and its shown widths.
const std::vector<int> kFormatiArticoli = {-2, -2, -2, 20, -1, 20, -2, -1, -1, 2,  2,  20, 20, -2, -2, -1,
                                           2,  -1, 2,  2,  -2, 2,  2,  2,  -2, -2, -2, -2, 2,  2,  -2, -2,
                                           0,  -2, 2,  2,  -2, 2,  -2, -1, -2, -2, -2, -2, -2, -2};

std::vector<int> LarghezzeArticoli()
{
    std::vector<int> larghezze(kFormatiArticoli.size(), 0);
    larghezze[1] = 100;
    larghezze[2] = 600;
    larghezze[3] = 100;
    return larghezze;
}

std::vector<QString> PrimaRiga(CDialog& d)
{
    QS_ListCtrl* l = static_cast<ArchivioBase&>(d).Lista();
    std::vector<QString> testi;
    for (int c = 0; l->GetItemCount() > 0 && c < l->GetColumnCount(); ++c)
        testi.push_back(l->GetItemText(0, c));
    return testi;
}

// A second copy of the run's database with 90,000 more articles: the first 10,000 nine times
// over, each with a code, name, barcode and prices of its own.
void AggiungiArticoli(sqlite3* h)
{
    bench::Exec(h, "BEGIN");
    for (int k = 1; k * bench::grande::kArticoli < kArticoliGrandi; ++k) {
        bench::Exec(h, QStringLiteral(
                           "INSERT INTO ARTICOLI (COD, NOME, IDFOR, FORNITORE, IDCAT, CATEGORIA, PREZZOACQ, SCOACQ, "
                           "PREZZO1, PREZZO3, IVA, MISURA, BARCODE, NOTE) "
                           "SELECT printf('A%06d', ID + %1), printf('ARTICOLO %06d', ID + %1), IDFOR, FORNITORE, "
                           "IDCAT, CATEGORIA, 10 + (ID % 97) * 0.25, 5, 15 + (ID % 89) * 0.5, 14 + (ID % 83) * 0.125, "
                           "22, 'PZ', printf('81%08d', ID + %1), 'NOTA %2' FROM ARTICOLI WHERE ID <= %3")
                           .arg(k * bench::grande::kArticoli)
                           .arg(k)
                           .arg(bench::grande::kArticoli));
    }
    bench::Exec(h, "COMMIT");
}

QString DatabaseArticoli()
{
    return bench::ExtendLargeDatabase(bench::ScratchDir().path() + QStringLiteral("/articoli"), AggiungiArticoli);
}

// The article archive on `articoli` articles, beside the minimal model of the window's own
// columns in their forms.
misura::Archivio ArchivioArticoli(const char* nome, int articoli)
{
    misura::Archivio a{
        nome,
        [] { return new DlgArchivioArticoli; },
        1,
        Righe,
        "SELECT * FROM ARTICOLI",
        {"SELECT DISTINCT F.NOME FROM FORNITORI F JOIN ARTICOLI A ON F.ID = A.IDFOR ORDER BY F.NOME",
         "SELECT DISTINCT C.NOME FROM CATEGOR C JOIN ARTICOLI A ON C.ID = A.IDCAT ORDER BY C.NOME",
         // The panel's stock of the first row, over all sites.
         "SELECT Sum(QGIACE) FROM MAGAZZINIC WHERE IDART = (SELECT Min(ID) FROM ARTICOLI)"},
        {},
        articoli};
    a.formati = kFormatiArticoli;
    a.larghezze = LarghezzeArticoli();
    a.primaRiga = PrimaRiga;
    a.primaApertura = true;
    return a;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<misura::Archivio> archivi = {
        ArchivioArticoli("archivio articoli", bench::grande::kArticoli),
        {"archivio servizi",
         [] { return new DlgArchivioServizi; },
         1,
         Righe,
         "SELECT ID, COD, NOME, PREZZO, IVA, SCONTO, BARCODE, MISURA, IDCAT, CHECKIVA, NOTE, LINK, VISIBILE, "
         "COSTO FROM SERVIZI",
         {"SELECT DISTINCT F.NOME FROM FORNITORI F JOIN SERVIZI S ON F.ID = S.IDFOR ORDER BY F.NOME",
          "SELECT DISTINCT C.NOME FROM CATSERVIZI C JOIN SERVIZI S ON C.ID = S.IDCAT ORDER BY C.NOME",
          // The panel's category of the first row.
          "SELECT NOME FROM CATSERVIZI WHERE ID = (SELECT IDCAT FROM SERVIZI ORDER BY ID LIMIT 1)"},
         {},
         1000},
    };
    if (bench::LargeDatabaseDocuments() == 100000) {
        // A firm that keeps its suppliers' whole price lists.
        archivi.push_back(ArchivioArticoli("archivio articoli 100.000", kArticoliGrandi));
        archivi.back().database = DatabaseArticoli;
        archivi.back().schermoFresco = true;
    }
    return misura::Main(argc, argv, std::move(archivi),
                        "UPDATE ULTIMO SET FIL_ART1 = '', FIL_ART2 = '', FIL_ART3 = '', FIL_ART4 = '', "
                        "FIL_SER1 = '', FIL_SER2 = '', FIL_SER3 = '', FIL_SER4 = '' WHERE ID = 1");
}
