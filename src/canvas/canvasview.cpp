/*
 * Builds the widgets of the canvas and keeps them in step with the document, which it observes.
 * Document notices come in through the observer overrides and go on to the item layer or to the
 * pictures, while input from the layer, the band and the pictures leaves as this object's signals.
 * Each page remembers the path it shows, so a picture is decoded again only when the path differs
 * or has been reset. A zoom change lays the pages out first and then has the layer and both
 * pictures follow.
 */
#include "canvasview.h"

#include "document/units.h"
#include "itemlayer.h"
#include "picturebox.h"
#include "qtforms/qtforms.h"
#include "selectionband.h"
#include "tvborder.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>

namespace {

QFrame* MakePage(QStackedWidget* pages, const char* name)
{
    auto* page = new QFrame(pages);
    page->setObjectName(QLatin1String(name));
    page->setFrameShape(QFrame::NoFrame);
    pages->addWidget(page);
    return page;
}

PictureBox* MakePicture(QFrame* page, const char* name)
{
    auto* picture = new PictureBox(page);
    picture->setObjectName(QLatin1String(name));
    return picture;
}

// The label stays hidden, and its size is fixed in pixels of the 85 % canvas whatever the zoom.
QLabel* MakeTemplate(const ItemKind& kind, QFrame* page)
{
    auto* label = new QLabel(page);
    label->setObjectName(FromUtf8(kLabelArrays[KindOrder(kind)]));
    label->setProperty("Index", 0);
    label->setTextFormat(Qt::PlainText);
    label->setFont(NarrowBoldFont(12));
    label->setFixedSize(TwipsToPixels(kind.width), TwipsToPixels(kItemHeight));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(FromUtf8(kind.caption));
    QPalette look = label->palette();
    look.setColor(QPalette::WindowText, ColorFromNumber(kWhite));
    label->setPalette(look);
    label->hide();
    return label;
}

} // namespace

