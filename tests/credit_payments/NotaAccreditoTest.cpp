// The credit-note editor driven headless: clients offered, lines from the invoice, the quantity
// still open, removals, the yearly number, totals, saving in one transaction and loading.
#include "CreditiFixture.h"

#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Stampa.h"
#include "app/NumberText.h"
#include "credit_payments/DlgNotaAccredito.h"
#include "QS_Func/QS_ListCtrlInPlaceCombo.h"
#include "QS_Func/QS_ListCtrlInPlaceEdit.h"

#include <QTest>

#include <QProcess>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <sqlite3.h>

#include "support/TastieraItaliana.h"

using N = DlgNotaAccredito;

namespace {

// An edit of a grid cell as the in-place editor commits it.
void Modifica(DlgNotaAccredito& d, int r, int c, const QString& testo)
{
    d.Griglia()->m_nCurItem = r;
    SendMessage(static_cast<MessageTarget*>(&d), WM_QS_LISTEDITBEGIN, WPARAM(c), 0);
    d.Griglia()->SetItemText(r, c, testo);
    NMLVDISPINFO info{};
    info.item.iItem = r;
    info.item.iSubItem = c;
    info.item.pszText = testo;
    SendMessage(static_cast<MessageTarget*>(&d), WM_QS_LISTEDITEND, WPARAM(IDC_DOC_GRIGLIA), LPARAM(&info));
}

// The user clicks cell (r, c) open, types over its text and presses Enter.
void Digita(QS_ListCtrl* l, int r, int c, const QString& testo)
{
    // The window active, as on the desktop: the keys reach the cell editor that has the focus.
    if (!l->window()->isActiveWindow()) {
        l->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(l->window()));
    }
    l->m_nCurItem = r;
    ASSERT_TRUE(l->EditCell(r, c));
    auto* e = qobject_cast<QS_ListInPlaceEdit*>(l->GetInPlaceEditor());
    ASSERT_TRUE(e);
    QTest::keyClicks(e, testo);
    QTest::keyClick(e, Qt::Key_Return);
}

QStringList Colonna(DlgNotaAccredito& d, int c)
{
    QStringList v;
    for (int r = 0; r < d.Griglia()->GetItemCount(); ++r)
        if (!d.Griglia()->GetItemText(r, N::ColNome).trimmed().isEmpty()) v << d.Griglia()->GetItemText(r, c);
    return v;
}

} // namespace

class NotaTest : public CreditiTest
{
protected:
    // A line of the invoice; returns its identity.
    QString linea(const QString& fatt, const QString& nome, double q, double prezzo, double iva, int tipo = 1,
                  double sconto = 0)
    {
        exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, MISURA, QUANTITA, PREZZO, SCONTO, "
                            "IVA, TOTALE) VALUES (%1, %2, %3, '%4', 'pz', %5, %6, %7, %8, 0)")
                 .arg(fatt, tipo == 1 ? m_idArticolo : tipo == 2 ? m_idServizio : QStringLiteral("0"))
                 .arg(tipo)
                 .arg(nome)
                 .arg(q)
                 .arg(prezzo)
                 .arg(sconto)
                 .arg(iva));
        return text(QStringLiteral("SELECT TOP 1 ID FROM FATTUREVEL ORDER BY ID DESC"));
    }
    void SetUp() override
    {
        CreditiTest::SetUp();
        exec(QStringLiteral("INSERT INTO ARTICOLI (COD, NOME) VALUES ('PI01', 'Piastrella')"));
        m_idArticolo = text(QStringLiteral("SELECT ID FROM ARTICOLI"));
        exec(QStringLiteral("INSERT INTO SERVIZI (COD, NOME) VALUES ('MO01', 'Posa')"));
        m_idServizio = text(QStringLiteral("SELECT ID FROM SERVIZI"));
    }
    // A new note opened from the invoice, as the sales-invoice editor opens it.
    void DaFattura(DlgNotaAccredito& d, const QString& fatt, bool bSuddiviso = false)
    {
        d.m_strTitolo = QStringLiteral("Reso da FatturaVendita -> 7");
        d.m_strIDFatturaReso = d.m_strIDFattura = fatt;
        d.m_strFattura = QStringLiteral("7");
        d.m_strCliente = QStringLiteral("Rossi Mario");
        d.m_strIDCliente = m_idCliente;
        d.m_bImportoSuddiviso = bSuddiviso ? 1 : 0;
        d.InitDialog();
    }
    QString m_idArticolo, m_idServizio;
};

