// The split into two lump lines (materials and labour) and the credit note of a sales invoice.
#include "FatturaFixture.h"

#include "QS_Func/QS_Stampa.h"
#include "credit_payments/DlgNotaAccredito.h"
#include "platform/print/RecordingDevice.h"
#include "support/Inoltro.h"

#include <QAbstractButton>

#include <sqlite3.h>

namespace {

class Suddivisa : public FatturaTest
{
protected:
    void SetUp() override
    {
        FatturaTest::SetUp();
        cliente(QStringLiteral("Rossi"));
        articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
        servizio(QStringLiteral("S1"), QStringLiteral("Posa"), 250, 0);
        servizio(QStringLiteral("S2"), QStringLiteral("Scavo"), 250, 0);
        exec(QStringLiteral("UPDATE SERVIZI SET IVA=22 WHERE COD='S1'"));
    }
    // A new invoice: 5 × 20,00 of the article and one service line of 250,00.
    static void Fattura(DlgFatturaVen& d, const QString& servizio = QStringLiteral("S1"))
    {
        Apri(d);
        ScegliCliente(d, QStringLiteral("Rossi"));
        Riga(d, 0, QStringLiteral("A1"));
        Cella(d, 0, COL_QTA, QStringLiteral("5"));
        if (servizio.isEmpty()) return;
        Scegli(d, IDC_DOC_TIPO, 1); // services
        Riga(d, 1, servizio);
    }
    static void Spunta(DlgFatturaVen& d)
    {
        d.GetDlgItemAs<QAbstractButton>(DlgFatturaVen::IDC_IMPORTO_SUDDIVISO)->click();
    }
    static QString Lump(const QString& campo, int tipo, const QString& idFatt)
    {
        return text(QStringLiteral("SELECT %1 FROM FATTUREVEL WHERE TIPO=%2 AND IDFATTV=%3")
                        .arg(campo)
                        .arg(tipo)
                        .arg(idFatt));
    }
};

TEST_F(Suddivisa, AttivaDisattivaERiattiva)
{
    DlgFatturaVen d;
    Fattura(d);
    ASSERT_EQ(d.m_strImponibile, QStringLiteral("350,00"));
    const double utile = d.m_dUtile;
    desk->answerBox(QStringLiteral("Prima di suddividere"), IDYES);
    Spunta(d);
    ASSERT_FALSE(d.m_strID.isEmpty());
    ASSERT_EQ(Linee(d), 2);
    EXPECT_EQ(T(d, 0, COL_NOME), QStringLiteral("Materiale"));
    EXPECT_EQ(T(d, 0, COL_PREZZO), QStringLiteral("100,00"));
    EXPECT_EQ(T(d, 1, COL_NOME), QStringLiteral("Servizi"));
    EXPECT_EQ(T(d, 1, COL_PREZZO), QStringLiteral("250,00"));
    EXPECT_EQ(d.m_strImponibile, QStringLiteral("350,00"));
    EXPECT_EQ(d.m_strIva, QStringLiteral("77,00")); // the lump lines keep the lines' 22 %
    EXPECT_DOUBLE_EQ(d.m_dUtile, utile);
    EXPECT_EQ(d.m_bImportoSuddiviso, 1);
    EXPECT_FALSE(d.Modificato());
    const QString id = d.m_strID;
    for (int tipo : {3, 4}) {
        EXPECT_EQ(Lump(QStringLiteral("QUANTITA"), tipo, id), QStringLiteral("1"));
        EXPECT_EQ(Lump(QStringLiteral("IVA"), tipo, id), QStringLiteral("22"));
        EXPECT_EQ(Lump(QStringLiteral("SCONTO"), tipo, id), QStringLiteral("0"));
        EXPECT_EQ(Lump(QStringLiteral("MISURA"), tipo, id), QStringLiteral("AC"));
        EXPECT_EQ(Lump(QStringLiteral("IDARTSER"), tipo, id), QStringLiteral("0"));
    }
    EXPECT_EQ(Lump(QStringLiteral("TOTALE"), 3, id), QStringLiteral("100"));
    EXPECT_EQ(Lump(QStringLiteral("PREZZO"), 4, id), QStringLiteral("250"));
    EXPECT_EQ(Lump(QStringLiteral("IMPORTO"), 3, id), QStringLiteral("45")); // 5 × the net cost 9

    // A name given while split survives switching off and on; no third lump line.
    d.Griglia()->SetItemText(0, COL_NOME, QStringLiteral("Forniture"));
    Spunta(d);
    EXPECT_EQ(d.m_bImportoSuddiviso, 0);
    EXPECT_EQ(T(d, 0, COL_NOME), QStringLiteral("Cavo"));
    EXPECT_EQ(T(d, 1, COL_NOME), QStringLiteral("Posa"));
    EXPECT_EQ(Lump(QStringLiteral("QUANTITA"), 3, id), QStringLiteral("0"));
    EXPECT_EQ(Lump(QStringLiteral("NOME"), 3, id), QStringLiteral("Forniture"));
    Spunta(d);
    EXPECT_EQ(T(d, 0, COL_NOME), QStringLiteral("Forniture"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) AS N FROM FATTUREVEL WHERE TIPO>2 AND IDFATTV=") + id),
              QStringLiteral("2"));

    // Reopened, the invoice shows its lump lines in the order they were made.
    DlgFatturaVen r;
    r.m_strID = r.m_strIDCarica = id;
    Apri(r);
    EXPECT_EQ(r.m_bImportoSuddiviso, 1);
    EXPECT_EQ(T(r, 0, COL_NOME), QStringLiteral("Forniture"));
    EXPECT_EQ(T(r, 1, COL_NOME), QStringLiteral("Servizi"));
    EXPECT_EQ(r.m_strIva, QStringLiteral("77,00"));
    // Printed as its two lump lines, which have no code, with their VAT.
    RecordingDevice rec;
    r.Stampa().SetPrintDevice(std::make_unique<Inoltro>(rec));
    r.Stampa().m_strStampante = QStringLiteral("qualunque");
    ASSERT_EQ(r.StampaFattura(), 0);
    EXPECT_NE(rec.findText(QStringLiteral("Forniture")), nullptr);
    EXPECT_NE(rec.findText(QStringLiteral("Servizi")), nullptr);
    EXPECT_NE(rec.findText(QStringLiteral("Imposta 22%")), nullptr);
    EXPECT_EQ(rec.findText(QStringLiteral("Cavo")), nullptr);
}

TEST_F(Suddivisa, LaVoceForfettariaSegueLeRigheAncheAZero)
{
    // Split, unsplit, the service line removed, split again: "Servizi" bills 0, not its old 250,00.
    DlgFatturaVen d;
    Fattura(d);
    desk->answerBox(QStringLiteral("Prima di suddividere"), IDYES);
    Spunta(d);
    ASSERT_EQ(T(d, 1, COL_PREZZO), QStringLiteral("250,00"));
    Spunta(d);
    ASSERT_EQ(T(d, 1, COL_NOME), QStringLiteral("Posa"));
    d.Griglia()->DeselectAll();
    d.Griglia()->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    d.GetDlgItemAs<QAbstractButton>(IDC_DOC_ELIMINA_RIGA)->click();
    ASSERT_EQ(Linee(d), 1);
    Spunta(d);
    ASSERT_EQ(Linee(d), 2);
    EXPECT_EQ(T(d, 1, COL_NOME), QStringLiteral("Servizi"));
    EXPECT_EQ(T(d, 1, COL_PREZZO), QStringLiteral("0,00"));
    // 100,00 of materials at 22 %: 100,00 + 22,00.
    EXPECT_EQ(d.m_strImponibile, QStringLiteral("100,00"));
    EXPECT_EQ(d.m_strTotale, QStringLiteral("122,00"));
    EXPECT_EQ(Lump(QStringLiteral("PREZZO"), 4, d.m_strID), QStringLiteral("0"));
    EXPECT_EQ(Lump(QStringLiteral("IMPORTO"), 4, d.m_strID), QStringLiteral("0"));
    d.OnCommand(IDOK, BN_CLICKED);
    EXPECT_EQ(text(QStringLiteral("SELECT TOTALE FROM FATTUREV WHERE ID=") + d.m_strID), QStringLiteral("122"));
}

TEST_F(Suddivisa, AliquoteDiverseSenzaServiziERispostaNo)
{
    // Lines at 22 % and 10 %: refused, nothing saved, nothing changed.
    DlgFatturaVen d;
    Fattura(d, QStringLiteral("S2"));
    Spunta(d);
    EXPECT_EQ(desk->boxTexts(),
              QStringList{QStringLiteral(
                  "Impossibile suddividere la fattura: le righe hanno aliquote IVA diverse.")});
    EXPECT_TRUE(d.m_strID.isEmpty());
    EXPECT_EQ(d.m_bImportoSuddiviso, 0);
    EXPECT_FALSE(d.GetDlgItemAs<QAbstractButton>(DlgFatturaVen::IDC_IMPORTO_SUDDIVISO)->isChecked());
    EXPECT_TRUE(d.Modificato());

    // No service lines: a "Servizi" line of 0 all the same.
    DlgFatturaVen s;
    Fattura(s, QString());
    desk->answerBox(QStringLiteral("Prima di suddividere"), IDYES, true);
    Spunta(s);
    ASSERT_EQ(Linee(s), 2);
    EXPECT_EQ(StrToDouble(T(s, 1, COL_PREZZO)), 0);

    // No to the save question: unticked, and the earlier edits still count as unsaved.
    DlgFatturaVen n;
    Fattura(n);
    ASSERT_EQ(n.SalvaDocumento(), 0);
    Cella(n, 0, COL_QTA, QStringLiteral("6"));
    ASSERT_TRUE(n.Modificato());
    desk->answerBox(QStringLiteral("Prima di suddividere"), IDNO);
    Spunta(n);
    EXPECT_EQ(n.m_bImportoSuddiviso, 0);
    EXPECT_FALSE(n.GetDlgItemAs<QAbstractButton>(DlgFatturaVen::IDC_IMPORTO_SUDDIVISO)->isChecked());
    EXPECT_TRUE(n.Modificato());
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) AS N FROM FATTUREVEL WHERE TIPO>2")), QStringLiteral("2"));
}

