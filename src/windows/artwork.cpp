#include "artwork.h"

#include <QApplication>
#include <QDir>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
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
constexpr int kLargestWindowIcon = 64;

// Our own PNGs: naming the format keeps the reader from loading every image plugin.
QPixmap ReadPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// An icon from one PNG a size that decodes each PNG when its size is first asked for;
// Qt's own engine decodes every file as it is added.
class PngSizesEngine final : public QIconEngine {
public:
    explicit PngSizesEngine(std::map<int, QString> files) : m_files(std::move(files)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const auto file = fileFor(size);
        if (file == m_files.end())
            return {};
        QPixmap& decoded = m_decoded[file->first];
        if (decoded.isNull())
            decoded = ReadPng(file->second);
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

    // The sizes a window shows; any other is still drawn from the nearest PNG.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const auto& file : m_files)
            if (file.first <= kLargestWindowIcon)
                sizes.append(QSize(file.first, file.first));
        return sizes;
    }

    QIconEngine* clone() const override { return new PngSizesEngine(*this); }
    QString key() const override { return QStringLiteral("PngSizesEngine"); }

private:
    // The smallest PNG that covers the size, else the largest, as Qt's own engine picks.
    std::map<int, QString>::const_iterator fileFor(const QSize& size) const
    {
        const auto covering = m_files.lower_bound(qMax(size.width(), size.height()));
        return covering != m_files.end() || m_files.empty() ? covering : std::prev(m_files.end());
    }

    std::map<int, QString> m_files; // side in pixels -> resource path
    std::map<int, QPixmap> m_decoded;
};

// A picture the build painted at ratios 1 and 2 (:/lettering/<name>.png and <name>@2x.png),
// for a screen of the given device pixel ratio.
QPixmap Lettering(const QString& name, qreal devicePixelRatio)
{
    const bool twice = devicePixelRatio > 1;
    QPixmap pixmap = ReadPng(QStringLiteral(":/lettering/%1%2.png")
                                 .arg(name, twice ? QStringLiteral("@2x") : QString()));
    const int painted = twice ? 2 : 1;
    if (devicePixelRatio != painted) {
        // Between the painted ratios: scaled once here rather than coarsely at every paint.
        const QSize logical = pixmap.size() / painted;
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
        // Every file there is a tavel-<size>.png. A name filter would compile a regular
        // expression, which costs more time and memory than the whole icon.
        const QDir folder(QStringLiteral(":/icons"));
        for (const QString& name : folder.entryList(QDir::Files)) {
            const int side =
                name.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0).toInt();
            files.emplace(side, folder.filePath(name));
        }
        return QIcon(new PngSizesEngine(std::move(files)));
    }();
    return icon;
}

QPixmap DashboardLettering(qreal devicePixelRatio)
{
    return Lettering(QStringLiteral("dashboard"), devicePixelRatio);
}

QPixmap AboutBanner(qreal devicePixelRatio)
{
    return Lettering(QStringLiteral("about"), devicePixelRatio);
}
