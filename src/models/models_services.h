// Services of models and meshes offered to the other subsystems.
#pragma once
#include "models/kx_mesh.h"
#include "models/mesh_manager.h"
#include "models/model_kind_tables.h"
#include "models/object_table.h"
#include "models/skeleton_defs.h"
#include "models/skin_mesh.h"
#include "models/vector2.h"
#include "models/vector3.h"