TEST_F(Suddivisa, NotaAccredito)
{
    DlgFatturaVen d;
    Fattura(d);
    Scrivi(d, IDC_DOC_NOTE, QStringLiteral("note"));
    // Unsaved: the question first; No opens nothing.
    desk->answerBox(QStringLiteral("Prima di suddividere"), IDNO, true);
    d.OnBnClickedNotaAccredito();
    EXPECT_EQ(desk->modals.size(), 0u);
    EXPECT_TRUE(d.m_strID.isEmpty());

    desk->answerBox(QStringLiteral("Prima di suddividere"), IDYES);
    QString codice, nota;
    desk->onModal<DlgNotaAccredito>([&](DlgNotaAccredito& n) {
        EXPECT_EQ(n.m_strTitolo, QStringLiteral("Reso da FatturaVendita -> ") + d.m_strCodice);
        if (!nota.isEmpty()) {
            // The invoice's note exists: it is the one that opens.
            EXPECT_EQ(n.m_strID, nota);
            EXPECT_EQ(n.m_strIDCarica, nota);
            return IDCANCEL;
        }
        EXPECT_TRUE(n.m_strID.isEmpty());
        EXPECT_EQ(n.m_strIDCliente, d.m_strIDCliente);
        EXPECT_EQ(n.m_strCliente, QStringLiteral("Rossi"));
        EXPECT_EQ(n.m_strFattura, d.m_strCodice);
        EXPECT_EQ(n.m_strIDFattura, d.m_strID);
        EXPECT_EQ(n.m_strIDFatturaReso, d.m_strID);
        EXPECT_EQ(n.m_strNote, QStringLiteral("note"));
        n.m_strCodice = codice;
        return codice.isEmpty() ? IDCANCEL : IDOK;
    });
    d.OnBnClickedNotaAccredito(); // cancelled: no message
    ASSERT_FALSE(d.m_strID.isEmpty());
    EXPECT_EQ(desk->boxes.size(), 2u);
    codice = QStringLiteral("NC5");
    d.OnBnClickedNotaAccredito();
    EXPECT_EQ(desk->boxTexts().last(), QStringLiteral("Nota accredito NC5 inserita corretamente."));
    EXPECT_EQ(desk->boxes.size(), 3u); // saved and unchanged: no question

    exec(QStringLiteral("INSERT INTO NOTEACCR (COD, IDFATT) VALUES ('NC5', %1)").arg(d.m_strID));
    nota = ultimo("NOTEACCR");
    d.OnBnClickedNotaAccredito();
    EXPECT_EQ(desk->modals.size(), 3u);
}

} // namespace

