#include "control/base/FontList.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "control/base/FileUtil.h"
#include "control/base/ToolState.h"
#include "control/res/FontIds.h"
#include "platform/Module.h"

namespace {

constexpr WORD kCharSetAnsi = 0;
constexpr WORD kCharSetGb2312 = 134;
constexpr WORD kCharSetBig5 = 136;

// The control's own fonts. A copy registered for this process only, when the fonts folder
// could not be written, is removed and deleted when the process ends.
struct OwnFont {
    const wchar_t* face;
    const wchar_t* fileName;
    UINT id;
    bool present = false;  // found installed by the last InitFonts, or installed by it
    CString privatePath;
    ~OwnFont() {
        if (!privatePath.IsEmpty()) {
            ::RemoveFontResourceExW(privatePath, FR_PRIVATE, nullptr);
            ::DeleteFileW(privatePath);
        }
    }
};
OwnFont g_ownFonts[] = {
    {QIVSYMBOL_FACE_NAME, QIVSYMBOL_FILE_NAME, IDR_QIVSYMBOL_FONT},
    {QIVWEBDINGS_FACE_NAME, QIVWEBDINGS_FILE_NAME, IDR_QIVWEBDINGS_FONT},
    {QIVWINGDINGS_FACE_NAME, QIVWINGDINGS_FILE_NAME, IDR_QIVWINGDINGS_FONT},
    {QIVWINGDINGS3_FACE_NAME, QIVWINGDINGS3_FILE_NAME, IDR_QIVWINGDINGS3_FONT},
};

OwnFont* OwnFontOf(const wchar_t* face) {
    for (OwnFont& font : g_ownFonts) {
        if (::CompareStringOrdinal(face, -1, font.face, -1, TRUE) == CSTR_EQUAL) return &font;
    }
    return nullptr;
}

// The symbol characters first..last (0xF000 + code).
std::wstring SymbolCodes(wchar_t first, wchar_t last) {
    std::wstring codes;
    for (wchar_t code = first; code <= last; ++code) codes += (wchar_t)(0xF000 + code);
    return codes;
}

// The characters drawn from each symbol face. The gallery's pictures and the symbols of
// documents reach every picture of "Webdings" and "Wingdings" (all but the last code of
// "Wingdings", the system's own flag); the action buttons draw a few arrows of "Wingdings 3".
// A symbol face holds character c as 0xF000 + c, and a text face that stands for a missing
// face has characters of its own below 0x100 (171 is "«"), so the symbol characters are
// asked for.
const std::vector<SymbolStandIn>& SymbolStandIns() {
    static const std::wstring webdings = SymbolCodes(0x21, 0x7E) + SymbolCodes(0x80, 0xFF);
    static const std::wstring wingdings = SymbolCodes(0x21, 0x7E) + SymbolCodes(0x80, 0xFE);
    static const std::vector<SymbolStandIn> standIns = {
        {L"Webdings", webdings.c_str(), QIVWEBDINGS_FACE_NAME},
        {L"Wingdings 3", L"\xF074\xF075\xF070\xF071\xF04D\xF04C\xF051\xF050", QIVWINGDINGS3_FACE_NAME},
        {L"Wingdings", wingdings.c_str(), QIVWINGDINGS_FACE_NAME},
    };
    return standIns;
}

// The bytes of the control's own font resource with the id; empty when it is missing. The
// font is one of the control's own resources, not the language module's.
std::span<const BYTE> FontResourceBytes(UINT id) {
    HINSTANCE module = AfxGetInstanceHandle();
    HRSRC hRes = ::FindResourceW(module, MAKEINTRESOURCEW(id), QIVFONT_RESOURCE_TYPE);
    HGLOBAL hData = hRes ? ::LoadResource(module, hRes) : nullptr;
    const BYTE* data = hData ? static_cast<const BYTE*>(::LockResource(hData)) : nullptr;
    const DWORD size = hRes ? ::SizeofResource(module, hRes) : 0;
    return data ? std::span<const BYTE>(data, size) : std::span<const BYTE>();
}

// Whether the file holds the font of the resource, not another version of it.
bool FileHoldsResource(const wchar_t* path, UINT id) {
    const std::span<const BYTE> resource = FontResourceBytes(id);
    std::vector<uint8_t> bytes;
    return !resource.empty() && ReadWholeFile(path, bytes, resource.size()) &&
           std::equal(resource.begin(), resource.end(), bytes.begin(), bytes.end());
}

bool WriteWholeFile(const wchar_t* path, const void* data, DWORD size) {
    HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = ::WriteFile(file, data, size, &written, nullptr);
    ::CloseHandle(file);
    if (!ok || written != size) {
        ::DeleteFileW(path);
        return false;
    }
    return true;
}

// One enumerated family with the character set it is listed under.
struct EnumeratedFamily {
    LOGFONTW logFont;
};

// A family is reported once per character set it covers; it is listed once, under a
// Chinese character set when it covers one (so that Chinese faces are told from Latin
// ones), else under the first set reported.
int CALLBACK CollectFamily(const LOGFONTW* logFont, const TEXTMETRICW*, DWORD fontType, LPARAM param) {
    if (!(fontType & TRUETYPE_FONTTYPE) || logFont->lfFaceName[0] == L'@') return 1;
    if (OwnFont* own = OwnFontOf(logFont->lfFaceName)) {
        // A font file of another version (an earlier control's) is written again.
        CString installed = GetFontsFolder() + L"\\" + own->fileName;
        if (FileHoldsResource(installed, own->id) || (!own->privatePath.IsEmpty() && FileExists(own->privatePath)))
            own->present = true;
        else
            ::RemoveFontResourceW(installed);
        return 1;
    }
    auto families = reinterpret_cast<std::vector<EnumeratedFamily>*>(param);
    for (EnumeratedFamily& family : *families) {
        if (wcscmp(family.logFont.lfFaceName, logFont->lfFaceName) == 0) {
            bool chinese = logFont->lfCharSet == kCharSetGb2312 || logFont->lfCharSet == kCharSetBig5;
            bool wasChinese = family.logFont.lfCharSet == kCharSetGb2312 || family.logFont.lfCharSet == kCharSetBig5;
            if (chinese && !wasChinese) family.logFont.lfCharSet = logFont->lfCharSet;
            return 1;
        }
    }
    families->push_back(EnumeratedFamily{*logFont});
    return 1;
}

}  // namespace

