#pragma once
// The preview window and its commands: a document's pages on screen, shown modally by PreviewDoc
// and closed by the user.

namespace docuvel::preview {} // namespace docuvel::preview
