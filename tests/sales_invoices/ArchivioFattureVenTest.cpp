// The sales-invoice archive: its filters (dates, client, paid state, texts, presets against the
// saved filters), names and colours, the article filter's pruning, the commands and the
// delete of the newest invoice only, with its lines and site stock, all or nothing.
#include "ArchiviFixture.h"

#include "QS_Func/QS_ComboBox.h"
#include "app/NumberText.h"
#include "platform/dao/Dao.h"
#include "sales_invoices/DlgArchivioFattureVen.h"
#include "sales_invoices/DlgArchivioFattureVenProv.h"
#include "sales_invoices/DlgFatturaVen.h"

#include <QLineEdit>
#include <QTest>

#include <sqlite3.h>

#include <set>
#include <tuple>
#include <vector>

using A = DlgArchivioFattureVen;

namespace {

// The archive opened by an opener and filled by its first tick.
struct Archivio
{
    A dlg;
    explicit Archivio(const std::function<void(A&)>& presets = {})
    {
        if (presets) presets(dlg);
        dlg.InitDialog();
        EXPECT_TRUE(dlg.FireTimer(A::TimerPrimo));
    }
    QS_ListCtrl* l() { return dlg.Lista(); }
    std::set<QString> ids()
    {
        const QStringList s = ids_(0);
        return {s.begin(), s.end()};
    }
    QStringList ids_(int c)
    {
        QStringList s;
        for (int r = 0; r < l()->GetItemCount(); ++r)
            s << l()->GetItemText(r, c);
        return s;
    }
    int riga(const QString& id)
    {
        for (int r = 0; r < l()->GetItemCount(); ++r)
            if (l()->GetItemText(r, A::ColId) == id) return r;
        return -1;
    }
    void scrivi(int id, const QString& testo)
    {
        auto* e = qobject_cast<QLineEdit*>(dlg.GetDlgItem(id));
        e->selectAll();
        if (testo.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        else
            QTest::keyClicks(e, testo);
    }
};

} // namespace

class ArchivioFattureVenTest : public ArchiviFattureTest
{
};

TEST_F(ArchivioFattureVenTest, FiltriDiDataPrimoGiornoInclusoEFuturoElencato)
{
    // "Ultimo mese" lists from the first of today's month, "Ultimo anno" from 1 January, both days
    // included, and a future invoice under both; "Tra le date" both ends included. Today is the
    // program's clock, set to days where the month and the year start together and apart.
    struct Caso
    {
        QDate data;
        bool mese, anno; // listed by "Ultimo mese", by "Ultimo anno"
    };
    const struct
    {
        QDate oggi;
        std::vector<Caso> fatture;
        QDate dal, al;
        std::set<QDate> traLeDate;
    } giorni[] = {
        {{2026, 3, 15},
         {{{2026, 3, 1}, true, true},
          {{2026, 2, 28}, false, true},
          {{2026, 1, 1}, false, true},
          {{2025, 12, 31}, false, false},
          {{2027, 4, 19}, true, true}},
         {2026, 2, 28},
         {2026, 3, 1},
         {{2026, 3, 1}, {2026, 2, 28}}},
        {{2027, 1, 15},
         {{{2027, 1, 1}, true, true}, {{2026, 12, 31}, false, false}, {{2028, 2, 19}, true, true}},
         {2026, 12, 31},
         {2027, 1, 1},
         {{2027, 1, 1}, {2026, 12, 31}}},
        {{2027, 1, 1}, {{{2027, 1, 1}, true, true}, {{2026, 12, 31}, false, false}}, {2027, 1, 1}, {2027, 1, 1},
         {{2027, 1, 1}}},
        {{2028, 2, 29},
         {{{2028, 2, 1}, true, true}, {{2028, 1, 31}, false, true}, {{2028, 2, 29}, true, true}},
         {2028, 1, 31},
         {2028, 2, 1},
         {{2028, 1, 31}, {2028, 2, 1}}},
        {{2026, 12, 31},
         {{{2026, 12, 1}, true, true},
          {{2026, 11, 30}, false, true},
          {{2026, 1, 1}, false, true},
          {{2025, 12, 31}, false, false}},
         {2025, 12, 31},
         {2026, 1, 1},
         {{2025, 12, 31}, {2026, 1, 1}}},
    };
    struct Orologio
    {
        ~Orologio() { A::ImpostaOggi(QDate()); }
    } rimettiOrologio;
    for (const auto& g : giorni) {
        SCOPED_TRACE(g.oggi.toString(Qt::ISODate).toStdString());
        A::ImpostaOggi(g.oggi);
        exec(QStringLiteral("DELETE FROM FATTUREV"));
        std::set<QString> tutte, mese, anno, traLeDate;
        int n = 0;
        for (const Caso& f : g.fatture) {
            const QString id = fattura(rossi, villa, f.data, QString::number(++n), 100);
            tutte.insert(id);
            if (f.mese) mese.insert(id);
            if (f.anno) anno.insert(id);
            if (g.traLeDate.count(f.data)) traLeDate.insert(id);
        }
        Archivio a;
        EXPECT_EQ(a.ids(), tutte);
        const struct
        {
            const char* codice;
            const std::set<QString>& attese;
        } filtri[] = {{"1", mese}, {"2", anno}, {"3", traLeDate}, {"0", tutte}};
        for (const auto& c : filtri) {
            SCOPED_TRACE(c.codice);
            a.dlg.m_strFiltroData = QString::fromLatin1(c.codice);
            a.dlg.m_dtDal = COleDateTime(g.dal.year(), g.dal.month(), g.dal.day(), 0, 0, 0);
            a.dlg.m_dtAl = COleDateTime(g.al.year(), g.al.month(), g.al.day(), 0, 0, 0);
            EXPECT_EQ(a.dlg.RiempiLista(), 1);
            EXPECT_EQ(a.ids(), c.attese);
        }
    }
}

TEST_F(ArchivioFattureVenTest, NomiColoriFiltroPagateESceltaCliente)
{
    const QString pagata = fattura(rossi, villa, {2024, 3, 1}, "1", 122);
    pagamento(pagata, 100);
    pagamento(pagata, 22);
    const QString zero = fattura(bianchi, "0", {2024, 3, 2}, "2", 0);
    const QString parziale = fattura(rossi, villa, {2024, 3, 3}, "3", 122);
    pagamento(parziale, 50);
    // Marked paid by hand: the paid filter reads DATAPG, the colour the payments.
    exec(QStringLiteral("UPDATE FATTUREV SET DATAPG = #2024/03/10# WHERE ID = ") + parziale);
    const QString orfana = fattura(QStringLiteral("999"), villa, {2024, 3, 4}, "4", 10);

    Archivio a;
    QS_ListCtrl* l = a.l();
    ASSERT_EQ(l->GetItemCount(), 4);
    l->DeselectAll(); // a selected row is drawn in the selection's colours
    const COLORREF rosso = GetColorByIndex(10), verde = GetColorByIndex(15);
    EXPECT_EQ(coloreTesto(l, a.riga(pagata)), verde);
    EXPECT_EQ(coloreTesto(l, a.riga(zero)), verde);
    EXPECT_EQ(coloreTesto(l, a.riga(parziale)), rosso);
    EXPECT_EQ(coloreTesto(l, a.riga(orfana)), rosso);
    EXPECT_EQ(l->GetItemText(a.riga(zero), A::ColCantiere), QStringLiteral("Non presente"));
    EXPECT_EQ(l->GetItemText(a.riga(orfana), A::ColCliente), QStringLiteral("Non presente nel DB"));
    EXPECT_EQ(l->GetItemText(a.riga(pagata), A::ColTotale), QStringLiteral("122,00"));
    EXPECT_EQ(l->GetItemText(a.riga(pagata), A::ColData), QStringLiteral("01/03/24"));
    // What each still owes: 122 - 100 - 22; nothing; 122 - 50 (the paid date aside); 10.
    EXPECT_EQ(l->GetItemText(a.riga(pagata), A::ColDaIncassare), QStringLiteral("0,00"));
    EXPECT_EQ(l->GetItemText(a.riga(zero), A::ColDaIncassare), QStringLiteral("0,00"));
    EXPECT_EQ(l->GetItemText(a.riga(parziale), A::ColDaIncassare), QStringLiteral("72,00"));
    EXPECT_EQ(l->GetItemText(a.riga(orfana), A::ColDaIncassare), QStringLiteral("10,00"));
    EXPECT_EQ(a.dlg.m_strNumeroFatture, QStringLiteral("4"));
    EXPECT_EQ(a.dlg.m_strTotFatture, QStringLiteral("254,00"));

    // "Fatture pagate": by DATAPG, so the partly paid invoice is listed, in red.
    auto* pagate = a.dlg.GetDlgItemAs<QS_ComboBox>(A::IDC_PAGATE);
    pagate->setCurrentIndex(1);
    a.dlg.OnCbnSelchangePagate();
    EXPECT_EQ(a.ids(), std::set<QString>{parziale});
    l->DeselectAll();
    EXPECT_EQ(coloreTesto(l, 0), rosso);
    EXPECT_EQ(text("SELECT FIL_FV4 FROM ULTIMO WHERE ID = 1"), QStringLiteral("1"));
    pagate->setCurrentIndex(2);
    a.dlg.OnCbnSelchangePagate();
    EXPECT_EQ(a.ids(), (std::set<QString>{pagata, zero, orfana}));
    pagate->setCurrentIndex(0);
    a.dlg.OnCbnSelchangePagate();

    // The client box holds the clients that have invoices; a choice filters by identity, and
    // "  *** NO FILTRO ***" empties the saved client.
    auto* clienti = a.dlg.GetDlgItemAs<QS_ComboBox>(A::IDC_CLIENTE);
    ASSERT_EQ(clienti->count(), 3);
    EXPECT_EQ(clienti->itemText(0), ArchivioBase::NO_FILTRO);
    EXPECT_EQ(clienti->itemText(1), QStringLiteral("Bianchi Srl"));
    EXPECT_EQ(clienti->GetItemText(2, 1), rossi);
    clienti->setCurrentIndex(2);
    a.dlg.OnCbnSelchangeCliente();
    EXPECT_EQ(a.ids(), (std::set<QString>{pagata, parziale}));
    EXPECT_EQ(text("SELECT FIL_FV3 FROM ULTIMO WHERE ID = 1"), rossi);
    clienti->setCurrentIndex(0);
    a.dlg.OnCbnSelchangeCliente();
    EXPECT_EQ(a.dlg.m_strIDCliente, QString());
    EXPECT_EQ(a.l()->GetItemCount(), 4);
    EXPECT_EQ(cell("SELECT FIL_FV3 FROM ULTIMO WHERE ID = 1"), QVariant(QString()));
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join('|'));
}

