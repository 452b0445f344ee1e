// The field's frame as the client's loop runs it (frame update, world draw, UI draw, swap) on the field the
// client starts (the sample map's start tile, both layouts, the own character), with a crowd of players and
// 50 monsters that the "server" sends walking routes, 40 items on the ground and the rain sky, for a fixed
// number of frames with the pacing off. The same seed and frames every run. The GL case draws into a hidden
// 1024 x 768 window of SDL's offscreen driver (Mesa's llvmpipe where there is no GPU).
//   bench_field_timedemo [--frames N] [--players a,b,c] [--backend null|gl|both] [--rss-every N]
//                        [--picture PREFIX]  a table and one "timedemo ..." line per case; the GL cases' last
//                                            frames as PREFIX_<players>.bmp
//   bench_field_timedemo --move-requests    the own move request alone and among 2,000

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <random>
#include <string>
#include <vector>

#include "bench_field_world.h"
#include "characters/kx_human.h"
#include "characters/kx_human_route.h"
#include "core/camera.h"
#include "core/core_messages.h"
#include "core/event_translator.h"
#include "core/msg_header.h"
#include "fieldinput/field_create_human.h"
#include "models/mesh_manager.h"
#include "platform/gfx/device_gl.h"
#include "platform/gfx/device_gl_bench.h"
#include "render/post_processing.h"
#include "render/texture_manager.h"
#include "rules/data_files.h"
#include "rules/map_attribute.h"
#include "sampledata/sample_items.h"
#include "sampledata/sample_map.h"
#include "scenes/sky_state.h"
#include "trade/preview_slots.h"

