// Text: metrics, extents, TextOutA and DrawTextA, all laid out by the selected font's face.

#include "platform/gdi/Coordinates.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/FontFace.h"

#include <algorithm>
#include <cmath>

namespace gdi {
namespace {

// Dereferences the selected font and then its face without a check, so every caller relies on a
// font with a resolved face being selected in the DC.
const FontFace& faceOf(const Dc& dc) {
    return *dc.state().gs.font->face;
}

// One laid-out line: its bytes, and its rounded width, which DrawTextA uses both to align the line
// and to size the rectangle for DT_CALCRECT.
struct Line {
    std::string text;
    int width = 0;
};

// Breaks one paragraph (no line breaks in it) at spaces so that each line fits `maxWidth`;
// the spaces at a break belong to neither line, and a word wider than the line stays whole.
void wrapParagraph(const FontFace& face, std::string_view p, int maxWidth, std::vector<Line>& out) {
    // The do-while still emits one empty line for an empty paragraph. With p empty, the inner loop
    // never runs, "" is pushed, and start stays 0, which ends the loop.
    std::size_t start = 0;
    const std::size_t n = p.size();
    do {
        // lineEnd is where the current line's text stops; i is where the next line will start,
        // after any skipped spaces.
        std::size_t i = start, lineEnd = start;
        double width = 0;
        bool any = false;
        while (i < n) {
            const std::size_t spaces = i;
            while (i < n && p[i] == ' ')
                ++i;
            const std::size_t word = i;
            while (i < n && p[i] != ' ')
                ++i;
            // Each step takes one run of spaces and the word after it. Their width is measured
            // exactly, before rounding, so that pieces can be summed.
            const double more = face.exactWidth(p.substr(spaces, i - spaces));
            // The first piece is always taken, even when it starts with spaces or is wider than
            // maxWidth. This guarantees every line advances start, so the loop always ends.
            if (!any) {
                any = true;
                width = more;
                lineEnd = i;
            } else if (word == i) {
                break; // trailing spaces
            } else if (std::floor(width + more + 0.5) <= maxWidth) {
                width += more;
                lineEnd = i;
            } else {
                // The word that does not fit starts the next line; setting i back to word leaves
                // the spaces before it on neither line.
                i = word;
                break;
            }
        }
        const std::string_view line = p.substr(start, lineEnd - start);
        // The width is recomputed from the line's own bytes, so it equals the rounded total of the
        // advances used to draw it.
        out.push_back(Line{std::string(line), face.width(line)});
        start = i;
    } while (start < n);
}

std::vector<Line> layoutLines(const FontFace& face, std::string_view text, int maxWidth,
                              unsigned format) {
    std::vector<Line> lines;
    // Empty text gives no lines at all, so DrawTextA reports a height of 0.
    if (text.empty())
        return lines;
    // DT_SINGLELINE deletes CR and LF instead of breaking at them, and never wraps, even with
    // DT_WORDBREAK.
    if (format & DT_SINGLELINE) {
        std::string one;
        one.reserve(text.size());
        for (char c : text)
            if (c != '\r' && c != '\n')
                one += c;
        const int w = face.width(one);
        lines.push_back(Line{std::move(one), w});
        return lines;
    }
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Paragraphs end at CR or LF. For "a\n\nb" the lines are "a", "" and "b"; a final break,
        // as in "ab\n", adds no trailing empty line.
        std::size_t end = text.find_first_of("\r\n", pos);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        const std::string_view paragraph = text.substr(pos, stop - pos);
        if (format & DT_WORDBREAK)
            wrapParagraph(face, paragraph, maxWidth, lines);
        else
            lines.push_back(Line{std::string(paragraph), face.width(paragraph)});
        if (end == std::string_view::npos)
            break;
        pos = end + 1;
        // CR followed by LF counts as a single break.
        if (text[end] == '\r' && pos < text.size() && text[pos] == '\n')
            ++pos;
    }
    return lines;
}

} // namespace

// A null output pointer fails; otherwise the face's metrics are copied out unchanged.
bool GetTextMetricsA(const Dc& dc, TEXTMETRICA* metrics) {
    if (!metrics)
        return false;
    *metrics = faceOf(dc).metrics;
    return true;
}

bool GetTextExtentPoint32A(const Dc& dc, std::string_view text, SIZE* size) {
    if (!size)
        return false;
    const FontFace& face = faceOf(dc);
    *size = SIZE{face.width(text), face.metrics.tmHeight};
    return true;
}

// Without a surface nothing is drawn and the call fails. The run keeps the DC's current alignment
// and the default options.
bool TextOutA(Dc& dc, int x, int y, std::string_view text) {
    auto& s = dc.state();
    if (!s.surface)
        return false;
    const FontFace& face = faceOf(dc);
    TextRun run;
    run.ref = QPoint(x, y);
    run.text = face.decode(text);
    face.advances(text, run.dx);
    s.surface->text(s, run);
    return true;
}

// A null rectangle returns 0. The available width is computed in 64 bits and clamped, so extreme
// rectangles do not overflow.
int DrawTextA(Dc& dc, std::string_view text, RECT* rect, unsigned format) {
    if (!rect)
        return 0;
    auto& s = dc.state();
    const FontFace& face = faceOf(dc);
    const int lineHeight = face.metrics.tmHeight;
    const std::vector<Line> lines =
        layoutLines(face, text, clampCoordinate(std::int64_t(rect->right) - rect->left), format);
    // The height is the line count times tmHeight; for example, 3 lines at 16 give 48.
    const int height = int(lines.size()) * lineHeight;
    // Measuring only: right and bottom are set from the widest line and the total height. Nothing
    // is drawn, and no surface is needed.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& l : lines)
            widest = std::max(widest, l.width);
        rect->right = clampCoordinate(std::int64_t(rect->left) + widest);
        rect->bottom = clampCoordinate(std::int64_t(rect->top) + height);
        return height;
    }
    if (!s.surface)
        return 0;
    // Each line's x is computed here, so alignment is forced to left/top for the runs and restored
    // afterwards.
    const unsigned keepAlign = std::exchange(s.gs.textAlign, TA_LEFT | TA_TOP);
    // QRect built from corner points is inclusive, hence the -1; the RECT's right and bottom edges
    // are exclusive.
    const QRect clip(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
    int y = rect->top;
    for (const Line& l : lines) {
        int x = rect->left;
        if (format & DT_CENTER)
            x = clampCoordinate((std::int64_t(rect->left) + rect->right - l.width) / 2);
        else if (format & DT_RIGHT)
            x = clampCoordinate(std::int64_t(rect->right) - l.width);
        TextRun run;
        run.ref = QPoint(x, y);
        run.text = face.decode(l.text);
        face.advances(l.text, run.dx);
        // Unless DT_NOCLIP is set, every line is clipped to the rectangle.
        if (!(format & DT_NOCLIP)) {
            run.options = ETO_CLIPPED;
            run.rect = clip;
        }
        s.surface->text(s, run);
        y += lineHeight;
    }
    s.gs.textAlign = keepAlign;
    return height;
}

namespace internal {
// Hands an already built run straight to the surface; without a surface nothing happens and
// nothing is reported.
void extTextOut(Dc& dc, const TextRun& run) {
    auto& s = dc.state();
    if (s.surface)
        s.surface->text(s, run);
}
} // namespace internal

} // namespace gdi
