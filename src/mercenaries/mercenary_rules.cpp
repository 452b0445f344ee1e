// The mercenary skill table, the name rule, list parts and control makers.
#include "mercenaries/mercenary_rules.h"

#include <cstring>

#include "ui/s_button.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// Rows must stay ordered by mercenary, then by skill: GetMercenarySkillRecord finds a row by its
// position and does not check the first two columns. Passive rows carry zero in both cooldown
// columns.
constexpr MercenarySkillRecord kSkills[kMercenarySkillRecords] = {
    {0, 0, 1, 1, 60, 22000, -2000, 5, 1, 0, 0},
    {0, 1, 0, 2, 60, 0, 0, 0, 3, 0, 0},
    {0, 2, 1, 3, 90, 45000, 0, 300, 50, 8, 0},
    {0, 3, 0, 4, 120, 0, 0, 0, 10, 0, 0},
    {1, 0, 1, 5, 60, 12000, 0, 60, 10, 0, 0},
    {1, 1, 0, 6, 60, 0, 0, 0, 3, 0, 0},
    {1, 2, 1, 7, 90, 25000, -2000, 0, 0, 0, 0},
    {1, 3, 0, 6, 120, 0, 0, 0, 2, 0, 0},
    {2, 0, 1, 8, 60, 6000, 0, 25, 5, 0, 0},
    {2, 1, 1, 9, 60, 34000, -4000, 0, 1, 0, 0},
    {2, 2, 0, 10, 90, 0, 0, 0, 4, 0, 0},
    {2, 3, 1, 11, 120, 600000, 0, 25, 5, 0, 0},
    {3, 0, 1, 12, 60, 62000, -2000, 40, 20, 18, 2},
    {3, 1, 1, 13, 60, 62000, -2000, 60, 20, 18, 2},
    {3, 2, 0, 14, 90, 0, 0, 0, 4, 0, 0},
    {3, 3, 0, 15, 120, 0, 0, 0, 2, 0, 0},
    {4, 0, 1, 5, 60, 12000, 0, 200, 25, 0, 0},
    {4, 1, 1, 16, 60, 35000, 0, 70, 12, 3, 0},
    {4, 2, 0, 6, 90, 0, 0, 0, 4, 0, 0},
    {4, 3, 0, 15, 120, 0, 0, 0, 4, 0, 0},
    {5, 0, 1, 5, 60, 18000, 0, 220, 25, 0, 0},
    {5, 1, 1, 16, 60, 30000, 0, 80, 12, 3, 0},
    {5, 2, 0, 6, 90, 0, 0, 0, 3, 0, 0},
    {5, 3, 0, 17, 120, 0, 0, 0, 1, 0, 0},
};

constexpr int32_t kPlainColourPicture = -2;

bool IsAsciiNameByte(uint8_t by) {
    return (by >= 'A' && by <= 'Z') || (by >= 'a' && by <= 'z') || (by >= '0' && by <= '9');
}

bool IsNameLeadByte(uint8_t by) {
    return (by >= 0x81 && by <= 0xA0) || (by >= 0xB0 && by <= 0xFE);
}

bool IsNameTrailByte(uint8_t by) {
    return by >= 0x40 && by != 0x5C && by != 0x5F && by != 0x7F;
}

// A byte above 128 followed by a non-zero byte starts a two-byte character.
size_t CharacterBytes(const char* p) {
    // A lone high byte before the NUL counts as 1, so stepping by this size cannot jump over the
    // terminator.
    return uint8_t(p[0]) > 0x80 && p[1] != '\0' ? 2 : 1;
}

} // namespace

// Out-of-range indices wrap instead of failing: mercenary 6 reads the records of mercenary 0.
const MercenarySkillRecord& GetMercenarySkillRecord(int32_t nMercenary, int32_t nSkill) {
    // Callers pass 0..5 and 0..3; a negative index still lands inside the table.
    const int32_t m = ((nMercenary % 6) + 6) % 6;
    // A C++ remainder keeps the sign of the dividend: skill -1 gives -1, adding 4 gives 3, and the
    // second remainder brings 4..7 back to 0..3.
    const int32_t k = ((nSkill % 4) + 4) % 4;
    return kSkills[m * 4 + k];
}

