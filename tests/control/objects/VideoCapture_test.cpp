// The camera dialog of the English language module (bound for the whole program): the silent probe and the dialog on a
// machine without a capture device, and, with a graph stood in for, the frame written as a
// BMP once Capture is pressed, from a frame delivered on another thread.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/objects/VideoCapture.h"
#include "control/res/DialogIds.h"
#include "tests/control/base/PictureFiles.h"
#include "tests/control/shell/DialogDriver.h"

using namespace dialogdriver;

namespace {

// Only the opening of the no-device message is checked: rfind at position 0 returns 0 just when
// the error starts with this text, whatever follows it.
const wchar_t kNoDeviceStart[] = L"No video capture device was detected on your system.";

// Records errors instead of showing them; a nonzero frameSize swaps the graph for ReceiveFrames,
// so the test delivers the frames itself.
class CTestCaptureDlg : public CVideoCaptureDlg {
public:
    using CVideoCaptureDlg::CVideoCaptureDlg;
    std::vector<std::wstring> errors;
    SIZE frameSize{0, 0};  // nonzero: a graph is stood in for, delivering frames of this size

protected:
    BOOL BuildGraph() override {
        // With frameSize.cx left at zero the base graph is built, so the no-device test goes
        // through the real device path.
        if (!frameSize.cx) return CVideoCaptureDlg::BuildGraph();
        ReceiveFrames(frameSize.cx, frameSize.cy);
        return TRUE;
    }
    void ReportError(const wchar_t* text) override { errors.push_back(text); }
};

class VideoCaptureTest : public ::testing::Test {
protected:
    // The English module is bound for the whole program; its dialog templates are used.
    void SetUp() override { UseModuleResources(); }
    void TearDown() override { AfxSetDialogHook(nullptr); }
    picfiles::Folder m_folder;
};

// Reads the whole file one byte at a time; a file that cannot be opened gives an empty vector,
// which fails the size check that follows.
std::vector<uint8_t> FileBytes(const std::wstring& path) {
    std::vector<uint8_t> bytes;
    FILE* f = _wfopen(path.c_str(), L"rb");
    if (!f) return bytes;
    int c;
    while ((c = fgetc(f)) != EOF) bytes.push_back((uint8_t)c);
    fclose(f);
    return bytes;
}

// Assembles a little-endian value from the highest byte down; bytes 36 00 00 00 (hex) at offset 10
// with bytes 4 give 54.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | b[at + k];
    return v;
}

// Delivers the frame as the streaming thread would.
HRESULT DeliverOnAnotherThread(const std::vector<uint8_t>& frame) {
    // E_FAIL marks a delivery that never ran; join makes sure result is set before it is returned.
    HRESULT result = E_FAIL;
    std::thread streaming([&] { result = CVideoCaptureDlg::DeliverFrame(frame.data(), (long)frame.size()); });
    streaming.join();
    return result;
}

}  // namespace

TEST_F(VideoCaptureTest, WithoutADeviceTheProbeIsSilentAndTheDialogOffersOnlyClose) {
    // The probe and the no-device dialog can only be checked on a machine without a capture
    // device.
    if (HasVideoCaptureDevice()) GTEST_SKIP() << "this machine has a capture device";
    CTestCaptureDlg probe(CString(), nullptr);
    EXPECT_FALSE(probe.ProbeDevice());
    EXPECT_TRUE(probe.errors.empty()) << "no message for the probe";

    const std::wstring target = m_folder / L"VideoCapture.bmp";
    CTestCaptureDlg dialog(target.c_str());
    const INT_PTR result = RunDialog(dialog, [&](HWND d) {
        ASSERT_EQ(dialog.errors.size(), 1u);
        EXPECT_EQ(dialog.errors[0].rfind(kNoDeviceStart, 0), 0u) << dialog.errors[0];
        // With no device the Capture button is disabled, leaving Close as the only way out.
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_CAPTURE_GRAB)));
        wchar_t caption[64] = {};
        ::GetWindowTextW(d, caption, 64);
        EXPECT_STREQ(caption, L"Video Capture");
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(FileExists(target.c_str()));
}

TEST_F(VideoCaptureTest, CaptureWritesTheNextFrameAsABitmapAndEndsTheDialog) {
    // 4 x 2 pixels at 3 bytes make 24 bytes; a 12-byte row needs no padding to a multiple of 4, so
    // the file is 54 + 24 = 78 bytes.
    const std::vector<uint8_t> frame = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                        13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    const std::wstring target = m_folder / L"frame.bmp";
    CTestCaptureDlg dialog(target.c_str());
    dialog.frameSize = {4, 2};
    const INT_PTR result = RunDialog(dialog, [&](HWND d) {
        EXPECT_EQ(DeliverOnAnotherThread(frame), S_OK);
        Pump(d);
        EXPECT_FALSE(FileExists(target.c_str())) << "nothing kept before Capture";
        // The second click and the two later deliveries must still leave exactly one frame in the
        // file, as the size check below requires.
        Click(d, IDC_CAPTURE_GRAB);
        Click(d, IDC_CAPTURE_GRAB);
        EXPECT_EQ(CVideoCaptureDlg::DeliverFrame(nullptr, 24), E_POINTER);
        EXPECT_EQ(DeliverOnAnotherThread(frame), S_OK);
        EXPECT_EQ(DeliverOnAnotherThread(frame), S_OK);
    });
    EXPECT_EQ(result, IDOK) << "the dialog ends by itself";
    const std::vector<uint8_t> bytes = FileBytes(target);
    ASSERT_EQ(bytes.size(), 54u + frame.size()) << "one frame written once";
    EXPECT_EQ(bytes, CaptureBitmapBytes(4, 2, frame.data(), frame.size()));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 54, bytes.end()), frame) << "the frame as delivered";
    struct Field {
        size_t at;
        int size;
        uint32_t value;
    };
    // Little-endian header fields: the file size 78, pixel data at 54 (14-byte file header plus
    // 40-byte info header), width 4, height 2, one plane, 24 bits a pixel, no compression and an
    // image size of zero.
    for (const Field& f : {Field{0, 2, 0x4D42}, Field{2, 4, 78}, Field{10, 4, 54}, Field{14, 4, 40}, Field{18, 4, 4},
                           Field{22, 4, 2}, Field{26, 2, 1}, Field{28, 2, 24}, Field{30, 4, 0}, Field{34, 4, 0}})
        EXPECT_EQ(Le(bytes, f.at, f.size), f.value) << "offset " << f.at;
}

TEST_F(VideoCaptureTest, ATargetThatCannotBeWrittenLeavesTheDialogOpen) {
    const std::vector<uint8_t> frame(12, 7);
    const std::wstring target = m_folder / L"missing\\frame.bmp";
    CTestCaptureDlg dialog(target.c_str());
    dialog.frameSize = {4, 1};
    const INT_PTR result = RunDialog(dialog, [&](HWND d) {
        // Capture is pressed first here, so the delivery that follows is the one the dialog tries
        // to write.
        Click(d, IDC_CAPTURE_GRAB);
        EXPECT_EQ(DeliverOnAnotherThread(frame), S_OK);
        Pump(d);
        EXPECT_TRUE(::IsWindow(d)) << "still open";
        EXPECT_FALSE(FileExists(target.c_str()));
        // A failed write is not passed to ReportError.
        EXPECT_TRUE(dialog.errors.empty()) << "not reported";
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}
