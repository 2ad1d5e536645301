// An article or a service that only a commission invoice names is refused at Elimina with the
// invoice in the list, like one named by any other document's line.
#include "CatalogoFixture.h"

#include "QS_Func/QS_ListCtrl.h"
#include "catalogue/DlgArchivioArticoli.h"
#include "catalogue/DlgArchivioServizi.h"

namespace {

// `testi` gathers the message boxes' texts for the whole test: the desk's rule outlives a call.
template <class D> void EliminaRifiutato(QStringList& testi, const QString& id, const QString& atteso)
{
    D dlg;
    dlg.InitDialog();
    ASSERT_TRUE(dlg.FireTimer(1));
    QS_ListCtrl* l = dlg.Lista();
    int r = -1;
    for (int i = 0; i < l->GetItemCount(); ++i)
        if (l->GetItemText(i, 0) == id) r = i;
    ASSERT_GE(r, 0);
    l->m_nCurItem = r;
    dlg.MostraDettaglio(r);
    testi.clear();
    const int prima = l->GetItemCount();
    dlg.OnBnClickedElimina();
    ASSERT_EQ(testi.size(), 1);
    EXPECT_EQ(testi[0], atteso);
    EXPECT_EQ(l->GetItemCount(), prima);
}

} // namespace

TEST_F(CatalogoTest, UsatoSoloInFatturaProvvigionaleNonSiCancella)
{
    const QString art = articolo(QStringLiteral("U1"), QStringLiteral("Cavo"));
    const QString ser = servizio(QStringLiteral("S1"), QStringLiteral("Posa"));
    exec(QStringLiteral("INSERT INTO FATTUREVP (COD, DATA) VALUES ('0007', #2026/02/03#)"));
    const QString fatt = text(QStringLiteral("SELECT MAX(ID) FROM FATTUREVP"));
    exec(QStringLiteral("INSERT INTO FATTUREVPEL (IDFATTV, IDARTSER, TIPO, QUANTITA) VALUES (%1, %2, 1, 1)")
             .arg(fatt, art));
    exec(QStringLiteral("INSERT INTO FATTUREVPEL (IDFATTV, IDARTSER, TIPO, QUANTITA) VALUES (%1, %2, 2, 1)")
             .arg(fatt, ser));

    QStringList testi;
    RispondiMessaggi(*desk, testi, IDOK);
    EliminaRifiutato<DlgArchivioArticoli>(
        testi, art,
        QStringLiteral("Impossibile cancellare l'articolo(U1) ultima volta usato in: \n\n"
                       "\tFattura Provvigionale N\u00B0 0007 - Del: 03/02/26;\n"));
    EliminaRifiutato<DlgArchivioServizi>(
        testi, ser,
        QStringLiteral("Impossibile cancellare il servizio(S1) ultima volta usato in: \n\n"
                       "\tFattura Provvigionale N\u00B0 0007 - Del: 03/02/26;\n"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ARTICOLI WHERE ID = %1").arg(art)),
              QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM SERVIZI WHERE ID = %1").arg(ser)),
              QStringLiteral("1"));
}
