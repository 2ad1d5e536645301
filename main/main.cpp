// Wires the application: the Qt application object, then the program's own start-up, whose
// main window runs until the user leaves; theApp closes the database when the process ends.
#include "app/MainApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    theApp.InitInstance();
    return theApp.ExitInstance();
}
