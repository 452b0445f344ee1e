// KXSelectCharScene: the slot characters built from the character list (body parts, tints, back piece,
// mount, weapons, wing), the click that picks one and the info panel it fills.
#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_mount.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "render/render_device.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/map_attribute.h"
#include "rules/model_kinds.h"
#include "rules/pet_bits.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "scenes/login_state.h"
#include "scenes/select_char_messages.h"
#include "scenes/select_char_rules.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_reconnect_panel.h"
#include "ui/s_text.h"
#include "ui/ui_sound.h"

namespace {

constexpr int32_t kPickSound = 57;
// One yaw for all four characters. GetSlotPosition lays them out on a diagonal where x falls as z
// rises, so they all face the same way across that row.
constexpr float kSetYaw = -45.0f;
constexpr int32_t kTwoHandedAbility = 21;
constexpr int32_t kTwoHandedValue = 41;
// Indexed by the result of GetRegionIndex, so both users test for 0..4 first and print the map
// cell otherwise. Index 2 gives text 173; a place outside the five regions shows as "[2100,
// 2050]".
constexpr int32_t kRegionTexts[5] = {125, 126, 173, 321, 127};

// Copies the item out of the raw list with memcpy, so the block needs no alignment and changes to
// the result never reach it. Neither index is checked: nSlot must be a valid slot and nItem below
// kCharListItemsPerSlot.
ItemSlot SlotItem(const uint8_t* pBlock, int32_t nSlot, int32_t nItem) {
    ItemSlot item{};
    std::memcpy(&item,
                pBlock + kCharListItemsOffset +
                    kCharListItemBytes *
                        (kCharListItemsPerSlot * static_cast<size_t>(nSlot) + static_cast<size_t>(nItem)),
                sizeof(item));
    return item;
}

// Reads the low byte first, so the bytes 0x34, 0x12 give 0x1234 at any alignment. The result is
// unsigned; a caller that needs a signed value casts it to int16_t, as the stat texts do.
uint16_t BlockU16(const uint8_t* pBlock, size_t uOffset) {
    return static_cast<uint16_t>(pBlock[uOffset] | (pBlock[uOffset + 1] << 8));
}

// Byte 142 of the definition (the appearance word's low byte).
uint8_t GlowGrade(int32_t nCode) {
    return static_cast<uint8_t>(GetItemDef(nCode).m_nAppearance & 0xFF);
}

// m_asPart holds a mesh and texture pair per part, so part 6 lives in entries 12 and 13. The code
// is reduced modulo 10000 before the lookup: 12345 uses definition 2345.
void SetPart(KXHuman& rHuman, int32_t nPart, int32_t nCode) {
    const ItemDef& rDef = GetItemDef(nCode % 10000);
    rHuman.m_asPart[2 * nPart] = rDef.m_nMeshNumber;
    rHuman.m_asPart[2 * nPart + 1] = rDef.m_nTextureNumber;
}

// Writes entries 2 to 4 only; entries 0 and 1 keep what SlotMountLook starts with.
void SetTints(SlotMountLook& r, uint8_t by2, uint8_t by3, uint8_t by4) {
    r.abyTints[2] = by2;
    r.abyTints[3] = by3;
    r.abyTints[4] = by4;
}

} // namespace

// Interpolates along the diagonal in steps of 0.333. Slot 0 stands at (2053, 2048.2), slot 1 at
// about (2051.4, 2049.8), and slot 3 just short of (2048.2, 2053) because its factor is 0.999. The
// slot number is not clamped.
SelCharPoint GetSlotPosition(int32_t nSlot) {
    const float fT = 0.333f * static_cast<float>(nSlot);
    return SelCharPoint{(2048.2f - 2053.0f) * fT + 2053.0f, (2053.0f - 2048.2f) * fT + 2048.2f};
}

// The same diagonal as the slots, shifted by 29 on both axes, which keeps the previews apart from
// the account's characters.
SelCharPoint GetClassPosition(int32_t nClass) {
    const float fT = 0.333f * static_cast<float>(nClass);
    return SelCharPoint{(2077.2f - 2082.0f) * fT + 2082.0f, (2082.0f - 2077.2f) * fT + 2077.2f};
}