TEST_F(NotaTest, ClientiEDRigheDallaFattura)
{
    const QString fatt = fattura(500);
    linea(fatt, QStringLiteral("Piastrella"), 3, 10, 22);
    linea(fatt, QStringLiteral("Posa"), 2, 50, 10, 2);
    linea(fatt, QStringLiteral("Acconto lavori"), 1, 300, 22, 3);
    linea(fatt, QStringLiteral("Saldo lavori"), 1, 200, 22, 4);
    {
        DlgNotaAccredito d;
        DaFattura(d, fatt);
        auto* clienti = d.GetDlgItemAs<QS_ComboBox>(IDC_DOC_CLIENTE);
        EXPECT_EQ(clienti->count(), 1);
        EXPECT_EQ(clienti->itemText(0), QStringLiteral("Rossi Mario"));
        EXPECT_EQ(Colonna(d, N::ColNome), (QStringList{QStringLiteral("Piastrella"), QStringLiteral("Posa")}));
        EXPECT_EQ(Colonna(d, N::ColCodice), (QStringList{QStringLiteral("PI01"), QStringLiteral("MO01")}));
        EXPECT_EQ(StrToDouble(Colonna(d, N::ColQta).at(0)), 3.0);
        // The lines the opening took from the invoice are what the window loaded: no change yet.
        EXPECT_FALSE(d.Modificato());
        EXPECT_EQ(d.GetWindowText(), QStringLiteral("NotaAccredito - Reso da FatturaVendita -> 7"));
    }
    DlgNotaAccredito d;
    DaFattura(d, fatt, true);
    EXPECT_EQ(Colonna(d, N::ColNome), (QStringList{QStringLiteral("Acconto lavori"), QStringLiteral("Saldo lavori")}));
}

TEST_F(NotaTest, QuantitaLimitataAQuantoEAncoraAperto)
{
    const QString fatt = fattura(500);
    const QString el = linea(fatt, QStringLiteral("Piastrella"), 3, 10, 22, 1, 10);
    {
        DlgNotaAccredito d;
        DaFattura(d, fatt);
        Modifica(d, 0, N::ColQta, QStringLiteral("5"));
        EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("ATTENZIONE: quantità in fattura 3 \nImpossibile accreditare "
                                                               "una quantità maggiore rispetto alla quantità fatturata.")});
        EXPECT_EQ(StrToDouble(d.Griglia()->GetItemText(0, N::ColQta)), 3.0);
        desk->boxes.clear();
        for (const char* q : {"0", "-1"}) {
            Modifica(d, 0, N::ColQta, QString::fromLatin1(q));
            EXPECT_EQ(StrToDouble(d.Griglia()->GetItemText(0, N::ColQta)), 3.0) << q;
        }
        EXPECT_EQ(desk->boxTexts().size(), 2);
        Modifica(d, 0, N::ColQta, QStringLiteral("2"));
        EXPECT_EQ(StrToDouble(d.Griglia()->GetItemText(0, N::ColImporto)), 18.0);
        d.OnBnClickedOk();
        ASSERT_EQ(d.GetResult(), IDOK);
    }
    EXPECT_EQ(cell(QStringLiteral("SELECT QUANTITA FROM NOTEACCREL WHERE IDELFATT = ") + el).toDouble(), 2.0);
    {
        // A second note: only 1 left on the line.
        DlgNotaAccredito d;
        DaFattura(d, fatt);
        EXPECT_EQ(StrToDouble(d.Griglia()->GetItemText(0, N::ColQta)), 1.0);
        d.OnBnClickedOk();
        ASSERT_EQ(d.GetResult(), IDOK);
    }
    // Nothing left: a third note offers the line no more.
    DlgNotaAccredito d;
    DaFattura(d, fatt);
    EXPECT_EQ(Colonna(d, N::ColNome), QStringList());
    EXPECT_EQ(d.QuantitaAperta(el), 0.0);
}

// The quantity typed into the shown grid: a typo is refused and the cell keeps its value; the
// amount follows the cell; the blank entry row's quantity neither blocks the save nor is stored.
TEST_F(NotaTest, QuantitaDigitata)
{
    const QString fatt = fattura(500);
    const QString el = linea(fatt, QStringLiteral("Piastrella"), 3, 10, 22, 1, 10); // 9,00 net
    {
        DlgNotaAccredito d;
        DaFattura(d, fatt);
        d.show();
        d.RecordInVista();
        QS_ListCtrl* l = d.Griglia();
        ASSERT_EQ(l->GetItemText(0, N::ColQta), QStringLiteral("3,0"));
        for (const char* typo : {"tre", "1e1", "2,,5"}) {
            const QStringList prima = desk->boxTexts();
            Digita(l, 0, N::ColQta, QString::fromUtf8(typo));
            EXPECT_EQ(l->GetItemText(0, N::ColQta), QStringLiteral("3,0")) << typo;
            EXPECT_EQ(l->GetItemText(0, N::ColImporto), QStringLiteral("27,00")) << typo;
            ASSERT_EQ(desk->boxTexts().size(), prima.size() + 1) << typo;
            EXPECT_TRUE(desk->boxTexts().last().contains(QStringLiteral("\"%1\" in \"Quantità\" non è un numero").arg(typo)))
                << qPrintable(desk->boxTexts().last());
        }
        EXPECT_FALSE(d.Modificato());
        Digita(l, 0, N::ColQta, QStringLiteral("2,5"));
        EXPECT_EQ(l->GetItemText(0, N::ColQta), QStringLiteral("2,5"));
        EXPECT_EQ(l->GetItemText(0, N::ColImporto), QStringLiteral("22,50"));
        ASSERT_EQ(l->GetItemCount(), 2);
        Digita(l, 1, N::ColQta, QStringLiteral("2"));
        EXPECT_EQ(l->GetItemText(1, N::ColImporto), QString());
        // "Elimina riga" clears the entry row; typed again, it is still no line.
        l->m_nCurItem = 1;
        d.OnBnClickedEliminaRigaNota();
        ASSERT_EQ(l->GetItemCount(), 2);
        EXPECT_EQ(l->GetItemText(1, N::ColQta), QString());
        EXPECT_EQ(l->GetItemText(0, N::ColQta), QStringLiteral("2,5"));
        Digita(l, 1, N::ColQta, QStringLiteral("2"));
        const int prima = int(desk->boxTexts().size());
        d.OnBnClickedOk();
        ASSERT_EQ(d.GetResult(), IDOK);
        EXPECT_EQ(int(desk->boxTexts().size()), prima);
    }
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM NOTEACCREL")), QStringLiteral("1"));
    EXPECT_EQ(cell(QStringLiteral("SELECT QUANTITA FROM NOTEACCREL WHERE IDELFATT = ") + el).toDouble(), 2.5);
}

