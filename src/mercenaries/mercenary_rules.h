// The mercenary skill table and its cooldown rule, the new-name rule, the '|' list parts of the mercenary
// texts, and the four control makers of the mercenary window's build.
#pragma once
#include <cstddef>
#include <cstdint>

class IEventListener;
class SFlatButton;
class SPanel;
class SText;
class TreeNode;

// One of the 24 mercenary skills (six mercenaries, four skills each).
struct MercenarySkillRecord {
    uint8_t m_byMercenary;
    uint8_t m_bySkill;
    uint8_t m_byActive;     // 1 active, 0 passive
    uint8_t m_byEffectKind; // 1..17: how the two values become the effect text
    int32_t m_nPriceBase;   // unlock or upgrade price: base x (level + 1) coins
    int32_t m_nCooldownBase;
    int32_t m_nCooldownStep; // ms per level
    int32_t m_nFirstBase;
    int32_t m_nFirstStep;
    int32_t m_nSecondBase;
    int32_t m_nSecondStep;
};
constexpr int kMercenarySkillRecords = 24;

// The record at (m mod 6) x 4 + (k mod 4).
const MercenarySkillRecord& GetMercenarySkillRecord(int32_t nMercenary, int32_t nSkill);
// level x cooldown step + cooldown base, in ms.
int32_t GetMercenarySkillCooldown(int32_t nMercenary, int32_t nSkill, int32_t nLevel);
// Letters and digits, or code page 936 characters of the name ranges; 2 characters at least, 12 bytes at most.
bool IsValidMercenaryName(const char* szText);
// Part n (from 0) of a '|'-separated text into szOut (whole characters, at most uSize - 1 bytes); a missing
// part gives "".
void GetMercenaryListPart(const char* szText, int32_t nPart, char* szOut, size_t uSize);

// The window build's control makers; each adds the control to the parent. Only the button takes the mouse.
SPanel* MakeMercenaryBar(TreeNode* pParent, float fX, float fY, float fWidth, uint32_t dwColour);
SFlatButton* MakeMercenaryButton(TreeNode* pParent, IEventListener* pListener, int32_t nId, float fX, float fY,
                                 float fWidth, float fHeight, const char* szCaption);
SText* MakeMercenaryText(TreeNode* pParent, float fX, float fY, float fWidth, uint32_t dwColour, int32_t nAlignment);
// One hidden label of the drawing kit's pool.
SText* MakeMercenaryPoolLabel(TreeNode* pParent);
