// The text table of a host language module. HostModule.cpp exports the lookup as
// GetResString; each module's Texts.cpp defines kHostTexts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace hostlang {

struct Text {
    uint32_t id;
    const wchar_t* text;
};

// Sorted by id, each id once (checked at compile time where the table is defined).
extern const std::span<const Text> kHostTexts;

template <size_t N>
constexpr bool IsSortedById(const Text (&texts)[N]) {
    for (size_t i = 1; i < N; ++i)
        if (texts[i - 1].id >= texts[i].id) return false;
    return true;
}

// The text of id, or an empty text when the table does not hold it; never null.
const wchar_t* FindText(std::span<const Text> texts, uint32_t id);

}  // namespace hostlang
