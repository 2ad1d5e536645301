// The line grid of the three document editors typed into as the X server delivers keys and
// clicks: End and Home move in a typed code and choose nothing; a double click into a figure
// selects all of it, so what is typed replaces it; the keypad's decimal key types the comma.
#include "EditorDocumentoX.h"

#include "support/BoxPrendeFuoco.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>

#include <functional>

using namespace xreale;

namespace {

class CelleDocumentoX : public EditorDocumentoX
{
protected:
    void Articoli() override
    {
        // Sale price 23,59, minimum 12.
        idA1 = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"), 23.59, 12);
        articolo(QStringLiteral("MALTA25"), QStringLiteral("Malta"), 8, 0);
        articolo(QStringLiteral("MOTORE"), QStringLiteral("Motore"), 300, 0);
    }
    // A click on the cell, then the keys, as a clerk types a code.
    void ScriviInCella(int r, int c, const QString& testo, std::initializer_list<Qt::Key> tasti = {})
    {
        ClicCella(d->Griglia(), r, c);
        xreale::Digita(testo);
        for (Qt::Key k : tasti) Tasto(k);
        Tasto(Qt::Key_Return);
    }
    static QString NonTrovato(const char* codice)
    {
        return QStringLiteral("Codice \"%1\" non trovato tra gli articoli.\nCorreggere il codice o sceglierlo dall'elenco.")
            .arg(QLatin1String(codice));
    }
    QString idA1;
};

} // namespace

// Before, "MOX" End Enter billed the list's last article, "Malta" End Enter the last name.
TEST_P(CelleDocumentoX, FineEInizioNelCodiceNonScelgono)
{
    for (Qt::Key tasto : {Qt::Key_End, Qt::Key_Home}) {
        SCOPED_TRACE(tasto);
        desk->boxes.clear();
        ScriviInCella(0, COL_CODICE, QStringLiteral("MOX"), {tasto});
        EXPECT_EQ(desk->boxTexts(), QStringList{NonTrovato("MOX")});
        EXPECT_EQ(T(*d, 0, COL_IDARTSER), QString());
        // The cell is open again on the same code: the key and Enter refuse it again.
        Tasto(tasto);
        Tasto(Qt::Key_Return);
        EXPECT_EQ(desk->boxTexts().size(), 2);
        EXPECT_EQ(T(*d, 0, COL_IDARTSER), QString());
        Tasto(Qt::Key_Escape);
    }
    // Home goes to the start of what was typed: "1", Home, "A" is A1.
    desk->boxes.clear();
    ClicCella(d->Griglia(), 0, COL_CODICE);
    xreale::Digita(QStringLiteral("1"));
    Tasto(Qt::Key_Home);
    xreale::Digita(QStringLiteral("A"));
    Tasto(Qt::Key_Return);
    EXPECT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), idA1);
    // A whole name, then End: that name's article, not the list's last.
    ScriviInCella(1, COL_NOME, QStringLiteral("Malta"), {Qt::Key_End});
    EXPECT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(T(*d, 1, COL_CODICE), QStringLiteral("MALTA25"));
}

// A double click into a figure selects it whole, so what is typed replaces it; the keypad's
// decimal key types the decimal comma.
TEST_P(CelleDocumentoX, DoppioClicSelezionaLaCifraEIlTastierinoScriveLaVirgola)
{
    ScriviInCella(0, COL_CODICE, QStringLiteral("A1"));
    ASSERT_EQ(T(*d, 0, COL_IDARTSER), idA1) << qPrintable(desk->boxTexts().join(" | "));
    struct Caso
    {
        int col;
        bool bTastierino;
        const char* digitato;
        const char* cella;
        const char* importo; // by hand: quantity x 23,59 (the price 25 from the second row on)
    };
    const Caso casi[] = {
        {COL_QTA, false, "5", "5,0", "117,95"},       // 1,0 -> 5: 5 x 23,59
        {COL_PREZZO, false, "25", "25,00", "125,00"}, // 23,59 -> 25: 5 x 25
        {COL_QTA, true, "1.5", "1,5", "37,50"},       // keypad 1,5 x 25
        {COL_QTA, true, "1.235", "1,235", "30,88"},   // keypad 1,235 x 25 = 30,875 (never 1.235)
        {COL_PREZZO, true, "25.60", "25,60", "31,62"}, // 1,235 x 25,60 = 31,616
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        const QString prima = T(*d, 0, c.col);
        DoppioClicCella(d->Griglia(), 0, c.col);
        auto* e = qobject_cast<QLineEdit*>(d->Griglia()->GetInPlaceEditor());
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->hasFocus());
        EXPECT_EQ(e->text(), prima);
        EXPECT_EQ(e->selectedText(), prima);
        for (const QChar ch : QString::fromUtf8(c.digitato)) {
            if (c.bTastierino)
                TastoTastierino(ch);
            else
                xreale::Digita(QString(ch));
        }
        Tasto(Qt::Key_Return);
        EXPECT_EQ(T(*d, 0, c.col), QString::fromUtf8(c.cella));
        EXPECT_EQ(T(*d, 0, COL_IMPORTO), QString::fromUtf8(c.importo));
    }
    EXPECT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(" | "));
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    const QString riga = QStringLiteral("SELECT %1 FROM %2 WHERE %3=%4");
    EXPECT_DOUBLE_EQ(cell(riga.arg(QStringLiteral("QUANTITA"), QLatin1String(GetParam().righe),
                                   QLatin1String(GetParam().idDoc), d->m_strIDCarica))
                         .toDouble(),
                     1.235);
    EXPECT_DOUBLE_EQ(cell(riga.arg(QStringLiteral("PREZZO"), QLatin1String(GetParam().righe),
                                   QLatin1String(GetParam().idDoc), d->m_strIDCarica))
                         .toDouble(),
                     25.6);
}

