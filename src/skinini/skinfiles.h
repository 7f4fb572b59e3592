#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The files saving writes. Every write is on the disk whole before it counts,
// so a failure, a full disk, a file-size limit or a power cut leaves the
// earlier file whole. The new content is written to a temporary file beside
// its target, flushed and renamed over it; the temporary's name is short
// whatever the target's (".tavel-", a hash of the target's name, a counter),
// and a later save of the same target removes those its killed saves left.
// What the user set on a file is kept: a replaced file keeps its permissions,
// its owner and group where the process may set them, and its extended
// attributes; a file its user may not write (root may write any) is not
// written. A symbolic link stays a link and the file it leads to gets the new
// content, but only a regular file (or a missing one in an existing folder) is
// written: a device, a pipe, a socket or a folder stays as it is. A file with
// more than one hard link is written in place, so that every name sees the
// new content, once a copy of its old content is on the disk beside it; the
// copy goes when the new content is flushed, and puts the old content back if
// the write fails. A folder made for a skin is lasting once made.

// A path from UTF-8 text, whatever the platform's narrow encoding.
std::filesystem::path PathFromUtf8(std::string_view utf8);

// The path in the platform's native form, as UTF-8 text.
std::string Utf8FromPath(const std::filesystem::path& path);

// Writes bytes to file, creating or replacing it.
bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes);
// The same with the parts' bytes one after the other, joined only in the file.
bool ReplaceFile(const std::filesystem::path& file, std::initializer_list<std::string_view> parts);

// Copies a regular file, replacing an existing destination; the source is never touched.
bool CopyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes folder/name, flushing folder so that the new name lasts; a folder
// already there counts as made.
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

// What keeps name (UTF-8) from naming a file directly inside folder: what
// FileNameProblem finds, or that the path, made absolute and lexically normal,
// "leads out of the folder"; empty for a name that does. Checked before a
// name taken from a file is written to, so that no skin can lead a write
// outside the folder the user chose.
std::string FileInFolderProblem(const std::filesystem::path& folder, std::string_view name);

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
