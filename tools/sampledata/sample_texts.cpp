// The sample effect name texts "UI\EffectString.txt" (49 words) and "UI\EffectSubString.txt" (10 words).
#include "sampledata/sample_data.h"

namespace sampledata {

// The words are told apart by their place alone, so inserting or reordering one shifts the numbers
// of those after it. The array size and the loop limit must change together.
std::string BuildEffectStringText() {
    static const char* const kWords[49] = {
        "Level",    "Attack",  "Magic",     "Defence",  "Dodge",   "Strength",  "Agility",  "Spirit",   "Vitality",
        "Fire",     "Ice",     "Lightning", "Poison",   "Holy",    "Dark",      "Speed",    "SlotMask", "ClassMask",
        "Critical", "Block",   "HandRule",  "NeedStr",  "NeedAgi", "NeedSpi",   "NeedVit",  "Pierce",   "Range",
        "Absorb",   "Reflect", "Regen",     "Recovery", "Stun",    "Slow",      "Silence",  "Fear",     "Charm",
        "Sleep",    "Blind",   "Curse",     "Luck",     "Wisdom",  "Endurance", "Accuracy", "Evasion",  "Haste",
        "Focus",    "Resolve", "Valor",     "Grace",
    };
    std::string str;
    for (int i = 0; i < 49; ++i) {
        str += kWords[i];
        // Every eighth word ends its line: i = 7, 15 and so on up to 47. The 49th word stands
        // alone on the seventh line, followed by a space and the line break added after the loop.
        str += (i % 8 == 7) ? "\r\n" : " ";
    }
    str += "\r\n";
    return str;
}

// The ten words are parted by single spaces, a tab, a double space and line breaks, so a reader
// has to treat any run of white space as one gap.
std::string BuildEffectSubStringText() {
    return "Normal Magic Rare Epic Legend\r\nMythic\tAncient  Divine\r\nEternal Primal\r\n";
}

bool WriteEffectTextFiles(const std::filesystem::path& folder) {
    return WriteFileText(folder / "UI" / "EffectString.txt", BuildEffectStringText()) &&
           WriteFileText(folder / "UI" / "EffectSubString.txt", BuildEffectSubStringText());
}

} // namespace sampledata
