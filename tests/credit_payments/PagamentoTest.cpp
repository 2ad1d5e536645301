// The payment editor driven headless: the checks of a save in their order, the question on
// collecting more than is due, an invoice already paid, the figures of an advance, "<< Salda",
// and the kind and link that an insert and an update store.
#include "CreditiFixture.h"

#include "app/NumberText.h"
#include "credit_payments/DlgPagamento.h"
#include "forms/DlgMesageConf.h"
#include "support/TastieraItaliana.h"

#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <sqlite3.h>

using Id = DlgPagamento::Id;

namespace {

// A new payment of the invoice, as the sales-invoice editor sets it up.
void ImpostaPerFattura(DlgPagamento& d, const QString& fatt, const QString& totale)
{
    d.m_strTitolo = QStringLiteral("Fattura Vendita -> Acconti -> Nuovo ");
    d.m_strTipoPagamento = QStringLiteral("2");
    d.m_strFattura = fatt;
    d.m_strIDCol = QStringLiteral("12");
    d.m_strTotaleFattura = totale;
    d.m_strDescrizione = QStringLiteral("Pagamento della fattura");
    d.m_strRiferimento = QStringLiteral("Contanti");
}

// ... and opens it.
void ApriPerFattura(DlgPagamento& d, const QString& fatt, const QString& totale)
{
    ImpostaPerFattura(d, fatt, totale);
    d.InitDialog();
}

} // namespace

