"""The toolbar pictures: one design per command on a 16-unit grid, drawn at 16 and at 32
pixels. Most are glyphs of Font Awesome 4.7 (resources/SysFonts/icons.ttf); the drawing
tools, the arrangement commands and a few others are drawn here in the same manner: dark
grey shapes, the accent blue for what the command acts on or along."""
import math

from paint import BLUE, GREY, INK, INK_SOFT, WHITE, Canvas, digits_width

# Font Awesome 4.7 code points.
FA = {
    "file-o": 0xF016, "folder-open-o": 0xF115, "floppy-o": 0xF0C7, "print": 0xF02F,
    "file-image-o": 0xF1C5, "picture-o": 0xF03E, "scissors": 0xF0C4, "files-o": 0xF0C5,
    "clipboard": 0xF0EA, "undo": 0xF0E2, "repeat": 0xF01E, "search-plus": 0xF00E,
    "search-minus": 0xF010, "paint-brush": 0xF1FC, "cog": 0xF013, "info-circle": 0xF05A,
    "bold": 0xF032, "italic": 0xF033, "underline": 0xF0CD, "font": 0xF031, "align-left": 0xF036,
    "align-center": 0xF037, "align-right": 0xF038, "pencil": 0xF040, "tint": 0xF043,
    "mouse-pointer": 0xF245, "table": 0xF0CE, "qrcode": 0xF029,
    "pencil-square-o": 0xF044, "list-alt": 0xF022,
}


def glyph(name, colour=INK, **kw):
    return lambda c: c.glyph(FA[name], colour, **kw)


def arrow_head(c, tip, direction, length, half_width, colour):
    dx, dy = direction
    n = math.hypot(dx, dy)
    dx, dy = dx / n, dy / n
    bx, by = tip[0] - dx * length, tip[1] - dy * length
    c.polygon([tip, (bx - dy * half_width, by + dx * half_width), (bx + dy * half_width, by - dx * half_width)], colour)


def badge_plus(c):
    # Cut a margin around the plus so it reads over the page.
    c.rect(8, 10, 16, 14, None)
    c.rect(10, 8, 14, 16, None)
    c.rect(9, 11, 15, 13, BLUE)
    c.rect(11, 9, 13, 15, BLUE)


def new_label(c):
    c.glyph(FA["file-o"], INK, x=1)
    badge_plus(c)


def print_sample(c):
    c.glyph(FA["print"], INK, size=13, x=0, baseline=15)
    c.ellipse(7.5, -1.5, 17.5, 8.5, None)
    c.ellipse(9, 0, 16, 7, BLUE)
    c.digits("1", 11, 1, WHITE)


def rulers(c):
    c.rect(0, 4, 16, 12, WHITE)
    c.frame(0, 4, 16, 12, INK)
    for i, x in enumerate(range(2, 15, 2)):
        c.rect(x, 5, x + 1, 8 if i % 2 else 9, INK)


def grid(c):
    c.frame(1, 1, 15, 15, INK)
    for p in (5, 10):
        for q in range(2, 14, 2):
            c.rect(p, q, p + 1, q + 1, INK_SOFT)
            c.rect(q, p, q + 1, p + 1, INK_SOFT)


def actual_size(c):
    for left in (2, 11):
        c.rect(left + 1, 3, left + 3, 13, INK)
        c.polygon([(left + 1, 3), (left + 1, 6), (left - 1, 7), (left - 1, 5)], INK)
    c.rect(7, 5, 9, 7, INK)
    c.rect(7, 10, 9, 12, INK)


def inverse(c):
    c.rect(1, 1, 15, 15, INK, radius=2)
    c.glyph(FA["font"], None, size=10, baseline=12)


def back_colour(c):
    c.rect(0, 1, 16, 15, (222, 221, 218), radius=2)
    c.frame(0, 1, 16, 15, INK_SOFT, radius=2)
    c.glyph(FA["font"], INK, size=10, baseline=12)


def text_block(top):
    def draw(c):
        c.frame(1, 1, 15, 15, GREY)
        c.rect(3, top, 13, top + 2, INK)
        c.rect(3, top + 3, 10, top + 5, INK)
    return draw


