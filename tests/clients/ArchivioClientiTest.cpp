// The client archive driven headless: saved filters, the debounced text filter, the balance
// columns and their colours, Nuovo/Duplica/Modifica through the editor, the delete guard and
// the picker's result.
#include "ClientiFixture.h"

#include "QS_Func/GetColorByIndex.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/NumberText.h"
#include "clients_suppliers/DlgArchivioClienti.h"
#include "clients_suppliers/DlgCliente.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {

// Names come back in the order the rows are listed, so a comparison with a literal list also
// checks the order; a test that does not fix the order sorts the result first.
QStringList Nomi(const QS_ListCtrl* l)
{
    QStringList out;
    for (int r = 0; r < l->GetItemCount(); ++r)
        out << l->GetItemText(r, DlgArchivioClienti::ColNome);
    return out;
}

// Returns the first row with exactly this name, or -1 when none has it, so callers check the
// result before using it as a row. With two clients of the same name it can't reach the second;
// the picker test searches by identity instead.
int Riga(const QS_ListCtrl* l, const QString& nome)
{
    for (int r = 0; r < l->GetItemCount(); ++r)
        if (l->GetItemText(r, DlgArchivioClienti::ColNome) == nome) return r;
    return -1;
}

// Asks the list for the colours it would draw the cell with, not for a stored attribute. The
// background is fetched because the call fills both references, then dropped.
COLORREF ColoreTesto(const QS_ListCtrl* l, int r, int c)
{
    COLORREF bk = 0, tx = 0;
    l->GetCellDrawColors(r, c, bk, tx);
    return tx;
}

// A client archive opened and filled as the first timer does.
struct Archivio
{
    DlgArchivioClienti dlg;
    // With nSeleziona at 1 the archive opens as a picker, with 0 as the plain archive. Title and
    // mode are set before InitDialog, which is when the dialog builds itself from them.
    Archivio(int nSeleziona = 0)
    {
        dlg.m_strTitolo = QStringLiteral("Archivio Clienti");
        dlg.m_nSeleziona = nSeleziona;
        dlg.InitDialog();
        // Timer 1 is what fills the list, so firing it here spares each test the wait. Any box
        // raised during the fill appears inside this constructor, so its answer has to be queued
        // before an Archivio is declared. EXPECT is used because the ASSERT macros return from the
        // function and do not compile in a constructor.
        EXPECT_TRUE(dlg.FireTimer(1));
    }
    QS_ListCtrl* lista() { return dlg.Lista(); }
};

} // namespace

// Adds nothing to ClientiTest; it gives these tests a suite name of their own while they keep the
// fixture's helpers.
class ArchivioClientiTest : public ClientiTest
{
};

// The saved filters work together: "ross" alone matches ROSSI SRL and MARIO ROSSI, and the
// category "Aziende" then leaves only ROSSI SRL, the one of the two stored with category 2.
TEST_F(ArchivioClientiTest, FiltriRipristinatiDaUltimoESalvatiAlCambioDiCategoria)
{
    cliente(QStringLiteral("ROSSI SRL"), 2);
    cliente(QStringLiteral("MARIO ROSSI"), 1);
    cliente(QStringLiteral("BIANCHI SPA"), 2);
    // The filters have to be in ULTIMO before the archive is built, since it reads them while
    // opening. The name filter is saved in lower case although the names are in capitals.
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_CL1 = '', FIL_CL2 = 'ross', FIL_CL3 = 'Aziende', FIL_CL4 = 1, "
                        "FIL_CL5 = 0 WHERE ID = 1"));

    Archivio a;
    EXPECT_EQ(a.dlg.m_strFiltroNome, QStringLiteral("ross"));
    EXPECT_EQ(a.dlg.GetDlgItemText(1018), QStringLiteral("ross"));
    EXPECT_EQ(a.dlg.m_bStampaPIvaCF, 1);
    auto* combo = a.dlg.GetDlgItemAs<QS_ComboBox>(1061);
    EXPECT_EQ(combo->itemText(0), ArchivioBase::NO_FILTRO);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Aziende"));
    EXPECT_EQ(Nomi(a.lista()), QStringList{QStringLiteral("ROSSI SRL")});
    EXPECT_EQ(a.dlg.GetDlgItemText(1049), QStringLiteral("1"));

    // Choosing "  *** NO FILTRO ***" lists every category and saves the filter in that form.
    combo->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user.
    // Without this line the box would show the new category but the archive would not react to it.
    emit combo->activated(0);
    // Two and not three: the name filter "ross" still holds, so BIANCHI SPA stays out.
    EXPECT_EQ(Nomi(a.lista()).size(), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT FIL_CL3 FROM ULTIMO WHERE ID = 1")), ArchivioBase::NO_FILTRO);
    // Changing the category saves the other filters along with it, so the name filter and the
    // print flag must come through unchanged.
    EXPECT_EQ(text(QStringLiteral("SELECT FIL_CL2 FROM ULTIMO WHERE ID = 1")), QStringLiteral("ross"));
    EXPECT_EQ(text(QStringLiteral("SELECT FIL_CL4 FROM ULTIMO WHERE ID = 1")), QStringLiteral("1"));
}

