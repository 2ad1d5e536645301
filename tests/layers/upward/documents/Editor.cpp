#include "forms/EditorBase.h"
#include "estimates/DlgPreventivo.h"
