// Work billed once: "Duplica" of a site invoice leaves out the lines billed from progress rows
// or estimate lines; an invoice from the progress statement proposes the site's extra discount
// that the site's earlier invoices have not taken, so that it agrees with the statement; an
// invoice number already used in its year is refused at the save.
#include "FatturaFixture.h"

#include "sales_invoices/DlgArchivioFattureVen.h"
#include "sites/DlgSAL.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {

// The text of the last box shown (empty when none was).
inline QString UltimoBox(const ScriptedDesktop& desk)
{
    // The list is copied first because the boxes belong to the desktop; last() on an empty
    // QStringList is not allowed, so a test in which no box appeared compares against an empty
    // string instead.
    const QStringList l = desk.boxTexts();
    return l.isEmpty() ? QString() : l.last();
}

// Every test here starts from one client with one site, on a morning of March 2026. The site ties
// together progress rows, estimate lines and invoices, and the fixed day decides which year's
// numbers count as this year's.
class FatturatoUnaVolta : public FatturaTest
{
protected:
    void SetUp() override
    {
        FatturaTest::SetUp();
        // The expected numbers and the "nel 2026" of the refusal depend on this date; with the
        // real clock they would change with the year.
        COleDateTime::SetClockForTests(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
        rossi = cliente(QStringLiteral("Rossi Mario"));
        villa = cantiere(QStringLiteral("Villa Rossi"), rossi);
    }
    void TearDown() override
    {
        // The clock is set through a static call and so outlives the test object; it is given back
        // here so that the fixed day does not reach the tests run afterwards.
        COleDateTime::SetClockForTests(QDateTime());
        FatturaTest::TearDown();
    }
    // The id must belong to a button, as the cast is used directly. click() does nothing on a
    // disabled button, so in that case no modal window opens and the variables its callback should
    // fill keep their old values.
    static void Premi(CDialog& d, int id) { qobject_cast<QAbstractButton*>(d.GetDlgItem(id))->click(); }
    // Gives each named row as name and quantity in the text the grid shows, for example "Tubo
    // extra|2,0". Rows with a blank name are skipped, so an empty entry row does not count.
    static QStringList Righe(const EditorDocumento& d)
    {
        QStringList l;
        for (int r = 0; r < d.Griglia()->GetItemCount(); ++r)
            if (!T(d, r, COL_NOME).trimmed().isEmpty())
                l << T(d, r, COL_NOME) + QLatin1Char('|') + T(d, r, COL_QTA);
        return l;
    }
    QString rossi, villa;
};

} // namespace