TEST_F(ArchivioClientiTest, CategoriaSalvataCheNonEsistePiuChiedeDiEliminareIFiltri)
{
    cliente(QStringLiteral("ROSSI SRL"), 2);
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_CL3 = 'Sparita' WHERE ID = 1"));
    // Queued before the archive exists, because the question is asked during the fill that
    // Archivio's constructor fires.
    desk->answerBox(QStringLiteral("Nessun Cliente"), IDYES);

    Archivio a;
    ASSERT_EQ(desk->boxTexts().size(), 1);
    EXPECT_EQ(desk->boxTexts().first(),
              QStringLiteral("Nessun Cliente che soddisfi i filtri \n\n Eliminare i filtri?"));
    // The mask keeps only the icon bits of the box type, so the choice of buttons does not affect
    // this check.
    EXPECT_EQ(desk->boxTypes().first() & MB_ICONMASK, UINT(MB_ICONQUESTION));
    // Yes cleared the filters, filled the list and saved the cleared filters.
    EXPECT_EQ(Nomi(a.lista()), QStringList{QStringLiteral("ROSSI SRL")});
    EXPECT_EQ(text(QStringLiteral("SELECT FIL_CL3 FROM ULTIMO WHERE ID = 1")), ArchivioBase::NO_FILTRO);

    // "&X" with nothing left to clear says so.
    a.dlg.CancellaFiltri();
    // last() is needed because the desktop keeps every box shown so far; the question asked at
    // opening is still the first entry.
    EXPECT_EQ(desk->boxTexts().last(), QStringLiteral("Nessun filtro attivo!"));
}

TEST_F(ArchivioClientiTest, FiltroDiTestoMinuscoloTrovaDentroAiNomiSoloDopoIlTimer)
{
    cliente(QStringLiteral("MARIO ROSSI"));
    cliente(QStringLiteral("ROSSINI SNC"));
    cliente(QStringLiteral("BIANCHI SPA"));
    Archivio a;
    ASSERT_EQ(a.lista()->GetItemCount(), 3);

    // "ossi" is typed in lower case and begins neither name: it has to be found inside ROSSI and
    // inside ROSSINI, while BIANCHI SPA has no match.
    QTest::keyClicks(a.dlg.GetDlgItem(1018), QStringLiteral("ossi"));
    // Nothing happens before the second has passed.
    EXPECT_TRUE(a.dlg.IsTimerPending(3));
    EXPECT_EQ(a.lista()->GetItemCount(), 3);
    // Saving waits for the timer as well as filtering, so a half-typed filter is not stored.
    EXPECT_EQ(text(QStringLiteral("SELECT FIL_CL2 FROM ULTIMO WHERE ID = 1")), QString());

    ASSERT_TRUE(a.dlg.FireTimer(3));
    QStringList nomi = Nomi(a.lista());
    // Sorted because this test is about which rows are found, not about the order they are listed
    // in.
    nomi.sort();
    EXPECT_EQ(nomi, (QStringList{QStringLiteral("MARIO ROSSI"), QStringLiteral("ROSSINI SNC")}));
    EXPECT_EQ(text(QStringLiteral("SELECT FIL_CL2 FROM ULTIMO WHERE ID = 1")), QStringLiteral("ossi"));
}

// A name filter that finds nothing ("zanetti"): the panel empties with the list, behind the
// question that offers to clear the filters and after it (No): no client's name, address, route
// or count of its documents in the buttons' tips, and a picker returns none.
TEST_F(ArchivioClientiTest, FiltratoANullaIlRiquadroSiSvuotaConLaLista)
{
    const QString id = cliente(QStringLiteral("ROSSI MARIO"));
    // One sales invoice gives the button's tip a count to show, so that its disappearance later
    // can be checked.
    exec(QStringLiteral("INSERT INTO FATTUREV (IDCL, COD, DATA) VALUES (%1, '1', '2026-03-02')").arg(id));
    Archivio a(1);
    DlgArchivioClienti& d = a.dlg;
    const QS_Label* mappa = d.GetDlgItemAs<QS_Label>(DlgArchivioClienti::IDC_MAPPA);
    // Takes a snapshot of the panel as six strings in a fixed order: name, address, town, map
    // link, invoice count, selected name. The checks below use these positions, so a new entry
    // belongs at the end and changes the size of vuoto too.
    auto riquadro = [&] {
        // A map label without a link counts as empty. For the invoices button, section from 1
        // keeps only what follows the first line break of the tip, so its fixed first line is
        // ignored and a tip of one line gives an empty string.
        return QStringList{d.GetDlgItemAs<QS_Label>(DlgArchivioClienti::IDC_NOME)->text(),
                           d.GetDlgItemText(DlgArchivioClienti::IDC_ADDRESS),
                           d.GetDlgItemText(DlgArchivioClienti::IDC_CITTA),
                           mappa->GetLinkType() != QS_Label::LinkNone ? mappa->GetLinkTarget() : QString(),
                           d.GetDlgItem(DlgArchivioClienti::IDC_FATTURE)->toolTip().section(QLatin1Char('\n'), 1),
                           d.m_strSelNome};
    };
    // Six empty strings, one for each entry of the snapshot.
    const QStringList vuoto(6);
    // The panel must be shown filled first; otherwise finding it empty after the filter would
    // prove nothing.
    ASSERT_EQ(riquadro().mid(0, 3), (QStringList{QStringLiteral("ROSSI MARIO"), QStringLiteral("Via Roma 1"),
                                                 QStringLiteral("Milano")}));
    ASSERT_EQ(riquadro().at(4), QStringLiteral("Totale fatture: 1"));
    ASSERT_FALSE(riquadro().at(3).isEmpty());

    QStringList dietro;
    // Runs while the box is up, so dietro holds what the panel showed behind the question. A panel
    // cleared only after the answer would pass the later check on riquadro() but fail the one on
    // dietro.
    desk->onEveryBox([&](const QString&) { dietro = riquadro(); });
    // No leaves the filter in place, so the list stays empty and the panel can be examined in that
    // state after the question too.
    desk->answerBox(QStringLiteral("Nessun Cliente che soddisfi i filtri"), IDNO);
    QTest::keyClicks(d.GetDlgItem(DlgArchivioClienti::IDC_FILTRO_NOME), QStringLiteral("zanetti"));
    ASSERT_TRUE(d.FireTimer(3));
    ASSERT_EQ(desk->boxTexts().size(), 1);
    EXPECT_EQ(a.lista()->GetItemCount(), 0);
    EXPECT_EQ(dietro, vuoto);
    EXPECT_EQ(riquadro(), vuoto);
    EXPECT_EQ(d.GetDlgItemText(DlgArchivioClienti::IDC_NUMERO), QStringLiteral("0"));
}

