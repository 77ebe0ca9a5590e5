#pragma once
// The record handlers of page playback and the recording they draw into. Each handler is given
// the typed fields of its record.

#include "component/render/PrinterDC.h"
#include "component/render/RendererMessages.h"
#include "component/render/RendererState.h"

#include <stdexcept>
#include <string_view>

namespace docuvel {

// The page recording could not be created.
class RecordingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opens a new disk recording whose unit is one printer pixel.
void BeginPageRecording(RendererState& s);
// Plays the open recording stretched over the target, deletes it and its file, and deletes the
// pen, brush and font of the page.
void FinishPageRecording(RendererState& s);

// A length of a record in device pixels, held to what a page can hold; every coordinate and size
// of a record reaches the device through here.
float toDevice(float inches, int dotsPerInch);

// Reads the record whose code nextCode gave, which is in s.recordType, and plays it.
void playRecord(RendererState& s, PageCursor& page);

// Text and font records (90, 91, 92, 100).
void playFont(RendererState& s, const FontRecord& font);
void playText(RendererState& s, const TextRecord& record);
void playWrapText(RendererState& s, const WrapTextRecord& record);
void playRotatedText(RendererState& s, const RotatedTextRecord& record);

} // namespace docuvel
