// Writes the seed corpora of the fuzz targets with the project's own writers: documents with
// every record kind, metafiles recorded with every kind of call, small raster pictures, a
// settings file and projects. Run by `make fuzz-seeds`; its output is kept in the tree.
//   fuzz_make_seeds CORPUS_FOLDER
#include "component/document/DocumentFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/gdi/Gdi.h"
#include "program/core/editions/ProjectFile.h"
#include "program/core/settings/Settings.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace docuvel;

namespace {

void save(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string imageBytes(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

QImage checker(QImage::Format format) {
    QImage image(6, 4, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return image.convertToFormat(format);
}

// A metafile using each kind of call the recorder takes.
std::string recordedMetafile(const fs::path& folder) {
    QImage image(32, 32, QImage::Format_RGB32);
    gdi::DeviceCaps caps;
    caps.logPixelsX = caps.logPixelsY = 96;
    caps.physicalWidth = caps.physicalHeight = 32;
    gdi::Dc reference(image, caps);
    const fs::path path = folder / "recorded.emf";
    const gdi::RECT frame{0, 0, 800, 800};
    auto dc = gdi::CreateEnhMetaFileA(&reference, path.string(), &frame, "seed");
    using namespace gdi;
    SelectObject(*dc, CreatePen(PS_SOLID, 2, RGB(255, 0, 0)));
    SelectObject(*dc, CreateHatchBrush(HatchStyle::Vertical, RGB(0, 0, 255)));
    MoveToEx(*dc, 1, 1);
    LineTo(*dc, 20, 5);
    Rectangle(*dc, 2, 2, 12, 12);
    RoundRect(*dc, 3, 14, 20, 28, 4, 4);
    SelectObject(*dc, CreateSolidBrush(RGB(0, 255, 0)));
    Ellipse(*dc, 14, 2, 28, 12);
    const POINT triangle[] = {{16, 16}, {30, 30}, {16, 30}};
    SetPolyFillMode(*dc, WINDING);
    Polygon(*dc, triangle);
    SelectClipRgn(*dc, CreateEllipticRgn(0, 0, 30, 30));
    PaintRgn(*dc, CreateRectRgn(20, 20, 24, 24));
    FloodFill(*dc, 5, 5, RGB(255, 0, 0));
    SelectClipRgn(*dc, HRGN());
    SetBkMode(*dc, OPAQUE);
    SetBkColor(*dc, RGB(255, 255, 0));
    SetTextColor(*dc, RGB(0, 0, 128));
    SelectObject(*dc, CreateFontA(-8, 0, 450, 450, 700, true, true, false, DEFAULT_CHARSET, 0, 0, 0,
                                  0, "\xAF"));
    TextOutA(*dc, 4, 20, "Ab");
    RECT box{0, 0, 30, 30};
    DrawTextA(*dc, "one two\r\nthree", &box, DT_WORDBREAK | DT_CENTER);
    StretchImage(*dc, RECT{24, 24, 30, 30}, checker(QImage::Format_RGB32));
    CloseEnhMetaFile(std::move(dc));
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(path);
    return bytes;
}

class Document {
public:
    // Pages of an inch keep the recordings at the printer's resolution small, so that rendering
    // targets run fast; what lies beyond the page is clipped there.
    Document(const fs::path& path, float width = 1, float height = 1)
        : file_(DocumentFile::create(path, header(width, height))) {}
    void append(RecordCode code, std::initializer_list<Field> fields) {
        file_.append(code, fields);
    }
    void picture(const fs::path& bytesFile, float x1, float y1, float x2, float y2) {
        FileHandle bytes(std::fopen(bytesFile.c_str(), "rb"));
        append(RecordCode::Picture,
               {x1, y1, x2, y2, ByteSource{bytes.get(), std::int32_t(fs::file_size(bytesFile))}});
    }
    void newPage() {
        append(RecordCode::PageBreak, {});
        starts_.push_back(file_.nextRecordStart());
    }
    void finish() { file_.finish(starts_); }

private:
    static DocumentHeader header(float width, float height) {
        DocumentHeader h;
        h.pageWidth = width;
        h.pageHeight = height;
        return h;
    }
    DocumentFile file_;
    std::vector<std::int32_t> starts_{kFirstPageStart};
};

// Each drawing record, with the font, pen and fill it is drawn with.
void drawingRecords(Document& d) {
    const Point square[] = {{0.2f, 0.2f}, {1.2f, 0.3f}, {1.0f, 1.4f}, {0.3f, 1.1f}};
    d.append(RecordCode::Font, {"\xAE", 12.f, "BI", std::int32_t(0xFF), std::int32_t(0xFFFF)});
    d.append(RecordCode::Pen, {2.f, std::int32_t(0xFF0000), std::int16_t(0)});
    d.append(RecordCode::Fill, {std::int16_t(3), std::int32_t(0x00FF00), kTransparent});
    d.append(RecordCode::Line, {0.1f, 0.1f, 1.9f, 1.9f});
    d.append(RecordCode::Location, {0.5f, 0.5f});
    d.append(RecordCode::LineTo, {1.5f, 0.5f});
    d.append(RecordCode::Rectangle, {0.2f, 0.2f, 0.8f, 0.8f});
    d.append(RecordCode::Ellipse, {1.0f, 0.2f, 1.8f, 0.8f});
    d.append(RecordCode::RoundRectangle, {0.2f, 1.0f, 0.8f, 1.8f, 0.1f, 0.2f});
    d.append(RecordCode::Polygon, {std::span<const Point>(square)});
    d.append(RecordCode::Triangle, {1.0f, 1.0f, 1.8f, 1.0f, 1.4f, 1.8f});
    d.append(RecordCode::FloodFill, {1.2f, 1.2f, std::int32_t(0xFF0000)});
    d.append(RecordCode::Font, {"Liberation Sans", 9.f, "U", std::int32_t(0), kTransparent});
    d.append(RecordCode::Text, {0.2f, 0.4f, 1.5f, std::int16_t(2), "Text", std::int16_t(4)});
    d.append(RecordCode::WrapText, {0.1f, 1.0f, 1.0f, 1.9f, std::int16_t(1),
                                    "Wrapped text over lines\r\nand a break", std::int16_t(1)});
    d.append(RecordCode::RotatedText, {1.0f, 1.0f, std::int16_t(3), "Turned", std::int16_t(45)});
}

void clipRecords(Document& d) {
    const Point pentagon[] = {{0.1f, 0.5f}, {1.0f, 0.1f}, {1.9f, 0.5f}, {1.5f, 1.9f}, {0.5f, 1.9f}};
    d.append(RecordCode::Fill, {std::int16_t(1), std::int32_t(0x0000FF), kTransparent});
    d.append(RecordCode::ClipEllipse, {0.1f, 0.1f, 1.9f, 1.9f});
    d.append(RecordCode::Rectangle, {0.f, 0.f, 2.f, 2.f});
    d.append(RecordCode::StopClipping, {});
    d.append(RecordCode::ClipRectangle, {0.5f, 0.5f, 1.5f, 1.5f});
    d.append(RecordCode::ClipRoundRectangle, {0.2f, 0.2f, 1.8f, 1.8f, 0.3f, 0.3f});
    d.append(RecordCode::ClipPolygon, {std::span<const Point>(pentagon)});
    d.append(RecordCode::ClipTriangle, {0.f, 0.f, 2.f, 0.f, 1.f, 2.f});
    d.append(RecordCode::Ellipse, {0.f, 0.f, 2.f, 2.f});
    d.append(RecordCode::StopClipping, {});
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_make_seeds CORPUS_FOLDER\n";
        return 2;
    }
    fuzz::initialise();
    const fs::path out = argv[1];
    const fs::path work = fuzz::folder();

    // Pictures, on their own for the raster target and inside documents.
    const struct {
        const char* name;
        QImage::Format format;
        const char* type;
    } pictures[] = {
        {"rgb.png", QImage::Format_RGB32, "PNG"},
        {"alpha.png", QImage::Format_ARGB32, "PNG"},
        {"grey.png", QImage::Format_Grayscale8, "PNG"},
        {"mono.bmp", QImage::Format_Mono, "BMP"},
        {"indexed.bmp", QImage::Format_Indexed8, "BMP"},
        {"rgb.bmp", QImage::Format_RGB888, "BMP"},
        {"argb.bmp", QImage::Format_ARGB32, "BMP"},
    };
    for (const auto& p : pictures)
        save(out / "raster" / p.name, imageBytes(checker(p.format), p.type));

    const std::string metafile = recordedMetafile(work);
    save(out / "emf" / "recorded.emf", metafile);

    // Documents: one page of each group of records, and all of them over three pages with a
    // picture of each kind.
    fs::create_directories(out / "document");
    {
        Document d(out / "document" / "drawing.dvd");
        drawingRecords(d);
        d.finish();
    }
    {
        Document d(out / "document" / "clipping.dvd");
        clipRecords(d);
        d.finish();
    }
    {
        Document d(out / "document" / "empty.dvd", 8.5f, 11.f);
        d.finish();
    }
    {
        save(work / "seed.png", imageBytes(checker(QImage::Format_RGB32), "PNG"));
        save(work / "seed.bmp", imageBytes(checker(QImage::Format_Indexed8), "BMP"));
        save(work / "seed.emf", metafile);
        Document d(out / "document" / "every-record.dvd");
        drawingRecords(d);
        d.newPage();
        clipRecords(d);
        d.newPage();
        d.picture(work / "seed.png", 0.1f, 0.1f, 0.f, 0.f);
        d.picture(work / "seed.bmp", 1.0f, 0.1f, 1.9f, 0.9f);
        d.picture(work / "seed.emf", 0.1f, 1.0f, 1.9f, 1.9f);
        d.finish();
    }

    // Recorder inputs: each call once with small values, as the target decodes them.
    {
        std::string calls = '\1' + std::string(16, '\0') + '\1';
        for (int op = 0; op < 20; ++op) {
            calls += char(op);
            for (int i = 0; i < 8; ++i)
                calls += std::string{char(3 + 5 * i), '\0', '\0', '\0'};
        }
        save(out / "recorder" / "every-call", calls);
    }

    ampleton::Settings settings;
    save(out / "settings" / "empty.ini", ampleton::formatSettings(settings));
    settings.headerLines = {"Smith Electric", "12 \"Main\" St.", "Town, ST", "555-0100"};
    settings.drive = "C:";
    settings.directory = "C:\\Ampleton\\Data";
    settings.defaultDataDir = "/home/user/Dwellings";
    settings.printHeader = 1;
    save(out / "settings" / "full.ini", ampleton::formatSettings(settings));

    // Projects: the smallest, and one with every kind of load, every flag, an existing service
    // with a measured peak and keys the reader does not know.
    namespace editions = ampleton::editions;
    editions::Project project;
    save(out / "project" / "empty.ampl", editions::formatProject(project));
    project.edition = editions::Edition::Nec2017;
    project.job = {"Seed", "1 Main St", "Owner", "P-1", "Preparer", "Line\nline", {}};
    project.job.unknownKeys.insert("license", QJsonObject{{"state", "OR"}});
    project.floorArea = 2400;
    project.garageArea = 400;
    for (const auto& kind : editions::kLoadKinds) {
        editions::Load load;
        load.kind = kind.code;
        load.name = std::string(kind.caption);
        load.va = 1500;
        project.loads.push_back(load);
    }
    project.loads[1].onLaundryCircuit = true;
    project.loads[2].motor = true;
    project.loads[4].arrangement = editions::HeatingArrangement::ThermalStorage;
    project.loads[6].supplementaryVa = 10000;
    project.loads[6].interlocked = true;
    project.loads[7].isNew = true;
    project.loads[8].continuous = true;
    project.loads[8].unknownKeys.insert("circuit", 12);
    project.existing = editions::ExistingService{};
    project.existing->measuredPeakKva = 6.2;
    project.existing->record = editions::MeasuredRecord::ThirtyDays;
    project.existing->interval = editions::DemandInterval::Hourly;
    project.existing->renewables = true;
    project.unknownKeys.insert("savedBy", QJsonArray{1, "two", QJsonValue::Null});
    save(out / "project" / "every-key.ampl", editions::formatProject(project));
    return 0;
}
