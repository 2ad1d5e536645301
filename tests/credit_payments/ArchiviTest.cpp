// The payments and credit-note archives driven headless: presets of their openers, the kinds
// and dates listed, the rows an editor writes back and the footer.
#include "CreditiFixture.h"

#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_ListCtrl.h"
#include "credit_payments/DlgArchivioNoteAccredito.h"
#include "credit_payments/DlgArchivioPagamenti.h"
#include "credit_payments/DlgNotaAccredito.h"
#include "credit_payments/DlgPagamento.h"
#include "support/RigheLette.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>

#include <sqlite3.h>

using P = DlgArchivioPagamenti;
using A = DlgArchivioNoteAccredito;

namespace {

template <class D> void Apri(D& d)
{
    d.InitDialog();
    d.FireTimer(1);
}

QStringList Colonna(const QS_ListCtrl* l, int c)
{
    QStringList v;
    for (int r = 0; r < l->GetItemCount(); ++r)
        v << l->GetItemText(r, c);
    v.sort();
    return v;
}

QString Oggi(int giorno)
{
    const QDate d = testenv::oggi();
    return QDate(d.year(), d.month(), giorno).toString(QStringLiteral("yyyy/MM/dd"));
}

} // namespace

TEST_F(CreditiTest, PagamentiDalClienteSenzaToccareIFiltri)
{
    const QString fatt = fattura(300);
    const QString acc = pagamento(1, QStringLiteral("12"), 100);
    const QString pag = pagamento(2, fatt, 50);
    // Another client's advance.
    exec(QStringLiteral("INSERT INTO CANTIERI (ID, NOME, IDCL) VALUES (13, 'Altro', 2)"));
    pagamento(1, QStringLiteral("13"), 70);
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_PAG1 = '4', FIL_PAG4 = '2' WHERE ID = 1"));
    P d;
    d.m_strIDCliente = m_idCliente;
    d.m_strCliente = QStringLiteral("Rossi Mario");
    d.m_strFiltroTipo = QStringLiteral("1");
    d.m_bPreset = 1;
    Apri(d);
    EXPECT_EQ(d.GetDlgItemAs<QS_ComboBox>(P::IDC_TIPO)->GetItemText(d.GetDlgItemAs<QS_ComboBox>(P::IDC_TIPO)->currentIndex(), 1),
              QStringLiteral("Pagamenti da Clienti"));
    EXPECT_EQ(d.GetDlgItemText(P::IDC_NOME), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(Colonna(d.Lista(), P::ColId), (QStringList{acc, pag}));
    EXPECT_EQ(d.m_strNumRighe, QStringLiteral("2"));
    EXPECT_EQ(d.m_strImportoTotale, QStringLiteral("150,00"));
    // A change of filter while preset saves nothing.
    Scegli(d, P::IDC_DATA, 0, QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("SELECT FIL_PAG1 FROM ULTIMO WHERE ID = 1")), QStringLiteral("4"));
    EXPECT_EQ(text(QStringLiteral("SELECT FIL_PAG4 FROM ULTIMO WHERE ID = 1")), QStringLiteral("2"));
}

TEST_F(CreditiTest, PagamentiDallaFatturaEDate)
{
    const QString fatt = fattura(300);
    const QString altra = fattura(100, QStringLiteral("8"));
    const QString primo = pagamento(2, fatt, 50, Oggi(1));
    pagamento(2, altra, 20);
    pagamento(1, fatt, 30); // an advance on a site whose identity equals the invoice's
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_PAG1 = '2', FIL_PAG3 = '8' WHERE ID = 1"));
    P d;
    d.m_strIDFattura = fatt;
    d.m_strFattura = QStringLiteral("7");
    d.m_strFiltroTipo = QStringLiteral("3");
    Apri(d);
    auto* tipo = d.GetDlgItemAs<QS_ComboBox>(P::IDC_TIPO);
    EXPECT_EQ(tipo->GetItemText(tipo->currentIndex(), 1), QStringLiteral("Pagamenti da Fatture Vendita"));
    EXPECT_EQ(d.GetDlgItemText(P::IDC_FATTURA), QStringLiteral("7"));
    EXPECT_EQ(Colonna(d.Lista(), P::ColId), QStringList{primo});
    // The first day of the month is inside "Ultimo mese".
    Scegli(d, P::IDC_DATA, 0, QStringLiteral("1"));
    EXPECT_EQ(Colonna(d.Lista(), P::ColId), QStringList{primo});

    // An invoice without payments: its number shown, its list empty.
    const QString nuova = fattura(90, QStringLiteral("9"));
    P e;
    e.m_strIDFattura = nuova;
    e.m_strFattura = QStringLiteral("9");
    e.m_strFiltroTipo = QStringLiteral("3");
    Apri(e);
    EXPECT_EQ(e.GetDlgItemText(P::IDC_FATTURA), QStringLiteral("9"));
    EXPECT_EQ(e.Lista()->GetItemCount(), 0);
}

