// The toolbar's data model: creation, resources, sizes, the button list and idle update.
#include "uiframework/frames/ToolBar.h"
#include <algorithm>
#include <cmath>
#include <memory>
#include "platform/Module.h"
#include "uiframework/looks/CommandManager.h"
#include "uiframework/frames/CommandUsageCounter.h"
#include "uiframework/frames/CustomizeButton.h"
#include "uiframework/frames/ToolbarDragDrop.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/Managers.h"
#include "uiframework/looks/MenuImages.h"
#include "uiframework/frames/TopFrame.h"

// Builds and edits the toolbar's button list, loads its bitmaps and toolbar resources, keeps
// button and image sizes, and drives the idle-time update of button states. Each toolbar can draw
// from image strips shared by every toolbar or from its own strips when locked. The command images
// of the shared strips are kept in s_DefaultImages, filled while resources load and cleared by
// CleanUpImages. OnCreate adds the window to s_AllToolbars and OnDestroy removes it, so that
// SetLargeIcons and GetCommandButtons only reach toolbars that are registered. During idle update,
// CKvoPToolbarCmdUI writes the update handlers' answers back into button styles and texts by
// index.
IMPLEMENT_DYNCREATE(CKvoPToolBar, CKvoPBaseToolBar)

UINT KVO_TOOLBAR_POPUPMENU = ::RegisterWindowMessageW(L"KvoTOOLBAR_POPUPMENU");
// Each id comes from RegisterWindowMessageW during static initialization, so every window that
// registers the same string gets the same value; SetButtons sends KVO_TOOLBAR_RESETTOOLBAR to the
// owner.
UINT KVO_TOOLBAR_CUSTOMIZE = ::RegisterWindowMessageW(L"KvoTOOLBAR_CUSTOMIZE");
UINT KVO_TOOLBAR_CREATE = ::RegisterWindowMessageW(L"KvoTOOLBAR_CREATE");
UINT KVO_TOOLBAR_DELETE = ::RegisterWindowMessageW(L"KvoTOOLBAR_DELETE");
UINT KVO_TOOLBAR_CUSTOMIZEHELP = ::RegisterWindowMessageW(L"KvoTOOLBAR_CUSTOMIZEHELP");
UINT KVO_TOOLBAR_RESETTOOLBAR = ::RegisterWindowMessageW(L"KvoTOOLBAR_RESETTOOLBAR");
UINT KVO_TOOLBAR_RESETMENU = ::RegisterWindowMessageW(L"KvoTOOLBAR_RESETMENU");
UINT KVO_TOOLBAR_SHOWREGULARMENU = ::RegisterWindowMessageW(L"KvoTOOLBAR_SHOWREGULARMENU");
UINT KVO_TOOLBAR_RESETCONTEXTMENU = ::RegisterWindowMessageW(L"KvoTOOLBAR_RESETCONTEXTMENU");
UINT KVO_TOOLBAR_RESETKEYBAORD = ::RegisterWindowMessageW(L"KvoTOOLBAR_RESETKEYBAORD");
UINT KVO_TOOLBAR_RESETRPROMPT = ::RegisterWindowMessageW(L"KvoTOOLBAR_RESETRPROMPT");

// Listed toolbars with windows, in creation order; OnCreate appends and OnDestroy erases.
std::vector<CKvoPToolBar*> CKvoPToolBar::s_AllToolbars;
CKvoPToolBarImages CKvoPToolBar::s_Images, CKvoPToolBar::s_ColdImages, CKvoPToolBar::s_DisabledImages,
    CKvoPToolBar::s_LargeImages, CKvoPToolBar::s_LargeColdImages, CKvoPToolBar::s_LargeDisabledImages,
    CKvoPToolBar::s_MenuImages, CKvoPToolBar::s_DisabledMenuImages;
// Command id to index in the shared strips, written by LoadToolBarEx and SetButtons for unlocked
// toolbars only.
std::map<UINT, int> CKvoPToolBar::s_DefaultImages;
// Starting sizes until SetGlobalSizes runs; the current sizes equal the plain ones while large
// icons are off.
CSize CKvoPToolBar::s_sizeButton(23, 22), CKvoPToolBar::s_sizeImage(16, 15), CKvoPToolBar::s_sizeCurButton(23, 22),
    CKvoPToolBar::s_sizeCurImage(16, 15);
// A width of -1 marks the menu sizes as unset, so GetMenuImageSize and GetMenuButtonSize fall back
// to the shared plain sizes.
CSize CKvoPToolBar::s_sizeMenuImage(-1, -1), CKvoPToolBar::s_sizeMenuButton(-1, -1);
BOOL CKvoPToolBar::s_bLargeIcons = FALSE;
// The large-icon factor: with 2.0, a 16x15 image becomes 32x30 and a 23x22 button becomes 46x44.
double CKvoPToolBar::s_dblLargeImageRatio = 2.0;
BOOL CKvoPToolBar::s_bShowTooltips = TRUE;
BOOL CKvoPToolBar::s_bShowShortcutKeys = TRUE;
COLORREF CKvoPToolBar::s_clrText = (COLORREF)-1;

