// Skill-effect previews: the manifest and picture sheets, the item-to-look mapping, the picture draw and
// the look-effect loop of the shop slot.
#include "trade/skill_fx_preview.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "effects/fx3d_spawn.h"
#include "packs/game_file.h"
#include "platform/gfx/d3dx9_tex.h"
#include "progression/skill_fx_choice.h"
#include "render/render_device.h"
#include "render/sprite_drawing.h"
#include "rules/skill_rules.h"
#include "trade/preview_human.h"
#include "trade/preview_slots.h"

// Shows skill-effect items either as an animated picture sheet or as an Fx3D effect played beside
// the slot's model. The manifest is read once, on the first request for a duration, and a duration
// other than 0 means that the look has a picture. Textures are created on first use and kept until
// the reset; a failed load sets the duration to 0, which turns later lookups to the Fx3D effect.
// DrawSkillFxPictureCell picks a cell by elapsed time, and RunPreviewLookStep drives the model's
// motions.
uint32_t g_aSkillFxPictureDurations[kSkillFxLooks] = {};
plat::IDirect3DTexture9* g_apSkillFxPictures[kSkillFxLooks] = {};
bool g_bSkillFxManifestRead = false;

namespace {

constexpr const char* kManifestPath = "UI/SkillFxPrev/manifest.txt";
constexpr int32_t kAnimatedCells = 41;
// Bytes of the casting motions in the look's skill record: the first class, and model class 1.
constexpr size_t kCastMotionOffset = 48;
// Offsets into the raw SkillDef bytes, so a change to that struct's layout must be matched here.
constexpr size_t kCastMotionOffsetClass1 = 56;

bool IsLook(int32_t nLook) {
    return nLook >= 0 && nLook < kSkillFxLooks;
}

void ReadManifestOnce() {
    if (g_bSkillFxManifestRead) {
        return;
    }
    // Set before the file is opened, so a missing manifest is not looked for again until
    // ResetSkillFxPreviews.
    g_bSkillFxManifestRead = true;
    FILE* pFile = OpenGameFile(kManifestPath, "r");
    if (pFile == nullptr) {
        return;
    }
    std::string text;
    char acBuffer[4096];
    size_t uRead = 0;
    while ((uRead = std::fread(acBuffer, 1, sizeof(acBuffer), pFile)) > 0) {
        text.append(acBuffer, uRead);
    }
    std::fclose(pFile);
    ParseSkillFxManifest(text.data(), text.size(), g_aSkillFxPictureDurations);
}

} // namespace

void ParseSkillFxManifest(const char* pText, size_t uLength, uint32_t adwDurations[kSkillFxLooks]) {
    // A terminated copy: the text is outside input and need not end in a NUL.
    const std::string text(pText, uLength);
    const char* p = text.c_str();
    for (;;) {
        int nLook = 0;
        unsigned uDuration = 0;
        int nUsed = 0;
        // sscanf does not count %n, so a full pair returns 2. "3 1200 5 800" sets looks 3 and 5 in
        // two rounds; the end of the text or a word that is no number stops the loop, and pairs
        // already read stay.
        if (std::sscanf(p, "%d %u%n", &nLook, &uDuration, &nUsed) != 2 || nUsed <= 0) {
            return;
        }
        p += nUsed;
        if (IsLook(nLook)) {
            adwDurations[nLook] = uDuration;
        }
    }
}

uint32_t GetSkillFxPictureDuration(int32_t nLook) {
    if (!IsLook(nLook)) {
        return 0;
    }
    ReadManifestOnce();
    return g_aSkillFxPictureDurations[nLook];
}

plat::IDirect3DTexture9* GetSkillFxPicture(int32_t nLook) {
    // Also rejects looks outside 0..95, so the array accesses below stay in range.
    if (GetSkillFxPictureDuration(nLook) == 0) {
        return nullptr;
    }
    if (g_apSkillFxPictures[nLook] == nullptr) {
        char szPath[64];
        std::snprintf(szPath, sizeof(szPath), "UI/SkillFxPrev/skill_%02d.jpg", int(nLook));
        plat::IDirect3DDevice9* pDevice = g_pRenderDevice != nullptr ? g_pRenderDevice->m_pDevice : nullptr;
        plat::IDirect3DTexture9* pTexture = nullptr;
        // The NONPOW2 sizes keep the image at its own 1568 x 1008 layout; rounding to powers of
        // two would shift the cells. The managed pool lets the texture survive a device reset. A
        // missing device counts as a failed load.
        const plat::HRESULT hr =
            pDevice == nullptr
                ? plat::E_FAIL
                : plat::D3DXCreateTextureFromFileExA(pDevice, szPath, plat::D3DX_DEFAULT_NONPOW2,
                                                     plat::D3DX_DEFAULT_NONPOW2, 1, 0, plat::D3DFMT_A8R8G8B8,
                                                     plat::D3DPOOL_MANAGED, plat::D3DX_FILTER_LINEAR,
                                                     plat::D3DX_FILTER_LINEAR, 0, nullptr, nullptr, &pTexture);
        if (plat::FAILED(hr) || pTexture == nullptr) {
            // Never tried again; the look falls back to its Fx3D effect.
            g_aSkillFxPictureDurations[nLook] = 0;
            return nullptr;
        }
        g_apSkillFxPictures[nLook] = pTexture;
    }
    return g_apSkillFxPictures[nLook];
}