TEST_F(NotaTest, NumeroDellAnno)
{
    const QString anno = QString::number(testenv::oggi().year());
    {
        DlgNotaAccredito d;
        d.InitDialog();
        EXPECT_EQ(d.m_strCodice, QStringLiteral("0001"));
    }
    exec(QStringLiteral("INSERT INTO NOTEACCR (COD, DATA) VALUES ('0009', #%1/02/01#)").arg(anno));
    DlgNotaAccredito d;
    d.InitDialog();
    EXPECT_EQ(d.m_strCodice, QStringLiteral("0010"));
}

TEST_F(NotaTest, TotaliConScontoESpese)
{
    struct Caso
    {
        const char *sconto, *spese, *ivaSup;
        const char *imponibile, *iva, *totale, *ivaSupDopo;
    };
    const Caso casi[] = {{"0", "0", "", "150,00", "27,00", "177,00", ""},
                         {"10", "5", "", "135,00", "23,70", "158,70", "22,00"}};
    const QString fatt = fattura(500);
    linea(fatt, QStringLiteral("A"), 1, 100, 22);
    linea(fatt, QStringLiteral("B"), 1, 50, 10);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.sconto);
        DlgNotaAccredito d;
        DaFattura(d, fatt);
        d.m_strScontoU = QString::fromLatin1(c.sconto);
        d.m_strSpese = QString::fromLatin1(c.spese);
        d.m_strIvaSup = QString::fromLatin1(c.ivaSup);
        d.UpdateData(FALSE);
        d.CalcolaTotali();
        EXPECT_EQ(d.m_strImponibile, QString::fromLatin1(c.imponibile));
        EXPECT_EQ(d.m_strIva, QString::fromLatin1(c.iva));
        EXPECT_EQ(d.m_strTotale, QString::fromLatin1(c.totale));
        EXPECT_EQ(d.m_strIvaSup, QString::fromLatin1(c.ivaSupDopo));
        EXPECT_EQ(d.m_nAliquote, 2);
        EXPECT_EQ(d.m_dAliquote[0], 22.0);
        EXPECT_EQ(d.GetDlgItemText(IDC_DOC_TOTALE), QString::fromLatin1(c.totale));
    }
}

