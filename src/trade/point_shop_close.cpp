// Least form of the point shop window's close until the window is built (nothing is open to close).
#include "field/field_scene.h"

void KXFieldScene::ClosePointShopWindow() {}