// Turns the mount item into plain values without touching any character; RefreshSlots copies them.
// An item that is neither in 2360..2389 nor in the extra mount table returns the default look, and
// the caller then ignores everything but bMounted.
SlotMountLook ComputeSlotMount(const ItemSlot& rMount) {
    SlotMountLook r;
    const int32_t nCode = rMount.m_nItemCode;
    const ExtraMountEntry* pExtra = GetExtraMountEntry(nCode);
    if (!(nCode >= 2360 && nCode < 2390) && pExtra == nullptr) {
        return r;
    }
    r.bMounted = 1;
    int32_t nModel = MountIndexOfCode(nCode);
    int nFirst = 0;
    int nSecond = 0;
    // A nonzero special model replaces the one derived from the code and also brings its own mesh
    // and texture numbers. Everything below works on the final model, so this must be settled
    // first.
    const int nSpecial = GetSpecialMountModel(nCode, &nFirst, &nSecond);
    if (nSpecial != 0) {
        nModel = nSpecial;
    }
    r.nModel = nModel;
    const ItemDef& rDef = GetItemDef(nModel);
    r.asWords[0] = static_cast<int16_t>(nModel - 315);
    // Mesh goes to words 1 and 3, texture to words 2 and 4. Later branches that change one word of
    // a pair must mind the other.
    r.asWords[1] = r.asWords[3] = nSpecial != 0 ? static_cast<int16_t>(nFirst) : rDef.m_nMeshNumber;
    r.asWords[2] = r.asWords[4] = nSpecial != 0 ? static_cast<int16_t>(nSecond) : rDef.m_nTextureNumber;
    // GetItemAbility takes an item, so a temporary one carries the model number. The class
    // therefore comes from the model's definition, whereas ability 81 below is read from the mount
    // the character really has.
    ItemSlot modelSlot{};
    modelSlot.m_nItemCode = static_cast<int16_t>(nModel);
    r.bHasClass = 1;
    r.nClass = ItemClassToModelKind(GetItemAbility(modelSlot, 18));
    const auto byLevel = static_cast<uint8_t>(GetItemAbility(rMount, 81) / 10);

    if (nCode == 3993 || nCode == 3997 || nCode == 3994) {
        r.asWords[5] = 0;
        SetTints(r, 12, 12, 0);
        if (nCode == 3994) {
            r.asWords[2] = r.asWords[4] = 8;
        }
    } else if (nCode == 3995) {
        r.nClass = 59;
        SetTints(r, 0, 0, 0);
    } else if (nCode == 3996) {
        r.asWords[5] = 0;
        SetTints(r, 0, 0, 0);
    } else if (nModel >= 321 && nModel <= 325) {
        // Word 5 counts from 1 within each run of five models: 323 gives 3 here, and 328 gives 3
        // in the next branch.
        r.asWords[5] = static_cast<int16_t>(nModel - 320);
        SetTints(r, 0, 0, byLevel);
    } else if (nModel >= 326 && nModel <= 330) {
        r.asWords[5] = static_cast<int16_t>(nModel - 325);
        SetTints(r, 0, 0, byLevel);
    } else if (nModel == 334 || nModel == 335) {
        r.asWords[5] = r.asWords[1];
        SetTints(r, byLevel, byLevel, byLevel);
    } else if (nModel >= 339 && nModel <= 341) {
        // Word 5 is the mesh number plus the model's place in its run: model 340 with mesh number
        // 20 gives 21.
        r.asWords[5] = static_cast<int16_t>(nModel + r.asWords[1] - 339);
        SetTints(r, byLevel, byLevel, byLevel);
    } else if (nModel >= 342 && nModel <= 345) {
        r.asWords[5] = nModel == 343 || nModel == 345 ? 11 : (nModel == 344 ? 10 : r.asWords[1]);
        SetTints(r, 0, 0, nModel == 345 ? 7 : 0);
    } else {
        r.asWords[5] = 0;
        SetTints(r, byLevel, byLevel, 0);
    }
    // Must stay after the branches above, because it replaces words 1 to 6 and the tints they
    // chose. Word 1 becomes 90, or 0 when the table also names a model kind, which then replaces
    // the class. Word 0 and the model remain.
    if (pExtra != nullptr) {
        r.asWords[1] = 90;
        for (int i = 2; i <= 6; ++i) {
            r.asWords[i] = 0;
        }
        SetTints(r, 0, 0, 0);
        if (const int nKind = GetExtraMountModelKind(nCode); nKind != 0) {
            r.nClass = nKind;
            r.asWords[1] = 0;
        }
    }
    r.fFactor = nModel == 333 ? 1.0f : 0.7f;
    return r;
}

