#pragma once

#include <QString>

#include <string_view>

class QFontMetrics;
class QLabel;
class QWidget;

// The widget, given the object name that tests and screen readers find it by.
template <typename Widget> Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A label showing its text as it stands, never as rich text.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text);

// Text shown in one row of a list: its line breaks as spaces.
QString OneLine(std::string_view text);

// The text as a width of so many pixels shows it, cut with an ellipsis where it would
// pass the width. Measured a character at a time, so that only what shows is laid out.
QString ElidedText(const QString& text, const QFontMetrics& metrics, int width);
