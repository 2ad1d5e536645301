// A code typed into a line's Codice cell, as the office types it: the list is pressed open with
// the mouse and the code typed at once. A code, or its beginning, fills the line only with an
// article (or service, with "Tipo" on Servizi) the list shows; a code that begins none is told
// by name and stays in the cell, open, to be corrected; nothing is billed by a guess.
#include "DocumentoFixture.h"

#include "support/TastieraItaliana.h"

namespace {

class CodiceDigitato : public DocumentoTest, public ::testing::WithParamInterface<TipoDocumento>
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        cliente(QStringLiteral("Rossi"));
        idA1 = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"), 23.59, 12);
        idMalta = articolo(QStringLiteral("MALTA25"), QStringLiteral("Malta"), 8, 0);
        idMotore = articolo(QStringLiteral("MOTORE"), QStringLiteral("Motore"), 300, 0);
        idMoEle = servizio(QStringLiteral("MO-ELE"), QStringLiteral("Montaggio elettrico"), 100, 10);
        d = NuovoEditor(GetParam().kind);
        Apri(*d);
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        ScegliCliente(*d, QStringLiteral("Rossi"));
    }
    QPoint Centro(int r, int c) const
    {
        QS_ListCtrl* l = d->Griglia();
        return l->visualRect(l->model()->index(r, c)).center();
    }
    void PremiEDigita(int r, int c, const QString& digitato) { DigitaInCella(d->Griglia(), r, c, digitato); }
    static QString NonTrovato(const char* codice, const char* tra)
    {
        return QStringLiteral("Codice \"%1\" non trovato %2.\nCorreggere il codice o sceglierlo dall'elenco.")
            .arg(QLatin1String(codice), QLatin1String(tra));
    }
    std::unique_ptr<EditorDocumento> d;
    QString idA1, idMalta, idMotore, idMoEle;
};

} // namespace

TEST_P(CodiceDigitato, SoloUnCodiceEsistenteRiempieLaRiga)
{
    QS_ListCtrl* l = d->Griglia();
    // "MOX" begins no code: before, the list's own search filled the line with MALTA25.
    PremiEDigita(0, COL_CODICE, QStringLiteral("MOX"));
    EXPECT_EQ(desk->boxTexts(), QStringList{NonTrovato("MOX", "tra gli articoli")});
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), QString());
    EXPECT_EQ(T(*d, 0, COL_NOME), QString());
    // The cell is open again, holding what was typed, to be corrected.
    auto* cb = qobject_cast<QS_ListInPlaceCombo*>(l->GetInPlaceEditor());
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->currentText(), QStringLiteral("MOX"));
    CorreggiCella(3, QStringLiteral("a1"));
    EXPECT_EQ(T(*d, 0, COL_CODICE), QStringLiteral("A1"));
    EXPECT_EQ(T(*d, 0, COL_NOME), QStringLiteral("Cavo"));
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), idA1);
    EXPECT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(" | "));

    // A beginning is the code it begins, as a name's is: "mo" begins MOTORE alone among the
    // articles (MO-ELE is a service), "m" both MALTA25 and MOTORE, and takes the first the list
    // shows. Before, both were refused though the list showed the article.
    desk->boxes.clear();
    PremiEDigita(1, COL_CODICE, QStringLiteral("mo"));
    EXPECT_EQ(T(*d, 1, COL_CODICE), QStringLiteral("MOTORE"));
    PremiEDigita(2, COL_CODICE, QStringLiteral("m"));
    EXPECT_EQ(T(*d, 2, COL_CODICE), QStringLiteral("MALTA25"));
    EXPECT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(" | "));

    // With "Tipo" on Servizi an article's code names no service: before, MO-ELE came instead.
    Scegli(*d, IDC_DOC_TIPO, Voce(*d, IDC_DOC_TIPO, QStringLiteral("Servizi")));
    PremiEDigita(3, COL_CODICE, QStringLiteral("MALTA25"));
    EXPECT_EQ(desk->boxTexts(), QStringList{NonTrovato("MALTA25", "tra i servizi")});
    EXPECT_EQ(T(*d, 3, COL_IDARTSER), QString());
    QTest::keyClick(DestinatarioTasti(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(l->GetInPlaceEditor(), nullptr);
    PremiEDigita(3, COL_CODICE, QStringLiteral("mo-e"));
    EXPECT_EQ(T(*d, 3, COL_IDARTSER), idMoEle);
    EXPECT_EQ(T(*d, 3, COL_NOME), QStringLiteral("Montaggio elettrico"));

    // Stored: the four lines named, nothing else.
    desk->boxes.clear();
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3")
                       .arg(QLatin1String(GetParam().righe), QLatin1String(GetParam().idDoc), d->m_strIDCarica))
                  .toInt(),
              4);
    // The estimate's lines name their article or service in IDART, the invoices' in IDARTSER.
    const QLatin1String art(GetParam().kind == 'P' ? "IDART" : "IDARTSER");
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3 AND TIPO = 1 AND %4 IN (%5, %6, %7)")
                       .arg(QLatin1String(GetParam().righe), QLatin1String(GetParam().idDoc), d->m_strIDCarica, art)
                       .arg(idA1, idMotore, idMalta)),
              QStringLiteral("3"));
    EXPECT_EQ(text(QStringLiteral("SELECT %4 FROM %1 WHERE %2 = %3 AND TIPO = 2")
                       .arg(QLatin1String(GetParam().righe), QLatin1String(GetParam().idDoc), d->m_strIDCarica, art)),
              idMoEle);
}

