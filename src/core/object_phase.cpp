// The replaceable object phase.
#include "core/object_phase.h"

#include <cstdint>

namespace {

// Reduces an object to a number in 0..nModulo-1: the remainder of a 32-bit word supplied by one
// swappable function pointer that the whole program shares.
uint32_t AddressWord(const void* pObject) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pObject));
}

ObjectPhaseSource g_pfnPhaseSource = AddressWord;

} // namespace

int32_t GetObjectPhase(const void* pObject, int32_t nModulo) {
    if (nModulo <= 0) {
        return 0;
    }
    // Dividing unsigned keeps words above 0x7FFFFFFF from giving a negative phase.
    return static_cast<int32_t>(g_pfnPhaseSource(pObject) % static_cast<uint32_t>(nModulo));
}

ObjectPhaseSource SetObjectPhaseSource(ObjectPhaseSource pSource) {
    ObjectPhaseSource pOld = g_pfnPhaseSource;
    g_pfnPhaseSource = pSource != nullptr ? pSource : AddressWord;
    return pOld;
}
