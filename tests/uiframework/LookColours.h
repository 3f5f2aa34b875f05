// Test helpers for the looks: the global colours a look reads, set to chosen values for one
// test and put back afterwards, and a few pixel probes.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tests/platform/DibCanvas.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/looks/VisualManager.h"

// Saves the global colour record's colours, depth and contrast flag, lets the test set them
// and restores them (and the bar-face brush the looks rewrite) when it ends.
class GlobalColours {
public:
    GlobalColours() {
        // The active look exists before the colours change: a painter that asks for it would
        // otherwise make one, which reloads the system's colours.
        CKvoPVisualManager::GetInstance();
        const CKvoPGlobalData& g = kvoGlobalData;
        for (size_t i = 0; i < kCount; ++i) m_saved[i] = g.*kFields[i];
        m_bpp = g.m_nBitsPerPixel;
        m_contrast = g.m_bIsBlackHighContrast;
        kvoGlobalData.m_nBitsPerPixel = 32;
        kvoGlobalData.m_bIsBlackHighContrast = FALSE;
    }
    ~GlobalColours() {
        CKvoPGlobalData& g = kvoGlobalData;
        for (size_t i = 0; i < kCount; ++i) g.*kFields[i] = m_saved[i];
        g.m_nBitsPerPixel = m_bpp;
        g.m_bIsBlackHighContrast = m_contrast;
        g.m_brBarFace.DeleteObject();
        g.m_brBarFace.CreateSolidBrush(g.m_clrBarFace);
    }
    GlobalColours(const GlobalColours&) = delete;
    GlobalColours& operator=(const GlobalColours&) = delete;

    // A classic grey set with distinct values, so that a wrong source shows.
    void SetClassic() {
        CKvoPGlobalData& g = kvoGlobalData;
        g.m_clrBtnFace = RGB(212, 208, 200);
        g.m_clrBtnShadow = RGB(128, 128, 129);
        g.m_clrBtnHilite = RGB(255, 255, 254);
        g.m_clrBtnDkShadow = RGB(64, 64, 65);
        g.m_clrBtnLight = RGB(236, 233, 216);
        g.m_clrBtnText = RGB(1, 2, 3);
        g.m_clrGrayedText = RGB(172, 168, 153);
        g.m_clrHilite = RGB(49, 106, 197);
        g.m_clrTextHilite = RGB(254, 254, 253);
        g.m_clrBarFace = RGB(212, 208, 200);
        g.m_clrBarShadow = RGB(128, 128, 129);
        g.m_clrBarHilite = RGB(255, 255, 254);
        g.m_clrBarDkShadow = RGB(64, 64, 65);
        g.m_clrBarLight = RGB(236, 233, 216);
        g.m_clrBarText = RGB(4, 5, 6);
        g.m_clrBarWindow = RGB(255, 255, 255);
        g.m_clrWindowText = RGB(7, 8, 9);
        g.m_clrActiveCaption = RGB(0, 84, 227);
        g.m_clrCaptionText = RGB(250, 251, 252);
        g.m_brBarFace.DeleteObject();
        g.m_brBarFace.CreateSolidBrush(g.m_clrBarFace);
    }

private:
    static constexpr COLORREF CKvoPGlobalData::*kFields[] = {
        &CKvoPGlobalData::m_clrBtnFace,     &CKvoPGlobalData::m_clrBtnShadow,   &CKvoPGlobalData::m_clrBtnHilite,
        &CKvoPGlobalData::m_clrBtnText,     &CKvoPGlobalData::m_clrBtnDkShadow, &CKvoPGlobalData::m_clrBtnLight,
        &CKvoPGlobalData::m_clrGrayedText,  &CKvoPGlobalData::m_clrHilite,      &CKvoPGlobalData::m_clrTextHilite,
        &CKvoPGlobalData::m_clrHotLinkText, &CKvoPGlobalData::m_clrWindow,      &CKvoPGlobalData::m_clrBarFace,
        &CKvoPGlobalData::m_clrBarShadow,   &CKvoPGlobalData::m_clrBarHilite,   &CKvoPGlobalData::m_clrBarDkShadow,
        &CKvoPGlobalData::m_clrBarLight,    &CKvoPGlobalData::m_clrBarText,     &CKvoPGlobalData::m_clrBarWindow,
        &CKvoPGlobalData::m_clrWindowText,  &CKvoPGlobalData::m_clrCaptionText, &CKvoPGlobalData::m_clrActiveCaption,
    };
    static constexpr size_t kCount = sizeof kFields / sizeof kFields[0];
    COLORREF m_saved[kCount] = {};
    int m_bpp = 0;
    BOOL m_contrast = FALSE;
};

// Glyphs painted as solid cells whose colour tells the glyph and its tint.
inline COLORREF LookGlyphColour(int glyph, int tint) {
    return RGB(200 + glyph, 150 + tint, 250);
}
struct LookGlyphs {
    explicit LookGlyphs(CSize size = CSize(5, 5)) {
        CKvoPMenuImages::SetPainter([](CDC* pDC, int glyph, const CRect& cell,
                                       int tint) { pDC->FillSolidRect(&cell, LookGlyphColour(glyph, tint)); },
                                    size);
    }
    ~LookGlyphs() { CKvoPMenuImages::SetPainter(nullptr); }
};

struct LookProbe {
    int x, y;
    COLORREF c;
};

inline void ExpectProbes(const DibCanvas& dib, const std::vector<LookProbe>& probes, const std::string& name) {
    for (const LookProbe& p : probes) EXPECT_EQ(dib.At(p.x, p.y), p.c) << name << " at (" << p.x << "," << p.y << ")";
}
