// CKvoPToolBar: the framework's toolbar, a control bar that owns an ordered list of button
// objects (CKvoPToolbarButton and its kinds), lays them out itself, paints them through the
// active look and handles the mouse and keyboard itself. Menu bars and popup menu bars derive
// from it (menu mode).
//
// Buttons are owned by the toolbar: inserting hands one over, removing deletes it.
//
// Images: an unlocked toolbar draws from the strips shared by all toolbars (its first image
// is its offset there), a locked one from its own strips with its own sizes. Large icons
// scale the sizes in effect by the large-icon factor (2.0), rounded to the nearest integer.
//
// A click (press and release over the same enabled button) posts WM_COMMAND with the
// button's id to the command target: the owner, or the parent without one; when that is not
// a frame, the parent frame. At idle time each button's state comes from the target's update
// handlers through CKvoPToolbarCmdUI.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <map>
#include <memory>
#include <vector>
#include "platform/CmdTarget.h"
#include "platform/Frame.h"
#include "uiframework/frames/BaseToolBar.h"
#include "uiframework/frames/CaptionButton.h"
#include "uiframework/looks/ToolBarImages.h"
#include "uiframework/frames/ToolbarButton.h"

class CFrameWnd;
class CKvoPToolBar;
class CCustomizeButton;
class CKvoPToolbarMenuButton;
class CKvoPCommandUsageCounter;
class COleDataObject;
class CKvoPToolbarDropTarget;
using DROPEFFECT = DWORD;

// The bitmaps a toolbar loads besides its normal one; 0 = none.
struct CKvoPToolBarParams {
    UINT m_uiColdResID = 0;
    UINT m_uiResID = 0;
    UINT m_uiDisabledResID = 0;
    UINT m_uiLargeColdResID = 0;
    UINT m_uiLargeResID = 0;
    UINT m_uiLargeDisabledResID = 0;
    UINT m_uiMenuResID = 0;
    UINT m_uiMenuDisabledResID = 0;
};

// The update target of one toolbar button.
class CKvoPToolbarCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(LPCWSTR lpszText) override;
};

// The registered messages of the toolbars.
extern UINT KVO_TOOLBAR_POPUPMENU;
extern UINT KVO_TOOLBAR_CUSTOMIZE;
extern UINT KVO_TOOLBAR_CREATE;
extern UINT KVO_TOOLBAR_DELETE;
extern UINT KVO_TOOLBAR_CUSTOMIZEHELP;
extern UINT KVO_TOOLBAR_RESETTOOLBAR;
extern UINT KVO_TOOLBAR_RESETMENU;
extern UINT KVO_TOOLBAR_SHOWREGULARMENU;
extern UINT KVO_TOOLBAR_RESETCONTEXTMENU;
extern UINT KVO_TOOLBAR_RESETKEYBAORD;
extern UINT KVO_TOOLBAR_RESETRPROMPT;

class CKvoPToolBar : public CKvoPBaseToolBar {
    DECLARE_DYNCREATE(CKvoPToolBar)
    friend class CKvoPToolbarCmdUI;

public:
    CKvoPToolBar();
    ~CKvoPToolBar() override;

