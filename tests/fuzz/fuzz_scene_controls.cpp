// The scene control-file reader on arbitrary bytes: whatever the records hold, the controls it builds stay
// within their limits and the scene and its controls go away cleanly.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "sampledata/sample_scenes_controls.h"
#include "scenes/scene.h"
#include "scenes/scene_controls.h"
#include "ui/s_control_container.h"

namespace {

class FuzzScene : public KXScene {
public:
    int OnControlEvent(int32_t, int32_t) override { return 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    auto* pScene = new FuzzScene();
    const int nResult = CreateControlsFromBytes(*pScene, pData, uSize, "fuzz.bin");
    if (nResult != 0 && nResult != 1) {
        __builtin_trap();
    }
    // Every control built can be found and walked.
    pScene->m_pControlContainer->FindControl(-1);
    pScene->m_pControlContainer->FrameUpdate(0);
    delete pScene;
    return 0;
}

// The sample server-select layout, one record of every type, and records with hostile fields.
QEL_FUZZ_SEEDS(sink) {
    using sampledata::ControlFileWriter;
    sink.Add("select_server.bin", sampledata::BuildSelectServerControls());
    ControlFileWriter every;
    every.Panel(1, 0, 0, 0, 0, 100, 100, 0xFFFFFFFF, 4, 1)
        .Button(2, 1, -1, 5, 5, 40, 20, 0xFF00FF00, 1, 3)
        .CheckBox(3, 1, -1, 5, 30, 16, 16, 0xFFFFFFFF)
        .ListBox(4, 1, -1, 20, 5, 0, 50, 100, 80, 0x80000000, 4, 1, 2)
        .ProgressBar(5, 0, -1, 10, 100, 0, 200, 100, 10, 0xFF00FF00, 0xFF000000, 3)
        .Text(6, 0, -2, 0, 220, 100, 16, 0xFFFFFFFF, 1, 0x80000000, 1, 1, 7)
        .EditBox(7, 0, -1, 0, 240, 100, 20, 0xFFFFFFFF, 1, 0, 1, 0, 12, 1, "initial")
        .View3D(8, 0, 55, 200, 0, 64, 64)
        .Grid(9, 0, 12, 300, 0, 160, 96, 3, 5, 0x40);
    sink.Add("every_type.bin", every.GetBytes());
    ControlFileWriter hostile;
    hostile.ListBox(10, 0, -1, 0x7FFFFFFF, -5, -1000000, 0x7FFFFFFF, -1, 0, 0, 99, 7, 255)
        .Text(11, 12345, -2, 0, 0, 0, 0, 0, 7, 0, -9, 99, 1000)
        .EditBox(12, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 7, std::string(128, 'x'))
        .Grid(13, 0, -1, 0, 0, 1, 1, 0x7FFFFFFF, 0x7FFFFFFF, 0xFFFFFFFF)
        .ProgressBar(14, 0, -1, -5, 0, 0, 0, 0, 0, 0, 0, 0)
        .Raw({16, 0, 0, 0, 1, 2});
    sink.Add("hostile.bin", hostile.GetBytes());
    sink.Add("unknown_type.bin", std::vector<uint8_t>{99, 0, 0, 0, 1, 2, 3, 4});
}
