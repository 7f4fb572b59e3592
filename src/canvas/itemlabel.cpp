/*
 * A label that shows one item and turns mouse and key input on it into signals, leaving what they
 * mean to whoever is connected. showItem copies the item's state in, and retire ends the label's
 * life. Handlers that may lead to its own retirement run through whileHandling, which puts the
 * deletion off until the last of them has returned.
 */
#include "itemlabel.h"

#include "document/units.h"
#include "qtforms.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

ItemLabel::ItemLabel(const ItemKind& kind, std::int16_t index, QWidget* parent)
    : QLabel(parent), m_kind(kind), m_index(index)
{
    setObjectName(FromUtf8(kLabelArrays[KindOrder(kind)]));
    setProperty("Index", int(index));
    setTextFormat(Qt::PlainText);
    setFont(NarrowBoldFont(12));
    setFixedSize(TwipsToPixels(kind.width), TwipsToPixels(kItemHeight));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setText(FromUtf8(kind.caption));
    // Index 0 is kept out of the Tab order; the other labels can be reached by it.
    setFocusPolicy(index == 0 ? Qt::NoFocus : Qt::TabFocus);
    QPalette look = palette();
    look.setColor(QPalette::WindowText, ColorFromNumber(kWhite));
    setPalette(look);
    hide();
}

void ItemLabel::showItem(const SkinItem& item)
{
    const QString caption = FromUtf8(item.Caption);
    if (text() != caption)
        setText(caption);
    if (accessibleName() != caption)
        setAccessibleName(caption);
    move(TwipsToPixels(item.Left), TwipsToPixels(item.Top));
    const QColor colour = ColorFromNumber(item.ForeColor);
    if (palette().color(QPalette::WindowText) != colour) {
        QPalette look = palette();
        look.setColor(QPalette::WindowText, colour);
        setPalette(look);
    }
    setAlignment((item.rightAligned() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    setVisible(item.Visible);
}

// A menu opened by a handler runs its own event loop, which could carry out deleteLater while that
// handler is still on the stack. With handlers running, only the flag is set and whileHandling
// deletes later.
void ItemLabel::retire()
{
    hide();
    m_retired = true;
    if (m_handlersRunning == 0)
        deleteLater();
}

void ItemLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressedButton = event->button();
    event->accept();
    emit pressed(event->button());
}

void ItemLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const Qt::MouseButton button = event->button();
    // A click is a left or right button released inside the label after the same button was
    // pressed on it.
    const bool click = button == m_pressedButton &&
                       (button == Qt::LeftButton || button == Qt::RightButton) &&
                       rect().contains(event->position().toPoint());
    // Cleared before the signals, as a handler may run an event loop that brings in another press.
    m_pressedButton = Qt::NoButton;

    whileHandling([&] {
        emit released(button);
        if (click)
            emit clicked();
    });
}

// Counts instead of flagging, since handlers can nest: retired at a count of 2, the label outlives
// the inner one and is deleted when the outer one brings the count to 0.
void ItemLabel::whileHandling(const std::function<void()>& handle)
{
    // A handler can pop up the item menu, whose Delete retires this very label.
    ++m_handlersRunning;
    handle();
    --m_handlersRunning;
    if (m_retired && m_handlersRunning == 0)
        deleteLater();
}

// The base class would treat this as another press. Swallowed here, it leaves m_pressedButton
// empty, so the second release emits released but no second clicked.
void ItemLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void ItemLabel::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click has popped the menu up at its release already.
    event->accept();
    if (event->reason() == QContextMenuEvent::Keyboard)
        whileHandling([this] { emit menuKeyPressed(); });
}

void ItemLabel::keyPressEvent(QKeyEvent* event)
{
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        emit arrowKeyPressed(-step, 0);
        break;
    case Qt::Key_Right:
        emit arrowKeyPressed(step, 0);
        break;
    case Qt::Key_Up:
        emit arrowKeyPressed(0, -step);
        break;
    case Qt::Key_Down:
        emit arrowKeyPressed(0, step);
        break;
    // Returns before the accept below, so an unhandled key can pass on to the parent.
    default:
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ItemLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
