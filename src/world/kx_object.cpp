// KXObject construction and the map-zone test.
#include "world/kx_object.h"

#include "rules/map_attribute.h"

namespace {

constexpr float kWorldSide = float(kAttributeMapSide * kAttributeCellUnits);

} // namespace

KXObject::KXObject(int32_t nValue) : TreeNode(nValue) {}

KXObject::~KXObject() = default;

int32_t KXObject::IsInSafeZone() {
    const float fX = m_afPosition[0];
    const float fZ = m_afPosition[2];
    // Also false for NaN positions.
    if (!(fX >= 0.0f && fX < kWorldSide && fZ >= 0.0f && fZ < kWorldSide)) {
        return 0;
    }
    return (GetMapAttribute(static_cast<int>(fX), static_cast<int>(fZ)) & kAttributeSafeZone) != 0 ? 1 : 0;
}