namespace {

using benchsupport::g_uClock;
using benchsupport::Ticks;
using benchsupport::Wall;

constexpr int kMonsters = 50;
constexpr int kGroundItems = 40;
constexpr int kArea = 60;
constexpr int kOriginX = sampledata::kSampleStartCellX - kArea / 2;
constexpr int kOriginZ = sampledata::kSampleStartCellY - kArea / 2;
// The sky phase that shows the rain layer.
constexpr int32_t kRainSkyPhase = 12;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

std::vector<uint8_t> CreateMessage(int i, uint16_t wId, bool bMonster, std::mt19937& rng) {
    using namespace createhuman;
    std::vector<uint8_t> m(kCreateHumanTitleSize, 0);
    SetMsgU16(m.data(), 0, uint16_t(m.size()));
    SetMsgType(m.data(), MSG_CreateHumanFull);
    const int16_t sX = int16_t(kOriginX + int(rng() % kArea));
    const int16_t sY = int16_t(kOriginZ + int(rng() % kArea));
    std::memcpy(m.data() + kCellX, &sX, 2);
    std::memcpy(m.data() + kCellY, &sY, 2);
    std::memcpy(m.data() + kId, &wId, 2);
    std::memcpy(m.data() + kName, bMonster ? "Wolf" : "Walker", bMonster ? 4 : 6);
    const uint16_t wLook = uint16_t(i % 3 == 0 ? sampledata::kSampleFaceArcher : sampledata::kSampleFaceWarrior);
    std::memcpy(m.data() + kAppearance, &wLook, 2);
    const uint16_t wSword = uint16_t(sampledata::kSampleSword);
    std::memcpy(m.data() + kAppearance + 2 * 7, &wSword, 2);
    // Size 1: the score's first value scales the model (0 would draw it at no size).
    const int16_t sSize = 1;
    std::memcpy(m.data() + kScore, &sSize, 2);
    const int32_t nHp = 500;
    std::memcpy(m.data() + kScore + 16, &nHp, 4);
    std::memcpy(m.data() + kScore + 24, &nHp, 4);
    m[kFlags] = uint8_t(((i % 9) + 1) << 4);
    return m;
}

struct Walker {
    uint16_t wId;
    int nX;
    int nZ;
};

// A route of up to 12 steps in one of the eight directions, as a move message from the server.
void SendWalk(KXFieldScene& rScene, Walker& rWalker, std::mt19937& rng) {
    MsgMoveRequest msg{};
    msg.m_header.m_wSize = uint16_t(sizeof(msg));
    msg.m_header.m_wId = rWalker.wId;
    msg.m_header.m_wType = MSG_Move;
    msg.m_sStartX = int16_t(rWalker.nX);
    msg.m_sStartZ = int16_t(rWalker.nZ);
    msg.m_nSpeed = 2;
    const char cDigit = "12346789"[rng() % 8];
    int32_t nDx = 0;
    int32_t nDz = 0;
    GetRouteDigitStep(cDigit, &nDx, &nDz);
    const int nSteps = 4 + int(rng() % 8);
    for (int i = 0; i < nSteps; ++i) {
        const int nX = rWalker.nX + nDx;
        const int nZ = rWalker.nZ + nDz;
        if (nX < kOriginX || nX >= kOriginX + kArea || nZ < kOriginZ || nZ >= kOriginZ + kArea) {
            break;
        }
        msg.m_szRoute[i] = cDigit;
        rWalker.nX = nX;
        rWalker.nZ = nZ;
    }
    msg.m_wTargetX = uint16_t(rWalker.nX);
    msg.m_wTargetZ = uint16_t(rWalker.nZ);
    rScene.OnPacketEvent(MSG_Move, reinterpret_cast<const uint8_t*>(&msg));
}

// An item lying on the ground (622), as the server sends one near the player.
void DropGroundItem(KXFieldScene& rScene, int i, std::mt19937& rng) {
    static const int16_t s_asCodes[] = {sampledata::kSampleSword, sampledata::kSamplePotion, sampledata::kSampleCap,
                                        sampledata::kSampleRing, sampledata::kSampleBoots};
    std::vector<uint8_t> m(30, 0);
    SetMsgU16(m.data(), 0, uint16_t(m.size()));
    SetMsgType(m.data(), 622);
    const uint16_t wX = uint16_t(kOriginX + int(rng() % kArea));
    const uint16_t wY = uint16_t(kOriginZ + int(rng() % kArea));
    const uint16_t wId = uint16_t(30000 + i);
    const int16_t sCode = s_asCodes[size_t(i) % std::size(s_asCodes)];
    std::memcpy(m.data() + 12, &wX, 2);
    std::memcpy(m.data() + 14, &wY, 2);
    std::memcpy(m.data() + 16, &wId, 2);
    std::memcpy(m.data() + 18, &sCode, 2);
    rScene.OnReceiveCreateGroundObject(m.data());
}

// The field as the client starts it after the server list: a new field scene made current, then started on
// the own character's record at the sample map's start cell.
bool StartField(benchsupport::FieldBenchWorld& rWorld) {
    CharacterRecord& rRecord = rWorld.manager.m_OwnCharacter;
    std::snprintf(rRecord.m_szName, sizeof(rRecord.m_szName), "%s", "Hero");
    rRecord.m_nPositionX = sampledata::kSampleStartCellX;
    rRecord.m_nPositionY = sampledata::kSampleStartCellY;
    rWorld.manager.m_nOwnClientId = 7;
    // The loop loads the mesh lists once the device stands, before the first scene.
    if (rWorld.pDevice->InitMeshManager() != 1) {
        return false;
    }
    auto pField = std::make_unique<KXFieldScene>();
    g_pCurrentScene = pField.get();
    rWorld.pScene = std::move(pField);
    rWorld.manager.DeleteDeadNodes();
    return rWorld.pScene->InitializeScene() == 1 && rWorld.pScene->m_pMyHuman != nullptr;
}

// The resident size in MB (Linux's /proc/self/status), 0 where it cannot be read.
double ResidentMb() {
    std::FILE* pFile = std::fopen("/proc/self/status", "r");
    if (pFile == nullptr) {
        return 0.0;
    }
    char szLine[256];
    double dKb = 0.0;
    while (std::fgets(szLine, sizeof(szLine), pFile) != nullptr) {
        if (std::strncmp(szLine, "VmRSS:", 6) == 0) {
            dKb = std::atof(szLine + 6);
            break;
        }
    }
    std::fclose(pFile);
    return dKb / 1024.0;
}

// Every this many frames a case prints its resident size (0: only at its end).
int g_nRssEvery = 0;
// Where the GL cases write their last frame as a 32-bit BMP (empty: nowhere), to see what was timed.
std::string g_strPicture;

struct Split {
    std::vector<double> vUpdate, vWorld, vUi, vSwap, vFrame;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}
double P99(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, v.size() * 99 / 100)];
}

