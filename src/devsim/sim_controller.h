#pragma once
#include "comm/kavnet_daten.h"
#include "devsim/sim_model.h"
#include "devsim/sim_options.h"
#include "devsim/sim_parameters.h"
#include "devsim/sim_transfer.h"
#include "image/eerom.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kamdex::devsim {

// One simulated cam controller: its type, version, memory image, parameters, an axis that turns
// at a steady speed, and outputs switched by the cams of its image at the current position. It
// reads what arrives on its line (telegrams, the terminal request, keys) and gives back what it
// sends, one piece per answer.
class TSimController {
public:
    TSimController(int id, const TSimOptions& options, std::unique_ptr<TEEROM> image);

    int Id() const { return id_; }
    uint8_t TypeCode() const { return typeCode_; }
    // Bytes the controller received; `requester` is what its answers carry in P0 (0 on a direct
    // line, the requester's address behind the adapter).
    std::vector<std::vector<uint8_t>> Receive(std::span<const uint8_t> bytes, int64_t nowMs, uint8_t requester);

    // The axis: position in 0 .. range − 1 after the zero offset, and turns a minute.
    uint32_t Position(int64_t nowMs) const;
    uint32_t Range() const { return model_.Range(); }
    // Whether the faults of the options that concern the controller apply now.
    void SetFaults(bool on);

private:
    std::vector<uint8_t> Answer(const TKAVNETDaten& telegram, int64_t nowMs, uint8_t requester);
    std::vector<uint8_t> Arguments(const TKAVNETDaten& telegram, int64_t nowMs);
    std::vector<uint8_t> TerminalText(int64_t nowMs) const;
    std::vector<uint8_t> OutputName(int output, int pointer) const;
    uint32_t RawPosition(int64_t nowMs) const;
    void DefineParameters(const TSimOptions& options);
    void Restart(int64_t nowMs);
    void ReadDownloadedImage();

    int id_;
    uint8_t typeCode_;
    std::string version_;
    int programs_;
    int outputs_;
    std::unique_ptr<TEEROM> image_;
    TSimModel model_;
    TSimParameters parameters_;
    int rpm_;
    int64_t axisStart_ = -1;       // the time the axis was at raw position 0
    const TSimOptions& options_;
    bool corrupt_ = false;

    // Reading the line: a telegram in collection, and whether the terminal is on.
    std::vector<uint8_t> telegram_;
    bool terminal_ = false;
    // Uploads and downloads of the memory.
    TSimTransfer transfer_;
    int64_t now_ = 0;
};

} // namespace kamdex::devsim
