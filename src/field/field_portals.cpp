// The portal prompt of the field frame (see field_portals.h).
#include "field/field_portals.h"

#include "characters/kx_human.h"
#include "field/field_mount_display.h"
#include "field/field_scene.h"
#include "rules/map_attribute.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_message_box.h"

// Offers a portal's confirm box when the player's character is on a portal cell. UpdatePortals
// reads the map attribute and the table row for the current position, and m_bPortalArmed lets one
// arrival raise one prompt until EndPortalPrompt clears it. The portal in question is kept in
// m_nCurrentPortal as an index into PortalTable. Two areas give a notice instead of a question,
// and leaving the portal cells hides the box again.
const PortalEntry PortalTable[kPortalCount] = {
    {2116, 2100, 700, 209}, {2480, 1716, 700, 209}, {2456, 2016, 700, 209},  {3648, 3108, 0, 209},
    {1044, 1724, 0, 125},   {1044, 1716, 0, 126},   {1044, 1708, 0, 173},    {1048, 1764, 0, 210},
    {2140, 2068, 0, 213},   {2468, 1716, 0, 211},   {2364, 2284, 0, 212},    {144, 3788, 0, 213},
    {2668, 2156, 0, 212},   {144, 3772, 0, 213},    {148, 3780, 0, 215},     {144, 3780, 0, 215},
    {1004, 4028, 0, 214},   {408, 4072, 0, 215},    {1004, 4064, 0, 214},    {744, 3820, 0, 215},
    {1004, 3992, 0, 214},   {680, 4076, 0, 216},    {916, 3820, 0, 215},     {876, 3872, 0, 216},
    {932, 3820, 0, 215},    {188, 188, 0, 126},     {2548, 1740, 1000, 322}, {1824, 1772, 0, 218},
    {1172, 4080, 0, 211},   {1516, 3996, 0, 220},   {1304, 3816, 0, 219},    {2452, 1716, 0, 211},
    {2452, 1988, 0, 211},   {3648, 3140, 700, 211}, {2480, 1648, 700, 301},  {1052, 1708, 0, 321},
    {1056, 1724, 0, 485},   {2364, 4072, 0, 210},   {1312, 1900, 0, 1370},   {2360, 3892, 0, 1370},
    {2364, 3892, 0, 1370},  {2368, 3892, 0, 1370},  {188, 556, 0, 1370},     {145, 556, 0, 1370},
    {145, 616, 0, 1370},    {188, 616, 0, 1370},
};

namespace {

bool InRange(int32_t v, int32_t lo, int32_t hi) {
    return v >= lo && v <= hi;
}

} // namespace

int32_t FindPortalEntry(int32_t x, int32_t y) {
    // Clearing the low two bits snaps to a cell of 4 units: 2118 and 2103 become 2116 and 2100,
    // which is row 0.
    const int32_t nCellX = x & 0xFFFC;
    const int32_t nCellY = y & 0xFFFC;
    for (int32_t i = 0; i < kPortalCount; ++i) {
        if (PortalTable[i].m_nCellX == nCellX && PortalTable[i].m_nCellY == nCellY) {
            return i;
        }
    }
    return -1;
}

// Neither index is checked, so callers must pass valid rows. Rows 4 and 5 share a block; rows 0
// and 1 do not, as 2116 / 64 is 33 and 2480 / 64 is 38.
bool ArePortalsInDifferentBlocks(int32_t nFirst, int32_t nSecond) {
    const PortalEntry& a = PortalTable[nFirst];
    const PortalEntry& b = PortalTable[nSecond];
    return a.m_nCellX / 64 != b.m_nCellX / 64 || a.m_nCellY / 64 != b.m_nCellY / 64;
}

void KXFieldScene::EndPortalPrompt() {
    m_bPortalArmed = 0;
}

