/*
 * Saves and restores the main window's session in the settings store: the option pages, the colour
 * table, the window bounds and the lists of open and recent files. Start-up runs once, deferred
 * from the first show into FirstActivation. FirstActivation reads the store, reopens documents,
 * then writes the session back and marks that as the store's baseline. On exit, ExitQuestions
 * offers to save each program window, rebuilds the open-file list and writes and flushes the
 * store; closeEvent then closes every program window.
 */
#include "base/format.h"
#include "base/user_interaction.h"
#include "document/document.h"
#include "image/document_file.h"
#include "platform/settings_store.h"
#include "ui/main_window.h"
#include "ui/program_window.h"
#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMimeData>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace kamdex::ui {

namespace {

constexpr std::string_view kPosSize = "PosSize";
constexpr std::string_view kFiles = "Files";
constexpr std::string_view kColour = "Color";
constexpr std::string_view kRecent = "RecentFiles";
// File lists are stored as one string joined by CRLF.
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kColourTableUnreadable = "Die Farbtabelle kann nicht gelesen werden; es gelten die Standardfarben.";

// Empty pieces are dropped, and a lone LF stays inside a line: "a", CRLF, CRLF, "b" gives {"a",
// "b"}.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find(kLineBreak, start), text.size());
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + kLineBreak.size();
    }
    return lines;
}

// Separators go only between entries, so an empty entry is lost on the way back: {"a", "", "b"} is
// joined with two CRLFs in a row and read back as {"a", "b"}.
std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : std::string(kLineBreak)) + line;
    return text;
}

// Four little-endian 32-bit signed integers: left, top, width, height.
std::vector<uint8_t> PosSizeBytes(const QRect& r)
{
    std::vector<uint8_t> bytes;
    // Each value passes through uint32_t before the shift, so a negative value comes out in two's
    // complement: -2 gives FE FF FF FF.
    for (const int v : {r.x(), r.y(), r.width(), r.height()})
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> shift));
    return bytes;
}

std::optional<QRect> PosSizeRect(const std::vector<uint8_t>& bytes)
{
    // Any length but 16 is rejected, so RestoreBounds keeps its default bounds.
    if (bytes.size() != 16)
        return std::nullopt;
    std::array<int32_t, 4> v{};
    for (size_t i = 0; i < 4; ++i) {
        uint32_t u = 0;
        // Bytes are read highest first, which undoes PosSizeBytes: FE FF FF FF gives 0xFFFFFFFE,
        // which as an int32_t is -2.
        for (int b = 3; b >= 0; --b)
            u = (u << 8) | bytes[i * 4 + static_cast<size_t>(b)];
        v[i] = static_cast<int32_t>(u);
    }
    return QRect(v[0], v[1], v[2], v[3]);
}

} // namespace

void TSteuerung::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (firstActivation_) {
        firstActivation_ = false;
        // After the window is on the screen, as the first event of the running program.
        QTimer::singleShot(0, this, &TSteuerung::FirstActivation);
    }
    // CheckPortC is forced on here, again after ReadPages and again before each write, so no
    // stored value turns it off.
    portPage_.SetChecked("CheckPortC", true);
}

void TSteuerung::FirstActivation()
{
    status_[3]->setText(Q(VersionString()));
    if (store_.Damaged())
        ui_.Message(Sprintf(kKeyCannotBeOpened, std::string(kSettingsKey)), MessageKind::Error);
    ReadPages();
    // ReadPages has just loaded the port page from the store, which would otherwise replace the
    // value set at show.
    portPage_.SetChecked("CheckPortC", true);
    ReadColours();
    // No port is chosen until the device windows exist.
    PortStatusChanged(0, 0, "");
    RestoreBounds();
    ReopenDocuments();
    // Actions are updated only after the documents are open, since rules look at the active
    // program window.
    UpdateActions();
    NotifyToolbarChanged();
    // What start-up would write is no change of the user's: a store that could not be read keeps
    // its file until something really changes.
    WriteSession();
    store_.MarkBaseline();
    started_ = true;
}

void TSteuerung::ReadPages()
{
    // A first start is a store with no key for the user-interface page.
    const bool firstStart = !store_.HasKey(userInterfacePage_.Key());
    userInterfacePage_.Read(store_);
    if (firstStart) {
        // Until the settings dialog offers the toolbar boxes, a first start shows every group.
        for (const char* box : {"stDatei", "stZoom", "stTransfer", "stWindow", "stPortSelect"})
            userInterfacePage_.SetChecked(box, true);
        userInterfacePage_.SetChecked("rbList", true);
    }
    colourPage_.Read(store_);
    // A colour page read without any list entries is replaced by a newly made ColourPage.
    if (colourPage_.Control("ColorList").items.empty())
        colourPage_ = ColourPage();
    portPage_.Read(store_);
}

void TSteuerung::ReadColours()
{
    const auto value = store_.Value(kSettingsKey, kColour);
    // When no table is stored, the current colours stay and no message is shown. A value that is
    // not bytes, or bytes that SetBytes rejects, gives the message.
    if (value) {
        const auto* bytes = std::get_if<std::vector<uint8_t>>(&*value);
        if (!bytes || !colours_.SetBytes(*bytes))
            ui_.Message(std::string(kColourTableUnreadable), MessageKind::Error);
    }
    NotifyColoursChanged();
}

