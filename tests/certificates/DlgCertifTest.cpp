// The certificate editor driven headless: the yearly number, copies, the client choice, the
// kept commissioner, the close question and the saves that fail.
#include "CertificatiFixture.h"

#include "certificates/DlgArchivioCertificati.h"
#include "certificates/DlgCertif.h"
#include "QS_Func/QS_ListCtrl.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

using Id = DlgCertif::Id;

namespace {

// Drives DlgCertif through its own handlers and checks the outcome both in the dialog's boxes and
// in the CERTIF table. What a test puts in the two identity members before InitDialog picks the
// mode: neither set is a new certificate, m_strIDCarica alone is a copy of that row, both set is
// the stored row itself. Several tests call InitDialog and OnBnClickedOk directly; those that need
// the modal run register a handler on the scripted desktop first. Today's date comes from the
// helper here, so inserted rows and queries agree on the current year.
QDate Oggi()
{
    return testenv::oggi();
}

} // namespace

TEST_F(CertificatiTest, NumeroDellAnno)
{
    // Another year's certificate does not count.
    certif(QStringLiteral("40"), QStringLiteral("Vecchio"), Oggi().addYears(-1));
    // Last year's 40 must not lead to 41: with no certificate this year the proposal starts at 1.
    // Each round saves, so the next dialog counts on from the row just stored.
    for (const char* atteso : {"1", "2", "3"}) {
        DlgCertif d;
        d.InitDialog();
        EXPECT_EQ(d.GetDlgItemText(Id::IDC_NUMERO), QString::fromLatin1(atteso));
        d.OnBnClickedOk();
        ASSERT_EQ(d.GetResult(), IDOK);
    }
    // Three rows match and text() gives the first one's value, so the order by ID makes this the
    // number saved first.
    EXPECT_EQ(text(QStringLiteral("SELECT NR FROM CERTIF WHERE YEAR(DATA) = %1 ORDER BY ID").arg(Oggi().year())),
              QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT TOP 1 NR FROM CERTIF ORDER BY ID DESC")), QStringLiteral("3"));
    // No date was typed in any round, so this also proves that a new certificate is dated today.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM CERTIF WHERE DATA = #%1#").arg(Oggi().toString("yyyy/MM/dd"))),
              QStringLiteral("3"));

    // The latest certificate of the year without a number: the box stays empty.
    exec(QStringLiteral("INSERT INTO CERTIF (NR, DATA) VALUES (NULL, #%1#)").arg(Oggi().toString("yyyy/MM/dd")));
    // A missing number is neither read as 0, which would propose 1, nor skipped to reach the
    // stored 3, which would propose 4.
    DlgCertif d;
    d.InitDialog();
    EXPECT_EQ(d.GetDlgItemText(Id::IDC_NUMERO), QString());
}