// The client and site filters find what the list shows in those columns, the placeholders of a
// client or site that is gone too.
TEST_F(ArchivioFattureVenTest, FiltriDiClienteECantiereSuCioCheLaListaMostra)
{
    const QString a1 = fattura(rossi, villa, {2024, 3, 1}, "1", 122);
    const QString senzaCantiere = fattura(bianchi, "0", {2024, 3, 2}, "2", 10);
    const QString orfana = fattura(QStringLiteral("999"), villa, {2024, 3, 4}, "4", 10);
    const struct
    {
        const char *cliente, *cantiere;
        std::set<QString> attese;
    } casi[] = {
        {"non presente nel", "", {orfana}},
        {"non presente", "", {orfana}},
        {"", "non presente", {senzaCantiere}},
        {"srl", "", {senzaCantiere}},
        {"rossi", "rossi", {a1}},
        {"", "villa", {a1, orfana}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.cliente) + " / " + c.cantiere);
        // The filters typed in the case before are saved: each case starts without them.
        exec(QStringLiteral("UPDATE ULTIMO SET FIL_FV1 = '', FIL_FV2 = '', FIL_FV8 = '' WHERE ID = 1"));
        Archivio a;
        // Typed into the filter boxes, each taken by its timer.
        for (const auto& [id, timer, testo] :
             {std::tuple{A::IDC_FILTRO_CLIENTE, A::TimerCliente, c.cliente},
              std::tuple{A::IDC_FILTRO_CANTIERE, A::TimerCantiere, c.cantiere}}) {
            if (!*testo) continue;
            a.scrivi(id, QString::fromUtf8(testo));
            ASSERT_TRUE(a.dlg.FireTimer(timer));
        }
        EXPECT_EQ(a.ids(), c.attese);
    }
}

