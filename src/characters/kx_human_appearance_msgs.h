// The look and presence messages of a character: a new appearance (875), its removal (357), an emote
// (874), a mesh effect on it (941) and a challenge that reaches the player through the challenger (927).
#pragma once
#include <cstddef>
#include <cstdint>

// The appearance message's parts.
constexpr size_t kAppearanceItemsOffset = 12;
constexpr size_t kAppearanceTexturesOffset = 52;
constexpr size_t kAppearanceMountNumberOffset = 66;
constexpr size_t kAppearanceHighBitsOffset = 72;
// Mount items of these codes set up no mount number.
constexpr int32_t kFirstPlainMountCode = 3980;
constexpr int32_t kLastPlainMountCode = 3998;

// Removal reasons; any other value leaves through a portal.
constexpr int32_t kRemoveOutOfSight = 0;
constexpr int32_t kRemoveDeath = 1;
constexpr int32_t kRemoveVanish = 2;
constexpr int32_t kRemoveLeave = 3;

// Windows a removal closes.
constexpr int32_t kTargetWindowId = 640;
constexpr int32_t kNpcShopWindowId = 65692;
constexpr int32_t kPartyListId = 475138;
constexpr uint32_t kPartyLeftColour = 0xFF777777;

// The emote motion that is a firework.
constexpr int32_t kEmoteFirework = 100;

// The challenge's question and the labels of its modes.
constexpr int32_t kChallengeRequest = 927;
constexpr int32_t kChallengeText = 153;
constexpr int32_t kChallengeSecondText = 154;
constexpr int kChallengeModes = 4;
constexpr int kChallengeLabelBytes = 16;
extern const char g_aszChallengeModeLabels[kChallengeModes][kChallengeLabelBytes];
// The label of a mode by its remainder modulo 4, a negative mode included.
const char* GetChallengeModeLabel(int32_t nMode);
