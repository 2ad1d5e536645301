// The two purchase-invoice archives: supplier preset and saved filters, paid and date filters,
// the footer, the editor titles, and deletes that take the notes' claims (goods) or the lines
// (services) with the header in one transaction.
#include "AcquistiFixture.h"

#include "purchases/DlgArchivioFattureAcqSer.h"
#include "purchases/DlgArchivioFattureAcquisto.h"

#include "QS_Func/QS_ComboBox.h"
#include "support/DisegniCombo.h"

#include <QLineEdit>
#include <QPainter>

namespace {

// Two suppliers and a clock stopped at 15 March 2026, so that the filters counted from today give
// the same rows on whatever day the tests run.
class Archivi : public AcquistiTest
{
protected:
    void SetUp() override
    {
        AcquistiTest::SetUp();
        idFor = fornitore(QStringLiteral("Edilmateriali"));
        idFor2 = fornitore(QStringLiteral("Ferramenta Bassi"));
        COleDateTime::SetClockForTests(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    }
    void TearDown() override
    {
        // The test clock is static and would outlive the test, so it is cleared here with a null
        // date.
        COleDateTime::SetClockForTests(QDateTime());
        AcquistiTest::TearDown();
    }
    // Writes a goods invoice straight into the table and returns its id. The total is always net
    // plus VAT, and paid means only that DATAPG holds a date: NULL is unpaid. The code goes
    // between the quotes as it is, so it must not contain an apostrophe.
    static QString fatturaMerci(const QString& idF, const QString& cod, const QString& data, double imp, double iva,
                                bool pagata = false)
    {
        exec(QStringLiteral("INSERT INTO FATTUREACQ (IDFOR, COD, DATA, IMPONIBILE, IVA, TOTALE, DATAPG) VALUES (%1, '%2', "
                            "'%3', %4, %5, %6, %7)")
                 .arg(idF, cod, data)
                 .arg(imp)
                 .arg(iva)
                 .arg(imp + iva)
                 .arg(pagata ? QStringLiteral("'2026 3 10'") : QStringLiteral("NULL")));
        return ultimo("FATTUREACQ");
    }
    // InitDialog reads the presets and the saved filters, so a test sets both before calling this.
    template <class A> static void Apri(A& a)
    {
        a.InitDialog();
        a.show();
    }
    // The cells of one column, sorted as text: the comparisons say which rows are listed, not in
    // what order.
    static QStringList Numeri(ArchivioBase& a, int col)
    {
        QStringList l;
        for (int r = 0; r < a.Lista()->GetItemCount(); ++r)
            l << a.Lista()->GetItemText(r, col);
        l.sort();
        return l;
    }
    QString idFor, idFor2;
};

} // namespace

TEST_F(Archivi, MerciPresetFiltriEPiede)
{
    fatturaMerci(idFor, QStringLiteral("A28"), QStringLiteral("2026 2 28"), 100, 22, true);
    fatturaMerci(idFor, QStringLiteral("A01"), QStringLiteral("2026 3 1"), 200, 44);
    fatturaMerci(idFor, QStringLiteral("A10"), QStringLiteral("2026 3 10"), 300, 66, true);
    fatturaMerci(idFor2, QStringLiteral("B10"), QStringLiteral("2026 3 10"), 50, 11);
    // A saved filter of the other supplier: the preset wins.
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_FA1 = '%1' WHERE ID = 1").arg(idFor2));
    // The supplier is preset through these members before InitDialog, as a caller opening the
    // archive on a supplier would do.
    DlgArchivioFattureAcquisto a;
    a.m_strIDFornitore = idFor;
    a.m_strFornitore = QStringLiteral("Edilmateriali");
    Apri(a);
    EXPECT_EQ(Numeri(a, DlgArchivioFattureAcquisto::ColNumero),
              (QStringList{QStringLiteral("A01"), QStringLiteral("A10"), QStringLiteral("A28")}));
    EXPECT_EQ(a.GetDlgItemAs<QComboBox>(ArchivioFattureAcquisti::IDC_FORNITORE)->currentText(),
              QStringLiteral("Edilmateriali"));
    // The footer adds up the listed rows only: 100 + 200 + 300 net and 22 + 44 + 66 VAT make 732.
    // B10, of the other supplier, stays out.
    EXPECT_EQ(a.m_strImponibile, QStringLiteral("600,00"));
    EXPECT_EQ(a.m_strIva, QStringLiteral("132,00"));
    EXPECT_EQ(a.m_strTotale, QStringLiteral("732,00"));
    EXPECT_EQ(a.m_strNumeroRighe, QStringLiteral("3"));
    // Opening saves nothing.
    EXPECT_EQ(text(QStringLiteral("SELECT FIL_FA1 FROM ULTIMO WHERE ID=1")), idFor2);

    ScegliVoce(a, ArchivioFattureAcquisti::IDC_PAGATE, QStringLiteral("1"));
    // Code 1 keeps the invoices with a payment date, code 2 those without; code 0, chosen further
    // down, lifts the filter.
    EXPECT_EQ(Numeri(a, DlgArchivioFattureAcquisto::ColNumero), (QStringList{QStringLiteral("A10"), QStringLiteral("A28")}));
    ScegliVoce(a, ArchivioFattureAcquisti::IDC_PAGATE, QStringLiteral("2"));
    EXPECT_EQ(Numeri(a, DlgArchivioFattureAcquisto::ColNumero), QStringList{QStringLiteral("A01")});
    // Choosing a paid filter saves the supplier as well, so the preset now replaces the saved
    // supplier that opening had left alone.
    EXPECT_EQ(text(QStringLiteral("SELECT FIL_FA1 FROM ULTIMO WHERE ID=1")), idFor);
    ScegliVoce(a, ArchivioFattureAcquisti::IDC_PAGATE, QStringLiteral("0"));
    // "Ultimo mese" on 15 March: from the 1st of March.
    ScegliVoce(a, ArchivioFattureAcquisti::IDC_DATA, QStringLiteral("1"));
    // A28 is only 15 days old but belongs to February, so a window of the last 30 days would
    // wrongly keep it.
    EXPECT_EQ(Numeri(a, DlgArchivioFattureAcquisto::ColNumero), (QStringList{QStringLiteral("A01"), QStringLiteral("A10")}));
    EXPECT_EQ(text(QStringLiteral("SELECT FIL_FA3 FROM ULTIMO WHERE ID=1")), QStringLiteral("1"));
    // No supplier filter: both suppliers.
    ScegliVoce(a, ArchivioFattureAcquisti::IDC_FORNITORE, ArchivioBase::NO_FILTRO);
    // The date filter is still on, so of the four invoices A28 is missing: A01, A10 and B10
    // remain.
    EXPECT_EQ(Numeri(a, DlgArchivioFattureAcquisto::ColNumero).size(), 3);
    EXPECT_EQ(text(QStringLiteral("SELECT FIL_FA1 FROM ULTIMO WHERE ID=1")), QString());
}

TEST_F(Archivi, MerciEliminaLiberaIDdtEModificaConTitolo)
{
    const QString id = fatturaMerci(idFor, QStringLiteral("A1"), QStringLiteral("2026 3 2"), 100, 22);
    const QString altra = fatturaMerci(idFor, QStringLiteral("A2"), QStringLiteral("2026 3 3"), 10, 2);
    const QString n1 = ddt(idFor, QStringLiteral("D1"), 100, 22, id);
    DlgArchivioFattureAcquisto a;
    Apri(a);
    ASSERT_EQ(a.Lista()->GetItemCount(), 2);
    // The row is looked up by the id in column 0, so the test does not depend on the list's order.
    const int r = a.Lista()->GetItemText(0, 0) == id ? 0 : 1;
    a.Lista()->m_nCurItem = r;
    desk->onModal<DlgFatturaAcquisto>([](DlgFatturaAcquisto& d) {
        EXPECT_EQ(d.m_strTitolo, QStringLiteral("MODIFICA -> Edilmateriali"));
        return IDCANCEL;
    }, true);
    a.OnBnClickedModifica();
    QStringList domande;
    RispondiMessaggi(*desk, domande, IDOK);
    // The current row is set again after the editor has closed, so that the delete surely acts on
    // the invoice that claims D1.
    a.Lista()->m_nCurItem = r;
    a.OnCommand(ArchivioBase::IDC_ELIMINA, BN_CLICKED);
    ASSERT_EQ(domande.size(), 1);
    EXPECT_TRUE(domande.at(0).startsWith(QStringLiteral("Sei sicuro di voler cancellare la Fattura ACQUISTO:\n\n 02/03/26")));
    EXPECT_EQ(a.Lista()->GetItemCount(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM FATTUREACQ WHERE ID=") + id), QStringLiteral("0"));
    // A note belongs to an invoice through IDFATTURA, and 0 means free: the delete keeps the note
    // and only drops its claim.
    EXPECT_EQ(text(QStringLiteral("SELECT IDFATTURA FROM DDTACQ WHERE ID=") + n1), QStringLiteral("0"));

    // The freed note is offered to the supplier's other invoice.
    auto d = std::make_unique<DlgFatturaAcquisto>();
    d->m_strID = d->m_strIDCarica = altra;
    d->InitDialog();
    QStringList scelte;
    d->Griglia()->m_nCurItem = 0;
    // The grid asks for a cell's choices with the column in the first argument and, in the second,
    // a pointer to the list to fill. The list is a local, which is enough because it is filled
    // before the call returns.
    d->OnListEditBegin(WPARAM(DlgFatturaAcquisto::COL_COD), reinterpret_cast<LPARAM>(&scelte));
    EXPECT_EQ(scelte, QStringList{QStringLiteral("D1")});
}

TEST_F(Archivi, MerciEliminaRifiutataNonToccaNulla)
{
    const QString id = fatturaMerci(idFor, QStringLiteral("A1"), QStringLiteral("2026 3 2"), 100, 22);
    const QString n1 = ddt(idFor, QStringLiteral("D1"), 100, 22, id);
    DlgArchivioFattureAcquisto a;
    Apri(a);
    QStringList domande;
    RispondiMessaggi(*desk, domande, IDOK);
    // Freeing the note is an UPDATE of DDTACQ, so this trigger makes that half of the delete fail.
    // The header must then survive too: an invoice deleted alone would leave D1 claimed by an id
    // that no longer exists.
    Rifiuta(QStringLiteral("UPDATE"), QStringLiteral("DDTACQ"));
    a.Lista()->m_nCurItem = 0;
    a.OnCommand(ArchivioBase::IDC_ELIMINA, BN_CLICKED);
    EXPECT_EQ(a.Lista()->GetItemCount(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM FATTUREACQ WHERE ID=") + id), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT IDFATTURA FROM DDTACQ WHERE ID=") + n1), id);
}

TEST_F(Archivi, MerciEliminaRifiutataSeUnPagamentoLaNomina)
{
    const QString id = fatturaMerci(idFor, QStringLiteral("A1"), QStringLiteral("2026 3 2"), 100, 22);
    // The payment names the invoice by its id in IDCOL together with TIPO 3, and that is enough to
    // block the delete.
    exec(QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, TIPO, IMPORTO, DATA) VALUES (%1, 3, 122, '2026 3 10')").arg(id));
    DlgArchivioFattureAcquisto a;
    Apri(a);
    QStringList domande;
    RispondiMessaggi(*desk, domande, IDOK);
    a.Lista()->m_nCurItem = 0;
    a.OnCommand(ArchivioBase::IDC_ELIMINA, BN_CLICKED);
    // Refused before the question, listing the payment; nothing goes.
    EXPECT_TRUE(domande.isEmpty());
    // The refusal is a plain message, found in boxTexts, while a confirmation would have landed in
    // domande. It names the invoice by its code and lists the payment with amount and date in the
    // Italian form.
    ASSERT_EQ(desk->boxTexts().size(), 1);
    EXPECT_TRUE(desk->boxTexts().at(0).startsWith(QStringLiteral("Impossibile cancellare la Fattura ACQUISTO A1")))
        << qPrintable(desk->boxTexts().at(0));
    EXPECT_TRUE(desk->boxTexts().at(0).contains(QStringLiteral("\tPagamento di \u20AC 122,00 - Del: 10/03/26;")));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM FATTUREACQ WHERE ID=") + id), QStringLiteral("1"));
    EXPECT_EQ(a.Lista()->GetItemCount(), 1);
}

TEST_F(Archivi, ServiziFiltriTestoPresetPiedeVuotoEElimina)
{
    const QString c = cantiere(QStringLiteral("Villa Rossi"), cliente(QStringLiteral("Rossi")));
    const QString f1 = fatturaServizi(QStringLiteral("0001"), QStringLiteral("2026 3 2"), idFor, 100);
    // fatturaServizi writes IDCANT 0, so the site is set afterwards. The other invoice keeps 0 and
    // is the one shown without a site.
    exec(QStringLiteral("UPDATE FATTACQS SET IDCANT=%1 WHERE ID=%2").arg(c, f1));
    fatturaServizi(QStringLiteral("0002"), QStringLiteral("2026 3 3"), idFor2, 40, QStringLiteral("2026 3 4"));
    // One line under the first invoice, so that the delete at the end has something to take
    // besides the header.
    exec(QStringLiteral("INSERT INTO FATTACQSEL (IDFATTAS, IDSER, QUANTITA) VALUES (%1, 1, 1)").arg(f1));
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_FAS3 = '%1' WHERE ID = 1").arg(idFor2));
    {
        // Preset over FIL_FAS3; a supplier without invoices lists nothing, footer "0" and "0,00".
        const QString nuovo = fornitore(QStringLiteral("Nessuna Fattura"));
        DlgArchivioFattureAcqSer a;
        a.m_strIDFornitore = nuovo;
        a.m_strFornitore = QStringLiteral("Nessuna Fattura");
        Apri(a);
        EXPECT_EQ(a.Lista()->GetItemCount(), 0);
        EXPECT_EQ(a.m_strNumeroRighe, QStringLiteral("0"));
        EXPECT_EQ(a.m_strImponibile, QStringLiteral("0,00"));
        // The box holds only suppliers that have invoices, so this one has no entry to select. The
        // list must still be filtered by the preset id instead of falling back to every supplier.
        EXPECT_EQ(a.GetDlgItemAs<QComboBox>(ArchivioFattureAcquisti::IDC_FORNITORE)->currentIndex(), -1);
    }
    DlgArchivioFattureAcqSer a;
    Apri(a);
    // The saved supplier: only its invoice.
    EXPECT_EQ(Numeri(a, DlgArchivioFattureAcqSer::ColNumero), QStringList{QStringLiteral("0002")});
    EXPECT_EQ(a.Lista()->GetItemText(0, DlgArchivioFattureAcqSer::ColCantiere), QStringLiteral("Non presente"));
    ScegliVoce(a, ArchivioFattureAcquisti::IDC_FORNITORE, ArchivioBase::NO_FILTRO);
    EXPECT_EQ(a.Lista()->GetItemCount(), 2);
    // With the supplier filter off both invoices count: 100 + 40.
    EXPECT_EQ(a.m_strImponibile, QStringLiteral("140,00"));
    // Each keystroke refills and saves.
    auto* e = a.GetDlgItemAs<QLineEdit>(DlgArchivioFattureAcqSer::IDC_FILTRO_CANTIERE);
    // A lower-case "v" finds "Villa Rossi", so the match ignores case. The invoice without a site
    // drops out.
    e->setText(QStringLiteral("v"));
    EXPECT_EQ(Numeri(a, DlgArchivioFattureAcqSer::ColNumero), QStringList{QStringLiteral("0001")});
    e->setText(QStringLiteral("vx"));
    EXPECT_EQ(a.Lista()->GetItemCount(), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT FIL_FAS2 FROM ULTIMO WHERE ID=1")), QStringLiteral("vx"));
    // Filters add up, so the site text is emptied before the supplier text is tried; otherwise
    // "vx" would still hide everything.
    e->setText(QString());
    // The text may stand anywhere in the name: "bass" is found in the middle of "Ferramenta
    // Bassi".
    a.GetDlgItemAs<QLineEdit>(DlgArchivioFattureAcqSer::IDC_FILTRO_FORNITORE)->setText(QStringLiteral("bass"));
    EXPECT_EQ(Numeri(a, DlgArchivioFattureAcqSer::ColNumero), QStringList{QStringLiteral("0002")});
    a.GetDlgItemAs<QLineEdit>(DlgArchivioFattureAcqSer::IDC_FILTRO_FORNITORE)->setText(QString());
    ScegliVoce(a, ArchivioFattureAcquisti::IDC_PAGATE, QStringLiteral("1"));
    EXPECT_EQ(Numeri(a, DlgArchivioFattureAcqSer::ColNumero), QStringList{QStringLiteral("0002")});
    ScegliVoce(a, ArchivioFattureAcquisti::IDC_PAGATE, QStringLiteral("2"));
    // Only 0001 is left in the list, which lets the copy and the delete below use row 0.
    ASSERT_EQ(Numeri(a, DlgArchivioFattureAcqSer::ColNumero), QStringList{QStringLiteral("0001")});

    // Modify and copy titles; the delete takes header and lines.
    desk->onModal<DlgFatturaAcqSer>([](DlgFatturaAcqSer& d) {
        EXPECT_EQ(d.m_strTitolo, QStringLiteral("Duplica <<  0001 del 02/03/26 a Edilmateriali >> "));
        EXPECT_TRUE(d.m_strID.isEmpty());
        return IDCANCEL;
    }, true);
    a.Lista()->m_nCurItem = 0;
    a.OnBnClickedDuplica();
    QStringList domande;
    RispondiMessaggi(*desk, domande, IDOK);
    a.Lista()->m_nCurItem = 0;
    a.OnCommand(ArchivioBase::IDC_ELIMINA, BN_CLICKED);
    ASSERT_EQ(domande.size(), 1);
    EXPECT_EQ(domande.at(0), QStringLiteral("Sei sicuro di voler cancellare la Fattura Acq. Servizi:\n\n 0001 del "
                                            "02/03/26 fata da Edilmateriali "));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM FATTACQS WHERE ID=") + f1), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM FATTACQSEL WHERE IDFATTAS=") + f1), QStringLiteral("0"));
    // The list is empty because the unpaid filter is still on; the paid 0002 is still in the
    // table.
    EXPECT_EQ(a.Lista()->GetItemCount(), 0);
}