int32_t GetMercenarySkillCooldown(int32_t nMercenary, int32_t nSkill, int32_t nLevel) {
    const MercenarySkillRecord& r = GetMercenarySkillRecord(nMercenary, nSkill);
    // No step in the table is positive, so levels shorten the wait: mercenary 0, skill 0 at level
    // 5 gives 5 x -2000 + 22000 = 12000 ms.
    return nLevel * r.m_nCooldownStep + r.m_nCooldownBase;
}

// Counts characters and bytes separately, because the lower limit is in characters and the upper
// one in bytes. Six two-byte characters (12 bytes) pass; a single one fails, though it has two
// bytes.
bool IsValidMercenaryName(const char* szText) {
    if (szText == nullptr) {
        return false;
    }
    int nCharacters = 0;
    size_t uBytes = 0;
    for (const uint8_t* p = reinterpret_cast<const uint8_t*>(szText); *p != 0;) {
        if (*p < 128) {
            if (!IsAsciiNameByte(*p)) {
                return false;
            }
            ++p;
            ++uBytes;
        } else {
            // A lead byte at the end of the text is refused here, before the two-byte step could
            // carry the pointer past the NUL.
            if (!IsNameLeadByte(p[0]) || p[1] == 0 || !IsNameTrailByte(p[1])) {
                return false;
            }
            p += 2;
            uBytes += 2;
        }
        ++nCharacters;
        if (uBytes > 12) {
            return false;
        }
    }
    return nCharacters >= 2;
}

void GetMercenaryListPart(const char* szText, int32_t nPart, char* szOut, size_t uSize) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    // Emptied before the remaining checks, so a null text, a negative part or a missing part
    // cannot leave old contents behind.
    szOut[0] = '\0';
    if (szText == nullptr || nPart < 0) {
        return;
    }
    const char* p = szText;
    for (int32_t i = 0; i < nPart; ++i) {
        p = std::strchr(p, '|');
        if (p == nullptr) {
            return;
        }
        ++p;
    }
    size_t uUsed = 0;
    while (*p != '\0' && *p != '|') {
        const size_t n = CharacterBytes(p);
        // One byte is kept for the NUL. With uSize 4 and two-byte characters, the first brings
        // uUsed to 2 and the second would need 4 of the 3 bytes, so copying stops between
        // characters.
        if (uUsed + n > uSize - 1) {
            break;
        }
        std::memcpy(szOut + uUsed, p, n);
        uUsed += n;
        p += n;
    }
    szOut[uUsed] = '\0';
}

SPanel* MakeMercenaryBar(TreeNode* pParent, float fX, float fY, float fWidth, uint32_t dwColour) {
    auto* p = new SPanel(kPlainColourPicture, fX, fY, fWidth, 6.0f, dwColour, 4);
    p->m_bTakesMouse = 0;
    pParent->AddChild(p);
    return p;
}

SFlatButton* MakeMercenaryButton(TreeNode* pParent, IEventListener* pListener, int32_t nId, float fX, float fY,
                                 float fWidth, float fHeight, const char* szCaption) {
    auto* p = new SFlatButton(fX, fY, fWidth, fHeight, szCaption, 0);
    p->m_nControlId = nId;
    p->SetEventListener(pListener);
    // The id and the listener are set before the button joins the parent.
    pParent->AddChild(p);
    return p;
}

SText* MakeMercenaryText(TreeNode* pParent, float fX, float fY, float fWidth, uint32_t dwColour, int32_t nAlignment) {
    auto* p = new SText(kPlainColourPicture, "", dwColour, fX, fY, fWidth, 16.0f, 0, 0, 1, nAlignment);
    p->m_bTakesMouse = 0;
    pParent->AddChild(p);
    return p;
}

// Starts hidden, empty and at the origin, so its user has to place it, fill it and make it
// visible.
SText* MakeMercenaryPoolLabel(TreeNode* pParent) {
    SText* p = MakeMercenaryText(pParent, 0.0f, 0.0f, 100.0f, 0xFFF2EEE6, 0);
    p->SetVisible(0);
    return p;
}
