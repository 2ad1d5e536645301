/*
 * Works out what remains to be collected on invoices from totals, withholdings on labour, credit
 * notes and payments. The first half is plain arithmetic on figures in memory; the second reads
 * the figures through the DbUtil helpers and hands them to that arithmetic. Results are rounded to
 * two decimals, so comparisons with zero work on cents and not on binary residue. LeggiConto
 * gathers one invoice's figures, DaIncassare nets them, and DBAggiornaFatturaVPagata stores the
 * paid date that follows from them. The two delete functions run that update inside their own
 * transaction, once the rows are gone.
 */
#include "app/Incassi.h"

#include "app/DbUtil.h"
#include "app/NumberText.h"

#include <algorithm>

// The rate is a percentage: 20 on labour of 150.00 gives 30.00. Written as a negated test, the
// guard also sends a NaN rate to 0.
double RitenutaAcconto(double dManodopera, double dAliquota)
{
    if (!(dAliquota > 0)) return 0;
    return RoundDouble(dManodopera * dAliquota / 100.0, 2);
}

// Rounds the difference but not its operands; DovutoFattura brings both to the cent before
// calling.
double ImportoDovuto(double dTotale, double dRitenuta)
{
    return RoundDouble(dTotale - dRitenuta, 2);
}

// A line of type 3 or 4 with a quantity above zero marks the invoice as split, and then the type 4
// amounts are the labour; otherwise the type 2 amounts are. Both sums are gathered in one pass
// because the splitting line may come last. Type 2 at 100 and type 4 at 80 with quantity 1 give
// 80; with quantity 0 on the latter they give 100.
double ManodoperaFattura(const std::vector<RigaLavoro>& righe)
{
    double dServizi = 0, dForfait = 0;
    bool bSuddivisa = false;
    for (const RigaLavoro& r : righe) {
        if ((r.nTipo == 3 || r.nTipo == 4) && r.dQuantita > 0) bSuddivisa = true;
        if (r.nTipo == 2) dServizi += RoundDouble(r.dImporto, 2);
        if (r.nTipo == 4) dForfait += RoundDouble(r.dImporto, 2);
    }
    return RoundDouble(bSuddivisa ? dForfait : dServizi, 2);
}

// Adds types 2 and 4 together with no test for a split, unlike ManodoperaFattura. Each amount is
// rounded before it is added: three lines of 0.004 give 0, where rounding their sum alone would
// give 0.01.
double ManodoperaNota(const std::vector<RigaLavoro>& righe)
{
    double d = 0;
    for (const RigaLavoro& r : righe)
        if (r.nTipo == 2 || r.nTipo == 4) d += RoundDouble(r.dImporto, 2);
    return RoundDouble(d, 2);
}

// The rate applies to half of T: 1000 at 20 percent gives 100.00.
double RitenutaProvvigioni(double T, double R)
{
    return R > 0 ? RoundDouble((T / 2.0) * R / 100.0, 2) : 0;
}

// Here the rate applies to the whole of T: 1000 at 8 percent gives 80.00.
double EnasarcoProvvigioni(double T, double E)
{
    return E > 0 ? RoundDouble(T * E / 100.0, 2) : 0;
}

double NettoProvvigioni(double dTotale, double dRitenuta, double dEnasarco)
{
    return RoundDouble(RoundDouble(dTotale, 2) - RoundDouble(dRitenuta, 2) - RoundDouble(dEnasarco, 2), 2);
}

double DovutoFattura(const ContoFattura& c)
{
    return ImportoDovuto(RoundDouble(c.dTotale, 2), RoundDouble(c.dRitenuta, 2));
}

// Mirrors DovutoFattura on the credit side: notes of 122.00 whose labour carried a withholding of
// 20.00 give back 102.00, as the withheld part was never due.
double RestituitoNote(const ContoFattura& c)
{
    return RoundDouble(RoundDouble(c.dAccreditato, 2) - RoundDouble(c.dRitenutaAccreditata, 2), 2);
}

