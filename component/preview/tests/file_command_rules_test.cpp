#include "component/preview/FileCommandRules_p.h"

#include <gtest/gtest.h>

namespace docuvel::preview {
namespace {

const char* const kReportList =
    "Report Files (*.rpt)|*.rpt|Docuvel Documents (*.dvf)|*.dvf|All Files (*.*)|*.*";
const char* const kXyzList =
    "Document Files (*.xyz)|*.xyz|Docuvel Documents (*.dvf)|*.dvf|All Files (*.*)|*.*";
const char* const kAllList = "All Files (*.*)|*.*|Docuvel Documents (*.dvf)|*.dvf";

TEST(DocumentFilter, FollowsTheLastFourCharactersOfThePath) {
    const struct {
        const char* path;
        const char* filter;
    } cases[] = {
        {"/d/report.rpt", kReportList}, {"/d/REPORT.RPT", kReportList}, {"/d/plan.xyz", kXyzList},
        {"/d/PLAN.XYZ", kXyzList},      {"/d/saved.dvf", kAllList},     {"/d/SAVED.DVF", kAllList},
        {"/tmp/dvc4F2a.tmp", kAllList}, {"/d/noextension", kAllList},   {"/d/short.ab", kAllList},
    };
    for (const auto& c : cases)
        EXPECT_EQ(documentFilter(c.path), QString::fromLatin1(c.filter)) << c.path;
}

TEST(SavedFileName, AddsTheExtensionOfTheSelectedFilterUnlessTheNameHasIt) {
    const struct {
        const char* doc;
        int filterIndex;
        const char* chosen;
        const char* expected;
    } cases[] = {
        // The second filter stands for saved documents.
        {"/tmp/dvc1.tmp", 1, "/d/copy", "/d/copy.dvf"},
        {"/tmp/dvc1.tmp", 1, "/d/copy.DVF", "/d/copy.DVF"},
        {"/d/r.rpt", 1, "/d/copy.rpt", "/d/copy.rpt.dvf"},
        // All files first: a temporary document's extension is not in the list.
        {"/tmp/dvc1.tmp", 0, "/d/copy", "/d/copy"},
        // ...while a saved document's is.
        {"/d/s.dvf", 0, "/d/copy", "/d/copy.dvf"},
        {"/d/r.rpt", 0, "/d/copy", "/d/copy.rpt"},
        {"/d/r.rpt", 0, "/d/copy.rpt", "/d/copy.rpt"},
        {"/d/r.rpt", 2, "/d/copy", "/d/copy"},
        {"/d/P.XYZ", 0, "/d/copy", "/d/copy.xyz"},
        {"/d/p.xyz", 0, "/d/copy.xyz", "/d/copy.xyz"},
        {"/d/p.xyz", 2, "/d/copy", "/d/copy"},
        {"/d/r.rpt", 1, "  /d/copy.dvf  ", "/d/copy.dvf"},
        {"/d/r.rpt", 0, "   ", ""},
    };
    for (const auto& c : cases) {
        const QString doc = QString::fromLatin1(c.doc);
        EXPECT_EQ(savedFileName(c.chosen, c.filterIndex, documentFilter(doc), doc),
                  QString::fromLatin1(c.expected))
            << c.doc << " " << c.filterIndex << " " << c.chosen;
    }
}

} // namespace
} // namespace docuvel::preview