TEST_F(ArchivioClientiTest, ColonneDeiSaldiEColori)
{
    const QString a = cliente(QStringLiteral("CON DOCUMENTI"));
    cliente(QStringLiteral("SENZA DOCUMENTI"));
    exec(QStringLiteral(
             "INSERT INTO CANTIERI (NOME, IDCL, SCONTOU, DATAA) VALUES ('Cantiere', %1, 50, #2024/01/10#)")
             .arg(a));
    // The newest identity is the row just inserted, so each such read must directly follow its own
    // insert, before another row is added to the same table.
    const QString cant = text(QStringLiteral("SELECT TOP 1 ID FROM CANTIERI ORDER BY ID DESC"));
    exec(QStringLiteral("INSERT INTO FATTUREV (IDCL, COD, DATA, IMPONIBILE, IVA, TOTALE, IDCANT) VALUES "
                        "(%1, '0001', #2024/02/01#, 1000, 220, 1220, %2)")
             .arg(a, cant));
    const QString f1 = text(QStringLiteral("SELECT TOP 1 ID FROM FATTUREV ORDER BY ID DESC"));
    // IDCANT 0 ties this invoice to no site. Its 610 counts as invoiced, but its taxable 500 is
    // not taken off the unpaid sites: 2150 - 300 - 1000 gives 850, and taking off 500 more would
    // give 350.
    exec(QStringLiteral("INSERT INTO FATTUREV (IDCL, COD, DATA, IMPONIBILE, IVA, TOTALE, IDCANT) VALUES "
                        "(%1, '0002', #2024/03/01#, 500, 110, 610, 0)")
             .arg(a));
    exec(QStringLiteral(
             "INSERT INTO NOTEACCR (COD, DATA, TOTALE, IDFATT) VALUES ('0001', #2024/04/01#, 122, %1)")
             .arg(f1));
    // TIPO tells what IDCOL points at: 2 with the identity of an invoice here, 1 with that of a
    // site in the next insert. That is why the 500 lowers the unpaid invoices and the 300 the
    // unpaid sites, while both add up in the collected column.
    exec(
        QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, DATA, IMPORTO, TIPO) VALUES (%1, #2024/04/02#, 500, 2)")
            .arg(f1));
    exec(
        QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, DATA, IMPORTO, TIPO) VALUES (%1, #2024/04/03#, 300, 1)")
            .arg(cant));
    // Price 100 by quantity 20 is 2000, and the 10 percent discount brings it to the 1800 in the
    // sum below. The other discount, SCONTOU on the site, is an amount: its 50 is subtracted as it
    // is.
    exec(QStringLiteral(
             "INSERT INTO SAL (IDCANTIERE, PREZZO, QUANTITA, SCONTO, SAL) VALUES (%1, 100, 20, 10, 100)")
             .arg(cant));
    exec(QStringLiteral(
             "INSERT INTO PREVENTIVI (IDCL, COD, DATA, CONF) VALUES (%1, '0001', #2024/01/05#, True)")
             .arg(a));
    const QString prev = text(QStringLiteral("SELECT TOP 1 ID FROM PREVENTIVI ORDER BY ID DESC"));
    // This line's 400 reaches the sites column through the confirmed quote, although the quote is
    // not tied to a site.
    exec(QStringLiteral("INSERT INTO PREVENTIVIEL (IDPREV, TIPO, IMPONIBILE) VALUES (%1, 1, 400)").arg(prev));

    Archivio ar;
    QS_ListCtrl* l = ar.lista();
    const int r = Riga(l, QStringLiteral("CON DOCUMENTI"));
    const int z = Riga(l, QStringLiteral("SENZA DOCUMENTI"));
    ASSERT_GE(r, 0);
    ASSERT_GE(z, 0);
    using C = DlgArchivioClienti;
    // Invoiced 1830 less the credit note 122; sites 1800 + 400 - 50; collected 500 + 300;
    // unpaid invoices 1708 - 500; unpaid sites (2150 - 300) - 1000 invoiced on the site.
    const std::pair<int, QString> attesi[] = {
        {C::ColFatturato, QStringLiteral("1.708,00")}, {C::ColCantieri, QStringLiteral("2.150,00")},
        {C::ColIncassati, QStringLiteral("800,00")},   {C::ColFattureNP, QStringLiteral("1.208,00")},
        {C::ColCantieriNP, QStringLiteral("850,00")},  {C::ColTotIva, QStringLiteral("330,00")}};
    // The column number is added to the message because a failure in the loop would not otherwise
    // tell which balance was wrong. The VAT total is 220 + 110 = 330: the credit note does not
    // reduce it.
    for (const auto& [c, v] : attesi)
        EXPECT_EQ(l->GetItemText(r, c), v) << "colonna " << c;
    EXPECT_EQ(l->GetItemText(z, C::ColFatturato), QStringLiteral("0,00"));
    // A client without documents shows a zero balance but a blank VAT cell, so the two columns
    // can't share one rule for empty values.
    EXPECT_EQ(l->GetItemText(z, C::ColTotIva), QString());

    // Colours as drawn, with no row selected or current.
    l->DeselectAll();
    l->m_nCurItem = -1;
    const COLORREF rosso = GetColorByIndex(10), verde = GetColorByIndex(15);
    // The name turns red together with the unpaid amounts, here 1.208,00 and 850,00. The invoiced
    // total on the same row stays green, so the colour is decided cell by cell and not for the
    // whole row.
    for (int c : {C::ColNome, C::ColFattureNP, C::ColCantieriNP})
        EXPECT_EQ(ColoreTesto(l, r, c), rosso) << "colonna " << c;
    EXPECT_EQ(ColoreTesto(l, r, C::ColFatturato), verde);
    EXPECT_EQ(ColoreTesto(l, z, C::ColNome), verde);
    EXPECT_EQ(ColoreTesto(l, z, C::ColFattureNP), verde);

    // The footer totals the listed rows.
    EXPECT_EQ(ar.dlg.GetDlgItemText(1049), QStringLiteral("2"));
    EXPECT_EQ(ar.dlg.GetDlgItemText(1052), QStringLiteral("1.708,00"));
    EXPECT_EQ(ar.dlg.GetDlgItemText(1071), QStringLiteral("850,00"));

    // One row's refresh through the shared query functions gives what the grouped fill gave.
    QStringList prima;
    for (int c = 0; c <= C::ColTotIva; ++c)
        prima << l->GetItemText(r, c);
    // The cells are blanked first so that the refresh has to write them again; with the old texts
    // still there, a refresh that did nothing would pass.
    for (int c : {4, 5, 6, 7, 8, 30})
        l->SetItemText(r, c, QString());
    ar.dlg.CaricaContiCliente(r);
    QStringList dopo;
    for (int c = 0; c <= C::ColTotIva; ++c)
        dopo << l->GetItemText(r, c);
    EXPECT_EQ(dopo, prima);
}

