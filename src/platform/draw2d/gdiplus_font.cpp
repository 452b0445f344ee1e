// Font families, fonts and string formats: Windows face names map through the text layer's table,
// other names are looked up with fontconfig; Pango font descriptions list the family, then the
// Chinese and the sans-serif family, so a glyph missing from the first comes from the next.
#include "platform/draw2d/draw2d_internal.h"
#include "platform/text/font_engine.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>

namespace plat::Gdiplus {
namespace {

// Only the bytes A to Z change, whatever the locale is. The bytes of a multi-byte UTF-8 character
// are all 0x80 or above, so names in other scripts pass through whole and compare byte for byte.
std::string LowerAscii(std::string str) {
    for (char& c : str) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return str;
}

// Whether fontconfig's best match for the family is that family itself (not a substitute).
bool IsFamilyInstalled(const std::string& strFamily) {
    // Without a name the pattern would carry an empty family and the match would say nothing about
    // what was asked for.
    if (strFamily.empty()) {
        return false;
    }
    text::KeepFontconfigToTheEnd(); // the patterns fontconfig keeps for this lookup last to the end
    FcPattern* pPattern = FcPatternCreate();
    FcPatternAddString(pPattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(strFamily.c_str()));
    // FcFontMatch expects both substitution steps to have run on the pattern: the configured rules
    // first, then the defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, pPattern, FcMatchPattern);
    FcDefaultSubstitute(pPattern);
    FcResult eResult = FcResultNoMatch;
    FcPattern* pMatch = FcFontMatch(nullptr, pPattern, &eResult);
    bool bFound = false;
    // FcFontMatch gives the nearest font it has, even for an unknown name, so a result alone
    // proves nothing and its names have to be compared.
    if (pMatch != nullptr) {
        const std::string strWanted = LowerAscii(strFamily);
        FcChar8* szName = nullptr;
        // A font can carry several family names, for instance one per language, and a match on any
        // of them counts. The string belongs to pMatch, so it must be compared before the pattern
        // is destroyed.
        for (int i = 0; FcPatternGetString(pMatch, FC_FAMILY, i, &szName) == FcResultMatch; ++i) {
            if (LowerAscii(reinterpret_cast<const char*>(szName)) == strWanted) {
                bFound = true;
                break;
            }
        }
        FcPatternDestroy(pMatch);
    }
    FcPatternDestroy(pPattern);
    return bFound;
}

// Sizes convert at a fixed 96 pixels per inch: 12 points give 12 * 96 / 72 = 16 pixels, and 300
// document units or 25.4 millimetres give 96. Units without a case of their own count as pixels
// already.
REAL EmPixels(REAL fSize, Unit eUnit) {
    switch (eUnit) {
    case UnitPoint:
        return fSize * 96.0f / 72.0f;
    case UnitInch:
        return fSize * 96.0f;
    case UnitDocument:
        return fSize * 96.0f / 300.0f;
    case UnitMillimeter:
        return fSize * 96.0f / 25.4f;
    default:
        return fSize;
    }
}

} // namespace

PangoFontMap* FontMap() {
    // Pango's default map belongs to one thread; this one serves the process (its users draw on the main
    // thread) and is never freed, like the fonts it has found.
    static PangoFontMap* s_pMap = [] {
        text::KeepFontconfigToTheEnd();
        return pango_cairo_font_map_new();
    }();
    return s_pMap;
}

// Tries the mapped name first, then the face name itself, and returns an empty string when neither
// is installed. The empty answer is cached too, so a missing face costs its fontconfig searches
// once; a font installed later is not noticed while the process runs.
std::string FindInstalledFamily(const std::string& strFaceUtf8) {
    static std::mutex s_mutex;
    static std::map<std::string, std::string>* s_pCache = new std::map<std::string, std::string>();
    // The key ignores ASCII case, so "ARIAL" and "Arial" share an entry. An unmapped face keeps
    // the spelling of the call that filled the entry.
    const std::string strKey = LowerAscii(strFaceUtf8);
    // The lock is held through the fontconfig search as well, so two threads asking for the same
    // new face do not both look it up. The result is returned as a copy, which stays valid after
    // the lock is gone.
    std::lock_guard<std::mutex> lock(s_mutex);
    auto it = s_pCache->find(strKey);
    if (it != s_pCache->end()) {
        return it->second;
    }
    std::string strFamily = text::MapWindowsFaceName(strFaceUtf8);
    if (strFamily.empty() || !IsFamilyInstalled(strFamily)) {
        strFamily = IsFamilyInstalled(strFaceUtf8) ? strFaceUtf8 : std::string();
    }
    (*s_pCache)[strKey] = strFamily;
    return strFamily;
}

// The table's answer is taken as it is, with no check that the family is installed. The string is
// never freed, so the reference stays good until the process ends.
const std::string& SansSerifFamily() {
    static const std::string* s_pFamily = new std::string(text::MapWindowsFaceName("Tahoma"));
    return *s_pFamily;
}

const std::string& ChineseFamily() {
    static const std::string* s_pFamily = new std::string(text::MapWindowsFaceName("SimSun"));
    return *s_pFamily;
}

// Counts UTF-16 units, not characters: a surrogate pair counts as two. A null pointer counts as
// empty text.
size_t Utf16Length(const WCHAR* szText) {
    size_t n = 0;
    while (szText != nullptr && szText[n] != 0) {
        ++n;
    }
    return n;
}

// With pvUnitOfByte, the vector gets the index of the source unit for each byte written, plus a
// last entry holding the unit count, so the offset just past the text can be looked up as well.
// "A" followed by U+4E2D gives four bytes and the entries 0, 1, 1, 1, 2. Null text gives the
// single entry 0.
std::string Utf16ToUtf8ForLayout(const WCHAR* szText, INT nLength, std::vector<int>* pvUnitOfByte) {
    std::string str;
    if (pvUnitOfByte != nullptr) {
        pvUnitOfByte->clear();
    }
    if (szText == nullptr) {
        if (pvUnitOfByte != nullptr) {
            pvUnitOfByte->push_back(0);
        }
        return str;
    }
    // A negative length means the text ends at its zero. Otherwise exactly nLength units are read,
    // zeros included, so the buffer must hold that many.
    const INT nCount = nLength < 0 ? static_cast<INT>(Utf16Length(szText)) : nLength;
    for (INT i = 0; i < nCount; ++i) {
        const INT nStart = i;
        char32_t c = szText[i];
        // The bound on i + 1 keeps a high surrogate at the very end from reading past the text.
        // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and its four bytes
        // all map to the index of the first unit.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < nCount && szText[i + 1] >= 0xDC00 && szText[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (szText[i + 1] - 0xDC00);
            ++i;
        } else if ((c >= 0xD800 && c <= 0xDFFF) || c == 0) {
            // A lone surrogate cannot be encoded, and a zero would end the text for Pango.
            c = c == 0 ? 0x20 : 0xFFFD;
        }
        size_t uBefore = str.size();
        if (c < 0x80) {
            str.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            str.push_back(static_cast<char>(0xC0 | (c >> 6)));
            str.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            str.push_back(static_cast<char>(0xE0 | (c >> 12)));
            str.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            str.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            str.push_back(static_cast<char>(0xF0 | (c >> 18)));
            str.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            str.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            str.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        if (pvUnitOfByte != nullptr) {
            // The growth of the string is the number of bytes this character took, from one to
            // four, so the map stays in step with the text.
            pvUnitOfByte->insert(pvUnitOfByte->end(), str.size() - uBefore, nStart);
        }
    }
    if (pvUnitOfByte != nullptr) {
        pvUnitOfByte->push_back(nCount);
    }
    return str;
}

FontFamily::FontFamily() : m_eStatus(InvalidParameter) {}

// The requested name and the installed family are kept apart: GetFamilyName reports the first,
// fonts are built from the second.
FontFamily::FontFamily(const WCHAR* szName, const void*) {
    m_strName = szName != nullptr ? std::u16string(szName) : std::u16string();
    m_strInstalled = FindInstalledFamily(Utf16ToUtf8ForLayout(szName, -1, nullptr));
    m_eStatus = m_strInstalled.empty() ? FontFamilyNotFound : Ok;
}

// nSize counts units including the closing zero. A longer name is cut and the call still returns
// Ok: "Arial" into a buffer of 4 gives "Ari".
Status FontFamily::GetFamilyName(WCHAR* szName, INT nSize) const {
    if (szName == nullptr || nSize <= 0) {
        return InvalidParameter;
    }
    const size_t uCopy = std::min<size_t>(m_strName.size(), static_cast<size_t>(nSize - 1));
    std::copy(m_strName.begin(), m_strName.begin() + static_cast<std::ptrdiff_t>(uCopy), szName);
    szName[uCopy] = 0;
    return Ok;
}

// Made at the first call and shared from then on; callers must not delete it. The same holds for
// the serif and monospace families.
const FontFamily* FontFamily::GenericSansSerif() {
    static const FontFamily* s_pFamily = new FontFamily(u"Microsoft Sans Serif");
    return s_pFamily;
}

const FontFamily* FontFamily::GenericSerif() {
    static const FontFamily* s_pFamily = new FontFamily(u"Times New Roman");
    return s_pFamily;
}

const FontFamily* FontFamily::GenericMonospace() {
    static const FontFamily* s_pFamily = new FontFamily(u"Courier New");
    return s_pFamily;
}

Font::Font(const WCHAR* szFamilyName, REAL fEmSize, INT nStyle, Unit eUnit, const void*)
    : m_fEmSize(fEmSize), m_nStyle(nStyle), m_eUnit(eUnit) {
    // A face that is not installed gives an empty family here, which Build replaces with the
    // sans-serif one, so an unknown name alone does not make the font fail.
    Build(FontFamily(szFamilyName).m_strInstalled);
}

Font::Font(const FontFamily* pFamily, REAL fEmSize, INT nStyle, Unit eUnit)
    : m_fEmSize(fEmSize), m_nStyle(nStyle), m_eUnit(eUnit) {
    Build(pFamily != nullptr ? pFamily->m_strInstalled : std::string());
}

Font::Font(HDC, HFONT hFont) : m_fEmSize(12.0f), m_nStyle(FontStyleRegular), m_eUnit(UnitPixel) {
    FontRequest request;
    // Without a usable description of the handle, the font becomes a 12 pixel one with a stock
    // face name, so the object can still be used.
    if (!GetFontRequest(hFont, &request)) {
        request.strFaceUtf8 = "Segoe UI";
        request.nHeight = -12;
    }
    // GDI's cell height holds the em and the line gap; 1.2 em is the common ratio of the mapped faces.
    if (request.nHeight < 0) {
        // A negative height is the em size itself, so -16 gives 16 pixels, while a cell height of
        // 18 gives 18 / 1.2 = 15. Zero keeps the 12 set by the initialiser.
        m_fEmSize = static_cast<REAL>(-request.nHeight);
    } else if (request.nHeight > 0) {
        m_fEmSize = static_cast<REAL>(request.nHeight) / 1.2f;
    }
    m_nStyle = request.nWeight >= 600 ? FontStyleBold : FontStyleRegular;
    Build(FindInstalledFamily(request.strFaceUtf8));
}

Font::~Font() = default;

// Turns size, style and unit into a Pango description, so the constructors must have set those
// three first. The data is filled in even when the arguments are bad, because GetHeight and
// GetInstalledFamily use it without looking at the status.
void Font::Build(const std::string& strInstalledFamily) {
    m_pData = std::make_unique<FontData>();
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones.
    if (!(m_fEmSize > 0) || IsUnitInvalid()) {
        m_eStatus = InvalidParameter;
    }
    std::string strFirst = strInstalledFamily.empty() ? SansSerifFamily() : strInstalledFamily;
    m_pData->strInstalled = strFirst;
    // Pango takes a list: the first family that has a glyph draws it.
    std::string strList = strFirst;
    // A family equal to the first, apart from ASCII case, is left out, so a font that already
    // starts with the sans-serif family does not list it again.
    for (const std::string& strNext : {ChineseFamily(), SansSerifFamily()}) {
        if (!strNext.empty() && LowerAscii(strNext) != LowerAscii(strFirst)) {
            strList += "," + strNext;
        }
    }
    m_pData->pDescription = pango_font_description_new();
    pango_font_description_set_family(m_pData->pDescription, strList.c_str());
    pango_font_description_set_weight(m_pData->pDescription,
                                      (m_nStyle & FontStyleBold) != 0 ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(m_pData->pDescription,
                                     (m_nStyle & FontStyleItalic) != 0 ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // The status has to be settled before this point: a bad size or unit gets 12 pixels instead of
    // reaching Pango.
    const REAL fPixels = m_eStatus == Ok ? GetPixelSize() : 12.0f;
    // An absolute size is in device units, so Pango does not apply a resolution of its own on top
    // of EmPixels. 16 pixels become 16 * 1024 = 16384 Pango units.
    pango_font_description_set_absolute_size(m_pData->pDescription, static_cast<double>(fPixels) * PANGO_SCALE);
    // A Pango font description has no underline or strikeout, so these two travel beside it as
    // flags.
    m_pData->bUnderline = (m_nStyle & FontStyleUnderline) != 0;
    m_pData->bStrikeout = (m_nStyle & FontStyleStrikeout) != 0;
}

bool Font::IsUnitInvalid() const {
    return m_eUnit < UnitWorld || m_eUnit > UnitMillimeter;
}

REAL Font::GetPixelSize() const {
    return EmPixels(m_fEmSize, m_eUnit);
}

const std::string& Font::GetInstalledFamily() const {
    return m_pData->strInstalled;
}

// The line height in pixels, measured with a temporary context on the shared font map. The
// Graphics argument has no influence on the result.
REAL Font::GetHeight(const Graphics*) const {
    PangoContext* pContext = pango_font_map_create_context(FontMap());
    PangoFontMetrics* pMetrics = pango_context_get_metrics(pContext, m_pData->pDescription, nullptr);
    const int nHeight = pango_font_metrics_get_height(pMetrics);
    const int nSum = pango_font_metrics_get_ascent(pMetrics) + pango_font_metrics_get_descent(pMetrics);
    pango_font_metrics_unref(pMetrics);
    g_object_unref(pContext);
    // Pango reports a height of 0 when it does not know the line height; ascent plus descent then
    // stands in. The cast comes before the division, so fractions survive: 18944 / 1024 = 18.5.
    return static_cast<REAL>(nHeight > 0 ? nHeight : nSum) / PANGO_SCALE;
}

StringFormat::StringFormat(INT nFlags, WORD) : m_nFlags(nFlags) {}

Status StringFormat::SetFormatFlags(INT nFlags) {
    m_nFlags = nFlags;
    return Ok;
}

// The range test relies on the order of the enumerators. A refused value leaves the earlier
// setting in place, as in the two setters below.
Status StringFormat::SetAlignment(StringAlignment eAlign) {
    if (eAlign < StringAlignmentNear || eAlign > StringAlignmentFar) {
        return InvalidParameter;
    }
    m_eAlign = eAlign;
    return Ok;
}

Status StringFormat::SetLineAlignment(StringAlignment eAlign) {
    if (eAlign < StringAlignmentNear || eAlign > StringAlignmentFar) {
        return InvalidParameter;
    }
    m_eLineAlign = eAlign;
    return Ok;
}

Status StringFormat::SetTrimming(StringTrimming eTrimming) {
    if (eTrimming < StringTrimmingNone || eTrimming > StringTrimmingEllipsisPath) {
        return InvalidParameter;
    }
    m_eTrimming = eTrimming;
    return Ok;
}

const StringFormat* StringFormat::GenericDefault() {
    static const StringFormat* s_pFormat = new StringFormat();
    return s_pFormat;
}

const StringFormat* StringFormat::GenericTypographic() {
    // Built inside the initialiser because trimming has no constructor argument and the shared
    // object is const once it is handed out.
    static const StringFormat* s_pFormat = [] {
        auto* p = new StringFormat(StringFormatFlagsNoClip | StringFormatFlagsLineLimit);
        p->SetTrimming(StringTrimmingNone);
        return p;
    }();
    return s_pFormat;
}

} // namespace plat::Gdiplus