bool RunCase(int nPlayers, int nFrames, plat::GfxBackendKind eBackend, plat::HWND hWnd, const char* szBackEnd) {
    g_uClock = 1000;
    g_nSkyState = 0;
    benchsupport::FieldBenchWorld world(Ticks, Wall, eBackend, hWnd);
    if (!world.Open() || LoadItemList() != 1 || !StartField(world)) {
        std::fprintf(stderr, "the field scene could not be started on the %s back end\n", szBackEnd);
        return false;
    }
    KXFieldScene& rScene = *world.pScene;
    rScene.m_nSkyOverride = kRainSkyPhase;
    std::mt19937 rng(81);
    std::vector<Walker> vWalkers;
    for (int i = 0; i < nPlayers + kMonsters; ++i) {
        const bool bMonster = i >= nPlayers;
        const uint16_t wId = uint16_t(bMonster ? 20000 + i : 100 + i);
        const std::vector<uint8_t> m = CreateMessage(i, wId, bMonster, rng);
        rScene.OnReceiveCreateHuman(m.data());
        int16_t sX = 0;
        int16_t sZ = 0;
        std::memcpy(&sX, m.data() + createhuman::kCellX, 2);
        std::memcpy(&sZ, m.data() + createhuman::kCellY, 2);
        vWalkers.push_back({wId, sX, sZ});
    }
    for (int i = 0; i < kGroundItems; ++i) {
        DropGroundItem(rScene, i, rng);
    }
    // The loop turns the camera before the frame update: with no mouse that plays its sweep to the playing view.
    EventTranslator translator;
    Split split;
    using Clock = std::chrono::steady_clock;
    auto Ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    for (int nFrame = 0; nFrame < nFrames; ++nFrame) {
        g_uClock += 16;
        const uint32_t uTime = world.timer.GetServerTime();
        // Every walker gets a new route about every two seconds, spread over the frames.
        for (size_t i = size_t(nFrame) % 128; i < vWalkers.size(); i += 128) {
            SendWalk(rScene, vWalkers[i], rng);
        }
        const auto t0 = Clock::now();
        translator.UpdateCamera();
        world.manager.FrameUpdate(uTime);
        const auto t1 = Clock::now();
        // As NewApp::RenderFrame draws a frame.
        RenderDevice& rDevice = *world.pDevice;
        rDevice.SetViewport(0, 0, kScreenWidth, kScreenHeight);
        rDevice.BeginFrame(1);
        if (KXCamera* pCamera = world.manager.GetCamera()) {
            const plat::D3DXVECTOR3 vTarget = pCamera->GetViewTarget();
            rDevice.SetCameraView(pCamera->m_afEye[0], pCamera->m_afEye[1], pCamera->m_afEye[2], vTarget.x, vTarget.y,
                                  vTarget.z);
        }
        rDevice.SetRenderMode(1);
        world.manager.Draw();
        ApplyPostProcessing();
        RenderPreviewTargets();
        const auto t2 = Clock::now();
        rDevice.SetRenderMode(3);
        world.manager.DrawRenderBuckets();
        const auto t3 = Clock::now();
        if (nFrame + 1 == nFrames && eBackend == plat::GfxBackendKind::OpenGL && !g_strPicture.empty()) {
            // The game's own screenshot road, so the bench needs no GL of its own.
            rDevice.SaveBackBuffer((g_strPicture + "_" + std::to_string(nPlayers) + ".bmp").c_str());
        }
        rDevice.EndFrame(1);
        if (rDevice.m_pTextureManager) {
            rDevice.m_pTextureManager->FreeUnusedTextures();
        }
        if (rDevice.m_pMeshManager) {
            rDevice.m_pMeshManager->PurgeUnused();
        }
        // As the loop: the tree is walked for dead nodes only when something died.
        if (world.manager.IsDeletionPending()) {
            world.manager.DeleteDeadNodes();
        }
        const auto t4 = Clock::now();
        split.vUpdate.push_back(Ms(t0, t1));
        split.vWorld.push_back(Ms(t1, t2));
        split.vUi.push_back(Ms(t2, t3));
        split.vSwap.push_back(Ms(t3, t4));
        split.vFrame.push_back(Ms(t0, t4));
        if (g_nRssEvery > 0 && (nFrame + 1) % g_nRssEvery == 0) {
            // The programs linked and GL objects alive tell our own growth from the driver's; the heap in
            // use and free (glibc) tells kept memory from holes.
            const plat::GlBackendStats* pGl = plat::GetGlBackendStats(rDevice.m_pDevice);
            const struct mallinfo2 heap = mallinfo2();
            std::printf("timedemo_rss backend=%s players=%d frame=%d rss_mb=%.1f programs=%u gl_objects=%u "
                        "heap_used_mb=%.1f heap_free_mb=%.1f\n",
                        szBackEnd, nPlayers, nFrame + 1, ResidentMb(), pGl != nullptr ? pGl->uProgramsLinked : 0u,
                        pGl != nullptr ? pGl->uLiveObjects : 0u, double(heap.uordblks) / 1048576.0,
                        double(heap.fordblks) / 1048576.0);
            std::fflush(stdout);
        }
    }
    std::printf("%-5s %4d players + %d monsters, %d frames (ms)\n", szBackEnd, nPlayers, kMonsters, nFrames);
    std::printf("  %-8s median %8.3f  p99 %8.3f\n", "frame", Median(split.vFrame), P99(split.vFrame));
    std::printf("  %-8s median %8.3f  p99 %8.3f\n", "update", Median(split.vUpdate), P99(split.vUpdate));
    std::printf("  %-8s median %8.3f  p99 %8.3f\n", "world", Median(split.vWorld), P99(split.vWorld));
    std::printf("  %-8s median %8.3f  p99 %8.3f\n", "ui", Median(split.vUi), P99(split.vUi));
    std::printf("  %-8s median %8.3f  p99 %8.3f\n", "swap", Median(split.vSwap), P99(split.vSwap));
    std::printf("timedemo backend=%s players=%d monsters=%d frames=%d frame_med=%.3f frame_p99=%.3f update_med=%.3f "
                "world_med=%.3f ui_med=%.3f swap_med=%.3f rss_mb=%.1f\n",
                szBackEnd, nPlayers, kMonsters, nFrames, Median(split.vFrame), P99(split.vFrame), Median(split.vUpdate),
                Median(split.vWorld), Median(split.vUi), Median(split.vSwap), ResidentMb());
    g_nSkyState = 0;
    return true;
}

