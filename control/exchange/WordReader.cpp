// The reader of the word processor's binary documents. The file information block at the
// start of the document stream locates everything else: the piece table that maps
// character positions to the bytes of the text, the property pages of runs and
// paragraphs, the style sheet, the font table, the sections, the list tables and the
// drawing records. All of it is read from memory copies of the streams, every access
// bounds-checked.
#include "control/exchange/WordReader.h"

#include <windows.h>
#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include "control/base/ByteReader.h"
#include "control/exchange/CompoundFile.h"
#include "control/exchange/OfficeDrawingRecords.h"

namespace {

// A bounds-checked view of a stream: reads outside it give zero.
using Bytes = CByteSpan;

constexpr uint16_t kIdentWord97 = 0xA5EC;
constexpr uint16_t kIdentWord6 = 0xA5DC;
constexpr uint16_t kFlagComplex = 0x0004;
constexpr uint16_t kFlagEncrypted = 0x0100;
constexpr uint16_t kFlagWhichTable = 0x0200;
constexpr uint16_t kFlagObfuscated = 0x8000;
constexpr uint32_t kCompressedPiece = 0x40000000;
constexpr int32_t kMaxCharacters = 4 * 1024 * 1024;
constexpr size_t kMaxTableRows = 4096;
constexpr uint64_t kSprmBudget = 256ull * 1024 * 1024;
constexpr int kMaxStyleDepth = 16;
constexpr int kMaxRecordDepth = 16;
constexpr size_t kPage = 512;

// Indexes of the offset/length pairs of the file information block.
enum FcLcb : int {
    kStshf = 1,
    kPlcfSed = 6,
    kPlcfBteChpx = 12,
    kPlcfBtePapx = 13,
    kSttbfFfn = 15,
    kClx = 33,
    kPlcSpaMom = 40,
    kDggInfo = 50,
    kPlfLst = 73,
    kPlfLfo = 74,
};

// Word 97 property modifiers.
enum : uint16_t {
    kSprmCFData = 0x0806,
    kSprmCFOle2 = 0x080A,
    kSprmCPicLocation = 0x6A03,
    kSprmCIstd = 0x4A30,
    kSprmCFBold = 0x0835,
    kSprmCFItalic = 0x0836,
    kSprmCKul = 0x2A3E,
    kSprmCIco = 0x2A42,
    kSprmCHps = 0x4A43,
    kSprmCRgFtc0 = 0x4A4F,
    kSprmCRgFtc1 = 0x4A50,
    kSprmCFSpec = 0x0855,
    kSprmCSymbol = 0x6A09,
    kSprmPIstd = 0x4600,
    kSprmPJc80 = 0x2403,
    kSprmPJc = 0x2461,
    kSprmPDxaRight80 = 0x840E,
    kSprmPDxaLeft80 = 0x840F,
    kSprmPDxaLeft180 = 0x8411,
    kSprmPDxaRight = 0x845D,
    kSprmPDxaLeft = 0x845E,
    kSprmPDxaLeft1 = 0x8460,
    kSprmPFInTable = 0x2416,
    kSprmPFTtp = 0x2417,
    kSprmPIlvl = 0x260A,
    kSprmPIlfo = 0x460B,
    kSprmPDcs = 0x442C,
    kSprmPFInnerTableCell = 0x244B,
    kSprmPFInnerTtp = 0x244C,
    kSprmPItap = 0x6649,
    kSprmPHugePapx = 0x6645,
    kSprmPHugePapx2 = 0x6646,
    kSprmTDefTable = 0xD608,
    kSprmPChgTabs = 0xC615,
    kSprmSXaPage = 0xB01F,
    kSprmSYaPage = 0xB020,
    kSprmSDxaLeft = 0xB021,
    kSprmSDxaRight = 0xB022,
    kSprmSDyaTop = 0x9023,
    kSprmSDyaBottom = 0x9024,
};

constexpr uint16_t kInstanceWmf = 0x216;
constexpr uint16_t kInstanceDib = 0x7A8;
// A picture descriptor of older files: the mapping mode that marks a bitmap, the flags word
// with its bitmap flag, and the device bitmap's description.
constexpr uint16_t kOldBitmapMapping = 99;
constexpr size_t kPicfFlagsAt = 0x2C;
constexpr uint16_t kPicfBitmapFlag = 0x20;
constexpr size_t kPicfBitmapAt = 0x0E;
constexpr size_t kBitmapBytes = 14;
constexpr size_t kBitmapFileHeaderBytes = 14;
// The header of older files: the first property pages and how many pages there are.
constexpr size_t kOldPnChpFirstAt = 0x18A;
constexpr size_t kOldPnPapFirstAt = 0x18C;
constexpr size_t kOldCpnBteChpAt = 0x18E;
constexpr size_t kOldCpnBtePapAt = 0x190;
constexpr uint64_t kMaxMadeBlipBytes = 256ull * 1024 * 1024;
constexpr uint32_t kFbseBytes = 36;

// Word 97 codes that only the translated Word 6/95 lists carry: automatic numbering.
enum : uint16_t {
    kSprmPAnld80 = 0xC63E,
    kSprmPNLvlAnm80 = 0x2640,
};
constexpr size_t kAnld97Bytes = 84;        // the numbering's form with 16-bit characters
constexpr size_t kAnld6Bytes = 52;         // the same with 8-bit characters
constexpr uint8_t kOldSprmSOlstAnm = 133;  // a section's outline numbering

// Word 6 and 95 property codes are one byte; the operand's size follows from the code.
enum OldOperand : int8_t {
    kOldUnknown = -1,     // a code these versions do not define: the rest of the list is skipped
    kOldVariable = -2,    // a length byte, then that many bytes
    kOldVariable16 = -3,  // a 16-bit length (one more than the bytes that follow), then the bytes
    kOldTabs = -4,        // as kOldVariable, the form of the tab changes
};

int8_t OldOperandSize(uint8_t code) {
    switch (code) {
    case 0: return 0;  // padding
    case 2: return 2;
    case 3:
    case 12:
    case 15:
    case 52: return kOldVariable;
    case 23: return kOldTabs;
    case 20: return 4;
    case 16:
    case 17:
    case 18:
    case 19:
    case 21:
    case 22:
    case 26:
    case 27:
    case 28: return 2;
    case 59:
    case 60: return 2;
    case 111:
    case 112:
    case 113:
    case 114: return 2;  // far-east fonts and character scale
    case 68:
    case 74:
    case 81:
    case 82:
    case 103:
    case 105:
    case 106:
    case 108: return kOldVariable;
    case 69:
    case 72:
    case 80:
    case 93:
    case 96:
    case 97:
    case 99:
    case 101:
    case 107:
    case 109:
    case 110: return 2;
    case 70: return 4;
    case 73:
    case 95: return 3;
    case 83: return 0;
    case 120: return 12;
    case 121:
    case 122:
    case 123:
    case 124: return 2;
    case 133: return kOldVariable;
    case 136:
    case 137: return 3;
    case 140:
    case 141:
    case 144:
    case 145:
    case 148:
    case 149:
    case 154:
    case 155:
    case 156:
    case 157: return 2;
    case 160:
    case 161: return 2;
    case 182:
    case 183:
    case 184:
    case 189:
    case 195:
    case 197:
    case 198: return 2;
    case 187: return 12;
    case 188:
    case 190: return kOldVariable16;
    case 191: return kOldVariable;
    case 192:
    case 194:
    case 196:
    case 200: return 4;
    case 193:
    case 199: return 5;
    default: break;
    }
    if (code >= 164 && code <= 171) return 2;
    if ((code >= 4 && code <= 11) || code == 13 || code == 14 || code == 24 || code == 25 || code == 29) return 1;
    if ((code >= 30 && code <= 36) || (code >= 38 && code <= 43) || (code >= 45 && code <= 49)) return 2;
    if (code == 37 || code == 44 || code == 50 || code == 51 || (code >= 53 && code <= 58)) return 1;
    if ((code >= 65 && code <= 67) || code == 71 || code == 75 || (code >= 84 && code <= 92)) return 1;
    if (code == 61 || code == 94 || code == 98 || code == 100 || code == 102 || code == 104 || code == 115 ||
        code == 116 || code == 117 || code == 118 || code == 119)
        return 1;
    if ((code >= 131 && code <= 132) || code == 138 || code == 139 || code == 142 || code == 143 ||
        (code >= 146 && code <= 147) || (code >= 150 && code <= 153) || code == 158 || code == 159 || code == 162 ||
        code == 163 || code == 185 || code == 186)
        return 1;
    return kOldUnknown;
}

// The Word 97 code of an older code whose operand keeps its form; 0 for codes this reader
// takes in another form or not at all.
uint16_t NewCodeOf(uint8_t code) {
    switch (code) {
    case 2: return 0x4600;  // paragraph style
    case 5: return 0x2403;  // justification
    case 13: return kSprmPNLvlAnm80;
    case 16: return 0x840E;   // right indent
    case 17: return 0x840F;   // left indent
    case 19: return 0x8411;   // first-line indent
    case 24: return 0x2416;   // in a table
    case 25: return 0x2417;   // row end
    case 71: return 0x0806;   // field data
    case 75: return 0x080A;   // embedded object
    case 80: return 0x4A30;   // character style
    case 85: return 0x0835;   // bold
    case 86: return 0x0836;   // italic
    case 94: return 0x2A3E;   // underline
    case 98: return 0x2A42;   // colour
    case 99: return 0x4A43;   // size
    case 111: return 0x4A4F;  // the font of Latin text
    case 112: return 0x4A50;  // the font of far-east text
    case 117: return 0x0855;  // special character
    case 164: return 0xB01F;  // page width
    case 165: return 0xB020;  // page height
    case 166: return 0xB021;  // left margin
    case 167: return 0xB022;  // right margin
    case 168: return 0x9023;  // top margin
    case 169: return 0x9024;  // bottom margin
    default: return 0;
    }
}

void PutCode(std::vector<uint8_t>& out, uint16_t code) {
    out.push_back((uint8_t)code);
    out.push_back((uint8_t)(code >> 8));
}

// Translates a Word 6/95 property list into the Word 97 codes that the applying code reads:
// codes the import uses are carried over (the font into both font slots, the picture's
// offset without its length byte, the numbering's form and the table row with the wider
// layouts of Word 97); the others are left out.
// Calls visit(code, operand, size) for each code of an older property list; an unknown code
// or an operand that runs past the list ends it.
template <typename Visit>
void ForEachOldSprm(const uint8_t* p, size_t n, Visit visit) {
    size_t at = 0;
    while (at < n) {
        const uint8_t code = p[at];
        const int8_t kind = OldOperandSize(code);
        size_t operand = at + 1, size = 0;
        if (kind == kOldUnknown) return;
        if (kind >= 0) {
            size = (size_t)kind;
        } else if (kind == kOldVariable16) {
            if (operand + 2 > n) return;
            const uint16_t cb = (uint16_t)(p[operand] | (p[operand + 1] << 8));
            size = 2 + (cb ? cb - 1u : 0u);
        } else {
            if (operand + 1 > n) return;
            size = 1 + (size_t)p[operand];
        }
        if (size > n - operand) return;
        if (!visit(code, p + operand, size)) return;
        at = operand + size;
    }
}

std::vector<uint8_t> TranslateOldGrpprl(const uint8_t* p, size_t n) {
    std::vector<uint8_t> out;
    ForEachOldSprm(p, n, [&](uint8_t code, const uint8_t* op, size_t size) {
        if (const uint16_t code97 = NewCodeOf(code)) {
            PutCode(out, code97);
            out.insert(out.end(), op, op + size);
        } else if (code == 93) {  // the font, for Latin and far-east text alike
            PutCode(out, 0x4A4F);
            out.insert(out.end(), op, op + 2);
            PutCode(out, 0x4A50);
            out.insert(out.end(), op, op + 2);
        } else if (code == 68 && size >= 5) {  // the picture's offset after its length byte
            PutCode(out, 0x6A03);
            out.insert(out.end(), op + 1, op + 5);
        } else if (code == 12 && size >= 1 + kAnld6Bytes) {
            // The numbering's form with its 20 bytes of fields and 32 characters widened.
            PutCode(out, kSprmPAnld80);
            out.push_back((uint8_t)kAnld97Bytes);
            out.insert(out.end(), op + 1, op + 21);
            for (size_t c = 0; c < 32; ++c) {
                out.push_back(op[21 + c]);
                out.push_back(0);
            }
        } else if ((code == 188 || code == 190) && size >= 3) {
            // A table row: boundaries as they are, cell descriptors of 10 bytes become 20
            // (their flags first; vertical merging and alignment are Word 97's own).
            const uint8_t cells = op[2];
            const size_t boundaries = 2 * ((size_t)cells + 1);
            if (size < 3 + boundaries) return false;
            std::vector<uint8_t> def(op + 2, op + 3 + boundaries);
            for (uint8_t c = 0; c < cells; ++c) {
                const size_t tc = 3 + boundaries + 10ull * c;
                uint8_t wide[20] = {};
                if (tc + 2 <= size) wide[0] = (uint8_t)(op[tc] & 0x03);
                def.insert(def.end(), wide, wide + 20);
            }
            PutCode(out, 0xD608);
            const uint16_t cb = (uint16_t)std::min<size_t>(def.size() + 1, 0xFFFF);
            out.push_back((uint8_t)cb);
            out.push_back((uint8_t)(cb >> 8));
            out.insert(out.end(), def.begin(), def.begin() + (cb - 1));
        }
        return true;
    });
    return out;
}

// Calls visit(code, operand) for each modifier of a property list; a modifier whose
// operand runs past the list ends it.
template <typename Visit>
void ForEachSprm(Bytes grpprl, Visit visit) {
    size_t at = 0;
    while (at + 2 <= grpprl.Size()) {
        const uint16_t code = grpprl.U16(at);
        size_t operand = at + 2;
        size_t size = 0;
        switch (code >> 13) {
        case 0:
        case 1: size = 1; break;
        case 2:
        case 4:
        case 5: size = 2; break;
        case 3: size = 4; break;
        case 7: size = 3; break;
        default:
            if (code == kSprmTDefTable || code == 0xD606) {
                const uint16_t cb = grpprl.U16(operand);
                size = 2 + (cb ? cb - 1u : 0u);
            } else if (code == kSprmPChgTabs) {
                size = 1 + grpprl.U8(operand);
            } else {
                size = 1 + grpprl.U8(operand);
            }
            break;
        }
        if (!grpprl.Has(operand, size)) return;
        visit(code, grpprl.Sub(operand, size));
        at = operand + size;
    }
}

// A font name in the code page of the font's character set; bytes that do not convert
// stand for themselves.
CString FontNameText(uint8_t charset, const uint8_t* bytes, size_t length) {
    CString name;
    if (!length) return name;
    CHARSETINFO info = {};
    UINT codePage = 1252;
    if (::TranslateCharsetInfo(reinterpret_cast<DWORD*>((uintptr_t)charset), &info, TCI_SRCCHARSET))
        codePage = info.ciACP;
    std::wstring wide(length, L'\0');
    const int n =
        ::MultiByteToWideChar(codePage, 0, reinterpret_cast<const char*>(bytes), (int)length, wide.data(), (int)length);
    if (n > 0) {
        wide.resize(n);
        return CString(wide.c_str());
    }
    for (size_t i = 0; i < length; ++i) name += (wchar_t)bytes[i];
    return name;
}

// A level text in the form of Word 97's: the characters before the number, the numbers of
// the levels above when the level shows them, the level's own number (units 0 to 8 stand
// for the numbers of the levels) and the characters after it.
std::wstring OldLevelText(int k, const std::wstring& before, const std::wstring& after, bool previous) {
    std::wstring text = before;
    for (int j = 0; previous && j < k; ++j) {
        text += (wchar_t)j;
        text += L'.';
    }
    text += (wchar_t)k;
    return text + after;
}

// Nine levels that show no number: the headings of a document whose sections give no
// outline numbering.
std::array<WordListLevel, 9> UnnumberedLevels() {
    std::array<WordListLevel, 9> levels;
    for (WordListLevel& level : levels) level.nfc = kWordNumberFormatNone;
    return levels;
}

// Nine decimal levels, each its own number and a full stop.
std::array<WordListLevel, 9> PlainLevels() {
    std::array<WordListLevel, 9> levels;
    for (int k = 0; k < 9; ++k) levels[k].text = std::wstring(1, (wchar_t)k) + L".";
    return levels;
}

struct Piece {
    int32_t cpStart = 0, cpEnd = 0;
    uint32_t offset = 0;  // byte offset of the first character in the document stream
    bool eightBit = true;
    uint16_t prm = 0;
};

struct Style {
    uint16_t kind = 0;  // 1 paragraph, 2 character
    uint16_t base = 0x0FFF;
    Bytes papx, chpx;
    int state = 0;  // 0 not resolved, 1 resolving, 2 resolved
    WordPap pap;
    WordChp chp;
};

// A paragraph as the first pass finds it; its properties are resolved again when it is
// reported, so that a document of many paragraphs keeps little per paragraph.
struct Para {
    int32_t start = 0, end = 0;  // end is one past the mark, or the range end
    bool marked = false;
    bool cellEnd = false;
    bool rowEnd = false;
    int32_t table = -1;  // index of its table, -1 outside tables
    int32_t row = 0, cell = 0;
};

struct FspaEntry {
    int32_t cp = 0;
    uint32_t spid = 0;
    WordAnchor anchor;
};

bool ReadStream(CfbFile* cfb, const wchar_t* path, std::vector<uint8_t>& out) {
    CfbStream* stream = cfb_open_stream_by_path(cfb, path, nullptr);
    if (!stream) return false;
    bool ok = stream->size <= kWordMaxStreamBytes;
    if (ok) {
        try {
            out.resize(stream->size);
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    if (ok && stream->size) ok = cfb_read(stream, out.data(), stream->size, nullptr) == stream->size;
    cfb_close_stream(stream, nullptr);
    if (!ok) out.clear();
    return ok;
}

}  // namespace

struct CWordReader::Impl {
    std::vector<uint8_t> docBytes, tableBytes, dataBytes;
    Bytes doc, table, data;
    WordVersion version = WordVersion::word97;
    uint16_t flags = 0;
    Bytes fcLcb;  // the offset/length pairs
    int fcLcbCount = 0;

    std::vector<Piece> pieces;
    std::vector<Bytes> prcs;
    std::vector<uint32_t> chpFc, chpPn, papFc, papPn;
    std::vector<Style> styles;
    WordChp defaultChp;
    std::vector<CString> fonts;
    std::vector<uint8_t> fontCharsets;  // by font, for the 8-bit text of older files
    uint16_t language = 0;              // the file's language id (older files)
    WordSep sep;
    bool hasSep = false;
    std::vector<WordList> lists;
    std::vector<int32_t> lfoIds;
    std::vector<int> lfoOwn;             // per override: its list instance in `lists`, or -1
    std::map<int32_t, size_t> listById;  // the first list of each id
    std::vector<FspaEntry> spas;
    Bytes dgg;
    std::vector<std::unique_ptr<WordTable>> tables;

    uint32_t Fc(int index) const { return index < fcLcbCount ? fcLcb.U32(index * 8) : 0; }
    uint32_t Lcb(int index) const { return index < fcLcbCount ? fcLcb.U32(index * 8 + 4) : 0; }
    Bytes TablePart(int index) const {
        const uint32_t fc = Fc(index), lcb = Lcb(index);
        return table.Has(fc, lcb) ? table.Sub(fc, lcb) : Bytes();
    }

    bool Old() const { return version != WordVersion::word97; }
    // A property list in the Word 97 codes: Word 97 lists as they are, older lists
    // translated once and kept for the reader's life.
    Bytes Native(Bytes grpprl) const;
    mutable std::map<std::pair<const uint8_t*, size_t>, size_t> translatedAt;
    mutable std::deque<std::vector<uint8_t>> translated;
    mutable std::map<uint16_t, std::vector<uint8_t>> singleProperties;
    // Numbered paragraphs of older files as lists: the outline list and one list for each
    // run of numbered paragraphs.
    void NumberOldParagraph(WordPap& pap, bool& inRun);
    // The section's outline numbering: the forms of the heading levels that carry none.
    // Without one in the file the headings show no number.
    std::array<WordListLevel, 9> outline = UnnumberedLevels();
    void ReadOutline(Bytes op);
    size_t oldRuns = 0;
    // Pictures of older files, given the form of picture records.
    struct MadeBlip {
        uint16_t type = 0, instance = 0;
        std::vector<uint8_t> body;
    };
    mutable std::map<size_t, MadeBlip> madeBlips;  // by the descriptor's offset
    mutable uint64_t madeBlipBytes = 0;
    bool OldPicture(Bytes picf, size_t start, WordInlinePicture& picture) const;
    bool OldMetafile(Bytes picf, Bytes wmf, const WordInlinePicture& picture, MadeBlip& blip) const;
    bool OldBitmap(Bytes picf, Bytes data, MadeBlip& blip) const;
    // The rows of a device bitmap as a packed device-independent bitmap.
    static bool DeviceBitmap(Bytes bm, Bytes bits, std::vector<uint8_t>& dib);

    bool ReadFib(int32_t& ccpText, int32_t& ccpFtn);
    bool ReadPieces();
    void ReadBins(int index, std::vector<uint32_t>& fcs, std::vector<uint32_t>& pns);
    void AddUnlistedPages(int index, std::vector<uint32_t>& fcs, std::vector<uint32_t>& pns) const;
    void ReadStyles();
    void ReadFonts();
    void ReadSection();
    void ReadLists();
    static bool ReadListLevel(const Bytes& bytes, size_t& at, WordListLevel& level);
    void ReadAnchors();

    // The piece holding the position (pieces are sorted), or -1.
    int PieceAt(int32_t cp) const;
    uint32_t ByteOffset(const Piece& piece, int32_t cp) const {
        const uint32_t step = piece.eightBit ? 1 : 2;
        return piece.offset + (uint32_t)(cp - piece.cpStart) * step;
    }
    // The character at the position; false when its bytes are outside the stream.
    bool CharAt(int piece, int32_t cp, uint16_t& code) const;

    // A property page entry for the byte offset: the 512-byte page and the entry's
    // offset in it (0: no properties).
    bool FindFkpEntry(const std::vector<uint32_t>& fcs, const std::vector<uint32_t>& pns, uint32_t fc, bool paragraphs,
                      Bytes& page, size_t& entry) const;
    Bytes Chpx(uint32_t fc, uint64_t& key) const;
    void Papx(uint32_t fc, uint16_t& istd, Bytes& grpprl) const;
    Bytes PieceGrpprl(const Piece& piece) const;

    const Style* StyleAt(uint16_t istd);
    void Resolve(uint16_t istd, int depth);
    WordPap ParagraphProperties(int piece, int32_t markCp);
    WordChp CharacterProperties(int piece, int32_t cp, uint16_t paraIstd, uint64_t& key);

    // Property lists read in one import, in bytes: a damaged file that names long lists
    // over and over gets its later properties from the styles alone.
    uint64_t sprmBudget = kSprmBudget;
    bool Spend(Bytes grpprl);
    void ApplyChp(WordChp& chp, const WordChp& styleChp, Bytes grpprl);
    void ApplyPap(WordPap& pap, Bytes grpprl);
    void ApplyCharStyle(WordChp& chp, uint16_t istd, int depth);

    bool FindBlip(Bytes records, int depth, WordBlip& blip) const;
    // Fills the shape-to-picture map and the picture store from the drawing records.
    void CollectShapes(Bytes records, int depth) const;
    mutable bool drawingsRead = false;
    mutable std::map<uint32_t, uint32_t> shapeBlips;  // shape id to 1-based store entry
    mutable std::vector<Bytes> storeEntries;
};

CWordReader::CWordReader() = default;
CWordReader::~CWordReader() = default;

// --- opening -----------------------------------------------------------------------------------

bool CWordReader::Impl::ReadFib(int32_t& ccpText, int32_t& ccpFtn) {
    const uint16_t ident = doc.U16(0);
    const uint16_t nFib = doc.U16(2);
    flags = doc.U16(0x0A);
    if (ident != kIdentWord97 && ident != kIdentWord6) return false;
    if (nFib >= 0xC0 || (ident == kIdentWord97 && nFib > 0x69)) {
        version = WordVersion::word97;
        const uint16_t csw = doc.U16(32);
        const uint64_t rgLw = 34 + 2ull * csw + 2;
        const uint16_t cslw = doc.U16(34 + 2ull * csw);
        if (cslw < 5 || !doc.Has(rgLw, 4ull * cslw + 2)) return false;
        ccpText = doc.I32(rgLw + 12);
        ccpFtn = doc.I32(rgLw + 16);
        const uint64_t at = rgLw + 4ull * cslw;
        const uint16_t pairs = doc.U16(at);
        fcLcb = doc.Sub(at + 2, 8ull * pairs);
        fcLcbCount = (int)(fcLcb.Size() / 8);
    } else if (nFib >= 101) {
        version = nFib >= 104 ? WordVersion::word95 : WordVersion::word6;
        if (!doc.Has(0, 0x58)) return false;
        language = doc.U16(6);
        ccpText = doc.I32(0x34);
        ccpFtn = doc.I32(0x38);
        fcLcb = doc.Sub(0x58, doc.Size() > 0x58 ? doc.Size() - 0x58 : 0);
        fcLcbCount = std::min<int>((int)(fcLcb.Size() / 8), 64);
    } else {
        return false;  // older generations are not read
    }
    ccpText = std::clamp(ccpText, 0, kMaxCharacters);
    ccpFtn = std::clamp(ccpFtn, 0, kMaxCharacters);
    return true;
}

bool CWordReader::Impl::ReadPieces() {
    pieces.clear();
    const bool word97 = version == WordVersion::word97;
    if (!word97 && !(flags & kFlagComplex)) {
        // A plain Word 6/95 file keeps its text in one run of bytes.
        const uint32_t fcMin = doc.U32(0x18), fcMac = doc.U32(0x1C);
        if (fcMac < fcMin || !doc.Has(fcMin, fcMac - fcMin)) return false;
        Piece piece;
        piece.cpStart = 0;
        piece.cpEnd = (int32_t)std::min<uint32_t>(fcMac - fcMin, kMaxCharacters);
        piece.offset = fcMin;
        pieces.push_back(piece);
        return true;
    }
    const Bytes clx = word97 ? TablePart(kClx) : doc.Sub(Fc(kClx), Lcb(kClx));
    if (!clx.Size() || (!word97 && !doc.Has(Fc(kClx), Lcb(kClx)))) return false;
    size_t at = 0;
    while (at < clx.Size()) {
        const uint8_t kind = clx.U8(at);
        if (kind == 1) {
            const uint16_t cb = clx.U16(at + 1);
            if (!clx.Has(at + 3, cb)) return false;
            prcs.push_back(clx.Sub(at + 3, cb));
            at += 3 + (size_t)cb;
        } else if (kind == 2) {
            const uint32_t lcb = clx.U32(at + 1);
            if (lcb < 4 || (lcb - 4) % 12 != 0 || !clx.Has(at + 5, lcb)) return false;
            const Bytes plc = clx.Sub(at + 5, lcb);
            const size_t n = (lcb - 4) / 12;
            int32_t previous = 0;
            for (size_t i = 0; i < n; ++i) {
                Piece piece;
                piece.cpStart = plc.I32(4 * i);
                piece.cpEnd = plc.I32(4 * (i + 1));
                if (piece.cpStart != previous || piece.cpEnd < piece.cpStart || piece.cpEnd > kMaxCharacters)
                    return false;
                previous = piece.cpEnd;
                const uint64_t pcd = 4 * (n + 1) + 8 * i;
                const uint32_t fc = plc.U32(pcd + 2);
                piece.prm = plc.U16(pcd + 6);
                if (word97 && !(fc & kCompressedPiece)) {
                    piece.offset = fc;
                    piece.eightBit = false;
                } else {
                    piece.offset = word97 ? (fc & ~kCompressedPiece) / 2 : fc;
                    piece.eightBit = true;
                }
                if (piece.cpEnd > piece.cpStart) pieces.push_back(piece);
            }
            return !pieces.empty();
        } else {
            return false;
        }
    }
    return false;
}

void CWordReader::Impl::ReadBins(int index, std::vector<uint32_t>& fcs, std::vector<uint32_t>& pns) {
    const Bytes plc = version == WordVersion::word97 ? TablePart(index) : table.Sub(Fc(index), Lcb(index));
    const size_t pnBytes = version == WordVersion::word97 ? 4 : 2;
    if (plc.Size() >= 4) {
        const size_t n = (plc.Size() - 4) / (4 + pnBytes);
        for (size_t i = 0; i <= n; ++i) fcs.push_back(plc.U32(4 * i));
        for (size_t i = 0; i < n; ++i)
            pns.push_back(pnBytes == 4 ? plc.U32(4 * (n + 1) + 4 * i) : plc.U16(4 * (n + 1) + 2 * i));
    }
    if (Old() && !(flags & kFlagComplex)) AddUnlistedPages(index, fcs, pns);
}

void CWordReader::Impl::AddUnlistedPages(int index, std::vector<uint32_t>& fcs, std::vector<uint32_t>& pns) const {
    // A plain file of these versions may list fewer property pages than it has: the others
    // follow the last one listed (or the first page the header names), one after another,
    // each starting where the one before ends.
    const bool runs = index == kPlcfBteChpx;
    const uint16_t pageCount = doc.U16(runs ? kOldCpnBteChpAt : kOldCpnBtePapAt);
    uint64_t pn = pns.empty() ? doc.U16(runs ? kOldPnChpFirstAt : kOldPnPapFirstAt) : (uint64_t)pns.back() + 1;
    if (pns.empty()) fcs.clear();
    while (pns.size() < pageCount && doc.Has(pn * kPage, kPage)) {
        const Bytes page = doc.Sub(pn * kPage, kPage);
        const uint8_t count = page.U8(kPage - 1);
        const uint32_t first = page.U32(0), last = page.U32(4ull * count);
        if (!count || 4ull * (count + 1) > kPage - 1 || last < first) break;
        if (!pns.empty() && first < fcs[pns.size() - 1]) break;
        fcs.resize(pns.size());
        fcs.push_back(first);
        fcs.push_back(last);
        pns.push_back((uint32_t)pn);
        ++pn;
    }
}

WordOpenResult CWordReader::Open(const wchar_t* path) {
    m_impl = std::make_unique<Impl>();
    Impl& d = *m_impl;
    int err = 0;
    CfbFile* cfb = path ? cfb_open(path, &err) : nullptr;
    if (!cfb) return WordOpenResult::cannotOpen;
    bool ok = ReadStream(cfb, L"/WordDocument", d.docBytes);
    if (ok) {
        d.doc = Bytes(d.docBytes);
        const uint16_t flags = d.doc.U16(0x0A);
        if (d.doc.Size() >= 0x20 && (flags & (kFlagEncrypted | kFlagObfuscated)) &&
            (d.doc.U16(0) == kIdentWord97 || d.doc.U16(0) == kIdentWord6)) {
            cfb_close(cfb, nullptr);
            return WordOpenResult::encrypted;
        }
        const wchar_t* tableName = (flags & kFlagWhichTable) ? L"/1Table" : L"/0Table";
        // Word 6 and 95 keep their tables in the document stream.
        if (!ReadStream(cfb, tableName, d.tableBytes)) d.tableBytes = d.docBytes;
        ReadStream(cfb, L"/Data", d.dataBytes);
    }
    cfb_close(cfb, nullptr);
    if (!ok) return WordOpenResult::cannotOpen;
    d.table = Bytes(d.tableBytes);
    d.data = Bytes(d.dataBytes);
    if (!d.ReadFib(m_ccpText, m_ccpFtn)) return WordOpenResult::cannotOpen;
    if (d.version != WordVersion::word97) d.table = d.doc;
    m_version = d.version;
    m_complex = (d.flags & kFlagComplex) != 0;
    if (!d.ReadPieces()) return WordOpenResult::cannotOpen;
    d.ReadBins(kPlcfBteChpx, d.chpFc, d.chpPn);
    d.ReadBins(kPlcfBtePapx, d.papFc, d.papPn);
    d.ReadStyles();
    d.ReadFonts();
    d.ReadSection();
    if (d.version == WordVersion::word97) {
        d.ReadLists();
        d.ReadAnchors();
    }
    return WordOpenResult::ok;
}

// --- styles, fonts, sections, lists ------------------------------------------------------------------

void CWordReader::Impl::ReadStyles() {
    const Bytes stsh = TablePart(kStshf);
    const uint16_t cbStshi = stsh.U16(0);
    if (!stsh.Has(2, cbStshi) || cbStshi < 4) return;
    const Bytes stshi = stsh.Sub(2, cbStshi);
    const uint16_t count = stshi.U16(0);
    const uint16_t baseBytes = stshi.U16(2);
    if (stshi.Size() >= 16 && !Old()) {
        defaultChp.ftcAscii = stshi.U16(12);
        defaultChp.ftcFarEast = stshi.U16(14);
    } else if (stshi.Size() >= 14) {
        defaultChp.ftcAscii = defaultChp.ftcFarEast = stshi.U16(12);  // older files have one default font
    }
    size_t at = 2 + (size_t)cbStshi;
    for (uint16_t i = 0; i < count && at + 2 <= stsh.Size(); ++i) {
        const uint16_t cb = stsh.U16(at);
        at += 2;
        Style style;
        if (cb && stsh.Has(at, cb)) {
            const Bytes std_ = stsh.Sub(at, cb);
            style.kind = std_.U16(2) & 0x0F;
            style.base = std_.U16(2) >> 4;
            const uint16_t upxCount = std_.U16(4) & 0x0F;
            // The name: 16-bit characters after a 16-bit length, or in older files 8-bit
            // characters after a length byte; a terminator follows, and the property lists
            // start on an even offset.
            size_t p = Old() ? (size_t)baseBytes + 1 + std_.U8(baseBytes) + 1
                             : (size_t)baseBytes + 2 + 2 * (size_t)std_.U16(baseBytes) + 2;
            if (p & 1) ++p;
            for (uint16_t u = 0; u < upxCount && p + 2 <= std_.Size(); ++u) {
                const uint16_t size = std_.U16(p);
                const Bytes upx = std_.Sub(p + 2, size);
                if (style.kind == 1 && u == 0) style.papx = Native(upx.Sub(2, upx.Size() > 2 ? upx.Size() - 2 : 0));
                if ((style.kind == 1 && u == 1) || (style.kind == 2 && u == 0)) style.chpx = Native(upx);
                p += 2 + (size_t)size;
                if (p & 1) ++p;
            }
        }
        styles.push_back(style);
        at += cb;
    }
}

const Style* CWordReader::Impl::StyleAt(uint16_t istd) {
    if (istd >= styles.size()) return nullptr;
    Resolve(istd, 0);
    return &styles[istd];
}

void CWordReader::Impl::Resolve(uint16_t istd, int depth) {
    Style& s = styles[istd];
    if (s.state == 2) return;
    if (s.state == 1 || depth > kMaxStyleDepth) {
        // A cycle or too deep a chain: the style stands on the defaults.
        s.pap = WordPap();
        s.chp = defaultChp;
        s.state = 2;
        return;
    }
    s.state = 1;
    WordPap pap;
    WordChp chp = defaultChp;
    if (s.base < styles.size() && s.base != istd) {
        Resolve(s.base, depth + 1);
        pap = styles[s.base].pap;
        chp = styles[s.base].chp;
    }
    const WordChp base = chp;
    ApplyPap(pap, s.papx);
    ApplyChp(chp, base, s.chpx);
    pap.istd = istd;
    styles[istd].pap = pap;
    styles[istd].chp = chp;
    styles[istd].state = 2;
}

void CWordReader::Impl::ReadFonts() {
    const Bytes sttb = TablePart(kSttbfFfn);
    if (Old()) {
        // Older files: the table's length in bytes, then the fonts, each a length byte
        // (one less than its bytes), flags, weight, character set, the alternative name's
        // offset and the name in 8-bit characters of its character set.
        const Bytes all = sttb.Sub(0, std::min<size_t>(sttb.U16(0), sttb.Size()));
        size_t at = 2;
        while (at + 6 < all.Size()) {
            const size_t cb = (size_t)all.U8(at) + 1;
            const Bytes ffn = all.Sub(at, cb);
            size_t length = 0;
            while (6 + length < ffn.Size() && ffn.U8(6 + length)) ++length;
            fonts.push_back(FontNameText(ffn.U8(4), ffn.Data() + std::min<size_t>(6, ffn.Size()), length));
            fontCharsets.push_back(ffn.U8(4));
            at += cb;
        }
        return;
    }
    if (sttb.Size() < 4) return;
    size_t count = sttb.U16(0);
    size_t at = 4;
    if (count == 0xFFFF) {
        count = sttb.U16(2);
        at = 6;
    }
    for (size_t i = 0; i < count && at < sttb.Size(); ++i) {
        const uint8_t cb = sttb.U8(at);
        const Bytes ffn = sttb.Sub(at + 1, cb);
        CString name;
        for (size_t c = 39; c + 1 < ffn.Size(); c += 2) {
            const wchar_t ch = (wchar_t)ffn.U16(c);
            if (!ch) break;
            name += ch;
        }
        fonts.push_back(name);
        fontCharsets.push_back(ffn.U8(3));
        at += 1 + (size_t)cb;
    }
}

void CWordReader::Impl::ReadSection() {
    const Bytes plc = TablePart(kPlcfSed);
    if (plc.Size() < 4 + 4 + 12) return;
    const size_t n = (plc.Size() - 4) / 16;
    if (!n) return;
    const uint32_t fcSepx = plc.U32(4 * (n + 1) + 2);
    hasSep = true;
    if (fcSepx == 0xFFFFFFFF) return;
    const uint16_t cb = doc.U16(fcSepx);
    if (!doc.Has(fcSepx + 2ull, cb)) return;
    if (Old()) {
        const Bytes sepx = doc.Sub(fcSepx + 2ull, cb);
        ForEachOldSprm(sepx.Data(), sepx.Size(), [&](uint8_t code, const uint8_t* op, size_t size) {
            if (code == kOldSprmSOlstAnm) ReadOutline(Bytes(op, size));
            return true;
        });
    }
    ForEachSprm(Native(doc.Sub(fcSepx + 2ull, cb)), [&](uint16_t code, Bytes op) {
        switch (code) {
        case kSprmSXaPage: sep.xaPage = op.U16(0); break;
        case kSprmSYaPage: sep.yaPage = op.U16(0); break;
        case kSprmSDxaLeft: sep.dxaLeft = op.U16(0); break;
        case kSprmSDxaRight: sep.dxaRight = op.U16(0); break;
        case kSprmSDyaTop: sep.dyaTop = std::abs(op.I16(0)); break;
        case kSprmSDyaBottom: sep.dyaBottom = std::abs(op.I16(0)); break;
        default: break;
        }
    });
}

void CWordReader::Impl::ReadOutline(Bytes op) {
    // A length byte, then nine level forms of 16 bytes (number format, the counts of the
    // characters before the number and up to the end of those after it, flags, font, size,
    // start number, indents), four flag bytes and the levels' characters one after another.
    constexpr size_t kLevelBytes = 16, kCharsAt = 1 + 9 * kLevelBytes + 4, kChars = 64;
    if (op.Size() < kCharsAt + kChars) return;
    size_t start = 0;
    for (int k = 0; k < 9; ++k) {
        const Bytes anlv = op.Sub(1 + kLevelBytes * k, kLevelBytes);
        WordListLevel& level = outline[k];
        level.nfc = anlv.U8(0);
        level.startAt = anlv.I16(10);
        const size_t before = std::min<size_t>(anlv.U8(1), kChars - std::min(start, kChars));
        const size_t end = std::clamp<size_t>(anlv.U8(2), before, kChars - std::min(start, kChars));
        std::wstring before_, after_;
        for (size_t c = 0; c < end; ++c) (c < before ? before_ : after_) += (wchar_t)op.U8(kCharsAt + start + c);
        level.text = OldLevelText(k, before_, after_, (anlv.U8(3) & 0x04) != 0);
        start += end;
    }
}

void CWordReader::Impl::ReadLists() {
    const uint32_t fc = Fc(kPlfLst), lcb = Lcb(kPlfLst);
    if (lcb >= 2 && table.Has(fc, lcb)) {
        const Bytes lst = table.Sub(fc, table.Size() - fc);  // the levels follow the list records
        const int16_t count = lst.I16(0);
        if (count > 0 && (size_t)count * 28 + 2 <= lcb) {
            std::vector<bool> simple;
            for (int i = 0; i < count; ++i) {
                WordList list;
                list.id = lst.I32(2 + 28ull * i);
                simple.push_back((lst.U8(2 + 28ull * i + 26) & 1) != 0);
                lists.push_back(list);
            }
            size_t at = 2 + 28ull * count;
            for (int i = 0; i < count && at < lst.Size(); ++i) {
                const int levels = simple[i] ? 1 : 9;
                for (int l = 0; l < levels; ++l) {
                    WordListLevel level;
                    if (!ReadListLevel(lst, at, level)) break;
                    lists[i].levels.push_back(level);
                }
            }
        }
    }
    for (size_t i = 0; i < lists.size(); ++i) listById.emplace(lists[i].id, i);
    // The overrides, then per override its changed levels: a start number, or a whole level
    // in place of the list's own.
    const Bytes lfo = TablePart(kPlfLfo);
    const uint32_t lfoCount = lfo.U32(0);
    if (lfo.Size() < 4 || lfoCount > (lfo.Size() - 4) / 16) return;
    size_t at = 4 + 16ull * lfoCount;
    for (uint32_t i = 0; i < lfoCount; ++i) {
        const int32_t id = lfo.I32(4 + 16ull * i);
        lfoIds.push_back(id);
        const auto base = listById.find(id);
        // Each override has its data, changed levels or none: a position, then the levels.
        const int changed = lfo.U8(4 + 16ull * i + 12);
        if (!lfo.Has(at, 4)) continue;
        at += 4;
        if (changed == 0) continue;
        WordList own;
        if (base != listById.end()) own = lists[base->second];
        own.instance = (int32_t)i + 1;
        bool restarts = false;
        for (int k = 0; k < changed && lfo.Has(at, 8); ++k) {
            const int32_t startAt = lfo.I32(at);
            const uint8_t flags = lfo.U8(at + 4);
            const size_t level = flags & 0x0F;
            at += 8;
            WordListLevel replaced;
            const bool formatting = (flags & 0x20) != 0;
            if (formatting && !ReadListLevel(lfo, at, replaced)) break;
            if (level >= own.levels.size()) continue;
            if (formatting) {
                own.levels[level] = replaced;
                restarts = true;
            } else if (flags & 0x10) {
                own.levels[level].startAt = startAt;
                restarts = true;
            }
        }
        if (restarts && base != listById.end()) {
            lfoOwn.resize(i + 1, -1);
            lfoOwn[i] = (int)lists.size();
            lists.push_back(own);
        }
    }
}

// A list level (its fixed part, its property lists, which are passed over, and its text) at
// `at`, which moves past it.
bool CWordReader::Impl::ReadListLevel(const Bytes& bytes, size_t& at, WordListLevel& level) {
    if (!bytes.Has(at, 28)) return false;
    level.startAt = bytes.I32(at);
    level.nfc = bytes.U8(at + 4);
    size_t text = at + 28 + (size_t)bytes.U8(at + 24) + bytes.U8(at + 25);
    const uint16_t cch = bytes.U16(text);
    if (!bytes.Has(text + 2, 2ull * cch)) return false;
    level.text.clear();
    for (uint16_t c = 0; c < cch; ++c) level.text += (wchar_t)bytes.U16(text + 2 + 2ull * c);
    at = text + 2 + 2ull * cch;
    return true;
}

void CWordReader::Impl::ReadAnchors() {
    const Bytes plc = TablePart(kPlcSpaMom);
    if (plc.Size() >= 4 + 4 + 26) {
        const size_t n = (plc.Size() - 4) / 30;
        for (size_t i = 0; i < n; ++i) {
            FspaEntry e;
            e.cp = plc.I32(4 * i);
            const uint64_t f = 4 * (n + 1) + 26 * i;
            e.spid = plc.U32(f);
            e.anchor.left = plc.I32(f + 4);
            e.anchor.top = plc.I32(f + 8);
            e.anchor.right = plc.I32(f + 12);
            e.anchor.bottom = plc.I32(f + 16);
            e.anchor.flags = plc.U16(f + 20);
            spas.push_back(e);
        }
        std::stable_sort(spas.begin(), spas.end(), [](const FspaEntry& a, const FspaEntry& b) { return a.cp < b.cp; });
    }
    dgg = TablePart(kDggInfo);
}

// --- properties ----------------------------------------------------------------------------------

int CWordReader::Impl::PieceAt(int32_t cp) const {
    auto it = std::upper_bound(pieces.begin(), pieces.end(), cp,
                               [](int32_t value, const Piece& p) { return value < p.cpEnd; });
    if (it == pieces.end() || cp < it->cpStart) return -1;
    return (int)(it - pieces.begin());
}

bool CWordReader::Impl::CharAt(int piece, int32_t cp, uint16_t& code) const {
    const Piece& p = pieces[piece];
    const uint32_t at = ByteOffset(p, cp);
    if (p.eightBit) {
        if (!doc.Has(at, 1)) return false;
        code = doc.U8(at);
    } else {
        if (!doc.Has(at, 2)) return false;
        code = doc.U16(at);
    }
    return true;
}

bool CWordReader::Impl::FindFkpEntry(const std::vector<uint32_t>& fcs, const std::vector<uint32_t>& pns, uint32_t fc,
                                     bool paragraphs, Bytes& page, size_t& entry) const {
    if (pns.empty()) return false;
    auto it = std::upper_bound(fcs.begin(), fcs.begin() + pns.size(), fc);
    size_t bin = it == fcs.begin() ? 0 : (size_t)(it - fcs.begin()) - 1;
    const uint64_t start = (uint64_t)pns[bin] * kPage;
    if (!doc.Has(start, kPage)) return false;
    page = doc.Sub(start, kPage);
    const uint8_t count = page.U8(kPage - 1);
    // A paragraph's entry: its offset byte and the height cache, 12 bytes in Word 97, 6 before.
    const size_t bx = paragraphs ? (Old() ? 7 : 13) : 1;
    if (!count || 4ull * (count + 1) + bx * count > kPage - 1) return false;
    size_t j = 0;
    while (j + 1 < count && page.U32(4 * (j + 1)) <= fc) ++j;
    if (fc < page.U32(0) && bin == 0) return false;
    entry = (size_t)page.U8(4ull * (count + 1) + bx * j) * 2;
    return true;
}

Bytes CWordReader::Impl::Chpx(uint32_t fc, uint64_t& key) const {
    Bytes page;
    size_t entry = 0;
    key = 0;
    if (!FindFkpEntry(chpFc, chpPn, fc, false, page, entry) || !entry) return Bytes();
    key = ((uint64_t)(page.Data() - doc.Data()) << 16) | entry;
    const uint8_t cb = page.U8(entry);
    return Native(page.Sub(entry + 1, std::min<size_t>(cb, kPage - 1 - std::min(entry + 1, kPage - 1))));
}

void CWordReader::Impl::Papx(uint32_t fc, uint16_t& istd, Bytes& grpprl) const {
    Bytes page;
    size_t entry = 0;
    istd = 0;
    grpprl = Bytes();
    if (!FindFkpEntry(papFc, papPn, fc, true, page, entry) || !entry) return;
    size_t length = 0, at = entry + 1;
    const uint8_t cb = page.U8(entry);
    if (Old()) {
        length = 2 * (size_t)cb;  // older pages count the words after the count byte
    } else if (cb) {
        length = 2 * (size_t)cb - 1;
    } else {
        length = 2 * (size_t)page.U8(entry + 1);
        at = entry + 2;
    }
    if (at >= kPage - 1) return;
    length = std::min(length, kPage - 1 - at);
    if (length < 2) return;
    istd = page.U16(at);
    grpprl = Native(page.Sub(at + 2, length - 2));
}

Bytes CWordReader::Impl::PieceGrpprl(const Piece& piece) const {
    if (!(piece.prm & 1) && (piece.prm & 0xFE)) {
        // A piece may name one property with a one-byte operand itself (fast-saved files):
        // by its older one-byte code, in Word 97 files too, where code 12 is the list level
        // and code 13 means nothing.
        const uint8_t code = (uint8_t)((piece.prm >> 1) & 0x7F);
        const uint8_t operand = (uint8_t)(piece.prm >> 8);
        const bool listLevel = !Old() && code == 12;
        if (!listLevel && (OldOperandSize(code) != 1 || (!Old() && code == 13))) return Bytes();
        auto it = singleProperties.find(piece.prm);
        if (it == singleProperties.end()) {
            const uint8_t list[2] = {code, operand};
            const uint8_t level[3] = {(uint8_t)kSprmPIlvl, (uint8_t)(kSprmPIlvl >> 8), operand};
            it = singleProperties
                     .emplace(piece.prm,
                              listLevel ? std::vector<uint8_t>(level, level + 3) : TranslateOldGrpprl(list, 2))
                     .first;
        }
        return Bytes(it->second.data(), it->second.size());
    }
    if (!(piece.prm & 1)) return Bytes();
    const size_t index = piece.prm >> 1;
    return index < prcs.size() ? Native(prcs[index]) : Bytes();
}

Bytes CWordReader::Impl::Native(Bytes grpprl) const {
    if (!Old() || !grpprl.Size()) return grpprl;
    const auto key = std::make_pair(grpprl.Data(), grpprl.Size());
    auto it = translatedAt.find(key);
    if (it == translatedAt.end()) {
        translated.push_back(TranslateOldGrpprl(grpprl.Data(), grpprl.Size()));
        it = translatedAt.emplace(key, translated.size() - 1).first;
    }
    const std::vector<uint8_t>& v = translated[it->second];
    return Bytes(v.data(), v.size());
}

bool CWordReader::Impl::Spend(Bytes grpprl) {
    if (grpprl.Size() > sprmBudget) {
        sprmBudget = 0;
        return false;
    }
    sprmBudget -= grpprl.Size();
    return true;
}

void CWordReader::Impl::ApplyChp(WordChp& chp, const WordChp& styleChp, Bytes grpprl) {
    if (!Spend(grpprl)) return;
    auto toggle = [](uint8_t op, bool style) { return op == 0x80 ? style : op == 0x81 ? !style : op != 0; };
    ForEachSprm(grpprl, [&](uint16_t code, Bytes op) {
        switch (code) {
        case kSprmCFBold: chp.bold = toggle(op.U8(0), styleChp.bold); break;
        case kSprmCFItalic: chp.italic = toggle(op.U8(0), styleChp.italic); break;
        case kSprmCKul: chp.underline = op.U8(0); break;
        case kSprmCIco: chp.ico = op.U8(0); break;
        case kSprmCHps: chp.hps = op.U16(0); break;
        case kSprmCRgFtc0: chp.ftcAscii = op.U16(0); break;
        case kSprmCRgFtc1: chp.ftcFarEast = op.U16(0); break;
        case kSprmCFSpec: chp.special = op.U8(0) != 0; break;
        case kSprmCSymbol:
            chp.symbolFont = op.U16(0);
            chp.symbolChar = op.U16(2);
            break;
        case kSprmCFOle2: chp.ole2 = op.U8(0) != 0; break;
        case kSprmCFData: chp.data = op.U8(0) != 0; break;
        case kSprmCPicLocation: chp.picLocation = op.U32(0); break;
        case kSprmCIstd: chp.istd = op.U16(0); break;
        default: break;
        }
    });
}

void CWordReader::Impl::ApplyCharStyle(WordChp& chp, uint16_t istd, int depth) {
    if (istd >= styles.size() || depth > kMaxStyleDepth || styles[istd].kind != 2) return;
    const uint16_t base = styles[istd].base;
    if (base != istd) ApplyCharStyle(chp, base, depth + 1);
    const WordChp before = chp;
    ApplyChp(chp, before, styles[istd].chpx);
}

void CWordReader::Impl::ApplyPap(WordPap& pap, Bytes grpprl) {
    if (!Spend(grpprl)) return;
    ForEachSprm(grpprl, [&](uint16_t code, Bytes op) {
        switch (code) {
        case kSprmPIstd: pap.istd = op.U16(0); break;
        case kSprmPJc80:
        case kSprmPJc: pap.jc = op.U8(0); break;
        case kSprmPDxaLeft80:
        case kSprmPDxaLeft: pap.dxaLeft = op.I16(0); break;
        case kSprmPDxaRight80:
        case kSprmPDxaRight: pap.dxaRight = op.I16(0); break;
        case kSprmPDxaLeft180:
        case kSprmPDxaLeft1: pap.dxaLeft1 = op.I16(0); break;
        case kSprmPFInTable: pap.inTable = op.U8(0) != 0; break;
        case kSprmPFTtp: pap.ttp = op.U8(0) != 0; break;
        case kSprmPItap: pap.itap = (int)std::min<uint32_t>(op.U32(0), 64); break;
        case kSprmPFInnerTableCell: pap.innerCell = op.U8(0) != 0; break;
        case kSprmPFInnerTtp: pap.innerTtp = op.U8(0) != 0; break;
        case kSprmPIlvl: pap.ilvl = op.U8(0); break;
        case kSprmPIlfo: pap.ilfo = op.U16(0); break;
        case kSprmPDcs: pap.dropCap = (op.U16(0) & 0x07) != 0; break;
        case kSprmPNLvlAnm80: pap.nLvlAnm = op.U8(0); break;
        case kSprmPAnld80:
            if (op.U8(0) >= kAnld97Bytes && op.Has(1, kAnld97Bytes)) {
                // Number format, the counts of the characters before the number and up to
                // the end of those after it, the start number and the 32 characters.
                const Bytes anld = op.Sub(1, kAnld97Bytes);
                pap.hasAnld = true;
                pap.anldNfc = anld.U8(0);
                pap.anldStartAt = anld.I16(10);
                pap.anldPrevious = (anld.U8(3) & 0x04) != 0;
                const size_t before = std::min<size_t>(anld.U8(1), 32);
                const size_t after = std::clamp<size_t>(anld.U8(2), before, 32);
                pap.anldBefore.clear();
                pap.anldAfter.clear();
                for (size_t c = 0; c < after; ++c)
                    (c < before ? pap.anldBefore : pap.anldAfter) += (wchar_t)anld.U16(20 + 2 * c);
            }
            break;
        case kSprmPHugePapx:
        case kSprmPHugePapx2: {
            // A long property list kept in the data stream; it never names another.
            const uint32_t at = op.U32(0);
            const uint16_t cb = data.U16(at);
            if (data.Has(at + 2ull, cb)) {
                const Bytes huge = data.Sub(at + 2ull, cb);
                // Applied once, without following further huge lists.
                std::vector<uint8_t> copy;
                ForEachSprm(huge, [&](uint16_t c, Bytes o) {
                    if (c == kSprmPHugePapx || c == kSprmPHugePapx2) return;
                    copy.push_back((uint8_t)c);
                    copy.push_back((uint8_t)(c >> 8));
                    copy.insert(copy.end(), o.Data(), o.Data() + o.Size());
                });
                ApplyPap(pap, Bytes(copy.data(), copy.size()));
            }
            break;
        }
        case kSprmTDefTable: {
            const uint8_t count = std::min<uint8_t>(op.U8(2), 63);
            WordRow row;
            for (int i = 0; i <= count && op.Has(3 + 2ull * i, 2); ++i) row.boundaries.push_back(op.I16(3 + 2ull * i));
            const uint64_t tcs = 3 + 2ull * (count + 1);
            for (int i = 0; i + 1 < (int)row.boundaries.size(); ++i) {
                WordTc tc;
                if (op.Has(tcs + 20ull * i, 2)) {
                    const uint16_t f = op.U16(tcs + 20ull * i);
                    tc.merged = (f & 0x0003) == 0x0002;
                    tc.vertMerge = (f & 0x0020) != 0;
                    tc.vertRestart = (f & 0x0040) != 0;
                    tc.vertAlign = (uint8_t)((f >> 7) & 3);
                }
                row.cells.push_back(tc);
            }
            if (row.boundaries.size() >= 2) pap.rowDef = row;
            break;
        }
        default: break;
        }
    });
}

WordPap CWordReader::Impl::ParagraphProperties(int piece, int32_t markCp) {
    uint16_t istd = 0;
    Bytes grpprl;
    if (piece >= 0) Papx(ByteOffset(pieces[piece], markCp), istd, grpprl);
    WordPap pap;
    if (const Style* style = StyleAt(istd)) pap = style->pap;
    pap.istd = istd;
    ApplyPap(pap, grpprl);
    if (piece >= 0) ApplyPap(pap, PieceGrpprl(pieces[piece]));
    return pap;
}

WordChp CWordReader::Impl::CharacterProperties(int piece, int32_t cp, uint16_t paraIstd, uint64_t& key) {
    Bytes grpprl = Chpx(ByteOffset(pieces[piece], cp), key);
    WordChp chp = defaultChp;
    if (const Style* style = StyleAt(paraIstd)) chp = style->chp;
    const WordChp styleChp = chp;
    // The character style, when the run names one, lies between the paragraph's style and
    // the run's own properties.
    ForEachSprm(grpprl, [&](uint16_t code, Bytes op) {
        if (code == kSprmCIstd) ApplyCharStyle(chp, op.U16(0), 0);
    });
    ApplyChp(chp, styleChp, grpprl);
    ApplyChp(chp, styleChp, PieceGrpprl(pieces[piece]));
    return chp;
}

// --- decoding ------------------------------------------------------------------------------------

namespace {

// Groups the paragraphs of runs of table paragraphs into tables: rows end at row-end
// paragraphs, cells at cell marks; paragraphs after a run's last row end are plain text.
class CTableBuilder {
public:
    CTableBuilder(std::vector<Para>& paras, std::vector<std::unique_ptr<WordTable>>& tables)
        : m_paras(paras), m_tables(tables) {}

    void Add(WordPap& pap, uint16_t mark) {
        Para& para = m_paras.back();
        if (!pap.inTable) {
            Close();
            return;
        }
        if (!m_table) {
            m_table = std::make_unique<WordTable>();
            m_first = m_paras.size() - 1;
            m_lastRowEnd = m_first;
        }
        if (m_table->rows.size() >= kMaxTableRows) return;  // further rows stay plain text
        const bool nested = pap.itap > 1 || pap.innerCell || pap.innerTtp;
        para.table = (int32_t)m_tables.size();
        para.row = (int32_t)m_table->rows.size();
        para.cell = m_cell;
        if (pap.ttp && !nested) {
            para.rowEnd = true;
            WordRow def = std::move(pap.rowDef);
            if (def.boundaries.size() < 2) {
                // A row without its definition: its cells 1440 twips wide each.
                def = WordRow();
                for (int c = 0; c <= std::max(m_cell, 1); ++c) def.boundaries.push_back(1440 * c);
                def.cells.resize(def.boundaries.size() - 1);
            }
            m_table->rows.push_back(std::move(def));
            m_cell = 0;
            m_lastRowEnd = m_paras.size();
        } else if (!nested && mark == 7) {
            para.cellEnd = true;
            ++m_cell;
        }
    }

    void Close() {
        if (!m_table) return;
        const size_t end = m_paras.size() - (m_paras.empty() || m_paras.back().table >= 0 ? 0 : 1);
        for (size_t k = m_lastRowEnd; k < end; ++k) {
            m_paras[k].table = -1;
            m_paras[k].cellEnd = m_paras[k].rowEnd = false;
        }
        if (!m_table->rows.empty()) {
            m_tables.push_back(std::move(m_table));
        } else {
            for (size_t k = m_first; k < end; ++k) m_paras[k].table = -1;
        }
        m_table.reset();
        m_cell = 0;
    }

private:
    std::vector<Para>& m_paras;
    std::vector<std::unique_ptr<WordTable>>& m_tables;
    std::unique_ptr<WordTable> m_table;
    size_t m_first = 0, m_lastRowEnd = 0;
    int m_cell = 0;
};

}  // namespace

void CWordReader::Decode(CWordReaderEvents& events) {
    if (!m_impl || m_impl->pieces.empty()) return;
    Impl& d = *m_impl;
    const int32_t last = d.pieces.back().cpEnd;
    const int32_t limit = (int32_t)std::min<int64_t>((int64_t)m_ccpText + m_ccpFtn, last);

    // The text, up to the first character whose bytes are missing.
    // Every character takes at least one byte of the document stream, so a count the
    // stream cannot back reserves no more than the stream holds.
    std::vector<uint16_t> text;
    text.reserve((size_t)std::min<int64_t>(std::max(limit, 0), (int64_t)d.docBytes.size()));
    for (int32_t cp = 0; cp < limit; ++cp) {
        const int piece = d.PieceAt(cp);
        uint16_t code = 0;
        if (piece < 0 || !d.CharAt(piece, cp, code)) break;
        text.push_back(code);
    }
    const int32_t length = (int32_t)text.size();

    // Paragraphs: ended by a paragraph mark, or by a cell mark inside a table.
    std::vector<Para> paras;
    CTableBuilder tables(paras, d.tables);
    int32_t start = 0;
    for (int32_t cp = 0; cp < length; ++cp) {
        const uint16_t c = text[cp];
        if (c != 13 && c != 7) continue;
        WordPap pap = d.ParagraphProperties(d.PieceAt(cp), cp);
        if (c == 7 && !pap.inTable) continue;
        Para para;
        para.start = start;
        para.end = cp + 1;
        para.marked = true;
        paras.push_back(para);
        tables.Add(pap, c);
        start = cp + 1;
    }
    if (start < length) {
        Para para;
        para.start = start;
        para.end = length;
        paras.push_back(para);
        WordPap pap;  // text after the last mark joins no table
        tables.Add(pap, 0);
    }
    tables.Close();

    m_position = 0;
    events.OnSectionBegin(d.sep);
    WordChp chp;
    uint64_t lastKey = ~0ull;
    int lastPiece = -1;
    bool numberedRun = false;
    for (const Para& para : paras) {
        m_position = para.start;
        const int32_t markCp = para.end - 1;  // the mark, or the last character
        WordPap pap = para.end > para.start ? d.ParagraphProperties(d.PieceAt(markCp), markCp) : WordPap();
        pap.rowDef = WordRow();
        if (para.table >= 0) {
            pap.table = d.tables[para.table].get();
            pap.row = para.row;
            pap.cell = para.cell;
            pap.cellEnd = para.cellEnd;
            pap.rowEnd = para.rowEnd;
        } else {
            pap.inTable = false;
        }
        if (d.Old()) d.NumberOldParagraph(pap, numberedRun);
        events.OnParagraphBegin(pap);
        bool first = true;
        const int32_t textEnd = para.marked ? para.end - 1 : para.end;
        for (int32_t cp = para.start; cp < textEnd; ++cp) {
            m_position = cp;
            const int piece = d.PieceAt(cp);
            // Properties are resolved again only where the run's entry, the piece or the
            // paragraph changes.
            uint64_t key = 0;
            d.Chpx(d.ByteOffset(d.pieces[piece], cp), key);
            if (first || key != lastKey || piece != lastPiece) {
                WordChp next = d.CharacterProperties(piece, cp, pap.istd, key);
                const bool changed = first || !next.SameLook(chp);
                chp = next;
                if (changed) events.OnCharFormat(chp);
            }
            lastKey = key;
            lastPiece = piece;
            first = false;
            const uint16_t code = text[cp];
            const bool mark = code == 1 || code == 2 || code == 8 || code == 19 || code == 20 || code == 21;
            if (mark && (chp.special || code >= 19))
                events.OnSpecialChar(code, chp);
            else if (code == kSymbolMark && chp.symbolChar)
                events.OnSymbolChar(chp.symbolFont, chp.symbolChar);
            else
                events.OnChar(code);
        }
        if (para.marked) {
            m_position = para.end - 1;
            events.OnParagraphEnd();
        }
        lastKey = ~0ull;  // the next paragraph may have another style
    }
}

// --- fonts, lists and pictures ------------------------------------------------------------------------

namespace {

constexpr int32_t kOutlineListId = 1;  // the outline numbering of older files' headings
constexpr size_t kMaxOldLists = 4096;  // runs of numbered paragraphs beyond this share the last list

}  // namespace

void CWordReader::Impl::NumberOldParagraph(WordPap& pap, bool& inRun) {
    pap.ilfo = 0;
    pap.ilvl = 0;
    if (pap.nLvlAnm == 0 || pap.nLvlAnm > 11) {
        inRun = false;
        return;
    }
    // Outline levels share one list over the document; numbered and bulleted paragraphs
    // count on while they follow each other.
    const bool outline = pap.nLvlAnm <= 9;
    int32_t id = kOutlineListId;
    if (!outline) {
        if (!inRun && oldRuns < kMaxOldLists) ++oldRuns;
        id = 1 + (int32_t)oldRuns;
        inRun = true;
    }
    auto it = listById.find(id);
    if (it == listById.end()) {
        WordList list;
        list.id = id;
        const std::array<WordListLevel, 9> levels = outline ? this->outline : PlainLevels();
        list.levels.assign(levels.begin(), levels.end());
        lists.push_back(list);
        lfoIds.push_back(id);
        it = listById.emplace(id, lists.size() - 1).first;
    }
    const int k = outline ? pap.nLvlAnm - 1 : 0;
    WordListLevel& level = lists[it->second].levels[k];
    if (pap.hasAnld) {
        level.nfc = pap.anldNfc;
        level.startAt = pap.anldStartAt;
        level.text = OldLevelText(k, pap.anldBefore, pap.anldAfter, pap.anldPrevious);
    }
    pap.ilfo = (uint16_t)(it->second + 1);  // older files list each list once, in order
    pap.ilvl = (uint8_t)k;
}

CString CWordReader::GetFontName(uint16_t index) const {
    if (!m_impl || index >= m_impl->fonts.size()) return CString();
    return m_impl->fonts[index];
}

uint8_t CWordReader::GetFontCharset(uint16_t index) const {
    if (!m_impl || index >= m_impl->fontCharsets.size()) return DEFAULT_CHARSET;
    return m_impl->fontCharsets[index];
}

uint16_t CWordReader::GetLanguage() const {
    return m_impl ? m_impl->language : 0;
}

const WordList* CWordReader::GetList(const WordPap& pap) const {
    if (!m_impl || !pap.ilfo || pap.ilfo > m_impl->lfoIds.size()) return nullptr;
    const size_t override = pap.ilfo - 1u;
    size_t index = 0;
    if (override < m_impl->lfoOwn.size() && m_impl->lfoOwn[override] >= 0) {
        index = (size_t)m_impl->lfoOwn[override];
    } else {
        auto it = m_impl->listById.find(m_impl->lfoIds[override]);
        if (it == m_impl->listById.end()) return nullptr;
        index = it->second;
    }
    const WordList& list = m_impl->lists[index];
    return pap.ilvl < list.levels.size() ? &list : nullptr;
}

bool CWordReader::Impl::FindBlip(Bytes records, int depth, WordBlip& blip) const {
    if (depth > kMaxRecordDepth) return false;
    size_t at = 0;
    while (records.Has(at, 8)) {
        const uint16_t verInst = records.U16(at);
        const uint16_t type = records.U16(at + 2);
        const uint32_t length = records.U32(at + 4);
        if (!records.Has(at + 8, length)) return false;
        const Bytes body = records.Sub(at + 8, length);
        if (type >= kMsoBlipFirst && type <= kMsoBlipLast) {
            blip.type = type;
            blip.instance = verInst >> 4;
            blip.body = body.Data();
            blip.length = (uint32_t)body.Size();
            return true;
        }
        if (type == kMsoBse && length > kFbseBytes) {
            const uint8_t nameBytes = body.U8(33);
            if (FindBlip(body.Sub(kFbseBytes + nameBytes, length), depth + 1, blip)) return true;
        } else if (type == kMsoBse) {
            // The picture lies in the document stream at the entry's offset.
            const uint32_t at2 = body.U32(28);
            const uint32_t size = body.U32(20);
            if (doc.Has(at2, size) && FindBlip(doc.Sub(at2, size), depth + 1, blip)) return true;
        } else if ((verInst & 0x0F) == 0x0F && type != kMsoSpContainer) {
            if (FindBlip(body, depth + 1, blip)) return true;
        }
        at += 8 + (size_t)length;
    }
    return false;
}

bool CWordReader::ReadInlinePicture(const WordChp& chp, WordInlinePicture& picture) const {
    if (!m_impl) return false;
    // Older files keep their pictures in the document stream.
    const Bytes& data = m_impl->Old() ? m_impl->doc : m_impl->data;
    const uint32_t at = chp.picLocation;
    const uint32_t lcb = data.U32(at);
    const uint16_t header = data.U16(at + 4ull);
    if (header < 0x44 || lcb < header || !data.Has(at, lcb)) return false;
    const Bytes picf = data.Sub(at, lcb);
    picture.goalWidth = std::max<int>(0, picf.I16(0x1C));
    picture.goalHeight = std::max<int>(0, picf.I16(0x1E));
    picture.scaleX = picf.U16(0x20);
    picture.scaleY = picf.U16(0x22);
    size_t start = header;
    if (picf.U16(6) == 0x66) start += 1 + (size_t)picf.U8(start);  // a linked picture's name
    if (m_impl->Old()) return m_impl->OldPicture(picf, start, picture);
    return m_impl->FindBlip(picf.Sub(start, lcb), 0, picture.blip);
}

bool CWordReader::Impl::OldPicture(Bytes picf, size_t start, WordInlinePicture& picture) const {
    // A picture named again is made once.
    const size_t offset = (size_t)(picf.Data() - doc.Data());
    auto made = madeBlips.find(offset);
    if (made == madeBlips.end()) {
        MadeBlip blip;
        const Bytes data = picf.Sub(start, picf.Size());
        if (!OldMetafile(picf, data, picture, blip) && !OldBitmap(picf, data, blip)) return false;
        // The id: where the descriptor lies and how long it is.
        for (int i = 0; i < 4; ++i) {
            blip.body[i] = (uint8_t)(offset >> (8 * i));
            blip.body[4 + i] = (uint8_t)(picf.Size() >> (8 * i));
        }
        // Descriptors of a damaged file may overlap; what is made stays bounded.
        if (blip.body.size() > kMaxMadeBlipBytes - madeBlipBytes) return false;
        madeBlipBytes += blip.body.size();
        made = madeBlips.emplace(offset, std::move(blip)).first;
    }
    const MadeBlip& kept = made->second;
    picture.blip = WordBlip{kept.type, kept.instance, kept.body.data(), (uint32_t)kept.body.size()};
    return true;
}

namespace {

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = (uint8_t)(v >> (8 * i));
}

}  // namespace

bool CWordReader::Impl::OldMetafile(Bytes picf, Bytes wmf, const WordInlinePicture& picture, MadeBlip& blip) const {
    // A Windows metafile without the placeable header is given the form of a metafile
    // picture record: a 16-byte id, the size of the metafile, its bounds, its size in EMU,
    // its stored size, and "not compressed".
    const uint16_t kind = wmf.U16(0), headerWords = wmf.U16(2);
    if (wmf.Size() < 18 || (kind != 1 && kind != 2) || headerWords != 9) return false;
    // The extent in hundredths of a millimetre, else the goal size in twips.
    const int64_t w = picf.I16(8) > 0 ? (int64_t)picf.I16(8) * 360 : (int64_t)picture.goalWidth * 635;
    const int64_t h = picf.I16(10) > 0 ? (int64_t)picf.I16(10) * 360 : (int64_t)picture.goalHeight * 635;
    blip.type = kMsoPicWmf;
    blip.instance = kInstanceWmf;
    blip.body.assign(16 + 34, 0);
    Put32(blip.body, 16, (uint32_t)wmf.Size());
    Put32(blip.body, 16 + 20, (uint32_t)std::clamp<int64_t>(w, 0, INT32_MAX));
    Put32(blip.body, 16 + 24, (uint32_t)std::clamp<int64_t>(h, 0, INT32_MAX));
    Put32(blip.body, 16 + 28, (uint32_t)wmf.Size());
    blip.body[16 + 32] = 0xFE;
    blip.body[16 + 33] = 0xFE;
    if (wmf.Size() > kMaxMadeBlipBytes) return false;
    blip.body.insert(blip.body.end(), wmf.Data(), wmf.Data() + wmf.Size());
    return true;
}

bool CWordReader::Impl::OldBitmap(Bytes picf, Bytes data, MadeBlip& blip) const {
    // A bitmap is given the form of a bitmap picture record: a 16-byte id, a tag byte and a
    // packed device-independent bitmap. The file holds such a bitmap (with or without its
    // file header), or the rows of a device bitmap that the descriptor describes.
    std::vector<uint8_t> dib;
    if (data.Size() >= kBitmapFileHeaderBytes && data.U8(0) == 'B' && data.U8(1) == 'M')
        data = data.Sub(kBitmapFileHeaderBytes, data.Size());
    const uint32_t headerSize = data.U32(0);
    const bool packed = headerSize == 12 || headerSize == 40 || headerSize == 52 || headerSize == 56 ||
                        headerSize == 108 || headerSize == 124;
    if (packed && data.Has(0, headerSize)) {
        if (data.Size() > kMaxMadeBlipBytes) return false;
        dib.assign(data.Data(), data.Data() + data.Size());
    } else if (picf.U16(6) == kOldBitmapMapping || (picf.U16(kPicfFlagsAt) & kPicfBitmapFlag)) {
        if (!DeviceBitmap(picf.Sub(kPicfBitmapAt, kBitmapBytes), data, dib)) return false;
    } else {
        return false;
    }
    blip.type = kMsoPicDib;
    blip.instance = kInstanceDib;
    blip.body.assign(16 + 1, 0);
    blip.body[16] = 0xFF;
    blip.body.insert(blip.body.end(), dib.begin(), dib.end());
    return true;
}

bool CWordReader::Impl::DeviceBitmap(Bytes bm, Bytes bits, std::vector<uint8_t>& dib) {
    // The device bitmap: type 0, width, height, bytes per row, one plane, and 1 or 24 bits
    // per pixel (the colours of other depths belong to the device that made them).
    const int width = bm.I16(2), height = bm.I16(4);
    const uint32_t rowBytes = bm.U16(6), bpp = bm.U8(9);
    if (bm.Size() < kBitmapBytes || bm.U16(0) != 0 || width <= 0 || height <= 0 || bm.U8(8) != 1 ||
        (bpp != 1 && bpp != 24))
        return false;
    const uint64_t needed = ((uint64_t)width * bpp + 7) / 8;
    if (rowBytes < needed || !bits.Has(0, (uint64_t)rowBytes * height)) return false;
    const uint32_t stride = (uint32_t)((needed + 3) & ~3ull);
    const uint32_t colours = bpp == 1 ? 2 : 0;
    const uint64_t size = 40 + 4ull * colours + (uint64_t)stride * height;
    if (size > kMaxMadeBlipBytes) return false;
    dib.assign((size_t)size, 0);
    Put32(dib, 0, 40);
    Put32(dib, 4, (uint32_t)width);
    Put32(dib, 8, (uint32_t)height);
    dib[12] = 1;
    dib[14] = (uint8_t)bpp;
    Put32(dib, 20, stride * (uint32_t)height);
    Put32(dib, 32, colours);
    if (colours) Put32(dib, 44, 0xFFFFFF);  // 0 black, 1 white
    // Device rows run top down; the bitmap's rows bottom up.
    const size_t bitsAt = 40 + 4 * colours;
    for (int y = 0; y < height; ++y)
        std::memcpy(&dib[bitsAt + (size_t)(height - 1 - y) * stride], bits.Data() + (size_t)y * rowBytes,
                    (size_t)needed);
    return true;
}

void CWordReader::Impl::CollectShapes(Bytes records, int depth) const {
    if (depth > kMaxRecordDepth) return;
    size_t at = 0;
    while (records.Has(at, 8)) {
        const uint16_t verInst = records.U16(at);
        const uint16_t type = records.U16(at + 2);
        const uint32_t length = records.U32(at + 4);
        if (!records.Has(at + 8, length)) return;
        const Bytes body = records.Sub(at + 8, length);
        if (type == kMsoBstoreContainer && storeEntries.empty()) {
            size_t p = 0;
            while (body.Has(p, 8)) {
                const uint32_t len = body.U32(p + 4);
                if (!body.Has(p + 8, len)) break;
                storeEntries.push_back(body.Sub(p, 8 + (size_t)len));
                p += 8 + (size_t)len;
            }
        } else if (type == kMsoSpContainer) {
            uint32_t spid = 0, blip = 0;
            size_t p = 0;
            while (body.Has(p, 8)) {
                const uint16_t vi = body.U16(p), t = body.U16(p + 2);
                const uint32_t len = body.U32(p + 4);
                if (!body.Has(p + 8, len)) break;
                if (t == kMsoSp) spid = body.U32(p + 8);
                if (t == kMsoOpt) {
                    const uint32_t count = std::min<uint32_t>(vi >> 4, len / 6);
                    for (uint32_t k = 0; k < count; ++k)
                        if ((body.U16(p + 8 + 6ull * k) & 0x3FFF) == kPropBlip) blip = body.U32(p + 10 + 6ull * k);
                }
                p += 8 + (size_t)len;
            }
            if (spid && blip) shapeBlips.emplace(spid, blip);
            CollectShapes(body, depth + 1);  // the shapes of a group
        } else if ((verInst & 0x0F) == 0x0F) {
            CollectShapes(body, depth + 1);
        }
        at += 8 + (size_t)length;
    }
}

bool CWordReader::ReadDrawnObject(int32_t position, WordAnchor& anchor, WordBlip& blip) const {
    if (!m_impl) return false;
    const Impl& d = *m_impl;
    auto it = std::lower_bound(d.spas.begin(), d.spas.end(), position,
                               [](const FspaEntry& e, int32_t cp) { return e.cp < cp; });
    if (it == d.spas.end() || it->cp != position) return false;
    anchor = it->anchor;
    if (!d.drawingsRead) {
        // The drawing records, read once: the drawing group with the picture store first,
        // then one drawing per story kind, each after a byte naming the kind.
        d.drawingsRead = true;
        size_t at = 0;
        while (d.dgg.Has(at, 8)) {
            const uint32_t length = d.dgg.U32(at + 4);
            if (!d.dgg.Has(at + 8, length)) break;
            d.CollectShapes(d.dgg.Sub(at, 8 + (size_t)length), 0);
            at += 8 + (size_t)length;
            if (d.dgg.U16(at + 3) == kMsoDgContainer) ++at;
        }
    }
    auto shape = d.shapeBlips.find(it->spid);
    if (shape == d.shapeBlips.end() || shape->second == 0 || shape->second > d.storeEntries.size()) return false;
    return d.FindBlip(d.storeEntries[shape->second - 1], 0, blip);
}
