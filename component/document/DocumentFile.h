#pragma once
// Writing and reading document files, the only code that knows where anything lies in one. A
// DocumentFile is the open working file that records are appended to; finishing adds the end
// record and the page table and closes it. DocumentReader reads a finished file: its header, its
// page table and, through a PageCursor, the records of a page one at a time. Both follow the one
// layout table of RecordFormat.h.

#include "component/document/RecordFormat.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace docuvel {

struct Point {
    float x = 0;
    float y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// The bytes of another open file, copied in blocks rather than held in memory.
struct ByteSource {
    std::FILE* file = nullptr;
    std::int32_t length = 0;
};

// One field value, in the order of the record's layout. Text is cp1252 bytes.
using Field = std::variant<std::int16_t, std::int32_t, float, std::string_view,
                           std::span<const Point>, ByteSource>;

// A failure of the file system while a document file is written or read.
class DocumentIoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Header fields; texts are cp1252 bytes padded with spaces to their field length. A new file
// always gets kSignature; a read header holds what the file has.
struct DocumentHeader {
    std::string signature = std::string(kSignature);
    std::int16_t pageCount = 1;
    float pageWidth = 8.5f;
    float pageHeight = 11.0f;
    std::string title = std::string(kTitleLength, ' ');
    std::string author = std::string(kAuthorLength, ' ');
    std::string comment = std::string(kCommentLength, ' ');
};

// The header texts that can be rewritten in place.
enum class HeaderText { Title, Author, Comment };
// The page dimensions of the header, in inches.
enum class PageDimension { Width, Height };

// Title, author and comment without their padding, as the document information shows them.
struct DocumentInformation {
    std::string title;
    std::string author;
    std::string comment;
    friend bool operator==(const DocumentInformation&, const DocumentInformation&) = default;
};
DocumentInformation documentInformation(const DocumentHeader& header);

// Rewrites title, author and comment of the document file at path in place, each padded with
// spaces to its field length (a longer text is cut). Nothing else in the file changes.
void rewriteDocumentInformation(const std::filesystem::path& path,
                                const DocumentInformation& information);

// Why a file cannot be opened as a document, in the order the checks are made.
enum class OpenFault { EmptyPath, Missing, TooShort, NotDocument };

// Checks path against the layout without changing anything. A finished file whose page table
// does not fit its length or points outside its records counts as NotDocument.
std::optional<OpenFault> checkDocumentFile(const std::filesystem::path& path);

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

class DocumentFile {
public:
    // Writes a fresh header with page count 1; page 1 starts at 404.
    static DocumentFile create(const std::filesystem::path& path, const DocumentHeader& header);

    struct Reopened;
    // Reads header and page table of a finished file, cuts the end record and page table off
    // and resumes appending at the end of the last page. The file must pass checkDocumentFile.
    static Reopened reopen(const std::filesystem::path& path);

    // Continues appending to path as it stands (a copy of an open working file).
    static DocumentFile openForAppend(const std::filesystem::path& path);

    DocumentFile(DocumentFile&&) noexcept = default;
    DocumentFile& operator=(DocumentFile&&) noexcept = default;
    ~DocumentFile();

    // Writes code and fields at the end; the fields must match recordLayout(code).
    void append(RecordCode code, std::initializer_list<Field> fields);
    void append(std::int16_t code, std::span<const Field> fields);

    // Rewrites a header field in place; a text is padded with spaces to its field length (a
    // longer one is cut).
    void rewrite(PageDimension dimension, float inches);
    void rewrite(HeaderText field, std::string_view bytes);

    // End record, page count, page table; closes the file.
    void finish(std::span<const std::int32_t> pageStarts);
    // Flushes and closes without finishing.
    void close();
    // Hands buffered records to the file, so that a reader sees them.
    void flush();

    // Bytes in the file; the next record goes to position length() + 1.
    std::int64_t length() const { return length_; }
    // Where the next record goes: the start of a page begun now, for the page table.
    std::int32_t nextRecordStart() const { return std::int32_t(length_ + 1); }
    const std::filesystem::path& path() const { return path_; }

private:
    DocumentFile(FileHandle file, std::filesystem::path path, std::int64_t length);
    void putAt(int position, std::string_view bytes);
    void put(const void* bytes, std::size_t size);
    void putField(FieldKind kind, const Field& field);