// Each payment names its payer: the client of the site (an advance) or of the invoice (a
// collection); a site, invoice or client that is not there, and a supplier's payment, say so.
TEST_F(CreditiTest, PagamentiConIlNomeDiChiPaga)
{
    exec(QStringLiteral("INSERT INTO CANTIERI (ID, NOME, IDCL) VALUES (14, 'Senza cliente', 999)"));
    const QString fatt = fattura(300);
    const QList<std::pair<QString, QString>> attesi = {
        {pagamento(1, QStringLiteral("12"), 10), QStringLiteral("Rossi Mario")},
        {pagamento(1, QStringLiteral("99"), 20), QStringLiteral("Non presente")},
        {pagamento(1, QStringLiteral("14"), 30), QStringLiteral("Non presente")},
        {pagamento(2, fatt, 40), QStringLiteral("Rossi Mario")},
        {pagamento(2, QStringLiteral("555"), 50), QStringLiteral("Non presente")},
        {pagamento(3, QStringLiteral("77"), 60), QStringLiteral("*Non presente")}};
    P d;
    Apri(d);
    ASSERT_EQ(d.Lista()->GetItemCount(), int(attesi.size()));
    for (const auto& [id, nome] : attesi) {
        int riga = -1;
        for (int r = 0; r < d.Lista()->GetItemCount(); ++r)
            if (d.Lista()->GetItemText(r, P::ColId) == id) riga = r;
        ASSERT_GE(riga, 0) << id.toStdString();
        EXPECT_EQ(d.Lista()->GetItemText(riga, P::ColCliente), nome) << id.toStdString();
    }
    EXPECT_EQ(d.m_strImportoTotale, QStringLiteral("210,00"));
}

