// Saving and reopening the three editors: header and lines round trip, identities, the site on
// the lines, the stock of invoice lines, duplicates, and a refused statement rolling back the
// whole save.
#include "DocumentoFixture.h"

#include "app/NumberText.h"

#include <QDate>

#include <sqlite3.h>

namespace {

using Tipo = TipoDocumento;
// Binds to the fixture's own table by reference, so a kind added there is run by every Salvataggio
// test without touching this file.
constexpr auto& kTipi = kTipiDocumento;

// Each TEST_P below runs once per document kind. GetParam() supplies the kind letter, the header
// table (testata), the line table (righe) and the name of the column that links a line to its
// header (idDoc). That column name is a different thing from the fixture's own idDoc, which holds
// a record id.
class Salvataggio : public DocumentoTest, public ::testing::WithParamInterface<Tipo>
{
protected:
    void SetUp() override
    {
        // The base SetUp runs before the records are added. The two articles need different names,
        // because RigaDi finds lines by name, and idArt2 lets a trigger pick out the second line
        // alone.
        DocumentoTest::SetUp();
        idCliente = cliente(QStringLiteral("Rossi"));
        idArt = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
        idArt2 = articolo(QStringLiteral("A2"), QStringLiteral("Tubo"), 30, 10);
    }
    QString righe(const QString& cond = QString()) const
    {
        // Counts the lines of whichever document idDoc names at that moment, so a test sets or
        // repoints idDoc before calling. For an estimate with id 12 it gives "... FROM
        // PREVENTIVIEL WHERE IDPREV=12". The text in cond follows the id directly, so it has to
        // start with a space.
        return QStringLiteral("SELECT Count(*) AS N FROM %1 WHERE %2=%3%4")
            .arg(QLatin1String(GetParam().righe), QLatin1String(GetParam().idDoc), idDoc, cond);
    }
    // A new document of the kind with the client and two article lines, saved with OK.
    std::unique_ptr<EditorDocumento> NuovoSalvato()
    {
        auto d = NuovoEditor(GetParam().kind);
        Apri(*d);
        ScegliCliente(*d, QStringLiteral("Rossi"));
        Riga(*d, 0, QStringLiteral("A1"));
        Riga(*d, 1, QStringLiteral("A2"));
        Cella(*d, 1, COL_QTA, QStringLiteral("3"));
        d->OnBnClickedOk();
        // The id is read back from the editor after OK, so it stays empty when the save was
        // refused. Tests that depend on the record check GetResult() or idDoc first.
        idDoc = d->m_strIDCarica;
        return d;
    }
    std::unique_ptr<EditorDocumento> Riapri(const QString& id, bool bDuplica = false)
    {
        // The ids must be in place before Apri, which loads the document. To reopen, both ids name
        // the record. To duplicate, m_strID stays empty and m_strIDCarica only says which template
        // to load. The sales invoice also needs its own m_bDuplica flag.
        auto d = NuovoEditor(GetParam().kind);
        if (!bDuplica) d->m_strID = id;
        d->m_strIDCarica = id;
        if (bDuplica && GetParam().kind == 'V') static_cast<DlgFatturaVen&>(*d).m_bDuplica = 1;
        Apri(*d);
        return d;
    }
    // Rows of the grid that hold a line (the blank entry row left out).
    static int Linee(const EditorDocumento& d)
    {
        // GetItemCount() would be one too high here: two articles plus the entry row make 3 rows
        // but 2 lines.
        int n = 0;
        for (int r = 0; r < d.Griglia()->GetItemCount(); ++r)
            if (!T(d, r, COL_NOME).isEmpty()) ++n;
        return n;
    }
    static int RigaDi(const EditorDocumento& d, const QString& nome)
    {
        // Returns the first match, so it cannot tell two lines with the same article apart. The
        // result is -1 when there is none, which must not be used as a row index.
        for (int r = 0; r < d.Griglia()->GetItemCount(); ++r)
            if (T(d, r, COL_NOME) == nome) return r;
        return -1;
    }
    // A trigger that refuses the line table's statements on lines of that name.
    void Rifiuta(const QString& evento, const QString& tabella, const QString& cond)
    {
        // The trigger's name holds only the event, so a second trigger for the same event needs
        // the first one dropped. The condition is any SQL expression: "1" refuses every statement,
        // and NEW.column picks out single rows. RAISE(ABORT) makes the statement fail with the
        // given text, which the tests then look for in the message box.
        const QString sql = QStringLiteral("CREATE TRIGGER rifiuta_%1 BEFORE %1 ON %2 WHEN %3 BEGIN SELECT "
                                           "RAISE(ABORT, 'istruzione rifiutata'); END")
                                .arg(evento, tabella, cond);
        // A failed ASSERT in a helper leaves only the helper, and the calling test goes on.
        ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    QString idCliente, idArt, idArt2, idDoc;
};

} // namespace

TEST_P(Salvataggio, NuovoSalvaRiapriModificaRiapri)
{
    auto d = NuovoSalvato();
    ASSERT_EQ(d->GetResult(), IDOK);
    ASSERT_FALSE(idDoc.isEmpty());
    EXPECT_EQ(d->m_strID, idDoc);
    EXPECT_EQ(idDoc, ultimo(GetParam().testata));
    EXPECT_EQ(text(righe()), QStringLiteral("2"));
    // Both line identities are the stored rows', TOTALE as shown; the blank row is untouched.
    for (int r = 0; r < 2; ++r) {
        // After a save the grid's hidden identity column holds the record's id, so the query by
        // that id proves that the row on screen and the stored row are the same line.
        const QString id = T(*d, r, COL_ID);
        EXPECT_EQ(text(QStringLiteral("SELECT %1 FROM %2 WHERE ID=%3").arg(QLatin1String(GetParam().idDoc),
                                                                         QLatin1String(GetParam().righe), id)),
                  idDoc);
        EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT TOTALE FROM %1 WHERE ID=%2").arg(QLatin1String(GetParam().righe), id))
                             .toDouble(),
                         StrToDouble(T(*d, r, COL_TOTALE)));
    }
    // A single space, not an empty string, is the identity of a row that has no record yet. The
    // later tests rely on the same marker.
    EXPECT_EQ(T(*d, 2, COL_ID), QStringLiteral(" "));
    const QString totale = d->m_strTotale;

