#pragma once

#include <string>
#include <string_view>
#include <vector>

// The system log of one simulated process: every line in the order written.
// Lines also go to the process's observers as they are written.
class SystemLog {
public:
    void write(std::string line);

    std::vector<std::string> const& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};
