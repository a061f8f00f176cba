/*
 * Runs kamdex-cli's download, upload, scan, clear and reset verbs against the simulator and checks
 * the printed lines, exit codes, error texts and files left on disk. Documents are built with
 * NewDocument and handed to the simulator as its image. Results are compared file by file through
 * DocumentFiles or byte by byte through ReadBytes. One parameterized test covers the round trip.
 * The others cover how backups are named and how they fail, the limits of each protocol, devices
 * that never answer, and lines that are lost midway.
 */
#include "comm/link_texts.h"
#include "comm/order.h"
#include "comm/transfer_texts.h"
#include "comm/kavnet_port.h"
#include "image/eerom.h"
#include "platform/transfer_link.h"
#include "support/bytes.h"
#include "support/cli_documents.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <map>

namespace kamdex::test {
namespace {

// The device verbs of kamdex-cli against kamdex-devsim (--port sim, the default). Every call
// starts a simulator of its own, so a round trip runs inside one call: download --backup --verify
// reads the device, writes it and reads it back.

std::string Line(const std::string& text, const std::string& start)
{
    // Returns the first line that contains start, from start up to but not including its newline,
    // or an empty string when start is absent. If no newline follows, find yields npos and substr
    // takes the rest of the text.
    const size_t at = text.find(start);
    return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
}

struct RoundTripCase {
    const char* name;
    const char* model;          // `new` arguments of the device's image
    // The other document must differ from the model, so a backup equal to the model proves it was
    // read before the write.
    const char* other;          // ... and of the document written into it
    const char* sim;            // further simulator options
    int id;
    const char* verified;       // what --verify reports
};

// gtest calls this to name each parameter by its case name in test output and failure messages.
void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.name;
}

class CliTransferRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(CliTransferRoundTrip, BacksUpWritesAndReadsBackTheSameBytes)
{
    const auto& c = GetParam();
    TTempDir dir;
    const std::string device = NewDocument(dir, "DEVICE.KDX", c.model);
    const std::string doc = NewDocument(dir, "DOC.KDX", c.other);
    // Guards the premise: if the two documents were equal, the backup comparison below could not
    // tell old contents from new.
    ASSERT_NE(DocumentFiles(device), DocumentFiles(doc));
    // For ID 0 the image is a plain path. For any other ID it takes the form "5=path", so the
    // simulator places it at that ID.
    const std::string image = c.id == 0 ? device : std::to_string(c.id) + "=" + device;
    const std::string backups = dir.File("backups");

    const auto r = RunCli("download --sim " + Quote(std::string(c.sim) + " --image " + image) + " --id "
                          + std::to_string(c.id) + " --backup " + Quote(backups) + " --verify " + Quote(doc));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // substr(8) drops the eight characters of "backup: " and leaves the path the CLI chose.
    const std::string backup = Line(r.out, "backup: ").substr(8);
    ASSERT_EQ(std::filesystem::path(backup).parent_path(), std::filesystem::path(backups)) << r.out;
    // The output order is fixed: backup path first, then OK for the write, then the verify report.
    EXPECT_EQ(r.out, "backup: " + backup + "\nOK\n" + c.verified + "\n");
    // The backup holds what the device held, module files included.
    EXPECT_EQ(DocumentFiles(backup), DocumentFiles(device));
    EXPECT_NE(r.err.find("Download "), std::string::npos) << r.err;
}

// The verified module count follows the written document, not the device: "--modules 2,3,2" gives
// 3 modules and "4,4" gives 2.
INSTANTIATE_TEST_SUITE_P(
    Protocols, CliTransferRoundTrip,
    ::testing::Values(
        RoundTripCase{"simple", "'QARN 1'", "'QARN 1' --records 120", "", 0, "verified: 1 module(s), 512 bytes"},
        RoundTripCase{"module", "'QARN 2000' --modules 4,4", "'QARN 2000' --modules 2,3,2", "--module-protocol", 0,
                      "verified: 3 module(s), 576 bytes"},
        RoundTripCase{"module through the adapter", "'QARN 2000' --modules 2,3,2", "'QARN 2000' --modules 4,4",
                      "--adapter --ids 1,5 --module-protocol", 5, "verified: 2 module(s), 384 bytes"}));

// Formats t in local time the way these backup names are built, for example
// backup-20261213-212800. The 32-byte buffer holds these 22 characters and the terminator.
std::string Stamp(std::time_t t)
{
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "backup-%Y%m%d-%H%M%S", &local);
    return text;
}

