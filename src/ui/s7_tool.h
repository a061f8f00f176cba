#pragma once
#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;

namespace kamdex {
class IUserInteraction;
class TQarnBasisFilter;
}

namespace kamdex::ui {

class IFileDialogs;

// The S7 tool: exports a model as CSV and starts the external data block generator on it with the
// block number, version, name and file name the user gives.
class TS7ToolDlg : public QDialog {
    Q_OBJECT
public:
    TS7ToolDlg(IFileDialogs& files, IUserInteraction& ui, QWidget* parent = nullptr);

    // Exports the model into `folder` as the generator's input; raises when it cannot be written.
    void Assign(TQarnBasisFilter& filter, const std::string& folder);
    // Opens the dialog (returning at once) for the assigned model; false with a message when none
    // is assigned.
    bool Run();
    const std::string& CsvPath() const { return csvPath_; }

    void accept() override;
    void done(int result) override;

private:
    void GeneratorChanged();
    void Browse();

    IFileDialogs& files_;
    IUserInteraction& ui_;
    std::string csvPath_;
    QLineEdit* generator_;
    QLineEdit* blockNumber_;
    QLineEdit* version_;
    QLineEdit* blockName_;
    QLineEdit* blockFile_;
    QPushButton* ok_;
};

} // namespace kamdex::ui
