// The site tests' fixture: the catalogue fixture (program folder, database, scripted desktop,
// clients, services, photo files) with sites, estimates and progress rows, and the few window
// helpers the site tests share.
#pragma once

#include "catalogue/CatalogoFixture.h"

#include "platform/ui/Dialog.h"

#include <QComboBox>
#include <QString>

class SitiTest : public CatalogoTest
{
protected:
    // A site of client `idCl`; returns its identity.
    static QString cantiere(const QString& nome, const QString& idCl = QStringLiteral("0"))
    {
        exec(QStringLiteral("INSERT INTO CANTIERI (NOME, INDIRIZZO, CITTA, IDCL, DATAA) VALUES ('%1', 'Via Po 2', "
                            "'Torino', %2, #2009/03/01#)")
                 .arg(nome, idCl));
        return text(QStringLiteral("SELECT TOP 1 ID FROM CANTIERI ORDER BY ID DESC"));
    }
    // An estimate of a site; returns its identity.
    static QString preventivo(const QString& idCant, const QString& idCl, bool bConfermato)
    {
        exec(QStringLiteral("INSERT INTO PREVENTIVI (COD, IDCL, IDCANT, CONF) VALUES ('P1', %1, %2, %3)")
                 .arg(idCl, idCant, bConfermato ? QStringLiteral("Yes") : QStringLiteral("No")));
        return text(QStringLiteral("SELECT TOP 1 ID FROM PREVENTIVI ORDER BY ID DESC"));
    }
    // A progress row of a site; returns its identity.
    static QString rigaSal(const QString& idCant, const QString& descrizione, double prezzo, double quantita,
                           double sconto, double sal, const QString& idSer = QStringLiteral("0"))
    {
        exec(QStringLiteral("INSERT INTO SAL (IDSER, IDCANTIERE, DATA, DESCRIZIONE, QUANTITA, PREZZO, SCONTO, IVA, "
                            "SAL) VALUES (%1, %2, #2009/03/05#, '%3', %4, %5, %6, 20, %7)")
                 .arg(idSer, idCant, descrizione)
                 .arg(quantita)
                 .arg(prezzo)
                 .arg(sconto)
                 .arg(sal));
        return text(QStringLiteral("SELECT TOP 1 ID FROM SAL ORDER BY ID DESC"));
    }
};

// Picks the entry `voce` of a list as the user does (the occurrence `n` of that text).
inline void ScegliVoce(CDialog& d, int id, const QString& voce, int n = 0)
{
    auto* c = d.GetDlgItemAs<QComboBox>(id);
    int i = -1;
    for (int k = 0; k < c->count(); ++k)
        if (c->itemText(k) == voce && n-- == 0) {
            i = k;
            break;
        }
    ASSERT_GE(i, 0) << qPrintable(voce);
    c->setCurrentIndex(i);
    emit c->activated(i);
}
