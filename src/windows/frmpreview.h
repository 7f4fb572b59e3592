#pragma once

#include "document/skinitem.h"

#include <QDialog>
#include <QRect>

#include <vector>

class PictureBox;
class QFrame;
class SampleTexts;

// The skin at its real size: the background picture with one sample text per
// placed item. Any click closes it.
class frmPreview final : public QDialog {
    Q_OBJECT
public:
    struct Sample {
        const ItemKind* kind;
        int index;
        float Left;  // twips on the 640 x 480 preview
        float Top;
        QColor colour;
        QRect rect;  // logical pixels, the sample's fixed box
        std::uint32_t rank; // StackRank: the canvas's stacking
    };

    frmPreview(QWidget* owner, const QImage& background);

    // The window and its picture: the skin at its real 640 x 480 pixels.
    static QSize pictureSize();

    // Samples stack as the canvas's items do, whatever the order they are added in.
    void addSample(const SkinItem& item);
    const std::vector<Sample>& samples() const { return m_samples; }
    bool hasPicture() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QFrame* fraPreview;
    PictureBox* imgPreview;
    SampleTexts* m_texts;
    std::vector<Sample> m_samples;
};
