#pragma once
#include "base/user_interaction.h"

#include <functional>

class QWidget;

namespace kamdex::ui {

// The core's questions and messages as message boxes with their texts as they are; the beep is
// the platform's beep and status texts go where the window that asked shows them.
class TGuiUserInteraction : public IUserInteraction {
public:
    explicit TGuiUserInteraction(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    void Message(const std::string& text, MessageKind kind) override;
    Answer Confirm(const std::string& text, Buttons buttons) override;
    void Beep() override;
    void Status(const std::string& text) override;

    void SetStatusSink(std::function<void(const std::string&)> sink) { status_ = std::move(sink); }

private:
    QWidget* parent_;
    std::function<void(const std::string&)> status_;
};

} // namespace kamdex::ui
