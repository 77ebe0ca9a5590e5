#include "program/core/editions/JsonText_p.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ampleton::editions::detail {

std::string compactJson(const QJsonValue& value) {
    const QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return json.mid(1, json.size() - 2).toStdString();
}

void JsonMembers::number(std::string_view key, double value) {
    raw(key, jsonNumber(value));
}

void JsonMembers::raw(std::string_view key, std::string json) {
    members_.push_back(jsonString(key) + ": " + json);
}

void JsonMembers::unknown(const QJsonObject& keys) {
    // Keys and values as Qt writes them: a lone surrogate in a key stays an escape and reads back
    // as it was, where UTF-8 has no form for it.
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it)
        members_.push_back(compactJson(it.key()) + ": " + compactJson(it.value()));
}

std::string JsonMembers::oneLine() const {
    std::string out = "{";
    for (std::size_t i = 0; i < members_.size(); ++i)
        out += (i ? ", " : "") + members_[i];
    return out + "}";
}

std::string JsonMembers::block(std::string_view indent) const {
    if (members_.empty())
        return "{}";
    std::string out = jsonList(members_, indent);
    out.front() = '{';
    out.back() = '}';
    return out;
}

std::string jsonList(const std::vector<std::string>& items, std::string_view indent) {
    if (items.empty())
        return "[]";
    std::string out = "[\n";
    for (std::size_t i = 0; i < items.size(); ++i)
        out.append(indent).append("  ").append(items[i]).append(i + 1 < items.size() ? ",\n"
                                                                                     : "\n");
    return out.append(indent).append("]");
}

} // namespace ampleton::editions::detail