TEST_F(ArchivioFattureVenTest, DaIncassareQuantoLaFatturaDeveAncora)
{
    // 0001 of 77,84 with nothing paid owes 77,84; 0002 of 1.659,20 with 500,00 paid owes
    // 1.659,20 - 500,00 = 1.159,20.
    const QString prima = fattura(rossi, villa, {2025, 3, 1}, "0001", 77.84);
    const QString seconda = fattura(bianchi, "0", {2025, 3, 2}, "0002", 1659.20);
    pagamento(seconda, 500);
    Archivio a;
    EXPECT_EQ(a.l()->GetItemText(a.riga(prima), A::ColDaIncassare), QStringLiteral("77,84"));
    EXPECT_EQ(a.l()->GetItemText(a.riga(seconda), A::ColDaIncassare), QStringLiteral("1.159,20"));
    // While the invoice is open, a payment of 59,20 and a credit note of 100,00: it then owes
    // 1.159,20 - 59,20 - 100,00 = 1.000,00, whatever the editor answered.
    desk->onModal<DlgFatturaVen>([&](DlgFatturaVen&) {
        pagamento(seconda, 59.20, QDate(2025, 3, 11));
        exec(QStringLiteral("INSERT INTO NOTEACCR (COD, DATA, IDFATT, TOTALE) VALUES ('NC1', #2025/03/12#, %1, 100)")
                 .arg(seconda));
        return IDCANCEL;
    });
    a.l()->m_nCurItem = a.riga(seconda);
    a.dlg.OnBnClickedModifica();
    EXPECT_EQ(a.l()->GetItemText(a.riga(seconda), A::ColDaIncassare), QStringLiteral("1.000,00"));
    EXPECT_EQ(a.l()->GetItemText(a.riga(prima), A::ColDaIncassare), QStringLiteral("77,84"));
    // Read again, the same.
    Archivio b;
    EXPECT_EQ(b.l()->GetItemText(b.riga(seconda), A::ColDaIncassare), QStringLiteral("1.000,00"));
}

