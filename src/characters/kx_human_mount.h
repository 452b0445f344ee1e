// The mount rules of a character: which model a mount item rides, the skin table of the mount numbers,
// the base HP of the mount models and the grade of a pet aptitude.
#pragma once
#include <cstdint>

// Base maximum HP by mount model index 0..27 (a mount that is no extra mount).
constexpr int kMountModelIndexCount = 28;
extern const int32_t MountMaxHpTable[kMountModelIndexCount];

// Mount numbers that carry a skin.
constexpr int kFirstMountSkin = 11;
constexpr int kLastMountSkin = 200;

// One row of the mount skin table; a factor of kKeepMountFactor leaves the mount's factor as it is, and
// kMountFactorOfKind takes the factor of the row's model type and part 0 mesh.
struct MountSkinRow {
    int16_t m_nCode;
    int16_t m_nModelType;
    float m_fFactor;
    int16_t m_asPart[3][2]; // parts 0..2: mesh, texture
    int16_t m_nPart3Mesh;
    uint8_t m_acTint[3];
    uint8_t m_acSavedTint[3];
};
constexpr float kKeepMountFactor = -1.0f;
constexpr float kMountFactorOfKind = -2.0f;

// The row of a skin code, or null (codes without a row, or outside 11..200).
const MountSkinRow* FindMountSkinRow(int nCode);

// True for the item codes that are mounts by their code alone: 2360..2389, 3980..3998 and 2960..2999.
bool IsMountItemCode(int nCode);
// The mount index of a mount item code before a special model overrides it.
int MountIndexOfCode(int nCode);
// The index into MountMaxHpTable of a mount that is no extra mount, from its code and mount index;
// an index outside the table gives 0.
int MountHpModelIndex(int nCode, int nMountIndex);

// Grade 0..4 of an aptitude in percent.
int PetAptitudeGrade(int nPercent);

