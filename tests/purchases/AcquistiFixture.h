// The purchase tests' fixture: the document editors' fixture with suppliers, service purchase
// invoices and purchase delivery notes written directly, and a refusing trigger for the saves.
#pragma once

#include "documents/DocumentoFixture.h"

#include "purchases/DlgDdtAcquisto.h"
#include "purchases/DlgFatturaAcqSer.h"
#include "purchases/DlgFatturaAcquisto.h"

#include <sqlite3.h>

class AcquistiTest : public DocumentoTest
{
protected:
    static QString fornitore(const QString& nome)
    {
        exec(QStringLiteral("INSERT INTO FORNITORI (NOME, PIVA, IDCAT) VALUES ('%1', '0', 1)").arg(q(nome)));
        return ultimo("FORNITORI");
    }
    // A service purchase-invoice header of that number and date ("yyyy m d").
    static QString fatturaServizi(const QString& cod, const QString& data, const QString& idFor = QStringLiteral("0"),
                                  double imponibile = 0, const QString& dataPg = QString())
    {
        exec(QStringLiteral("INSERT INTO FATTACQS (IDFOR, IDCANT, DATA, COD, IMPONIBILE, DATAPG) VALUES (%1, 0, '%2', "
                            "'%3', %4, %5)")
                 .arg(idFor, data, q(cod))
                 .arg(imponibile)
                 .arg(dataPg.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + dataPg + QLatin1Char('\'')));
        return ultimo("FATTACQS");
    }
    // A purchase delivery note of the supplier, free unless `idFattura`.
    static QString ddt(const QString& idFor, const QString& cod, double imponibile, double iva,
                       const QString& idFattura = QStringLiteral("0"), double scontou = 0)
    {
        exec(QStringLiteral("INSERT INTO DDTACQ (IDFOR, COD, DATA, IMPONIBILE, IVA, TOTALE, SCONTOU, IDFATTURA) VALUES "
                            "(%1, '%2', '2026 3 2', %3, %4, %5, %6, %7)")
                 .arg(idFor, q(cod))
                 .arg(imponibile)
                 .arg(iva)
                 .arg(imponibile + iva)
                 .arg(scontou)
                 .arg(idFattura));
        return ultimo("DDTACQ");
    }
    static QString anno() { return QString::number(testenv::oggi().year()); }
    static int Conta(const QString& sql) { return text(sql).toInt(); }
    // A trigger that refuses `evento` on `tabella`.
    static void Rifiuta(const QString& evento, const QString& tabella)
    {
        const QString sql = QStringLiteral("CREATE TRIGGER rifiuta_%1 BEFORE %1 ON %2 BEGIN SELECT "
                                           "RAISE(ABORT, 'istruzione rifiutata'); END")
                                .arg(evento, tabella);
        ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    static void Accetta(const QString& evento)
    {
        sqlite3_exec(theApp.m_pDB->handle(), QStringLiteral("DROP TRIGGER rifiuta_%1").arg(evento).toUtf8().constData(),
                     nullptr, nullptr, nullptr);
    }
    // Picks the item of that text in a combo as the user would.
    static void ScegliVoce(CDialog& d, int id, const QString& testo)
    {
        const int i = Voce(d, id, testo);
        ASSERT_GE(i, 0) << qPrintable(testo);
        Scegli(d, id, i);
    }
};
