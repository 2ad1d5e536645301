#include "Aperture.h"

#include <QtGlobal>

// The walk over the table names every entry: an entry added to the table and not to its walk
// changes the table's size.
static_assert(sizeof(Aperture) == 15 * sizeof(Apertura<void()>));

void AperturaNonRegistrata(const char* nome)
{
    qWarning("Finestra non registrata nella tabella delle aperture: %s", nome);
    Q_ASSERT_X(false, "Apertura", nome);
}

Aperture& TabellaAperture()
{
    static Aperture tabella;
    return tabella;
}
