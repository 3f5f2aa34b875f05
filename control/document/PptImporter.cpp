#include "control/document/PptImporter.h"

#include <algorithm>
#include <new>
#include <set>
#include "control/base/ByteReader.h"
#include "control/document/ShowDoc.h"
#include "control/exchange/CompoundFile.h"
#include "control/exchange/PptRecordReader.h"
#include "platform/Exceptions.h"

namespace {

// The instance of the document's headers and footers of the slides, and the flags that
// show the date, say the user wrote it, show the slide number and the footer.
constexpr uint16_t kPptSlideHeadersFootersInstance = 3;
constexpr uint16_t kPptHeadersFootersDate = 0x1;
constexpr uint16_t kPptHeadersFootersUserDate = 0x4;
constexpr uint16_t kPptHeadersFootersSlideNumber = 0x8;
constexpr uint16_t kPptHeadersFootersFooter = 0x20;
// A slide atom's flag: the slide shows its master's objects.
constexpr uint16_t kPptFollowsMasterObjects = 0x1;
constexpr uint16_t kPptFollowsMasterScheme = 0x2;
// Placeholders of a master that show on its slides.
constexpr uint8_t kPptPlaceholderMasterDate = 7;
constexpr uint8_t kPptPlaceholderMasterSlideNumber = 8;
constexpr uint8_t kPptPlaceholderMasterFooter = 9;
// The storage in which a file kept for PowerPoint 95 as well holds the later version.
constexpr const wchar_t* kDualStorage = L"/PP97_DUALSTORAGE";
// The name of the tag whose data hold the properties of later versions.
constexpr const wchar_t* kPpt9TagName = L"___PPT9";
// The most masters one import keeps, and how deep a title master leads to its master.
constexpr size_t kMaxMasters = 256;
constexpr int kMaxMasterChain = 2;

// Slide sizes beyond these (millimetres) are taken for damage.
constexpr int kMaxSlideMm = 5000;
constexpr int kDefaultSlideWidthMm = 180;
constexpr int kDefaultSlideHeightMm = 135;
// The most slides one import builds.
constexpr size_t kMaxSlides = 10000;
// The face of a font entity: 32 UTF-16 characters.
constexpr uint32_t kFaceChars = 32;

// Calls visit(type, instance, data) for each record directly inside a record's body, data
// reading that record's own bytes (its stated length cut at the body's end); stops early
// when visit answers false.
template <class Visit>
void ForEachChild(const std::vector<uint8_t>& body, Visit visit) {
    CPptRecordReader r(body.data(), (uint32_t)body.size());
    while (r.Remaining() >= kPptHeaderBytes) {
        const uint16_t instance = r.ReadU16() >> 4;
        const uint16_t type = r.ReadU16();
        const uint32_t length = std::min(r.ReadU32(), r.Remaining());
        CPptRecordReader data(r.GetCurrent(), length);
        if (!visit(type, instance, data)) return;
        r.Skip(length);
    }
}

}  // namespace

CPptImporter::CPptImporter(CShowDoc* document) : m_document(document) {}

CPptImporter::~CPptImporter() = default;

// --- passes ------------------------------------------------------------------------------------------

int CPptImporter::Import(const wchar_t* path) {
    int err = 0;
    CfbFile* cfb = cfb_open(path, &err);
    if (!cfb) return 0;
    m_root = PresentationRoot(cfb);
    m_pass = 1;
    m_pictures = std::make_unique<CPptPictureStore>();
    WalkStream(cfb, StreamPath(L"Pictures"));
    m_pass = 2;
    ReadEditChain(cfb);
    m_pass = 6;
    WalkStream(cfb, StreamPath(L"PowerPoint Document"));
    std::copy(m_masterScheme, m_masterScheme + 8, m_defaultScheme);
    m_pass = 3;
    WalkStream(cfb, StreamPath(L"PowerPoint Document"));
    ReadSlides(cfb);
    cfb_close(cfb, &err);
    return 1;
}

CString CPptImporter::PresentationRoot(CfbFile* cfb) {
    // A file that PowerPoint 95 keeps for both versions holds its own stream at the root
    // and the presentation of later versions in a storage of its own; the root's current
    // user then starts with no current-user atom.
    bool rootIsCurrent = false;
    if (CfbStream* user = cfb_open_stream_by_path(cfb, L"/Current User", nullptr)) {
        uint8_t bytes[kPptHeaderBytes];
        rootIsCurrent = cfb_read(user, bytes, kPptHeaderBytes, nullptr) == kPptHeaderBytes &&
                        CByteSpan(bytes, sizeof bytes).U16(2) == kPptCurrentUserAtom;
        cfb_close_stream(user, nullptr);
    }
    if (rootIsCurrent) return CString();
    if (CfbStream* dual = cfb_open_stream_by_path(cfb, CString(kDualStorage) + L"/Current User", nullptr)) {
        cfb_close_stream(dual, nullptr);
        return CString(kDualStorage);
    }
    return CString();
}

CString CPptImporter::StreamPath(const wchar_t* name) const {
    return m_root + L"/" + name;
}

bool CPptImporter::ReadRecord(CfbStream* stream, PptRecordHeader& header, std::vector<uint8_t>& body) {
    uint8_t bytes[kPptHeaderBytes];
    if (cfb_read(stream, bytes, kPptHeaderBytes, nullptr) != kPptHeaderBytes) return false;
    CPptRecordReader r(bytes, kPptHeaderBytes);
    header.versionInstance = r.ReadU16();
    header.type = r.ReadU16();
    header.length = r.ReadU32();
    body.clear();
    if (header.IsZero()) return true;
    // A length beyond the stream is cut to what the stream still holds.
    const uint32_t left = stream->size > stream->position ? stream->size - stream->position : 0;
    body.resize(std::min(header.length, left));
    if (!body.empty() && cfb_read(stream, body.data(), (uint32_t)body.size(), nullptr) != body.size()) body.clear();
    return true;
}

