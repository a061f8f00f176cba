/*
 * Keeps settings as keys holding named, typed values, read from and written to a JSON file in
 * which each value is an object with one member named after its type. Keys and names are looked up
 * without regard to case, through lowered map keys, while their first spelling is kept for
 * writing. written_ holds the state last read or written, so Flush writes only after a change. A
 * file that could not be read is left untouched until MarkBaseline has been called.
 */
#include "platform/settings_store.h"

#include "base/file_io.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>

namespace kamdex {

namespace {

// Value types as the file names them.
constexpr const char* kStringType = "string";
constexpr const char* kIntegerType = "integer";
constexpr const char* kBinaryType = "binary";
constexpr const char* kFileName = "settings.json";

std::string Lower(std::string_view text)
{
    // Lowers byte by byte; the cast to unsigned char keeps bytes above 127 valid for tolower.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::optional<TSettingValue> ReadValue(const QJsonValue& json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject o = json.toObject();
    // Anything but exactly one member, e.g. {"integer": 5, "string": "a"}, is refused, and Read
    // then drops that value.
    if (o.size() != 1)
        return std::nullopt;
    const QString type = o.begin().key();
    const QJsonValue v = o.begin().value();
    if (type == kStringType && v.isString())
        return TSettingValue(v.toString().toStdString());
    if (type == kIntegerType && v.isDouble()) {
        const double d = v.toDouble();
        // Only whole numbers within int32 pass: 7 passes, while 7.5 and 3000000000 are refused.
        // The range test comes first, so the cast never sees an out-of-range value.
        if (d < INT32_MIN || d > INT32_MAX || d != static_cast<double>(static_cast<int64_t>(d)))
            return std::nullopt;
        return TSettingValue(static_cast<int32_t>(d));
    }
    if (type == kBinaryType && v.isString()) {
        const QByteArray hex = v.toString().toLatin1();
        // Checked beforehand because fromHex skips characters that are not hex digits: "0a1" is
        // refused, and "0A1f" gives the bytes 0x0A, 0x1F.
        if (hex.size() % 2 != 0 || !std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            return std::nullopt;
        const QByteArray bytes = QByteArray::fromHex(hex);
        return TSettingValue(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    return std::nullopt;
}

QJsonObject WriteValue(const TSettingValue& value)
{
    QJsonObject o;
    // The inverse of ReadValue: an int32 fits a JSON number exactly, and bytes are written as
    // lowercase hex.
    if (const auto* s = std::get_if<std::string>(&value))
        o.insert(kStringType, Q(*s));
    else if (const auto* i = std::get_if<int32_t>(&value))
        o.insert(kIntegerType, static_cast<double>(*i));
    else {
        const auto& bytes = std::get<std::vector<uint8_t>>(value);
        QByteArray raw;
        for (const uint8_t b : bytes)
            raw.append(static_cast<char>(b));
        o.insert(kBinaryType, QString::fromLatin1(raw.toHex()));
    }
    return o;
}

} // namespace

TSettingsStore::TSettingsStore(std::string filePath) : path_(std::move(filePath))
{
    Read();
}

std::string TSettingsStore::DefaultPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(folder).filePath(kFileName).toStdString();
}

void TSettingsStore::Read()
{
    QFile file(Q(path_));
    // A missing file leaves the store empty and not damaged, so a Flush after the first Set
    // creates the file.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        damaged_ = true;
        return;
    }
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !json.isObject()) {
        damaged_ = true;
        return;
    }
    const QJsonObject keys = json.object();
    // Entries that are not objects, and values that ReadValue refuses, are skipped without marking
    // the file damaged.
    for (auto k = keys.begin(); k != keys.end(); ++k) {
        if (!k.value().isObject())
            continue;
        TKey key{k.key().toStdString(), {}};
        const QJsonObject values = k.value().toObject();
        // Of two names that differ only in case, emplace keeps the first in the object's order;
        // keys below are handled the same way.
        for (auto v = values.begin(); v != values.end(); ++v)
            if (auto value = ReadValue(v.value()))
                key.values.emplace(Lower(v.key().toStdString()), TNamed{v.key().toStdString(), std::move(*value)});
        tree_.emplace(Lower(key.name), std::move(key));
    }
    // The file's content counts as written, so an unchanged store never rewrites it.
    written_ = tree_;
}

std::optional<TSettingValue> TSettingsStore::Value(std::string_view key, std::string_view name) const
{
    const auto k = tree_.find(Lower(key));
    if (k == tree_.end())
        return std::nullopt;
    const auto v = k->second.values.find(Lower(name));
    if (v == k->second.values.end())
        return std::nullopt;
    return v->second.value;
}

std::optional<std::string> TSettingsStore::String(std::string_view key, std::string_view name) const
{
    const auto v = Value(key, name);
    if (v && std::holds_alternative<std::string>(*v))
        return std::get<std::string>(*v);
    return std::nullopt;
}

std::optional<int32_t> TSettingsStore::Integer(std::string_view key, std::string_view name) const
{
    const auto v = Value(key, name);
    if (v && std::holds_alternative<int32_t>(*v))
        return std::get<int32_t>(*v);
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> TSettingsStore::Binary(std::string_view key, std::string_view name) const
{
    const auto v = Value(key, name);
    if (v && std::holds_alternative<std::vector<uint8_t>>(*v))
        return std::get<std::vector<uint8_t>>(*v);
    return std::nullopt;
}

bool TSettingsStore::HasKey(std::string_view key) const
{
    return tree_.count(Lower(key)) != 0;
}

void TSettingsStore::Set(std::string_view key, std::string_view name, TSettingValue value)
{
    // A new key or name takes this spelling, while an existing one keeps its stored spelling and
    // only its value changes: Set("Port", "Baud", 1) then Set("PORT", "baud", 2) leaves Port/Baud
    // holding 2.
    TKey& k = tree_.try_emplace(Lower(key), TKey{std::string(key), {}}).first->second;
    const auto [v, fresh] = k.values.try_emplace(Lower(name), TNamed{std::string(name), value});
    if (!fresh)
        v->second.value = std::move(value);
}

void TSettingsStore::MarkBaseline()
{
    // Only the first call counts: for a damaged file, the current tree becomes what counts as
    // written, so Flush writes once something changes after it.
    if (damaged_ && !baselineTaken_)
        written_ = tree_;
    baselineTaken_ = true;
}

void TSettingsStore::Flush()
{
    if (tree_ == written_)
        return;
    if (damaged_ && !baselineTaken_)
        return;
    // Creates the folder first, since the application's configuration folder may not exist yet.
    QDir().mkpath(QFileInfo(Q(path_)).absolutePath());
    WriteFileAtomically(path_, Serialize());
    written_ = tree_;
    damaged_ = false;
}

std::string TSettingsStore::Serialize() const
{
    QJsonObject keys;
    for (const auto& [lower, key] : tree_) {
        QJsonObject values;
        for (const auto& [lowerName, named] : key.values)
            values.insert(Q(named.name), WriteValue(named.value));
        keys.insert(Q(key.name), values);
    }
    return QJsonDocument(keys).toJson(QJsonDocument::Indented).toStdString();
}

} // namespace kamdex
