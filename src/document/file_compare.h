#pragma once
#include "document/document_side.h"

#include <string>
#include <vector>

namespace kamdex {

// How the compare treats a difference of a configuration parameter.
enum class TCompareClass {
    Significant,        // logged; the records are not compared
    Insignificant,      // logged; the records are still compared
    Ignored,            // never compared (sums, serial numbers, field-bus mappings)
};
TCompareClass CompareClassOf(int paramId);

// Compares the documents of two program windows, A and B: the configuration, then the cams and
// dead times program by program, and writes a readable list of the differences. Reads only; the
// selection of both models is the same afterwards.
class TFileCompare {
public:
    TFileCompare(TDocumentSide a, TDocumentSide b);

    void Run();

    const std::vector<std::string>& Log() const { return log_; }
    // Every difference the log lists, those of the configuration included.
    int Differences() const { return differences_; }
    // A configuration difference that stopped the compare before the records.
    bool ConfigurationDiffers() const { return significant_; }
    // The differences found in cams and dead times.
    int RecordDifferences() const { return recordDifferences_; }

private:
    enum class TTarget { Output, Channel };

    // False when a significant difference ends the compare.
    bool CompareConfiguration();
    void CompareProgram(int program);
    void CompareCams(int program, int output);
    void CompareOutputDeadTime(int program, int output, int mode);
    void CompareBlockDeadTime(int program, int block, int mode);
    // Compares the dead times of the output objects the models have selected.
    void CompareSelectedDeadTimes(int program, TTarget target, int number, bool onOff);
    void Difference(int program, TTarget target, int number, const std::string& text);

    TDocumentSide a_, b_;
    std::vector<std::string> log_;
    int differences_ = 0;
    int recordDifferences_ = 0;
    bool significant_ = false;
    int lastProgram_ = -1;
    // The last header over difference lines; an output and a channel of the same number are
    // different places and each gets its header.
    TTarget lastTarget_ = TTarget::Output;
    int lastNumber_ = -1;
};

} // namespace kamdex
