// The drag and drop of toolbar buttons while the toolbars are customized: the drop source
// that shows what a drop will do, the drop target each toolbar registers, and the form a
// dragged button travels in.
#pragma once
#include <windows.h>
#include "platform/OleDragDrop.h"
#include "uiframework/core/CustomizeIds.h"

class CKvoPToolBar;
class CKvoPToolbarButton;

// Cursors of a button drag (framework resources).
constexpr UINT IDC_KVO_DRAG_COPY = IDC_KVOP_DRAG_COPY;
constexpr UINT IDC_KVO_DRAG_DELETE = IDC_KVOP_DRAG_DELETE;
constexpr UINT IDC_KVO_DRAG_MOVE = IDC_KVOP_DRAG_MOVE;
constexpr UINT IDC_KVO_STRETCH = IDC_KVOP_STRETCH;

// One drop source serves every button drag (toolbars and the customization sheet's commands).
class CKvoPToolbarDropSource : public COleDropSource {
public:
    SCODE GiveFeedback(DROPEFFECT dropEffect) override;
    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;
    BOOL OnBeginDrag(CWnd* pWnd) override;

    static CKvoPToolbarDropSource& Instance();
    BOOL m_bEscapePressed = FALSE;

private:
    HCURSOR m_hcurDelete = nullptr;
    HCURSOR m_hcurMove = nullptr;
    HCURSOR m_hcurCopy = nullptr;
};

// The drop target of one toolbar: drops are taken only while customizing and only when the
// data offers a button.
class CKvoPToolbarDropTarget : public COleDropTarget {
public:
    explicit CKvoPToolbarDropTarget(CKvoPToolBar* pOwner) : m_pOwner(pOwner) {}
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;

private:
    CKvoPToolBar* m_pOwner;
};

// Fills a data source with the button (its record, and whether it comes from the commands
// list of the customization sheet); FALSE for a button that cannot be stored.
BOOL KvoPrepareButtonDrag(const CKvoPToolbarButton& button, BOOL bFromCollection, COleDataSource& source);
// The button a data object carries, or null (no button, or damaged data); the caller deletes
// it. *pbFromCollection tells whether it comes from the commands list.
CKvoPToolbarButton* KvoButtonFromDragData(COleDataObject* pDataObject, BOOL* pbFromCollection = nullptr);
