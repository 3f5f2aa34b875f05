// The dock manager's saved layout: writing, reading and rebuilding it.
#include <algorithm>
#include <functional>
#include "uiframework/BarContainer.h"
#include "uiframework/BarContainerManager.h"
#include "uiframework/DockLayout.h"
#include "uiframework/DockManager.h"
#include "uiframework/DockingControlBar.h"
#include "uiframework/MiniFrameWnd.h"
#include "uiframework/Registry.h"
#include "uiframework/Slider.h"

namespace {

const wchar_t kSection[] = L"KvoPDockManagers";
const wchar_t kValue[] = L"DockingCBAndSliders";

// Each manager index gets its own key under the profile's registry path, ending in
// "KvoPDockManager-" and the index: index 2 ends in "KvoPDockManager-2".
CString KeyPath(LPCWSTR lpszProfileName, int nIndex) {
    CString key;
    key.Format(L"%sKvoPDockManager-%d", (LPCWSTR)KvoGetRegistryPath(kSection, lpszProfileName), nIndex);
    return key;
}

// The first pane of a stored subtree.
int FirstPaneId(const KvoSliderRecord::Node* node) {
    // Searches depth first, left before right, with a side's direct pane id tried before its
    // subtree; 0 means no pane. A node with leftId 0 whose left child has leftId 7 answers 7.
    if (!node) return 0;
    if (node->leftId) return node->leftId;
    if (int id = FirstPaneId(node->left.get())) return id;
    if (node->rightId) return node->rightId;
    return FirstPaneId(node->right.get());
}

}  // namespace

// Writes, in this order, a tabbed pane count of 0, the entry count, each entry, the mini frame
// records and an auto-hide count of 0.
std::vector<BYTE> CKvoPDockManager::SaveLayout() const {
    KvoLayoutWriter writer;
    writer.Int(0);  // tabbed panes: none are made by this framework
    std::vector<CKvoPBaseControlBar*> entries;
    // Bars are visited from the back of m_bars, so entries are stored in reverse order. Only panes
    // that can float and default sliders reporting a floating bar are kept.
    for (auto it = m_bars.rbegin(); it != m_bars.rend(); ++it) {
        if (auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, *it); pane && pane->CanFloat())
            entries.push_back(pane);
        else if (auto* slider = DYNAMIC_DOWNCAST(CKvoPSlider, *it);
                 slider && slider->IsDefault() && slider->DoesContainFloatingBar())
            entries.push_back(slider);
    }
    writer.Int((INT32)entries.size());
    for (CKvoPBaseControlBar* bar : entries) {
        // Each entry starts with a tag: 0 followed by a slider record for a slider, or 1 followed
        // by the control id for a pane.
        if (auto* slider = DYNAMIC_DOWNCAST(CKvoPSlider, bar)) {
            writer.Int(0);
            KvoSliderRecord record;
            slider->MakeRecord(record);
            KvoWriteSliderRecord(writer, record);
        } else {
            writer.Int(1);
            writer.Int(bar->GetDlgCtrlID());
        }
    }
    std::vector<KvoMiniFrameRecord> frames;
    for (CWnd* wnd : m_miniFrames) {
        auto* frame = static_cast<CKvoPMiniFrameWnd*>(wnd);
        // Frames without a window or without bars are not saved.
        if (frame->m_hWnd && frame->GetBarCount() > 0) frames.push_back(frame->MakeRecord());
    }
    KvoWriteMiniFrames(writer, frames);
    writer.Int(0);  // auto-hide panes
    return writer.bytes;
}

BOOL CKvoPDockManager::LoadLayout(const BYTE* pData, size_t nSize) {
    // Any earlier loaded layout is dropped first, so a parse that throws KvoLayoutError leaves
    // nothing to apply. The layout is only kept here and is applied later by SetDockState.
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

BOOL CKvoPDockManager::SaveState(LPCWSTR lpszProfileName, int nIndex) {
    std::vector<BYTE> bytes = SaveLayout();
    CKvoPRegistry registry(FALSE, FALSE);
    // Answers FALSE when the key cannot be created, otherwise the result of the write.
    if (!registry.CreateKey(KeyPath(lpszProfileName, nIndex))) return FALSE;
    return registry.Write(kValue, bytes.data(), (UINT)bytes.size());
}

BOOL CKvoPDockManager::LoadState(LPCWSTR lpszProfileName, int nIndex) {
    CKvoPRegistry registry(FALSE, TRUE);
    if (!registry.Open(KeyPath(lpszProfileName, nIndex))) return FALSE;
    BYTE* data = nullptr;
    UINT size = 0;
    if (!registry.Read(kValue, &data, &size)) return FALSE;
    BOOL loaded = LoadLayout(data, size);
    // The buffer Read allocated is released after parsing, whether or not the parse succeeded.
    delete[] data;
    return loaded;
}

void CKvoPDockManager::SetDockState() {
    // Does nothing after a failed load, while restoring is disabled, with nothing loaded or with
    // no dock site. The layout is moved out of m_pLoaded, so it is applied at most once.
    if (loadFailed || restoreDisabled || !m_pLoaded || !m_pDockSite) return;
    std::unique_ptr<KvoDockLayout> layout = std::move(m_pLoaded);
    auto paneById = [this](int id) -> CKvoPDockingControlBar* {
        // Id 0, or an id whose bar is not a docking control bar, gives null.
        return id ? DYNAMIC_DOWNCAST(CKvoPDockingControlBar, FindBarByID((UINT)id, TRUE)) : nullptr;
    };
    s_bRestoring = TRUE;
    for (const KvoDockLayout::Entry& entry : layout->entries) {
        // Only slider entries are rebuilt here; pane entries (tag 1) are skipped.
        if (!entry.slider) continue;
        const KvoSliderRecord& record = *entry.slider;
        CKvoPDockingControlBar* first = paneById(FirstPaneId(record.root.get()));
        if (!first) continue;  // panes that no longer exist are left out
        // The tree's first pane docks at the stored edge, and its default slider becomes the group
        // that the other panes join.
        first->DockToFrameWindow(record.alignment & CBRS_ALIGN_ANY, nullptr, KvoDockByRect);
        CKvoPSlider* group = first->GetDefaultSlider();
        if (!group) continue;
        // Each node's right side goes beside its left side's first pane; the sides'
        // own subtrees then divide the place of their first pane.
        std::vector<const KvoSliderRecord*> inner;
        std::vector<CKvoPSlider*> made;
        // Visits the root first. For a root (A, node(B, C)), B docks beside A, then C beside B:
        // below for a horizontal slider, to the right otherwise. A slider is recorded only when
        // the container manager's list grew, so inner[i] pairs with made[i].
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
    }
    // Floating frames take their bars back; one whose bar is gone destroys itself.
    for (const KvoMiniFrameRecord& record : layout->miniFrames) {
        auto* frame = new CKvoPMiniFrameWnd;
        // A frame that failed before it got a window is deleted here; one that has a window is not
        // deleted here.
        if (!frame->CreateFromRecord(record, m_pDockSite)) {
            if (!frame->m_hWnd) delete frame;
            continue;
        }
        // The frame is shown, without activation, only when its bars were restored and the record
        // marks it visible.
        if (frame->SetDockState(this) && record.visible) frame->ShowWindow(SW_SHOWNA);
    }
    // Auto-hide panes stay docked: no side of this frame has an auto-hide strip.
    s_bRestoring = FALSE;
    // The docking layout is adjusted once, after s_bRestoring is cleared.
    AdjustDockingLayout();
}
