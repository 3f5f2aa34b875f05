"""Compiles the help of one language into an HTML Help file (.chm) with chmcmd (Debian's
fp-utils) and puts copies under the names the programs open.

Usage: make_help.py LANGUAGE WORKDIR OUTPUT...
  LANGUAGE   eng, chn (simplified Chinese) or chtw (traditional Chinese): the folder beside
             this script that holds the topics, UTF-8 HTML pages
  WORKDIR    a scratch folder for the project, the contents file and the compiled file
  OUTPUT     the paths the compiled file is copied to (a copy is rewritten only when its
             bytes change)

The contents file lists the topics in TOPICS order under their <title>; it and the project
file are written in the language's ANSI code page, which the help viewer reads them in.
"""
import html
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TOPICS = ["index", "board", "pages", "shapes", "chinese", "files", "screen"]
# folder: (language id, its name, ANSI code page, title of the help window)
LANGUAGES = {
    "eng": (0x409, "English (United States)", "cp1252", "Tavlix Whiteboard Help"),
    "chn": (0x804, "Chinese (PRC)", "gbk", "Tavlix 电子白板帮助"),
    "chtw": (0x404, "Chinese (Taiwan)", "cp950", "Tavlix 電子白板幫助"),
}
COMPILED = "help.chm"


def title_of(path):
    with open(path, encoding="utf-8") as f:
        match = re.search(r"<title>(.*?)</title>", f.read(), re.S)
    if not match:
        sys.exit("%s has no <title>" % path)
    return html.unescape(match.group(1).strip())


def contents(titles, codepage):
    items = "".join(
        '<LI><OBJECT type="text/sitemap"><param name="Name" value="%s"><param name="Local" value="%s.html">'
        "</OBJECT>\r\n" % (html.escape(title), topic) for topic, title in titles)
    return ('<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML//EN">\r\n<HTML><HEAD></HEAD><BODY>\r\n'
            '<OBJECT type="text/site properties"></OBJECT>\r\n<UL>\r\n%s</UL>\r\n</BODY></HTML>\r\n' % items
            ).encode(codepage)


def project(lcid, language, codepage, title):
    files = "".join("%s.html\r\n" % topic for topic in TOPICS)
    return ("[OPTIONS]\r\nCompatibility=1.1 or later\r\nCompiled file=%s\r\nContents file=toc.hhc\r\n"
            "Default topic=index.html\r\nDisplay compile progress=No\r\nLanguage=0x%x %s\r\nTitle=%s\r\n\r\n"
            "[FILES]\r\n%shelp.css\r\n" % (COMPILED, lcid, language, title, files)).encode(codepage)


def main():
    if len(sys.argv) < 4 or sys.argv[1] not in LANGUAGES:
        sys.exit("usage: make_help.py {%s} WORKDIR OUTPUT..." % ",".join(LANGUAGES))
    language, work, outputs = sys.argv[1], sys.argv[2], sys.argv[3:]
    lcid, name, codepage, title = LANGUAGES[language]
    chmcmd = shutil.which("chmcmd")
    if not chmcmd:
        sys.exit("chmcmd not found: install Debian's fp-utils package")

    source = os.path.join(HERE, language)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    titles = []
    for topic in TOPICS:
        page = os.path.join(source, topic + ".html")
        shutil.copyfile(page, os.path.join(work, topic + ".html"))
        titles.append((topic, title_of(page)))
    shutil.copyfile(os.path.join(HERE, "help.css"), os.path.join(work, "help.css"))
    with open(os.path.join(work, "toc.hhc"), "wb") as f:
        f.write(contents(titles, codepage))
    with open(os.path.join(work, "help.hhp"), "wb") as f:
        f.write(project(lcid, name, codepage, title))

    run = subprocess.run([chmcmd, "--no-html-scan", "help.hhp"], cwd=work, capture_output=True, text=True)
    compiled = os.path.join(work, COMPILED)
    if run.returncode != 0 or not os.path.isfile(compiled):
        sys.exit("chmcmd failed for %s:\n%s%s" % (language, run.stdout, run.stderr))
    with open(compiled, "rb") as f:
        data = f.read()
    for output in outputs:
        if os.path.isfile(output):
            with open(output, "rb") as f:
                if f.read() == data:
                    continue
        os.makedirs(os.path.dirname(output) or ".", exist_ok=True)
        with open(output, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