TEST(CliDownload, BackupNeverOverwritesAndItsFailureLeavesTheDevice)
{
    TTempDir dir;
    const std::string device = NewDocument(dir, "DEVICE.KDX", "'QARN 1' --records 120");
    const std::string doc = NewDocument(dir, "DOC.KDX", "'QARN 1' --records 120");
    const std::string adapter = "--adapter --ids 2 --image " + device;

    // Files under every name the backup may take in the next minute: it must find another.
    const std::string backups = dir.File("backups");
    std::filesystem::create_directories(backups);
    const std::time_t now = std::time(nullptr);
    // The loop runs from now-1 to now+59, which fills 61 names. Every name the CLI could stamp
    // during the run is taken, so it must add a suffix.
    for (std::time_t t = now - 1; t < now + 60; ++t)
        WriteBytes(backups + "/" + Stamp(t) + ".KDX", {'k', 'e', 'e', 'p'});
    const auto r = RunCli("download --sim " + Quote(adapter) + " --id 2 --backup " + Quote(backups) + " " + Quote(doc));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string backup = Line(r.out, "backup: ").substr(8);
    // With the plain name taken, the first free suffix is -2.
    EXPECT_NE(backup.find("-2.KDX"), std::string::npos) << backup;
    EXPECT_EQ(ReadBytes(backup), ReadBytes(device));
    // Counts the files other than the new backup that still hold "keep". All 61 must be untouched.
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(backups))
        if (entry.path() != backup && ReadBytes(entry.path().string()) == std::vector<uint8_t>{'k', 'e', 'e', 'p'})
            ++kept;
    EXPECT_EQ(kept, 61);

    // A backup that cannot be taken: a folder that is a file, a device that does not answer.
    struct Failure {
        std::string arguments;
        std::string says;
    };
    const std::string file = dir.File("a-file");
    WriteBytes(file, {1});
    // A folder that is really a file, and ID 3, which is not among the adapter's IDs. Both must
    // stop the run before the write: no "Download " caption, and a note that the device was not
    // changed.
    for (const Failure& f : {Failure{"--backup " + Quote(file), "is no folder"},
                             Failure{"--id 3 --backup " + Quote(backups), "backup: " + ResultText(20)}}) {
        const auto failed = RunCli("download --sim " + Quote(adapter) + " " + f.arguments + " " + Quote(doc));
        EXPECT_EQ(failed.exitCode, 1) << f.arguments;
        EXPECT_TRUE(failed.out.empty()) << failed.out;
        EXPECT_NE(failed.err.find(f.says), std::string::npos) << failed.err;
        EXPECT_NE(failed.err.find("the device was not changed"), std::string::npos) << failed.err;
        EXPECT_EQ(failed.err.find("Download "), std::string::npos) << failed.err;
    }
}

TEST(CliDownload, ReportsTheModuleResultOfTheDevice)
{
    TTempDir dir;
    const std::string doc = NewDocument(dir, "DOC.KDX", "'QARN 2000' --modules 1");
    // The simulator reports module result 3, and the CLI prints that result's text. The check on
    // "verif" shows the run stops before verifying.
    const auto r = RunCli("download --sim '--module-protocol --module-result 3' --verify " + Quote(doc));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find("EEROM-Länge ist falsch\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("verif"), std::string::npos) << r.err;
}

TEST(CliDownload, SimpleProtocolWritesAndComparesModuleZeroOnly)
{
    TTempDir dir;
    const std::string doc = NewDocument(dir, "DOC.KDX", "'QARN 2000' --modules 4,4");
    // Without --module-protocol the simple protocol is used. Of the two modules, only module 0 is
    // written and verified, with a warning on standard error.
    const auto r = RunCli("download --verify " + Quote(doc));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "OK\nverified: 1 module(s), 192 bytes\n");
    EXPECT_NE(r.err.find("only module 0 of 2 modules is written\n"), std::string::npos) << r.err;
}

