#pragma once

#include "skinini/consoleskin.h"

#include <QDialog>
#include <QFont>
#include <QImage>

#include <functional>
#include <optional>

class ConsoleScreen;
class PictureBox;
class QFrame;

// The skin at its real 640 x 480 pixels as the console reads it: the
// background, the logo's place, the texts with the console's sample values and
// the main menu with its selection bar, in the dashboard's order. T shows the
// television's safe frames, L the launch picture in place of the background;
// any click or Escape closes it.
class frmPreview final : public QDialog {
    Q_OBJECT
public:
    // The launch picture is decoded only when L first asks for it.
    using PictureLoader = std::function<QImage()>;

    frmPreview(QWidget* owner, const ConsoleSkin& skin, const QImage& background,
               PictureLoader loadLaunch);

    // The window and its picture: the skin at its real 640 x 480 pixels.
    static QSize pictureSize();
    // The face the console's texts are drawn in, at the picture's own size.
    static QFont textFont();

    // Whether a picture lies under the screen now: the background, or the launch picture.
    bool hasPicture() const;
    bool showsLaunch() const { return m_showsLaunch; }
    bool showsSafeFrames() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showPicture();

    const QImage m_background;
    PictureLoader m_loadLaunch;
    std::optional<QImage> m_launch;
    bool m_showsLaunch = false;
    QFrame* fraPreview;
    PictureBox* imgPreview;
    ConsoleScreen* m_screen;
};
