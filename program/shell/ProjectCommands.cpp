#include "program/shell/ProjectCommands.h"

#include "program/core/dwelling/DwellingFile.h"
#include "program/core/editions/CalculationOutput.h"
#include "program/core/editions/DwellingConversion.h"
#include "program/core/editions/ProjectFile.h"
#include "program/core/reports/PermitReportCommands.h"
#include "program/core/settings/ProjectPreferences.h"
#include "program/shell/PrintThrough.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace ampleton {

namespace {

using namespace editions;

constexpr int kExitUsage = 2;
constexpr int kExitBadFile = 2;
constexpr int kExitWriteFailed = 1;

struct ProjectArguments {
    std::string command, file;
    std::optional<Edition> edition;
    std::optional<std::string> output; // convert -o
    std::optional<PrintTarget> print;  // report --pdf or --printer
};

// "NEC 2020", or the year alone.
std::optional<Edition> editionArgument(const std::string& text) {
    if (const auto e = editionFromName(text))
        return e;
    return editionFromName("NEC " + text);
}

std::optional<ProjectArguments> parse(const std::vector<std::string>& args, std::ostream& err) {
    ProjectArguments a{args[0], args[1], {}, {}, {}};
    for (std::size_t i = 2; i < args.size(); i += 2) {
        const std::string& option = args[i];
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            err << "ampleton: " << a.command << ": " << option << " needs a value\n";
            return std::nullopt;
        }
        const std::string& value = args[i + 1];
        if (option == "--edition" && !a.edition) {
            a.edition = editionArgument(value);
            if (!a.edition) {
                err << "ampleton: unknown edition \"" << value
                    << "\"; use \"NEC 2017\", \"NEC 2020\" or \"NEC 2023\"\n";
                return std::nullopt;
            }
        } else if (option == "-o" && a.command == "convert" && !a.output) {
            a.output = value;
        } else if ((option == "--pdf" || option == "--printer") && a.command == "report" &&
                   !a.print) {
            a.print = PrintTarget{
                option == "--pdf" ? PrintTarget::Kind::PdfFile : PrintTarget::Kind::Printer, value};
        } else {
            err << "ampleton: " << a.command << ": unexpected \"" << option << "\"\n\n"
                << projectCommandsHelp();
            return std::nullopt;
        }
    }
    return a;
}

int calculateProject(const ProjectArguments& a, std::ostream& out, std::ostream& err) {
    auto read = readProjectFile(a.file);
    if (const auto* problem = std::get_if<ProjectProblem>(&read)) {
        err << "ampleton: " << a.file << ": " << problem->text() << '\n';
        return kExitBadFile;
    }
    Project& project = std::get<Project>(read);
    if (a.edition)
        project.edition = *a.edition;
    if (a.print)
        // The same pages as the window prints, prepared by the user of the stored preferences.
        return printThrough(
            *a.print,
            [&](const std::optional<std::string>& printer) {
                return printPermitReport(project, loadProjectPreferences(), printer);
            },
            err);
    const Calculation calculation = calculate(project);
    out << (a.command == "calc" ? calculationJson(calculation)
                                : calculationReport(project, calculation));
    return 0;
}

// Beside the input unless -o names the output; an existing file is replaced only when -o names
// it.
int convertDwelling(const ProjectArguments& a, std::ostream& err) {
    DwellingInput input;
    DwellingInputTarget target(input);
    if (readDwellingFile(a.file, target) != DwellingReadStatus::Ok) {
        err << dwellingOpenErrorText(a.file) << '\n';
        return kExitBadFile;
    }
    const Project project = projectFromDwelling(input, a.edition.value_or(kDefaultEdition));
    if (const auto problems = validateProject(project); !problems.empty()) {
        err << "ampleton: " << a.file << ": " << problems.front().text() << '\n';
        return kExitBadFile;
    }
    const std::filesystem::path output =
        a.output ? std::filesystem::path(*a.output)
                 : std::filesystem::path(a.file).replace_extension(kProjectExtension);
    std::error_code ec;
    if (!a.output && std::filesystem::exists(output, ec)) {
        err << "ampleton: convert: " << output.string()
            << " exists; name it with -o to replace it\n";
        return kExitUsage;
    }
    if (const std::error_code written = writeProjectFile(output, project)) {
        err << "ampleton: convert: cannot write " << output.string() << ": " << written.message()
            << '\n';
        return kExitWriteFailed;
    }
    return 0;
}

} // namespace

bool isProjectCommand(const std::vector<std::string>& args) {
    if (args.size() < 2)
        return args.size() == 1 && args[0] == "convert";
    return args[0] == "convert" ||
           ((args[0] == "calc" || args[0] == "report") && isProjectFile(args[1]));
}

int runProjectCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() < 2) {
        err << "ampleton: " << args[0] << ": expected a file\n\n" << projectCommandsHelp();
        return kExitUsage;
    }
    const auto arguments = parse(args, err);
    if (!arguments)
        return kExitUsage;
    return arguments->command == "convert" ? convertDwelling(*arguments, err)
                                           : calculateProject(*arguments, out, err);
}

std::string projectCommandsHelp() {
    return "Projects (.ampl) by the current editions, NEC 2017, 2020 and 2023:\n"
           "  calc FILE.ampl [--edition \"NEC 2020\"]\n"
           "                    print the Standard, Optional, existing-dwelling and measured-\n"
           "                    demand results with their steps as one JSON object\n"
           "  report FILE.ampl [--edition \"NEC 2020\"] [--pdf OUT.pdf | --printer NAME]\n"
           "                    print every method's steps with their sections as text; with\n"
           "                    --pdf or --printer, the permit report's pages, prepared by the\n"
           "                    preparer, company and license number of the preferences\n"
           "  convert FILE.dwl [-o OUT.ampl] [--edition \"NEC 2020\"]\n"
           "                    turn a dwelling file into a project (NEC 2023 unless given),\n"
           "                    written beside it as FILE.ampl; an existing file is replaced\n"
           "                    only when -o names it\n"
           "  --edition calculates by that edition instead of the project's own.\n";
}

} // namespace ampleton