// Keeps its sign, so an overpaid invoice comes out negative. With 1020.00 due and 102.00 given
// back, payments of 918.00 leave 0 and payments of 950.00 leave -32.00.
double DaIncassare(const ContoFattura& c)
{
    const double d = RoundDouble(DovutoFattura(c) - RestituitoNote(c) - RoundDouble(c.dPagato, 2), 2);
    return d == 0 ? 0 : d; // no "-0,00"
}

// A remainder of zero is not enough: some payment or credit must have arrived, so an invoice for
// nothing does not count as paid by itself. An overpaid one does.
bool FatturaPagata(const ContoFattura& c)
{
    const bool bArrivato = RoundDouble(c.dPagato, 2) > 0 || RoundDouble(c.dAccreditato, 2) > 0;
    return bArrivato && DaIncassare(c) <= 0;
}

// Floors the remainder at zero; DaIncassare is the one to use where an overpayment must show.
double ResiduoDaIncassare(const ContoFattura& c)
{
    return std::max(0.0, DaIncassare(c));
}

double ResiduoDaIncassare(double dDovuto, double dPagato)
{
    return std::max(0.0, RoundDouble(RoundDouble(dDovuto, 2) - RoundDouble(dPagato, 2), 2));
}

// Compares gross totals, with no withholding taken off either side, and gives 0 once the credits
// reach or pass the invoice.
double CreditoDisponibile(double dTotaleFattura, double dGiaAccreditato)
{
    return std::max(0.0, RoundDouble(RoundDouble(dTotaleFattura, 2) - RoundDouble(dGiaAccreditato, 2), 2));
}

// ---- On the stored invoice ----

namespace {

// Blanks the exact text "NULL" before it reaches StrToDouble; other texts pass unchanged.
QString Numero(const QString& s)
{
    return s == QLatin1String("NULL") ? QString() : s;
}

// A line's amount at the cent, as the grids show it: its quantity (field `strQuantita`) at its
// price less its discount.
double ImportoRiga(const CDaoRecordset& rs, const QString& strQuantita)
{
    const double q = StrToDouble(Numero(DbField(rs, strQuantita, 6)));
    const double p = StrToDouble(Numero(DbField(rs, QStringLiteral("PREZZO"), 6)));
    const double s = StrToDouble(Numero(DbField(rs, QStringLiteral("SCONTO"), 6)));
    // The discount is a percentage of the price, and rounding waits for the full product: 3 at
    // 10.00 less 10 percent is 3 * 9 = 27.00. The discounted unit price itself is not rounded.
    return RoundDouble(q * (p - p * s / 100.0), 2);
}

} // namespace

// SqlId runs while the statement is being built, outside the try block of DbForEachRow, so an
// identity that is not an integer throws out of this function instead of showing the box here.
double DBGetFatturaVManodopera(CDaoDatabase* pDB, const QString& strIDFattura)
{
    std::vector<RigaLavoro> righe;
    DbForEachRow(pDB,
                 QStringLiteral("SELECT TIPO, QUANTITA, PREZZO, SCONTO FROM FATTUREVEL WHERE IDFATTV = ") +
                     SqlId(strIDFattura),
                 [&](CDaoRecordset& rs) {
                     righe.push_back({StrToInt(DbField(rs, QStringLiteral("TIPO"))),
                                      StrToDouble(Numero(DbField(rs, QStringLiteral("QUANTITA"), 6))),
                                      ImportoRiga(rs, QStringLiteral("QUANTITA"))});
                 });
    return ManodoperaFattura(righe);
}

namespace {

// TOTALE and the withholding of the stored invoice into c; false after the warning box.
bool LeggiTotale(CDaoDatabase* pDB, const QString& strIDFattura, ContoFattura& c)
{
    const DbRow row = DbReadRow(pDB, QStringLiteral("SELECT TOTALE, RITACC FROM FATTUREV WHERE ID = ") + SqlId(strIDFattura),
                                {QStringLiteral("TOTALE"), QStringLiteral("RITACC")});
    // An invoice that does not exist is no failure: c stays as it was and the result is true. A
    // failed read alone gives false.
    if (row.status != DbRow::Found) return row.status != DbRow::Failed;
    c.dTotale = StrToDouble(Numero(row.values.at(0)));
    const double dAliquota = StrToDouble(Numero(row.values.at(1)));
    // The labour lines are queried only when there is a rate to apply to them.
    if (dAliquota > 0) c.dRitenuta = RitenutaAcconto(DBGetFatturaVManodopera(pDB, strIDFattura), dAliquota);
    return true;
}

} // namespace

