// The words of a text as the office suite reads them, and how well an import's words match
// them in order: the peer tests convert each fixture with the suite, have the suite read its
// own file back into its flat XML form, and compare the import's words with the words of
// that reading.
#pragma once
#include <windows.h>
#include <algorithm>
#include <initializer_list>
#include <map>
#include <cwctype>
#include <string>
#include <vector>

namespace suite_words {

using Words = std::vector<std::wstring>;

// A run of characters between spaces is a word when it holds a letter, a digit or an
// ideograph; bullets and other marks alone are not words.
inline bool IsWord(const std::wstring& run) {
    for (wchar_t c : run)
        if (std::iswalnum(c) || (c >= 0x2E80 && (c < 0xE000 || c > 0xF8FF))) return true;
    return false;
}

inline void AppendWords(Words& words, const std::wstring& text) {
    std::wstring word;
    for (wchar_t c : text) {
        if (std::iswspace(c) || c == 0xA0 || c == 0x0B) {
            if (IsWord(word)) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (IsWord(word)) words.push_back(word);
}

// A date as the suite shows a date field of a master: today's, in its own form. It matches
// any word of digits and date separators.
inline const std::wstring kAnyDate =
    L"\x1D"
    L"date";

inline bool SameWord(const std::wstring& a, const std::wstring& b) {
    if (a == b) return true;
    const std::wstring& other = a == kAnyDate ? b : b == kAnyDate ? a : std::wstring();
    if (other.empty() || other == kAnyDate) return false;
    bool digit = false;
    for (wchar_t c : other) {
        if (std::iswdigit(c))
            digit = true;
        else if (c != L'/' && c != L'.' && c != L'-' && c != L',')
            return false;
    }
    return digit;
}

// 2 * (the longest run of words both have in the same order) / (the words of both): 1 for
// the same words in the same order, 0 for none in common; two empty texts match.
inline double InOrderRatio(const Words& a, const Words& b) {
    if (a.empty() && b.empty()) return 1.0;
    std::vector<int> row(b.size() + 1, 0), next(b.size() + 1, 0);
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = 0; j < b.size(); ++j)
            next[j + 1] = SameWord(a[i], b[j]) ? row[j] + 1 : std::max(row[j + 1], next[j]);
        std::swap(row, next);
    }
    return 2.0 * row[b.size()] / double(a.size() + b.size());
}

inline std::wstring FromUtf8(const std::string& s) {
    if (s.empty()) return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, s.data(), (int)s.size(), nullptr, 0);
    std::wstring w(n, L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, s.data(), (int)s.size(), w.data(), n);
    return w;
}

inline std::wstring DecodeEntities(const std::wstring& s) {
    static const std::pair<const wchar_t*, wchar_t> kNamed[] = {
        {L"&amp;", L'&'}, {L"&lt;", L'<'}, {L"&gt;", L'>'}, {L"&quot;", L'"'}, {L"&apos;", L'\''}};
    std::wstring out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == L'&') {
            bool done = false;
            for (const auto& [name, c] : kNamed) {
                const size_t n = std::wcslen(name);
                if (s.compare(i, n, name) == 0) {
                    out += c;
                    i += n - 1;
                    done = true;
                    break;
                }
            }
            const size_t end = s.find(L';', i);
            if (!done && i + 2 < s.size() && s[i + 1] == L'#' && end != std::wstring::npos) {
                const bool hex = s[i + 2] == L'x';
                out += (wchar_t)std::wcstoul(s.c_str() + i + (hex ? 3 : 2), nullptr, hex ? 16 : 10);
                i = end;
                done = true;
            }
            if (done) continue;
        }
        out += s[i];
    }
    return out;
}

