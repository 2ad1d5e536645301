// Reopening stored documents: which name a line shows, the order of lines stored without one,
// the stock shown for a commission invoice without a site, the rows an article filter marks, and
// the estimate's question about the site's extra discount when it is saved again.
#include "documents/DocumentoFixture.h"

#include "QS_Func/GetColorByIndex.h"
#include "app/NumberText.h"
#include "sites/DlgArchivioCantieri.h"

namespace {

class Caricamento : public DocumentoTest
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        idCliente = cliente(QStringLiteral("Rossi"));
        idArt = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
        idSer = servizio(QStringLiteral("S1"), QStringLiteral("Posa"));
    }
    template <class D> std::unique_ptr<D> Modifica(const QString& id)
    {
        auto d = std::make_unique<D>();
        d->m_strID = id;
        d->m_strIDCarica = id;
        return d;
    }
    // A new estimate of the site, confirmed, of the client Rossi with one line of A1.
    static std::unique_ptr<DlgPreventivo> NuovoConfermato(const QString& idCant)
    {
        auto d = std::make_unique<DlgPreventivo>();
        d->m_strIDCantiere = idCant;
        d->m_bConfermato = 1;
        Apri(*d);
        ScegliCliente(*d, QStringLiteral("Rossi"));
        Riga(*d, 0, QStringLiteral("A1"));
        return d;
    }
    static int RigaDi(const EditorDocumento& d, const QString& nome)
    {
        for (int r = 0; r < d.Griglia()->GetItemCount(); ++r)
            if (T(d, r, COL_NOME) == nome) return r;
        return -1;
    }
    QString idCliente, idArt, idSer;
};

} // namespace

TEST_F(Caricamento, NomiOrdineDispoEFiltro)
{
    // Estimate: the stored name wins over the catalogue's; ORDINAM 0 shows the line's identity.
    exec(QStringLiteral("INSERT INTO PREVENTIVI (IDCL, DATA, COD, IDCANT, CONF) VALUES (%1, #2025/03/05#, '1', 0, 0)")
             .arg(idCliente));
    const QString idPrev = ultimo("PREVENTIVI");
    exec(QStringLiteral("INSERT INTO PREVENTIVIEL (IDPREV, IDART, TIPO, NOME, MISURA, QUANTITA, PREZZO, SCONTO, IVA, "
                        "ORDINAM) VALUES (%1, %2, 1, 'Cavo speciale', 'PZ', 2, 20, 0, 22, 0)")
             .arg(idPrev, idArt));
    const QString idRigaP = ultimo("PREVENTIVIEL");
    {
        auto d = Modifica<DlgPreventivo>(idPrev);
        Apri(*d);
        const int r = RigaDi(*d, QStringLiteral("Cavo speciale"));
        ASSERT_GE(r, 0);
        EXPECT_EQ(T(*d, r, 17), idRigaP);
    }

    // Sales invoice: an empty stored name takes the catalogue's, a stored one stays; the rows
    // whose name holds the archive's article filter (typed in lower case) turn yellow.
    exec(QStringLiteral("INSERT INTO FATTUREV (IDCL, DATA, COD, IDCANT) VALUES (%1, #2025/03/05#, '1', 0)").arg(idCliente));
    const QString idFatt = ultimo("FATTUREV");
    exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, MISURA, QUANTITA, PREZZO, SCONTO, IVA, "
                        "ORDINAM) VALUES (%1, %2, 1, '', 'PZ', 1, 20, 0, 22, 0)")
             .arg(idFatt, idArt));
    const QString idRigaV = ultimo("FATTUREVEL");
    exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, MISURA, QUANTITA, PREZZO, SCONTO, IVA, "
                        "ORDINAM) VALUES (%1, %2, 2, 'Posa tubi', 'ORE', 1, 100, 0, 10, 9)")
             .arg(idFatt, idSer));
    {
        auto d = Modifica<DlgFatturaVen>(idFatt);
        d->m_strFiltroArticolo = QStringLiteral("cav");
        Apri(*d);
        const int rArt = RigaDi(*d, QStringLiteral("Cavo"));
        const int rSer = RigaDi(*d, QStringLiteral("Posa tubi"));
        ASSERT_GE(rArt, 0);
        ASSERT_GE(rSer, 0);
        EXPECT_EQ(T(*d, rArt, 16), idRigaV);
        EXPECT_EQ(T(*d, rSer, 16), QStringLiteral("9"));
        QS_ListCtrl* l = d->Griglia();
        l->m_nCurItem = -1; // the current row has its own colours
        COLORREF bk = 0, testo = 0;
        l->GetCellDrawColors(rArt, COL_NOME, bk, testo);
        EXPECT_EQ(bk, GetColorByIndex(YELLOW));
        l->GetCellDrawColors(rSer, COL_NOME, bk, testo);
        EXPECT_NE(bk, GetColorByIndex(YELLOW));
    }

    // Commission invoice: the catalogue's current name, and without a site the stock of site 1.
    exec(QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QCARICO, QSCARICO, QGIACE, QSCORTA) "
                        "VALUES (1, %1, 0, 7, 0, 7, 0)")
             .arg(idArt));
    exec(QStringLiteral("INSERT INTO FATTUREVP (IDCL, DATA, COD, IDCANT) VALUES (%1, #2025/03/05#, '1', 0)").arg(idCliente));
    const QString idProv = ultimo("FATTUREVP");
    exec(QStringLiteral("INSERT INTO FATTUREVPEL (IDFATTV, IDARTSER, TIPO, NOTE, QUANTITA, PREZZO, SCONTO, IVA) "
                        "VALUES (%1, %2, 1, '', 1, 20, 0, 22)")
             .arg(idProv, idArt));
    {
        auto d = Modifica<DlgFatturaVenProv>(idProv);
        Apri(*d);
        const int r = RigaDi(*d, QStringLiteral("Cavo"));
        ASSERT_GE(r, 0);
        EXPECT_DOUBLE_EQ(StrToDouble(T(*d, r, COL_DISPO)), 7);
    }
}