def barcode(c):
    for x, w in ((1, 2), (4, 1), (6, 1), (8, 2), (11, 1), (13, 2)):
        c.rect(x, 2, x + w, 14, INK)


def line_tool(c):
    c.line([(3.5, 12.5), (12.5, 3.5)], INK, width=2)
    c.rect(1, 11, 5, 15, BLUE)
    c.rect(11, 1, 15, 5, BLUE)


def diamond(c):
    c.polygon([(8, 1), (15, 8), (8, 15), (1, 8)], INK)
    c.polygon([(8, 3.83), (12.17, 8), (8, 12.17), (3.83, 8)], None)


def text_tool(c):
    c.rect(2, 2, 14, 4, INK)
    c.rect(2, 2, 3, 6, INK)
    c.rect(13, 2, 14, 6, INK)
    c.rect(7, 2, 9, 14, INK)
    c.rect(5, 13, 11, 14, INK)


def transposed(draw):
    """The same design mirrored along the diagonal (x and y swapped)."""
    class Swap:
        def __init__(self, c):
            self.c = c

        def rect(self, x0, y0, x1, y1, colour, **kw):
            self.c.rect(y0, x0, y1, x1, colour, **kw)

        def frame(self, x0, y0, x1, y1, colour, **kw):
            self.c.frame(y0, x0, y1, x1, colour, **kw)

        def polygon(self, points, colour):
            self.c.polygon([(y, x) for x, y in points], colour)
    return lambda c: draw(Swap(c))


def align_left(c):
    c.rect(1, 0, 3, 16, BLUE)
    c.rect(3, 3, 15, 6, INK)
    c.rect(3, 10, 11, 13, INK)


def align_centre(c):
    c.rect(7, 0, 9, 16, BLUE)
    c.rect(2, 3, 14, 6, INK)
    c.rect(4, 10, 12, 13, INK)


def align_right(c):
    c.rect(13, 0, 15, 16, BLUE)
    c.rect(1, 3, 13, 6, INK)
    c.rect(5, 10, 13, 13, INK)


def double_arrow_across(c, y):
    c.rect(4, y - 1, 12, y + 1, BLUE)
    c.polygon([(1, y), (4.5, y - 3), (4.5, y + 3)], BLUE)
    c.polygon([(15, y), (11.5, y - 3), (11.5, y + 3)], BLUE)


def same_width(c):
    c.rect(2, 1, 14, 4, INK)
    c.rect(2, 12, 14, 15, INK)
    double_arrow_across(c, 8)


def space_across(c):
    c.rect(1, 4, 3, 12, INK)
    c.rect(7, 2, 9, 14, INK)
    c.rect(13, 5, 15, 11, INK)
    c.rect(3, 7, 7, 9, BLUE)
    c.rect(9, 7, 13, 9, BLUE)


def centre_in_label(c):
    c.frame(0, 2, 16, 14, GREY)
    c.rect(6, 5, 10, 11, INK)
    c.rect(2, 7, 4, 9, BLUE)
    c.polygon([(4, 5), (6, 8), (4, 11)], BLUE)
    c.rect(12, 7, 14, 9, BLUE)
    c.polygon([(12, 5), (10, 8), (12, 11)], BLUE)