void CPptImporter::WalkStream(CfbFile* cfb, const wchar_t* path) {
    CfbStream* stream = cfb_open_stream_by_path(cfb, path, nullptr);
    if (!stream) return;
    PptRecordHeader header;
    std::vector<uint8_t> body;
    for (m_recordPlace = stream->position; ReadRecord(stream, header, body); m_recordPlace = stream->position) {
        if (header.IsZero()) {
            // Zero fill between records: on to the next non-zero byte, which starts a header.
            uint8_t b = 0;
            while (cfb_read(stream, &b, 1, nullptr) == 1 && b == 0) {}
            if (b == 0 || cfb_seek(stream, 1, kCfbSeekBack, nullptr) != 0) break;
            continue;
        }
        CPptRecordReader reader(body.data(), (uint32_t)body.size());
        DispatchRecord(header, (uint32_t)body.size(), reader);
    }
    cfb_close_stream(stream, nullptr);
}

void CPptImporter::ReadEditChain(CfbFile* cfb) {
    PptRecordHeader header;
    std::vector<uint8_t> body;
    if (CfbStream* user = cfb_open_stream_by_path(cfb, StreamPath(L"Current User"), nullptr)) {
        if (ReadRecord(user, header, body) && !header.IsZero()) {
            CPptRecordReader reader(body.data(), (uint32_t)body.size());
            DispatchRecord(header, (uint32_t)body.size(), reader);
        }
        cfb_close_stream(user, nullptr);
    }
    CfbStream* doc = cfb_open_stream_by_path(cfb, StreamPath(L"PowerPoint Document"), nullptr);
    if (!doc) return;
    auto readAt = [&](uint32_t offset) {
        return offset < doc->size && cfb_seek(doc, offset, kCfbSeekSet, nullptr) == 0 && ReadRecord(doc, header, body);
    };
    // Newer edits come first, so a persist id keeps the offset of its newest entry. Each
    // edit is read once: a chain that leads back to an edit already read ends there.
    std::set<uint32_t> visited;
    uint32_t offset = m_currentEdit;
    bool looped = false;
    while (offset != 0 && (int)visited.size() < kPptMaxEdits) {
        if (!visited.insert(offset).second) {
            looped = true;
            break;
        }
        if (!readAt(offset) || header.type != kPptUserEditAtom) break;
        m_previousEdit = m_persistDirectory = 0;
        {
            CPptRecordReader reader(body.data(), (uint32_t)body.size());
            DispatchRecord(header, (uint32_t)body.size(), reader);
        }
        if (readAt(m_persistDirectory) && header.type == kPptPersistPtrIncrementalBlock) {
            CPptRecordReader reader(body.data(), (uint32_t)body.size());
            DispatchRecord(header, (uint32_t)body.size(), reader);
        }
        offset = m_previousEdit;
    }
    if (looped) RecoverPersistObjects(doc);
    // The persist objects that are slides.
    for (const auto& [id, at] : m_persist) {
        uint8_t bytes[kPptHeaderBytes];
        if (at >= doc->size || cfb_seek(doc, at, kCfbSeekSet, nullptr) != 0) continue;
        if (cfb_read(doc, bytes, kPptHeaderBytes, nullptr) != kPptHeaderBytes) continue;
        if (CByteSpan(bytes, sizeof bytes).U16(2) == kPptSlide) m_slideObjects[id] = at;
    }
    cfb_close_stream(doc, nullptr);
}

void CPptImporter::RecoverPersistObjects(CfbStream* doc) {
    // The persist directories of the stream's edits, in stream order: a later edit's entry
    // is the newer one. They give the objects the broken chain did not reach.
    std::map<uint32_t, uint32_t> found;
    PptRecordHeader header;
    std::vector<uint8_t> body;
    uint32_t at = 0;
    while (at + kPptHeaderBytes <= doc->size && cfb_seek(doc, at, kCfbSeekSet, nullptr) == 0) {
        uint8_t bytes[kPptHeaderBytes];
        if (cfb_read(doc, bytes, kPptHeaderBytes, nullptr) != kPptHeaderBytes) break;
        const CByteSpan span(bytes, sizeof bytes);
        const uint32_t length = span.U32(4);
        if (span.U16(2) == kPptPersistPtrIncrementalBlock && cfb_seek(doc, at, kCfbSeekSet, nullptr) == 0 &&
            ReadRecord(doc, header, body)) {
            CPptRecordReader r(body.data(), (uint32_t)body.size());
            while (r.Remaining() >= 4) {
                const uint32_t word = r.ReadU32();
                const uint32_t first = word & 0xFFFFF, count = word >> 20;
                for (uint32_t i = 0; i < count && r.Remaining() >= 4; ++i) found[first + i] = r.ReadU32();
            }
        }
        if (length > doc->size - at - kPptHeaderBytes) break;
        at += kPptHeaderBytes + length;
    }
    for (const auto& [id, offset] : found) m_persist.emplace(id, offset);
}

