"""Skins of the widget toolkit, the design canvas and the print preview, in one flat look:
light greys, thin borders, the accent blue for what is pressed, checked or in focus.
Skins the toolkit copies pixel for pixel are opaque, their corners filled with the colour
of the panel they sit on; those it blends (the canvas' scrollbars and zoom slider) may be
clear. Every skin keeps the size and the nine-part grid its drawing code expects."""
import math
import random

from PIL import Image, ImageFilter

from paint import (BLUE, BLUE_DARK, BLUE_DEEP, FACE, FACE_DARK, GREY, INK, INK_SOFT, LINE, RED, RED_DARK, TROUGH,
                   WHITE, Canvas, out_path, save_png)

LIST_BACK = (237, 237, 237)     # the preview's sheet list (0xEDEDED)
TOP_BAR = (246, 246, 246)       # the preview's top bar (0xF6F6F6)
OPTIONS = (251, 251, 251)       # the preview's option group (0xFBFBFB)
GLYPH = (119, 118, 123)         # arrows
GLYPH_OFF = (192, 191, 188)     # arrows with nowhere to go
SLIDER = (154, 153, 150)
SLIDER_PRESSED = BLUE
PRESSED_FACE = (216, 214, 211)

FA_FILTER = 0xF0B0
FA_EDIT = 0xF044


def skin(width, height, background):
    return Canvas(width, height, 1.0, background)


def save(c, ident, opaque=True):
    save_png(c.image, out_path("bitmap", ident, "png"), "RGB" if opaque else None)


def chevron(c, cx, cy, pointing, colour, size=3.0):
    """A small filled triangle pointing up, down, left or right around (cx, cy)."""
    s = size
    shapes = {
        "up": [(cx - s, cy + s / 2), (cx + s, cy + s / 2), (cx, cy - s / 2 - 0.5)],
        "down": [(cx - s, cy - s / 2), (cx + s, cy - s / 2), (cx, cy + s / 2 + 0.5)],
        "left": [(cx + s / 2, cy - s), (cx + s / 2, cy + s), (cx - s / 2 - 0.5, cy)],
        "right": [(cx - s / 2, cy - s), (cx - s / 2, cy + s), (cx + s / 2 + 0.5, cy)],
    }
    c.polygon(shapes[pointing], colour)


# ---- the design canvas (blended)

def canvas_arrow(ident, pointing, state):
    horizontal = pointing in ("left", "right")
    w, h = (16, 15) if horizontal else (15, 16)
    c = skin(w, h, TROUGH)
    if state == "pressed":
        c.rect(0, 0, w, h, PRESSED_FACE)
    if horizontal:
        c.rect(0, 0, w, 1, LINE)
    else:
        c.rect(0, 0, 1, h, LINE)
    colour = {"normal": GLYPH, "disabled": GLYPH_OFF, "pressed": BLUE_DEEP}[state]
    chevron(c, w / 2 + (0 if horizontal else 0.5), h / 2 + (0.5 if horizontal else 0), pointing, colour)
    save(c, ident)


def canvas_track(ident, horizontal):
    w, h = (16, 15) if horizontal else (15, 16)
    c = skin(w, h, TROUGH)
    if horizontal:
        c.rect(0, 0, w, 1, LINE)
    else:
        c.rect(0, 0, 1, h, LINE)
    save(c, ident)


def canvas_thumb(ident):
    # Nine parts with the centre (4, 4, 8, 8): a slim bar 3 pixels in from each side.
    c = Canvas(12, 12)
    c.rect(3, 3, 9, 9, SLIDER, radius=1.5)
    c.rect(3, 4, 9, 8, SLIDER)
    c.rect(4, 3, 8, 9, SLIDER)
    save(c, ident, opaque=False)


def zoom_track(ident):
    c = Canvas(138, 4)
    c.rect(0, 0, 138, 4, (192, 191, 188), radius=2)
    c.rect(1, 1, 137, 3, (214, 212, 209), radius=1)
    save(c, ident, opaque=False)


def zoom_knob(ident):
    c = Canvas(7, 12)
    c.rect(0, 0, 7, 12, (136, 135, 132), radius=2)
    c.rect(1, 1, 6, 11, WHITE, radius=1.5)
    c.rect(3, 3, 4, 9, BLUE)
    save(c, ident, opaque=False)


