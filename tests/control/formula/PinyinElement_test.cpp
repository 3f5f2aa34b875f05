// Annotated Chinese characters: the element's layout, drawing, record and format rules,
// and the text's annotation commands over a small dictionary of the test's own.
#include <gtest/gtest.h>

#include <memory>

#include "control/base/CharClass.h"
#include "control/base/Cp936.h"
#include "control/base/MemDC.h"
#include "control/base/PinyinDict.h"
#include "control/base/TextContext.h"
#include "control/formula/FormulaBuilder.h"
#include "control/formula/FormulaRecords.h"
#include "control/formula/PinyinElement.h"
#include "control/formula/PinyinTemplates.h"
#include "control/text/CharFormatList.h"
#include "control/text/ElementFactory.h"
#include "control/text/TextFrame.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/TestDocument.h"

namespace {

CCharFormat PlainPinyinFormat() {
    CCharFormat f;
    f.size = 480;
    f.face = L"SimSun";
    return f;
}

// The reading's text as it stands in the box.
CString ReadingOf(CInlineElement* element) {
    auto* annotated = dynamic_cast<CPinyinElement*>(element);
    if (!annotated || !annotated->reading) return L"<none>";
    return annotated->reading->GetText(1, annotated->reading->GetCount() - 1);
}

wchar_t CharacterOf(CInlineElement* element) {
    auto* annotated = dynamic_cast<CPinyinElement*>(element);
    auto* character = dynamic_cast<CCharElement*>(annotated ? annotated->character : element);
    return character ? character->ch : 0;
}

class PinyinTest : public ::testing::Test {
protected:
    PinyinTest() : text(&doc, nullptr, kKindTextBoxParagraph, 100000, 10000, kAlignLeft), dictionary(false) {
        InstallFormulaClasses();
        text.SetCurrentCharFormat(PlainPinyinFormat());
        text.SetCaretPos(CTextPos(0, text.GetPath()));
        // One reading for 中 and 国, three for 行, two for 好; 丂 (a GB 2312 character)
        // has none.
        dictionary.Add(WideCharToDbcs(L'中'), L"zhōng");
        dictionary.Add(WideCharToDbcs(L'国'), L"guó");
        for (const wchar_t* reading : {L"xíng", L"háng", L"hàng"}) dictionary.Add(WideCharToDbcs(L'行'), reading);
        for (const wchar_t* reading : {L"hǎo", L"hào"}) dictionary.Add(WideCharToDbcs(L'好'), reading);
    }
    // The text replaced by the characters, the caret after them.
    void Write(const wchar_t* characters) {
        while (text.GetCount() > 1) text.DeleteAt(0);
        text.SetCaretPos(CTextPos(0, text.GetPath()));
        text.InsertText(characters, PlainPinyinFormat(), CString(L"SimSun"), CString(L"Arial"));
    }
    void Select(int from, int to) { text.SetSelection(CTextPos(to, text.GetPath()), CTextPos(from, text.GetPath())); }
    void Caret(int at) { text.SetCaretPos(CTextPos(at, text.GetPath())); }
    CPinyinElement* Annotated(int index) { return dynamic_cast<CPinyinElement*>(text.GetAt(index)); }
    // One annotated 中 made by the command.
    CPinyinElement* AnnotatedZhong() {
        Write(L"中");
        Caret(0);
        AddPinyin(text, &dictionary);
        return Annotated(0);
    }

    CTestDocument doc;
    CTextFrame text;
    CPinyinDict dictionary;
    CFakeDialogs dialogs;
    CScopedDialogs scope{dialogs};
};

TEST_F(PinyinTest, ReadingStandsCentredAboveTheCharacterAndAHiddenCharacterKeepsItsRoom) {
    CPinyinElement* p = AnnotatedZhong();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->character, nullptr);
    // The reading box of body text is at script level 2 (two thirds size).
    EXPECT_EQ(2, p->reading->GetLevel());
    p->Measure();
    CInlineElement* c = p->character;
    CFormulaBox* r = p->reading;
    EXPECT_EQ(std::max(c->width, r->width), p->width);
    EXPECT_EQ(c->height + r->height, p->height);
    EXPECT_EQ(c->ascent + r->height, p->ascent);
    p->Place(1000, 2000);
    EXPECT_EQ(2000, r->y);
    EXPECT_EQ(1000 + (p->width - r->width) / 2, r->x);
    EXPECT_EQ(2000 + r->height, c->y);
    EXPECT_EQ(1000 + (p->width - c->width) / 2, c->x);

