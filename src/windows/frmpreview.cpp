#include "frmpreview.h"

#include "canvas/picturebox.h"
#include "canvas/textstamps.h"
#include "document/units.h"
#include "qtforms/qtforms.h"
#include "sidebyside.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QStaticText>
#include <QThread>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace {

// The main menu the dashboard shows without one of its own, the selected entry first.
constexpr std::array<const char*, 5> kMenuEntries{"MS Dashboard", "Reboot", "Power Off", "Settings",
                                                  "Backup"};
constexpr double kMenuX = 320;   // every entry is centred on it
constexpr double kMenuTop = 340; // the selected entry's row
constexpr double kMenuRow = 20;
// More, narrower bands gain little: more of the texts cross from one band into the next.
constexpr int kMostBands = 16;

constexpr QRect kBar(100, 342, 440, 20); // the selection bar, behind the selected entry

// Where a television's picture is sure to show titles, and where it shows action.
constexpr QRect kTitleSafe(64, 48, 512, 384);
constexpr QRect kActionSafe(32, 24, 576, 432);
const QColor kTitleSafeColor(255, 255, 0);
const QColor kActionSafeColor(255, 64, 64);

// The turning emblem's place and rough size: large when centred, smaller in a corner.
constexpr int kLargeLogo = 192;
constexpr int kCornerLogo = 96;

std::optional<QRect> LogoRect(ConsoleLogo logo)
{
    const auto around = [](int x, int y, int across) {
        return QRect(x - across / 2, y - across / 2, across, across);
    };
    switch (logo) {
    case ConsoleLogo::Centre:
        return around(320, 240, kLargeLogo);
    case ConsoleLogo::TopLeft:
        return around(79, 79, kCornerLogo);
    case ConsoleLogo::TopRight:
        return around(561, 79, kCornerLogo);
    case ConsoleLogo::BottomLeft:
        return around(79, 401, kCornerLogo);
    case ConsoleLogo::BottomRight:
        return around(561, 401, kCornerLogo);
    case ConsoleLogo::None:
        break;
    }
    return std::nullopt;
}

// A ring crossed by an X, in chrome grey: a still stand-in for the turning emblem.
void DrawLogoMarker(QPainter& painter, const QRect& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(208, 208, 208, 200), 3));
    painter.setBrush(Qt::NoBrush);
    const QRectF ring = QRectF(rect).adjusted(2, 2, -2, -2);
    painter.drawEllipse(ring);
    const double inset = ring.width() * (1 - std::sqrt(0.5)) / 2;
    const QRectF cross = ring.adjusted(inset, inset, -inset, -inset);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
    painter.restore();
}

// A frame one pixel wide just inside rect.
void DrawFrame(QPainter& painter, const QRect& rect, const QColor& colour)
{
    painter.setPen(colour);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

QColor WithAlpha(std::uint32_t rgb, int alpha)
{
    return QColor::fromRgba((rgb & 0xFFFFFF) | (std::uint32_t(alpha) << 24));
}

QStaticText LaidOut(const QString& line, const QFont& font)
{
    QStaticText text(line);
    text.setTextFormat(Qt::PlainText);
    text.prepare(QTransform(), font);
    return text;
}

// The preview's font and the stamps of texts drawn in it, used by one thread at a time:
// Qt draws a font's glyphs on one thread at a time.
struct FontStamps {
    QFont font = frmPreview::textFont();
    TextStamps stamps{font};
};

// The fonts and stamps of the preview's texts, kept from one preview to the next by the
// window that opens them: making a text's pictures costs as much as copying it hundreds
// of times. One for each band of the screen and one for the menu.
class KeptFontStamps final : public QObject {
    Q_OBJECT
public:
    static KeptFontStamps& of(QObject* keeper)
    {
        auto* kept = keeper->findChild<KeptFontStamps*>(QString(), Qt::FindDirectChildrenOnly);
        return kept ? *kept : *new KeptFontStamps(keeper);
    }

    FontStamps& menu() { return m_menu; }
    std::vector<FontStamps>& bands() { return m_bands; }

private:
    explicit KeptFontStamps(QObject* keeper)
        : QObject(keeper),
          m_bands(std::size_t(std::clamp(QThread::idealThreadCount(), 1, kMostBands)))
    {
    }

    FontStamps m_menu;
    std::vector<FontStamps> m_bands;
};

// A copy of text with characters of its own: every draw counts one more user of its
// text's characters for a while, and threads counting on the same ones take turns.
QString Unshared(const QString& text)
{
    return QString(text.constData(), text.size());
}

// Draws line texts in a font and its stamps, each laid out when first drawn, on the
// thread that draws them.
class Pen {
public:
    Pen(const std::vector<QString>& lines, FontStamps& fontStamps)
        : m_lines(lines), m_fontStamps(fontStamps), m_texts(lines.size())
    {
    }

    void draw(QPainter& painter, int line, QPoint origin, const QColor& colour)
    {
        std::optional<QStaticText>& text = m_texts[std::size_t(line)];
        if (!text)
            text = LaidOut(Unshared(m_lines[std::size_t(line)]), m_fontStamps.font);
        m_fontStamps.stamps.draw(painter, *text, origin, colour);
    }

private:
    const std::vector<QString>& m_lines;
    FontStamps& m_fontStamps;
    std::vector<std::optional<QStaticText>> m_texts;
};

} // namespace

