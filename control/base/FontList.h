// The installed TrueType families with their character sets (to tell Chinese faces from
// Latin ones), the installation of the control's own fonts from its resources ("QivSymbol"
// and the stand-ins for the symbol faces), and the registration of each stand-in as the
// substitute for the symbol face it stands in for where the system lacks that face.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/String.h"

class CWnd;

class CFontFamily {
public:
    CFontFamily(const CString& faceName, WORD charSet) : face(faceName), charSet(charSet) {}

    CString face;
    WORD charSet = 0;  // the family's lfCharSet
};

// An ordered list of owned families; lookups take the first entry with the exact name.
class CFontList {
public:
    CFontList() = default;
    ~CFontList();
    CFontList(const CFontList&) = delete;
    CFontList& operator=(const CFontList&) = delete;

    void Add(const LOGFONTW& logFont);
    // The first entry whose name equals the face exactly (case-sensitive), or null.
    CFontFamily* Find(const wchar_t* face) const;
    int GetCount() const { return static_cast<int>(m_families.size()); }
    CFontFamily* GetAt(int index) const { return m_families[index]; }
    // Deletes the entries from the last to the first.
    void RemoveAll();

private:
    std::vector<CFontFamily*> m_families;
};

// The process-wide list filled by InitFonts.
CFontList& GetFontList();

// True when the face's family has character set 134 (GB2312) or 136 (Big5); false for a
// face not in the list.
bool FontIsChinese(const wchar_t* face);
// True when the face's family has character set 0 (ANSI); false for a face not in the list.
bool FontIsAnsi(const wchar_t* face);

// Fills the font list with the installed TrueType families (families already listed are
// not added again; the control's own fonts are never listed), installs the control's fonts
// that are missing, registers the substitutes of the symbol faces that lack their characters
// (RegisterSymbolSubstitutes), and loads the tool cursors with the window as owner. Called at
// each main frame's creation; never fails over a font. Answers 1.
int InitFonts(CWnd* pOwner);

// The symbol faces the control draws from (the drawing gallery's pictures, the action
// buttons, the first graph pen, symbols of documents), each with the characters the control
// draws from it (as the face's symbol encoding has them, 0xF000 + code) and the control's own
// face that holds those characters and stands in for it.
struct SymbolStandIn {
    const wchar_t* face;
    const wchar_t* characters;
    const wchar_t* standIn;
};
const SymbolStandIn* GetSymbolStandIns(int& count);

// Whether text in the face draws every one of the characters with a glyph of its own (a
// face the system lacks is matched to another one, which lacks them).
bool FaceHasCharacters(const wchar_t* face, const wchar_t* characters);

// For each face of GetSymbolStandIns that lacks its characters, sets the system's font
// substitute of the face to its stand-in (the FontSubstitutes key of the local machine),
// unless it is set so already. The system reads the key when a program starts: the buttons and
// stamps of the programs started afterwards show their symbols. Answers the number of faces
// that lacked their characters; a key that cannot be written (no right to it) is left as it
// is.
int RegisterSymbolSubstitutes();

// The key of the system's font substitutes under HKEY_LOCAL_MACHINE.
extern const wchar_t kFontSubstitutesKey[];

// Whether the last InitFonts found the symbol font installed (or installed it).
bool IsSymbolFontPresent();

enum class FontInstallResult {
    kInstalled,           // written to the fonts folder and registered with the system
    kInstalledPrivately,  // the folder could not be written: registered for this process
                          // only, from a copy in the temporary folder
    kFailed,              // no resource, or neither registration worked
};

// Writes the control's own resource of type "QIVFONT" with the id into the Windows
// fonts folder under the file name and registers it with the system; when the folder
// cannot be written (no right to it) the font is installed privately instead.
FontInstallResult InstallResourceFont(UINT id, const wchar_t* fileName);
// The same into another folder (the Windows fonts folder in InstallResourceFont).
FontInstallResult InstallResourceFontTo(const wchar_t* folder, UINT id, const wchar_t* fileName);

// "<Windows folder>\fonts".
CString GetFontsFolder();