// The template has one line of each origin: one tied to a progress row, one to an estimate line,
// one free. Only the third can be billed again, so the copy must hold a single line.
TEST_F(FatturatoUnaVolta, DuplicaNonRifatturaLeRigheDelCantiere)
{
    const QString s = servizio(QStringLiteral("S1"), QStringLiteral("Posa"));
    const QString a = articolo(QStringLiteral("A1"), QStringLiteral("Tubo"));
    const QString sal = rigaSAL(villa, s, 10, 100, 50);
    const QString prev = preventivo(rossi, villa);
    const QString pel = rigaPreventivo(prev, villa, 1, a, 3, QStringLiteral("Tubo"));
    exec(
        QStringLiteral("INSERT INTO FATTUREV (COD, DATA, IDCL, IDCANT) VALUES ('0001', #2026/03/01#, %1, %2)")
            .arg(rossi, villa));
    const QString f = ultimo("FATTUREV");
    // The link columns make the difference: the first line fills IDSALEL, the second IDPREVEL, the
    // third neither. Name, quantity and price play no part in what the test expects to be left
    // out.
    exec({QStringLiteral(
              "INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, QUANTITA, PREZZO, IVA, IDSALEL) "
              "VALUES (%1, %2, 2, 'Posa', 10, 50, 10, %3)")
              .arg(f, s, sal),
          QStringLiteral(
              "INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, QUANTITA, PREZZO, IVA, IDPREVEL) "
              "VALUES (%1, %2, 1, 'Tubo', 3, 20, 22, %3)")
              .arg(f, a, pel),
          QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, QUANTITA, PREZZO, IVA) "
                         "VALUES (%1, %2, 1, 'Tubo extra', 2, 20, 22)")
              .arg(f, a)});

    DlgArchivioFattureVen archivio;
    archivio.InitDialog();
    archivio.show();
    // The list is checked only after this timer has fired, and the current row is set after that,
    // since Duplica is expected to work on the chosen invoice.
    ASSERT_TRUE(archivio.FireTimer(DlgArchivioFattureVen::TimerPrimo));
    ASSERT_EQ(archivio.Lista()->GetItemCount(), 1);
    archivio.Lista()->m_nCurItem = 0;
    QStringList copiate;
    // The callback is registered before Duplica because the new window runs inside that call. The
    // rows are read before OK, while the window is still in use.
    desk->onModal<DlgFatturaVen>([&](DlgFatturaVen& d) {
        copiate = Righe(d);
        d.OnBnClickedOk();
        return IDOK;
    });
    archivio.OnBnClickedDuplica();
    // The free line only; the box says how many were left out and why.
    EXPECT_EQ(copiate, (QStringList{"Tubo extra|2,0"}));
    EXPECT_TRUE(
        desk->boxTexts().contains(QStringLiteral("Righe non copiate: 2.\nSono legate a righe del SAL o di un "
                                                 "preventivo che la fattura d'origine ha già fatturato: "
                                                 "fatturarle di nuovo le conterebbe due volte.")))
        << qPrintable(desk->boxTexts().join('|'));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM FATTUREV")), QStringLiteral("2"));
    // Leaving out the template's own lines leaves those of the copy, whichever id it was given.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM FATTUREVEL WHERE IDFATTV <> %1").arg(f)),
              QStringLiteral("1"));
    // Of the 10 done, 10 stay billed; a copied line would bring the sum to 20, and the estimate
    // line below from 3 to 6.
    EXPECT_EQ(
        cell(QStringLiteral("SELECT SUM(QUANTITA) FROM FATTUREVEL WHERE IDSALEL = %1").arg(sal)).toDouble(),
        10.0);
    EXPECT_EQ(
        cell(QStringLiteral("SELECT SUM(QUANTITA) FROM FATTUREVEL WHERE IDPREVEL = %1").arg(pel)).toDouble(),
        3.0);
}

TEST_F(FatturatoUnaVolta, FatturaDalSALProponeLoScontoDelCantiereNonPreso)
{
    // The site grants 50,00; its first invoice took 20,00 of it on 4 of the 10 hours done.
    const QString s = servizio(QStringLiteral("S1"), QStringLiteral("Posa"), 50, 0);
    exec(QStringLiteral("UPDATE CANTIERI SET SCONTOU = 50 WHERE ID = %1").arg(villa));
    const QString sal = rigaSAL(villa, s, 10, 100, 50);
    // The amounts agree with the line below: 4 x 50 = 200, less 20 of discount = 180, plus 10 % =
    // 198.
    exec(QStringLiteral(
             "INSERT INTO FATTUREV (COD, DATA, IDCL, IDCANT, IMPONIBILE, SCONTOU, IVA, TOTALE) VALUES "
             "('0001', #2026/02/01#, %1, %2, 180, 20, 18, 198)")
             .arg(rossi, villa));
    exec(QStringLiteral(
             "INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, QUANTITA, PREZZO, IVA, IDSALEL, IDCANT) "
             "VALUES (%1, %2, 2, 'Posa', 4, 50, 10, %3, %4)")
             .arg(ultimo("FATTUREV"), s, sal, villa));

    DlgSAL finestra;
    finestra.m_strIDCantiere = villa;
    finestra.InitDialog();
    finestra.show();
    ASSERT_TRUE(finestra.FireTimer(1));
    // The statement: 500 done, less the site's 50, less the 180 billed.
    EXPECT_EQ(finestra.m_strDaPrendereCantiere, QStringLiteral("270,00"));
    QString sconto, imponibile;
    QStringList righe;
    // All three values are taken while the window is open and after timer 6 has fired, then the
    // invoice is saved so that its discount counts as taken for the second one.
    desk->onModal<DlgFatturaVen>([&](DlgFatturaVen& f) {
        f.FireTimer(6);
        righe = Righe(f);
        sconto = f.GetDlgItemText(IDC_DOC_SCONTOU);
        imponibile = f.GetDlgItemText(IDC_DOC_IMPONIBILE);
        f.OnBnClickedOk();
        return IDOK;
    });
    Premi(finestra, DlgSAL::IDC_NUOVA_FATTURA);
    // 6 hours left at 50,00 = 300,00, less the 30,00 of the discount not taken yet.
    EXPECT_EQ(righe, (QStringList{"Posa 10|6,0"}));
    EXPECT_EQ(sconto, QStringLiteral("30,00"));
    // The same 270,00 as the statement's figure. Without the discount the invoice would ask for
    // 300,00; with the whole 50,00 again, only 250,00.
    EXPECT_EQ(imponibile, QStringLiteral("270,00"));
    // COD 0002 follows the 0001 stored above. The query gives numbers with a point and one
    // decimal, unlike the comma and two decimals of the boxes.
    EXPECT_EQ(text(QStringLiteral("SELECT SCONTOU & '|' & IMPONIBILE FROM FATTUREV WHERE COD = '0002'")),
              QStringLiteral("30.0|270.0"));
    // The whole discount taken: the next one proposes none.
    desk->onModal<DlgFatturaVen>([&](DlgFatturaVen& f) {
        // 20,00 and 30,00 make up the 50,00 granted. This window is cancelled, as only its
        // proposal matters.
        sconto = f.GetDlgItemText(IDC_DOC_SCONTOU);
        return IDCANCEL;
    });
    Premi(finestra, DlgSAL::IDC_NUOVA_FATTURA);
    // Before this second window sconto still held "30,00", so the check also fails if the window
    // never opened. Comparing as a number leaves aside how the box writes zero.
    EXPECT_EQ(StrToDouble(sconto), 0.0);
}

