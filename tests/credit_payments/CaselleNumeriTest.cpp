// The number boxes of the record editors typed into as the office types: entered by Tab and,
// separately, by a mouse press, the text typed, the box left by Tab, then the save. What is stored
// is the number written ("1.500" is a thousand five hundred); a text that is no number is refused
// as the focus leaves, naming the box, with the focus back in it and nothing stored. A value the
// program itself wrote into a box comes back unchanged at the next save.
#include "sites/SitiTest.h"

#include "QS_Func/QS_Edit.h"
#include "catalogue/DlgArticolo.h"
#include "catalogue/DlgServizio.h"
#include "clients_suppliers/DlgCliente.h"
#include "clients_suppliers/DlgFornitore.h"
#include "credit_payments/DlgPagamento.h"
#include "sites/DlgSAL_el.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A box of an editor: the editor opened as its archive opens it, with what else its save needs.
struct Casella
{
    const char* nome; // as the refusal names it
    std::function<std::unique_ptr<EditorBase>()> apri;
    int id;
    const char* sql; // the stored value, %1 the record's identity
};

template <class D> std::unique_ptr<EditorBase> Mostra(std::unique_ptr<D> d)
{
    d->InitDialog();
    d->show();
    d->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
    return d;
}

void Testo(EditorBase& d, int id, const QString& t)
{
    d.GetDlgItemAs<QLineEdit>(id)->setText(t);
}

// Into the box: by Tab from the stop before it, or by a mouse press and Ctrl+A.
void Entra(QS_Edit* e, bool bMouse)
{
    if (bMouse) {
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() / 2, e->height() / 2));
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    } else {
        QWidget* prima = e->previousInFocusChain();
        while (prima != e && (!(prima->focusPolicy() & Qt::TabFocus) || !prima->isEnabled() || !prima->isVisible()))
            prima = prima->previousInFocusChain();
        prima->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_TRUE(e->hasFocus());
    ASSERT_EQ(e->selectedText(), e->text());
}

} // namespace

