// The "-pack" mode: builds Lang\<code>.pak for every language from GM_Lang\common\ and
// GM_Lang\<code>\.
#pragma once
#include <string>
#include <vector>

struct PackSourceFile {
    std::string strName;   // normalised path inside the pack
    std::string strSource; // path of the file on disk
};

// Appends one pair for every file below strRoot + strRelative (strRelative empty or ending in '\').
void CollectPackFiles(const std::string& strRoot, const std::string& strRelative, std::vector<PackSourceFile>& vList);

// Builds the three packs, shows the summary in a message box and returns 0.
int BuildLanguagePacks();
