/*
 * Stores output names and input texts, and keeps nameRecords_ as the running record count of all
 * names. That count is adjusted per name in SetOutputName and recomputed in full when
 * CharsPerNameRecord changes. NameRecordCount reports the count only while counting is on.
 */
#include "model/namen_nsw.h"

#include "base/text.h"

namespace kamdex {

int TNamenNSW::UsedRecordCount() const
{
    return TDTCNSW::UsedRecordCount() + NameRecordCount();
}

void TNamenNSW::ClearAll()
{
    // Input texts are kept; only the names and their count are reset.
    for (auto& name : names_)
        name.clear();
    nameRecords_ = 0;
    TDTCNSW::ClearAll();
}

void TNamenNSW::SetStoreNames(bool store)
{
    storeNames_ = store;
}

bool TNamenNSW::GetStoreNames() const
{
    return storeNames_;
}

int TNamenNSW::NameRecordsFor(const std::string& name) const
{
    const auto n = static_cast<int>(Utf8Length(name));
    // Length is counted in UTF-8 characters. With 6 characters per record, 6 characters take 1
    // record, 7 take 2, 14 take 3, and an empty name takes 0.
    return n == 0 ? 0 : n / (charsPerNameRecord_ + 1) + 1;
}

std::string TNamenNSW::GetOutputName(int output) const
{
    return output >= 1 && output <= kMaxOutputs ? names_[static_cast<size_t>(output)] : std::string();
}

void TNamenNSW::SetOutputName(int output, const std::string& name)
{
    if (output < 1 || output > kMaxOutputs)
        return;
    auto& slot = names_[static_cast<size_t>(output)];
    const std::string kept = Utf8Left(name, kNameLength);
    // Adding the difference between the new and old cost keeps the total right without walking all
    // the names.
    const int before = NameRecordsFor(slot);
    slot = kept;
    nameRecords_ += NameRecordsFor(slot) - before;
    // The total is kept even while names do not count, so switching counting on needs no recount.
    if (countNames_)
        NotifyUsageChanged();
    SetModified(true);
}

std::string TNamenNSW::GetInputText(int input) const
{
    return input >= 0 && input < kInputTexts ? inputTexts_[static_cast<size_t>(input)] : std::string();
}

void TNamenNSW::SetInputText(int input, const std::string& text)
{
    if (input < 0 || input >= kInputTexts)
        return;
    // Pin labels are set again on every refresh of the pins; most are already there. A stored
    // text is never longer than the limit, so an equal text needs no cutting.
    std::string& stored = inputTexts_[static_cast<size_t>(input)];
    if (stored != text)
        stored = Utf8Left(text, kInputTextLength);
}

void TNamenNSW::SetCountNames(bool count)
{
    countNames_ = count;
}

void TNamenNSW::SetCharsPerNameRecord(int chars)
{
    // A negative value is ignored. Zero is accepted and makes each name cost its length plus one.
    if (chars < 0 || chars == charsPerNameRecord_)
        return;
    charsPerNameRecord_ = chars;
    RecountNames();
}

void TNamenNSW::RecountNames()
{
    nameRecords_ = 0;
    // Slot 0 is included as well, but SetOutputName never writes it.
    for (const auto& name : names_)
        nameRecords_ += NameRecordsFor(name);
}

} // namespace kamdex