namespace {

// The resource type that FindResourceW searches for toolbar layouts.
const WORD kRtToolbar = 241;

CSize Scaled(CSize size, double factor) {
    return CSize((int)std::lround(size.cx * factor), (int)std::lround(size.cy * factor));
}

// The layout of a toolbar resource: version, image width and height, count, then the ids.
struct ToolbarResource {
    WORD wVersion = 0, wWidth = 0, wHeight = 0, wItemCount = 0;
    std::vector<UINT> ids;
};

// FALSE when the resource is missing or shorter than its count says.
BOOL ReadToolbarResource(UINT uiResID, ToolbarResource& out) {
    HINSTANCE module = AfxGetResourceHandle();
    // Looks in the current resource handle, the same module that LoadBitmapEx loads bitmaps from.
    HRSRC res = ::FindResourceW(module, MAKEINTRESOURCEW(uiResID), MAKEINTRESOURCEW(kRtToolbar));
    if (!res) return FALSE;
    HGLOBAL loaded = ::LoadResource(module, res);
    const DWORD size = ::SizeofResource(module, res);
    const WORD* data = loaded ? static_cast<const WORD*>(::LockResource(loaded)) : nullptr;
    // Eight bytes hold the four WORD header fields; anything shorter cannot even carry the count.
    if (!data || size < 8) return FALSE;
    out.wVersion = data[0];
    out.wWidth = data[1];
    out.wHeight = data[2];
    out.wItemCount = data[3];
    // Each id takes one WORD after the header: a count of 10 needs at least 8 + 20 = 28 bytes.
    // Each id is widened to UINT as it is copied.
    if (size < 8u + 2u * out.wItemCount) return FALSE;
    out.ids.assign(data + 4, data + 4 + out.wItemCount);
    return TRUE;
}

// Registered once by the constructor as a cleanup handler, so the shared strips are freed through
// CleanUpImages.
void CleanUpToolbarImages() {
    CKvoPToolBar::CleanUpImages();
}

}  // namespace

// --- the command-update object

void CKvoPToolbarCmdUI::Enable(BOOL bOn) {
    // Marks the button as handled, so CCmdUI::DoUpdate does not disable it for lacking a handler.
    m_bEnableChanged = TRUE;
    auto* bar = static_cast<CKvoPToolBar*>(m_pOther);
    UINT style = bar->GetButtonStyle((int)m_nIndex) & ~TBBS_DISABLED;
    if (!bOn) style |= TBBS_DISABLED;
    bar->SetButtonStyle((int)m_nIndex, style);
}

void CKvoPToolbarCmdUI::SetCheck(int nCheck) {
    // Values above 2 count as checked. Any value other than 1 or 2, including a negative one,
    // clears both check states.
    if (nCheck > 2) nCheck = 1;
    auto* bar = static_cast<CKvoPToolBar*>(m_pOther);
    UINT style = bar->GetButtonStyle((int)m_nIndex) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (nCheck == 1)
        style |= TBBS_CHECKED;
    else if (nCheck == 2)
        style |= TBBS_INDETERMINATE;
    // The checkbox style is always added, so any button that receives a check state behaves as a
    // checkbox from then on.
    bar->SetButtonStyle((int)m_nIndex, style | TBBS_CHECKBOX);
}

void CKvoPToolbarCmdUI::SetRadio(BOOL bOn) {
    // A radio state is shown as a plain check; no group logic applies.
    SetCheck(bOn ? 1 : 0);
}

void CKvoPToolbarCmdUI::SetText(LPCWSTR lpszText) {
    auto* bar = static_cast<CKvoPToolBar*>(m_pOther);
    // Lets a bar keep its own texts while update handlers still send text.
    if (bar->m_bIgnoreSetText) return;
    CKvoPToolbarButton* button = bar->GetButton((int)m_nIndex);
    if (!button || !lpszText) return;
    CString text = lpszText;
    // Only the part before a tab is compared and stored: "Open\tCtrl+O" against a stored "Open" is
    // equal and causes no relayout.
    const int tab = text.Find(L'\t');
    if (tab >= 0) text = text.Left(tab);
    CString current = button->m_strText;
    const int currentTab = current.Find(L'\t');
    if (currentTab >= 0) current = current.Left(currentTab);
    if (text == current) return;
    button->m_strText = text;
    // Layout is redone only on a real change, because the new text can change the button width.
    bar->AdjustLayout();
}

// --- life

CKvoPToolBar::CKvoPToolBar() {
    // One-pixel top and bottom borders by default; CreateEx sets them again from its rcBorders.
    m_cyTopBorder = m_cyBottomBorder = 1;
    // The static flag is shared by all instances, so the cleanup handler is added only by the
    // first toolbar constructed in the process.
    static bool registered = false;
    if (!registered) {
        registered = true;
        KvoAddCleanUpHandler(CleanUpToolbarImages);
    }
}

CKvoPToolBar::~CKvoPToolBar() {
    // Reset copies go first; RemoveAllButtons then deletes the live buttons, the chevron included.
    ClearResetButtons();
    RemoveAllButtons();
    m_AccelKeys.clear();
}

