#pragma once
#include "base/signal.h"
#include "base/user_interaction.h"
#include "document/cam_edits.h"
#include "document/document_state.h"
#include "image/config_params.h"
#include "image/qarn_filter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kamdex {

// What changed in a document, so that a view repaints just that.
enum class TDocumentChange {
    Modified,       // the modified flag
    Configuration,  // a configuration value (and with it possibly anything that depends on it)
    Comment,
    Usage,          // records in use
    RecordCount,
    Data,           // cams, dead times, names of the current program
    Filter,         // the filter was replaced (undo, redo): everything is new
};

// What one program window edits: the filter (and with it the model and the image), the file it
// belongs to, and the undo history. Every edit goes through the document and is one undo step;
// the modified flag follows the history's clean state, so undoing back to the saved state leaves
// the document unmodified again.
class TDocument {
public:
    // Opens a document file; raises with the text to show. `ui` must outlive the document.
    static std::unique_ptr<TDocument> Open(const std::string& path, IUserInteraction& ui);
    // A document that has no file yet (an upload, a new document), named `fileName`.
    static std::unique_ptr<TDocument> FromImage(std::unique_ptr<TEEROM> image, const std::string& fileName,
                                                IUserInteraction& ui);

    TDocument(const TDocument&) = delete;
    TDocument& operator=(const TDocument&) = delete;
    ~TDocument();

    TQarnFilter& Filter() { return *filter_; }
    const TQarnFilter& Filter() const { return *filter_; }
    const std::string& FileName() const { return fileName_; }
    // The file name without folder and without anything from its first "." on.
    std::string Caption() const;
    bool HasFile() const { return hasFile_; }
    bool Modified() const { return filter_->Modified(); }

    // Writes the document to FileName (a ".template" name without the settings file). False when
    // the model cannot be turned into an image (the filter has told the user; nothing was
    // written). A write failure raises "Ein Fehler trat beim Speichern der Datei %s auf"; the
    // document then keeps its name, file state and modified flag.
    bool Save();
    // As Save, to another path; the document takes the path only when the save succeeded.
    bool SaveAs(const std::string& path);

    // --- edits: each is one undo step ---
    // Runs an edit of the model. Edits with the same nonzero `mergeKey` that follow each other
    // (typing a comment) make one step.
    void Edit(TDocumentChange change, const std::function<void(TQarnFilter&)>& edit, int mergeKey = 0);
    // A configuration value by the configuration page's rule (as a pick list: stored as given);
    // nothing changes when the value is refused. The answer carries the range message.
    TParamAcceptance SetParamValue(int id, const std::string& text, bool asPickList);
    // The comment of the current comment language.
    void SetComment(const std::string& text);
    void SetIncrementalTrackTexts(const std::vector<std::string>& texts);
    // The cells of the cam page, on an output of the selected program (cam_edits.h). Beeps where
    // the edit says so.
    TCellEdit SetOutputName(int output, const std::string& text);
    TCellEdit SetCamText(int output, const std::string& text);
    TCellEdit SetDeadTime(int output, int which, const std::string& text);
    TCellEdit SetRemark(int output, const std::string& text);
    TCellEdit StepDirection(int output);
    // Clears every record after asking when there are any; false when the user declined.
    bool ClearDevice();

    // Not an edit: which language's comment and remarks are shown and saved as the display
    // language.
    void SetCommentLanguage(const std::string& language);

    bool CanUndo() const;
    bool CanRedo() const;
    void Undo();
    void Redo();

    TSignal<TDocumentChange> OnChanged;

    // Edits that can be undone; the states kept are these and the one before them, and the oldest
    // is dropped beyond that.
    static constexpr size_t kUndoSteps = 100;
    static constexpr size_t kHistoryLimit = kUndoSteps + 1;

private:
    TDocument(std::unique_ptr<TQarnFilter> filter, std::string fileName, bool hasFile, IUserInteraction& ui);
    void Bind();
    void EnsureBase();
    void Record(TDocumentChange change, int mergeKey);
    TCellEdit EditCell(const std::function<TCellEdit(TQarnFilter&)>& edit);
    void MoveTo(size_t position);
    void FollowCleanState();
    bool SaveTo(const std::string& path);

    IUserInteraction& ui_;
    std::unique_ptr<TQarnFilter> filter_;
    std::string fileName_;
    bool hasFile_ = false;
    std::vector<TDocumentState> states_;    // empty until the first edit
    size_t position_ = 0;                   // the state the model is in
    long clean_ = 0;                        // the saved state; -1 when it left the history
    int lastMerge_ = 0;
};

} // namespace kamdex
