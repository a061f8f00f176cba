#pragma once
#include <optional>
#include <string>

class QWidget;

namespace kamdex::ui {

// The file questions of the main window. The desktop asks with its file dialogs; tests answer
// from a script.
class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;
    // An existing file to open; none when cancelled.
    virtual std::optional<std::string> OpenFile(const std::string& title, const std::string& filter) = 0;
    // A file to save to, starting from `suggested`; overwriting an existing file was confirmed.
    virtual std::optional<std::string> SaveFile(const std::string& title, const std::string& filter,
                                                const std::string& suggested) = 0;
};

class TQtFileDialogs : public IFileDialogs {
public:
    explicit TQtFileDialogs(QWidget* parent) : parent_(parent) {}
    std::optional<std::string> OpenFile(const std::string& title, const std::string& filter) override;
    std::optional<std::string> SaveFile(const std::string& title, const std::string& filter,
                                        const std::string& suggested) override;

private:
    QWidget* parent_;
};

} // namespace kamdex::ui
