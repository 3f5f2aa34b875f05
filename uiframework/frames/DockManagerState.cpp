// The dock manager's saved layout: writing, reading and rebuilding it.
#include <algorithm>
#include <functional>
#include <map>
#include "uiframework/frames/AutoHideToolBar.h"
#include "uiframework/frames/BarContainer.h"
#include "uiframework/frames/BarContainerManager.h"
#include "uiframework/frames/BaseTabbedBar.h"
#include "uiframework/frames/DockBar.h"
#include "uiframework/frames/DockLayout.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/core/Registry.h"
#include "uiframework/frames/Slider.h"
#include "uiframework/frames/ToolBar.h"

namespace {

const wchar_t kSection[] = L"KvoPDockManagers";
const wchar_t kValue[] = L"DockingCBAndSliders";

CString KeyPath(LPCWSTR lpszProfileName, int nIndex) {
    CString key;
    key.Format(L"%sKvoPDockManager-%d", (LPCWSTR)KvoGetRegistryPath(kSection, lpszProfileName), nIndex);
    return key;
}

// The first pane of a stored subtree.
// The stored inner sliders in the order the tree lists them (depth first, node first).
void StoredSliders(const KvoSliderRecord::Node* node, std::vector<const KvoSliderRecord*>& sliders) {
    if (!node) return;
    if (node->slider) sliders.push_back(node->slider.get());
    StoredSliders(node->left.get(), sliders);
    StoredSliders(node->right.get(), sliders);
}

// A slider moved (with the panes beside it) to the place a layout stored for it.
void MoveSliderTo(CKvoPSlider* slider, const CRect& stored) {
    if (!slider || !slider->m_hWnd || stored.IsRectEmpty()) return;
    CRect now;
    slider->GetWindowRect(&now);
    if (CWnd* parent = slider->GetParent()) parent->ScreenToClient(&now);
    if (slider->IsHorizontal())
        slider->Move(CPoint(0, stored.top - now.top));
    else
        slider->Move(CPoint(stored.left - now.left, 0));
}

}  // namespace

std::vector<BYTE> CKvoPDockManager::SaveLayout() const {
    KvoLayoutWriter writer;
    // Tabbed panes that cannot float keep their tabs' order, labels and active tab under
    // their own ids (one without an id of its own could not be found again).
    std::vector<KvoDockLayout::FixedTabs> fixed;
    for (CKvoPBaseControlBar* bar : m_bars) {
        auto* tabbed = DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, bar);
        if (!tabbed || tabbed->CanFloat() || !tabbed->m_hWnd) continue;
        const int id = tabbed->GetDlgCtrlID();
        std::shared_ptr<KvoTabbedRecord> record = id != 0 && id != -1 ? KvoMakeTabbedRecord(*tabbed) : nullptr;
        if (record) fixed.push_back({id, record->tabWindow});
    }
    KvoWriteFixedTabs(writer, fixed);
    std::vector<CKvoPBaseControlBar*> entries;
    // A tabbed pane stands under its first tab's id; one without tabs is left out.
    auto firstTab = [](CKvoPBaseControlBar* bar) {
        auto* tabbed = DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, bar);
        std::shared_ptr<KvoTabbedRecord> tabs = tabbed ? KvoMakeTabbedRecord(*tabbed) : nullptr;
        return tabs ? tabs->ids.front() : 0;
    };
    for (auto it = m_bars.rbegin(); it != m_bars.rend(); ++it) {
        if (auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, *it); pane && pane->CanFloat()) {
            if (pane->IsKindOf(RUNTIME_CLASS(CKvoPBaseTabbedBar)) && !firstTab(pane)) continue;
            entries.push_back(pane);
        } else if (auto* slider = DYNAMIC_DOWNCAST(CKvoPSlider, *it);
                   slider && slider->IsDefault() && slider->DoesContainFloatingBar())
            entries.push_back(slider);
    }
    writer.Int((INT32)entries.size());
    for (CKvoPBaseControlBar* bar : entries) {
        if (auto* slider = DYNAMIC_DOWNCAST(CKvoPSlider, bar)) {
            writer.Int(0);
            KvoSliderRecord record;
            slider->MakeRecord(record);
            KvoWriteSliderRecord(writer, record);
        } else if (const int tab = firstTab(bar)) {
            writer.Int(1);
            writer.Int(-1);
            writer.Int(tab);
        } else {
            writer.Int(1);
            writer.Int(bar->GetDlgCtrlID());
        }
    }
    std::vector<KvoMiniFrameRecord> frames;
    for (CWnd* wnd : m_miniFrames) {
        auto* frame = static_cast<CKvoPMiniFrameWnd*>(wnd);
        if (frame->m_hWnd && frame->GetBarCount() > 0) frames.push_back(frame->MakeRecord());
    }
    KvoWriteMiniFrames(writer, frames);
    KvoDockLayout autoHide;
    CollectAutoHide(autoHide);
    KvoWriteAutoHide(writer, autoHide.autoHide);
    return writer.bytes;
}

