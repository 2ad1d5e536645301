// What a payment and a credit note may take and give: "<< Salda" brings the amount to what is
// left, a stored or deleted payment writes its invoice's paid date, the payments archive and the
// credit note choose by identity, a credit note offers each billed line once and never credits
// an invoice beyond its total, proposes no expenses and prints its client before the first save;
// what an invoice still owes after its credit notes, withholding and payments, in every window.
#include "credit_payments/CreditiFixture.h"

#include "QS_Func/GetColorByIndex.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_ListCtrlInPlaceCombo.h"
#include "app/NumberText.h"
#include "clients_suppliers/DlgArchivioClienti.h"
#include "credit_payments/DlgArchivioNoteAccredito.h"
#include "credit_payments/DlgArchivioPagamenti.h"
#include "credit_payments/DlgNotaAccredito.h"
#include "credit_payments/DlgPagamento.h"
#include "sales_invoices/DlgArchivioFattureVen.h"
#include "sales_invoices/DlgFatturaVen.h"
#include "sites/DlgArchivioCantieri.h"
#include "sites/DlgSAL.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using N = DlgNotaAccredito;
using P = DlgArchivioPagamenti;
using Pg = DlgPagamento;

namespace {

void Attiva(QWidget* w)
{
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// The user clicks into a box, selects what it holds and types.
void DigitaNelBox(CDialog& d, int id, const QString& testo)
{
    auto* e = qobject_cast<QLineEdit*>(d.GetDlgItem(id));
    ASSERT_TRUE(e);
    QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
    e->selectAll();
    QTest::keyClicks(e, testo);
}

void Premi(CDialog& d, int id)
{
    auto* b = qobject_cast<QAbstractButton*>(d.GetDlgItem(id));
    ASSERT_TRUE(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    QApplication::processEvents();
}

// The name cell of row r clicked open: its drop-down list's choices, then `scelta` picked with
// the arrow keys and Enter (none: Escape).
QStringList NomeScelto(QS_ListCtrl* l, int r, const QString& scelta = QString())
{
    l->m_nCurItem = r;
    QStringList voci;
    if (!l->EditCell(r, N::ColNome)) return voci;
    auto* cb = qobject_cast<QS_ListInPlaceCombo*>(l->GetInPlaceEditor());
    if (!cb) return voci;
    for (int i = 0; i < cb->count(); ++i)
        voci << cb->itemText(i);
    QAbstractItemView* v = cb->view();
    const int i = voci.indexOf(scelta);
    // The cell's own empty text stands first; it is no choice.
    voci.removeAll(QString());
    if (i >= 0) {
        v->setCurrentIndex(cb->model()->index(i, 0));
        QTest::keyClick(v, Qt::Key_Return);
    } else {
        QTest::keyClick(v, Qt::Key_Escape);
    }
    QApplication::processEvents();
    return voci;
}

QStringList Nomi(DlgNotaAccredito& d)
{
    QStringList v;
    for (int r = 0; r < d.Griglia()->GetItemCount(); ++r)
        if (!d.Griglia()->GetItemText(r, N::ColNome).trimmed().isEmpty()) v << d.Griglia()->GetItemText(r, N::ColNome);
    return v;
}

QString PdfInTesto(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class IncassiTest : public CreditiTest
{
protected:
    // A line of the invoice (IVA 0 unless given); returns its identity.
    QString linea(const QString& fatt, const QString& nome, double q, double prezzo, int tipo = 1, double iva = 0)
    {
        exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, MISURA, QUANTITA, PREZZO, SCONTO, "
                            "IVA, TOTALE) VALUES (%1, 0, %2, '%3', 'pz', %4, %5, 0, %6, %7)")
                 .arg(fatt)
                 .arg(tipo)
                 .arg(nome)
                 .arg(q)
                 .arg(prezzo)
                 .arg(iva)
                 .arg(q * prezzo));
        return text(QStringLiteral("SELECT TOP 1 ID FROM FATTUREVEL ORDER BY ID DESC"));
    }
    // Whether the invoice's paid date is stored.
    static bool pagata(const QString& fatt)
    {
        return text(QStringLiteral("SELECT Count(*) FROM FATTUREV WHERE DATAPG Is Not Null AND ID = ") + fatt) ==
               QLatin1String("1");
    }
    // Whether the invoice's paid date is the date of `sql`'s one row.
    static bool pagataIl(const QString& fatt, const QString& sql)
    {
        return text(QStringLiteral("SELECT Count(*) FROM FATTUREV WHERE DATAPG = (") + sql +
                    QStringLiteral(") AND ID = ") + fatt) == QLatin1String("1");
    }
    // What every window shows the invoice (of site 12, client Rossi Mario) still owes, and its
    // stored paid date.
    struct Viste
    {
        bool pagata = false;   // FATTUREV.DATAPG is set
        bool rossaInArchivio = false; // its row in the sales-invoice archive
        QString fattureNP;     // client archive, "FATTURE NP"
        bool fattureNPRossa = false;
        QString piedeClienti;  // client archive, "Fatture NonPagate" footer
        QString incassF;       // site archive, "Incass. F"
        QString piedeCantieri; // site archive, "Da incassare" footer
        QString sal;           // progress statement, "Fatture:"
    };
    // An archive opened and filled, no row selected or current: its colours as drawn.
    template <class A> static QS_ListCtrl* Aperto(A& a)
    {
        a.InitDialog();
        a.FireTimer(1);
        QS_ListCtrl* l = a.Lista();
        l->DeselectAll();
        l->m_nCurItem = -1;
        return l;
    }
    Viste viste(const QString& fatt)
    {
        Viste v;
        v.pagata = pagata(fatt);
        auto colore = [](const QS_ListCtrl* l, int r, int c) {
            COLORREF bk = 0, tx = 0;
            l->GetCellDrawColors(r, c, bk, tx);
            return tx;
        };
        const COLORREF rosso = GetColorByIndex(10);
        {
            DlgArchivioFattureVen a;
            QS_ListCtrl* l = Aperto(a);
            for (int r = 0; r < l->GetItemCount(); ++r)
                if (l->GetItemText(r, DlgArchivioFattureVen::ColId) == fatt)
                    v.rossaInArchivio = colore(l, r, DlgArchivioFattureVen::ColTotale) == rosso;
        }
        {
            DlgArchivioClienti a;
            a.m_strTitolo = QStringLiteral("Archivio Clienti");
            QS_ListCtrl* l = Aperto(a);
            for (int r = 0; r < l->GetItemCount(); ++r)
                if (l->GetItemText(r, DlgArchivioClienti::ColId) == m_idCliente) {
                    v.fattureNP = l->GetItemText(r, DlgArchivioClienti::ColFattureNP);
                    v.fattureNPRossa = colore(l, r, DlgArchivioClienti::ColFattureNP) == rosso;
                }
            v.piedeClienti = a.GetDlgItemText(DlgArchivioClienti::IDC_TOT_FATTURENP);
        }
        {
            DlgArchivioCantieri a;
            a.InitDialog();
            a.FireTimer(1);
            for (int r = 0; r < a.Lista()->GetItemCount(); ++r)
                if (a.Lista()->GetItemText(r, DlgArchivioCantieri::ColId) == QLatin1String("12"))
                    v.incassF = a.Lista()->GetItemText(r, DlgArchivioCantieri::ColIncassF);
            v.piedeCantieri = a.GetDlgItemText(DlgArchivioCantieri::IDC_DA_INCASSARE);
        }
        {
            DlgSAL d;
            d.m_strIDCantiere = QStringLiteral("12");
            d.InitDialog();
            d.FireTimer(1);
            v.sal = d.GetDlgItemText(DlgSAL::IDC_DA_PRENDERE_FATT);
        }
        return v;
    }
    // Every window shows `dovuto` still owed; the stored paid date is set exactly when it is 0,00.
    void tutteDicono(const QString& fatt, const QString& dovuto)
    {
        const Viste v = viste(fatt);
        const bool bSaldata = dovuto == QLatin1String("0,00");
        EXPECT_EQ(v.pagata, bSaldata);
        EXPECT_EQ(v.rossaInArchivio, !bSaldata);
        EXPECT_EQ(v.fattureNP, dovuto);
        EXPECT_EQ(v.fattureNPRossa, !bSaldata);
        EXPECT_EQ(v.piedeClienti, dovuto);
        EXPECT_EQ(v.incassF, dovuto);
        EXPECT_EQ(v.piedeCantieri, dovuto);
        EXPECT_EQ(v.sal, dovuto);
    }
    // The payment `id` deleted in the payments archive: its row, "Elimina", the question answered OK.
    static void EliminaDallArchivio(P& a, const QString& id)
    {
        int r = -1;
        for (int i = 0; i < a.Lista()->GetItemCount(); ++i)
            if (a.Lista()->GetItemText(i, P::ColId) == id) r = i;
        ASSERT_GE(r, 0) << qPrintable(id);
        a.Lista()->m_nCurItem = r;
        a.OnBnClickedElimina();
    }
    // A new payment of the invoice as its "&Nuovo" opens it, on screen.
    void NuovoPagamento(DlgPagamento& d, const QString& fatt, const QString& totale)
    {
        d.m_strTitolo = QStringLiteral("Fattura Vendita -> Acconti -> Nuovo ");
        d.m_strTipoPagamento = QStringLiteral("2");
        d.m_strIDCliente = m_idCliente;
        d.m_strIDCol = QStringLiteral("12");
        d.m_strFattura = fatt;
        d.m_strTotaleFattura = totale;
        d.m_strDescrizione = QStringLiteral("Pagamento della fattura");
        d.m_strRiferimento = QStringLiteral("Contanti");
        d.InitDialog();
        Attiva(&d);
    }
    // The credit note of one line of the invoice, through its editor; returns its identity.
    QString NotaDellaRiga(const QString& fatt, const QString& riga)
    {
        DlgNotaAccredito d;
        NuovaNota(d, m_idCliente, fatt);
        NomeScelto(d.Griglia(), 0, riga);
        Premi(d, IDOK);
        EXPECT_EQ(d.GetResult(), IDOK);
        return d.m_strIDCarica;
    }
    // A new note as the archive's "Nuova" opens it, on screen, with the client and invoice chosen.
    void NuovaNota(DlgNotaAccredito& d, const QString& idCliente, const QString& fatt)
    {
        d.m_strTitolo = QStringLiteral("Nuova");
        d.InitDialog();
        Attiva(&d);
        Scegli(d, IDC_DOC_CLIENTE, 1, idCliente);
        Scegli(d, N::IDC_FATTURA, 1, fatt);
    }
};

// "<< Salda" makes the amount what is left to collect, whatever was typed before it.
TEST_F(IncassiTest, SaldaPortaLImportoAQuantoResta)
{
    struct Caso
    {
        double giaPagato;
        const char* digitato;
        const char* atteso;
    };
    for (const Caso& c : {Caso{0, "", "100,00"}, Caso{0, "30", "100,00"}, Caso{40, "", "60,00"}, Caso{40, "100", "60,00"}}) {
        const QString fatt = fattura(100);
        if (c.giaPagato > 0) pagamento(2, fatt, c.giaPagato);
        // As the invoice's "&Nuovo" opens it.
        Pg d;
        d.m_strTitolo = QStringLiteral("Fattura Vendita -> Acconti -> Nuovo ");
        d.m_strTipoPagamento = QStringLiteral("2");
        d.m_strIDCliente = m_idCliente;
        d.m_strIDCol = QStringLiteral("12");
        d.m_strFattura = fatt;
        d.m_strTotaleFattura = QStringLiteral("100,00");
        d.m_strDescrizione = QStringLiteral("Pagamento della fattura");
        d.InitDialog();
        Attiva(&d);
        if (*c.digitato) DigitaNelBox(d, Pg::IDC_IMPORTO, QString::fromLatin1(c.digitato));
        Premi(d, Pg::IDC_SALDA);
        EXPECT_EQ(d.GetDlgItemText(Pg::IDC_IMPORTO), QString::fromLatin1(c.atteso)) << c.giaPagato << " " << c.digitato;
        // What the invoice owes before this payment, as at opening.
        EXPECT_EQ(d.GetDlgItemText(Pg::IDC_DAINCASSARE), QString::fromLatin1(c.atteso));
        Premi(d, IDOK);
        ASSERT_EQ(d.GetResult(), IDOK);
        EXPECT_EQ(cell(QStringLiteral("SELECT Sum(IMPORTO) FROM PAGAMENTI WHERE IDCOL = ") + fatt).toDouble(), 100.0);
    }
}

// A payment stored or deleted in the payments archive writes its invoice's paid date at once:
// "Fatture NON pagate" lists exactly the invoices still open.
TEST_F(IncassiTest, PagamentoDallArchivioAggiornaLaFattura)
{
    const QString fatt = fattura(300);
    pagamento(2, fatt, 200, QStringLiteral("2025/02/01"));
    // The invoice archive opens on "Fatture NON pagate".
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_FV4 = '2' WHERE ID = 1"));
    P a;
    a.InitDialog();
    a.FireTimer(1);
    // A new payment of 100,00 that completes the invoice.
    desk->onModal<Pg>([&](Pg& e) {
        Scegli(e, Pg::IDC_FATTURA, 0, fatt);
        DigitaNelBox(e, Pg::IDC_DESCRIZIONE, QStringLiteral("Saldo fattura"));
        DigitaNelBox(e, Pg::IDC_IMPORTO, QStringLiteral("100"));
        Premi(e, IDOK);
        return IDOK;
    }, true);
    a.OnBnClickedNuovo();
    const QString nuovo = text(QStringLiteral("SELECT TOP 1 ID FROM PAGAMENTI ORDER BY ID DESC"));
    EXPECT_EQ(cell(QStringLiteral("SELECT IMPORTO FROM PAGAMENTI WHERE ID = ") + nuovo).toDouble(), 100.0);
    // Paid on the latest payment's date.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM FATTUREV WHERE DATAPG = (SELECT Max(DATA) FROM PAGAMENTI) AND ID = ") +
                   fatt),
              QStringLiteral("1"));
    {
        DlgArchivioFattureVen f;
        f.InitDialog();
        f.FireTimer(1);
        EXPECT_EQ(f.Lista()->GetItemCount(), 0);
    }
    // Deleted again from the archive: the invoice is open again.
    EliminaDallArchivio(a, nuovo);
    EXPECT_EQ(conta(QStringLiteral("PAGAMENTI")), QStringLiteral("1"));
    EXPECT_FALSE(pagata(fatt));
    DlgArchivioFattureVen f;
    f.InitDialog();
    f.FireTimer(1);
    EXPECT_EQ(f.Lista()->GetItemCount(), 1);
}