TEST_F(NotaTest, ScontoPropostoInProporzioneAlleRigheAccreditate)
{
    // Lines of 23,59 and 176,41 at 22 % (200,00), extra discount 50,00.
    const QString fatt = fattura(500);
    exec(QStringLiteral("UPDATE FATTUREV SET SCONTOU = 50 WHERE ID = ") + fatt);
    linea(fatt, QStringLiteral("Pannello"), 1, 23.59, 22);
    linea(fatt, QStringLiteral("Resto"), 1, 176.41, 22);
    struct Atteso
    {
        const char *sconto, *imponibile, *iva, *totale;
    };
    auto verifica = [](DlgNotaAccredito& d, const Atteso& a) {
        EXPECT_EQ(d.GetDlgItemText(IDC_DOC_SCONTOU), QLatin1String(a.sconto));
        EXPECT_EQ(d.m_strImponibile, QLatin1String(a.imponibile));
        EXPECT_EQ(d.m_strIva, QLatin1String(a.iva));
        EXPECT_EQ(d.m_strTotale, QLatin1String(a.totale));
    };
    DlgNotaAccredito d;
    d.m_strScontoU = QStringLiteral("50"); // the invoice's discount, as its editor hands it over
    DaFattura(d, fatt);
    // Every line in full: the whole discount; 150,00 + 33,00.
    verifica(d, {"50,00", "150,00", "33,00", "183,00"});
    // The panel alone: 50 × 23,59 / 200 = 5,90; 17,69 and VAT 5,19 − 1,30 = 3,89.
    d.Griglia()->m_nCurItem = 1;
    d.OnBnClickedEliminaRigaNota();
    verifica(d, {"5,90", "17,69", "3,89", "21,58"});
    d.OnBnClickedOk();
    ASSERT_EQ(d.GetResult(), IDOK);
    EXPECT_EQ(cell(QStringLiteral("SELECT SCONTOU FROM NOTEACCR")).toDouble(), 5.9);
    EXPECT_EQ(cell(QStringLiteral("SELECT TOTALE FROM NOTEACCR")).toDouble(), 21.58);

    // Nothing credited yet: nothing proposed, never a negative note.
    DlgNotaAccredito v;
    v.m_strScontoU = QStringLiteral("50"); // the invoice's discount, as its editor hands it over
    DaFattura(v, fatt);
    for (int i = 0; i < 2; ++i) {
        v.Griglia()->m_nCurItem = 0;
        v.OnBnClickedEliminaRigaNota();
    }
    verifica(v, {"0,00", "0,00", "0,00", "0,00"});

    // A discount the user types stays while the lines change.
    DlgNotaAccredito u;
    u.m_strScontoU = QStringLiteral("50"); // the invoice's discount, as its editor hands it over
    DaFattura(u, fatt);
    u.show();
    auto* sconto = u.GetDlgItemAs<QLineEdit>(IDC_DOC_SCONTOU);
    sconto->selectAll();
    QTest::keyClicks(sconto, QStringLiteral("10"));
    // The panel went whole into the first note, so only "Resto" is left to credit: 176,41 − 10.
    ASSERT_EQ(u.Griglia()->GetItemText(0, N::ColNome), QStringLiteral("Resto"));
    EXPECT_EQ(u.m_strImponibile, QStringLiteral("166,41"));
    u.Griglia()->m_nCurItem = 0;
    u.OnBnClickedEliminaRigaNota();
    EXPECT_EQ(u.GetDlgItemText(IDC_DOC_SCONTOU), QStringLiteral("10"));
    // Nothing left to credit but a typed discount of 10: such a note would charge the client, so it is
    // refused and nothing is stored.
    const size_t prima = desk->boxes.size();
    u.OnBnClickedOk();
    ASSERT_EQ(desk->boxes.size(), prima + 1);
    EXPECT_TRUE(desk->boxes.back().text.contains(QStringLiteral("non pu\u00F2 essere negativa")));
    EXPECT_EQ(cell(QStringLiteral("SELECT Count(*) FROM NOTEACCR")).toInt(), 1);
}

TEST_F(NotaTest, SalvataggioERiapertura)
{
    const QString fatt = fattura(500);
    linea(fatt, QStringLiteral("A"), 4, 100, 22);
    linea(fatt, QStringLiteral("B"), 2, 50, 10);
    QString id;
    {
        DlgNotaAccredito d;
        DaFattura(d, fatt);
        Modifica(d, 0, N::ColQta, QStringLiteral("1"));
        d.OnBnClickedOk();
        ASSERT_EQ(d.GetResult(), IDOK);
        id = d.m_strIDCarica;
        EXPECT_EQ(d.m_strID, id);
    }
    EXPECT_EQ(cell(QStringLiteral("SELECT Count(*) FROM NOTEACCR WHERE DATAPG Is Null")).toDouble(), 1.0);
    EXPECT_EQ(cell(QStringLiteral("SELECT TOTALE FROM NOTEACCR WHERE ID = ") + id).toDouble(), 232.0);
    EXPECT_EQ(cell(QStringLiteral("SELECT IDFATT FROM NOTEACCR WHERE ID = ") + id).toString(), fatt);
    // A namesake of the client: the note keeps the invoice's client.
    exec(QStringLiteral("INSERT INTO CLIENTI (NOME, EMAIL) VALUES ('Rossi Mario', 'altro@example.it')"));
    exec(QStringLiteral("UPDATE NOTEACCR SET TOTALE = 1 WHERE ID = ") + id);
    DlgNotaAccredito d;
    d.m_strID = d.m_strIDCarica = id;
    d.InitDialog();
    EXPECT_EQ(d.m_strIDCliente, m_idCliente);
    EXPECT_EQ(d.m_strFattura, QStringLiteral("7"));
    EXPECT_EQ(d.m_nRigheCaricate, 2);
    EXPECT_EQ(Colonna(d, N::ColQta).size(), 2);
    EXPECT_EQ(StrToDouble(Colonna(d, N::ColQta).at(0)), 1.0);
    EXPECT_EQ(d.m_strTotale, QStringLiteral("232,00"));
    EXPECT_FALSE(d.Modificato());
    // A removed line and a changed quantity are saved together.
    d.Griglia()->m_nCurItem = 1;
    d.OnBnClickedEliminaRigaNota();
    Modifica(d, 0, N::ColQta, QStringLiteral("2"));
    d.OnBnClickedOk();
    ASSERT_EQ(d.GetResult(), IDOK);
    EXPECT_EQ(conta(QStringLiteral("NOTEACCREL")), QStringLiteral("1"));
    EXPECT_EQ(cell(QStringLiteral("SELECT QUANTITA FROM NOTEACCREL")).toDouble(), 2.0);
}

