#include "skinfiles.h"

#include "codepage.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/xattr.h>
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

fs::path FolderOf(const fs::path& file)
{
    const fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// The temporary files beside a target: ".tavel-", a short hash of the target's
// name, "-", a counter and ".tmp". Short whatever the target's name, and a
// later save of the same target tells its own leftovers from anyone's files.
class TemporaryNames {
public:
    explicit TemporaryNames(const fs::path& target)
        : m_folder(FolderOf(target)), m_stem(".tavel-" + Hash(target.filename().u8string()) + "-")
    {
    }

    fs::path name(unsigned counter) const
    {
        return m_folder / (m_stem + std::to_string(counter) + std::string(kEnd));
    }
    bool isOne(const fs::path& file) const
    {
        const std::u8string u8 = file.filename().u8string();
        const std::string_view name(reinterpret_cast<const char*>(u8.data()), u8.size());
        if (name.size() <= m_stem.size() + kEnd.size() || !name.starts_with(m_stem) ||
            !name.ends_with(kEnd))
            return false;
        const std::string_view counter =
            name.substr(m_stem.size(), name.size() - m_stem.size() - kEnd.size());
        return std::all_of(counter.begin(), counter.end(),
                           [](char c) { return c >= '0' && c <= '9'; });
    }
    const fs::path& folder() const { return m_folder; }

private:
    static constexpr std::string_view kEnd = ".tmp";

    // 32-bit FNV-1a, as eight hexadecimal digits.
    static std::string Hash(const std::u8string& name)
    {
        std::uint32_t hash = 2166136261u;
        for (const char8_t c : name)
            hash = (hash ^ std::uint8_t(c)) * 16777619u;
        static constexpr char kHex[] = "0123456789abcdef";
        std::string digits(8, '0');
        for (int i = 7; i >= 0; --i, hash >>= 4)
            digits[std::size_t(i)] = kHex[hash & 0xF];
        return digits;
    }

    fs::path m_folder;
    std::string m_stem;
};

// Reads file from start to end, giving take one chunk after another; false when
// the file cannot be read or take refuses a chunk.
bool ReadInChunks(const fs::path& file, const std::function<bool(std::string_view)>& take)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::string chunk(1 << 16, '\0');
    while (in.read(chunk.data(), std::streamsize(chunk.size())) || in.gcount() > 0)
        if (!take(std::string_view(chunk.data(), std::size_t(in.gcount()))))
            return false;
    return !in.bad();
}

// A file open for writing whose content can be put on the disk. A temporary
// it makes is marked in use while it is open, so that no other save takes it
// for a leftover.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile() { close(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Makes a temporary file of names that was not there, private to its owner
    // when it is to take another file's permissions; gives its path, empty on failure.
    fs::path createTemporary(const TemporaryNames& names, bool privately)
    {
        constexpr unsigned kMostTries = 1000; // names held by saves going on elsewhere
        for (unsigned counter = 0; counter < kMostTries; ++counter) {
            const fs::path name = names.name(counter);
            switch (createNew(name, privately)) {
            case Created::Yes:
                return name;
            case Created::NameTaken:
                continue;
            case Created::No:
                return {};
            }
        }
        return {};
    }
    // Opens an existing file, emptied.
    bool openEmptied(const fs::path& file);

    bool write(std::string_view bytes);
    bool flush();
    // True when the file was closed well or was not open.
    bool close();
    // Gives the file other's owner and group where this process may set them,
    // its extended attributes, then its permissions; false when the permissions fail.
    bool takeSettingsOf(const fs::path& other);

private:
    enum class Created { Yes, NameTaken, No };
    Created createNew(const fs::path& file, bool privately);

#ifdef _WIN32
    fs::path m_path;
    HANDLE m_handle = INVALID_HANDLE_VALUE;
#else
    int m_descriptor = -1;
#endif
};

#ifdef _WIN32

OutputFile::Created OutputFile::createNew(const fs::path& file, bool)
{
    // Shared with no one: nothing else can open or remove it while it is open.
    m_handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_handle == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_EXISTS ? Created::NameTaken : Created::No;
    m_path = file;
    return Created::Yes;
}

bool OutputFile::openEmptied(const fs::path& file)
{
    m_handle = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, TRUNCATE_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    m_path = file;
    return m_handle != INVALID_HANDLE_VALUE;
}