    // A new editor has none of the first one's state, so equal totals and client can only come
    // from what was stored.
    auto e = Riapri(idDoc);
    EXPECT_EQ(Linee(*e), 2);
    EXPECT_EQ(e->m_strTotale, totale);
    EXPECT_EQ(e->m_strCliente, QStringLiteral("Rossi"));
    const int r = RigaDi(*e, QStringLiteral("Tubo"));
    ASSERT_GE(r, 0);
    Cella(*e, r, COL_QTA, QStringLiteral("5"));
    // The id is taken before the save. Finding quantity 5 under that same id, with the count still
    // 2, shows that the line was updated in place and not deleted and inserted again.
    const QString id = T(*e, r, COL_ID);
    e->OnBnClickedOk();
    EXPECT_EQ(e->GetResult(), IDOK);
    EXPECT_EQ(text(righe()), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT QUANTITA FROM %1 WHERE ID=%2").arg(QLatin1String(GetParam().righe), id)).toDouble(), 5);
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT TOTALE FROM %1 WHERE ID=%2").arg(QLatin1String(GetParam().righe), id)).toDouble(),
                     StrToDouble(T(*e, r, COL_TOTALE)));

    auto f = Riapri(idDoc);
    EXPECT_EQ(Linee(*f), 2);
    EXPECT_EQ(f->m_strTotale, e->m_strTotale);
    EXPECT_EQ(T(*f, RigaDi(*f, QStringLiteral("Tubo")), COL_QTA), T(*e, r, COL_QTA));
}

TEST_P(Salvataggio, LaTestataSalvataSiRileggeDaiCampiPerNomeDiColonna)
{
    // What an archive copies into its row after OK: the header by the table's column names.
    auto d = NuovoSalvato();
    ASSERT_EQ(d->GetResult(), IDOK);
    // Reads a column of the stored header directly, as the reference for what Campo returns under
    // the same name.
    const auto salvato = [&](const char* colonna) {
        return cell(QStringLiteral("SELECT %1 FROM %2 WHERE ID=%3")
                        .arg(QLatin1String(colonna), QLatin1String(GetParam().testata), idDoc));
    };
    EXPECT_EQ(d->Campo(QStringLiteral("ID")), idDoc);
    EXPECT_EQ(d->Campo(QStringLiteral("CLIENTE")), QStringLiteral("Rossi"));
    EXPECT_EQ(d->Campo(QStringLiteral("IDCL")), idCliente);
    EXPECT_EQ(d->Campo(QStringLiteral("COD")), salvato("COD").toString());
    EXPECT_EQ(d->Campo(QStringLiteral("DATA")), testenv::oggi().toString(QStringLiteral("dd/MM/yy")));
    // Campo gives the amounts as display text, so they are parsed with StrToDouble and compared as
    // numbers with the stored values.
    for (const char* importo : {"IMPONIBILE", "IVA", "TOTALE"})
        EXPECT_DOUBLE_EQ(StrToDouble(d->Campo(QString::fromLatin1(importo))), salvato(importo).toDouble())
            << importo;
    // An unknown column name gives an empty string, so a caller can ask for any column of its own
    // without checking first.
    EXPECT_EQ(d->Campo(QStringLiteral("NESSUNA")), QString());
}

