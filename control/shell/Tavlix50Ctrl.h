// CTavlix50Ctrl: the whiteboard control that a host creates as a child window.
//
// It owns the document frames (two rings of 20 and the whiteboard frame), the hidden
// calculator, the pinyin dictionary and the screen recorder, and holds what all frames
// share: the current frame, the drawing style, the frame pens (PenSetting), the pen a host
// sets for board mode, the dialog state and the last search texts. Its own window paints
// nothing; the current frame covers its client area.
//
// Everything runs on the host's user-interface thread. Methods that need a current frame
// call WaitCurrentFrame, which pumps the messages already queued (so a command that makes
// a frame current can run) and answers null when still none is current: those methods
// then answer FALSE or 0 and never block.
#pragma once
#include <windows.h>
#include <objsafe.h>
#include "control/base/PenTools.h"
#include "control/base/Units.h"
#include "control/drawing/BoardElement.h"
#include "platform/OleControl.h"
#include "platform/String.h"

class CQivDoc;
class CQivMain;
class CQivPage;
class CCalcMain;
class CCmdUI;
class CPinyinDict;
class CScreenRecorder;

// The frame pens' settings of one pen kind: the selected colour slot (-1 for a kind
// without colours), two colours and the width in pixels (-1 for a kind without width).
struct PenSetting {
    int selectedSlot = -1;
    COLORREF colors[2] = {0, 0};
    int width = -1;
};

class CTavlix50Ctrl : public COleControl {
    DECLARE_DYNCREATE(CTavlix50Ctrl)
public:
    static constexpr int kRingSize = 20;
    static constexpr int kPenKinds = 17;

    CTavlix50Ctrl();
    ~CTavlix50Ctrl() override;

    // --- Pen state (board mode reads the host's board pen instead) ---
    int GetPenKind() const;
    void SetPenKind(int kind);
    int GetPenWidth() const;
    void SetPenWidth(int width);
    COLORREF GetPenColor() const;
    int GetPenColorSlot() const;
    void SetPenColorSlot(int slot);
    COLORREF GetPenSlotColor(int slot) const;
    void SetPenSlotColor(int slot, COLORREF color);
    BOOL GetRecognize() const { return m_bRecognize; }
    void SetRecognize(BOOL recognize) { m_bRecognize = recognize; }
    BOOL IsDrawPenSelected() const;
    BOOL IsEraserSelected() const;
    BOOL IsPageMoveMode() const { return m_nBoardPenKind == PenPageMove; }
    BOOL IsPageZoomMode() const { return m_nBoardPenKind == PenPageZoom; }
    BOOL IsPenBarShown() const;

    // --- Frames, dialogs and shared objects ---
    // Focus to the control window, then in-place activation with user-interface activation.
    void ActivateAndFocus();
    // The current frame; pumps the queued messages while there is none, and answers null
    // when none became current.
    CQivMain* WaitCurrentFrame();
    CQivMain* GetCurrentFrame() const { return m_pCurrentFrame; }
    // state 0 before a modal dialog, 1 after it; in board mode fires InBoardDialogMode.
    void NotifyDialogState(int state);
    BOOL IsDialogFree() const { return m_bNoDialog; }
    CPinyinDict* GetPinyinDict();
    void ToggleCalculator();
    void RefreshCalculator();
    DrawStyle& GetDrawStyle() { return m_drawStyle; }
    // Pictures with white drawn transparent, and pictures that keep their proportions when
    // placed or resized (the side pane's Transparent and Zoom by ratio buttons).
    BOOL IsTransparentPicture() const { return m_bTransparentPicture; }
    void SetTransparentPicture(BOOL on) { m_bTransparentPicture = on; }
    BOOL IsKeepPictureRatio() const { return m_bKeepPictureRatio; }
    void SetKeepPictureRatio(BOOL on) { m_bKeepPictureRatio = on; }
    CString& LastSearchText() { return m_strLastSearch; }
    CString& LastReplaceText() { return m_strLastReplace; }
    // The folder of the control's own file.
    static CString GetBaseFolder();
    // Writes a picture of the whole screen as "ScreenCapture.jpg" in the temporary
    // folder; its path, or empty when it could not be written.
    static CString CaptureScreen();