// The payments archive filters and offers by identity.
TEST_F(IncassiTest, ArchivioPagamentiPerIdentita)
{
    // Two sites of the same client: the chosen site lists only its own advances.
    exec(QStringLiteral("INSERT INTO CANTIERI (ID, NOME, IDCL) VALUES (13, 'Villa Rossi', %1)").arg(m_idCliente));
    const QString a12 = pagamento(1, QStringLiteral("12"), 1000);
    pagamento(1, QStringLiteral("13"), 500);
    {
        P d;
        d.InitDialog();
        d.FireTimer(1);
        Scegli(d, P::IDC_TIPO, 0, QStringLiteral("2"));
        Scegli(d, P::IDC_NOME, 1, QStringLiteral("12"));
        EXPECT_EQ(d.Lista()->GetItemCount(), 1);
        EXPECT_EQ(d.Lista()->GetItemText(0, P::ColId), a12);
        EXPECT_EQ(d.m_strImportoTotale, QStringLiteral("1.000,00"));
    }
    // "ROSSI" beside "ROSSI SRL": both offered, each listing its own payments.
    exec(QStringLiteral("INSERT INTO CLIENTI (NOME) VALUES ('ROSSI SRL')"));
    const QString srl = text(QStringLiteral("SELECT ID FROM CLIENTI WHERE NOME = 'ROSSI SRL'"));
    exec(QStringLiteral("INSERT INTO CLIENTI (NOME) VALUES ('ROSSI')"));
    const QString rossi = text(QStringLiteral("SELECT ID FROM CLIENTI WHERE NOME = 'ROSSI'"));
    const QString f1 = fattura(100, QStringLiteral("21"));
    exec(QStringLiteral("UPDATE FATTUREV SET IDCL = %1 WHERE ID = %2").arg(srl, f1));
    const QString f2 = fattura(100, QStringLiteral("22"));
    exec(QStringLiteral("UPDATE FATTUREV SET IDCL = %1 WHERE ID = %2").arg(rossi, f2));
    pagamento(2, f1, 70);
    const QString p2 = pagamento(2, f2, 30);
    P d;
    d.InitDialog();
    d.FireTimer(1);
    Scegli(d, P::IDC_TIPO, 0, QStringLiteral("3"));
    QStringList nomi;
    auto* cb = d.GetDlgItemAs<QS_ComboBox>(P::IDC_NOME);
    for (int i = 1; i < cb->count(); ++i)
        nomi << cb->itemText(i);
    nomi.sort();
    EXPECT_EQ(nomi, (QStringList{QStringLiteral("ROSSI"), QStringLiteral("ROSSI SRL")}));
    Scegli(d, P::IDC_NOME, 1, rossi);
    ASSERT_EQ(d.Lista()->GetItemCount(), 1);
    EXPECT_EQ(d.Lista()->GetItemText(0, P::ColId), p2);
}