void CPptImporter::ReadSlides(CfbFile* cfb) {
    int width = m_slideWidthMm, height = m_slideHeightMm;
    // A missing or damaged document atom leaves the usual page size.
    if (width <= 0 || height <= 0 || width > kMaxSlideMm || height > kMaxSlideMm) {
        width = kDefaultSlideWidthMm;
        height = kDefaultSlideHeightMm;
    }
    m_document->SetPageSize(width, height);
    CfbStream* doc = cfb_open_stream_by_path(cfb, StreamPath(L"PowerPoint Document"), nullptr);
    if (!doc) return;
    PptRecordHeader header;
    std::vector<uint8_t> body;
    // The masters' records, whose objects slides that follow them show under their own.
    for (const auto& [masterId, persistId] : m_masters) {
        const auto offset = m_persist.find(persistId);
        if (offset == m_persist.end() || cfb_seek(doc, offset->second, kCfbSeekSet, nullptr) != 0 ||
            !ReadRecord(doc, header, body) || (header.type != kPptMainMaster && header.type != kPptSlide))
            continue;
        m_masterRecords[masterId] = {header, body};
        ForEachChild(body, [&](uint16_t type, uint16_t instance, CPptRecordReader& colours) {
            if (type == kPptColorSchemeAtom && instance == 1 && colours.Remaining() >= 32)
                for (uint32_t& c : m_masterSchemes[masterId]) c = colours.ReadU32();
            return true;
        });
        if (header.type == kPptMainMaster) {
            // The text styles among the master's atoms, by text type: the title's and the
            // body's first, as the centred and partial ones start from them; a style the
            // master lacks is its base's, or the document's own.
            MasterStyles styles{};
            for (const bool derived : {false, true}) {
                std::bitset<kPptMasterStyles> read;
                ForEachChild(body, [&](uint16_t type, uint16_t instance, CPptRecordReader& atom) {
                    const uint16_t base = PptMasterBaseStyle(instance);
                    if (type == kPptTxMasterStyleAtom && instance < kPptMasterStyles && (base != instance) == derived) {
                        ReadPptMasterStyle(atom, instance, styles[instance], derived ? &styles[base] : nullptr);
                        read.set(instance);
                    }
                    return true;
                });
                for (uint16_t t = 0; t < kPptMasterStyles; ++t) {
                    const uint16_t base = PptMasterBaseStyle(t);
                    if (read.test(t) || (base != t) != derived) continue;
                    if (derived)
                        styles[t] = styles[base];
                    else if (m_documentStyleTypes.test(t))
                        styles[t] = m_documentStyles[t];
                }
            }
            m_masterStyles[masterId] = styles;
        }
    }
    for (size_t i = 0; i < m_slides.size(); ++i) {
        m_slideIndex = (int)i;
        const auto found = m_slideObjects.find(m_slides[i].persistId);
        if (found == m_slideObjects.end()) continue;
        if (cfb_seek(doc, found->second, kCfbSeekSet, nullptr) != 0 || !ReadRecord(doc, header, body)) continue;
        m_pass = 5;
        m_slideHasScheme = false;
        CPptRecordReader atoms(body.data(), (uint32_t)body.size());
        DispatchRecord(header, (uint32_t)body.size(), atoms);
        ChooseSlideScheme();
        m_pass = 4;
        CPptRecordReader drawing(body.data(), (uint32_t)body.size());
        DispatchRecord(header, (uint32_t)body.size(), drawing);
    }
    m_slideIndex = -1;
    cfb_close_stream(doc, nullptr);
}

// --- records -------------------------------------------------------------------------------------------

void CPptImporter::DispatchRecord(const PptRecordHeader& header, uint32_t length, CPptRecordReader& reader) {
    length = std::min(length, reader.Remaining());
    const uint8_t* data = reader.GetCurrent();
    reader.Skip(length);
    if (!PptRecordName(header.type)) return;
    CPptRecordReader body(data, length);
    try {
        Handle(header, body);
    } catch (CException* e) {
        // A picture file that could not be written: the record is passed over.
        e->Delete();
    } catch (const std::bad_alloc&) {}
}

void CPptImporter::WalkContainer(uint32_t length, CPptRecordReader& reader) {
    length = std::min(length, reader.Remaining());
    if (m_depth >= kPptMaxDepth) {
        reader.Skip(length);
        return;
    }
    ++m_depth;
    uint64_t sum = 0;
    while (sum + kPptHeaderBytes <= length) {
        PptRecordHeader child;
        child.versionInstance = reader.ReadU16();
        child.type = reader.ReadU16();
        child.length = reader.ReadU32();
        uint64_t childLength = child.length;
        const uint32_t room = (uint32_t)(length - sum - kPptHeaderBytes);
        if (childLength > room) childLength = PptOverrunLength(reader.GetCurrent(), room);
        DispatchRecord(child, (uint32_t)childLength, reader);
        sum += childLength + kPptHeaderBytes;
    }
    reader.Skip((uint32_t)(length - std::min<uint64_t>(sum, length)));
    --m_depth;
}

void CPptImporter::Descend(CPptRecordReader& reader) {
    WalkContainer(reader.Remaining(), reader);
}