void CKvoPDockManager::CollectAutoHide(KvoDockLayout& layout) const {
    // A pane of its own id: a tabbed pane (id -1) auto-hidden as a group cannot be found
    // again by its id and is left docked.
    std::vector<KvoDockLayout::AutoHide>& records = layout.autoHide;
    for (CKvoPBaseControlBar* bar : m_autoHideSliders) {
        auto* slider = DYNAMIC_DOWNCAST(CKvoPSlider, bar);
        CKvoPDockingControlBar* pane = slider ? slider->GetFirstControlBar() : nullptr;
        if (!pane || !pane->m_hWnd || !pane->IsAutoHideMode() || pane->GetDlgCtrlID() == -1 ||
            pane->IsKindOf(RUNTIME_CLASS(CKvoPBaseTabbedBar)))
            continue;
        KvoDockLayout::AutoHide record;
        record.id = pane->GetDlgCtrlID();
        record.alignment = pane->GetCurrentAlignment() & CBRS_ALIGN_ANY;
        record.visible = TRUE;
        pane->GetWindowRect(&record.rect);
        if (record.rect.IsRectEmpty() || !pane->IsWindowVisible()) {
            record.rect = pane->GetFullRect();
            if (m_pDockSite) m_pDockSite->ClientToScreen(&record.rect);
        }
        if (CKvoPAutoHideToolBar* strip = pane->GetAutoHideToolBar()) {
            record.groupFlags[0] = strip->m_bFirstInGroup;
            record.groupFlags[1] = strip->m_bLastInGroup;
            record.groupFlags[2] = strip->m_bActiveInGroup;
        }
        records.push_back(record);
    }
}

void CKvoPDockManager::RestoreAutoHidePanes(const KvoDockLayout& layout) {
    for (const KvoDockLayout::AutoHide& record : layout.autoHide) {
        auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, FindBarByID((UINT)record.id, TRUE));
        if (!pane || !pane->m_hWnd || pane->IsKindOf(RUNTIME_CLASS(CKvoPBaseTabbedBar))) continue;
        // An edge without an auto-hide strip takes no pane: it stays where the layout put it.
        if (!(GetAutoHideAlignments() & record.alignment)) continue;
        if (pane->IsAutoHideMode()) pane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, nullptr, FALSE);
        if (CKvoPBaseTabbedBar* tabbed = pane->GetParentTabbedBar()) {
            tabbed->RemoveControlBar(pane);
            if (m_pDockSite && pane->GetParent() != m_pDockSite) pane->SetParent(m_pDockSite);
            pane->EnableGripper(TRUE);
        }
        if (!pane->DockToFrameWindow(record.alignment, nullptr, KvoDockByRect)) continue;
        CRect rect = record.rect;
        if (m_pDockSite) m_pDockSite->ScreenToClient(&rect);
        pane->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        if (CKvoPAutoHideToolBar* strip = pane->SetAutoHideMode(TRUE, record.alignment, nullptr, FALSE)) {
            strip->m_bFirstInGroup = record.groupFlags[0];
            strip->m_bLastInGroup = record.groupFlags[1];
            strip->m_bActiveInGroup = record.groupFlags[2];
        }
    }
}

BOOL CKvoPDockManager::LoadLayout(const BYTE* pData, size_t nSize) {
    m_pLoaded.reset();
    try {
        auto layout = std::make_unique<KvoDockLayout>(KvoReadDockLayout(pData, nSize));
        m_pLoaded = std::move(layout);
        loadFailed = FALSE;
        return TRUE;
    } catch (const KvoLayoutError&) {
        loadFailed = TRUE;
        return FALSE;
    }
}