TEST_F(ArchivioClientiTest, NuovoDuplicaModificaAttraversoLEditor)
{
    cliente(QStringLiteral("PRIMO"));
    cliente(QStringLiteral("SECONDO"));
    Archivio a;
    QS_ListCtrl* l = a.lista();
    ASSERT_EQ(l->GetItemCount(), 2);

    // Builds the script for one editor session. The name is captured by value because the script
    // runs later, when the editor opens and compila has already returned.
    auto compila = [](const QString& nome) {
        return [nome](DlgCliente& d) {
            qobject_cast<QLineEdit*>(d.GetDlgItem(1018))->setText(nome);
            qobject_cast<QLineEdit*>(d.GetDlgItem(1023))->setText(QStringLiteral("01234567890"));
            // The script presses OK itself, which saves and closes the editor. The IDCANCEL
            // returned after it does not undo that: TERZO is still appended, while the last script
            // of this test, which only returns IDCANCEL, appends nothing.
            d.OnBnClickedOk();
            return IDCANCEL;
        };
    };

    // Nuovo: the saved client is appended with its new identity and shown.
    desk->onModal<DlgCliente>(compila(QStringLiteral("TERZO")), true);
    a.dlg.OnBnClickedNuovo();
    ASSERT_EQ(l->GetItemCount(), 3);
    const QString idNuovo = text(QStringLiteral("SELECT ID FROM CLIENTI WHERE NOME = 'TERZO'"));
    // Column 0 holds the client's identity. Comparing it with the database shows that the row
    // received the identity given at saving.
    EXPECT_EQ(l->GetItemText(2, 0), idNuovo);
    EXPECT_EQ(l->GetItemText(2, DlgArchivioClienti::ColPIva), QStringLiteral("01234567890"));
    EXPECT_EQ(l->m_nCurItem, 2);
    EXPECT_EQ(a.dlg.m_strSelNome, QStringLiteral("TERZO"));

    // Modifica: the current row is rewritten in place, the database row updated.
    const int r = Riga(l, QStringLiteral("PRIMO"));
    const QString idPrimo = l->GetItemText(r, 0);
    // Nuovo left TERZO as the current row, so PRIMO has to be selected explicitly; otherwise
    // Modifica would open the client just added.
    l->DeselectAll();
    l->SelectItem(r, FALSE);
    desk->onModal<DlgCliente>(
        [](DlgCliente& d) {
            // Checked inside the script, the only moment when the editor is open, to show it was
            // loaded from the selected row before anything is changed.
            EXPECT_EQ(d.m_strNome, QStringLiteral("PRIMO"));
            EXPECT_EQ(d.GetWindowText(), QStringLiteral("Cliente - Modifica -> PRIMO"));
            qobject_cast<QLineEdit*>(d.GetDlgItem(1018))->setText(QStringLiteral("PRIMO MODIFICATO"));
            d.OnBnClickedOk();
            return IDCANCEL;
        },
        true);
    a.dlg.OnBnClickedModifica();
    EXPECT_EQ(l->GetItemCount(), 3);
    EXPECT_EQ(l->GetItemText(r, DlgArchivioClienti::ColNome), QStringLiteral("PRIMO MODIFICATO"));
    EXPECT_EQ(l->GetItemText(r, 0), idPrimo);
    EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM CLIENTI WHERE ID = ") + idPrimo),
              QStringLiteral("PRIMO MODIFICATO"));

    // Duplica: a new client from the current one, appended; the original stays.
    l->DeselectAll();
    l->SelectItem(r, FALSE);
    desk->onModal<DlgCliente>(
        [](DlgCliente& d) {
            // The copy opens with the source's data but identity 0, so saving it adds a client
            // instead of overwriting PRIMO MODIFICATO.
            EXPECT_EQ(d.m_strID, QStringLiteral("0"));
            EXPECT_EQ(d.m_strNome, QStringLiteral("PRIMO MODIFICATO"));
            qobject_cast<QLineEdit*>(d.GetDlgItem(1018))->setText(QStringLiteral("COPIA"));
            d.OnBnClickedOk();
            return IDCANCEL;
        },
        true);
    a.dlg.OnBnClickedDuplica();
    ASSERT_EQ(l->GetItemCount(), 4);
    EXPECT_EQ(l->GetItemText(3, DlgArchivioClienti::ColNome), QStringLiteral("COPIA"));
    EXPECT_NE(l->GetItemText(3, 0), idPrimo);
    // Two clients at the start, plus one from Nuovo and one from Duplica; Modifica adds none.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(ID) FROM CLIENTI")), QStringLiteral("4"));

    // Cancelled editor: nothing appended.
    desk->onModal<DlgCliente>([](DlgCliente&) { return IDCANCEL; }, true);
    a.dlg.OnBnClickedNuovo();
    EXPECT_EQ(l->GetItemCount(), 4);
}

