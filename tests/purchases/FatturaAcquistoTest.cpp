// The purchase invoice for goods: the proposed identity and number, the supplier's free notes,
// totals, claims and releases in one save, and the refusals that keep another supplier's notes
// or a note chosen twice out of the invoice.
#include "AcquistiFixture.h"

#include "QS_Func/QS_ListCtrlInPlaceCombo.h"
#include "app/MainApp.h"
#include "clients_suppliers/DlgArchivioFornitori.h"
#include "purchases/TotaliFatturaAcquisto.h"
#include "support/TastieraItaliana.h"

namespace {

class FatturaAcquisto : public AcquistiTest
{
protected:
    void SetUp() override
    {
        AcquistiTest::SetUp();
        idFor = fornitore(QStringLiteral("Edilmateriali"));
        idFor2 = fornitore(QStringLiteral("Ferramenta Bassi"));
        d1 = ddt(idFor, QStringLiteral("D1"), 1000, 200);
        d2 = ddt(idFor, QStringLiteral("D2"), 200, 40);
        riga(ddt(idFor2, QStringLiteral("D1"), 500, 100), 500);
        ddt(idFor, QStringLiteral("D9"), 10, 2, QStringLiteral("77"));
        const QString art = articolo(QStringLiteral("A1"), QStringLiteral("Cemento"));
        exec(QStringLiteral("INSERT INTO DDTACQEL (IDDDT, IDART, QUANTITA, IMPORTO, IVA) VALUES (%1, %2, 1, 1000, 20)")
                 .arg(d1, art));
        riga(d2, 200);
    }
    // The invoice reckons its VAT on its notes' lines: a note's line as its header has it.
    static void riga(const QString& nota, double importo)
    {
        exec(QStringLiteral("INSERT INTO DDTACQEL (IDDDT, IDART, QUANTITA, IMPORTO, IVA) VALUES (%1, 0, 1, %2, 20)")
                 .arg(nota)
                 .arg(importo));
    }
    std::unique_ptr<DlgFatturaAcquisto> Apri(const QString& id = QString())
    {
        auto d = std::make_unique<DlgFatturaAcquisto>();
        d->m_strID = id;
        d->m_strIDCarica = id;
        d->InitDialog();
        d->show();
        return d;
    }
    static QString G(const DlgFatturaAcquisto& d, int r, int c) { return d.Griglia()->GetItemText(r, c); }
    static void Scegli(DlgFatturaAcquisto& d, int r, const QString& cod)
    {
        QS_ListCtrl* l = d.Griglia();
        l->m_nCurItem = r;
        l->m_nEditColumn = DlgFatturaAcquisto::COL_COD;
        l->EndLabelEditFrom(nullptr, r, DlgFatturaAcquisto::COL_COD, cod);
    }
    static QStringList Scelte(DlgFatturaAcquisto& d, int r)
    {
        QStringList l;
        d.Griglia()->m_nCurItem = r;
        d.OnListEditBegin(WPARAM(DlgFatturaAcquisto::COL_COD), reinterpret_cast<LPARAM>(&l));
        return l;
    }
    static QString Idfattura(const QString& idDdt)
    {
        return text(QStringLiteral("SELECT IDFATTURA FROM DDTACQ WHERE ID=") + idDdt);
    }
    QString idFor, idFor2, d1, d2;
};

} // namespace