    // Whether the control shows its documents on the full-screen board; SetBoardMode and
    // SetEditMode switch it for every control of the process.
    bool IsBoardMode() const { return ::IsBoardMode() != 0; }

    // --- Automation (_DTavlix50) ---
    void SetBoardMode();
    void SetEditMode();
    BOOL IsWordDoc();
    BOOL IsBoardDoc();
    BOOL FileOpen();
    BOOL FileSave();
    BOOL FileSaveAs();
    BOOL CanFileExportHtml();
    BOOL FileExportHtml();
    BOOL CanFileExportPDF();
    BOOL FileExportPDF();
    BOOL CanFileExportDOC();
    BOOL FileExportDOC();
    BOOL CanFileClose();
    BOOL FileClose();
    // FALSE when a document stayed open: its save prompt was closed without Yes or No, or
    // Yes could not save it. That document is then the current one and the calculator stays.
    // Also FALSE, doing nothing, while an exit's prompts are open.
    BOOL FileExit();
    void InsertBlankPage();
    void InsertScreenPage();
    void InsertImagePage(LPCWSTR pImageFile);
    BOOL IsPanelVisible();
    void ShowPanel();
    void HidePanel();
    BOOL SetBoardPenStyle(long penStyle, long penWidth, long penColor);
    BOOL SetBoardPenRecognize(long bPenRecognize);
    BOOL SetBoardDrawMode(long drawMode);
    BOOL CanBoardPrevPage();
    BOOL BoardPrevPage();
    BOOL CanBoardNextPage();
    BOOL BoardNextPage();
    BOOL CanBoardEditUndo();
    BOOL BoardEditUndo();
    BOOL CanBoardEditRedo();
    BOOL BoardEditRedo();
    BOOL ScreenBlack();
    BOOL ScreenCuratin();
    BOOL ScreenFocus();
    BOOL IsBoardCalcVisible();
    BOOL BoardShowCalc();
    BOOL BoardHideCalc();
    BOOL SetViewRatio(short viewRatio);
    short GetViewRatio();
    BOOL CanBoardPageZoom();
    BOOL IsBoardPageZoom();
    BOOL CanBoardPageMove();
    BOOL IsBoardPageMove();
    BOOL SetBoardDocBkgd(long bkgdColor);
    BSTR GetBoardWindowTitle();
    BOOL IsBoardWindowActive();
    BOOL ActiveBoardWindow();
    BSTR GetWordWindowTitle(short nWord);
    BOOL IsWordWindowActive(short nWord);
    BOOL ActiveWordWindow(short nWord);
    BSTR GetShowWindowTitle(short nShow);
    BOOL IsShowWindowActive(short nShow);
    BOOL ActiveShowWindow(short nShow);
    BSTR GetCurrentWindowTitle();
    BOOL InBoardDialog();
    void AccelEditCut();
    void AccelEditCopy();
    void AccelEditPaste();
    void AccelEditUndo();
    void AccelEditRedo();
    void AccelEditSelectAll();
    void AccelCharBold();
    void AccelCharItalic();
    void AccelCharUnderline();
    void AccelCharLeft();
    void AccelCharCenter();
    void AccelCharRight();
    void AccelPageInsert();
    void AccelPageHome();
    void AccelPageEnd();
    void AccelPageNext();
    void AccelPagePrev();
    BOOL RecordAvi(LPCWSTR pFileName, long videoFPS, long audioFormat);
    void RecordPause();
    void RecordResume();
    void RecordStop();

    // --- Frames (Tavlix50Frames.cpp) ---
    // Commands of the control window that create, open, switch, close and leave documents.
    void OnNewDocument();
    void OnNewPresentation();
    void OnFileOpenCommand() { FileOpen(); }
    void OnWhiteboardNewPage();
    void OnWhiteboardBlankPage() { InsertBlankPage(); }
    void OnInsertImagePage();
    void OnWhiteboardPickedImage() { InsertImagePage(m_strImagePath); }
    void OnActivateBoard();
    void OnActivateFrame(UINT nID);
    void OnFileCloseCommand() { FileClose(); }
    void OnUpdateFileClose(CCmdUI* pCmdUI);
    void OnBoardExit();
    // The picture path that command 35009 inserts as a whiteboard page.
    void SetImagePath(const CString& path) { m_strImagePath = path; }
    const CString& GetImagePath() const { return m_strImagePath; }

