// Document files read record by record: header, page table and every page, as the renderer and
// the document object read them. Damage must end in DocumentIoError, never anywhere else.
#include "component/document/DocumentFile.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The typed view the renderer takes of each record.
void view(const docuvel::Record& r) {
    using namespace docuvel;
    switch (RecordCode(r.code)) {
    case RecordCode::Line:
    case RecordCode::Ellipse:
    case RecordCode::ClipEllipse:
    case RecordCode::Rectangle:
    case RecordCode::ClipRectangle:
        (void)r.as<BoxRecord>();
        break;
    case RecordCode::LineTo:
    case RecordCode::Location:
        (void)r.as<PointRecord>();
        break;
    case RecordCode::RoundRectangle:
    case RecordCode::ClipRoundRectangle:
        (void)r.as<RoundBoxRecord>();
        break;
    case RecordCode::Polygon:
    case RecordCode::ClipPolygon:
    case RecordCode::Triangle:
    case RecordCode::ClipTriangle:
        (void)r.as<PolygonRecord>();
        break;
    case RecordCode::FloodFill:
        (void)r.as<FloodFillRecord>();
        break;
    case RecordCode::Picture:
        (void)r.as<PictureRecord>();
        break;
    case RecordCode::Text:
        (void)r.as<TextRecord>();
        break;
    case RecordCode::WrapText:
        (void)r.as<WrapTextRecord>();
        break;
    case RecordCode::RotatedText:
        (void)r.as<RotatedTextRecord>();
        break;
    case RecordCode::Font:
        (void)r.as<FontRecord>();
        break;
    case RecordCode::Pen:
        (void)r.as<PenRecord>();
        break;
    case RecordCode::Fill:
        (void)r.as<FillRecord>();
        break;
    default:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile input(data, size, "document.dvd");
    if (docuvel::checkDocumentFile(input.path()))
        return 0;
    try {
        docuvel::DocumentReader reader(input.path());
        const bool finished = reader.isFinished();
        if (finished)
            reader.pageStarts();
        reader.recordsLength();
        for (int k = 1; k <= reader.pageCount(); ++k) {
            try {
                if (!reader.pageStart(k))
                    continue;
                auto cursor = reader.page(k);
                while (auto record = cursor.nextRecord())
                    view(*record);
            } catch (const docuvel::DocumentIoError&) {
            }
        }
    } catch (const docuvel::DocumentIoError&) {
    }
    return 0;
}
