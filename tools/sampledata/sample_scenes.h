// The sample files of the scenes: the server-select layout, its pictures and texture sets, the numbered
// texts ("UI\strdef.bin") and the interface words ("UI\UIString.txt"), the login camera path and small quest
// and text lists.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"
#include "sampledata/sample_render.h"

namespace sampledata {

// UI texture numbers and texture sets of the scene pictures.
constexpr int kSceneTextureTitleLeft = 600;
constexpr int kSceneTextureTitleRight = 601;
constexpr int kSceneTexturePanel = 602;
constexpr int kSceneTextureLogin = 603;
constexpr int kSceneSetTitleLeft = 600;
constexpr int kSceneSetTitleRight = 601;
constexpr int kSceneSetPanel = 602;
constexpr int kSceneSetLogin = 603;
constexpr int kSceneSetBar = 604;
// A key of five frames (normal, hovered, pressed, selected, disabled) as the buttons pick them.
constexpr int kSceneTextureButton = 605;
constexpr int kSceneSetButton = 605;
// The generated pictures the field's plain controls wear (ControlFileWriter::DressPlainControls): a framed
// window, a list's dark ground, a sunk slot; the mouse cursor's arrow (set 0, the cursor's picture); the two
// HUD controls' icons (the quest notice's scroll and the badge beside it).
constexpr int kSceneTextureWindow = 606;
constexpr int kSceneTextureList = 607;
constexpr int kSceneTextureSlot = 608;
constexpr int kSceneTextureCursor = 609;
constexpr int kSceneTextureHudIcons = 610;
constexpr int kSceneSetWindow = 606;
constexpr int kSceneSetList = 607;
constexpr int kSceneSetSlot = 608;
constexpr int kSceneSetHudNotice = 609;
constexpr int kSceneSetHudBadge = 610;
// The interface lock window's choice keys name set 807.
constexpr int kSceneSetChoice = 807;

// The entries the scenes add to the UI texture list and to "UI\UITextureSetList.txt".
const std::vector<SampleTextureEntry>& SampleSceneUITextures();
std::string BuildSceneTextureSets();

// A numbered text of the sample table.
struct SampleNumberedText {
    int m_nId;
    const char* m_szText;
};
const std::vector<SampleNumberedText>& SampleSceneTexts();
// "UI\strdef.bin": entries 0..1999 of 128 bytes, stored XOR-ed, then the check value.
Bytes BuildStrdefBin(const std::vector<SampleNumberedText>& vTexts);
std::string BuildUIStringText();
// A camera path file: a u32 key count, then 28-byte keys.
Bytes BuildDemoCameraPath();

// A quest list line: the level and the colour in the first 10 characters, the text after the blank at 10.
std::string QuestLine(int nLevel, uint32_t dwColour, const char* szText);

// "./serverlist.bin" with both sample servers' channels on 127.0.0.1 at one port (a test server's).
Bytes BuildLocalServerList(int nPort);

bool WriteSceneFiles(const std::filesystem::path& folder);

} // namespace sampledata
