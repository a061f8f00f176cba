#pragma once
#include "print/page_geometry.h"
#include "print/print_settings.h"

#include <QFont>
#include <QPageLayout>

#include <string>

namespace kamdex::print {

class TQarnPrinter;

// How a report is put on paper: the style, the borders, the font and the orientation.
struct TReportFormat {
    TPrintSettings style;
    TBorders borders;
    QFont font;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

// The report's font at start: Arial, 9 points.
QFont DefaultReportFont();

// An A4 sheet at `dpi`, its dots counted from its size in millimetres, all of it printable.
TPaper A4Sheet(QPageLayout::Orientation orientation, int dpi);

// Lays the report out on A4 and writes it as a PDF to `path`, through a temporary file that
// replaces `path` only when complete. Needs no printer. Raises with the text to show; returns
// the page count.
int WriteReportPdf(TQarnPrinter& printer, const std::string& path, const TReportFormat& format);

} // namespace kamdex::print
