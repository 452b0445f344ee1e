// The D3DX stand-ins the game uses: math, textures and images, the buffer object and the sprite.
#pragma once

#include "platform/gfx/d3d9.h"
#include "platform/gfx/d3dx9_core.h"
#include "platform/gfx/d3dx9_math.h"
#include "platform/gfx/d3dx9_tex.h"