TEST(CliUpload, WritesTheDevicesImageOrTheResultText)
{
    TTempDir dir;
    const std::string device = NewDocument(dir, "DEVICE.KDX", "'QARN 2000' --modules 3,1");
    const std::string out = dir.File("UP.KDX");
    const auto r = RunCli("upload --sim " + Quote("--module-protocol --image " + device) + " -o " + Quote(out));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, out + "\n");
    EXPECT_EQ(DocumentFiles(out), DocumentFiles(device));

    // Through the adapter to an ID without a device: the adapter cancels the upload.
    const auto failed = RunCli("upload --sim '--adapter --ids 1' --id 4 -o " + Quote(dir.File("NO.KDX")));
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.out.empty());
    EXPECT_NE(failed.err.find(ResultText(20) + "\n"), std::string::npos) << failed.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("NO.KDX")));
}

TEST(CliScan, ListsTheModelAtEachIdOrSaysTheLineIsDirect)
{
    TTempDir dir;
    const std::string q1 = NewDocument(dir, "Q1.KDX", "'QARN 1'");
    const auto r = RunCli("scan --sim " + Quote("--adapter --ids 1,3 --image 3=" + q1));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string expected;
    for (int id = 0; id < 16; ++id)
        expected += std::to_string(id) + "\t" + (id == 1 ? "QARN 24" : id == 3 ? "QARN 1" : "-") + "\n";
    EXPECT_EQ(r.out, expected);

    // Numeric type 48 is reported as QARN 48. Without an adapter the scan lists only ID 0.
    const auto direct = RunCli("scan --sim '--type 48'");
    ASSERT_EQ(direct.exitCode, 0) << direct.err;
    EXPECT_EQ(direct.out, "direct connection: one device, ID 0\n0\tQARN 48\n");

    const auto none = RunCli("scan --sim --silent");
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find(kStateNoDevice), std::string::npos) << none.err;
}

TEST(CliTransfers, OnALineWhereNothingAnsweredNothingIsSent)
{
    TTempDir dir;
    const std::string doc = NewDocument(dir, "DOC.KDX", "'QARN 24'");
    const std::string up = dir.File("UP.KDX");
    const std::string log = dir.File("traffic.log");
    const std::vector<uint8_t> probeOnly(kProbe.begin(), kProbe.end());
    for (const std::string& call : {"download " + Quote(doc),
                                    "download --backup " + Quote(dir.File("backups")) + " --verify " + Quote(doc),
                                    "upload -o " + Quote(up)}) {
        // The log is removed before each call, so ReceivedBySimulator reads only that call's
        // traffic.
        std::filesystem::remove(log);
        const auto r = RunCli(call + " --sim " + Quote("--silent --log " + log));
        EXPECT_EQ(r.exitCode, 1) << call;
        EXPECT_TRUE(r.out.empty()) << call << ": " << r.out;
        EXPECT_NE(r.err.find(": " + std::string(kStateNoDevice) + "\n"), std::string::npos) << call << ": " << r.err;
        // The probe is all the line carried: no protocol question, no image, no upload request.
        EXPECT_EQ(ReceivedBySimulator(log), probeOnly) << call;
        EXPECT_FALSE(std::filesystem::exists(up)) << call;
    }
}

