#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace Swishfall::App::Balance {

struct BalanceOptions {
    int FirstLevel = 1;
    // Nothing: the last level of the data files.
    std::optional<int> LastLevel;
    int Duels = 50;
    std::uint32_t Seed = 1;
    std::filesystem::path OutDirectory = "balance-report";
    int Jobs = 1;
    std::optional<std::filesystem::path> AssetsDirectory;
};

struct BalanceParse {
    // Set when the command should stop at once (help, or a bad argument) with this code and output.
    std::optional<int> ExitCode;
    std::string Output;
    BalanceOptions Options;
};

// The arguments after `balance`.
BalanceParse ParseBalanceArguments(const std::vector<std::string>& args);

// swishfall balance [--levels A-B] [--duels N] [--seed S] [--out DIR] [--jobs N] [--assets DIR]: plays the
// report's runs and writes balance.txt, balance.csv and balance.png into DIR. Exits 0, or 1 with one line
// on `err` naming what failed (a level outside the data, a run that could not start, a file not written).
int RunBalanceCommand(const std::vector<std::string>& args, const std::string& version, std::ostream& out,
                      std::ostream& err);

}  // namespace Swishfall::App::Balance
