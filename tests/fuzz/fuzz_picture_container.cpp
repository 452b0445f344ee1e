// A ".qet" or ".qes" picture file loaded into a texture table slot on the null device, as the texture
// manager loads it: restoring the changed header bytes, the DXT checks, the format and level choices and
// the D3DX load. The first byte picks the table entry (and so the kind and letter) and the detail level.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/startup_globals.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "fuzz/seeds/render_world.h"
#include "render/texture_lists.h"
#include "sampledata/sample_pictures.h"

namespace {

struct Slot {
    TextureTable eTable;
    int32_t nIndex;
    const char* szPath; // as the sample lists name it
};

// One entry of each kind, letter and table the sample lists hold.
constexpr Slot kSlots[8] = {
    {TextureTable::UI, 0, "UI\\panel.qet"},     {TextureTable::UI, 1, "UI\\button.qes"},
    {TextureTable::UI, 3, "UI\\icons.qes"},     {TextureTable::Effect, 1, "Effect\\glow.qes"},
    {TextureTable::Model, 0, "Mesh\\body.qes"}, {TextureTable::Model, 13, "Mesh\\cape.qet"},
    {TextureTable::Env, 0, "Env\\sky.qet"},     {TextureTable::Env, 1, "Env\\water.qes"},
};

plat::IDirect3DTexture9* Load(TextureManager& rManager, const Slot& slot) {
    switch (slot.eTable) {
    case TextureTable::UI:
        return rManager.GetUITexture(slot.nIndex, 1000);
    case TextureTable::Effect:
        return rManager.GetEffectTexture(slot.nIndex, 1000);
    case TextureTable::Model:
        return rManager.GetModelTexture(slot.nIndex, 1000);
    case TextureTable::Env:
        return rManager.GetEnvTexture(slot.nIndex, 1000);
    }
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    TextureManager* pManager = qelfuzz::FuzzTextureManager();
    qelfuzz::InputCursor input(pData, uSize);
    const uint8_t byChoice = input.TakeByte();
    const Slot& slot = kSlots[byChoice & 7];
    g_nTextureDetail = (byChoice & 8) != 0 ? 30 : 0;
    qelfuzz::WriteGameFile(slot.szPath, input.Data(), input.Size());

    // A restored image holds the whole body of the file it came from.
    const PictureKind eKind = GetPictureKind(slot.szPath);
    PictureImage fromFile;
    if (ReadPictureFile(slot.szPath, eKind, fromFile) == PictureReadResult::Ok) {
        if (fromFile.uSize < input.Size() - (eKind == PictureKind::Qet ? 4 : 1)) {
            __builtin_trap();
        }
        CountDxtLevels(fromFile.pBytes.get(), fromFile.uSize);
    }
    Load(*pManager, slot);
    pManager->ReleaseAllTextures();
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    const qelfuzz::Bytes vQet = sampledata::MakeQet(sampledata::BuildSolidTga32(32, 32, 0xFF2040A0));
    const qelfuzz::Bytes vQetKeyed = sampledata::MakeQet(sampledata::BuildSolidTga32(4, 4, 0xFF000000));
    const qelfuzz::Bytes vQesDxt3 = sampledata::MakeQes(sampledata::BuildDxtDds(32, 32, 1, true, 0xF800, 0x001F, 0));
    const qelfuzz::Bytes vQesDxt1 =
        sampledata::MakeQes(sampledata::BuildDxtDds(16, 16, 5, false, 0x07E0, 0xF800, 0x1B1B1B1B));
    for (uint8_t bySlot = 0; bySlot < 8; ++bySlot) {
        const bool bQes = std::string(kSlots[bySlot].szPath).ends_with(".qes");
        for (uint8_t byDetail : {uint8_t{0}, uint8_t{8}}) {
            const qelfuzz::Bytes& vFile =
                bQes ? (byDetail != 0 ? vQesDxt1 : vQesDxt3) : (byDetail != 0 ? vQetKeyed : vQet);
            qelfuzz::Bytes v{static_cast<uint8_t>(bySlot | byDetail)};
            v.insert(v.end(), vFile.begin(), vFile.end());
            sink.Add("slot" + std::to_string(bySlot) + (byDetail != 0 ? "_mipmapped" : "") + (bQes ? ".qes" : ".qet"),
                     v);
        }
    }
}
