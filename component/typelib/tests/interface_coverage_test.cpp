// Every member of _Docuvel can be called by name. The members are read from the declarations in
// _Docuvel.h itself, so the check needs no list of its own: a member added to the interface and
// not to the call-by-name table, or bound there to a function with other parameters, fails it.

#include "component/typelib/Docuvel40Dispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace docuvel {
namespace {

using com::InvokeKind;
using Member = com::DispatchTable<_Docuvel>::Member;

// A pure virtual member of the interface as a client calls it by name: get_X and let_X are the
// reader and writer of the property X.
struct Declaration {
    std::string name;
    InvokeKind kind;
    std::size_t parameters;
};

std::string withoutComments(const std::string& source) {
    return std::regex_replace(source, std::regex("//[^\n]*"), "");
}

std::vector<Declaration> declarations(const std::string& header) {
    const std::string source = withoutComments(header);
    static const std::regex pure(R"(virtual\s+[^;{}()]+?\s+(\w+)\s*\(([^()]*)\)\s*=\s*0\s*;)");
    std::vector<Declaration> out;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), pure);
         it != std::sregex_iterator(); ++it) {
        std::string name = (*it)[1];
        InvokeKind kind = InvokeKind::Method;
        if (name.starts_with("get_") || name.starts_with("let_")) {
            kind = name[0] == 'g' ? InvokeKind::PropertyGet : InvokeKind::PropertyPut;
            name.erase(0, 4);
        }
        const std::string params = (*it)[2];
        const bool none = params.find_first_not_of(" \t\n") == std::string::npos;
        out.push_back({name, kind,
                       none ? 0 : 1 + std::size_t(std::count(params.begin(), params.end(), ','))});
    }
    return out;
}

// Pure virtual declarations however they are written, so that one the pattern above misses shows.
std::size_t pureMemberCount(const std::string& header) {
    const std::string source = withoutComments(header);
    static const std::regex end(R"(=\s*0\s*;)");
    return std::size_t(std::distance(std::sregex_iterator(source.begin(), source.end(), end),
                                     std::sregex_iterator()));
}

const char* kindName(InvokeKind kind) {
    switch (kind) {
    case InvokeKind::Method:
        return "method";
    case InvokeKind::PropertyGet:
        return "property reader";
    case InvokeKind::PropertyPut:
        return "property writer";
    }
    return "?";
}

// What keeps the table from covering the interface exactly, one line per fault.
std::vector<std::string> coverageFaults(const std::vector<Declaration>& interface,
                                        const std::vector<Member>& table) {
    std::vector<std::string> faults;
    for (const Declaration& d : interface) {
        const std::string what = d.name + " (" + kindName(d.kind) + ")";
        const auto n = std::count_if(table.begin(), table.end(), [&](const Member& m) {
            return m.name == d.name && m.kind == d.kind;
        });
        const auto m = std::find_if(table.begin(), table.end(), [&](const Member& m) {
            return m.name == d.name && m.kind == d.kind;
        });
        if (n == 0)
            faults.push_back(what + " cannot be called by name");
        else if (n > 1)
            faults.push_back(what + " is in the table twice");
        else if (m->arity != d.parameters)
            faults.push_back(what + " takes " + std::to_string(m->arity) + " arguments by name, " +
                             std::to_string(d.parameters) + " in the interface");
    }
    for (const Member& m : table)
        if (std::none_of(interface.begin(), interface.end(), [&](const Declaration& d) {
                return m.name == d.name && m.kind == d.kind;
            }))
            faults.push_back(std::string(m.name) + " (" + kindName(m.kind) +
                             ") is no member of the interface");
    return faults;
}

std::string readAll(const char* path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(InterfaceCoverage, EveryMemberOfDocuvelCanBeCalledByName) {
    const std::string header = readAll(DOCUVEL_INTERFACE_HEADER);
    const auto interface = declarations(header);
    ASSERT_GT(interface.size(), 100u) << "cannot read " << DOCUVEL_INTERFACE_HEADER;
    EXPECT_EQ(interface.size(), pureMemberCount(header)) << "a declaration was not understood";
    for (const std::string& fault : coverageFaults(interface, docuvel40Dispatch().members()))
        ADD_FAILURE() << fault;
}

TEST(InterfaceCoverage, AMissingNameAWrongArgumentCountAndAStrayEntryAreFaults) {
    const std::string header = R"(
        class _Docuvel : public com::Dispatch {
            virtual void DrawLine(float X1, float Y1, float X2, float Y2) = 0;
            // virtual void Ignored(float X) = 0;
            virtual std::int16_t get_PageNumber() = 0;
            virtual void let_Title(const std::string& value) = 0;
            virtual void DrawRectangle(float X1, float Y1, float X2,
                                       const Variant& Y2 = {}) = 0;
        };)";
    using D = _Docuvel;
    const auto table = com::DispatchTable<D>()
                           .method("DrawLine", &D::DrawLineTo)
                           .get("PageNumber", &D::get_PageNumber)
                           .get("Title", &D::get_Title)
                           .method("DrawRectangle", &D::DrawRectangle)
                           .method("DrawRectangle", &D::DrawRectangle)
                           .method("NewPage", &D::NewPage);
    const auto interface = declarations(header);
    EXPECT_EQ(interface.size(), pureMemberCount(header));
    EXPECT_EQ(coverageFaults(interface, table.members()),
              (std::vector<std::string>{
                  "DrawLine (method) takes 2 arguments by name, 4 in the interface",
                  "Title (property writer) cannot be called by name",
                  "DrawRectangle (method) is in the table twice",
                  "Title (property reader) is no member of the interface",
                  "NewPage (method) is no member of the interface",
              }));
}

} // namespace
} // namespace docuvel