TEST_P(Salvataggio, DuplicatoNuovaRigaModelloIntatto)
{
    NuovoSalvato();
    const QString modello = idDoc;
    auto d = Riapri(modello, true);
    // Once loaded, the duplicate forgets the template's id. If it kept it, the save would write
    // over the template.
    EXPECT_TRUE(d->m_strIDCarica.isEmpty());
    EXPECT_EQ(Linee(*d), 2);
    // Removing a template line takes no record: it belongs to the template.
    d->Griglia()->m_nCurItem = 0;
    d->Griglia()->SelectItem(0, FALSE);
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(d->SalvaDocumento(), 0);
    EXPECT_NE(d->m_strIDCarica, modello);
    // righe() is pointed first at the template and then at the copy. Both must have 2 lines: the
    // template lost none, and saving the copy twice did not insert its lines a second time.
    idDoc = modello;
    EXPECT_EQ(text(righe()), QStringLiteral("2"));
    idDoc = d->m_strIDCarica;
    EXPECT_EQ(text(righe()), QStringLiteral("2"));
}

TEST_P(Salvataggio, RigaSenzaBarcodeEOrdinamentoDiverso)
{
    articolo(QStringLiteral("A3"), QStringLiteral("Zinco"), 20, 12, QString(), QString(), QString());
    auto d = NuovoEditor(GetParam().kind);
    Apri(*d);
    ScegliCliente(*d, QStringLiteral("Rossi"));
    Riga(*d, 0, QStringLiteral("A3"));
    Riga(*d, 1, QStringLiteral("A1"));
    Riga(*d, 2, QStringLiteral("A2"));
    // Sorted by Nome descending, the blank entry row is no longer last.
    d->Griglia()->SortItems(COL_NOME, FALSE);
    ASSERT_EQ(d->SalvaDocumento(), 0);
    idDoc = d->m_strIDCarica;
    // All three articles must be stored wherever the blank row ended up, so the save cannot stop
    // at the first blank row or assume that it is the last one.
    EXPECT_EQ(text(righe()), QStringLiteral("3"));
}