    // File kinds by the last four characters of the path; ".qiv" files by their header.
    static BOOL IsWordFile(const CString& path);
    static BOOL IsShowFile(const CString& path);
    // The word or show frame whose document has this path (letter case ignored), and the
    // command that activates it; null when none has.
    CQivMain* FindOpenFrame(const CString& path, UINT& activateCommand) const;
    CQivMain* GetBoardFrame() const { return m_pBoardFrame; }
    CQivMain* GetWordFrame(int slot) const { return RingFrame(m_wordRing, slot); }
    CQivMain* GetShowFrame(int slot) const { return RingFrame(m_showRing, slot); }
    CCalcMain* GetCalculator() const { return m_pCalc; }
    // The word views' text ruler (the frames' ruler command), one setting for all frames.
    BOOL IsRulerOn() const { return m_bShowRuler; }
    void SetRulerOn(BOOL on) { m_bShowRuler = on; }
    // Size annotations of drawing objects (the frames' drawing-ruler command).
    BOOL IsDrawingRulerOn() const { return m_bShowDrawingRuler; }
    void SetDrawingRulerOn(BOOL on) { m_bShowDrawingRuler = on; }

    // Navigation keys and typed characters go to the control's own handlers; every other
    // message to the current frame's accelerators.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Characters that reach the text: Enter and every code from 32 up except 127.
    static bool IsTypedCharacter(UINT nChar);
    // Backspace, Page Up/Down, End, Home, the arrows and Delete: the keys the control
    // handles itself while a bar or the canvas has the focus.
    static bool IsEditingKey(UINT nVirtKey);
    // A typed character into the page's active text, in the edit state's character format;
    // nothing while the page's input is locked or it has no active text.
    static void TypeCharacter(CQivPage* page, UINT nChar);
    // An editing key on the page (Page Up and Down move by pageStep twips); nothing while
    // the page's input is locked.
    static void PressEditingKey(CQivPage* page, UINT nVirtKey, bool shift, bool ctrl, int pageStep);

protected:
    const CLSID& GetControlClassID() const override;
    DWORD GetMiscStatus() const override;
    const CLSID* GetPropPageIDs(ULONG& count) const override;
    HRESULT QueryExtraInterface(REFIID riid, void** ppv) override;
    void DoPropExchange(CPropExchange* pPX) override;
    void OnResetState() override;
    DWORD GetControlVersion() const override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);

    // Sends a command to the current frame after waiting for it; FALSE without one.
    BOOL SendFrameCommand(UINT nID);
    // The current frame's document, and its current page, after waiting for the frame;
    // null without one.
    CQivDoc* WaitCurrentDocument();
    CQivPage* WaitCurrentPage();
    // A frame's document title, with "*" when modified and asked for; empty without one.
    static BSTR FrameTitle(CQivMain* frame, bool markModified);
    // The slot's frame of a ring, or null for an empty slot or a number outside 0-19.
    static CQivMain* RingFrame(CQivMain* const* ring, int slot);
    BSTR RingFrameTitle(CQivMain* const* ring, int slot);
    BOOL IsRingFrameActive(CQivMain* const* ring, int slot);
    BOOL ActivateRingFrame(CQivMain* const* ring, int slot, UINT firstCommand);
    // Destroys the frame's window (the frame then deletes itself; a frame without a window
    // is deleted here) and clears the slot.
    void DestroyFrame(CQivMain*& frame);

    // The open-file dialog of FileOpen; false when cancelled.
    virtual bool AskOpenPath(CString& path);
    // The current frame hidden (bars closed, timer stopped) and cleared.
    void HideCurrentFrame();
    void CloseToolBars();
    // An empty slot of the ring: the first free one, or the victim's (a modified victim is
    // offered for saving, Yes or No, then destroyed and the counter advances). Null when the
    // victim stays because its prompt was not answered Yes or No or its save failed.
    CQivMain** TakeSlot(CQivMain** ring, int& victimCounter);
    // True when the frame's document may be discarded: unmodified, saved on Yes, or No.
    static bool MayDiscard(CQivMain* frame);
    // The work of FileExit and of the frames' Exit command, run one at a time (m_bExiting).
    BOOL CloseAllForExit();
    void CloseForBoardExit();
    // A frame kept by its save prompt becomes the current one (when it is not already).
    void ShowKeptFrame(CQivMain* frame);
    // A frame for the document in the empty slot, sized inside the control; null (the
    // document deleted, the slot left empty) when its window could not be made.
    CQivMain* CreateFrame(CQivMain*& slot, CQivDoc* document, UINT nIDResource);
    // A new untitled document of a ring in a new frame, made current.
    void NewRingDocument(CQivMain** ring, int& victimCounter, CQivDoc* document, UINT nIDResource);
    // The frame becomes the current one, shown over the control, its timer running.
    void ShowFrame(CQivMain* frame);
    void OnCurrentFrameChanged();
    void ActivateFirstFrame();
    // A new blank page (empty path) or picture page on the whiteboard, which becomes current.
    void AppendWhiteboardPage(const CString& imagePath);
    // A frame hidden before an operation that failed shows again.
    void ReshowFrame(CQivMain* previous);
    // Every occupied ring slot, in slot order, offered for saving (Yes/No) and destroyed; at
    // the first one kept by its prompt it stops there and answers that frame (null when
    // every one was closed).
    CQivMain* CloseRings();
    // The calculator destroyed, before the control leaves its frames.
    void DestroyCalculator();

    // The frames: the current one, the word and show rings and the whiteboard's.
    CQivMain* m_pCurrentFrame = nullptr;
    CQivMain* m_wordRing[kRingSize] = {};
    CQivMain* m_showRing[kRingSize] = {};
    CQivMain* m_pBoardFrame = nullptr;

    DECLARE_MESSAGE_MAP()
    DECLARE_DISPATCH_MAP()

