// Character formats of the structured text: the value every inline element carries, the
// change record with which formatting commands reach elements, and their records.
//
// Record versions are the record modes of the enclosing store: 1 document file, 2 undo
// snapshot, 3 clipboard (4 is read like 3), 5 self-contained copy. Document files of file
// version 3 (the version byte of the document header) use older layouts in version 1.
#pragma once
#include "control/base/ControlCodes.h"
#include <windows.h>
#include <cstdint>
#include <memory>
#include "platform/String.h"

// The faces that text falls back to: Latin text and Chinese text.
inline constexpr wchar_t kTimesFace[] = L"Times New Roman";
inline constexpr wchar_t kSimSunFace[] = L"SimSun";

class CArchive;

// The automatic text colour of the document, resolved when drawing.
constexpr uint32_t kAutoColour = kColourAutoForeground;

// Underline kinds.
enum : uint8_t { kUnderlineNone = 0, kUnderlineSingle = 1, kUnderlineDouble = 2, kUnderlineDots = 3 };

// A text that is almost always empty, held out of line: it costs a pointer where it is
// empty. Copies copy the text.
class CRareText {
public:
    CRareText() = default;
    CRareText(const CRareText& other) { *this = other; }
    CRareText(CRareText&&) noexcept = default;
    CRareText& operator=(const CRareText& other) {
        if (this != &other) *this = (const CString&)other;
        return *this;
    }
    CRareText& operator=(CRareText&&) noexcept = default;
    CRareText& operator=(const CString& text) {
        if (text.IsEmpty())
            m_text.reset();
        else
            m_text = std::make_unique<CString>(text);
        return *this;
    }
    CRareText& operator=(const wchar_t* text) { return *this = CString(text); }

    operator const CString&() const { return m_text ? *m_text : Blank(); }
    bool IsEmpty() const { return !m_text; }
    void Empty() { m_text.reset(); }
    bool operator==(const CString& text) const { return (const CString&)*this == text; }

private:
    static const CString& Blank() {
        static const CString blank;
        return blank;
    }
    std::unique_ptr<CString> m_text;
};

// Every character of a text carries one: it is kept small (no virtual table, the rarely
// used face out of line).
class CCharFormat {
public:
    CCharFormat() = default;
    CCharFormat(const CCharFormat&) = default;
    CCharFormat& operator=(const CCharFormat&) = default;
    ~CCharFormat() = default;

    // Equality compares face (exact, case-sensitive), size, letter italic, bold, italic,
    // underline and colour; the second face takes no part.
    bool operator==(const CCharFormat& other) const;
    bool operator!=(const CCharFormat& other) const { return !(*this == other); }

    // Record: face string, i16 size, bytes letter italic, bold, italic, underline, i32
    // colour; version 1 adds eight reserved i32 written as 0. Reading version 1 of a file
    // of file version 3 takes the older layout (face, second face, ..., colour, 3 bytes
    // and 5 i32 ignored); otherwise the second face is left as it is. A short record
    // throws the archive's end-of-file exception.
    void Load(CArchive& ar, int version, int documentFileVersion);
    // The same with the file version of the owner document (anything with GetFileVersion);
    // a null document counts as a file of this system's version.
    template <class Document>
    void Load(CArchive& ar, int version, const Document* document) {
        Load(ar, version, document ? (int)document->GetFileVersion() : kCurrentFileVersion);
    }
    void Store(CArchive& ar, int version) const;

    static constexpr int kCurrentFileVersion = kFileVersionCurrent;

    CString face = L"Times New Roman";
    CRareText secondFace;      // only filled from the older layout (the Latin face)
    int16_t size = 210;        // twentieths of a point
    uint8_t letterItalic = 0;  // ASCII letters of the Latin letter class drawn italic
    uint8_t bold = 0;          // non-zero: weight 700
    uint8_t italic = 0;
    uint8_t underline = kUnderlineNone;
    uint32_t colour = kColourAutoForeground;  // COLORREF or the automatic colour code
};

// One character attribute and its value; only the field the attribute names counts.
struct CFormatChange {
    enum Attribute : int32_t {
        kFace = 1,
        kSize = 2,
        kLetterItalic = 3,
        kBold = 4,
        kItalic = 5,
        kUnderline = 6,
        kColour = 7,
    };
    int32_t attribute = 0;
    CString face;
    int16_t size = 0;
    uint8_t letterItalic = 0;
    uint8_t bold = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint32_t colour = 0;

    // Writes the one attribute this change carries into the format.
    void ApplyTo(CCharFormat& format) const;
};
