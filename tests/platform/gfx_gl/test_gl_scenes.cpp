// The scene table on the GL back end (pictures compared with the expected PNGs) and on the null back
// end (the state each draw records is the state the front end holds, and both back ends see the same).
#include <gtest/gtest.h>

#include "gl_scenes.h"
#include "platform/gfx/device_null.h"

using namespace plat;

namespace gltest {
namespace {

std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& str : v) {
        s += str + "\n";
    }
    return s;
}

std::string SceneName(const ::testing::TestParamInfo<Scene>& info) {
    return info.param.szName;
}

class GlScene : public ::testing::TestWithParam<Scene> {};

TEST_P(GlScene, DrawsTheExpectedPicture) {
    const Scene& scene = GetParam();
    TestDevice gl;
    ASSERT_TRUE(gl.Create(GfxBackendKind::OpenGL, scene.options)) << gl.Error();
    std::vector<uint64_t> vGlDigests;
    {
        SceneContext c(gl.Device());
        scene.pfnDraw(c);
        EXPECT_TRUE(c.Failures().empty()) << Joined(c.Failures());
        vGlDigests = c.DrawDigests();
    }
    Picture picture;
    ASSERT_TRUE(gl.ReadBackBuffer(picture));
    EXPECT_TRUE(MatchesExpected(scene.szName, picture, scene.nTolerance));
    EXPECT_EQ(GetGlBackendStats(gl.Device())->uDraws, vGlDigests.size());
    gl.Release();

    TestDevice null;
    ASSERT_TRUE(null.Create(GfxBackendKind::Null, scene.options)) << null.Error();
    SceneContext n(null.Device());
    scene.pfnDraw(n);
    EXPECT_EQ(n.DrawDigests(), vGlDigests) << "the front end held other states on the two back ends";
}

INSTANTIATE_TEST_SUITE_P(Scenes, GlScene, ::testing::ValuesIn(Scenes()), SceneName);

class NullScene : public ::testing::TestWithParam<Scene> {};

// Headless: every call of the scene succeeds and each draw record holds the front end's state.
TEST_P(NullScene, RecordsTheFrontEndState) {
    const Scene& scene = GetParam();
    ScopedNullRecording recording;
    TestDevice null;
    ASSERT_TRUE(null.Create(GfxBackendKind::Null, scene.options)) << null.Error();
    SceneContext c(null.Device());
    scene.pfnDraw(c);
    EXPECT_TRUE(c.Failures().empty()) << Joined(c.Failures());
    const NullBackend* pNull = GetNullBackend(null.Device());
    ASSERT_NE(pNull, nullptr);
    ASSERT_EQ(pNull->Draws().size(), c.DrawDigests().size());
    for (size_t i = 0; i < pNull->Draws().size(); ++i) {
        EXPECT_EQ(DigestOfNullDraw(&pNull->Draws()[i]), c.DrawDigests()[i]) << "draw " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, NullScene, ::testing::ValuesIn(Scenes()), SceneName);

} // namespace
} // namespace gltest
