// The program's icons by resource number: each number stands for an icon of the desktop's
// freedesktop icon theme (Debian's adwaita-icon-theme, its full-colour legacy set).
#pragma once

#include <QIcon>
#include <QString>

// The theme name of icon resource nResource ("" when the program has no such icon).
QString AppIconName(int nResource);
// The icon of resource nResource (null when there is none or the theme lacks it).
QIcon AppIcon(int nResource);
