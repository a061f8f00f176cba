#pragma once
#include "base/user_interaction.h"
#include "comm/net_buffer.h"
#include "comm/online_device.h"

#include <array>
#include <cstdint>
#include <memory>

namespace kamdex {

// The window of one device on line, as the manager sees it.
class IOnlineView {
public:
    virtual ~IOnlineView() = default;
    // The user put the device on line again while its window still exists.
    virtual void ShowAgain() = 0;
    // The device's record changed after an answer.
    virtual void Update(const TSingleDevice& device) = 0;
};

// Makes the windows: a new one is shown at once, captioned "Initialization", with its values
// disabled and no output rows.
class IOnlineViews {
public:
    virtual ~IOnlineViews() = default;
    virtual std::unique_ptr<IOnlineView> Create(int id) = 0;
};

// The polling cycle of the on-line view: one device after the other, one short request at a
// time, each started when the order queue has run empty.
class T_Online_Manager {
public:
    static constexpr int kSlots = 16;
    static constexpr int kReplyMs = 250;
    // The pause between the end of one poll and the next request. A device on a real line
    // takes about this long per exchange anyway; a fast line (the simulator) would otherwise be
    // asked as fast as the program can turn over its queue.
    static constexpr int kPollPauseMs = 20;
    static constexpr int kNoSlot = 255;

    T_Online_Manager(TNetBuffer& queue, IUserInteraction& ui, IOnlineViews& views);
    ~T_Online_Manager();
    T_Online_Manager(const T_Online_Manager&) = delete;
    T_Online_Manager& operator=(const T_Online_Manager&) = delete;

    // In direct mode only slot 0 is polled; in adapter mode every slot in turn.
    void SetLinkMode(TLinkMode mode) { mode_ = mode; }
    TLinkMode LinkMode() const { return mode_; }

    // A device put on line: a record it has becomes active again and its window is shown;
    // otherwise a new record begins.
    void AddDevice(int id);
    // Releases the device's record and its window.
    void RemoveDevice(int id);
    // The device's window was closed: its record goes at its next turn, and the turn passes on
    // to the next device.
    void WindowClosed(int id);

    // Starts the cycle when the order queue holds no order.
    void Start();
    // One step of the cycle: sends the next device its request. Nothing while a poll runs.
    void PollNext();
    // The order queue became empty: the next step follows after the pause.
    void QueueEmpty();

    const TSingleDevice* Device(int id) const;
    bool Polling() const { return polling_; }
    int LastSlot() const { return last_; }

private:
    struct TSlot {
        std::unique_ptr<TSingleDevice> device;
        std::unique_ptr<IOnlineView> view;
        uint32_t serial = 0;        // tells a record from a later one in the same slot
    };

    void Release(TSlot& slot);
    void Poll(int slot);
    void PollEnded(int slot, uint32_t serial, const TOrder& order);

    TNetBuffer& queue_;
    IUserInteraction& ui_;
    IOnlineViews& views_;
    TLinkMode mode_ = TLinkMode::Direct;
    std::array<TSlot, kSlots> slots_;
    int last_ = kNoSlot;
    uint32_t nextSerial_ = 1;
    bool polling_ = false;
    std::unique_ptr<ITimer> pause_;
    // Requests still running when the manager goes find it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    TLifeToken life_;
};

} // namespace kamdex
