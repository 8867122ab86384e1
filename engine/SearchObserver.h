// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// Step hooks of the searches, called synchronously on the searching thread.
// Every hook does nothing unless overridden; a search without an observer is silent.
template <typename Record>
class SearchObserver {
public:
    virtual ~SearchObserver() = default;

    virtual void onMergeStep(const Record& /*a*/, const Record& /*b*/) {}
    virtual void onCandidate(const Record& /*p*/, const Record& /*q*/) {}
    virtual void onProbeDone() {}
    virtual void onPassDone(std::int32_t /*pass*/) {}
    virtual void onStepDone(std::int64_t /*k*/, std::int64_t /*total*/) {}
};
