#include "program/shell/CommandLine.h"
#include "program/windows/main/frmMain.h"

#include <iostream>

int main(int argc, char** argv) {
    // Without arguments, or with a project or dwelling file to show, the program opens its
    // windows; with a command it stays window-free.
    using ampleton::StartFile;
    if (argc <= 1)
        return ampleton::runWindows(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto project = ampleton::projectToOpen(args))
        return ampleton::runWindows(argc, argv, StartFile{StartFile::Kind::Project, *project});
    if (const auto dwelling = ampleton::dwellingToOpen(args))
        return ampleton::runWindows(argc, argv, StartFile{StartFile::Kind::Dwelling, *dwelling});
    return ampleton::runCommandLine(args, std::cout, std::cerr);
}
