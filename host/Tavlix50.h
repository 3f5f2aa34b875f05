// CTavlix50: the program's proxy of the whiteboard control. The control is a child window
// created by class id (the framework's control containment); every method here is one
// automation call by dispatch id through the framework's InvokeHelper.
//
// A call that fails (the control refuses it, raises an exception or was never created)
// answers FALSE, 0 or an empty text: nothing is thrown through window procedures or the
// control's own frames. Without a control every method is a no-op.
#pragma once
#include <windows.h>
#include <oaidl.h>
#include "platform/OleControlSite.h"
#include "platform/String.h"

// {5C3E9A71-2B84-4F0D-9E61-7A2C48D0B3F5}
extern const CLSID CLSID_Tavlix50;

// Dispatch ids of the control's methods that the program calls.
enum Tavlix50DispId : DISPID {
    kDispSetBoardMode = 1,
    kDispIsWordDoc = 3,
    kDispIsBoardDoc = 4,
    kDispFileOpen = 5,
    kDispFileSave = 6,
    kDispFileSaveAs = 7,
    kDispCanFileExportHtml = 8,
    kDispFileExportHtml = 9,
    kDispCanFileExportPDF = 10,
    kDispFileExportPDF = 11,
    kDispCanFileExportDOC = 12,
    kDispFileExportDOC = 13,
    kDispCanFileClose = 14,
    kDispFileClose = 15,
    kDispFileExit = 16,
    kDispInsertBlankPage = 17,
    kDispInsertScreenPage = 18,
    kDispIsPanelVisible = 20,
    kDispShowPanel = 21,
    kDispHidePanel = 22,
    kDispSetBoardPenStyle = 23,
    kDispSetBoardPenRecognize = 24,
    kDispSetBoardDrawMode = 25,
    kDispCanBoardPrevPage = 26,
    kDispBoardPrevPage = 27,
    kDispCanBoardNextPage = 28,
    kDispBoardNextPage = 29,
    kDispCanBoardEditUndo = 30,
    kDispBoardEditUndo = 31,
    kDispCanBoardEditRedo = 32,
    kDispBoardEditRedo = 33,
    kDispScreenBlack = 34,
    kDispScreenCuratin = 35,
    kDispScreenFocus = 36,
    kDispIsBoardCalcVisible = 37,
    kDispBoardShowCalc = 38,
    kDispBoardHideCalc = 39,
    kDispSetViewRatio = 40,
    kDispGetViewRatio = 41,
    kDispCanBoardPageZoom = 42,
    kDispCanBoardPageMove = 44,
    kDispSetBoardDocBkgd = 46,
    kDispGetBoardWindowTitle = 47,
    kDispIsBoardWindowActive = 48,
    kDispActiveBoardWindow = 49,
    kDispGetWordWindowTitle = 50,
    kDispIsWordWindowActive = 51,
    kDispActiveWordWindow = 52,
    kDispGetShowWindowTitle = 53,
    kDispIsShowWindowActive = 54,
    kDispActiveShowWindow = 55,
    kDispInBoardDialog = 57,
    kDispAccelFirst = 60,  // AccelEditCut ... AccelPagePrev: 60-76
    kDispAccelEditCut = 60,
    kDispAccelEditCopy = 61,
    kDispAccelEditPaste = 62,
    kDispAccelEditUndo = 63,
    kDispAccelEditRedo = 64,
    kDispAccelEditSelectAll = 65,
    kDispAccelCharBold = 66,
    kDispAccelCharItalic = 67,
    kDispAccelCharUnderline = 68,
    kDispAccelCharLeft = 69,
    kDispAccelCharCenter = 70,
    kDispAccelCharRight = 71,
    kDispAccelPageInsert = 72,
    kDispAccelPageHome = 73,
    kDispAccelPageEnd = 74,
    kDispAccelPageNext = 75,
    kDispAccelPagePrev = 76,
    kDispAccelLast = 76,
    kDispRecordAvi = 77,
    kDispRecordPause = 78,
    kDispRecordResume = 79,
    kDispRecordStop = 80,
};

// Event ids of the control.
enum Tavlix50EventId : DISPID {
    kEventCurrentWindowChange = 1,
    kEventInBoardDialogMode = 2,
    kEventBoardExit = 3,
};

class CTavlix50 : public COleControlWnd {
    DECLARE_DYNCREATE(CTavlix50)
public:
    CTavlix50() = default;
    ~CTavlix50() override;

    // Creates the control as a child window with the given id. FALSE when it could not be
    // created; the proxy then stays a no-op.
    BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;

    // Drives the given automation object in place of the contained control (AddRef'd; the
    // previous one is released); null goes back to the contained control.
    void AttachDispatch(IDispatch* pDispatch);
    // The object the calls go to: the attached one, else the control's; null without both.
    IDispatch* GetDispatch() const;
    bool HasControl() const { return GetDispatch() != nullptr; }

