// Line moves and line editors of the document editors: the stored order written at once, the
// save a move needs first, the sort question, and the article, service and description editors.
#include "DocumentoFixture.h"

#include "app/DbUtil.h"
#include "catalogue/DlgArticolo.h"
#include "catalogue/DlgServizio.h"
#include "forms/DlgModifica.h"

namespace {

// The editor's letter, the table of its lines and the column in it that holds the document's ID;
// the last two go straight into the SQL below.
struct Tipo
{
    char kind;
    const char* righe;
    const char* idDoc;
};

// Saves documents with known lines, opens them again and compares two views of the order: Nomi
// reads the grid, Ordini the database. A move that reaches only one of them shows up as a
// difference.
class Spostamenti : public DocumentoTest, public ::testing::WithParamInterface<Tipo>
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        cliente(QStringLiteral("Rossi"));
        articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
        articolo(QStringLiteral("A2"), QStringLiteral("Tubo"));
        articolo(QStringLiteral("A3"), QStringLiteral("Vite"));
    }
    // A saved document with the lines of these codes.
    QString Salvato(const QStringList& codici)
    {
        // Each code goes into the row that is blank at that moment, so the rows must be filled
        // from 0 upwards. The ID returned is the one the save has given.
        auto d = NuovoEditor(GetParam().kind);
        Apri(*d);
        ScegliCliente(*d, QStringLiteral("Rossi"));
        for (int i = 0; i < codici.size(); ++i)
            Riga(*d, i, codici.at(i));
        d->OnBnClickedOk();
        return d->m_strIDCarica;
    }
    std::unique_ptr<EditorDocumento> Riapri(const QString& id, bool bDuplica = false)
    {
        // m_strIDCarica names the document to load, m_strID the one being edited. A copy sets only
        // the first, so it is filled from the model but has no record of its own. The sales
        // invoice also needs its flag, and the cast holds only because kind 'V' creates that
        // class. All of it must be set before Apri, which does the loading.
        auto d = NuovoEditor(GetParam().kind);
        if (!bDuplica) d->m_strID = id;
        d->m_strIDCarica = id;
        if (bDuplica && GetParam().kind == 'V') static_cast<DlgFatturaVen&>(*d).m_bDuplica = 1;
        Apri(*d);
        return d;
    }
    static QStringList Nomi(const EditorDocumento& d)
    {
        // The blank entry row is included, so the expected lists end with kVuota.
        QStringList l;
        for (int r = 0; r < d.Griglia()->GetItemCount(); ++r)
            l << T(d, r, COL_NOME);
        return l;
    }
    // The stored order of the document's lines, by name.
    QString Ordini(const QString& idDoc) const
    {
        QStringList l;
        CDaoRecordset rs(theApp.m_pDB);
        // Sorted by ID and not by ORDINAM: the names keep their places in the text, and a written
        // move changes only the numbers after them.
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT NOME, ORDINAM FROM %1 WHERE %2=%3 ORDER BY ID")
                                   .arg(QLatin1String(GetParam().righe), QLatin1String(GetParam().idDoc), idDoc));
        for (; !rs.IsEOF(); rs.MoveNext())
            l << VariantToStr(rs.GetFieldValue(0), 0) + QLatin1Char('=') + VariantToStr(rs.GetFieldValue(1), 0);
        return l.join(QLatin1Char(' '));
    }
    static void Su(EditorDocumento& d, int r)
    {
        // The move commands act on the grid's current row, so it is set first.
        d.Griglia()->m_nCurItem = r;
        d.OnBnClickedSu();
    }
    static void Giu(EditorDocumento& d, int r)
    {
        d.Griglia()->m_nCurItem = r;
        d.OnBnClickedGiu();
    }
};

// A null QString compares equal to an empty one, so it matches the name cell of the blank row.
const QString kVuota;

