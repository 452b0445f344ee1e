// The valued slot tile, the six-sided value chart and the strip filler that draws filled polygons with
// the kit's rectangles.
#include <algorithm>
#include <cmath>

#include "mercenaries/doll_list.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/valued_dolls.h"

namespace {

// Draws one valued doll's tile and the chart of its six values. A chart layer starts as six
// fractions of the radius, becomes six corner points along fixed axes and ends as thin horizontal
// rectangles from the strip filler. The filler knows nothing of charts and takes any polygon given
// as two coordinate arrays. An occupied tile also lays down a click area that carries its slot
// number.
constexpr float kTileWidth = 50.0f;
constexpr float kTileHeight = 40.0f;
constexpr float kTileIconHeight = 34.0f;
constexpr uint32_t kEmptyTile = 0xFF1C1814;
constexpr uint32_t kTileFill = 0xFF262018;
constexpr uint32_t kChosenFill = 0xFF4A3B24;
constexpr uint32_t kChosenBorder = 0xFFB08A4A;
constexpr uint32_t kShinyStar = 0xFFF0C878;
constexpr int32_t kChooseSlotKind = 51;

constexpr uint32_t kValueShape = 0xC84A9BE0;
constexpr float kRingFractions[3] = {0.34f, 0.67f, 1.0f};
constexpr uint32_t kRingColours[3] = {0xFF3A322A, 0xFF2A241E, 0xFF38302A};
constexpr float kChartStrip = 3.0f;
// Keeps a value of zero at 6 percent of the radius, so the shape never collapses into the centre.
constexpr float kSmallestFraction = 0.06f;
// Bounds the crossing array in the filler. A strip meets each edge at most once, so a hexagon
// needs no more than six places.
constexpr int kMaxCrossings = 8;
constexpr float kNarrowestStrip = 0.3f;
constexpr double kPi = 3.14159265358979323846;

// The unit direction of axis i: (60 i - 90) degrees, the first straight up, then clockwise on screen.
void AxisDirection(int i, float& rCos, float& rSin) {
    const double dAngle = (60.0 * i - 90.0) * kPi / 180.0;
    rCos = float(std::cos(dAngle));
    rSin = float(std::sin(dAngle));
}

void FillHexagon(float fCx, float fCy, float fRadius, const float (&afFractions)[6], uint32_t dwColour) {
    float afX[6];
    float afY[6];
    for (int i = 0; i < 6; ++i) {
        float fCos = 0.0f;
        float fSin = 0.0f;
        AxisDirection(i, fCos, fSin);
        // Screen y grows downwards, so axis 0 with sine -1 puts its corner straight above the
        // centre, at fCy minus the scaled radius.
        afX[i] = fCx + fRadius * afFractions[i] * fCos;
        afY[i] = fCy + fRadius * afFractions[i] * fSin;
    }
    FillPolygonStrips(afX, afY, 6, dwColour, kChartStrip);
}

} // namespace

void DrawValuedSlotTile(int32_t nSlot, float fX, float fY, bool bSelected) {
    const ValuedDollRecord* p = GetValuedSlot(nSlot);
    // An empty slot returns before the click area is added, so it cannot be chosen.
    if (p == nullptr) {
        AddRect(fX, fY, kTileWidth, kTileHeight, kEmptyTile);
        return;
    }
    const bool bShiny = IsShinyDoll(*p);
    // Selection outranks the shiny border, which outranks the tier colour.
    const uint32_t dwBorder = bSelected ? kChosenBorder
                              : bShiny  ? kValuedShinyBorder
                                        : GetValuedTierColour(p->m_byTier);
    AddFramedRect(fX, fY, kTileWidth, kTileHeight, bSelected ? kChosenFill : kTileFill, dwBorder);
    const float fIconWidth = GetSquareIconWidth(kTileIconHeight);
    AddIcon(fX + (kTileWidth - fIconWidth) / 2.0f, fY + 3.0f, kTileIconHeight,
            GetValuedLookIcon(GetValuedLookIndex(*p)), false);
    if (nSlot == GetValuedOutSlot()) {
        AddLabel(fX + 2.0f, fY + 1.0f, 12.0f, "*", kMercenarySuccessColour, 0, 1);
    }
    if (bShiny) {
        AddLabel(fX + 38.0f, fY + 1.0f, 10.0f, "*", kShinyStar, 1, 1);
    }
    AddClickArea(fX, fY, kTileWidth, kTileHeight, kChooseSlotKind, nSlot, 0);
}

