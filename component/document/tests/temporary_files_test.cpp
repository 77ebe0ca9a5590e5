// Every path of the document object that ends normally leaves no temporary file behind. Each
// test has a temporary folder of its own, so anything left there is the object's.
#include "component/document/Docuvel.h"
#include "component/document/TemporaryDocument.h"
#include "platform/printer/Printer.h"
#include "platform/testing/TestApplication.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>

namespace docuvel::test {
namespace {

namespace fs = std::filesystem;

class TemporaryFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::testApplication<QGuiApplication>();
        host::setPrinterSources(host::PrinterSources::PdfOnly);
        if (const char* old = std::getenv("TMPDIR"))
            oldTmpdir_ = old;
        setenv("TMPDIR", tmp_.path().toLocal8Bit().constData(), 1);
    }
    void TearDown() override {
        if (oldTmpdir_)
            setenv("TMPDIR", oldTmpdir_->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    // Names of the component's temporary files in the private folder.
    std::vector<std::string> temporaryFiles() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(tmp_.path().toStdString())) {
            const std::string name = e.path().filename().string();
            if (name.starts_with(kTempPrefix) && name.ends_with(kTempEnding))
                out.push_back(name);
        }
        return out;
    }
    fs::path saved(const char* name) const { return fs::path(out_.path().toStdString()) / name; }

    QTemporaryDir tmp_;
    QTemporaryDir out_;
    std::optional<std::string> oldTmpdir_;
};

TEST_F(TemporaryFilesTest, NoPathOfTheDocumentObjectLeavesATemporaryFile) {
    // A saved document of two pages to open.
    {
        com::ServerLock lock;
        auto* writer = new Docuvel(lock);
        writer->DrawLine(1, 1, 2, 2);
        writer->NewPage();
        writer->SaveDoc(saved("two-pages.dvd").string(), {});
        writer->release();
    }
    ASSERT_EQ(temporaryFiles(), std::vector<std::string>{});

    const struct {
        const char* path;
        std::function<void(Docuvel&)> use;
    } cases[] = {
        {"released untouched",
         [](Docuvel&) {
         }},
        {"released after drawing",
         [](Docuvel& d) {
             d.DrawLine(1, 1, 2, 2);
         }},
        {"released after finishing and drawing on",
         [](Docuvel& d) {
             d.DrawLine(1, 1, 2, 2);
             d.finishDocument();
             d.DrawLine(3, 3, 4, 4);
         }},
        {"OpenDoc over a working document",
         [&](Docuvel& d) {
             d.DrawLine(1, 1, 2, 2);
             d.OpenDoc(saved("two-pages.dvd").string());
             d.DrawLine(3, 3, 4, 4);
         }},
        {"SaveDoc of a working document",
         [&](Docuvel& d) {
             d.DrawLine(1, 1, 2, 2);
             d.SaveDoc(saved("saved.dvd").string(), com::Variant(true));
             d.NewPage();
         }},
        {"SaveDoc after OpenDoc",
         [&](Docuvel& d) {
             d.OpenDoc(saved("two-pages.dvd").string());
             d.SaveDoc(saved("copy.dvd").string(), com::Variant(true));
         }},
    };
    for (const auto& c : cases) {
        com::ServerLock lock;
        auto* doc = new Docuvel(lock);
        c.use(*doc);
        doc->release();
        EXPECT_EQ(temporaryFiles(), std::vector<std::string>{}) << c.path;
        EXPECT_EQ(lock.count(), 0) << c.path;
    }
    EXPECT_TRUE(fs::exists(saved("saved.dvd")));
    EXPECT_TRUE(fs::exists(saved("copy.dvd")));
}

} // namespace
} // namespace docuvel::test
