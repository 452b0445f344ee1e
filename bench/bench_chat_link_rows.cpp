// Chat rows with item links: 10,000 chat rows, each with a link code, added to the field scene's chat list
// through the list's join hook (held back, then decoded and cut into link rows by the next row), and the
// decoding of one such row alone. Without a render device the labels keep their texts but make no
// textures, so this measures the rows' own work.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldtools/chat_link_join.h"
#include "fieldtools/chat_link_rows.h"
#include "fieldtools/chat_link_state_internal.h"
#include "rules/item_defs.h"
#include "scenes/scene.h"
#include "ui/s_control_container.h"
#include "ui/s_list_box.h"

namespace {

constexpr int kRows = 10000;

std::string Code(int32_t nLinkId, int32_t nItemCode) {
    char sz[16];
    std::snprintf(sz, sizeof(sz), "%cL%06X%04X", 27, unsigned(nLinkId), unsigned(nItemCode));
    return sz;
}

// Rows as the chat senders add them: a name, words and one or two link codes.
std::vector<std::string> MakeRows() {
    std::vector<std::string> v;
    v.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        std::string s = "[Talker" + std::to_string(i % 50) + "] look at " + Code(1 + i % 4000, 100 + i % 7);
        if (i % 3 == 0) {
            s += " and " + Code(5000 + i % 900, 101);
        }
        v.push_back(s);
    }
    return v;
}

struct ChatBench {
    ChatBench() {
        std::snprintf(g_aItemDefs[100].m_szName, kItemNameSize, "Knight_Sword");
        for (int i = 101; i < 107; ++i) {
            std::snprintf(g_aItemDefs[i].m_szName, kItemNameSize, "Item_%d", i);
        }
        pScene = new KXFieldScene();
        g_pCurrentScene = pScene;
        pChat = new SListBox(-1, 200, 8, 0, 0, 300, 130, 0xC0000000, 4, 0, 0, 0);
        pScene->m_pControlContainer->AddControl(pChat);
        pScene->m_pChatList = pChat;
    }
    ~ChatBench() {
        ForgetPendingChatLinkText();
        ResetChatLinkState();
        g_pCurrentScene = nullptr;
        delete pScene;
    }
    ObjectManager manager;
    KXFieldScene* pScene = nullptr;
    SListBox* pChat = nullptr;
};

void BM_AddChatRowsWithLinks(benchmark::State& state) {
    const std::vector<std::string> vRows = MakeRows();
    ChatBench b;
    for (auto _ : state) {
        for (const std::string& s : vRows) {
            b.pChat->AddItem(new SListBoxItem(s.c_str(), 0xFFFFFFFF, 0, 0, 280, 16, 0, 0x77777777, 1, 0));
        }
        FlushPendingChatLinkText();
        MutableChatLinkState().fetchCount = 0;
        benchmark::DoNotOptimize(b.pChat->GetItemCount());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
    state.counters["rows_per_second"] =
        benchmark::Counter(double(state.iterations()) * kRows, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AddChatRowsWithLinks)->Unit(benchmark::kMillisecond);

void BM_DecodeChatLinkText(benchmark::State& state) {
    const std::vector<std::string> vRows = MakeRows();
    std::snprintf(g_aItemDefs[100].m_szName, kItemNameSize, "Knight_Sword");
    std::vector<ChatLinkRef> vLinks;
    size_t i = 0;
    for (auto _ : state) {
        vLinks.clear();
        benchmark::DoNotOptimize(DecodeChatLinkText(vRows[i].c_str(), &vLinks));
        i = (i + 1) % vRows.size();
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_DecodeChatLinkText);

} // namespace

BENCHMARK_MAIN();
