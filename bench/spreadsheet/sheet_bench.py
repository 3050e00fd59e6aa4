#!/usr/bin/python3
"""write <path> <rows>: a workbook of one sheet, a header row of ten names and <rows> rows
written by openpyxl; prints the inflated size of the sheet's XML.
read <path>: the same workbook to print data with openpyxl's read-only mode; prints the
seconds it took, without the interpreter's start."""
import datetime
import json
import sys
import time
import zipfile

import openpyxl

NAMES = ["名称", "编码", "数量", "价格", "日期", "批次", "规格", "产地", "备注", "序号"]

if sys.argv[1] == "write":
    path, count = sys.argv[2], int(sys.argv[3])
    wb = openpyxl.Workbook(write_only=True)
    ws = wb.create_sheet("数据")
    ws.append(NAMES)
    day = datetime.date(2024, 1, 1)
    for i in range(count):
        ws.append([f"产品{i}", f"A{i:08d}", i % 1000, i * 0.25, day + datetime.timedelta(days=i % 365),
                   f"L{i % 97}", "10x20", "上海", "", i])
    wb.save(path)
    with zipfile.ZipFile(path) as z:
        print(z.getinfo("xl/worksheets/sheet1.xml").file_size)
else:
    start = time.perf_counter()
    wb = openpyxl.load_workbook(sys.argv[2], read_only=True)
    rows = wb.active.iter_rows(values_only=True)
    header = [str(v) for v in next(rows)]
    records = [{name: ("" if value is None else str(value)) for name, value in zip(header, row)} for row in rows]
    text = json.dumps(records, ensure_ascii=False, indent=3)
    print(time.perf_counter() - start)
