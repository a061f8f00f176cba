#include "devices/device_filters.h"
#include "platform/settings_store.h"
#include "ui/file_dialogs.h"
#include "ui/gui_user_interaction.h"
#include "ui/main_window.h"
#include "app/screenshot_tour.h"
#include "app/texts.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The icon in the sizes the build rendered from the project's picture; none when it rendered none.
QIcon WindowIcon()
{
    QIcon icon;
    for (QDirIterator it(":/icons"); it.hasNext();)
        icon.addFile(it.next());
    return icon;
}

} // namespace

int main(int argc, char** argv)
{
    // Answered before the application starts, so that they need no display.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kamdex::app::kUsage;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "kamdex " << KAMDEX_VERSION << '\n';
            return 0;
        }
    }
    QApplication app(argc, argv);
    // The settings store lives in <configuration folder>/Holvant/Kamdex.
    QApplication::setOrganizationName("Holvant");
    QApplication::setApplicationName("Kamdex");
    // Ties the windows to the installed desktop entry (task bar icon, Wayland application id).
    QApplication::setDesktopFileName("org.kamdex.Kamdex");
    QApplication::setWindowIcon(WindowIcon());
    kamdex::RegisterDeviceFilters();

    std::vector<std::string> paths;
    std::string tourFolder;
    bool quitWhenShown = false;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const std::string arg = args[i].toStdString();
        if (arg == "--screenshot-tour" && i + 1 < args.size())
            tourFolder = args[++i].toStdString();
        else if (arg == "--quit-when-shown")
            quitWhenShown = true;
        else if (!arg.empty() && arg[0] != '-')
            // Documents are compared by path: a relative one is made absolute.
            paths.push_back(std::filesystem::absolute(arg).lexically_normal().string());
    }

    kamdex::TSettingsStore store(kamdex::TSettingsStore::DefaultPath());
    kamdex::ui::TGuiUserInteraction ui;
    kamdex::ui::TQtFileDialogs dialogs(nullptr);
    kamdex::ui::TSteuerung window({ui, dialogs, store}, paths);
    ui.SetParent(&window);
    window.show();
    if (quitWhenShown)
        // For start-up timing: the first event after the window was shown ends the program.
        QTimer::singleShot(0, &app, [] {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            QApplication::exit(0);
        });
    if (!tourFolder.empty())
        return kamdex::app::RunScreenshotTour(window, tourFolder);
    return QApplication::exec();
}