BOOL CKvoPToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    // Create is CreateEx with the flat control style and one-pixel borders.
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CKvoPToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
    dwStyle |= CBRS_GRIPPER;
    // Left and top borders are at least 1: CRect(0, 0, 2, 2) gives 1, 1, 2, 2. Right and bottom
    // are used as given.
    SetBorders(std::max<int>(rcBorders.left, 1), std::max<int>(rcBorders.top, 1), rcBorders.right, rcBorders.bottom);
    DWORD barStyle = dwStyle & 0x40FFFF;
    // The main frame toolbar id also gets CBRS_HIDE_INPLACE.
    if (nID == AFX_IDW_TOOLBAR) barStyle |= CBRS_HIDE_INPLACE;
    m_dwStyle = barStyle;
    // The alignment bits of the bar style decide the starting dock side.
    SetCurrentAlignment(barStyle & CBRS_ALIGN_ANY);
    // The window gets the non-low-word bits of dwStyle without the gripper, plus the caller's
    // control style. The CCS flags keep the control from drawing a divider or sizing and placing
    // itself, because the bar does its own layout.
    DWORD windowStyle =
        (dwStyle & ~(0xFFFFu | (DWORD)CBRS_GRIPPER)) | dwCtrlStyle | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE;
    windowStyle &= ~0x2u;
    const CString className = KvoRegisterWindowClass(L"KvoPToolBar");
    // Popup menu bars (menu mode and not listed) are created with no Kvo bar style; every other
    // bar gets KvoBarAll.
    if (!CKvoPControlBar::Create(className.GetString(), windowStyle, CRect(0, 0, 0, 0), pParentWnd, nID,
                                 m_bMenuMode && m_bNotListed ? 0 : KvoBarAll))
        return FALSE;
    // The control styles share the low word with the bar style; the bar keeps its own.
    m_dwStyle = barStyle;
    return TRUE;
}

void CKvoPToolBar::EnableDocking(DWORD dwAlignment) {
    CKvoPBaseToolBar::EnableDocking(dwAlignment);
    SetKvoStyle(KvoBarCanFloat);
}

void CKvoPToolBar::OnAfterFloat() {
    CKvoPBaseToolBar::OnAfterFloat();
    m_bFloating = TRUE;
}

void CKvoPToolBar::AttachToDockBar(CKvoPDockBar* pDockBar, int nMethod) {
    // Docked from here on: the bar lays out (and may be dragged) as a docked bar.
    m_bFloating = FALSE;
    CKvoPBaseToolBar::AttachToDockBar(pDockBar, nMethod);
}

void CKvoPToolBar::OnAfterDock(CKvoPBaseControlBar* pBar, CRect* pRect, int nMethod) {
    CKvoPBaseToolBar::OnAfterDock(pBar, pRect, nMethod);
    m_bFloating = FALSE;
}

int CKvoPToolBar::OnCreate(LPCREATESTRUCT lpcs) {
    // A failed base creation returns -1, so no tooltip, list entry or drop target is set up.
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    CWnd* top = GetTopLevelParent();
    // The mirror mode is set on the image class as a whole, so the last toolbar created decides it
    // for every toolbar's images.
    if (top && top != this) CKvoPToolBarImages::SetMirrorMode((top->GetExStyle() & WS_EX_LAYOUTRTL) != 0);
    // The tooltip window is owned by the toolbar and is destroyed again in OnDestroy.
    m_hwndToolTip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                      m_hWnd, nullptr, AfxGetInstanceHandle(), nullptr);
    if (m_hwndToolTip) {
        ::SendMessageW(m_hwndToolTip, TTM_ACTIVATE, TRUE, 0);
        // A width of -1 in the global data leaves the tooltip's own width.
        if (kvoGlobalData.m_nMaxToolTipWidth != -1)
            ::SendMessageW(m_hwndToolTip, TTM_SETMAXTIPWIDTH, 0, kvoGlobalData.m_nMaxToolTipWidth);
    }
    // Unlisted bars (popup menu bars) stay out of the shared list, so SetLargeIcons and
    // GetCommandButtons never reach them.
    if (!m_bNotListed) s_AllToolbars.push_back(this);
    // Buttons dragged while customizing drop here (when OLE runs on the thread).
    if (!m_bMenuMode) {
        // Only non-menu bars accept dropped buttons; menu-mode bars keep m_pDropTarget null.
        m_pDropTarget = new CKvoPToolbarDropTarget(this);
        m_pDropTarget->Register(this);
    }
    return 0;
}

// Undoes OnCreate before the base teardown: tooltip, list entry, drop target, the shared selection
// pointer and the sibling link, so no shared state keeps pointing at this bar.
void CKvoPToolBar::OnDestroy() {
    if (m_hwndToolTip) ::DestroyWindow(m_hwndToolTip);
    m_hwndToolTip = nullptr;
    m_nTooltipsCount = 0;
    auto it = std::find(s_AllToolbars.begin(), s_AllToolbars.end(), this);
    if (it != s_AllToolbars.end()) s_AllToolbars.erase(it);
    delete m_pDropTarget;
    m_pDropTarget = nullptr;
    if (s_pSelToolbar == this) s_pSelToolbar = nullptr;
    SetSiblingToolBar(nullptr);
    CKvoPBaseToolBar::OnDestroy();
}

// --- resources

BOOL CKvoPToolBar::LoadBitmap(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked, UINT uiDisabledResID,
                              UINT uiMenuDisabledResID) {
    // Only the normal, cold, disabled and menu ids are filled; the large ids stay 0 and are
    // skipped.
    CKvoPToolBarParams params;
    params.m_uiColdResID = uiColdResID;
    params.m_uiResID = uiResID;
    params.m_uiDisabledResID = uiDisabledResID;
    params.m_uiMenuResID = uiMenuResID;
    params.m_uiMenuDisabledResID = uiMenuDisabledResID;
    return LoadBitmapEx(params, bLocked);
}

