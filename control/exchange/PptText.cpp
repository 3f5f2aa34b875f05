#include "control/exchange/PptText.h"

#include <algorithm>
#include "control/base/ByteReader.h"
#include "control/base/CharClass.h"
#include "control/base/FontList.h"
#include "control/base/FontSize.h"
#include "control/exchange/PptPictures.h"
#include "control/exchange/PptRecordReader.h"
#include "control/exchange/WordImport.h"
#include "control/base/CharFormat.h"
#include "control/base/ParaFormat.h"
#include "control/text/ParaMark.h"
#include "control/text/PictureElement.h"
#include "control/text/TextFrame.h"

namespace {

// Paragraph-run mask bits and the fields they select, in the order the runs hold them.
enum : uint32_t {
    kPfBulletFlags = 0x000F,
    kPfHasBullet = 0x0001,  // the flags say whether the paragraph has a bullet
    kPfBulletChar = 0x0080,
    kPfBulletFont = 0x0010,
    kPfBulletSize = 0x0040,
    kPfBulletColour = 0x0020,
    kPfAlign = 0x0800,
    kPfLineSpacing = 0x1000,
    kPfSpaceBefore = 0x2000,
    kPfSpaceAfter = 0x4000,
    kPfLeftMargin = 0x0100,
    kPfIndent = 0x0400,
    kPfDefaultTab = 0x8000,
    kPfTabStops = 0x100000,
    kPfFontAlign = 0x10000,
    kPfWrapFlags = 0xE0000,
    kPfTextDirection = 0x200000,
};

// Character-run mask bits.
enum : uint32_t {
    kCfNumbering = 0x3C00,  // the style field's bits that name the paragraph's numbering
    kCfStyleBits = 0x3EB7,  // bold, italic, underline and the other style flags: one field
    kCfBoldItalicUnderline = 0x7,
    kCfTypeface = 0x10000,
    kCfSize = 0x20000,
    kCfColour = 0x40000,
    kCfPosition = 0x80000,
    kCfPp10 = 0x100000,
    kCfEastAsian = 0x200000,
    kCfAnsi = 0x400000,
    kCfSymbol = 0x800000,
    kCfNewEastAsian = 0x1000000,
    kCfComplexScript = 0x2000000,
    kCfPp11 = 0x4000000,
};

// Bits of a paragraph's bullet flags.
constexpr uint16_t kBulletOn = 0x1, kBulletHasFont = 0x2;

constexpr uint32_t kDefaultTextColour = 0x01000000;  // scheme index 1, the text colour
// The longest text kept: a damaged record cannot make the text box's layout run for ever.
constexpr uint32_t kMaxTextChars = 65536;
// The most fields one text replaces.
constexpr size_t kMaxFields = 1024;
// Indent levels beyond this are taken as this one.
constexpr uint16_t kMaxLevel = 8;

// The later-version properties of a paragraph (numbering), of its characters and of its
// language: their mask bits and the fields they select.
enum : uint32_t {
    kPf9BulletBlip = 0x00800000,
    kPf9Scheme = 0x01000000,
    kPf9HasAutoNumber = 0x02000000,
    kCf9Pp10 = 0x00100000,
    kSiSpelling = 0x1,
    kSiLanguage = 0x2,
    kSiAltLanguage = 0x4,
    kSiPp10 = 0x20,
    kSiBidi = 0x40,
    kSiSmartTags = 0x200,
};

// Faces whose characters are pictures rather than letters.
bool IsSymbolFace(const CString& face) {
    CString upper = face;
    upper.MakeUpper();
    return upper.Find(L"SYMBOL") >= 0 || upper.Find(L"WINGDINGS") >= 0 || upper.Find(L"WEBDINGS") >= 0;
}

}  // namespace

CString CPptFontList::GetName(int index) const {
    if (m_faces.empty()) return CString(L"Times New Roman");
    if (index < 0 || index >= (int)m_faces.size()) return m_faces.front().name;
    return m_faces[index].name;
}

bool CPptFontList::IsSymbol(int index) const {
    if (!m_faces.empty() && (index < 0 || index >= (int)m_faces.size())) index = 0;
    return (!m_faces.empty() && m_faces[index].symbol) || IsSymbolFace(GetName(index));
}

