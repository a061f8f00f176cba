/*
 * Gives each test a folder of its own under the system temp directory, named from two random
 * numbers, and removes it with everything in it when the object is destroyed.
 */
#pragma once
#include <filesystem>
#include <random>
#include <string>

namespace kamdex::test {

// A fresh folder for one test, removed with everything in it afterwards.
class TTempDir {
public:
    TTempDir()
    {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("kamdex-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TTempDir()
    {
        std::error_code ec;
        // Owner rights are added first so that a folder a test made read-only can still be
        // emptied. Errors go to ec, not to exceptions.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    // Copying is deleted so that two objects never remove the same folder.
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace kamdex::test