TEST_F(FatturatoUnaVolta, NumeroGiaUsatoNellAnnoRifiutato)
{
    articolo(QStringLiteral("A1"), QStringLiteral("Tubo"));
    const struct
    {
        // The kind is what NuovaFattura takes to create the editor; the table is where that
        // editor's documents are counted.
        char kind;
        const char* tabella;
    } tipi[] = {{'V', "FATTUREV"}, {'C', "FATTUREVP"}};
    for (const auto& t : tipi) {
        const QString tab = QLatin1String(t.tabella);
        exec(QStringLiteral("INSERT INTO %1 (COD, DATA, IDCL) VALUES ('0001', #2026/02/01#, %2)")
                 .arg(tab, rossi));
        exec(QStringLiteral("INSERT INTO %1 (COD, DATA, IDCL) VALUES ('0007', #2025/06/01#, %2)")
                 .arg(tab, rossi));
        auto conta = [&] { return text(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tab)); };
        auto d = NuovaFattura(t.kind);
        Apri(*d);
        // Only the 0001 of 2026 counts for the proposal; the 0007 of 2025 would otherwise have led
        // to 0008.
        EXPECT_EQ(d->m_strCodice, QStringLiteral("0002")) << t.kind;
        ScegliCliente(*d, QStringLiteral("Rossi Mario"));
        Riga(*d, 0, QStringLiteral("A1"));
        // "1" is the year's 0001: refused, nothing stored, the window stays.
        for (const char* numero : {"0001", "1"}) {
            DigitaNumero(*d, QString::fromLatin1(numero));
            d->OnBnClickedOk();
            EXPECT_FALSE(d->IsEnded()) << t.kind << numero;
            // The message repeats the number as typed, so the second round expects "Il numero 1"
            // although the stored code is 0001.
            EXPECT_EQ(
                UltimoBox(*desk),
                QStringLiteral("ATTENZIONE! \nIl numero %1 è già usato nel 2026 (documento del 01/02/26).\n"
                               "Scegliere un altro numero: nulla è stato salvato.")
                    .arg(QLatin1String(numero)))
                << t.kind;
            // The two are the rows inserted above. The id below must stay empty too, or the next
            // OK would treat the refused invoice as one already stored.
            EXPECT_EQ(conta(), QStringLiteral("2")) << t.kind;
            EXPECT_TRUE(d->m_strIDCarica.isEmpty());
        }
        // Last year's 0007 is free this year.
        DigitaNumero(*d, QStringLiteral("0007"));
        d->OnBnClickedOk();
        ASSERT_TRUE(d->IsEnded()) << t.kind << qPrintable(desk->boxTexts().join('|'));
        EXPECT_EQ(conta(), QStringLiteral("3")) << t.kind;
        // The id is copied before reset() destroys the editor that holds it.
        const QString id = d->m_strIDCarica;
        d.reset();
        // Saved again with its own number: no refusal.
        auto e = NuovaFattura(t.kind);
        // Both ids are set before Apri, so that the editor opens the stored invoice rather than a
        // new one.
        e->m_strID = e->m_strIDCarica = id;
        Apri(*e);
        // The boxes of the earlier refusals are still in the list, so the test compares the count
        // before and after instead of expecting none.
        const size_t prima = desk->boxes.size();
        e->OnBnClickedOk();
        EXPECT_TRUE(e->IsEnded()) << t.kind;
        EXPECT_EQ(desk->boxes.size(), prima) << qPrintable(desk->boxTexts().join('|'));
    }
}

