// The Titles window: the owned titles of message 3923 as rows; a row or "Hide title" sends 3924.
#pragma once
#include <cstddef>
#include <cstdint>

class SFlatButton;
class SFlatWindow;
class SText;

constexpr uint16_t MSG_TitleList = 3923;
constexpr uint16_t MSG_TitleSelect = 3924;
constexpr int kTitlesRows = 10;
constexpr size_t kTitleListHeaderBytes = 20;
constexpr size_t kTitleListRecordBytes = 84;

#pragma pack(push, 1)
struct TitleListRecord {
    int32_t titleId;
    uint32_t colour; // RGB of the description
    char name[28];
    char description[48];
};
struct MsgTitleSelect {
    uint8_t header[12];
    int32_t titleId; // 0: show no title
};
#pragma pack(pop)
static_assert(sizeof(TitleListRecord) == kTitleListRecordBytes);
static_assert(sizeof(MsgTitleSelect) == 16);

struct TitlesWindowState {
    const void* owner = nullptr; // the field scene that built the window; another scene sees it unbuilt
    SFlatWindow* root = nullptr;
    SFlatButton* rowButtons[kTitlesRows] = {};
    SText* rowTexts[kTitlesRows] = {};
    SFlatButton* hideButton = nullptr;
    SFlatButton* closeButton = nullptr;
    int32_t rowTitleIds[kTitlesRows] = {};
    char captions[kTitlesRows][64] = {};
    char descriptions[kTitlesRows][96] = {};
};

// The window of the current field scene (all null until built).
extern TitlesWindowState g_TitlesWindow;
