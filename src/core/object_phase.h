// The per-object phase that keeps effects made together from pulsing in step: the object's address
// modulo a small number, taken through one replaceable function so tests get a fixed phase.
#pragma once
#include <cstdint>

using ObjectPhaseSource = uint32_t (*)(const void* pObject);

// The object's address word modulo the modulo (0 for a modulo of 0 or below).
int32_t GetObjectPhase(const void* pObject, int32_t nModulo);
// Replaces the address word (null restores the real address); returns the previous function.
// test seam: tests put their own in place
ObjectPhaseSource SetObjectPhaseSource(ObjectPhaseSource pSource);
