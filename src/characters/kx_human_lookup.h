// Finding a character by its server id: the one place that turns a looked-up node into a KXHuman.
#pragma once
#include <cstdint>

class KXHuman;

// The character of the current scene carrying the server id, or null: a ground item or a placed object
// that happens to carry the same value is never taken for a character.
KXHuman* FindHumanByServerId(int32_t nServerId);