// Two articles with one code: the code names no single article and fills nothing.
TEST_P(CodiceDigitato, CodiceDiPiuArticoliNonRiempie)
{
    articolo(QStringLiteral("A1"), QStringLiteral("Cavo rosso"), 30, 0);
    PremiEDigita(0, COL_CODICE, QStringLiteral("A1"));
    EXPECT_EQ(desk->boxTexts(),
              QStringList{QStringLiteral("Il codice \"A1\" è di 2 articoli: scegliere la riga dall'elenco dei nomi.")});
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), QString());
    EXPECT_EQ(T(*d, 0, COL_NOME), QString());
}

// Typed at once after the press, before the list is there: the keys reach the grid, where the
// keyboard was when the cell was pressed, and every one of them goes to the cell's list; the
// quantity typed next goes on the line of that article.
TEST_P(CodiceDigitato, DigitatoSubitoDopoLaPressione)
{
    QS_ListCtrl* l = d->Griglia();
    AttivaFinestra(l);
    QTest::mousePress(l->viewport(), Qt::LeftButton, {}, Centro(0, COL_CODICE));
    for (char ch : {'a', '1'})
        QTest::keyClick(l, ch);
    QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, Centro(0, COL_CODICE));
    QTest::keyClick(DestinatarioTasti(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), idA1);
    Digita(*d, 0, COL_QTA, QStringLiteral("3"));
    EXPECT_EQ(T(*d, 0, COL_QTA), QStringLiteral("3,0"));
    // 3 x 23,59 = 70,77.
    EXPECT_EQ(T(*d, 0, COL_IMPORTO), QStringLiteral("70,77"));
}

// End and Home move in the typed text, they choose nothing: before, "MOX" End Enter billed the
// list's last article (MOTORE, not even shown), "Malta" End Enter the last name, and End in the
// cell opened again after the refusal did the same.
TEST_P(CodiceDigitato, FineEInizioNonScelgono)
{
    QS_ListCtrl* l = d->Griglia();
    for (Qt::Key tasto : {Qt::Key_End, Qt::Key_Home}) {
        SCOPED_TRACE(tasto);
        desk->boxes.clear();
        DigitaInCella(l, 0, COL_CODICE, QStringLiteral("MOX"), {tasto});
        EXPECT_EQ(desk->boxTexts(), QStringList{NonTrovato("MOX", "tra gli articoli")});
        EXPECT_EQ(T(*d, 0, COL_IDARTSER), QString());
        // The cell open again: End, Enter is the same code, refused again.
        QTest::keyClick(DestinatarioTasti(), tasto);
        QTest::keyClick(DestinatarioTasti(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(desk->boxTexts().size(), 2);
        EXPECT_EQ(T(*d, 0, COL_IDARTSER), QString());
        QTest::keyClick(DestinatarioTasti(), Qt::Key_Escape);
        QApplication::processEvents();
    }
    // Home goes to the start of what was typed: "1", Home, "A" is A1.
    desk->boxes.clear();
    DigitaInCella(l, 0, COL_CODICE, QStringLiteral("1"), {Qt::Key_Home, Qt::Key_A});
    EXPECT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), idA1);
    // A whole name, then End: that name's article, not the list's last.
    DigitaInCella(l, 1, COL_NOME, QStringLiteral("Malta"), {Qt::Key_End});
    EXPECT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(T(*d, 1, COL_CODICE), QStringLiteral("MALTA25"));

    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
    const QLatin1String art(GetParam().kind == 'P' ? "IDART" : "IDARTSER");
    // Stored: the two lines named, nothing else.
    EXPECT_EQ(
        text(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3")
                 .arg(QLatin1String(GetParam().righe), QLatin1String(GetParam().idDoc), d->m_strIDCarica)),
        QStringLiteral("2"));
    const QString idMalta = text(QStringLiteral("SELECT ID FROM ARTICOLI WHERE COD = 'MALTA25'"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3 AND %4 IN (%5, %6)")
                       .arg(QLatin1String(GetParam().righe), QLatin1String(GetParam().idDoc), d->m_strIDCarica, art, idA1,
                            idMalta)),
              QStringLiteral("2"));
}

