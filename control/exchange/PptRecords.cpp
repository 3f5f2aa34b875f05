/*
 * Maps the record types the importer knows to their names, and finds where a record body really
 * ends when its stated length overruns its container. The name lookup is a plain scan of one
 * table. The overrun search walks the container backwards, byte by byte. It marks every offset
 * from which the remaining bytes read as a chain of whole records ending exactly at the
 * container's end, then answers the smallest such offset.
 */
#include "control/exchange/PptRecords.h"
#include <vector>
#include "control/base/ByteReader.h"

namespace {

// The record types the importer knows; all others are skipped with their bodies.
struct RecordName {
    const char* name;
    uint16_t type;
};
// PptRecordName scans this table in order, so if a type appears in more than one row, the name of
// the first row is the one returned.
constexpr RecordName kRecordNames[] = {
    {"ANIMATIONINFO", kPptAnimationInfo},
    {"ARRAYELEMENTATOM", kPptArrayElementAtom},
    {"BINARYTAGDATABLOB", kPptBinaryTagDataBlob},
    {"BLIPCOLLECTION9", kPptBlipCollection9},
    {"BLIPENTITY9ATOM", kPptBlipEntity9Atom},
    {"BOOKMARKCOLLECTION", kPptBookmarkCollection},
    {"COLORSCHEMEATOM", kPptColorSchemeAtom},
    {"CSTRING", kPptCString},
    {"DATETIMEMCATOM", kPptDateTimeMcAtom},
    {"FOOTERMCATOM", kPptFooterMcAtom},
    {"GENERICDATEMCATOM", kPptGenericDateMcAtom},
    {"HEADERMCATOM", kPptHeaderMcAtom},
    {"RTFDATETIMEMCATOM", kPptRtfDateTimeMcAtom},
    {"SLIDENUMBERMCATOM", kPptSlideNumberMcAtom},
    {"CURRENTUSERATOM", kPptCurrentUserAtom},
    {"DEFAULTRULERATOM", kPptDefaultRulerAtom},
    {"DOCUMENT", kPptDocument},
    {"DOCUMENTATOM", kPptDocumentAtom},
    {"DOCVIEWINFO", kPptDocViewInfo},
    {"ENDDOCUMENT", kPptEndDocument},
    {"ENVIRONMENT", kPptEnvironment},
    {"EXAVIMOVIE", kPptExAviMovie},
    {"EXCDAUDIO", kPptExCdAudio},
    {"EXCONTROL", kPptExControl},
    {"EXEMBED", kPptExEmbed},
    {"EXHYPERLINK", kPptExHyperlink},
    {"EXLINK", kPptExLink},
    {"EXMCIMOVIE", kPptExMciMovie},
    {"EXMEDIAATOM", kPptExMediaAtom},
    {"EXMIDIAUDIO", kPptExMidiAudio},
    {"EXOBJLIST", kPptExObjList},
    {"EXOBJREFATOM", kPptExObjRefAtom},
    {"EXOLEOBJ", kPptExOleObj},
    {"EXPLAIN", kPptExPlain},
    {"EXPLAINLINK", kPptExPlainLink},
    {"EXQUICKTIME", kPptExQuickTime},
    {"EXQUICKTIMEMOVIE", kPptExQuickTimeMovie},
    {"EXVIDEO", kPptExVideo},
    {"EXWAVAUDIOEMBEDDED", kPptExWavAudioEmbedded},
    {"EXWAVAUDIOLINK", kPptExWavAudioLink},
    {"FONTCOLLECTION", kPptFontCollection},
    {"FONTENTITYATOM", kPptFontEntityAtom},
    {"GRCOLOR", kPptGrColor},
    {"GSCALING", kPptGScaling},
    {"GUIDELIST", kPptGuideList},
    {"HANDOUT", kPptHandout},
    {"HEADERSFOOTERS", kPptHeadersFooters},
    {"HEADERSFOOTERSATOM", kPptHeadersFootersAtom},
    {"INTERACTIVEINFO", kPptInteractiveInfo},
    {"LIST", kPptList},
    {"MAINMASTER", kPptMainMaster},
    {"NAMEDSHOW", kPptNamedShow},
    {"NAMEDSHOWS", kPptNamedShows},
    {"OEPLACEHOLDERATOM", kPptOePlaceholderAtom},
    {"OESHAPE", kPptOeShape},
    {"OUTLINETEXTPROPS9", kPptOutlineTextProps9},
    {"OUTLINETEXTPROPSHEADER9ATOM", kPptOutlineTextPropsHeader9Atom},
    {"OUTLINETEXTREFATOM", kPptOutlineTextRefAtom},
    {"OUTLINEVIEWINFO", kPptOutlineViewInfo},
    {"PERSISTPTRINCREMENTALBLOCK", kPptPersistPtrIncrementalBlock},
    {"PPDRAWING", kPptPpDrawing},
    {"PPDRAWINGGROUP", kPptPpDrawingGroup},
    {"PROGBINARYTAG", kPptProgBinaryTag},
    {"PROGSTRINGTAG", kPptProgStringTag},
    {"PROGTAGS", kPptProgTags},
    {"RUNARRAY", kPptRunArray},
    {"SCHEME", kPptScheme},
    {"SLIDE", kPptSlide},
    {"SLIDEATOM", kPptSlideAtom},
    {"SLIDEBASE", kPptSlideBase},
    {"SLIDELIST", kPptSlideList},
    {"SLIDELISTWITHTEXT", kPptSlideListWithText},
    {"SLIDEPERSIST", kPptSlidePersist},
    {"SLIDEPERSISTATOM", kPptSlidePersistAtom},
    {"SLIDEVIEWINFO", kPptSlideViewInfo},
    {"SORTERVIEWINFO", kPptSorterViewInfo},
    {"SOUND", kPptSound},
    {"SOUNDCOLLECTION", kPptSoundCollection},
    {"SRKINSOKU", kPptSrKinsoku},
    {"STYLETEXTPROPATOM", kPptStyleTextPropAtom},
    {"STYLETEXTPROP9ATOM", kPptStyleTextProp9Atom},
    {"SUBCONTAINERCOMPLETED", kPptSubcontainerCompleted},
    {"SUMMARY", kPptSummary},
    {"TEXTBYTESATOM", kPptTextBytesAtom},
    {"TEXTCHARSATOM", kPptTextCharsAtom},
    {"TEXTHEADERATOM", kPptTextHeaderAtom},
    {"TXMASTERSTYLEATOM", kPptTxMasterStyleAtom},
    {"TYPEFACE", kPptTypeface},
    {"USEREDITATOM", kPptUserEditAtom},
    {"VBAINFO", kPptVbaInfo},
    {"VBASLIDEINFO", kPptVbaSlideInfo},
    {"VIEWINFO", kPptViewInfo},
    {"msofbtDggContainer", kMsoDggContainer},
    {"msofbtBstoreContainer", kMsoBstoreContainer},
    {"msofbtDgContainer", kMsoDgContainer},
    {"msofbtSpgrContainer", kMsoSpgrContainer},
    {"msofbtSpContainer", kMsoSpContainer},
    {"msofbtBSE", kMsoBse},
    {"msofbtSpgr", kMsoSpgr},
    {"msofbtSp", kMsoSp},
    {"msofbtOPT", kMsoOpt},
    {"msofbtClientTextbox", kMsoClientTextbox},
    {"msofbtAnchor", kMsoAnchor},
    {"msofbtChildAnchor", kMsoChildAnchor},
    {"msofbtClientAnchor", kMsoClientAnchor},
    {"msofbtClientData", kMsoClientData},
    {"msoPicEMF", kMsoPicEmf},
    {"msoPicWMF", kMsoPicWmf},
    {"msoPicPICT", kMsoPicPict},
    {"msoPicJPG", kMsoPicJpeg},
    {"msoPicPNG", kMsoPicPng},
    {"msoPicBMP", kMsoPicDib},
};

}  // namespace

