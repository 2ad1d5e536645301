// A number box typed into as the office does: entered by Tab or by a mouse press, left by Tab.
// What it shows afterwards keeps the value typed, a text that is no number is refused at once
// naming the box, and Ctrl+A selects the whole text.
#include "ControlsTestSupport.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_EditNum.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A row as the editors lay one out: the label, the number box, a field after it.
struct Riga
{
    ScriptedDesktop desk;
    MessageTargetWidget dlg;
    QS_EditNum* box = new QS_EditNum;
    QLineEdit* dopo = new QLineEdit;

    Riga()
    {
        auto* l = new QHBoxLayout(&dlg);
        l->addWidget(new QLabel(QStringLiteral("Importo:")));
        l->addWidget(box);
        l->addWidget(dopo);
        dlg.resize(400, 60);
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }
    // Into the box as a person gets there: Tab from the field before it (the focus goes round),
    // or a mouse press inside it; whatever it held is selected and typed over.
    void Entra(bool bMouse)
    {
        dopo->setFocus(Qt::OtherFocusReason);
        if (bMouse) {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        } else {
            QTest::keyClick(dopo, Qt::Key_Tab);
        }
        ASSERT_TRUE(box->hasFocus());
    }
    void Esci() { QTest::keyClick(box, Qt::Key_Tab); }
};

} // namespace

TEST(EditNumDigitato, LasciataColTabMostraLoStessoNumeroORifiutaIlTesto)
{
    struct Caso
    {
        const char* digitato;
        const char* mostrato; // nullptr: refused, the text stays as typed and the focus in the box
    };
    const Caso casi[] = {
        {"1.250", "1.250,0"},     {"1.000.000", "1.000.000,0"}, {"1.234,56", "1.234,56"}, {"1234,5", "1.234,5"},
        {"12.50", "12,50"},       {"-1.500", "-1.500,0"},       {"1e5", nullptr},         {"12,3,4", nullptr},
        {"1.00.0", nullptr},      {"tre", nullptr},
    };
    for (bool bMouse : {false, true}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.digitato) + (bMouse ? " mouse" : " tab"));
            Riga r;
            r.box->setText(QStringLiteral("18,50"));
            r.Entra(bMouse);
            QTest::keyClicks(r.box, QString::fromUtf8(c.digitato));
            ASSERT_EQ(r.box->text(), QString::fromUtf8(c.digitato));
            r.Esci();
            if (c.mostrato) {
                EXPECT_EQ(r.box->text(), QString::fromUtf8(c.mostrato));
                EXPECT_TRUE(r.dopo->hasFocus());
                EXPECT_TRUE(r.desk.boxes.empty()) << qPrintable(r.desk.boxTexts().join(QLatin1Char('|')));
            } else {
                EXPECT_EQ(r.box->text(), QString::fromUtf8(c.digitato));
                EXPECT_TRUE(r.box->hasFocus());
                EXPECT_EQ(r.desk.boxTexts(),
                          QStringList{QStringLiteral("ATTENZIONE! \n\"%1\" in \"Importo\" non è un numero: scriverlo "
                                                     "come 1.234,56.")
                                          .arg(QString::fromUtf8(c.digitato))});
            }
        }
    }
}

