"""Checks the compiled help files beside the programs: for every language module, the file
its help text names is an HTML Help file (ITSF version 3) of the module's language that
holds every topic as written in lang/help, a contents file listing the topics under their
titles in the language's code page, and the window title and start topic.

Usage: check_help.py SOURCE_ROOT BIN_DIR   (Debian's fp-utils gives chmls)
"""
import os
import re
import struct
import subprocess
import sys
import tempfile

ROOT, BIN = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.join(ROOT, "lang", "help"))
from make_help import LANGUAGES, TOPICS, title_of  # noqa: E402

# module folder -> help language; the board program's traditional Chinese module is chns
MODULES = [("control", "eng", "eng", "IDS_HELP_FILE"), ("control", "chn", "chn", "IDS_HELP_FILE"),
           ("control", "chtw", "chtw", "IDS_HELP_FILE"), ("host", "eng", "eng", "IDS_HOST_HELP_FILE"),
           ("host", "chn", "chn", "IDS_HOST_HELP_FILE"), ("host", "chns", "chtw", "IDS_HOST_HELP_FILE")]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def help_name(program, folder, text_id):
    with open(os.path.join(ROOT, "lang", program, folder, "Texts.cpp"), encoding="utf-8") as f:
        match = re.search(r'\{%s, L"([^"]+)"\}' % text_id, f.read())
    return match.group(1) if match else None


def chm_entry(path, name, scratch):
    out = os.path.join(scratch, "entry")
    if os.path.exists(out):
        os.remove(out)
    subprocess.run(["chmls", "extract", path, name, out], capture_output=True)
    if not os.path.exists(out):
        return None
    with open(out, "rb") as f:
        return f.read()


def check_file(path, language, scratch):
    lcid, _, codepage, title = LANGUAGES[language]
    with open(path, "rb") as f:
        head = f.read(0x18)
    if not check(head[:4] == b"ITSF" and struct.unpack_from("<I", head, 4)[0] == 3, "%s: not an ITSF 3 file" % path):
        return
    check(struct.unpack_from("<I", head, 0x14)[0] == lcid, "%s: language is not 0x%x" % (path, lcid))
    listing = subprocess.run(["chmls", "list", "-n", path], capture_output=True, text=True).stdout.split()
    for topic in TOPICS:
        name = "/%s.html" % topic
        if check(name in listing, "%s: no topic %s" % (path, name)):
            with open(os.path.join(ROOT, "lang", "help", language, topic + ".html"), "rb") as f:
                check(chm_entry(path, name, scratch) == f.read(), "%s: %s differs from its source" % (path, name))
    toc = chm_entry(path, "/toc.hhc", scratch)
    if check(toc is not None, "%s: no contents file" % path):
        listed = re.findall(r'<param name="Name" value="([^"]*)"><param name="Local" value="([^"]*)">',
                            toc.decode(codepage))
        wanted = [(title_of(os.path.join(ROOT, "lang", "help", language, t + ".html")), t + ".html") for t in TOPICS]
        check(listed == wanted, "%s: contents %r, wanted %r" % (path, listed, wanted))
    system = chm_entry(path, "/#SYSTEM", scratch) or b""
    check(b"index.html\0" in system, "%s: no start topic" % path)
    check(title.encode(codepage) + b"\0" in system, "%s: no window title %r" % (path, title))


def main():
    by_language = {}
    passed = 0
    with tempfile.TemporaryDirectory() as scratch:
        for program, folder, language, text_id in MODULES:
            before = len(failures)
            name = help_name(program, folder, text_id)
            if check(name is not None, "lang/%s/%s names no help file" % (program, folder)):
                path = os.path.join(BIN, name)
                if check(os.path.isfile(path), "%s is not beside the programs" % path):
                    check_file(path, language, scratch)
                    with open(path, "rb") as f:
                        by_language.setdefault(language, set()).add(f.read())
            passed += len(failures) == before
    for language, contents in by_language.items():
        check(len(contents) == 1, "the programs' %s help files differ" % language)
    for failure in failures:
        print("FAILED:", failure)
    print("%d passed, %d failed" % (passed, len(MODULES) - passed + (1 if failures and passed == len(MODULES) else 0)))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