TEST_P(Salvataggio, IstruzioneRifiutataAnnullaTutto)
{
    // Header refused: nothing written, window open, nothing typed lost.
    Rifiuta(QStringLiteral("INSERT"), QLatin1String(GetParam().testata), QStringLiteral("1"));
    auto d = NuovoEditor(GetParam().kind);
    Apri(*d);
    ScegliCliente(*d, QStringLiteral("Rossi"));
    Riga(*d, 0, QStringLiteral("A1"));
    Riga(*d, 1, QStringLiteral("A2"));
    // Counted over the whole table, because there is no document id to filter by while the save
    // keeps failing.
    const QString prima = text(QStringLiteral("SELECT Count(*) AS N FROM %1").arg(QLatin1String(GetParam().righe)));
    d->OnBnClickedOk();
    EXPECT_FALSE(d->IsEnded());
    EXPECT_TRUE(d->m_strIDCarica.isEmpty());
    EXPECT_TRUE(d->m_strID.isEmpty());
    EXPECT_EQ(T(*d, 0, COL_ID), QStringLiteral(" "));
    EXPECT_EQ(T(*d, 1, COL_NOME), QStringLiteral("Tubo"));
    // Guards the back() on the next line, which is undefined on an empty list.
    ASSERT_FALSE(desk->boxes.empty());
    EXPECT_TRUE(desk->boxes.back().text.contains(QStringLiteral("istruzione rifiutata")));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) AS N FROM %1").arg(QLatin1String(GetParam().righe))), prima);
    // The next trigger has the same name, so this one has to go first. It would also keep refusing
    // every header.
    sqlite3_exec(theApp.m_pDB->handle(), "DROP TRIGGER rifiuta_INSERT", nullptr, nullptr, nullptr);

    // One line refused: the whole save rolled back, the box names the line; the rows keep
    // their identities, and the next save writes every line once.
    Rifiuta(QStringLiteral("INSERT"), QLatin1String(GetParam().righe),
            QLatin1String(GetParam().kind == 'P' ? "NEW.IDART=" : "NEW.IDARTSER=") + idArt2);
    // The condition matches only the Tubo line, by the article column, which is IDART for
    // estimates and IDARTSER for both invoices. The header's own INSERT is no longer refused, so
    // the header count is needed to show that it was rolled back with the lines.
    const QString testate = text(QStringLiteral("SELECT Count(*) AS N FROM %1").arg(QLatin1String(GetParam().testata)));
    // The list still holds the box from the first refusal, so only a growing count proves that a
    // new one appeared.
    const size_t box = desk->boxes.size();
    EXPECT_EQ(d->SalvaDocumento(), -1);
    ASSERT_GT(desk->boxes.size(), box);
    // The message counts lines from 1, so grid row 1 is "Riga 2".
    EXPECT_TRUE(desk->boxes.back().text.contains(QStringLiteral("Riga 2: Tubo")));
    EXPECT_TRUE(d->m_strIDCarica.isEmpty());
    // The Cavo line was not refused itself, yet it must not keep an id from the rolled-back save,
    // or the next save would take it for a stored line.
    EXPECT_EQ(T(*d, 0, COL_ID), QStringLiteral(" "));
    EXPECT_EQ(T(*d, 1, COL_ID), QStringLiteral(" "));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) AS N FROM %1").arg(QLatin1String(GetParam().righe))), prima);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) AS N FROM %1").arg(QLatin1String(GetParam().testata))), testate);
    sqlite3_exec(theApp.m_pDB->handle(), "DROP TRIGGER rifiuta_INSERT", nullptr, nullptr, nullptr);
    EXPECT_EQ(d->SalvaDocumento(), 0);
    idDoc = d->m_strIDCarica;
    EXPECT_EQ(text(righe()), QStringLiteral("2"));
}

// The kind letter becomes the suffix of the test name, as in .../P, so a failure shows which
// editor it came from. GoogleTest needs these suffixes to be unique, so two table entries cannot
// share a letter.
INSTANTIATE_TEST_SUITE_P(Editori, Salvataggio, ::testing::ValuesIn(kTipi),
                         [](const ::testing::TestParamInfo<Tipo>& i) { return std::string(1, i.param.kind); });

namespace {

// A separate suite name allows a different list of kinds. The tests of Salvataggio are not run
// again for it, since TEST_P binds a test to the suite it names.
class Eliminazione : public Salvataggio
{
};

// Estimates and commission invoices, the two kinds tested against the limit of 30 removed lines.
// The sales invoice is left out because it has room for 100, as the FatturaMagazzino tests show.
const Tipo kTipiP[] = {{'P', "PREVENTIVI", "PREVENTIVIEL", "IDPREV"}, {'C', "FATTUREVP", "FATTUREVPEL", "IDFATTV"}};

} // namespace

