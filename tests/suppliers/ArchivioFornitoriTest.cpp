// The supplier archive driven headless: the purchase totals and the footer, the category
// filter, the delete guard, the new row first and the renamed supplier in its articles, keys.
#include "FornitoriFixture.h"

#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/NumberText.h"
#include "clients_suppliers/DlgArchivioFornitori.h"
#include "clients_suppliers/DlgFornitore.h"

#include <QTest>

namespace {

using A = DlgArchivioFornitori;

// A supplier archive opened and filled as the first timer does.
struct Archivio
{
    DlgArchivioFornitori dlg;
    explicit Archivio(int nSeleziona = 0)
    {
        dlg.m_strTitolo = QStringLiteral("Archivio Fornitori");
        dlg.m_nSeleziona = nSeleziona;
        dlg.InitDialog();
        EXPECT_TRUE(dlg.FireTimer(1));
    }
    QS_ListCtrl* lista() { return dlg.Lista(); }
    int riga(const QString& id)
    {
        for (int r = 0; r < lista()->GetItemCount(); ++r)
            if (lista()->GetItemText(r, A::ColId) == id) return r;
        return -1;
    }
    QStringList celle(const QString& id, std::initializer_list<int> colonne)
    {
        QStringList out;
        for (int c : colonne)
            out << lista()->GetItemText(riga(id), c);
        return out;
    }
};

} // namespace

TEST_F(FornitoriTest, TotaliDegliAcquistiEPiedeDellArchivio)
{
    const QString misto = fornitore(QStringLiteral("MISTO"));
    const QString pagato = fornitore(QStringLiteral("TUTTO PAGATO"));
    const QString senza = fornitore(QStringLiteral("SENZA FATTURE"));
    // Goods 100,00 paid and services 50,00 unpaid; a delivery note does not count.
    exec(QStringLiteral(
             "INSERT INTO FATTUREACQ (IDFOR, COD, DATA, TOTALE, DATAPG) VALUES (%1, '1', #2024/01/10#, "
             "100, #2024/02/10#)")
             .arg(misto));
    exec(QStringLiteral("INSERT INTO FATTACQS (IDFOR, COD, DATA, TOTALE) VALUES (%1, '1', #2024/01/11#, 50)")
             .arg(misto));
    exec(QStringLiteral("INSERT INTO DDTACQ (IDFOR, COD, DATA, TOTALE) VALUES (%1, '1', #2024/01/09#, 999)")
             .arg(misto));
    exec(QStringLiteral(
             "INSERT INTO FATTACQS (IDFOR, COD, DATA, TOTALE, DATAPG) VALUES (%1, '2', #2024/01/12#, "
             "30.5, #2024/01/30#)")
             .arg(pagato));

    Archivio a;
    ASSERT_EQ(a.lista()->GetItemCount(), 3);
    EXPECT_DOUBLE_EQ(StrToDouble(a.lista()->GetItemText(a.riga(misto), A::ColTotale)), 150);
    EXPECT_DOUBLE_EQ(StrToDouble(a.lista()->GetItemText(a.riga(misto), A::ColPagate)), 100);
    EXPECT_DOUBLE_EQ(StrToDouble(a.lista()->GetItemText(a.riga(misto), A::ColNonPagate)), 50);
    EXPECT_EQ(a.celle(misto, {A::ColTotale, A::ColPagate, A::ColNonPagate}),
              (QStringList{QStringLiteral("150,00"), QStringLiteral("100,00"), QStringLiteral("50,00")}));
    // All paid: "Fatt. NP" empty; no invoices: three empty cells and nothing added to the footer.
    EXPECT_EQ(a.lista()->GetItemText(a.riga(pagato), A::ColNonPagate), QString());
    EXPECT_EQ(a.lista()->GetItemText(a.riga(pagato), A::ColTotale), QStringLiteral("30,50"));
    EXPECT_EQ(a.celle(senza, {A::ColTotale, A::ColPagate, A::ColNonPagate}),
              (QStringList{QString(), QString(), QString()}));
    // The newest supplier first.
    EXPECT_EQ(a.lista()->GetItemText(0, A::ColId), senza);
    // Footer: count and the three sums.
    EXPECT_EQ(a.dlg.GetDlgItemText(1065), QStringLiteral("3"));
    EXPECT_EQ(a.dlg.GetDlgItemText(1052), QStringLiteral("180,50"));
    EXPECT_EQ(a.dlg.GetDlgItemText(1049), QStringLiteral("130,50"));
    EXPECT_EQ(a.dlg.GetDlgItemText(1051), QStringLiteral("50,00"));
    // The first row is shown: its name in the bottom band and as the picker's result.
    EXPECT_EQ(a.dlg.m_strSelNome, QStringLiteral("SENZA FATTURE"));
    EXPECT_EQ(a.dlg.GetDlgItemText(1021), QStringLiteral("Lodi"));
}

