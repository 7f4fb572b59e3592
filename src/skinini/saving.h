#pragma once

#include "document/skindocument.h"

#include <filesystem>
#include <string>
#include <string_view>

// How a save went; the window turns it into its message.
struct SaveOutcome {
    enum class Result {
        Saved,
        NoBackground,       // no background picture chosen: nothing built or written
        LineBreak,          // detail: the value whose line break would split its line
        NotEncodable,       // detail: the first character Windows-1252 lacks
        BadSkinFolderName,  // detail: the skin name
        CopyFailed,         // making the skin folder or copying a picture failed
        WriteFailed,        // writing skin.ini failed
    };
    Result result = Result::Saved;
    std::string detail;
    std::string text;  // the skin text built; empty when nothing was built
};

// Writes the skin text's bytes and one more CR LF to file, replacing it whole or not at all.
bool SaveText(std::string_view bytes, const std::filesystem::path& file);

// skin.ini in the working folder.
SaveOutcome SaveIni(const SkinDocument& document);

// The folder working folder/skin name with copies of the pictures and skin.ini.
SaveOutcome SaveProject(const SkinDocument& document);
