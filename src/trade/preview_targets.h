// The render targets of the five model preview slots (the part the render device releases).
#pragma once

// Releases the render targets of the five preview slots and forgets their model keys.
void ReleasePreviewTargets();
