#include "comm/order.h"
#include "image/eerom.h"
#include "support/bytes.h"
#include "support/cli_documents.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace kamdex::test {
namespace {

// kamdex-cli backup against kamdex-devsim: every device found is read into a document of its own
// in the folder. The backups are named after a fixed time, so that the names are known and a second
// run meets the names of the first.

constexpr const char* kStamp = "20261213-212800";

TCliResult RunBackup(const std::string& arguments)
{
    return RunCommand(std::string("KAMDEX_BACKUP_TIME=") + kStamp + " " + KAMDEX_CLI + " backup " + arguments);
}

std::set<std::string> FileNames(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string LongNameInFile(const std::string& path)
{
    const auto r = RunCli("info " + Quote(path));
    const size_t at = r.out.find("long name: ");
    return at == std::string::npos ? r.out + r.err : r.out.substr(at + 11, r.out.find('\n', at) - at - 11);
}

TEST(CliBackup, ReadsEveryDeviceTheAdapterFindsIntoItsOwnDocument)
{
    TTempDir dir;
    const std::string q2000 = NewDocument(dir, "Q2000.KDX", "'QARN 2000' --modules 2,3");
    const std::string backups = dir.File("backups");   // made by the backup
    // ID 1 holds a new QARN 24 document, ID 3 a QARN 2000 with two modules; ID 7 never answers,
    // so the scan does not find it.
    const std::string sim = "--adapter --module-protocol --ids 1,3,7 --silent-ids 7 --image 3=" + q2000;

    const auto r = RunBackup("--sim " + Quote(sim) + " " + Quote(backups));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string id1 = backups + "/ID1-QARN_24-" + kStamp + ".KDX";
    const std::string id3 = backups + "/ID3-QARN_2000-" + kStamp + ".KDX";
    EXPECT_EQ(r.out, "ID 1\tQARN 24\t" + id1 + "\nID 3\tQARN 2000\t" + id3 + "\n");
    for (const char* caption : {"Upload ID=1\n", "Upload ID=3\n"})
        EXPECT_NE(r.err.find(caption), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("2 device(s) found, 2 backed up, 0 failed\n"), std::string::npos) << r.err;

    // Each file holds its device's model; the module device's whole document came over.
    EXPECT_EQ(LongNameInFile(id1), "QARN 24");
    EXPECT_EQ(LongNameInFile(id3), "QARN 2000");
    EXPECT_EQ(DocumentFiles(id3), DocumentFiles(q2000));
    const std::string s = kStamp;
    EXPECT_EQ(FileNames(backups), (std::set<std::string>{"ID1-QARN_24-" + s + ".KDX", "ID3-QARN_2000-" + s + ".KDX",
                                                        "ID3-QARN_2000-" + s + ".M01"}));
}

TEST(CliBackup, AFailedDeviceDoesNotStopTheOthers)
{
    TTempDir dir;
    const std::string q1 = NewDocument(dir, "Q1.KDX", "'QARN 1'");
    const std::string q2000 = NewDocument(dir, "Q2000.KDX", "'QARN 2000' --modules 2");
    const std::string backups = dir.File("backups");
    // A type the table does not know: ID 3, without an image of its own, has an empty memory and
    // sends no image byte; IDs 1 and 5 send theirs.
    const std::string sim = "--adapter --ids 1,3,5 --type 200 --image 1=" + q1 + " --image 5=" + q2000;

    const auto r = RunBackup("--sim " + Quote(sim) + " " + Quote(backups));
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const std::string id1 = backups + "/ID1-Unknown-" + kStamp + ".KDX";
    const std::string id5 = backups + "/ID5-Unknown-" + kStamp + ".KDX";
    EXPECT_EQ(r.out, "ID 1\tUnknown\t" + id1 + "\nID 3\tUnknown\tfailed: " + ResultText(3) + "\nID 5\tUnknown\t" + id5
                         + "\n");
    EXPECT_NE(r.err.find("3 device(s) found, 2 backed up, 1 failed\n"), std::string::npos) << r.err;
    EXPECT_EQ(ReadBytes(id1), ReadBytes(q1));
    EXPECT_EQ(ReadBytes(id5), ReadBytes(q2000));
    // No file for the failed device.
    EXPECT_EQ(FileNames(backups), (std::set<std::string>{"ID1-Unknown-" + std::string(kStamp) + ".KDX",
                                                        "ID5-Unknown-" + std::string(kStamp) + ".KDX"}));
}

TEST(CliBackup, ASecondRunInTheSameSecondOverwritesNothing)
{
    TTempDir dir;
    const std::string backups = dir.File("backups");
    std::filesystem::create_directories(backups);
    const std::string first = backups + "/ID0-QARN_48-" + kStamp + ".KDX";

    // A device on a direct line is ID 0.
    const auto r1 = RunBackup("--sim \"--type 'QARN 48'\" " + Quote(backups));
    ASSERT_EQ(r1.exitCode, 0) << r1.err;
    EXPECT_EQ(r1.out, "ID 0\tQARN 48\t" + first + "\n");
    const auto firstBytes = ReadBytes(first);
    ASSERT_FALSE(firstBytes.empty());

    // The next run's device holds another document of the model. A stray module file takes the
    // name with -2 as well.
    const std::string other = NewDocument(dir, "OTHER.KDX", "'QARN 48' --records 1000");
    ASSERT_NE(ReadBytes(other), firstBytes);
    const std::string stray = backups + "/ID0-QARN_48-" + kStamp + "-2.m01";
    WriteBytes(stray, {'k', 'e', 'p', 't'});
    const auto r2 = RunBackup("--sim " + Quote("--image " + other) + " " + Quote(backups));
    ASSERT_EQ(r2.exitCode, 0) << r2.err;
    const std::string second = backups + "/ID0-QARN_48-" + kStamp + "-3.KDX";
    EXPECT_EQ(r2.out, "ID 0\tQARN 48\t" + second + "\n");
    EXPECT_EQ(ReadBytes(second), ReadBytes(other));
    EXPECT_EQ(ReadBytes(first), firstBytes);
    EXPECT_EQ(ReadBytes(stray), (std::vector<uint8_t>{'k', 'e', 'p', 't'}));
}

TEST(CliBackup, NothingFoundALostLineAFileForAFolderOrNoTimeReadsNothing)
{
    struct Case {
        const char* name;
        std::string arguments;      // before DIR
        const char* says;
    };
    TTempDir dir;
    const std::string file = dir.File("a-file");
    WriteBytes(file, {1});
    const std::string backups = dir.File("backups");
    for (const Case& c : {Case{"nothing behind the adapter", "--sim '--adapter --ids 2 --silent-ids 2'",
                               "no device answers behind the network adapter"},
                          Case{"nothing on the port", "--sim --silent", "no device or network adapter answers"},
                          Case{"line lost in the scan", "--sim '--adapter --ids 1,9 --drop-after-sent 40'",
                               "the line went away during the scan"}}) {
        const auto r = RunBackup(c.arguments + " " + Quote(backups));
        EXPECT_EQ(r.exitCode, 1) << c.name;
        EXPECT_TRUE(r.out.empty()) << c.name << ": " << r.out;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
        EXPECT_TRUE(FileNames(backups).empty()) << c.name;
    }

    // Refused before the port is opened: the missing device path is never mentioned.
    const auto notAFolder = RunBackup("--port /nonexistent/tty " + Quote(file));
    EXPECT_EQ(notAFolder.exitCode, 1);
    EXPECT_NE(notAFolder.err.find("is no folder"), std::string::npos) << notAFolder.err;
    EXPECT_EQ(notAFolder.err.find("/nonexistent/tty"), std::string::npos) << notAFolder.err;
    const auto wrongTime = RunCommand(std::string("KAMDEX_BACKUP_TIME=20261232-000000 ") + KAMDEX_CLI
                                      + " backup --port /nonexistent/tty " + Quote(backups));
    EXPECT_EQ(wrongTime.exitCode, 1);
    EXPECT_NE(wrongTime.err.find("KAMDEX_BACKUP_TIME needs a local time as YYYYMMDD-HHMMSS, not \"20261232-000000\""),
              std::string::npos) << wrongTime.err;
    EXPECT_EQ(wrongTime.err.find("/nonexistent/tty"), std::string::npos) << wrongTime.err;
    EXPECT_EQ(RunBackup("").exitCode, 2);
    EXPECT_EQ(RunBackup("a b").exitCode, 2);
}

} // namespace
} // namespace kamdex::test