    // Drawn at 100 %: ink in the reading's band and in the character's band; hidden, only
    // the reading's band is inked, and the element keeps its width.
    auto inked = [&](int top, int bottom) {
        CMemDC dc(400, 400, RGB(255, 255, 255));
        {
            CTextContext tc(&doc, &dc);
            p->Draw(&dc, 1.0, 0, 0, kDrawExport, &tc);
            tc.Restore(&dc);
        }
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 400; ++x) count += ::GetPixel(dc.GetSafeHdc(), x, y) != RGB(255, 255, 255) ? 1 : 0;
        return count;
    };
    p->Place(0, 0);
    CMemDC probe(1, 1, RGB(255, 255, 255));
    const int split = ::MulDiv(r->height, ::GetDeviceCaps(probe.GetSafeHdc(), LOGPIXELSY), 1440);
    EXPECT_GT(inked(0, split), 0);
    EXPECT_GT(inked(split + 1, 400), 0);
    const int width = p->width;
    p->characterShown = 0;
    p->Measure();
    EXPECT_EQ(width, p->width);
    EXPECT_GT(inked(0, split), 0);
    EXPECT_EQ(0, inked(split + 1, 400));
}

TEST_F(PinyinTest, ReadingLettersArePinyinLettersInSimSunAndUnderlineLeavesTheReading) {
    Write(L"中");
    Caret(0);
    auto* p = NewStructure<CPinyinElement>(&text, PlainPinyinFormat());
    p->Init(text.RemoveAt(0));
    text.InsertAt(0, p);
    p->SetReading(L"zho1ng2");
    ASSERT_EQ(CString(L"zho1ng2"), ReadingOf(p));
    for (int i = 1; i < p->reading->GetCount() - 1; ++i) {
        CInlineElement* e = p->reading->GetAt(i);
        if (iswdigit(CharacterOf(e))) {
            EXPECT_NE(kRolePinyin, e->GetCode()) << i;  // the class typing gives a digit
        } else {
            EXPECT_EQ(kRolePinyin, e->GetCode()) << i;
            EXPECT_EQ(CString(L"SimSun"), e->format.face) << i;
        }
    }
    CFormatChange underline;
    underline.attribute = CFormatChange::kUnderline;
    underline.underline = 1;
    p->SetAttribute(underline);
    EXPECT_TRUE(p->format.underline);
    EXPECT_TRUE(p->character->format.underline);
    for (int i = 0; i < p->reading->GetCount(); ++i) EXPECT_FALSE(p->reading->GetAt(i)->format.underline) << i;
    CFormatChange colour;
    colour.attribute = CFormatChange::kColour;
    colour.colour = 0x0000C0;
    p->SetAttribute(colour);
    EXPECT_EQ(0x0000C0u, (uint32_t)p->reading->GetAt(1)->format.colour);
    EXPECT_EQ(0x0000C0u, (uint32_t)p->character->format.colour);
}

TEST_F(PinyinTest, ClicksOnTheReadingEnterItAndOthersStayBeside) {
    CPinyinElement* p = AnnotatedZhong();
    p->Measure();
    p->Place(0, 0);
    CTextPos pos;
    EXPECT_TRUE(p->HitTestPos(p->reading->x + p->reading->width / 2, p->reading->y + 1, pos));
    EXPECT_EQ(p->reading->GetPath(), pos.path);
    EXPECT_EQ(p->reading, p->FindRow(pos));
    EXPECT_FALSE(p->HitTestPos(p->character->x + p->character->width / 2, p->character->y + 10, pos));
    CTextPos caret(1, p->reading->GetPath());
    EXPECT_FALSE(p->CaretLeftFrom(caret, p->reading));
    EXPECT_FALSE(p->CaretRightFrom(caret, p->reading));
}

