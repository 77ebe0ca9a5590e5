// dvscript SCRIPT: creates one Docuvel object through the class registry (or from the library
// beside this program or in its installed library folder when the class is not registered) and
// runs the script's member calls by name. Exit status 0, or 2 when the script cannot be read.

#include "component/typelib/Docuvel40.h"
#include "packaging/InstallLayout.h"
#include "platform/com/ClassLoader.h"
#include "tools/dvscript/Script.h"

#include <QApplication>

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string_view>

namespace {

com::Ptr<com::Dispatch> createDocuvel() {
    return com::createObject(
        docuvel::kDocuvelClassName,
        install::locateLibrary(QCoreApplication::applicationDirPath().toStdString(),
                               docuvel::kComponentLibraryFile));
}

constexpr char kUsage[] = "usage: dvscript SCRIPT\n"
                          "       dvscript --help | --version\n"
                          "Runs one member call of a Docuvel object per line of SCRIPT.\n";

} // namespace

int main(int argc, char** argv) {
    const std::string_view first = argc == 2 ? argv[1] : "";
    if (first == "--help" || first == "-h") {
        std::cout << kUsage;
        return 0;
    }
    if (first == "--version") {
        std::cout << "dvscript " << install::kVersion << '\n';
        return 0;
    }
    if (argc != 2) {
        std::cerr << kUsage;
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "dvscript: cannot read " << argv[1] << '\n';
        return 2;
    }
    const std::string script{std::istreambuf_iterator<char>(in), {}};

    // Fonts and the printer need a GUI application, and the component's windows (the print job's
    // progress, the preview) widgets. On a desktop the windows show there; without one a script
    // still draws, saves and prints, and the members that need a window say so.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    com::Ptr<com::Dispatch> object;
    try {
        object = createDocuvel();
    } catch (const com::Error& e) {
        std::cout << dvscript::formatError(e.info()) << '\n';
        return 0;
    }
    dvscript::runScript(*object, script, std::cout);
    object.reset();
    com::freeUnusedLibraries();
    return 0;
}
