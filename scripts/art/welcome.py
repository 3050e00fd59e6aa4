"""The program's own artwork: the welcome picture (the program's name over a sample
goods label, and a light band below where the window writes its lines), the same artwork
as the About box's logo, the About box's close mark and the program icon of the tool tips.
The sample label's barcode and QR code are real symbols made by ZXingWriter."""
import os
import subprocess
import tempfile

from PIL import Image

from paint import BLUE, BLUE_DEEP, FACE, INK, INK_SOFT, LINE, WHITE, Canvas, out_path, save_png

WIDTH, HEIGHT = 400, 480
ART_HEIGHT = 340   # the artwork; the window writes its lines below, from y 373
EAN = "690123456789"          # a made-up article number; the check digit is the writer's
QR = "https://zvklocal.example/"


def modules(fmt, text):
    """The symbol's modules as rows of booleans (True = dark), one per module."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "symbol.png")
        subprocess.run(["ZXingWriter", "-size", "1x1", "-margin", "0", fmt, text, path], check=True,
                       stdout=subprocess.DEVNULL)
        image = Image.open(path).convert("L")
        return [[image.getpixel((x, y)) < 128 for x in range(image.width)] for y in range(image.height)]


def program_icon(c, x, y, unit, body=BLUE, marks=WHITE):
    """A label tag pointing left with a barcode on it, on a 16-unit grid from (x, y)."""
    def p(px, py):
        return (x + px * unit, y + py * unit)
    c.polygon([p(0.5, 8), p(5, 2), p(14, 2), p(15.5, 3.5), p(15.5, 12.5), p(14, 14), p(5, 14)], body)
    c.ellipse(*p(3, 6.5), *p(6, 9.5), marks)
    for bx, bw in ((8, 1), (10, 2), (13, 1)):
        c.rect(*p(bx, 5), *p(bx + bw, 11), marks)


def sample_label(c, left, top, fonts):
    """A goods label drawn 280 x 184 units large."""
    w, h = 280, 184
    shadow = Canvas(c.width, c.height, c.scale)
    shadow.rect(left + 2, top + 5, left + w + 2, top + h + 6, (0, 0, 0), radius=10, opacity=0.28)
    shadow.image = shadow.image.filter(__import__("PIL.ImageFilter").ImageFilter.GaussianBlur(5 * c.scale))
    c.paste(shadow)
    c.rect(left, top, left + w, top + h, WHITE, radius=10)
    bold, regular, index = fonts["bold"], fonts["regular"], fonts["index"]
    c.rect(left, top, left + w, top + 34, INK, radius=10)
    c.rect(left, top + 20, left + w, top + 34, INK)
    c.text("商品标签", bold, 17, WHITE, left + 16, top + 17, anchor="lm", index=index)
    c.text("No. 0086", regular, 12, (200, 200, 200), left + w - 16, top + 17, anchor="rm", index=index)
    c.text("有机绿茶 250 g", bold, 16, INK, left + 16, top + 52, anchor="lm", index=index)
    c.text("产地  浙江杭州", regular, 12, INK_SOFT, left + 16, top + 75, anchor="lm", index=index)
    c.text("¥ 38.00", bold, 22, BLUE_DEEP, left + 16, top + 102, anchor="lm", index=index)
    # The QR code at the right, the EAN-13 below with its digits: 95 modules of 2 units.
    qr = modules("QRCode", QR)
    q = 3.2
    qx, qy = left + w - 16 - len(qr) * q, top + 46
    for row, line in enumerate(qr):
        for col, dark in enumerate(line):
            if dark:
                c.rect(qx + col * q, qy + row * q, qx + (col + 1) * q, qy + (row + 1) * q, INK)
    ean = modules("EAN-13", EAN)[0]
    bx, by = left + 24, top + 132
    for i, dark in enumerate(ean):
        if dark:
            guard = i < 3 or 45 <= i < 50 or i >= 92
            c.rect(bx + 2 * i, by, bx + 2 * (i + 1), by + (32 if guard else 27), INK)
    digits = EAN + str(check_digit(EAN))
    c.text(digits[0], regular, 11, INK, bx - 4, by + 33, anchor="rm", index=index)
    c.text(digits[1:7], regular, 11, INK, bx + 2 * 24, by + 33, anchor="mm", index=index)
    c.text(digits[7:], regular, 11, INK, bx + 2 * 70, by + 33, anchor="mm", index=index)


def check_digit(digits):
    total = sum(int(d) * (3 if i % 2 else 1) for i, d in enumerate(digits))
    return (10 - total % 10) % 10


def artwork(scale, fonts, height=ART_HEIGHT):
    """The program's name and the sample label, WIDTH x height units at the given scale."""
    c = Canvas(int(WIDTH * scale), int(height * scale), scale, FACE)
    # A quiet blue field, lighter towards the bottom, one output row at a time.
    rows = c.height
    field = Image.new("RGBA", (c.width, rows))
    for y in range(rows):
        t = y / rows
        colour = tuple(int(round(a + (b - a) * t)) for a, b in zip(BLUE_DEEP, BLUE))
        field.paste(colour + (255,), (0, y, c.width, y + 1))
    c.image = field
    c.polygon([(WIDTH * 0.55, 0), (WIDTH, 0), (WIDTH, height * 0.7)], WHITE, opacity=0.06)
    c.polygon([(0, height * 0.62), (WIDTH * 0.45, height), (0, height)], WHITE, opacity=0.05)
    program_icon(c, 30, 30, 3.0, WHITE, BLUE_DEEP)
    c.text("栎印通", fonts["bold"], 38, WHITE, 90, 52, anchor="lm", index=fonts["index"])
    c.text("标签设计  ·  批量打印", fonts["regular"], 14, (220, 233, 250), 92, 86, anchor="lm",
           index=fonts["index"])
    sample_label(c, 60, 124, fonts)
    return c


def welcome(fonts):
    art = artwork(1.0, fonts)
    c = Canvas(WIDTH, HEIGHT, 1.0, WHITE)
    c.paste(art)
    c.rect(0, ART_HEIGHT, WIDTH, ART_HEIGHT + 1, LINE)
    c.rect(30, 444, 370, 445, (230, 228, 225))
    save_png(c.image, out_path("bitmap", 439, "png"), "RGB")


def about_logo(fonts):
    """The same artwork, three quarters as large, for the About box (15110)."""
    save_png(artwork(0.75, fonts).image, out_path("bitmap", 15110, "png"), "RGB")


def close_mark():
    """The About box's close mark (15112): a cross on the header's blue."""
    c = Canvas(16, 16, 1.0, BLUE_DEEP)
    c.line([(4, 4), (12, 12)], WHITE, width=2)
    c.line([(12, 4), (4, 12)], WHITE, width=2)
    save_png(c.image, out_path("bitmap", 15112, "png"), "RGB")


def tooltip_icon():
    c = Canvas(16, 16)
    program_icon(c, 0, 0, 1.0)
    save_png(c.image, out_path("png", 451, "png"))


def write(fonts):
    welcome(fonts)
    about_logo(fonts)
    close_mark()
    tooltip_icon()