TEST_F(FatturaAcquisto, NuovaPropostaSceltaTotaliESalvataggio)
{
    auto d = Apri();
    EXPECT_EQ(d->m_strID, QStringLiteral("1"));
    EXPECT_EQ(d->m_strCodice, QStringLiteral("1"));
    EXPECT_EQ(d->Griglia()->GetItemCount(), 50);
    // Without a supplier no note is taken.
    Scegli(*d, 0, QStringLiteral("D1"));
    ASSERT_FALSE(desk->boxTexts().isEmpty());
    EXPECT_EQ(desk->boxTexts().last(), QStringLiteral("Selezionare prima un fornitore!"));
    EXPECT_EQ(G(*d, 0, 1), QString());
    ScegliVoce(*d, DlgFatturaAcquisto::IDC_FORNITORE, QStringLiteral("Edilmateriali"));
    EXPECT_EQ(d->m_strIDFornitore, idFor);
    QStringList scelte = Scelte(*d, 0);
    scelte.sort();
    EXPECT_EQ(scelte, (QStringList{QStringLiteral("D1"), QStringLiteral("D2")}));

    // The first note takes the untouched number; the other supplier's D1 stays out.
    Scegli(*d, 0, QStringLiteral("D1"));
    EXPECT_EQ(G(*d, 0, DlgFatturaAcquisto::COL_IDDDT), d1);
    EXPECT_EQ(d->m_strCodice, QStringLiteral("D1"));
    EXPECT_EQ(d->Righe()->GetItemCount(), 1);
    // A note chosen twice is refused; a note below an empty row counts.
    const size_t box = desk->boxes.size();
    Scegli(*d, 1, QStringLiteral("D1"));
    ASSERT_GT(desk->boxes.size(), box);
    EXPECT_TRUE(desk->boxTexts().last().contains(QStringLiteral("già nella fattura")));
    EXPECT_EQ(G(*d, 1, 1), QString());
    Scegli(*d, 3, QStringLiteral("D2"));
    EXPECT_EQ(d->m_strCodice, QStringLiteral("D1"));
    EXPECT_EQ(d->m_strImponibile, QStringLiteral("1.200,00"));
    // A supplier change with notes listed is refused.
    ScegliVoce(*d, DlgFatturaAcquisto::IDC_FORNITORE, QStringLiteral("Ferramenta Bassi"));
    EXPECT_EQ(d->m_strIDFornitore, idFor);
    EXPECT_EQ(d->m_strFornitore, QStringLiteral("Edilmateriali"));
    EXPECT_EQ(d->GetDlgItemAs<QComboBox>(DlgFatturaAcquisto::IDC_FORNITORE)->currentText(), QStringLiteral("Edilmateriali"));

    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK);
    const QString id = d->m_strIDCarica;
    EXPECT_EQ(id, ultimo("FATTUREACQ"));
    EXPECT_EQ(Idfattura(d1), id);
    EXPECT_EQ(Idfattura(d2), id);
    EXPECT_EQ(text(QStringLiteral("SELECT IMPONIBILE FROM FATTUREACQ WHERE ID=") + id), QStringLiteral("1200"));
    EXPECT_EQ(text(QStringLiteral("SELECT IDFOR FROM FATTUREACQ WHERE ID=") + id), idFor);
}

TEST_F(FatturaAcquisto, ScontoCaricatoAllAliquotaDellaPrimaRiga)
{
    exec(QStringLiteral("INSERT INTO FATTUREACQ (DATA, COD, IDFOR, SCONTOU, IMPONIBILE) VALUES ('2026 3 5', 'F7', %1, 100, 0)")
             .arg(idFor));
    const QString id = ultimo("FATTUREACQ");
    exec(QStringLiteral("UPDATE DDTACQ SET IDFATTURA=%1 WHERE ID IN (%2, %3)").arg(id, d1, d2));
    auto d = Apri(id);
    EXPECT_EQ(d->m_strFornitore, QStringLiteral("Edilmateriali"));
    EXPECT_EQ(G(*d, 0, 0), id);
    // A removal recomputes: (1000 + 200) less 100; VAT 240 less 20 % of 100.
    Scegli(*d, 5, QStringLiteral("D2")); // not offered again: already claimed by this invoice
    EXPECT_EQ(G(*d, 5, 1), QString());
    d->Griglia()->m_nCurItem = 10;
    d->OnBnClickedEliminaDdt(); // a blank row: nothing
    d->CalcolaTotali();
    EXPECT_EQ(d->m_strImponibile, QStringLiteral("1.100,00"));
    EXPECT_EQ(d->m_strIva, QStringLiteral("220,00"));
    EXPECT_EQ(d->m_strTotale, QStringLiteral("1.320,00"));
}

