#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kamdex {

// Which device file a port number 1..64 ("COM 1" ...) stands for. By default the system's serial
// ports in a stable order (natural order of their paths, so ttyUSB2 comes before ttyUSB10);
// an entry of the port settings replaces one number; the environment variable KAMDEX_COM<n>
// replaces it again (tests point a number at a pseudo-terminal this way).
class TPortMap {
public:
    using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

    explicit TPortMap(std::vector<std::string> systemPorts, EnvLookup env = ProcessEnvironment);

    // An empty path removes the entry.
    void SetOverride(int number, const std::string& path);
    // The device path of a number, or the empty text when none is mapped.
    std::string PathOf(int number) const;
    // Every mapped number with its path, in number order.
    std::vector<std::pair<int, std::string>> Mapped() const;

    static std::optional<std::string> ProcessEnvironment(const std::string& name);
    // Paths in natural order: runs of digits compare by value.
    static bool NaturalLess(const std::string& a, const std::string& b);

private:
    std::vector<std::string> system_;
    std::map<int, std::string> overrides_;
    EnvLookup env_;
};

} // namespace kamdex
