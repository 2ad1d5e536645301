// The three document editors as windows: the yearly number, the close question, the profit
// label, the keys, and a set-up that met a database error.
#include "DocumentoFixture.h"

#include "QS_Func/QS_Label.h"
#include "app/NumberText.h"

#include <QTest>

namespace {

// One editor per entry: the letter NuovoEditor takes and the table its documents are numbered
// from.
struct Tipo
{
    char kind;
    const char* tabella;
};

class Finestra : public DocumentoTest, public ::testing::WithParamInterface<Tipo>
{
};

const Tipo kTipi[] = {{'P', "PREVENTIVI"}, {'V', "FATTUREV"}, {'C', "FATTUREVP"}};

// The current year moved by delta. The year is taken from the clock because the editor numbers a
// new document within today's year: a fixed year would stop counting once it was over.
QString Anno(int delta = 0)
{
    return QString::number(COleDateTime::GetCurrentTime().GetYear() + delta);
}

} // namespace

TEST_P(Finestra, NumeroAnnuale)
{
    struct Caso
    {
        QStringList righe; // COD, year offset
        QString atteso;
    };
    // An empty atteso means that no number is proposed: "A12" is not numeric, so there is nothing
    // to add one to.
    const Caso casi[] = {
        {{}, QStringLiteral("0001")},
        {{QStringLiteral("0001|0")}, QStringLiteral("0002")},
        {{QStringLiteral("0099|0")}, QStringLiteral("0100")},
        {{QStringLiteral("12|0")}, QStringLiteral("0013")},
        // The newest document of the year counts, not the highest number; last year's not at all.
        {{QStringLiteral("0050|0"), QStringLiteral("0007|0"), QStringLiteral("0300|-1")}, QStringLiteral("0008")},
        {{QStringLiteral("A12|0")}, QString()},
    };
    for (const Caso& c : casi) {
        // The rows of the previous case are still there and would count as documents of the year.
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(GetParam().tabella)));
        for (const QString& r : c.righe) {
            const QStringList p = r.split(QLatin1Char('|'));
            // "0300|-1" becomes code 0300 dated 1 March of last year. The rows of one year share
            // that date, so it is the later insert that makes 0007 newer than 0050 and gives 0008.
            exec(QStringLiteral("INSERT INTO %1 (COD, DATA, IDCL) VALUES ('%2', #%3/03/01#, 0)")
                     .arg(QLatin1String(GetParam().tabella), p[0], Anno(p[1].toInt())));
        }
        auto d = NuovoEditor(GetParam().kind);
        // Opened only after the inserts, since the number is worked out while the window opens.
        Apri(*d);
        EXPECT_EQ(d->m_strCodice, c.atteso) << qPrintable(c.righe.join(QLatin1Char(',')));
        EXPECT_TRUE(d->m_strID.isEmpty());
    }
}

TEST_P(Finestra, DomandaDiChiusura)
{
    int domande = 0;
    {
        // Nothing typed: Esc closes at once.
        auto d = NuovoEditor(GetParam().kind);
        Apri(*d);
        EXPECT_FALSE(d->Modificato());
        d->OnBnClickedCancel();
        EXPECT_EQ(d->GetResult(), IDCANCEL);
        EXPECT_TRUE(d->IsEnded());
    }
    struct Caso
    {
        int risposta;
        bool chiusa;
        int risultato;
    };
    // Answer 2 keeps the window open, 7 closes it without saving and 1 saves and closes. The 0 of
    // the first case is never compared, because the result is checked only for a closed window.
    for (const Caso c : {Caso{2, false, 0}, Caso{7, true, IDCANCEL}, Caso{1, true, IDOK}}) {
        // A desktop for each case, so that boxTexts holds the messages of this case alone.
        ScriptedDesktop locale;
        RispondiChiusura(locale, domande, c.risposta);
        auto d = NuovoEditor(GetParam().kind);
        Apri(*d);
        Scrivi(*d, IDC_DOC_NOTE, QStringLiteral("da ricordare"));
        EXPECT_TRUE(d->Modificato());
        d->OnBnClickedCancel();
        // A new sales invoice without a client is not stored: the window stays open and says why.
        if (c.risposta == 1 && GetParam().kind == 'V') {
            EXPECT_FALSE(d->IsEnded());
            EXPECT_FALSE(locale.boxTexts().filter(QStringLiteral("Selezionare il cliente")).isEmpty())
                << qPrintable(locale.boxTexts().join(QLatin1Char('|')));
            // The table expects answer 1 to close the window, which does not hold here, so the
            // checks below are skipped.
            continue;
        }
        EXPECT_EQ(d->IsEnded(), c.chiusa) << c.risposta;
        if (c.chiusa) {
            EXPECT_EQ(d->GetResult(), c.risultato) << c.risposta;
        }
        if (!c.chiusa) {
            // Copies the controls into the members: without it m_strNote would not show what is
            // still in the note box.
            d->UpdateData(TRUE);
            EXPECT_EQ(d->m_strNote, QStringLiteral("da ricordare"));
        }
    }
    // One question for each of the three answers; the untouched editor above is not counted.
    EXPECT_EQ(domande, 3);
}