    // --- creation
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                          DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect rcBorders = CRect(1, 1, 1, 1),
                          UINT nID = AFX_IDW_TOOLBAR);

    // --- resources
    virtual BOOL LoadBitmap(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                            UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0);
    virtual BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                             UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0);
    virtual BOOL LoadBitmapEx(CKvoPToolBarParams& params, BOOL bLocked = FALSE);
    // FALSE when the resource is missing or its pictures could not be loaded; no buttons are
    // built then.
    virtual BOOL LoadToolBarEx(UINT uiToolbarResID, CKvoPToolBarParams& params, BOOL bLocked = FALSE);
    // Registers a toolbar resource's images and command images without keeping a toolbar.
    static BOOL AddToolBarForImageCollection(UINT uiResID, UINT uiBmpResID = 0, UINT uiColdResID = 0,
                                             UINT uiMenuResID = 0, UINT uiDisabledResID = 0,
                                             UINT uiMenuDisabledResID = 0);
    // Null ids: nCount separators. With bRemapImages each id takes the next image from the
    // toolbar's first image on; else only ids with a known command image are inserted.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount, BOOL bRemapImages = TRUE);

    // --- sizes
    static void SetGlobalSizes(CSize sizeButton, CSize sizeImage);
    void SetSizes(CSize sizeButton, CSize sizeImage);
    static void SetLargeIcons(BOOL bLargeIcons = TRUE);
    static BOOL IsLargeIcons() { return s_bLargeIcons; }
    void EnableLargeIcons(BOOL bEnable) { m_bLargeIconsAreEnbaled = bEnable; }
    static void SetLargeIconFactor(double factor) { s_dblLargeImageRatio = factor; }
    // The button and image size the toolbar uses now.
    CSize GetButtonSize() const;
    CSize GetImageSize() const;
    static CSize GetMenuImageSize();
    static CSize GetMenuButtonSize();
    static void SetMenuSizes(CSize sizeButton, CSize sizeImage);
    BOOL IsLocked() const { return m_bLocked; }
    int GetFirstImage() const { return m_iImagesOffset; }
    UINT GetResourceID() const { return m_uiOriginalResID; }
    // Frees the shared strips and maps (module exit).
    static void CleanUpImages();
    static CKvoPToolBarImages* GetImages() { return &s_Images; }
    static CKvoPToolBarImages* GetColdImages() { return &s_ColdImages; }
    static CKvoPToolBarImages* GetDisabledImages() { return &s_DisabledImages; }
    static CKvoPToolBarImages* GetMenuImages() { return &s_MenuImages; }
    CKvoPToolBarImages* GetLockedImages() { return &m_ImagesLocked; }
    // The command's image in the shared strips, -1 when none.
    static int GetDefaultImage(UINT uiID);
    // Every command's image in the shared strips, as the toolbar resources gave them.
    static const std::map<UINT, int>& GetDefaultImages() { return s_DefaultImages; }

    // --- the button list
    virtual int InsertButtonObject(CKvoPToolbarButton* pButton, int iInsertAt = -1);
    virtual int InsertButton(const CKvoPToolbarButton& button, int iInsertAt = -1);
    virtual int InsertSeparator(INT_PTR iInsertAt = -1);
    virtual BOOL RemoveButton(int iIndex);
    virtual void RemoveAllButtons();
    int ReplaceButton(UINT uiCmd, const CKvoPToolbarButton& button, BOOL bAll = FALSE);
    int CommandToIndex(UINT nIDFind, int iIndexFirst = 0) const;
    CKvoPToolbarButton* GetButton(int iIndex) const;
    int GetCount() const { return (int)m_Buttons.size(); }
    int ButtonToIndex(const CKvoPToolbarButton* pButton) const;
    UINT GetItemID(int iIndex) const;
    UINT GetButtonStyle(int iIndex) const;
    virtual void SetButtonStyle(int iIndex, UINT nStyle);
    BOOL SetButtonText(int iIndex, LPCWSTR lpszText);
    CString GetButtonText(int iIndex) const;
    virtual CRect GetItemRect(int iIndex) const;
    CKvoPToolbarButton* InvalidateButton(int iIndex);
    CKvoPToolbarButton* GetHotButton() const { return GetButton(m_iHighlighted); }
    int GetHotIndex() const { return m_iHighlighted; }
    int GetPressedIndex() const { return m_iButtonCapture; }
    virtual BOOL OnSetDefaultButtonText(CKvoPToolbarButton* pButton);
    CCustomizeButton* GetCustomizeButton() const { return m_pCustomizeBtn; }
    // Puts the chevron at the end of the toolbar (or takes it away); iCustomizeCmd below 1:
    // no customize item, only the buttons that do not fit. With bQuickCustomize its menu also
    // offers showing and hiding the buttons of the frame's toolbars.
    BOOL EnableCustomizeButton(BOOL bEnable, int iCustomizeCmd, const CString& strCustomizeText,
                               BOOL bQuickCustomize = TRUE);
    BOOL IsQuickCustomize() const { return m_bQuickCustomize; }
    // The owner, or the parent without one; with route-via-frame, a frame.
    virtual CWnd* GetCommandTarget() const;
    // Every live toolbar (popup menu bars are not among them).
    static const std::vector<CKvoPToolBar*>& GetAllToolbars() { return s_AllToolbars; }
    static int GetCommandButtons(UINT uiCmd, std::vector<CKvoPToolbarButton*>& buttons);

    // --- layout
    virtual int GetRowHeight() const;
    virtual int GetColumnWidth() const;
    virtual BOOL IsButtonExtraSizeAvailable() const { return TRUE; }
    CSize CalcLayout(DWORD dwMode, int nLength = -1);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    virtual CSize CalcSize(BOOL bVertDock);
    int WrapToolBar(int nWidth, int nHeight = 32767, CDC* pDC = nullptr, int nColumnWidth = -1, int nRowHeight = -1);
    void SizeToolBar(int nLength, BOOL bVert = FALSE);
    virtual void AdjustLocations();
    virtual void AdjustLayout();
    void SetTextLabels(BOOL bTextLabels = TRUE);
    BOOL AreTextLabels() const { return m_bTextLabels; }
    virtual int CalcMaxButtonHeight();
    CRect GetButtonRect(const CKvoPToolbarButton* pButton, BOOL bFullRow) const;

    // --- painting
    void DoPaint(CDC* pDC) override;
    virtual int HitTest(CPoint point) const;
    virtual BOOL DrawButton(CDC* pDC, CKvoPToolbarButton* pButton, CKvoPToolBarImages* pImages, BOOL bHighlighted,
                            BOOL bDrawDisabledImages);
    virtual void DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz);
    // Paints over the bar's background, under the buttons (nothing here).
    virtual void OnFillBackground(CDC*) {}
    BOOL IsButtonHighlighted(int iButton) const;

    // --- interaction
    virtual BOOL OnSendCommand(const CKvoPToolbarButton* pButton, BOOL bFromEnter, int nCode, WPARAM wParam,
                               LPARAM lParam);
    BOOL ProcessCommand(CKvoPToolbarButton* pButton);
    virtual BOOL OnButtonClick(CKvoPToolbarButton*) { return FALSE; }
    virtual BOOL AllowHighlightDisabled() const { return FALSE; }
    virtual void ShowCommandPrompt(int nID);
    virtual void Deactivate();
    virtual void RestoreFocus();
    virtual void SetHot(int iHot);
    BOOL SetHotButton(CKvoPToolbarButton* pMenuButton);
    // The first menu button whose popup is open, and its index; null and -1 when none.
    CKvoPToolbarMenuButton* GetDroppedDownMenu(int* pIndex = nullptr) const;
    // While a menu is open: opens the next (previous) menu button's menu, wrapping around.
    virtual BOOL NextMenu();
    virtual BOOL PrevMenu();
    // The walk of NextMenu (step 1) and PrevMenu (step -1).
    BOOL SwitchMenu(int step);
    virtual BOOL TranslateChar(UINT nChar);
    // The tooltip text of the button under point (client coordinates) and its id; -1 when none.
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* pTI) const;
    virtual BOOL OnUserToolTip(CKvoPToolbarButton*, CString&) const { return FALSE; }
    void UpdateTooltips();
    HWND GetToolTip() const { return m_hwndToolTip; }
    void UpdateButton(int nIndex);
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    static void SetShowTooltips(BOOL bValue) { s_bShowTooltips = bValue; }
    static void SetShowShortcutKeys(BOOL bValue) { s_bShowShortcutKeys = bValue; }
    static BOOL IsShowTooltips() { return s_bShowTooltips; }
    static BOOL IsShowShortcutKeys() { return s_bShowShortcutKeys; }
    static BOOL IsCustomizeMode() { return CKvoPToolbarButton::s_bCustomizeMode; }

    // --- stored state
    // One key per toolbar below the profile's "KvoToolBars" section: "<section>KvoToolBar-<n>",
    // n the index (-1: the control id), with the sub-id in hex appended unless it is -1. Its
    // values: "Name", "Buttons" (the record of Serialize), "OriginalItems" (the resource layout
    // last merged with, kept only when the workspace follows resource changes) and
    // "OrigResetItems" (the buttons right after the last reset).
    //
    // A stored value that cannot be read whole (short, too long, a count beyond its bytes, an
    // object that is no storable button, the same object twice) is refused: the toolbar keeps
    // the buttons it has and LoadState answers FALSE.
    BOOL SaveState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL LoadState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    virtual BOOL RemoveStateFromRegistry(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1);
    // The record: alignment bits and visible flag; for an unlocked toolbar also its storable
    // buttons (an object list), the text-labels flag and its name. Loading applies a record
    // only when it was read whole.
    void Serialize(CArchive& ar) override;
    // Reads one record and applies it; FALSE (nothing changed) when it cannot be read whole.
    BOOL LoadRecord(CArchive& ar);
    // Rebuilds the buttons from the toolbar resource (the images stay); FALSE without one.
    virtual BOOL CanBeRestored() const { return m_uiOriginalResID != 0; }
    virtual BOOL RestoreOriginalState();
    // Unless the bar is locked, every button takes its command's default image again; a
    // floating bar is laid out again.
    virtual void ResetAllImages();
    // Merges the user's buttons with a changed resource: buttons the resource lost leave the
    // toolbar, new ones come in at their resource position (at the end when the toolbar is
    // shorter); the rest stays as the user left it. Buttons are the same when they compare
    // equal (CompareWith: a plain button by its command, a menu button by its items too).
    // TRUE when the resource (GetOriginalItems) differs from storedOriginal.
    virtual BOOL SmartUpdate(const std::vector<CKvoPToolbarButton*>& storedOriginal);
    // The same for a stored layout of command ids (0 for separators).
    BOOL SmartUpdate(const std::vector<UINT>& storedOriginal);
    // The resource's layout as new buttons, in order: what "OriginalItems" keeps and what a
    // stored one is merged against. Plain buttons of the resource's command ids (separators
    // for 0); a bar built from a menu gives the items of its menu resource.
    virtual std::vector<std::unique_ptr<CKvoPToolbarButton>> GetOriginalItems() const;
    virtual BOOL IsResourceChanged() const { return m_bResourceWasChanged; }
    // Reads "LargeIcons" below "<section>KvoToolbarParameters" into the large-icons setting.
    static BOOL LoadParameters(LPCWSTR lpszProfileName = nullptr);
    // The resource's command ids (0 for separators) and the buttons as of the last reset.
    const std::vector<UINT>& GetOriginalButtons() const { return m_OrigButtons; }
    const std::vector<CKvoPToolbarButton*>& GetResetButtons() const { return m_OrigResetButtons; }
    // The question the reset entry asks before RestoreOriginalState.
    CString GetResetPromptText() const;

    // --- context help
    // On: a thread mouse hook drives hot tracking across the toolbars and prompts are not
    // shown; off: the hook goes and every toolbar cancels its mode. A toolbar's help hit test
    // that finds a button's help ends the mode.
    static void SetHelpMode(BOOL bOn = TRUE);
    static BOOL IsHelpMode() { return s_hookMouseHelp != nullptr; }

    // --- recently used commands
    // Counts one use of the command (not while customizing, not for basic commands, recent
    // files, system and window commands or ids above the framework's range); TRUE when counted.
    static BOOL AddCommandUsage(UINT uiCommand);
    // A command the recently-used menus hide: not frequently used, once basic commands exist.
    static BOOL IsCommandRarelyUsed(UINT uiCmd);
    // Basic commands are always shown and never counted.
    static void AddBasicCommand(UINT uiCmd);
    static void ResetBasicCommands();
    static BOOL HasBasicCommands();
    static CKvoPCommandUsageCounter& GetUsageCounter();

    // --- customization
    // Switches every live toolbar into (or out of) customization: clicks select and drag
    // buttons, drops of dragged buttons are taken, nothing is highlighted. FALSE when the mode
    // is already as asked.
    static BOOL SetCustomizeMode(BOOL bSet = TRUE);
    virtual void OnCustomizeMode(BOOL bSet);
    // The toolbar takes part in customization (a locked toolbar never does).
    virtual BOOL IsCustomizable() const { return !m_bLocked && !m_bDisableCustomize; }
    // A toolbar the user made (through the customization sheet): its id lies in its frame's
    // range of user toolbar ids.
    virtual BOOL IsUserDefined() const;
    // Asked before a button dragged off the toolbar is removed; FALSE keeps it.
    virtual BOOL OnBeforeRemoveButton(CKvoPToolbarButton*, DROPEFFECT) { return TRUE; }
    // Drop handling of dragged buttons (points in client coordinates).
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // The insertion index for a drop at point (-1: none) and the marker rectangle there.
    int FindDropIndex(CPoint point, CRect& rectDrag) const;
    void DrawDragMarker(CDC* pDC);
    // The button a drop brings (null: refused); the caller owns it.
    virtual CKvoPToolbarButton* CreateDroppedButton(COleDataObject* pDataObject);
    // A button dropped right before or after itself: a separator in front of it comes or goes.
    void AdjustSeparatorOnDrag(CKvoPToolbarButton* pButton, CPoint ptStart, CPoint ptDrop);
    int GetSelectedIndex() const { return m_iSelected; }
    // The button menu of customization: grays and checks its items for the button (TRUE).
    virtual BOOL EnableContextMenuItems(CKvoPToolbarButton* pButton, HMENU hPopup);
    // A button of a menu bar always shows its text.
    virtual BOOL IsPureMenuButton(CKvoPToolbarButton*) const { return m_bMenuMode; }
    // A floating bar lays out again, a docked one fits its dock row.
    void AdjustSize();
    // Quick customization: with it enabled, a button dragged with Alt held moves (Ctrl: is
    // copied) between toolbars, or off them, without the customization sheet open.
    static void EnableQuickCustomization(BOOL bEnable = TRUE) { s_bAltCustomization = bEnable; }
    static BOOL IsQuickCustomization() { return s_bAltCustomization; }
    virtual BOOL AllowAltCustomization() const { return TRUE; }
    // The strip of user-defined images the button appearance dialog offers (null: none).
    static void SetUserImages(CKvoPToolBarImages* pImages) { s_pUserImages = pImages; }
    static CKvoPToolBarImages* GetUserImages() { return s_pUserImages; }
    int GetDropIndex() const { return m_iDropIndex; }
    const CRect& GetDropMarker() const { return m_rectDrag; }
    // The toolbar whose button customization selected last; null when none.
    static CKvoPToolBar* GetSelectedToolbar() { return s_pSelToolbar; }

    // --- state read by derived bars
    BOOL IsMenuMode() const { return m_bMenuMode; }
    // Whether the customization sheet's toolbars page offers this toolbar.
    virtual BOOL IsListedInCustomize() const { return TRUE; }
    // A toolbar on a tab of a tabbed toolbar makes the tabbed toolbar lay out again (after a
    // button was dropped on it or dragged off it).
    void RelayoutTabbedToolbar();
    BOOL IsFloating() const override { return m_bFloating; }
    // Stores the alignments and lets the bar float (and nothing else).
    void EnableDocking(DWORD dwAlignment) override;
    void OnAfterFloat() override;
    void AttachToDockBar(CKvoPDockBar* pDockBar, int nMethod) override;
    void OnAfterDock(CKvoPBaseControlBar* pBar, CRect* pRect, int nMethod) override;
    BOOL m_bDisableControlsIfNoHandler = TRUE;
    BOOL m_bRouteCommandsViaFrame = TRUE;
    BOOL m_bDrawTextLabels = FALSE;
    BOOL m_bDisableCustomize = FALSE;
    BOOL m_bGrayDisabledButtons = TRUE;
    BOOL m_bIgnoreSetText = FALSE;
    BOOL m_bHasBrother = FALSE;

    // --- a sibling: a second toolbar that shares this toolbar's dock row or takes a row of its
    // own. The framework sets none itself; a program pairs two toolbars with SetSiblingToolBar.
    // With the order flag this toolbar keeps its row when they join, and leaves it when they
    // split; otherwise the sibling does.
    void SetSiblingToolBar(CKvoPToolBar* pSibling, BOOL bOrder = FALSE);
    CKvoPToolBar* GetSiblingToolBar() const { return m_pBrotherToolBar; }
    // Both sit in the same dock row.
    BOOL IsSiblingSameRow() const;
    // A sibling is set and both sit in the same dock bar.
    BOOL CanHandleSiblings() const;
    // Moves the two into one row (only when they sit in different rows).
    void JoinSiblingRow();
    // Moves one of the two to a new row after theirs (only when they share a row).
    void SplitSiblingRow();

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSize(UINT nType, int cx, int cy);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    LRESULT OnMouseLeave(WPARAM, LPARAM);
    LRESULT OnCancelMode(WPARAM, LPARAM);
    LRESULT OnNcHitTest(WPARAM, LPARAM) { return HTCLIENT; }
    LRESULT OnNcCalcSize(WPARAM, LPARAM lParam);
    LRESULT OnNcPaint(WPARAM, LPARAM);
    void OnPaint();
    LRESULT OnSysColorChange(WPARAM, LPARAM);
    LRESULT OnToolbarButtonCount(WPARAM, LPARAM) { return GetCount(); }
    LRESULT OnToolbarGetItemRect(WPARAM, LPARAM);
    LRESULT OnToolbarGetButton(WPARAM, LPARAM);
    LRESULT OnToolbarGetButtonText(WPARAM, LPARAM);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnPromptReset(WPARAM, LPARAM);
    LRESULT OnHelpHitTest(WPARAM, LPARAM lParam);
    LRESULT OnShowWindowMessage(WPARAM wParam, LPARAM lParam);
    void ClearResetButtons();
    void ApplyRecord(struct KvoToolbarRecord& record);
    virtual BOOL AllowChangeTextLabels() const { return TRUE; }

    // The strip for a role: own or shared, large when large icons are on and it has images.
    CKvoPToolBarImages* SelectImages(CKvoPToolBarImages* pShared, CKvoPToolBarImages* pOwn,
                                     CKvoPToolBarImages* pSharedLarge, CKvoPToolBarImages* pOwnLarge);
    void RebuildMnemonics();
    void ResizeToLayout();
    HFONT GetLayoutFont() const;
    BOOL IsDialogControl() const { return m_bDialogParent; }
    // What the looks read of this bar (a popup menu bar adds its palette mode).
    virtual KvoBarFacts GetBarFacts() const { return GetFacts(); }
    CSize ButtonSizeWithExtra() const;

    // Own strips: images, cold, disabled, large, large cold, large disabled, menu, menu disabled.
    CKvoPToolBarImages m_ImagesLocked, m_ColdImagesLocked, m_DisabledImagesLocked, m_LargeImagesLocked,
        m_LargeColdImagesLocked, m_LargeDisabledImagesLocked, m_MenuImagesLocked, m_DisabledMenuImagesLocked;
    CKvoPControlBarImpl m_Impl{this};  // the non-client painter
    BOOL m_bLocked = FALSE;
    BOOL m_bLargeIconsAreEnbaled = TRUE;
    BOOL m_bPermament = FALSE;
    BOOL m_bTextLabels = FALSE;
    int m_nMaxBtnHeight = 0;
    CSize m_sizeButtonLocked{23, 22}, m_sizeImageLocked{16, 15};
    CSize m_sizeCurButtonLocked{23, 22}, m_sizeCurImageLocked{16, 15};
    int m_iButtonCapture = -1;
    int m_iHighlighted = -1;
    int m_iSelected = -1;
    int m_iHot = -1;
    std::vector<CKvoPToolbarButton*> m_Buttons;
    std::vector<UINT> m_OrigButtons;                      // the resource's command ids, 0 for separators
    std::vector<CKvoPToolbarButton*> m_OrigResetButtons;  // owned copies
    BOOL m_bResourceWasChanged = FALSE;
    BOOL m_bFloating = FALSE;
    HWND m_hwndToolTip = nullptr;
    int m_nTooltipsCount = 0;
    int m_iImagesOffset = 0;
    UINT m_uiOriginalResID = 0;
    BOOL m_bTracked = FALSE;
    CPoint m_ptLastMouse{-1, -1};
    BOOL m_bMenuMode = FALSE;
    BOOL m_bNotListed = FALSE;  // popup menu bars stay out of the list of all toolbars
    HWND m_hwndLastCapture = nullptr;
    HWND m_hwndLastFocus = nullptr;
    BOOL m_bLeaveFocus = TRUE;
    std::map<UINT, CKvoPToolbarButton*> m_AccelKeys;
    BOOL m_bDrawBorders = TRUE;
    int m_nMaxLen = 0;
    CCustomizeButton* m_pCustomizeBtn = nullptr;
    BOOL m_bQuickCustomize = FALSE;
    BOOL m_bElderBrother = FALSE;  // the order flag of the sibling pair
    CKvoPToolBar* m_pBrotherToolBar = nullptr;

    // --- customization
    void OnCustomizeClick(int index, UINT nFlags, CPoint point);
    // The button becomes the customization selection; the toolbar that held it loses it.
    void TakeCustomizeSelection(int index);
    void EndStretch(BOOL bApply, CPoint point);
    int m_iDropIndex = -1;
    CRect m_rectDrag{0, 0, 0, 0};
    CKvoPToolbarButton* m_pDragButton = nullptr;
    CPoint m_ptStartDrag{-1, -1};
    BOOL m_bIsDragCopy = FALSE;
    BOOL m_bDragLeft = FALSE;
    BOOL m_bStretchButton = FALSE;
    CRect m_rectTrack{0, 0, 0, 0};
    HWND m_hwndStretchCapture = nullptr;
    CKvoPToolbarDropTarget* m_pDropTarget = nullptr;
    static CKvoPToolBar* s_pSelToolbar;
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnButtonMenuCommand(UINT nID);
    // The Alt-drag branch of a press; FALSE when it does not apply.
    BOOL OnAltCustomizeClick(int index, UINT nFlags, CPoint point);
    static BOOL s_bAltCustomization;
    static CKvoPToolBarImages* s_pUserImages;

    // --- shared by all toolbars
    static std::vector<CKvoPToolBar*> s_AllToolbars;
    static CKvoPToolBarImages s_Images, s_ColdImages, s_DisabledImages, s_LargeImages, s_LargeColdImages,
        s_LargeDisabledImages, s_MenuImages, s_DisabledMenuImages;
    static std::map<UINT, int> s_DefaultImages;
    static CSize s_sizeButton, s_sizeImage, s_sizeCurButton, s_sizeCurImage;
    static CSize s_sizeMenuImage, s_sizeMenuButton;
    static BOOL s_bLargeIcons;
    static double s_dblLargeImageRatio;
    static BOOL s_bShowTooltips;
    static BOOL s_bShowShortcutKeys;
    static COLORREF s_clrText;
    static HHOOK s_hookMouseHelp;
    static CKvoPToolBar* s_pLastHookedToolbar;
    static LRESULT CALLBACK ToolBarMouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// Posts WM_MOUSELEAVE to the window when the mouse leaves it, checking every 100 ms: the
// system's leave tracking for windows that poll. FALSE for a record smaller than a
// TRACKMOUSEEVENT, an invalid window or flags without TME_LEAVE.
BOOL KvoTrackMouse(LPTRACKMOUSEEVENT lpEventTrack);

// A toolbar's title as menus and prompts show it: its window text, trimmed, or the framework's
// untitled-toolbar text when that is empty.
CString KvoToolbarTitle(const CKvoPToolBar* pToolBar);
