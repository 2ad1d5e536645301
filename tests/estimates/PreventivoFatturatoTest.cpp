// What an estimate bills and what its confirmation leaves in the site's progress statement:
// an estimate converted twice is billed once; a service removed from a confirmed estimate takes
// its idle progress row with it and stays while work on it is recorded or billed; a row made by
// the confirmation carries the service's VAT rate and cost.
#include "documents/DocumentoFixture.h"

#include "app/NumberText.h"

namespace {

// The text of the last box shown (empty when none was).
inline QString UltimoBox(const ScriptedDesktop& desk)
{
    const QStringList l = desk.boxTexts();
    return l.isEmpty() ? QString() : l.last();
}

class PreventivoFatturato : public DocumentoTest
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        rossi = cliente(QStringLiteral("Rossi Mario"));
        cant = cantiere(QStringLiteral("Villa Rossi"), rossi);
        COleDateTime::SetClockForTests(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    }
    void TearDown() override
    {
        COleDateTime::SetClockForTests(QDateTime());
        DocumentoTest::TearDown();
    }
    QString preventivo(bool conf)
    {
        exec(QStringLiteral(
                 "INSERT INTO PREVENTIVI (IDCL, DATA, COD, IDCANT, CONF, IVASUP, SCONTOU) VALUES (%1, "
                 "#2026/03/02#, '7', %2, %3, 0, 0)")
                 .arg(rossi, cant, conf ? QStringLiteral("True") : QStringLiteral("False")));
        return ultimo("PREVENTIVI");
    }
    static QString riga(const QString& idPrev, const QString& idArt, int tipo, double qta, double prezzo,
                        const QString& nome)
    {
        exec(
            QStringLiteral(
                "INSERT INTO PREVENTIVIEL (IDART, IDPREV, QUANTITA, PREZZO, SCONTO, IVA, TIPO, NOME, MISURA) "
                "VALUES (%1, %2, %3, %4, 0, 22, %5, '%6', 'PZ')")
                .arg(idArt, idPrev)
                .arg(qta)
                .arg(prezzo)
                .arg(tipo)
                .arg(nome));
        return ultimo("PREVENTIVIEL");
    }
    // The estimate opened from its archive for modification.
    static std::unique_ptr<DlgPreventivo> Apri(const QString& id)
    {
        auto d = std::make_unique<DlgPreventivo>();
        d->m_strID = d->m_strIDCarica = id;
        DocumentoTest::Apri(*d);
        return d;
    }
    static int RigaDi(const EditorDocumento& d, const QString& nome)
    {
        for (int r = 0; r < d.Griglia()->GetItemCount(); ++r)
            if (T(d, r, COL_NOME) == nome) return r;
        return -1;
    }
    // The line is clicked and "&Elimina riga" pressed.
    static void Elimina(DlgPreventivo& d, const QString& nome)
    {
        const int r = RigaDi(d, nome);
        ASSERT_GE(r, 0) << qPrintable(nome);
        d.Griglia()->SelectItem(r, FALSE);
        d.Griglia()->m_nCurItem = r;
        d.OnCommand(IDC_DOC_ELIMINA_RIGA, BN_CLICKED);
    }
    QString rossi, cant;
};

} // namespace