bool CPptFontList::Draws(int index, wchar_t character) const {
    const CString face = GetName(index);
    const auto key = std::make_pair(face, character);
    const auto found = m_draws.find(key);
    if (found != m_draws.end()) return found->second;
    const wchar_t characters[] = {character, 0};
    return m_draws[key] = FaceHasCharacters(face, characters);
}

void PptTextDefaults(uint32_t textType, uint16_t& size, uint16_t& centred) {
    switch (textType) {
    case 0:
    case 6: size = 44, centred = 1; break;
    case 1: size = 32, centred = 0; break;
    case 5: size = 32, centred = 1; break;
    default: size = 18, centred = 0; break;
    }
}

uint32_t PptSchemeEntry(uint32_t index, const uint32_t scheme[8]) {
    return index < 8 ? scheme[index] : 0;
}

uint32_t PptTextColour(uint32_t value, const uint32_t scheme[8]) {
    const int8_t index = PptTextSchemeIndex(value);
    return index < 0 ? (value & 0xFFFFFF) : scheme[index];
}

int8_t PptTextSchemeIndex(uint32_t value) {
    const uint32_t index = value >> 24;
    return index > 7 ? (int8_t)-1 : (int8_t)index;
}

void CPptText::SetChars8(const uint8_t* bytes, uint32_t count) {
    m_chars.clear();
    m_replaced.clear();
    for (uint32_t i = 0; i < count && i < kMaxTextChars && bytes[i] != 0; ++i) {
        CPptTextChar c;
        c.size = m_size;
        c.alignment = m_centred;
        c.ch = bytes[i];
        m_chars.push_back(c);
    }
}

void CPptText::SetChars16(const uint8_t* bytes, uint32_t byteCount) {
    m_chars.clear();
    m_replaced.clear();
    const CByteSpan text(bytes, byteCount);
    for (uint32_t i = 0; i + 1 < byteCount && i / 2 < kMaxTextChars; i += 2) {
        CPptTextChar c;
        c.size = m_size;
        c.alignment = m_centred;
        c.ch = (wchar_t)text.U16(i);
        m_chars.push_back(c);
    }
}

template <class Change>
void CPptText::ForRun(uint32_t start, uint32_t count, Change change) {
    const uint32_t length = (uint32_t)m_chars.size();
    if (start >= length) return;
    const uint32_t end = start + std::min(count, length - start);
    for (uint32_t i = start; i < end; ++i) change(m_chars[i]);
}

void CPptText::SetFontRef(uint32_t start, uint32_t count, uint16_t value, int which) {
    ForRun(start, count, [&](CPptTextChar& c) {
        (which == 1 ? c.chineseFace : c.latinFace) = value;
        if (which != 1) c.faceStated = true;
    });
}

void CPptText::SetSize(uint32_t start, uint32_t count, uint16_t size, bool stated) {
    ForRun(start, count, [&](CPptTextChar& c) {
        c.size = size;
        c.sizeStated = stated;
    });
}

void CPptText::SetStyle(uint32_t start, uint32_t count, uint16_t style, uint16_t stated) {
    ForRun(start, count, [&](CPptTextChar& c) {
        c.style = (uint16_t)((c.style & ~stated) | (style & stated));
        c.styleStated |= stated;
    });
}

void CPptText::SetColor(uint32_t start, uint32_t count, uint32_t colour, bool stated, int8_t schemeIndex) {
    ForRun(start, count, [&](CPptTextChar& c) {
        c.colour = colour;
        c.colourStated = stated;
        c.schemeIndex = schemeIndex;
    });
}

void CPptText::SetParagraph(uint32_t start, uint32_t count, uint16_t alignment, uint16_t spacing) {
    ForRun(start, count, [&](CPptTextChar& c) {
        c.alignment = alignment;
        c.alignmentStated = true;
        c.spacing = spacing;
    });
}

void CPptText::SetAllColours(const uint32_t scheme[8]) {
    for (CPptTextChar& c : m_chars) {
        c.colour = scheme[1];
        c.schemeIndex = 1;
    }
}

void CPptText::SetBullet(uint32_t start, uint32_t count, bool on, wchar_t character, int32_t face) {
    ForRun(start, count, [&](CPptTextChar& c) {
        c.bullet = on;
        c.bulletStated = true;
        c.bulletChar = character;
        c.bulletFace = face;
    });
}

