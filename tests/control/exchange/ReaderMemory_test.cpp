// The memory a reader needs for a damaged file: seeded damaged copies of a Word 6 and a
// Word 97 document, an RTF document, presentations and every kind of picture (metafiles
// and Macintosh pictures among them) are read, and pictures drawn, each kind in a fresh process of this program.
// What one copy takes (the growth of the process's peak working set, or the most this
// program's allocator held at once, whichever is larger) must stay below 300 MB. A count
// set to a value no file of its size can back must not take more than a few times what
// the sound file takes: a reader sizes a table by the bytes that could back it.
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "control/base/FileUtil.h"
#include "control/base/Picture.h"
#include "control/document/ShowDoc.h"
#include "control/exchange/PictReader.h"
#include "control/exchange/RtfReader.h"
#include "control/exchange/WordImport.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/base/PictureFiles.h"
#include "tests/control/exchange/CompoundWriter.h"
#include "tests/control/exchange/ExchangeFiles.h"
#include "tests/control/exchange/OldWordFile.h"
#include "tests/control/exchange/PictBuilder.h"
#include "tests/control/exchange/PptWriter.h"
#include "tests/control/exchange/WordSink.h"
#include "tests/support/Mutation.h"

namespace {

using namespace exchange_test;
using namespace ppt_test;
using Bytes = std::vector<uint8_t>;

constexpr uint64_t kReaderBound = 300ull * 1024 * 1024;
constexpr int kRounds = 200;

// The blocks that operator new hands out, counted: what is held now and the most held since
// the last reset. It sees a table reserved but never filled, which the working set does not.
std::atomic<int64_t> g_heldBytes{0};
std::atomic<int64_t> g_mostHeldBytes{0};

void CountAllocation(int64_t bytes) {
    const int64_t held = g_heldBytes += bytes;
    int64_t most = g_mostHeldBytes.load();
    while (held > most && !g_mostHeldBytes.compare_exchange_weak(most, held)) {}
}

// The process's peak working set so far (the pages it touched at once).
uint64_t PeakWorkingSet() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}

