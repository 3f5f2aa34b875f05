/*
 * Compares, reads, writes and changes character formats. Load chooses between the older layout of
 * file-version-3 documents and the current layout. Store always writes the current layout, and
 * ApplyTo sets one attribute.
 */
#include "control/base/CharFormat.h"

#include "platform/Archive.h"

bool CCharFormat::operator==(const CCharFormat& other) const {
    // The numbers first: they differ more cheaply than the face.
    return size == other.size && colour == other.colour && bold == other.bold && italic == other.italic &&
           underline == other.underline && letterItalic == other.letterItalic && face == other.face;
}

void CCharFormat::Load(CArchive& ar, int version, int documentFileVersion) {
    ar >> face;
    // Only version-1 records of version-3 files use the older layout, which has the Latin face
    // second and trailing values that are skipped.
    if (version == 1 && documentFileVersion == 3) {
        CString latin;
        ar >> latin;
        secondFace = latin;
        ar >> size >> letterItalic >> bold >> italic >> underline;
        DWORD c = 0;
        ar >> c;
        colour = c;
        // Three bytes and five i32 are read and discarded only to stay in step with the record.
        BYTE ignoredBytes[3];
        ar >> ignoredBytes[0] >> ignoredBytes[1] >> ignoredBytes[2];
        for (int i = 0; i < 5; ++i) {
            INT32 ignored;
            ar >> ignored;
        }
        return;
    }
    ar >> size >> letterItalic >> bold >> italic >> underline;
    DWORD c = 0;
    ar >> c;
    colour = c;
    // Eight reserved i32 follow only in document files, and Store writes them as 0.
    if (version == 1) {
        for (int i = 0; i < 8; ++i) {
            INT32 reserved;
            ar >> reserved;
        }
    }
}

void CCharFormat::Store(CArchive& ar, int version) const {
    ar << face;
    ar << size << letterItalic << bold << italic << underline << (DWORD)colour;
    if (version == 1)
        for (int i = 0; i < 8; ++i) ar << (INT32)0;
}

void CFormatChange::ApplyTo(CCharFormat& format) const {
    switch (attribute) {
    case kFace: format.face = face; break;
    case kSize: format.size = size; break;
    case kLetterItalic: format.letterItalic = letterItalic; break;
    case kBold: format.bold = bold; break;
    case kItalic: format.italic = italic; break;
    case kUnderline: format.underline = underline; break;
    case kColour: format.colour = colour; break;
    // An unknown attribute leaves the format as it was.
    default: break;
    }
}