bool OutputFile::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
        DWORD written = 0;
        if (!WriteFile(m_handle, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return m_handle != INVALID_HANDLE_VALUE;
}

bool OutputFile::flush()
{
    return FlushFileBuffers(m_handle);
}

bool OutputFile::close()
{
    if (m_handle == INVALID_HANDLE_VALUE)
        return true;
    const bool closed = CloseHandle(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
    return closed;
}

// Windows keeps a file's owner and streams with the rename; only the read-only
// attribute, which the permissions stand for, is set here.
bool OutputFile::takeSettingsOf(const fs::path& other)
{
    std::error_code error;
    const fs::perms permissions = fs::status(other, error).permissions();
    if (!error)
        fs::permissions(m_path, permissions, error);
    return !error;
}

// Replacing a read-only file fails by itself.
bool MayWrite(const fs::path&)
{
    return true;
}

// A temporary still open by its save cannot be removed: it is shared with no one.
void RemoveLeftover(const fs::path& file)
{
    std::error_code error;
    fs::remove(file, error);
}

// NTFS journals the rename itself; there is no folder to flush.
void FlushFolder(const fs::path&) {}

#else

OutputFile::Created OutputFile::createNew(const fs::path& file, bool privately)
{
    m_descriptor =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, privately ? 0600 : 0666);
    if (m_descriptor < 0)
        return errno == EEXIST ? Created::NameTaken : Created::No;
    ::flock(m_descriptor, LOCK_EX | LOCK_NB); // in use, for RemoveLeftover
    return Created::Yes;
}

bool OutputFile::openEmptied(const fs::path& file)
{
    m_descriptor = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    return m_descriptor >= 0;
}

bool OutputFile::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(std::size_t(written));
    }
    return m_descriptor >= 0;
}

bool OutputFile::flush()
{
    return ::fsync(m_descriptor) == 0;
}

bool OutputFile::close()
{
    if (m_descriptor < 0)
        return true;
    const bool closed = ::close(m_descriptor) == 0;
    m_descriptor = -1;
    return closed;
}

#ifdef __linux__
// Each attribute this process may set; another's security label, say, is left
// to the file system's default.
void CopyExtendedAttributes(const fs::path& from, int to)
{
    const ssize_t size = ::listxattr(from.c_str(), nullptr, 0);
    if (size <= 0)
        return;
    std::vector<char> names(std::size_t(size) + 1, '\0');
    const ssize_t listed = ::listxattr(from.c_str(), names.data(), std::size_t(size));
    if (listed <= 0)
        return;
    for (const char* name = names.data(); name < names.data() + listed;
         name += std::strlen(name) + 1) {
        const ssize_t length = ::getxattr(from.c_str(), name, nullptr, 0);
        if (length < 0)
            continue;
        std::vector<char> value(std::size_t(length) + 1);
        const ssize_t got = ::getxattr(from.c_str(), name, value.data(), std::size_t(length));
        if (got >= 0)
            ::fsetxattr(to, name, value.data(), std::size_t(got), 0);
    }
}
#else
void CopyExtendedAttributes(const fs::path&, int) {}
#endif

bool OutputFile::takeSettingsOf(const fs::path& other)
{
    struct stat settings {};
    if (::stat(other.c_str(), &settings) != 0)
        return false;
    // Only root may give a file to another user; others keep at least the
    // group where they are in it.
    [[maybe_unused]] const bool owned =
        ::fchown(m_descriptor, settings.st_uid, settings.st_gid) == 0 ||
        ::fchown(m_descriptor, uid_t(-1), settings.st_gid) == 0;
    CopyExtendedAttributes(other, m_descriptor);
    // Last: a change of owner clears the set-user-ID and set-group-ID bits.
    return ::fchmod(m_descriptor, settings.st_mode & 07777) == 0;
}

// Whether the user this process runs as may write file, as the permissions
// say; root may write any.
bool MayWrite(const fs::path& file)
{
    return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0;
}

// A leftover of a save that was killed; one whose save still goes on holds its
// lock and stays.
void RemoveLeftover(const fs::path& file)
{
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        ::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        ::unlink(file.c_str());
    ::close(descriptor);
}

