// "object.bin": the footprint records stored scrambled, a check sum over the stored bytes, and the two
// message boxes of a missing or damaged file.
#include "models/object_table.h"

#include <cstring>
#include <vector>

#include "models/list_text_reader.h"
#include "models/mesh_manager.h"
#include "packs/interop_constants.h"
#include "platform/win/message_box.h"

// Loads the footprint table into one global array and reports whether the file was whole.
// ReadObjectTable reads the bytes, DecodeObjectTable copies, sums and unscrambles them inside the
// array, and a result other than Ok becomes a message box and a return of 0. The array is
// overwritten before the result is known, so a failed check leaves decoded bytes in it.
uint8_t g_aObjectFootprints[kObjectFootprintCount][kObjectFootprintRows][kObjectFootprintColumns];

static_assert(sizeof(g_aObjectFootprints) == interop::kObjectTableBytes);

ObjectTableResult DecodeObjectTable(const uint8_t* pData, size_t uSize) {
    uint8_t* pTable = &g_aObjectFootprints[0][0][0];
    const size_t uTableBytes = sizeof(g_aObjectFootprints);
    const size_t uStored = uSize < uTableBytes ? uSize : uTableBytes;
    std::memset(pTable, 0, uTableBytes);
    if (uStored > 0) {
        std::memcpy(pTable, pData, uStored);
    }
    // The sum has to run before the unscrambling loop, which overwrites the same bytes in place.
    uint32_t dwSum = 0;
    for (size_t p = 0; p < uStored; ++p) {
        const uint32_t uRecord = uint32_t(p / interop::kObjectTableRecordBytes);
        const uint32_t uRow = uint32_t(p % interop::kObjectTableRecordBytes) / kObjectFootprintColumns;
        dwSum += interop::ObjectTableCheckTerm(pTable[p], uRecord, uRow);
    }
    for (size_t p = 0; p < uTableBytes; ++p) {
        pTable[p] = interop::UnscrambleObjectTableByte(pTable[p], uint32_t(p));
    }
    // A file without the whole table and its sum is damaged, whatever its bytes add up to.
    if (uSize < uTableBytes + sizeof(uint32_t)) {
        return ObjectTableResult::ChecksumMismatch;
    }
    // The sum follows the 2048 x 16 x 16 = 524288 table bytes, low byte first: 01 02 00 00 reads
    // as 513. Bytes after these four are ignored.
    const uint8_t* pSum = pData + uTableBytes;
    const uint32_t dwStored = uint32_t(pSum[0]) | uint32_t(pSum[1]) << 8 | uint32_t(pSum[2]) << 16 |
                              uint32_t(pSum[3]) << 24;
    return dwStored == dwSum ? ObjectTableResult::Ok : ObjectTableResult::ChecksumMismatch;
}

int32_t MeshManager::ReadObjectTable() {
    std::vector<uint8_t> vBytes;
    if (!ReadGameFileWhole("object.bin", "rb", vBytes)) {
        plat::MessageBoxA(nullptr, "Can't read object.bin", "ERROR", plat::kMB_OK);
        return 0;
    }
    if (DecodeObjectTable(vBytes.data(), vBytes.size()) != ObjectTableResult::Ok) {
        plat::MessageBoxA(nullptr, "Object.bin File Crashed", "CheckSum Error", plat::kMB_OK);
        return 0;
    }
    return 1;
}
