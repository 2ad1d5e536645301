// The line grid of every document editor typed into as the clerk types: after Enter on an emptied
// cell, and after a click on a filled cell, what is typed goes into the cell that waits, never
// into a search of the grid's rows. Read back from the database after F10.
#include "XReale.h"

#include "FinestraAperta.h"
#include "documents/DocumentoFixture.h"

#include "credit_payments/DlgNotaAccredito.h"
#include "estimates/DlgPreventivo.h"
#include "purchases/DlgDdtAcquisto.h"
#include "purchases/DlgFatturaAcqSer.h"
#include "sales_delivery/DlgDdtVendita.h"
#include "sales_invoices/DlgFatturaVen.h"
#include "sales_invoices/DlgFatturaVenProv.h"

#include <functional>
#include <memory>

using namespace xreale;

namespace {

class GrigliaOgniDocumentoX : public DocumentoTest, public SenzaAiutiFuoriSchermo
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        cl = cliente(QStringLiteral("Rossi"));
        deposito = cantiere(QStringLiteral("Deposito"), cl);
        cantiere(QStringLiteral("Villa Rosa"), cl);
        exec(QStringLiteral("INSERT INTO CATFOR (NOME, FORART, FORSER) VALUES ('c', TRUE, TRUE)"));
        exec(QStringLiteral("INSERT INTO FORNITORI (NOME, PIVA, IDCAT) VALUES ('Edilmat', '0', %1)").arg(ultimo("CATFOR")));
        const QString idFor = ultimo("FORNITORI");
        // Codes and names that begin alike: "pia", "tub" and "cald" find each by either.
        const QStringList codici{QStringLiteral("PIA-30"), QStringLiteral("TUB-20"), QStringLiteral("CALD-24")};
        const QStringList nomi{QStringLiteral("Piastrella 30x30"), QStringLiteral("Tubo rame 20"),
                               QStringLiteral("Caldaia 24 kW")};
        for (int i = 0; i < 3; ++i) {
            art << articolo(codici.at(i), nomi.at(i), 20, 0);
            exec(QStringLiteral("UPDATE ARTICOLI SET IDFOR = %1 WHERE ID = %2").arg(idFor, art.last()));
            exec(QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QCARICO, QSCARICO, QGIACE) VALUES "
                                "(%1, %2, 10, 0, 0, 10)")
                     .arg(deposito, art.last()));
            ser << servizio(codici.at(i), nomi.at(i));
        }
        // Invoice 7 of the three articles, the one a credit note gives back; invoice 8 of one.
        for (const char* cod : {"7", "8"}) {
            exec(QStringLiteral("INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE, IDCANT) VALUES (%1, "
                                "#2026/11/05#, '%2', 60, 13.2, 73.2, 0)")
                     .arg(cl, QLatin1String(cod)));
            fattura << ultimo("FATTUREV");
        }
        for (int i = 0; i < 3; ++i) {
            exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, MISURA, QUANTITA, PREZZO, "
                                "SCONTO, IVA, TOTALE) VALUES (%1, %2, 1, '%3', 'PZ', 2, 10, 0, 22, 24.4)")
                     .arg(fattura.at(0), art.at(i), nomi.at(i)));
            elFatt << ultimo("FATTUREVEL");
        }
        exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, MISURA, QUANTITA, PREZZO, SCONTO, "
                            "IVA, TOTALE) VALUES (%1, %2, 1, 'Altro', 'PZ', 1, 10, 0, 22, 12.2)")
                 .arg(fattura.at(1), art.at(0)));
    }
    void TearDown() override
    {
        finestra.reset();
        Attendi();
        DocumentoTest::TearDown();
    }
    static void ScegliTesto(CDialog& d, int id, const QString& testo)
    {
        const int i = Voce(d, id, testo);
        ASSERT_GE(i, 0) << qPrintable(testo);
        Scegli(d, id, i);
        Attendi();
    }
    QString cl, deposito;
    QStringList art, ser, fattura, elFatt;
    std::unique_ptr<CDialog> finestra;
};

} // namespace

