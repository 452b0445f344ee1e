// The sample map attribute grid around the scene's start origin (world 2048, 2048): a safe town with an
// indoor hall, a blocked wall, a pond closed for walking and a player-versus-player field.
#pragma once

namespace sampledata {

// Rectangles in attribute cells (4 x 4 world units each), bounds included.
struct SampleAttributeArea {
    int m_nX1;
    int m_nY1;
    int m_nX2;
    int m_nY2;
    unsigned char m_byBits;
};

inline constexpr SampleAttributeArea kSampleTown{512, 512, 543, 543, 0x01};        // safe zone
inline constexpr SampleAttributeArea kSampleHall{520, 520, 523, 523, 0x01 | 0x08}; // safe and indoors
inline constexpr SampleAttributeArea kSampleWall{560, 512, 560, 540, 0x80};        // blocked
inline constexpr SampleAttributeArea kSamplePond{548, 548, 551, 551, 0x02};        // closed for walking
inline constexpr SampleAttributeArea kSampleArena{600, 600, 700, 700, 0x40};       // player versus player

inline constexpr SampleAttributeArea kSampleAttributeAreas[] = {kSampleTown, kSampleHall, kSampleWall, kSamplePond,
                                                                kSampleArena};

} // namespace sampledata
