// The title data the server sends in every scene: the character-select title labels (3938) and the title
// table (4047).
#pragma once
#include <cstddef>
#include <cstdint>

constexpr size_t kTitlePlatesMinSize = 240;
constexpr int kTitleTableRecords = 64;
constexpr size_t kTitleRecordBytes = 44;
constexpr size_t kTitleTableOffset = 16;
constexpr size_t kTitleTableMinSize = 2832;

#pragma pack(push, 1)
struct CharacterSelectTitleEntry {
    char name[16]; // byte 15 always NUL
    uint32_t colour;
    char text[28]; // byte 27 always NUL
    int16_t titleIndex;
    uint8_t colourKind;
    uint8_t frameTime; // 10 ms units; 0: no picture form
    uint8_t fontFace;
    uint8_t fontHeight;
    uint8_t reserved[2];
};
struct CharacterSelectTitles {
    uint8_t header[12];
    uint32_t flags; // bit 0: labels over the four characters; bit 1: the selected one's at control 1286
    CharacterSelectTitleEntry entries[4];
};
#pragma pack(pop)
static_assert(sizeof(CharacterSelectTitleEntry) == 56);
static_assert(sizeof(CharacterSelectTitles) == kTitlePlatesMinSize);

// All zero at start; replaced whole by each 3938.
extern CharacterSelectTitles g_CharacterSelectTitles;

// A message shorter than its minimum size is logged and ignored.
void OnReceiveTitlePlates(const uint8_t* pMessage);
// Replaces the whole title table (releasing the text textures) with the message's valid records.
void OnReceiveTitleTable(const uint8_t* pMessage);