// The split and its lump lines are stored with the invoice in one transaction: a statement
// refused between the two lump lines leaves the invoice as it was stored, switching on and off.
TEST_F(Suddivisa, SuddivisioneNellaTransazioneDellaFattura)
{
    auto trigger = [](const char* sql) {
        ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    };
    DlgFatturaVen d;
    Fattura(d);
    desk->answerBox(QStringLiteral("Prima di suddividere"), IDYES);
    // Stored split, then split no more: 5 × 20,00 + 250,00 = 350,00 + 77,00 = 427,00.
    Spunta(d);
    Spunta(d);
    ASSERT_EQ(d.m_bImportoSuddiviso, 0);
    const QString id = d.m_strID;
    ASSERT_DOUBLE_EQ(cell(QStringLiteral("SELECT TOTALE FROM FATTUREV WHERE ID=") + id).toDouble(), 427);

    // Six pieces (451,40), switched on while the "Servizi" line is refused: nothing is written.
    Cella(d, 0, COL_QTA, QStringLiteral("6"));
    trigger("CREATE TRIGGER rifiuta_servizi BEFORE UPDATE ON FATTUREVEL WHEN NEW.TIPO = 4 BEGIN "
            "SELECT RAISE(ABORT, 'istruzione rifiutata'); END");
    Spunta(d);
    EXPECT_EQ(d.m_bImportoSuddiviso, 0);
    EXPECT_FALSE(desk->boxTexts().filter(QStringLiteral("non è stato salvato")).isEmpty())
        << qPrintable(desk->boxTexts().join('|'));
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT TOTALE FROM FATTUREV WHERE ID=") + id).toDouble(), 427);
    EXPECT_EQ(text(QStringLiteral("SELECT QUANTITA FROM FATTUREVEL WHERE TIPO=1 AND IDFATTV=") + id),
              QStringLiteral("5"));
    EXPECT_EQ(Lump(QStringLiteral("QUANTITA"), 3, id), QStringLiteral("0"));
    EXPECT_EQ(T(d, 0, COL_NOME), QStringLiteral("Cavo"));

    // Allowed again: stored split at 451,40.
    trigger("DROP TRIGGER rifiuta_servizi");
    Spunta(d);
    ASSERT_EQ(d.m_bImportoSuddiviso, 1);
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT TOTALE FROM FATTUREV WHERE ID=") + id).toDouble(), 451.40);
    EXPECT_EQ(Lump(QStringLiteral("QUANTITA"), 3, id), QStringLiteral("1"));
    EXPECT_EQ(Lump(QStringLiteral("QUANTITA"), 4, id), QStringLiteral("1"));

    // Switched off while "Servizi" is refused: "Materiale" stays in the split with it.
    trigger("CREATE TRIGGER rifiuta_servizi BEFORE UPDATE ON FATTUREVEL WHEN NEW.TIPO = 4 BEGIN "
            "SELECT RAISE(ABORT, 'istruzione rifiutata'); END");
    Spunta(d);
    EXPECT_EQ(d.m_bImportoSuddiviso, 1);
    EXPECT_FALSE(desk->boxTexts().filter(QStringLiteral("La suddivisione non è stata tolta")).isEmpty())
        << qPrintable(desk->boxTexts().join('|'));
    EXPECT_EQ(Lump(QStringLiteral("QUANTITA"), 3, id), QStringLiteral("1"));
    EXPECT_EQ(Lump(QStringLiteral("QUANTITA"), 4, id), QStringLiteral("1"));
    DlgFatturaVen r;
    r.m_strID = r.m_strIDCarica = id;
    Apri(r);
    EXPECT_EQ(r.m_bImportoSuddiviso, 1);
    EXPECT_EQ(r.m_strTotale, QStringLiteral("451,40"));
}