    void SetBoardMode() { CallVoid(kDispSetBoardMode); }
    BOOL IsWordDoc() { return CallBool(kDispIsWordDoc); }
    BOOL IsBoardDoc() { return CallBool(kDispIsBoardDoc); }
    BOOL FileOpen() { return CallBool(kDispFileOpen); }
    BOOL FileSave() { return CallBool(kDispFileSave); }
    BOOL FileSaveAs() { return CallBool(kDispFileSaveAs); }
    BOOL CanFileExportHtml() { return CallBool(kDispCanFileExportHtml); }
    BOOL FileExportHtml() { return CallBool(kDispFileExportHtml); }
    BOOL CanFileExportPDF() { return CallBool(kDispCanFileExportPDF); }
    BOOL FileExportPDF() { return CallBool(kDispFileExportPDF); }
    BOOL CanFileExportDOC() { return CallBool(kDispCanFileExportDOC); }
    BOOL FileExportDOC() { return CallBool(kDispFileExportDOC); }
    BOOL CanFileClose() { return CallBool(kDispCanFileClose); }
    BOOL FileClose() { return CallBool(kDispFileClose); }
    void FileExit() { CallVoid(kDispFileExit); }
    void InsertBlankPage() { CallVoid(kDispInsertBlankPage); }
    void InsertScreenPage() { CallVoid(kDispInsertScreenPage); }
    BOOL IsPanelVisible() { return CallBool(kDispIsPanelVisible); }
    void ShowPanel() { CallVoid(kDispShowPanel); }
    void HidePanel() { CallVoid(kDispHidePanel); }
    BOOL SetBoardPenStyle(long kind, long width, long colour);
    BOOL SetBoardPenRecognize(long flag);
    BOOL SetBoardDrawMode(long mode);
    BOOL CanBoardPrevPage() { return CallBool(kDispCanBoardPrevPage); }
    BOOL BoardPrevPage() { return CallBool(kDispBoardPrevPage); }
    BOOL CanBoardNextPage() { return CallBool(kDispCanBoardNextPage); }
    BOOL BoardNextPage() { return CallBool(kDispBoardNextPage); }
    BOOL CanBoardEditUndo() { return CallBool(kDispCanBoardEditUndo); }
    BOOL BoardEditUndo() { return CallBool(kDispBoardEditUndo); }
    BOOL CanBoardEditRedo() { return CallBool(kDispCanBoardEditRedo); }
    BOOL BoardEditRedo() { return CallBool(kDispBoardEditRedo); }
    BOOL ScreenBlack() { return CallBool(kDispScreenBlack); }
    BOOL ScreenCuratin() { return CallBool(kDispScreenCuratin); }
    BOOL ScreenFocus() { return CallBool(kDispScreenFocus); }
    BOOL IsBoardCalcVisible() { return CallBool(kDispIsBoardCalcVisible); }
    BOOL BoardShowCalc() { return CallBool(kDispBoardShowCalc); }
    BOOL BoardHideCalc() { return CallBool(kDispBoardHideCalc); }
    BOOL SetViewRatio(short ratio);
    short GetViewRatio();
    BOOL CanBoardPageZoom() { return CallBool(kDispCanBoardPageZoom); }
    BOOL CanBoardPageMove() { return CallBool(kDispCanBoardPageMove); }
    BOOL SetBoardDocBkgd(long colour);
    CString GetBoardWindowTitle();
    BOOL IsBoardWindowActive() { return CallBool(kDispIsBoardWindowActive); }
    BOOL ActiveBoardWindow() { return CallBool(kDispActiveBoardWindow); }
    CString GetWordWindowTitle(short slot);
    BOOL IsWordWindowActive(short slot);
    BOOL ActiveWordWindow(short slot);
    CString GetShowWindowTitle(short slot);
    BOOL IsShowWindowActive(short slot);
    BOOL ActiveShowWindow(short slot);
    BOOL InBoardDialog() { return CallBool(kDispInBoardDialog); }
    // One of the shortcut methods 60-76 (no arguments, no result).
    void Accel(DISPID dispid);
    BOOL RecordAvi(LPCWSTR path, long framesPerSecond, long audioKind);
    void RecordPause() { CallVoid(kDispRecordPause); }
    void RecordResume() { CallVoid(kDispRecordResume); }
    void RecordStop() { CallVoid(kDispRecordStop); }

protected:
    void PostNcDestroy() override;

private:
    // One method call by dispatch id (InvokeHelper's result and parameter codes); false,
    // with the result untouched, when there is no control or the call failed.
    bool Call(DISPID dispid, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);
    void CallVoid(DISPID dispid);
    BOOL CallBool(DISPID dispid);

    IDispatch* m_pDispatch = nullptr;
};