// A linear scan; any type with no row answers null, which tells the caller to skip the body.
const char* PptRecordName(uint16_t type) {
    for (const RecordName& row : kRecordNames)
        if (row.type == type) return row.name;
    return nullptr;
}

uint32_t PptOverrunLength(const uint8_t* body, uint32_t room) {
    // With no body, or less room than one header, no record can follow, so the body takes all of
    // the room.
    if (!body || room < kPptHeaderBytes) return room;
    const CByteSpan bytes(body, room);
    // Only these types count as evidence: PowerPoint types from kPptDocument (1000) up to 0x3FFF,
    // and Office Drawing types 0xF000 to 0xF1FF. Smaller values such as kPptSubcontainerCompleted
    // (1) never count.
    auto recordType = [](uint16_t type) {
        return (type >= kPptDocument && type < 0x4000) || (type >= 0xF000 && type < 0xF200);
    };
    // wholeFrom[p]: the bytes from p on are whole records up to the container's end (true at
    // the end itself), found from the end backwards so each place is judged once.
    std::vector<bool> wholeFrom(room + 1, false);
    // The container's end itself starts a chain of zero records, so a record ending exactly there
    // can qualify.
    wholeFrom[room] = true;
    // If no offset qualifies, the answer stays room, and the body runs to the container's end.
    uint32_t shortest = room;
    // p starts at room - 8, the last offset where a whole header fits, so reading the length at p
    // + 4 stays inside the span. The post-decrement test stops the loop after p = 0 without
    // wrapping.
    for (uint32_t p = room - kPptHeaderBytes + 1; p-- > 0;) {
        // The sum is 64-bit, so a huge stated length cannot wrap around to a small end. For
        // example, p = 8 with a stated length of 4 gives end 20.
        const uint64_t end = (uint64_t)p + kPptHeaderBytes + bytes.U32(p + 4);
        // A header counts only if all three hold: its type is one of the counted kinds, it fits in
        // the room, and the bytes after it are themselves a whole chain. A single
        // plausible-looking header therefore cannot cut the body short.
        if (recordType(bytes.U16(p + 2)) && end <= room && wholeFrom[(size_t)end]) {
            wholeFrom[p] = true;
            // Offsets are visited in decreasing order, so the last one assigned is the smallest
            // qualifying offset.
            shortest = p;
        }
    }
    // For example, with room 20 and a header of type 0xF00B and length 4 at offset 8, end is 20.
    // The answer is then 8, unless an earlier offset also chains to the end.
    return shortest;
}