CFontList::~CFontList() {
    RemoveAll();
}

void CFontList::Add(const LOGFONTW& logFont) {
    m_families.push_back(new CFontFamily(logFont.lfFaceName, logFont.lfCharSet));
}

CFontFamily* CFontList::Find(const wchar_t* face) const {
    if (!face) return nullptr;
    for (CFontFamily* family : m_families) {
        if (family->face == face) return family;
    }
    return nullptr;
}

void CFontList::RemoveAll() {
    for (auto it = m_families.rbegin(); it != m_families.rend(); ++it) delete *it;
    m_families.clear();
}

CFontList& GetFontList() {
    static CFontList list;
    return list;
}

bool FontIsChinese(const wchar_t* face) {
    const CFontFamily* family = GetFontList().Find(face);
    return family && (family->charSet == kCharSetGb2312 || family->charSet == kCharSetBig5);
}

bool FontIsAnsi(const wchar_t* face) {
    const CFontFamily* family = GetFontList().Find(face);
    return family && family->charSet == kCharSetAnsi;
}

bool IsSymbolFontPresent() {
    return g_ownFonts[0].present;
}

CString GetFontsFolder() {
    wchar_t windows[1024] = {};
    UINT length = ::GetWindowsDirectoryW(windows, 1024);
    if (length == 0 || length >= 1024) windows[0] = 0;
    return CString(windows) + L"\\fonts";
}

FontInstallResult InstallResourceFont(UINT id, const wchar_t* fileName) {
    return InstallResourceFontTo(GetFontsFolder(), id, fileName);
}

