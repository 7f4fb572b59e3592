#pragma once

#include "document/skinitem.h"

#include <QDialog>
#include <QFont>

#include <vector>

class PictureBox;
class QFrame;
class QLabel;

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
        QLabel* label;
    };

    frmPreview(QWidget* owner, const QImage& background);

    void addSample(const SkinItem& item);
    const std::vector<Sample>& samples() const { return m_samples; }
    bool hasPicture() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QFrame* fraPreview;
    PictureBox* imgPreview;
    QFont m_sampleFont;
    std::vector<Sample> m_samples;
};
