// Imported slide text: CPptText holds a flat list of characters, each with its own font
// references, size, style, colour, alignment and line spacing, as the text atoms and the
// style runs of a slide give them; ConvertToParagraph turns it into the structured text of
// a text box.
#pragma once
#include <windows.h>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>
#include "platform/String.h"

class CPptPictureStore;
class CPptRecordReader;
class CTextFrame;
class CDocContext;

// Character style bits.
enum : uint16_t { kPptBold = 0x1, kPptItalic = 0x2, kPptUnderline = 0x4 };

struct CPptTextChar {
    // Indexes into the import's font list; without a reference of its own a character
    // takes the document's first face, its default.
    uint16_t chineseFace = 0;
    uint16_t latinFace = 0;
    uint16_t size = 18;  // points
    uint16_t style = 0;
    uint32_t colour = 0;  // 0x00BBGGRR
    // What the character's own runs state: its Latin face, its size, which of its style bits
    // and its colour; the rest its master's text style may give.
    bool faceStated = false;
    bool sizeStated = false;
    uint16_t styleStated = 0;
    bool colourStated = false;
    // The scheme entry the colour is (-1: a colour of its own), taken again from the scheme of
    // the slide the text shows on.
    int8_t schemeIndex = -1;
    uint16_t alignment = 0;        // 0 left, 1 centre, 2 right, others justified
    bool alignmentStated = false;  // the paragraph's own runs or its shape give the alignment
    uint16_t spacing = 100;        // percent
    wchar_t ch = 0;
    // The paragraph's bullet: shown before its first character, in the bullet's own face
    // (an index into the font list, -1 for the character's face).
    bool bullet = false;
    bool bulletStated = false;  // the paragraph's own runs say whether it has a bullet
    wchar_t bulletChar = 0x2022;
    int32_t bulletFace = -1;
    uint8_t level = 0;      // the paragraph's indent level
    uint8_t numbering = 0;  // which of the text's automatic numberings the paragraph takes
};

// An automatic numbering of bulleted paragraphs: whether it numbers them, its scheme (the
// form of the number, 0 "a." to 15 "I)", then East Asian forms) and its first number.
struct PptAutoNumber {
    bool on = false;
    uint16_t scheme = 3;
    uint16_t startAt = 1;
    // The picture the paragraphs show as their bullet: an index into the document's bullet
    // pictures, -1 for none.
    int32_t picture = -1;
};

// The most numberings one text names (a run names one by four bits).
constexpr size_t kPptMaxAutoNumbers = 16;

// Reads the numbering entries of a text's later-version paragraph properties.
void ReadPptAutoNumbers(CPptRecordReader& reader, std::vector<PptAutoNumber>& numbers);
// The number of a paragraph as its scheme shows it (n from 1).
CString PptAutoNumberText(uint16_t scheme, int n);

// What a master's text style gives the paragraphs of one level: the bullet to those that do
// not state their own, the alignment to those that do not state theirs, and the Latin face,
// size, style bits and colour to the characters that do not state theirs. Each holds only
// where the style states it.
struct PptMasterLevel {
    bool stated = false;  // the style says whether the level has a bullet
    bool on = false;
    wchar_t character = 0x2022;
    int32_t face = -1;
    bool alignmentStated = false;
    uint16_t alignment = 0;
    bool faceStated = false;
    uint16_t latinFace = 0;
    bool sizeStated = false;
    uint16_t size = 0;
    uint16_t styleStated = 0;  // the style bits (kPptBold, ...) the style states
    uint16_t style = 0;
    bool colourStated = false;
    uint32_t colour = 0;  // as a run gives it: a scheme index in the top byte, or the colour
};
// The levels of one text style.
constexpr size_t kPptMasterLevels = 5;
using PptMasterLevels = std::array<PptMasterLevel, kPptMasterLevels>;
// The text styles of a master, by text type: title, body, notes, (unused), other, then the
// centred body, centred title, half body and quarter body, which take what they do not say
// from the body's or the title's style.
constexpr size_t kPptMasterStyles = 9;
// The first text type whose style names the level of each of its levels.
constexpr uint16_t kPptCentredBodyType = 5;
// Reads the levels of a master's text style (the instance of its record is the text type).
// Without a base, a level takes what it does not say from the level above it; with one (the
// style a centred or partial body or title follows), from the base's level.
void ReadPptMasterStyle(CPptRecordReader& reader, uint16_t textType, PptMasterLevels& levels,
                        const PptMasterLevels* base = nullptr);