void DrawValueHexagon(float fCentreX, float fCentreY, float fRadius, const int32_t (&anValues)[6]) {
    // The first rectangle placed lies on top: the value shape, then the rings from the inside out.
    float afShape[6];
    for (int i = 0; i < 6; ++i) {
        const float f = float(anValues[i]) / float(kValuedStatMaxima[i]);
        // Scaled values can pass their maximum; the clamp holds them on the outer ring. Half the
        // maximum gives 0.5, double gives 1.0.
        afShape[i] = std::clamp(f, kSmallestFraction, 1.0f);
    }
    FillHexagon(fCentreX, fCentreY, fRadius, afShape, kValueShape);
    for (int k = 0; k < 3; ++k) {
        const float afRing[6] = {kRingFractions[k], kRingFractions[k], kRingFractions[k],
                                 kRingFractions[k], kRingFractions[k], kRingFractions[k]};
        FillHexagon(fCentreX, fCentreY, fRadius, afRing, kRingColours[k]);
    }
    for (int i = 0; i < 6; ++i) {
        float fCos = 0.0f;
        float fSin = 0.0f;
        AxisDirection(i, fCos, fSin);
        // Labels sit outside the outer ring, further out sideways than vertically; the 28 is half
        // the label's width of 56 and centres it on the axis.
        AddLabel(fCentreX + (fRadius + 24.0f) * fCos - 28.0f, fCentreY + (fRadius + 14.0f) * fSin - 8.0f, 56.0f,
                 GetValuedStatName(i), kMercenaryHintColour, 1, 12);
    }
}

void FillPolygonStrips(const float* pXs, const float* pYs, int32_t nCount, uint32_t dwColour, float fStripHeight) {
    // A step of zero would never end the loop below; the negated comparison also turns away a NaN
    // height.
    if (pXs == nullptr || pYs == nullptr || nCount < 3 || !(fStripHeight > 0.0f)) {
        return;
    }
    const float fTop = *std::min_element(pYs, pYs + nCount);
    const float fBottom = *std::max_element(pYs, pYs + nCount);
    for (float fY = fTop; fY < fBottom; fY += fStripHeight) {
        // Each strip is judged at its middle. A shape 11 high with strips of 3 gets a last strip
        // from 9 to 12, as 10.5 is still inside; at a height of 10 that strip finds no crossings
        // and is left out.
        const float fSample = fY + fStripHeight / 2.0f;
        float afCross[kMaxCrossings];
        int nCross = 0;
        for (int32_t i = 0; i < nCount && nCross < kMaxCrossings; ++i) {
            const int32_t j = (i + 1) % nCount;
            const float fY1 = pYs[i];
            const float fY2 = pYs[j];
            // One end of the edge is included and the other is not, so a corner shared by two
            // edges is not counted twice. Level edges never match, which keeps the division below
            // from dividing by zero.
            if ((fY1 <= fSample && fSample < fY2) || (fY2 <= fSample && fSample < fY1)) {
                afCross[nCross++] = pXs[i] + (fSample - fY1) * (pXs[j] - pXs[i]) / (fY2 - fY1);
            }
        }
        std::sort(afCross, afCross + nCross);
        // Sorted crossings pair up as entry and exit, so a dent in the shape stays unfilled
        // between two pairs.
        for (int k = 0; k + 1 < nCross; k += 2) {
            const float fWidth = afCross[k + 1] - afCross[k];
            if (fWidth > kNarrowestStrip) {
                AddRect(afCross[k], fY, fWidth, fStripHeight, dwColour);
            }
        }
    }
}