TEST_F(FatturaAcquisto, RimozioneSvincolataAlSalvataggioTenutaAllAnnullo)
{
    exec(QStringLiteral("INSERT INTO FATTUREACQ (DATA, COD, IDFOR) VALUES ('2026 3 5', 'F7', %1)").arg(idFor));
    const QString id = ultimo("FATTUREACQ");
    exec(QStringLiteral("UPDATE DDTACQ SET IDFATTURA=%1 WHERE ID IN (%2, %3)").arg(id, d1, d2));
    {
        auto d = Apri(id);
        const int r = G(*d, 0, DlgFatturaAcquisto::COL_IDDDT) == d2 ? 0 : 1;
        d->Griglia()->m_nCurItem = r;
        d->OnBnClickedEliminaDdt();
        EXPECT_TRUE(d->Modificato());
        int domande = 0;
        RispondiChiusura(*desk, domande, 7);
        d->OnBnClickedCancel();
        EXPECT_EQ(domande, 1);
        EXPECT_EQ(Idfattura(d2), id);
    }
    auto d = Apri(id);
    const int r = G(*d, 0, DlgFatturaAcquisto::COL_IDDDT) == d2 ? 0 : 1;
    d->Griglia()->m_nCurItem = r;
    d->OnBnClickedEliminaDdt();
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK);
    EXPECT_EQ(Idfattura(d2), QStringLiteral("0"));
    EXPECT_EQ(Idfattura(d1), id);
}

