#include "sampledata/sample_chat_link_tooltip.h"

#include "sampledata/sample_field_bindings.h"
#include "sampledata/sample_scenes_controls.h"
#include "ui/item_tooltip.h"

namespace sampledata {

namespace {

// A fill that shows over the world (the field's 0xC0 window fills do not), white texts on it.
constexpr uint32_t kTooltipFill = 0xE0182030;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int32_t kNoText = -1;
constexpr int32_t kTooltipWidth = 200;
constexpr int32_t kTooltipHeight = 120;
constexpr int32_t kTextX = 8;
constexpr int32_t kTitleY = 6;
constexpr int32_t kFirstLineY = 24;
constexpr int32_t kLineHeight = 14;

} // namespace

void AddItemTooltipControls(ControlFileWriter& w) {
    if (w.HasControl(kTooltipPanelId)) {
        return;
    }
    // Parked off screen: the tooltip builder places it where it shows.
    w.Panel(kTooltipPanelId, 0, -1, kFieldParkedX, 0, kTooltipWidth, kTooltipHeight, kTooltipFill, 4, 0);
    if (!w.HasControl(kTooltipTitleId)) {
        w.Text(kTooltipTitleId, kTooltipPanelId, -2, kTextX, kTitleY, kTooltipWidth - 2 * kTextX, kLineHeight, kWhite,
               0, 0, 1, 0, kNoText);
    }
    for (int i = 0; i < kTooltipLineCount; ++i) {
        if (!w.HasControl(kTooltipLineIds[i])) {
            w.Text(kTooltipLineIds[i], kTooltipPanelId, -2, kTextX, kFirstLineY + kLineHeight * i,
                   kTooltipWidth - 2 * kTextX, kLineHeight - 2, kWhite, 0, 0, 1, 0, kNoText);
        }
    }
}

} // namespace sampledata
