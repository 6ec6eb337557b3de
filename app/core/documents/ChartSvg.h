#pragma once

#include <string>

#include "core/documents/ChartDrawing.h"

namespace brenmoor {

// The drawing as a standalone SVG 1.1 file (UTF-8, one unit a pixel), so
// that a chart can be made without a display.
std::string ChartSvg(const ChartDrawing& drawing);

}  // namespace brenmoor