TEST_F(CreditiTest, ControlliInOrdineConTestoEFuoco)
{
    struct Caso
    {
        const char* tipo;
        const char* idCol;
        const char* descrizione;
        const char* importo;
        const char* messaggio; // nullptr: saved
        int fuoco;
    };
    const Caso casi[] = {
        {"0", "12", "Acconto", "10", "Selezionare dalla lista un Tipo Pagamento", Id::IDC_TIPOPAGAMENTO},
        {"1", "0", "Acconto", "10", "Selezionare dalla lista una Cantiere o una Fattura ", Id::IDC_CANTIERE},
        {"1", "1000001", "Acconto", "10", "Selezionare dalla lista una Cantiere o una Fattura ", Id::IDC_CANTIERE},
        {"1", "12", "Acco", "10", "Inserire una frase descrittiva con minimo 5 caratteri", Id::IDC_DESCRIZIONE},
        // A text in a number box is refused before the editor's own checks, naming the box.
        {"1", "12", "Acconto", "dieci",
         "ATTENZIONE! \n\"dieci\" in \"Importo\" non è un numero: scriverlo come 1.234,56.", Id::IDC_IMPORTO},
        {"1", "1000000", "Accon", "10", nullptr, 0},
    };
    exec(QStringLiteral("INSERT INTO SAL (IDCANTIERE, QUANTITA, PREZZO, SCONTO, SAL) VALUES (12, 1, 1000, 0, 100)"));
    // The site the saved payment is for is there: a payment for a site that is not is refused.
    exec(QStringLiteral("INSERT INTO CANTIERI (ID, NOME) VALUES (1000000, 'Villa Rosa')"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        desk->boxes.clear();
        DlgPagamento d;
        d.InitDialog();
        d.show();
        d.m_strTipoPagamento = QString::fromLatin1(c.tipo);
        d.m_strIDCol = QString::fromLatin1(c.idCol);
        d.m_strFattoOggi = QStringLiteral("1.000,00");
        d.UpdateData(FALSE);
        Scrivi(d, Id::IDC_DESCRIZIONE, QString::fromLatin1(c.descrizione));
        Scrivi(d, Id::IDC_IMPORTO, QString::fromLatin1(c.importo));
        d.OnBnClickedOk();
        if (c.messaggio) {
            EXPECT_EQ(desk->boxTexts(), QStringList{QString::fromUtf8(c.messaggio)});
            EXPECT_FALSE(d.IsEnded());
            EXPECT_EQ(d.GetFocus(), d.GetDlgItem(c.fuoco));
        } else {
            EXPECT_EQ(desk->boxTexts(), QStringList());
            EXPECT_EQ(d.GetResult(), IDOK);
        }
    }
    EXPECT_EQ(text(QStringLiteral("SELECT IDCOL FROM PAGAMENTI")), QStringLiteral("1000000"));
}

TEST_F(CreditiTest, IncassoOltreIlTotaleChiede)
{
    const QString fatt = fattura(150);
    pagamento(2, fatt, 50);
    {
        // 100 + 50 paid is the total: no question.
        DlgPagamento d;
        ApriPerFattura(d, fatt, QStringLiteral("150,00"));
        EXPECT_EQ(d.GetDlgItemText(Id::IDC_PAGATO), QStringLiteral("50,00"));
        EXPECT_EQ(d.GetDlgItemText(Id::IDC_IMPORTO), QStringLiteral("100,00"));
        d.OnBnClickedOk();
        EXPECT_EQ(desk->boxTexts(), QStringList());
        ASSERT_EQ(d.GetResult(), IDOK);
        EXPECT_EQ(text(QStringLiteral("SELECT TIPO FROM PAGAMENTI WHERE ID = ") + d.m_strID), QStringLiteral("2"));
        EXPECT_EQ(text(QStringLiteral("SELECT IDCOL FROM PAGAMENTI WHERE ID = ") + d.m_strID), fatt);
        // An archive reads the stored row back through the shared field access.
        EXPECT_EQ(d.Campo(QStringLiteral("IDCOL")), fatt);
        EXPECT_EQ(d.Campo(QStringLiteral("TIPO")), QStringLiteral("2"));
        EXPECT_EQ(d.Campo(QStringLiteral("NOMEAC")), QStringLiteral("Pagamento della fattura"));
        EXPECT_EQ(d.Campo(QStringLiteral("IMPORTO")), QStringLiteral("100,00"));
        EXPECT_EQ(d.Campo(QStringLiteral("DATA")), testenv::oggi().toString(QStringLiteral("dd/MM/yy")));
        exec(QStringLiteral("DELETE FROM PAGAMENTI WHERE ID = ") + d.m_strID);
    }
    // A cent more asks, naming the total and what would be collected; No keeps the window.
    DlgPagamento d;
    ApriPerFattura(d, fatt, QStringLiteral("150,00"));
    d.show();
    Scrivi(d, Id::IDC_IMPORTO, QStringLiteral("100,01"));
    desk->answerBox(QStringLiteral("Sei sicuro di voler registrare"), IDNO);
    d.OnBnClickedOk();
    EXPECT_EQ(desk->boxTexts(),
              QStringList{QStringLiteral("Totale fattura(150,00) <  Incassi(150,01) \n\n Sei sicuro di voler registrare "
                                         "il pagamento?")});
    EXPECT_FALSE(d.IsEnded());
    EXPECT_EQ(d.GetFocus(), d.GetDlgItem(Id::IDC_IMPORTO));
    EXPECT_EQ(conta(QStringLiteral("PAGAMENTI")), QStringLiteral("1"));
}

TEST_F(CreditiTest, InvioSullaDomandaDiIncassoOltreIlTotaleRispondeNo)
{
    // An invoice of 100 with nothing paid: 150 typed, F10, and Enter at the question stores
    // nothing; the question's own default is No.
    const QString fatt = fattura(100);
    DlgPagamento d;
    d.m_strTitolo = QStringLiteral("Fattura Vendita -> Acconti -> Nuovo ");
    d.m_strTipoPagamento = QStringLiteral("2");
    d.m_strFattura = fatt;
    d.m_strIDCol = QStringLiteral("12");
    d.m_strTotaleFattura = QStringLiteral("100,00");
    d.m_strDescrizione = QStringLiteral("Pagamento della fattura");
    desk->answerBox(QStringLiteral("Sei sicuro di voler registrare"), ScriptedDesktop::Enter);
    desk->onModal<DlgPagamento>(
        [](DlgPagamento& w) {
            auto* importo = w.GetDlgItemAs<QLineEdit>(Id::IDC_IMPORTO);
            w.GotoDlgCtrl(importo);
            QTest::keyClicks(importo, QStringLiteral("150"));
            QTest::keyClick(importo, Qt::Key_F10);
            return IDCANCEL;
        },
        true);
    d.DoModal();
    ASSERT_EQ(desk->boxes.size(), 1u);
    EXPECT_EQ(desk->boxes[0].text, QStringLiteral("Totale fattura(100,00) <  Incassi(150,00) \n\n Sei sicuro di voler "
                                                  "registrare il pagamento?"));
    EXPECT_EQ(desk->boxes[0].type, UINT(MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2));
    EXPECT_EQ(desk->boxes[0].answer, IDNO);
    EXPECT_EQ(conta(QStringLiteral("PAGAMENTI")), QStringLiteral("0"));
    EXPECT_EQ(d.GetResult(), IDCANCEL) << "the window stayed open until the script closed it";
}

TEST_F(CreditiTest, FatturaGiaPagataNonRegistraNulla)
{
    const QString fatt = fattura(150);
    pagamento(2, fatt, 150);
    DlgPagamento d;
    ApriPerFattura(d, fatt, QStringLiteral("150,00"));
    EXPECT_EQ(d.GetDlgItemText(Id::IDC_IMPORTO), QStringLiteral("0,00"));
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Attenzione! \nImpossibile avere nuovi pagamenti. \nLa "
                                                           "fattura e stata pagata integralmente. ")});
    // Nothing to collect: OK says why and the window stays, storing nothing.
    messaggi.clear();
    desk->boxes.clear();
    d.OnBnClickedOk();
    EXPECT_FALSE(d.IsEnded());
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("L'importo deve essere maggiore di zero")});
    EXPECT_EQ(conta(QStringLiteral("PAGAMENTI")), QStringLiteral("1"));
}