// Builds a new character for each named slot and retires the old one. A slot without a name loses
// its character only in mode 2; in modes 0 and 1 it keeps what it had. Mode 1 also returns to the
// list view. Without a manager nothing happens.
void KXSelectCharScene::RefreshSlots(int32_t nMode) {
    if (g_pObjectManager == nullptr) {
        return;
    }
    ObjectManager& rManager = *g_pObjectManager;
    uint8_t* pBlock = rManager.m_abyCharacterList;
    bool bFree = false;
    // Clears m_pPickedHuman before the character is marked dead, so that no later click compares
    // against or uses a retired object. The object is not deleted here, and the slot pointer is
    // dropped at once.
    auto RemoveSlot = [&](int32_t s) {
        if (m_apSlotHumans[s] == nullptr) {
            return;
        }
        if (m_pPickedHuman == m_apSlotHumans[s]) {
            m_pPickedHuman = nullptr;
        }
        m_apSlotHumans[s]->ReleaseInitEffects();
        rManager.MarkDead(m_apSlotHumans[s]);
        m_apSlotHumans[s] = nullptr;
    };
    for (int32_t s = 0; s < kSelectSceneSlots; ++s) {
        const char* szName = SlotName(s);
        // SlotName gives null only without a manager, and that case has already returned, so the
        // first byte can be read.
        if (szName[0] == '\0') {
            bFree = true;
            if (nMode == 2) {
                RemoveSlot(s);
            }
            continue;
        }
        RemoveSlot(s);
        const ItemSlot originalFace = SlotItem(pBlock, s, 0);
        const int32_t nFaceKind = originalFace.m_nItemCode % 10000;
        // For these kinds the face code is overwritten in the list itself, before the items are
        // copied below. The model built here and the later reads in FillInfoPanel thus see the
        // same substitute. nFaceKind keeps the original kind for the refine test further down.
        if (nFaceKind == 22 || nFaceKind == 23 || nFaceKind == 24 || nFaceKind == 25 || nFaceKind == 32) {
            const int16_t nLast = static_cast<int16_t>(g_nLastFaceCode);
            std::memcpy(pBlock + kCharListItemsOffset +
                            kCharListItemBytes * kCharListItemsPerSlot * static_cast<size_t>(s),
                        &nLast, sizeof(nLast));
        }
        ItemSlot aItems[kCharListItemsPerSlot];
        for (int32_t k = 0; k < static_cast<int32_t>(kCharListItemsPerSlot); ++k) {
            aItems[k] = SlotItem(pBlock, s, k);
        }
        auto* pHuman = new KXHuman(this);
        std::snprintf(pHuman->m_szName, sizeof(pHuman->m_szName), "%.15s", szName);
        std::memcpy(&pHuman->m_Score, pBlock + kCharListScoreOffset + kCharListScoreBytes * static_cast<size_t>(s),
                    sizeof(pHuman->m_Score));
        // Parts 0..5 from items 0..5; the hands swap: part 6 from item 7, part 7 from item 6.
        const int32_t anItemOfPart[kHumanParts] = {0, 1, 2, 3, 4, 5, 7, 6};
        for (int32_t p = 0; p < kHumanParts; ++p) {
            SetPart(*pHuman, p, aItems[anItemOfPart[p]].m_nItemCode);
        }
        const int32_t nHelmet = aItems[1].m_nItemCode % 10000;
        // Part 1 is entries 2 and 3. These helmets clear its mesh and texture, while the worn
        // codes and m_sHeadItem still carry the real item.
        if (nHelmet == 3500 || nHelmet == 3501 || nHelmet == 3502 || nHelmet == 3507) {
            pHuman->m_asPart[2] = 0;
            pHuman->m_asPart[3] = 0;
        }
        pHuman->m_sCostumeItem = aItems[12].m_nItemCode;
        for (int32_t k = 0; k < static_cast<int32_t>(kCharListItemsPerSlot); ++k) {
            pHuman->m_anWornItemCodes[k] = aItems[k].m_nItemCode;
        }
        const ItemSlot& rBack = aItems[15];
        pHuman->m_sCloakItem = rBack.m_nItemCode;
        pHuman->m_sCloakTexture = static_cast<uint16_t>(GetItemDef(rBack.m_nItemCode).m_nTextureNumber);
        pHuman->m_cCloakRefine = static_cast<uint8_t>(GetItemRefineLevel(rBack));
        pHuman->m_cCloakGlow = GlowGrade(rBack.m_nItemCode);

        const SlotMountLook mount = ComputeSlotMount(aItems[14]);
        pHuman->m_bMounted = static_cast<uint8_t>(mount.bMounted);
        // For an unmounted character the mount fields are left as the KXHuman constructor set
        // them.
        if (mount.bMounted != 0) {
            for (int i = 0; i < 7; ++i) {
                pHuman->m_asMountPart[i] = mount.asWords[i];
            }
            for (int i = 0; i < 5; ++i) {
                pHuman->m_acMountPartGlow[i] = mount.abyTints[i];
            }
            pHuman->m_sMountModelNumber = mount.asWords[0];
            pHuman->m_nMountModelType = mount.nClass;
            pHuman->m_fMountScale = mount.fFactor;
        }
        // Second step for the cloak texture: the number from the item definition goes in and its
        // variant replaces it. PickSlotCharacter later chooses the panel picture from this final
        // number.
        pHuman->m_sCloakTexture =
            static_cast<uint16_t>(pHuman->GetBackPieceVariantTexture(static_cast<int16_t>(pHuman->m_sCloakTexture)));

        for (int32_t p = 0; p < kHumanParts; ++p) {
            const ItemSlot& rItem = aItems[anItemOfPart[p]];
            pHuman->m_acPartRefine[p] = static_cast<uint8_t>(GetItemRefineLevel(rItem));
            pHuman->m_acPartGlow[p] = GlowGrade(rItem.m_nItemCode);
            pHuman->m_acPartExtra[p] = static_cast<uint8_t>(GetItemRefineCode(rItem));
            // Part 6 also accepts glow 0, the other parts need 1 to 4. With refine 11 and variant
            // 2, part 6 at glow 0 becomes 6, while part 3 at glow 0 stays 0. Part 0 is never
            // changed.
            const bool bGlowRange =
                p == 6 ? pHuman->m_acPartGlow[p] <= 4 : pHuman->m_acPartGlow[p] >= 1 && pHuman->m_acPartGlow[p] <= 4;
            if (p >= 1 && bGlowRange && pHuman->m_acPartRefine[p] > 9) {
                pHuman->m_acPartGlow[p] = static_cast<uint8_t>(GetHighRefineVariant(rItem) + 4);
            }
        }
        // Has to follow the loop, which fills entry 0 from the face item. It tests the original
        // kind, so a face that was substituted above also ends with refine 0.
        if (nFaceKind % 10 == 8 || (nFaceKind >= 21 && nFaceKind <= 25) || nFaceKind == 32) {
            pHuman->m_acPartRefine[0] = 0;
        }
        pHuman->SetAnimationSpeed(static_cast<float>(pHuman->m_Score.m_nSize));
        pHuman->SetModelKind(static_cast<uint16_t>(aItems[0].m_nItemCode));
        pHuman->m_nPoseSwitch = 1;
        // Item 6 fills part 7, entries 14 and 15. When its ability matches, that pair is copied
        // over part 6, replacing the mesh and texture taken from item 7.
        if (GetItemAbility(aItems[6], kTwoHandedAbility) == kTwoHandedValue) {
            pHuman->m_asPart[12] = pHuman->m_asPart[14];
            pHuman->m_asPart[13] = pHuman->m_asPart[15];
        }
        pHuman->m_sFaceCode = aItems[0].m_nItemCode;
        pHuman->m_sHeadItem = aItems[1].m_nItemCode;
        pHuman->m_sWingItem = aItems[18].m_nItemCode;
        // Item 19 takes precedence over item 18 as the wing, but only with a code in 7000..7499.
        if (aItems[19].m_nItemCode >= 7000 && aItems[19].m_nItemCode <= 7499) {
            pHuman->m_sWingItem = aItems[19].m_nItemCode;
        }
        pHuman->InitObject();
        pHuman->SetWeaponMeshes(aItems[6].m_nItemCode, aItems[7].m_nItemCode);
        pHuman->SetAngle(0.0f, kSetYaw, 0.0f);
        const SelCharPoint at = GetSlotPosition(s);
        pHuman->SetPosition(at.fX, 0.0f, at.fZ);
        pHuman->m_sGroupSign =
            static_cast<int16_t>(BlockU16(pBlock, kCharListGuildOffset + 2 * static_cast<size_t>(s)));

        const int32_t nMapX = BlockU16(pBlock, kCharListMapXOffset + 2 * static_cast<size_t>(s));
        const int32_t nMapY = BlockU16(pBlock, kCharListMapYOffset + 2 * static_cast<size_t>(s));
        const int32_t nRegion = GetRegionIndex(nMapX, nMapY);
        if (nRegion >= 0 && nRegion < 5) {
            SetTextById(kSelCharRegionTextId, GetStringById(kRegionTexts[nRegion], ""));
        } else {
            char szCell[32];
            std::snprintf(szCell, sizeof(szCell), "[%d, %d]", nMapX, nMapY);
            SetTextById(kSelCharRegionTextId, szCell);
        }
        if (m_pObjectGroup != nullptr) {
            m_pObjectGroup->AddChild(pHuman);
        }
        m_apSlotHumans[s] = pHuman;
    }
    if (nMode == 1) {
        PlayUISound(kPickSound);
        SetViewMode(kViewModeList);
    }
    // Creation is offered only while at least one slot has no name.
    SetShown(kSelCharSideButtonIds[0], bFree ? 1 : 0);
    SetEnabledById(kSelCharNewId, bFree ? 1 : 0);
}

