/*
 * Maps port numbers up to kHighestPortNumber to device paths in three layers. The environment
 * variable KAMDEX_COM<n> wins, then an override from the settings, then the system port at that
 * position. The constructor sorts the system list in natural order and removes duplicates, so a
 * number keeps its path whatever order the ports were reported in.
 */
#include "comm/port_map.h"

#include "comm/serial_port.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace kamdex {

TPortMap::TPortMap(std::vector<std::string> systemPorts, EnvLookup env)
    : system_(std::move(systemPorts)), env_(std::move(env))
{
    std::sort(system_.begin(), system_.end(), NaturalLess);
    // std::unique removes only adjacent duplicates, so it must run after the sort. NaturalLess
    // never treats two different strings as equal, so only exact copies are removed.
    system_.erase(std::unique(system_.begin(), system_.end()), system_.end());
}

void TPortMap::SetOverride(int number, const std::string& path)
{
    if (path.empty())
        overrides_.erase(number);
    else
        overrides_[number] = path;
}

std::string TPortMap::PathOf(int number) const
{
    // Out-of-range numbers return empty without consulting the environment.
    if (number < 1 || number > kHighestPortNumber)
        return {};
    if (env_)
        if (const auto path = env_("KAMDEX_COM" + std::to_string(number)); path && !path->empty())
            return *path;
    if (const auto it = overrides_.find(number); it != overrides_.end())
        return it->second;
    // Number n is the nth sorted path. For example, {ttyUSB10, ttyUSB2} gives 1 = ttyUSB2 and 2 =
    // ttyUSB10.
    if (static_cast<size_t>(number) <= system_.size())
        return system_[static_cast<size_t>(number - 1)];
    return {};
}

std::vector<std::pair<int, std::string>> TPortMap::Mapped() const
{
    std::vector<std::pair<int, std::string>> mapped;
    // Because this goes through PathOf, all three layers are included and unmapped numbers are
    // skipped.
    for (int n = 1; n <= kHighestPortNumber; ++n)
        if (auto path = PathOf(n); !path.empty())
            mapped.emplace_back(n, std::move(path));
    return mapped;
}

std::optional<std::string> TPortMap::ProcessEnvironment(const std::string& name)
{
    // getenv gives null for an unset variable. The value is copied before returning.
    if (const char* value = std::getenv(name.c_str()))
        return std::string(value);
    return std::nullopt;
}

bool TPortMap::NaturalLess(const std::string& a, const std::string& b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
        const bool db = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
        if (da && db) {
            size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei])))
                ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej])))
                ++ej;
            // Compare by value: strip leading zeros, then a longer run is larger.
            std::string_view ra(a.data() + i, ei - i), rb(b.data() + j, ej - j);
            // Stripping keeps at least one digit, so "007" equals "7" and "0" stays "0".
            while (ra.size() > 1 && ra.front() == '0')
                ra.remove_prefix(1);
            while (rb.size() > 1 && rb.front() == '0')
                rb.remove_prefix(1);
            // Once leading zeros are gone, a longer run is the larger value. Runs of equal length
            // compare correctly as plain text. For example, "2" against "10" is true.
            if (ra.size() != rb.size())
                return ra.size() < rb.size();
            if (ra != rb)
                return ra < rb;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // When the walk ends with one string exhausted, the one with less left over sorts first.
    if ((a.size() - i) != (b.size() - j))
        return a.size() - i < b.size() - j;
    // This tie-break keeps "ttyS01" and "ttyS1" distinct: '0' < '1' puts "ttyS01" first.
    return a < b;
}

} // namespace kamdex
