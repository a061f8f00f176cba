#pragma once
#include <string>

namespace kamdex {

class TQarnBasisFilter;

// What a cell edit of the cam page tells the user, and how much of the grid it changed.
struct TCellEdit {
    std::string status;     // the hint or error for the status bar; empty when there is none
    bool beep = false;
    bool allRows = false;   // one value serves several outputs: every row is written again
};

// The cell edits of the cam page on an output of the selected program. Each keeps the model's
// selection; the document runs them as one undo step each.

// Stores the first NameLength characters.
TCellEdit EditOutputName(TQarnBasisFilter& filter, int output, const std::string& text);
// Parses the text into the output's cam list, within the position range and with angle-time cams
// where the output allows them; the status is the list's hint, else its error text.
TCellEdit EditCamText(TQarnBasisFilter& filter, int output, const std::string& text);
// `which`: 0 on, 1 off, 2 both. A comma is read as a decimal point. A value outside the model's
// bounds or a text that is no number changes nothing; the status then names the range.
TCellEdit EditDeadTime(TQarnBasisFilter& filter, int output, int which, const std::string& text);
// The remark of the output in the display language.
TCellEdit EditRemark(TQarnBasisFilter& filter, int output, const std::string& text);
// Steps the output's turn direction: positive to negative, both to positive, any other to both.
TCellEdit StepDirection(TQarnBasisFilter& filter, int output);

} // namespace kamdex
