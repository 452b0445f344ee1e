// The slot machine's left panel, UI picture 319: the machine's face (frame, title band, reel window,
// currency and bet boxes, the Spin plate and the result band) as one interface picture, its record in
// the interface texture list and its texture set.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace sampledata {

// The panel's picture set and the interface texture list record that holds its picture.
constexpr int kSlotPanelSet = 319;
constexpr int kSlotPanelTexture = 319;
constexpr const char* kSlotPanelPicture = "UI\\slot_machine_panel.qet";
// The picture is a power of two; the panel uses its top-left 227 x 421 texels.
constexpr uint32_t kSlotPanelTextureWidth = 256;
constexpr uint32_t kSlotPanelTextureHeight = 512;
constexpr int kSlotPanelWidth = 227;
constexpr int kSlotPanelHeight = 421;

constexpr uint32_t kSlotPanelGold = 0xFFD8A838;
constexpr uint32_t kSlotPanelReelWindow = 0xFF0C0C10;
constexpr uint32_t kSlotPanelSpinPlate = 0xFFB0202A;
constexpr uint32_t kSlotPanelBox = 0xFF241014;

// The texels (ARGB, row by row) of the whole picture; outside the panel they are clear.
std::vector<uint32_t> BuildSlotPanelTexels();
// Writes the picture, puts it into record 319 of "UI\UITextureListN.bin" unless another writer filled
// that record, and adds set 319 to "UI\UITextureSetList.txt" unless the list has it.
bool WriteCasinoPanelFiles(const std::filesystem::path& folder);

} // namespace sampledata
