// A camera path file ("UI\<name>.bin": a key count, then 28-byte keys of time, relative flag, offsets and
// angles) loaded into a scene and played over its time, with the camera's view worked out after each step.
// Byte 0 says whether there is an own character for the relative keys (and whether the camera follows it);
// the rest is the file. The kept count stays within the file's keys and the scene's table, and whatever the
// times and floats hold, playing and viewing stay defined.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "fuzz/seeds/fuzz_support.h"
#include "sampledata/sample_scenes.h"
#include "sampledata/sample_select_char.h"
#include "scenes/select_char_scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    qelfuzz::InputCursor input(pData, uSize);
    const uint8_t byMode = input.TakeByte();
    qelfuzz::WriteGameFile("UI\\FuzzPath.bin", input.Data(), input.Size());

    // The replay program runs other targets in the same process: a manager lives only for one input.
    std::unique_ptr<ObjectManager> pOwnManager;
    if (g_pObjectManager == nullptr) {
        pOwnManager = std::make_unique<qelfuzz::QuietManager>();
    }
    KXCamera* pCamera = g_pObjectManager->GetCamera();
    auto pScene = std::make_unique<KXSelectCharScene>();
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = pScene.get();
    KXHuman human;
    human.m_afPosition[0] = 2112.0f;
    human.m_afPosition[1] = 2.0f;
    human.m_afPosition[2] = 2088.0f;
    if ((byMode & 1) != 0) {
        pScene->m_pMyHuman = &human;
    }
    if (pCamera != nullptr) {
        pCamera->SetFocus((byMode & 2) != 0 ? &human : nullptr);
    }

    pScene->LoadCameraPath("UI\\FuzzPath");
    const int32_t nKeys = pScene->m_nCameraKeyCount;
    if (nKeys < 0 || nKeys > kCameraPathMaxKeys || (input.Size() < 4 && nKeys != 0)) {
        __builtin_trap();
    }

    // The steps: the start, around the first keys' times, evenly over the whole clock, and the clock's end.
    const uint32_t uSavedTime = g_nGameTime;
    pScene->m_nCameraPathStart = 1000;
    uint32_t auSteps[48] = {};
    size_t n = 0;
    auSteps[n++] = 0;
    for (int32_t i = 0; i < nKeys && n + 2 <= 33; ++i) {
        auSteps[n++] = pScene->m_aCameraKeys[i].m_uTime;
        auSteps[n++] = pScene->m_aCameraKeys[i].m_uTime + 1;
    }
    while (n + 1 < std::size(auSteps)) {
        auSteps[n] = uint32_t(n) * 0x0AAAAAAAu;
        ++n;
    }
    auSteps[n++] = UINT32_MAX;
    for (size_t s = 0; s < n; ++s) {
        // The path runs 100 ms ahead of the clock.
        g_nGameTime = pScene->m_nCameraPathStart + auSteps[s] - 100;
        pScene->PlayCameraPath();
        if (pCamera != nullptr) {
            pCamera->UpdateView();
        }
    }
    g_nGameTime = uSavedTime;

    if (pCamera != nullptr) {
        pCamera->SetFocus(nullptr);
        pCamera->Reset();
    }
    pScene->m_pMyHuman = nullptr;
    g_pCurrentScene = pOld;
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Add = [&](const std::string& strName, uint8_t byMode, const sampledata::Bytes& vFile) {
        std::vector<uint8_t> v{byMode};
        v.insert(v.end(), vFile.begin(), vFile.end());
        sink.Add(strName, v);
    };
    Add("demo_path", 0, sampledata::BuildDemoCameraPath());
    Add("demo_path_followed", 3, sampledata::BuildDemoCameraPath());
    const sampledata::SampleCameraKey aKeys[] = {{0, 10.0f, 1.0f, 20.0f, 0.0f, 0.0f},
                                                 {1000, 20.0f, 3.0f, 40.0f, 1.0f, -1.0f},
                                                 {3000, 1.0f, 1.0f, 1.0f, 2.0f, -2.0f}};
    Add("three_keys", 1, sampledata::BuildCameraPathFile(aKeys, std::size(aKeys)));
    // A count beyond the keys the file holds, one beyond the table, keys out of time order with huge and
    // not-a-number floats, and a file cut inside its count.
    sampledata::Bytes vMany = sampledata::BuildCameraPathFile(aKeys, std::size(aKeys));
    vMany[0] = 0xE9;
    vMany[1] = 0x03; // 1001
    Add("count_past_the_table", 3, vMany);
    const float fNan = __builtin_nanf("");
    const sampledata::SampleCameraKey aOdd[] = {{4000000000u, 3.0e38f, -3.0e38f, fNan, 1.0e30f, fNan},
                                                {5, fNan, 0.0f, 1.0e9f, -1.0e30f, 1.5f},
                                                {4000000001u, -1.0e9f, 2.0f, -1.0e9f, 6.3f, -1.6f}};
    Add("odd_floats", 3, sampledata::BuildCameraPathFile(aOdd, std::size(aOdd)));
    Add("cut_count", 1, sampledata::Bytes{3, 0});
}
