// Start-up timing, side by side in one run: process start to the first shown main window of
// kamdex and of a minimal Qt Widgets program (alternating, so both meet the same machine load),
// and the time from opening the largest QARN 2000 document to its first painted program window.
//   startup_timing KAMDEX MINIMAL [RUNS]
#include "base/scripted_user_interaction.h"
#include "devices/device_filters.h"
#include "devices/io_new_document.h"
#include "image/device_table.h"
#include "image/filter_document.h"
#include "image/filter_factory.h"
#include "platform/settings_store.h"
#include "ui/file_dialogs.h"
#include "ui/main_window.h"
#include "ui/program_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace kamdex;

// Milliseconds from starting the program to its "shown" line.
double TimeToShown(const QString& program)
{
    // The clock starts before the process does, so process creation counts too. Lines not starting
    // with "shown" are read and dropped, and between checks the loop waits up to 5 ms for more
    // output.
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(program, {"--quit-when-shown"});
    // The loop keeps going after the process ends while unread bytes remain, so a "shown" line
    // still buffered after exit is still found.
    while (process.state() != QProcess::NotRunning || process.bytesAvailable() > 0) {
        if (process.canReadLine() && process.readLine().startsWith("shown"))
            break;
        process.waitForReadyRead(5);
    }
    // The time is taken as soon as "shown" is read and before waiting for exit, so shutting the
    // program down is not counted.
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    process.waitForFinished(10000);
    return ms;
}

// Sorts a copy and takes the element at size/2. For an even count that is the upper middle value:
// four values give index 2. An empty list gives 0.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The largest QARN 2000 document: 16 modules of 16 pins, 2000 records each, nearly full of cams.
std::string LargestQarn2000(const QTemporaryDir& dir)
{
    const int index = DeviceIndexByName("QARN 2000").value();
    TNewDocumentOptions options;
    options.records = 2000;
    auto image = NewIoDocumentImage(index, options, std::vector<int>(16, 16));
    TSilentUserInteraction silent;
    auto filter = TFilterTool::FilterFromImage(std::move(image), silent);
    // Fills the first 8 of each module's 16 pins (row module*16+pin) in programs 1 to 30 with
    // eight cams each, 3840 cam texts in all. Program 0 stays empty.
    for (int module = 0; module < 16; ++module)
        for (int pin = 1; pin <= 8; ++pin)
            for (int program = 1; program <= 30; ++program) {
                filter->SelectProgram(program);
                filter->SelectOutput(module * 16 + pin);
                filter->SetCamText("10-20;30-40;50-60;70-80;90-100;110-120;130-140;150-160;");
            }
    const std::string path = dir.filePath("largest.KDX").toStdString();
    filter->SetName(path);
    SaveDocument(*filter, path);
    std::printf("largest QARN 2000 document: %d modules, %d records in use\n", filter->ModuleCount(),
                filter->UsedRecordCount());
    return path;
}

// Only notes that a paint event passed. It returns false, so the watched widget still gets every
// event.
class TPaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_timing KAMDEX MINIMAL [RUNS]\n");
        return 2;
    }
    // The third argument gives the number of runs and is raised to at least 1, so a non-number
    // becomes 1. Without it there are 10 runs.
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;
    std::vector<double> kamdexTimes, minimalTimes;
    // Each round starts the minimal program first and then kamdex, so both meet the same load.
    for (int i = 0; i < runs; ++i) {
        minimalTimes.push_back(TimeToShown(argv[2]));
        kamdexTimes.push_back(TimeToShown(argv[1]));
    }
    const double k = Median(kamdexTimes), m = Median(minimalTimes);
    std::printf("start to first shown main window, median of %d: kamdex %.1f ms, minimal QMainWindow %.1f ms, ratio %.2f\n",
                runs, k, m, m > 0 ? k / m : 0.0);

    RegisterDeviceFilters();
    QTemporaryDir dir;
    const std::string path = LargestQarn2000(dir);
    TScriptedUserInteraction ui;
    ui::TQtFileDialogs files(nullptr);
    TSettingsStore store(dir.filePath("settings.json").toStdString());
    std::vector<double> openTimes;
    for (int i = 0; i < runs; ++i) {
        // A fresh main window is built, shown and settled before the clock starts, so only opening
        // and the first paint are measured.
        ui::TSteuerung window({ui, files, store});
        window.show();
        QApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        window.OpenDocument(path);
        TPaintWatch watch;
        // The watch goes on the program window and on every child it has at this point. A paint in
        // any of them ends the wait.
        ui::TBasisNSWForm* form = window.ActiveProgramWindow();
        form->installEventFilter(&watch);
        for (QWidget* child : form->findChildren<QWidget*>())
            child->installEventFilter(&watch);
        while (!watch.painted)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        openTimes.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        form->CloseConfirmed = true;
    }
    std::printf("open largest QARN 2000 document to first painted program window, median of %d: %.1f ms\n", runs,
                Median(openTimes));
    return 0;
}