TEST_F(ArchivioFattureVenTest, PreimpostazioniVinconoSuiFiltriSalvati)
{
    const QString r1 = fattura(rossi, villa, {2024, 3, 1}, "1", 100);
    riga(r1, "Tubo rame", 2);
    const QString r2 = fattura(rossi, villaRossini, {2024, 3, 2}, "2", 100);
    riga(r2, "Tubo rame", 1);
    const QString r3 = fattura(rossi, villa, {2024, 3, 3}, "3", 100);
    riga(r3, "Cavo", 1);
    const QString b1 = fattura(bianchi, villa, {2024, 3, 4}, "4", 100);
    riga(b1, "Tubo rame", 1);
    exec(QStringLiteral(
             "UPDATE ULTIMO SET FIL_FV1 = 'ross', FIL_FV2 = 'altro', FIL_FV3 = '%1', FIL_FV4 = '2', "
             "FIL_FV5 = '0', FIL_FV8 = 'niente' WHERE ID = 1")
             .arg(bianchi));

    // From the client archive: its client over the saved one; the saved texts still apply.
    {
        Archivio a([&](A& d) {
            d.m_strIDCliente = rossi;
            d.m_strCliente = QStringLiteral("Rossi Mario");
        });
        EXPECT_EQ(a.dlg.m_strFiltroCantiere, QStringLiteral("altro"));
        EXPECT_EQ(a.dlg.m_strFiltroPagate, QStringLiteral("2"));
        EXPECT_TRUE(a.ids().empty()) << "the saved site text 'altro' matches no site";
        EXPECT_EQ(a.dlg.GetDlgItemAs<QS_ComboBox>(A::IDC_CLIENTE)->currentText(),
                  QStringLiteral("Rossi Mario"));
    }
    // From the stock window: site and article texts over the saved ones, with the saved client.
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_FV3 = '%1' WHERE ID = 1").arg(rossi));
    Archivio a([](A& d) {
        d.m_strFiltroCantiere = QStringLiteral("Villa Rossi");
        d.m_strFiltroArticolo = QStringLiteral("Tubo");
    });
    EXPECT_EQ(a.dlg.m_strIDCliente, rossi);
    EXPECT_EQ(a.ids(), (std::set<QString>{r1, r2})) << "Villa Rossini holds the name too";
    // The presets reach the saved filters at the first refresh that saves.
    a.scrivi(A::IDC_FILTRO_CLIENTE, QStringLiteral("rossi"));
    ASSERT_TRUE(a.dlg.FireTimer(A::TimerCliente));
    EXPECT_EQ(text("SELECT FIL_FV2 FROM ULTIMO WHERE ID = 1"), QStringLiteral("Villa Rossi"));
    EXPECT_EQ(text("SELECT FIL_FV8 FROM ULTIMO WHERE ID = 1"), QStringLiteral("Tubo"));
    EXPECT_EQ(text("SELECT FIL_FV1 FROM ULTIMO WHERE ID = 1"), QStringLiteral("rossi"));
}