BOOL CKvoPToolBar::LoadToolBar(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked, UINT uiDisabledResID,
                               UINT uiMenuDisabledResID, UINT uiHotResID) {
    CKvoPToolBarParams params;
    params.m_uiColdResID = uiColdResID;
    // uiHotResID becomes the bitmap id; when it is 0, LoadToolBarEx uses the toolbar resource id
    // as the bitmap id.
    params.m_uiResID = uiHotResID;
    params.m_uiDisabledResID = uiDisabledResID;
    params.m_uiMenuResID = uiMenuResID;
    params.m_uiMenuDisabledResID = uiMenuDisabledResID;
    return LoadToolBarEx(uiResID, params, bLocked);
}

BOOL CKvoPToolBar::LoadBitmapEx(CKvoPToolBarParams& params, BOOL bLocked) {
    // The locked flag is set before loading, so it holds even when loading fails.
    m_bLocked = bLocked;
    HINSTANCE module = AfxGetResourceHandle();
    auto load = [&](CKvoPToolBarImages& images, UINT id, BOOL bAdd) {
        // An id of 0 means the strip is not wanted and counts as success.
        return id == 0 || images.LoadResourceBitmap(id, module, bAdd);
    };
    if (!m_bLocked) {
        // Unlocked bars append (bAdd TRUE) to the shared strips, and the toolbar's first image is
        // where its bitmap starts there. The && chain stops at the first failure, and the strips
        // loaded before it keep their images.
        if (!s_Images.LoadResourceBitmap(params.m_uiResID, module, TRUE)) return FALSE;
        m_iImagesOffset = s_Images.GetResourceOffset(params.m_uiResID);
        return load(s_ColdImages, params.m_uiColdResID, TRUE) && load(s_MenuImages, params.m_uiMenuResID, TRUE) &&
               load(s_DisabledImages, params.m_uiDisabledResID, TRUE) &&
               load(s_DisabledMenuImages, params.m_uiMenuDisabledResID, TRUE) &&
               load(s_LargeImages, params.m_uiLargeResID, TRUE) &&
               load(s_LargeColdImages, params.m_uiLargeColdResID, TRUE) &&
               load(s_LargeDisabledImages, params.m_uiLargeDisabledResID, TRUE);
    }
    // Locked bars replace (bAdd FALSE) the contents of their own strips, and m_iImagesOffset is
    // left as it was.
    return m_ImagesLocked.LoadResourceBitmap(params.m_uiResID, module, FALSE) &&
           load(m_ColdImagesLocked, params.m_uiColdResID, FALSE) &&
           load(m_DisabledImagesLocked, params.m_uiDisabledResID, FALSE) &&
           load(m_LargeImagesLocked, params.m_uiLargeResID, FALSE) &&
           load(m_LargeColdImagesLocked, params.m_uiLargeColdResID, FALSE) &&
           load(m_LargeDisabledImagesLocked, params.m_uiLargeDisabledResID, FALSE) &&
           load(m_MenuImagesLocked, params.m_uiMenuResID, FALSE) &&
           load(m_DisabledMenuImagesLocked, params.m_uiMenuDisabledResID, FALSE);
}

BOOL CKvoPToolBar::LoadToolBarEx(UINT uiToolbarResID, CKvoPToolBarParams& params, BOOL bLocked) {
    ToolbarResource resource;
    if (!ReadToolbarResource(uiToolbarResID, resource)) return FALSE;
    const CSize image(resource.wWidth, resource.wHeight);
    // The button is the image plus 6 in each direction: a 16x15 resource gives 22x21 buttons.
    const CSize button(resource.wWidth + 6, resource.wHeight + 6);
    if (bLocked)
        SetSizes(button, image);
    else
        SetGlobalSizes(button, image);
    if (params.m_uiResID == 0) params.m_uiResID = uiToolbarResID;
    // A toolbar whose pictures are missing is not built: the caller sees the failure.
    if (m_uiOriginalResID == 0 && !LoadBitmapEx(params, bLocked)) return FALSE;
    // Each non-separator id gets the next shared image: with offset 5 and ids {100, 0, 101}, 100
    // maps to 5 and 101 to 6.
    if (!m_bLocked) {
        int image = m_iImagesOffset;
        for (UINT id : resource.ids)
            if (id != 0) s_DefaultImages[id] = image++;
    }
    // Set before SetButtons, which sends it to the owner with KVO_TOOLBAR_RESETTOOLBAR, and
    // cleared again if building fails.
    m_uiOriginalResID = uiToolbarResID;
    if (!SetButtons(resource.ids.data(), (int)resource.ids.size(), TRUE)) {
        m_uiOriginalResID = 0;
        return FALSE;
    }
    return TRUE;
}

BOOL CKvoPToolBar::AddToolBarForImageCollection(UINT uiResID, UINT uiBmpResID, UINT uiColdResID, UINT uiMenuResID,
                                                UINT uiDisabledResID, UINT uiMenuDisabledResID) {
    // The scratch bar has no window, so SetButtons sends nothing and takes no reset snapshot. Its
    // buttons are deleted with it; only the shared strips and s_DefaultImages keep the result.
    CKvoPToolBar scratch;
    CKvoPToolBarParams params;
    params.m_uiResID = uiBmpResID;
    params.m_uiColdResID = uiColdResID;
    params.m_uiMenuResID = uiMenuResID;
    params.m_uiDisabledResID = uiDisabledResID;
    params.m_uiMenuDisabledResID = uiMenuDisabledResID;
    return scratch.LoadToolBarEx(uiResID, params, FALSE);
}

int CKvoPToolBar::GetDefaultImage(UINT uiID) {
    auto it = s_DefaultImages.find(uiID);
    return it == s_DefaultImages.end() ? -1 : it->second;
}

