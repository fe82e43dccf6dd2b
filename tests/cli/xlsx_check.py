#!/usr/bin/python3
"""The month's workbook read back by openpyxl as a spreadsheet reads it.
Prints, as JSON, what the test compares: the sheets, the summary's head,
rows (each cell's value, whether it is a number, its number format and
fill), its
frozen pane and filter, its column widths, and each record sheet's rows.

Usage: xlsx_check.py BOOK.xlsx
"""
import json
import sys

import openpyxl


def cells(sheet):
    return [[{"v": c.value, "number": isinstance(c.value, (int, float)), "format": c.number_format,
              "fill": c.fill.fgColor.rgb if c.fill.fill_type == "solid" else None}
             for c in row] for row in sheet.iter_rows()]


book = openpyxl.load_workbook(sys.argv[1])
summary = book["Riepilogo"]
print(json.dumps({
    "sheets": book.sheetnames,
    "summary": cells(summary),
    "frozen": summary.freeze_panes,
    "filter": summary.auto_filter.ref,
    "widths": {k: v.width for k, v in summary.column_dimensions.items()},
    "records": {name: cells(book[name]) for name in book.sheetnames[1:]},
    "links": [c.hyperlink.location if c.hyperlink else None for c in summary["Q"]],
}, ensure_ascii=False))