// The style whose levels a text type's style starts from: the body's for the centred and
// partial bodies, the title's for the centred title, else its own.
uint16_t PptMasterBaseStyle(uint16_t textType);
// The master's style that texts of a type take.
uint16_t PptMasterStyleOf(uint32_t textType);

// The font list of the import: a run's font reference is an index into it.
class CPptFontList {
public:
    // symbol: the font's character set is the symbol set (its codes name pictures).
    void Add(const CString& face, bool symbol = false) { m_faces.push_back({face, symbol}); }
    void Clear() { m_faces.clear(); }
    int GetCount() const { return (int)m_faces.size(); }
    // The face at the index; an index outside the list gives the first face, and an empty
    // list gives "Times New Roman".
    CString GetName(int index) const;
    // The font at the index (as GetName picks it) draws pictures rather than letters: its
    // character set says so, or its face is a known symbol face.
    bool IsSymbol(int index) const;
    // Text in the font at the index (as GetName picks it) draws the character with a glyph of
    // its own on this machine (a face the system lacks does not, unless a stand-in face is its
    // substitute); asked once a face and character.
    bool Draws(int index, wchar_t character) const;

private:
    struct Face {
        CString name;
        bool symbol = false;
    };
    std::vector<Face> m_faces;
    mutable std::map<std::pair<CString, wchar_t>, bool> m_draws;
};

class CPptText {
public:
    CPptText(uint16_t size, uint16_t centred, uint32_t spacing)
        : m_size(size), m_centred(centred), m_spacing(spacing) {}
    virtual ~CPptText() = default;

    // Replace the characters with new ones made with the text's defaults: 8-bit characters
    // up to the first zero byte, or UTF-16 characters (byteCount / 2 of them, zeros kept);
    // at most 65536 characters are kept.
    void SetChars8(const uint8_t* bytes, uint32_t count);
    void SetChars16(const uint8_t* bytes, uint32_t byteCount);

    // Run setters over [start, start + count), cut at the end of the text. which: 1 the
    // Chinese face, 0 the Latin face.
    // The size, colour, and the bits of the style that `stated` names, as the run states them
    // (SetSize and SetColor with stated false: the text's own default for the run).
    void SetFontRef(uint32_t start, uint32_t count, uint16_t value, int which);
    void SetSize(uint32_t start, uint32_t count, uint16_t size, bool stated = true);
    void SetStyle(uint32_t start, uint32_t count, uint16_t style, uint16_t stated);
    void SetColor(uint32_t start, uint32_t count, uint32_t colour, bool stated = true, int8_t schemeIndex = -1);
    void SetParagraph(uint32_t start, uint32_t count, uint16_t alignment, uint16_t spacing);
    // Every character in the scheme's text colour (entry 1).
    void SetAllColours(const uint32_t scheme[8]);
    void SetBullet(uint32_t start, uint32_t count, bool on, wchar_t character, int32_t face);
    void SetLevel(uint32_t start, uint32_t count, uint8_t level);
    void SetNumbering(uint32_t start, uint32_t count, uint8_t numbering);
    // The paragraphs that do not state whether they have a bullet take their level's from
    // the master's style, and those that do not state their alignment its alignment; the
    // characters take the face, size, style bits and colour they do not state from it; the
    // colours that are scheme entries come from the scheme.
    void TakeMasterStyle(const PptMasterLevels& levels, const uint32_t scheme[8]);
    // The automatic numberings the characters' numbering indexes name.
    void SetAutoNumbers(const std::vector<PptAutoNumber>& numbers) { m_autoNumbers = numbers; }
    // The document's bullet pictures, which the numberings' pictures index (may be null).
    void SetBulletPictures(const CPptPictureStore* pictures) { m_bulletPictures = pictures; }
    // The character at the position (counted in the characters as they were set) gives way
    // to the text, which takes its formats (a field of the slide: number, date, footer); an
    // empty text removes it.
    void ReplaceChar(uint32_t position, const CString& text);

