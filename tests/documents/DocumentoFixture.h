// The document editors' fixture: the program fixture with clients, sites, articles and services,
// the three editors by name, and the helpers that open an editor, commit a grid cell and read
// the choices of a cell as the in-place list asks for them.
#pragma once

#include "clients/ClientiFixture.h"

#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_ListCtrlInPlaceCombo.h"
#include "QS_Func/QS_ListCtrlInPlaceEdit.h"
#include "estimates/DlgPreventivo.h"
#include "sales_invoices/DlgFatturaVen.h"
#include "sales_invoices/DlgFatturaVenProv.h"
#include "support/TastieraItaliana.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <memory>

// One invoice editor by its kind: "V" sales invoice, "C" commission invoice (the invoices' tests,
// which do not link the estimates above them, use it).
inline std::unique_ptr<EditorDocumento> NuovaFattura(char kind)
{
    if (kind == 'V') return std::make_unique<DlgFatturaVen>();
    return std::make_unique<DlgFatturaVenProv>();
}

// One editor by its kind: "P" estimate, "V" sales invoice, "C" commission invoice.
inline std::unique_ptr<EditorDocumento> NuovoEditor(char kind)
{
    if (kind == 'P') return std::make_unique<DlgPreventivo>();
    return NuovaFattura(kind);
}

// The three kinds of the shared editor with their header and line tables, for tests run on each.
struct TipoDocumento
{
    char kind;
    const char* testata;
    const char* righe;
    const char* idDoc;
};

inline constexpr TipoDocumento kTipiDocumento[] = {{'P', "PREVENTIVI", "PREVENTIVIEL", "IDPREV"},
                                                   {'V', "FATTUREV", "FATTUREVEL", "IDFATTV"},
                                                   {'C', "FATTUREVP", "FATTUREVPEL", "IDFATTV"}};

