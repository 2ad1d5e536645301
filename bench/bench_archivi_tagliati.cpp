// Every capped document archive at 100,000 documents of its kind (bench::HundredThousandDocuments:
// the firm's database with each kind's documents copied over again until it numbers 100,000):
// estimates, sales and commission invoices, credit notes, payments, declarations, sales and
// purchase delivery notes, purchase and service purchase invoices. Each window lists the newest
// 10,000 and counts the rest ("10.000 di 100.000"), from the click to the painted window, beside
// its limit in the same run (bench::TimeBareArchive): the fastest correct read of the same list,
// one statement newest first through the table's date index that ends at the cap, the table's
// count for the rest, the same columns, joined names, combos and footer sums, the rows sorted on
// the identity as the window shows them, painted. The saved filters are cleared, so that each
// window lists the widest set. Medians of five; the peak memory of one opening in a fresh process.
// Goals: < 1 s and within twice the limit.
#include "MisuraArchivio.h"
#include "QS_Func/QS_ListCtrl.h"
#include "certificates/DlgArchivioCertificati.h"
#include "credit_payments/DlgArchivioNoteAccredito.h"
#include "credit_payments/DlgArchivioPagamenti.h"
#include "estimates/DlgArchivioPreventivi.h"
#include "purchases/DlgArchivioDdtAcquisti.h"
#include "purchases/DlgArchivioFattureAcqSer.h"
#include "purchases/DlgArchivioFattureAcquisto.h"
#include "sales_delivery/DlgArchivioDdtVendite.h"
#include "sales_invoices/DlgArchivioFattureVen.h"
#include "sales_invoices/DlgArchivioFattureVenProv.h"

