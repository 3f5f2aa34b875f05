// The codes the whole control shares: the kind codes of its elements, the document colour
// codes, the record modes of every load and store routine and the file versions.
#pragma once
#include <windows.h>
#include <cstdint>

// --- kind codes (the kind code of CDocElement) ---------------------------------------------
// Board objects: written before every stored object.
enum : UINT16 {
    kKindAudio = 17,
    kKindPicture = 18,
    kKindVideo = 19,
    kKindFlc = 20,
    kKindTable = 21,
    kKindShape = 22,  // the shape id follows the kind code in storage
    kKindStrokeAnim = 23,
    kKindChart = 29,
    kKindFlash = 30,
    kKindTextBox = 48,
    kKindSelection = 49,  // never stored
    kKindGroup = 50,
};
// Texts and frames.
constexpr UINT16 kKindTableElement = 3;         // the table model of a table object
constexpr uint16_t kKindTextFrame = 25;         // a text frame (a table cell's text)
constexpr UINT16 kKindLabelFrame = 31;          // the caption frame of an object
constexpr uint16_t kKindTextBoxParagraph = 48;  // the text of a text box
// The vertical alignment byte of table cells and text boxes: centred.
constexpr uint8_t kVerticalAlignCentre = 32;

// --- document colour codes (resolved by the document when painted) -------------------------
constexpr DWORD kColourAutoForeground = 0x80000001u;
constexpr DWORD kColourAutoBackground = 0x80000002u;
// No colour: as a shadow colour, no shadow; in the colour pickers, the "no colour" choice.
constexpr DWORD kColourNone = 0x80000003u;
// The base colour of the shape at half its lightness (its shadow by default).
constexpr DWORD kColourHalfLightness = 0x80000004u;

// --- record modes ---------------------------------------------------------------------------
// ObjectRecordMode: the mode every load and store routine of the control takes, handed
// down unchanged by pages, lists, groups, tables and text containers.
enum ObjectRecordMode : int {
    kRecordModeDocument = 1,       // document files, written and read by the document
    kRecordModeSnapshot = 2,       // in-memory page snapshots for undo and redo
    kRecordModeClipboard = 3,      // the private clipboard; a loaded element gets a new id
    kRecordModeSelfContained = 5,  // dependent data written in full; no caller chooses it
};

// --- file versions --------------------------------------------------------------------------
// The version byte of the document file: 4 is this system's, 3 the only older form.
constexpr int kFileVersionCurrent = 4;
constexpr int kFileVersionOld = 3;
