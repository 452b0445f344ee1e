// The three controls of a title label: the text, the coloured backing behind it and the picture panel that
// shows a title plate or title picture in its place.
#pragma once
#include <cstdint>

#include "core/node_ref.h"
#include "social/title_pictures.h"
#include "ui/s_panel.h"

class SText;

// A panel its holder may keep a checked reference to: the control container can delete it first.
class TitlePlatePanel : public SPanel, public RefTarget {
public:
    using SPanel::SPanel;
};

// Hidden, at (0, 0): the text 128 x 16 (colour 0xFFFFFFAA, plain-colour background picture); the backing
// 16 x 16 in 0xD01D2430; the picture panel 16 x 16 in white. Null when a control cannot be allocated.
SText* CreateTitleText();
TitlePlatePanel* CreateTitleBacking();
SPanel* CreateTitlePicturePanel();
inline constexpr auto& MakeTitlePlatePanel = CreateTitleBacking;
