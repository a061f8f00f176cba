// Documents made and read back by the device-verb tests of kamdex-cli.
#pragma once
#include "image/eerom.h"
#include "support/bytes.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kamdex::test {

// A new document of a model, made by the tool itself (`arguments` as for "new", e.g. "--type 48").
inline std::string NewDocument(const TTempDir& dir, const std::string& name, const std::string& arguments)
{
    const std::string path = dir.File(name);
    const auto r = RunCli("new " + arguments + " -o " + Quote(path));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return path;
}

// The main file and its module files, by module number.
inline std::map<int, std::vector<uint8_t>> DocumentFiles(const std::string& path)
{
    std::map<int, std::vector<uint8_t>> files{{0, ReadBytes(path)}};
    for (int m = 1; std::filesystem::exists(ModuleFilePath(path, m)); ++m)
        files[m] = ReadBytes(ModuleFilePath(path, m));
    return files;
}

} // namespace kamdex::test