TEST_F(Archivi, ServiziNuovaFatturaInLista)
{
    const QString s = servizio(QStringLiteral("S1"), QStringLiteral("Pulizia"), 100, 0);
    Q_UNUSED(s);
    DlgArchivioFattureAcqSer a;
    Apri(a);
    // The handler plays the user: it picks the supplier, enters the service on the first line and
    // saves with the editor's own OK, so the number and the amount checked below come from the
    // real save.
    desk->onModal<DlgFatturaAcqSer>([](DlgFatturaAcqSer& d) {
        EXPECT_EQ(d.m_strTitolo, QStringLiteral("Nuova"));
        ScegliVoce(d, IDC_DOC_FORNITORE, QStringLiteral("Ferramenta Bassi"));
        Riga(d, 0, QStringLiteral("S1"));
        d.OnBnClickedOk();
        return IDCANCEL;
    }, true);
    a.OnCommand(ArchivioBase::IDC_NUOVO, BN_CLICKED);
    ASSERT_EQ(a.Lista()->GetItemCount(), 1);
    EXPECT_EQ(a.Lista()->GetItemText(0, 0), ultimo("FATTACQS"));
    EXPECT_EQ(a.Lista()->GetItemText(0, DlgArchivioFattureAcqSer::ColFornitore), QStringLiteral("Ferramenta Bassi"));
    // The table was empty, so numbering starts at 0001, padded to four digits.
    EXPECT_EQ(a.Lista()->GetItemText(0, DlgArchivioFattureAcqSer::ColNumero), QStringLiteral("0001"));
    EXPECT_EQ(a.Lista()->GetItemText(0, DlgArchivioFattureAcqSer::ColImponibile), QStringLiteral("100,00"));
}