TEST_F(CreditiTest, ImportoNonPositivoRifiutato)
{
    const QString fatt = fattura(150);
    // Below zero the amount box's own refusal; nothing at the cent the window's.
    const QString negativo = QStringLiteral("ATTENZIONE! \n%1 in \"Importo\" è negativo: l'importo va da 0 a 999.999.999,99.");
    const QString nulla = QStringLiteral("L'importo deve essere maggiore di zero");
    const std::pair<const char*, QString> casi[] = {
        {"-100", negativo.arg(QStringLiteral("-100"))}, {"0", nulla}, {"-0,01", negativo.arg(QStringLiteral("-0,01"))}, {"0,004", nulla}};
    for (const auto& [importo, rifiuto] : casi) {
        SCOPED_TRACE(importo);
        desk->boxes.clear();
        int nRisultato = -1;
        desk->onModal<DlgPagamento>(
            [&](DlgPagamento& d) {
                // Typed over the proposed amount, then F10: the refusal, the window open.
                auto* box = qobject_cast<QLineEdit*>(d.GetDlgItem(Id::IDC_IMPORTO));
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, QString::fromLatin1(importo));
                QTest::keyClick(box, Qt::Key_F10);
                EXPECT_FALSE(d.IsEnded());
                EXPECT_EQ(desk->boxTexts(), QStringList{rifiuto});
                EXPECT_EQ(d.GetFocus(), d.GetDlgItem(Id::IDC_IMPORTO));
                // A cent is a payment.
                box->selectAll();
                QTest::keyClicks(box, QStringLiteral("0,01"));
                QTest::keyClick(box, Qt::Key_F10);
                EXPECT_TRUE(d.IsEnded());
                return IDCANCEL;
            },
            true);
        DlgPagamento d;
        ImpostaPerFattura(d, fatt, QStringLiteral("150,00"));
        nRisultato = int(d.DoModal());
        EXPECT_EQ(nRisultato, IDOK);
        EXPECT_EQ(cell(QStringLiteral("SELECT IMPORTO FROM PAGAMENTI WHERE ID = ") + d.m_strID).toDouble(), 0.01);
    }
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM PAGAMENTI WHERE IMPORTO <= 0")), QStringLiteral("0"));
}

TEST_F(CreditiTest, ImportoOltreIlMassimoRifiutatoEMostratoAlCentesimo)
{
    const QString fatt = fattura(150);
    desk->onModal<DlgPagamento>(
        [&](DlgPagamento& d) {
            // Clicked into the proposed 150,00 and typed over: a figure the money boxes cannot hold.
            auto* box = qobject_cast<QLineEdit*>(d.GetDlgItem(Id::IDC_IMPORTO));
            EXPECT_EQ(box->text(), QStringLiteral("150,00"));
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
            QTest::keyClicks(box, QStringLiteral("1.000.000.000"));
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_FALSE(d.IsEnded());
            EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral(
                                            "ATTENZIONE! \nL'importo in \"Importo\" supera il massimo di 999.999.999,99.")});
            EXPECT_EQ(d.GetFocus(), d.GetDlgItem(Id::IDC_IMPORTO));
            // Typed again at the cent's third decimal: shown and stored at the cent.
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, QStringLiteral("50,084"));
            QTest::keyClick(box, Qt::Key_Tab);
            EXPECT_EQ(box->text(), QStringLiteral("50,08"));
            return IDCANCEL;
        },
        true);
    DlgPagamento d;
    ImpostaPerFattura(d, fatt, QStringLiteral("150,00"));
    d.DoModal();
    EXPECT_EQ(conta(QStringLiteral("PAGAMENTI")), QStringLiteral("0"));
}

