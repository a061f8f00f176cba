#pragma once
#include "base/scripted_user_interaction.h"
#include "devices/device_filters.h"
#include "devices/new_document.h"
#include "image/device_table.h"
#include "image/filter_factory.h"

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace kamdex::test {

inline int ModelIndex(std::string_view name)
{
    return DeviceIndexByName(name).value_or(-1);
}

// A fresh document image of a model, made by the project's own builder.
inline std::unique_ptr<TEEROM> NewImage(std::string_view model, TNewDocumentOptions options = {})
{
    return NewDocumentImage(ModelIndex(model), options);
}

inline void PutBytes(TEEROM& image, uint32_t at, std::initializer_list<uint8_t> bytes)
{
    for (const uint8_t b : bytes)
        image.SetByte(at++, b);
}

// An eight-byte record: two head bytes, on and off as 24-bit values.
inline void PutEightByteRecord(TEEROM& image, uint32_t at, uint8_t b0, uint8_t b1, uint32_t on, uint32_t off)
{
    image.SetByte(at, b0);
    image.SetByte(at + 1, b1);
    image.SetTriple(at + 2, on);
    image.SetTriple(at + 5, off);
}

// A document opened through the factory as a window opens it, answering questions from a script.
struct TOpenedDocument {
    TScriptedUserInteraction ui;
    std::unique_ptr<TQarnFilter> filter;

    explicit TOpenedDocument(std::unique_ptr<TEEROM> image, std::vector<Answer> answers = {Answer::Ok})
        : ui(std::move(answers))
    {
        RegisterDeviceFilters();
        filter = TFilterTool::FilterFromImage(std::move(image), ui);
    }

    TQarnFilter& operator*() { return *filter; }
    TQarnFilter* operator->() { return filter.get(); }

    std::string CamText(int program, int output)
    {
        filter->SelectProgram(program);
        filter->SelectOutput(output);
        return filter->GetCamText();
    }
    double DeadTime(int program, int output, int which)
    {
        filter->SelectProgram(program);
        filter->SelectOutput(output);
        return filter->GetDeadTime(which);
    }
};

// Everything the model holds, as text: per program and output the cams, dead times and analog
// values, then names, directions and logic records. Equal texts mean equal models.
// Whether output `o` of program `p` shows nothing of its own: no cams, no analog values and the
// lower bound as both dead times, so that it shows program 0's. The model text leaves such rows
// out; checking this first keeps the text cheap for models with thousands of outputs.
inline bool InheritsEverything(const TQarnFilter& f, int p, int o)
{
    const TOutput* out = f.Output(p, o);
    if (out && (out->CamList().Count() > 0 || !out->AnalogValues().empty()))
        return false;
    const int object = f.DeadTimeIndex(o);
    return f.StoredDeadTime(p, object, 0) == f.DeadTimeMin() && f.StoredDeadTime(p, object, 1) == f.DeadTimeMin();
}

inline std::string ModelText(TQarnFilter& f)
{
    std::ostringstream s;
    const int program = f.CurrentProgram();
    const int output = f.CurrentOutput();
    std::vector<std::pair<double, double>> defaults(static_cast<size_t>(f.OutputCapacity()) + 1);
    for (int p = 0; p < f.ProgramCount(); ++p) {
        // A program without outputs shows program 0's throughout.
        if (p > 0 && !f.ProgramHasOutputs(p))
            continue;
        f.SelectProgram(p);
        for (int o = 1; o <= f.OutputCapacity(); ++o) {
            if (p > 0 && InheritsEverything(f, p, o))
                continue;
            f.SelectOutput(o);
            const std::string cams = f.GetCamText();
            const double on = f.GetDeadTime(0);
            const double off = f.GetDeadTime(1);
            if (p == 0)
                defaults[static_cast<size_t>(o)] = {on, off};
            std::string analog;
            if (f.Output(p, o))
                for (const std::string& line : f.AnalogValues(o))
                    analog += line + " ";
            // Other programs show dead times where they differ from program 0's.
            if (!cams.empty() || !analog.empty() || std::pair{on, off} != defaults[static_cast<size_t>(o)]
                || (p == 0 && (on != 0 || off != 0)))
                s << "P" << p << " A" << o << " [" << cams << "] dt " << on << "/" << off << " analog " << analog << "\n";
        }
    }
    f.SelectProgram(program);
    f.SelectOutput(output);
    for (int o = 1; o <= f.OutputCapacity(); ++o)
        if (!f.GetOutputName(o).empty())
            s << "name " << o << " \"" << f.GetOutputName(o) << "\"\n";
    if (f.DirectionMode() == 1) {
        for (int o = 1; o <= f.OutputCapacity(); ++o)
            s << f.DirectionOf(o);
        s << "\n";
    } else {
        s << "direction " << f.GetDirection() << "\n";
    }
    for (const auto& [key, record] : f.LogicRecords())
        s << "logic P" << record.Program << " kind " << int(record.Kind) << " " << record.GetText() << "\n";
    return s.str();
}

// The bytes of the selected module up to its size.
inline std::vector<uint8_t> ImageBytes(const TEEROM& image)
{
    std::vector<uint8_t> bytes;
    for (uint32_t a = 0; a < image.Size(); ++a)
        bytes.push_back(image.GetByte(a));
    return bytes;
}

} // namespace kamdex::test
