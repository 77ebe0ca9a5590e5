#include "program/core/reports/ReportText.h"

#include "platform/printer/Printer.h"
#include "platform/text/cp1252.h"

#include <algorithm>
#include <cmath>

namespace ampleton {

namespace {

constexpr int kMeasureDpi = host::kPdfPrinterDpi;
constexpr std::string_view kTabAsSpaces = "     ";

// The character height of a font of `points` on a printer of `dpi`, as the component asks for it.
int fontHeight(float points, int dpi) {
    const double hundredths = std::nearbyint(double(points) * 100);
    const double pixels100 = std::round(hundredths * dpi / 72);
    return -int(std::nearbyint(pixels100 / 100));
}

// Where each character of a UTF-8 text begins.
std::vector<std::size_t> characterStarts(std::string_view utf8) {
    std::vector<std::size_t> starts;
    for (std::size_t pos = 0; pos < utf8.size();) {
        starts.push_back(pos);
        cp1252::nextCodePoint(utf8, pos);
    }
    return starts;
}

std::string withoutTabs(std::string_view text, std::string_view tab) {
    std::string out;
    for (const char c : text)
        if (c == '\t')
            out += tab;
        else
            out += c;
    return out;
}

// The paragraphs of a text, at "\r\n", "\r" or "\n".
std::vector<std::string_view> paragraphs(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        out.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    out.push_back(text.substr(start));
    return out;
}

// A word of a paragraph with the spaces before it; a number and its unit make one word, so that no
// line ends between them.
struct Word {
    std::string spaces, text;
};

// Units that stay on the line of the number before them.
constexpr std::string_view kUnits[] = {"%",  "A",  "V",   "VA",    "kVA", "W",
                                       "kW", "hp", "AWG", "kcmil", "°C",  "ft²"};

bool isUnit(std::string_view word) {
    while (!word.empty() && std::string_view(",.;:)").find(word.back()) != std::string_view::npos)
        word.remove_suffix(1);
    return std::find(std::begin(kUnits), std::end(kUnits), word) != std::end(kUnits);
}

bool endsInNumber(std::string_view word) {
    if (word.empty())
        return false;
    if (word.back() >= '0' && word.back() <= '9')
        return true;
    for (std::string_view fraction : {"¼", "½", "¾"})
        if (word.ends_with(fraction))
            return true;
    return false;
}

std::vector<Word> wordsOf(std::string_view paragraph) {
    std::vector<Word> words;
    std::string spaces;
    for (std::size_t pos = 0; pos < paragraph.size();) {
        if (paragraph[pos] == ' ') {
            spaces += ' ';
            ++pos;
            continue;
        }
        const std::size_t end = std::min(paragraph.find(' ', pos), paragraph.size());
        const std::string_view text = paragraph.substr(pos, end - pos);
        if (!words.empty() && !spaces.empty() && isUnit(text) && endsInNumber(words.back().text))
            words.back().text += spaces + std::string(text);
        else
            words.push_back({spaces, std::string(text)});
        spaces.clear();
        pos = end;
    }
    return words;
}

} // namespace

TextMeasure::TextMeasure() : dc_(gdi::DeviceCaps{kMeasureDpi, kMeasureDpi}) {}

double TextMeasure::width(std::string_view utf8, const ReportFont& font) {
    if (utf8.empty())
        return 0;
    gdi::HFONT& handle = fonts_[{font.size, font.bold}];
    if (!handle)
        handle = gdi::CreateFontA(fontHeight(font.size, kMeasureDpi), 0, 0, 0,
                                  font.bold ? 700 : 400, false, false, false, gdi::DEFAULT_CHARSET,
                                  gdi::OUT_DEFAULT_PRECIS, gdi::CLIP_DEFAULT_PRECIS,
                                  gdi::PROOF_QUALITY, gdi::DEFAULT_PITCH, kReportFace);
    gdi::SelectObject(dc_, handle);
    gdi::SIZE size;
    gdi::GetTextExtentPoint32A(dc_, cp1252::fromUtf8(utf8), &size);
    return double(size.cx) / kMeasureDpi;
}

std::vector<std::string> TextMeasure::wrap(std::string_view utf8, double maxWidth,
                                           const ReportFont& font) {
    const std::string text = withoutTabs(utf8, kTabAsSpaces);
    std::vector<std::string> lines;
    // A word wider than a line goes in pieces, each as long as fits (at least one character).
    auto breakWord = [&](std::string word) {
        while (width(word, font) > maxWidth) {
            const std::vector<std::size_t> starts = characterStarts(word);
            if (starts.size() < 2)
                break;
            std::size_t low = 1, high = starts.size() - 1; // characters that may stay
            while (low < high) {
                const std::size_t mid = (low + high + 1) / 2;
                if (width(std::string_view(word).substr(0, starts[mid]), font) <= maxWidth)
                    low = mid;
                else
                    high = mid - 1;
            }
            std::string piece = word.substr(0, starts[low]);
            word.erase(0, starts[low]);
            // A number and its unit too wide together part at their space.
            while (!piece.empty() && piece.back() == ' ')
                piece.pop_back();
            word.erase(0, word.find_first_not_of(' '));
            lines.push_back(std::move(piece));
        }
        return word;
    };
    for (const std::string_view paragraph : paragraphs(text)) {
        std::string line;
        for (const Word& w : wordsOf(paragraph)) {
            std::string candidate = line + w.spaces + w.text;
            if (width(candidate, font) <= maxWidth) {
                line = std::move(candidate);
            } else {
                if (!line.empty())
                    lines.push_back(std::move(line));
                line = breakWord(w.text);
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> literalRuns(std::string_view utf8) {
    std::vector<std::string> runs(1);
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i] == '\t' ? ' ' : utf8[i];
        const bool mark = c == '@' || c == ':' || c == '#';
        if (mark && !runs.back().empty() && runs.back().back() == c)
            runs.emplace_back();
        runs.back() += c;
    }
    return runs;
}

} // namespace ampleton
