// The file types as a desktop sees them: a shared MIME database built from our definitions alone
// recognises dwellings and saved documents by their names and by their content.

#include "component/document/RecordFormat.h"

#include <QByteArray>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

constexpr const char* kProjectType = "application/x-ampleton-project";
constexpr const char* kDwellingType = "application/x-ampleton-dwelling";
constexpr const char* kDocumentType = "application/x-docuvel-document";

class MimeTypes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        const QString share = dir_->filePath("share");
        const QString packages = share + "/mime/packages";
        ASSERT_TRUE(QDir().mkpath(packages));
        ASSERT_TRUE(QFile::copy(MIME_DEFINITIONS, packages + "/ampleton.xml"));
        // Ours first, then the system's, so that what the system knows still applies; read once
        // by the first database of the process.
        qputenv("XDG_DATA_HOME", share.toUtf8());
        qputenv("XDG_DATA_DIRS", (share + ":/usr/share").toUtf8());
        ASSERT_EQ(QProcess::execute("update-mime-database", {share + "/mime"}), 0);
    }
    static void TearDownTestSuite() { delete dir_; }

    static QString file(const char* name, const std::string& content) {
        const QString path = dir_->filePath(name);
        std::ofstream(path.toStdString(), std::ios::binary) << content;
        return path;
    }

    static QTemporaryDir* dir_;
};

QTemporaryDir* MimeTypes::dir_ = nullptr;

TEST_F(MimeTypes, ProjectsDwellingsAndDocumentsAreKnownByNameAndByContent) {
    const std::string project = "{\n  \"format\": \"ampleton-project\",\n  \"version\": 1,\n  "
                                "\"edition\": \"NEC 2023\"\n}\n";
    const std::string dwelling = "\"Dwelling File\"\r\n\"1500\"\r\n";
    const std::string document = std::string(docuvel::kSignature) + std::string(40, '\0');
    const struct {
        const char* name;
        std::string content;
        const char* type;
    } cases[] = {
        {"house.ampl", project, kProjectType},
        {"oak lane", project, kProjectType},
        {"other.json", "{\"format\": \"other\"}", "application/json"},
        {"house.dwl", dwelling, kDwellingType},
        {"house", dwelling, kDwellingType},
        {"empty.dwl", "", kDwellingType},
        {"report.dvf", document, kDocumentType},
        {"report", document, kDocumentType},
        {"notes", "\"Shopping List\"\r\n", "text/plain"},
    };
    QMimeDatabase db;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(db.mimeTypeForFile(file(c.name, c.content)).name().toStdString(), c.type);
    }
}

TEST_F(MimeTypes, ADwellingIsTextAndAProjectJsonThatAnEditorMayOpen) {
    EXPECT_TRUE(QMimeDatabase().mimeTypeForName(kDwellingType).inherits("text/plain"));
    EXPECT_TRUE(QMimeDatabase().mimeTypeForName(kProjectType).inherits("application/json"));
}

} // namespace
