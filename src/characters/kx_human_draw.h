// The placement rules of a character's drawing: where a rider sits on its mount, where the back piece
// hangs, and which way the two statue meshes face at their cells.
#pragma once
#include <cstdint>

// The three values a skinned model in a fixed placement is drawn with: the height offset a, the scale s and
// the side offset c.
struct ModelPlacement {
    float a;
    float s;
    float c;
};

constexpr int kBackPieceRows = 4;
constexpr int kBackPieceColumns = 20;
extern const float BackPieceOffsets[kBackPieceRows][kBackPieceColumns];

// The rider on a mount of class nMountClass drawn at mount factor f (nModelKind is the rider's kind, fScale
// its size factor; the two meshes are the mount's parts 0 and 1).
ModelPlacement ComputeRiderPlacement(int32_t nMountClass, float f, int32_t nMountPart0Mesh, int32_t nMountPart1Mesh,
                                     int32_t nModelKind, float fScale);
// The back piece of a character of the face code, skeleton class, kind and part 2 mesh, carrying item nCode.
ModelPlacement ComputeBackPiecePlacement(int32_t nFaceCode, int32_t nSkeletonClass, int32_t nModelKind,
                                         int32_t nPart2Mesh, int32_t nCode);

// The statue meshes and the yaw in degrees a statue at the truncated cell (x, z) faces.
constexpr int32_t kStatueMeshLarge = 2888;
constexpr int32_t kStatueMeshSmall = 2889;
float StatueYawDegrees(int32_t nX, int32_t nZ);
