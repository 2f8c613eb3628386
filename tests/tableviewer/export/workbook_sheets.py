"""Prints the sheets of a workbook as one line of JSON, for the tests of the workbook of
every group: per sheet, in order, its tab, the frozen cell, the print setup and its
headings, and the texts of its row 6 (the column headings of the grid and losses sheets).

usage: workbook_sheets.py WORKBOOK.xlsx
[{"title", "freeze", "orientation", "titleRows", "titleColumns", "fitToPage", "fitToWidth", "B2", "C4", "row6"}]
"""
import json
import sys

import openpyxl


def main():
    workbook = openpyxl.load_workbook(sys.argv[1])
    sheets = []
    for sheet in workbook.worksheets:
        properties = sheet.sheet_properties.pageSetUpPr
        sheets.append({
            "title": sheet.title,
            "freeze": sheet.freeze_panes,
            "orientation": sheet.page_setup.orientation,
            "titleRows": sheet.print_title_rows,
            "titleColumns": sheet.print_title_cols,
            "fitToPage": bool(properties.fitToPage) if properties is not None else False,
            "fitToWidth": sheet.page_setup.fitToWidth,
            "B2": sheet["B2"].value,
            "C4": sheet["C4"].value,
            "row6": [cell.value for cell in sheet[6]] if sheet.max_row >= 6 else [],
        })
    print(json.dumps(sheets, ensure_ascii=False, default=str))


if __name__ == "__main__":
    main()
