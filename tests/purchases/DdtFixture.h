// The purchase tests' fixture: the document fixture with article suppliers, their articles,
// sites and notes, and the stock recomputed from the documents to compare MAGAZZINIC with.
#pragma once

#include "documents/DocumentoFixture.h"

#include "app/DbUtil.h"
#include "app/NumberText.h"
#include "purchases/DlgDdtAcquisto.h"

#include <map>

using DDT = DlgDdtAcquisto;

// Seeds the database with plain SQL inserts, each helper handing back the new row's ID as text so
// that calls chain: supplier, then its article and a site, then a note that refers to them. A note
// seeded here touches only DDTACQ and DDTACQEL; MAGAZZINIC is left alone. The stock check
// therefore suits a test in which other code has since brought the stock up to date, and it
// derives the expected figures from whatever notes are stored at that moment.
class DdtTest : public DocumentoTest
{
protected:
    // A supplier of articles (category with FORART) or of services only.
    static QString fornitore(const QString& nome, bool bArticoli = true)
    {
        // Each call adds its own category, with the two flags opposite, and the supplier takes the
        // newest one.
        exec(QStringLiteral("INSERT INTO CATFOR (NOME, FORART, FORSER) VALUES ('c', %1, %2)")
                 .arg(bArticoli ? "TRUE" : "FALSE", bArticoli ? "FALSE" : "TRUE"));
        exec(QStringLiteral("INSERT INTO FORNITORI (NOME, IDCAT) VALUES ('%1', %2)").arg(q(nome), ultimo("CATFOR")));
        return ultimo("FORNITORI");
    }
    // An article of the supplier: purchase price, its discount, VAT, group.
    static QString articoloDi(const QString& idFor, const QString& cod, const QString& nome, const QString& prezzo = "10",
                              const QString& sconto = "0", const QString& iva = "22")
    {
        // The price, discount and VAT go in unquoted, so they must be numeric SQL literals with a
        // decimal point, such as "12.5".
        exec(QStringLiteral("INSERT INTO ARTICOLI (COD, NOME, IDFOR, PREZZOACQ, SCOACQ, IVA, MISURA, NGRUPPO, IDGRUPPO, "
                            "VISIBILE) VALUES ('%1', '%2', %3, %4, %5, %6, 'PZ', 'Elettrico', 3, TRUE)")
                 .arg(q(cod), q(nome), idFor, prezzo, sconto, iva));
        return ultimo("ARTICOLI");
    }
    static QString sito(const QString& nome, const QString& data = QStringLiteral("2026/01/01"))
    {
        exec(QStringLiteral("INSERT INTO CANTIERI (NOME, DATAA) VALUES ('%1', #%2#)").arg(q(nome), data));
        return ultimo("CANTIERI");
    }
    // A stored note with lines (site, article, quantity).
    struct Linea
    {
        QString sito, art;
        double qta;
    };
    static QString nota(const QString& idFor, const QString& cod, const QString& data, const std::vector<Linea>& linee,
                        const QString& idFattura = QStringLiteral("0"), double imponibile = 100)
    {
        // The three-string arg fills %1 to %3 together; each later arg takes the lowest number
        // left, so their order must follow %4 to %7. The header amounts come from imponibile, not
        // from the lines: the default 100 gives 22 and 122, which matches 10 pieces at 10 but
        // stays the same for other quantities.
        exec(QStringLiteral("INSERT INTO DDTACQ (NFORNITORE, DATA, COD, IMPONIBILE, IVA, TOTALE, IDFOR, IDFATTURA) "
                            "VALUES ((SELECT NOME FROM FORNITORI WHERE ID=%1), #%2#, '%3', %4, %5, %6, %1, %7)")
                 .arg(idFor, data, cod)
                 .arg(imponibile)
                 .arg(imponibile * 0.22)
                 .arg(imponibile * 1.22)
                 .arg(idFattura));
        const QString id = ultimo("DDTACQ");
        // The price is fixed at 10, so 3 pieces give an IMPORTO of 30. QUANTITAR gets the same
        // value as QUANTITA.
        for (const Linea& l : linee)
            exec(QStringLiteral("INSERT INTO DDTACQEL (NOMECANT, CODARTD, NOMEART, QUANTITA, PREZZO, IMPORTO, IVA, IDDDT, "
                                "IDCANTIERE, IDART, QUANTITAR) VALUES ((SELECT NOME FROM CANTIERI WHERE ID=%1), "
                                "(SELECT COD FROM ARTICOLI WHERE ID=%2), (SELECT NOME FROM ARTICOLI WHERE ID=%2), %3, 10, "
                                "%4, 22, %5, %1, %2, %3)")
                     .arg(l.sito, l.art)
                     .arg(l.qta)
                     .arg(l.qta * 10)
                     .arg(id));
        return id;
    }
    // Every stock row's QCARICO and QGIACE equal the loads the documents give (no initial
    // stock, no unloads in these tests), and every pair with a load has a row.
    static void MagazzinoCoerente()
    {
        std::map<std::pair<QString, QString>, double> atteso;
        CDaoRecordset rs(theApp.m_pDB);
        // Notes for the same site and article add up: 10 and 1 give one expected load of 11.
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT IDCANTIERE, IDART, Sum(QUANTITA) AS Q FROM DDTACQ INNER JOIN "
                                              "DDTACQEL ON DDTACQ.ID = DDTACQEL.IDDDT GROUP BY IDCANTIERE, IDART"));
        for (; !rs.IsEOF(); rs.MoveNext())
            atteso[{VariantToStr(rs.GetFieldValue(0), 0), VariantToStr(rs.GetFieldValue(1), 0)}] =
                StrToDouble(VariantToStr(rs.GetFieldValue(2), 2));
        rs.Close();
        CDaoRecordset m(theApp.m_pDB);
        m.Open(dbOpenDynaset, QStringLiteral("SELECT IDCANT, IDART, QCARICO, QGIACE FROM MAGAZZINIC"));
        for (; !m.IsEOF(); m.MoveNext()) {
            // Both sides build the key with the same conversion, as the pairs are matched as text.
            const std::pair<QString, QString> k{VariantToStr(m.GetFieldValue(0), 0), VariantToStr(m.GetFieldValue(1), 0)};
            // A stock row that no note accounts for must hold zero.
            const double q = atteso.count(k) ? atteso[k] : 0;
            EXPECT_DOUBLE_EQ(StrToDouble(VariantToStr(m.GetFieldValue(2), 2)), q) << qPrintable(k.first + "/" + k.second);
            EXPECT_DOUBLE_EQ(StrToDouble(VariantToStr(m.GetFieldValue(3), 2)), q) << qPrintable(k.first + "/" + k.second);
            // What remains after the loop are the loads without a stock row. A second row for the
            // same pair would then be expected to hold zero.
            atteso.erase(k);
        }
        // A pair whose quantities cancel out to zero may lack a row.
        for (const auto& [k, q] : atteso)
            EXPECT_EQ(q, 0) << "no stock row for " << qPrintable(k.first + "/" + k.second);
    }
    static double carico(const QString& sito, const QString& art)
    {
        return cell(QStringLiteral("SELECT QCARICO FROM MAGAZZINIC WHERE IDCANT=%1 AND IDART=%2").arg(sito, art)).toDouble();
    }
    // Counts from 0, so 1 is the second box.
    static QString testoBox(const ScriptedDesktop& d, int i) { return d.boxes.at(size_t(i)).text; }
};