TEST_F(ArchivioClientiTest, EliminaRifiutatoPerOgniDocumentoCheNominaIlCliente)
{
    struct Caso
    {
        const char* documento; // statements (";"-separated), %1 the client's identity, %2 its name
        const char* riga;      // the line the notice shows
    };
    // Each case pairs the inserts with the line expected in the notice, where a date such as
    // #2024/05/06# reads 06/05/24. The certificate names the client by name, not by identity; the
    // credit note and the payment reach it only through an invoice or a site. The site's line
    // stops before its number, which is not known in advance.
    const Caso casi[] = {
        {"INSERT INTO PREVENTIVI (IDCL, COD, DATA) VALUES (%1, '0007', #2024/05/06#)",
         "\tPreventivo N\u00B0 0007 - Del: 06/05/24;\n"},
        {"INSERT INTO FATTUREV (IDCL, COD, DATA) VALUES (%1, '0003', #2024/02/01#)",
         "\tFattura Vendita N\u00B0 0003 - Del: 01/02/24;\n"},
        {"INSERT INTO FATTUREVP (IDCL, COD, DATA) VALUES (%1, '0004', #2024/02/02#)",
         "\tFattura Vendita Prov. N\u00B0 0004 - Del: 02/02/24;\n"},
        {"INSERT INTO CANTIERI (NOME, IDCL, DATAA) VALUES ('C', %1, #2024/01/10#)", "\tCantiere N\u00B0 "},
        {"INSERT INTO CERTIF (NR, NOMECOM, DATA) VALUES (12, '%2', #2024/07/08#)",
         "\tCertificato N\u00B0 12 - Del: 08/07/24;\n"},
        {"INSERT INTO FATTUREV (IDCL, COD, DATA) VALUES (%1, '0008', #2024/02/01#);"
         "INSERT INTO NOTEACCR (COD, DATA, IDFATT) VALUES ('0009', #2024/03/03#, (SELECT MAX(ID) FROM "
         "FATTUREV))",
         "\tNota Accredito N\u00B0 0009 - Del: 03/03/24;\n"},
        {"INSERT INTO CANTIERI (NOME, IDCL, DATAA) VALUES ('C', %1, #2024/01/10#);"
         "INSERT INTO PAGAMENTI (IDCOL, DATA, IMPORTO, TIPO) VALUES ((SELECT MAX(ID) FROM CANTIERI), "
         "#2024/04/04#, 100, 1)",
         "\tPagamento N\u00B0 1 - Del: 04/04/24;\n"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.documento);
        // The framework calls SetUp once per test, so each case renews the fixture by hand; a
        // document left by an earlier case could otherwise cause the refusal. The archive is
        // declared inside the loop so that it is destroyed before the next TearDown.
        TearDown();
        SetUp();
        const QString id = cliente(QStringLiteral("USATO"));
        // The split means that no statement in the table may contain a semicolon of its own.
        // replace is used because a statement may lack either marker, and it works on a copy since
        // sql is const.
        for (const QString& sql : QString::fromUtf8(c.documento).split(QLatin1Char(';')))
            exec(QString(sql)
                     .replace(QStringLiteral("%1"), id)
                     .replace(QStringLiteral("%2"), QStringLiteral("USATO")));
        Archivio a;
        QStringList testi;
        // The script keeps a reference to testi, so the list must outlive every message shown.
        // IDOK is the answer that would confirm a deletion, which makes the unchanged counts below
        // meaningful.
        RispondiMessaggi(*desk, testi, IDOK);
        a.dlg.OnBnClickedElimina();
        const QStringList mostrati = TestiMessaggi(*desk, testi);
        // Exactly one message: the refusal comes in place of the confirmation question, not after
        // it.
        ASSERT_EQ(mostrati.size(), 1);
        EXPECT_TRUE(mostrati[0].startsWith(
            QStringLiteral("Impossibile cancellare il Cliente(%1) ultima volta usato in: \n\n").arg(id)));
        EXPECT_TRUE(mostrati[0].contains(QString::fromUtf8(c.riga))) << mostrati[0].toStdString();
        EXPECT_EQ(a.lista()->GetItemCount(), 1);
        EXPECT_EQ(text(QStringLiteral("SELECT Count(ID) FROM CLIENTI")), QStringLiteral("1"));
    }

    // A client no document names is deleted after the question.
    TearDown();
    // Starts again from a fresh database, so that USATO and its documents are gone and the final
    // count of 0 concerns LIBERO alone.
    SetUp();
    const QString id = cliente(QStringLiteral("LIBERO"));
    Archivio a;
    QStringList testi;
    RispondiMessaggi(*desk, testi, IDOK);
    a.dlg.OnBnClickedElimina();
    const QStringList mostrati = TestiMessaggi(*desk, testi);
    ASSERT_EQ(mostrati.size(), 1);
    EXPECT_EQ(mostrati[0],
              QStringLiteral("Sei sicuro di voler cancellare il Cliente:\n\n %1 LIBERO").arg(id));
    EXPECT_EQ(a.lista()->GetItemCount(), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(ID) FROM CLIENTI")), QStringLiteral("0"));
}

TEST_F(ArchivioClientiTest, SelezioneRestituisceNomeEIdentitaAncheConNomiUguali)
{
    const QString primo = cliente(QStringLiteral("OMONIMO"), 0, QStringLiteral("111"));
    const QString secondo = cliente(QStringLiteral("OMONIMO"), 0, QStringLiteral("222"));
    Archivio a(1);
    EXPECT_FALSE(a.dlg.GetDlgItem(IDOK)->isHidden());
    QS_ListCtrl* l = a.lista();
    ASSERT_EQ(l->GetItemCount(), 2);
    // Without a click, the first row listed.
    EXPECT_EQ(a.dlg.m_strSelID, l->GetItemText(0, 0));

    // A click on the second client's row, then F10.
    int r = -1;
    // Found by identity, because both rows carry the same name and Riga would return the first of
    // them.
    for (int i = 0; i < 2; ++i)
        if (l->GetItemText(i, 0) == secondo) r = i;
    ASSERT_GE(r, 0);
    // The dialog has to be shown so that the list is laid out and the row has a real rectangle to
    // click.
    a.dlg.show();
    const QRect rc = l->visualRect(l->model()->index(r, DlgArchivioClienti::ColNome));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, rc.center());
    MSG msg;
    msg.hwnd = l;
    // Windows delivers F10 as a system key, so the message is WM_SYSKEYDOWN and not WM_KEYDOWN.
    msg.message = WM_SYSKEYDOWN;
    msg.wParam = VK_F10;
    static_cast<CDialog&>(a.dlg).PreTranslateMessage(&msg);
    EXPECT_TRUE(a.dlg.IsEnded());
    EXPECT_EQ(a.dlg.GetResult(), IDOK);
    EXPECT_EQ(a.dlg.m_strSelNome, QStringLiteral("OMONIMO"));
    EXPECT_EQ(a.dlg.m_strSelID, secondo);
    // If the two identities were equal, the check on m_strSelID would not tell which row was
    // returned.
    EXPECT_NE(primo, secondo);
}

