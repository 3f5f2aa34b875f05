// CKvoPToolbarButton: one item of a toolbar, a menu bar or a popup menu: a command id with an
// image, a label and a state (TBBS_* bits). The owning bar lays buttons out, measures them
// with OnCalculateSize, paints them with OnDraw and routes input to them; special items
// (menu buttons, the chevron, embedded controls) derive from it and override the virtual
// operations.
//
// A button is serialisable. Its record (Serialize): command id, style, current image index,
// text, user-image flag, storage flag, show-text flag, show-image flag (all 32-bit), then the
// visible flag only when the workspace reports a data version of 0x60410 or more.
//
// Images: the current image is the user image when the user-image flag is set, else the
// standard image. Unlocked buttons share their command's image through the command manager.
#pragma once
#include <windows.h>
#include "platform/Dc.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/String.h"
#include "uiframework/looks/VisualManager.h"

class CArchive;
class CKvoPToolBar;
class CKvoPToolBarImages;
class CWnd;

#ifndef TBBS_SEPARATOR
#define TBBS_BUTTON 0x0000
#define TBBS_SEPARATOR 0x0001
#define TBBS_CHECKBOX 0x0002
#endif

class CKvoPToolbarButton : public CObject {
    DECLARE_SERIAL(CKvoPToolbarButton)
public:
    // A separator.
    CKvoPToolbarButton();
    CKvoPToolbarButton(UINT uiID, int iImage, LPCWSTR lpszText = nullptr, BOOL bUserButton = FALSE,
                       BOOL bLocked = FALSE);
    ~CKvoPToolbarButton() override;
    CKvoPToolbarButton(const CKvoPToolbarButton&) = delete;
    CKvoPToolbarButton& operator=(const CKvoPToolbarButton&) = delete;

    void Serialize(CArchive& ar) override;

