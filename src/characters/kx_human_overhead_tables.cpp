// The bar placement rows by resolution type, and the field switches the overhead labels read.
#include <cmath>
#include <numbers>

#include "characters/kx_human_overhead.h"

FieldLabelSwitches g_FieldLabelSwitches;

namespace {

// fixed width, HP x long / short, HP y, extra x long / short, extra y long / short, chat rise
constexpr OverheadBarRow kRidingRows[5] = {
    {true, 70.0f, 55.0f, 37.0f, 70.0f, 55.0f, 41.8f, 41.8f, 80},
    {false, 9.3f, 13.3f, 30.0f, 9.3f, 13.3f, 34.0f, 34.0f, 85},
    {false, 13.3f, 17.3f, 24.5f, 13.3f, 17.3f, 29.0f, 29.0f, 92},
    {false, 11.5f, 15.3f, 24.5f, 11.5f, 15.3f, 29.0f, 29.0f, 85},
    {false, 12.1f, 17.3f, 24.5f, 12.1f, 17.3f, 29.0f, 29.0f, 100},
};
constexpr OverheadBarRow kOnFootRows[5] = {
    {true, 70.0f, 63.0f, 6.0f, 70.0f, 55.0f, 31.8f, 31.8f, 80},
    {false, 9.85f, 14.8f, 7.0f, 9.3f, 13.3f, 34.0f, 10.0f, 85},
    {false, 12.3f, 17.3f, 6.5f, 12.3f, 17.3f, 11.0f, 11.0f, 92},
    {false, 11.5f, 16.3f, 6.5f, 11.5f, 16.3f, 11.0f, 11.0f, 85},
    {false, 12.1f, 17.3f, 6.5f, 12.1f, 17.3f, 11.0f, 11.0f, 100},
};

} // namespace

const OverheadBarRow* GetOverheadBarRow(int32_t nResolutionType, bool bRiding) {
    if (nResolutionType < 1 || nResolutionType > 5) {
        return nullptr;
    }
    return bRiding ? &kRidingRows[nResolutionType - 1] : &kOnFootRows[nResolutionType - 1];
}

uint32_t NamePulseColour(uint32_t uTime) {
    const double t = double(uTime % 2000u);
    const int32_t r = int32_t(std::sin(t * std::numbers::pi / 2000.0) * 255.0);
    return 0xFF000000u + (uint32_t(r) << 16);
}