TEST_F(ArchivioClientiTest, EscNonChiudeLaListaEUnClicSulVuotoPortaANuovo)
{
    cliente(QStringLiteral("UNO"));
    Archivio a;
    a.dlg.show();
    MSG esc;
    esc.hwnd = a.lista();
    esc.message = WM_KEYDOWN;
    esc.wParam = VK_ESCAPE;
    // A true result means the dialog consumed the key, so Esc is not passed on to close it.
    EXPECT_TRUE(static_cast<CDialog&>(a.dlg).PreTranslateMessage(&esc));
    EXPECT_FALSE(a.dlg.IsEnded());

    // A click below the last row leaves no current row: Modifica opens a new client.
    QS_ListCtrl* l = a.lista();
    // Five pixels above the bottom of the viewport: with a single client listed, that point lies
    // below its row.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(20, l->viewport()->height() - 5));
    EXPECT_EQ(l->m_nCurItem, -1);
    desk->onModal<DlgCliente>(
        [](DlgCliente& d) {
            EXPECT_EQ(d.GetWindowText(), QStringLiteral("Cliente - Nuovo"));
            return IDCANCEL;
        },
        true);
    a.dlg.OnBnClickedModifica();
    // Proves that the editor really opened. The title is checked only inside the script, so
    // without this line a Modifica that did nothing would pass.
    ASSERT_EQ(desk->modals.size(), 1u);
}

