// Least form of the scripted travel to a quest row's place until the travel itself is built: nothing moves
// and nothing is sent, so the travel flag stays clear and input is never held for it.
#include "field/field_scene.h"

void KXFieldScene::StartQuestTravel(int32_t) {}