TEST_F(FatturatoUnaVolta, NuovoNumeroSegueLAnnoDellaData)
{
    articolo(QStringLiteral("A1"), QStringLiteral("Tubo"));
    const struct
    {
        char kind;
        const char* tabella;
        int idData;
    } tipi[] = {{'V', "FATTUREV", IDC_DOC_DATA}, {'C', "FATTUREVP", DlgFatturaVenProv::IDC_DATA}};
    for (const auto& t : tipi) {
        SCOPED_TRACE(t.kind);
        const QString tab = QLatin1String(t.tabella);
        // This year's newest is 0002; next year already holds 0004, typed ahead in December.
        exec(QStringLiteral("INSERT INTO %1 (COD, DATA, IDCL) VALUES ('0002', #2026/02/01#, %2)").arg(tab, rossi));
        // Taken before the 2027 row is inserted, since ultimo would then give that row's id.
        const QString memorizzata = ultimo(t.tabella);
        exec(QStringLiteral("INSERT INTO %1 (COD, DATA, IDCL) VALUES ('0004', #2027/01/15#, %2)").arg(tab, rossi));
        auto numero = [](CDialog& d) { return d.GetDlgItemText(IDC_DOC_NUMERO); };
        {
            auto d = NuovaFattura(t.kind);
            Apri(*d);
            ScegliCliente(*d, QStringLiteral("Rossi Mario"));
            EXPECT_EQ(numero(*d), QStringLiteral("0003"));
            const struct
            {
                // The date is typed as digits only, day, month and four-digit year: "31012027" is
                // 31/01/2027. The steps share one window, so each starts from the date and number
                // left by the one before.
                const char *data, *numero;
            } passi[] = {
                {"31012027", "0005"}, // the next year's own next number
                {"10122025", "0001"}, // a year without documents starts again
                {"05032026", "0003"}, // back to this year
            };
            for (const auto& p : passi) {
                DigitaData(*d, t.idData, QLatin1String(p.data));
                EXPECT_EQ(numero(*d), QLatin1String(p.numero)) << p.data;
            }
            // A number the user typed stays, whatever the date.
            DigitaNumero(*d, QStringLiteral("0009"));
            // The date stood at 05/03/2026, so the year really changes here; a number still
            // following the date would become 0005.
            DigitaData(*d, t.idData, QStringLiteral("31012027"));
            EXPECT_EQ(numero(*d), QStringLiteral("0009"));
        }
        {
            auto d = NuovaFattura(t.kind);
            Apri(*d);
            ScegliCliente(*d, QStringLiteral("Rossi Mario"));
            // The date is changed before the line is entered and OK pressed, to show that the
            // number of the new year is also the one stored. The window above was closed without
            // saving, so 0005 is still free.
            DigitaData(*d, t.idData, QStringLiteral("31012027"));
            Digita(*d, 0, COL_CODICE, QStringLiteral("A1"));
            QTest::mouseClick(d->GetDlgItem(IDOK), Qt::LeftButton);
            ASSERT_TRUE(d->IsEnded()) << qPrintable(desk->boxTexts().join('|'));
        }
        EXPECT_EQ(text(QStringLiteral("SELECT COD & '|' & YEAR(DATA) FROM %1 WHERE ID = %2").arg(tab, ultimo(t.tabella))),
                  QStringLiteral("0005|2027"));
        {
            // A stored document keeps its number when its date moves.
            auto d = NuovaFattura(t.kind);
            d->m_strID = d->m_strIDCarica = memorizzata;
            Apri(*d);
            DigitaData(*d, t.idData, QStringLiteral("31012027"));
            // 2027 now holds 0004 and 0005; numbered afresh, this document would become 0006 and
            // its old number would be lost.
            EXPECT_EQ(numero(*d), QStringLiteral("0002"));
        }
    }
}