TEST_F(PreventivoFatturato, ConvertitoDueVolteFatturatoUnaVolta)
{
    const QString a = articolo(QStringLiteral("A1"), QStringLiteral("Tubo"));
    const QString s = servizio(QStringLiteral("S1"), QStringLiteral("Posa"));
    const QString id = preventivo(false);
    riga(id, a, 1, 3, 20, QStringLiteral("Tubo"));
    riga(id, s, 2, 2, 50, QStringLiteral("Posa"));
    // Every invoice opened is saved as it comes.
    QList<QStringList> aperte;
    desk->onModal<DlgFatturaVen>([&](DlgFatturaVen& f) {
        QStringList righe;
        for (int r = 0; r < f.Griglia()->GetItemCount(); ++r)
            if (!T(f, r, COL_NOME).trimmed().isEmpty())
                righe << T(f, r, COL_NOME) + QLatin1Char('|') + T(f, r, COL_QTA);
        aperte << righe;
        f.OnBnClickedOk();
        return IDOK;
    });
    auto d = Apri(id);
    d->OnCommand(DlgPreventivo::IDC_FATTURA, BN_CLICKED);
    ASSERT_EQ(aperte.size(), 1);
    EXPECT_EQ(aperte[0], (QStringList{"Tubo|3,0", "Posa|2,0"}));
    EXPECT_EQ(UltimoBox(*desk), QStringLiteral("Fattura 0001 inserita corretamente."));

    // Again: nothing left to bill, no invoice, and the box names the one that billed it.
    d->OnCommand(DlgPreventivo::IDC_FATTURA, BN_CLICKED);
    EXPECT_EQ(aperte.size(), 1);
    EXPECT_EQ(UltimoBox(*desk),
              QStringLiteral("Il preventivo 7 è già stato fatturato con la fattura N\u00B0 0001 del "
                             "05/03/26.\nNessuna nuova fattura è stata creata."));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM FATTUREV")), QStringLiteral("1"));
    EXPECT_EQ(cell(QStringLiteral("SELECT SUM(QUANTITA) FROM FATTUREVEL WHERE TIPO = 1")).toDouble(), 3.0);

    // A line added to the estimate since: the next invoice brings that line only.
    Riga(*d, RigaDi(*d, QString()), QStringLiteral("A1"));
    d->OnBnClickedOk();
    auto e = Apri(id);
    e->OnCommand(DlgPreventivo::IDC_FATTURA, BN_CLICKED);
    ASSERT_EQ(aperte.size(), 2);
    EXPECT_EQ(aperte[1], (QStringList{"Tubo|1,0"}));
    EXPECT_TRUE(desk->boxTexts().contains(
        QStringLiteral("Le righe del preventivo 7 già fatturate con la fattura N\u00B0 0001 "
                       "del 05/03/26 non vengono riportate nella nuova fattura.")));
    EXPECT_EQ(cell(QStringLiteral("SELECT SUM(QUANTITA) FROM FATTUREVEL WHERE TIPO = 1")).toDouble(), 4.0);
}

TEST_F(PreventivoFatturato, ServizioBillatoDalSALNonSiRifattura)
{
    // The confirmed estimate's service billed through its progress row by an invoice of the site.
    const QString s = servizio(QStringLiteral("S1"), QStringLiteral("Posa"));
    const QString id = preventivo(true);
    const QString rs = riga(id, s, 2, 10, 30, QStringLiteral("Posa"));
    exec(QStringLiteral("INSERT INTO SAL (IDSER, IDCANTIERE, DESCRIZIONE, QUANTITA, PREZZO, SAL, IDPREVEL) "
                        "VALUES (%1, %2, "
                        "'Posa', 10, 30, 50, %3)")
             .arg(s, cant, rs));
    exec(
        QStringLiteral("INSERT INTO FATTUREV (COD, DATA, IDCL, IDCANT) VALUES ('0004', #2026/02/20#, %1, %2)")
            .arg(rossi, cant));
    exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, TIPO, QUANTITA, IDSALEL) VALUES (%1, 2, 5, %2)")
             .arg(ultimo("FATTUREV"), ultimo("SAL")));
    int aperte = 0;
    desk->onModal<DlgFatturaVen>([&](DlgFatturaVen&) {
        ++aperte;
        return IDCANCEL;
    });
    auto d = Apri(id);
    d->OnCommand(DlgPreventivo::IDC_FATTURA, BN_CLICKED);
    EXPECT_EQ(aperte, 0);
    EXPECT_EQ(UltimoBox(*desk),
              QStringLiteral("Il preventivo 7 è già stato fatturato con la fattura N\u00B0 0004 del "
                             "20/02/26.\nNessuna nuova fattura è stata creata."));
}

