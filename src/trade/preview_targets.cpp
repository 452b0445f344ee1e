// Preview render targets. None are created yet, so releasing has nothing to let go.
#include "trade/preview_targets.h"

void ReleasePreviewTargets() {}
