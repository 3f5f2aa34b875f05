// The set-up of the benchmark programs, as the control sets itself up in a host: the English
// language module beside the program, the control's classes and GDI+. Header only.
#pragma once
#include <windows.h>
// The flat interface only, as the control uses it.
#include <gdiplus.h>

#include <cstdio>

#include "control/ControlSetup.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"

class CBenchProcess {
public:
    CBenchProcess() {
        m_bound = BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir());
        if (!m_bound) {
            std::fprintf(stderr, "the English language module must be beside the program\n");
            return;
        }
        SetUpControl();
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_gdiplus, &input, nullptr);
    }
    ~CBenchProcess() {
        if (!m_bound) return;
        Gdiplus::GdiplusShutdown(m_gdiplus);
        FreeResourceModule();
    }
    CBenchProcess(const CBenchProcess&) = delete;
    CBenchProcess& operator=(const CBenchProcess&) = delete;
    // Whether the language module was found (nothing else is set up without it).
    bool IsReady() const { return m_bound; }

private:
    bool m_bound = false;
    ULONG_PTR m_gdiplus = 0;
};
