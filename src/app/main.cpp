/*
 * Starts the program: a first argument of "balance" hands the remaining ones to the balance
 * command, and anything else is parsed as options for the game itself.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Application.h"
#include "app/balance/BalanceCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "balance") {
        return Swishfall::App::Balance::RunBalanceCommand({args.begin() + 1, args.end()}, SWISHFALL_VERSION,
                                                          std::cout, std::cerr);
    }
    Swishfall::App::ParseResult parsed = Swishfall::App::ParseCommandLine(args, SWISHFALL_VERSION);
    // An exit code means that parsing has already settled the outcome, so the application is not
    // started.
    if (parsed.ExitCode) {
        std::cout << parsed.Output;
        std::cerr << parsed.Error;
        return *parsed.ExitCode;
    }
    try {
        return Swishfall::App::RunApplication(parsed.Options);
    } catch (const std::exception& e) {
        std::cerr << "swishfall: " << e.what() << "\n";
        return Swishfall::App::EXIT_FAILED;
    }
}
