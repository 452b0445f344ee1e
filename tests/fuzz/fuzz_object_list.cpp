// The map object list parser: the input's first two bytes pick the tile (and whether there is one), the
// rest is the list, read into typed objects, effects, seas and lights of a container that is then freed.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/fuzz_target.h"
#include "sampledata/sample_world_list.h"
#include "world/kx_ground.h"
#include "world/kx_object_container.h"

// Builds a fresh ground for each input, sets its tile from the first two bytes and lets a
// container load the remaining bytes and run one frame. The container is destroyed before the
// ground, and the ground's sea table is cleared in between. Nothing is compared here, so a finding
// is a crash or a sanitizer report.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::InputCursor cursor(pData, uSize);
    const uint8_t byTileX = cursor.TakeByte();
    const uint8_t byTileZ = cursor.TakeByte();
    auto pGround = std::make_unique<KXGround>();
    // The remainder keeps both tile numbers within 0..39. The top bit of the first byte also
    // counts in it: 0x80 | 17 is 145, which gives tile 25, but the container is then built without
    // the ground.
    pGround->SetTilePosition(byTileX % 40, byTileZ % 40);
    const bool bWithTile = (byTileX & 0x80) == 0;
    {
        // The inner block ends the container's life while the ground it was given still exists.
        KXObjectContainer container(bWithTile ? pGround.get() : nullptr);
        container.LoadObjectRecords(cursor.Data(), cursor.Size(), "env\\Fuzz.dat");
        container.FrameUpdate(0);
    }
    // The container freed the seas the tile's table still names.
    for (KXSea*& rSea : pGround->m_apSea) {
        // Taken by reference, so the table's own pointers are cleared and not copies of them,
        // before pGround is destroyed at the return.
        rSea = nullptr;
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    // Puts the two tile bytes in front of the list, in the order the target takes them.
    auto WithTile = [](uint8_t x, uint8_t z, const sampledata::Bytes& v) {
        sampledata::Bytes vOut = {x, z};
        vOut.insert(vOut.end(), v.begin(), v.end());
        return vOut;
    };
    const sampledata::Bytes vSample = sampledata::BuildObjectListFile(sampledata::SampleObjectListRecords());
    sink.Add("sample_tile", WithTile(17, 16, vSample));
    sink.Add("sample_no_tile", WithTile(0x80 | 17, 16, vSample));
    sink.Add("southern_tile", WithTile(28, 24,
                                       sampledata::BuildObjectListFile({{312, 48.0f, 34.0f, 1.0f},
                                                                        {2, 60.0f, 60.0f, 1.0f, 0.0f, 40, 20},
                                                                        {311, 127.5f, 127.5f, 1.0f}})));
    sink.Add("effects", WithTile(18, 30,
                                 sampledata::BuildObjectListFile({{501, 4, 4, 1, 0, 0, 0, 1.0f, 1.0f},
                                                                  {503, 4, 4, 1, 0, 0, 0, 1.0f, 2.0f},
                                                                  {506, 4, 4, 1, 0, 0, 0, 1.0f, 1.0f},
                                                                  {2035, 62.5f, 86.5f, 1.0f},
                                                                  {1846, 8, 8, 1},
                                                                  {1980, 8, 8, 1},
                                                                  {10, 8, 8, 1},
                                                                  {532, 8, 8, 1, 0, 0, 0, 1.0f, 1.0f}})));
    std::vector<sampledata::SampleObjectRecord> vLights(8, {511, 10.0f, 10.0f, 2.0f});
    sink.Add("too_many_lights", WithTile(17, 16, sampledata::BuildObjectListFile(vLights)));
    sampledata::Bytes vCut = sampledata::BuildObjectListFile({{600, 1, 1, 1}, {501, 1, 1, 1}});
    // Dropping three bytes makes the data end earlier than the builder wrote it, to try a list
    // that stops inside a record.
    vCut.resize(vCut.size() - 3);
    sink.Add("cut_record", WithTile(17, 16, vCut));
}