TEST_F(NotaTest, TrentunesimaRimozioneRifiutata)
{
    const QString fatt = fattura(500);
    exec(QStringLiteral("INSERT INTO NOTEACCR (COD, IDFATT) VALUES ('0001', %1)").arg(fatt));
    const QString id = text(QStringLiteral("SELECT ID FROM NOTEACCR"));
    for (int i = 0; i < 31; ++i) {
        const QString el = linea(fatt, QStringLiteral("L%1").arg(i), 1, 1, 22);
        exec(QStringLiteral("INSERT INTO NOTEACCREL (IDELFATT, QUANTITA, IDNOTAACC) VALUES (%1, 1, %2)").arg(el, id));
    }
    DlgNotaAccredito d;
    d.m_strID = d.m_strIDCarica = id;
    d.InitDialog();
    for (int i = 0; i < 30; ++i) {
        d.Griglia()->m_nCurItem = 0;
        d.OnBnClickedEliminaRigaNota();
    }
    EXPECT_EQ(desk->boxTexts(), QStringList());
    d.Griglia()->m_nCurItem = 0;
    d.OnBnClickedEliminaRigaNota();
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Non si possono eliminare più di 30 righe. \nSalvare la "
                                                           "fattura e riaprirla per eliminare altre righe.")});
    EXPECT_EQ(Colonna(d, N::ColNome).size(), 1);
}

