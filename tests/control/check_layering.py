#!/usr/bin/env python3
"""Checks the layering of the tree's libraries and of the areas inside them.

The libraries lie on floors (platform, then uiframework, then the control, then the two
programs), and each library's folders are areas on floors of their own. A file may include files
of its own area, of areas on a lower floor and of areas beside it on the same floor, never of a
higher floor; and no two areas may include each other, directly or round a longer loop. Includes
name their file from the top of the tree: a path that climbs with "../" or starts with "./" is
refused everywhere, tests and tools included. A method or function is defined in the area of the
header that declares it, so that a lower area never holds a declaration whose body lives higher.
Prints every fault and exits 1 when there is one.
"""
import os
import re
import sys

# The libraries from the bottom up; a library includes its own and lower libraries only.
LIBRARIES = [
    ["platform"],
    ["uiframework"],
    ["control"],
    ["host", "edithost"],
]

# Each library's areas (its first-level folders) from the bottom up; "" is a file directly in the
# library's folder. In the control, res (resource ids) lies under everything and a file in
# control/ itself lies over everything unless FILE_AREAS places it.
FLOORS = {
    "platform": [[""]],
    "uiframework": [
        ["core"],
        ["looks"],
        ["controls"],
        # Frames, their bars, menus, docking and customization include one another throughout.
        ["frames"],
        ["panes", "views"],
        ["calendar"],
        ["planner"],
        [""],
    ],
    "control": [
        ["res"],
        ["base"],
        ["drawing", "text"],
        ["objects", "shapes", "formula"],
        ["exchange"],
        ["document"],
        ["widgets"],
        ["sidepane", "symbols", "tools"],
        ["shell"],
        [""],
    ],
    "host": [["res"], [""]],
    "edithost": [["res"], [""]],
}

# Folders that hold no library code but whose includes must not be relative.
OTHER_FOLDERS = ["tests", "tools"]

# Includes that still break the order and are being taken out on other branches. Each entry is
# (including file, included file), both relative to the tree. Empty this list as they go.
KNOWN_EXCEPTIONS = {
}

# Definitions that still live above their declaration and are being moved on other branches:
# (area of the defining files, class or function name). Empty this list as they go.
KNOWN_DEFINITIONS = {
}

# Files outside the area folders that belong to an area.
# The composition root (SetUpControl) is started by the control's application and lies on
# the top floor with it.
FILE_AREAS = {
    "control/ControlSetup.h": "control/shell",
    "control/ControlSetup.cpp": "control/shell",
    "control/StandardUserPort.h": "control/shell",
    "control/StandardUserPort.cpp": "control/shell",
}

SOURCE_SUFFIXES = (".h", ".cpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def area_of(path):
    """The area of a tree path, 'library/folder' or 'library' for a file in the library's own folder."""
    if path in FILE_AREAS:
        return FILE_AREAS[path]
    parts = path.split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def split_area(area):
    library, _, room = area.partition("/")
    return library, room


def is_relative(included):
    return included.startswith("./") or ".." in included.split("/")


# --- reading C++ just far enough to see declarations and definitions

_CLEAN = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
_KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "decltype", "alignof", "alignas",
             "static_assert", "operator", "noexcept", "throw", "catch", "__attribute__", "__declspec"}
_QUALIFIED = re.compile(r'((?:[A-Za-z_]\w*\s*(?:<[^<>;{}]*>)?\s*::\s*)*)(~?[A-Za-z_]\w*)\s*$')


def clean_source(text):
    """The text without comments, literals (kept as "" and '') and preprocessor lines."""
    text = text.replace("\\\n", "")
    text = _CLEAN.sub(lambda m: m.group(0)[0] * 2 if m.group(0)[0] in "\"'" else " ", text)
    return re.sub(r'^\s*#[^\n]*', "", text, flags=re.M)


def _without_parens(text):
    depth, out = 0, []
    for ch in text:
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
        elif depth == 0:
            out.append(ch)
    return "".join(out)


