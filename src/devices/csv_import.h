#pragma once
#include "base/user_interaction.h"
#include "image/qarn_basis_filter.h"

#include <string>
#include <string_view>
#include <vector>

namespace kamdex {

// Applies the lines of a comma-separated file to a model: cams, angle-time cams, dead times,
// output names and turning directions. Field 1 is the keyword; other keywords are ignored. Output
// numbers are model rows as the export writes them; dead times are in the export's unit for the
// model, the unit its records keep them in, with or without a "Timebase DTC (µs)" line of
// "100 µs". A line naming a program or row the model does not have, a value the model cannot
// keep (also a name or a direction the document does not store) or a record the image has no
// room for is skipped and remembered; a malformed number raises a KamdexError naming the line.
class TCsvImporter {
public:
    explicit TCsvImporter(TQarnBasisFilter& model);

    // `number` counts the lines of the file from 1.
    void ApplyLine(int number, std::string_view line);
    // Every line of a text, ended by line feeds with or without carriage returns.
    void ApplyText(std::string_view text);

    // "line N: reason" for each skipped line.
    const std::vector<std::string>& Skipped() const { return skipped_; }

private:
    void ApplyCam(const std::vector<std::string_view>& fields, bool angleTime);
    void ApplyDeadTime(const std::vector<std::string_view>& fields);
    void ApplyName(std::string_view line, const std::vector<std::string_view>& fields);
    void ApplyDirection(const std::vector<std::string_view>& fields);
    void ApplyDeadTimeType(std::string_view value);
    void SetDeadTimes(int program, int row, double on, double off);
    long Number(std::string_view field) const;
    bool CheckTarget(long program, long row);
    bool FitsRecords() const;
    void Skip(const std::string& reason);

    TQarnBasisFilter& f_;
    int line_ = 0;
    bool blockwise_ = false;        // "ITC" lines name blocks
    int deadTimeFactor_ = 1;        // ITC values per millisecond
    std::vector<std::string> skipped_;
};

// The import as the main window runs it: a copy of the document (its image as it is now, its
// turning directions) without cams, dead times, names, logic records and analog values gets the
// lines of the CSV file and is written, image and module files only, to `outPath`, or without one
// to "import.kdx" in the document's folder. The document itself is not changed. Skipped lines are
// shown in one message at the end. Answers the path written. Raises a KamdexError when the
// document's model has no filter of its own (its records would not be written), the CSV file
// cannot be read (naming the path and the reason, also for a folder), holds a malformed number
// or the copy cannot be written; nothing is written then.
std::string ImportCsv(const TQarnBasisFilter& document, const std::string& documentPath,
                      const std::string& csvPath, IUserInteraction& ui, const std::string& outPath = {});

} // namespace kamdex
