// Expands the help topic templates into the pages that qhelpgenerator compiles. The captions,
// messages and reference tables come from the program's own tables, so the help quotes them
// exactly as the windows and reports show them.
//
//   helpgen OUTPUT_DIR TEMPLATE...
//
// Placeholders: {{caption N}}, {{digits N}}, {{method N}}, {{heattype N}}, {{text NAME}},
// {{table KEY}}, and for the current editions {{editions}} (what differs between them),
// {{readings}}, {{conductors}}, {{loadKinds}} and {{arrangements}}. An unknown placeholder fails
// the build.

#include "program/core/dwelling/DwellingFile.h"
#include "program/core/dwelling/DwellingInput.h"
#include "program/core/dwelling/LoadCalculation.h"
#include "program/core/editions/EditionRules.h"
#include "program/core/editions/Project.h"
#include "program/core/editions/Readings.h"
#include "program/core/editions/ServiceSize.h"
#include "program/core/reports/ReferenceTables.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace ampleton;

std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::optional<int> indexIn(std::string_view arg, std::size_t count) {
    int n = -1;
    auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), n);
    if (ec != std::errc() || end != arg.data() + arg.size() || n < 0 || std::size_t(n) >= count)
        return std::nullopt;
    return n;
}

// The texts the help quotes by name.
std::optional<std::string> namedText(std::string_view name) {
    static const std::map<std::string_view, std::string> texts = {
        {"errorTitle", std::string(kErrorTitle)},
        {"dryerMinimum", std::string(kDryerMinimumMessage)},
        {"dryerMinimumValue", std::string(kDryerMinimumText)},
        {"signature", std::string(kDwellingSignature)},
        {"dwellingExtension", std::string(kDwellingExtension)},
        {"dwellingFilter", std::string(kDwellingFilter)},
        {"openTitle", std::string(kOpenDwellingTitle)},
        {"saveTitle", std::string(kSaveDwellingTitle)},
        {"openError", dwellingOpenErrorText("<file>")},
        {"saveError", dwellingSaveErrorText("<file>")},
        {"saveChanges", std::string(kSaveChangesQuestion)},
        {"heatingNotCounted", std::string(kHeatingNotCountedText)},
    };
    const auto it = texts.find(name);
    if (it == texts.end())
        return std::nullopt;
    return it->second;
}

// A reference table as the preview shows it: the title, then the body in a fixed-pitch block
// with its rules; a tab stands for five spaces, as on the page.
std::optional<std::string> referenceTable(std::string_view key) {
    const ReferenceTableLayout* layout = findReferenceTable(key);
    const std::optional<TableLines> lines = buildReferenceTable(key);
    if (!layout || !lines)
        return std::nullopt;
    std::string html = "<h2>" + escaped((*lines)[0]) + "</h2>\n<pre>";
    for (int i = 1; i <= layout->lastElement; ++i) {
        if (std::find(layout->rules.begin(), layout->rules.end(), i) != layout->rules.end()) {
            html += "</pre>\n<hr/>\n<pre>";
            continue;
        }
        std::string line = (*lines)[i];
        while (!line.empty() && line.back() == '\t')
            line.pop_back();
        std::string expanded;
        for (char c : line)
            expanded += c == '\t' ? std::string(5, ' ') : std::string(1, c);
        html += escaped(expanded) + "\n";
    }
    return html + "</pre>";
}

std::string cell(std::string_view text) {
    return "<td>" + escaped(text) + "</td>";
}

// What differs between the editions, from the engine's own table: one row per difference.
std::string editionTable() {
    using namespace editions;
    std::string html = "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n<tr><th></th>";
    for (Edition e : kEditions)
        html += "<th>" + escaped(editionName(e)) + "</th>";
    html += "</tr>\n";
    auto row = [&](std::string_view what, auto valueOf) {
        html += "<tr>" + cell(what);
        for (Edition e : kEditions)
            html += cell(valueOf(rulesOf(e)));
        html += "</tr>\n";
    };
    row("General lighting load", [](const EditionRules& r) { return r.generalLightingSection; });
    row("Floor area", [](const EditionRules& r) { return r.floorAreaSection; });
    row("Lighting demand factors", [](const EditionRules& r) { return r.lightingDemandSection; });
    row("Service conductors", [](const EditionRules& r) { return r.serviceConductorSection; });
    row("EV charger (EVSE)", [](const EditionRules& r) { return r.evseSection; });
    row("Attached garage in the Standard method's area", [](const EditionRules& r) {
        return r.garageArea == GarageArea::Included ? "included" : "excluded";
    });
    row("Appliances fastened in place (220.53): members of the group", [](const EditionRules& r) {
        return r.fastenedApplianceMinimumVa > 0 ? "rated 500 VA or more; smaller ones at 100 %"
                                                : "every appliance, whatever its rating";
    });
    row("Cooking appliances of 1¾ kW or less", [](const EditionRules& r) {
        return r.smallCookingInApplianceGroup ? "in the 220.53 group"
                                              : "cooking rules (220.55), at nameplate";
    });
    row("EVSE in the Standard method", [](const EditionRules& r) {
        return r.evse == EvseRule::AtLeastMinimum7200VA
                   ? "7200 VA or the nameplate, whichever is larger"
                   : "nameplate, 100 %, outside the 220.53 group (a reading)";
    });
    row("Air conditioners and compressors as the largest motor", [](const EditionRules& r) {
        return r.noncoincidentMotor == NoncoincidentMotor::Always
                   ? "always candidates (220.60)"
                   : "only on the side counted (a reading)";
    });
    row("Solar, wind or peak shaving in 220.87", [](const EditionRules& r) {
        return r.renewablesBar == RenewablesBar::WholeMethod ? "the method is not permitted"
                                                             : "the 30-day record is barred";
    });
    return html + "</table>";
}

