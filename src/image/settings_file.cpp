#include "image/settings_file.h"

#include "base/file_io.h"
#include "base/format.h"
#include "base/text.h"
#include "image/config_params.h"
#include "image/device_table.h"
#include "image/param_values.h"
#include "image/qarn_basis_filter.h"
#include "image/texts.h"

#include <charconv>
#include <filesystem>

namespace kamdex {

namespace {

constexpr std::string_view kEncoding = "ISO-8859-1";
constexpr std::string_view kOutputAttributePrefix = "Ausgang_";

std::string WithoutBlanks(std::string_view text)
{
    std::string out;
    for (const char c : text)
        if (c != ' ')
            out.push_back(c);
    return out;
}

// The output number of an attribute the writer names "Ausgang_%d", or 0 for any other name:
// "Ausgang_03" or "Ausgang_+3" is not output 3.
int OutputOfAttribute(const std::string& name)
{
    if (name.rfind(kOutputAttributePrefix, 0) != 0)
        return 0;
    const std::string_view digits = std::string_view(name).substr(kOutputAttributePrefix.size());
    int output = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), output);
    if (ec != std::errc() || end != digits.data() + digits.size())
        return 0;
    return Sprintf(kSettingsOutputAttribute, output) == name ? output : 0;
}

// Visits every language with the filter's current language switched to it, and puts the
// language that was current back afterwards, also when the visit raises.
template <typename Visit>
void ForEachLanguage(TQarnBasisFilter& filter, Visit visit)
{
    const std::string before = filter.Language();
    try {
        for (int l = 0; l < kLanguageCount; ++l) {
            const std::string language(LanguageName(l));
            filter.SetLanguageName(language);
            visit(language);
        }
    } catch (...) {
        filter.SetLanguageName(before);
        throw;
    }
    filter.SetLanguageName(before);
}

} // namespace

std::string SettingsFilePath(const std::string& documentPath)
{
    std::filesystem::path p(documentPath);
    p.replace_extension(".kamdex");
    return ExistingPathIgnoringExtensionCase(p.string());
}

TXmlElement TSettingsFile::BuildSettings(TQarnBasisFilter& filter)
{
    TXmlElement root(WithoutBlanks(LongName(filter.GetDeviceIndex())));

    TXmlElement config{std::string(kSettingsConfiguration)};
    const std::vector<int>& ids = filter.ParameterList();
    const std::vector<TConfigParamProps> props = filter.GetParamPropsOf(ids);
    for (size_t i = 0; i < ids.size(); ++i)
        if (props[i].Available)
            config.attributes.emplace_back(WithoutBlanks(ParamCaption(ids[i])), filter.GetParamText(ids[i]));
    root.children.push_back(std::move(config));

    TXmlElement window{std::string(kSettingsWindow)};
    window.attributes.emplace_back(std::string(kSettingsDisplayLanguage), filter.Language());
    root.children.push_back(std::move(window));

    ForEachLanguage(filter, [&](const std::string& language) {
        TXmlElement element(language);
        const std::string comment = filter.GetComment();
        if (!comment.empty())
            element.attributes.emplace_back(std::string(kSettingsComment), comment);
        // Every output row with a description, also the upper pins of I/O-mapped models.
        for (const auto& [key, text] : filter.OutputTexts())
            if (key.first == language && !text.empty())
                element.attributes.emplace_back(Sprintf(kSettingsOutputAttribute, key.second), text);
        if (!element.attributes.empty())
            root.children.push_back(std::move(element));
    });
    return root;
}

void TSettingsFile::ApplySettings(TQarnBasisFilter& filter, const TXmlElement& root)
{
    // Only a language of the list becomes current: the comment and descriptions edited under
    // any other name would never be saved.
    std::string displayLanguage;
    for (const auto& child : root.children)
        if (child.name == kSettingsWindow)
            if (const auto language = child.Attribute(std::string(kSettingsDisplayLanguage));
                language && LanguageName(LanguageOfName(*language)) == *language)
                displayLanguage = *language;

    for (int l = 0; l < kLanguageCount; ++l) {
        const std::string language(LanguageName(l));
        for (const auto& child : root.children) {
            if (child.name != language)
                continue;
            filter.SetLanguageName(language);
            if (const auto comment = child.Attribute(std::string(kSettingsComment)))
                filter.SetComment(*comment);
            for (const auto& [name, value] : child.attributes) {
                const int output = OutputOfAttribute(name);
                if (filter.IsValidOutput(output))
                    filter.SetOutputText(output, value);
            }
        }
    }
    if (!displayLanguage.empty())
        filter.SetLanguageName(displayLanguage);
}

void TSettingsFile::WriteSettings(TQarnBasisFilter& filter, const std::string& documentPath,
                                  TFileTransaction& save)
{
    const std::string xml = WriteXml(BuildSettings(filter), std::string(kEncoding));
    save.Write(SettingsFilePath(documentPath), Utf8ToLatin1(xml));
}

bool TSettingsFile::ReadSettings(TQarnBasisFilter& filter, const std::string& documentPath,
                                 IUserInteraction& ui)
{
    const std::string path = SettingsFilePath(documentPath);
    if (!FileExists(path))
        return false;
    const auto text = ReadTextFile(path);
    if (!text)
        return false;
    // What a damaged file held up to the error is not recoverable from a failed parse; the
    // document then opens with its image data and the message says why.
    try {
        ApplySettings(filter, ParseXml(Latin1ToUtf8(*text)));
    } catch (const std::exception& e) {
        ui.Message(e.what(), MessageKind::Error);
    }
    return true;
}

} // namespace kamdex
