// The supplier editor driven headless: the payment type stored as its identity and matched
// whole, a new payment type, the checks and messages, the close question and a failed save,
// the supplier categories.
#include "FornitoriFixture.h"

#include "QS_Func/QS_ComboBox.h"
#include "clients_suppliers/DlgFornitore.h"
#include "clients_suppliers/DlgTipoPag.h"
#include "forms/DlgCategoria.h"

#include <QCheckBox>
#include <QTest>

TEST_F(FornitoriTest, TipoPagamentoPerIdentitaEsatta)
{
    // Types up to 10; type 1 is gone, so a stored "1" names no type (and never "10").
    for (int i = 8; i <= 10; ++i)
        exec(QStringLiteral("INSERT INTO TIPOPAG (ID, NOME) VALUES (%1, 'Tipo %1')").arg(i));
    exec(QStringLiteral("DELETE FROM TIPOPAG WHERE ID = 1"));
    const QString orfano = fornitore(QStringLiteral("ORFANO"), 1, QStringLiteral("1"));
    const QString dieci = fornitore(QStringLiteral("DIECI"), 1, QStringLiteral("10"));
    {
        DlgFornitore d;
        d.m_strID = orfano;
        d.InitDialog();
        auto* cb = d.GetDlgItemAs<QS_ComboBox>(1049);
        EXPECT_EQ(cb->itemText(0), QStringLiteral("0"));
        EXPECT_EQ(cb->GetItemText(0, 1), QStringLiteral("Tipo pagamento"));
        EXPECT_EQ(cb->currentIndex(), -1);
        // Choosing the type with identity 4 stores "4"; it is a change.
        cb->setCurrentIndex(cb->findText(QStringLiteral("4")));
        emit cb->activated(cb->currentIndex());
        EXPECT_TRUE(d.Modificato());
        d.OnBnClickedOk();
        EXPECT_EQ(d.GetResult(), IDOK);
        EXPECT_EQ(text(QStringLiteral("SELECT PAGAMENTO FROM FORNITORI WHERE ID = ") + orfano),
                  QStringLiteral("4"));
    }
    for (const auto& [id, atteso] :
         {std::pair{orfano, QStringLiteral("Bonifico 90gg")}, std::pair{dieci, QStringLiteral("Tipo 10")}}) {
        DlgFornitore d;
        d.m_strID = id;
        d.InitDialog();
        auto* cb = d.GetDlgItemAs<QS_ComboBox>(1049);
        ASSERT_GE(cb->currentIndex(), 0);
        EXPECT_EQ(cb->GetItemText(cb->currentIndex(), 1), atteso);
    }
}

TEST_F(FornitoriTest, NuovoTipoPagamentoInseritoSubitoEScelto)
{
    DlgFornitore d;
    d.InitDialog();
    // Enter in the name field confirms the small dialog (OK is its default button).
    desk->onModal<DlgTipoPag>(
        [](DlgTipoPag& t) {
            EXPECT_EQ(t.GetWindowText(), QStringLiteral("TIPO PAGAMENTO"));
            Scrivi(t, 1074, QStringLiteral("Contrassegno"));
            QTest::keyClick(t.GetDlgItem(1074), Qt::Key_Return);
            EXPECT_EQ(t.GetResult(), IDOK);
            return IDCANCEL;
        },
        true);
    d.OnCommand(1191, BN_CLICKED);
    const QString id = text(QStringLiteral("SELECT ID FROM TIPOPAG WHERE NOME = 'Contrassegno'"));
    ASSERT_FALSE(id.isEmpty());
    auto* cb = d.GetDlgItemAs<QS_ComboBox>(1049);
    EXPECT_EQ(cb->currentText(), id);
    EXPECT_EQ(cb->GetItemText(cb->count() - 1, 1), QStringLiteral("Contrassegno"));
    EXPECT_TRUE(d.Modificato());

    // Esc in the small dialog inserts nothing.
    desk->onModal<DlgTipoPag>(
        [](DlgTipoPag& t) {
            QTest::keyClick(t.GetDlgItem(1074), Qt::Key_Escape);
            return IDOK;
        },
        true);
    d.OnCommand(1191, BN_CLICKED);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(ID) FROM TIPOPAG")), QStringLiteral("8"));
}

TEST_F(FornitoriTest, ControlliEMessaggiDelFornitore)
{
    struct Caso
    {
        int campo;
        const char* valore;
        const char* messaggio;
    };
    const Caso casi[] = {
        {1018, "", "Inserire la ragione sociale del fornitore"},
        {1023, "", "Inserire la Partita IVA del fornitore.\nSe non si conosce inserire 0."},
        {1025, "333-123", "Inserire il numero di cellulare nella forma:\n\n NNN/NNNNNNN "},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio);
        desk->boxes.clear();
        DlgFornitore d;
        d.InitDialog();
        Scrivi(d, 1018, QStringLiteral("  NOME"));
        Scrivi(d, 1023, QStringLiteral("0"));
        Scrivi(d, c.campo, QString::fromUtf8(c.valore));
        d.OnBnClickedOk();
        ASSERT_EQ(desk->boxTexts().size(), 1);
        EXPECT_EQ(desk->boxTexts().first(), QString::fromUtf8(c.messaggio));
        EXPECT_FALSE(d.IsEnded());
    }
    // Everything right: stored with the name trimmed, the phone without blanks, the IBAN kept.
    DlgFornitore d;
    d.InitDialog();
    Scrivi(d, 1018, QStringLiteral("  NOME"));
    Scrivi(d, 1023, QStringLiteral("0"));
    Scrivi(d, 1024, QStringLiteral("0371 / 123"));
    Scrivi(d, 1063, QStringLiteral("IT00A"));
    Scrivi(d, 1053, QStringLiteral("1.234,5"));
    d.OnBnClickedOk();
    ASSERT_EQ(d.GetResult(), IDOK);
    EXPECT_EQ(
        text(QStringLiteral("SELECT NOME || '|' || TELEFONO || '|' || IBAN || '|' || AVERE || '|' || IDCAT "
                            "FROM FORNITORI WHERE ID = ") +
             d.m_strID),
        QStringLiteral("NOME|0371/123|IT00A|1234.5|0"));
}