TEST_F(FornitoriTest, FiltroCategoriaSalvatoVuotoSenzaFiltro)
{
    fornitore(QStringLiteral("GROSSISTA"), 1);
    fornitore(QStringLiteral("ARTIGIANO"), 2);
    exec(QStringLiteral(
        "UPDATE ULTIMO SET FIL_FOR1 = 'art', FIL_FOR2 = 'Servizi', FIL_FOR3 = 1 WHERE ID = 1"));
    {
        Archivio a;
        EXPECT_EQ(a.dlg.GetDlgItemText(1189), QStringLiteral("art"));
        EXPECT_EQ(a.dlg.m_bStampaPIvaCF, 1);
        ASSERT_EQ(a.lista()->GetItemCount(), 1);
        EXPECT_EQ(a.lista()->GetItemText(0, A::ColNome), QStringLiteral("ARTIGIANO"));

        // "  *** NO FILTRO ***" lists every category and is saved as an empty text.
        Scrivi(a.dlg, 1189, QString());
        ASSERT_TRUE(a.dlg.FireTimer(2));
        auto* combo = a.dlg.GetDlgItemAs<QS_ComboBox>(1064);
        ASSERT_EQ(combo->itemText(0), ArchivioBase::NO_FILTRO);
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        EXPECT_EQ(a.lista()->GetItemCount(), 2);
        EXPECT_EQ(text(QStringLiteral("SELECT FIL_FOR2 FROM ULTIMO WHERE ID = 1")), QString());
        EXPECT_EQ(a.dlg.GetDlgItemText(1065), QStringLiteral("2"));
    }
    // A saved category that no longer exists lists nothing and asks nothing.
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_FOR2 = 'Sparita' WHERE ID = 1"));
    Archivio a;
    EXPECT_EQ(a.lista()->GetItemCount(), 0);
    EXPECT_TRUE(desk->boxTexts().isEmpty());
}

