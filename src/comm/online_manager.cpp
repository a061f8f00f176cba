#include "comm/online_manager.h"

#include "base/format.h"
#include "comm/texts.h"

namespace kamdex {

T_Online_Manager::T_Online_Manager(TNetBuffer& queue, IUserInteraction& ui, IOnlineViews& views)
    : queue_(queue), ui_(ui), views_(views),
      pause_(queue.Loop().CreateTimer([this] {
          if (queue_.ActiveOrderCount() == 0)
              PollNext();
      }, true))
{
}

// The windows go with the records; running requests find the manager gone.
T_Online_Manager::~T_Online_Manager() = default;

void T_Online_Manager::AddDevice(int id)
{
    if (id < 0 || id >= kSlots)
        return;
    TSlot& slot = slots_[static_cast<size_t>(id)];
    if (slot.device) {
        slot.device->active = true;
        if (slot.view)
            slot.view->ShowAgain();
        return;
    }
    slot.device = std::make_unique<TSingleDevice>(id);
    slot.serial = nextSerial_++;
}

void T_Online_Manager::RemoveDevice(int id)
{
    if (id >= 0 && id < kSlots)
        Release(slots_[static_cast<size_t>(id)]);
}

void T_Online_Manager::WindowClosed(int id)
{
    if (id < 0 || id >= kSlots)
        return;
    if (TSingleDevice* device = slots_[static_cast<size_t>(id)].device.get())
        device->active = false;
}

const TSingleDevice* T_Online_Manager::Device(int id) const
{
    if (id < 0 || id >= kSlots)
        return nullptr;
    return slots_[static_cast<size_t>(id)].device.get();
}

void T_Online_Manager::Release(TSlot& slot)
{
    slot.view.reset();
    slot.device.reset();
    slot.serial = 0;
}

void T_Online_Manager::Start()
{
    if (queue_.ActiveOrderCount() == 0)
        PollNext();
}

void T_Online_Manager::QueueEmpty()
{
    if (!polling_ && !pause_->IsActive())
        pause_->Start(kPollPauseMs);
}

void T_Online_Manager::PollNext()
{
    if (polling_ || queue_.ShuttingDown())
        return;
    if (mode_ != TLinkMode::Kavnet) {
        // One device on the line: it answers as slot 0, whatever ID was chosen.
        TSlot& slot = slots_[0];
        if (slot.device && !slot.device->active)
            Release(slot);
        if (slot.device)
            Poll(0);
        return;
    }
    const int start = last_ == kNoSlot ? kSlots - 1 : last_;
    // A closed window's record is released on the way; the turn passes on to the next device,
    // so closing one window never stops the others.
    for (int step = 1; step <= kSlots; ++step) {
        const int index = (start + step) % kSlots;
        TSlot& slot = slots_[static_cast<size_t>(index)];
        if (slot.device && !slot.device->active)
            Release(slot);
        if (slot.device) {
            last_ = index;
            Poll(index);
            return;
        }
    }
}

void T_Online_Manager::Poll(int index)
{
    TSlot& slot = slots_[static_cast<size_t>(index)];
    TSingleDevice& device = *slot.device;
    if (device.phase == TOnlinePhase::First) {
        slot.view = views_.Create(device.id);
        device.phase = TOnlinePhase::Type;
    }
    const std::string text = Sprintf(kOnlineRequest, std::string(OnlineCommand(device.phase)), device.id);
    polling_ = true;
    queue_.StartRequest(text, kReplyMs,
                        [weak = std::weak_ptr<bool>(alive_), this, index, serial = slot.serial](TOrder& order) {
                            if (!weak.expired())
                                PollEnded(index, serial, order);
                        });
}

void T_Online_Manager::PollEnded(int index, uint32_t serial, const TOrder& order)
{
    polling_ = false;
    TSlot& slot = slots_[static_cast<size_t>(index)];
    // The record may have gone (and another come) while the request ran.
    if (!slot.device || slot.serial != serial)
        return;
    // A device that does not answer stays in its phase and is asked the same at its next turn.
    if (order.result != result::Ok || !order.answer)
        return;
    if (ProcessOnlineAnswer(*slot.device, *order.answer)) {
        // Shown after the queue's scan, which must not wait for the user.
        queue_.Loop().Post(life_.Guard([this] { ui_.Message(std::string(kOnlineTooManyOutputs)); }));
    }
    if (slot.view)
        slot.view->Update(*slot.device);
}

} // namespace kamdex