TEST_P(Spostamenti, OrdineScrittoSubitoEConservatoSenzaSalvare)
{
    const QString id = Salvato({QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")});
    auto d = Riapri(id);
    ASSERT_EQ(Nomi(*d), (QStringList{QStringLiteral("Cavo"), QStringLiteral("Tubo"), QStringLiteral("Vite"), kVuota}));
    const QString prima = Ordini(id);
    // The first row goes no higher, the last line no lower than the blank entry row.
    Su(*d, 0);
    // Row 2 holds the last line and row 3 is the blank entry row, which has to stay at the bottom.
    Giu(*d, 2);
    EXPECT_EQ(Ordini(id), prima);
    EXPECT_EQ(Nomi(*d)[0], QStringLiteral("Cavo"));

    Su(*d, 1);
    EXPECT_EQ(Nomi(*d), (QStringList{QStringLiteral("Tubo"), QStringLiteral("Cavo"), QStringLiteral("Vite"), kVuota}));
    // The current row follows the moved line, so pressing again moves the same line further.
    EXPECT_EQ(T(*d, d->Griglia()->m_nCurItem, COL_NOME), QStringLiteral("Tubo"));
    Giu(*d, 1);
    EXPECT_EQ(Nomi(*d), (QStringList{QStringLiteral("Tubo"), QStringLiteral("Vite"), QStringLiteral("Cavo"), kVuota}));
    EXPECT_EQ(T(*d, d->Griglia()->m_nCurItem, COL_NOME), QStringLiteral("Cavo"));
    // Cancel, not OK: the order read back below can come only from the moves themselves.
    d->OnBnClickedCancel();
    d.reset();
    // Closed without saving: the order stays.
    auto e = Riapri(id);
    EXPECT_EQ(Nomi(*e), (QStringList{QStringLiteral("Tubo"), QStringLiteral("Vite"), QStringLiteral("Cavo"), kVuota}));

    // Sorted on another column: only the question, and the sort on Yes.
    e->Griglia()->SortItems(COL_NOME, FALSE);
    const QString dopo = Ordini(id);
    // No comes first: after Yes the grid is sorted on its default column again and the question
    // would not return.
    for (int risposta : {IDNO, IDYES}) {
        desk->answerBox(QStringLiteral("Ordinare"), risposta, true);
        const size_t n = desk->boxes.size();
        Su(*e, 1);
        ASSERT_EQ(desk->boxes.size(), n + 1);
        EXPECT_EQ(desk->boxes.back().text, QStringLiteral("Ordinare in base alla colona predefinita?"));
        EXPECT_EQ(desk->boxes.back().type, UINT(MB_YESNO | MB_ICONERROR));
        EXPECT_EQ(e->Griglia()->GetSortColumn(), risposta == IDYES ? e->Variante().nColOrdinamento : int(COL_NOME));
        // Even Yes moves nothing: it only restores the sort, and the move has to be asked for
        // again.
        EXPECT_EQ(Ordini(id), dopo);
    }
    EXPECT_EQ(Nomi(*e), (QStringList{QStringLiteral("Tubo"), QStringLiteral("Vite"), QStringLiteral("Cavo"), kVuota}));
}

TEST_P(Spostamenti, RigaNuovaSalvataPrimaERigaVuotaRiaggiunta)
{
    const QString id = Salvato({QStringLiteral("A1"), QStringLiteral("A2")});
    auto d = Riapri(id);
    Riga(*d, 2, QStringLiteral("A3"));
    // A line not saved yet: the document is saved and reloaded, then the line moves.
    Su(*d, 2);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM %1 WHERE %2=%3")
                       .arg(QLatin1String(GetParam().righe), QLatin1String(GetParam().idDoc), id)),
              QStringLiteral("3"));
    EXPECT_EQ(Nomi(*d), (QStringList{QStringLiteral("Cavo"), QStringLiteral("Vite"), QStringLiteral("Tubo"), kVuota}));
    // A single space in the ID column marks the blank entry row, which the reload must add again.
    EXPECT_EQ(T(*d, 3, COL_ID), QStringLiteral(" "));
    EXPECT_EQ(T(*d, d->Griglia()->m_nCurItem, COL_NOME), QStringLiteral("Vite"));

    // The blank entry row current: the save happens, no order is written.
    Riga(*d, 3, QStringLiteral("A1"));
    const QString prima = Ordini(id);
    Su(*d, 4);
    // The new line has the highest ID, so it comes last, and its 0 shows that it was stored
    // without an order. The numbers before it are unchanged.
    EXPECT_EQ(Ordini(id), prima + QStringLiteral(" Cavo=0"));
    EXPECT_EQ(d->Griglia()->GetItemCount(), 5);
    EXPECT_EQ(T(*d, 4, COL_ID), QStringLiteral(" "));
    EXPECT_EQ(T(*d, 4, COL_NOME), kVuota);
}

TEST_P(Spostamenti, CopiaSpostataSoloInGrigliaPoiSalvataNellOrdine)
{
    const QString id = Salvato({QStringLiteral("A1"), QStringLiteral("A2")});
    const QString modello = Ordini(id);
    // Moving row 1 up and row 0 down swap the same two lines, so both passes expect Tubo before
    // Cavo.
    for (bool bSu : {true, false}) {
        auto d = Riapri(id, true);
        if (bSu)
            Su(*d, 1);
        else
            Giu(*d, 0);
        // A copy not stored yet: the move changes the grid only.
        EXPECT_TRUE(d->m_strIDCarica.isEmpty()) << bSu;
        // The new order exists only in the grid, so the copy must count as changed.
        EXPECT_TRUE(d->Modificato()) << bSu;
        EXPECT_EQ(Ordini(id), modello);
        EXPECT_EQ(Nomi(*d), (QStringList{QStringLiteral("Tubo"), QStringLiteral("Cavo"), kVuota})) << bSu;
        d->OnBnClickedOk();
        const QString copia = d->m_strIDCarica;
        ASSERT_FALSE(copia.isEmpty());
        EXPECT_NE(copia, id);
        d.reset();
        // Storing the copy must leave the lines of its model as they were.
        EXPECT_EQ(Ordini(id), modello);
        EXPECT_EQ(Nomi(*Riapri(copia)), (QStringList{QStringLiteral("Tubo"), QStringLiteral("Cavo"), kVuota})) << bSu;
    }
}

