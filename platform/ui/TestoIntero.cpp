/*
 * Keeps a stored text in dynamic properties of the box itself, beside the text the box held right
 * after being filled; as long as the box still holds the latter, the former is given back.
 * Mostrato cuts an overlong text, Ricorda records the pair and locks or unlocks the box through
 * Taglia, and Intero and Intatto read the pair back. Ricorda has to run after the box is filled,
 * since the held text it records is the yardstick for later reads.
 */
#include "platform/ui/TestoIntero.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace testointero {

namespace {

constexpr char kIntero[] = "zlTestoIntero";     // the text the program wrote
constexpr char kLetto[] = "zlTestoLetto";       // what the box held right after
constexpr char kTagliato[] = "zlTestoTagliato"; // it shows the first part only
constexpr char kScrivibile[] = "zlScrivibile";  // the window wants the box writable

// A combo box that is not editable has no line edit, so it gives null like any other widget.
QLineEdit* Riga(QWidget* w)
{
    if (auto* le = qobject_cast<QLineEdit*>(w)) return le;
    if (auto* cb = qobject_cast<QComboBox*>(w)) return cb->lineEdit();
    return nullptr;
}

// A widget of an unknown kind counts as read-only, so Taglia records it as not writable and
// Guardia leaves it alone.
bool SolaLettura(QWidget* w)
{
    if (QLineEdit* le = Riga(w)) return le->isReadOnly();
    if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) return pe->isReadOnly();
    if (auto* te = qobject_cast<QTextEdit*>(w)) return te->isReadOnly();
    return true;
}

void ImpostaSolaLettura(QWidget* w, bool b)
{
    if (QLineEdit* le = Riga(w)) le->setReadOnly(b);
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) pe->setReadOnly(b);
    else if (auto* te = qobject_cast<QTextEdit*>(w)) te->setReadOnly(b);
}

// Keeps a box read-only while it shows the first part of a text: a window that makes it writable
// meanwhile gets its wish once the box shows a text of its own again.
class Guardia : public QObject
{
public:
    explicit Guardia(QWidget* w) : QObject(w), m_w(w)
    {
        w->installEventFilter(this);
        // In an editable combo the read-only change happens on the inner line edit, so the filter
        // has to sit there too.
        if (QLineEdit* le = Riga(w); le && le != w) le->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Locking the box again sends a second ReadOnlyChange through here; SolaLettura is true by
        // then, which ends the recursion.
        if (e->type() == QEvent::ReadOnlyChange && m_w->property(kTagliato).toBool() && !SolaLettura(m_w)) {
            m_w->setProperty(kScrivibile, true);
            ImpostaSolaLettura(m_w, true);
        }
        return false;
    }

private:
    QWidget* m_w;
};

void Taglia(QWidget* w, bool bTagliato)
{
    const bool prima = w->property(kTagliato).toBool();
    // With a second cut text in a row the box is already locked, and reading its state again would
    // lose the wish kept in kScrivibile.
    if (bTagliato == prima) return;
    if (bTagliato) {
        if (!w->property("zlGuardiaTaglio").toBool()) {
            w->setProperty("zlGuardiaTaglio", true);
            new Guardia(w);
        }
        w->setProperty(kScrivibile, !SolaLettura(w));
        w->setProperty(kTagliato, true);
        ImpostaSolaLettura(w, true);
    } else {
        // The mark goes first: were it still set, Guardia would answer the unlocking by locking
        // the box again.
        w->setProperty(kTagliato, QVariant());
        ImpostaSolaLettura(w, !w->property(kScrivibile).toBool());
    }
}

} // namespace

QString Mostrato(const QString& testo, bool bUnaRiga, bool* pTagliato)
{
    *pTagliato = testo.size() > kCaratteriInCasella;
    if (!*pTagliato) return testo;
    qsizetype n = kCaratteriInCasella;
    // If the character at index 29999 is a high surrogate, the cut falls at 29999 instead of
    // 30000.
    if (testo.at(n - 1).isHighSurrogate()) --n; // never half a character
    const QLocale it(QLocale::Italian);
    const QString avviso = QStringLiteral("[…] Testo troppo lungo per la casella: sono mostrati i primi %1 caratteri "
                                          "di %2. Il testo intero resta salvato così com'è; qui non si può "
                                          "modificare.")
                               .arg(it.toString(qlonglong(n)), it.toString(qlonglong(testo.size())));
    QString head = testo.left(n);
    if (bUnaRiga) return head + QLatin1Char(' ') + avviso;
    return head + QStringLiteral("\n\n") + avviso;
}

void Ricorda(QWidget* casella, const QString& testo, const QString& letto, const QString& reso, bool bTagliato)
{
    if (!casella) return;
    // Clearing both properties also drops the pair left by an earlier text.
    if (!bTagliato && reso == testo) {
        casella->setProperty(kIntero, QVariant());
        casella->setProperty(kLetto, QVariant());
    } else {
        casella->setProperty(kIntero, testo);
        casella->setProperty(kLetto, letto);
    }
    Taglia(casella, bTagliato);
}

std::optional<QString> Intero(const QWidget* casella, const QString& letto)
{
    if (!casella) return std::nullopt;
    const QVariant v = casella->property(kLetto);
    // Without the validity test, an empty box with no record would match, because an invalid
    // variant reads as an empty string.
    if (!v.isValid() || v.toString() != letto) return std::nullopt;
    return casella->property(kIntero).toString();
}

bool Intatto(const QWidget* casella, const QString& valore)
{
    if (!casella || !casella->property(kLetto).isValid()) return false;
    QString letto;
    if (auto* le = qobject_cast<const QLineEdit*>(casella)) letto = le->text();
    else if (auto* cb = qobject_cast<const QComboBox*>(casella)) letto = cb->currentText();
    else if (auto* pe = qobject_cast<const QPlainTextEdit*>(casella)) letto = pe->toPlainText();
    else if (auto* te = qobject_cast<const QTextEdit*>(casella)) letto = te->toPlainText();
    else return false;
    const std::optional<QString> intero = Intero(casella, letto);
    return intero && *intero == valore;
}

} // namespace testointero
