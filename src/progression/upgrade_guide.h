// The upgrade guide that hangs under the item-mix window while it lists an upgrade category: its state and
// the category test.
#pragma once
#include <cstdint>

#include "core/node_ref.h"
#include "ui/s_flat_window.h"

class CItemMix;
class SFlatButton;
class SText;

class UpgradeGuidePanel : public SFlatWindow, public RefTarget {
public:
    using SFlatWindow::SFlatWindow;
};

struct UpgradeGuideFields {
    SFlatButton* m_apButtons[3] = {};
    SText* m_pLine = nullptr;
    SText* m_apSteps[5] = {};
    int32_t m_nShownCategory = -1;
};

struct UpgradeGuideState : UpgradeGuideFields {
    NodeRef<UpgradeGuidePanel> m_Panel;
    UpgradeGuidePanel* Panel() const { return m_Panel.Get(); }
    void Reset() {
        m_Panel.Reset();
        static_cast<UpgradeGuideFields&>(*this) = UpgradeGuideFields{};
    }
};
// test seam: tests look at what it holds
UpgradeGuideState& GetUpgradeGuideState();

// 0 Ancient, 1 +10 Combine, 2 Hero Add-on while the item-mix window is shown on (54|55|56, 19, 13), else -1.
int32_t GetUpgradeGuideCategory(const CItemMix& rItemMix);
