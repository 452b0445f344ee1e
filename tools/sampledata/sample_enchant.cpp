// The enchant window's and the equipment loadouts' sample server messages (w16-enchant).
#include "sampledata/sample_enchant.h"

#include <cstring>

#include "core/msg_header.h"

namespace sampledata {
namespace {

// The buffer starts zeroed, so offsets a builder skips are sent as zero. uSize has to fit 16 bits,
// as it is also written as the size field.
Bytes Header(uint16_t wType, size_t uSize) {
    Bytes v(uSize, 0);
    SetMsgU16(v.data(), 0, uint16_t(uSize));
    SetMsgU16(v.data(), 4, wType);
    return v;
}

// There is no bounds check here: the four bytes from uOffset must lie inside the size given to
// Header. A negative value keeps its bit pattern.
void Put(Bytes& v, size_t uOffset, int32_t n) {
    SetMsgU32(v.data(), uOffset, uint32_t(n));
}

constexpr uint8_t kSampleCodes[15] = {2, 26, 74, 60, 3, 53, 42, 4, 5, 7, 8, 9, 10, 54, 41};

} // namespace

std::vector<SampleEnchantEntry> MakeSampleEnchantEntries(int n) {
    std::vector<SampleEnchantEntry> v;
    if (n <= 0) {
        return v;
    }
    const uint32_t dwEach = 1000000u / uint32_t(n);
    for (int i = 0; i < n; ++i) {
        SampleEnchantEntry e;
        if (i % 10 != 9) {
            e.byCode1 = kSampleCodes[i % 15];
            e.byValue1 = uint8_t(1 + i % 7);
            if (i % 2 == 0) {
                // Entries without effects (9, 19, ...) have odd indices, so every even index gets
                // here. Entry 2 takes code index 2 / 2 + 4 = 5, which is 53.
                e.byCode2 = kSampleCodes[(i / 2 + 4) % 15];
                e.byValue2 = uint8_t(1 + i % 3);
            }
        }
        // The last entry takes the rounding remainder: for n = 3 the chances are 333333, 333333
        // and 333334.
        e.dwChance = i + 1 < n ? dwEach : 1000000u - dwEach * uint32_t(n - 1);
        v.push_back(e);
    }
    return v;
}

Bytes BuildEnchantInfoMessage(const SampleEnchantInfo& r) {
    Bytes v = Header(4057, 1392);
    Put(v, 12, r.nOpen);
    Put(v, 16, r.nInteraction);
    Put(v, 20, r.nResult);
    Put(v, 24, r.nSlot);
    Put(v, 28, r.nItem);
    Put(v, 32, r.nRefine);
    for (size_t n = 0; n < 3; ++n) {
        Put(v, 44 + 4 * n, r.anCodes[n]);
        Put(v, 56 + 4 * n, r.anValues[n]);
    }
    for (size_t i = 0; i < 7; ++i) {
        Put(v, 68 + 4 * i, r.anBalls[i]);
    }
    // A set nCount lets a message announce a count that differs from the entries it carries.
    Put(v, 96, r.nCount == -1 ? int32_t(r.vEntries.size()) : r.nCount);
    Put(v, 100, r.nLimit);
    Put(v, 104, r.nKept);
    // 160 entries of 8 bytes from offset 112 end exactly at 1392, so a larger cap needs a larger
    // message.
    for (size_t i = 0; i < r.vEntries.size() && i < 160; ++i) {
        uint8_t* p = v.data() + 112 + 8 * i;
        p[0] = r.vEntries[i].byCode1;
        p[1] = r.vEntries[i].byCode2;
        p[2] = r.vEntries[i].byValue1;
        p[3] = r.vEntries[i].byValue2;
        SetMsgU32(p, 4, r.vEntries[i].dwChance);
    }
    return v;
}

Bytes BuildEnchantOutcomeMessage(const SampleEnchantOutcome& r) {
    Bytes v = Header(4061, 116);
    Put(v, 12, r.nStatus);
    Put(v, 24, r.nRefineBefore);
    Put(v, 28, r.nRefineAfter);
    for (size_t n = 0; n < 3; ++n) {
        Put(v, 32 + 4 * n, r.anCodesBefore[n]);
        Put(v, 44 + 4 * n, r.anValuesBefore[n]);
        Put(v, 56 + 4 * n, r.anCodesAfter[n]);
        Put(v, 68 + 4 * n, r.anValuesAfter[n]);
    }
    for (size_t i = 0; i < 7; ++i) {
        Put(v, 80 + 4 * i, r.anBallsLeft[i]);
    }
    return v;
}

Bytes BuildLoadoutListMessage(const SampleLoadoutList& r) {
    Bytes v = Header(4072, 368);
    Put(v, 12, r.nCode);
    Put(v, 16, r.nArgument);
    Put(v, 20, r.nOpen);
    for (size_t i = 0; i < 3; ++i) {
        // Each set is 2 bytes of state and 112 bytes of slots; the third ends at 366 and the last
        // two bytes stay zero.
        uint8_t* p = v.data() + 24 + 114 * i;
        SetMsgU16(p, 0, r.aSets[i].wState);
        // The slots are copied as they lie in memory, so 14 of them fit the 112 bytes only while
        // ItemSlot is at most 8 bytes.
        std::memcpy(p + 2, r.aSets[i].aSlots, sizeof(r.aSets[i].aSlots));
    }
    return v;
}

Bytes BuildLoadoutSwitchMessage(int32_t nFlag) {
    Bytes v = Header(4073, 16);
    Put(v, 12, nFlag);
    return v;
}

} // namespace sampledata
