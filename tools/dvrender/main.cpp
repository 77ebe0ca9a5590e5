// dvrender: turns a document file into PDF or PNG pages, prints it, or shows it in the preview.
//
//   dvrender DOC -o OUT.pdf                        every page through the built-in PDF printer
//   dvrender DOC --page N --width PX -o OUT.png    one page onto an image PX pixels wide
//   dvrender DOC --printer NAME                    every page through that printer
//   dvrender DOC --preview                         the preview window, default options
//
// --page N also limits the PDF and printer forms to one page. The renderer's messages are
// written to standard error instead of being shown.

#include "tools/dvrender/Dvrender.h"

#include <QApplication>

#include <string_view>

int main(int argc, char** argv) {
    // Only the preview shows a window; the other forms need no display.
    bool preview = false;
    for (int i = 1; i < argc; ++i)
        preview = preview || std::string_view(argv[i]) == "--preview";
    if (!preview && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    return dvrender::run(args);
}
