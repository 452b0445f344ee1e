// Program-wide globals of the client core.
#include "core/camera.h"
#include "core/event_translator.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/game_socket.h"
#include "core/object_manager.h"
#include "core/render_hooks.h"

GameSocket* g_pMainSocket = nullptr;
GameSocket* g_pSecondSocket = nullptr;
plat::HWND g_hwnd = nullptr;
int32_t g_nBindPortStep = 0;
uint32_t g_nLastSendTime = 0;
uint16_t g_nLastSentType = 0;

TimerManager* g_pTimerManager = nullptr;
uint32_t g_nGameTime = 0;

ObjectManager* g_pObjectManager = nullptr;
// The field start leaves the camera at 18; the zoom key's first press therefore widens it.
float g_fCameraDistance = 18.0f;
SceneInterface* g_pCurrentScene = nullptr;
int32_t g_nStatLiveNodes = 0;
int32_t g_nStatVisitedNodes = 0;

SceneRenderHooks g_SceneRenderHooks;
EventTranslator* g_pEventTranslator = nullptr;

MotionEntry g_aMotionTable[kModelKinds][kMotionRows] = {};
MotionVariant g_aPlayerMotionVariants[2][kMotionRows][kPlayerMotionVariants] = {};
// The model sizes (ModelSizeTable) are defined with the character code, which holds their start values.
