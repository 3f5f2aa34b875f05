// The camera: whether the system has a video capture device, and the "Video Capture"
// dialog (template 2110) that shows its live picture and writes the next frame as a 24-bit
// BMP file when the user presses Capture.
//
// All video work goes through DirectShow: the filter graph manager, the capture graph
// builder, the system device enumerator, and the sample grabber and null renderer filters.
// The sample grabber's callback runs on DirectShow's streaming thread: it copies the
// requested frame under a lock and posts message 0x8001 to the dialog, whose window
// procedure writes the file on the user-interface thread. The graph is stopped before the
// frame copy is freed, so no frame arrives into freed memory.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>
#include "platform/Dialog.h"
#include "platform/String.h"

struct IGraphBuilder;
struct ISampleGrabber;
struct IBaseFilter;

// True when a capture graph can be built for the first video input device; silent.
bool HasVideoCaptureDevice();
// Runs the camera dialog without parent and saves the frame the user takes as a 24-bit BMP
// at the path; true exactly when the dialog ended with IDOK (the file was written).
bool CaptureVideoFrame(const CString& path);

// The BMP file of a frame: a 14-byte file header, a 40-byte bitmap header of the connected
// width and height (24 bits, BI_RGB, everything else 0) and the frame's bytes as they came.
std::vector<uint8_t> CaptureBitmapBytes(int width, int height, const uint8_t* frame, size_t count);

class CVideoCaptureDlg : public CDialog {
public:
    // The message the streaming thread posts when a requested frame has been copied.
    static constexpr UINT kFrameMessage = WM_APP + 1;

    CVideoCaptureDlg(const CString& path, CWnd* parent = nullptr);
    ~CVideoCaptureDlg() override;

    // Builds the graph for an empty path (no window, no message) and tears it down again;
    // true when it could be built.
    BOOL ProbeDevice();

    // The streaming thread's way in: the sample grabber's buffer callback of the module.
    // Copies the frame when a capture is requested and posts the frame message.
    static HRESULT DeliverFrame(const uint8_t* buffer, long length);

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL DestroyWindow() override;
    void OnCapture();
    void OnClose();
    DECLARE_MESSAGE_MAP()

    // Each failing step shows its text and answers FALSE; for an empty path it stops with
    // TRUE once the connected media type is known.
    virtual BOOL BuildGraph();
    BOOL FindCaptureDevice(IBaseFilter** out);
    void TearDownGraph();
    // Only with a target path: disables Capture and reports the text.
    void ShowError(const wchar_t* text);
    // A task-modal box without owner captioned "Error!".
    virtual void ReportError(const wchar_t* text);
    // Makes this dialog the receiver of frames of width x height.
    void ReceiveFrames(int width, int height);

    IGraphBuilder* m_graph = nullptr;
    ISampleGrabber* m_grabber = nullptr;
    CString m_path;
    bool m_comReady = false;  // the dialog initialised COM on its thread
};
