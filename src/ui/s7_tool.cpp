/*
 * Runs a dialog that exports an assigned model as CSV and starts an external data block generator
 * program on it. Assign writes the CSV through S7WriteCsv and keeps its path. Run refuses without
 * that path and otherwise opens the dialog without waiting. The generator field enables the OK
 * button through GeneratorChanged. accept checks the four fields and the generator path, then
 * starts the generator detached. accept and reject both end in done, which drops the CSV path, so
 * each run needs a fresh Assign.
 */
#include "ui/s7_tool.h"

#include "base/user_interaction.h"
#include "document/s7_export.h"
#include "platform/qt_text.h"
#include "ui/file_dialogs.h"
#include "ui/texts.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace kamdex::ui {

namespace {

// Builds a line edit whose object name is the given control name and whose accessible name is the
// label, so a screen reader reads the same text as the form row.
QLineEdit* Field(const char* name, std::string_view label, const std::string& text, QWidget* parent)
{
    auto* edit = new QLineEdit(Q(text), parent);
    edit->setObjectName(name);
    edit->setAccessibleName(Q(label));
    return edit;
}

} // namespace

TS7ToolDlg::TS7ToolDlg(IFileDialogs& files, IUserInteraction& ui, QWidget* parent)
    : QDialog(parent), files_(files), ui_(ui)
{
    const TS7Fields defaults;
    setObjectName("S7ToolDlg");
    setWindowTitle(Q(kS7Caption));
    generator_ = Field("Edit1", kS7GeneratorLabel, "", this);
    generator_->setMinimumWidth(360);
    blockNumber_ = Field("Edit3", kS7BlockNumberLabel, defaults.blockNumber, this);
    version_ = Field("Edit4", kS7VersionLabel, defaults.version, this);
    blockName_ = Field("Edit5", kS7BlockNameLabel, defaults.blockName, this);
    blockFile_ = Field("Edit2", kS7BlockFileLabel, defaults.blockFileName, this);
    auto* browse = new QPushButton(Q(kS7Browse), this);
    browse->setObjectName("Button2");
    browse->setAccessibleName(Q(kS7GeneratorLabel));
    ok_ = new QPushButton(Q(kS7Ok), this);
    ok_->setObjectName("Button1");
    ok_->setDefault(true);
    auto* cancel = new QPushButton(Q(kS7Cancel), this);
    cancel->setObjectName("Button3");

    auto* generatorRow = new QHBoxLayout;
    generatorRow->addWidget(generator_, 1);
    generatorRow->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow(Q(kS7GeneratorLabel), generatorRow);
    form->addRow(Q(kS7BlockNumberLabel), blockNumber_);
    form->addRow(Q(kS7VersionLabel), version_);
    form->addRow(Q(kS7BlockNameLabel), blockName_);
    form->addRow(Q(kS7BlockFileLabel), blockFile_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(generator_, &QLineEdit::textChanged, this, &TS7ToolDlg::GeneratorChanged);
    connect(browse, &QPushButton::clicked, this, &TS7ToolDlg::Browse);
    connect(ok_, &QPushButton::clicked, this, &TS7ToolDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &TS7ToolDlg::reject);
    // The fields got their text before the connection was made, so no textChanged reached
    // GeneratorChanged. With the empty starting path, OK and the block file field start disabled.
    GeneratorChanged();
}

void TS7ToolDlg::Assign(TQarnBasisFilter& filter, const std::string& folder)
{
    // Cleared before the export, so that if S7WriteCsv throws, no path from an earlier export
    // remains and Run refuses.
    csvPath_.clear();
    csvPath_ = S7WriteCsv(folder, filter);
}

bool TS7ToolDlg::Run()
{
    if (csvPath_.empty()) {
        ui_.Message(std::string(kS7NoProgramWindow), MessageKind::Error);
        return false;
    }
    // open() returns at once, so true means only that the dialog is showing, not that the
    // generator ran.
    open();
    return true;
}

void TS7ToolDlg::GeneratorChanged()
{
    const bool found = QFileInfo::exists(generator_->text());
    blockFile_->setEnabled(found);
    ok_->setEnabled(found);
}

void TS7ToolDlg::Browse()
{
    if (const auto path = files_.OpenFile(std::string(kS7LocateTitle), std::string(kS7GeneratorFilter)))
        generator_->setText(Q(*path));
}

void TS7ToolDlg::accept()
{
    const TS7Fields fields{S(blockNumber_->text()), S(version_->text()), S(blockName_->text()), S(blockFile_->text())};
    const std::string generator = S(generator_->text());
    // A problem keeps the dialog open with what the user typed, so it can be put right.
    if (auto problem = S7FieldProblem(fields); problem || (problem = S7GeneratorProblem(generator))) {
        ui_.Message(*problem, MessageKind::Error);
        return;
    }
    QStringList arguments;
    for (const std::string& argument : S7Arguments(csvPath_, fields))
        arguments << Q(argument);
    QProcess process;
    process.setProgram(Q(generator));
    process.setArguments(arguments);
    // Starts the generator in its own folder: a generator at C:/Tools/gen.exe runs in C:/Tools.
    process.setWorkingDirectory(QFileInfo(Q(generator)).absolutePath());
    // A detached start lets the generator outlive the local QProcess. On failure, errorString
    // gives the reason after a line break.
    if (!process.startDetached()) {
        ui_.Message(std::string(kS7CannotStart) + "\n" + S(process.errorString()), MessageKind::Error);
        return;
    }
    QDialog::accept();
}

// accept and reject both reach this point, so CsvPath() is empty after any run, and Run reports an
// error until Assign is called again.
void TS7ToolDlg::done(int result)
{
    // The model is held only for one run.
    csvPath_.clear();
    QDialog::done(result);
}

} // namespace kamdex::ui
