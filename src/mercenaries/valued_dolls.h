// The valued dolls of the second doll generation: their slots, look names and icons, values and power, the
// plain material stack, the material choice and request of a valued synthesis, the slot tile, the value
// chart and the strip filler it is drawn with, and the choices the valued pages keep valid.
#pragma once
#include <cstdint>
#include <string>

#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"

constexpr int kValuedLookLines = 6;
constexpr int kValuedMaterials = 3;
constexpr int32_t kValuedMainOffset = 1000; // a main pick or material of 1000 + slot is a valued doll
constexpr int32_t kValuedSynthesisAction = 25;
constexpr int32_t kFirstValuedLookText = 4823;
constexpr int32_t kFirstValuedLookIcon = 3126;
constexpr int32_t kFirstValuedStatText = 4795;
constexpr uint32_t kValuedShinyBorder = 0xFF8A6A2A;

// The chart and power maxima of the six values (hundredths of a percent).
constexpr int32_t kValuedStatMaxima[6] = {2500, 1000, 1500, 2000, 800, 300};

// The slot's record, or null: no state kept, s outside 0..59, or a tier byte that is not 1..5.
const ValuedDollRecord* GetValuedSlot(int32_t nSlot);
int32_t CountValuedDolls();
int32_t GetFreeValuedSlots();
// The slot of the valued doll that is out, -1 for none.
int32_t GetValuedOutSlot();

// Look n (0..49, lines 0..5 only): listed text 4823 + (n / 10) x 6 + n % 10 and icon 3126 + the same;
// "" and 0 for a line without a look. (GetValuedLookName is declared with the mercenary seams.)
int32_t GetValuedLookIcon(int32_t nLook);
// Listed text 4795 + i ("" outside 0..5).
std::string GetValuedStatName(int32_t nStat);
// The border colour of a valued tier 1..5; tier 1's outside that.
uint32_t GetValuedTierColour(int32_t nTier);

// The six values, scaled by the shiny percent for a shiny record.
void GetValuedDollValues(const ValuedDollRecord& rRecord, int32_t (&anValues)[6]);
// The sum of value x 1000 / maximum over the six values (each an integer division).
int32_t GetValuedDollPower(const ValuedDollRecord& rRecord);
// The same sum over six given values, kept within an int.
int32_t SumValuedPower(const int32_t (&anValues)[6]);

// True when valued slot a is weaker than slot b (an empty slot counts 0): materials go weakest first.
bool CompareValuedPower(int32_t nSlotA, int32_t nSlotB);

// The plain dolls (tier - 1) x 10 + j, j = 0..5, owned at least once, in that order; returns their number.
int32_t ListStackDolls(int32_t nTier, int32_t (&anList)[kValuedLookLines]);
// The materials of a valued synthesis of that tier for the main pick: the stack first, then valued dolls of
// the tier (weakest first) other than the main and the out doll; returns 0..3; pValuedUsed, when given,
// receives how many of them are valued dolls.
int32_t PickValuedMaterials(int32_t nTier, int32_t nMain, int32_t (&anMaterials)[kValuedMaterials],
                            int32_t* pValuedUsed = nullptr);
// value2 of a valued synthesis: ability (0 when making a material) << 12 | look << 8 | material flag.
int32_t PackValuedSynthesisValue(int32_t nAbility, int32_t nLook, bool bMaterial);

// The page choices: a chosen slot must hold a doll and a chosen stack kind must be owned; with neither,
// the out doll's slot, else the first slot in use.
void ValidateValuedSelection();
// The main pick of the valued synthesis stays only while it is usable at the synthesis tier.
void ValidateValuedSynthesisMain();

// One 50 x 40 tile of valued slot s with its click area (kind 51).
void DrawValuedSlotTile(int32_t nSlot, float fX, float fY, bool bSelected);
// The six values against their maxima over three rings, with the value names around.
void DrawValueHexagon(float fCentreX, float fCentreY, float fRadius, const int32_t (&anValues)[6]);
// Fills the polygon with rectangles of strip height h (front queue); at most 8 crossings a strip.
void FillPolygonStrips(const float* pXs, const float* pYs, int32_t nCount, uint32_t dwColour, float fStripHeight);
