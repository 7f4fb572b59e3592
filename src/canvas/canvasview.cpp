#include "canvasview.h"

#include "document/units.h"
#include "itemlabel.h"
#include "picturebox.h"
#include "qtforms.h"
#include "tvborder.h"

#include <QFrame>
#include <QStackedWidget>

namespace {

QFrame* MakePage(QStackedWidget* pages, const char* name)
{
    auto* page = new QFrame(pages);
    page->setObjectName(QLatin1String(name));
    page->setFrameShape(QFrame::NoFrame);
    pages->addWidget(page);
    page->setGeometry(pages->rect());  // as the stack's layout will, already before it is shown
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

CanvasView::CanvasView(SkinDocument& document, PictureLoader loadPicture, QWidget* parent,
                       QPoint topLeft)
    : QObject(parent), m_document(document), m_loadPicture(std::move(loadPicture))
{
    m_pages = new QStackedWidget(parent);
    m_pages->setObjectName(QStringLiteral("canvasPages"));
    m_pages->setGeometry(QRect(topLeft, TwipsRect(0, 0, kCanvasWidth, kCanvasHeight).size()));
    m_back = MakePage(m_pages, "fraBack");
    m_launch = MakePage(m_pages, "fraLaunch");
    setPagesEnabled(false);
    m_backPicture = MakePicture(m_back, "imgBack");
    m_launchPicture = MakePicture(m_launch, "imgLaunch");
    m_backPicture->setAccessibleName(QStringLiteral("Background picture"));
    m_launchPicture->setAccessibleName(QStringLiteral("Launch picture"));
    m_backShown.picture = m_backPicture;
    m_launchShown.picture = m_launchPicture;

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
    m_pages->setCurrentWidget(background ? m_back : m_launch);
}

void CanvasView::offerPicture(const QString& path, const QImage& picture)
{
    m_offered[path] = picture;
    for (Page* page : {&m_backShown, &m_launchShown})
        if (page->shownPath == path)
            showPicture(*page, path);
}

void CanvasView::showPicture(Page& page, const QString& path)
{
    const auto offered = m_offered.find(path);
    page.picture->setPicture(offered != m_offered.end() ? offered->second : m_loadPicture(path));
    page.shownPath = path;
}

void CanvasView::showNamedPictures()
{
    const ProjectSettings& s = m_document.settings();
    for (auto [page, file] : {std::pair{&m_backShown, &s.BackFile}, {&m_launchShown, &s.LaunchFile}}) {
        const QString path = FromUtf8(*file);
        if (path != page->shownPath || m_offered.count(path))
            showPicture(*page, path);
    }
    m_offered.clear();
}

void CanvasView::settingsChanged(const ProjectSettings&)
{
    showNamedPictures();
}

void CanvasView::documentReplaced()
{
    for (auto& [key, label] : m_labels)
        label->retire();
    m_labels.clear();
    m_stacking.clear();
    std::vector<const SkinItem*> items;
    m_document.forEachItem([&items](const SkinItem& item) { items.push_back(&item); });
    std::sort(items.begin(), items.end(), [](const SkinItem* a, const SkinItem* b) {
        return a->StackOrder < b->StackOrder;
    });
    for (const SkinItem* item : items)
        itemAdded(*item);
    // Shown afresh: a replaced document may name the same files with other contents.
    m_backShown.shownPath.reset();
    m_launchShown.shownPath.reset();
    showNamedPictures();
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
    connect(label, &ItemLabel::arrowKeyPressed, this,
            [=, this](int dx, int dy) { emit itemArrowKey(kind, index, dx, dy); });
    // Its place in the stacking order: beneath the first item in front of it.
    const auto inFront = m_stacking.upper_bound(item.StackOrder);
    if (inFront == m_stacking.end())
        label->raise();
    else
        label->stackUnder(inFront->second);
    m_stacking[item.StackOrder] = label;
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
    std::erase_if(m_stacking, [label = it->second](const auto& entry) { return entry.second == label; });
    it->second->retire();
    m_labels.erase(it);
}
