/*
 * Sends a hand-typed command through the queue's blocking Request and passes the answer text to
 * OnResultText; also builds the statistics page rows from link counters and queue totals.
 */
#include "comm/manual_command.h"

#include "comm/answer_describer.h"
#include "comm/link_texts.h"

#include <iterator>

namespace kamdex {

std::string TManualCommand::Send(const std::string& text)
{
    // Shown before Request, which runs the event loop until the answer, timeout or shutdown, so
    // the label reads wait... meanwhile.
    Show(std::string(kManualWait));
    const TOrderPtr order = queue_.Request(text, kReplyTime);
    // The answer is read before Finish, since Finish lets the next scan remove the order; a
    // timeout leaves no answer and shows No RCV Data.
    const std::string shown = order->answer ? DescribeAnswer(*order->answer) : std::string(kManualNoAnswer);
    queue_.Finish(*order);
    Show(shown);
    return shown;
}

std::string TManualCommand::ActiveOrdersText() const
{
    return Sprintf(kActiveOrders, queue_.ActiveOrderCount());
}

std::vector<std::string> TManualCommand::PreparedCommands()
{
    return {std::begin(kManualPreparedCommands), std::end(kManualPreparedCommands)};
}

std::string TManualCommand::InitialCommand()
{
    return std::string(kManualInitialCommand);
}

void TManualCommand::Show(const std::string& text)
{
    if (OnResultText)
        OnResultText(text);
}

std::vector<std::pair<std::string, int64_t>> StatisticsRows(const TNetBuffer& queue, const TCustomCounter& counters)
{
    // The counters in the order of the page's rows.
    constexpr TLinkCounter kRows[] = {
        TLinkCounter::recordsOut, TLinkCounter::BytesOut, TLinkCounter::recordsIn, TLinkCounter::BytesIn,
        TLinkCounter::KavnetError, TLinkCounter::KavnetInit, TLinkCounter::RXError, TLinkCounter::TXError,
        TLinkCounter::DoubledID, TLinkCounter::UnknownID, TLinkCounter::MessageNr, TLinkCounter::RXOverrun,
        TLinkCounter::PositiveAcknowledge,
    };
    std::vector<std::pair<std::string, int64_t>> rows;
    size_t i = 0;
    // i walks kStatisticsCaptions in step: 13 counters plus the two queue rows use all 15
    // captions, so a row added here needs its caption at the same position.
    for (const TLinkCounter c : kRows)
        rows.emplace_back(std::string(kStatisticsCaptions[i++]), counters.Counter(c));
    rows.emplace_back(std::string(kStatisticsCaptions[i++]), queue.ActiveOrderCount());
    rows.emplace_back(std::string(kStatisticsCaptions[i++]), queue.TotalOrders());
    return rows;
}

} // namespace kamdex
