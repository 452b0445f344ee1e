// The fixture of the mercenary tests: the field frame fixture's scene, socket, log and clock, with the
// mercenary stores and synthesis slots reset before and after each test and the window counted as built.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field/field_frame_support.h"
#include "mercenaries/doll_kinds.h"
#include "mercenaries/mercenary_names.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "sampledata/sample_mercenaries.h"

namespace merctest {

using Bytes = std::vector<uint8_t>;

class MercenaryTest : public fieldtest::FieldFrameTest {
protected:
    void SetUp() override {
        FieldFrameTest::SetUp();
        Reset();
        g_bMercenaryWindowBuilt = true;
    }
    void TearDown() override {
        Reset();
        g_bMercenaryWindowBuilt = false;
        FieldFrameTest::TearDown();
    }
    static void Reset() {
        ResetMercenaryStores();
        ReleaseGearActionBusy();
        g_MercenarySynthesis = MercenarySynthesisSlots{};
        g_MercenaryTacticHover = MercenaryTacticHover{};
    }
    // A kept state as if the list had been received now.
    static void Keep(const MercenaryListMessage& r) {
        g_MercenaryState.m_Message = r;
        g_MercenaryState.m_bReceived = true;
        g_MercenaryState.m_dwReceiptMs = GetGameClockMs();
    }
    static MercenaryBlock& Block() { return *GetMercenaryState(); }
    static size_t Count(const std::string& strText, const std::string& strPart) {
        size_t n = 0;
        for (size_t u = strText.find(strPart); u != std::string::npos; u = strText.find(strPart, u + 1)) {
            ++n;
        }
        return n;
    }
    static int32_t I32(const Bytes& v, size_t u) { return int32_t(GetMsgU32(v.data(), u)); }
};

} // namespace merctest