TEST(EditNumDigitato, CtrlASelezionaTuttoSenzaRiscrivereLaCasella)
{
    Riga r;
    // The price boxes let only digits and separators be typed.
    r.box->SetAllowedChars("01234567890,-.");
    r.box->setText(QStringLiteral("18,50"));
    QTest::mouseClick(r.box, Qt::LeftButton, {}, QPoint(r.box->width() / 2, r.box->height() / 2));
    ASSERT_TRUE(r.box->hasFocus());
    QTest::keyClick(r.box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(r.box->text(), QStringLiteral("18,50"));
    EXPECT_EQ(r.box->selectedText(), QStringLiteral("18,50"));
    QTest::keyClicks(r.box, QStringLiteral("20"));
    EXPECT_EQ(r.box->text(), QStringLiteral("20"));
    r.Esci();
    EXPECT_EQ(r.box->text(), QStringLiteral("20,0"));
}

TEST(EditNumDigitato, CasellaDiTestoConUnNumeroNonSiRiformatta)
{
    // A stock count: read as typed, shown as written.
    ScriptedDesktop desk;
    QS_Edit e;
    e.SetTipo(TipoNumero::Numero);
    e.setText(QStringLiteral("1.000"));
    e.FormatNumberText();
    EXPECT_EQ(e.text(), QStringLiteral("1.000"));
    QString t;
    ASSERT_TRUE(e.NumberText(&t));
    EXPECT_EQ(t, QStringLiteral("1000"));
    // A plain text box holds no number.
    QS_Edit testo;
    testo.setText(QStringLiteral("1.000"));
    EXPECT_FALSE(testo.NumberText(&t));
}

namespace {

enum class Tipo
{
    Numero,  // QS_EditNum: quantities, percentages
    Importo, // QS_EditNum of money, shown at the cent
    Conteggio // text box holding a number, never reformatted
};

// A box of `tipo`, aligned as its window has it, showing `mostrato` and not focused.
QS_Edit* Prepara(Riga& r, Tipo tipo, bool bDestra, const QString& mostrato)
{
    QS_Edit* e = r.box;
    if (tipo == Tipo::Conteggio) {
        // Swap the number box for a text box holding a number, in the same place.
        auto* c = new QS_Edit;
        c->SetTipo(TipoNumero::Numero);
        static_cast<QHBoxLayout*>(r.dlg.layout())->insertWidget(1, c);
        r.box->hide();
        c->show();
        e = c;
    }
    if (tipo == Tipo::Importo) e->SetDecimali(2);
    e->setAlignment(bDestra ? Qt::AlignRight : Qt::AlignLeft);
    r.dopo->setFocus(Qt::OtherFocusReason);
    e->setText(mostrato);
    return e;
}

void Premi(QS_Edit* e, QPoint p)
{
    QTest::mouseClick(e, Qt::LeftButton, {}, p);
}

} // namespace

TEST(EditNumDigitato, PressioneDelMouseSelezionaLaCifraCheSiRiscrive)
{
    // The boxes the office found prefixed: "Sp Trasporto/varie" 0,00 took 30 as 300,00, the site
    // discount 0,00 took 50 as 0,0050, the progress quantity 1 took 16 as 161.
    struct Caso
    {
        Tipo tipo;
        bool bDestra;
        const char* mostrato;
        const char* digitato;
        const char* dopo; // shown once left by Tab
    };
    const Caso casi[] = {
        {Tipo::Importo, true, "0,00", "30", "30,00"},   {Tipo::Importo, false, "0,00", "50", "50,00"},
        {Tipo::Numero, true, "1", "16", "16,0"},        {Tipo::Numero, true, "0", "5", "5,0"},
        {Tipo::Numero, true, "0,0", "12.50", "12,50"},  {Tipo::Importo, true, "0,00", "12,345", "12,35"},
        {Tipo::Conteggio, false, "1", "16", "16"},      {Tipo::Numero, false, "1.500,0", "2", "2,0"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.mostrato) + " " + c.digitato + (c.bDestra ? " destra" : " sinistra"));
        Riga r;
        QS_Edit* e = Prepara(r, c.tipo, c.bDestra, QString::fromUtf8(c.mostrato));
        Premi(e, QPoint(e->width() / 2, e->height() / 2));
        ASSERT_TRUE(e->hasFocus());
        EXPECT_EQ(e->selectedText(), QString::fromUtf8(c.mostrato));
        QTest::keyClicks(e, QString::fromUtf8(c.digitato));
        EXPECT_EQ(e->text(), QString::fromUtf8(c.digitato));
        QTest::keyClick(e, Qt::Key_Tab);
        EXPECT_EQ(e->text(), QString::fromUtf8(c.dopo));
        EXPECT_TRUE(r.desk.boxes.empty()) << qPrintable(r.desk.boxTexts().join(QLatin1Char('|')));
    }
}

