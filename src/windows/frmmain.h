#pragma once

#include "canvas/canvaszoom.h"
#include "documentcheck.h"
#include "editing/skineditor.h"
#include "frmini.h"
#include "frmprop.h"
#include "itemcommands.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ArrangeCommands;
class CanvasView;
class CopyCommands;
class Platform;
class QAction;
class QLabel;
class QMenu;
class QMimeData;
class QPushButton;
class StatusPanels;
class ZoomMenu;
struct SaveOutcome;

// The main window: the add buttons, the canvas, the status bar and the menus
// through which everything else is reached.
class frmMain final : public QMainWindow {
    Q_OBJECT
public:
    frmMain(SkinDocument& document, Platform& platform);
    ~frmMain() override;

    // Applies the settings Project Properties accepted and moves the window
    // into its project-open state. Once a project is open this is one step;
    // the first project is where the history starts.
    void ApplyProject(const AcceptedProject& project);

    // Opens the skin.ini at path, in place of the skin being edited (after
    // asking, when that has changes not saved). Notes on what was read are
    // shown once the window shows the skin.
    void openSkin(const QString& path);

    // Decodes a picture at the size the canvas shows it on this window's screen.
    std::optional<QImage> loadCanvasPicture(const QString& path);

    SkinEditor& editor() { return m_editor; }
    CanvasView& canvas() const { return *m_canvas; }
    // The INI preview window while it is shown.
    frmINI* iniWindow() const { return m_ini; }
    frmProp* propertiesWindow() const { return m_prop; }
    QLabel* statusPanel(int panel) const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildAddButtons(QWidget* client);
    // The add buttons and Edit > Text..., which add to the background page.
    void enableAdding(bool enabled);
    void buildStatusBar();
    void buildMenus();
    // Cut, Copy, Paste, Duplicate and Arrange in the Edit menu; Add Shadow and Arrange in the Item
    // menu.
    void buildCopyMenus();
    // Edit > Select All and Select None.
    void buildSelectEntries();
    // A menu in parent, or in the bar when parent is null.
    QMenu* addMenu(QMenu* parent, const char* name, const char* caption);
    void addSeparator(QMenu* menu, const char* name);
    QAction* addEntry(QMenu* menu, const char* name, const char* caption);

    // Decodes a picture for a view of logicalSize on this window's screen.
    std::optional<QImage> loadPicture(const QString& path, QSize logicalSize);
    // Decodes pictures as loadCanvasPicture does now, on any thread.
    using PictureDecoder = std::function<std::optional<QImage>(const QString&)>;
    PictureDecoder canvasPictureDecoder();
    frmProp& propertiesDialog();
    void showProperties(frmProp& dialog);
    bool projectOpen() const;
    void enterProjectState();
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void showOpenNotes();
    void mnuToolsProp_Click();
    // Lists what the console will not show as made; a row's item is selected on the canvas.
    void mnuToolsCheck_Click();
    void showCheckedItem(ItemId id);
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuEditUndo_Click();
    void mnuEditRedo_Click();
    void mnuViewINI_Click();
    void mnuViewSkin_Click();
    void mnuHelpAbout_Click();
    // The canvas at another size, the window grown or shrunk to show it whole
    // where the screen has room.
    void showZoomed(const CanvasZoom& zoom);
    // The window's size, its frame aside, that shows the whole canvas at a zoom.
    QSize sizeFor(const CanvasZoom& zoom) const;
    // The largest size, its frame aside, the window has room for on its screen.
    QSize screenRoom() const;
    // The largest zoom at which the window shows the whole canvas on its screen.
    CanvasZoom fittingZoom() const;
    void showBackgroundPage(bool background);
    // Double-click on a page's picture: choose its file. An empty choice
    // keeps the background picture and takes the launch picture away.
    void choosePicture(bool background);
    // The page's picture becomes the file at path, as one step, when it loads.
    void usePicture(bool background, const QString& path, const QString& fileName);
    // What a drag carries that the window takes: one skin.ini, or one JPEG for a page.
    enum class Dropped { Nothing, SkinIni, Picture };
    Dropped droppedKind(const QMimeData* data, QString* path) const;
    // Turns a save's outcome into its message.
    void report(SaveOutcome outcome, const QString& success);
    void updateEditActions();

    // Rebuilds the skin text into IniText.
    void buildIniText();
    void ToggleCarry(Qt::MouseButton button);
    // The pointer and the Undo entry that go with carrying.
    void showCarrying(bool carrying);
    // A click selects the item, or a Ctrl+click adds or takes it away.
    void itemReleased(ItemId id, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                      QPoint menuPosition);
    void ShowItemStatus();
    void carryMove(QPoint twips);
    void arrowKey(ItemId id, int dx, int dy);
    void mnuEditSelectAll_Click();
    void mnuEditSelectNone_Click();
    // Selects what a band across the background touches; Ctrl adds it.
    void bandSelect(QRect pixels, Qt::KeyboardModifiers modifiers);
    // The keyboard to a selected item on the canvas, so that the arrow keys move the selection.
    void focusSelection();

    // Read, and its selection set; items and settings change only through m_editor.
    SkinDocument& m_document;
    SkinEditor m_editor;
    Platform& m_platform;
    ItemCommands m_commands;
    CanvasView* m_canvas = nullptr;
    QPointer<frmProp> m_prop;
    QPointer<frmINI> m_ini;
    // What reading the opened skin noticed, told with what the check finds once the
    // window shows the skin: the check waits too, so that the skin is seen first.
    struct OpenNotes {
        QString path;
        QStringList lines;
        QFuture<DocumentCheck> check; // of the skin as it opened
    };
    std::optional<OpenNotes> m_openNotes;
    std::unique_ptr<StatusPanels> m_status;
    std::unique_ptr<CopyCommands> m_copies;
    std::unique_ptr<ArrangeCommands> m_arrange;
    std::vector<QAction*> m_copyActions; // usable where adding is
    ZoomMenu* m_zoomMenu = nullptr;

    std::array<QPushButton*, kItemKinds.size() + 1> m_addButtons{}; // the seven, then Text...
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileSaveAs = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuEditUndo = nullptr;
    QAction* mnuEditRedo = nullptr;
    QAction* mnuEditAddText = nullptr;
    QAction* mnuEditSelectNone = nullptr;
    QMenu* mnuTools = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuViewBack = nullptr;
    QAction* mnuViewLaunch = nullptr;
    QAction* mnuViewTV = nullptr;
    QMenu* mnuItem = nullptr;
    QAction* mnuItemAttrib = nullptr;
    QAction* mnuItemAlignLeft = nullptr;
    QAction* mnuItemAlignRight = nullptr;
    QAction* mnuItemAlignCenter = nullptr;
};
