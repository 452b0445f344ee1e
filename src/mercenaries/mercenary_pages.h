// The Mercenary page's two lower blocks: the aura panel and the gear panel.
#pragma once
#include <cstdint>
#include <string>

// The effect text of mercenary m's aura at its current level (tier 1 when it is not hired).
std::string GetMercenaryAuraEffectText(int32_t nMercenary);
// The aura tier of a level: the level limited to 1..100, / 10 + 1.
int32_t GetMercenaryAuraTier(int32_t nLevel);
void DrawMercenaryAuraPanel(int32_t nMercenary);
void DrawMercenaryGearPanel(float fX, float fWidth, int32_t nMercenary, bool bHired);
