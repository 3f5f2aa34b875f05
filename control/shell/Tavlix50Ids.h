// The control's identities as hosts and the type library know them: class ids, program
// ids, interface ids, registration values and the dispatch ids of its methods and events.
// Tavlix50.idl holds the same GUIDs and dispatch ids.
#pragma once
#include <windows.h>

// {5C3E9A71-2B84-4F0D-9E61-7A2C48D0B3F5}: hosts create the control by this id.
inline constexpr CLSID CLSID_Tavlix50Ctrl = {
    0x5C3E9A71, 0x2B84, 0x4F0D, {0x9E, 0x61, 0x7A, 0x2C, 0x48, 0xD0, 0xB3, 0xF5}};
// {1C48ECD1-D43E-4FC4-A03B-9AD9C2391A36}
inline constexpr CLSID CLSID_Tavlix50PropPage = {
    0x1C48ECD1, 0xD43E, 0x4FC4, {0xA0, 0x3B, 0x9A, 0xD9, 0xC2, 0x39, 0x1A, 0x36}};
// {D8258360-A2A8-4051-9DDD-574B0DB94AF1}: type library TAVLIX50Lib 1.0.
inline constexpr GUID LIBID_TAVLIX50Lib = {
    0xD8258360, 0xA2A8, 0x4051, {0x9D, 0xDD, 0x57, 0x4B, 0x0D, 0xB9, 0x4A, 0xF1}};
// {479DC3C1-06E0-4C04-A75A-A501446CAC58}: _DTavlix50.
inline constexpr IID DIID_DTavlix50 = {0x479DC3C1, 0x06E0, 0x4C04, {0xA7, 0x5A, 0xA5, 0x01, 0x44, 0x6C, 0xAC, 0x58}};
// {A89723A3-C290-461B-879F-A1E10820D09A}: _DTavlix50Events.
inline constexpr IID DIID_DTavlix50Events = {
    0xA89723A3, 0xC290, 0x461B, {0x87, 0x9F, 0xA1, 0xE1, 0x08, 0x20, 0xD0, 0x9A}};

inline constexpr WORD kTavlix50LibMajor = 1;
inline constexpr WORD kTavlix50LibMinor = 0;
inline constexpr const wchar_t* kTavlix50CtrlProgID = L"TAVLIX50.Tavlix50Ctrl.1";
inline constexpr const wchar_t* kTavlix50PropPageProgID = L"TAVLIX50.Tavlix50PropPage.1";

// OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT |
// OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST.
inline constexpr DWORD kTavlix50MiscStatus = 0x20191;
// The version that property exchange stores (1.0).
inline constexpr DWORD kTavlix50Version = 0x00010000;

// Dispatch ids of _DTavlix50 (58 and 59 are unused).
enum Tavlix50Dispid : DISPID {
    DISPID_SetBoardMode = 1,
    DISPID_SetEditMode,
    DISPID_IsWordDoc,
    DISPID_IsBoardDoc,
    DISPID_FileOpen,
    DISPID_FileSave,
    DISPID_FileSaveAs,
    DISPID_CanFileExportHtml,
    DISPID_FileExportHtml,
    DISPID_CanFileExportPDF,
    DISPID_FileExportPDF,
    DISPID_CanFileExportDOC,
    DISPID_FileExportDOC,
    DISPID_CanFileClose,
    DISPID_FileClose,
    DISPID_FileExit,
    DISPID_InsertBlankPage,
    DISPID_InsertScreenPage,
    DISPID_InsertImagePage,
    DISPID_IsPanelVisible,
    DISPID_ShowPanel,
    DISPID_HidePanel,
    DISPID_SetBoardPenStyle,
    DISPID_SetBoardPenRecognize,
    DISPID_SetBoardDrawMode,
    DISPID_CanBoardPrevPage,
    DISPID_BoardPrevPage,
    DISPID_CanBoardNextPage,
    DISPID_BoardNextPage,
    DISPID_CanBoardEditUndo,
    DISPID_BoardEditUndo,
    DISPID_CanBoardEditRedo,
    DISPID_BoardEditRedo,
    DISPID_ScreenBlack,
    DISPID_ScreenCuratin,
    DISPID_ScreenFocus,
    DISPID_IsBoardCalcVisible,
    DISPID_BoardShowCalc,
    DISPID_BoardHideCalc,
    DISPID_SetViewRatio,
    DISPID_GetViewRatio,
    DISPID_CanBoardPageZoom,
    DISPID_IsBoardPageZoom,
    DISPID_CanBoardPageMove,
    DISPID_IsBoardPageMove,
    DISPID_SetBoardDocBkgd,
    DISPID_GetBoardWindowTitle,
    DISPID_IsBoardWindowActive,
    DISPID_ActiveBoardWindow,
    DISPID_GetWordWindowTitle,
    DISPID_IsWordWindowActive,
    DISPID_ActiveWordWindow,
    DISPID_GetShowWindowTitle,
    DISPID_IsShowWindowActive,
    DISPID_ActiveShowWindow,
    DISPID_GetCurrentWindowTitle,
    DISPID_InBoardDialog,  // 57
    DISPID_AccelEditCut = 60,
    DISPID_AccelEditCopy,
    DISPID_AccelEditPaste,
    DISPID_AccelEditUndo,
    DISPID_AccelEditRedo,
    DISPID_AccelEditSelectAll,
    DISPID_AccelCharBold,
    DISPID_AccelCharItalic,
    DISPID_AccelCharUnderline,
    DISPID_AccelCharLeft,
    DISPID_AccelCharCenter,
    DISPID_AccelCharRight,
    DISPID_AccelPageInsert,
    DISPID_AccelPageHome,
    DISPID_AccelPageEnd,
    DISPID_AccelPageNext,
    DISPID_AccelPagePrev,  // 76
    DISPID_RecordAvi,
    DISPID_RecordPause,
    DISPID_RecordResume,
    DISPID_RecordStop,  // 80
};

// Dispatch ids of _DTavlix50Events.
enum Tavlix50EventDispid : DISPID {
    DISPID_CurrentWindowChange = 1,
    DISPID_InBoardDialogMode = 2,
    DISPID_BoardExit = 3,
};
