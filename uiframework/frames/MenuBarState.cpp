// The menu bar's stored layouts and its resets, over the menus of the document templates and
// the default menu.
#include <memory>
#include "platform/App.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Frame.h"
#include "platform/Mdi.h"
#include "platform/Module.h"
#include "uiframework/frames/CustomizeButton.h"
#include "uiframework/frames/FrameImpl.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/MenuHash.h"
#include "uiframework/frames/MenuPage.h"
#include "uiframework/core/Registry.h"
#include "uiframework/frames/Workspace.h"

namespace {
// Registry section that KvoGetRegistryPath combines with the profile name for the stored layouts.
const wchar_t kSection[] = L"KvoMenuBar";

// The menu resource a stored layout is merged with: the menu's own, while the workspace follows
// resource changes; 0 otherwise.
UINT ReferenceMenu(UINT uiResId) {
    // Without a workspace, or when it does not follow resource changes, layouts are written and
    // read with no reference menu.
    CKvoPWorkspace* workspace = KvoGetWorkspace();
    return workspace && workspace->IsResourceSmartUpdate() ? uiResId : 0;
}
}  // namespace

// Template menus come first, and only while the bar follows document templates; templates without
// a shared menu are skipped. The default menu, if any, comes last with no template, which is how
// the other methods tell it apart.
std::vector<CKvoPMenuBar::StateMenu> CKvoPMenuBar::GetStateMenus() const {
    std::vector<StateMenu> menus;
    if (m_bAutoDocMenus) {
        for (CMultiDocTemplate* multi : AfxGetMultiDocTemplates())
            if (multi->m_hMenuShared)
                menus.push_back({multi->m_hMenuShared, multi->m_nIDResource, multi->m_nIDResource, multi});
    }
    if (m_hDefaultMenu) menus.push_back({m_hDefaultMenu, 0, m_uiDefaultMenuResId, nullptr});
    return menus;
}

// Null when any of parent frame, active frame or document is missing, or when the document's
// template is not a multi-document one.
CMultiDocTemplate* CKvoPMenuBar::GetActiveTemplate() const {
    CFrameWnd* active = m_pParentFrame ? m_pParentFrame->GetActiveFrame() : nullptr;
    CDocument* document = active ? active->GetActiveDocument() : nullptr;
    return document ? DYNAMIC_DOWNCAST(CMultiDocTemplate, document->GetDocTemplate()) : nullptr;
}

// Caches the shown layout, loads each menu's stored layout into the bar and writes it under that
// menu's state id, then shows the first layout again. FALSE when there are no menus or any write
// fails.
BOOL CKvoPMenuBar::SaveState(LPCWSTR lpszProfileName, int nIndex, UINT) {
    const std::vector<StateMenu> menus = GetStateMenus();
    if (menus.empty()) return FALSE;
    const CString section = KvoGetRegistryPath(kSection, lpszProfileName);
    const HMENU current = m_hMenu;
    CacheLayout(current);
    BOOL saved = TRUE;
    for (const StateMenu& menu : menus) {
        // A menu never shown has no layout of its own yet.
        if (!KvoGetMenuHash().LoadMenuBar(menu.hMenu, this)) continue;
        // Set just for this menu's base write and cleared again after the loop.
        m_uiReferenceMenuResId = ReferenceMenu(menu.uiResId);
        if (!CKvoPToolBar::SaveState(section, nIndex, menu.uiStateId)) saved = FALSE;
    }
    m_uiReferenceMenuResId = 0;
    ShowMenuLayout(current);
    return saved;
}

// Rebuilds the bar from each menu, lets the stored value replace its items, and caches the result
// under that menu. A menu whose value cannot be read sends KVO_TOOLBAR_RESETMENU to the frame and
// makes the result FALSE, but the remaining menus are still loaded.
BOOL CKvoPMenuBar::LoadState(LPCWSTR lpszProfileName, int nIndex, UINT) {
    const std::vector<StateMenu> menus = GetStateMenus();
    if (menus.empty()) return FALSE;
    const CString section = KvoGetRegistryPath(kSection, lpszProfileName);
    const HMENU current = m_hMenu;
    CacheLayout(current);
    BOOL loaded = TRUE;
    for (const StateMenu& menu : menus) {
        m_hMenu = nullptr;
        // The second argument is TRUE only for the default menu.
        CreateFromMenu(menu.hMenu, menu.pTemplate == nullptr, TRUE);
        // A value that cannot be read whole changes nothing: the bar stays built from the menu.
        m_uiReferenceMenuResId = ReferenceMenu(menu.uiResId);
        const BOOL read = CKvoPToolBar::LoadState(section, nIndex, menu.uiStateId);
        m_uiReferenceMenuResId = 0;
        if (!read) {
            loaded = FALSE;
            if (m_pParentFrame && m_pParentFrame->GetSafeHwnd())
                m_pParentFrame->SendMessage(KVO_TOOLBAR_RESETMENU, menu.uiResId);
        }
        CacheLayout(menu.hMenu);
    }
    // The bar returns to the menu it showed before, if it showed one.
    if (current) ShowMenuLayout(current);
    return loaded;
}