TEST_F(PinyinTest, RecordsStoreAndLoadAndDamagedOnesAreRefused) {
    Write(L"中国");
    Select(0, 2);
    AddPinyin(text, &dictionary);
    Annotated(1)->characterShown = 0;
    Annotated(0)->character->format.bold = 1;

    // Through a file's format list, as a document writes: formats of the character and
    // of the reading come back.
    CCharFormatList* list = doc.GetCharFormatList();
    list->DeleteAll();
    text.RegisterFormats(kRecordFile);
    for (int mode : {kRecordFile, kRecordUndo, kRecordClipboard, kRecordSelfContained}) {
        const Bytes bytes = StoredBytes([&](CArchive& ar) { text.CElementRow::Store(ar, mode); });
        CElementRow loaded(&doc, nullptr, 0);
        EXPECT_EQ(bytes.size(), LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Load(ar, mode); })) << mode;
        auto* first = dynamic_cast<CPinyinElement*>(loaded.GetAt(0));
        auto* second = dynamic_cast<CPinyinElement*>(loaded.GetAt(1));
        ASSERT_TRUE(first && second) << mode;
        EXPECT_EQ(CString(L"zhōng"), ReadingOf(first));
        EXPECT_EQ(CString(L"guó"), ReadingOf(second));
        EXPECT_EQ(L'中', CharacterOf(first));
        EXPECT_TRUE(first->character->format.bold) << mode;
        EXPECT_EQ(1, first->characterShown);
        EXPECT_EQ(0, second->characterShown);
        EXPECT_EQ(&loaded, first->character->GetParent());
        EXPECT_EQ(2, first->reading->GetLevel());
        const Bytes again = StoredBytes([&](CArchive& ar) { loaded.Store(ar, mode); });
        if (mode == kRecordFile || mode == kRecordUndo) EXPECT_EQ(bytes, again) << mode;
    }

    // A record cut short anywhere, and one whose character is itself annotated or an
    // accent (which would nest without bound), fail with an archive exception.
    CElementRow row(&doc, nullptr, 0);
    row.EnsureEndMark(PlainPinyinFormat());
    const Bytes whole = StoredBytes([&](CArchive& ar) { Annotated(0)->Store(ar, kRecordUndo); });
    const size_t codeAt =
        StoredBytes([&](CArchive& ar) { Annotated(0)->CInlineElement::Store(ar, kRecordUndo); }).size();
    for (size_t cut : {codeAt, codeAt + 1, whole.size() / 2, whole.size() - 1}) {
        const Bytes part(whole.begin(), whole.begin() + cut);
        std::unique_ptr<CInlineElement> loaded(CreateTextElement(kCodePinyin, &row));
        EXPECT_ANY_THROW(LoadFromBytes(part, [&](CArchive& ar) { loaded->Load(ar, kRecordUndo); })) << cut;
    }
    for (WORD nested : {kCodePinyin, kCodeAccent, (WORD)0xFF30}) {
        Bytes bytes = whole;
        memcpy(&bytes[codeAt], &nested, 2);
        std::unique_ptr<CInlineElement> loaded(CreateTextElement(kCodePinyin, &row));
        EXPECT_ANY_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { loaded->Load(ar, kRecordUndo); }))
            << std::hex << nested;
    }
}

