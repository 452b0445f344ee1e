// Constants that our data files share with the tools that write them: the language pack keystream,
// the data-file keys and the object table's key and check sum. They exist so that files round-trip
// between writer and reader, nothing more.
//
// None of this is a secret and none of it protects anything: the values sit in the program in
// the clear and anyone can undo the scrambling. Never reuse them, or this module, to protect
// data, passwords, keys or messages.
#pragma once
#include <cstdint>

namespace interop {

// Language pack keystream: the byte at absolute file position p (from offset 8 on) is XORed with
// PackKeystreamByte(p). Writer and reader must agree on these values.
constexpr uint32_t kPackKeystreamSeed = 0x51454C31u; // "QEL1"
constexpr uint32_t kPackKeystreamMul1 = 0x7FEB352Du;
constexpr uint32_t kPackKeystreamMul2 = 0x846CA68Bu;

// The keystream hash of a position: multiplications, exclusive-ors and right shifts.
uint32_t PackKeystreamHash(uint32_t uPosition);
// The hash folded onto itself; its low 8 bits scramble one byte.
inline uint8_t PackKeystreamByte(uint32_t uPosition) {
    uint32_t h = PackKeystreamHash(uPosition);
    return static_cast<uint8_t>(h ^ (h >> 16));
}

// ---- Game data files: item list, skill data, numbered text table and server list ----
// ".\ItemList.bin", "SkillData.bin" and "UI\strdef.bin" store every byte XOR this one byte.
constexpr uint8_t kDataFileXorByte = 0x6B;

// "./serverlist.bin": byte k (0..63) of every 64-byte entry is stored as the plain byte plus
// kServerListKey[63 - k], modulo 256. Exactly 64 key bytes (the terminator is not part of the key).
constexpr int kServerListKeySize = 64;
inline constexpr char kServerListKey[kServerListKeySize + 1] =
    "QEL server list interop key - no secrecy, only file round trips.";
static_assert(sizeof(kServerListKey) == kServerListKeySize + 1);
inline uint8_t ServerListKeyByte(int nIndex) {
    return static_cast<uint8_t>(kServerListKey[nIndex]);
}

// ---- Numbered text table "UI\strdef.bin": the check value after the 256,000 stored bytes ----
// 32-bit FNV-1a over the stored bytes as they lie in the file (before the XOR), written after them
// as a little-endian signed 32-bit value. It only tells a damaged file from a whole one.
constexpr uint32_t kStrdefCheckBasis = 0x811C9DC5u;
constexpr uint32_t kStrdefCheckPrime = 0x01000193u;
inline int32_t StrdefCheckValue(const uint8_t* pBytes, uint32_t uCount) {
    uint32_t h = kStrdefCheckBasis;
    for (uint32_t i = 0; i < uCount; ++i) {
        h = (h ^ pBytes[i]) * kStrdefCheckPrime;
    }
    return static_cast<int32_t>(h);
}

// ---- Object footprint table "object.bin": 2048 records of 256 bytes, then a 32-bit check sum ----
// Byte p of the table is stored as (plain + key[p mod 170] + p) mod 256 and read back by subtracting
// both again. The check sum adds, over the stored bytes, each byte times a weight taken from its
// record number and its 16-byte row; it only tells a damaged file from a whole one.
constexpr int kObjectTableKeySize = 170;
inline constexpr char kObjectTableKey[kObjectTableKeySize + 1] =
    "QEL object footprint table interop key - it only lets the tool and the client agree on the bytes; "
    "it hides nothing, guards nothing: anyone may read it here, in the clear.";
static_assert(sizeof(kObjectTableKey) == kObjectTableKeySize + 1);
constexpr uint32_t kObjectTableRecords = 2048;
constexpr uint32_t kObjectTableRecordBytes = 256;
constexpr uint32_t kObjectTableBytes = kObjectTableRecords * kObjectTableRecordBytes;

inline uint8_t ObjectTableKeyByte(uint32_t uPosition) {
    return static_cast<uint8_t>(kObjectTableKey[uPosition % kObjectTableKeySize]);
}
// test seam: fixtures are written the way the game reads them
inline uint8_t ScrambleObjectTableByte(uint8_t byPlain, uint32_t uPosition) {
    return static_cast<uint8_t>(byPlain + ObjectTableKeyByte(uPosition) + uPosition);
}
inline uint8_t UnscrambleObjectTableByte(uint8_t byStored, uint32_t uPosition) {
    return static_cast<uint8_t>(byStored - ObjectTableKeyByte(uPosition) - uPosition);
}
// The weight of a stored byte of record nRecord (0..2047), row nRow (0..15) in the check sum.
inline uint32_t ObjectTableCheckWeight(uint32_t uRecord, uint32_t uRow) {
    return (uRecord + 1u) * 17u + uRow + 1u;
}
// The contribution of one stored byte; the sum wraps around at 32 bits.
inline uint32_t ObjectTableCheckTerm(uint8_t byStored, uint32_t uRecord, uint32_t uRow) {
    return static_cast<uint32_t>(byStored) * ObjectTableCheckWeight(uRecord, uRow);
}

} // namespace interop
