// Effect definition files: the lines of "Effect\skill4_fx3d.txt" into the definition table, then every
// defined layer built at a few times of its definition.
#include <cstddef>
#include <cstdint>
#include <string>

#include "effects/fx3d_def.h"
#include "effects/fx3d_node.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "sampledata/sample_fx3d.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    qelfuzz::WriteGameFile("Effect/skill4_fx3d.txt", pData, uSize);
    // The definition table is global, so without this reset records from an earlier input would be
    // checked and built again as if this file had defined them.
    ResetFx3DDefinitions();
    ParseFx3DFile("Effect\\skill4_fx3d.txt", 200, 0, 128);
    // Every record is checked; the first few with layers are built: one build already reaches the work cap.
    int nBuilt = 0;
    for (int i = 0; i < 128; ++i) {
        const Fx3Def& rDef = g_aFx3Defs[i];
        // All 128 records are tested, including those the file leaves undefined, so the values set
        // by a reset must satisfy these ranges too.
        if (rDef.m_vLayers.size() > size_t(kFx3DMaxLayers) || rDef.m_nDuration < 100 || rDef.m_nShakeLevel < 0 ||
            rDef.m_nShakeLevel > 9) {
            __builtin_trap();
        }
        if (!rDef.m_vLayers.empty() && nBuilt < 4) {
            ++nBuilt;
            KXEffectFx3D node(i, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0);
            // No frame runs here to supply a camera, so the node gets fixed unit axes for right
            // and up.
            node.m_vCamRight = Vector3{1.0f, 0.0f, 0.0f};
            node.m_vCamUp = Vector3{0.0f, 1.0f, 0.0f};
            for (int t = 0; t <= 2; ++t) {
                // Gives the start, the middle and the end: a duration of 900 is built at 0, 450
                // and 900.
                node.m_fTime = float(rDef.m_nDuration) * float(t) / 2.0f;
                node.BuildAllLayers(rDef);
                // The per-node caps hold whatever the file asks: vertices and work.
                if (node.VertexCount() > size_t(kFx3DMaxNodeVertices) ||
                    node.BuildWork() > uint32_t(kFx3DMaxNodeWork) + 1u) {
                    __builtin_trap();
                }
            }
        }
        // Covers the layers of every record, also those beyond the four that were built.
        for (const Fx3Layer& rLayer : rDef.m_vLayers) {
            if (rLayer.m_nCell < 0 || rLayer.m_nCell >= kFx3DCellCount || rLayer.m_nKind < 0 ||
                rLayer.m_nKind >= kFx3DLayerKinds) {
                __builtin_trap();
            }
        }
    }
    ResetFx3DDefinitions();
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.AddText("sample.txt", sampledata::SampleFx3DMainText());
    sink.AddText("overlay.txt", sampledata::SampleSkillOverlayText());
    // Mixes non-finite, huge and negative values with bad counts; level=99, for instance, must
    // still leave a shake level within 0..9.
    sink.AddText("hostile.txt", "SKILL 200 1 1\nL PART cell=spark_01 n=4096 life=nan s0=inf\n"
                                "L CROSS cell=slash_03 n=4096 k=64 stagger=-1e38 seed=-2147483648\n"
                                "L CYL cell=@wall seg=1024 rep=0 r0=1e30\nSOUND 2147483647 t=-99999999999\n"
                                "SKILL 327 -5 x 0\nL HELIX cell=trace_07 strands=64 seg=1024\nSHAKE level=99\n"
                                "SKILL 201 900 1\nL SPHERE cell=smoke_04 rep=-1 r0=nan\nL STREAK cell=slash_01\n");
    // Each line asks for 4096 * 64 = 262144 steps, about 10.5 million over forty lines. A stagger
    // of 1e9 dwarfs the duration of 1000, so elements that are still waiting may add work without
    // adding vertices, which the vertex cap alone would not bound.
    std::string strHeavy = "SKILL 200 1000 1\n";
    for (int i = 0; i < 40; ++i) {
        strHeavy += "L CROSS cell=slash_03 n=4096 k=64 h0=1 fi=0 stagger=1e9\n";
    }
    sink.AddText("forty_waiting_crosses.txt", strHeavy);
}
