// CPptImporter: reads a PowerPoint 97-2003 presentation (a compound file with the streams
// "/Current User", "/PowerPoint Document" and "/Pictures") into the pages of a show
// document, in six passes:
//   1  every picture record of "/Pictures" to a temporary file (the picture store);
//   2  the edit chain from the current-user atom: the persist map and the slides in it;
//   6  the top level of the document stream: master background shape, colour schemes;
//   3  the document container: fonts, media links, the blip list, the slide list with
//      its placeholder texts;
//   5, 4 for each slide in order: its atom and colour scheme, then a page with its shapes.
//
// The file is untrusted: a record's length is cut to what its stream or container holds,
// containers nest at most kPptMaxDepth deep, the edit chain follows each offset once and
// at most kPptMaxEdits times, persist offsets outside the stream are ignored, and reads
// past a record's body yield zeros. A damaged file gives what could be read, or no page.
//
// The working state (fonts, pictures, slide lists, shapes, groups, colour schemes) lives
// in the importer and goes with it; picture files no page took are deleted then.
#pragma once
#include <windows.h>
#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>
#include "control/exchange/PptPictures.h"
#include "control/exchange/PptRecords.h"
#include "control/document/PptShape.h"
#include "control/exchange/PptText.h"
#include "platform/String.h"

class CBoardElement;
class CBoardElementList;
class CPptRecordReader;
class CShowDoc;
struct CfbFile;
struct CfbStream;

constexpr int kPptMaxDepth = 64;
constexpr int kPptMaxEdits = 4096;

// One slide of the presentation order, with the placeholder texts of the slide list.
struct CPptSlideEntry {
    uint32_t persistId = 0;
    uint32_t slideId = 0;
    std::unique_ptr<CPptTextList> texts;  // created on the first text
    void AddText(std::unique_ptr<CPptText> text) {
        if (!texts) texts = std::make_unique<CPptTextList>();
        texts->Add(std::move(text));
    }
};

// Today's date or time in one of the thirteen forms of a date field (an index outside them
// gives the first, the system's short date).
CString PptDateTimeText(uint32_t form);

// What a finished shape became (for the import's own bookkeeping and tests).
enum class PptShapeResult { nothing, textBox, picture, audio, video, background, autoShape };

class CPptImporter {
public:
    explicit CPptImporter(CShowDoc* document);
    virtual ~CPptImporter();
    CPptImporter(const CPptImporter&) = delete;
    CPptImporter& operator=(const CPptImporter&) = delete;

    // 1 when the file could be opened as a compound file (whatever its streams held), else
    // 0. Pages are appended to the document, each current when appended, and the page size
    // is set from the slide size.
    int Import(const wchar_t* path);

    // Dispatches one record whose body is the next `length` bytes of the reader (cut to what
    // the reader holds); the reader moves past it.
    void DispatchRecord(const PptRecordHeader& header, uint32_t length, CPptRecordReader& reader);
    // Reads the rest of the reader as a sequence of child records.
    void WalkContainer(uint32_t length, CPptRecordReader& reader);

    // --- what the import learnt (tests look at these) -------------------------------------------
    int GetSlideWidthMm() const { return m_slideWidthMm; }
    int GetSlideHeightMm() const { return m_slideHeightMm; }
    const std::map<uint32_t, uint32_t>& GetPersistMap() const { return m_persist; }
    int GetSlideCount() const { return (int)m_slides.size(); }
    const uint32_t* GetMasterScheme() const { return m_masterScheme; }
    // The file holds a presentation whose slide lists name no slide.
    bool HoldsNoSlides() const { return m_documentRead && m_namedSlides == 0; }

    // Turns a finished slide shape into page objects (the rules of the finished shape).
    PptShapeResult ConvertShape(CPptShape& shape);

private:
    // --- passes ---
    // The storage that holds the presentation's streams: the root, or for a file kept for
    // PowerPoint 95 as well, the storage of the later version.
    static CString PresentationRoot(CfbFile* cfb);
    CString StreamPath(const wchar_t* name) const;
    void WalkStream(CfbFile* cfb, const wchar_t* path);
    void ReadEditChain(CfbFile* cfb);
    // After an edit chain that loops back to an edit already read: the persist directories
    // found in the stream give the objects it did not reach.
    void RecoverPersistObjects(CfbStream* doc);
    void ReadSlides(CfbFile* cfb);
    // Reads one record (header and body, the length cut to the stream) at the stream's
    // position; false when no header can be read.
    bool ReadRecord(CfbStream* stream, PptRecordHeader& header, std::vector<uint8_t>& body);
    void Handle(const PptRecordHeader& header, CPptRecordReader& reader);
    void Descend(CPptRecordReader& reader);

    // --- handlers ---
    void OnSlidePersistAtom(CPptRecordReader& r);
    void OnPersistBlock(CPptRecordReader& r);
    void OnSlide(CPptRecordReader& r);
    // Lays the objects of the master (and of the main master under a title master) that
    // show on slides onto the current page, under the slide's own.
    void AddMasterObjects(uint32_t masterId);
    bool MasterShapeShows(const CPptShape& shape) const;
    // Notes the placeholders the records of a slide hold.
    void FindPlaceholders(const uint8_t* data, uint32_t length, int depth);
    void OnMediaContainer(CPptRecordReader& r);
    void OnTextHeader(CPptRecordReader& r);
    void OnTextChars(CPptRecordReader& r, bool wide);
    void OnStyleText(CPptRecordReader& r);
    void OnShapeContainer(CPptRecordReader& r);
    void OnGroupContainer(CPptRecordReader& r);
    void OnAnchor(int left, int top, int right, int bottom);
    void OnGroupAtom(CPptRecordReader& r);
    void OnPicture(const PptRecordHeader& header, CPptRecordReader& r);
    void OnBlipEntry(CPptRecordReader& r);
    // One picture of the document's bullet pictures: its type, a byte, then its picture record.
    void OnBulletPicture(CPptRecordReader& r);
    CPptText* SlideListTarget();
    void OnHeadersFooters(const PptRecordHeader& header, CPptRecordReader& r);
    // A field of a text (slide number, date, header, footer) at the position the atom
    // gives: its character becomes the field's text.
    void OnFieldAtom(uint16_t type, CPptRecordReader& r);