BOOL CKvoPToolBar::EnableCustomizeButton(BOOL bEnable, int iCustomizeCmd, const CString& strCustomizeText,
                                         BOOL bQuickCustomize) {
    // The quick-customize flag changes only when enabling; disabling leaves it as it was.
    if (bEnable) m_bQuickCustomize = bQuickCustomize;
    if (!bEnable) {
        if (!m_pCustomizeBtn) return TRUE;
        const int index = ButtonToIndex(m_pCustomizeBtn);
        CCustomizeButton* chevron = m_pCustomizeBtn;
        // The pointer is cleared before the chevron leaves the list and is deleted.
        m_pCustomizeBtn = nullptr;
        if (index >= 0) m_Buttons.erase(m_Buttons.begin() + index);
        delete chevron;
        return TRUE;
    }
    // When a chevron already exists, only its command and text are updated; its place in the list
    // stays.
    if (m_pCustomizeBtn) {
        m_pCustomizeBtn->m_iCustomizeCmdId = iCustomizeCmd;
        m_pCustomizeBtn->m_strCustomizeText = strCustomizeText;
        return TRUE;
    }
    auto* chevron = new CCustomizeButton(iCustomizeCmd, strCustomizeText);
    m_Buttons.push_back(chevron);
    chevron->OnChangeParentWnd(this);
    m_pCustomizeBtn = chevron;
    return TRUE;
}

BOOL CKvoPToolBar::SetButtons(const UINT* lpIDArray, int nIDCount, BOOL bRemapImages) {
    // RemoveAllButtons deletes the chevron, so a copy is kept here and put back at the end of the
    // list.
    std::unique_ptr<CCustomizeButton> chevron;
    if (m_pCustomizeBtn) {
        chevron = std::make_unique<CCustomizeButton>();
        chevron->CopyFrom(*m_pCustomizeBtn);
    }
    RemoveAllButtons();
    m_OrigButtons.clear();
    // With no id array, only nIDCount separators are built. The resource layout stays empty and no
    // reset snapshot is taken.
    if (!lpIDArray) {
        while (nIDCount-- > 0) {
            auto* separator = new CKvoPToolbarButton;
            if (InsertButtonObject(separator) < 0) delete separator;
        }
        return TRUE;
    }
    int image = m_iImagesOffset;
    for (int i = 0; i < nIDCount; i++) {
        const UINT id = lpIDArray[i];
        m_OrigButtons.push_back(id);
        if (id == 0) {
            auto* separator = new CKvoPToolbarButton;
            if (InsertButtonObject(separator) < 0) delete separator;
            continue;
        }
        // The image index advances for every non-separator id, even when its insertion fails, so
        // ids keep their position in the bitmap.
        if (bRemapImages) {
            CKvoPToolbarButton button(id, image, nullptr, FALSE, m_bLocked);
            if (InsertButton(button) >= 0 && !m_bLocked) s_DefaultImages[id] = image;
            image++;
        } else {
            // Ids with no known shared image are left out of the toolbar.
            const int known = GetDefaultImage(id);
            if (known >= 0) InsertButton(CKvoPToolbarButton(id, known, nullptr, FALSE, m_bLocked));
        }
    }
    if (chevron) {
        CCustomizeButton* restored = chevron.release();
        m_Buttons.push_back(restored);
        restored->OnChangeParentWnd(this);
        m_pCustomizeBtn = restored;
    }
    // Without a window (the scratch bar of AddToolBarForImageCollection), the owner is not told
    // and no snapshot is taken.
    if (m_hWnd) {
        CWnd* owner = GetOwner();
        if (!owner) owner = GetParent();
        // SendMessage waits for the owner, which may replace buttons (for example, with menu
        // buttons) before the snapshot below.
        if (owner) owner->SendMessage(KVO_TOOLBAR_RESETTOOLBAR, m_uiOriginalResID);
        // What the owner made of the buttons is what a reset comes back to.
        ClearResetButtons();
        for (CKvoPToolbarButton* button : m_Buttons) {
            // Copies are made through the runtime class, so each button kind is copied with its
            // type; m_OrigResetButtons owns them.
            auto* copy = static_cast<CKvoPToolbarButton*>(button->GetRuntimeClass()->CreateObject());
            if (!copy) continue;
            copy->CopyFrom(*button);
            m_OrigResetButtons.push_back(copy);
        }
    }
    return TRUE;
}

// --- sizes

namespace {
// Sets one owner's sizes (shared or own): the plain sizes, the strips' cells (the large strips
// at the large-icon size) and the sizes in effect.
void ApplySizes(CSize sizeButton, CSize sizeImage, double factor, BOOL bLargeIcons, CSize& button, CSize& image,
                CSize& curButton, CSize& curImage, std::initializer_list<CKvoPToolBarImages*> plainStrips,
                std::initializer_list<CKvoPToolBarImages*> largeStrips) {
    // The plain sizes are stored as given. The large strips get the scaled image size even while
    // large icons are off, and only the sizes in effect follow bLargeIcons.
    button = sizeButton;
    image = sizeImage;
    const CSize large = Scaled(sizeImage, factor);
    for (CKvoPToolBarImages* strip : plainStrips) strip->SetImageSize(sizeImage);
    for (CKvoPToolBarImages* strip : largeStrips) strip->SetImageSize(large);
    curButton = bLargeIcons ? Scaled(sizeButton, factor) : sizeButton;
    curImage = bLargeIcons ? large : sizeImage;
}
}  // namespace

