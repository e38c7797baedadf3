#include <iostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Application.h"
#include "app/balance/BalanceCommand.h"
#include "toolkit/runtime/core/KeysCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "keys") {
        // swishfall keys encrypt|decrypt --in FILE --out FILE: produces and checks the SDK key list.
        return Tarvo::TarvoToolKit::Runtime::RunKeysCommand({args.begin() + 1, args.end()}, std::cout,
                                                            std::cerr);
    }
    if (!args.empty() && args.front() == "balance") {
        return Swishfall::App::Balance::RunBalanceCommand({args.begin() + 1, args.end()}, SWISHFALL_VERSION,
                                                          std::cout, std::cerr);
    }
    Swishfall::App::ParseResult parsed = Swishfall::App::ParseCommandLine(args, SWISHFALL_VERSION);
    if (parsed.ExitCode) {
        std::cout << parsed.Output;
        return *parsed.ExitCode;
    }
    try {
        return Swishfall::App::RunApplication(parsed.Options);
    } catch (const std::exception& e) {
        std::cerr << "swishfall: " << e.what() << "\n";
        return 1;
    }
}