TEST_P(Eliminazione, RigaMemorizzataCancellataAlSalvataggioELaTrentunesimaRifiutata)
{
    NuovoSalvato();
    auto d = Riapri(idDoc);
    // An unsaved line takes no record.
    const int nuova = d->Griglia()->GetItemCount() - 1;
    Riga(*d, nuova, QStringLiteral("A1"));
    // Cavo is now in the grid twice, once stored and once new, so the name alone is not enough and
    // the blank identity tells them apart.
    int n = -1;
    for (int r = 0; r < d->Griglia()->GetItemCount(); ++r)
        if (T(*d, r, COL_ID) == QStringLiteral(" ") && T(*d, r, COL_NOME) == QStringLiteral("Cavo")) n = r;
    ASSERT_GE(n, 0);
    d->Griglia()->m_nCurItem = n;
    d->OnBnClickedEliminaRiga();
    // -1 marks a free slot in the list of removals. A line without a record has nothing to delete
    // later, so slot 0 stays free.
    EXPECT_EQ(d->m_aRigheEliminate[0].nIDRiga, -1);
    EXPECT_EQ(Linee(*d), 2);
    const int r = RigaDi(*d, QStringLiteral("Cavo"));
    const QString id = T(*d, r, COL_ID);
    d->Griglia()->m_nCurItem = r;
    d->OnBnClickedEliminaRiga();
    // Removing a stored line only notes its id here. The DELETE runs with the next save, which
    // then frees the slot again.
    EXPECT_EQ(QString::number(d->m_aRigheEliminate[0].nIDRiga), id);
    EXPECT_EQ(Linee(*d), 1);
    ASSERT_EQ(d->SalvaDocumento(), 0);
    EXPECT_EQ(text(righe()), QStringLiteral("1"));
    EXPECT_EQ(d->m_aRigheEliminate[0].nIDRiga, -1);

    // With 30 records taken the next stored line stays in the grid with the message.
    for (auto& e : d->m_aRigheEliminate)
        e.nIDRiga = 999999;
    // The id 999999 is made up and only makes every slot look taken. The editor is not saved after
    // this, so no DELETE is tried with it.
    const int t = RigaDi(*d, QStringLiteral("Tubo"));
    d->Griglia()->m_nCurItem = t;
    d->OnBnClickedEliminaRiga();
    EXPECT_EQ(Linee(*d), 1);
    ASSERT_FALSE(desk->boxes.empty());
    EXPECT_TRUE(desk->boxes.back().text.contains(QStringLiteral("più di 30 righe")));
}

INSTANTIATE_TEST_SUITE_P(Editori, Eliminazione, ::testing::ValuesIn(kTipiP),
                         [](const ::testing::TestParamInfo<Tipo>& i) { return std::string(1, i.param.kind); });

class FatturaMagazzino : public DocumentoTest
{
protected:
    static double Scarico(const QString& sito, const QString& art)
    {
        // Stock issued is kept per pair of site and article, so both ids are needed to find the
        // figure.
        return cell(QStringLiteral("SELECT QSCARICO FROM MAGAZZINIC WHERE IDCANT=%1 AND IDART=%2").arg(sito, art)).toDouble();
    }
};