void CPptImporter::Handle(const PptRecordHeader& header, CPptRecordReader& r) {
    const int pass = m_pass;
    switch (header.type) {
    case kPptCurrentUserAtom: {
        r.ReadU32();  // size
        r.ReadU32();  // header token
        m_currentEdit = r.ReadU32();
        const uint16_t nameLength = r.ReadU16();
        r.ReadU16();  // document file version
        r.ReadU8();
        r.ReadU8();
        r.Skip(nameLength);  // the user name, not kept
        r.ReadU32();         // release version
        break;
    }
    case kPptUserEditAtom:
        if (pass == 2) {
            r.ReadU32();  // last slide id
            r.ReadU32();  // version
            m_previousEdit = r.ReadU32();
            m_persistDirectory = r.ReadU32();
        }
        break;
    case kPptPersistPtrIncrementalBlock:
        if (pass == 2) OnPersistBlock(r);
        break;
    case kPptDocument:
        if (pass != 6) Descend(r);
        break;
    case kPptTxMasterStyleAtom:
        // Only the document's environment is walked to its styles; a later edit's wins.
        if (pass == 3 && header.Instance() < kPptMasterStyles &&
            PptMasterBaseStyle(header.Instance()) == header.Instance()) {
            m_documentStyles[header.Instance()] = {};
            ReadPptMasterStyle(r, header.Instance(), m_documentStyles[header.Instance()]);
            m_documentStyleTypes.set(header.Instance());
        }
        break;
    case kPptDocumentAtom: {
        if (pass == 3) m_documentRead = true;
        const int32_t width = r.ReadI32(), height = r.ReadI32();
        m_slideWidthMm = width / 24;
        m_slideHeightMm = height / 24;
        // The notes' size, the zoom and the notes and handout masters, then the first
        // slide's number and whether title slides leave out the date, number and footer.
        r.Skip(24);
        if (r.Remaining() >= 2) m_firstSlideNumber = r.ReadU16();
        r.Skip(3);
        m_omitTitlePlaces = r.Remaining() > 0 && r.ReadU8() != 0;
        break;
    }
    case kPptMainMaster:
        if (pass == 6 || (pass == 4 && m_masterDepth > 0)) Descend(r);
        break;
    case kPptPpDrawing:
        if (pass != 5) Descend(r);
        break;
    case kPptPpDrawingGroup:
        if (pass == 3) Descend(r);
        break;
    case kPptColorSchemeAtom:
        if (pass == 6 || pass == 5) {
            uint32_t colours[8];
            for (uint32_t& c : colours) c = r.ReadU32();
            std::copy(colours, colours + 8, m_slideScheme);
            if (pass == 6) std::copy(colours, colours + 8, m_masterScheme);
            if (pass == 5 && header.Instance() == 1) m_slideHasScheme = true;
        }
        break;
    case kPptSlideListWithText:
        if (pass == 3) {
            m_newSlideList = true;
            Descend(r);
        }
        break;
    case kPptSlidePersistAtom:
        if (pass == 3) OnSlidePersistAtom(r);
        break;
    case kPptSlide:
        // A title master met while its objects are laid under a slide adds no page.
        if (pass == 4) m_masterDepth > 0 ? Descend(r) : OnSlide(r);
        if (pass == 5) {
            m_slideHeadersFooters = m_documentHeadersFooters;
            Descend(r);
        }
        break;
    case kPptSlideAtom:
        r.ReadU32();  // layout
        r.Skip(8);    // placeholder ids
        m_slideMasterId = r.ReadU32();
        r.ReadU32();  // notes id
        m_slideFlags = r.ReadU16();
        break;
    case kPptOePlaceholderAtom:
        if (pass == 4 && m_shape) {
            r.ReadU32();  // position
            m_shape->placeholder = r.ReadU8();
        }
        break;
    case kPptFontCollection:
        m_fonts.Clear();
        Descend(r);
        break;
    case kPptFontEntityAtom: {
        CPptRecordReader face(r.GetCurrent(), std::min(r.Remaining(), kFaceChars * 2));
        const CString name = face.ReadUtf16(kFaceChars).c_str();
        // The character set follows the face.
        r.Skip(std::min(r.Remaining(), kFaceChars * 2));
        m_fonts.Add(name, r.Remaining() > 0 && r.ReadU8() == SYMBOL_CHARSET);
        break;
    }
    case kPptHeadersFooters: OnHeadersFooters(header, r); break;
    case kPptHeadersFootersAtom:
        if (m_headersFootersTarget) {
            m_headersFootersTarget->dateFormat = r.ReadU16();
            m_headersFootersTarget->flags = r.ReadU16();
        }
        break;
    case kPptSlideNumberMcAtom:
    case kPptDateTimeMcAtom:
    case kPptGenericDateMcAtom:
    case kPptHeaderMcAtom:
    case kPptFooterMcAtom:
    case kPptRtfDateTimeMcAtom:
        if (pass == 3 || pass == 4) OnFieldAtom(header.type, r);
        break;
    case kPptExObjList:
    case kPptExOleObj:
        m_media = std::make_unique<CPptMediaLinks>();
        Descend(r);
        break;
    case kPptExMidiAudio:
    case kPptExVideo:
    case kPptExWavAudioLink: OnMediaContainer(r); break;
    case kPptExMediaAtom:
        m_mediaId = r.ReadU32();
        r.ReadU16();
        break;
    case kPptCString:
        m_string = r.ReadUtf16(r.GetLength() / 2).c_str();
        if (m_headersFootersTarget && header.Instance() < 3)
            m_headersFootersTarget->texts[header.Instance()] = m_string;
        break;
    case kPptExObjRefAtom: m_exObjRef = r.ReadU32(); break;
    case kPptBinaryTagDataBlob:
        // The document's or a shape's properties of later versions, under the tag name
        // just read.
        if (((pass == 4 && m_shape) || pass == 3) && m_string == kPpt9TagName) Descend(r);
        break;
    case kPptOutlineTextProps9:
        if (pass == 3) {
            m_outlineKeyRead = false;
            Descend(r);
        }
        break;
    case kPptOutlineTextPropsHeader9Atom:
        if (pass == 3) {
            const uint32_t slideId = r.ReadU32();
            m_outlineKey = {slideId, r.ReadU32()};
            m_outlineKeyRead = true;
        }
        break;
    case kPptBlipCollection9:
        if (pass == 3) {
            m_bulletPictures = std::make_unique<CPptPictureStore>();
            Descend(r);
        }
        break;
    case kPptBlipEntity9Atom:
        if (pass == 3 && m_bulletPictures) OnBulletPicture(r);
        break;
    case kPptStyleTextProp9Atom:
        if (pass == 4 && m_shape) ReadPptAutoNumbers(r, m_shape->autoNumbers);
        if (pass == 3 && m_outlineKeyRead && m_outlineNumbers.size() < kMaxSlides) {
            // The numberings of one text of the slide list; the first for a text counts.
            std::vector<PptAutoNumber> numbers;
            ReadPptAutoNumbers(r, numbers);
            m_outlineNumbers.emplace(m_outlineKey, std::move(numbers));
            m_outlineKeyRead = false;
        }
        break;
    case kPptOutlineTextRefAtom:
        if (pass == 4 && m_shape) m_shape->outlineIndex = r.ReadI32();
        break;
    case kPptTextHeaderAtom:
        if (pass == 3 || pass == 4) OnTextHeader(r);
        break;
    case kPptTextCharsAtom:
    case kPptTextBytesAtom:
        if (pass == 3 || pass == 4) OnTextChars(r, header.type == kPptTextCharsAtom);
        break;
    case kPptStyleTextPropAtom:
        if (pass == 3 || pass == 4) OnStyleText(r);
        break;
    case kMsoBstoreContainer:
        if (pass == 3) {
            m_blips = std::make_unique<CPptBlipList>();
            Descend(r);
        }
        break;
    case kMsoBse:
        if (pass == 3) OnBlipEntry(r);
        break;
    case kMsoPicEmf:
    case kMsoPicWmf:
    case kMsoPicPict:
    case kMsoPicJpeg:
    case kMsoPicPng:
    case kMsoPicDib: OnPicture(header, r); break;
    case kMsoSpgrContainer:
        if (pass == 4) OnGroupContainer(r);
        break;
    case kMsoSpContainer:
        if (pass == 6 || pass == 4) OnShapeContainer(r);
        break;
    case kMsoSp:
        if (pass == 4 && m_shape) {
            m_shape->shapeType = header.Instance();
            r.ReadU32();  // shape id
            const uint32_t flags = r.ReadU32();
            m_shape->flipH = (flags & 0x40) ? 1 : 0;
            m_shape->flipV = (flags & 0x80) ? 1 : 0;
        }
        break;
    case kMsoOpt:
        if (pass == 6 && m_masterShape) m_masterShape->ReadProperties(r, header.Instance());
        if (pass == 4 && m_shape) m_shape->ReadProperties(r, header.Instance());
        break;
    case kMsoSpgr:
        if (pass == 4) OnGroupAtom(r);
        break;
    case kMsoChildAnchor:
        if (pass == 4) {
            const int32_t left = r.ReadI32(), top = r.ReadI32(), right = r.ReadI32(), bottom = r.ReadI32();
            OnAnchor(left, top, right, bottom);
        }
        break;
    case kMsoClientAnchor:
        if (pass == 4) {
            const int16_t top = r.ReadI16(), left = r.ReadI16(), right = r.ReadI16(), bottom = r.ReadI16();
            OnAnchor(left, top, right, bottom);
        }
        break;
    case kMsoAnchor: break;
    case kMsoClientTextbox:
    case kMsoClientData:
        if (pass == 4) Descend(r);
        break;
    default: Descend(r); break;
    }
}

