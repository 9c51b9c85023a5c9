// tervane_sfx: renders the game's sound effects and music loops from code, checks rendered files,
// and compares two renders byte for byte.

#include "tools/sfx/CheckReport.h"
#include "tools/sfx/Mastering.h"
#include "tools/sfx/SoundCatalog.h"
#include "tools/sfx/SoundChecker.h"
#include "tools/sfx/Text.h"
#include "tools/sfx/WavFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Process exit codes: a failed render, check or comparison stays distinct from a badly formed
// command line.
constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

void PrintUsage(std::ostream& out) {
    out << "usage:\n"
           "  tervane_sfx --out DIR            render every sound into DIR (e.g. "
           "assets/GameMain/Resources_Release)\n"
           "  tervane_sfx --check DIR          read every sound back from DIR, check it, print a report\n"
           "  tervane_sfx --compare DIR DIR    report the sounds whose files differ between two folders\n";
}

// Stops at the first file that cannot be written; files written before it stay on disk.
int Render(const fs::path& root) {
    std::uintmax_t total = 0;
    for (const sfx::SoundEntry& entry : sfx::AllSounds()) {
        const sfx::AudioBuffer buffer = sfx::RenderMastered(entry);
        sfx::WavData data;
        data.Channels = buffer.Channels();
        // The rate is the shared constant, while the channel count comes from each rendered
        // buffer.
        data.SampleRate = sfx::SampleRate;
        data.Samples = sfx::ToPcm16(buffer);
        const fs::path path = root / sfx::RelativePath(entry);
        const std::string error = sfx::WavFile::Write(path, data);
        if (!error.empty()) {
            std::cerr << "error: " << error << '\n';
            return ExitFailed;
        }
        // Measured on disk after Write has closed the file, so the total includes headers as well
        // as samples, the same measure Check holds against the size limit.
        const std::uintmax_t bytes = fs::file_size(path);
        total += bytes;
        std::cout << sfx::RelativePath(entry).generic_string() << "  " << sfx::Fixed(buffer.Seconds(), 3)
                  << " s  " << bytes << " bytes\n";
    }
    std::cout << "wrote " << sfx::AllSounds().size() << " files, " << total << " bytes, into "
              << root.string() << '\n';
    return ExitOk;
}

// Unlike Render, goes through the whole catalog whatever fails, so one run reports every problem.
// Success needs both every file passing and the total staying under the limit.
int Check(const fs::path& root) {
    const sfx::SoundChecker checker;
    const sfx::SoundCheckLimits limits;
    std::vector<sfx::CheckResult> results;
    std::uintmax_t total = 0;
    for (const sfx::SoundEntry& entry : sfx::AllSounds()) {
        const std::string name = sfx::RelativePath(entry).generic_string();
        const sfx::WavReadResult read = sfx::WavFile::Read(root / sfx::RelativePath(entry));
        if (!read.Ok()) {
            // An unreadable file still gets a result, which keeps it in the report and in the file
            // count, but it adds nothing to the total size.
            results.push_back(sfx::SoundChecker::Unreadable(name, read.Error));
            continue;
        }
        total += fs::file_size(root / sfx::RelativePath(entry));
        results.push_back(checker.Check(name, read.Data, sfx::ExpectationOf(entry)));
    }

    const sfx::CheckReport report;
    report.PrintTable(std::cout, results);
    report.PrintEnvelopes(std::cout, results, limits.WindowSeconds);

    std::size_t failed = 0;
    for (const sfx::CheckResult& result : results) {
        failed += result.Passed() ? 0 : 1;
    }
    // The comparison is strict: a total exactly equal to the limit fails.
    const bool sizeOk = total < sfx::TotalSizeLimit;
    std::cout << "\ntotal " << total << " bytes ("
              << sfx::Fixed(static_cast<double>(total) / (1024.0 * 1024.0), 2) << " MiB, limit "
              << sfx::TotalSizeLimit / (1024 * 1024) << " MiB)" << (sizeOk ? "" : ": TOO LARGE") << '\n';
    std::cout << results.size() - failed << " of " << results.size() << " files pass\n";
    return failed == 0 && sizeOk ? ExitOk : ExitFailed;
}

// A file that cannot be opened yields an empty vector, just like an empty file, so Compare
// establishes that both files exist before calling this.
std::vector<char> Bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Walks the catalog rather than the folders, so extra files in either folder go unnoticed. Headers
// count too: the same samples under a different header are reported as differing.
int Compare(const fs::path& left, const fs::path& right) {
    std::size_t differing = 0;
    for (const sfx::SoundEntry& entry : sfx::AllSounds()) {
        const fs::path relative = sfx::RelativePath(entry);
        const bool inLeft = fs::is_regular_file(left / relative);
        const bool inRight = fs::is_regular_file(right / relative);
        std::string verdict;
        // Comes before the content comparison because two absent files would otherwise both read
        // as empty and look identical. If neither folder has the file, inLeft is false and the
        // message names the left one.
        if (!inLeft || !inRight) {
            verdict = sfx::Cat("missing from ", (inLeft ? right : left).string());
        } else if (Bytes(left / relative) != Bytes(right / relative)) {
            verdict = "differs";
        }
        if (!verdict.empty()) {
            // Missing files count as differing, so they also make the comparison fail.
            ++differing;
            std::cout << relative.generic_string() << ": " << verdict << '\n';
        }
    }
    std::cout << (differing == 0
                      ? "all files identical\n"
                      : sfx::Cat(differing, " files differ (re-run tervane_sfx --out to update them)\n"));
    return differing == 0 ? ExitOk : ExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
    // Skips the program name. The views point into argv, which lasts for the whole run, so no
    // copies are needed.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // Each mode demands an exact argument count, so "--out" alone or with two folders falls
    // through to the usage text at the end.
    if (args.size() == 2 && args[0] == "--out") {
        return Render(fs::path(args[1]));
    }
    if (args.size() == 2 && args[0] == "--check") {
        return Check(fs::path(args[1]));
    }
    if (args.size() == 3 && args[0] == "--compare") {
        return Compare(fs::path(args[1]), fs::path(args[2]));
    }
    // Help that was asked for goes to standard output and succeeds; the fallback below prints the
    // same text to standard error and returns ExitUsage.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        PrintUsage(std::cout);
        return ExitOk;
    }
    PrintUsage(std::cerr);
    return ExitUsage;
}
