/*
 * Makes identifier text from a pair of replaceable GUID sources, finds the temporary and module
 * folders, tells media kinds by extension, moves whole files in pieces of at most 1 MiB and opens
 * help through a viewer loaded at run time. The two sources are process-wide: SetGuidSources
 * changes them for NewGuidString and so for every temporary path, because each path takes its name
 * from a new identifier.
 */
#include "control/base/FileUtil.h"

#include <algorithm>
#include <cstdint>

#include <objbase.h>
#include <ntsecapi.h>
#include <vector>

namespace {

bool SystemGuid(GUID* guid) {
    return SUCCEEDED(CoCreateGuid(guid));
}

// A random (version 4) identifier from the system's random source.
bool RandomGuid(GUID* guid) {
    if (!RtlGenRandom(guid, sizeof(GUID))) return false;
    // The top nibble of Data3 becomes 4 (the version) and the top two bits of Data4[0] become 10
    // (the variant), so 0xABCD gives 0x4BCD and 0xFF gives 0xBF.
    guid->Data3 = (WORD)((guid->Data3 & 0x0FFF) | 0x4000);
    guid->Data4[0] = (BYTE)((guid->Data4[0] & 0x3F) | 0x80);
    return true;
}

GuidSourceFn g_primary = SystemGuid;
GuidSourceFn g_fallback = RandomGuid;

// 8-4-4-4-12 lower-case hexadecimal digits. Written digit by digit: every element read
// from a file is made with an identifier, and formatting through the runtime's printf
// cost more than the rest of making one.
CString GuidText(const GUID& g) {
    static const wchar_t kDigits[] = L"0123456789abcdef";
    // The 32 digits and 4 hyphens fill 36 places, and the string is built with that length, so no
    // terminator is written.
    wchar_t text[37];
    wchar_t* out = text;
    auto put = [&out](uint64_t value, int digits) {
        // Digits are written most significant first: 8 digits take shifts 28 down to 0, and Data2
        // 0x1A2B written as 4 digits gives 1a2b.
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) *out++ = kDigits[(value >> shift) & 0xF];
    };
    put(g.Data1, 8);
    *out++ = L'-';
    put(g.Data2, 4);
    *out++ = L'-';
    put(g.Data3, 4);
    *out++ = L'-';
    // The first two Data4 bytes make the fourth group, high byte first, so 0x8F, 0x01 gives 8f01.
    put(((uint64_t)g.Data4[0] << 8) | g.Data4[1], 4);
    *out++ = L'-';
    for (int i = 2; i < 8; ++i) put(g.Data4[i], 2);
    return CString(text, 36);
}

bool HasExtension(const wchar_t* name, std::initializer_list<const wchar_t*> extensions) {
    if (!name || !*name) return false;
    CString text(name);
    int dot = text.ReverseFind(L'.');
    // With no full stop the whole name stands as the extension, which never matches because every
    // listed extension begins with a full stop; a full stop in a folder, as in C:\a.b\file, gives
    // .B\FILE and no match.
    CString ext = dot >= 0 ? text.Mid(dot) : text;
    ext.MakeUpper();
    for (const wchar_t* e : extensions)
        if (ext == e) return true;
    return false;
}

bool MakeTempName(CString& path, const wchar_t* suffix) {
    CString id = NewGuidString();
    if (id.IsEmpty()) {
        path.Empty();
        return false;
    }
    path.Format(L"%s\\%s%s", GetTempDir().GetString(), id.GetString(), suffix);
    return true;
}

}  // namespace

void SetGuidSources(GuidSourceFn primary, GuidSourceFn fallback) {
    g_primary = primary ? primary : SystemGuid;
    g_fallback = fallback ? fallback : RandomGuid;
}

CString NewGuidString() {
    GUID guid{};
    if (g_primary(&guid) || g_fallback(&guid)) return GuidText(guid);
    return CString();
}

CString GetTempDir() {
    wchar_t buffer[1024] = {};
    // GetTempPathW returns 0 on failure and the needed size when the buffer is too small, and both
    // cases leave an empty string.
    DWORD n = GetTempPathW(1024, buffer);
    if (n >= 1024) n = 0;
    return CString(buffer, (int)n);
}

