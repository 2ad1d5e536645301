// Wires the application: the Qt application object, then the program's own start-up.
#include "app/MainApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    theApp.InitInstance();
    return theApp.ExitInstance();
}