def function_name(head):
    """(qualifiers, name) of the function a declaration or definition head names, or None.

    Macro calls (names in capitals) before the name are stepped over with their arguments."""
    pos = 0
    while True:
        open_at = head.find("(", pos)
        if open_at < 0:
            return None
        match = _QUALIFIED.search(head[:open_at])
        if not match:
            return None
        name = match.group(2)
        if re.fullmatch(r"[A-Z0-9_]+", name):
            depth, i = 0, open_at
            while i < len(head):
                depth += {"(": 1, ")": -1}.get(head[i], 0)
                i += 1
                if depth == 0:
                    break
            pos = i
            continue
        if name in _KEYWORDS or re.search(r"\boperator\s*$", head[:match.start(2)]):
            return None
        qualifiers = [re.sub(r"<.*", "", q).strip() for q in match.group(1).split("::")]
        return [q for q in qualifiers if q], name


def _assigns(head):
    bare = re.sub(r"operator\s*[^\s(]+", "operator", _without_parens(head))
    return re.search(r"(?<![=!<>])=(?!=)", bare) is not None


def scan_source(text):
    """Classes declared (at any depth of classes), free functions declared or defined at namespace
    level, and definitions at namespace level as (qualifiers, name, internal)."""
    text = clean_source(text)
    classes, functions, definitions = set(), set(), []
    stack = []
    last = 0
    for token in re.finditer(r"[{};]", text):
        head = " ".join(text[last:token.start()].split())
        last = token.end()
        char = token.group(0)
        at_namespace = all(kind in ("ns", "anon") for kind in stack)
        in_classes = all(kind in ("ns", "anon", "class") for kind in stack)
        if char == "}":
            if stack:
                stack.pop()
            continue
        if char == ";":
            if at_namespace and "(" in head and not _assigns(head) and \
                    not re.match(r"(typedef|using|friend|static_assert|template\s*<[^>]*>\s*(class|struct))\b", head):
                named = function_name(head)
                if named and not named[0]:
                    functions.add(named[1])
            continue
        if not in_classes:
            stack.append("other")
            continue
        if at_namespace and (re.fullmatch(r"(inline\s+)?namespace(\s+[\w:]+)?", head) or head == 'extern ""'):
            stack.append("anon" if head.endswith("namespace") else "ns")
            continue
        keyword = list(re.finditer(r"\b(class|struct|union)\b", head))
        if keyword and "(" not in head and not head.startswith("enum") and not _assigns(head):
            rest = re.split(r":(?!:)", head[keyword[-1].end():], maxsplit=1)[0]
            names = [n for n in re.findall(r"[A-Za-z_]\w*", re.sub(r"<.*", "", rest)) if n != "final"]
            if names:
                classes.add(names[-1])
            stack.append("class")
            continue
        if at_namespace and "(" in head and not _assigns(head):
            named = function_name(head)
            if named:
                internal = "anon" in stack or re.match(r"(template\s*<[^>]*>\s*)?(static|inline static)\b", head)
                definitions.append((named[0], named[1], bool(internal)))
                if not named[0]:
                    functions.add(named[1])
        stack.append("other")
    return classes, functions, definitions


# --- the tree

