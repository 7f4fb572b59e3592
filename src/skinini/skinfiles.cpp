#include "skinfiles.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <system_error>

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