void CPptImporter::OnPersistBlock(CPptRecordReader& r) {
    while (r.Remaining() >= 4) {
        const uint32_t word = r.ReadU32();
        const uint32_t first = word & 0xFFFFF, count = word >> 20;
        for (uint32_t i = 0; i < count && r.Remaining() >= 4; ++i) m_persist.emplace(first + i, r.ReadU32());
    }
}

void CPptImporter::OnSlidePersistAtom(CPptRecordReader& r) {
    const uint32_t persistId = r.ReadU32();
    r.ReadU32();  // flags
    r.ReadU32();  // number of texts
    const uint32_t slideId = r.ReadU32();
    if (slideId & 0x80000000u) {
        // A master (main or title master) in the list of masters: slides name it by its id.
        if (m_masters.size() < kMaxMasters) m_masters.emplace(slideId, persistId);
        m_listTextsTaken = false;
        return;
    }
    ++m_namedSlides;
    const bool slide = m_slideObjects.count(persistId) != 0;
    if (m_newSlideList && slide) m_slides.clear();
    m_newSlideList = false;
    // The texts after a persist atom belong to it: a slide's are kept, others' are not.
    m_listTextsTaken = slide && m_slides.size() < kMaxSlides;
    if (m_listTextsTaken) {
        m_slides.emplace_back();
        m_slides.back().persistId = persistId;
        m_slides.back().slideId = slideId;
    }
}

void CPptImporter::OnSlide(CPptRecordReader& r) {
    AddSlidePage();
    m_groups = std::make_unique<CPptGroupStack>(m_document->GetCurrentShowPage());
    const auto master = m_masterRecords.find(m_slideMasterId);
    m_titleSlide = master != m_masterRecords.end() && master->second.first.type == kPptSlide;
    if (m_slideFlags & kPptFollowsMasterObjects) {
        m_slidePlaceholders.reset();
        FindPlaceholders(r.GetCurrent(), r.Remaining(), 0);
        AddMasterObjects(m_slideMasterId);
    }
    Descend(r);
    m_groups.reset();
}