TEST_F(Archivi, MerciNuoveInCodaEFornitoreMancanteElencato)
{
    fatturaMerci(idFor, QStringLiteral("A1"), QStringLiteral("2026 3 2"), 100, 22);
    // An invoice whose supplier is gone stays listed, its supplier's cell empty.
    const QString orfana = fatturaMerci(QStringLiteral("999"), QStringLiteral("A2"), QStringLiteral("2026 3 3"), 10, 0);
    int n = 0;
    // The editor's save is replaced by a direct insert. The handler therefore also sets the
    // members that describe the saved invoice, its id, code and supplier, and returns IDOK so that
    // the archive takes it as saved.
    desk->onModal<DlgFatturaAcquisto>([&](DlgFatturaAcquisto& d) {
        d.m_strCodice = QStringLiteral("N%1").arg(++n);
        d.m_strFornitore = QStringLiteral("Edilmateriali");
        d.m_strIDCarica = d.m_strID = fatturaMerci(idFor, d.m_strCodice, QStringLiteral("2026 3 4"), 1, 0);
        return IDOK;
    });
    DlgArchivioFattureAcquisto a;
    Apri(a);
    ASSERT_EQ(Numeri(a, 0).size(), 2);
    const int r = static_cast<int>(a.Lista()->GetItemText(0, 0) == orfana ? 0 : 1);
    // A query that joined the suppliers strictly would lose this row altogether; it has to stay,
    // with only the name blank.
    EXPECT_EQ(a.Lista()->GetItemText(r, DlgArchivioFattureAcquisto::ColFornitore), QString());
    // Two new invoices, each after the last row.
    a.OnBnClickedNuovo();
    a.OnBnClickedNuovo();
    ASSERT_EQ(a.Lista()->GetItemCount(), 4);
    // With two rows already there the new ones take indexes 2 and 3 in the order they were made,
    // and the row counter follows to 4.
    EXPECT_EQ(a.Lista()->GetItemText(2, DlgArchivioFattureAcquisto::ColNumero), QStringLiteral("N1"));
    EXPECT_EQ(a.Lista()->GetItemText(3, DlgArchivioFattureAcquisto::ColNumero), QStringLiteral("N2"));
    EXPECT_EQ(a.m_nRighe, 4);
}

