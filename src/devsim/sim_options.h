#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kamdex::devsim {

// The type code of a controller whose type neither --type nor its image tells: QARN 24.
inline constexpr int kDefaultTypeCode = 24;

// An adapter message and how long after the identification it is sent.
struct TTimedMessage {
    int code = 0;
    int afterMs = 0;
};

// How the simulator is asked to behave, from its command line.
struct TSimOptions {
    bool adapter = false;                 // the network adapter with controllers behind it
    std::vector<int> ids{0};              // network IDs of the controllers
    std::string image;                    // document file of every controller
    std::map<int, std::string> images;    // ... or of one controller
    int typeCode = -1;                    // -1: from the image, else kDefaultTypeCode
    std::string version = "123";          // three version characters
    std::string adapterVersion = "310";
    bool moduleProtocol = false;          // status flags: module transfer protocol
    int rpm = 60;                         // turns a minute
    std::set<int> silentIds;              // controllers that never answer
    bool silent = false;                  // no controller answers (the adapter still acknowledges)
    int lateMs = 0;                       // every answer this much later
    int moduleResult = 0;                 // answer to every downloaded module; 0 checks it
    bool corruptChecksums = false;        // answers carry wrong checksums
    bool corruptTransferSums = false;     // upload sums are wrong, downloaded sums are found wrong
    int garbageBytes = 0;                 // line noise sent before every answer
    std::vector<TTimedMessage> adapterMessages;   // sent once the adapter identified itself
    long dropAfterBytes = -1;             // close the line after this many received bytes
    long dropAfterSentBytes = -1;         // ... or after this many sent bytes
    std::string faultsWhile;              // the faults apply only while this file exists
    bool redial = false;                  // a dropped line comes back on a new pseudo-terminal
    std::string log;                      // the traffic log goes to this file
    bool lineRate = false;                // send at 9600 baud 8N1
    bool announce = false;                // the adapter prints its gateway text when a port opens
    std::string link;                     // a symbolic link to the pseudo-terminal
    bool verbose = false;                 // log the traffic to stderr
};

// Reads the command line; raises std::invalid_argument with a message for a wrong one.
TSimOptions ParseSimOptions(const std::vector<std::string>& words);
extern const char* const kSimUsage;

} // namespace kamdex::devsim
