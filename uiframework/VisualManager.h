// CKvoPVisualManager: the active look of the framework's windows. Only the look selection
// and the metrics that the global helpers read are here so far; the painting operations
// join as the looks are built.
#pragma once
#include <windows.h>
#include "platform/Geometry.h"
#include "platform/Object.h"

class CKvoPVisualManager : public CObject {
    DECLARE_DYNCREATE(CKvoPVisualManager)
public:
    // A look that is not temporary becomes the active one and refreshes the global colours.
    explicit CKvoPVisualManager(BOOL bTemporary = FALSE);
    ~CKvoPVisualManager() override;

    // The active look; the base look is made on first use when there is none (it is then
    // destroyed automatically at clean-up).
    static CKvoPVisualManager* GetInstance();
    // Destroys the active look; with bAutoDestroyOnly only one that was made automatically.
    static void DestroyInstance(BOOL bAutoDestroyOnly = FALSE);

    // Extra size of the caption buttons of docking panes and mini frames (0 in the base look).
    virtual CSize GetCaptionButtonExtraBorder() const { return CSize(0, 0); }

    BOOL IsTemporary() const { return m_bTemporary; }
    BOOL IsAutoDestroy() const { return m_bAutoDestroy; }

protected:
    BOOL m_bTemporary;
    BOOL m_bAutoDestroy = FALSE;

private:
    static CKvoPVisualManager* s_pActive;
};