// The credit note's client is chosen by identity: the second of two namesakes can be credited.
TEST_F(IncassiTest, NotaSulSecondoDiDueClientiOmonimi)
{
    exec(QStringLiteral("INSERT INTO CLIENTI (NOME) VALUES ('Bianchi')"));
    exec(QStringLiteral("INSERT INTO CLIENTI (NOME) VALUES ('Bianchi')"));
    const QString b2 = text(QStringLiteral("SELECT Max(ID) FROM CLIENTI WHERE NOME = 'Bianchi'"));
    const QString b1 = text(QStringLiteral("SELECT Min(ID) FROM CLIENTI WHERE NOME = 'Bianchi'"));
    const QString f1 = fattura(50, QStringLiteral("31"));
    exec(QStringLiteral("UPDATE FATTUREV SET IDCL = %1 WHERE ID = %2").arg(b1, f1));
    const QString f2 = fattura(80, QStringLiteral("32"));
    exec(QStringLiteral("UPDATE FATTUREV SET IDCL = %1 WHERE ID = %2").arg(b2, f2));
    linea(f2, QStringLiteral("Cancello"), 1, 80);
    DlgNotaAccredito d;
    NuovaNota(d, b2, f2);
    auto* fatture = d.GetDlgItemAs<QS_ComboBox>(N::IDC_FATTURA);
    ASSERT_EQ(fatture->count(), 1);
    EXPECT_EQ(fatture->itemText(0), QStringLiteral("32"));
    EXPECT_EQ(NomeScelto(d.Griglia(), 0, QStringLiteral("Cancello")), QStringList{QStringLiteral("Cancello")});
    Premi(d, IDOK);
    ASSERT_EQ(d.GetResult(), IDOK);
    EXPECT_EQ(text(QStringLiteral("SELECT IDFATT FROM NOTEACCR")), f2);
    EXPECT_EQ(cell(QStringLiteral("SELECT TOTALE FROM NOTEACCR")).toDouble(), 80.0);
}