void CPptText::SetLevel(uint32_t start, uint32_t count, uint8_t level) {
    ForRun(start, count, [&](CPptTextChar& c) { c.level = level; });
}

void CPptText::SetNumbering(uint32_t start, uint32_t count, uint8_t numbering) {
    ForRun(start, count, [&](CPptTextChar& c) { c.numbering = numbering; });
}

void CPptText::ReplaceChar(uint32_t original, const CString& text) {
    if (m_replaced.size() >= kMaxFields) return;
    int64_t shifted = original;
    for (const auto& [at, growth] : m_replaced) {
        if (at == original) return;  // replaced once already
        if (at < original) shifted += growth;
    }
    if (shifted < 0 || shifted >= (int64_t)m_chars.size()) return;
    const size_t position = (size_t)shifted;
    const CPptTextChar model = m_chars[position];
    m_chars.erase(m_chars.begin() + position);
    const size_t room = kMaxTextChars - std::min<size_t>(m_chars.size(), kMaxTextChars);
    std::vector<CPptTextChar> inserted;
    for (int i = 0; i < text.GetLength() && inserted.size() < room; ++i) {
        CPptTextChar c = model;
        c.ch = text[i];
        inserted.push_back(c);
    }
    m_chars.insert(m_chars.begin() + position, inserted.begin(), inserted.end());
    m_replaced.emplace_back(original, (int)inserted.size() - 1);
}

namespace {

CParaFormat ParagraphFormatOf(const CPptTextChar& c) {
    CParaFormat format;
    switch (c.alignment) {
    case 0: format.alignment = kAlignLeft; break;
    case 1: format.alignment = kAlignCentre; break;
    case 2: format.alignment = kAlignRight; break;
    default: format.alignment = kAlignJustify; break;
    }
    format.lineSpacing = (uint8_t)std::clamp(c.spacing / 50, 1, 5);
    return format;
}

// A bullet picture before the paragraph: the file into the document's media store, as high
// as the text, in the format; false (nothing inserted) without a file or a picture the
// store takes.
bool InsertBulletPicture(CDocContext* document, CTextFrame* frame, int& index, const CString& path,
                         const CCharFormat& format) {
    if (!document || path.IsEmpty()) return false;
    auto picture = std::make_unique<CPictureElement>(document, frame, path);
    if (picture->mediaKey.IsEmpty()) return false;
    picture->FitHeight(format.size);
    picture->format = format;
    frame->InsertAt(index++, picture.release());
    return true;
}

void SetMarkFormat(CTextFrame* frame, int index, const CParaFormat& format) {
    if (index < 0 || index >= frame->GetCount()) return;
    if (auto* mark = dynamic_cast<CParaMark*>(frame->GetAt(index))) mark->paraFormat = format;
}

}  // namespace

namespace {

// Numbers of automatically numbered paragraphs: a paragraph counts on from the one before
// at its level when that one has the same numbering, else starts again; a paragraph at a
// level ends the counting of the deeper levels.
class CAutoNumberCounter {
public:
    // The paragraph's number, or 0 when it is not numbered.
    int Next(const PptAutoNumber* numbering, uint8_t level) {
        if (m_levels.size() > level) m_levels.resize(level + 1);
        if (!numbering) {
            if (m_levels.size() > level) m_levels[level] = Level();
            return 0;
        }
        if (m_levels.size() <= level) m_levels.resize(level + 1);
        Level& l = m_levels[level];
        const bool same = l.number > 0 && l.scheme == numbering->scheme && l.startAt == numbering->startAt;
        l.number = same ? l.number + 1 : numbering->startAt;
        l.scheme = numbering->scheme;
        l.startAt = numbering->startAt;
        return l.number;
    }

private:
    struct Level {
        int number = 0;
        uint16_t scheme = 0, startAt = 0;
    };
    std::vector<Level> m_levels;
};

}  // namespace

CString CPptText::BulletPictureOf(const CPptTextChar& c) const {
    if (!m_bulletPictures || c.numbering >= m_autoNumbers.size()) return CString();
    const int32_t picture = m_autoNumbers[c.numbering].picture;
    return picture >= 0 && picture < m_bulletPictures->GetCount() ? m_bulletPictures->GetAt(picture).path : CString();
}

