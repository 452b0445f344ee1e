// The enchant window's and the equipment loadouts' server messages fed through the field dispatcher as a
// random script: each step's first byte picks an enchant info (4057), an enchant outcome (4061), a loadout
// list (4072) or switch (4073) of the exact size, one less or one more (the body is the next bytes,
// zero-filled when they run out), a button of either window, a confirm, a bag click, a frame of the game
// clock or a change of the worn equipment. The dispatcher answers 1 and never writes into the message, a
// refused size keeps the kept bytes, the kept outcome count stays within the table, the odds and the rows
// stay within what the table can give, the sub-page within its pages and the message lines terminated.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/core_services.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "progression/enchant_state.h"
#include "progression/loadout_state.h"
#include "rules/character_record.h"
#include "sampledata/sample_enchant.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

namespace {

// Plays one input as a script of up to 64 steps on a single field scene, so later steps meet the
// state left by earlier ones. FuzzEnchant builds the scene and both windows and resets the global
// enchant and loadout state before and after. Deliver decodes each step and drives the scene, Take
// copies the kept bytes around a message, and Check tests the invariants after each step. The
// seeds are written in the same byte format that Deliver reads.
struct MessageType {
    uint16_t wType;
    size_t uSize;
};
// The script picks an entry by its index, 0 for 4057 up to 3 for 4073, and the seeds pass the same
// index to Message; a new order would change what saved inputs mean.
constexpr MessageType kTypes[] = {{4057, 1392}, {4061, 116}, {4072, 368}, {4073, 16}};
constexpr int32_t kInventoryId = 589832;

// Made anew for every input on a fresh state, so that a finding replays alone (one input holds the
// whole run of steps).
struct FuzzEnchant {
    FuzzEnchant() {
        ResetState();
        KXFieldScene& r = *scene.pScene;
        auto* pInventory = new SFlatWindow(600, 100, 200, 400, 30, 0xff000000);
        pInventory->SetControlId(kInventoryId);
        r.m_pControlContainer->AddControl(pInventory);
        for (int32_t i = 0; i < 4; ++i) {
            apBag[i] = new SGridControl(-1, 6, 5, 0, 0, 175, 210, 0);
            apBag[i]->SetControlId(kEnchantFirstBagGrid + i);
            pInventory->AddChild(apBag[i]);
            ItemSlot slot{};
            // Each grid gets its own item on its diagonal: grid 2 holds code 1205 at column 2, row
            // 2.
            slot.m_nItemCode = int16_t(1203 + i);
            apBag[i]->AddItem(&slot, i, i);
        }
        r.BuildEnchantWindow();
        r.BuildLoadoutWindow();
    }
    // The body runs before the members are destroyed, so both windows are reset while the scene
    // still exists.
    ~FuzzEnchant() { ResetState(); }
    static void ResetState() {
        ResetEnchantWindow();
        ResetLoadoutWindow();
    }
    // Declared before the scene, so it is constructed first and destroyed last.
    qelfuzz::QuietManager manager;
    qelfuzz::FuzzFieldScene scene;
    SGridControl* apBag[4] = {};
};

// A copy of the bytes both states keep; the defaulted comparison covers the contents of the three
// vectors and the switch byte.
struct Kept {
    std::vector<uint8_t> vInfo, vOutcome, vList;
    uint8_t bSwitch;
    bool operator==(const Kept&) const = default;
};
Kept Take() {
    const EnchantState& e = GetEnchantState();
    const LoadoutState& l = GetLoadoutState();
    return {std::vector<uint8_t>(e.m_abyInfo, e.m_abyInfo + kEnchantInfoSize),
            std::vector<uint8_t>(e.m_abyOutcome, e.m_abyOutcome + kEnchantOutcomeSize),
            std::vector<uint8_t>(l.m_abyList, l.m_abyList + kLoadoutListSize), l.m_bSwitch};
}

void Check() {
    const EnchantState& e = GetEnchantState();
    const int32_t nCount = EnchantInfoField(kEnchantOutcomeCount);
    if (nCount < 0 || nCount > kEnchantMaxOutcomes || e.m_vOdds.size() > 255) {
        __builtin_trap();
    }
    for (double d : {e.m_dTwoChance, e.m_dOneChance, e.m_dNoneChance}) {
        // NaN needs the isfinite test, since comparing it with 0 is false and it would pass the
        // sign test alone.
        if (!std::isfinite(d) || d < 0) {
            __builtin_trap();
        }
    }
    std::vector<EnchantRow> vRows;
    std::string astrHeaders[4];
    BuildEnchantRows(vRows, astrHeaders);
    // A shown window is redrawn on every change, which keeps the sub-page within its pages.
    const bool bShown = IsEnchantWindowShown();
    // The page limit is the row count divided by the rows per page, rounded down, so with no rows
    // page 0 is still accepted.
    if (vRows.size() > 2 * size_t(kEnchantMaxOutcomes) ||
        (bShown && (e.m_nSubPage < 0 || e.m_nSubPage > int32_t(vRows.size() / kEnchantRowsPerPage)))) {
        __builtin_trap();
    }
    for (const std::string& str : astrHeaders) {
        if (str.size() > 47) {
            __builtin_trap();
        }
    }
    const LoadoutState& l = GetLoadoutState();
    if (l.m_nSelectedSet < 0 || l.m_nSelectedSet > 2) {
        __builtin_trap();
    }
    for (SText* p : l.m_apLines) {
        // Empty slots and lines without text are skipped; 199 characters is the longest text
        // accepted, so 200 traps.
        if (p != nullptr && p->GetText() != nullptr && std::strlen(p->GetText()) > 199) {
            __builtin_trap();
        }
    }
}

void Deliver(FuzzEnchant& rFuzz, const uint8_t* pData, size_t uSize) {
    KXFieldScene& rScene = *rFuzz.scene.pScene;
    // Two limits bound the work for one input: 65536 bytes here and 64 steps in the loop.
    qelfuzz::InputCursor in(pData, std::min<size_t>(uSize, 1 << 16));
    for (int nStep = 0; nStep < 64 && in.Size() > 0; ++nStep) {
        const uint8_t byOp = in.TakeByte();
        // Operations 0 and 1 are the same, which gives messages two of the ten values; a byte of
        // 13 acts as 3, the enchant confirm.
        switch (byOp % 10) {
        case 0:
        case 1: {
            const MessageType& t = kTypes[in.TakeByte() % 4];
            const uint8_t byMode = in.TakeByte() % 3;
            // For 4061 the three modes ask for 116, 115 and 117 bytes.
            const size_t uWanted = byMode == 0 ? t.uSize : byMode == 1 ? t.uSize - 1 : t.uSize + 1;
            std::vector<uint8_t> v(uWanted, 0);
            // With 20 bytes left and 116 wanted, 20 are copied and 96 stay zero. The loop below
            // then moves the cursor past the copied bytes, so the next step starts behind them.
            const size_t uTaken = std::min(in.Size(), uWanted);
            std::memcpy(v.data(), in.Data(), uTaken);
            for (size_t i = 0; i < uTaken; ++i) {
                in.TakeByte();
            }
            // Size and type are written after the copy, so the input cannot alter them: the size
            // field matches the buffer's real length, and a wrong size is wrong only for its type.
            SetMsgU16(v.data(), 0, uint16_t(uWanted));
            SetMsgType(v.data(), t.wType);
            // Taken right before delivery, because earlier steps may have changed the kept bytes
            // legitimately.
            const Kept before = Take();
            const std::vector<uint8_t> vBefore = v;
            if (rScene.OnPacketEvent(0, v.data()) != 1 || v != vBefore) {
                __builtin_trap();
            }
            // Only the two wrong sizes must leave the kept bytes alone; a message of the exact
            // size may change them.
            if (uWanted != t.uSize && !(Take() == before)) {
                __builtin_trap();
            }
            break;
        }
        case 2:
            // Reaches the control ids 62520 to 62599.
            rScene.OnEnchantControl(62520 + in.TakeByte() % 80);
            break;
        case 3:
            rScene.OnEnchantConfirm();
            break;
        case 4: {
            const uint8_t byPage = in.TakeByte();
            const auto nColumn = int32_t(int8_t(in.TakeByte()));
            const auto nRow = int32_t(int8_t(in.TakeByte()));
            // The id runs from one below the four bag grids to one past them, and the signed
            // column and row run from -128 to 127, so cells outside the grid are clicked too.
            rScene.OnEnchantGridClick(kEnchantFirstBagGrid - 1 + byPage % 6, rFuzz.apBag[byPage % 4], nColumn, nRow);
            break;
        }
        case 5:
            rScene.OnLoadoutControl(62650 + in.TakeByte() % 47);
            break;
        case 6:
            // The confirm ids 62697 and 62698 follow directly on the last button id of the step
            // above, 62696.
            rScene.OnLoadoutConfirm(62697 + in.TakeByte() % 2);
            break;
        case 7: {
            const uint8_t bySlot = in.TakeByte() % 15;
            // One byte gives item codes 0 to 255, in one of the slots 0 to 14.
            GetOwnCharacterRecord().m_aEquipment[bySlot].m_nItemCode = int16_t(in.TakeByte());
            break;
        }
        case 8:
            // One step moves the clock by at most 255 * 32 = 8160; the seed byte 20 moves it by
            // 640.
            g_nGameTime += uint32_t(in.TakeByte()) * 32u;
            rScene.UpdateEnchantWindow(g_nGameTime);
            rScene.UpdateLoadoutWindow(g_nGameTime);
            break;
        default:
            g_nGameTime += 0x7FFFFFFFu; // the clock far on and around
            rScene.UpdateEnchantWindow(g_nGameTime);
            rScene.UpdateLoadoutWindow(g_nGameTime);
            break;
        }
        Check();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    FuzzEnchant fuzz;
    Deliver(fuzz, pData, uSize);
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    using sampledata::Bytes;
    // Joins the steps without lengths or separators: Deliver finds the next step only by how many
    // bytes the current one takes. {2, {3}} becomes the bytes 2 and 3, a click on control 62523.
    auto Script = [](std::initializer_list<std::pair<uint8_t, Bytes>> steps) {
        std::vector<uint8_t> v;
        for (const auto& [byOp, vBody] : steps) {
            v.push_back(byOp);
            v.insert(v.end(), vBody.begin(), vBody.end());
        }
        return v;
    };
    auto Message = [](uint8_t byType, uint8_t byMode, const Bytes& vMessage) {
        Bytes v{byType, byMode};
        v.insert(v.end(), vMessage.begin(), vMessage.end());
        return v;
    };
    sampledata::SampleEnchantInfo open;
    open.vEntries = sampledata::MakeSampleEnchantEntries(160);
    const Bytes vOpen = sampledata::BuildEnchantInfoMessage(open);
    const Bytes vOutcome = sampledata::BuildEnchantOutcomeMessage(sampledata::SampleEnchantOutcome{});
    sink.Add("enchant_odds_pages",
             Script({{0, Message(0, 0, vOpen)}, {2, {3}}, {2, {7}}, {2, {4}}, {2, {5}}, {2, {7}}, {8, {20}}}));
    sink.Add("enchant_confirm_outcome",
             Script({{0, Message(0, 0, vOpen)}, {2, {8}}, {3, {}}, {1, Message(1, 0, vOutcome)}, {2, {9}}}));
    sink.Add("enchant_bag_click_wait", Script({{0, Message(0, 0, vOpen)}, {4, {2, 2, 2}}, {8, {200}}, {9, {}}}));
    sink.Add("enchant_short_long", Script({{0, Message(0, 1, vOpen)}, {1, Message(1, 2, vOutcome)}}));
    sampledata::SampleEnchantInfo hostile = open;
    // The count is set to 200 beside 160 entries, while Check still demands a kept count of at
    // most kEnchantMaxOutcomes.
    hostile.nCount = 200;
    sink.Add("enchant_count_200", Script({{0, Message(0, 0, sampledata::BuildEnchantInfoMessage(hostile))}}));

    sampledata::SampleLoadoutList list;
    list.nCode = 2;
    list.nArgument = 3;
    list.aSets[0].wState = 1;
    list.aSets[0].aSlots[0].m_nItemCode = 1203;
    list.aSets[1].wState = 1;
    const Bytes vList = sampledata::BuildLoadoutListMessage(list);
    // vList is already built, so changing the list now affects only vFailed, which keeps the sets
    // and differs in code, argument and open field.
    list.nCode = 9;
    list.nArgument = 5;
    list.nOpen = 0;
    const Bytes vFailed = sampledata::BuildLoadoutListMessage(list);
    // The order matters, as all steps share one scene: switch and list arrive before control 62655
    // is used, then slot 3 gets item 9 and the clock moves by 960 before controls 62653 and 62656
    // and confirm 62697.
    sink.Add("loadout_open_put_on", Script({{0, Message(3, 0, sampledata::BuildLoadoutSwitchMessage(1))},
                                            {0, Message(2, 0, vList)},
                                            {5, {5}},
                                            {0, Message(2, 0, vFailed)},
                                            {7, {3, 9}},
                                            {8, {30}},
                                            {5, {3}},
                                            {5, {6}},
                                            {6, {0}}}));
    sink.Add("loadout_short_long", Script({{0, Message(2, 1, vList)}, {0, Message(3, 2, vList)}}));
}
