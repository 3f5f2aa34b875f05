// CKvoPCalculator: a popup menu bar that is a small four-function calculator: a display row
// with a backspace key over a grid of 25 keys (digits, decimal point, sign change, memory,
// square root, percent, reciprocal, the four operations, equals, clear and clear entry), plus
// optional extra command keys. The browse edit's calculator form drops it down in a
// CKvoPCalculatorPopup starting from the edit's number; equals writes the result back into
// the edit and closes the popup. Standing alone (CreateControl) it reports its extra commands
// to OnUserCommand.
//
// A division by zero, the root of a negative number, the reciprocal of zero or a result that
// is not a finite number show "Error"; then only C and CE are taken.
//
// Its record (Serialize) is the toolbar's; the keys are made again after loading.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/String.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/PopupMenuBar.h"

class CKvoPBrowseEdit;
class CKvoPCalculator;

// One key of the calculator.
class CCalculatorButton : public CKvoPToolbarButton {
    DECLARE_SERIAL(CCalculatorButton)
public:
    CCalculatorButton() = default;
    CCalculatorButton(LPCWSTR lpszLabel, int nCommand, int nDigit, UINT uiKey, UINT uiAltKey, BOOL bKeyDown, BOOL bCtrl,
                      BOOL bExtra = FALSE);

    void OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;

    // --- fields
    int m_nDigit = -1;
    int m_nCommand = 0;
    UINT m_uiKey = 0, m_uiAltKey = 0;
    CKvoPCalculator* m_pCalculator = nullptr;
    BOOL m_bKeyDown = FALSE;
    BOOL m_bCtrl = FALSE;
    BOOL m_bExtra = FALSE;
};

// The display row: its text is the calculator's display.
class CCalculatorDisplay : public CKvoPToolbarButton {
    DECLARE_SERIAL(CCalculatorDisplay)
public:
    // A plain button (not the separator a default toolbar button is) without image.
    CCalculatorDisplay();

    void OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;

    BOOL m_bMem = FALSE;  // the memory register is not 0
    CKvoPCalculator* m_pCalculator = nullptr;
};

class CKvoPCalculator : public CKvoPPopupMenuBar {
    DECLARE_SERIAL(CKvoPCalculator)
public:
    enum Command {
        Digit = 0,
        ClearEntry = 1,
        Clear = 2,
        MemoryClear = 3,
        MemoryRecall = 4,
        MemoryAdd = 5,
        Add = 6,
        Subtract = 7,
        Multiply = 8,
        Divide = 9,
        SignChange = 10,
        DecimalPoint = 11,
        SquareRoot = 12,
        Percent = 13,
        Equals = 14,
        Reciprocal = 15,
        Backspace = 16,
        FirstExtra = 100
    };

    CKvoPCalculator();
    CKvoPCalculator(double dblValue, UINT uiCommandID, CKvoPBrowseEdit* pEdit);
    ~CKvoPCalculator() override;

    void Serialize(CArchive& ar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CSize CalcSize(BOOL bVertDock) override;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR) override;
    void AdjustLocations() override;
    BOOL OnButtonClick(CKvoPToolbarButton* pButton) override;
    void ShowCommandPrompt(int nID) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* pTI) const override;

    // --- added operations
    // A standing calculator filling the rectangle of pParentWnd, which becomes its owner.
    virtual BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID);
    // An extra key pressed in a calculator without an edit.
    virtual void OnUserCommand(UINT uiCmd);
    virtual BOOL DrawButton(CDC* pDC, CRect rect, CCalculatorButton* pButton, int nState, int nCommand);
    virtual BOOL DrawDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem);
    virtual void CreateButtons();
    virtual void PushDigit(int nDigit);
    // A character (bKeyDown FALSE) or a virtual key; TRUE when a key took it.
    virtual BOOL ProcessKey(UINT uiKey, BOOL bKeyDown);

    // Replaces the extra keys (labels; "&" marks the key's letter).
    void SetAdditionalCommands(const std::vector<CString>& commands);
    const std::vector<CString>& GetAdditionalCommands() const { return m_lstAdditionalCommands; }
    double GetValue() const { return m_dblValue; }
    double GetMemory() const { return m_dblMemory; }
    // What the display shows: "Error" in the error state.
    CString GetDisplayText() const;
    BOOL IsError() const { return m_bIsError; }
    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }
    CRect GetDisplayRect() const { return m_rectDisplay; }
    // The key of a command (the digit for digit keys), or null.
    CCalculatorButton* FindKey(int nCommand, int nDigit = -1) const;
    // Presses a key by its label, as a click does; FALSE when there is none.
    BOOL PressKey(LPCWSTR lpszLabel);
    // The value as the display writes it.
    static CString FormatValue(double value);

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);
    void Init();
    void ApplyPending();
    void ShowDisplay();
    void FormatDisplay();
    void ClosePopup();
    HFONT GetKeyFont() const;
    BOOL HasHost() const { return m_pEdit != nullptr || m_pWndRestoreFocus != nullptr; }

    // --- fields
    double m_dblValue = 0.0;
    double m_dblOperand = 0.0;
    double m_dblMemory = 0.0;
    CString m_strDisplay = L"0";
    int m_nPendingOperation = 0;
    UINT m_uiCommandID = 0;
    BOOL m_bFlag = TRUE;
    CWnd* m_pWndRestoreFocus = nullptr;
    CKvoPBrowseEdit* m_pEdit = nullptr;
    int m_nVertSpacing = 3, m_nHorzSpacing = 3;
    CRect m_rectDisplay;
    BOOL m_bIsNewNumber = TRUE;
    BOOL m_bIsError = FALSE;
    BOOL m_bSeqResult = FALSE;
    int m_nRows = 5, m_nColumns = 5;
    std::vector<CString> m_lstAdditionalCommands;

    DECLARE_MESSAGE_MAP()
};

// The popup that the browse edit drops down: a popup menu whose bar is a calculator.
class CKvoPCalculatorPopup : public CKvoPPopupMenu {
    DECLARE_DYNAMIC(CKvoPCalculatorPopup)
public:
    CKvoPCalculatorPopup(double dblValue, UINT uiCommandID, CKvoPBrowseEdit* pEdit);
    ~CKvoPCalculatorPopup() override;

    CKvoPPopupMenuBar* GetMenuBar() override { return &m_wndCalculator; }
    CKvoPCalculator* GetCalculator() { return &m_wndCalculator; }

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    CKvoPCalculator m_wndCalculator;
    DECLARE_MESSAGE_MAP()
};
