/*
 * Implements the print verb, which writes a document's report as a PDF. Without the print layers
 * it only checks the arguments and throws. With them it starts from the Standard style or the one
 * --style names, then applies --options and --header. It opens the document and makes sure a GUI
 * application exists. The report is laid out through TQarnPrinter and written by WriteReportPdf,
 * and the target and page count are printed.
 */
#include "base/error.h"
#include "cli/verbs.h"
#include "image/filter_document.h"
#include "image/qarn_filter.h"

#include <filesystem>
#include <ostream>

#ifdef KAMDEX_WITH_PRINT
#include "print/pdf_export.h"
#include "print/print_settings.h"
#include "print/qarn_printer.h"

#include <QGuiApplication>
#endif

namespace kamdex::cli {

namespace {

// Thrown in place of the report in builds without the print layers.
constexpr std::string_view kNoReportService = "this kamdex-cli was built without the report (Qt) layers";

#ifdef KAMDEX_WITH_PRINT
// The option bits as a decimal or "0x" hexadecimal number.
uint32_t OptionBits(const std::string& text)
{
    size_t used = 0;
    unsigned long long value = 0;
    try {
        // Base 0 takes decimal, "0x" hexadecimal and a leading 0 as octal, so "010" is 8; a failed
        // or out-of-range parse leaves used at 0, and the text is refused.
        value = std::stoull(text, &used, 0);
    } catch (const std::exception&) {
        used = 0;
    }
    // The empty check is needed because a failed parse of "" also leaves used at 0, which would
    // equal the size; "-1" parses to the largest unsigned value and fails the 32-bit limit.
    if (used != text.size() || text.empty() || value > 0xFFFFFFFFull)
        throw TUsageError{"--options takes a number of 32 bits, such as 0xF07A7EDE"};
    return static_cast<uint32_t>(value);
}

print::TPrintSettings ChosenStyle(const TArgs& args)
{
    const auto styles = print::DefaultStyles();
    print::TPrintSettings style = styles[print::kStandardStyle];
    if (const auto name = args.Value("style")) {
        bool known = false;
        // The loop does not stop at a match, so with duplicate names the last one wins.
        for (const auto& s : styles)
            if (s.name == *name) {
                style = s;
                known = true;
            }
        if (!known)
            throw TUsageError{"--style is one of Standard, Comfort, User"};
    }
    // Options and header are applied after the style is picked, so they override whichever style
    // was chosen.
    if (const auto bits = args.Value("options"))
        style.options = OptionBits(*bits);
    if (const auto header = args.Value("header"))
        style.header = *header;
    return style;
}
#endif

int RunPrint(const TArgs& args, TContext& c)
{
    RequirePositional(args, 1);
#ifdef KAMDEX_WITH_PRINT
    const std::string& path = args.Positional()[0];
    const print::TPrintSettings style = ChosenStyle(args);
    const std::string target =
        args.OutPath().value_or(std::filesystem::path(path).replace_extension(".pdf").string());
    const auto filter = OpenDocument(path, c.ui);
    // Fonts and the PDF painter need a GUI application; without a display it draws offscreen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept static because QGuiApplication needs argc and argv to stay valid while it exists.
    static int argc = 1;
    static char name[] = "kamdex-cli";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
    // An existing application is reused; one created here is destroyed when RunPrint returns,
    // after the PDF is written.
    if (!QGuiApplication::instance())
        app = std::make_unique<QGuiApplication>(argc, argv);
    print::TQarnPrinter engine(*filter, std::filesystem::absolute(path).string());
    const int pages = print::WriteReportPdf(engine, target, {style, {}, print::DefaultReportFont(),
                                                             args.Flag("landscape") ? QPageLayout::Landscape
                                                                                    : QPageLayout::Portrait});
    // "page" for exactly one page, "pages" for any other count, including 0.
    c.out << target << ": " << pages << (pages == 1 ? " page" : " pages") << '\n';
    return 0;
#else
    (void)c;
    throw KamdexError(std::string(kNoReportService));
#endif
}

} // namespace

TVerb PrintVerb()
{
    return {"print", "print FILE [-o REPORT.pdf] [--style Standard|Comfort|User] [--options BITS] [--header TEXT] [--landscape]",
            "write the printed report of a document as PDF",
            "Lays out the report of FILE on A4 pages as the print preview does and writes it as PDF to\n"
            "REPORT.pdf, by default FILE with the extension \".pdf\". --style chooses the print style\n"
            "(Standard by default), --options replaces its 32 option bits (decimal or 0x hexadecimal),\n"
            "--header its header text. Prints the file name and the page count.",
            {"o", "style", "options", "header"}, RunPrint};
}

} // namespace kamdex::cli
