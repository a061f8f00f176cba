// Writes the starting inputs of the harnesses with the project's own writers and builders:
// new documents with content, their settings and CSV export, cam and logic texts as the model
// writes them, telegrams and records of the link, upload streams of a document image.
// Usage: fuzz_corpus_writer CORPUS_FOLDER (the folder holding one folder per harness).
#include "base/format.h"
#include "base/scripted_user_interaction.h"
#include "base/text.h"
#include "comm/kavnet_daten.h"
#include "comm/telegram.h"
#include "devices/csv_export.h"
#include "devices/device_filters.h"
#include "image/device_table.h"
#include "image/filter_factory.h"
#include "image/settings_file.h"
#include "image/xml.h"
#include "model/cam_list.h"
#include "model/logic_record.h"
#include "new_documents.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kamdex;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

fs::path g_root;

void Write(const std::string& harness, const std::string& name, const Bytes& bytes)
{
    const fs::path folder = g_root / harness;
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes FromText(const std::string& text)
{
    return {text.begin(), text.end()};
}

// The position of a device index among those with new documents, as fuzz::NewDocument counts.
uint8_t NewDocumentChoice(int deviceIndex)
{
    uint8_t choice = 0;
    for (const auto& [index, image] : fuzz::NewImages()) {
        if (index == deviceIndex)
            return choice;
        ++choice;
    }
    throw std::runtime_error("no new document for " + std::string(LongName(deviceIndex)));
}

// A new document of the model with a few cams, a dead time, names and a comment.
std::unique_ptr<TQarnFilter> FilledDocument(int deviceIndex, IUserInteraction& ui)
{
    auto f = fuzz::NewDocument(NewDocumentChoice(deviceIndex), ui);
    const auto range = static_cast<int>(f->GetPositionRange());
    for (const int p : {0, 1}) {
        f->SelectProgram(p);
        for (const int o : {1, 2}) {
            f->SelectOutput(o);
            f->SetCamText(std::to_string(10 * o + p) + "-" + std::to_string(range / 2) + ";");
        }
    }
    f->SelectProgram(0);
    f->SelectOutput(1);
    f->SetDeadTime(0, 3);
    f->SetDeadTime(1, 4);
    f->SetOutputText(1, "Förderband");
    f->SetOutputText(2, "Presse <links> & 'rechts'");
    f->SetComment("Linie 2\nSchicht B");
    return f;
}

void DocumentInputs()
{
    for (const char* model : {"QARN 1", "QARN 9 MT", "QARN 24", "QARN 32", "ZELVO 3 light", "QARN IB",
                              "QARN 100", "ZELVO 4", "QARN 2000"}) {
        const int index = *DeviceIndexByName(model);
        TScriptedUserInteraction ui;
        auto f = FilledDocument(index, ui);
        const TEEROM& image = *f->DetachImage();
        // Device byte, answer byte (accept everything), flags (a ".KDX" document), then the files.
        Bytes input{static_cast<uint8_t>(index), 0xFF, 0};
        for (int m = 0; m < image.ModuleCount(); ++m) {
            if (m > 0)
                input.insert(input.end(), {'K', 'M', 'O', 'D'});
            const TEEROMData& module = image.Module(m);
            input.insert(input.end(), module.Data.begin(), module.Data.begin() + module.Size);
        }
        Write("document", std::string("new_") + std::to_string(index), input);

        if (std::string(model) == "QARN 24" || std::string(model) == "QARN 100") {
            const std::string xml = Utf8ToLatin1(WriteXml(TSettingsFile::BuildSettings(*f), "ISO-8859-1"));
            Bytes settings{NewDocumentChoice(index)};
            settings.insert(settings.end(), xml.begin(), xml.end());
            Write("settings", std::string("settings_") + std::to_string(index), settings);

            std::string csv;
            for (const std::string& line : CsvExportLines(*f))
                csv += line + "\r\n";
            Bytes exported{NewDocumentChoice(index)};
            const std::string latin1 = Utf8ToLatin1(csv);
            exported.insert(exported.end(), latin1.begin(), latin1.end());
            Write("csv", std::string("export_") + std::to_string(index), exported);
        }

        if (std::string(model) == "QARN 24") {
            // Upload streams of the image: the hexadecimal text with its sum, and the modules
            // with their lengths, sums and closing bytes, ended by an empty module.
            std::string hex;
            uint32_t sum = 0;
            for (uint32_t a = 0; a < image.Size(); ++a) {
                hex += Sprintf("%02X", image.GetByte(a));
                sum += image.GetByte(a);
            }
            hex += "\r\n" + Sprintf("%X", sum & 0xFFFFu) + "\r\n";
            Bytes simple{0};
            simple.insert(simple.end(), hex.begin(), hex.end());
            Write("upload", "simple", simple);

            Bytes modules{1};
            const auto module = [&modules](const Bytes& bytes) {
                const auto n = static_cast<uint16_t>(bytes.size());
                uint32_t s = (n >> 8) + (n & 0xFF);
                modules.insert(modules.end(), {static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)});
                for (const uint8_t b : bytes)
                    s += b;
                modules.insert(modules.end(), bytes.begin(), bytes.end());
                const auto sent = static_cast<uint16_t>(~s);
                modules.insert(modules.end(), {static_cast<uint8_t>(sent >> 8), static_cast<uint8_t>(sent), 0x0D});
            };
            module(Bytes(image.Module(0).Data.begin(), image.Module(0).Data.begin() + image.Size()));
            module({});
            Write("upload", "modules", modules);
        }
    }
}