INSTANTIATE_TEST_SUITE_P(Editori, CodiceDigitato, ::testing::ValuesIn(kTipiDocumento),
                         [](const auto& info) { return std::string(1, info.param.kind); });

namespace {

// The Barcode and Nome cells take what is typed as the Codice cell does. The commission invoice
// keeps its Barcode column out of sight, so only the estimate and the sales invoice type here.
class CellaDigitata : public CodiceDigitato
{
protected:
    // Row r filled nothing, after the one box `box`; its cell is open again holding `digitato`.
    void Rifiutata(int r, const QString& box, const QString& digitato)
    {
        EXPECT_EQ(desk->boxTexts(), QStringList{box});
        EXPECT_EQ(T(*d, r, COL_IDARTSER), QString());
        EXPECT_EQ(T(*d, r, COL_NOME), QString());
        auto* cb = qobject_cast<QS_ListInPlaceCombo*>(d->Griglia()->GetInPlaceEditor());
        ASSERT_NE(cb, nullptr);
        EXPECT_EQ(cb->currentText(), digitato);
    }
};

// The Nome cell, in every editor.
class NomeDigitato : public CellaDigitata
{
};

const TipoDocumento kConBarcode[] = {kTipiDocumento[0], kTipiDocumento[1]};

} // namespace

// The fixture's articles share the barcode "800": before, "8009" filled the line with the first
// of them, and "800" with whichever came first.
TEST_P(CellaDigitata, SoloUnBarcodeEsistenteRiempieLaRiga)
{
    QS_ListCtrl* l = d->Griglia();
    const QString idBrugola = articolo(QStringLiteral("B7"), QStringLiteral("Brugola"), 5, 0, QString(), QString(),
                                       QStringLiteral("8001234"));
    PremiEDigita(0, COL_BARCODE, QStringLiteral("8009"));
    Rifiutata(0,
              QStringLiteral("Barcode \"8009\" non trovato tra gli articoli.\n"
                             "Correggere il barcode o sceglierlo dall'elenco."),
              QStringLiteral("8009"));
    EXPECT_EQ(T(*d, 0, COL_BARCODE), QString());
    QTest::keyClick(DestinatarioTasti(), Qt::Key_End); // the text comes back selected
    CorreggiCella(1, QStringLiteral("1234"));
    EXPECT_EQ(T(*d, 0, COL_BARCODE), QStringLiteral("8001234"));
    EXPECT_EQ(T(*d, 0, COL_CODICE), QStringLiteral("B7"));
    EXPECT_EQ(T(*d, 0, COL_NOME), QStringLiteral("Brugola"));
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), idBrugola);
    EXPECT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(" | "));

    // "800" is the barcode of three articles: it names none of them.
    desk->boxes.clear();
    PremiEDigita(1, COL_BARCODE, QStringLiteral("800"));
    EXPECT_EQ(desk->boxTexts(),
              QStringList{QStringLiteral("Il barcode \"800\" è di 3 articoli: scegliere la riga dall'elenco dei nomi.")});
    EXPECT_EQ(T(*d, 1, COL_IDARTSER), QString());
    EXPECT_EQ(T(*d, 1, COL_NOME), QString());
    QTest::keyClick(DestinatarioTasti(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(l->GetInPlaceEditor(), nullptr);

    // Stored: the one line named by its barcode.
    desk->boxes.clear();
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
    const QLatin1String art(GetParam().kind == 'P' ? "IDART" : "IDARTSER");
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(%4) FROM %1 WHERE %2 = %3")
                       .arg(QLatin1String(GetParam().righe), QLatin1String(GetParam().idDoc), d->m_strIDCarica, art)),
              idBrugola);
}

