/*
 * Shared set-up for UI tests. TAppFixture owns a temp folder, scripted user answers and file
 * dialogs, a settings store at config/settings.json and the main window built from them; Pump and
 * FileBytes are small helpers. Start rebuilds the store and the window on each call, so anything
 * written to settingsPath beforehand is what the window reads. Open and Exit pump events
 * afterwards, so deferred work has run before tests check the result.
 */
#pragma once
#include "base/scripted_user_interaction.h"
#include "devices/device_filters.h"
#include "devices/io_new_document.h"
#include "devices/new_document.h"
#include "image/device_table.h"
#include "image/filter_document.h"
#include "image/filter_factory.h"
#include "platform/settings_store.h"
#include "support/new_document_file.h"
#include "support/temp_dir.h"
#include "ui/file_dialogs.h"
#include "ui/main_window.h"
#include "ui/program_window.h"

#include "support/widgets_app.h"

#include <QApplication>
#include <QTest>

#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace kamdex::test {

// Lets queued notifications and deferred refreshes run.
inline void Pump()
{
    // Several passes, so that events posted while handling earlier ones also get to run.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// File dialogs answered from a script; what they were asked is kept.
class TScriptedFileDialogs : public ui::IFileDialogs {
public:
    // Consumed from the front, one per dialog; when the queue is empty the dialog returns nullopt,
    // as it does for an explicit nullopt answer.
    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> asked;         // titles, in order
    std::vector<std::string> suggested;     // the names the save dialog offered

    std::optional<std::string> OpenFile(const std::string& title, const std::string&) override
    {
        asked.push_back(title);
        return Next();
    }
    std::optional<std::string> SaveFile(const std::string& title, const std::string&, const std::string& offer) override
    {
        asked.push_back(title);
        suggested.push_back(offer);
        return Next();
    }

private:
    std::optional<std::string> Next()
    {
        if (answers.empty())
            return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

inline std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Binary mode keeps the bytes unchanged; a missing file gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A running main window with scripted answers and its own settings file.
struct TAppFixture {
    // Declared first so that settingsPath, initialised from it, finds it ready.
    TTempDir dir;
    TScriptedUserInteraction ui;
    TScriptedFileDialogs files;
    std::string settingsPath = dir.File("config/settings.json");
    std::unique_ptr<TSettingsStore> store;
    std::unique_ptr<ui::TSteuerung> window;

    TAppFixture() { WidgetsApp(); RegisterDeviceFilters(); }

    ui::TSteuerung& Start(std::vector<std::string> commandLine = {})
    {
        // The old window is destroyed before the store it was handed is replaced.
        window.reset();
        store = std::make_unique<TSettingsStore>(settingsPath);
        window = std::make_unique<ui::TSteuerung>(ui::TMainWindowServices{ui, files, *store}, std::move(commandLine));
        window->show();
        // Waits up to about 100 × 5 ms for the first activation and carries on even if it never
        // comes.
        for (int i = 0; i < 100 && !window->FirstActivationDone(); ++i)
            QTest::qWait(5);
        Pump();
        return *window;
    }

    // Closes the main window as the user does; true when it closed.
    bool Exit()
    {
        const bool closed = window->close();
        Pump();
        return closed;
    }

    ui::TBasisNSWForm* Open(const std::string& path)
    {
        window->OpenDocument(path);
        Pump();
        // nullptr when opening left no program window active.
        return window->ActiveProgramWindow();
    }
};

} // namespace kamdex::test
