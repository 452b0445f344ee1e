// The list text reader and whole-file reads through the game file functions.
#include "models/list_text_reader.h"

#include <cstdio>

#include "packs/game_file.h"

namespace {

// Walks a borrowed text with one cursor, m_uPos, which the reading methods move past white space
// and then past what they accept. ReadInt takes a number only when the whole word is one, so after
// a failure PeekWord can still show the bad word and SkipLine can drop its line. The reader holds
// a view, so the text must outlive it. ReadGameFileWhole stands apart and gathers a file's bytes
// in chunks.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

void ListTextReader::SkipSpace() {
    while (m_uPos < m_strText.size() && IsSpace(m_strText[m_uPos])) {
        ++m_uPos;
    }
}

bool ListTextReader::AtEnd() {
    SkipSpace();
    return m_uPos >= m_strText.size();
}

bool ListTextReader::ReadInt(int32_t& nOut) {
    SkipSpace();
    size_t uPos = m_uPos;
    bool bNegative = false;
    if (uPos < m_strText.size() && (m_strText[uPos] == '-' || m_strText[uPos] == '+')) {
        bNegative = m_strText[uPos] == '-';
        ++uPos;
    }
    int64_t nValue = 0;
    size_t uDigits = 0;
    while (uPos < m_strText.size() && m_strText[uPos] >= '0' && m_strText[uPos] <= '9') {
        // Growth stops at 2^40, so a long run of digits can't overflow the 64-bit value; the
        // digits are still consumed, and the clamp below turns 5000000000 into 2147483647.
        if (nValue < (int64_t(1) << 40)) {
            nValue = nValue * 10 + (m_strText[uPos] - '0');
        }
        ++uPos;
        ++uDigits;
    }
    // "12abc" fails here with m_uPos still on the '1', because only the local uPos has moved.
    if (uDigits == 0 || (uPos < m_strText.size() && !IsSpace(m_strText[uPos]))) {
        return false;
    }
    nValue = bNegative ? -nValue : nValue;
    nValue = nValue > INT32_MAX ? INT32_MAX : (nValue < INT32_MIN ? INT32_MIN : nValue);
    nOut = static_cast<int32_t>(nValue);
    m_uPos = uPos;
    return true;
}

bool ListTextReader::ReadWord(std::string& strOut, size_t uMaxChars) {
    SkipSpace();
    strOut.clear();
    // With uMaxChars 4, "abcdef" gives "abcd" and the next call gives "ef".
    while (m_uPos < m_strText.size() && !IsSpace(m_strText[m_uPos]) && strOut.size() < uMaxChars) {
        strOut.push_back(m_strText[m_uPos++]);
    }
    return !strOut.empty();
}

void ListTextReader::SkipLine() {
    while (m_uPos < m_strText.size() && m_strText[m_uPos] != '\n') {
        ++m_uPos;
    }
    if (m_uPos < m_strText.size()) {
        ++m_uPos;
    }
}

std::string ListTextReader::PeekWord() {
    SkipSpace();
    std::string strWord;
    for (size_t u = m_uPos; u < m_strText.size() && !IsSpace(m_strText[u]) && strWord.size() < 32; ++u) {
        strWord.push_back(m_strText[u]);
    }
    return strWord;
}

bool ReadGameFileWhole(const char* szPath, const char* szMode, std::vector<uint8_t>& vOut) {
    vOut.clear();
    FILE* pFile = nullptr;
    if (OpenGameFileS(&pFile, szPath, szMode) != 0 || pFile == nullptr) {
        return false;
    }
    uint8_t aChunk[16384];
    size_t uRead = 0;
    while ((uRead = std::fread(aChunk, 1, sizeof(aChunk), pFile)) > 0) {
        vOut.insert(vOut.end(), aChunk, aChunk + uRead);
    }
    // A zero count ends the loop both at the end of the file and on a read error; ferror tells
    // them apart. After an error vOut keeps what was read so far.
    const bool bOk = std::ferror(pFile) == 0;
    std::fclose(pFile);
    return bOk;
}
