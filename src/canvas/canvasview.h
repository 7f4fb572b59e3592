#pragma once

#include "document/skindocument.h"

#include <QObject>
#include <QPoint>

#include <array>
#include <map>

class ItemLabel;
class PictureBox;
class QFrame;
class QWidget;
class TvBorder;

// The canvas: the background page with its picture, TV border and one label
// per placed item, and the launch page with its picture. It mirrors the
// document and keeps no item state of its own.
class CanvasView final : public QObject, private DocumentObserver {
    Q_OBJECT
public:
    // Builds both pages on parent with their top-left corner at topLeft (pixels).
    CanvasView(SkinDocument& document, QWidget* parent, QPoint topLeft);
    ~CanvasView() override;

    QFrame* backPage() const { return m_back; }
    QFrame* launchPage() const { return m_launch; }
    PictureBox* backPicture() const { return m_backPicture; }
    PictureBox* launchPicture() const { return m_launchPicture; }
    TvBorder* tvBorder() const { return m_tv; }
    ItemLabel* label(const ItemKind& kind, int index) const;

    void setPagesEnabled(bool enabled);
    void showBackgroundPage(bool background);

signals:
    void itemPressed(const ItemKind* kind, int index, Qt::MouseButton button);
    void itemReleased(const ItemKind* kind, int index, Qt::MouseButton button);
    void itemClicked(const ItemKind* kind, int index);
    void itemMenuKey(const ItemKind* kind, int index, QPoint globalPosition);
    void backgroundMoved(QPoint twips);
    void backgroundDoubleClicked();
    void launchDoubleClicked();

private:
    void itemAdded(const SkinItem& item) override;
    void itemChanged(const SkinItem& item) override;
    void itemRemoved(const ItemKind& kind, std::int16_t index) override;

    SkinDocument& m_document;
    QFrame* m_launch;
    QFrame* m_back;
    PictureBox* m_backPicture;
    PictureBox* m_launchPicture;
    TvBorder* m_tv;
    std::array<ItemLabel*, kItemKinds.size()> m_templates{};
    std::map<std::pair<std::size_t, std::int16_t>, ItemLabel*> m_labels;
};