TEST_F(ArchivioFattureVenTest, TestoArticoloCheCresceSfoltisceLaListaAltrimentiRilegge)
{
    const QString f1 = fattura(rossi, villa, {2024, 3, 1}, "1", 100);
    riga(f1, "Tubo rame", 1);
    const QString f2 = fattura(rossi, villa, {2024, 3, 2}, "2", 100);
    riga(f2, "Tubetto", 1);
    const QString f3 = fattura(rossi, villa, {2024, 3, 3}, "3", 100);
    riga(f3, "Cavo", 1);
    Archivio a;
    a.scrivi(A::IDC_FILTRO_ARTICOLO, QStringLiteral("tub"));
    EXPECT_TRUE(a.dlg.IsTimerPending(A::TimerArticolo));
    ASSERT_TRUE(a.dlg.FireTimer(A::TimerArticolo));
    EXPECT_EQ(a.ids(), (std::set<QString>{f1, f2}));
    EXPECT_EQ(a.dlg.m_strNumeroFatture, QStringLiteral("2"));

    // An invoice stored meanwhile: a refill would list it, pruning does not.
    const QString f4 = fattura(rossi, villa, {2024, 3, 4}, "4", 100);
    riga(f4, "Tubo zincato", 1);
    a.scrivi(A::IDC_FILTRO_ARTICOLO, QStringLiteral("tubo"));
    ASSERT_TRUE(a.dlg.FireTimer(A::TimerArticolo));
    EXPECT_EQ(a.ids(), std::set<QString>{f1});
    EXPECT_EQ(text("SELECT FIL_FV8 FROM ULTIMO WHERE ID = 1"), QStringLiteral("tubo"));

    for (const auto& [testo, attese] : {std::pair{QStringLiteral("tub"), std::set<QString>{f1, f2, f4}},
                                        std::pair{QString(), std::set<QString>{f1, f2, f3, f4}}}) {
        SCOPED_TRACE(testo.toStdString());
        a.scrivi(A::IDC_FILTRO_ARTICOLO, testo);
        ASSERT_TRUE(a.dlg.FireTimer(A::TimerArticolo));
        EXPECT_EQ(a.ids(), attese);
    }
    EXPECT_EQ(a.l()->m_nCurItem, 0);
}

TEST_F(ArchivioFattureVenTest, NuovaFatturaSenzaRigaCorrenteColorataEPiedeAggiornato)
{
    fattura(rossi, villa, {2024, 3, 1}, "1", 100);
    fattura(rossi, villa, {2024, 3, 2}, "2", 100);
    Archivio a;
    a.l()->m_nCurItem = -1;
    EXPECT_EQ(a.dlg.m_strTotFatture, QStringLiteral("200,00"));
    QStringList titoli;
    // The editor's save, as the real one leaves its members.
    desk->onModal<DlgFatturaVen>([&](DlgFatturaVen& f) {
        titoli << f.m_strTitolo;
        const QString id = fattura(bianchi, villa, {2024, 4, 1}, QString::number(10 + titoli.size()), 61);
        f.m_strID = f.m_strIDCarica = id;
        f.m_strCliente = QStringLiteral("Bianchi Srl");
        f.m_strIDCliente = bianchi;
        f.m_strCantiere = QStringLiteral("Villa Rossi");
        f.m_strIDCantiere = villa;
        f.m_strCodice = QString::number(10 + titoli.size());
        f.m_strTotale = QStringLiteral("61,00");
        f.m_dtData = COleDateTime(2024, 4, 1, 0, 0, 0);
        f.m_dtDataPagamento.SetStatus(COleDateTime::null);
        return IDOK;
    });
    a.dlg.OnBnClickedModifica();
    a.l()->m_nCurItem = -1;
    a.dlg.OnBnClickedDuplica();
    EXPECT_EQ(titoli, (QStringList{QStringLiteral("Nuova"), QStringLiteral("Nuova")}));
    // Both at the fill's row count, the second before the first.
    ASSERT_EQ(a.l()->GetItemCount(), 4);
    EXPECT_EQ(a.l()->GetItemText(2, A::ColNumero), QStringLiteral("12"));
    EXPECT_EQ(a.l()->GetItemText(3, A::ColNumero), QStringLiteral("11"));
    EXPECT_EQ(a.l()->GetItemText(2, A::ColData), QStringLiteral("01/04/24"));
    EXPECT_EQ(a.l()->GetItemText(2, A::ColDataPagamento), QString());
    EXPECT_EQ(a.l()->m_nCurItem, 2);
    EXPECT_TRUE(a.l()->IsItemSelected(2));
    a.l()->DeselectAll();
    EXPECT_EQ(coloreTesto(a.l(), 2), GetColorByIndex(10));
    // The footer adds up the four listed rows: 100,00 + 100,00 + 61,00 + 61,00.
    EXPECT_EQ(a.dlg.m_strTotFatture, QStringLiteral("322,00"));
    EXPECT_EQ(a.dlg.GetDlgItemText(A::IDC_NUMERO_FATTURE), QStringLiteral("4"));
}

