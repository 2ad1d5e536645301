// The sales invoice driven through the real X server: a date whose year the archive cannot keep
// is refused in the date box's words, and a note typed before a line's long name opens the
// description window is still there, and stored, once that window closes.
#include "XReale.h"

#include "sales_invoices/FatturaFixture.h"

#include "QS_Func/QS_DateCtrl.h"
#include "forms/DlgModifica.h"

#include <QPlainTextEdit>

using namespace xreale;

namespace {

class VarieFatturaX : public FatturaTest, public SenzaAiutiFuoriSchermo
{
protected:
    void SetUp() override
    {
        FatturaTest::SetUp();
        cliente(QStringLiteral("Rossi"));
        articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
        d = std::make_unique<DlgFatturaVen>();
        d->InitDialog();
        ASSERT_TRUE(MostraAttiva(d.get()));
        d->FireTimer(6);
        // The client the invoice is for, chosen before the scene below.
        ScegliCliente(*d, QStringLiteral("Rossi"));
    }
    void TearDown() override
    {
        d.reset();
        Attendi();
        FatturaTest::TearDown();
    }
    std::unique_ptr<DlgFatturaVen> d;
};

} // namespace

TEST_F(VarieFatturaX, AnnoCheLArchivioNonTieneRifiutato)
{
    auto* data = d->GetDlgItemAs<QS_DateCtrl>(IDC_DOC_DATA);
    const QString prima = data->DisplayedText();
    const QDate dataPrima = data->date();
    // Stored with a two-digit year, 9999 would come back as 1999.
    Clic(data);
    xreale::Digita(QStringLiteral("31/12/9999"));
    Tasto(Qt::Key_Tab);
    ASSERT_EQ(desk->boxTexts().size(), 1);
    EXPECT_EQ(desk->boxTexts().at(0), QStringLiteral("La data 31/12/9999 non si può registrare: l'anno va dal 1970 al "
                                                     "2069.\nResta la data di prima."));
    EXPECT_EQ(data->DisplayedText(), prima);
    EXPECT_EQ(data->date(), dataPrima);

    // The last year it keeps is taken as typed.
    desk->boxes.clear();
    Clic(data);
    xreale::Digita(QStringLiteral("31/12/2069"));
    Tasto(Qt::Key_Tab);
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_EQ(data->DisplayedText(), QStringLiteral("31/12/2069"));
}

TEST_F(VarieFatturaX, NotaDigitataRestaDopoLaFinestraDellaDescrizione)
{
    // Line 1 by its code; then the note, typed after the totals last read the boxes.
    QS_ListCtrl* g = d->Griglia();
    ClicCella(g, 0, COL_CODICE);
    xreale::Digita(QStringLiteral("A1"));
    Tasto(Qt::Key_Return);
    ASSERT_EQ(T(*d, 0, COL_NOME), QStringLiteral("Cavo"));
    auto* note = d->GetDlgItemAs<QPlainTextEdit>(IDC_DOC_NOTE);
    const QString nota = QStringLiteral("Consegna al mattino");
    Clic(note);
    xreale::Digita(nota);
    ASSERT_EQ(note->toPlainText(), nota);

    // A name of 304 characters typed over line 1's name.
    QString nome;
    while (nome.size() < 304) nome += QStringLiteral("Caldaia a condensazione 24 kW ");
    nome = nome.left(304);
    desk->answerBox(QStringLiteral("più grande di 255"), IDYES);
    int descrizioni = 0;
    desk->onModal<DlgModifica>([&descrizioni](DlgModifica&) {
        ++descrizioni;
        return IDOK;
    });
    ClicCella(g, 0, COL_NOME);
    xreale::Digita(nome);
    Tasto(Qt::Key_Return);
    ASSERT_EQ(descrizioni, 1);
    EXPECT_EQ(T(*d, 0, COL_NOME), nome.left(255));

    // The note typed before is still in its box, and is what the invoice stores.
    EXPECT_EQ(note->toPlainText(), nota);
    Clic(d->GetDlgItem(IDOK));
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_EQ(text(QStringLiteral("SELECT NOTE FROM FATTUREV")), nota);
}
