// The count and weight boxes of the article editor typed into as the office does: a comma or a
// letter a person types is kept in the box, never dropped to make another figure; the figure is
// stored as written, or refused naming the box.
#include "CatalogoFixture.h"

#include "QS_Func/QS_Edit.h"
#include "catalogue/DlgArticolo.h"
#include "catalogue/DlgServizio.h"
#include "forms/EditorBase.h"
#include "platform/ui/Casella.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

// Drives the article and service editors mostly by mouse and keyboard, because a box checks its
// text when the focus leaves it and once more at OK. A test opens an editor, types into a box,
// presses Tab and reads the messages the scripted desktop collected; an accepted value is then
// saved and read back from the table. A refused value stays in its box with the focus. The message
// list is cleared before a step, so that what it holds afterwards comes from that step. The window
// has to be active first, or no box can have the focus.
TEST_F(CatalogoTest, PesoEConteggiConLaVirgolaOUnaLettera)
{
    // nome is the label as the refusal quotes it, colonna the table column the figure is read back
    // from.
    struct Caso
    {
        int id;
        const char* nome;
        const char* colonna;
        const char* digitato;
        double salvato; // NaN: refused
    };
    // NaN stands for a refusal so that 0 and every other number stay usable as expected values. It
    // is unequal even to itself, so it has to be tested with isnan.
    const double kRifiutato = std::nan("");
    // The comma marks decimals and the dot groups thousands, so "1.000" is a thousand and not one.
    // "1e5" is a number to the usual C conversions but has to be refused here because of its
    // letter.
    const Caso casi[] = {
        {DlgArticolo::IDC_PESO, "Peso Kg", "PESO", "3,2", 3.2},
        {DlgArticolo::IDC_PESO, "Peso Kg", "PESO", "0,75", 0.75},
        {DlgArticolo::IDC_SCORTA, "Scorta Minima", "SCORTA", "2,5", 2.5},
        {DlgArticolo::IDC_IMBALLO, "Q.ta x Collo", "IMBALLO", "1.000", 1000},
        {DlgArticolo::IDC_PESO, "Peso Kg", "PESO", "3kg", kRifiutato},
        {DlgArticolo::IDC_CARICO, "Carico Iniziale", "CARICO", "1e5", kRifiutato},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.nome) + " " + c.digitato);
        // A new editor for each case, since a saved one has ended and a refused one still holds
        // the bad figure.
        DlgArticolo d;
        d.m_strTitolo = QStringLiteral("Nuovo");
        d.InitDialog();
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        auto* nome = d.GetDlgItemAs<QLineEdit>(DlgArticolo::IDC_NOME);
        QTest::mouseClick(nome, Qt::LeftButton, {}, nome->rect().center());
        QTest::keyClicks(nome, QStringLiteral("Piastrella"));
        desk->boxes.clear();
        auto* e = d.GetDlgItemAs<QLineEdit>(c.id);
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() / 2, e->height() / 2));
        ASSERT_TRUE(e->hasFocus());
        QTest::keyClicks(e, QString::fromUtf8(c.digitato));
        // Checked before Tab, while only the typing has acted: a box that dropped the comma would
        // show "32" for "3,2", a valid figure ten times too large.
        EXPECT_EQ(e->text(), QString::fromUtf8(c.digitato));
        QTest::keyClick(e, Qt::Key_Tab);
        if (std::isnan(c.salvato)) {
            EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("ATTENZIONE! \n\"%1\" in \"%2\" non è un numero: "
                                                                   "scriverlo come 1.234,56.")
                                                        .arg(QString::fromUtf8(c.digitato), QString::fromUtf8(c.nome))});
            EXPECT_TRUE(e->hasFocus());
            // A refused figure is not saved, so the editor is dropped here without OK.
            continue;
        }
        EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_EQ(e->text(), QString::fromUtf8(c.digitato));
        // The answer has to be ready before OK, which asks the question while it runs.
        desk->answerBox(QStringLiteral("Sei sicuro di volerlo inserire"), IDYES, true);
        d.OnBnClickedOk();
        ASSERT_TRUE(d.IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        // m_strID holds the new row's ID once the save is done. The values are compared as
        // numbers, so the way the database writes 1000 or 0.75 does not matter.
        EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT %1 FROM ARTICOLI WHERE ID=%2").arg(QLatin1String(c.colonna), d.m_strID))
                             .toDouble(),
                         c.salvato);
    }
}

