// Reading the whitespace-separated entries of the mesh lists ("Mesh\BoneAni4.txt", "Mesh\MeshList.txt")
// the way their "%d ... %Ns" patterns read them: numbers and bounded words, line ends counting as
// white space; and whole game files into memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ListTextReader {
public:
    explicit ListTextReader(std::string_view strText) : m_strText(strText) {}

    // True when only white space is left.
    bool AtEnd();
    // A decimal number with an optional sign that ends at white space or the end of the text; values
    // beyond 32 bits saturate. False, reading nothing, when the next word is not such a number.
    bool ReadInt(int32_t& nOut);
    // The next word, at most uMaxChars characters of it; the rest of a longer word is read next, as the
    // bounded pattern leaves it. False at the end of the text.
    bool ReadWord(std::string& strOut, size_t uMaxChars);
    // Skips the rest of the current line (after an unreadable entry).
    void SkipLine();
    // The next word without reading it, at most 32 characters, for log lines.
    std::string PeekWord();

private:
    void SkipSpace();
    std::string_view m_strText;
    size_t m_uPos = 0;
};

// Opens a game file (language pack entry, language folder, plain path) with the C mode and reads it
// whole; false when it cannot be opened or read.
bool ReadGameFileWhole(const char* szPath, const char* szMode, std::vector<uint8_t>& vOut);