// Inputs that once showed a fault, kept in the corpus: a QARN 24 image without dead-time compensation
// holding a dead-time record, one with a cam and one with dead times beyond its outputs item; CSV dead times that a document without compensation or a row without an
// output pin cannot keep, and a CSV name that a document storing no names cannot keep.
void RegressionInputs()
{
    const int qarn24 = *DeviceIndexByName("QARN 24");
    const auto image = [qarn24](const std::function<void(TEEROM&)>& change) {
        TEEROM copy = fuzz::NewImages().at(qarn24);
        change(copy);
        Bytes input{static_cast<uint8_t>(qarn24), 0xFF, 0};
        input.insert(input.end(), copy.Module(0).Data.begin(), copy.Module(0).Data.begin() + copy.Size());
        return input;
    };
    const auto record = [](TEEROM& i, int n, const Bytes& bytes) {
        for (size_t k = 0; k < bytes.size(); ++k)
            i.SetByte(96 + 8 * static_cast<uint32_t>(n - 1) + static_cast<uint32_t>(k), bytes[k]);
    };
    Write("document", "dead_time_without_compensation", image([&](TEEROM& i) {
        i.SetByte(13, 0);
        record(i, 1, {0x80, 0x01, 0, 0, 12, 0, 0, 34});
    }));
    Write("document", "cam_beyond_outputs", image([&](TEEROM& i) {
        i.SetByte(7, 20);
        record(i, 1, {0x00, 20, 0, 0, 10, 0, 0, 20});
    }));
    Write("document", "dead_time_beyond_outputs", image([&](TEEROM& i) {
        i.SetByte(13, 2);
        i.SetByte(7, 20);
        record(i, 1, {0x80 | 63, 20, 0, 0, 0, 0, 0x07, 0xFF});
    }));
    for (const char* model : {"QARN 24", "QARN 100"}) {
        Bytes input{NewDocumentChoice(*DeviceIndexByName(model))};
        const Bytes lines = FromText("ITC, 0,1,3,4\r\nAngleAngleCam,0,1,10,20\r\n");
        input.insert(input.end(), lines.begin(), lines.end());
        Write("csv", std::string("dead_time_not_kept_") + std::to_string(*DeviceIndexByName(model)), input);
    }
    // A name and a direction for a QARN 1, which stores no names and has no direction outputs.
    const int qarn1 = *DeviceIndexByName("QARN 1");
    Bytes names{NewDocumentChoice(qarn1)};
    const Bytes lines = FromText("OutputName, 1,Presse\r\nTurnDirectionInfo,-1,negative\r\nAngleAngleCam,0,1,10,20\r\n");
    names.insert(names.end(), lines.begin(), lines.end());
    Write("csv", std::string("name_not_kept_") + std::to_string(qarn1), names);
}

void InfoInputs()
{
    // ".kdg": 208-byte records (0 header, 1 output name, 2 comment), low byte first.
    Bytes kdg(3 * 208, 0);
    kdg[8] = 0x34;
    kdg[9] = 0x12;
    kdg[208] = 1;
    kdg[208 + 4] = 2;
    const std::string name = Utf8ToLatin1("Förderband");
    kdg[208 + 6] = static_cast<uint8_t>(name.size());
    std::copy(name.begin(), name.end(), kdg.begin() + 208 + 7);
    kdg[416] = 2;
    const std::string comment = "Linie 2";
    kdg[416 + 4] = static_cast<uint8_t>(comment.size());
    std::copy(comment.begin(), comment.end(), kdg.begin() + 416 + 5);
    Bytes input{0, NewDocumentChoice(*DeviceIndexByName("QARN 24"))};
    input.insert(input.end(), kdg.begin(), kdg.end());
    Write("info", "kdg", input);

    // ".log": 64 slots of 31 bytes for the names, then 8 slots for the comment.
    Bytes log(2 * 1984, 0);
    for (int k = 0; k < 3; ++k) {
        const std::string text = "Ausgang " + std::to_string(k + 1);
        log[static_cast<size_t>(k) * 31] = static_cast<uint8_t>(text.size());
        std::copy(text.begin(), text.end(), log.begin() + k * 31 + 1);
    }
    log[1984] = static_cast<uint8_t>(comment.size());
    std::copy(comment.begin(), comment.end(), log.begin() + 1984 + 1);
    input = {1, NewDocumentChoice(*DeviceIndexByName("QARN 1"))};
    input.insert(input.end(), log.begin(), log.end());
    Write("info", "log", input);
}

