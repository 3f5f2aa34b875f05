"""Draws the pictures and cursors of the framework's button image editor and colour dialog.

Usage: gen_customize_art.py OUTDIR

Writes:
  kvop_editor_tools.bmp      the image editor's tools bar: six 16 x 15 cells (pencil, fill,
                             line, rectangle, ellipse, pick colour), light grey ground
  kvop_editor_tools_hot.bmp  the same cells in colour, for high-colour displays
  kvop_cursor_<tool>.cur     the tools' cursors (32 x 32), with their hot spots
  kvop_pick_button.bmp       the colour dialog's screen-picking button (16 x 15)
  kvop_cursor_drag_<kind>.cur the cursors of a toolbar button drag (move, copy, delete: an
                             arrow carrying a button, with a plus for a copy and a cross for
                             a button that will be removed)
  kvop_cursor_stretch.cur    the cursor that widens a toolbar button (a double arrow)
"""
import os
import sys

from artlib import Canvas, pointer_arrow, save_bmp, save_icon

GROUND = (192, 192, 192)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
DARK = (64, 64, 64)
TOOLS = ["pencil", "fill", "line", "rect", "ellipse", "pick"]
ACCENT = {"pencil": (200, 120, 0), "fill": (0, 90, 200), "line": (160, 0, 0), "rect": (0, 128, 0),
          "ellipse": (128, 0, 128), "pick": (0, 128, 128)}


def draw_tool(c, x0, tool, ink):
    if tool == "pencil":
        c.line(x0 + 3, 12, x0 + 12, 3, ink, 2)
        c.set(x0 + 2, 13, BLACK)
    elif tool == "fill":
        c.rect(x0 + 3, 5, x0 + 10, 12, DARK)
        c.rect(x0 + 4, 8, x0 + 9, 11, ink, fill=True)
        c.line(x0 + 11, 6, x0 + 13, 10, ink)
    elif tool == "line":
        c.line(x0 + 2, 12, x0 + 13, 2, ink)
    elif tool == "rect":
        c.rect(x0 + 2, 3, x0 + 13, 11, ink)
    elif tool == "ellipse":
        c.ellipse(x0 + 8, 7, 6, 4, ink)
    else:
        c.line(x0 + 3, 12, x0 + 9, 6, DARK, 2)
        c.rect(x0 + 9, 2, x0 + 13, 6, ink, fill=True)


def tools_strip(colored):
    c = Canvas(16 * len(TOOLS), 15, GROUND)
    for i, tool in enumerate(TOOLS):
        draw_tool(c, 16 * i, tool, ACCENT[tool] if colored else BLACK)
    return c


def cursor(tool):
    """A cross for the shape tools, the tool's picture beside it; hot spot at the cross."""
    c = Canvas(32, 32, None)
    if tool in ("pencil", "pick"):
        hot = (1, 30)
        c.line(1, 30, 12, 19, BLACK, 1)
        c.line(2, 30, 13, 19, WHITE, 1)
        if tool == "pick":
            c.rect(12, 14, 18, 20, BLACK, fill=True)
        else:
            c.line(12, 19, 22, 9, BLACK, 3)
    else:
        hot = (7, 7)
        c.line(0, 7, 14, 7, BLACK)
        c.line(7, 0, 7, 14, BLACK)
        draw_tool(c, 12, tool, BLACK)
    return c, hot


def drag_cursor(kind):
    """The arrow with the dragged button under it; the kind's sign beside the button."""
    c = Canvas(32, 32, None)
    pointer_arrow(c)
    c.rect(10, 18, 21, 26, WHITE, fill=True)
    for x in range(10, 22, 2):
        c.set(x, 18, BLACK)
        c.set(x + 1, 26, BLACK)
    for y in range(18, 27, 2):
        c.set(10, y, BLACK)
        c.set(21, y + 1, BLACK)
    if kind == "copy":
        c.rect(22, 20, 30, 28, WHITE, fill=True)
        c.rect(22, 20, 30, 28, BLACK)
        c.line(24, 24, 28, 24, BLACK)
        c.line(26, 22, 26, 26, BLACK)
    elif kind == "delete":
        c.line(22, 20, 30, 28, BLACK, 2)
        c.line(30, 20, 22, 28, BLACK, 2)
    return c, (0, 0)


def stretch_cursor():
    """A double arrow across a bar; hot spot at the bar."""
    c = Canvas(32, 32, None)
    c.line(15, 8, 15, 24, BLACK)
    c.line(16, 8, 16, 24, BLACK)
    c.line(4, 16, 27, 16, BLACK)
    for i in range(1, 5):
        c.line(4 + i, 16 - i, 4 + i, 16 + i, BLACK)
        c.line(27 - i, 16 - i, 27 - i, 16 + i, BLACK)
    return c, (15, 16)


def main(out):
    os.makedirs(out, exist_ok=True)
    save_bmp(tools_strip(False), os.path.join(out, "kvop_editor_tools.bmp"), 4)
    save_bmp(tools_strip(True), os.path.join(out, "kvop_editor_tools_hot.bmp"), 24)
    for tool in TOOLS:
        c, hot = cursor(tool)
        save_icon([c], os.path.join(out, "kvop_cursor_%s.cur" % tool), 4, cursor_hotspot=hot)
    pick = Canvas(16, 15, GROUND)
    draw_tool(pick, 0, "pick", BLACK)
    save_bmp(pick, os.path.join(out, "kvop_pick_button.bmp"), 4)
    for kind in ("move", "copy", "delete"):
        c, hot = drag_cursor(kind)
        save_icon([c], os.path.join(out, "kvop_cursor_drag_%s.cur" % kind), 4, cursor_hotspot=hot)
    c, hot = stretch_cursor()
    save_icon([c], os.path.join(out, "kvop_cursor_stretch.cur"), 4, cursor_hotspot=hot)


if __name__ == "__main__":
    main(sys.argv[1])
