// The render device as the model code draws with it: the Direct3D device (resources, constants and
// draws go there directly), and the adapter flags that choose plainer blending.
#pragma once
#include "platform/gfx/d3d9.h"

class RenderDevice;

// The render device, or null before it exists.
RenderDevice* ModelRenderDevice();
// Its Direct3D device, or null.
plat::Device9* ModelDevice();
// One of the adapter flags that limit blending (MATROX, SAVAGA, integrated graphics) is set.
bool UsesSimpleBlend();
// Simple blending, or an older NVIDIA RIVA / TNT adapter.
bool UsesSimpleOrOldBlend();
