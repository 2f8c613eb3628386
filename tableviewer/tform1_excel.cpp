// The export of the shown group to a spreadsheet workbook. Nothing is exported yet.

#include "tableviewer/tform1.h"

void TForm1::ExcelButtonClick() {}

void TForm1::FormDestroy() {}
