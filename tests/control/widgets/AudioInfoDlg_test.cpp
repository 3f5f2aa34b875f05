// The sound player dialog of the English language module on a test-made WAV file: the
// time texts, the temporary copy it plays and deletes, and files of other kinds.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "control/ControlSetup.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/res/DialogIds.h"
#include "control/widgets/AudioInfoDlg.h"
#include "tests/control/base/PictureFiles.h"
#include "tests/control/shell/DialogDriver.h"
#include "tests/control/widgets/EnglishDialogTest.h"

using namespace dialogdriver;

namespace {

// One second of 8-bit mono silence at 8 kHz.
picfiles::Bytes Wave() {
    // A RIFF WAVE file. The RIFF size is 36 header bytes plus the data. The 16-byte fmt chunk
    // gives PCM, one channel, 8000 samples a second, 8000 bytes a second, 1-byte blocks and 8 bits
    // a sample; the data chunk follows.
    picfiles::Bytes b{'R', 'I', 'F', 'F'};
    const uint32_t samples = 8000;
    picfiles::Put32(b, 36 + samples);
    for (char c : std::string("WAVEfmt ")) b.push_back((uint8_t)c);
    picfiles::Put32(b, 16);
    picfiles::Put16(b, 1);
    picfiles::Put16(b, 1);
    picfiles::Put32(b, 8000);
    picfiles::Put32(b, 8000);
    picfiles::Put16(b, 1);
    picfiles::Put16(b, 8);
    for (char c : std::string("data")) b.push_back((uint8_t)c);
    picfiles::Put32(b, samples);
    // In unsigned 8-bit PCM, 0x80 is the zero level, so the 8000 samples are one second of
    // silence.
    b.resize(b.size() + samples, 0x80);
    return b;
}

class AudioInfoDlgTest : public EnglishDialogTest {
protected:
    picfiles::Folder m_folder;
};

}  // namespace

TEST(AudioTimeText, TruncatesToHundredthsOfASecond) {
    // Whole milliseconds are cut to hundredths, never rounded: 1999 gives 1.99 and 65431 gives
    // 65.43. A negative time shows as 0.00.
    const std::pair<int, const wchar_t*> cases[] = {{65431, L"65.43"}, {0, L"0.00"},    {-1, L"0.00"},
                                                    {9, L"0.00"},      {1999, L"1.99"}, {60000, L"60.00"}};
    for (auto [ms, text] : cases) EXPECT_EQ(AudioTimeText(ms), CString(text)) << ms;
}

TEST_F(AudioInfoDlgTest, ASoundPlaysFromACopyThatGoesWithTheDialog) {
    const std::wstring sound = m_folder / L"bell.wav";  // a lower-case extension is taken
    ASSERT_TRUE(picfiles::WriteFile(sound, Wave()));
    CAudioInfoDlg dialog;
    dialog.m_path = sound.c_str();
    dialog.m_start = 250;
    CString copy;
    const INT_PTR result = RunDialog(dialog, [&](HWND d) {
        CAudioPlayerWnd& player = dialog.GetPlayer();
        copy = player.GetCopyPath();
        EXPECT_FALSE(copy.IsEmpty());
        EXPECT_TRUE(FileExists(copy));
        EXPECT_NE(copy, CString(sound.c_str()));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(d, IDC_AUDIO_SLIDER))) << "the player takes its place";
        // With a sound device the length is the file's; without one it reads 0.
        EXPECT_EQ(ItemText(d, IDC_AUDIO_DURATION), std::wstring(AudioTimeText(player.GetLastPosition()).GetString()));
        EXPECT_EQ(ItemText(d, IDC_AUDIO_CURRENT), std::wstring(AudioTimeText(player.GetStart()).GetString()));
        // The start of 250 is only expected when a sound device gave the file a length.
        EXPECT_TRUE(player.GetLength() == 0 || player.GetStart() == 250);
        ::SendMessageW(d, WM_TIMER, 1, 0);
        EXPECT_EQ(ItemText(d, IDC_AUDIO_CURRENT), std::wstring(AudioTimeText(player.GetPosition()).GetString()));
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // Checked after RunDialog returns, once the dialog and its player are gone.
    EXPECT_FALSE(FileExists(copy)) << "the copy is deleted";
    EXPECT_TRUE(FileExists(sound.c_str())) << "the file itself stays";
}

TEST_F(AudioInfoDlgTest, AFileOfAnotherKindLeavesTheBoxesEmpty) {
    const std::wstring other = m_folder / L"notes.txt";
    ASSERT_TRUE(picfiles::WriteFile(other, {'h', 'i'}));
    CAudioInfoDlg dialog;
    dialog.m_path = other.c_str();
    const INT_PTR result = RunDialog(dialog, [&](HWND d) {
        EXPECT_TRUE(dialog.GetPlayer().GetCopyPath().IsEmpty());
        EXPECT_EQ(ItemText(d, IDC_AUDIO_DURATION), L"");
        EXPECT_EQ(ItemText(d, IDC_AUDIO_CURRENT), L"");
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
}