// Selects the character that is both picked and under the cursor, or clears the selection when
// there is none. A selection updates the manager, the info panel and the camera; in delete mode
// the same click goes on to ask about deletion.
int KXSelectCharScene::PickSlotCharacter() {
    if (m_pPickedHuman != nullptr) {
        SetShown(kSelCharDeleteId, 1);
    }
    SControl* pInfo = Find(kSelCharInfoPanelId);
    // While the info panel is open the click is consumed here, so the selection cannot change
    // under it.
    if (pInfo != nullptr && pInfo->IsVisible() != 0) {
        return 1;
    }
    int32_t nSlot = -1;
    for (int32_t s = 0; s < kSelectSceneSlots; ++s) {
        if (m_apSlotHumans[s] == nullptr) {
            continue;
        }
        // The loop runs through all slots without stopping at the match, so no earlier selection
        // mark survives.
        m_apSlotHumans[s]->m_bSelected = 0;
        if (m_apSlotHumans[s] == m_pPickedHuman && m_apSlotHumans[s]->m_bHovered != 0) {
            nSlot = s;
        }
    }
    const float fScaleY = g_fUIScaleY != 0.0f ? g_fUIScaleY : 1.0f;
    if (nSlot < 0) {
        m_pPickedHuman = nullptr;
        if (g_pObjectManager != nullptr) {
            g_pObjectManager->m_bySelectedCharacter = kNoSelectedCharacter;
        }
        if (pInfo != nullptr && pInfo->m_fY == 307.0f * fScaleY) {
            PlayUISound(kPickSound);
            StartCameraPath("UI\\SelCamAction3");
        }
        return 1;
    }
    if (g_pObjectManager != nullptr) {
        g_pObjectManager->m_bySelectedCharacter = static_cast<uint8_t>(nSlot);
    }
    // The reconnect state keeps its own copy of the slot. Clearing the selection above resets the
    // manager's byte but not this one.
    g_AutoReconnect.m_nCharacterSlot = static_cast<int16_t>(nSlot);
    m_apSlotHumans[nSlot]->m_bSelected = 1;
    // The panel's height serves as the state: the path starts only from exactly this position. The
    // product is cut to a whole number before comparing, so at scale 1.5 it is 820, not 820.5.
    if (pInfo != nullptr && pInfo->m_fY == static_cast<float>(static_cast<int32_t>(547.0f * fScaleY))) {
        PlayUISound(kPickSound);
        StartCameraPath("UI\\SelCamAction2");
    }
    FillInfoPanel(nSlot);
    MoveCameraToCharacter(nSlot, 1, 1);
    SetShown(kSelCharInfoPanelId, 1);

    KXHuman* pHuman = m_apSlotHumans[nSlot];
    if (auto* pPicture = dynamic_cast<SPanel*>(Find(kSelCharBackPictureId))) {
        const int32_t nTexture = pHuman->m_sCloakTexture;
        if (pHuman->m_pCloakModel == nullptr || nTexture == 19) {
            pPicture->SetVisible(0);
        } else {
            // Head items 3503 to 3506 worn with cloak texture 2 have a picture of their own, 33;
            // otherwise the texture number is the picture number.
            const bool bHood = pHuman->m_sHeadItem >= 3503 && pHuman->m_sHeadItem <= 3506 && nTexture == 2;
            pPicture->SetPicture(bHood ? 33 : nTexture);
            pPicture->SetVisible(1);
        }
    }
    PlayUISound(kPickSound);

    if (g_bSlotDeleteMode != 0) {
        // The byte is read as signed, so a stored value of 128 or more counts as no selection.
        const int32_t nSelected =
            g_pObjectManager != nullptr ? static_cast<int8_t>(g_pObjectManager->m_bySelectedCharacter) : -1;
        if (nSelected < 0 || m_bDeletePending != 0) {
            return 1;
        }
        // Too soon after the last delete request no question is asked and the click is reported as
        // not consumed, although the selection above has already taken effect.
        if (GetGameTimeNow() - m_nDeleteRequestTime < 1000) {
            return 0;
        }
        if (m_pConfirmBox != nullptr) {
            char szQuestion[256];
            FormatStringById(szQuestion, sizeof(szQuestion), 149, "%s", pHuman->m_szName);
            // The request code tells this question apart from the quit question, which goes by
            // kSelCharQuitQuestion.
            m_pConfirmBox->Ask(szQuestion, kSelCharSlotDeleteQuestion, GetStringById(200, ""));
            m_pConfirmBox->SetVisible(1);
        }
    }
    return 1;
}

