// The character lookup's server messages: MSG_InspectPlayer's reply (1159, the record the lookup window
// shows) and MSG_CharacterLookup (4085, the live details and the preview's appearance).
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint16_t MSG_InspectPlayer = 1159;
constexpr size_t kInspectRequestSize = 16;
constexpr size_t kInspectReplySize = 240;
constexpr size_t kInspectNameOffset = 12;    // char[16]
constexpr size_t kInspectStageOffset = 28;   // int32
constexpr size_t kInspectLevelOffset = 32;   // int32
constexpr size_t kInspectGuildOffset = 36;   // char[20]
constexpr size_t kInspectFameOffset = 64;    // int32
constexpr size_t kInspectPvpOffset = 68;     // int32
constexpr size_t kInspectMonsterOffset = 72; // int32
constexpr size_t kInspectSlotsOffset = 80;   // ItemSlot[20]
constexpr int32_t kInspectSlots = 20;
static_assert(kInspectSlotsOffset + 8 * kInspectSlots == kInspectReplySize);

constexpr uint16_t MSG_CharacterLookup = 4085;
constexpr size_t kCharacterLookupSize = 200;
constexpr size_t kLookupNameOffset = 12;         // char[16]
constexpr size_t kLookupStatusOffset = 28;       // int32, 1 = found
constexpr size_t kLookupFlagsOffset = 32;        // int32
constexpr uint32_t kLookupOnline = 0x01;         // flag bit 0
constexpr uint32_t kLookupForms = 0x06;          // flag bits 1 and 2 together: the form buttons
constexpr uint32_t kLookupHasPower = 0x08;       // flag bit 3
constexpr uint32_t kLookupHasWingEffects = 0x10; // flag bit 4
constexpr uint32_t kLookupHasSet = 0x20;         // flag bit 5
constexpr uint32_t kLookupHasAppearance = 0x40;  // flag bit 6: the appearance below is present
constexpr size_t kLookupClassOffset = 40;        // int32
constexpr size_t kLookupPowerOffset = 44;        // int32
constexpr size_t kLookupTimeOffset = 48;         // int32, seconds since 1970 UTC
constexpr size_t kLookupSetWornOffset = 52;      // int32
constexpr size_t kLookupSetTotalOffset = 56;     // int32
constexpr size_t kLookupWingValuesOffset = 60;   // int32[3]
constexpr size_t kLookupWingNamesOffset = 72;    // char[16][3]
constexpr size_t kLookupPartsOffset = 120;       // 20 x u16 part codes
constexpr size_t kLookupHighBitsOffset = 160;    // 4 bytes
constexpr size_t kLookupPicturesOffset = 164;    // 20 bytes
constexpr size_t kLookupSizeOffset = 184;        // int16
constexpr size_t kLookupAppearanceBytes = 66;    // bytes 120..185
static_assert(kLookupSizeOffset + 2 == kLookupPartsOffset + kLookupAppearanceBytes);
static_assert(kLookupWingNamesOffset + 3 * 16 == kLookupPartsOffset);