TEST(EditNumDigitato, SecondaPressioneNellaCasellaPosaIlCursore)
{
    Riga r;
    QS_Edit* e = Prepara(r, Tipo::Importo, true, QStringLiteral("0,00"));
    Premi(e, QPoint(e->width() / 2, e->height() / 2));
    QTest::keyClicks(e, QStringLiteral("30"));
    // Already in the box: the press at its left edge puts the caret before the figure.
    Premi(e, QPoint(2, e->height() / 2));
    EXPECT_TRUE(e->selectedText().isEmpty());
    EXPECT_EQ(e->cursorPosition(), 0);
    QTest::keyClicks(e, QStringLiteral("1"));
    EXPECT_EQ(e->text(), QStringLiteral("130"));

    // A text box alike: the first press selects the name it holds, the second places the caret.
    Riga t;
    auto* testo = new QS_Edit;
    static_cast<QHBoxLayout*>(t.dlg.layout())->insertWidget(1, testo);
    testo->show();
    testo->setText(QStringLiteral("Rossi"));
    t.dopo->setFocus(Qt::OtherFocusReason);
    Premi(testo, QPoint(testo->width() - 4, testo->height() / 2));
    ASSERT_TRUE(testo->hasFocus());
    EXPECT_EQ(testo->selectedText(), QStringLiteral("Rossi"));
    Premi(testo, QPoint(testo->width() - 4, testo->height() / 2));
    EXPECT_TRUE(testo->selectedText().isEmpty());
    QTest::keyClicks(testo, QStringLiteral(" srl"));
    EXPECT_EQ(testo->text(), QStringLiteral("Rossi srl"));
}

TEST(EditNumDigitato, OgniCarattereDigitatoRestaFinoAlRifiutoDellaCifra)
{
    // The sets the windows give their number boxes: digits and separators, or whole numbers only.
    struct Caso
    {
        const char* insieme;
        Tipo tipo;
        const char* digitato;
        const char* dopo; // nullptr: refused naming the box, focus back
    };
    const Caso casi[] = {
        {"01234567890,-.2", Tipo::Importo, "1e5", nullptr},  {"01234567890,-.2", Tipo::Importo, "1r50", nullptr},
        {"01234567890,-.2", Tipo::Importo, "tre", nullptr},  {"01234567890-.4", Tipo::Numero, "2x", nullptr},
        {"01234567890-", Tipo::Conteggio, "3,2", "3,2"},     {"01234567890-", Tipo::Conteggio, "3.5kg", nullptr},
        {"01234567890,-.2", Tipo::Importo, "1.500", "1.500,00"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.insieme) + " " + c.digitato);
        Riga r;
        QS_Edit* e = Prepara(r, c.tipo, true, QStringLiteral("0"));
        e->SetAllowedChars(c.insieme);
        e->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(e, QString::fromUtf8(c.digitato));
        EXPECT_EQ(e->text(), QString::fromUtf8(c.digitato));
        QTest::keyClick(e, Qt::Key_Tab);
        if (c.dopo) {
            EXPECT_EQ(e->text(), QString::fromUtf8(c.dopo));
            EXPECT_TRUE(r.desk.boxes.empty()) << qPrintable(r.desk.boxTexts().join(QLatin1Char('|')));
            continue;
        }
        EXPECT_TRUE(e->hasFocus());
        EXPECT_EQ(r.desk.boxTexts(), QStringList{QStringLiteral("ATTENZIONE! \n\"%1\" in \"Importo\" non è un numero: "
                                                                "scriverlo come 1.234,56.")
                                                     .arg(QString::fromUtf8(c.digitato))});
    }
}

TEST(EditNumDigitato, ImportoScrittoDalProgrammaMostratoAlCentesimo)
{
    Riga r;
    QS_Edit* e = Prepara(r, Tipo::Importo, true, QStringLiteral("50,080"));
    EXPECT_EQ(e->text(), QStringLiteral("50,08"));
    QString membro;
    ASSERT_TRUE(e->NumberText(&membro));
    EXPECT_EQ(membro, QStringLiteral("50,08"));
    // A rate keeps the decimals it has.
    Riga a;
    QS_Edit* aliquota = Prepara(a, Tipo::Numero, true, QStringLiteral("4,125"));
    EXPECT_EQ(aliquota->text(), QStringLiteral("4,125"));
}
