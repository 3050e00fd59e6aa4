#!/usr/bin/env python3
"""Writes the plain stand-in artwork of the program's image resources into
resources/images/<type>/<id>.<ext>: page textures, busy-indicator frames, the tooltip
icon, two-frame toolbar pictures (normal, disabled) and the widget skins, each in the size
the program draws it. Run it again only to change the stand-ins; its output is committed.
Needs Pillow (python3-pil)."""
import math
import os
import sys
from PIL import Image, ImageDraw

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "images")

TOOLBAR_IDS = [
    313, 314, 320, 316, 315, 318, 319, 326, 480, 481, 482, 322, 317, 324, 325, 323, 311, 321, 312,  # main
    453, 454, 455, 456, 460, 461, 462, 463, 464, 465,  # font
    457, 458, 468, 469,  # colour buttons
    442, 446, 448, 444, 443, 449, 450, 445, 441, 447,  # objects
    437, 435, 432, 434, 433, 436, 487, 488, 489, 490, 491, 492, 476, 477, 478, 479,  # alignment
]

# Every skin has a flat colour of its own, so a test can tell from a pixel which was drawn.
SKINS = {  # id: (width, height, colour)
    12500: (16, 15, (90, 90, 110)), 12501: (16, 15, (200, 200, 215)), 12502: (16, 15, (205, 195, 200)),
    12503: (16, 15, (95, 85, 90)), 12504: (12, 12, (150, 160, 190)), 12505: (16, 15, (230, 225, 215)),
    12506: (15, 16, (200, 210, 200)), 12507: (15, 16, (210, 200, 190)), 12508: (15, 16, (90, 100, 90)),
    12509: (15, 16, (100, 90, 80)), 12511: (15, 16, (230, 230, 240)), 12512: (138, 4, (160, 170, 150)),
    12513: (7, 12, (60, 70, 90)), 12514: (16, 15, (40, 40, 60)), 12515: (16, 15, (45, 35, 40)),
    12516: (15, 16, (40, 50, 40)), 12517: (15, 16, (50, 40, 30)),
    13434: (13, 13, (60, 140, 60)), 13435: (13, 13, (240, 240, 235)),
}

# The numeric up-down's looks: the whole 78 x 30 field with its up arrow over x 32-54 and its
# down arrow over x 55-77; the pressed arrow's box is darker. The focus look (13442) is drawn
# over the others, opaque: a whole look with a frame of its own.
UPDOWN = {  # id: (colour, pressed box: 1 up, -1 down, 0 none)
    13436: ((250, 220, 200), 0),  # at maximum
    13437: ((200, 230, 250), 0),  # at minimum
    13438: ((245, 245, 245), 0),  # normal
    13439: ((220, 250, 210), 1),  # up pressed
    13440: ((250, 240, 190), -1),  # down pressed
    13441: ((190, 190, 190), 0),  # disabled
    13442: ((235, 225, 255), 0),  # focused
}
UPDOWN_SIZE = (78, 30)

# The sheet list's scrollbar and page frame: arrows (17 x 17; the first of each pair is the
# look at the end of the list), track and thumb (17 x 34, drawn in nine parts), page frame
# (57 x 52: the sheet goes 7 px from the left, 3 px from the top).
ARROWS = {  # id: (pointing up, colour)
    12528: (True, (225, 225, 225)), 12529: (True, (200, 205, 215)), 12530: (True, (150, 160, 180)),
    12521: (False, (225, 225, 225)), 12522: (False, (200, 205, 215)),
}
SHEET_SKINS = {  # id: (width, height, colour)
    12531: (17, 34, (235, 235, 238)), 12525: (17, 34, (185, 190, 200)), 12526: (17, 34, (140, 150, 170)),
}
PAGE_FRAME = 12527

