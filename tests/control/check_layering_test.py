#!/usr/bin/env python3
"""The layering check over small trees: each rule fires on a tree that breaks it, and a tree
that keeps them all passes."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layering  # noqa: E402

LOW, HIGH = "control/" + check_layering.FLOORS["control"][1][0], "control/shell"
UI_LOW = "uiframework/" + check_layering.FLOORS["uiframework"][0][0]
UI_HIGH = "uiframework/" + check_layering.FLOORS["uiframework"][-2][0]

# A tree that keeps every rule: each library and area includes only what lies under it, and
# each body lives in the area of its declaration.
CLEAN = {
    "platform/Wnd.h": "#pragma once\nclass CWnd { public: void Show(); };\nint Round(double);\n",
    "platform/Wnd.cpp": '#include "platform/Wnd.h"\nvoid CWnd::Show() {}\nint Round(double) { return 0; }\n',
    f"{UI_LOW}/Look.h": '#pragma once\n#include "platform/Wnd.h"\nclass CLook { void Draw(); };\n',
    f"{UI_LOW}/Look.cpp": f'#include "{UI_LOW}/Look.h"\nvoid CLook::Draw() {{}}\n',
    f"{UI_HIGH}/Bar.h": f'#pragma once\n#include "{UI_LOW}/Look.h"\nstruct CBar final : CLook {{}};\n',
    f"{LOW}/Unit.h": '#pragma once\n#include "uiframework/' + UI_HIGH.split("/")[1] + '/Bar.h"\n'
                     "namespace kit {\nint Units(int twips);\n}\n",
    f"{LOW}/Unit.cpp": f'#include "{LOW}/Unit.h"\nnamespace kit {{\nint Units(int twips) {{ return twips; }}\n}}\n',
    # A helper of the shell with the name of a lower function, kept to its file.
    f"{HIGH}/Main.cpp": f'#include "{LOW}/Unit.h"\nstatic int Units(int a) {{ return a; }}\n'
                        "namespace {\nint Round(double) { return 1; }\n}\n"
                        "class CLocal { void Run(); };\nvoid CLocal::Run() {}\n"
                        "BEGIN_MAP(CLocal)\nEND_MAP()\nvoid CLocal2() {}\n",
    "host/Board.cpp": f'#include "{HIGH}/Main.h"\n#include "platform/Wnd.h"\nint main() {{ return 0; }}\n',
    f"{HIGH}/Main.h": "#pragma once\n",
    "tests/control/Unit_test.cpp": f'#include "{LOW}/Unit.h"\n#include "Fixture.h"\n',
}


class LayeringTest(unittest.TestCase):
    def faults(self, changes, **known):
        files = dict(CLEAN)
        files.update(changes)
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                if text is None:
                    continue
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
            return check_layering.check(root, known.get("includes", set()), known.get("definitions", set()))

    def test_clean_tree_passes(self):
        self.assertEqual(self.faults({}), [])

    def test_each_rule_fires(self):
        cases = [
            ("an area includes a higher one",
             {f"{LOW}/Up.h": f'#include "{HIGH}/Main.h"\n'}, "of the higher area 'control/shell'"),
            ("a framework room includes a higher one",
             {f"{UI_LOW}/Up.h": f'#include "{UI_HIGH}/Bar.h"\n'}, f"of the higher area '{UI_HIGH}'"),
            ("a library includes a higher library",
             {"platform/Up.h": f'#include "{UI_LOW}/Look.h"\n'}, "of the higher library 'uiframework'"),
            ("the framework includes the control",
             {f"{UI_HIGH}/Up.cpp": f'#include "{LOW}/Unit.h"\n'}, "of the higher library 'control'"),
            ("a relative include in a library",
             {f"{HIGH}/Rel.cpp": '#include "../base/Unit.h"\n'}, "by a relative path"),
            ("a relative include in a test",
             {"tests/control/Rel_test.cpp": '#include "./Fixture.h"\n'}, "by a relative path"),
            ("a folder with no floor",
             {"control/nowhere/X.h": "#pragma once\n"}, "'control/nowhere' has no floor"),
            ("a method defined above its class",
             {f"{HIGH}/Look.cpp": f'#include "{UI_LOW}/Look.h"\nvoid CLook::Paint(int) const {{}}\n'},
             f"defines CLook::Paint, declared in {UI_LOW}/Look.h"),
            ("a constructor defined above its class",
             {f"{UI_HIGH}/Look2.cpp": f'#include "{UI_LOW}/Look.h"\nCLook::CLook() : m_x(Make(1)) {{}}\n'},
             f"defines CLook::CLook, declared in {UI_LOW}/Look.h"),
            ("a function defined above its declaration",
             {f"{HIGH}/Unit.cpp": "namespace kit {\nint Units(int twips) { return 2 * twips; }\n}\n"},
             f"defines Units, declared in {LOW}/Unit.h"),
        ]
        for what, changes, expected in cases:
            with self.subTest(what):
                faults = self.faults(changes)
                self.assertTrue(any(expected in fault for fault in faults), f"{expected!r} not in {faults}")

    def test_loops_between_areas_on_one_floor(self):
        beside = check_layering.FLOORS["control"][2]
        a, b = f"control/{beside[0]}", f"control/{beside[1]}"
        faults = self.faults({f"{a}/A.h": f'#include "{b}/B.h"\n', f"{b}/B.h": f'#include "{a}/A.h"\n'})
        self.assertIn(f"the areas '{a}', '{b}' include each other:", faults)
        self.assertEqual(len([f for f in faults if "higher" in f]), 0, faults)

    def test_known_exceptions_pass_and_go_stale(self):
        up = {f"{LOW}/Up.h": f'#include "{HIGH}/Main.h"\n',
              f"{HIGH}/Unit.cpp": "namespace kit {\nint Units(int twips) { return 2 * twips; }\n}\n"}
        includes = {(f"{LOW}/Up.h", f"{HIGH}/Main.h")}
        definitions = {("control/shell", "Units")}
        self.assertEqual(self.faults(up, includes=includes, definitions=definitions), [])
        stale = self.faults({}, includes=includes, definitions=definitions)
        self.assertEqual(len(stale), 2, stale)
        self.assertTrue(all("take it off" in fault for fault in stale), stale)


if __name__ == "__main__":
    unittest.main()
