// The images of the palette strips that no palette shows, whatever the caret stands on and
// whatever the system language: they stay the transparent colour. Every other image of the
// strips 8185-8259 is shown by some palette in some state and must get a picture; the
// palette-art program fails when one did not, or when one listed here did.
#pragma once

struct UnusedPaletteImages {
    int strip;
    int first, last;  // images first to last
    const char* reason;
};

inline constexpr UnusedPaletteImages kUnusedPaletteImages[] = {
    {8186, 35, 35, "the accent cells use images 0-34"},
    {8187, 29, 35, "the under-decoration cells use images 0-28"},
    {8188, 33, 35, "the over-decoration cells use images 0-32"},
    {8189, 21, 23, "the fraction cells use images 0-20"},
    {8190, 14, 15, "the radical cells use images 0-13"},
    {8192, 19, 19, "between the matrix presets (0-18) and the determinants (20-22)"},
    {8192, 27, 27, "the matrix cells use images 0-26"},
    {8193, 7, 7, "the column-calculation row ends in the More cell, whose picture is IDB_MORE24"},
    {8206, 0, 15, "no palette loads this strip"},
    {8207, 0, 15, "no palette loads this strip"},
    {8212, 56, 59, "the large-operator cells use images 0-55"},
    {8213, 24, 51, "the function palette takes only its two number-set rows (0-23) from this strip"},
    {8222, 34, 34, "the third nested map (36862) has no cell"},
    {8222, 37, 39, "the mapping cells use images 0-36"},
    {8225, 39, 39, "between the equation cells (36-38) and the row cells (40, 41)"},
    {8225, 42, 43, "the brace-group cells use images 0-41"},
    {8226, 30, 35, "the set cells use images 0-29"},
    {8227, 0, 15, "no palette loads this strip"},
    {8228, 9, 11, "the shell cells use images 0-8"},
    {8229, 18, 19, "the template cells use images 0-17"},
    {8230, 0, 0, "element cells show image Z, and there is no element 0"},
    {8230, 57, 71, "the lanthanides have no element cell (Chinese systems show their names as characters)"},
    {8230, 89, 119, "the actinides and later elements have no element cell"},
    {8231, 78, 79, "the template cells use images 0-77"},
    {8243, 0, 0, "element cells show image Z, and there is no element 0"},
    {8243, 57, 71, "the lanthanides have no element cell (their names are character cells)"},
    {8243, 89, 119, "the actinides and later elements have no element cell"},
    {8244, 13, 15, "row 0 of the chemical formulas uses images 0-12"},
    {8245, 23, 23, "the formula cells use images 0-22"},
    {8246, 49, 51, "the formula cells use images 0-48"},
    {8247, 12, 15, "the formula cells use images 0-11"},
    {8248, 39, 39, "the formula cells use images 0-38"},
    {8252, 5, 7, "the formula cells use images 0-4"},
    {8253, 15, 15, "the formula cells use images 0-14"},
    {8254, 5, 7, "the formula cells use images 0-4"},
    {8255, 15, 15, "the valence marks are images 0-14"},
    {8256, 12, 51, "the function palette takes only its row of function templates (0-11) from this strip"},
    {8257, 18, 91, "the reaction-condition cells of Chinese systems use images 0-17"},
    {8258, 0, 0, "the power templates start at image 1"},
    {8258, 127, 127, "the power and index templates use images 1-126"},
    {8259, 69, 92, "no cell of the larger script palette shows these"},
    {8259, 96, 101, "no cell of the larger script palette shows these"},
};

// The reason the image is never shown, or null when some palette shows it.
inline const char* UnusedPaletteImageReason(int strip, int image) {
    for (const UnusedPaletteImages& u : kUnusedPaletteImages)
        if (u.strip == strip && image >= u.first && image <= u.last) return u.reason;
    return nullptr;
}
