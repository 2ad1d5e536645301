// Qt's own texts in Italian: the standard buttons (Sì, No, Annulla), the file and printer
// dialogs, the context menus of the edit boxes.
#pragma once

class QCoreApplication;

namespace ui {

// Loads Qt's Italian translations into the application (once). False when they are not
// installed, in which case Qt's dialogs keep their English texts.
bool installQtTranslations(QCoreApplication& app);

} // namespace ui