int32_t KXFieldScene::UpdatePortals(uint32_t) {
    if (m_pMyHuman == nullptr) {
        return 0;
    }
    const KXHuman& rHuman = *m_pMyHuman;
    // The cast drops the fraction, so 2118.9 is looked up as 2118.
    const int32_t x = static_cast<int32_t>(rHuman.m_fX);
    const int32_t y = static_cast<int32_t>(rHuman.m_fZ);
    const uint8_t attr = GetMapAttribute(x, y);
    const int32_t nIndex = FindPortalEntry(x, y);
    const bool bPortalCell = (attr & kAttributePortal) != 0;
    const bool bBoxShown = m_pConfirmBox != nullptr && m_pConfirmBox->IsVisible() != 0;

    if (rHuman.m_nMotion == 0 || rHuman.m_nMotion == 1) {
        // The stored attribute is replaced here only in motions 0 and 1, so prev is the one from
        // the last frame spent in such a motion.
        const uint8_t prev = m_nLastCellAttribute;
        m_nLastCellAttribute = attr;
        if (bPortalCell && m_bPortalArmed == 0) {
            // Set before the tests below, so a prompt they hold back is not tried again on the
            // next frame.
            m_bPortalArmed = 1;
            // Crossing into a neighbouring block's portal on the same ground only moves the current row.
            if (m_nCurrentPortal >= 0 && m_nCurrentPortal < kPortalCount && nIndex >= 0 &&
                ArePortalsInDifferentBlocks(nIndex, m_nCurrentPortal) && attr == prev) {
                m_nCurrentPortal = nIndex;
                return 1;
            }
            // The two closed doors are tested before bBoxShown, so their notice appears even with
            // the confirm box open.
            if (InRange(x, 1964, 1969) && InRange(y, 1771, 1776)) {
                ShowPortalNotice(kPortalClosedText);
            } else if (InRange(x, 2370, 2411) && InRange(y, 1728, 1759)) {
                ShowPortalNotice(kPortalThunderDoorText);
                return 1;
            } else if (!bBoxShown) {
                if (g_FieldMountDisplay.m_bFlying == 1) {
                    return 1;
                }
                // With an area boss id set, this square of 30 by 30 units raises no question and
                // leaves the current row as it was.
                if (rHuman.m_fX > 2349.5f && rHuman.m_fX < 2379.5f && rHuman.m_fZ > 3914.5f && rHuman.m_fZ < 3944.5f &&
                    m_nAreaBossId != 0) {
                    return 1;
                }
                m_nCurrentPortal = nIndex;
                AskPortalQuestion(nIndex);
            }
        }
    }
    // This runs in every motion, so walking off closes the prompt at once. The request code check
    // keeps a box raised for another purpose open.
    if (!bPortalCell && m_pConfirmBox != nullptr && m_pConfirmBox->IsVisible() != 0 &&
        m_pConfirmBox->GetRequestCode() == kPortalConfirmCode) {
        m_pConfirmBox->SetVisible(0);
    }
    return 0;
}

void KXFieldScene::ShowPortalNotice(int32_t nTextId) {
    if (m_pMessagePanel == nullptr) {
        return;
    }
    m_pMessagePanel->ShowMessage(GetStringById(nTextId, ""), kPortalNoticeMs);
    m_pMessagePanel->Show(1, 1);
}

void KXFieldScene::AskPortalQuestion(int32_t nIndex) {
    if (m_pConfirmBox == nullptr) {
        return;
    }
    if (nIndex >= 0 && nIndex < kPortalCount) {
        const PortalEntry& rEntry = PortalTable[nIndex];
        char szQuestion[kPortalLineBytes] = {};
        FormatStringById(szQuestion, sizeof(szQuestion), kPortalQuestionText, "%s",
                         GetStringById(rEntry.m_nTextId, ""));
        // Row 0 has level 700 and gets a second line; row 3 has level 0 and passes a null pointer
        // instead.
        if (rEntry.m_nLevel > 0) {
            char szLevel[kPortalLineBytes] = {};
            FormatStringById(szLevel, sizeof(szLevel), kPortalLevelText, "%d", rEntry.m_nLevel);
            m_pConfirmBox->Ask(szQuestion, kPortalConfirmCode, szLevel);
        } else {
            m_pConfirmBox->Ask(szQuestion, kPortalConfirmCode, nullptr);
        }
    }
    m_pConfirmBox->SetVisible(1);
}
