#include "controls.h"

#include "qtforms/qtforms.h"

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