TEST_F(FatturatoUnaVolta, DuplicaSenzaRigheNonPortaScontoNeSpese)
{
    // Every line of the template was billed from the progress statement or the estimate.
    const QString s = servizio(QStringLiteral("S1"), QStringLiteral("Posa"));
    const QString a = articolo(QStringLiteral("A1"), QStringLiteral("Tubo"));
    articolo(QStringLiteral("A2"), QStringLiteral("Raccordo"), 20);
    const QString sal = rigaSAL(villa, s, 10, 100, 50);
    const QString pel = rigaPreventivo(preventivo(rossi, villa), villa, 1, a, 3, QStringLiteral("Tubo"));
    // The taxable amount follows from the two lines below: 10 x 50 + 3 x 20 = 560, less 30 of
    // discount, plus 5,50 of expenses = 535,50.
    exec(QStringLiteral("INSERT INTO FATTUREV (COD, DATA, IDCL, IDCANT, IMPONIBILE, SCONTOU, SPESE, IVASUP) VALUES "
                        "('0001', #2026/03/01#, %1, %2, 535.5, 30, 5.5, 22)")
             .arg(rossi, villa));
    const QString f = ultimo("FATTUREV");
    exec({QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, QUANTITA, PREZZO, IVA, IDSALEL) "
                         "VALUES (%1, %2, 2, 'Posa', 10, 50, 10, %3)")
              .arg(f, s, sal),
          QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, QUANTITA, PREZZO, IVA, IDPREVEL) "
                         "VALUES (%1, %2, 1, 'Tubo', 3, 20, 22, %3)")
              .arg(f, a, pel)});

    DlgArchivioFattureVen archivio;
    archivio.InitDialog();
    archivio.show();
    ASSERT_TRUE(archivio.FireTimer(DlgArchivioFattureVen::TimerPrimo));
    archivio.Lista()->m_nCurItem = 0;
    QString imponibile, sconto, spese;
    desk->onModal<DlgFatturaVen>([&](DlgFatturaVen& d) {
        // The totals are read after this timer and before a line is typed, so they show what the
        // copy brought along by itself.
        d.FireTimer(6);
        imponibile = d.GetDlgItemText(IDC_DOC_IMPONIBILE);
        sconto = d.GetDlgItemText(IDC_DOC_SCONTOU);
        spese = d.GetDlgItemText(IDC_DOC_SPESE);
        // A line of its own, 1 x 20,00, and F10.
        Digita(d, 0, COL_CODICE, QStringLiteral("A2"));
        // F10 must store the invoice by itself: the callback never calls the OK handler, and the
        // count of 2 below depends on this key.
        QTest::keyClick(d.Griglia(), Qt::Key_F10);
        return IDOK;
    });
    archivio.OnBnClickedDuplica();
    // With no lines, a discount and expenses carried over would give -30 + 5,50 = -24,50 instead
    // of zero.
    EXPECT_EQ(imponibile, QStringLiteral("0,00"));
    EXPECT_EQ(StrToDouble(sconto), 0.0);
    EXPECT_EQ(StrToDouble(spese), 0.0);
    ASSERT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM FATTUREV")), QStringLiteral("2"))
        << qPrintable(desk->boxTexts().join('|'));
    // The new line alone makes 20. Had the template's amounts come along, it would be 20 - 30 +
    // 5,50 = -4,50, a total below zero.
    EXPECT_EQ(text(QStringLiteral("SELECT SCONTOU & '|' & SPESE & '|' & IMPONIBILE FROM FATTUREV WHERE ID <> %1").arg(f)),
              QStringLiteral("0.0|0.0|20.0"));
    // The template keeps its own.
    EXPECT_EQ(text(QStringLiteral("SELECT SCONTOU & '|' & SPESE FROM FATTUREV WHERE ID = %1").arg(f)),
              QStringLiteral("30.0|5.5"));
}
