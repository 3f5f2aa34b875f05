// A stroke's pixels kept, so that a repaint of an unchanged stroke lays them in its colour
// instead of rendering its outline again. A mask is kept only where it gives exactly the
// pixels the drawing gives: the target is a memory context of 24 or 32 bits whose logical and
// device coordinates are the same, the stroke is drawn there again in a scratch bitmap made
// compatible with it, over a background far from its colour, and every pixel comes out
// either as the stroke's own colour or untouched. On a DIB section the mask is kept as the
// runs of those pixels along the rows, laid in by plain copies; on any other bitmap, as a
// region filled in the colour.
// A stroke that can give the outline its drawing fills (see Outline) has its mask made from
// that outline, without drawing, once a mask drawn of the same width on the same kind of
// surface was found to have exactly the outline's pixels; a width whose drawing blends or
// differs keeps being drawn on the scratch.
// A stroke's points, width, colour and the target surface make its key; a key is drawn
// directly the first time it is seen and through its mask from the second time on.
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include <vector>
#include "platform/Geometry.h"

class CDC;

class CInkMask {
public:
    CInkMask() = default;
    CInkMask(const CInkMask&) = delete;
    CInkMask& operator=(const CInkMask&) = delete;

    // The surface a mask was made for.
    struct Surface {
        int width = 0;
        int height = 0;
        int bitsPixel = 0;
        bool dibSection = false;
        bool operator==(const Surface&) const = default;
    };

    // The device pixels of the outline that `draw` fills, as rectangles sorted along the rows
    // (a region's), where the system draws the stroke by filling that outline; false when
    // they cannot be had. Every outline given for one width fills the same way: strokes of
    // one pen kind give them.
    using Outline = std::function<bool(std::vector<RECT>&)>;

    // Paints the stroke at these device points, of this width and colour, which `draw`
    // draws onto a context: through the mask kept for them on such a target, else by
    // drawing. `outline`, when given, may stand for drawing in making the mask.
    void Paint(CDC* pDC, const std::vector<POINT>& points, double width, COLORREF colour,
               const std::function<void(CDC*)>& draw, const Outline& outline = {});

    // The surface of a target that masks may stand for drawing on; false for any other.
    static bool TargetSurface(CDC* pDC, Surface& surface);
    // Whether the key was seen on such a surface (and so has or is denied a mask).
    bool Knows(const std::vector<POINT>& points, double width, COLORREF colour, const Surface& surface) const;

    // A stroke about to be painted whose key was not seen, one for each mask; `draw` draws
    // it onto a context.
    struct Request {
        CInkMask* mask = nullptr;
        std::vector<POINT> points;
        double width = 0;
        COLORREF colour = 0;
        std::function<void(CDC*)> draw;
    };
    // A list of strokes seen for the first time, as on a page at a new zoom or position:
    // when there are enough of them, a share of them has its mask made as it is painted,
    // so that the cost of masks is spread over the first two paints instead of falling on
    // the second alone. Fewer of them are left to Paint, which draws a new key.
    static void MakeMasks(CDC* pDC, const Surface& surface, std::vector<Request>& requests);
    static constexpr size_t kMadeTogetherAtLeast = 16;

    // While one lives, on this thread, a stroke seen at a new zoom or position whose mask
    // was made at another one (on the same DIB section surface) is painted by that mask
    // scaled to its new points instead of being drawn, and its exact mask is made when it
    // is painted next; two in five of the strokes of a list have theirs made at once (a
    // stroke that only moved, as by a scroll, is drawn as before). A canvas that paints
    // under it and finds Approximated() paints again at once (at its next idle), so the
    // approximation shows for one frame.
    class FirstFrameScope {
    public:
        FirstFrameScope();
        ~FirstFrameScope();
        FirstFrameScope(const FirstFrameScope&) = delete;
        FirstFrameScope& operator=(const FirstFrameScope&) = delete;
        // Whether a stroke was painted by a scaled mask while this one lived.
        bool Approximated() const;

