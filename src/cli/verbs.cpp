/*
 * Builds the registry of every kamdex-cli verb from its factory function and provides the exact
 * positional-count check that several verbs share.
 */
#include "cli/verbs.h"

namespace kamdex::cli {

const std::vector<TVerb>& Verbs()
{
    // The static vector is built once, on the first call, and every later call returns the same
    // instance in this order.
    static const std::vector<TVerb> verbs = {
        InfoVerb(),
        CamTextVerb(),
        LogicVerb(),
        ParseVerb(),
        DescribeVerb(),
        PortsVerb(),
        SendVerb(),
        ParamsVerb(),
        SetVerb(),
        CamsVerb(),
        ShowVerb(),
        RoundtripVerb(),
        ErrorsVerb(),
        UploadVerb(),
        DownloadVerb(),
        ScanVerb(),
        BackupVerb(),
        ClearVerb(),
        ResetVerb(),
        ExportVerb(),
        ImportVerb(),
        CommentVerb(),
        NewVerb(),
        CheckVerb(),
        CompareVerb(),
        TransferVerb(),
        PrintVerb(),
    };
    return verbs;
}

void RequirePositional(const TArgs& args, size_t count)
{
    // The count must match exactly, so extra arguments are refused too. For example, expecting 2
    // and getting 3 reads "expected 2 argument(s), got 3".
    if (args.Positional().size() != count)
        throw TUsageError{"expected " + std::to_string(count) + " argument(s), got "
                          + std::to_string(args.Positional().size())};
}

} // namespace kamdex::cli
