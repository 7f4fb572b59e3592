#pragma once

#include "frmini.h"
#include "frmprop.h"
#include "itemcommands.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class CanvasView;
class Platform;
class PictureBox;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class SkinDocument;

// The main window: the add buttons, the canvas, the status bar and the menus
// through which everything else is reached.
class frmMain final : public QMainWindow {
    Q_OBJECT
public:
    frmMain(SkinDocument& document, Platform& platform);
    ~frmMain() override;

    // Writes skin.ini's bytes and one more CR LF to file; shows the message
    // itself and reports false when it could not.
    bool SaveText(const std::string& bytes, const std::filesystem::path& file);

    // Rebuilds the skin text into IniText and the INI preview's text box.
    void BuildSkinIni();

    // Moves the window into its project-open state showing these pictures.
    void ApplyProject(const QImage& background, const QImage& launch);

    // Decodes a picture at the size the canvas shows it; see DecodePicture.
    std::optional<QImage> loadCanvasPicture(const QString& path);

    CanvasView& canvas() const { return *m_canvas; }
    // The INI preview window while it exists (built hidden by BuildSkinIni).
    frmINI* iniWindow() const { return m_ini; }
    frmProp* propertiesWindow() const { return m_prop; }
    QLabel* statusPanel(int panel) const { return m_panels.at(panel - 1); }

private:
    void buildAddButtons(QWidget* client);
    void buildStatusBar();
    void buildMenus();
    QAction* addEntry(QMenu* menu, const char* name, const char* caption);

    // Decodes a picture for a view of logicalSize on this window's screen.
    std::optional<QImage> loadPicture(const QString& path, QSize logicalSize);
    frmProp& propertiesDialog();
    void showProperties(frmProp& dialog);
    void mnuFileNew_Click();
    void mnuToolsProp_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuViewINI_Click();
    void mnuViewSkin_Click();
    void mnuHelpAbout_Click();
    void showBackgroundPage(bool background);
    // Double-click on a page's picture: choose its file. An empty choice
    // keeps the picture when keepOnCancel, and otherwise clears it.
    void choosePicture(PictureBox* view, std::string& file, std::string& fileName,
                       bool keepOnCancel);
    // Both save commands' start: needs a background picture, builds the skin
    // text and gives it in skin.ini's code page, or says why it cannot be written.
    std::optional<std::string> buildSkinIniForSaving();

    void BuildPreview(class frmPreview& preview);
    void ToggleCarry(Qt::MouseButton button);
    void itemReleased(const struct ItemKind* kind, int index, Qt::MouseButton button,
                      QPoint menuPosition);
    void ShowItemStatus();
    void carryMove(QPoint twips);

    SkinDocument& m_document;
    Platform& m_platform;
    ItemCommands m_commands;
    CanvasView* m_canvas = nullptr;
    QPointer<frmProp> m_prop;
    QPointer<frmINI> m_ini;

    std::array<QPushButton*, 7> m_addButtons{};
    std::array<QLabel*, 5> m_panels{};
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileSaveAs = nullptr;
    QMenu* mnuTools = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuViewBack = nullptr;
    QAction* mnuViewLaunch = nullptr;
    QAction* mnuViewTV = nullptr;
    QMenu* mnuItem = nullptr;
    QAction* mnuItemAttrib = nullptr;
    QAction* mnuItemAlignLeft = nullptr;
    QAction* mnuItemAlignRight = nullptr;
};
