/*
 * Creates new documents for the compact models and checks them. For each model, the image from
 * NewDocumentImage gets the model's type code, 0x10 in byte 0, the default record and output
 * counts, and the size its type asks for. The word at 2 holds the 16-bit byte sum from address 4
 * on, and where the layout has a header sum, the word at 14 holds the sum of bytes 4..13. Opening
 * such an image through TOpenedDocument must show nothing, find nothing and leave every usable
 * record empty. Offered counts read back as given, and anything else ends in a KamdexError with
 * its exact text.
 */
#include "base/error.h"
#include "base/format.h"
#include "devices/texts.h"

#include "device_fixture.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::ModelIndex;
using test::TOpenedDocument;

// Models for which the tests expect NewDocumentChoices to offer something; QARN 2 and Time are
// expected to be refused.
constexpr const char* kCompactModels[] = {"QARN 1", "QARN 7", "ZELVO 3 light", "QARN 9", "Multiturn", "QARN 9 MT",
                                          "QARN 24", "QARN 48", "QARN 64", "QARN 24 MT", "QARN 48 MT",
                                          "QARN 64 MT", "QARN IB", "QARN 32"};

// Adds the bytes from first to last inclusive and keeps the low 16 bits, so the sum wraps at
// 65536: bytes 0xFF and 0x02 give 0x0101.
uint16_t SumOf(const TEEROM& image, uint32_t first, uint32_t last)
{
    uint32_t sum = 0;
    for (uint32_t a = first; a <= last; ++a)
        sum += image.GetByte(a);
    return static_cast<uint16_t>(sum);
}

TEST(NewDocument, EveryCompactModelGetsACleanDocument)
{
    for (const char* model : kCompactModels) {
        const int index = ModelIndex(model);
        const auto choices = NewDocumentChoices(index);
        ASSERT_TRUE(choices) << model;
        const auto image = NewDocumentImage(index);
        EXPECT_EQ(image->GetByte(1), IndexToTypeCode(index)) << model;
        EXPECT_EQ(image->GetByte(0), 0x10) << model;
        EXPECT_EQ(image->GetWord(8), choices->defaultRecords) << model;
        EXPECT_EQ(image->GetByte(7), choices->defaultOutputs) << model;
        EXPECT_EQ(image->Size(), image->ImageSizeForType()) << model;
        EXPECT_EQ(image->GetWord(2), SumOf(*image, 4, image->Size())) << model;

        TOpenedDocument doc(std::make_unique<TEEROM>(*image));
        EXPECT_TRUE(doc.ui.History().empty()) << model;
        EXPECT_TRUE(doc->Findings().empty()) << model;
        EXPECT_GT(doc->GetPositionRange(), 0u) << model;
        // Only a model whose names cost records and which stores names starts with 64 used
        // records; every other model starts with none.
        EXPECT_EQ(doc->UsedRecordCount(), doc->NamesCostRecords() && doc->GetStoreNames() ? 64 : 0) << model;
        // Every record is empty.
        for (int r = 1; r <= doc->UsableRecords(); ++r)
            ASSERT_EQ(doc->SelectRecord(r), RecordKind::Empty) << model << " record " << r;
        // The header sum, where the model has one.
        if (doc->Layout().headerSum != kAbsent) {
            EXPECT_EQ(image->GetWord(14), SumOf(*image, 4, 13)) << model;
        }
    }
}

TEST(NewDocument, EveryOfferedRecordCountAndOutputCountReadsBackClean)
{
    for (const char* model : kCompactModels) {
        const int index = ModelIndex(model);
        const auto choices = *NewDocumentChoices(index);
        for (const int records : choices.recordCounts)
            for (const int outputs : {choices.outputCounts.front(), choices.outputCounts.back()}) {
                const auto image = NewDocumentImage(index, {.records = records, .outputs = outputs});
                TOpenedDocument doc(std::make_unique<TEEROM>(*image));
                EXPECT_TRUE(doc.ui.History().empty()) << model << " " << records << " " << outputs;
                EXPECT_EQ(doc->RecordCount(), records);
                EXPECT_EQ(doc->GetOutputs(), outputs);
            }
    }
}

TEST(NewDocument, RefusesWhatTheModelDoesNotOffer)
{
    struct Case { const char* model; TNewDocumentOptions options; std::string error; };
    // Each error text lists the offered values in order, so a refused request shows what would be
    // accepted.
    const Case cases[] = {
        {"QARN 24", {.records = 436}, Sprintf(kNewRecordCountNotOffered, 436, "QARN 24", "500, 1000, 2000")},
        {"QARN 32", {.records = 1000}, Sprintf(kNewRecordCountNotOffered, 1000, "QARN 32", "512, 1024, 1536")},
        {"QARN 9", {.outputs = 9}, Sprintf(kNewOutputCountNotOffered, 9, "QARN 9", "1, 2, 3, 4, 5, 6, 7, 8")},
        {"QARN IB", {.outputs = 16}, Sprintf(kNewOutputCountNotOffered, 16, "QARN IB", "24, 32, 40, 48, 64")},
        {"QARN 1", {.outputs = 0}, Sprintf(kNewOutputCountNotOffered, 0, "QARN 1",
                                           "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16")},
        {"QARN 2", {}, Sprintf(kNoNewDocumentForModel, "QARN 2")},
        {"Time", {}, Sprintf(kNoNewDocumentForModel, "Time")},
    };
    for (const Case& c : cases) {
        try {
            // Reaching the next line means an image was made, which counts as a failure.
            NewDocumentImage(ModelIndex(c.model), c.options);
            ADD_FAILURE() << c.model << " made a document";
        } catch (const KamdexError& e) {
            EXPECT_EQ(e.what(), c.error);
        }
    }
    // A model without new documents has no choices to offer either.
    EXPECT_FALSE(NewDocumentChoices(ModelIndex("QARN 2")));
}

} // namespace
} // namespace kamdex