void TSteuerung::RestoreBounds()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The default is the available area inset by 10 on each side: 0,0,1920,1040 gives
    // 10,10,1900,1020.
    QRect bounds(area.x() + 10, area.y() + 10, area.width() - 20, area.height() - 20);
    if (const auto bytes = store_.Binary(kSettingsKey, kPosSize))
        if (const auto stored = PosSizeRect(*bytes))
            bounds = *stored;
    // A position from another screen layout is brought back onto the visible screen.
    bounds.setWidth(std::clamp(bounds.width(), 200, area.width()));
    bounds.setHeight(std::clamp(bounds.height(), 150, area.height()));
    // QRect's right() is one less than left plus width, hence the +1. On that area with width 800,
    // a stored left of 2500 moves to 1120 and a left of -1500 moves to 0.
    bounds.moveLeft(std::clamp(bounds.left(), area.left(), area.right() + 1 - bounds.width()));
    bounds.moveTop(std::clamp(bounds.top(), area.top(), area.bottom() + 1 - bounds.height()));
    setGeometry(bounds);
}

void TSteuerung::ReopenDocuments()
{
    recentFiles_ = SplitLines(store_.String(kSettingsKey, kRecent).value_or(""));
    RebuildRecentMenu();
    openFiles_ = SplitLines(store_.String(kSettingsKey, kFiles).value_or(""));
    std::vector<std::string> paths = openFiles_;
    // A module file on the command line stands for its document, which may be open already.
    for (const std::string& given : commandLinePaths_)
        if (const std::string path = DocumentPathFor(given); std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    // Each path is opened on its own: one that fails is reported with its path, and the rest still
    // open.
    for (const std::string& path : paths) {
        try {
            OpenDocument(path);
        } catch (const std::exception& e) {
            ui_.Message(std::string(kErrorWhileLoading) + "\n" + path + "\n" + e.what(), MessageKind::Error);
        }
    }
}

void TSteuerung::closeEvent(QCloseEvent* event)
{
    // Once an exit has been agreed, any further close is accepted without asking again.
    if (exiting_) {
        event->accept();
        return;
    }
    if (!ExitQuestions()) {
        event->ignore();
        return;
    }
    exiting_ = true;
    busy_ = true;
    // The save questions are over. The flag is set before the windows are closed, so they carry it
    // while closing.
    for (TBasisNSWForm* form : ProgramWindows())
        form->CloseConfirmed = true;
    mdi_->closeAllSubWindows();
    event->accept();
}

bool TSteuerung::ExitQuestions()
{
    // The open-file list is rebuilt from the windows open now.
    openFiles_.clear();
    bool cancelled = false;
    for (TBasisNSWForm* form : ProgramWindows()) {
        const TDocument& document = form->Document();
        // A window with no file is always asked about. After a cancel no more questions come, but
        // the loop goes on listing files.
        if (!cancelled && (!document.HasFile() || document.Modified())) {
            const Answer answer = ui_.Confirm(Sprintf(kSaveQuestion, S(form->Caption())), Buttons::YesNoCancel);
            // A save that did not happen (Save As cancelled, a write failure) stops the exit like Cancel.
            if (answer == Answer::Yes)
                cancelled = SaveWindow(form) != TSaveResult::Saved;
            else if (answer != Answer::No)
                cancelled = true;
        }
        // Every window with a file is listed, whatever was answered.
        if (form->Document().HasFile())
            openFiles_.push_back(form->Document().FileName());
    }
    // The session is written and flushed even when the exit was cancelled; a failed flush is shown
    // but does not stop the exit.
    WriteSession();
    try {
        store_.Flush();
    } catch (const std::exception& e) {
        ui_.Message(std::string(kCannotWriteColours) + "\n" + std::string(kCannotWriteFiles) + "\n"
                        + std::string(kCannotWritePosSize) + "\n" + e.what(),
                    MessageKind::Error);
    }
    return !cancelled;
}

void TSteuerung::WriteSession()
{
    portPage_.SetChecked("CheckPortC", true);
    userInterfacePage_.Write(store_);
    colourPage_.Write(store_);
    portPage_.Write(store_);
    store_.Set(kSettingsKey, kColour, colours_.Bytes());
    store_.Set(kSettingsKey, kFiles, JoinLines(openFiles_));
    store_.Set(kSettingsKey, kRecent, JoinLines(recentFiles_));
    // normalGeometry gives the unmaximised bounds, so a maximised window stores the size it
    // returns to.
    store_.Set(kSettingsKey, kPosSize, PosSizeBytes(normalGeometry()));
}

void TSteuerung::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag that carries URLs is accepted; dropEvent then opens only the local files, each in
    // its own Guard call.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TSteuerung::dropEvent(QDropEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            Guard([this, path = url.toLocalFile().toStdString()] { OpenDocument(path); });
    event->acceptProposedAction();
}

} // namespace kamdex::ui