# ---- the preview's sheet list (copied)

def list_arrow(ident, pointing, state):
    c = skin(17, 17, TROUGH)
    if state == "pressed":
        c.rect(1, 0, 17, 17, PRESSED_FACE)
    c.rect(0, 0, 1, 17, LINE)
    colour = {"normal": GLYPH, "end": GLYPH_OFF, "pressed": BLUE_DEEP}[state]
    chevron(c, 9, 8.5, pointing, colour, size=3.5)
    save(c, ident)


def list_track(ident):
    c = skin(17, 34, TROUGH)
    c.rect(0, 0, 1, 34, LINE)
    save(c, ident)


def list_thumb(ident, colour):
    # Nine parts with the centre (0, 4, 17, 30): round ends in the top and bottom 4 rows.
    c = skin(17, 34, TROUGH)
    c.rect(0, 0, 1, 34, LINE)
    c.rect(5, 0, 13, 34, colour, radius=4)
    save(c, ident)


def page_frame(ident):
    """57 x 52 around a sheet at (7, 3)-(51, 43): a soft shadow below and to the right."""
    w, h = 57, 52
    sheet = (7, 3, 51, 43)
    shadow = (sheet[0] + 1, sheet[1] + 2, sheet[2] + 1, sheet[3] + 2)
    image = Image.new("RGB", (w, h), LIST_BACK)
    pixels = image.load()

    def falloff(v, lo, hi, reach=3.5):
        d = lo - v if v < lo else v - hi if v > hi else 0.0
        t = max(0.0, 1.0 - d / reach)
        return t * t * (3 - 2 * t)

    for y in range(h):
        for x in range(w):
            a = 0.22 * falloff(x + 0.5, shadow[0], shadow[2]) * falloff(y + 0.5, shadow[1], shadow[3])
            pixels[x, y] = tuple(int(round(b * (1 - a))) for b in LIST_BACK)
    for y in range(sheet[1], sheet[3]):
        for x in range(sheet[0], sheet[2]):
            pixels[x, y] = (192, 192, 192)
    image.save(out_path("bitmap", ident, "png"), optimize=True)


# ---- widgets

def updown(ident, look, fonts):
    """The 78 x 30 spin field: the number over x 0-31, the up arrow over 32-54 and the
    down arrow over 55-77; on the option group's face."""
    c = skin(78, 30, OPTIONS)
    disabled = look == "disabled"
    focused = look == "focused"
    border = BLUE if focused else (LINE if not disabled else (222, 221, 218))
    c.rect(0, 0, 78, 30, border, radius=4)
    inset = 2 if focused else 1
    c.rect(inset, inset, 78 - inset, 30 - inset, FACE if disabled else WHITE, radius=3)
    for left, right, which in ((32, 55, "up"), (55, 78, "down")):
        pressed = look == which + "-pressed"
        face = PRESSED_FACE if pressed else (FACE if not disabled else (240, 239, 237))
        c.rect(left, inset, right - inset if which == "down" else right, 30 - inset, face,
               radius=3 if which == "down" else 0)
        if which == "down":
            c.rect(left, inset, right - 4, 30 - inset, face)
        c.rect(left, inset, left + 1, 30 - inset, LINE if not focused else (190, 210, 240))
        off = disabled or (look == "max" and which == "up") or (look == "min" and which == "down")
        colour = GLYPH_OFF if off else (BLUE_DEEP if pressed else INK_SOFT)
        chevron(c, (left + right) / 2 + 0.5, 15, which, colour, size=4)
    save(c, ident)


def check_box(ident, checked):
    c = skin(21, 21, OPTIONS)
    if checked:
        c.rect(2, 2, 19, 19, BLUE, radius=3)
        c.line([(6, 10.5), (9, 13.5), (15, 7)], WHITE, width=2.2)
    else:
        c.rect(2, 2, 19, 19, (170, 168, 165), radius=3)
        c.rect(3, 3, 18, 18, WHITE, radius=2)
    save(c, ident)


