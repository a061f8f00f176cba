#pragma once
#include "base/scripted_user_interaction.h"
#include "devices/device_filters.h"
#include "devices/new_document.h"
#include "document/document.h"
#include "image/device_table.h"

#include "support/widgets_app.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace kamdex::test {

// A new document of `model` named `path`.
inline std::unique_ptr<TDocument> NewDocument(IUserInteraction& ui, std::string_view model,
                                              const std::string& path = "/reports/Anlage.KDX")
{
    RegisterDeviceFilters();
    return TDocument::FromImage(NewDocumentImage(DeviceIndexByName(model).value()), path, ui);
}

inline bool HasTool(const std::string& tool)
{
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The text of a PDF as pdftotext reads it, in reading order.
inline std::string PdfText(const std::string& pdf)
{
    std::string text;
    FILE* pipe = ::popen(("pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r");
    if (!pipe)
        return text;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, n);
    ::pclose(pipe);
    // The fonts' ligatures come out as one character; the words are read as written.
    for (const auto& [ligature, letters] : {std::pair<std::string, std::string>{"\xEF\xAC\x81", "fi"}, {"\xEF\xAC\x82", "fl"}})
        for (size_t at = text.find(ligature); at != std::string::npos; at = text.find(ligature, at))
            text.replace(at, ligature.size(), letters);
    return text;
}

} // namespace kamdex::test
