// A text far longer than any box takes, pasted into every writable text box of a window (line
// boxes, multi-line boxes, the text of editable lists) by Ctrl+V, by Shift+Ins and by a drop: each
// box takes at most what a box shows whole and a message says what was left out, quoting at most
// its first characters. The keys go where the office's keys go: to an editable list for its line.
// Every date box refuses the text whole, by one message quoting its first characters.
#pragma once

#include "platform/ui/Casella.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestoIntero.h"
#include "support/ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

// The ids of the boxes walked (a box inside an editable list gives the list's id).
inline QList<int> IncollaInOgniCasella(CDialog& dlg, ScriptedDesktop& desk, const QString& testo)
{
    QApplication::clipboard()->setText(testo);
    QList<int> walked;
    QList<QWidget*> caselle;
    for (QLineEdit* e : dlg.findChildren<QLineEdit*>())
        if (!e->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(e->parentWidget())) caselle << e;
    for (QPlainTextEdit* e : dlg.findChildren<QPlainTextEdit*>())
        if (!e->isReadOnly()) caselle << e;
    // A message that quotes the text quotes its first characters only.
    auto breve = [&] {
        for (const QString& t : desk.boxTexts())
            EXPECT_LT(t.size(), 300) << qPrintable(t.left(300));
    };
    for (QWidget* w : caselle) {
        if (!w->isEnabled()) continue;
        const int id = GetDlgCtrlID(w) ? GetDlgCtrlID(w) : GetDlgCtrlID(w->parentWidget());
        auto* lista = qobject_cast<QComboBox*>(w->parentWidget());
        QWidget* tasti = lista && lista->lineEdit() == w ? lista : w;
        const auto* le = qobject_cast<QLineEdit*>(w);
        auto* pe = qobject_cast<QPlainTextEdit*>(w);
        for (const char* via : {"Ctrl+V", "Maiusc+Ins", "trascinato"}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(id).arg(QString::fromLatin1(via)).toStdString());
            // Emptied first, as the clerk would before pasting.
            QTest::keyClick(tasti, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(tasti, Qt::Key_Delete);
            desk.boxes.clear();
            if (via[0] == 'C') {
                QTest::keyClick(tasti, Qt::Key_V, Qt::ControlModifier);
            } else if (via[0] == 'M') {
                QTest::keyClick(tasti, Qt::Key_Insert, Qt::ShiftModifier);
            } else {
                QMimeData mime;
                mime.setText(testo);
                QWidget* bersaglio = pe ? pe->viewport() : w;
                // The drag enters the box first: only then does the box take the drop.
                QDragEnterEvent entra(bersaglio->rect().center(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(bersaglio, &entra);
                QDropEvent drop(QPointF(bersaglio->rect().center()), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(bersaglio, &drop);
            }
            const qsizetype n = le ? le->text().size() : pe->toPlainText().size();
            EXPECT_GT(n, 0);
            EXPECT_LE(n, kCaratteriInCasella);
            bool detto = false;
            for (const QString& t : desk.boxTexts())
                detto = detto || t.contains(QStringLiteral("caratteri incollati non sono entrati"));
            EXPECT_TRUE(detto) << qPrintable(desk.boxTexts().join(QLatin1Char('|')).left(2000));
            breve();
        }
        walked << id;
    }
    for (QAbstractSpinBox* data : dlg.findChildren<QAbstractSpinBox*>()) {
        if (data->isReadOnly() || !data->isEnabled()) continue;
        SCOPED_TRACE(GetDlgCtrlID(data));
        const QString prima = data->text();
        desk.boxes.clear();
        QTest::keyClick(data, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(data->text(), prima);
        EXPECT_EQ(desk.boxes.size(), 1u);
        EXPECT_TRUE(desk.boxTexts().value(0).contains(QStringLiteral("contiene una data di al massimo 10 caratteri")))
            << qPrintable(desk.boxTexts().value(0).left(300));
        breve();
        walked << GetDlgCtrlID(data);
    }
    desk.boxes.clear();
    return walked;
}