BUTTON_STYLES = {
    # name: (face, border, text), pressed (face, border, text)
    "suggested": ((BLUE, BLUE_DARK, WHITE), (BLUE_DEEP, BLUE_DEEP, WHITE)),
    "destructive": ((RED, RED_DARK, WHITE), (RED_DARK, (165, 29, 45), WHITE)),
    "neutral": ((WHITE, (192, 187, 182), INK), (PRESSED_FACE, (176, 171, 166), INK)),
    "insensitive": (((250, 250, 249), (222, 221, 218), (164, 163, 160)),) * 2,
}


def button(ident, width, caption, style, pressed, fonts, background=TOP_BAR, icon=None):
    face, border, text = BUTTON_STYLES[style][1 if pressed else 0]
    c = skin(width, 27, background)
    c.rect(0, 0, width, 27, border, radius=4)
    c.rect(1, 1, width - 1, 26, face, radius=3)
    if not pressed and style != "insensitive":
        c.rect(1, 24, width - 1, 26, tuple(max(0, v - 10) for v in face), radius=2)
        c.rect(1, 23, width - 1, 25, face)
    font = fonts["regular"]
    size = 13
    text_w = c.text_width(caption, font, size, index=fonts["index"])
    icon_w = 16 if icon else 0
    gap = 5 if icon else 0
    left = (width - text_w - icon_w - gap) / 2 + (1 if pressed else 0)
    top_shift = 1 if pressed else 0
    if icon:
        c.glyph(icon, text if style != "neutral" else INK_SOFT, size=13, x=round(left), baseline=18 + top_shift)
    c.text(caption, font, size, text, left + icon_w + gap, 13.5 + top_shift, anchor="lm", index=fonts["index"])
    save(c, ident)


def plain_button(ident, look):
    """A caption-less button face for the toolkit (nine parts, centre (5, 5, 19, 19))."""
    face, border = {"normal": (WHITE, (192, 187, 182)), "hover": ((250, 251, 253), BLUE),
                    "pressed": (PRESSED_FACE, (176, 171, 166))}[look]
    c = skin(24, 24, FACE)
    c.rect(0, 0, 24, 24, border, radius=4)
    c.rect(1, 1, 23, 23, face, radius=3)
    save(c, ident)


# ---- pictures (png)