// Docking panes and the control bars that are not toolbars (toolbars keep their own
// records, saved by the frame) write their records beside the layout; so do the bars of the
// floating frames, every pane of a group frame included.
void CKvoPDockManager::ForEachOwnRecord(const std::function<void(CKvoPBaseControlBar*)>& each) {
    for (CKvoPBaseControlBar* bar : m_bars)
        if (bar->IsKindOf(RUNTIME_CLASS(CKvoPDockingControlBar)) ||
            (bar->IsKindOf(RUNTIME_CLASS(CKvoPControlBar)) && !bar->IsKindOf(RUNTIME_CLASS(CKvoPToolBar))))
            each(bar);
    for (CKvoPBaseControlBar* slider : m_autoHideSliders)
        if (auto* asSlider = DYNAMIC_DOWNCAST(CKvoPSlider, slider))
            if (CKvoPDockingControlBar* first = asSlider->GetFirstControlBar()) each(first);
    // Every pane of a group frame keeps a record of its own, as a docked pane does.
    for (CWnd* wnd : m_miniFrames)
        for (CKvoPBaseControlBar* bar : static_cast<CKvoPMiniFrameWnd*>(wnd)->GetBars()) each(bar);
}

BOOL CKvoPDockManager::SaveState(LPCWSTR lpszProfileName, int nIndex) {
    // Nodes that no pane waits for any more are not saved.
    for (CKvoPBaseControlBar* bar : m_bars)
        if (auto* slider = DYNAMIC_DOWNCAST(CKvoPSlider, bar); slider && slider->IsDefault())
            if (CKvoPBarContainerManager* group = slider->GetContainerManager()) group->ReleaseEmptyContainers();
    ForEachOwnRecord([&](CKvoPBaseControlBar* bar) { bar->SaveState(lpszProfileName, -1, (UINT)-1); });
    std::vector<BYTE> bytes = SaveLayout();
    CKvoPRegistry registry(FALSE, FALSE);
    if (!registry.CreateKey(KeyPath(lpszProfileName, nIndex))) return FALSE;
    return registry.Write(kValue, bytes.data(), (UINT)bytes.size());
}

BOOL CKvoPDockManager::LoadState(LPCWSTR lpszProfileName, int nIndex) {
    ForEachOwnRecord([&](CKvoPBaseControlBar* bar) { bar->LoadState(lpszProfileName, -1, (UINT)-1); });
    CKvoPRegistry registry(FALSE, TRUE);
    if (!registry.Open(KeyPath(lpszProfileName, nIndex))) return FALSE;
    BYTE* data = nullptr;
    UINT size = 0;
    if (!registry.Read(kValue, &data, &size)) return FALSE;
    BOOL loaded = LoadLayout(data, size);
    delete[] data;
    return loaded;
}

std::vector<CKvoPControlBar*> CKvoPDockManager::FrameBars() const {
    std::vector<CKvoPControlBar*> list;
    auto add = [&list](CKvoPBaseControlBar* bar) {
        auto* controlBar = DYNAMIC_DOWNCAST(CKvoPControlBar, bar);
        if (!controlBar || !controlBar->m_hWnd || controlBar->IsKindOf(RUNTIME_CLASS(CKvoPDockingControlBar)) ||
            controlBar->IsKindOf(RUNTIME_CLASS(CKvoPMenuBar)))
            return;
        if (std::find(list.begin(), list.end(), controlBar) == list.end()) list.push_back(controlBar);
    };
    for (CKvoPBaseControlBar* bar : m_bars)
        if (auto* dockBar = DYNAMIC_DOWNCAST(CKvoPDockBar, bar))
            for (CKvoPBaseControlBar* docked : dockBar->Bars()) add(docked);
    for (CWnd* wnd : m_miniFrames) add(static_cast<CKvoPMiniFrameWnd*>(wnd)->GetFirstBar());
    return list;
}

BOOL CKvoPDockManager::SaveBarsState(LPCWSTR lpszProfileName, int nIndex) {
    if (!m_pDockSite) return FALSE;
    for (CKvoPControlBar* bar : FrameBars()) bar->SaveState(lpszProfileName, -1, (UINT)-1);
    return SaveState(lpszProfileName, nIndex);
}