    private:
        int m_before;
    };

    // Masks kept in the process at most; beyond them strokes are drawn.
    static constexpr int kMaxKeptMasks = 4096;
    static int KeptMasks();
    // The masks made from outlines in the process so far.
    static int OutlinedMasks();

private:
    // A place among the masks the process keeps, held while a slot keeps its mask.
    class KeptPlace {
    public:
        KeptPlace() = default;
        ~KeptPlace() { Release(); }
        KeptPlace(KeptPlace&& other) noexcept : m_held(other.m_held) { other.m_held = false; }
        KeptPlace& operator=(KeptPlace&& other) noexcept;
        KeptPlace(const KeptPlace&) = delete;
        KeptPlace& operator=(const KeptPlace&) = delete;
        // False beyond the limit.
        bool Take();
        void Release();

    private:
        bool m_held = false;
    };
    // A region the mask owns.
    class OwnedRegion {
    public:
        OwnedRegion() = default;
        ~OwnedRegion() { Reset(); }
        OwnedRegion(OwnedRegion&& other) noexcept : m_region(other.m_region) { other.m_region = nullptr; }
        OwnedRegion& operator=(OwnedRegion&& other) noexcept;
        OwnedRegion(const OwnedRegion&) = delete;
        OwnedRegion& operator=(const OwnedRegion&) = delete;
        void Reset(HRGN region = nullptr);
        HRGN Get() const { return m_region; }

    private:
        HRGN m_region = nullptr;
    };

    struct Slot {
        std::vector<POINT> points;
        double width = 0;
        COLORREF colour = 0;
        Surface surface;
        bool tried = false;      // a mask was tried for the key
        bool masked = false;     // and it gives the drawing's pixels
        CRect box;               // what the mask covers, in device pixels
        COLORREF own = 0;        // the stroke's colour as the surface holds it
        std::vector<RECT> runs;  // the pixels the stroke drew, rectangles along the rows, on a DIB section
        OwnedRegion region;      // the same pixels on any other bitmap
        KeptPlace place;         // held while the mask is kept
        uint64_t lastUse = 0;
    };
    // Keys kept at once: a stroke is painted on the canvas and into the page's thumbnail.
    static constexpr size_t kSlots = 2;

    // The slot kept for the key, or null.
    Slot* Find(const std::vector<POINT>& points, double width, COLORREF colour, const Surface& surface);
    // A slot for a key not seen, in place of the longest unused one beyond kSlots.
    Slot& AddSlot(std::vector<POINT> points, double width, COLORREF colour, const Surface& surface);
    // Makes the slot's mask as runs, from the outline where it may stand for drawing, else
    // by drawing on the scratch; true when it gives the drawing's pixels.
    static bool MakeMask(HDC hdc, const Surface& surface, Slot& slot, const std::function<void(CDC*)>& draw,
                         const Outline& outline);
    // Keeps a mask just made, in the form its surface takes; false when the process keeps
    // no more masks.
    static bool KeepMask(Slot& slot);
    // Paints a kept mask; false when the system refuses what that takes.
    static bool PaintMask(HDC hdc, const Slot& slot);
    // How a mask kept for the stroke at another zoom maps onto these points: its points'
    // bounds to theirs.
    struct Scaling {
        const Slot* from = nullptr;
        double fromX = 0, fromY = 0, toX = 0, toY = 0;  // the top-left corners of the bounds
        double x = 1, y = 1;
    };
    // False when no mask on the surface in the colour can be scaled to the points, or the
    // points only moved.
    bool ScalingTo(const std::vector<POINT>& points, COLORREF colour, const Surface& surface, Scaling& scaling) const;
    // Paints the mask of a slot kept for the same stroke elsewhere, scaled from its points to
    // these; false when there is none to scale or the system refuses it.
    bool PaintScaled(HDC hdc, const std::vector<POINT>& points, COLORREF colour, const Surface& surface);

    std::vector<Slot> m_slots;
    uint64_t m_tick = 0;
};