// The result 0 covers no invoice, no row and a failed read alike, and a negative stored rate is
// raised to 0.
double DBGetFatturaVAliquotaRitenuta(CDaoDatabase* pDB, const QString& strIDFattura)
{
    if (StrToInt(strIDFattura) <= 0) return 0;
    const DbRow row =
        DbReadRow(pDB, QStringLiteral("SELECT RITACC FROM FATTUREV WHERE ID = ") + SqlId(strIDFattura), {QStringLiteral("RITACC")});
    if (row.status != DbRow::Found) return 0;
    return std::max(0.0, StrToDouble(Numero(row.values.at(0))));
}

// Total less withholding; credit notes and payments are not read here.
double DBGetFatturaVDovuto(CDaoDatabase* pDB, const QString& strIDFattura)
{
    ContoFattura c;
    LeggiTotale(pDB, strIDFattura, c);
    return DovutoFattura(c);
}

namespace {

// The withholdings of the documents `sql` gives (their identity as ID, their invoice's rate as
// RITACC), each on the labour `manodopera` reads of it, summed.
double SommaRitenute(CDaoDatabase* pDB, const QString& sql, double (*manodopera)(CDaoDatabase*, const QString&))
{
    double dRitenute = 0;
    QList<QStringList> documenti;
    DbReadRows(pDB, sql, {QStringLiteral("ID"), QStringLiteral("RITACC")}, documenti);
    // The document list is complete before the first labour query, and one such query runs per
    // document. RitenutaAcconto rounds each withholding, so the sum is made of whole cents.
    for (const QStringList& f : documenti)
        dRitenute += RitenutaAcconto(manodopera(pDB, f.at(0)), StrToDouble(Numero(f.at(1))));
    return RoundDouble(dRitenute, 2);
}

// The withholdings of the invoices a condition on FATTUREV selects, summed.
double Ritenute(CDaoDatabase* pDB, const QString& strCondizione)
{
    // The condition is appended after AND, so one containing OR would need its own parentheses.
    // The test on RITACC also drops invoices whose rate is null.
    return SommaRitenute(pDB, QStringLiteral("SELECT ID, RITACC FROM FATTUREV WHERE RITACC > 0 AND ") + strCondizione,
                         DBGetFatturaVManodopera);
}

// The sum of one field over a statement's rows (0 for none); false after the warning box.
double Somma(CDaoDatabase* pDB, const QString& sql, const QString& strCampo, bool* pOk = nullptr)
{
    double d = 0;
    const bool ok = DbSumRows(pDB, sql, strCampo, d);
    // The flag is lowered and never raised, so one flag can pass through several reads and still
    // hold an early failure.
    if (pOk && !ok) *pOk = false;
    return RoundDouble(d, 2);
}

// The stored invoice's figures; *pOk false after a warning box.
ContoFattura LeggiConto(CDaoDatabase* pDB, const QString& strIDFattura, const QString& strIDPagamentoEscluso, bool* pOk)
{
    ContoFattura c;
    const QString id = SqlId(strIDFattura);
    if (!LeggiTotale(pDB, strIDFattura, c) && pOk) *pOk = false;
    c.dAccreditato =
        Somma(pDB, QStringLiteral("SELECT TOTALE FROM NOTEACCR WHERE IDFATT = ") + id, QStringLiteral("TOTALE"), pOk);
    // The notes take their rate from the invoice, so without a withholding on the invoice this
    // read is skipped.
    if (c.dRitenuta > 0) c.dRitenutaAccreditata = DBGetFatturaVRitenutaAccreditata(pDB, strIDFattura);
    // IDCOL is matched to an invoice only together with TIPO=2, here as in the other payment
    // queries; without that filter, rows of another type with the same number would be counted.
    QString sql = QStringLiteral("SELECT IMPORTO FROM PAGAMENTI WHERE TIPO=2 AND IDCOL=") + id;
    // An identity above zero leaves that payment out of the sum; "0" keeps them all.
    if (StrToInt(strIDPagamentoEscluso) > 0) sql += QStringLiteral(" AND ID <> ") + SqlId(strIDPagamentoEscluso);
    c.dPagato = Somma(pDB, sql, QStringLiteral("IMPORTO"), pOk);
    return c;
}

// The settling day: the latest date of the invoice's payments and credit notes.
COleDateTime DataSaldo(CDaoDatabase* pDB, const QString& strIDFattura, bool* pOk)
{
    COleDateTime data;
    // The null status means that no date has been found yet; it is also the result when no payment
    // or note has a date.
    data.SetStatus(COleDateTime::null);
    const QString id = SqlId(strIDFattura);
    for (const QString& sql : {QStringLiteral("SELECT TOP 1 DATA FROM PAGAMENTI WHERE TIPO=2 AND DATA Is Not Null AND "
                                              "IDCOL=") + id + QStringLiteral(" ORDER BY DATA DESC"),
                               QStringLiteral("SELECT TOP 1 DATA FROM NOTEACCR WHERE DATA Is Not Null AND IDFATT=") + id +
                                   QStringLiteral(" ORDER BY DATA DESC")}) {
        const DbRow row = DbReadRow(pDB, sql, {QStringLiteral("DATA")});
        if (row.status == DbRow::Failed && pOk) *pOk = false;
        if (row.status != DbRow::Found) continue;
        const COleDateTime d = VariantToDate(row.raw.at(0));
        // Each query brings the newest date of its own table and the later one wins: a payment of
        // 10 March and a note of 25 March give 25 March.
        if (d.GetStatus() == COleDateTime::valid && (data.GetStatus() != COleDateTime::valid || data < d)) data = d;
    }
    return data;
}

} // namespace

