/*
 * Loads the qtbase_it catalogue from Qt's own translations directory and installs it once; after a
 * failed load the static pointer stays null, so a later call tries again.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

bool installQtTranslations(QCoreApplication& app)
{
    static QTranslator* s_translator = nullptr;
    if (s_translator) return true;
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    s_translator = translator;
    return true;
}

} // namespace ui