void TextInputs()
{
    TCamList list;
    list.AddCam(TCam(10, 20));
    list.AddCam(TCam(100, 250, kCamAngleTime));
    list.AddCam(TCam(3000, 5));
    const Bytes head{1, 0xFF, 0xFF, 0xFF};
    int n = 0;
    for (const std::string& text : {list.GetText(), std::string("5*10-20/100;"), std::string("VOLL;"),
                                    std::string("0-359;360<400>;")}) {
        Bytes input = head;
        input.insert(input.end(), text.begin(), text.end());
        Write("cam_text", "cams_" + std::to_string(++n), input);
    }

    n = 0;
    for (const char* text : {"A1 = E2 AND M3, Steigend, 20", "/A2 = E1 OR NOT S4, Beide, 100", "M3 = E5 AND E6"})
        Write("logic_text", "record_" + std::to_string(++n),
              FromText(TLogicRecord::CreateFromText(text).GetText()));
}

// Line bytes in portions of a length byte and the bytes.
void Portion(Bytes& input, const Bytes& bytes)
{
    input.push_back(static_cast<uint8_t>(bytes.size()));
    input.insert(input.end(), bytes.begin(), bytes.end());
}

void LinkInputs()
{
    const uint8_t args[] = {0x12, 0x34, 0x56};
    const TKAVNETDaten telegram = MakeTelegram(0, 0, 0x06, args);
    // Direct mode: a telegram, text of a device, a telegram split over two portions.
    Bytes direct{0};
    Portion(direct, telegram.DataBytes());
    Portion(direct, FromText("Zelvo 3 V2.01\r\n"));
    const Bytes data = telegram.DataBytes();
    Portion(direct, Bytes(data.begin(), data.begin() + 3));
    Portion(direct, Bytes(data.begin() + 3, data.end()));
    Write("receive", "direct", direct);

    // Adapter mode with a request waiting: an acknowledge, the answer from ID 1, a status message.
    TKAVNETDaten answer = MakeTelegram(81, 0, 0x06, args);
    answer.ComputeChecksum();
    Bytes adapter{1 | (3 << 2)};
    Portion(adapter, {0x01, 0x00, 0x01});
    Portion(adapter, answer.WireBytes());
    Portion(adapter, {0x01, 0x05, 0x0B, 0x03, 0x00, 0x30, 48, 0x00});
    Write("receive", "adapter", adapter);

    // Adapter mode with a module upload running: a short module, then the empty one.
    Bytes upload{1 | (2 << 2)};
    const auto record = [&upload](const Bytes& payload) {
        TKAVNETDaten r = TKAVNETDaten::FromTelegram(81, payload);
        Portion(upload, r.WireBytes());
    };
    record({0x00, 0x04, 0x10, 0x18, 0x00, 0x00});
    record({static_cast<uint8_t>(~(0x04 + 0x10 + 0x18) >> 8), static_cast<uint8_t>(~(0x04 + 0x10 + 0x18)), 0x0D});
    record({0x00, 0x00, 0xFF, 0xFF, 0x0D});
    Write("receive", "module_upload", upload);

    // Simple uploads at their edges: a device with an empty memory, a sum wider than 16 bits.
    for (const auto& [name, text] : {std::pair{"simple_empty", "\r\n0000\r\n"},
                                     std::pair{"simple_wide_sum", "0102\r\n1000003\r\n"}}) {
        Bytes input{0};
        const Bytes bytes = FromText(text);
        input.insert(input.end(), bytes.begin(), bytes.end());
        Write("upload", name, input);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: fuzz_corpus_writer CORPUS_FOLDER\n";
        return 2;
    }
    g_root = argv[1];
    RegisterDeviceFilters();
    DocumentInputs();
    RegressionInputs();
    InfoInputs();
    TextInputs();
    LinkInputs();
    return 0;
}
