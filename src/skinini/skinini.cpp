#include "skinini.h"

#include "codepage.h"
#include "settingkeys.h"

#include "document/inparts.h"
#include "document/itemkind.h"
#include "document/modcolor.h"
#include "document/units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::string_view kEol = "\r\n";
// Items whose lines are written as one part of a large skin, side by side with the
// other parts: enough that handing one to another thread costs little beside it.
constexpr std::size_t kItemsPerPart = 4096;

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

// The field as the file it was read from held it, while it holds the value it
// was read as; nullptr when Tavel writes it.
const std::string* WrittenText(const SkinItem& item, WrittenFields::Field WrittenFields::*field,
                               double value)
{
    return item.Written ? ((*item.Written).*field).textFor(value) : nullptr;
}

void AppendNumberField(std::string& text, const SkinItem& item,
                       WrittenFields::Field WrittenFields::*field, double value)
{
    if (const std::string* written = WrittenText(item, field, value))
        text += *written;
    else
        AppendWholeNumber(text, value);
}

void AppendItem(std::string& text, const SkinItem& item)
{
    static const std::string textKey = Key("Text");
    text += textKey;
    AppendNumberField(text, item, &WrittenFields::x, SkinX(item));
    text += ',';
    AppendNumberField(text, item, &WrittenFields::y, ToSkinY(item.Top));
    text += ',';
    text += item.Tag;
    text += ',';
    if (const std::string* colour = WrittenText(item, &WrittenFields::colour, item.ForeColor)) {
        text += *colour;
    } else {
        text += "0x";
        text += ColorToHex(item.ForeColor);
    }
    text += ',';
    AppendNumberField(text, item, &WrittenFields::alignment, item.Alignment);
    text += ",\"";
    text += item.Caption;
    text += '"';
    text += kEol;
}

// The setting a key's line writes; nullptr for LogoType, a number.
const std::string* KeyValue(const ProjectSettings& s, SkinKey key)
{
    const KeyField& field = FieldOf(key);
    return field.value ? &(s.*field.value) : nullptr;
}

SkinKey PictureKey(KeptLine::Role role)
{
    return role == KeptLine::Role::Background ? SkinKey::Main : SkinKey::Launch;
}

// The lines of the logo and of the pictures are followed by an empty line.
bool EndsGroup(SkinKey key)
{
    return key == SkinKey::LogoType || key == SkinKey::Launch;
}

// Writes the kept lines into the text: a part other than the skin's section
// whole, the skin's section's a place at a time, each in the order kept.
class KeptLineWriter {
public:
    KeptLineWriter(const ProjectSettings& settings, std::string& text)
        : m_settings(settings), m_text(text)
    {
    }

    void writePart(KeptLine::Part part)
    {
        for (const KeptLine& line : m_settings.KeptLines)
            if (line.part == part)
                write(line);
    }

    // The skin's section's lines not yet written that go before a line at
    // place or earlier; one that goes later holds back those after it.
    void writeUpTo(std::uint32_t place)
    {
        const std::vector<KeptLine>& lines = m_settings.KeptLines;
        for (; m_next < lines.size(); ++m_next) {
            const KeptLine& line = lines[m_next];
            if (line.part != KeptLine::Part::Skin)
                continue;
            if (line.before > place)
                break;
            write(line);
        }
    }

private:
    // A picture line that Tavel could not use gives way to the picture chosen;
    // until then it stands for the picture's line, the empty line after it too.
    void write(const KeptLine& line)
    {
        if (line.role == KeptLine::Role::None) {
            AppendLine(m_text, line.text);
            return;
        }
        const SkinKey key = PictureKey(line.role);
        if (!KeyValue(m_settings, key)->empty())
            return;
        AppendLine(m_text, line.text);
        if (EndsGroup(key))
            AppendLine(m_text, "");
    }

    const ProjectSettings& m_settings;
    std::string& m_text;
    std::size_t m_next = 0;
};

// The line that the end of a growing text starts, the line ends before it
// counted as the console counts them: CR LF, CR or LF. Each call counts only
// what was added since the last.
class LineCounter {
public:
    int next(std::string_view text)
    {
        for (; m_counted < text.size(); ++m_counted) {
            const char c = text[m_counted];
            if (c == '\r' && m_counted + 1 == text.size())
                break; // a LF may follow: counted with it
            if (c == '\n' || (c == '\r' && text[m_counted + 1] != '\n'))
                ++m_ends;
        }
        return m_ends + 1;
    }
    // The text has grown by size bytes, counted by next() up to them, holding so many line
    // ends and ending in one.
    void skip(std::size_t size, int ends)
    {
        m_counted += size;
        m_ends += ends;
    }

private:
    std::size_t m_counted = 0;
    int m_ends = 0;
};

// The line ends in lines that end in one, counted as LineCounter counts them.
int CountLineEnds(std::string_view lines)
{
    int ends = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == '\n' ||
            (lines[i] == '\r' && (i + 1 == lines.size() || lines[i + 1] != '\n')))
            ++ends;
    return ends;
}

