#!/usr/bin/env python3
"""Draws the pictures of the program folder into assets/appfolder/.

The pictures are committed; run this only to draw them again:
    tools/draw_pictures.py [output folder [part ...]]
where a part is one of buttons, backgrounds, logo, feed, tree, stamp (all when none is given).
Needs ImageMagick's `convert` and the Liberation and DejaVu fonts (fonts-liberation2,
fonts-dejavu-core). Sizes are those of the screens' controls at 96 dpi (15 twips a pixel).
"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(HERE, "..", "assets", "appfolder")

FONTS = "/usr/share/fonts/truetype"
SANS_BOLD = f"{FONTS}/liberation2/LiberationSans-Bold.ttf"
SERIF_BOLD_ITALIC = f"{FONTS}/liberation2/LiberationSerif-BoldItalic.ttf"
SERIF_ITALIC = f"{FONTS}/liberation2/LiberationSerif-Italic.ttf"
SYMBOLS = f"{FONTS}/dejavu/DejaVuSans.ttf"

# The colour scheme: Light "&HE9D6CD" and Dark 8606523 (red in the low byte).
LIGHT = "#CDD6E9"
DARK = "#3B5383"
DEEP = "#22345A"
MID = "#A2B7D2"
GOLD = "#C2A25E"
ROSE = "#C9707F"
WHITE = "#FFFFFF"

# Twips to pixels.
def px(twips):
    return round(twips / 15)


def convert(*args):
    subprocess.run(["convert", *[str(a) for a in args]], check=True)


def out(name):
    return os.path.join(OUT, name)


# ---------------------------------------------------------------- picture buttons

# name: (width twips, height twips, label, style)
STANDARD = (1110, 450)   # save, cancel, delete, preview, print ...
LARGE = (1200, 600)      # the two-line buttons: add new, add all ...
WIDE = (2535, 705)       # the navigation bar and the main menu
WIDE_COMMAND = (2520, 675)  # the big commands of the print screen
COLUMN_COMMAND = (1200, 900)  # the print command at the foot of the print list's button column

BUTTONS = {
    # Navigation bar and main menu
    "btnEnterAddresses": (*WIDE, "Enter Addresses", "light"),
    "btnManageMailLists": (*WIDE, "Manage Mail Lists", "light"),
    "btnPrintEnvelopes": (*WIDE, "Print Envelopes", "light"),
    "btnPrintReports": (*WIDE, "Print Reports", "light"),
    "btnMainMenu": (*WIDE, "Main Menu", "light"),
    "btnCityLookups": (*WIDE, "City Lookups", "light"),
    "btnSetupPrinter": (*WIDE, "Setup Printer", "light"),
    "btnBackupRestore": (*WIDE, "Back Up Data", "light"),
    "btnQuit": (*WIDE, "Quit", "light"),
    # Address entry and mail-list manager ("btnsave" and "btnSave" are one file)
    "btnSave": (*STANDARD, "Save", "light"),
    "btnCancel": (*STANDARD, "Cancel", "light"),
    "btnDelete": (*STANDARD, "Delete", "light"),
    "btnAddNewHousehold": (*LARGE, "Add New\nHousehold", "light"),
    "btnAddNewMember": (*LARGE, "Add New\nMember", "light"),
    "btnAddNewList": (*LARGE, "Add New\nList", "light"),
    "btnAddALL": (*LARGE, "Add All\n>>", "light"),
    "btnRemoveALL": (*LARGE, "<<\nRemove All", "light"),
    # Envelope print screen
    "btnPrevious": (*STANDARD, "< Previous", "light"),
    "btnNext": (*STANDARD, "Next >", "light"),
    "btnNudge": (*LARGE, "Nudge", "light"),
    "btnModifyThisAddress": (*LARGE, "Modify This\nAddress", "light"),
    "btnChangeFont": (*LARGE, "Change\nFont", "light"),
    "btnSelectEnvelopes": (*LARGE, "Select\nEnvelopes", "light"),
    "btnDeSelectEnvelopes": (*LARGE, "Deselect\nAll", "light"),
    "btnResetEnvelopes": (*LARGE, "Reset\nPrinted", "light"),
    "btnPrintSelectedEnvelopes": (*COLUMN_COMMAND, "Print\nSelected\nEnvelopes", "light"),
    "btnResetCounter": (*LARGE, "Reset\nCounter", "light"),
    "btnPrintRSVPs": (*WIDE_COMMAND, "Print R.S.V.P.s", "light"),
    "btnResetRSVPCount": (*WIDE_COMMAND, "Reset R.S.V.P.s", "light"),
    # Reports screen
    "btnPreview": (*STANDARD, "Preview", "light"),
    "btnPrint": (*STANDARD, "Print", "light"),
    # Address override editor (the pictures that read Save and Close)
    "btnClose": (*STANDARD, "Close", "light"),
    # Nudge screen
    "btnResetBlue": (*STANDARD, "Reset", "blue"),
    "btnCloseBlue": (*STANDARD, "Close", "blue"),
}

# (top, bottom of the fill, border, highlight, text) per style and state
STYLES = {
    ("light", False): ("#FDFDFF", "#BFCBE3", DARK, WHITE, DARK),
    ("light", True): ("#2F4470", "#5D76AA", DEEP, None, WHITE),
    ("blue", False): ("#7088BA", DARK, DEEP, "#A9BADD", WHITE),
    ("blue", True): ("#1C2B4B", "#3B5383", "#15203A", None, LIGHT),
}


def label_size(w, h, text):
    lines = text.count("\n") + 1
    if lines > 1:
        return 11
    if h >= 45:
        return 14 if len(text) < 20 else 12
    return 12


def draw_button(name, w_tw, h_tw, text, style, pressed):
    w, h = px(w_tw), px(h_tw)
    top, bottom, border, highlight, ink = STYLES[(style, pressed)]
    r = 7 if h >= 40 else 5
    shift = 1 if pressed else 0
    args = [
        "-size", f"{w}x{h}", f"gradient:{top}-{bottom}",
        "(", "-size", f"{w}x{h}", "xc:none", "-fill", "white",
        "-draw", f"roundrectangle 0,0 {w - 1},{h - 1} {r},{r}", ")",
        "-alpha", "off", "-compose", "CopyOpacity", "-composite", "-compose", "over",
        "-fill", "none", "-strokewidth", "1",
    ]
    if highlight:
        # raised: a light rim at the top, a darker one at the bottom
        args += ["-stroke", highlight, "-draw", f"roundrectangle 1.5,1.5 {w - 2.5},{h - 2.5} {r - 1},{r - 1}",
                 "-stroke", "#8C9DC2", "-draw", f"line {r},{h - 2.5} {w - r - 1},{h - 2.5}"]
    else:
        # sunk: a shadow along the top and the left inside the rim
        args += ["-stroke", "#101A30", "-draw", f"line {r},1.5 {w - r - 1},1.5",
                 "-draw", f"line 1.5,{r} 1.5,{h - r - 1}",
                 "-stroke", "#2A3B60", "-draw", f"line {r},2.5 {w - r - 1},2.5"]
    args += ["-stroke", border, "-draw", f"roundrectangle 0.5,0.5 {w - 1.5},{h - 1.5} {r},{r}"]
    size = label_size(w, h, text)
    args += ["-stroke", "none", "-font", SANS_BOLD, "-pointsize", size, "-interline-spacing", -2,
             "-gravity", "center"]
    if not pressed and style == "light":
        args += ["-fill", WHITE, "-annotate", f"+0+1", text]
    args += ["-fill", ink, "-annotate", f"+{shift}+{shift}", text]
    suffix = "_Over" if pressed else ""
    convert(*args, out(f"{name}{suffix}.gif"))


def buttons():
    for name, (w, h, text, style) in BUTTONS.items():
        draw_button(name, w, h, text, style, False)
        draw_button(name, w, h, text, style, True)


# ---------------------------------------------------------------- backgrounds and logo

def rings(cx, cy, r, width, colours=(GOLD, DARK), opacity=1.0):
    """Two interlocking rings centred on (cx, cy)."""
    d = r * 0.62
    a, b = colours
    return ["-fill", "none", "-strokewidth", width,
            "-stroke", a, "-draw", f"stroke-opacity {opacity} circle {cx - d},{cy} {cx - d + r},{cy}",
            "-stroke", b, "-draw", f"stroke-opacity {opacity} circle {cx + d},{cy} {cx + d + r},{cy}"]


def frame(w, h):
    return ["-fill", "none", "-strokewidth", 1,
            "-stroke", DARK, "-draw", f"rectangle 4,4 {w - 5},{h - 5}",
            "-stroke", GOLD, "-draw", f"rectangle 7,7 {w - 8},{h - 8}"]


def corner_flourish(x, y, sx, sy):
    """A small gold flourish in a corner; sx, sy give the direction (1 or -1)."""
    def p(dx, dy):
        return f"{x + sx * dx},{y + sy * dy}"
    return ["-fill", "none", "-stroke", GOLD, "-strokewidth", 1.2,
            "-draw", f"bezier {p(0, 40)} {p(0, 8)} {p(8, 0)} {p(40, 0)}",
            "-draw", f"bezier {p(6, 30)} {p(8, 14)} {p(14, 8)} {p(30, 6)}",
            "-fill", GOLD, "-stroke", "none", "-draw", f"circle {p(12, 12)} {p(14.5, 12)}"]


def save_bmp(w, h, decorations, name):
    """A light gradient with decorations, as an 8-bit run-length coded BMP.

    The palette holds every shade of the gradient, so it shows no coarse bands, plus the
    colours the decorations need; the gradient runs along the rows, so the file stays small.
    """
    base = ["-size", f"{w}x{h}", f"gradient:{WHITE}-{LIGHT}"]
    with tempfile.TemporaryDirectory() as tmp:
        full, shades, extra, palette = (os.path.join(tmp, f) for f in ("full.png", "g.png", "d.png", "p.png"))
        convert(*base, *decorations, full)
        convert(*base, "-unique-colors", shades)
        convert(full, "-dither", "None", "-colors", 120, "-unique-colors", extra)
        convert(shades, extra, "+append", "-unique-colors", palette)
        convert(full, "-dither", "None", "-remap", palette, "-type", "Palette", "-compress", "RLE",
                f"BMP3:{out(name)}")


def backgrounds():
    # The main screens: 12030 x 8670 twips, stretched over each screen.
    w, h = px(12030), px(8670)
    save_bmp(w, h, [*frame(w, h),
              *corner_flourish(12, 12, 1, 1), *corner_flourish(w - 13, h - 13, -1, -1),
              *rings(w // 2, 22, 9, 1.2, opacity=0.55)], "VL.bmp")

    # The start-up screen (8790 x 4530); also behind the look-up maintenance panel.
    w, h = px(8790), px(4530)
    save_bmp(w, h, [*frame(w, h),
              *rings(w - 105, 92, 40, 3.5),
              "-fill", GOLD, "-stroke", "none",
              "-draw", f"circle {w - 58},{40} {w - 56},{40}",
              "-draw", f"circle {w - 168},{140} {w - 166.5},{140}",
              "-draw", f"circle {w - 40},{150} {w - 38.5},{150}",
              "-stroke", GOLD, "-strokewidth", 1,
              "-draw", f"line 110,{px(2055) + 46} {w - 200},{px(2055) + 46}",
              *corner_flourish(12, h - 13, 1, -1)], "VLSplash.bmp")

    # The main menu (9345 x 4980): a divider above the buttons.
    w, h = px(9345), px(4980)
    y = px(1605) - 9
    x0, x1 = px(3930), px(6555) + px(2535)
    mid = (x0 + x1) // 2
    save_bmp(w, h, [*frame(w, h),
              "-stroke", GOLD, "-strokewidth", 1, "-fill", "none",
              "-draw", f"line {x0},{y} {mid - 14},{y}", "-draw", f"line {mid + 14},{y} {x1},{y}",
              "-stroke", "none", "-fill", ROSE, "-font", SYMBOLS, "-pointsize", 13,
              "-gravity", "NorthWest", "-annotate", f"+{mid - 5}+{y - 9}", "\u2665",
              *corner_flourish(12, h - 13, 1, -1), *corner_flourish(w - 13, h - 13, -1, -1)],
             "VLMenu.bmp")


def logo():
    # Shown stretched into 2460 x 795 (most screens) and 2505 x 1050 (menu, start-up);
    # drawn at twice the size for a crisp result.
    w, h = 330, 120
    convert("-size", f"{w}x{h}", f"gradient:{WHITE}-#E7ECF6",
            "-fill", "none", "-strokewidth", 2, "-stroke", DARK, "-draw", f"rectangle 1,1 {w - 2},{h - 2}",
            "-strokewidth", 1, "-stroke", GOLD, "-draw", f"rectangle 6,6 {w - 7},{h - 7}",
            *rings(62, 60, 24, 4),
            "-stroke", "none", "-fill", DARK, "-font", SERIF_BOLD_ITALIC, "-pointsize", 58,
            "-gravity", "NorthWest", "-annotate", "+112+14", "Vowlist",
            "-fill", GOLD, "-draw", "rectangle 116,82 306,83",
            "-fill", DARK, "-font", SERIF_ITALIC, "-pointsize", 20,
            "-annotate", "+140+86", "wedding mailings",
            "-quality", 90, out("zedlogo.jpg"))


# ---------------------------------------------------------------- designed-in pictures

def person(colour, dress=False, crown=False):
    top = 2 if crown else 0  # room for the crown
    d = ["-fill", colour, "-stroke", "none", "-draw", f"circle 8,{top + 3.5} 8,{top + 1}"]
    if dress:
        d += ["-draw", f"polygon 8,{top + 7} 3,15 13,15"]
    else:
        d += ["-draw", f"roundrectangle 4,{top + 7.5} 12,15 3,3"]
    if crown:
        d += ["-fill", GOLD, "-draw", "polygon 5,2 5,0 6.5,1 8,0 9.5,1 11,0 11,2"]
    return d


def tree_pictures():
    # The node pictures of the mail-list trees, 16 x 16, named by their keys.
    pics = {
        "House": ["-fill", WHITE, "-stroke", DARK, "-strokewidth", 1, "-draw", "rectangle 3,7 12,14",
                  "-fill", DARK, "-stroke", "none", "-draw", "polygon 1,8 8,1 15,8",
                  "-fill", GOLD, "-draw", "rectangle 7,10 9,14"],
        "GreenMan": person("#3F8A55"),
        "RedGirl": person("#C24A5E", dress=True),
        "HeadOfHouse": person(DARK, crown=True),
    }
    for name, d in pics.items():
        convert("-size", "16x16", "xc:none", *d, out(f"{name}.gif"))


def stamp():
    # The stamp of the nudge screen's envelope, about half an inch at half scale.
    w, h = 40, 46
    holes = []
    for xx in range(2, w, 5):  # perforation
        holes += ["-draw", f"circle {xx},0 {xx + 1.6},0", "-draw", f"circle {xx},{h - 1} {xx + 1.6},{h - 1}"]
    for yy in range(2, h, 5):
        holes += ["-draw", f"circle 0,{yy} 1.6,{yy}", "-draw", f"circle {w - 1},{yy} {w - 2.6},{yy}"]
    convert("-size", f"{w}x{h}", "xc:white",
            "(", "-size", f"{w}x{h}", "xc:white", "-fill", "black", "-stroke", "none", *holes, ")",
            "-alpha", "off", "-compose", "CopyOpacity", "-composite", "-compose", "over",
            "-fill", LIGHT, "-stroke", DARK, "-strokewidth", 1, "-draw", f"rectangle 5,5 {w - 6},{h - 6}",
            "-stroke", "none", "-fill", ROSE, "-font", SYMBOLS, "-pointsize", 24,
            "-gravity", "center", "-annotate", "+0-3", "\u2665",
            "-fill", DARK, "-font", SANS_BOLD, "-pointsize", 8, "-annotate", "+0+13", "LOVE",
            out("Stamp.gif"))


def main():
    os.makedirs(OUT, exist_ok=True)
    only = sys.argv[2:]  # optional: the parts to draw, e.g. "backgrounds logo"
    parts = {"buttons": buttons, "backgrounds": backgrounds, "logo": logo,
             "tree": tree_pictures, "stamp": stamp}
    for part, draw in parts.items():
        if not only or part in only:
            draw()


if __name__ == "__main__":
    main()