namespace {

int Righe(CDialog& d)
{
    return static_cast<ArchivioBase&>(d).Lista()->GetItemCount();
}

#define DATA(c) "strftime('%d/%m/%y', " c ")"
// The newest documents of a table, as the window lists them.
#define PIU_RECENTI(t) " ORDER BY " t ".DATA DESC, " t ".ID DESC LIMIT 10000"
// The client names of the documents of a table, as the client combos list them.
#define CLIENTI_DI(tabella) "SELECT NOME FROM CLIENTI WHERE ID IN (SELECT IDCL FROM " tabella ") ORDER BY NOME"
#define FORNITORI_DI(tabella) \
    "SELECT F.NOME FROM FORNITORI F WHERE EXISTS (SELECT 1 FROM " tabella " X WHERE X.IDFOR = F.ID) ORDER BY F.NOME"

misura::Archivio Tagliato(const char* nome, std::function<CDialog*()> crea, const char* sql,
                          std::vector<const char*> combo, std::vector<int> somme, const char* conta)
{
    misura::Archivio a{nome, std::move(crea), 1, Righe, sql, std::move(combo), std::move(somme),
                       ArchivioBase::kMaxRighe, 0};
    a.database = bench::HundredThousandDocuments;
    a.conta = conta;
    a.rapporto = 2.0;
    return a;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<misura::Archivio> archivi = {
        Tagliato("preventivi", [] { return new DlgArchivioPreventivi; },
                 "SELECT P.ID, C.NOME, P.NOME, " DATA("P.DATA") ", P.COD, P.IMPONIBILE, P.SCONTOU, P.IVA, P.TOTALE, "
                 "P.CONF FROM PREVENTIVI P LEFT JOIN CLIENTI C ON P.IDCL = C.ID" PIU_RECENTI("P"),
                 {CLIENTI_DI("PREVENTIVI")}, {5, 7, 8}, "SELECT Count(*) FROM PREVENTIVI"),
        Tagliato("fatture vendita", [] { return new DlgArchivioFattureVen; },
                 "SELECT F.ID, IFNULL(C.NOME, 'Non presente nel DB'), IFNULL(S.NOME, 'Non presente'), "
                 DATA("F.DATA") ", F.COD, F.IMPONIBILE, F.SCONTOU, F.IVA, F.TOTALE, F.NOTE, F.IDCL, F.IDCANT, "
                 DATA("F.DATASC") ", " DATA("F.DATAPG") ", P.PAGATO, N.ACCREDITATO FROM FATTUREV F LEFT JOIN "
                 "CLIENTI C ON F.IDCL = C.ID LEFT JOIN CANTIERI S ON F.IDCANT = S.ID LEFT JOIN (SELECT IDCOL, "
                 "Sum(IMPORTO) AS PAGATO FROM PAGAMENTI WHERE TIPO = 2 GROUP BY IDCOL) P ON P.IDCOL = F.ID LEFT "
                 "JOIN (SELECT IDFATT, Sum(TOTALE) AS ACCREDITATO FROM NOTEACCR GROUP BY IDFATT) N ON N.IDFATT = "
                 "F.ID" PIU_RECENTI("F"),
                 {CLIENTI_DI("FATTUREV")}, {5, 7, 8}, "SELECT Count(*) FROM FATTUREV"),
        Tagliato("fatture provvigionali", [] { return new DlgArchivioFattureVenProv; },
                 "SELECT F.ID, IFNULL(C.NOME, 'Non presente nel DB'), IFNULL(S.NOME, 'Non presente'), "
                 DATA("F.DATA") ", F.COD, F.IMPONIBILE, F.SCONTOU, F.IVA, F.TOTALE, F.NOTE, F.IDCL, F.IDCANT, "
                 DATA("F.DATASC") ", " DATA("F.DATAPG") " FROM FATTUREVP F LEFT JOIN CLIENTI C ON F.IDCL = C.ID "
                 "LEFT JOIN CANTIERI S ON F.IDCANT = S.ID" PIU_RECENTI("F"),
                 {}, {}, "SELECT Count(*) FROM FATTUREVP"),
        Tagliato("note accredito", [] { return new DlgArchivioNoteAccredito; },
                 "SELECT N.ID, N.COD, C.NOME, " DATA("N.DATA") ", F.COD, N.IMPONIBILE, N.SCONTOU, N.IVA, N.TOTALE "
                 "FROM NOTEACCR N LEFT JOIN FATTUREV F ON N.IDFATT = F.ID LEFT JOIN CLIENTI C ON F.IDCL = C.ID"
                 PIU_RECENTI("N"),
                 {"SELECT NOME FROM CLIENTI WHERE ID IN (SELECT F.IDCL FROM FATTUREV F JOIN NOTEACCR N ON N.IDFATT = "
                  "F.ID) ORDER BY NOME"},
                 {5, 7}, "SELECT Count(*) FROM NOTEACCR"),
        Tagliato("pagamenti", [] { return new DlgArchivioPagamenti; },
                 "SELECT P.ID, CASE P.TIPO WHEN 1 THEN IFNULL(CS.NOME, '') WHEN 2 THEN IFNULL(CF.NOME, '') ELSE "
                 "'*Non presente' END, P.NOMEAC, " DATA("P.DATA") ", P.RIF, P.IMPORTO, P.TIPO, P.IDCOL, P.IDFATT FROM "
                 "PAGAMENTI P LEFT JOIN CANTIERI S ON P.TIPO = 1 AND S.ID = P.IDCOL LEFT JOIN CLIENTI CS ON CS.ID = "
                 "S.IDCL LEFT JOIN FATTUREV F ON P.TIPO = 2 AND F.ID = P.IDCOL LEFT JOIN CLIENTI CF ON CF.ID = "
                 "F.IDCL" PIU_RECENTI("P"),
                 {}, {5}, "SELECT Count(*) FROM PAGAMENTI"),
        Tagliato("certificati", [] { return new DlgArchivioCertificati; },
                 "SELECT C.ID, C.NR, C.NOMECOM, " DATA("C.DATA") " FROM CERTIF C" PIU_RECENTI("C"),
                 {"SELECT DISTINCT NOMECOM FROM CERTIF ORDER BY NOMECOM"}, {}, "SELECT Count(*) FROM CERTIF"),
        Tagliato("ddt vendite", [] { return new DlgArchivioDdtVendite; },
                 "SELECT D.ID, IFNULL(DA.NOME, 'Non presente'), CASE WHEN D.IDTIPO > 2 THEN IFNULL(F.NOME, "
                 "'Non presente nel DB') ELSE IFNULL(A.NOME, 'Non presente') END, " DATA("D.DATA") ", D.COD, "
                 "D.IDFATTURA, D.IMPONIBILE, D.SCONTOU, D.IVA, D.TOTALE, D.TIPOD, D.TRASPORTO, D.ASPETTO, D.CAUSALE, "
                 "D.PORTO, D.NCOLLI, D.PESO, " DATA("D.DATAT") ", D.NOTE, D.IDCANTDA, D.IDCANTA, D.SPESE, D.DESTINA "
                 "FROM DDTVEN D LEFT JOIN CANTIERI DA ON DA.ID = D.IDCANTDA LEFT JOIN CANTIERI A ON A.ID = D.IDCANTA "
                 "LEFT JOIN FORNITORI F ON F.ID = D.IDCANTA" PIU_RECENTI("D"),
                 {}, {6, 8, 9}, "SELECT Count(*) FROM DDTVEN"),
        Tagliato("ddt acquisti", [] { return new DlgArchivioDdtAcquisti; },
                 "SELECT D.ID, D.NFORNITORE, " DATA("D.DATA") ", D.COD, CASE WHEN IFNULL(D.IDFATTURA, 0) <> 0 THEN "
                 "IFNULL(FA.COD, '0') ELSE D.CODEFATTURA END, D.IMPONIBILE, D.SCONTOU, D.IVA, D.TOTALE, D.NOTE, "
                 "D.SPESE, D.IDFOR, D.IDFATTURA FROM DDTACQ D LEFT JOIN FATTUREACQ FA ON FA.ID = D.IDFATTURA"
                 PIU_RECENTI("D"),
                 {FORNITORI_DI("DDTACQ"), "SELECT C.NOME FROM CANTIERI C WHERE EXISTS (SELECT 1 FROM DDTACQEL L "
                                          "WHERE L.IDCANTIERE = C.ID) ORDER BY C.NOME"},
                 {5, 7, 8}, "SELECT Count(*) FROM DDTACQ"),
        Tagliato("fatture acquisto", [] { return new DlgArchivioFattureAcquisto; },
                 "SELECT X.ID, F.NOME, " DATA("X.DATA") ", X.COD, X.IMPONIBILE, X.SCONTOU, X.IVA, X.TOTALE, X.IDFOR, "
                 "X.NOTE, " DATA("X.DATASC") ", " DATA("X.DATAPG") " FROM FATTUREACQ X LEFT JOIN FORNITORI F ON "
                 "F.ID = X.IDFOR" PIU_RECENTI("X"),
                 {FORNITORI_DI("FATTUREACQ")}, {4, 6}, "SELECT Count(*) FROM FATTUREACQ"),
        Tagliato("fatture acquisto servizi", [] { return new DlgArchivioFattureAcqSer; },
                 "SELECT X.ID, F.NOME, IFNULL(C.NOME, 'Non presente'), " DATA("X.DATA") ", X.COD, X.IMPONIBILE FROM "
                 "FATTACQS X LEFT JOIN FORNITORI F ON F.ID = X.IDFOR LEFT JOIN CANTIERI C ON C.ID = X.IDCANT"
                 PIU_RECENTI("X"),
                 {FORNITORI_DI("FATTACQS")}, {5}, "SELECT Count(*) FROM FATTACQS"),
    };
    // The widest lists: no client, supplier, site, name, article, kind or date filter saved.
    return misura::Main(
        argc, argv, std::move(archivi),
        "UPDATE ULTIMO SET FIL_PR1 = '', FIL_PR2 = '', FIL_PR3 = '', FIL_PR4 = '0', FIL_PR5 = '0', FIL_PR6 = NULL, "
        "FIL_PR7 = NULL, FIL_FV1 = '', FIL_FV2 = '', FIL_FV3 = '', FIL_FV4 = '0', FIL_FV5 = '0', FIL_FV6 = NULL, "
        "FIL_FV7 = NULL, FIL_FV8 = '', FIL_NACC1 = '', FIL_NACC2 = '0', FIL_NACC3 = '0', FIL_NACC4 = NULL, "
        "FIL_NACC5 = NULL, FIL_PAG1 = '0', FIL_PAG2 = '', FIL_PAG3 = '', FIL_PAG4 = '0', FIL_PAG5 = NULL, "
        "FIL_PAG6 = NULL, FIL_CER1 = '', FIL_CER2 = '0', FIL_CER3 = NULL, FIL_CER4 = NULL, FIL_DDTV1 = '', "
        "FIL_DDTV2 = '', FIL_DDTV3 = '', FIL_DDTV4 = '0', FIL_DDTV5 = '0', FIL_DDTV6 = NULL, FIL_DDTV7 = NULL, "
        "FIL_DDTV8 = '', FIL_DDTA1 = '', FIL_DDTA2 = '', FIL_DDTA3 = '', FIL_DDTA4 = '', FIL_DDTA5 = '0', "
        "FIL_DDTA6 = '0', FIL_DDTA7 = NULL, FIL_DDTA8 = NULL, FIL_FA1 = '', FIL_FA2 = '0', FIL_FA3 = '0', "
        "FIL_FA4 = NULL, FIL_FA5 = NULL, FIL_FAS1 = '', FIL_FAS2 = '', FIL_FAS3 = '', FIL_FAS4 = '0', "
        "FIL_FAS5 = '0', FIL_FAS6 = NULL, FIL_FAS7 = NULL WHERE ID = 1");
}