TEST_F(CreditiTest, AccontoNuovoMostraLeCifreEModificaSiEsclude)
{
    // Works done 1.000, invoiced 400 taxable, one advance of 300.
    exec(QStringLiteral("INSERT INTO SAL (IDCANTIERE, QUANTITA, PREZZO, SCONTO, SAL) VALUES (12, 1, 1000, 0, 100)"));
    fattura(400);
    exec(QStringLiteral("UPDATE FATTUREV SET IMPONIBILE = 400"));
    const QString acc = pagamento(1, QStringLiteral("12"), 300);
    {
        DlgPagamento d;
        d.m_strTitolo = QStringLiteral("Nuovo ");
        d.m_strIDCol = QStringLiteral("12");
        d.m_strDescrizione = QStringLiteral("Pagamento per:");
        d.m_strTipo = QStringLiteral("1");
        d.InitDialog();
        EXPECT_EQ(desk->boxTexts(), QStringList());
        EXPECT_EQ(d.m_strTipoPagamento, QStringLiteral("1"));
        EXPECT_EQ(d.m_strIDCliente, m_idCliente);
        EXPECT_EQ(StrToDouble(d.m_strPagato), 300.0);
        EXPECT_EQ(StrToDouble(d.m_strDaIncassare), 700.0);
        EXPECT_EQ(StrToDouble(d.m_strTotaleFattura), 400.0);
        EXPECT_EQ(StrToDouble(d.m_strFattoOggi), 1000.0);
        EXPECT_EQ(d.GetDlgItemText(Id::IDC_TITOLO), QStringLiteral("Nuovo "));
        EXPECT_EQ(d.GetDlgItemText(Id::IDC_CLIENTE), QStringLiteral("Rossi Mario"));
        EXPECT_EQ(d.GetDlgItemText(Id::IDC_CANTIERE), QStringLiteral("Villa Bianchi"));
    }
    // The stored advance changed: the others only count (none here), so 1.000 asks nothing.
    DlgPagamento d;
    d.m_strID = d.m_strIDCarica = acc;
    d.InitDialog();
    EXPECT_EQ(StrToDouble(d.m_strPagato), 0.0);
    Scrivi(d, Id::IDC_IMPORTO, QStringLiteral("1000"));
    d.OnBnClickedOk();
    EXPECT_EQ(desk->boxTexts(), QStringList());
    ASSERT_EQ(d.GetResult(), IDOK);
    EXPECT_EQ(cell(QStringLiteral("SELECT IMPORTO FROM PAGAMENTI WHERE ID = ") + acc).toDouble(), 1000.0);
}

TEST_F(CreditiTest, SaldaSommaOCopia)
{
    struct Caso
    {
        const char* importo;
        const char* daIncassare;
        const char* atteso;
    };
    // Without an invoice or a site the figure shown is what is left: the amount becomes it,
    // whatever was typed (an invoice's and a site's own figures: IncassiTest).
    for (const Caso& c : {Caso{"100", "50,00", "50,00"}, Caso{"0,00", "0,00", "0,00"}, Caso{"0", "75,50", "75,50"}}) {
        DlgPagamento d;
        d.InitDialog();
        d.m_strDaIncassare = QString::fromLatin1(c.daIncassare);
        d.UpdateData(FALSE);
        Scrivi(d, Id::IDC_IMPORTO, QString::fromLatin1(c.importo));
        d.OnBnClickedSalda();
        EXPECT_EQ(d.GetDlgItemText(Id::IDC_IMPORTO), QString::fromLatin1(c.atteso));
        // The button stays for a second press.
        EXPECT_TRUE(d.GetDlgItem(Id::IDC_SALDA)->isVisibleTo(&d));
    }
}

