// What a fuzz target source includes: the libFuzzer entry point it defines, and the seed corpus it writes
// from our own generators, both in the same file:
//
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) { ...; return 0; }
//   QEL_FUZZ_SEEDS(sink) { sink.Add("small", BuildSomething()); }
//
// The replay program links every target at once, so the build renames both functions per target
// (LLVMFuzzerTestOneInput and QEL_FUZZ_SEED_FUNCTION are compile definitions there).
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qelfuzz {

// Receives the seed inputs of one target; each name becomes a file of the corpus folder.
class SeedSink {
public:
    virtual ~SeedSink() = default;
    virtual void Add(std::string_view strName, const std::vector<uint8_t>& vBytes) = 0;
    void AddText(std::string_view strName, std::string_view strText) {
        Add(strName, std::vector<uint8_t>(strText.begin(), strText.end()));
    }
};

// Gives a fuzz input's leading bytes as small numbers (the rest stays the payload), for targets whose
// input decides more than the bytes: chunk sizes, a mode, a flag.
class InputCursor {
public:
    InputCursor(const uint8_t* pData, size_t uSize) : m_pData(pData), m_uSize(uSize) {}
    uint8_t TakeByte() {
        if (m_uSize == 0) {
            return 0;
        }
        --m_uSize;
        return *m_pData++;
    }
    const uint8_t* Data() const { return m_pData; }
    size_t Size() const { return m_uSize; }

private:
    const uint8_t* m_pData;
    size_t m_uSize;
};

// A sequence input: the messages of one run, split at kPartSeparator. Targets whose state lives across
// messages start every input from a fresh state and take its parts in turn, so that a finding that needs
// several messages is one input and replays alone. An input without a separator is one part.
inline constexpr std::string_view kPartSeparator{"\xF3\x9Cnext\x9C\xF3", 8};
constexpr size_t kMostParts = 64;

inline std::vector<std::span<const uint8_t>> SplitParts(const uint8_t* pData, size_t uSize) {
    std::vector<std::span<const uint8_t>> v;
    const std::string_view all(reinterpret_cast<const char*>(pData), pData != nullptr ? uSize : 0);
    size_t uStart = 0;
    while (v.size() + 1 < kMostParts) {
        const size_t uAt = all.find(kPartSeparator, uStart);
        if (uAt == std::string_view::npos) {
            break;
        }
        v.emplace_back(pData + uStart, uAt - uStart);
        uStart = uAt + kPartSeparator.size();
    }
    v.emplace_back(pData + uStart, all.size() - uStart);
    return v;
}

// The parts joined into one sequence input (a seed of several messages).
inline std::vector<uint8_t> JoinParts(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> v;
    for (const std::vector<uint8_t>& part : parts) {
        if (!v.empty()) {
            v.insert(v.end(), kPartSeparator.begin(), kPartSeparator.end());
        }
        v.insert(v.end(), part.begin(), part.end());
    }
    return v;
}

} // namespace qelfuzz

#ifndef QEL_FUZZ_SEED_FUNCTION
#define QEL_FUZZ_SEED_FUNCTION QelFuzzWriteSeeds
#endif

void QEL_FUZZ_SEED_FUNCTION(::qelfuzz::SeedSink& sink);
#define QEL_FUZZ_SEEDS(sink) void QEL_FUZZ_SEED_FUNCTION(::qelfuzz::SeedSink& sink)
