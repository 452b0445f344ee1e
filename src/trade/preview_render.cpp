// RenderPreviewTargets: no preview slot is drawn yet, so there is nothing to render.
#include "trade/preview_render.h"

void RenderPreviewTargets() {}
