/*
 * Turns the dot measures reported by the output device into tenths of a millimetre, and derives
 * from them the layout area inside the borders and the number of lines that fit in it.
 */
#include "print/page_geometry.h"

#include <algorithm>

namespace kamdex::print {

int TextHeightOfPoints(double points)
{
    // 9 points give 31.75, truncated to 31 tenths.
    return static_cast<int>(points * 3.52778);
}

int LineHeightOfText(int textHeight)
{
    return static_cast<int>(textHeight * 1.2);
}

namespace {

int Tenths(long dots, int dpi)
{
    // There are 25.4 mm to an inch: 4961 dots at 600 dpi give 4961 * 254 / 600 = 2100 tenths. A
    // resolution of 0 or less gives 0 rather than a division by it.
    return dpi > 0 ? static_cast<int>(dots * 254 / dpi) : 0;
}

} // namespace

TPageGeometry MakePageGeometry(const TPaper& paper, const TBorders& borders, double points)
{
    const TBorders b = borders.Bounded();
    TPageGeometry g;
    g.pageWidth = Tenths(paper.widthDots, paper.dpiX);
    g.pageHeight = Tenths(paper.heightDots, paper.dpiY);
    g.rimLeft = Tenths(paper.printableLeftDots, paper.dpiX);
    g.rimTop = Tenths(paper.printableTopDots, paper.dpiY);
    g.rimRight = Tenths(paper.widthDots - paper.printableWidthDots - paper.printableLeftDots, paper.dpiX);
    g.rimBottom = Tenths(paper.heightDots - paper.printableHeightDots - paper.printableTopDots, paper.dpiY);
    g.left = b.left * 10;
    g.top = b.top * 10;
    // The layout follows the sheet in either orientation, so a wider paper gives wider tables.
    g.width = std::max(0, g.pageWidth - g.left - b.right * 10);
    g.height = std::max(0, g.pageHeight - g.top - b.bottom * 10);
    g.textHeight = TextHeightOfPoints(std::clamp(points, kMinFontPoints, kMaxFontPoints));
    // At least 1, so the division below never divides by zero, even when the text height is 0.
    g.lineHeight = std::max(1, LineHeightOfText(g.textHeight));
    g.linesPerPage = g.height / g.lineHeight;
    return g;
}

} // namespace kamdex::print
