// What the mouse handler's one-cell step sends: MSG_MoveStep (870) from the route cell to the next cell,
// move kind 0, the own move speed as a float and no route digits.
#pragma once
#include <cstdint>

#include "characters/kx_human_route.h"
#include "field/field_request_state.h"

MsgMoveRequest BuildMoveStep(uint16_t wOwnId, FieldCell start, FieldCell destination, float fSpeed);
