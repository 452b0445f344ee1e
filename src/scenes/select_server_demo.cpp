// The server-select scene's background: the choice of the kind, the terrain, objects, sun, sky and snow,
// the camera path start, the demo characters from their record file and their timed steps.
#include "scenes/select_server_demo.h"

#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "core/game_clock.h"
#include "core/music_player.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "packs/game_file.h"
#include "packs/settings.h"
#include "platform/base/clock.h"
#include "platform/win/message_box.h"
#include "platform/win/message_queue.h"
#include "rules/client_log.h"
#include "rules/float_rules.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/map_attribute.h"
#include "rules/model_kinds.h"
#include "scenes/select_server_scene.h"
#include "world/kx_ground.h"
#include "world/kx_object_container.h"
#include "world/kx_sun.h"
#include "world/kx_weather.h"
#include "world/sky.h"

// Builds the login screen's background and plays its short timed show. A kind number from 0 to 4
// picks one table row, and BuildLoginBackground loads that row's terrain, objects, figures and
// camera path in turn. The raw bytes of the character file become records, each record becomes a
// dressed and perhaps mounted figure, and one slot number ties together record, walk target and
// figure. StartDemoCamera stamps the start time after the figures are loaded, and RunDemoSteps
// measures its steps from that stamp. The scene's kind must be set before the build, since the
// loaders and the timed steps read it.
int32_t g_nSnowSelector = 0;

namespace {

// The row index is the kind. Kinds 2 and 3 share terrain, objects and origin and differ only in
// their figures and camera path. Leaving out a row would still compile and give the last kind null
// file names.
constexpr LoginBackground kBackgrounds[kBackgroundKinds] = {
    {"env\\Field2723.trn", "env\\Field2723.dat", 3328, 2816, "UI\\demo.bin", "UI\\DemoCamAction"},
    {"env\\Character.trn", "env\\Character.dat", 2048, 2048, "UI\\demo2.bin", "UI\\DemoCamAction2"},
    {"env\\Field0813.trn", "env\\Field0813.dat", 896, 1536, "UI\\demo3.bin", "UI\\DemoCamAction3"},
    {"env\\Field0813.trn", "env\\Field0813.dat", 896, 1536, "UI\\demo4.bin", "UI\\DemoCamAction4"},
    {"env\\Field2922.trn", "env\\Field2922.dat", 3584, 2684, nullptr, "UI\\DemoCamAction5"},
};

constexpr float kPi = 3.14159265358979f;
constexpr int kFaultTerrainMissing = 14;
constexpr int kSoundAmbientLoop = 102;
constexpr int kSoundOpening = 101;
constexpr int kSoundMarch = 15;
constexpr int kSoundMarchEnd = 16;
constexpr int kMotionDemo = 14;
constexpr float kDemoGroundHeight = -4.0f;

// The default login music, kept from the first choice.
char g_szDefaultLoginMusic[kMusicNameSize] = {};
// ChooseLoginBackground overwrites the first music entry, so the default may be copied only once;
// a second copy could keep some kind's own music as the default.
bool g_bDefaultLoginMusicKept = false;

uint8_t GlowByte(int32_t nCode) {
    return static_cast<uint8_t>(GetItemDef(nCode).m_nAppearance & 0xFF);
}

// Mesh and texture numbers sit side by side in one array: part 3 fills elements 6 and 7.
void SetPart(KXHuman& rHuman, int nPart, int32_t nCode) {
    const ItemDef& rDef = GetItemDef(nCode);
    rHuman.m_asPart[2 * nPart] = rDef.m_nMeshNumber;
    rHuman.m_asPart[2 * nPart + 1] = rDef.m_nTextureNumber;
}

// The part table and the refine and glow bytes of a record; part 1 glows only with a helmet that is the
// armour itself.
void DressDemoHuman(KXHuman& rHuman, const DemoRecord& r) {
    // One armour item supplies parts 2 to 5; parts 6 and 7 are the right and left hand.
    const int32_t anCodes[kHumanParts] = {r.m_nFaceCode,   r.m_nHelmetCode,   r.m_nArmourCode,   r.m_nArmourCode,
                                          r.m_nArmourCode, r.m_nArmourCode,   r.m_nRightHandCode, r.m_nLeftHandCode};
    for (int p = 0; p < kHumanParts; ++p) {
        SetPart(rHuman, p, anCodes[p]);
    }
    const uint8_t byGlow = GlowByte(r.m_nArmourCode);
    const bool bHelmetIsArmour = r.m_nHelmetCode == r.m_nArmourCode;
    for (int p = 0; p < kHumanParts; ++p) {
        // The hand parts are tinted too, with the armour's glow and the record's single refine
        // value rather than anything from the weapon items. Part 0 gets zeros.
        const bool bTinted = p >= 2 || (p == 1 && bHelmetIsArmour);
        rHuman.m_acPartRefine[p] = bTinted ? r.m_byRefine : 0;
        rHuman.m_acPartGlow[p] = bTinted ? byGlow : 0;
    }
}

// Fills the mount fields from the item behind the mount code; a code without a mount leaves the
// figure untouched. Code 2367 gives item 322, model number 7 and sub-kind 2.
void MountDemoHuman(KXHuman& rHuman, int32_t nMountCode) {
    const int32_t d = DemoMountItem(nMountCode);
    if (d == 0) {
        return;
    }
    // The ability lookup takes a slot, so an otherwise zeroed one carries the code. Mount items
    // end at 954, so the 16-bit cast keeps the value.
    ItemSlot slot{};
    slot.m_nItemCode = static_cast<int16_t>(d);
    const ItemDef& rDef = GetItemDef(d);
    rHuman.m_bMounted = 1;
    rHuman.m_sMountModelNumber = static_cast<int16_t>(d - 315);
    rHuman.m_nMountModelType = ItemClassToModelKind(GetItemAbility(slot, 18));
    rHuman.m_asMountPart[0] = rDef.m_nMeshNumber;
    rHuman.m_asMountPart[1] = rDef.m_nTextureNumber;
    // Two runs of five items share the sub-kinds 1 to 5: items 322 and 327 both give 2. Items
    // outside the runs keep 0.
    int16_t sSubKind = 0;
    if (d >= 321 && d <= 325) {
        sSubKind = static_cast<int16_t>(d - 320);
    } else if (d >= 326 && d <= 330) {
        sSubKind = static_cast<int16_t>(d - 325);
    }
    rHuman.m_sMountKind = sSubKind;
    std::memset(rHuman.m_acMountPartGlow, 0, 3);
    // Reads the model type stored above, so it must come after that assignment. Item 333, from
    // code 2378, has a fixed scale instead.
    rHuman.m_fMountScale = d == 333 ? 1.1f : GetModelKindFactor(rHuman.m_nMountModelType, rDef.m_nMeshNumber);
}

} // namespace

