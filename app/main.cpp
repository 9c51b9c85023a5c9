/*
 * Turns the arguments into options and runs the game, or exits with the parser's code when none
 * result.
 */
#include "app/CommandLine.h"
#include "app/Program.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = tervane::app::ParseCommandLine(args, std::cout, std::cerr);
    if (!parsed.options) {
        return parsed.exitCode;
    }
    return tervane::app::RunProgram(*parsed.options);
}
