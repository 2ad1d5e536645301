// The Barcode box of the article and service editors takes a barcode only: a name typed into it
// (Tab from "Codice" lands there in the service editor) is refused with a message as the box is
// left, or at OK, the barcode proposed back in the box with the focus, and nothing stored; a
// barcode as a reader gives it is stored.
#include "CatalogoFixture.h"

#include "catalogue/DlgArticolo.h"
#include "catalogue/DlgServizio.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace {

struct EditorCatalogoProva
{
    const char* nome;
    const char* tabella;
    std::function<std::unique_ptr<EditorBase>()> apri;
};

template <class D> std::unique_ptr<EditorBase> Nuovo()
{
    auto d = std::make_unique<D>();
    d->m_strTitolo = QStringLiteral("Nuovo");
    d->InitDialog();
    return d;
}

const EditorCatalogoProva kEditori[] = {{"Servizio", "SERVIZI", &Nuovo<DlgServizio>},
                                        {"Articolo", "ARTICOLI", &Nuovo<DlgArticolo>}};

void PrintTo(const EditorCatalogoProva& e, std::ostream* os)
{
    *os << e.nome;
}

class BarcodeDigitato : public CatalogoTest, public ::testing::WithParamInterface<EditorCatalogoProva>
{
};

} // namespace

TEST_P(BarcodeDigitato, UnNomeNonEUnBarcode)
{
    const QString nome = QStringLiteral("Caldaia a condensazione 24 kW con kit scarico fumi coassiale e "
                                        "valvola di sicurezza, posa in opera compresa");
    ASSERT_GT(nome.size(), 100);
    std::unique_ptr<EditorBase> d = GetParam().apri();
    ASSERT_TRUE(Mostra(*d));
    Digita(*d, DlgServizio::IDC_NOME, QStringLiteral("Caldaia 24 kW"));
    auto* barcode = qobject_cast<QLineEdit*>(d->GetDlgItem(DlgServizio::IDC_BARCODE));
    const QString proposto = barcode->text();
    ASSERT_FALSE(proposto.isEmpty());
    // The box keeps a barcode's length: what it took of the name is refused as no barcode (the
    // stop tells the rest once the typing pauses).
    const auto rifiutato = [&] {
        QStringList rifiuti = desk->boxTexts();
        rifiuti.removeIf([](const QString& t) { return t.contains(QStringLiteral("\"Barcode\" contiene al massimo 30")); });
        ASSERT_EQ(rifiuti.size(), 1) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_TRUE(rifiuti.at(0).startsWith(QStringLiteral("\"Caldaia a condensazione 24 kW\" non è un barcode.")))
            << qPrintable(rifiuti.at(0));
        // The barcode proposed is back, the focus in its box.
        EXPECT_EQ(barcode->text(), proposto);
        EXPECT_EQ(QApplication::focusWidget(), barcode);
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(GetParam().tabella))),
                  QStringLiteral("0"));
    };
    // What the office typed: the name, into the Barcode box, then Tab.
    Digita(*d, DlgServizio::IDC_BARCODE, nome);
    rifiutato();

    // The same typed and saved at once, without leaving the box.
    desk->boxes.clear();
    QTest::keyClick(barcode, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(barcode, nome);
    ASSERT_EQ(barcode->text(), nome.left(EditorCatalogo::kCaratteriBarcode));
    QTest::keyClick(d->GetDlgItem(DlgServizio::IDC_NOME), Qt::Key_F10);
    QApplication::processEvents();
    EXPECT_FALSE(d->IsEnded());
    rifiutato();

    // A barcode as the reader gives it is stored.
    desk->boxes.clear();
    Digita(*d, DlgServizio::IDC_BARCODE, QStringLiteral("8001234567890"));
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(" | "));
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(text(QStringLiteral("SELECT BARCODE FROM %1").arg(QLatin1String(GetParam().tabella))),
              QStringLiteral("8001234567890"));
}

INSTANTIATE_TEST_SUITE_P(Editori, BarcodeDigitato, ::testing::ValuesIn(kEditori),
                         [](const auto& info) { return std::string(info.param.nome); });
