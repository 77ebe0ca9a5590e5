#include "program/shell/CommandLine.h"

#include "packaging/InstallLayout.h"
#include "program/core/dwelling/DwellingFile.h"
#include "program/core/editions/Format.h"
#include "program/core/editions/ProjectFile.h"
#include "program/core/reports/DwellingReport.h"
#include "program/core/reports/ReferenceTables.h"
#include "program/core/reports/ReportCommands.h"
#include "program/shell/PrintThrough.h"
#include "program/shell/ProjectCommands.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <type_traits>

namespace ampleton {

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitBadFile = 2;

// `--pdf OUT.pdf` or `--printer NAME` after the command's argument; nothing without them.
std::optional<std::optional<PrintTarget>> parsePrintTarget(const std::vector<std::string>& args) {
    if (args.size() == 2)
        return std::optional<PrintTarget>();
    if (args.size() != 4 || args[3].empty())
        return std::nullopt;
    if (args[2] == "--pdf")
        return PrintTarget{PrintTarget::Kind::PdfFile, args[3]};
    if (args[2] == "--printer")
        return PrintTarget{PrintTarget::Kind::Printer, args[3]};
    return std::nullopt;
}

// A terminal draws the soft hyphen of the report's rules as nothing; a plain hyphen keeps them
// visible.
std::string forTerminal(std::string line) {
    constexpr std::string_view kSoftHyphen = "\u00AD";
    for (std::size_t pos; (pos = line.find(kSoftHyphen)) != std::string::npos;)
        line.replace(pos, kSoftHyphen.size(), "-");
    return line;
}

// Reads a dwelling file into a DwellingInput that starts as a new dwelling window does.
std::optional<DwellingInput> loadDwelling(const std::string& path, std::ostream& err) {
    DwellingInput input;
    DwellingInputTarget target(input);
    if (readDwellingFile(path, target) != DwellingReadStatus::Ok) {
        err << dwellingOpenErrorText(path) << '\n';
        return std::nullopt;
    }
    return input;
}

// The calculation as the dwelling window runs it once the focus has left the dryer field.
LoadCalculation calculate(DwellingInput& input, std::ostream& err) {
    LoadCalculation calc = calculateLoad(input);
    if (calc.dryerMinimumApplied) {
        err << kDryerMinimumMessage << '\n';
        input.entryTexts[Dryer] = std::string(kDryerMinimumText);
    }
    return calc;
}

} // namespace