    // --- conversion ---
    void AddSlidePage();
    CBoardElementList* CurrentList();
    CString PicturePathOfBlip(uint32_t blipIndex) const;
    void ConvertTextBox(CPptShape& shape, CPptText* text);
    bool ConvertPicture(CPptShape& shape);
    bool ConvertMedia(CPptShape& shape, const CString& path, bool sound);
    void ConvertBackground(CPptShape& shape);
    bool ConvertAutoShape(CPptShape& shape);
    uint32_t Scheme(uint32_t index) const { return PptSchemeEntry(index, m_masterScheme); }

    CShowDoc* m_document;
    CString m_root;               // the storage of the streams ("" for the root)
    bool m_documentRead = false;  // the document container's atom was read
    int m_namedSlides = 0;        // slides the slide lists name
    int m_pass = 0;
    int m_depth = 0;
    uint32_t m_recordPlace = 0;  // where the top-level record being read starts in its stream
    // Current-user and user-edit atoms: the offsets the edit chain follows.
    uint32_t m_currentEdit = 0;
    uint32_t m_previousEdit = 0;
    uint32_t m_persistDirectory = 0;
    std::map<uint32_t, uint32_t> m_persist;       // persist id -> stream offset
    std::map<uint32_t, uint32_t> m_slideObjects;  // persist id -> offset of a slide record
    // The number of the first slide, and whether title slides (those that follow a title
    // master) leave out the date, number and footer of the document's headers and footers.
    int m_firstSlideNumber = 1;
    bool m_omitTitlePlaces = false;
    bool m_titleSlide = false;  // the slide being built follows a title master
    int m_slideWidthMm = 0;
    int m_slideHeightMm = 0;
    int m_slideIndex = -1;
    bool m_newSlideList = false;
    bool m_listTextsTaken = false;  // the slide list's texts go to the last slide entry
    uint32_t m_mediaId = 0;
    CString m_string;
    uint32_t m_exObjRef = 0;
    bool m_groupAnchor = false;

    CPptFontList m_fonts;
    std::unique_ptr<CPptPictureStore> m_pictures;
    std::vector<CPptSlideEntry> m_slides;
    std::unique_ptr<CPptShape> m_shape;
    std::unique_ptr<CPptShape> m_masterShape;
    std::unique_ptr<CPptBlipList> m_blips;
    // The pictures paragraphs may show as their bullets, in the order the numberings name them.
    std::unique_ptr<CPptPictureStore> m_bulletPictures;
    std::unique_ptr<CPptMediaLinks> m_media;
    std::unique_ptr<CPptGroupStack> m_groups;
    // The colour scheme the slide being built shows (its own, or its master's when it follows
    // it or has none); before the slides, the last a master gave.
    uint32_t m_masterScheme[8] = {};
    uint32_t m_slideScheme[8] = {};
    bool m_slideHasScheme = false;     // the slide being built gives its own scheme
    uint32_t m_defaultScheme[8] = {};  // the scheme of a slide whose master gives none
    // The masters' own schemes by their slide id.
    std::map<uint32_t, std::array<uint32_t, 8>> m_masterSchemes;
    // Sets the scheme the slide being built shows, once its atoms are read.
    void ChooseSlideScheme();
    uint16_t m_slideFlags = 0;
    uint32_t m_slideMasterId = 0;
    // The masters by their slide id: their persist ids, then their records; above 0 while
    // a master's objects are laid under a slide.
    std::map<uint32_t, uint32_t> m_masters;
    std::map<uint32_t, std::pair<PptRecordHeader, std::vector<uint8_t>>> m_masterRecords;
    // The main masters' text styles by the master's slide id, by text type.
    using MasterStyles = std::array<PptMasterLevels, kPptMasterStyles>;
    std::map<uint32_t, MasterStyles> m_masterStyles;
    // The document's own text styles (its environment's), which a master that lacks a
    // style of a type takes; which types the document gives.
    MasterStyles m_documentStyles{};
    std::bitset<kPptMasterStyles> m_documentStyleTypes;
    // The styles the texts of the slide being built take (null when no master has any).
    const MasterStyles* SlideMasterStyles() const;
    int m_masterDepth = 0;
    std::bitset<256> m_slidePlaceholders;  // the placeholders of the slide being built
    // The automatic numberings of the slide list's texts, by slide id and text type, and
    // the key the next numberings read belong to.
    std::map<std::pair<uint32_t, uint32_t>, std::vector<PptAutoNumber>> m_outlineNumbers;
    std::pair<uint32_t, uint32_t> m_outlineKey;
    bool m_outlineKeyRead = false;

    // Headers and footers of the slides: the document's, and those of the slide being read
    // (its own when it has them, else the document's).
    struct HeadersFooters {
        uint16_t flags = 0;
        uint16_t dateFormat = 0;  // the form of its date fields (the forms of a date field's index)
        CString texts[3];         // the date as the user wrote it, the header, the footer
        bool own = false;         // the slide's own, which title slides show as they say
    };
    HeadersFooters m_documentHeadersFooters;
    HeadersFooters m_slideHeadersFooters;
    HeadersFooters* m_headersFootersTarget = nullptr;
};
