/*
 * Holds a fixed table of town marks, turns it into the lines of "minimap.dat", and adds the
 * minimap's controls to a field layout. The marks pass from the table through the text builder to
 * the file writer, while the controls go straight into the caller's ControlFileWriter. The two
 * paths share no state and can run in either order.
 */
#include "sampledata/sample_minimap.h"

#include <cstdio>

#include "sampledata/sample_data.h"
#include "sampledata/sample_scenes_controls.h"

namespace sampledata {

const std::vector<SampleMinimapMark>& SampleMinimapMarks() {
    // Around the town square (1036..1088, 1700..1774), one of each kind and one of an unknown kind.
    static const std::vector<SampleMinimapMark> v = {
        {1062, 1710, 1, 6, -4, "Town_Hall"}, {1048, 1744, 2, 6, -4, "Healer"}, {1078, 1758, 3, 6, -4, "Smithy"},
        {1086, 1704, 4, 6, -4, "Portal"},    {1040, 1700, 2, 6, -4, "Gate"},   {1070, 1730, 7, 6, -4, "Well"},
    };
    return v;
}

std::string BuildMinimapText() {
    std::string s;
    for (const SampleMinimapMark& r : SampleMinimapMarks()) {
        char szLine[96];
        // The first mark gives "1062 1710 1 6 -4 Town_Hall". A line longer than 95 characters
        // would be cut and lose its line end, so names must stay short.
        std::snprintf(szLine, sizeof(szLine), "%d %d %d %d %d %s\r\n", r.nX, r.nY, r.nKind, r.nLabelDx, r.nLabelDy,
                      r.szName);
        s += szLine;
    }
    return s;
}

void AddMinimapControls(ControlFileWriter& w) {
    w.Panel(kFieldMinimapPanelId, 0, -1, kFieldMinimapPanelX, kFieldMinimapPanelY, kFieldMinimapPanelSize,
            kFieldMinimapPanelSize, kFieldMinimapPanelColour, 4, 0);
    w.Panel(kFieldMinimapCompassId, 0, 29, kFieldMinimapPanelX - 40, kFieldMinimapPanelY, 32, 32, 0xFFFFFFFF, 4, 0);
    // The panel covers y 8..408, so both texts stand four units below it, at y 412.
    w.Text(kFieldMinimapCoordTextId, 0, -2, kFieldMinimapPanelX, kFieldMinimapPanelY + kFieldMinimapPanelSize + 4, 200,
           16, 0xFFFFFFFF, 0, 0, 1, 0, -1);
    w.Text(kFieldMinimapServerTextId, 0, -2, kFieldMinimapPanelX + 220,
           kFieldMinimapPanelY + kFieldMinimapPanelSize + 4, 120, 16, 0xFFFFFFFF, 0, 0, 1, 0, -1);
}

bool WriteMinimapFiles(const std::filesystem::path& folder) {
    return WriteFileText(folder / "minimap.dat", BuildMinimapText());
}

} // namespace sampledata
