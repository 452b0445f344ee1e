// The per-frame rendering of the model preview slots (the part the frame rendering calls).
#pragma once

// Renders each of the five preview slots drawn within the last 500 ms into its own render target.
void RenderPreviewTargets();
