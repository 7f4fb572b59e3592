#include "skinini.h"

#include "document/modcolor.h"
#include "document/units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::string_view kEol = "\r\n";

// A key padded so that its "=" stands in the fourteenth column.
std::string Key(std::string_view key)
{
    std::string line(key);
    line.resize(13, ' ');
    return line + "= ";
}

void AppendLine(std::string& text, std::string_view line)
{
    text += line;
    text += kEol;
}

// A whole number as plain decimal text; NaN, infinities and values
// past 64 bits have none to write and give 0.
void AppendWholeNumber(std::string& text, double pixels)
{
    const long long whole = std::fabs(pixels) < 9.2e18 ? static_cast<long long>(pixels) : 0;
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
    text.append(digits, end);
}

void AppendItem(std::string& text, const SkinItem& item)
{
    static const std::string textKey = Key("Text");
    text += textKey;
    AppendWholeNumber(text, SkinX(item));
    text += ',';
    AppendWholeNumber(text, ToSkinY(item.Top));
    text += ',';
    text += item.Tag;
    text += ",0x";
    text += ColorToHex(item.ForeColor);
    text += ',';
    AppendWholeNumber(text, item.Alignment);
    text += ",\"";
    text += item.Caption;
    text += '"';
    text += kEol;
}

} // namespace

double ToSkinX(float twips)
{
    return TwipsToSkinPixels(twips);
}

double ToSkinY(float twips)
{
    return TwipsToSkinPixels(twips);
}

double SkinX(const SkinItem& item)
{
    const double left = ToSkinX(item.Left);
    return item.rightAligned() ? left + ToSkinX(item.Width) : left;
}

std::string PixelText(double pixels)
{
    std::string text;
    AppendWholeNumber(text, pixels);
    return text;
}

std::string ValueBreakingLines(const SkinDocument& document)
{
    const auto breaks = [](const std::string& value) {
        return std::any_of(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; });
    };
    const ProjectSettings& s = document.settings();
    for (const std::string* value : {&s.SkinName, &s.BackTitle, &s.LaunchTitle, &s.BarColor1,
                                     &s.BarColor2, &s.BarTrans, &s.MenuColor1, &s.MenuColor2})
        if (breaks(*value))
            return *value;
    std::string found;
    document.forEachItem([&](const SkinItem& item) {
        for (const std::string* value : {&item.Caption, &item.Tag})
            if (found.empty() && breaks(*value))
                found = *value;
    });
    return found;
}

std::string BuildSkinIni(const SkinDocument& document)
{
    const ProjectSettings& s = document.settings();
    std::string text;
    text.reserve(256 + 64 * document.itemCount());

    AppendLine(text, "SkinName \"" + s.SkinName + "\",\"" + s.SkinName + '"');
    AppendLine(text, "");
    AppendLine(text, "[Skin_" + s.SkinName + ']');
    AppendLine(text, "");

    document.forEachItem([&text](const SkinItem& item) { AppendItem(text, item); });

    if (s.LogoType != -1) {
        AppendLine(text, Key("LogoType") + std::to_string(s.LogoType));
        AppendLine(text, "");
    }
    const std::string skinPath = "\\skin\\" + s.SkinName + '\\';
    if (!s.BackTitle.empty())
        AppendLine(text, Key("Main") + '"' + skinPath + s.BackTitle + '"');
    if (!s.LaunchTitle.empty()) {
        AppendLine(text, Key("Launch") + '"' + skinPath + s.LaunchTitle + '"');
        AppendLine(text, "");
    }
    const std::pair<std::string_view, const std::string*> colourLines[] = {
        {"BarColor1", &s.BarColor1}, {"BarColor2", &s.BarColor2}, {"BarTrans", &s.BarTrans},
        {"MenuColor1", &s.MenuColor1}, {"MenuColor2", &s.MenuColor2}};
    for (const auto& [key, value] : colourLines) {
        if (value->empty())
            continue;
        const bool isColour = key != "BarTrans";
        AppendLine(text, Key(key) + (isColour ? "0x" : "") + *value);
    }
    for (const std::string& line : s.KeptLines)
        AppendLine(text, line);
    return text;
}
