#include "component/render/RendererMessages.h"

#include <cstdio>
#include <string>

namespace docuvel {
namespace {

void writeToStandardError(const RendererMessage& message) {
    std::string text(message.text);
    for (char& c : text) {
        if (c == '\r')
            c = '\n';
    }
    std::fprintf(stderr, "%.*s\n%s\n", int(message.title.size()), message.title.data(),
                 text.c_str());
}

RendererMessageSink gSink = &writeToStandardError;
unsigned long gShown = 0;

} // namespace

void setRendererMessageSink(RendererMessageSink sink) {
    gSink = sink ? sink : &writeToStandardError;
}

void showRendererMessage(const RendererMessage& message) {
    ++gShown;
    gSink(message);
}

unsigned long rendererMessagesShown() {
    return gShown;
}

} // namespace docuvel