TEST_F(CatalogoTest, ScontoOltreCentoORicaricoNegativoRifiutatiNessunListinoSottoZero)
{
    DlgArticolo d;
    d.m_strTitolo = QStringLiteral("Nuovo");
    d.InitDialog();
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // Returns the box so that the caller can check focus and selection after Tab. On a refusal Tab
    // does not move on, and the returned box is the one still focused.
    auto digita = [&](int id, const QString& testo) {
        auto* e = d.GetDlgItemAs<QLineEdit>(id);
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() / 2, e->height() / 2));
        EXPECT_TRUE(e->hasFocus());
        QTest::keyClicks(e, testo);
        QTest::keyClick(e, Qt::Key_Tab);
        return e;
    };
    // Gives the limits something to act on. A discount of 150% on 12,50 would make a cost of
    // -6,25, and a mark-up of -120% would make a price below zero; with a purchase price of 0 both
    // would stay at 0 and the sign check would prove nothing.
    digita(DlgArticolo::IDC_PREZZO_ACQ, QStringLiteral("12,50"));
    struct Caso
    {
        int id;
        const char* digitato;
        const char* rifiuto;
    };
    const Caso casi[] = {
        {DlgArticolo::IDC_SCONTO_ACQ, "150", "ATTENZIONE! \n150 in \"Sconto %\" è fuori dai limiti: da 0 a 100."},
        {DlgArticolo::IDC_SCONTO_ACQ, "-10", "ATTENZIONE! \n-10 in \"Sconto %\" è fuori dai limiti: da 0 a 100."},
        // A mark-up below -100 would price the list below zero.
        {DlgArticolo::IDC_RICARICO1, "-120", "ATTENZIONE! \n-120 in \"Ricarico %\" è troppo piccolo: il minimo è -100."},
    };
    // One editor serves all the cases. The second discount is typed over the 10 that corrected the
    // first, and its message must quote -10 alone.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        desk->boxes.clear();
        auto* e = digita(c.id, QString::fromUtf8(c.digitato));
        EXPECT_EQ(desk->boxTexts(), QStringList{QString::fromUtf8(c.rifiuto)});
        EXPECT_TRUE(e->hasFocus());
        // The refused figure is left selected, so the correction below replaces it with no click
        // or key to select it. Otherwise "10" would be added to "150".
        EXPECT_EQ(e->selectedText(), QString::fromUtf8(c.digitato));
        // No list price below zero while the refused figure stands.
        for (int p : {DlgArticolo::IDC_COSTO, DlgArticolo::IDC_PREZZO1, DlgArticolo::IDC_PREZZO2, DlgArticolo::IDC_PREZZO3})
            EXPECT_FALSE(d.GetDlgItemText(p).trimmed().startsWith(QLatin1Char('-'))) << p << qPrintable(d.GetDlgItemText(p));
        // The correction replaces it and is taken.
        desk->boxes.clear();
        QTest::keyClicks(e, QStringLiteral("10"));
        EXPECT_EQ(e->text(), QStringLiteral("10"));
        QTest::keyClick(e, Qt::Key_Tab);
        EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    }
    // A list price below the cost is the firm's choice: saved, its mark-up shown below zero.
    digita(DlgArticolo::IDC_NOME, QStringLiteral("Piastrella"));
    // The discount was left at 10, so 12,50 comes down to 11,25 and a price of 5 lies well below
    // it. The negative mark-up, about -55,6%, is above the minimum of -100 and does not stop the
    // save.
    digita(DlgArticolo::IDC_PREZZO3, QStringLiteral("5"));
    EXPECT_TRUE(d.GetDlgItemText(DlgArticolo::IDC_RICARICO3).trimmed().startsWith(QLatin1Char('-')))
        << qPrintable(d.GetDlgItemText(DlgArticolo::IDC_RICARICO3));
    desk->answerBox(QStringLiteral("Sei sicuro di volerlo inserire"), IDYES, true);
    d.OnBnClickedOk();
    ASSERT_TRUE(d.IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_EQ(text(QStringLiteral("SELECT PREZZO3 FROM ARTICOLI WHERE ID=") + d.m_strID), QStringLiteral("5"));
}