INSTANTIATE_TEST_SUITE_P(Editori, CellaDigitata, ::testing::ValuesIn(kConBarcode),
                         [](const auto& info) { return std::string(1, info.param.kind); });

// A name typed into the blank row: before, "Mx" filled the line with Malta, the list's own pick,
// and a name no article has vanished without a word. Now a typed name fills the line only when
// it names one article; the line chosen by name above lends it nothing.
TEST_P(NomeDigitato, RiempieSoloSeUnArticoloLoHa)
{
    PremiEDigita(0, COL_NOME, QStringLiteral("motore"));
    ASSERT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(" | "));
    ASSERT_EQ(T(*d, 0, COL_CODICE), QStringLiteral("MOTORE"));
    struct Caso
    {
        const char* digitato;
        QString box;
    };
    const QString tutti = QStringLiteral("Il nome \"Cavo\" è di 2 articoli: scegliere la riga dall'elenco dei nomi.");
    articolo(QStringLiteral("A2"), QStringLiteral("Cavo"), 30, 0);
    for (const Caso& k : {Caso{"Mx", QStringLiteral("Nome \"Mx\" non trovato tra gli articoli.\n"
                                                    "Correggere il nome o sceglierlo dall'elenco.")},
                          Caso{"Cavo", tutti}}) {
        SCOPED_TRACE(k.digitato);
        desk->boxes.clear();
        PremiEDigita(1, COL_NOME, QLatin1String(k.digitato));
        Rifiutata(1, k.box, QLatin1String(k.digitato));
        QTest::keyClick(DestinatarioTasti(), Qt::Key_Escape);
        QApplication::processEvents();
    }
    desk->boxes.clear();
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3")
                       .arg(QLatin1String(GetParam().righe), QLatin1String(GetParam().idDoc), d->m_strIDCarica))
                  .toInt(),
              1);
}
// The list of names shows names alone; two articles of one name stay two choices, each filling
// the line with its own article.
TEST_P(NomeDigitato, LaListaMostraINomiEDistingueGliOmonimi)
{
    const QString idCavo2 = articolo(QStringLiteral("A2"), QStringLiteral("Cavo"), 30, 0);
    QS_ListCtrl* l = d->Griglia();
    QStringList codici;
    for (int r : {0, 1}) {
        l->m_nCurItem = r;
        ASSERT_TRUE(l->EditCell(r, COL_NOME));
        auto* cb = qobject_cast<QS_ListInPlaceCombo*>(l->GetInPlaceEditor());
        ASSERT_NE(cb, nullptr);
        QStringList voci;
        std::vector<int> cavi;
        for (int i = 0; i < cb->count(); ++i) {
            voci << cb->itemText(i);
            if (cb->itemText(i) == QLatin1String("Cavo")) cavi.push_back(i);
        }
        for (const char* nome : {"Cavo", "Malta", "Motore"}) EXPECT_TRUE(voci.contains(QLatin1String(nome))) << nome;
        EXPECT_FALSE(voci.join(QString()).contains(QLatin1Char('|'))) << qPrintable(voci.join(" ; "));
        ASSERT_EQ(cavi.size(), 2u) << qPrintable(voci.join(" ; "));
        cb->setCurrentIndex(cavi[size_t(r)]);
        cb->EndEdit();
        QApplication::processEvents();
        EXPECT_EQ(T(*d, r, COL_NOME), QStringLiteral("Cavo"));
        codici << T(*d, r, COL_CODICE);
    }
    codici.sort();
    EXPECT_EQ(codici, (QStringList{"A1", "A2"}));
    EXPECT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_NE(T(*d, 0, COL_IDARTSER), T(*d, 1, COL_IDARTSER));
    EXPECT_TRUE(T(*d, 0, COL_IDARTSER) == idCavo2 || T(*d, 1, COL_IDARTSER) == idCavo2);
}
INSTANTIATE_TEST_SUITE_P(Editori, NomeDigitato, ::testing::ValuesIn(kTipiDocumento),
                         [](const auto& info) { return std::string(1, info.param.kind); });