void CPptText::ConvertToParagraph(const CPptFontList& fonts, CDocContext* document, CTextFrame* frame) const {
    if (!frame) return;
    int index = 0;
    bool paragraphStart = true;
    CAutoNumberCounter counter;
    for (const CPptTextChar& c : m_chars) {
        if (paragraphStart && c.ch != 11) {
            // A numbering shows unless the paragraph itself turns its bullet off (a
            // paragraph that does not say takes its master's bullet, which numbers).
            const PptAutoNumber* numbering =
                (c.bullet || !c.bulletStated) && c.numbering < m_autoNumbers.size() && m_autoNumbers[c.numbering].on
                    ? &m_autoNumbers[c.numbering]
                    : nullptr;
            const int number = counter.Next(c.ch != 13 ? numbering : nullptr, c.level);
            if (number > 0) {
                // The number and a space, in the paragraph's first character's face.
                CCharFormat format;
                format.face = fonts.GetName(c.latinFace);
                format.size = (int16_t)SnapFontSize(c.size * 20);
                format.colour = c.colour;
                const CString shown = PptAutoNumberText(numbering->scheme, number) + L" ";
                for (int i = 0; i < shown.GetLength(); ++i)
                    frame->InsertChar(index, shown[i], format, format.face, format.face);
                paragraphStart = false;
            }
        }
        if (paragraphStart && c.bullet && c.ch != 13 && c.ch != 11) {
            // The bullet and a space, in the paragraph's first character's size and colour. A
            // symbol font's code (a byte, or its private-use form) shows its own picture, the
            // face's character 0xF000 + code in that face, where the face draws that character
            // on this machine, else the round bullet; a character of the Unicode set keeps its
            // shape. The space, and the bullet unless it is a symbol face's picture, are in
            // the text's face when the bullet's face is a symbol font or the bullet a code,
            // else in the bullet's face.
            const int face = c.bulletFace >= 0 ? c.bulletFace : c.latinFace;
            const bool symbol = fonts.IsSymbol(face);
            wchar_t bullet = c.bulletChar;
            const bool code = bullet < 0x20 || IsSymbolPrivateUse(bullet) || (symbol && bullet < 0x100);
            CCharFormat format;
            format.face = fonts.GetName(code || symbol ? c.latinFace : face);
            format.size = (int16_t)SnapFontSize(c.size * 20);
            format.colour = c.colour;
            CCharFormat bulletFormat = format;
            if (code) {
                const wchar_t picture = (wchar_t)(kSymbolPrivateFirst | (bullet & 0xFF));
                const bool drawn = bullet >= 0x20 && fonts.Draws(face, picture);
                bullet = drawn ? picture : (wchar_t)0x2022;
                if (drawn) bulletFormat.face = fonts.GetName(face);
            }
            if (!InsertBulletPicture(document, frame, index, BulletPictureOf(c), format))
                frame->InsertChar(index, bullet, bulletFormat, bulletFormat.face, bulletFormat.face);
            frame->InsertChar(index, L' ', format, format.face, format.face);
        }
        // A line break (11) starts a line of the same paragraph: the text model has no break
        // within a paragraph, so the line becomes a paragraph of its own, but without a bullet
        // or a number of its own. The paragraph's bullet or number goes to its first line that
        // holds text.
        paragraphStart = c.ch == 13 || (c.ch == 11 && paragraphStart);
        CCharFormat format;
        CString latin = fonts.GetName(c.latinFace);
        CString chinese = fonts.GetName(c.chineseFace);
        int fontKind = 0, role = 0;
        CharRole(c.ch, fontKind, role);
        if (fontKind == 1 && !FontIsChinese(latin) && !FontIsChinese(chinese)) chinese = latin;
        format.face = latin;
        format.size = (int16_t)SnapFontSize(c.size * 20);
        format.bold = (c.style & kPptBold) ? 1 : 0;
        format.italic = (c.style & kPptItalic) ? 1 : 0;
        format.underline = (c.style & kPptUnderline) ? kUnderlineSingle : kUnderlineNone;
        format.colour = c.colour;
        const wchar_t ch = c.ch == 11 ? 13 : c.ch;
        frame->InsertChar(index, ch, format, chinese, latin);
        if (ch == 13) SetMarkFormat(frame, index - 1, ParagraphFormatOf(c));
    }
    if (!m_chars.empty()) SetMarkFormat(frame, frame->GetCount() - 1, ParagraphFormatOf(m_chars.back()));
    frame->Relayout(1);
}

