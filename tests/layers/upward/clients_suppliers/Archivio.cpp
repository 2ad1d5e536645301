#include "app/DbUtil.h"
#include "estimates/DlgArchivioPreventivi.h"
