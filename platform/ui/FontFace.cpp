#include "FontFace.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>

namespace {

struct Alias
{
    const char* face;
    const char* candidates[3];
};

const Alias aliases[] = {
    {"Arial", {"Liberation Sans", "Arimo", nullptr}},
    {"MS Sans Serif", {"Liberation Sans", nullptr, nullptr}},
    {"MS Shell Dlg", {"Liberation Sans", nullptr, nullptr}},
    {"Tahoma", {"Liberation Sans", "DejaVu Sans", nullptr}},
    {"Verdana", {"DejaVu Sans", "Liberation Sans", nullptr}},
    {"Times New Roman", {"Liberation Serif", "Tinos", nullptr}},
    {"Courier New", {"Liberation Mono", "Cousine", nullptr}},
    // A heavy display serif: the nearest faces Debian has.
    {"Cooper Black", {"URW Bookman", "Liberation Serif", "DejaVu Serif"}},
};

} // namespace

QString ResolveFontFace(const QString& face)
{
    // Asking the font database goes through fontconfig; every window makes dozens of fonts of the
    // same few faces, so each face is resolved once.
    static QHash<QString, QString> resolved;
    const auto known = resolved.constFind(face);
    if (known != resolved.constEnd()) return *known;
    QString result = face;
    for (const Alias& a : aliases) {
        if (face.compare(QLatin1String(a.face), Qt::CaseInsensitive) != 0) continue;
        for (const char* c : a.candidates) {
            if (c && QFontDatabase::hasFamily(QString::fromLatin1(c))) {
                result = QString::fromLatin1(c);
                break;
            }
        }
        break;
    }
    resolved.insert(face, result);
    return result;
}

void InstallFontSubstitutions()
{
    static bool done = false;
    if (done) return;
    done = true;
    for (const Alias& a : aliases) {
        const QString face = QString::fromLatin1(a.face);
        const QString resolved = ResolveFontFace(face);
        if (resolved != face && !QFontDatabase::hasFamily(face)) QFont::insertSubstitution(face, resolved);
    }
}

QFont MakeCellHeightFont(const QString& face, int cellHeight, int weight, bool italic, bool underline)
{
    QFont f(ResolveFontFace(face));
    f.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
    f.setItalic(italic);
    f.setUnderline(underline);
    const qreal dpi =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInchY() : 96.0;
    const qreal target = cellHeight * dpi / 96.0;
    // The pixel size is the em height; the cell is taller by the face's own ratio.
    f.setPixelSize(100);
    const QFontMetricsF fm(f);
    const qreal cell = fm.ascent() + fm.descent();
    f.setPixelSize(qMax(1, qRound(target * 100.0 / (cell > 0 ? cell : 100.0))));
    return f;
}
