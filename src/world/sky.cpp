// KXSky and the scene's reference to it.
#include "world/sky.h"

#include <unordered_map>

namespace {

std::unordered_map<const KXScene*, KXSky*>& SceneSkies() {
    static std::unordered_map<const KXScene*, KXSky*> s_mapSkies;
    return s_mapSkies;
}

} // namespace

KXSky::KXSky() = default;

KXSky::~KXSky() {
    for (auto it = SceneSkies().begin(); it != SceneSkies().end();) {
        it = it->second == this ? SceneSkies().erase(it) : std::next(it);
    }
}

KXSky* GetSceneSky(const KXScene* pScene) {
    auto it = SceneSkies().find(pScene);
    return it != SceneSkies().end() ? it->second : nullptr;
}

void SetSceneSky(const KXScene* pScene, KXSky* pSky) {
    if (pSky == nullptr) {
        SceneSkies().erase(pScene);
    } else {
        SceneSkies()[pScene] = pSky;
    }
}
