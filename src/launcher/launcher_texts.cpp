// The launcher's text table, its font faces and its small UTF-16 formatter (the C library's wide printf
// has 32-bit characters and no "%hs", so the format texts are filled here).
#include "launcher/launcher_texts.h"

#include "packs/language.h"
#include "platform/base/cp936.h"
#include "platform/base/utf16.h"

namespace {

// Looks up the launcher's texts by language and id, picks the font face that goes with a language,
// and fills numbers and narrow texts into UTF-16 format texts. The getters without a language
// argument read g_nSelectedLanguage and pass it to the ones with it, so the range checks and
// fallbacks sit in those alone. Nothing here keeps state of its own. The texts and face names are
// literals, so a caller may hold the pointers for good and must not free them.
constexpr int kLanguages = 3;

// The first index is the language (0 English, 1 traditional Chinese, 2 simplified Chinese), the
// second the text id, which is simply the position in the row. A text added or removed must
// therefore change at the same position in all three rows, together with the ids and
// kLauncherTextCount. A row that is too short still compiles and ends in null pointers.
// Placeholders must keep the same order in each language, because arguments are used up in order.
const char16_t* const kTexts[kLanguages][kLauncherTextCount] = {
    {
        u"Checking for updates...",
        u"Cannot reach the update server. You can still start the game.",
        u"The game is up to date.",
        u"Downloading %d / %d : %hs",
        u"Update complete.",
        u"QEL.exe was updated. The game restarts by itself...",
        u"Some files could not be updated (see QEL_update.log). You can still start the game.",
        u"START",
        u"Settings",
        u"Notice",
        u"Game settings",
        u"Language",
        u"Resolution",
        u"Window",
        u"Interface",
        u"Classic",
        u"New (character panel at the top left)",
        u"Music",
        u"Sound",
        u"Brightness",
        u"Quality",
        u"Low",
        u"Medium",
        u"High",
        u"Font size",
        u"Font",
        u"Auto",
        u"Bold",
        u"Save",
        u"Cancel",
        u"Off",
        u"Cannot save the settings file.",
        u"Windowed mode",
        u"  (starting in %d s - click to cancel)",
        u"Loading the game...",
        u"Graphics...",
        u"Graphics",
        u"Preset",
        u"Custom",
        u"Anti-aliasing (MSAA)",
        u"Edge smoothing (FXAA)",
        u"Texture filtering",
        u"Glow",
        u"Weak",
        u"Strong",
        u"Ground detail",
        u"Sharpen",
        u"Brightness",
        u"Contrast",
        u"Saturation",
        u"Sharp picture with Windows scaling",
        u"Used when you press START. Choose Low on slow computers.",
        u"On",
        u"FPS in the background",
        u"FPS limit",
        u"Match the screen",
        u"Combat wing motion",
        u"Monster level",
        u"Target bar only",
        u"Target bar and name",
        u"Update incomplete, retrying automatically...",
    },
    {
        u"正在檢查更新…",
        u"無法連線到更新伺服器，仍然可以開始遊戲。",
        u"遊戲已是最新版本。",
        u"正在下載 %d / %d：%hs",
        u"更新完成。",
        u"QEL.exe 已更新，遊戲將自動重新啟動…",
        u"有些檔案沒有更新成功（詳見 QEL_update.log），仍然可以開始遊戲。",
        u"開始遊戲",
        u"遊戲設定",
        u"公告",
        u"遊戲設定",
        u"語言",
        u"解析度",
        u"視窗",
        u"介面",
        u"經典",
        u"新樣式（角色面板在左上角）",
        u"音樂",
        u"音效",
        u"亮度",
        u"畫質",
        u"低",
        u"中",
        u"高",
        u"字體大小",
        u"字體",
        u"自動",
        u"粗體",
        u"儲存",
        u"取消",
        u"關",
        u"無法儲存設定檔。",
        u"視窗模式",
        u"（%d 秒後自動開始遊戲，點一下畫面可取消）",
        u"正在載入遊戲…",
        u"畫面設定…",
        u"畫面設定",
        u"預設組合",
        u"自訂",
        u"抗鋸齒（MSAA）",
        u"邊緣平滑（FXAA）",
        u"貼圖過濾",
        u"光暈",
        u"弱",
        u"強",
        u"地面細紋",
        u"銳化",
        u"畫面亮度",
        u"對比",
        u"飽和度",
        u"高解析螢幕清晰模式",
        u"按「開始遊戲」後生效；電腦較慢時請選「低」。",
        u"開",
        u"背景視窗 FPS",
        u"FPS 上限",
        u"跟螢幕同步",
        u"戰鬥翅膀動作",
        u"怪物等級",
        u"只在目標血條",
        u"目標血條與名稱",
        u"更新未完成，正在自動重試…",
    },
    {
        u"正在检查更新…",
        u"无法连接到更新服务器，仍然可以开始游戏。",
        u"游戏已是最新版本。",
        u"正在下载 %d / %d：%hs",
        u"更新完成。",
        u"QEL.exe 已更新，游戏将自动重新启动…",
        u"有些文件没有更新成功（详见 QEL_update.log），仍然可以开始游戏。",
        u"开始游戏",
        u"游戏设置",
        u"公告",
        u"游戏设置",
        u"语言",
        u"分辨率",
        u"窗口",
        u"界面",
        u"经典",
        u"新样式（角色面板在左上角）",
        u"音乐",
        u"音效",
        u"亮度",
        u"画质",
        u"低",
        u"中",
        u"高",
        u"字体大小",
        u"字体",
        u"自动",
        u"粗体",
        u"保存",
        u"取消",
        u"关",
        u"无法保存设置文件。",
        u"窗口模式",
        u"（%d 秒后自动开始游戏，点一下画面可取消）",
        u"正在加载游戏…",
        u"画面设置…",
        u"画面设置",
        u"预设方案",
        u"自定义",
        u"抗锯齿（MSAA）",
        u"边缘平滑（FXAA）",
        u"贴图过滤",
        u"光晕",
        u"弱",
        u"强",
        u"地面细纹",
        u"锐化",
        u"画面亮度",
        u"对比",
        u"饱和度",
        u"高分辨率屏幕清晰模式",
        u"按“开始游戏”后生效；电脑较慢时请选“低”。",
        u"开",
        u"后台窗口 FPS",
        u"FPS 上限",
        u"与屏幕同步",
        u"战斗翅膀动作",
        u"怪物等级",
        u"只在目标血条",
        u"目标血条与名称",
        u"更新未完成，正在自动重试…",
    },
};

// With bSign zero counts as positive: 5 gives "+5", 0 gives "+0", and -3 gives "-3" with the minus
// that std::to_string writes.
void AppendDecimal(std::u16string& strOut, int nValue, bool bSign) {
    if (bSign && nValue >= 0) {
        strOut += u'+';
    }
    const std::string strDigits = std::to_string(nValue);
    // Digits and the minus are ASCII, so each char widens to exactly one UTF-16 unit.
    strOut.append(strDigits.begin(), strDigits.end());
}

} // namespace

