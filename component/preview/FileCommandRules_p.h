#pragma once
// The rules of the preview's open and save commands that need no window: which file filters the
// dialogs offer for the document in view, and which extension a saved copy gets.

#include <QString>

namespace docuvel::preview {

// The filter list ("Description|pattern|...") for the document at docFilePath, chosen by the last
// four characters of its path: its own extension first when it has one other than ".dvf" and
// ".tmp", else all files first; saved documents (".dvf") are always offered.
QString documentFilter(const QString& docFilePath);

// The name a copy is saved under: the chosen name trimmed, with the extension the selected filter
// stands for added when the name does not end in it already. filterIndex counts from 0 in
// `filter`, the list documentFilter gave. A blank name stays blank.
QString savedFileName(const QString& chosen, int filterIndex, const QString& filter,
                      const QString& docFilePath);

} // namespace docuvel::preview
