#pragma once

#include <QPixmap>
#include <QWidget>

// An image control: shows its picture stretched over its whole rectangle,
// smoothed unless its pixels are to show as they are.
// Reports pointer moves (tracked without a pressed button) and double-clicks.
class PictureBox final : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent);

    void setPicture(const QImage& picture);
    void setSmooth(bool smooth);
    bool hasPicture() const { return !m_picture.isNull(); }
    const QPixmap& picture() const { return m_picture; }

signals:
    void moved(QPoint position); // logical pixels from the top-left corner
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The picture at the box's size in device pixels.
    const QPixmap& shown();

    QPixmap m_picture;
    QPixmap m_stretched; // made when the picture is not at that size
    bool m_smooth = true;
};
