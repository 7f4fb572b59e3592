#include "frmpreview.h"

#include "canvas/picturebox.h"
#include "canvas/qtforms.h"
#include "document/units.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

frmPreview::frmPreview(QWidget* owner, const QImage& background)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), m_sampleFont(NarrowBoldFont(14.25))
{
    setObjectName(QStringLiteral("frmPreview"));
    setFixedSize(TwipsRect(0, 0, 9600, 7200).size());

    fraPreview = new QFrame(this);
    fraPreview->setObjectName(QStringLiteral("fraPreview"));
    fraPreview->setFrameShape(QFrame::NoFrame);
    fraPreview->setGeometry(TwipsRect(0, 0, 9600, 7200));

    imgPreview = new PictureBox(fraPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setMouseTracking(false);
    imgPreview->setGeometry(TwipsRect(0, 0, 9615, 7200));
    imgPreview->setPicture(background);
}

bool frmPreview::hasPicture() const
{
    return imgPreview->hasPicture();
}

void frmPreview::addSample(const SkinItem& item)
{
    const ItemKind& kind = *item.Kind;
    auto* label = new QLabel(fraPreview);
    label->setObjectName(QString::fromLatin1(kind.labelArray.data(), kind.labelArray.size()));
    label->setTextFormat(Qt::PlainText);
    label->setText(FromUtf8(kind.sampleText));
    label->setFont(m_sampleFont);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette look = label->palette();
    look.setColor(QPalette::WindowText, ColorFromNumber(item.ForeColor));
    label->setPalette(look);

    const auto left = static_cast<float>(item.Left / kCanvasScale);
    const auto top = static_cast<float>(item.Top / kCanvasScale);
    // Created after the picture, so it lies above it, and shown with the window.
    label->setGeometry(TwipsRect(left, top, kind.sampleWidth, kSampleHeight));
    m_samples.push_back({&kind, item.Index, left, top, label});
}

void frmPreview::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    accept();
}