// One withholding is worked out per invoice, not one on the site's pooled labour, because each
// invoice has its own rate.
double DBGetCantiereRitenute(CDaoDatabase* pDB, const QString& strIDCantiere)
{
    return Ritenute(pDB, QStringLiteral("IDCANT = ") + SqlId(strIDCantiere));
}

double DBGetClienteRitenute(CDaoDatabase* pDB, const QString& strIDCliente)
{
    return Ritenute(pDB, QStringLiteral("IDCL = ") + SqlId(strIDCliente));
}

double DBGetNotaAccreditoManodopera(CDaoDatabase* pDB, const QString& strIDNota)
{
    // A note credits the service lines, or the lump lines of a split invoice: both kinds of
    // labour count, each credited line at the cent as the note's grid shows it.
    std::vector<RigaLavoro> righe;
    // Type, price and discount come from the invoice line and the quantity from the note's line,
    // hence the alias Q: both tables have a QUANTITA. Crediting 2 of 5 pieces at 10.00 counts
    // 20.00.
    DbForEachRow(pDB,
                 QStringLiteral("SELECT FATTUREVEL.TIPO AS T, NOTEACCREL.QUANTITA AS Q, PREZZO, SCONTO FROM NOTEACCREL "
                                "INNER JOIN FATTUREVEL ON NOTEACCREL.IDELFATT = FATTUREVEL.ID WHERE FATTUREVEL.TIPO IN "
                                "(2, 4) AND NOTEACCREL.IDNOTAACC = ") +
                     SqlId(strIDNota),
                 [&](CDaoRecordset& rs) {
                     const double q = StrToDouble(Numero(DbField(rs, QStringLiteral("Q"), 6)));
                     righe.push_back({StrToInt(DbField(rs, QStringLiteral("T"))), q, ImportoRiga(rs, QStringLiteral("Q"))});
                 });
    return ManodoperaNota(righe);
}

namespace {

// The withholdings the credit notes of the invoices a condition on FATTUREV selects give back.
double DBGetRitenuteAccreditate(CDaoDatabase* pDB, const QString& strCondizione)
{
    // Conditions must name their columns with the FATTUREV prefix, since both joined tables have
    // an ID.
    return SommaRitenute(pDB,
                         QStringLiteral("SELECT NOTEACCR.ID AS ID, FATTUREV.RITACC AS RITACC FROM FATTUREV INNER JOIN "
                                        "NOTEACCR ON FATTUREV.ID = NOTEACCR.IDFATT WHERE FATTUREV.RITACC > 0 AND ") +
                             strCondizione,
                         DBGetNotaAccreditoManodopera);
}

} // namespace

