// The drop list's model preview: a monster described by a 64-byte model key, prepared unseen in the
// next-model slot and swapped in once it is loaded and framed.
#pragma once
#include <cstdint>

#include "trade/preview_slots.h"

// Byte 20 and 21 of a valid key.
constexpr uint8_t kModelKeyMark0 = 76;
constexpr uint8_t kModelKeyMark1 = 1;
// The swap waits at most this long after the new model's textures are loaded.
constexpr uint32_t kDropListSwapWaitMs = 2000;
constexpr int32_t kDropListFitPasses = 30;

bool IsValidModelKey(const uint8_t* pKey);
// Builds the key's monster into the slot (releasing what it held).
bool BuildModelKeyPreview(PreviewSlotId eSlot, const uint8_t* pKey);
// Asked on every draw of the drop list's model picture with the selected monster's key; the picture is
// drawn only while the answer is true.
bool ShowDropListPreviewModel(const uint8_t* pKey);
bool IsDropListPreviewActive();