TEST_P(Finestra, RifiutaIlSalvataggioDopoErroreInApertura)
{
    CDaoDatabase* db = theApp.m_pDB;
    // The database is missing only while the window opens. It is put back before OK, so the
    // refusal comes from the failed opening that the editor remembers, not from a save without a
    // database.
    theApp.m_pDB = nullptr;
    auto d = NuovoEditor(GetParam().kind);
    Apri(*d);
    theApp.m_pDB = db;
    d->OnBnClickedOk();
    EXPECT_FALSE(d->IsEnded());
    ASSERT_FALSE(desk->boxTexts().isEmpty());
    EXPECT_TRUE(desk->boxTexts().last().contains(QStringLiteral("non viene salvato")));
}

INSTANTIATE_TEST_SUITE_P(Editori, Finestra, ::testing::ValuesIn(kTipi),
                         [](const auto& i) { return std::string(1, i.param.kind); });

TEST_F(DocumentoTest, EtichettaUtile)
{
    DlgPreventivo d;
    Apri(d);
    auto* l = d.GetDlgItemAs<QS_Label>(IDC_DOC_UTILE);
    ASSERT_TRUE(l);
    // Profit 10,00 and then 10,01 (no purchase price): red up to 10,00, green above.
    articolo(QStringLiteral("A1"), QStringLiteral("Vite"), 10, 0);
    // With no purchase price the profit equals the sale price, so the price cell alone moves it
    // across the 10,00 limit.
    exec(QStringLiteral("UPDATE ARTICOLI SET PREZZOACQ = 0"));
    d.m_strCliente = QStringLiteral("x");
    Riga(d, 0, QStringLiteral("A1"));
    EXPECT_EQ(l->text(), QStringLiteral("Utile"));
    EXPECT_EQ(l->GetTextColor(), RGB(255, 0, 0));
    Cella(d, 0, COL_PREZZO, QStringLiteral("10,01"));
    EXPECT_EQ(l->GetTextColor(), RGB(0, 255, 0));
    // Each click swaps the caption and the figure; the colour shows the result even while the
    // figure is hidden.
    d.OnStnClickedUtile();
    EXPECT_EQ(l->text(), QStringLiteral("10,01"));
    d.OnStnClickedUtile();
    EXPECT_EQ(l->text(), QStringLiteral("Utile"));
}

namespace {

// An estimate that records the commands its keys reach.
class PreventivoTasti : public DlgPreventivo
{
public:
    QStringList comandi;
    // The two print commands share this handler: a printer name set by the key tells the default
    // printer's from the plain one.
    void OnBnClickedStampa() override { comandi << (m_strStampanteTasto.isEmpty() ? "stampa" : "stampa predefinita"); }
    void OnBnClickedAnteprima() override { comandi << "anteprima"; }
    void OnBnClickedEmail() override { comandi << "email"; }
    void OnBnClickedSu() override { comandi << "su"; }
    void OnBnClickedGiu() override { comandi << "giu"; }
    // Returns 0 without storing anything, and the window still closes with IDOK, as the test
    // checks.
    int SalvaDocumento() override
    {
        comandi << "salva";
        return 0;
    }
};

} // namespace

TEST_F(DocumentoTest, TastiRaggiungonoIComandi)
{
    PreventivoTasti d;
    Apri(d);
    d.show();
    // The keys go to the grid, which has the focus, so the window has to catch them before the
    // grid uses them itself.
    QWidget* w = d.Griglia();
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Down, Qt::ControlModifier);
    // Print is sent as a release alone, so its commands must run on key up. Plain it previews,
    // with Shift it prints, with Ctrl it mails, with both it prints to the default printer.
    QTest::keyRelease(w, Qt::Key_Print);
    QTest::keyRelease(w, Qt::Key_Print, Qt::ShiftModifier);
    QTest::keyRelease(w, Qt::Key_Print, Qt::ControlModifier);
    QTest::keyRelease(w, Qt::Key_Print, Qt::ControlModifier | Qt::ShiftModifier);
    // F10 comes last because it closes the window.
    QTest::keyClick(w, Qt::Key_F10);
    EXPECT_EQ(d.comandi, (QStringList{"su", "giu", "anteprima", "stampa", "email", "stampa predefinita", "salva"}));
    EXPECT_EQ(d.GetResult(), IDOK);
    EXPECT_EQ(d.m_strHelpTopic, QStringLiteral("HIDD_DLG_PREVENTIVO.htm"));
}

TEST_F(DocumentoTest, ProvvigioniF10Salva)
{
    DlgFatturaVenProv d;
    Apri(d);
    d.show();
    // F10 saves and closes, as the OK's tip says (before, it did nothing).
    EXPECT_TRUE(d.GetDlgItem(IDOK)->toolTip().contains(QStringLiteral("(F10)")));
    // Here the real save runs. No client was picked, and this editor still closes with IDOK,
    // unlike the sales invoice.
    QTest::keyClick(d.Griglia(), Qt::Key_F10);
    EXPECT_EQ(d.GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(d.m_strHelpTopic, QStringLiteral("HIDD_DLG_FATTURAVEN_PROV.htm"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("FatturaVenditaZorovidoz - "));
}
