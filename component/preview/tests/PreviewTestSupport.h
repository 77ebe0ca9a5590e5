#pragma once
// Documents for the preview tests: pages that say which page they are by a black bar whose
// length grows with the page number, so a rendered surface tells which page it shows.

#include "component/preview/DocumentInfoDialog_p.h"
#include "component/preview/Preview.h"
#include "component/preview/PreviewPopupMenu_p.h"
#include "component/preview/PreviewToolbar_p.h"
#include "component/preview/PreviewWindow_p.h"
#include "component/server/RendererMessageBox.h"
#include "component/testing/RenderTestSupport.h"
#include "platform/settings/SettingsStore.h"
#include "platform/testing/ModalWindow.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/WindowTesting.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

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

template <class T = QWidget> T* find(QWidget& window, const char* name) {
    return window.findChild<T*>(QString::fromLatin1(name));
}

// A preview with its own settings store, its renderer messages as message boxes and the message
// boxes scripted.
class PreviewTest : public ::testing::Test, testsupport::ApplicationFirst {
protected:
    PreviewTest() {
        host::setSettingsStoreFolder(settingsDir.path() + "/store");
        setRendererMessageSink(&showRendererMessageBox);
    }
    ~PreviewTest() override {
        setRendererMessageSink(nullptr);
        host::setSettingsStoreFolder(QString());
    }

    // Shows the document modally; the handler acts inside the window, which it must close. With
    // `active` the window is made the active one first, as keys need.
    void preview(const std::string& path, const std::function<void(PreviewWindow&)>& handler,
                 PreviewOptions options = {}) {
        bool ran = false;
        testsupport::NextModalWindow modal([&](QWidget& window) {
            ran = true;
            if (active) {
                QApplication::setActiveWindow(&window);
                testsupport::settle();
            }
            auto* shown = qobject_cast<PreviewWindow*>(&window);
            ASSERT_NE(shown, nullptr) << "not a preview window";
            handler(*shown);
        });
        showPreview({path, options});
        EXPECT_TRUE(ran);
    }

    bool active = false;
    QTemporaryDir settingsDir;
    host::ScriptedDialogs dialogs;
};

// Arms a handler for the document-information dialog a command is about to show.
struct NextDocInfo {
    explicit NextDocInfo(std::function<void(DocumentInfoDialog&)> handler)
        : modal([handler](QWidget& window) {
              auto* dialog = dynamic_cast<DocumentInfoDialog*>(&window);
              ASSERT_NE(dialog, nullptr) << window.windowTitle().toStdString();
              QApplication::setActiveWindow(dialog);
              testsupport::settle();
              handler(*dialog);
          }) {}
    testsupport::NextModalWindow modal;
};

} // namespace docuvel::preview::test
