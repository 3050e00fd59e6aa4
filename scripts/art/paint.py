"""Drawing helpers shared by the art scripts: pictures are drawn on a design grid (16 units
for a toolbar picture) at eight times their output size and reduced by area, so every
edge on a whole unit stays crisp and slanted edges are smoothed; the palette; the icon
font's glyphs; a small digit font; the greyed (disabled) form of a picture."""
import os

from PIL import Image, ImageChops, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
TREE = os.path.normpath(os.path.join(HERE, "..", ".."))
IMAGES = os.path.join(TREE, "resources", "images")
ICON_FONT = os.path.join(TREE, "resources", "SysFonts", "icons.ttf")  # Font Awesome 4.7

# Greys and blue in the manner of the GNOME desktop's default theme.
INK = (46, 52, 54)            # pictures, text
INK_SOFT = (94, 92, 100)      # secondary strokes
GREY = (154, 153, 150)        # guides, frames
LINE = (205, 199, 194)        # borders
FACE = (246, 245, 244)        # window face
FACE_DARK = (222, 221, 218)   # pressed face
TROUGH = (232, 232, 231)      # scrollbar trough
BLUE = (53, 132, 228)         # accent
BLUE_DARK = (28, 113, 216)
BLUE_DEEP = (26, 95, 180)
RED = (224, 27, 36)
RED_DARK = (192, 28, 40)
GREEN = (38, 162, 105)
WHITE = (255, 255, 255)

SUPER = 8  # drawing resolution per output pixel


def out_path(kind, ident, ext):
    folder = os.path.join(IMAGES, kind)
    os.makedirs(folder, exist_ok=True)
    return os.path.join(folder, f"{ident}.{ext}")