private:
    // The nested IObjectSafety of the control.
    class XObjectSafety : public IObjectSafety {
    public:
        explicit XObjectSafety(CTavlix50Ctrl* control) : m_control(control) {}
        STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override { return m_control->QueryInterface(riid, ppv); }
        STDMETHODIMP_(ULONG) AddRef() override { return m_control->AddRef(); }
        STDMETHODIMP_(ULONG) Release() override { return m_control->Release(); }
        STDMETHODIMP GetInterfaceSafetyOptions(REFIID riid, DWORD* pdwSupportedOptions,
                                               DWORD* pdwEnabledOptions) override;
        STDMETHODIMP SetInterfaceSafetyOptions(REFIID riid, DWORD dwOptionSetMask, DWORD dwEnabledOptions) override;

    private:
        BOOL Supports(REFIID riid);
        CTavlix50Ctrl* m_control;
    };
    XObjectSafety m_xObjectSafety{this};

    ULONG_PTR m_gdiplusToken = 0;
    int m_nWordVictim = 0;
    int m_nShowVictim = 0;
    BOOL m_bShowRuler = TRUE;
    BOOL m_bShowDrawingRuler = TRUE;
    CString m_strLastSearch;
    CString m_strLastReplace;
    CCalcMain* m_pCalc = nullptr;
    // An exit is asking its save questions.
    BOOL m_bExiting = FALSE;
    CPinyinDict* m_pPinyinDict = nullptr;
    BOOL m_bNoDialog = TRUE;
    // The current drawing style, shared by all frames.
    DrawStyle m_drawStyle = ControlDrawStyleDefaults();
    BOOL m_bTransparentPicture = FALSE;
    BOOL m_bKeepPictureRatio = FALSE;
    int m_nFramePenKind = 1;
    BOOL m_bRecognize = FALSE;
    PenSetting m_penSettings[kPenKinds];
    int m_nBoardPenKind = 0;
    int m_nBoardPenWidth = 0;
    COLORREF m_nBoardPenColor = 0;
    CString m_strImagePath;
    CScreenRecorder* m_pRecorder = nullptr;
};
