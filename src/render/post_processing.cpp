// Post-processing resources. Nothing is created yet (the passes come with the post-processing work), so
// releasing has nothing to let go.
#include "render/post_processing.h"

void InvalidatePostProcessing() {}

void ReleasePostProcessing() {}
