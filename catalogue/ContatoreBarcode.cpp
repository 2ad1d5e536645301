/*
 * Draws new barcodes from a counter in the database and checks the ones typed by hand. Estrai
 * reads the counter, adds a pseudo-random step and writes the sum back; the step comes from a
 * replaceable generator held for the whole program.
 */
#include "ContatoreBarcode.h"

#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "platform/shell/Desktop.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <algorithm>

namespace {

// A static inside the function is built on first use, so it is ready whenever ImpostaGeneratore is
// called.
ContatoreBarcode::Generatore& GeneratoreInUso()
{
    static ContatoreBarcode::Generatore gen;
    return gen;
}

unsigned Genera(unsigned nSeme)
{
    if (const auto& gen = GeneratoreInUso()) return gen(nSeme);
    return QRandomGenerator(nSeme).generate();
}

} // namespace

bool BarcodeAccettato(const QString& strBarcode, const QString& strAperto)
{
    constexpr int kMassimo = 48;
    const QString b = strBarcode.trimmed();
    if (b.isEmpty() || b == strAperto.trimmed()) return true;
    const bool bSegniBuoni = std::all_of(b.begin(), b.end(), [](QChar ch) {
        // The ASCII test is needed because isLetterOrNumber also accepts accented and non-Latin
        // letters.
        return ch.unicode() < 128 && (ch.isLetterOrNumber() || QStringLiteral("-./").contains(ch));
    });
    if (bSegniBuoni && b.size() <= kMassimo) return true;
    const QString citato = b.size() > 30 ? b.left(30) + QStringLiteral("…") : b;
    AfxMessageBox(
        QStringLiteral("\"%1\" non è un barcode.\nUn barcode ha al massimo %2 caratteri tra cifre, lettere "
                       "e i segni - . / senza spazi.\nCorreggere il barcode o lasciarlo vuoto.")
            .arg(citato)
            .arg(kMassimo),
        MB_OK | MB_ICONWARNING);
    return false;
}

void ContatoreBarcode::ImpostaGeneratore(Generatore gen)
{
    GeneratoreInUso() = std::move(gen);
}

int ContatoreBarcode::Estrai(QString& strBarcode)
{
    QString strCodice;
    const int n = DbReadFirst(theApp.m_pDB, QStringLiteral("SELECT CODICE FROM _BARCODEGEN"),
                              [&](CDaoRecordset& rs) { strCodice = DbField(rs, QStringLiteral("CODICE"), 2); });
    if (n < 0) return -1;
    if (n == 0) {
        AfxMessageBox(QStringLiteral("Attenzione errore nella creazione del BarCode"));
        return 0;
    }
    // A counter that holds no number is left as it is: writing the unchanged (empty) barcode
    // over it would lose the sequence.
    if (!IsNumber(strCodice)) return 0;
    // The remainder runs from 0 to 6 and 0 becomes 7, so the counter always advances: with counter
    // 1000, a draw of 23 gives step 2 and barcode 1002.
    unsigned nPasso = Genera(unsigned(QDateTime::currentSecsSinceEpoch())) % 7;
    if (nPasso == 0) nPasso = 7;
    // "%.0f" writes the sum without decimals or exponent.
    strBarcode = QString::asprintf("%.0f", StrToDouble(strCodice) + nPasso);
    return DbExecute(theApp.m_pDB, QStringLiteral("UPDATE _BARCODEGEN SET") + QStringLiteral(" CODICE = ") +
                                       PrepareStrToDb(strBarcode, 0));
}
