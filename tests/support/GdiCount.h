// The process's live GDI objects, for tests that check that windows and drawings give back what
// they made.
#pragma once
#include <windows.h>
#include <winternl.h>

// The system's count where it keeps one, else the entries in use in the process's GDI handle
// table (the table the process environment block points to; 24-byte entries with the object
// type in byte 14).
inline int GdiObjects() {
    if (const int n = (int)GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return n;
    const BYTE* peb = reinterpret_cast<const BYTE*>(NtCurrentTeb()->ProcessEnvironmentBlock);
    const BYTE* table = *reinterpret_cast<const BYTE* const*>(peb + 0xF8);
    if (!table) return -1;
    MEMORY_BASIC_INFORMATION info{};
    if (!VirtualQuery(table, &info, sizeof info)) return -1;
    const size_t bytes = (const BYTE*)info.BaseAddress + info.RegionSize - table;
    int live = 0;
    for (size_t at = 0; at + 24 <= bytes && at < 0x10000 * 24; at += 24) live += table[at + 14] != 0;
    return live;
}
