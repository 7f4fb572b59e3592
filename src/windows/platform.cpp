#include "platform.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

// 200 megapixels: a 16384 x 12288 photograph still loads; a header claiming
// the JPEG maximum of 65535 x 65535 does not.
constexpr qint64 kLargestPicturePixels = 200'000'000;

} // namespace

QString PictureStartFolder(const QString& picture, const QString& workDir)
{
    return picture.isEmpty() ? workDir : QFileInfo(picture).absolutePath();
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
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}
