/*
 * Small helpers for labels and for text that must fit one row.
 */
#include "controls.h"

#include "qtforms/qtforms.h"

#include <QFontMetrics>
#include <QLabel>

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = Named(new QLabel(text, parent), name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QString OneLine(std::string_view text)
{
    return FromUtf8(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString ElidedText(const QString& text, const QFontMetrics& metrics, int width)
{
    const QString ellipsis(QChar(0x2026));
    const int room = width - metrics.horizontalAdvance(ellipsis);
    int advance = 0;
    qsizetype cut = 0;
    // With 10-pixel characters and ellipsis and a width of 50, room is 40: five characters return
    // whole, while a sixth makes 60 and returns four plus the ellipsis.
    for (qsizetype i = 0; i < text.size(); ++i) {
        advance += metrics.horizontalAdvance(text[i]);
        if (advance <= room)
            cut = text[i].isHighSurrogate() ? i : i + 1; // never half a pair
        if (advance > width)
            return text.left(cut) + ellipsis;
    }
    return text;
}
