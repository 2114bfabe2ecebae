// Font face checks shared by the controls that take a face name from their caller.
#pragma once

#include "uikit/tavicore_ui_export.h"

#include <QString>

namespace tavi {

// True when the face is installed or the application maps it to an installed face.
TAVICORE_UI_EXPORT bool FaceAvailable(const QString& face);

} // namespace tavi
