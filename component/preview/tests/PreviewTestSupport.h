#pragma once
// Documents for the preview tests: pages that say which page they are by a black bar whose
// length grows with the page number, so a rendered surface tells which page it shows.

#include "component/render/tests/RenderTestSupport.h"

#include <QImage>

#include <memory>

namespace docuvel::preview::test {

inline std::unique_ptr<docuvel::test::TestDocument> pagesDocument(int pages, float width = 8.5f,
                                                                  float height = 11.0f) {
    auto doc = std::make_unique<docuvel::test::TestDocument>(width, height);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            doc->newPage();
        doc->fill(1, 0).pen(0).box(RecordCode::Rectangle, 0.5f, 0.5f, 0.5f + 0.5f * page, 1.5f);
    }
    return doc;
}

// The page a surface shows, read from the length of its bar; 0 for a blank surface.
inline int pageShown(const QImage& image, float pageWidth = 8.5f) {
    if (image.isNull())
        return 0;
    const int y = int(image.height() * (1.0 / 11.0));
    int x = int(image.width() * (0.5 / pageWidth)) + 2;
    if (qGray(image.pixel(x, y)) > 128)
        return 0;
    while (x < image.width() && qGray(image.pixel(x, y)) < 128)
        ++x;
    const double inches = double(x) / image.width() * pageWidth - 0.5;
    return int(inches / 0.5 + 0.5);
}

} // namespace docuvel::preview::test