TEST_F(FornitoriTest, EliminaRifiutatoPerOgniRiferimento)
{
    struct Caso
    {
        const char* riferimento; // %1: the supplier's identity
        const char* riga;        // the line the notice shows
    };
    const Caso casi[] = {
        {"INSERT INTO DDTACQ (IDFOR, COD, DATA) VALUES (%1, '0005', #2024/03/04#)",
         "\tDDT Acquisto N\u00B0 0005 - Del: 04/03/24;\n"},
        {"INSERT INTO FATTACQS (IDFOR, COD, DATA) VALUES (%1, '0006', #2024/03/05#)",
         "\tFattura Acquisto Servizi N\u00B0 0006 - Del: 05/03/24;\n"},
        {"INSERT INTO FATTUREACQ (IDFOR, COD, DATA) VALUES (%1, '0007', #2024/03/06#)",
         "\tFattura Acquisto N\u00B0 0007 - Del: 06/03/24;\n"},
        {"INSERT INTO ARTICOLI (IDFOR, COD, NOME) VALUES (%1, 'A1', 'Tubo rame')",
         "\tArticolo N\u00B0 A1 - Tubo rame;\n"},
        {"INSERT INTO SERVIZI (IDFOR, COD, NOME) VALUES (%1, 'S1', 'Posa')",
         "\tServizio N\u00B0 S1 - Posa;\n"},
        // Return (3) and repair (4) delivery notes send the goods to the supplier.
        {"INSERT INTO DDTVEN (IDCANTA, IDTIPO, COD, DATA) VALUES (%1, 3, '0008', #2024/03/07#)",
         "\tDDT di Vendita N\u00B0 0008 - Del: 07/03/24;\n"},
        {"INSERT INTO DDTVEN (IDCANTA, IDTIPO, COD, DATA) VALUES (%1, 4, '0009', #2024/03/08#)",
         "\tDDT di Vendita N\u00B0 0009 - Del: 08/03/24;\n"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.riferimento);
        TearDown();
        SetUp();
        const QString id = fornitore(QStringLiteral("USATO"));
        exec(QString::fromUtf8(c.riferimento).arg(id));
        Archivio a;
        QStringList testi;
        RispondiMessaggi(*desk, testi, IDOK);
        a.dlg.OnBnClickedElimina();
        ASSERT_EQ(testi.size(), 1);
        EXPECT_EQ(testi[0],
                  QStringLiteral("Impossibile cancellare il Fornitore(USATO) ultima volta usato in: \n\n") +
                      QString::fromUtf8(c.riga));
        EXPECT_EQ(a.lista()->GetItemCount(), 1);
        EXPECT_EQ(text(QStringLiteral("SELECT Count(ID) FROM FORNITORI")), QStringLiteral("1"));
    }

    // A supplier nothing names goes after the question; the other row stays listed.
    TearDown();
    SetUp();
    fornitore(QStringLiteral("RESTA"));
    const QString id = fornitore(QStringLiteral("LIBERO"));
    // A sale note to the site of the same number names no supplier.
    exec(QStringLiteral("INSERT INTO DDTVEN (IDCANTA, IDTIPO, COD) VALUES (%1, 1, '0010')").arg(id));
    Archivio a;
    ASSERT_EQ(a.lista()->GetItemText(0, A::ColId), id);
    QStringList testi;
    RispondiMessaggi(*desk, testi, IDOK);
    a.dlg.OnBnClickedElimina();
    ASSERT_EQ(testi.size(), 1);
    EXPECT_EQ(testi[0], QStringLiteral("Sei sicuro di voler cancellare il Fornitore:\n\n %1 LIBERO").arg(id));
    ASSERT_EQ(a.lista()->GetItemCount(), 1);
    EXPECT_EQ(a.lista()->GetItemText(0, A::ColNome), QStringLiteral("RESTA"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(ID) FROM FORNITORI")), QStringLiteral("1"));
}

TEST_F(FornitoriTest, NuovoInTestaEModificaRinominaGliArticoli)
{
    const QString id = fornitore(QStringLiteral("VECCHIO NOME"));
    const QString altro = fornitore(QStringLiteral("ALTRO"));
    for (const QString& f : {id, id, altro})
        exec(QStringLiteral("INSERT INTO ARTICOLI (IDFOR, FORNITORE, NOME) VALUES (%1, 'x', 'art')").arg(f));
    Archivio a;
    QS_ListCtrl* l = a.lista();

    // Modifica: the row rewritten in place, the supplier's articles (only his) renamed.
    const int r = a.riga(id);
    l->DeselectAll();
    l->SelectItem(r, FALSE);
    desk->onModal<DlgFornitore>(
        [](DlgFornitore& d) {
            EXPECT_EQ(d.GetWindowText(), QStringLiteral("Fornitore - Modifica -> VECCHIO NOME"));
            Scrivi(d, 1018, QStringLiteral("NUOVO NOME"));
            Scrivi(d, 1063, QStringLiteral("IT60X0542811101000000123456"));
            d.OnBnClickedOk();
            return IDCANCEL;
        },
        true);
    a.dlg.OnBnClickedModifica();
    EXPECT_EQ(l->GetItemText(r, A::ColNome), QStringLiteral("NUOVO NOME"));
    EXPECT_EQ(l->GetItemText(r, A::ColIban), QStringLiteral("IT60X0542811101000000123456"));
    EXPECT_EQ(
        text(QStringLiteral("SELECT Count(ID) FROM ARTICOLI WHERE FORNITORE = 'NUOVO NOME' AND IDFOR = ") +
             id),
        QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("SELECT FORNITORE FROM ARTICOLI WHERE IDFOR = ") + altro),
              QStringLiteral("x"));

    // Nuovo: the new supplier is the first row, selected, current and shown; the footer counts
    // it at once, and its money cells are empty as a fill would leave them.
    desk->onModal<DlgFornitore>(
        [](DlgFornitore& d) {
            Scrivi(d, 1018, QStringLiteral("APPENA CREATO"));
            Scrivi(d, 1023, QStringLiteral("0"));
            d.OnBnClickedOk();
            return IDCANCEL;
        },
        true);
    a.dlg.OnBnClickedNuovo();
    ASSERT_EQ(l->GetItemCount(), 3);
    EXPECT_EQ(l->GetItemText(0, A::ColNome), QStringLiteral("APPENA CREATO"));
    EXPECT_EQ(l->m_nCurItem, 0);
    EXPECT_EQ(a.dlg.m_strSelNome, QStringLiteral("APPENA CREATO"));
    EXPECT_EQ(a.dlg.GetDlgItemText(1065), QStringLiteral("3"));
    EXPECT_EQ(a.celle(l->GetItemText(0, A::ColId), {A::ColTotale, A::ColPagate, A::ColNonPagate}),
              (QStringList{QString(), QString(), QString()}));
}

TEST_F(FornitoriTest, EscChiudeF10ConfermaDoppioClicSceglie)
{
    fornitore(QStringLiteral("PRIMO"));
    {
        Archivio a;
        a.dlg.show();
        QTest::keyClick(a.lista(), Qt::Key_Escape);
        EXPECT_TRUE(a.dlg.IsEnded());
        EXPECT_EQ(a.dlg.GetResult(), IDCANCEL);
    }
    {
        Archivio a;
        Premi(a.dlg, 1189, WM_SYSKEYDOWN, VK_F10);
        EXPECT_EQ(a.dlg.GetResult(), IDOK);
    }
    Archivio a(1);
    EXPECT_FALSE(a.dlg.GetDlgItem(IDOK)->isHidden());
    a.dlg.show();
    const QRect rc = a.lista()->visualRect(a.lista()->model()->index(0, A::ColNome));
    QTest::mouseDClick(a.lista()->viewport(), Qt::LeftButton, {}, rc.center());
    EXPECT_EQ(a.dlg.GetResult(), IDOK);
    EXPECT_EQ(a.dlg.m_strSelNome, QStringLiteral("PRIMO"));
}

TEST_F(FornitoriTest, IlFiltroCategoriaRestaVisibileDopoModifica)
{
    // With and without a category chosen, the box keeps showing the choice after Modifica.
    fornitore(QStringLiteral("GROSSISTA"), 1);
    for (const char* scelta : {"", "Materiali"}) {
        SCOPED_TRACE(scelta);
        exec(QStringLiteral("UPDATE ULTIMO SET FIL_FOR2 = '%1' WHERE ID = 1").arg(QString::fromUtf8(scelta)));
        Archivio a;
        auto* combo = a.dlg.GetDlgItemAs<QComboBox>(1064);
        const QString mostrato = combo->currentText();
        ASSERT_FALSE(mostrato.isEmpty());
        if (a.lista()->GetItemCount() == 0) continue;
        a.lista()->DeselectAll();
        a.lista()->SelectItem(0, FALSE);
        desk->onModal<DlgFornitore>(
            [](DlgFornitore& d) {
                Scrivi(d, 1018, QStringLiteral("GROSSISTA BIS"));
                d.OnBnClickedOk();
                return IDCANCEL;
            },
            true);
        a.dlg.OnBnClickedModifica();
        EXPECT_EQ(combo->currentText(), mostrato);
    }
}
