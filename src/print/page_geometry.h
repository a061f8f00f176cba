#pragma once
#include "print/print_settings.h"

namespace kamdex::print {

// The text height in tenths of a millimetre of a font of `points`.
int TextHeightOfPoints(double points);
// The line height of that text at the report's line spacing.
int LineHeightOfText(int textHeight);

// A sheet as the output device reports it: its size and printable area in dots, and its
// resolution in each direction.
struct TPaper {
    int widthDots = 0;
    int heightDots = 0;
    int printableLeftDots = 0;
    int printableTopDots = 0;
    int printableWidthDots = 0;
    int printableHeightDots = 0;
    int dpiX = 0;
    int dpiY = 0;
};

// The page in tenths of a millimetre: the sheet, its unprintable rims, the layout area inside the
// borders, and the lines that fit in it.
struct TPageGeometry {
    int pageWidth = 0;
    int pageHeight = 0;
    int rimLeft = 0, rimTop = 0, rimRight = 0, rimBottom = 0;
    int left = 0;           // left margin
    int top = 0;            // top margin
    int width = 0;          // printable width of the layout
    int height = 0;         // layout height
    int textHeight = 0;
    int lineHeight = 0;
    int linesPerPage = 0;
};

// The geometry of `paper` inside `borders` (millimetres) for a font of `points`. A font size
// outside 4..72 points is taken at the nearest bound, so a page never has lines of no height.
TPageGeometry MakePageGeometry(const TPaper& paper, const TBorders& borders, double points);

inline constexpr double kMinFontPoints = 4;
inline constexpr double kMaxFontPoints = 72;

} // namespace kamdex::print
