// A picture in flowing text (0xFF63): a picture of the document's embedded-media store,
// referenced by its key and drawn into the element's rectangle, optionally inside a
// bevelled border. The element's size is set when it is made; layout never measures it.
#pragma once
#include "control/base/Colours.h"
#include "control/text/InlineElement.h"
#include "platform/String.h"

class CPictureElement : public CInlineElement {
public:
    void SetPicture(const PictureDescription& description) override;
    bool LineColourCounts() override { return frameFlag != 0; }
    void SetLineColour(uint32_t colour) override { frameColour = colour; }
    // Size 1 x 1 and no picture: what a record is read into.
    CPictureElement(CDocContext* document, CDocElement* parent);
    // The file goes into the document's media store (strict match) and the element takes
    // its key and a size from the picture's pixels: width cx x 15 + 105, height cy x 15,
    // baseline at the bottom. A file the store cannot take leaves the element 1 x 1 with
    // no key.
    CPictureElement(CDocContext* document, CDocElement* parent, const CString& fileName);
    // A picture already in the store, of the given size, baseline at the bottom.
    CPictureElement(CDocContext* document, CDocElement* parent, const CString& key, int32_t w, int32_t h);
    // A picture made from a file takes the height (twips), the width in the picture's
    // proportions (without the margin), the baseline at the bottom.
    void FitHeight(int32_t h);

    // The inline record, then: key, width, height, ascent, first number and text, second
    // number and text, frame flag, frame colour, transparent flag; version 1 adds four
    // reserved i32 (written 0), version 3 the path of the picture's temporary file. A
    // picture pasted from another document brings its file along through that path, but
    // only a temporary file of a media store is taken in: any other path leaves the
    // picture without a key (drawn as nothing). A key the store holds is kept.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    void CollectMedia(int version) override;
    // The border (when the frame flag is set) is min(min(W, H) / 6, 105 twips in pixels)
    // wide; the picture fills what is inside it.
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    void Measure() override {}
    bool HandlesDblClick() override { return true; }

    CString mediaKey;
    uint16_t number1 = 1;
    CString text1;
    uint16_t number2 = 1;
    CString text2;
    int32_t frameFlag = 0;
    uint32_t frameColour = kColourCyan;
    int32_t transparent = 1;  // white pixels of the picture let the ground show through
};