// Five thousand characters pasted with Ctrl+V into a cell, then Enter: the cell's message quotes
// the first forty of them and stays short. Before, a code or a name not found was quoted whole,
// and the lists of codes and names took no paste at all.
TEST_P(CelleDocumentoX, UnTestoIncollatoEnormeCitatoNeiSuoiPrimiQuarantaCaratteri)
{
    const QString nome = QStringLiteral("Cavo ") + QString(4'995, u'x');
    const QString cifre(5'000, u'7');
    const QString nomeCitato = QStringLiteral("Cavo ") + QString(35, u'x') + QStringLiteral("…");
    const QString cifreCitate = QString(40, u'7') + QStringLiteral("…");
    struct Caso
    {
        int col;
        QString incollato;
        QString atteso; // in the message
    };
    const Caso casi[] = {
        {COL_CODICE, nome, QStringLiteral("Codice \"%1\" non trovato tra gli articoli.").arg(nomeCitato)},
        {COL_NOME, nome, QStringLiteral("Nome \"%1\" non trovato tra gli articoli.").arg(nomeCitato)},
        {COL_BARCODE, nome, QStringLiteral("Barcode \"%1\" non trovato tra gli articoli.").arg(nomeCitato)},
        {COL_QTA, cifre, QStringLiteral("%1 in \"Q.tà\" è fuori dai limiti").arg(cifreCitate)},
        {COL_PREZZO, cifre, QStringLiteral("%1 in \"Prezzo\" è fuori dai limiti").arg(cifreCitate)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.col);
        // A column the window keeps hidden (the commission invoice's barcode) takes no paste.
        QS_ListCtrl* l = d->Griglia();
        if (l->visualRect(l->model()->index(0, c.col)).width() < 2) continue;
        desk->boxes.clear();
        QApplication::clipboard()->setText(c.incollato);
        ClicCella(d->Griglia(), 0, c.col);
        Tasto(Qt::Key_V, Qt::ControlModifier);
        Tasto(Qt::Key_Return);
        ASSERT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(QLatin1Char('|')).left(2000));
        EXPECT_TRUE(desk->boxes[0].text.contains(c.atteso)) << qPrintable(desk->boxes[0].text.left(2000));
        EXPECT_LT(desk->boxes[0].text.size(), 300);
        EXPECT_EQ(T(*d, 0, COL_IDARTSER), QString());
        // A code or a name is typed again where it was: its cell open again.
        if (d->Griglia()->GetInPlaceEditor()) Tasto(Qt::Key_Escape);
    }
    // A code copied from a sheet, with its line break, pasted into the code cell: the article.
    desk->boxes.clear();
    QApplication::clipboard()->setText(QStringLiteral("A1\r\n"));
    ClicCella(d->Griglia(), 0, COL_CODICE);
    Tasto(Qt::Key_V, Qt::ControlModifier);
    Tasto(Qt::Key_Return);
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), idA1);
    // Past the cell's stop: what is left out is said, and what went in is refused as a code.
    desk->boxes.clear();
    QApplication::clipboard()->setText(QString(40'000, u'z'));
    ClicCella(d->Griglia(), 1, COL_CODICE);
    Tasto(Qt::Key_V, Qt::ControlModifier);
    Tasto(Qt::Key_Return);
    ASSERT_EQ(desk->boxes.size(), 2u) << qPrintable(desk->boxTexts().join(QLatin1Char('|')).left(2000));
    EXPECT_TRUE(desk->boxes[0].text.contains(QStringLiteral("10.000 caratteri incollati non sono entrati")))
        << qPrintable(desk->boxes[0].text);
    EXPECT_TRUE(desk->boxes[1].text.startsWith(
        QStringLiteral("Codice \"%1…\" non trovato").arg(QString(40, u'z'))))
        << qPrintable(desk->boxes[1].text);
    EXPECT_EQ(T(*d, 1, COL_IDARTSER), QString());
    if (d->Griglia()->GetInPlaceEditor()) Tasto(Qt::Key_Escape);
}

// A paste past a cell's stop gives one message, what the stop left out; the message taking the
// focus for a while does not end the cell, which is still open on what went in. Before, the text
// was taken as the message came up and refused at once in a second one.
TEST_P(CelleDocumentoX, UnIncollaOltreLoStopDiUnaCellaDaUnSoloMessaggio)
{
    ScriviInCella(0, COL_CODICE, QStringLiteral("A1"));
    ASSERT_EQ(T(*d, 0, COL_IDARTSER), idA1) << qPrintable(desk->boxTexts().join(" | "));
    BoxPrendonoIlFuoco(true);
    const struct
    {
        int riga, col;
        QChar c;
    } casi[] = {{0, COL_QTA, u'7'}, {1, COL_CODICE, u'z'}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.col);
        const QString prima = T(*d, c.riga, c.col);
        desk->boxes.clear();
        QApplication::clipboard()->setText(QString(40'000, c.c));
        ClicCella(d->Griglia(), c.riga, c.col);
        Tasto(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(QLatin1Char('|')).left(2000));
        EXPECT_TRUE(desk->boxes[0].text.contains(QStringLiteral("10.000 caratteri incollati non sono entrati")))
            << qPrintable(desk->boxes[0].text.left(500));
        QWidget* cella = d->Griglia()->GetInPlaceEditor();
        ASSERT_NE(cella, nullptr);
        // In the cell, or in the list of the entries a code cell opens on what was typed.
        QWidget* f = QApplication::focusWidget();
        auto* lista = qobject_cast<QComboBox*>(cella);
        EXPECT_TRUE(f && (f == cella || cella->isAncestorOf(f) || (lista && f == lista->view())));
        // Esc gives the paste up: the cell as it was.
        Tasto(Qt::Key_Escape);
        EXPECT_EQ(T(*d, c.riga, c.col), prima);
        EXPECT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(QLatin1Char('|')).left(2000));
    }
}

INSTANTIATE_TEST_SUITE_P(Editori, CelleDocumentoX, ::testing::ValuesIn(kTipiDocumento),
                         [](const auto& info) { return std::string(1, info.param.kind); });

namespace {

// The trial's articles: codes that share no beginning but "MALTA25" and "MALTA5", no minimum price.
class GrigliaDigitataX : public EditorDocumentoX
{
protected:
    void Articoli() override
    {
        idPia = articolo(QStringLiteral("PIA-30"), QStringLiteral("Piastrella 30x30"), 2.5, 0);
        idTubo = articolo(QStringLiteral("TUB-20"), QStringLiteral("Tubo rame 20"), 12, 0);
        idMalta = articolo(QStringLiteral("MALTA25"), QStringLiteral("Malta bastarda 25 kg"), 8, 0);
        articolo(QStringLiteral("MALTA5"), QStringLiteral("Malta bastarda 5 kg"), 3, 0);
    }
    // The document's lines as stored, in the order typed: "identity quantity price".
    QStringList Righe() const
    {
        const QLatin1String art(GetParam().kind == 'P' ? "IDART" : "IDARTSER");
        CDaoRecordset rs(theApp.m_pDB);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT %1, QUANTITA, PREZZO FROM %2 WHERE %3 = %4 ORDER BY ID")
                                   .arg(art, QLatin1String(GetParam().righe), QLatin1String(GetParam().idDoc),
                                        d->m_strIDCarica));
        QStringList righe;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            QStringList campi;
            for (int i = 0; i < 3; ++i) {
                const COleVariant v = rs.GetFieldValue(i);
                campi << QString::number(v.vt == VT_I4 ? double(v.lVal) : v.dblVal);
            }
            righe << campi.join(QLatin1Char(' '));
        }
        return righe;
    }
    // Whether the keyboard is in the grid (on it, or in a cell of it).
    bool FuocoNellaGriglia() const
    {
        QWidget* f = QApplication::focusWidget();
        return f && (f == d->Griglia() || d->Griglia()->isAncestorOf(f));
    }
    QString idPia, idTubo, idMalta;
};

} // namespace

