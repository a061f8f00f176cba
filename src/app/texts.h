/*
 * Holds the usage text printed for --help. It is printed before the application object is created,
 * so it needs no display; it names the file arguments, how module files open their document, and
 * the options.
 */
#pragma once
#include <string_view>

namespace kamdex::app {

inline constexpr std::string_view kUsage =
    "Usage: kamdex [FILE]...\n"
    "\n"
    "The desktop program for electronic cam controllers: edits the programs, outputs and cams of\n"
    "controller documents, prints them, and moves them to and from devices over a serial line.\n"
    "\n"
    "Opens the documents that were open at the last exit and each FILE. A module file\n"
    "(NAME.M01 .. NAME.M1F) opens the document NAME.KDX (or NAME.PRC) beside it.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "The options of every Qt program (such as -platform NAME or -style NAME) are understood too.\n";

} // namespace kamdex::app