// --- style runs ----------------------------------------------------------------------------------

namespace {

// The fields of a paragraph's properties that the import uses, read in the format's order;
// the others are passed over.
struct ParagraphFields {
    uint16_t bulletFlags = 0;
    wchar_t bulletChar = 0x2022;
    int32_t bulletFace = -1;  // the bullet's own face, or -1
    bool hasAlignment = false;
    uint16_t alignment = 0;
    uint16_t spacing = 100;
};

ParagraphFields ReadParagraphFields(CPptRecordReader& r, uint32_t mask) {
    ParagraphFields f;
    if (mask & kPfBulletFlags) f.bulletFlags = r.ReadU16();
    if (mask & kPfBulletChar) f.bulletChar = (wchar_t)r.ReadU16();
    const uint16_t bulletFontRef = (mask & kPfBulletFont) ? r.ReadU16() : 0;
    if ((mask & kPfBulletFont) && (f.bulletFlags & kBulletHasFont)) f.bulletFace = bulletFontRef;
    if (mask & kPfBulletSize) r.ReadU16();
    if (mask & kPfBulletColour) r.ReadU32();
    if (mask & kPfAlign) {
        f.hasAlignment = true;
        f.alignment = r.ReadU16();
    }
    if (mask & kPfLineSpacing) f.spacing = r.ReadU16();
    if (mask & kPfSpaceBefore) r.ReadU16();
    if (mask & kPfSpaceAfter) r.ReadU16();
    if (mask & kPfLeftMargin) r.ReadU16();
    if (mask & kPfIndent) r.ReadU16();
    if (mask & kPfDefaultTab) r.ReadU16();
    if (mask & kPfTabStops) {
        const uint16_t stops = r.ReadU16();
        r.Skip(uint32_t(stops) * 4);
    }
    if (mask & kPfFontAlign) r.ReadU16();
    if (mask & kPfWrapFlags) r.ReadU16();
    if (mask & kPfTextDirection) r.ReadU16();
    return f;
}

// The fields of a character run's properties that the import uses, in the format's order.
struct CharacterFields {
    bool hasStyle = false;
    uint16_t style = 0;
    uint16_t refs[4] = {};
    int refCount = 0;
    bool hasSize = false;
    uint16_t size = 0;
    uint32_t colour = kDefaultTextColour;
};

CharacterFields ReadCharacterFields(CPptRecordReader& r, uint32_t mask) {
    CharacterFields f;
    if (mask & kCfStyleBits) {
        f.hasStyle = true;
        f.style = r.ReadU16();
    }
    if (mask & kCfTypeface) f.refs[f.refCount++] = r.ReadU16();
    if (mask & kCfEastAsian) f.refs[f.refCount++] = r.ReadU16();
    if (mask & kCfAnsi) f.refs[f.refCount++] = r.ReadU16();
    if (mask & kCfSymbol) f.refs[f.refCount++] = r.ReadU16();
    if (mask & kCfSize) {
        f.hasSize = true;
        f.size = r.ReadU16();
    }
    if (mask & kCfColour) f.colour = r.ReadU32();
    if (mask & kCfPosition) r.ReadU16();
    if (mask & kCfPp10) r.ReadU32();
    if (mask & kCfNewEastAsian) r.ReadU16();
    if (mask & kCfComplexScript) r.ReadU16();
    if (mask & kCfPp11) r.ReadU32();
    return f;
}

}  // namespace

