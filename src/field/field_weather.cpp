// The sky, weather and ambient steps of the field's per-frame update; everything made here goes into the
// scene's effect group and nothing is sent to the server.
#include "field/field_weather.h"

#include <new>

#include "characters/kx_human.h"
#include "core/core_rand.h"
#include "core/sound_manager.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_dust.h"
#include "effects/skill_flight.h"
#include "effects/skill_timed.h"
#include "field/field_scene.h"
#include "field/field_sky_state.h"
#include "field/field_zones.h"
#include "rules/map_attribute.h"
#include "world/kx_ground.h"
#include "world/sky.h"
#include "world/kx_weather.h"

namespace {

// Drives the sky, the weather layers, the looping ambient sounds and the short-lived effects
// around the player from the time passed in as now. UpdateSkyAndWeather chooses sounds and layers
// by the ground's zone and the player's tile, calls UpdateClockSky while g_nSkyState is 0, and
// ends with UpdateLightning. UpdateClockSky in turn runs RunAmbientPass about once a second.
// StopHouseSound and UpdateThunderStrikes are separate steps with timers of their own. Except in
// UpdateThunderStrikes, waits are unsigned differences from a stored time, so they stay right when
// the millisecond counter wraps.
constexpr int32_t kTileUnits = 128;
constexpr uint32_t kAmbientPassMs = 1000;
constexpr uint32_t kArrowRainMs = 2000;
constexpr uint32_t kStormSoundMs = 25000;
constexpr uint32_t kHouseSoundMs = 1000;
constexpr int32_t kLightningTexture = 422;
constexpr uint32_t kAmbientColour = 0xAAAAAAAA;
constexpr uint32_t kRainBillboardColour = 0xFFFFFF00;
constexpr uint32_t kPoisonColour = 0xFFCC6666;

bool IsOpenSkyKind(int32_t nKind) {
    return nKind == 0 || nKind == 3 || nKind == 4;
}

CSound* FindSound(int n) {
    return g_pSoundManager != nullptr ? g_pSoundManager->GetSound(n) : nullptr;
}

// Starts the sound only when it is not already playing, so callers may ask for it on every frame
// or pass without restarting it.
void LoopSound(int n) {
    CSound* pSound = FindSound(n);
    if (pSound != nullptr && !pSound->IsPlaying()) {
        pSound->Play(0, 0, 0, -1, 0);
    }
}

void StopSound(int n) {
    CSound* pSound = FindSound(n);
    if (pSound != nullptr && pSound->IsPlaying()) {
        pSound->Stop();
    }
}

// Callers use the result as 0 .. nModulo - 1, for example to pick one of three consecutive sound
// ids; nModulo must not be 0.
int32_t Rand(int32_t nModulo) {
    return CoreRand() % nModulo;
}

bool IsShown(const KXEffect* pLayer) {
    return pLayer != nullptr && pLayer->m_bEnabled != 0;
}

void SetShown(KXEffect* pLayer, int32_t bShown) {
    SetWeatherShown(pLayer, bShown);
}

// A drifting billboard of the ambient and rain passes.
void AddDriftingBillboard(TreeNode* pGroup, int32_t nTexture, float fSize, const Vector3& vAt, float fP1, float fP2,
                          float fP3, int32_t nMotion, uint32_t dwColour) {
    // With nothrow a failed allocation gives null, and the billboard is simply left out. pGroup is
    // not checked here: RunAmbientPass returns early when there is no effect group.
    auto* pBoard = new (std::nothrow) KXEffectBillBoard(nTexture, 20000, fSize, fSize, fSize, 0.0f, 1, 80);
    if (pBoard == nullptr) {
        return;
    }
    pBoard->m_vPosition = vAt;
    pBoard->m_vBase = vAt;
    pBoard->m_fMoveX = fP1;
    pBoard->m_fMoveY = fP2;
    pBoard->m_fMoveFreq = fP3;
    pBoard->m_nMotion = nMotion;
    pBoard->SetColor(dwColour);
    pGroup->AddChild(pBoard);
}

} // namespace

// A house that is still sounding keeps moving g_nHouseSoundTime forward, so the loop ends only
// after more than a second without such a refresh.
void KXFieldScene::StopHouseSound(uint32_t now) {
    if (now - g_nHouseSoundTime > kHouseSoundMs) {
        StopSound(kHouseLoopSound);
    }
}

