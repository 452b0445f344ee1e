// Post-processing after the world is drawn: what the render device calls when its device objects go.
#pragma once

// Releases the render targets (they are made again on the next frame); called at every invalidation.
void InvalidatePostProcessing();
// Releases the render targets and the shaders; called when the render device releases everything.
void ReleasePostProcessing();
