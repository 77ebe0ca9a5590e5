#pragma once
// JSON text written in an order of our choosing (QJsonObject sorts its keys): the project file and
// the calculation output. Used by this folder's files only.

#include "program/core/editions/Format.h"

#include <QJsonObject>

#include <string>
#include <string_view>
#include <vector>

namespace ampleton::editions::detail {

// A value as Qt writes it, on one line.
std::string compactJson(const QJsonValue& value);

// An object's members in the order they are added.
class JsonMembers {
public:
    void text(std::string_view key, std::string_view value) { raw(key, jsonString(value)); }
    void number(std::string_view key, double value);
    void flag(std::string_view key, bool value) { raw(key, value ? "true" : "false"); }
    void null(std::string_view key) { raw(key, "null"); }
    void raw(std::string_view key, std::string json);
    // Keys this program does not know, after the known ones.
    void unknown(const QJsonObject& keys);

    std::string oneLine() const;
    // One member a line, the closing brace at `indent`.
    std::string block(std::string_view indent) const;

private:
    std::vector<std::string> members_;
};

// One item a line, the closing bracket at `indent`.
std::string jsonList(const std::vector<std::string>& items, std::string_view indent);

} // namespace ampleton::editions::detail
