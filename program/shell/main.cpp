#include "program/shell/CommandLine.h"
#include "program/windows/main/frmMain.h"

#include <iostream>

int main(int argc, char** argv) {
    // Without arguments, or with a dwelling file to show, the program opens its window; with a
    // command it stays window-free.
    if (argc <= 1)
        return ampleton::runWindows(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto dwelling = ampleton::dwellingToOpen(args))
        return ampleton::runWindows(argc, argv, *dwelling);
    return ampleton::runCommandLine(args, std::cout, std::cerr);
}