void ApplyPptStyleRuns(CPptText& text, CPptRecordReader& r, const PptStyleContext& context) {
    const uint64_t n = (uint64_t)text.GetLength() + 1;
    uint64_t sum = 0;
    while (sum < n && r.Remaining() > 0) {
        const uint32_t count = r.ReadU32();
        const uint16_t level = r.ReadU16();
        const uint32_t mask = r.ReadU32();
        const ParagraphFields f = ReadParagraphFields(r, mask);
        const uint16_t alignment = f.hasAlignment      ? f.alignment
                                   : context.shapeText ? (uint16_t)((context.textAnchor % 6) / 3)
                                                       : 0;
        if (f.hasAlignment || alignment != 0) text.SetParagraph((uint32_t)sum, count, alignment, f.spacing);
        if (mask & kPfHasBullet)
            text.SetBullet((uint32_t)sum, count, (f.bulletFlags & kBulletOn) != 0, f.bulletChar, f.bulletFace);
        text.SetLevel((uint32_t)sum, count, (uint8_t)std::min<uint16_t>(level, kMaxLevel));
        sum += count;
    }
    sum = 0;
    while (sum < n && r.Remaining() > 0) {
        const uint32_t count = r.ReadU32();
        const uint32_t mask = r.ReadU32();
        const uint32_t start = (uint32_t)sum;
        const CharacterFields f = ReadCharacterFields(r, mask);
        if (f.hasStyle) {
            if (mask & kCfBoldItalicUnderline) text.SetStyle(start, count, f.style, mask & kCfBoldItalicUnderline);
            if (mask & kCfNumbering) text.SetNumbering(start, count, (uint8_t)((f.style & kCfNumbering) >> 10));
        }
        // The typeface reference, or without it the East Asian one, is the Latin face.
        if ((mask & (kCfTypeface | kCfEastAsian)) && f.refCount > 0) text.SetFontRef(start, count, f.refs[0], 0);
        if (mask & kCfAnsi) {
            const int which = (mask & kCfEastAsian) ? 1 : 0;
            if (which < f.refCount) text.SetFontRef(start, count, f.refs[which], 1);
        }
        if (f.hasSize) {
            text.SetSize(start, count, f.size);
        } else if (context.shapeText && context.defaultSize != 0) {
            text.SetSize(start, count, context.defaultSize, false);
        }
        if (context.masterScheme)
            text.SetColor(start, count, PptTextColour(f.colour, context.masterScheme), (mask & kCfColour) != 0,
                          PptTextSchemeIndex(f.colour));
        sum += count;
    }
}

// --- the master's text styles ----------------------------------------------------------------------

void ReadPptMasterStyle(CPptRecordReader& r, uint16_t textType, PptMasterLevels& levels, const PptMasterLevels* base) {
    if (base) levels = *base;
    const uint16_t count = r.ReadU16();
    uint16_t next = 0;  // the first level the style has not given yet
    for (uint16_t i = 0; i < count && r.Remaining() > 0; ++i) {
        // The styles of the centred and partial bodies and titles name the level of each.
        const uint16_t level = textType >= kPptCentredBodyType ? r.ReadU16() : i;
        const uint32_t mask = r.ReadU32();
        const ParagraphFields f = ReadParagraphFields(r, mask);
        const uint32_t characterMask = r.ReadU32();
        const CharacterFields cf = ReadCharacterFields(r, characterMask);
        if (level >= levels.size()) continue;
        // A level takes what it does not say from its base's level or the level above it.
        PptMasterLevel& b = levels[level];
        if (base)
            b = (*base)[level];
        else if (level > 0)
            b = levels[level - 1];
        next = std::max<uint16_t>(next, level + 1);
        if (mask & kPfHasBullet) {
            b.stated = true;
            b.on = (f.bulletFlags & kBulletOn) != 0;
        }
        if (mask & kPfBulletChar) b.character = f.bulletChar;
        if (mask & kPfBulletFont) b.face = f.bulletFace;
        if (f.hasAlignment) {
            b.alignmentStated = true;
            b.alignment = f.alignment;
        }
        if ((characterMask & (kCfTypeface | kCfEastAsian)) && cf.refCount > 0) {
            b.faceStated = true;
            b.latinFace = cf.refs[0];
        }
        if (cf.hasSize) {
            b.sizeStated = true;
            b.size = cf.size;
        }
        if (cf.hasStyle) {
            const uint16_t bits = characterMask & kCfBoldItalicUnderline;
            b.style = (uint16_t)((b.style & ~bits) | (cf.style & bits));
            b.styleStated |= bits;
        }
        if (characterMask & kCfColour) {
            b.colourStated = true;
            b.colour = cf.colour;
        }
    }
    // The levels a style without a base leaves out take all from the level above them.
    for (uint16_t level = std::max<uint16_t>(next, 1); !base && level < levels.size(); ++level)
        levels[level] = levels[level - 1];
}

