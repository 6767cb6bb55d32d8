#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// Shrinks a failing sequence by deleting steps: first runs of steps, halving the
// run length down to single steps, and again until no single deletion keeps it
// failing. `fails` must be true for `steps`; the result is a subsequence of
// `steps` for which `fails` is still true and from which no one step can be
// deleted. Deterministic. Main thread.
template <typename Step>
std::vector<Step> shortestFailing(std::vector<Step> steps, std::function<bool(std::vector<Step> const&)> const& fails)
{
    bool shrunk = true;
    while (shrunk) {
        shrunk = false;
        for (std::size_t run = steps.size() / 2; run >= 1; run /= 2) {
            for (std::size_t start = 0; start + run <= steps.size();) {
                std::vector<Step> candidate;
                candidate.reserve(steps.size() - run);
                candidate.insert(candidate.end(), steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(start));
                candidate.insert(candidate.end(), steps.begin() + static_cast<std::ptrdiff_t>(start + run), steps.end());
                if (fails(candidate)) {
                    steps = std::move(candidate);
                    shrunk = true;
                } else {
                    start += run;
                }
            }
        }
    }
    return steps;
}
