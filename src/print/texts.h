/*
 * Holds the German and English texts of the report, the preview and the print options dialog as
 * string views with static storage. The preview and the report layout read them from here. The
 * ones with printf-style fields are filled through Sprintf by their callers.
 */
#pragma once
#include <string_view>

namespace kamdex::print {

// --- report
inline constexpr std::string_view kConfigurationTitle = "Konfiguration";
// Keeps a trailing tab inside the constant, unlike every other title here.
inline constexpr std::string_view kCommentTitle = "Bemerkung\t";
inline constexpr std::string_view kProgramCaption = "Programm ";
inline constexpr std::string_view kHeadNumber = "Nr";
inline constexpr std::string_view kHeadName = "Name";
inline constexpr std::string_view kHeadItc = "ITC";
inline constexpr std::string_view kHeadDeadTimeOn = "TZK an";
inline constexpr std::string_view kHeadDeadTimeOff = "TZK aus";
inline constexpr std::string_view kHeadDirection = "Drehrichtung";
inline constexpr std::string_view kHeadCams = "Nocken";
inline constexpr std::string_view kHeadLogicTarget = "Ziel";
// The logic table's head has its colon, brackets and blank as constants of their own beside its
// words.
inline constexpr std::string_view kHeadLogicColon = ":";
inline constexpr std::string_view kHeadLogicSource = "Quelle";
inline constexpr std::string_view kHeadLogicOpen = "[";
inline constexpr std::string_view kHeadLogicTrigger = "trigger";
inline constexpr std::string_view kHeadLogicBlank = " ";
inline constexpr std::string_view kHeadLogicDelay = "Verzögerung";
inline constexpr std::string_view kHeadLogicClose = "]";
inline constexpr std::string_view kHeadAnalogOutput = "Analog";
inline constexpr std::string_view kHeadAnalogPoints = "Werte";
// This is the message of the layout error raised when a page cannot hold a table head and one row
// beside the page header.
inline constexpr std::string_view kPageTooSmall =
    "Die Seite fasst nicht mehr als ihre Kopfzeile und einen Tabellenkopf. Bitte Ränder oder Schrift verkleinern.";

// --- styles and option tree
inline constexpr std::string_view kStyleStandard = "Standard";
inline constexpr std::string_view kStyleComfort = "Comfort";
inline constexpr std::string_view kStyleUser = "User";
// The preset header of the Comfort style; its percent fields are placeholders for ExpandHeader,
// and "%P" becomes the page number on each page.
inline constexpr std::string_view kComfortHeader = "Page %P File %FN";

// --- preview
inline constexpr std::string_view kNoPrinter = "Kein Drucker verfügbar!";
inline constexpr std::string_view kPreviewCaption = "Vorschau";
// The preview fills its %d with the current page before it lays the report out again.
inline constexpr std::string_view kPreparePage = "prepare page %d";
inline constexpr std::string_view kNothingToPrepare = "nothing to prepare";
// This takes two ints: the page being printed and the page count of the print layout.
inline constexpr std::string_view kPrintingPage = "Drucke Seite %d von %d";
// The preview passes the mouse coordinates from the paper widget divided by 100, shown with one
// decimal.
inline constexpr std::string_view kMousePosition = "X= %2.1f cm,  y= %2.1f cm";
inline constexpr std::string_view kZoomWidth = "Breite";
inline constexpr std::string_view kZoomHeight = "Hoehe";
inline constexpr std::string_view kPortrait = "Portrait";
inline constexpr std::string_view kLandscape = "Landscape";
inline constexpr std::string_view kFont = "Font";
inline constexpr std::string_view kPrinter = "Printer";
inline constexpr std::string_view kPrintOptions = "Print options";
inline constexpr std::string_view kPrint = "Drucken";
inline constexpr std::string_view kExportPdf = "Als PDF exportieren…";
inline constexpr std::string_view kPdfFilter = "PDF (*.pdf)";
// This takes one string argument for its %s field.
inline constexpr std::string_view kPdfWriteFailed = "Die Datei %s kann nicht geschrieben werden";
inline constexpr std::string_view kPageLabel = "Seite";
inline constexpr std::string_view kZoomLabel = "Zoom";

// --- print options dialog
inline constexpr std::string_view kOptionsCaption = "Print Options";
inline constexpr std::string_view kStyleLabel = "Style";
inline constexpr std::string_view kHeaderLabel = "Header";
inline constexpr std::string_view kPositionLabel = "Position";
inline constexpr std::string_view kPositionTop = "top";
inline constexpr std::string_view kPositionBottom = "bottom";
inline constexpr std::string_view kBordersLabel = "Borders (mm)";
inline constexpr std::string_view kBorderLeft = "left";
inline constexpr std::string_view kBorderTop = "top";
inline constexpr std::string_view kBorderRight = "right";
inline constexpr std::string_view kBorderBottom = "bottom";
inline constexpr std::string_view kOptionsTree = "Options";

} // namespace kamdex::print
