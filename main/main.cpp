// Wires the application: the Qt application object with Qt's own texts in Italian, then the
// program's own start-up, whose main window runs until the user leaves; theApp closes the
// database when the process ends.
#include "app/MainApp.h"
#include "platform/ui/Translations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    ui::installQtTranslations(qtApp);
    theApp.InitInstance();
    return theApp.ExitInstance();
}