TEST_F(NotaTest, CambioClienteOFatturaChiedePrima)
{
    const QString fatt = fattura(500);
    linea(fatt, QStringLiteral("A"), 1, 100, 22);
    const QString altra = fattura(80, QStringLiteral("8"));
    DlgNotaAccredito d;
    DaFattura(d, fatt);
    desk->answerBox(QStringLiteral("vengono tolte"), IDNO, true);
    Scegli(d, N::IDC_FATTURA, 1, altra);
    EXPECT_EQ(d.m_strIDFattura, fatt);
    EXPECT_EQ(d.GetDlgItemText(N::IDC_FATTURA), QStringLiteral("7"));
    EXPECT_EQ(Colonna(d, N::ColNome), QStringList{QStringLiteral("A")});
    desk->answerBox(QStringLiteral("vengono tolte"), IDYES, true);
    Scegli(d, N::IDC_FATTURA, 1, altra);
    EXPECT_EQ(d.m_strIDFattura, altra);
    EXPECT_EQ(Colonna(d, N::ColNome), QStringList());
    EXPECT_EQ(d.m_strTotale, QStringLiteral("0,00"));

    // The same for the client, once a line is chosen again.
    Scegli(d, N::IDC_FATTURA, 1, fatt);
    exec(QStringLiteral("INSERT INTO CLIENTI (NOME) VALUES ('Bianchi Anna')"));
    const QString bianchi = text(QStringLiteral("SELECT ID FROM CLIENTI WHERE NOME = 'Bianchi Anna'"));
    exec(QStringLiteral("INSERT INTO FATTUREV (IDCL, COD) VALUES (%1, '9')").arg(bianchi));
    DlgNotaAccredito e;
    DaFattura(e, fatt);
    desk->answerBox(QStringLiteral("Cambiando il cliente"), IDNO, true);
    Scegli(e, IDC_DOC_CLIENTE, 0, QStringLiteral("Bianchi Anna"));
    EXPECT_EQ(e.GetDlgItemText(IDC_DOC_CLIENTE), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(Colonna(e, N::ColNome), QStringList{QStringLiteral("A")});
    desk->answerBox(QStringLiteral("Cambiando il cliente"), IDYES, true);
    Scegli(e, IDC_DOC_CLIENTE, 0, QStringLiteral("Bianchi Anna"));
    EXPECT_EQ(e.m_strIDCliente, bianchi);
    EXPECT_TRUE(e.m_strIDFattura.isEmpty());
    EXPECT_EQ(Colonna(e, N::ColNome), QStringList());
    EXPECT_EQ(e.GetDlgItemAs<QS_ComboBox>(N::IDC_FATTURA)->count(), 1);
}

TEST_F(NotaTest, SestaAliquotaEFallimentoDelSalvataggio)
{
    const QString fatt = fattura(500);
    for (int i = 0; i < 6; ++i)
        linea(fatt, QStringLiteral("L%1").arg(i), 1, 10, 4 + i);
    DlgNotaAccredito d;
    DaFattura(d, fatt);
    EXPECT_TRUE(desk->boxTexts().contains(QStringLiteral("Tropi %% sul IVA")));
    EXPECT_EQ(d.m_strImponibile, QStringLiteral("50,00"));
    desk->boxes.clear();
    d.OnBnClickedOk();
    EXPECT_FALSE(d.IsEnded());
    ASSERT_EQ(desk->boxTexts().size(), 1);
    EXPECT_TRUE(desk->boxTexts().at(0).contains(QStringLiteral("L5")));
    EXPECT_EQ(conta(QStringLiteral("NOTEACCR")), QStringLiteral("0"));

    // Without the sixth line, a failing line insert takes the header back with it.
    d.Griglia()->m_nCurItem = 5;
    d.OnBnClickedEliminaRigaNota();
    ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(),
                           "CREATE TRIGGER NO_INS BEFORE INSERT ON NOTEACCREL BEGIN SELECT RAISE(ABORT, 'bloccato'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    desk->boxes.clear();
    d.OnBnClickedOk();
    EXPECT_FALSE(d.IsEnded());
    EXPECT_EQ(conta(QStringLiteral("NOTEACCR")), QStringLiteral("0"));
    EXPECT_TRUE(d.m_strIDCarica.isEmpty());
    EXPECT_TRUE(desk->boxTexts().join(QString()).contains(QStringLiteral("bloccato")));
}

TEST_F(NotaTest, IvaDelleRigheAlCentesimoMostrataStampataESalvata)
{
    // 1,02 at 22 % and 0,44 at 10 %: 0,2244 and 0,044 make 0,22 + 0,04 = 0,26 (not 0,27 of the
    // unrounded sum), in the box, in the printed rows and in the stored note alike.
    const QString fatt = fattura(2);
    linea(fatt, QStringLiteral("Raccordo"), 1, 1.02, 22);
    linea(fatt, QStringLiteral("Guarnizione"), 1, 0.44, 10);
    DlgNotaAccredito d;
    DaFattura(d, fatt);
    EXPECT_EQ(d.GetDlgItemText(IDC_DOC_IMPONIBILE), QStringLiteral("1,46"));
    EXPECT_EQ(d.GetDlgItemText(IDC_DOC_IVA), QStringLiteral("0,26"));
    EXPECT_EQ(d.GetDlgItemText(IDC_DOC_TOTALE), QStringLiteral("1,72"));

    d.Motore().m_bPdf = 1;
    d.Motore().m_strNomePdf = QStringLiteral("NotaCentesimi");
    d.OnBnClickedStampa();
    d.Motore().m_bPdf = 0;
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), prog() + QStringLiteral("Pdf/NotaCentesimi.pdf"), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString testo = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* atteso : {"Raccordo", "Guarnizione", "Imposta al 22% di 1.02€ = 0.22€", "Imposta al 10% di 0.44€ = 0.04€",
                               "0,26 €", "1,72 €"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();

    d.OnBnClickedOk();
    ASSERT_TRUE(d.IsEnded());
    EXPECT_EQ(text(QStringLiteral("SELECT IVA FROM NOTEACCR")), QStringLiteral("0.26"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM NOTEACCREL")), QStringLiteral("2"));
}

TEST_F(NotaTest, ScontoOltreLaSuaAliquotaNonPortaLIvaSottoZero)
{
    // 100,00 at 22 % and 40,00 at 10 % credited in full with the invoice's 120,00 at 22 %: the
    // 22 % row takes 100,00, the 10 % row the other 20,00; 20,00 + 2,00 (not 20,00 − 0,40).
    const QString fatt = fattura(500);
    exec(QStringLiteral("UPDATE FATTUREV SET SCONTOU = 120 WHERE ID = ") + fatt);
    linea(fatt, QStringLiteral("Cavo"), 1, 100, 22);
    linea(fatt, QStringLiteral("Posa"), 1, 40, 10, 2);
    DlgNotaAccredito d;
    d.m_strScontoU = QStringLiteral("120"); // the invoice's discount, as its editor hands it over
    DaFattura(d, fatt);
    EXPECT_EQ(d.GetDlgItemText(IDC_DOC_SCONTOU), QStringLiteral("120,00"));
    EXPECT_EQ(d.m_strImponibile, QStringLiteral("20,00"));
    EXPECT_EQ(d.m_strIva, QStringLiteral("2,00"));
    EXPECT_EQ(d.m_strTotale, QStringLiteral("22,00"));
    d.OnBnClickedOk();
    ASSERT_TRUE(d.IsEnded());
    EXPECT_EQ(text(QStringLiteral("SELECT IVA FROM NOTEACCR")), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("SELECT TOTALE FROM NOTEACCR")), QStringLiteral("22"));
}

TEST_F(NotaTest, SpeseEScontoSuRateoVuotoPortanoLIva)
{
    // The invoice and the note store an extra-rate box left empty as 0. Expenses or a discount typed
    // afterwards take the lines' rate, in a new note and in a stored one alike; a line 1 × 100,00 at 22 %.
    enum Nota { DallaFattura, SceltaNellElenco, Memorizzata };
    const struct
    {
        Nota nota; // opened from the invoice, the invoice chosen in the note's list, or saved and opened again
        int box;
        const char* digitato;
        const char *imponibile, *imposta, *totale;
    } casi[] = {
        // 100,00 less 30,00 of expenses (a note gives them back): 70,00 and 15,40.
        {DallaFattura, IDC_DOC_SPESE, "30", "70,00", "15,40", "85,40"},
        {SceltaNellElenco, IDC_DOC_SPESE, "30", "70,00", "15,40", "85,40"},
        {Memorizzata, IDC_DOC_SPESE, "30", "70,00", "15,40", "85,40"},
        // 100,00 less 0,20: 99,80 and 21,956 → 21,96.
        {Memorizzata, IDC_DOC_SCONTOU, "0,20", "99,80", "21,96", "121,76"},
    };
    int n = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato);
        SCOPED_TRACE(int(c.nota));
        const QString fatt = fattura(122, QString::number(++n));
        linea(fatt, QStringLiteral("A"), 1, 100, 22);
        ASSERT_EQ(text(QStringLiteral("SELECT IVASUP FROM FATTUREV WHERE ID=") + fatt), QStringLiteral("0"));
        DlgNotaAccredito d;
        if (c.nota == Memorizzata) {
            DlgNotaAccredito nuova;
            DaFattura(nuova, fatt);
            nuova.OnBnClickedOk();
            ASSERT_EQ(nuova.GetResult(), IDOK);
            exec(QStringLiteral("UPDATE NOTEACCR SET IVASUP = 0 WHERE ID = ") + nuova.m_strIDCarica);
            d.m_strID = d.m_strIDCarica = nuova.m_strIDCarica;
            d.InitDialog();
        } else if (c.nota == SceltaNellElenco) {
            const QString altra = fattura(61, QString::number(++n));
            linea(altra, QStringLiteral("B"), 1, 50, 22);
            DaFattura(d, altra);
        } else {
            DaFattura(d, fatt);
        }
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        if (c.nota == SceltaNellElenco) {
            // The invoice chosen in the list, then its line picked by name in the first row.
            desk->answerBox(QStringLiteral("vengono tolte"), IDYES, true);
            Scegli(d, N::IDC_FATTURA, 1, fatt);
            ASSERT_EQ(d.m_strIDFattura, fatt);
            QS_ListCtrl* l = d.Griglia();
            l->m_nCurItem = 0;
            ASSERT_TRUE(l->EditCell(0, N::ColNome));
            auto* cb = qobject_cast<QS_ListInPlaceCombo*>(l->GetInPlaceEditor());
            ASSERT_NE(cb, nullptr);
            const int k = cb->findText(QStringLiteral("A"));
            ASSERT_GE(k, 0);
            cb->view()->setCurrentIndex(cb->model()->index(k, 0));
            QTest::keyClick(cb->view(), Qt::Key_Return);
            QApplication::processEvents();
            ASSERT_EQ(d.GetDlgItemText(IDC_DOC_IMPONIBILE), QStringLiteral("100,00"));
        }
        auto* e = d.GetDlgItemAs<QLineEdit>(c.box);
        ASSERT_NE(e, nullptr);
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClicks(e, QLatin1String(c.digitato));
        QTest::keyClick(e, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(d.GetDlgItemText(IDC_DOC_IVASUP), QStringLiteral("22,00"));
        EXPECT_EQ(d.GetDlgItemText(IDC_DOC_IMPONIBILE), QLatin1String(c.imponibile));
        EXPECT_EQ(d.GetDlgItemText(IDC_DOC_IVA), QLatin1String(c.imposta));
        EXPECT_EQ(d.GetDlgItemText(IDC_DOC_TOTALE), QLatin1String(c.totale));
        QTest::mouseClick(d.GetDlgItem(IDOK), Qt::LeftButton);
        ASSERT_EQ(d.GetResult(), IDOK);
        const QString id = d.m_strIDCarica;
        EXPECT_EQ(cell(QStringLiteral("SELECT IVA FROM NOTEACCR WHERE ID = ") + id).toDouble(), StrToDouble(QLatin1String(c.imposta)));
        EXPECT_EQ(cell(QStringLiteral("SELECT TOTALE FROM NOTEACCR WHERE ID = ") + id).toDouble(), StrToDouble(QLatin1String(c.totale)));
    }
}

// A name typed into "Nome" takes the invoice line it finds, as every list finds a name: before,
// "Cal" End Enter credited the list's last line ("Manodopera operaio") and "Cav" or "Cald" stayed
// in the row, without a word, for the save to drop. A name that finds no line is refused as the
// invoices refuse a name, the cell open again holding it.
TEST_F(NotaTest, NomeDigitatoSoloSeNominaUnaRiga)
{
    const QString fatt = fattura(2220.4);
    const QString caldaia = linea(fatt, QStringLiteral("Caldaia 24 kW"), 1, 1500, 22);
    linea(fatt, QStringLiteral("Manodopera operaio"), 8, 40, 22, 2);
    const QString altra = fattura(61, QStringLiteral("8"));
    linea(altra, QStringLiteral("B"), 1, 50, 22);
    DlgNotaAccredito d;
    DaFattura(d, altra);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    desk->answerBox(QStringLiteral("vengono tolte"), IDYES, true);
    Scegli(d, N::IDC_FATTURA, 1, fatt);
    ASSERT_EQ(d.m_strIDFattura, fatt);
    QS_ListCtrl* l = d.Griglia();
    struct Caso
    {
        const char* digitato;
        QList<Qt::Key> tasti;
    };
    // No line's name, and a slip in the last letter.
    for (const Caso& k : {Caso{"Cav", {}}, Caso{"Caldx", {Qt::Key_Home}}}) {
        SCOPED_TRACE(k.digitato);
        desk->boxes.clear();
        DigitaInCella(l, 0, N::ColNome, QLatin1String(k.digitato), k.tasti);
        EXPECT_EQ(desk->boxTexts(),
                  QStringList{QStringLiteral("Nome \"%1\" non trovato tra le righe della fattura da "
                                             "accreditare.\nCorreggere il nome o sceglierlo dall'elenco.")
                                  .arg(QLatin1String(k.digitato))});
        EXPECT_EQ(l->GetItemText(0, N::ColNome), QString());
        EXPECT_EQ(l->GetItemText(0, N::ColIdElFatt).trimmed(), QString());
        auto* cb = qobject_cast<QS_ListInPlaceCombo*>(l->GetInPlaceEditor());
        ASSERT_NE(cb, nullptr);
        EXPECT_EQ(cb->currentText(), QLatin1String(k.digitato));
        QTest::keyClick(DestinatarioTasti(), Qt::Key_Escape);
        QApplication::processEvents();
    }
    // The beginning of a line's name, whatever its case, is that line; End chooses nothing else.
    desk->boxes.clear();
    DigitaInCella(l, 0, N::ColNome, QStringLiteral("cal"), {Qt::Key_End});
    EXPECT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(l->GetItemText(0, N::ColIdElFatt), caldaia);
    // F10 saves, as the OK's tip "(F10)" says (before, it did nothing here).
    EXPECT_TRUE(d.GetDlgItem(IDOK)->toolTip().contains(QStringLiteral("(F10)")));
    QTest::keyClick(l, Qt::Key_F10);
    QApplication::processEvents();
    ASSERT_EQ(d.GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(IDELFATT) FROM NOTEACCREL WHERE IDNOTAACC = ") +
                   d.m_strIDCarica),
              caldaia);
}

