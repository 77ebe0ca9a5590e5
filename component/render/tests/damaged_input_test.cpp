// Documents whose values once made rendering hang, overflow or leak. Each is drawn at preview
// size; the amount of work is bounded by the limits checked at the end, not by a clock.
#include "component/document/LogicalFont.h"
#include "component/document/Units.h"
#include "component/render/PagePlayback.h"
#include "component/render/RendererMessages.h"
#include "component/render/tests/RenderFixture.h"
#include "platform/gdi/Coordinates.h"

#include <gtest/gtest.h>

#include <limits>

namespace docuvel {
namespace {

using namespace test;
using DamagedInputTest = RenderFixture;

std::string damaged(const char* name) {
    return std::string(DAMAGED_FIXTURES) + "/" + name;
}

// A page of 8.5 x 11 inches as a preview of 300 pixels shows it.
constexpr int kWidth = 300;
constexpr int kHeight = 388;
constexpr int kPreviewDpi = 35;

int inkCount(const QImage& image) {
    return kWidth * kHeight - countColour(image, kWhite);
}

TEST_F(DamagedInputTest, EachDocumentIsDrawnAsFarAsItMakesSense) {
    const struct {
        const char* file;
        QRgb colour; // the colour that shows what the page holds; white for a blank page
        int atLeast; // pixels of it
    } cases[] = {
        // The flood fill has no blue border to stop at and covers the page with the grid.
        {"hang-polygon-floodfill.dvd", qRgb(0, 255, 255), 20000},
        {"hang-huge-coordinates.dvd", qRgb(0, 255, 255), 20000},
        // The fill of the page is yellow; the giant text lies beyond it.
        {"hang-font-size.dvd", qRgb(255, 255, 0), 80000},
        {"leak-clip-polygon-inf.dvd", qRgb(0, 255, 255), 2000},
        {"overflow-text-width.dvd", qRgb(0, 0, 0), 100},
        {"overflow-page-width-pdf.dvd", qRgb(0, 0, 0), 0},
        {"overflow-emf-bitblt.dvd", qRgb(0, 0, 0), 150},
        {"overflow-emf-record-extend.dvd", qRgb(192, 0, 0), 150},
        {"overflow-emf-record-poly.dvd", qRgb(239, 192, 192), 150},
        {"overflow-emf-record-text-dx.dvd", qRgb(240, 240, 255), 5000},
        {"overflow-emf-rectangle.dvd", qRgb(255, 208, 0), 1500},
        {"overflow-emf-restoredc.dvd", qRgb(253, 0, 2), 100},
        // A world transform whose offset is not a number is refused: the red shape stays.
        {"overflow-emf-region.dvd", qRgb(224, 64, 64), 1500},
        // A picture whose only shapes lie past the ends of 32 bits: nothing on the page.
        {"overflow-emf-window-origin.dvd", kWhite, kWidth * kHeight},
    };
    for (const auto& c : cases) {
        const QImage image = renderPath(damaged(c.file), 1, kWidth, kHeight, kWhite, kPreviewDpi);
        EXPECT_GE(countColour(image, c.colour), c.atLeast) << c.file;
        if (c.colour == kWhite) {
            EXPECT_EQ(inkCount(image), 0) << c.file;
        }
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DamagedInputTest, APageStoppedByDamageLeavesNoTemporaryFile) {
    // A picture (its bytes go through a temporary file) in a recording (another), then a code
    // that is no record: the page stops with the message, and the fixture finds the folder empty.
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(kRed);
    const auto picture = uniquePath("render-test-picture", ".png");
    red.save(QString::fromStdString(picture.string()), "PNG");
    TestDocument doc;
    doc.line(0, 0, 1, 1).picture(0.1f, 0.1f, 0.5f, 0.5f, picture).record(250).line(1, 0, 0, 1);
    std::filesystem::remove(picture);
    const QImage image = render(doc, 1, 120, 120);
    EXPECT_GT(countColour(image, kRed), 0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title.toStdString(), kUnknownDocumentMessage.title);
}

TEST(DeviceLimits, AnyLengthReachesTheDeviceWithinWhatAPageCanHold) {
    constexpr float kHuge = std::numeric_limits<float>::max();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const int limit600 = int(kLengthLimitInches * 600 + 0.5);
    const struct {
        float inches;
        float device;
    } cases[] = {
        {1, 600},
        {-2.5f, -1500},
        {1e20f, float(limit600)},
        {kHuge, float(limit600)},
        {-kInf, -float(limit600)},
        {std::nanf(""), 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(toDevice(c.inches, 600), c.device, 1) << c.inches;
    // Any two such coordinates, and a pen or font size, still add up within 32 bits.
    EXPECT_LT(kLengthLimitInches * 2400, gdi::kCoordinateLimit);
    EXPECT_LT(4.0 * gdi::kCoordinateLimit, double(std::numeric_limits<std::int32_t>::max()));
}

TEST(DeviceLimits, FontSizeIsHeldToThePage) {
    const gdi::LogFont page = logicalFont("Arial", float(kPageLimitPoints), "", 600);
    EXPECT_EQ(page.height, -int(kPageLimitPoints * 600 / 72 + 0.5));
    for (const float size : {1e20f, std::numeric_limits<float>::infinity()})
        EXPECT_EQ(logicalFont("Arial", size, "", 600).height, page.height) << size;
    EXPECT_EQ(logicalFont("Arial", -1e20f, "", 600).height, -page.height);
    EXPECT_EQ(logicalFont("Arial", std::nanf(""), "", 600).height, 0);
}

TEST(DeviceLimits, MetafileFieldsAreHeldWithinTheCoordinateLimit) {
    const std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    const std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(gdi::clampCoordinate(lo), -gdi::kCoordinateLimit);
    EXPECT_EQ(gdi::clampCoordinate(hi), gdi::kCoordinateLimit);
    EXPECT_EQ(gdi::clampCoordinate(hi * 4), gdi::kCoordinateLimit);
    EXPECT_EQ(gdi::clampCoordinate(std::int64_t(-1234)), -1234);
    EXPECT_EQ(gdi::roundCoordinate(1e300), gdi::kCoordinateLimit);
    EXPECT_EQ(gdi::roundCoordinate(std::nan("")), 0);
}

} // namespace
} // namespace docuvel
