// Bounds-checked little-endian reading and writing of file and wire records.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace plat {

// Reads fixed-width little-endian fields from a borrowed buffer. A read past the end fails,
// leaves the output untouched and marks the reader failed; every later read fails too, so a
// caller may read a whole record and check Ok() once.
class ByteReader {
public:
    ByteReader(const void* pData, size_t uSize) : m_pData(static_cast<const uint8_t*>(pData)), m_uSize(uSize) {}
    explicit ByteReader(const std::vector<uint8_t>& vData) : ByteReader(vData.data(), vData.size()) {}

    bool ReadU8(uint8_t& byOut) { return ReadLe(byOut); }
    bool ReadU16(uint16_t& wOut) { return ReadLe(wOut); }
    bool ReadU32(uint32_t& dwOut) { return ReadLe(dwOut); }
    bool ReadU64(uint64_t& uOut) { return ReadLe(uOut); }
    bool ReadI8(int8_t& nOut) { return ReadSigned(nOut); }
    bool ReadI16(int16_t& nOut) { return ReadSigned(nOut); }
    bool ReadI32(int32_t& nOut) { return ReadSigned(nOut); }
    bool ReadI64(int64_t& nOut) { return ReadSigned(nOut); }
    bool ReadF32(float& fOut) {
        uint32_t dw = 0;
        if (!ReadU32(dw)) {
            return false;
        }
        std::memcpy(&fOut, &dw, sizeof(fOut));
        return true;
    }
    bool ReadBytes(void* pOut, size_t uCount) {
        if (!Has(uCount)) {
            return false;
        }
        if (uCount != 0) {
            std::memcpy(pOut, m_pData + m_uPos, uCount);
        }
        m_uPos += uCount;
        return true;
    }
    bool ReadBytes(std::vector<uint8_t>& vOut, size_t uCount) {
        if (!Has(uCount)) {
            return false;
        }
        vOut.assign(m_pData + m_uPos, m_pData + m_uPos + uCount);
        m_uPos += uCount;
        return true;
    }
    bool ReadString(std::string& strOut, size_t uCount) {
        if (!Has(uCount)) {
            return false;
        }
        strOut.assign(reinterpret_cast<const char*>(m_pData) + m_uPos, uCount);
        m_uPos += uCount;
        return true;
    }
    bool Skip(size_t uCount) {
        if (!Has(uCount)) {
            return false;
        }
        m_uPos += uCount;
        return true;
    }
    // Moves to an absolute position inside the buffer (the end is allowed).
    bool Seek(size_t uPos) {
        if (m_bFailed || uPos > m_uSize) {
            m_bFailed = true;
            return false;
        }
        m_uPos = uPos;
        return true;
    }

    size_t Position() const { return m_uPos; }
    size_t Size() const { return m_uSize; }
    size_t Remaining() const { return m_uSize - m_uPos; }
    const uint8_t* Current() const { return m_pData + m_uPos; }
    bool Ok() const { return !m_bFailed; }

private:
    bool Has(size_t uCount) {
        if (m_bFailed || uCount > m_uSize - m_uPos) {
            m_bFailed = true;
            return false;
        }
        return true;
    }
    template <typename T> bool ReadLe(T& out) {
        if (!Has(sizeof(T))) {
            return false;
        }
        T value = 0;
        for (size_t i = 0; i < sizeof(T); ++i) {
            value |= static_cast<T>(static_cast<T>(m_pData[m_uPos + i]) << (8 * i));
        }
        m_uPos += sizeof(T);
        out = value;
        return true;
    }
    template <typename S> bool ReadSigned(S& out) {
        using U = std::make_unsigned_t<S>;
        U u = 0;
        if (!ReadLe(u)) {
            return false;
        }
        out = static_cast<S>(u);
        return true;
    }

    const uint8_t* m_pData;
    size_t m_uSize;
    size_t m_uPos = 0;
    bool m_bFailed = false;
};

// Writes fixed-width little-endian fields, either growing its own vector or into a fixed buffer
// of known capacity. A write that does not fit fails, writes nothing and marks the writer failed.
class ByteWriter {
public:
    ByteWriter() = default;
    ByteWriter(void* pBuffer, size_t uCapacity) : m_pFixed(static_cast<uint8_t*>(pBuffer)), m_uCapacity(uCapacity) {}

    bool WriteU8(uint8_t by) { return WriteLe(by); }
    bool WriteU16(uint16_t w) { return WriteLe(w); }
    bool WriteU32(uint32_t dw) { return WriteLe(dw); }
    bool WriteU64(uint64_t u) { return WriteLe(u); }
    bool WriteI8(int8_t n) { return WriteLe(static_cast<uint8_t>(n)); }
    bool WriteI16(int16_t n) { return WriteLe(static_cast<uint16_t>(n)); }
    bool WriteI32(int32_t n) { return WriteLe(static_cast<uint32_t>(n)); }
    bool WriteI64(int64_t n) { return WriteLe(static_cast<uint64_t>(n)); }
    bool WriteF32(float f) {
        uint32_t dw = 0;
        std::memcpy(&dw, &f, sizeof(f));
        return WriteU32(dw);
    }
    bool WriteBytes(const void* pData, size_t uCount) {
        uint8_t* pDest = Reserve(uCount);
        if (pDest == nullptr) {
            return false;
        }
        if (uCount != 0) {
            std::memcpy(pDest, pData, uCount);
        }
        return true;
    }
    // Writes a text into a fixed-width field, cut to the width and padded with zero bytes.
    bool WriteFixedString(const char* sz, size_t uWidth) {
        uint8_t* pDest = Reserve(uWidth);
        if (pDest == nullptr) {
            return false;
        }
        size_t uLen = sz != nullptr ? strnlen(sz, uWidth) : 0;
        std::memcpy(pDest, sz, uLen);
        std::memset(pDest + uLen, 0, uWidth - uLen);
        return true;
    }

    size_t Size() const { return m_pFixed != nullptr ? m_uFixedSize : m_vData.size(); }
    bool Ok() const { return !m_bFailed; }
    // The growing writer's bytes (empty for a fixed-buffer writer).
    const std::vector<uint8_t>& Data() const { return m_vData; }
    std::vector<uint8_t> Take() { return std::move(m_vData); }

private:
    uint8_t* Reserve(size_t uCount) {
        if (m_bFailed) {
            return nullptr;
        }
        if (m_pFixed != nullptr) {
            if (uCount > m_uCapacity - m_uFixedSize) {
                m_bFailed = true;
                return nullptr;
            }
            uint8_t* p = m_pFixed + m_uFixedSize;
            m_uFixedSize += uCount;
            return p;
        }
        size_t uOld = m_vData.size();
        m_vData.resize(uOld + uCount);
        return m_vData.data() + uOld;
    }
    template <typename T> bool WriteLe(T value) {
        uint8_t* p = Reserve(sizeof(T));
        if (p == nullptr) {
            return false;
        }
        for (size_t i = 0; i < sizeof(T); ++i) {
            p[i] = static_cast<uint8_t>(value >> (8 * i));
        }
        return true;
    }

    std::vector<uint8_t> m_vData;
    uint8_t* m_pFixed = nullptr;
    size_t m_uCapacity = 0;
    size_t m_uFixedSize = 0;
    bool m_bFailed = false;
};

} // namespace plat