Bytes ToBytes(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

void WriteBytes(const std::wstring& path, const Bytes& bytes) {
    WriteAll(path, std::string(bytes.begin(), bytes.end()));
}

// A Word 97 document as the compound reader and the Word reader meet it: a file information
// block naming a table stream with a piece table of one 8-bit piece, a style sheet, a font
// table, a list and a list override. The document stream is long enough to lie in sectors
// of its own; the table stream lies in the mini stream.
constexpr uint32_t kWordText = 0x400;
constexpr uint32_t kWordStreamBytes = 5000;

struct Word97File {
    Built built;
    // Where the table stream's parts begin, in the stream.
    uint32_t stylesAt = 0, fontsAt = 0, listsAt = 0, overridesAt = 0;
};

Word97File MakeWord97File() {
    Word97File file;
    const std::string text = "Damaged documents stay small.\r";
    std::string doc(kWordText, '\0');
    Put16(doc, 0, 0xA5EC);
    Put16(doc, 2, 0xC1);
    Put16(doc, 0x0A, 0x0200 | 0x0004);  // the "1Table" stream, complex
    Put16(doc, 32, 14);
    Put16(doc, 62, 22);
    Put16(doc, 0x98, 93);
    Put32(doc, 0x4C, (uint32_t)text.size());
    doc += text;
    doc.resize(kWordStreamBytes, '\0');
    std::string table;
    // Each part of the table stream, named by its place and length in the header's pair list.
    auto part = [&](int pair, const std::string& bytes) {
        const uint32_t at = (uint32_t)table.size();
        Put32(doc, 0x9A + 8 * pair, at);
        Put32(doc, 0x9A + 8 * pair + 4, (uint32_t)bytes.size());
        table += bytes;
        return at;
    };
    std::string clx = "\x02";
    Put32(clx, 1, 16);
    Put32(clx, 5, 0);
    Put32(clx, 9, (uint32_t)text.size());
    Put16(clx, 13, 0);
    Put32(clx, 15, (kWordText * 2) | 0x40000000u);
    Put16(clx, 19, 0);
    part(33, clx);
    std::string styles;
    Put16(styles, 0, 18);  // the style sheet's header: one style of 10 base bytes
    Put16(styles, 2, 1);
    Put16(styles, 4, 10);
    Put16(styles, 20, 0);  // an empty style slot
    file.stylesAt = part(1, styles) + 2;
    std::string fonts;
    Put16(fonts, 0, 1);
    Put16(fonts, 2, 0);
    std::string ffn(39, '\0');
    for (wchar_t c : std::wstring(L"Arial") + L'\0') Put16(ffn, ffn.size(), (uint16_t)c);
    fonts += (char)ffn.size();
    fonts += ffn;
    file.fontsAt = part(15, fonts);
    std::string lists;
    Put16(lists, 0, 1);
    Put32(lists, 2, 7);  // the list's id
    lists.resize(2 + 28, '\0');
    lists[2 + 26] = 1;                          // one level
    lists.resize(lists.size() + 28 + 2, '\0');  // the level, its empty text
    file.listsAt = part(73, lists);
    std::string overrides;
    Put32(overrides, 0, 1);
    Put32(overrides, 4, 7);
    overrides.resize(4 + 16 + 4, '\0');
    file.overridesAt = part(74, overrides);
    Node root{L"Root Entry", kCfbRoot};
    root.child = 1;
    Node word{L"WordDocument", kCfbStream, doc};
    word.right = 2;
    file.built = Write({root, word, Node{L"1Table", kCfbStream, table}});
    return file;
}

std::string RtfDocument() {
    return "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
           "{\\f1\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}{\\colortbl;\\red255\\green0\\blue0;}"
           "{\\stylesheet{\\s0 Normal;}}\\paperw11906\\f0\\fs24 a{\\b b}\\u8364?\\'e9"
           "\\trowd\\cellx1000\\cellx3000\\pard\\intbl x\\cell{\\pict\\pngblip 89504e47}\\cell\\row\\pard"
           "{\\pict\\wmetafile8\\picw100\\pich100 0100090000035000000000000000}"
           "{\\pict\\emfblip\\picw100\\pich100 0100000058000000}"
           "c{\\footnote {\\fs20 note}}\\f1 \\'b0\\'a1\\par}";
}

std::string Presentation() {
    Deck deck;
    const std::string text = Container(kMsoClientTextbox, TextHeader(4) + TextChars(L"slide text"));
    deck.slides.push_back(SlideAtom() + Drawing(Shape(Sp(1) + ClientAnchor(0, 0, 576, 288) + text)));
    deck.slides.push_back(SlideAtom() + Drawing(Shape(Sp(1) + ClientAnchor(10, 10, 300, 200) + text)));
    return deck.Build();
}

// One kind of damaged file: the sound bytes, how much of the front holds its counts, and
// how one copy is read.
struct Reader {
    const char* name;
    const wchar_t* extension;
    std::function<Bytes()> sound;
    size_t headerBytes;
    std::function<bool(const std::wstring& path)> read;  // true when the file was read
    bool peer = false;                                   // a file the office suite wrote
};

bool ReadWord(const std::wstring& path) {
    CWordSink sink;
    return ImportWordDocument(sink, path.c_str()) == WordOpenResult::ok;
}

bool ReadPresentation(const std::wstring& path) {
    CShowDoc doc;
    return doc.ImportPpt(path.c_str()) != 0;
}

// The folder an environment variable names, relative to this program's folder; empty when unset.
std::wstring PeerFolder(const char* variable) {
    const char* name = std::getenv(variable);
    if (!name || !*name) return {};
    std::wstring folder = std::wstring((LPCWSTR)GetProgramDir()) + L"\\";
    for (const char* c = name; *c; ++c) folder += *c == '/' ? L'\\' : (wchar_t)*c;
    return folder + L"\\";
}

bool ReadPicture(const std::wstring& path) {
    CPicture picture;
    if (!picture.Load(path.c_str())) return false;
    DrawCanvas canvas(320, 240);
    picture.Draw(canvas.dc(), 0, 0, 320, 240);
    picture.DrawTiled(canvas.dc(), 0, 0, 320, 240);
    return true;
}

// A Macintosh picture played onto a metafile, which is drawn.
bool ReadPict(const std::wstring& path) {
    const std::string bytes = ReadAll(path);
    HENHMETAFILE metafile = PictToMetafile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (!metafile) return false;
    DrawCanvas canvas(320, 240);
    const RECT all{0, 0, 320, 240};
    ::PlayEnhMetaFile(canvas.dc()->GetSafeHdc(), metafile, &all);
    ::DeleteEnhMetaFile(metafile);
    return true;
}

std::vector<Reader> Readers(const std::wstring& folder) {
    auto picture = [&](const char* name, const wchar_t* extension, std::function<Bytes()> make) {
        return Reader{name, extension, std::move(make), 128, ReadPicture};
    };
    std::vector<Reader> readers = {
        {"word6", L"doc", [] { return ToBytes(Document(FormattedDocument().Build())); }, 1024, ReadWord},
        {"word97", L"doc", [] { return ToBytes(MakeWord97File().built.bytes); }, 1024, ReadWord},
        {"rtf", L"rtf", [] { return ToBytes(RtfDocument()); }, 64,
         [](const std::wstring& path) {
             CWordSink sink;
             CRtfReader reader(sink);
             const std::string bytes = ReadAll(path);
             return reader.ParseMemory(bytes.data(), bytes.size()) == 1;
         }},
        {"ppt", L"ppt", [] { return ToBytes(Presentation()); }, 1024, ReadPresentation},
        picture("emf", L"emf",
                [folder] {
                    const std::wstring path = folder + L"sound.emf";
                    picfiles::Emf(path, 40, 30, RGB(200, 30, 40));
                    return ToBytes(ReadAll(path));
                }),
        picture("drawing", L"emf",
                [folder] {
                    const std::wstring path = folder + L"drawing.emf";
                    picfiles::DrawingMetafile(path);
                    return ToBytes(ReadAll(path));
                }),
        {"pict", L"pct", [] { return ToBytes(pict_test::SamplePicture()); }, 16, ReadPict},
        picture("wmf", L"wmf", [] { return picfiles::Wmf(40, 30, RGB(10, 20, 200)); }),
        picture("bmp", L"bmp", [] { return picfiles::Bmp24(40, 30); }),
        picture("png", L"png", [] { return picfiles::Png(40, 30, true); }),
        picture("gif", L"gif", [] { return picfiles::Gif(40, 30); }),
        picture("ico", L"ico", [] { return picfiles::Ico(32, 32); }),
        picture("tiff", L"tif",
                [] {
                    return picfiles::Tiff({picfiles::TiffPage{40, 30, 0}});
                }),
        picture("jpeg", L"jpg",
                [folder] {
                    const std::wstring path = folder + L"sound.jpg";
                    picfiles::Jpeg(path, 40, 30);
                    return ToBytes(ReadAll(path));
                }),
    };
    // The office suite's own Word and PowerPoint files, when the peer runs made them.
    auto peers = [&](const char* variable, const wchar_t* extension, bool (*read)(const std::wstring&),
                     std::initializer_list<const char*> names) {
        const std::wstring from = PeerFolder(variable);
        if (from.empty()) return;
        for (const char* name : names) {
            const std::wstring path = from + std::wstring(name, name + strlen(name)) + L"." + extension;
            readers.push_back({name, extension, [path] { return ToBytes(ReadAll(path)); }, 1024, read, true});
        }
    };
    peers("TAVLIX_WORD_PEER", L"doc", ReadWord, {"lesson", "notes", "headings"});
    peers("TAVLIX_PPT_PEER_DIR", L"ppt", ReadPresentation,
          {"three_slides", "master_art", "fields_shapes", "more_text"});
    return readers;
}

// Runs when this program is started by the test below with the reader's name: reads the
// damaged copies and writes "peak-bytes round" to the result file.
TEST(ReaderMemoryChild, ReadDamagedCopies) {
    const char* name = std::getenv("TAVLIX_READER_MEMORY");
    const char* out = std::getenv("TAVLIX_READER_MEMORY_OUT");
    if (!name || !out) GTEST_SKIP() << "started by ReaderMemory.DamagedFilesNeedLittleMemory";
    Folder folder;
    for (const Reader& reader : Readers(folder / L"")) {
        if (std::string(reader.name) != name) continue;
        const Bytes sound = reader.sound();
        ASSERT_FALSE(sound.empty());
        const std::wstring path = folder / (std::wstring(L"damaged.") + reader.extension).c_str();
        std::mt19937 random(58);
        WriteBytes(path, sound);
        ASSERT_TRUE(reader.read(path)) << "the sound file reads";
        const uint64_t before = PeakWorkingSet();
        uint64_t worst = 0;
        int worstRound = -1;
        for (int round = 0; round < kRounds; ++round) {
            const Bytes damaged = Mutate(sound, random, reader.headerBytes);
            WriteBytes(path, damaged);
            const int64_t held = g_heldBytes;
            g_mostHeldBytes = held;
            reader.read(path);
            const int64_t touched = (int64_t)PeakWorkingSet() - (int64_t)before;
            const uint64_t grown = (uint64_t)std::max<int64_t>({touched, g_mostHeldBytes - held, 0});
            if (grown > worst) {
                worst = grown;
                worstRound = round;
            }
        }
        FILE* f = _wfopen(std::wstring(out, out + strlen(out)).c_str(), L"w");
        ASSERT_NE(f, nullptr);
        fprintf(f, "%llu %d\n", (unsigned long long)worst, worstRound);
        fclose(f);
        return;
    }
    FAIL() << "no reader " << name;
}

// Starts this program once for the reader and answers the growth of its peak memory.
bool MeasureInChild(const char* reader, uint64_t& grown, int& round, const std::wstring& folder) {
    wchar_t self[MAX_PATH];
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring result = folder + std::wstring(reader, reader + strlen(reader)) + L".txt";
    std::string resultNarrow(result.begin(), result.end());
    ::SetEnvironmentVariableA("TAVLIX_READER_MEMORY", reader);
    ::SetEnvironmentVariableA("TAVLIX_READER_MEMORY_OUT", resultNarrow.c_str());
    std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=ReaderMemoryChild.*";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const BOOL started = ::CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    ::SetEnvironmentVariableA("TAVLIX_READER_MEMORY", nullptr);
    ::SetEnvironmentVariableA("TAVLIX_READER_MEMORY_OUT", nullptr);
    if (!started) return false;
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 1;
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    const std::string text = ReadAll(result);
    unsigned long long bytes = 0;
    return code == 0 && sscanf(text.c_str(), "%llu %d", &bytes, &round) == 2 && ((grown = bytes), true);
}

}  // namespace

