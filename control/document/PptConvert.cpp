// The conversion of what the importer read into pages and page objects: a page per slide,
// and for each finished shape a text box, a picture, a media object, the page background
// or a library shape.
#include <algorithm>
#include <climits>
#include <memory>
#include "control/base/ColorPaint.h"
#include "control/base/Colours.h"
#include "control/base/ControlCodes.h"
#include "control/base/LangBinding.h"
#include "control/base/Selectors.h"
#include "control/document/ShowDoc.h"
#include "control/document/ShowPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/drawing/ShapeElement.h"
#include "control/exchange/PptAutoShape.h"
#include "control/document/PptImporter.h"
#include "control/objects/MediaObjects.h"
#include "control/objects/PictureObject.h"
#include "control/objects/TextBoxObject.h"
#include "control/res/StringIds.h"
#include "control/shapes/ShapeBrackets.h"
#include "control/shapes/ShapePolygons.h"
#include "control/shapes/glyph/GlyphShapes.h"
#include "control/base/ParaFormat.h"
#include "control/text/ElementCodes.h"
#include "control/text/ParaMark.h"
#include "control/text/TextFrame.h"

namespace {

// The width a text is laid out at to find its lines' own widths, and the room left after
// its widest line so that the line does not wrap again.
constexpr int32_t kUnwrappedLayoutWidth = 1000000;
constexpr int kUnwrappedSlack = 30;

// The width of the text's widest line, in twips, when no line wraps; the text is laid out
// again at its own width afterwards.
int UnwrappedWidth(CTextFrame* frame) {
    const int32_t width = frame->width;
    frame->width = kUnwrappedLayoutWidth;
    frame->Relayout(1);
    int widest = 0;
    for (int from = 0; from < frame->GetCount();) {
        const int top = frame->GetAt(from)->lineTop;
        int left = INT_MAX, right = INT_MIN, to = from;
        for (; to < frame->GetCount() && frame->GetAt(to)->lineTop == top; ++to) {
            const CInlineElement* e = frame->GetAt(to);
            if (IsBreakCode(e->GetCode())) continue;
            left = std::min<int>(left, e->x);
            right = std::max<int>(right, e->x + e->width);
        }
        if (right > left) widest = std::max(widest, right - left);
        from = to;
    }
    frame->width = width;
    frame->Relayout(1);
    return widest;
}

// The alignment of the text's first paragraph.
int FirstAlignment(CTextFrame* frame) {
    for (int i = 0; i < frame->GetCount(); ++i) {
        if (auto* mark = dynamic_cast<CParaMark*>(frame->GetAt(i))) return mark->paraFormat.alignment;
    }
    return kAlignLeft;
}

// Frame types of text boxes by the shape type they come from; 0 keeps the box's own.
UINT16 TextBoxFrameType(uint32_t shapeType) {
    switch (shapeType) {
    case 1: return kTextBoxRectangle;
    case 2: return kTextBoxRounded;
    case 3: return kTextBoxEllipse;
    case 4:
    case 110: return kTextBoxDiamond;
    case 61: return kTextBoxRectCallout;
    case 62: return kTextBoxRoundedCallout;
    case 63: return kTextBoxOvalCallout;
    default: return 0;
    }
}

constexpr BYTE kVerticalAlign[3] = {kTextBoxAlignTop, kTextBoxAlignCentre, kTextBoxAlignBottom};

// Twips in a pixel at the 96 dots per inch that native media sizes are measured at.
constexpr int kTwipsPerPixel = 15;

// The layer of every imported object: text boxes and shapes make themselves in it, and
// pictures, media and WordArt outlines are put there too, so that the slide's stacking
// order (the order of the list) decides what covers what. A picture left in the layer
// below would lie under every box and shape, even under a master's rectangle that fills
// the slide.
constexpr BYTE kImportedLayer = 8;

// Page background gradient kinds run from 0 to 7.
constexpr uint32_t kMaxGradientKind = 7;

}  // namespace

