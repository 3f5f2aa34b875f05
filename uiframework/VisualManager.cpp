#include "uiframework/VisualManager.h"
#include "uiframework/GlobalData.h"

IMPLEMENT_DYNCREATE(CKvoPVisualManager, CObject)

CKvoPVisualManager* CKvoPVisualManager::s_pActive = nullptr;

CKvoPVisualManager::CKvoPVisualManager(BOOL bTemporary) : m_bTemporary(bTemporary) {
    if (m_bTemporary) return;
    // A new look replaces the active one, which its owner still deletes.
    s_pActive = this;
    kvoGlobalData.UpdateSysColors();
}

CKvoPVisualManager::~CKvoPVisualManager() {
    if (s_pActive == this) s_pActive = nullptr;
}

CKvoPVisualManager* CKvoPVisualManager::GetInstance() {
    if (!s_pActive) {
        auto* look = new CKvoPVisualManager();
        look->m_bAutoDestroy = TRUE;
    }
    return s_pActive;
}

void CKvoPVisualManager::DestroyInstance(BOOL bAutoDestroyOnly) {
    if (!s_pActive) return;
    if (bAutoDestroyOnly && !s_pActive->m_bAutoDestroy) return;
    delete s_pActive;  // the destructor clears the pointer
}
