// The wing workshop fed a random script through the field dispatcher: each step's first byte picks a wing
// state (4006) or skin data (4030) of the exact size, one less, one more, a button, a grid click, a frame
// of the game clock or a bag change; a message's body is the next bytes (zero-filled when they run out).
// The kept counts stay within their arrays, the shown skins within the grid, a refused size keeps the kept
// bytes, and the tooltip block and effect names stay terminated.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/core_services.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "progression/wing_stat_bonus.h"
#include "progression/wing_state.h"
#include "sampledata/sample_wing_workshop.h"

namespace {

// Item code the fake preview counts as tried on, 0 for none. It is a global because the lambdas
// below capture nothing and still have to share it.
int32_t g_nFakeShown = 0;

WingPreviewService FakePreview() {
    return WingPreviewService{
        .pfnIsPreviewAllowed = [] { return true; },
        .pfnIsTryOnPreviewShown = [] { return g_nFakeShown; },
        .pfnTryOnShopPreview =
            [](int32_t nItem) {
                // Refuses every third code so that the failing path of a try-on runs too: 7482 = 3
                // * 2494 is refused, 7481 and 7483 are taken. A refusal leaves the earlier item
                // shown.
                if (nItem % 3 == 0) {
                    return false;
                }
                g_nFakeShown = nItem;
                return true;
            },
        .pfnResetShopPreviewSlots = [] { g_nFakeShown = 0; },
        .pfnIsShopPreviewRotatable = [] { return true; },
        .pfnRotateShopPreview = [](int32_t) {},
    };
}

// Made anew for every input on a fresh state, so that a finding replays alone (one input holds the
// whole run of steps).
struct FuzzWing {
    // The members are built before this body runs, so the scene already exists. The reset comes
    // first, then the fake preview is put in place, and the window is built last, on clean state
    // with the fake in reach.
    FuzzWing() {
        ResetState();
        g_WingPreview = FakePreview();
        scene.pScene->BuildWingWorkshopWindow();
    }
    // Runs before the members are destroyed, so the state is reset while the scene still exists;
    // the scene then goes before the manager.
    ~FuzzWing() { ResetState(); }
    static void ResetState() { ResetWingWorkshop(); }
    qelfuzz::QuietManager manager;
    qelfuzz::FuzzFieldScene scene;
};

void Check() {
    // Pairs of a count, as its accessor reports it, and the capacity of its array. A count equal
    // to the capacity is still valid.
    const int32_t anCounts[4][2] = {{WingKindCount(), kWingMaxKinds},
                                    {WingLookCount(), kWingMaxLooks},
                                    {WingAbilityCount(), kWingMaxAbilities},
                                    {WingSkinCount(), kWingMaxSkins}};
    for (const auto& a : anCounts) {
        if (a[0] < 0 || a[0] > a[1]) {
            __builtin_trap();
        }
    }
    const int32_t nGrade = WingStateField(kWingGrade);
    const WingWorkshopState& s = g_WingWorkshop;
    if (nGrade < 0 || nGrade > 2 || s.m_nShownSkinCount < 0 || s.m_nShownSkinCount > kWingShownSkins || s.m_nPage < 1 ||
        s.m_nPage > 4) {
        __builtin_trap();
    }
    char sz[128];
    uint32_t dw = 0;
    // Stops at the first line the tooltip refuses, or after 16 lines, so the loop ends whatever
    // the state holds.
    for (int n = 0; n < 16 && GetWingTooltipLine(WingStateField(kWingItemCode), n, sz, sizeof(sz), &dw); ++n) {
        if (strnlen(sz, sizeof(sz)) >= sizeof(sz)) {
            __builtin_trap();
        }
    }
    for (int32_t k = 0; k < WingKindCount(); ++k) {
        // 15 characters and the terminating zero make 16 bytes.
        if (std::strlen(GetWingEffectName(WingKind(k).m_nCode)) > 15) {
            __builtin_trap();
        }
    }
    (void)GetWingStatBonus(WingStateField(kWingAbilityCodes));
}

void Deliver(FuzzWing& rFuzz, const uint8_t* pData, size_t uSize) {
    KXFieldScene& rScene = *rFuzz.scene.pScene;
    // At most 65536 bytes and 64 steps are used, which bounds the time one input can take.
    qelfuzz::InputCursor in(pData, std::min<size_t>(uSize, 1 << 16));
    for (int nStep = 0; nStep < 64 && in.Size() > 0; ++nStep) {
        const uint8_t byOp = in.TakeByte();
        // Any byte is a valid step, since only its remainder counts: 9 acts as 1. The operands
        // follow it directly, so a change in how many bytes a case takes shifts the meaning of
        // everything after it, the seeds included.
        switch (byOp % 8) {
        case 0:
        case 1: {
            const bool bState = byOp % 8 == 0;
            const size_t uExact = bState ? kWingStateSize : kWingLooksSize;
            const uint8_t byMode = in.TakeByte() % 3;
            const size_t uWanted = byMode == 0 ? uExact : byMode == 1 ? uExact - 1 : uExact + 1;
            std::vector<uint8_t> v(uWanted, 0);
            // Copies no more than the input still has; the rest of the message keeps its zeros.
            const size_t uTaken = std::min(in.Size(), uWanted);
            std::memcpy(v.data(), in.Data(), uTaken);
            // Moves the cursor past the copied body, so that the next step starts behind it.
            for (size_t i = 0; i < uTaken; ++i) {
                in.TakeByte();
            }
            // Written after the body, over whatever the input had there, so the size field matches
            // the buffer and the type is the chosen one.
            SetMsgU16(v.data(), 0, uint16_t(uWanted));
            SetMsgType(v.data(), bState ? MSG_WingState : MSG_WingLooks);
            const WingMessages before = g_WingMessages;
            const std::vector<uint8_t> vBefore = v;
            // The dispatcher has to return 1 even for a wrong size, and must leave the message
            // bytes as they were.
            if (rScene.OnPacketEvent(0, v.data()) != 1 || v != vBefore) {
                __builtin_trap();
            }
            const WingMessages& after = g_WingMessages;
            // Both kept messages are compared, whichever type was sent; only an exact size may
            // change them.
            if (uWanted != uExact && (std::memcmp(before.m_abyState, after.m_abyState, kWingStateSize) != 0 ||
                                      std::memcmp(before.m_abyLooks, after.m_abyLooks, kWingLooksSize) != 0 ||
                                      before.m_bStateReceived != after.m_bStateReceived ||
                                      before.m_bLooksReceived != after.m_bLooksReceived)) {
                __builtin_trap();
            }
            break;
        }
        case 2:
            g_nGameTime += 400;
            rScene.OnWingWorkshopControl(62100 + in.TakeByte() % 50);
            break;
        case 3: {
            const int32_t anGrids[3] = {62107, 62108, 62114};
            const int32_t nGrid = anGrids[in.TakeByte() % 3];
            // Signed, so cells from -128 to 127 reach the handler: byte 255 is column -1.
            const auto nColumn = int32_t(int8_t(in.TakeByte()));
            const auto nRow = int32_t(int8_t(in.TakeByte()));
            rScene.OnWingWorkshopGridClick(nGrid, nColumn, nRow);
            break;
        }
        case 4:
        case 5:
            // Moves the clock by 0 to 2040 in steps of 8; operand 40 gives 320.
            g_nGameTime += uint32_t(in.TakeByte()) * 8u;
            rScene.UpdateWingWorkshopWindow(g_nGameTime);
            break;
        case 6: {
            const uint8_t bySlot = in.TakeByte() % kWingBagSlots;
            // Codes 7480 to 7483, a range that holds both skins of the seeds, 7481 and 7482.
            GetOwnCharacterRecord().m_aInventory[bySlot].m_nItemCode = int16_t(7480 + in.TakeByte() % 4);
            break;
        }
        default:
            g_nGameTime += 0x7FFFFFFFu; // the clock far on and around
            rScene.UpdateWingWorkshopWindow(g_nGameTime);
            break;
        }
        // Checked after each step, so a trap points at the step that broke a rule.
        Check();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    FuzzWing fuzz;
    Deliver(fuzz, pData, uSize);
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    using sampledata::Bytes;
    // Writes each step as its first byte and then its operands, the layout Deliver reads.
    auto Script = [](std::initializer_list<std::pair<uint8_t, Bytes>> steps) {
        std::vector<uint8_t> v;
        for (const auto& [byOp, vBody] : steps) {
            v.push_back(byOp);
            v.insert(v.end(), vBody.begin(), vBody.end());
        }
        return v;
    };
    // Puts the size mode in front of the message, where Deliver takes it: 0 exact, 1 one less, 2
    // one more.
    auto Message = [](uint8_t byMode, const Bytes& vMessage) {
        Bytes v{byMode};
        v.insert(v.end(), vMessage.begin(), vMessage.end());
        return v;
    };
    sampledata::SampleWingState open;
    const Bytes vOpen = sampledata::BuildWingStateMessage(open);
    const Bytes vSkins = sampledata::BuildWingLooksMessage({7481, 7482}, 7481);
    sink.Add("open_refine", Script({{0, Message(0, vOpen)}, {4, {40}}}));
    sink.Add("open_short", Script({{0, Message(1, vOpen)}}));
    sink.Add("skins_long", Script({{1, Message(2, vSkins)}}));
    sampledata::SampleWingState looks;
    looks.nOpenPage = 3;
    looks.nDrawMode = 1;
    looks.vLooks.clear();
    // Looks 7050 to 7094; the drawn look 7061 below is one of them.
    for (int32_t i = 0; i < 45; ++i) {
        looks.vLooks.push_back(7050 + i);
    }
    sampledata::SampleWingState drawn = looks;
    drawn.nOpenPage = 0;
    drawn.nResult = 5;
    drawn.nDrawnLook = 7061;
    // A click on grid 62108 at column 2, row 0, then button 62106, then the reply with the drawn
    // look. The frames after it advance 1600 each, with the clock jump between the second and the
    // third.
    sink.Add("draw", Script({{0, Message(0, sampledata::BuildWingStateMessage(looks))},
                             {3, {1, 2, 0}},
                             {2, {6}},
                             {0, Message(0, sampledata::BuildWingStateMessage(drawn))},
                             {4, {200}},
                             {4, {200}},
                             {7, {}},
                             {4, {200}}}));
    // Puts item 7481 into the bag between the messages and button 62117, then clicks the first
    // cell of grid 62114 and presses 62115.
    sink.Add("skins_page", Script({{1, Message(0, vSkins)},
                                   {0, Message(0, vOpen)},
                                   {6, {5, 1}},
                                   {2, {17}},
                                   {4, {60}},
                                   {3, {2, 0, 0}},
                                   {2, {15}}}));
    sampledata::SampleWingState hostile;
    // A negative count and a grade outside 0 to 2 come in a message of the right size, so the size
    // check does not stop them and the accessors must report values that Check accepts.
    hostile.nKindCount = 13;
    hostile.nLookCount = 200;
    hostile.nAbilityCount = -1;
    hostile.nGrade = 7;
    sink.Add("hostile_counts", Script({{0, Message(0, sampledata::BuildWingStateMessage(hostile))}, {2, {4}}}));
}