TEST_F(ArchivioClientiTest, LinkMappaCodificaICampi)
{
    theApp.m_strCitta = QStringLiteral("Lodi");
    theApp.m_strAddress = QStringLiteral("Via Po");
    theApp.m_strNumero = QStringLiteral("3");
    theApp.m_strCap = QStringLiteral("26900");
    // The town carries a parameter of its own and the street has #, / and ?. Left as they are,
    // "&daddr=x" would start a second destination and # would cut the address short.
    const QString url = DlgArchivioClienti::LinkMappa(QStringLiteral("Milano&daddr=x"),
                                                      QStringLiteral("Via #1 /?"), QStringLiteral("20100"));
    // Inside a field each special character is percent-encoded, so & becomes %26 and a space %20;
    // the plain + is kept for joining the fields.
    EXPECT_TRUE(url.endsWith(QStringLiteral("&daddr=Milano%26daddr%3Dx+Via%20%231%20%2F%3F+20100")))
        << url.toStdString();
    EXPECT_TRUE(url.contains(QStringLiteral("saddr=Lodi+Via%20Po+3 26900&")));
}

TEST_F(ArchivioClientiTest, EsportaScriveLaRubricaInDocELaApre)
{
    cliente(QStringLiteral("UNO"));
    cliente(QStringLiteral("DUE"));
    Archivio a;
    // Sends the command as a click on the button would, so the route from the control's number to
    // the export is tested too.
    a.dlg.OnCommand(1092, BN_CLICKED);
    ASSERT_EQ(desk->paths.size(), 1);
    const QString path = desk->paths[0];
    EXPECT_TRUE(path.startsWith(GetProgramFolder() + QStringLiteral("Doc/RubricaClienti"))) << path.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Header, empty line, one line per listed client.
    EXPECT_EQ(f.readAll().count("\r\n"), 4);
}

TEST_F(ArchivioClientiTest, PiedeERiquadroSeguonoLaListaDopoOgniComando)
{
    cliente(QStringLiteral("PRIMO"), 2);
    cliente(QStringLiteral("SECONDO"), 2);
    // Shown under the category "Aziende": the box keeps showing it after every command.
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_CL3 = 'Aziende' WHERE ID = 1"));
    Archivio a;
    QS_ListCtrl* l = a.lista();
    auto* combo = a.dlg.GetDlgItemAs<QS_ComboBox>(1061);
    ASSERT_EQ(l->GetItemCount(), 2);
    auto selezionate = [&] {
        int n = 0;
        for (int r = 0; r < l->GetItemCount(); ++r)
            if (l->GetItemState(r, LVIS_SELECTED)) ++n;
        return n;
    };
    // What must hold after every command: the footer count equals the rows, one row is selected
    // unless the list is empty, and the selected name and identity are those of the current row,
    // or empty when there is none. The trace adds the command's name to a failure.
    auto inPasso = [&](const char* dopo) {
        SCOPED_TRACE(dopo);
        EXPECT_EQ(a.dlg.GetDlgItemText(1049), QString::number(l->GetItemCount()));
        EXPECT_EQ(selezionate(), l->GetItemCount() > 0 ? 1 : 0);
        const int r = l->m_nCurItem;
        EXPECT_EQ(a.dlg.m_strSelNome, r >= 0 ? l->GetItemText(r, DlgArchivioClienti::ColNome) : QString());
        EXPECT_EQ(a.dlg.m_strSelID, r >= 0 ? l->GetItemText(r, 0) : QString());
        EXPECT_EQ(combo->currentText(), QStringLiteral("Aziende"));
    };
    auto salva = [](const QString& nome) {
        return [nome](DlgCliente& d) {
            qobject_cast<QLineEdit*>(d.GetDlgItem(1018))->setText(nome);
            qobject_cast<QLineEdit*>(d.GetDlgItem(1023))->setText(QStringLiteral("01234567890"));
            d.OnBnClickedOk();
            return IDCANCEL;
        };
    };

    desk->onModal<DlgCliente>(salva(QStringLiteral("TERZO")), true);
    a.dlg.OnBnClickedNuovo();
    inPasso("Nuovo");
    // The new row's balance cells read as a reloaded row's.
    for (int c = DlgArchivioClienti::ColFatturato; c <= DlgArchivioClienti::ColCantieriNP; ++c)
        EXPECT_EQ(l->GetItemText(2, c), QStringLiteral("0,00")) << c;

    // Selection is cleared first because inPasso expects a single selected row once the command is
    // done.
    l->DeselectAll();
    l->SelectItem(0, FALSE);
    desk->onModal<DlgCliente>(salva(QStringLiteral("COPIA")), true);
    a.dlg.OnBnClickedDuplica();
    inPasso("Duplica");
    EXPECT_EQ(l->GetItemCount(), 4);

    l->DeselectAll();
    l->SelectItem(1, FALSE);
    desk->onModal<DlgCliente>(salva(QStringLiteral("SECONDO BIS")), true);
    a.dlg.OnBnClickedModifica();
    inPasso("Modifica");

    // Elimina until the list is empty: the panel never shows a deleted client.
    desk->answerBox(QStringLiteral("Sei sicuro"), IDYES);
    // Each deletion asks for confirmation again, so OK is set as the standing answer instead of
    // one script for each client.
    desk->setDefaultModalResult(IDOK);
    while (l->GetItemCount() > 0) {
        // Read before the deletion, since afterwards the row is gone and the current row is
        // another one or none.
        const QString id = l->GetItemText(l->m_nCurItem, 0);
        a.dlg.OnBnClickedElimina();
        // ASSERT and not EXPECT: if a client were not deleted the list would never become empty,
        // and the loop would not end.
        ASSERT_EQ(text(QStringLiteral("SELECT Count(ID) FROM CLIENTI WHERE ID = ") + id), QStringLiteral("0"));
        inPasso("Elimina");
        EXPECT_NE(a.dlg.m_strSelID, id);
    }
    EXPECT_EQ(a.dlg.GetDlgItemText(1019), QString());
}

