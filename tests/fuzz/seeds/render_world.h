// A render device and a texture manager on the null back end over the sample render files, made once per
// fuzz process in its game folder.
#pragma once
#include "render/render_device.h"
#include "render/texture_manager.h"

namespace qelfuzz {

// Null when the device or the tables could not be set up (the target then traps).
RenderDevice* FuzzRenderDevice();
TextureManager* FuzzTextureManager();

} // namespace qelfuzz
