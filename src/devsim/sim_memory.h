#pragma once
#include "devsim/sim_options.h"
#include "image/eerom.h"

#include <memory>

namespace kamdex::devsim {

// The memory a controller starts with: the document of --image (its own or every controller's);
// without one a new document of its model (--type, else QARN 24) as kamdex-cli new saves it, so
// that an upload gives that document. A model the program makes no new
// documents for starts with an empty memory (nullptr).
std::unique_ptr<TEEROM> InitialMemory(const TSimOptions& options, int id);

} // namespace kamdex::devsim
