// The sample field layout ("UI\FieldScene2.bin"): the controls the field scene's frame, affect icons,
// timers and text tables read: the affect window with its 32 icons, labels and boxes, the notice and chat
// lists, the character window with its eight point buttons, the party list, the two HUD controls, the
// help window, the quest window and the flight route window.
#pragma once
#include <cstdint>
#include <filesystem>

#include "sampledata/sample_data.h"

namespace sampledata {

constexpr int32_t kFieldAffectWindowId = 65788;
constexpr int kFieldAffectSlots = 32;
// Per affect slot i: its icon (an SPanel), its time label (an SText) and its box (an SPanel).
constexpr int32_t kFieldAffectIconFirstId = 90400;
constexpr int32_t kFieldAffectLabelFirstId = 90432;
constexpr int32_t kFieldAffectBoxFirstId = 90464;
constexpr int32_t kFieldNoticeListId = 65944;
constexpr int32_t kFieldSampleChatListId = 65667;
constexpr int32_t kFieldCharacterWindowId = 65696;
// One per stat, then one per mastery.
constexpr int32_t kFieldPointButtonIds[8] = {65716, 65719, 65722, 65725, 65754, 65757, 65760, 65763};
constexpr int32_t kFieldPartyListId = 475138;
constexpr int32_t kFieldHudControlIds[2] = {177566, 22200};
// The help window and its controls (864 the window, 874 its message list).
constexpr int32_t kFieldHelpFirstId = 864;
constexpr int32_t kFieldHelpLastId = 878;
// The quest window and its controls (1054256 the window).
constexpr int32_t kFieldQuestFirstId = 1054256;
constexpr int32_t kFieldQuestLastId = 1054273;
// The flight route window (12544) and its controls (12545 the route list).
constexpr int32_t kFieldFlightFirstId = 12544;
constexpr int32_t kFieldFlightLastId = 12552;

Bytes BuildFieldSceneControls();
bool WriteFieldLayoutFiles(const std::filesystem::path& folder);

} // namespace sampledata