// The document's items in write order, each with its Text line and the line ends in
// it: a large skin's are most of its text, so they are written in parts side by side.
class ItemTexts {
public:
    explicit ItemTexts(const SkinDocument& document)
    {
        m_items.reserve(document.itemCount());
        document.forEachItem([this](const SkinItem& item) { m_items.push_back(&item); });
        m_parts.resize((m_items.size() + kItemsPerPart - 1) / kItemsPerPart);
        RunInParts(m_parts.size(), [this](std::size_t p) {
            Part& part = m_parts[p];
            const std::size_t begin = p * kItemsPerPart;
            const std::size_t end = std::min(m_items.size(), begin + kItemsPerPart);
            part.ends.reserve(end - begin);
            part.lineEnds.reserve(end - begin);
            for (std::size_t i = begin; i < end; ++i) {
                const std::size_t start = part.text.size();
                AppendItem(part.text, *m_items[i]);
                part.ends.push_back(part.text.size());
                part.lineEnds.push_back(CountLineEnds(std::string_view(part.text).substr(start)));
            }
        });
    }

    std::size_t size() const { return m_items.size(); }
    std::size_t bytes() const
    {
        std::size_t bytes = 0;
        for (const Part& part : m_parts)
            bytes += part.text.size();
        return bytes;
    }
    const SkinItem& item(std::size_t i) const { return *m_items[i]; }
    std::string_view line(std::size_t i) const
    {
        const Part& part = m_parts[i / kItemsPerPart];
        const std::size_t at = i % kItemsPerPart;
        const std::size_t begin = at == 0 ? 0 : part.ends[at - 1];
        return std::string_view(part.text).substr(begin, part.ends[at] - begin);
    }
    int lineEnds(std::size_t i) const
    {
        return m_parts[i / kItemsPerPart].lineEnds[i % kItemsPerPart];
    }

private:
    struct Part {
        std::string text;
        std::vector<std::size_t> ends; // of each item's line in text
        std::vector<int> lineEnds;     // in each item's line
    };

    std::vector<const SkinItem*> m_items;
    std::vector<Part> m_parts;
};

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
        return std::any_of(value.begin(), value.end(),
                           [](char c) { return c == '\r' || c == '\n'; });
    };
    const ProjectSettings& s = document.settings();
    if (breaks(s.SkinName))
        return s.SkinName;
    for (const KeyField& field : kKeyFields)
        if (field.value && breaks(s.*field.value))
            return s.*field.value;
    std::string found;
    document.forEachItem([&](const SkinItem& item) {
        for (const std::string* value : {&item.Caption, &item.Tag})
            if (found.empty() && breaks(*value))
                found = *value;
    });
    return found;
}

bool WritesKey(const ProjectSettings& s, SkinKey key)
{
    const std::string* value = KeyValue(s, key);
    return value ? !value->empty() : s.LogoType != -1;
}

std::string BuildTextLines(const std::vector<SkinItem>& items)
{
    std::string text;
    for (const SkinItem& item : items)
        AppendItem(text, item);
    return text;
}

std::string BuildSkinIni(const SkinDocument& document, std::vector<ItemLine>* itemLines)
{
    const ProjectSettings& s = document.settings();
    const ItemTexts items(document);
    std::string text;
    text.reserve(256 + items.bytes());
    KeptLineWriter kept(s, text);

    kept.writePart(KeptLine::Part::BeforeName);
    AppendLine(text, "SkinName \"" + s.SkinName + "\",\"" + s.SkinName + '"');
    AppendLine(text, "");
    kept.writeUpTo(kHeadPlace);
    kept.writePart(KeptLine::Part::BeforeSkin);
    AppendLine(text, "[Skin_" + s.SkinName + ']');
    AppendLine(text, "");

    LineCounter lines;
    if (itemLines) {
        itemLines->clear();
        itemLines->reserve(document.itemCount());
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        kept.writeUpTo(WritePlace(items.item(i)));
        const std::string_view line = items.line(i);
        if (itemLines) {
            itemLines->push_back({lines.next(text), items.item(i).Id});
            lines.skip(line.size(), items.lineEnds(i));
        }
        text += line;
    }

    const std::string skinPath = "\\skin\\" + s.SkinName + '\\';
    for (std::size_t k = 0; k < kKeyFields.size(); ++k) {
        const auto key = static_cast<SkinKey>(k);
        if (!WritesKey(s, key))
            continue;
        kept.writeUpTo(PlaceOfKey(key));
        const KeyField& field = kKeyFields[k];
        text += Key(field.name());
        switch (field.form) {
        case KeyForm::Logo:
            text += std::to_string(s.LogoType);
            break;
        case KeyForm::Picture:
            text += '"' + skinPath + s.*field.value + '"';
            break;
        case KeyForm::Color:
            text += "0x" + s.*field.value;
            break;
        case KeyForm::Plain:
            text += s.*field.value;
            break;
        }
        text += kEol;
        if (EndsGroup(key))
            AppendLine(text, "");
    }
    kept.writeUpTo(kEndPlace);
    kept.writePart(KeptLine::Part::AfterSkin);
    // A kept line first in the file that would read as a byte order mark
    // follows an empty line, which reading drops again.
    if (EncodesAsByteOrderMark(text)) {
        text.insert(0, kEol);
        if (itemLines)
            for (ItemLine& at : *itemLines)
                ++at.line;
    }
    return text;
}
