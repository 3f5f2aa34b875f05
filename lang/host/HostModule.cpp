// The one export of a full-screen host language module.
#include <windows.h>

#include <algorithm>

#include "lang/host/HostTexts.h"

namespace hostlang {

const wchar_t* FindText(std::span<const Text> texts, uint32_t id) {
    auto it = std::lower_bound(texts.begin(), texts.end(), id, [](const Text& t, uint32_t key) { return t.id < key; });
    if (it != texts.end() && it->id == id && it->text) return it->text;
    return L"";
}

}  // namespace hostlang

// The text of a host text id, owned by the module and valid while it is loaded; an id
// outside the table gives an empty text.
extern "C" __declspec(dllexport) const wchar_t* WINAPI GetResString(unsigned int id) {
    return hostlang::FindText(hostlang::kHostTexts, id);
}
