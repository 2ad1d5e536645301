#include "AppIcons.h"

#include <QDir>

namespace {

struct Entry
{
    int id;
    const char* name;
};

// Resource number -> freedesktop icon name.
constexpr Entry kIcons[] = {
    {132, "process-stop"},             // cancel, exit
    {134, "document-print"},           // print
    {136, "applications-engineering"}, // services
    {140, "emblem-documents"},         // sales documents
    {143, "document-send"},            // supplier orders
    {147, "document-page-setup"},      // estimates
    {148, "document-save"},            // data backup
    {149, "document-open"},            // data restore
    {150, "system-search"},            // check
    {151, "edit-clear-all"},           // empty
    {152, "applications-other"},       // various
    {153, "mail-send"},                // e-mail
    {154, "appointment-new"},          // start of year
    {160, "emblem-default"},           // confirm
    {174, "help-browser"},             // help
    {175, "emblem-downloads"},         // purchases
    {177, "system-users"},             // clients, suppliers
    {187, "go-home"},                  // sites
    {202, "edit-copy"},                // duplicate
    {203, "document-new"},             // new
    {207, "emblem-package"},           // articles
    {208, "document-properties"},      // modify
    {209, "edit-delete"},              // delete
    {217, "document-new"},             // new
    {221, "document-properties"},      // modify
    {222, "edit-copy"},                // duplicate
    {223, "edit-delete"},              // delete
    {241, "document-print-preview"},   // preview
    {246, "printer-printing"},         // fax
    {247, "mark-location"},            // map
    {248, "web-browser"},              // check on the web
    {250, "accessories-calculator"},   // payments
};

void ensureTheme()
{
    static bool done = false;
    if (done) return;
    done = true;
    // Some platforms (offscreen, minimal) search only the resources: add the desktop's folders
    // first, before a theme is chosen.
    QStringList paths = QIcon::themeSearchPaths();
    QStringList dataDirs = qEnvironmentVariable("XDG_DATA_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (dataDirs.isEmpty()) dataDirs = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    for (const QString& d : dataDirs) {
        const QString icons = d + QStringLiteral("/icons");
        if (!paths.contains(icons) && QDir(icons).exists()) paths << icons;
    }
    QIcon::setThemeSearchPaths(paths);
    // Without a desktop session (or under Xvfb) Qt knows no theme: use the one the program ships with.
    const QString current = QIcon::themeName();
    if (current.isEmpty() || current == QLatin1String("hicolor") ||
        !QIcon::hasThemeIcon(QStringLiteral("help-browser")))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    if (QIcon::fallbackThemeName().isEmpty()) QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

} // namespace

QString AppIconName(int nResource)
{
    for (const Entry& e : kIcons) {
        if (e.id == nResource) return QString::fromLatin1(e.name);
    }
    return QString();
}

QIcon AppIcon(int nResource)
{
    const QString name = AppIconName(nResource);
    if (name.isEmpty()) return QIcon();
    ensureTheme();
    return QIcon::fromTheme(name);
}
