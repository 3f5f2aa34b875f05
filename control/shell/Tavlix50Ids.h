// The control's identities as hosts and the type library know them. The class id, the type
// library and interface ids and the dispatch ids of the methods and events are written once,
// in Tavlix50.idl: widl's header of it (Tavlix50Idl.h) declares them (CLSID_Tavlix50,
// LIBID_TAVLIX50Lib, DIID__DTavlix50, DIID__DTavlix50Events, DISPID_<method>) and the
// control_ids library defines the GUIDs. What the type library does not hold follows here.
#pragma once
#include <windows.h>

#include "Tavlix50Idl.h"

// {1C48ECD1-D43E-4FC4-A03B-9AD9C2391A36}
inline constexpr CLSID CLSID_Tavlix50PropPage = {
    0x1C48ECD1, 0xD43E, 0x4FC4, {0xA0, 0x3B, 0x9A, 0xD9, 0xC2, 0x39, 0x1A, 0x36}};

inline constexpr WORD kTavlix50LibMajor = 1;
inline constexpr WORD kTavlix50LibMinor = 0;
inline constexpr const wchar_t* kTavlix50CtrlProgID = L"TAVLIX50.Tavlix50Ctrl.1";
inline constexpr const wchar_t* kTavlix50PropPageProgID = L"TAVLIX50.Tavlix50PropPage.1";

// OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT |
// OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST.
inline constexpr DWORD kTavlix50MiscStatus = 0x20191;
// The version that property exchange stores (1.0).
inline constexpr DWORD kTavlix50Version = 0x00010000;
