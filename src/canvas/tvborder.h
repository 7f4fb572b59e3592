#pragma once

#include <QWidget>

// The TV border: a white outline where a television's overscan begins. A
// placing guide only; the mouse reaches the picture beneath it.
class TvBorder final : public QWidget {
    Q_OBJECT
public:
    explicit TvBorder(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