// The lower grid follows the notes: after "Elimina DDT" it shows the lines of the note in the row
// that becomes current, or nothing, never the removed note's. Before, the removed note's lines
// stayed (the totals and the save were right). Clicked as the clerk does; saved and read back.
TEST_F(FatturaAcquisto, EliminaDdtLeRigheSeguonoLeNote)
{
    exec(QStringLiteral("INSERT INTO FATTUREACQ (DATA, COD, IDFOR) VALUES ('2026 3 5', 'F7', %1)").arg(idFor));
    const QString id = ultimo("FATTUREACQ");
    exec(QStringLiteral("UPDATE DDTACQ SET IDFATTURA=%1 WHERE ID IN (%2, %3)").arg(id, d1, d2));
    exec(QStringLiteral("INSERT INTO DDTACQEL (IDDDT, IDART, QUANTITA, IMPORTO, IVA) VALUES (%1, %2, 2, 100, 20)")
             .arg(d2, articolo(QStringLiteral("RAD800"), QStringLiteral("Radiatore alluminio 800"))));
    auto d = Apri(id);
    QS_ListCtrl* l = d->Griglia();
    const auto clic = [&](int r) {
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                          l->visualRect(l->model()->index(r, DlgFatturaAcquisto::COL_COD)).center());
        QApplication::processEvents();
    };
    const auto mostrate = [&] {
        QStringList nomi;
        for (int r = 0; r < d->Righe()->GetItemCount(); ++r)
            nomi << d->Righe()->GetItemText(r, 1);
        return nomi;
    };
    // What the lower grid must show for the note in row r: its lines, or nothing.
    const auto righeDi = [&](int r) {
        const QString nota = G(*d, r, DlgFatturaAcquisto::COL_IDDDT).trimmed();
        return nota == d1 ? QStringList{QStringLiteral("Cemento")}
               : nota == d2 ? QStringList{QStringLiteral("Radiatore alluminio 800")}
                            : QStringList();
    };
    ASSERT_TRUE(d->RigaConDDT(1) && !d->RigaConDDT(2));
    // The note in the last listed row removed: the row after it holds none.
    clic(1);
    ASSERT_EQ(mostrate(), righeDi(1));
    ASSERT_FALSE(mostrate().isEmpty());
    QTest::mouseClick(d->GetDlgItem(DlgFatturaAcquisto::IDC_ELIMINA_DDT), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(mostrate(), righeDi(l->m_nCurItem));
    EXPECT_EQ(mostrate(), QStringList());
    // The other one, from its own row.
    clic(0);
    EXPECT_EQ(mostrate(), righeDi(0));
    EXPECT_FALSE(mostrate().isEmpty());
    QTest::mouseClick(d->GetDlgItem(DlgFatturaAcquisto::IDC_ELIMINA_DDT), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(mostrate(), QStringList());
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_EQ(Idfattura(d1), QStringLiteral("0"));
    EXPECT_EQ(Idfattura(d2), QStringLiteral("0"));
}

TEST_F(FatturaAcquisto, NuovoDdtNonEntraModificaDaRigaVuotaSoloDelFornitore)
{
    auto d = Apri();
    ScegliVoce(*d, DlgFatturaAcquisto::IDC_FORNITORE, QStringLiteral("Edilmateriali"));
    desk->onModal<DlgDdtAcquisto>([&](DlgDdtAcquisto& n) {
        EXPECT_EQ(n.m_strIDFornitore, idFor);
        EXPECT_EQ(n.m_strFornitore, QStringLiteral("Edilmateriali"));
        return IDOK;
    }, true);
    d->OnBnClickedNuovoDdt();
    int note = 0;
    for (int r = 0; r < d->Griglia()->GetItemCount(); ++r)
        if (d->RigaConDDT(r)) ++note;
    EXPECT_EQ(note, 0);

    // From a blank row: the note made for another supplier is refused, the supplier's taken.
    const QString altro = ddt(idFor2, QStringLiteral("X1"), 5, 1);
    const QString mio = ddt(idFor, QStringLiteral("M1"), 300, 60);
    riga(mio, 300);
    for (const QString& nuovo : {altro, mio}) {
        desk->onModal<DlgDdtAcquisto>([nuovo](DlgDdtAcquisto& n) {
            EXPECT_TRUE(n.m_strIDCarica.isEmpty());
            n.m_strIDCarica = nuovo;
            n.m_strCodice = QStringLiteral("M1");
            n.m_strImponibile = QStringLiteral("300");
            n.m_strIva = QStringLiteral("60");
            n.m_dtData = COleDateTime::GetCurrentTime();
            return IDOK;
        }, true);
        d->Griglia()->m_nCurItem = 2;
        d->OnBnClickedModificaDdt();
    }
    ASSERT_FALSE(desk->boxTexts().isEmpty());
    EXPECT_TRUE(desk->boxTexts().last().contains(QStringLiteral("non è del fornitore della fattura")));
    EXPECT_EQ(G(*d, 2, DlgFatturaAcquisto::COL_IDDDT), mio);
    EXPECT_EQ(d->m_strImponibile, QStringLiteral("300,00"));
    d->OnBnClickedOk();
    EXPECT_EQ(Idfattura(mio), d->m_strIDCarica);
    EXPECT_EQ(Idfattura(altro), QStringLiteral("0"));

    // Reopened: a listed note moved to another supplier in its editor leaves the invoice.
    auto e = Apri(d->m_strIDCarica);
    ASSERT_EQ(G(*e, 0, DlgFatturaAcquisto::COL_IDDDT), mio);
    desk->onModal<DlgDdtAcquisto>([&](DlgDdtAcquisto& n) {
        EXPECT_EQ(n.m_strIDCarica, mio);
        exec(QStringLiteral("UPDATE DDTACQ SET IDFOR = %1 WHERE ID = %2").arg(idFor2, mio));
        return IDOK;
    }, true);
    e->Griglia()->m_nCurItem = 0;
    e->OnBnClickedModificaDdt();
    EXPECT_FALSE(e->RigaConDDT(0));
    e->OnBnClickedOk();
    EXPECT_EQ(Idfattura(mio), QStringLiteral("0"));
}

TEST_F(FatturaAcquisto, TestataRifiutataNonCollegaNullaERestaAperta)
{
    auto d = Apri();
    ScegliVoce(*d, DlgFatturaAcquisto::IDC_FORNITORE, QStringLiteral("Edilmateriali"));
    Scegli(*d, 0, QStringLiteral("D1"));
    Rifiuta(QStringLiteral("INSERT"), QStringLiteral("FATTUREACQ"));
    d->OnBnClickedOk();
    EXPECT_FALSE(d->IsEnded());
    EXPECT_TRUE(d->m_strIDCarica.isEmpty());
    ASSERT_FALSE(desk->boxTexts().isEmpty());
    EXPECT_TRUE(desk->boxTexts().last().contains(QStringLiteral("istruzione rifiutata")));
    EXPECT_EQ(Idfattura(d1), QStringLiteral("0"));
    Accetta(QStringLiteral("INSERT"));
    d->OnBnClickedOk();
    EXPECT_EQ(d->GetResult(), IDOK);
    EXPECT_EQ(Idfattura(d1), d->m_strIDCarica);
}

TEST_F(FatturaAcquisto, FornitoreDalSelettore)
{
    // A supplier outside the article suppliers' list is added to the box by the picker.
    exec(QStringLiteral("UPDATE FORNITORI SET IDCAT = 2 WHERE ID = ") + idFor2);
    auto d = Apri();
    ASSERT_LT(Voce(*d, DlgFatturaAcquisto::IDC_FORNITORE, QStringLiteral("Ferramenta Bassi")), 0);
    desk->onModal<DlgArchivioFornitori>([](DlgArchivioFornitori& a) {
        EXPECT_EQ(a.m_nSeleziona, 1);
        a.m_strSelNome = QStringLiteral("Ferramenta Bassi");
        return IDOK;
    }, true);
    Scrivi(*d, DlgFatturaAcquisto::IDC_NOTE, QStringLiteral("scritta prima"));
    d->OnBnClickedSceltaFornitore();
    EXPECT_EQ(d->m_strIDFornitore, idFor2);
    EXPECT_EQ(d->GetDlgItemAs<QComboBox>(DlgFatturaAcquisto::IDC_FORNITORE)->currentText(), QStringLiteral("Ferramenta Bassi"));
    EXPECT_EQ(d->m_strNote, QStringLiteral("scritta prima"));
    Scegli(*d, 0, QStringLiteral("D1"));
    ASSERT_TRUE(d->RigaConDDT(0));
    EXPECT_EQ(d->m_strImponibile, QStringLiteral("500,00"));
    // With a note listed another supplier is refused, by the picker too.
    desk->onModal<DlgArchivioFornitori>([](DlgArchivioFornitori& a) {
        a.m_strSelNome = QStringLiteral("Edilmateriali");
        return IDOK;
    });
    d->OnBnClickedSceltaFornitore();
    EXPECT_EQ(d->m_strIDFornitore, idFor2);
    ASSERT_FALSE(desk->boxTexts().isEmpty());
    EXPECT_TRUE(desk->boxTexts().last().contains(QStringLiteral("prima di cambiare fornitore")));
}

TEST_F(FatturaAcquisto, ElencoFornitoriEIdentitaDelSelettore)
{
    // A supplier saved without a category (its editor shows it as category 1) supplies articles;
    // one whose category supplies only services does not.
    exec(QStringLiteral("INSERT INTO FORNITORI (NOME, IDCAT) VALUES ('Edil', 0)"));
    const QString idEdil = ultimo("FORNITORI");
    exec(QStringLiteral("INSERT INTO FORNITORI (NOME, IDCAT) VALUES ('Edil', 2)"));
    const QString idEdilServizi = ultimo("FORNITORI");
    exec(QStringLiteral("INSERT INTO FORNITORI (NOME, IDCAT) VALUES ('Posatori Riuniti', 2)"));
    const QStringList attesi{"Edil", "Edilmateriali", "Ferramenta Bassi"};
    auto d = Apri();
    DlgDdtAcquisto n;
    DocumentoTest::Apri(n);
    for (QComboBox* cb : {d->GetDlgItemAs<QComboBox>(DlgFatturaAcquisto::IDC_FORNITORE),
                          n.GetDlgItemAs<QComboBox>(DlgDdtAcquisto::IDC_FORNITORE)}) {
        QStringList voci;
        for (int i = 0; i < cb->count(); ++i)
            voci << cb->itemText(i);
        EXPECT_EQ(voci, attesi);
    }

    // The picker's row is the supplier: its identity, and its own name in the box (not the
    // supplier whose name merely begins the same way).
    for (const QString& id : {idEdilServizi, idEdil}) {
        desk->onModal<DlgArchivioFornitori>([&](DlgArchivioFornitori& a) {
            a.m_strSelNome = QStringLiteral("Edil");
            a.m_strSelID = id;
            return IDOK;
        }, true);
        d->OnBnClickedSceltaFornitore();
        EXPECT_EQ(d->m_strIDFornitore, id);
        EXPECT_EQ(d->GetDlgItemAs<QComboBox>(DlgFatturaAcquisto::IDC_FORNITORE)->currentText(), QStringLiteral("Edil"));
    }
    d->UpdateData(TRUE);
    EXPECT_EQ(d->m_strFornitore, QStringLiteral("Edil"));
}

// A note's number typed into the cell pressed open takes only a free note of the supplier with
// that number: any other number is told by name and stays in the cell, open, to be corrected.
TEST_F(FatturaAcquisto, CodiceDdtDigitatoSoloSeEsiste)
{
    auto d = Apri();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    ScegliVoce(*d, DlgFatturaAcquisto::IDC_FORNITORE, QStringLiteral("Edilmateriali"));
    QS_ListCtrl* l = d->Griglia();
    // "D5" names no note: before, the list's own search took D1.
    DigitaInCella(l, 0, DlgFatturaAcquisto::COL_COD, QStringLiteral("D5"));
    EXPECT_EQ(desk->boxTexts(),
              QStringList{QStringLiteral("Codice \"D5\" non trovato tra i DDT del fornitore non ancora fatturati.\n"
                                         "Correggere il codice o sceglierlo dall'elenco.")});
    EXPECT_EQ(G(*d, 0, DlgFatturaAcquisto::COL_IDDDT), QString());
    ASSERT_NE(qobject_cast<QS_ListInPlaceCombo*>(l->GetInPlaceEditor()), nullptr);
    QTest::keyClick(DestinatarioTasti(), Qt::Key_End); // the text comes back selected
    CorreggiCella(1, QStringLiteral("2"));
    EXPECT_EQ(G(*d, 0, DlgFatturaAcquisto::COL_COD), QStringLiteral("D2"));
    EXPECT_EQ(G(*d, 0, DlgFatturaAcquisto::COL_IDDDT), d2);
    EXPECT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(" | "));
}

