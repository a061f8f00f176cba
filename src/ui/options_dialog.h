#pragma once
#include "ui/colour_table.h"
#include "ui/settings_pages.h"

#include <QDialog>

#include <functional>

#include <optional>
#include <string>
#include <vector>

class QTabWidget;

namespace kamdex {
class IUserInteraction;
class TSettingsStore;
}

namespace kamdex::ui {

class TPortsPage;
class TSymbole;
class Tcolors;

// The settings the program holds while it runs; the dialog edits them in place.
struct TOptionsState {
    TSettingsPage& userInterface;
    TSettingsPage& colour;
    TSettingsPage& ports;
    TColourTable& colours;
};

// The settings dialog: the user-interface, colour and port pages. Toolbar and colour changes show
// at once while it is open; OK keeps everything and writes the pages to the settings store,
// Cancel (or Escape) gives back every setting and colour as they were when it opened and writes
// nothing.
class TOptions : public QDialog {
    Q_OBJECT
public:
    TOptions(TOptionsState state, TSettingsStore& store, IUserInteraction& ui,
             const std::vector<std::string>& portNames, QWidget* parent = nullptr);

    // Shows the settings as they are now and opens the dialog; returns at once.
    void Run();

    QTabWidget* Pages() const { return pages_; }
    TSymbole* UserInterfacePage() const { return symbols_; }
    Tcolors* ColourPage() const { return colourPage_; }
    TPortsPage* PortPage() const { return portPage_; }
    // Settings of a group a page holds besides its controls (the simulator's on the port page),
    // written with the pages on OK.
    std::function<void(TSettingsStore&)> WriteGroups;

    void accept() override;
    void reject() override;

signals:
    // The toolbar groups may have changed: a click on a toolbar box, or Cancel.
    void ToolbarChanged();
    // The windows should show the colour table again: "Anwenden", or Cancel.
    void ColoursApplied();

private:
    struct TSnapshot {
        TSettingsPage userInterface;
        TSettingsPage colour;
        TSettingsPage ports;
        TColourTable colours;
    };

    void ShowAll();
    void TakeAll();

    TOptionsState state_;
    TSettingsStore& store_;
    IUserInteraction& ui_;
    std::optional<TSnapshot> opened_;
    QTabWidget* pages_;
    TSymbole* symbols_;
    Tcolors* colourPage_;
    TPortsPage* portPage_;
};

} // namespace kamdex::ui
