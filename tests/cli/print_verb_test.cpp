/*
 * Drives the print verb, which renders a document's report to a PDF file without opening a window.
 * Documents come from NewDocumentFile in a temporary directory. Each PDF is checked by its first
 * bytes and, when pdftotext is installed, by its extracted text. Unknown styles and bad option
 * values must exit with 2 and leave no PDF behind, and a missing input must fail the same way.
 */
#include "support/new_document_file.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kamdex::test {
namespace {

// Reads up to n bytes. A shorter file leaves the rest of the string as NUL, so comparing it with a
// magic prefix simply fails instead of throwing.
std::string Head(const std::string& path, size_t n)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    return bytes;
}

TEST(PrintVerb, WritesTheReportAsPdfWithoutAWindow)
{
    const TTempDir dir;
    const std::string doc = NewDocumentFile(dir, "ANLAGE.KDX", "QARN 2000");
    const std::string pdf = dir.File("bericht.pdf");
    const auto r = RunCli("print " + Quote(doc) + " -o " + Quote(pdf) + " --style Comfort");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Head(pdf, 5), "%PDF-");
    EXPECT_NE(r.out.find(pdf + ": "), std::string::npos);
    // Only the text checks need the external tool. Without it the test is skipped after the PDF
    // header and summary checks have already run.
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const auto text = RunCommand("pdftotext " + Quote(pdf) + " -");
    EXPECT_NE(text.out.find("Page 1 File " + doc), std::string::npos);
    // "Konfiguration" may come out with its "fi" as one ligature character.
    EXPECT_NE(text.out.find("Kon"), std::string::npos);
    EXPECT_NE(text.out.find("guration"), std::string::npos);
}

TEST(PrintVerb, OptionBitsChooseTheSections)
{
    const TTempDir dir;
    const std::string doc = NewDocumentFile(dir, "ANLAGE.KDX");
    const std::string pdf = dir.File("kopf.pdf");
    // Option bit 0x1 alone selects a single section, so the whole report fits on one page.
    const auto r = RunCli("print " + Quote(doc) + " -o " + Quote(pdf) + " --style User --options 0x1 --header 'Nur %N'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find(": 1 page"), std::string::npos) << r.out;
}

TEST(PrintVerb, RefusesUnknownStylesAndBadBitsWithoutWriting)
{
    const TTempDir dir;
    const std::string doc = NewDocumentFile(dir, "ANLAGE.KDX");
    const std::string pdf = dir.File("x.pdf");
    // 0x1FFFFFFFF needs more than 32 bits and 'zwei' is no number. Both are refused like an
    // unknown style, before any file is written.
    for (const std::string extra : {"--style Fancy", "--options 0x1FFFFFFFF", "--options zwei"}) {
        const auto r = RunCli("print " + Quote(doc) + " -o " + Quote(pdf) + " " + extra);
        EXPECT_EQ(r.exitCode, 2) << extra << ": " << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(pdf));
    // A missing document must fail with some nonzero code, again before the PDF is created.
    const auto missing = RunCli("print " + Quote(dir.File("fehlt.KDX")) + " -o " + Quote(pdf));
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

} // namespace
} // namespace kamdex::test
