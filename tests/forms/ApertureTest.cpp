// An entry of the table of openings: a registered window gets what the caller gives and its answer
// comes back; one nobody registered opens nothing, answers as a cancelled window and names itself
// in the log (a debug build stops there).
#include "forms/Aperture.h"
#include "support/LogRaccolto.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(ApertureTest, RegistrataRispondeNonRegistrataNonApreNulla)
{
    Aperture t;
    QStringList dati;
    t.fatturaDelSAL.Registra([&](QWidget*, const DocumentoDelSAL& d) {
        dati << d.strTitolo << d.strID << d.strSconto;
        return true;
    });
    t.pagamentoDelSAL.Registra([](QWidget*, const PagamentoDelSAL& p) -> std::optional<PagamentoScritto> {
        if (p.strIDCarica.isEmpty()) return std::nullopt;
        PagamentoScritto s;
        s.strID = QStringLiteral("9");
        s.strDescrizione = QStringLiteral("copia di ") + p.strIDCarica;
        return s;
    });
    DocumentoDelSAL d;
    d.strTitolo = QStringLiteral("-> Nuova (SAL) ");
    d.strSconto = QStringLiteral("5");
    EXPECT_TRUE(t.fatturaDelSAL(nullptr, d));
    EXPECT_EQ(dati, (QStringList{QStringLiteral("-> Nuova (SAL) "), QString(), QStringLiteral("5")}));
    PagamentoDelSAL p;
    EXPECT_FALSE(t.pagamentoDelSAL(nullptr, p).has_value());
    p.strIDCarica = QStringLiteral("4");
    const std::optional<PagamentoScritto> copia = t.pagamentoDelSAL(nullptr, p);
    ASSERT_TRUE(copia.has_value());
    EXPECT_EQ(copia->strID, QStringLiteral("9"));
    EXPECT_EQ(copia->strDescrizione, QStringLiteral("copia di 4"));

    // A copy of the table keeps what was registered; a fresh one has nothing.
    const Aperture copiaTabella = t;
    EXPECT_TRUE(copiaTabella.fatturaDelSAL.Registrata());
    EXPECT_FALSE(Aperture().fatturaDelSAL.Registrata());

#ifndef QT_NO_DEBUG
    EXPECT_DEATH(t.preventivoDelSAL(nullptr, d), "preventivoDelSAL");
#else
    LogRaccolto raccolto;
    QStringList& log = raccolto.righe;
    EXPECT_FALSE(t.preventivoDelSAL(nullptr, d));
    const Aperture vuota;
    EXPECT_FALSE(vuota.pagamentoDelSAL(nullptr, p).has_value());
    vuota.cantieriDelCliente(nullptr, QStringLiteral("1"), QStringLiteral("Rossi"));
    const QStringList mancanti = log.filter(QStringLiteral("tabella delle aperture"));
    ASSERT_EQ(mancanti.size(), 3) << qPrintable(log.join(QLatin1Char('|')));
    EXPECT_TRUE(mancanti[0].endsWith(QLatin1String(": preventivoDelSAL"))) << qPrintable(mancanti[0]);
    EXPECT_TRUE(mancanti[1].endsWith(QLatin1String(": pagamentoDelSAL"))) << qPrintable(mancanti[1]);
    EXPECT_TRUE(mancanti[2].endsWith(QLatin1String(": cantieriDelCliente"))) << qPrintable(mancanti[2]);
#endif
}