// Takes name and level from the built character and the rest from the character list, so
// RefreshSlots must have run for this slot. nSlot is used as an index before any range check and
// must be valid.
void KXSelectCharScene::FillInfoPanel(int32_t nSlot) {
    if (g_pObjectManager == nullptr || m_apSlotHumans[nSlot] == nullptr) {
        return;
    }
    const uint8_t* pBlock = g_pObjectManager->m_abyCharacterList;
    const KXHuman& rHuman = *m_apSlotHumans[nSlot];
    const auto s = static_cast<size_t>(nSlot);
    char szText[64];
    SetTextById(kSelCharNameTextId, rHuman.m_szName);
    const ItemSlot face = SlotItem(pBlock, nSlot, 0);
    const int32_t nFace = face.m_nItemCode;
    const int32_t nDigit = nFace % 10;
    // Derives the class index from the face code. A last digit of 1 uses the tens (31 gives 3), 6
    // to 9 count from 0 (28 gives 2), and other digits leave 2. The first two cases also store the
    // code in g_nLastFaceCode, which RefreshSlots uses as its substitute face.
    int32_t nIndex = 2;
    if (nDigit == 1) {
        nIndex = nFace / 10;
        g_nLastFaceCode = nFace;
    } else if (nDigit >= 6) {
        nIndex = nDigit - 6;
        g_nLastFaceCode = nFace;
    }
    // Larger codes can leave the four classes: 41 gives 4 and falls back to 0. The index also
    // picks the description lines at the end, so it must stay in 0..3.
    if (nIndex > 3 || nIndex < 0) {
        nIndex = 0;
    }
    SetTextById(kSelCharClassTextId, GetStringById(nFace >= 40 ? 294 : 121 + nIndex, ""));
    // The stored level counts from zero, so 0 is shown as 1.
    std::snprintf(szText, sizeof(szText), "%d", rHuman.m_Score.m_nLevel + 1);
    SetTextById(kSelCharLevelTextId, szText);
    int32_t nValue = 0;
    std::memcpy(&nValue, pBlock + kCharListValueOffset + 4 * s, sizeof(nValue));
    std::snprintf(szText, sizeof(szText), "%10d", nValue);
    SetTextById(kSelCharValueTextId, szText);
    int64_t nBigValue = 0;
    std::memcpy(&nBigValue, pBlock + kCharListBigValueOffset + 8 * s, sizeof(nBigValue));
    std::snprintf(szText, sizeof(szText), "%lld", static_cast<long long>(nBigValue));
    SetTextById(kSelCharBigValueTextId, szText);
    std::snprintf(szText, sizeof(szText), "%d", SlotItem(pBlock, nSlot, 15).m_nItemCode);
    SetTextById(kSelCharBackCodeTextId, szText);
    for (int i = 0; i < 4; ++i) {
        const size_t uScore = kCharListScoreOffset + kCharListScoreBytes * s;
        // Stats are the four words at score bytes 32 to 39, masteries those at 40 to 47. Stats are
        // shown signed and masteries unsigned: 0xFFFF reads -1 in the first group and 65535 in the
        // second.
        std::snprintf(szText, sizeof(szText), "%d", static_cast<int16_t>(BlockU16(pBlock, uScore + 32 + 2 * i)));
        SetTextById(kSelCharStatTextIds[i], szText);
        std::snprintf(szText, sizeof(szText), "%u", static_cast<unsigned>(BlockU16(pBlock, uScore + 40 + 2 * i)));
        SetTextById(kSelCharMasteryTextIds[i], szText);
    }
    if (face.m_aEffects[0].m_byCode == 28) {
        auto* pText = dynamic_cast<SText*>(Find(kSelCharFaceValueTextId));
        if (pText != nullptr) {
            // A value of 0 gives an empty text instead of "0".
            if (face.m_aEffects[0].m_byValue != 0) {
                std::snprintf(szText, sizeof(szText), "%d", face.m_aEffects[0].m_byValue);
                pText->SetText(szText, 0);
            } else {
                pText->SetText("", 0);
                pText->SetTextColor(0xFFFFFFFF);
            }
        }
    }
    const int32_t nRegion =
        GetRegionIndex(BlockU16(pBlock, kCharListMapXOffset + 2 * s), BlockU16(pBlock, kCharListMapYOffset + 2 * s));
    if (nRegion >= 0 && nRegion < 5) {
        SetTextById(kSelCharRegionTextId, GetStringById(kRegionTexts[nRegion], ""));
    } else {
        std::snprintf(szText, sizeof(szText), "[%d, %d]", BlockU16(pBlock, kCharListMapXOffset + 2 * s),
                      BlockU16(pBlock, kCharListMapYOffset + 2 * s));
        SetTextById(kSelCharRegionTextId, szText);
    }
    for (int i = 0; i < 4; ++i) {
        // Each class owns four consecutive texts from 242 on: index 2 shows 250 to 253.
        SetTextById(kSelCharClassLineIds[i], GetStringById(242 + 4 * nIndex + i, ""));
    }
}
