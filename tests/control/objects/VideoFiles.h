// Test helpers for videos: uncompressed 32-bit AVI files written by the test's own RIFF
// writer, one plain colour a frame, and a stand-in for the media player control that plays
// by itself and records what the host asks of it.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "control/objects/VideoHostWnd.h"

namespace videofiles {

using Bytes = std::vector<uint8_t>;

inline void Put32(Bytes& b, uint32_t v) {
    for (int k = 0; k < 4; ++k) b.push_back((uint8_t)(v >> (8 * k)));
}
inline void Put16(Bytes& b, uint16_t v) {
    b.push_back((uint8_t)v);
    b.push_back((uint8_t)(v >> 8));
}
inline void PutTag(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}
// Opens a chunk or list; Close fills in its size.
inline size_t Open(Bytes& b, const char* tag, const char* listType = nullptr) {
    PutTag(b, tag);
    const size_t at = b.size();
    Put32(b, 0);
    if (listType) PutTag(b, listType);
    return at;
}
inline void Close(Bytes& b, size_t at) {
    const uint32_t size = (uint32_t)(b.size() - at - 4);
    for (int k = 0; k < 4; ++k) b[at + k] = (uint8_t)(size >> (8 * k));
    if (b.size() & 1) b.push_back(0);
}

// An AVI of width x height at one frame a second, frame k filled with colours[k].
inline Bytes Avi(int width, int height, const std::vector<COLORREF>& colours) {
    const uint32_t stride = (uint32_t)width * 4, image = stride * (uint32_t)height;
    const uint32_t frames = (uint32_t)colours.size();
    Bytes b;
    const size_t riff = Open(b, "RIFF", "AVI ");
    const size_t hdrl = Open(b, "LIST", "hdrl");
    const size_t avih = Open(b, "avih");
    for (uint32_t v :
         {1000000u, image, 0u, 0x10u, frames, 0u, 1u, image, (uint32_t)width, (uint32_t)height, 0u, 0u, 0u, 0u})
        Put32(b, v);
    Close(b, avih);
    const size_t strl = Open(b, "LIST", "strl");
    const size_t strh = Open(b, "strh");
    PutTag(b, "vids");
    Put32(b, 0);
    for (uint32_t v : {0u, 0u, 0u, 1u, 1u, 0u, frames, image, 0xFFFFFFFFu, 0u}) Put32(b, v);
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, (uint16_t)width);
    Put16(b, (uint16_t)height);
    Close(b, strh);
    const size_t strf = Open(b, "strf");
    Put32(b, 40);
    Put32(b, (uint32_t)width);
    Put32(b, (uint32_t)height);
    Put16(b, 1);
    Put16(b, 32);
    for (uint32_t v : {0u, image, 0u, 0u, 0u, 0u}) Put32(b, v);
    Close(b, strf);
    Close(b, strl);
    Close(b, hdrl);
    const size_t movi = Open(b, "LIST", "movi");
    const size_t moviData = movi + 4;
    std::vector<uint32_t> offsets;
    for (COLORREF colour : colours) {
        offsets.push_back((uint32_t)(b.size() - moviData));
        const size_t chunk = Open(b, "00db");
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                b.push_back(GetBValue(colour));
                b.push_back(GetGValue(colour));
                b.push_back(GetRValue(colour));
                b.push_back(0);
            }
        }
        Close(b, chunk);
    }
    Close(b, movi);
    const size_t idx1 = Open(b, "idx1");
    for (uint32_t offset : offsets) {
        PutTag(b, "00db");
        Put32(b, 0x10);
        Put32(b, offset);
        Put32(b, image);
    }
    Close(b, idx1);
    Close(b, riff);
    return b;
}

// What the stand-in player was told and what it reports.
struct PlayerState {
    double duration = 30.0;
    long width = 160, height = 120;
    bool startsPlaying = true;  // playing once told to start by itself
    long playState = 0;
    double position = 0.0;
    std::wstring file;
    std::vector<double> positionsSet;
    double selectionStart = -1.0, selectionEnd = -1.0;
    int plays = 0, pauses = 0;
    bool created = false;
};

class CFakeMediaPlayer : public CMediaPlayer2 {
public:
    explicit CFakeMediaPlayer(PlayerState& state) : m_state(state) {}
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override {
        LPCWSTR cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        m_state.created = CreateEx(0, cls, L"", style, rect, parent, id) != FALSE;
        return m_state.created;
    }
    void SetFileName(const wchar_t* path) override { m_state.file = path ? path : L""; }
    double GetDuration() override { return m_state.duration; }
    long GetImageSourceWidth() override { return m_state.width; }
    long GetImageSourceHeight() override { return m_state.height; }
    double GetCurrentPosition() override { return m_state.position; }
    void SetCurrentPosition(double seconds) override {
        m_state.positionsSet.push_back(seconds);
        m_state.position = seconds;
    }
    long GetPlayState() override { return m_state.playState; }
    void SetSelectionStart(double seconds) override { m_state.selectionStart = seconds; }
    void SetSelectionEnd(double seconds) override { m_state.selectionEnd = seconds; }
    void SetAutoStart(bool start) override {
        if (start && m_state.startsPlaying) m_state.playState = 2;
    }
    void SetFlag(DISPID, bool) override {}
    void SetNumber(DISPID, long) override {}
    void SetEnabled(bool) override {}
    void Play() override {
        ++m_state.plays;
        m_state.playState = 2;
    }
    void Pause() override {
        ++m_state.pauses;
        m_state.playState = 1;
    }

private:
    PlayerState& m_state;
};

// A video host whose player is the stand-in, as if the control were installed; its wait
// for playing is short.
class CFakeVideoHost : public CVideoHostWnd {
public:
    CFakeVideoHost() { m_playWait = 300; }
    PlayerState state;

protected:
    std::unique_ptr<CMediaPlayer2> NewPlayer() override { return std::make_unique<CFakeMediaPlayer>(state); }
    bool PlayerInstalled() override { return true; }
};

}  // namespace videofiles
