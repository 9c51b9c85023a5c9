#pragma once

#include "tools/sfx/SoundChecker.h"

#include <cstdint>
#include <ostream>
#include <span>

namespace sfx {

// Largest total size of all files together, bytes: keeps the download small.
constexpr std::uintmax_t TotalSizeLimit = 8u * 1024u * 1024u;

// Prints what --check found: one table row per file, then every problem, then a text
// picture of the levels per file (one column per envelope window, one row per band) so a reader can see
// the attacks, decays and rhythm without listening.
class CheckReport {
public:
    // columns: characters of envelope per printed line before it wraps.
    explicit CheckReport(std::size_t columns = 100);

    void PrintTable(std::ostream& out, std::span<const CheckResult> results) const;
    void PrintEnvelopes(std::ostream& out, std::span<const CheckResult> results, double windowSeconds) const;

private:
    std::size_t m_Columns;
};

}  // namespace sfx
