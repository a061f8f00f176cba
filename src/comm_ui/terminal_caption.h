#pragma once
#include <string>

namespace kamdex::comm_ui {

// The caption of the terminal of a link address, after the network's address plan: the adapter,
// the gateways, the devices' terminals and the devices by their network ID.
std::string TerminalCaption(int address);

} // namespace kamdex::comm_ui
