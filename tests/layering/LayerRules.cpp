#include "tests/layering/LayerRules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <tuple>

namespace layering {
namespace {

namespace fs = std::filesystem;

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// A file in `from` may not include anything in `forbidden`, unless it is in `unless`.
struct Rule {
    std::string_view from;
    std::string_view forbidden;
    std::string_view unless;
    std::string_view why;
};

constexpr Rule kRules[] = {
    {"platform/", "component/", "", "the platform stands on nothing of the component"},
    {"platform/", "program/", "", "the platform stands on nothing of the program"},
    {"component/", "program/", "", "the component stands on nothing of the program"},
    {"program/", "component/", "component/typelib/",
     "the program reaches the component only through its typelib"},
    {"component/document/", "component/preview/", "",
     "the document object reaches the windows only through DocumentWindows.h"},
    {"component/document/", "component/print/", "",
     "the document object reaches the windows only through DocumentWindows.h"},
    {"component/document/", "component/server/", "", "the server frame stands on the document"},
    {"component/render/", "component/preview/", "", "the renderer opens no window"},
    {"component/render/", "component/print/", "", "the renderer opens no window"},
    {"component/render/", "component/server/", "", "the server frame stands on the renderer"},
    {"component/preview/", "component/server/", "", "the server frame stands on the windows"},
    {"component/print/", "component/server/", "", "the server frame stands on the windows"},
    {"program/core/", "program/windows/", "", "the program's core opens no window"},
    {"program/core/", "program/shell/", "", "the program's core stands below its shell"},
    {"program/windows/", "program/shell/", "", "the windows stand below the shell"},
};

// Folders whose code opens no window: it includes no widget header and nothing of the folders
// that make windows.
constexpr std::string_view kWindowFree[] = {
    "platform/com/",      "platform/files/", "platform/gdi/",       "platform/printer/",
    "platform/settings/", "platform/text/",  "component/document/", "component/render/",
    "component/typelib/", "program/core/",
};
constexpr std::string_view kWindowFolders[] = {
    "platform/host/",    "platform/help/",   "component/preview/", "component/print/",
    "component/server/", "program/windows/", "program/shell/",
};

// Tests and what they share drive windows and read files of any layer below: only the rules
// between the deliverables hold for them.
bool isTestCode(std::string_view file) {
    return file.find("/tests/") != std::string_view::npos ||
           file.find("/testing/") != std::string_view::npos;
}

bool betweenDeliverables(const Rule& rule) {
    return rule.from == "platform/" || rule.from == "component/";
}

std::string pathInTree(const fs::path& file, const fs::path& top) {
    return file.lexically_relative(top).generic_string();
}

} // namespace

std::set<std::string> widgetHeaders(const fs::path& qtWidgetsIncludeFolder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(qtWidgetsIncludeFolder, ec))
        if (entry.is_regular_file())
            names.insert(entry.path().filename().string());
    return names;
}

std::vector<Violation> checkTree(const fs::path& top, const std::set<std::string>& widgetHeaders) {
    static const std::regex include(R"re(^\s*#\s*include\s*([<"])([^>"]+)[>"])re");
    std::vector<Violation> found;
    for (const char* part : {"platform", "component", "program"}) {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(top / part, ec);
             it != fs::recursive_directory_iterator(); ++it) {
            const fs::path& path = it->path();
            const std::string ext = path.extension().string();
            if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            const std::string file = pathInTree(path, top);
            const bool test = isTestCode(file);
            bool windowFree = false;
            for (std::string_view folder : kWindowFree)
                windowFree = windowFree || startsWith(file, folder);
            std::ifstream in(path);
            std::string text;
            for (int line = 1; std::getline(in, text); ++line) {
                std::smatch m;
                if (!std::regex_search(text, m, include))
                    continue;
                const std::string included = m[2];
                auto report = [&](std::string_view why) {
                    found.push_back({file, line, included, why});
                };
                if (m[1] == "<") {
                    const bool widget =
                        startsWith(included, "QtWidgets/") || widgetHeaders.count(included) > 0;
                    if (widget && windowFree && !test)
                        report("window-free code includes no widget header");
                    continue;
                }
                for (const Rule& rule : kRules)
                    if (startsWith(file, rule.from) && startsWith(included, rule.forbidden) &&
                        (rule.unless.empty() || !startsWith(included, rule.unless)) &&
                        (!test || betweenDeliverables(rule)))
                        report(rule.why);
                if (windowFree && !test)
                    for (std::string_view folder : kWindowFolders)
                        if (startsWith(included, folder))
                            report("window-free code includes nothing of the windows");
            }
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Violation& a, const Violation& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return found;
}

} // namespace layering
