// The client and supplier archives on the database of a firm after some years (bench::
// LargeDatabase: 10,000 clients and sites, 200 suppliers, and behind the balance columns the
// 20,000 sales invoices, 20,000 estimates and 10,000 each of credit notes, payments, purchase and
// service purchase invoices of its 145,000 documents; with ZELMOR_BENCH_DOCUMENTI=10000 a tenth of
// every kind of document): from the click to the painted window, beside the minimal model of the
// same list in the same run (bench::TimeBareArchive: the same rows and columns, every balance from
// one grouped statement, the footer totals, the category combo, the panel's counts of the first
// row, sorted as the window sorts), medians of five; and the peak memory of one opening in a fresh
// process. The saved filters are cleared, so that each window lists every client or supplier, as
// the office meets it most. Goals: < 1 s and < 150 MB at the large size; within twice the limit at
// the small one. At the large size the client archive is opened again on a copy in which every
// kind of document numbers 100,000 (bench::HundredThousandDocuments): < 1 s and within 1.5x of its
// limit.
#include "MisuraArchivio.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/EspressioniSAL.h"
#include "clients_suppliers/DlgArchivioClienti.h"
#include "clients_suppliers/DlgArchivioFornitori.h"

namespace {

int Righe(CDialog& d)
{
    return static_cast<ArchivioBase&>(d).Lista()->GetItemCount();
}

// The client list's 31 columns as the window shows them: the balances computed from grouped
// sums over the whole tables.
const char* const kSqlClienti =
    "SELECT C.ID, C.PIVA, C.CFISCALE, C.NOME, "
    "IFNULL(F.TOTALES, 0.0) - IFNULL(N.NOTES, 0.0), "
    "IFNULL(S.IMPSALS, 0.0) + IFNULL(D.DARE, 0.0) - IFNULL(U.SCONTI, 0.0), "
    "IFNULL(P.PAGATIS, 0.0) + IFNULL(A.ACCONTIS, 0.0), "
    "IFNULL(F.TOTALES, 0.0) - IFNULL(N.NOTES, 0.0) - IFNULL(P.PAGATIS, 0.0), "
    "max(IFNULL(S.SALDOS, 0.0) + IFNULL(D.DARE, 0.0) - IFNULL(U.SCONTI, 0.0) - IFNULL(A.ACCONTIS, 0.0) - "
    "IFNULL(I.IMPONIBILES, 0.0), 0.0), '', "
    "C.ADDRESS, C.CAP, C.CITTA, C.PROV, C.TELEFONO, C.FAX, C.MOBILE, C.EMAIL, C.SKYPE, C.WEB, C.PAGAMENTO, "
    "C.BANCA, C.ABI, C.CAB, C.NOTE, C.AVERE, C.REGIONE, C.CONTO, C.CIN, C.TELUFF, F.IVAS FROM CLIENTI C "
    "LEFT JOIN (SELECT IDCL, Sum(IVA) AS IVAS, Sum(TOTALE) AS TOTALES FROM FATTUREV GROUP BY IDCL) F "
    "ON F.IDCL = C.ID "
    "LEFT JOIN (SELECT IDCL, Sum(IMPONIBILE) AS IMPONIBILES FROM FATTUREV WHERE IDCANT > 0 GROUP BY IDCL) I "
    "ON I.IDCL = C.ID "
    "LEFT JOIN (SELECT V.IDCL, Sum(N.TOTALE) AS NOTES FROM FATTUREV V JOIN NOTEACCR N ON V.ID = N.IDFATT "
    "GROUP BY V.IDCL) N ON N.IDCL = C.ID "
    "LEFT JOIN (SELECT V.IDCL, Sum(P.IMPORTO) AS PAGATIS FROM FATTUREV V JOIN PAGAMENTI P ON V.ID = P.IDCOL "
    "WHERE P.TIPO = 2 GROUP BY V.IDCL) P ON P.IDCL = C.ID "
    "LEFT JOIN (SELECT K.IDCL, Sum(P.IMPORTO) AS ACCONTIS FROM PAGAMENTI P JOIN CANTIERI K ON P.IDCOL = K.ID "
    "WHERE P.TIPO = 1 GROUP BY K.IDCL) A ON A.IDCL = C.ID "
    "LEFT JOIN (SELECT CANTIERI.IDCL, " ZL_SQL_IMPORTO_SAL " AS IMPSALS, " ZL_SQL_SALDO_SAL " AS SALDOS "
    "FROM CANTIERI JOIN SAL ON CANTIERI.ID = SAL.IDCANTIERE GROUP BY CANTIERI.IDCL) S ON S.IDCL = C.ID "
    "LEFT JOIN (SELECT R.IDCL, Sum(L.IMPONIBILE) AS DARE FROM PREVENTIVI R JOIN PREVENTIVIEL L "
    "ON R.ID = L.IDPREV WHERE R.CONF <> 0 AND L.TIPO = 1 GROUP BY R.IDCL) D ON D.IDCL = C.ID "
    "LEFT JOIN (SELECT IDCL, Sum(SCONTOU) AS SCONTI FROM CANTIERI GROUP BY IDCL) U ON U.IDCL = C.ID";

// The supplier list's 28 columns: purchases of goods and services, those paid, the difference.
const char* const kSqlFornitori =
    "SELECT F.ID, F.NOME, IFNULL(A.T, 0.0) + IFNULL(S.T, 0.0), IFNULL(A.P, 0.0) + IFNULL(S.P, 0.0), "
    "IFNULL(A.T, 0.0) + IFNULL(S.T, 0.0) - IFNULL(A.P, 0.0) - IFNULL(S.P, 0.0), F.PIVA, F.CFISCALE, "
    "F.ADDRESS, F.CAP, F.CITTA, F.PROV, F.TELEFONO, F.FAX, F.MOBILE, F.EMAIL, F.SKYPE, F.WEB, F.PAGAMENTO, "
    "F.BANCA, F.ABI, F.CAB, F.NOTE, F.AVERE, F.REGIONE, F.CONTO, F.CIN, F.TELUFF, F.IBAN FROM FORNITORI F "
    "LEFT JOIN (SELECT IDFOR, Sum(TOTALE) AS T, Sum(CASE WHEN DATAPG IS NOT NULL THEN TOTALE END) AS P "
    "FROM FATTUREACQ GROUP BY IDFOR) A ON A.IDFOR = F.ID "
    "LEFT JOIN (SELECT IDFOR, Sum(TOTALE) AS T, Sum(CASE WHEN DATAPG IS NOT NULL THEN TOTALE END) AS P "
    "FROM FATTACQS GROUP BY IDFOR) S ON S.IDFOR = F.ID";

} // namespace

