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

// The control's class id and the dispatch ids of its methods and events (DISPID_<method>).
#include "control/shell/Tavlix50Ids.h"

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

    void SetBoardMode() { CallVoid(DISPID_SetBoardMode); }
    BOOL IsWordDoc() { return CallBool(DISPID_IsWordDoc); }
    BOOL IsBoardDoc() { return CallBool(DISPID_IsBoardDoc); }
    BOOL FileOpen() { return CallBool(DISPID_FileOpen); }
    BOOL FileSave() { return CallBool(DISPID_FileSave); }
    BOOL FileSaveAs() { return CallBool(DISPID_FileSaveAs); }
    BOOL CanFileExportHtml() { return CallBool(DISPID_CanFileExportHtml); }
    BOOL FileExportHtml() { return CallBool(DISPID_FileExportHtml); }
    BOOL CanFileExportPDF() { return CallBool(DISPID_CanFileExportPDF); }
    BOOL FileExportPDF() { return CallBool(DISPID_FileExportPDF); }
    BOOL CanFileExportDOC() { return CallBool(DISPID_CanFileExportDOC); }
    BOOL FileExportDOC() { return CallBool(DISPID_FileExportDOC); }
    BOOL CanFileClose() { return CallBool(DISPID_CanFileClose); }
    BOOL FileClose() { return CallBool(DISPID_FileClose); }
    // Closes every document after its save prompt. FALSE only when the control answers that
    // a document stayed open (a prompt closed without Yes or No); a control that answers
    // nothing, or no control, has nothing left open.
    BOOL FileExit();
    void InsertBlankPage() { CallVoid(DISPID_InsertBlankPage); }
    void InsertScreenPage() { CallVoid(DISPID_InsertScreenPage); }
    BOOL IsPanelVisible() { return CallBool(DISPID_IsPanelVisible); }
    void ShowPanel() { CallVoid(DISPID_ShowPanel); }
    void HidePanel() { CallVoid(DISPID_HidePanel); }
    BOOL SetBoardPenStyle(long kind, long width, long colour);
    BOOL SetBoardPenRecognize(long flag);
    BOOL SetBoardDrawMode(long mode);
    BOOL CanBoardPrevPage() { return CallBool(DISPID_CanBoardPrevPage); }
    BOOL BoardPrevPage() { return CallBool(DISPID_BoardPrevPage); }
    BOOL CanBoardNextPage() { return CallBool(DISPID_CanBoardNextPage); }
    BOOL BoardNextPage() { return CallBool(DISPID_BoardNextPage); }
    BOOL CanBoardEditUndo() { return CallBool(DISPID_CanBoardEditUndo); }
    BOOL BoardEditUndo() { return CallBool(DISPID_BoardEditUndo); }
    BOOL CanBoardEditRedo() { return CallBool(DISPID_CanBoardEditRedo); }
    BOOL BoardEditRedo() { return CallBool(DISPID_BoardEditRedo); }
    BOOL ScreenBlack() { return CallBool(DISPID_ScreenBlack); }
    BOOL ScreenCuratin() { return CallBool(DISPID_ScreenCuratin); }
    BOOL ScreenFocus() { return CallBool(DISPID_ScreenFocus); }
    BOOL IsBoardCalcVisible() { return CallBool(DISPID_IsBoardCalcVisible); }
    BOOL BoardShowCalc() { return CallBool(DISPID_BoardShowCalc); }
    BOOL BoardHideCalc() { return CallBool(DISPID_BoardHideCalc); }
    BOOL SetViewRatio(short ratio);
    short GetViewRatio();
    BOOL CanBoardPageZoom() { return CallBool(DISPID_CanBoardPageZoom); }
    BOOL CanBoardPageMove() { return CallBool(DISPID_CanBoardPageMove); }
    BOOL SetBoardDocBkgd(long colour);
    CString GetBoardWindowTitle();
    BOOL IsBoardWindowActive() { return CallBool(DISPID_IsBoardWindowActive); }
    BOOL ActiveBoardWindow() { return CallBool(DISPID_ActiveBoardWindow); }
    CString GetWordWindowTitle(short slot);
    BOOL IsWordWindowActive(short slot);
    BOOL ActiveWordWindow(short slot);
    CString GetShowWindowTitle(short slot);
    BOOL IsShowWindowActive(short slot);
    BOOL ActiveShowWindow(short slot);
    BOOL InBoardDialog() { return CallBool(DISPID_InBoardDialog); }
    // One of the shortcut methods 60-76 (no arguments, no result).
    void Accel(DISPID dispid);
    BOOL RecordAvi(LPCWSTR path, long framesPerSecond, long audioKind);
    void RecordPause() { CallVoid(DISPID_RecordPause); }
    void RecordResume() { CallVoid(DISPID_RecordResume); }
    void RecordStop() { CallVoid(DISPID_RecordStop); }

protected:
    void PostNcDestroy() override;

private:
    // One method call by dispatch id (InvokeHelper's result and parameter codes); false,
    // with the result untouched, when there is no control or the call failed.
    bool Call(DISPID dispid, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);
    void CallVoid(DISPID dispid);
    BOOL CallBool(DISPID dispid);
    // A method that takes a window slot, answering a text or a flag.
    CString CallSlotText(DISPID dispid, short slot);
    BOOL CallSlotBool(DISPID dispid, short slot);

    IDispatch* m_pDispatch = nullptr;
};
