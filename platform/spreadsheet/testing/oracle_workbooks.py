#!/usr/bin/python3
"""Writes workbooks with openpyxl and xlwt into the folder given as the only argument, and
expected.tsv: file, sheet, row, column (from 0), kind and value of every cell written."""
import datetime
import html
import re
import sys
import zipfile
from pathlib import Path
from xml.sax.saxutils import escape

import openpyxl
import xlwt
from openpyxl.utils.datetime import CALENDAR_MAC_1904

out = Path(sys.argv[1])
expected = []

HEADERS = ["名称", "数量", "价格", "日期", "时间", "日期时间", "布尔", "错误", "空", "名称"]
ROWS = [
    ["甲 \"引号\", 逗号", 3, 12.5, datetime.date(2024, 1, 2), datetime.time(13, 4, 5),
     datetime.datetime(2024, 1, 2, 3, 4, 5), True, "#DIV/0!", None, "重复"],
    ["line\nbreak", -7, 0.1, datetime.date(1900, 3, 1), datetime.time(0, 0, 0),
     datetime.datetime(1999, 12, 31, 23, 59, 59), False, "#N/A", None, "x"],
    None,  # an empty row between data rows
    ["  spaces  ", 1e15, 1234567.125, None, None, None, None, None, None, ""],
]


def kind_value(value):
    if value is None or value == "":
        return None
    if isinstance(value, bool):
        return "bool", "1" if value else "0"
    if isinstance(value, (int, float)):
        return "number", "%.17g" % value
    if isinstance(value, datetime.datetime):
        return "datetime", value.strftime("%Y-%m-%d %H:%M:%S")
    if isinstance(value, datetime.date):
        return "date", value.strftime("%Y-%m-%d")
    if isinstance(value, datetime.time):
        return "time", value.strftime("%H:%M:%S")
    if value in ("#DIV/0!", "#N/A"):
        return "error", value
    return "text", value


def record(file, sheet, row, column, value):
    kv = kind_value(value)
    if kv:
        text = kv[1].replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")
        expected.append(f"{file}\t{sheet}\t{row}\t{column}\t{kv[0]}\t{text}")


def fill_openpyxl(wb, file):
    ws = wb.active
    ws.title = "数据"
    for c, value in enumerate(HEADERS):
        ws.cell(row=1, column=c + 1, value=value)
        record(file, "数据", 0, c, value)
    for r, row in enumerate(ROWS):
        for c, value in enumerate(row or []):
            if value is None:
                continue
            ws.cell(row=r + 2, column=c + 1, value=value)
            record(file, "数据", r + 1, c, value)
    gaps = wb.create_sheet("Sheet2")
    for ref, r, c, value in [("A1", 0, 0, "名称"), ("C1", 0, 2, "B"), ("A5", 4, 0, 5), ("D7", 6, 3, "末")]:
        gaps[ref] = value
        record(file, "Sheet2", r, c, value)
    wb.create_sheet("Empty")


wb = openpyxl.Workbook()
fill_openpyxl(wb, "openpyxl.xlsx")
wb.save(out / "openpyxl.xlsx")

# The same workbook with its strings moved to a shared-string part, one of them in rich runs
# and with a phonetic run that is not part of the text.
with zipfile.ZipFile(out / "openpyxl.xlsx") as source, zipfile.ZipFile(out / "shared.xlsx", "w", zipfile.ZIP_DEFLATED) as target:
    strings = []

    def to_shared(match):
        text = match.group(2)
        strings.append(text)
        return f'{match.group(1)} t="s"><v>{len(strings) - 1}</v></c>'

    for item in source.infolist():
        data = source.read(item.filename)
        if item.filename.startswith("xl/worksheets/"):
            data = re.sub(r'(<c r="[A-Z]+\d+"(?: s="\d+")?) t="inlineStr"><is><t(?: [^>]*)?>(.*?)</t></is></c>',
                          to_shared, data.decode()).encode()
        if item.filename == "[Content_Types].xml":
            data = data.decode().replace("</Types>",
                                         '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>').encode()
        if item.filename == "xl/_rels/workbook.xml.rels":
            data = data.decode().replace("</Relationships>",
                                         '<Relationship Id="rIdSST" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>').encode()
        target.writestr(item, data)
    items = []
    for text in strings:
        if html.unescape(text) == "名称":
            items.append('<si><r><t>名</t></r><r><rPr><b/></rPr><t>称</t></r><rPh sb="0" eb="1"><t>ming</t></rPh></si>')
        else:
            items.append(f'<si><t xml:space="preserve">{text}</t></si>')
    target.writestr("xl/sharedStrings.xml",
                    '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">' + "".join(items) + "</sst>")
for line in list(expected):
    if line.startswith("openpyxl.xlsx\t"):
        expected.append("shared.xlsx" + line[len("openpyxl.xlsx"):])

mac = openpyxl.Workbook()
mac.epoch = CALENDAR_MAC_1904
mac.active.title = "Mac"
mac.active["A1"] = datetime.datetime(2024, 1, 2, 6, 0, 0)
record("mac1904.xlsx", "Mac", 0, 0, datetime.datetime(2024, 1, 2, 6, 0, 0))
mac.save(out / "mac1904.xlsx")

book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("数据")
styles = {datetime.date: xlwt.easyxf(num_format_str="YYYY-MM-DD"),
          datetime.datetime: xlwt.easyxf(num_format_str="YYYY-MM-DD HH:MM:SS"),
          datetime.time: xlwt.easyxf(num_format_str="HH:MM:SS")}
xls_rows = [["名称", "数量", "日期", "日期时间", "时间", "备注"],
            ["甲", 3, datetime.date(2024, 1, 2), datetime.datetime(2024, 1, 2, 3, 4, 5), datetime.time(13, 4, 5), "中文"],
            ["乙", 2.25, None, None, None, None]]
for r, row in enumerate(xls_rows):
    for c, value in enumerate(row):
        if value is None:
            continue
        style = styles.get(type(value))
        sheet.write(r, c, value, style) if style else sheet.write(r, c, value)
        record("xlwt.xls", "数据", r, c, value)
book.add_sheet("Second").write(0, 0, "only")
record("xlwt.xls", "Second", 0, 0, "only")
book.save(str(out / "xlwt.xls"))

(out / "expected.tsv").write_text("\n".join(expected) + "\n", encoding="utf-8")
