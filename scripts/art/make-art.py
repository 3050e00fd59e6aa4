#!/usr/bin/env python3
"""Draws the program's pictures into resources/images/<type>/<id>.<ext>: toolbar pictures
(tif/, two pages: normal and greyed; tif2x/ the same at twice the size), widget and
preview skins (bitmap/), page textures, busy frames and the tooltip icon (png/), the
welcome picture and the About logo, and the spreadsheet add-in's command pictures.
Its output is committed; run it again after changing a design:

    scripts/art/make-art.py [--only toolbar|skins|welcome] [--sheet contact.png]

Needs python3-pil, the icon font in resources/SysFonts, Noto Sans CJK (fonts-noto-cjk,
or --cjk-fonts naming a folder that holds NotoSansCJK-*.ttc) and ZXingWriter
(zxing-cpp-tools); `make art` installs them."""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageDraw  # noqa: E402

import paint  # noqa: E402
import skins  # noqa: E402
import toolbar  # noqa: E402
import welcome  # noqa: E402


def write_toolbar():
    for ident, (_, design) in toolbar.PICTURES.items():
        paint.save_two_frames(toolbar.draw(design, 16), paint.out_path("tif", ident, "tif"))
        paint.save_two_frames(toolbar.draw(design, 32), paint.out_path("tif2x", ident, "tif"))
    for (small, large), (_, design) in toolbar.ADDIN_PICTURES.items():
        paint.save_png(toolbar.draw(design, 16), paint.out_path("png", small, "png"))
        paint.save_png(toolbar.draw(design, 32), paint.out_path("png", large, "png"))


def contact_sheet(path):
    """Every toolbar picture at 1x, its greyed form, 2x, and 1x enlarged 4 times, on the
    window face, one row per picture."""
    items = list(toolbar.PICTURES.items())
    columns = 3
    row_height, cell_width = 70, 230
    rows = (len(items) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * cell_width, rows * row_height), paint.FACE)
    draw = ImageDraw.Draw(sheet)
    for index, (ident, (name, design)) in enumerate(items):
        x = (index % columns) * cell_width + 4
        y = (index // columns) * row_height + 4
        small = toolbar.draw(design, 16)
        large = toolbar.draw(design, 32)
        sheet.paste(small, (x, y), small)
        grey = paint.greyed(small)
        sheet.paste(grey, (x, y + 22), grey)
        sheet.paste(large, (x + 22, y), large)
        zoom = small.resize((64, 64), Image.NEAREST)
        sheet.paste(zoom, (x + 58, y), zoom)
        draw.text((x + 126, y + 4), str(ident), fill=(0, 0, 0))
    sheet.save(path)


def cjk_fonts(folder):
    """Noto Sans CJK SC, regular and bold (index 2 of the collections)."""
    fonts = {"regular": os.path.join(folder, "NotoSansCJK-Regular.ttc"),
             "bold": os.path.join(folder, "NotoSansCJK-Bold.ttc"), "index": 2}
    for name in ("regular", "bold"):
        if not os.path.exists(fonts[name]):
            sys.exit(f"make-art: {fonts[name]} is missing (install fonts-noto-cjk or pass --cjk-fonts)")
    return fonts


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--only", choices=["toolbar", "skins", "welcome"])
    parser.add_argument("--sheet", help="also write a contact sheet of the toolbar pictures here")
    parser.add_argument("--cjk-fonts", default="/usr/share/fonts/opentype/noto")
    args = parser.parse_args()
    fonts = cjk_fonts(args.cjk_fonts)
    if args.only in (None, "toolbar"):
        write_toolbar()
    if args.only in (None, "skins"):
        skins.write(fonts)
    if args.only in (None, "welcome"):
        welcome.write(fonts)
    if args.sheet:
        contact_sheet(args.sheet)
    return 0


if __name__ == "__main__":
    sys.exit(main())
