#pragma once
#include "base/signal.h"
#include "model/cam.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kamdex {

// The cams of one output, sorted by On with no two cams on the same On (only a rotation that folds
// positions beyond its modulus may leave two there). The user edits the list as
// one line of text ("10-20;100#250;"); the last parse leaves what the user has to type next (Hint)
// or what went wrong (ErrorText, ErrorCount, ErrorPosition). Every operation that changes the
// cams raises OnChange once, through Changed.
class TCamList {
public:
    static constexpr uint32_t kDefaultMaxPosition = 16777215;

    TCamList() = default;
    TCamList(const TCamList& other);
    TCamList& operator=(const TCamList& other);
    virtual ~TCamList() = default;

    int Count() const { return static_cast<int>(cams_.size()); }
    const std::vector<TCam>& Cams() const { return cams_; }

    // Inserts in On order; a cam on an On already taken is not inserted. Always reports success.
    bool AddCam(const TCam& cam);
    // Removes the first cam with the same On and Off. Raises KamdexError without a cam.
    void DeleteCam(const TCam* cam);
    // The cam at a 0-based index, or none.
    const TCam* GetCam(int index) const;
    // The first angle-angle cam with On = position or angle-time cam with On <= position.
    const TCam* FindCam(uint32_t position) const;
    // Every position p becomes (shift + p) modulo `modulus`; the list stays sorted and keeps every
    // cam, also one whose new On meets another's. A modulus of 0 leaves the list as it is.
    void RotateCams(int64_t shift, uint32_t modulus);
    // `count` cams of `duration` every `period` from `start`, as far as they lie below MaxPosition.
    // A duration of 0 would give cams whose on equals off: none is added and ErrorText says so.
    void AddPeriodicCams(uint32_t count, uint32_t start, uint32_t duration, uint32_t period);
    // Two cams that keep the output on over the whole cycle.
    void SetFull();
    // The other list's cams (On, Off, Kind and Notation).
    void Assign(const TCamList& other);

    uint32_t MaxPosition() const { return maxPosition_; }
    void SetMaxPosition(uint32_t value) { maxPosition_ = value; }
    bool AngleTimeAllowed() const { return angleTimeAllowed_; }
    void SetAngleTimeAllowed(bool allowed) { angleTimeAllowed_ = allowed; }

    std::string GetText() const;
    // Replaces the cams by those of the text. Never raises for user text: problems are reported in
    // Hint, ErrorText, ErrorCount and ErrorPosition, and what was recognised before stays.
    void SetText(std::string_view text);

    const std::string& Hint() const { return hint_; }
    const std::string& ErrorText() const { return errorText_; }
    int ErrorCount() const { return errorCount_; }
    int ErrorPosition() const { return errorPosition_; }

    virtual void Clear();
    virtual void Changed();

    TSignal<> OnChange;

private:
    friend class TCamTextParser;

    bool InsertCam(const TCam& cam);
    void InsertFull();
    void InsertPeriodic(uint32_t count, uint32_t start, uint32_t duration, uint32_t period);

    std::vector<TCam> cams_;
    uint32_t maxPosition_ = kDefaultMaxPosition;
    bool angleTimeAllowed_ = true;
    std::string hint_;
    std::string errorText_;
    int errorCount_ = 0;
    int errorPosition_ = 0;
};

// One cam as the cam text writes it ("10-20", "100#250"), without the ';' that ends it there.
std::string CamText(const TCam& cam);

} // namespace kamdex