// A name made, renamed or removed in folder lasts only once the folder is on the disk.
void FlushFolder(const fs::path& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

#endif

void RemoveLeftovers(const TemporaryNames& names)
{
    std::error_code error;
    for (fs::directory_iterator entry(names.folder(), error), end; !error && entry != end;
         entry.increment(error))
        if (names.isOne(entry->path()))
            RemoveLeftover(entry->path());
}

// The new content of a file, put on the disk whole before it counts: a failure
// or a power cut leaves the old content or the new one. Usually written beside
// the file and renamed over it; a file with more than one name is written in
// place so that every name sees the new content, after a copy of the old one is
// on the disk beside it. Only a regular file, or a missing one, is written.
class PendingFile {
public:
    explicit PendingFile(const fs::path& file)
    {
        const std::optional<fs::path> target = LinkTarget(file);
        if (!target)
            return;
        m_target = *target;
        std::error_code error;
        const fs::file_status status = fs::status(m_target, error);
        m_replacing = fs::exists(status);
        // A device, a pipe, a socket or a folder stays as it is; so does a file
        // whose permissions keep its user from writing it.
        if (status.type() == fs::file_type::none ||
            (m_replacing && (!fs::is_regular_file(status) || !MayWrite(m_target))))
            return;
        const TemporaryNames names(m_target);
        RemoveLeftovers(names);
        m_inPlace = m_replacing && fs::hard_link_count(m_target, error) > 1 && !error;
        m_ok = m_inPlace ? beginInPlace(names) : beginBeside(names);
    }
    ~PendingFile()
    {
        if (m_committed || m_temporary.empty())
            return;
        m_out.close();
        // The file written in place gets its old content back; only then may the copy go.
        if (m_emptied && !restore())
            return;
        m_oldContent.close();
        std::error_code error;
        fs::remove(m_temporary, error);
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    bool ok() const { return m_ok; }
    bool write(std::string_view bytes) { return m_ok && m_out.write(bytes); }

    bool commit()
    {
        if (!m_ok)
            return false;
        m_ok = false;
        if (m_inPlace) {
            if (!m_out.flush() || !m_out.close())
                return false;
            m_committed = true;
            m_oldContent.close();
            std::error_code error;
            fs::remove(m_temporary, error);
            return true;
        }
        // The settings first, so that the flush puts them on the disk too.
        const bool flushed = (!m_replacing || m_out.takeSettingsOf(m_target)) && m_out.flush();
        if (!m_out.close() || !flushed)
            return false;
        std::error_code error;
        fs::rename(m_temporary, m_target, error);
        if (error)
            return false;
        m_committed = true;
        FlushFolder(FolderOf(m_target));
        return true;
    }

private:
    bool beginBeside(const TemporaryNames& names)
    {
        // A file that replaces another is private until it takes that one's settings.
        m_temporary = m_out.createTemporary(names, m_replacing);
        return !m_temporary.empty();
    }
    bool beginInPlace(const TemporaryNames& names)
    {
        m_temporary = m_oldContent.createTemporary(names, true);
        if (m_temporary.empty() ||
            !ReadInChunks(m_target, [this](std::string_view c) { return m_oldContent.write(c); }) ||
            !m_oldContent.flush())
            return false;
        FlushFolder(FolderOf(m_target));
        m_emptied = m_out.openEmptied(m_target);
        return m_emptied;
    }
    bool restore()
    {
        OutputFile file;
        return file.openEmptied(m_target) &&
               ReadInChunks(m_temporary, [&file](std::string_view c) { return file.write(c); }) &&
               file.flush() && file.close();
    }

    fs::path m_target;
    fs::path m_temporary;    // the new content beside the target, or the copy of its old one
    OutputFile m_out;        // the temporary, or the target itself when written in place
    OutputFile m_oldContent; // held open while the target is written in place
    bool m_replacing = false;
    bool m_inPlace = false;
    bool m_emptied = false;
    bool m_ok = false;
    bool m_committed = false;
};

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

bool ReplaceFile(const fs::path& file, std::initializer_list<std::string_view> parts)
{
    PendingFile pending(file);
    for (const std::string_view part : parts)
        if (!pending.write(part))
            return false;
    return pending.commit();
}

bool ReplaceFile(const fs::path& file, std::string_view bytes)
{
    return ReplaceFile(file, std::initializer_list<std::string_view>{bytes});
}

bool CopyFileReplacing(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    if (!fs::is_regular_file(from, error))
        return false;
    // A copy onto itself, through a link or not, has nothing to change.
    if (fs::equivalent(from, to, error))
        return true;
    PendingFile pending(to);
    return pending.ok() &&
           ReadInChunks(from, [&pending](std::string_view c) { return pending.write(c); }) &&
           pending.commit();
}

bool CreateSubfolder(const fs::path& folder, std::string_view name)
{
    std::error_code error;
    const fs::path made = folder / PathFromUtf8(name);
    if (fs::create_directory(made, error))
        FlushFolder(folder);
    return !error && fs::is_directory(made, error);
}

std::string FileInFolderProblem(const fs::path& folder, std::string_view name)
{
    std::string problem = FileNameProblem(name);
    if (!problem.empty())
        return problem;
    std::error_code error;
    const fs::path inside = fs::absolute(folder, error).lexically_normal();
    const fs::path file = (inside / PathFromUtf8(name)).lexically_normal();
    const fs::path relative = file.lexically_relative(inside);
    if (error || std::distance(relative.begin(), relative.end()) != 1 || relative == "." ||
        relative == "..")
        return "leads out of the folder";
    return {};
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
