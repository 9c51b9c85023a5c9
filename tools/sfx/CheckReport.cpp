/*
 * Turns check results into plain text on a stream the caller supplies: a table with one row per
 * sound and the problems beneath it, then pictures of level over time. Both printers walk a span
 * of results and change nothing in it. Each level window becomes one character through a shared
 * decibel scale, and the column count fixed at construction decides where long pictures wrap.
 */
#include "tools/sfx/CheckReport.h"

#include "tools/sfx/Text.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <string>
#include <string_view>

namespace sfx {

namespace {

// Darker glyph, louder window: each step is 6 dB, from under -54 dBFS (blank) up to 0 dBFS.
constexpr std::string_view Ramp = " .:-=+*#%@";

// Adding 1 after the division keeps index 0 for levels under -54 dB: -54 gives 1 and '.', while
// -20 gives 6.67, cut to 6 and '*'. The clamp makes -6 dB and above '@' and takes minus infinity
// to a blank.
char Glyph(double db) {
    const double steps = static_cast<double>(Ramp.size() - 1);
    const double position = std::clamp((db + 54.0) / 6.0 + 1.0, 0.0, steps);
    return Ramp[static_cast<std::size_t>(position)];
}

}  // namespace

// A width below 10 is raised to 10, which also keeps the step of the wrapping loop from being 0.
CheckReport::CheckReport(std::size_t columns) : m_Columns(std::max<std::size_t>(10, columns)) {}

void CheckReport::PrintTable(std::ostream& out, std::span<const CheckResult> results) const {
    out << std::left << std::setw(28) << "file" << std::right << std::setw(4) << "ch" << std::setw(7)
        << "rate" << std::setw(8) << "len s" << std::setw(8) << "peak" << std::setw(8) << "rms"
        << std::setw(9) << "dc" << std::setw(6) << "clip" << std::setw(8) << "edge" << std::setw(8) << "seam"
        << "  result\n";
    for (const CheckResult& result : results) {
        // A width holds for one output only, so it is set again before each padded cell, while
        // left and right stay in force until changed. A name over 28 characters pushes the rest of
        // its row to the right.
        out << std::left << std::setw(28) << result.File << std::right;
        if (!result.Readable) {
            // The numbers are skipped, but the file's problems are still listed by the loop below
            // the table.
            out << "  unreadable\n";
            continue;
        }
        const bool loop = result.Loop;
        out << std::setw(4) << result.Channels << std::setw(7) << result.SampleRate << std::setw(8)
            << Fixed(result.Seconds, 3) << std::setw(8) << Fixed(result.PeakDbfs, 2) << std::setw(8)
            << Fixed(result.RmsDbfs, 1) << std::setw(9) << Fixed(result.Dc, 5) << std::setw(6)
            << result.ClippedSamples << std::setw(8) << (loop ? std::string("-") : Fixed(result.Edge, 4))
            << std::setw(8) << (loop ? Fixed(result.SeamRatio, 2) : std::string("-")) << "  "
            << (result.Passed() ? "ok" : "FAIL") << '\n';
    }
    out << "(peak and rms in dBFS; dc and edge as a share of full scale; seam: roughness of the loop's "
           "join,\n"
           " 1.00 is the limit)\n";
    for (const CheckResult& result : results) {
        for (const std::string& problem : result.Problems) {
            out << "problem: " << problem << '\n';
        }
    }
}

void CheckReport::PrintEnvelopes(std::ostream& out, std::span<const CheckResult> results,
                                 double windowSeconds) const {
    out << "\nLevel per " << std::lround(windowSeconds * 1000.0) << " ms window, each glyph 6 dB louder: '"
        << Ramp << "' (blank is under -54 dBFS).\n"
        << "Rows: all = whole signal, lo = under 250 Hz, mid = around 1.2 kHz, hi = over 4 kHz.\n";
    for (const CheckResult& result : results) {
        if (result.Envelope.empty()) {
            continue;
        }
        out << '\n' << result.File << '\n';
        const std::size_t windows = result.Envelope.size();
        for (std::size_t start = 0; start < windows; start += m_Columns) {
            // With 250 windows and 100 columns the blocks are 0-99, 100-199 and 200-249; the
            // minimum keeps the last one inside the envelope.
            const std::size_t end = std::min(windows, start + m_Columns);
            if (windows > m_Columns) {
                out << "  from " << Fixed(static_cast<double>(start) * windowSeconds, 2) << " s\n";
            }
            const auto row = [&](std::string_view label, double EnvelopeWindow::*band) {
                out << "  " << label << " |";
                for (std::size_t i = start; i < end; ++i) {
                    out << Glyph(result.Envelope[i].*band);
                }
                out << "|\n";
            };
            row("all", &EnvelopeWindow::All);
            row("lo ", &EnvelopeWindow::Low);
            row("mid", &EnvelopeWindow::Mid);
            row("hi ", &EnvelopeWindow::High);
        }
    }
}

}  // namespace sfx
