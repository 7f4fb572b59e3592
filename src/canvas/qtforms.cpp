/*
 * Converts twips, packed colour numbers and UTF-8 text to and from Qt's types, and builds two
 * fonts; nothing here keeps state.
 */
#include "qtforms.h"

#include "document/units.h"

#include <cmath>

int TwipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

QRect TwipsRect(double left, double top, double width, double height)
{
    // The size is rounded apart from the position, so rectangles that touch in twips may end a
    // pixel apart or overlap.
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

QColor ColorFromNumber(std::int32_t colour)
{
    const auto bits = static_cast<std::uint32_t>(colour);
    // Red is the lowest byte: 0x0000FF gives pure red, 0xFF0000 pure blue. The top byte is
    // ignored.
    return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

std::int32_t NumberFromColor(const QColor& colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

QString FromUtf8(std::string_view text)
{
    // The length is passed along because a view need not end in a null.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text)
{
    return text.toStdString();
}

QFont DialogFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial")});
    font.setPointSize(8);
    return font;
}

QFont NarrowBoldFont(double pointSize)
{
    QFont font(QStringLiteral("Arial Narrow"));
    font.setPointSizeF(pointSize);
    font.setBold(true);
    return font;
}
