// A save of a multi-module document that is interrupted anywhere (a failing write, a full disk,
// the process killed) leaves every file of the document as it was or complete and new; once the
// document is opened again, the whole set is the old document or the new one, never a mix, and
// no temporary file or journal stays behind.
#include "base/error.h"
#include "base/file_io.h"
#include "base/scripted_user_interaction.h"
#include "devices/device_fixture.h"
#include "devices/io_new_document.h"
#include "image/device_table.h"
#include "image/filter_document.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kamdex {
namespace {

namespace fs = std::filesystem;
using test::TOpenedDocument;
using TFolder = std::map<std::string, std::vector<uint8_t>>;

// Our temporaries and the save journal: what an interrupted save leaves until it is put right.
bool IsTemporary(const std::string& name)
{
    return name.find(".kamdex-tmp-") != std::string::npos || name.find(".kamdex-journal") != std::string::npos;
}

// The document's files (main, module and settings files) by name with their bytes.
TFolder Files(const fs::path& folder)
{
    TFolder files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!IsTemporary(name))
            files[name] = test::ReadBytes(entry.path().string());
    }
    return files;
}

int Temporaries(const fs::path& folder)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += IsTemporary(entry.path().filename().string()) ? 1 : 0;
    return count;
}

// A QARN 2000 document: version 1 of three modules, version 2 of four, so that saving version 1
// over version 2 removes a module file. `version` puts different cams into every module and a
// different comment into the settings file, so each file of one version differs from the other's.
std::unique_ptr<TOpenedDocument> Document(int version)
{
    const auto index = DeviceIndexByName("QARN 2000");
    const std::vector<int> modulePins = version == 1 ? std::vector<int>{16, 16, 8} : std::vector<int>{16, 16, 8, 8};
    auto doc = std::make_unique<TOpenedDocument>(NewIoDocumentImage(*index, {}, modulePins));
    TQarnFilter& f = **doc;
    f.SelectProgram(0);
    for (int output = 1; output <= f.OutputCapacity(); ++output) {
        if (!f.IsOutput(output))
            continue;
        f.SelectOutput(output);
        f.SetCamText(std::to_string(10 * version + output) + "-" + std::to_string(100 * version + 2 * output));
    }
    f.SetComment("version " + std::to_string(version));
    return doc;
}

// Each file of `now` is one of the complete versions, and no file that every version has is missing.
void ExpectEachFileWhole(const TFolder& now, const std::vector<TFolder>& versions)
{
    std::set<std::string> names;
    for (const auto& version : versions)
        for (const auto& [name, bytes] : version)
            names.insert(name);
    for (const auto& [name, bytes] : now)
        EXPECT_TRUE(names.contains(name)) << name << " is not a file of the document";
    for (const auto& name : names) {
        const auto file = now.find(name);
        if (file == now.end()) {
            const bool inEvery = std::all_of(versions.begin(), versions.end(),
                                             [&](const TFolder& version) { return version.contains(name); });
            EXPECT_FALSE(inEvery) << name << " is gone";
            continue;
        }
        bool whole = false;
        for (const auto& version : versions) {
            const auto expected = version.find(name);
            whole = whole || (expected != version.end() && expected->second == file->second);
        }
        EXPECT_TRUE(whole) << name << " is neither the old nor the new file (" << file->second.size() << " bytes)";
    }
}

struct SaveInterruption : ::testing::Test {
    SaveInterruption()
    {
        auto oldDoc = Document(1);
        EXPECT_TRUE(SaveDocument(**oldDoc, path));
        oldFiles = Files(dir.Path());
        auto newDoc = Document(2);
        EXPECT_TRUE(SaveDocument(**newDoc, elsewhere.File("DOC.KDX")));
        newFiles = Files(elsewhere.Path());
    }
    ~SaveInterruption() override { SetFileWriteFaultHook(nullptr); }

    void RestoreOld()
    {
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            fs::remove(entry.path());
        for (const auto& [name, bytes] : oldFiles)
            test::WriteBytes(dir.File(name), bytes);
    }

    test::TTempDir dir;
    test::TTempDir elsewhere;
    const std::string path = dir.File("DOC.KDX");
    TFolder oldFiles;
    TFolder newFiles;
};

