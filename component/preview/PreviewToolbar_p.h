#pragma once
// The preview window's toolbar: the page buttons, the page-number box, the zoom list, the view
// buttons and the command buttons on a strip along the bottom or top edge, with the navy labels and
// edge lines it paints itself. It places and shows its controls and says what the user did with
// them; the window decides what follows.

#include "component/preview/PreviewGeometry_p.h"
#include "component/preview/PreviewNavigation_p.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace docuvel::preview {

class ToolbarButton;

// The window's outer size and its allowances, in twips: what the toolbar's strip is placed by.
struct WindowFrame {
    Twips width = 0;
    Twips height = 0;
    Twips captionAllowance = 0;
    Twips frameAllowance = 0;
};

// The buttons whose commands also run from a key or the popup menu, and then show them pressed.
enum class CommandButton { Print, DocumentInfo, Save, Open };

class PreviewToolbar final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool printButton = true;
        bool docInfoButton = true;
        bool saveOpenButtons = true;
        // 1 bottom, 2 top; anything else leaves the edge to the saved setting.
        std::int16_t location = 0;
        bool autoHide = false;
    };

    // horizontalBar is the page view's bar the toolbar may stand on: its edge lines follow it.
    PreviewToolbar(const Options& options, const QWidget& horizontalBar, QWidget* window);
    ~PreviewToolbar() override;

    ToolbarLocation location() const { return location_; }
    bool collapsed() const { return collapsed_; }
    bool autoHide() const { return autoHide_; }
    void setAutoHide(bool on) { autoHide_ = on; }
    // "Toolbar Location" as saved when the window started.
    void setSavedLocation(std::optional<ToolbarLocation> saved) { savedLocation_ = saved; }

    // The edge the options or the saved setting name, collapsed when auto-hidden, the controls
    // placed and the strip shown above the pages.
    void layOut(const WindowFrame& frame);
    // An auto-hidden toolbar shrinks to its edge line and grows back; false when it already had
    // that size or is not auto-hidden.
    bool collapse(const WindowFrame& frame);
    bool expand(const WindowFrame& frame);
    // Dragged to a window height y: to the top edge from the bottom, or back from the top; false
    // when it stays.
    bool moveToward(Twips y, const WindowFrame& frame);
    // Controls stand in the expanded strip, left to right; the command buttons right-aligned.
    void placeControls();

    // The navy texts: "Page" and "of N" around the page-number box, or "Page 1 of 1" beside the
    // zoom list; in toolbar pixels.
    struct Text {
        QString text;
        QRect place;
    };
    std::vector<Text> texts() const;
    // Black unless the toolbar sits at the bottom above a horizontal scroll bar.
    QColor edgeColor() const;

    // The page buttons, the page-number box and the view buttons serve documents of more than one
    // page: they are made for the first such document, so a one-page document never pays for them.
    void setPageCount(std::int16_t count);
    // A document just loaded: the page controls shown when it has several pages, none greyed.
    void showPageControls(bool twoPageView);
    void showOnePageButton(bool shown);
    void showTwoPageButton(bool shown);
    void setNavigationGreyed(bool first, bool previous, bool next, bool last);

    void showPageNumber(std::int16_t page);
    QString pageNumberText() const;
    bool pageNumberShown() const;
    void setPageNumberEnabled(bool on);
    void selectPageNumber();
    // The box, shown and enabled, takes the focus with its number selected; false when it cannot.
    bool focusPageNumber();

    // The zoom list: an index into kZoomTexts, -1 before the window starts.
    int zoomIndex() const;
    QString zoomText() const;
    void selectZoom(int index);

    // The button of a command run from a key or the menu, pressed for a moment.
    void showPressed(CommandButton button);

signals:
    void navigationPressed(Navigation to);
    // A greyed page button: it only beeps.
    void greyedPressed();
    void onePageViewPressed();
    void twoPageViewPressed();
    void printPressed();
    void documentInfoPressed();
    void savePressed();
    void openPressed();
    void closePressed();
    void zoomChanged();
    // Return in the page-number box, and the box losing the focus.
    void pageNumberEntered();
    void pageNumberLeft();
    void pointerEntered();
    void rightPressed(QPoint globalPosition);
    // Dragged over the pages, the bars or the background, or dropped: that window height (twips).
    void dragged(Twips y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ensurePageControls();
    void setStrip(const WindowFrame& frame);
    bool pageNumberKey(const QKeyEvent& key);

    // Text and control sizes the layout and labels use, in toolbar pixels. Shaping the same few
    // words is costly: they are measured once per font and page count for the process.
    struct Metrics {
        int pageText = 0, ofText = 0, oneOfOneText = 0, textHeight = 0;
        int zoomLabel = 0, editHeight = 0, comboWidth = 0, comboHeight = 0;
    };
    const Metrics& metrics() const;
    // The entry this toolbar last used, with what it was looked up for; a font change drops it.
    mutable const Metrics* metrics_ = nullptr;
    mutable std::pair<int, int> metricsFor_{};

    const Options options_;
    const QWidget& horizontalBar_;
    // The edge the options ask for; dragging the toolbar changes it.
    std::int16_t requestedLocation_;
    std::optional<ToolbarLocation> savedLocation_;
    ToolbarLocation location_ = ToolbarLocation::Bottom;
    bool autoHide_;
    bool collapsed_ = false;
    bool dragging_ = false;
    std::int16_t pageCount_ = 1;

    std::array<ToolbarButton*, 4> pageButtons_{};
    std::array<ToolbarButton*, 4> pageButtonsDis_{};
    QLineEdit* txtPageNumber_ = nullptr;
    ToolbarButton* btnOnePage_ = nullptr;
    ToolbarButton* btnTwoPage_ = nullptr;
    QLabel* lblZoom_;
    QComboBox* cmbZoomLevel_;
    ToolbarButton* btnPrint_;
    ToolbarButton* btnDocInfo_;
    ToolbarButton* btnSave_;
    ToolbarButton* btnOpen_;
    ToolbarButton* btnClose_;
};

} // namespace docuvel::preview
