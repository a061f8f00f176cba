/*
 * Runs a simulated line of controllers on a pseudo-terminal. The options are parsed first. One
 * simulated controller is built per id, each with its starting memory, and all of them go into a
 * single TSimLine. Each pass of the outer loop opens a fresh pseudo-terminal, can point a fixed
 * link at it, and prints its path. Serve then pumps bytes between the terminal and the line until
 * a stop signal or a dropped line. With redial set, the line state is reset and a new terminal is
 * opened. SIGINT and SIGTERM only set a flag, which both loops check.
 */
#include "base/error.h"
#include "devices/device_filters.h"
#include "devsim/pty_master.h"
#include "devsim/sim_line.h"
#include "devsim/sim_memory.h"
#include "devsim/sim_options.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <poll.h>
#include <unistd.h>

using namespace kamdex;
using namespace kamdex::devsim;

namespace {

// Set from the signal handler, hence volatile sig_atomic_t; read by Serve on each turn and by the
// redial loop in main.
volatile std::sig_atomic_t stopRequested = 0;

void Stop(int)
{
    stopRequested = 1;
}

int64_t NowUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Serves the line until stopped or dropped.
void Serve(TPtyMaster& pty, TSimLine& line, std::ostream& log)
{
    bool open = false;          // a program has the other end open
    while (!stopRequested) {
        const int64_t now = NowUs();
        // TakeDue removes due bytes from the queue even when no program has the line open, so they
        // are discarded then. A failed write marks the line as not open until the next poll says
        // otherwise.
        if (const auto due = line.TakeDue(now); !due.empty() && open && !pty.Write(due))
            open = false;
        for (const auto& entry : line.TakeLog())
            log << entry << std::endl;
        if (line.Dropped()) {
            pty.Close();
            log << "kamdex-devsim: line dropped" << std::endl;
            return;
        }
        const int64_t next = line.NextDue();
        // Rounds up so poll does not wake before the next byte is due: 3500 µs away gives (3500 +
        // 999) / 1000 = 4 ms. An overdue byte clamps to 0. With nothing queued (−1), or anything
        // further off, the wait is capped at 200 ms so the stop flag is rechecked.
        int waitMs = next < 0 ? 200 : static_cast<int>(std::clamp<int64_t>((next - now + 999) / 1000, 0, 200));
        pollfd p{pty.Fd(), POLLIN, 0};
        // A failed poll, such as one interrupted by a signal, loops back so stopRequested is seen
        // at once.
        if (::poll(&p, 1, waitMs) < 0)
            continue;
        // A hangup on the master comes back at once from poll, so the 20 ms sleep keeps this loop
        // from spinning.
        if (p.revents & POLLHUP) {
            // Nobody has the line open: wait without spinning.
            open = false;
            ::poll(nullptr, 0, 20);
            continue;
        }
        // The first poll without a hangup counts as a program opening the line. Opened resets the
        // framing and may queue the adapter announcement.
        if (!open) {
            open = true;
            line.Opened(NowUs());
        }
        if (p.revents & POLLIN)
            if (const auto bytes = pty.Read(); !bytes.empty())
                line.Receive(bytes, NowUs());
    }
}

// Makes `link` (when asked for) point at the pseudo-terminal.
void Link(const std::string& link, const TPtyMaster& pty)
{
    if (link.empty())
        return;
    ::unlink(link.c_str());
    if (::symlink(pty.Path().c_str(), link.c_str()) != 0)
        throw KamdexError("cannot make the link " + link);
}

} // namespace

int main(int argc, char** argv)
{
    // Drops argv[0], so only the arguments are checked and parsed.
    const std::vector<std::string> words(argv + 1, argv + argc);
    for (const auto& w : words)
        if (w == "--help" || w == "-h") {
            std::cout << kSimUsage;
            return 0;
        }
    TSimOptions options;
    try {
        options = ParseSimOptions(words);
    } catch (const std::invalid_argument& e) {
        std::cerr << "kamdex-devsim: " << e.what() << "\n\n" << kSimUsage;
        // Exit code 2 marks bad options; 1, below, marks a failure while running.
        return 2;
    }
    try {
        // Memories are read, and new ones made, through the model filters, as the program does.
        RegisterDeviceFilters();
        std::vector<std::unique_ptr<TSimController>> controllers;
        for (const int id : options.ids)
            controllers.push_back(std::make_unique<TSimController>(id, options, InitialMemory(options, id)));
        // Entries are collected only when verbose is set, so a log file turns it on.
        if (!options.log.empty())
            options.verbose = true;
        TSimLine line(options, std::move(controllers));
        std::ofstream logFile;
        if (!options.log.empty()) {
            logFile.open(options.log, std::ios::app);
            if (!logFile)
                throw KamdexError("cannot write the log " + options.log);
        }
        std::ostream& log = options.log.empty() ? std::cerr : logFile;
        struct sigaction action{};
        action.sa_handler = Stop;
        ::sigaction(SIGINT, &action, nullptr);
        ::sigaction(SIGTERM, &action, nullptr);
        // With SIGPIPE ignored, a write to a line nobody reads fails and returns instead of ending
        // the process.
        std::signal(SIGPIPE, SIG_IGN);
        do {
            TPtyMaster pty;
            Link(options.link, pty);
            std::cout << pty.Path() << std::endl;
            Serve(pty, line, log);
            // Clears queued bytes, counters and framing so the next terminal starts fresh; the
            // controllers keep their memory, parameters and axis.
            line.Redialled();
        } while (options.redial && !stopRequested);
        // Removes the link so it does not point at a pseudo-terminal that no longer exists.
        if (!options.link.empty())
            ::unlink(options.link.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "kamdex-devsim: " << e.what() << '\n';
        return 1;
    }
}
