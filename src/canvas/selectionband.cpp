#include "selectionband.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRubberBand>

SelectionBand::SelectionBand(QWidget* background, QWidget* shownOver)
    : QObject(background), m_background(background),
      m_band(new QRubberBand(QRubberBand::Rectangle, shownOver))
{
    m_band->setObjectName(QStringLiteral("bndSelect"));
    background->installEventFilter(this);
}

void SelectionBand::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled) {
        m_origin.reset();
        m_band->hide();
    }
}

bool SelectionBand::eventFilter(QObject*, QEvent* event)
{
    if (!m_enabled)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton)
            m_origin = mouse->position().toPoint();
        break;
    case QEvent::MouseMove:
        drag(mouse);
        break;
    case QEvent::MouseButtonRelease:
        release(mouse);
        break;
    default:
        break;
    }
    return false;
}

void SelectionBand::drag(QMouseEvent* event)
{
    if (!m_origin)
        return;
    if (!(event->buttons() & Qt::LeftButton)) { // released where this did not see it
        m_origin.reset();
        m_band->hide();
        return;
    }
    const QPoint at = event->position().toPoint();
    if (!m_band->isVisible() &&
        (at - *m_origin).manhattanLength() < QApplication::startDragDistance())
        return;
    m_band->setGeometry(QRect(*m_origin, at).normalized() & m_background->rect());
    m_band->show();
}

void SelectionBand::release(QMouseEvent* event)
{
    if (!m_origin || event->button() != Qt::LeftButton)
        return;
    const QRect rect = m_band->isVisible() ? m_band->geometry() : QRect();
    m_origin.reset();
    m_band->hide();
    emit banded(rect, event->modifiers());
}