TEST_F(PreventivoFatturato, ServizioTolto)
{
    const QString s = servizio(QStringLiteral("S1"), QStringLiteral("Posa"));
    const QString id = preventivo(true);
    const QString libera = riga(id, s, 2, 4, 50, QStringLiteral("Posa libera"));
    const QString lavorata = riga(id, s, 2, 6, 50, QStringLiteral("Posa lavorata"));
    const QString fatturata = riga(id, s, 2, 2, 50, QStringLiteral("Posa fatturata"));
    {
        // The confirmed estimate's save makes the three progress rows.
        auto d = Apri(id);
        d->OnBnClickedOk();
    }
    auto sal = [&](const QString& idRiga) {
        return text(QStringLiteral("SELECT ID FROM SAL WHERE IDPREVEL = %1").arg(idRiga));
    };
    ASSERT_FALSE(sal(libera).isEmpty());
    exec(QStringLiteral("UPDATE SAL SET SAL = 25 WHERE IDPREVEL = %1").arg(lavorata));
    exec(QStringLiteral("INSERT INTO FATTUREV (COD, DATA) VALUES ('0003', #2026/03/01#)"));
    exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, TIPO, QUANTITA, IDSALEL) VALUES (%1, 2, 2, %2)")
             .arg(ultimo("FATTUREV"), sal(fatturata)));
    const QString salLavorata = sal(lavorata), salFatturata = sal(fatturata);

    auto d = Apri(id);
    // Work recorded, or billed: the line stays, the box names the progress row.
    const struct
    {
        QString nome, box;
    } rifiutate[] = {
        {QStringLiteral("Posa lavorata"),
         QStringLiteral("ATTENZIONE! \nImpossibile eliminare il servizio \"Posa lavorata\".\nLa riga del SAL "
                        "\"Posa lavorata\" "
                        "(n. %1) ha lavori registrati (25 %).")
             .arg(salLavorata)},
        {QStringLiteral("Posa fatturata"),
         QStringLiteral(
             "ATTENZIONE! \nImpossibile eliminare il servizio \"Posa fatturata\".\nLa riga del SAL \"Posa "
             "fatturata\" (n. %1) è già fatturata (fattura N\u00B0 0003).")
             .arg(salFatturata)},
    };
    for (const auto& c : rifiutate) {
        Elimina(*d, c.nome);
        EXPECT_EQ(UltimoBox(*desk), c.box) << qPrintable(UltimoBox(*desk));
        EXPECT_GE(RigaDi(*d, c.nome), 0);
    }
    // Nothing on it: the line goes, and its progress row with it at the save.
    const size_t prima = desk->boxes.size();
    Elimina(*d, QStringLiteral("Posa libera"));
    EXPECT_EQ(desk->boxes.size(), prima);
    EXPECT_LT(RigaDi(*d, QStringLiteral("Posa libera")), 0);
    EXPECT_FALSE(sal(libera).isEmpty()); // not before the save
    QTest::keyClick(d->Griglia(), Qt::Key_F10);
    ASSERT_EQ(d->GetResult(), IDOK);
    EXPECT_TRUE(sal(libera).isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM SAL WHERE IDCANTIERE = %1").arg(cant)),
              QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM PREVENTIVIEL WHERE IDPREV = %1").arg(id)),
              QStringLiteral("2"));
}

TEST_F(PreventivoFatturato, ServizioToltoMaLavoratoPrimaDelSalvataggio)
{
    // Work recorded on the row after the line left the grid: the save refuses and stores nothing.
    const QString s = servizio(QStringLiteral("S1"), QStringLiteral("Posa"));
    const QString id = preventivo(true);
    const QString r1 = riga(id, s, 2, 4, 50, QStringLiteral("Posa"));
    {
        auto d = Apri(id);
        d->OnBnClickedOk();
    }
    auto d = Apri(id);
    Elimina(*d, QStringLiteral("Posa"));
    exec(QStringLiteral("UPDATE SAL SET SAL = 10 WHERE IDPREVEL = %1").arg(r1));
    d->OnBnClickedOk();
    EXPECT_TRUE(UltimoBox(*desk).contains(QStringLiteral("ha lavori registrati (10 %)")))
        << qPrintable(desk->boxTexts().join('|'));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM PREVENTIVIEL WHERE ID = %1").arg(r1)),
              QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM SAL WHERE IDPREVEL = %1").arg(r1)),
              QStringLiteral("1"));
}

TEST_F(PreventivoFatturato, RigaSALDallaConfermaConIvaECostoDelServizio)
{
    // Service at 10 % VAT with a cost of 18 an hour; the line typed in the estimate at 22 %.
    const QString s = servizio(QStringLiteral("S1"), QStringLiteral("Posa"));
    exec(QStringLiteral("UPDATE SERVIZI SET IVA = 10, COSTO = 18 WHERE ID = %1").arg(s));
    DlgPreventivo d;
    d.m_strCliente = QStringLiteral("Rossi Mario");
    d.m_strIDCliente = rossi;
    d.m_strCantiere = QStringLiteral("Villa Rossi");
    d.m_strIDCantiere = cant;
    d.m_bConfermato = 1;
    DocumentoTest::Apri(d);
    Scegli(d, IDC_DOC_TIPO, 1);
    Riga(d, 0, QStringLiteral("S1"));
    Digita(d, 0, COL_QTA, QStringLiteral("8"));
    QTest::keyClick(d.Griglia(), Qt::Key_F10);
    ASSERT_EQ(d.GetResult(), IDOK);
    EXPECT_EQ(text(QStringLiteral("SELECT QUANTITA & '|' & IVA & '|' & COSTO FROM SAL WHERE IDCANTIERE = %1")
                       .arg(cant)),
              QStringLiteral("8.0|10.0|18.0"));
}
