#include "frmpreview.h"

#include "canvas/picturebox.h"
#include "canvas/textstamps.h"
#include "document/stacking.h"
#include "document/units.h"
#include "qtforms/qtforms.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <array>
#include <numeric>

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
        if (m_backToFront.size() != m_samples.size()) {
            m_backToFront.resize(m_samples.size());
            std::iota(m_backToFront.begin(), m_backToFront.end(), std::size_t(0));
            std::sort(m_backToFront.begin(), m_backToFront.end(),
                      [this](std::size_t a, std::size_t b) {
                          return m_samples[a].rank < m_samples[b].rank;
                      });
        }
        QPainter painter(this);
        for (const std::size_t at : m_backToFront) {
            const frmPreview::Sample& sample = m_samples[at];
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
    std::vector<std::size_t> m_backToFront; // into m_samples, the order they are drawn in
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
    const float left = CanvasToSkinTwips(item.Left);
    const float top = CanvasToSkinTwips(item.Top);
    const QRect rect = TwipsRect(left, top, kind.sampleWidth, kSampleHeight);
    m_samples.push_back(
        {&kind, item.Index, left, top, ColorFromNumber(item.ForeColor), rect, StackRank(item)});
    m_texts->update(rect);
}

void frmPreview::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    accept();
}
