// A small writer of PowerPoint 97-2003 files for the importer's tests: records and
// containers, the shapes and texts the tests need, and a deck (document container, master,
// slides, persist directory, user edit and current user) put into a compound file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "control/exchange/PptRecords.h"
#include "tests/control/exchange/CompoundWriter.h"

namespace ppt_test {

inline std::string U8(uint8_t v) {
    return std::string(1, (char)v);
}
inline std::string U16(uint16_t v) {
    return std::string{(char)(v & 0xFF), (char)(v >> 8)};
}
inline std::string U32(uint32_t v) {
    return U16((uint16_t)(v & 0xFFFF)) + U16((uint16_t)(v >> 16));
}
inline std::string I16(int16_t v) {
    return U16((uint16_t)v);
}
inline std::string I32(int32_t v) {
    return U32((uint32_t)v);
}
inline std::string Utf16(const std::wstring& text) {
    std::string s;
    for (wchar_t c : text) s += U16((uint16_t)c);
    return s;
}

inline std::string Header(uint16_t type, uint32_t length, uint16_t instance = 0, uint8_t version = 0) {
    return U16((uint16_t)((instance << 4) | (version & 0xF))) + U16(type) + U32(length);
}
inline std::string Atom(uint16_t type, const std::string& body, uint16_t instance = 0) {
    return Header(type, (uint32_t)body.size(), instance) + body;
}
inline std::string Container(uint16_t type, const std::string& children, uint16_t instance = 0) {
    return Header(type, (uint32_t)children.size(), instance, 0xF) + children;
}

struct Prop {
    uint16_t id;
    uint32_t value;
    std::string complexData;  // non-empty: a complex property whose value is its length
};
inline std::string Opt(const std::vector<Prop>& props) {
    std::string headers, data;
    for (const Prop& p : props) {
        const bool complex = !p.complexData.empty();
        headers +=
            U16((uint16_t)(p.id | (complex ? 0x8000 : 0))) + U32(complex ? (uint32_t)p.complexData.size() : p.value);
        data += p.complexData;
    }
    return Atom(kMsoOpt, headers + data, (uint16_t)props.size());
}
inline std::string Sp(uint16_t shapeType, uint32_t flags = 0) {
    return Atom(kMsoSp, U32(1024) + U32(flags), shapeType);
}
inline std::string ClientAnchor(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    return Atom(kMsoClientAnchor, I16(top) + I16(left) + I16(right) + I16(bottom));
}
inline std::string ChildAnchor(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return Atom(kMsoChildAnchor, I32(left) + I32(top) + I32(right) + I32(bottom));
}
inline std::string GroupAtom(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return Atom(kMsoSpgr, I32(left) + I32(top) + I32(right) + I32(bottom));
}
inline std::string TextHeader(uint32_t type) {
    return Atom(kPptTextHeaderAtom, U32(type));
}
inline std::string TextChars(const std::wstring& text) {
    return Atom(kPptTextCharsAtom, Utf16(text));
}
// One paragraph run and one character run over count characters.
inline std::string StyleRuns(uint32_t count, uint32_t pfMask, const std::string& pfFields, uint32_t cfMask,
                             const std::string& cfFields) {
    return Atom(kPptStyleTextPropAtom,
                U32(count) + U16(0) + U32(pfMask) + pfFields + U32(count) + U32(cfMask) + cfFields);
}
inline std::string Shape(const std::string& children) {
    return Container(kMsoSpContainer, children);
}
// A shape group: the group shape (its atom and anchor), then the members.
inline std::string Group(const std::string& groupShape, const std::string& members) {
    return Container(kMsoSpgrContainer, Shape(groupShape) + members);
}
// A slide's drawing: the outermost group with its members, then any shape beside it
// (the background).
inline std::string Drawing(const std::string& members, const std::string& beside = "") {
    return Container(kPptPpDrawing,
                     Container(kMsoDgContainer, Group(GroupAtom(0, 0, 0, 0) + Sp(0, 0x5), members) + beside));
}
inline std::string SlideAtom(uint16_t flags = 0, uint32_t master = 0x80000000) {
    return Atom(kPptSlideAtom, U32(0) + std::string(8, '\0') + U32(master) + U32(0) + U16(flags) + U16(0));
}
inline std::string ColourScheme(const uint32_t colours[8]) {
    std::string body;
    for (int i = 0; i < 8; ++i) body += U32(colours[i]);
    return Atom(kPptColorSchemeAtom, body, 1);
}

struct Deck {
    int32_t width = 5760, height = 4320;
    std::string documentChildren;             // after the document atom
    std::vector<std::string> slides;          // each slide container's children
    std::vector<std::string> slideListTexts;  // per slide: records after its persist atom
    std::vector<int> order;                   // slide list order (indexes); empty: 0, 1, ...
    std::string master;                       // the main master's children
    std::string pictures;                     // the "/Pictures" stream
    std::string betweenRecords;               // bytes put between the master and the slides
    uint16_t firstSlideNumber = 1;            // the document atom's number of the first slide
    uint8_t omitTitlePlaces = 0;              // title slides leave out date, number and footer