FontInstallResult InstallResourceFontTo(const wchar_t* folder, UINT id, const wchar_t* fileName) {
    const std::span<const BYTE> resource = FontResourceBytes(id);
    if (resource.empty()) return FontInstallResult::kFailed;
    const void* data = resource.data();
    const DWORD size = (DWORD)resource.size();

    CString path = CString(folder) + L"\\" + fileName;
    if (WriteWholeFile(path, data, size) && ::AddFontResourceW(path) > 0) return FontInstallResult::kInstalled;

    // No right to the fonts folder: a private copy keeps the symbols drawable.
    OwnFont* own = nullptr;
    for (OwnFont& font : g_ownFonts) {
        if (font.id == id) own = &font;
    }
    if (!own) return FontInstallResult::kFailed;
    if (!own->privatePath.IsEmpty() && FileExists(own->privatePath)) return FontInstallResult::kInstalledPrivately;
    wchar_t tempFolder[MAX_PATH + 1] = {};
    wchar_t tempPath[MAX_PATH + 1] = {};
    if (!::GetTempPathW(MAX_PATH + 1, tempFolder) || !::GetTempFileNameW(tempFolder, L"qsy", 0, tempPath))
        return FontInstallResult::kFailed;
    if (!WriteWholeFile(tempPath, data, size)) return FontInstallResult::kFailed;
    if (::AddFontResourceExW(tempPath, FR_PRIVATE, nullptr) <= 0) {
        ::DeleteFileW(tempPath);
        return FontInstallResult::kFailed;
    }
    own->privatePath = tempPath;
    return FontInstallResult::kInstalledPrivately;
}

const wchar_t kFontSubstitutesKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes";

const SymbolStandIn* GetSymbolStandIns(int& count) {
    count = (int)SymbolStandIns().size();
    return SymbolStandIns().data();
}

bool FaceHasCharacters(const wchar_t* face, const wchar_t* characters) {
    const int count = (int)wcslen(characters);
    std::vector<WORD> glyphs((size_t)count);
    HDC screen = ::GetDC(nullptr);
    HFONT font = ::CreateFontW(-32, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
    HGDIOBJ previous = ::SelectObject(screen, font);
    const bool found =
        ::GetGlyphIndicesW(screen, characters, count, glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS) == (DWORD)count;
    ::SelectObject(screen, previous);
    ::DeleteObject(font);
    ::ReleaseDC(nullptr, screen);
    return found && std::find(glyphs.begin(), glyphs.end(), (WORD)0xFFFF) == glyphs.end();
}

int RegisterSymbolSubstitutes() {
    int lacking = 0;
    HKEY key = nullptr;
    for (const SymbolStandIn& standIn : SymbolStandIns()) {
        if (FaceHasCharacters(standIn.face, standIn.characters)) continue;
        ++lacking;
        if (!key && ::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kFontSubstitutesKey, 0, nullptr, 0,
                                      KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
            key = nullptr;
            continue;
        }
        wchar_t value[LF_FACESIZE] = {};
        DWORD type = 0;
        DWORD bytes = sizeof value - sizeof(wchar_t);
        if (::RegQueryValueExW(key, standIn.face, nullptr, &type, (BYTE*)value, &bytes) == ERROR_SUCCESS &&
            type == REG_SZ && wcscmp(value, standIn.standIn) == 0)
            continue;
        ::RegSetValueExW(key, standIn.face, 0, REG_SZ, (const BYTE*)standIn.standIn,
                         (DWORD)((wcslen(standIn.standIn) + 1) * sizeof(wchar_t)));
    }
    if (key) ::RegCloseKey(key);
    return lacking;
}

int InitFonts(CWnd* pOwner) {
    for (OwnFont& font : g_ownFonts) font.present = false;
    std::vector<EnumeratedFamily> families;
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(screen, &all, CollectFamily, reinterpret_cast<LPARAM>(&families), 0);
    ::ReleaseDC(nullptr, screen);
    // Every main frame enumerates again; families already listed are not added twice.
    CFontList& list = GetFontList();
    for (const EnumeratedFamily& family : families) {
        if (!list.Find(family.logFont.lfFaceName)) list.Add(family.logFont);
    }

    bool installed = false;
    for (OwnFont& font : g_ownFonts) {
        if (font.present) continue;
        if (InstallResourceFont(font.id, font.fileName) != FontInstallResult::kFailed) {
            font.present = true;
            installed = true;
        }
    }
    // Told without waiting: a window that pumps no messages (a busy or stopped program) must
    // not hold the frame's creation up.
    if (installed) ::SendNotifyMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
    RegisterSymbolSubstitutes();

    GetToolState().LoadCursors(pOwner);
    return 1;
}
