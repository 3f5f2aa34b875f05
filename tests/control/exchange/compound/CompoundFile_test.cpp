// The compound-file reader against files made here by a small writer: streams through the
// mini stream and through the sector table, the children's order, reads and seeks, paths,
// walks, and damaged files (truncated, cyclic chains and links, huge sizes, other sector
// sizes) that must each fail with their code, leaving no temporary file behind.
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "control/base/FileUtil.h"
#include "control/exchange/CompoundFile.h"
#include "tests/control/exchange/CompoundWriter.h"
#include "tests/control/exchange/ExchangeFiles.h"

namespace {

using exchange_test::Built;
using exchange_test::Folder;
using exchange_test::kEnd;
using exchange_test::kFreeSector;
using exchange_test::Node;
using exchange_test::TempRedirect;
using exchange_test::Write;
using exchange_test::WriteAll;

// Byte i is (i*31 + seed*7) mod 256, so streams with different seeds differ from their first byte.
// With seed 1, byte 0 is 7 and byte 1 is 38.
std::string Pattern(size_t size, int seed) {
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) s[i] = (char)((i * 31 + seed * 7) & 0xFF);
    return s;
}

// The sample: root → "Current User" (4095 bytes, mini) with left "Big" (4096 bytes) and
// right "PowerPoint Document" (5000); the latter's right is the storage "Store" holding
// "Inner" (100 bytes); "Empty" (0 bytes) is Big's left.
std::vector<Node> Sample() {
    // Each node lists its name, type, data, left sibling, right sibling and child, as indices into
    // this vector, with -1 meaning none. 4095 bytes is just under the 4096-byte mini-stream cutoff
    // and 4096 is exactly at it, so the sample covers both storage paths.
    std::vector<Node> nodes(7);
    nodes[0] = {L"Root Entry", kCfbRoot, "", -1, -1, 1};
    nodes[1] = {L"Current User", kCfbStream, Pattern(4095, 1), 2, 3, -1};
    nodes[2] = {L"Big", kCfbStream, Pattern(4096, 2), 6, -1, -1};
    nodes[3] = {L"PowerPoint Document", kCfbStream, Pattern(5000, 3), -1, 4, -1};
    nodes[4] = {L"Store", kCfbStorage, "", -1, -1, 5};
    nodes[5] = {L"Inner", kCfbStream, Pattern(100, 5), -1, -1, -1};
    nodes[6] = {L"Empty", kCfbStream, "", -1, -1, -1};
    return nodes;
}