// Every billed line is offered once and taken by its identity: the second of two lines of the
// same name, and a line whose name was cleared.
TEST_F(IncassiTest, OgniRigaOffertaUnaVoltaESceltaPerIdentita)
{
    const QString fatt = fattura(155);
    linea(fatt, QStringLiteral("Piastrella"), 1, 10);
    const QString seconda = linea(fatt, QStringLiteral("Piastrella"), 2, 20);
    const QString senzaNome = linea(fatt, QString(), 3, 35);
    DlgNotaAccredito d;
    NuovaNota(d, m_idCliente, fatt);
    QS_ListCtrl* l = d.Griglia();
    QStringList offerte = NomeScelto(l, 0, QStringLiteral("Piastrella (2)"));
    offerte.sort();
    EXPECT_EQ(offerte, (QStringList{QStringLiteral("(riga senza nome)"), QStringLiteral("Piastrella"),
                                    QStringLiteral("Piastrella (2)")}));
    EXPECT_EQ(l->GetItemText(0, N::ColIdElFatt), seconda);
    EXPECT_EQ(StrToDouble(l->GetItemText(0, N::ColQta)), 2.0);
    EXPECT_EQ(l->GetItemText(0, N::ColImporto), QStringLiteral("40,00"));
    // What is left: the other two, each once.
    offerte = NomeScelto(l, 1, QStringLiteral("(riga senza nome)"));
    offerte.sort();
    EXPECT_EQ(offerte, (QStringList{QStringLiteral("(riga senza nome)"), QStringLiteral("Piastrella")}));
    EXPECT_EQ(l->GetItemText(1, N::ColIdElFatt), senzaNome);
    EXPECT_EQ(l->GetItemText(1, N::ColImporto), QStringLiteral("105,00"));
    Premi(d, IDOK);
    ASSERT_EQ(d.GetResult(), IDOK);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM NOTEACCREL WHERE IDELFATT IN (%1, %2)").arg(seconda, senzaNome)),
              QStringLiteral("2"));
    EXPECT_EQ(cell(QStringLiteral("SELECT TOTALE FROM NOTEACCR")).toDouble(), 145.0);
}