TEST_F(ArchivioFattureVenTest, ModificaConFiltroInCorsoRiscriveLaRigaGiusta)
{
    const QString f1 = fattura(rossi, villa, {2024, 3, 1}, "1", 100);
    const QString f2 = fattura(bianchi, villa, {2024, 3, 2}, "2", 100);
    Archivio a;
    a.l()->m_nCurItem = a.riga(f2);
    a.scrivi(A::IDC_FILTRO_CLIENTE, QStringLiteral("bian"));
    ASSERT_TRUE(a.dlg.IsTimerPending(A::TimerCliente));
    QString apertaCon;
    desk->onModal<DlgFatturaVen>([&](DlgFatturaVen& f) {
        apertaCon = f.m_strTitolo + "|" + f.m_strID;
        // The filter's tick waits for the editor; the rows move under it all the same.
        EXPECT_FALSE(a.dlg.IsTimerPending(A::TimerCliente));
        a.l()->SortItems(A::ColId, FALSE);
        f.m_strCodice = QStringLiteral("2bis");
        f.m_dtData = COleDateTime(2024, 3, 2, 0, 0, 0);
        return IDOK;
    });
    a.dlg.OnBnClickedModifica();
    EXPECT_EQ(apertaCon, QStringLiteral(" MODIFICA -> Bianchi Srl|") + f2);
    EXPECT_EQ(a.l()->GetItemText(a.riga(f2), A::ColNumero), QStringLiteral("2bis"));
    EXPECT_EQ(a.l()->GetItemText(a.riga(f1), A::ColNumero), QStringLiteral("1"));
    // The typed filter then takes effect.
    ASSERT_TRUE(a.dlg.IsTimerPending(A::TimerCliente));
    ASSERT_TRUE(a.dlg.FireTimer(A::TimerCliente));
    EXPECT_EQ(a.ids(), std::set<QString>{f2});
}