TEST_F(CreditiTest, TipoECollegamentoDallaScelta)
{
    const QString fatt = fattura(500);
    const QString acc = pagamento(1, QStringLiteral("12"), 100);
    const QString forn = pagamento(3, QStringLiteral("77"), 40);
    auto tipoCol = [](const QString& id) {
        return text(QStringLiteral("SELECT TIPO FROM PAGAMENTI WHERE ID = ") + id) + QLatin1Char('/') +
               text(QStringLiteral("SELECT IDCOL FROM PAGAMENTI WHERE ID = ") + id);
    };
    {
        // An advance switched to kind 2 without an invoice stays an advance on its site.
        DlgPagamento d;
        d.m_strID = d.m_strIDCarica = acc;
        d.InitDialog();
        Scegli(d, Id::IDC_TIPOPAGAMENTO, 0, QStringLiteral("2"));
        d.OnBnClickedOk();
        ASSERT_EQ(d.GetResult(), IDOK);
        EXPECT_EQ(tipoCol(acc), QStringLiteral("1/12"));
    }
    {
        // Choosing an invoice makes it a payment of the invoice.
        DlgPagamento d;
        d.m_strID = d.m_strIDCarica = acc;
        d.InitDialog();
        Scegli(d, Id::IDC_FATTURA, 0, fatt);
        EXPECT_EQ(d.m_strTipoPagamento, QStringLiteral("2"));
        d.OnBnClickedOk();
        ASSERT_EQ(d.GetResult(), IDOK);
        EXPECT_EQ(tipoCol(acc), QStringLiteral("2/") + fatt);
    }
    {
        // A supplier payment keeps its kind and link whatever is chosen.
        DlgPagamento d;
        d.m_strID = d.m_strIDCarica = forn;
        d.InitDialog();
        d.m_strIDCol = QStringLiteral("12");
        d.m_strFattura = fatt;
        d.UpdateData(FALSE);
        Scrivi(d, Id::IDC_IMPORTO, QStringLiteral("45"));
        d.OnBnClickedOk();
        ASSERT_EQ(d.GetResult(), IDOK);
        EXPECT_EQ(tipoCol(forn), QStringLiteral("3/77"));
    }
    {
        // Kind 3 chosen for a new payment of a site stores an advance.
        DlgPagamento d;
        d.InitDialog();
        d.m_strIDCol = QStringLiteral("12");
        d.UpdateData(FALSE);
        Scegli(d, Id::IDC_TIPOPAGAMENTO, 0, QStringLiteral("3"));
        Scrivi(d, Id::IDC_DESCRIZIONE, QStringLiteral("Acconto"));
        Scrivi(d, Id::IDC_IMPORTO, QStringLiteral("1"));
        desk->setDefaultBoxAnswer(IDYES);
        d.OnBnClickedOk();
        ASSERT_EQ(d.GetResult(), IDOK);
        EXPECT_EQ(tipoCol(d.m_strID), QStringLiteral("1/12"));
    }
}

TEST_F(CreditiTest, IstruzioneFallitaTieneApertaLaFinestra)
{
    const QString acc = pagamento(1, QStringLiteral("12"), 100);
    DlgPagamento d;
    d.m_strID = d.m_strIDCarica = acc;
    d.InitDialog();
    ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(),
                           "CREATE TRIGGER NO_UPD BEFORE UPDATE ON PAGAMENTI BEGIN SELECT RAISE(ABORT, 'bloccato'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Scrivi(d, Id::IDC_IMPORTO, QStringLiteral("120"));
    d.OnBnClickedOk();
    EXPECT_FALSE(d.IsEnded());
    EXPECT_TRUE(desk->boxTexts().last().contains(QStringLiteral("bloccato")));
    EXPECT_EQ(cell(QStringLiteral("SELECT IMPORTO FROM PAGAMENTI WHERE ID = ") + acc).toDouble(), 100.0);
}

