#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

// The document's values in Qt's forms: twips as logical pixels, colour
// numbers as QColor, UTF-8 text as QString.

int TwipsToPixels(double twips);
QRect TwipsRect(double left, double top, double width, double height);

QColor ColorFromNumber(std::int32_t colour);   // 0x00BBGGRR
std::int32_t NumberFromColor(const QColor& colour);

QString FromUtf8(std::string_view text);
std::string ToUtf8(const QString& text);

// Each font names the face the program was laid out for first where it is installed, and
// otherwise only the installed metric twins that stand in for it (fonts-liberation's
// Liberation faces, DejaVu Sans Mono).

// "MS Sans Serif" 8 pt, the sans serif the dialogs' layouts are measured for.
QFont DialogFont();
// "Arial Narrow" bold at the given size, for the items and the add buttons.
QFont NarrowBoldFont(double pointSize);
// "Lucida Console" 9.75 pt, the fixed-pitch face of the INI preview.
QFont ConsoleFont();