TEST_F(ArchivioFattureVenTest, SoloLUltimaFatturaSiEliminaConRigheEMagazzino)
{
    // Last year's invoice number 1 and this year's: the same number, different invoices.
    const QString vecchia = fattura(rossi, villa, {2023, 5, 1}, "1", 100);
    riga(vecchia, "Tubo rame", 3);
    const QString conSito = fattura(rossi, villa, {2024, 3, 1}, "2", 100);
    riga(conSito, "Tubo rame", 2);
    const QString senzaSito = fattura(bianchi, "0", {2024, 3, 2}, "1", 100);
    riga(senzaSito, "Tubo rame", 4);
    pagamento(senzaSito, 100);
    exec({QStringLiteral(
              "INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QSCARICO, QGIACE) VALUES (%1, %2, 10, 5, 5)")
              .arg(villa, articolo),
          QStringLiteral(
              "INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QSCARICO, QGIACE) VALUES (1, %1, 10, 4, 6)")
              .arg(articolo)});
    Archivio a;
    a.l()->SortItems(A::ColId, TRUE);

    // Not the newest: refused with the stop icon, before any question.
    for (const QString& id : {vecchia, conSito}) {
        a.l()->m_nCurItem = a.riga(id);
        a.dlg.OnBnClickedElimina();
    }
    ASSERT_EQ(desk->boxes.size(), 2u);
    EXPECT_EQ(
        desk->boxes[0].text,
        QStringLiteral("E possibile eliminare solo l'ultima fattura. \n\nLe altre prova a modificarle."));
    EXPECT_TRUE(desk->boxes[0].type & MB_ICONSTOP);
    EXPECT_TRUE(messaggi.isEmpty());
    EXPECT_EQ(a.l()->GetItemCount(), 3);

    // The newest, named by its payment and its credit note: refused, listing them, before any
    // question; nothing goes.
    exec(QStringLiteral("INSERT INTO NOTEACCR (COD, DATA, IDFATT) VALUES ('NC1', #2024/03/12#, %1)").arg(senzaSito));
    a.l()->m_nCurItem = a.riga(senzaSito);
    a.dlg.OnBnClickedElimina();
    ASSERT_EQ(desk->boxes.size(), 3u);
    EXPECT_EQ(desk->boxes[2].text,
              QStringLiteral("Impossibile cancellare la Fattura VENDITA 1 collegata a: \n\n"
                             "\tNota Accredito N\u00B0 NC1 - Del: 12/03/24;\n"
                             "\tPagamento di \u20AC 100,00 - Del: 10/03/24;\n"));
    EXPECT_TRUE(messaggi.isEmpty());
    EXPECT_EQ(text("SELECT COUNT(*) FROM FATTUREV WHERE ID = " + senzaSito), QStringLiteral("1"));
    EXPECT_EQ(a.l()->GetItemCount(), 3);
    // Once the credit note and the payment are gone, the invoice can go.
    exec({QStringLiteral("DELETE FROM NOTEACCR"), QStringLiteral("DELETE FROM PAGAMENTI")});

    // The newest, without a site: its unloads came off site 1, recomputed there.
    risposta = IDCANCEL;
    a.dlg.OnBnClickedElimina();
    EXPECT_EQ(a.l()->GetItemCount(), 3);
    risposta = IDOK;
    a.dlg.OnBnClickedElimina();
    EXPECT_EQ(messaggi.last(),
              QStringLiteral("Sei sicuro di voler cancellare la Fattura VENDITA:\n\n 1 / Bianchi Srl"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM FATTUREV WHERE ID = " + senzaSito), QStringLiteral("0"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM FATTUREVEL WHERE IDFATTV = " + senzaSito), QStringLiteral("0"));
    EXPECT_EQ(cell("SELECT QSCARICO FROM MAGAZZINIC WHERE IDCANT = 1"), QVariant(0.0));
    EXPECT_EQ(cell("SELECT QGIACE FROM MAGAZZINIC WHERE IDCANT = 1"), QVariant(10.0));
    EXPECT_EQ(cell("SELECT QSCARICO FROM MAGAZZINIC WHERE IDCANT = " + villa), QVariant(5.0));
    ASSERT_EQ(a.l()->GetItemCount(), 2);
    EXPECT_EQ(a.l()->m_nCurItem, 1);
    EXPECT_EQ(a.dlg.m_nRighe, 2);
    // The footer adds up the two invoices still listed.
    EXPECT_EQ(a.dlg.GetDlgItemText(A::IDC_NUMERO_FATTURE), QStringLiteral("2"));
    EXPECT_EQ(a.dlg.m_strTotFatture, QStringLiteral("200,00"));
    EXPECT_EQ(a.dlg.m_strTotImponibile, QStringLiteral("163,94"));

    // A new invoice takes a new identity: the deleted one's payment is not its own.
    const QString nuova = fattura(rossi, villa, {2024, 3, 5}, "3", 50);
    EXPECT_GT(nuova.toInt(), senzaSito.toInt());
    EXPECT_EQ(StrToDouble(theApp.DBGetFatturaVPagamenti(nuova, "0")), 0.0);

    // The newest invoice is now one the list does not show: every listed row is refused.
    a.l()->m_nCurItem = a.riga(conSito);
    a.dlg.OnBnClickedElimina();
    EXPECT_EQ(desk->boxes.size(), 4u);
    EXPECT_EQ(a.l()->GetItemCount(), 2);
}

TEST_F(ArchivioFattureVenTest, EliminazioneInterrottaLasciaFatturaERighe)
{
    const QString seconda = fattura(rossi, villa, {2024, 3, 1}, "1", 100);
    const QString prima = fattura(rossi, villa, {2024, 3, 2}, "2", 100);
    riga(prima, "Tubo rame", 2);
    Archivio a;
    a.l()->SortItems(A::ColId, FALSE); // the newest first
    ASSERT_EQ(a.l()->GetItemText(0, A::ColId), prima);
    ASSERT_EQ(
        sqlite3_exec(
            theApp.m_pDB->handle(),
            "CREATE TRIGGER NODEL BEFORE DELETE ON FATTUREVEL BEGIN SELECT RAISE(ABORT, 'bloccato'); END",
            nullptr, nullptr, nullptr),
        SQLITE_OK);
    a.l()->m_nCurItem = 0;
    a.dlg.OnBnClickedElimina();
    ASSERT_EQ(desk->boxes.size(), 1u);
    EXPECT_TRUE(desk->boxes[0].text.contains(QStringLiteral("bloccato")));
    EXPECT_EQ(text("SELECT COUNT(*) FROM FATTUREV WHERE ID = " + prima), QStringLiteral("1"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM FATTUREVEL WHERE IDFATTV = " + prima), QStringLiteral("1"));
    EXPECT_EQ(a.l()->GetItemCount(), 2);

    // Without the obstacle the first row goes and the new first row is current.
    ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(), "DROP TRIGGER NODEL", nullptr, nullptr, nullptr),
              SQLITE_OK);
    a.dlg.OnBnClickedElimina();
    ASSERT_EQ(a.l()->GetItemCount(), 1);
    EXPECT_EQ(a.l()->m_nCurItem, 0);
    EXPECT_TRUE(a.l()->IsItemSelected(0));
    EXPECT_EQ(a.l()->GetItemText(0, A::ColId), seconda);
}

