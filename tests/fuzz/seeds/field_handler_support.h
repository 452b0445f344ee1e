// What the field scene's handler targets share: a table of handlers picked by the input's first byte, the
// message made from the rest, an object manager that never switches scenes, a fresh current field scene
// with its controls, and seeds made from a sample message whole and one byte short.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"

class SGridControl;

namespace qelfuzz {

class QuietManager : public ObjectManager {
public:
    void SwitchScene(int32_t) override {}
};

using FieldHandler = int32_t (KXFieldScene::*)(const uint8_t*);
struct FieldHandlerRow {
    uint16_t wType;
    FieldHandler pHandler;
};

// The row byte 0 picks, and the message of the rest with the row's type, its size field kept within the
// bytes given (the receive layer guarantees that much). Null when the input is too short for a header.
const FieldHandlerRow* PickFieldHandler(std::span<const FieldHandlerRow> vRows, const uint8_t* pData, size_t uSize,
                                        std::vector<uint8_t>& vMessage);

// A field scene made current (the previous one is put back by the destructor), with added controls.
class FuzzFieldScene {
public:
    FuzzFieldScene();
    ~FuzzFieldScene();
    FuzzFieldScene(const FuzzFieldScene&) = delete;
    FuzzFieldScene& operator=(const FuzzFieldScene&) = delete;

    SGridControl* AddGrid(int32_t nId, int nRows, int nColumns);
    void AddTexts(std::initializer_list<int32_t> ids);

    KXFieldScene* pScene = nullptr;

private:
    SceneInterface* m_pOld = nullptr;
};

// The frames that follow a message, where what it left is used a frame later (countdowns, timers, fades):
// the scene's frame step at the clock the message came at, one second and one minute later. The game clock
// is put back afterwards.
void RunFieldFrames(KXFieldScene& scene);

// The index of the first row of the type, -1 when there is none.
int FindFieldHandler(std::span<const FieldHandlerRow> vRows, uint16_t wType);
// Two seeds: the pick byte before the message, and the same with the size field one byte short.
void AddFieldHandlerSeeds(SeedSink& sink, const std::string& strName, uint8_t byPick,
                          const std::vector<uint8_t>& vMessage);

// A message type and its exact size, for the targets that dispatch it at, below and above that size.
struct SizedMessageType {
    uint16_t wType;
    size_t uSize;
};
// The body (cut at 64 KiB) as a message of the type: the size mode (0..3) says whether its size field is the
// type's exact size, one less, one more or the body's own (at least a header); the body is padded with zeros
// up to that size.
std::vector<uint8_t> BuildSizedMessage(const SizedMessageType& type, uint8_t bySizeMode, const uint8_t* pBody,
                                       size_t uBody);
// The scene's dispatcher takes every message it is given and never writes into it: traps otherwise.
void DispatchUnchanged(KXFieldScene& scene, std::vector<uint8_t>& vMessage);
// The input of a pick byte, a size mode and a message (one part of a sequence input).
std::vector<uint8_t> SizedInput(uint8_t byPick, uint8_t bySizeMode, const std::vector<uint8_t>& vMessage);
// The seed of a pick byte, a size mode and a message; and the message's three seeds at its exact size, one
// byte short ("_short") and one byte long ("_long").
void AddSizedSeed(SeedSink& sink, const std::string& strName, uint8_t byPick, uint8_t bySizeMode,
                  const std::vector<uint8_t>& vMessage);
void AddSizedSeeds(SeedSink& sink, const std::string& strName, uint8_t byPick, const std::vector<uint8_t>& vMessage);

} // namespace qelfuzz
