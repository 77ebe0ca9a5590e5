#pragma once
// What the print tests share: documents whose pages say by their ink which page they are, a
// private temporary folder to check for left-over files, and reading printed pages back.

#include "component/testing/RenderTestSupport.h"
#include "platform/testing/PdfReadBack.h"

#include <QDir>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace docuvel::test {

// Page p carries a black box whose left edge stands p + 0.25 inches from the left of the page,
// and the text "Page p" lower down.
inline std::unique_ptr<TestDocument> numberedPages(int pages, float width = 8.5f,
                                                   float height = 11.0f) {
    auto doc = std::make_unique<TestDocument>(width, height);
    for (int p = 1; p <= pages; ++p) {
        if (p > 1)
            doc->newPage();
        doc->fill(0, 0).pen(1).box(RecordCode::Rectangle, p + 0.25f, 1.0f, p + 0.6f, 1.4f);
        doc->font("Arial", 24).text(1.0f, 3.0f, "Page " + std::to_string(p));
    }
    return doc;
}

// Which page of numberedPages() a printed page is, by where its box stands; 0 when no box.
inline int pageByInk(const QString& pdf, int printedPage) {
    constexpr int dpi = 20;
    const QImage image = printertest::rasterize(pdf, printedPage, dpi);
    if (image.isNull())
        return 0;
    // The box lies in the upper part of the page, above the text.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < std::min(image.height(), 2 * dpi); ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return int(std::floor(double(x) / dpi));
    return 0;
}

inline std::vector<int> pagesByInk(const QString& pdf) {
    std::vector<int> order;
    const auto pages = printertest::readPdf(pdf);
    for (int i = 1; i <= int(pages.size()); ++i)
        order.push_back(pageByInk(pdf, i));
    return order;
}

// Points the temporary folder at one of the test's own, once, before anything makes a file there,
// so that whatever a job leaves behind is seen.
inline void usePrivateTemporaryFolder() {
    static QTemporaryDir folder;
    static const bool set = (qputenv("TMPDIR", folder.path().toLocal8Bit()), true);
    (void)set;
}

// Files in the temporary folder, apart from the tests' own documents.
inline QStringList leftInTemporaryFolder() {
    QDir dir(QString::fromStdString(std::filesystem::temp_directory_path().string()));
    QStringList left;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (!name.startsWith("render-test-"))
            left << name;
    return left;
}

} // namespace docuvel::test