// Every price and cost box of the two catalogue editors, found by its label, refuses a figure
// below zero naming the box and takes 0; a copy of a record stored below zero is not saved.
TEST_F(CatalogoTest, PrezziECostiDelCatalogoMaiSottoZero)
{
    const QString art = articolo(QStringLiteral("N1"), QStringLiteral("Copia errata"));
    // Written straight into the table, because the editor refuses these figures when they are
    // typed.
    exec(QStringLiteral("UPDATE ARTICOLI SET PREZZOACQ=-6, PREZZO1=-7.6, PREZZO2=-8.5, PREZZO3=-9.4 WHERE ID=") + art);
    const QString ser = servizio(QStringLiteral("S1"), QStringLiteral("Posa errata"));
    exec(QStringLiteral("UPDATE SERVIZI SET PREZZO=-38, COSTO=-3 WHERE ID=") + ser);
    // %1 is the figure as typed, %2 the label of the box.
    const QString kRifiuto = QStringLiteral("ATTENZIONE! \n%1 in \"%2\" è troppo piccolo: il minimo è 0.");
    // Goes by label and not by ID, so a price or cost box added later is found too and changes the
    // count that prova() expects. Read-only boxes are left out, since nothing can be typed there.
    auto caselle = [](CDialog& d) {
        QList<QS_Edit*> l;
        for (QS_Edit* e : d.findChildren<QS_Edit*>()) {
            const QString nome = NomeCasella(e);
            if (e->IsNumberBox() && !e->isReadOnly() && (nome.contains(QStringLiteral("Prezzo")) || nome.contains(QStringLiteral("Costo"))))
                l << e;
        }
        return l;
    };
    auto prova = [&](CDialog& d, int nCaselle) {
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        const QList<QS_Edit*> l = caselle(d);
        // Without the count a changed label would leave the list short or empty, and the loop
        // would pass without testing those boxes.
        EXPECT_EQ(l.size(), nCaselle);
        for (QS_Edit* e : l) {
            SCOPED_TRACE(NomeCasella(e).toStdString());
            desk->boxes.clear();
            QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
            ASSERT_TRUE(e->hasFocus());
            QTest::keyClicks(e, QStringLiteral("-6"));
            QTest::keyClick(e, Qt::Key_Tab);
            EXPECT_EQ(desk->boxTexts(), QStringList{kRifiuto.arg(QStringLiteral("-6"), NomeCasella(e))});
            EXPECT_TRUE(e->hasFocus());
            desk->boxes.clear();
            // Typed with nothing but the selection left by the refusal: it has to replace "-6", as
            // "-60" would be refused again. 0 is the limit itself and is accepted.
            QTest::keyClicks(e, QStringLiteral("0"));
            QTest::keyClick(e, Qt::Key_Tab);
            EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        }
    };
    // Purchase price, the three list prices (the first is the minimum); the service's price and cost.
    {
        DlgArticolo d;
        d.m_strTitolo = QStringLiteral("Nuovo");
        d.InitDialog();
        prova(d, 4);
    }
    {
        DlgServizio d;
        d.m_strTitolo = QStringLiteral("Nuovo");
        d.InitDialog();
        prova(d, 2);
    }
    // Copies of the records stored below zero: OK names the first such box, nothing is written.
    auto copia = [&](EditorBase& d, const QString& tabella, const QString& rifiuto) {
        const QString righe = text(QStringLiteral("SELECT Count(*) FROM ") + tabella);
        d.InitDialog();
        // Cleared after loading, so the single message expected below can only come from OK.
        desk->boxes.clear();
        d.OnBnClickedOk();
        EXPECT_FALSE(d.IsEnded());
        ASSERT_EQ(desk->boxes.size(), 1u);
        EXPECT_TRUE(desk->boxTexts().at(0).startsWith(rifiuto)) << qPrintable(desk->boxTexts().at(0));
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ") + tabella), righe);
    };
    {
        DlgArticolo d;
        d.m_strTitolo = QStringLiteral("Duplica");
        // m_strID stays unset: the figures come from the stored article, but OK would add a new
        // row.
        d.m_strIDCarica = art;
        copia(d, QStringLiteral("ARTICOLI"), QStringLiteral("ATTENZIONE! \n-6"));
        // value(0) gives an empty string when there is no message, so this line fails as a plain
        // check even if copia() stopped early.
        EXPECT_TRUE(desk->boxTexts().value(0).contains(QStringLiteral("in \"Prezzo\" è troppo piccolo")));
    }
    {
        DlgServizio d;
        d.m_strTitolo = QStringLiteral("Nuovo");
        // The service editor takes the source of its copy from m_strCodice, which receives the
        // row's ID here, and keeps the title "Nuovo".
        d.m_strCodice = ser;
        // Both figures of the service are below zero; the price, -38, is named before the cost,
        // -3.
        copia(d, QStringLiteral("SERVIZI"), QStringLiteral("ATTENZIONE! \n-38"));
    }
}

