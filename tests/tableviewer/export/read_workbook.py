"""Prints what a workbook holds as one line of JSON, for the export tests to compare.

usage: read_workbook.py WORKBOOK.xlsx [SHEET]   (default: the active sheet)
{"sheets": n, "cells": {"B2": {"value", "type", "bold", "size", "color", "align"}},
 "columns": {"A": {"width", "align"}}}
"""
import datetime
import json
import sys

import re

import openpyxl


def unescape_control(text):
    """The file format writes control characters as "_x0001_" and a literal "_x" sequence
    with its underscore escaped ("_x005F_"). A spreadsheet program reads every such sequence
    as its character, left to right; openpyxl reads the texts of a row written in place
    (inline strings) as they stand, so they are read here the way the spreadsheet does."""
    return re.sub("_x([0-9A-Fa-f]{4})_", lambda match: chr(int(match.group(1), 16)), text)


def main():
    workbook = openpyxl.load_workbook(sys.argv[1])
    sheet = workbook[sys.argv[2]] if len(sys.argv) > 2 else workbook.active
    cells = {}
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None and not cell.has_style:
                continue
            color = cell.font.color.rgb if cell.font.color is not None and cell.font.color.type == "rgb" else None
            value = unescape_control(cell.value) if isinstance(cell.value, str) else cell.value
            cells[cell.coordinate] = {
                "value": value,
                "type": cell.data_type,
                "bold": bool(cell.font.b),
                "size": cell.font.sz,
                "color": color,
                "align": cell.alignment.horizontal,
            }
    columns = {}
    for letter, dimension in sheet.column_dimensions.items():
        columns[letter] = {
            "width": dimension.width if dimension.customWidth else None,
            "align": dimension.alignment.horizontal if dimension.alignment is not None else None,
        }
    print(json.dumps({"sheets": len(workbook.worksheets), "cells": cells, "columns": columns,
                      "names": workbook.sheetnames, "layout": [layout(each) for each in workbook.worksheets],
                      "later": [values(each) for each in workbook.worksheets[1:]]}, ensure_ascii=False))


def layout(sheet):
    """The sheet's frozen panes and print setup."""
    fit = sheet.sheet_properties.pageSetUpPr
    return {
        "freeze": sheet.freeze_panes,
        "orientation": sheet.page_setup.orientation,
        "fitToPage": bool(fit.fitToPage) if fit is not None else False,
        "fitToWidth": sheet.page_setup.fitToWidth,
        "fitToHeight": sheet.page_setup.fitToHeight,
        "titleRows": sheet.print_title_rows,
        "titleColumns": sheet.print_title_cols,
    }


def values(sheet):
    """Every cell with a value: the value, its type and its number format."""
    cells = {}
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            value = cell.value
            # A duration format makes openpyxl read the number as a timedelta: give its seconds.
            if isinstance(value, datetime.timedelta):
                value = {"seconds": round(value.total_seconds(), 3)}
            if isinstance(value, str):
                value = unescape_control(value)
            cells[cell.coordinate] = {"value": value, "type": cell.data_type, "format": cell.number_format,
                                      "bold": bool(cell.font.b)}
    return cells


main()
