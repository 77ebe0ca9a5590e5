#pragma once
// Paging through the document in view: the four steps the toolbar, the popup menu and the keys
// offer, and the page each step leads to.

#include <cstdint>

namespace docuvel::preview {

enum class Navigation { First, Previous, Next, Last };

// The page in use after the step. On the last page two-page view shows the page before it on the
// left: Previous steps back from that one, so that the pair changes.
constexpr std::int16_t pageAfter(Navigation to, std::int16_t page, std::int16_t pageCount,
                                 bool twoPageView) {
    switch (to) {
    case Navigation::First:
        return 1;
    case Navigation::Previous:
        if (twoPageView && page == pageCount && pageCount > 2)
            --page;
        return page > 1 ? std::int16_t(page - 1) : page;
    case Navigation::Next:
        return page < pageCount ? std::int16_t(page + 1) : page;
    case Navigation::Last:
        return pageCount;
    }
    return page;
}

} // namespace docuvel::preview