TEST_F(PinyinTest, AddAnnotatesChineseCharactersAndTheUserChoosesAmongSeveralReadings) {
    std::vector<std::vector<CString>> offered;
    std::vector<int> answers;  // index chosen, -1 cancels
    dialogs.chooseReading = [&](const CPinyinEntryList& readings, int& chosen) {
        offered.emplace_back();
        for (int i = 0; i < readings.GetCount(); ++i) offered.back().push_back(readings.GetAt(i)->reading);
        const int answer = answers.empty() ? 0 : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        if (answer < 0) return false;
        chosen = answer;
        return true;
    };
    const struct {
        const wchar_t* written;
        int from, to;  // the selection; from == to: the caret there
        std::vector<int> answers;
        const wchar_t* expected;  // per element: its reading, or '-' for left plain
        size_t dialogs;
    } cases[] = {
        // Two characters of one reading each: no dialog.
        {L"中国", 0, 2, {}, L"zhōng|guó", 0},
        // Latin letters, CJK punctuation and a character the dictionary lacks stay plain.
        {L"a中。丂", 0, 4, {}, L"-|zhōng|-|-", 0},
        // Three readings offered in order; OK with the second takes it.
        {L"行", 0, 1, {1}, L"háng", 1},
        // Cancel at the second of three stops there, keeping the first.
        {L"中行好", 0, 3, {-1}, L"zhōng|-|-", 1},
        // Without a selection: the character at the caret alone.
        {L"好中", 0, 0, {1}, L"hào|-", 1},
    };
    for (const auto& c : cases) {
        Write(c.written);
        if (c.from == c.to)
            Caret(c.from);
        else
            Select(c.from, c.to);
        offered.clear();
        answers = c.answers;
        const int count = text.GetCount();
        AddPinyin(text, &dictionary);
        EXPECT_EQ(count, text.GetCount()) << c.written;
        CString got;
        for (int i = 0; i < text.GetCount() - 1; ++i) {
            if (i) got += L"|";
            got += Annotated(i) ? ReadingOf(text.GetAt(i)) : CString(L"-");
        }
        EXPECT_EQ(CString(c.expected), got) << c.written;
        EXPECT_EQ(c.dialogs, offered.size()) << c.written;
    }
    Write(L"行");
    Caret(0);
    offered.clear();
    AddPinyin(text, &dictionary);
    ASSERT_EQ(1u, offered.size());
    EXPECT_EQ((std::vector<CString>{L"xíng", L"háng", L"hàng"}), offered[0]);

    // No dictionary, or an empty one: nothing changes.
    Write(L"中");
    Caret(0);
    AddPinyin(text, nullptr);
    CPinyinDict empty(false);
    AddPinyin(text, &empty);
    EXPECT_EQ(nullptr, Annotated(0));
}

TEST_F(PinyinTest, RemoveShowAndHideActOnlyOnAnnotatedCharacters) {
    Write(L"中a国好");
    Select(0, 3);
    AddPinyin(text, &dictionary);  // 中 and 国; 好 outside the selection
    ASSERT_TRUE(Annotated(0) && Annotated(2));
    Select(0, 4);
    EXPECT_TRUE(CanAddPinyin(text));
    EXPECT_TRUE(CanRemovePinyin(text));
    EXPECT_TRUE(CanHidePinyin(text));
    EXPECT_FALSE(CanShowPinyin(text));
    HidePinyin(text);
    EXPECT_EQ(0, Annotated(0)->characterShown);
    EXPECT_EQ(0, Annotated(2)->characterShown);
    EXPECT_TRUE(CanShowPinyin(text));
    EXPECT_FALSE(CanHidePinyin(text));
    ShowPinyin(text);
    EXPECT_EQ(1, Annotated(0)->characterShown);
    EXPECT_FALSE(CanShowPinyin(text));

    // Remove over plain and annotated characters restores the annotated ones only; the
    // count and the selection stay.
    Select(1, 4);
    const int count = text.GetCount();
    RemovePinyin(text);
    EXPECT_EQ(count, text.GetCount());
    EXPECT_NE(nullptr, Annotated(0));
    EXPECT_EQ(nullptr, Annotated(2));
    EXPECT_EQ(L'国', CharacterOf(text.GetAt(2)));
    EXPECT_EQ(&text, text.GetAt(2)->GetParent());
    EXPECT_EQ(L'a', CharacterOf(text.GetAt(1)));
    EXPECT_TRUE(text.HasSelection());
    EXPECT_FALSE(CanRemovePinyin(text));

    // A selection of Latin letters offers no command.
    Write(L"ab");
    Select(0, 2);
    EXPECT_FALSE(CanAddPinyin(text));
    EXPECT_FALSE(CanRemovePinyin(text));
}

}  // namespace
