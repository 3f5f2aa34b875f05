// The paragraph format of the structured text: alignment, line-spacing step and indents.
#pragma once
#include <windows.h>
#include <cstdint>

class CArchive;

// Alignments; 0 means "take the format of the next paragraph mark".
enum : uint8_t { kAlignInherit = 0, kAlignLeft = 1, kAlignRight = 2, kAlignCentre = 3, kAlignJustify = 4 };

class CParaFormat {
public:
    CParaFormat() = default;
    CParaFormat(const CParaFormat&) = default;
    CParaFormat& operator=(const CParaFormat&) = default;
    virtual ~CParaFormat() = default;

    bool operator==(const CParaFormat& other) const {
        return alignment == other.alignment && lineSpacing == other.lineSpacing && firstIndent == other.firstIndent &&
               leftIndent == other.leftIndent && rightIndent == other.rightIndent;
    }
    bool operator!=(const CParaFormat& other) const { return !(*this == other); }

    // The same 14 bytes in every record version: alignment, spacing step (bytes), first-line,
    // left and right indent (i32). Values are kept as read, unchecked.
    void Load(CArchive& ar, int version);
    void Store(CArchive& ar, int version) const;

    uint8_t alignment = kAlignInherit;
    uint8_t lineSpacing = 0;  // step 0-5
    int32_t firstIndent = 0;  // twips from the left edge of the text area (absolute)
    int32_t leftIndent = 0;   // twips
    int32_t rightIndent = 0;  // twips
};