void* operator new(size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    CountAllocation((int64_t)_msize(block));
    return block;
}

void operator delete(void* block) noexcept {
    if (!block) return;
    CountAllocation(-(int64_t)_msize(block));
    std::free(block);
}

void operator delete(void* block, size_t) noexcept {
    operator delete(block);
}

void ExpectDamagedCopiesNeedLittleMemory(bool peers) {
    Folder folder;
    for (const Reader& reader : Readers(folder / L"")) {
        if (reader.peer != peers) continue;
        uint64_t grown = 0;
        int round = -1;
        ASSERT_TRUE(MeasureInChild(reader.name, grown, round, folder / L"")) << reader.name;
        printf("reader %-6s peak grew by %6.1f MB (highest after round %d)\n", reader.name, grown / 1048576.0, round);
        EXPECT_LT(grown, kReaderBound) << reader.name << ", round " << round;
    }
}

TEST(ReaderMemory, DamagedFilesNeedLittleMemory) {
    ExpectDamagedCopiesNeedLittleMemory(false);
}

// The same for the Word and PowerPoint files the office suite wrote (TAVLIX_WORD_PEER and
// TAVLIX_PPT_PEER_DIR name their folders).
TEST(ReaderMemory, DamagedPeerFilesNeedLittleMemory) {
    if (PeerFolder("TAVLIX_WORD_PEER").empty() && PeerFolder("TAVLIX_PPT_PEER_DIR").empty())
        GTEST_SKIP() << "no peer files";
    ExpectDamagedCopiesNeedLittleMemory(true);
}