double DBGetFatturaVRitenutaAccreditata(CDaoDatabase* pDB, const QString& strIDFattura)
{
    return DBGetRitenuteAccreditate(pDB, QStringLiteral("FATTUREV.ID = ") + SqlId(strIDFattura));
}

double DBGetCantiereRitenuteAccreditate(CDaoDatabase* pDB, const QString& strIDCantiere)
{
    return DBGetRitenuteAccreditate(pDB, QStringLiteral("FATTUREV.IDCANT = ") + SqlId(strIDCantiere));
}

double DBGetClienteRitenuteAccreditate(CDaoDatabase* pDB, const QString& strIDCliente)
{
    return DBGetRitenuteAccreditate(pDB, QStringLiteral("FATTUREV.IDCL = ") + SqlId(strIDCliente));
}

// Passes no flag, so a failed read reaches the user through its box but not the caller;
// DBAggiornaFatturaVPagata calls LeggiConto directly because it has to know.
ContoFattura DBGetFatturaVConto(CDaoDatabase* pDB, const QString& strIDFattura, const QString& strIDPagamentoEscluso)
{
    return LeggiConto(pDB, strIDFattura, strIDPagamentoEscluso, nullptr);
}

// The figures are summed over the site's invoices before any netting, so an overpaid invoice
// offsets an unpaid one: remainders of -20 and 50 come out of DaIncassare as 30.
ContoFattura DBGetCantiereContoFatture(CDaoDatabase* pDB, const QString& strIDCantiere)
{
    ContoFattura c;
    const QString id = SqlId(strIDCantiere);
    c.dTotale = Somma(pDB, QStringLiteral("SELECT TOTALE FROM FATTUREV WHERE IDCANT = ") + id, QStringLiteral("TOTALE"));
    c.dRitenuta = DBGetCantiereRitenute(pDB, strIDCantiere);
    c.dRitenutaAccreditata = DBGetCantiereRitenuteAccreditate(pDB, strIDCantiere);
    c.dAccreditato = Somma(pDB,
                           QStringLiteral("SELECT NOTEACCR.TOTALE AS T FROM FATTUREV INNER JOIN NOTEACCR ON FATTUREV.ID = "
                                          "NOTEACCR.IDFATT WHERE FATTUREV.IDCANT = ") +
                               id,
                           QStringLiteral("T"));
    c.dPagato = Somma(pDB,
                      QStringLiteral("SELECT PAGAMENTI.IMPORTO AS I FROM FATTUREV INNER JOIN PAGAMENTI ON FATTUREV.ID = "
                                     "PAGAMENTI.IDCOL WHERE PAGAMENTI.TIPO=2 AND FATTUREV.IDCANT = ") +
                          id,
                      QStringLiteral("I"));
    return c;
}

// Gives the latest movement's date whether or not the invoice is settled; FatturaPagata decides
// that.
COleDateTime DBGetFatturaVDataSaldo(CDaoDatabase* pDB, const QString& strIDFattura)
{
    return DataSaldo(pDB, strIDFattura, nullptr);
}

// Works from the stored rows, so it must run after a payment or note has been written or deleted.
// The date is set to NULL when the invoice is not settled, and also when it is settled but no
// movement has a date. An identity of zero or below counts as done.
int DBAggiornaFatturaVPagata(CDaoDatabase* pDB, const QString& strIDFattura)
{
    if (StrToInt(strIDFattura) <= 0) return 0;
    // A read that failed (its warning box shown) leaves the stored date as it was.
    bool ok = true;
    QString strData = QStringLiteral("NULL");
    if (FatturaPagata(LeggiConto(pDB, strIDFattura, QStringLiteral("0"), &ok))) {
        const COleDateTime d = DataSaldo(pDB, strIDFattura, &ok);
        // The two-digit year passes through the window in DateStrToDb: 5 March 2024 goes in as
        // 05/03/24 and is written as 2024 3 5.
        if (d.GetStatus() == COleDateTime::valid) strData = PrepareStrToDb(d.Format(QStringLiteral("%d/%m/%y")), 2);
    }
    if (!ok) return -1;
    return DbExecute(pDB, QStringLiteral("UPDATE FATTUREV SET DATAPG = ") + strData + QStringLiteral(" WHERE ID = ") +
                              SqlId(strIDFattura));
}

