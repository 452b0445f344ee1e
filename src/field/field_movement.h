// The player's own movement steps of the field frame: the movement-key walk, the move report (876) sent
// once per arrival, the pick-up walk, the destination marker and the automatic attack.
#pragma once
#include <cstdint>

#include "characters/kx_human_route.h"
#include "field/field_request_state.h"

// The destination marker's pieces: meshes, colours and the glow's picture.
constexpr int32_t kMoveMarkerRingMesh = 316;
constexpr int32_t kMoveMarkerRing2Mesh = 317;
constexpr int32_t kMoveMarkerGlowTexture = 232;
constexpr uint32_t kMoveMarkerRingColour = 0xFF111188;
constexpr uint32_t kMoveMarkerRing2Colour = 0xFFFF0000;
constexpr uint32_t kMoveMarkerGlowColour = 0xFF9999AA;
// The automatic attack waits this long between two attacks.
constexpr uint32_t kAutoAttackIntervalMs = 200;

// The move report of an arrival: walk kind 0, no route steps, the start and destination cells.
MsgMoveRequest BuildOwnMoveReport(uint16_t wId, FieldCell start, FieldCell destination, int32_t nSpeed);
// Whether the route progress p of a character with the move speed allows a new move (0, or near the end
// of the current step: 0.8 at speed 5 and more, 0.9 below).
bool IsRouteStepReady(float fProgress, float fMoveSpeed);