TEST_F(Caricamento, ScontoDelCantiereChiestoSoloPerUnPreventivoConfermatoRisalvato)
{
    const QString idCant = cantiere(QStringLiteral("Villa"), idCliente);
    exec(QStringLiteral("UPDATE CANTIERI SET SCONTOU=5 WHERE ID=%1").arg(idCant));
    const QString domanda = QStringLiteral("Aggiornare sconto cantiere?");
    // A stored estimate: confirmed or not, with the site or without; its line of 40,00 takes the
    // discount of 10,00 (a discount above the lines is refused at the save).
    auto preventivo = [&](bool conf, const QString& cant) {
        exec(QStringLiteral("INSERT INTO PREVENTIVI (IDCL, DATA, COD, IDCANT, CONF, SCONTOU) VALUES (%1, #2025/03/05#, "
                            "'1', %2, %3, 10)")
                 .arg(idCliente, cant, conf ? QStringLiteral("1") : QStringLiteral("0")));
        const QString id = ultimo("PREVENTIVI");
        exec(QStringLiteral("INSERT INTO PREVENTIVIEL (IDPREV, IDART, TIPO, NOME, MISURA, QUANTITA, PREZZO, SCONTO, IVA, "
                            "ORDINAM) VALUES (%1, %2, 1, 'Cavo', 'PZ', 2, 20, 0, 22, 0)")
                 .arg(id, idArt));
        return id;
    };
    auto salva = [&](const QString& id) {
        auto d = Modifica<DlgPreventivo>(id);
        Apri(*d);
        d->OnBnClickedOk();
        EXPECT_EQ(d->GetResult(), IDOK);
    };

    const QString conf = preventivo(true, idCant);
    desk->answerBox(domanda, IDNO, true);
    salva(conf);
    ASSERT_EQ(desk->boxTexts().size(), 1);
    EXPECT_TRUE(desk->boxTexts()[0].startsWith(
        QStringLiteral("Attenzione! sconto nei preventivi confermati(10,00 €) > sconto cantiere (5,00 €).")))
        << qPrintable(desk->boxTexts()[0]);
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT SCONTOU FROM CANTIERI WHERE ID=%1").arg(idCant)).toDouble(), 5);

    desk->answerBox(domanda, IDYES, true);
    salva(conf);
    EXPECT_EQ(desk->boxTexts().size(), 2);
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT SCONTOU FROM CANTIERI WHERE ID=%1").arg(idCant)).toDouble(), 10);
    salva(conf); // equal sums ask nothing
    EXPECT_EQ(desk->boxTexts().size(), 2);

    // Neither an unconfirmed estimate of the site nor a confirmed one without a site asks.
    exec(QStringLiteral("UPDATE CANTIERI SET SCONTOU=1 WHERE ID=%1").arg(idCant));
    exec(QStringLiteral("UPDATE PREVENTIVI SET CONF=0 WHERE ID=%1").arg(conf));
    salva(preventivo(false, idCant));
    salva(preventivo(true, QStringLiteral("0")));
    EXPECT_EQ(desk->boxTexts().size(), 2);

    // A new confirmed estimate of the site asks at its first save, as a later save does: with its
    // 4,00 of discount the confirmed ones give 14,00, above the site's 1,00.
    exec(QStringLiteral("UPDATE PREVENTIVI SET CONF=1 WHERE ID=%1").arg(conf));
    auto d = NuovoConfermato(idCant);
    DigitaBox(*d, IDC_DOC_SCONTOU, QStringLiteral("4"));
    d->OnBnClickedOk();
    ASSERT_EQ(desk->boxTexts().size(), 3) << qPrintable(desk->boxTexts().join('|'));
    EXPECT_TRUE(desk->boxTexts()[2].startsWith(
        QStringLiteral("Attenzione! sconto nei preventivi confermati(14,00 €) > sconto cantiere (1,00 €).")))
        << qPrintable(desk->boxTexts()[2]);
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT SCONTOU FROM CANTIERI WHERE ID=%1").arg(idCant)).toDouble(), 14);
    // Saved again unchanged: the sums are equal, nothing more is asked.
    const QString nuovo = d->m_strID;
    salva(nuovo);
    EXPECT_EQ(desk->boxTexts().size(), 3);
}