TEST_F(SitiTest, NumeriDigitatiInOgniCasellaSalvatiComeScrittiOppureRifiutati)
{
    const QString idCant = cantiere(QStringLiteral("Villa"));
    const Casella caselle[] = {
        {"Importo",
         [&] {
             auto d = std::make_unique<DlgPagamento>();
             d->m_strTipoPagamento = QStringLiteral("1");
             d->m_strIDCol = idCant;
             d->m_strDescrizione = QStringLiteral("Acconto lavori");
             return Mostra(std::move(d));
         },
         DlgPagamento::IDC_IMPORTO, "SELECT IMPORTO FROM PAGAMENTI WHERE ID=%1"},
        {"Prezzo",
         [] {
             auto d = Mostra(std::make_unique<DlgArticolo>());
             Testo(*d, DlgArticolo::IDC_NOME, QStringLiteral("Cavo"));
             return d;
         },
         DlgArticolo::IDC_PREZZO_ACQ, "SELECT PREZZOACQ FROM ARTICOLI WHERE ID=%1"},
        {"Avere Iniziale",
         [] {
             auto d = Mostra(std::make_unique<DlgCliente>());
             Testo(*d, DlgCliente::IDC_NOME, QStringLiteral("Rossi"));
             Testo(*d, DlgCliente::IDC_PIVA, QStringLiteral("01234567890"));
             return d;
         },
         DlgCliente::IDC_AVERE, "SELECT AVERE FROM CLIENTI WHERE ID=%1"},
        {"Avere Iniziale",
         [] {
             auto d = Mostra(std::make_unique<DlgFornitore>());
             Testo(*d, DlgFornitore::IDC_NOME, QStringLiteral("Edilmat"));
             Testo(*d, DlgFornitore::IDC_PIVA, QStringLiteral("01234567890"));
             return d;
         },
         DlgFornitore::IDC_AVERE, "SELECT AVERE FROM FORNITORI WHERE ID=%1"},
        {"Prezzo Vendità(listino)",
         [] {
             auto d = Mostra(std::make_unique<DlgServizio>());
             Testo(*d, DlgServizio::IDC_NOME, QStringLiteral("Posa"));
             return d;
         },
         DlgServizio::IDC_PREZZO, "SELECT PREZZO FROM SERVIZI WHERE ID=%1"},
        {"Quantita",
         [&] {
             auto d = std::make_unique<DlgSAL_el>();
             d->m_strIDCantiere = idCant;
             auto e = Mostra(std::move(d));
             Testo(*e, DlgSAL_el::kDescrizione, QStringLiteral("Posa in opera"));
             Testo(*e, DlgSAL_el::kPrezzo, QStringLiteral("2"));
             return e;
         },
         DlgSAL_el::kQuantita, "SELECT QUANTITA FROM SAL WHERE ID=%1"},
    };
    struct Caso
    {
        const char* digitato;
        double salvato; // NaN: refused
    };
    const double kRifiutato = std::nan("");
    const Caso casi[] = {{"1.500", 1500},     {"1.234,56", 1234.56}, {"1234,5", 1234.5},     {"12.50", 12.5},
                         {"1.000.000", 1e6},  {"1e5", kRifiutato},   {"12,3,4", kRifiutato}, {"1.00.0", kRifiutato},
                         {"tre", kRifiutato}};
    desk->answerBox(QStringLiteral("Sei sicuro di voler registrare"), IDYES);
    for (const Casella& c : caselle) {
        for (bool bMouse : {false, true}) {
            for (const Caso& k : casi) {
                const QString digitato = QString::fromUtf8(k.digitato);
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(c.nome), digitato,
                                                            bMouse ? QStringLiteral("mouse") : QStringLiteral("Tab"))
                                 .toStdString());
                std::unique_ptr<EditorBase> d = c.apri();
                auto* e = d->GetDlgItemAs<QS_Edit>(c.id);
                ASSERT_NE(e, nullptr);
                // A box whose keys let only digits through never holds the letters.
                if (e->StripText(digitato) != digitato) continue;
                // A quantity stops at 999.999, as every quantity cell (QuantitaXTest).
                if (e->Tipo() == TipoNumero::Quantita && k.salvato >= 1e6) continue;
                desk->boxes.clear();
                Entra(e, bMouse);
                QTest::keyClicks(e, digitato);
                ASSERT_EQ(e->text(), digitato);
                QTest::keyClick(e, Qt::Key_Tab);
                if (std::isnan(k.salvato)) {
                    EXPECT_EQ(desk->boxTexts(),
                              QStringList{QStringLiteral("ATTENZIONE! \n\"%1\" in \"%2\" non è un numero: scriverlo come "
                                                         "1.234,56.")
                                              .arg(digitato, QString::fromUtf8(c.nome))});
                    EXPECT_TRUE(e->hasFocus());
                    // Saved anyway: refused again, nothing stored.
                    desk->boxes.clear();
                    d->OnBnClickedOk();
                    EXPECT_FALSE(d->IsEnded());
                    ASSERT_EQ(desk->boxes.size(), 1u);
                    EXPECT_TRUE(desk->boxes[0].text.contains(QStringLiteral("non è un numero")));
                    EXPECT_TRUE(e->hasFocus());
                    continue;
                }
                EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
                EXPECT_FALSE(e->hasFocus());
                d->OnBnClickedOk();
                for (const auto& b : desk->boxes)
                    EXPECT_FALSE(b.text.contains(QStringLiteral("numero"))) << qPrintable(b.text);
                ASSERT_TRUE(d->IsEnded());
                EXPECT_DOUBLE_EQ(cell(QString::fromUtf8(c.sql).arg(d->m_strID)).toDouble(), k.salvato);
            }
        }
    }
}