// The reference points into a constant table, so the row and its strings stay valid for the whole
// run.
const LoginBackground& GetLoginBackground(int32_t nKind) {
    return kBackgrounds[nKind >= 0 && nKind < kBackgroundKinds ? nKind : kBackgroundKinds - 1];
}

// All slots are cleared first, even when the data pointer is null. A file of 130 bytes gives three
// records: two whole ones and a third that has only its face code, helmet code and half of its
// armour code. Bytes after the fiftieth record are ignored.
int DecodeDemoRecords(const uint8_t* pData, size_t uSize, DemoRecord (&aRecords)[kDemoCharacterSlots]) {
    std::memset(aRecords, 0, sizeof(aRecords));
    if (pData == nullptr) {
        return 0;
    }
    int nCount = 0;
    size_t uPos = 0;
    while (nCount < kDemoCharacterSlots && uPos < uSize) {
        // The loop condition keeps uPos below uSize, so the subtraction cannot wrap and at least
        // one byte is taken on every pass.
        const size_t uTake = uSize - uPos < kDemoRecordBytes ? uSize - uPos : kDemoRecordBytes;
        // The raw copy works because the struct is packed to the file's 60 bytes and the machine
        // shares the file's byte order.
        std::memcpy(&aRecords[nCount], pData + uPos, uTake);
        uPos += uTake;
        ++nCount;
    }
    return nCount;
}

int32_t DemoMountItem(int32_t nMountCode) {
    // The two ranges give 315 to 344 and 915 to 954, so 0 is never a mount and can stand for none.
    if ((nMountCode >= 2360 && nMountCode <= 2389) || (nMountCode >= 2960 && nMountCode <= 2999)) {
        return nMountCode - 2045;
    }
    return 0;
}