// The VAT rate of both catalogue editors, found by its label, is a percentage: a rate outside
// 0-100 is refused as the box is left and at OK, naming the box, and nothing is stored; a rate
// with decimals is stored as typed.
TEST_F(CatalogoTest, AliquotaIvaDelCatalogoDaZeroACento)
{
    struct Caso
    {
        const char* digitato;
        const char* mostrato; // in the refusal; nullptr: taken
        double salvato;
    };
    // The accepted rate has to come last: its OK ends the editor that all the cases share. The 0
    // in the refused rows is never compared. "1.500,00" is quoted as "1.500" in the message, while
    // the box keeps what was typed.
    const Caso casi[] = {
        {"220", "220", 0},
        {"-22", "-22", 0},
        {"1.500,00", "1.500", 0},
        {"22,5", nullptr, 22.5},
    };
    auto prova = [&](auto& d, const QString& tabella, int idNome, const QString& nomeRecord) {
        ASSERT_TRUE(Mostra(d));
        Digita(d, idNome, nomeRecord);
        QS_Edit* iva = nullptr;
        for (QS_Edit* e : d.template findChildren<QS_Edit*>())
            if (e->IsNumberBox() && !e->isReadOnly() && NomeCasella(e).contains(QStringLiteral("IVA"))) {
                // Fails if a second box matches, so the test cannot go on unnoticed with the wrong
                // one.
                EXPECT_EQ(iva, nullptr) << qPrintable(NomeCasella(e));
                iva = e;
            }
        ASSERT_NE(iva, nullptr);
        const QString nome = NomeCasella(iva);
        EXPECT_EQ(nome, QStringLiteral("IVA %"));
        const QString righe = text(QStringLiteral("SELECT Count(*) FROM ") + tabella);
        // Queued once for all the cases. The refused ones show the refusal alone and do not reach
        // this question, so the answer is still there for the rate that is saved.
        desk->answerBox(QStringLiteral("Sei sicuro di volerlo inserire"), IDYES, true);
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.digitato);
            desk->boxes.clear();
            QTest::mouseClick(iva, Qt::LeftButton, {}, iva->rect().center());
            ASSERT_TRUE(iva->hasFocus());
            // The box still holds the figure of the case before, which the new one has to replace
            // in full.
            QTest::keyClick(iva, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(iva, QString::fromUtf8(c.digitato));
            QTest::keyClick(iva, Qt::Key_Tab);
            if (!c.mostrato) {
                EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
                d.OnBnClickedOk();
                ASSERT_TRUE(d.IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
                EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT IVA FROM %1 WHERE ID=%2").arg(tabella, d.m_strID))
                                     .toDouble(),
                                 c.salvato);
                continue;
            }
            const QString rifiuto =
                QStringLiteral("ATTENZIONE! \n%1 in \"IVA %\" è fuori dai limiti: da 0 a 100.").arg(QString::fromUtf8(c.mostrato));
            EXPECT_EQ(desk->boxTexts(), QStringList{rifiuto});
            EXPECT_TRUE(iva->hasFocus());
            EXPECT_EQ(iva->text(), QString::fromUtf8(c.digitato));
            // OK refuses it as well: nothing stored.
            desk->boxes.clear();
            d.OnBnClickedOk();
            EXPECT_FALSE(d.IsEnded());
            EXPECT_EQ(desk->boxTexts(), QStringList{rifiuto});
            // Compared with the count taken before the first case, so a row written by any refused
            // OK so far would show.
            EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ") + tabella), righe);
        }
    };
    {
        DlgArticolo d;
        d.m_strTitolo = QStringLiteral("Nuovo");
        d.InitDialog();
        prova(d, QStringLiteral("ARTICOLI"), DlgArticolo::IDC_NOME, QStringLiteral("Piastrella"));
    }
    {
        DlgServizio d;
        d.m_strTitolo = QStringLiteral("Nuovo");
        d.InitDialog();
        prova(d, QStringLiteral("SERVIZI"), DlgServizio::IDC_NOME, QStringLiteral("Posa cavi"));
    }
}