def rotate(clockwise, label):
    def draw(c):
        arc = Canvas(c.width, c.height, c.scale)
        arc.arc(2.5, 1.5, 13.5, 12.5, 180, 318, INK, width=2)
        angle = math.radians(318)
        end = (8 + 5.5 * math.cos(angle), 7 + 5.5 * math.sin(angle))
        direction = (-math.sin(angle), math.cos(angle))
        arrow_head(arc, (end[0] + direction[0] * 2.6, end[1] + direction[1] * 2.6), direction, 4.5, 2.8, INK)
        if not clockwise:
            arc.image = arc.image.transpose(0)  # mirrored left to right
        c.paste(arc)
        c.digits(label, (16 - digits_width(label)) // 2, 10, BLUE)
    return draw


def print_row(c):
    c.glyph(FA["print"], INK, size=13, x=0, baseline=15)
    c.rect(7, 0, 16, 6, None)
    c.rect(8, 1, 16, 5, BLUE)


def print_page(c):
    c.glyph(FA["print"], INK, size=13, x=0, baseline=15)
    c.rect(7, -1, 17, 8, None)
    c.frame(8, 0, 16, 7, BLUE)
    c.rect(8, 3, 16, 4, BLUE)
    c.rect(11, 0, 12, 7, BLUE)


# Toolbar picture resources by id, with what each stands for.
PICTURES = {
    # main toolbar
    313: ("新建", new_label),
    314: ("打开", glyph("folder-open-o")),
    320: ("保存", glyph("floppy-o")),
    316: ("打印", glyph("print")),
    315: ("打样", print_sample),
    318: ("图片", glyph("file-image-o")),
    319: ("标尺", rulers),
    326: ("网格", grid),
    480: ("剪切", glyph("scissors")),
    481: ("复制", glyph("files-o")),
    482: ("粘贴", glyph("clipboard")),
    322: ("撤消", glyph("undo")),
    317: ("重做", glyph("repeat")),
    324: ("放大", glyph("search-plus")),
    325: ("缩小", glyph("search-minus")),
    323: ("实际大小", actual_size),
    311: ("格式刷", glyph("paint-brush")),
    321: ("设置", glyph("cog")),
    312: ("关于", glyph("info-circle")),
    # font toolbar
    453: ("粗体", glyph("bold")),
    454: ("斜体", glyph("italic")),
    455: ("下划线", glyph("underline")),
    456: ("反色", inverse),
    457: ("字体颜色", glyph("font")),
    458: ("背景颜色", back_colour),
    460: ("文本左对齐", glyph("align-left")),
    461: ("文本水平居中", glyph("align-center")),
    462: ("文本右对齐", glyph("align-right")),
    463: ("文本上对齐", text_block(3)),
    464: ("文本垂直居中", text_block(6)),
    465: ("文本下对齐", text_block(8)),
    468: ("线条颜色", glyph("pencil")),
    469: ("填充颜色", glyph("tint")),
    # object toolbar
    442: ("选择", glyph("mouse-pointer")),
    446: ("直线", line_tool),
    448: ("矩形", lambda c: c.frame(1, 3, 15, 13, INK, width=2)),
    444: ("椭圆", lambda c: c.ellipse(0.5, 2.5, 15.5, 13.5, INK, width=2)),
    443: ("菱形", diamond),
    449: ("表格", glyph("table")),
    450: ("文本", text_tool),
    445: ("图片工具", glyph("picture-o")),
    441: ("一维码", barcode),
    447: ("二维码", glyph("qrcode")),
    # alignment toolbar
    434: ("左对齐", align_left),
    433: ("水平居中对齐", align_centre),
    436: ("右对齐", align_right),
    437: ("顶部对齐", transposed(align_left)),
    435: ("垂直居中对齐", transposed(align_centre)),
    432: ("底部对齐", transposed(align_right)),
    487: ("宽度相等", same_width),
    488: ("高度相等", transposed(same_width)),
    489: ("水平间距相等", space_across),
    490: ("垂直间距相等", transposed(space_across)),
    491: ("水平居中", centre_in_label),
    492: ("垂直居中", transposed(centre_in_label)),
    476: ("顺时针旋转1°", rotate(True, "1°")),
    477: ("顺时针旋转90°", rotate(True, "90")),
    478: ("逆时针旋转1°", rotate(False, "1°")),
    479: ("逆时针旋转90°", rotate(False, "90")),
}

# The spreadsheet add-in's command pictures: ids at 16 and at 32 pixels.
ADDIN_PICTURES = {
    (201, 205): ("打印当前行", print_row),
    (203, 206): ("打印整页", print_page),
    (202, 207): ("打印设置", glyph("cog")),
    (204, 208): ("设计标签", glyph("pencil-square-o")),
}


def draw(design, pixels):
    c = Canvas(pixels, pixels, pixels / 16)
    design(c)
    return c.image