// The id is checked before the language, so a bad id gives the empty text whatever the language
// is, and the table is indexed only with values in range.
const char16_t* GetLauncherTextIn(int nLanguage, int nId) {
    if (nId < 0 || nId >= kLauncherTextCount) {
        return u"";
    }
    if (nLanguage < 0 || nLanguage >= kLanguages) {
        nLanguage = 1;
    }
    return kTexts[nLanguage][nId];
}

// A text fetched earlier does not follow a change of language; the caller has to ask again.
const char16_t* GetLauncherText(int nId) {
    return GetLauncherTextIn(g_nSelectedLanguage, nId);
}

const char16_t* GetLauncherFontFaceIn(int nLanguage) {
    if (nLanguage == 0) {
        return u"Segoe UI";
    }
    // Numbers outside 0..2 get the traditional Chinese face, matching the row GetLauncherTextIn
    // falls back to.
    return nLanguage == 2 ? u"Microsoft YaHei" : u"Microsoft JhengHei";
}

const char16_t* GetLauncherFontFace() {
    return GetLauncherFontFaceIn(g_nSelectedLanguage);
}

std::u16string Utf8ToWide(const char* szText) {
    if (szText == nullptr) {
        return std::u16string();
    }
    return plat::Utf8ToUtf16Lenient(szText);
}

std::string WideToUtf8(std::u16string_view strText) {
    return plat::Utf16ToUtf8Lenient(strText);
}

// Copies the format unit by unit and replaces placeholders on the way: "Downloading %d / %d : %hs"
// with 3, 12 and "a.dat" gives "Downloading 3 / 12 : a.dat". pArg moves on only when a placeholder
// takes an argument of its own kind. A mismatch leaves the argument for the next placeholder, so
// "%hs %d" with the single number 5 gives "%hs 5".
std::u16string FormatLauncherText(std::u16string_view strFormat, std::initializer_list<LauncherFormatArg> args,
                                  size_t nMaxUnits) {
    std::u16string strOut;
    const LauncherFormatArg* pArg = args.begin();
    for (size_t i = 0; i < strFormat.size(); ++i) {
        const char16_t c = strFormat[i];
        if (c != u'%') {
            strOut += c;
            continue;
        }
        // The view's substr copies nothing and stops at the end of the text, so a lone '%' as the
        // last unit is compared without reading past it.
        const std::u16string_view strRest = strFormat.substr(i);
        if (strRest.substr(0, 2) == u"%%") {
            strOut += u'%';
            // The loop's own ++i steps over the '%'; each branch adds only the rest of its
            // placeholder, 1 for two units and 2 for three.
            ++i;
        } else if (strRest.substr(0, 2) == u"%d" && pArg != args.end() && !pArg->bText) {
            AppendDecimal(strOut, (pArg++)->nNumber, false);
            ++i;
        } else if (strRest.substr(0, 3) == u"%+d" && pArg != args.end() && !pArg->bText) {
            AppendDecimal(strOut, (pArg++)->nNumber, true);
            i += 2;
        } else if (strRest.substr(0, 3) == u"%hs" && pArg != args.end() && pArg->bText) {
            strOut += plat::Cp936ToUtf16((pArg++)->szNarrow);
            i += 2;
        } else {
            // Only the '%' is copied here; the units after it go through the loop as ordinary
            // text.
            strOut += c;
        }
    }
    // A limit of 0 means no limit, and testing it first keeps nMaxUnits - 1 from wrapping round.
    // The default 512 leaves at most 511 units; a limit of 1 leaves an empty text, which is why
    // back() is guarded below.
    if (nMaxUnits > 0 && strOut.size() > nMaxUnits - 1) {
        strOut.resize(nMaxUnits - 1);
        // A cut between the halves of a pair would leave half a character.
        if (!strOut.empty() && strOut.back() >= 0xD800 && strOut.back() <= 0xDBFF) {
            // With a limit of 4, "ab" followed by a surrogate pair is cut to three units, and the
            // first half of the pair is then dropped, leaving "ab".
            strOut.pop_back();
        }
    }
    return strOut;
}
