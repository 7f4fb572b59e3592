#include "saving.h"

#include "codepage.h"
#include "document/excerpt.h"
#include "skinfiles.h"
#include "skinini.h"

#include <algorithm>
#include <future>
#include <optional>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The lines of text that hold characters the code page lacks, told of one
// character at a time in the order they come. Keeps no more than a message
// names, whatever the text's size.
class UnencodableLines {
public:
    explicit UnencodableLines(std::string_view text) : m_text(text) {}

    void add(std::size_t offset, std::string_view character)
    {
        bool newLine = m_count == 0;
        for (std::size_t end = m_text.find('\n', m_lineStart); end < offset;
             end = m_text.find('\n', m_lineStart)) {
            m_lineStart = end + 1;
            ++m_lineNumber;
            newLine = true;
        }
        if (newLine && m_count++ < SaveOutcome::kMostLinesNamed)
            m_lines.push_back({m_lineNumber, Excerpt(lineText()), {}, false});
        if (m_lines.back().number != m_lineNumber)
            return;
        std::vector<std::string>& characters = m_lines.back().characters;
        if (std::find(characters.begin(), characters.end(), character) != characters.end())
            return;
        if (characters.size() < UnencodableLine::kMostCharacters)
            characters.emplace_back(character);
        else
            m_lines.back().moreCharacters = true;
    }

    std::size_t count() const { return m_count; }
    std::vector<UnencodableLine> take() { return std::move(m_lines); }

private:
    std::string_view lineText() const
    {
        std::string_view line =
            m_text.substr(m_lineStart, m_text.find('\n', m_lineStart) - m_lineStart);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        return line;
    }

    std::string_view m_text;
    std::size_t m_lineStart = 0;
    std::size_t m_lineNumber = 1;
    std::size_t m_count = 0;
    std::vector<UnencodableLine> m_lines;
};

// Both commands' start: a skin name, a working folder and a background
// picture, then the text built, checked for line breaks and encoded once.
// Gives the bytes, the outcome's text or converted, or the outcome that stops.
std::optional<std::string_view> Encoded(const SkinDocument& document,
                                        UnencodableCharacters unencodable, SaveOutcome& outcome,
                                        std::string& converted)
{
    const ProjectSettings& s = document.settings();
    // However the skin came to lack them: without a folder the text would land
    // wherever the program was started.
    if (s.SkinName.empty()) {
        outcome.result = SaveOutcome::Result::NoSkinName;
        return std::nullopt;
    }
    if (s.WorkDir.empty()) {
        outcome.result = SaveOutcome::Result::NoWorkDir;
        return std::nullopt;
    }
    if (s.BackFile.empty()) {
        outcome.result = SaveOutcome::Result::NoBackground;
        return std::nullopt;
    }
    // Looked for while the text is built: both go through every item.
    std::future<std::string> breaking =
        std::async(std::launch::async, [&document] { return ValueBreakingLines(document); });
    outcome.text = BuildSkinIni(document);
    outcome.detail = breaking.get();
    if (!outcome.detail.empty()) {
        outcome.result = SaveOutcome::Result::LineBreak;
        return std::nullopt;
    }
    // ASCII, as a skin's text nearly always is, is written as it stands: megabytes not copied.
    if (AsciiLength(outcome.text) == outcome.text.size())
        return outcome.text;
    UnencodableLines lines(outcome.text);
    converted = ToWindows1252Replacing(
        outcome.text, [&lines](std::size_t offset, std::string_view c) { lines.add(offset, c); });
    if (lines.count() > 0 && unencodable == UnencodableCharacters::Refuse) {
        outcome.result = SaveOutcome::Result::NotEncodable;
        outcome.unencodableLineCount = lines.count();
        outcome.unencodable = lines.take();
        return std::nullopt;
    }
    return converted;
}

} // namespace

bool SaveText(std::string_view bytes, const fs::path& file)
{
    return ReplaceFile(file, {bytes, "\r\n"});
}

SaveOutcome SaveIni(const SkinDocument& document, UnencodableCharacters unencodable)
{
    SaveOutcome outcome;
    std::string converted;
    const auto bytes = Encoded(document, unencodable, outcome, converted);
    if (!bytes)
        return outcome;
    if (!SaveText(*bytes, PathFromUtf8(document.settings().WorkDir) / "skin.ini"))
        outcome.result = SaveOutcome::Result::WriteFailed;
    return outcome;
}

SaveOutcome SaveProject(const SkinDocument& document, UnencodableCharacters unencodable)
{
    SaveOutcome outcome;
    std::string converted;
    const auto bytes = Encoded(document, unencodable, outcome, converted);
    if (!bytes)
        return outcome;
    const ProjectSettings& s = document.settings();
    // Checked before anything is written, so a refused save leaves no folder behind.
    if (!IsPlainFolderName(s.SkinName)) {
        outcome.result = SaveOutcome::Result::BadSkinFolderName;
        outcome.detail = s.SkinName;
        return outcome;
    }
    const fs::path workDir = PathFromUtf8(s.WorkDir);
    const fs::path skinFolder = workDir / PathFromUtf8(s.SkinName);
    // The pictures' names may come from a file of anyone's making: each copy
    // must land in the skin folder, or nothing is written.
    std::vector<std::pair<fs::path, fs::path>> copies;
    for (const auto& [file, title] :
         {std::pair{&s.BackFile, &s.BackTitle}, {&s.LaunchFile, &s.LaunchTitle}}) {
        if (file->empty())
            continue;
        outcome.problem = FileInFolderProblem(skinFolder, *title);
        if (!outcome.problem.empty()) {
            outcome.result = SaveOutcome::Result::BadPictureName;
            outcome.detail = *title;
            return outcome;
        }
        copies.emplace_back(PathFromUtf8(*file), skinFolder / PathFromUtf8(*title));
    }
    bool copied = CreateSubfolder(workDir, s.SkinName);
    for (const auto& [from, to] : copies)
        copied = copied && CopyFileReplacing(from, to);
    if (!copied)
        outcome.result = SaveOutcome::Result::CopyFailed;
    else if (!SaveText(*bytes, skinFolder / "skin.ini"))
        outcome.result = SaveOutcome::Result::WriteFailed;
    return outcome;
}