std::string readingList() {
    std::string html = "<ul>\n";
    for (const editions::ReadingText& r : editions::kReadings)
        html += "<li>" + escaped(r.text) + "</li>\n";
    return html + "</ul>";
}

// Service ratings from 100 to 400 A with their conductors and grounding electrode conductors.
std::string conductorTable() {
    using namespace editions;
    std::string html = "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n"
                       "<tr><th>Service rating</th><th>Copper</th><th>Aluminum</th>"
                       "<th>GEC copper</th><th>GEC aluminum</th></tr>\n";
    int last = 0;
    for (std::int64_t a = kMinimumServiceRating; a <= kLargestTabulatedService; ++a) {
        const std::optional<int> rating = standardServiceRating(a);
        if (!rating || *rating == last)
            continue;
        last = *rating;
        const std::optional<ConductorSizes> sizes = serviceConductors(*rating);
        if (!sizes)
            continue;
        html += "<tr>" + cell(std::to_string(*rating) + " A") + cell(sizes->copper) +
                cell(sizes->aluminum) + cell(sizes->gecCopper) + cell(sizes->gecAluminum) +
                "</tr>\n";
    }
    return html + "</table>";
}

template <class Table> std::string captionList(const Table& table) {
    std::string html = "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n"
                       "<tr><th>In the window</th><th>In the project file</th></tr>\n";
    for (const auto& entry : table)
        html += "<tr>" + cell(entry.caption) + "<td><code>" + escaped(entry.key) +
                "</code></td></tr>\n";
    return html + "</table>";
}

std::optional<std::string> expand(std::string_view name, std::string_view arg) {
    if (name == "caption")
        if (auto i = indexIn(arg, kEntryCaptions.size()))
            return escaped(kEntryCaptions[*i]);
    if (name == "digits")
        if (auto i = indexIn(arg, kEntryCount))
            return std::to_string(entryMaxLength(*i));
    if (name == "method")
        if (auto i = indexIn(arg, kMethodCaptions.size()))
            return escaped(kMethodCaptions[*i]);
    if (name == "heattype")
        if (auto i = indexIn(arg, kHeatTypes.size()))
            return escaped(kHeatTypes[*i]);
    if (name == "text")
        if (auto text = namedText(arg))
            return escaped(*text);
    if (name == "table")
        return referenceTable(arg);
    if (name == "editions")
        return editionTable();
    if (name == "readings")
        return readingList();
    if (name == "conductors")
        return conductorTable();
    if (name == "loadKinds")
        return captionList(editions::kLoadKinds);
    if (name == "arrangements")
        return captionList(editions::kHeatingArrangements);
    return std::nullopt;
}

bool expandFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        std::cerr << from.string() << ": cannot be read\n";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = text.find("{{", at);
        if (open == std::string::npos)
            break;
        const std::size_t close = text.find("}}", open);
        if (close == std::string::npos) {
            std::cerr << from.string() << ": unclosed {{\n";
            return false;
        }
        out.append(text, at, open - at);
        const std::string_view inner(text.data() + open + 2, close - open - 2);
        const std::size_t space = inner.find(' ');
        const std::string_view name = inner.substr(0, space);
        const std::string_view arg =
            space == std::string_view::npos ? std::string_view() : inner.substr(space + 1);
        const std::optional<std::string> value = expand(name, arg);
        if (!value) {
            std::cerr << from.string() << ": unknown placeholder {{" << inner << "}}\n";
            return false;
        }
        out += *value;
        at = close + 2;
    }
    out.append(text, at, std::string::npos);

    std::ofstream file(to, std::ios::binary | std::ios::trunc);
    file << out;
    file.close();
    if (!file) {
        std::cerr << to.string() << ": cannot be written\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: helpgen OUTPUT_DIR TEMPLATE...\n";
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path from = argv[i];
        if (!expandFile(from, outDir / from.filename()))
            return 1;
    }
    return 0;
}