TEST_F(NotaTest, IvaUlterioreRicalcolaSubitoERifiutaIlNegativo)
{
    // Lines 1 × 100,00 at 22 % and 1 × 100,00 at 10 %, 30,00 of expenses given back in the row
    // of the rate "IVA Ulteriore %" names. Typed 10: the totals follow at once (VAT 22,00 + 7,00
    // = 29,00 on 170,00); typed 22: 15,40 + 10,00 = 25,40. Typed -5: refused at the save naming
    // the box, as every document's rate box, nothing stored.
    const QString fatt = fattura(232, QStringLiteral("1"));
    linea(fatt, QStringLiteral("A"), 1, 100, 22);
    linea(fatt, QStringLiteral("B"), 1, 100, 10);
    DlgNotaAccredito d;
    DaFattura(d, fatt);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    auto digita = [&](int id, const char* testo) {
        auto* e = d.GetDlgItemAs<QLineEdit>(id);
        QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, QLatin1String(testo));
    };
    digita(IDC_DOC_SPESE, "30");
    digita(IDC_DOC_IVASUP, "10");
    EXPECT_EQ(d.GetDlgItemText(IDC_DOC_IMPONIBILE), QStringLiteral("170,00"));
    EXPECT_EQ(d.GetDlgItemText(IDC_DOC_IVA), QStringLiteral("29,00"));
    EXPECT_EQ(d.GetDlgItemText(IDC_DOC_TOTALE), QStringLiteral("199,00"));
    digita(IDC_DOC_IVASUP, "22");
    EXPECT_EQ(d.GetDlgItemText(IDC_DOC_IVA), QStringLiteral("25,40"));
    EXPECT_EQ(d.GetDlgItemText(IDC_DOC_TOTALE), QStringLiteral("195,40"));
    const QString prima = conta(QStringLiteral("NOTEACCR"));
    digita(IDC_DOC_IVASUP, "-5");
    desk->boxes.clear();
    d.OnBnClickedOk();
    EXPECT_NE(d.GetResult(), IDOK);
    ASSERT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_TRUE(desk->boxes[0].text.contains(QStringLiteral("\"IVA Ulteriore %\""))) << qPrintable(desk->boxes[0].text);
    EXPECT_EQ(conta(QStringLiteral("NOTEACCR")), prima);
}
