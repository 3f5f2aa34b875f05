// The calculator's own frame: a menu, and a splitter whose upper pane edits one expression
// line and whose lower pane shows the result of the last calculation. The control makes
// one, hidden, with its window, re-parents it into whichever document frame becomes
// current, and shows and hides it; closing it only hides it.
//
// The frame is a framework frame docking on every side. Its menu bar shows the calculator
// menu of the language module; below it dock the digit, operator and calculate toolbars.
// Every command, including those the panes send for keys, passes its update handler before
// it runs; the toolbars' buttons follow the same handlers at idle time (UpdateToolbars).
#pragma once
#include "control/document/PageClipboard.h"
#include "platform/Splitter.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/ToolBar.h"

class CQivDoc;
class CCalcDoc;
class CCalcInputRow;
class CCalcResultRow;
class CCalcInputWnd;
class CCalcOutputWnd;
class CFile;

// The private clipboard format of blocks of page objects.
inline constexpr const wchar_t* kCalcBlockFormat = kBlockClipboardFormat;

class CCalcMain : public CKvoPFrameWnd {
public:
    static constexpr int kWidth = 415;  // pixels
    static constexpr int kHeight = 600;

    // Builds the calculator document and its two lines.
    CCalcMain();
    ~CCalcMain() override;

    // Creates the hidden window: the menu of the language module, no parent. FALSE when
    // the window or its panes could not be made (the object is then deleted with the
    // window, as every frame is).
    BOOL Create();

    // The document frame the calculator lives in (its parent window, of which it is a child
    // window); null for none (a window of its own).
    void SetOwnerFrame(CWnd* frame);
    CWnd* GetOwnerFrame() const { return m_pOwnerFrame; }
    // The owner frame's document (the active document of a frame window), null without one.
    CQivDoc* GetOwnerDocument() const;
    // Runs the command updates of the three toolbars' buttons (the control's frame timer
    // calls it while the calculator is shown).
    void UpdateToolbars();

    CKvoPMenuBar* GetMenuBar() { return &m_wndMenuBar; }
    CKvoPToolBar* GetDigitBar() { return &m_wndDigitBar; }
    CKvoPToolBar* GetOperatorBar() { return &m_wndOperatorBar; }
    CKvoPToolBar* GetCalculateBar() { return &m_wndCalculateBar; }

    CCalcDoc* GetCalcDoc() const { return m_pDoc; }
    CCalcInputRow* GetInputRow() const;
    CCalcResultRow* GetResultRow() const;
    CCalcInputWnd* GetInputPane() const;
    CCalcOutputWnd* GetOutputPane() const;

    // After every edit: re-check the input line (for its marks), refresh the input pane,
    // clear the result line and refresh the output pane.
    void AfterEdit();

    // Copy is possible: a result that is no error line, and an owner document with a
    // current page.
    bool CanCopy();
    // The block Copy puts on the clipboard: the current page's id, a new id, the page size,
    // one text box of the expression and its result. False without a current page.
    bool WriteCopyBlock(CFile& file);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnClose();
    void OnInitMenuPopup(HMENU menu);

    void OnInsertCommand(UINT id);
    void OnFraction();
    void OnPower(UINT id);
    void OnBrackets(UINT id);
    void OnDelete();
    void OnBack();
    void OnClear();
    void OnCalculate();
    void OnMove(UINT id);
    void OnMode(UINT id);
    void OnExit();
    void OnCopy();
    void OnCopyToDocument();

    void OnUpdateFraction(CCmdUI* pCmdUI);
    void OnUpdatePower(CCmdUI* pCmdUI);
    void OnUpdateDelete(CCmdUI* pCmdUI);
    void OnUpdateBack(CCmdUI* pCmdUI);
    void OnUpdateClear(CCmdUI* pCmdUI);
    void OnUpdateCalculate(CCmdUI* pCmdUI);
    void OnUpdateMove(CCmdUI* pCmdUI);
    void OnUpdateMode(CCmdUI* pCmdUI);
    void OnUpdateAlways(CCmdUI* pCmdUI);
    void OnUpdateCopy(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    void RefreshInput();
    void RefreshOutput();
    BOOL CreateBars();

    CSplitterWnd m_wndSplitter;
    CWnd* m_pOwnerFrame = nullptr;
    CCalcDoc* m_pDoc = nullptr;
    CKvoPMenuBar m_wndMenuBar;
    CKvoPToolBar m_wndDigitBar;
    CKvoPToolBar m_wndOperatorBar;
    CKvoPToolBar m_wndCalculateBar;
};
