#include "qtforms.h"

#include "document/units.h"

#include <QFontDatabase>
#include <QSet>

#include <cmath>

int TwipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

QRect TwipsRect(double left, double top, double width, double height)
{
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

QColor ColorFromNumber(std::int32_t colour)
{
    const auto bits = static_cast<std::uint32_t>(colour);
    return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

std::int32_t NumberFromColor(const QColor& colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text)
{
    return text.toStdString();
}

namespace {

// The given families that are installed, in their order; all of them when none is, so that
// fontconfig still picks its nearest. A first family that is missing makes Qt ask fontconfig
// to sort every font for a substitute, dearer than this look-up in the list Qt already holds.
QStringList InstalledFamilies(const QStringList& families)
{
    static const QSet<QString> installed = [] {
        QSet<QString> names;
        // A family made by several foundries is listed once for each, as "Family [Foundry]".
        for (const QString& family : QFontDatabase::families())
            names.insert(family.section(QStringLiteral(" ["), 0, 0).toCaseFolded());
        return names;
    }();
    QStringList found;
    for (const QString& family : families)
        if (installed.contains(family.toCaseFolded()))
            found.append(family);
    return found.isEmpty() ? families : found;
}

QFont FontOf(const QStringList& families, double pointSize)
{
    QFont font;
    font.setFamilies(InstalledFamilies(families));
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace

QFont DialogFont()
{
    return FontOf({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("Arial")},
                  8);
}

QFont NarrowBoldFont(double pointSize)
{
    QFont font = FontOf({QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow")},
                        pointSize);
    font.setBold(true);
    return font;
}

QFont ConsoleFont()
{
    QFont font = FontOf({QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono"),
                         QStringLiteral("Liberation Mono"), QStringLiteral("monospace")},
                        9.75);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}