TEST_F(ArchivioClientiTest, LaListaTroncataLoDiceNelPiede)
{
    // More clients than the list holds: the footer says how many are shown of how many.
    exec(QStringLiteral("INSERT INTO CLIENTI (NOME, IDCAT) SELECT COMUNE, 1 FROM CITTA"));
    // The same towns a second time, to take the total past the list's limit of 10000; the check on
    // totale confirms that it did.
    exec(QStringLiteral("INSERT INTO CLIENTI (NOME, IDCAT) SELECT COMUNE, 1 FROM CITTA"));
    const int totale = text(QStringLiteral("SELECT Count(ID) FROM CLIENTI")).toInt();
    ASSERT_GT(totale, 10000);
    Archivio a;
    EXPECT_EQ(a.lista()->GetItemCount(), 10000);
    // When all the clients fit, the footer holds only their number, as in the other tests; "di"
    // and the total appear only when rows were left out.
    EXPECT_EQ(a.dlg.GetDlgItemText(1049), QStringLiteral("10.000 di ") + FormatInt(totale));
}

// Another database copied over the file while the archive reads its list (as a file manager or a
// share writes it, in place): the list is not shown, since it would hold rows of two files, and
// the office is told once that the file changed while it was read.
TEST_F(ArchivioClientiTest, UnFileRiscrittoDuranteLaLetturaNonDaUnElencoDiDueFile)
{
    for (int i = 1; i <= 40; ++i)
        cliente(QStringLiteral("CLIENTE %1").arg(i, 2, 10, QLatin1Char('0')), 2);
    const QString db = folder->databasePath();
    const QString altro = db + QStringLiteral(".altro");
    ASSERT_TRUE(QFile::copy(db, altro));
    {
        // The inner block ends this second connection before the copy's file is read. Every client
        // in the copy is renamed ALTRO, so rows coming from it can be told from the CLIENTE rows.
        CDaoDatabase a;
        a.Open(altro);
        a.Execute(QStringLiteral("UPDATE CLIENTI SET NOME = 'ALTRO'"));
    }
    ASSERT_TRUE(theApp.m_pDB->KeepFileMark()); // as the program's connection does at start

    // Built by hand and not through Archivio, whose constructor would fire the timer before the
    // handler below could be connected to the list's model.
    DlgArchivioClienti dlg;
    dlg.m_strTitolo = QStringLiteral("Archivio Clienti");
    dlg.InitDialog();
    // The copy lands while the list is read: as its first rows reach the list.
    bool bCopiato = false;
    // The signal can come many times during one fill, and bCopiato lets only the first one
    // overwrite the file. It is set before the files are opened, so a failed open is reported once
    // and not tried again.
    QObject::connect(dlg.Lista()->model(), &QAbstractItemModel::rowsInserted, &dlg, [&] {
        if (bCopiato) return;
        bCopiato = true;
        QFile f(altro), g(db);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Truncating and rewriting keeps the same file in place under the open connection, unlike
        // a rename, which would put a different file under that name.
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(f.readAll());
    });
    EXPECT_TRUE(dlg.FireTimer(1));
    // Without this check the empty list could simply mean that nothing had been read and no copy
    // had taken place.
    ASSERT_TRUE(bCopiato);
    EXPECT_EQ(dlg.Lista()->GetItemCount(), 0) << qPrintable(Nomi(dlg.Lista()).join(QLatin1Char('|')));
    const QStringList box = desk->boxTexts();
    ASSERT_EQ(box.size(), 1) << qPrintable(box.join(QLatin1Char('|')));
    EXPECT_TRUE(box[0].contains(QStringLiteral("è cambiato mentre il programma ne leggeva i dati"))) << qPrintable(box[0]);
    // The window opened again reads no more than this one: only a restart reads the new file.
    EXPECT_TRUE(box[0].contains(QStringLiteral("Chiudere il programma e riaprirlo per lavorare sul database che ora "
                                               "si trova al suo posto.")))
        << qPrintable(box[0]);
    EXPECT_FALSE(box[0].contains(QStringLiteral("finestra"))) << qPrintable(box[0]);
    EXPECT_FALSE(box[0].contains(QStringLiteral("Carica"))) << qPrintable(box[0]);

    // The window opened again reads nothing of the other file, and says why.
    desk->boxes.clear();
    DlgArchivioClienti ancora;
    ancora.m_strTitolo = QStringLiteral("Archivio Clienti");
    ancora.InitDialog();
    ancora.FireTimer(1);
    EXPECT_EQ(ancora.Lista()->GetItemCount(), 0);
    ASSERT_FALSE(desk->boxTexts().isEmpty());
    EXPECT_TRUE(desk->boxTexts()[0].contains(QStringLiteral("è stato sostituito mentre il programma era aperto")))
        << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
}
