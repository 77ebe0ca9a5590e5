#include "fuzz/FuzzSupport.h"

#include "component/render/RendererMessages.h"
#include "platform/printer/Printer.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace fuzz {

namespace {

std::filesystem::path gFolder;

void removeFolder() {
    std::error_code ec;
    std::filesystem::remove_all(gFolder, ec);
}

void dropMessage(const docuvel::RendererMessage&) {}

// Qt's warnings about damaged input (a glyph the font engine cannot render, an image it cannot
// read) would only slow the run down.
void dropQtMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

void initialise() {
    static bool done = false;
    if (done)
        return;
    done = true;
    std::error_code ec;
    gFolder =
        std::filesystem::temp_directory_path() / ("ampleton-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(gFolder, ec);
    std::atexit(removeFolder);
    setenv("TMPDIR", gFolder.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    qInstallMessageHandler(&dropQtMessage);
    new QGuiApplication(argc, argv); // lives as long as the process
    host::setPrinterSources(host::PrinterSources::PdfOnly);
    if (!host::printer().select(host::kPdfPrinterName))
        std::abort();
    docuvel::setRendererMessageSink(&dropMessage);
}

const std::filesystem::path& folder() {
    return gFolder;
}

InputFile::InputFile(const std::uint8_t* data, std::size_t size, const std::string& name)
    : path_(gFolder / name) {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

InputFile::~InputFile() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

std::uint8_t Bytes::u8() {
    if (size_ == 0)
        return 0;
    --size_;
    return *data_++;
}

std::int16_t Bytes::i16() {
    return std::int16_t(u8() | (u8() << 8));
}

std::int32_t Bytes::i32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(u8()) << (8 * i);
    return std::int32_t(v);
}

float Bytes::f32() {
    const std::uint32_t bits = std::uint32_t(i32());
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

} // namespace fuzz