void CKvoPToolBar::SetGlobalSizes(CSize sizeButton, CSize sizeImage) {
    // The shared menu strips are not resized here; GetMenuImageSize falls back to s_sizeImage only
    // while no menu sizes are set.
    ApplySizes(sizeButton, sizeImage, s_dblLargeImageRatio, s_bLargeIcons, s_sizeButton, s_sizeImage, s_sizeCurButton,
               s_sizeCurImage, {&s_Images, &s_ColdImages, &s_DisabledImages},
               {&s_LargeImages, &s_LargeColdImages, &s_LargeDisabledImages});
}

void CKvoPToolBar::SetSizes(CSize sizeButton, CSize sizeImage) {
    // A locked bar's own menu strips take the plain image size with its other plain strips.
    ApplySizes(sizeButton, sizeImage, s_dblLargeImageRatio, s_bLargeIcons, m_sizeButtonLocked, m_sizeImageLocked,
               m_sizeCurButtonLocked, m_sizeCurImageLocked,
               {&m_ImagesLocked, &m_ColdImagesLocked, &m_DisabledImagesLocked, &m_MenuImagesLocked,
                &m_DisabledMenuImagesLocked},
               {&m_LargeImagesLocked, &m_LargeColdImagesLocked, &m_LargeDisabledImagesLocked});
}

void CKvoPToolBar::SetLargeIcons(BOOL bLargeIcons) {
    s_bLargeIcons = bLargeIcons;
    // Only the sizes in effect change; the strips keep the image sizes that ApplySizes gave them.
    s_sizeCurButton = bLargeIcons ? Scaled(s_sizeButton, s_dblLargeImageRatio) : s_sizeButton;
    s_sizeCurImage = bLargeIcons ? Scaled(s_sizeImage, s_dblLargeImageRatio) : s_sizeImage;
    for (CKvoPToolBar* bar : s_AllToolbars) {
        // Entries whose window is gone are skipped; the list is changed only in OnCreate and
        // OnDestroy.
        if (!::IsWindow(bar->GetSafeHwnd())) continue;
        if (bar->m_bLocked) {
            bar->m_sizeCurButtonLocked =
                bLargeIcons ? Scaled(bar->m_sizeButtonLocked, s_dblLargeImageRatio) : bar->m_sizeButtonLocked;
            bar->m_sizeCurImageLocked =
                bLargeIcons ? Scaled(bar->m_sizeImageLocked, s_dblLargeImageRatio) : bar->m_sizeImageLocked;
        }
        // Every bar in the list is laid out again, locked or not, so that it takes the new button
        // size.
        bar->AdjustLayout();
    }
}

CSize CKvoPToolBar::GetButtonSize() const {
    // A bar with large icons disabled keeps the plain size while the global setting is on.
    if (m_bLocked) return m_bLargeIconsAreEnbaled ? m_sizeCurButtonLocked : m_sizeButtonLocked;
    return m_bLargeIconsAreEnbaled ? s_sizeCurButton : s_sizeButton;
}

CSize CKvoPToolBar::GetImageSize() const {
    if (m_bLocked) return m_bLargeIconsAreEnbaled ? m_sizeCurImageLocked : m_sizeImageLocked;
    return m_bLargeIconsAreEnbaled ? s_sizeCurImage : s_sizeImage;
}

CSize CKvoPToolBar::GetMenuImageSize() {
    // A width of -1 means no menu sizes were set; the plain shared sizes are used, never the large
    // ones.
    return s_sizeMenuImage.cx == -1 ? s_sizeImage : s_sizeMenuImage;
}
CSize CKvoPToolBar::GetMenuButtonSize() {
    return s_sizeMenuButton.cx == -1 ? s_sizeButton : s_sizeMenuButton;
}

void CKvoPToolBar::SetMenuSizes(CSize sizeButton, CSize sizeImage) {
    s_sizeMenuButton = sizeButton;
    s_sizeMenuImage = sizeImage;
}

// Frees the images of all eight shared strips and forgets every command image. The usage counts
// and menu images are reset too, so nothing refers to the freed images.
void CKvoPToolBar::CleanUpImages() {
    for (CKvoPToolBarImages* images : {&s_Images, &s_ColdImages, &s_DisabledImages, &s_LargeImages, &s_LargeColdImages,
                                       &s_LargeDisabledImages, &s_MenuImages, &s_DisabledMenuImages})
        images->Clear();
    s_DefaultImages.clear();
    GetUsageCounter().Reset();
    CKvoPMenuImages::CleanUp();
}

// --- the button list

int CKvoPToolBar::InsertButtonObject(CKvoPToolbarButton* pButton, int iInsertAt) {
    if (!pButton) return -1;
    const int count = GetCount();
    // -1 appends. Any other index must lie in 0..count, or the call fails and the caller still
    // owns the button.
    if (iInsertAt != -1 && (iInsertAt < 0 || iInsertAt > count)) return -1;
    const BOOL hasCustomize = m_pCustomizeBtn && count > 0 && m_Buttons.back() == (CKvoPToolbarButton*)m_pCustomizeBtn;
    // Appending keeps the chevron last: with four entries and the chevron at 3, an insert at -1 or
    // 4 lands at 3. An explicit index below the count is used as is.
    if (iInsertAt == -1 || iInsertAt == count) iInsertAt = hasCustomize ? count - 1 : count;
    m_Buttons.insert(m_Buttons.begin() + iInsertAt, pButton);
    pButton->OnChangeParentWnd(this);
    // The extra-size flag follows the bar, and this class always allows it.
    if (IsButtonExtraSizeAvailable()) pButton->m_bExtraSize = TRUE;
    return iInsertAt;
}