TEST_F(CertificatiTest, CopiaTieneICampiNonNumeroEData)
{
    const QString id = certif(QStringLiteral("7"), QStringLiteral("Bianchi"), QDate(2020, 5, 4));
    exec(QStringLiteral("UPDATE CERTIF SET INVIA = 'Via Po 2', TIPOI2 = TRUE, ALLEG5 = TRUE, AVVERT = 'a\nb', "
                        "POTENZAMAX = '3 kW' WHERE ID = %1")
             .arg(id));
    DlgCertif d;
    // Only the row to load is named; m_strID stays empty, so OK inserts a new row instead of
    // updating the 2020 one.
    d.m_strIDCarica = id;
    d.InitDialog();
    // The source's 7 is not carried over, and as its year is 2020 it does not count either: this
    // year starts at 1.
    EXPECT_EQ(d.GetDlgItemText(Id::IDC_NUMERO), QStringLiteral("1"));
    EXPECT_EQ(d.GetDlgItemText(Id::IDC_COMMITTENTE), QStringLiteral("Bianchi"));
    EXPECT_EQ(d.GetDlgItemText(Id::IDC_INVIA), QStringLiteral("Via Po 2"));
    // The check boxes of a group have consecutive identities: TIPOI1 + 1 is the box of TIPOI2, and
    // ALLEG1 + 4 below is that of ALLEG5.
    EXPECT_EQ(d.IsDlgButtonChecked(Id::IDC_TIPOI1 + 1), 1u);
    EXPECT_EQ(d.IsDlgButtonChecked(Id::IDC_ALLEG1 + 4), 1u);
    // The stored text comes back as it was stored while nobody changes the box.
    EXPECT_EQ(d.GetDlgItemText(Id::IDC_AVVERT), QStringLiteral("a\nb"));
    // Filling the boxes from the source row must not count as typing, or closing an untouched copy
    // would ask the question.
    EXPECT_FALSE(d.Modificato());
    d.OnBnClickedOk();
    ASSERT_EQ(d.GetResult(), IDOK);
    // After the save m_strID holds the identity of the inserted row, which the queries below rely
    // on.
    EXPECT_NE(d.m_strID, id);
    EXPECT_EQ(count(), QStringLiteral("2"));
    const QString nuovo = QStringLiteral(" FROM CERTIF WHERE ID = %1").arg(d.m_strID);
    EXPECT_EQ(text(QStringLiteral("SELECT NR") + nuovo), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*)") + nuovo + QStringLiteral(" AND DATA = #%1#").arg(Oggi().toString("yyyy/MM/dd"))),
              QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT POTENZAMAX") + nuovo), QStringLiteral("3 kW"));
    EXPECT_EQ(text(QStringLiteral("SELECT AVVERT") + nuovo), QStringLiteral("a\nb"));
    EXPECT_EQ(text(QStringLiteral("SELECT TIPOI2") + nuovo), QStringLiteral("1"));
    // TIPOI1 was not set in the source; together with TIPOI2 it catches flags stored one column
    // off.
    EXPECT_EQ(text(QStringLiteral("SELECT TIPOI1") + nuovo), QStringLiteral("0"));
}

TEST_F(CertificatiTest, SceltaDelClienteECommittenteConservato)
{
    exec(QStringLiteral("INSERT INTO CLIENTI (NOME, ADDRESS, CITTA, PROV) VALUES ('Rossi Mario', 'Via Roma 1', "
                        "'Lecco', 'LC')"));
    {
        DlgCertif d;
        d.InitDialog();
        Scegli(d, Id::IDC_COMMITTENTE, QStringLiteral("Rossi Mario"));
        EXPECT_EQ(d.m_strNomeCom, QStringLiteral("Rossi Mario"));
        EXPECT_EQ(d.m_strNomeProp, QStringLiteral("Rossi Mario"));
        EXPECT_EQ(d.GetDlgItemText(Id::IDC_INVIA), QStringLiteral("Via Roma 1"));
        EXPECT_EQ(d.GetDlgItemText(Id::IDC_INCOM), QStringLiteral("Lecco"));
        EXPECT_EQ(d.GetDlgItemText(Id::IDC_INPROV), QStringLiteral("LC"));
        // The owner's address is put together from the client's columns as address, dash, town and
        // province in brackets; the trailing blank is part of the text.
        EXPECT_EQ(d.GetDlgItemText(Id::IDC_PROPIND), QStringLiteral("Via Roma 1 - Lecco (LC) "));
        EXPECT_TRUE(d.Modificato());
    }
    // A stored commissioner that only begins a client's name stays as written.
    const QString id = certif(QStringLiteral("5"), QStringLiteral("Rossi"), Oggi());
    DlgCertif d;
    // Rossi Mario is still among the clients, so a list that completed "Rossi" to the first match
    // would change the name here.
    d.m_strID = d.m_strIDCarica = id;
    d.InitDialog();
    EXPECT_EQ(d.GetDlgItemText(Id::IDC_COMMITTENTE), QStringLiteral("Rossi"));
    d.OnBnClickedOk();
    ASSERT_EQ(d.GetResult(), IDOK);
    EXPECT_EQ(text(QStringLiteral("SELECT NOMECOM FROM CERTIF WHERE ID = %1").arg(id)), QStringLiteral("Rossi"));
    // An existing certificate keeps its own number; a fresh proposal would have been 6.
    EXPECT_EQ(text(QStringLiteral("SELECT NR FROM CERTIF WHERE ID = %1").arg(id)), QStringLiteral("5"));
}

