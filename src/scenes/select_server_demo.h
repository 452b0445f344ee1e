// The server-select scene's living background: the choice of one of five backgrounds, their files, the
// demo character records ("UI\demo.bin" to "UI\demo4.bin") and their decoder.
#pragma once
#include <cstddef>
#include <cstdint>

class KXHuman;
class KXSnow;

constexpr int kDemoCharacterSlots = 50;
constexpr size_t kDemoRecordBytes = 60;
constexpr int kBackgroundKinds = 5;
constexpr int32_t kDemoServerId = 10000;

#pragma pack(push, 1)
// One demo character as the record file stores it (little-endian).
struct DemoRecord {
    int32_t m_nFaceCode;
    int32_t m_nHelmetCode;
    int32_t m_nArmourCode;
    int32_t m_nBackCode; // 0 none
    int32_t m_nRightHandCode;
    int32_t m_nLeftHandCode;
    uint8_t m_byRefine;
    uint8_t m_abyUnread25[3];
    int32_t m_nMountCode;
    float m_fX;
    float m_fZ;
    float m_fTargetX;
    float m_fTargetZ;
    int32_t m_nFacingDegrees;
    int32_t m_nMoveSpeed;
    int32_t m_nUnread56;
};
#pragma pack(pop)
static_assert(sizeof(DemoRecord) == kDemoRecordBytes);

// The files and the preset grid origin of one background kind.
struct LoginBackground {
    const char* m_szTerrain;
    const char* m_szObjects;
    int32_t m_nOriginX;
    int32_t m_nOriginY;
    const char* m_szRecords; // null: no demo characters
    const char* m_szCameraPath;
};
// Kinds outside 0..4 read kind 4.
const LoginBackground& GetLoginBackground(int32_t nKind);

// Up to 50 records from the bytes of a record file; a short last record keeps zeros for what it lacks.
// Returns the number of records.
int DecodeDemoRecords(const uint8_t* pData, size_t uSize, DemoRecord (&aRecords)[kDemoCharacterSlots]);

// The background kind of this run: the LoginDemo setting, or a random kind 0..3; sets the login music
// (the first music entry) to the kind's LoginMusic setting or back to the default.
int32_t ChooseLoginBackground();

// The mount a mount item code rides (2360..2389, 2960..2999 give code - 2045), else 0.
int32_t DemoMountItem(int32_t nMountCode);
