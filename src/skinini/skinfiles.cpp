#include "skinfiles.h"

#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path TemporaryBeside(const fs::path& target)
{
    static std::mt19937_64 generator{std::random_device{}()};
    fs::path temporary = target;
    temporary += ".tavel-" + std::to_string(generator() % 1000000000) + ".tmp";
    return temporary;
}

// Renames temporary over target, or removes it when that fails.
bool MoveInto(const fs::path& temporary, const fs::path& target)
{
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace

fs::path PathFromUtf8(std::string_view utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8FromPath(const fs::path& path)
{
    const std::u8string utf8 = fs::path(path).make_preferred().u8string();
    return std::string(utf8.begin(), utf8.end());
}

bool ReplaceFile(const fs::path& file, std::string_view bytes)
{
    const fs::path temporary = TemporaryBeside(file);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code error;
            fs::remove(temporary, error);
            return false;
        }
    }
    return MoveInto(temporary, file);
}

bool CopyFileReplacing(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    if (!fs::is_regular_file(from, error))
        return false;
    const fs::path temporary = TemporaryBeside(to);
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return MoveInto(temporary, to);
}

bool CreateSubfolder(const fs::path& folder, std::string_view name)
{
    std::error_code error;
    const fs::path made = folder / PathFromUtf8(name);
    fs::create_directory(made, error);
    return !error && fs::is_directory(made, error);
}

bool IsPlainFolderName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}
