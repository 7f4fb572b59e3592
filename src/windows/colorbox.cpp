/*
 * Shows a colour number as six hex digits over a background of that colour, and emits clicked() on
 * a left click or Space.
 */
#include "colorbox.h"

#include "document/modcolor.h"
#include "document/skinitem.h"
#include "qtforms/qtforms.h"

#include <QKeyEvent>
#include <QMouseEvent>

ColorBox::ColorBox(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setMaxLength(6);
}

void ColorBox::setColor(std::int32_t color)
{
    m_color = color;
    setText(FromUtf8(ColorToHex(color)));
    QPalette look = palette();
    look.setColor(QPalette::Base, ColorFromNumber(color));
    // White lettering on dark colours: pure red has a grey of 87 and gets white, yellow has 215
    // and gets black.
    look.setColor(QPalette::Text,
                  qGray(ColorFromNumber(color).rgb()) < 128 ? Qt::white : Qt::black);
    setPalette(look);
}

std::int32_t ColorBox::startColor() const
{
    if (m_color)
        return *m_color;
    // QColor also reads shorter forms such as "#RGB", so the length is checked too.
    const QColor shown(QLatin1Char('#') + text());
    return text().size() == 6 && shown.isValid() ? NumberFromColor(shown) : kWhite;
}

void ColorBox::clear()
{
    m_color.reset();
    QLineEdit::clear();
    setPalette(QPalette());
}

void ColorBox::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    // A press dragged off the box before release does not count.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ColorBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        emit clicked();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