TEST_F(Archivi, ServiziFatturaSenzaCantiereElencata)
{
    // A service invoice that names no site at all, between two that name one.
    const QString c = cantiere(QStringLiteral("Villa Rossi"), cliente(QStringLiteral("Rossi")));
    QStringList fatture;
    for (const char* cod : {"0001", "0002", "0003"})
        fatture << fatturaServizi(QString::fromLatin1(cod), QStringLiteral("2026 3 2"), idFor, 10);
    exec(QStringLiteral("UPDATE FATTACQS SET IDCANT=%1 WHERE ID<>%2").arg(c, fatture.at(1)));
    // NULL is a different case from the 0 that fatturaServizi writes: it equals nothing in a
    // comparison and reads back as no number. Both must show as "Non presente".
    exec(QStringLiteral("UPDATE FATTACQS SET IDCANT=NULL WHERE ID=%1").arg(fatture.at(1)));
    DlgArchivioFattureAcqSer a;
    Apri(a);
    // Opening must raise no message, and the invoice after the one with NULL must be listed too,
    // so a fill that stopped halfway would show.
    EXPECT_TRUE(desk->boxTexts().isEmpty());
    ASSERT_EQ(a.Lista()->GetItemCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(a.Lista()->GetItemText(r, DlgArchivioFattureAcqSer::ColCantiere),
                  a.Lista()->GetItemText(r, DlgArchivioFattureAcqSer::ColNumero) == QLatin1String("0002")
                      ? QStringLiteral("Non presente")
                      : QStringLiteral("Villa Rossi"));
    // Three invoices of 10 each: the one without a site counts in the total.
    EXPECT_EQ(a.m_strImponibile, QStringLiteral("30,00"));
}

namespace {

// The archives with the shared one-by-one fill of a code combo within reach.
struct MerciAperto : DlgArchivioFattureAcquisto
{
    using ArchivioBase::RiempiComboCodici;
};
struct ServiziAperto : DlgArchivioFattureAcqSer
{
    using ArchivioBase::RiempiComboCodici;
};

// The archive's supplier box is the box the shared fill makes from the same rows: names in the
// same order whatever the case, codes, data, faces and colours.
template <class A> void BoxComeIlRiempimentoComune(const char* tabella)
{
    A a;
    a.InitDialog();
    a.show();
    const auto* box = a.template GetDlgItemAs<QS_ComboBox>(ArchivioFattureAcquisti::IDC_FORNITORE);
    QS_ComboBox comune;
    // The reference box is filled here by the shared method. The inner join leaves out suppliers
    // without invoices, and DISTINCTROW gives a supplier with several invoices a single row.
    a.RiempiComboCodici(&comune,
                        QStringLiteral("SELECT DISTINCTROW FORNITORI.ID, FORNITORI.NOME FROM FORNITORI INNER JOIN %1 "
                                       "ON FORNITORI.ID = %1.IDFOR ").arg(QString::fromLatin1(tabella)),
                        QStringLiteral("NOME"), QStringLiteral("ID"));
    // Three suppliers with invoices plus the entry that comes before them at index 0. "bassi
    // edilizia" must be the first supplier: in plain byte order its small b would put it after
    // Edilmateriali and Ferramenta Bassi.
    ASSERT_EQ(comune.count(), 4) << tabella;
    EXPECT_EQ(comune.itemText(1), QStringLiteral("bassi edilizia")) << tabella;
    // The loop reads both boxes by the same index, so a different count ends the check here.
    ASSERT_EQ(box->count(), comune.count()) << tabella;
    for (int i = 0; i < comune.count(); ++i) {
        EXPECT_EQ(box->itemText(i), comune.itemText(i)) << tabella << i;
        EXPECT_EQ(box->itemData(i), comune.itemData(i)) << tabella << i;
        EXPECT_EQ(box->GetItemText(i, 1), comune.GetItemText(i, 1)) << tabella << i;
    }
    EXPECT_EQ(box->GetColumnWidth(0), comune.GetColumnWidth(0));
    EXPECT_EQ(box->GetColumnWidth(1), comune.GetColumnWidth(1));
    EXPECT_TRUE(Disegni(*box) == Disegni(comune)) << tabella;
}

} // namespace

TEST_F(Archivi, BoxDeiFornitoriComeIlRiempimentoComune)
{
    // A name in small letters tests the sorting, the next supplier, without invoices, must not
    // appear, and Ferramenta Bassi gets two invoices in each table to show that it is listed once.
    const QString idC = fornitore(QStringLiteral("bassi edilizia"));
    fornitore(QStringLiteral("Senza fatture"));
    fatturaMerci(idFor, QStringLiteral("A1"), QStringLiteral("2026 3 2"), 100, 22);
    fatturaMerci(idFor2, QStringLiteral("B1"), QStringLiteral("2026 3 3"), 10, 2);
    fatturaMerci(idFor2, QStringLiteral("B2"), QStringLiteral("2026 3 4"), 10, 2);
    fatturaMerci(idC, QStringLiteral("C1"), QStringLiteral("2026 3 5"), 10, 2);
    BoxComeIlRiempimentoComune<MerciAperto>("FATTUREACQ");
    for (const QString& f : {idFor, idFor2, idFor2, idC})
        fatturaServizi(QStringLiteral("S") + f, QStringLiteral("2026 3 2"), f, 10);
    BoxComeIlRiempimentoComune<ServiziAperto>("FATTACQS");
}

// Past the cap the count says how many invoices there are, so that the totals of the listed rows
// are not read as the whole: 10,004 of Edilmateriali and 2 of Ferramenta Bassi in each archive,
// with a supplier's name typed in the service archive's filter too.
TEST_F(Archivi, OltreIlLimiteIlConteggioDiceQuanteSono)
{
    for (const char* tabella : {"FATTUREACQ", "FATTACQS"}) {
        // One recursive statement makes all the rows of a supplier, far quicker than thousands of
        // single inserts. Each row is worth 1 net, so a footer total can be read directly as a
        // number of rows.
        const QString sql = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                           "INSERT INTO %2 (IDFOR, COD, DATA, IMPONIBILE, IVA, TOTALE) SELECT %3, 'N' || i, "
                                           "'2026-03-02', 1, 0.22, 1.22 FROM n");
        // The first arg call fills the row count in %1; the second fills the table and the
        // supplier in %2 and %3.
        for (const auto& [n, id] : {std::pair{ArchivioBase::kMaxRighe + 4, idFor}, std::pair{2, idFor2}})
            ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(), sql.arg(n).arg(QLatin1String(tabella), id).toUtf8().constData(),
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
    }
    {
        DlgArchivioFattureAcquisto a;
        Apri(a);
        EXPECT_EQ(a.Lista()->GetItemCount(), ArchivioBase::kMaxRighe);
        EXPECT_EQ(a.GetDlgItemText(ArchivioFattureAcquisti::IDC_NUMERO_RIGHE), QStringLiteral("10.000 di 10.006"));
        // Whole in its box, the frame aside.
        const QWidget* numero = a.GetDlgItem(ArchivioFattureAcquisti::IDC_NUMERO_RIGHE);
        // The longest count has to fit the label's width, with 8 pixels allowed for the frame.
        EXPECT_LE(numero->fontMetrics().horizontalAdvance(a.GetDlgItemText(ArchivioFattureAcquisti::IDC_NUMERO_RIGHE)) + 8,
                  numero->width());
        // The total covers the 10,000 listed rows and not the 10,006 in the table, which is why
        // the count has to show both numbers.
        EXPECT_EQ(a.m_strImponibile, QStringLiteral("10.000,00"));
    }
    // Without a filter 10,006 invoices match and with "edil" 10,004, both past the cap, so both
    // numbers appear. "bass" finds 2, all of them listed, and the count stays a plain number. The
    // figure after "di" must therefore respect the typed filter.
    const struct
    {
        const char* filtro;
        int righe;
        const char* numero;
    } casi[] = {{"", ArchivioBase::kMaxRighe, "10.000 di 10.006"},
                {"edil", ArchivioBase::kMaxRighe, "10.000 di 10.004"},
                {"bass", 2, "2"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.filtro);
        // The supplier text is stored before the archive is built, so it is the opening fill that
        // applies both the filter and the cap.
        exec(QStringLiteral("UPDATE ULTIMO SET FIL_FAS1 = '%1' WHERE ID = 1").arg(QLatin1String(c.filtro)));
        DlgArchivioFattureAcqSer a;
        Apri(a);
        EXPECT_EQ(a.Lista()->GetItemCount(), c.righe);
        EXPECT_EQ(a.GetDlgItemText(ArchivioFattureAcquisti::IDC_NUMERO_RIGHE), QString::fromLatin1(c.numero));
    }
}
