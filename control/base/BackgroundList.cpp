#include "control/base/BackgroundList.h"

#include "control/base/Dib.h"
#include "platform/Archive.h"
#include "platform/Module.h"
#include "platform/String.h"

namespace {

constexpr int kSelfContainedMode = 5;

CString ResourceName(int number) {
    CString name;
    name.Format(L"IDB_BKGD%02d", number);
    return name;
}

// The texture's packed DIB as the resource stores it; null when it is missing.
const void* ResourceBytes(int number, DWORD& size) {
    size = 0;
    if (number < 1 || number >= kBackgroundCount) return nullptr;
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = FindResourceW(module, ResourceName(number), RT_BITMAP);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return nullptr;
    size = SizeofResource(module, found);
    return size ? bytes : nullptr;
}

}  // namespace

void CBackground::Draw(CDC* pDC, int left, int top, int right, int bottom) const {
    if (m_number < 1 || m_number >= kBackgroundCount) return;
    CDib dib;
    // Copied, not combined: the page under a texture is already white or near-white
    // (the canvas and the page pictures start that way), and combining would wash the
    // texture out to white.
    if (dib.LoadResource(ResourceName(m_number))) dib.DrawTiledCopy(pDC, left, top, right, bottom);
}

void CBackground::Store(CArchive& ar, int) const {
    DWORD size = 0;
    const void* bytes = used ? ResourceBytes(m_number, size) : nullptr;
    if (!bytes) {
        ar << (DWORD)0;
        return;
    }
    ar << (DWORD)1 << size;
    ar.Write(bytes, size);
}

CBackgroundList::CBackgroundList() {
    for (int i = 0; i < kBackgroundCount; ++i) m_textures.push_back(new CBackground(i));
}

CBackgroundList::~CBackgroundList() {
    while (!m_textures.empty()) {
        delete m_textures.back();
        m_textures.pop_back();
    }
}

void CBackgroundList::ClearUsed() {
    for (CBackground* texture : m_textures) texture->used = 0;
}

void CBackgroundList::MarkUsed(int mode, int number) {
    if (mode != kSelfContainedMode || number < 1 || number >= GetCount()) return;
    m_textures[number]->used = 1;
}

void CBackgroundList::Store(CArchive& ar, int mode) const {
    if (mode != kSelfContainedMode) return;
    ar << (DWORD)m_textures.size();
    for (const CBackground* texture : m_textures) texture->Store(ar, mode);
}

CBackgroundList& GetBackgroundList() {
    static CBackgroundList list;
    return list;
}
