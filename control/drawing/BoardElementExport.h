// What the HTML export hands each drawing object: a screen-compatible device context to
// render on, the archive of the page file (text is written as UTF-16 without a
// terminator), the page file's base name, and the folder the page file lies in, against
// which the pictures' relative paths are resolved when they are written.
#pragma once
#include <windows.h>
#include "platform/String.h"

class CArchive;
class CDC;

class CHtmlExportContext {
public:
    // An empty folder resolves picture paths against the current directory.
    CHtmlExportContext(CDC* pDC, CArchive* archive, const CString& baseName, const CString& folder = CString())
        : m_pDC(pDC), m_pArchive(archive), m_baseName(baseName), m_folder(folder) {}
    CHtmlExportContext(const CHtmlExportContext&) = delete;
    CHtmlExportContext& operator=(const CHtmlExportContext&) = delete;

    CDC* GetDC() const { return m_pDC; }
    CArchive* GetArchive() const { return m_pArchive; }
    const CString& GetBaseName() const { return m_baseName; }
    const CString& GetFolder() const { return m_folder; }

    // The file a relative picture path ("./name.files/...") names: the folder joined with
    // the path, its forward slashes turned into backslashes.
    CString ResolvePath(const CString& relative) const;
    // Writes the text to the archive as UTF-16 code units, no terminator.
    void WriteText(const CString& text);

private:
    CDC* m_pDC;
    CArchive* m_pArchive;
    CString m_baseName;
    CString m_folder;
};