TEST_F(FatturaMagazzino, ScaricoDopoInserimentoModificaEliminazioneECambioCantiere)
{
    const QString idCl = cliente(QStringLiteral("Rossi"));
    const QString art = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
    cantiere(QStringLiteral("Sette"), idCl);
    // Gives the site a known id, so that the checks below can use 7 as a literal.
    exec(QStringLiteral("UPDATE CANTIERI SET ID=7 WHERE NOME='Sette'"));
    DlgFatturaVen d;
    Apri(d);
    ScegliCliente(d, QStringLiteral("Rossi"));
    Riga(d, 0, QStringLiteral("A1"));
    Cella(d, 0, COL_QTA, QStringLiteral("4"));
    ASSERT_EQ(d.SalvaDocumento(), 0);
    // No site was chosen, and the line is stored under site 1.
    EXPECT_EQ(text(QStringLiteral("SELECT IDCANT FROM FATTUREVEL WHERE ID=") + T(d, 0, COL_ID)), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(Scarico(QStringLiteral("1"), art), 4);
    Cella(d, 0, COL_QTA, QStringLiteral("6"));
    ASSERT_EQ(d.SalvaDocumento(), 0);
    // The new quantity replaces the old one in the stock: after 4 and then 6 the figure is 6, not
    // 10.
    EXPECT_DOUBLE_EQ(Scarico(QStringLiteral("1"), art), 6);
    // The saved line moves to site 7 with the invoice: site 1 no longer counts it.
    d.m_strIDCantiere = QStringLiteral("7");
    ASSERT_EQ(d.SalvaDocumento(), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT IDCANT FROM FATTUREVEL WHERE ID=") + T(d, 0, COL_ID)), QStringLiteral("7"));
    // The whole quantity of 6 has to leave site 1 and arrive at site 7. Updating only the new site
    // would count it twice.
    EXPECT_DOUBLE_EQ(Scarico(QStringLiteral("1"), art), 0);
    EXPECT_DOUBLE_EQ(Scarico(QStringLiteral("7"), art), 6);
    d.Griglia()->SelectItem(0, FALSE);
    d.OnBnClickedEliminaRiga();
    ASSERT_EQ(d.SalvaDocumento(), 0);
    // The stock goes back to 0 only after the save, together with the deletion of the line.
    EXPECT_DOUBLE_EQ(Scarico(QStringLiteral("7"), art), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) AS N FROM FATTUREVEL WHERE IDFATTV=") + d.m_strIDCarica), QStringLiteral("0"));
}

TEST_F(FatturaMagazzino, NovantottoUsateECinqueSelezionate)
{
    cliente(QStringLiteral("Rossi"));
    articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
    DlgFatturaVen d;
    Apri(d);
    ScegliCliente(d, QStringLiteral("Rossi"));
    for (int r = 0; r < 5; ++r)
        Riga(d, r, QStringLiteral("A1"));
    // Saved first, because only stored lines take a slot in the list of removals.
    ASSERT_EQ(d.SalvaDocumento(), 0);
    for (int i = 0; i < 98; ++i)
        d.m_aRigheEliminate[size_t(i)].nIDRiga = 999999;
    for (int r = 0; r < 5; ++r)
        d.Griglia()->SelectItem(r, FALSE);
    // With 98 of the 100 slots taken, 2 are free: of the 5 selected lines the first 2 go and 3
    // stay in the grid.
    d.OnBnClickedEliminaRiga();
    ASSERT_FALSE(desk->boxes.empty());
    EXPECT_TRUE(desk->boxes.back().text.contains(QStringLiteral("solo le prime: \n2 righe dalle 5 righe selezionate.")));
    int linee = 0;
    for (int r = 0; r < d.Griglia()->GetItemCount(); ++r)
        if (!T(d, r, COL_NOME).isEmpty()) ++linee;
    EXPECT_EQ(linee, 3);
}

TEST_F(FatturaMagazzino, CentoRigheEliminateConIlLoroScaricoEUnaCancellazioneRifiutataAnnullaTutto)
{
    cliente(QStringLiteral("Rossi"));
    QStringList arts;
    // A different article on every line gives each line its own stock figure, so a single missed
    // update shows up.
    for (int i = 0; i < 100; ++i)
        arts << articolo(QStringLiteral("B%1").arg(i), QStringLiteral("Art %1").arg(i));
    DlgFatturaVen d;
    Apri(d);
    ScegliCliente(d, QStringLiteral("Rossi"));
    for (int r = 0; r < 100; ++r)
        Riga(d, r, QStringLiteral("B%1").arg(r));
    ASSERT_EQ(d.SalvaDocumento(), 0);
    for (const QString& a : arts)
        ASSERT_DOUBLE_EQ(Scarico(QStringLiteral("1"), a), 1);
    // Exactly 100 lines, which fills the list of removals to its last slot.
    for (int r = 0; r < 100; ++r)
        d.Griglia()->SelectItem(r, FALSE);
    d.OnBnClickedEliminaRiga();
    // Built after the first save, since m_strIDCarica has no id before it.
    const QString righe = QStringLiteral("SELECT Count(*) AS N FROM FATTUREVEL WHERE IDFATTV=") + d.m_strIDCarica;
    EXPECT_EQ(text(righe), QStringLiteral("100")); // deleted only at the save

    // The third DELETE refused: nothing of the save stays, the removals wait for the next one.
    const QString trigger = QStringLiteral("CREATE TRIGGER rifiuta_terza BEFORE DELETE ON FATTUREVEL WHEN "
                                           "OLD.IDARTSER=%1 BEGIN SELECT RAISE(ABORT, 'cancellazione rifiutata'); END")
                                .arg(arts[2]);
    ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(), trigger.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_NE(d.SalvaDocumento(), 0);
    // Deletions that went through before the refused one must come back too, along with their
    // stock.
    EXPECT_EQ(text(righe), QStringLiteral("100"));
    for (const QString& a : arts)
        EXPECT_DOUBLE_EQ(Scarico(QStringLiteral("1"), a), 1) << qPrintable(a);
    ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(), "DROP TRIGGER rifiuta_terza", nullptr, nullptr, nullptr), SQLITE_OK);
    // Saved again without selecting or removing anything: the noted removals survived the failed
    // save and are now carried out.
    ASSERT_EQ(d.SalvaDocumento(), 0);
    EXPECT_EQ(text(righe), QStringLiteral("0"));
    for (const QString& a : arts)
        EXPECT_DOUBLE_EQ(Scarico(QStringLiteral("1"), a), 0) << qPrintable(a);
}