namespace {

// The deletes, then the paid date of the invoice that `sqlFattura` reads (field F) before them,
// each statement ending with the identity; one transaction: 0 done, -1 after the warning box
// with nothing changed.
int EliminaERiaggiorna(CDaoDatabase* pDB, const QString& strID, const QString& sqlFattura,
                       const QStringList& eliminazioni)
{
    try {
        // Inside the try, so that a bad identity ends in the warning box and -1 like a database
        // error.
        const QString id = SqlId(strID);
        CDaoTransaction t(pDB);
        // Must come before the deletes, as the link to the invoice disappears with the row.
        const QString strFattura = DbLookupField(pDB, sqlFattura + id, QStringLiteral("F"), QString(), QString());
        for (const QString& sql : eliminazioni)
            if (DbExecute(pDB, sql + id) != 0) return -1;
        // Runs on the same connection before the commit, so the paid date is worked out without
        // the deleted rows. Each early return skips Commit, which is what leaves the data
        // unchanged.
        if (DBAggiornaFatturaVPagata(pDB, strFattura) != 0) return -1;
        t.Commit();
    } catch (CDaoException& e) {
        ShowDbWarning(e);
        return -1;
    }
    return 0;
}

} // namespace

// TIPO=2 limits the lookup and not the delete: a payment of another type is deleted too, but its
// IDCOL is not taken for an invoice.
int DBEliminaPagamento(CDaoDatabase* pDB, const QString& strIDPagamento)
{
    return EliminaERiaggiorna(pDB, strIDPagamento, QStringLiteral("SELECT IDCOL AS F FROM PAGAMENTI WHERE TIPO=2 AND ID="),
                              {QStringLiteral("DELETE FROM PAGAMENTI WHERE ID = ")});
}

// The note and its lines go in the same transaction, so neither can remain without the other.
int DBEliminaNotaAccredito(CDaoDatabase* pDB, const QString& strIDNota)
{
    return EliminaERiaggiorna(pDB, strIDNota, QStringLiteral("SELECT IDFATT AS F FROM NOTEACCR WHERE ID="),
                              {QStringLiteral("DELETE FROM NOTEACCR WHERE ID = "),
                               QStringLiteral("DELETE FROM NOTEACCREL WHERE IDNOTAACC = ")});
}

// With notes of 300 and 200, leaving out the second gives 300; on an invoice of 1000
// CreditoDisponibile would then allow 700.
double DBGetFatturaVAccreditato(CDaoDatabase* pDB, const QString& strIDFattura, const QString& strIDNotaEsclusa)
{
    double dAccreditato = 0;
    QString sql = QStringLiteral("SELECT TOTALE FROM NOTEACCR WHERE IDFATT = ") + SqlId(strIDFattura);
    if (StrToInt(strIDNotaEsclusa) > 0) sql += QStringLiteral(" AND ID <> ") + SqlId(strIDNotaEsclusa);
    DbSumRows(pDB, sql, QStringLiteral("TOTALE"), dAccreditato);
    return RoundDouble(dAccreditato, 2);
}

// The same test as bSuddivisa in ManodoperaFattura, made in SQL; the two must change together. One
// matching line is enough, hence TOP 1, and a failed read gives false.
bool DBGetFatturaVSuddivisa(CDaoDatabase* pDB, const QString& strIDFattura)
{
    const DbRow row = DbReadRow(pDB,
                                QStringLiteral("SELECT TOP 1 ID FROM FATTUREVEL WHERE TIPO IN (3, 4) AND QUANTITA > 0 "
                                               "AND IDFATTV = ") +
                                    SqlId(strIDFattura),
                                {QStringLiteral("ID")});
    return row.status == DbRow::Found;
}