void CPptImporter::AddSlidePage() {
    CString name;
    name.Format(LoadLangString(IDS_PAGE_NAME), m_document->GetPageCount() + 1);
    auto* page = new CShowPage(m_document, name);
    m_document->AddPage(page);
    m_document->SetCurrentPage(page);
}

CBoardElementList* CPptImporter::CurrentList() {
    if (m_groups) return m_groups->GetCurrentList();
    CShowPage* page = m_document->GetCurrentShowPage();
    return page ? page->GetObjectList() : nullptr;
}

CString CPptImporter::PicturePathOfBlip(uint32_t blipIndex) const {
    if (!m_pictures) return CString();
    const CPptBlipEntry* entry = m_blips && blipIndex >= 1 ? m_blips->Get((int)blipIndex - 1) : nullptr;
    return PptPicturePath(*m_pictures, entry ? *entry : CPptBlipEntry());
}

PptShapeResult CPptImporter::ConvertShape(CPptShape& shape) {
    if (!CurrentList()) return PptShapeResult::nothing;
    if (m_masterDepth > 0) {
        // A master's objects bring their own text, pictures and drawings: the texts of the
        // slide list are the slide's.
        if (!MasterShapeShows(shape)) return PptShapeResult::nothing;
        if (shape.GetText() && shape.GetText()->GetLength() > 0) {
            ConvertTextBox(shape, shape.GetText());
            return PptShapeResult::textBox;
        }
        if (shape.placeholder != 0) return PptShapeResult::nothing;
        if (shape.HasBlip()) return ConvertPicture(shape) ? PptShapeResult::picture : PptShapeResult::nothing;
        return ConvertAutoShape(shape) ? PptShapeResult::autoShape : PptShapeResult::nothing;
    }
    if (shape.HasBlip()) {
        const CPptMediaLink* link = m_exObjRef != 0 && m_media ? m_media->Find(m_exObjRef) : nullptr;
        if (link && link->IsSound() && ConvertMedia(shape, link->path, true)) return PptShapeResult::audio;
        if (link && !link->IsSound() && link->IsVideo() && ConvertMedia(shape, link->path, false))
            return PptShapeResult::video;
        return ConvertPicture(shape) ? PptShapeResult::picture : PptShapeResult::nothing;
    }
    if (shape.IsBackground()) {
        ConvertBackground(shape);
        return PptShapeResult::background;
    }
    CPptText* outline = nullptr;
    if (m_slideIndex >= 0 && m_slideIndex < (int)m_slides.size() && m_slides[m_slideIndex].texts)
        outline = m_slides[m_slideIndex].texts->GetAt(shape.outlineIndex);
    if (shape.GetShapeType() != 0) {
        if (shape.GetText() || outline) {
            ConvertTextBox(shape, shape.GetText() ? shape.GetText() : outline);
            return PptShapeResult::textBox;
        }
        return ConvertAutoShape(shape) ? PptShapeResult::autoShape : PptShapeResult::nothing;
    }
    // A shape of no type with a text of its own keeps its text, as a text box.
    if (shape.HasTextId() || (shape.GetText() && shape.GetText()->GetLength() > 0)) {
        ConvertTextBox(shape, shape.GetText() ? shape.GetText() : outline);
        return PptShapeResult::textBox;
    }
    return PptShapeResult::nothing;
}

