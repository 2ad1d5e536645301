// What a number box hands to the rest of the program, read as the office types it, and the
// limits of a document's header values.
#include "support/ScriptedDesktop.h"

#include "app/DbUtil.h"
#include "app/NumberText.h"
#include "app/NumeroCasella.h"

#include <gtest/gtest.h>

// Typed text is normalised once, on its way into the member, so that readers with different ideas
// of the dot get the same value. StrToDouble would take "1.000" as 1, so the member must hold
// "1000".
TEST(NumeroCasella, TestoDelMembroLettoDaOgniLettoreAlloStessoValore)
{
    ScriptedDesktop desk;
    struct Caso
    {
        const char* digitato;
        const char* membro; // nullptr: refused
        double valore;
    };
    // Dots go when they could be mistaken for a decimal point: "12.345" becomes "12345". With a
    // comma present, as in "1.234,56", the text is kept, since the comma settles the reading. An
    // empty box is accepted and stays empty, with the value 0.
    const Caso casi[] = {
        {"1.000", "1000", 1000},
        {"1.500.000", "1500000", 1500000},
        {"12.345", "12345", 12345},
        {"-1.000", "-1000", -1000},
        {"1.234,56", "1.234,56", 1234.56},
        {"1234,5", "1234,5", 1234.5},
        {"12.50", "12.50", 12.5},
        {"0.125", "0.125", 0.125},
        {"7", "7", 7},
        {" 7 ", "7", 7},
        {"", "", 0},
        {"1e5", nullptr, 0},
        {"12,3,4", nullptr, 0},
        {"12,5,0", nullptr, 0},
        {"1.00.0", nullptr, 0},
        {"tre", nullptr, 0},
        {"+5", nullptr, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        // Filled beforehand, so the refused cases can show that the member keeps its former text.
        QString membro = QStringLiteral("prima");
        const bool ok = LeggiNumeroCasella(QString::fromUtf8(c.digitato), &membro);
        // Starts at a value no case expects, so the 0 of the empty box must really have been
        // written.
        double v = -1;
        // Both functions must accept and refuse the same texts; otherwise a value could be used
        // that the member never received.
        EXPECT_EQ(ValoreNumeroCasella(QString::fromUtf8(c.digitato), &v), ok);
        if (!c.membro) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(membro, QStringLiteral("prima"));
            continue;
        }
        ASSERT_TRUE(ok);
        EXPECT_EQ(membro, QString::fromUtf8(c.membro));
        EXPECT_DOUBLE_EQ(v, c.valore);
        // Every older reader agrees on the member: the statement, the value.
        EXPECT_DOUBLE_EQ(StrToDouble(membro), c.valore);
        EXPECT_DOUBLE_EQ(PrepareStrToDb(membro, 1).toDouble(), c.valore);
    }
    EXPECT_TRUE(desk.boxes.empty()) << qPrintable(desk.boxTexts().join(QLatin1Char('|')));
}

TEST(NumeroCasella, RifiutoNominaLaCasella)
{
    // The blanks around the typed text are trimmed before it is quoted.
    EXPECT_EQ(MessaggioNonNumero(QStringLiteral(" 1e5 "), QStringLiteral("Importo")),
              QStringLiteral("ATTENZIONE! \n\"1e5\" in \"Importo\" non è un numero: scriverlo come 1.234,56."));
}