CString GetProgramDir() {
    HMODULE module = nullptr;
    // The address of this function names the module that holds this code, and with the refcount
    // unchanged nothing has to be freed. If the call fails, the module stays null and the host
    // program's file is used instead.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&GetProgramDir), &module);
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(module, buffer.data(), (DWORD)buffer.size());
        if (n == 0) return CString();
        if (n < buffer.size()) break;
        // A result equal to the buffer size means the path was cut, so the buffer doubles (260,
        // 520, 1040 and so on) until the path fits.
        buffer.resize(buffer.size() * 2);
    }
    CString path(buffer.data());
    int slash = path.ReverseFind(L'\\');
    return slash >= 0 ? path.Left(slash) : path;
}

bool FileExists(const wchar_t* path) {
    return path && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

bool DeleteFileForced(const wchar_t* path) {
    if (!FileExists(path)) return false;
    SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
    return DeleteFileW(path) != FALSE;
}

bool MakeTempPath(CString& path) {
    return MakeTempName(path, L"");
}

bool MakeTempTmpPath(CString& path) {
    return MakeTempName(path, L".tmp");
}

bool IsImageFile(const wchar_t* name) {
    return HasExtension(
        name, {L".BMP", L".GIF", L".JPG", L".TGA", L".PCX", L".PNG", L".TIF", L".ICO", L".EMF", L".WMF", L".DIB"});
}

bool IsVideoFile(const wchar_t* name) {
    return HasExtension(name, {L".AVI", L".ASF", L".MPG", L".DAT", L".WMV"});
}

bool IsFlashFile(const wchar_t* name) {
    return HasExtension(name, {L".SWF"});
}

bool IsFlcFile(const wchar_t* name) {
    return HasExtension(name, {L".FLI", L".FLC"});
}

bool IsAudioFile(const wchar_t* name) {
    return HasExtension(name, {L".WAV", L".MID", L".RMI", L".MP3"});
}

bool IsMediaFile(const wchar_t* name) {
    return IsImageFile(name) || IsVideoFile(name) || IsAudioFile(name) || IsFlcFile(name) || IsFlashFile(name);
}

bool ReadWholeFile(const wchar_t* path, std::vector<uint8_t>& bytes, uint64_t limit) {
    if (!path || !*path) return false;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    // The size is checked against the limit before anything is allocated.
    bool ok = GetFileSizeEx(file, &size) && (uint64_t)size.QuadPart <= limit;
    if (ok) {
        bytes.resize((size_t)size.QuadPart);
        size_t done = 0;
        while (ok && done < bytes.size()) {
            DWORD got = 0;
            DWORD want = (DWORD)std::min<size_t>(bytes.size() - done, 1 << 20);
            // A read of zero bytes before the end, as when the file has shrunk, ends the loop as a
            // failure.
            ok = ReadFile(file, bytes.data() + done, want, &got, nullptr) && got > 0;
            done += got;
        }
    }
    CloseHandle(file);
    if (!ok) bytes.clear();
    return ok;
}

bool WriteWholeFile(const wchar_t* path, const std::vector<uint8_t>& bytes) {
    if (!path || !*path) return false;
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        DWORD wrote = 0;
        DWORD want = (DWORD)std::min<size_t>(bytes.size() - done, 1 << 20);
        ok = WriteFile(file, bytes.data() + done, want, &wrote, nullptr) && wrote == want;
        done += wrote;
    }
    CloseHandle(file);
    // CREATE_ALWAYS has already emptied any earlier file, so on failure the partial file is
    // removed rather than kept.
    if (!ok) DeleteFileW(path);
    return ok;
}

bool ShowHelpFile(HWND owner, const wchar_t* path) {
    if (!FileExists(path)) return false;
    HMODULE viewer = ::LoadLibraryW(L"hhctrl.ocx");
    if (!viewer) return false;
    using HtmlHelpFn = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
    auto htmlHelp = reinterpret_cast<HtmlHelpFn>(::GetProcAddress(viewer, "HtmlHelpW"));
    if (!htmlHelp) return false;
    // The viewer returns its window, or null when it could not show the file.
    return htmlHelp(owner, path, 0 /* HH_DISPLAY_TOPIC */, 0) != nullptr;
}
