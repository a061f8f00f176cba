#pragma once
#include "base/user_interaction.h"
#include "cli/args.h"

#include <iosfwd>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kamdex::cli {

struct TContext {
    std::ostream& out;
    std::ostream& err;
    IUserInteraction& ui;
};

// One sub-command of kamdex-cli. `run` returns the exit code; a KamdexError it raises is printed
// to stderr and ends the tool with exit code 1.
struct TVerb {
    std::string_view name;
    std::string_view usage;         // "info FILE"
    std::string_view summary;       // one line for the verb list
    std::string_view help;          // what --help prints below the usage
    std::set<std::string> valueOptions;
    int (*run)(const TArgs& args, TContext& context);
};

const std::vector<TVerb>& Verbs();

// Each verb lives in its own file and is listed in verbs.cpp.
TVerb InfoVerb();
TVerb CamTextVerb();
TVerb LogicVerb();
TVerb ParseVerb();
TVerb DescribeVerb();
TVerb PortsVerb();
TVerb SendVerb();
TVerb ParamsVerb();
TVerb SetVerb();
TVerb CamsVerb();
TVerb ShowVerb();
TVerb RoundtripVerb();
TVerb ErrorsVerb();
TVerb UploadVerb();
TVerb DownloadVerb();
TVerb ScanVerb();
TVerb BackupVerb();
TVerb ClearVerb();
TVerb ResetVerb();
TVerb ExportVerb();
TVerb ImportVerb();
TVerb CommentVerb();
TVerb NewVerb();
TVerb CheckVerb();
TVerb CompareVerb();
TVerb TransferVerb();
TVerb PrintVerb();

// Helpers shared by verbs.
void RequirePositional(const TArgs& args, size_t count);

} // namespace kamdex::cli
