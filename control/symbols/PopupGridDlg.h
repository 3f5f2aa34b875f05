// The popup palettes: a small modal grid of cells under the toolbar button that opened it
// (or centred on the screen). The user points at a cell and releases the button; the cell
// sends its command to the frame and the popup closes. The popup holds the mouse from its
// opening on, so the first release is its own wherever it falls. A release anywhere else, a
// key, or losing the mouse closes it without a command.
//
// CPopupGridDlg holds CGridCell cells: icons, split pictures with up to four command
// regions, characters (inserted at the caret) and texts; their commands are sent at once,
// inside the popup's loop. CPopupGridDlg2 holds CGridCell2 cells whose picture and command
// are chosen by up to two toggle cells (variant = group 1 + 2 x group 2); toggles keep the
// popup open, and the chosen command is posted, so it runs after the popup closed.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <memory>
#include <vector>
#include "control/base/Dib.h"
#include "platform/Dialog.h"
#include "platform/String.h"

class CDC;

class CGridCell {
public:
    virtual ~CGridCell() = default;

    // Valid cells are drawn and hit; split cells have a second command.
    bool IsValid() const;
    bool IsSplit() const { return IsValid() && commands[1] != 0; }
    void Paint(CDC* pDC, const CRect& rect, bool hot, CPoint offset);
    // A release at the point (relative to the cell): sends the command of the cell or of
    // the split region, or inserts the character at the caret of the owner's page.
    void Click(CPoint point);

    // The split region under a point: 1-4 a command, 5 the character (the Chinese
    // layout's top-right region), 0 none; the highlighted rectangle is written out.
    static int SplitRegion(CPoint point, bool chinese, CRect* highlight = nullptr);

    CWnd* owner = nullptr;
    int raised = 0;
    int commands[4] = {};
    int selected = 0;
    wchar_t character = 0;
    CString text;
    CString textFace;
    int textHeight = 0;
    int textBold = 0;
    HIMAGELIST imageList = nullptr;
    int imageIndex = -1;

private:
    void InsertCharacter();
    std::unique_ptr<CDib> m_picture;
};

class CGridCell2 {
public:
    virtual ~CGridCell2() = default;

    bool IsValid() const { return (group == 0 && owner) || (group != 0 && !owner); }
    bool IsToggle() const { return group != 0; }
    void Paint(CDC* pDC, const CRect& rect, bool hot, int variant);
    // Posts the command of the variant to the owner (toggle cells post nothing).
    void Click(int variant);

    CWnd* owner = nullptr;
    int raised = 0;
    int group = 0;
    int on = 0;
    CString text;
    int commands[4] = {};
    HIMAGELIST imageList = nullptr;
    int imageIndexes[4] = {-1, -1, -1, -1};

private:
    std::unique_ptr<CDib> m_pictures[4];
};

// A text cell of CPopupGridDlg.
struct GridTextCellDesc {
    CWnd* owner = nullptr;
    int command = 0;
    int column = 0;
    int row = 0;
    CString text;
    CString face;
    int height = 0;
    int bold = 0;
};

// What both popups share: geometry, the modal run with the mouse captured, the hover
// cell and painting over the gradient.
class CPopupGridBase : public CDialog {
public:
    CPopupGridBase(int columns, int rows, int cellWidth, int cellHeight, CWnd* parent);

    // Runs the popup modally at the screen point (its top-left corner), or centred on the
    // screen when both are 0. Answers 1.
    INT_PTR ShowAt(int x, int y);

    int GetGap() const { return m_gap; }
    CRect GetCellRect(int column, int row) const;
    // The whole window, frame included.
    CSize GetWindowSize() const;
    CPoint GetHoverCell() const { return CPoint(m_hoverColumn, m_hoverRow); }

