// Services of models and meshes offered to the other subsystems.
#pragma once
#include "models/model_kind_tables.h"
#include "models/kx_mesh.h"
