// A text far longer than any box takes, pasted with Ctrl+V into every writable text box of a
// window (line boxes, multi-line boxes, the text of editable lists): each box takes at most what
// a box shows whole and a message says what was left out. Date boxes read a pasted date of their
// own and are left out.
#pragma once

#include "platform/ui/Dialog.h"
#include "platform/ui/TestoIntero.h"
#include "support/ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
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
    for (QWidget* w : caselle) {
        if (!w->isEnabled()) continue;
        const int id = GetDlgCtrlID(w) ? GetDlgCtrlID(w) : GetDlgCtrlID(w->parentWidget());
        SCOPED_TRACE(id);
        desk.boxes.clear();
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        const auto* le = qobject_cast<QLineEdit*>(w);
        const qsizetype n = le ? le->text().size() : qobject_cast<QPlainTextEdit*>(w)->toPlainText().size();
        EXPECT_LE(n, kCaratteriInCasella);
        bool detto = false;
        for (const QString& t : desk.boxTexts())
            detto = detto || t.contains(QStringLiteral("caratteri incollati non sono entrati"));
        EXPECT_TRUE(detto) << qPrintable(desk.boxTexts().join(QLatin1Char('|')));
        walked << id;
    }
    desk.boxes.clear();
    return walked;
}
