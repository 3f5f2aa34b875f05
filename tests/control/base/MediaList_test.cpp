/*
 * Exercises the document palette record and the embedded media store. CEmbeddedFile describes one
 * file by kind, name, extension, size and checksum, and writes that description as a record.
 * CMediaList copies each added file into a temporary file named after a key, and writes the marked
 * items with their bytes into an archive. On load it extracts them into fresh temporary files that
 * go away with the list. The tests compare listings of the temporary folder to catch files left
 * behind, and feed hand-built records to check that damaged names, lengths and kinds are refused.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "control/base/DocPalette.h"
#include "control/base/FileUtil.h"
#include "control/base/MediaList.h"
#include "control/base/Picture.h"
#include "control/base/RecordMode.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/control/base/PictureFiles.h"

namespace {

using picfiles::Folder;

std::wstring W(const CString& s) {
    return std::wstring(s.GetString());
}

bool WriteBytes(const std::wstring& path, const Bytes& bytes) {
    return picfiles::WriteFile(path, bytes);
}

// Reads the whole file; a missing file gives no bytes, so comparing it with real content fails
// instead of throwing.
Bytes ReadBytes(const wchar_t* path) {
    Bytes bytes;
    FILE* f = _wfopen(path, L"rb");
    if (!f) return bytes;
    int c;
    while ((c = fgetc(f)) != EOF) bytes.push_back((uint8_t)c);
    fclose(f);
    return bytes;
}

// The media store's temporary files present now.
std::set<std::wstring> StoreFiles() {
    std::set<std::wstring> names;
    // These prefixes cover the store's picture and audio copies. Other files with the same
    // prefixes may already exist, so the tests compare two listings rather than expect an empty
    // one.
    for (const wchar_t* pattern : {L"Qiv*", L"Audio*"}) {
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((W(GetTempDir()) + pattern).c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) continue;
        do names.insert(fd.cFileName);
        while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    return names;
}

// Accepts the 36-character hyphenated GUID form without braces: hyphens at 8, 13, 18 and 23 and
// hex digits everywhere else.
bool IsId(const CString& s) {
    if (s.GetLength() != 36) return false;
    for (int i = 0; i < 36; ++i) {
        wchar_t c = s[i];
        bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? c != L'-' : !iswxdigit(c)) return false;
    }
    return true;
}

// Splits a temporary path into its file name; checks it lies in the temporary folder.
CString FileNameInTemp(const CString& path) {
    CString temp = GetTempDir();
    // The folder prefix is compared without case, since the two paths may differ only in case.
    EXPECT_EQ(path.Left(temp.GetLength()).MakeLower(), CString(temp).MakeLower()) << W(path);
    return path.Mid(path.ReverseFind(L'\\') + 1);
}

// Moves the file's creation and modification times back (file systems that keep no
// creation time still show the other).
void SetFileTimesBack(const std::wstring& path, int daysBack) {
    HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    ULARGE_INTEGER v{{ft.dwLowDateTime, ft.dwHighDateTime}};
    // FILETIME counts 100 ns units, 10,000,000 per second, so 3 days take off 2,592,000,000,000
    // units.
    v.QuadPart -= (ULONGLONG)daysBack * 24 * 3600 * 10000000ull;
    ft.dwLowDateTime = v.LowPart;
    ft.dwHighDateTime = v.HighPart;
    // The creation and last-write times move back; the last-access time stays as it is.
    SetFileTime(h, &ft, nullptr, &ft);
    CloseHandle(h);
}

Bytes StoreList(CMediaList& list, int mode) {
    return StoredBytes([&](CArchive& ar) { list.Store(ar, mode); });
}

}  // namespace

TEST(DocPalette, RecordIs31WhitesThen31BlacksAndFixedColoursStay) {
    CDocPalette palette;
    RecordBuilder want;
    // Each colour is a 32-bit value, so 31 + 31 entries make the 248 bytes checked below.
    for (int i = 0; i < 31; ++i) want.i32(0x00FFFFFF);
    for (int i = 0; i < 31; ++i) want.i32(0);
    Bytes stored = StoredBytes([&](CArchive& ar) { palette.Store(ar); });
    EXPECT_EQ(stored.size(), 248u);
    EXPECT_EQ(stored, want.bytes);

    // Changed entries must come back through Load at the same positions.
    palette.firstRow[3] = 0x123456;
    palette.secondRow[30] = 0x00ABCDEF;
    Bytes changed = StoredBytes([&](CArchive& ar) { palette.Store(ar); });
    CDocPalette back;
    EXPECT_EQ(LoadFromBytes(changed, [&](CArchive& ar) { back.Load(ar); }), 248u);
    EXPECT_EQ(back.firstRow[3], 0x123456);
    EXPECT_EQ(back.secondRow[30], 0x00ABCDEF);

    struct Case {
        int index;
        COLORREF colour;
    } cases[] = {
        {0, 0x000000},  {1, 0xFFFFFF},   {2, 0x7B0000},   {37, 0x7B1400},  {38, 0xC40000},  {68, 0xFF0E0E},
        {92, 0xFF5757}, {110, 0xFFA0A0}, {122, 0xFFE9E9}, {128, 0x3F9F9F}, {171, 0x0000FF},
    };
    for (const Case& c : cases) EXPECT_EQ(CDocPalette::GetFixedColor(c.index), c.colour) << c.index;
    for (int i = 0; i < 7; ++i) EXPECT_EQ(CDocPalette::GetFixedColor(172 + i), (COLORREF)(14803425 - i * 1973790)) << i;

    // A record one byte short must throw rather than load part of a palette.
    Bytes shortRecord(stored.begin(), stored.begin() + 247);
    CDocPalette cut;
    EXPECT_THROW(LoadFromBytes(shortRecord, [&](CArchive& ar) { cut.Load(ar); }), CException*);
}

TEST(EmbeddedFile, DescriptionByKindNameExtensionAndChecksum) {
    Folder dir;
    // Nine bytes: words 1, 2 and a last partial word 3 padded with zeros.
    ASSERT_TRUE(WriteBytes(dir / L"pic.Png", {1, 0, 0, 0, 2, 0, 0, 0, 3}));
    CEmbeddedFile picture((dir / L"pic.Png").c_str());
    EXPECT_EQ(picture.GetKind(), kMediaPicture);
    EXPECT_EQ(picture.GetName(), CString(L"pic"));
    EXPECT_EQ(picture.GetExtension(), CString(L".Png"));
    EXPECT_EQ(picture.GetSize(), 9);
    // The checksum adds the little-endian 32-bit words, with the ninth byte padded into a last
    // word: 1 + 2 + 3 = 6.
    EXPECT_EQ(picture.GetChecksum(), 6);

    struct Case {
        const wchar_t* name;
        int32_t kind;
    } cases[] = {
        {L"a.wav", kMediaAudio}, {L"a.mp3", kMediaAudio},     {L"a.avi", kMediaVideo}, {L"a.flc", kMediaAnimation},
        {L"a.swf", kMediaFlash}, {L"a.b.emf", kMediaPicture}, {L"a.txt", kMediaNone},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteBytes(dir / c.name, {1, 2, 3, 4, 5}));
        CEmbeddedFile d((dir / c.name).c_str());
        EXPECT_EQ(d.GetKind(), c.kind) << W(c.name);
        // Only pictures get a checksum; for {1,2,3,4,5} it is the word 0x04030201 plus the padded
        // last word 5.
        EXPECT_EQ(d.GetChecksum(), c.kind == kMediaPicture ? 0x04030201 + 5 : 0) << W(c.name);
        // A file of no known kind is left undescribed: its name, extension and size stay empty.
        if (c.kind == kMediaNone) EXPECT_TRUE(d.GetName().IsEmpty() && d.GetExtension().IsEmpty() && d.GetSize() == 0);
    }
    // The name is everything before the last dot.
    EXPECT_EQ(CEmbeddedFile((dir / L"a.b.emf").c_str()).GetName(), CString(L"a.b"));
    EXPECT_EQ(CEmbeddedFile((dir / L"missing.png").c_str()).GetKind(), kMediaNone);
}

TEST(EmbeddedFile, RecordLayoutAndSelfContainedExtensions) {
    Folder dir;
    ASSERT_TRUE(WriteBytes(dir / L"p.png", {9, 0, 0, 0}));
    CEmbeddedFile d((dir / L"p.png").c_str());
    Bytes record = StoredBytes([&](CArchive& ar) { d.Store(ar, kRecordModeDocument); });
    RecordBuilder want;
    want.i32((int32_t)d.GetCreationTime().GetTime()).i32((int32_t)d.GetModificationTime().GetTime());
    // The record holds the two times, the size, the kind, the name, the extension, a byte 4 and
    // the checksum, which is 9 for the single word {9,0,0,0}.
    want.i32(4).i32(kMediaPicture).str(L"p").str(L".png").u8(4).i32(9);
    EXPECT_EQ(record, want.bytes);

    CEmbeddedFile back;
    EXPECT_EQ(LoadFromBytes(record, [&](CArchive& ar) { back.Load(ar, kRecordModeDocument); }), record.size());
    EXPECT_TRUE(back.IsSameFile(d));

    struct Case {
        const wchar_t* ext;
        const wchar_t* mode5;
    } cases[] = {
        {L".png", L".JPG"}, {L".tga", L".JPG"}, {L".Pcx", L".JPG"}, {L".tif", L".JPG"},
        {L".ico", L".JPG"}, {L".dib", L".JPG"}, {L".bmp", L".BMP"}, {L".gif", L".GIF"},
        {L".jpg", L".JPG"}, {L".emf", L".EMF"}, {L".wmf", L".WMF"},
    };
    // The file record alone maps the extension, even though {9,0,0,0} is no real picture. .bmp,
    // .gif, .jpg, .emf and .wmf come back in capitals, and every other picture extension becomes
    // .JPG.
    for (const Case& c : cases) {
        d.SetExtension(c.ext);
        CEmbeddedFile read;
        LoadFromBytes(StoredBytes([&](CArchive& ar) { d.Store(ar, kRecordModeSelfContained); }),
                      [&](CArchive& ar) { read.Load(ar, kRecordModeSelfContained); });
        EXPECT_EQ(read.GetExtension(), CString(c.mode5)) << W(c.ext);
    }
}

TEST(MediaList, SameFileGivesOneKeyAndOnlyEqualBytesShareOne) {
    Folder dir;
    const std::wstring png = dir / L"a.png";
    ASSERT_TRUE(WriteBytes(png, picfiles::Png(6, 6, false)));
    CMediaList list;
    // With true the same file is required, times included; with false equal content is enough, as
    // the copy below shows.
    CString key = list.Add(png.c_str(), true);
    ASSERT_TRUE(IsId(key)) << W(key);
    EXPECT_EQ(list.Add(png.c_str(), true), key);
    EXPECT_EQ(list.GetCount(), 1);
    CString name = FileNameInTemp(list.GetFilePath(key));
    // The stored name is "Qiv", the 36-character key, a hyphen, a second identifier and the source
    // extension. Mid(39, 37) starts after 3 + 36 characters and takes the hyphen and that
    // identifier.
    EXPECT_EQ(name, CString(L"Qiv") + key + name.Mid(39, 37) + L".png");
    EXPECT_EQ(name[39], L'-');
    EXPECT_TRUE(IsId(name.Mid(40, 36)));
    EXPECT_EQ(ReadBytes(list.GetFilePath(key)), ReadBytes(png.c_str()));

    // A copy elsewhere with other times is the same content, not the same file.
    const std::wstring copy = dir / L"copy.png";
    ASSERT_TRUE(CopyFileW(png.c_str(), copy.c_str(), FALSE));
    SetFileTimesBack(copy, 3);
    // The copy's content is equal, so it shares the key when times need not match; when they must
    // match it gets a new key and a second item.
    EXPECT_EQ(list.Add(copy.c_str(), false), key);
    CString strictKey = list.Add(copy.c_str(), true);
    EXPECT_NE(strictKey, key);
    EXPECT_EQ(list.GetCount(), 2);

    // Equal size, kind, extension and checksum, different bytes after the first 8192:
    // a different picture never takes the older one's key.
    Bytes first(9000, 7), second(9000, 7);
    // All bytes are 7 except one past offset 8192. The ASSERT shows the checksums still agree, so
    // only the bytes themselves can keep the two apart.
    second[8500] = 1;
    ASSERT_TRUE(WriteBytes(dir / L"one.bmp", first));
    ASSERT_TRUE(WriteBytes(dir / L"two.bmp", second));
    CString one = list.Add((dir / L"one.bmp").c_str(), false);
    ASSERT_EQ(CEmbeddedFile((dir / L"one.bmp").c_str()).GetChecksum(),
              CEmbeddedFile((dir / L"two.bmp").c_str()).GetChecksum());
    CString two = list.Add((dir / L"two.bmp").c_str(), false);
    EXPECT_FALSE(two.IsEmpty());
    EXPECT_NE(one, two);
    EXPECT_EQ(ReadBytes(list.GetFilePath(two)), second);

    // A file that cannot be copied in is reported with an empty key and adds nothing.
    int count = list.GetCount();
    EXPECT_TRUE(list.Add((dir / L"missing.png").c_str(), true).IsEmpty());
    EXPECT_EQ(list.GetCount(), count);
    // Unknown keys give an empty path and a null item instead of failing.
    EXPECT_EQ(list.GetFilePath(L"no-such-key"), CString());
    EXPECT_EQ(list.Find(L"no-such-key"), nullptr);
}

// Every file is copied in, the program's own temporary pictures ("QivImg" + an identifier
// + an extension, in the temporary folder) too: whoever wrote them deletes them, and the
// store still holds and writes the bytes.
TEST(MediaList, EveryFileIsCopiedInAndOutlivesItsSource) {
    // Two names follow the program's own temporary picture pattern and one does not; all three
    // must be copied the same way.
    for (const CString& name : {CString(L"QivImg") + NewGuidString() + L".bmp",
                                CString(L"QivImg") + NewGuidString() + L".jpeg", CString(L"Other.bmp")}) {
        SCOPED_TRACE(W(name));
        CString path = GetTempDir() + L"\\" + name;
        ASSERT_TRUE(WriteBytes(W(path), picfiles::Bmp24(4, 4)));
        {
            CMediaList list;
            CString key = list.Add(path, true);
            ASSERT_FALSE(key.IsEmpty());
            CString stored = list.GetFilePath(key);
            EXPECT_NE(stored.CompareNoCase(path), 0) << W(stored);
            // Deleting succeeds only if the list holds no open handle on the source, and the copy
            // must outlive it.
            EXPECT_TRUE(DeleteFileW(path)) << "the source stays with whoever made it";
            EXPECT_EQ(ReadBytes(stored), picfiles::Bmp24(4, 4));
            // Store writes only marked items.
            list.MarkUsed(key);
            Bytes written = StoredBytes([&](CArchive& ar) { list.Store(ar, kRecordModeDocument); });
            EXPECT_GT(written.size(), picfiles::Bmp24(4, 4).size());
            CMediaList back;
            LoadFromBytes(written, [&](CArchive& ar) { back.Load(ar, kRecordModeDocument); });
            ASSERT_EQ(back.GetCount(), 1);
            EXPECT_EQ(ReadBytes(back.GetAt(0)->GetFilePath()), picfiles::Bmp24(4, 4));
        }
        // The source was already deleted above; this checks that nothing recreated it.
        EXPECT_FALSE(FileExists(path));
    }
}

TEST(MediaList, StoreWritesTheMarkedItemsInListOrderCountedAtStore) {
    Folder dir;
    CMediaList list;
    CString keys[3];
    const wchar_t* names[3] = {L"a.bmp", L"b.wav", L"c.jpg"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(WriteBytes(dir / names[i], Bytes(10 + i, (uint8_t)('a' + i))));
        keys[i] = list.Add((dir / names[i]).c_str(), true);
        ASSERT_FALSE(keys[i].IsEmpty());
    }
    // Clearing first means that only the marks set below count.
    list.ClearUsed();
    list.MarkUsed(keys[2]);
    list.MarkUsed(keys[0]);
    // An unknown key marks nothing.
    list.MarkUsed(L"unknown");
    EXPECT_EQ(list.CountUsed(), 2);
    Bytes stored = StoreList(list, kRecordModeDocument);
    ASSERT_GE(stored.size(), 4u);
    // The count comes first as a little-endian 32-bit value: 2, then three zero bytes.
    EXPECT_EQ(stored[0], 2);
    EXPECT_EQ(stored[1] | stored[2] | stored[3], 0);

    CMediaList back;
    EXPECT_EQ(LoadFromBytes(stored, [&](CArchive& ar) { back.Load(ar, kRecordModeDocument); }), stored.size());
    ASSERT_EQ(back.GetCount(), 2);
    // Items come back in list order, keys[0] before keys[2], not in the order they were marked.
    EXPECT_EQ(back.GetAt(0)->key, keys[0]);
    EXPECT_EQ(back.GetAt(1)->key, keys[2]);

    // Marks changed after the last count are counted again when storing.
    list.MarkUsed(keys[1]);
    // CountUsed is not called again before this; Store counts the marks itself and gets 3.
    Bytes again = StoreList(list, kRecordModeDocument);
    EXPECT_EQ(again[0], 3);
    CMediaList three;
    LoadFromBytes(again, [&](CArchive& ar) { three.Load(ar, kRecordModeDocument); });
    EXPECT_EQ(three.GetCount(), 3);
}

TEST(MediaList, LoadExtractsToFreshTempFilesDeletedWithTheList) {
    Folder dir;
    CMediaList list;
    ASSERT_TRUE(WriteBytes(dir / L"p.png", picfiles::Png(5, 4, false)));
    ASSERT_TRUE(WriteBytes(dir / L"s.wav", Bytes(100, 0x42)));
    CString picture = list.Add((dir / L"p.png").c_str(), true);
    CString audio = list.Add((dir / L"s.wav").c_str(), true);
    list.ClearUsed();
    list.MarkUsed(picture);
    list.MarkUsed(audio);
    Bytes stored = StoreList(list, kRecordModeDocument);

    // Taken after the source list made its own copies, so only the loaded list's files can change
    // this listing.
    std::set<std::wstring> before = StoreFiles();
    CString paths[2];
    {
        CMediaList opened;
        LoadFromBytes(stored, [&](CArchive& ar) { opened.Load(ar, kRecordModeDocument); });
        ASSERT_EQ(opened.GetCount(), 2);
        for (int i = 0; i < 2; ++i) {
            paths[i] = opened.GetFilePath(opened.GetAt(i)->key);
            EXPECT_NE(paths[i], list.GetFilePath(opened.GetAt(i)->key)) << "a fresh file, not the original's";
            EXPECT_TRUE(FileExists(paths[i]));
            EXPECT_TRUE(CMediaList::IsStoreTempFile(paths[i])) << W(paths[i]);
        }
        // Pictures are named "Qiv" + key and audio "Audio" + key, so the prefixes are 3 + 36 and 5
        // + 36 characters long.
        EXPECT_TRUE(FileNameInTemp(paths[0]).Left(3 + 36) == CString(L"Qiv") + picture);
        EXPECT_TRUE(FileNameInTemp(paths[1]).Left(5 + 36) == CString(L"Audio") + audio);
        EXPECT_EQ(ReadBytes(paths[0]), ReadBytes(list.GetFilePath(picture)));
        EXPECT_EQ(ReadBytes(paths[1]), Bytes(100, 0x42));

        CEmbeddedFile* file = opened.Find(picture);
        ASSERT_NE(file, nullptr);
        CPicture* shown = file->GetPicture();
        ASSERT_FALSE(shown->IsEmpty());
        EXPECT_EQ(file->GetPictureSize(), CSize(5, 4));
        // The picture is made once, and later calls return the same object.
        EXPECT_EQ(file->GetPicture(), shown);
    }
    // Destroying the loaded list deletes the files it extracted.
    EXPECT_FALSE(FileExists(paths[0]));
    EXPECT_FALSE(FileExists(paths[1]));
    EXPECT_EQ(StoreFiles(), before);
}

// Names read from a document never reach the file system as they stand.
TEST(MediaList, DamagedNamesAndForeignPathsAreRefused) {
    // Hand-built record: a count of 2, then for each item a key, the file record, and a 32-bit
    // length followed by the bytes.
    RecordBuilder record;
    record.u32(2);
    // A key and an extension that try to leave the temporary folder.
    record.str(L"..\\..\\escape")
        .i32(0)
        .i32(0)
        .i32(3)
        .i32(kMediaPicture)
        .str(L"..\\name")
        .str(L"\\..\\..\\evil.exe:x")
        .u8(4)
        .i32(0)
        .u32(3)
        .u8('a')
        .u8('b')
        .u8('c');
    // A harmless one whose extension is far too long.
    record.str(L"k2")
        .i32(0)
        .i32(0)
        .i32(1)
        .i32(kMediaAudio)
        .str(L"n")
        .str(L".abcdefghijklmnop")
        .u8(4)
        .i32(0)
        .u32(1)
        .u8('z');
    CMediaList list;
    LoadFromBytes(record.bytes, [&](CArchive& ar) { list.Load(ar, kRecordModeDocument); });
    ASSERT_EQ(list.GetCount(), 2);
    CString first = list.GetAt(0)->GetFilePath();
    CString name = FileNameInTemp(first);
    EXPECT_EQ(name.Left(3), CString(L"Qiv"));
    EXPECT_TRUE(IsId(name.Mid(3, 36))) << W(name);
    // The backslashes, extra dots and colon are dropped, so "\..\..\evil.exe:x" becomes
    // ".evilexex".
    EXPECT_EQ(list.GetAt(0)->file.GetExtension(), CString(L".evilexex"));
    EXPECT_EQ(ReadBytes(first), (Bytes{'a', 'b', 'c'}));
    EXPECT_EQ(list.GetAt(0)->key, CString(L"..\\..\\escape")) << "objects still find it by its key";
    // A long extension is cut to eight characters after the dot.
    EXPECT_EQ(list.GetAt(1)->file.GetExtension(), CString(L".abcdefgh"));
    EXPECT_EQ(FileNameInTemp(list.GetAt(1)->GetFilePath()).Left(5), CString(L"Audio"));

    struct Case {
        CString path;
        bool ours;
    } cases[] = {
        {first, true},
        {GetTempDir() + L"QivImg" + NewGuidString() + L".bmp", true},
        {GetTempDir() + L"\\Audio" + NewGuidString() + L"-" + NewGuidString() + L".wav", true},
        {L"C:\\windows\\win.ini", false},
        {GetTempDir() + L"\\notours.png", false},
        {GetTempDir() + L"\\Qiv" + NewGuidString() + L".png", false},
        {GetTempDir() + L"\\sub\\Qiv" + NewGuidString() + L"-" + NewGuidString() + L".png", false},
        {GetTempDir() + L"\\Qiv" + NewGuidString() + L"-" + NewGuidString() + L".p g", false},
    };
    // Only names directly in the temporary folder count as the store's. They must be "Qiv" or
    // "Audio" + identifier + hyphen + identifier, or "QivImg" + identifier, and end in a plain
    // extension.
    for (const Case& c : cases) EXPECT_EQ(CMediaList::IsStoreTempFile(c.path), c.ours) << W(c.path);

    CMediaList other;
    // AddPasted accepts only the store's own temporary files; any other path gives an empty key
    // and adds nothing.
    EXPECT_TRUE(other.AddPasted(L"C:\\windows\\win.ini").IsEmpty());
    EXPECT_EQ(other.GetCount(), 0);
    CString pasted = other.AddPasted(first);
    EXPECT_FALSE(pasted.IsEmpty());
    EXPECT_EQ(ReadBytes(other.GetFilePath(pasted)), (Bytes{'a', 'b', 'c'}));
}

TEST(MediaList, TruncatedStreamsThrowAndLeaveNoFilesBehind) {
    Folder dir;
    CMediaList list;
    ASSERT_TRUE(WriteBytes(dir / L"a.gif", Bytes(40, 1)));
    ASSERT_TRUE(WriteBytes(dir / L"b.mid", Bytes(30, 2)));
    list.MarkUsed(list.Add((dir / L"a.gif").c_str(), true));
    list.MarkUsed(list.Add((dir / L"b.mid").c_str(), true));
    Bytes stored = StoreList(list, kRecordModeDocument);

    std::set<std::wstring> before = StoreFiles();
    // Every prefix shorter than the full stream must throw; by then at most the first item can be
    // complete.
    for (size_t n = 0; n < stored.size(); ++n) {
        Bytes cut(stored.begin(), stored.begin() + n);
        CMediaList partial;
        const bool threw = LoadIsRefused(cut, [&](CArchive& ar) { partial.Load(ar, kRecordModeDocument); });
        EXPECT_TRUE(threw) << "length " << n;
        EXPECT_LE(partial.GetCount(), 1);
    }
    // The partial lists are gone by now, and nothing of theirs may remain in the temporary folder.
    EXPECT_EQ(StoreFiles(), before);

    // A length far beyond the data is refused before any file is made.
    RecordBuilder huge;
    // The size field is 0 and the byte length is 0xFFFFFFF0; the load must throw before any file
    // is created.
    huge.u32(1).str(L"k").i32(0).i32(0).i32(0).i32(kMediaAudio).str(L"n").str(L".wav").u8(4).i32(0).u32(0xFFFFFFF0);
    CMediaList damaged;
    EXPECT_THROW(LoadFromBytes(huge.bytes, [&](CArchive& ar) { damaged.Load(ar, kRecordModeDocument); }), CException*);
    EXPECT_EQ(StoreFiles(), before);
}

// An item whose kind does not fit its file (a picture marked as sound, an unknown kind)
// fails the load as damaged and leaves no file; kinds that fit load as before.
TEST(MediaList, KindsThatDoNotFitTheFileAreDamage) {
    struct Case {
        int32_t kind;
        const wchar_t* extension;
        bool loads;
    } cases[] = {
        {kMediaAudio, L".bmp", false},
        {kMediaVideo, L".png", false},
        {kMediaAudio, L".avi", false},
        {7, L".bmp", false},
        {7, L".xyz", false},
        {-1, L".wav", false},
        {kMediaPicture, L".bmp", true},
        {kMediaAudio, L".wav", true},
        {kMediaVideo, L".avi", true},
        {kMediaPicture, L".wav", true},
        {kMediaAudio, L".xyz", true},
        {kMediaNone, L".xyz", true},
    };
    std::set<std::wstring> before = StoreFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " " << W(c.extension));
        RecordBuilder record;
        // One item of size 2 whose content is "BM"; only the kind and the extension change between
        // cases.
        record.u32(1).str(L"k").i32(0).i32(0).i32(2).i32(c.kind).str(L"n").str(c.extension).u8(4).i32(0);
        record.u32(2).u8('B').u8('M');
        CMediaList list;
        if (c.loads) {
            LoadFromBytes(record.bytes, [&](CArchive& ar) { list.Load(ar, kRecordModeDocument); });
            ASSERT_EQ(list.GetCount(), 1);
            EXPECT_EQ(list.GetAt(0)->file.GetKind(), c.kind);
        } else {
            EXPECT_THROW(LoadFromBytes(record.bytes, [&](CArchive& ar) { list.Load(ar, kRecordModeDocument); }),
                         CException*);
            EXPECT_EQ(list.GetCount(), 0);
        }
        // RemoveAll deletes the extracted file, so the listing returns to where it started.
        list.RemoveAll();
        EXPECT_EQ(StoreFiles(), before);
    }
}

TEST(MediaList, SelfContainedCopiesWriteConvertedPicturesAsJpeg) {
    Folder dir;
    CMediaList list;
    ASSERT_TRUE(WriteBytes(dir / L"p.png", picfiles::Png(8, 8, false)));
    ASSERT_TRUE(WriteBytes(dir / L"b.bmp", picfiles::Bmp24(8, 8)));
    list.MarkUsed(list.Add((dir / L"p.png").c_str(), true));
    list.MarkUsed(list.Add((dir / L"b.bmp").c_str(), true));
    // Self-contained mode writes the renderable PNG as a JPEG and keeps the BMP bytes as they are.
    Bytes stored = StoreList(list, kRecordModeSelfContained);
    CMediaList back;
    LoadFromBytes(stored, [&](CArchive& ar) { back.Load(ar, kRecordModeSelfContained); });
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back.GetAt(0)->file.GetExtension(), CString(L".JPG"));
    Bytes jpeg = ReadBytes(back.GetAt(0)->GetFilePath());
    ASSERT_GE(jpeg.size(), 3u);
    // A JPEG stream starts with FF D8.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    // The converted JPEG still renders at the source's 8 x 8.
    EXPECT_EQ(back.GetAt(0)->file.GetPicture()->GetSize(), CSize(8, 8));
    EXPECT_EQ(back.GetAt(1)->file.GetExtension(), CString(L".BMP"));
    EXPECT_EQ(ReadBytes(back.GetAt(1)->GetFilePath()), picfiles::Bmp24(8, 8));

    // A picture that cannot be rendered keeps its own bytes, and then its own extension:
    // the record never calls them a JPEG.
    CMediaList damaged;
    ASSERT_TRUE(WriteBytes(dir / L"bad.png", Bytes(40, 0x5A)));
    damaged.MarkUsed(damaged.Add((dir / L"bad.png").c_str(), true));
    CMediaList reread;
    LoadFromBytes(StoreList(damaged, kRecordModeSelfContained),
                  [&](CArchive& ar) { reread.Load(ar, kRecordModeSelfContained); });
    ASSERT_EQ(reread.GetCount(), 1);
    EXPECT_EQ(reread.GetAt(0)->file.GetExtension(), CString(L".PNG"));
    EXPECT_EQ(ReadBytes(reread.GetAt(0)->GetFilePath()), Bytes(40, 0x5A));
}

TEST(EmbeddedFile, DibPicturesShowThroughATemporaryBitmapThatIsGoneAfter) {
    Folder dir;
    Bytes bmp = picfiles::Bmp24(6, 4);
    // Dropping the 14-byte file header of a BMP leaves a packed DIB.
    ASSERT_TRUE(WriteBytes(dir / L"d.dib", Bytes(bmp.begin() + 14, bmp.end())));  // packed DIB
    CMediaList list;
    CString key = list.Add((dir / L"d.dib").c_str(), true);
    ASSERT_FALSE(key.IsEmpty());
    CString name = list.Find(key)->GetName();
    CPicture* picture = list.Find(key)->GetPicture();
    EXPECT_FALSE(picture->IsEmpty());
    EXPECT_EQ(list.Find(key)->GetPictureSize(), CSize(6, 4));
    WIN32_FIND_DATAW fd;
    // Once the picture is made, no "<name>-*.bmp" bitmap remains in the temporary folder.
    HANDLE h = FindFirstFileW((W(GetTempDir()) + W(name) + L"-*.bmp").c_str(), &fd);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE);
    if (h != INVALID_HANDLE_VALUE) FindClose(h);
}
