// The windows these tests open in a folder above the one they drive.
#include "support/AperturePerIlProgramma.h"

#include "purchases/ApertureAcquisti.h"
#include "sites/ApertureCantieri.h"

namespace {

[[maybe_unused]] const bool registrate =
    AperturePerIlProgramma({RegistraApertureCantieri, RegistraApertureAcquisti});

} // namespace
