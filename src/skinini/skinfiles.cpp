#include "skinfiles.h"

#include "codepage.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Where a write to file lands: the end of its chain of symbolic links, so that
// the links stay links and the file they lead to gets the new content.
std::optional<fs::path> LinkTarget(fs::path file)
{
    constexpr int kMostLinks = 40; // as many as Linux follows before it calls it a loop
    for (int links = 0; links < kMostLinks; ++links) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(file, error)))
            return file;
        const fs::path next = fs::read_symlink(file, error);
        if (error)
            return std::nullopt;
        file = file.parent_path() / next; // an absolute link replaces the whole path
    }
    return std::nullopt;
}

fs::path TemporaryBeside(const fs::path& target)
{
    static std::mt19937_64 generator{std::random_device{}()};
    fs::path temporary = target;
    temporary += ".tavel-" + std::to_string(generator() % 1000000000) + ".tmp";
    return temporary;
}

// The new content of a file, written beside it and renamed over it only once
// all of it is on the disk: a failure or a power cut leaves the old file or the
// new one, whole. Removes itself unless committed.
class PendingFile {
public:
    explicit PendingFile(const fs::path& file)
    {
        const std::optional<fs::path> target = LinkTarget(file);
        if (!target)
            return;
        m_target = *target;
        m_temporary = TemporaryBeside(m_target);
        std::error_code error;
        const fs::file_status replaced = fs::status(m_target, error);
        if (fs::is_regular_file(replaced))
            m_keptPermissions = replaced.permissions();
        m_open = open();
        if (!m_open)
            m_temporary.clear(); // not ours to remove
    }
    ~PendingFile()
    {
        if (m_open)
            close();
        if (!m_committed && !m_temporary.empty()) {
            std::error_code error;
            fs::remove(m_temporary, error);
        }
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    bool ok() const { return m_open; }
    bool write(std::string_view bytes);

    bool commit()
    {
        if (!m_open)
            return false;
        std::error_code error;
        if (m_keptPermissions)
            fs::permissions(m_temporary, *m_keptPermissions, error);
        // The permissions are set first so that the flush puts them on the disk too.
        const bool flushed = !error && flush();
        m_open = false;
        if (!close() || !flushed)
            return false;
        fs::rename(m_temporary, m_target, error);
        if (error)
            return false;
        m_committed = true;
        flushFolder();
        return true;
    }

private:
    bool open();
    bool flush();
    bool close();
    void flushFolder();

    fs::path m_target;
    fs::path m_temporary;
    std::optional<fs::perms> m_keptPermissions;
#ifdef _WIN32
    HANDLE m_handle = INVALID_HANDLE_VALUE;
#else
    int m_descriptor = -1;
#endif
    bool m_open = false;
    bool m_committed = false;
};

#ifdef _WIN32

bool PendingFile::open()
{
    m_handle = CreateFileW(m_temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    return m_handle != INVALID_HANDLE_VALUE;
}

bool PendingFile::write(std::string_view bytes)
{
    while (m_open && !bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
        DWORD written = 0;
        if (!WriteFile(m_handle, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return m_open;
}

bool PendingFile::flush()
{
    return FlushFileBuffers(m_handle);
}

bool PendingFile::close()
{
    return CloseHandle(m_handle);
}

// NTFS journals the rename itself; there is no folder to flush.
void PendingFile::flushFolder() {}

#else

bool PendingFile::open()
{
    // A file that replaces another is private until it gets that one's permissions.
    const mode_t mode = m_keptPermissions ? 0600 : 0666;
    m_descriptor = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    return m_descriptor >= 0;
}

bool PendingFile::write(std::string_view bytes)
{
    while (m_open && !bytes.empty()) {
        const ssize_t written = ::write(m_descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(std::size_t(written));
    }
    return m_open;
}

bool PendingFile::flush()
{
    return ::fsync(m_descriptor) == 0;
}

bool PendingFile::close()
{
    return ::close(m_descriptor) == 0;
}

// The rename is only lasting once the folder that holds both names is on the disk.
void PendingFile::flushFolder()
{
    fs::path folder = m_target.parent_path();
    if (folder.empty())
        folder = ".";
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

#endif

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
    PendingFile pending(file);
    return pending.write(bytes) && pending.commit();
}

bool CopyFileReplacing(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    if (!fs::is_regular_file(from, error))
        return false;
    std::ifstream in(from, std::ios::binary);
    PendingFile pending(to);
    if (!in || !pending.ok())
        return false;
    // The source is read to its end before the copy replaces anything, so a
    // copy onto itself, through a link or not, keeps the file whole.
    std::string chunk(1 << 16, '\0');
    while (in.read(chunk.data(), std::streamsize(chunk.size())) || in.gcount() > 0) {
        if (!pending.write(std::string_view(chunk.data(), std::size_t(in.gcount()))))
            return false;
    }
    return !in.bad() && pending.commit();
}

bool CreateSubfolder(const fs::path& folder, std::string_view name)
{
    std::error_code error;
    const fs::path made = folder / PathFromUtf8(name);
    fs::create_directory(made, error);
    return !error && fs::is_directory(made, error);
}

namespace {

// A character as a message shows it: itself, or its code point for a control
// character, which would not show.
std::string Shown(std::string_view character)
{
    const auto byte = static_cast<unsigned char>(character.front());
    if (character.size() != 1 || (byte >= 0x20 && byte != 0x7F))
        return std::string(character);
    static constexpr char kHex[] = "0123456789ABCDEF";
    return std::string("U+00") + kHex[byte >> 4] + kHex[byte & 0xF];
}

std::string Joined(const std::vector<std::string>& parts, std::string_view between)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : std::string(between)) + part;
    return text;
}

// The characters a name is refused for, each once, in the order they come.
class RefusedCharacters {
public:
    void add(std::string_view character)
    {
        std::string shown = Shown(character);
        if (std::find(m_shown.begin(), m_shown.end(), shown) == m_shown.end())
            m_shown.push_back(std::move(shown));
    }
    bool empty() const { return m_shown.empty(); }
    bool single() const { return m_shown.size() == 1; }
    std::string listed() const { return Joined(m_shown, " "); }

private:
    std::vector<std::string> m_shown;
};

bool IsAsciiAlphanumeric(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Windows opens a device, not a file, for these names, with or without an
// extension and with blanks before the extension.
bool IsReservedDeviceName(std::string_view name)
{
    std::string stem(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    for (char& c : stem)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    for (const std::string_view device : {"CON", "PRN", "AUX", "NUL"})
        if (stem == device)
            return true;
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
           stem[3] >= '1' && stem[3] <= '9';
}

} // namespace

std::string FolderNameProblem(std::string_view name)
{
    if (name.empty())
        return "is empty";
    if (name == "." || name == "..")
        return "is \"" + std::string(name) + "\", which names a folder that is already there";
    std::vector<std::string> problems;
    RefusedCharacters refused;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (byte < 0x20 || std::string_view("\\/:*?\"<>|").find(name[i]) != std::string_view::npos)
            refused.add(name.substr(i, 1));
    }
    if (!refused.empty())
        problems.push_back(
            (refused.single() ? "contains the character " : "contains the characters ") +
            refused.listed());
    if (IsReservedDeviceName(name))
        problems.push_back("is a device name that Windows reserves");
    // Windows drops trailing dots and blanks, so the folder made would have another name.
    if (name.find_first_not_of(' ') == std::string_view::npos)
        problems.push_back("is only blanks");
    else if (name.back() == '.')
        problems.push_back("ends with a dot");
    else if (name.back() == ' ')
        problems.push_back("ends with a blank");
    return Joined(problems, " and ");
}

std::string FileNameProblem(std::string_view name)
{
    if (name.empty())
        return "is empty";
    if (name == "." || name == "..")
        return "is \"" + std::string(name) + "\", which names a folder, not a file";
    RefusedCharacters refused;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::string_view("\\/:").find(name[i]) != std::string_view::npos)
            refused.add(name.substr(i, 1));
    std::vector<std::string> problems;
    if (!refused.empty())
        problems.push_back(
            (refused.single() ? "contains the character " : "contains the characters ") +
            refused.listed() + ", so it names a path rather than one file");
    if (IsReservedDeviceName(name))
        problems.push_back("is a device name that Windows reserves");
    return Joined(problems, " and ");
}

bool IsPlainFolderName(std::string_view name)
{
    return FolderNameProblem(name).empty();
}

std::string ConsoleNameProblem(std::string_view name)
{
    std::size_t characters = 0;
    RefusedCharacters refused;
    for (std::size_t pos = 0; pos < name.size(); ++characters) {
        char32_t cp = 0;
        const std::size_t length = std::max<std::size_t>(DecodeUtf8(name, pos, cp), 1);
        const char c = name[pos];
        if (length > 1 ||
            !(IsAsciiAlphanumeric(c) || kConsoleNamePunctuation.find(c) != std::string_view::npos))
            refused.add(name.substr(pos, length));
        pos += length;
    }
    std::vector<std::string> problems;
    if (characters > kConsoleNameMaxLength)
        problems.push_back("longer than " + std::to_string(kConsoleNameMaxLength) + " characters");
    if (!refused.empty())
        problems.push_back((refused.single() ? "has a character the console does not allow: "
                                             : "has characters the console does not allow: ") +
                           refused.listed());
    return Joined(problems, " and ");
}

std::vector<NameProblem> ConsoleNameProblems(std::initializer_list<std::string_view> names)
{
    std::vector<NameProblem> problems;
    for (const std::string_view name : names) {
        const bool listed = std::any_of(problems.begin(), problems.end(),
                                        [&](const NameProblem& p) { return p.name == name; });
        std::string problem = listed ? std::string() : ConsoleNameProblem(name);
        if (!problem.empty())
            problems.push_back({std::string(name), std::move(problem)});
    }
    return problems;
}
