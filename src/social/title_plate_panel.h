// The title plate panel that a character keeps behind its title label, and the sizes of title plates and
// title pictures that the label code asks for.
#pragma once
#include <cstdint>

#include "core/node_ref.h"
#include "ui/s_panel.h"

// A panel its holder may keep a checked reference to: the control container can delete it first.
class TitlePlatePanel : public SPanel, public RefTarget {
public:
    using SPanel::SPanel;
};

// A new hidden panel (picture -2, 16 x 16, colour 0xd01d2430, sprite kind 4).
TitlePlatePanel* MakeTitlePlatePanel();
// False unless the kind is 1..63 and that plate is loaded (no plate is loaded yet).
bool GetTitlePlateSize(int32_t nKind, int32_t* pnWidth, int32_t* pnHeight);
// False unless the kind is 1..63 and its picture is loaded; the picture's size at the scale in percent
// (below 1 counts as 100).
bool GetTitlePictureSize(int32_t nKind, int32_t nScalePercent, int32_t* pnWidth, int32_t* pnHeight);
