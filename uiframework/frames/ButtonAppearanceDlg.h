// The button appearance dialog: in customize mode a toolbar or menu button's look is chosen
// here: image, text or both; the command's standard image or a user-defined one (drawn new or
// edited with the button image editor); and the button's text. CKvoPButtonImageList is the
// scrolling grid of user images it offers.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/String.h"

class CKvoPToolbarButton;
class CKvoPToolBarImages;
class CKvoPUserTool;
class CScrollBar;

// A grid of image cells, one toolbar button each, with a vertical scroll bar when the cells
// do not fit. Selecting a cell (by click or key) tells the parent with BN_CLICKED.
class CKvoPButtonImageList : public CButton {
public:
    CKvoPButtonImageList() = default;
    ~CKvoPButtonImageList() override;

    void SetImages(CKvoPToolBarImages* pImages);
    // The button is shown as a cell; the list does not own it.
    void AddCell(CKvoPToolbarButton* pButton);
    void RemoveAllCells();
    // Null selects nothing.
    void SelectCell(CKvoPToolbarButton* pButton);
    // -1 selects nothing; FALSE when no cell shows that image.
    BOOL SelectImage(int iImage);
    CKvoPToolbarButton* GetSelected() const { return m_pSelButton; }
    const std::vector<CKvoPToolbarButton*>& GetCells() const { return m_Buttons; }
    int GetScrollOffset() const { return m_nScrollOffset; }
    int GetScrollRange() const { return m_nScrollTotal; }
    int GetVisibleRows() const { return m_nVisibleRows; }
    CSize GetCellSize() const { return CSize(m_iCellWidth, m_iCellHeight); }
    // Paints the cells for the parent's owner-draw request.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void RebuildLocations();
    void OnVScroll(UINT nSBCode, UINT nPos);
    // The cell index of the selection, -1 for none.
    int SelectedIndex() const;
    // The cell's rectangle on screen, inflated by 2 pixels, invalidated.
    void InvalidateCell(CKvoPToolbarButton* pButton);

    std::vector<CKvoPToolbarButton*> m_Buttons;
    CKvoPToolBarImages* m_pImages = nullptr;
    int m_iCellWidth = 0;
    int m_iCellHeight = 0;
    BOOL m_bInited = FALSE;
    CKvoPToolbarButton* m_pSelButton = nullptr;
    int m_nScrollOffset = 0;
    int m_nScrollTotal = 0;
    int m_nVisibleRows = 0;
    HWND m_hWndScroll = nullptr;
};

class CKvoPButtonAppearanceDlg : public CDialog {
public:
    // The dialog edits pButton. pImages are the toolbar layer's user images (null: none);
    // bMenuItem: the button is a menu item.
    CKvoPButtonAppearanceDlg(CKvoPToolbarButton* pButton, CKvoPToolBarImages* pImages, CWnd* pParent = nullptr,
                             int iStartImage = 0, BOOL bMenuItem = FALSE);
    ~CKvoPButtonAppearanceDlg() override;

    int GetImage() const { return m_iImage; }
    BOOL IsShowImage() const { return m_bImage; }
    BOOL IsShowText() const { return m_bText; }
    BOOL IsUserImage() const { return m_bUserButton; }
    CKvoPButtonImageList& GetImageList() { return m_wndButtonList; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnImage();
    void OnImageText();
    void OnText();
    void OnUserImage();
    void OnDefaultImage();
    void OnImageList();
    void OnAddImage();
    void OnEditImage();
    void OnPaint();
    void RebuildImageList();
    void EnableControls();
    // Runs the image editor on the bitmap; TRUE on OK.
    BOOL EditBitmap(HBITMAP hbmp, int nBitsPerPixel);
    // The command's standard image, -1 when none.
    int DefaultImage() const;
    BOOL IsTextAlwaysShown() const;

    CButton m_wndDefaultImageBtn;
    CButton m_wndUserImageBtn;
    CStatic m_wndDefButtonImage;
    CEdit m_wndButtonText;
    CButton m_wndAddImage;
    CKvoPButtonImageList m_wndButtonList;
    CButton m_wndEditImage;
    CString m_strButtonText;
    CString m_strButtonDescr;
    CKvoPToolbarButton* m_pButton;
    CKvoPToolBarImages* m_pImages;
    int m_iStartImage;
    std::vector<CKvoPToolbarButton*> m_Buttons;
    int m_iImage = -1;
    BOOL m_bImage = FALSE;
    BOOL m_bText = FALSE;
    BOOL m_bMenuMode;
    BOOL m_bUserButton = FALSE;
    CRect m_rectDefImage;
    CString m_strAccel;
    CKvoPUserTool* m_pUserTool = nullptr;
};
