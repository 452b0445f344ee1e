// GetOpenFileName: the open-file dialog. The desktop back end runs an installed chooser (zenity or
// kdialog, with an argument vector) and reads the chosen path from its standard output; the headless
// one answers with the path a test set. Blocks the calling thread until the dialog ends.
#pragma once
#include <string>
#include <vector>

namespace plat {

struct OpenFileRequest {
    std::string strTitle;               // UTF-8
    std::string strFilterName;          // "PNG / JPG / BMP / TGA"
    std::vector<std::string> vPatterns; // "*.png", ...
    std::string strStartFolder;         // native; empty: the current folder
};

enum class OpenFileDialogKind { Desktop, Headless };
void SelectOpenFileDialog(OpenFileDialogKind eKind);
// What the headless dialog answers (a native path); null or empty: the dialog is cancelled.
void SetHeadlessOpenFileResult(const char* szNativePath);

// True with the chosen file's native path (UTF-8); false when cancelled, failed or no chooser exists.
bool GetOpenFileName(const OpenFileRequest& rRequest, std::string& strPath);

// The desktop back end's argument vector for a chooser program ("zenity" or "kdialog"); empty for others.
std::vector<std::string> BuildChooserArguments(const std::string& strChooser, const OpenFileRequest& rRequest);

} // namespace plat
