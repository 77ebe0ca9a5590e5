#pragma once
// Choosing the printer's paper from a document's page size in inches.

#include "platform/printer/PaperSizes.h"

#include <optional>

namespace host {

struct PagePaper {
    float width, height; // inches
    PaperCode code;
};

inline constexpr PagePaper kPagePapers[] = {
    {8.5f, 11.0f, PaperCode::Letter},    {8.5f, 14.0f, PaperCode::Legal},
    {17.0f, 11.0f, PaperCode::Tabloid},  {8.5f, 5.5f, PaperCode::Statement},
    {7.5f, 10.5f, PaperCode::Executive},
};

// The paper of the first row matching (width, height) or (height, width).
std::optional<PaperCode> paperForPage(float width, float height);

// Sets the current printer's paper from a page size in inches, when the size (either way round) is
// one of kPagePapers; any other size, and a paper the printer refuses, leave it unchanged.
void SelectPrinterPaper(float width, float height);

} // namespace host
