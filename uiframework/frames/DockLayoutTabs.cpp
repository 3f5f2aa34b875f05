// Tabbed panes inside a saved group tree: their records, and gathering their tabs again once
// a layout was read and the pane standing for each of them is back in its place.
#include <algorithm>
#include <functional>
#include "platform/Archive.h"
#include "platform/File.h"
#include "uiframework/frames/BaseTabWnd.h"
#include "uiframework/frames/BaseTabbedBar.h"
#include "uiframework/frames/DockLayout.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/DockingControlBar.h"

namespace {

std::vector<BYTE> ArchiveBytes(const std::function<void(CArchive&)>& store) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

}  // namespace

std::shared_ptr<KvoTabbedRecord> KvoMakeTabbedRecord(CKvoPBaseTabbedBar& tabbed) {
    CKvoPBaseTabWnd* tabs = tabbed.GetTabControl();
    if (!tabs) return nullptr;
    auto record = std::make_shared<KvoTabbedRecord>();
    for (CKvoPBaseControlBar* member : tabbed.Members()) {
        const int id = member->m_hWnd ? member->GetDlgCtrlID() : 0;
        if (id != 0 && id != -1) record->ids.push_back(id);
    }
    if (record->ids.empty()) return nullptr;
    record->style = tabbed.GetStyle();
    record->ownRecord = ArchiveBytes([&](CArchive& ar) { tabbed.Serialize(ar); });
    record->tabWindow = ArchiveBytes([&](CArchive& ar) { tabs->Serialize(ar); });
    return record;
}

CKvoPBaseTabbedBar* KvoRestoreTabbedPane(CKvoPDockManager* pManager, CKvoPDockingControlBar* pFirst,
                                         const KvoTabbedRecord& record) {
    if (!pManager || !pFirst || !pFirst->m_hWnd) return nullptr;
    // The first other pane that still exists makes the tabbed pane with the first one; the
    // tab window's record then brings the rest, in order, with labels and active tab.
    CKvoPDockingControlBar* tabbedPane = nullptr;
    for (int id : record.ids) {
        auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, pManager->FindBarByID((UINT)id, TRUE));
        if (!pane || pane == pFirst || !pane->CanBeAttached()) continue;
        if (pane->JoinTabsOf(pFirst, KvoDockLeaveAutoHide, FALSE, &tabbedPane) == pane) break;
        tabbedPane = nullptr;
    }
    auto* tabbed = DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, tabbedPane);
    KvoApplyTabWindowRecord(tabbed, record.tabWindow);
    if (tabbed && record.ownRecord.size() == KvoTabbedRecord::kOwnRecordBytes) {
        try {
            std::vector<BYTE> bytes = record.ownRecord;
            CMemFile file(bytes.data(), (UINT)bytes.size());
            CArchive ar(&file, CArchive::load);
            tabbed->Serialize(ar);
        } catch (CArchiveException* e) {
            e->Delete();  // a fixed-size record read in full when the layout was read
        }
        tabbed->ShowControlBar(tabbed->GetRecentVisibleState(), TRUE, FALSE);
    }
    return tabbed;
}

BOOL KvoApplyTabWindowRecord(CKvoPBaseTabbedBar* pTabbed, const std::vector<BYTE>& tabWindow) {
    if (!pTabbed || !pTabbed->GetTabControl()) return FALSE;
    try {
        std::vector<BYTE> bytes = tabWindow;
        CMemFile file(bytes.data(), (UINT)bytes.size());
        CArchive ar(&file, CArchive::load);
        pTabbed->GetTabControl()->Serialize(ar);
    } catch (CArchiveException* e) {
        e->Delete();  // checked when the layout was read; the tabs keep the order they have
        return FALSE;
    }
    pTabbed->ApplyRestoredTabInfo(TRUE);
    return TRUE;
}

void KvoForEachTabbedSide(const KvoSliderRecord::Node* pNode,
                          const std::function<void(int, const KvoTabbedRecord&)>& each) {
    if (!pNode) return;
    if (pNode->leftTabs) each(pNode->leftId, *pNode->leftTabs);
    if (pNode->rightTabs) each(pNode->rightId, *pNode->rightTabs);
    KvoForEachTabbedSide(pNode->left.get(), each);
    KvoForEachTabbedSide(pNode->right.get(), each);
}

void KvoPickTabbedStandIns(KvoSliderRecord& record, const std::function<bool(int)>& exists) {
    auto pick = [&](int& id, const std::shared_ptr<KvoTabbedRecord>& tabs) {
        if (!tabs || exists(id)) return;
        const auto it = std::find_if(tabs->ids.begin(), tabs->ids.end(), exists);
        if (it == tabs->ids.end()) return;
        std::replace(record.paneIds.begin(), record.paneIds.end(), id, *it);
        std::replace(record.tabbedIds.begin(), record.tabbedIds.end(), id, *it);
        id = *it;
    };
    std::function<void(KvoSliderRecord::Node*)> walk = [&](KvoSliderRecord::Node* node) {
        if (!node) return;
        pick(node->leftId, node->leftTabs);
        pick(node->rightId, node->rightTabs);
        walk(node->left.get());
        walk(node->right.get());
    };
    walk(record.root.get());
}
