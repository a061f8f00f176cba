/*
 * Edits the program's live settings pages and colour table through three tab pages. Run copies the
 * state into a snapshot, shows it in the pages and opens the dialog without blocking. While it is
 * open, toolbar clicks take the user-interface page back into the state and colour picks go
 * straight into the table. accept takes every page from its widgets, writes the pages and any
 * extra groups to the store and flushes it. reject restores the snapshot, shows it again and emits
 * both change signals so the windows drop the live changes.
 */
#include "ui/options_dialog.h"

#include "base/user_interaction.h"
#include "platform/qt_text.h"
#include "platform/settings_store.h"
#include "ui/options_dialog_colours.h"
#include "ui/options_dialog_controls.h"
#include "ui/options_dialog_ports.h"
#include "ui/symbols_window.h"
#include "ui/texts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kamdex::ui {

TOptions::TOptions(TOptionsState state, TSettingsStore& store, IUserInteraction& ui,
                   const std::vector<std::string>& portNames, QWidget* parent)
    : QDialog(parent), state_(state), store_(store), ui_(ui), pages_(new QTabWidget(this)),
      symbols_(new TSymbole), colourPage_(new Tcolors(state.colours)), portPage_(new TPortsPage(portNames))
{
    setObjectName("Options");
    setWindowTitle(Q(kOptionsCaption));
    pages_->setObjectName("OptionPages");
    pages_->addTab(symbols_, Q(kUserInterfacePageCaption));
    pages_->addTab(colourPage_, Q(kColourPageCaption));
    pages_->addTab(portPage_, Q(kPortPageCaption));

    auto* ok = new QPushButton(Q(kOptionsOk), this);
    ok->setObjectName("OkButton");
    ok->setDefault(true);
    auto* cancel = new QPushButton(Q(kOptionsCancel), this);
    cancel->setObjectName("CancelButton");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &TOptions::accept);
    connect(cancel, &QPushButton::clicked, this, &TOptions::reject);
    // Toolbar boxes show at once; the categories and the device selection are only held.
    connect(symbols_, &TSymbole::ToolbarClicked, this, [this] {
        TakeControls(*symbols_, state_.userInterface);
        emit ToolbarChanged();
    });
    connect(symbols_, &TSymbole::CategoryClicked, this, [this] { TakeControls(*symbols_, state_.userInterface); });
    connect(symbols_, &TSymbole::DeviceSelectionClicked, this, [this] { TakeControls(*symbols_, state_.userInterface); });
    connect(colourPage_, &Tcolors::Applied, this, &TOptions::ColoursApplied);
}

void TOptions::Run()
{
    // The snapshot holds copies of the pages and the colour table, so reject can restore them
    // after edits made through the state's references.
    opened_ = TSnapshot{state_.userInterface, state_.colour, state_.ports, state_.colours};
    ShowAll();
    open();
}

void TOptions::ShowAll()
{
    ShowControls(*symbols_, state_.userInterface);
    ShowControls(*colourPage_, state_.colour);
    ShowControls(*portPage_, state_.ports);
    // ShowControls does not touch the colour list or the picker, so the picker is set separately
    // to the selected name's colour.
    colourPage_->ShowSelectedColour();
}

void TOptions::TakeAll()
{
    TakeControls(*symbols_, state_.userInterface);
    TakeControls(*colourPage_, state_.colour);
    TakeControls(*portPage_, state_.ports);
}

void TOptions::accept()
{
    // Taking the widgets first means the store receives what is on screen, including fields the
    // user changed without any click handler taking them.
    TakeAll();
    state_.userInterface.Write(store_);
    state_.colour.Write(store_);
    state_.ports.Write(store_);
    // WriteGroups is optional; when it is empty, it is skipped.
    if (WriteGroups)
        WriteGroups(store_);
    try {
        store_.Flush();
    } catch (const std::exception& e) {
        // The settings stay in effect and are written again at exit.
        ui_.Message(std::string(kCannotStoreSettings) + "\n" + e.what(), MessageKind::Error);
    }
    // Once the snapshot is cleared, a later reject restores nothing, so the snapshot exists only
    // while the dialog is open after Run.
    opened_.reset();
    QDialog::accept();
}

void TOptions::reject()
{
    // Without a snapshot (Run was not called, or accept has already run) the dialog only closes.
    // The signals are emitted after ShowAll, so the windows redraw from the restored values.
    if (opened_) {
        state_.userInterface = opened_->userInterface;
        state_.colour = opened_->colour;
        state_.ports = opened_->ports;
        state_.colours = opened_->colours;
        opened_.reset();
        ShowAll();
        emit ToolbarChanged();
        emit ColoursApplied();
    }
    QDialog::reject();
}

} // namespace kamdex::ui