# Buttons of the preview with their captions: id: (width, height, caption, colour).
BUTTONS = {
    13387: (50, 27, "打印", (60, 130, 200)), 13388: (50, 27, "打印", (40, 100, 170)),
    13386: (50, 27, "打印", (175, 180, 185)),
    13377: (50, 27, "关闭", (120, 125, 130)), 13378: (50, 27, "关闭", (90, 95, 100)),
    13379: (50, 27, "停止", (200, 80, 60)), 13380: (50, 27, "停止", (170, 60, 45)),
    13392: (57, 27, "设置", (90, 150, 110)), 13393: (57, 27, "设置", (70, 120, 90)),
    13449: (110, 27, "录入数据", (200, 140, 60)), 13450: (110, 27, "录入数据", (170, 115, 45)),
    13484: (110, 27, "条件查询", (150, 100, 180)), 13485: (110, 27, "条件查询", (120, 80, 150)),
}
CAPTION_FONT = "/usr/share/fonts/truetype/arphic/uming.ttc"
UP_BOX = (32, 0, 55, 30)
DOWN_BOX = (55, 0, 78, 30)
FOCUS_FRAME = (40, 90, 220)


def path(kind, ident, ext):
    folder = os.path.join(ROOT, kind)
    os.makedirs(folder, exist_ok=True)
    return os.path.join(folder, f"{ident}.{ext}")


def texture(ident, seed):
    image = Image.new("RGB", (64, 64))
    for y in range(64):
        for x in range(64):
            v = 200 + (seed * 7 + x * (seed + 1) + y * (3 - seed % 3) * 5) % 40
            image.putpixel((x, y), (v, v - 15, v - 40))
    image.save(path("png", ident, "png"))


def busy_frame(ident, index):
    image = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    for i in range(12):
        angle = (i - index) * math.pi / 6
        shade = 60 + ((i * 16) % 190)
        x, y = 16 + 11 * math.cos(angle), 16 + 11 * math.sin(angle)
        draw.ellipse([x - 2, y - 2, x + 2, y + 2], fill=(shade, shade, shade, 255))
    image.save(path("png", ident, "png"))


def toolbar(ident):
    hue = (ident * 37) % 200
    normal = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    draw = ImageDraw.Draw(normal)
    draw.rectangle([2, 2, 13, 13], outline=(20, 20, 20, 255), fill=(hue, 120, 255 - hue, 255))
    draw.text((4, 3), str(ident % 10), fill=(255, 255, 255, 255))
    disabled = normal.convert("LA").convert("RGBA")
    normal.save(path("tif", ident, "tif"), save_all=True, append_images=[disabled], compression="tiff_deflate")


