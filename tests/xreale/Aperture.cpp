// Every window one archive opens in another folder's, as the start-up registers them.
#include "support/AperturePerIlProgramma.h"

#include "main/TutteLeAperture.h"

namespace {

[[maybe_unused]] const bool registrate = AperturePerIlProgramma({RegistraTutteLeAperture});

} // namespace