int32_t ChooseLoginBackground() {
    int32_t nKind = GetSettings().m_nLoginDemo;
    if (nKind < 0 || nKind >= kBackgroundKinds) {
        // The two low bits of the millisecond clock give 0 to 3, for example 1003 gives 3. Kind 4
        // therefore appears only when the setting asks for it.
        nKind = static_cast<int32_t>(plat::timeGetTime() & 3u);
    }
    if (!g_bDefaultLoginMusicKept) {
        std::memcpy(g_szDefaultLoginMusic, g_aszMusicList[0], sizeof(g_szDefaultLoginMusic));
        // The copy has a fixed length, so the last byte is forced to zero before the text is used
        // as a string.
        g_szDefaultLoginMusic[sizeof(g_szDefaultLoginMusic) - 1] = '\0';
        g_bDefaultLoginMusicKept = true;
    }
    const char* szMusic = g_szDefaultLoginMusic;
    // The range test must come first, because kind 4 has no entry of its own in the music
    // settings. An empty setting falls back to the kept default, which also undoes the music of an
    // earlier choice.
    if (nKind < 4 && GetSettings().m_aszLoginMusic[nKind][0] != '\0') {
        szMusic = GetSettings().m_aszLoginMusic[nKind];
    }
    std::snprintf(g_aszMusicList[0], sizeof(g_aszMusicList[0]), "%s", szMusic);
    return nKind;
}

// Returns 0 only when the object list fails to load, after posting the close message to the
// window. A missing terrain is logged and flagged, but the build goes on with the ground as it
// stands.
int KXSelectServerScene::BuildLoginBackground() {
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    if (pCamera != nullptr) {
        pCamera->SetMode(0);
    }
    std::memset(m_aCellHeights, 0, sizeof(m_aCellHeights));
    const LoginBackground& rBackground = GetLoginBackground(m_nBackgroundKind);
    // The table's origin is in place while the terrain loads; afterwards it is replaced by the
    // position worked out from the ground's own tile numbers.
    g_nCellGridOriginX = rBackground.m_nOriginX;
    g_nCellGridOriginY = rBackground.m_nOriginY;

    KXGround* pGround = new KXGround();
    m_apGroundSlots[0] = pGround;
    if (pGround->LoadTerrain(rBackground.m_szTerrain) == 0) {
        WriteLogLine("%s: terrain not loaded\r\n", rBackground.m_szTerrain);
        // The flag limits the fault report to the first critical error, while the log line above
        // is written every time.
        if (m_bCriticalDataError == 0) {
            ReportClientFault(kFaultTerrainMissing, 0, 0, 0, 0);
        }
        m_bCriticalDataError = 1;
    }
    m_pCurrentGround = pGround;
    m_nCurrentSlot = 0;
    for (int nRow = 0; nRow < kTerrainCellsPerSide; ++nRow) {
        std::memcpy(m_aCellHeights[nRow], pGround->m_aCellHeights[nRow], kTerrainCellsPerSide);
    }
    g_nCellGridOriginX = pGround->m_nTileX * kTerrainTileUnits;
    g_nCellGridOriginY = pGround->m_nTileY * kTerrainTileUnits;

    KXObjectContainer* pObjects = new KXObjectContainer(pGround);
    m_apObjectSlots[0] = pObjects;
    m_pTileGroup->AddChild(pObjects);
    if (pObjects->LoadObjectList(rBackground.m_szObjects) == 0) {
        // The tile is still placed so the scene deletes it with its container.
        m_pTileGroup->AddChild(pGround);
        WriteLogLine("DataFile Not Found");
        plat::MessageBoxA(nullptr, "DataFile NotFound.", "File Lost", plat::kMB_OK);
        plat::PostMessage(g_pApp != nullptr ? g_pApp->GetWindowHandle() : nullptr, plat::WM_CLOSE, 0, 0);
        return 0;
    }
    m_pTileGroup->AddChild(pGround);
    if (m_nBackgroundKind == 2) {
        LoadFieldTileMap(1);
    }

    m_pSun = new KXSun();
    m_pSun->Init();
    m_pEffectGroup->AddChild(m_pSun);
    m_pSky = new KXSky();
    AddChild(m_pSky);
    plat::SystemTime now{};
    plat::GetLocalTime(&now);
    m_pSky->SetSkyType(now.wDay & 3);
    // The snow selector runs one step ahead of the sky type. On the 17th the sky type is 1 and the
    // selector 2, so snow shows; on the 18th they are 2 and 3, and the snow node exists but stays
    // hidden.
    g_nSnowSelector = ((now.wDay & 3) + 1) & 3;
    m_pSnow = new KXSnow(1.0f);
    m_pEffectGroup->AddChild(m_pSnow);
    m_pSnow->m_bInView = g_nSnowSelector == 2 ? 1 : 0;

    for (NodeRef<KXHuman>& rSlot : m_apDemoHumans) {
        rSlot.Reset();
    }
    if (pCamera != nullptr) {
        pCamera->m_afFocusPoint[0] = 2112.55f;
        pCamera->m_afFocusPoint[1] = 2088.0f;
        pCamera->m_fYaw = 4.71f;
        pCamera->m_fPitch = 0.26f;
    }
    PlaySoundIfIdle(kSoundAmbientLoop, 0, 1);
    // The figures are loaded before the camera starts, so the time spent loading them does not
    // count towards the timed steps.
    LoadDemoCharacters();
    StartDemoCamera();
    PlaySoundIfIdle(kSoundOpening, 0, 0);
    return 1;
}