// The trial's keys at a clerk's pace after one click on the first code cell: a code or its
// beginning settled by Enter leaves the next line's code waiting, by Tab the line's quantity,
// and Right the next cell; what is typed next goes there. Before, only the first line was
// filled: the next codes, the quantity and the price were lost, and the Enters went on to the
// buttons under the grid.
TEST_P(GrigliaDigitataX, CioCheSiDigitaDopoInvioTabEFrecciaVaNellaCella)
{
    ClicCella(d->Griglia(), 0, COL_CODICE);
    DigitaAlRitmo(QStringLiteral("PIA-30\nTUB-20\nMALTA25\t5"));
    Tasto(Qt::Key_Right);
    // Right from the quantity: the price.
    DigitaAlRitmo(QStringLiteral("7,5\npia\t3\n"));
    EXPECT_TRUE(FuocoNellaGriglia()) << "Enter never leaves the grid";
    // Right from a code: its name, where the window lets it be typed over; else the quantity.
    const bool bNome = d->Variante().bNomeModificabile;
    DigitaAlRitmo(QStringLiteral("TUB-20"));
    Tasto(Qt::Key_Right);
    DigitaAlRitmo(bNome ? QStringLiteral("Tubo posato\n") : QStringLiteral("2\n"));
    EXPECT_TRUE(FuocoNellaGriglia());
    EXPECT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(" | "));

    Clic(d->GetDlgItem(IDOK));
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
    // By hand: the article's price where none was typed; MALTA25 at 7,50 typed.
    EXPECT_EQ(Righe(), (QStringList{idPia + QStringLiteral(" 1 2.5"), idTubo + QStringLiteral(" 1 12"),
                                    idMalta + QStringLiteral(" 5 7.5"), idPia + QStringLiteral(" 3 2.5"),
                                    idTubo + (bNome ? QStringLiteral(" 1 12") : QStringLiteral(" 2 12"))}));
    if (bNome) {
        EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM %1 WHERE %2 = %3 ORDER BY ID DESC")
                           .arg(QLatin1String(GetParam().righe), QLatin1String(GetParam().idDoc), d->m_strIDCarica)),
                  QStringLiteral("Tubo posato"));
    }
}