TEST_F(CertificatiTest, DomandaDiChiusura)
{
    const QString id = certif(QStringLiteral("5"), QStringLiteral("Rossi"), Oggi());
    int domande = 0;
    // The counter is raised at each close question, and the scripted answer lets the window close
    // without saving.
    RispondiChiusura(*desk, domande, 7);
    {
        // The power typed is a change like any other: it is not dropped unasked.
        DlgCertif d;
        d.m_strID = d.m_strIDCarica = id;
        d.InitDialog();
        Scrivi(d, Id::IDC_POTENZAMAX, QStringLiteral("6 kW"));
        qobject_cast<QAbstractButton*>(d.GetDlgItem(IDCANCEL))->click();
        EXPECT_EQ(d.GetResult(), IDCANCEL);
        EXPECT_EQ(domande, 1);
        // Back to zero, so that the second window's single question is counted alone.
        domande = 0;
    }
    DlgCertif d;
    d.m_strID = d.m_strIDCarica = id;
    d.InitDialog();
    Scrivi(d, Id::IDC_INVIA, QStringLiteral("Via Nuova"));
    qobject_cast<QAbstractButton*>(d.GetDlgItem(IDCANCEL))->click();
    EXPECT_EQ(domande, 1);
    EXPECT_EQ(d.GetResult(), IDCANCEL);
    // INVIA was never filled by certif(), so an empty result shows that the typed address was
    // dropped and not written.
    EXPECT_EQ(text(QStringLiteral("SELECT INVIA FROM CERTIF WHERE ID = %1").arg(id)), QString());
}

TEST_F(CertificatiTest, SalvataggioFallitoTieneLaFinestra)
{
    certif(QStringLiteral("1"), QStringLiteral("Rossi"), Oggi());
    DlgArchivioCertificati a;
    a.InitDialog();
    // The archive fills its list on this timer, fired by hand because no event loop runs here.
    a.FireTimer(1);
    ASSERT_EQ(a.Lista()->GetItemCount(), 1);
    // Counts the handler's runs: had the editor never opened, the checks inside it would be
    // skipped without a failure.
    int prove = 0;
    desk->onModal<DlgCertif>([&](DlgCertif& d) {
        ++prove;
        // A number that is not a number: its box, nothing written, the values stay.
        Scrivi(d, Id::IDC_NUMERO, QStringLiteral("abc"));
        Scrivi(d, Id::IDC_INVIA, QStringLiteral("Via Po"));
        d.OnBnClickedOk();
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(desk->boxes.size(), 1u);
        // The insert itself fails (no database): the window stays with what was typed.
        Scrivi(d, Id::IDC_NUMERO, QStringLiteral("9"));
        // With 9 a valid number, only the missing database can stop this save. Nothing may leave
        // the handler before the pointer is put back, or it would stay null for the checks that
        // follow.
        CDaoDatabase* db = theApp.m_pDB;
        theApp.m_pDB = nullptr;
        d.OnBnClickedOk();
        theApp.m_pDB = db;
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(d.GetDlgItemText(Id::IDC_INVIA), QStringLiteral("Via Po"));
        return IDCANCEL;
    });
    a.OnBnClickedNuovo();
    EXPECT_EQ(prove, 1);
    EXPECT_EQ(a.Lista()->GetItemCount(), 1);
    EXPECT_EQ(count(), QStringLiteral("1"));
}

