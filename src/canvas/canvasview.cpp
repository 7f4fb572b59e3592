#include "canvasview.h"

#include "document/units.h"
#include "itemlabel.h"
#include "picturebox.h"
#include "qtforms.h"
#include "tvborder.h"

#include <QFrame>

namespace {

QFrame* MakePage(QWidget* parent, const char* name, QPoint topLeft)
{
    auto* page = new QFrame(parent);
    page->setObjectName(QLatin1String(name));
    page->setFrameShape(QFrame::NoFrame);
    page->setGeometry(QRect(topLeft, TwipsRect(0, 0, kCanvasWidth, kCanvasHeight).size()));
    page->setEnabled(false);
    return page;
}

PictureBox* MakePicture(QFrame* page, const char* name)
{
    auto* picture = new PictureBox(page);
    picture->setObjectName(QLatin1String(name));
    picture->setGeometry(TwipsRect(0, 0, kCanvasWidth, kCanvasHeight));
    return picture;
}

} // namespace

CanvasView::CanvasView(SkinDocument& document, QWidget* parent, QPoint topLeft)
    : QObject(parent), m_document(document)
{
    // Created bottom first: the launch page lies beneath the background page.
    m_launch = MakePage(parent, "fraLaunch", topLeft);
    m_launchPicture = MakePicture(m_launch, "imgLaunch");
    m_back = MakePage(parent, "fraBack", topLeft);
    m_backPicture = MakePicture(m_back, "imgBack");
    m_backPicture->setAccessibleName(QStringLiteral("Background picture"));
    m_launchPicture->setAccessibleName(QStringLiteral("Launch picture"));

    m_tv = new TvBorder(m_back);
    m_tv->setObjectName(QStringLiteral("shpTV"));
    m_tv->setGeometry(TwipsRect(360, 360, 7410, 5415));

    for (const ItemKind& kind : kItemKinds)
        m_templates[KindOrder(kind)] = new ItemLabel(kind, 0, m_back);

    connect(m_backPicture, &PictureBox::moved, this, [this](QPoint pixels) {
        emit backgroundMoved(pixels * int(kTwipsPerPixel));
    });
    connect(m_backPicture, &PictureBox::doubleClicked, this, &CanvasView::backgroundDoubleClicked);
    connect(m_launchPicture, &PictureBox::doubleClicked, this, &CanvasView::launchDoubleClicked);

    m_document.addObserver(this);
    m_document.forEachItem([this](const SkinItem& item) { itemAdded(item); });
}

CanvasView::~CanvasView()
{
    m_document.removeObserver(this);
}

ItemLabel* CanvasView::label(const ItemKind& kind, int index) const
{
    if (index == 0)
        return m_templates[KindOrder(kind)];
    const auto it = m_labels.find({KindOrder(kind), static_cast<std::int16_t>(index)});
    return it == m_labels.end() ? nullptr : it->second;
}

void CanvasView::setPagesEnabled(bool enabled)
{
    m_back->setEnabled(enabled);
    m_launch->setEnabled(enabled);
}

void CanvasView::showBackgroundPage(bool background)
{
    m_back->setVisible(background);
    m_launch->setVisible(!background);
}

void CanvasView::itemAdded(const SkinItem& item)
{
    const ItemKind* kind = item.Kind;
    const int index = item.Index;
    auto* label = new ItemLabel(*kind, item.Index, m_back);
    m_labels[{KindOrder(*kind), item.Index}] = label;
    connect(label, &ItemLabel::pressed, this,
            [=, this](Qt::MouseButton button) { emit itemPressed(kind, index, button); });
    connect(label, &ItemLabel::released, this,
            [=, this](Qt::MouseButton button) { emit itemReleased(kind, index, button); });
    connect(label, &ItemLabel::clicked, this, [=, this] { emit itemClicked(kind, index); });
    connect(label, &ItemLabel::menuKeyPressed, this, [=, this] {
        emit itemMenuKey(kind, index, label->mapToGlobal(label->rect().center()));
    });
    label->raise();
    label->showItem(item);
}

void CanvasView::itemChanged(const SkinItem& item)
{
    if (ItemLabel* shown = label(*item.Kind, item.Index))
        shown->showItem(item);
}

void CanvasView::itemRemoved(const ItemKind& kind, std::int16_t index)
{
    const auto it = m_labels.find({KindOrder(kind), index});
    if (it == m_labels.end())
        return;
    it->second->retire();
    m_labels.erase(it);
}
