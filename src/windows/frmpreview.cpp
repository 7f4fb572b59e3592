#include "frmpreview.h"

#include "canvas/picturebox.h"
#include "canvas/textstamps.h"
#include "qtforms/qtforms.h"
#include "document/units.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QStaticText>

#include <array>

// The sample texts over the picture, drawn by one widget: a preview of
// thousands of items opens at once. Clicks pass through to the picture.
class SampleTexts final : public QWidget {
public:
    SampleTexts(QWidget* parent, const std::vector<frmPreview::Sample>& samples)
        : QWidget(parent), m_samples(samples), m_font(NarrowBoldFont(14.25))
    {
        setObjectName(QStringLiteral("samples"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        for (const ItemKind& kind : kItemKinds) {
            QStaticText& text = m_texts[KindOrder(kind)];
            text.setText(FromUtf8(kind.sampleText));
            text.setTextFormat(Qt::PlainText);
            text.prepare(QTransform(), m_font);
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        for (const frmPreview::Sample& sample : m_samples) {
            if (!event->rect().intersects(sample.rect))
                continue;
            const QStaticText& text = m_texts[KindOrder(*sample.kind)];
            // A fixed box, as on the canvas, where it cuts the text.
            const bool cut = text.size().width() > sample.rect.width() ||
                             text.size().height() > sample.rect.height();
            m_stamps.draw(painter, text, sample.rect.topLeft(), sample.colour,
                          cut ? sample.rect : QRect());
        }
    }

private:
    const std::vector<frmPreview::Sample>& m_samples;
    const QFont m_font;
    std::array<QStaticText, kItemKinds.size()> m_texts;
    TextStamps m_stamps{m_font};
};

frmPreview::frmPreview(QWidget* owner, const QImage& background)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmPreview"));
    setFixedSize(pictureSize());

    fraPreview = new QFrame(this);
    fraPreview->setObjectName(QStringLiteral("fraPreview"));
    fraPreview->setFrameShape(QFrame::NoFrame);
    fraPreview->setGeometry(QRect(QPoint(), pictureSize()));

    imgPreview = new PictureBox(fraPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setMouseTracking(false);
    imgPreview->setGeometry(TwipsRect(0, 0, 9615, 7200));
    imgPreview->setPicture(background);

    m_texts = new SampleTexts(fraPreview, m_samples);
    m_texts->setGeometry(fraPreview->rect());
}

QSize frmPreview::pictureSize()
{
    return QSize(kSkinWidth, kSkinHeight);
}

bool frmPreview::hasPicture() const
{
    return imgPreview->hasPicture();
}

void frmPreview::addSample(const SkinItem& item)
{
    const ItemKind& kind = *item.Kind;
    const auto left = static_cast<float>(item.Left / kCanvasScale);
    const auto top = static_cast<float>(item.Top / kCanvasScale);
    const QRect rect = TwipsRect(left, top, kind.sampleWidth, kSampleHeight);
    m_samples.push_back({&kind, item.Index, left, top, ColorFromNumber(item.ForeColor), rect});
    m_texts->update(rect);
}

void frmPreview::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    accept();
}
