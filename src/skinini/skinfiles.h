#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The files saving writes. Every write goes to a file beside its target that
// is flushed to the disk and then renamed over it, so a failure or a power cut
// leaves the earlier file whole. A file replaced keeps its permissions, and a
// symbolic link stays a link: the file it leads to gets the new content.

// A path from UTF-8 text, whatever the platform's narrow encoding.
std::filesystem::path PathFromUtf8(std::string_view utf8);

// The path in the platform's native form, as UTF-8 text.
std::string Utf8FromPath(const std::filesystem::path& path);

// Writes bytes to file, creating or replacing it.
bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

// Copies a regular file, replacing an existing destination; the source is never touched.
bool CopyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes folder/name; a folder already there counts as made.
bool CreateSubfolder(const std::filesystem::path& folder, std::string_view name);

// What keeps name (UTF-8) from naming one folder inside another on every file
// system the skin travels through, as text that follows "it", such as "ends
// with a dot" or "contains the characters : ?"; empty for a name that can.
// Refused: separators, "." and "..", control characters, the characters
// Windows refuses, trailing dots and blanks, and the device names of Windows.
std::string FolderNameProblem(std::string_view name);

// What keeps name (UTF-8), taken from a skin.ini or typed, from being one file
// name inside a folder rather than a path that leads elsewhere, as text that
// follows "it", such as "contains the character \\"; empty for a plain name.
// Refused: the empty name, separators of any platform, "." and "..", a drive
// (a colon) and the device names of Windows.
std::string FileNameProblem(std::string_view name);

// True when FolderNameProblem finds nothing.
bool IsPlainFolderName(std::string_view name);

// The console's hard disk takes names of at most this many characters, each a
// letter A-Z or a-z, a digit or one of kConsoleNamePunctuation.
inline constexpr std::size_t kConsoleNameMaxLength = 42;
inline constexpr std::string_view kConsoleNamePunctuation = " !#$%&'()-.@[]^_`{}~";

// What of a file or folder name (UTF-8) the console's hard disk does not take,
// such as "longer than 42 characters" or "has characters the console does not
// allow: é +"; empty for a name that fits, an empty one too.
std::string ConsoleNameProblem(std::string_view name);

struct NameProblem {
    std::string name;
    std::string problem;
};

// Every name that does not fit on the console, once, in the order given.
std::vector<NameProblem> ConsoleNameProblems(std::initializer_list<std::string_view> names);
