// The article and service archives on the database of a firm after some years (bench::
// LargeDatabase: 10,000 articles of 200 suppliers in 20 categories, 1,000 services; the stock
// rows of 100,000 documents behind the article panel's "Dispo:"): from the click to the painted
// window, beside a limit written with plain Qt and SQLite doing the same work in the same run
// (every row, no cap, as the archives have none; the same columns; the combos; the panel's look-up
// of the first row), medians of five; and the peak memory of one opening in a fresh process.
// The saved filters are cleared, so that each window lists its whole table, as the office meets
// it most. Goals: < 1 s and < 150 MB at 100,000 documents; within twice the limit at 10,000
// (ZELMOR_BENCH_DOCUMENTI=10000).
#include "MisuraArchivio.h"
#include "QS_Func/QS_ListCtrl.h"
#include "catalogue/DlgArchivioArticoli.h"
#include "catalogue/DlgArchivioServizi.h"

namespace {

int Righe(CDialog& d)
{
    return static_cast<ArchivioBase&>(d).Lista()->GetItemCount();
}

} // namespace

int main(int argc, char** argv)
{
    using namespace bench::grande;
    std::vector<misura::Archivio> archivi = {
        {"archivio articoli",
         [] { return new DlgArchivioArticoli; },
         1,
         Righe,
         "SELECT * FROM ARTICOLI",
         {"SELECT DISTINCT F.NOME FROM FORNITORI F JOIN ARTICOLI A ON F.ID = A.IDFOR ORDER BY F.NOME",
          "SELECT DISTINCT C.NOME FROM CATEGOR C JOIN ARTICOLI A ON C.ID = A.IDCAT ORDER BY C.NOME",
          // The panel's stock of the first row, over all sites.
          "SELECT Sum(QGIACE) FROM MAGAZZINIC WHERE IDART = (SELECT Min(ID) FROM ARTICOLI)"},
         {},
         kArticoli},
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
    return misura::Main(argc, argv, std::move(archivi),
                        "UPDATE ULTIMO SET FIL_ART1 = '', FIL_ART2 = '', FIL_ART3 = '', FIL_ART4 = '', "
                        "FIL_SER1 = '', FIL_SER2 = '', FIL_SER3 = '', FIL_SER4 = '' WHERE ID = 1");
}
