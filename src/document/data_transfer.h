#pragma once
#include "base/user_interaction.h"
#include "document/document_side.h"

#include <functional>
#include <string>
#include <vector>

namespace kamdex {

// What a data transfer copies besides the programs themselves.
struct TTransferContent {
    bool cams = true;
    bool deadTimes = true;
    bool directions = true;
    bool logic = true;
    bool names = true;
};

// Copies the programs of one program window's document (the source) into another, empty one of
// the same position range (the target): cams, dead times, turn directions, logic records and
// output names. The way to move data between two device models. Changes only the target's model;
// the selection of both models is the same afterwards. What the target has no records left for is
// not copied and the log says so.
class TDataTransfer {
public:
    TDataTransfer(TDocumentSide source, TDocumentSide target, IUserInteraction& ui);

    void SetContent(const TTransferContent& content) { content_ = content; }
    // Told after each status text and each output copied, so that a window can repaint.
    void SetProgress(std::function<void()> progress) { progress_ = std::move(progress); }

    // Copies; false when the transfer was refused (the log says why). A call while a transfer
    // runs does nothing and answers false.
    bool Run();
    bool Running() const { return running_; }

    const std::vector<std::string>& Log() const { return log_; }
    const std::string& Status() const { return status_; }

private:
    bool Refused();
    int OutputsToCopy();
    void CopyProgram(int program, int outputs);
    void CopyCams(int program, int output);
    void CopyDeadTime(int object, bool onOff);
    void CopyLogic(int program);
    void CopyNames(int outputs);
    // Whether the target still has room for every record it holds.
    bool Fits() const;
    void SetStatus(const std::string& status);
    void Progress() const;

    TDocumentSide source_, target_;
    IUserInteraction& ui_;
    TTransferContent content_;
    std::function<void()> progress_;
    std::vector<std::string> log_;
    std::string status_;
    bool running_ = false;
    int skippedDeadTimes_ = 0;
    int skippedLogic_ = 0;
};

} // namespace kamdex