void CPptImporter::ConvertTextBox(CPptShape& shape, CPptText* text) {
    CBoardElementList* list = CurrentList();
    const CRect box = m_groups ? m_groups->PlaceRect(shape.rect) : shape.rect;
    auto object = std::make_unique<CTextBoxObject>(m_document, list);
    CTextBoxObject* tb = object.get();
    // The box's frame on the page rectangle.
    auto frameOn = [tb](const CRect& r) {
        tb->SetRect(r.left, r.top, r.right, r.bottom);
        tb->points.RemoveAll();
        tb->points.Add(0, 0);
        tb->points.Add(r.Width(), r.Height());
    };
    frameOn(box);
    tb->lineStyle = 1;
    tb->fillStyle = kFillSolid;
    if (const UINT16 frameType = TextBoxFrameType(shape.GetShapeType())) tb->frameType = frameType;
    tb->verticalAlign = kVerticalAlign[shape.GetTextAnchor() % 3];
    CRect textRect;
    tb->GetTextRect(textRect);
    CRect frameRect = box;
    if (shape.HasNoLine() && shape.HasNoFill()) {
        // A box that shows no frame puts its text where the shape's insets put it: the
        // box moves so that its frame's own margins give the same text rectangle.
        double xs = 1.0, ys = 1.0;
        if (m_groups) m_groups->GetScale(xs, ys);
        const CRect insets = shape.GetTextInsets();
        CRect moved(box.left + (int)(insets.left * xs) - textRect.left, box.top + (int)(insets.top * ys) - textRect.top,
                    box.right - (int)(insets.right * xs) + (box.Width() - textRect.right),
                    box.bottom - (int)(insets.bottom * ys) + (box.Height() - textRect.bottom));
        if (moved.right > moved.left && moved.bottom > moved.top) {
            frameRect = moved;
            frameOn(moved);
            tb->GetTextRect(textRect);
        }
    }
    auto* frame = new CTextFrame(m_document, tb, kKindTextBoxParagraph, std::max(1, (int)textRect.Width()),
                                 std::max(1, (int)textRect.Height()), kAlignJustify);
    tb->SetText(frame);
    tb->PlaceText();
    tb->RecalcFrame();
    if (text) {
        if (text == shape.GetText()) {
            text->SetAutoNumbers(shape.autoNumbers);
        } else if (m_slideIndex >= 0 && m_slideIndex < (int)m_slides.size()) {
            // A text of the slide list: the numberings the document keeps for it.
            const auto found = m_outlineNumbers.find({m_slides[m_slideIndex].slideId, text->GetTextType()});
            if (found != m_outlineNumbers.end()) text->SetAutoNumbers(found->second);
        }
        const MasterStyles* styles = SlideMasterStyles();
        text->TakeMasterStyle(styles ? (*styles)[PptMasterStyleOf(text->GetTextType())] : PptMasterLevels{},
                              m_masterScheme);
        text->SetBulletPictures(m_bulletPictures.get());
        text->ConvertToParagraph(m_fonts, m_document, frame);
        if (shape.HasUnwrappedText()) {
            // Text that does not wrap runs on past the shape's sides; the box widens to its
            // widest line, from the side its first paragraph is aligned to (both sides when
            // centred), so no line breaks inside a word.
            const int grow = UnwrappedWidth(frame) + kUnwrappedSlack - (int)textRect.Width();
            if (grow > 0) {
                switch (FirstAlignment(frame)) {
                case kAlignRight: frameRect.left -= grow; break;
                case kAlignCentre:
                    frameRect.left -= grow / 2;
                    frameRect.right += grow - grow / 2;
                    break;
                default: frameRect.right += grow; break;
                }
                frameOn(frameRect);
            }
        }
        tb->PlaceText();
        tb->RecalcFrame();
    }
    tb->lineStyle = PptLineStyle(shape.HasNoLine(), shape.GetLineDashing(), shape.GetLineWidth(), tb->lineStyle);
    const uint32_t line = shape.GetLineColor();
    tb->lineColour = line > 0xFFFFFF ? Scheme(line & 0xFFFFFF) : line;
    if (shape.HasNoFill()) {
        tb->fillStyle = kFillNone;
    } else {
        const uint32_t fill = shape.GetFillColor();
        tb->fillColour = (fill & 0x08000000) ? Scheme(fill & 0xFFFFFF) : (fill & 0xFFFFFF);
    }
    list->Add(object.release());
}