void KXFieldScene::SetWeatherLayers(int32_t bRain, int32_t bSnow, int32_t bSnow2) {
    SetShown(m_pRain, bRain);
    SetShown(m_pSnow, bSnow);
    SetShown(m_pSnow2, bSnow2);
}

void KXFieldScene::UpdateSkyAndWeather(uint32_t now) {
    if (m_pMyHuman == nullptr || m_pCurrentGround == nullptr) {
        return;
    }
    const int32_t nKind = m_pCurrentGround->m_nZone;
    const int32_t x = static_cast<int32_t>(m_pMyHuman->m_fX);
    const int32_t y = static_cast<int32_t>(m_pMyHuman->m_fZ);
    // Integer division turns a world position into a tile: x = 2362 gives 2362 / 128 = 18.
    const int32_t nTileX = x / kTileUnits;
    const int32_t nTileY = y / kTileUnits;

    if (IsOpenSkyKind(nKind)) {
        StopSound(kThunderAreaSound);
    } else {
        // RunAmbientPass, which otherwise stops the rain loop, is reached only for open-sky zones,
        // so the loop has to be ended here when the player enters another zone.
        StopSound(kRainLoopSound);
        if (nTileX == 18 && nTileY == 30) {
            LoopSound(kThunderAreaSound);
        } else {
            StopSound(kThunderAreaSound);
        }
    }

    // In sky states 2 and 3 the layers follow the zone: kinds 3 and 4 turn snow into rain, and
    // kind 0 turns it back, with the second snow layer only in state 3. Testing whether the snow
    // layer is shown makes each switch happen once rather than on every frame.
    if (g_nSkyState == 2 || g_nSkyState == 3) {
        if ((nKind == 3 || nKind == 4) && IsShown(m_pSnow)) {
            SetWeatherLayers(1, 0, 0);
        } else if (nKind == 0 && m_pSnow != nullptr && !IsShown(m_pSnow)) {
            SetShown(m_pSnow, 1);
            if (g_nSkyState == 3) {
                SetShown(m_pSnow2, 1);
            }
            SetShown(m_pRain, 0);
        }
    }

    // Any other sky state suspends the clock sky, and with it the ambient pass.
    if (g_nSkyState == 0 && IsOpenSkyKind(nKind)) {
        UpdateClockSky(now, nKind, x, y);
    }
    UpdateLightning(now, x, y);
}

void KXFieldScene::UpdateClockSky(uint32_t now, int32_t nKind, int32_t x, int32_t y) {
    // The clock gives phases 0 .. 11: 4,900,000 ms / 600,000 = 8, for example. A nonzero override
    // replaces it and is the only way to reach phases 12 .. 14.
    const int32_t nPhase = m_nSkyOverride != 0 ? m_nSkyOverride : ClockSkyPhase(now);
    if ((nKind == 3 || nKind == 4) && IsShown(m_pSnow)) {
        SetWeatherLayers(1, 0, 0);
    }
    if (m_pSky != nullptr) {
        // Types 10 .. 13 ask for a fade and types 0 .. 3 are the skies they end in, so FadeTo(12)
        // does nothing while the type is 2 or 12. The layers change only together with a new fade.
        const int32_t nCurrent = m_pSky->m_nSkyType;
        // A phase asks for a fade to its type unless the sky shows or fades to it already.
        auto FadeTo = [&](int32_t nType, int32_t bRain, int32_t bSnow, int32_t bSnow2) {
            if (nCurrent != nType - 10 && nCurrent != nType) {
                m_pSky->SetSkyType(nType);
                SetWeatherLayers(bRain, bSnow, bSnow2);
            }
        };
        if (nPhase >= 0 && nPhase <= 7) {
            // Within phases 0 .. 7 the sky depends on the place too: crossing the border of the
            // storm area starts a fade to 11 with snow, or back to 10 with all three layers
            // hidden.
            if (IsInStormArea(x, y)) {
                FadeTo(11, 0, 1, 0);
            } else {
                FadeTo(10, 0, 0, 0);
            }
        } else if (nPhase == 8 || nPhase == 9) {
            FadeTo(12, 0, 0, 0);
        } else if (nPhase == 10 || nPhase == 11) {
            FadeTo(13, 0, 0, 0);
        } else if (nPhase >= 12 && nPhase <= 14) {
            // Storing the phase in g_nSkyState makes it nonzero, so UpdateSkyAndWeather stops
            // calling this method from the next frame on. If the sky is already type 1, the state
            // stays 0 and the branch runs again each frame.
            if (nCurrent != 1) {
                g_nSkyState = nPhase;
                m_pSky->SetSkyType(11);
            }
            // Phase 12 shows rain, 13 the first snow layer, 14 both snow layers.
            SetWeatherLayers(nPhase == 12 ? 1 : 0, nPhase == 12 ? 0 : 1, nPhase == 14 ? 1 : 0);
        }
    }
    if (now - m_nLastAmbientTime > kAmbientPassMs) {
        RunAmbientPass(now, nKind, x, y);
        m_nLastAmbientTime = now;
    }
}