    int GetLength() const { return (int)m_chars.size(); }
    const CPptTextChar& GetChar(int index) const { return m_chars[index]; }
    uint16_t GetDefaultSize() const { return m_size; }
    // The text type its header gave (0 title, 1 body, ...).
    void SetTextType(uint32_t type) { m_textType = type; }
    uint32_t GetTextType() const { return m_textType; }

    // Appends every character to the text frame at its insert position (the start), with
    // paragraph marks carrying the paragraph formats, and lays the frame out again. A
    // paragraph whose numbering names a bullet picture that could be read shows that
    // picture (into the document's media store) at the text's height as its bullet.
    void ConvertToParagraph(const CPptFontList& fonts, CDocContext* document, CTextFrame* frame) const;

private:
    template <class Change>
    void ForRun(uint32_t start, uint32_t count, Change change);
    // The file of the bullet picture the paragraph's numbering names; empty for none.
    CString BulletPictureOf(const CPptTextChar& c) const;

    std::vector<CPptTextChar> m_chars;
    std::vector<PptAutoNumber> m_autoNumbers;
    const CPptPictureStore* m_bulletPictures = nullptr;
    uint32_t m_textType = 0;
    // Replaced characters: their position as set and how many characters they grew by.
    std::vector<std::pair<uint32_t, int>> m_replaced;
    uint16_t m_size;
    uint16_t m_centred;
    uint32_t m_spacing;
};

// The texts of one slide in the slide list, in order.
class CPptTextList {
public:
    void Add(std::unique_ptr<CPptText> text) { m_texts.push_back(std::move(text)); }
    CPptText* GetAt(int index) const {
        return index >= 0 && index < (int)m_texts.size() ? m_texts[index].get() : nullptr;
    }
    CPptText* GetLast() const { return m_texts.empty() ? nullptr : m_texts.back().get(); }
    int GetCount() const { return (int)m_texts.size(); }

private:
    std::vector<std::unique_ptr<CPptText>> m_texts;
};

// Size and centred flag of new text by the text header's text type.
void PptTextDefaults(uint32_t textType, uint16_t& size, uint16_t& centred);

// The colour of a text run: the top byte is a scheme index (0-7) or, above 7, says the low
// 24 bits are the colour.
uint32_t PptTextColour(uint32_t value, const uint32_t scheme[8]);
// The scheme index of a text run's colour, or -1 for a colour of its own.
int8_t PptTextSchemeIndex(uint32_t value);
// A scheme reference of a shape: the scheme's colour at the index; an index the eight
// colours do not have reads as black.
uint32_t PptSchemeEntry(uint32_t index, const uint32_t scheme[8]);

// What the style runs of a text take from their shape and import.
struct PptStyleContext {
    bool shapeText = false;    // true in the slide pass (the shape's own text)
    uint32_t textAnchor = 0;   // the shape's text anchor
    uint16_t defaultSize = 0;  // the shape's default size (0: none)
    const uint32_t* masterScheme = nullptr;
};

// Reads the paragraph runs and then the character runs of a style atom over the text.
void ApplyPptStyleRuns(CPptText& text, CPptRecordReader& reader, const PptStyleContext& context);
