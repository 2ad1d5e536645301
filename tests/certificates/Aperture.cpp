// The windows these tests open in a folder above the one they drive.
#include "support/AperturePerIlProgramma.h"

#include "certificates/ApertureCertificati.h"
#include "sites/ApertureCantieri.h"

namespace {

[[maybe_unused]] const bool registrate =
    AperturePerIlProgramma({RegistraApertureCantieri, RegistraApertureCertificati});

} // namespace