std::string loadResultJson(const LoadResult& result,
                           const std::vector<std::string_view>& warnings) {
    std::string out = "{";
    bool first = true;
    forEachField(result, [&](std::string_view name, const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if (!first)
            out += ", ";
        first = false;
        out += editions::jsonString(name);
        out += ": ";
        if constexpr (std::is_same_v<T, std::string>) {
            out += editions::jsonString(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            out += value ? "true" : "false";
        } else if constexpr (std::is_floating_point_v<T>) {
            // Whole values print as integers; others in the shortest form that reads back the same.
            char buf[32];
            const bool whole = std::abs(value) < 1e15f && value == std::trunc(value);
            const auto [end, ec] = whole ? std::to_chars(buf, buf + sizeof buf, std::int64_t(value))
                                         : std::to_chars(buf, buf + sizeof buf, value);
            out.append(buf, end);
        } else {
            out += std::to_string(value);
        }
    });
    out += ", \"warnings\": [";
    for (std::size_t i = 0; i < warnings.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += editions::jsonString(warnings[i]);
    }
    out += "]}";
    return out;
}

std::string commandLineHelp() {
    return "Usage: ampleton [FILE.dwl | FILE.ampl | COMMAND ARGS]\n"
           "Computes the service load of a one-family dwelling by the NEC load-calculation rules.\n"
           "\n"
           "Without a command the program opens its main window; with a dwelling file, also the\n"
           "dwelling window showing that dwelling; with a project file, also the Service Load\n"
           "Calculation window showing that project.\n"
           "\n"
           "Commands:\n"
           "  calc FILE.dwl     print the calculation of a dwelling file as one JSON object\n"
           "  report FILE.dwl   print the dwelling load report, one line each; its rules of\n"
           "                    soft hyphens are shown as plain hyphens\n"
           "  table KEY         print a reference table; KEY is CookingUnitDemand,\n"
           "                    GroundElectrode or Note3\n"
           "  --help            show this text\n"
           "  --version         show the program's version\n"
           "\n" +
           projectCommandsHelp() +
           "\n"
           "Printing, after report FILE.dwl, report FILE.ampl or table KEY:\n"
           "  --pdf OUT.pdf     write the pages the program prints to OUT.pdf (the built-in\n"
           "                    PDF printer); a dwelling's report is one letter page, with the\n"
           "                    header lines of Ampleton.ini beside the program when it asks\n"
           "                    for them; a project's permit report has as many as it needs\n"
           "  --printer NAME    print them on the printer NAME (a CUPS queue)\n"
           "\n"
           "An invalid dwelling or project file, an unknown table or printer, and wrong arguments\n"
           "end with exit status 2; a failed print job with exit status 1. A dryer below 5000 VA\n"
           "in the 1996 Standard method is reported on standard error and counted at 5000 VA.\n";
}

namespace {

// The one argument that is no command nor option, as a file to open.
std::optional<std::filesystem::path> fileArgument(const std::vector<std::string>& args) {
    if (args.size() != 1)
        return std::nullopt;
    const std::string& arg = args[0];
    for (std::string_view command : {"calc", "report", "table", "convert", "help"})
        if (arg == command)
            return std::nullopt;
    if (arg.empty() || arg.front() == '-')
        return std::nullopt;
    return std::filesystem::path(arg);
}

bool hasExtension(const std::filesystem::path& file, std::string_view wanted) {
    std::string extension = file.extension().string();
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension == "." + std::string(wanted);
}

} // namespace

std::optional<std::filesystem::path> projectToOpen(const std::vector<std::string>& args) {
    const auto file = fileArgument(args);
    if (!file)
        return std::nullopt;
    std::error_code ec;
    if (hasExtension(*file, editions::kProjectExtension) ||
        (std::filesystem::is_regular_file(*file, ec) && editions::isProjectFile(*file)))
        return file;
    return std::nullopt;
}

std::optional<std::filesystem::path> dwellingToOpen(const std::vector<std::string>& args) {
    const auto file = fileArgument(args);
    if (!file || projectToOpen(args))
        return std::nullopt;
    std::error_code ec;
    if (!hasExtension(*file, kDwellingExtension) && !std::filesystem::is_regular_file(*file, ec))
        return std::nullopt;
    return file;
}

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << commandLineHelp();
        return 0;
    }
    if (isProjectCommand(args))
        return runProjectCommand(args, out, err);
    const std::string& command = args[0];
    if (command == "--version") {
        out << "ampleton " << install::kVersion << '\n';
        return 0;
    }
    if (command != "calc" && command != "report" && command != "table") {
        err << "ampleton: unknown command \"" << command << "\"\n\n" << commandLineHelp();
        return kExitUsage;
    }
    const bool printable = command == "report" || command == "table";
    using Target = std::optional<std::optional<PrintTarget>>;
    const Target target = printable          ? parsePrintTarget(args)
                          : args.size() == 2 ? Target(std::optional<PrintTarget>())
                                             : Target();
    if (!target) {
        err << "ampleton: " << command << ": "
            << (printable ? "expected one argument, then --pdf OUT.pdf or --printer NAME"
                          : "expected one argument")
            << "\n\n"
            << commandLineHelp();
        return kExitUsage;
    }
    if (command == "calc" || command == "report") {
        auto input = loadDwelling(args[1], err);
        if (!input)
            return kExitBadFile;
        const LoadCalculation calc = calculate(*input, err);
        if (command == "calc") {
            out << loadResultJson(calc.result, calculationWarnings(*input)) << '\n';
            return 0;
        }
        const auto lines = buildDwellingReport(calc.result, *input);
        if (*target) {
            // Without a method there is no report; the page stays empty as in the window.
            const ReportLines page = lines ? *lines : ReportLines{};
            return printThrough(
                **target, [&](const auto& printer) { return printDwellingReport(page, printer); },
                err);
        }
        if (lines)
            for (std::size_t i = 1; i < lines->size(); ++i)
                out << forTerminal((*lines)[i]) << '\n';
        return 0;
    }
    const auto lines = buildReferenceTable(args[1]);
    if (!lines) {
        err << "ampleton: unknown table \"" << args[1]
            << "\"; use CookingUnitDemand, GroundElectrode or Note3\n";
        return kExitUsage;
    }
    if (*target)
        return printThrough(
            **target, [&](const auto& printer) { return printReferenceTable(args[1], printer); },
            err);
    for (const auto& line : *lines)
        out << line << '\n';
    return 0;
}

} // namespace ampleton
