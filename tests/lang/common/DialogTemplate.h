// Reads the dialog templates, list data and icon directories of a resource module, for
// the tests of the language modules. Header only; every read is bounded by the
// resource's size, and a damaged template gives ok == false.
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace langtest {

// The order of these enumerators must match the names table in KindName, which is indexed by the
// enumerator's value.
enum class Kind {
    Unknown,
    Push,
    Default,
    Check,
    PushLike,
    Radio,
    Group,
    Owner,
    Label,
    Icon,
    Frame,
    Edit,
    EditNumber,
    List,
    DropList,
    Slider,
};

// Looks a kind up by its value in a table of 16 names, so k must be one of the enumerators.
inline const char* KindName(Kind k) {
    static const char* const names[] = {
        "unknown", "push", "default", "check", "push-like check", "radio",    "group",          "owner-drawn",
        "label",   "icon", "frame",   "edit",  "number edit",     "list box", "drop-down list", "slider"};
    return names[static_cast<int>(k)];
}

// One control of a template as read from the resource, with position and size in dialog units as
// stored.
struct Control {
    Kind kind = Kind::Unknown;
    int id = 0;              // -1 for labels and group boxes without an id
    std::wstring className;  // "Button", "Edit", ... also for ordinal classes
    std::wstring text;
    uint32_t style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
};

// ok is set only when the header and every control were read in full; when it is false, the other
// fields may hold partial data.
struct Template {
    bool ok = false;
    uint32_t style = 0;
    int cx = 0, cy = 0;
    std::wstring caption;
    int pointSize = 0;
    std::wstring face;
    uint8_t charset = 0;
    std::vector<Control> controls;
};

// A bounded reader over one resource's bytes.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool ok() const { return m_ok; }
    size_t pos() const { return m_pos; }
    size_t left() const { return m_ok ? m_size - m_pos : 0; }
    // Copies sizeof(T) bytes, so unaligned data reads correctly. Comparing the bytes left instead
    // of adding to the position cannot overflow. After one failed read, every later read returns a
    // zero T, so callers can read a whole record and check ok() once.
    template <class T>
    T get() {
        T v{};
        if (!m_ok || m_size - m_pos < sizeof(T)) {
            m_ok = false;
            return v;
        }
        std::memcpy(&v, m_data + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return v;
    }
    // Reads UTF-16 units up to a zero terminator. Data that ends first gives the text read so far,
    // with ok() false.
    std::wstring str() {
        std::wstring s;
        for (;;) {
            wchar_t c = static_cast<wchar_t>(get<uint16_t>());
            if (!m_ok || c == 0) return s;
            s += c;
        }
    }
    // A name or ordinal field: 0 none, 0xFFFF then an ordinal, else a string.
    std::wstring strOrOrdinal(int* ordinal) {
        *ordinal = -1;
        uint16_t first = get<uint16_t>();
        if (first == 0) return L"";
        if (first == 0xFFFF) {
            *ordinal = get<uint16_t>();
            return L"";
        }
        // The first unit was already consumed, so it starts the string that str() completes.
        std::wstring s(1, static_cast<wchar_t>(first));
        return s + str();
    }
    // Rounds the position up to a multiple of 4, counted from the start of the resource (e.g. 13
    // becomes 16), and fails if that passes the end.
    void align4() {
        size_t p = (m_pos + 3) & ~size_t(3);
        if (p > m_size)
            m_ok = false;
        else
            m_pos = p;
    }
    // left() is 0 after a failure, so any later nonzero skip also fails.
    void skip(size_t n) {
        if (n > left())
            m_ok = false;
        else
            m_pos += n;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
};

// FindResourceW takes the name before the type, the reverse of this function's parameters. The
// locked pointer stays valid while the module is loaded.
inline bool ResourceBytes(HMODULE module, LPCWSTR type, LPCWSTR name, const uint8_t** data, size_t* size) {
    HRSRC res = FindResourceW(module, name, type);
    if (!res) return false;
    HGLOBAL mem = LoadResource(module, res);
    if (!mem) return false;
    *data = static_cast<const uint8_t*>(LockResource(mem));
    *size = SizeofResource(module, res);
    return *data != nullptr;
}

// Maps a class name, compared case-insensitively, and a style to a Kind. Styles not listed, such
// as three-state buttons, give Unknown.
inline Kind Classify(const std::wstring& cls, uint32_t style) {
    if (_wcsicmp(cls.c_str(), L"Button") == 0) {
        // BS_TYPEMASK keeps only the button type bits, so BS_PUSHLIKE, a separate bit, is tested
        // on its own for check boxes.
        switch (style & BS_TYPEMASK) {
        case BS_PUSHBUTTON: return Kind::Push;
        case BS_DEFPUSHBUTTON: return Kind::Default;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX: return (style & BS_PUSHLIKE) ? Kind::PushLike : Kind::Check;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return Kind::Radio;
        case BS_GROUPBOX: return Kind::Group;
        case BS_OWNERDRAW: return Kind::Owner;
        }
        return Kind::Unknown;
    }
    if (_wcsicmp(cls.c_str(), L"Edit") == 0) return (style & ES_NUMBER) ? Kind::EditNumber : Kind::Edit;
    if (_wcsicmp(cls.c_str(), L"Static") == 0) {
        uint32_t type = style & SS_TYPEMASK;
        if (type == SS_ICON) return Kind::Icon;
        // SS_BLACKRECT through SS_WHITEFRAME are the filled rectangles and frames. Together with
        // SS_ETCHEDFRAME they count as frames, and every other static type counts as a label.
        if ((type >= SS_BLACKRECT && type <= SS_WHITEFRAME) || type == SS_ETCHEDFRAME) return Kind::Frame;
        return Kind::Label;
    }
    if (_wcsicmp(cls.c_str(), L"ListBox") == 0) return Kind::List;
    // The low two style bits select the combo box type, and only the drop-down list is classified.
    if (_wcsicmp(cls.c_str(), L"ComboBox") == 0)
        return (style & 3) == CBS_DROPDOWNLIST ? Kind::DropList : Kind::Unknown;
    if (_wcsicmp(cls.c_str(), L"msctls_trackbar32") == 0) return Kind::Slider;
    return Kind::Unknown;
}

// Reads an extended dialog template (the form the resource scripts write).
inline Template ReadTemplate(HMODULE module, int id) {
    Template t;
    const uint8_t* data;
    size_t size;
    if (!ResourceBytes(module, RT_DIALOG, MAKEINTRESOURCEW(id), &data, &size)) return t;
    Reader r(data, size);
    // An extended template starts with version 1 and signature 0xFFFF. Anything else, an old-style
    // template included, leaves ok false.
    if (r.get<uint16_t>() != 1 || r.get<uint16_t>() != 0xFFFF) return t;
    r.get<uint32_t>();  // help id
    r.get<uint32_t>();  // extended style
    t.style = r.get<uint32_t>();
    uint16_t count = r.get<uint16_t>();
    // The dialog's x and y are read to move past them but are not kept.
    r.get<int16_t>();
    r.get<int16_t>();
    t.cx = r.get<int16_t>();
    t.cy = r.get<int16_t>();
    int ordinal;
    r.strOrOrdinal(&ordinal);  // menu
    r.strOrOrdinal(&ordinal);  // window class
    t.caption = r.str();
    // DS_SHELLFONT includes the DS_SETFONT bit, so either bit means a font block follows the
    // caption.
    if (t.style & (DS_SETFONT | DS_SHELLFONT)) {
        t.pointSize = r.get<uint16_t>();
        r.get<uint16_t>();  // weight
        r.get<uint8_t>();   // italic
        t.charset = r.get<uint8_t>();
        t.face = r.str();
    }
    static const wchar_t* const kOrdinalClasses[] = {L"Button",  L"Edit",      L"Static",
                                                     L"ListBox", L"ScrollBar", L"ComboBox"};
    // The loop stops after the first control whose read failed. That control is still pushed, so
    // r.ok() rather than the count tells the failure.
    for (uint16_t i = 0; i < count && r.ok(); ++i) {
        // Each control record starts on a 4-byte boundary.
        r.align4();
        Control c;
        r.get<uint32_t>();  // help id
        r.get<uint32_t>();  // extended style
        c.style = r.get<uint32_t>();
        c.x = r.get<int16_t>();
        c.y = r.get<int16_t>();
        c.cx = r.get<int16_t>();
        c.cy = r.get<int16_t>();
        c.id = static_cast<int32_t>(r.get<uint32_t>());
        c.className = r.strOrOrdinal(&ordinal);
        // Ordinals 0x80 to 0x85 are the predefined classes, Button through ComboBox, in the order
        // of kOrdinalClasses. Other ordinals leave the name empty.
        if (ordinal >= 0x80 && ordinal <= 0x85) c.className = kOrdinalClasses[ordinal - 0x80];
        c.text = r.strOrOrdinal(&ordinal);
        // An ordinal text, such as an icon's resource id 101, becomes "#101".
        if (ordinal >= 0) c.text = L"#" + std::to_wstring(ordinal);
        // The creation data starts with its byte count, which is read and then skipped.
        r.skip(r.get<uint16_t>());  // creation data
        c.kind = Classify(c.className, c.style);
        t.controls.push_back(c);
    }
    t.ok = r.ok() && t.controls.size() == count;
    return t;
}

// One record of a template's initial list data (resource type 240 under the template id).
struct ListItem {
    int control;
    int message;
    std::string text;
};

// Reads records of control id, message, 32-bit length and that many bytes, returning true at a
// zero control id. A record cut short, a zero length or a length past the end gives false, and
// records read before it stay in items.
inline bool ReadListData(HMODULE module, int id, std::vector<ListItem>* items) {
    const uint8_t* data;
    size_t size;
    if (!ResourceBytes(module, MAKEINTRESOURCEW(240), MAKEINTRESOURCEW(id), &data, &size)) return false;
    Reader r(data, size);
    for (;;) {
        uint16_t control = r.get<uint16_t>();
        if (!r.ok()) return false;
        if (control == 0) return true;
        // Braced initializers evaluate left to right, so the message is read after the control id.
        ListItem item{control, r.get<uint16_t>(), {}};
        uint32_t length = r.get<uint32_t>();
        if (!r.ok() || length == 0 || length > r.left()) return false;
        for (uint32_t k = 0; k < length; ++k) {
            char ch = static_cast<char>(r.get<uint8_t>());
            // Zero bytes, such as a terminator counted in the length, are dropped from the text.
            if (ch) item.text += ch;
        }
        items->push_back(item);
    }
}

// The images of an icon or cursor group: size, colour depth and image id.
struct GroupImage {
    int width, height, bitCount, id;
    uint32_t bytes;
};

// Reads a reserved word, the type (1 for icons, any other value for the cursor layout) and the
// entry count, then one entry per image. An entry whose read fails is not added and ends the loop.
// A missing resource gives an empty vector.
inline std::vector<GroupImage> ReadGroup(HMODULE module, LPCWSTR groupType, int id) {
    std::vector<GroupImage> images;
    const uint8_t* data;
    size_t size;
    if (!ResourceBytes(module, groupType, MAKEINTRESOURCEW(id), &data, &size)) return images;
    Reader r(data, size);
    r.get<uint16_t>();
    uint16_t type = r.get<uint16_t>();
    uint16_t count = r.get<uint16_t>();
    for (uint16_t i = 0; i < count && r.ok(); ++i) {
        GroupImage g{};
        if (type == 1) {  // icon: byte width, byte height, colours, reserved
            g.width = r.get<uint8_t>();
            g.height = r.get<uint8_t>();
            r.get<uint16_t>();
        } else {  // cursor: word width, word height (both masks)
            g.width = r.get<uint16_t>();
            // A cursor entry's height covers both masks, so a stored 64 means 32 pixels.
            g.height = r.get<uint16_t>() / 2;
        }
        // A zero width stands for 256, as for a 256-pixel icon. Heights are not adjusted.
        if (g.width == 0) g.width = 256;
        r.get<uint16_t>();  // planes
        g.bitCount = r.get<uint16_t>();
        g.bytes = r.get<uint32_t>();
        g.id = r.get<uint16_t>();
        if (r.ok()) images.push_back(g);
    }
    return images;
}

// The raw bytes of one resource, or an empty vector.
inline std::vector<uint8_t> RawResource(HMODULE module, LPCWSTR type, int id) {
    const uint8_t* data;
    size_t size;
    if (!ResourceBytes(module, type, MAKEINTRESOURCEW(id), &data, &size)) return {};
    // Copies the bytes, so the vector does not depend on the module staying loaded.
    return std::vector<uint8_t>(data, data + size);
}

// Creates the dialog for real, hidden, with a dialog procedure that handles nothing.
inline INT_PTR CALLBACK QuietDialogProc(HWND, UINT, WPARAM, LPARAM) {
    // Returning FALSE for every message leaves each one to the default dialog handling.
    return FALSE;
}

// Creates a modeless dialog from the module's template, and the caller must destroy the window. A
// null HWND means creation failed.
inline HWND CreateFromModule(HMODULE module, int id, HWND parent = nullptr) {
    return CreateDialogParamW(module, MAKEINTRESOURCEW(id), parent, QuietDialogProc, 0);
}

inline std::wstring WindowClass(HWND hwnd) {
    wchar_t name[64] = {};
    // Names longer than 63 units are cut, and on failure the zeroed buffer gives an empty string.
    GetClassNameW(hwnd, name, 64);
    return name;
}

inline std::wstring WindowText(HWND hwnd) {
    wchar_t text[512] = {};
    // Texts longer than 511 units are cut, and on failure the zeroed buffer gives an empty string.
    GetWindowTextW(hwnd, text, 512);
    return text;
}

}  // namespace langtest