TEST_F(CertificatiTest, InvioSuOkEF10Salvano)
{
    const QString id = certif(QStringLiteral("5"), QStringLiteral("Rossi"), Oggi());
    // F10 saves, as the OK's tip "(F10)" says (before, it did nothing); so does Enter on the
    // focused OK button.
    for (const bool bF10 : {true, false}) {
        // Each round types a different address into the same row, so the second cannot pass on
        // what the first one stored.
        const QString via = bF10 ? QStringLiteral("Via Po 3") : QStringLiteral("Via Roma 9");
        desk->onModal<DlgCertif>(
            [&](DlgCertif& d) {
                EXPECT_TRUE(d.GetDlgItem(IDOK)->toolTip().contains(QStringLiteral("(F10)")));
                auto* invia = qobject_cast<QLineEdit*>(d.GetDlgItem(Id::IDC_INVIA));
                invia->setFocus();
                invia->selectAll();
                QTest::keyClicks(invia, via);
                if (bF10) {
                    QTest::keyClick(invia, Qt::Key_F10);
                } else {
                    QWidget* ok = d.GetDlgItem(IDOK);
                    ok->setFocus();
                    QTest::keyClick(ok, Qt::Key_Return);
                }
                EXPECT_TRUE(d.IsEnded());
                // The key has already ended the dialog with OK, and this later result does not
                // replace it: DoModal below still returns IDOK.
                return IDCANCEL;
            },
            true);
        DlgCertif d;
        d.m_strID = d.m_strIDCarica = id;
        EXPECT_EQ(d.DoModal(), IDOK);
        EXPECT_EQ(text(QStringLiteral("SELECT INVIA FROM CERTIF WHERE ID = %1").arg(id)), via);
    }
}

TEST_F(CertificatiTest, NumeroLettoComeOgniCasellaEInteroORifiutato)
{
    // Typed over the number proposed: "1.500" is 1500, stored, listed and reopened so; what is
    // no whole number from 0 up is refused naming the box, nothing stored.
    const struct
    {
        const char* digitato;
        // The last case has only digits but exceeds the largest signed 64-bit integer,
        // 9223372036854775807, so it must be refused rather than cut or wrapped.
        const char* salvato; // nullptr: refused
    } casi[] = {{"1.500", "1500"}, {"1e5", nullptr}, {"-5", nullptr}, {"12345678901234567890", nullptr}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato);
        // Taken anew in each round, because the first case stores a row: 0 before it, 1 before the
        // refused ones.
        const QString prima = count();
        DlgCertif d;
        d.InitDialog();
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        auto* e = d.GetDlgItemAs<QLineEdit>(Id::IDC_NUMERO);
        // The focus starts in another box, so the click really enters the number box. Nothing is
        // selected by hand: typing must replace the proposal by itself, not turn "1" into
        // something like "11.500".
        d.GetDlgItem(Id::IDC_INVIA)->setFocus();
        QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
        ASSERT_TRUE(e->hasFocus());
        QTest::keyClicks(e, QString::fromUtf8(c.digitato));
        EXPECT_EQ(e->text(), QString::fromUtf8(c.digitato));
        // Emptied so that the single box expected below belongs to this save.
        desk->boxes.clear();
        d.OnBnClickedOk();
        if (!c.salvato) {
            EXPECT_FALSE(d.IsEnded());
            ASSERT_EQ(desk->boxes.size(), 1u);
            // A whole-number box, with a whole number as its example whatever was typed.
            EXPECT_TRUE(desk->boxes[0].text.contains(QStringLiteral("in \"Numero\" non è accettato: scrivere un numero intero")))
                << qPrintable(desk->boxes[0].text);
            // The example with decimals belongs to boxes that take fractions and must not appear
            // for a whole number.
            EXPECT_FALSE(desk->boxes[0].text.contains(QStringLiteral("1.234,56")));
            EXPECT_EQ(count(), prima);
            continue;
        }
        ASSERT_EQ(d.GetResult(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        const QString id = text(QStringLiteral("SELECT TOP 1 ID FROM CERTIF ORDER BY ID DESC"));
        EXPECT_EQ(text(QStringLiteral("SELECT NR FROM CERTIF WHERE ID = %1").arg(id)), QString::fromUtf8(c.salvato));
        DlgCertif r;
        r.m_strID = r.m_strIDCarica = id;
        r.InitDialog();
        EXPECT_EQ(r.GetDlgItemText(Id::IDC_NUMERO), QString::fromUtf8(c.salvato));
    }
}