// Counts only files matching *.tmp directly in the folder. No match returns 0.
int CountTempFiles(const std::wstring& folder) {
    int count = 0;
    WIN32_FIND_DATAW data;
    HANDLE h = ::FindFirstFileW((folder + L"\\*.tmp").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do ++count;
    while (::FindNextFileW(h, &data));
    ::FindClose(h);
    return count;
}

std::string ReadStream(CfbFile* cfb, const wchar_t* path, int* err) {
    CfbStream* stream = cfb_open_stream_by_path(cfb, path, err);
    if (!stream) return "<none>";
    std::string bytes(stream->size, '\0');
    const uint32_t got = bytes.empty() ? 0 : cfb_read(stream, bytes.data(), (uint32_t)bytes.size(), err);
    bytes.resize(got);
    cfb_close_stream(stream, err);
    return bytes;
}

class CompoundFileTest : public ::testing::Test {
protected:
    // The reader's temporary files go to a folder of the test's own, which must be empty
    // again at the end.
    void SetUp() override {
        // The assertion checks that the reader's temporary folder, with its trailing backslash, is
        // the redirected one; without that, the count in TearDown would look in the wrong place.
        temp_.Start(folder_ / L"temp");
        ASSERT_EQ(std::wstring((LPCWSTR)GetTempDir()), temp_.path() + L"\\");
    }
    void TearDown() override {
        EXPECT_EQ(CountTempFiles(temp_.path()), 0) << "temporary files left behind";
        temp_.End();
    }
    // Every call writes to the same sample path, overwriting the file of any earlier call, so the
    // previous CfbFile should be closed first.
    CfbFile* Open(const Built& built, int* err) {
        WriteAll(path_, built.bytes);
        return cfb_open(path_.c_str(), err);
    }

    Folder folder_;
    // folder_ is declared before this member, so it is already constructed when path_ is built
    // from it.
    std::wstring path_ = folder_ / L"sample.ppt";
    TempRedirect temp_;
};

TEST_F(CompoundFileTest, StreamsReadBackThroughTheMiniStreamAndTheSectorTable) {
    const std::vector<Node> nodes = Sample();
    int err = 0;
    CfbFile* cfb = Open(Write(nodes), &err);
    ASSERT_NE(cfb, nullptr) << err;
    // The sample has streams under the cutoff, so opening it must set up a mini stream.
    EXPECT_NE(cfb->ministream, nullptr);
    const struct {
        const wchar_t* path;
        int node;
    } streams[] = {
        {L"/Current User", 1}, {L"/Big", 2}, {L"/PowerPoint Document", 3}, {L"/Store/Inner", 5}, {L"/Empty", 6}};
    // The streams cover both mini streams (Current User and Inner), both sector-table streams (Big
    // and PowerPoint Document) and the zero-length Empty.
    for (const auto& s : streams) {
        err = 0;
        EXPECT_EQ(ReadStream(cfb, s.path, &err), nodes[s.node].data) << s.path;
        EXPECT_EQ(err, 0) << s.path;
    }
    EXPECT_EQ(cfb_close(cfb, &err), 0);
}

// A file written by the system's own structured storage reads back stream for stream.
TEST_F(CompoundFileTest, AFileOfTheSystemsStructuredStorageReadsBack) {
    ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
    const struct {
        const wchar_t* storage;  // null: the root
        const wchar_t* name;
        std::string data;
    } streams[] = {{nullptr, L"Current User", Pattern(4095, 1)},
                   {nullptr, L"PowerPoint Document", Pattern(70000, 2)},
                   {nullptr, L"Pictures", Pattern(4096, 3)},
                   {L"Store", L"Inner", Pattern(100, 4)},
                   {L"Store", L"Empty", ""}};
    {
        // This scope releases every storage and stream, committing first, so the docfile is
        // written and closed before cfb_open reads it.
        IStorage* root = nullptr;
        ASSERT_EQ(::StgCreateDocfile(path_.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root),
                  S_OK);
        IStorage* store = nullptr;
        ASSERT_EQ(root->CreateStorage(L"Store", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &store),
                  S_OK);
        for (const auto& s : streams) {
            // Only whether storage is null matters: any non-null storage puts the stream under
            // "Store".
            IStorage* parent = s.storage ? store : root;
            IStream* stream = nullptr;
            ASSERT_EQ(parent->CreateStream(s.name, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream),
                      S_OK);
            ULONG written = 0;
            // Nothing is written to an empty stream, so it stays at size zero.
            if (!s.data.empty()) EXPECT_EQ(stream->Write(s.data.data(), (ULONG)s.data.size(), &written), S_OK);
            stream->Release();
        }
        store->Commit(STGC_DEFAULT);
        store->Release();
        root->Commit(STGC_DEFAULT);
        root->Release();
    }
    ::CoUninitialize();

    int err = 0;
    CfbFile* cfb = cfb_open(path_.c_str(), &err);
    ASSERT_NE(cfb, nullptr) << err;
    for (const auto& s : streams) {
        const std::wstring path = std::wstring(L"/") + (s.storage ? std::wstring(s.storage) + L"/" : L"") + s.name;
        err = 0;
        EXPECT_EQ(ReadStream(cfb, path.c_str(), &err), s.data) << path.c_str();
        EXPECT_EQ(err, 0);
    }
    struct Counter : CfbVisitor {
        int seen = 0;
        // Counts every entry the walk reports, including those inside Store, and never stops the
        // walk.
        int OnEntry(CfbEntry*, int*) override {
            ++seen;
            return 0;
        }
    } counter;
    EXPECT_EQ(cfb_visit(cfb, counter, &err), 0);
    EXPECT_EQ(counter.seen, 6);  // four streams, the storage and the storage's empty stream
    EXPECT_EQ(cfb_close(cfb, &err), 0);
}

TEST_F(CompoundFileTest, ChildrenComeAsEntryThenRightThenLeftSubtree) {
    int err = 0;
    CfbFile* cfb = Open(Write(Sample()), &err);
    ASSERT_NE(cfb, nullptr);
    CfbDir* root = cfb_root_dir(cfb, &err);
    std::vector<std::wstring> names;
    // The directory keeps its own cursor: cfb_first_entry resets it and cfb_next_entry advances
    // it, returning null after the last child. The expected order follows Sample: Current User,
    // then its right subtree (PowerPoint Document, then that node's right, Store), then its left
    // subtree (Big, then Big's left, Empty).
    for (CfbEntry* e = cfb_first_entry(root); e; e = cfb_next_entry(root)) {
        names.push_back(cfb_entry_record(e)->name);
        EXPECT_EQ(cfb_entry_record(e)->level, 1);
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Current User", L"PowerPoint Document", L"Store", L"Big", L"Empty"}));
    // A storage opens as a directory, a stream does not; and the other way round.
    CfbEntry* e = cfb_first_entry(root);
    EXPECT_TRUE(cfb_entry_is_stream(e));
    EXPECT_EQ(cfb_open_dir(e, &err), nullptr);
    EXPECT_EQ(err, CFB_E_NOTSTORAGE);
    // Two steps move the cursor from Current User through PowerPoint Document to Store.
    e = cfb_next_entry(root);
    e = cfb_next_entry(root);
    ASSERT_TRUE(cfb_entry_is_storage(e));
    EXPECT_EQ(cfb_open_stream(e, &err), nullptr);
    EXPECT_EQ(err, CFB_E_NOTSTREAM);
    CfbDir* store = cfb_open_dir(e, &err);
    ASSERT_NE(store, nullptr);
    CfbEntry* inner = cfb_first_entry(store);
    ASSERT_NE(inner, nullptr);
    EXPECT_STREQ(cfb_entry_record(inner)->name, L"Inner");
    // Children of the root are level 1, so a child of Store is level 2.
    EXPECT_EQ(cfb_entry_record(inner)->level, 2);
    EXPECT_EQ(cfb_next_entry(store), nullptr);
    // The storage's directory is freed before the root's and before the file is closed.
    cfb_free_dir(store);
    cfb_free_dir(root);
    cfb_close(cfb, &err);
}

TEST_F(CompoundFileTest, ReadsStopAtTheEndAndSeeksStayInside) {
    int err = 0;
    CfbFile* cfb = Open(Write(Sample()), &err);
    ASSERT_NE(cfb, nullptr);
    CfbStream* s = cfb_open_stream_by_path(cfb, L"/Store/Inner", &err);
    ASSERT_NE(s, nullptr);
    char buffer[8];
    // Inner has 100 bytes, so reading 8 at position 97 returns only the last 3.
    EXPECT_EQ(cfb_seek(s, 97, kCfbSeekSet, &err), 0);
    EXPECT_EQ(cfb_read(s, buffer, 8, &err), 3u);
    EXPECT_EQ(std::string(buffer, 3), Pattern(100, 5).substr(97));
    err = 0;
    // Reading at the end returns 0 and leaves err at 0, so the end of a stream is not an error.
    EXPECT_EQ(cfb_read(s, buffer, 8, &err), 0u);
    EXPECT_EQ(err, 0);

    // The rows run in order on the same stream, and each success moves the position for the next
    // row. The trace is: set 100 gives 100; set 101 fails; back 1 gives 99; back 100 from 99
    // fails; forward 1 gives 100; forward 1 more fails; set 0x80000000 fails; 10 from the end
    // gives 90; 101 from the end fails; origin 4 is unknown.
    const struct {
        uint32_t distance;
        int origin;
        int code;           // 0: the seek succeeds
        uint32_t position;  // where it leaves the stream when it succeeds
    } seeks[] = {
        {100, kCfbSeekSet, 0, 100},
        {101, kCfbSeekSet, CFB_E_SEEKRANGE, 0},
        {1, kCfbSeekBack, 0, 99},
        {100, kCfbSeekBack, CFB_E_SEEKRANGE, 0},
        {1, kCfbSeekForward, 0, 100},
        {1, kCfbSeekForward, CFB_E_SEEKRANGE, 0},
        {0x80000000u, kCfbSeekSet, CFB_E_SEEKRANGE, 0},
        {10, kCfbSeekFromEnd, 0, 90},
        {101, kCfbSeekFromEnd, CFB_E_SEEKRANGE, 0},
        {0, 4, CFB_E_SEEKORIGIN, 0},
    };
    for (const auto& k : seeks) {
        const uint32_t before = s->position;
        err = 0;
        const int result = cfb_seek(s, k.distance, k.origin, &err);
        EXPECT_EQ(err, k.code) << k.distance << " from " << k.origin;
        EXPECT_EQ(result != 0, k.code != 0);
        // A failed seek leaves the position where it was.
        EXPECT_EQ(s->position, k.code ? before : k.position);
    }
    // The table leaves the position at 90, so stepping back 2 reads byte 88.
    ASSERT_EQ(cfb_seek(s, 2, kCfbSeekBack, &err), 0);
    EXPECT_EQ(cfb_read(s, buffer, 1, &err), 1u);
    EXPECT_EQ(buffer[0], Pattern(100, 5)[88]);
    cfb_close_stream(s, &err);
    cfb_close(cfb, &err);
}

// Names match without regard to case: writers name the same stream in either case.
TEST_F(CompoundFileTest, PathsFindEntriesWhateverTheCaseOfTheirNames) {
    int err = 0;
    CfbFile* cfb = Open(Write(Sample()), &err);
    ASSERT_NE(cfb, nullptr);
    const struct {
        const wchar_t* path;
        int code;
    } paths[] = {
        {L"/PowerPoint Document", 0},
        {L"PowerPoint Document", CFB_E_BADPATH},
        {L"/powerpoint document", 0},
        {L"/POWERPOINT DOCUMENT", 0},
        {L"/store/INNER", 0},
        {L"/PowerPoint Documents", CFB_E_NOTFOUND},
        {L"/", CFB_E_NOTFOUND},
        {L"/PowerPoint", CFB_E_NOTFOUND},
        {L"/Current User/", CFB_E_PATHNOTSTORAGE},
        {L"/Current User/x", CFB_E_PATHNOTSTORAGE},
        {L"/Store/Inner", 0},
        {L"/Store/", CFB_E_PATHNOTSTREAM},
        {L"/Store", CFB_E_PATHNOTSTREAM},
        {L"/Store/Nothing", CFB_E_NOTFOUND},
        {L"/Inner", CFB_E_NOTFOUND},
    };
    // Paths must start with "/". A bare "/" names no stream. A stream followed by more path fails
    // as not a storage. A storage as the last component fails as not a stream. Inner is found only
    // under Store, never at the root.
    for (const auto& p : paths) {
        err = 0;
        CfbStream* s = cfb_open_stream_by_path(cfb, p.path, &err);
        EXPECT_EQ(err, p.code) << p.path;
        EXPECT_EQ(s != nullptr, p.code == 0) << p.path;
        cfb_close_stream(s, &err);
    }
    cfb_close(cfb, &err);
}

TEST_F(CompoundFileTest, TheWalkVisitsStoragesAndStopsWhenAsked) {
    int err = 0;
    CfbFile* cfb = Open(Write(Sample()), &err);
    ASSERT_NE(cfb, nullptr);
    struct Log : CfbVisitor {
        std::vector<std::wstring> steps;
        bool descend = true;
        std::wstring stopAt;
        void Reset(bool into, const std::wstring& stop) {
            steps.clear();
            descend = into;
            stopAt = stop;
        }
        // The walk reports start once, then each entry. A storage is followed by enter, its
        // children when Descend allows, and leave. A non-zero return from OnEntry stops the walk,
        // and cfb_visit returns that value.
        int OnStart(CfbDir*, int*) override {
            steps.push_back(L"start");
            return 0;
        }
        int OnEntry(CfbEntry* e, int*) override {
            steps.push_back(cfb_entry_record(e)->name);
            return stopAt == cfb_entry_record(e)->name ? 1 : 0;
        }
        int OnEnter(CfbDir*, int*) override {
            steps.push_back(L"enter");
            return 0;
        }
        bool Descend(CfbDir*) override { return descend; }
        int OnLeave(CfbDir*, int*) override {
            steps.push_back(L"leave");
            return 0;
        }
    } log;
    EXPECT_EQ(cfb_visit(cfb, log, &err), 0);
    EXPECT_EQ(log.steps, (std::vector<std::wstring>{L"start", L"Current User", L"PowerPoint Document", L"Store",
                                                    L"enter", L"Inner", L"leave", L"Big", L"Empty"}));
    // With Descend false, enter and leave are still reported for Store, but Inner is skipped.
    log.Reset(false, L"");
    EXPECT_EQ(cfb_visit(cfb, log, &err), 0);
    EXPECT_EQ(log.steps, (std::vector<std::wstring>{L"start", L"Current User", L"PowerPoint Document", L"Store",
                                                    L"enter", L"leave", L"Big", L"Empty"}));
    // Stopping at Store ends the walk before enter, so Store is the last step and cfb_visit
    // returns OnEntry's 1.
    log.Reset(true, L"Store");
    EXPECT_EQ(cfb_visit(cfb, log, &err), 1);
    EXPECT_EQ(log.steps.back(), L"Store");
    cfb_close(cfb, &err);
}

TEST_F(CompoundFileTest, WithoutAMiniSectorTableThereIsNoMiniStream) {
    // The only stream is 5000 bytes, above the cutoff, so the writer leaves no mini sector table
    // and the reader creates no mini stream.
    std::vector<Node> nodes = {{L"Root Entry", kCfbRoot, "", -1, -1, 1},
                               {L"Big", kCfbStream, Pattern(5000, 9), -1, -1, -1}};
    Built built = Write(nodes);
    int err = 0;
    CfbFile* cfb = Open(built, &err);
    ASSERT_NE(cfb, nullptr) << err;
    EXPECT_EQ(cfb->ministream, nullptr);
    EXPECT_TRUE(cfb->ministreamPath.empty());
    EXPECT_EQ(ReadStream(cfb, L"/Big", &err), nodes[1].data);
    EXPECT_EQ(cfb_close(cfb, &err), 0);

    // A small stream cannot be read without a mini stream.
    built.Put32(built.EntryOffset(1) + 120, 100);
    // Offset 120 of a directory entry is the stream size. Setting it to 100 puts the stream under
    // the cutoff, so the reader looks for it in the absent mini stream and fails with
    // CFB_E_BROKEN.
    cfb = Open(built, &err);
    ASSERT_NE(cfb, nullptr);
    err = 0;
    EXPECT_EQ(cfb_open_stream_by_path(cfb, L"/Big", &err), nullptr);
    EXPECT_EQ(err, CFB_E_BROKEN);
    cfb_close(cfb, &err);
}

TEST_F(CompoundFileTest, ANameLongerThanItsFieldKeepsItsFirst64Bytes) {
    // 32 wide characters fill the 64-byte name field with no terminator. The length at offset 64
    // is then raised to 80, past the field.
    std::vector<Node> nodes = {{L"Root Entry", kCfbRoot, "", -1, -1, 1},
                               {std::wstring(32, L'N'), kCfbStream, "abc", -1, -1, -1}};
    Built built = Write(nodes);
    built.Put16(built.EntryOffset(1) + 64, 80);
    int err = 0;
    CfbFile* cfb = Open(built, &err);
    ASSERT_NE(cfb, nullptr) << err;
    EXPECT_EQ(std::wstring(cfb->entries[1].name, 32), std::wstring(32, L'N'));
    EXPECT_EQ(ReadStream(cfb, (L"/" + std::wstring(32, L'N')).c_str(), &err), "abc");
    cfb_close(cfb, &err);
}

// Damaged files: each refuses to open, or opens and refuses the damaged stream, with its
// code; none crashes, hangs or leaves a temporary file.
TEST_F(CompoundFileTest, DamagedFilesFailCleanly) {
    // Each case damages its own copy of this file. Header offsets: bytes 0-7 are the signature, 30
    // the sector shift, 44 the FAT sector count, 48 the first directory sector, 72 the DIFAT count
    // and 76 the header's list of FAT sectors. Entry offsets: 66 is the type, 68/72/76 the left,
    // right and child links, 116 the start sector and 120 the size.
    const Built good = Write(Sample());
    // "truncated in the mini stream" cuts the file 100 bytes into the root's start sector, where
    // the mini stream begins. "link to an empty slot" uses index 7, one past the seven written
    // entries. "stream chain ends early" sets the start sector to the end marker while the size
    // stays 5000.
    const struct {
        const char* what;
        void (*damage)(Built&);
        int openCode;    // 0: opens
        int streamCode;  // the code of opening "/PowerPoint Document" when the file opens
    } cases[] = {
        {"empty file", [](Built& b) { b.bytes.clear(); }, CFB_E_BROKEN, 0},
        {"first byte", [](Built& b) { b.bytes[0] = 'P'; }, CFB_E_NOTCOMPOUND, 0},
        {"signature", [](Built& b) { b.bytes[7] = 0; }, CFB_E_NOTCOMPOUND, 0},
        {"header cut short", [](Built& b) { b.bytes.resize(300); }, CFB_E_BROKEN, 0},
        {"4096-byte sectors", [](Built& b) { b.Put16(30, 12); }, CFB_E_NOTCOMPOUND, 0},
        {"huge FAT count", [](Built& b) { b.Put32(44, 0xFFFFFFFF); }, CFB_E_BROKEN, 0},
        {"huge DIFAT count", [](Built& b) { b.Put32(72, 0x7FFFFFFF); }, CFB_E_BROKEN, 0},
        {"FAT sector past the end", [](Built& b) { b.Put32(76, 100000); }, CFB_E_BROKEN, 0},
        {"cyclic directory chain", [](Built& b) { b.SetFat(b.dirSector, b.dirSector); }, CFB_E_BROKEN, 0},
        {"free sector in the directory chain", [](Built& b) { b.Put32(48, kFreeSector); }, CFB_E_BROKEN, 0},
        {"cyclic mini table chain", [](Built& b) { b.SetFat(b.miniFatSector, b.miniFatSector); }, CFB_E_BROKEN, 0},
        {"huge mini stream", [](Built& b) { b.Put32(b.EntryOffset(0) + 120, 0xFFFFFF00); }, CFB_E_BROKEN, 0},
        {"truncated in the mini stream", [](Built& b) { b.bytes.resize(Built::SectorOffset(b.start[0]) + 100); },
         CFB_E_BROKEN, 0},
        {"no root", [](Built& b) { b.bytes[b.EntryOffset(0) + 66] = kCfbStorage; }, CFB_E_NOTCOMPOUND, 0},
        {"entry linked to itself", [](Built& b) { b.Put32(b.EntryOffset(3) + 72, 3); }, CFB_E_NOTCOMPOUND, 0},
        {"entry linked to the root", [](Built& b) { b.Put32(b.EntryOffset(5) + 68, 0); }, CFB_E_NOTCOMPOUND, 0},
        {"child linked to its storage", [](Built& b) { b.Put32(b.EntryOffset(5) + 76, 4); }, CFB_E_NOTCOMPOUND, 0},
        {"link past the directory", [](Built& b) { b.Put32(b.EntryOffset(2) + 68, 999); }, CFB_E_NOTCOMPOUND, 0},
        {"link to an empty slot", [](Built& b) { b.Put32(b.EntryOffset(2) + 68, 7); }, CFB_E_NOTCOMPOUND, 0},
        {"truncated in a stream", [](Built& b) { b.bytes.resize(Built::SectorOffset(b.start[3]) + 600); }, 0,
         CFB_E_BROKEN},
        {"cyclic stream chain", [](Built& b) { b.SetFat(b.start[3] + 1, b.start[3]); }, 0, CFB_E_BROKEN},
        {"huge stream size", [](Built& b) { b.Put32(b.EntryOffset(3) + 120, 0xFFFFFFF0); }, 0, CFB_E_BROKEN},
        {"stream chain through a free sector", [](Built& b) { b.SetFat(b.start[3], kFreeSector); }, 0, CFB_E_BROKEN},
        {"stream chain ends early", [](Built& b) { b.Put32(b.EntryOffset(3) + 116, kEnd); }, 0, CFB_E_BROKEN},
    };
    // A case either fails to open with openCode, or opens and then fails to open PowerPoint
    // Document with streamCode. The damaged file overwrites the same path each round, after the
    // previous round has closed it.
    for (const auto& c : cases) {
        Built built = good;
        c.damage(built);
        int err = 0;
        CfbFile* cfb = Open(built, &err);
        EXPECT_EQ(cfb ? 0 : err, c.openCode) << c.what;
        if (!cfb) continue;
        err = 0;
        CfbStream* s = cfb_open_stream_by_path(cfb, L"/PowerPoint Document", &err);
        EXPECT_EQ(s, nullptr) << c.what;
        EXPECT_EQ(err, c.streamCode) << c.what;
        cfb_close_stream(s, &err);
        cfb_close(cfb, &err);
    }
}

// The extra 110 FAT sectors outnumber the 109 FAT sector numbers the header can hold, so the
// writer must add a DIFAT sector, as the assertion checks. Each 512-byte FAT sector holds 128
// four-byte entries, which gives the expected size of the FAT.
TEST_F(CompoundFileTest, FatSectorsBeyondTheHeadersListComeFromTheDifat) {
    const std::vector<Node> nodes = Sample();
    const Built good = Write(nodes, 110);
    ASSERT_NE(good.difatSector, kEnd);
    int err = 0;
    CfbFile* cfb = Open(good, &err);
    ASSERT_NE(cfb, nullptr) << err;
    EXPECT_EQ(cfb->fat.size(), size_t(good.fatSectors + 110) * 128);
    EXPECT_EQ(ReadStream(cfb, L"/PowerPoint Document", &err), nodes[3].data);
    EXPECT_EQ(ReadStream(cfb, L"/Store/Inner", &err), nodes[5].data);
    cfb_close(cfb, &err);

    const struct {
        const char* what;
        void (*damage)(Built&);
    } cases[] = {
        {"DIFAT sector past the end", [](Built& b) { b.Put32(68, 100000); }},
        {"DIFAT ends before the declared count",
         [](Built& b) { b.Put32(Built::SectorOffset(b.difatSector), kFreeSector); }},
        {"DIFAT in a circle",
         [](Built& b) {
             // This raises the FAT count by 10 and the DIFAT count to 5, then points the DIFAT
             // sector's last slot, its next-sector link at byte 508, back to itself. The reader
             // would go round the same sector, and must stop with CFB_E_BROKEN.
             b.Put32(44, b.Get32(44) + 10);
             b.Put32(72, 5);
             b.Put32(Built::SectorOffset(b.difatSector) + 508, b.difatSector);
         }},
    };
    for (const auto& c : cases) {
        Built built = good;
        c.damage(built);
        err = 0;
        EXPECT_EQ(Open(built, &err), nullptr) << c.what;
        EXPECT_EQ(err, CFB_E_BROKEN) << c.what;
    }
}

// Every case opens the file but fails to open the 100-byte Inner, which lives in the mini stream.
TEST_F(CompoundFileTest, DamagedMiniSectorsFailTheSmallStream) {
    const Built good = Write(Sample());
    const struct {
        const char* what;
        void (*damage)(Built&);
    } cases[] = {
        {"mini sector past the mini table", [](Built& b) { b.Put32(b.EntryOffset(5) + 116, 5000); }},
        {"mini sector past the mini stream",
         [](Built& b) {
             // Current User takes 64 mini sectors of 64 bytes and Inner takes 2, so mini sector
             // 100, at byte 6400, lies beyond the mini stream. A 60-byte size makes the chain one
             // sector long, and marking entry 100 as the end keeps the failure on the position
             // alone.
             b.Put32(b.EntryOffset(5) + 116, 100);
             b.Put32(b.EntryOffset(5) + 120, 60);
             b.Put32(Built::SectorOffset(b.miniFatSector) + 4 * 100, kEnd);
         }},
        {"cyclic mini chain", [](Built& b) { b.Put32(Built::SectorOffset(b.miniFatSector) + 4 * 64, 64); }},
        {"huge small-stream size", [](Built& b) { b.Put32(b.EntryOffset(5) + 120, 4000); }},
    };
    for (const auto& c : cases) {
        Built built = good;
        c.damage(built);
        int err = 0;
        CfbFile* cfb = Open(built, &err);
        ASSERT_NE(cfb, nullptr) << c.what;
        EXPECT_EQ(cfb_open_stream_by_path(cfb, L"/Store/Inner", &err), nullptr) << c.what;
        EXPECT_EQ(err, CFB_E_BROKEN) << c.what;
        cfb_close(cfb, &err);
    }
}

TEST_F(CompoundFileTest, NestingDeeperThanTheLimitIsRefused) {
    // Builds a chain of storages S1..Sdepth, each the only child of the one before. Exactly
    // kCfbMaxDepth levels open; one more fails with CFB_E_NOTCOMPOUND.
    for (int depth : {kCfbMaxDepth, kCfbMaxDepth + 1}) {
        std::vector<Node> nodes(depth + 1);
        nodes[0] = {L"Root Entry", kCfbRoot, "", -1, -1, 1};
        for (int i = 1; i <= depth; ++i)
            nodes[i] = {L"S" + std::to_wstring(i), kCfbStorage, "", -1, -1, i < depth ? i + 1 : -1};
        int err = 0;
        CfbFile* cfb = Open(Write(nodes), &err);
        EXPECT_EQ(cfb != nullptr, depth <= kCfbMaxDepth) << depth;
        if (!cfb) EXPECT_EQ(err, CFB_E_NOTCOMPOUND);
        cfb_close(cfb, &err);
    }
}

TEST_F(CompoundFileTest, AMissingFileFailsToOpen) {
    int err = 0;
    // A file that cannot be opened gives CFB_E_OPEN. With a null error pointer the call still
    // returns null.
    EXPECT_EQ(cfb_open((folder_ / L"missing.ppt").c_str(), &err), nullptr);
    EXPECT_EQ(err, CFB_E_OPEN);
    EXPECT_EQ(cfb_open((folder_ / L"missing.ppt").c_str(), nullptr), nullptr);
}

}  // namespace
