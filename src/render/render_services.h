// What the renderer offers the other subsystems.
#pragma once
#include "render/d3d_device.h"
#include "render/device_enumeration.h"
#include "render/post_processing.h"
#include "render/render_clock.h"
#include "render/render_device.h"
#include "render/texture_lists.h"
#include "render/texture_manager.h"
#include "render/ui_font.h"
#include "render/generated_textures.h"
#include "render/jblur.h"
#include "render/sprite_desc.h"
#include "render/sprite_drawing.h"
