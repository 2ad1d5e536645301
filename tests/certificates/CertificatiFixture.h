// The certificate tests' fixture: the client tests' program folder, database and scripted
// desktop, with certificate rows and the few form helpers the tests share.
#pragma once

#include "clients/ClientiFixture.h"

#include "platform/ui/Dialog.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTest>

class CertificatiTest : public ClientiTest
{
protected:
    // A certificate; returns its identity.
    static QString certif(const QString& nr, const QString& nome, const QDate& data)
    {
        exec(QStringLiteral("INSERT INTO CERTIF (NR, NOMECOM, DATA) VALUES (%1, '%2', #%3#)")
                 .arg(nr, nome, data.toString(QStringLiteral("yyyy/MM/dd"))));
        return text(QStringLiteral("SELECT TOP 1 ID FROM CERTIF ORDER BY ID DESC"));
    }
    static QString count() { return text(QStringLiteral("SELECT Count(*) FROM CERTIF")); }
};

// Typed over what the box holds, as the clerk types it.
inline void Scrivi(CDialog& d, int id, const QString& testo)
{
    auto* e = qobject_cast<QLineEdit*>(d.GetDlgItem(id));
    e->selectAll();
    if (testo.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        QTest::keyClicks(e, testo);
}

// A choice from a combo box list, as the user makes it.
inline void Scegli(CDialog& d, int id, const QString& voce)
{
    auto* c = d.GetDlgItemAs<QComboBox>(id);
    const int i = c->findText(voce);
    ASSERT_GE(i, 0) << qPrintable(voce);
    c->setCurrentIndex(i);
    emit c->activated(i);
}
