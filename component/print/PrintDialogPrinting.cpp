#include "component/print/PrintDialogPrinting.h"

#include "component/print/PrintDialog.h"
#include "component/print/PrintJob.h"
#include "platform/com/Error.h"
#include "platform/host/Pointer.h"
#include "platform/printer/Printer.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>

namespace docuvel::print {

QString currentPageCaption(const CurrentPages& pages) {
    if (pages.first == pages.last)
        return QStringLiteral("Current &Page (%1)").arg(pages.first);
    return QStringLiteral("Current &Pages (%1-%2)").arg(pages.first).arg(pages.last);
}

namespace {

PrintChoice readChoice(const PrintDialog& dialog, const PrintDialogSetup& setup) {
    PrintChoice choice;
    const std::int16_t last = std::max<std::int16_t>(dialog.MaxPages, 1);
    if (dialog.rdoAllPages->isChecked()) {
        choice.fromPage = 1;
        choice.toPage = last;
    } else if (dialog.rdoCurrentPage->isChecked() && setup.currentPages) {
        choice.fromPage = setup.currentPages->first;
        choice.toPage = setup.currentPages->last;
    } else {
        const std::int32_t from =
            std::clamp<std::int32_t>(wholeNumber(dialog.txtFrom->text()), 1, last);
        choice.fromPage = std::int16_t(from);
        choice.toPage =
            std::int16_t(std::clamp<std::int32_t>(wholeNumber(dialog.txtTo->text()), from, last));
    }
    // The scroll bar, not the field: it holds the last count that was in range.
    choice.copies = std::int16_t(dialog.VScroll1->value());
    choice.collate = dialog.chkCollate->isChecked();
    return choice;
}

} // namespace

std::optional<PrintChoice> askPrintChoice(const PrintDialogSetup& setup) {
    // A process without widgets (a script runner, say) has nobody to ask.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return std::nullopt;
    PrintDialog& dialog = printDialog();
    dialog.MaxPages = setup.pageCount;
    dialog.txtFrom->setText(QStringLiteral("1"));
    dialog.txtTo->setText(QString::number(setup.pageCount));
    if (setup.currentPages)
        dialog.rdoCurrentPage->setText(currentPageCaption(*setup.currentPages));
    else
        dialog.rdoCurrentPage->setEnabled(false);
    dialog.exec();
    std::optional<PrintChoice> choice;
    if (!dialog.UserCanceled)
        choice = readChoice(dialog, setup);
    unloadPrintDialog();
    return choice;
}

void printWithDialog(const PrintDialogRequest& request) {
    const std::optional<PrintChoice> choice = askPrintChoice({request.pageCount, std::nullopt});
    if (!choice)
        return;
    printDocument({request.documentPath, choice->fromPage, choice->toPage, choice->copies,
                   choice->collate, request.pageWidth, request.pageHeight});
}

} // namespace docuvel::print
