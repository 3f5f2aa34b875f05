// The dock manager's saved layout: writing, reading and rebuilding it.
#include <algorithm>
#include <functional>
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
int FirstPaneId(const KvoSliderRecord::Node* node) {
    if (!node) return 0;
    if (node->leftId) return node->leftId;
    if (int id = FirstPaneId(node->left.get())) return id;
    if (node->rightId) return node->rightId;
    return FirstPaneId(node->right.get());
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
    for (const KvoDockLayout::Entry& entry : layout->entries) {
        if (!entry.slider) continue;
        KvoPickTabbedStandIns(*entry.slider, [&paneById](int id) { return paneById(id) != nullptr; });
        const KvoSliderRecord& record = *entry.slider;
        CKvoPDockingControlBar* first = paneById(FirstPaneId(record.root.get()));
        if (!first) continue;  // panes that no longer exist are left out
        first->DockToFrameWindow(record.alignment & CBRS_ALIGN_ANY, nullptr, KvoDockByRect);
        CKvoPSlider* group = first->GetDefaultSlider();
        if (!group) continue;
        // Each node's right side goes beside its left side's first pane; the sides'
        // own subtrees then divide the place of their first pane.
        std::vector<const KvoSliderRecord*> inner;
        std::vector<CKvoPSlider*> made;
        std::function<void(const KvoSliderRecord::Node*)> expand = [&](const KvoSliderRecord::Node* node) {
            if (!node) return;
            int leftFirst = node->leftId ? node->leftId : FirstPaneId(node->left.get());
            int rightFirst = node->rightId ? node->rightId : FirstPaneId(node->right.get());
            CKvoPDockingControlBar* lf = paneById(leftFirst);
            CKvoPDockingControlBar* rf = paneById(rightFirst);
            if (lf && rf && node->slider) {
                size_t before = group->GetContainerManager()->Sliders().size();
                BOOL horz = (node->slider->style & KvoSliderHorz) != 0;
                if (rf->DockToWindow(lf, horz ? CBRS_ALIGN_BOTTOM : CBRS_ALIGN_RIGHT) &&
                    group->GetContainerManager()->Sliders().size() > before) {
                    inner.push_back(node->slider.get());
                    made.push_back(group->GetContainerManager()->Sliders().back());
                }
            }
            expand(node->left.get());
            expand(node->right.get());
        };
        expand(record.root.get());
        // Sizes: the sliders go back to their stored places.
        auto moveTo = [](CKvoPSlider* slider, const CRect& stored) {
            if (!slider || !slider->m_hWnd) return;
            CRect now;
            slider->GetWindowRect(&now);
            if (CWnd* parent = slider->GetParent()) parent->ScreenToClient(&now);
            if (slider->IsHorizontal())
                slider->Move(CPoint(0, stored.top - now.top));
            else
                slider->Move(CPoint(stored.left - now.left, 0));
        };
        moveTo(group, record.rect);
        for (size_t i = 0; i < made.size(); ++i) moveTo(made[i], inner[i]->rect);
        // The panes standing where tabbed panes were take their tabs back.
        KvoForEachTabbedSide(record.root.get(), [&](int id, const KvoTabbedRecord& tabs) {
            if (CKvoPDockingControlBar* pane = paneById(id); pane && pane->GetDefaultSlider() == group)
                KvoRestoreTabbedPane(this, pane, tabs);
        });
    }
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