void KXFieldScene::RunAmbientPass(uint32_t now, int32_t nKind, int32_t x, int32_t y) {
    if (m_pEffectGroup == nullptr || m_pMyHuman == nullptr) {
        return;
    }
    const float fX = static_cast<float>(x);
    const float fY = static_cast<float>(y);
    const float h = m_pMyHuman->m_fHeight;
    const int32_t nTileX = x / kTileUnits;
    const int32_t nTileY = y / kTileUnits;

    if (nKind == 0) {
        const int32_t r = Rand(7);
        int32_t nTexture = 95;
        if ((nTileX == 29 || nTileX == 30) && nTileY == 22) {
            LoopSound(kWindLoopSound);
            nTexture = 2;
        } else {
            StopSound(kWindLoopSound);
        }
        if ((nTileX == 28 && nTileY == 24) || (nTileX == 19 && nTileY == 12)) {
            const int32_t r2 = Rand(7);
            // Only draws 0, 1 and 2 of the seven start a sound, 367 + r2, so most passes over
            // these tiles start none.
            if (r2 <= 2) {
                LoopSound(kBirdSoundFirst + r2);
            }
        }
        if (g_bEffectsOff == 0) {
            const int32_t r1 = Rand(7);
            const int32_t r3 = Rand(7);
            const float fr = static_cast<float>(r);
            // The same r shifts both ground axes, so the billboards appear on a diagonal from +2
            // to -4 units around the player, and a larger r also places them higher. With r = 3
            // the offset is -1 on both axes and 1.6 up.
            const Vector3 vAt{fX + 2.0f - fr, h + 0.2f * fr + 1.0f, fY + 2.0f - fr};
            AddDriftingBillboard(m_pEffectGroup, nTexture, 0.2f, vAt, 7.0f + 0.5f * float(r1), 1.0f + 0.1f * float(r3),
                                 1.0f + 0.1f * fr, r3 % 3 + 3, kAmbientColour);
        }
    }

    const int32_t nSky = m_pSky != nullptr ? m_pSky->m_nSkyType : -1;
    // Type 13 is the fade into 3, so rain sound and billboards begin with the fade, not after it.
    if (nSky == 3 || nSky == 13) {
        LoopSound(kRainLoopSound);
        if (!IsInStormArea(x, y) && g_bEffectsOff == 0) {
            const int32_t r = Rand(7);
            const float fr = static_cast<float>(r);
            const Vector3 vAt{fX + 2.0f - fr, h + 1.5f + 0.2f * fr, fY + 2.0f - fr};
            const float fP1 = 5.0f + 0.5f * fr;
            const float fP2 = 0.2f + 0.05f * fr;
            const float fP3 = 1.5f + 0.1f * fr;
            // Both textures get the same start and motion values and differ only in texture and
            // size, so they belong together as one drop.
            AddDriftingBillboard(m_pEffectGroup, 56, 0.2f, vAt, fP1, fP2, fP3, r % 3 + 6, kRainBillboardColour);
            AddDriftingBillboard(m_pEffectGroup, 60, 0.07f, vAt, fP1, fP2, fP3, r % 3 + 6, kRainBillboardColour);
        }
        if ((g_nMapZoneKind == 3 || g_nMapZoneKind == 4) && now - m_nLastStormSoundTime > kStormSoundMs) {
            LoopSound(kStormLoopSound);
            m_nLastStormSoundTime = now;
        }
    } else {
        StopSound(kRainLoopSound);
    }

    // This wait is checked only inside the one-second pass, so volleys come a little over two
    // seconds apart at the earliest.
    if (g_nMapZoneKind == 3 && now - m_nLastArrowRainTime > kArrowRainMs) {
        for (int32_t n = 0; n < 8; ++n) {
            const float a1 = static_cast<float>(Rand(5));
            const float a2 = static_cast<float>(Rand(5));
            const float fn = static_cast<float>(n);
            SkillFlight flight;
            // Each arrow starts 8 units above the player's height on the low x and y side and ends
            // half a unit above it on the far side. For n = 3, a1 = 2, a2 = 1 it flies from (-5,
            // -7) to (11, 8) relative to the player.
            flight.vFrom = Vector3{fX - 16.0f + fn + 4.0f * a1, h + 8.0f, fY - 12.0f + fn + 2.0f * a2};
            flight.vTo = Vector3{fX + 4.0f + fn + 2.0f * a1, h + 0.5f, fY + 4.0f + fn + a2};
            flight.nKind = 3;
            auto* pArrow = new (std::nothrow) KXSkillMagicArrow(flight);
            if (pArrow != nullptr) {
                m_pEffectGroup->AddChild(pArrow);
            }
        }
        m_nLastArrowRainTime = now;
    }
}

