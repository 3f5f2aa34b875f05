// The front end of the outside screen-recording component ("Screen2Video.OCX" with
// "ScreenSource.ax" and "viscomflashenc.dll" in a "Screen2Video" folder beside the
// control). CScreenRecorder registers the component's files, hosts the component in a
// hidden child window of the control and drives it by dispatch id: whole-screen capture,
// the video codec "Microsoft Video 1" and, when sound is chosen and an input device
// exists, an audio codec.
//
// Where the component is missing (always under Wine: it is a 32-bit component) Start
// answers FALSE and shows nothing, and pause, resume and stop do nothing.
#pragma once
#include <oaidl.h>
#include <windows.h>
#include "platform/OleControlSite.h"
#include "platform/String.h"

// The control id of the hidden window that hosts the component.
constexpr UINT kRecorderControlId = 35130;

// {C1E943ED-5A44-4688-944C-9B7C3C82513B}
extern const CLSID CLSID_Screen2Video;

// Dispatch ids of the recording component.
enum Screen2VideoDispid : DISPID {
    kS2vVideoCodec = 1,      // put, 16-bit index into the video codec list
    kS2vVideoCodecList = 2,  // get, list
    kS2vOutputFile = 3,      // put, BSTR
    kS2vVideoOn = 4,         // put, BOOL
    kS2vAudioOn = 5,         // put, BOOL
    kS2vAudioCodec = 6,      // put, 16-bit index into the audio codec list
    kS2vAudioOption = 7,     // put, BOOL
    kS2vAudioCodecList = 8,  // get, list
    kS2vCaptureLeft = 12,    // put, 16-bit
    kS2vCaptureTop = 13,
    kS2vCaptureWidth = 14,
    kS2vCaptureHeight = 15,
    kS2vCaptureOption = 17,    // put, BOOL
    kS2vFramesPerSecond = 18,  // put, 16-bit
    kS2vAudioOption20 = 20,    // put, 16-bit
    kS2vAudioOption21 = 21,    // put, 16-bit
    kS2vAudioDeviceList = 22,  // get, list
    kS2vOption30 = 30,         // put, 32-bit
    kS2vStart = 38,            // method, BOOL: recording started
    kS2vStop = 39,
    kS2vPause = 43,
    kS2vResume = 44,
};
// The component's lists: property 1 is the entry count, method 2 the index of a name.
constexpr DISPID kS2vListCount = 1;
constexpr DISPID kS2vListIndexOf = 2;

// The hidden window that hosts one recording component (an ActiveX control, activated
// in place by the framework's control containment) and its typed calls. Calls on a window
// without a component do nothing and answer 0 / FALSE / null; a call the component
// refuses is not reported.
class CScreen2Video : public COleControlWnd {
    DECLARE_DYNAMIC(CScreen2Video)
public:
    CScreen2Video() = default;

    void PutShort(DISPID id, short value);
    void PutBool(DISPID id, BOOL value);
    void PutLong(DISPID id, LONG value);
    void PutString(DISPID id, BSTR value);
    // A list property; the caller releases it. Null when the component gives none.
    IDispatch* GetList(DISPID id);
    // A method without arguments; its BOOL result (FALSE when it gives none).
    BOOL CallBool(DISPID id);
    void Call(DISPID id);

    // The list's entry count and the index of a name in it (-1 when the call fails).
    static short ListCount(IDispatch* pList);
    static short ListIndexOf(IDispatch* pList, const wchar_t* name);
};

class CScreenRecorder {
public:
    // The component's files are looked for in componentFolder, by default the
    // "Screen2Video" folder beside the control.
    explicit CScreenRecorder(const wchar_t* componentFolder = nullptr);
    ~CScreenRecorder();
    CScreenRecorder(const CScreenRecorder&) = delete;
    CScreenRecorder& operator=(const CScreenRecorder&) = delete;

    // Starts recording the whole screen into file. audio: 0 no sound, 1 "MPEG Layer-3",
    // 2 "Microsoft ADPCM", 3 "PCM"; without an input device the recording is silent.
    // A recording still running from an earlier Start is stopped first. FALSE, with
    // nothing shown, when a component file is missing, registration cannot be started,
    // the component cannot be created or recording does not start.
    BOOL Start(CWnd* pParent, BSTR file, int framesPerSecond, int audio);
    void Pause();
    void Resume();
    void Stop();

    // The hosted component, null before a Start that got as far as creating it.
    CScreen2Video* GetComponent() const { return m_pComponent; }
    const CString& GetComponentFolder() const { return m_folder; }

    // The component files, in the order they are registered.
    static const wchar_t* const kComponentFiles[3];

private:
    void DropComponent();
    bool RegisterComponentFiles();
    BOOL StartRecording(BSTR file, int framesPerSecond, int audio);

    CString m_folder;
    CScreen2Video* m_pComponent = nullptr;
};
