/*
 * Builds server messages as byte buffers, and adds the controls and texts of the matching windows
 * to the sample data. Each message begins as a zeroed buffer from Start, which sets its length and
 * type; the Put helpers then fill fields at fixed offsets, and whatever is not filled stays zero.
 * The helpers skip a field that would cross the end, so the messages with a size parameter can
 * also be built too short. The controls go into the caller's writer, the texts into files under
 * the given folder.
 */
#include "sampledata/sample_social_lookup.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>

#include "sampledata/sample_field_layout.h"
#include "sampledata/sample_quick_menu.h"
#include "sampledata/sample_text_table.h"

namespace sampledata {

namespace {

// Length goes to bytes 0 and 1 and type to 4 and 5, low byte first: 744 is stored as E8 02 and
// 3997 as 9D 0F. A buffer under 6 bytes gets no header at all. The builders put their own fields
// from byte 12 on.
Bytes Start(uint16_t wType, size_t uBytes) {
    Bytes v(uBytes, 0);
    if (uBytes >= 6) {
        v[0] = uint8_t(uBytes);
        v[1] = uint8_t(uBytes >> 8);
        v[4] = uint8_t(wType);
        v[5] = uint8_t(wType >> 8);
    }
    return v;
}
// A value that does not fit whole is left out, never cut. The bytes are copied in the host's
// order.
void Put(Bytes& v, size_t uOffset, int32_t n) {
    if (uOffset + 4 <= v.size()) {
        std::memcpy(v.data() + uOffset, &n, 4);
    }
}
void Put16(Bytes& v, size_t uOffset, int16_t n) {
    if (uOffset + 2 <= v.size()) {
        std::memcpy(v.data() + uOffset, &n, 2);
    }
}
// The text's bytes, at most uField of them, without a terminator.
void PutText(Bytes& v, size_t uOffset, const std::string& str, size_t uField) {
    // A longer text is cut to the field and then fills it without a terminator; a shorter one ends
    // at the zeros already there. If the result would cross the buffer's end, nothing is copied.
    const size_t uBytes = str.size() < uField ? str.size() : uField;
    if (uOffset + uBytes <= v.size()) {
        std::memcpy(v.data() + uOffset, str.data(), uBytes);
    }
}

} // namespace

// The size is fixed at 24 + 30 * 24 = 744 bytes. The count field is independent of the records: 40
// friends give a count of 40 but 30 records, and nCount can set any count from 0 up.
Bytes BuildFriendListMessage(const std::vector<SampleFriend>& vFriends, int32_t bOpen, int32_t nOwnChannel,
                             int32_t nCount) {
    Bytes v = Start(3997, 744);
    Put(v, 12, bOpen);
    Put(v, 16, nCount < 0 ? int32_t(vFriends.size()) : nCount);
    Put(v, 20, nOwnChannel);
    for (size_t i = 0; i < vFriends.size() && i < 30; ++i) {
        const size_t u = 24 + 24 * i;
        PutText(v, u, vFriends[i].strName, 16);
        Put(v, u + 16, vFriends[i].nChannel);
        Put16(v, u + 20, vFriends[i].nLevel);
        // This write bypasses the helpers' check and relies on the limit of 30: the last record
        // puts it at byte 742 of 744.
        v[u + 22] = vFriends[i].byClass;
    }
    return v;
}

std::vector<SampleFriend> SampleFriends(int32_t n) {
    std::vector<SampleFriend> v;
    for (int32_t i = 0; i < n; ++i) {
        char sz[32];
        std::snprintf(sz, sizeof(sz), "Friend%02d", int(i % 100));
        // The offline test comes first, so friend 19, which meets both conditions, is offline;
        // friend 3 is offline too and friend 4 is on channel 2.
        const int32_t nChannel = i % 4 == 3 ? 0 : (i % 5 == 4 ? 2 : 1);
        v.push_back(SampleFriend{sz, nChannel, int16_t(20 + i), uint8_t(i % 4)});
    }
    return v;
}

Bytes BuildInspectReplyMessage(const std::string& strName, int32_t nStage, int32_t nLevel,
                               const std::vector<SampleWornItem>& vItems, size_t uBytes) {
    Bytes v = Start(1159, uBytes);
    PutText(v, 12, strName, 16);
    Put(v, 28, nStage);
    Put(v, 32, nLevel);
    PutText(v, 36, "Lanterns", 20);
    Put(v, 64, 1200);
    Put(v, 68, 7);
    Put(v, 72, 900);
    for (const SampleWornItem& w : vItems) {
        // Also guards the conversion to size_t below, where a negative slot would become a huge
        // offset. Slot 19 ends at 80 + 8 * 20 = 240, the full size.
        if (w.nSlot < 0 || w.nSlot >= 20) {
            continue;
        }
        const size_t u = 80 + 8 * size_t(w.nSlot);
        Put16(v, u, w.nCode);
        // The pair of 43 and the value is written only for a non-zero refine, and needs its own
        // bounds check because it does not go through Put.
        if (w.byRefine != 0 && u + 4 <= v.size()) {
            v[u + 2] = 43;
            v[u + 3] = w.byRefine;
        }
    }
    return v;
}

Bytes BuildCharacterLookupMessage(const std::string& strName, int32_t nStatus, uint32_t dwFlags, int32_t nTime) {
    Bytes v = Start(4085, 200);
    PutText(v, 12, strName, 16);
    Put(v, 28, nStatus);
    Put(v, 32, int32_t(dwFlags));
    Put(v, 40, 1);
    Put(v, 44, 31337);
    Put(v, 48, nTime);
    Put(v, 52, 3);
    Put(v, 56, 5);
    Put(v, 60, 12);
    // Offset 64 between the values 12 and 5 stays zero, so the second of the three names below
    // belongs to a value of 0.
    Put(v, 68, 5);
    PutText(v, 72, "Swiftness", 16);
    PutText(v, 88, "Unused", 16);
    PutText(v, 104, "Guard", 16);
    return v;
}

Bytes BuildHudLockStateMessage(const uint8_t (&abyFlags)[8], size_t uBytes) {
    Bytes v = Start(3888, uBytes);
    // A short message carries only the flags that fit: with 16 bytes, the first four.
    for (size_t i = 0; i < 8 && 12 + i < v.size(); ++i) {
        v[12 + i] = abyFlags[i];
    }
    return v;
}

namespace {

// Entries with %d or %s are format patterns, so the order and type of their placeholders must stay
// when a text changes. Entries with bars hold several words in one text, told apart by position.
constexpr std::pair<int, const char*> kSocialTexts[] = {
    {1870, "Digite a senha configurada para desbloquear"},
    {1871, "Seu codigo deve conter 8 caracteres"},
    {1872, "Selecione ao menos uma funcao a ser bloqueada"},
    {2640, "Friends"},
    {2641, "Add friend"},
    {2643, "Whisper"},
    {2644, "Remove"},
    {2645, "Online CH%d  Lv %d  %s"},
    {2646, "Offline"},
    {2647, "Name of the character to add"},
    {2648, "Friends: %d / %d"},
    {2649, "WR|CS|CJ|RG"},
    {3280, "Character info"},
    {3281, "Level ranking No. %d"},
    {3282, "Fame ranking No. %d"},
    {3283, "Power ranking No. %d"},
    {3284, "Online now"},
    {3285, "Ascendant"},
    {3286, "Sub ascendant"},
    {3287, "Data: %s"},
    {3288, "Guild"},
    {3289, "Class"},
    {3290, "Fame"},
    {3291, "Power"},
    {3292, "PvP kills"},
    {3293, "Monster kills"},
    {3294, "Equipment"},
    {3295, "Avg. refine"},
    {3296, "Best refine"},
    {3297, "Set"},
    {3298, "Slots"},
    {3299, "Whisper"},
    {3300, "Add friend"},
    {3301, "Combat gear"},
    {3302, "Accessories"},
    {3303, "Looks and mount"},
    {3304, "Helm|Armor|Pants|Gloves|Boots|Weapon|Off-hand|Earring|Amulet|Orb|Stone|Costume|Fairy|Mount|Cape|"
           "Necklace|Belt|Mount look|Wing"},
    {3305, "Warrior|Caster|Conjurer|Ranger"},
    {3306, "Novice|Hero|Ascendant|Sub ascendant"},
    {3308, "Level"},
    {3309, "Awakening"},
    {3310, "Aptitude (avg.)"},
    {3311, "Refine"},
    {3312, "No mount"},
    {3313, "No wing"},
    {3314, "%d / %d pieces"},
    {3315, "Wheel: zoom"},
    {3316, "Character name to look up"},
};

constexpr uint32_t kLockWindowColour = 0xE01E1A16, kLockButtonColour = 0xFF306090, kLockTextColour = 0xFFF2EEE6;

} // namespace

void AddHudLockControls(ControlFileWriter& w) {
    // The window's presence stands for the whole set: a second call adds neither the window nor
    // button 44001 again.
    if (w.HasControl(78062)) {
        return;
    }
    w.Panel(78062, 0, -1, 352, 200, 320, 300, kLockWindowColour, 4, 1);
    w.Text(78075, 78062, -2, 12, 8, 296, 16, kLockTextColour, 0, 0, 1, 0, -1);
    w.Text(78076, 78062, -2, 12, 26, 296, 16, kLockTextColour, 0, 0, 1, 0, -1);
    w.EditBox(78066, 78062, -1, 12, 48, 140, 18, kLockTextColour, 1, 0xFF000000, 1, 0, 8, 1, "");
    // Row i pairs toggle 78083 + i with caption 78067 + i. The rows are 26 apart, from y = 76 to
    // 258, so the last toggle ends at 280 in the window's height of 300. A ninth row would collide
    // with controls 78075 and 78091.
    for (int32_t i = 0; i < 8; ++i) {
        const int32_t nY = 76 + 26 * i;
        w.Button(78083 + i, 78062, 807, 12, nY, 22, 22, 0xFFFFFFFF, 1, -1);
        // Caption 6 is also the window's first text.
        w.Text(78067 + i, 78062, -2, 40, nY + 3, 260, 16, 0xFF964A35, 0, 0, 1, 0, -1);
    }
    w.Button(78091, 78062, -1, 200, 44, 100, 24, kLockButtonColour, 1, -1);
    // One control is both the lock button and the quick menu's origin: it stands in the HUD menu panel, shown by
    // the panel's HUD button.
    w.Button(44001, kFieldAffectWindowId, 807, kQuickMenuOriginX, kQuickMenuOriginY, 30, 30, 0xFFFFFFFF, 1, -1);
}

bool WriteSocialLookupFiles(const std::filesystem::path& folder) {
    if (!AddMissingStrdefTexts(folder, kSocialTexts)) {
        return false;
    }
    // Append mode keeps the lines already in the file and creates the file if it is missing.
    std::ofstream out(GameFilePath(folder, "UI\\UIString.txt"), std::ios::binary | std::ios::app);
    out << "281 Escolha as funcoes a bloquear\r\n524 e digite um codigo\r\n525 de 8 caracteres\r\n"
           "526 Interface bloqueada\r\n527 Digite o codigo\r\n528 para desbloquear\r\n";
    return static_cast<bool>(out);
}

} // namespace sampledata