// Past the 10,000 listed payments the rest are counted (the payer's name not matched) as the
// read's own statement goes on, none of them read, and no second statement searches them again.
TEST_F(CreditiTest, PagamentiOltreIlLimiteContatiInUnaLettura)
{
    sqlite3* h = theApp.m_pDB->handle();
    ASSERT_EQ(sqlite3_exec(h,
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10250) "
                           "INSERT INTO PAGAMENTI (TIPO, IDCOL, IMPORTO, NOMEAC) SELECT 3, 77, 1, 'P' || i FROM n",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    RigheLette conta(h);
    P d;
    Apri(d);
    EXPECT_EQ(d.Lista()->GetItemCount(), 10000);
    EXPECT_EQ(d.m_nRighe, 10250);
    // The count says how many there are, so that the total of the listed rows is not read as the whole.
    EXPECT_EQ(d.GetDlgItemText(P::IDC_NUMRIGHE), QStringLiteral("10.000 di 10.250"));
    // Each payment handed out once (the 10,000 listed, the rest counted) and searched once; a few
    // rows for the filter lists.
    EXPECT_LT(conta.Righe(), 10250 + 100);
    EXPECT_LT(conta.PassiDiScansione(), 10250 + 1000);
}

TEST_F(CreditiTest, PagamentiFornitoreNuovoModificaElimina)
{
    const QString forn = pagamento(3, QStringLiteral("77"), 40);
    P d;
    Apri(d);
    ASSERT_EQ(d.Lista()->GetItemCount(), 1);
    EXPECT_EQ(d.Lista()->GetItemText(0, P::ColCliente), QStringLiteral("*Non presente"));
    // A new advance from the archive: the row as a fill would show it.
    desk->onModal<DlgPagamento>([](DlgPagamento& e) {
        EXPECT_EQ(e.m_strTitolo, QStringLiteral("Nuovo"));
        e.m_strIDCol = QStringLiteral("12");
        e.m_strTipoPagamento = QStringLiteral("1");
        e.UpdateData(FALSE);
        Scrivi(e, DlgPagamento::IDC_DESCRIZIONE, QStringLiteral("Acconto lavori"));
        Scrivi(e, DlgPagamento::IDC_IMPORTO, QStringLiteral("25"));
        e.OnBnClickedOk();
        return IDCANCEL;
    }, true);
    d.OnBnClickedNuovo();
    ASSERT_EQ(d.Lista()->GetItemCount(), 2);
    EXPECT_EQ(d.Lista()->GetItemText(1, P::ColCliente), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(d.Lista()->GetItemText(1, P::ColTipo), QStringLiteral("1"));
    EXPECT_EQ(d.m_nRighe, 2);
    EXPECT_EQ(d.m_strImportoTotale, QStringLiteral("65,00"));
    // Changed: "MODIFICA" in the title, the row rewritten in place.
    d.Lista()->m_nCurItem = 0;
    desk->onModal<DlgPagamento>([&](DlgPagamento& e) {
        EXPECT_EQ(e.m_strTitolo, QStringLiteral("MODIFICA"));
        EXPECT_EQ(e.m_strID, forn);
        Scrivi(e, DlgPagamento::IDC_IMPORTO, QStringLiteral("45"));
        e.OnBnClickedOk();
        return IDCANCEL;
    }, true);
    d.OnBnClickedModifica();
    EXPECT_EQ(d.Lista()->GetItemText(0, P::ColImporto), QStringLiteral("45,00"));
    EXPECT_EQ(d.Lista()->GetItemText(0, P::ColTipo), QStringLiteral("3"));
    // Deleted one by one: 0 and "0,00" at the end.
    for (int i = 0; i < 2; ++i) {
        d.Lista()->m_nCurItem = 0;
        d.OnBnClickedElimina();
    }
    EXPECT_EQ(d.Lista()->GetItemCount(), 0);
    EXPECT_EQ(d.m_strNumRighe, QStringLiteral("0"));
    EXPECT_EQ(d.m_strImportoTotale, QStringLiteral("0,00"));
    EXPECT_EQ(d.m_nRighe, 0);
    EXPECT_EQ(conta(QStringLiteral("PAGAMENTI")), QStringLiteral("0"));
}

TEST_F(CreditiTest, NoteClienteSenzaNoteEPiedeAggiornato)
{
    const QString fatt = fattura(300);
    exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, TIPO, NOME, QUANTITA, PREZZO, SCONTO, IVA) VALUES (%1, 2, "
                        "'Posa', 2, 50, 0, 10)")
             .arg(fatt));
    exec(QStringLiteral("INSERT INTO NOTEACCR (COD, DATA, IDFATT, IMPONIBILE, IVA, TOTALE) VALUES ('0001', #2025/01/07#, "
                        "%1, 100, 22, 122)")
             .arg(fatt));
    const QString idVerdi = text(QStringLiteral("SELECT ID FROM CLIENTI WHERE NOME = 'Verdi Senza Fatture'"));
    {
        A d;
        d.m_strIDCliente = idVerdi;
        d.m_strCliente = QStringLiteral("Verdi Senza Fatture");
        Apri(d);
        EXPECT_EQ(d.Lista()->GetItemCount(), 0);
        EXPECT_EQ(d.GetDlgItemText(A::IDC_CLIENTE), QStringLiteral("Verdi Senza Fatture"));
    }
    A d;
    Apri(d);
    ASSERT_EQ(d.Lista()->GetItemCount(), 1);
    EXPECT_EQ(d.Lista()->GetItemText(0, A::ColCliente), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(d.Lista()->GetItemText(0, A::ColFattura), QStringLiteral("7"));
    EXPECT_EQ(d.m_strTotale, QStringLiteral("122,00"));
    // A new note from the archive: its row, and the footer adding it.
    desk->onModal<DlgNotaAccredito>([&](DlgNotaAccredito& e) {
        EXPECT_EQ(e.GetWindowText(), QStringLiteral("NotaAccredito - Nuova"));
        Scegli(e, IDC_DOC_CLIENTE, 0, QStringLiteral("Rossi Mario"));
        Scegli(e, DlgNotaAccredito::IDC_FATTURA, 1, fatt);
        e.Griglia()->m_nCurItem = 0;
        NMLVDISPINFO info{};
        info.item.iItem = 0;
        info.item.iSubItem = DlgNotaAccredito::ColNome;
        info.item.pszText = QStringLiteral("Posa");
        e.Griglia()->SetItemText(0, DlgNotaAccredito::ColNome, info.item.pszText);
        SendMessage(static_cast<MessageTarget*>(&e), WM_QS_LISTEDITEND, WPARAM(IDC_DOC_GRIGLIA), LPARAM(&info));
        e.OnBnClickedOk();
        return IDCANCEL;
    });
    d.OnBnClickedNuovo();
    ASSERT_EQ(d.Lista()->GetItemCount(), 2);
    EXPECT_EQ(d.Lista()->GetItemText(1, A::ColNumero), QStringLiteral("0001"));
    EXPECT_EQ(d.Lista()->GetItemText(1, A::ColTotale), QStringLiteral("110,00"));
    EXPECT_EQ(d.m_strTotale, QStringLiteral("232,00")); // 122,00 + 100,00 + 10,00
    const QString nuova = d.Lista()->GetItemText(1, A::ColId);
    EXPECT_EQ(conta(QStringLiteral("NOTEACCREL WHERE IDNOTAACC = ") + nuova), QStringLiteral("1"));
    // Deleted: header and lines together, the footer without it.
    d.Lista()->m_nCurItem = 1;
    d.OnBnClickedElimina();
    EXPECT_EQ(d.Lista()->GetItemCount(), 1);
    EXPECT_EQ(conta(QStringLiteral("NOTEACCREL")), QStringLiteral("0"));
    EXPECT_EQ(conta(QStringLiteral("NOTEACCR")), QStringLiteral("1"));
    EXPECT_EQ(d.m_strTotale, QStringLiteral("122,00"));
}

TEST_F(CreditiTest, EliminaNotaInUnaTransazione)
{
    const QString fatt = fattura(300);
    exec(QStringLiteral("INSERT INTO NOTEACCR (COD, DATA, IDFATT) VALUES ('0001', #2025/01/07#, %1)").arg(fatt));
    const QString id = text(QStringLiteral("SELECT ID FROM NOTEACCR"));
    exec(QStringLiteral("INSERT INTO NOTEACCREL (IDELFATT, QUANTITA, IDNOTAACC) VALUES (1, 1, %1)").arg(id));
    ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(),
                           "CREATE TRIGGER NO_DEL BEFORE DELETE ON NOTEACCREL BEGIN SELECT RAISE(ABORT, 'bloccato'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    A d;
    Apri(d);
    d.Lista()->m_nCurItem = 0;
    d.OnBnClickedElimina();
    EXPECT_EQ(d.Lista()->GetItemCount(), 1);
    EXPECT_EQ(conta(QStringLiteral("NOTEACCR")), QStringLiteral("1"));
    EXPECT_EQ(conta(QStringLiteral("NOTEACCREL")), QStringLiteral("1"));
}

TEST_F(CreditiTest, UltimoMeseContaDallOrologioDelProgramma)
{
    // The program's clock on a set day: "Ultimo mese" takes the 1st of January 2025, not the
    // 31st of December, whatever the system's date.
    COleDateTime::SetClockForTests(QDateTime(QDate(2025, 1, 15), QTime(9, 0)));
    const QString fatt = fattura(300);
    const QString pagDentro = pagamento(2, fatt, 50, QStringLiteral("2025/01/01"));
    pagamento(2, fatt, 20, QStringLiteral("2024/12/31"));
    exec(QStringLiteral("INSERT INTO NOTEACCR (COD, DATA, IDFATT, IMPONIBILE, IVA, TOTALE) VALUES ('0001', #2025/01/01#, "
                        "%1, 10, 0, 10)")
             .arg(fatt));
    const QString notaDentro = text(QStringLiteral("SELECT TOP 1 ID FROM NOTEACCR ORDER BY ID DESC"));
    exec(QStringLiteral("INSERT INTO NOTEACCR (COD, DATA, IDFATT, IMPONIBILE, IVA, TOTALE) VALUES ('0002', #2024/12/31#, "
                        "%1, 20, 0, 20)")
             .arg(fatt));
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_PAG4 = '1', FIL_NACC3 = '1' WHERE ID = 1"));
    {
        P d;
        Apri(d);
        EXPECT_EQ(Colonna(d.Lista(), P::ColId), QStringList{pagDentro});
    }
    {
        A d;
        Apri(d);
        EXPECT_EQ(Colonna(d.Lista(), A::ColId), QStringList{notaDentro});
        EXPECT_EQ(d.m_strTotale, QStringLiteral("10,00"));
    }
    COleDateTime::SetClockForTests(QDateTime());
}

TEST_F(CreditiTest, NotaSenzaFatturaElencataEdEliminabile)
{
    // A note whose invoice is gone stays reachable: listed with empty client and invoice cells.
    exec(QStringLiteral("INSERT INTO NOTEACCR (COD, DATA, IDFATT, IMPONIBILE, IVA, TOTALE) VALUES ('0003', #2025/01/07#, "
                        "999, 100, 22, 122)"));
    A d;
    Apri(d);
    ASSERT_EQ(d.Lista()->GetItemCount(), 1);
    EXPECT_EQ(d.Lista()->GetItemText(0, A::ColNumero), QStringLiteral("0003"));
    EXPECT_EQ(d.Lista()->GetItemText(0, A::ColCliente), QString());
    EXPECT_EQ(d.Lista()->GetItemText(0, A::ColFattura), QString());
    d.Lista()->m_nCurItem = 0;
    d.OnBnClickedElimina();
    EXPECT_EQ(d.Lista()->GetItemCount(), 0);
    EXPECT_EQ(conta(QStringLiteral("NOTEACCR")), QStringLiteral("0"));
}

TEST_F(CreditiTest, NotaDiUnClienteCancellatoLoDice)
{
    // The invoice is there, its client is not: the client's cell says so, as the name look-up did.
    const QString fatt = fattura(122);
    exec(QStringLiteral("INSERT INTO NOTEACCR (COD, DATA, IDFATT, IMPONIBILE, IVA, TOTALE) VALUES ('0004', #2025/01/08#, "
                        "%1, 10, 2.2, 12.2)")
             .arg(fatt));
    exec(QStringLiteral("DELETE FROM CLIENTI WHERE ID = %1").arg(m_idCliente));
    A d;
    Apri(d);
    ASSERT_EQ(d.Lista()->GetItemCount(), 1);
    EXPECT_EQ(d.Lista()->GetItemText(0, A::ColCliente), QStringLiteral("Non presente nel DB"));
    EXPECT_EQ(d.Lista()->GetItemText(0, A::ColFattura), QStringLiteral("7"));
    EXPECT_EQ(d.Lista()->GetItemText(0, A::ColImponibile), QStringLiteral("10,00"));
    EXPECT_EQ(d.Lista()->GetItemText(0, A::ColIva), QStringLiteral("2,20"));
}

// The client box of the credit-note archive reopened on a saved client without notes: the
// no-filter entry (code "0", bold, green), the clients of the notes, and the saved client once at
// the end, current; every item bold with its identity beside it, as drawn item by item.
TEST_F(CreditiTest, NoteClientiConIlClienteSalvato)
{
    const QString fatt = fattura(300);
    exec(QStringLiteral("INSERT INTO NOTEACCR (COD, DATA, IDFATT, IMPONIBILE, IVA, TOTALE) VALUES ('0001', #2025/01/07#, "
                        "%1, 100, 22, 122)")
             .arg(fatt));
    const QString idVerdi = text(QStringLiteral("SELECT ID FROM CLIENTI WHERE NOME = 'Verdi Senza Fatture'"));
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_NACC1 = '%1' WHERE ID = 1").arg(idVerdi));
    A d;
    Apri(d);
    const auto* cb = d.GetDlgItemAs<QS_ComboBox>(A::IDC_CLIENTE);
    QS_ComboBox atteso;
    atteso.SetColumnCount(2);
    atteso.SetColumnWidth(0, 280);
    atteso.SetColumnWidth(1, 30);
    const QString voci[][2] = {{QStringLiteral("  *** NO FILTRO ***"), QStringLiteral("0")},
                               {QStringLiteral("Rossi Mario"), m_idCliente},
                               {QStringLiteral("Verdi Senza Fatture"), idVerdi}};
    for (const auto& [nome, codice] : voci) {
        atteso.addItem(nome);
        atteso.SetItemText(atteso.count() - 1, 1, codice);
        atteso.SetItemBold(atteso.count() - 1, TRUE);
    }
    atteso.SetItemTextColor(0, RGB(45, 147, 29));
    ASSERT_EQ(cb->count(), atteso.count());
    for (int i = 0; i < atteso.count(); ++i) {
        EXPECT_EQ(cb->itemText(i), atteso.itemText(i)) << i;
        EXPECT_EQ(cb->GetItemText(i, 1), atteso.GetItemText(i, 1)) << i;
        EXPECT_FALSE(cb->itemData(i).isValid()) << i;
        for (bool bSelezionato : {false, true}) {
            QImage a(320, 20, QImage::Format_ARGB32), b(320, 20, QImage::Format_ARGB32);
            a.fill(Qt::white);
            b.fill(Qt::white);
            {
                QPainter pa(&a), pb(&b);
                cb->DrawItem(&pa, a.rect(), i, bSelezionato);
                atteso.DrawItem(&pb, b.rect(), i, bSelezionato);
            }
            EXPECT_TRUE(a == b) << i;
        }
    }
    EXPECT_EQ(cb->currentIndex(), 2);
    EXPECT_EQ(d.Lista()->GetItemCount(), 0);
}