// A split invoice offers only what it bills by, its lump lines; across all its notes an invoice
// is never credited beyond its total.
TEST_F(IncassiTest, FatturaSuddivisaEMaiOltreIlTotale)
{
    // 100,00 of materials and 76,00 of labour, billed as "Materiale" and "Servizi".
    const QString fatt = fattura(176);
    const QString cavo = linea(fatt, QStringLiteral("Cavo"), 1, 100, 1);
    linea(fatt, QStringLiteral("Posa"), 1, 76, 2);
    linea(fatt, QStringLiteral("Materiale"), 1, 100, 3);
    linea(fatt, QStringLiteral("Servizi"), 1, 76, 4);
    {
        DlgNotaAccredito d;
        NuovaNota(d, m_idCliente, fatt);
        QStringList offerte = NomeScelto(d.Griglia(), 0);
        offerte.sort();
        EXPECT_EQ(offerte, (QStringList{QStringLiteral("Materiale"), QStringLiteral("Servizi")}));
        NomeScelto(d.Griglia(), 0, QStringLiteral("Materiale"));
        // Expenses typed below zero would give back more than was billed: the box refuses them,
        // and the totals never count them (100,00 of "Materiale" alone).
        DigitaNelBox(d, IDC_DOC_SPESE, QStringLiteral("-100"));
        QTest::keyClick(d.GetDlgItem(IDC_DOC_SPESE), Qt::Key_Tab);
        EXPECT_EQ(d.GetDlgItemText(IDC_DOC_TOTALE), QStringLiteral("100,00"));
        Premi(d, IDOK);
        EXPECT_FALSE(d.IsEnded());
        ASSERT_FALSE(desk->boxTexts().isEmpty());
        EXPECT_TRUE(desk->boxTexts().last().contains(QStringLiteral("-100 in \"Sp Trasporto/varie\" è negativo")))
            << qPrintable(desk->boxTexts().last());
        EXPECT_EQ(conta(QStringLiteral("NOTEACCR")), QStringLiteral("0"));
    }
    // A note stored before the split credited the detail line "Cavo": 100,00 of the 176,00.
    exec(QStringLiteral("INSERT INTO NOTEACCR (COD, DATA, IDFATT, IMPONIBILE, IVA, TOTALE) VALUES ('0001', "
                        "#2025/01/07#, %1, 100, 0, 100)")
             .arg(fatt));
    exec(QStringLiteral("INSERT INTO NOTEACCREL (IDELFATT, QUANTITA, IDNOTAACC) VALUES (%1, 1, %2)")
             .arg(cavo, text(QStringLiteral("SELECT ID FROM NOTEACCR"))));
    DlgNotaAccredito d;
    NuovaNota(d, m_idCliente, fatt);
    NomeScelto(d.Griglia(), 0, QStringLiteral("Materiale"));
    Premi(d, IDOK);
    EXPECT_FALSE(d.IsEnded());
    EXPECT_TRUE(desk->boxTexts().last().contains(QStringLiteral("può accreditare al massimo 76,00 €")))
        << qPrintable(desk->boxTexts().last());
    // The labour alone fits.
    d.Griglia()->m_nCurItem = 0;
    Premi(d, N::IDC_ELIMINA_RIGA);
    NomeScelto(d.Griglia(), 0, QStringLiteral("Servizi"));
    Premi(d, IDOK);
    ASSERT_EQ(d.GetResult(), IDOK);
    EXPECT_EQ(cell(QStringLiteral("SELECT Sum(TOTALE) FROM NOTEACCR WHERE IDFATT = ") + fatt).toDouble(), 176.0);
}

// A new note proposes no expenses; expenses the user types lower it; a refusal names the box
// that causes it.
TEST_F(IncassiTest, NotaSenzaSpeseDellaFatturaERifiutoCheNominaLaCasella)
{
    const QString fatt = fattura(316);
    linea(fatt, QStringLiteral("Porta"), 1, 256);
    linea(fatt, QStringLiteral("Maniglia"), 1, 16);
    exec(QStringLiteral("UPDATE FATTUREV SET SPESE = 30 WHERE ID = ") + fatt);
    // From the invoice's credit-note button, with the invoice's expenses handed over.
    DlgNotaAccredito d;
    d.m_strTitolo = QStringLiteral("Reso da FatturaVendita -> 7");
    d.m_strIDFatturaReso = d.m_strIDFattura = fatt;
    d.m_strFattura = QStringLiteral("7");
    d.m_strCliente = QStringLiteral("Rossi Mario");
    d.m_strIDCliente = m_idCliente;
    d.m_strSpese = QStringLiteral("30,00");
    d.m_strScontoU = QStringLiteral("0");
    d.InitDialog();
    Attiva(&d);
    EXPECT_EQ(d.GetDlgItemText(IDC_DOC_SPESE), QStringLiteral("0,00"));
    EXPECT_EQ(d.GetDlgItemText(IDC_DOC_IMPONIBILE), QStringLiteral("272,00"));
    // Only the handle credited, and 30,00 of expenses typed: the expenses are to blame.
    d.Griglia()->m_nCurItem = 0;
    Premi(d, N::IDC_ELIMINA_RIGA);
    ASSERT_EQ(Nomi(d), QStringList{QStringLiteral("Maniglia")});
    DigitaNelBox(d, IDC_DOC_SPESE, QStringLiteral("30"));
    QTest::keyClick(d.GetDlgItem(IDC_DOC_SPESE), Qt::Key_Tab);
    EXPECT_EQ(d.GetDlgItemText(IDC_DOC_TOTALE), QStringLiteral("-14,00"));
    Premi(d, IDOK);
    EXPECT_FALSE(d.IsEnded());
    EXPECT_EQ(desk->boxTexts().last(),
              QStringLiteral("ATTENZIONE! \nLe spese (\"Sp Trasporto/varie\") superano l'importo delle righe accreditate: "
                             "la nota di accredito non può essere negativa."));
    EXPECT_EQ(QApplication::focusWidget(), d.GetDlgItem(IDC_DOC_SPESE));
    DigitaNelBox(d, IDC_DOC_SPESE, QStringLiteral("6"));
    QTest::keyClick(d.GetDlgItem(IDC_DOC_SPESE), Qt::Key_Tab);
    Premi(d, IDOK);
    ASSERT_EQ(d.GetResult(), IDOK);
    EXPECT_EQ(cell(QStringLiteral("SELECT TOTALE FROM NOTEACCR")).toDouble(), 10.0);
    EXPECT_EQ(cell(QStringLiteral("SELECT SPESE FROM NOTEACCR")).toDouble(), 6.0);
}

