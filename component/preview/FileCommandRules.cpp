#include "component/preview/FileCommandRules_p.h"

namespace docuvel::preview {

namespace {

const QString kSaved = QStringLiteral(".dvf");
const QString kReport = QStringLiteral(".rpt");
const QString kTemporary = QStringLiteral(".tmp");

// The last four characters of the path, where an extension like ".rpt" stands.
QString lastFour(const QString& path) {
    return path.right(4);
}

bool endsIn(const QString& name, const QString& extension) {
    return name.endsWith(extension, Qt::CaseInsensitive);
}

} // namespace

QString documentFilter(const QString& docFilePath) {
    const QString e = lastFour(docFilePath).toLower();
    if (e.startsWith(QLatin1Char('.')) && e != kSaved && e != kTemporary) {
        if (e == kReport)
            return QStringLiteral(
                "Report Files (*.rpt)|*.rpt|Docuvel Documents (*.dvf)|*.dvf|All Files (*.*)|*.*");
        return QStringLiteral("Document Files (*%1)|*%1|Docuvel Documents (*.dvf)|*.dvf|All Files "
                              "(*.*)|*.*")
            .arg(e);
    }
    return QStringLiteral("All Files (*.*)|*.*|Docuvel Documents (*.dvf)|*.dvf");
}

QString savedFileName(const QString& chosen, int filterIndex, const QString& filter,
                      const QString& docFilePath) {
    const QString name = chosen.trimmed();
    if (name.isEmpty())
        return name;
    const bool first = filterIndex == 0;
    if (filterIndex == 1 && !endsIn(name, kSaved))
        return name + kSaved;
    if (first && filter.contains(kReport, Qt::CaseInsensitive) && !endsIn(name, kReport))
        return name + kReport;
    const QString e = lastFour(docFilePath);
    if (first && e.startsWith(QLatin1Char('.')) && filter.contains(e, Qt::CaseInsensitive) &&
        !endsIn(name, e))
        return name + e.toLower();
    return name;
}

} // namespace docuvel::preview
