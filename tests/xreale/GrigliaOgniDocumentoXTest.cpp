// The line grid of every document editor typed into as the clerk types: after Enter on an emptied
// cell, and after a click on a filled cell, what is typed goes into the cell that waits, never
// into a search of the grid's rows. Read back from the database after F10.
#include "XReale.h"

#include "FinestraAperta.h"
#include "documents/DocumentoFixture.h"

#include "credit_payments/DlgNotaAccredito.h"
#include "estimates/DlgPreventivo.h"
#include "purchases/DlgDdtAcquisto.h"
#include "purchases/DlgFatturaAcquisto.h"
#include "purchases/DlgFatturaAcqSer.h"
#include "sales_delivery/DlgDdtVendita.h"
#include "sales_invoices/DlgFatturaVen.h"
#include "sales_invoices/DlgFatturaVenProv.h"

#include <QApplication>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <vector>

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
    // A document grid open and active, its head filled: where a line is typed (the credit
    // note's by its name), the lines' table, the document's column and the entry's, and the
    // entries stored after "pia\nmox\n" and "tub\n" with the first line chosen again by "cald".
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
    // The document open and active, its client Rossi.
    template <class D> D* DiRossi(std::unique_ptr<D> d)
    {
        D* p = ApriFinestra(finestra, std::move(d));
        if (p) ScegliCliente(*p, QStringLiteral("Rossi"));
        Attendi();
        return p;
    }
    std::vector<Caso> Casi()
    {
        const auto documento = [this](std::unique_ptr<EditorDocumento> d) { return DiRossi(std::move(d)); };
        const auto articoli = [this] { return QStringList{art.at(2), art.at(1)}; };
        return {
            {"preventivo", [=, this] { return documento(std::make_unique<DlgPreventivo>()); }, COL_CODICE, "PREVENTIVIEL",
             "IDPREV", "IDART", articoli},
            {"fattura", [=, this] { return documento(std::make_unique<DlgFatturaVen>()); }, COL_CODICE, "FATTUREVEL", "IDFATTV",
             "IDARTSER", articoli},
            {"fattura provvigioni", [=, this] { return documento(std::make_unique<DlgFatturaVenProv>()); }, COL_CODICE,
             "FATTUREVPEL", "IDFATTV", "IDARTSER", articoli},
            {"nota di vendita",
             [=, this]() -> EditorDocumento* {
                 auto* d = ApriFinestra(finestra, std::make_unique<DlgDdtVendita>());
                 if (!d) return nullptr;
                 ScegliTesto(*d, DlgDdtVendita::IDC_DA_CANTIERE, QStringLiteral("Deposito"));
                 ScegliTesto(*d, DlgDdtVendita::IDC_CAUSALE_TIPO, QStringLiteral("Vendita"));
                 ScegliTesto(*d, IDC_DOC_CANTIERE, QStringLiteral("Villa Rosa"));
                 return d;
             },
             COL_CODICE, "DDTVENEL", "IDDDTV", "IDART", articoli},
            {"nota di acquisto",
             [=, this]() -> EditorDocumento* {
                 auto* d = ApriFinestra(finestra, std::make_unique<DlgDdtAcquisto>());
                 if (!d) return nullptr;
                 ScegliTesto(*d, DlgDdtAcquisto::IDC_FORNITORE, QStringLiteral("Edilmat"));
                 ClicCella(d->Griglia(), 0, DlgDdtAcquisto::C_CANTIERE);
                 DigitaAlRitmo(QStringLiteral("Villa Rosa\n"));
                 return d;
             },
             DlgDdtAcquisto::C_CODICE, "DDTACQEL", "IDDDT", "IDART", articoli},
            {"fattura di acquisto servizi",
             [=, this]() -> EditorDocumento* {
                 auto* d = ApriFinestra(finestra, std::make_unique<DlgFatturaAcqSer>());
                 if (!d) return nullptr;
                 ScegliTesto(*d, IDC_DOC_FORNITORE, QStringLiteral("Edilmat"));
                 ScegliTesto(*d, IDC_DOC_CANTIERE, QStringLiteral("Villa Rosa"));
                 return d;
             },
             COL_CODICE, "FATTACQSEL", "IDFATTAS", "IDSER", [this] { return QStringList{ser.at(2), ser.at(1)}; }},
            {"nota di accredito",
             [=, this]() -> EditorDocumento* {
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
    for (const Caso& c : Casi()) {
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

namespace {

// Keys sent as a scanner or a fast clerk sends them: in one burst (0 ms), or one every 2 or 5 ms.
void DigitaA(int ms, const QString& testo)
{
    if (ms == 0)
        DigitaInUnFiato(testo);
    else
        DigitaAlRitmo(testo, ms);
}

} // namespace

// Codes and Enter at 0, 2 and 5 ms a key into every document grid, a code that finds nothing in
// the burst: every code becomes a line, in order, the unknown one a refusal that names it and the
// code after it typed over it; no key lands in another box (the number stays the one proposed).
// Before, the keys that came while a line was being filled went to the closed list of the cell
// before, or to the note's "Numero", and whole lines were lost without a word.
TEST_F(GrigliaOgniDocumentoX, CodiciARafficaDiventanoRigheInOrdine)
{
    for (const Caso& c : Casi()) {
        SCOPED_TRACE(c.nome);
        const bool bNomi = c.col == DlgNotaAccredito::ColNome;
        EditorDocumento* d = c.apri();
        ASSERT_NE(d, nullptr);
        desk->boxes.clear();
        const QString numero = d->GetDlgItemAs<QLineEdit>(IDC_DOC_NUMERO)->text();
        ClicCella(d->Griglia(), 0, c.col);
        QStringList attese;
        if (bNomi) {
            // The credit note takes each line of the invoice once, by its name.
            DigitaA(0, QStringLiteral("Tubo rame 20\nMox\nPiastrella 30x30\n"));
            DigitaA(2, QStringLiteral("Caldaia 24 kW\n"));
            attese = QStringList{elFatt.at(1), elFatt.at(0), elFatt.at(2)};
        } else {
            DigitaA(0, QStringLiteral("TUB-20\nPIA-30\nMOX-1\nCALD-24\n"));
            DigitaA(2, QStringLiteral("PIA-30\nTUB-20\n"));
            DigitaA(5, QStringLiteral("CALD-24\nPIA-30\n"));
            const QStringList& voci = QLatin1String(c.voce) == QLatin1String("IDSER") ? ser : art;
            for (int i : {1, 0, 2, 0, 1, 2, 0})
                attese << voci.at(i);
        }
        ASSERT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_TRUE(desk->boxes[0].text.contains(bNomi ? QStringLiteral("\"Mox\"") : QStringLiteral("\"MOX-1\"")))
            << qPrintable(desk->boxes[0].text);
        EXPECT_EQ(d->GetDlgItemAs<QLineEdit>(IDC_DOC_NUMERO)->text(), numero);
        Tasto(Qt::Key_F10);
        ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(%1) FROM (SELECT %1 FROM %2 WHERE %3 = %4 ORDER BY ID)")
                           .arg(QLatin1String(c.voce), QLatin1String(c.righe), QLatin1String(c.doc), d->m_strIDCarica)),
                  attese.join(QLatin1Char(',')));
        finestra.reset();
        Attendi();
    }

    // A purchase invoice's notes grid: the supplier's notes by their numbers.
    const QString forn = text(QStringLiteral("SELECT ID FROM FORNITORI WHERE NOME = 'Edilmat'"));
    QStringList note;
    for (const char* cod : {"B-1", "B-2", "B-3", "B-4", "B-5"}) {
        exec(QStringLiteral("INSERT INTO DDTACQ (NFORNITORE, DATA, COD, IMPONIBILE, IVA, TOTALE, IDFOR, IDFATTURA) "
                            "VALUES ('Edilmat', #2026/11/02#, '%1', 10, 2.2, 12.2, %2, 0)")
                 .arg(QLatin1String(cod), forn));
        note << ultimo("DDTACQ");
    }
    auto* f = ApriFinestra(finestra, std::make_unique<DlgFatturaAcquisto>());
    ASSERT_NE(f, nullptr);
    ScegliTesto(*f, DlgFatturaAcquisto::IDC_FORNITORE, QStringLiteral("Edilmat"));
    desk->boxes.clear();
    QS_ListCtrl* l = f->Griglia();
    ClicCella(l, 0, DlgFatturaAcquisto::COL_COD);
    DigitaA(0, QStringLiteral("B-1\nB-2\nB-9\nB-3\n"));
    DigitaA(2, QStringLiteral("B-4\n"));
    DigitaA(5, QStringLiteral("B-5\n"));
    ASSERT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_TRUE(desk->boxes[0].text.contains(QStringLiteral("\"B-9\""))) << qPrintable(desk->boxes[0].text);
    QStringList righe;
    for (int r = 0; r < l->GetItemCount(); ++r)
        if (!l->GetItemText(r, DlgFatturaAcquisto::COL_IDDDT).isEmpty()) righe << l->GetItemText(r, DlgFatturaAcquisto::COL_COD);
    EXPECT_EQ(righe.join(QLatin1Char(',')), QStringLiteral("B-1,B-2,B-3,B-4,B-5"));
    Tasto(Qt::Key_F10);
    ASSERT_TRUE(f->IsEnded()) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM DDTACQ WHERE IDFATTURA = %1").arg(f->m_strID)), QStringLiteral("5"));
}

// More lines than the grid shows: codes in bursts at 0 and 5 ms past the last row in sight, each
// new line's cell opening below it as the grid scrolls, in a new sales invoice and in one of 16
// lines by "Modifica" reached by its last line's cell and End. Every code becomes a line, in
// order; no key is left waiting in a cell or lands in another box.
TEST_F(GrigliaOgniDocumentoX, CodiciARafficaOltreLeRigheInVista)
{
    const QStringList codici{QStringLiteral("PIA-30"), QStringLiteral("TUB-20"), QStringLiteral("CALD-24")};
    // Sixteen lines stored: PIA-30, TUB-20, CALD-24, PIA-30, ...
    exec(QStringLiteral("INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE, IDCANT) VALUES (%1, "
                        "#2026/11/06#, '9', 160, 35.2, 195.2, 0)")
             .arg(cl));
    const QString nove = ultimo("FATTUREV");
    QStringList attese;
    for (int i = 0; i < 16; ++i) {
        exec(QStringLiteral(
                 "INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, MISURA, QUANTITA, PREZZO, SCONTO, "
                 "IVA, TOTALE, ORDINAM) VALUES (%1, %2, 1, 'Voce %3', 'PZ', 1, 10, 0, 22, 12.2, %3)")
                 .arg(nove, art.at(i % 3), QString::number(i + 1)));
        attese << art.at(i % 3);
    }
    for (const bool bModifica : {false, true}) {
        SCOPED_TRACE(bModifica ? "Modifica" : "Nuovo");
        auto f = std::make_unique<DlgFatturaVen>();
        if (bModifica) {
            f->m_strID = f->m_strIDCarica = nove;
            f->m_strTitolo = QStringLiteral("Modifica");
        }
        DlgFatturaVen* d = bModifica ? ApriFinestra(finestra, std::move(f)) : DiRossi(std::move(f));
        ASSERT_NE(d, nullptr);
        desk->boxes.clear();
        const QString numero = d->GetDlgItemAs<QLineEdit>(IDC_DOC_NUMERO)->text();
        QS_ListCtrl* l = d->Griglia();
        QStringList righe = bModifica ? attese : QStringList();
        if (bModifica) {
            // The last line's code in sight, its cell opened, End past its text: Enter chooses it
            // again and the new line's cell below it waits.
            ASSERT_EQ(l->GetItemCount(), 17);
            const QRect ultima = l->visualRect(l->model()->index(15, COL_CODICE));
            ASSERT_TRUE(l->viewport()->rect().contains(ultima.center())) << "the grid shows its last rows";
            ClicCella(l, 15, COL_CODICE);
            Tasto(Qt::Key_End);
            Tasto(Qt::Key_Return);
        } else {
            ClicCella(l, 0, COL_CODICE);
        }
        QString raffica;
        for (int i = 0; i < 14; ++i) {
            raffica += codici.at((i + 1) % 3) + QLatin1Char('\n');
            righe << art.at((i + 1) % 3);
        }
        DigitaA(0, raffica);
        DigitaA(5, QStringLiteral("CALD-24\nTUB-20\n"));
        righe << art.at(2) << art.at(1);
        EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_EQ(d->GetDlgItemAs<QLineEdit>(IDC_DOC_NUMERO)->text(), numero);
        Tasto(Qt::Key_F10);
        ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_EQ(
            text(QStringLiteral("SELECT GROUP_CONCAT(IDARTSER) FROM (SELECT IDARTSER FROM FATTUREVEL WHERE "
                                "IDFATTV = %1 ORDER BY ID)")
                     .arg(d->m_strIDCarica)),
            righe.join(QLatin1Char(',')));
        finestra.reset();
        Attendi();
    }
}

// A scanner reads article after article: a barcode and Enter in the "Barcode" cell fill the line
// and the next row's "Barcode" cell waits, so the next barcode goes there. Before, the next row's
// "Codice" waited and refused the barcode.
TEST_F(GrigliaOgniDocumentoX, BarcodeDopoBarcode)
{
    const QStringList barcode{QStringLiteral("8001230000011"), QStringLiteral("8001230000028"),
                              QStringLiteral("8001230000035")};
    for (int i = 0; i < 3; ++i)
        exec(QStringLiteral("UPDATE ARTICOLI SET BARCODE = '%1' WHERE ID = %2").arg(barcode.at(i), art.at(i)));
    auto* d = DiRossi(std::make_unique<DlgFatturaVen>());
    ASSERT_NE(d, nullptr);
    desk->boxes.clear();
    ClicCella(d->Griglia(), 0, COL_BARCODE);
    DigitaA(0, barcode.at(2) + QLatin1Char('\n') + barcode.at(0) + QLatin1Char('\n'));
    DigitaA(5, barcode.at(1) + QLatin1Char('\n'));
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(" | "));
    Tasto(Qt::Key_F10);
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(IDARTSER) FROM (SELECT IDARTSER FROM FATTUREVEL WHERE IDFATTV = %1 "
                                  "ORDER BY ID)")
                       .arg(d->m_strIDCarica)),
              QStringList({art.at(2), art.at(0), art.at(1)}).join(QLatin1Char(',')));
}

