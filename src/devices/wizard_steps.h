#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kamdex {

class TQarnBasisFilter;

enum class TWizardPage { Number, Choice, Grid, End };

// One step of a configuration wizard as its window shows it.
struct TWizardStep {
    TWizardPage page = TWizardPage::End;
    std::string_view title;
    std::string_view prompt;
    int64_t minimum = 0;                    // number page
    int64_t maximum = 0;
    std::vector<std::string> choices;       // choice page
    bool help = false;
};

// One line of a grid page: a module and its value.
struct TWizardLine {
    std::string key;
    std::string value;
};

// What stays the same on every step of one wizard.
struct TWizardFrame {
    std::string_view caption;
    std::string_view rangeLabel;
    std::string_view endTitle;
    std::string_view endText;
    std::string_view endPrompt;
    std::string_view valueColumn;
};

// The steps of a configuration wizard, free of any window: which step follows which, the answers
// kept as the user typed or picked them, whether the current answer lets the user go on, and the
// parameters the answers give when the user confirms. Back returns along the way the user came.
class TWizardSteps {
public:
    virtual ~TWizardSteps() = default;

    virtual const TWizardFrame& Frame() const = 0;
    int Current() const { return current_; }
    TWizardStep Step() const { return Describe(current_); }

    // The field of a number or a choice page.
    const std::string& Answer() const;
    void SetAnswer(const std::string& text);

    // The lines of a grid page, the values a line may take (none: a number line) and what is
    // wrong with the lines (empty when nothing is, or when a line only lacks a choice).
    const std::vector<TWizardLine>& Lines() const;
    void SetLineValue(size_t line, const std::string& text);
    std::vector<std::string> LineChoices(size_t line) const { return GridChoices(current_, line); }
    std::string GridError() const;

    // Next only while the current answer is valid; Back only after a Next.
    bool CanNext() const;
    bool CanBack() const { return !history_.empty(); }
    bool AtEnd() const { return Step().page == TWizardPage::End; }
    void Next();
    void Back();

    // Writes the answers into the filter's parameters and rebuilds the model under the new
    // configuration. When the model cannot be rebuilt the filter keeps its old configuration and
    // the failure is raised.
    void Confirm(TQarnBasisFilter& filter) const;

protected:
    virtual TWizardStep Describe(int step) const = 0;
    virtual int Following(int step) const = 0;
    virtual void Apply(TQarnBasisFilter& filter) const = 0;
    // A grid line's choices; none makes it a number line, checked by LineError.
    virtual std::vector<std::string> GridChoices(int step, size_t line) const;
    virtual std::string LineError(int step, size_t line, const std::string& value) const;

    const std::string& AnswerOf(int step) const;
    // The answer of a step as a number; 0 for a text that is none.
    int64_t NumberOf(int step) const;
    // The number of a step as the decimal text a parameter takes.
    std::string NumberText(int step) const;

    std::map<int, std::string> answers_;
    std::map<int, std::vector<TWizardLine>> grids_;

private:
    bool LineValid(size_t line) const;

    int current_ = 0;
    std::vector<int> history_;
};

// Whether `text` is one of `choices`.
bool IsChoice(const std::vector<std::string>& choices, const std::string& text);

} // namespace kamdex
