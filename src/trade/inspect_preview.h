// The inspection preview: the character that the character lookup found, dressed as the server's lookup
// answer describes, rebuilt only when the answer's appearance bytes change.
#pragma once
#include <cstdint>

#include "social/character_lookup_messages.h"

// A copy of the last lookup answer whose preview was built; all zero when none.
extern uint8_t g_aInspectedRecord[kCharacterLookupSize];

// pMessage holds a whole lookup answer (kCharacterLookupSize bytes). True when the preview shows it.
bool ShowInspectionPreview(const uint8_t* pMessage);
