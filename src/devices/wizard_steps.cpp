/*
 * Drives a wizard's steps for any subclass. Describe, Following and Apply supply the pages, their
 * order and the result, while this code keeps the answers and grid lines per step number, checks
 * the current page before Next and records the path for Back. Confirm applies the answers to a
 * filter and puts the earlier image back if that throws.
 */
#include "devices/wizard_steps.h"

#include "image/config_params.h"
#include "image/eerom.h"
#include "image/qarn_basis_filter.h"

#include <algorithm>
#include <memory>

namespace kamdex {

namespace {
// These are static empties because AnswerOf and Lines return references, and a missing step must
// not refer to a temporary.
const std::string kNoAnswer;
const std::vector<TWizardLine> kNoLines;
} // namespace

bool IsChoice(const std::vector<std::string>& choices, const std::string& text)
{
    return std::find(choices.begin(), choices.end(), text) != choices.end();
}

// A step that was never answered reads as empty text, and looking it up does not add it to the
// map.
const std::string& TWizardSteps::AnswerOf(int step) const
{
    const auto at = answers_.find(step);
    return at == answers_.end() ? kNoAnswer : at->second;
}

const std::string& TWizardSteps::Answer() const
{
    return AnswerOf(current_);
}

void TWizardSteps::SetAnswer(const std::string& text)
{
    answers_[current_] = text;
}

int64_t TWizardSteps::NumberOf(int step) const
{
    return ParamNumberOrZero(AnswerOf(step));
}

std::string TWizardSteps::NumberText(int step) const
{
    return std::to_string(NumberOf(step));
}

const std::vector<TWizardLine>& TWizardSteps::Lines() const
{
    const auto at = grids_.find(current_);
    return at == grids_.end() ? kNoLines : at->second;
}

void TWizardSteps::SetLineValue(size_t line, const std::string& text)
{
    auto at = grids_.find(current_);
    if (at != grids_.end() && line < at->second.size())
        at->second[line].value = text;
}

std::vector<std::string> TWizardSteps::GridChoices(int, size_t) const
{
    return {};
}

std::string TWizardSteps::LineError(int, size_t, const std::string&) const
{
    return {};
}

bool TWizardSteps::LineValid(size_t line) const
{
    const std::string& value = Lines()[line].value;
    const std::vector<std::string> choices = GridChoices(current_, line);
    // A line with choices must match one of them exactly; a line without choices is valid when
    // LineError reports nothing.
    return choices.empty() ? LineError(current_, line, value).empty() : IsChoice(choices, value);
}

std::string TWizardSteps::GridError() const
{
    // Choice lines are skipped, so a missing choice blocks Next without giving any error text; the
    // first error from a number line wins.
    for (size_t line = 0; line < Lines().size(); ++line)
        if (GridChoices(current_, line).empty()) {
            std::string error = LineError(current_, line, Lines()[line].value);
            if (!error.empty())
                return error;
        }
    return {};
}

bool TWizardSteps::CanNext() const
{
    const TWizardStep step = Step();
    switch (step.page) {
    case TWizardPage::Number: {
        // The bounds are inclusive: on the ZELVO 100 resolution page (2..maximum), "1" or any text
        // ParseParamNumber rejects keeps Next off.
        const int64_t n = ParseParamNumber(Answer());
        return n != kInvalidNumber && n >= step.minimum && n <= step.maximum;
    }
    case TWizardPage::Choice:
        return IsChoice(step.choices, Answer());
    case TWizardPage::Grid:
        for (size_t line = 0; line < Lines().size(); ++line)
            if (!LineValid(line))
                return false;
        return true;
    // The end page never advances, so Next there does nothing.
    case TWizardPage::End:
        return false;
    }
    return false;
}

void TWizardSteps::Next()
{
    if (!CanNext())
        return;
    // The step is pushed before moving so Back retraces the same path, and the answers stay in the
    // map.
    history_.push_back(current_);
    current_ = Following(current_);
}

void TWizardSteps::Back()
{
    if (history_.empty())
        return;
    current_ = history_.back();
    history_.pop_back();
}

void TWizardSteps::Confirm(TQarnBasisFilter& filter) const
{
    // The configuration lives in the image; a model that holds no data is all in it. A model that
    // cannot be written under the new configuration gets the old one back.
    std::unique_ptr<TEEROM> before = filter.Image() ? std::make_unique<TEEROM>(*filter.Image()) : nullptr;
    try {
        // Apply may throw after it has already changed the filter, so the copy taken before it is
        // what gets restored.
        Apply(filter);
        // The model is written under the new configuration and read back under it.
        if (const TEEROM* image = filter.DetachImage())
            filter.AttachImage(std::make_unique<TEEROM>(*image));
    } catch (...) {
        if (before)
            filter.AttachImage(std::move(before));
        throw;
    }
}

} // namespace kamdex