// A new note printed before its first save names its client as a saved one does.
TEST_F(IncassiTest, NotaNuovaStampataPrimaDelSalvataggioConIlCliente)
{
    exec(QStringLiteral("UPDATE CLIENTI SET TELEFONO = '02 555 0101', PIVA = '01234567890' WHERE ID = ") + m_idCliente);
    const QString fatt = fattura(50);
    linea(fatt, QStringLiteral("Cancello"), 1, 50);
    DlgNotaAccredito d;
    d.m_strTitolo = QStringLiteral("Reso da FatturaVendita -> 7");
    d.m_strIDFatturaReso = d.m_strIDFattura = fatt;
    d.m_strFattura = QStringLiteral("7");
    d.m_strCliente = QStringLiteral("Rossi Mario");
    d.m_strIDCliente = m_idCliente;
    d.InitDialog();
    Attiva(&d);
    Premi(d, IDC_DOC_EMAIL);
    const QStringList pdf = QDir(prog() + QStringLiteral("Pdf")).entryList({QStringLiteral("NotaAccredito_*.pdf")});
    ASSERT_EQ(pdf.size(), 1);
    const QString testo = PdfInTesto(prog() + QStringLiteral("Pdf/") + pdf.first());
    for (const char* atteso : {"Rossi Mario", "Via Verdi 3", "Milano", "02 555 0101", "01234567890", "Cancello"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << qPrintable(testo);
    EXPECT_EQ(conta(QStringLiteral("NOTEACCR")), QStringLiteral("0"));
}

// Invoice 2.613,01 credited 33,89 (its handle): the payment editor proposes what is still owed,
// "<< Salda" completes it, and every window and the stored paid date follow each payment saved
// and deleted.
TEST_F(IncassiTest, NotaEPagamentiDecidonoQuantoResta)
{
    const QString fatt = fattura(2613.01);
    linea(fatt, QStringLiteral("Cancello"), 1, 2579.12);
    linea(fatt, QStringLiteral("Maniglia"), 1, 33.89);
    NotaDellaRiga(fatt, QStringLiteral("Maniglia"));
    ASSERT_EQ(cell(QStringLiteral("SELECT TOTALE FROM NOTEACCR WHERE IDFATT = ") + fatt).toDouble(), 33.89);
    // 2.613,01 - 33,89 = 2.579,12.
    tutteDicono(fatt, QStringLiteral("2.579,12"));
    {
        Pg d;
        NuovoPagamento(d, fatt, QStringLiteral("2.613,01"));
        EXPECT_EQ(d.GetDlgItemText(Pg::IDC_IMPORTO), QStringLiteral("2.579,12"));
        EXPECT_EQ(d.GetDlgItemText(Pg::IDC_DAINCASSARE), QStringLiteral("2.579,12"));
        DigitaNelBox(d, Pg::IDC_IMPORTO, QStringLiteral("1.000"));
        Premi(d, IDOK);
        ASSERT_EQ(d.GetResult(), IDOK);
    }
    // 2.579,12 - 1.000,00 = 1.579,12.
    tutteDicono(fatt, QStringLiteral("1.579,12"));
    QString saldo;
    {
        Pg d;
        NuovoPagamento(d, fatt, QStringLiteral("2.613,01"));
        EXPECT_EQ(d.GetDlgItemText(Pg::IDC_IMPORTO), QStringLiteral("1.579,12"));
        EXPECT_EQ(d.GetDlgItemText(Pg::IDC_PAGATO), QStringLiteral("1.000,00"));
        DigitaNelBox(d, Pg::IDC_IMPORTO, QStringLiteral("100"));
        Premi(d, Pg::IDC_SALDA);
        EXPECT_EQ(d.GetDlgItemText(Pg::IDC_IMPORTO), QStringLiteral("1.579,12"));
        EXPECT_EQ(d.GetDlgItemText(Pg::IDC_DAINCASSARE), QStringLiteral("1.579,12"));
        Premi(d, IDOK);
        ASSERT_EQ(d.GetResult(), IDOK);
        EXPECT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        saldo = d.m_strID;
    }
    // 1.000,00 + 1.579,12 + 33,89 = 2.613,01: settled on the day of its last payment.
    tutteDicono(fatt, QStringLiteral("0,00"));
    EXPECT_TRUE(pagataIl(fatt, QStringLiteral("SELECT DATA FROM PAGAMENTI WHERE ID = ") + saldo));
    // The settling payment deleted in the payments archive: 1.579,12 owed again.
    {
        P a;
        a.InitDialog();
        a.FireTimer(1);
        EliminaDallArchivio(a, saldo);
    }
    ASSERT_EQ(conta(QStringLiteral("PAGAMENTI")), QStringLiteral("1"));
    tutteDicono(fatt, QStringLiteral("1.579,12"));
}

// A credit note that leaves nothing owed settles the invoice when it is saved, and deleting it
// opens the invoice again; an invoice credited in full is settled by its note alone.
TEST_F(IncassiTest, NotaCheSaldaLaFatturaEsuaEliminazione)
{
    const QString fatt = fattura(2613.01);
    linea(fatt, QStringLiteral("Cancello"), 1, 2579.12);
    linea(fatt, QStringLiteral("Maniglia"), 1, 33.89);
    pagamento(2, fatt, 1000, QStringLiteral("2025/02/01"));
    pagamento(2, fatt, 1579.12, QStringLiteral("2025/02/10"));
    // 2.613,01 - 1.000,00 - 1.579,12 = 33,89.
    tutteDicono(fatt, QStringLiteral("33,89"));
    const QString nota = NotaDellaRiga(fatt, QStringLiteral("Maniglia"));
    tutteDicono(fatt, QStringLiteral("0,00"));
    // The note is the latest of what settled it.
    EXPECT_TRUE(pagataIl(fatt, QStringLiteral("SELECT DATA FROM NOTEACCR WHERE ID = ") + nota));
    {
        DlgArchivioNoteAccredito a;
        a.InitDialog();
        a.FireTimer(1);
        ASSERT_EQ(a.Lista()->GetItemCount(), 1);
        a.Lista()->m_nCurItem = 0;
        a.OnBnClickedElimina();
    }
    ASSERT_EQ(conta(QStringLiteral("NOTEACCR")), QStringLiteral("0"));
    tutteDicono(fatt, QStringLiteral("33,89"));

    // 176,00 credited in full, nothing paid: settled, in the archive and in its own editor.
    const QString porta = fattura(176, QStringLiteral("8"));
    linea(porta, QStringLiteral("Porta"), 1, 176);
    NotaDellaRiga(porta, QStringLiteral("Porta"));
    EXPECT_TRUE(pagata(porta));
    EXPECT_FALSE(viste(porta).rossaInArchivio);
    DlgFatturaVen f;
    f.m_strID = f.m_strIDCarica = porta;
    f.InitDialog();
    f.show();
    f.FireTimer(6);
    EXPECT_EQ(f.m_dtDataPagamento.GetStatus(), COleDateTime::valid);
    f.EndDialog(IDCANCEL);
}

// "<< Salda" stays beside the amount after it is pressed, and pressed again gives the same amount.
TEST_F(IncassiTest, SaldaRestaAlSuoPosto)
{
    const QString fatt = fattura(300);
    pagamento(2, fatt, 100);
    Pg d;
    NuovoPagamento(d, fatt, QStringLiteral("300,00"));
    QWidget* importo = d.GetDlgItem(Pg::IDC_IMPORTO);
    QWidget* salda = d.GetDlgItem(Pg::IDC_SALDA);
    const int larghezza = importo->width();
    for (const char* digitato : {"50", "70,5"}) {
        DigitaNelBox(d, Pg::IDC_IMPORTO, QString::fromLatin1(digitato));
        Premi(d, Pg::IDC_SALDA);
        EXPECT_EQ(d.GetDlgItemText(Pg::IDC_IMPORTO), QStringLiteral("200,00")) << digitato;
        EXPECT_TRUE(salda->isVisible()) << digitato;
        EXPECT_EQ(importo->width(), larghezza) << digitato;
        EXPECT_FALSE(importo->geometry().intersects(salda->geometry())) << digitato;
    }
}

// The withholding is not owed by the client: an invoice paid at its net owes nothing, in the
// client archive's "FATTURE NP" and footer, also after a payment recorded from its "Pagamenti".
TEST_F(IncassiTest, RitenutaNonDovutaDalCliente)
{
    // 953,59 with 891,50 of labour at 4 %: R.A. 35,66, net 917,93, paid 917,93.
    const QString a = fattura(953.59, QStringLiteral("1"));
    linea(a, QStringLiteral("Posa"), 1, 891.5, 2);
    exec(QStringLiteral("UPDATE FATTUREV SET RITACC = 4 WHERE ID = ") + a);
    pagamento(2, a, 917.93);
    // 408,43 with 327,50 of labour at 4 %: R.A. 13,10; 200,00 paid; 408,43 - 13,10 - 200,00 = 195,33.
    const QString b = fattura(408.43, QStringLiteral("2"));
    linea(b, QStringLiteral("Posa"), 1, 327.5, 2);
    exec(QStringLiteral("UPDATE FATTUREV SET RITACC = 4 WHERE ID = ") + b);
    pagamento(2, b, 200);
    using C = DlgArchivioClienti;
    C ar;
    ar.m_strTitolo = QStringLiteral("Archivio Clienti");
    ar.InitDialog();
    ar.FireTimer(1);
    QS_ListCtrl* l = ar.Lista();
    int r = -1;
    for (int i = 0; i < l->GetItemCount(); ++i)
        if (l->GetItemText(i, C::ColId) == m_idCliente) r = i;
    ASSERT_GE(r, 0);
    EXPECT_EQ(l->GetItemText(r, C::ColFattureNP), QStringLiteral("195,33"));
    EXPECT_EQ(ar.GetDlgItemText(C::IDC_TOT_FATTURENP), QStringLiteral("195,33"));
    // 195,33 paid on the second invoice from the client's payments.
    desk->onModal<P>([&](P& p) {
        p.FireTimer(1);
        desk->onModal<Pg>([&](Pg& e) {
            Scegli(e, Pg::IDC_FATTURA, 0, b);
            // 408,43 - 13,10 = 395,33 due, 200,00 of it paid.
            EXPECT_EQ(e.GetDlgItemText(Pg::IDC_TOTALEFATTURA), QStringLiteral("395,33"));
            EXPECT_EQ(e.GetDlgItemText(Pg::IDC_DAINCASSARE), QStringLiteral("195,33"));
            DigitaNelBox(e, Pg::IDC_DESCRIZIONE, QStringLiteral("Saldo fattura"));
            Premi(e, Pg::IDC_SALDA);
            EXPECT_EQ(e.GetDlgItemText(Pg::IDC_IMPORTO), QStringLiteral("195,33"));
            Premi(e, IDOK);
            return IDOK;
        }, true);
        p.OnBnClickedNuovo();
        return IDCANCEL;
    }, true);
    l->m_nCurItem = r;
    Premi(ar, C::IDC_PAGAMENTI);
    EXPECT_EQ(FormatMoney(cell(QStringLiteral("SELECT Sum(IMPORTO) FROM PAGAMENTI WHERE IDCOL = ") + b).toDouble()),
              QStringLiteral("395,33"));
    l->DeselectAll();
    l->m_nCurItem = -1;
    EXPECT_EQ(l->GetItemText(r, C::ColFattureNP), QStringLiteral("0,00"));
    EXPECT_EQ(ar.GetDlgItemText(C::IDC_TOT_FATTURENP), QStringLiteral("0,00"));
    COLORREF bk = 0, tx = 0;
    l->GetCellDrawColors(r, C::ColFattureNP, bk, tx);
    EXPECT_EQ(tx, GetColorByIndex(15));
    // Settled at its net by the payment saved.
    EXPECT_TRUE(pagata(b));
}

// A credit note on the labour of a withholding invoice gives back its total less the withholding
// on that labour, at the invoice's rate, in every window that shows what the invoice owes.
TEST_F(IncassiTest, NotaSuManodoperaConRitenuta)
{
    // 891,50 + 42,00 of labour, the hour at 22 %: 942,74; R.A. 4 % of 933,50 = 37,34; net 905,40.
    const QString fatt = fattura(942.74);
    linea(fatt, QStringLiteral("Posa"), 1, 891.5, 2);
    linea(fatt, QStringLiteral("Ora lavoro"), 1, 42, 2, 22);
    exec(QStringLiteral("UPDATE FATTUREV SET RITACC = 4 WHERE ID = ") + fatt);
    pagamento(2, fatt, 800);
    // The hour credited: 42,00 + 9,24 = 51,24, which gives back 51,24 - 1,68 = 49,56.
    NotaDellaRiga(fatt, QStringLiteral("Ora lavoro"));
    EXPECT_EQ(cell(QStringLiteral("SELECT TOTALE FROM NOTEACCR WHERE IDFATT = ") + fatt).toDouble(), 51.24);
    // 905,40 - 49,56 - 800,00 = 55,84.
    tutteDicono(fatt, QStringLiteral("55,84"));
    Pg d;
    NuovoPagamento(d, fatt, QStringLiteral("942,74"));
    EXPECT_EQ(d.GetDlgItemText(Pg::IDC_DAINCASSARE), QStringLiteral("55,84"));
    EXPECT_EQ(d.GetDlgItemText(Pg::IDC_IMPORTO), QStringLiteral("55,84"));
}

// "Da incassare" is what the invoice owes before this payment: at opening, after "<< Salda" and
// whatever amount is then typed; and so for a stored payment opened again.
TEST_F(IncassiTest, DaIncassareSemprePrimaDelPagamento)
{
    // 300,00 with 41,68 paid: 258,32 owed.
    const QString fatt = fattura(300);
    pagamento(2, fatt, 41.68);
    Pg d;
    NuovoPagamento(d, fatt, QStringLiteral("300,00"));
    EXPECT_EQ(d.GetDlgItemText(Pg::IDC_DAINCASSARE), QStringLiteral("258,32"));
    EXPECT_EQ(d.GetDlgItemText(Pg::IDC_IMPORTO), QStringLiteral("258,32"));
    Premi(d, Pg::IDC_SALDA);
    EXPECT_EQ(d.GetDlgItemText(Pg::IDC_DAINCASSARE), QStringLiteral("258,32"));
    for (const char* digitato : {"100", "280"}) {
        DigitaNelBox(d, Pg::IDC_IMPORTO, QString::fromLatin1(digitato));
        QTest::keyClick(d.GetDlgItem(Pg::IDC_IMPORTO), Qt::Key_Tab);
        EXPECT_EQ(d.GetDlgItemText(Pg::IDC_DAINCASSARE), QStringLiteral("258,32")) << digitato;
    }
    // Stored at 100,00 and opened again: still 258,32 before it.
    const QString id = pagamento(2, fatt, 100);
    Pg e;
    e.m_strID = id;
    e.InitDialog();
    EXPECT_EQ(e.GetDlgItemText(Pg::IDC_DAINCASSARE), QStringLiteral("258,32"));
}