int main(int argc, char** argv)
{
    using namespace bench::grande;
    std::vector<misura::Archivio> archivi = {
        {"archivio clienti",
         [] { return new DlgArchivioClienti; },
         1,
         Righe,
         kSqlClienti,
         {"SELECT NOME FROM CATCLI ORDER BY NOME",
          // The panel's counts of the first row, in the tooltips of the buttons to other archives.
          "SELECT Count(*) FROM PREVENTIVI WHERE IDCL = 1", "SELECT Count(*) FROM CANTIERI WHERE IDCL = 1",
          "SELECT Count(*) FROM FATTUREV WHERE IDCL = 1"},
         {4, 5, 6, 7, 8},
         kClienti,
         0}, // sorted on the identity, as the window sorts
        {"archivio fornitori",
         [] { return new DlgArchivioFornitori; },
         1,
         Righe,
         kSqlFornitori,
         {"SELECT NOME FROM CATFOR ORDER BY NOME"},
         {2, 3, 4},
         kFornitori,
         0,
         false}, // the newest first, as the window sorts
    };
    if (bench::LargeDatabaseDocuments() == 100000) {
        // A firm with 100,000 documents of every kind: within 1.5x of its limit as well.
        archivi.push_back(archivi.front());
        archivi.back().nome = "archivio clienti, 100.000 documenti";
        archivi.back().database = bench::HundredThousandDocuments;
        archivi.back().rapporto = 1.5;
    }
    return misura::Main(argc, argv, std::move(archivi),
                        "UPDATE ULTIMO SET FIL_CL1 = '', FIL_CL2 = '', FIL_CL3 = '  *** NO FILTRO ***', "
                        "FIL_FOR1 = '', FIL_FOR2 = '' WHERE ID = 1");
}
