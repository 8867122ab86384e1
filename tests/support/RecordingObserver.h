// SPDX-License-Identifier: MIT
#pragma once

#include "engine/SearchObserver.h"
#include "engine/SearchState.h"

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Logs every hook as one line of text, with the minimum distance in force when a candidate is
// reported. Consecutive probes are folded into one "probe xN" line, since nothing tells them apart.
template <typename Record>
class RecordingObserver : public SearchObserver<Record> {
public:
    explicit RecordingObserver(const SearchState<Record>& searchState) : state(searchState) {}

    void onMergeStep(const Record& a, const Record& b) override { add("merge " + text(a) + " " + text(b)); }

    void onCandidate(const Record& p, const Record& q) override
    {
        char distance[32];
        std::snprintf(distance, sizeof distance, "%.4f", state.minDistance);
        add("candidate " + text(p) + " " + text(q) + " min " + distance);
    }

    void onProbeDone() override
    {
        ++probes;
        if (!events.empty() && events.back().starts_with("probe x")) {
            events.back() = "probe x" + std::to_string(++run);
            return;
        }
        run = 1;
        events.push_back("probe x1");
    }

    void onPassDone(std::int32_t pass) override { add("pass " + std::to_string(pass)); }

    void onStepDone(std::int64_t k, std::int64_t total) override
    {
        add("step " + std::to_string(k) + "/" + std::to_string(total));
    }

    std::vector<std::string> events;
    int probes = 0;

private:
    void add(std::string event) { events.push_back(std::move(event)); }

    static std::string text(const Record& record)
    {
        std::ostringstream out;
        out << '(' << record.x << ',' << record.y << ')';
        return out.str();
    }

    const SearchState<Record>& state;
    int run = 0;
};