    FileHandle file_;
    std::filesystem::path path_;
    std::int64_t length_ = 0;
    std::vector<char> buffer_;
};

struct DocumentFile::Reopened {
    DocumentFile file;
    DocumentHeader header;
    std::vector<std::int32_t> pageStarts;
};

// Shortens path to n bytes; nothing is cut when n is not below its length.
void shortenFile(const std::filesystem::path& path, std::int64_t n);

// Position of the page table entry of page k (1-based) in a finished file.
inline std::int64_t pageTableEntryPosition(std::int64_t fileLength, int pageCount, int k) {
    return fileLength - 4 * std::int64_t(pageCount - k) - 3;
}

// Little-endian field encoding shared by writer and reader.
void encodeInteger(char* out, std::int16_t v);
void encodeLong(char* out, std::int32_t v);
void encodeSingle(char* out, float v);
std::int16_t decodeInteger(const char* in);
std::int32_t decodeLong(const char* in);
float decodeSingle(const char* in);

// A value read from a record.
using Value = std::variant<std::int16_t, std::int32_t, float, std::string, std::vector<Point>>;

// Typed views of the records, one per field layout. Texts and picture bytes point into the Record
// they come from and live as long as it does.

// Two corners: a line's ends (10) or a shape's bounding box (20, 21, 30, 31).
struct BoxRecord {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// A point (11, 12).
struct PointRecord {
    float x = 0, y = 0;
};
// A rounded rectangle (40, 41).
struct RoundBoxRecord {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float cornerWidth = 0, cornerHeight = 0;
};
// A polygon (50, 51) or a triangle (60, 61).
struct PolygonRecord {
    std::vector<Point> points;
};
struct FloodFillRecord {
    float x = 0, y = 0;
    std::int32_t border = 0;
};
// A picture file, byte for byte; x2 and y2 are 0 for its natural size.
struct PictureRecord {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string_view bytes;
};
struct TextRecord {
    float x = 0, y = 0, maxWidth = 0;
    std::int16_t alignment = 0;
    std::string_view text;
    std::int16_t baseLine = 0;
};
struct WrapTextRecord {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int16_t alignment = 0;
    std::string_view text;
    std::int16_t baseLine = 0;
};
struct RotatedTextRecord {
    float x = 0, y = 0;
    std::int16_t alignment = 0;
    std::string_view text;
    std::int16_t angle = 0;
};
// The face is one byte for the two common faces (kTimesNewRomanByte, kArialByte).
struct FontRecord {
    std::string_view name;
    float size = 0;
    std::string_view style;
    std::int32_t colour = 0;
    std::int32_t background = kTransparent;
};
// The pen record's last Integer is always 0 and not read.
struct PenRecord {
    float width = 0;
    std::int32_t colour = 0;
};
struct FillRecord {
    std::int16_t style = 0;
    std::int32_t colour = 0;
    std::int32_t background = kTransparent;
};

// A record's fields in the order of its layout.
struct Record {
    std::int16_t code = 0;
    std::vector<Value> fields;

    std::int16_t integer(std::size_t i) const { return std::get<std::int16_t>(fields.at(i)); }
    std::int32_t longValue(std::size_t i) const { return std::get<std::int32_t>(fields.at(i)); }
    float single(std::size_t i) const { return std::get<float>(fields.at(i)); }
    const std::string& text(std::size_t i) const { return std::get<std::string>(fields.at(i)); }
    const std::vector<Point>& points(std::size_t i) const {
        return std::get<std::vector<Point>>(fields.at(i));
    }

    // The typed view of this record; T must be the view of its code.
    template <typename T> T as() const&;
    template <typename T> T as() && = delete; // the view would outlive the fields
};

template <> BoxRecord Record::as<BoxRecord>() const&;
template <> PointRecord Record::as<PointRecord>() const&;
template <> RoundBoxRecord Record::as<RoundBoxRecord>() const&;
template <> PolygonRecord Record::as<PolygonRecord>() const&;
template <> FloodFillRecord Record::as<FloodFillRecord>() const&;
template <> PictureRecord Record::as<PictureRecord>() const&;
template <> TextRecord Record::as<TextRecord>() const&;
template <> WrapTextRecord Record::as<WrapTextRecord>() const&;
template <> RotatedTextRecord Record::as<RotatedTextRecord>() const&;
template <> FontRecord Record::as<FontRecord>() const&;
template <> PenRecord Record::as<PenRecord>() const&;
template <> FillRecord Record::as<FillRecord>() const&;

// The byte-level reader under DocumentReader and PageCursor.
class RecordReader;

// The records of one page, read one at a time as they are needed, so that a page damaged in the
// middle still yields what comes before the damage. Code and fields can be read in two steps, so
// that a player acts on the code (opens its recording, ends a clip in force) before fields that
// may turn out damaged. A code outside 10 to 200, a field that does not fit the file or a file
// that ends before the page does throws DocumentIoError. Valid while the DocumentReader that made
// it lives.
class PageCursor {
public:
    // The code of the next record, or nothing at the end of the page (199 or 200).
    std::optional<RecordCode> nextCode();
    // The fields of the record whose code nextCode gave.
    Record readRecord();
    // Reads the fields of the record whose code nextCode gave and appends the same record to out,
    // unchanged.
    Record copyRecord(DocumentFile& out);
    // The next record, or nothing at the end of the page.
    std::optional<Record> nextRecord();

private:
    friend class DocumentReader;
    PageCursor(RecordReader& file, std::int64_t start);

    RecordReader* file_;
    std::int16_t code_ = 0;
};

// A finished file: its header, its page table and the records of its pages.
class DocumentReader {
public:
    // Reads the header; a file shorter than a header throws DocumentIoError.
    explicit DocumentReader(const std::filesystem::path& path);
    DocumentReader(DocumentReader&&) noexcept;
    DocumentReader& operator=(DocumentReader&&) noexcept;
    ~DocumentReader();

    const DocumentHeader& header() const { return header_; }
    int pageCount() const { return header_.pageCount; }

    // Where page k starts: the position its page table entry holds, when that lies after the
    // header and before the entry itself. Nothing for a damaged entry or a k that is not a page
    // of the file.
    std::optional<std::int32_t> pageStart(int k);
    // Whether the file ends as finishing leaves it: the end record right before the page table,
    // page 1 at 404, and every page starting, in page order, before the end record.
    bool isFinished();
    // Every page table entry in page order, as stored; for a file that isFinished.
    std::vector<std::int32_t> pageStarts();
    // Bytes of the file up to the end of its last page, without end record and page table.
    std::int64_t recordsLength() const;

    // The records of page k; throws DocumentIoError when pageStart(k) names none.
    PageCursor page(int k);
    // The records from wherever page k's table entry points, for a copier that checks every
    // record itself: only the entry and the position it names must lie inside the file.
    PageCursor pageAsListed(int k);
    // Every record of page k.
    std::vector<Record> readPage(int k);

private:
    std::int64_t tablePosition() const;

    std::unique_ptr<RecordReader> reader_;
    DocumentHeader header_;
};

} // namespace docuvel