TEST_F(ArchivioFattureVenTest, LeListeSiFermanoADiecimilaRighe)
{
    // Rossi's invoices fill the cap; Bianchi's two are written after them but dated before, each
    // with a line of pipe: the oldest, the cap leaves them out.
    for (const char* tabella : {"FATTUREV", "FATTUREVP"}) {
        CDaoTransaction t(theApp.m_pDB);
        for (int i = 0; i < A::kMaxRighe + 3; ++i)
            exec(QStringLiteral("INSERT INTO %1 (IDCL, IDCANT, DATA, COD, IMPONIBILE, IVA, TOTALE) VALUES (%2, %3, "
                                "#2024/03/01#, '%4', 1, 0.22, 1.22)")
                     .arg(QLatin1String(tabella), rossi, villa)
                     .arg(i));
        t.Commit();
    }
    for (int i = 0; i < 2; ++i)
        riga(fattura(bianchi, villa, {2024, 2, 28}, QStringLiteral("B%1").arg(i), 10), "Tubo rame", 1);
    const QString ultima = text("SELECT TOP 1 ID FROM FATTUREV ORDER BY ID DESC");

    // The count says how many there are when the cap cut the list, so that the totals of the
    // listed rows are not read as the whole: 10,003 of Rossi and 2 of Bianchi.
    const struct
    {
        const char* caso;
        const char* filtroCliente;
        int righe;
        const char* numero;
        const char* totale;
    } casi[] = {{"all", "", A::kMaxRighe, "10.000 di 10.005", "12.200,00"},
                {"a name filter that the cap cuts too", "rossi", A::kMaxRighe, "10.000 di 10.003", "12.200,00"},
                {"text filter past the cap", "bianchi", 2, "2", "20,00"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Archivio a([&](A& d) { d.m_strFiltroCliente = QString::fromLatin1(c.filtroCliente); });
        EXPECT_EQ(a.l()->GetItemCount(), c.righe);
        EXPECT_EQ(a.dlg.GetDlgItemText(A::IDC_NUMERO_FATTURE), QString::fromLatin1(c.numero));
        // Whole in its box, the frame aside.
        const auto* numero = qobject_cast<QLineEdit*>(a.dlg.GetDlgItem(A::IDC_NUMERO_FATTURE));
        EXPECT_LE(numero->fontMetrics().horizontalAdvance(numero->text()) + 8, numero->width());
        EXPECT_EQ(a.dlg.GetDlgItemText(A::IDC_TOT_FATTURE), QString::fromLatin1(c.totale));
        EXPECT_EQ(a.riga(ultima) >= 0, c.righe == 2);
    }
    // A longer article text on a list the cap cut reads the invoices again: pruning would
    // leave none, as Bianchi's are past the cap.
    Archivio a([](A& d) { d.m_strFiltroCliente.clear(); });
    ASSERT_EQ(a.l()->GetItemCount(), A::kMaxRighe);
    a.scrivi(A::IDC_FILTRO_ARTICOLO, QStringLiteral("tubo"));
    ASSERT_TRUE(a.dlg.FireTimer(A::TimerArticolo));
    EXPECT_EQ(a.l()->GetItemCount(), 2);
    EXPECT_GE(a.riga(ultima), 0);

    DlgArchivioFattureVenProv p;
    p.InitDialog();
    EXPECT_EQ(p.Lista()->GetItemCount(), A::kMaxRighe);
    EXPECT_EQ(p.Lista()->GetItemText(0, DlgArchivioFattureVenProv::ColCliente), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(p.Lista()->GetItemText(0, DlgArchivioFattureVenProv::ColCantiere), QStringLiteral("Villa Rossi"));
}
