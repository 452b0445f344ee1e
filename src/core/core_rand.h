// The C run time's rand() (0..32767) as one function, so tests can script the random draws of effects.
#pragma once
#include <cstdint>

using RandSource = int32_t (*)();

// The next random number, 0..32767.
int32_t CoreRand();
// Replaces the source (null restores the C run time's); returns the previous one.
// test seam: tests put their own in place
RandSource SetRandSource(RandSource pSource);