namespace {

// The master and the flags of a slide record (a title master's), from its slide atom.
bool ReadSlideAtomOf(const std::vector<uint8_t>& body, uint32_t& masterId, uint16_t& flags) {
    bool found = false;
    ForEachChild(body, [&](uint16_t type, uint16_t, CPptRecordReader& atom) {
        if (type != kPptSlideAtom) return true;
        atom.ReadU32();  // layout
        atom.Skip(8);    // placeholder ids
        masterId = atom.ReadU32();
        atom.ReadU32();  // notes id
        flags = atom.ReadU16();
        found = true;
        return false;
    });
    return found;
}

}  // namespace

void CPptImporter::AddMasterObjects(uint32_t masterId) {
    const auto found = m_masterRecords.find(masterId);
    if (found == m_masterRecords.end() || m_masterDepth >= kMaxMasterChain || !m_groups) return;
    const PptRecordHeader header = found->second.first;
    const std::vector<uint8_t>& body = found->second.second;
    const uint16_t slideFlags = m_slideFlags;
    const uint32_t slideMasterId = m_slideMasterId;
    ++m_masterDepth;
    // A title master lays the main master's objects under its own when it follows them.
    uint32_t next = 0;
    uint16_t flags = 0;
    if (header.type == kPptSlide && ReadSlideAtomOf(body, next, flags) && (flags & kPptFollowsMasterObjects) &&
        next != masterId)
        AddMasterObjects(next);
    CPptRecordReader reader(body.data(), (uint32_t)body.size());
    DispatchRecord(header, (uint32_t)body.size(), reader);
    --m_masterDepth;
    m_slideFlags = slideFlags;
    m_slideMasterId = slideMasterId;
}

void CPptImporter::ChooseSlideScheme() {
    // A slide that follows its master's scheme, or gives none, shows its master's (a title
    // master's own unless it follows its main master's).
    uint32_t id = m_slideMasterId;
    if (m_slideHasScheme && !(m_slideFlags & kPptFollowsMasterScheme)) {
        std::copy(m_slideScheme, m_slideScheme + 8, m_masterScheme);
        return;
    }
    const auto record = m_masterRecords.find(id);
    if (record != m_masterRecords.end() && record->second.first.type == kPptSlide) {
        uint32_t next = id;
        uint16_t flags = 0;
        if (ReadSlideAtomOf(record->second.second, next, flags) &&
            ((flags & kPptFollowsMasterScheme) || !m_masterSchemes.count(id)))
            id = next;
    }
    const auto found = m_masterSchemes.find(id);
    if (found != m_masterSchemes.end())
        std::copy(found->second.begin(), found->second.end(), m_masterScheme);
    else
        std::copy(m_defaultScheme, m_defaultScheme + 8, m_masterScheme);
    std::copy(m_masterScheme, m_masterScheme + 8, m_slideScheme);
}

const CPptImporter::MasterStyles* CPptImporter::SlideMasterStyles() const {
    // A title master's slides take the styles of the main master it follows.
    uint32_t id = m_slideMasterId;
    const auto record = m_masterRecords.find(id);
    if (record != m_masterRecords.end() && record->second.first.type == kPptSlide) {
        uint16_t flags = 0;
        ReadSlideAtomOf(record->second.second, id, flags);
    }
    const auto found = m_masterStyles.find(id);
    if (found != m_masterStyles.end()) return &found->second;
    return m_masterStyles.empty() ? nullptr : &m_masterStyles.begin()->second;
}

void CPptImporter::FindPlaceholders(const uint8_t* data, uint32_t length, int depth) {
    CPptRecordReader r(data, length);
    while (depth < kPptMaxDepth && r.Remaining() >= kPptHeaderBytes) {
        const uint16_t versionInstance = r.ReadU16();
        const uint16_t type = r.ReadU16();
        const uint32_t size = std::min(r.ReadU32(), r.Remaining());
        if (type == kPptOePlaceholderAtom && size >= 5) {
            m_slidePlaceholders.set(r.GetCurrent()[4]);
        } else if ((versionInstance & 0xF) == 0xF) {
            FindPlaceholders(r.GetCurrent(), size, depth + 1);
        }
        r.Skip(size);
    }
}

bool CPptImporter::MasterShapeShows(const CPptShape& shape) const {
    // The date, number and footer of the master show as the slide's headers and footers
    // say; its title and body placeholders only give the slide's placeholders their form.
    const HeadersFooters& hf = m_slideHeadersFooters;
    const uint16_t flags = m_titleSlide && m_omitTitlePlaces && !hf.own ? 0 : hf.flags;
    // A slide that has a placeholder of its own shows it instead of the master's.
    if (shape.placeholder != 0 && m_slidePlaceholders.test(shape.placeholder)) return false;
    switch (shape.placeholder) {
    case 0: break;
    case kPptPlaceholderMasterDate: return (flags & kPptHeadersFootersDate) != 0;
    case kPptPlaceholderMasterSlideNumber: return (flags & kPptHeadersFootersSlideNumber) != 0;
    case kPptPlaceholderMasterFooter: return (flags & kPptHeadersFootersFooter) != 0;
    default: return false;
    }
    // Other objects of the master: its texts, pictures and drawings, not its background.
    return !shape.IsBackground();
}

void CPptImporter::OnMediaContainer(CPptRecordReader& r) {
    m_mediaId = 0;
    m_string.Empty();
    Descend(r);
    if (m_mediaId != 0 && !m_string.IsEmpty()) {
        if (!m_media) m_media = std::make_unique<CPptMediaLinks>();
        m_media->Add(m_mediaId, m_string);
    }
}

