// The title messages fed through a field scene's message handling: byte 0 picks the type (4047 title
// table, 3938 character-select titles, 3923 owned titles), byte 1 whether the size field is the type's
// size, one less, one more or the input's own; the rest is the body. The handler answers 1 and never
// writes into the message; every kept title has an index 1..63, a plate style 1..8, looks in range and a
// terminated text; the character-select names and texts and the Titles window's texts end inside their
// fields; and every title index of the messages, fed to the plate, picture and label code, stays harmless.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "characters/kx_human.h"
#include "core/msg_header.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "sampledata/sample_titles.h"
#include "social/title_labels.h"
#include "social/title_messages.h"
#include "social/title_pictures.h"
#include "social/titles_window.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

constexpr qelfuzz::SizedMessageType kTypes[] = {{4047, 2832}, {3938, 240}, {3923, 860}};
constexpr size_t kTypeCount = sizeof(kTypes) / sizeof(kTypes[0]);

// Made anew for every input on a fresh state. An input is a sequence of messages split at
// qelfuzz::kPartSeparator, so a finding that needs several of them replays alone.
struct FuzzField {
    FuzzField() {
        ResetState();
        pScene->m_pMyHuman = &own;
        pScene->BuildTitlesWindow();
        pText = CreateTitleText();
        pBacking = CreateTitleBacking();
        pPicture = CreateTitlePicturePanel();
    }
    ~FuzzField() {
        pScene->m_pMyHuman = nullptr;
        // The plates belong to no scene: they go with the input that made them.
        delete pText;
        delete pBacking;
        delete pPicture;
        ResetState();
    }
    static void ResetState() { g_TitlesWindow = TitlesWindowState{}; }
    qelfuzz::QuietManager manager;
    KXHuman own;
    qelfuzz::FuzzFieldScene field;
    KXFieldScene* pScene = field.pScene;
    SText* pText = nullptr;
    SPanel* pBacking = nullptr;
    SPanel* pPicture = nullptr;
};

void Check(FuzzField& f) {
    for (int i = 0; i < kTitleCount; ++i) {
        const TitleEntry& e = g_aTitleTable[i];
        if (e.loaded == 0) {
            continue;
        }
        const TitleRecord& r = e.record;
        if (i == 0 || r.index != i || r.plateStyle < 1 || r.plateStyle > 8 || r.middleLook < 1 || r.middleLook > 6 ||
            r.emblemLook > 14 || r.text[27] != 0) {
            __builtin_trap();
        }
    }
    for (const CharacterSelectTitleEntry& e : g_CharacterSelectTitles.entries) {
        if (e.name[15] != 0 || e.text[27] != 0) {
            __builtin_trap();
        }
        // Whatever index and sizes the entry names: only the label's own controls change.
        TitleLabel label;
        label.colour = e.colour;
        std::memcpy(label.text, e.text, sizeof(label.text));
        label.titleIndex = e.titleIndex;
        label.colourKind = e.colourKind;
        label.frameTime = e.frameTime;
        label.fontFace = e.fontFace;
        label.fontHeight = e.fontHeight;
        UpdateTitleLabel(f.pText, f.pBacking, f.pPicture, &label, 100.0f, 100.0f, true);
        int32_t w = 0, h = 0;
        GetTitlePlateSize(e.titleIndex, &w, &h);
        GetTitlePicture(e.titleIndex, &w, &h);
        DrawTitlePlate(e.titleIndex, 0, 0, 100, 40);
    }
    const TitlesWindowState& st = g_TitlesWindow;
    for (int i = 0; i < kTitlesRows; ++i) {
        if (strnlen(st.captions[i], sizeof(st.captions[i])) > 27 ||
            strnlen(st.descriptions[i], sizeof(st.descriptions[i])) == sizeof(st.descriptions[i])) {
            __builtin_trap();
        }
    }
}

void Deliver(FuzzField& rFuzz, const uint8_t* pData, size_t uSize) {
    KXFieldScene& rScene = *rFuzz.pScene;
    if (uSize < 2) {
        return;
    }
    const qelfuzz::SizedMessageType& type = kTypes[pData[0] % kTypeCount];
    const uint8_t bySizeMode = pData[1] % 4;
    std::vector<uint8_t> v = qelfuzz::BuildSizedMessage(type, bySizeMode, pData + 2, uSize - 2);
    const std::vector<uint8_t> vBefore = v;
    if (rScene.OnPacketEvent(0, v.data()) != 1 || v != vBefore) {
        __builtin_trap();
    }
    Check(rFuzz);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    FuzzField fuzz;
    for (std::span<const uint8_t> part : qelfuzz::SplitParts(pData, uSize)) {
        Deliver(fuzz, part.data(), part.size());
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Add = [&](const std::string& strName, uint8_t byType, uint8_t bySizeMode, const sampledata::Bytes& vMessage) {
        qelfuzz::AddSizedSeed(sink, strName, byType, bySizeMode, vMessage);
    };
    using namespace sampledata;
    Add("table", 0, 0, BuildTitleTableMessage(SampleTitles()));
    Add("table_count_70", 0, 3, BuildTitleTableMessage(SampleTitles(), 70, 2832 + 6 * 44));
    Add("table_negative", 0, 0, BuildTitleTableMessage(SampleTitles(), -5));
    Add("table_short", 0, 1, BuildTitleTableMessage(SampleTitles()));
    const std::vector<SampleTitleLabel> vLabels = {
        {"Alder", 0xF0C878, "Dragon Slayer", 3, 1, 0, 0, 15},
        {"Birch", 0x9CD8FF, "Sea Farer", 5, 4, 10, 2, 20},
        {"Cedar", 0xFF8A7A, "Flame Dancer", 7, 5, 15, 9, 50},
        {"Damson", 0x8CD46A, "Lost", -3, 9, 255, 255, 255},
    };
    Add("plates", 1, 0, BuildTitlePlatesMessage(3, vLabels));
    Add("plates_flags_0", 1, 0, BuildTitlePlatesMessage(0, vLabels));
    Add("plates_short", 1, 1, BuildTitlePlatesMessage(3, vLabels));
    Add("list", 2, 3, BuildTitleListMessage(SampleOwnedTitles(), 5));
    Add("list_count_70", 2, 3, BuildTitleListMessage(SampleOwnedTitles(), 0, 70));
    Add("list_short_rows", 2, 3, BuildTitleListMessage(SampleOwnedTitles(), 5, 4, 20 + 84 * 2 + 10));
    Add("list_19", 2, 3, BuildTitleListMessage({}, 0, 0, 19));
}