namespace detail {

struct Tag {
    std::wstring name;
    std::wstring body;
    bool closing = false, empty = false;
    std::wstring Attribute(const wchar_t* key) const {
        const std::wstring pattern = std::wstring(L" ") + key + L"=\"";
        const size_t at = body.find(pattern);
        if (at == std::wstring::npos) return {};
        const size_t from = at + pattern.size(), to = body.find(L'"', from);
        return body.substr(from, to - from);
    }
};

// Calls `tag` for each tag and `text` for each run of characters of the XML.
template <class OnTag, class OnText>
void Walk(const std::wstring& xml, OnTag tag, OnText text) {
    for (size_t i = 0; i < xml.size();) {
        if (xml[i] != L'<') {
            size_t end = xml.find(L'<', i);
            if (end == std::wstring::npos) end = xml.size();
            text(xml.substr(i, end - i));
            i = end;
            continue;
        }
        const size_t end = xml.find(L'>', i);
        if (end == std::wstring::npos) break;
        Tag t;
        t.body = xml.substr(i + 1, end - i - 1);
        i = end + 1;
        if (t.body.empty() || t.body[0] == L'?' || t.body[0] == L'!') continue;
        t.closing = t.body[0] == L'/';
        t.empty = t.body.back() == L'/';
        size_t from = t.closing ? 1 : 0, to = from;
        while (to < t.body.size() && !std::iswspace(t.body[to]) && t.body[to] != L'/') ++to;
        t.name = t.body.substr(from, to - from);
        tag(t);
    }
}

// How a list level labels its items: a bullet, or a number in a form with its prefix,
// suffix and first value.
struct ListLevel {
    std::wstring bullet, format, prefix, suffix;
    int start = 1;
};

inline std::wstring Label(const ListLevel& level, int n) {
    if (!level.bullet.empty()) return level.bullet;
    std::wstring number;
    if (level.format == L"1") {
        number = std::to_wstring(n);
    } else if (level.format == L"A" || level.format == L"a") {
        for (int k = n; k > 0; k = (k - 1) / 26) number.insert(number.begin(), wchar_t(level.format[0] + (k - 1) % 26));
    } else if (level.format == L"I" || level.format == L"i") {
        static const std::pair<int, const wchar_t*> kRoman[] = {
            {1000, L"M"}, {900, L"CM"}, {500, L"D"}, {400, L"CD"}, {100, L"C"}, {90, L"XC"}, {50, L"L"},
            {40, L"XL"},  {10, L"X"},   {9, L"IX"},  {5, L"V"},    {4, L"IV"},  {1, L"I"}};
        for (int k = n; k > 0;)
            for (const auto& [value, digits] : kRoman)
                if (k >= value) {
                    number += digits;
                    k -= value;
                    break;
                }
        if (level.format == L"i")
            for (wchar_t& c : number) c = (wchar_t)std::towlower(c);
    } else {
        return {};
    }
    return level.prefix + number + level.suffix;
}

inline bool OneOf(const std::wstring& name, std::initializer_list<const wchar_t*> names) {
    for (const wchar_t* n : names)
        if (name == n) return true;
    return false;
}

}  // namespace detail