// Restoring reloads menus from resources, so it is possible only when some menu has a resource id.
BOOL CKvoPMenuBar::CanBeRestored() const {
    for (const StateMenu& menu : GetStateMenus())
        if (menu.uiResId != 0) return TRUE;
    return FALSE;
}

// Reloads every menu that has a resource id and gives each new menu to its template or to the
// frame. It then rebuilds the bar from the new copy of the menu it showed and destroys the old
// menus last. Always TRUE.
BOOL CKvoPMenuBar::RestoreOriginalState() {
    const std::vector<StateMenu> menus = GetStateMenus();
    std::unique_ptr<CCustomizeButton> chevron;
    // The chevron is copied first because rebuilding the bar can drop it.
    if (m_pCustomizeBtn) {
        chevron = std::make_unique<CCustomizeButton>();
        chevron->CopyFrom(*m_pCustomizeBtn);
    }
    HMENU show = m_hMenu;
    std::vector<HMENU> replaced;
    for (const StateMenu& menu : menus) {
        HMENU fresh = menu.uiResId ? ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(menu.uiResId)) : nullptr;
        // A menu without a resource id, or one that fails to load, keeps its old handle and is not
        // destroyed.
        if (!fresh) continue;
        m_hMenu = nullptr;
        CreateFromMenu(fresh, menu.pTemplate == nullptr, TRUE);
        CacheLayout(fresh);
        if (menu.pTemplate) {
            menu.pTemplate->ReplaceSharedMenu(fresh);
        } else if (m_pParentFrame) {
            m_pParentFrame->m_hMenuDefault = fresh;
            if (CKvoPFrameImpl* impl = CKvoPFrameImpl::FromFrame(m_pParentFrame)) impl->SetDefaultMenu(fresh);
        }
        // When the shown menu is replaced, its fresh copy is shown instead.
        if (show == menu.hMenu) show = fresh;
        replaced.push_back(menu.hMenu);
    }
    m_hMenu = nullptr;
    CreateFromMenu(show, show == m_hDefaultMenu, FALSE);
    // An MDI frame shows its active child's new menu, with its Window menu, before the old
    // menus go.
    if (auto* mdi = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pParentFrame); mdi && mdi->m_hWndMDIClient)
        mdi->OnUpdateFrameMenu(nullptr);
    // Old menus go only after the frame shows the new ones, and their stored and cached layouts go
    // with them.
    for (HMENU old : replaced) {
        KvoGetMenuHash().RemoveMenu(old);
        m_CachedMenus.erase(old);
        ::DestroyMenu(old);
    }
    // Re-added at the end only when the rebuild left no chevron; otherwise the unique_ptr frees
    // the copy.
    if (chevron && !m_pCustomizeBtn) {
        CCustomizeButton* restored = chevron.release();
        m_Buttons.push_back(restored);
        restored->OnChangeParentWnd(this);
        m_pCustomizeBtn = restored;
    }
    if (m_hWnd) AdjustLayout();
    // An open menu page is pointed at the active template's entry with its selection forgotten,
    // since the old menus are destroyed.
    if (m_pMenuPage) m_pMenuPage->SelectMenu(GetActiveTemplate(), FALSE);
    return TRUE;
}

// Resets images on each menu that has a stored layout and caches each result, then shows the
// original menu's layout again; menus without one are left alone.
void CKvoPMenuBar::ResetAllImages() {
    const HMENU current = m_hMenu;
    CacheLayout(current);
    for (const StateMenu& menu : GetStateMenus()) {
        if (!KvoGetMenuHash().LoadMenuBar(menu.hMenu, this)) continue;
        CKvoPToolBar::ResetAllImages();
        CacheLayout(menu.hMenu);
    }
    ShowMenuLayout(current);
}
