#include "frmpreview.h"

#include "canvas/picturebox.h"
#include "canvas/textstamps.h"
#include "document/units.h"
#include "qtforms/qtforms.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QStaticText>

#include <array>
#include <cmath>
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
constexpr QRect kBar(100, 342, 440, 20); // the selection bar, behind the selected entry

// Where a television's picture is sure to show titles, and where it shows action.
constexpr QRect kTitleSafe(64, 48, 512, 384);
constexpr QRect kActionSafe(32, 24, 576, 432);
const QColor kTitleSafeColour(255, 255, 0);
const QColor kActionSafeColour(255, 64, 64);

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

} // namespace

// What the console draws over its picture, by one widget: a preview of
// thousands of texts opens at once. Clicks pass through to the picture.
class ConsoleScreen final : public QWidget {
public:
    ConsoleScreen(QWidget* parent, const ConsoleSkin& skin)
        : QWidget(parent), m_font(frmPreview::textFont()),
          m_lineHeight(QFontMetrics(m_font).lineSpacing()),
          m_logo(skin.logo ? LogoRect(*skin.logo) : std::nullopt), m_noLogoType(!skin.logo),
          m_barFill(WithAlpha(skin.barColor1, Alpha(skin.barAlpha))),
          m_barOutline(WithAlpha(skin.barColor2, Alpha(skin.barAlpha)))
    {
        setObjectName(QStringLiteral("screen"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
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

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QRect dirty = event->rect();
        QPainter painter(this);
        if (m_logo && m_logo->intersects(dirty))
            DrawLogoMarker(painter, *m_logo);
        drawLines(painter, m_texts, dirty);
        if (kBar.intersects(dirty)) {
            painter.fillRect(kBar, m_barFill);
            DrawFrame(painter, kBar, m_barOutline);
        }
        drawLines(painter, m_menu, dirty);
        if (m_noLogoType && noteRect().intersects(dirty))
            drawNote(painter);
        if (m_safeFrames) {
            DrawFrame(painter, kActionSafe, kActionSafeColour);
            DrawFrame(painter, kTitleSafe, kTitleSafeColour);
        }
    }

private:
    // One line of a text, placed on whole pixels.
    struct Line {
        int text; // in m_lineTexts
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
                const double width = m_lineTexts[std::size_t(text)].size().width();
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

    // The lines of a shown text in m_lineTexts, -1 for an empty one: thousands of texts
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
        QStaticText text(line);
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), m_font);
        const QFontMetricsF metrics(m_font);
        const QRectF ink = metrics.boundingRect(line).translated(0, metrics.ascent());
        m_extents.push_back(
            ink.united(QRectF(QPointF(), text.size())).toAlignedRect().adjusted(-1, -1, 1, 1));
        m_lineTexts.push_back(std::move(text));
        const int index = int(m_lineTexts.size()) - 1;
        m_lineIndex.insert(line, index);
        return index;
    }

    void drawLines(QPainter& painter, const std::vector<Line>& lines, const QRect& dirty) const
    {
        for (const Line& line : lines)
            if (line.box.intersects(dirty))
                m_stamps.draw(painter, m_lineTexts[std::size_t(line.text)], line.origin,
                              line.colour);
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
    std::vector<QStaticText> m_lineTexts;
    std::vector<QRect> m_extents; // of each line text, from its origin
    QHash<QString, int> m_lineIndex;
    std::unordered_map<std::string, std::vector<int>> m_blocks;
    std::vector<Line> m_texts;
    std::vector<Line> m_menu;
    TextStamps m_stamps{m_font};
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

    m_screen = new ConsoleScreen(fraPreview, skin);
    m_screen->setGeometry(fraPreview->rect());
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