int CKvoPToolBar::InsertButton(const CKvoPToolbarButton& button, int iInsertAt) {
    // Cloned through the runtime class, so a derived button is copied as its own kind; the
    // caller's object is not taken over.
    auto* copy = static_cast<CKvoPToolbarButton*>(button.GetRuntimeClass()->CreateObject());
    if (!copy) return -1;
    copy->CopyFrom(button);
    const int index = InsertButtonObject(copy, iInsertAt);
    if (index < 0) delete copy;
    return index;
}

int CKvoPToolBar::InsertSeparator(INT_PTR iInsertAt) {
    // A separator never goes first, and never into an empty list; an index of 0 or an empty list
    // returns -1.
    if (m_Buttons.empty() || iInsertAt == 0) return -1;
    auto* separator = new CKvoPToolbarButton;
    const int index = InsertButtonObject(separator, (int)iInsertAt);
    if (index < 0) delete separator;
    return index;
}

BOOL CKvoPToolBar::RemoveButton(int iIndex) {
    CKvoPToolbarButton* button = GetButton(iIndex);
    // The chevron cannot be removed here; EnableCustomizeButton(FALSE) takes it away.
    if (!button || button == (CKvoPToolbarButton*)m_pCustomizeBtn) return FALSE;
    // The button leaves any active mode before it is deleted.
    button->OnCancelMode();
    m_Buttons.erase(m_Buttons.begin() + iIndex);
    delete button;
    // Indices past the removed one move down by one, and one equal to it becomes -1: removing 2
    // turns a selection of 5 into 4 and a selection of 2 into -1.
    auto shift = [&](int& index) {
        if (index == iIndex)
            index = -1;
        else if (index > iIndex)
            index--;
    };
    shift(m_iSelected);
    shift(m_iButtonCapture);
    if (m_iHighlighted == iIndex) {
        m_iHighlighted = -1;
        SetHot(-1);
    } else if (m_iHighlighted > iIndex) {
        m_iHighlighted--;
    }
    auto isSeparator = [&](int i) { return i >= 0 && i < GetCount() && (m_Buttons[i]->m_nStyle & TBBS_SEPARATOR); };
    // Trailing separators go, as long as a button stands before them.
    int last = GetCount() - 1;
    if (last >= 0 && m_Buttons[last] == (CKvoPToolbarButton*)m_pCustomizeBtn) last--;
    // Stops at index 1, so a separator at index 0 stays; the chevron, skipped above, stays after
    // them.
    while (last > 0 && isSeparator(last)) {
        delete m_Buttons[last];
        m_Buttons.erase(m_Buttons.begin() + last);
        last--;
    }
    // Two separators meeting where the button was become one.
    if (isSeparator(iIndex - 1) && isSeparator(iIndex)) {
        delete m_Buttons[iIndex];
        m_Buttons.erase(m_Buttons.begin() + iIndex);
    }
    // Mnemonics are built again because index-keyed entries may have moved.
    RebuildMnemonics();
    return TRUE;
}

void CKvoPToolBar::RemoveAllButtons() {
    // The pressed, hot and selected indices are reset first, because no index remains valid.
    m_iButtonCapture = m_iHighlighted = m_iSelected = -1;
    for (CKvoPToolbarButton* button : m_Buttons) {
        button->OnCancelMode();
        delete button;
    }
    m_Buttons.clear();
    // The chevron was deleted with the list, so the pointer is cleared.
    m_pCustomizeBtn = nullptr;
}

int CKvoPToolBar::ReplaceButton(UINT uiCmd, const CKvoPToolbarButton& button, BOOL bAll) {
    int replaced = 0;
    // Walking from the end keeps the indices not yet visited valid after an erase. With bAll
    // FALSE, only the matching button at the highest index is replaced.
    for (int i = GetCount() - 1; i >= 0; i--) {
        if (m_Buttons[i]->m_nID != uiCmd) continue;
        delete m_Buttons[i];
        m_Buttons.erase(m_Buttons.begin() + i);
        // The new button takes the old index; a failed insertion returns 0.
        if (InsertButton(button, i) < 0) return 0;
        replaced++;
        if (!bAll) break;
    }
    return replaced;
}

int CKvoPToolBar::CommandToIndex(UINT nIDFind, int iIndexFirst) const {
    // A negative start is treated as 0; the result is the first match at or after the start.
    for (int i = std::max(iIndexFirst, 0); i < GetCount(); i++)
        if (m_Buttons[i]->m_nID == nIDFind) return i;
    return -1;
}

CKvoPToolbarButton* CKvoPToolBar::GetButton(int iIndex) const {
    return iIndex >= 0 && iIndex < GetCount() ? m_Buttons[iIndex] : nullptr;
}

int CKvoPToolBar::ButtonToIndex(const CKvoPToolbarButton* pButton) const {
    auto it = std::find(m_Buttons.begin(), m_Buttons.end(), pButton);
    return it == m_Buttons.end() ? -1 : (int)(it - m_Buttons.begin());
}

UINT CKvoPToolBar::GetItemID(int iIndex) const {
    CKvoPToolbarButton* button = GetButton(iIndex);
    return button ? button->m_nID : 0;
}

UINT CKvoPToolBar::GetButtonStyle(int iIndex) const {
    CKvoPToolbarButton* button = GetButton(iIndex);
    return button ? button->m_nStyle : 0;
}

