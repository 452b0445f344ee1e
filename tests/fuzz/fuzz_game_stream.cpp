// Bytes from the game server: a received stream cut into reads of sizes the input decides, taken apart
// by the game socket and dispatched to the current scene, as the window procedure's socket notification
// does it.
//
// Input: a scene byte, a chunking byte, a mode byte, then the stream. In framed mode the stream is a
// sequence of plain messages (each begins with its 16-bit size) that the target frames and scrambles
// with the protocol profile, so the messages reach the handlers; in raw mode the bytes go as they are.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/core_messages.h"
#include "core/fake_socket_backend.h"
#include "core/game_socket.h"
#include "core/message_framing.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "core/protocol_profile.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "fuzz/seeds/render_world.h"
#include "sampledata/sample_data.h"

namespace {

constexpr int32_t kScenes[3] = {kSceneCodeSelectServer, kSceneCodeSelectChar, kSceneCodeField};

// Scene builds while an input's messages are dispatched: a message that switches the scene (entering the
// world, a server move, a lost connection with the own character in the field) builds the next scene, and a
// field build costs seconds under the sanitizers. The first such build ends the input's stream (the socket
// is closed, so no later message and no final close builds another one); the new scene still hears the
// messages of the following inputs that pick it.
bool g_bDispatching = false;
int g_nStreamBuilds = 0;

SceneInterface* CountedSceneBuild(int32_t nCode) {
    if (g_bDispatching && ++g_nStreamBuilds == 1 && g_pMainSocket != nullptr) {
        g_pMainSocket->Close();
    }
    return CreateSceneForCode(nCode);
}

// The manager that shows the scene, made with it on first use and kept to the end of the process.
ObjectManager* SceneManager(int32_t nScene) {
    static ObjectManager* s_apManagers[3] = {};
    const size_t uAt = nScene == kScenes[0] ? 0 : nScene == kScenes[1] ? 1 : 2;
    if (s_apManagers[uAt] == nullptr) {
        s_apManagers[uAt] = new ObjectManager();
        s_apManagers[uAt]->SwitchScene(nScene);
    }
    return s_apManagers[uAt];
}

NewApp& App() {
    static NewApp* s_pApp = [] {
        const std::string& strFolder = qelfuzz::EnterGameFolder();
        sampledata::WriteSampleData(strFolder);
        qelfuzz::FuzzRenderDevice(); // the scenes may draw and load textures
        SetSceneFactory(CountedSceneBuild);
        return new NewApp(); // kept to the end of the process
    }();
    // The three scenes are built before the first input is timed (the empty input of the start).
    static const bool s_bScenes = [] {
        for (const int32_t nScene : kScenes) {
            SceneManager(nScene);
        }
        return true;
    }();
    (void)s_bScenes;
    return *s_pApp;
}

// Frames every whole plain message of the stream in place; sizes outside 12..remaining stay as they are
// and end the framing (the socket must then refuse them).
void FrameStream(std::vector<uint8_t>& vStream) {
    size_t uAt = 0;
    while (uAt + kMsgHeaderSize <= vStream.size()) {
        const uint16_t wSize = GetMsgSize(vStream.data() + uAt);
        if (wSize < kMsgHeaderSize || wSize > vStream.size() - uAt) {
            return;
        }
        FrameMessageInPlace(GetProtocolProfile(), vStream.data() + uAt, wSize, GetMsgKeyIndex(vStream.data() + uAt));
        uAt += wSize;
    }
}

// The size of read n: the whole stream at once for 0, else a pattern of small and large reads.
size_t ChunkSize(uint8_t byChunking, size_t n) {
    if (byChunking == 0) {
        return SIZE_MAX;
    }
    static constexpr size_t kSteps[4] = {1, 7, 61, 1500};
    return kSteps[(byChunking >> (2 * (n % 4))) & 3] + (byChunking & 0x0F) * (n % 3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    NewApp& rApp = App();
    qelfuzz::InputCursor input(pData, uSize);
    const int32_t nScene = kScenes[input.TakeByte() % 3];
    const uint8_t byChunking = input.TakeByte();
    const bool bFramed = (input.TakeByte() & 1) == 0;
    std::vector<uint8_t> vStream(input.Data(), input.Data() + input.Size());
    if (bFramed) {
        FrameStream(vStream);
    }

    FakeSocketBackend sockets;
    GameSocket socket;
    g_pMainSocket = &socket;
    // One manager per scene for the whole run, each built with its scene once: building the field scene
    // (every window of the field start) for each input made an input cost seconds, and a second build in
    // the same input (a message that enters the world) a gigabyte under the sanitizers. A scene a message
    // switched away from is built again by the next input that asks for it.
    ObjectManager* pManager = SceneManager(nScene);
    g_pObjectManager = pManager;
    const int32_t nShown =
        pManager->GetCurrentSceneCode() == kSceneCodeFieldAgain ? kSceneCodeField : pManager->GetCurrentSceneCode();
    if (nShown != nScene) {
        pManager->SwitchScene(nScene);
    }
    g_pCurrentScene = pManager->GetCurrentScene();
    if (socket.Connect("127.0.0.1", 4000, 0, kMainSocketMessage) == 0) {
        __builtin_trap();
    }
    g_bDispatching = true;
    g_nStreamBuilds = 0;
    size_t uAt = 0;
    for (size_t n = 0; uAt < vStream.size() && socket.GetSocketHandle() != 0; ++n) {
        const size_t uTake = std::min(ChunkSize(byChunking, n), vStream.size() - uAt);
        sockets.QueueReceive(std::vector<uint8_t>(vStream.begin() + static_cast<std::ptrdiff_t>(uAt),
                                                  vStream.begin() + static_cast<std::ptrdiff_t>(uAt + uTake)));
        uAt += uTake;
        rApp.OnSocketNotification(&socket, socket.GetSocketHandle(), plat::FD_READ);
        pManager->DeleteDeadNodes();
    }
    // The server closes: the scene hears of the lost connection. Not the field: with its own character it
    // leaves for the server list, and building the field again would cost the next field input seconds
    // (the field's lost connection is fuzzed by the field dispatch and server move targets).
    if (socket.GetSocketHandle() != 0 && nScene != kSceneCodeField) {
        rApp.OnSocketNotification(&socket, socket.GetSocketHandle(), plat::WSAMAKESELECTREPLY(plat::FD_CLOSE, 0));
    }
    g_bDispatching = false;
    pManager->DeleteDeadNodes();
    g_pMainSocket = nullptr;
    return 0;
}

namespace {

std::vector<uint8_t> PlainMessage(uint16_t wType, size_t uSize, uint8_t bySeed) {
    std::vector<uint8_t> v(uSize, 0);
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(uSize));
    v[2] = bySeed; // the key index the target frames with
    SetMsgU16(v.data(), 4, wType);
    for (size_t i = kMsgHeaderSize; i < uSize; ++i) {
        v[i] = static_cast<uint8_t>(bySeed + i * 7);
    }
    return v;
}

} // namespace

QEL_FUZZ_SEEDS(sink) {
    struct Seed {
        const char* szName;
        uint16_t wType;
        size_t uSize;
    };
    static const Seed kSeeds[] = {
        {"login_reply", MSG_LoginReply, kLoginReplyMinSize},
        {"character_list_a", MSG_CharacterListA, kCharacterListMessageMinSize},
        {"character_list_b_short", MSG_CharacterListB, 100},
        {"enter_world", MSG_EnterWorld, kEnterWorldMinSize},
        {"item_slot_update", MSG_ItemSlotUpdate, sizeof(MsgItemSlotUpdate)},
        {"move", MSG_Move, 24},
        {"attack_single", MSG_AttackSingle, 32},
        {"attack_area", MSG_AttackArea, 48},
        {"attack_multi", MSG_AttackMulti, 64},
        {"unknown_type", 9999, 16},
    };
    for (uint8_t byScene = 0; byScene < 3; ++byScene) {
        for (const Seed& seed : kSeeds) {
            std::vector<uint8_t> v = {byScene, static_cast<uint8_t>(byScene == 1 ? 0x9C : 0), 0};
            const std::vector<uint8_t> vMessage =
                PlainMessage(seed.wType, seed.uSize, static_cast<uint8_t>(byScene * 31));
            v.insert(v.end(), vMessage.begin(), vMessage.end());
            sink.Add(std::string(seed.szName) + "_scene" + std::to_string(byScene), v);
        }
    }
    // Two messages in one read, then one cut by the read sizes; and raw bytes with a bad size field.
    std::vector<uint8_t> vPair = {2, 0x1B, 0};
    for (const Seed& seed : {kSeeds[5], kSeeds[4], kSeeds[6]}) {
        const std::vector<uint8_t> vMessage = PlainMessage(seed.wType, seed.uSize, 5);
        vPair.insert(vPair.end(), vMessage.begin(), vMessage.end());
    }
    sink.Add("three_messages_chunked", vPair);
    sink.Add("raw_bad_size", std::vector<uint8_t>{0, 0, 1, 4, 0, 0, 0, 0x10, 0, 0x33, 0x33, 0, 0, 0, 0, 0, 0});
}