// The own character's move request, alone and with a crowd of others in view: microseconds per request.
bool RunMoveRequests(int nCrowd) {
    g_uClock = 1000;
    benchsupport::FieldBenchWorld world(Ticks, Wall);
    if (!world.Open() || LoadItemList() != 1) {
        return false;
    }
    KXFieldScene& rScene = *world.pScene;
    world.own.m_nValue = 7;
    rScene.m_pMyHuman = &world.own;
    rScene.m_pObjectGroup->AddChild(&world.own);
    std::mt19937 rng(81);
    for (int i = 0; i < nCrowd; ++i) {
        const std::vector<uint8_t> m = CreateMessage(i, uint16_t(100 + i), false, rng);
        rScene.OnReceiveCreateHuman(m.data());
    }
    const int nStartX = kOriginX + kArea / 2;
    const int nStartZ = kOriginZ + kArea / 2;
    // A flat height grid around the crowd, as a map's attribute file would set it.
    g_nCellGridWidth = kCellGridSide;
    g_nCellGridHeight = kCellGridSide;
    g_nCellGridOriginX = nStartX - kCellGridSide / 2;
    g_nCellGridOriginY = nStartZ - kCellGridSide / 2;
    constexpr int kRequests = 2000;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kRequests; ++i) {
        world.own.ExpandRoute(nStartX, nStartZ, "", world.own.m_avRoute, nullptr);
        world.own.m_fX = float(nStartX) + 0.5f;
        world.own.m_fZ = float(nStartZ) + 0.5f;
        world.own.m_LastSentTarget = {0, 0};
        world.own.m_dwLastMoveRequest = 0;
        g_uClock += 2000;
        world.timer.GetServerTime();
        world.own.RequestMove(nStartX + 3 + i % 5, nStartZ + 2 - i % 3, 0, 0);
    }
    const double dUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / kRequests;
    std::printf("timedemo_move_request crowd=%d us=%.3f moved=%d\n", nCrowd, dUs,
                int(world.own.m_dwLastMoveRequest != 0));
    world.own.Unlink();
    rScene.m_pMyHuman = nullptr;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int nFrames = 300;
    std::vector<int> vPlayers = {0, 100, 200};
    std::string strBackEnd = "both";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) {
            nFrames = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--picture") == 0) {
            g_strPicture = argv[i + 1];
        } else if (std::strcmp(argv[i], "--rss-every") == 0) {
            g_nRssEvery = std::max(0, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--backend") == 0) {
            strBackEnd = argv[i + 1];
        } else if (std::strcmp(argv[i], "--players") == 0) {
            vPlayers.clear();
            for (const char* p = argv[i + 1]; *p != '\0';) {
                vPlayers.push_back(std::atoi(p));
                const char* pComma = std::strchr(p, ',');
                p = pComma != nullptr ? pComma + 1 : p + std::strlen(p);
            }
        }
    }
    if (argc > 1 && std::strcmp(argv[1], "--move-requests") == 0) {
        return RunMoveRequests(0) && RunMoveRequests(2000) ? 0 : 1;
    }
    if (strBackEnd == "null" || strBackEnd == "both") {
        for (int nPlayers : vPlayers) {
            if (!RunCase(nPlayers, nFrames, plat::GfxBackendKind::Null, nullptr, "null")) {
                return 1;
            }
        }
    }
    if (strBackEnd == "gl" || strBackEnd == "both") {
        plat::HWND hWnd = plat::OpenGlBenchWindow(kScreenWidth, kScreenHeight);
        if (hWnd == nullptr) {
            std::fprintf(stderr, "no GL window: the GL cases are left out\n");
            return 1;
        }
        bool bOk = true;
        for (int nPlayers : vPlayers) {
            bOk = bOk && RunCase(nPlayers, nFrames, plat::GfxBackendKind::OpenGL, hWnd, "gl");
        }
        plat::CloseGlBenchWindow(hWnd);
        return bOk ? 0 : 1;
    }
    return 0;
}
