#include "saving.h"

#include "codepage.h"
#include "skinfiles.h"
#include "skinini.h"

#include <optional>

namespace {

// Both commands' start: a background picture, then the text built, checked
// for line breaks and encoded once. Gives the bytes, or the outcome that stops.
std::optional<std::string> Encoded(const SkinDocument& document, SaveOutcome& outcome)
{
    if (document.settings().BackFile.empty()) {
        outcome.result = SaveOutcome::Result::NoBackground;
        return std::nullopt;
    }
    outcome.text = BuildSkinIni(document);
    outcome.detail = ValueBreakingLines(document);
    if (!outcome.detail.empty()) {
        outcome.result = SaveOutcome::Result::LineBreak;
        return std::nullopt;
    }
    EncodedText encoded = ToWindows1252(outcome.text);
    if (!encoded.ok()) {
        outcome.result = SaveOutcome::Result::NotEncodable;
        outcome.detail = encoded.unencodable;
        return std::nullopt;
    }
    return std::move(encoded.bytes);
}

} // namespace

bool SaveText(std::string_view bytes, const std::filesystem::path& file)
{
    std::string withEnd(bytes);
    withEnd += "\r\n";
    return ReplaceFile(file, withEnd);
}

SaveOutcome SaveIni(const SkinDocument& document)
{
    SaveOutcome outcome;
    const auto bytes = Encoded(document, outcome);
    if (!bytes)
        return outcome;
    if (!SaveText(*bytes, PathFromUtf8(document.settings().WorkDir) / "skin.ini"))
        outcome.result = SaveOutcome::Result::WriteFailed;
    return outcome;
}

SaveOutcome SaveProject(const SkinDocument& document)
{
    SaveOutcome outcome;
    const auto bytes = Encoded(document, outcome);
    if (!bytes)
        return outcome;
    const ProjectSettings& s = document.settings();
    // Checked before anything is written, so a refused save leaves no folder behind.
    if (!IsPlainFolderName(s.SkinName)) {
        outcome.result = SaveOutcome::Result::BadSkinFolderName;
        outcome.detail = s.SkinName;
        return outcome;
    }
    const std::filesystem::path workDir = PathFromUtf8(s.WorkDir);
    const std::filesystem::path skinFolder = workDir / PathFromUtf8(s.SkinName);
    const bool copied =
        CreateSubfolder(workDir, s.SkinName) &&
        CopyFileReplacing(PathFromUtf8(s.BackFile), skinFolder / PathFromUtf8(s.BackTitle)) &&
        (s.LaunchFile.empty() ||
         CopyFileReplacing(PathFromUtf8(s.LaunchFile), skinFolder / PathFromUtf8(s.LaunchTitle)));
    if (!copied)
        outcome.result = SaveOutcome::Result::CopyFailed;
    else if (!SaveText(*bytes, skinFolder / "skin.ini"))
        outcome.result = SaveOutcome::Result::WriteFailed;
    return outcome;
}
