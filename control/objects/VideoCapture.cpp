/*
 * Runs a modal dialog that shows a live DirectShow preview from the first video capture device and
 * writes one frame to a 24-bit BMP file when the grab button is pressed. BuildGraph connects the
 * device through a sample grabber that only accepts RGB24. The grabber calls BufferCB on the
 * streaming thread, which hands the bytes to DeliverFrame. DeliverFrame copies the frame into the
 * shared CaptureState under its mutex and posts kFrameMessage, and WindowProc on the dialog's
 * thread wraps the copy in a bitmap header, writes it and ends the dialog with IDOK. A dialog
 * built with an empty path is a silent probe: it builds and tears down the graph without attaching
 * a window or reporting errors.
 */
#include "control/objects/VideoCapture.h"

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>
#include <strmif.h>
#include <control.h>
#include <amvideo.h>
#include <qedit.h>

#include <cstring>
#include <mutex>

#include "control/res/DialogIds.h"
#include "platform/File.h"

namespace {

// Class, category, media type, format and pin category identifiers for the graph, used under the
// roles their names give.
const CLSID kFilterGraph = {0xE436EBB3, 0x524F, 0x11CE, {0x9F, 0x53, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};
const CLSID kCaptureGraphBuilder2 = {0xBF87B6E1, 0x8C27, 0x11D0, {0xB3, 0xF0, 0x00, 0xAA, 0x00, 0x37, 0x61, 0xC5}};
const CLSID kSystemDeviceEnum = {0x62BE5D10, 0x60EB, 0x11D0, {0xBD, 0x3B, 0x00, 0xA0, 0xC9, 0x11, 0xCE, 0x86}};
const CLSID kVideoInputCategory = {0x860BB310, 0x5D01, 0x11D0, {0xBD, 0x3B, 0x00, 0xA0, 0xC9, 0x11, 0xCE, 0x86}};
const CLSID kSampleGrabber = {0xC1F400A0, 0x3F08, 0x11D3, {0x9F, 0x0B, 0x00, 0x60, 0x08, 0x03, 0x9E, 0x37}};
const CLSID kNullRenderer = {0xC1F400A4, 0x3F08, 0x11D3, {0x9F, 0x0B, 0x00, 0x60, 0x08, 0x03, 0x9E, 0x37}};
const GUID kMediaTypeVideo = {0x73646976, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
const GUID kMediaTypeInterleaved = {0x73766169, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
const GUID kSubtypeRgb24 = {0xE436EB7D, 0x524F, 0x11CE, {0x9F, 0x53, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};
const GUID kFormatVideoInfo = {0x05589F80, 0xC356, 0x11CE, {0xBF, 0x01, 0x00, 0xAA, 0x00, 0x55, 0x59, 0x5A}};
const GUID kPinCategoryCapture = {0xFB6C4281, 0x0353, 0x11D1, {0x90, 0x5F, 0x00, 0x00, 0xC0, 0xCC, 0x16, 0xBA}};
const GUID kPinCategoryPreview = {0xFB6C4282, 0x0353, 0x11D1, {0x90, 0x5F, 0x00, 0x00, 0xC0, 0xCC, 0x16, 0xBA}};
const GUID kPinCategoryVideoPort = {0xFB6C4285, 0x0353, 0x11D1, {0x90, 0x5F, 0x00, 0x00, 0xC0, 0xCC, 0x16, 0xBA}};

const IID kVideoWindowIid = {0x56A868B4, 0x0AD4, 0x11CE, {0xB0, 0x3A, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};

// Message shown through ShowError when FindCaptureDevice finds no device that binds to a filter.
const wchar_t kNoDevice[] =
    L"No video capture device was detected on your system.\r\n\r\n"
    L"This sample requires a functional video capture device, such\r\n"
    L"as a USB web camera.  Video capture will be disabled.";

// Releases a COM pointer and nulls it, so teardown and failure paths may run it again on a pointer
// already released.
template <class T>
void ReleaseInto(T*& p) {
    if (p) {
        p->Release();
        p = nullptr;
    }
}

// The capture state of the module, one capture at a time, shared with the streaming thread
// under the lock.
struct CaptureState {
    // Guards every field below; DeliverFrame on the streaming thread and WindowProc, OnCapture and
    // the destructor on the dialog thread all take it.
    std::mutex lock;
    CVideoCaptureDlg* receiver = nullptr;
    HWND window = nullptr;
    int width = 0;
    int height = 0;
    // Set by the grab button and cleared by WindowProc once a frame is taken; while false,
    // DeliverFrame discards frames.
    bool requested = false;
    std::vector<uint8_t> frame;  // the last copied frame; empty when none

    // Swapping with an empty vector frees the buffer's capacity as well as its contents, which
    // clear() would keep.
    void FreeFrame() {
        std::lock_guard<std::mutex> guard(lock);
        std::vector<uint8_t>().swap(frame);
    }
};

// Function-local static, built on first use and thread-safe to initialise, so both threads reach
// the same state.
CaptureState& State() {
    static CaptureState state;
    return state;
}

// The sample grabber's callback: one static object, not reference counted.
class CFrameCallback : public ISampleGrabberCB {
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        if (riid == __uuidof(ISampleGrabberCB) || riid == IID_IUnknown) {
            *object = static_cast<ISampleGrabberCB*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The fixed counts mean Release never deletes this object, which fits a global that outlives
    // the graph.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    // Never called for frames, because SetCallback selects BufferCB with mode 1.
    STDMETHODIMP SampleCB(double, IMediaSample*) override { return S_OK; }
    STDMETHODIMP BufferCB(double, BYTE* buffer, long length) override {
        return CVideoCaptureDlg::DeliverFrame(buffer, length);
    }
};

CFrameCallback g_frameCallback;

// Frees the format block and the optional interface of a media type that GetConnectedMediaType
// filled, leaving it empty so a second call does nothing.
void FreeMediaType(AM_MEDIA_TYPE& type) {
    if (type.cbFormat && type.pbFormat) ::CoTaskMemFree(type.pbFormat);
    type.cbFormat = 0;
    type.pbFormat = nullptr;
    ReleaseInto(type.pUnk);
}

// Writes the low bytes of v, least significant first; for example v = 54 with bytes = 4 gives 54,
// 0, 0, 0.
void PutLe(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) b[at + k] = (uint8_t)(v >> (8 * k));
}

}  // namespace

// Builds a 14-byte file header and a 40-byte info header, then appends the pixels. For a 640 x 480
// frame of 921600 bytes the file size is 921654 and the pixel offset is 54. The planes field is 1
// and the bit count is 24. Compression and image size stay zero. Under the bitmap format, a
// positive height means the rows run bottom-up. Width and height are those read from the connected
// type, so they are 0 if that type was not a VIDEOINFOHEADER.
std::vector<uint8_t> CaptureBitmapBytes(int width, int height, const uint8_t* frame, size_t count) {
    std::vector<uint8_t> b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    PutLe(b, 2, (uint32_t)(count + 54), 4);
    PutLe(b, 10, 54, 4);
    PutLe(b, 14, 40, 4);
    PutLe(b, 18, (uint32_t)width, 4);
    PutLe(b, 22, (uint32_t)height, 4);
    PutLe(b, 26, 1, 2);
    PutLe(b, 28, 24, 2);
    if (frame && count) b.insert(b.end(), frame, frame + count);
    return b;
}

// The probe dialog never gets a window and has an empty path, so BuildGraph shows no errors and no
// preview.
bool HasVideoCaptureDevice() {
    CVideoCaptureDlg probe(CString(), nullptr);
    return probe.ProbeDevice() != FALSE;
}

// Returns true only on IDOK, which WindowProc posts after the whole bitmap is written to path.
bool CaptureVideoFrame(const CString& path) {
    CVideoCaptureDlg dialog(path, nullptr);
    return dialog.DoModal() == IDOK;
}

BEGIN_MESSAGE_MAP(CVideoCaptureDlg, CDialog)
ON_CONTROL(BN_CLICKED, IDC_CAPTURE_GRAB, OnCapture)
ON_WM_CLOSE()
END_MESSAGE_MAP()

CVideoCaptureDlg::CVideoCaptureDlg(const CString& path, CWnd* parent)
    : CDialog(IDD_VIDEO_CAPTURE, parent), m_path(path) {}

// Clears the shared receiver fields only if they still name this dialog, so a later dialog's
// registration is left alone.
CVideoCaptureDlg::~CVideoCaptureDlg() {
    TearDownGraph();
    if (m_comReady) ::CoUninitialize();
    CaptureState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    if (state.receiver == this) {
        state.receiver = nullptr;
        state.window = nullptr;
        state.requested = false;
    }
}

// Balances CoInitializeEx only when it succeeded (S_FALSE included) and frees any frame the
// short-lived graph left behind.
BOOL CVideoCaptureDlg::ProbeDevice() {
    const HRESULT init = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const BOOL built = BuildGraph();
    TearDownGraph();
    State().FreeFrame();
    if (SUCCEEDED(init)) ::CoUninitialize();
    return built;
}

BOOL CVideoCaptureDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Kept so the destructor calls CoUninitialize only for a successful initialisation.
    m_comReady = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    {
        CaptureState& state = State();
        std::lock_guard<std::mutex> guard(state.lock);
        // Set before the graph runs, so the first posted frame has a window to reach.
        state.window = m_hWnd;
    }
    BuildGraph();
    // WS_CLIPCHILDREN stops the preview control from painting over the video window that
    // BuildGraph makes its child.
    if (HWND preview = ::GetDlgItem(m_hWnd, IDC_CAPTURE_PREVIEW))
        ::SetWindowLongPtrW(preview, GWL_STYLE, ::GetWindowLongPtrW(preview, GWL_STYLE) | WS_CLIPCHILDREN);
    return TRUE;
}

// Silent in probe mode. Otherwise it disables the grab button, so a dialog whose graph failed
// cannot request a frame.
void CVideoCaptureDlg::ShowError(const wchar_t* text) {
    if (m_path.IsEmpty()) return;
    if (m_hWnd) ::EnableWindow(::GetDlgItem(m_hWnd, IDC_CAPTURE_GRAB), FALSE);
    ReportError(text);
}

// Has no owner and is task-modal, so it can be shown even before the dialog has a window.
void CVideoCaptureDlg::ReportError(const wchar_t* text) {
    ::MessageBoxW(nullptr, text, L"Error!", MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
}

// Records the frame size that WindowProc puts into the bitmap header.
void CVideoCaptureDlg::ReceiveFrames(int width, int height) {
    CaptureState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.receiver = this;
    state.window = m_hWnd;
    state.width = width;
    state.height = height;
}

// Takes the first device, in enumeration order, whose moniker binds to a filter; the loop stops as
// soon as *out is set.
BOOL CVideoCaptureDlg::FindCaptureDevice(IBaseFilter** out) {
    *out = nullptr;
    ICreateDevEnum* devices = nullptr;
    if (FAILED(::CoCreateInstance(kSystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, __uuidof(ICreateDevEnum),
                                  reinterpret_cast<void**>(&devices))) ||
        !devices)
        return FALSE;
    IEnumMoniker* monikers = nullptr;
    // S_FALSE (and no enumerator) when the category is empty.
    if (devices->CreateClassEnumerator(kVideoInputCategory, &monikers, 0) == S_OK && monikers) {
        monikers->Reset();
        IMoniker* moniker = nullptr;
        while (!*out && monikers->Next(1, &moniker, nullptr) == S_OK && moniker) {
            IPropertyBag* bag = nullptr;
            if (SUCCEEDED(
                    moniker->BindToStorage(nullptr, nullptr, __uuidof(IPropertyBag), reinterpret_cast<void**>(&bag))) &&
                bag) {
                VARIANT name;
                ::VariantInit(&name);
                // Setting VT_BSTR asks the property bag for the name as a string.
                name.vt = VT_BSTR;
                if (SUCCEEDED(bag->Read(L"FriendlyName", &name, nullptr))) {
                    // The title shows the name of each device read; after the loop it holds the
                    // name of the device chosen.
                    if (!m_path.IsEmpty() && m_hWnd && name.vt == VT_BSTR && name.bstrVal)
                        ::SetWindowTextW(m_hWnd, name.bstrVal);
                    IBaseFilter* filter = nullptr;
                    if (SUCCEEDED(moniker->BindToObject(nullptr, nullptr, __uuidof(IBaseFilter),
                                                        reinterpret_cast<void**>(&filter))) &&
                        filter)
                        *out = filter;
                }
                ::VariantClear(&name);
                bag->Release();
            }
            moniker->Release();
            moniker = nullptr;
        }
        monikers->Release();
    }
    devices->Release();
    return *out != nullptr;
}

// Any failure goes through fail, which releases the local interfaces and reports the text. m_graph
// and m_grabber are left for TearDownGraph to release.
BOOL CVideoCaptureDlg::BuildGraph() {
    IBaseFilter* device = nullptr;
    IBaseFilter* grabberFilter = nullptr;
    IBaseFilter* sink = nullptr;
    ICaptureGraphBuilder2* builder = nullptr;
    IVideoWindow* window = nullptr;
    IMediaControl* control = nullptr;
    auto fail = [&](const wchar_t* text) {
        ReleaseInto(control);
        ReleaseInto(window);
        ReleaseInto(builder);
        ReleaseInto(sink);
        ReleaseInto(grabberFilter);
        ReleaseInto(device);
        ShowError(text);
        return FALSE;
    };
    if (FAILED(::CoCreateInstance(kFilterGraph, nullptr, CLSCTX_ALL, __uuidof(IGraphBuilder),
                                  reinterpret_cast<void**>(&m_graph))) ||
        !m_graph)
        return fail(L"Could not create filter graph");
    if (!FindCaptureDevice(&device)) return fail(kNoDevice);
    if (FAILED(m_graph->AddFilter(device, L"Cap"))) return fail(L"Could not put capture device in graph");
    if (FAILED(::CoCreateInstance(kSampleGrabber, nullptr, CLSCTX_ALL, __uuidof(ISampleGrabber),
                                  reinterpret_cast<void**>(&m_grabber))) ||
        !m_grabber)
        return fail(L"Could not create SampleGrabber (is qedit.dll registered?)");
    // The result is not checked here; a null grabberFilter is caught before AddFilter below.
    m_grabber->QueryInterface(__uuidof(IBaseFilter), reinterpret_cast<void**>(&grabberFilter));
    AM_MEDIA_TYPE type{};
    type.majortype = kMediaTypeVideo;
    type.subtype = kSubtypeRgb24;
    type.bFixedSizeSamples = TRUE;
    type.lSampleSize = 1;
    if (FAILED(m_grabber->SetMediaType(&type))) return fail(L"Could not set media type");
    if (!grabberFilter || FAILED(m_graph->AddFilter(grabberFilter, L"Grabber")))
        return fail(L"Could not put sample grabber in graph");
    if (FAILED(::CoCreateInstance(kCaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER, __uuidof(ICaptureGraphBuilder2),
                                  reinterpret_cast<void**>(&builder))) ||
        !builder)
        return fail(L"Can't get a ICaptureGraphBuilder2 reference");
    if (FAILED(builder->SetFiltergraph(m_graph))) return fail(L"SetGraph failed");
    // A device with a video port pin gets a null renderer as the sink. Otherwise sink stays null
    // and RenderStream ends at a default renderer, whose window becomes the preview.
    IPin* videoPort = nullptr;
    if (SUCCEEDED(builder->FindPin(device, PINDIR_OUTPUT, &kPinCategoryVideoPort, nullptr, FALSE, 0, &videoPort)) &&
        videoPort) {
        videoPort->Release();
        if (FAILED(::CoCreateInstance(kNullRenderer, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IBaseFilter),
                                      reinterpret_cast<void**>(&sink))) ||
            !sink)
            return fail(L"Unable to make a NULL renderer");
        if (FAILED(m_graph->AddFilter(sink, L"NULL renderer"))) return fail(L"Can't add the filter to graph");
    }
    // Tries interleaved preview, then video preview, then video capture; short-circuiting stops at
    // the first that succeeds.
    if (FAILED(builder->RenderStream(&kPinCategoryPreview, &kMediaTypeInterleaved, device, grabberFilter, sink)) &&
        FAILED(builder->RenderStream(&kPinCategoryPreview, &kMediaTypeVideo, device, grabberFilter, sink)) &&
        FAILED(builder->RenderStream(&kPinCategoryCapture, &kMediaTypeVideo, device, grabberFilter, sink)))
        return fail(L"Can't build the graph");
    AM_MEDIA_TYPE connected{};
    if (FAILED(m_grabber->GetConnectedMediaType(&connected))) return fail(L"Could not read the connected media type");
    // Probe mode: a connected grabber is enough. fail(nullptr) only releases the locals, since
    // ShowError returns at once for an empty path.
    if (m_path.IsEmpty()) {
        FreeMediaType(connected);
        fail(nullptr);
        return TRUE;
    }
    int width = 0, height = 0;
    if (connected.formattype == kFormatVideoInfo && connected.pbFormat &&
        connected.cbFormat >= sizeof(VIDEOINFOHEADER)) {
        const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(connected.pbFormat);
        width = info->bmiHeader.biWidth;
        height = info->bmiHeader.biHeight;
    }
    FreeMediaType(connected);
    ReceiveFrames(width, height);
    // Samples are not buffered and the grabber stays running, because the callback takes a copy of
    // every buffer. Mode 1 routes frames to BufferCB.
    m_grabber->SetBufferSamples(FALSE);
    m_grabber->SetOneShot(FALSE);
    m_grabber->SetCallback(&g_frameCallback, 1);
    if (FAILED(m_graph->QueryInterface(kVideoWindowIid, reinterpret_cast<void**>(&window))) || !window)
        return fail(L"Could not get video window interface");
    // Only the preview control's size is used; the video window sits at 0, 0 inside it. Without
    // the control it is 0 x 0.
    HWND preview = m_hWnd ? ::GetDlgItem(m_hWnd, IDC_CAPTURE_PREVIEW) : nullptr;
    RECT r{};
    if (preview) ::GetWindowRect(preview, &r);
    window->put_Owner((OAHWND)preview);
    window->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS);
    window->SetWindowPosition(0, 0, r.right - r.left, r.bottom - r.top);
    window->put_Visible((long)-1);
    if (FAILED(m_graph->QueryInterface(__uuidof(IMediaControl), reinterpret_cast<void**>(&control))) || !control ||
        FAILED(control->Run()))
        return fail(L"Could not run graph");
    // On success the graph holds its own references to the filters, so the local ones can go.
    ReleaseInto(control);
    ReleaseInto(window);
    ReleaseInto(builder);
    ReleaseInto(sink);
    ReleaseInto(grabberFilter);
    ReleaseInto(device);
    return TRUE;
}

// The graph is stopped and the video window hidden and detached from the preview control before
// the interfaces are released. It can be called again safely, since the pointers end up null.
void CVideoCaptureDlg::TearDownGraph() {
    if (m_graph) {
        IMediaControl* control = nullptr;
        if (SUCCEEDED(m_graph->QueryInterface(__uuidof(IMediaControl), reinterpret_cast<void**>(&control))) &&
            control) {
            control->Stop();
            control->Release();
        }
        IVideoWindow* window = nullptr;
        if (SUCCEEDED(m_graph->QueryInterface(kVideoWindowIid, reinterpret_cast<void**>(&window))) && window) {
            window->put_Visible((long)0);
            window->put_Owner((OAHWND) nullptr);
            window->Release();
        }
    }
    ReleaseInto(m_grabber);
    ReleaseInto(m_graph);
}

// Runs on the streaming thread. The message is posted after the lock is released, so the dialog
// thread never waits on a lock held across a call into the window system.
HRESULT CVideoCaptureDlg::DeliverFrame(const uint8_t* buffer, long length) {
    CaptureState& state = State();
    HWND target = nullptr;
    {
        std::lock_guard<std::mutex> guard(state.lock);
        if (!state.requested) return S_OK;
        if (!buffer) return E_POINTER;
        if (length <= 0) return S_OK;
        try {
            state.frame.assign(buffer, buffer + length);
        } catch (const std::bad_alloc&) {
            // An allocation failure leaves no partial frame, so WindowProc sees an empty buffer
            // and writes nothing.
            std::vector<uint8_t>().swap(state.frame);
            return E_OUTOFMEMORY;
        }
        target = state.window;
    }
    if (target) ::PostMessageW(target, kFrameMessage, 0, 0);
    return S_OK;
}

void CVideoCaptureDlg::OnCapture() {
    CaptureState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.requested = true;
}

// The request is cleared under the lock before the file is written, so later frames are dropped. A
// failed write then needs another click. Every message, kFrameMessage included, still reaches
// CDialog::WindowProc.
LRESULT CVideoCaptureDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kFrameMessage) {
        CaptureState& state = State();
        std::vector<uint8_t> bytes;
        bool write = false;
        {
            std::lock_guard<std::mutex> guard(state.lock);
            if (state.requested && !state.frame.empty()) {
                state.requested = false;
                bytes = CaptureBitmapBytes(state.width, state.height, state.frame.data(), state.frame.size());
                write = true;
            }
        }
        if (write) {
            HANDLE file = ::CreateFileW(m_path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE) {
                DWORD written = 0;
                const BOOL ok = ::WriteFile(file, bytes.data(), (DWORD)bytes.size(), &written, nullptr);
                ::CloseHandle(file);
                // IDOK is posted only when every byte was written, so CaptureVideoFrame never
                // reports a partial file.
                if (ok && written == bytes.size()) ::PostMessageW(m_hWnd, WM_COMMAND, IDOK, 0);
            }
        }
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CVideoCaptureDlg::OnClose() {
    // The graph stops first, so no frame is copied while the copy goes.
    TearDownGraph();
    // Done after teardown, so no further callback can refill the buffer.
    State().FreeFrame();
    Default();
}

BOOL CVideoCaptureDlg::DestroyWindow() {
    TearDownGraph();
    {
        CaptureState& state = State();
        std::lock_guard<std::mutex> guard(state.lock);
        // Stops DeliverFrame posting to a destroyed window; the receiver entry stays until the
        // destructor clears it.
        if (state.window == m_hWnd) state.window = nullptr;
    }
    return CDialog::DestroyWindow();
}
