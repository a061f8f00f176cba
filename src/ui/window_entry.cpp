/*
 * Pairs each form's caption with the address of its document, keeping the forms' order.
 */
#include "ui/window_entry.h"

#include "ui/program_window.h"

namespace kamdex::ui {

std::vector<TWindowEntry> WindowEntries(const std::vector<TBasisNSWForm*>& forms)
{
    std::vector<TWindowEntry> entries;
    for (TBasisNSWForm* f : forms)
        entries.push_back({f->Caption(), &f->Document()});
    return entries;
}

} // namespace kamdex::ui