// A note's whole number, then End and Enter: that note. Before, End took the list's last note
// (D2, hidden by the typed "D1"), which the save then marked invoiced. F10 saves, as the OK's tip
// says.
TEST_F(FatturaAcquisto, FineNonSceglieUnAltroDdt)
{
    auto d = Apri();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    ScegliVoce(*d, DlgFatturaAcquisto::IDC_FORNITORE, QStringLiteral("Edilmateriali"));
    QS_ListCtrl* l = d->Griglia();
    DigitaInCella(l, 0, DlgFatturaAcquisto::COL_COD, QStringLiteral("D1"), {Qt::Key_End, Qt::Key_Home});
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(G(*d, 0, DlgFatturaAcquisto::COL_IDDDT), d1);
    EXPECT_EQ(G(*d, 1, DlgFatturaAcquisto::COL_IDDDT), QString());
    QTest::keyClick(l, Qt::Key_F10);
    QApplication::processEvents();
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(Idfattura(d1), d->m_strIDCarica);
    EXPECT_NE(Idfattura(d2), d->m_strIDCarica);
}

// 1187/26 gathers B-201 and B-214: its VAT is reckoned per rate on the notes' taxable sums, as
// the supplier's invoice has it, not added up from the notes' VAT; the supplier's archive
// follows. An invoice stored before keeps what it stored until it or one of its notes changes.
TEST_F(FatturaAcquisto, IvaPerAliquotaSulleNoteComeIlFornitore)
{
    const QString forn = fornitore(QStringLiteral("Termoidraulica Rota"));
    auto nota = [&](const char* cod, std::vector<std::pair<double, double>> righe, double imponibile, double iva) {
        const QString id = ddt(forn, QString::fromLatin1(cod), imponibile, iva);
        for (const auto& [importo, aliquota] : righe)
            exec(QStringLiteral("INSERT INTO DDTACQEL (IDDDT, IDART, QUANTITA, IMPORTO, IVA) VALUES (%1, 0, 1, %2, %3)")
                     .arg(id)
                     .arg(importo)
                     .arg(aliquota));
        return id;
    };
    // The notes' own VAT: 117,82 + 200,59 and 114,83 + 97,85.
    nota("B-201", {{1178.22, 10}, {911.76, 22}}, 2089.98, 318.41);
    nota("B-214", {{1148.34, 10}, {2446.32, 4}}, 3594.66, 212.68);
    auto d = Apri();
    ScegliVoce(*d, DlgFatturaAcquisto::IDC_FORNITORE, QStringLiteral("Termoidraulica Rota"));
    Scegli(*d, 0, QStringLiteral("B-201"));
    Scegli(*d, 1, QStringLiteral("B-214"));
    // 10 % on 2.326,56 = 232,66 where the notes give 232,65: 5.684,64 + 531,10.
    EXPECT_EQ(d->m_strImponibile, QStringLiteral("5.684,64"));
    EXPECT_EQ(d->m_strIva, QStringLiteral("531,10"));
    EXPECT_EQ(d->m_strTotale, QStringLiteral("6.215,74"));
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK);
    const QString id = d->m_strIDCarica;
    EXPECT_EQ(text(QStringLiteral("SELECT IVA FROM FATTUREACQ WHERE ID=") + id), QStringLiteral("531.1"));
    EXPECT_EQ(text(QStringLiteral("SELECT TOTALE FROM FATTUREACQ WHERE ID=") + id), QStringLiteral("6215.74"));
    EXPECT_EQ(theApp.DBGetFornitoreTotaleAcquisti(forn), QStringLiteral("6.215,74"));

    // Stored before with the notes' sum: opened and saved untouched, it keeps it.
    exec(QStringLiteral("UPDATE FATTUREACQ SET IVA=531.09, TOTALE=6215.73 WHERE ID=") + id);
    {
        auto v = Apri(id);
        EXPECT_EQ(v->m_strTotale, QStringLiteral("6.215,73"));
        v->OnBnClickedOk();
        ASSERT_EQ(v->GetResult(), IDOK);
    }
    EXPECT_EQ(text(QStringLiteral("SELECT TOTALE FROM FATTUREACQ WHERE ID=") + id), QStringLiteral("6215.73"));
    // A change of one of its notes writes its sums again, by the supplier's rule.
    {
        CDaoTransaction t(theApp.m_pDB);
        AggiornaFatturaAcquisto(id);
        t.Commit();
    }
    EXPECT_EQ(text(QStringLiteral("SELECT TOTALE FROM FATTUREACQ WHERE ID=") + id), QStringLiteral("6215.74"));
}