    // --- virtual operations, in the order derived buttons extend
    virtual BOOL CanBeDropped(CWnd*) { return TRUE; }
    // Whether the button, dropped on the toolbar, may go in there; a refused one is let go.
    virtual BOOL CanInsertDropped(CKvoPToolBar*) { return TRUE; }
    virtual void CopyFrom(const CKvoPToolbarButton& src);
    // The bar has begun a draw sequence on pImages (may be null) before calling.
    virtual void OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz = TRUE,
                        BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                        BOOL bGrayDisabledButtons = TRUE);
    // sizeDefault: the bar's cell size. The DC holds the bar's font.
    virtual SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz);
    // TRUE when the button handled the press itself (menus, drop-downs).
    virtual BOOL OnClick(CWnd*, BOOL = TRUE) { return FALSE; }
    virtual BOOL OnClickUp() { return FALSE; }
    virtual void OnChangeParentWnd(CWnd* pWndParent);
    // Fills in the menu button that stands for this one in a menu; TRUE to go on.
    virtual BOOL FillMenuButton(CKvoPToolbarButton* pMenuButton);
    virtual void OnMove() {}
    virtual void OnSize(int) {}
    virtual HWND GetHwnd() { return nullptr; }
    virtual BOOL CanBeStretched() const { return FALSE; }
    virtual BOOL NotifyCommand(int) { return FALSE; }
    virtual void SyncWithCommandButtons() {}
    virtual HBRUSH OnCtlColor(CDC*, UINT) { return nullptr; }
    virtual void OnDblClick(CWnd*) {}
    virtual BOOL CanBeStored() const { return TRUE; }
    virtual BOOL HaveHotBorder() const { return TRUE; }
    virtual void OnCancelMode() {}
    virtual void OnGlobalFontsChanged() {}
    virtual BOOL IsEditable() const;
    virtual BOOL OnContextHelp(CWnd*) { return FALSE; }
    virtual BOOL UpdateCustomizeMenu(HMENU) { return FALSE; }
    virtual BOOL IsDroppedDown() const { return FALSE; }
    virtual BOOL OnBeforeDrag() const { return TRUE; }
    virtual BOOL OnBeforeDrop(CWnd*) { return TRUE; }
    // Called on the new button after a drop that ended an Alt drag.
    virtual void OnAfterAltDrop() {}
    virtual void SavePopupItems() {}
    virtual void OnShow(BOOL) {}
    virtual const CRect GetInvalidateRect() const { return m_rect; }
    virtual void SetStyle(UINT nStyle) { m_nStyle = nStyle; }
    virtual void ResetImageToDefault();
    virtual BOOL CompareWith(const CKvoPToolbarButton& other) const { return m_nID == other.m_nID; }
    virtual void EnableWindow(BOOL bEnable = TRUE);
    virtual BOOL IsWindowVisible();
    virtual BOOL IsOwnerOf(HWND hwnd);
    virtual BOOL HasFocus() const;
    virtual BOOL GetCustomToolTipText(CString&) { return FALSE; }
    // Adds the button's own tool to the toolbar's tooltip control (tool index iIndex);
    // FALSE lets the toolbar add its usual one.
    virtual BOOL OnAddToolTip(CWnd* pWndParent, int iIndex, HWND hwndToolTip, LPCWSTR lpszText) { return FALSE; }
    // Called when the button joins the customization sheet's commands list.
    virtual void OnAddToCustomizePage() {}
    virtual void SetImage(int iImage);
    virtual void OnMenuRedraw() {}
    virtual BOOL IsExtraSize() const { return m_bExtraSize; }
    // Paints the button as an item of the customization sheet's commands list (image column,
    // then the text) and answers the text's width.
    virtual int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected);

    // Fills the background through the look (nothing with the no-fill flag).
    void FillInterior(CDC* pDC, const CRect& rect, BOOL bHighlight);
    // What the look's painters read of this button.
    virtual KvoButtonFacts GetFacts() const;

    // --- state
    BOOL IsLocked() const { return m_bLocked; }
    BOOL IsHidden() const { return m_bIsHidden; }
    void SetVisible(BOOL bShow = TRUE) { m_bVisible = bShow; }
    BOOL IsVisible() const { return m_bVisible; }
    int GetImage() const { return m_bUserButton ? m_iUserImage : m_iImage; }
    void SetRect(const CRect& rect) {
        m_rect = rect;
        OnMove();
    }
    const CRect& Rect() const { return m_rect; }
    BOOL IsHorizontal() const { return m_bHorz; }
    CWnd* GetParentWnd() const { return m_pWndParent; }

    // The label with its mnemonic marks removed ("&&" stays one "&").
    static CString StripMnemonics(const CString& text);
    // The part after the first line feed of the command's string resource; empty when none.
    static CString CommandTooltipText(UINT uiCmd);

    // While TRUE, painting shows the buttons as customization does (set by the toolbars).
    static BOOL s_bCustomizeMode;
    // While TRUE, customization is the quick Alt-drag kind.
    static BOOL s_bAltCustomizeMode;

    // --- fields, in the order of the data model
    BOOL m_bUserButton = FALSE;
    UINT m_nID = 0;
    UINT m_nStyle = TBBS_BUTTON;
    CString m_strText;
    BOOL m_bText = FALSE;
    BOOL m_bImage = TRUE;
    BOOL m_bWrap = FALSE;
    BOOL m_bWholeText = TRUE;
    BOOL m_bTextBelow = FALSE;
    DWORD m_dwdItemData = 0;  // stored only
    CRect m_rect{0, 0, 0, 0};
    int m_iImage = -1;
    int m_iUserImage = -1;
    BOOL m_bLocked = FALSE;
    BOOL m_bIsHidden = FALSE;
    int m_nLabelWidth = 0;
    int m_nLabelHeight = 0;
    BOOL m_bDisableFill = FALSE;
    BOOL m_bExtraSize = FALSE;
    BOOL m_bHorz = TRUE;
    BOOL m_bVisible = TRUE;

protected:
    CWnd* m_pWndParent = nullptr;
};

// The clipboard format of dragged buttons: the class-wide name when one was set, else
// "KvoToolbarButton" and the module instance in lower-case hexadecimal at full width.
UINT KvoGetButtonClipboardFormat();
void KvoSetButtonClipboardFormatName(LPCWSTR lpszName);
// The bytes a dragged button travels as (class record and record), in global memory; null
// for a button that cannot be stored or on failure. CreateButtonFromGlobal reads them back
// (null on a damaged block); the caller deletes the button.
HGLOBAL KvoSaveButtonToGlobal(const CKvoPToolbarButton& button);
CKvoPToolbarButton* KvoCreateButtonFromGlobal(HGLOBAL hGlobal);
