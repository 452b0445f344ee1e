// The scene control file format: record types, block sizes, the decoded fields of one record, and the
// builder that turns a file's bytes into controls of a scene (KXScene::CreateSceneControls reads the file
// and calls it).
#pragma once
#include <cstddef>
#include <cstdint>

class KXScene;

constexpr uint32_t kControlRecordPanel = 1;
constexpr uint32_t kControlRecordButton = 2;
constexpr uint32_t kControlRecordCheckBox = 3;
constexpr uint32_t kControlRecordListBox = 6;
constexpr uint32_t kControlRecordProgressBar = 10;
constexpr uint32_t kControlRecordText = 12;
constexpr uint32_t kControlRecordEditableText = 13;
constexpr uint32_t kControlRecord3DObj = 15;
constexpr uint32_t kControlRecordGrid = 16;
constexpr size_t kControlBlockMaxSize = 184;
constexpr size_t kControlInitialTextBytes = 128;
// The ints of a block: every field up to the edit box's initial text at offset 56.
constexpr size_t kControlBlockWords = 14;

// The bytes of a type's block after its u32 type; 0 for the types no control is made of.
size_t GetControlBlockSize(uint32_t uType);

// One record: its type and the i32 at each block offset 4k (id 0, parent 4, picture 8, then the type's own
// fields), and an edit box's initial text (always terminated).
struct ControlRecordFields {
    uint32_t m_uType = 0;
    int32_t m_anWords[kControlBlockWords] = {};
    char m_szText[kControlInitialTextBytes + 1] = {};

    // The int at a block offset (a multiple of 4 below 56).
    int32_t At(size_t uOffset) const { return m_anWords[uOffset / 4]; }
};
ControlRecordFields DecodeControlBlock(uint32_t uType, const uint8_t* pBlock, size_t uBlockSize);

// The binary file name of a scene layout name: "_" anywhere makes ".bin" replace the last seven characters,
// else "bin" the last three. False for names too short for that or of 128 characters or more.
bool MakeControlFileName(const char* szLayoutName, char* szOut, size_t uCapacity);

// Builds the controls of a control file's bytes into the scene's container; 1 when every record was read,
// 0 at the first failing record (controls made before it stay).
int CreateControlsFromBytes(KXScene& rScene, const uint8_t* pData, size_t uSize, const char* szFileName);
