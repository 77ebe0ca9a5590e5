#pragma once
// Text as the printed reports set it: widths measured with the faces and the design metrics the
// component prints with, lines wrapped to a width, and texts cut into runs that the component
// draws as written.

#include "platform/gdi/Gdi.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ampleton {

// A font of a report: Arial (Liberation Sans) at a size in points, plain or bold.
struct ReportFont {
    float size = 9;
    bool bold = false;
    friend bool operator==(const ReportFont&, const ReportFont&) = default;
};

inline constexpr std::string_view kReportFace = "Arial";

// Measures as a 600 dpi printer does (the built-in PDF printer's resolution); fonts are made once
// per size and weight.
class TextMeasure {
public:
    TextMeasure();

    // The width of one line of UTF-8 text, in inches.
    double width(std::string_view utf8, const ReportFont& font);

    // The text in lines no wider than `width`: broken at spaces, a word wider than the line
    // broken where it reaches the edge, each line break of the text kept (an empty line
    // included), tabs as five spaces as the component prints them. Never empty: an empty text
    // is one empty line.
    std::vector<std::string> wrap(std::string_view utf8, double width, const ReportFont& font);

private:
    gdi::Dc dc_;
    std::map<std::pair<float, bool>, gdi::HFONT> fonts_;
};

// The component reads "@@", "::" and "##" in a drawn text as the date, the time and the page
// number. The runs of `utf8` hold none of them: the text is cut between two equal marks, so the
// runs drawn side by side print it as written. Tabs become spaces.
std::vector<std::string> literalRuns(std::string_view utf8);

} // namespace ampleton
