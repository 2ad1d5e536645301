// Entry point of the real-X tests: a private X server (Xvfb on a free display), a window manager
// (openbox) and the Italian layout, then a QApplication on that display through xcb, whatever
// platform the caller asked for; everything started here is stopped at exit. Several copies may
// run at once: each picks its own display.
#include "XReale.h"

#include "platform/ui/Translations.h"

#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A child process that dies with this one, even when this one is killed.
pid_t Avvia(const std::vector<std::string>& argv, int fdDaTenere = -1, const char* display = nullptr)
{
    const pid_t padre = getpid();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != padre) _exit(127);
    if (display) setenv("DISPLAY", display, 1);
    // The servers' chatter stays out of the test log.
    const int nullo = open("/dev/null", O_RDWR);
    if (nullo >= 0) {
        dup2(nullo, STDIN_FILENO);
        dup2(nullo, STDOUT_FILENO);
        dup2(nullo, STDERR_FILENO);
    }
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != fdDaTenere) close(fd);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

void Ferma(pid_t pid)
{
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int st = 0;
    waitpid(pid, &st, 0);
}

bool Finito(pid_t pid)
{
    int st = 0;
    return waitpid(pid, &st, WNOHANG) == pid;
}

// The display number Xvfb writes on its pipe once it accepts connections.
int LeggiDisplay(int fd, pid_t xvfb)
{
    std::string letto;
    char buf[32];
    const QDeadlineTimer scadenza(120000);
    while (!scadenza.hasExpired()) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) {
            letto.append(buf, size_t(n));
            if (letto.find('\n') != std::string::npos) return std::atoi(letto.c_str());
        } else if (n == 0 || (n < 0 && errno != EINTR)) {
            break;
        }
    }
    (void)xvfb;
    return -1;
}

// The window manager is at work once it names its check window on the root window.
bool GestoreFinestrePronto(const char* display, pid_t wm)
{
    Display* dpy = XOpenDisplay(display);
    if (!dpy) return false;
    const Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    bool pronto = false;
    const QDeadlineTimer scadenza(120000);
    while (!pronto && !scadenza.hasExpired() && !Finito(wm)) {
        Atom tipo = None;
        int formato = 0;
        unsigned long n = 0, resto = 0;
        unsigned char* dati = nullptr;
        if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW, &tipo, &formato, &n,
                               &resto, &dati) == Success
            && tipo == XA_WINDOW && n == 1)
            pronto = true;
        if (dati) XFree(dati);
        if (!pronto) QThread::msleep(20); // polling only: the deadline decides failure
    }
    XCloseDisplay(dpy);
    return pronto;
}

const char kConfigOpenbox[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <keyboard></keyboard>
  <mouse></mouse>
</openbox_config>
)";

} // namespace

int main(int argc, char** argv)
{
    // Openbox here has no key or mouse bindings: every key and click reaches the program at once,
    // never held back by a grab of the window manager.
    QTemporaryDir cartella;
    if (!cartella.isValid()) {
        std::fprintf(stderr, "test_xreale: no temporary folder\n");
        return 1;
    }
    const QString rc = cartella.filePath(QStringLiteral("rc.xml"));
    {
        QFile f(rc);
        if (!f.open(QIODevice::WriteOnly) || f.write(kConfigOpenbox) < 0) {
            std::fprintf(stderr, "test_xreale: cannot write the window manager's settings\n");
            return 1;
        }
    }

    int tubo[2];
    if (pipe(tubo) != 0) return 1;
    const pid_t xvfb = Avvia({"Xvfb", "-displayfd", std::to_string(tubo[1]), "-screen", "0", "1280x1024x24",
                              "-dpi", "96", "-nolisten", "tcp", "-noreset"},
                             tubo[1]);
    close(tubo[1]);
    const int numero = LeggiDisplay(tubo[0], xvfb);
    close(tubo[0]);
    if (numero < 0) {
        std::fprintf(stderr, "test_xreale: Xvfb did not start (is the xvfb package installed?)\n");
        Ferma(xvfb);
        return 1;
    }
    const std::string display = ":" + std::to_string(numero);

    const pid_t wm = Avvia({"openbox", "--sm-disable", "--config-file", rc.toStdString()}, -1, display.c_str());
    const pid_t xkb = Avvia({"setxkbmap", "-display", display, "-layout", "it"}, -1, display.c_str());
    int st = 0;
    waitpid(xkb, &st, 0);
    const bool layoutOk = WIFEXITED(st) && WEXITSTATUS(st) == 0;
    const bool wmOk = GestoreFinestrePronto(display.c_str(), wm);
    if (!layoutOk || !wmOk) {
        std::fprintf(stderr, "test_xreale: %s did not start on %s\n", layoutOk ? "openbox" : "setxkbmap",
                     display.c_str());
        Ferma(wm);
        Ferma(xvfb);
        return 1;
    }

    qputenv("DISPLAY", QByteArray::fromStdString(display));
    qputenv("QT_QPA_PLATFORM", "xcb");
    // One screen pixel is one widget pixel, so a place in a widget is a place on the screen.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    // Keys reach the widgets as the layout gives them, with no input method of the desktop between.
    qunsetenv("QT_IM_MODULE");
    qunsetenv("XMODIFIERS");
    qunsetenv("WAYLAND_DISPLAY");

    int rc0 = 1;
    {
        QApplication app(argc, argv);
        // The message boxes' buttons in Italian, as the program's start-up has them ("Sì", "No").
        ui::installQtTranslations(app);
        if (!xreale::Apri()) {
            std::fprintf(stderr, "test_xreale: no XTest on %s\n", display.c_str());
        } else {
            ::testing::InitGoogleTest(&argc, argv);
            rc0 = RUN_ALL_TESTS();
            xreale::Chiudi();
        }
    }
    Ferma(wm);
    Ferma(xvfb);
    return rc0;
}
