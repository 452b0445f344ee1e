// The field's shared text-entry box, player menu and party window controls and texts (see the header).
#include "sampledata/sample_text_entry.h"

#include "sampledata/sample_scenes_controls.h"

namespace sampledata {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kButtonColour = 0xFFB0B0C0;
constexpr uint32_t kInputBack = 0xC0101010;
constexpr int32_t kNoText = -1;

} // namespace

// The HasControl test is made for each control and not for a whole group, so a control another
// writer has defined is kept while its missing neighbours are still added. Panels come before the
// controls that name them as parent. The ids are fixed numbers that the layout arithmetic below
// also relies on.
void AddTextEntryControls(ControlFileWriter& w) {
    if (!w.HasControl(65885)) {
        w.Panel(65885, 0, -1, 362, 300, 300, 100, 0xC0202030, 4, 0);
    }
    if (!w.HasControl(65888)) {
        w.Text(65888, 65885, -2, 20, 4, 260, 14, kWhite, 0, 0, 1, 0, kNoText);
    }
    if (!w.HasControl(65889)) {
        w.EditBox(65889, 65885, -1, 20, 24, 260, 20, kWhite, 1, kInputBack, 1, 0, 20, 0, "");
    }
    // The position follows from the id: 65886 lands at x 20 and 65887 at x 160. With a width of
    // 120 that leaves a gap of 20 between them, and the pair ends at 280 inside the 300 wide
    // panel.
    for (int32_t nId : {65886, 65887}) {
        if (!w.HasControl(nId)) {
            w.Button(nId, 65885, -1, 20 + 140 * (nId - 65886), 60, 120, 24, kButtonColour, 1, kNoText);
        }
    }
    if (!w.HasControl(640)) {
        w.Panel(640, 0, -1, 600, 200, 100, 260, 0xC0202030, 4, 0);
    }
    // The row counts places in the list, not buttons created.
    int32_t nRow = 0;
    for (int32_t nId :
         {641, 642, 643, 620, 639, 621, 622, 623, 644, 816, 817, 818, 862, 863, 912, 913, 914, 915, 916}) {
        if (!w.HasControl(nId)) {
            // Twelve rows 20 apart run from y 4 to y 224, which fits the panel's height of 260.
            // The thirteenth id, 862, starts again at y 4, the place of 641, so the order of the
            // list decides which ids share a place.
            w.Button(nId, 640, -1, 4, 4 + 20 * (nRow % 12), 92, 18, kButtonColour, 1, kNoText);
        }
        // This stands outside the test so that a button's place does not shift when an earlier one
        // already exists.
        ++nRow;
    }
    if (!w.HasControl(475136)) {
        w.Panel(475136, 0, -1, 0, 200, 130, 300, 0xC0202030, 4, 0);
    }
    if (!w.HasControl(475138)) {
        w.ListBox(475138, 475136, -1, 12, 12, 4, 20, 120, 240, 0x60000000, 4, 1, 0);
    }
    if (!w.HasControl(475139)) {
        w.Button(475139, 475136, -1, 4, 270, 60, 20, kButtonColour, 1, kNoText);
    }
    // The party list button sits free on the screen, clear of the HUD and the side windows.
    if (!w.HasControl(2475137)) {
        w.Button(2475137, 0, -1, 820, 560, 60, 20, kButtonColour, 1, kNoText);
    }
    if (!w.HasControl(619)) {
        // An x of -4000 with a width of 100 puts the label far off the left of the screen, while
        // its id still exists in the control file.
        w.Text(619, 0, -2, -4000, 0, 100, 14, kWhite, 0, 0, 1, 0, kNoText);
    }
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Text 143 carries a %d and texts 1949 and 1950 a %s; whoever formats them must pass a
// number or a string to match, so these marks must survive a change of wording.
const std::vector<SampleNumberedText>& TextEntryTexts() {
    static const std::vector<SampleNumberedText> s_v = {
        {34, "That amount cannot be used."},
        {35, "A trade is already under way."},
        {36, "Invite this character to your guild?"},
        {39, "This mastery is at its highest."},
        {40, "You cannot use this on yourself."},
        {41, "Wait a moment before confirming again."},
        {136, "How much gold to deposit?"},
        {137, "How much gold to offer?"},
        {138, "How much gold to withdraw?"},
        {143, "You can enter at most %d."},
        {155, "You do not have enough gold."},
        {156, "An invitation is still waiting for an answer."},
        {158, "Remove this character from the guild?"},
        {159, "Ask this character to join as an ally?"},
        {364, "That character already belongs to a guild."},
        {365, "That character belongs to another guild."},
        {366, "An officer cannot be given a sub-guild."},
        {367, "That character has no guild."},
        {370, "That name cannot be used."},
        {409, "Enter a number."},
        {1949, "confirme para entrar no grupo %s"},
        {1950, "insira a senha do grupo %s"},
    };
    return s_v;
}

} // namespace sampledata
