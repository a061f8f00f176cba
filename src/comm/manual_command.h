#pragma once
#include "comm/net_buffer.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kamdex {

// The manual command page of the net observer without its window: a command typed by hand is
// sent as a request and its answer shown as one line.
class TManualCommand {
public:
    explicit TManualCommand(TNetBuffer& queue) : queue_(queue) {}

    // Shows "wait...", sends the text with a 2000 ms reply time, and shows the answer's
    // description or "No RCV Data"; the order is finished. Returns the text shown last. A text
    // that is no command raises its parser message and nothing is sent.
    std::string Send(const std::string& text);
    // "Aktive Befehle: %d" with the number of orders in the queue.
    std::string ActiveOrdersText() const;

    static std::vector<std::string> PreparedCommands();
    static std::string InitialCommand();

    // The result label.
    std::function<void(const std::string&)> OnResultText;

    static constexpr int kReplyTime = 2000;

private:
    void Show(const std::string& text);
    TNetBuffer& queue_;
};

// The rows of the statistics page: caption and value, 15 rows.
std::vector<std::pair<std::string, int64_t>> StatisticsRows(const TNetBuffer& queue, const TCustomCounter& counters);

} // namespace kamdex
