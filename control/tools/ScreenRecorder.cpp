/*
 * Drives the recording component through IDispatch. Invoke packs at most one argument, plus the
 * named argument that property puts need. CScreen2Video wraps it in typed puts, gets and calls on
 * the hosted control. CScreenRecorder::Start drops any earlier component, registers each component
 * file with regsvr32, creates the control as a hidden 1x1 child of the parent, and then sets
 * audio, video, the capture area, the frame rate and the output file before calling start. If the
 * start fails while an audio device exists, it switches to the fallback audio codec and tries once
 * more.
 */
#include "control/tools/ScreenRecorder.h"

#include "control/base/FileUtil.h"
#include "control/base/Units.h"

// {C1E943ED-5A44-4688-944C-9B7C3C82513B}
const CLSID CLSID_Screen2Video = {0xC1E943ED, 0x5A44, 0x4688, {0x94, 0x4C, 0x9B, 0x7C, 0x3C, 0x82, 0x51, 0x3B}};

const wchar_t* const CScreenRecorder::kComponentFiles[3] = {L"Screen2Video.OCX", L"ScreenSource.ax",
                                                            L"viscomflashenc.dll"};

namespace {

// How long a registration may take before the recorder goes on without it.
constexpr DWORD kRegistrationWaitMs = 30000;

const wchar_t* const kAudioCodecNames[] = {L"MPEG Layer-3", L"Microsoft ADPCM", L"PCM"};
const wchar_t kVideoCodecName[] = L"Microsoft Video 1";
const wchar_t kFallbackAudioCodec[] = L"Microsoft ADPCM";

// A null dispatch gives E_POINTER without any call being made.
HRESULT Invoke(IDispatch* pDispatch, DISPID id, WORD flags, VARIANT* pArg, VARIANT* pResult) {
    if (!pDispatch) return E_POINTER;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{};
    if (pArg) {
        params.rgvarg = pArg;
        params.cArgs = 1;
    }
    // IDispatch requires a property put's value to be passed as the named argument
    // DISPID_PROPERTYPUT.
    if (flags == DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    return pDispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, pResult, nullptr, nullptr);
}

void Put(IDispatch* pDispatch, DISPID id, VARIANT& value) {
    Invoke(pDispatch, id, DISPATCH_PROPERTYPUT, &value, nullptr);
}

// A result converted to a 16-bit integer; fallback when there is none.
short ShortResult(VARIANT& result, HRESULT hr, short fallback) {
    // The conversion is done in place; on failure the result is cleared, releasing anything it
    // held. Example: a VT_BOOL true converts to -1, which CallBool reads as TRUE.
    if (FAILED(hr) || FAILED(::VariantChangeType(&result, &result, 0, VT_I2))) {
        ::VariantClear(&result);
        return fallback;
    }
    return result.iVal;
}

// Starts regsvr32 of the system folder silently on one file and waits (bounded) for it.
bool RunRegistration(const CString& path) {
    wchar_t system[MAX_PATH];
    UINT length = ::GetSystemDirectoryW(system, MAX_PATH);
    // Fails when the system folder cannot be read or does not fit the buffer.
    if (length == 0 || length >= MAX_PATH) return false;
    CString program;
    program.Format(L"%s\\regsvr32.exe", system);
    CString commandLine;
    // Both paths are quoted so that spaces in them survive; /s keeps regsvr32 from showing its
    // message boxes.
    commandLine.Format(L"\"%s\" \"%s\" /s", (LPCWSTR)program, (LPCWSTR)path);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into its command line, so it is given a writable copy.
    std::wstring buffer(commandLine.str());
    if (!::CreateProcessW(program, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    ::WaitForSingleObject(process.hProcess, kRegistrationWaitMs);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // true means only that regsvr32 started. Its exit code is not read, and a registration still
    // running after 30 seconds is left to finish on its own.
    return true;
}

}  // namespace

// --- CScreen2Video ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CScreen2Video, COleControlWnd)

void CScreen2Video::PutShort(DISPID id, short value) {
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I2;
    v.iVal = value;
    Put(GetControlDispatch(), id, v);
}

void CScreen2Video::PutBool(DISPID id, BOOL value) {
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    Put(GetControlDispatch(), id, v);
}

void CScreen2Video::PutLong(DISPID id, LONG value) {
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    Put(GetControlDispatch(), id, v);
}

void CScreen2Video::PutString(DISPID id, BSTR value) {
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = value;  // borrowed: not freed here
    Put(GetControlDispatch(), id, v);
}

IDispatch* CScreen2Video::GetList(DISPID id) {
    VARIANT result;
    ::VariantInit(&result);
    HRESULT hr = Invoke(GetControlDispatch(), id, DISPATCH_PROPERTYGET, nullptr, &result);
    // Anything other than a non-null dispatch is cleared and reported as null.
    if (FAILED(hr) || result.vt != VT_DISPATCH || !result.pdispVal) {
        ::VariantClear(&result);
        return nullptr;
    }
    return result.pdispVal;  // the reference passes to the caller
}

BOOL CScreen2Video::CallBool(DISPID id) {
    VARIANT result;
    ::VariantInit(&result);
    HRESULT hr = Invoke(GetControlDispatch(), id, DISPATCH_METHOD, nullptr, &result);
    // A failed call, or a result that cannot be converted, gives FALSE.
    return ShortResult(result, hr, 0) != 0;
}

void CScreen2Video::Call(DISPID id) {
    Invoke(GetControlDispatch(), id, DISPATCH_METHOD, nullptr, nullptr);
}

short CScreen2Video::ListCount(IDispatch* pList) {
    VARIANT result;
    ::VariantInit(&result);
    HRESULT hr = Invoke(pList, kS2vListCount, DISPATCH_PROPERTYGET, nullptr, &result);
    return ShortResult(result, hr, 0);
}

short CScreen2Video::ListIndexOf(IDispatch* pList, const wchar_t* name) {
    VARIANT arg;
    ::VariantInit(&arg);
    arg.vt = VT_BSTR;
    // The name is copied into a BSTR for the call and freed by VariantClear straight after; a
    // failed lookup gives -1.
    arg.bstrVal = ::SysAllocString(name);
    VARIANT result;
    ::VariantInit(&result);
    HRESULT hr = Invoke(pList, kS2vListIndexOf, DISPATCH_METHOD, &arg, &result);
    ::VariantClear(&arg);
    return ShortResult(result, hr, -1);
}

// --- CScreenRecorder ----------------------------------------------------------------------

CScreenRecorder::CScreenRecorder(const wchar_t* componentFolder) {
    // A null folder means the Screen2Video folder under GetProgramDir().
    if (componentFolder)
        m_folder = componentFolder;
    else
        m_folder.Format(L"%s\\Screen2Video", (LPCWSTR)GetProgramDir());
}

CScreenRecorder::~CScreenRecorder() {
    DropComponent();
}

void CScreenRecorder::DropComponent() {
    if (!m_pComponent) return;
    // A recording still running is ended properly before its component goes, so the
    // video it wrote is complete.
    m_pComponent->Call(kS2vStop);
    delete m_pComponent;
    m_pComponent = nullptr;
}

bool CScreenRecorder::RegisterComponentFiles() {
    // Registration stops at the first missing file or failed start, so the files after it are not
    // registered.
    for (const wchar_t* name : kComponentFiles) {
        CString path;
        path.Format(L"%s\\%s", (LPCWSTR)m_folder, name);
        if (!FileExists(path)) return false;
        if (!RunRegistration(path)) return false;
    }
    return true;
}

BOOL CScreenRecorder::Start(CWnd* pParent, BSTR file, int framesPerSecond, int audio) {
    // Any earlier component is stopped and deleted first, so at most one exists at a time.
    DropComponent();
    if (!RegisterComponentFiles()) return FALSE;
    auto* component = new CScreen2Video;
    // The control is a 1x1 child without WS_VISIBLE, so it stays hidden.
    if (!component->CreateControl(CLSID_Screen2Video, nullptr, WS_CHILD, CRect(0, 0, 1, 1), pParent,
                                  kRecorderControlId)) {
        // On failure, m_pComponent stays null, so later Pause, Resume and Stop calls do nothing.
        delete component;
        return FALSE;
    }
    m_pComponent = component;
    return StartRecording(file, framesPerSecond, audio);
}

BOOL CScreenRecorder::StartRecording(BSTR file, int framesPerSecond, int audio) {
    CScreen2Video& c = *m_pComponent;
    c.PutLong(kS2vOption30, 0);
    IDispatch* devices = c.GetList(kS2vAudioDeviceList);
    // Without a device list the count is 0, which makes any sound choice silent and rules out the
    // retry.
    short deviceCount = devices ? CScreen2Video::ListCount(devices) : 0;

    // Audio values outside 0 to 3 set no audio property at all.
    if (audio == 0) {
        c.PutBool(kS2vAudioOn, FALSE);
    } else if (audio >= 1 && audio <= 3) {
        if (deviceCount > 0) {
            c.PutBool(kS2vAudioOn, TRUE);
            c.PutBool(kS2vAudioOption, TRUE);
            c.PutShort(kS2vAudioOption21, 0);
            c.PutShort(kS2vAudioOption20, 0);
            if (IDispatch* codecs = c.GetList(kS2vAudioCodecList)) {
                // audio 1 to 3 picks the codec name at index audio-1. A name that is not in the
                // list is put as index -1.
                c.PutShort(kS2vAudioCodec, CScreen2Video::ListIndexOf(codecs, kAudioCodecNames[audio - 1]));
                codecs->Release();
            }
        } else {
            c.PutBool(kS2vAudioOn, FALSE);
        }
    }

    c.PutBool(kS2vVideoOn, TRUE);
    if (IDispatch* codecs = c.GetList(kS2vVideoCodecList)) {
        c.PutShort(kS2vVideoCodec, CScreen2Video::ListIndexOf(codecs, kVideoCodecName));
        codecs->Release();
    }

    // Capture covers the whole screen from its origin; the width and height are narrowed to 16
    // bits for the component.
    CSize screen = GetScreenSize();
    c.PutShort(kS2vCaptureLeft, 0);
    c.PutShort(kS2vCaptureTop, 0);
    c.PutShort(kS2vCaptureWidth, static_cast<short>(screen.cx));
    c.PutShort(kS2vCaptureHeight, static_cast<short>(screen.cy));

    c.PutShort(kS2vFramesPerSecond, static_cast<short>(framesPerSecond));
    c.PutBool(kS2vCaptureOption, TRUE);
    c.PutString(kS2vOutputFile, file);

    // The retry with the fallback audio codec runs once, and only when an audio device exists. It
    // runs even when audio was 0.
    BOOL started = c.CallBool(kS2vStart);
    if (!started && deviceCount > 0) {
        if (IDispatch* codecs = c.GetList(kS2vAudioCodecList)) {
            c.PutShort(kS2vAudioCodec, CScreen2Video::ListIndexOf(codecs, kFallbackAudioCodec));
            codecs->Release();
        }
        started = c.CallBool(kS2vStart);
    }
    if (devices) devices->Release();
    return started;
}

// Pause, Resume and Stop do nothing before a component exists, and their results are not checked.
void CScreenRecorder::Pause() {
    if (m_pComponent) m_pComponent->Call(kS2vPause);
}

void CScreenRecorder::Resume() {
    if (m_pComponent) m_pComponent->Call(kS2vResume);
}

void CScreenRecorder::Stop() {
    if (m_pComponent) m_pComponent->Call(kS2vStop);
}