// Old figures are marked dead and all slots, records and targets cleared before the file is
// opened. A kind without a record file, or a file that cannot be opened, therefore leaves an empty
// stage and reports no error.
void KXSelectServerScene::LoadDemoCharacters() {
    for (NodeRef<KXHuman>& rSlot : m_apDemoHumans) {
        if (KXHuman* p = rSlot.Get(); p != nullptr && g_pObjectManager != nullptr) {
            g_pObjectManager->MarkDead(p);
        }
        rSlot.Reset();
    }
    std::memset(m_aDemoRecords, 0, sizeof(m_aDemoRecords));
    std::memset(m_aDemoTargets, 0, sizeof(m_aDemoTargets));
    const char* szRecords = GetLoginBackground(m_nBackgroundKind).m_szRecords;
    if (szRecords == nullptr) {
        return;
    }
    FILE* pFile = nullptr;
    if (OpenGameFileS(&pFile, szRecords, "rb") != 0 || pFile == nullptr) {
        return;
    }
    // Holds 3000 bytes, enough for all fifty records. The decoder gets the count really read, so
    // uninitialised bytes after a short read are not used.
    uint8_t abyBytes[kDemoCharacterSlots * kDemoRecordBytes];
    const size_t uRead = std::fread(abyBytes, 1, sizeof(abyBytes), pFile);
    std::fclose(pFile);
    const int nCount = DecodeDemoRecords(abyBytes, uRead, m_aDemoRecords);
    for (int i = 0; i < nCount; ++i) {
        const DemoRecord& r = m_aDemoRecords[i];
        KXHuman* pHuman = new KXHuman(this);
        pHuman->m_Score.m_nHp = 1;
        pHuman->m_nValue = kDemoServerId;
        std::snprintf(pHuman->m_szName, sizeof(pHuman->m_szName), "person%d", i % 100);
        MountDemoHuman(*pHuman, r.m_nMountCode);
        DressDemoHuman(*pHuman, r);
        if (r.m_nBackCode > 0) {
            const ItemDef& rBack = GetItemDef(r.m_nBackCode);
            pHuman->m_sCloakItem = static_cast<int16_t>(r.m_nBackCode);
            pHuman->m_sCloakTexture = static_cast<uint16_t>(rBack.m_nTextureNumber);
            pHuman->m_cCloakRefine = r.m_byRefine;
            pHuman->m_cCloakGlow = GlowByte(r.m_nBackCode);
        }
        // The file's floats can be anything: NaN and huge values must not reach a plain cast.
        m_aDemoTargets[i][0] = TruncToInt(r.m_fTargetX);
        m_aDemoTargets[i][1] = TruncToInt(r.m_fTargetZ);
        pHuman->SetModelKind(r.m_nFaceCode);
        pHuman->InitObject();
        pHuman->SetWeaponMeshes(r.m_nLeftHandCode, r.m_nRightHandCode);
        // Turns degrees into radians: 90 becomes about 1.571.
        pHuman->SetAngle(0.0f, static_cast<float>(r.m_nFacingDegrees) * 2.0f * kPi / 360.0f, 0.0f);
        pHuman->SetPosition(r.m_fX, 0.0f, r.m_fZ);
        pHuman->m_fMoveSpeed = static_cast<float>(r.m_nMoveSpeed);
        // A standing figure that plays its die motion stays where it fell: no corpse time-out removes it.
        pHuman->m_bKeepCorpse = 1;
        m_pObjectGroup->AddChild(pHuman);
        m_apDemoHumans[i].Set(pHuman);
    }
    // A second pass, run once all figures have joined the object group, gives each one an update
    // and a draw during loading.
    for (NodeRef<KXHuman>& rSlot : m_apDemoHumans) {
        if (KXHuman* p = rSlot.Get()) {
            p->m_bInView = 1;
            p->FrameUpdate(0);
            p->Draw();
        }
    }
}