// A code that begins none, settled by F10 or a click on OK while its cell is open: refused with
// the code quoted, the cell open again holding it, nothing stored; its correction is then saved.
TEST_P(GrigliaDigitataX, UnCodiceCheNonTrovaNullaFermaF10EOk)
{
    struct Caso
    {
        const char* nome;
        std::function<void()> comando;
    };
    const Caso casi[] = {
        {"F10", [] { Tasto(Qt::Key_F10); }},
        {"OK", [this] { Clic(d->GetDlgItem(IDOK)); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        desk->boxes.clear();
        ClicCella(d->Griglia(), 0, COL_CODICE);
        DigitaAlRitmo(QStringLiteral("PIX"));
        c.comando();
        EXPECT_EQ(desk->boxTexts(),
                  QStringList{QStringLiteral(
                      "Codice \"PIX\" non trovato tra gli articoli.\nCorreggere il codice o sceglierlo dall'elenco.")});
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(GetParam().testata))), QStringLiteral("0"));
        auto* cella = qobject_cast<QComboBox*>(d->Griglia()->GetInPlaceEditor());
        ASSERT_NE(cella, nullptr) << "the cell is open again";
        EXPECT_EQ(cella->currentText(), QStringLiteral("PIX"));
        Tasto(Qt::Key_Escape);
    }
    desk->boxes.clear();
    ClicCella(d->Griglia(), 0, COL_CODICE);
    DigitaAlRitmo(QStringLiteral("PIA"));
    Tasto(Qt::Key_F10);
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(Righe(), QStringList{idPia + QStringLiteral(" 1 2.5")});
}

INSTANTIATE_TEST_SUITE_P(Editori, GrigliaDigitataX, ::testing::ValuesIn(kTipiDocumento),
                         [](const auto& info) { return std::string(1, info.param.kind); });
