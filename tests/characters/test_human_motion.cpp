// Motion, placement and initialisation of a character.
#include <gtest/gtest.h>

#include "characters/kx_human.h"
