#pragma once
#include "print/page_geometry.h"
#include "print/print_settings.h"
#include "print/report_layout.h"

#include <QFont>
#include <QRect>

#include <memory>
#include <string>

class QPainter;

namespace kamdex {
class TQarnFilter;
}

namespace kamdex::print {

// The report of one document: laid out once by Prepare into a page cache, from which DrawPage
// draws any page onto a screen, a printer or a PDF through the same code. The document is bound
// when the engine is made, so the report never follows another window.
class TQarnPrinter {
public:
    TQarnPrinter(TQarnFilter& filter, std::string path);

    // Lays out the whole report; raises with the text to show, and then holds no pages.
    void Prepare(const TPrintSettings& style, const TPageGeometry& page, const QFont& font);
    int PageCount() const { return layout_ ? layout_->PageCount() : 0; }
    const TReportLayout* Layout() const { return layout_.get(); }
    // Draws page `page` (from 1) with `scaleX`, `scaleY` device units per tenth of a millimetre.
    void DrawPage(QPainter& painter, int page, double scaleX, double scaleY) const;

private:
    THeaderValues HeaderValues() const;
    void DrawGraphic(QPainter& painter, const TGrafikdruck& order, const QRect& rect) const;

    TQarnFilter& filter_;
    std::string path_;
    QFont font_;
    std::unique_ptr<TReportLayout> layout_;
};

} // namespace kamdex::print
