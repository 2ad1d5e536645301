// Qt's own dialogs speak Italian once the program has loaded Qt's translations at start-up.
#include "platform/ui/Translations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

TEST(Traduzioni, IDialoghiStandardParlanoItaliano)
{
    ASSERT_TRUE(ui::installQtTranslations(*qApp)) << "qt6-translations-l10n is not installed";
    EXPECT_TRUE(ui::installQtTranslations(*qApp)); // a second call changes nothing

    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    auto testo = [&](QMessageBox::StandardButton b) { return box.button(b)->text().remove(QLatin1Char('&')); };
    EXPECT_EQ(testo(QMessageBox::Yes), QStringLiteral("Sì"));
    EXPECT_EQ(testo(QMessageBox::No), QStringLiteral("No"));
    EXPECT_EQ(testo(QMessageBox::Cancel), QStringLiteral("Annulla"));

    // Qt's own file dialog: its "Look in" label and its buttons.
    QFileDialog dlg;
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    QStringList etichette;
    for (const QLabel* l : dlg.findChildren<QLabel*>())
        etichette << l->text();
    EXPECT_FALSE(etichette.contains(QStringLiteral("Look in:"))) << etichette.join(QLatin1Char('|')).toStdString();
    QStringList bottoni;
    for (const QPushButton* b : dlg.findChildren<QPushButton*>())
        bottoni << b->text().remove(QLatin1Char('&'));
    EXPECT_TRUE(bottoni.contains(QStringLiteral("Salva"))) << bottoni.join(QLatin1Char('|')).toStdString();
}