TEST_F(SitiTest, ValoriScrittiDalProgrammaTornanoUgualiAlSalvataggio)
{
    // An article with counts of a thousand and more, reopened and saved, then duplicated.
    // Sold at the purchase price plus 20 %: 1.250,00 gives 1.500,00.
    exec(QStringLiteral("INSERT INTO ARTICOLI (COD, NOME, PREZZOACQ, SCOACQ, RICARICO, PREZZO1, IVA, CARICO, SCORTA, "
                        "IMBALLO, PESO, VISIBILE) VALUES ('A1', 'Viti', 1250, 0, 20, 1500, 22, 1500, 1000, 1000, "
                        "2000, TRUE)"));
    const QString idArt = text(QStringLiteral("SELECT TOP 1 ID FROM ARTICOLI ORDER BY ID DESC"));
    const char* colonne[] = {"PREZZOACQ", "PREZZO1", "CARICO", "SCORTA", "IMBALLO", "PESO"};
    const double attesi[] = {1250, 1500, 1500, 1000, 1000, 2000};
    // Saved twice: each save used to divide the counts by a thousand.
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        DlgArticolo d;
        d.m_strTitolo = QStringLiteral("Modifica -> Viti");
        d.m_strID = d.m_strIDCarica = idArt;
        d.InitDialog();
        d.show();
        EXPECT_EQ(d.GetDlgItemText(DlgArticolo::IDC_CARICO), QStringLiteral("1.500"));
        d.OnBnClickedOk();
        ASSERT_TRUE(d.IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        for (size_t i = 0; i < std::size(colonne); ++i)
            EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT %1 FROM ARTICOLI WHERE ID=%2")
                                      .arg(QLatin1String(colonne[i]), idArt))
                                 .toDouble(),
                             attesi[i])
                << colonne[i];
    }
    {
        // "Duplica": the copy keeps the counts.
        DlgArticolo d;
        d.m_strTitolo = QStringLiteral("Duplica -> Viti");
        d.m_strIDCarica = idArt;
        d.InitDialog();
        Testo(d, DlgArticolo::IDC_NOME, QStringLiteral("Viti bis"));
        d.OnBnClickedOk();
        ASSERT_TRUE(d.IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        const QString copia = text(QStringLiteral("SELECT TOP 1 ID FROM ARTICOLI ORDER BY ID DESC"));
        ASSERT_NE(copia, idArt);
        for (size_t i = 0; i < std::size(colonne); ++i)
            EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT %1 FROM ARTICOLI WHERE ID=%2")
                                      .arg(QLatin1String(colonne[i]), copia))
                                 .toDouble(),
                             attesi[i])
                << colonne[i];
    }

    // A progress row of 1.500 units at 2,00 reopened: only the percentage typed.
    const QString idCant = cantiere(QStringLiteral("Villa"));
    const QString riga = rigaSal(idCant, QStringLiteral("Posa in opera"), 2, 1500, 0, 100);
    DlgSAL_el d;
    d.m_strTitolo = QStringLiteral("Modifica EL -> Posa in opera");
    d.m_strIDCantiere = idCant;
    d.m_strID = d.m_strIDCarica = riga;
    d.InitDialog();
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(d.GetDlgItemText(DlgSAL_el::kQuantita), QStringLiteral("1.500"));
    auto* sal = d.GetDlgItemAs<QS_Edit>(DlgSAL_el::kSal);
    Entra(sal, true);
    QTest::keyClicks(sal, QStringLiteral("50"));
    QTest::keyClick(sal, Qt::Key_Tab);
    // 1.500 x 2,00 = 3.000,00; half of it done.
    EXPECT_EQ(d.GetDlgItemText(DlgSAL_el::kImporto), QStringLiteral("3.000,00"));
    d.OnBnClickedOk();
    ASSERT_TRUE(d.IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT QUANTITA FROM SAL WHERE ID=") + riga).toDouble(), 1500);
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT IMPSAL FROM SAL WHERE ID=") + riga).toDouble(), 1500);
}

TEST_F(SitiTest, PrezzoDiUnNuovoArticoloEServizioConLaVirgola)
{
    DlgArticolo a;
    a.InitDialog();
    EXPECT_EQ(a.GetDlgItemText(DlgArticolo::IDC_PREZZO_ACQ), QStringLiteral("0,00"));
    EXPECT_EQ(a.GetDlgItemText(DlgArticolo::IDC_PREZZO1), QStringLiteral("0,00"));
    DlgServizio s;
    s.InitDialog();
    EXPECT_EQ(s.GetDlgItemText(DlgServizio::IDC_PREZZO), QStringLiteral("0,00"));
}
