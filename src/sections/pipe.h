#pragma once
// The built-in pipe catalogue of the pipe window.

#include "core/pipe.h"

namespace tav::sections {

extern const PipeCatalogue pipe; // frmPipe, steel pipes

} // namespace tav::sections