TEST_F(FornitoriTest, DomandaDiChiusuraESalvataggioFallito)
{
    int domande = 0;
    int risposta = 2;
    desk->onModal<DlgMesageConf>([&](DlgMesageConf& d) {
        EXPECT_EQ(d.m_strMessaggio, QStringLiteral("Attenzione modifiche aportate!"));
        ++domande;
        return risposta;
    });
    // A new supplier with only an IBAN typed: Esc asks, and so does Enter on Cancel; "stay"
    // keeps the editor open.
    {
        DlgFornitore d;
        d.InitDialog();
        Scrivi(d, 1063, QStringLiteral("IT00"));
        EXPECT_TRUE(Premi(d, 1063, WM_KEYDOWN, VK_ESCAPE));
        EXPECT_TRUE(Premi(d, IDCANCEL, WM_KEYDOWN, VK_RETURN));
        EXPECT_EQ(domande, 2);
        EXPECT_FALSE(d.IsEnded());
    }
    // Leaving the e-mail field alone is no change: Esc closes at once.
    {
        DlgFornitore d;
        d.InitDialog();
        d.show();
        d.GetDlgItem(1027)->setFocus();
        d.GetDlgItem(1018)->setFocus();
        EXPECT_FALSE(d.Modificato());
        Premi(d, 1018, WM_KEYDOWN, VK_ESCAPE);
        EXPECT_EQ(d.GetResult(), IDCANCEL);
    }
    // A statement the engine refuses (an opening credit that is no number) keeps the editor
    // open with what was typed; "save and close" then saves once it is corrected.
    const QString id = fornitore(QStringLiteral("ESISTENTE"));
    domande = 0;
    risposta = 1;
    DlgFornitore d;
    d.m_strID = id;
    d.InitDialog();
    Scrivi(d, 1018, QStringLiteral("CAMBIATO"));
    Scrivi(d, 1053, QStringLiteral("abc"));
    Premi(d, 1018, WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(d.IsEnded());
    EXPECT_EQ(d.GetDlgItemText(1018), QStringLiteral("CAMBIATO"));
    EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM FORNITORI WHERE ID = ") + id),
              QStringLiteral("ESISTENTE"));
    Scrivi(d, 1053, QStringLiteral("10"));
    Premi(d, 1018, WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(d.GetResult(), IDOK);
    EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM FORNITORI WHERE ID = ") + id),
              QStringLiteral("CAMBIATO"));
    EXPECT_EQ(domande, 2);
}

TEST_F(FornitoriTest, CategorieDeiFornitori)
{
    // Without a category the supplier shows category 1.
    const QString id = fornitore(QStringLiteral("SENZA"), 0);
    DlgFornitore d;
    d.m_strID = id;
    d.InitDialog();
    auto* cb = d.GetDlgItemAs<QS_ComboBox>(1064);
    EXPECT_EQ(cb->currentText(), QStringLiteral("Materiali"));

    // A new category with only "Fornitore servizi" ticked.
    desk->onModal<DlgCategoria>(
        [](DlgCategoria& c) {
            Scrivi(c, 1074, QStringLiteral("Posatori"));
            qobject_cast<QCheckBox*>(c.GetDlgItem(1176))->click();
            c.OnBnClickedOk();
            return IDCANCEL;
        },
        true);
    d.OnCommand(1068, BN_CLICKED);
    EXPECT_EQ(text(QStringLiteral("SELECT FORART || '|' || FORSER FROM CATFOR WHERE NOME = 'Posatori'")),
              QStringLiteral("0|1"));
    EXPECT_EQ(cb->currentText(), QStringLiteral("Posatori"));
    EXPECT_TRUE(d.Modificato());

    // A category still used by a supplier is not deleted; an unused one is, and the supplier
    // is then saved without a category.
    fornitore(QStringLiteral("USA SERVIZI"), 2);
    QStringList testi;
    RispondiMessaggi(*desk, testi, IDOK);
    cb->setCurrentIndex(cb->findText(QStringLiteral("Servizi")));
    d.OnCommand(1190, BN_CLICKED);
    ASSERT_EQ(testi.size(), 1);
    EXPECT_TRUE(testi[0].contains(QStringLiteral("1 fornitore"))) << testi[0].toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT Count(ID) FROM CATFOR WHERE NOME = 'Servizi'")),
              QStringLiteral("1"));
    cb->setCurrentIndex(cb->findText(QStringLiteral("Posatori")));
    d.OnCommand(1190, BN_CLICKED);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(ID) FROM CATFOR WHERE NOME = 'Posatori'")),
              QStringLiteral("0"));
    EXPECT_EQ(cb->currentIndex(), -1);
    d.OnBnClickedOk();
    EXPECT_EQ(text(QStringLiteral("SELECT IDCAT FROM FORNITORI WHERE ID = ") + id), QStringLiteral("0"));
}
