// The test server's character-select road.
#include "testserver/select_road.h"

#include "core/msg_header.h"
#include "rules/character_record.h"
#include "sampledata/sample_items.h"
#include "testserver/field_affects.h"
#include "testserver/login_road.h"
#include "testserver/sample_account.h"
#include "testserver/test_server.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace testserver {
namespace {

// The handlers answer client messages from one shared byte block, m_vList, which has no struct and
// is reached through these offsets. For each slot it keeps two cell words, a 16-byte name, a
// 48-byte score and a 160-byte equipment group. The groups abut: names end at 16 + 4 * 16 = 80,
// scores at 80 + 4 * 48 = 272, equipment at 272 + 4 * 160 = 912, inside the 968 bytes. A slot
// counts as taken while its name is not empty.
constexpr size_t kListMessageOffset = 16;
constexpr size_t kNameOffset = 16;
constexpr size_t kNameBytes = 16;
constexpr size_t kScoreOffset = 80;
constexpr size_t kScoreBytes = 48;
constexpr size_t kEquipmentOffset = 272;
constexpr size_t kEquipmentBytes = 160;
constexpr size_t kEnterRecordOffset = 16;
constexpr size_t kEnterClientIdOffset = 1350;
constexpr size_t kEnterSkyOffset = 1352;
constexpr size_t kEnterSkillBarOffset = 1354;
// A 4-byte value that closes the message: 1628 + 4 = 1632, which is kEnterWorldBytes.
constexpr size_t kEnterValueOffset = 1628;
constexpr uint8_t kEmptySkill = 255;

// Declared apart from the body because GCC rejects this attribute on a definition. It lets the
// compiler check the arguments against the format string.
std::string Format(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* szFormat, ...) {
    char szLine[256];
    va_list args;
    va_start(args, szFormat);
    // A line over 255 characters is cut, not written past szLine, and still ends in a NUL.
    std::vsnprintf(szLine, sizeof(szLine), szFormat, args);
    va_end(args);
    return szLine;
}

// The text of a fixed field, or nothing when no NUL ends it inside the field.
bool FieldText(const std::vector<uint8_t>& v, size_t uOffset, size_t uSize, std::string& strOut) {
    // Tested before memchr, which may read all uSize bytes. A field that ends exactly at the end
    // of the message passes.
    if (uOffset + uSize > v.size()) {
        return false;
    }
    const void* pNul = std::memchr(v.data() + uOffset, 0, uSize);
    // strOut stays untouched on failure; SlotName relies on that to return an empty string.
    if (pNul == nullptr) {
        return false;
    }
    strOut.assign(reinterpret_cast<const char*>(v.data() + uOffset),
                  static_cast<const uint8_t*>(pNul) - (v.data() + uOffset));
    return true;
}

// Slots and classes are read signed, so 0xFFFFFFFF becomes -1 and fails the callers' range checks.
int32_t S32(const std::vector<uint8_t>& v, size_t uOffset) {
    return static_cast<int32_t>(GetMsgU32(v.data(), uOffset));
}

// There is no bounds check here: v must already hold uOffset + 2 bytes.
void PutU16(std::vector<uint8_t>& v, size_t uOffset, uint16_t w) {
    SetMsgU16(v.data(), uOffset, w);
}

// Writes only the code, the first two bytes of an 8-byte entry. The other six keep their old
// content.
void PutItem(std::vector<uint8_t>& v, size_t uOffset, int nCode) {
    PutU16(v, uOffset, static_cast<uint16_t>(nCode));
}

// One character of the list: name, level, stats and the equipment group.
void FillSlot(std::vector<uint8_t>& v, int nSlot, const std::string& strName, int nClass) {
    const size_t s = static_cast<size_t>(nSlot);
    PutU16(v, 2 * s, kEnterWorldCellX);
    PutU16(v, 8 + 2 * s, kEnterWorldCellY);
    // At most 15 bytes are copied and no NUL is written, so the zero already in the 16th byte ends
    // the name. Without it FieldText would find no end and the slot would read as free.
    std::memcpy(v.data() + kNameOffset + kNameBytes * s, strName.data(), std::min(strName.size(), kNameBytes - 1));
    const size_t uScore = kScoreOffset + kScoreBytes * s;
    PutU16(v, uScore, static_cast<uint16_t>(9 + nSlot)); // shown as level 10, 11
    // Gives the four stats 20, 25, 30 and 35, as words at +32, +34, +36 and +38 of the score.
    for (int k = 0; k < 4; ++k) {
        PutU16(v, uScore + 32 + 2 * static_cast<size_t>(k), static_cast<uint16_t>(20 + 5 * k));
    }
    // Indexed by class. Class 3 has the same face as class 0, so the face alone does not tell the
    // two apart.
    static constexpr int kFaces[4] = {sampledata::kSampleFaceWarrior, sampledata::kSampleFaceArcher,
                                      sampledata::kSampleFaceMage, sampledata::kSampleFaceWarrior};
    static constexpr int kWeapons[4] = {sampledata::kSampleSword, sampledata::kSampleBow, sampledata::kSampleStaff,
                                        sampledata::kSampleGreatsword};
    // Entries are 8 bytes apart: slot 1 starts at 272 + 160 = 432, and its weapon, entry 6, is at
    // 432 + 48 = 480.
    const size_t uItems = kEquipmentOffset + kEquipmentBytes * s;
    // A class outside 0..3 falls back to 0, which keeps the two table lookups in bounds.
    const int c = nClass >= 0 && nClass < 4 ? nClass : 0;
    PutItem(v, uItems + 0, kFaces[c]);
    PutItem(v, uItems + 8, sampledata::kSampleCap);
    for (int k = 2; k <= 5; ++k) {
        PutItem(v, uItems + 8 * static_cast<size_t>(k), sampledata::kSampleVest);
    }
    PutItem(v, uItems + 6 * 8, kWeapons[c]);
    if (c == 0) {
        PutItem(v, uItems + 7 * 8, sampledata::kSampleShield);
    }
}

// Undoes FillSlot for all five groups. The zeroed name is what frees the slot for OnCreate and
// makes OnSelect refuse it.
void ClearSlot(std::vector<uint8_t>& v, int nSlot) {
    const size_t s = static_cast<size_t>(nSlot);
    PutU16(v, 2 * s, 0);
    PutU16(v, 8 + 2 * s, 0);
    std::memset(v.data() + kNameOffset + kNameBytes * s, 0, kNameBytes);
    std::memset(v.data() + kScoreOffset + kScoreBytes * s, 0, kScoreBytes);
    std::memset(v.data() + kEquipmentOffset + kEquipmentBytes * s, 0, kEquipmentBytes);
}

// Also true for an empty string; OnSecondPassword tests the length first.
bool AllDigits(const std::string& str) {
    for (char c : str) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<uint8_t> BuildSampleCharacterList() {
    // The qualifier matters: without it this function would call itself.
    std::vector<uint8_t> v = sampledata::BuildSampleCharacterList();
    // ListMessage copies exactly kCharacterListBytes out of the list, so the length is fixed here
    // whatever size the sample data has.
    v.resize(kCharacterListBytes, 0);
    return v;
}

std::vector<uint8_t> BuildSampleStorageBlock() {
    std::vector<uint8_t> v(kStorageBlockBytes, 0);
    for (const SampleStorageItem& rItem : kSampleStorageItems) {
        // Slot 47 lands at byte 376 and slot 159 at byte 1272, so the block must reach past that.
        PutItem(v, 8 * static_cast<size_t>(rItem.nSlot), rItem.nCode);
    }
    return v;
}

std::string EnterWorldName(const std::string& strListName) {
    std::string strName = strListName.substr(0, kEnterWorldNameChars);
    static constexpr char kFill[] = "0123456789AB";
    // The fill character is chosen by position: "Abe" has length 3, so it goes on with '3' and
    // ends as "Abe3456789AB". An empty name stays empty, and one of twelve or more characters is
    // only cut.
    while (!strName.empty() && strName.size() < kEnterWorldNameChars) {
        strName += kFill[strName.size()];
    }
    return strName;
}

SelectRoad::SelectRoad(SelectRoadOptions options) : m_options(std::move(options)), m_vList(BuildSampleCharacterList()) {}

std::vector<std::string> SelectRoad::TakeLines() {
    std::vector<std::string> v;
    // The swap hands the lines over and empties m_vLines in one step, so no line is returned
    // twice.
    v.swap(m_vLines);
    return v;
}

void SelectRoad::Report(const std::string& strLine) {
    m_vLines.push_back(strLine);
}

void SelectRoad::Fault(const std::string& strLine) {
    m_vLines.push_back("FAULT " + strLine);
}

// A name without a NUL gives an empty string, so such a slot is treated as free. nSlot is not
// checked here.
std::string SelectRoad::SlotName(int nSlot) const {
    std::string str;
    FieldText(m_vList, kNameOffset + kNameBytes * static_cast<size_t>(nSlot), kNameBytes, str);
    return str;
}

std::vector<uint8_t> SelectRoad::ListMessage(uint16_t wType) const {
    std::vector<uint8_t> v = MakeRecord(wType, 0, nullptr, 0, m_options.dwServerClock);
    // MakeRecord returned only the header, so the message grows to 16 + 968 = 984 bytes before the
    // list is copied in.
    v.resize(kListMessageOffset + kCharacterListBytes, 0);
    std::memcpy(v.data() + kListMessageOffset, m_vList.data(), kCharacterListBytes);
    return v;
}

// Results sent by the two delete handlers: 0 deleted, 1 password right, 2 password or confirmation
// refused, 3 slot and name do not match, 4 malformed delete request. The slot is echoed as
// received, even when it is out of range.
std::vector<uint8_t> SelectRoad::DeleteReply(int32_t nResult, int32_t nSlot) const {
    std::vector<uint8_t> v = MakeRecord(kMsgCharacterDelete, 0);
    v.resize(20, 0);
    SetMsgU32(v.data(), 12, static_cast<uint32_t>(nResult));
    SetMsgU32(v.data(), 16, static_cast<uint32_t>(nSlot));
    return v;
}

std::vector<uint8_t> SelectRoad::BuildEnterWorld(int nSlot) const {
    std::vector<uint8_t> v = MakeRecord(kMsgEnterWorld, 0, nullptr, 0, m_options.dwServerClock);
    v.resize(kEnterWorldBytes, 0);
    PutU16(v, 12, m_options.wStartCellX);
    PutU16(v, 14, m_options.wStartCellY);
    // Starts zeroed, so fields not set below go out as 0 and a short name is followed by NULs.
    CharacterRecord record{};
    const std::string strName = EnterWorldName(SlotName(nSlot));
    std::memcpy(record.m_szName, strName.data(), std::min(strName.size(), kEnterWorldNameChars));
    const size_t s = static_cast<size_t>(nSlot);
    const int nFace = GetMsgU16(m_vList.data(), kEquipmentOffset + kEquipmentBytes * s);
    // The class is worked back from the face code in equipment entry 0: 21 and up gives 2, 11 to
    // 20 gives 1, anything lower gives 0.
    record.m_nClass = static_cast<int8_t>(nFace >= 21 ? 2 : (nFace >= 11 ? 1 : 0));
    record.m_nPositionX = static_cast<int16_t>(m_options.wStartCellX);
    record.m_nPositionY = static_cast<int16_t>(m_options.wStartCellY);
    record.m_nLevel = static_cast<int16_t>(GetMsgU16(m_vList.data(), kScoreOffset + kScoreBytes * s));
    record.m_nMaxHp = 500;
    record.m_nHp = 500;
    record.m_nMaxMp = 200;
    record.m_nMp = 200;
    for (int k = 0; k < kEquipmentSlots; ++k) {
        // Uses the same 8-byte step as FillSlot, so the character enters the world wearing what
        // the list shows.
        const size_t uItem = kEquipmentOffset + kEquipmentBytes * s + 8 * static_cast<size_t>(k);
        std::memcpy(&record.m_aEquipment[k], m_vList.data() + uItem, sizeof(ItemSlot));
    }
    for (const SampleBagItem& rItem : kSampleBagItems) {
        record.m_aInventory[rItem.nSlot].m_nItemCode = static_cast<int16_t>(rItem.nCode);
    }
    // The bar is marked empty before the sample entries go in. Zero would not do as the empty
    // mark, since 0 is itself an entry of kSampleSkillBar.
    std::memset(record.m_abySkillBar, kEmptySkill, sizeof(record.m_abySkillBar));
    for (size_t i = 0; i < sizeof(kSampleSkillBar); ++i) {
        record.m_abySkillBar[i] = kSampleSkillBar[i];
        // Skills on the bar are also marked as learned: 0 and 8 set bits 0x1 and 0x100, together
        // 0x101. A value of 32 or more would make the shift undefined.
        record.m_dwLearnedMask |= 1u << kSampleSkillBar[i];
    }
    std::memcpy(v.data() + kEnterRecordOffset, &record, sizeof(record));
    PutU16(v, kEnterClientIdOffset, kEnterWorldClientId);
    PutU16(v, kEnterSkyOffset, static_cast<uint16_t>(kEnterWorldSkyState));
    // Another 16 bar bytes outside the record, at 1354 to 1369, all left empty.
    std::memset(v.data() + kEnterSkillBarOffset, kEmptySkill, 16);
    SetMsgU32(v.data(), kEnterValueOffset, 0);
    return v;
}

std::vector<std::vector<uint8_t>> SelectRoad::Handle(const std::vector<uint8_t>& vMessage) {
    // The type and the fields at +12 lie behind this check, so shorter input is turned away before
    // GetMsgType reads it.
    if (vMessage.size() < 12) {
        Fault(Format("message of %zu bytes", vMessage.size()));
        return {};
    }
    switch (GetMsgType(vMessage.data())) {
    case kMsgSecondPassword:
        return OnSecondPassword(vMessage);
    case kMsgSelectCharacter:
        return OnSelect(vMessage);
    case kMsgCreateCharacter:
        return OnCreate(vMessage);
    case kMsgDeletePassword:
        return OnDeletePassword(vMessage);
    case kMsgCharacterDelete:
        return OnDelete(vMessage);
    default:
        // An unknown type is noted without the FAULT prefix and gets no answer.
        Report(Format("message %u", GetMsgType(vMessage.data())));
        return {};
    }
}

std::vector<std::vector<uint8_t>> SelectRoad::OnSecondPassword(const std::vector<uint8_t>& v) {
    if (v.size() != 32) {
        Fault(Format("second password of %zu bytes, not 32", v.size()));
        return {MakeRecord(kMsgSecondPasswordReset, 0)};
    }
    std::string strPassword;
    // The password field covers +12 to +25, so +26 and +27 lie just behind it and have to be 0.
    if (!FieldText(v, 12, 14, strPassword) || v[26] != 0 || v[27] != 0) {
        Fault("second password at +12 is not ended within 14 bytes, or +26/+27 are not 0");
        return {MakeRecord(kMsgSecondPasswordReset, 0)};
    }
    const uint8_t byNew = v[28];
    // This fault is only reported. Handling goes on, and any flag other than 1 means a password to
    // compare.
    if (byNew > 1 || v[29] != 0 || v[30] != 0 || v[31] != 0) {
        Fault(Format("second password flag %u at +28 or bytes +29..+31 not 0", byNew));
    }
    if (strPassword.size() < 4 || strPassword.size() > 6 || !AllDigits(strPassword)) {
        Fault(Format("second password of %zu characters, not 4 to 6 digits", strPassword.size()));
        return {MakeRecord(kMsgSecondPasswordReset, 0)};
    }
    if (byNew == 1) {
        m_options.strSecondPassword = strPassword;
        // Forgetting the acceptance makes the next right password count as the first one again, so
        // the list is sent once more.
        m_bPasswordAccepted = false;
        Report("new second password kept");
        return {MakeRecord(kMsgSecondPasswordReset, 0)};
    }
    if (!m_options.strSecondPassword.empty() && strPassword != m_options.strSecondPassword) {
        Report("second password wrong");
        return {MakeRecord(kMsgSecondPasswordReset, 0)};
    }
    // Read before the flag is set: only the first acceptance adds the character list, and a
    // repeated right password gets the 4062 answer alone.
    const bool bFirst = !m_bPasswordAccepted;
    m_bPasswordAccepted = true;
    Report("second password accepted");
    std::vector<std::vector<uint8_t>> vOut = {MakeRecord(kMsgSecondPassword, 0)};
    if (bFirst) {
        vOut.push_back(ListMessage(kMsgCharacterListA));
    }
    return vOut;
}

std::vector<std::vector<uint8_t>> SelectRoad::OnSelect(const std::vector<uint8_t>& v) {
    if (v.size() != 32) {
        Fault(Format("select request of %zu bytes, not 32", v.size()));
        return {};
    }
    const int32_t nSlot = S32(v, 12);
    // The range tests must come before SlotName, which turns nSlot into an offset unchecked.
    if (nSlot < 0 || nSlot >= kCharacterSlots || SlotName(nSlot).empty()) {
        Fault(Format("select request for slot %d without a character", nSlot));
        return {MakeRecord(kMsgCharacterError281, 0)};
    }
    if (!m_bPasswordAccepted) {
        Report("select request before the second password was accepted");
    }
    Report(Format("enter world with slot %d", nSlot));
    return WithOwnAffects({BuildEnterWorld(nSlot)});
}

std::vector<std::vector<uint8_t>> SelectRoad::OnCreate(const std::vector<uint8_t>& v) {
    if (v.size() != 36) {
        Fault(Format("creation request of %zu bytes, not 36", v.size()));
        return {};
    }
    const int32_t nSlot = S32(v, 12);
    // The class follows the 16-byte name at +16, and its 4 bytes end the 36-byte request.
    const int32_t nClass = S32(v, 32);
    std::string strName;
    if (!FieldText(v, 16, 16, strName)) {
        Fault("creation name at +16 is not ended within 16 bytes");
        return {MakeRecord(kMsgCharacterError282, 0)};
    }
    if (nSlot < 0 || nSlot >= kCharacterSlots || nClass < 0 || nClass > 3) {
        Fault(Format("creation for slot %d, class %d", nSlot, nClass));
        return {MakeRecord(kMsgCharacterError282, 0)};
    }
    // Refusing a taken slot also protects FillSlot, which does not clear old bytes.
    if (!SlotName(nSlot).empty()) {
        Report(Format("creation refused: slot %d is taken", nSlot));
        return {MakeRecord(kMsgCharacterError282, 0)};
    }
    FillSlot(m_vList, nSlot, strName, nClass);
    Report(Format("created %s in slot %d, class %d", strName.c_str(), nSlot, nClass));
    return {ListMessage(kMsgCharacterListB)};
}

std::vector<std::vector<uint8_t>> SelectRoad::OnDeletePassword(const std::vector<uint8_t>& v) {
    if (v.size() != 48) {
        Fault(Format("delete password request of %zu bytes, not 48", v.size()));
        return {};
    }
    const int32_t nSlot = S32(v, 12);
    std::string strName;
    std::string strPassword;
    if (!FieldText(v, 16, 16, strName) || !FieldText(v, 32, 16, strPassword)) {
        Fault("delete password request texts are not ended within 16 bytes");
        return {DeleteReply(2, nSlot)};
    }
    // The empty name needs its own test, because it would equal the name of a free slot.
    if (nSlot < 0 || nSlot >= kCharacterSlots || strName != SlotName(nSlot) || strName.empty()) {
        Fault(Format("delete password request for slot %d names %s", nSlot, strName.c_str()));
        return {DeleteReply(3, nSlot)};
    }
    // The account password of the sample account; never printed.
    if (strPassword != kSamplePassword) {
        Report("delete password wrong");
        return {DeleteReply(2, nSlot)};
    }
    Report(Format("delete password right for slot %d", nSlot));
    // Only an answer: the list is unchanged until OnDelete clears the slot.
    return {DeleteReply(1, nSlot)};
}

std::vector<std::vector<uint8_t>> SelectRoad::OnDelete(const std::vector<uint8_t>& v) {
    if (v.size() != 52) {
        Fault(Format("delete request of %zu bytes, not 52", v.size()));
        return {};
    }
    const int32_t nSlot = S32(v, 16);
    std::string strName;
    std::string strConfirm;
    // This request has a word at +12 that must be 0, so its slot is at +16 and not at +12 as in
    // the other requests.
    if (S32(v, 12) != 0 || !FieldText(v, 20, 16, strName) || !FieldText(v, 36, 16, strConfirm)) {
        Fault("delete request +12 not 0 or texts not ended within 16 bytes");
        return {DeleteReply(4, nSlot)};
    }
    if (nSlot < 0 || nSlot >= kCharacterSlots || strName.empty() || strName != SlotName(nSlot)) {
        Fault(Format("delete request for slot %d names %s", nSlot, strName.c_str()));
        return {DeleteReply(3, nSlot)};
    }
    if (strConfirm != strName) {
        Report("delete refused: the confirmation is not the name");
        return {DeleteReply(2, nSlot)};
    }
    // Reached only when slot, name and confirmation agree; ClearSlot checks nothing itself.
    ClearSlot(m_vList, nSlot);
    Report(Format("deleted slot %d", nSlot));
    return {DeleteReply(0, nSlot)};
}

} // namespace testserver
