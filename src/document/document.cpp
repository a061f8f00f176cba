/*
 * Holds one program window's model together with its file name and a snapshot history for undo and
 * redo. Open and FromImage create the model; Bind gives it the user interaction and forwards its
 * signals as TDocumentChange values. Every edit goes through Edit, which captures a base state
 * before the first edit, applies the change, and lets Record store a new snapshot, merge it into
 * the previous one, or drop the step. The modified flag is true whenever the history position
 * differs from the saved one set by SaveTo. Undo and Redo rebuild the model from a stored state.
 */
#include "document/document.h"

#include "document/texts.h"
#include "devices/io_texts.h"
#include "image/document_file.h"
#include "image/filter_document.h"
#include "image/filter_factory.h"

#include <filesystem>

namespace kamdex {

namespace {
// The mapping parameters an I/O-mapped device forgets when it is cleared.
} // namespace

std::unique_ptr<TDocument> TDocument::Open(const std::string& path, IUserInteraction& ui)
{
    auto filter = OpenDocument(path, ui);
    // An older editor's file is read, never written: its first save asks for a document name.
    const bool hasFile = !IsPrecamPath(path);
    return std::unique_ptr<TDocument>(new TDocument(std::move(filter), path, hasFile, ui));
}

std::unique_ptr<TDocument> TDocument::FromImage(std::unique_ptr<TEEROM> image, const std::string& fileName,
                                                IUserInteraction& ui)
{
    auto filter = TFilterTool::FilterFromImage(std::move(image), ui);
    filter->SetName(fileName);
    // An upload or a new document starts out unmodified even though it has no file.
    filter->SetModified(false);
    return std::unique_ptr<TDocument>(new TDocument(std::move(filter), fileName, false, ui));
}

TDocument::TDocument(std::unique_ptr<TQarnFilter> filter, std::string fileName, bool hasFile, IUserInteraction& ui)
    : ui_(ui), filter_(std::move(filter)), fileName_(std::move(fileName)), hasFile_(hasFile)
{
    // Bind must run for every new filter: here, and in MoveTo after a restore.
    Bind();
}

TDocument::~TDocument() = default;

void TDocument::Bind()
{
    filter_->SetUserInteraction(ui_);
    // Each lambda holds this and re-emits one model signal as one document change.
    filter_->OnModifiedChanged.Connect([this] { OnChanged.Emit(TDocumentChange::Modified); });
    filter_->OnUsageChanged.Connect([this] { OnChanged.Emit(TDocumentChange::Usage); });
    filter_->OnRecordCountChanged.Connect([this] { OnChanged.Emit(TDocumentChange::RecordCount); });
    filter_->OnDataChanged.Connect([this] { OnChanged.Emit(TDocumentChange::Data); });
}

std::string TDocument::Caption() const
{
    // Everything from the first dot on is dropped: "/work/press.v2.kdx" gives "press", and a name
    // without a dot stays whole.
    const std::string name = std::filesystem::path(fileName_).filename().string();
    return name.substr(0, name.find('.'));
}

bool TDocument::SaveTo(const std::string& path)
{
    // A failed save leaves the history, the clean mark and the modified flag as they were.
    if (!SaveDocument(*filter_, path))
        return false;
    // The save wrote the model as it is now; that state becomes the clean one.
    if (!states_.empty()) {
        try {
            TDocumentState now = CaptureState(*filter_);
            // Only a state that differs from the current snapshot becomes a new step, and the redo
            // states beyond the position are dropped first.
            if (!(now == states_[position_])) {
                states_.resize(position_ + 1);
                states_.push_back(std::move(now));
                ++position_;
            }
        } catch (const std::exception&) {
        }
    }
    // With no history yet, position_ is 0, so clean_ becomes 0 and the base snapshot taken at the
    // first edit counts as saved.
    clean_ = static_cast<long>(position_);
    // Without this, the next typed edit could merge into the saved step and move the saved state
    // out of the history.
    lastMerge_ = 0;
    filter_->SetModified(false);
    return true;
}

bool TDocument::Save()
{
    if (!SaveTo(fileName_))
        return false;
    hasFile_ = true;
    return true;
}

bool TDocument::SaveAs(const std::string& path)
{
    if (!SaveTo(path))
        return false;
    fileName_ = path;
    filter_->SetName(path);
    hasFile_ = true;
    return true;
}

void TDocument::EnsureBase()
{
    if (!states_.empty())
        return;
    // The state before the first edit is captured only now, so opening a document costs nothing.
    try {
        // If capturing fails, states_ stays empty and the next edit tries again.
        states_.push_back(CaptureState(*filter_));
        position_ = 0;
    } catch (const std::exception&) {
        // A model that cannot be written has no state to return to; its edits are not undoable.
    }
}

void TDocument::Edit(TDocumentChange change, const std::function<void(TQarnFilter&)>& edit, int mergeKey)
{
    EnsureBase();
    // The edit runs even without a history; Record then only emits the change.
    edit(*filter_);
    Record(change, mergeKey);
}

void TDocument::Record(TDocumentChange change, int mergeKey)
{
    if (!states_.empty()) {
        try {
            // A capture equal to the current snapshot records nothing, so an edit that changed
            // nothing adds no step.
            TDocumentState now = CaptureState(*filter_);
            if (!(now == states_[position_])) {
                states_.resize(position_ + 1);
                // A merge needs the same nonzero key as the last recorded edit, a step before it,
                // and a current position that is not the saved one, so typing after a save starts
                // a new step.
                const bool merge = mergeKey != 0 && mergeKey == lastMerge_ && position_ > 0
                                   && static_cast<long>(position_) != clean_;
                if (merge && now == states_[position_ - 1]) {
                    // The merged edits ended where they began (a drag back to its start): no step.
                    states_.pop_back();
                    --position_;
                    // Clearing the key makes the next edit start a fresh step instead of merging.
                    mergeKey = 0;
                } else if (merge) {
                    states_[position_] = std::move(now);
                } else {
                    states_.push_back(std::move(now));
                    ++position_;
                    // With 102 states the oldest is dropped and every index shifts down by one; a
                    // clean mark at 0 becomes -1, so the document stays modified until the next
                    // save.
                    if (states_.size() > kHistoryLimit) {
                        states_.erase(states_.begin());
                        --position_;
                        clean_ = clean_ > 0 ? clean_ - 1 : -1;
                    }
                }
            }
            // This is also reached when nothing changed, so an unchanged edit with a different key
            // still ends a merge chain.
            lastMerge_ = mergeKey;
            FollowCleanState();
        } catch (const std::exception&) {
            // The model cannot be written as it is now; the edit stays and the document is modified.
            lastMerge_ = 0;
        }
    }
    // The change is emitted whether or not a step was recorded.
    OnChanged.Emit(change);
}

void TDocument::FollowCleanState()
{
    filter_->SetModified(static_cast<long>(position_) != clean_);
}

TParamAcceptance TDocument::SetParamValue(int id, const std::string& text, bool asPickList)
{
    TConfigParamProps props = filter_->GetParamProps(id);
    // A pick-list value is checked with the pick-list style, whatever style the parameter has.
    if (asPickList)
        props.Style = EditStyle::PickList;
    TParamAcceptance acceptance = AcceptParamValue(props, text);
    if (acceptance.accepted)
        Edit(TDocumentChange::Configuration, [&](TQarnFilter& f) { f.SetParamText(id, text); });
    return acceptance;
}

void TDocument::SetComment(const std::string& text)
{
    // An unchanged comment records no step and leaves the merge chain as it is.
    if (text == filter_->GetComment())
        return;
    constexpr int kCommentTyping = 1;
    Edit(TDocumentChange::Comment, [&](TQarnFilter& f) { f.SetComment(text); }, kCommentTyping);
}

void TDocument::SetIncrementalTrackTexts(const std::vector<std::string>& texts)
{
    Edit(TDocumentChange::Configuration, [&](TQarnFilter& f) { f.SetIncrementalTrackTexts(texts); });
}

TCellEdit TDocument::EditCell(const std::function<TCellEdit(TQarnFilter&)>& edit)
{
    TCellEdit result;
    // The result comes out through the captured reference; the beep sounds after the step is
    // recorded.
    Edit(TDocumentChange::Data, [&](TQarnFilter& f) { result = edit(f); });
    if (result.beep)
        ui_.Beep();
    return result;
}

TCellEdit TDocument::SetOutputName(int output, const std::string& text)
{
    return EditCell([&](TQarnFilter& f) { return EditOutputName(f, output, text); });
}

TCellEdit TDocument::SetCamText(int output, const std::string& text)
{
    return EditCell([&](TQarnFilter& f) { return EditCamText(f, output, text); });
}

TCellEdit TDocument::SetDeadTime(int output, int which, const std::string& text)
{
    return EditCell([&](TQarnFilter& f) { return EditDeadTime(f, output, which, text); });
}

TCellEdit TDocument::SetRemark(int output, const std::string& text)
{
    return EditCell([&](TQarnFilter& f) { return EditRemark(f, output, text); });
}

TCellEdit TDocument::StepDirection(int output)
{
    return EditCell([&](TQarnFilter& f) { return kamdex::StepDirection(f, output); });
}

bool TDocument::ClearDevice()
{
    // An empty device is cleared without asking; both No and Cancel decline.
    if (filter_->UsedRecordCount() > 0 && ui_.Confirm(std::string(kConfirmClearDevice), Buttons::YesNoCancel) != Answer::Yes)
        return false;
    Edit(TDocumentChange::Filter, [](TQarnFilter& f) {
        f.ClearAll();
        // This runs inside the same edit, so clearing the device and resetting the pin maps undo
        // as one step.
        for (int id : f.PinMapsClearedWithDevice())
            f.SetParamText(id, std::string(kNotMapped));
    });
    return true;
}

void TDocument::SetCommentLanguage(const std::string& language)
{
    // This goes around Edit, so the language change makes no undo step.
    filter_->SetLanguageName(language);
    OnChanged.Emit(TDocumentChange::Comment);
}

bool TDocument::CanUndo() const
{
    // Position 0 is the base state captured before the first edit, and nothing comes before it.
    return !states_.empty() && position_ > 0;
}

bool TDocument::CanRedo() const
{
    return !states_.empty() && position_ + 1 < states_.size();
}

void TDocument::Undo()
{
    if (CanUndo())
        MoveTo(position_ - 1);
}

void TDocument::Redo()
{
    if (CanRedo())
        MoveTo(position_ + 1);
}

void TDocument::MoveTo(size_t position)
{
    // The selection and the name are taken from the model being replaced and applied to the
    // restored one.
    const int program = filter_->CurrentProgram();
    const int output = filter_->CurrentOutput();
    auto restored = RestoreState(states_[position], ui_);
    restored->SetName(filter_->Name());
    restored->SelectProgram(program);
    restored->SelectOutput(output);
    filter_ = std::move(restored);
    // The old filter was freed by the assignment above; the restored one gets the user interaction
    // and the forwarded signals again.
    Bind();
    position_ = position;
    // An undo or redo ends any merge chain, so typing afterwards becomes a new step.
    lastMerge_ = 0;
    FollowCleanState();
    OnChanged.Emit(TDocumentChange::Filter);
}

} // namespace kamdex
