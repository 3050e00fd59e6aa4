#!/usr/bin/python3
"""Writes hostile and damaged workbooks into the folder given as the first argument; with
"bombs" as the second, only the large ones (a few seconds of deflating)."""
import sys
import zipfile
import zlib
import struct
from pathlib import Path

out = Path(sys.argv[1])

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>"""
PACKAGE_RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>"""
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"


def workbook_xml(sheet_count, prolog=""):
    sheets = "".join(f'<sheet name="S{i + 1}" sheetId="{i + 1}" r:id="rId{i + 1}"/>' for i in range(sheet_count))
    return (f'<?xml version="1.0" encoding="UTF-8"?>{prolog}'
            f'<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
            f'xmlns:r="{REL}"><sheets>{sheets}</sheets></workbook>')


def workbook_rels(sheet_count, shared_strings=False):
    rels = "".join(f'<Relationship Id="rId{i + 1}" Type="{REL}worksheet" Target="worksheets/sheet{i + 1}.xml"/>'
                   for i in range(sheet_count))
    if shared_strings:
        rels += f'<Relationship Id="rIdS" Type="{REL}sharedStrings" Target="sharedStrings.xml"/>'
    return f'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">{rels}</Relationships>'


def sheet_xml(rows, prolog=""):
    return (f'<?xml version="1.0" encoding="UTF-8"?>{prolog}'
            f'<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>{rows}'
            f'</sheetData></worksheet>')


def skeleton(path, sheets, shared=None, workbook=None, sheet_count=None):
    """sheets: part name -> text or callable(zipfile) writing it."""
    count = sheet_count if sheet_count is not None else len(sheets)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=1) as z:
        z.writestr("[Content_Types].xml", CONTENT_TYPES)
        z.writestr("_rels/.rels", PACKAGE_RELS)
        z.writestr("xl/workbook.xml", workbook or workbook_xml(count))
        z.writestr("xl/_rels/workbook.xml.rels", workbook_rels(count, shared is not None))
        if shared is not None:
            z.writestr("xl/sharedStrings.xml", shared)
        for name, body in sheets.items():
            if callable(body):
                body(z, name)
            else:
                z.writestr(name, body)


def zeros(total):
    def write(z, name):
        block = b"\0" * (1 << 20)
        info = zipfile.ZipInfo(name)
        info.compress_type = zipfile.ZIP_DEFLATED
        with z.open(info, "w", force_zip64=True) as f:
            for _ in range(total >> 20):
                f.write(block)
    return write


GOOD_ROW = '<row r="1"><c r="A1" t="inlineStr"><is><t>A</t></is></c></row>'
S1 = "xl/worksheets/sheet1.xml"


def lying_size():
    """A sheet that states 1,000 bytes and inflates to 64 MB."""
    skeleton(out / "lying-size.xlsx", {S1: zeros(64 << 20)})
    data = bytearray((out / "lying-size.xlsx").read_bytes())
    name = S1.encode()
    pos = 0
    while True:
        pos = data.find(b"PK\x01\x02", pos)
        if pos < 0:
            break
        name_len, extra_len = struct.unpack_from("<HH", data, pos + 28)
        if data[pos + 46:pos + 46 + name_len] == name:
            struct.pack_into("<I", data, pos + 24, 1000)
            extra = pos + 46 + name_len
            end = extra + extra_len
            while extra + 4 <= end:
                tag, size = struct.unpack_from("<HH", data, extra)
                if tag == 1 and size >= 8:
                    struct.pack_into("<Q", data, extra + 4, 1000)
                    # A zip64 extra is used only while the 32-bit field says 0xFFFFFFFF.
                    struct.pack_into("<I", data, pos + 24, 0xFFFFFFFF)
                extra += 4 + size
        pos += 4
    (out / "lying-size.xlsx").write_bytes(bytes(data))


if len(sys.argv) > 2 and sys.argv[2] == "bombs":
    # 1 GB of zeros, deflated to about a megabyte.
    skeleton(out / "bomb.xlsx", {S1: zeros(1 << 30)})
    # 100 MB of zeros: under the size cap, over the ratio cap.
    skeleton(out / "ratio.xlsx", {S1: zeros(100 << 20)})
    lying_size()
    sys.exit(0)

skeleton(out / "good.xlsx", {S1: sheet_xml(GOOD_ROW)})
skeleton(out / "sheets10000.xlsx", {f"xl/worksheets/sheet{i + 1}.xml": sheet_xml("") for i in range(10000)})
skeleton(out / "row1e9.xlsx", {S1: sheet_xml('<row r="1000000000"><c r="A1000000000"><v>1</v></c></row>')})
skeleton(out / "past-xfd.xlsx", {S1: sheet_xml('<row r="1"><c r="XFE1"><v>1</v></c></row>')})
skeleton(out / "sst-index.xlsx", {S1: sheet_xml('<row r="1"><c r="A1" t="s"><v>1</v></c></row>')},
         shared='<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>only</t></si></sst>')
