/*
 * Turns left-button drags on the background into an outline and one signal at the release. A press
 * records the origin, moves past the drag distance show the band, and the release reports it and
 * clears both. Events are only observed, so the background still handles them itself.
 */
#include "selectionband.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

SelectionBand::SelectionBand(QWidget* background, QWidget* shownOver)
    : QObject(background), m_background(background)
{
    for (QWidget*& edge : m_edges) {
        // Qt's parent owns each strip. The band's background coordinates are used on it unmapped,
        // so both widgets need the same top-left corner.
        edge = new QWidget(shownOver);
        edge->setObjectName(QStringLiteral("bndSelect"));
        edge->setAttribute(Qt::WA_TransparentForMouseEvents);
        edge->setAutoFillBackground(true);
        QPalette look = edge->palette();
        look.setColor(QPalette::Window, look.color(QPalette::Highlight));
        edge->setPalette(look);
        edge->hide();
    }
    background->installEventFilter(this);
}

void SelectionBand::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled) {
        // A drag under way is dropped without a signal, and later moves find no origin.
        m_origin.reset();
        hide();
    }
}

bool SelectionBand::eventFilter(QObject*, QEvent* event)
{
    if (!m_enabled)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (auto* mouse = static_cast<QMouseEvent*>(event); mouse->button() == Qt::LeftButton)
            m_origin = mouse->position().toPoint();
        break;
    case QEvent::MouseMove:
        drag(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
        release(static_cast<QMouseEvent*>(event));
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
        hide();
        return;
    }
    const QPoint at = event->position().toPoint();
    // The threshold holds only until the band shows; after that it follows the pointer even back
    // beside the origin.
    if (!m_shown && (at - *m_origin).manhattanLength() < QApplication::startDragDistance())
        return;
    // A drag up or left gives a negative size, which normalized() turns round; the intersection
    // keeps the band inside the background.
    show(QRect(*m_origin, at).normalized() & m_background->rect());
}

void SelectionBand::release(QMouseEvent* event)
{
    if (!m_origin || event->button() != Qt::LeftButton)
        return;
    // Taken before hide() empties m_shown; the signal goes last, when the state is already reset
    // for whatever its receivers call.
    const QRect rect = m_shown.value_or(QRect());
    m_origin.reset();
    hide();
    emit banded(rect, event->modifiers());
}

void SelectionBand::show(const QRect& rect)
{
    m_shown = rect;
    m_edges[0]->setGeometry(rect.left(), rect.top(), rect.width(), 1);
    // bottom() is the last row inside: top 10 and height 5 give 14, so the strip stays within the
    // band.
    m_edges[1]->setGeometry(rect.left(), rect.bottom(), rect.width(), 1);
    m_edges[2]->setGeometry(rect.left(), rect.top(), 1, rect.height());
    m_edges[3]->setGeometry(rect.right(), rect.top(), 1, rect.height());
    for (QWidget* edge : m_edges)
        edge->show();
}

void SelectionBand::hide()
{
    m_shown.reset();
    for (QWidget* edge : m_edges)
        edge->hide();
}