TEST_F(SaveInterruption, AFailingWriteAtEveryStepLeavesTheOldOrTheNewDocument)
{
    ASSERT_EQ(oldFiles.size(), 4u) << "main file, two module files and the settings file";
    ASSERT_EQ(newFiles.size(), 5u) << "main file, three module files and the settings file";
    for (const auto& [name, bytes] : oldFiles)
        ASSERT_NE(bytes, newFiles.at(name)) << name << " must differ between the versions";

    auto doc = Document(2);
    int steps = 0;
    SetFileWriteFaultHook([&](const std::string&) {
        ++steps;
        return true;
    });
    ASSERT_TRUE(SaveDocument(**doc, elsewhere.File("COUNT.KDX")));
    ASSERT_GE(steps, 3 * 4) << "every file is written, forced to disk and renamed";

    for (int failAt = 1; failAt <= steps; ++failAt) {
        SCOPED_TRACE("the write step that fails: " + std::to_string(failAt));
        RestoreOld();
        int step = 0;
        SetFileWriteFaultHook([&](const std::string&) { return ++step != failAt; });
        EXPECT_THROW(SaveDocument(**doc, path), KamdexError);
        SetFileWriteFaultHook(nullptr);
        ExpectEachFileWhole(Files(dir.Path()), {oldFiles, newFiles});
        // Opening finishes a save that got as far as its journal and drops one that did not.
        TScriptedUserInteraction ui;
        ASSERT_NE(OpenDocument(path, ui), nullptr);
        const TFolder now = Files(dir.Path());
        EXPECT_TRUE(now == oldFiles || now == newFiles) << "a mixed document";
        EXPECT_EQ(Temporaries(dir.Path()), 0);
    }
    // The next save completes the document.
    ASSERT_TRUE(SaveDocument(**doc, path));
    EXPECT_EQ(Files(dir.Path()), newFiles);
}

// Each write step of the saving child takes a while, longer than forcing a file to disk usually
// does, so that the kills spread over all steps of a save and not only over the slow ones.
constexpr auto kStepTime = std::chrono::milliseconds(3);

// Kills of a saving process: a few dozen by default; KAMDEX_SAVE_KILLS=1000 runs a thousand.
int KillCount()
{
    const char* count = std::getenv("KAMDEX_SAVE_KILLS");
    return count != nullptr && std::atoi(count) > 0 ? std::atoi(count) : 24;
}

// A child process saves the two versions in turn until it is killed at a random moment. After each
// kill every file is whole; opening the document puts right what the kill interrupted, so the
// folder then holds the whole old or the whole new document and nothing else.
TEST_F(SaveInterruption, KillingASavingProcessLeavesTheOldOrTheNewDocument)
{
    const int kills = KillCount();
    std::mt19937 random(12345);
    // Kills spread over two saves of the child, whatever forcing to disk costs on this machine.
    auto timed = Document(2);
    SetFileWriteFaultHook([](const std::string&) {
        std::this_thread::sleep_for(kStepTime);
        return true;
    });
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(SaveDocument(**timed, elsewhere.File("TIMED.KDX")));
    SetFileWriteFaultHook(nullptr);
    const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

    int mixed = 0;
    int leftovers = 0;
    int committed = 0;      // kills after a save's journal was written: opening carries it out
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto one = Document(1);
            auto two = Document(2);
            SetFileWriteFaultHook([](const std::string&) {
                std::this_thread::sleep_for(kStepTime);
                return true;
            });
            const char go = 1;
            if (::write(ready[1], &go, 1) != 1)
                ::_exit(2);
            for (int n = 0;; ++n)
                SaveDocument(n % 2 == 0 ? **two : **one, path);
        }
        ::close(ready[1]);
        char go = 0;
        ASSERT_EQ(::read(ready[0], &go, 1), 1) << "the saving process did not start";
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (2 * saveTime.count() + 1)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself";
        ExpectEachFileWhole(Files(dir.Path()), {oldFiles, newFiles});
        committed += fs::exists(dir.File(".DOC.kamdex-journal")) ? 1 : 0;

        TScriptedUserInteraction ui;
        ASSERT_NE(OpenDocument(path, ui), nullptr);
        const TFolder now = Files(dir.Path());
        mixed += now == oldFiles || now == newFiles ? 0 : 1;
        leftovers += Temporaries(dir.Path()) > 0 ? 1 : 0;
    }
    std::printf("kills: %d (%d after the commit), mixed documents: %d, leftovers after opening: %d\n", kills,
                committed, mixed, leftovers);
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(leftovers, 0);

    auto doc = Document(2);
    ASSERT_TRUE(SaveDocument(**doc, path));
    EXPECT_EQ(Temporaries(dir.Path()), 0);
    EXPECT_EQ(Files(dir.Path()), newFiles);
}

} // namespace
} // namespace kamdex