    BOOL OnInitDialog() override;

protected:
    virtual bool IsValidCell(int column, int row) const = 0;
    virtual void PaintCell(CDC* pDC, int column, int row, const CRect& rect, bool hot) = 0;
    // A release on a valid cell at the offset inside it; true when the popup closes.
    virtual bool ReleaseOn(int column, int row, CPoint offset) = 0;
    virtual bool Topmost() const { return true; }
    bool InGrid(int column, int row) const { return column >= 0 && column < m_columns && row >= 0 && row < m_rows; }
    // The valid cell under a client point; false for none.
    bool HitCell(CPoint point, int& column, int& row) const;
    void Close();

    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point) { OnMouseMove(nFlags, point); }
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { Close(); }
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnTakeCapture(WPARAM wParam, LPARAM lParam);
    static constexpr UINT kTakeCaptureMessage = WM_APP + 0x51;
    void OnCancel() override { Close(); }
    void OnOK() override { Close(); }

    int m_columns;
    int m_rows;
    int m_cellWidth;
    int m_cellHeight;
    int m_gap;  // 2 for large grids (more than 10 rows or 18 columns or more), else 6
    int m_showX = 0;
    int m_showY = 0;
    int m_hoverColumn = -1;
    int m_hoverRow = -1;
    CPoint m_hoverOffset;
    bool m_closing = false;
    bool m_captured = false;

    DECLARE_MESSAGE_MAP()
};

class CPopupGridDlg : public CPopupGridBase {
public:
    CPopupGridDlg(int columns, int rows, int cellWidth, int cellHeight, CWnd* parent = nullptr);

    BOOL SetIconCell(CWnd* owner, int command, HIMAGELIST imageList, int image, int column, int row, int selected,
                     int raised);
    BOOL SetImageCell(CWnd* owner, HIMAGELIST imageList, int image, int command1, int command2, int command3,
                      int command4, int column, int row);
    // The character is a code-page 936 code with the lead byte high.
    BOOL SetImageCharCell(CWnd* owner, HIMAGELIST imageList, int image, int command1, int command2, int command3,
                          int command4, WORD character, int column, int row);
    BOOL SetCharCell(CWnd* owner, WORD character, int column, int row);
    BOOL SetTextCell(GridTextCellDesc desc);
    CGridCell* GetCell(int column, int row) const;

protected:
    bool IsValidCell(int column, int row) const override;
    void PaintCell(CDC* pDC, int column, int row, const CRect& rect, bool hot) override;
    bool ReleaseOn(int column, int row, CPoint offset) override;

    std::vector<std::unique_ptr<CGridCell>> m_cells;
};

class CPopupGridDlg2 : public CPopupGridBase {
public:
    CPopupGridDlg2(int columns, int rows, int cellWidth, int cellHeight, CWnd* parent = nullptr);

    BOOL SetIconCell(CWnd* owner, int command, HIMAGELIST imageList, int image, int column, int row, int raised);
    BOOL SetImageCell(CWnd* owner, int command0, int command1, HIMAGELIST imageList, int image0, int image1, int column,
                      int row);
    BOOL SetImageCell4(CWnd* owner, const int commands[4], HIMAGELIST imageList, const int images[4], int column,
                       int row);
    BOOL SetTextCell(int group, const CString& label, int column, int row, int on);
    CGridCell2* GetCell(int column, int row) const;
    int GetVariant() const { return m_group1 + 2 * m_group2; }

protected:
    bool IsValidCell(int column, int row) const override;
    void PaintCell(CDC* pDC, int column, int row, const CRect& rect, bool hot) override;
    bool ReleaseOn(int column, int row, CPoint offset) override;
    bool Topmost() const override { return false; }

    std::vector<std::unique_ptr<CGridCell2>> m_cells;
    int m_group1 = 0;
    int m_group2 = 0;
};

// The character of a code-page 936 code with the lead byte high (0xC7E2: 0xC7, 0xE2); a
// code under 0x100 is a single byte.
wchar_t Cp936CodeToChar(WORD code);

// A strip of square cells from the control's resources, the palette mask colour
// kColourNearWhite transparent; null when the bitmap is missing. The caller destroys it.
HIMAGELIST LoadGridImages(LPCWSTR bitmap, int cellSize);

// The image lists of one palette, destroyed with it.
class PaletteImages {
public:
    PaletteImages() = default;
    PaletteImages(const PaletteImages&) = delete;
    PaletteImages& operator=(const PaletteImages&) = delete;
    ~PaletteImages() {
        for (HIMAGELIST list : m_lists)
            if (list) ImageList_Destroy(list);
    }
    HIMAGELIST Load(UINT bitmap, int size) { return LoadNamed(MAKEINTRESOURCEW(bitmap), size); }
    HIMAGELIST LoadNamed(const wchar_t* name, int size) {
        m_lists.push_back(LoadGridImages(name, size));
        return m_lists.back();
    }

private:
    std::vector<HIMAGELIST> m_lists;
};