int32_t GetSkillFxLookOfItem(int32_t nItem) {
    if (nItem < kFirstSkillFxItem || nItem > kLastSkillFxItem) {
        return -1;
    }
    for (int32_t i = 0; i < kSkillFxLooks; ++i) {
        // Item 7205 looks for index 4. The first look with that index decides: with neither an
        // Fx3D effect nor a picture the result is -1, and no later look is tried.
        if (GetSkillFxItemIndex(i) == nItem - kFirstSkillFxItem) {
            return HasItemFx3D(i) || GetSkillFxPictureDuration(i) != 0 ? i : -1;
        }
    }
    return -1;
}

int32_t GetSkillFxCell(uint32_t nDuration, uint32_t dwElapsed) {
    // With a duration of 4100 the period is 5000, so 5500 ms gives t = 500 and cell 500 * 41 /
    // 4100 = 5; t from 4100 to 4999 gives the rest cell. The product is 64-bit so that long
    // durations can't overflow it. A duration of 0 goes to the rest cell and never reaches the
    // division.
    const uint32_t t = dwElapsed % (nDuration + kSkillFxRestMs);
    if (t < nDuration) {
        return int32_t(uint64_t(t) * kAnimatedCells / nDuration);
    }
    return kSkillFxRestCell;
}

void ResetSkillFxPreviews() {
    for (plat::IDirect3DTexture9*& rp : g_apSkillFxPictures) {
        if (rp != nullptr) {
            rp->Release();
            rp = nullptr;
        }
    }
    std::memset(g_aSkillFxPictureDurations, 0, sizeof(g_aSkillFxPictureDurations));
    g_bSkillFxManifestRead = false;
}

void DrawSkillFxPictureCell(PreviewSlotId eSlot, float fX, float fY, float fWidth, float fHeight) {
    const PreviewSlot& rSlot = GetPreviewSlot(eSlot);
    plat::IDirect3DTexture9* pTexture = GetSkillFxPicture(rSlot.m_nPicture);
    // A slot without a picture holds -1, for which the texture is null.
    if (pTexture == nullptr || g_pRenderDevice == nullptr || rSlot.m_nPictureDuration == 0) {
        return;
    }
    const int32_t nCell = GetSkillFxCell(rSlot.m_nPictureDuration, GetGameTimeNow() - rSlot.m_dwPictureStart);
    g_pRenderDevice->SetRenderMode(0);
    g_pRenderDevice->SetRenderState(plat::D3DRS_ALPHABLENDENABLE, 0);
    // Cell 10 lies in column 3 of row 1, so its source corner is 672, 168. The last two arguments
    // are scales: a width of 448 draws the cell at double size.
    DrawSprite(*g_pRenderDevice, float(nCell % kSkillFxSheetColumns * kSkillFxCellWidth),
               float(nCell / kSkillFxSheetColumns * kSkillFxCellHeight), float(kSkillFxCellWidth),
               float(kSkillFxCellHeight), fX, fY, pTexture, fWidth / float(kSkillFxCellWidth),
               fHeight / float(kSkillFxCellHeight));
}

void RunPreviewLookStep(PreviewSlotId eSlot, float fCenterX, float fHeight, float fCenterZ, float fBase) {
    PreviewSlot& rSlot = GetPreviewSlot(eSlot);
    PreviewHuman* pHuman = rSlot.m_pModel;
    if (pHuman == nullptr || !IsLook(rSlot.m_nLook)) {
        return;
    }
    const int r = ShowPreviewFx3D(rSlot.m_nLook, fCenterX, fHeight, fCenterZ, fCenterX + fBase, fCenterZ);
    if (r == 1) {
        const SkillDef& rSkill = GetSkillDef(rSlot.m_nLook);
        const size_t uOffset = pHuman->m_nModelClass == 1 ? kCastMotionOffsetClass1 : kCastMotionOffset;
        int8_t acMotion[4];
        std::memcpy(acMotion, reinterpret_cast<const uint8_t*>(&rSkill) + uOffset, sizeof(acMotion));
        for (int8_t c : acMotion) {
            // Motion numbers are stored one higher than SetMotion takes them, and the first usable
            // one wins: 0, 1, 12, 5 plays motion 11. Entries of 1 or less are passed over, and if
            // all four are, the motion stays unchanged.
            if (c - 1 > 0) {
                pHuman->SetMotion(c - 1, 0);
                break;
            }
        }
    } else if (r == 2) {
        pHuman->SetMotion(0, 1);
    }
    // Runs for each result of the step, not only when the motion changes.
    DrawPreviewFx3D();
}
