// The certificate archive driven headless: the client preset, the saved filters, the date
// filters, new rows, deletion and the commissioner list.
#include "CertificatiFixture.h"

#include "certificates/DlgArchivioCertificati.h"
#include "certificates/DlgCertif.h"
#include "clients_suppliers/DlgArchivioClienti.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/DbUtil.h"

#include <QAbstractButton>

using A = DlgArchivioCertificati;

namespace {

// Opens the archive without a modal loop. The preset name must be in place before InitDialog, and
// the timer is fired by hand so the rows can be read as soon as the constructor returns. The
// helpers read the list and the combo box afresh at each call, so they can be used again after a
// filter or a deletion.
struct Archivio
{
    A a;
    // With no name given the preset is empty, and the filter saved in ULTIMO applies.
    explicit Archivio(const QString& committente = QString())
    {
        a.m_strCommittente = committente;
        a.InitDialog();
        a.FireTimer(1);
    }
    QStringList Colonna(int c) const
    {
        QStringList t;
        for (int i = 0; i < a.Lista()->GetItemCount(); ++i)
            t << a.Lista()->GetItemText(i, c);
        return t;
    }
    QStringList Committenti() const
    {
        QStringList t;
        auto* c = a.GetDlgItemAs<QComboBox>(A::IDC_COMMITTENTE);
        for (int i = 0; i < c->count(); ++i)
            t << c->itemText(i);
        return t;
    }
};

// Reads the saved filter from the database, not from a window, so it shows what was really
// written.
QString Filtro()
{
    CDaoRecordset rs(theApp.m_pDB);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT FIL_CER1 FROM ULTIMO WHERE ID = 1"), 0);
    return VariantToStr(rs.GetFieldValue(0), 0);
}

} // namespace

TEST_F(CertificatiTest, ApertoDalClienteSuiSuoiCertificati)
{
    certif("1", "Rossi", QDate(2024, 1, 5));
    certif("2", "Bianchi", QDate(2024, 1, 6));
    certif("3", "Verdi Luigi", QDate(2024, 1, 7));
    // The saved name differs from every preset tried below, so both using it by mistake and
    // overwriting it would show.
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_CER1 = 'Bianchi' WHERE ID = 1"));
    {
        // From the client archive's button, with that client current.
        const QString id = cliente(QStringLiteral("Rossi"));
        DlgArchivioClienti clienti;
        clienti.InitDialog();
        clienti.FireTimer(1);
        QStringList nomi;
        // Registered before the click that opens the archive. The names are gathered inside the
        // handler, while the window is open, and compared after the click returns.
        desk->onModal<A>([&](A& a) {
            a.FireTimer(1);
            for (int i = 0; i < a.Lista()->GetItemCount(); ++i)
                nomi << a.Lista()->GetItemText(i, A::ColCommittente);
            return IDCANCEL;
        });
        // The client's row is found by its id in column 0, so the test does not depend on the
        // order of the list.
        for (int i = 0; i < clienti.Lista()->GetItemCount(); ++i)
            if (clienti.Lista()->GetItemText(i, 0) == id) clienti.Lista()->m_nCurItem = i;
        qobject_cast<QAbstractButton*>(clienti.GetDlgItem(1216))->click();
        EXPECT_EQ(nomi, QStringList{QStringLiteral("Rossi")});
    }
    // A client without certificates: the first name that begins with it, else no filter.
    EXPECT_EQ(Archivio(QStringLiteral("verdi")).Colonna(A::ColCommittente), QStringList{QStringLiteral("Verdi Luigi")});
    // Three rows, not the single one "Bianchi" would leave: a preset without a match does not fall
    // back on the saved filter.
    EXPECT_EQ(Archivio(QStringLiteral("Neri")).Colonna(A::ColNr).size(), 3);
    // Opening and closing never wrote the saved name.
    EXPECT_EQ(Filtro(), QStringLiteral("Bianchi"));
}

TEST_F(CertificatiTest, FiltroSalvatoSoloSuSceltaDellUtente)
{
    certif("1", "Rossi", QDate(2024, 1, 5));
    certif("2", "Bianchi", QDate(2024, 1, 6));
    {
        // This archive is gone before the next one opens, so the second can know "Rossi" only from
        // the database.
        Archivio ar;
        EXPECT_EQ(ar.Colonna(A::ColNr).size(), 2);
        Scegli(ar.a, A::IDC_COMMITTENTE, QStringLiteral("Rossi"));
        EXPECT_EQ(ar.Colonna(A::ColCommittente), QStringList{QStringLiteral("Rossi")});
        // Checked while the window is still open: the name is saved when it is chosen, not at
        // closing.
        EXPECT_EQ(Filtro(), QStringLiteral("Rossi"));
        ar.a.EndDialog(IDCANCEL);
    }
    Archivio ar;
    EXPECT_EQ(ar.Colonna(A::ColCommittente), QStringList{QStringLiteral("Rossi")});
    Scegli(ar.a, A::IDC_COMMITTENTE, DlgArchivioCertificati::NO_FILTRO);
    EXPECT_EQ(ar.Colonna(A::ColNr).size(), 2);
    // Choosing no filter is saved as well, as an empty text and not as the label shown in the
    // combo box.
    EXPECT_EQ(Filtro(), QString());
}

