#pragma once
// Printing a document: the print dialog, the print job and its window, and the
// document-information dialog that rewrites the document's title, author and comment.

namespace docuvel::print {} // namespace docuvel::print