// On every document grid: a line typed by its code (the credit note's by its name) and Enter, the
// next line's cell waiting; a code that finds nothing typed there and refused, the cell open again
// with it; three Backspaces empty it and Enter ends it: Enter opens it again and "tub" goes into
// it. Then a click on the first line's filled code (the credit note's name) and "cald": its list
// opens with the text typed, and Enter chooses the entry anew. Before, after the emptied cell no
// cell opened, and after the click on the filled cell the letters went nowhere: only the rows'
// search had them (the purchase note's "tub" and the credit note's "cald").
TEST_F(GrigliaOgniDocumentoX, CioCheSiDigitaVaNellaCellaCheAttende)
{
    struct Caso
    {
        const char* nome;
        std::function<EditorDocumento*()> apri; // open and active, its head filled
        int col;                                  // where a line is typed and the filled cell clicked
        const char* righe;                        // the lines' table, the document's column, the entry's
        const char* doc;
        const char* voce;
        std::function<QStringList()> attese; // the entries stored, in the grid's order
    };
    const auto documento = [this](std::unique_ptr<EditorDocumento> d) -> EditorDocumento* {
        EditorDocumento* p = ApriFinestra(finestra, std::move(d));
        if (p) ScegliCliente(*p, QStringLiteral("Rossi"));
        Attendi();
        return p;
    };
    const auto articoli = [this] { return QStringList{art.at(2), art.at(1)}; };
    const Caso casi[] = {
        {"preventivo", [&] { return documento(std::make_unique<DlgPreventivo>()); }, COL_CODICE, "PREVENTIVIEL",
         "IDPREV", "IDART", articoli},
        {"fattura", [&] { return documento(std::make_unique<DlgFatturaVen>()); }, COL_CODICE, "FATTUREVEL", "IDFATTV",
         "IDARTSER", articoli},
        {"fattura provvigioni", [&] { return documento(std::make_unique<DlgFatturaVenProv>()); }, COL_CODICE,
         "FATTUREVPEL", "IDFATTV", "IDARTSER", articoli},
        {"nota di vendita",
         [&]() -> EditorDocumento* {
             auto* d = ApriFinestra(finestra, std::make_unique<DlgDdtVendita>());
             if (!d) return nullptr;
             ScegliTesto(*d, DlgDdtVendita::IDC_DA_CANTIERE, QStringLiteral("Deposito"));
             ScegliTesto(*d, DlgDdtVendita::IDC_CAUSALE_TIPO, QStringLiteral("Vendita"));
             ScegliTesto(*d, IDC_DOC_CANTIERE, QStringLiteral("Villa Rosa"));
             return d;
         },
         COL_CODICE, "DDTVENEL", "IDDDTV", "IDART", articoli},
        {"nota di acquisto",
         [&]() -> EditorDocumento* {
             auto* d = ApriFinestra(finestra, std::make_unique<DlgDdtAcquisto>());
             if (!d) return nullptr;
             ScegliTesto(*d, DlgDdtAcquisto::IDC_FORNITORE, QStringLiteral("Edilmat"));
             ClicCella(d->Griglia(), 0, DlgDdtAcquisto::C_CANTIERE);
             DigitaAlRitmo(QStringLiteral("Villa Rosa\n"));
             return d;
         },
         DlgDdtAcquisto::C_CODICE, "DDTACQEL", "IDDDT", "IDART", articoli},
        {"fattura di acquisto servizi",
         [&]() -> EditorDocumento* {
             auto* d = ApriFinestra(finestra, std::make_unique<DlgFatturaAcqSer>());
             if (!d) return nullptr;
             ScegliTesto(*d, IDC_DOC_FORNITORE, QStringLiteral("Edilmat"));
             ScegliTesto(*d, IDC_DOC_CANTIERE, QStringLiteral("Villa Rosa"));
             return d;
         },
         COL_CODICE, "FATTACQSEL", "IDFATTAS", "IDSER", [this] { return QStringList{ser.at(2), ser.at(1)}; }},
        {"nota di accredito",
         [&]() -> EditorDocumento* {
             // From invoice 8, moved to invoice 7 as the office does.
             auto n = std::make_unique<DlgNotaAccredito>();
             n->m_strTitolo = QStringLiteral("Reso da FatturaVendita -> 8");
             n->m_strIDFatturaReso = n->m_strIDFattura = fattura.at(1);
             n->m_strFattura = QStringLiteral("8");
             n->m_strCliente = QStringLiteral("Rossi");
             n->m_strIDCliente = cl;
             auto* d = ApriFinestra(finestra, std::move(n));
             if (!d) return nullptr;
             desk->answerBox(QStringLiteral("vengono tolte"), IDYES);
             Clic(d->GetDlgItem(DlgNotaAccredito::IDC_FATTURA));
             DigitaAlRitmo(QStringLiteral("7"));
             Tasto(Qt::Key_Tab);
             EXPECT_EQ(d->m_strIDFattura, fattura.at(0));
             return d;
         },
         DlgNotaAccredito::ColNome, "NOTEACCREL", "IDNOTAACC", "IDELFATT",
         [this] { return QStringList{elFatt.at(2), elFatt.at(1)}; }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        desk->boxes.clear();
        EditorDocumento* d = c.apri();
        ASSERT_NE(d, nullptr);
        desk->boxes.clear();
        QS_ListCtrl* l = d->Griglia();
        ClicCella(l, 0, c.col);
        DigitaAlRitmo(QStringLiteral("pia\nmox\n"));
        ASSERT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_TRUE(desk->boxes[0].text.contains(QStringLiteral("\"mox\" non trovato"))) << qPrintable(desk->boxes[0].text);
        for (int i = 0; i < 3; ++i)
            Tasto(Qt::Key_Backspace);
        DigitaAlRitmo(QStringLiteral("\n\ntub\n"));
        EXPECT_EQ(l->GetItemText(1, c.col).left(3).toLower(), QStringLiteral("tub"));
        // The filled cell clicked, and typed over.
        ClicCella(l, 0, c.col);
        DigitaAlRitmo(QStringLiteral("cald\n"));
        EXPECT_EQ(l->GetItemText(0, c.col).left(4).toLower(), QStringLiteral("cald"));
        EXPECT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(" | "));
        Tasto(Qt::Key_F10);
        ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(%1) FROM (SELECT %1 FROM %2 WHERE %3 = %4 ORDER BY ID)")
                           .arg(QLatin1String(c.voce), QLatin1String(c.righe), QLatin1String(c.doc), d->m_strIDCarica)),
                  c.attese().join(QLatin1Char(',')));
        finestra.reset();
        Attendi();
    }
}
