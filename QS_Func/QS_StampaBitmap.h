// Bitmap resources that the print engine draws (the letterhead logo is resource 256).
#pragma once

#include <QImage>

// The bitmap of a resource id, or a null image when there is none.
QImage QS_StampaBitmap(int resourceId);
