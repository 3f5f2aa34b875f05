// The three control language modules as the tests load them: from the output folder, by
// their file names, with their exports looked up by name.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace langtest {

using GetResStringFn = const wchar_t*(WINAPI*)(UINT);
using GetResDateFn = const wchar_t*(WINAPI*)(int);
using GetResPageFormatFn = const wchar_t*(WINAPI*)(int, int);

enum Lang { Eng, Chtw, Chn };

struct Module {
    Lang lang;
    const wchar_t* file;
    HMODULE handle = nullptr;
    GetResStringFn getString = nullptr;
    GetResDateFn getDate = nullptr;
    GetResPageFormatFn getPage = nullptr;
};

// Loads the three modules once for the test program; they stay loaded until it ends.
inline std::vector<Module>& Modules() {
    static std::vector<Module> modules = [] {
        std::vector<Module> list = {{Eng, L"Tavlix51Eng.dll"}, {Chtw, L"Tavlix51Chtw.dll"}, {Chn, L"Tavlix51Chn.dll"}};
        for (auto& m : list) {
            m.handle = LoadLibraryW(m.file);
            if (!m.handle) continue;
            m.getString = reinterpret_cast<GetResStringFn>(GetProcAddress(m.handle, "GetResString"));
            m.getDate = reinterpret_cast<GetResDateFn>(GetProcAddress(m.handle, "GetResDate"));
            m.getPage = reinterpret_cast<GetResPageFormatFn>(GetProcAddress(m.handle, "GetResPageFormat"));
        }
        return list;
    }();
    return modules;
}

inline const Module& ModuleOf(Lang lang) {
    return Modules()[lang];
}

inline std::string Narrow(const std::wstring& text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

inline const char* LangName(Lang lang) {
    return lang == Eng ? "Tavlix51Eng" : lang == Chtw ? "Tavlix51Chtw" : "Tavlix51Chn";
}

}  // namespace langtest
