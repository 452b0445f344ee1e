// Equipment meshes, status flags, appearance and mounts of a character.
#include <gtest/gtest.h>

#include "characters/kx_human.h"