def darker(colour, by=2):
    return tuple(c // by for c in colour)


def skin(ident, width, height, colour):
    image = Image.new("RGB", (width, height), colour)
    ImageDraw.Draw(image).rectangle([0, 0, width - 1, height - 1], outline=darker(colour))
    image.save(path("bitmap", ident, "png"))


def updown(ident, colour, pressed):
    width, height = UPDOWN_SIZE
    image = Image.new("RGB", (width, height), colour)
    draw = ImageDraw.Draw(image)
    arrow = darker(colour, 3)
    for sign, (left, top, right, bottom) in ((1, UP_BOX), (-1, DOWN_BOX)):
        if pressed == sign:
            draw.rectangle([left, top, right - 1, bottom - 1], fill=tuple(c * 3 // 4 for c in colour))
        draw.line([left, top, left, bottom - 1], fill=darker(colour))
        middle = (left + right - 1) / 2
        tip, base = (10, 18) if sign == 1 else (19, 11)
        draw.polygon([(middle, tip), (middle - 5, base), (middle + 5, base)], fill=arrow)
    if ident == 13442:
        draw.rectangle([0, 0, width - 1, height - 1], outline=FOCUS_FRAME, width=2)
    else:
        draw.rectangle([0, 0, width - 1, height - 1], outline=darker(colour))
    image.save(path("bitmap", ident, "png"))


def arrow(ident, up, colour):
    image = Image.new("RGB", (17, 17), colour)
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, 16, 16], outline=tuple(c * 3 // 4 for c in colour))
    tip, base = (5, 11) if up else (11, 5)
    draw.polygon([(8, tip), (4, base), (12, base)], fill=darker(colour, 3))
    image.save(path("bitmap", ident, "png"))


def page_frame():
    image = Image.new("RGB", (57, 52), (237, 237, 237))
    draw = ImageDraw.Draw(image)
    draw.rectangle([10, 6, 56, 51], fill=(190, 190, 190))  # shadow to the right and below
    draw.rectangle([6, 2, 51, 44], fill=(120, 120, 120))
    image.save(path("bitmap", PAGE_FRAME, "png"))


def button(ident, width, height, caption, colour):
    from PIL import ImageFont
    image = Image.new("RGB", (width, height), colour)
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, width - 1, height - 1], outline=darker(colour))
    font = ImageFont.truetype(CAPTION_FONT, 13)
    left, top, right, bottom = draw.textbbox((0, 0), caption, font=font)
    draw.text(((width - (right - left)) / 2 - left, (height - (bottom - top)) / 2 - top), caption,
              fill=(255, 255, 255), font=font)
    image.save(path("bitmap", ident, "png"))


# The spreadsheet add-in's command pictures: 201-204 the menu faces (16 x 16), 205-208 the
# toolbar pictures (32 x 32), each a flat shape of its own colour on a clear ground.
ADDIN_IMAGES = {  # ids (small, large): colour
    (201, 205): (40, 110, 200),   # print row
    (203, 206): (30, 150, 90),    # print page
    (202, 207): (200, 130, 30),   # settings
    (204, 208): (150, 60, 170),   # design
}


def addin_image(ident, size, colour):
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    edge = size // 8
    draw.rounded_rectangle([edge, edge, size - 1 - edge, size - 1 - edge], radius=size // 6, fill=colour + (255,))
    draw.rectangle([size // 3, size // 3, size - 1 - size // 3, size - 1 - size // 3], fill=(255, 255, 255, 255))
    image.save(path("png", ident, "png"))


WELCOME = 439
WELCOME_SIZE = (400, 480)


def welcome():
    """The welcome picture, 24 bits: a coloured upper part with a label drawn on it and a
    light lower part where the window writes its lines."""
    width, height = WELCOME_SIZE
    image = Image.new("RGB", WELCOME_SIZE, (246, 246, 244))
    draw = ImageDraw.Draw(image)
    for y in range(340):
        shade = int(40 * y / 340)
        draw.line([(0, y), (width, y)], fill=(40 + shade, 100 + shade, 170 + shade // 2))
    draw.rounded_rectangle([90, 70, 310, 250], radius=14, fill=(255, 255, 255), outline=(30, 60, 110), width=3)
    for index, bar in enumerate([3, 1, 2, 1, 3, 2, 1, 1, 3, 1, 2, 2, 1, 3, 1, 2, 1, 3, 2, 1]):
        x = 120 + index * 8
        draw.rectangle([x, 170, x + bar * 2, 230], fill=(20, 20, 20))
    draw.rectangle([120, 100, 280, 112], fill=(60, 120, 200))
    draw.rectangle([120, 125, 240, 135], fill=(150, 170, 200))
    draw.rectangle([120, 145, 260, 155], fill=(150, 170, 200))
    draw.line([(0, 340), (width, 340)], fill=(200, 200, 200), width=2)
    image.save(path("bitmap", WELCOME, "png"))


def main():
    welcome()
    for seed, ident in enumerate((12518, 12519, 12520)):
        texture(ident, seed)
    for index, ident in enumerate(range(10009, 10021)):
        busy_frame(ident, index)
    icon = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    ImageDraw.Draw(icon).ellipse([1, 1, 14, 14], fill=(30, 90, 200, 255))
    icon.save(path("png", 451, "png"))
    for ident in TOOLBAR_IDS:
        toolbar(ident)
    for ident, (width, height, colour) in SKINS.items():
        skin(ident, width, height, colour)
    for ident, (colour, pressed) in UPDOWN.items():
        updown(ident, colour, pressed)
    for ident, (up, colour) in ARROWS.items():
        arrow(ident, up, colour)
    for ident, (width, height, colour) in SHEET_SKINS.items():
        skin(ident, width, height, colour)
    page_frame()
    for ident, (width, height, caption, colour) in BUTTONS.items():
        button(ident, width, height, caption, colour)
    for (small, large), colour in ADDIN_IMAGES.items():
        addin_image(small, 16, colour)
        addin_image(large, 32, colour)


if __name__ == "__main__":
    sys.exit(main())
