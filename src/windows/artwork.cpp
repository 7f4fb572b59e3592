#include "artwork.h"

#include "lettering.h"

#include <QApplication>
#include <QDir>
#include <QIconEngine>
#include <QPainter>
#include <QResource>
#include <QStyle>
#include <QStyleOption>

#include <cmath>
#include <map>
#include <utility>

namespace {

// The largest icon handed to the window system. On X11 every size an icon lists is
// decoded, converted and sent when a window is created; 128 and 256 px cost milliseconds
// there while title bars, task bars and switchers show 16 to 64 px, and desktops take
// larger ones from the installed theme icon.
constexpr int kLargestWindowIcon = TAVEL_LARGEST_WINDOW_ICON;

// A picture the build stored as bare pixels (tools/rendericons.cpp,
// tools/renderlettering.cpp); a null pixmap if the resource does not hold that many.
QPixmap ReadPixels(const QString& path, QSize size, QImage::Format format)
{
    const QResource resource(path);
    const QByteArray pixels = resource.uncompressedData();
    const QImage stored(reinterpret_cast<const uchar*>(pixels.constData()), size.width(),
                        size.height(), format);
    if (stored.isNull() || pixels.size() != stored.sizeInBytes())
        return {};
    // Pixels stored unpacked are shown from where the program holds them; packed ones
    // are unpacked into a buffer that lasts only as long as this call.
    return QPixmap::fromImage(
        resource.compressionAlgorithm() == QResource::NoCompression ? stored : stored.copy());
}

// An icon from one picture a size, each copied out when its size is first asked for;
// Qt's own engine decodes every file as it is added.
class SizesEngine final : public QIconEngine {
public:
    explicit SizesEngine(std::map<int, QString> files) : m_files(std::move(files)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const auto file = fileFor(size);
        if (file == m_files.end())
            return {};
        QPixmap& decoded = m_decoded[file->first];
        if (decoded.isNull())
            decoded = ReadPixels(file->second, QSize(file->first, file->first),
                                 QImage::Format_ARGB32_Premultiplied);
        const QPixmap shown =
            decoded.width() > size.width() || decoded.height() > size.height()
                ? decoded.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                : decoded;
        if (mode == QIcon::Normal)
            return shown;
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, shown, &option);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device()->devicePixelRatioF();
        QPixmap shown = pixmap(rect.size() * ratio, mode, state);
        shown.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), shown);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const auto file = fileFor(size);
        return file == m_files.end() ? QSize() : QSize(file->first, file->first).boundedTo(size);
    }

    // The sizes a window shows; any other is still drawn from the nearest picture.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const auto& file : m_files)
            if (file.first <= kLargestWindowIcon)
                sizes.append(QSize(file.first, file.first));
        return sizes;
    }

    QIconEngine* clone() const override { return new SizesEngine(*this); }
    QString key() const override { return QStringLiteral("SizesEngine"); }

private:
    // The smallest picture that covers the size, else the largest, as Qt's own engine picks.
    std::map<int, QString>::const_iterator fileFor(const QSize& size) const
    {
        const auto covering = m_files.lower_bound(qMax(size.width(), size.height()));
        return covering != m_files.end() || m_files.empty() ? covering : std::prev(m_files.end());
    }

    std::map<int, QString> m_files; // side in pixels -> resource path
    std::map<int, QPixmap> m_decoded;
};

// A picture the build painted at ratios 1 and 2 (:/lettering/<name>.rgb32 and
// <name>@2x.rgb32), for a screen of the given device pixel ratio.
QPixmap Lettering(const LetteringPicture& picture, qreal devicePixelRatio)
{
    const bool twice = devicePixelRatio > 1;
    const int painted = twice ? 2 : 1;
    const QSize logical(picture.width, picture.height);
    QPixmap pixmap = ReadPixels(QStringLiteral(":/lettering/%1%2.rgb32")
                                    .arg(QLatin1String(picture.name),
                                         twice ? QStringLiteral("@2x") : QString()),
                                logical * painted, QImage::Format_RGB32);
    if (devicePixelRatio != painted) {
        // Between the painted ratios: scaled once here rather than coarsely at every paint.
        pixmap = pixmap.scaled(QSize(int(std::lround(logical.width() * devicePixelRatio)),
                                     int(std::lround(logical.height() * devicePixelRatio))),
                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        pixmap.setDevicePixelRatio(devicePixelRatio);
    } else {
        pixmap.setDevicePixelRatio(painted);
    }
    return pixmap;
}

} // namespace

QIcon ProgramIcon()
{
    // One shared icon; copies of a QIcon share its engine and so what it has decoded.
    static const QIcon icon = [] {
        std::map<int, QString> files;
        // Every file there is a tavel-<size>.argb32. A name filter would compile a regular
        // expression, which costs more time and memory than the whole icon.
        const QDir folder(QStringLiteral(":/icons"));
        for (const QString& name : folder.entryList(QDir::Files)) {
            const int side =
                name.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0).toInt();
            files.emplace(side, folder.filePath(name));
        }
        return QIcon(new SizesEngine(std::move(files)));
    }();
    return icon;
}

QPixmap DashboardLettering(qreal devicePixelRatio)
{
    return Lettering(kDashboardLettering, devicePixelRatio);
}

QPixmap AboutBanner(qreal devicePixelRatio)
{
    return Lettering(kAboutBanner, devicePixelRatio);
}
