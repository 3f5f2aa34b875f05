// The 24 page background textures (numbers 1-24; 0 is "no texture") and the process-wide
// list that notes which of them the pages of a document being saved use. The bitmaps are
// the named resources "IDB_BKGD01" to "IDB_BKGD24", found through the current resource
// handle (the language module; the control's own module holds the same ones).
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>

class CArchive;
class CDC;

constexpr int kBackgroundCount = 25;  // entries 0-24

class CBackground {
public:
    explicit CBackground(int32_t number) : m_number(number) {}
    CBackground(const CBackground&) = delete;
    CBackground& operator=(const CBackground&) = delete;
    virtual ~CBackground() = default;

    int32_t GetNumber() const { return m_number; }

    // Tiles the texture over the rectangle (loaded afresh each time); texture 0, or one
    // whose bitmap is missing, draws nothing.
    void Draw(CDC* pDC, int left, int top, int right, int bottom) const;
    // u32 used flag; when used, u32 size of the bitmap resource and its bytes (a packed
    // DIB). A used texture whose bitmap cannot be found is written as not used, so the
    // record never announces bytes it does not hold.
    void Store(CArchive& ar, int mode) const;

    int32_t used = 0;

private:
    int32_t m_number;
};

class CBackgroundList {
public:
    CBackgroundList();
    CBackgroundList(const CBackgroundList&) = delete;
    CBackgroundList& operator=(const CBackgroundList&) = delete;
    ~CBackgroundList();

    int GetCount() const { return (int)m_textures.size(); }
    CBackground* GetAt(int index) const { return m_textures[index]; }

    void ClearUsed();
    // In mode 5 only, and only for numbers 1-24, marks the texture as used.
    void MarkUsed(int mode, int number);
    // In mode 5 only: u32 count 25, then every texture's record from 0 to 24. Every other
    // mode writes nothing. Nothing reads the record back: a page's texture is chosen by
    // its number.
    void Store(CArchive& ar, int mode) const;

private:
    std::vector<CBackground*> m_textures;
};

CBackgroundList& GetBackgroundList();