// Order matters here: both pages exist before they are disabled, the pictures before layOutPages
// sizes them, and the document is observed last, when every widget its notices reach has been
// made.
CanvasView::CanvasView(SkinDocument& document, PictureLoader loadPicture, QWidget* parent,
                       QPoint topLeft)
    : QObject(parent), m_document(document), m_loadPicture(std::move(loadPicture))
{
    m_view = new QScrollArea(parent);
    m_view->setObjectName(QStringLiteral("canvasView"));
    m_view->setAccessibleName(QStringLiteral("Canvas"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setBackgroundRole(QPalette::Window);
    m_view->setFocusPolicy(Qt::NoFocus); // the items are the stops for Tab
    m_view->setGeometry(QRect(topLeft, m_zoom.pageSize()));
    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("canvasPages"));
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
    layOutPages();
    // The scroll area takes ownership of the stack, which was made without a parent. It is not set
    // to resize its widget, so the size given by layOutPages holds and larger pages scroll.
    m_view->setWidget(m_pages);
    // Where the frameless view will lay it out at its first show, already before.
    m_view->viewport()->setGeometry(QRect(QPoint(), m_view->size()));

    for (const ItemKind& kind : kItemKinds)
        m_templates[KindOrder(kind)] = MakeTemplate(kind, m_back);

    m_items = new ItemLayer(m_back, m_backPicture);
    m_items->setObjectName(QStringLiteral("canvasItems"));
    m_items->setAccessibleName(QStringLiteral("Items"));
    connect(m_items, &ItemLayer::pressed, this, &CanvasView::itemPressed);
    connect(m_items, &ItemLayer::released, this, &CanvasView::itemReleased);
    connect(m_items, &ItemLayer::clicked, this, &CanvasView::itemClicked);
    connect(m_items, &ItemLayer::menuKeyPressed, this, &CanvasView::itemMenuKey);
    connect(m_items, &ItemLayer::arrowKeyPressed, this, &CanvasView::itemArrowKey);
    // Tab brings the item it reaches into the scrolled view.
    connect(m_items, &ItemLayer::focusMoved, this, [this](const QRect& box) {
        const QPoint centre = m_items->mapTo(m_pages, box.center());
        // The margins are half the box plus 8 pixels, so the whole box comes into view and not
        // just its centre: a box of 60 x 20 asks for 38 and 18 around it.
        m_view->ensureVisible(centre.x(), centre.y(), box.width() / 2 + 8, box.height() / 2 + 8);
    });

    connect(m_items, &ItemLayer::spaceKeyPressed, this, &CanvasView::itemSpaceKey);

    m_band = new SelectionBand(m_backPicture, m_items);
    connect(m_band, &SelectionBand::banded, this, &CanvasView::backgroundBanded);

    // The picture reports pixels; listeners get twips, converted with the zoom in force at that
    // moment.
    connect(m_backPicture, &PictureBox::moved, this,
            [this](QPoint pixels) { emit backgroundMoved(m_zoom.twipsAt(pixels)); });
    connect(m_backPicture, &PictureBox::doubleClicked, this, &CanvasView::backgroundDoubleClicked);
    connect(m_launchPicture, &PictureBox::doubleClicked, this, &CanvasView::launchDoubleClicked);

    m_document.addObserver(this);
}

// The document must outlive this view, as it is still called here to drop the observer.
CanvasView::~CanvasView()
{
    m_document.removeObserver(this);
}

// Sizes everything that depends on m_zoom except the items, which setZoom passes to their layer.
void CanvasView::layOutPages()
{
    const QRect page(QPoint(), m_zoom.pageSize());
    m_pages->resize(page.size());
    // As the stack's layout will, already before it is shown.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_back, m_launch, m_backPicture, m_launchPicture})
        widget->setGeometry(page);
    // In twips, so the border follows the zoom: at 85 %, with 15 twips to a pixel, it lies at 24,
    // 24 and measures 494 x 361.
    m_tv->setGeometry(m_zoom.pixels(360, 360, 7410, 5415));
    for (PictureBox* picture : {m_backPicture, m_launchPicture})
        picture->setSmooth(m_zoom.smoothPicture());
}

// An unchanged zoom returns early and so spares decoding both pictures. m_zoom is set before
// anything else, since layOutPages reads it and a picture loader may ask zoom() for the size to
// decode to.
void CanvasView::setZoom(const CanvasZoom& zoom)
{
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    layOutPages();
    // The lookup dereferences what the document finds, so the layer may ask only for ids the
    // document still holds.
    m_items->setZoom(zoom, [this](ItemId id) -> const SkinItem& { return *m_document.find(id); });
    // Decoded for the new size, as a newly named picture is.
    m_backShown.shownPath.reset();
    m_launchShown.shownPath.reset();
    // With both paths reset, neither compares equal to a named file, so each page is shown again.
    showNamedPictures();
}

// Disabling a page disables all its child widgets with it, the items and pictures included.
void CanvasView::setPagesEnabled(bool enabled)
{
    m_back->setEnabled(enabled);
    m_launch->setEnabled(enabled);
}

void CanvasView::setBandEnabled(bool enabled)
{
    m_band->setEnabled(enabled);
}

void CanvasView::showBackgroundPage(bool background)
{
    m_pages->setCurrentWidget(background ? m_back : m_launch);
}

// The offer is kept even when it is shown at once; the next showNamedPictures uses it and then
// drops it.
void CanvasView::offerPicture(const QString& path, const QImage& picture)
{
    m_offered[path] = picture;
    for (Page* page : {&m_backShown, &m_launchShown})
        if (page->shownPath == path)
            showPicture(*page, path);
}

// An offered picture goes before the loader. The path is recorded even when the loader gives an
// empty image, so a file that can't be decoded isn't tried again at every settings change.
void CanvasView::showPicture(Page& page, const QString& path)
{
    const auto offered = m_offered.find(path);
    page.picture->setPicture(offered != m_offered.end() ? offered->second : m_loadPicture(path));
    page.shownPath = path;
}

void CanvasView::showNamedPictures()
{
    const ProjectSettings& s = m_document.settings();
    for (auto [page, file] :
         {std::pair{&m_backShown, &s.BackFile}, {&m_launchShown, &s.LaunchFile}}) {
        const QString path = FromUtf8(*file);
        // A settings change that leaves a file name alone decodes nothing, unless a newer picture
        // was offered under that name.
        if (path != page->shownPath || m_offered.count(path))
            showPicture(*page, path);
    }
    // Cleared only after both pages, as they may name the same file. Offers that neither page
    // names are dropped here too, so they don't pile up.
    m_offered.clear();
}

void CanvasView::settingsChanged(const ProjectSettings&)
{
    showNamedPictures();
}

// Starts the layer over instead of comparing old and new items, as ids of the former document mean
// nothing in the new one. The items go in as one batch, and the selection follows once the layer
// has them.
void CanvasView::documentReplaced()
{
    m_items->clear();
    m_items->reserve(m_document.itemCount());
    std::vector<const SkinItem*> items;
    items.reserve(m_document.itemCount());
    m_document.forEachItem([&items](const SkinItem& item) { items.push_back(&item); });
    m_items->addItems(items);
    m_items->showSelection(m_document.selection());
    // Shown afresh: a replaced document may name the same files with other contents.
    m_backShown.shownPath.reset();
    m_launchShown.shownPath.reset();
    showNamedPictures();
}

void CanvasView::itemsAdded(const std::vector<ItemId>& ids)
{
    m_items->addItems(m_document.find(ids));
}

void CanvasView::itemsChanged(const std::vector<ItemId>& ids, ItemFields fields)
{
    m_items->showItems(m_document.find(ids), fields);
}

// Goes by id alone, without looking the items up in the document as the handlers for added and
// changed items do.
void CanvasView::itemsRemoved(const std::vector<ItemId>& ids)
{
    for (ItemId id : ids)
        m_items->removeItem(id);
}

void CanvasView::selectionChanged()
{
    m_items->showSelection(m_document.selection());
}