TEST(CliUpload, ADeviceWithoutAnImageOfItsOwnHoldsANewDocumentOfItsModel)
{
    struct Case {
        const char* sim;
        const char* model;          // `new` arguments of the same document
    };
    // Types may be given as names, quoted short names or numbers. The pairs show "Q 48" maps to
    // QARN 48 and type 20 to QARN 2000.
    for (const Case& c : {Case{"", "'QARN 24'"}, Case{"--module-protocol", "'QARN 24'"},
                          Case{"--type 'QARN 90'", "'QARN 90'"}, Case{"--type \"Q 48\"", "'QARN 48'"},
                          Case{"--type 20 --module-protocol", "'QARN 2000'"}, Case{"--type 'ZELVO 4'", "'ZELVO 4'"}}) {
        TTempDir dir;
        const std::string out = dir.File("UP.KDX");
        const auto r = RunCli("upload --port sim --sim " + Quote(c.sim) + " -o " + Quote(out));
        ASSERT_EQ(r.exitCode, 0) << c.sim << ": " << r.err;
        // The simple protocol sends a module whole, the module protocol the part in use.
        const auto uploaded = DocumentFiles(out);
        const auto made = DocumentFiles(NewDocument(dir, "NEW.KDX", c.model));
        ASSERT_EQ(uploaded.size(), made.size()) << c.sim;
        for (const auto& [module, bytes] : uploaded) {
            const std::vector<uint8_t>& whole = made.at(module);
            ASSERT_FALSE(bytes.empty()) << c.sim;
            const bool simple = std::string(c.sim).find("--module-protocol") == std::string::npos;
            // With the simple protocol each module must equal the new document's module exactly.
            // With the module protocol it need only be a leading part of it, as the next two
            // checks require.
            EXPECT_TRUE(!simple || bytes == whole) << c.sim << " module " << module;
            ASSERT_LE(bytes.size(), whole.size()) << c.sim;
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), whole.begin())) << c.sim << " module " << module;
        }
        // The uploaded document must also pass the CLI's own check verb.
        EXPECT_EQ(RunCli("check " + Quote(out)).exitCode, 0) << c.sim;
    }
}

TEST(CliUpload, ADeviceThatSendsNoImageByteGivesNoDocument)
{
    // A model the program makes no new documents for: the simulated memory stays empty.
    for (const char* sim : {"--type 200", "--type 200 --module-protocol"}) {
        TTempDir dir;
        const std::string out = dir.File("UP.KDX");
        const auto r = RunCli("upload --sim " + Quote(sim) + " -o " + Quote(out));
        EXPECT_EQ(r.exitCode, 1) << sim;
        EXPECT_TRUE(r.out.empty()) << sim << ": " << r.out;
        EXPECT_NE(r.err.find(ResultText(3) + "\n"), std::string::npos) << sim << ": " << r.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << sim;
    }
}

TEST(CliScan, ALineThatGoesAwayDuringTheScanIsAFailure)
{
    // Through the adapter after the answers for the first few IDs; directly on the one request.
    for (const char* sim : {"--adapter --ids 1,9 --drop-after-sent 40", "--drop-after 10"}) {
        const auto r = RunCli("scan --sim " + Quote(sim));
        EXPECT_EQ(r.exitCode, 1) << sim;
        EXPECT_TRUE(r.out.empty()) << sim << ": " << r.out;
        EXPECT_NE(r.err.find("line lost"), std::string::npos) << sim << ": " << r.err;
    }
}

TEST(CliMemoryActions, ClearAndResetConfirmedOrFailed)
{
    struct Case {
        const char* verb;
        std::string_view failure;
    };
    for (const Case& c : {Case{"clear", kClearFailed}, Case{"reset", kResetFailed}}) {
        // --yes is passed so the verb runs without asking for confirmation. A device that answers
        // gives just OK.
        const auto ok = RunCli(std::string(c.verb) + " --sim '--adapter --ids 2' --id 2 --yes");
        EXPECT_EQ(ok.exitCode, 0) << c.verb << ": " << ok.err;
        EXPECT_EQ(ok.out, "OK\n");
        const auto silent = RunCli(std::string(c.verb) + " --sim '--adapter --ids 2 --silent-ids 2' --id 2 --yes");
        EXPECT_EQ(silent.exitCode, 1) << c.verb;
        EXPECT_TRUE(silent.out.empty());
        // When the ID stays silent, each verb prints its own failure text, kClearFailed or
        // kResetFailed, and exits with 1.
        EXPECT_NE(silent.err.find(std::string(c.failure) + "\n"), std::string::npos) << silent.err;
    }
}

} // namespace
} // namespace kamdex::test