// The words of each slide of a presentation in the suite's flat XML form, as the suite
// shows the slide: first its master's objects (their own texts; the date, the footer and
// the slide number where the slide shows them), then the slide's own objects (not its
// notes), list items with their bullets and numbers, a slide-number field as the slide's
// number and a date field as any date. Paragraphs, line breaks, tabs, cells and objects
// part words; spans do not.
inline std::vector<Words> PresentationWords(const std::string& flatXml) {
    using detail::OneOf;
    const std::wstring xml = FromUtf8(flatXml);
    // The list styles, the page styles' display flags, the footers and the masters' objects.
    std::map<std::wstring, std::map<int, detail::ListLevel>> lists;
    std::map<std::wstring, std::wstring> pageStyles;  // name -> its drawing-page properties tag
    std::map<std::wstring, std::wstring> footers;
    std::wstring listName, styleName, footerName, footer;
    bool inFooter = false;
    detail::Walk(
        xml,
        [&](const detail::Tag& t) {
            if (t.name == L"text:list-style" && !t.closing) listName = t.Attribute(L"style:name");
            if ((t.name == L"text:list-level-style-number" || t.name == L"text:list-level-style-bullet") &&
                !t.closing && !listName.empty()) {
                detail::ListLevel level;
                level.bullet = t.Attribute(L"text:bullet-char");
                level.format = t.Attribute(L"style:num-format");
                level.prefix = t.Attribute(L"style:num-prefix");
                level.suffix = t.Attribute(L"style:num-suffix");
                const std::wstring start = t.Attribute(L"text:start-value");
                if (!start.empty()) level.start = std::stoi(start);
                lists[listName][std::stoi(t.Attribute(L"text:level"))] = level;
            }
            if (t.name == L"style:style" && !t.closing) styleName = t.Attribute(L"style:name");
            if (t.name == L"style:drawing-page-properties") pageStyles[styleName] = t.body;
            if (t.name == L"presentation:footer-decl") {
                inFooter = !t.closing && !t.empty;
                if (!t.closing) footerName = t.Attribute(L"presentation:name"), footer.clear();
                if (t.closing) footers[footerName] = DecodeEntities(footer);
            }
        },
        [&](const std::wstring& s) {
            if (inFooter) footer += s;
        });
    // The masters' objects: their own text, and the fields their placeholders show.
    struct MasterObject {
        std::wstring kind;  // "" for an object of its own, else its placeholder's class
        std::wstring text;
    };
    std::map<std::wstring, std::vector<MasterObject>> masters;

    std::vector<Words> slides;
    std::wstring text, master, pageStyle, pageFooter;
    std::vector<MasterObject>* masterObjects = nullptr;
    int depth = 0;  // element depth inside the page or master
    bool inPage = false;
    int skip = 0;
    struct OpenList {
        std::wstring style;
        int items = 0;
    };
    std::vector<OpenList> open;
    auto shows = [&](const wchar_t* flag) {
        const auto found = pageStyles.find(pageStyle);
        return found != pageStyles.end() && found->second.find(std::wstring(flag) + L"=\"true\"") != std::wstring::npos;
    };
    detail::Walk(
        xml,
        [&](const detail::Tag& t) {
            if (t.name == L"style:master-page") {
                masterObjects = t.closing ? nullptr : &masters[t.Attribute(L"style:name")];
                depth = 0;
                return;
            }
            if (t.name == L"draw:page") {
                if (!t.closing) {
                    inPage = true;
                    text.clear();
                    depth = 0;
                    master = t.Attribute(L"draw:master-page-name");
                    pageStyle = t.Attribute(L"draw:style-name");
                    pageFooter = t.Attribute(L"presentation:use-footer-name");
                } else if (inPage) {
                    Words words;
                    if (shows(L"presentation:background-objects-visible") || pageStyles.count(pageStyle) == 0 ||
                        pageStyles[pageStyle].find(L"background-objects-visible") == std::wstring::npos) {
                        for (const MasterObject& object : masters[master]) {
                            if (object.kind.empty()) AppendWords(words, DecodeEntities(object.text));
                            if (object.kind == L"date-time" && shows(L"presentation:display-date-time"))
                                words.push_back(kAnyDate);
                            if (object.kind == L"footer" && shows(L"presentation:display-footer"))
                                AppendWords(words, footers[pageFooter]);
                            if (object.kind == L"page-number" && shows(L"presentation:display-page-number"))
                                words.push_back(std::to_wstring(slides.size() + 1));
                        }
                    }
                    AppendWords(words, DecodeEntities(text));
                    slides.push_back(words);
                    inPage = false;
                }
                return;
            }
            if (!inPage && !masterObjects) return;
            if (!t.closing && masterObjects && depth == 0) {
                masterObjects->push_back({t.Attribute(L"presentation:class"), {}});
                if (masterObjects->back().kind.empty() && !t.Attribute(L"presentation:placeholder").empty())
                    masterObjects->back().kind = L"placeholder";
            }
            if (!t.empty) depth += t.closing ? -1 : 1;
            if (OneOf(t.name,
                      {L"presentation:notes", L"office:binary-data", L"svg:title", L"svg:desc", L"text:page-number",
                       L"presentation:date-time", L"presentation:footer", L"presentation:header"})) {
                if (t.name == L"text:page-number" && !t.closing && skip == 0 && inPage)
                    text += L" " + std::to_wstring(slides.size() + 1) + L" ";
                if (!t.empty) skip += t.closing ? -1 : 1;
                return;
            }
            if (!inPage && masterObjects->empty()) return;
            std::wstring& into = inPage ? text : masterObjects->back().text;
            if (t.name == L"text:list") {
                if (t.closing) {
                    if (!open.empty()) open.pop_back();
                } else if (!t.empty) {
                    const std::wstring style = t.Attribute(L"text:style-name");
                    open.push_back({style.empty() && !open.empty() ? open.front().style : style, 0});
                }
            }
            if (t.name == L"text:list-item" && !t.closing && !open.empty() && skip == 0) {
                const auto style = lists.find(open.front().style);
                const int level = (int)open.size();
                if (style != lists.end() && style->second.count(level)) {
                    const detail::ListLevel& l = style->second.at(level);
                    into += L" " + detail::Label(l, l.start + open.back().items++) + L" ";
                }
            }
            if (OneOf(t.name, {L"text:p", L"text:h", L"text:line-break", L"text:tab", L"text:s", L"table:table-cell",
                               L"draw:frame", L"draw:custom-shape"}))
                into += L' ';
        },
        [&](const std::wstring& s) {
            if (skip != 0) return;
            if (inPage)
                text += s;
            else if (masterObjects && !masterObjects->empty() && depth > 0)
                masterObjects->back().text += s;
        });
    return slides;
}