TEST_F(CreditiTest, InvioPassaAllaCasellaEscChiedeSoloSuUnaModifica)
{
    auto premi = [](CDialog& d, int idFocus, int vk) {
        MSG m;
        m.hwnd = d.GetDlgItem(idFocus);
        m.message = WM_KEYDOWN;
        m.wParam = WPARAM(vk);
        return static_cast<CDialog&>(d).PreTranslateMessage(&m);
    };
    QStringList domande;
    desk->onModal<DlgMesageConf>([&](DlgMesageConf& c) {
        domande << c.m_strMessaggio;
        return 7; // "Chiudi e NON SALVARE"
    });
    const QString acc = pagamento(1, QStringLiteral("12"), 100);
    {
        // Untouched, Esc and Enter on Cancel close at once.
        DlgPagamento d;
        d.m_strID = d.m_strIDCarica = acc;
        d.InitDialog();
        EXPECT_TRUE(premi(d, Id::IDC_IMPORTO, VK_ESCAPE));
        EXPECT_TRUE(d.IsEnded());
        EXPECT_EQ(d.GetResult(), IDCANCEL);
        DlgPagamento e;
        e.m_strID = e.m_strIDCarica = acc;
        e.InitDialog();
        EXPECT_TRUE(premi(e, IDCANCEL, VK_RETURN));
        EXPECT_TRUE(e.IsEnded());
        EXPECT_EQ(e.GetResult(), IDCANCEL);
        EXPECT_EQ(domande, QStringList());
    }
    {
        // Typed, then Enter on Cancel: asked; "Chiudi e NON SALVARE" stores nothing.
        DlgPagamento d;
        d.m_strID = d.m_strIDCarica = acc;
        d.InitDialog();
        auto* importo = qobject_cast<QLineEdit*>(d.GetDlgItem(Id::IDC_IMPORTO));
        importo->selectAll();
        QTest::keyClicks(importo, QStringLiteral("5"));
        EXPECT_TRUE(premi(d, IDCANCEL, VK_RETURN));
        EXPECT_EQ(domande, QStringList{QStringLiteral("Attenzione modifiche aportate!")});
        EXPECT_EQ(d.GetResult(), IDCANCEL);
        EXPECT_EQ(cell(QStringLiteral("SELECT IMPORTO FROM PAGAMENTI WHERE ID = ") + acc).toDouble(), 100.0);
    }
    // Enter in a field, or on OK, moves on and stores nothing; F10 saves.
    DlgPagamento d;
    d.m_strID = d.m_strIDCarica = acc;
    d.InitDialog();
    Scrivi(d, Id::IDC_IMPORTO, QStringLiteral("5"));
    EXPECT_TRUE(premi(d, Id::IDC_DESCRIZIONE, VK_RETURN));
    EXPECT_TRUE(premi(d, IDOK, VK_RETURN));
    EXPECT_FALSE(d.IsEnded());
    EXPECT_EQ(cell(QStringLiteral("SELECT IMPORTO FROM PAGAMENTI WHERE ID = ") + acc).toDouble(), 100.0);
    MSG f10;
    f10.hwnd = d.GetDlgItem(Id::IDC_DESCRIZIONE);
    f10.message = WM_SYSKEYDOWN;
    f10.wParam = WPARAM(VK_F10);
    static_cast<CDialog&>(d).PreTranslateMessage(&f10);
    EXPECT_EQ(d.GetResult(), IDOK);
    EXPECT_EQ(cell(QStringLiteral("SELECT IMPORTO FROM PAGAMENTI WHERE ID = ") + acc).toDouble(), 5.0);
}

TEST_F(CreditiTest, FigureDellaFatturaConLaVirgola)
{
    // Nothing paid yet: the figures the window shows are written as every other amount.
    const QString fatt = fattura(1500);
    DlgPagamento d;
    ApriPerFattura(d, fatt, QStringLiteral("1.500,00"));
    EXPECT_EQ(d.GetDlgItemText(Id::IDC_PAGATO), QStringLiteral("0,00"));
    EXPECT_EQ(d.GetDlgItemText(Id::IDC_TOTALEFATTURA), QStringLiteral("1.500,00"));
    EXPECT_EQ(d.GetDlgItemText(Id::IDC_IMPORTO), QStringLiteral("1.500,00"));
    // "1.600" typed is a thousand six hundred: more than the invoice, so the question.
    Scrivi(d, Id::IDC_IMPORTO, QStringLiteral("1.600"));
    desk->answerBox(QStringLiteral("Sei sicuro di voler registrare"), IDYES);
    d.OnBnClickedOk();
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Totale fattura(1.500,00) <  Incassi(1.600,00) \n\n Sei sicuro "
                                                           "di voler registrare il pagamento?")});
    ASSERT_EQ(d.GetResult(), IDOK);
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT IMPORTO FROM PAGAMENTI WHERE ID = ") + d.m_strID).toDouble(), 1600);
}