// The purchase note reached by Tab from "Fornitore": the site typed goes into the first line's
// site cell, and after Tab the code into its code cell, as after a click. Before, the letters went
// nowhere and the first line needed a click.
TEST_F(GrigliaOgniDocumentoX, GrigliaRaggiuntaColTabPrendeCioCheSiDigita)
{
    auto* d = ApriFinestra(finestra, std::make_unique<DlgDdtAcquisto>());
    ASSERT_NE(d, nullptr);
    Clic(d->GetDlgItem(DlgDdtAcquisto::IDC_FORNITORE));
    DigitaAlRitmo(QStringLiteral("Edilmat"));
    Tasto(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d->Griglia());
    DigitaAlRitmo(QStringLiteral("Villa Rosa\t"));
    EXPECT_EQ(T(*d, 0, DlgDdtAcquisto::C_CANTIERE), QStringLiteral("Villa Rosa"));
    DigitaAlRitmo(QStringLiteral("TUB-20\n"));
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(" | "));
    Tasto(Qt::Key_F10);
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(text(QStringLiteral("SELECT NOMECANT FROM DDTACQEL WHERE IDDDT = %1").arg(d->m_strIDCarica)),
              QStringLiteral("Villa Rosa"));
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(IDART) FROM DDTACQEL WHERE IDDDT = %1").arg(d->m_strIDCarica)), art.at(1));
}