// The words of a text document's reading: parentheses do not count, so that a footnote
// reference that the import writes as "(1)" matches the suite's raised "1"; Roman numbers
// written in the Roman-numeral characters (U+2160-U+217B, as the Word import numbers its
// Roman lists) read as their letters; soft hyphens do not count.
inline void AppendDocumentWords(Words& words, const std::wstring& text) {
    static const wchar_t* const kRoman[] = {L"I",   L"II",   L"III", L"IV", L"V",  L"VI",
                                            L"VII", L"VIII", L"IX",  L"X",  L"XI", L"XII"};
    std::wstring plain;
    for (wchar_t c : text) {
        if (c == L'(' || c == L')' || c == 0xAD) continue;  // a soft hyphen shows only at a line end
        if (c >= 0x2160 && c < 0x2160 + 12) {
            plain += kRoman[c - 0x2160];
        } else if (c >= 0x2170 && c < 0x2170 + 12) {
            for (const wchar_t* r = kRoman[c - 0x2170]; *r; ++r) plain += (wchar_t)std::towlower(*r);
        } else {
            plain += c;
        }
    }
    AppendWords(words, plain);
}

// The words of a text document as the suite reads it: its plain-text reading (UTF-8), then
// the texts of its footnotes from its flat XML reading, each led by its number, as they
// follow the main text in an import. Headers, footers, comments, endnotes and text boxes are
// not in either.
inline Words DocumentWords(const std::string& plainText, const std::string& flatXml) {
    Words words;
    std::wstring text = FromUtf8(plainText);
    if (!text.empty() && text[0] == 0xFEFF) text.erase(0, 1);
    AppendDocumentWords(words, text);
    std::wstring notes;
    int depth = 0;      // inside a footnote: its element depth
    int paragraph = 0;  // inside its number or one of its paragraphs; text outside them is layout
    bool body = false;
    detail::Walk(
        FromUtf8(flatXml),
        [&](const detail::Tag& t) {
            if (t.name == L"text:note" && !t.closing && t.Attribute(L"text:note-class") == L"footnote")
                depth = 0, body = true;
            if (!body) return;
            if (!t.empty) depth += t.closing ? -1 : 1;
            if (t.name == L"text:note-citation" && !t.closing) notes += L'\n';
            if (detail::OneOf(t.name, {L"text:note-citation", L"text:p", L"text:h"}) && !t.empty)
                paragraph += t.closing ? -1 : 1;
            if (detail::OneOf(t.name, {L"text:note-citation", L"text:p", L"text:h", L"text:line-break", L"text:tab",
                                       L"text:s"}) &&
                (t.closing || t.empty))
                notes += L' ';
            if (depth == 0) body = false;
        },
        [&](const std::wstring& s) {
            if (body && paragraph > 0) notes += DecodeEntities(s);
        });
    AppendDocumentWords(words, notes);
    return words;
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace suite_words
