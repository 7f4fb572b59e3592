#include "colorbox.h"

#include "qtforms/qtforms.h"
#include "document/modcolor.h"
#include "document/skinitem.h"

#include <QKeyEvent>
#include <QMouseEvent>

ColorBox::ColorBox(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setMaxLength(6);
}

void ColorBox::setColour(std::int32_t colour)
{
    m_colour = colour;
    setText(FromUtf8(ColorToHex(colour)));
    QPalette look = palette();
    look.setColor(QPalette::Base, ColorFromNumber(colour));
    look.setColor(QPalette::Text, qGray(ColorFromNumber(colour).rgb()) < 128 ? Qt::white : Qt::black);
    setPalette(look);
}

std::int32_t ColorBox::startColour() const
{
    if (m_colour)
        return *m_colour;
    const QColor shown(QLatin1Char('#') + text());
    return text().size() == 6 && shown.isValid() ? NumberFromColor(shown) : kWhite;
}

void ColorBox::clear()
{
    m_colour.reset();
    QLineEdit::clear();
    setPalette(QPalette());
}

void ColorBox::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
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