TEST_F(CertificatiTest, CriteriDiData)
{
    // A fixed day is passed in, so the expected texts hold whenever the test runs. From 15 March
    // 2025, choice 1 goes back to 1 March and choice 2 to 1 January.
    const QDate oggi(2025, 3, 15);
    const QString d = QStringLiteral("DATA");
    EXPECT_EQ(A::CriterioData(d, "1", oggi, oggi, oggi), QStringLiteral("(DATA >= #2025/03/01#)"));
    EXPECT_EQ(A::CriterioData(d, "2", oggi, oggi, oggi), QStringLiteral("(DATA >= #2025/01/01#)"));
    // The upper bound is the day after with a strict less-than: 15 March becomes < 16 March, so a
    // row dated on the last day with a time of day still counts.
    EXPECT_EQ(A::CriterioData(d, "3", QDate(2025, 2, 1), oggi, oggi),
              QStringLiteral("(DATA >= #2025/02/01#) AND (DATA < #2025/03/16#)"));
    // A range without its first date gives no criterion at all, the same as choice 0.
    EXPECT_EQ(A::CriterioData(d, "3", QDate(), oggi, oggi), QString());
    EXPECT_EQ(A::CriterioData(d, "0", oggi, oggi, oggi), QString());

    // On the list: this month from its first day; a range of one day lists that day.
    const QDate primo(testenv::oggi().year(), testenv::oggi().month(), 1);
    certif("1", "Prima", primo.addDays(-1));
    certif("2", "Primo del mese", primo);
    certif("3", "Giorno", QDate(2023, 6, 10));
    certif("4", "Dopo", QDate(2023, 6, 11));
    Archivio ar;
    Scegli(ar.a, A::IDC_DATA, QStringLiteral("1"));
    EXPECT_EQ(ar.Colonna(A::ColCommittente), QStringList{QStringLiteral("Primo del mese")});
    ar.a.m_dtDal = ar.a.m_dtAl = COleDateTime(2023, 6, 10, 0, 0, 0);
    // Copies the two dates into the controls before choice 3 filters the list. The range becomes
    // >= 10 June and < 11 June, which leaves out the row of the 11th.
    ar.a.UpdateData(FALSE);
    Scegli(ar.a, A::IDC_DATA, QStringLiteral("3"));
    EXPECT_EQ(ar.Colonna(A::ColCommittente), QStringList{QStringLiteral("Giorno")});
}

TEST_F(CertificatiTest, NuoviInCodaEliminazioneAggiornaINomi)
{
    Archivio ar;
    ASSERT_EQ(ar.a.Lista()->GetItemCount(), 0);
    int n = 0;
    // One handler serves both openings below; n is captured by reference, so they save "Cliente 1"
    // and then "Cliente 2".
    desk->onModal<DlgCertif>([&](DlgCertif& d) {
        // Modifica on an empty list opens a new certificate.
        EXPECT_TRUE(d.m_strID.isEmpty() || d.m_strID == QLatin1String("0"));
        d.GetDlgItemAs<QComboBox>(DlgCertif::IDC_COMMITTENTE)->setEditText(QStringLiteral("Cliente %1").arg(++n));
        d.OnBnClickedOk();
        return IDOK;
    });
    ar.a.OnBnClickedModifica();
    ar.a.OnBnClickedNuovo();
    EXPECT_EQ(ar.Colonna(A::ColCommittente), (QStringList{QStringLiteral("Cliente 1"), QStringLiteral("Cliente 2")}));
    // Compared as numbers, so leading zeros in the column would not matter.
    EXPECT_EQ(ar.Colonna(A::ColNr)[0].toInt(), 1);
    EXPECT_EQ(ar.Colonna(A::ColNr)[1].toInt(), 2);
    EXPECT_EQ(ar.Colonna(A::ColData)[0], testenv::oggi().toString(QStringLiteral("dd/MM/yy")));
    EXPECT_EQ(ar.Committenti(),
              (QStringList{A::NO_FILTRO, QStringLiteral("Cliente 1"), QStringLiteral("Cliente 2")}));

    // Deleting the first client's only certificate takes the name out of the list.
    QStringList testi;
    // Set before Elimina, because the confirmation is answered with OK from here and its text is
    // kept in testi.
    RispondiMessaggi(*desk, testi, IDOK);
    ar.a.Lista()->m_nCurItem = 0;
    // Read before the deletion; afterwards row 0 belongs to "Cliente 2".
    const QString nr1 = ar.Colonna(A::ColNr)[0];
    ar.a.OnBnClickedElimina();
    ASSERT_EQ(testi.size(), 1);
    EXPECT_EQ(testi[0], QStringLiteral("Sei sicuro di voler cancellare la Certificazione:\n\n Cliente 1 ") +
                            nr1);
    EXPECT_EQ(ar.Colonna(A::ColCommittente), QStringList{QStringLiteral("Cliente 2")});
    EXPECT_EQ(ar.Committenti(), (QStringList{A::NO_FILTRO, QStringLiteral("Cliente 2")}));
    // The row is gone from the database too, not just from the list.
    EXPECT_EQ(count(), QStringLiteral("1"));
}
