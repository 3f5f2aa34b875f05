/*
 * Tests CDocElement and CElementContainer with Google Test, plus a copy check for CPageRect. The
 * element tests cover four things: the kind and parent fields, a parentless element that hits
 * nothing and zeroes its out code, the accessors that ask the document on every call, and the null
 * results without a document. The container tests build on Probe, whose destructor appends its id
 * to a shared log. Comparing that log tells which children were deleted, and in what order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/TestDocument.h"
#include "control/base/DocElement.h"

namespace {

// A child that records its destruction, so deletions can be counted.
struct Probe : CDocElement {
    Probe(std::vector<int>* log, int id) : CDocElement(nullptr, nullptr), m_log(log), m_id(id) {}
    // The log must outlive every probe, since the destructor writes to it.
    ~Probe() override { m_log->push_back(m_id); }
    std::vector<int>* m_log;
    int m_id;
};

TEST(DocElement, NewElementHasKindZeroAndItsParent) {
    CElementContainer parent(nullptr, nullptr);
    CDocElement element(nullptr, &parent);
    EXPECT_EQ(element.m_kind, 0);
    EXPECT_EQ(element.GetParent(), &parent);
    // A value with high bits set shows that SetParent leaves the kind untouched.
    element.m_kind = 0xFF12;
    element.SetParent(nullptr);
    EXPECT_EQ(element.GetParent(), nullptr);
    EXPECT_EQ(element.m_kind, 0xFF12);
}

TEST(DocElement, RootHitsNothing) {
    CDocElement element(nullptr, nullptr);
    UINT32 code = 0x1234;
    EXPECT_EQ(element.HitTest(10, 10, code), nullptr);
    // Starting from a nonzero code shows that HitTest writes 0 even when it returns nullptr.
    EXPECT_EQ(code, 0u);
    code = 7;
    EXPECT_EQ(element.OnMouseDown(1, 2, code), nullptr);
    EXPECT_EQ(code, 0u);
    code = 7;
    EXPECT_EQ(element.OnDblClick(1, 2, code), nullptr);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(element.OnMouseMove(1, 2, 5), 0);
    EXPECT_EQ(element.OnMouseUp(1, 2, 5), 0);
}

// The four defaults ask the document each time, the element's own document.
TEST(DocElement, DefaultsForwardToTheDocumentEveryTime) {
    // A document that counts the questions for its current page, which the test changes.
    struct CountingDoc : CTestDocument {
        CQivPage* GetCurrentPage() override {
            ++calls;
            return current;
        }
        int calls = 0;
        CQivPage* current = nullptr;
    } doc;
    doc.current = &doc.page();
    // Making the frame its own canvas gives GetCanvas a known pointer to compare against.
    doc.frame.canvas = &doc.frame;

    CDocElement element(&doc, nullptr);
    EXPECT_EQ(element.GetDocument(), &doc);
    EXPECT_EQ(element.GetCanvas(), &doc.frame);
    EXPECT_EQ(element.GetMediaList(), doc.GetMediaList());
    EXPECT_EQ(element.GetEditState(), &doc.editState());
    EXPECT_EQ(element.GetObjectList(), &doc.objects());
    EXPECT_EQ(doc.calls, 2);  // the current page, once each for edit state and object list
    // The page changes: nothing was cached.
    CTestPage second(&doc);
    doc.current = &second;
    // Comparing against the second page's own answer keeps the test independent of what that page
    // returns.
    EXPECT_EQ(element.GetEditState(), second.GetEditState());
    EXPECT_EQ(element.GetObjectList(), &second.objects);
    // No current page: no edit state and no object list.
    doc.current = nullptr;
    EXPECT_EQ(element.GetEditState(), nullptr);
    EXPECT_EQ(element.GetObjectList(), nullptr);
}

TEST(DocElement, WithoutADocumentTheDefaultsAreNull) {
    CDocElement element(nullptr, nullptr);
    EXPECT_EQ(element.GetCanvas(), nullptr);
    EXPECT_EQ(element.GetEditState(), nullptr);
    EXPECT_EQ(element.GetMediaList(), nullptr);
    EXPECT_EQ(element.GetObjectList(), nullptr);
}

// SetUp gives the container four probes with ids 0 to 3 at matching indexes. The container owns
// them, so any still held are deleted when the fixture is torn down.
class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            items[i] = new Probe(&deleted, i);
            container.Add(items[i]);
        }
    }
    std::vector<int> deleted;
    // These raw pointers stay valid only until the container deletes the probe.
    Probe* items[4] = {};
    CElementContainer container{nullptr, nullptr};
};

TEST_F(ContainerTest, KeepsInsertionOrderAndFindsByPointer) {
    ASSERT_EQ(container.GetCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(container.GetAt(i), items[i]);
        EXPECT_EQ(container.IndexOf(items[i]), i);
    }
    Probe stranger(&deleted, 99);
    EXPECT_EQ(container.IndexOf(&stranger), -1);
    // The stranger lives on the stack, so Remove and DeleteChild must ignore it. Count 4 and an
    // empty log prove neither touched it.
    container.Remove(&stranger);
    container.DeleteChild(&stranger);
    EXPECT_EQ(container.GetCount(), 4);
    EXPECT_TRUE(deleted.empty());
}

TEST_F(ContainerTest, InsertAtPutsBeforeAndAtCountAppends) {
    Probe* first = new Probe(&deleted, 10);
    Probe* last = new Probe(&deleted, 11);
    Probe* middle = new Probe(&deleted, 12);
    container.InsertAt(0, first);
    container.InsertAt(container.GetCount(), last);
    // After the first two inserts the order is first, 0, 1, 2, 3, last, so index 2 puts middle
    // between items[0] and items[1].
    container.InsertAt(2, middle);
    std::vector<CDocElement*> want = {first, items[0], middle, items[1], items[2], items[3], last};
    ASSERT_EQ(container.GetCount(), (int)want.size());
    for (int i = 0; i < container.GetCount(); ++i) EXPECT_EQ(container.GetAt(i), want[i]) << "index " << i;
}

TEST_F(ContainerTest, ReplaceAndRemoveHandBackWithoutDeleting) {
    Probe* replacement = new Probe(&deleted, 20);
    // The replaced items[1] is not deleted, which is why the log stays empty and the test deletes
    // it at the end.
    container.ReplaceAt(1, replacement);
    EXPECT_EQ(container.GetCount(), 4);
    EXPECT_EQ(container.GetAt(1), replacement);
    EXPECT_EQ(container.RemoveAt(0), items[0]);
    container.Remove(items[3]);
    EXPECT_EQ(container.GetCount(), 2);
    EXPECT_EQ(container.GetAt(0), replacement);
    EXPECT_EQ(container.GetAt(1), items[2]);
    EXPECT_TRUE(deleted.empty());
    // Elements taken out belong to the caller.
    delete items[0];
    delete items[1];
    delete items[3];
}

TEST_F(ContainerTest, DeletesOwnChildrenOnceInIndexOrder) {
    // DeleteAt(1) leaves 0, 2, 3 and DeleteChild(items[3]) leaves 0, 2. DeleteAll then logs those
    // in index order, so the log reads 1, 3, 0, 2.
    container.DeleteAt(1);
    EXPECT_EQ(deleted, std::vector<int>({1}));
    container.DeleteChild(items[3]);
    EXPECT_EQ(deleted, std::vector<int>({1, 3}));
    container.DeleteAll();
    EXPECT_EQ(deleted, std::vector<int>({1, 3, 0, 2}));
    EXPECT_EQ(container.GetCount(), 0);
    // Calling DeleteAll on an empty container must delete nothing again.
    container.DeleteAll();
    EXPECT_EQ(deleted.size(), 4u);
}

TEST(ElementContainer, DestructionDeletesEveryChild) {
    std::vector<int> deleted;
    {
        CElementContainer container(nullptr, nullptr);
        container.Add(new Probe(&deleted, 0));
        container.Add(new Probe(&deleted, 1));
    }
    // Leaving the scope runs the container's destructor, which logs its children in index order.
    EXPECT_EQ(deleted, std::vector<int>({0, 1}));
}

TEST(PageRect, CopiesAllFiveFields) {
    // Each field gets a distinct value, so a field that was dropped or swapped during the copy
    // would fail the check.
    CPageRect a(1640, 1640, 10466, 16002, 3);
    CPageRect b(a);
    CPageRect c;
    c = a;
    for (const CPageRect* r : {&b, &c}) {
        EXPECT_EQ(r->left, 1640);
        EXPECT_EQ(r->top, 1640);
        EXPECT_EQ(r->right, 10466);
        EXPECT_EQ(r->bottom, 16002);
        EXPECT_EQ(r->pageIndex, 3);
    }
}

}  // namespace
