// The field as it starts builds hundreds of captions for windows that are not shown (the mercenary window's
// button pools, the shops, the lists): their labels make no texture until a frame draws them (the first
// draw's texture is the label tests' part).
#include <gtest/gtest.h>

#include "field_started_fixture.h"
#include "ui/s_button.h"
#include "ui/s_text.h"

namespace {

using fieldroad::StartedFieldTest;

// Walks the control tree of a field that has started but drawn nothing, and counts the captions
// that have text, split by shown or hidden and by whether a texture exists. The walk carries the
// visibility down from the root, and the test then expects no texture in either group.
struct LabelCount {
    int nHiddenWithText = 0;
    int nHiddenWithTexture = 0;
    int nShownWithText = 0;
    int nShownWithTexture = 0;
};

void CountLabel(const KXFont2& rLabel, bool bShown, LabelCount& rCount) {
    if (rLabel.GetText()[0] == '\0') {
        return;
    }
    (bShown ? rCount.nShownWithText : rCount.nHiddenWithText) += 1;
    if (rLabel.m_pTexture != nullptr) {
        (bShown ? rCount.nShownWithTexture : rCount.nHiddenWithTexture) += 1;
    }
}

// Counts the descendants of the node, not the node itself. A child is shown only if its ancestors
// are too, so a visible button in a hidden window counts as hidden. A node that is no control
// passes its parent's state on unchanged.
void CountLabels(const TreeNode* pNode, bool bShown, LabelCount& rCount) {
    for (const TreeNode* p = pNode->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        const auto* pControl = dynamic_cast<const SControl*>(p);
        const bool bChildShown = bShown && (pControl == nullptr || pControl->IsVisible() != 0);
        if (const auto* pButton = dynamic_cast<const SButton*>(p); pButton != nullptr && pButton->m_pCaptionLabel) {
            CountLabel(*pButton->m_pCaptionLabel, bChildShown, rCount);
        }
        if (const auto* pText = dynamic_cast<const SText*>(p)) {
            for (const KXFont2& rLabel : pText->m_aLabels) {
                CountLabel(rLabel, bChildShown, rCount);
            }
        }
        CountLabels(p, bChildShown, rCount);
    }
}

class FieldLabelTextures : public StartedFieldTest {
protected:
    LabelCount Count() {
        LabelCount count;
        SControlContainer* pContainer = m_pScene->GetControlContainer();
        EXPECT_NE(pContainer, nullptr);
        if (pContainer != nullptr && pContainer->m_pRootControl != nullptr) {
            CountLabels(pContainer->m_pRootControl, pContainer->m_pRootControl->IsVisible() != 0, count);
        }
        return count;
    }
};

TEST_F(FieldLabelTextures, CaptionsOfHiddenWindowsHaveNoTexture) {
    const LabelCount before = Count();
    // Without this lower bound the zero texture counts below would also hold for a tree with no
    // captions at all.
    EXPECT_GT(before.nHiddenWithText, 200) << "the field builds its windows' captions at its start";
    EXPECT_EQ(before.nHiddenWithTexture, 0);
    EXPECT_EQ(before.nShownWithTexture, 0) << "nothing was drawn yet";
    // The shown group must not be empty either, or its zero would prove nothing.
    ASSERT_GT(before.nShownWithText, 0);
}

} // namespace