TEST_F(CatalogoTest, CodiciEBarcodeFinoAllaLoroLunghezza)
{
    // A code pasted whole by the context menu's paste keys, then one more letter typed: the box
    // keeps a code's length and says what it left out; what is stored is what it shows.
    struct Caso
    {
        bool bServizio;
        int id;
        const char* nome;
        const char* colonna;
        int nStop;
    };
    const Caso casi[] = {
        {false, DlgArticolo::IDC_CODICE, "Codice", "COD", 50},
        {false, DlgArticolo::IDC_CODICEF, "Codice Artic. del Fornitore", "CODICEF", 50},
        {false, DlgArticolo::IDC_BARCODE, "Barcode", "BARCODE", 30},
        {true, DlgServizio::IDC_CODICE, "Codice", "COD", 50},
        {true, DlgServizio::IDC_BARCODE, "Barcode", "BARCODE", 30},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.bServizio ? "servizio " : "articolo ") + c.nome);
        std::unique_ptr<EditorBase> d;
        if (c.bServizio)
            d = std::make_unique<DlgServizio>();
        else
            d = std::make_unique<DlgArticolo>();
        d->InitDialog();
        d->show();
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        auto* nome = d->GetDlgItemAs<QLineEdit>(c.bServizio ? int(DlgServizio::IDC_NOME) : int(DlgArticolo::IDC_NOME));
        QTest::mouseClick(nome, Qt::LeftButton, {}, nome->rect().center());
        QTest::keyClicks(nome, QStringLiteral("Piastrella"));
        auto* e = d->GetDlgItemAs<QLineEdit>(c.id);
        QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
        ASSERT_TRUE(e->hasFocus());
        // The Barcode box of a new record opens with a proposed barcode. Selecting all makes the
        // paste replace it and not join it.
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        desk->boxes.clear();
        // Five million equal characters, far past either limit. As they are all 7, what the box
        // keeps is simply nStop sevens.
        QApplication::clipboard()->setText(QString(5'000'000, u'7'));
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(e->text(), QString(c.nStop, u'7'));
        ASSERT_EQ(desk->boxTexts().size(), 1);
        // Only the start of the message is compared, and a failure prints no more than 120
        // characters of it, as the text goes on after the colon.
        EXPECT_TRUE(desk->boxTexts()[0].startsWith(
            QStringLiteral("ATTENZIONE! \n\"%1\" contiene al massimo %2 caratteri: ").arg(QString::fromUtf8(c.nome)).arg(c.nStop)))
            << qPrintable(desk->boxTexts()[0].left(120));
        // An 8 and not another 7, so that it would be seen if it pushed out or replaced a
        // character of the full box.
        QTest::keyClick(e, Qt::Key_8);
        EXPECT_EQ(e->text(), QString(c.nStop, u'7'));
        d->OnBnClickedOk();
        ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        const QString tabella = c.bServizio ? QStringLiteral("SERVIZI") : QStringLiteral("ARTICOLI");
        // Rows saved by the earlier cases are still in the table, so the newest ID is put first.
        EXPECT_EQ(text(QStringLiteral("SELECT %1 FROM %2 ORDER BY ID DESC").arg(QString::fromLatin1(c.colonna), tabella)),
                  QString(c.nStop, u'7'));
    }
}
