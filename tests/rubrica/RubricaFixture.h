// Archive lists built directly in the test: every column filled with a marker of its own, then the
// address-book values put where the client or supplier archive keeps them.
#pragma once

#include "QS_Func/QS_ListCtrl.h"
#include "clients_suppliers/Rubrica.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The values an entry takes from its row; those left out are empty.
struct Contatto
{
    QString id = {}, nome = {}, piva = {}, cfiscale = {}, address = {}, cap = {}, citta = {}, prov = {},
            telefono = {}, fax = {}, mobile = {}, email = {}, skype = {}, web = {}, note = {}, telUff = {};
};

inline std::unique_ptr<QS_ListCtrl> ListaArchivio(Rubrica::Archivio archivio, const QList<Contatto>& righe)
{
    const bool bClienti = archivio == Rubrica::Clienti;
    auto lista = std::make_unique<QS_ListCtrl>();
    const int nColonne = bClienti ? 31 : 28;
    for (int c = 0; c < nColonne; ++c)
        lista->InsertColumn(c, QStringLiteral("C%1").arg(c), LVCFMT_RIGHT, c < 4 ? 80 : 0, -1);
    for (const Contatto& r : righe) {
        QStringList celle;
        for (int c = 0; c < nColonne; ++c)
            celle << QStringLiteral("col%1").arg(c);
        const auto metti = [&](int cliente, int fornitore, const QString& valore) {
            const int c = bClienti ? cliente : fornitore;
            if (c >= 0) celle[c] = valore;
        };
        metti(0, 0, r.id);
        metti(3, 1, r.nome);
        metti(1, 5, r.piva);
        metti(2, 6, r.cfiscale);
        metti(10, 7, r.address);
        metti(11, 8, r.cap);
        metti(12, 9, r.citta);
        metti(13, 10, r.prov);
        metti(14, 11, r.telefono);
        metti(15, 12, r.fax);
        metti(16, 13, r.mobile);
        metti(17, 14, r.email);
        metti(18, 15, r.skype);
        metti(19, 16, r.web);
        metti(24, 21, r.note);
        metti(29, 26, r.telUff);
        lista->InsertItemTexts(lista->GetItemCount(), celle);
    }
    return lista;
}