void CKvoPToolBar::SetButtonStyle(int iIndex, UINT nStyle) {
    CKvoPToolbarButton* button = GetButton(iIndex);
    if (!button) return;
    const UINT old = button->m_nStyle;
    // An identical style returns early, before the pressed bit is stripped.
    if (old == nStyle) return;
    // A disabled button never stays pressed: pressed|disabled is stored as disabled.
    if (nStyle & TBBS_DISABLED) nStyle &= ~TBBS_PRESSED;
    button->SetStyle(nStyle);
    // No repaint when the button was pressed before and stays pressed after.
    if (!((old & TBBS_PRESSED) && (nStyle & TBBS_PRESSED))) InvalidateButton(iIndex);
}

BOOL CKvoPToolBar::SetButtonText(int iIndex, LPCWSTR lpszText) {
    CKvoPToolbarButton* button = GetButton(iIndex);
    if (!button) return FALSE;
    // A null text is stored as an empty string; the layout is not redone here.
    button->m_strText = lpszText ? lpszText : L"";
    return TRUE;
}

CString CKvoPToolBar::GetButtonText(int iIndex) const {
    CKvoPToolbarButton* button = GetButton(iIndex);
    return button ? button->m_strText : CString();
}

CRect CKvoPToolBar::GetItemRect(int iIndex) const {
    CKvoPToolbarButton* button = GetButton(iIndex);
    return button ? button->Rect() : CRect(0, 0, 0, 0);
}

CKvoPToolbarButton* CKvoPToolBar::InvalidateButton(int iIndex) {
    CKvoPToolbarButton* button = GetButton(iIndex);
    if (button && m_hWnd) {
        CRect rect = button->GetInvalidateRect();
        if (button == (CKvoPToolbarButton*)m_pCustomizeBtn) {
            // The chevron's repaint area is 10 pixels larger to the right and bottom.
            rect.right += 10;
            rect.bottom += 10;
        }
        InvalidateRect(&rect);
    }
    return button;
}

BOOL CKvoPToolBar::OnSetDefaultButtonText(CKvoPToolbarButton* pButton) {
    // Ids 0 and (UINT)-1 have no command text, so the button text is left as it was.
    if (!pButton || pButton->m_nID == 0 || pButton->m_nID == (UINT)-1) return FALSE;
    const CString text = CKvoPToolbarButton::CommandTooltipText(pButton->m_nID);
    if (text.IsEmpty()) return FALSE;
    pButton->m_strText = text;
    return TRUE;
}

CWnd* CKvoPToolBar::GetCommandTarget() const {
    CWnd* target = GetOwner();
    if (!target) target = GetParent();
    // With routing via the frame, a missing or non-frame target is replaced by the parent frame,
    // which may itself be null.
    if (m_bRouteCommandsViaFrame && (!target || !target->IsFrameWnd())) target = AfxGetParentFrame(this);
    return target;
}

int CKvoPToolBar::GetCommandButtons(UINT uiCmd, std::vector<CKvoPToolbarButton*>& buttons) {
    buttons.clear();
    if (uiCmd == 0) return 0;
    // Buttons are searched across every registered toolbar with a live window; an id of 0 finds
    // nothing.
    for (CKvoPToolBar* bar : s_AllToolbars) {
        if (!::IsWindow(bar->GetSafeHwnd())) continue;
        for (CKvoPToolbarButton* button : bar->m_Buttons)
            if (button->m_nID == uiCmd) buttons.push_back(button);
    }
    return (int)buttons.size();
}

// --- idle update

void CKvoPToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    CKvoPToolbarCmdUI state;
    state.m_pOther = this;
    // One update object is reused for all buttons; only its index and id change per button.
    state.m_nIndexMax = (UINT)GetCount();
    for (int i = 0; i < GetCount(); i++) {
        CKvoPToolbarButton* button = GetButton(i);
        if (!button) break;
        const UINT id = button->m_nID;
        // Separators, id 0 and the listed id ranges get no update call and keep their state.
        if ((button->m_nStyle & TBBS_SEPARATOR) || id == 0 || (id >= 0xF000 && id <= 0xF1EF) || id >= 0xFF00) continue;
        state.m_nIndex = (UINT)i;
        state.m_nID = id;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    // Child controls on the bar are updated only when both the caller and the bar ask for
    // disabling without a handler.
    if (bDisableIfNoHndler && m_bDisableControlsIfNoHandler) UpdateDialogControls(pTarget, TRUE);
}

void CKvoPToolBar::UpdateButton(int nIndex) {
    CKvoPToolbarButton* button = GetButton(nIndex);
    if (!button || (button->m_nStyle & TBBS_SEPARATOR) || button->m_nID == 0) return;
    CWnd* target = GetCommandTarget();
    if (!target) return;
    // Handler-less disabling follows the frame's m_bAutoMenuEnable, and is off when the target is
    // not a frame.
    CFrameWnd* frame = DYNAMIC_DOWNCAST(CFrameWnd, target);
    CKvoPToolbarCmdUI state;
    state.m_pOther = this;
    state.m_nIndex = (UINT)nIndex;
    state.m_nIndexMax = (UINT)GetCount();
    state.m_nID = button->m_nID;
    state.DoUpdate(target, frame && frame->m_bAutoMenuEnable);
}

BOOL CKvoPToolBar::IsUserDefined() const {
    const CKvoPFrameImpl* impl = CKvoPFrameImpl::FromFrame(KvoGetTopFrame(this));
    // FALSE when the top frame has no framework implementation.
    return impl && impl->IsUserToolbarId((UINT)GetDlgCtrlID());
}