LAUGHS = ('<!DOCTYPE lolz [<!ENTITY lol "lol"><!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">'
          '<!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">]>')
skeleton(out / "entities-workbook.xlsx", {S1: sheet_xml(GOOD_ROW)}, workbook=workbook_xml(1, LAUGHS))
skeleton(out / "entities-sheet.xlsx", {S1: sheet_xml('<row r="1"><c r="A1" t="inlineStr"><is><t>&lol3;</t></is></c></row>', LAUGHS)})
skeleton(out / "entities-strings.xlsx", {S1: sheet_xml('<row r="1"><c r="A1" t="s"><v>0</v></c></row>')},
         shared='<?xml version="1.0"?>' + LAUGHS + '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>&lol3;</t></si></sst>')
skeleton(out / "missing-sheet.xlsx", {S1: sheet_xml(GOOD_ROW)}, sheet_count=2)
skeleton(out / "bad-type.xlsx", {S1: sheet_xml('<row r="1"><c r="A1" t="q"><v>1</v></c></row>')})
skeleton(out / "rows-backwards.xlsx", {S1: sheet_xml('<row r="2"><c r="A2"><v>1</v></c></row><row r="1"><c r="A1"><v>1</v></c></row>')})
skeleton(out / "unclosed.xlsx", {S1: '<worksheet><sheetData><row r="1"><c r="A1"><v>1</v></c></row>'})
good = (out / "good.xlsx").read_bytes()
(out / "truncated.xlsx").write_bytes(good[: len(good) // 2])
(out / "not-a-workbook.xlsx").write_bytes(b"name,value\n1,2\n")

# BIFF: a workbook cut short, and one that ends after its compound-file header.
import xlwt
book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("数据")
for r in range(200):
    sheet.write(r, 0, f"row {r}")
    sheet.write(r, 1, r)
book.save(str(out / "good.xls"))
biff = (out / "good.xls").read_bytes()
(out / "truncated.xls").write_bytes(biff[: len(biff) // 2])
(out / "header-only.xls").write_bytes(biff[:512])
# The root entry of the directory states a name of 65,495 bytes; an entry holds 64.
overlong = bytearray(biff)
directory = 512 * (1 + struct.unpack_from("<I", overlong, 0x30)[0])
struct.pack_into("<H", overlong, directory + 0x40, 0xFFD7)
(out / "directory-name-overlong.xls").write_bytes(bytes(overlong))
# The shared string table's last string starts 7 bytes before the table ends and states
# 65,535 two-byte characters with formatting runs and an extension.
long_string = bytearray(biff)
table = long_string.find(b"\xfc\x00")  # the SST record: type, length, total, unique, strings
length = struct.unpack_from("<H", long_string, table + 2)[0]
struct.pack_into("<IIHB", long_string, table + 4, 2, 2, length - 8 - 3 - 7, 0)
long_string[table + 4 + length - 7:table + 4 + length] = b"\xff" * 7
(out / "shared-string-overlong.xls").write_bytes(bytes(long_string))
# The first number format states 65,535 two-byte characters in a record of 12 bytes.
long_format = bytearray(biff)
record = long_format.find(b"\x1e\x04")  # FORMAT: type, length, index, count, width flag
struct.pack_into("<HB", long_format, record + 6, 0xFFFF, 0x01)
(out / "format-overlong.xls").write_bytes(bytes(long_format))
# A few kilobytes declaring the last cell of two sheets: two full grids.
book = xlwt.Workbook()
for name in ("A", "B"):
    far = book.add_sheet(name)
    far.write(0, 0, "a")
    far.write(65535, 255, "z")
book.save(str(out / "far-cells.xls"))
# An empty sheet whose dimensions claim 2^32 - 1 rows and no column.
book = xlwt.Workbook()
book.add_sheet("empty")
book.save(str(out / "rows-without-columns.xls"))
biff = bytearray((out / "rows-without-columns.xls").read_bytes())
at = biff.find(b"\x00\x02\x0e\x00")  # the sheet's DIMENSION record, 14 bytes
struct.pack_into("<IIHH", biff, at + 4, 0, 0xFFFFFFFF, 0, 0)
(out / "rows-without-columns.xls").write_bytes(bytes(biff))
# Texts longer than one record: the shared string table goes on in CONTINUE records, one
# string changing from one-byte to two-byte characters where it is cut.
book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("long")
sheet.write(0, 0, "a" * 9000)
sheet.write(1, 0, "b" * 8000 + "长" * 3000)
sheet.write(2, 0, "短")
book.save(str(out / "long-strings.xls"))
