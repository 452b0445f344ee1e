// The server-select, character-select and demo scenes (the part the scene switch creates).
#pragma once
#include "scenes/scene.h"

class KXSelectServerScene : public KXScene {
public:
    KXSelectServerScene();
    ~KXSelectServerScene() override;
};

class KXSelectCharScene : public KXScene {
public:
    KXSelectCharScene();
    ~KXSelectCharScene() override;
};

class KXDemoScene : public KXScene {
public:
    KXDemoScene();
    ~KXDemoScene() override;
    // Always 0.
    int InitializeScene() override;
};
