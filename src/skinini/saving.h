#pragma once

#include "document/skindocument.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// What a save does with characters of the skin text that Windows-1252 lacks.
enum class UnencodableCharacters {
    Refuse,               // nothing is written; the outcome names the lines
    WriteAsQuestionMarks, // each is written as "?"
};

// A line of the skin text holding characters Windows-1252 lacks.
struct UnencodableLine {
    static constexpr std::size_t kMostCharacters = 10; // named of one line

    std::size_t number = 0;              // 1 for the text's first line
    std::string excerpt;                 // the line, as Excerpt quotes it
    std::vector<std::string> characters; // each once, in order, at most kMostCharacters
    bool moreCharacters = false;         // the line holds more than those
};

// How a save went; the window turns it into its message.
struct SaveOutcome {
    static constexpr std::size_t kMostLinesNamed = 10;

    enum class Result {
        Saved,
        NoSkinName,        // nothing built or written
        NoWorkDir,         // nothing built or written
        NoBackground,      // no background picture chosen: nothing built or written
        LineBreak,         // detail: the value whose line break would split its line
        NotEncodable,      // unencodable: the lines with characters Windows-1252 lacks
        BadSkinFolderName, // detail: the skin name
        BadPictureName,    // detail: the picture's name; problem: what keeps it from being one
        CopyFailed,        // making the skin folder or copying a picture failed
        WriteFailed,       // writing skin.ini failed
    };
    Result result = Result::Saved;
    std::string detail;
    std::string problem;
    std::string text;                         // the skin text built; empty when nothing was built
    std::vector<UnencodableLine> unencodable; // the first kMostLinesNamed of them
    std::size_t unencodableLineCount = 0;     // all of them
};

// Writes the skin text's bytes and one more CR LF to file, replacing it whole or not at all.
bool SaveText(std::string_view bytes, const std::filesystem::path& file);

// skin.ini in the working folder.
SaveOutcome SaveIni(const SkinDocument& document,
                    UnencodableCharacters unencodable = UnencodableCharacters::Refuse);

// The folder working folder/skin name with copies of the pictures and skin.ini.
SaveOutcome SaveProject(const SkinDocument& document,
                        UnencodableCharacters unencodable = UnencodableCharacters::Refuse);