void KXFieldScene::UpdateLightning(uint32_t now, int32_t x, int32_t y) {
    // Type 1 is required, not 11, so lightning waits until the fade to the storm sky is over.
    if (!IsInStormArea(x, y) || (GetMapAttribute(x, y) & kAttributeIndoors) != 0 ||
        now - m_nLastLightningTime <= static_cast<uint32_t>(m_nLightningInterval) || g_bEventFieldMode != 0 ||
        m_pSky == nullptr || m_pSky->m_nSkyType != 1) {
        return;
    }
    // The thunder clap of each flash step (the step's sound is not left to an instance already playing).
    if (CSound* pSound = FindSound(kLightningSound)) {
        pSound->Play(0, 0, 0, -1, 0);
    }
    if (m_pEffectGroup != nullptr) {
        for (int32_t k = 0; k < 5; ++k) {
            const float s = 300.0f + 50.0f * float(Rand(5));
            auto* pFlash = new (std::nothrow) KXEffectBillBoard4(kLightningTexture, 3000 + 800 * k, s, s, 1.0f, 1, 80);
            if (pFlash == nullptr) {
                continue;
            }
            pFlash->SetScreenPosition(100 * k - 900, 100 * k);
            pFlash->SetDrift(1600.0f, 0.0f);
            m_pEffectGroup->AddChild(pFlash);
        }
    }
    // The count runs 0 .. 9. While it is nonzero the next step follows after one second; when it
    // wraps to 0 a pause of 15 to 42 seconds begins. A draw of 4 gives 3000 * 9 = 27000 ms.
    m_nLightningCount = (m_nLightningCount + 1) % kLightningBurst;
    m_nLightningInterval = m_nLightningCount != 0 ? 1000 : 3000 * (5 + Rand(10));
    m_nLastLightningTime = now;
}

// A count of 0 means no strikes are due; a series runs while the count is 1 or more. Each call
// makes at most one strike, at a random point within 8 units on the fixed tile (18, 30).
void KXFieldScene::UpdateThunderStrikes(uint32_t now) {
    if (m_nThunderCount < 1 || !(m_nThunderTime + 300 < now) || m_pEffectGroup == nullptr) {
        return;
    }
    const float rx = static_cast<float>(Rand(9));
    const float ry = static_cast<float>(Rand(9));
    const float fX = 2362.0f + rx;
    const float fZ = 3927.0f + ry;
    const float fH = -6.8f;
    if (auto* pBolt = new (std::nothrow) KXSkillThunderBolt(fX, fH, fZ, 3)) {
        m_pEffectGroup->AddChild(pBolt);
    }
    const float afOffset[3] = {0.0f, -0.3f, 0.3f};
    for (float d : afOffset) {
        if (auto* pDust = new (std::nothrow) KXEffectDust(fX + d, fH, fZ + d, 50.0f, 0)) {
            m_pEffectGroup->AddChild(pDust);
        }
    }
    // The time advances from its own old value, not from now, so after a long frame the overdue
    // strikes follow on successive calls instead of being lost.
    m_nThunderTime += 400 + 100 * static_cast<uint32_t>(Rand(10));
    m_nThunderCount += 1;
    // A series begun at count 1 makes nine strikes: the ninth raises the count to 10, which adds
    // the closing poison effect and returns the series to idle.
    if (m_nThunderCount > kThunderStrikes) {
        if (auto* pPoison = new (std::nothrow) KXSkillPoison(2365.0f, -9.8f, 3930.0f, kPoisonColour, 25, 1, 0)) {
            m_pEffectGroup->AddChild(pPoison);
        }
        m_nThunderCount = 0;
        m_nThunderTime = 0;
    }
}