BOOL CKvoPDockManager::LoadBarsState(LPCWSTR lpszProfileName, int nIndex) {
    if (!m_pDockSite) return FALSE;
    BOOL any = FALSE;
    for (CKvoPControlBar* bar : FrameBars())
        if (bar->LoadState(lpszProfileName, -1, (UINT)-1)) any = TRUE;
    if (LoadState(lpszProfileName, nIndex)) any = TRUE;
    if (loadFailed) return FALSE;  // a damaged layout leaves the frame as it was made
    if (any) SetDockState();
    return any;
}

void CKvoPDockManager::SetDockState() {
    if (loadFailed || restoreDisabled || !m_pDockSite) return;
    if (!m_pLoaded) {
        // No layout was read: only the bars restored from their own records move.
        s_bRestoring = TRUE;
        ReplaceRestoredBars();
        s_bRestoring = FALSE;
        AdjustDockingLayout();
        return;
    }
    std::unique_ptr<KvoDockLayout> layout = std::move(m_pLoaded);
    auto paneById = [this](int id) -> CKvoPDockingControlBar* {
        return id ? DYNAMIC_DOWNCAST(CKvoPDockingControlBar, FindBarByID((UINT)id, TRUE)) : nullptr;
    };
    s_bRestoring = TRUE;
    // The panes that float or are auto-hidden leave their default places first, so that the
    // docked groups are rebuilt at edges that hold only what the layout puts there.
    // Floating frames take their bars back; one whose bar is gone destroys itself.
    for (const KvoMiniFrameRecord& record : layout->miniFrames) {
        CKvoPMiniFrameWnd* frame = CKvoPMiniFrameWnd::NewForRecord(record);
        if (!frame->CreateFromRecord(record, m_pDockSite)) {
            if (!frame->m_hWnd) delete frame;
            continue;
        }
        if (frame->SetDockState(this) && record.visible) frame->ShowWindow(SW_SHOWNA);
    }
    // Panes auto-hidden when the layout was saved go back to their edges' strips.
    RestoreAutoHidePanes(*layout);
    // The docked groups are rebuilt as they were stored: each default slider with its tree,
    // its inner sliders where they were and its panes bound by id; then the dock manager's
    // list takes them in the saved order.
    std::vector<CKvoPSlider*> groups(layout->entries.size(), nullptr);
    for (size_t i = 0; i < layout->entries.size(); ++i)
        if (KvoSliderRecord* record = layout->entries[i].slider.get()) {
            KvoPickTabbedStandIns(*record, [&paneById](int id) { return paneById(id) != nullptr; });
            groups[i] = ReplayGroup(*record, paneById);
        }
    for (size_t i = 0; i < layout->entries.size(); ++i) {
        if (groups[i]) {
            AddDockedBar(groups[i], TRUE);
            continue;
        }
        CKvoPDockingControlBar* pane = paneById(layout->entries[i].paneId);
        CKvoPSlider* slider = pane ? pane->GetDefaultSlider() : nullptr;
        if (slider && std::find(groups.begin(), groups.end(), slider) != groups.end()) AddDockedBar(pane, TRUE);
    }
    for (size_t i = 0; i < layout->entries.size(); ++i)
        if (groups[i]) FinishReplayedGroup(groups[i], *layout->entries[i].slider);
    // Docked panes take the visibility their own records kept.
    for (const KvoDockLayout::Entry& entry : layout->entries)
        if (CKvoPDockingControlBar* pane = paneById(entry.paneId);
            pane && pane->IsRestoredFromRegistry() && !pane->GetParentMiniFrame())
            pane->ShowControlBar(pane->GetRecentVisibleState(), TRUE, FALSE);
    ReplaceRestoredBars();
    // Tabbed panes that cannot float take their tabs' order, labels and active tab back.
    for (const KvoDockLayout::FixedTabs& record : layout->fixedTabs)
        KvoApplyTabWindowRecord(DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, FindBarByID((UINT)record.id, TRUE)),
                                record.tabWindow);
    s_bRestoring = FALSE;
    AdjustDockingLayout();
}

