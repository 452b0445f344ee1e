// KXFieldScene: the field scene (the part the scene switch creates).
#pragma once
#include "scenes/scene.h"

class KXFieldScene : public KXScene {
public:
    KXFieldScene();
    ~KXFieldScene() override;
};
