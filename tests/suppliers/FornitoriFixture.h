// The client tests' fixture (fresh program folder and database, scripted desktop) with supplier
// rows and the few window helpers the supplier tests share. The shipped supplier categories are
// 1 "Materiali" and 2 "Servizi".
#pragma once

#include "clients/ClientiFixture.h"

#include "platform/ui/Dialog.h"

#include <QLineEdit>
#include <QTest>

class FornitoriTest : public ClientiTest
{
protected:
    // A supplier row; returns its identity.
    static QString fornitore(const QString& nome, int idCat = 1, const QString& pagamento = QString())
    {
        exec(QStringLiteral(
                 "INSERT INTO FORNITORI (NOME, PIVA, IDCAT, PAGAMENTO, CITTA) VALUES ('%1', '0', %2, "
                 "'%3', 'Lodi')")
                 .arg(nome)
                 .arg(idCat)
                 .arg(pagamento));
        return text(QStringLiteral("SELECT TOP 1 ID FROM FORNITORI ORDER BY ID DESC"));
    }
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

// A key message as the dialog's PreTranslateMessage sees it, on the control `idFocus`.
inline BOOL Premi(CDialog& d, int idFocus, UINT message, int vk)
{
    MSG m;
    m.hwnd = d.GetDlgItem(idFocus);
    m.message = message;
    m.wParam = WPARAM(vk);
    return d.PreTranslateMessage(&m);
}