// Esc on the code cell the grid has just opened after a line (code, Tab, quantity, Enter) closes
// only that cell: no close question, the invoice stays open and the clerk types on. Before, the
// close question came at once, and the keys typed on answered it.
TEST_F(GrigliaOgniDocumentoX, EscSullaCellaAppenaApertaNonChiudeLaFinestra)
{
    auto* d = DiRossi(std::make_unique<DlgFatturaVen>());
    ASSERT_NE(d, nullptr);
    desk->boxes.clear();
    ClicCella(d->Griglia(), 0, COL_CODICE);
    DigitaAlRitmo(QStringLiteral("pia\t2\n"));
    desk->modals.clear();
    Tasto(Qt::Key_Escape);
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(" | "));
    // No question at all (the close question is a window of its own).
    EXPECT_TRUE(desk->modals.empty()) << desk->modals.front().className.toStdString();
    ASSERT_FALSE(d->IsEnded());
    // The clerk types on: the next line goes in as after Enter.
    DigitaAlRitmo(QStringLiteral("tub\n"));
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(" | "));
    Tasto(Qt::Key_F10);
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(IDARTSER) FROM (SELECT IDARTSER FROM FATTUREVEL WHERE IDFATTV = %1 "
                                  "ORDER BY ID)")
                       .arg(d->m_strIDCarica)),
              QStringLiteral("%1,%2").arg(art.at(0), art.at(1)));
    EXPECT_EQ(cell(QStringLiteral("SELECT QUANTITA FROM FATTUREVEL WHERE IDFATTV = %1 AND IDARTSER = %2")
                       .arg(d->m_strIDCarica, art.at(0)))
                  .toDouble(),
              2.0);
}