// Every count and size a Word 97 file hands its readers, set to values no file of this size
// can back: the compound file's table counts and first sectors, each directory entry's links,
// start and size, the Word header's character counts and table places, the piece table's
// length and positions, and the counts of the style sheet, font table, lists and overrides. Each damaged file is read
// or refused, and what the readers hold at once while they try stays within a few times what the sound file takes.
TEST(ReaderMemory, CountsTheBytesLeftCannotBackAreRefusedBeforeTheyAreAllocated) {
    const Word97File file = MakeWord97File();
    const Built& sound = file.built;
    Folder folder;
    const std::wstring path = folder / L"counts.doc";
    auto heldWhileReading = [&](const std::string& bytes) {
        WriteAll(path, bytes);
        const int64_t held = g_heldBytes;
        g_mostHeldBytes = held;
        ReadWord(path);
        return std::max<int64_t>(g_mostHeldBytes - held, 0);
    };
    // The sound file reads, its text in the font its style sheet and font table name.
    {
        WriteAll(path, sound.bytes);
        CWordSink sink;
        ASSERT_EQ(ImportWordDocument(sink, path.c_str()), WordOpenResult::ok);
        ASSERT_FALSE(sink.runs.empty());
        EXPECT_EQ(sink.runs[0].rfind("[Arial ", 0), 0u) << sink.runs[0];
    }
    const int64_t soundBytes = heldWhileReading(sound.bytes);
    const int64_t bound = 4 * soundBytes + (1 << 20);

    const uint64_t dir = Built::SectorOffset(sound.dirSector);
    const uint64_t doc = Built::SectorOffset(sound.start[1]);
    const uint64_t table = Built::SectorOffset(sound.start[0]) + 64ull * sound.start[2];
    const struct {
        const char* what;
        uint64_t at;
        int width;  // bytes of the field
    } fields[] = {
        {"directory sectors", 40, 4},
        {"FAT sectors", 44, 4},
        {"first directory sector", 48, 4},
        {"first mini table sector", 60, 4},
        {"mini table sectors", 64, 4},
        {"first DIFAT sector", 68, 4},
        {"DIFAT sectors", 72, 4},
        {"first FAT sector", 76, 4},
        {"root's child", dir + 76, 4},
        {"root's start", dir + 116, 4},
        {"root's size", dir + 120, 4},
        {"document's right sibling", dir + 128 + 72, 4},
        {"document's start", dir + 128 + 116, 4},
        {"document's size", dir + 128 + 120, 4},
        {"table's left sibling", dir + 256 + 68, 4},
        {"table's start", dir + 256 + 116, 4},
        {"table's size", dir + 256 + 120, 4},
        {"header words", doc + 32, 2},
        {"header long words", doc + 62, 2},
        {"header places", doc + 0x98, 2},
        {"text characters", doc + 0x4C, 4},
        {"footnote characters", doc + 0x50, 4},
        {"piece table place", doc + 0x1A2, 4},
        {"piece table length", doc + 0x1A6, 4},
        {"piece list length", table + 1, 4},
        {"piece end", table + 9, 4},
        {"piece place", table + 15, 4},
        {"style sheet place", doc + 0x9A + 8, 4},
        {"style sheet length", doc + 0x9A + 12, 4},
        {"style count", table + file.stylesAt, 2},
        {"style header length", table + file.stylesAt - 2, 2},
        {"font table length", doc + 0x9A + 8 * 15 + 4, 4},
        {"font count", table + file.fontsAt, 2},
        {"list table place", doc + 0x9A + 8 * 73, 4},
        {"list table length", doc + 0x9A + 8 * 73 + 4, 4},
        {"list count", table + file.listsAt, 2},
        {"override table length", doc + 0x9A + 8 * 74 + 4, 4},
        {"override count", table + file.overridesAt, 4},
    };
    for (const auto& f : fields) {
        for (const uint32_t value : {0x7FFFFFFFu, 0xFFFFFFFFu, 0x80000000u, 0x7FFFu, 1u << 20}) {
            std::string bytes = sound.bytes;
            for (int i = 0; i < f.width; ++i) bytes[f.at + i] = (char)(value >> (8 * i));
            EXPECT_LE(heldWhileReading(bytes), bound) << f.what << " = " << std::hex << value;
        }
    }
}