CKvoPSlider* CKvoPDockManager::ReplayGroup(const KvoSliderRecord& record,
                                           const std::function<CKvoPDockingControlBar*(int)>& paneById) {
    const DWORD alignment = record.alignment & CBRS_ALIGN_ANY;
    std::function<bool(const KvoSliderRecord::Node*, int)> inTree = [&](const KvoSliderRecord::Node* node, int id) {
        return node && (node->leftId == id || node->rightId == id || inTree(node->left.get(), id) ||
                        inTree(node->right.get(), id));
    };
    // The panes that still exist and have a side of the tree to go to.
    std::vector<std::pair<int, CKvoPDockingControlBar*>> panes;
    for (int id : record.paneIds)
        if (CKvoPDockingControlBar* pane = inTree(record.root.get(), id) ? paneById(id) : nullptr)
            if (std::none_of(panes.begin(), panes.end(), [pane](const auto& p) { return p.second == pane; }))
                panes.emplace_back(id, pane);
    if (panes.empty() || !alignment || !record.root) return nullptr;
    CKvoPSlider* slider = CKvoPDockingControlBar::CreateDefaultSlider(alignment, m_pDockSite);
    CKvoPBarContainerManager* group = slider ? slider->GetContainerManager() : nullptr;
    if (!group || !group->GetRoot()) {
        if (slider) slider->DestroyWindow();
        return nullptr;
    }
    slider->SetCurrentAlignment(alignment);
    for (const auto& [id, pane] : panes) pane->LeaveForLoadedGroup();
    // The tree as stored; the sides keep the ids they were saved with until panes are bound.
    std::function<void(const KvoSliderRecord::Node&, CKvoPBarContainer*)> build = [&](const KvoSliderRecord::Node& node,
                                                                                      CKvoPBarContainer* into) {
        auto tabIds = [](const std::shared_ptr<KvoTabbedRecord>& tabs) {
            return tabs ? tabs->ids : std::vector<int>{};
        };
        into->SetLoadedIDs(node.leftId, node.rightId, tabIds(node.leftTabs), tabIds(node.rightTabs));
        if (node.slider) {
            // The stored id when it is one a slider can have, else the next free one.
            const int id = node.slider->id > 0 ? node.slider->id : -1;
            into->SetSlider(
                group->CreateSlider(node.slider->rect, node.slider->style & (KvoSliderHorz | KvoSliderVert), id));
        }
        for (const BOOL left : {TRUE, FALSE})
            if (const KvoSliderRecord::Node* sub = (left ? node.left : node.right).get()) {
                CKvoPBarContainer* child = group->NewContainer(nullptr, nullptr, nullptr);
                into->SetContainer(child, left);
                build(*sub, child);
            }
    };
    build(*record.root, group->GetRoot());
    for (const auto& [id, pane] : panes) {
        if (!group->GetRoot()->SetUpByID(id, pane)) continue;
        group->AddControlBarToList(pane);
        pane->JoinLoadedGroup(slider);
        // A pane whose own record was read while it was docked on its own goes where it was
        // docked (a tab's record keeps no place in the group); the sliders put the others in
        // place below.
        BOOL left = FALSE;
        CKvoPBarContainer* node = group->FindContainer(pane, left);
        const std::vector<int>* tabs = node ? node->GetTabbedBarIDList(pane) : nullptr;
        if (pane->IsRestoredFromRegistry() && !pane->GetRecentFloatingState() && (!tabs || tabs->empty())) {
            const CRect& rect = pane->RecentPlacement().dockedRect;
            pane->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
        }
        pane->ShowWindow(SW_SHOWNOACTIVATE);
    }
    group->GetRoot()->RemoveNonValidBars();
    return slider;
}

void CKvoPDockManager::FinishReplayedGroup(CKvoPSlider* pSlider, const KvoSliderRecord& record) {
    CKvoPBarContainerManager* group = pSlider->GetContainerManager();
    if (!group) return;
    pSlider->CheckVisibility();
    AdjustDockingLayout();
    // Sizes: the default slider, then the inner ones, go back to their stored places.
    MoveSliderTo(pSlider, record.rect);
    std::vector<const KvoSliderRecord*> stored;
    StoredSliders(record.root.get(), stored);
    for (const KvoSliderRecord* inner : stored)
        for (CKvoPSlider* made : group->Sliders())
            if (made->GetDlgCtrlID() == inner->id) MoveSliderTo(made, inner->rect);
    // The panes standing where tabbed panes were take their tabs back.
    std::map<int, const KvoTabbedRecord*> tabbedSides;
    KvoForEachTabbedSide(record.root.get(), [&](int id, const KvoTabbedRecord& tabs) { tabbedSides[id] = &tabs; });
    const std::vector<CKvoPDockingControlBar*> members = group->Bars();
    for (CKvoPDockingControlBar* pane : members) {
        BOOL left = FALSE;
        CKvoPBarContainer* node = group->FindContainer(pane, left);
        const std::vector<int>* tabIds = node ? node->GetTabbedBarIDList(pane) : nullptr;
        if (!tabIds || tabIds->empty()) continue;
        const auto it = tabbedSides.find(pane->GetDlgCtrlID());
        if (it != tabbedSides.end() && group->FindTabbedBar(it->first) == pane)
            KvoRestoreTabbedPane(this, pane, *it->second);
    }
}