// What the console draws over its picture, by one widget: a preview of
// thousands of texts opens at once. Clicks pass through to the picture.
class ConsoleScreen final : public QWidget {
public:
    ConsoleScreen(QWidget* parent, QWidget* under, KeptFontStamps& fontStamps,
                  const ConsoleSkin& skin)
        : QWidget(parent), m_font(frmPreview::textFont()),
          m_lineHeight(QFontMetrics(m_font).lineSpacing()),
          m_logo(skin.logo ? LogoRect(*skin.logo) : std::nullopt), m_noLogoType(!skin.logo),
          m_barFill(WithAlpha(skin.barColor1, Alpha(skin.barAlpha))),
          m_barOutline(WithAlpha(skin.barColor2, Alpha(skin.barAlpha))), m_under(under),
          m_fontStamps(fontStamps)
    {
        setObjectName(QStringLiteral("screen"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        // The first text of the file is drawn last, on top of the others.
        m_texts.reserve(skin.texts.size());
        for (auto text = skin.texts.rbegin(); text != skin.texts.rend(); ++text)
            place(m_texts, text->shown, text->x, text->y, text->flags,
                  WithAlpha(text->rgb, text->alpha));
        const QColor menu = WithAlpha(skin.menuColor1, 255);
        for (std::size_t row = 0; row < kMenuEntries.size(); ++row)
            place(m_menu, kMenuEntries[row], kMenuX, kMenuTop + kMenuRow * double(row),
                  kConsoleCentred, menu);
    }

    void setSafeFrames(bool shown)
    {
        m_safeFrames = shown;
        update(kActionSafe);
    }
    bool safeFrames() const { return m_safeFrames; }

    // Starts composing the screen's picture while the window comes up: the picture
    // under it now, the logo and the texts on the pool's threads. The first paint
    // finishes it, and a new picture under it drops it.
    void startComposing()
    {
        // The bands' fonts are used by one composition at a time.
        m_composing.reset();
        m_composing = compose(devicePixelRatioF());
    }
    void pictureChanged() { m_composing.reset(); }

protected:
    // The screen is composed in a picture of its own, the picture under it first, so that
    // the texts can be drawn in bands side by side; its pixels are those drawing straight
    // onto the window would give.
    void paintEvent(QPaintEvent*) override
    {
        const qreal ratio = devicePixelRatioF();
        if (!m_composing || m_composing->screen.devicePixelRatio() != ratio ||
            m_composing->screen.size() != size() * ratio)
            startComposing();
        m_composing->texts.finish();
        QImage screen = std::move(m_composing->screen);
        m_composing.reset();
        QPainter painter(&screen);
        painter.fillRect(kBar, m_barFill);
        DrawFrame(painter, kBar, m_barOutline);
        drawLines(painter, m_menu, rect(), Pen(m_lines, m_fontStamps.menu()));
        if (m_noLogoType)
            drawNote(painter);
        if (m_safeFrames) {
            DrawFrame(painter, kActionSafe, kActionSafeColor);
            DrawFrame(painter, kTitleSafe, kTitleSafeColor);
        }
        painter.end();
        painter.begin(this);
        painter.drawImage(QPoint(), screen);
    }

private:
    // One line of a text, placed on whole pixels.
    struct Line {
        int text; // in m_lines
        QPoint origin;
        QRect box; // every pixel it may touch
        QColor colour;
    };

    static int Alpha(double fraction)
    {
        return int(std::lround(std::clamp(fraction, 0.0, 1.0) * 255));
    }

    // The lines of shown, each aligned on x as flags say, the first at y (or the whole
    // block centred on y), into lines in drawing order.
    void place(std::vector<Line>& lines, const std::string& shown, double x, double y,
               unsigned flags, const QColor& colour)
    {
        if (colour.alpha() == 0)
            return;
        const std::vector<int>& parts = linesOf(shown);
        double top = y;
        if (flags & kConsoleMiddle)
            top -= double(m_lineHeight) * double(parts.size()) / 2;
        for (const int text : parts) {
            if (text >= 0) {
                const double width = m_widths[std::size_t(text)];
                const double left = flags & kConsoleCentred ? x - width / 2
                                    : flags & kConsoleRight ? x - width
                                                            : x;
                const QPoint origin(int(std::lround(left)), int(std::lround(top)));
                lines.push_back(
                    {text, origin, m_extents[std::size_t(text)].translated(origin), colour});
            }
            top += m_lineHeight;
        }
    }

    // The lines of a shown text in m_lines, -1 for an empty one: thousands of texts
    // share a handful of captions.
    const std::vector<int>& linesOf(const std::string& shown)
    {
        const auto [found, added] = m_blocks.try_emplace(shown);
        if (added)
            for (const QString& line : FromUtf8(shown).split(QLatin1Char('\n')))
                found->second.push_back(line.isEmpty() ? -1 : lineText(line));
        return found->second;
    }

    // The line's text, laid out once.
    int lineText(const QString& line)
    {
        if (const auto found = m_lineIndex.constFind(line); found != m_lineIndex.cend())
            return found.value();
        const QSizeF size = LaidOut(line, m_font).size();
        const QFontMetricsF metrics(m_font);
        const QRectF ink = metrics.boundingRect(line).translated(0, metrics.ascent());
        m_extents.push_back(
            ink.united(QRectF(QPointF(), size)).toAlignedRect().adjusted(-1, -1, 1, 1));
        m_widths.push_back(size.width());
        m_lines.push_back(line);
        const int index = int(m_lines.size()) - 1;
        m_lineIndex.insert(line, index);
        return index;
    }

    // The screen's picture up to its menu, the logo and the texts drawn in horizontal
    // bands of it shared out among the machine's threads: painters on separate pictures
    // may run side by side, and each writes only the pixels of its band.
    struct Composing {
        QImage screen;
        SideBySide texts; // drawing on screen, so gone first
    };

    std::unique_ptr<Composing> compose(qreal ratio)
    {
        QImage screen(size() * ratio, QImage::Format_RGB32);
        screen.setDevicePixelRatio(ratio);
        QPainter painter;
        // The picture's widget fills its own ground: only one that leaves room or shows
        // through leaves the screen's to fill first.
        if (!m_under->geometry().contains(geometry()) || !m_under->palette().window().isOpaque()) {
            painter.begin(&screen);
            painter.fillRect(rect(), palette().window());
            painter.end();
        }
        m_under->render(&screen, m_under->pos() - pos());
        std::vector<FontStamps>& fontStamps = m_fontStamps.bands();
        std::vector<int> tops = bandTops(fontStamps.size());
        tops.push_back(height());
        const std::size_t bands = tops.size() - 1;
        const int across = width();
        const auto logoDrawn = std::make_shared<std::once_flag>();
        const auto draw = [this, &fontStamps, tops = std::move(tops), across, logoDrawn,
                           pixels = screen.bits(), size = screen.size(),
                           bytesPerLine = screen.bytesPerLine(), ratio](const std::size_t band) {
            QImage view(pixels, size.width(), size.height(), bytesPerLine, QImage::Format_RGB32);
            view.setDevicePixelRatio(ratio);
            const QRect rows(0, tops[band], across, tops[band + 1] - tops[band]);
            QPainter painter(&view);
            // The logo goes under the texts of the bands it crosses, drawn whole by the
            // first of them, the others waiting: drawn in parts, its edges would differ.
            if (m_logo && m_logo->intersects(rows))
                std::call_once(*logoDrawn, [&] { DrawLogoMarker(painter, *m_logo); });
            painter.setClipRect(rows);
            drawLines(painter, m_texts, rows, Pen(m_lines, fontStamps[band]));
        };
        return std::unique_ptr<Composing>(new Composing{std::move(screen), {bands, draw}});
    }

    // The first rows of at most count bands, each with about as many texts starting in it
    // as the next, so that their threads finish together.
    std::vector<int> bandTops(std::size_t count) const
    {
        std::vector<std::size_t> starting(std::size_t(height()) + 1);
        for (const Line& line : m_texts)
            ++starting[std::size_t(std::clamp(line.box.top(), 0, height()))];
        std::vector<int> tops{0};
        std::size_t seen = 0;
        for (int row = 0; row + 1 < height() && tops.size() < count; ++row) {
            seen += starting[std::size_t(row)];
            if (seen * count >= tops.size() * m_texts.size())
                tops.push_back(row + 1);
        }
        return tops;
    }

    static void drawLines(QPainter& painter, const std::vector<Line>& lines, const QRect& area,
                          Pen&& pen)
    {
        for (const Line& line : lines)
            if (line.box.intersects(area))
                pen.draw(painter, line.text, line.origin, line.colour);
    }

    static QRect noteRect() { return QRect(0, 0, kSkinWidth, 24); }

    void drawNote(QPainter& painter) const
    {
        painter.fillRect(noteRect(), QColor(0, 0, 0, 200));
        painter.setPen(Qt::white);
        painter.setFont(m_font);
        painter.drawText(noteRect(), Qt::AlignCenter,
                         QStringLiteral("No LogoType line: the console ignores this skin and "
                                        "shows its built-in one."));
    }

    const QFont m_font;
    const int m_lineHeight;
    const std::optional<QRect> m_logo;
    const bool m_noLogoType;
    const QColor m_barFill;
    const QColor m_barOutline;
    bool m_safeFrames = false;
    std::vector<QString> m_lines;
    std::vector<double> m_widths;
    std::vector<QRect> m_extents; // of each line text, from its origin
    QHash<QString, int> m_lineIndex;
    std::unordered_map<std::string, std::vector<int>> m_blocks;
    std::vector<Line> m_texts;
    std::vector<Line> m_menu;
    QWidget* const m_under; // the picture the screen lies on
    KeptFontStamps& m_fontStamps;
    std::unique_ptr<Composing> m_composing; // drawing with the members above, so gone first
};

frmPreview::frmPreview(QWidget* owner, const ConsoleSkin& skin, const QImage& background,
                       PictureLoader loadLaunch)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), m_background(background),
      m_loadLaunch(std::move(loadLaunch))
{
    setObjectName(QStringLiteral("frmPreview"));
    setFixedSize(pictureSize());

    fraPreview = new QFrame(this);
    fraPreview->setObjectName(QStringLiteral("fraPreview"));
    fraPreview->setFrameShape(QFrame::NoFrame);
    fraPreview->setGeometry(QRect(QPoint(), pictureSize()));

    imgPreview = new PictureBox(fraPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setMouseTracking(false);
    imgPreview->setGeometry(TwipsRect(0, 0, 9615, 7200));
    showPicture();

    m_screen =
        new ConsoleScreen(fraPreview, imgPreview, KeptFontStamps::of(owner ? owner : this), skin);
    m_screen->setGeometry(fraPreview->rect());
    // Polished as it will be shown, so that its colours are those it paints with.
    ensurePolished();
    m_screen->startComposing();
}

QSize frmPreview::pictureSize()
{
    return QSize(kSkinWidth, kSkinHeight);
}

QFont frmPreview::textFont()
{
    return NarrowBoldFont(14.25);
}

bool frmPreview::hasPicture() const
{
    return imgPreview->hasPicture();
}

bool frmPreview::showsSafeFrames() const
{
    return m_screen->safeFrames();
}

void frmPreview::showPicture()
{
    if (m_showsLaunch && !m_launch)
        m_launch = m_loadLaunch ? m_loadLaunch() : QImage();
    imgPreview->setPicture(m_showsLaunch ? *m_launch : m_background);
}

void frmPreview::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_T:
        m_screen->setSafeFrames(!m_screen->safeFrames());
        break;
    case Qt::Key_L:
        m_showsLaunch = !m_showsLaunch;
        showPicture();
        m_screen->pictureChanged();
        break;
    default:
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
}

void frmPreview::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    accept();
}

#include "frmpreview.moc"
