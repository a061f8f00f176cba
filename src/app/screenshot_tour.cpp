/*
 * Drives the main window through a fixed series of states and photographs each one with TTour.
 * Each document is built by MakeDocument or MakeUnsupportedDocument, filled through the document's
 * own edit calls, opened, maximised, shown on one page and shot, then dropped unsaved with
 * CloseAll before the next. The editing part runs in one try block: any exception prints a line on
 * stderr and ends the tour with exit code 1. Standalone dialogs follow, then the chapter functions
 * from tour.h in their declared order, each in its own try and followed by CloseAll. The exit code
 * is 0 only when no picture failed.
 */
#include "app/screenshot_tour.h"
#include "app/tour.h"

#include "base/format.h"
#include "devices/new_document.h"
#include "document/document.h"
#include "document/logic_edits.h"
#include "document/logic_view.h"
#include "image/device_table.h"
#include "image/config_params.h"
#include "image/eerom.h"
#include "image/filter_document.h"
#include "image/filter_factory.h"
#include "ui/cam_grid.h"
#include "ui/cam_operation_dlg.h"
#include "ui/copy_dialog.h"
#include "ui/copy_dialog_actions.h"
#include "ui/cam_page.h"
#include "ui/comment_page.h"
#include "ui/info_dialogs.h"
#include "ui/logic_editor.h"
#include "ui/logic_list.h"
#include "ui/logic_page.h"
#include "ui/main_window.h"
#include "ui/new_document_dialog.h"
#include "ui/program_panel.h"
#include "ui/program_window.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <functional>
#include <tuple>
#include <vector>

