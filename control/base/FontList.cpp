#include "control/base/FontList.h"

#include <cwchar>
#include <vector>

#include "control/base/ToolState.h"
#include "control/res/FontIds.h"
#include "platform/Module.h"

namespace {

constexpr WORD kCharSetAnsi = 0;
constexpr WORD kCharSetGb2312 = 134;
constexpr WORD kCharSetBig5 = 136;

bool g_symbolFontPresent = false;

// The copy of the symbol font registered for this process only, when the fonts folder
// could not be written; removed and deleted when the process ends.
struct PrivateFont {
    CString path;
    ~PrivateFont() {
        if (!path.IsEmpty()) {
            ::RemoveFontResourceExW(path, FR_PRIVATE, nullptr);
            ::DeleteFileW(path);
        }
    }
};
PrivateFont g_privateFont;

bool FileExists(const wchar_t* path) {
    DWORD attributes = ::GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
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
    if (::CompareStringOrdinal(logFont->lfFaceName, -1, QIVSYMBOL_FACE_NAME, -1, TRUE) == CSTR_EQUAL) {
        CString installed = GetFontsFolder() + L"\\" + QIVSYMBOL_FILE_NAME;
        if (FileExists(installed) || (!g_privateFont.path.IsEmpty() && FileExists(g_privateFont.path)))
            g_symbolFontPresent = true;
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
    return g_symbolFontPresent;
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
    // The font is one of the control's own resources, not the language module's.
    HINSTANCE module = AfxGetInstanceHandle();
    HRSRC hRes = ::FindResourceW(module, MAKEINTRESOURCEW(id), QIVFONT_RESOURCE_TYPE);
    HGLOBAL hData = hRes ? ::LoadResource(module, hRes) : nullptr;
    const void* data = hData ? ::LockResource(hData) : nullptr;
    DWORD size = hRes ? ::SizeofResource(module, hRes) : 0;
    if (!data || size == 0) return FontInstallResult::kFailed;

    CString path = CString(folder) + L"\\" + fileName;
    if (WriteWholeFile(path, data, size) && ::AddFontResourceW(path) > 0) return FontInstallResult::kInstalled;

    // No right to the fonts folder: a private copy keeps the symbols drawable.
    if (!g_privateFont.path.IsEmpty() && FileExists(g_privateFont.path)) return FontInstallResult::kInstalledPrivately;
    wchar_t tempFolder[MAX_PATH + 1] = {};
    wchar_t tempPath[MAX_PATH + 1] = {};
    if (!::GetTempPathW(MAX_PATH + 1, tempFolder) || !::GetTempFileNameW(tempFolder, L"qsy", 0, tempPath))
        return FontInstallResult::kFailed;
    if (!WriteWholeFile(tempPath, data, size)) return FontInstallResult::kFailed;
    if (::AddFontResourceExW(tempPath, FR_PRIVATE, nullptr) <= 0) {
        ::DeleteFileW(tempPath);
        return FontInstallResult::kFailed;
    }
    g_privateFont.path = tempPath;
    return FontInstallResult::kInstalledPrivately;
}

int InitFonts(CWnd* pOwner) {
    g_symbolFontPresent = false;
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

    if (!g_symbolFontPresent) {
        FontInstallResult result = InstallResourceFont(IDR_QIVSYMBOL_FONT, QIVSYMBOL_FILE_NAME);
        if (result != FontInstallResult::kFailed) {
            g_symbolFontPresent = true;
            // Told without waiting: a window that pumps no messages (a busy or stopped
            // program) must not hold the frame's creation up.
            ::SendNotifyMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
        }
    }

    GetToolState().LoadCursors(pOwner);
    return 1;
}
