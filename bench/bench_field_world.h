// The field scene a field benchmark runs on: the sample game folder, the clock, the object manager, a
// render device on the null back end (not recording) or on GL in a given window, and a field scene that is
// current and has read the sample field layout. Open says whether all of them stand.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "bench_game_folder.h"
#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "platform/gfx/device_null.h"
#include "render/render_device.h"
#include "sampledata/sample_data.h"

namespace benchsupport {

// The field benches' game clock: milliseconds a bench steps by hand, and its whole seconds as the wall
// clock, so every run sees the same times.
inline uint32_t g_uClock = 1000;
inline uint32_t Ticks() {
    return g_uClock;
}
inline int64_t Wall() {
    return int64_t(g_uClock / 1000);
}

class FieldBenchWorld {
public:
    FieldBenchWorld(TimerManager::TickSource pTicks, TimerManager::WallClockSource pWallClock,
                    plat::GfxBackendKind eBackend = plat::GfxBackendKind::Null, plat::HWND hWnd = nullptr)
        : folder([](const std::string& strPath) { return sampledata::WriteSampleData(strPath); }),
          timer(pTicks, pWallClock), m_eBackend(eBackend), m_hWnd(hWnd) {
        m_bOpen = OpenScene();
    }
    ~FieldBenchWorld() {
        if (pScene != nullptr) {
            pScene->m_pMyHuman = nullptr;
        }
        g_pCurrentScene = nullptr;
        pScene.reset();
        pDevice.reset();
    }
    FieldBenchWorld(const FieldBenchWorld&) = delete;
    FieldBenchWorld& operator=(const FieldBenchWorld&) = delete;

    bool Open() const { return m_bOpen; }

    GameFolder folder;
    TimerManager timer;
    ObjectManager manager;
    std::unique_ptr<RenderDevice> pDevice;
    std::unique_ptr<KXFieldScene> pScene;
    KXHuman own;

private:
    bool OpenScene() {
        if (!folder.Ready() || !plat::SelectGfxBackend(m_eBackend)) {
            return false;
        }
        pDevice = std::make_unique<RenderDevice>(1024, 768, 32, 0);
        if (pDevice->Init(m_hWnd) != 1) {
            return false;
        }
        if (plat::NullBackend* pNull = plat::GetNullBackend(pDevice->m_pDevice)) {
            pNull->SetRecording(false);
        }
        timer.SetServerTime(1000);
        pScene = std::make_unique<KXFieldScene>();
        g_pCurrentScene = pScene.get();
        return pScene->LoadControlFile("UI\\FieldScene2.txt") != 0;
    }

    plat::GfxBackendKind m_eBackend;
    plat::HWND m_hWnd;
    bool m_bOpen = false;
};

} // namespace benchsupport