namespace kamdex::app {

namespace {

// A document of a device the program window cannot show: only its type code and a length.
std::string MakeUnsupportedDocument(const std::string& path)
{
    // The image is 64 bytes long with only byte 1, the type code, set. The checksum is updated
    // after that byte is written, so it is computed over the final contents before the file is
    // saved.
    TEEROM image;
    image.SetSize(64);
    image.SetByte(1, static_cast<uint8_t>(IndexToTypeCode(19)));
    image.UpdateChecksum();
    image.SaveToFile(path);
    return path;
}

// Fills a compact document as a user would on the cam page: names, cams, angle-time cams, cams
// that wrap over the zero position, dead times and remarks.
void FillCamPage(TDocument& doc)
{
    // What the configuration wizard sets: separate on and off dead times, four angle-time
    // outputs, a turn direction per output.
    doc.Edit(TDocumentChange::Configuration, [](TQarnFilter& f) {
        // These configuration edits are made before any cam is written, so the cams, dead times
        // and directions below are entered under this configuration.
        f.SetDeadTimeMode(4);
        f.SetAngleTimeOutputCount(4);
        f.SetDirectionOutputs(true);
    });
    // at(p) turns a percentage of the position range into a position, rounding down, in 64 bits so
    // that range * percent cannot overflow an int. With a range of 3600, at(5) is 180 and at(55)
    // is 1980.
    const auto range = static_cast<int64_t>(doc.Filter().GetPositionRange());
    const auto at = [range](int percent) { return range * percent / 100; };
    const char* names[] = {"Greifer", "Presse", "Stanze", "Kleber", "Foerder", "Schieber", "Messer", "Auswurf"};
    // Each output o gets two range cams at 5–20% and 40–55%, both shifted by 3·o percent, so the
    // bars step across the grid from row to row. Output 8 is shifted by at(24): its cams run
    // 29–44% and 64–79%.
    for (int o = 1; o <= 8; ++o) {
        doc.SetOutputName(o, names[o - 1]);
        const int64_t shift = at(3 * o);
        doc.SetCamText(o, Sprintf("%d-%d;%d-%d;", at(5) + shift, at(20) + shift, at(40) + shift, at(55) + shift));
    }
    doc.SetCamText(9, Sprintf("%d-%d;", at(85), at(10)));       // over the zero position
    // Output 10 gets one cam from 90% to 5% that wraps over zero, and one ordinary cam from 30% to
    // 60%.
    doc.SetCamText(10, Sprintf("%d-%d;%d-%d;", at(90), at(5), at(30), at(60)));
    // Outputs 2 and 3 are set a second time with the '#' form, one position and one number per
    // entry, so the grid also shows the angle-time cams that the four angle-time outputs above
    // allow.
    doc.SetCamText(2, Sprintf("%d#250;%d#100;", at(10), at(60)));
    doc.SetCamText(3, Sprintf("%d#50;", at(30)));
    // Output 1 gets two dead-time values, at indexes 0 and 1, as the separate on and off mode
    // allows. Output 4 gets only the value at index 0.
    doc.SetDeadTime(1, 0, "12");
    doc.SetDeadTime(1, 1, "8");
    doc.SetDeadTime(4, 0, "25");
    doc.SetRemark(1, "Greifer schliesst");
    doc.SetRemark(9, "Nocke über Null");
    // Output 1 is stepped once and output 4 twice, so the two outputs show different steps of the
    // direction setting.
    doc.StepDirection(1);
    doc.StepDirection(4);
    doc.StepDirection(4);
}

// Cams in some programs, so that the quick select has used and unused ones to show.
void FillPrograms(TDocument& doc)
{
    const auto range = static_cast<int64_t>(doc.Filter().GetPositionRange());
    // Programs 1, 6, 11, … each get one cam from a tenth to a third of the range, on output 1 + p
    // % 7. Program 1 uses output 2, program 6 uses output 7, and program 11 uses output 5.
    for (int p = 1; p < doc.Filter().GetProgramCount(); p += 5) {
        doc.Filter().SelectProgram(p);
        doc.SetCamText(1 + p % 7, Sprintf("%d-%d;", range / 10, range / 3));
    }
    // Program 0 is selected again, so the pages shot afterwards show program 0 and not the last
    // program filled.
    doc.Filter().SelectProgram(0);
}

// An I/O-mapped device with its last sixteen pins as outputs, some with cams.
void FillPins(TDocument& doc)
{
    doc.Edit(TDocumentChange::Configuration, [](TQarnFilter& f) { f.SetParamText(kParamOutputs, "16"); });
    const auto range = static_cast<int64_t>(doc.Filter().GetPositionRange());
    const int last = doc.Filter().GetOutputCount();
    // Cams go on every third pin from last − 15 up to last, six pins in all. Each cam spans (pin %
    // 5)/8 to (pin % 5 + 2)/8 of the range: a pin numbered 97 (97 % 5 == 2) gets 2/8 to 4/8.
    for (int pin = last - 15; pin <= last; pin += 3)
        doc.SetCamText(pin, Sprintf("%d-%d;", range * (pin % 5) / 8, range * (pin % 5 + 2) / 8));
}

// Logic records as a user adds them on the logic page: outputs and marks, some combined.
void FillLogic(TDocument& doc)
{
    // The input count is set before the view is taken, so the view and the choices read from it
    // include the eight inputs.
    doc.Edit(TDocumentChange::Configuration, [](TQarnFilter& f) { f.SetLogicInputCount(8); });
    const TLogicView view = LogicViewOf(doc.Filter());
    // The loop takes three entries below targetCount (0, 2 and 5) and two from it on (targetCount
    // and targetCount + 3). This gives records of both kinds that the comment above names.
    const int marks = NewRecordChoices(view).targetCount;
    for (const int entry : {0, 2, 5, marks, marks + 3}) {
        TLogicRecord r = NewLogicRecord(view, doc.Filter().CurrentProgram(), entry);
        AddLogicRecord(doc, r);
        // The first record of each kind is extended after it was added: two combinations, operands
        // in slots 0 and 1, a token choice and a delay of 40. ReplaceLogicRecord then writes the
        // changed copy back over the stored record.
        if (entry == 0 || entry == marks) {
            r.AppendCombination(doc.Filter().UserInteraction());
            r.AppendCombination(doc.Filter().UserInteraction());
            ApplyOperandChoice(view, r, 0, kOperandInput, 2);
            ApplyOperandChoice(view, r, 1, kOperandCam, 4);
            ApplyTokenChoice(r, 5, 3);
            r.Delay = 40;
            ReplaceLogicRecord(doc, r);
        }
    }
}

// The copy dialog in each of its modes and the cam operation dialog on each page, for the
// selected output of a filled cam page.
void ShootEditingDialogs(TTour& tour, ui::TBasisNSWForm& form)
{
    TQarnFilter& f = form.Document().Filter();
    ui::TCopyDialog& copy = form.CopyActions()->CopyDialog();
    // Programs are numbered from 0 and outputs from 1, as in the fills above. The from and to
    // output both start at the output currently selected.
    copy.SetProgramLimits(0, f.ProgramCount() - 1);
    copy.SetOutputLimits(1, f.GetOutputCount());
    copy.Numbers().fromOutput = copy.Numbers().toOutput = f.CurrentOutput();
    // For each mode, SetMode and Prepare run before show, so the dialog is shot in that mode's
    // layout. Hiding the dialog after each shot lets the same dialog be reused for the next mode.
    for (const auto& [mode, picture] : {std::pair{TCopyMode::OutputCopy, "copy-output-copy"},
                                        std::pair{TCopyMode::OutputMove, "copy-output-move"},
                                        std::pair{TCopyMode::ProgramCopy, "copy-program-copy"},
                                        std::pair{TCopyMode::ProgramMove, "copy-program-move"}}) {
        copy.SetMode(mode);
        copy.Prepare();
        copy.show();
        tour.Shoot(&copy, picture);
        copy.hide();
    }
    ui::TCamOperationDlg& cams = form.CopyActions()->CamDialog();
    // The input is loaded once. Each page is then prepared on its own before it is shown and shot.
    cams.Load(f.CamOperationInput());
    for (const auto& [page, picture] : {std::pair{TCamOperation::Move, "camop-move"},
                                        std::pair{TCamOperation::New, "camop-new"},
                                        std::pair{TCamOperation::Delete, "camop-delete"},
                                        std::pair{TCamOperation::Periodic, "camop-periodic"}}) {
        cams.Prepare(page);
        cams.show();
        tour.Shoot(&cams, picture);
        cams.hide();
    }
}

} // namespace

int RunScreenshotTour(ui::TSteuerung& window, const std::string& folder)
{
    QDir().mkpath(QString::fromStdString(folder));
    // The window may still change while its first activation runs, so the events are processed
    // until that is done. The size is then set again, so every picture has the same 1100×720
    // frame.
    window.resize(1100, 720);
    Settle();
    while (!window.FirstActivationDone())
        Settle();
    window.resize(1100, 720);
    TTour tour(window, folder);

    // Shot before any document is open.
    tour.Shoot(&window, "main-empty");

    try {
        // One document at a time, full size; then several side by side.
        auto* qarn24 = tour.Open(tour.MakeDocument("QARN 24", "Presse3.KDX"));
        tour.MaximiseActive();
        qarn24->ShowPage(ui::TBasisNSWForm::Page::Config);
        tour.Shoot(&window, "program-config-qarn24");
        qarn24->ShowPage(ui::TBasisNSWForm::Page::Comment);
        tour.Shoot(&window, "program-comment-qarn24");
        // The programs are filled before the quick select is opened, so it has used and unused
        // programs to show. The toggle runs twice: once to open it for the shot and once to close
        // it.
        FillPrograms(qarn24->Document());
        qarn24->ShowPage(ui::TBasisNSWForm::Page::Cams);
        qarn24->Panel()->ToggleQuickSelect();
        tour.Shoot(&window, "cams-quick-select-64");
        qarn24->Panel()->ToggleQuickSelect();
        FillCamPage(qarn24->Document());
        // Settle lets the grid take in the cam-page edits before the column widths are fitted to
        // them.
        Settle();
        qarn24->CamPage()->Grid()->FitColumns();        // "Spalten anpassen"
        qarn24->SetZoom(100);
        tour.Shoot(&window, "cams-qarn24-zoom100");
        qarn24->SetZoom(400);
        tour.Shoot(&window, "cams-qarn24-zoom400");
        // The zoom is set back to 100, so the dialogs and the logic page that follow see the
        // normal zoom.
        qarn24->SetZoom(100);
        ShootEditingDialogs(tour, *qarn24);
        FillLogic(qarn24->Document());
        Settle();
        qarn24->ShowPage(ui::TBasisNSWForm::Page::Logic);
        // The operand panel is a popup window of its own, which a grab of the main window does not
        // include. ShootWithPopup draws it in at its place on screen.
        qarn24->LogicPage()->List()->Select(0);
        qarn24->LogicPage()->List()->repaint();
        qarn24->LogicPage()->List()->OpenEditor(4);
        tour.ShootWithPopup(&window, qarn24->LogicPage()->List()->OperandPanel(), "logic-qarn24-operands");
        // The open editors are hidden before the separate new-record dialog is shown.
        qarn24->LogicPage()->List()->HideEditors();
        // The new-record dialog with the targets and marks of the program, one chosen.
        ui::TLogicEditor& editor = *qarn24->LogicPage()->Editor();
        // The entries are read from a fresh view of the filled document, and row 2 is selected so
        // that one entry shows as chosen.
        editor.SetEntries(NewRecordChoices(LogicViewOf(qarn24->Document().Filter())).entries);
        editor.List()->setCurrentRow(2);
        editor.show();
        tour.Shoot(&editor, "logic-new-record");
        editor.hide();
        tour.CloseAll();

        auto* qarn100 = tour.Open(tour.MakeDocument("QARN 100", "Pins100.KDX"));
        tour.MaximiseActive();
        FillPins(qarn100->Document());
        qarn100->ShowPage(ui::TBasisNSWForm::Page::Cams);
        Settle();
        qarn100->CamPage()->Grid()->FitColumns();
        // The list is scrolled to the bottom, where the last sixteen pins and their cams are.
        qarn100->CamPage()->Grid()->scrollToBottom();
        tour.Shoot(&window, "cams-qarn100-pins");
        tour.CloseAll();

        // Each model's configuration page is shot in a window of its own, and the window is closed
        // before the next model.
        for (const auto& [model, file, picture] :
             {std::tuple{"QARN 1", "Verpackung.KDX", "program-config-qarn1"},
              std::tuple{"QARN 100", "Foerderband.KDX", "program-config-qarn100"},
              std::tuple{"QARN 2000", "Linie2000.KDX", "program-config-qarn2000"}}) {
            tour.Open(tour.MakeDocument(model, file))->ShowPage(ui::TBasisNSWForm::Page::Config);
            tour.MaximiseActive();
            tour.Shoot(&window, picture);
            tour.CloseAll();
        }

        auto* qarn200 = tour.Open(tour.MakeDocument("QARN 200", "Modul200.KDX"));
        tour.MaximiseActive();
        qarn200->ShowPage(ui::TBasisNSWForm::Page::Tracks);
        tour.Shoot(&window, "program-tracks-qarn200");
        tour.CloseAll();

        // The analog page: a curve of many points on output 1, a ramp on output 2.
        auto* analog = tour.Open(tour.MakeDocument("QARN 24", "Analog24.KDX"));
        tour.MaximiseActive();
        // Inside the edit, 120 curve points are spread evenly over the range, each at 5000 plus
        // 4000·sin(2π·at/range). One full period spans the range, so the point at range/4 has the
        // value 9000. The ramp has four points, at 0, ¼, ½ and ¾ of the range, with the values
        // 2000, 4000, 6000 and 8000.
        analog->Document().Edit(TDocumentChange::Configuration, [](TQarnFilter& f) {
            const auto range = static_cast<int>(f.GetPositionRange());
            std::vector<std::string> wave, ramp;
            for (int i = 0; i < 120; ++i) {
                const int at = i * range / 120;
                wave.push_back(Sprintf("%d=%d", at, 5000 + static_cast<int>(4000 * std::sin(at * 6.2832 / range))));
            }
            for (int i = 0; i < 4; ++i)
                ramp.push_back(Sprintf("%d=%d", i * range / 4, 2000 * (i + 1)));
            // The analog output count is set before the values, so that outputs 1 and 2 exist when
            // their points are assigned.
            f.SetAnalogOutputCount(2);
            f.SetAnalogValues(1, wave);
            f.SetAnalogValues(2, ramp);
        });
        Settle();
        analog->ShowPage(ui::TBasisNSWForm::Page::Analog);
        tour.Shoot(&window, "program-analog-qarn24");
        tour.CloseAll();

        tour.Open(MakeUnsupportedDocument(tour.DocumentPath("Fremdgeraet.KDX")));
        tour.MaximiseActive();
        tour.Shoot(&window, "program-unsupported");
        tour.CloseAll();

        // These reopen the files MakeDocument saved earlier. CloseAll dropped the later edits
        // unsaved, so the files open as they were first made.
        for (const char* file : {"Presse3.KDX", "Verpackung.KDX", "Foerderband.KDX", "Linie2000.KDX"})
            tour.Open(tour.DocumentPath(file));
        // The window's own actions, looked up by name, tile the windows and then cascade them.
        window.Action("actTileVertical")->trigger();
        tour.Shoot(&window, "main-tiled");
        window.Action("actOverlap")->trigger();
        tour.Shoot(&window, "main-cascaded");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tour: %s\n", e.what());
        return 1;
    }

    // These dialogs are shot outside the try block, each closed right after its shot.
    ui::TNewDocumentDialog newDocument(&window);
    newDocument.show();
    tour.Shoot(&newDocument, "new-document");
    newDocument.close();

    QWidget* hint = ui::ShowNewHint(&window);
    tour.Shoot(hint, "new-hint");
    hint->close();

    QDialog* errors = ui::ShowErrorList(&window);
    tour.Shoot(errors, "error-list");
    errors->close();

    QDialog* about = ui::ShowAboutBox(&window);
    tour.Shoot(about, "about");
    about->close();

    tour.CloseAll();
    // Each chapter has its own try block, so an exception names its message and ends the tour.
    // CloseAll after each chapter drops whatever documents it left open.
    for (const auto chapter : {TourDeviceWindows, TourNetObserver, TourOnline, TourTerminal, TourWizards, TourCompare,
                               TourOptions, TourPrint}) {
        try {
            chapter(tour);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "tour: %s\n", e.what());
            return 1;
        }
        tour.CloseAll();
    }
    // Blank pictures and pictures that could not be saved both count as failures.
    return tour.Failures() == 0 ? 0 : 1;
}

} // namespace kamdex::app
