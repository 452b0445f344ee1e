// MSG_CharacterLookup, the server's answer to a character lookup: the fields the lookup's preview reads.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint16_t MSG_CharacterLookup = 4085;
constexpr size_t kCharacterLookupSize = 200;
constexpr size_t kLookupFlagsOffset = 32;              // int32
constexpr uint32_t kLookupHasAppearance = 0x40;        // flag bit 6: the appearance below is present
constexpr size_t kLookupPartsOffset = 120;             // 20 x u16 part codes
constexpr size_t kLookupHighBitsOffset = 160;          // 4 bytes
constexpr size_t kLookupPicturesOffset = 164;          // 20 bytes
constexpr size_t kLookupSizeOffset = 184;              // int16
constexpr size_t kLookupAppearanceBytes = 66;          // bytes 120..185
static_assert(kLookupSizeOffset + 2 == kLookupPartsOffset + kLookupAppearanceBytes);
