// The previews' outside bytes: the skill-effect manifest text, and a character lookup answer (padded or cut
// to its 200 bytes) handed to the inspection preview twice in a field-kind scene with an own character.
// Every duration stays within the 96 looks, the kept answer is either empty or the one shown, and a second
// identical answer never rebuilds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "fuzz/fuzz_target.h"
#include "scenes/scene.h"
#include "trade/inspect_preview.h"
#include "trade/preview_slots.h"
#include "trade/skill_fx_preview.h"

namespace {

// Bit 0 of the first byte picks the code under test: even sends the remaining bytes to the
// manifest parser, odd sends them to the inspection preview. Each lookup run builds its own scene
// and character, publishes them through the scene pointer and takes them down again before
// returning. A broken expectation traps, which the fuzzer reports as a crash. The seed helpers
// produce the same layout, a tag byte followed by the payload.
class PreviewFuzzScene : public KXScene {
public:
    PreviewFuzzScene() { m_nSceneId = kSceneKindField; }
    int OnControlEvent(int32_t, int32_t) override { return 0; }
};

void FuzzLookup(const uint8_t* pData, size_t uSize) {
    uint8_t aMessage[kCharacterLookupSize] = {};
    // The buffer starts zeroed, so a 130-byte answer is followed by 70 zero bytes.
    std::memcpy(aMessage, pData, uSize < sizeof(aMessage) ? uSize : sizeof(aMessage));
    auto* pScene = new PreviewFuzzScene();
    g_pCurrentScene = pScene;
    auto* pOwn = new KXHuman(pScene);
    pScene->m_pMyHuman = pOwn;
    const bool bFirst = ShowInspectionPreview(aMessage);
    const PreviewHuman* pShown = GetPreviewSlot(PreviewSlotId::InspectSlot).m_pModel;
    if (bFirst != (pShown != nullptr)) {
        __builtin_trap();
    }
    if (bFirst && std::memcmp(g_aInspectedRecord, aMessage, sizeof(aMessage)) != 0) {
        __builtin_trap();
    }
    // A refused answer must be refused again. The model pointer is compared only when the first
    // call showed something.
    if (ShowInspectionPreview(aMessage) != bFirst ||
        (bFirst && GetPreviewSlot(PreviewSlotId::InspectSlot).m_pModel != pShown)) {
        __builtin_trap();
    }
    // The preview is dropped while the character and scene still exist. The scene then lets go of
    // the character before it is deleted, so its destructor meets no dangling pointer.
    ResetInspectionPreview();
    pScene->m_pMyHuman = nullptr;
    delete pOwn;
    g_pCurrentScene = nullptr;
    delete pScene;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    if (uSize == 0) {
        return 0;
    }
    if ((pData[0] & 1) == 0) {
        // One element more than the parser may use: the last holds a marker, so a write at index
        // 96 is caught even without a sanitizer.
        uint32_t adw[kSkillFxLooks + 1] = {};
        adw[kSkillFxLooks] = 0xC0FFEEu;
        ParseSkillFxManifest(reinterpret_cast<const char*>(pData + 1), uSize - 1, adw);
        if (adw[kSkillFxLooks] != 0xC0FFEEu) {
            __builtin_trap();
        }
        return 0;
    }
    FuzzLookup(pData + 1, uSize - 1);
    return 0;
}

namespace {

std::vector<uint8_t> Tagged(uint8_t byTag, const std::vector<uint8_t>& v) {
    std::vector<uint8_t> vOut{byTag};
    vOut.insert(vOut.end(), v.begin(), v.end());
    return vOut;
}

std::vector<uint8_t> Text(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

std::vector<uint8_t> Lookup(uint32_t dwFlags, uint16_t wFace, uint8_t byFill) {
    std::vector<uint8_t> v(kCharacterLookupSize, 0);
    std::memcpy(&v[kLookupFlagsOffset], &dwFlags, 4);
    std::memset(&v[kLookupPartsOffset], byFill, kLookupAppearanceBytes);
    // Must follow the fill, as the face occupies the first two of the filled bytes.
    std::memcpy(&v[kLookupPartsOffset], &wFace, 2);
    return v;
}

} // namespace

QEL_FUZZ_SEEDS(sink) {
    sink.Add("manifest_sample.txt", Tagged(0, Text("0 3000\n1 2400\n")));
    // Of these look numbers only 95 lies within 0..95; 96 is the first one past the end.
    sink.Add("manifest_outside.txt", Tagged(0, Text("97 500 95 700 -1 9 96 1 2147483647 5")));
    sink.Add("manifest_broken.txt", Tagged(0, Text("3 100 x 4 200 5")));
    sink.Add("lookup_shown.bin", Tagged(1, Lookup(kLookupHasAppearance, 45, 0)));
    sink.Add("lookup_no_flag.bin", Tagged(1, Lookup(0, 45, 0)));
    sink.Add("lookup_ones.bin", Tagged(1, Lookup(0xFFFFFFFFu, 0xFFFF, 0xFF)));
    sink.Add("lookup_short.bin", Tagged(1, std::vector<uint8_t>(130, 0x40)));
}