void KXSelectServerScene::StartDemoCamera() {
    const uint32_t uNow = GetGameTimeNow();
    // A clock reading of 0 is stored as 1, so the start time is never 0 once the path has begun.
    m_nCameraPathStart = uNow != 0 ? uNow : 1;
    LoadCameraPath(GetLoginBackground(m_nBackgroundKind).m_szCameraPath);
    m_nCameraPathMode = 1;
}

// A negative index sends every figure to its target, any other index only the figure in that slot.
// Empty slots are passed over.
void KXSelectServerScene::WalkDemoCharacters(int32_t nIndex) {
    for (int i = 0; i < kDemoCharacterSlots; ++i) {
        if (nIndex >= 0 && i != nIndex) {
            continue;
        }
        if (KXHuman* p = m_apDemoHumans[i].Get()) {
            p->RequestMove(m_aDemoTargets[i][0], m_aDemoTargets[i][1], 32, 0);
        }
    }
}

void KXSelectServerScene::RemoveDemoCharacters() {
    for (int i = 0; i < kDemoCharacterSlots; ++i) {
        // Slots 18 to 25 and 40 to 49 stay on stage; the other 32 are removed.
        if ((i > 17 && i < 26) || i > 39) {
            continue;
        }
        if (KXHuman* p = m_apDemoHumans[i].Get(); p != nullptr && g_pObjectManager != nullptr) {
            g_pObjectManager->MarkDead(p);
        }
        // With the slot emptied, later walks and height updates skip this figure.
        m_apDemoHumans[i].Reset();
    }
}

// Meant to be called repeatedly: each step fires once, when its time has passed, and then advances
// m_nDemoStep. Kinds 2 and 4 have no timed steps.
void KXSelectServerScene::RunDemoSteps(uint32_t uNow) {
    for (NodeRef<KXHuman>& rSlot : m_apDemoHumans) {
        if (KXHuman* p = rSlot.Get()) {
            p->m_fTargetHeight = kDemoGroundHeight;
        }
    }
    // Unsigned subtraction still gives the elapsed milliseconds when the clock has wrapped round
    // after the start.
    const uint32_t t = uNow - m_nCameraPathStart;
    const int32_t nKind = m_nBackgroundKind;
    if (t > 5000 && m_nDemoStep == 0 && (nKind == 0 || nKind == 1)) {
        if (nKind == 0) {
            WalkDemoCharacters(0);
        } else {
            WalkDemoCharacters(-1);
            PlaySoundIfIdle(kSoundMarch, 0, 0);
        }
        m_nDemoStep = 1;
    }
    // A separate test, not an else branch: if the first call comes only after 8000 ms, both steps
    // run in that one call, in order.
    if (t > 7000 && m_nDemoStep == 1 && (nKind == 0 || nKind == 1)) {
        if (nKind == 0) {
            WalkDemoCharacters(1);
        } else {
            PlaySoundIfIdle(kSoundMarchEnd, 0, 0);
        }
        m_nDemoStep = 2;
    }
    // Removal has its own flag, so it does not depend on the step counter and happens once.
    if (nKind == 1 && t > 14000 && m_bDemoLeft == 0) {
        RemoveDemoCharacters();
        m_bDemoLeft = 1;
    }
    if (nKind == 3) {
        KXHuman* pFirst = m_apDemoHumans[0].Get();
        if (t > 12000 && m_nDemoStep == 0) {
            if (pFirst != nullptr) {
                pFirst->SetMotion(kMotionDemo, 0);
            }
            // The step advances even when slot 0 is empty, so the sequence does not stall. The
            // else branch allows only one motion per call.
            m_nDemoStep = 1;
        } else if (t > 20000 && m_nDemoStep == 1) {
            if (pFirst != nullptr) {
                pFirst->SetMotion(kMotionDemo, 0);
            }
            m_nDemoStep = 2;
        }
    }
}
