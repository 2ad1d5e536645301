// The catalogue tests' fixture: the client tests' program folder, database and scripted desktop,
// with article, service and supplier rows, photo files and the few window helpers the catalogue
// tests share. Shipped rows: article categories 1 "Materiale elettrico" (EL) to 4, service
// categories 1 "Manodopera" (MO) and 2 "Noli" (NOL), the barcode counter, the groups.
#pragma once

#include "clients/ClientiFixture.h"

#include "catalogue/ContatoreBarcode.h"
#include "platform/ui/Dialog.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTest>

class CatalogoTest : public ClientiTest
{
protected:
    void SetUp() override
    {
        ClientiTest::SetUp();
        // Barcode steps of 3 unless a test says otherwise.
        ContatoreBarcode::ImpostaGeneratore([](unsigned) { return 3u; });
    }
    void TearDown() override
    {
        ContatoreBarcode::ImpostaGeneratore({});
        ClientiTest::TearDown();
    }

    static QString fornitore(const QString& nome, const QString& web = QString())
    {
        exec(QStringLiteral("INSERT INTO FORNITORI (NOME, PIVA, IDCAT, WEB) VALUES ('%1', '0', 1, '%2')")
                 .arg(nome, web));
        return text(QStringLiteral("SELECT TOP 1 ID FROM FORNITORI ORDER BY ID DESC"));
    }
    // An article; returns its identity.
    static QString articolo(const QString& cod, const QString& nome, const QString& fornitore = QString(),
                            int idFor = 0, const QString& categoria = QString(), int idCat = 0,
                            double prezzo3 = 0)
    {
        exec(QStringLiteral("INSERT INTO ARTICOLI (COD, NOME, FORNITORE, IDFOR, CATEGORIA, IDCAT, PREZZOACQ, "
                            "PREZZO1, PREZZO2, PREZZO3, IVA, BARCODE, VISIBILE) VALUES ('%1', '%2', '%3', %4, "
                            "'%5', %6, 10, 12, 13, %7, 22, '2000000000001', TRUE)")
                 .arg(cod, nome, fornitore)
                 .arg(idFor)
                 .arg(categoria)
                 .arg(idCat)
                 .arg(prezzo3));
        return text(QStringLiteral("SELECT TOP 1 ID FROM ARTICOLI ORDER BY ID DESC"));
    }
    static QString servizio(const QString& cod, const QString& nome, int idFor = 0, int idCat = 0,
                            double prezzo = 50)
    {
        exec(QStringLiteral("INSERT INTO SERVIZI (COD, NOME, IDFOR, IDCAT, PREZZO, IVA, BARCODE, VISIBILE) "
                            "VALUES ('%1', '%2', %3, %4, %5, 22, '2000000000002', TRUE)")
                 .arg(cod, nome)
                 .arg(idFor)
                 .arg(idCat)
                 .arg(prezzo));
        return text(QStringLiteral("SELECT TOP 1 ID FROM SERVIZI ORDER BY ID DESC"));
    }

    // A small JPEG picture of one colour at `path` (folders created).
    static void foto(const QString& path, QColor colore = Qt::red)
    {
        QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(colore);
        ASSERT_TRUE(img.save(path, "JPG"));
    }
    static QStringList files(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }
};

inline void Scrivi(CDialog& d, int id, const QString& testo)
{
    qobject_cast<QLineEdit*>(d.GetDlgItem(id))->setText(testo);
}

// Typed as the office types it: a mouse press at the centre of the box, Ctrl+A over what it
// shows, the keys, then Tab to leave it.
inline void Digita(CDialog& d, int id, const QString& testo)
{
    QWidget* w = d.GetDlgItem(id);
    if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit()) w = cb->lineEdit();
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, testo);
    QTest::keyClick(w, Qt::Key_Tab);
    QApplication::processEvents();
}

// A dialog shown and active, as the user has it in front of him.
inline bool Mostra(CDialog& d)
{
    d.show();
    d.activateWindow();
    return QTest::qWaitForWindowActive(&d);
}

inline QString Testo(const CDialog& d, int id)
{
    return d.GetDlgItemText(id);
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
