#include "platform.h"

#include "qtforms/qtforms.h"
#include "skinini/skinfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cstring>

namespace {

// 200 megapixels: a 16384 x 12288 photograph still loads; a header claiming
// the JPEG maximum of 65535 x 65535 does not.
constexpr qint64 kLargestPicturePixels = 200'000'000;

// Whether JPEG data runs on to its end-of-image marker. Qt decodes a file cut
// off midway without an error, only a warning in the log, and greys the part
// that is missing.
bool JpegReachesItsEnd(const uchar* data, qint64 size)
{
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    for (qint64 at = 2; at < size;) {
        // The next marker, skipping what is not one as decoders do: a scan's
        // coded data and stray bytes.
        const void* mark = std::memchr(data + at, 0xFF, std::size_t(size - at));
        if (!mark)
            return false;
        at = static_cast<const uchar*>(mark) - data + 1;
        while (at < size && data[at] == 0xFF)
            ++at;
        if (at >= size)
            return false;
        const uchar code = data[at++];
        if (code == 0xD9)
            return true;
        // A stuffed zero and a restart stand in coded data; neither has a length.
        if (code == 0x00 || code == 0x01 || (code >= 0xD0 && code <= 0xD7))
            continue;
        if (at + 2 > size)
            return false;
        at += data[at] << 8 | data[at + 1];
    }
    return false;
}

bool JpegFileReachesItsEnd(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (const uchar* mapped = file.map(0, file.size()))
        return JpegReachesItsEnd(mapped, file.size());
    const QByteArray bytes = file.readAll();
    return JpegReachesItsEnd(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
}

} // namespace

QString PictureStartFolder(const QString& picture, const QString& workDir)
{
    return picture.isEmpty() ? workDir : QFileInfo(picture).absolutePath();
}

bool MakeSubfolder(const QString& folder, const QString& name)
{
    return CreateSubfolder(PathFromUtf8(ToUtf8(folder)), ToUtf8(name));
}

std::optional<QImage> DecodePicture(const QString& path, const QSize& size)
{
    if (path.isEmpty())
        return QImage();
    // Only regular files: opening a pipe or a device named .jpg would wait forever.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    // Chosen by the name first, so a .jpg loads only the JPEG reader; other
    // readers are tried only when that one cannot read the file.
    QImageReader reader(path);
    const QSize full = reader.size();
    if (!full.isValid() || qint64(full.width()) * full.height() > kLargestPicturePixels)
        return std::nullopt;
    if (size.isValid() && (full.width() > size.width() || full.height() > size.height()))
        reader.setScaledSize(size);
    const bool jpeg = reader.format() == "jpeg"; // known only before the read
    QImage image = reader.read();
    if (image.isNull() || (jpeg && !JpegFileReachesItsEnd(path)))
        return std::nullopt;
    return image;
}
