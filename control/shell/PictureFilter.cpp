/*
 * Builds the picture-file open filter and passes it, with the title, to the shared open-file
 * prompt, which fills path. The first entry uses the caller's label and matches all nine picture
 * extensions at once; the pairs after it offer one type each.
 */
#include "control/shell/PictureFilter.h"

#include "control/document/QivDoc.h"

bool AskPictureFilePath(const wchar_t* allLabel, const wchar_t* title, CString& path) {
    // The entries alternate label and pattern, so each label is followed by the pattern it names.
    // The first pattern joins all nine extensions with semicolons.
    return AskOpenFilePath({allLabel,
                            L"*.bmp;*.gif;*.emf;*.wmf;*.jpg;*.tif;*.tga;*.pcx;*.png",
                            L"Bitmaps Files(*.bmp)",
                            L"*.bmp",
                            L"GIF Files(*.gif)",
                            L"*.gif",
                            L"JPEG Files(*.jpg)",
                            L"*.jpg",
                            L"TIFF Files(*.tif)",
                            L"*.tif",
                            L"TGA Files(*.tga)",
                            L"*.tga",
                            L"PCX Files(*.pcx)",
                            L"*.pcx",
                            L"PNG Files(*.png)",
                            L"*.png",
                            L"Enhanced MetaFile (*.emf)",
                            L"*.emf",
                            L"Window MetaFile (*.wmf)",
                            L"*.wmf"},
                           title, path);
}
