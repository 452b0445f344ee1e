// The test server's character-select road, after the login reply: the account's two sample characters in
// the character lists (272 after the second password, 274 after a creation), the second password (4062
// answered on a right one, 4063 on a wrong one; a new one is kept and answered with 4063 so the player
// enters it again), the entry with a slot (531 answered with the 1632-byte enter-world message 276), the
// delete password (529) and the delete itself (4010), and the creation (527).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sampledata/sample_map.h"
#include "sampledata/sample_select_char.h"

namespace testserver {

constexpr uint16_t kMsgSelectCharacter = 531;
constexpr uint16_t kMsgCreateCharacter = 527;
constexpr uint16_t kMsgDeletePassword = 529;
constexpr uint16_t kMsgCharacterDelete = 4010;
constexpr uint16_t kMsgSecondPassword = 4062;
constexpr uint16_t kMsgSecondPasswordReset = 4063;
constexpr uint16_t kMsgCharacterListA = 272;
constexpr uint16_t kMsgCharacterListB = 274;
constexpr uint16_t kMsgEnterWorld = 276;
constexpr uint16_t kMsgCharacterError281 = 281;
constexpr uint16_t kMsgCharacterError282 = 282;

constexpr size_t kCharacterListBytes = 968;
constexpr size_t kEnterWorldBytes = 1632;
constexpr int kCharacterSlots = 4;
// The cell the sample characters enter the world at: the sample map's start cell.
constexpr uint16_t kEnterWorldCellX = static_cast<uint16_t>(sampledata::kSampleStartCellX);
constexpr uint16_t kEnterWorldCellY = static_cast<uint16_t>(sampledata::kSampleStartCellY);
constexpr uint16_t kEnterWorldClientId = 7;
// A clear sky: no rain or snow, so the first frame in the field is the same on every run.
constexpr int16_t kEnterWorldSkyState = 0;

struct SelectRoadOptions {
    // The account's second password; empty accepts any of 4 to 6 digits.
    std::string strSecondPassword;
    uint32_t dwServerClock = 36000000;
    // The cell the enter-world message carries (a scenario may put it on a tile without terrain).
    uint16_t wStartCellX = kEnterWorldCellX;
    uint16_t wStartCellY = kEnterWorldCellY;
};

// The 968-byte list of the account's characters: the sample data's two characters in slots 0 and 1.
std::vector<uint8_t> BuildSampleCharacterList();

// What the enter-world record carries besides the list's look: a name of the full twelve characters (the
// record's longest), two bag pages, two skill-bar entries.
constexpr size_t kEnterWorldNameChars = 12;
struct SampleBagItem {
    int nSlot; // 0..119; page = slot / 30
    int nCode;
};
inline constexpr SampleBagItem kSampleBagItems[] = {
    {0, sampledata::kSamplePotion},
    {7, sampledata::kSampleGloves},
    {33, sampledata::kSampleRing},
    // (w16-enchant) a weapon in the bag for the Enchanter (page 0, column 2, row 2)
    {12, sampledata::kSampleSword}};
// Class skill numbers (stored class x 24 + value by the client) in the record's first two skill-bar bytes.
inline constexpr uint8_t kSampleSkillBar[2] = {0, 8};
// The storage block of the login reply: slot 47 lands on the second page, column 2, row 1.
struct SampleStorageItem {
    int nSlot; // 0..159
    int nCode;
};
inline constexpr SampleStorageItem kSampleStorageItems[] = {
    {0, sampledata::kSampleBoots}, {47, sampledata::kSampleCap}, {159, sampledata::kSamplePotion}};
std::vector<uint8_t> BuildSampleStorageBlock();
// The name the enter-world record gives the list's character: its list name filled up to twelve characters.
std::string EnterWorldName(const std::string& strListName);

class SelectRoad {
public:
    explicit SelectRoad(SelectRoadOptions options);

    // The answers to one client message (a whole plain message); faults and what happened go to the lines.
    std::vector<std::vector<uint8_t>> Handle(const std::vector<uint8_t>& vMessage);
    // The lines since the last call (a line beginning with "FAULT" is a protocol fault of the client).
    std::vector<std::string> TakeLines();
    const std::vector<uint8_t>& GetCharacterList() const { return m_vList; }
    // The enter-world message for a slot of the current list.
    std::vector<uint8_t> BuildEnterWorld(int nSlot) const;

private:
    std::vector<std::vector<uint8_t>> OnSecondPassword(const std::vector<uint8_t>& v);
    std::vector<std::vector<uint8_t>> OnSelect(const std::vector<uint8_t>& v);
    std::vector<std::vector<uint8_t>> OnCreate(const std::vector<uint8_t>& v);
    std::vector<std::vector<uint8_t>> OnDeletePassword(const std::vector<uint8_t>& v);
    std::vector<std::vector<uint8_t>> OnDelete(const std::vector<uint8_t>& v);
    std::vector<uint8_t> ListMessage(uint16_t wType) const;
    std::vector<uint8_t> DeleteReply(int32_t nResult, int32_t nSlot) const;
    std::string SlotName(int nSlot) const;
    void Report(const std::string& strLine);
    void Fault(const std::string& strLine);

    SelectRoadOptions m_options;
    std::vector<uint8_t> m_vList;
    std::vector<std::string> m_vLines;
    bool m_bPasswordAccepted = false;
};

} // namespace testserver
