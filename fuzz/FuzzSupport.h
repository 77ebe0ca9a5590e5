#pragma once
// What the fuzz targets share: a Qt application without a display, the built-in printer, a
// private temporary folder, and the input written to a file for readers that take a path.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

// Once per process: a QGuiApplication on the offscreen platform, the PDF printer (600 dpi) as the
// application's printer, renderer and Qt messages dropped, and TMPDIR pointed at a private folder
// that is removed at exit.
void initialise();

// The process's private folder.
const std::filesystem::path& folder();

// The input as a file in the private folder, removed when this goes.
class InputFile {
public:
    InputFile(const std::uint8_t* data, std::size_t size, const std::string& name = "input");
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Takes bytes off the front of the input, and zeros once it is used up.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return size_ == 0; }
    std::uint8_t u8();
    std::int16_t i16();
    std::int32_t i32();
    float f32();

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

} // namespace fuzz