bool CPptImporter::ConvertPicture(CPptShape& shape) {
    // A blip that names no picture file adds nothing: another picture of the file would
    // put an unrelated image on the slide.
    const CString path = PicturePathOfBlip(shape.GetBlipId());
    if (path.IsEmpty()) return false;
    m_pictures->MarkUsed(path);
    CBoardElementList* list = CurrentList();
    CRect box = m_groups ? m_groups->PlaceRect(shape.rect) : shape.rect;
    box.NormalizeRect();
    auto* picture = new CPictureObject(m_document, list, path);
    picture->SetRect(box.left, box.top, box.right, box.bottom);
    picture->FinishCreation();
    picture->Normalize();
    if (shape.HasTransparentColor()) picture->transparent = 1;
    picture->layer = kImportedLayer;
    list->Add(picture);
    return true;
}

bool CPptImporter::ConvertMedia(CPptShape& shape, const CString& path, bool sound) {
    CBoardElementList* list = CurrentList();
    // Media objects keep the shape's place without the group scale.
    const CRect box = m_groups ? m_groups->PlaceRect(shape.rect, false) : shape.rect;
    std::unique_ptr<CMediaObjectBase> media;
    CString poster;
    if (sound) {
        media = std::make_unique<CAudioObject>(m_document, list, path, 0, 0, 0);
    } else {
        // The still of the video is the shape's picture, when there is one; its native
        // size is the box's in pixels.
        poster = PicturePathOfBlip(shape.GetBlipId());
        media = std::make_unique<CVideoObject>(m_document, list, path, std::max(1, (int)box.Width() / kTwipsPerPixel),
                                               std::max(1, (int)box.Height() / kTwipsPerPixel), poster);
    }
    // A file the media store cannot take leaves the shape to be shown as its picture.
    if (media->GetFilePath().IsEmpty()) return false;
    if (!poster.IsEmpty()) m_pictures->MarkUsed(poster);
    media->SetRect(box.left, box.top, box.right, box.bottom);
    media->FinishCreation();
    media->layer = kImportedLayer;
    list->Add(media.release());
    return true;
}

void CPptImporter::ConvertBackground(CPptShape& shape) {
    CShowPage* page = m_document->GetCurrentShowPage();
    if (!page) return;
    if (const uint32_t blip = shape.GetFillBlip()) {
        const CString path = PicturePathOfBlip(blip);
        if (path.IsEmpty()) return;
        const CString key = m_document->GetMediaList()->Add(path, true);
        if (key.IsEmpty()) return;
        page->backgroundKey = key;
        page->backgroundKind = -1;
        m_pictures->MarkUsed(path);
    }
    page->gradientFlag = 1;
    const uint32_t fillType = shape.GetFillType();
    page->gradientKind = fillType <= kMaxGradientKind ? (int32_t)fillType : 0;
    uint32_t first = shape.GetFillColor();
    if (first >= 0x1000000) first = Scheme(first & 0xFFFFFF);
    page->colour1 = (int32_t)first;
    const uint32_t back = shape.GetFillBackColor();
    uint32_t second = back & 0xFFFFFF;
    if (back & 0x08000000) {
        second = Scheme(back & 0xFFFFFF);
    } else if (back & 0x10000000) {
        int hue = 0, saturation = 0, lightness = 0;
        RgbToHsl(GetRValue(first), GetGValue(first), GetBValue(first), hue, saturation, lightness);
        second = HslToRgb(hue, saturation, lightness / 3);
    }
    page->colour2 = (int32_t)second;
}