void CPptImporter::OnHeadersFooters(const PptRecordHeader& header, CPptRecordReader& r) {
    // The document's slide headers and footers (instance 3) in the document pass; a slide's
    // own in its first pass. Those of notes and handouts are not kept.
    HeadersFooters* target = nullptr;
    if (m_pass == 3 && header.Instance() == kPptSlideHeadersFootersInstance) target = &m_documentHeadersFooters;
    if (m_pass == 5) target = &m_slideHeadersFooters;
    if (target) *target = HeadersFooters();
    if (m_pass == 5) m_slideHeadersFooters.own = true;
    m_headersFootersTarget = target;
    Descend(r);
    m_headersFootersTarget = nullptr;
}

void CPptImporter::OnFieldAtom(uint16_t type, CPptRecordReader& r) {
    CPptText* text = m_pass == 3 ? SlideListTarget() : m_shape ? m_shape->GetText() : nullptr;
    if (!text) return;
    const uint32_t position = r.ReadU32();
    const HeadersFooters& hf = m_slideHeadersFooters;
    CString field;
    switch (type) {
    case kPptSlideNumberMcAtom: {
        const int number = (m_pass == 3 ? (int)m_slides.size() - 1 : m_slideIndex) + m_firstSlideNumber;
        field.Format(L"%d", number);
        break;
    }
    case kPptHeaderMcAtom: field = hf.texts[1]; break;
    case kPptFooterMcAtom: field = hf.texts[2]; break;
    default:
        // A date the user wrote when the slide says so (none when the user wrote none),
        // else today's date or time in the form the field names (the headers and footers
        // name it for a generic date).
        if (hf.flags & kPptHeadersFootersUserDate)
            field = hf.texts[0];
        else
            field = PptDateTimeText(type == kPptDateTimeMcAtom      ? r.ReadU8()
                                    : type == kPptGenericDateMcAtom ? hf.dateFormat
                                                                    : 0);
        break;
    }
    text->ReplaceChar(position, field);
}

CString PptDateTimeText(uint32_t form) {
    // The forms of a date field: the system's short and long dates, dates with the month's
    // name, the date with the time, and times of 24 and of 12 hours, without and with
    // seconds.
    struct Form {
        DWORD dateFlags;
        const wchar_t* date;  // a date picture, or null for the flags' form; "" for no date
        const wchar_t* time;  // a time picture, or null for no time
    };
    static const Form kForms[] = {
        {DATE_SHORTDATE, nullptr, nullptr},
        {DATE_LONGDATE, nullptr, nullptr},
        {0, L"dd-MMM-yy", nullptr},
        {0, L"MMMM d, yyyy", nullptr},
        {0, L"d MMMM yyyy", nullptr},
        {0, L"MMMM yy", nullptr},
        {0, L"MMM-yy", nullptr},
        {DATE_SHORTDATE, nullptr, L"h:mm tt"},
        {DATE_SHORTDATE, nullptr, L"h:mm:ss tt"},
        {0, L"", L"HH:mm"},
        {0, L"", L"HH:mm:ss"},
        {0, L"", L"h:mm tt"},
        {0, L"", L"h:mm:ss tt"},
    };
    const Form& f = kForms[form < std::size(kForms) ? form : 0];
    CString text;
    wchar_t buffer[128] = {};
    if (!f.date || *f.date) {
        if (::GetDateFormatW(LOCALE_USER_DEFAULT, f.date ? 0 : f.dateFlags, nullptr, f.date, buffer, 128) > 0)
            text = buffer;
    }
    if (f.time && ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, nullptr, f.time, buffer, 128) > 0) {
        if (!text.IsEmpty()) text += L" ";
        text += buffer;
    }
    return text;
}

CPptText* CPptImporter::SlideListTarget() {
    if (!m_listTextsTaken || m_slides.empty() || !m_slides.back().texts) return nullptr;
    return m_slides.back().texts->GetLast();
}

void CPptImporter::OnTextHeader(CPptRecordReader& r) {
    const uint32_t type = r.ReadU32();
    uint16_t size = 18, centred = 0;
    PptTextDefaults(type, size, centred);
    if (m_pass == 3) {
        if (m_listTextsTaken && !m_slides.empty()) {
            auto text = std::make_unique<CPptText>(size, centred, 100);
            text->SetTextType(type);
            m_slides.back().AddText(std::move(text));
        }
    } else if (m_shape) {
        m_shape->defaultSize = size;
        m_shape->centred = centred;
        m_shape->textType = type;
    }
}

void CPptImporter::OnTextChars(CPptRecordReader& r, bool wide) {
    CPptText* text = nullptr;
    if (m_pass == 3) {
        text = SlideListTarget();
        if (!text) return;
        wide ? text->SetChars16(r.GetCurrent(), r.Remaining()) : text->SetChars8(r.GetCurrent(), r.Remaining());
    } else {
        if (!m_shape) return;
        wide ? m_shape->SetText16(r.GetCurrent(), r.Remaining()) : m_shape->SetText8(r.GetCurrent(), r.Remaining());
        text = m_shape->GetText();
        if (text) text->SetTextType(m_shape->textType);
    }
    if (wide && text) text->SetAllColours(m_slideScheme);
}

void CPptImporter::OnStyleText(CPptRecordReader& r) {
    PptStyleContext context;
    context.masterScheme = m_masterScheme;
    CPptText* text = nullptr;
    if (m_pass == 3) {
        text = SlideListTarget();
    } else if (m_shape) {
        text = m_shape->GetText();
        context.shapeText = true;
        context.textAnchor = m_shape->GetTextAnchor();
        context.defaultSize = m_shape->defaultSize;
    }
    if (text) ApplyPptStyleRuns(*text, r, context);
}