uint16_t PptMasterBaseStyle(uint16_t textType) {
    switch (textType) {
    case 5:
    case 7:
    case 8: return 1;
    case 6: return 0;
    default: return textType;
    }
}

uint16_t PptMasterStyleOf(uint32_t textType) {
    return (uint16_t)std::min<uint32_t>(textType, kPptMasterStyles - 1);
}

void CPptText::TakeMasterStyle(const PptMasterLevels& levels, const uint32_t scheme[8]) {
    for (CPptTextChar& c : m_chars) {
        const PptMasterLevel& b = levels[std::min<size_t>(c.level, levels.size() - 1)];
        if (!c.alignmentStated && b.alignmentStated) c.alignment = b.alignment;
        if (!c.faceStated && b.faceStated) c.latinFace = b.latinFace;
        if (!c.sizeStated && b.sizeStated && b.size > 0) c.size = b.size;
        const uint16_t bits = b.styleStated & ~c.styleStated;
        c.style = (uint16_t)((c.style & ~bits) | (b.style & bits));
        if (!c.colourStated && b.colourStated) {
            c.schemeIndex = PptTextSchemeIndex(b.colour);
            c.colour = b.colour & 0xFFFFFF;
        }
        if (c.schemeIndex >= 0 && scheme) c.colour = scheme[c.schemeIndex];
        if (c.bulletStated || !b.stated) continue;
        c.bullet = b.on;
        c.bulletChar = b.character;
        c.bulletFace = b.face;
    }
}

// --- automatic numbering ---------------------------------------------------------------------------

void ReadPptAutoNumbers(CPptRecordReader& r, std::vector<PptAutoNumber>& numbers) {
    numbers.clear();
    while (r.Remaining() > 0 && numbers.size() < kPptMaxAutoNumbers) {
        PptAutoNumber number;
        const uint32_t pf = r.ReadU32();
        if (pf & kPf9BulletBlip) number.picture = (int16_t)r.ReadU16();
        if (pf & kPf9HasAutoNumber) number.on = r.ReadU16() != 0;
        if (pf & kPf9Scheme) {
            number.scheme = r.ReadU16();
            number.startAt = r.ReadU16();
        }
        if (r.ReadU32() & kCf9Pp10) r.ReadU32();
        const uint32_t si = r.ReadU32();
        if (si & kSiSpelling) r.ReadU16();
        if (si & kSiLanguage) r.ReadU16();
        if (si & kSiAltLanguage) r.ReadU16();
        if (si & kSiBidi) r.ReadU16();
        if (si & kSiPp10) r.ReadU32();
        if (si & kSiSmartTags) r.Skip((uint32_t)std::min<uint64_t>((uint64_t)r.ReadU32() * 4, r.Remaining()));
        numbers.push_back(number);
    }
}

CString PptAutoNumberText(uint16_t scheme, int n) {
    // Each scheme: the number format of the list numbers (0 digits, 1 and 2 upper and lower
    // Roman, 3 and 4 upper and lower letters, 39 Chinese), what comes before and after.
    struct Form {
        int format;
        const wchar_t* before;
        const wchar_t* after;
    };
    static const Form forms[] = {
        {4, L"", L"."},  {3, L"", L"."}, {0, L"", L")"},  {0, L"", L"."}, {2, L"(", L")"}, {2, L"", L")"},
        {2, L"", L"."},  {1, L"", L"."}, {4, L"(", L")"}, {4, L"", L")"}, {3, L"(", L")"}, {3, L"", L")"},
        {0, L"(", L")"}, {0, L"", L""},  {1, L"(", L")"}, {1, L"", L")"}, {39, L"", L""},  {39, L"", L"."},
        {0, L"", L""},   {0, L"", L""},  {0, L"", L""},   {39, L"", L""}, {39, L"", L"."},
    };
    const Form form = scheme < std::size(forms) ? forms[scheme] : Form{0, L"", L"."};
    return CString(form.before) + FormatListNumber(form.format, std::max(n, 1) - 1) + form.after;
}