class DocumentoTest : public ClientiTest
{
protected:
    static QString q(const QString& s) { return QString(s).replace(QLatin1Char('\''), QStringLiteral("''")); }
    static QString ultimo(const char* tabella)
    {
        return text(QStringLiteral("SELECT TOP 1 ID FROM %1 ORDER BY ID DESC").arg(QLatin1String(tabella)));
    }
    static QString cantiere(const QString& nome, const QString& idCl)
    {
        exec(QStringLiteral("INSERT INTO CANTIERI (NOME, IDCL) VALUES ('%1', %2)").arg(q(nome), idCl));
        return ultimo("CANTIERI");
    }
    // The client "Rossi Mario" with the sites "Deposito", "Villa Bellucci", "Villa Rosa" and
    // "Villa Rosa Nuova" (names that share their first words), and the article "Cavo".
    struct CantieriDiRossi
    {
        QString deposito, bellucci, nuova, art;
    };
    static CantieriDiRossi CantieriDiRossiMario()
    {
        const QString cl = cliente(QStringLiteral("Rossi Mario"));
        CantieriDiRossi c;
        c.deposito = cantiere(QStringLiteral("Deposito"), cl);
        c.bellucci = cantiere(QStringLiteral("Villa Bellucci"), cl);
        cantiere(QStringLiteral("Villa Rosa"), cl);
        c.nuova = cantiere(QStringLiteral("Villa Rosa Nuova"), cl);
        c.art = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
        return c;
    }
    // A sales note of one "Cavo" from the "Deposito" to "Villa Bellucci"; its identity.
    static QString NotaVersoVillaBellucci(const CantieriDiRossi& c)
    {
        exec(QStringLiteral("INSERT INTO DDTVEN (DATA, COD, IDCANTDA, IDCANTA, IDTIPO, IMPONIBILE, IVA, TOTALE, CAUSALE, "
                            "DESTINM) VALUES ('2026-12-10', '0001', %1, %2, 1, 20, 4.4, 24.4, 'VENDITA', 'Villa Bellucci')")
                 .arg(c.deposito, c.bellucci));
        const QString id = ultimo("DDTVEN");
        exec(QStringLiteral("INSERT INTO DDTVENEL (IDART, IDDDTV, QUANTITA, PREZZO, IMPORTO, IVA, TOTALE, IDCANTDA, IDCANTA) "
                            "VALUES (%1, %2, 1, 20, 20, 22, 24.4, %3, %4)")
                 .arg(c.art, id, c.deposito, c.bellucci));
        return id;
    }
    // Invoice 0001 of one "Cavo" (article `art`) at 20,00 + 22 % to the client `idCl`, dated `data`
    // and due `scadenza` ("#yyyy/mm/dd#"), with no site; its identity.
    static QString FatturaDiUnCavo(const QString& idCl, const QString& art, const char* data, const char* scadenza)
    {
        exec(QStringLiteral("INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE, IDCANT, DATASC) VALUES "
                            "(%1, %2, '0001', 20, 4.4, 24.4, 0, %3)")
                 .arg(idCl, QLatin1String(data), QLatin1String(scadenza)));
        const QString fattura = ultimo("FATTUREV");
        exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, TIPO, IDARTSER, QUANTITA, PREZZO, IMPORTO, IVA, TOTALE, "
                            "NOME, MISURA) VALUES (%1, 1, %2, 1, 20, 20, 22, 24.4, 'Cavo', 'PZ')")
                 .arg(fattura, art));
        return fattura;
    }
    // Rossi Mario's payment of 10,00 by "bonifico" of the invoice `fattura` on `data`
    // ("#yyyy/mm/dd#"); its identity.
    static QString IncassoDiDieci(const QString& fattura, const char* data)
    {
        exec(QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, NOMEAC, DATA, IMPORTO, RIF, TIPO) VALUES (%1, 'Rossi Mario', "
                            "%2, 10, 'bonifico', 2)")
                 .arg(fattura, QLatin1String(data)));
        return ultimo("PAGAMENTI");
    }
    // An article: sale price PREZZO3, minimum PREZZO1, purchase 10 less 10 %, VAT 22.
    static QString articolo(const QString& cod, const QString& nome, double prezzo3 = 20, double prezzo1 = 12,
                            const QString& fornitore = QString(), const QString& categoria = QString(),
                            const QString& barcode = QStringLiteral("800"))
    {
        exec(QStringLiteral("INSERT INTO ARTICOLI (COD, NOME, FORNITORE, CATEGORIA, PREZZOACQ, SCOACQ, PREZZO1, PREZZO3, "
                            "IVA, BARCODE, MISURA, NOTE, VISIBILE) VALUES ('%1', '%2', '%3', '%4', 10, 10, %5, %6, 22, "
                            "'%7', 'PZ', 'nota art', TRUE)")
                 .arg(q(cod), q(nome), q(fornitore), q(categoria))
                 .arg(prezzo1)
                 .arg(prezzo3)
                 .arg(barcode));
        return ultimo("ARTICOLI");
    }
    static QString servizio(const QString& cod, const QString& nome, double prezzo = 100, double sconto = 10)
    {
        exec(QStringLiteral("INSERT INTO SERVIZI (COD, NOME, PREZZO, SCONTO, IVA, BARCODE, MISURA, NOTE, VISIBILE) "
                            "VALUES ('%1', '%2', %3, %4, 10, '900', 'ORE', 'nota ser', TRUE)")
                 .arg(q(cod), q(nome))
                 .arg(prezzo)
                 .arg(sconto));
        return ultimo("SERVIZI");
    }

    // Opens the editor as DoModal would (on screen, so the grid's cell editors show), and lets its
    // fill timer run.
    static void Apri(EditorDocumento& d)
    {
        d.InitDialog();
        d.show();
        d.FireTimer(6);
    }
    // The user edits cell (r, c) of the grid and ends the edit with `testo`.
    static void Cella(EditorDocumento& d, int r, int c, const QString& testo)
    {
        QS_ListCtrl* l = d.Griglia();
        l->m_nCurItem = r;
        l->EditCell(r, c);
        QWidget* w = l->GetInPlaceEditor();
        if (auto* e = qobject_cast<QS_ListInPlaceEdit*>(w)) {
            e->setText(testo);
            e->EndEdit();
        } else if (auto* cb = qobject_cast<QS_ListInPlaceCombo*>(w)) {
            int i = cb->findText(testo);
            if (i < 0) {
                cb->addItem(testo);
                i = cb->count() - 1;
            }
            cb->setCurrentIndex(i);
            cb->EndEdit();
        } else {
            l->EndLabelEditFrom(nullptr, r, c, testo);
        }
    }
    // The user clicks cell (r, c) open, types `testo` over what it holds (nothing typed: the
    // cell is cleared; in a drop-down list the first choice that starts with it is picked) and
    // ends the edit with the key.
    static void Digita(QS_ListCtrl* l, int r, int c, const QString& testo, Qt::Key tasto = Qt::Key_Return)
    {
        // The window active, as on the desktop: the keys reach the cell editor that has the focus.
        if (!l->window()->isActiveWindow()) {
            l->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(l->window()));
        }
        // A list dropped down at the window's opening would take the keys.
        if (QWidget* p = QApplication::activePopupWidget()) p->close();
        QApplication::processEvents();
        l->m_nCurItem = r;
        ASSERT_TRUE(l->EditCell(r, c)) << r << " " << c;
        QWidget* w = l->GetInPlaceEditor();
        ASSERT_NE(w, nullptr);
        if (auto* e = qobject_cast<QS_ListInPlaceEdit*>(w)) {
            ASSERT_EQ(e->selectedText(), e->text()); // the cell's text, all selected
            if (testo.isEmpty())
                QTest::keyClick(e, Qt::Key_Backspace);
            else
                QTest::keyClicks(e, testo);
            QTest::keyClick(e, tasto);
        } else if (auto* cb = qobject_cast<QS_ListInPlaceCombo*>(w)) {
            // The first choice that starts with the text, as the list's search picks it.
            if (cb->SelectString(testo) < 0) {
                cb->addItem(testo);
                cb->setCurrentIndex(cb->count() - 1);
            }
            cb->EndEdit();
        }
        QApplication::processEvents();
    }
    static void Digita(EditorDocumento& d, int r, int c, const QString& testo, Qt::Key tasto = Qt::Key_Return)
    {
        Digita(d.Griglia(), r, c, testo, tasto);
    }
    static QString T(const EditorDocumento& d, int r, int c) { return d.Griglia()->GetItemText(r, c); }
    // Numbers typed one after another into the cells of row r: after each, the cell and the row's
    // amount (column colImporto) as given, and a message containing `box` (none when it is empty).
    // How the cell is opened and typed into: a click, a double click (the whole figure selected),
    // a double click and the keypad (its decimal key types the comma).
    enum class Apertura
    {
        Clic,
        DoppioClic,
        Tastierino
    };
    struct CasoDigitato
    {
        int col;
        const char* digitato;
        const char* cella;
        const char* importo;
        const char* box;
        Apertura apertura = Apertura::Clic;
    };
    void VerificaDigitati(EditorDocumento& d, int r, int colImporto, std::initializer_list<CasoDigitato> casi)
    {
        for (const CasoDigitato& c : casi) {
            const size_t prima = desk->boxes.size();
            if (c.apertura == Apertura::Clic)
                Digita(d, r, c.col, QString::fromUtf8(c.digitato));
            else
                EXPECT_TRUE(DigitaDopoDoppioClic(d.Griglia(), r, c.col, QString::fromUtf8(c.digitato),
                                                 c.apertura == Apertura::Tastierino))
                    << c.digitato;
            EXPECT_EQ(T(d, r, c.col), QString::fromUtf8(c.cella)) << c.digitato;
            EXPECT_EQ(T(d, r, colImporto), QString::fromUtf8(c.importo)) << c.digitato;
            if (*c.box) {
                ASSERT_EQ(desk->boxes.size(), prima + 1) << c.digitato;
                EXPECT_TRUE(desk->boxes.back().text.contains(QString::fromUtf8(c.box)))
                    << qPrintable(desk->boxes.back().text);
            } else {
                EXPECT_EQ(desk->boxes.size(), prima) << c.digitato;
            }
        }
    }
    // The choices the grid gets for cell (r, c).
    static QStringList Scelte(EditorDocumento& d, int r, int c)
    {
        QStringList l;
        d.Griglia()->m_nCurItem = r;
        d.OnListEditBegin(WPARAM(c), reinterpret_cast<LPARAM>(&l));
        return l;
    }
    // Chooses the item `i` of a combo box as the user would.
    static void Scegli(CDialog& d, int id, int i)
    {
        auto* c = d.GetDlgItemAs<QComboBox>(id);
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // A header box entered with a mouse press, its text typed over and left with Tab.
    static void DigitaBox(CDialog& d, int id, const QString& testo)
    {
        auto* e = d.GetDlgItemAs<QLineEdit>(id);
        ASSERT_NE(e, nullptr);
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClicks(e, testo);
        QTest::keyClick(e, Qt::Key_Tab);
        QApplication::processEvents();
    }
    static int Voce(CDialog& d, int id, const QString& testo)
    {
        return d.GetDlgItemAs<QComboBox>(id)->findText(testo);
    }
    static void Scrivi(CDialog& d, int id, const QString& testo)
    {
        QWidget* w = d.GetDlgItem(id);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(testo);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            p->setPlainText(testo);
    }
    // Picks the client of that name in the client list.
    static void ScegliCliente(EditorDocumento& d, const QString& nome)
    {
        const int i = Voce(d, IDC_DOC_CLIENTE, nome);
        ASSERT_GE(i, 0) << qPrintable(nome);
        Scegli(d, IDC_DOC_CLIENTE, i);
    }
    // A line looked up by code into the blank row `r`.
    static void Riga(EditorDocumento& d, int r, const QString& cod) { Cella(d, r, COL_CODICE, cod); }
};
