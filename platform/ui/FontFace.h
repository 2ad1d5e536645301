// Fonts named as the program names them ("Arial", "Cooper Black") made from the fonts Debian
// installs: metric-compatible faces where they exist (Liberation), a close face otherwise.
#pragma once

#include <QFont>
#include <QString>

// The installed family that stands for `face`.
QString ResolveFontFace(const QString& face);

// A font of `face` whose cell height (ascent + descent) is `cellHeight` pixels at 96 dpi,
// scaled to the screen. weight 700 is bold.
QFont MakeCellHeightFont(const QString& face, int cellHeight, int weight = 400, bool italic = false,
                         bool underline = false);

// Teaches Qt the same stand-ins, so that QFont("Arial") or QFont("Cooper Black") anywhere in the
// program draws with them. Called once by the dialog base; safe to call again.
void InstallFontSubstitutions();