// Only these two editors run the move tests, and the letter ends each test's name.
INSTANTIATE_TEST_SUITE_P(Editori, Spostamenti,
                         ::testing::Values(Tipo{'P', "PREVENTIVIEL", "IDPREV"}, Tipo{'V', "FATTUREVEL", "IDFATTV"}),
                         [](const auto& i) { return std::string(1, i.param.kind); });

// Double click and the two editors of a line.
TEST_F(DocumentoTest, ModificaRigaEDescrizione)
{
    cliente(QStringLiteral("Rossi"));
    const QString idArt = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
    const QString idSer = servizio(QStringLiteral("S1"), QStringLiteral("Posa"));
    for (char kind : {'P', 'V', 'C'}) {
        auto d = NuovoEditor(kind);
        Apri(*d);
        ScegliCliente(*d, QStringLiteral("Rossi"));
        Riga(*d, 0, QStringLiteral("A1"));
        // A price typed by hand, different from the article's, to see whether the article editor
        // overwrites it.
        Cella(*d, 0, COL_PREZZO, QStringLiteral("25"));
        QStringList aperti;
        // The handlers are set again in each pass because they hold references to that pass's
        // lists.
        desk->onModal<DlgArticolo>([&](DlgArticolo& a) {
            aperti << a.m_strTitolo + QLatin1Char('|') + a.m_strID + QLatin1Char('|') + a.m_strIDCarica;
            // The article's price changes while its editor is open and the editor ends with OK;
            // the line must still show the typed 25,00 afterwards.
            exec(QStringLiteral("UPDATE ARTICOLI SET PREZZO3=99 WHERE ID=") + idArt);
            return IDOK;
        });
        desk->onModal<DlgServizio>([&](DlgServizio& s) {
            aperti << s.m_strTitolo + QLatin1Char('|') + s.m_strID;
            return IDCANCEL;
        });
        d->Griglia()->m_nCurItem = 0;
        // A double click on row 0, handed to the window as the notification a list control sends
        // its parent.
        NMITEMACTIVATE nm{};
        nm.hdr.idFrom = IDC_DOC_GRIGLIA;
        nm.hdr.code = NM_DBLCLK;
        nm.iItem = 0;
        d->WindowProc(WM_NOTIFY, IDC_DOC_GRIGLIA, reinterpret_cast<LPARAM>(&nm));
        // In this editor a double click on the line opens no article window.
        if (kind == 'C') {
            EXPECT_TRUE(aperti.isEmpty());
        } else {
            EXPECT_EQ(aperti, QStringList{QStringLiteral("Modifica -> Cavo|%1|%1").arg(idArt)}) << kind;
        }
        EXPECT_EQ(T(*d, 0, COL_PREZZO), QStringLiteral("25,00")) << kind;
        if (kind != 'C') {
            // The type box is switched first, so that S1 is looked up as a service and not as an
            // article.
            Scegli(*d, IDC_DOC_TIPO, 1);
            Riga(*d, 1, QStringLiteral("S1"));
            d->Griglia()->m_nCurItem = 1;
            d->OnBnClickedModificaRiga();
            EXPECT_EQ(aperti.last(), QStringLiteral("Modifica -> Posa|%1").arg(idSer)) << kind;
        }

        // The description editor writes its text back on OK only.
        QStringList titoli;
        desk->onModal<DlgModifica>([&](DlgModifica& m) {
            titoli << m.m_strTitolo;
            m.m_strTesto = QStringLiteral("posa a regola d'arte");
            return IDOK;
        });
        d->Griglia()->m_nCurItem = 0;
        d->OnBnClickedModificaDescrizione();
        // Kinds 'V' and 'C' share the same archive name in the title.
        const QString archivio = kind == 'P' ? QStringLiteral("Archivio Preventivi") : QStringLiteral("Archivio FATTUREV");
        EXPECT_EQ(titoli, QStringList{archivio + QStringLiteral(" -> Modifica Descrizione -> A1/Cavo")}) << kind;
        EXPECT_EQ(T(*d, 0, COL_DESCRIZIONE), QStringLiteral("posa a regola d'arte")) << kind;

        // The blank entry row: the sales invoice refuses it with its message.
        const size_t nBox = desk->boxes.size();
        // The last row is the blank entry row.
        d->Griglia()->m_nCurItem = d->Griglia()->GetItemCount() - 1;
        d->OnBnClickedModificaDescrizione();
        if (kind == 'V') {
            ASSERT_EQ(desk->boxes.size(), nBox + 1);
            EXPECT_EQ(desk->boxes.back().text,
                      QStringLiteral("Selezionare prima un articollo o un servizio nella lista sottostante.\n "
                                     "Imposibile modificare la descrizione di una riga vuota."));
            // Still one title: the message came instead of the description editor.
            EXPECT_EQ(titoli.size(), 1);
        } else {
            // The other two editors do open it on the blank row, which adds a second title.
            EXPECT_EQ(titoli.size(), 2) << kind;
        }
        desk->setDefaultBoxAnswer(IDOK);
        d->RecordInVista();
    }
}

} // namespace