void CPptImporter::OnShapeContainer(CPptRecordReader& r) {
    if (m_pass == 6) {
        m_masterShape = std::make_unique<CPptShape>(kPptMasterShape);
        Descend(r);
        return;
    }
    m_shape = std::make_unique<CPptShape>(kPptSlideShape);
    m_shape->master = m_masterShape.get();
    m_shape->followsMaster = (m_slideFlags & 0x0004) != 0;
    m_exObjRef = 0;
    Descend(r);
    // A shape container nested in this one has taken the current shape with it.
    if (std::unique_ptr<CPptShape> shape = std::move(m_shape)) ConvertShape(*shape);
}

void CPptImporter::OnGroupContainer(CPptRecordReader& r) {
    if (!m_groups) {
        r.Skip(r.Remaining());
        return;
    }
    m_groups->Push();
    Descend(r);
    if (m_groups) m_groups->Pop();
}

namespace {

// Coordinates beyond this many master units (about 12 km) are taken for damage and cut, so
// that page positions and sizes stay far inside the int range.
constexpr int64_t kMaxUnits = int64_t(1) << 28;
int64_t ClampUnits(int64_t v) {
    return std::clamp(v, -kMaxUnits, kMaxUnits);
}

}  // namespace

void CPptImporter::OnAnchor(int left, int top, int right, int bottom) {
    int64_t l = ClampUnits(left), t = ClampUnits(top), rt = ClampUnits(right), b = ClampUnits(bottom);
    if (l < 0) {
        rt -= l;
        l = 0;
    }
    if (t < 0) {
        b -= t;
        t = 0;
    }
    const int x = PptUnitsToTwips(l), y = PptUnitsToTwips(t);
    const int w = PptUnitsToTwips(rt - l), h = PptUnitsToTwips(b - t);
    if (m_shape) m_shape->SetRect(x, y, w, h);
    if (m_groupAnchor && m_groups) {
        if (CPptGroup* top = m_groups->GetTop()) top->anchor = CRect(x, y, x + w, y + h);
    }
    m_groupAnchor = false;
}

void CPptImporter::OnGroupAtom(CPptRecordReader& r) {
    int64_t left = ClampUnits(r.ReadI32()), top = ClampUnits(r.ReadI32()), right = ClampUnits(r.ReadI32()),
            bottom = ClampUnits(r.ReadI32());
    CPptGroup* group = m_groups ? m_groups->GetTop() : nullptr;
    if (!group) return;
    if (m_groups->GetDepth() == 1) {
        left = top = right = bottom = 0;
    } else {
        left = std::max<int64_t>(left, 0);
        top = std::max<int64_t>(top, 0);
    }
    const int x = PptUnitsToTwips(left), y = PptUnitsToTwips(top);
    group->child = CRect(x, y, x + PptUnitsToTwips(right - left), y + PptUnitsToTwips(bottom - top));
    m_groupAnchor = true;
}

void CPptImporter::OnPicture(const PptRecordHeader& header, CPptRecordReader& r) {
    if (!m_pictures) return;
    // A record of the picture stream is kept with its place even when it gives no file (a
    // kind the import cannot show, or damaged data): the entries that name that place then
    // show nothing rather than another picture.
    const CString path = WritePptPicture(header.type, header.Instance(), r.GetCurrent(), r.Remaining());
    const uint32_t place = m_pass == 1 && m_depth == 0 ? m_recordPlace : kPptNoPlace;
    if (!path.IsEmpty() || place != kPptNoPlace)
        m_pictures->Add(path, r.GetCurrent(), r.Remaining(), place, (header.Instance() & 1) != 0);
    r.Skip(r.Remaining());
}

void CPptImporter::OnBulletPicture(CPptRecordReader& r) {
    r.ReadU8();  // the picture's type, which its record gives too
    r.ReadU8();
    const uint16_t versionInstance = r.ReadU16();
    const uint16_t type = r.ReadU16();
    const uint32_t length = std::min(r.ReadU32(), r.Remaining());
    // A picture that cannot be read keeps its place in the list: it shows no bullet picture.
    m_bulletPictures->Add(WritePptPicture(type, versionInstance >> 4, r.GetCurrent(), length), r.GetCurrent(), length);
    r.Skip(r.Remaining());
}

void CPptImporter::OnBlipEntry(CPptRecordReader& r) {
    CPptBlipEntry entry;
    const uint8_t windowsType = r.ReadU8();
    const uint8_t macType = r.ReadU8();
    // An entry of no picture type is an empty slot of the store.
    entry.empty = windowsType == 0 && macType == 0;
    r.ReadBytes(entry.id.data(), (uint32_t)entry.id.size());
    r.ReadU16();  // tag
    const uint32_t size = r.ReadU32();
    r.ReadU32();  // reference count
    // Where the picture's record (of the size) starts in the picture stream.
    const uint32_t place = r.ReadU32();
    if (size != 0) entry.place = place;
    r.ReadU8();  // usage
    const uint8_t nameLength = r.ReadU8();
    r.ReadU8();
    r.ReadU8();
    if (nameLength != 0) r.ReadUtf16(r.Remaining() / 2);  // the name, not kept
    if (!m_blips) m_blips = std::make_unique<CPptBlipList>();
    m_blips->Add(entry);
    if (m_pictures && !entry.empty) m_pictures->MarkReferenced(entry.id, entry.place);
}