// The payment date as the office types it, entered by a press on its day or by Tab, saved by
// OK while the date box still has the focus, or after Enter.
TEST_F(CreditiTest, DataDigitataSalvataComeScritta)
{
    const QString fatt = fattura(150);
    const struct
    {
        const char* digitato;
        bool bClic;
        bool bInvio;
    } casi[] = {{"05/03/25", true, false}, {"050325", false, true}, {"5/3/2025", true, true}, {"05032025", false, false}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato);
        desk->boxes.clear();
        desk->onModal<DlgPagamento>(
            [&](DlgPagamento& d) {
                d.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
                auto* importo = qobject_cast<QLineEdit*>(d.GetDlgItem(Id::IDC_IMPORTO));
                importo->setFocus();
                importo->selectAll();
                QTest::keyClicks(importo, QStringLiteral("10"));
                QWidget* data = d.GetDlgItem(Id::IDC_DATA);
                if (c.bClic) {
                    QLineEdit* le = data->findChild<QLineEdit*>();
                    QTest::mouseClick(le, Qt::LeftButton, {}, QPoint(le->textMargins().left() + 6, le->height() / 2));
                } else {
                    data->setFocus(Qt::TabFocusReason);
                }
                EXPECT_TRUE(data->hasFocus());
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.digitato));
                if (c.bInvio) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QTest::mouseClick(d.GetDlgItem(IDOK), Qt::LeftButton);
                return IDCANCEL;
            },
            true);
        DlgPagamento d;
        d.m_strTipoPagamento = QStringLiteral("2");
        d.m_strFattura = fatt;
        d.m_strIDCol = QStringLiteral("12");
        d.m_strTotaleFattura = QStringLiteral("150,00");
        d.m_strDescrizione = QStringLiteral("Pagamento della fattura");
        ASSERT_EQ(int(d.DoModal()), IDOK) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_EQ(cell(QStringLiteral("SELECT YEAR(DATA) * 10000 + MONTH(DATA) * 100 + DAY(DATA) FROM PAGAMENTI WHERE ID = ") +
                       d.m_strID)
                      .toDouble(),
                  20250305.0);
    }
}

// The payment's date typed as an Italian keyboard sends it ("/" is Shift+7), the box entered by
// a press at the centre of the date it shows, OK pressed with the mouse: the day typed is stored.
TEST_F(CreditiTest, DataDigitataConShiftSalvata)
{
    exec(QStringLiteral("INSERT INTO SAL (IDCANTIERE, QUANTITA, PREZZO, SCONTO, SAL) VALUES (12, 1, 1000, 0, 100)"));
    exec(QStringLiteral("INSERT INTO CANTIERI (ID, NOME) VALUES (1000000, 'Villa Rosa')"));
    const struct
    {
        const char* digitato;
        const char* salvata; // day/month/year
    } casi[] = {{"10/12/2026", "10/12/2026"}, {"05/03/25", "5/3/2025"}, {"5/3/25", "5/3/2025"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato);
        desk->boxes.clear();
        exec(QStringLiteral("DELETE FROM PAGAMENTI"));
        DlgPagamento d;
        d.InitDialog();
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.m_strTipoPagamento = QStringLiteral("1");
        d.m_strIDCol = QStringLiteral("1000000");
        d.m_strFattoOggi = QStringLiteral("1.000,00");
        d.UpdateData(FALSE);
        Scrivi(d, Id::IDC_DESCRIZIONE, QStringLiteral("Acconto lavori"));
        Scrivi(d, Id::IDC_IMPORTO, QStringLiteral("10"));
        PremiAlCentro(d.GetDlgItem(Id::IDC_DATA)->findChild<QLineEdit*>());
        DigitaItaliano(QString::fromLatin1(c.digitato));
        QTest::mouseClick(d.GetDlgItem(IDOK), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(" | "));
        ASSERT_EQ(d.GetResult(), IDOK);
        EXPECT_EQ(text(QStringLiteral("SELECT DAY(DATA) & '/' & MONTH(DATA) & '/' & YEAR(DATA) FROM PAGAMENTI")),
                  QString::fromLatin1(c.salvata));
    }
}