bool CPptImporter::ConvertAutoShape(CPptShape& shape) {
    CBoardElementList* list = CurrentList();
    const CRect box = m_groups ? m_groups->PlaceRect(shape.rect) : shape.rect;
    const int W = box.Width(), H = box.Height();
    PptAutoShapeMapping m;
    if (!MapPptAutoShape(shape.GetShapeType(), W, H, shape.flipH != 0, shape.flipV != 0, m)) return false;
    // WordArt without a text adds nothing.
    if (m.textPath && shape.wordArtText.IsEmpty()) return false;
    if (m.burst) {
        // The burst is a creation tool the load factory does not make: a temporary one of
        // kind 1 gives the outline.
        CShapeExplosion maker(m_document, list, 1);
        CPointList outline;
        if (!maker.BuildExplosionPoints(&outline, 0, 0, W, H)) return false;
        for (int i = 0; i < outline.GetCount(); ++i) m.points.push_back(outline.GetPoint(i));
        m.smooth.assign(m.points.size(), 0);
    }
    // The glyphs and text outlines take their face and text at construction.
    std::unique_ptr<CBoardElement> made;
    if (m.textPath) {
        made = std::make_unique<CShapeTextPath>(
            m_document, list, shape.wordArtFont.IsEmpty() ? L"Times New Roman" : (LPCWSTR)shape.wordArtFont, 0, 0,
            shape.wordArtText);
        made->layer = kImportedLayer;
    } else if (m.glyph && !m.glyphFace.IsEmpty()) {
        made = std::make_unique<CShapeSymbolGlyph>(m_document, list, m.glyphFace, m.glyphChar);
    } else {
        made.reset(CreatePresetShape(m.shapeId, list));
    }
    if (!made || !made->IsShape()) return false;
    auto* s = static_cast<CShapeElement*>(made.get());
    s->points.RemoveAll();
    for (const POINT& p : m.points) s->points.Add(p.x, p.y);
    if (!m.smooth.empty()) s->SetSmoothFlags(m.smooth);
    if (auto* pair = dynamic_cast<CShapeBracketPair*>(s); pair && m.bracketKind) pair->bracketKind = m.bracketKind;
    if (m.line) {
        s->DefaultLabels();
        for (CString& label : s->labels) label.Empty();
    }
    if (m.arrows) {
        if (shape.HasLineStartArrow()) s->startEnd = 4;
        if (shape.HasLineEndArrow()) s->endEnd = 4;
    }
    if (m.angle != 0.0) s->angle = m.angle;
    s->SetRect(box.left, box.top, box.left + W, box.top + H);

    s->lineStyle = PptLineStyle(shape.HasNoLine(), shape.GetLineDashing(), shape.GetLineWidth(), s->lineStyle);
    if (m.glyph) {
        const uint32_t fill = shape.GetFillColor();
        s->lineColour = (fill & 0x08000000) ? Scheme(fill & 0xFFFFFF) : (fill & 0xFFFFFF);
    } else {
        const uint32_t line = shape.GetLineColor();
        s->lineColour = line < 0x1000000 ? line : Scheme(line & 0xFFFFFF);
        if (shape.HasNoFill()) {
            s->fillStyle = kFillNone;
        } else {
            const uint32_t fill = shape.GetFillColor();
            s->fillColour = fill > 0xFFFFFF ? Scheme(fill & 0xFFFFFF) : fill;
            switch (shape.GetFillType()) {
            case 0: s->fillStyle = kFillSolid; break;
            case 1:
            case 2:
            case 3: {
                const CString path = shape.GetFillBlip() ? PicturePathOfBlip(shape.GetFillBlip()) : CString();
                if (path.IsEmpty()) break;
                const CString key = m_document->GetMediaList()->Add(path, true);
                if (key.IsEmpty()) break;
                m_pictures->MarkUsed(path);
                s->fillPictureKey = key;
                s->fillStyle = shape.GetFillType() == 1   ? kFillTexture
                               : shape.GetFillType() == 2 ? kFillPictureTiled
                                                          : kFillPicture;
                break;
            }
            case 7: {
                const uint32_t back = shape.GetFillBackColor();
                if (back & 0x08000000) {
                    s->fillColour2 = Scheme(back & 0xFFFFFF);
                } else if (back & 0x10000000) {
                    const CShowPage* page = m_document->GetCurrentShowPage();
                    const COLORREF base = page ? (COLORREF)page->colour1 : kColourWhite;
                    int hue = 0, saturation = 0, lightness = 0;
                    RgbToHsl(GetRValue(base), GetGValue(base), GetBValue(base), hue, saturation, lightness);
                    s->fillColour2 = HslToRgb(hue, saturation, lightness / 3);
                } else {
                    s->fillColour2 = back & 0xFFFFFF;
                }
                s->fillStyle = kFillGradientFirst;
                break;
            }
            default: break;
            }
        }
    }
    list->Add(made.release());
    return true;
}
