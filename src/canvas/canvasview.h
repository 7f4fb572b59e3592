#pragma once

#include "canvaszoom.h"
#include "document/skindocument.h"

#include <QImage>
#include <QObject>
#include <QPoint>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

class ItemLayer;
class PictureBox;
class QFrame;
class SelectionBand;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QWidget;
class TvBorder;

// The label array of each kind, in kind order: the names the kinds' templates carry.
inline constexpr std::array<std::string_view, kItemKinds.size()> kLabelArrays{
    "lblTime", "lblCD", "lblIP", "lblName", "lblVer", "lblRDName", "lblSpace"};

// The canvas: the background page with its picture, TV border, the layer
// that shows every placed item and the band that selects them, and the launch
// page with its picture. It mirrors the document, the pictures its settings
// name and the selection included, and keeps no item state of its own. The
// pages scroll when they are larger than the room the window gives them.
class CanvasView final : public QObject, private DocumentObserver {
    Q_OBJECT
public:
    // Decodes the picture at a path for a page; an empty image for none.
    using PictureLoader = std::function<QImage(const QString& path)>;

    // Builds both pages on parent with their top-left corner at topLeft (pixels).
    CanvasView(SkinDocument& document, PictureLoader loadPicture, QWidget* parent, QPoint topLeft);
    ~CanvasView() override;

    // The scrolled view around the pages, sized to show them whole at 85 %.
    QScrollArea* view() const { return m_view; }
    const CanvasZoom& zoom() const { return m_zoom; }
    // Shows the pages at another size, their pictures decoded anew for it.
    void setZoom(const CanvasZoom& zoom);

    QFrame* backPage() const { return m_back; }
    QFrame* launchPage() const { return m_launch; }
    PictureBox* backPicture() const { return m_backPicture; }
    PictureBox* launchPicture() const { return m_launchPicture; }
    TvBorder* tvBorder() const { return m_tv; }
    ItemLayer* items() const { return m_items; }
    // A kind's hidden template: the look its items take.
    QLabel* itemTemplate(const ItemKind& kind) const { return m_templates[KindOrder(kind)]; }

    void setPagesEnabled(bool enabled);
    // Whether a drag across the background draws the selecting band.
    void setBandEnabled(bool enabled);
    void showBackgroundPage(bool background);

    // A picture already decoded for path: shown when the settings next name
    // it, or at once when they name it already, instead of decoding it again.
    void offerPicture(const QString& path, const QImage& picture);

signals:
    void itemPressed(ItemId id, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void itemReleased(ItemId id, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void itemClicked(ItemId id);
    void itemMenuKey(ItemId id, QPoint globalPosition);
    void itemArrowKey(ItemId id, int dx, int dy);
    void itemSpaceKey(ItemId id);
    // A drag across the background: its rectangle in page pixels, empty for a click.
    void backgroundBanded(QRect rect, Qt::KeyboardModifiers modifiers);
    void backgroundMoved(QPoint twips);
    void backgroundDoubleClicked();
    void launchDoubleClicked();

private:
    struct Page {
        PictureBox* picture;
        std::optional<QString> shownPath; // nothing: to be shown afresh
    };

    void itemsAdded(const std::vector<ItemId>& ids) override;
    void itemsChanged(const std::vector<ItemId>& ids, ItemFields fields) override;
    void itemsRemoved(const std::vector<ItemId>& ids) override;
    void selectionChanged() override;
    void settingsChanged(const ProjectSettings& before) override;
    void documentReplaced() override;

    void showPicture(Page& page, const QString& path);
    void showNamedPictures();
    void layOutPages();

    SkinDocument& m_document;
    PictureLoader m_loadPicture;
    CanvasZoom m_zoom;
    QScrollArea* m_view;
    QStackedWidget* m_pages;
    QFrame* m_launch;
    QFrame* m_back;
    PictureBox* m_backPicture;
    PictureBox* m_launchPicture;
    Page m_backShown;
    Page m_launchShown;
    std::map<QString, QImage> m_offered;
    TvBorder* m_tv;
    std::array<QLabel*, kItemKinds.size()> m_templates{};
    ItemLayer* m_items;
    SelectionBand* m_band;
};
