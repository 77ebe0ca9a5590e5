#pragma once
// The preview window and its commands: a document's pages on screen, shown modally by PreviewDoc
// and closed by the user.

#include "component/document/DocumentWindows.h"

namespace docuvel::preview {

// A new preview window built from the request, shown modally under the hourglass until it starts.
// Returns when the user closes it.
void showPreview(const PreviewRequest& request);

} // namespace docuvel::preview