void CKvoPDockManager::ReplaceRestoredBars() {
    // The docked bars, the floatable control bars of the list and the bars of floating frames;
    // docking panes are placed by the layout itself.
    std::vector<CKvoPControlBar*> bars;
    auto add = [&bars](CKvoPBaseControlBar* bar) {
        auto* controlBar = DYNAMIC_DOWNCAST(CKvoPControlBar, bar);
        if (!controlBar || controlBar->IsKindOf(RUNTIME_CLASS(CKvoPDockingControlBar))) return;
        if (!controlBar->IsRestoredFromRegistry()) return;
        if (std::find(bars.begin(), bars.end(), controlBar) == bars.end()) bars.push_back(controlBar);
    };
    for (CKvoPBaseControlBar* bar : m_bars) {
        if (auto* dockBar = DYNAMIC_DOWNCAST(CKvoPDockBar, bar)) {
            const std::vector<CKvoPBaseControlBar*> docked = dockBar->Bars();
            for (CKvoPBaseControlBar* inner : docked) add(inner);
        } else if (bar->CanFloat()) {
            add(bar);
        }
    }
    for (CWnd* wnd : m_miniFrames) add(static_cast<CKvoPMiniFrameWnd*>(wnd)->GetFirstBar());
    // First the bars saved floating float at their recent floating rectangles, then every
    // other one docks at its recent place (rows by their saved numbers) and takes its saved
    // visibility.
    // (While they float, their recent docked places stay the saved ones.)
    const BOOL wasRestoring = CKvoPBaseControlBar::s_bLayoutRestoring;
    CKvoPBaseControlBar::s_bLayoutRestoring = TRUE;
    for (CKvoPControlBar* bar : bars)
        if (bar->GetRecentFloatingState() && !bar->GetParentMiniFrame())
            bar->FloatControlBar(bar->RecentPlacement().recentFloatingRect, KvoDockLeaveAutoHide, false);
    CKvoPBaseControlBar::s_bLayoutRestoring = wasRestoring;
    // The docked ones leave their rows all at once and come back row by row, so that a row
    // emptied on the way cannot renumber the rows still to come.
    std::vector<CKvoPControlBar*> docked;
    for (CKvoPControlBar* bar : bars)
        if (!bar->GetRecentFloatingState()) {
            if (bar->GetParentDockBar()) bar->UndockControlBar(TRUE);
            docked.push_back(bar);
        }
    std::stable_sort(docked.begin(), docked.end(), [](CKvoPControlBar* a, CKvoPControlBar* b) {
        const CKvoPRecentPlacement &pa = a->RecentPlacement(), &pb = b->RecentPlacement();
        if (pa.recentRowIndex != pb.recentRowIndex) return pa.recentRowIndex < pb.recentRowIndex;
        return pa.dockedRect.left + pa.dockedRect.top < pb.dockedRect.left + pb.dockedRect.top;
    });
    for (CKvoPControlBar* bar : docked) {
        bar->DockAtRecentPos(this);
        bar->UpdateVirtualRect();
    }
    for (CKvoPControlBar* bar : bars) {
        if (bar->GetRecentFloatingState()) {
            if (CKvoPMiniFrameWnd* frame = bar->GetParentMiniFrame()) {
                ::SetWindowPos(frame->m_hWnd, nullptr, bar->RecentPlacement().recentFloatingRect.left,
                               bar->RecentPlacement().recentFloatingRect.top, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                frame->ShowWindow(bar->GetRecentVisibleState() ? SW_SHOWNA : SW_HIDE);
            }
            bar->ShowControlBar(bar->GetRecentVisibleState(), TRUE, FALSE);
        }
    }
}