// A new estimate of 877,04 less 30,00, confirmed for its site at the first save: the site takes the
// discount, and its "Fine lavori" is 847,04 in the site archive's row and footer.
TEST_F(Caricamento, ScontoDelPreventivoNuovoConfermatoArrivaAlCantiere)
{
    const QString idCant = cantiere(QStringLiteral("Villa"), idCliente);
    exec(QStringLiteral("UPDATE ARTICOLI SET PREZZO3 = 877.04, PREZZO1 = 1 WHERE ID = ") + idArt);
    auto d = NuovoConfermato(idCant);
    ASSERT_EQ(d->GetDlgItemText(IDC_DOC_IMPONIBILE), QStringLiteral("877,04"));
    DigitaBox(*d, IDC_DOC_SCONTOU, QStringLiteral("30"));
    d->OnBnClickedOk();
    ASSERT_TRUE(d->IsEnded()) << qPrintable(desk->boxTexts().join('|'));
    EXPECT_EQ(desk->boxTexts().filter(QStringLiteral("Aggiornare sconto cantiere?")).size(), 1);
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT SCONTOU FROM CANTIERI WHERE ID=%1").arg(idCant)).toDouble(), 30);
    using AC = DlgArchivioCantieri;
    AC a;
    a.InitDialog();
    a.FireTimer(1);
    int r = -1;
    for (int i = 0; i < a.Lista()->GetItemCount(); ++i)
        if (a.Lista()->GetItemText(i, AC::ColId) == idCant) r = i;
    ASSERT_GE(r, 0);
    EXPECT_EQ(a.Lista()->GetItemText(r, AC::ColFineLavori), QStringLiteral("847,04"));
    EXPECT_EQ(a.GetDlgItemText(AC::IDC_FINE_LAVORI), QStringLiteral("847,04"));
}
