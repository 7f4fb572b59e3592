#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The files saving writes. Every write goes to a file beside its target that
// is then renamed over it, so a failure leaves the earlier file whole.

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

// True for a name that names one folder inside another on every file system
// the skin travels through: no separators, not "." or "..", none of the
// characters Windows and the console refuse.
bool IsPlainFolderName(std::string_view name);