class Canvas:
    """An RGBA picture of width x height output pixels drawn in design units; one unit is
    `scale` output pixels. Each call draws one shape in one colour: the shape's coverage is
    computed at SUPER times the resolution and laid over the picture."""

    def __init__(self, width, height, scale=1.0, background=None):
        self.width, self.height, self.scale = width, height, scale
        self.image = Image.new("RGBA", (width, height), (background or (0, 0, 0)) + ((255,) if background else (0,)))

    # -- coverage masks
    def _mask(self):
        mask = Image.new("L", (self.width * SUPER, self.height * SUPER), 0)
        return mask, ImageDraw.Draw(mask)

    def _p(self, v):
        return v * self.scale * SUPER

    def _pt(self, point):
        return (self._p(point[0]), self._p(point[1]))

    def _box(self, x0, y0, x1, y1):
        # Pillow fills both end pixels of a box: the far edge is one pixel in.
        return [self._p(x0), self._p(y0), self._p(x1) - 1, self._p(y1) - 1]

    def _lay(self, mask, colour, opacity=1.0):
        small = mask.resize((self.width, self.height), Image.BOX)
        if opacity != 1.0:
            small = small.point(lambda a: int(round(a * opacity)))
        layer = Image.new("RGBA", (self.width, self.height), tuple(colour) + (0,))
        layer.putalpha(small)
        self.image = Image.alpha_composite(self.image, layer)

    def _erase(self, mask):
        small = mask.resize((self.width, self.height), Image.BOX)
        alpha = ImageChops.multiply(self.image.getchannel("A"), ImageChops.invert(small))
        self.image.putalpha(alpha)

    # -- shapes, each either laid in a colour or, with colour None, cut out of the picture
    def _finish(self, mask, colour, opacity=1.0):
        if colour is None:
            self._erase(mask)
        else:
            self._lay(mask, colour, opacity)

    def rect(self, x0, y0, x1, y1, colour, radius=0, opacity=1.0):
        mask, d = self._mask()
        if radius > 0:
            d.rounded_rectangle(self._box(x0, y0, x1, y1), radius=self._p(radius), fill=255)
        else:
            d.rectangle(self._box(x0, y0, x1, y1), fill=255)
        self._finish(mask, colour, opacity)

    def frame(self, x0, y0, x1, y1, colour, width=1, radius=0):
        """An outline inside the box."""
        mask, d = self._mask()
        box = self._box(x0, y0, x1, y1)
        if radius > 0:
            d.rounded_rectangle(box, radius=self._p(radius), fill=255)
            inner = self._box(x0 + width, y0 + width, x1 - width, y1 - width)
            d.rounded_rectangle(inner, radius=max(self._p(radius - width), 0), fill=0)
        else:
            d.rectangle(box, fill=255)
            d.rectangle(self._box(x0 + width, y0 + width, x1 - width, y1 - width), fill=0)
        self._finish(mask, colour)

    def polygon(self, points, colour, opacity=1.0):
        mask, d = self._mask()
        d.polygon([self._pt(p) for p in points], fill=255)
        self._finish(mask, colour, opacity)

    def line(self, points, colour, width=1, round_caps=False):
        mask, d = self._mask()
        pts = [self._pt(p) for p in points]
        d.line(pts, fill=255, width=max(1, int(round(self._p(width)))), joint="curve")
        if round_caps:
            r = self._p(width) / 2
            for x, y in (pts[0], pts[-1]):
                d.ellipse([x - r, y - r, x + r, y + r], fill=255)
        self._finish(mask, colour)

    def ellipse(self, x0, y0, x1, y1, colour, width=None):
        mask, d = self._mask()
        d.ellipse([self._p(x0), self._p(y0), self._p(x1), self._p(y1)], fill=255)
        if width is not None:
            d.ellipse([self._p(x0 + width), self._p(y0 + width), self._p(x1 - width), self._p(y1 - width)], fill=0)
        self._finish(mask, colour)

    def arc(self, x0, y0, x1, y1, start, end, colour, width=1):
        """An arc of the ellipse in the box, angles in degrees clockwise from 3 o'clock."""
        mask, d = self._mask()
        d.arc([self._p(x0), self._p(y0), self._p(x1), self._p(y1)], start, end, fill=255,
              width=max(1, int(round(self._p(width)))))
        self._finish(mask, colour)

    def glyph(self, code, colour, size=14, x=None, baseline=13, font=ICON_FONT, index=0):
        """A glyph whose em is `size` units: centred on its advance unless x is given."""
        mask, d = self._mask()
        face = ImageFont.truetype(font, int(round(self._p(size))), index=index)
        text = chr(code) if isinstance(code, int) else code
        if x is None:
            advance = face.getlength(text) / (self.scale * SUPER)
            x = round((self.width / self.scale - advance) / 2)
        d.text((self._p(x), self._p(baseline)), text, font=face, fill=255, anchor="ls")
        self._finish(mask, colour)

    def text(self, text, font, size, colour, x, y, anchor="la", index=0):
        mask, d = self._mask()
        face = ImageFont.truetype(font, int(round(self._p(size))), index=index)
        d.text((self._p(x), self._p(y)), text, font=face, fill=255, anchor=anchor)
        self._finish(mask, colour)

    def text_width(self, text, font, size, index=0):
        face = ImageFont.truetype(font, int(round(self._p(size))), index=index)
        return face.getlength(text) / (self.scale * SUPER)

    def digits(self, text, x, y, colour, stroke=1):
        """Digits, '°' and ':' of a 3 x 5 unit font drawn from whole-unit strokes."""
        cx = x
        for ch in text:
            for (a, b, c, d) in DIGIT_STROKES[ch]:
                self.rect(cx + a * stroke, y + b * stroke, cx + c * stroke, y + d * stroke, colour)
            cx += (DIGIT_WIDTH.get(ch, 3) + 1) * stroke
        return cx - stroke

    def paste(self, other, x=0, y=0):
        self.image.alpha_composite(other.image, (x, y))


# Strokes of the digit font, as boxes (x0, y0, x1, y1) on a 3 x 5 grid.
DIGIT_STROKES = {
    "0": [(0, 0, 3, 1), (0, 4, 3, 5), (0, 0, 1, 5), (2, 0, 3, 5)],
    "1": [(1, 0, 2, 5), (0, 1, 1, 2), (0, 4, 3, 5)],
    "9": [(0, 0, 3, 1), (0, 0, 1, 3), (0, 2, 3, 3), (2, 0, 3, 5), (0, 4, 3, 5)],
    ":": [(0, 1, 1, 2), (0, 3, 1, 4)],
    "°": [(0, 0, 2, 1), (0, 1, 1, 2), (1, 1, 2, 2)],
}
DIGIT_WIDTH = {":": 1, "°": 2}


def digits_width(text, stroke=1):
    return (sum(DIGIT_WIDTH.get(ch, 3) + 1 for ch in text) - 1) * stroke


def greyed(image):
    """The disabled form: the same shape in light greys that keep the picture's shading."""
    out = image.copy()
    r, g, b, a = out.split()
    lum = Image.merge("RGB", (r, g, b)).convert("L")
    grey = lum.point(lambda v: int(round(168 + v * 0.28)))
    return Image.merge("RGBA", (grey, grey, grey, a))


def save_two_frames(normal, path):
    """A two-page TIF: page 0 the picture, page 1 its greyed form."""
    normal.save(path, save_all=True, append_images=[greyed(normal)], compression="tiff_deflate")


def save_png(image, path, mode=None):
    if mode is not None:
        image = image.convert(mode)
    image.save(path, optimize=True)
