#include "platform/printer/PagePaper.h"

#include "platform/printer/Printer.h"
#include "platform/testing/TestApplication.h"

#include <gtest/gtest.h>

#include <optional>

namespace host {
namespace {

struct PaperCase {
    float width, height;
    std::optional<PaperCode> paper;
};

TEST(SelectPrinterPaper, PageSizesChooseThePaperEitherWayRound) {
    const PaperCase cases[] = {
        {8.5f, 11, PaperCode::Letter},
        {11, 8.5f, PaperCode::Letter},
        {8.5f, 14, PaperCode::Legal},
        {14, 8.5f, PaperCode::Legal},
        {17, 11, PaperCode::Tabloid},
        {11, 17, PaperCode::Tabloid},
        {5.5f, 8.5f, PaperCode::Statement},
        {7.5f, 10.5f, PaperCode::Executive},
        {8, 10, std::nullopt},
        {8.5f, 11.01f, std::nullopt},
    };
    testsupport::testApplication<QGuiApplication>();
    setPrinterSources(PrinterSources::PdfOnly);
    ASSERT_TRUE(printer().select(kPdfPrinterName));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(paperForPage(c.width, c.height), c.paper);
        printer().setPaperSize(int(PaperCode::A4));
        SelectPrinterPaper(c.width, c.height);
        EXPECT_EQ(printer().paperSize(), int(c.paper.value_or(PaperCode::A4)));
    }
}

} // namespace
} // namespace host