def seamless_noise(size, seed, blur, scale):
    rng = random.Random(seed)
    base = Image.new("L", (size, size))
    base.putdata([rng.randrange(256) for _ in range(size * size)])
    big = Image.new("L", (size * 3, size * 3))
    for i in range(3):
        for j in range(3):
            big.paste(base, (i * size, j * size))
    if scale > 1:
        small = base.resize((size // scale, size // scale), Image.BOX)
        tiled = Image.new("L", (size // scale * 3, size // scale * 3))
        for i in range(3):
            for j in range(3):
                tiled.paste(small, (i * size // scale, j * size // scale))
        big = tiled.resize((size * 3, size * 3), Image.BICUBIC)
    big = big.filter(ImageFilter.GaussianBlur(blur))
    return big.crop((size, size, 2 * size, 2 * size))


def texture_kraft(ident):
    """Paper pattern 1 (箱纹): light corrugated board with fibres."""
    size = 64
    fine = seamless_noise(size, 11, 0.6, 1)
    coarse = seamless_noise(size, 12, 2.0, 4)
    image = Image.new("RGB", (size, size))
    px = image.load()
    f, g = fine.load(), coarse.load()
    for y in range(size):
        flute = 0.5 + 0.5 * math.cos(2 * math.pi * y / 8)
        for x in range(size):
            v = (f[x, y] - 128) / 128 * 5 + (g[x, y] - 128) / 128 * 8 + flute * 5
            px[x, y] = (int(232 + v), int(214 + v), int(183 + v * 0.9))
    image.save(out_path("png", ident, "png"), optimize=True)


def texture_linen(ident):
    """Paper pattern 2 (布纹): a fine linen weave."""
    size = 64
    noise = seamless_noise(size, 21, 0.5, 1).load()
    image = Image.new("RGB", (size, size))
    px = image.load()
    for y in range(size):
        for x in range(size):
            warp = math.cos(2 * math.pi * x / 4) * (1 if (y // 4) % 2 else -1)
            weft = math.cos(2 * math.pi * y / 4) * (1 if (x // 4) % 2 else -1)
            v = 3.5 * warp + 3.5 * weft + (noise[x, y] - 128) / 128 * 4
            px[x, y] = (int(240 + v), int(238 + v), int(230 + v))
    image.save(out_path("png", ident, "png"), optimize=True)


def texture_plaster(ident):
    """Paper pattern 3 (墙纹): a soft plaster wall."""
    size = 64
    a = seamless_noise(size, 31, 1.2, 2).load()
    b = seamless_noise(size, 32, 3.0, 8).load()
    image = Image.new("RGB", (size, size))
    px = image.load()
    for y in range(size):
        for x in range(size):
            v = (a[x, y] - 128) / 128 * 9 + (b[x, y] - 128) / 128 * 7
            px[x, y] = (int(236 + v), int(236 + v), int(240 + v))
    image.save(out_path("png", ident, "png"), optimize=True)


def busy_frame(ident, index):
    """Twelve spokes, the brightest one step further round in each frame."""
    c = Canvas(32, 32)
    for i in range(12):
        age = (index - i) % 12
        opacity = max(0.18, 1.0 - age / 11 * 0.82)
        angle = math.radians(i * 30 - 90)
        inner, outer = 7.0, 13.0
        c_ = Canvas(32, 32)
        c_.line([(16 + inner * math.cos(angle), 16 + inner * math.sin(angle)),
                 (16 + outer * math.cos(angle), 16 + outer * math.sin(angle))], INK_SOFT, width=3, round_caps=True)
        c_.image.putalpha(c_.image.getchannel("A").point(lambda v: int(v * opacity)))
        c.paste(c_)
    save_png(c.image, out_path("png", ident, "png"))


def write(fonts):
    for ident, pointing, state in ((12500, "left", "normal"), (12501, "left", "disabled"), (12514, "left", "pressed"),
                                   (12503, "right", "normal"), (12502, "right", "disabled"),
                                   (12515, "right", "pressed"), (12508, "up", "normal"), (12506, "up", "disabled"),
                                   (12516, "up", "pressed"), (12509, "down", "normal"), (12507, "down", "disabled"),
                                   (12517, "down", "pressed")):
        canvas_arrow(ident, pointing, state)
    canvas_track(12505, True)
    canvas_track(12511, False)
    canvas_thumb(12504)
    zoom_track(12512)
    zoom_knob(12513)

    for ident, pointing, state in ((12528, "up", "end"), (12529, "up", "normal"), (12530, "up", "pressed"),
                                   (12521, "down", "end"), (12522, "down", "normal")):
        list_arrow(ident, pointing, state)
    list_track(12531)
    list_thumb(12525, SLIDER)
    list_thumb(12526, SLIDER_PRESSED)
    page_frame(12527)

    for ident, look in ((13436, "max"), (13437, "min"), (13438, "normal"), (13439, "up-pressed"),
                        (13440, "down-pressed"), (13441, "disabled"), (13442, "focused")):
        updown(ident, look, fonts)
    check_box(13435, False)
    check_box(13434, True)

    for normal, pressed, width, caption, style, background, icon in (
            (13387, 13388, 50, "打印", "suggested", TOP_BAR, None),
            (13377, 13378, 50, "关闭", "neutral", TOP_BAR, None),
            (13379, 13380, 50, "停止", "destructive", TOP_BAR, None),
            (13392, 13393, 57, "设置", "neutral", OPTIONS, None),
            (13449, 13450, 110, "录入数据", "neutral", TOP_BAR, FA_EDIT),
            (13484, 13485, 110, "条件查询", "neutral", TOP_BAR, FA_FILTER)):
        button(normal, width, caption, style, False, fonts, background, icon)
        button(pressed, width, caption, style, True, fonts, background, icon)
    button(13386, 50, "打印", "insensitive", False, fonts)
    for ident, look in ((13500, "normal"), (13501, "hover"), (13502, "pressed")):
        plain_button(ident, look)

    texture_kraft(12519)
    texture_linen(12520)
    texture_plaster(12518)
    for index, ident in enumerate(range(10009, 10021)):
        busy_frame(ident, index)
