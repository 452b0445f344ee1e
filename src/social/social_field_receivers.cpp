// The ranking record the HUD and the ranking panel share.
#include "social/social_field_receivers.h"
#include "field/field_scene.h"

uint8_t g_abRankingRecord[kRankingRecordBytes] = {};
