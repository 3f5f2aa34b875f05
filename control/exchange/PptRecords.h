// Record types of PowerPoint 97-2003 files, as the importer reads them (the Office Drawing
// records inside them are in OfficeDrawingRecords.h). Every record starts with an 8-byte header
// (little-endian): 16-bit version and instance (version in the low 4 bits), 16-bit type,
// 32-bit body length.
#pragma once
#include <cstdint>
#include "control/exchange/OfficeDrawingRecords.h"

enum : uint16_t {
    kPptSubcontainerCompleted = 1,
    kPptDocument = 1000,
    kPptDocumentAtom = 1001,
    kPptEndDocument = 1002,
    kPptSlidePersist = 1003,
    kPptSlideBase = 1004,
    kPptSlide = 1006,
    kPptSlideAtom = 1007,
    kPptEnvironment = 1010,
    kPptSlidePersistAtom = 1011,
    kPptScheme = 1012,
    kPptDocViewInfo = 1014,
    kPptMainMaster = 1016,
    kPptSlideViewInfo = 1018,
    kPptViewInfo = 1020,
    kPptVbaInfo = 1023,
    kPptSummary = 1026,
    kPptVbaSlideInfo = 1028,
    kPptOutlineViewInfo = 1031,
    kPptSorterViewInfo = 1032,
    kPptExObjList = 1033,
    kPptPpDrawingGroup = 1035,
    kPptPpDrawing = 1036,
    kPptNamedShows = 1040,
    kPptNamedShow = 1041,
    kPptList = 2000,
    kPptFontCollection = 2005,
    kPptBookmarkCollection = 2019,
    kPptSoundCollection = 2020,
    kPptSound = 2022,
    kPptGuideList = 2026,
    kPptRunArray = 2028,
    kPptArrayElementAtom = 2030,
    kPptColorSchemeAtom = 2032,
    kPptBlipCollection9 = 2040,
    kPptBlipEntity9Atom = 2041,
    kPptOeShape = 3008,
    kPptExObjRefAtom = 3009,
    kPptOePlaceholderAtom = 3011,
    kPptGrColor = 3020,
    kPptGScaling = 3032,
    kPptOutlineTextRefAtom = 3998,
    kPptTextHeaderAtom = 3999,
    kPptTextCharsAtom = 4000,
    kPptStyleTextPropAtom = 4001,
    kPptTextBytesAtom = 4008,
    kPptTxMasterStyleAtom = 4003,
    kPptDefaultRulerAtom = 4011,
    kPptStyleTextProp9Atom = 4012,
    kPptOutlineTextProps9 = 4014,
    kPptOutlineTextPropsHeader9Atom = 4015,
    kPptFontEntityAtom = 4023,
    kPptTypeface = 4025,
    kPptCString = 4026,
    kPptExOleObj = 4034,
    kPptSrKinsoku = 4040,
    kPptHandout = 4041,
    kPptExEmbed = 4044,
    kPptExLink = 4046,
    kPptExPlain = 4053,
    kPptExPlainLink = 4054,
    kPptExHyperlink = 4055,
    kPptSlideNumberMcAtom = 4056,
    kPptHeadersFooters = 4057,
    kPptHeadersFootersAtom = 4058,
    kPptExQuickTime = 4073,
    kPptExQuickTimeMovie = 4074,
    kPptExControl = 4078,
    kPptSlideListWithText = 4080,
    kPptInteractiveInfo = 4082,
    kPptSlideList = 4084,
    kPptUserEditAtom = 4085,
    kPptCurrentUserAtom = 4086,
    kPptDateTimeMcAtom = 4087,
    kPptGenericDateMcAtom = 4088,
    kPptHeaderMcAtom = 4089,
    kPptFooterMcAtom = 4090,
    kPptExMediaAtom = 4100,
    kPptExVideo = 4101,
    kPptExAviMovie = 4102,
    kPptExMciMovie = 4103,
    kPptExMidiAudio = 4109,
    kPptExCdAudio = 4110,
    kPptExWavAudioEmbedded = 4111,
    kPptExWavAudioLink = 4112,
    kPptAnimationInfo = 4116,
    kPptRtfDateTimeMcAtom = 4117,
    kPptProgTags = 5000,
    kPptProgStringTag = 5001,
    kPptProgBinaryTag = 5002,
    kPptBinaryTagDataBlob = 5003,
    kPptPersistPtrIncrementalBlock = 6002,
};

// The 8-byte header that starts every record.
struct PptRecordHeader {
    uint16_t versionInstance = 0;
    uint16_t type = 0;
    uint32_t length = 0;
    uint16_t Instance() const { return versionInstance >> 4; }
    bool IsZero() const { return versionInstance == 0 && type == 0 && length == 0; }
};
constexpr uint32_t kPptHeaderBytes = 8;

// The length of a record body whose stated length runs past the end of its container, which
// leaves `room` bytes from `body` on. A stated length that overruns is damaged; the bytes after
// the body are the evidence of where it really ends. When, after some shorter body, the rest
// of the container reads as one or more whole records (each header of a PowerPoint or Office
// Drawing record type, each body inside the container) that end exactly at the container's
// end, the body ends at the shortest such length, and the records after it are read as
// records rather than as the damaged record's bytes. (A text atom cut there holds the
// characters its style runs that follow count.) Without such evidence the body runs to the
// container's end.
uint32_t PptOverrunLength(const uint8_t* body, uint32_t room);

// The name of a record type the importer knows (the table of record types it handles or
// descends into); null for a type it skips with its body.
const char* PptRecordName(uint16_t type);
