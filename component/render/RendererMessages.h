#pragma once
// The two messages the renderer shows, each with an exclamation icon and an OK button, and where
// they go. The renderer opens no window: the component sends them to message boxes; without a sink
// they are written to standard error.

#include <string_view>

namespace docuvel {

struct RendererMessage {
    std::string_view title;
    std::string_view text;
};

inline constexpr RendererMessage kDocumentMissingMessage{
    "Document Deleted or Moved!",
    "The document file has been deleted or moved and drawing cannot continue!"};

inline constexpr RendererMessage kUnknownDocumentMessage{
    "Unknown Document Error!",
    "There has been an unknown error reading the document file!\r\rIt may not be a compatible "
    "file, may be corrupted, or may have been created wrong."};

using RendererMessageSink = void (*)(const RendererMessage& message);

// nullptr restores standard error.
void setRendererMessageSink(RendererMessageSink sink);

void showRendererMessage(const RendererMessage& message);

// How many messages the renderer has shown in this process: a caller that must not go on with a
// page the renderer gave up on (a print job) compares it before and after RenderPage.
unsigned long rendererMessagesShown();

} // namespace docuvel