// A refusal quotes at most 40 characters of what it refuses: a box stops a paste at 30.000
// characters, and a message box lays out whatever it is given.
TEST(NumeroCasella, RifiutoDiUnTestoLunghissimoNeCitaIPrimiQuarantaCaratteri)
{
    const QString incollato = QStringLiteral("Tubo ") + QString(29'995, u'x');
    // "Tubo " is 5 characters and 35 x's make 40; the ellipsis comes on top and marks the cut.
    const QString citato = QStringLiteral("Tubo ") + QString(35, u'x') + QStringLiteral("…");
    EXPECT_EQ(RifiutoCasella(TipoNumero::Importo, incollato, QStringLiteral("Sconto ulteriore")),
              QStringLiteral("ATTENZIONE! \n\"%1\" in \"Sconto ulteriore\" non è un numero: scriverlo come 1.234,56.")
                  .arg(citato));
    // A whole-number box has its own wording, with the accepted range in it, even when the text is
    // no number at all.
    EXPECT_EQ(RifiutoCasella(TipoNumero::Intero, incollato, QStringLiteral("Colli")),
              QStringLiteral("ATTENZIONE! \n\"%1\" in \"Colli\" non è accettato: scrivere un numero intero da 0 a "
                             "999.999.999.")
                  .arg(citato));
    // A figure of thirty thousand digits, past what a double holds: beyond the bounds, never the
    // 0 its overflow reads as, and its first forty digits quoted.
    const QString cifre(30'000, u'7');
    // A figure out of range stands without quotation marks, unlike text that is not a number, and
    // the ellipsis follows its fortieth digit.
    EXPECT_EQ(RifiutoCasella(TipoNumero::Quantita, cifre, QStringLiteral("Q.tà")),
              QStringLiteral("ATTENZIONE! \n%1… in \"Q.tà\" è fuori dai limiti: da -999.999 a 999.999.").arg(QString(40, u'7')));
    // The wording differs from one kind and sign to another, so only two things are checked: that
    // the text is refused and that the message stays short.
    for (const auto& [tipo, testo] : {std::pair{TipoNumero::Importo, QStringLiteral("-") + cifre}, std::pair{TipoNumero::Importo, cifre},
                                      std::pair{TipoNumero::Prezzo, QStringLiteral("-") + cifre},
                                      std::pair{TipoNumero::Percentuale, cifre}}) {
        const QString rifiuto = RifiutoCasella(tipo, testo, QStringLiteral("Casella"));
        EXPECT_FALSE(rifiuto.isEmpty()) << int(tipo);
        EXPECT_LT(rifiuto.size(), 200) << int(tipo);
    }
}

TEST(NumeroCasella, LimitiDellaTestata)
{
    struct Aliquota
    {
        double valore;
        bool ok;
    };
    // Both ends belong to the range: 0 and 100 pass, 100.01 does not.
    for (const Aliquota& a : {Aliquota{0, true}, Aliquota{22, true}, Aliquota{100, true}, Aliquota{100.01, false},
                              Aliquota{150, false}, Aliquota{-0.5, false}}) {
        const QString e = ControllaAliquota(QStringLiteral("IVA Ulteriore %"), a.valore);
        EXPECT_EQ(e.isEmpty(), a.ok) << a.valore;
        if (!a.ok) {
            EXPECT_TRUE(e.contains(QStringLiteral("\"IVA Ulteriore %\""))) << qPrintable(e);
        }
    }
    // The value is written without needless decimals: 250, not 250,00.
    EXPECT_EQ(ControllaAliquota(QStringLiteral("Al netto R.A."), 250),
              QStringLiteral("ATTENZIONE! \n250 in \"Al netto R.A.\" è fuori dai limiti: da 0 a 100."));

    struct Sconto
    {
        double sconto;
        double righe;
        bool ok;
    };
    // A discount may take the rows down to zero but no further, and it may not be negative. The
    // comparison is made at the cent: 100.004 counts as 100,00 and passes, 100.01 does not. With
    // rows at 0 only a discount of 0 is left, and with negative rows 5 is refused.
    const Sconto sconti[] = {
        {0, 0, true},       {0, 100, true},      {100, 100, true}, // equal: the document totals 0
        {100.004, 100, true},                                      // the same at the cent
        {100.01, 100, false}, {214.8, 146.8, false}, {1, 0, false}, {-1, 100, false}, {5, -10, false},
    };
    for (const Sconto& s : sconti)
        EXPECT_EQ(ControllaSconto(QStringLiteral("Sconto ulteriore"), s.sconto, s.righe).isEmpty(), s.ok)
            << s.sconto << " " << s.righe;
    // The two figures are written differently: the discount without needless decimals (1.500), the
    // total of the rows always as money (1.234,50).
    EXPECT_EQ(ControllaSconto(QStringLiteral("Sconto ulteriore"), 1500, 1234.5),
              QStringLiteral("ATTENZIONE! \n1.500 in \"Sconto ulteriore\" supera l'importo delle righe (1.234,50)."));
}

TEST(NumeroCasella, ImportoDaZeroAlMassimo)
{
    struct Caso
    {
        double valore;
        bool ok;
    };
    // The bounds apply to the amount rounded to cents, since that is how it is shown:
    // 999999999.994 becomes 999.999.999,99 and passes, while .995 rounds up to a thousand million
    // and is refused.
    const Caso casi[] = {
        {0, true},
        {30, true},
        {999999999.99, true},
        {999999999.994, true}, // the same at the cent
        {-0.004, true},        // 0,00 at the cent
        {-0.01, false},
        {-100, false},
        {-500, false},
        {999999999.995, false}, // 1.000.000.000,00 at the cent
        {1e9, false},
        {12345678901234567890.0, false}, // twenty digits: stored, it would lose its last ones
    };
    for (const Caso& c : casi) {
        const QString e = ControllaImporto(QStringLiteral("Sp Trasporto/varie"), c.valore);
        EXPECT_EQ(e.isEmpty(), c.ok) << c.valore << " " << qPrintable(e);
        if (!c.ok) {
            EXPECT_TRUE(e.contains(QStringLiteral("\"Sp Trasporto/varie\""))) << qPrintable(e);
        }
    }
    // Below zero and above the maximum have separate messages; only the first repeats the figure.
    EXPECT_EQ(ControllaImporto(QStringLiteral("Sp Trasporto/varie"), -100),
              QStringLiteral("ATTENZIONE! \n-100 in \"Sp Trasporto/varie\" è negativo: l'importo va da 0 a "
                             "999.999.999,99."));
    // The amount itself is left out, so a huge value cannot fill the message with digits.
    EXPECT_EQ(ControllaImporto(QStringLiteral("Sconto ulteriore"), 1e12),
              QStringLiteral("ATTENZIONE! \nL'importo in \"Sconto ulteriore\" supera il massimo di 999.999.999,99."));
}

TEST(NumeroCasella, OgniTipoDiCasellaHaLaSuaRegola)
{
    struct Caso
    {
        TipoNumero tipo;
        const char* testo;
        bool ok;
    };
    // The kinds differ in their bounds. Numero takes a negative value, Importo and Prezzo start at
    // 0, Percentuale runs from 0 to 100, Ricarico starts at -100 and takes 250, and Intero refuses
    // decimals but reads "1.500" as 1500. For Quantita "12,3450" passes because its closing zero
    // adds no fourth decimal, and "-999.999" is the lower limit itself, its dot grouping
    // thousands.
    const Caso casi[] = {
        {TipoNumero::Numero, "", true},           {TipoNumero::Numero, "-12,5", true},
        {TipoNumero::Numero, "1e5", false},       {TipoNumero::Importo, "1.000", true},
        {TipoNumero::Importo, "-0,01", false},    {TipoNumero::Importo, "1e5", false},
        {TipoNumero::Percentuale, "0", true},        {TipoNumero::Percentuale, "100", true},
        {TipoNumero::Percentuale, "100,01", false},  {TipoNumero::Percentuale, "150", false}, // a discount of 150 %
        {TipoNumero::Percentuale, "-5", false},      {TipoNumero::Ricarico, "0", true},
        {TipoNumero::Ricarico, "250", true},      {TipoNumero::Ricarico, "-0,5", true},
        {TipoNumero::Intero, "1.500", true},      {TipoNumero::Intero, "1,5", false},
        {TipoNumero::Intero, "-5", false},        {TipoNumero::Intero, "1e5", false},
        {TipoNumero::Ricarico, "-100", true},     {TipoNumero::Ricarico, "-100,5", false},
        {TipoNumero::Prezzo, "0", true},          {TipoNumero::Prezzo, "0,58", true},
        {TipoNumero::Prezzo, "12.500", true},     {TipoNumero::Prezzo, "-6", false},
        {TipoNumero::Prezzo, "-0,01", false},     {TipoNumero::Prezzo, "1e5", false},
        // A quantity as every quantity cell takes it: three decimals, up to 999.999 either way.
        {TipoNumero::Quantita, "12,345", true},   {TipoNumero::Quantita, "12,3450", true},
        {TipoNumero::Quantita, "12,3456", false}, {TipoNumero::Quantita, "-999.999", true},
        {TipoNumero::Quantita, "1.000.000", false}, {TipoNumero::Quantita, "1e5", false},
    };
    // The same label is used for all cases, so each refusal can be checked for naming its box
    // whatever its wording.
    for (const Caso& c : casi) {
        const QString e = RifiutoCasella(c.tipo, QString::fromUtf8(c.testo), QStringLiteral("Casella"));
        EXPECT_EQ(e.isEmpty(), c.ok) << int(c.tipo) << " " << c.testo << " " << qPrintable(e);
        if (!c.ok) {
            EXPECT_TRUE(e.contains(QStringLiteral("\"Casella\""))) << qPrintable(e);
        }
    }
    EXPECT_EQ(RifiutoCasella(TipoNumero::Percentuale, QStringLiteral("150"), QStringLiteral("Sconto %")),
              QStringLiteral("ATTENZIONE! \n150 in \"Sconto %\" è fuori dai limiti: da 0 a 100."));
    // A kind without an upper limit names only its minimum, where Percentuale above gives both
    // ends.
    EXPECT_EQ(RifiutoCasella(TipoNumero::Ricarico, QStringLiteral("-120"), QStringLiteral("Ricarico %")),
              QStringLiteral("ATTENZIONE! \n-120 in \"Ricarico %\" è troppo piccolo: il minimo è -100."));
    EXPECT_EQ(RifiutoCasella(TipoNumero::Prezzo, QStringLiteral("-38"), QStringLiteral("Costo")),
              QStringLiteral("ATTENZIONE! \n-38 in \"Costo\" è troppo piccolo: il minimo è 0."));
    // Too many decimals is a fault of form, not of size: the value is well within the limits, so
    // the message explains how to write it and quotes the figure as typed, not rounded.
    EXPECT_EQ(RifiutoCasella(TipoNumero::Quantita, QStringLiteral("2,5555"), QStringLiteral("Quantita")),
              QStringLiteral("ATTENZIONE! \n2,5555 in \"Quantita\" ha più di 3 decimali: una quantità si scrive con 3 "
                             "decimali al massimo (come 1.234,567)."));
}
