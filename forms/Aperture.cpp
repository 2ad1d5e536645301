#include "Aperture.h"

#include <QtGlobal>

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
