// CKvoPPlannerClockIcons: small analogue clocks that show a time of day in five-minute steps,
// for the planner's views and print layouts. The 288 pictures (hour x 12 + minute / 5) are
// composed once, on first use, from the framework's strip of 48 clock faces (bitmap 17060)
// and strip of 24 hands (bitmap 17061) of the current resource module; without them nothing
// is drawn and the size is 0 x 0, and composing is tried again on the next use.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include "platform/Dc.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/OleDateTime.h"

constexpr UINT IDB_KVOP_PLANNER_CLOCK_FACES = 17060;
constexpr UINT IDB_KVOP_PLANNER_CLOCK_HANDS = 17061;

class CKvoPPlannerClockIcons : public CObject {
    DECLARE_DYNCREATE(CKvoPPlannerClockIcons)
public:
    CKvoPPlannerClockIcons() = default;
    ~CKvoPPlannerClockIcons() override;
    CKvoPPlannerClockIcons(const CKvoPPlannerClockIcons&) = delete;
    CKvoPPlannerClockIcons& operator=(const CKvoPPlannerClockIcons&) = delete;

    // Picture hour x 12 + minute / 5 at the point; nothing for an index outside the list.
    virtual void DrawIcon(CDC* dc, const CPoint& point, int hour, int minute);
    virtual void DrawIcon(CDC* dc, const CPoint& point, const COleDateTime& time);
    virtual CSize GetIconSize();
    // Composes the pictures; FALSE when the bitmaps or the drawing objects are missing.
    virtual BOOL Initialize();

    int GetImageCount() const { return m_hImages ? ImageList_GetImageCount(m_hImages) : 0; }

private:
    HIMAGELIST m_hImages = nullptr;
    int m_nIconWidth = 0;
    int m_nIconHeight = 0;
    BOOL m_bInitialized = FALSE;
};