    // Offsets the build chose, for tests that damage the file.
    uint32_t userEditOffset = 0;
    uint32_t persistOffset = 0;
    std::vector<uint32_t> slideOffsets;

    std::string documentStream;
    std::string currentUser;

    void BuildStreams() {
        std::string doc;
        std::string list;
        std::vector<int> ids;
        for (size_t i = 0; i < slides.size(); ++i) ids.push_back((int)i);
        if (!order.empty()) ids = order;
        for (int i : ids) {
            list += Atom(kPptSlidePersistAtom, U32(3 + i) + U32(0) + U32(0) + U32(256 + i) + U32(0));
            if ((size_t)i < slideListTexts.size()) list += slideListTexts[i];
        }
        std::vector<uint32_t> offsets;
        offsets.push_back(0);  // persist id 1: the document
        doc += Container(kPptDocument,
                         Atom(kPptDocumentAtom, I32(width) + I32(height) + I32(width) + I32(height) +
                                                    std::string(8, '\0') + U32(0) + U32(0) + U16(firstSlideNumber) +
                                                    U16(0) + U8(0) + U8(omitTitlePlaces) + U8(0) + U8(0)) +
                             documentChildren + Container(kPptSlideListWithText, list));
        offsets.push_back((uint32_t)doc.size());  // persist id 2: the main master
        doc += Container(kPptMainMaster, master);
        doc += betweenRecords;
        slideOffsets.clear();
        for (const std::string& s : slides) {
            slideOffsets.push_back((uint32_t)doc.size());
            offsets.push_back((uint32_t)doc.size());
            doc += Container(kPptSlide, s);
        }
        persistOffset = (uint32_t)doc.size();
        std::string block = U32(((uint32_t)offsets.size() << 20) | 1);
        for (uint32_t o : offsets) block += U32(o);
        doc += Atom(kPptPersistPtrIncrementalBlock, block);
        userEditOffset = (uint32_t)doc.size();
        doc += UserEdit(0, persistOffset);
        documentStream = doc;
        currentUser = CurrentUser(userEditOffset);
    }
    static std::string UserEdit(uint32_t previous, uint32_t persistDirectory) {
        return Atom(kPptUserEditAtom, U32(256) + U32(0x03000000) + U32(previous) + U32(persistDirectory) + U32(1) +
                                          U32(10) + U16(1) + U16(0));
    }
    static std::string CurrentUser(uint32_t editOffset) {
        return Atom(kPptCurrentUserAtom,
                    U32(20) + U32(0xE391C05F) + U32(editOffset) + U16(4) + U16(1012) + U8(3) + U8(0) + "user" + U32(8));
    }
    // The compound file of the streams as they stand.
    std::string File() const {
        using exchange_test::Node;
        std::vector<Node> nodes;
        nodes.push_back({L"Root Entry", kCfbRoot, "", -1, -1, 1});
        nodes.push_back({L"Current User", kCfbStream, currentUser, -1, 2, -1});
        nodes.push_back({L"PowerPoint Document", kCfbStream, documentStream, -1, pictures.empty() ? -1 : 3, -1});
        if (!pictures.empty()) nodes.push_back({L"Pictures", kCfbStream, pictures, -1, -1, -1});
        return exchange_test::Write(nodes).bytes;
    }
    std::string Build() {
        BuildStreams();
        return File();
    }
};

}  // namespace ppt_test
