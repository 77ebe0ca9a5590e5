#pragma once
// Which folder may include what: the layers of the tree as rules over #include lines, and a check
// of a source tree against them.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace layering {

// An include a rule forbids: the file (relative to the tree's top), its line and what it
// includes, and the rule's reason.
struct Violation {
    std::string file;
    int line = 0;
    std::string included;
    std::string_view why;
};

// The names of the headers of Qt's widgets (QWidget, QDialog, QtWidgets/...), taken from that
// module's include folder.
std::set<std::string> widgetHeaders(const std::filesystem::path& qtWidgetsIncludeFolder);

// Every include of the tree's sources (platform/, component/, program/) that a rule forbids.
std::vector<Violation> checkTree(const std::filesystem::path& top,
                                 const std::set<std::string>& widgetHeaders);

} // namespace layering