def source_files(root, folders):
    for top in folders:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES) or (name.endswith(".rc") and top not in OTHER_FOLDERS):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def check(root, known_includes=None, known_definitions=None):
    """The faults of the tree at root, one line each."""
    known_includes = KNOWN_EXCEPTIONS if known_includes is None else known_includes
    known_definitions = KNOWN_DEFINITIONS if known_definitions is None else known_definitions
    library_floor = {lib: level for level, libs in enumerate(LIBRARIES) for lib in libs}
    floor = {}
    for library, floors in FLOORS.items():
        for level, rooms in enumerate(floors):
            for room in rooms:
                floor[library + ("/" + room if room else "")] = (library_floor[library], level)

    faults, edges, used_includes = [], {}, set()
    texts = {}
    for path in source_files(root, [lib for libs in LIBRARIES for lib in libs] + OTHER_FOLDERS):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        library = path.split("/")[0]
        for included in INCLUDE.findall(text):
            if is_relative(included):
                faults.append(f"{path}: includes {included} by a relative path; name it from the top of the tree")
        if library not in library_floor or path.endswith(".rc"):
            continue
        texts[path] = text
        source = area_of(path)
        if source not in floor:
            faults.append(f"{path}: the area '{source}' has no floor in the layering")
            continue
        for included in INCLUDE.findall(text):
            if included.split("/")[0] not in library_floor or is_relative(included):
                continue
            target = area_of(included)
            if target == source:
                continue
            if (path, included) in known_includes:
                used_includes.add((path, included))
                continue
            if target not in floor:
                faults.append(f"{path}: includes {included} of the unknown area '{target}'")
                continue
            edges.setdefault(source, {}).setdefault(target, []).append(f"{path} -> {included}")
            if floor[target][0] > floor[source][0]:
                faults.append(f"{path}: the library '{split_area(source)[0]}' includes {included} "
                              f"of the higher library '{split_area(target)[0]}'")
            elif floor[target] > floor[source]:
                faults.append(f"{path}: '{source}' includes {included} of the higher area '{target}'")
    for stale in sorted(set(known_includes) - used_includes):
        faults.append(f"{stale[0]} no longer includes {stale[1]}: take it off the known exceptions")

    faults += definition_faults(texts, floor, known_definitions)
    faults += loop_faults(edges)
    return faults


def definition_faults(texts, floor, known_definitions):
    """Definitions in a .cpp whose class or function is declared only in headers of other areas."""
    class_areas, function_areas, scanned = {}, {}, {}
    for path, text in texts.items():
        scanned[path] = scan_source(text)
        if path.endswith(".h"):
            classes, functions, _ = scanned[path]
            for name in classes:
                class_areas.setdefault(name, {})[area_of(path)] = path
            for name in functions:
                function_areas.setdefault(name, {})[area_of(path)] = path
    faults, used = [], set()
    for path, (own_classes, _, definitions) in sorted(scanned.items()):
        if not path.endswith(".cpp") or area_of(path) not in floor:
            continue
        area = area_of(path)
        reported = set()
        for qualifiers, name, internal in definitions:
            owner = next((q for q in reversed(qualifiers) if q in class_areas), None)
            if owner:
                declared, what = class_areas[owner], owner
                if owner in own_classes:
                    continue
            elif qualifiers or internal or name not in function_areas:
                continue
            else:
                declared, what = function_areas[name], name
            if area in declared or (area, what) in reported:
                continue
            if (area, what) in known_definitions:
                used.add((area, what))
                continue
            reported.add((area, what))
            headers = ", ".join(sorted(declared.values()))
            shown = "::".join(qualifiers + [name])
            faults.append(f"{path}: defines {shown}, declared in {headers} of another area")
    for stale in sorted(set(known_definitions) - used):
        faults.append(f"{stale[0]} no longer defines {stale[1]}: take it off the known definitions")
    return faults


def loop_faults(edges):
    """Areas that include each other: the strongly connected parts of the area graph."""
    index, low, stack, on_stack, loops = {}, {}, [], set(), []

    def visit(area):
        index[area] = low[area] = len(index)
        stack.append(area)
        on_stack.add(area)
        for nxt in edges.get(area, {}):
            if nxt not in index:
                visit(nxt)
                low[area] = min(low[area], low[nxt])
            elif nxt in on_stack:
                low[area] = min(low[area], index[nxt])
        if low[area] == index[area]:
            part = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                part.append(top)
                if top == area:
                    break
            if len(part) > 1:
                loops.append(sorted(part))

    for area in sorted(edges):
        if area not in index:
            visit(area)
    faults = []
    for part in loops:
        faults.append("the areas " + ", ".join(repr(a) for a in part) + " include each other:")
        for a in part:
            for b in part:
                for line in edges.get(a, {}).get(b, [])[:3]:
                    faults.append("    " + line)
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    faults = check(os.path.abspath(root))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
